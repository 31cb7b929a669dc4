#include "CKorvixMarginDiffRpt.h"

#include <cstring>
#include <map>
#include <string>

#include "ChipRowSort.h"
#include "NumberDisplayFormat.h"
#include "ServiceRecords.h"

namespace {

const CKorvixChipReport::SChipLook kMarginDiffLook{1, 28, "台灣50 ", 1, true, false, true, false, true};

CKorvixMarginDiffRpt::MY_STA_HBOURU MarginDiffRow(const OrderType::STA_HBOURU& r) {
  CKorvixMarginDiffRpt::MY_STA_HBOURU row{};
  std::memcpy(row.szStockNo, r.szStockNo, 6);
  row.cCode = r.cCode;
  row.nFinanceLeft = r.nFinanceLeft;
  row.nFinanceLimit = r.nFinanceLimit;
  row.nBearishLeft = r.nBearishLeft;
  row.nClosePrice = r.nClosePrice;
  if (r.nFinanceLimit >= 1) {
    row.dFinanceUsing = static_cast<double>(r.nFinanceLeft) / r.nFinanceLimit * 100;
    row.dBearishUsing = static_cast<double>(r.nBearishLeft) / r.nFinanceLimit * 100;
  }
  if (r.nFinanceLeft >= 1) row.dFinancingRatio = static_cast<double>(r.nBearishLeft) / r.nFinanceLeft * 100;
  return row;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMarginDiffRpt, CKorvixChipReport)

CKorvixMarginDiffRpt::CKorvixMarginDiffRpt() : CKorvixChipReport(kMarginDiffLook) {}

std::deque<CKorvixMultiHeaderListCtrl::SColumn> CKorvixMarginDiffRpt::Columns(int) const {
  return {{"COL_STOCK_NAME_S", 10},    {"COL_STOCK_SYMBOL_S", 7}, {"COL_FINANCE_LEFT", 6},
          {"COL_FINANCE_INCREASE", 5}, {"COL_FINANCE_USING", 5},  {"COL_BEARISH_LEFT", 6},
          {"COL_BEARISH_INCREASE", 5}, {"COL_BEARISH_USING", 5},  {"COL_FINANCING_RATIO", 5},
          {"COL_CLOSE_PRICE", 7},      {"COL_PRICE_RATE", 5}};
}

void CKorvixMarginDiffRpt::ChangeMarket(int market) {
  if (market == m_market) return;
  if (m_firstDate > 0 && m_secondDate > 0)
    ChangeDate(market, m_firstDate, m_secondDate);
  else
    GetLastData(market);
}

void CKorvixMarginDiffRpt::ChangeDate(int market, int firstDate, int secondDate) {
  m_secondDate = secondDate;
  m_firstArrival = true;
  m_firstDate = firstDate;
  RequestOne(market, m_kind, firstDate, false);
}

LRESULT CKorvixMarginDiffRpt::OnArrival(int market, const PSC::SF9MarketData& block) {
  const int date = ChipRecords::DataDate(block);
  if (market != m_market || block.nKind != m_kind) return 0;
  if (!TakeOpenRequest(block.nKind, date)) return 0;
  TakeDates(block);
  if (m_firstArrival) {
    m_firstArrival = false;
    m_firstDate = date;
    m_firstDay = ChipRecords::MarginRows(block);
    if (m_secondDate == -1)
      m_secondDate = m_dates.size() >= 2 ? static_cast<int>(m_dates[m_dates.size() - 2]) : m_firstDate;
    if (m_secondDate != m_firstDate) {
      SetTimer(ID_TIMER_FETCH_BY_DATE, 100, nullptr);
      return 1;
    }
    m_secondDay = m_firstDay;
  } else if (date == m_secondDate) {
    m_secondDay = ChipRecords::MarginRows(block);
    if (m_secondDate < m_firstDate) {
      m_firstDay.swap(m_secondDay);
      std::swap(m_firstDate, m_secondDate);
    }
  }
  CompleteAnswer(false, false, kChipAnswerComplete);
  return 1;
}

void CKorvixMarginDiffRpt::HandleData() {
  m_arrival.clear();
  m_shown.clear();
  if (m_firstDate == m_secondDate) {
    for (const auto& r : m_firstDay) m_arrival.push_back(MarginDiffRow(r));
  } else {
    std::map<std::string, const OrderType::STA_HBOURU*> earlier;
    for (const auto& r : m_firstDay) earlier.emplace(std::string(r.szStockNo, 6), &r);
    for (const auto& r : m_secondDay) {
      MY_STA_HBOURU row = MarginDiffRow(r);
      auto found = earlier.find(std::string(r.szStockNo, 6));
      if (found != earlier.end()) {
        const OrderType::STA_HBOURU& e = *found->second;
        row.nFinanceIncrease = static_cast<int32_t>(static_cast<uint32_t>(r.nFinanceLeft) - static_cast<uint32_t>(e.nFinanceLeft));
        row.nBearishIncrease = static_cast<int32_t>(static_cast<uint32_t>(r.nBearishLeft) - static_cast<uint32_t>(e.nBearishLeft));
        if (e.nClosePrice != 0)
          row.dPriceRate = (static_cast<double>(r.nClosePrice) - e.nClosePrice) / e.nClosePrice * 100;
      }
      m_arrival.push_back(row);
    }
  }
  m_shown = m_arrival;
}

CString CKorvixMarginDiffRpt::SelectedNoticeText(int row) const {
  CString text;
  text.Format("%*.*s", 6, 6, m_shown[static_cast<size_t>(row)].szStockNo);
  return text;
}

CString CKorvixMarginDiffRpt::CellText(int row, int fieldType) const {
  const MY_STA_HBOURU& r = m_shown[static_cast<size_t>(row)];
  CString text;
  switch (fieldType) {
    case eStockNameS: text = GetCommodityName(r.szStockNo); break;
    case eStockSymbolS: text = r.szStockNo; break;
    case eFinanceLeft: text.Format("%d", r.nFinanceLeft); break;
    case eFinanceIncrease: text.Format("%d", r.nFinanceIncrease); break;
    case eFinanceUsing: text.Format("%.1f", r.dFinanceUsing); break;
    case eBearishLeft: text.Format("%d", r.nBearishLeft); break;
    case eBearishIncrease: text.Format("%d", r.nBearishIncrease); break;
    case eBearishUsing: text.Format("%.1f", r.dBearishUsing); break;
    case eFinancingRatio: text.Format("%.1f", r.dFinancingRatio); break;
    case eClosePrice: VeskUtility::NumberFormatA(text, static_cast<LONG>(r.nClosePrice), 2, 0, 1); break;
    case ePriceRate: text.Format("%.2f", r.dPriceRate); break;
    default: break;
  }
  return text;
}

COLORREF CKorvixMarginDiffRpt::CellColor(int row, int fieldType, int) const {
  switch (fieldType) {
    case eFinanceLeft:
    case eBearishLeft:
    case eFinancingRatio: return ChipPaletteColor(306);
    case eFinanceUsing:
    case eBearishUsing: return ChipPaletteColor(298);
    case ePriceRate: {
      const double rate = m_shown[static_cast<size_t>(row)].dPriceRate;
      return ChipPaletteColor(rate > 0 ? 4 : rate < 0 ? 8 : 6);
    }
    default: return m_text;
  }
}

// Whether row a has the smaller key of the sort column's field type; the sort applies the direction.
struct CKorvixMarginDiffRpt::MarginDiffRowLess {
  int fieldType;
  bool operator()(const MY_STA_HBOURU& a, const MY_STA_HBOURU& b) const {
    switch (fieldType) {
      case eFinanceLeft: return a.nFinanceLeft < b.nFinanceLeft;
      case eFinanceIncrease: return a.nFinanceIncrease < b.nFinanceIncrease;
      case eFinanceUsing: return a.dFinanceUsing < b.dFinanceUsing;
      case eBearishLeft: return a.nBearishLeft < b.nBearishLeft;
      case eBearishIncrease: return a.nBearishIncrease < b.nBearishIncrease;
      case eBearishUsing: return a.dBearishUsing < b.dBearishUsing;
      case eFinancingRatio: return a.dFinancingRatio < b.dFinancingRatio;
      case eClosePrice: return a.nClosePrice < b.nClosePrice;
      case ePriceRate: return a.dPriceRate < b.dPriceRate;
      default: return ChipTextLess(a.szStockNo, b.szStockNo);
    }
  }
};

void CKorvixMarginDiffRpt::SortRows(int fieldType, int direction) {
  ChipStableSort(m_shown, direction, MarginDiffRowLess{fieldType});
}
