// The members every record class declares alike: its group constant, name text, the virtual
// operations of the base and the static catalogue accessors.
#pragma once

#include "BaseData.h"
#include "DataCatalogue.h"

#define VESK_RECORD_DECLARE(Class, Tag)              \
 public:                                              \
  static const EDataGroupType sm_tType;               \
  static const char sm_str##Tag##Name[];             \
  Class();                                            \
  ~Class() override;                                  \
  static const char* GetName();                       \
  static uint32_t GetNameLength();                    \
  static int32_t GetKeyCount();                       \
  static uint32_t GetSizeOfThis();                    \
  static uint32_t GetRealDataLength();                \
  static uint32_t GetRealDataOffset();                \
  void GetName(CString& name) const override;         \
  EDataGroupType GetType() const override;            \
  uint32_t GetDataMask() const override;              \
  uint32_t GetDataCount() const override;             \
  ESaveResult Save(CFile* file) const override;       \
  ELoadResult Load(CFile* file) override;             \
  VESK_CATALOGUE_ACCESSORS()

// Element types: column mask and count and the element catalogue.
#define VESK_ELEMENT_DECLARE()                  \
  uint32_t GetDataMask() const;                 \
  uint32_t GetDataCount() const;                \
  VESK_CATALOGUE_ACCESSORS()
