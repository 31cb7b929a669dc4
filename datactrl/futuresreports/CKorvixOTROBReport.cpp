#include "CKorvixOTROBReport.h"

#include <algorithm>
#include <vector>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRLegInfo.h"
#include "OTRStoredRecords.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TOptionBalance;
using KorvixOTRProtocol::TOptionOT;

// Record fields read here: Symbol/Month/CallPut/Strike and BSType the first leg, the "2" fields the
// second, OptSymbol the position key, Qty the open quantity, Date the settlement date (today's
// date for a position a trade of today changed), Currency the list's currency word.

namespace {

enum EOptionPositionKind : int {
  kOPSide = 7, kOPProduct = 62, kOPQuantity = 66, kOPDate = 67, kOPOwnPrice = 68, kOPFuturePrice = 69,
  kOPSpotPrice = 70, kOPCurrency = 80,
};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTROBReport, CKorvixOTRPositionsReport)

BEGIN_MESSAGE_MAP(CKorvixOTROBReport, CKorvixOTRPositionsReport)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixOTROBReport::CKorvixOTROBReport()
    : CKorvixOTROBReport(kOTROptionPositionEntry, KorvixOTRProtocol::Single, SOTRQuoteCellRules()) {
  SetCanMouseClickLinkCol(0);
}

CKorvixOTROBReport::CKorvixOTROBReport(const SOTRFutureEntryRow& row, KorvixOTRProtocol::TOptionType kind,
                                       const SOTRQuoteCellRules& rules)
    : CKorvixOTRPositionsReport(row, kFuturesFontLaidOut), m_kind(kind), m_quotes(rules) {}

void CKorvixOTROBReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_PRODUCTNAME", 17},   {"COL_CURRENCY", 2},     {"COL_SIDE", 5},        {"COL_OPEN_INTREST", 6},
      {"COL_SETTLEMENT_DAY", 7}, {"COL_LASTNEWPRICE", 7}, {"COL_FUTUREPRICE", 7}, {"COL_NOWPRICE", 7}};
  InstallColumns(columns, 2);
}

// ---- modes -----------------------------------------------------------------------------------

int CKorvixOTROBReport::PositionsSortType(int sortType, int currencyType) {
  m_nCurrency = currencyType;
  return m_list.SetSortType(sortType, currencyType);
}

void CKorvixOTROBReport::PositionsCurrency(int currencyType) {
  m_nCurrency = currencyType;
  m_list.SetCurrencyType(currencyType);
}

void CKorvixOTROBReport::SetCurrencyType(int currency) {
  PositionsCurrency(currency);
  ShowRowCount(false);
  Repaint();
}

void CKorvixOTROBReport::ShowCommodityName(int flag) {
  m_bShowCommodityName = flag != 0;
  Repaint();
}

void CKorvixOTROBReport::ClearData() {
  m_entry.ResetCustomerName();
  m_list.Clear();
  m_entry.NotifyInfo(1);
  ShowRowCount(false);
  Repaint();
}

void CKorvixOTROBReport::SendStoreDataCmd() {
  m_entry.Ask(m_nDataType == 0 ? 19 : 20);
  AfterStoreCommand();
}

void CKorvixOTROBReport::ShowRowCount(bool) { SetDMItemCount(m_list.Size()); }

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTROBReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindOptionLiveReport:
      if (m_nDataType == 1) UpdateWarnOptOD();
      return true;
    case KorvixOTRProtocol::OTRKindOptionPositions:
    case KorvixOTRProtocol::OTRKindOptionLivePositions:
      if (StoreAnswerClearsStatus()) m_entry.ClearStatus();
      if ((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindOptionLivePositions)
        UpdateOptStoreOT();
      else
        UpdateOptStore();
      m_entry.CheckDetail(flag.Status);
      return true;
    default:
      return false;
  }
}

void CKorvixOTROBReport::FillStore(bool withTrades) {
  m_strStoreTime = KorvixOTRUtiTools::GetSystemDateTime();
  m_list.Clear();
  std::vector<TOptionBalance> positions = OTRStoredRecords<TOptionBalance>(19);
  m_list.Fill(positions.data(), static_cast<int>(positions.size()), m_kind);
  if (withTrades) {
    std::vector<TOptionOT> trades = OTRStoredRecords<TOptionOT>(17);
    m_list.Fill(trades.data(), static_cast<int>(trades.size()), m_kind);
  }
  // Every position, not only the currency shown: a currency switch must find its prices live.
  for (int n = 0; n < m_list.SrcSize(); ++n) RegisterPosition(m_list.GetRecSrcNo(n));
  ShowRowCount(false);
  Repaint();
  DestroyMessageBox();
}

void CKorvixOTROBReport::RegisterTrade(const TOptionOT& t) {
  RegisterCommodity(KorvixOTRUtiTools::GetOptionSymbol(t.Symbol, t.Strike, t.Month, t.CallPut));
}

void CKorvixOTROBReport::UpdateWarnOptOD() {
  if (m_entry.Account().IsEmpty()) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  TOptionOT trade;
  comm->getData(KorvixOTRProtocol::OTRKindOptionLiveReport, &trade);
  if (FuturesTrimmed(trade.Account) != FuturesTrimmed(m_entry.Account())) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  m_list.Add(trade, m_kind);
  RegisterTrade(trade);
  ShowRowCount(true);
  if (GetSafeHwnd()) {
    const int top = GetTopIndex(), perPage = GetCountPerPage(), items = GetItemCount();
    if (top >= before - perPage && items > 0) EnsureVisible(items - 1, FALSE);
    const int from = GetTopIndex();
    if (items > 0) RedrawItems(from, std::min(items - 1, from + std::min(items, perPage) + 1));
    UpdateWindow();
  }
  AfterPush();
}

// ---- quote cells -----------------------------------------------------------------------------

void CKorvixOTROBReport::RegisterCommodity(const CString& symbol) {
  const uint32_t id = FuturesCommodityOf(symbol);
  // An option over a futures contract also shows its own price (its own cell, as the other position reports).
  m_quotes.RegisterWithTargets(this, id, m_kind == KorvixOTRProtocol::Single);
}

uint32_t CKorvixOTROBReport::GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol) {
  return COTRPositionQuotes::Target(map, KorvixOTRUtiTools::GetCommodityID(symbol));
}

LRESULT CKorvixOTROBReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t id, const CString& symbol) { PriceChanged(id, symbol); });
}

void CKorvixOTROBReport::UpdateViewItem(const CString& symbol, uint32_t commodityId) {
  if (m_list.Size() <= 0 || !GetSafeHwnd()) return;
  const CString wanted = FuturesTrimmed(symbol);
  const int top = GetTopIndex();
  const int end = std::min(m_list.Size(), top + GetCountPerPage() + 1);
  for (int row = top; row < end; ++row) {
    const CString own = OptionSymbol(GetRecNo(row));
    if (FuturesTrimmed(own) == wanted || GetTargetCommodity(m_quotes.m_FutureTargets, own) == commodityId ||
        GetTargetCommodity(m_quotes.m_SpotTargets, own) == commodityId)
      Update(row);
  }
}

// ---- rows ------------------------------------------------------------------------------------

TOptionBalance CKorvixOTROBReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.Size()) return TOptionBalance();
  return m_list.GetRecNo(row);
}

CString CKorvixOTROBReport::OptionSymbol(const TOptionBalance& r, int leg) {
  if (leg == 2) return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol2, r.Strike2, r.Month2, r.CallPut2);
  return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

CString CKorvixOTROBReport::GetChineseProductName(const TOptionBalance& r) const {
  if (m_bShowCommodityName)
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(
            FuturesTrimmed(OptionSymbol(r)).GetString())))
      return CommodityHelper::GetTFOCommodityName(c);
  return OTROptionLegText(r.Symbol, r.Month, r.Strike, r.CallPut, false);
}

CString CKorvixOTROBReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TOptionBalance r = GetRecNo(row);
  switch (const int kind = ColumnKind(column)) {
    case kOPSide:
      return KorvixOTRUtiTools::GetBSType(r.BSType);
    case kOPProduct:
      return GetChineseProductName(r);
    case kOPQuantity:
      return FuturesVolume(r.Qty);
    case kOPDate:
    case kOPCurrency:
      return OTRPositionText(kind, r.BSType, r.Qty, r.Date, r.Currency, m_strStoreTime);
    default:
      return CString();
  }
}

void CKorvixOTROBReport::QuoteStyle(uint32_t commodityId, SFuturesCellStyle& s) const {
  OTRQuoteStyle(m_quotes, commodityId, s);
}

bool CKorvixOTROBReport::SharedCellStyle(const TOptionBalance& r, int kind, SFuturesCellStyle& s) const {
  const CString own = OptionSymbol(r);
  switch (kind) {
    case kOPQuantity:
      s.crText = FuturesPaletteColor(298);
      return true;
    case kOPDate:
      s.crText = s.text == "有成交" ? FuturesPaletteColor(318) : m_crText;
      return true;
    case kOPCurrency:
      CurrencyStyle(s);
      return true;
    case kOPFuturePrice:
      QuoteStyle(GetTargetCommodity(m_quotes.m_FutureTargets, own), s);
      return true;
    case kOPSpotPrice:
      QuoteStyle(GetTargetCommodity(m_quotes.m_SpotTargets, own), s);
      return true;
    default:
      return false;
  }
}

void CKorvixOTROBReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TOptionBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (SharedCellStyle(r, kind, s)) return;
  switch (kind) {
    case kOPSide:
      s.crText = FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
      s.crBack = FuturesPaletteColor(r.BSType == 'B' ? 31 : 33);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kOPProduct:
      s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
      s.format = DT_LEFT;
      s.narrowFontLevel = m_nNameFontLevel - 2;
      break;
    case kOPOwnPrice:
      QuoteStyle(FuturesCommodityOf(OptionSymbol(r)), s);
      break;
    default:
      break;
  }
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTROBReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) { return OptionSymbol(GetRecNo(row)); });
}

CString CKorvixOTROBReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_list.Size()) return CString();
  return OptionSymbol(GetRecNo(row));
}

void CKorvixOTROBReport::SetSelectedItemByFirstIn() {
  const CString wanted = GetSymbolFromLocalSetting();
  if (wanted.IsEmpty()) {
    SetDMCurrentSelectItemNo(0);
    return;
  }
  for (int row = 0; row < m_list.Size(); ++row)
    if (FuturesTrimmed(OptionSymbol(GetRecNo(row))) == wanted) {
      SetDMCurrentSelectItemNo(row);
      break;
    }
  SetSymbolFromLocalSetting(CString());
}
