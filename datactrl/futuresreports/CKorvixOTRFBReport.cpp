#include "CKorvixOTRFBReport.h"

#include <algorithm>
#include <cstdlib>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"
#include "OTRStoredRecords.h"

using KorvixOTRProtocol::TFutureBalance;

namespace {

enum EFutureBalanceKind : int {
  kFBSide = 7, kFBProductSymbol = 63, kFBProductName = 64, kFBOpenInterest = 66, kFBSettlement = 67,
  kFBLastPrice = 68, kFBNowPrice = 70, kFBCurrency = 80,
};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFBReport, CKorvixOTRPositionsReport)

BEGIN_MESSAGE_MAP(CKorvixOTRFBReport, CKorvixOTRPositionsReport)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixOTRFBReport::CKorvixOTRFBReport()
    : CKorvixOTRPositionsListReport(kOTRFuturePositionEntry, kFuturesFontLaidOut) {
  SetCanMouseClickLinkCol(1);
}

void CKorvixOTRFBReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_PRODUCTNAME_SYMBOL", 7}, {"COL_PRODUCTNAME_EX", 20}, {"COL_CURRENCY", 2},      {"COL_SIDE", 6},
      {"COL_OPEN_INTREST", 8},       {"COL_SETTLEMENT_DAY", 9},  {"COL_LASTNEWPRICE", 9}, {"COL_NOWPRICE", 8}};
  InstallColumns(columns, 3);
}

// ---- modes -----------------------------------------------------------------------------------

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTRFBReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFuturePositions:
      m_entry.ClearStatus();
      UpdateTaimexStore();
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindFutureLivePositions:
      m_entry.ClearStatus();
      UpdateTaimexStoreOT();
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindFutureLiveReport:
      if (m_nDataType == 1) UpdateWarnOptOD();
      return true;
    default:
      return false;
  }
}

void CKorvixOTRFBReport::LoadBalances() {
  OTRFillStored<TFutureBalance>(KorvixOTRProtocol::OTRKindFuturePositions,
                                [this](auto* records, int count) { m_pList->Fill(records, count); });
}

void CKorvixOTRFBReport::RegisterSourceRows() {
  for (int i = 0; i < m_pList->srcsize(); ++i) RegisterCommodity(QuoteSymbol(m_pList->GetSRCRecNo(i)));
}

void CKorvixOTRFBReport::UpdateTaimexStore() {
  m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
  m_pList->Clear();
  LoadBalances();
  RegisterSourceRows();
  SetDMItemCount(m_pList->size());
  Repaint();
  DestroyMessageBox();
}

void CKorvixOTRFBReport::UpdateTaimexStoreOT() {
  m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
  m_pList->Clear();
  LoadBalances();
  OTRFillStored<KorvixOTRProtocol::TFutureOT>(KorvixOTRProtocol::OTRKindFutureOrders,
                                              [this](auto* records, int count) { m_pList->Fill(records, count); });
  RegisterSourceRows();
  SetDMItemCount(m_pList->size());
  Repaint();
  SetSelectedItemByFirstIn();
  DestroyMessageBox();
}

void CKorvixOTRFBReport::UpdateWarnOptOD() {
  if (m_entry.Account().IsEmpty()) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  KorvixOTRProtocol::TFutureOT record;
  comm->getData(KorvixOTRProtocol::OTRKindFutureLiveReport, &record);
  if (FuturesTrimmed(record.Account) != FuturesTrimmed(m_entry.Account())) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  m_pList->Add(record);
  m_pList->FillData();
  RegisterCommodity(KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(record.Symbol), record.Month));
  ShowMergedRows(before);
}

// ---- quote cells -----------------------------------------------------------------------------

void CKorvixOTRFBReport::RegisterCommodity(const CString& symbol) {
  const uint32_t id = KorvixOTRUtiTools::GetFutureCommodityID(FuturesTrimmed(symbol));
  if (!m_quotes.AddCell(this, id, true)) return;
  const CString underlying = CommodityHelper::GetUnderlyingSymbol(VeskDataLib::QueryCommodity(id));
  const uint32_t target = FuturesCommodityOf(underlying);
  if (target == 0xFFFFFFFF) return;
  m_quotes.m_FutureTargets.emplace(id, target);
  m_quotes.AddCell(this, target, true);
}

uint32_t CKorvixOTRFBReport::GetTargetCommodity(const CString& symbol) const {
  return COTRPositionQuotes::Target(m_quotes.m_FutureTargets, KorvixOTRUtiTools::GetFutureCommodityID(FuturesTrimmed(symbol)));
}

LRESULT CKorvixOTRFBReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t id, const CString& symbol) { UpdateViewItem(symbol, id); });
}

void CKorvixOTRFBReport::UpdateViewItem(const CString& symbol, uint32_t commodityId) {
  if (m_pList->size() <= 0 || !GetSafeHwnd()) return;
  const CString wanted = FuturesTrimmed(symbol);
  const int top = GetTopIndex();
  const int end = std::min(m_pList->size(), top + GetCountPerPage() + 1);
  for (int row = top; row < end; ++row) {
    const CString own = QuoteSymbol(GetRecNo(row));
    if (FuturesTrimmed(own) == wanted || GetTargetCommodity(own) == commodityId) Update(row);
  }
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTRFBReport::QuoteSymbol(const TFutureBalance& r) {
  return KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(r.Symbol), r.Month);
}

CString CKorvixOTRFBReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFutureBalance r = GetRecNo(row);
  switch (ColumnKind(column)) {
    case kFBProductSymbol:
      return KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
    case kFBProductName:
      return KorvixOTRUtiTools::GetFutureStockName(QuoteSymbol(r));
    case kFBCurrency:
    case kFBSide:
    case kFBOpenInterest:
    case kFBSettlement:
      return OTRPositionText(ColumnKind(column), r.BSType, r.Qty, r.Date, r.Currency, m_strReportDate);
    default:
      return CString();
  }
}

void CKorvixOTRFBReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFutureBalance r = GetRecNo(row);
  auto fromCell = [&](uint32_t id) { OTRQuoteStyle(m_quotes, id, s); };
  if (OTRPositionStyle(ColumnKind(column), r.BSType, r.Qty, s)) return;
  switch (ColumnKind(column)) {
    case kFBProductSymbol:
    case kFBProductName:
      s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kFBLastPrice:
      fromCell(KorvixOTRUtiTools::GetFutureCommodityID(QuoteSymbol(r)));
      break;
    case kFBNowPrice:
      fromCell(GetTargetCommodity(QuoteSymbol(r)));
      break;
    default:
      break;
  }
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFBReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) {
    const TFutureBalance r = GetRecNo(row);
    return KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
  });
}

CString CKorvixOTRFBReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->size()) return CString();
  return FuturesTrimmed(GetRecNo(row).Symbol);
}
