#include "CKorvixHtmlPanel.h"

#include "PanelContextMenu.h"

#include <algorithm>
#include <set>

#include "CGlobalSetting.h"
#include "CImpIDispatch.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskCommodity.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "EMarketType.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelBandLayout.h"
#include "PanelViewMessages.h"
#include "VeskBase64.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskSystemInfo.h"
#include "platform/Clock.h"
#include "platform/DataProtection.h"
#include "platform/MessageBox.h"
#include "platform/Url.h"
#include "platform/WindowApi.h"

namespace {

constexpr const char* kHtmlStockGroup = STR_MENU_INVENTORY_QUOTE;

// A text as a script string literal.
CString HtmlScriptLiteral(const CString& text) {
  CString out = "'";
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == '\'') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out + "'";
}

// The identifiers not yet in the group, each once: a stock saved again leaves the group as it was.
std::vector<uint32_t> NewMembers(const std::vector<uint32_t>& group, const std::vector<uint32_t>& ids) {
  std::set<uint32_t> seen(group.begin(), group.end());
  std::vector<uint32_t> fresh;
  for (uint32_t id : ids)
    if (seen.insert(id).second) fresh.push_back(id);
  return fresh;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixHtmlPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixHtmlPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButtonMessage)
  ON_MESSAGE(WM_VESK_WEB_SAVE_STOCK, OnPageSaveStocks)
  ON_MESSAGE(WM_VESK_WEB_CHANGE_COMBO, OnPageChangeGroup)
  ON_MESSAGE(WM_VESK_WEB_INIT_COMBO, OnPageInitGroups)
  ON_MESSAGE(WM_KORVIX_QUERY_TYPED_INPUT, OnQueryTypedInput)
END_MESSAGE_MAP()

CKorvixHtmlPanel::CKorvixHtmlPanel() = default;

CKorvixHtmlPanel::~CKorvixHtmlPanel() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  if (m_pageCallbacks) m_pageCallbacks->Release();
}

int CKorvixHtmlPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kTitleBarId, {0, 0}, {100, 5}}, {kBrowserId, {0, 5}, {100, 95}},
                                {kHelpBarId, {0, 95}, {100, 100}}});
  if (!m_titleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 5), this, kTitleBarId)) return -1;
  if (!m_browser.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 5, 100, 95), this, kBrowserId)) return -1;
  if (!m_helpBar.Create(0x50000001, CRect(0, 0, 100, 5), this, kHelpBarId)) return -1;
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF background = palette ? palette->GetColor(kBackgroundColor) : RGB(0, 0, 0);
  m_helpBar.SetBodyColor(background, background);
  m_helpBar.SetEdgeColor(background);
  // Only the configured web server's pages may call the panel.
  // (An empty host matches no page: with no server configured no page may call.)
  m_callbackHosts.push_back(ConfiguredWebHost());
  m_browser.SetExternalHosts(m_callbackHosts);
  return 0;
}

void CKorvixHtmlPanel::OnDestroy() {
  KillTimer(kNavigateTimer);
  CKorvixBaseView::OnDestroy();
}

void CKorvixHtmlPanel::OnSize(UINT type, int cx, int cy) {
  if (!TakeClientSize(*this, m_layout)) return;
  StackPanelBands(m_layout, m_layout.designWidth, m_layout.designHeight,
                  {{kTitleBarId, 30}, {kBrowserId, 0}, {kHelpBarId, 30}});
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

BOOL CKorvixHtmlPanel::OnEraseBkgnd(CDC*) {
  CRect client, browser;
  GetClientRect(&client);
  if (m_browser.GetSafeHwnd()) {
    m_browser.GetWindowRect(&browser);
    ScreenToClient(&browser);
    if (browser != client) Invalidate(FALSE);
  }
  return TRUE;
}

void CKorvixHtmlPanel::OnDraw(CDC* dc) {
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&client, palette ? palette->GetColor(kBackgroundColor) : RGB(0, 0, 0));
}

void CKorvixHtmlPanel::NavigateTo(const CString& address) {
  m_browser.Navigate(address);
  Sleep(500);
  m_browser.SetFocus();
  m_url = address;
  SetTimer(kNavigateTimer, 1, nullptr);
}

void CKorvixHtmlPanel::OnTimer(UINT_PTR id) {
  if (id == kNavigateTimer) {
    KillTimer(kNavigateTimer);
    if (!m_url.IsEmpty()) {
      m_browser.Navigate(m_url);
      m_browser.SetFocus();
    }
  }
  CKorvixBaseView::OnTimer(id);
}

CString CKorvixHtmlPanel::FormatLoginTime(long date, long packedTime) {
  BYTE hour = 0, minute = 0, second = 0;
  // The library gives a negative time before the quote server sent one.
  if (packedTime > 0) VeskUtility::TimeToByte(packedTime, hour, minute, second);
  if (hour == 0 && minute == 0 && second == 0) {
    hour = 23;
    minute = 59;
    second = 59;
  }
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(date, year, month, day);
  CString text;
  text.Format("%.4d%.2d%.2d%.2d%.2d%.2d", year, month, day, hour, minute, second);
  return text;
}

CString CKorvixHtmlPanel::EncodeSessionCode(const std::string& text) {
  CString out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      CString escaped;
      escaped.Format("%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

CString CKorvixHtmlPanel::BuildCertifiedAddress(const CString& pageAddress, const CString& terminal,
                                                const CString& broker, const CString& loginTime, const CString& word) {
  const CString signedText = terminal + broker + loginTime + word;
  const std::string digest = Platform::Sha256Digest(signedText.GetString(), static_cast<size_t>(signedText.GetLength()));
  return pageAddress + "certUserID=" + terminal + "&brokerId=" + broker + "&LoginTime=" + loginTime +
         "&SessionCode=" + EncodeSessionCode(VeskBase64::Encode(digest));
}

void CKorvixHtmlPanel::OpenCertifiedPage(const CString& broker, const CString& pageAddress) {
  // Without an address there is no page server to log in to: nothing leaves.
  if (pageAddress.IsEmpty()) return;
  CString mac;
  VeskUtility::GetMAC(mac);
  const CString terminal = mac.GetLength() > 2 ? mac.Mid(2) : CString();
  LONG date = 0;
  VeskDataLib::QueryMarketProfile(eMarketTSE, 0, &date);
  const CString loginTime = FormatLoginTime(date, VeskDataLib::GetTime());
  const CString address = BuildCertifiedAddress(pageAddress, terminal, broker, loginTime,
                                                VeskConfig::CGlobalSetting::Instance().GetSmartSelStockWord());
  Platform::SUrlParts parts;
  if (Platform::SplitUrl(pageAddress, parts)) {
    m_callbackHosts.push_back(parts.host);
    m_browser.SetExternalHosts(m_callbackHosts);
  }
  if (m_pageCallbacks) m_pageCallbacks->Release();
  m_pageCallbacks = new CImpIDispatch(this);
  m_browser.SetRecvCustDisp(m_pageCallbacks);
  m_browser.Navigate(address);
  m_browser.SetFocus();
}

std::deque<CString> CKorvixHtmlPanel::SplitHelpText(const CString& line) {
  std::deque<CString> pieces;
  int start = 0;
  for (int i = 1; i < line.GetLength(); ++i) {
    if (line[i] != ' ') continue;
    pieces.push_back(line.Mid(start, i - start));
    start = i;
  }
  pieces.push_back(line.Mid(start));
  return pieces;
}

void CKorvixHtmlPanel::SetHelpText(const CString& line) {
  m_helpItems = SplitHelpText(line);
  m_helpBar.SetShowHelpText(m_helpItems);
  m_helpBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool CKorvixHtmlPanel::CallPageFunction(const char* name, const CString& first, const CString& second,
                                        const CString& third) {
  CString script = name;
  script += "(";
  bool any = false;
  for (const CString* argument : {&first, &second, &third}) {
    if (argument->IsEmpty()) continue;
    if (any) script += ",";
    script += HtmlScriptLiteral(*argument);
    any = true;
  }
  script += ")";
  VARIANT result;
  const HRESULT answer = m_browser.ExecScript(script, &result);
  VariantClear(&result);
  return answer == S_OK;
}

void CKorvixHtmlPanel::UpdateRemainCount() {
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  if (m_groupIndex < 0 || m_groupIndex >= static_cast<int>(groups.size())) return;
  CString index, count, limit;
  index.Format("%d", m_groupIndex);
  count.Format("%d", static_cast<int>(VeskDataLib::QuerySimpleSelCommodityListCount(groups[m_groupIndex])));
  limit.Format("%d", kGroupLimit);
  CallPageFunction("SetRemainVol", index, count, limit);
}

LRESULT CKorvixHtmlPanel::OnPageInitGroups(WPARAM, LPARAM) {
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  CString names;
  for (size_t i = 0; i < groups.size() && i < static_cast<size_t>(kPageGroups); ++i) {
    names += groups[i];
    if (i + 1 < groups.size()) names += ",";
  }
  CallPageFunction("SetComboxGroup", names);
  CString index;
  index.Format("%d", m_groupIndex);
  CallPageFunction("SetComboxIndex", index);
  UpdateRemainCount();
  return 1;
}

LRESULT CKorvixHtmlPanel::OnPageChangeGroup(WPARAM, LPARAM group) {
  m_groupIndex = group >= 0 && group < kPageGroups ? static_cast<int>(group) : 0;
  UpdateRemainCount();
  return 1;
}

LRESULT CKorvixHtmlPanel::OnPageSaveStocks(WPARAM group, LPARAM symbols) {
  m_saveSymbols = symbols ? CString(reinterpret_cast<const char*>(symbols)) : CString();
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  if (group >= groups.size() || groups[group].IsEmpty()) return 0;
  const CString name = groups[group];
  if (name == kHtmlStockGroup) {
    ::MessageBox(GetSafeHwnd(), "『庫存報價』不開放新增股票!", "", MB_ICONERROR);
    return 0;
  }
  if (m_saveSymbols.IsEmpty()) {
    ::MessageBox(GetSafeHwnd(), "請勾選股票", "", MB_ICONERROR);
    return 0;
  }
  std::vector<uint32_t> ids;
  CString lines;
  int start = 0;
  const int length = m_saveSymbols.GetLength();
  while (start < length) {
    int comma = m_saveSymbols.Find(',', start);
    if (comma < 0) comma = length;
    const CString symbol = m_saveSymbols.Mid(start, comma - start);
    start = comma;
    while (start < length && m_saveSymbols[start] == ',') ++start;
    if (symbol.IsEmpty()) continue;
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    ids.push_back(id);
    CString line;
    line.Format("%s %s\n", symbol.GetString(), commodity->GetName());
    lines += line;
  }
  if (!ids.empty()) {
    std::vector<uint32_t> current;
    VeskDataLib::GetSimpleSelCommodityList(name, current);
    std::set<uint32_t> together(current.begin(), current.end());
    together.insert(ids.begin(), ids.end());
    const int before = static_cast<int>(VeskDataLib::QuerySimpleSelCommodityListCount(name));
    if (static_cast<int>(together.size()) > kGroupLimit) {
      CString text;
      text.Format("欲加入數量超過剩餘數量( %d )\n請重新選擇，謝謝~", before < kGroupLimit ? kGroupLimit - before : 0);
      ::MessageBox(GetSafeHwnd(), text, "", MB_ICONERROR);
    } else if (std::vector<uint32_t> fresh = NewMembers(current, ids);
               !fresh.empty() && VeskDataLib::AppendCommoditysToSimpleSelGroup(name, fresh, 1) == 0) {
      ::MessageBox(GetSafeHwnd(), "儲存自選失敗!", "", MB_ICONERROR);
    } else {
      const int after = static_cast<int>(VeskDataLib::QuerySimpleSelCommodityListCount(name));
      CString text;
      if (after == before) {
        text.Format("%s\n自選股重覆 [ %s ]\n", lines.GetString(), name.GetString());
        ::MessageBox(GetSafeHwnd(), text, "", MB_OK);
      } else {
        text.Format("%s\n加入 [ %s ] 成功\n", lines.GetString(), name.GetString());
        ::MessageBox(GetSafeHwnd(), text, "", MB_ICONINFORMATION);
      }
    }
  }
  UpdateRemainCount();
  return 1;
}

LRESULT CKorvixHtmlPanel::OnQueryTypedInput(WPARAM, LPARAM answer) {
  if (int* out = reinterpret_cast<int*>(answer)) *out = 2;
  return 1;
}

LRESULT CKorvixHtmlPanel::OnTitleBarButtonMessage(WPARAM wParam, LPARAM lParam) {
  OnTitleBarButton(wParam, lParam);
  return 1;
}

void CKorvixHtmlPanel::OnRButtonDown(UINT, CPoint) {
  TrackContextMenuAtCursor(m_contextMenu, this);
}

void CKorvixHtmlPanel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  menu->AppendMenu(MF_STRING, kGoBackCommand, STR_MENU_BACK);
}

BOOL CKorvixHtmlPanel::OnMenuCommand(UINT command) {
  if (command == kGoBackCommand) {
    GoBackPanel();
    return TRUE;
  }
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}

CString ConfiguredWebHost() {
  CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
  return web ? web->QueryString_WebURL("WEBURL", "F9WEB_HOST", "") : CString();
}

int RouteWebPanelMessage(CKorvixBaseView& view, CVeskBrowser& browser, const std::vector<UINT>& passKeys, MSG* msg) {
  const bool passed = (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
                      std::find(passKeys.begin(), passKeys.end(), static_cast<UINT>(msg->wParam)) != passKeys.end();
  if (passed && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN && !view.GetInputText().IsEmpty()) return -1;
    if (browser.IsFocus()) return view.IsDialogMessage(msg);
    browser.SetFocus();
    browser.SendKey(static_cast<UINT>(msg->wParam));
    return TRUE;
  }
  if (passed) return view.IsDialogMessage(msg);
  if (msg->message == WM_RBUTTONDOWN) {
    view.SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return -1;
}

BOOL CKorvixHtmlPanel::PreTranslateMessage(MSG* msg) {
  const int routed = RouteWebPanelMessage(*this, m_browser, m_passKeys, msg);
  return routed >= 0 ? routed : CKorvixBaseView::PreTranslateMessage(msg);
}
