#include "CKorvixSpotCommodityPanel.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelViewMessages.h"
#include "CommodityFuturesHelper.h"
#include "PanelContextMenu.h"
#include "SpotCallPutSwitch.h"
#include "SpotSelfSelectMenu.h"
#include "SpotCommoditySettings.h"
#include "TypedInputHelpers.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

IMPLEMENT_DYNAMIC(CKorvixSpotCommodityPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixSpotCommodityPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_CONTROL(CKorvixSpotCommodityPanel::kChartNotice, CKorvixSpotCommodityPanel::eChart, OnChartNotice)
  ON_MESSAGE(WM_KORVIX_CHANGE_PRODUCT, OnCommodityChosen)
  ON_MESSAGE(WM_KORVIX_CDP_SHOWN, OnCDPShown)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_KORVIX_TAB_SWAP, OnTabSwapped)
  ON_MESSAGE(WM_KORVIX_GOTO_QUOTE_PAGE, OnInfoButton)
  ON_MESSAGE(WM_KORVIX_SCREEN_MODE, OnScreenMode)
  ON_MESSAGE(CKorvixSpotCommodityPanel::kInfoSecondButton, OnInfoButton)
  ON_MESSAGE(WM_KORVIX_COMMODITY_PICKED, OnCommodityChosen)
  ON_MESSAGE(WM_KORVIX_PICK_SOURCE, OnPickSource)
  ON_MESSAGE(WM_VESK_CHANGE_COMMODITY_ID, OnShowCommodityRequest)
  ON_MESSAGE(WM_KORVIX_SHOW_COMMODITY_PANEL, OnShowCommodityRequest)
  ON_MESSAGE(WM_KORVIX_LINKGROUP_CLICK, OnLinkGroupClick)
  ON_MESSAGE(WM_KORVIX_SHOW_GROUP_INFO, OnShowGroupInfo)
  ON_MESSAGE(WM_KORVIX_CROSS_LINE, OnCrossLine)
  ON_MESSAGE(WM_KORVIX_UPDATE_STOCK_COLOR, OnStockColor)
  ON_WM_LBUTTONUP()
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

namespace {

VeskConfig::CUserSetting& SpotKindStore() { return VeskConfig::CUserSetting::Instance(); }

bool SpotKindSymbolKnown(const CString& symbol) {
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol)) != nullptr;
}

}  // namespace

CKorvixSpotCommodityPanel::CKorvixSpotCommodityPanel() : m_lineFont(this, true, true) {}

int CKorvixSpotCommodityPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  m_layout.designWidth = 80;
  m_layout.designHeight = 240;
  for (int id = eInfoBar; id <= 0xD007; ++id) m_layout.AddItem(id, CPoint(0, 0), CPoint(0, 0));
  const DWORD style = WS_CHILD | WS_VISIBLE;
  m_info.Create(style, CRect(), this, eInfoBar);
  m_cdp.Create(style, CRect(), this, eCDP);
  m_chart.Create(style, CRect(), this, eChart);
  m_detail.Create(style, CRect(), this, eDetail);
  m_fiveLevels.Create(style, CRect(), this, eFiveLevels);
  m_analysis.Create(style, CRect(), this, eAnalysis);
  m_fiveLevels.SetIsShow5PVByMarket(1);
  std::vector<unsigned> recent;
  VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(recent);
  VeskDataLib::SaveUDKey_CommodityList(std::vector<uint32_t>(recent.begin(), recent.end()), m_udPositions, m_udList);
  m_analysis.SetFontLevel(CLineFont::KorvixFontLevel1);
  ShowLatestMessage();
  m_chart.GetStockChart().GetAppendList(m_indexOverlays);
  m_chart.ShowCDPLines(m_nShowCDP);
  return 0;
}

void CKorvixSpotCommodityPanel::OnDestroy() {
  SaveSpotSettings();
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  for (CWnd* control : std::initializer_list<CWnd*>{&m_detail, &m_cdp, &m_fiveLevels, &m_analysis, &m_info})
    if (control->GetSafeHwnd()) control->DestroyWindow();
  m_udList.clear();
  m_udPositions.clear();
  CKorvixAutoLayoutBaseView::OnDestroy();
}

bool CKorvixSpotCommodityPanel::IsTimePriceScreen() const {
  return m_analysis.GetSafeHwnd() &&
         (m_analysis.CheckScreenDataCtrl("CKorvixCompositeTimePrice") ||
          m_analysis.CheckScreenDataCtrl("CKorvixTimePriceDisplayEx") ||
          m_analysis.CheckScreenDataCtrl("CKorvixTimePriceDisplayPlus"));
}

void CKorvixSpotCommodityPanel::CopyCDPValuesToChart() {
  LONG cdp = 0, ah = 0, nh = 0, nl = 0, al = 0;
  m_cdp.GetCDPValues(cdp, ah, nh, nl, al);
  m_chart.SetCDPValues(cdp, ah, nh, nl, al);
}

int CKorvixSpotCommodityPanel::ChangeCommodity(UINT commodityId) {
  OnCrossLine(0, 0);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  const int type = commodity ? static_cast<int>(commodity->GetType()) : 0;
  m_info.SetCommodityID(commodityId);
  m_cdp.SetCommodityID(commodityId);
  m_chart.SetCommodityID(commodityId);
  m_detail.SetCtrlWndByMarket(static_cast<EMarketType>(type));
  m_detail.SetCommodityID(commodityId);
  if (m_detail.GetSafeHwnd()) m_detail.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_fiveLevels.SetCommodityID(commodityId);
  m_analysis.SetCommodityID(commodityId);
  if (commodity) {
    m_uCommodity = commodityId;
    m_nMarketType = type;
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodityId, static_cast<unsigned>(type));
  }
  m_chart.SetTWTimeDisplay(m_nTWTime);
  m_analysis.SetTWTimeDisplay(m_nTWTime);
  if (IsTimePriceScreen()) {
    m_analysis.SetTimePriceDisplayOrdersType(m_nOrderDesc);
    m_analysis.SetTimePriceShowMS(m_nShowMS);
  }
  if (commodity && m_nShowCDP) CopyCDPValuesToChart();
  return 1;
}

UINT CKorvixSpotCommodityPanel::StepCommodity(UINT key, UINT commodityId) {
  return VeskDataLib::GetUDKey_CommodityID(key, commodityId, m_udPositions, m_udList);
}

// ---------------------------------------------------------------- settings

void CKorvixSpotCommodityPanel::LoadSpotSettings() {
  CKorvixCompositeTendencyAnalysis::ENTAB_Type tabType{};
  m_analysis.GetTabTypeByMarket(static_cast<EMarketType>(m_nMarketType), tabType);
  SpotCommoditySettings::SOptions options;
  SpotCommoditySettings::Load(SpotKindStore(), static_cast<int>(tabType), m_analysis.GetTabTotalCount(),
                              SpotKindSymbolKnown, options);
  SetGroupInfoHidden(options.showGroupInfo == 0);
  for (int type = 0; type < SpotCommoditySettings::kTabTypeCount; ++type)
    if (!options.userTabNames[static_cast<size_t>(type)].empty())
      m_analysis.SetUserTabName(static_cast<CKorvixCompositeTendencyAnalysis::ENTAB_Type>(type),
                                std::deque<CString>(options.userTabNames[static_cast<size_t>(type)].begin(),
                                                    options.userTabNames[static_cast<size_t>(type)].end()));
  m_analysis.SetTabLastSelName(options.tabLastName);
  m_nTWTime = options.twTime;
  m_nOrderDesc = options.orderDesc;
  m_nShowMS = options.showTimeMS;
  m_analysis.SetCurTabSelect(options.tabIndex);
  if (IsTimePriceScreen()) {
    m_analysis.SetTimePriceDisplayOrdersType(m_nOrderDesc);
    m_analysis.SetTimePriceShowMS(m_nShowMS);
  }
  m_analysis.SetTabLastSelName(options.tabLastName);
  if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->WritePanelLog(" 頁籤:" + options.tabLastName);
  m_nShowCDP = options.showCDP;
  if (m_nShowCDP) CopyCDPValuesToChart();
  m_chart.ShowCDPLines(m_nShowCDP);
  m_chart.ShowHighLowPrice(options.showHighLowPrice);
  for (const CString& symbol : options.overlaySymbols)
    m_chart.AppendStock(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  m_nSplitMode = options.splitMode;
  VeskConfig::CGlobalSetting::Instance().SetLastF7ScreenMode(static_cast<VeskConfig::EnF7ScreenMode>(m_nSplitMode));
}

void CKorvixSpotCommodityPanel::SaveSpotSettings() {
  if (!m_analysis.GetSafeHwnd()) return;
  CKorvixCompositeTendencyAnalysis::ENTAB_Type tabType{};
  m_analysis.GetTabTypeByMarket(static_cast<EMarketType>(m_nMarketType), tabType);
  SpotCommoditySettings::SOptions options;
  options.twTime = m_nTWTime;
  options.orderDesc = m_nOrderDesc;
  options.showTimeMS = m_nShowMS;
  options.tabIndex = m_analysis.GetTabSelectIndex();
  options.tabLastName = m_analysis.GetTabLastSelName();
  for (int type = 0; type < SpotCommoditySettings::kTabTypeCount; ++type) {
    std::deque<CString> names;
    if (m_analysis.GetUserTabDQ(static_cast<CKorvixCompositeTendencyAnalysis::ENTAB_Type>(type), names))
      options.userTabNames[static_cast<size_t>(type)].assign(names.begin(), names.end());
  }
  options.showCDP = m_nShowCDP;
  options.showHighLowPrice = m_chart.GetSafeHwnd() ? m_chart.IsShowHighLowPrice() : 1;
  std::vector<CString> overlays;
  m_chart.GetAppendStocks(overlays);
  SpotCommoditySettings::Save(SpotKindStore(), static_cast<int>(tabType), options, overlays, [](const CString& name) {
    const CVeskCommodity* found = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByName(name));
    return found ? CString(found->GetSymbol()) : CString();
  });
}

void CKorvixSpotCommodityPanel::SetGroupInfoHidden(int hidden) {
  SpotCommoditySettings::SaveGroupInfoHidden(SpotKindStore(), hidden);
  m_info.SetHideLinkGroupInfo(hidden);
  if (GetSafeHwnd()) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CKorvixSpotCommodityPanel::SetSplitMode(int mode) {
  m_nSplitMode = mode;
  SpotCommoditySettings::SaveSplitMode(SpotKindStore(), mode);
  VeskConfig::CGlobalSetting::Instance().SetLastF7ScreenMode(static_cast<VeskConfig::EnF7ScreenMode>(mode));
}

void CKorvixSpotCommodityPanel::SetSpotFont(CFont* font) {
  m_pFont = font;
  if (!font) return;
  m_detail.SetCtrlFont(font, font);
  const WPARAM handle = reinterpret_cast<WPARAM>(font->GetSafeHandle());
  if (m_fiveLevels.GetSafeHwnd()) m_fiveLevels.SendMessage(WM_SETFONT, handle, TRUE);
  if (m_analysis.GetSafeHwnd()) m_analysis.SendMessage(WM_SETFONT, handle, TRUE);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (CFont* shared = fonts ? fonts->GetFont() : nullptr)
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(shared->GetSafeHandle()), FALSE);
  if (fonts) m_info.SetCtrlFont(m_lineFont.GetLevelFont(fonts->ConvertF7LevelToSize(CLineFont::F7FontLevel2) + 6));
}

void CKorvixSpotCommodityPanel::StartAutoDisplay() {
  m_bAutoDisplay = 1;
  SetTimer(kAutoDisplayTimer, VeskConfig::CGlobalSetting::Instance().GetAutoDisplayInterval(), nullptr);
  UpdateFrameTitle("自動播報", nullptr);
}

void CKorvixSpotCommodityPanel::SelectInfoTab(int index) {
  m_analysis.SetCurTabSelect(index > m_analysis.GetTabTotalCount() ? 0 : index);
  if (IsTimePriceScreen()) {
    m_analysis.SetTimePriceDisplayOrdersType(m_nOrderDesc);
    m_analysis.SetTimePriceShowMS(m_nShowMS);
  }
}

void CKorvixSpotCommodityPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  SaveSpotSettings();
  if (!map) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodity)) {
    map->AddString("Symbol", commodity->GetSymbol());
    map->AddInteger("InfoDataType", m_analysis.GetTabCurSel());
  }
}

void CKorvixSpotCommodityPanel::SavePanelState(CVeskSerializableMap* map) {
  if (m_bOpeningLinkGroup) SaveLinkGroupToMap(map);
  m_bOpeningLinkGroup = false;
}

void CKorvixSpotCommodityPanel::SaveLinkGroupToMap(CVeskSerializableMap* map) {
  OrderType::SCommodityLinkGroupData group;
  if (!map || (!m_info.GetCommodityLinkGroupData(group) && !m_analysis.GetCommodityLinkGroupData(group))) return;
  map->AddInteger("RelatedGroup", group.nKind);
  map->AddInteger("GroupIndex", group.nIndex);
  map->AddInteger("SectorIndex", group.nIndex);
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodity))
    map->AddString("CommoditySymbol", commodity->GetSymbol());
}

void CKorvixSpotCommodityPanel::OpenLinkGroup(const OrderType::SCommodityLinkGroupData& group) {
  if (group.nKind < 1 || group.nKind > 4) return;
  // Read by SavePanelState, which the opening runs before this view goes.
  m_bOpeningLinkGroup = true;
  OpenGroupQuotePanel(group.nKind);
}

// ---------------------------------------------------------------- input and notices

int CKorvixSpotCommodityPanel::OnInputCommand(CString* text) {
  if (!text) return 0;
  const UINT id = VeskDataLib::QueryCommodityIDByAny(NormalizeMarketSymbol(*text));
  if (id != kNone && VeskDataLib::QueryCommodity(id)) {
    ChangeCommodity(id);
    IKorvixPanelFrame* frame = GetPanelFrame();
    IKorvixPanelDocument* document = frame ? frame->GetPanelDocument() : nullptr;
    if (document && document->IsSharing() && !document->IsNotifying()) document->ShareCommodity(id);
    return 1;
  }
  // Any other text: the frame's page codes, then the common meanings.
  return CKorvixBaseView::OnInputCommand(text);
}

void CKorvixSpotCommodityPanel::OnChartNotice() { RedrawStatusBar(4); }

LRESULT CKorvixSpotCommodityPanel::OnCommodityChosen(WPARAM, LPARAM lParam) {
  if (static_cast<UINT>(lParam) != kNone) ChangeCommodity(static_cast<UINT>(lParam));
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnShowCommodityRequest(WPARAM wParam, LPARAM) {
  if (static_cast<UINT>(wParam) != kNone) ChangeCommodity(static_cast<UINT>(wParam));
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnCDPShown(WPARAM wParam, LPARAM) {
  if (static_cast<UINT>(wParam) != m_uCommodity) return 0;
  CopyCDPValuesToChart();
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnTabSelected(WPARAM wParam, LPARAM) {
  SelectInfoTab(static_cast<int>(wParam));
  if (IKorvixPanelFrame* frame = GetPanelFrame())
    frame->WritePanelLog(" 頁籤:" + m_analysis.GetTabCtrlName() + "(TAB滑鼠)");
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnTabSwapped(WPARAM, LPARAM) {
  CKorvixCompositeTendencyAnalysis::ENTAB_Type tabType{};
  m_analysis.GetTabTypeByMarket(static_cast<EMarketType>(m_nMarketType), tabType);
  std::deque<CString> names;
  m_analysis.GetInfoTabItemName(names);
  m_analysis.SetUserTabName(tabType, names);
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnInfoButton(WPARAM wParam, LPARAM lParam) {
  const int code = static_cast<int>(wParam);
  switch (code) {
    case -999:
      if (static_cast<UINT>(lParam) != kNone) {
        m_uWarrant = static_cast<UINT>(lParam);
        SpotCommodityNavigation::OpenWarrantPanel(*this, m_uWarrant, 0, m_navigation);
      }
      return 1;
    case -7:
    case -6:
      SpotCommodityNavigation::OpenNearFarMonth(*this, m_uCommodity, code == -7, m_navigation);
      return 1;
    case -5: {
      const UINT underlying = VeskDataLib::QueryCommodityIDBySymbol(m_info.GetStockUnderlySymbol());
      if (VeskDataLib::QueryCommodity(underlying)) ChangeCommodity(underlying);
      return 1;
    }
    case -10:
      SpotCommodityNavigation::OpenUnderlyingQuote(*this, m_uCommodity, m_navigation);
      return 1;
    case -4:
      SpotCommodityNavigation::OpenRelatedQuotePanel(*this, m_uCommodity, m_navigation);
      return 1;
    case -3:
      SpotCommodityNavigation::OpenStockFuturePanel(*this, m_uCommodity);
      return 1;
    case -2:
      SpotCommodityNavigation::OpenStockOptionPanel(*this, m_uCommodity);
      return 1;
    default:
      break;
  }
  if (code >= 100) {
    OrderType::SCommodityLinkGroupData group;
    if (m_info.GetCommodityLinkGroupData(group)) OpenLinkGroup(group);
  }
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnScreenMode(WPARAM wParam, LPARAM) {
  const int mode = static_cast<int>(wParam);
  if (mode < 0 || mode > 2) return 1;
  SetSplitMode(mode);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnPickSource(WPARAM wParam, LPARAM lParam) {
  std::vector<uint32_t> source;
  if (wParam && lParam) VeskDataLib::GetSimpleSelCommodityList(reinterpret_cast<const char*>(lParam), source);
  VeskDataLib::SaveUDKey_CommodityList(source, m_udPositions, m_udList);
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnLinkGroupClick(WPARAM, LPARAM) {
  OrderType::SCommodityLinkGroupData group;
  if (m_analysis.GetCommodityLinkGroupData(group)) OpenLinkGroup(group);
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnShowGroupInfo(WPARAM wParam, LPARAM) {
  SetGroupInfoHidden(static_cast<int>(wParam));
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnCrossLine(WPARAM wParam, LPARAM lParam) {
  const int state = static_cast<int>(wParam);
  if (state == m_nCrossLine) return 1;
  m_nCrossLine = state;
  if (IsTimePriceScreen()) m_analysis.SetTimePriceDisplayCrossLineInfo(static_cast<long>(lParam), state);
  if (state == 0 && m_analysis.GetSafeHwnd()) m_analysis.DeleteFocus();
  return 1;
}

LRESULT CKorvixSpotCommodityPanel::OnStockColor(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return 1;
}

// ---------------------------------------------------------------- keys

void CKorvixSpotCommodityPanel::ToggleCDPLines(int toggle) {
  if (toggle == 1) m_nShowCDP = !m_nShowCDP;
  if (m_nShowCDP) CopyCDPValuesToChart();
  m_chart.ShowCDPLines(m_nShowCDP);
}

void CKorvixSpotCommodityPanel::SetShowTimeMS(int show) {
  m_nShowMS = show;
  if (IsTimePriceScreen()) m_analysis.SetTimePriceShowMS(show);
}

void CKorvixSpotCommodityPanel::PrevCommodity() {
  const UINT previous = StepCommodity(VK_UP, m_uCommodity);
  if (previous != kNone) ChangeCommodity(previous);
}

void CKorvixSpotCommodityPanel::NextCommodity() {
  const UINT next = StepCommodity(VK_DOWN, m_uCommodity);
  if (next != kNone) ChangeCommodity(next);
}

void CKorvixSpotCommodityPanel::SwitchCallPut(bool wantCall) {
  const UINT target = SpotCallPutSwitch::Target(m_uCommodity, wantCall);
  if (target != kNone) ChangeCommodity(target);
}

void CKorvixSpotCommodityPanel::ToggleIndexOverlay() {
  m_chart.SetAppendTwIndex(!m_chart.GetStockChart().GetOverLapTwIndexID());
}

BOOL CKorvixSpotCommodityPanel::PreTranslateMessage(MSG* msg) {
  if (!msg) return FALSE;
  if (m_analysis.GetSafeHwnd()) m_analysis.TransMsgToCtrl(msg);
  const bool news = m_analysis.GetSafeHwnd() && m_analysis.CheckScreenDataCtrl("CKorvixStockNews");
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetInputText().IsEmpty() && news) {
    m_analysis.PaserUserKey(9);
    return TRUE;
  }
  if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'T' || msg->wParam == 't') && ::GetKeyState(VK_SHIFT) >= 0 &&
      ::GetKeyState(VK_CONTROL) >= 0)
    SetShowTimeMS(!m_nShowMS);
  const bool ours = msg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), msg->hwnd);
  if (ours && msg->message == WM_LBUTTONUP) SendMessage(WM_LBUTTONUP, msg->wParam, msg->lParam);
  if (ours && msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixAutoLayoutBaseView::PreTranslateMessage(msg);
}

int CKorvixSpotCommodityPanel::OnPanelKey(int code) {
  const ULONGLONG now = ::GetTickCount64();
  if (m_lastKeyTime != 0 && now - m_lastKeyTime < kKeyPauseMs) return 0;
  m_lastKeyTime = now;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (code) {
    case 1:
      return m_analysis.CheckScreenDataCtrl("CKorvixStockNews") && m_analysis.PaserEscKey() ? 1 : 0;
    case 3:
      m_chart.MoveCursorLineHome();
      return 1;
    case 4:
      m_chart.MoveCursorLineEnd();
      return 1;
    case 5:
    case 6:
      m_analysis.PaserUserKey(static_cast<UINT>(code));
      return 1;
    case 7: {
      PanelId overview = 0;
      if (m_nMarketType == eMarketHKS) overview = MakePanelId(9, 6, 1);
      else if (m_nMarketType == eMarketSHS) overview = MakePanelId(9, 7, 1);
      else if (m_nMarketType == eMarketSZS) overview = MakePanelId(9, 7, 3);
      else if (m_nMarketType >= eMarketTSE && m_nMarketType <= eMarketREG) overview = MakePanelId(9, 2, 1);
      if (overview) OpenPanel(overview, true, nullptr);
      return 1;
    }
    case 8:
      if (!ctrl) {
        ToggleCDPLines(1);
      } else if (m_chart.IsShowQueryLine()) {
        m_chart.ChangeQuryLineState(2);
        m_analysis.DeleteFocus();
      } else {
        m_chart.MoveCursorLineEnd();
      }
      return 1;
    case 10:
    case 12:
      if (code == 10) m_chart.MoveCursorLineLeft();
      else m_chart.MoveCursorLineRight();
      if (m_analysis.CheckScreenDataCtrl("CKorvixTAKLine")) m_analysis.PaserUserKey(static_cast<UINT>(code));
      return 1;
    case 11:
      if (ctrl) m_analysis.PaserUserKey(11);
      else PrevCommodity();
      return 1;
    case 13:
      if (!ctrl) NextCommodity();
      else if (m_analysis.CheckScreenDataCtrl("CKorvixStockNews")) m_analysis.PaserUserKey(13);
      return 1;
    case 14:
      SwitchCallPut(false);
      return 1;
    case 15:
      SwitchCallPut(true);
      return 1;
    case 16: {
      const int count = m_analysis.GetTabTotalCount();
      const int next = count > 0 ? (m_analysis.GetTabSelectIndex() + 1) % count : 0;
      SelectInfoTab(next);
      if (IKorvixPanelFrame* frame = GetPanelFrame())
        frame->WritePanelLog(" 頁籤:" + m_analysis.GetTabCtrlName() + "(/)");
      return 1;
    }
    case 21:
      m_chart.SetPriceRangeScale(m_chart.GetDisplayRangeScale() == CVeskPriceVolumeChart::eLimitRange
                                     ? CVeskPriceVolumeChart::eDayRange
                                     : CVeskPriceVolumeChart::eLimitRange);
      return 1;
    case 23:
      m_chart.ShowLogRatio(!m_chart.IsLogRatio());
      return 1;
    case 24:
      m_analysis.DoShowDropDownList();
      return 1;
    case 25: {
      const UINT typed = VeskDataLib::QueryCommodityIDByAny(GetInputText());
      if (VeskDataLib::QueryCommodity(typed) && !m_chart.DisableAppendStocks()) {
        const int at = m_chart.GetIsStockAppended(typed);
        if (at >= 0) m_chart.RemoveStocks(0, static_cast<UINT>(at));
        else m_chart.AppendStock(typed);
        ClearInputText();
      } else {
        ToggleIndexOverlay();
      }
      return 1;
    }
    case 26:
      SetGroupInfoHidden(SpotKindStore().GetInt("ShowGroupInfo", 0, SpotCommoditySettings::kSection) != 0);
      return 1;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- the context menu

namespace {

constexpr UINT kSpotMenuOverlay = 20001, kSpotMenuChartFields = 20010, kSpotMenuWarrantFields = 20011,
               kSpotMenuPriceAlert = 20012, kSpotMenuTA = 20022, kSpotMenuOverview = 20023, kSpotMenuNews = 20024,
               kSpotMenuStockOption = 20025, kSpotMenuStockFuture = 20026, kSpotMenuFirstIndex = 20101,
               kSpotMenuFirstOverlay = 20201, kSpotMenuAllOverlays = 20220, kSpotMenuLimitScale = 20301,
               kSpotMenuDayScale = 20302, kSpotMenuLog = 20411, kSpotMenuLinear = 20412, kSpotMenuHighLow = 20511,
               kSpotMenuCDP = 20512, kSpotMenuTWTime = 20513, kSpotMenuLocalTime = 20514, kSpotMenuPrev = 20515,
               kSpotMenuNext = 20516, kSpotMenuAvgLine = 20517, kSpotMenuGroupInfo = 20518, kSpotMenuIndexOverlay = 20519,
               kSpotMenuNewsPrev = 20520, kSpotMenuNewsNext = 20521, kSpotMenuNewsSwitch = 20522, kSpotMenuCall = 20524,
               kSpotMenuPut = 20525, kSpotMenuOrder = 20526, kSpotMenuShowMS = 20602, kSpotMenuAscending = 20603,
               kSpotMenuDescending = 20604, kSpotMenuExportTicks = 20605, kSpotMenuExportPV = 20606,
               kSpotMenuExportPlus = 20607, kSpotMenuFirstPeriod = 20610, kSpotMenuLastPeriod = 20630,
               kSpotMenuFirstSplit = 20661, kSpotMenuDefaultWidths = 20998, kSpotMenuGoBack = 20999;
// The frame's settings sheets the menu asks for.
constexpr UINT kSpotFrameChartFields = 33054, kSpotFrameWarrantFields = 33089, kSpotFramePriceAlert = 33059;
const char* const kSpotSplitNames[] = {"預設畫面", "寬螢幕一", "寬螢幕二"};

UINT SpotMenuCheck(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

}  // namespace

void CKorvixSpotCommodityPanel::OnLButtonUp(UINT flags, CPoint point) {
  if (m_analysis.GetSafeHwnd()) {
    CRect area;
    m_analysis.GetWindowRect(&area);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (!area.PtInRect(cursor)) m_analysis.DeleteFocusEx();
  }
  CKorvixAutoLayoutBaseView::OnLButtonUp(flags, point);
}

void CKorvixSpotCommodityPanel::OnRButtonDown(UINT, CPoint) { TrackContextMenuAtCursor(m_popupMenu, this); }

void CKorvixSpotCommodityPanel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_popupMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  FillPopupMenu(*menu);
}

void CKorvixSpotCommodityPanel::FillPopupMenu(CMenu& menu) {
  auto submenu = [&menu](const char* caption, const std::function<void(CMenu&)>& fill) {
    CMenu sub;
    sub.CreatePopupMenu();
    fill(sub);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), caption);
  };
  auto splits = [this](CMenu& sub) {
    for (int i = 0; i < 3; ++i)
      sub.AppendMenu(MF_STRING | SpotMenuCheck(m_nSplitMode == i), kSpotMenuFirstSplit + static_cast<UINT>(i),
                     kSpotSplitNames[i]);
  };
  const VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodity);
  if (m_chart.IsInitializeINTChartMenu()) {
    submenu("畫面分割比例", splits);
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    menu.AppendMenu(MF_STRING, kSpotMenuChartFields, "走勢圖欄位設定");
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    int taiwan = 0;
    if (m_chart.GetIsTWTime(taiwan)) {
      menu.AppendMenu(MF_STRING | SpotMenuCheck(taiwan != 0), kSpotMenuTWTime, "台灣時間");
      menu.AppendMenu(MF_STRING | SpotMenuCheck(taiwan == 0), kSpotMenuLocalTime, "當地時間");
      menu.AppendMenu(MF_SEPARATOR, 0, "");
    }
  } else {
    submenu("畫面分割比例", splits);
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    menu.AppendMenu(MF_STRING, kSpotMenuChartFields, "走勢圖欄位設定");
    menu.AppendMenu(MF_STRING, kSpotMenuWarrantFields, "權證欄位設定");
    menu.AppendMenu(MF_STRING, kSpotMenuPriceAlert, "到價警示設定");
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    if (global.IsEnableStockTrade() || global.IsEnableFutureTrade()) {
      menu.AppendMenu(MF_STRING, kSpotMenuOrder, STR_MENU_TO_ORDER);
      menu.AppendMenu(MF_SEPARATOR, 0, "");
    }
    if (m_chart.IsCanAppendOtherStock()) {
      menu.AppendMenu(MF_STRING, kSpotMenuOverlay, "疊圖\t\t股號+]");
      menu.AppendMenu(MF_SEPARATOR, 0, "");
      menu.AppendMenu(MF_STRING | SpotMenuCheck(m_chart.GetStockChart().GetOverLapTwIndexID() != 0),
                      kSpotMenuIndexOverlay, "疊大盤\t\t]");
      submenu("大盤快速疊圖", [this](CMenu& sub) {
        for (size_t i = 0; i < m_indexOverlays.size(); ++i)
          sub.AppendMenu(MF_STRING, kSpotMenuFirstIndex + static_cast<UINT>(i), m_indexOverlays[i].strName);
      });
    } else {
      menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "大盤快速疊圖");
    }
    submenu("刪除疊圖", [this](CMenu& sub) {
      std::vector<CString> overlays;
      m_chart.GetAppendStocks(overlays);
      for (size_t i = 0; i < overlays.size() && kSpotMenuFirstOverlay + i <= kSpotMenuFirstOverlay + 10; ++i)
        sub.AppendMenu(MF_STRING, kSpotMenuFirstOverlay + static_cast<UINT>(i), overlays[i]);
      sub.AppendMenu(MF_STRING | (m_chart.HaveAppendStocks() ? 0u : static_cast<UINT>(MF_GRAYED)), kSpotMenuAllOverlays,
                     "所有疊圖");
    });
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    const auto scale = m_chart.GetDisplayRangeScale();
    menu.AppendMenu(MF_STRING | (!commodity || scale == CVeskPriceVolumeChart::eLimitRange || m_chart.IsAssignPrice()
                                     ? static_cast<UINT>(MF_GRAYED)
                                     : 0u),
                    kSpotMenuLimitScale, "漲跌停價刻度\t\t=");
    menu.AppendMenu(MF_STRING | (!commodity || scale == CVeskPriceVolumeChart::eDayRange ? static_cast<UINT>(MF_GRAYED)
                                                                                           : 0u),
                    kSpotMenuDayScale, "頂天立地刻度\t\t=");
    submenu("瀏覽刻度類型\t\t[", [this](CMenu& sub) {
      sub.AppendMenu(MF_STRING | SpotMenuCheck(m_chart.IsLogRatio() != 0), kSpotMenuLog, "調整");
      sub.AppendMenu(MF_STRING | SpotMenuCheck(m_chart.IsLogRatio() == 0), kSpotMenuLinear, "等分");
    });
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    menu.AppendMenu(MF_STRING | SpotMenuCheck(m_chart.IsShowCDPLines() != 0), kSpotMenuCDP, "CDP參考線\t\tDel");
  }
  const VeskConfig::CUserSetting& store = SpotKindStore();
  menu.AppendMenu(MF_STRING | SpotMenuCheck(m_chart.IsShowHighLowPrice() != 0), kSpotMenuHighLow, "最高/最低價位");
  menu.AppendMenu(MF_STRING | SpotMenuCheck(store.GetInt("AvgLine", 0, SpotCommoditySettings::kSection) != 0),
                  kSpotMenuAvgLine, "顯示均價線");
  menu.AppendMenu(MF_STRING | SpotMenuCheck(store.GetInt("ShowGroupInfo", 0, SpotCommoditySettings::kSection) != 0),
                  kSpotMenuGroupInfo, "顯示群組資訊\t\t;");
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  LONG month = 0, strike = 0;
  unsigned char side = 0;
  if (m_nMarketType == eMarketTFO && commodity && CommodityHelper::GetTFOInfo(commodity, month, strike, side)) {
    const bool call = side == 'C';
    menu.AppendMenu(MF_STRING | (call ? static_cast<UINT>(MF_DISABLED) : 0u), kSpotMenuCall, "切換買權Call走勢圖\t\t+");
    menu.AppendMenu(MF_STRING | (call ? 0u : static_cast<UINT>(MF_GRAYED)), kSpotMenuPut, "切換賣權Put走勢圖\t\t-");
  }
  SpotSelfSelectMenu::Append(menu);
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, kSpotMenuPrev, "上一檔商品\t\t↑");
  menu.AppendMenu(MF_STRING, kSpotMenuNext, "下一檔商品\t\t↓");
  const bool ticks = m_analysis.CheckScreenDataCtrl("CKorvixCompositeTimePrice");
  const bool plus = m_analysis.CheckScreenDataCtrl("CKorvixTimePriceDisplayPlus");
  if (IsTimePriceScreen()) {
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    if (ticks || plus) menu.AppendMenu(MF_STRING | SpotMenuCheck(m_nShowMS != 0), kSpotMenuShowMS, "揭示毫秒時間\t\tAlt+T");
    menu.AppendMenu(MF_STRING | SpotMenuCheck(m_nOrderDesc == 0), kSpotMenuAscending, "時間遞增排序");
    menu.AppendMenu(MF_STRING | SpotMenuCheck(m_nOrderDesc != 0), kSpotMenuDescending, "時間遞減排序");
    if (ticks) menu.AppendMenu(MF_STRING, kSpotMenuExportTicks, "匯出分時資料");
    if (plus) menu.AppendMenu(MF_STRING, kSpotMenuExportPlus, "匯出分時資料");
  }
  if (m_analysis.CheckScreenDataCtrl("CKorvixPVDisplay")) menu.AppendMenu(MF_STRING, kSpotMenuExportPV, "匯出價量資料");
  if (m_analysis.CheckScreenDataCtrl("CKorvixTAKLine")) {
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    submenu("K線週期", [this](CMenu& sub) { m_analysis.InitialPeriodSubMenu(&sub, 0); });
  }
  CKorvixCompositeTendencyAnalysis::ENTAB_Type tabType{};
  m_analysis.GetTabTypeByMarket(static_cast<EMarketType>(m_nMarketType), tabType);
  if (m_analysis.CheckScreenDataCtrl("CKorvixStockNews") && static_cast<int>(tabType) == 0) {
    menu.AppendMenu(MF_SEPARATOR, 0, "");
    menu.AppendMenu(MF_STRING, kSpotMenuNewsPrev, "個股新聞-上一則\t\tCtrl+↑");
    menu.AppendMenu(MF_STRING, kSpotMenuNewsNext, "個股新聞-下一則\t\tCtrl+↓");
    menu.AppendMenu(MF_STRING, kSpotMenuNewsSwitch, "個股新聞-切換\t\tEnter");
  }
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, kSpotMenuTA, STR_MENU_TA_ALT_F7);
  if (CKorvixCompositePriceVolumeChart::IsCanShowStockReview(m_nMarketType)) {
    menu.AppendMenu(MF_STRING, kSpotMenuOverview, "個股速覽\t\t\tIns");
    menu.AppendMenu(MF_STRING, kSpotMenuNews, "相關新聞");
  }
  if (m_info.GetIsHaveRelativeFuture()) menu.AppendMenu(MF_STRING, kSpotMenuStockFuture, "個股期貨");
  if (m_info.GetIsHaveRelativeOp()) menu.AppendMenu(MF_STRING, kSpotMenuStockOption, "個股選權");
  for (const char* screen : {"CKorvixCompositeTimePrice", "CKorvixPVDisplay", "CKorvixTimePriceDisplayEx", "CVeskWTDisplay",
                             "CKorvixREGCompDisplay", "CKorvixTimePriceDisplayPlus"})
    if (m_analysis.CheckScreenDataCtrl(screen)) {
      menu.AppendMenu(MF_SEPARATOR, 0, "");
      menu.AppendMenu(MF_STRING, kSpotMenuDefaultWidths, "回復預設欄寬");
      break;
    }
  menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING, kSpotMenuGoBack, STR_MENU_BACK);
}

BOOL CKorvixSpotCommodityPanel::OnMenuCommand(UINT command) {
  CWnd* frame = GetParentFrame();
  switch (command) {
    case kSpotMenuChartFields:
    case kSpotMenuWarrantFields:
    case kSpotMenuPriceAlert:
      if (frame)
        frame->SendMessage(WM_COMMAND, command == kSpotMenuChartFields     ? kSpotFrameChartFields
                                       : command == kSpotMenuWarrantFields ? kSpotFrameWarrantFields
                                                                           : kSpotFramePriceAlert);
      return TRUE;
    case kSpotMenuTA: OpenTAPanel(); return TRUE;
    case kSpotMenuOverview:
      if (m_nMarketType == eMarketHKS) OpenPanel(MakePanelId(9, 6, 1), true, nullptr);
      else if (m_nMarketType == eMarketSHS) OpenPanel(MakePanelId(9, 7, 1), true, nullptr);
      else OpenStockOverviewPanel();
      return TRUE;
    case kSpotMenuNews: OpenStockNewsPanel(m_nMarketType); return TRUE;
    case kSpotMenuStockOption: SpotCommodityNavigation::OpenStockOptionPanel(*this, m_uCommodity); return TRUE;
    case kSpotMenuStockFuture: SpotCommodityNavigation::OpenStockFuturePanel(*this, m_uCommodity); return TRUE;
    case kSpotMenuLimitScale: m_chart.SetPriceRangeScale(CVeskPriceVolumeChart::eLimitRange); return TRUE;
    case kSpotMenuDayScale: m_chart.SetPriceRangeScale(CVeskPriceVolumeChart::eDayRange); return TRUE;
    case kSpotMenuLog: m_chart.ShowLogRatio(TRUE); return TRUE;
    case kSpotMenuLinear: m_chart.ShowLogRatio(FALSE); return TRUE;
    case kSpotMenuHighLow: m_chart.ShowHighLowPrice(!m_chart.IsShowHighLowPrice()); return TRUE;
    case kSpotMenuCDP: ToggleCDPLines(1); return TRUE;
    case kSpotMenuTWTime:
    case kSpotMenuLocalTime:
      m_nTWTime = command == kSpotMenuTWTime;
      m_chart.SetTWTimeDisplay(m_nTWTime);
      m_analysis.SetTWTimeDisplay(m_nTWTime);
      return TRUE;
    case kSpotMenuPrev: PrevCommodity(); return TRUE;
    case kSpotMenuNext: NextCommodity(); return TRUE;
    case kSpotMenuAvgLine:
      m_chart.ShowAvgPriceLine(SpotKindStore().GetInt("AvgLine", 0, SpotCommoditySettings::kSection) == 0);
      return TRUE;
    case kSpotMenuGroupInfo:
      SetGroupInfoHidden(SpotKindStore().GetInt("ShowGroupInfo", 0, SpotCommoditySettings::kSection) != 0);
      return TRUE;
    case kSpotMenuIndexOverlay: ToggleIndexOverlay(); return TRUE;
    case kSpotMenuNewsPrev:
    case kSpotMenuNewsNext:
      if (m_analysis.CheckScreenDataCtrl("CKorvixStockNews")) m_analysis.PaserUserKey(command == kSpotMenuNewsPrev ? 11 : 13);
      return TRUE;
    case kSpotMenuNewsSwitch:
      if (GetInputText().IsEmpty() && m_analysis.CheckScreenDataCtrl("CKorvixStockNews")) m_analysis.PaserUserKey(9);
      return TRUE;
    case kSpotMenuCall: SwitchCallPut(true); return TRUE;
    case kSpotMenuPut: SwitchCallPut(false); return TRUE;
    case kSpotMenuOrder: OrderFromReport(m_uCommodity); return TRUE;
    case kSpotMenuShowMS: SetShowTimeMS(!m_nShowMS); return TRUE;
    case kSpotMenuAscending:
    case kSpotMenuDescending:
      if (IsTimePriceScreen()) {
        m_nOrderDesc = command == kSpotMenuDescending;
        m_analysis.SetTimePriceDisplayOrdersType(m_nOrderDesc);
      }
      return TRUE;
    case kSpotMenuExportTicks: m_analysis.ExportData("CKorvixCompositeTimePrice"); return TRUE;
    case kSpotMenuExportPV: m_analysis.ExportData("CKorvixPVDisplay"); return TRUE;
    case kSpotMenuExportPlus: m_analysis.ExportData("CKorvixTimePriceDisplayPlus"); return TRUE;
    case kSpotMenuDefaultWidths: m_analysis.LoadDefaultFields(); return TRUE;
    case kSpotMenuGoBack: GoBackPanel(); return TRUE;
    default: break;
  }
  int group = 0;
  if (SpotSelfSelectMenu::GroupOfCommand(command, group)) {
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodity))
      AddToSelfSelectGroup(group, commodity->GetSymbol());
    SetFocus();
    return TRUE;
  }
  if (command >= kSpotMenuFirstSplit && command < kSpotMenuFirstSplit + 3) {
    SetSplitMode(static_cast<int>(command - kSpotMenuFirstSplit));
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    return TRUE;
  }
  if (command >= kSpotMenuFirstPeriod && command <= kSpotMenuLastPeriod) {
    m_analysis.ChangeKLinePeriod(command - kSpotMenuFirstPeriod);
    return TRUE;
  }
  if ((command >= kSpotMenuFirstOverlay && command <= kSpotMenuFirstOverlay + 10) || command == kSpotMenuAllOverlays) {
    if (command == kSpotMenuAllOverlays) m_chart.RemoveStocks(1, 20);
    else m_chart.RemoveStocks(0, command - 200 - 20000);
    return TRUE;
  }
  if (m_chart.DisableAppendStocks()) return TRUE;
  if (command == kSpotMenuOverlay) {
    m_chart.GetStockChart().CallForOverlap();
  } else if (command >= kSpotMenuFirstIndex && command < kSpotMenuFirstIndex + m_indexOverlays.size()) {
    const UINT index = m_indexOverlays[command - kSpotMenuFirstIndex].dwCommodityID;
    if (index != kNone) m_chart.AppendStock(index);
  }
  if (m_popupMenu.GetSafeHmenu()) m_popupMenu.DestroyMenu();
  return TRUE;
}
