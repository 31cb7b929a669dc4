#include "CKorvixSpotCommodityPanel.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "IntradayChartMessages.h"
#include "KorvixQuoteDisplayMessages.h"
#include "KorvixTabMessages.h"
#include "PanelViewMessages.h"
#include "SpotCallPutSwitch.h"
#include "SpotCommoditySettings.h"
#include "TypedInputHelpers.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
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
END_MESSAGE_MAP()

namespace {

VeskConfig::CUserSetting& SpotKindStore() { return VeskConfig::CUserSetting::Instance(); }

bool SpotKindSymbolKnown(const CString& symbol) {
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol)) != nullptr;
}

}  // namespace

CKorvixSpotCommodityPanel::CKorvixSpotCommodityPanel() = default;

CKorvixSpotCommodityPanel::~CKorvixSpotCommodityPanel() = default;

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
  m_chart.ShowCDPLines(m_nShowCDP);
  return 0;
}

void CKorvixSpotCommodityPanel::OnDestroy() {
  SaveSpotSettings();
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
  return ExecuteInput(GetInputCommandMap(), this, GetPanelIdentity(), *text);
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
    if (m_info.GetCommodityLinkGroupData(group)) OpenGroupQuotePanel(group.nKind);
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
  if (m_analysis.GetCommodityLinkGroupData(group)) OpenGroupQuotePanel(group.nKind);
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
