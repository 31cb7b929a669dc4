#include "CKorvixOTROBDReport.h"

#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRLegInfo.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TOptionBalance;
using KorvixOTRProtocol::TOptionOT;

// The position's open/close character is Flag82; each leg has its own side (BSType, BSType2).

namespace {

enum EComboPositionKind : int {
  kCPProduct = 62, kCPQuantity = 66, kCPDate = 67, kCPFuturePrice = 69, kCPSpotPrice = 70, kCPCurrency = 80,
};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTROBDReport, CKorvixOTROBReport)

// Built on the plain list's map: the paging grid's erase, mouse, timer and click handlers stay out.
BEGIN_MESSAGE_MAP(CKorvixOTROBDReport, CKorvixOTRListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnLegVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChangedReflect)
END_MESSAGE_MAP()

// Prices of more than two decimals lose their last one, in the grid and in the strip.
CKorvixOTROBDReport::CKorvixOTROBDReport()
    : CKorvixOTROBReport(kOTROptionPositionEntry, KorvixOTRProtocol::Dual, {.cutLastDecimal = true}) {}

int CKorvixOTROBDReport::OnCreate(LPCREATESTRUCT create) {
  TakeColours();
  return CKorvixOTRListCtrl::OnCreate(create);
}

void CKorvixOTROBDReport::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRListCtrl::OnSize(type, cx, cy);
  if (!FirstColumnLaidOut()) return;
  m_pListFont = GetUseFont(0);
  ShowRowCount(false);
  Repaint();
}

void CKorvixOTROBDReport::CreateColumns() {
  const std::deque<SColumn> columns = {{"COL_PRODUCTNAME", 10},   {"COL_CURRENCY", 2},    {"COL_OPEN_INTREST", 3},
                                       {"COL_SETTLEMENT_DAY", 3}, {"COL_FUTUREPRICE", 3}, {"COL_NOWPRICE", 3}};
  InstallColumns(columns, 1);
}

void CKorvixOTROBDReport::ShowRowCount(bool pushed) {
  if (GetSafeHwnd())
    SetUnpagedItemCount(m_list.Size(), LVSICF_NOINVALIDATEALL | (pushed ? LVSICF_NOSCROLL : 0));
}

int CKorvixOTROBDReport::SelectedRow() { return GetSafeHwnd() ? GetNextItem(-1, LVNI_SELECTED) : -1; }

// ---- modes -----------------------------------------------------------------------------------

int CKorvixOTROBDReport::SetSortMethod(int sortType, int currencyType) {
  m_nSortType = PositionsSortType(sortType, currencyType);
  ShowRowCount(false);
  Repaint();
  if (m_list.Size() > 0 && GetSafeHwnd()) {
    const int selected = SelectedRow();
    if (selected >= 0) SetItemState(selected, 0, LVIS_SELECTED);
    SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  }
  return m_nSortType;
}

void CKorvixOTROBDReport::ShowCommodityName(int flag) {
  m_bShowCommodityName = flag != 0;
  ShowSelectedInfo(m_nSelItem);
  Repaint();
}

void CKorvixOTROBDReport::ClearData() {
  m_entry.ResetCustomerName();
  m_list.Clear();
  m_entry.NotifyInfo(1);
  ShowRowCount(false);
  ClearProductInfo();
  Repaint();
}

void CKorvixOTROBDReport::AfterStoreCommand() {
  const int selected = SelectedRow();
  if (selected >= 0) SetItemState(selected, 0, LVIS_SELECTED);
  ClearProductInfo();
}

void CKorvixOTROBDReport::AfterPush() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  m_nSelItem = selected;
  ShowSelectedInfo(selected);
}

// ---- quotes ----------------------------------------------------------------------------------

void CKorvixOTROBDReport::RegisterCommodity(const CString& leg1, const CString& leg2) {
  const uint32_t id1 = FuturesCommodityOf(leg1);
  if (id1 == 0xFFFFFFFF) return;
  if (!m_quotes.HasCell(id1)) m_quotes.RegisterWithTargets(this, id1, false);
  const uint32_t id2 = FuturesCommodityOf(leg2);
  if (id2 != 0xFFFFFFFF) m_quotes.AddCell(this, id2, false);
}

void CKorvixOTROBDReport::RegisterPosition(const TOptionBalance& r) {
  RegisterCommodity(OptionSymbol(r, 1), OptionSymbol(r, 2));
}

void CKorvixOTROBDReport::RegisterTrade(const TOptionOT& t) {
  RegisterCommodity(KorvixOTRUtiTools::GetOptionSymbol(t.Symbol, t.Strike, t.Month, t.CallPut),
                    KorvixOTRUtiTools::GetOptionSymbol(t.Symbol2, t.Strike2, t.Month2, t.CallPut2));
}

LRESULT CKorvixOTROBDReport::OnLegVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const bool tradeGroup = (lParam & 0xFF) == VeskDataGroup::eCommonPriceVolumeData;
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam, [this, tradeGroup](uint32_t id, const CString& symbol) {
    UpdateViewItem(symbol, id);
    if (tradeGroup && (id == m_LegInfo1.nCommodityID || id == m_LegInfo2.nCommodityID)) SendLastPriceUpdate(id);
  });
}

void CKorvixOTROBDReport::UpdateViewItem(const CString&, uint32_t commodityId) {
  if (m_list.Size() <= 0 || !GetSafeHwnd()) return;
  const int top = GetTopIndex();
  const int end = std::min(m_list.Size(), top + GetCountPerPage() + 1);
  for (int row = top; row < end; ++row) {
    const CString own = OptionSymbol(GetRecNo(row));
    if (GetTargetCommodity(m_quotes.m_FutureTargets, own) == commodityId ||
        GetTargetCommodity(m_quotes.m_SpotTargets, own) == commodityId)
      Update(row);
  }
}

// ---- legs ------------------------------------------------------------------------------------

void CKorvixOTROBDReport::TakeLastPrice(StrProductInfo& info) const {
  if (const SOTRQuoteCell* cell = m_quotes.Find(info.nCommodityID)) {
    info.crLastPrice = cell->crText;
    info.strLastPrice = cell->strLastPrice;
  } else {
    info.strLastPrice.Empty();
  }
}

void CKorvixOTROBDReport::FillLeg(StrProductInfo& info, const TOptionBalance& r, int leg) const {
  const char side = leg == 1 ? r.BSType : r.BSType2;
  info.strCaption = leg == 1 ? "商品一" : "商品二";
  info.strName = GetChineseProductName(r, leg);
  info.strType = KorvixOTRUtiTools::GetOptionType(r.Flag82, side);
  info.dStrike = leg == 1 ? r.Strike : r.Strike2;
  info.chOpenClose = r.Flag82;
  info.chSide = side;
  info.nQuantity = r.Qty;
  info.nCommodityID = KorvixOTRUtiTools::GetCommodityID(OptionSymbol(r, leg));
  TakeLastPrice(info);
}

void CKorvixOTROBDReport::ShowSelectedInfo(int row) {
  if (row < 0 || row >= m_list.Size()) return;
  const TOptionBalance r = GetRecNo(row);
  FillLeg(m_LegInfo1, r, 1);
  FillLeg(m_LegInfo2, r, 2);
  m_entry.Notify(WM_KORVIX_OTR_PRODUCT_INFO, 0);
}

void CKorvixOTROBDReport::ClearProductInfo() {
  for (StrProductInfo* info : {&m_LegInfo1, &m_LegInfo2}) {
    info->strName.Empty();
    info->strType.Empty();
    info->strLastPrice.Empty();
    info->nQuantity = 0;
    info->dStrike = 0;
    info->nCommodityID = 0xFFFFFFFF;
  }
  m_entry.Notify(WM_KORVIX_OTR_PRODUCT_INFO, 0);
}

void CKorvixOTROBDReport::SendLastPriceUpdate(uint32_t commodityId) {
  if (commodityId == m_LegInfo1.nCommodityID)
    TakeLastPrice(m_LegInfo1);
  else if (commodityId == m_LegInfo2.nCommodityID)
    TakeLastPrice(m_LegInfo2);
  m_entry.Notify(WM_KORVIX_OTR_PRODUCT_INFO, 1);
}

void CKorvixOTROBDReport::OnItemChangedReflect(NMHDR* notify, LRESULT* result) { OnLvnItemchanged(notify, result); }

void CKorvixOTROBDReport::OnLvnItemchanged(NMHDR* notify, LRESULT* result) {
  if (result) *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!change || !(change->uChanged & LVIF_STATE)) return;
  if (change->uNewState & LVIS_SELECTED) {
    m_nSelItem = change->iItem;
    ShowSelectedInfo(change->iItem);
  } else if (change->uNewState == 0 && change->iItem < 0) {
    m_nSelItem = -1;
    ClearProductInfo();
  }
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTROBDReport::GetChineseProductName(const TOptionBalance& r, int leg) const {
  if (m_bShowCommodityName)
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(FuturesCommodityOf(OptionSymbol(r, leg))))
      return CommodityHelper::GetTFOCommodityName(c);
  return leg == 2 ? OTROptionLegText(FuturesTrimmed(r.Symbol2), r.Month2, r.Strike2, r.CallPut2, true)
                  : OTROptionLegText(FuturesTrimmed(r.Symbol), r.Month, r.Strike, r.CallPut, true);
}

CString CKorvixOTROBDReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TOptionBalance r = GetRecNo(row);
  switch (const int kind = ColumnKind(column)) {
    case kCPProduct:
      return r.OptSymbol;
    case kCPQuantity: {
      CString text;
      VeskUtility::CommaFormatA(text, static_cast<LONG>(r.Qty), 1);
      return text;
    }
    case kCPDate:
    case kCPCurrency:
      return OTRPositionText(kind, r.BSType, r.Qty, r.Date, r.Currency, m_strStoreTime);
    default:
      return CString();
  }
}

void CKorvixOTROBDReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TOptionBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (SharedCellStyle(r, kind, s)) return;
  if (kind == kCPProduct) {
    s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
    s.format = DT_LEFT;
  }
}
