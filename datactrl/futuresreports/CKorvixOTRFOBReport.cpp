#include "CKorvixOTRFOBReport.h"

#include <algorithm>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRLegInfo.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"
#include "OTRStoredRecords.h"

using KorvixOTRProtocol::TFOBalance;

namespace {

enum EFutOptBalanceKind : int {
  kFOBProductName = 64, kFOBLastPrice = 68, kFOBFuturePrice = 69, kFOBNowPrice = 70,
};

bool FOBFutures(const TFOBalance& r) { return r.Kind == 'F'; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFOBReport, CKorvixOTRPositionsReport)

BEGIN_MESSAGE_MAP(CKorvixOTRFOBReport, CKorvixOTRPositionsReport)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixOTRFOBReport::CKorvixOTRFOBReport()
    : CKorvixOTRPositionsListReport(kOTRFuturePositionEntry, kFuturesFontLaidOutWithName) {
  SetCanMouseClickLinkCol(0);
}

void CKorvixOTRFOBReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_PRODUCTNAME_EX", 18}, {"COL_CURRENCY", 2},     {"COL_SIDE", 6},        {"COL_OPEN_INTREST", 8},
      {"COL_SETTLEMENT_DAY", 9},  {"COL_LASTNEWPRICE", 8}, {"COL_FUTUREPRICE", 9}, {"COL_NOWPRICE", 9}};
  InstallColumns(columns, 2);
}

// ---- modes -----------------------------------------------------------------------------------

void CKorvixOTRFOBReport::ShowCommodityName(bool on) {
  m_bShowName = on;
  Repaint();
}

void CKorvixOTRFOBReport::SendStoreDataCmd() {
  m_pList->Clear();
  m_bNameAsked = false;
  m_bOptionsLoaded = false;
  m_entry.Ask(m_nDataType ? 12 : 11);
  m_entry.Ask(m_nDataType ? 20 : 19);
}

bool CKorvixOTRFOBReport::EntryAskName() {
  if (m_bNameAsked) return false;
  m_bNameAsked = true;
  return true;
}

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTRFOBReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFuturePositions:
      m_entry.ClearStatus();
      m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
      LoadFutures(false);
      RegisterRows('F');
      Reloaded(false);
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindFutureLivePositions:
      m_entry.ClearStatus();
      m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
      // The one reload that empties the list: option rows of an answer that came first are read
      // again from the client, so that neither answer is lost.
      m_pList->Clear();
      LoadFutures(true);
      RegisterRows('F');
      if (m_bOptionsLoaded) {
        LoadOptions(true);
        RegisterRows('O');
      }
      Reloaded(true);
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindFutureLiveReport:
    case KorvixOTRProtocol::OTRKindOptionLiveReport:
      if (m_nDataType == 1) UpdateWarn(flag.Kind & 0xFF);
      return true;
    case KorvixOTRProtocol::OTRKindOptionPositions:
    case KorvixOTRProtocol::OTRKindOptionLivePositions:
      m_entry.ClearStatus();
      m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
      LoadOptions((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindOptionLivePositions);
      RegisterRows('O');
      if ((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindOptionLivePositions) m_bOptionsLoaded = true;
      Reloaded((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindOptionLivePositions);
      m_entry.CheckDetail(flag.Status);
      return true;
    default:
      return false;
  }
}

void CKorvixOTRFOBReport::LoadFutures(bool withTrades) {
  const auto fill = [this](auto* records, int count) { m_pList->FillFUT(records, count); };
  OTRFillStored<KorvixOTRProtocol::TFutureBalance>(KorvixOTRProtocol::OTRKindFuturePositions, fill);
  if (withTrades) OTRFillStored<KorvixOTRProtocol::TFutureOT>(KorvixOTRProtocol::OTRKindFutureOrders, fill);
}

void CKorvixOTRFOBReport::LoadOptions(bool withTrades) {
  const auto fill = [this](auto* records, int count) { m_pList->FillOPT(records, count); };
  OTRFillStored<KorvixOTRProtocol::TOptionBalance>(KorvixOTRProtocol::OTRKindOptionPositions, fill);
  if (withTrades) OTRFillStored<KorvixOTRProtocol::TOptionOT>(KorvixOTRProtocol::OTRKindOptionOrders, fill);
}

void CKorvixOTRFOBReport::RegisterRows(char kind) {
  for (int i = 0; i < m_pList->srcsize(); ++i) {
    const TFOBalance r = m_pList->GetSRCRecNo(i);
    if ((r.Kind == 'F') == (kind == 'F')) RegisterCommodity(RowSymbol(r), kind);
  }
}

void CKorvixOTRFOBReport::Reloaded(bool selectFirstIn) {
  SetDMItemCount(m_pList->size());
  Repaint();
  if (selectFirstIn) SetSelectedItemByFirstIn();
  DestroyMessageBox();
}

void CKorvixOTRFOBReport::UpdateWarn(int kind) {
  if (m_entry.Account().IsEmpty()) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  if (kind == KorvixOTRProtocol::OTRKindFutureLiveReport) {
    KorvixOTRProtocol::TFutureOT record;
    comm->getData(KorvixOTRProtocol::OTRKindFutureLiveReport, &record);
    if (FuturesTrimmed(record.Account) != FuturesTrimmed(m_entry.Account())) return;
    m_pList->AddFUT(record);
    m_pList->FillData();
    RegisterCommodity(OTRQuoteFutureID(record.Symbol, record.Month), 'F');
  } else {
    KorvixOTRProtocol::TOptionOT record;
    comm->getData(KorvixOTRProtocol::OTRKindOptionLiveReport, &record);
    if (FuturesTrimmed(record.Account) != FuturesTrimmed(m_entry.Account())) return;
    m_pList->AddOPT(record);
    m_pList->FillData();
    RegisterCommodity(KorvixOTRUtiTools::GetOptionSymbol(record.Symbol, record.Strike, record.Month, record.CallPut), 'O');
  }
  ShowMergedRows(before);
}

// ---- quote cells -----------------------------------------------------------------------------

void CKorvixOTRFOBReport::RegisterCommodity(const CString& symbol, char kind) {
  const uint32_t id = kind == 'F' ? KorvixOTRUtiTools::GetFutureCommodityID(FuturesTrimmed(symbol))
                                  : FuturesCommodityOf(symbol);
  m_quotes.RegisterWithTargets(this, id);
}

uint32_t CKorvixOTRFOBReport::GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol) const {
  return COTRPositionQuotes::Target(map, KorvixOTRUtiTools::GetFutureCommodityID(FuturesTrimmed(symbol)));
}

LRESULT CKorvixOTRFOBReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t id, const CString& symbol) { UpdateViewItem(symbol, id); });
}

void CKorvixOTRFOBReport::UpdateViewItem(const CString& symbol, uint32_t commodityId) {
  if (m_pList->size() <= 0 || !GetSafeHwnd()) return;
  const CString wanted = FuturesTrimmed(symbol);
  const int top = GetTopIndex();
  const int end = std::min(m_pList->size(), top + GetCountPerPage() + 1);
  for (int row = top; row < end; ++row) {
    const CString own = RowSymbol(GetRecNo(row));
    uint32_t target = GetTargetCommodity(m_quotes.m_FutureTargets, own);
    if (target == 0xFFFFFFFF) target = GetTargetCommodity(m_quotes.m_SpotTargets, own);
    if (FuturesTrimmed(own) == wanted || target == commodityId) Update(row);
  }
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTRFOBReport::RowSymbol(const TFOBalance& r) {
  if (FOBFutures(r)) return OTRQuoteFutureID(r.Symbol, r.Month);
  return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

CString CKorvixOTRFOBReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFOBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (kind == kFOBProductName) {
    if (!m_bShowName) return RowSymbol(r);
    return FOBFutures(r) ? KorvixOTRUtiTools::GetFutureStockName(RowSymbol(r))
                         : KorvixOTRUtiTools::GetOptionStockName(RowSymbol(r));
  }
  return OTRPositionText(kind, r.BSType, r.Qty, r.Date, r.Currency, m_strReportDate);
}

void CKorvixOTRFOBReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFOBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (OTRPositionStyle(kind, r.BSType, r.Qty, s)) return;
  const CString own = RowSymbol(r);
  auto fromCell = [&](uint32_t id) {
    if (OTRQuoteStyle(m_quotes, id, s)) s.nameFont = true;
  };
  switch (kind) {
    case kFOBProductName:
      s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
      s.nameFont = true;
      s.format = DT_LEFT;
      break;
    case kFOBLastPrice:
      fromCell(FOBFutures(r) ? KorvixOTRUtiTools::GetFutureCommodityID(own)
                             : FuturesCommodityOf(own));
      break;
    case kFOBFuturePrice:
      if (FOBFutures(r)) s.draw = false;
      else fromCell(GetTargetCommodity(m_quotes.m_FutureTargets, own));
      break;
    case kFOBNowPrice:
      fromCell(GetTargetCommodity(m_quotes.m_SpotTargets, own));
      break;
    default:
      break;
  }
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFOBReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) { return RowSymbol(GetRecNo(row)); });
}

CString CKorvixOTRFOBReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->size()) return CString();
  CString symbol = RowSymbol(GetRecNo(row));
  symbol.TrimRight();
  return symbol;
}
