#include "CKorvixTAPanel.h"

#include <deque>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "IKorvixExtraStrip.h"
#include "PanelViewMessages.h"
#include "KorvixConstants.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketReloadAfterClear.h"
#include "PanelContextMenu.h"
#include "TAPanelLayout.h"
#include "TypedInputHelpers.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kTANoCommodity = 0xFFFFFFFFu;
constexpr int kTALineColorEntry = 326;
constexpr int kTAPrevPeriodCode = 23;

const CVeskCommodity* TAPanelCommodity(UINT id) {
  return id == kTANoCommodity ? nullptr : VeskDataLib::QueryCommodity(id);
}

// The commodity of a symbol stored in a panel map; -1 when there is none.
uint32_t TAPanelSymbolId(const CVeskSerializableMap* map, const char* key) {
  const char* symbol = map->QueryString(key);
  return symbol && *symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : kTANoCommodity;
}

// Whether the keys go to the panel (or one of its windows), or to no window at all.
bool TAPanelHoldsTheFocus(HWND panel) {
  const HWND focus = ::GetFocus();
  return !focus || focus == panel || ::IsChild(panel, focus);
}

bool TAPanelCtrlHeld() { return ::GetKeyState(VK_LCONTROL) < 0 || ::GetKeyState(VK_CONTROL) < 0; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixTAPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixTAPanel, CKorvixAutoLayoutBaseView)
  ON_COMMAND_EX_RANGE(CKorvixTAPanel::kFirstMenuCommand, CKorvixTAPanel::kLastMenuCommand, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_TA_STEP_COMMODITY, OnStepCommodity)
  ON_MESSAGE(WM_KORVIX_TA_TITLE, OnTACaption)
  ON_MESSAGE(WM_KORVIX_TA_PREV_PERIOD_KEY, OnPrevPeriodKey)
  ON_MESSAGE(WM_KORVIX_TA_OPEN_TA_PANEL, OnOpenTAPanel)
  ON_MESSAGE(WM_KORVIX_F7NEWS_CLOSE, OnCloseNews)
  ON_MESSAGE(WM_KORVIX_REGET_MARKET, OnRegetMarket)
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixTAPanel::CKorvixTAPanel() { m_isTAPanel = true; }

CKorvixTAPanel::~CKorvixTAPanel() {
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
}

// ---- creation and layout ----

int CKorvixTAPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  // Placeholder shares; the first real layout comes from OnSize.
  m_layout.SetDesign(100, 100, {{kToolBarId, {0, 0}, {100, 36}}, {kDisplayId, {0, 36}, {100, 58}},
                                {kMainWndId, {0, 58}, {100, 80}}, {kScrollBarId, {0, 80}, {100, 100}},
                                {kMenuBarId, {0, 0}, {20, 100}}, {kNewsId, {0, 0}, {0, 0}}});
  const DWORD style = WS_CHILD | WS_VISIBLE;
  const CRect none(0, 0, 0, 0);
  if (!m_menuBar.Create(style, none, this, kMenuBarId) || !m_toolBar.Create(style, none, this, kToolBarId) ||
      !m_display.Create(style, none, this, kDisplayId) || !m_scrollBar.Create(style, none, this, kScrollBarId) ||
      !m_mainWnd.Create(style, none, this, kMainWndId) || !m_news.Create(style, none, this, kNewsId))
    return -1;
  const HWND chart = m_mainWnd.GetSafeHwnd();
  m_menuBar.SetMenuListNotifyWnd(chart);
  m_toolBar.SetNotifyWnd(chart);
  m_scrollBar.SetNotifyWnd(chart);
  m_display.SetNotifyWnd(&m_mainWnd);
  m_mainWnd.SetTAPbjectPointer(&m_display, &m_scrollBar, &m_menuBar, &m_toolBar, &m_news);
  std::vector<unsigned> last;
  VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(last);
  m_mainWnd.SetPageUDCommodityList(std::deque<UINT>(last.begin(), last.end()));
  m_created = 1;
  return 0;
}

void CKorvixTAPanel::OnSize(UINT type, int cx, int cy) {
  // The chart asks for a new layout with an empty size when its news strip or menu comes or goes.
  CRect client;
  GetClientRect(&client);
  STAPanelPlacement place;
  if (m_created && TAPanelLayout::Place(client.Width(), client.Height(), m_mainWnd.GetIsAppearNewsInfo() != 0,
                                        m_mainWnd.GetIsShowIndicatorMenu() != 0, place)) {
    m_layout.designWidth = client.Width();
    m_layout.designHeight = client.Height();
    const struct {
      UINT id;
      const CRect& rect;
    } items[] = {{kMainWndId, place.mainWnd}, {kDisplayId, place.display}, {kScrollBarId, place.scrollBar},
                 {kMenuBarId, place.menuBar},  {kToolBarId, place.toolBar}, {kNewsId, place.news}};
    for (const auto& item : items) {
      const CPoint topLeft = item.rect.TopLeft(), bottomRight = item.rect.BottomRight();
      m_layout.SetItemRect(static_cast<int>(item.id), &topLeft, &bottomRight);
    }
    m_layout.Apply();
  }
  CKorvixBaseView::OnSize(type, cx, cy);
}

void CKorvixTAPanel::DestroyTAPanel() {
  delete m_fadeMessage;
  m_fadeMessage = nullptr;
  SaveTASettings();
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  CKorvixAutoLayoutBaseView::OnDestroy();
}

void CKorvixTAPanel::OnDestroy() { DestroyTAPanel(); }

// ---- the commodity ----

int CKorvixTAPanel::ChangeCommodity(UINT commodityId) {
  if (m_mainWnd.GetIsLockWnd()) return 0;
  if (commodityId != kTANoCommodity) m_commodity = commodityId;
  m_mainWnd.SetCommodityID(commodityId);
  if (m_mainWnd.GetIsAppearNewsInfo()) m_news.SetCommodityID(commodityId);
  if (const CVeskCommodity* shown = TAPanelCommodity(m_commodity))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_commodity, static_cast<unsigned>(shown->GetType()));
  return 1;
}

int CKorvixTAPanel::StepCommodity(UINT key) {
  const UINT next = m_mainWnd.ChangeCommodityID(key);
  if (next == kTANoCommodity) return 0;
  ChangeCommodity(next);
  return 1;
}

int CKorvixTAPanel::OnInputCommand(CString* text) {
  if (!text) return 0;
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(NormalizeMarketSymbol(*text));
  if (VeskDataLib::QueryCommodity(id) && ChangeCommodity(id)) {
    IKorvixPanelFrame* frame = GetPanelFrame();
    IKorvixPanelDocument* document = frame ? frame->GetPanelDocument() : nullptr;
    if (document && document->IsSharing() && !document->IsNotifying()) document->ShareCommodity(id);
    return 1;
  }
  // Any other text: the frame's page codes, then the common meanings.
  return CKorvixBaseView::OnInputCommand(text);
}

// ---- settings and panel state ----

void CKorvixTAPanel::LoadTASettings() {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  STAPanelOptions options;
  TAPanelSettings::Load(VeskConfig::CUserSetting::Instance(), palette ? palette->GetColor(kTALineColorEntry) : 0,
                        options);
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  // Page settings.
  m_pageSize = options.pageNum;
  m_mainWnd.SetCurPeriod(options.period);
  m_mainWnd.SetIsUpDisplayShowOHDC(options.upDisplayShowOHDC);
  global.SetLastTADOHLShowType(options.dohlShowType);
  global.SetLastIsbIsAppearLeftKBarInfo(options.appearLeftKBarInfo);
  // Indicator layouts.
  m_mainWnd.SetMapLayoutDQIndType(options.layouts);
  m_mainWnd.ReSetNewIndicatorTypeIndex(static_cast<unsigned>(options.layoutType));
  int dohl = 0;
  global.GetLastTADOHLShowType(dohl);
  m_mainWnd.SetLeftInfoShowType(static_cast<ELeftKBarDOHLShowType>(dohl));
  m_mainWnd.SetIsAppearLeftKBarInfo(global.GetLastIsbIsAppearLeftKBarInfo());
  // Self-selected indicators.
  if (!options.selfSelection.empty()) m_menuBar.SetSelfSelectionIndicator(options.selfSelection);
  // Line and K-bar settings.
  m_toolBar.SetColor(static_cast<COLORREF>(options.lineColor));
  m_toolBar.SetLineWidth(options.linePixelWidth);
  m_mainWnd.ToggleHalfLog(0, options.halfLog);
  m_recover = options.recover;
  m_mainWnd.SetIsAppearNewsInfo(options.news);
  m_mainWnd.SetKModeComboxSelect(options.kMode);
  m_mainWnd.SetKBarBursh(options.kBarBrush);
  m_mainWnd.SetKAvgHide(options.kAvgHide);
  m_mainWnd.SetAvgLinePixel(options.kAvgLinePixel);
  m_mainWnd.SetKCloseShow(options.kCloseShow);
  m_mainWnd.SetKAvgVerLineShow(options.kAvgVerLineShow);
  m_mainWnd.SetIsPressureSupportPriceMode(options.pressureSupportLineShow, 0);
  m_mainWnd.SetIndiRegionHLPriceMode(static_cast<ERegionHLPriceMode>(options.regionHLPriceMode));
}

void CKorvixTAPanel::SaveTASettings() {
  if (!m_created) return;
  STAPanelOptions options;
  m_mainWnd.GetIndicatorIndexDQ(options.currentIndicators);
  options.layoutType = static_cast<int>(m_mainWnd.GetLayoutType());
  options.layouts = m_mainWnd.GetMapLayoutDQIndType();
  m_menuBar.GetSelfSelectionIndicator(options.selfSelection);
  options.lineColor = static_cast<int>(m_toolBar.GetColor());
  options.linePixelWidth = static_cast<int>(m_toolBar.GetLineWidth());
  options.halfLog = m_toolBar.GetIsPressHalfLog();
  options.recover = m_toolBar.GetIsDividendStatus();
  options.news = m_mainWnd.GetIsAppearNewsInfo();
  options.kMode = m_mainWnd.GetKMode();
  options.kBarBrush = m_mainWnd.GetKBarBursh();
  options.kAvgHide = m_mainWnd.GetKAvgHide();
  options.kAvgLinePixel = m_mainWnd.GetAvgLinePixel();
  options.kCloseShow = m_mainWnd.GetKCloseShow();
  options.kAvgVerLineShow = m_mainWnd.GetKAvgVerLineShow();
  options.pressureSupportLineShow = m_mainWnd.GetIsPressureSupportPriceMode();
  options.pageNum = m_mainWnd.GetUserPageNum();
  options.upDisplayShowOHDC = m_mainWnd.GetIsUpDisplayShowOHDC();
  options.dohlShowType = m_mainWnd.GetLeftInfoShowType();
  options.appearLeftKBarInfo = m_mainWnd.GetIsAppearLeftKBarInfo();
  options.regionHLPriceMode = m_mainWnd.GetRegionHLPriceMode();
  options.period = m_mainWnd.GetCurPeriod();
  options.activeIndicator = m_mainWnd.GetIndicatorActive();
  TAPanelSettings::Save(VeskConfig::CUserSetting::Instance(), options);
}

void CKorvixTAPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  SaveTASettings();
  if (map && TAPanelCommodity(m_commodity)) map->AddString("Symbol", TAPanelCommodity(m_commodity)->GetSymbol());
}

void CKorvixTAPanel::LoadPanelState(CVeskSerializableMap* map) {
  LoadTASettings();
  if (map) {
    const uint32_t id = TAPanelSymbolId(map, "Symbol");
    if (VeskDataLib::QueryCommodity(id)) ChangeCommodity(id);
  }
  m_mainWnd.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(m_pageSize), 2);
  m_mainWnd.SetIndicatorActive(
      VeskConfig::CUserSetting::Instance().GetInt("CurActiveIndct", 0, TAPanelSettings::kSection));
}

int CKorvixTAPanel::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  if (map && TAPanelCommodity(m_commodity)) map->AddString("StockSymbol", TAPanelCommodity(m_commodity)->GetSymbol());
  ChangeCommodity(kTANoCommodity);
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) UnregisterCommodity();
  UnregisterPanelEvents();
  return 1;
}

int CKorvixTAPanel::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  const uint32_t id = map ? TAPanelSymbolId(map, "StockSymbol") : kTANoCommodity;
  if (!VeskDataLib::QueryCommodity(id)) return 0;
  ChangeCommodity(id);
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) RegisterCommodity(m_commodityId);
  RegisterPanelEvents();
  return 1;
}

// ---- keys ----

bool CKorvixTAPanel::ExtraStripTakesTab() const {
  CWnd* parent = GetParent();
  for (CWnd* sibling = parent ? parent->GetWindow(GW_CHILD) : nullptr; sibling;
       sibling = sibling->GetNextWindow(GW_HWNDNEXT)) {
    const auto* strip = dynamic_cast<const IKorvixExtraStrip*>(sibling);
    if (!strip) continue;
    CRect client;
    sibling->GetClientRect(&client);
    const bool shown = sibling->IsWindowVisible() && !client.IsRectEmpty();
    return shown && strip->GetKeyHelpText().Find(KorvixConstants::kAltEMark) < 0;
  }
  return false;
}

BOOL CKorvixTAPanel::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  m_toolBar.TransMsgToCtrl(msg);
  m_display.TransMsgToCtrl(msg);
  if (msg->message == WM_LBUTTONDOWN && m_menuBar.GetSafeHwnd()) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect bar;
    m_menuBar.GetWindowRect(&bar);
    m_menuBar.SetIsFocusWnd(bar.PtInRect(cursor));
  }
  // Alt brings the panel's keys to the chart; keys another window holds (the search box Alt+H
  // opened while Alt is still down) stay there.
  if ((::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_LMENU) < 0 || ::GetKeyState(VK_RMENU) < 0) &&
      m_mainWnd.GetSafeHwnd() && TAPanelHoldsTheFocus(GetSafeHwnd()))
    m_mainWnd.SetFocus();
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_OEM_1) {
      m_mainWnd.SetRecoveryDividend(1, 0);
    } else if (msg->wParam == VK_TAB) {
      if (!ExtraStripTakesTab()) OnPanelKey(9);
    } else if (msg->wParam == VK_ESCAPE && m_mainWnd.GetIsLockWnd()) {
      m_mainWnd.CancelDrawObj();
      return TRUE;
    }
  } else if (msg->message == WM_RBUTTONDOWN) {
    if (m_menuBar.GetIsFocusWnd() && m_menuBar.GetSafeHwnd())
      m_menuBar.SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    else
      SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
  }
  return CKorvixAutoLayoutBaseView::PreTranslateMessage(msg);
}

int CKorvixTAPanel::OnPanelKey(int code) {
  if (m_mainWnd.GetIsShowIndicatorMenu() && m_menuBar.GetIsFocusWnd() && (code == 11 || code == 13)) {
    if (CWnd* tree = m_menuBar.GetTreeWnd()) tree->SendMessage(WM_KEYDOWN, code == 11 ? VK_UP : VK_DOWN, 0);
    return 1;
  }
  if (code == 11 || code == 13) {
    if (TAPanelCtrlHeld()) {
      m_news.PaserUserKey(static_cast<UINT>(code));
      return 1;
    }
    return StepCommodity(code == 11 ? VK_UP : VK_DOWN);
  }
  return m_mainWnd.CheckSingleKeyPress(static_cast<unsigned>(code));
}

// ---- context menu and commands ----

void CKorvixTAPanel::OnRButtonDown(UINT, CPoint) {
  if (m_mainWnd.GetIsLockWnd()) {
    m_mainWnd.CancelDrawObj();
    return;
  }
  TrackContextMenuAtCursor(m_popupMenu, this);
}

void CKorvixTAPanel::OnInitMenu(CMenu* menu) {
  CKorvixAutoLayoutBaseView::OnInitMenu(menu);
  if (menu) m_mainWnd.InitMenu(menu, static_cast<int>(kMenuBase));
}

BOOL CKorvixTAPanel::OnMenuCommand(UINT command) {
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  if (command >= kFirstSelfSelectCommand && command <= kLastSelfSelectCommand) {
    if (const CVeskCommodity* shown = TAPanelCommodity(m_commodity))
      AddToSelfSelectGroup(static_cast<int>(command - kFirstSelfSelectCommand), shown->GetSymbol());
    m_mainWnd.SetFocus();
    return TRUE;
  }
  if (m_mainWnd.CheckPopupMenu(&m_popupMenu, command - kMenuBase) == kGoBackItem) GoBackPanel();
  return TRUE;
}

// ---- the controls' messages ----

LRESULT CKorvixTAPanel::OnStepCommodity(WPARAM, LPARAM previous) { return StepCommodity(previous ? VK_UP : VK_DOWN); }

LRESULT CKorvixTAPanel::OnTACaption(WPARAM, LPARAM text) {
  if (IKorvixPanelFrame* frame = GetPanelFrame(); frame && text)
    frame->WritePanelLog(CString(reinterpret_cast<const char*>(text)));
  return 1;
}

LRESULT CKorvixTAPanel::OnPrevPeriodKey(WPARAM, LPARAM) {
  OnPanelKey(kTAPrevPeriodCode);
  return 1;
}

LRESULT CKorvixTAPanel::OnOpenTAPanel(WPARAM, LPARAM) {
  // This view may be gone once 7_4_1 has taken the pane.
  OpenPanel(kTAPanel, true, nullptr);
  return 1;
}

LRESULT CKorvixTAPanel::OnCloseNews(WPARAM, LPARAM) {
  m_mainWnd.SetIsAppearNewsInfo(0);
  return 1;
}

LRESULT CKorvixTAPanel::OnRegetMarket(WPARAM marketId, LPARAM extra) {
  MarketReloadAfterClear::Run(*this, m_commodity, marketId, extra, m_fadeMessage,
                              [this] { ChangeCommodity(m_commodity); });
  return 1;
}
