// The class library's array collections the system uses (CArray and its named kinds). Thin
// wrappers over std::vector with the class library's member names; indexes are int (INT_PTR
// in the original), out-of-range access is the caller's fault as there. Value types.
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

template <class T, class ArgT = const T&>
class CArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    m_items.resize(static_cast<size_t>(newSize < 0 ? 0 : newSize));
  }
  void RemoveAll() { m_items.clear(); }
  void FreeExtra() { m_items.shrink_to_fit(); }

  const T& GetAt(INT_PTR i) const { return m_items[static_cast<size_t>(i)]; }
  T& GetAt(INT_PTR i) { return m_items[static_cast<size_t>(i)]; }
  T& ElementAt(INT_PTR i) { return m_items[static_cast<size_t>(i)]; }
  void SetAt(INT_PTR i, ArgT v) { m_items[static_cast<size_t>(i)] = v; }
  // Grows the array when `i` lies beyond its end.
  void SetAtGrow(INT_PTR i, ArgT v) {
    if (i >= GetSize()) SetSize(i + 1);
    m_items[static_cast<size_t>(i)] = v;
  }
  const T& operator[](INT_PTR i) const { return m_items[static_cast<size_t>(i)]; }
  T& operator[](INT_PTR i) { return m_items[static_cast<size_t>(i)]; }
  T* GetData() { return m_items.data(); }
  const T* GetData() const { return m_items.data(); }

  INT_PTR Add(ArgT v) {
    m_items.push_back(v);
    return GetSize() - 1;
  }
  INT_PTR Append(const CArray& other) {
    const INT_PTR at = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return at;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  void InsertAt(INT_PTR i, ArgT v, INT_PTR count = 1) {
    m_items.insert(m_items.begin() + i, static_cast<size_t>(count), v);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { m_items.erase(m_items.begin() + i, m_items.begin() + i + count); }

  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  std::vector<T>& Items() { return m_items; }
  const std::vector<T>& Items() const { return m_items; }

 private:
  std::vector<T> m_items;
};

class CStringArray : public CArray<CString, const char*> {
 public:
  INT_PTR Add(const CString& s) { return CArray::Add(s.GetString()); }
  INT_PTR Add(const char* s) { return CArray::Add(s); }
};
typedef CArray<DWORD, DWORD> CDWordArray;
typedef CArray<UINT, UINT> CUIntArray;
typedef CArray<WORD, WORD> CWordArray;
typedef CArray<BYTE, BYTE> CByteArray;
typedef CArray<void*, void*> CPtrArray;
