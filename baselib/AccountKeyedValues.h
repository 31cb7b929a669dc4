// The free key/value data an account and its settings carry: the typed queries and additions
// forward to one serialisable map. The owner serialises the map itself, inside its own record.
#pragma once

#include <cstdint>

#include "CVeskSerializableMap.h"

class AccountKeyedValues {
 public:
  uint32_t GetCount() const { return m_data.GetCount(); }
  BOOL IsExist(const char* key) const { return m_data.IsExist(key); }
  BOOL Delete(const char* key) { return m_data.Delete(key); }
  const char* QueryString(const char* key) const { return m_data.QueryString(key); }
  BOOL AddString(const char* key, const char* value) { return m_data.AddString(key, value); }
  int32_t QueryInteger(const char* key, int32_t defaultValue) const { return m_data.QueryInteger(key, defaultValue); }
  BOOL AddInteger(const char* key, int32_t value) { return m_data.AddInteger(key, value); }
  int64_t QueryInteger64(const char* key, int64_t defaultValue) const { return m_data.QueryInteger64(key, defaultValue); }
  BOOL AddInteger64(const char* key, int64_t value) { return m_data.AddInteger64(key, value); }
  double QueryDouble(const char* key, double defaultValue) const { return m_data.QueryDouble(key, defaultValue); }
  BOOL AddDouble(const char* key, double value) { return m_data.AddDouble(key, value); }
  BYTE* QueryBinary(const char* key, BYTE* buffer, uint32_t& size) const { return m_data.QueryBinary(key, buffer, size); }
  BOOL AddBinary(const char* key, const BYTE* data, uint32_t size) { return m_data.AddBinary(key, data, size); }

 protected:
  AccountKeyedValues() : m_data(0) {}

  CVeskSerializableMap m_data;
};
