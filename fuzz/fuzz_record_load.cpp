// links: VeskDataLib
// Record blocks from arbitrary bytes: the first byte picks the record class, the rest is the file.
// Load must refuse what does not add up without crashing or reading past the bytes; whatever it
// accepts must save again.
#include <cstddef>
#include <cstdint>

#include "BaseData.h"
#include "platform/File.h"
#include "services/VeskDataGroupHelper.h"

using namespace VeskDataGroup;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CBaseData* record = CVeskDataGroupHelper::Instance().CreateData(data[0] % eDataGroupCount);
  if (!record) return 0;
  CMemFile file;
  if (size > 1) file.Write(data + 1, static_cast<UINT>(size - 1));
  file.SeekToBegin();
  for (int blocks = 0; blocks < 4; ++blocks) {
    const ULONGLONG before = file.GetPosition();
    if (record->Load(&file) != CBaseData::eLoadOK) {
      if (file.GetPosition() != before) __builtin_trap();  // a refused block must not move the file
      break;
    }
  }
  CMemFile out;
  record->Save(&out);
  CVeskDataGroupHelper::Instance().ReleaseData(record);
  return 0;
}
