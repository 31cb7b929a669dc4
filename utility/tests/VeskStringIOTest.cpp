#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "VeskStringIO.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

namespace {

using namespace std::string_literals;
using namespace VeskUtility;

// A loading archive over fixed bytes.
struct LoadingArchive {
  explicit LoadingArchive(std::string data)
      : bytes(std::move(data)), file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())),
        ar(&file, CArchive::load) {}
  std::string bytes;
  CMemFile file;
  CArchive ar;
};

std::string StringIOUtf16Bytes(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

TEST(ArchiveReadString, LinesEndAtLfOrCrAndWhatFollows) {
  LoadingArchive in("ab\r\nc");
  CString line;
  EXPECT_TRUE(ArchiveReadStringA(in.ar, line));
  EXPECT_EQ(line, "ab");
  EXPECT_TRUE(ArchiveReadStringA(in.ar, line));
  EXPECT_EQ(line, "c");
  EXPECT_FALSE(ArchiveReadStringA(in.ar, line));
  EXPECT_EQ(line, "");
}

TEST(ArchiveReadString, BufferFormKeepsOrDropsTheLineEnd) {
  {
    LoadingArchive in("ab\r\nc");
    char buffer[11];
    ASSERT_NE(ArchiveReadStringA(in.ar, buffer, static_cast<uint32_t>(-10)), nullptr);
    EXPECT_STREQ(buffer, "ab\n");
  }
  {
    LoadingArchive in("ab\r\nc");
    char buffer[11];
    ASSERT_NE(ArchiveReadStringA(in.ar, buffer, 10), nullptr);
    EXPECT_STREQ(buffer, "ab");
    ASSERT_NE(ArchiveReadStringA(in.ar, buffer, 10), nullptr);
    EXPECT_STREQ(buffer, "c");
    EXPECT_EQ(ArchiveReadStringA(in.ar, buffer, 10), nullptr);
  }
  {
    LoadingArchive in("abcdef\n");  // the limit stops mid-line
    char buffer[4];
    ASSERT_NE(ArchiveReadStringA(in.ar, buffer, 3), nullptr);
    EXPECT_STREQ(buffer, "abc");
  }
  {
    LoadingArchive in("\nx");  // an empty line is a line
    char buffer[8];
    ASSERT_NE(ArchiveReadStringA(in.ar, buffer, 7), nullptr);
    EXPECT_STREQ(buffer, "");
  }
  {
    LoadingArchive in("x");
    EXPECT_EQ(ArchiveReadStringA(in.ar, static_cast<char*>(nullptr), 7), nullptr);
  }
}

TEST(ArchiveReadString, LongLinesAndTheChunkEdge) {
  const std::string line300(300, 'q');
  LoadingArchive in(line300 + "\n" + std::string(128, 'z'));
  CString line;
  EXPECT_TRUE(ArchiveReadStringA(in.ar, line));
  EXPECT_EQ(line.GetLength(), 300);
  // 128 characters ending at the end of the archive without LF come back with FALSE.
  EXPECT_FALSE(ArchiveReadStringA(in.ar, line));
  EXPECT_EQ(line, std::string(128, 'z'));
}

TEST(ArchiveReadString, WideForms) {
  LoadingArchive in(StringIOUtf16Bytes(u"台積\r\n電\nx"));
  CStringW line;
  EXPECT_TRUE(ArchiveReadStringW(in.ar, line));
  EXPECT_EQ(line.str(), u"台積");
  WCHAR buffer[8];
  ASSERT_NE(ArchiveReadStringW(in.ar, buffer, static_cast<uint32_t>(-7)), nullptr);
  EXPECT_EQ(std::u16string(buffer), u"電\n");
  EXPECT_TRUE(ArchiveReadStringW(in.ar, line));
  EXPECT_EQ(line.str(), u"x");
  EXPECT_FALSE(ArchiveReadStringW(in.ar, line));
}

TEST(ArchiveReadString, StoringArchiveRefusesReads) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  char buffer[4];
  bool raised = false;
  try {
    ArchiveReadStringA(ar, buffer, 3);
  } catch (CArchiveException* e) {
    raised = e->m_cause == CArchiveException::writeOnly;
    e->Delete();
  }
  EXPECT_TRUE(raised);
  ar.Abort();
}

TEST(ArchiveWriteString, WritesOnlyTheCharacters) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ArchiveWriteStringA(ar, "ab\n");
    ArchiveWriteStringW(ar, u"中\n");
    ArchiveWriteStringA(ar, nullptr);
    ar.Close();
  }
  const std::string bytes(reinterpret_cast<const char*>(file.GetBufferPtrForRead()), static_cast<size_t>(file.GetLength()));
  EXPECT_EQ(bytes, "ab\n\x2D\x4E\x0A\x00"s);
}

class StdioFileStringTest : public VeskTest::TempDirTest {};

TEST_F(StdioFileStringTest, TextModeLines) {
  const std::string path = PathIn("t.txt");
  VeskTest::WriteFile(path, "one\r\n\r\n" + std::string(300, 'w') + "\r\nlast");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  EXPECT_TRUE(StdioFileReadStringA(file, line));
  EXPECT_EQ(line, "one");
  EXPECT_TRUE(StdioFileReadStringA(file, line));  // an empty line
  EXPECT_EQ(line, "");
  EXPECT_TRUE(StdioFileReadStringA(file, line));
  EXPECT_EQ(line.GetLength(), 300);
  EXPECT_TRUE(StdioFileReadStringA(file, line));  // last line without LF
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(StdioFileReadStringA(file, line));
}

TEST_F(StdioFileStringTest, BinaryModeKeepsTheCr) {
  const std::string path = PathIn("b.txt");
  VeskTest::WriteFile(path, "a\r\nb");
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
  char buffer[16];
  ASSERT_NE(StdioFileReadStringA(file, buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "a\r\n");
  bool raised = false;
  try {
    StdioFileReadStringA(file, static_cast<char*>(nullptr), 4);
  } catch (CInvalidArgException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
}

TEST_F(StdioFileStringTest, WritersTranslateLfInTextMode) {
  const std::string path = PathIn("w.txt");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    StdioFileWriteStringA(file, "a\nb");
    file.Close();
  }
  EXPECT_EQ(VeskTest::ReadFile(path), "a\r\nb");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    StdioFileWriteStringW(file, u"中\n");
    file.Close();
  }
  EXPECT_EQ(VeskTest::ReadFile(path), StringIOUtf16Bytes(u"中\r\n"));
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    CStringW line;
    EXPECT_TRUE(StdioFileReadStringW(file, line));
    EXPECT_EQ(line.str(), u"中");
    EXPECT_FALSE(StdioFileReadStringW(file, line));
  }
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  bool raised = false;
  try {
    StdioFileWriteStringA(file, nullptr);
  } catch (CInvalidArgException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
}

}  // namespace
