#include "KorvixWebPanels.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "VeskDataInterface.h"

namespace {

void WebPanelTitle(CKorvixTitleBarEx& bar, const char* text) {
  bar.SetShowText(text, 0);
  bar.SetShowRightEndText("", static_cast<COLORREF>(-1));
  bar.SetShowLeftEndText("");
  bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

// ---- 12_4_1 ----

IMPLEMENT_DYNCREATE(CKorvix_12_4_1_Panel, CKorvixHtmlPanel)

BEGIN_MESSAGE_MAP(CKorvix_12_4_1_Panel, CKorvixHtmlPanel)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CString CKorvix_12_4_1_Panel::PageAddress() {
  CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
  auto key = [web](const char* name) { return web ? web->QueryString_WebURL("WEBURL", name, "") : CString(); };
  CString address;
  address.Format("http://%s:%s/%s/%s", key("F9WEB_HOST").GetString(), key("Port").GetString(),
                 key("F12_Path").GetString(), key("F12_4_1").GetString());
  return address;
}

int CKorvix_12_4_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixHtmlPanel::OnCreate(cs) == -1) return -1;
  const CString address = PageAddress();
  WebPanelTitle(m_titleBar, "《即時資訊》金融資訊");
  SetHelpText("[PgUp/PgDn] 上一頁/下一頁 [Enter] 查詢內文/返回標題 [ESC] 回上頁 ");
  NavigateTo(address);
  return 0;
}

int CKorvix_12_4_1_Panel::OnPanelKey(int code) {
  if (code == 24) {
    CycleMarketStripMode();
    return 1;
  }
  return code == 14 || code == 15 ? 1 : 0;
}

// ---- 3_7_2 ----

IMPLEMENT_DYNCREATE(CKorvix_3_7_2_Panel, CKorvixHtmlPanel)

BEGIN_MESSAGE_MAP(CKorvix_3_7_2_Panel, CKorvixHtmlPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CKorvix_3_7_2_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixHtmlPanel::OnCreate(cs) == -1) return -1;
  VeskDataLib::RegisterSimpleSel(GetSafeHwnd());
  const CString address = VeskConfig::CGlobalSetting::Instance().GetSmartSelStockURL();
  SetHelpText("[ESC] 回上頁 ");
  WebPanelTitle(m_titleBar, "雲端智慧選");
  OpenCertifiedPage("9999", address);
  // Page Up and Page Down stay with the panel.
  m_passKeys.erase(std::remove_if(m_passKeys.begin(), m_passKeys.end(),
                                  [](UINT key) { return key == VK_PRIOR || key == VK_NEXT; }),
                   m_passKeys.end());
  return 0;
}

void CKorvix_3_7_2_Panel::OnDestroy() {
  VeskDataLib::UnregisterSimpleSel(GetSafeHwnd());
  CKorvixHtmlPanel::OnDestroy();
}

void CKorvix_3_7_2_Panel::OnSetFocus(CWnd*) { SetFocus(); }

int CKorvix_3_7_2_Panel::OnPanelKey(int code) { return code == 3 || code == 4 ? 1 : 0; }
