#include "CKorvixMainAccessBuySellRpt.h"

#include <cstring>

#include "ChipRowSort.h"
#include "ServiceRecords.h"

namespace {
const CKorvixChipReport::SChipLook kMainAccessBuySellLook{5, 30, "台灣50 ", 1, false, false, true, false, true};
}

IMPLEMENT_DYNAMIC(CKorvixMainAccessBuySellRpt, CKorvixChipReport)

CKorvixMainAccessBuySellRpt::CKorvixMainAccessBuySellRpt() : CKorvixChipSidesReport(kMainAccessBuySellLook) {}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixMainAccessBuySellRpt::Columns(int side) const {
  return {{"COL_STOCK_NAME_S", 10},
          {"COL_STOCK_SYMBOL_S", 5},
          {"COL_BUY_VOLUNM", 6},
          {"COL_SELL_VOLUNM", 6},
          {side ? "COL_SELL_VOLUNM_S" : "COL_BUY_VOLUNM_S", 6},
          {side ? "COL_SELL_AMOUNT" : "COL_BUY_AMOUNT", 7},
          {"COL_TOTAL_VOLUNM_S", 6}};
}

CString CKorvixMainAccessBuySellRpt::CellText(int row, int fieldType) const {
  const MySTOTAL_STRU& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eStockNameS: text = r.szName; break;
    case eStockSymbolS: text = r.szStockNo; break;
    case eBuyVolunm: text.Format("%d", r.nBuyVolume); break;
    case eSellVolunm: text.Format("%d", r.nSellVolume); break;
    case eBuyVolunmS:
    case eSellVolunmS: text.Format("%d", r.nNet); break;
    case eBuyAmount: text.Format("%d", r.nBuyAmount); break;
    case eSellAmount: text.Format("%d", r.nSellAmount); break;
    case eTotalVolunmS: text.Format("%d", r.nTotalVolume); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixMainAccessBuySellRpt::CellColor(int, int fieldType, int) const {
  switch (fieldType) {
    case eBuyVolunm: return ChipPaletteColor(338);
    case eSellVolunm: return ChipPaletteColor(306);
    case eBuyVolunmS:
    case eBuyAmount: return ChipPaletteColor(318);
    case eSellVolunmS:
    case eSellAmount: return ChipPaletteColor(314);
    default: return m_text;
  }
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixMainAccessBuySellRpt::MainAccessBuySellRowLess {
  int fieldType;
  bool operator()(const MySTOTAL_STRU& a, const MySTOTAL_STRU& b) const {
    auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    switch (fieldType) {
      case eBuyVolunmS:
      case eSellVolunmS: return a.nNet < b.nNet;
      case eBuyVolunm: return u(a.nBuyVolume) < u(b.nBuyVolume);
      case eSellVolunm: return u(a.nSellVolume) < u(b.nSellVolume);
      case eBuyAmount: return u(a.nBuyAmount) < u(b.nBuyAmount);
      case eSellAmount: return u(a.nSellAmount) < u(b.nSellAmount);
      case eTotalVolunmS: return u(a.nTotalVolume) < u(b.nTotalVolume);
      default: return ChipTextLess(a.szStockNo, b.szStockNo);
    }
  }
};

void CKorvixMainAccessBuySellRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, MainAccessBuySellRowLess{fieldType});
}

LRESULT CKorvixMainAccessBuySellRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  if (market != m_market || block.nKind != m_kind) return 0;
  if (!TakeOpenRequest(block.nKind, ChipRecords::DataDate(block))) return 0;
  TakeDates(block);
  m_source = ChipRecords::MainForceRows(block);
  CompleteAnswer(true, true, kChipAnswerComplete);
  return 1;
}

void CKorvixMainAccessBuySellRpt::HandleData() {
  EmptySides();
  for (const SStockBuySellRow& source : m_source) {
    MySTOTAL_STRU row{};
    std::memcpy(row.szStockNo, source.szStockNo, 6);
    const CString name = ChipRecords::CutToWidth(GetCommodityName(row.szStockNo), 40);
    std::memcpy(row.szName, name.GetString(), static_cast<size_t>(std::min(name.GetLength(), 40)));
    row.nTotalVolume = source.nTotalVolume;
    row.nBuyVolume = source.nBuyVolume;
    row.nSellVolume = source.nSellVolume;
    row.nBuyAmount = source.nBuyAmount;
    row.nSellAmount = source.nSellAmount;
    row.nNet = static_cast<int32_t>(static_cast<uint32_t>(source.nBuyVolume) - static_cast<uint32_t>(source.nSellVolume));
    (row.nNet < 0 ? m_sell : m_buy).push_back(row);
  }
  ShowSide(m_side);
}
