#include "VeskNestedViewSetting.h"

#include <vector>

#include "CVeskSerializableMap.h"
#include "VeskViewMessages.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

const char* NestedChildClassName(CWnd* child) {
  CRuntimeClass* rt = child ? child->GetRuntimeClass() : nullptr;
  return rt ? rt->m_lpszClassName : nullptr;
}

// Rebuilds a map from stored bytes; false (and an empty map) when they do not read as one.
bool NestedReadMap(CVeskSerializableMap& map, std::vector<BYTE>& bytes) {
  try {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, 4096);
    map.Serialize(ar);
    ar.Close();
    return true;
  } catch (CException* e) {
    e->Delete();
  }
  map.Clear();
  return false;
}

}  // namespace

namespace VeskNestedViewSetting {

void SaveChild(CWnd* child, CVeskSerializableMap& target) {
  const char* name = NestedChildClassName(child);
  if (!name || !child->GetSafeHwnd()) return;
  CVeskSerializableMap own(0);
  child->SendMessage(WM_VESK_SAVE_SETTING, 0, reinterpret_cast<LPARAM>(&own));
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, 4096);
    own.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<uint32_t>(file.GetLength());
  if (length >= 1) target.AddBinary(name, file.GetBufferPtrForRead(), length);
}

void LoadChild(CWnd* child, const CVeskSerializableMap& source) {
  const char* name = NestedChildClassName(child);
  if (!name || !child->GetSafeHwnd()) return;
  CVeskSerializableMap own(0);
  uint32_t length = 0;
  source.QueryBinary(name, nullptr, length);
  if (length > 0) {
    // One spare zero byte after the entry, as the stored form was read with.
    std::vector<BYTE> bytes(static_cast<size_t>(length) + 1, 0);
    uint32_t got = length;
    if (source.QueryBinary(name, bytes.data(), got)) {
      bytes.resize(got);
      NestedReadMap(own, bytes);
    }
  }
  child->SendMessage(WM_VESK_LOAD_SETTING, 0, reinterpret_cast<LPARAM>(&own));
}

}  // namespace VeskNestedViewSetting
