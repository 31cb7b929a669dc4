#include "CKorvixOTRFutOptBReport.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"
#include "OTRStoredRecords.h"

using KorvixOTRProtocol::TFOBalance;

// Row fields read here: MarketType kind (1 futures, 2 option, 3 futures spread, 4 option
// combination), OptSymbol the combination text, Flag82 the open/close flag.

namespace {

enum EFutOptBKind : int { kFOBBProductName = 64, kFOBBLastPrice = 68, kFOBBFuturePrice = 69, kFOBBNowPrice = 70 };

bool FOBBFutures(int kind) { return kind == 1 || kind == 3; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFutOptBReport, CKorvixOTRFuturesBase)

BEGIN_MESSAGE_MAP(CKorvixOTRFutOptBReport, CKorvixOTRFuturesBase)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixOTRFutOptBReport::CKorvixOTRFutOptBReport()
    : CKorvixOTRLegsReport(kOTRFutOptBalanceEntry, kFuturesFontLaidOutWithName), m_pList(std::make_unique<CFutOptBList>()) {
  m_info[0].strCaption = "商品一";
  m_info[1].strCaption = "商品二";
  SetCanMouseClickLinkCol(0);
}

void CKorvixOTRFutOptBReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_PRODUCTNAME_EX", 20}, {"COL_CURRENCY", 2},     {"COL_SIDE", 6},        {"COL_OPEN_INTREST", 8},
      {"COL_SETTLEMENT_DAY", 9},  {"COL_LASTNEWPRICE", 9}, {"COL_FUTUREPRICE", 9}, {"COL_NOWPRICE", 8}};
  InstallColumns(columns, 2);
}

// ---- modes -----------------------------------------------------------------------------------

void CKorvixOTRFutOptBReport::SetDataType(int dataType, int sortType, int currencyType, int marketType) {
  m_nDataType = dataType, m_nSortType = sortType, m_nCurrencyType = currencyType, m_nMarketType = marketType;
  m_pList->SetSortType(sortType, currencyType, marketType);
  if (IsAccActive()) {
    UnRegisterCommodity();
    SendFUTStoreDataCmd();
  }
}

void CKorvixOTRFutOptBReport::SetSortMethod(int sortType, int currencyType, int marketType) {
  m_pList->SetSortType(sortType, currencyType, marketType);
  SetDMItemCount(m_pList->size());
  Repaint();
}

void CKorvixOTRFutOptBReport::SetCurrentyType(int currencyType) {
  m_pList->SetCurrentyType(currencyType);
  SetDMItemCount(m_pList->size());
  Repaint();
}

void CKorvixOTRFutOptBReport::SetMarketType(int marketType) {
  m_pList->SetMarketType(marketType);
  SetDMItemCount(m_pList->size());
  Repaint();
}

void CKorvixOTRFutOptBReport::GetCommodityIDList(std::vector<uint32_t>& ids) const {
  ids.clear();
  for (int row = 0; row < m_pList->size(); ++row) {
    const TFOBalance r = GetRecNo(row);
    if (!FOBBFutures(r.MarketType)) continue;
    const uint32_t id = KorvixOTRUtiTools::GetFutureCommodityID(QuoteSymbol(r));
    if (id != 0xFFFFFFFF && VeskDataLib::QueryCommodity(id)) ids.push_back(id);
  }
}

void CKorvixOTRFutOptBReport::ClearData() {
  m_pList->Clear();
  ShowClearedRows();
  ClearProductInfo();
  Repaint();
}

void CKorvixOTRFutOptBReport::SendFUTStoreDataCmd() {
  m_entry.Ask(m_nDataType ? 12 : 11);
  ClearProductInfo();
}

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTRFutOptBReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  const int kind = flag.Kind & 0xFF;
  switch (kind) {
    case KorvixOTRProtocol::OTRKindFuturePositions:
    case KorvixOTRProtocol::OTRKindFutureLivePositions:
      // The futures step neither registers nor redraws: the rows show with the option answer.
      m_entry.ClearStatus();
      m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
      m_pList->Clear();
      LoadFutures(kind == KorvixOTRProtocol::OTRKindFutureLivePositions);
      SendOPTStoreDataCmd();
      return true;
    case KorvixOTRProtocol::OTRKindFutureLiveReport:
    case KorvixOTRProtocol::OTRKindOptionLiveReport:
      if (m_nDataType == 1) UpdateWarn(kind);
      return true;
    case KorvixOTRProtocol::OTRKindOptionPositions:
    case KorvixOTRProtocol::OTRKindOptionLivePositions:
      m_entry.ClearStatus();
      m_strReportDate = KorvixOTRUtiTools::GetSystemDateTime();
      LoadOptions(kind == KorvixOTRProtocol::OTRKindOptionLivePositions);
      for (int row = 0; row < m_pList->size(); ++row) {
        const TFOBalance r = GetRecNo(row);
        if (r.MarketType == 1)
          RegisterCommodity(QuoteSymbol(r), 1);
        else
          RegisterCommodity(OptionSymbol(r), r.MarketType);
      }
      SetDMItemCount(m_pList->size());
      Repaint();
      if (kind == KorvixOTRProtocol::OTRKindOptionLivePositions) SetSelectedItemByFirstIn();
      DestroyMessageBox();
      m_entry.CheckDetail(flag.Status);
      return true;
    default:
      return false;
  }
}

// The positions start the list anew, empty or not; trades only add.
void CKorvixOTRFutOptBReport::LoadFutures(bool withTrades) {
  const auto fill = [this](auto* records, int count) { m_pList->FillFut(records, count); };
  OTRFillStored<KorvixOTRProtocol::TFutureBalance>(KorvixOTRProtocol::OTRKindFuturePositions, fill, true);
  if (withTrades) OTRFillStored<KorvixOTRProtocol::TFutureOT>(KorvixOTRProtocol::OTRKindFutureOrders, fill);
}

void CKorvixOTRFutOptBReport::LoadOptions(bool withTrades) {
  const auto fill = [this](auto* records, int count) { m_pList->FillOpt(records, count); };
  OTRFillStored<KorvixOTRProtocol::TOptionBalance>(KorvixOTRProtocol::OTRKindOptionPositions, fill, true);
  if (withTrades) OTRFillStored<KorvixOTRProtocol::TOptionOT>(KorvixOTRProtocol::OTRKindOptionOrders, fill);
}

void CKorvixOTRFutOptBReport::UpdateWarn(int kind) {
  using KorvixOTRProtocol::TFutureOT;
  using KorvixOTRProtocol::TOptionOT;
  // A record of another account leaves the rows but shows the selection again.
  if (!ReadPushedRecord(kind, nullptr, true)) return;
  if (kind == KorvixOTRProtocol::OTRKindFutureLiveReport)
    MergePushedRecord<TFutureOT>(KorvixOTRProtocol::OTRKindFutureLiveReport, [&](const TFutureOT& record) {
      m_pList->AddFut(record);
      m_pList->FillData();
      RegisterCommodity(OTRQuoteFutureID(record.Symbol, record.Month), 1);
    });
  else
    MergePushedRecord<TOptionOT>(KorvixOTRProtocol::OTRKindOptionLiveReport, [&](const TOptionOT& record) {
      m_pList->AddOpt(record);
      RegisterCommodity(KorvixOTRUtiTools::GetOptionSymbol(record.Symbol, record.Strike, record.Month, record.CallPut), 2);
    });
  RowsChanged();
}

// ---- quote cells -----------------------------------------------------------------------------

void CKorvixOTRFutOptBReport::RegisterCommodity(const CString& symbol, int kind) {
  const CString trimmed = FuturesTrimmed(symbol);
  if (FOBBFutures(kind)) {
    const uint32_t id = KorvixOTRUtiTools::GetFutureCommodityID(trimmed);
    if (!m_quotes.AddCell(this, id, false)) return;
    const CString underlying = CommodityHelper::GetUnderlyingSymbol(VeskDataLib::QueryCommodity(id));
    const uint32_t target = FuturesCommodityOf(underlying);
    if (target == 0xFFFFFFFF) return;
    m_quotes.m_FutureTargets.emplace(id, target);
    m_quotes.AddCell(this, target, false);
    return;
  }
  m_quotes.RegisterWithTargets(this, VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString()));
}

uint32_t CKorvixOTRFutOptBReport::GetTargetCommodity(const COTRPositionQuotes::TargetMap& map, const CString& symbol,
                                                     int kind) const {
  const uint32_t id = kind == 1 ? KorvixOTRUtiTools::GetFutureCommodityID(FuturesTrimmed(symbol))
                                : KorvixOTRUtiTools::GetCommodityID(symbol);
  return COTRPositionQuotes::Target(map, id);
}

LRESULT CKorvixOTRFutOptBReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  m_bPriceUpdate = (lParam & 0xFF) == VeskDataGroup::eCommonPriceVolumeData;
  const LRESULT result = m_quotes.OnVeskDataTrigger(this, wParam, lParam, [this](uint32_t id, const CString& symbol) {
    UpdateViewItem(symbol, id);
    if (m_bPriceUpdate && (m_info[0].nCommodityID == id || m_info[1].nCommodityID == id)) SendLastPriceUpdate(id);
  });
  m_bPriceUpdate = false;
  return result;
}

void CKorvixOTRFutOptBReport::SendLastPriceUpdate(uint32_t commodityId) {
  StrProductInfo* info = m_info[0].nCommodityID == commodityId ? &m_info[0]
                         : m_info[1].nCommodityID == commodityId ? &m_info[1]
                                                                 : nullptr;
  if (!info) return;
  if (const SOTRQuoteCell* cell = m_quotes.Find(commodityId)) {
    info->strPrice = cell->strLastPrice;
    info->crPrice = cell->crText;
  } else {
    info->strPrice.Empty();
  }
  m_entry.Notify(WM_KORVIX_OTR_PRODUCT_INFO, 1);
}

void CKorvixOTRFutOptBReport::UpdateViewItem(const CString& symbol, uint32_t commodityId) {
  if (m_pList->size() <= 0 || !GetSafeHwnd() || !VeskDataLib::QueryCommodity(commodityId)) return;
  const CString wanted = FuturesTrimmed(symbol);
  const int top = GetTopIndex();
  const int end = std::min(m_pList->size(), top + GetCountPerPage() + 1);
  for (int row = top; row < end; ++row) {
    const TFOBalance r = GetRecNo(row);
    CString own;
    uint32_t future = 0xFFFFFFFF, spot = 0xFFFFFFFF;
    if (r.MarketType == 1) {
      own = QuoteSymbol(r);
      future = GetTargetCommodity(m_quotes.m_FutureTargets, own, 1);
    } else if (r.MarketType == 2) {
      own = OptionSymbol(r);
      future = GetTargetCommodity(m_quotes.m_FutureTargets, own, 2);
      spot = GetTargetCommodity(m_quotes.m_SpotTargets, own, 2);
    } else {
      own = r.OptSymbol;
    }
    if (FuturesTrimmed(own) == wanted || future == commodityId || spot == commodityId) Update(row);
  }
}

// ---- product information ---------------------------------------------------------------------

void CKorvixOTRFutOptBReport::ShowSelectedInfo(int row) {
  if (row < 0 || row >= m_pList->size()) return;
  const TFOBalance r = GetRecNo(row);
  if (r.MarketType != 4) return;
  for (int leg = 1; leg <= 2; ++leg) {
    StrProductInfo& info = m_info[leg - 1];
    const char side = leg == 1 ? r.BSType : r.BSType2;
    info.strCaption = leg == 1 ? "商品一" : "商品二";
    info.strProductName = GetChineseProductName(r, leg);
    info.strOrderType = KorvixOTRUtiTools::GetOptionType(r.Flag82, side);
    info.dStrike = leg == 1 ? r.Strike : r.Strike2;
    info.cOpenClose = r.Flag82;
    info.cSide = side;
    info.nQty = r.Qty;
    info.nCommodityID = KorvixOTRUtiTools::GetCommodityID(
        leg == 1 ? OptionSymbol(r) : KorvixOTRUtiTools::GetOptionSymbol(r.Symbol2, r.Strike2, r.Month2, r.CallPut2));
    if (const SOTRQuoteCell* cell = m_quotes.Find(info.nCommodityID)) {
      info.strPrice = cell->strLastPrice;
      info.crPrice = cell->crText;
    } else {
      info.strPrice.Empty();
    }
  }
  LegsChanged();
}

// ---- rows ------------------------------------------------------------------------------------

TFOBalance CKorvixOTRFutOptBReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_pList->size()) return TFOBalance();
  return m_pList->GetRecNo(row);
}

CString CKorvixOTRFutOptBReport::QuoteSymbol(const TFOBalance& r) { return OTRQuoteFutureID(r.Symbol, r.Month); }

CString CKorvixOTRFutOptBReport::OptionSymbol(const TFOBalance& r) {
  return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

CString CKorvixOTRFutOptBReport::GetChineseProductName(const TFOBalance& r) const {
  if (FOBBFutures(r.MarketType)) {
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(OTRFutureIDCommodity(QuoteSymbol(r)))) return CString(c->GetName());
    return KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
  }
  if (r.MarketType == 2) {
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(KorvixOTRUtiTools::GetCommodityID(OptionSymbol(r))))
      return CommodityHelper::GetTFOCommodityName(c);
    return OTROptionLegText(FuturesTrimmed(r.Symbol), r.Month, r.Strike, r.CallPut, false);
  }
  if (r.MarketType == 4) return r.OptSymbol;
  return CString();
}

CString CKorvixOTRFutOptBReport::GetChineseProductName(const TFOBalance& r, int leg) const {
  const CString product = FuturesTrimmed(leg == 1 ? r.Symbol : r.Symbol2);
  const CString month = leg == 1 ? r.Month : r.Month2;
  const double strike = leg == 1 ? r.Strike : r.Strike2;
  const char callPut = leg == 1 ? r.CallPut : r.CallPut2;
  const CString symbol = KorvixOTRUtiTools::GetOptionSymbol(product, strike, month, callPut);
  if (CVeskCommodity* c = VeskDataLib::QueryCommodity(KorvixOTRUtiTools::GetCommodityID(symbol)))
    return CommodityHelper::GetTFOCommodityName(c);
  return OTROptionLegText(product, month, strike, callPut, true);
}

CString CKorvixOTRFutOptBReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFOBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (kind == kFOBBProductName) return GetChineseProductName(r);
  return OTRPositionText(kind, r.BSType, r.Qty, r.Date, r.Currency, m_strReportDate);
}

void CKorvixOTRFutOptBReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFOBalance r = GetRecNo(row);
  const int kind = ColumnKind(column);
  if (OTRPositionStyle(kind, r.BSType, r.Qty, s)) return;
  auto fromCell = [&](uint32_t id) { OTRQuoteStyle(m_quotes, id, s); };
  const bool futures = r.MarketType == 1;
  switch (kind) {
    case kFOBBProductName:
      s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
      s.nameFont = true;
      s.format = DT_LEFT;
      break;
    case kFOBBLastPrice:
      fromCell(futures ? KorvixOTRUtiTools::GetFutureCommodityID(QuoteSymbol(r))
                       : KorvixOTRUtiTools::GetCommodityID(OptionSymbol(r)));
      break;
    case kFOBBFuturePrice:
      if (r.MarketType == 2 || r.MarketType == 4)
        fromCell(GetTargetCommodity(m_quotes.m_FutureTargets, OptionSymbol(r), r.MarketType));
      else
        s.draw = false;
      break;
    case kFOBBNowPrice:
      if (futures)
        fromCell(GetTargetCommodity(m_quotes.m_FutureTargets, QuoteSymbol(r), 1));
      else
        fromCell(GetTargetCommodity(m_quotes.m_SpotTargets, OptionSymbol(r), r.MarketType));
      break;
    default:
      break;
  }
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFutOptBReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) {
    const TFOBalance r = GetRecNo(row);
    return FOBBFutures(r.MarketType) ? QuoteSymbol(r) : OptionSymbol(r);
  });
}

CString CKorvixOTRFutOptBReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFOBalance r = GetRecNo(row);
  if (r.MarketType == 1) return KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
  if (r.MarketType == 2) return OptionSymbol(r);
  return r.OptSymbol;
}

void CKorvixOTRFutOptBReport::SetSelectedItemByFirstIn() {
  const CString wanted = FuturesTrimmed(GetSymbolFromLocalSetting());
  // A combination's text comes padded to its field; the handed-over symbol does not.
  SelectStoredSymbolRow(wanted, [&](int row) { return FuturesTrimmed(GetStockSymbol(row)) == wanted; });
}
