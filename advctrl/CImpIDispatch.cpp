#include "CImpIDispatch.h"

#include <cstring>

namespace {

struct ExternalName {
  const char* name;
  DISPID id;
};

constexpr ExternalName kExternalNames[] = {
    {"CB_IsOurCustomBrowser", 1}, {"CB_ClickStock", 2},       {"CB_ClickStockTA", 3},     {"CB_ClickStockChart", 4},
    {"CB_ClickAddStock", 5},      {"CB_SaveStock", 6},        {"CB_InitializeCombox", 7}, {"CB_ChangeCombox", 8},
};

void ExternalSetTrue(VARIANT* result) {
  if (!result) return;
  VariantInit(result);
  result->vt = VT_BOOL;
  result->boolVal = 1;
}

// A text argument: only a string counts.
const VARIANT* ExternalTextArg(const DISPPARAMS* params, UINT index) {
  if (!params || !params->rgvarg || index >= params->cArgs) return nullptr;
  const VARIANT* v = &params->rgvarg[index];
  return v->vt == VT_BSTR ? v : nullptr;
}

// A 32-bit number argument: integer types as they are, a whole floating number converted;
// anything else is no number.
bool ExternalIntArg(const DISPPARAMS* params, UINT index, LONG& out) {
  if (!params || !params->rgvarg || index >= params->cArgs) return false;
  const VARIANT& v = params->rgvarg[index];
  switch (v.vt) {
    case VT_I4: out = v.lVal; return true;
    case VT_INT: out = v.intVal; return true;
    case VT_I2: out = v.iVal; return true;
    case VT_UI4: out = static_cast<LONG>(v.ulVal); return true;
    case VT_UINT: out = static_cast<LONG>(v.uintVal); return true;
    case VT_I1: out = v.cVal; return true;
    case VT_UI1: out = v.bVal; return true;
    case VT_UI2: out = v.uiVal; return true;
    case VT_R8:
      if (v.dblVal >= -2147483648.0 && v.dblVal <= 2147483647.0 && v.dblVal == static_cast<double>(static_cast<LONG>(v.dblVal))) {
        out = static_cast<LONG>(v.dblVal);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace

CImpIDispatch::CImpIDispatch(CWnd* owner) : m_hOwner(owner ? owner->GetSafeHwnd() : nullptr) {}

HRESULT CImpIDispatch::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown)) {
    AddRef();
    *ppvObject = this;
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG CImpIDispatch::AddRef() { return static_cast<ULONG>(++m_nRef); }

ULONG CImpIDispatch::Release() {
  if (m_nRef > 0) --m_nRef;
  const int left = m_nRef;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT CImpIDispatch::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }

HRESULT CImpIDispatch::GetTypeInfo(UINT, LCID, void**) { return E_NOTIMPL; }

HRESULT CImpIDispatch::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (!rgDispId) return E_POINTER;
  if (rgszNames && cNames > 0 && rgszNames[0]) {
    for (const ExternalName& entry : kExternalNames) {
      if (std::strcmp(entry.name, rgszNames[0]) == 0) {
        rgDispId[0] = entry.id;
        return S_OK;
      }
    }
  }
  rgDispId[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT CImpIDispatch::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                              VARIANT* pVarResult, EXCEPINFO*, UINT*) {
  if (dispIdMember < 1 || dispIdMember > 8) return S_OK;
  if (wFlags & DISPATCH_PROPERTYGET) ExternalSetTrue(pVarResult);
  if (!(wFlags & DISPATCH_METHOD)) return S_OK;
  // Arguments arrive last first: index 0 is the page's last argument.
  const UINT count = pDispParams ? pDispParams->cArgs : 0;
  const HWND owner = m_hOwner && ::IsWindow(m_hOwner) ? m_hOwner : nullptr;
  switch (dispIdMember) {
    case 1: ExternalSetTrue(pVarResult); break;
    case 4:
    case 5:
      if (const VARIANT* text = ExternalTextArg(pDispParams, 0); text && owner) {
        const CString symbol = text->bstrVal;
        ::SendMessage(owner, dispIdMember == 4 ? WM_VESK_WEB_STOCK_CHART : WM_VESK_WEB_ADD_STOCK, 0,
                      reinterpret_cast<LPARAM>(symbol.GetString()));
      }
      break;
    case 6: {
      LONG first = 0;
      const VARIANT* text = ExternalTextArg(pDispParams, 0);
      if (count >= 2 && text && ExternalIntArg(pDispParams, count - 1, first) && owner) {
        const CString symbol = text->bstrVal;
        ::SendMessage(owner, WM_VESK_WEB_SAVE_STOCK, static_cast<WPARAM>(static_cast<ULONG>(first)),
                      reinterpret_cast<LPARAM>(symbol.GetString()));
      }
      break;
    }
    case 7:
      if (owner) ::SendMessage(owner, WM_VESK_WEB_INIT_COMBO, 0, 0);
      break;
    case 8: {
      LONG value = 0;
      if (ExternalIntArg(pDispParams, 0, value) && owner)
        ::SendMessage(owner, WM_VESK_WEB_CHANGE_COMBO, 0, static_cast<LPARAM>(value));
      break;
    }
    default: break;
  }
  return S_OK;
}
