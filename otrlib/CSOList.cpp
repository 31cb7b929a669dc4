#include "CSOList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CGlobalSetting.h"
#include "EMarketType.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TStockCmbOT;
using KorvixOTRProtocol::TStockOT;

// Report-row slots: RecKind kind, OrderStatus action, BSType side, Num39 shares, Qty lots,
// Value56 amount, UnitKind lot type, Flag121 channel, OrderCond condition, IsInvalid invalid.
// Work slots of the list: Work1 running quantity, Work2 settled quantity, WorkFlag hidden price,
// WorkText1 sort key, WorkText2 currency, Work4 market, Work5 trade unit, Work6 instrument
// group, WorkValue price before a change, Work7 price-changed mark.

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;

// Shares on the emerging board, lots elsewhere.
int SOListCount(const TStockOT& r) { return r.Work4 == eMarketREG ? r.Num39 : r.Qty; }

double SOListAverage(double amount, int qty, const TStockOT& r) {
  if (qty == 0) return 0;
  double price = amount / qty;
  if (r.Work6 == 11 && r.Work5 != 0) price /= r.Work5;
  return price;
}

TStockOT SOListEmpty() {
  TStockOT r;
  KorvixOTRProtocol::emptyData(&r);
  return r;
}

CString SOListGroupKey(const TStockOT& r) {
  CString orderNo = r.OrderNo;
  orderNo.Trim();
  CString key;
  key.Format("%s%s%c%c%c", r.Symbol.GetString(), orderNo.GetString(), r.OrderType, r.BSType, r.RecKind);
  return key;
}

// Each trade row's running quantity: its own added to that of the latest earlier row of its
// symbol, side and kind.
template <class Rows, class RowOf>
void SOListRunningQuantities(Rows& rows, RowOf rowOf) {
  std::map<CString, int> last;
  for (auto& item : rows) {
    TStockOT& r = rowOf(item);
    r.Work1 = 0;
    if (r.RecKind == 'O') continue;
    CString key = r.Symbol;
    key += CString(r.BSType, 1);
    key += CString(r.RecKind, 1);
    const auto found = last.find(key);
    if (found != last.end()) r.Work1 = found->second + SOListCount(r);
    if (r.Work1 == 0) r.Work1 = SOListCount(r);
    last[key] = r.Work1;
  }
}

int SOListKindRank(char kind) { return kind == 'O' ? 0 : 1; }

int SOListCompareSelector(const TStockOT& a, const TStockOT& b, int selector, const CString& ta, const CString& tb) {
  using KorvixOTRLists::CompareMembers;
  using R = TStockOT;
  int c = 0;
  switch (selector) {
    case -7:
      if ((c = CompareMembers(a, b, &R::Symbol, &R::OrderType, &R::BSType, &R::RecKind))) return c;
      if (a.RecKind == 'T' && b.RecKind == 'T') return CompareMembers(a, b, &R::Price, &R::OrderNo, &R::OrderStatus);
      if ((a.Work7 != 0) != (b.Work7 != 0)) return a.Work7 != 0 ? 1 : -1;
      if (a.Work7 != 0) return CompareMembers(a, b, &R::OrderNo, &R::Time, &R::Price, &R::OrderStatus);
      return CompareMembers(a, b, &R::PriceType, &R::Price, &R::Time, &R::OrderNo, &R::OrderStatus);
    case -5:
      return CompareMembers(a, b, &R::Symbol, &R::OrderType, &R::BSType, &R::RecKind, &R::PriceType, &R::OrderStatus);
    case -3:
      return CompareMembers(a, b, &R::Symbol, &R::OrderType, &R::BSType, &R::RecKind, &R::OrderStatus, &R::Price);
    case -2:  // the key ordering: sort-key texts, descending
      return -CompareText(a.WorkText1, b.WorkText1);
    case -1:  // the order-number ordering
      return CompareMembers(a, b, &R::OrderNo, &R::RecKind, &R::Time, &R::OrderStatus);
    case -4:  // the filter ordering: trades of an order ahead of its orders
      if ((c = CompareText(a.OrderNo, b.OrderNo)) || (c = -CompareChar(a.RecKind, b.RecKind))) return c;
      return CompareMembers(a, b, &R::Time, &R::OrderStatus);
    case 0: return CompareMembers(a, b, &R::OrderNo, &R::RecKind, &R::Time);
    case 1: return CompareMembers(a, b, &R::Symbol, &R::OrderNo, &R::RecKind, &R::Time, &R::OrderStatus);
    case 2:
      if ((c = CompareMembers(a, b, &R::Symbol, &R::OrderType, &R::BSType, &R::OrderNo, &R::RecKind, &R::Time)))
        return c;
      return -CompareNumber(a.Price, b.Price);
    case 4:
      if ((c = CompareText(a.Symbol, b.Symbol))) return c;
      [[fallthrough]];
    case 3:
      // At one time order rows come ahead of trades, of any order number.
      if ((c = CompareText(ta, tb)) || (c = SOListKindRank(a.RecKind) - SOListKindRank(b.RecKind)) ||
          (c = CompareText(a.OrderNo, b.OrderNo)) || (c = CompareText(a.Time, b.Time)) ||
          (c = CompareChar(a.OrderStatus, b.OrderStatus)))
        return c;
      // A total order, so that no two different rows tie.
      return a < b ? -1 : (b < a ? 1 : 0);
    case 5:
      return CompareText(a.Time, b.Time);
    default:
      return CompareText(a.OrderNo, b.OrderNo);
  }
}

}  // namespace

void CSOList::SortRows(std::vector<TStockOT>& rows, int selector) {
  // The time-ordered views put every order row of an order number ahead of its trades: a trade
  // sorts at its own time or at the latest order row of its order, whichever is later.
  std::vector<CString> times;
  if (selector == 3 || selector == 4) {
    std::map<CString, CString> latestOrder;
    for (const TStockOT& r : rows) {
      if (r.RecKind != 'O') continue;
      CString& t = latestOrder[r.OrderNo];
      if (CompareText(t, r.Time) < 0) t = r.Time;
    }
    times.reserve(rows.size());
    for (const TStockOT& r : rows) {
      CString t = r.Time;
      if (r.RecKind != 'O') {
        const auto found = latestOrder.find(r.OrderNo);
        if (found != latestOrder.end() && CompareText(t, found->second) < 0) t = found->second;
      }
      times.push_back(t);
    }
  }
  std::vector<size_t> index(rows.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  static const CString kNoTime;
  std::sort(index.begin(), index.end(), [&](size_t x, size_t y) {
    const CString& tx = times.empty() ? kNoTime : times[x];
    const CString& ty = times.empty() ? kNoTime : times[y];
    return SOListCompareSelector(rows[x], rows[y], selector, tx, ty) < 0;
  });
  std::vector<TStockOT> sorted;
  sorted.reserve(rows.size());
  for (size_t i : index) sorted.push_back(std::move(rows[i]));
  rows.swap(sorted);
}

void CSOList::clear() {
  m_sourceStale = false;
  m_set.clear();
  m_source.clear();
  m_display.clear();
  m_filtered.clear();
  m_combined.clear();
  m_trades.clear();
  m_tradedOrders.clear();
  m_priceMemory.clear();
  m_changedOrders.clear();
  m_totals.clear();
}

void CSOList::Prepare(TStockOT& r) const {
  r.Symbol.Trim();
  r.Work4 = KorvixOTRUtiTools::GetStockMarket(r.Symbol);
  r.Work5 = static_cast<int>(KorvixOTRUtiTools::GetTradingUnit(r.Symbol));
  r.Work6 = static_cast<int>(KorvixOTRUtiTools::GetStockGroup(r.Symbol));
  r.WorkText2 = r.Work4 == eMarketREG ? CString("台") : KorvixOTRUtiTools::GetStockCurrency(r.Symbol);
  if (r.RecKind == 'O') {
    const double unit = r.Work5;
    if (r.Work6 == 11) r.Value56 = r.Num39 * r.Price * unit;
    else if (r.UnitKind == '0')
      r.Value56 = (r.Work5 != 0 && r.Num39 % r.Work5 <= 0) ? r.Qty * r.Price * unit : r.Num39 * r.Price;
    else r.Value56 = r.Num39 * r.Price;
  }
  r.WorkText1.Format("%s%c%c%f%s", r.OrderNo.GetString(), r.RecKind, r.OrderStatus, r.Price, r.Time.GetString());
}

void CSOList::fill(TStockOT* records, int count) {
  clear();
  for (int i = 0; records && i < count; ++i) {
    TStockOT& r = records[i];
    if (r.BrokerId.IsEmpty() && r.Account.IsEmpty()) continue;
    Prepare(r);
    Take(r, true);
  }
  m_source.assign(m_set.begin(), m_set.end());
  SettleQuantities();
  for (TStockOT& r : m_source) {
    const auto remembered = m_priceMemory.find(r.OrderNo);
    if (r.OrderStatus == '6' && remembered != m_priceMemory.end()) r.WorkValue = remembered->second;
    m_priceMemory[r.OrderNo] = r.Price;
    if (m_changedOrders.count(r.OrderNo)) r.Work7 = 1;
  }
  FilterStep();
  m_totals.fill(m_source);
  Rebuild(false, true);
}

// A record into the set: a change ('6') marks its order changed when markChange, a trade its
// order traded.
void CSOList::Take(TStockOT& r, bool markChange) {
  if (markChange && r.OrderStatus == '6') {
    r.Work7 = 1;
    m_changedOrders.insert(r.OrderNo);
  }
  if (r.RecKind == 'T') {
    m_trades.push_back(r);
    m_tradedOrders.insert(r.OrderNo);
  }
  m_set.insert(r);
}

void CSOList::add(TStockOT r, int rebuild) {
  Prepare(r);
  if (r.RecKind == 'O' && m_changedOrders.count(r.OrderNo)) r.Work7 = 1;
  Take(r, r.RecKind == 'O');
  // Pushed records arrive faster than the window shows them: the source list is brought up to
  // date once, when it is next read.
  m_sourceStale = true;
  if (rebuild) addCal();
}

void CSOList::RefreshSource() {
  if (!m_sourceStale) return;
  m_sourceStale = false;
  m_source.assign(m_set.begin(), m_set.end());
  SortRows(m_source, -1);
  m_priceMemory.clear();
  for (TStockOT& row : m_source) {
    if (row.RecKind != 'O') continue;
    if (m_changedOrders.count(row.OrderNo)) row.Work7 = 1;
    const auto remembered = m_priceMemory.find(row.OrderNo);
    if (remembered != m_priceMemory.end()) row.WorkValue = remembered->second;
    m_priceMemory[row.OrderNo] = row.Price;
  }
}

void CSOList::addCal() {
  RefreshSource();
  m_totals.fill(m_source);
  SettleQuantities();
  Rebuild(true, true);
}

void CSOList::SettleQuantities() {
  for (TStockOT& r : m_source) r.Work2 = 0;
  SortRows(m_source, -1);
  for (size_t k = 0; k < m_source.size(); ++k) {
    TStockOT& entry = m_source[k];
    if (entry.RecKind != 'O' || entry.OrderStatus != '1') continue;
    int settled = 0;
    for (size_t i = k; i < m_source.size() && m_source[i].OrderNo == entry.OrderNo; ++i) {
      const TStockOT& r = m_source[i];
      const bool tradeOrCut = r.RecKind == 'T' || (r.RecKind == 'O' && (r.OrderStatus == '2' || r.OrderStatus == '3' ||
                                                                         r.OrderStatus == '9'));
      if (r.Work4 == eMarketREG) {
        if (tradeOrCut) settled += r.Num39;
      } else if (tradeOrCut || r.IsInvalid != 0 || r.OrderCond == '3' || r.OrderCond == '4') {
        settled += r.Qty;
      }
    }
    const int own = entry.Work4 == eMarketREG ? entry.Num39 : entry.Qty;
    entry.Work2 = std::min(settled, own);
  }
}

void CSOList::FilterStep() {
  SortRows(m_source, -4);
  m_display.clear();
  m_filtered.clear();
  size_t runStart = 0;
  for (size_t i = 0; i < m_source.size(); ++i) {
    TStockOT& r = m_source[i];
    if (i > 0 && m_source[i - 1].OrderNo != r.OrderNo) runStart = i;
    if (!m_display.empty() && r.RecKind == 'O' && (r.OrderStatus == '3' || r.OrderStatus == '9')) {
      bool touched = false;
      for (size_t j = runStart; j < m_source.size() && m_source[j].OrderNo == r.OrderNo; ++j) {
        const TStockOT& s = m_source[j];
        if (s.RecKind == 'T' || (s.RecKind == 'O' && s.OrderStatus == '2')) touched = true;
      }
      if (!touched) {
        while (!m_display.empty() && m_display.back().OrderNo == r.OrderNo) {
          r.Flag121 = m_display.back().Flag121;
          m_display.pop_back();
        }
      }
    }
    const bool board = r.UnitKind == '0' || r.Work4 == eMarketREG;
    bool groupPasses = false;
    switch (m_group) {
      case 0:
        groupPasses = r.RecKind == 'O' && board;
        break;
      case 1:
        groupPasses = r.RecKind == 'T' && board;
        break;
      case 2:
        groupPasses = board;
        break;
      case 3:
        groupPasses = r.UnitKind == '2' && r.Work4 != eMarketREG;
        break;
      default:
        break;
    }
    bool currencyPasses = true;
    if (!m_currency.IsEmpty()) {
      if (m_currency != "台") currencyPasses = r.WorkText2 == m_currency;
      else if (r.WorkText2 == "台" || r.WorkText2.IsEmpty()) currencyPasses = true;
      else currencyPasses = m_group == 2 ? r.Work4 == eMarketREG : r.Work4 != eMarketREG;
    }
    if (groupPasses && currencyPasses) m_display.push_back(r);
  }
  m_filtered = m_display;
}

bool CSOList::SplitView() const { return (m_group == 2 && m_scrType == 0) || (m_group == 3 && m_zeroScrType == 0); }

void CSOList::Rebuild(bool filter, bool oddLotsCombined) {
  RefreshSource();
  if (filter) FilterStep();
  combineData(m_dataType);
  SortRows(m_display, m_dataType == 2 ? -3 : m_sortMethod);
  if (m_group == 2 || (m_group == 3 && oddLotsCombined)) {
    if (m_dataType == 2) SUM_OTVecttoCmbOTVect();
    else DIV_OTVecttoCmbOTVect();
    calTotalCmbQTY();
  } else {
    calTotalQTY();
  }
  InsertSpaces();
}

void CSOList::combineData(int dataType) {
  if (dataType == 0) {
    SortRows(m_display, -2);
    std::vector<TStockOT> merged;
    for (const TStockOT& r : m_display) {
      if (r.RecKind == 'T' && !merged.empty()) {
        TStockOT& last = merged.back();
        if (last.RecKind == 'T' && last.OrderNo == r.OrderNo && last.Price == r.Price) {
          last.Qty += r.Qty;
          last.Num39 += r.Num39;
          last.Value56 += r.Value56;
          last.Work4 = r.Work4;
          continue;
        }
      }
      merged.push_back(r);
    }
    m_display.swap(merged);
  } else if (dataType == 2) {
    SumRows();
  }
}

void CSOList::SumRows() {
  const int m = m_sortMethod;
  std::set<CString> cancelled;
  std::set<CString> changedKeys;
  for (TStockOT& r : m_display) {
    if (r.OrderStatus == '3' || r.OrderStatus == '9') {
      if (m_tradedOrders.count(r.OrderNo)) r.OrderStatus = '2';
      else cancelled.insert(r.OrderNo);
    } else if (r.OrderStatus == '6') {
      changedKeys.insert(SOListGroupKey(r));
    }
  }
  SortRows(m_display, m == 2 ? -7 : -5);
  std::vector<TStockOT> w;
  for (TStockOT r : m_display) {
    if (cancelled.count(r.OrderNo) || r.OrderStatus == '3' || r.OrderStatus == '9') continue;
    const bool changed = changedKeys.count(SOListGroupKey(r)) > 0;
    const bool isOrder = r.RecKind == 'O';
    const bool startRule = changed ? (m == 5 || !(isOrder && r.OrderStatus == '1')) : true;
    const bool priceRule = changed ? true : (m == 2 && !w.empty() ? w.back().Price == r.Price : true);
    bool conditionRule = true;
    if (isOrder && m == 2) {
      conditionRule = r.OrderCond == '0' || r.OrderCond == ' ';
      if (conditionRule && !w.empty())
        conditionRule = (w.back().OrderCond == '0' && r.OrderCond == '0') || (w.back().OrderCond == ' ' && r.OrderCond == ' ');
    }
    const bool sameRow = !w.empty() && w.back().Symbol == r.Symbol && w.back().OrderType == r.OrderType &&
                         w.back().BSType == r.BSType && w.back().RecKind == r.RecKind &&
                         w.back().PriceType == r.PriceType;
    if (sameRow && startRule && priceRule && conditionRule) {
      TStockOT& p = w.back();
      if (isOrder && r.OrderStatus == '2') {
        p.Qty -= r.Qty;
        p.Num39 -= r.Num39;
        p.Work2 -= SOListCount(r);
        p.Value56 -= r.Value56;
      } else if (isOrder && r.OrderStatus == '6') {
        const double f = p.Work6 == 11 ? p.Work5 : 1;
        p.Value56 = p.Value56 - f * r.Num39 * r.WorkValue + (f * r.Num39 * r.Price + 0.00000001);
        if (p.Num39 != 0 && f != 0) p.Price = p.Value56 / p.Num39 / f;
      } else if (isOrder && r.OrderStatus > '2') {
        // other changes leave the summed row as it is
      } else {
        p.Qty += r.Qty;
        p.Num39 += r.Num39;
        p.Work2 += r.Work2;
        p.Value56 += r.Value56;
        p.Time = r.Time;
        if (r.IsInvalid) p.IsInvalid = r.IsInvalid;
        if (m != 2) p.Price = SOListAverage(p.Value56, p.Num39, p);
      }
      if (m == 5 && r.PriceType == '1') p.WorkFlag = '1';
      if (r.Work4 == eMarketREG && r.Work6 != 11 && (p.UnitKind == '2' || r.UnitKind == '2')) p.UnitKind = '2';
    } else {
      if (m != 2 && !w.empty()) w.back().Price = SOListAverage(w.back().Value56, w.back().Num39, w.back());
      if (m == 5 && r.PriceType == '1') r.WorkFlag = '1';
      if (r.OrderStatus < '2') w.push_back(r);
    }
    if (!w.empty() && w.back().Qty == 0) w.pop_back();
  }

  SortRows(w, -3);
  m_display.clear();
  const bool singleItem = VeskConfig::CGlobalSetting::Instance().GetOTRSummarizeSingleItem();
  TStockOT s = SOListEmpty();
  auto emit = [&] {
    if (s.RecKind == 'P' || s.RecKind == 'Z') {
      m_display.push_back(s);
      return;
    }
    if (!singleItem || s.RecKind == ' ') return;
    if (s.RecKind == 'O') {
      s.RecKind = 'P';
      const int qty = s.Work6 == 11 ? s.Num39 * s.Work5 : s.Num39;
      s.Price = qty == 0 ? 0 : s.Value56 / qty;
    } else {
      s.RecKind = 'Z';
      s.Price = s.Num39 == 0 ? 0 : s.Value56 / s.Num39;
    }
    if (s.PriceType == '1') s.WorkFlag = '1';
    m_display.push_back(s);
  };
  for (const TStockOT& d : w) {
    if (!m_display.empty()) {
      const TStockOT& last = m_display.back();
      if (last.Symbol == d.Symbol && last.OrderType == d.OrderType && last.BSType == d.BSType &&
          last.RecKind == d.RecKind) {
        m_display.push_back(d);
        s.RecKind = (s.RecKind == 'O' || s.RecKind == 'P') ? 'P' : 'Z';
        s.OrderType = d.OrderType;
        s.BSType = d.BSType;
        s.Work5 = d.Work5;
        s.Time = d.Time;
        s.UnitKind = d.UnitKind;
        s.Work4 = d.Work4;
        s.Qty += d.Qty;
        s.Num39 += d.Num39;
        s.Value56 += d.Value56;
        s.Work2 += d.Work2;
        s.Price = SOListAverage(s.Value56, s.Num39, s);
        if (s.PriceType == '1' || s.Value56 == 0) s.WorkFlag = '1';
        continue;
      }
    }
    if (m != 5) emit();
    m_display.push_back(d);
    s = d;
  }
  if (m != 5) emit();
}

void CSOList::DIV_OTVecttoCmbOTVect() {
  m_combined.clear();
  struct Pair {
    std::vector<TStockOT> orders;
    std::vector<TStockOT> trades;
  };
  std::vector<Pair> pairs;
  std::map<CString, size_t> index;
  const bool byTime = m_sortMethod == 3 || m_sortMethod == 4;
  for (const TStockOT& r : m_display) {
    if (r.RecKind == 'O') {
      const auto found = index.find(r.OrderNo);
      if (found == index.end() || byTime) {
        pairs.push_back(Pair{{r}, {}});
        index[r.OrderNo] = pairs.size() - 1;
      } else {
        pairs[found->second].orders.push_back(r);
      }
    } else if (r.RecKind == 'T') {
      const auto found = index.find(r.OrderNo);
      if (found != index.end()) {
        pairs[found->second].trades.push_back(r);
        continue;
      }
      TStockOT made;
      made.RecKind = 'O';
      made.OrderNo = r.OrderNo;
      made.Symbol = r.Symbol;
      made.OrderType = r.OrderType;
      made.BSType = r.BSType;
      made.OrderCond = r.OrderCond;
      made.PriceType = r.PriceType;
      pairs.push_back(Pair{{made}, {r}});
    }
  }
  const TStockOT blank = SOListEmpty();
  for (const Pair& p : pairs) {
    const size_t n = std::max(p.orders.size(), p.trades.size());
    for (size_t j = 0; j < n; ++j)
      m_combined.push_back(TStockCmbOT{j < p.orders.size() ? p.orders[j] : blank, j < p.trades.size() ? p.trades[j] : blank});
  }
}

void CSOList::SUM_OTVecttoCmbOTVect() {
  m_combined.clear();
  const TStockOT blank = SOListEmpty();
  TStockOT blankOrder = blank;
  blankOrder.OrderCond = ' ';
  TStockCmbOT s{blank, blank};
  TStockOT lastOrder = blank;
  TStockOT lastTrade = blank;
  auto appendSubtotal = [&] {
    s.OrderPart.OrderCond = ' ';
    m_combined.push_back(s);
    s = TStockCmbOT{blank, blank};
    lastTrade = blank;
  };
  for (const TStockOT& d : m_display) {
    if (s.OrderPart.RecKind == 'P' && (d.Symbol != s.OrderPart.Symbol || d.OrderType != s.OrderPart.OrderType ||
                                       d.BSType != s.OrderPart.BSType)) {
      s.TradePart = lastTrade;
      s.TradePart.RecKind = 'Z';
      appendSubtotal();
    }
    if (d.RecKind == 'O') {
      m_combined.push_back(TStockCmbOT{d, blank});
      lastOrder = d;
      lastTrade = blank;
    } else if (d.RecKind == 'P') {
      s.OrderPart = d;
    } else if ((d.RecKind == 'T' || d.RecKind == 'Z') && !m_combined.empty()) {
      TStockCmbOT* target = nullptr;
      for (TStockCmbOT& c : m_combined) {
        if (c.OrderPart.Symbol == d.Symbol && c.OrderPart.BSType == d.BSType && c.OrderPart.OrderType == d.OrderType &&
            c.TradePart.Symbol.IsEmpty()) {
          target = &c;
          break;
        }
      }
      if (d.RecKind == 'T') {
        // A trade no order row can hold gets a row of its own rather than vanishing.
        if (target) target->TradePart = d;
        else m_combined.push_back(TStockCmbOT{blankOrder, d});
        lastTrade = d;
      } else {
        if (!target && s.OrderPart.RecKind != 'P') {
          s.OrderPart = lastOrder;
          s.OrderPart.RecKind = 'P';
        }
        s.TradePart = d;
        appendSubtotal();
      }
    } else {
      m_combined.push_back(TStockCmbOT{blankOrder, d});
      lastTrade = blank;
    }
  }
  if (s.OrderPart.RecKind == 'P') {
    s.TradePart = lastTrade;
    s.TradePart.RecKind = 'Z';
    appendSubtotal();
  }
}

void CSOList::calTotalQTY() {
  SOListRunningQuantities(m_display, [](TStockOT& r) -> TStockOT& { return r; });
}

void CSOList::calTotalCmbQTY() {
  SOListRunningQuantities(m_combined, [](auto& row) -> TStockOT& { return row.TradePart; });
}

void CSOList::InsertSpaces() {
  if (!m_spaceMode) return;
  if (SplitView()) {
    if (m_combined.size() < 2) return;
    std::vector<TStockCmbOT> spaced;
    TStockCmbOT blank;
    KorvixOTRProtocol::emptyData(&blank);
    for (size_t i = 0; i < m_combined.size(); ++i) {
      spaced.push_back(m_combined[i]);
      if (i + 1 < m_combined.size()) {
        const CString& next = m_combined[i + 1].OrderPart.Symbol;
        if (!next.IsEmpty() && next != m_combined[i].OrderPart.Symbol) spaced.push_back(blank);
      }
    }
    m_combined.swap(spaced);
    return;
  }
  if (m_display.size() < 2) return;
  std::vector<TStockOT> spaced;
  const TStockOT blank = SOListEmpty();
  for (size_t i = 0; i < m_display.size(); ++i) {
    spaced.push_back(m_display[i]);
    if (i + 1 < m_display.size()) {
      const TStockOT& a = m_display[i];
      const TStockOT& b = m_display[i + 1];
      if (a.Symbol != b.Symbol || a.OrderType != b.OrderType || a.BSType != b.BSType) spaced.push_back(blank);
    }
  }
  m_display.swap(spaced);
}

int CSOList::size() const {
  return static_cast<int>(SplitView() ? m_combined.size() : m_display.size());
}

TStockOT CSOList::getRecNo(int index) const { return KorvixOTRLists::RowAt(m_display, index); }
TStockCmbOT CSOList::getCmbRecNo(int index) const { return KorvixOTRLists::RowAt(m_combined, index); }

int CSOList::SetDataGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { Rebuild(true, true); });
}

int CSOList::SetDataType(int dataType) {
  return KorvixOTRLists::SetAndRebuild(m_dataType, dataType, [this] { Rebuild(true, true); });
}

int CSOList::SetSortMethod(int sortMethod) {
  return KorvixOTRLists::SetAndRebuild(m_sortMethod, sortMethod, [this] { Rebuild(true, true); });
}

void CSOList::SetCurrencyType(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  Rebuild(true, true);
}

void CSOList::SetALL(int group, int dataType, int sortMethod, int currency) {
  const CString text = KorvixOTRUtiTools::GetChangeCurrency(currency);
  const bool refilter = group != m_group || text != m_currency;
  m_group = group;
  m_dataType = dataType;
  m_sortMethod = sortMethod;
  m_currency = text;
  if (m_set.empty()) return;
  if (!refilter) m_display = m_filtered;
  Rebuild(refilter, true);
}

void CSOList::setZeroDispalyType(TZeroType type) {
  m_zeroType = type;
  Rebuild(true, false);
}

void CSOList::setInsertSpaceMode(int mode) {
  m_spaceMode = mode;
  Rebuild(true, true);
}

int CSOList::getPagesTotalCount() const {
  double n = 0;
  double d = m_pageRows;
  if (SplitView()) {
    n = static_cast<double>(m_combined.size());
  } else {
    n = static_cast<double>(m_display.size());
    if (m_scrType != 1) d *= 2;
  }
  if (d <= 0) return 0;
  return static_cast<int>(std::ceil(n / d));
}
