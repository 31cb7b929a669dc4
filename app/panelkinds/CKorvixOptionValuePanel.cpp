#include "CKorvixOptionValuePanel.h"

#include <iterator>

#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

const OptionAnalysisRow kValueRow{"F6_OptionValueIndex", -1, 60, true, true, true};

constexpr OptionAnalysisColumn kValueColumns[] = {{0, 20, 5}, {0, 21, 5}, {0, 2, 5},  {0, 3, 5},  {0, 5, 4},  {0, 4, 5},  {15, 0, 5},
                                         {0, 6, 5},  {0, 7, 5},  {3, 0, 5},  {3, 5, 5},  {3, 3, 5},  {3, 4, 5},  {0, 9, 5},
                                         {0, 10, 6}, {0, 17, 6}, {0, 22, 5}, {0, 23, 5}, {5, 3, 6}};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOptionValuePanel, CKorvixOptionAnalysisBase)

BEGIN_MESSAGE_MAP(CKorvixOptionValuePanel, CKorvixOptionAnalysisBase)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKorvixOptionValuePanel::CKorvixOptionValuePanel() : CKorvixOptionAnalysisBase(kValueRow) {}

bool CKorvixOptionValuePanel::CreateStrip(const CRect& rect) {
  if (!m_display.Create(AfxRegisterWndClass(0), "IndexDisplay", WS_CHILD | WS_VISIBLE, rect, this, 0)) return false;
  m_display.InitFieldDisplay(0);
  return true;
}

void CKorvixOptionValuePanel::InitReportColumns() {
  SetReportColumns(kValueColumns, std::size(kValueColumns));
}

void CKorvixOptionValuePanel::InitInfoBar(const CString& title) {
  using Bar = CKorvixInfoBarEx;
  AddProductAndMonthLists(200, 130);
  m_infoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_infoBar.AddDrawText(kTitleCellId, 300, title, PanelPaletteColor(306), DT_CENTER, Bar::eAlignCenter,
                        Bar::eTextBkNone, PanelPaletteColor(177));
  RedrawBarAndStrip();
  if (!LoadSelection()) {
    SelectProduct(m_choice.selectedProduct);
    if (m_choice.selectedMonth >= 0) SelectMonth(m_choice.selectedMonth);
  }
  SetTimer(kFocusTimer, 1, nullptr);
}

int CKorvixOptionValuePanel::LoadSelection() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const int product = settings.GetInt("SectorSel", m_row.defaultSelection, m_row.section);
  const int month = settings.GetInt("MonthCurSel", m_row.defaultSelection, m_row.section);
  m_report.SetSortedType(static_cast<DWORD>(settings.GetInt("SortedType", 1, "F6_Option")));
  if (!SelectProduct(product)) return 0;
  return month >= 0 ? SelectMonth(month) : 0;
}

void CKorvixOptionValuePanel::OnProductChosen(const CVeskCommodity* first) {
  m_display.ClearFieldDisplay();
  const uint32_t underlying = PrepareUnderlyingVolatility(first);
  if (underlying == 0xFFFFFFFFu) return;
  m_display.SetUnderlyingCommodityId(underlying);
  SetTimer(kVolatilityTimer, 1500, nullptr);
}

void CKorvixOptionValuePanel::OnMonthChosen(uint32_t underlying, const CString& month) {
  const CVeskCommodity* u = VeskDataLib::QueryCommodity(underlying);
  if (!u) return;
  const int type = static_cast<int>(u->GetType());
  const bool stock = type == 5 || type == 6 || type == 7;
  CString contract;
  if (stock) {
    contract = CommodityHelper::GetFutureIDByTargetMonth(u->GetSymbol(), month.Mid(4, 2));
  } else if (!CommodityHelper::MakeFutureCalvenorSymbol(u->GetSymbol(), month, contract)) {
    contract.Empty();
  }
  const uint32_t futures = contract.IsEmpty() ? 0xFFFFFFFFu : VeskDataLib::QueryCommodityIDBySymbol(contract);
  // A stock's price is scaled to the futures' decimals only where the futures carry one more: a
  // contract priced in the stock's own decimals would show its spread ten times off.
  if (const CVeskCommodity* f = VeskDataLib::QueryCommodity(futures))
    m_display.SetFutureCommodityId(futures, stock && f->GetDot() == u->GetDot() + 1 ? 1 : 0);
}

void CKorvixOptionValuePanel::OnTimer(UINT_PTR id) {
  if (id == kFocusTimer) CKorvixOptionAnalysisBase::OnTimer(id);
  if (id == kVolatilityTimer) {
    KillTimer(kVolatilityTimer);
    m_display.UpdateHVField();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixOptionValuePanel::OnShowWindow(BOOL show, UINT status) {
  CKorvixAutoLayoutBaseView::OnShowWindow(show, status);
  // Every show applies the product and month again, and with them asks for the volatility anew.
  SelectProduct(m_choice.selectedProduct);
  if (m_choice.selectedMonth >= 0) SelectMonth(m_choice.selectedMonth);
}

void CKorvixOptionValuePanel::OnDestroy() {
  KillTimer(kVolatilityTimer);
  CKorvixOptionAnalysisBase::OnDestroy();
}
