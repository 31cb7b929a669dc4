#include "CKorvixChipPanel.h"

#include <algorithm>

#include "CKorvixForeignDiffSharesRpt.h"
#include "CKorvixForeignInvestmentRpt.h"
#include "CKorvixHotBrokerBuySellRpt.h"
#include "CKorvixMainAccessBuySellRpt.h"
#include "CKorvixMainAccessRpt.h"
#include "CKorvixMarginDiffRpt.h"
#include "CKorvixMarginLeftRpt.h"
#include "CKorvixMarginLeftTotalRpt.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelCommandTable.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"

namespace {

const char* const kChipPanelSideCaptions[3][3] = {{"買超", "賣超", ""}, {"買超", "賣超", ""}, {"買進", "賣出", "買賣"}};

COLORREF ChipPanelColor(unsigned entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(255, 255, 255);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixChipPanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixChipPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_KORVIX_CHIP_DATES_READY, OnDatesReady)
  ON_MESSAGE(2136, OnNotice2136)
  ON_MESSAGE(2137, OnNotice2137)
  ON_MESSAGE(2138, OnNotice2138)
  ON_MESSAGE(2139, OnNotice2139)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnInfoBarCombo)
  ON_MESSAGE(kOpenTabMessage, OnOpenTabMessage)
END_MESSAGE_MAP()

CKorvixChipPanel::CKorvixChipPanel(const SChipPage& page) : m_page(page) {
  m_sortDirection = page.sortDirection;
  m_sortColumn = page.sortColumn;
}

CKorvixChipPanel::~CKorvixChipPanel() = default;

int CKorvixChipPanel::SideCount() const {
  switch (m_page.report) {
    case eForeignDiff:
    case eMainAccessBuySell: return 2;
    case eHotBroker: return 3;
    default: return 0;
  }
}

int CKorvixChipPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kInfoBarId)) return -1;
  switch (m_page.report) {
    case eMarginLeft: m_report = std::make_unique<CKorvixMarginLeftRpt>(); break;
    case eMarginDiff: m_report = std::make_unique<CKorvixMarginDiffRpt>(); break;
    case eMainAccessBuySell: m_report = std::make_unique<CKorvixMainAccessBuySellRpt>(); break;
    case eMainAccess: m_report = std::make_unique<CKorvixMainAccessRpt>(); break;
    case eHotBroker: m_report = std::make_unique<CKorvixHotBrokerBuySellRpt>(); break;
    case eForeignInvestment: m_report = std::make_unique<CKorvixForeignInvestmentRpt>(); break;
    case eForeignDiff: m_report = std::make_unique<CKorvixForeignDiffSharesRpt>(); break;
  }
  if (!m_report->Create(CRect(0, 0, 0, 0), this, kReportId)) return -1;
  const bool smallFont = m_page.report == eMarginLeft || m_page.report == eMainAccess;
  m_report->SetListFont(m_lineFont.GetLevelFont(smallFont ? 26u : 30u));
  m_report->SetLockedColWidth(1);
  m_report->ShowGridLine(0);
  m_report->SetSortEnable(1);
  m_layout.AddItem(kInfoBarId, CPoint(0, 0), CPoint(100, 7));
  if (IsMargin()) {
    m_totals = std::make_unique<CKorvixMarginLeftTotalRpt>();
    if (!m_totals->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTotalsId)) return -1;
    m_layout.AddItem(kReportId, CPoint(0, 7), CPoint(100, 82));
    m_layout.AddItem(kTotalsId, CPoint(0, 82), CPoint(100, 100));
  } else {
    m_layout.AddItem(kReportId, CPoint(0, 7), CPoint(100, 100));
  }

  // Tabs of the information pages, the market and side choices, the date pickers, the page.
  const COLORREF white = ChipPanelColor(298);
  for (size_t i = 0; i < KorvixPanelTables::kMarketInfoTabs.count; ++i)
    m_infoBar.AddDrawBtn(kTabFirst + static_cast<int>(i), 64, 1, CKorvixDrawButton::eShapeRoundRect,
                         KorvixPanelTables::kMarketInfoTabs[i], CKorvixInfoBarEx::eAlignLeft, 0, white);
  m_infoBar.AddDrawText(kTitleText, 160, m_page.title, ChipPanelColor(338), DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                        CKorvixInfoBarEx::eAlignLeft, CKorvixInfoBarEx::eTextBkNone, 0);
  if (m_page.report != eMainAccess) {
    m_infoBar.AddDrawBtn(kMarketListed, 44, 2, CKorvixDrawButton::eShapeRoundRect, "上市", CKorvixInfoBarEx::eAlignLeft,
                         0, white);
    m_infoBar.AddDrawBtn(kMarketOTC, 44, 2, CKorvixDrawButton::eShapeRoundRect, "上櫃", CKorvixInfoBarEx::eAlignLeft, 0,
                         white);
  }
  const int sides = SideCount();
  const int sideRow = m_page.report == eHotBroker ? 2 : 0;
  for (int side = 0; side < sides; ++side)
    m_infoBar.AddDrawBtn(kSideFirst + side, 44, 3, CKorvixDrawButton::eShapeRoundRect,
                         kChipPanelSideCaptions[sideRow][side], CKorvixInfoBarEx::eAlignLeft, 0, white);
  m_infoBar.AddDrawCombobox(-1, kFirstDateCombo, {}, 90, CKorvixInfoBarEx::eAlignLeft, 1,
                            CKorvixComboxListctrl::eListVertical, 0);
  if (m_page.report == eForeignDiff || m_page.report == eMarginDiff)
    m_infoBar.AddDrawCombobox(-1, kSecondDateCombo, {}, 90, CKorvixInfoBarEx::eAlignLeft, 1,
                              CKorvixComboxListctrl::eListVertical, 0);
  m_infoBar.AddDrawText(kPageText, 60, "", white, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, CKorvixInfoBarEx::eAlignRight,
                        CKorvixInfoBarEx::eTextBkNone, 0);
  if (IsMargin())
    m_infoBar.AddDrawText(kLegendText, 360, KorvixPanelTables::kMarginLegend, ChipPanelColor(326),
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, CKorvixInfoBarEx::eAlignRight,
                          CKorvixInfoBarEx::eTextBkNone, 0);
  // The page's title and the legend keep their widths where their texts fit and take the texts'
  // widths where not ("券商受託買進比重較大個股" is twelve characters).
  m_infoBar.ModifyObjectWidth(kTitleText, std::max(160, m_infoBar.GetStringCtrlWidth(kTitleText)), 1);
  if (IsMargin()) {
    m_legendWidth = std::max(360, m_infoBar.GetStringCtrlWidth(kLegendText));
    m_infoBar.ModifyObjectWidth(kLegendText, m_legendWidth, 1);
    CRect client;
    GetClientRect(&client);
    FitLegend(client.Width());
  }
  m_infoBar.SetBtnChoiced(kTabFirst, 1);
  return 0;
}

void CKorvixChipPanel::OnSize(UINT type, int cx, int cy) {
  FitLegend(cx);  // before the bar takes the page's width, so it is never drawn running under
  CKorvixAutoLayoutBaseView::OnSize(type, cx, cy);
}

// On a bar too narrow for the legend beside the buttons and date boxes, the legend takes the
// room between them and the page indicator, shortened, instead of running under them; with too
// little room for its caption it goes. The left pack lies where it lies at any width, and the
// legend ends as far from the bar's right edge.
void CKorvixChipPanel::FitLegend(int barWidth) {
  if (!IsMargin() || !m_infoBar.GetSafeHwnd() || m_legendWidth == 0) return;  // not yet made
  constexpr int kLeastLegend = 120;
  m_infoBar.SetCtrlHide(kLegendText, 0);
  m_infoBar.ModifyObjectWidth(kLegendText, m_legendWidth, 1);
  m_infoBar.AdjustObjPosition();
  CRect bar;
  m_infoBar.GetClientRect(&bar);
  const CRect page = m_infoBar.GetObjectRect(kPageText);
  int leftEnd = 0;
  for (int id : {kTitleText, kMarketListed, kMarketOTC, kFirstDateCombo, kSecondDateCombo})
    leftEnd = std::max<int>(leftEnd, m_infoBar.GetObjectRect(id).right);
  for (int i = 0; i < 8; ++i) {
    leftEnd = std::max<int>(leftEnd, m_infoBar.GetObjectRect(kTabFirst + i).right);
    leftEnd = std::max<int>(leftEnd, m_infoBar.GetObjectRect(kSideFirst + i).right);
  }
  if (page.Width() <= 0 || leftEnd == 0) return;  // laid out before the bar has a height too
  const int gap = bar.right - page.right;  // between the objects, as at the bar's ends
  const int legendRight = barWidth - (bar.right - page.left) - gap;
  const int room = legendRight - (leftEnd + gap);
  if (room >= m_legendWidth) return;
  if (room < kLeastLegend) m_infoBar.SetCtrlHide(kLegendText, 1);
  else m_infoBar.ModifyObjectWidth(kLegendText, room, 1);
}

void CKorvixChipPanel::OnDestroy() {
  KillTimer(kStartTimer);
  if (m_totals && m_totals->GetSafeHwnd()) m_totals->DestroyWindow();
  if (m_report && m_report->GetSafeHwnd()) m_report->DestroyWindow();
  CKorvixAutoLayoutBaseView::OnDestroy();
}

// ---- saved state ----

void CKorvixChipPanel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixAutoLayoutBaseView::LoadPanelState(map);
  if (map) {
    m_market = map->QueryInteger("MarketType", m_market);
    m_firstDate = map->QueryInteger(IsMargin() ? "SearchDate" : "FirstDate", m_firstDate);
    m_secondDate = map->QueryInteger("SecondDate", m_secondDate);
    m_side = map->QueryInteger("BuySellType", m_side);
    m_sortDirection = map->QueryInteger("SortType", m_sortDirection);
    m_sortColumn = map->QueryInteger("SortColumn", m_sortColumn);
    if (const char* stock = map->QueryString("StockNo")) m_stockNo = stock;
    // The stock the frame's linked pages share is the one to find (or, on the broker page, to show).
    const unsigned linked = static_cast<unsigned>(map->QueryInteger("CommodityID", -1));
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(linked)) {
      if (m_page.report == eMainAccess && !map->IsExist("StockNo")) m_stockNo = commodity->GetSymbol();
      if (m_page.report == eHotBroker || m_page.report == eMainAccessBuySell) m_report->SetStkNo(commodity->GetSymbol());
    }
  }
  // The main-force page starts descending on the buy side and ascending on the sell side.
  if (m_page.report == eMainAccessBuySell && !(map && map->IsExist("SortType"))) m_sortDirection = m_side ? 1 : 2;
  if (m_page.report == eMainAccess) {
    if (m_stockNo.IsEmpty()) m_stockNo = static_cast<CKorvixMainAccessRpt*>(m_report.get())->GetCurStkNo();
    m_stockNo.TrimLeft("U");
  }
  m_report->SetSortMethod(m_sortDirection, m_sortColumn);
  if (SideCount() > 0) m_report->ChangeBuySellType(m_side, 1);
  UpdateChoiceButtons();
  SetTimer(kStartTimer, 10, nullptr);
}

void CKorvixChipPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map || !m_report) return;
  map->AddInteger("MarketType", m_report->GetCurMarketType());
  if (IsMargin()) {
    map->AddInteger("SearchDate", m_report->GetCurDate());
  } else if (m_page.report == eForeignDiff || m_page.report == eMarginDiff) {
    map->AddInteger("FirstDate", m_report->GetFirstDate());
    map->AddInteger("SecondDate", m_report->GetSecondDate());
  } else {
    map->AddInteger("FirstDate", m_report->GetCurDate());
  }
  map->AddInteger("SortType", m_report->GetSortType());
  map->AddInteger("SortColumn", m_report->GetSortColunm());
  map->AddInteger("BuySellType", m_report->GetCurBuySellType());
  if (m_page.report == eMainAccess)
    map->AddString("StockNo", static_cast<CKorvixMainAccessRpt*>(m_report.get())->GetCurStkNo());
}

void CKorvixChipPanel::OnTimer(UINT_PTR id) {
  if (id != kStartTimer) {
    CKorvixAutoLayoutBaseView::OnTimer(id);
    return;
  }
  KillTimer(id);
  Start();
}

void CKorvixChipPanel::Start() {
  CKorvixChipReport* report = m_report.get();
  switch (m_page.report) {
    case eForeignDiff:
      static_cast<CKorvixForeignDiffSharesRpt*>(report)->ChangeDate(m_market, m_firstDate, m_secondDate);
      break;
    case eMarginDiff:
      static_cast<CKorvixMarginDiffRpt*>(report)->ChangeDate(m_market, m_firstDate, m_secondDate);
      break;
    case eMarginLeft: static_cast<CKorvixMarginLeftRpt*>(report)->ChangeMarket(m_market, m_firstDate); break;
    case eMainAccessBuySell:
      static_cast<CKorvixMainAccessBuySellRpt*>(report)->ChangeMarket(m_market, m_firstDate);
      break;
    case eHotBroker: static_cast<CKorvixHotBrokerBuySellRpt*>(report)->ChangeMarket(m_market, m_firstDate); break;
    case eForeignInvestment:
      static_cast<CKorvixForeignInvestmentRpt*>(report)->ChangeMarket(m_market, m_firstDate);
      break;
    case eMainAccess: {
      auto* detail = static_cast<CKorvixMainAccessRpt*>(report);
      detail->ChangeStkNo(m_stockNo, m_firstDate, detail->GetdataType());
      CString title;
      title.Format("%s  %s", detail->GetCurStkNo().GetString(), detail->GetCurStkName().GetString());
      m_infoBar.ModifyStringText(kTitleText, title, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
      break;
    }
  }
  UpdateChoiceButtons();
}

// ---- choices ----

void CKorvixChipPanel::ChooseMarket(int market) {
  CKorvixChipReport* report = m_report.get();
  const int date = report->GetCurDate();
  switch (m_page.report) {
    case eForeignDiff: static_cast<CKorvixForeignDiffSharesRpt*>(report)->ChangeMarket(market); break;
    case eMarginDiff: static_cast<CKorvixMarginDiffRpt*>(report)->ChangeMarket(market); break;
    case eMarginLeft: static_cast<CKorvixMarginLeftRpt*>(report)->ChangeMarket(market, date); break;
    case eMainAccessBuySell: static_cast<CKorvixMainAccessBuySellRpt*>(report)->ChangeMarket(market, date); break;
    case eHotBroker: static_cast<CKorvixHotBrokerBuySellRpt*>(report)->ChangeMarket(market, date); break;
    case eForeignInvestment: static_cast<CKorvixForeignInvestmentRpt*>(report)->ChangeMarket(market, date); break;
    case eMainAccess: break;
  }
  UpdateChoiceButtons();
}

void CKorvixChipPanel::ChooseSide(int side) {
  if (side < 0 || side >= SideCount()) return;
  m_report->ChangeBuySellType(side, 1);
  UpdateChoiceButtons();
}

void CKorvixChipPanel::PickDate(int combo, int index) {
  if (index < 0 || index >= static_cast<int>(m_pickerDates.size())) return;
  const int picked = static_cast<int>(m_pickerDates[static_cast<size_t>(index)]);
  CKorvixChipReport* report = m_report.get();
  if (m_page.report == eForeignDiff || m_page.report == eMarginDiff) {
    const int first = m_infoBar.GetComboboxCurSelected(kFirstDateCombo);
    const int second = m_infoBar.GetComboboxCurSelected(kSecondDateCombo);
    if (first < 0 || second < 0 || first >= static_cast<int>(m_pickerDates.size()) ||
        second >= static_cast<int>(m_pickerDates.size()))
      return;
    const unsigned a = m_pickerDates[static_cast<size_t>(first)], b = m_pickerDates[static_cast<size_t>(second)];
    const int earlier = static_cast<int>(std::min(a, b)), later = static_cast<int>(std::max(a, b));
    if (m_page.report == eForeignDiff)
      static_cast<CKorvixForeignDiffSharesRpt*>(report)->ChangeDate(report->GetCurMarketType(), earlier, later);
    else
      static_cast<CKorvixMarginDiffRpt*>(report)->ChangeDate(report->GetCurMarketType(), earlier, later);
    return;
  }
  if (combo != kFirstDateCombo) return;
  switch (m_page.report) {
    case eMarginLeft: static_cast<CKorvixMarginLeftRpt*>(report)->ChangeDate(picked); break;
    case eMainAccessBuySell: static_cast<CKorvixMainAccessBuySellRpt*>(report)->ChangeDate(picked); break;
    case eHotBroker: static_cast<CKorvixHotBrokerBuySellRpt*>(report)->ChangeDate(picked); break;
    case eForeignInvestment: static_cast<CKorvixForeignInvestmentRpt*>(report)->ChangeDate(picked); break;
    case eMainAccess: static_cast<CKorvixMainAccessRpt*>(report)->ChangeDate(picked); break;
    default: break;
  }
}

void CKorvixChipPanel::OpenTab(int tab) {
  CString key;
  key.Format("%d%d", tab, 0);
  const auto& keys = PanelCommandTable::Instance().GetWebPageKeys();
  auto found = keys.find(key);
  if (found != keys.end()) OpenPanel(found->second, true, nullptr);
}

LRESULT CKorvixChipPanel::OnInfoBarButton(WPARAM id, LPARAM) {
  const int object = static_cast<int>(id);
  if (object >= kTabFirst && object < kTabFirst + static_cast<int>(KorvixPanelTables::kMarketInfoTabs.count)) {
    PostMessage(kOpenTabMessage, static_cast<WPARAM>(object - kTabFirst), 0);
    return 1;
  }
  if (object == kMarketListed || object == kMarketOTC) ChooseMarket(object == kMarketListed ? 5 : 6);
  else if (object >= kSideFirst && object < kSideFirst + 3) ChooseSide(object - kSideFirst);
  return 1;
}

// The tab's page takes this page's place: nothing of this view is touched afterwards.
LRESULT CKorvixChipPanel::OnOpenTabMessage(WPARAM tab, LPARAM) {
  OpenTab(static_cast<int>(tab));
  return 1;
}

LRESULT CKorvixChipPanel::OnInfoBarCombo(WPARAM id, LPARAM index) {
  PickDate(static_cast<int>(id), static_cast<int>(index));
  return 1;
}

void CKorvixChipPanel::UpdateChoiceButtons() {
  if (!m_infoBar.GetSafeHwnd() || !m_report) return;
  const int market = m_report->GetCurMarketType() ? m_report->GetCurMarketType() : m_market;
  if (m_infoBar.GetButtonPointer(kMarketListed)) m_infoBar.SetBtnChoiced(market == 6 ? kMarketOTC : kMarketListed, 2);
  if (SideCount() > 0) m_infoBar.SetBtnChoiced(kSideFirst + m_report->GetCurBuySellType(), 3);
}

// ---- the report's notices ----

LRESULT CKorvixChipPanel::OnDatesReady(WPARAM, LPARAM) {
  std::deque<unsigned> dates;
  m_report->GetDateList(dates);
  // The margin balance page fills its picker once, while it is still empty.
  if (IsMargin() && !m_pickerDates.empty()) return 1;
  m_pickerDates.assign(dates.rbegin(), dates.rend());
  std::deque<CString> items;
  for (unsigned date : m_pickerDates) {
    CString text;
    text.Format("%d", static_cast<int>(date));
    items.push_back(text);
  }
  m_infoBar.SetComboboxNameList(kFirstDateCombo, items, 0);
  const bool twoDates = m_page.report == eForeignDiff || m_page.report == eMarginDiff;
  int firstIndex = 0, secondIndex = 0;
  for (size_t i = 0; i < m_pickerDates.size(); ++i) {
    const int date = static_cast<int>(m_pickerDates[i]);
    if (date == (twoDates ? m_report->GetFirstDate() : m_report->GetCurDate())) firstIndex = static_cast<int>(i);
    if (twoDates && date == m_report->GetSecondDate()) secondIndex = static_cast<int>(i);
  }
  if (!items.empty()) m_infoBar.SetComboboxCurSelect(kFirstDateCombo, firstIndex);
  if (twoDates) {
    m_infoBar.SetComboboxNameList(kSecondDateCombo, items, 0);
    if (!items.empty()) m_infoBar.SetComboboxCurSelect(kSecondDateCombo, secondIndex);
  }
  return 1;
}

void CKorvixChipPanel::ShowViewChanged(WPARAM wParam) {
  UpdatePageText();
  if (wParam == static_cast<WPARAM>(kChipAnswerComplete) && !m_pendingSearch.IsEmpty()) {
    const CString stock = m_pendingSearch;
    m_pendingSearch.Empty();
    m_report->SearchStk(stock);
    UpdatePageText();
  }
}

LRESULT CKorvixChipPanel::OnNotice2136(WPARAM wParam, LPARAM) {
  if (IsMargin()) {
    if (m_totals && m_totals->GetSafeHwnd())
      m_totals->SetTotalInfo(static_cast<CKorvixMarginLeftRpt*>(m_report.get())->GetTotalInfo());
    return 1;
  }
  ShowViewChanged(wParam);
  return 1;
}

LRESULT CKorvixChipPanel::OnNotice2137(WPARAM wParam, LPARAM) {
  if (IsMargin()) ShowViewChanged(wParam);
  return 1;
}

LRESULT CKorvixChipPanel::OnNotice2138(WPARAM, LPARAM) { return 1; }

LRESULT CKorvixChipPanel::OnNotice2139(WPARAM, LPARAM) {
  if (!IsMargin()) UpdateChoiceButtons();
  return 1;
}

CString CKorvixChipPanel::GetPageText() const {
  CString text;
  text.Format("%d/%d", m_report->GetCurPage(), m_report->GetTotalPage());
  return text;
}

void CKorvixChipPanel::UpdatePageText() {
  if (!m_infoBar.GetSafeHwnd() || !m_report) return;
  m_infoBar.ModifyStringText(kPageText, GetPageText(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
}

// ---- keys, typed text and the menu ----

int CKorvixChipPanel::OnPanelKey(int code) {
  switch (code) {
    case 3: m_report->Kor_MoveToFirstPage(); break;
    case 4: m_report->Kor_MoveToLastPage(); break;
    case 5: m_report->Kor_MoveToPriorPage(); break;
    case 6: m_report->Kor_MoveToNextPage(); break;
    case 11: m_report->Kor_MoveToPriorItem(); break;
    case 13: m_report->Kor_MoveToNextItem(); break;
    default: return CKorvixAutoLayoutBaseView::OnPanelKey(code);
  }
  UpdatePageText();
  return 1;
}

int CKorvixChipPanel::OnInputCommand(CString* text) {
  if (!text) return 0;
  CString stock = *text;
  stock.Trim();
  if (m_page.report == eMainAccess) {
    stock.TrimLeft("U");
    auto* detail = static_cast<CKorvixMainAccessRpt*>(m_report.get());
    if (detail->ChangeStkNo(stock, detail->GetCurDate(), detail->GetdataType())) {
      Start();
      return 1;
    }
    return CKorvixAutoLayoutBaseView::OnInputCommand(text);
  }
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(stock));
  if (!commodity || (commodity->GetType() != 5 && commodity->GetType() != 6))
    return CKorvixAutoLayoutBaseView::OnInputCommand(text);
  if (commodity->GetType() != m_report->GetCurMarketType()) ChooseMarket(commodity->GetType());
  m_report->SearchStk(stock);
  m_pendingSearch = stock;
  UpdatePageText();
  return 1;
}

std::deque<CString> CKorvixChipPanel::ContextMenuItems() const {
  if (m_page.backOnlyMenu) return {KorvixPanelTables::kMenuBack};
  return {KorvixPanelTables::kMenuBack, KorvixPanelTables::kMenuTechAltF7, KorvixPanelTables::kMenuTrendChart};
}

void CKorvixChipPanel::RunMenuItem(UINT id) {
  if (id == kMenuBackId) {
    GoBackPanel();
    return;
  }
  if (id != kMenuTechId && id != kMenuTrendId) return;
  const unsigned commodity = m_page.report == eMainAccess ? 0xFFFFFFFFu : m_report->GetCurrentCommodityID();
  if (commodity != 0xFFFFFFFFu)
    if (IKorvixPanelFrame* frame = GetPanelFrame())
      if (IKorvixPanelDocument* document = frame->GetPanelDocument()) document->SetSharedCommodity(commodity);
  if (id == kMenuTechId)
    OpenTAPanel();
  else
    OpenStockOverviewPanel();
}

void CKorvixChipPanel::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const UINT ids[] = {kMenuBackId, kMenuTechId, kMenuTrendId};
  const std::deque<CString> items = ContextMenuItems();
  for (size_t i = 0; i < items.size(); ++i) menu.AppendMenu(MF_STRING, ids[i], items[i]);
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON,
                                                         point.x, point.y, 0, GetSafeHwnd(), nullptr));
  if (chosen) RunMenuItem(chosen);
}
