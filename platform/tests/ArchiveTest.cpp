#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

namespace {

using Bytes = std::vector<BYTE>;

// Everything stored through `store`, as bytes.
template <typename F>
Bytes Stored(F store, int bufferSize = 4096) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, bufferSize);
    store(ar);
    ar.Close();
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// A loading archive over a copy of the bytes.
struct Loader {
  explicit Loader(const Bytes& bytes, int bufferSize = 4096)
      : data(bytes), file(data.empty() ? nullptr : data.data(), static_cast<UINT>(data.size())),
        ar(&file, CArchive::load, bufferSize) {}
  Bytes data;
  CMemFile file;
  CArchive ar;
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Repeat(BYTE b, size_t n) { return Bytes(n, b); }

TEST(ArchiveTest, NumbersAreLittleEndian) {
  const Bytes bytes = Stored([](CArchive& ar) {
    ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<short>(-2) << static_cast<LONG>(-1)
       << static_cast<DWORD>(0x01020304) << static_cast<LONGLONG>(-2) << static_cast<ULONGLONG>(0x0102030405060708ULL)
       << 1.0f << -2.5 << true << 'A' << static_cast<int>(0x7FFFFFFF);
  });
  // Hand-computed: float 1.0 = 3F800000, double -2.5 = C004000000000000 (IEEE 754).
  const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                          0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04,
                          0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x04, 0xC0, 0x01, 0x41, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(bytes, expected);

  Loader in(expected);
  BYTE b;
  WORD w;
  short s;
  LONG l;
  DWORD d;
  LONGLONG ll;
  ULONGLONG ull;
  float f;
  double db;
  bool flag;
  char c;
  int i;
  in.ar >> b >> w >> s >> l >> d >> ll >> ull >> f >> db >> flag >> c >> i;
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(d, 0x01020304u);
  EXPECT_EQ(ll, -2);
  EXPECT_EQ(ull, 0x0102030405060708ULL);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(db, -2.5);
  EXPECT_TRUE(flag);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(i, 0x7FFFFFFF);
}

TEST(ArchiveTest, StringLengthPrefixes) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  const std::vector<Case> cases = {
      {0, {0x00}},
      {3, {0x03}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {300, {0xFF, 0x2C, 0x01}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'k');
    const Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text); });
    EXPECT_EQ(bytes, Concat({c.prefix, Repeat('k', c.length)})) << c.length;
    Loader in(bytes, 128);  // a small buffer so long strings cross refills
    CString back;
    in.ar >> back;
    EXPECT_EQ(back.str(), text) << c.length;
  }
}

TEST(ArchiveTest, WideStrings) {
  // U+4E2D in UTF-16LE is 2D 4E; as UTF-8 E4 B8 AD.
  const Bytes bytes = Stored([](CArchive& ar) { ar << CStringW(u"\u4E2Da"); });
  EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 0x61, 0x00}));
  {
    Loader in(bytes);
    CString narrow;
    in.ar >> narrow;
    EXPECT_EQ(narrow, "\xE4\xB8\xAD" "a");
  }
  {
    Loader in(bytes);
    CStringW wide;
    in.ar >> wide;
    EXPECT_EQ(wide, CStringW(u"\u4E2Da"));
  }
  // A long wide string: marker, then the 0xFF + WORD length form (300 = 0x012C).
  const std::u16string longText(300, u'x');
  const Bytes longBytes = Stored([&](CArchive& ar) { ar << CStringW(longText); });
  ASSERT_EQ(longBytes.size(), 6u + 600u);
  EXPECT_EQ(Bytes(longBytes.begin(), longBytes.begin() + 6), (Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
  Loader in(longBytes);
  CString narrow;
  in.ar >> narrow;
  EXPECT_EQ(narrow.str(), std::string(300, 'x'));
}

TEST(ArchiveTest, Counts) {
  struct Case {
    DWORD_PTR count;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {0, {0x00, 0x00}},
      {2, {0x02, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
    Loader in(c.bytes);
    EXPECT_EQ(in.ar.ReadCount(), c.count);
  }
}

int ArchiveCause(const std::function<void()>& f) {
  try {
    f();
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

TEST(ArchiveTest, ReadingPastTheEndRaisesEndOfFile) {
  {
    Loader in({1, 2, 3});
    int value = 0;
    EXPECT_EQ(ArchiveCause([&] { in.ar >> value; }), CArchiveException::endOfFile);
  }
  {
    Loader in({1, 2, 3});
    BYTE raw[8];
    EXPECT_EQ(in.ar.Read(raw, 8), 3u);  // raw reads come back short instead
    EXPECT_EQ(in.ar.Read(raw, 8), 0u);
  }
  {
    // A damaged length far beyond the data fails at the end, without allocating it.
    Loader in({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    CString s;
    EXPECT_EQ(ArchiveCause([&] { in.ar >> s; }), CArchiveException::endOfFile);
  }
  {
    Loader in({0x05, 'a', 'b'});
    CString s;
    EXPECT_EQ(ArchiveCause([&] { in.ar >> s; }), CArchiveException::endOfFile);
  }
}

TEST(ArchiveTest, DirectionIsChecked) {
  Loader in({1, 2});
  EXPECT_EQ(ArchiveCause([&] { in.ar << 1; }), CArchiveException::readOnly);
  CMemFile file;
  CArchive out(&file, CArchive::store);
  int v;
  EXPECT_EQ(ArchiveCause([&] { out >> v; }), CArchiveException::writeOnly);
  EXPECT_TRUE(out.IsStoring());
  EXPECT_FALSE(out.IsLoading());
  EXPECT_EQ(out.GetFile(), &file);
}

TEST(ArchiveTest, TextLines) {
  const Bytes data = {'a', 'b', '\r', '\n', 'c'};
  {
    Loader in(data);
    CString line;
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_EQ(line, "ab");
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_EQ(line, "c");
    EXPECT_FALSE(in.ar.ReadString(line));
  }
  {
    Loader in(data);
    char buf[11];
    ASSERT_NE(in.ar.ReadString(buf, static_cast<UINT>(-10)), nullptr);
    EXPECT_STREQ(buf, "ab\n");
    ASSERT_NE(in.ar.ReadString(buf, 10), nullptr);
    EXPECT_STREQ(buf, "c");
    EXPECT_EQ(in.ar.ReadString(buf, 10), nullptr);
  }
  {
    const std::string longLine(300, 'z');
    Bytes bytes(longLine.begin(), longLine.end());
    bytes.push_back('\n');
    bytes.push_back('\n');
    Loader in(bytes);
    CString line;
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_EQ(line.str(), longLine);
    EXPECT_TRUE(in.ar.ReadString(line));  // an empty line
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(in.ar.ReadString(line));
  }
  {
    // Exactly 128 characters ending the data: the text comes back, with FALSE.
    const std::string line128(128, 'w');
    Loader in(Bytes(line128.begin(), line128.end()));
    CString line;
    EXPECT_FALSE(in.ar.ReadString(line));
    EXPECT_EQ(line.str(), line128);
  }
  // The serialisable-map form: magic, count, "key LF value LF".
  const Bytes written = Stored([](CArchive& ar) {
    ar.Write("VSM ", 4);
    ar.WriteCount(1);
    ar.WriteString("a\n1\n");
  });
  EXPECT_EQ(written, (Bytes{'V', 'S', 'M', ' ', 0x01, 0x00, 'a', 0x0A, '1', 0x0A}));
}

class ArchiveFileTest : public VeskTest::TempDirTest {};

TEST_F(ArchiveFileTest, OverDiskFile) {
  const std::string path = PathIn("store.bin");
  std::string big(5000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(0xAABBCCDD);
    ar.Write(big.data(), static_cast<UINT>(big.size()));
    ar << CString("end");
    // No Close: the destructor flushes.
  }
  const std::string disk = VeskTest::ReadFile(path);
  ASSERT_EQ(disk.size(), 4u + 5000u + 4u);
  EXPECT_EQ(disk.substr(0, 4), "\xDD\xCC\xBB\xAA");
  EXPECT_EQ(disk.substr(4, 5000), big);
  EXPECT_EQ(disk.substr(5004), "\x03" "end");

  // A loading archive gives its read-ahead back on Close, so the file stands after the data used.
  CFile file(path.c_str(), CFile::modeRead);
  {
    CArchive ar(&file, CArchive::load);
    DWORD d;
    ar >> d;
    EXPECT_EQ(d, 0xAABBCCDDu);
    ar.Close();
  }
  EXPECT_EQ(file.GetPosition(), 4u);
}

}  // namespace
