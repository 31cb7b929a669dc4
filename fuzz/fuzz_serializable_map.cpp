// links: VeskUtilityLib
// The serialisable map's loader on any bytes, in both forms, from an archive over a memory file.
// Beyond not crashing: once stored and loaded back, a map stores to the same bytes every time.
#include <cstdint>
#include <string>

#include "CVeskSerializableMap.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

namespace {

// False when the archive was refused (wrong magic) or failed.
bool Load(CVeskSerializableMap& map, std::string bytes) {
  try {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    map.Serialize(ar);
    ar.Close();
  } catch (CUserException* e) {  // a wrong magic, already reported
    e->Delete();
    return false;
  } catch (CArchiveException* e) {
    e->Delete();
    return false;
  }
  return true;
}

std::string Store(CVeskSerializableMap& map) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  map.Serialize(ar);
  ar.Close();
  return std::string(reinterpret_cast<const char*>(file.GetBufferPtrForRead()), static_cast<size_t>(file.GetLength()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::ClearMessageBoxLog();
  const int wide = data[0] & 1;
  CVeskSerializableMap first(wide);
  if (!Load(first, std::string(reinterpret_cast<const char*>(data) + 1, size - 1))) return 0;
  CVeskSerializableMap second(wide), third(wide);
  if (!Load(second, Store(first))) __builtin_trap();
  const std::string bytes = Store(second);
  if (!Load(third, bytes)) __builtin_trap();
  if (Store(third) != bytes) __builtin_trap();
  return 0;
}
