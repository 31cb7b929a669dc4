#include "CKorvixHotBrokerBuySellRpt.h"

#include <unordered_map>

#include "ChipRowSort.h"
#include "ServiceRecords.h"
#include "VeskDataInterface.h"

namespace {

const CKorvixChipReport::SChipLook kHotBrokerLook{4, 30, "台灣50 ", 2, false, false, false, false, false};
constexpr double kHotBrokerMarketShare = 0.0005;

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixHotBrokerBuySellRpt, CKorvixChipReport)

BEGIN_MESSAGE_MAP(CKorvixHotBrokerBuySellRpt, CKorvixChipReport)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixHotBrokerBuySellRpt::CKorvixHotBrokerBuySellRpt() : CKorvixChipReport(kHotBrokerLook) {}

void CKorvixHotBrokerBuySellRpt::OnDestroy() {
  VeskDataLib::UnregisterF9Data(GetSafeHwnd(), m_market, 4, m_registeredDate);
  VeskDataLib::UnregisterF9Data(GetSafeHwnd(), m_market, 5, m_registeredDate);
  CVeskListCtrl::OnDestroy();
}

const std::deque<CKorvixHotBrokerBuySellRpt::MyHotTopBroker>& CKorvixHotBrokerBuySellRpt::GetSideList(int side) const {
  return side == 0 ? m_buy : side == 1 ? m_sell : m_total;
}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixHotBrokerBuySellRpt::Columns(int side) const {
  static const char* const kSides[3][7] = {
      {"COL_TOP_BROKER_BUYVOL", "COL_TOP_BROKER_VOLRATIO", "COL_TOP_BROKER_BUYBRKCNT", "COL_TOP_BROKER_BUYAVG",
       "COL_TOP_BROKER_SELVOL", "COL_TOP_BROKER_VOLDIFF", "COL_TOP_BROKER_VOLTOTAL"},
      {"COL_TOP_BROKER_SELVOL", "COL_TOP_BROKER_VOLRATIO", "COL_TOP_BROKER_SELBRKCNT", "COL_TOP_BROKER_SELAVG",
       "COL_TOP_BROKER_BUYVOL", "COL_TOP_BROKER_VOLDIFF", "COL_TOP_BROKER_VOLTOTAL"},
      {"COL_TOP_BROKER_VOLTOTAL", "COL_TOP_BROKER_VOLRATIO", "COL_TOP_BROKER_BUYBRKCNT", "COL_TOP_BROKER_SELBRKCNT",
       "COL_TOP_BROKER_BUYVOL", "COL_TOP_BROKER_SELVOL", "COL_TOP_BROKER_VOLDIFF"}};
  const auto& keys = kSides[side == 0 ? 0 : side == 1 ? 1 : 2];
  std::deque<SColumn> columns{{"COL_TOP_STOCK_NAME", 10}, {"COL_TOP_STOCK_SYMBOL", 6}, {"COL_TOP_BROKER_NAME", 6}};
  for (const char* key : keys) columns.push_back({key, 6});
  return columns;
}

// A request empties what is held, so nothing shows until both kinds of the new request are in.
void CKorvixHotBrokerBuySellRpt::GetDataByDate(int market, int date) {
  m_brokerLists.clear();
  m_mainRows.clear();
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  VeskDataLib::UnregisterF9Data(GetSafeHwnd(), m_market, 4, m_registeredDate);
  VeskDataLib::UnregisterF9Data(GetSafeHwnd(), m_market, 5, m_registeredDate);
  m_market = market;
  m_registeredDate = date;
  VeskDataLib::RegisterF9Data(GetSafeHwnd(), market, 4, date);
  VeskDataLib::RegisterF9Data(GetSafeHwnd(), market, 5, date);
}

LRESULT CKorvixHotBrokerBuySellRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  if (market != m_market || (block.nKind != 4 && block.nKind != 5)) return 0;
  TakeDates(block);
  if (block.nKind == 4) {
    m_brokerLists = ChipRecords::BrokerLists(block);
    m_brokerDate = ChipRecords::DataDate(block);
  } else {
    m_mainRows = ChipRecords::MainForceRows(block);
    m_mainDate = ChipRecords::DataDate(block);
  }
  // Lists of two different days (another window asking one kind for its own date) never pair.
  if (m_brokerLists.empty() || m_mainRows.empty() || m_brokerDate != m_mainDate) return 1;
  CompleteAnswer(true, true, kChipAnswerComplete);
  return 1;
}

void CKorvixHotBrokerBuySellRpt::HandleData() {
  m_buy.clear();
  m_sell.clear();
  m_total.clear();
  int32_t marketTotal = 0;
  std::unordered_map<std::string, const SStockBuySellRow*> bySymbol;
  bySymbol.reserve(m_mainRows.size());
  for (const SStockBuySellRow& row : m_mainRows) {
    marketTotal = static_cast<int32_t>(static_cast<uint32_t>(marketTotal) + static_cast<uint32_t>(row.nTotalVolume));
    const CString symbol = ChipRecords::TrimmedSymbol(row.szStockNo, 6);
    bySymbol.emplace(std::string(symbol.GetString(), static_cast<size_t>(symbol.GetLength())), &row);
  }
  for (const SStockBrokerList& list : m_brokerLists) {
    const CString& symbol = list.strStockNo;
    int32_t total = 0, buy = 0, sell = 0;
    auto found = bySymbol.find(std::string(symbol.GetString(), static_cast<size_t>(symbol.GetLength())));
    if (found != bySymbol.end()) {
      total = found->second->nTotalVolume;
      buy = found->second->nBuyVolume;
      sell = found->second->nSellVolume;
    }
    int16_t buyCount = 0, sellCount = 0;
    for (const SBrokerBuySellRow& b : list.brokers) {
      if (b.nBuyVolume) ++buyCount;
      if (b.nSellVolume) ++sellCount;
    }
    if (total <= 0) continue;
    // The shares of one stock have one positive divisor, so the lots themselves rank the
    // brokers exactly as their shares do; the earliest of equal brokers stays the best.
    const SBrokerBuySellRow *bestTotal = nullptr, *bestBuy = nullptr, *bestSell = nullptr;
    uint32_t bestTotalLots = 0, bestBuyLots = 0, bestSellLots = 0;
    for (const SBrokerBuySellRow& b : list.brokers) {
      const uint32_t both = b.nBuyVolume + b.nSellVolume;
      if (both > bestTotalLots) bestTotalLots = both, bestTotal = &b;
      if (b.nBuyVolume > bestBuyLots) bestBuyLots = b.nBuyVolume, bestBuy = &b;
      if (b.nSellVolume > bestSellLots) bestSellLots = b.nSellVolume, bestSell = &b;
    }
    CString name;
    bool named = false;
    auto make = [&](const SBrokerBuySellRow& b) {
      if (!named) name = GetCommodityName(symbol), named = true;
      MyHotTopBroker row;
      row.strStockNo = symbol;
      row.strStockName = name;
      row.strBrokerName = GetBrokerName(CString(b.szBrokerId, 4));
      row.nBuyVolume = b.nBuyVolume;
      row.nSellVolume = b.nSellVolume;
      row.nDiff = static_cast<int32_t>(b.nBuyVolume - b.nSellVolume);
      row.nTotal = static_cast<int32_t>(b.nBuyVolume + b.nSellVolume);
      row.nBuyBrokerCount = buyCount;
      row.nSellBrokerCount = sellCount;
      return row;
    };
    const double market = static_cast<double>(marketTotal);
    if (bestTotal && static_cast<double>(bestTotal->nBuyVolume + bestTotal->nSellVolume) / market >= kHotBrokerMarketShare) {
      MyHotTopBroker row = make(*bestTotal);
      row.dRatio = static_cast<double>(bestTotal->nBuyVolume + bestTotal->nSellVolume) / total * 100;
      m_total.push_back(row);
    }
    if (bestBuy && static_cast<double>(bestBuy->nBuyVolume) / market >= kHotBrokerMarketShare) {
      MyHotTopBroker row = make(*bestBuy);
      row.dRatio = static_cast<double>(bestBuy->nBuyVolume) / total * 100;
      row.dBuyAverage = buyCount ? static_cast<double>(buy) / buyCount : 0.0;
      m_buy.push_back(row);
    }
    if (bestSell && static_cast<double>(bestSell->nSellVolume) / market >= kHotBrokerMarketShare) {
      MyHotTopBroker row = make(*bestSell);
      row.nDiff = static_cast<int32_t>(bestSell->nSellVolume - bestSell->nBuyVolume);
      row.dRatio = static_cast<double>(bestSell->nSellVolume) / total * 100;
      row.dSellAverage = sellCount ? static_cast<double>(sell) / sellCount : 0.0;
      m_sell.push_back(row);
    }
  }
  ShowSide(m_side);
}

CString CKorvixHotBrokerBuySellRpt::CellText(int row, int fieldType) const {
  const MyHotTopBroker& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eTopStockName: text = r.strStockName; break;
    case eTopStockSymbol: text = r.strStockNo; break;
    case eTopBrokerName: text = r.strBrokerName; break;
    case eTopBrokerBuyVol: text.Format("%d", static_cast<int>(r.nBuyVolume)); break;
    case eTopBrokerSelVol: text.Format("%d", static_cast<int>(r.nSellVolume)); break;
    case eTopBrokerVolDiff: text.Format("%d", r.nDiff); break;
    case eTopBrokerVolTotal: text.Format("%d", r.nTotal); break;
    case eTopBrokerVolRatio: text.Format("%.2f", r.dRatio); break;
    case eTopBrokerBuyBrkCnt: text.Format("%d", r.nBuyBrokerCount); break;
    case eTopBrokerSelBrkCnt: text.Format("%d", r.nSellBrokerCount); break;
    case eTopBrokerBuyAvg: text.Format("%.2f", r.dBuyAverage); break;
    case eTopBrokerSelAvg: text.Format("%.2f", r.dSellAverage); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixHotBrokerBuySellRpt::CellColor(int, int fieldType, int column) const {
  const COLORREF lightBlue = RGB(170, 170, 255);
  switch (fieldType) {
    case eTopBrokerBuyVol:
    case eTopBrokerSelVol: return column == 8 ? lightBlue : ChipPaletteColor(338);
    case eTopBrokerVolDiff: return column == 8 ? lightBlue : m_text;
    case eTopBrokerVolTotal: return column == 3 ? ChipPaletteColor(338) : m_text;
    case eTopBrokerVolRatio: return RGB(255, 80, 255);
    case eTopBrokerBuyBrkCnt:
    case eTopBrokerSelBrkCnt: return column == 6 ? ChipPaletteColor(310) : ChipPaletteColor(312);
    case eTopBrokerBuyAvg:
    case eTopBrokerSelAvg: return ChipPaletteColor(310);
    default: return m_text;
  }
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixHotBrokerBuySellRpt::HotBrokerRowLess {
  int fieldType;
  bool operator()(const MyHotTopBroker& a, const MyHotTopBroker& b) const {
    switch (fieldType) {
      case eTopBrokerName: return ChipTextLess(a.strBrokerName, b.strBrokerName);
      case eTopBrokerBuyVol: return a.nBuyVolume < b.nBuyVolume;
      case eTopBrokerSelVol: return a.nSellVolume < b.nSellVolume;
      case eTopBrokerVolDiff: return a.nDiff < b.nDiff;
      case eTopBrokerVolTotal: return a.nTotal < b.nTotal;
      case eTopBrokerVolRatio: return a.dRatio < b.dRatio;
      case eTopBrokerBuyAvg: return a.dBuyAverage < b.dBuyAverage;
      case eTopBrokerSelAvg: return a.dSellAverage < b.dSellAverage;
      case eTopBrokerBuyBrkCnt: return a.nBuyBrokerCount < b.nBuyBrokerCount;
      case eTopBrokerSelBrkCnt: return a.nSellBrokerCount < b.nSellBrokerCount;
      default: return ChipTextLess(a.strStockNo, b.strStockNo);
    }
  }
};

void CKorvixHotBrokerBuySellRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, HotBrokerRowLess{fieldType});
}
