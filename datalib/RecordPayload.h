// Little-endian field writers and readers for the raw payload of a record block. Internal to the
// record classes; one object per Save or Load call.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "RecordMacros.h"

namespace VeskDataGroup {

class CPayloadWriter {
 public:
  explicit CPayloadWriter(std::vector<uint8_t>& out) : m_out(out) {}
  void operator()(int32_t value) { Put(static_cast<uint32_t>(value), 4); }
  void operator()(uint32_t value) { Put(value, 4); }
  void operator()(int64_t value) { Put(static_cast<uint64_t>(value), 8); }
  void operator()(const int32_t (&values)[3]) {
    for (int32_t v : values) (*this)(v);
  }

 private:
  void Put(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) m_out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t>& m_out;
};

// Reads fields while the payload lasts; a field past its end keeps its value.
class CPayloadReader {
 public:
  CPayloadReader(const uint8_t* data, size_t size) : m_p(data), m_left(size) {}
  void operator()(int32_t& value) {
    uint32_t v;
    if (Get(&v, 4)) value = static_cast<int32_t>(v);
  }
  void operator()(uint32_t& value) { Get(&value, 4); }
  void operator()(int64_t& value) {
    uint64_t v;
    if (Get(&v, 8)) value = static_cast<int64_t>(v);
  }
  void operator()(int32_t (&values)[3]) {
    for (int32_t& v : values) (*this)(v);
  }
  size_t Left() const { return m_left; }
  const uint8_t* Position() const { return m_p; }
  void Skip(size_t bytes) {
    m_p += bytes;
    m_left -= bytes;
  }

 private:
  template <class T>
  bool Get(T* out, size_t bytes) {
    if (m_left < bytes) {
      m_left = 0;
      return false;
    }
    T v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<T>(m_p[i]) << (8 * i);
    *out = v;
    m_p += bytes;
    m_left -= bytes;
    return true;
  }
  const uint8_t* m_p;
  size_t m_left;
};

}  // namespace VeskDataGroup

#define VESK_RECORD_COMMON_IMPL(Class, Tag, group)                                               \
  const EDataGroupType Class::sm_tType = group;                                                  \
  const char Class::sm_str##Tag##Name[] = #Tag;                                                \
  const char* Class::GetName() { return sm_str##Tag##Name; }                                    \
  uint32_t Class::GetNameLength() { return sizeof(sm_str##Tag##Name) - 1; }                     \
  int32_t Class::GetKeyCount() { return static_cast<int32_t>(RecordCatalogue(group)->keyCount); } \
  uint32_t Class::GetSizeOfThis() { return sizeof(Class); }                                      \
  uint32_t Class::GetRealDataLength() { return sizeof(Class) - sizeof(CBaseData); }              \
  uint32_t Class::GetRealDataOffset() { return sizeof(CBaseData); }                              \
  void Class::GetName(CString& name) const { name = sm_str##Tag##Name; }                        \
  EDataGroupType Class::GetType() const { return sm_tType; }                                     \
  uint32_t Class::GetDataCount() const { return RecordCatalogue(group)->dataCount; }             \
  uint32_t Class::GetDataMask() const { return (1u << GetDataCount()) - 1u; }                    \
  VESK_CATALOGUE_ACCESSORS_IMPL(Class, RecordCatalogue(group))
