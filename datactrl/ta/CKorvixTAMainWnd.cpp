#include "CKorvixTAMainWnd.h"

#include <algorithm>

#include "CBaseDataMemory.h"
#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixTADisplayManager.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAIndicatorMgr.h"
#include "CTALayoutGenerator.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskDragDrop.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskCommodity.h"
#include "CommodityTradingHelper.h"
#include "HistoryMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "TAIndicatorTypes.h"
#include "TAPeriodTable.h"
#include "VeskDataInterface.h"
#include "VeskModuleEvent.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTAMainWnd, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTAMainWnd, CKorvixControlWnd)
  ON_MESSAGE(WM_HISTORY_DATA_IN, OnHistoryDataIn)
  ON_MESSAGE(WM_HISTORY_DATA_CLEARED, OnRePaintWindow)
  ON_MESSAGE(WM_KORVIX_TA_SCROLLBAR_CHANGE, OnScrollBarChange)
  ON_MESSAGE(WM_KORVIX_TA_PERIOD_PICK, OnPeriodComboxClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboxClick)
  ON_MESSAGE(WM_HISTORY_REALTIME_INFO, OnReDrawDOHL)
  ON_MESSAGE(WM_KORVIX_TA_CHANGE_INDICATOR, OnChangeIndicator)
  ON_MESSAGE(WM_KORVIX_TA_TICKNUM_CHANGE, OnChangeIndicatorAddSub)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnVeskRecvModuleEvent)
  ON_MESSAGE(24590, OnSaveSetting)
  ON_MESSAGE(24591, OnLoadSetting)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_NCMOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_TA_LOCK_CURSOR, OnCursorLock)
  ON_MESSAGE(WM_TA_UNLOCK_CURSOR, OnCursorUnLock)
  ON_MESSAGE(WM_TA_AUTO_PASTE_POINT, OnAutoSetCursorPosition)
  ON_MESSAGE(WM_KORVIX_TA_LINE_WIDTH, OnChangeIndicatorObjectWidth)
  ON_MESSAGE(WM_KORVIX_TA_CLOSE_INDICATOR_MENU, OnCloseIndicatorMenu)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnToolBtnClick)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnGroupChoiceClick)
  ON_MESSAGE(WM_KORVIX_SUBMENU_CHOICE, OnDBMenulick)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnCloseDlg)
END_MESSAGE_MAP()

std::set<CKorvixTAMainWnd*> CKorvixTAMainWnd::sm_liveWindows;

namespace {

constexpr UINT_PTR kRedrawTimer = 999;
constexpr UINT_PTR kRegisterTimer = 10001;
constexpr UINT_PTR kScrollEditTimer = 10002;
constexpr UINT_PTR kRangeTimer = 12345;
constexpr int kDateAxisHeight = 18;
constexpr int kMarketListed = 5, kMarketOTC = 6, kMarketNoHistory1 = 12, kMarketNoHistory2 = 22;
constexpr int kMarketInternational = 23;
constexpr UINT kKeyUp = 0x26, kKeyDown = 0x28;

CVeskCommodity* TAWndCommodity(UINT id) { return id == CKorvixControlWnd::kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(id); }
int TAWndMarketType(UINT id) {
  const CVeskCommodity* c = TAWndCommodity(id);
  return c ? static_cast<int>(c->GetType()) : -1;
}
bool TAWndCreatable(int type) {
  const STAIndicatorTypeRow* row = TAIndicatorTypes::Find(type);
  return row && row->create && type != IT_TIME_AXIS;
}

}  // namespace

CKorvixTAMainWnd::CKorvixTAMainWnd() {
  m_dwCommodityChange = ::GetTickCount();
  m_nMaxTickNum = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetTAMaxTickNum());
  m_fontText.CreateFont(-17, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  m_fontScrollBar.CreateFont(-17, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  m_fontButton.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  m_fontInfoButton.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
}

CKorvixTAMainWnd::~CKorvixTAMainWnd() {
  DeleteDropDownDlg();
  DeleteDoubleMenuDropDownDlg();
  // A window never created or already destroyed holds no panes; one dropped without OnDestroy
  // must still give its panes back.
  DestroyIndicator();
  sm_liveWindows.erase(this);
}

BOOL CKorvixTAMainWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CKorvixTAMainWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  sm_liveWindows.insert(this);
  CreateButtons();
  return 0;
}

void CKorvixTAMainWnd::SetTAPbjectPointer(CKorvixTADisplayManager* display, CKorvixTAHScrollBarWnd* scrollBar,
                                          CKorvixTaMenuCtrlBar* menuBar, CKorvixTAToolBar* toolBar,
                                          CKorvixTANewsManager* news) {
  m_pDisplay = display;
  m_pScrollBar = scrollBar;
  m_pMenuBar = menuBar;
  m_pToolBar = toolBar;
  m_pNews = news;
  if (m_pScrollBar) m_pScrollBar->SetFont(&m_fontScrollBar);
  if (m_pDisplay) {
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    if (palette) m_pDisplay->SetBkColor(palette->GetLayoutColor(4));
    std::deque<CString> names;
    GetPeroidNameList(names);
    m_pDisplay->SetPeriodList(names);
  }
  Initialize(OrderType::ETA_MODE_MAIN);
}

BOOL CKorvixTAMainWnd::CheckPointAvoidCrash() const {
  return m_eTAMode == OrderType::ETA_MODE_MAIN && m_pDisplay && m_pScrollBar && m_pMenuBar && m_pToolBar && m_pNews;
}

void CKorvixTAMainWnd::GetPeroidNameList(std::deque<CString>& names) { TAPeriodTable::GetNames(names); }

const char* CKorvixTAMainWnd::CurrentConfigFile() const {
  const TAPeriodTable::SPeriodRow* row = TAPeriodTable::Find(m_eCurPeriod);
  return row ? row->configFile : TAPeriodTable::Find(StdDay)->configFile;
}

void CKorvixTAMainWnd::SetCurPeriod(int period) {
  if (period <= 12) m_eCurPeriod = static_cast<EStdHistory>(period);
}

void CKorvixTAMainWnd::GetIndicatorIndexDQ(std::deque<EIndicatorType>& types) const {
  for (int i = 0; i < m_nPaneCount && i < GetIndicatorCount(); ++i) types.push_back(m_dqIndicators[i].type);
}

// ---- initialisation ----

CTAIndicatorBaseClass* CKorvixTAMainWnd::MakePane(EIndicatorType type, int wishedPerPage, long queryLinePos) {
  if (!TAWndCreatable(type)) return nullptr;
  CTAIndicatorBaseClass* pane = CTAIndicatorMgr::Instance().CreateIndicator(type);
  if (!pane) return nullptr;
  pane->SetParent(this);
  pane->SetTAMode(m_eTAMode);
  pane->SetKMode(static_cast<CTAIndicatorBaseClass::EKMode>(m_nKMode));
  pane->SetIndicatorType(type);
  pane->SetConfigFieldPath(CurrentConfigFile());
  pane->Initialize();
  pane->SetTAFont(m_nTextFontLevel, &m_fontText, &m_fontText);
  if (wishedPerPage > 0) pane->SetUserWishPerPageNum(wishedPerPage);
  pane->SetTimeRegion(static_cast<OrderType::ETimeRegion>(m_nTimeRegion));
  if (queryLinePos >= 0) pane->SetQueryLinePos(queryLinePos);
  pane->SetEnableAppearLeftKBarInfo(m_bLeftInfo);
  return pane;
}

void CKorvixTAMainWnd::ReplaceUnknownTypes(std::deque<EIndicatorType>& types) {
  for (EIndicatorType& type : types) {
    if (TAWndCreatable(type)) continue;
    type = IT_NONE;
    for (int candidate = IT_KLINE; candidate <= IT_CLOSELINE; ++candidate) {
      if (!TAWndCreatable(candidate)) continue;
      if (std::find(types.begin(), types.end(), static_cast<EIndicatorType>(candidate)) != types.end()) continue;
      type = static_cast<EIndicatorType>(candidate);
      break;
    }
  }
  types.erase(std::remove(types.begin(), types.end(), IT_NONE), types.end());
}

void CKorvixTAMainWnd::Initialize(OrderType::ETAMode mode) {
  m_eTAMode = mode;
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  int limit = static_cast<int>(settings.GetTAHistoryTickNumForSetup());
  if (limit != -1 && limit < 1000) limit = 1000;
  settings.SetRecevedLimitCount(mode == OrderType::ETA_MODE_MAIN ? static_cast<unsigned>(limit) : 1000u);
  m_nMaxTickNum = 1000;
  // An indicator dragged from the menu bar arrives as a module event.
  if (CVeskDragDrop* dragDrop = CVeskAppendSingletonPool::Instance().GetVeskDragDrop())
    dragDrop->RegisterDragDrop(this, 0, 1);
  // Without its parameter files the window stays empty.
  if (!PrepareTaConfigFiles()) return;

  std::deque<EIndicatorType> types;
  if (mode != OrderType::ETA_MODE_MAIN) {
    if (m_dqSmallK.empty()) m_dqSmallK = {IT_KLINE, IT_VOLUME};
  }
  LoadSmallKIndiTypeToUserSett();
  LoadTAIndiTypeToUserSett();
  if (mode != OrderType::ETA_MODE_MAIN) {
    ReplaceUnknownTypes(m_dqSmallK);
    m_nPaneCount = 2;
    m_nLayout = 1;
    types = m_dqSmallK;
  } else {
    for (int i = 0; i < m_nPaneCount; ++i) types.push_back(static_cast<EIndicatorType>(IT_KLINE + i));
    ReplaceUnknownTypes(types);
  }
  DestroyIndicator();
  for (int i = 0; i < m_nPaneCount && i < static_cast<int>(types.size()); ++i) {
    CTAIndicatorBaseClass* pane = MakePane(types[i], 0, -1);
    if (!pane) continue;
    m_dqIndicators.push_back({types[i], pane, CRect()});
    if (m_pMenuBar) m_pMenuBar->RecoudIndicatorSelected(static_cast<UINT>(m_dqIndicators.size() - 1), types[i]);
  }
  m_mapLayout.clear();
  for (unsigned layout = 0; layout <= 13; ++layout) {
    std::deque<EIndicatorType> list;
    SetIndiDQByCount(list, GetLayoutPaneCount(layout));
    m_mapLayout[layout] = list;
  }
  SetUserPageNum(mode == OrderType::ETA_MODE_SIMPLE_KLINE ? 30 : 100);
  // The left information areas and the header's open/high/low/close are two sides of one switch.
  if (m_pDisplay) m_bLeftInfo = !m_pDisplay->GetUpDIsplayShowOHDC();
  DoSetAppearLeftKBarInfo(0);
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  SetPlacement(client);
  LoadDrawObjectFromFile();
}

// ---- layout ----

int CKorvixTAMainWnd::GetLayoutPaneCount(unsigned layout) {
  static const int kCounts[14] = {1, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 9};
  return layout < 14 ? kCounts[layout] : 4;
}

void CKorvixTAMainWnd::SetIndiDQByCount(std::deque<EIndicatorType>& types, int count) {
  if (static_cast<int>(types.size()) > count) {
    types.resize(std::max(0, count));
    return;
  }
  for (int t = IT_KLINE; t <= IT_CLOSELINE && static_cast<int>(types.size()) < count; ++t)
    if (std::find(types.begin(), types.end(), static_cast<EIndicatorType>(t)) == types.end())
      types.push_back(static_cast<EIndicatorType>(t));
}

CRect CKorvixTAMainWnd::ChartClient() const {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  return client;
}

void CKorvixTAMainWnd::MakeDateAxes(const std::deque<CRect>& rects) {
  for (SIndicatorInfo& info : m_dqDateAxes) CTAIndicatorMgr::Instance().DestoryIndicator(info.indicator);
  m_dqDateAxes.clear();
  for (const CRect& rect : rects) {
    CTAIndicatorBaseClass* axis = CTAIndicatorMgr::Instance().CreateIndicator(IT_TIME_AXIS);
    if (!axis) return;
    axis->SetParent(this);
    axis->SetTAMode(m_eTAMode);
    axis->SetKBarBursh(0);
    axis->SetKAvgHide(0);
    axis->SetKCloseShow(0);
    axis->SetKAvgVerLineShow(0);
    axis->SetKMode(static_cast<CTAIndicatorBaseClass::EKMode>(m_nKMode));
    axis->SetIndicatorType(IT_TIME_AXIS);
    axis->SetConfigFieldPath(CurrentConfigFile());
    axis->Initialize();
    axis->SetTAFont(17, &m_fontText, &m_fontText);
    axis->SetRectSize(rect);
    axis->SetTimeRegion(static_cast<OrderType::ETimeRegion>(m_nTimeRegion));
    axis->DeleteDrawObjectAll();
    axis->ResetParameter();
    axis->SetUserWishPerPageNum(m_nUserPageNum);
    m_dqDateAxes.push_back({IT_TIME_AXIS, axis, rect});
  }
}

void CKorvixTAMainWnd::SetPlacement(CRect client) {
  ProtectActiveIndicatorIndex();
  DropObjectInHand();
  CTALayoutGenerator generator;
  for (int i = 0; i < GetIndicatorCount(); ++i) {
    SIndicatorInfo& info = m_dqIndicators[i];
    generator.GetDisplayRect(client, static_cast<int>(m_nLayout), i, info.rect);
    info.indicator->SetRectSize(info.rect);
    info.indicator->DeleteDrawObjectAll();
    info.indicator->ResetParameter();
  }
  std::deque<CRect> dates;
  generator.GetDateRegion(client, dates);
  // The history registered below may paint at once: the date strips must already sit at the new bottom.
  if (dates.size() != m_dqDateAxes.size())
    MakeDateAxes(dates);
  else
    PlaceDateAxes(dates);
  if (m_uRegisteredId != kNoCommodity) DoRegisterHistoryData();
}

void CKorvixTAMainWnd::PlaceDateAxes(const std::deque<CRect>& dates) {
  for (size_t i = 0; i < m_dqDateAxes.size() && i < dates.size(); ++i) {
    m_dqDateAxes[i].rect = dates[i];
    m_dqDateAxes[i].indicator->SetRectSize(dates[i]);
    m_dqDateAxes[i].indicator->SetTimeRegion(static_cast<OrderType::ETimeRegion>(m_nTimeRegion));
    m_dqDateAxes[i].indicator->ResetParameter();
  }
}

void CKorvixTAMainWnd::RePaintWindow(BOOL reRegister) {
  if (m_dqIndicators.empty()) return;
  const CRect client = ChartClient();
  CTALayoutGenerator generator;
  for (int i = 0; i < GetIndicatorCount(); ++i) {
    SIndicatorInfo& info = m_dqIndicators[i];
    generator.GetDisplayRect(client, static_cast<int>(m_nLayout), i, info.rect);
    info.indicator->SetRectSize(info.rect);
    info.indicator->SetTimeRegion(static_cast<OrderType::ETimeRegion>(m_nTimeRegion));
    info.indicator->ReSetDrawObjectPoint();
    info.indicator->ResetParameter();
  }
  std::deque<CRect> dates;
  generator.GetDateRegion(client, dates);
  PlaceDateAxes(dates);
  if (reRegister && m_uRegisteredId != kNoCommodity) DoRegisterHistoryData();
}

void CKorvixTAMainWnd::ResetIndicatorCountBySize(CRect client) {
  if (m_eTAMode == OrderType::ETA_MODE_MAIN) return;
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) {
    if (client.Height() < 200 && m_nPaneCount == 2) {
      m_nPaneCount = 1;
      m_nLayout = 0;
    } else if (client.Height() >= 200 && m_nPaneCount == 1) {
      m_nPaneCount = 2;
      m_nLayout = 1;
    } else {
      return;
    }
    SetPlacement(client);
    return;
  }
  if (m_nAssignedCount >= 1) {
    m_nPaneCount = m_nAssignedCount;
    m_nLayout = static_cast<unsigned>(m_nAssignedCount - 1);
  }
  SetPlacement(client);
}

void CKorvixTAMainWnd::ChangePlacement() {
  if (!CheckPointAvoidCrash()) return;
  int perPage = 0;
  long queryPos = -1;
  if (!m_dqIndicators.empty()) {
    perPage = m_dqIndicators[0].indicator->GetUserWishPerPageNum();
    queryPos = m_dqIndicators[0].indicator->GetQueryLinePos();
  }
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  auto found = m_mapLayout.find(m_nLayout);
  if (found == m_mapLayout.end() || found->second.empty()) return;
  std::deque<EIndicatorType> types = found->second;
  ReplaceUnknownTypes(types);
  found->second = types;
  for (SIndicatorInfo& info : m_dqIndicators) CTAIndicatorMgr::Instance().DestoryIndicator(info.indicator);
  m_dqIndicators.clear();
  for (EIndicatorType type : types) {
    CTAIndicatorBaseClass* pane = MakePane(type, perPage, queryPos);
    if (pane) m_dqIndicators.push_back({type, pane, CRect()});
  }
  m_nPaneCount = GetIndicatorCount();
  m_pMenuBar->ClearIndicatorRecordsSelected();
  for (int i = 0; i < GetIndicatorCount(); ++i) m_pMenuBar->RecoudIndicatorSelected(static_cast<UINT>(i), m_dqIndicators[i].type);
  SetUserPageNum(m_nUserPageNum);
  m_bNeedReset = TRUE;
  SetPlacement(ChartClient());
}

void CKorvixTAMainWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  ResetIndicatorCountBySize(ChartClient());
  RePaintWindow(TRUE);
  if (!m_dqIndicators.empty() && m_pScrollBar) {
    m_pScrollBar->GetScrollBarPos(m_nScrollPos[0], m_nScrollPos[1], m_nScrollPos[2]);
    OnScrollBarChange(0, m_nScrollPos[0]);
  }
}

// ---- commodity, period, history in ----

BOOL CKorvixTAMainWnd::SetCommodityID(UINT commodityId) {
  if (m_pScrollBar) m_pScrollBar->SetDataCount(0);
  m_dwCommodityChange = ::GetTickCount();
  DoSetCommodityID(commodityId, m_bRecoveryDividend);
  return TRUE;
}

BOOL CKorvixTAMainWnd::DoSetCommodityID(UINT commodityId, BOOL recovery) {
  DoUnRegisterAllHistoryData();
  const CVeskCommodity* now = TAWndCommodity(m_uRegisteredId);
  const CVeskCommodity* next = TAWndCommodity(commodityId);
  if (now && next && now != next && static_cast<int>(now->GetType()) != kMarketInternational &&
      static_cast<int>(next->GetType()) == kMarketInternational)
    m_nTimeRegion = OrderType::ETR_TAIWAN;
  RegisterHistoryData(commodityId, m_eCurPeriod == kNoPeriod ? StdDay : m_eCurPeriod, recovery);
  CString focusGroup;
  int focusCommodity = 0;
  m_nSimpleSelGroupFocus = VeskDataLib::GetSimpleSelGroupFocus(focusGroup, focusCommodity);
  return TRUE;
}

void CKorvixTAMainWnd::SendTitle(UINT commodityId) {
  const CVeskCommodity* c = TAWndCommodity(commodityId);
  CString title;
  title.Format(" %sTA:(%s)%s %d", m_bRecoveryDividend ? "權息" : "", c->GetSymbol(), c->GetName(),
               static_cast<int>(CommodityHelper::CountDateValueByMarketDate(c)));
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TA_TITLE, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(title)));
}

void CKorvixTAMainWnd::RegisterHistoryData(UINT commodityId, EStdHistory period, BOOL recovery) {
  if (m_bCursorLocked) return;
  const bool sameAsNow = period == m_eCurPeriod && recovery == m_bRecoveryDividend;
  if (sameAsNow && (commodityId == kNoCommodity ||
                    (commodityId == m_uRegisteredId && !VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID())))
    return;
  if (commodityId == kNoCommodity) return;
  m_bRecoveryDividend = recovery;
  if (GetSafeHwnd()) {
    KillTimer(kRegisterTimer);
    SetTimer(kRegisterTimer, 10);
  }
  ChangePeriodBtnStae(period + 8);
  const CVeskCommodity* c = TAWndCommodity(commodityId);
  if (!c) return;
  SendTitle(commodityId);
  m_nMarketType = static_cast<int>(c->GetType());
  if (m_nMarketType != kMarketInternational)
    SetTimeRegion(kTimeRegionNone, FALSE);
  else if (m_nTimeRegion == kTimeRegionNone)
    SetTimeRegion(OrderType::ETR_TAIWAN, FALSE);
  if (m_uRegisteredId != kNoCommodity) UnregisterHistoryData();
  if (m_pDisplay) {
    m_pDisplay->SetCommodityIdToDisp(commodityId);
    m_pDisplay->SetDataTypeName(GetPeriodName(period));
    m_pDisplay->SetCurSelect(period);
  }
  DropObjectInHand();
  ForEachPane([&](SIndicatorInfo& info) {
    info.indicator->DeleteDrawObjectAll();
    info.indicator->SetTimeRegion(static_cast<OrderType::ETimeRegion>(m_nTimeRegion));
    info.indicator->ResetParameter();
  });
  m_uRegisteredId = commodityId;
  m_uCommodityID = commodityId;
  m_eCurPeriod = period;
}

void CKorvixTAMainWnd::UnregisterHistoryData() {
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  m_bNeedReset = TRUE;
  DoUnRegisterAllHistoryData();
  m_uRegisteredId = kNoCommodity;
  m_eCurPeriod = kNoPeriod;
}

LRESULT CKorvixTAMainWnd::OnHistoryDataIn(WPARAM wParam, LPARAM lParam) {
  if (m_bCursorLocked || m_dqIndicators.empty()) return 0;
  const EStdHistory type = CHistoryDataMgr::QueryRecovertoTAType(static_cast<EStdHistory>(wParam));
  auto* memory = reinterpret_cast<CBaseDataMemory*>(lParam);
  if (!memory || memory->GetCommodityKey() != m_uRegisteredId) return 0;
  const int countBefore = m_dqIndicators[0].indicator->GetDataCount();
  if (!FilterCommodity(m_uRegisteredId)) {
    if (m_pScrollBar) m_pScrollBar->Invalidate(TRUE);
    return 0;
  }
  const CVeskCommodity* c = TAWndCommodity(m_uRegisteredId);
  bool statistics = false, bars = false, mergedBar = false;
  if (type == StdDividend) {
    for (SIndicatorInfo& info : m_dqIndicators) {
      const EIndicatorDataType kind = info.indicator->GetIndicatorDataType();
      if (kind == IDT_PRICE || kind == IDT_PRICE_STATISTIC) info.indicator->SetDividendData(memory);
    }
    statistics = true;
  } else {
    bars = type <= StdMonth;
    for (SIndicatorInfo& info : m_dqIndicators) {
      const EIndicatorDataType kind = info.indicator->GetIndicatorDataType();
      if ((bars && kind == IDT_PRICE) || (!bars && kind == IDT_STATISTIC) || kind == IDT_PRICE_STATISTIC) {
        info.indicator->SetHistoryData(memory, type);
        info.indicator->SetPriceDot(c->GetDot());
        info.indicator->ReCalcParameter();
      }
    }
    statistics = !bars;
    if (bars) {
      for (SIndicatorInfo& info : m_dqDateAxes) {
        info.indicator->SetHistoryData(memory, type);
        info.indicator->ReCalcParameter();
      }
      if (m_bNeedReset) {
        UpdateIndicatorIndexScrollBarPos(1);
        m_bNeedReset = FALSE;
        ReLoadDrawObject();
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TA_HISTORY_LOADED, 0, 0);
        Redraw();
        return 1;
      }
    }
  }
  if (m_pScrollBar) {
    SCROLLINFO info{};
    m_pScrollBar->GetScrollPosInfo(info);
    if (static_cast<int>(info.nPage) + info.nPos - 1 == info.nMax || info.nPage == 1) {
      UpdateIndicatorIndexScrollBarPos(1);
      const int countNow = m_dqIndicators[0].indicator->GetDataCount();
      if (countNow != countBefore && countNow != 0) {
        m_pScrollBar->GetScrollPosInfo(info);
        OnScrollBarChange(1, info.nMax);
      } else if (bars) {
        // A live tick merged into the newest bar leaves the strip as it stands, so nothing else
        // paints it: when its real-time record came first, the bar's box kept the older close.
        mergedBar = true;
      }
      for (SIndicatorInfo& pane : m_dqIndicators) pane.indicator->ReSetDrawObjectPoint();
    } else {
      m_pScrollBar->GetScrollBarPos(m_nScrollPos[0], m_nScrollPos[1], m_nScrollPos[2]);
      OnScrollBarChange(1, m_nScrollPos[0]);
      UpdateIndicatorIndexScrollBarPos(0);
    }
  }
  if (statistics || mergedBar) RedrawUIByRule();
  return 1;
}

LRESULT CKorvixTAMainWnd::OnRePaintWindow(WPARAM wParam, LPARAM lParam) {
  RePaintWindow(static_cast<BOOL>(wParam));
  const UINT id = static_cast<UINT>(lParam);
  if (id == kNoCommodity) return 0;
  m_bNeedReset = TRUE;
  Redraw();
  if (wParam == 0) return 1;
  const EStdHistory period = m_eCurPeriod;
  const UINT registered = m_uRegisteredId;
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  m_bNeedReset = TRUE;
  DoUnRegisterAllHistoryData();
  m_uRegisteredId = kNoCommodity;
  m_eCurPeriod = kNoPeriod;
  RegisterHistoryData(registered == kNoCommodity ? id : registered, period, m_bRecoveryDividend);
  return 1;
}

void CKorvixTAMainWnd::ChangePeriod(unsigned periodPlusOne) {
  if (m_uRegisteredId == kNoCommodity || periodPlusOne < 1 || periodPlusOne > 10) return;
  const EStdHistory period = static_cast<EStdHistory>(periodPlusOne - 1);
  if (period == m_eCurPeriod) return;
  const TAPeriodTable::SPeriodRow* row = TAPeriodTable::Find(period);
  for (SIndicatorInfo& info : m_dqIndicators) {
    info.indicator->SetConfigFieldPath(row->configFile);
    info.indicator->ReLoadConfig();
  }
  for (SIndicatorInfo& info : m_dqDateAxes) info.indicator->ReLoadConfig();
  RegisterHistoryData(m_uRegisteredId, period, m_bRecoveryDividend);
  m_bPeriodChanged = TRUE;
}

LRESULT CKorvixTAMainWnd::OnPeriodComboxClick(WPARAM, LPARAM lParam) {
  ChangePeriod(static_cast<unsigned>(lParam + 1));
  return 1;
}

void CKorvixTAMainWnd::ChangePeriodByKey(BOOL forward) {
  int period = m_eCurPeriod;
  if (period < 0 || period > StdMonth) return;
  period = forward ? (period == StdMonth ? 0 : period + 1) : (period == 0 ? StdMonth : period - 1);
  ChangePeriod(static_cast<unsigned>(period + 1));
}

int CKorvixTAMainWnd::TransMsgToChangePeriod(unsigned code) {
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) code += 52;
  if (code < 52 || code > 61) return -1;
  ChangePeriod(code - 51);
  return static_cast<int>(code - 51);
}

void CKorvixTAMainWnd::SetTimeRegion(int region, BOOL reRegister) {
  m_nTimeRegion = region;
  if (m_uRegisteredId != kNoCommodity && TAWndMarketType(m_uRegisteredId) != kMarketInternational)
    m_nTimeRegion = kTimeRegionNone;
  if (m_nTimeRegion != kTimeRegionNone) {
    RePaintWindow(reRegister);
    m_bNeedReset = TRUE;
    Redraw();
  }
}

void CKorvixTAMainWnd::SetRecoveryDividend(BOOL toggle, BOOL value) {
  if (toggle) value = !m_bRecoveryDividend;
  if (m_uRegisteredId != kNoCommodity && GetIsMarketHaveDividedData(m_uRegisteredId)) {
    DoSetCommodityID(m_uRegisteredId, value);
    for (SIndicatorInfo& info : m_dqIndicators) {
      const EIndicatorDataType kind = info.indicator->GetIndicatorDataType();
      if (kind == IDT_PRICE || kind == IDT_PRICE_STATISTIC) info.indicator->SetRecoveryDividend(value);
    }
    if (m_pScrollBar) m_pScrollBar->SetIsHalfLogAndDividendStatus(m_bHalfLog, value);
  } else {
    m_bRecoveryDividend = value;
  }
  // The panel saves the choice from this button.
  if (m_pToolBar) {
    m_pToolBar->SetToolBtnIsClicked(2, m_bRecoveryDividend ? 1 : 0);
    if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  }
}

// ---- registration ----

BOOL CKorvixTAMainWnd::FilterCommodity(UINT commodityId) {
  const CVeskCommodity* c = TAWndCommodity(commodityId);
  if (!c) return FALSE;
  if (CString(c->GetSymbol()) == "DINI") return FALSE;
  const int market = static_cast<int>(c->GetType());
  return market != kMarketNoHistory1 && market != kMarketNoHistory2;
}

BOOL CKorvixTAMainWnd::GetIsMarketHaveDividedData(UINT commodityId) {
  const int market = TAWndMarketType(commodityId);
  return market == kMarketListed || market == kMarketOTC;
}

BOOL CKorvixTAMainWnd::GetIsPeriodHaveDividedData(EStdHistory period) {
  return period == StdDay || period == StdWeek || period == StdMonth;
}

void CKorvixTAMainWnd::DoRegisterHistoryData() {
  if (!FilterCommodity(m_uRegisteredId)) {
    Redraw();
    return;
  }
  const bool dividends = GetIsMarketHaveDividedData(m_uRegisteredId);
  const EStdHistory type = dividends ? CHistoryDataMgr::QueryTAtoRecoverType(m_eCurPeriod, m_bRecoveryDividend) : m_eCurPeriod;
  CHistoryDataMgr& feed = CHistoryDataMgr::Instance();
  const HWND self = GetSafeHwnd();
  const UINT id = m_uRegisteredId;
  feed.RegisterStockHistoryData(self, id, type);
  // The feed may answer inside the call and the window may change commodity there.
  if (m_uRegisteredId != id) return;
  feed.RegisterStockHistoryData(self, id, CHistoryDataMgr::QueryMarByTickType(type));
  if (m_uRegisteredId != id) return;
  if (m_bRecoveryDividend && dividends) feed.RegisterStockHistoryData(self, id, StdDividend);
}

void CKorvixTAMainWnd::DoUnRegisterAllHistoryData() {
  if (m_uRegisteredId == kNoCommodity) return;
  const bool dividends = GetIsMarketHaveDividedData(m_uRegisteredId);
  const EStdHistory type = dividends ? CHistoryDataMgr::QueryTAtoRecoverType(m_eCurPeriod, m_bRecoveryDividend) : m_eCurPeriod;
  CHistoryDataMgr& feed = CHistoryDataMgr::Instance();
  feed.UnregisterStockHistoryData(GetSafeHwnd(), m_uRegisteredId, type);
  feed.UnregisterStockHistoryData(GetSafeHwnd(), m_uRegisteredId, CHistoryDataMgr::QueryMarByTickType(type));
  if (m_bRecoveryDividend && dividends) feed.UnregisterStockHistoryData(GetSafeHwnd(), m_uRegisteredId, StdDividend);
}

void CKorvixTAMainWnd::ReuseDataNotify() {
  if (m_uRegisteredId != kNoCommodity) DoRegisterHistoryData();
}

UINT CKorvixTAMainWnd::ChangeCommodityID(UINT key) {
  if (m_uRegisteredId == kNoCommodity || (key != kKeyUp && key != kKeyDown)) return kNoCommodity;
  return VeskDataLib::GetUDKey_CommodityID(key, m_uRegisteredId, m_mapUDPos, m_vecUDList);
}

void CKorvixTAMainWnd::SetPageUDCommodityList(std::deque<UINT> list) {
  std::vector<uint32_t> source;
  for (UINT id : list)
    if (id != kNoCommodity) source.push_back(id);
  m_vecUDList.clear();
  m_mapUDPos.clear();
  VeskDataLib::SaveUDKey_CommodityList(source, m_mapUDPos, m_vecUDList);
}

// ---- pacing ----

DWORD CKorvixTAMainWnd::GetTATimeRedrawTime() const {
  if (::GetTickCount() - m_dwCommodityChange <= 1999) return 50;
  return VeskConfig::CGlobalSetting::Instance().GetTATimeReDrawTime();
}

void CKorvixTAMainWnd::RedrawUIByRule() {
  const DWORD interval = GetTATimeRedrawTime();
  const DWORD now = ::GetTickCount();
  m_dwLastRedrawAsk = now;
  if (now - m_dwLastPaint > interval) {
    Redraw();
    return;
  }
  if (!m_bRedrawPending && GetSafeHwnd()) {
    m_bRedrawPending = TRUE;
    SetTimer(kRedrawTimer, interval);
  }
}

void CKorvixTAMainWnd::ResetRedrawTimer() {
  m_bRedrawPending = FALSE;
  if (GetSafeHwnd()) KillTimer(kRedrawTimer);
  m_dwLastPaint = ::GetTickCount();
}

BOOL CKorvixTAMainWnd::AvoidFrequentlyInput(DWORD ms) {
  const DWORD now = ::GetTickCount();
  m_dwLastInputSeen = now;
  if (now - m_dwLastInputAccepted < ms) return FALSE;
  m_dwLastInputAccepted = now;
  return TRUE;
}

void CKorvixTAMainWnd::Redraw() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTAMainWnd::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (id == kRedrawTimer) {
    m_bRedrawPending = FALSE;
    Redraw();
  } else if (id == kRangeTimer) {
    OnRangeTimer();
  } else if (id == kScrollEditTimer) {
    if (m_pScrollBar) m_pScrollBar->CheckEdit();
  } else if (id == kMenuFolderTimerId) {
    if (m_pMenuBar) {
      m_pMenuBar->SetCurBtnChoice(m_nMenuFolder);
      m_pMenuBar->SetIsFocusWnd(0);
    }
  } else if (id == kRegisterTimer) {
    if (m_nDrawTool == 0) RePaintWindow(TRUE);
    if (!m_dqIndicators.empty() && m_pScrollBar) {
      m_pScrollBar->GetScrollBarPos(m_nScrollPos[0], m_nScrollPos[1], m_nScrollPos[2]);
      OnScrollBarChange(0, m_nScrollPos[0]);
    }
    if (!m_dqIndicators.empty() && m_dqIndicators[0].indicator->GetShowQueryLine()) SetShowQueryLine(1);
  }
  CWnd::OnTimer(id);
}

// ---- active pane, rectangles ----

void CKorvixTAMainWnd::ProtectActiveIndicatorIndex() {
  if (m_nActive >= GetIndicatorCount() || m_nActive < 0) m_nActive = 0;
}

void CKorvixTAMainWnd::SetIndicatorActive(int index) {
  if (index != -1) {
    for (int i = 0; i < GetIndicatorCount(); ++i) m_dqIndicators[i].indicator->SetIndicatorFocus(i == index);
    if (index >= 0 && index < GetIndicatorCount()) m_nActive = index;
  } else {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    for (int i = 0; i < GetIndicatorCount(); ++i) {
      const bool inside = m_dqIndicators[i].rect.PtInRect(point);
      m_dqIndicators[i].indicator->SetIndicatorFocus(inside);
      if (inside) m_nActive = i;
    }
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CKorvixTAMainWnd::ChangeIndicatorActive() {
  if (m_dqIndicators.empty()) return;
  const int old = m_nActive;
  m_nActive = (m_nActive + 1) % GetIndicatorCount();
  if (m_nActive == old) return;
  if (old >= 0 && old < GetIndicatorCount()) m_dqIndicators[old].indicator->SetIndicatorFocus(0);
  m_dqIndicators[m_nActive].indicator->SetIndicatorFocus(1);
  Invalidate(TRUE);
}

void CKorvixTAMainWnd::DoChangeNextActiveIndct() {
  if (m_dqIndicators.empty()) return;
  m_nActive = (m_nActive + 1) % GetIndicatorCount();
  for (int i = 0; i < GetIndicatorCount(); ++i) m_dqIndicators[i].indicator->SetIndicatorFocus(i == m_nActive);
  Redraw();
}

CRect CKorvixTAMainWnd::GetIndicatorRect(int index) const {
  if (index < 0 || index >= GetIndicatorCount()) return CRect();
  return m_dqIndicators[index].indicator->GetIndicatorFrameRect();
}

BOOL CKorvixTAMainWnd::IsIndicatorExist(EIndicatorType type) const {
  return std::any_of(m_dqIndicators.begin(), m_dqIndicators.end(), [&](const SIndicatorInfo& i) { return i.type == type; });
}

void CKorvixTAMainWnd::DestroyIndicator() {
  DropObjectInHand();
  for (SIndicatorInfo& info : m_dqIndicators) CTAIndicatorMgr::Instance().DestoryIndicator(info.indicator);
  for (SIndicatorInfo& info : m_dqDateAxes) CTAIndicatorMgr::Instance().DestoryIndicator(info.indicator);
  m_dqIndicators.clear();
  m_dqDateAxes.clear();
}

CRect CKorvixTAMainWnd::GetCtrlPos(int id, CRect area) const {
  if (m_dqIndicators.empty()) return CRect();
  if (id == -999 && m_eTAMode == OrderType::ETA_MODE_MAIN && m_pDisplay && m_bLeftInfo)
    return CRect(area.left + 5, area.bottom - 16, area.left + 29, area.bottom - 2);
  if ((id == 1003 || id == 1004) && m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) {
    const int pane = id - 1003;
    if (pane >= GetIndicatorCount()) return CRect();
    const CRect frame = m_dqIndicators[pane].indicator->GetIndicatorFrameRect();
    return CRect(frame.left + 5, frame.top + 21, frame.left + 21, frame.top + 37);
  }
  return CRect();
}

// ---- data range, paging ----

LRESULT CKorvixTAMainWnd::OnScrollBarChange(WPARAM wParam, LPARAM lParam) {
  m_bExcludeButtons = TRUE;
  if (m_dqIndicators.empty()) return 0;
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  const int count = top->GetDataCount();
  if (count == 0) return 0;
  long last = static_cast<long>(lParam);
  if (last >= count) last = count - 1;
  const int perPage = top->GetPerPageNum();
  if (wParam == 0) SetShowQueryLine(0);
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->SetDataRange(last - perPage + 1, last); });
  Redraw();
  return 0;
}

void CKorvixTAMainWnd::UpdateIndicatorIndexScrollBarPos(int mode) {
  if (!m_pScrollBar) return;
  if (m_dqIndicators.empty()) {
    m_pScrollBar->SetScrollBarPos(1, 1, 1);
    return;
  }
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  const int count = top->GetDataCount();
  const int perPage = top->GetPerPageNum();
  long first = 0, last = 0;
  top->GetDataRange(first, last);
  if (mode != 0) {
    // The strip follows changes only: a live tick on the newest bar leaves it as it stands.
    SCROLLINFO shown{};
    m_pScrollBar->GetScrollPosInfo(shown);
    if (shown.nMax != static_cast<int>(last) || shown.nPos != count - perPage || static_cast<int>(shown.nPage) != perPage)
      m_pScrollBar->SetScrollBarPos(static_cast<int>(last), count - perPage, perPage);
  } else if (m_nScrollPos[0] >= 0 && m_nScrollPos[1] >= 0 && m_nScrollPos[2] >= 0) {
    m_pScrollBar->SetScrollBarPos(count - 1, m_nScrollPos[1], m_nScrollPos[2]);
    m_nScrollPos[0] = m_nScrollPos[1] = m_nScrollPos[2] = -1;
  }
}

void CKorvixTAMainWnd::UpdateScrollBarPosByStartEndPos() {
  if (!m_pScrollBar) return;
  if (m_dqIndicators.empty()) {
    m_pScrollBar->SetScrollBarPos(1, 1, 1);
    return;
  }
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  long first = 0, last = 0;
  top->GetDataRange(first, last);
  m_pScrollBar->SetScrollBarPos(top->GetDataCount() - 1, static_cast<int>(first), top->GetPerPageNum());
  m_pScrollBar->SetPageEditNum(top->GetPerPageNum());
  m_pScrollBar->Invalidate(TRUE);
}

int CKorvixTAMainWnd::SetScrollBarPosByIndicatorRange(CKorvixTAHScrollBarWnd* scrollBar) {
  if (m_dqIndicators.empty()) return 0;
  long first = 0, last = 0;
  m_dqIndicators[0].indicator->GetDataRange(first, last);
  if (scrollBar) scrollBar->SetScrollBarPos(static_cast<int>(last), static_cast<int>(first), m_dqIndicators[0].indicator->GetPerPageNum());
  return static_cast<int>(first);
}

void CKorvixTAMainWnd::DataRangePriPage() {
  long first = 0, last = 0;
  if (m_dqIndicators.empty() || !m_dqIndicators[0].indicator->OnPageUp(first, last)) return;
  ShowDataRange(first, last);
}

void CKorvixTAMainWnd::ShowDataRange(long first, long last) {
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->SetDataRange(first, last); });
  UpdateScrollBarPosByStartEndPos();
  Redraw();
}

void CKorvixTAMainWnd::DataRangeNextPage() {
  long first = 0, last = 0;
  if (m_dqIndicators.empty() || !m_dqIndicators[0].indicator->OnPageDown(first, last)) return;
  ShowDataRange(first, last);
}

void CKorvixTAMainWnd::SetUserPageNum(int bars) {
  if (bars <= 4) bars = 5;
  if (bars > m_nMaxTickNum) bars = m_nMaxTickNum;
  m_nUserPageNum = bars;
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->SetUserWishPerPageNum(bars); });
}

void CKorvixTAMainWnd::ExpandBarRange(int first, int last) {
  if (last < 0) last = 0;
  if (last < first || m_dqIndicators.empty()) return;
  const int count = m_dqIndicators[0].indicator->GetDataCount();
  if (first < 0) {
    last -= first;
    first = 0;
  }
  if (last > count) {
    first -= last - (count - 1);
    last = count - 1;
  }
  SendMessage(WM_SETREDRAW, 0, 0);
  SetUserPageNum(last - first + 1);
  ForEachPane([&](SIndicatorInfo& info) {
    info.indicator->ChangePageNum(m_nUserPageNum);
    info.indicator->SetDataRange(first, last);
  });
  ProtectActiveIndicatorIndex();
  m_dqIndicators[m_nActive].indicator->SetHQueryLinePos(static_cast<long>(INT32_MIN));
  if (m_pScrollBar) m_pScrollBar->SetScrollBarPos(count, first, last - first + 1);
  SendMessage(WM_SETREDRAW, 1, 0);
  SendMessage(WM_SIZE, 0, 0);
}

int CKorvixTAMainWnd::GetTickDataCount() const {
  return m_dqIndicators.empty() ? 0 : m_dqIndicators[0].indicator->GetDataCount();
}

int CKorvixTAMainWnd::GetIndicatorMaxDataCount() const {
  int most = 0;
  for (const SIndicatorInfo& info : m_dqIndicators) most = std::max(most, info.indicator->GetDataCount());
  return most;
}

void CKorvixTAMainWnd::SetShowQueryLine(int show) {
  for (SIndicatorInfo& info : m_dqIndicators) {
    info.indicator->SetShowQueryLine(show);
    if (!show) {
      info.indicator->QueryLineMoveToEnd();
      info.indicator->SetHQueryLinePos(static_cast<long>(INT32_MIN));
    }
  }
  if (m_pToolBar) {
    m_pToolBar->SetToolBtnIsClicked(35, show ? 1 : 0);
    if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  }
  if (!show && m_pNews) m_pNews->SetQueryLineHide();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

int CKorvixTAMainWnd::GetQueryLinePos() const {
  return m_dqIndicators.empty() ? -1 : static_cast<int>(m_dqIndicators[0].indicator->GetQueryLinePos());
}

int CKorvixTAMainWnd::GetQueryLineStartPos() const {
  return m_dqIndicators.empty() ? -1 : static_cast<int>(m_dqIndicators[0].indicator->GetPosStart());
}

int CKorvixTAMainWnd::GetQueryLineDataRange(int& first, int& last) const {
  if (m_dqIndicators.empty()) return 0;
  long a = 0, b = 0;
  m_dqIndicators[0].indicator->GetDataRange(a, b);
  first = static_cast<int>(a);
  last = static_cast<int>(b);
  return 1;
}

// ---- painting ----

LRESULT CKorvixTAMainWnd::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (lParam) InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

void CKorvixTAMainWnd::OnPaint() {
  ResetRedrawTimer();
  CPaintDC dc(this);
  if (m_nActive < GetIndicatorCount()) m_dqIndicators[m_nActive].indicator->SetIndicatorFocus(1);
  bool kLinePainted = false;
  for (int i = 0; i < GetIndicatorCount(); ++i) {
    m_dqIndicators[i].indicator->SetMainWindow(i == 0 ? 1 : 0);
    m_dqIndicators[i].indicator->PaintIndicator(&dc);
    if (m_dqIndicators[i].type == IT_KLINE) {
      CRect kMode;
      PaintDrawBtn(&dc, kMode);
      m_dqIndicators[i].indicator->SetCheckPressSupportBtnPointer(&m_btnPressure);
      kLinePainted = true;
    }
  }
  for (SIndicatorInfo& info : m_dqDateAxes) info.indicator->PaintIndicator(&dc);
  CRect client = ChartClient();
  PaintButtons(&dc, client, kLinePainted);
}

void CKorvixTAMainWnd::PassQueryLineToDisplay() {
  if (!m_pDisplay || m_dqIndicators.empty()) return;
  CString date;
  if (m_nActive >= 0 && m_nActive < GetIndicatorCount())
    m_dqIndicators[m_nActive].indicator->GetQueryLineDateString(date, 0);
  m_pDisplay->SetDateString(date);
  sRealTimeInfo info{};
  constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001u);
  info.open = info.high = info.low = info.close = info.reference = kNoValue;
  info.openState = info.highState = info.lowState = info.closeState = 2;
  info.commodityId = static_cast<uint32_t>(-1);
  m_dqIndicators[0].indicator->GetQueryLineOHDCData(info);
  m_pDisplay->SetOHDCData(info);
  if (m_pDisplay->GetSafeHwnd()) m_pDisplay->GetDisplay().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKorvixTAMainWnd::OnEraseBkgnd(CDC* dc) {
  // The panes cover the window; only the areas of the buttons and the period list are settled here.
  if (!dc) return TRUE;
  if (m_eTAMode == OrderType::ETA_MODE_STOCKS) {
    CRect combo = GetPeroidComboxRect();
    if (combo.IsRectEmpty()) return TRUE;
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    CString text;
    text.Format("資料數:%d", GetTickDataCount());
    CFont font;
    font.CreateFont(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
    CFont* old = dc->SelectObject(&font);
    // A count of two digits or more is wider than the 66-pixel period area: the area grows left.
    const long textWidth = dc->GetTextExtent(text).cx;
    if (textWidth > combo.Width()) combo.left = combo.right - textWidth;
    dc->FillSolidRect(combo, palette ? palette->GetColor(304) : 0);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(palette ? palette->GetColor(326) : 0);
    CRect area = combo;
    dc->DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    dc->ExcludeClipRect(combo);
    return TRUE;
  }
  if (m_eTAMode == OrderType::ETA_MODE_MAIN) {
    if (m_bExcludeButtons && !m_dqIndicators.empty()) {
      dc->ExcludeClipRect(GetCtrlPos(-999, ChartClient()));
      const CRect kMode = GetKModeComboxRect();
      if (!kMode.IsRectEmpty()) dc->ExcludeClipRect(kMode);
      m_bExcludeButtons = FALSE;
    }
    return TRUE;
  }
  CRect combo = GetPeroidComboxRect();
  combo.DeflateRect(2, 0);
  if (!combo.IsRectEmpty()) dc->ExcludeClipRect(combo);
  return TRUE;
}

void CKorvixTAMainWnd::OnDestroy() {
  KillTimer(kRegisterTimer);
  // The cursor clip is the whole desktop's: a window closed while an object was placed or
  // dragged must not leave the mouse shut in its pane.
  if (m_bCursorLocked)
    OnCursorUnLock(0, 0);
  else if (m_pCreatingObject)
    ::ClipCursor(nullptr);
  KillTimer(kRedrawTimer);
  KillTimer(kMenuFolderTimerId);
  if (CVeskDragDrop* dragDrop = CVeskAppendSingletonPool::Instance().GetVeskDragDrop())
    dragDrop->UnRegisterDragDrop(this);
  DeleteDropDownDlg();
  DeleteDoubleMenuDropDownDlg();
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  if (m_eTAMode == OrderType::ETA_MODE_MAIN && CheckPointAvoidCrash()) SaveLastParamToFile();
  SaveSmallKIndiTypeToUserSett();
  SaveTAIndiTypeToUserSett();
  if (m_uRegisteredId != kNoCommodity) {
    m_bNeedReset = TRUE;
    DoUnRegisterAllHistoryData();
    m_uRegisteredId = kNoCommodity;
    m_eCurPeriod = kNoPeriod;
  }
  DestroyIndicator();
  sm_liveWindows.erase(this);
  m_vecUDList.clear();
  m_mapUDPos.clear();
  CKorvixControlWnd::OnDestroy();
}
