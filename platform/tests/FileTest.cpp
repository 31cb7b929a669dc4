#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/LastError.h"

namespace {

namespace fs = std::filesystem;

class FileTest : public VeskTest::TempDirTest {};

// Runs `f` and returns the CFileException it raised (cause -1 when none was raised).
template <typename F>
CFileException Raised(F f) {
  CFileException copy(-1);
  try {
    f();
  } catch (CFileException* e) {
    copy.m_cause = e->m_cause;
    copy.m_lOsError = e->m_lOsError;
    copy.m_strFileName = e->m_strFileName;
    e->Delete();
  }
  return copy;
}

// --- CFile ------------------------------------------------------------------------------------

TEST_F(FileTest, OpenModesCreateTruncateAndKeep) {
  const std::string path = PathIn("log.txt");
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
  }
  EXPECT_EQ(VeskTest::ReadFile(path), "hello world");
  {
    // The log writer's flags: create when missing, keep the content, append at the end.
    CFile f;
    ASSERT_TRUE(f.Open(PathIn("LOG.TXT").c_str(),
                       CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyNone));
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.SeekToEnd(), 11u);
    f.Write("!", 1);
    EXPECT_EQ(f.GetFilePath(), path.c_str());
    EXPECT_EQ(f.GetFileName(), "log.txt");
    EXPECT_EQ(f.GetFileTitle(), "log");
  }
  EXPECT_EQ(VeskTest::ReadFile(path), "hello world!");
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(f.GetLength(), 0u);
  }
}

TEST_F(FileTest, ReadSeekAndLength) {
  VeskTest::WriteFile(PathIn("data.bin"), "0123456789");
  CFile f(PathIn("data.bin").c_str(), CFile::modeReadWrite | CFile::typeBinary);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_EQ(f.GetPosition(), 4u);
  EXPECT_EQ(f.Seek(-2, CFile::end), 8u);
  EXPECT_EQ(f.Read(buf, 16), 2u);
  EXPECT_EQ(std::string(buf, 2), "89");
  EXPECT_EQ(f.Read(buf, 16), 0u);
  EXPECT_EQ(Raised([&] { f.Seek(-20, CFile::current); }).m_cause, CFileException::badSeek);
  f.SetLength(3);
  EXPECT_EQ(f.GetLength(), 3u);
  f.Close();
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("data.bin")), "012");
}

TEST_F(FileTest, OpenFailuresReportCauseAndName) {
  CFile f;
  CFileException error;
  EXPECT_FALSE(f.Open(PathIn("none.txt").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(error.m_strFileName, PathIn("none.txt").c_str());
  EXPECT_FALSE(f.Open(PathIn("no/folder.txt").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
  fs::create_directories(PathIn("dir"));
  EXPECT_FALSE(f.Open(PathIn("dir").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);

  const CFileException thrown = Raised([&] { CFile g(PathIn("none.txt").c_str(), CFile::modeRead); });
  EXPECT_EQ(thrown.m_cause, CFileException::fileNotFound);
  char message[256];
  CFileException described(CFileException::fileNotFound, 2, "a.ini");
  EXPECT_TRUE(described.GetErrorMessage(message, sizeof message));
  EXPECT_NE(std::strstr(message, "a.ini"), nullptr);
}

TEST_F(FileTest, StaticRenameRemoveAndStatus) {
  VeskTest::WriteFile(PathIn("a.txt"), "abc");
  VeskTest::WriteFile(PathIn("b.txt"), "b");
  EXPECT_EQ(Raised([&] { CFile::Rename(PathIn("a.txt").c_str(), PathIn("b.txt").c_str()); }).m_cause,
            CFileException::accessDenied);
  CFile::Rename(PathIn("A.TXT").c_str(), PathIn("c.txt").c_str());
  EXPECT_EQ(VeskTest::ReadFile(PathIn("c.txt")), "abc");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(PathIn("C.txt").c_str(), status));
  EXPECT_EQ(status.m_size, 3u);
  EXPECT_EQ(std::string(status.m_szFullName), PathIn("c.txt"));
  EXPECT_FALSE(status.m_attribute & CFile::directory);
  CFile::Remove(PathIn("c.txt").c_str());
  EXPECT_FALSE(fs::exists(PathIn("c.txt")));
  EXPECT_EQ(Raised([&] { CFile::Remove(PathIn("c.txt").c_str()); }).m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(CFile::GetStatus(PathIn("c.txt").c_str(), status));
}

// --- CStdioFile -------------------------------------------------------------------------------

TEST_F(FileTest, TextModeWritesCrLf) {
  {
    CStdioFile f(PathIn("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("a\nb");
    f.WriteString("\n\n");
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("t.txt")), "a\r\nb\r\n\r\n");
  {
    CStdioFile f(PathIn("b.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString("a\nb\n");
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("b.txt")), "a\nb\n");
  {
    // Text is the default when neither type is given.
    CStdioFile f(PathIn("d.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
    f.WriteString("x\n");
  }
  EXPECT_EQ(VeskTest::ReadFile(PathIn("d.txt")), "x\r\n");
}

TEST_F(FileTest, TextModeReadsLines) {
  VeskTest::WriteFile(PathIn("r.txt"), "x\r\ny\rz\n\r\n\nlast");
  CStdioFile f(PathIn("r.txt").c_str(), CFile::modeRead | CFile::typeText);
  std::vector<std::string> lines;
  CString line;
  while (f.ReadString(line)) lines.push_back(line.GetString());
  // CR LF ends a line; a lone CR is kept; empty lines come back empty; the last line needs no LF.
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "y\rz", "", "", "last"}));
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, BinaryModeKeepsCr) {
  VeskTest::WriteFile(PathIn("r.txt"), "x\r\ny\n");
  CStdioFile f(PathIn("r.txt").c_str(), CFile::modeRead | CFile::typeBinary);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "x\r");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "y");
  EXPECT_FALSE(f.ReadString(line));
}

TEST_F(FileTest, BufferReadStringKeepsLineEndAndSplitsLongLines) {
  const std::string longLine(300, 'q');
  VeskTest::WriteFile(PathIn("r.txt"), "ab\r\n" + longLine + "\r\n");
  CStdioFile f(PathIn("r.txt").c_str(), CFile::modeRead);
  char buf[129];
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "ab\n");
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  EXPECT_EQ(std::strlen(buf), 128u);
  CString rest;
  ASSERT_TRUE(f.ReadString(rest));
  EXPECT_EQ(rest.GetLength(), 300 - 128);
  EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);

  bool invalid = false;
  try {
    f.ReadString(nullptr, 10);
  } catch (CInvalidArgException* e) {
    invalid = true;
    e->Delete();
  }
  EXPECT_TRUE(invalid);
}

TEST_F(FileTest, TextModeReadTranslatesRawReads) {
  VeskTest::WriteFile(PathIn("r.txt"), "1\r\n2\r\n");
  CStdioFile f(PathIn("r.txt").c_str(), CFile::modeRead);
  char buf[16];
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
  EXPECT_EQ(std::string(buf, 4), "1\n2\n");
  EXPECT_EQ(f.GetLength(), 6u);
}

// --- CMemFile ---------------------------------------------------------------------------------

class ProbeMemFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  SIZE_T BufferSize() const { return m_nBufferSize; }
};

TEST(MemFileTest, GrowsInWholeSteps) {
  ProbeMemFile f(1024);
  EXPECT_EQ(f.BufferSize(), 0u);
  f.Write("x", 1);
  EXPECT_EQ(f.BufferSize(), 1024u);
  std::string big(1500, 'y');
  f.Write(big.data(), static_cast<UINT>(big.size()));
  EXPECT_EQ(f.BufferSize(), 2048u);  // 1501 bytes: two steps
  EXPECT_EQ(f.GetLength(), 1501u);
  f.Write(big.data(), 1000);
  EXPECT_EQ(f.BufferSize(), 3072u);  // 2501 bytes: three steps
  f.SeekToBegin();
  char c = 0;
  EXPECT_EQ(f.Read(&c, 1), 1u);
  EXPECT_EQ(c, 'x');
}

// Counts the resizes: with fixed steps, building N bytes resizes N / step times and each resize
// may copy the whole block.
class CountingMemFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  int resizes = 0;
  SIZE_T BufferSize() const { return m_nBufferSize; }

 protected:
  BYTE* Realloc(BYTE* block, SIZE_T bytes) override {
    ++resizes;
    return CMemFile::Realloc(block, bytes);
  }
};

TEST(MemFileTest, GrowsGeometricallyWithTheGrowStepAsTheSmallestStep) {
  CountingMemFile f(1024);
  const std::string piece(64, 'q');
  const SIZE_T total = 16u << 20;
  for (SIZE_T written = 0; written < total; written += piece.size()) f.Write(piece.data(), 64);
  EXPECT_EQ(f.GetLength(), total);
  EXPECT_LT(f.resizes, 48);  // fixed 1 KiB steps took 16,383
  EXPECT_EQ(f.BufferSize() % 1024, 0u);
  EXPECT_LE(f.BufferSize(), total + total / 2 + 1024);
  f.Seek(-1, CFile::end);
  char last = 0;
  EXPECT_EQ(f.Read(&last, 1), 1u);
  EXPECT_EQ(last, 'q');
}

TEST(MemFileTest, AttachedFixedBuffer) {
  BYTE data[4] = {1, 2, 3, 4};
  CMemFile f(data, sizeof data);
  EXPECT_EQ(f.GetLength(), 4u);
  BYTE out[8] = {};
  EXPECT_EQ(f.Read(out, 8), 4u);
  EXPECT_EQ(out[3], 4);
  f.SeekToBegin();
  f.Write("\x09", 1);
  EXPECT_EQ(data[0], 9);  // writes land in the caller's buffer
  f.SeekToEnd();
  bool memoryError = false;
  try {
    f.Write("z", 1);
  } catch (CMemoryException* e) {
    memoryError = true;
    e->Delete();
  }
  EXPECT_TRUE(memoryError);
  EXPECT_EQ(f.Detach(), data);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFileTest, AttachWithGrowthMovesToOwnBuffer) {
  BYTE data[4] = {'a', 'b', 'c', 'd'};
  CMemFile f;
  f.Attach(data, sizeof data, 16);
  EXPECT_EQ(f.GetLength(), 0u);
  f.Write("12345678", 8);
  EXPECT_EQ(f.GetLength(), 8u);
  BYTE* mine = f.Detach();
  ASSERT_NE(mine, data);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mine), 8), "12345678");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 4), "abcd");
  std::free(mine);
}

TEST(MemFileTest, SeekPastEndLeavesZeroGap) {
  CMemFile f(8);
  f.Write("ab", 2);
  f.Seek(5, CFile::begin);
  f.Write("z", 1);
  EXPECT_EQ(f.GetLength(), 6u);
  f.SeekToBegin();
  char buf[6];
  ASSERT_EQ(f.Read(buf, 6), 6u);
  EXPECT_EQ(std::string(buf, 6), std::string("ab\0\0\0z", 6));
  f.SetLength(1);
  EXPECT_EQ(f.GetPosition(), 1u);
  EXPECT_EQ(f.GetLength(), 1u);
}

}  // namespace
