// The small variant type: a type tag and a value, for property bags and interfaces that carry
// values of several types. Text is held as UTF-8 (CString), not as a counted wide string.
// A value type; not synchronised.
#pragma once

#include "platform/CString.h"

typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
};

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    LONG lVal;
    ULONG ulVal;
    SHORT iVal;
    USHORT uiVal;
    CHAR cVal;
    BYTE bVal;
    LONGLONG llVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    DOUBLE date;
    VARIANT_BOOL boolVal;
    HRESULT scode;
  };
  CString bstrVal;  // VT_BSTR

  VARIANT() : llVal(0) {}
};

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);
// Converts to another type as the platform's coercion does for the numeric types, text and
// bool (text parses as a number; a number formats as text). DISP_E_TYPEMISMATCH when it cannot.
HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, unsigned short flags, VARTYPE vt);

#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)

// The class library's wrapper: constructors per type, comparison by type and value.
class COleVariant : public VARIANT {
 public:
  COleVariant() = default;
  COleVariant(LONG v, VARTYPE type = VT_I4);
  COleVariant(unsigned v) { vt = VT_UI4, ulVal = v; }
  COleVariant(LONGLONG v) { vt = VT_I8, llVal = v; }
  COleVariant(double v) { vt = VT_R8, dblVal = v; }
  COleVariant(bool v) { vt = VT_BOOL, boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
  COleVariant(const char* s) { vt = VT_BSTR, bstrVal = s; }
  COleVariant(const CString& s) { vt = VT_BSTR, bstrVal = s; }
  COleVariant(const VARIANT& v) : VARIANT(v) {}
  void Clear() { VariantClear(this); }
  void ChangeType(VARTYPE type, const VARIANT* src = nullptr);
  bool operator==(const VARIANT& o) const;
  bool operator!=(const VARIANT& o) const { return !(*this == o); }
};
