// The data-field catalogue: the fixed key, caption and default width of every record field and
// element column, and the key lookup that turns a settings key back into (data group, index).
// Constant data from load time on; the lookup table is built once, safely from any thread.
#pragma once

#include <cstdint>

#include "BaseData.h"

namespace VeskDataGroup {

struct SFieldInfo {
  const char* key;
  const char* caption;  // UTF-8 here; its length is counted as Big5 bytes
  int32_t width;
};

// One key list: a record class's or an element type's.
struct SCatalogue {
  const char* name;
  const SFieldInfo* fields;
  uint32_t keyCount;
  uint32_t dataCount;  // columns; a few lists have one more column than keys, with a width but no key
};

// The record class's list of a data group (0 to 21), and the element list of groups 10, 11, 12,
// 18 and 19 (null for the others).
const SCatalogue* RecordCatalogue(int32_t group);
const SCatalogue* ElementCatalogue(int32_t group);

const char* CatalogueKeyName(const SCatalogue& list, unsigned index);
unsigned CatalogueKeyNameLength(const SCatalogue& list, unsigned index);
const char* CatalogueColumnName(const SCatalogue& list, unsigned index);
unsigned CatalogueColumnNameLength(const SCatalogue& list, unsigned index);
int32_t CatalogueColumnWidth(const SCatalogue& list, unsigned index);

BOOL KeyToIndex(const char* key, EDataGroupType* group, int32_t* index);
const char* IndexToKey(EDataGroupType group, int32_t index);

}  // namespace VeskDataGroup

// The static catalogue accessors of a record class or element type bound to one key list.
#define VESK_CATALOGUE_ACCESSORS()                \
  static const char* GetKeyName(unsigned index);  \
  static unsigned GetKeyNameLength(unsigned index); \
  static const char* GetColumnName(unsigned index); \
  static unsigned GetColumnNameLength(unsigned index); \
  static int32_t GetColumnWidth(unsigned index);

#define VESK_CATALOGUE_ACCESSORS_IMPL(Type, listExpr)                                                         \
  const char* Type::GetKeyName(unsigned index) { return CatalogueKeyName(*(listExpr), index); }              \
  unsigned Type::GetKeyNameLength(unsigned index) { return CatalogueKeyNameLength(*(listExpr), index); }     \
  const char* Type::GetColumnName(unsigned index) { return CatalogueColumnName(*(listExpr), index); }        \
  unsigned Type::GetColumnNameLength(unsigned index) { return CatalogueColumnNameLength(*(listExpr), index); } \
  int32_t Type::GetColumnWidth(unsigned index) { return CatalogueColumnWidth(*(listExpr), index); }
