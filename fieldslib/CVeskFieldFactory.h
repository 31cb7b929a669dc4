// The only maker of field objects: one object per identifier of the field table, the caption of
// an identifier without an object, and the class name a field object stands for. Stateless;
// callers own what it makes and give it back through DestroyFieldClass. Any thread.
#pragma once

#include <cstdint>

#include "VeskFieldsClass.h"

class CVeskFieldFactory {
 public:
  // Null for an identifier without a field class.
  static CVeskFieldsClass* CreateFieldClass(uint32_t type);
  // The second passive set of the futures passivate record (NS_FuturesPassivateDataType: basis,
  // settlement price and open interest), made only for callers that ask for it by name.
  static CVeskFieldsClass* CreateFuturesPassivateDataTypeField(uint32_t type);
  // Destroys the object and nulls the caller's pointer; a null pointer is left alone.
  static void DestroyFieldClass(CVeskFieldsClass*& field);
  // Static text or null.
  static const char* GetFieldColumnName(int32_t type);
  // The class name the identifier is made as ("CVeskTradePriceField"), with its namespace
  // ("NS_CommonPriceVolumeDataFieldType"); null for an identifier without a class.
  static const char* GetFieldClassName(uint32_t type, const char** nameSpace = nullptr);
};
