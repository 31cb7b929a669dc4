#include "CSelfRegTypeLibMgr.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"

namespace {

// A component library as the system would ship one, built for the test.
const char kLibrarySource[] = R"(
#include <stdint.h>
typedef struct { uint32_t a; uint16_t b, c; uint8_t d[8]; } Guid;
typedef struct { Guid guid; uint16_t major, minor; uint32_t lcid; int32_t syskind; uint32_t count; const Guid* classes; } Description;
static const Guid classes[2] = {{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}},
                                {0x44444444, 0x5555, 0x6666, {9, 9, 9, 9, 9, 9, 9, 9}}};
static const Description description = {{0xAABBCCDD, 0x0102, 0x0304, {0, 1, 2, 3, 4, 5, 6, 7}}, 2, 5, 0x404, 3,
                                        COUNT, classes};
int registered = 0;
const Description* VeskTypeLibDescribe(void) { return &description; }
long DllRegisterServer(void) { ++registered; return 0; }
#ifndef NO_UNREGISTER
long DllUnregisterServer(void) { --registered; return 0; }
#endif
)";

class TypeLibTest : public VeskTest::TempDirTest {
 protected:
  // Builds the library with the given extra compiler definitions; empty when no compiler is there.
  std::string Build(const std::string& name, const std::vector<std::string>& defines) {
    const std::string source = PathIn(name + ".c"), library = PathIn(name + ".so");
    VeskTest::WriteFile(source, kLibrarySource);
    std::vector<std::string> argv = {"cc", "-shared", "-fPIC", "-o", library, source};
    argv.insert(argv.end(), defines.begin(), defines.end());
    return VeskTest::RunTool(argv) == 0 ? library : std::string();
  }
  static int Registered(const std::string& library) {
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module) return -1;  // not loaded
    const int value = *static_cast<int*>(dlsym(module, "registered"));
    dlclose(module);
    return value;
  }
  static const GUID kLibraryId;
};

const GUID TypeLibTest::kLibraryId = {0xAABBCCDD, 0x0102, 0x0304, {0, 1, 2, 3, 4, 5, 6, 7}};

}  // namespace

TEST(TypeLib, GuidTextIsUpperCaseInItsFields) {
  GUID id;
  for (int i = 0; i < 16; ++i) reinterpret_cast<unsigned char*>(&id)[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(VeskUtility::StringFromCLSID(id), CString("{03020100-0504-0706-0809-0A0B0C0D0E0F}"));
}

TEST_F(TypeLibTest, RegistersLooksUpAndRemovesForTheUser) {
  const std::string library = Build("component", {"-DCOUNT=2"});
  if (library.empty()) GTEST_SKIP() << "no C compiler";
  CSelfRegTypeLibMgr manager;
  EXPECT_EQ(manager.Finalize(), 0);
  std::deque<GUID> coclasses{GUID{}};
  EXPECT_EQ(manager.RegisterTypeLib(library.c_str(), coclasses), 0);  // not initialised
  ASSERT_EQ(manager.Initialize(), 1);
  EXPECT_EQ(manager.Initialize(), 0);

  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 0);
  ASSERT_EQ(manager.RegisterTypeLib(library.c_str(), coclasses), 1);
  ASSERT_EQ(coclasses.size(), 2u);  // replaced as a whole
  EXPECT_EQ(coclasses[1].Data1, 0x44444444u);
  EXPECT_EQ(Registered(library), 1);
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 1);
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 6, 0x404), 0);

  GUID first{};
  EXPECT_EQ(manager.RegisterTypeLib(library.c_str(), &first), 0);  // already in the table
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 1);  // the first registration stands
  EXPECT_EQ(manager.UnRegisterTypeLib(GUID{}), 0);
  ASSERT_EQ(manager.UnRegisterTypeLib(kLibraryId), 1);
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 0);
  EXPECT_EQ(Registered(library), -1);  // unloaded

  ASSERT_EQ(manager.RegisterTypeLib(library.c_str(), &first), 1);
  EXPECT_EQ(first.Data1, 0x11111111u);
  ASSERT_EQ(manager.Finalize(), 1);  // removes what is still registered
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 0);
}

TEST_F(TypeLibTest, LibrariesThatCannotUnregisterOrAreNotTypeLibraries) {
  const std::string partial = Build("partial", {"-DCOUNT=0", "-DNO_UNREGISTER"});
  const std::string empty = Build("empty", {"-DCOUNT=0"});
  if (partial.empty() || empty.empty()) GTEST_SKIP() << "no C compiler";
  CSelfRegTypeLibMgr manager;
  ASSERT_EQ(manager.Initialize(), 1);
  GUID first{1, 1, 1, {1}};
  EXPECT_EQ(manager.RegisterTypeLib(partial.c_str(), &first), 0);
  EXPECT_EQ(VeskUtility::TypeLibExists(kLibraryId, 2, 5, 0x404), 0);
  EXPECT_EQ(Registered(partial), -1);

  ASSERT_EQ(manager.RegisterTypeLib(empty.c_str(), &first), 1);  // no coclasses: the null GUID
  const GUID zero{};
  EXPECT_EQ(std::memcmp(&first, &zero, sizeof zero), 0);

  VeskTest::WriteFile(PathIn("plain.txt"), "not a library");
  GUID id{7, 7, 7, {7}};
  WORD major = 77;
  EXPECT_EQ(VeskUtility::QueryTypeLibAttr(PathIn("plain.txt").c_str(), &id, &major, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(id.Data1, 7u);
  EXPECT_EQ(major, 77);
  std::deque<GUID> classes;
  SYSKIND kind = 0;
  ASSERT_EQ(VeskUtility::QueryTypeLibAttr(empty.c_str(), &id, &major, nullptr, nullptr, &kind, &classes), 1);
  EXPECT_EQ(id.Data1, 0xAABBCCDDu);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(kind, SYS_WIN64);
  EXPECT_TRUE(classes.empty());
  EXPECT_EQ(VeskUtility::IsTypeLib(empty.c_str()), 1);
  EXPECT_EQ(VeskUtility::IsTypeLib(PathIn("plain.txt").c_str()), 0);
  EXPECT_EQ(VeskUtility::TypeLibCoClassExists(GUID{}), 0);
}
