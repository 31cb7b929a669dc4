#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PSC/PSCHeapMemFile.h"
#include "platform/Heap.h"

namespace {

// Reaches the file's own resizing, which a reader of the file never calls by itself.
class CResizedHeapMemFile : public PSC::CPSCHeapMemFile {
 public:
  using PSC::CPSCHeapMemFile::CPSCHeapMemFile;
  void ResizeBuffer(SIZE_T bytes) {
    m_lpBuffer = Realloc(m_lpBuffer, bytes);
    m_nBufferSize = m_lpBuffer ? bytes : 0;
    if (m_nFileSize > m_nBufferSize) m_nFileSize = m_nBufferSize;
    if (m_nPosition > m_nFileSize) m_nPosition = m_nFileSize;
  }
};

size_t LiveBlocks() { return Platform::HeapLiveBlockCount(PSC::GetPrivateHeap()); }

TEST(PSCHeapMemFile, GrowingKeepsTheContentAndGivesTheOldBlocksBack) {
  const size_t before = LiveBlocks();
  {
    PSC::CPSCHeapMemFile file(16);
    std::string written;
    for (int i = 0; i < 200; ++i) {
      const std::string piece = "payload " + std::to_string(i) + ";";
      file.Write(piece.data(), static_cast<UINT>(piece.size()));
      written += piece;
      // One buffer at a time, on the private heap.
      EXPECT_EQ(LiveBlocks(), before + 1);
      EXPECT_TRUE(HeapValidate(PSC::GetPrivateHeap(), 0, file.GetBufferPtrForRead()));
    }
    ASSERT_EQ(file.GetLength(), written.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetBufferPtrForRead()), written.size()), written);
  }
  EXPECT_EQ(LiveBlocks(), before);
}

TEST(PSCHeapMemFile, ResizingToNothingFreesTheBufferAndDeletingThroughTheBaseGivesAllBack) {
  const size_t before = LiveBlocks();
  auto* file = new CResizedHeapMemFile(8);
  EXPECT_TRUE(HeapValidate(PSC::GetPrivateHeap(), 0, file));
  file->Write("abc", 3);
  EXPECT_EQ(LiveBlocks(), before + 2);  // the object and its buffer
  file->ResizeBuffer(0);
  EXPECT_EQ(file->GetBufferPtrForRead(), nullptr);
  EXPECT_EQ(file->GetBufferSize(), 0u);
  EXPECT_EQ(LiveBlocks(), before + 1);
  file->Write("defgh", 5);
  EXPECT_EQ(LiveBlocks(), before + 2);
  CMemFile* base = file;
  delete base;
  EXPECT_EQ(LiveBlocks(), before);
}

}  // namespace
