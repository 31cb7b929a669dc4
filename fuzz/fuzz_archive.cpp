// links: platform
// Stored archives (settings blobs, account stores) are read back from disk: any bytes must end
// in values or an archive exception, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first bytes choose the reads; the rest is the archive.
  const size_t ops = size < 8 ? size : 8;
  CMemFile file(const_cast<BYTE*>(data + ops), static_cast<UINT>(size - ops));
  CArchive ar(&file, CArchive::load, 64);
  try {
    for (size_t round = 0; round < 64; ++round) {
      switch (data[round % ops] % 8) {
        case 0: { CString s; ar >> s; break; }
        case 1: { CStringW s; ar >> s; break; }
        case 2: { ar.ReadCount(); break; }
        case 3: { CString s; ar.ReadString(s); break; }
        case 4: { char buf[33]; ar.ReadString(buf, static_cast<UINT>(-32)); break; }
        case 5: { int v; double d; ar >> v >> d; break; }
        case 6: { BYTE raw[17]; ar.Read(raw, sizeof raw); break; }
        default: { int charSize; ar.ReadStringLength(charSize); break; }
      }
    }
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  return 0;
}
