#include "platform/Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool IsInteger(VARTYPE t) {
  switch (t) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_INT: case VT_UINT: case VT_I8: case VT_UI8: case VT_BOOL: case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// Reads any integer kind as a wide signed value (VT_UI8 above the signed range is refused by
// the caller through `exact`).
long double AsNumber(const VARIANT& v, bool& ok) {
  ok = true;
  switch (v.vt) {
    case VT_EMPTY: return 0;
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_ERROR: return v.scode;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_I8: return static_cast<long double>(v.llVal);
    case VT_UI8: return static_cast<long double>(v.ullVal);
    case VT_R4: return v.fltVal;
    case VT_R8: case VT_DATE: return v.dblVal;
    case VT_BOOL: return v.boolVal ? -1 : 0;
    case VT_BSTR: {
      const char* s = v.bstrVal.GetString();
      char* end = nullptr;
      errno = 0;
      const long double d = std::strtold(s, &end);
      while (end && *end == ' ') ++end;
      ok = end != s && end && *end == '\0' && errno == 0;
      return d;
    }
    default:
      ok = false;
      return 0;
  }
}

template <class T>
bool Fits(long double d) {
  return d >= static_cast<long double>(std::numeric_limits<T>::min()) &&
         d <= static_cast<long double>(std::numeric_limits<T>::max());
}

}  // namespace

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  v->llVal = 0;
  v->bstrVal.Empty();
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  *dst = *src;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, unsigned short, VARTYPE vt) {
  if (!dst || !src) return E_INVALIDARG;
  if (src->vt == vt) {
    if (dst != src) *dst = *src;
    return S_OK;
  }
  VARIANT out;
  out.vt = vt;
  if (vt == VT_BSTR) {
    switch (src->vt) {
      case VT_EMPTY: break;
      case VT_R4: out.bstrVal.Format("%.7g", src->fltVal); break;
      case VT_R8: case VT_DATE: out.bstrVal.Format("%.15g", src->dblVal); break;
      case VT_BOOL: out.bstrVal = src->boolVal ? "True" : "False"; break;
      case VT_UI8: out.bstrVal.Format("%llu", static_cast<unsigned long long>(src->ullVal)); break;
      default: {
        if (!IsInteger(src->vt)) return DISP_E_TYPEMISMATCH;
        bool ok;
        out.bstrVal.Format("%lld", static_cast<long long>(AsNumber(*src, ok)));
      }
    }
    *dst = out;
    return S_OK;
  }
  bool ok;
  long double d = AsNumber(*src, ok);
  if (!ok && src->vt == VT_BSTR && vt == VT_BOOL) {
    if (src->bstrVal.CompareNoCase("true") == 0) d = -1, ok = true;
    else if (src->bstrVal.CompareNoCase("false") == 0) d = 0, ok = true;
  }
  if (!ok) return DISP_E_TYPEMISMATCH;
  const bool integral = vt != VT_R4 && vt != VT_R8 && vt != VT_DATE && vt != VT_BOOL;
  if (integral) d = std::nearbyintl(d);  // banker's rounding, as the platform's coercion does
  switch (vt) {
    case VT_I1: if (!Fits<signed char>(d)) return DISP_E_OVERFLOW; out.cVal = static_cast<CHAR>(d); break;
    case VT_UI1: if (!Fits<BYTE>(d)) return DISP_E_OVERFLOW; out.bVal = static_cast<BYTE>(d); break;
    case VT_I2: if (!Fits<SHORT>(d)) return DISP_E_OVERFLOW; out.iVal = static_cast<SHORT>(d); break;
    case VT_UI2: if (!Fits<USHORT>(d)) return DISP_E_OVERFLOW; out.uiVal = static_cast<USHORT>(d); break;
    case VT_I4: case VT_INT: if (!Fits<LONG>(d)) return DISP_E_OVERFLOW; out.lVal = static_cast<LONG>(d); break;
    case VT_UI4: case VT_UINT: if (!Fits<ULONG>(d)) return DISP_E_OVERFLOW; out.ulVal = static_cast<ULONG>(d); break;
    case VT_I8: if (!Fits<LONGLONG>(d)) return DISP_E_OVERFLOW; out.llVal = static_cast<LONGLONG>(d); break;
    case VT_UI8: if (!Fits<ULONGLONG>(d)) return DISP_E_OVERFLOW; out.ullVal = static_cast<ULONGLONG>(d); break;
    case VT_R4: out.fltVal = static_cast<FLOAT>(d); break;
    case VT_R8: case VT_DATE: out.dblVal = static_cast<DOUBLE>(d); break;
    case VT_BOOL: out.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_EMPTY: break;
    default: return DISP_E_TYPEMISMATCH;
  }
  *dst = out;
  return S_OK;
}

COleVariant::COleVariant(LONG v, VARTYPE type) {
  vt = type;
  if (type == VT_BOOL) boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  else if (type == VT_I2) iVal = static_cast<SHORT>(v);
  else if (type == VT_ERROR) scode = v;
  else {
    vt = VT_I4;
    lVal = v;
  }
}

void COleVariant::ChangeType(VARTYPE type, const VARIANT* src) {
  VARIANT tmp;
  if (SUCCEEDED(VariantChangeType(&tmp, src ? src : this, 0, type))) static_cast<VARIANT&>(*this) = tmp;
}

bool COleVariant::operator==(const VARIANT& o) const {
  if (vt != o.vt) return false;
  switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: return bstrVal == o.bstrVal;
    case VT_R4: return fltVal == o.fltVal;
    case VT_R8: case VT_DATE: return dblVal == o.dblVal;
    case VT_I1: case VT_UI1: return bVal == o.bVal;
    case VT_I2: case VT_UI2: case VT_BOOL: return uiVal == o.uiVal;
    case VT_I8: case VT_UI8: return ullVal == o.ullVal;
    default: return ulVal == o.ulVal;
  }
}
