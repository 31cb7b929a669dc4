// The object web pages reach as window.external in the kit's browser: eight names, each call
// turned into a window message (1257 to 1261) sent to the window that owns the object.
#pragma once

#include "platform/WebBrowser.h"
#include "VeskViewMessages.h"

// Page callback object. UI thread. Reference-counted: made by the web panel with one reference,
// handed to a browser (which takes its own) and deleted by the Release that drops the last one,
// so a page can never call an object that is gone. It sends only while its owner window exists,
// and reads each argument only when it has the type the name expects.
class CImpIDispatch : public IDispatch {
 public:
  explicit CImpIDispatch(CWnd* owner);
  CImpIDispatch(const CImpIDispatch&) = delete;
  CImpIDispatch& operator=(const CImpIDispatch&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, void** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  HWND GetOwnerWindow() const { return m_hOwner; }
  int GetRefCount() const { return m_nRef; }

 private:
  ~CImpIDispatch() override = default;

  int m_nRef = 1;
  HWND m_hOwner = nullptr;
};
