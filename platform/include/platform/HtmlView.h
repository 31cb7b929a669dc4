// A view showing a web page: the browser control over the whole view, its navigation events as
// the view's own virtual operations. UI thread; the view deletes itself with its window, as views do.
#pragma once

#include <memory>

#include "platform/Collections.h"
#include "platform/FrameWnd.h"
#include "platform/WebBrowser.h"

class CHtmlView : public CView {
  DECLARE_DYNCREATE(CHtmlView)
 public:
  CHtmlView();
  ~CHtmlView() override;

  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              CCreateContext* pContext = nullptr) override;
  void OnDraw(CDC*) override {}

  void Navigate(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr, LPCSTR lpszHeaders = nullptr,
                LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  void Navigate2(LPCSTR lpszURL, DWORD dwFlags = 0, LPCSTR lpszTargetFrameName = nullptr, LPCSTR lpszHeaders = nullptr,
                 LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
  void GoBack();
  void GoForward();
  void GoHome();
  void Refresh();
  void Stop();
  CString GetLocationURL() const;
  CString GetLocationName() const;
  BOOL GetBusy() const;
  LONG GetReadyState() const;
  void SetSilent(BOOL bNewValue);
  CWebBrowser2* GetBrowser() { return &m_wndBrowser; }

  // The navigation events.
  virtual void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                                 LPCSTR lpszHeaders, BOOL* pbCancel);
  virtual void OnNavigateComplete2(LPCSTR strURL);
  virtual void OnDocumentComplete(LPCSTR lpszURL);
  virtual void OnTitleChange(LPCSTR lpszText);
  virtual void OnStatusTextChange(LPCSTR lpszText);
  virtual void OnNewWindow2(BOOL* bCancel);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  CWebBrowser2 m_wndBrowser;

 private:
  class Events;
  std::unique_ptr<Events> m_events;
};
