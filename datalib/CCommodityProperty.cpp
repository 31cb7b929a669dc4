#include "CCommodityProperty.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <mutex>

namespace {

// Declared types of properties 1 to 65 (index 0 unused).
constexpr VARTYPE kDeclaredTypes[66] = {
    VT_EMPTY,
    VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_BSTR, VT_BSTR, VT_I4,   VT_I4,   VT_I4,    // 1-10
    VT_I4,   VT_BOOL, VT_I4,   VT_BSTR, VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,    // 11-20
    VT_I4,   VT_BSTR, VT_BSTR, VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_BSTR, VT_BSTR, VT_I4,    // 21-30
    VT_I4,   VT_I4,   VT_I4,   VT_BSTR, VT_I4,   VT_BSTR, VT_I4,   VT_I4,   VT_I4,   VT_I4,    // 31-40
    VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_I4,   VT_I4,    // 41-50
    VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_I4,   VT_BOOL, VT_BOOL, VT_BOOL,  // 51-60
    VT_BSTR, VT_I4,   VT_I4,   VT_I4,   VT_I4,                                                 // 61-65
};

bool IsPropertyId(uint32_t id) { return id >= 1 && id <= eCPCount; }

}  // namespace

CCommodityProperty::CCommodityProperty(const CCommodityProperty& other) {
  std::shared_lock lock(other.m_lock);
  m_vEntries = other.m_vEntries;
  m_nPresent[0] = other.m_nPresent[0];
  m_nPresent[1] = other.m_nPresent[1];
}

CCommodityProperty& CCommodityProperty::operator=(const CCommodityProperty& other) {
  if (this == &other) return *this;
  std::vector<SEntry> copy;
  uint64_t present[2];
  {
    std::shared_lock lock(other.m_lock);
    copy = other.m_vEntries;
    present[0] = other.m_nPresent[0];
    present[1] = other.m_nPresent[1];
  }
  std::unique_lock lock(m_lock);
  m_vEntries.swap(copy);
  m_nPresent[0] = present[0];
  m_nPresent[1] = present[1];
  return *this;
}

CCommodityProperty::~CCommodityProperty() = default;

VARTYPE CCommodityProperty::GetPropertyVarEnum(ECommodityProperty id) {
  return IsPropertyId(id) ? kDeclaredTypes[id] : static_cast<VARTYPE>(VT_EMPTY);
}

std::vector<CCommodityProperty::SEntry>::const_iterator CCommodityProperty::LowerBound(uint32_t id) const {
  const uint64_t below = (uint64_t{1} << (id & 63)) - 1;
  const size_t rank = id < 64 ? static_cast<size_t>(std::popcount(m_nPresent[0] & below))
                              : static_cast<size_t>(std::popcount(m_nPresent[0]) + std::popcount(m_nPresent[1] & below));
  return m_vEntries.begin() + static_cast<std::ptrdiff_t>(rank);
}

const CCommodityProperty::SEntry* CCommodityProperty::FindEntry(uint32_t id, VARTYPE type) const {
  if (!IsPropertyId(id) || !IsPresent(id)) return nullptr;
  auto it = LowerBound(id);
  if (type != VT_EMPTY && it->value.vt != type) return nullptr;
  return &*it;
}

BOOL CCommodityProperty::ExistProperty(ECommodityProperty id) const {
  std::shared_lock lock(m_lock);
  return FindEntry(id, VT_EMPTY) ? TRUE : FALSE;
}

BOOL CCommodityProperty::GetProperty(ECommodityProperty id, VARIANT* value) const {
  std::shared_lock lock(m_lock);
  const SEntry* entry = FindEntry(id, VT_EMPTY);
  if (!entry) return FALSE;
  if (value) {
    VariantClear(value);
    VariantCopy(value, &entry->value);
  }
  return TRUE;
}

BOOL CCommodityProperty::GetProperty(ECommodityProperty id, CString* value) const {
  std::shared_lock lock(m_lock);
  const SEntry* entry = FindEntry(id, VT_BSTR);
  if (!entry) return FALSE;
  if (value) *value = entry->value.bstrVal;
  return TRUE;
}

BOOL CCommodityProperty::GetProperty(ECommodityProperty id, bool* value) const {
  std::shared_lock lock(m_lock);
  const SEntry* entry = FindEntry(id, VT_BOOL);
  if (!entry) return FALSE;
  if (value) *value = entry->value.boolVal != VARIANT_FALSE;
  return TRUE;
}

BOOL CCommodityProperty::GetProperty(ECommodityProperty id, LONG* value) const {
  std::shared_lock lock(m_lock);
  const SEntry* entry = FindEntry(id, VT_I4);
  if (!entry) return FALSE;
  if (value) *value = entry->value.lVal;
  return TRUE;
}

void CCommodityProperty::GetLongProperties(size_t count, const ECommodityProperty* ids, const LONG* fallbacks,
                                           LONG* values) const {
  std::shared_lock lock(m_lock);
  for (size_t i = 0; i < count; ++i) {
    const SEntry* entry = FindEntry(ids[i], VT_I4);
    values[i] = entry ? entry->value.lVal : fallbacks[i];
  }
}

CString CCommodityProperty::GetProperty(ECommodityProperty id, const char* defaultValue, int* found) const {
  CString value;
  BOOL ok = GetProperty(id, &value);
  if (found) *found = ok;
  return ok ? value : CString(defaultValue ? defaultValue : "");
}

bool CCommodityProperty::GetProperty(ECommodityProperty id, bool defaultValue, int* found) const {
  bool value = false;
  BOOL ok = GetProperty(id, &value);
  if (found) *found = ok;
  return ok ? value : defaultValue;
}

LONG CCommodityProperty::GetProperty(ECommodityProperty id, LONG defaultValue, int* found) const {
  LONG value = 0;
  BOOL ok = GetProperty(id, &value);
  if (found) *found = ok;
  return ok ? value : defaultValue;
}

BOOL CCommodityProperty::SetProperty(ECommodityProperty id, const VARIANT& value) {
  if (!IsPropertyId(id) || value.vt != kDeclaredTypes[id]) return FALSE;
  // Copy outside the lock: a failed copy leaves the bag as it was.
  VARIANT copy;
  if (FAILED(VariantCopy(&copy, &value))) return FALSE;
  StoreEntry(id, std::move(copy));
  return TRUE;
}

// The typed forms build their value in place: the market profiles set some thirty properties on
// each of tens of thousands of commodities at start-up.
BOOL CCommodityProperty::SetProperty(ECommodityProperty id, const char* value) {
  if (!IsPropertyId(id) || kDeclaredTypes[id] != VT_BSTR) return FALSE;
  COleVariant v(value ? value : "");
  StoreEntry(id, std::move(v));
  return TRUE;
}

BOOL CCommodityProperty::SetProperty(ECommodityProperty id, bool value) {
  if (!IsPropertyId(id) || kDeclaredTypes[id] != VT_BOOL) return FALSE;
  COleVariant v(value);
  StoreEntry(id, std::move(v));
  return TRUE;
}

BOOL CCommodityProperty::SetProperty(ECommodityProperty id, LONG value) {
  if (!IsPropertyId(id) || kDeclaredTypes[id] != VT_I4) return FALSE;
  COleVariant v(value, VT_I4);
  StoreEntry(id, std::move(v));
  return TRUE;
}

void CCommodityProperty::ReserveProperties(size_t count) {
  std::unique_lock lock(m_lock);
  m_vEntries.reserve(count);
}

void CCommodityProperty::StoreEntry(uint32_t id, VARIANT&& value) {
  std::unique_lock lock(m_lock);
  auto it = m_vEntries.begin() + (LowerBound(id) - m_vEntries.cbegin());
  if (IsPresent(id)) {
    it->value = std::move(value);
    return;
  }
  // A loaded commodity carries a dozen to some thirty properties: start with room for half.
  if (m_vEntries.capacity() == 0) {
    m_vEntries.reserve(16);
    it = m_vEntries.begin();
  }
  m_vEntries.insert(it, SEntry{id, std::move(value)});
  m_nPresent[id >> 6] |= uint64_t{1} << (id & 63);
}
