// links: VeskUtilityLib
// Every decompressor on arbitrary bytes: buffer forms into a fixed buffer, file forms between
// memory files with a small output bound. None may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Compression.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

using namespace VeskUtility;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static std::vector<BYTE> out(1 << 16);
  using BufferForm = EReturnCode (*)(const BYTE*, DWORD, BYTE*, DWORD*);
  for (BufferForm form : {BufferForm(zlibUncompress), BufferForm(gzUncompress), BufferForm(gzcUncompress),
                          BufferForm(bzlibUncompress)}) {
    DWORD capacity = static_cast<DWORD>(out.size());
    form(data, static_cast<DWORD>(size), out.data(), &capacity);
  }
  using FileForm = EReturnCode (*)(CFile*, CFile*, ULONGLONG);
  for (FileForm form : {FileForm(zlibUncompressVC), FileForm(gzUncompressVC), FileForm(gzcUncompressVC),
                        FileForm(bzlibUncompressVC)}) {
    CMemFile source(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CMemFile output;
    try {
      form(&source, &output, 4u << 20);
    } catch (CException* e) {
      e->Delete();
    }
    if (output.GetLength() > (4u << 20)) __builtin_trap();
  }
  CMemFile source(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CMemFile output;
  for (DWORD tag : {kCompressRaw, kCompressGz, kCompressGzc, kCompressZlib, kCompressBzip2}) {
    source.SeekToBegin();
    Uncompress(tag, &source, &output);
  }
  return 0;
}
