// A memory file whose blocks are 16-byte aligned and whose large copies go through the
// processor-tuned copy chosen at start-up. Exported for completeness; one owner thread, as CMemFile.
#pragma once

#include "platform/File.h"

class CVeskMemFile : public CMemFile {
 public:
  explicit CVeskMemFile(UINT growBytes = 1024);
  CVeskMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  ~CVeskMemFile() override;

  BYTE* Alloc(SIZE_T bytes) override;
  BYTE* Realloc(BYTE* block, SIZE_T bytes) override;
  BYTE* Memcpy(BYTE* target, const BYTE* source, SIZE_T count) override;
  void Free(BYTE* block) override;
};
