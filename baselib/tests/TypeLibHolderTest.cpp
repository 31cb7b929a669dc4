#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CSelfRegTypeLibMgr.h"
#include "CTypeLibHolder.h"
#include "CVeskObjectSingletonPool.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace {

// A component library as the system would ship one; LIBID (the library identifier's first field,
// 0 for the null identifier), FIRST (the first co-class's first field) and COUNT (how many co-classes it declares) come from the compiler's command line.
const char kLibrarySource[] = R"(
#include <stdint.h>
typedef struct { uint32_t a; uint16_t b, c; uint8_t d[8]; } Guid;
typedef struct { Guid guid; uint16_t major, minor; uint32_t lcid; int32_t syskind; uint32_t count; const Guid* classes; } Description;
static const Guid classes[2] = {{FIRST, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}},
                                {0x44444444, 0x5555, 0x6666, {9, 9, 9, 9, 9, 9, 9, 9}}};
#if LIBID == 0
static const Description description = {{0, 0, 0, {0}}, 1, 0, 0x404, 3, COUNT, classes};
#else
static const Description description = {{LIBID, 0x0102, 0x0304, {0, 1, 2, 3, 4, 5, 6, 7}}, 1, 0, 0x404, 3,
                                        COUNT, classes};
#endif
int registered = 0;
const Description* VeskTypeLibDescribe(void) { return &description; }
long DllRegisterServer(void) { ++registered; return 0; }
long DllUnregisterServer(void) { --registered; return 0; }
)";

GUID LibraryId(uint32_t first) { return GUID{first, 0x0102, 0x0304, {0, 1, 2, 3, 4, 5, 6, 7}}; }

// The holder lives in the object pool, which initialises it first and finalises it last.
class TypeLibHolderTest : public VeskTest::TempDirTest {
 protected:
  void TearDown() override {
    Pool().Finalize();
    TempDirTest::TearDown();
  }
  static CVeskObjectSingletonPool& Pool() { return CVeskObjectSingletonPool::Instance(); }
  static CTypeLibHolder& Holder() { return *Pool().GetTypeLibHolder(); }

  // Builds the library at the path inside the test folder; empty when no compiler is there.
  std::string Build(const std::string& relative, uint32_t libId, uint32_t first, int count) {
    const std::string source = PathIn(relative + ".c"), library = PathIn(relative);
    VeskTest::WriteFile(source, kLibrarySource);
    const std::vector<std::string> argv = {"cc", "-shared", "-fPIC", "-o", library, source,
                                           "-DLIBID=" + std::to_string(libId), "-DFIRST=" + std::to_string(first),
                                           "-DCOUNT=" + std::to_string(count)};
    return VeskTest::RunTool(argv) == 0 ? library : std::string();
  }
  // How often the library's server registration ran; -1 when it is not loaded.
  static int Registered(const std::string& library) {
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return -1;
    const int value = *static_cast<int*>(dlsym(module, "registered"));
    dlclose(module);
    return value;
  }
  static int Exists(uint32_t libId) { return VeskUtility::TypeLibExists(LibraryId(libId), 1, 0, 0x404); }
  static uint32_t StoredLibId(const char* name) {
    GUID id{};
    return Holder().QueryTypeLibLibID(name, &id) ? id.Data1 : 0;
  }
  static uint32_t StoredCoClass(const char* name) {
    GUID id{};
    return Holder().QueryTypeLibCoClassID(name, &id) ? id.Data1 : 0;
  }
};

TEST_F(TypeLibHolderTest, NothingWorksBeforeTheHolderIsInitialised) {
  const std::string library = Build("Quote.TLB", 0xA1, 0x11111111, 2);
  if (library.empty()) GTEST_SKIP() << "no C compiler";
  EXPECT_EQ(Holder().IsInitialized(), 0);
  EXPECT_EQ(Holder().InsertTypeLib(library.c_str(), "quote"), 0);
  EXPECT_EQ(Holder().LoadTypeLib(Dir().c_str(), nullptr), -1);
  EXPECT_EQ(Holder().DeleteTypeLib("quote"), 0);
  EXPECT_EQ(Holder().QueryTypeLibLibID("quote", nullptr), 0);
  EXPECT_EQ(Exists(0xA1), 0);
  EXPECT_EQ(Registered(library), -1);
}

TEST_F(TypeLibHolderTest, RegistersUnderTheNameAndUndoesOnDeleteAndFinalize) {
  const std::string quote = Build("Quote.TLB", 0xA1, 0x11111111, 2);
  const std::string other = Build("Other.TLB", 0xA2, 0x22222222, 1);
  const std::string bare = Build("Bare.TLB", 0xA3, 0, 0);
  const std::string nullId = Build("Null.TLB", 0, 0x33333333, 1);
  if (quote.empty() || other.empty() || bare.empty() || nullId.empty()) GTEST_SKIP() << "no C compiler";
  ASSERT_EQ(Pool().Initialize(), 1);
  ASSERT_EQ(Holder().IsInitialized(), 1);

  ASSERT_EQ(Holder().InsertTypeLib(quote.c_str(), nullptr), 1);  // named after the file
  EXPECT_EQ(Registered(quote), 1);
  EXPECT_EQ(Exists(0xA1), 1);
  EXPECT_EQ(StoredLibId("QUOTE"), 0xA1u);
  EXPECT_EQ(StoredCoClass("Quote"), 0x11111111u);
  EXPECT_EQ(Holder().QueryTypeLibCoClassID("quote", nullptr), 1);

  // A taken name keeps its first record.
  EXPECT_EQ(Holder().InsertTypeLib(other.c_str(), "qUoTe"), 0);
  EXPECT_EQ(StoredLibId("quote"), 0xA1u);
  EXPECT_EQ(StoredCoClass("quote"), 0x11111111u);

  ASSERT_EQ(Holder().InsertTypeLib(bare.c_str(), ""), 1);  // an empty name is the file's
  EXPECT_EQ(StoredLibId("bare"), 0xA3u);
  EXPECT_EQ(Holder().QueryTypeLibCoClassID("bare", nullptr), 0);  // no co-classes

  EXPECT_EQ(Holder().InsertTypeLib(nullId.c_str(), "null"), 0);
  EXPECT_EQ(Registered(nullId), -1);
  VeskTest::WriteFile(PathIn("plain.tlb"), "not a library");
  EXPECT_EQ(Holder().InsertTypeLib(PathIn("plain.tlb").c_str(), "plain"), 0);
  EXPECT_EQ(Holder().InsertTypeLib(PathIn("missing.tlb").c_str(), "missing"), 0);
  EXPECT_EQ(Holder().QueryTypeLibLibID("plain", nullptr), 0);

  ASSERT_EQ(Holder().DeleteTypeLib("Quote"), 1);
  EXPECT_EQ(Exists(0xA1), 0);
  EXPECT_EQ(Registered(quote), -1);
  EXPECT_EQ(Holder().QueryTypeLibLibID("quote", nullptr), 0);
  EXPECT_EQ(Holder().DeleteTypeLib("quote"), 0);

  ASSERT_EQ(Holder().InsertTypeLib(quote.c_str(), "again"), 1);  // registrable again once undone
  EXPECT_EQ(Exists(0xA1), 1);
  ASSERT_EQ(Pool().Finalize(), 1);
  EXPECT_EQ(Holder().IsInitialized(), 0);
  EXPECT_EQ(Exists(0xA1), 0);
  EXPECT_EQ(Exists(0xA2), 0);  // the registration the taken name left behind goes too
  EXPECT_EQ(Registered(quote), -1);
  EXPECT_EQ(Registered(bare), -1);
  EXPECT_EQ(Holder().QueryTypeLibLibID("again", nullptr), 0);
}

TEST_F(TypeLibHolderTest, LoadsTheMatchingFilesOfAFolder) {
  const std::string a = Build("libs/A.so", 0xB1, 0x11111111, 1);
  const std::string b = Build("libs/B.so", 0xB2, 0x22222222, 1);
  const std::string c = Build("libs/C.so", 0xB3, 0x33333333, 1);
  const std::string deep = Build("libs/sub.so/D.so", 0xB4, 0x44444444, 1);
  if (a.empty() || b.empty() || c.empty() || deep.empty()) GTEST_SKIP() << "no C compiler";
  VeskTest::WriteFile(PathIn("libs/notes.so"), "not a library");
  ASSERT_EQ(Pool().Initialize(), 1);

  const std::string folder = PathIn("libs");
  EXPECT_EQ(Holder().LoadTypeLib(nullptr, nullptr), -1);
  EXPECT_EQ(Holder().LoadTypeLib(a.c_str(), nullptr), -1);  // a file, not a folder
  EXPECT_EQ(Holder().LoadTypeLib(folder.c_str(), "*.none"), 0);
  EXPECT_EQ(Holder().LoadTypeLib((folder + "/" + std::string(300, 'x')).c_str(), nullptr), -1);
  EXPECT_EQ(Holder().LoadTypeLib(folder.c_str(), "*.so"), 3);
  EXPECT_EQ(StoredLibId("a"), 0xB1u);
  EXPECT_EQ(StoredCoClass("B"), 0x22222222u);
  EXPECT_EQ(StoredLibId("c"), 0xB3u);
  EXPECT_EQ(Holder().QueryTypeLibLibID("d", nullptr), 0);  // folders are not searched
  EXPECT_EQ(Exists(0xB2), 1);
  EXPECT_EQ(Holder().LoadTypeLib(folder.c_str(), nullptr), 0);  // every name is taken now

  Holder().ClearLibIDData();
  EXPECT_EQ(Exists(0xB2), 0);
  EXPECT_EQ(Holder().QueryTypeLibLibID("a", nullptr), 0);
}

TEST_F(TypeLibHolderTest, AnAlreadyRegisteredLibraryIsLoadedFromItsRegistrationUnlessForced) {
  const std::string installed = Build("installed/Quote.so", 0xC1, 0x55555555, 1);
  const std::string fresh = Build("Quote.TLB", 0xC1, 0x66666666, 1);
  if (installed.empty() || fresh.empty()) GTEST_SKIP() << "no C compiler";
  // What an earlier installation left in the store: its type library and a class registered
  // under the library's identifier.
  const std::string id = "{000000C1-0102-0304-0001-020304050607}";
  for (const std::string& key :
       {"Software\\Classes\\TypeLib\\" + id + "\\1.0\\404\\win64", "Software\\Classes\\CLSID\\" + id + "\\InprocServer32"}) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(installed.c_str()),
                            static_cast<DWORD>(installed.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(handle);
  }
  ASSERT_EQ(Pool().Initialize(), 1);
  EXPECT_EQ(Holder().IsForceRegister(), 0);

  ASSERT_EQ(Holder().InsertTypeLib(fresh.c_str(), "quote"), 1);
  EXPECT_EQ(StoredCoClass("quote"), 0x55555555u);  // read from the registered library
  EXPECT_EQ(Registered(fresh), -1);                // the file was never registered
  ASSERT_EQ(Holder().DeleteTypeLib("quote"), 1);
  EXPECT_EQ(Exists(0xC1), 1);  // a registration the holder did not make stays

  Holder().SetForceRegister(1);
  EXPECT_EQ(Holder().IsForceRegister(), 1);
  ASSERT_EQ(Holder().InsertTypeLib(fresh.c_str(), "quote"), 1);
  EXPECT_EQ(StoredCoClass("quote"), 0x66666666u);
  EXPECT_EQ(Registered(fresh), 1);
  Holder().SetForceRegister(0);
}

}  // namespace
