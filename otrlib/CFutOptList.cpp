#include "CFutOptList.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTROrderSteps.h"
#include "KorvixOTRUtiTools.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TFutureOT3;
using KorvixOTRProtocol::TOptionOT;

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;

int FopTieBreak(const TFutureOT3& a, const TFutureOT3& b) {
  using R = TFutureOT3;
  if (const int c = KorvixOTRLists::CompareOrderIdentity(a, b)) return c;
  return KorvixOTRLists::CompareMembers(a, b, &R::MarketType, &R::ContractId, &R::Symbol, &R::Month, &R::Strike,
                                        &R::CallPut, &R::BSType, &R::OpenClose, &R::Price, &R::Price2, &R::Qty);
}

// Key 2 orders as key -3 under groups 0 and 1.
int FopEffectiveKey(int key, int groupMode) { return key == 2 && (groupMode == 0 || groupMode == 1) ? -3 : key; }

bool FopIsTextKey(int key, int groupMode) {
  key = FopEffectiveKey(key, groupMode);
  return key == -3 || key == -2 || key == -1 || key == 1 || key == 2;
}

// Key text of a row; false when the key compares fields. Key 2 depends on the group mode.
bool FopKeyText(int key, int groupMode, const TFutureOT3& r, CString& out) {
  using namespace KorvixOTRLists;
  if (!FopIsTextKey(key, groupMode)) return false;
  key = FopEffectiveKey(key, groupMode);
  CString mt;
  mt.Format("%d", r.MarketType);
  const CString kind(r.RecKind, 1), side(r.BSType, 1), openClose(r.OpenClose, 1);
  auto contract = [&r] { return Pad7(r.Symbol) + r.Month + Num8(r.Strike) + CString(r.CallPut, 1); };
  switch (key) {
    case -3: out = mt + contract() + side + openClose + kind + Num8(r.Price); break;
    case -2: out = mt + Pad5(r.OrderNo) + side + openClose + kind + StatusRank(r.OrderStatus) + Num8(r.Price); break;
    case -1: out = mt + Pad5(r.OrderNo) + side + openClose + kind + StatusRank(r.OrderStatus); break;
    case 1: out = mt + contract() + Pad5(r.OrderNo) + kind + StatusRank(r.OrderStatus) + r.Time; break;
    default:
      out = groupMode == 2 ? mt + contract() + side + openClose + Pad5(r.OrderNo) + kind + Num8(r.Price) : CString();
  }
  return true;
}

int FopFieldCompare(int key, const TFutureOT3& a, const TFutureOT3& b) {
  using KorvixOTRLists::CompareMembers;
  using R = TFutureOT3;
  using KorvixOTRLists::StatusRank;
  int c;
  switch (key) {
    case 0:
      if ((c = CompareNumber(a.MarketType, b.MarketType)) || (c = CompareText(a.OrderNo, b.OrderNo)) ||
          (c = CompareChar(a.RecKind, b.RecKind)) ||
          (c = CompareText(StatusRank(a.OrderStatus), StatusRank(b.OrderStatus))))
        return c;
      return CompareText(a.Time, b.Time);
    case 3: return CompareText(a.Time, b.Time);
    default: return CompareMembers(a, b, &R::MarketType, &R::OrderNo);
  }
}

// The order of the list's sorts: the key (text or fields), then the tie break.
int FopCompare(int key, bool textKey, const TFutureOT3& a, const CString& keyA, const TFutureOT3& b,
               const CString& keyB) {
  const int c = textKey ? CompareText(keyA, keyB) : FopFieldCompare(key, a, b);
  return c != 0 ? c : FopTieBreak(a, b);
}

// Sorts rows by key; with keysOut the rows' key texts in the new order (empty for a field key).
void FopSort(std::vector<TFutureOT3>& rows, int key, int groupMode, std::vector<CString>* keysOut = nullptr) {
  KorvixOTRLists::SortRowsByKey(
      rows, FopIsTextKey(key, groupMode),
      [key, groupMode](const TFutureOT3& r, CString& out) { FopKeyText(key, groupMode, r, out); },
      [key](const TFutureOT3& a, const TFutureOT3& b) { return FopFieldCompare(key, a, b); }, FopTieBreak, keysOut);
}

// ---- the steps of the list, on any run of rows: the whole list or the rows of one order ----

// Done quantities from the later records of each order.
void FopNonTrade(std::vector<TFutureOT3>& rows, int groupMode) {
  for (TFutureOT3& r : rows) r.DoneQty = 0;
  KorvixOTRLists::InheritFromEntry(rows);
  FopSort(rows, -1, groupMode);
  KorvixOTRLists::AccumulateDone(rows,
                                 [&rows](size_t a, size_t b) { return rows[a].ContractId == rows[b].ContractId; });
}

struct FopFilter {
  int group;
  int marketType;
  CString currency;
};

// The shown rows of source (sorted by key 0 and given the entry prices on the way), closing
// records replacing their order's rows.
void FopFilterRows(std::vector<TFutureOT3>& source, std::vector<TFutureOT3>& shown, const FopFilter& filter,
                   int groupMode) {
  FopSort(source, 0, groupMode);
  shown.clear();
  KorvixOTRLists::InheritFromEntry(source);
  const std::set<CString> keptOpen = KorvixOTRLists::OrdersKeptOpen(source);
  const std::map<CString, size_t> entries = KorvixOTRLists::EntryIndex(source, true);
  for (TFutureOT3& r : source) {
    const bool closing = r.RecKind == 'O' && (r.OrderStatus == '3' || r.OrderStatus == '5');
    if (!shown.empty() && closing && !keptOpen.count(r.OrderNo)) {
      KorvixOTRLists::ReplaceShownByClosing(shown, r, r.OrderStatus);
    }
    KorvixOTRLists::TakeEntryPrice(r, entries, source);
    if (filter.marketType != 0 && r.MarketType != filter.marketType) continue;
    const int group = filter.group;
    const bool kindKept = (group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T') || group == 2;
    if (kindKept && KorvixOTRLists::CurrencyPasses(filter.currency, r.Currency, true)) shown.push_back(r);
  }
}

// Data type 0 merges an order's fills at one price, on rows sorted by key -2.
void FopMergeFills(std::vector<TFutureOT3>& shown) {
  KorvixOTRLists::MergeOrderFills(
      shown, [](const TFutureOT3& a, const TFutureOT3& b) { return a.Price == b.Price && a.Price2 == b.Price2; });
}

}  // namespace

bool CFutOptList::SIdentityLess::operator()(const TFutureOT3& a, const TFutureOT3& b) const {
  return KorvixOTRLists::CompareOrderIdentity(a, b) < 0;
}

CFutOptList::CFutOptList() : m_currency(KorvixOTRUtiTools::GetChangeCurrency(1)) {}

bool CFutOptList::IsDualOption(const CString& symbol) {
  for (int i = 1; i < symbol.GetLength(); ++i)
    if (symbol[i] == '/' || symbol[i] == ':' || symbol[i] == '-') return true;
  return false;
}

TFutureOT3 CFutOptList::ConvertFutureData(const TFutureOT& f) {
  TFutureOT3 r;
  r.Symbol2 = KorvixOTRLists::Trimmed(f.Symbol2);
  KorvixOTRLists::TakeFutureFields(r, f);
  KorvixOTRLists::TakeSecondLeg(r, f);
  r.Strike = f.Value34;
  r.Strike2 = f.Value156;
  r.OrderPrice = f.Price;
  if (r.Symbol2.IsEmpty()) {
    r.ContractId = KorvixOTRUtiTools::GetFutureID(f.Symbol, f.Month);
    r.MarketType = 1;
  } else {
    r.ContractId = f.ComboName;
    r.ComboBSType = f.ComboBSType;
    r.MarketType = 3;
  }
  r.Currency = KorvixOTRUtiTools::GetFutureCurrency(f.Symbol, f.Month);
  return r;
}

TFutureOT3 CFutOptList::ConvertOPTIONData(const TOptionOT& o) {
  TFutureOT3 r;
  KorvixOTRLists::TakeOptionFields(r, o);
  KorvixOTRLists::TakeSecondLeg(r, o);
  r.CallPut = o.CallPut;
  r.Strike = o.Strike;
  r.Symbol2 = o.Symbol2;
  r.CallPut2 = o.CallPut2;
  r.Strike2 = o.Strike2;
  r.OrderPrice = o.OrderPrice;
  r.ContractId = o.OptSymbol;
  const bool dual = IsDualOption(o.OptSymbol);
  const bool twoLegs = !KorvixOTRLists::Trimmed(o.Symbol2).IsEmpty();
  r.MarketType = (!dual && !twoLegs) ? 2 : (dual && twoLegs) ? 4 : -1;
  if (r.RecKind == 'T' && r.Qty == 0) {
    r.RecKind = 'O';
    r.OrderStatus = '3';
  }
  r.Currency = KorvixOTRUtiTools::GetOptionCurrency(o.Symbol, o.Strike, o.Month, o.CallPut);
  return r;
}

void CFutOptList::Clear() {
  m_records.clear();
  m_orders.clear();
  m_padUsers.clear();
  m_irregular = 0;
  m_source.clear();
  m_shown.clear();
  m_shownKeys.clear();
  m_fresh = false;
}

void CFutOptList::Insert(TFutureOT3 row) {
  const auto [at, added] = m_records.insert(std::move(row));
  if (!added) return;
  SOrder& order = m_orders[at->OrderNo];
  if (order.records.empty()) {
    order.marketType = at->MarketType;
    if (++m_padUsers[KorvixOTRLists::Pad5(at->OrderNo)] == 2) ++m_irregular;
  } else if (!order.mixed && at->MarketType != order.marketType) {
    order.mixed = true;
    ++m_irregular;
  }
  order.records.push_back(&*at);
}

TFutureOT3 CFutOptList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }

void CFutOptList::FillFut(const TFutureOT* records, int count) {
  m_source.clear();
  m_fresh = false;
  for (int i = 0; records && i < count; ++i) Insert(ConvertFutureData(records[i]));
}

void CFutOptList::Rebuild() {
  m_source.assign(m_records.begin(), m_records.end());
  CalNonTrade();
  Refresh();
  m_fresh = true;
}

void CFutOptList::FillOPT(const TOptionOT* records, int count) {
  for (int i = 0; records && i < count; ++i) Insert(ConvertOPTIONData(records[i]));
  Rebuild();
}

void CFutOptList::AddFut(TFutureOT record) { Push(ConvertFutureData(record)); }

void CFutOptList::AddOPT(TOptionOT record) { Push(ConvertOPTIONData(record)); }

// Every step of the list works order by order except the totals of data type 2, so a pushed
// record rebuilds only its own order's rows. The whole list is rebuilt where an order's rows
// could meet another's: an order number under two market types, or two numbers alike in their
// first five characters (the merge key); and after a mode change, which refilters the rows
// already built rather than the records.
void CFutOptList::Push(TFutureOT3 row) {
  const CString orderNo = row.OrderNo;
  Insert(std::move(row));
  if (!m_fresh || m_dataType == 2 || m_irregular > 0) {
    Rebuild();
    return;
  }
  RebuildOrder(orderNo);
}

void CFutOptList::RebuildOrder(const CString& orderNo) {
  const auto found = m_orders.find(orderNo);
  if (found == m_orders.end()) return;
  std::vector<const TFutureOT3*> records = found->second.records;
  std::sort(records.begin(), records.end(),
            [](const TFutureOT3* a, const TFutureOT3* b) { return SIdentityLess()(*a, *b); });
  std::vector<TFutureOT3> rows;
  rows.reserve(records.size());
  for (const TFutureOT3* r : records) rows.push_back(*r);
  FopNonTrade(rows, m_groupMode);
  std::vector<TFutureOT3> shown;
  FopFilterRows(rows, shown, {m_group, m_marketFilter, m_currency}, m_groupMode);
  if (m_group >= 0 && m_group <= 2) m_groupMode = m_group;
  if (m_dataType == 0) {
    FopSort(shown, -2, m_groupMode);
    FopMergeFills(shown);
  }
  std::vector<CString> keys;
  FopSort(shown, m_shownSortKey, m_groupMode, &keys);

  // The source's order counts for nothing (filtering sorts it first): the order's rows are
  // overwritten where they stand.
  const auto isOrder = [&orderNo](const TFutureOT3& r) { return r.OrderNo == orderNo; };
  size_t taken = 0;
  for (size_t i = 0; i < m_source.size() && taken < rows.size(); ++i)
    if (isOrder(m_source[i])) m_source[i] = std::move(rows[taken++]);
  if (taken < rows.size()) {
    m_source.insert(m_source.end(), std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(taken)),
                    std::make_move_iterator(rows.end()));
  } else {
    size_t seen = 0;
    m_source.erase(std::remove_if(m_source.begin(), m_source.end(),
                                  [&](const TFutureOT3& r) { return isOrder(r) && ++seen > taken; }),
                   m_source.end());
  }
  ReplaceShownRows(orderNo, shown, keys);
  CalTotalQTY();
}

// The shown rows of one order replaced by `rows` (sorted, with their key texts): where the old
// rows are one run and the new ones sort into its place they are overwritten there, otherwise
// each new row is inserted where the sort puts it.
void CFutOptList::ReplaceShownRows(const CString& orderNo, std::vector<TFutureOT3>& rows, std::vector<CString>& keys) {
  const int key = m_shownSortKey;
  const bool textKey = FopIsTextKey(key, m_groupMode);
  auto compare = [&](const TFutureOT3& a, const CString& keyA, size_t b) {
    return FopCompare(key, textKey, a, keyA, m_shown[b], m_shownKeys[b]);
  };
  size_t first = m_shown.size(), last = 0, count = 0;
  for (size_t i = 0; i < m_shown.size(); ++i) {
    if (m_shown[i].OrderNo != orderNo) continue;
    first = std::min(first, i);
    last = i + 1;
    ++count;
  }
  const bool oneRun = count > 0 && last - first == count;
  if (oneRun && !rows.empty() && (first == 0 || compare(rows.front(), keys.front(), first - 1) >= 0) &&
      (last == m_shown.size() || compare(rows.back(), keys.back(), last) <= 0)) {
    const size_t same = std::min(count, rows.size());
    for (size_t n = 0; n < same; ++n) {
      m_shown[first + n] = std::move(rows[n]);
      m_shownKeys[first + n] = std::move(keys[n]);
    }
    const auto at = static_cast<std::ptrdiff_t>(first + same);
    if (rows.size() > count) {
      m_shown.insert(m_shown.begin() + at, std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(same)),
                     std::make_move_iterator(rows.end()));
      m_shownKeys.insert(m_shownKeys.begin() + at,
                         std::make_move_iterator(keys.begin() + static_cast<std::ptrdiff_t>(same)),
                         std::make_move_iterator(keys.end()));
    } else {
      m_shown.erase(m_shown.begin() + at, m_shown.begin() + static_cast<std::ptrdiff_t>(last));
      m_shownKeys.erase(m_shownKeys.begin() + at, m_shownKeys.begin() + static_cast<std::ptrdiff_t>(last));
    }
    return;
  }
  if (count > 0) {
    size_t kept = first;
    for (size_t i = first; i < m_shown.size(); ++i) {
      if (m_shown[i].OrderNo == orderNo) continue;
      if (kept != i) {
        m_shown[kept] = std::move(m_shown[i]);
        m_shownKeys[kept] = std::move(m_shownKeys[i]);
      }
      ++kept;
    }
    m_shown.resize(kept);
    m_shownKeys.resize(kept);
  }
  for (size_t n = 0; n < rows.size(); ++n) {
    size_t low = 0, high = m_shown.size();
    while (low < high) {
      const size_t mid = (low + high) / 2;
      if (compare(rows[n], keys[n], mid) < 0)
        high = mid;
      else
        low = mid + 1;
    }
    m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(low), std::move(rows[n]));
    m_shownKeys.insert(m_shownKeys.begin() + static_cast<std::ptrdiff_t>(low), std::move(keys[n]));
  }
}

void CFutOptList::Refresh() {
  FilterData(m_group);
  CombineData(m_dataType);
  SortData(m_dataType == 2 ? -3 : m_sortMethod);
  CalTotalQTY();
}

int CFutOptList::SetOOGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { RefreshView(); });
}

int CFutOptList::SetDataType(int dataType, int sortMethod, int currency, int marketType) {
  m_dataType = dataType;
  SetSortMethod(sortMethod, currency, marketType);
  return m_dataType;
}

int CFutOptList::SetSortMethod(int sortMethod, int currency, int marketType) {
  m_sortMethod = sortMethod;
  m_marketFilter = marketType;
  SetCurrency(currency);
  return m_sortMethod;
}

void CFutOptList::SetCurrency(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  RefreshView();
}

void CFutOptList::SetMarketType(int marketType) {
  m_marketFilter = marketType;
  RefreshView();
}

void CFutOptList::RefreshView() {
  Refresh();
  m_fresh = false;
}

void CFutOptList::SortData(int key) {
  if (m_group >= 0 && m_group <= 2) m_groupMode = m_group;
  FopSort(m_shown, key, m_groupMode, &m_shownKeys);
  m_shownSortKey = key;
}

void CFutOptList::InheritFromEntry() { KorvixOTRLists::InheritFromEntry(m_source); }

void CFutOptList::CalNonTrade() { FopNonTrade(m_source, m_groupMode); }

int CFutOptList::DelRightful(const TFutureOT3& record) const {
  return KorvixOTRLists::OrderDeletable(m_source, record.OrderNo) ? 1 : 0;
}

void CFutOptList::FilterData(int group) {
  FopFilterRows(m_source, m_shown, {group, m_marketFilter, m_currency}, m_groupMode);
}

void CFutOptList::CombineData(int dataType) {
  if (dataType == 0) {
    SortData(-2);
    FopMergeFills(m_shown);
    return;
  }
  if (dataType != 2) return;
  SortData(-3);
  auto sameContract = [](const TFutureOT3& a, const TFutureOT3& b) {
    return a.ContractId == b.ContractId && a.OpenClose == b.OpenClose && a.BSType == b.BSType;
  };
  KorvixOTRLists::SummarizeTrades(m_shown, sameContract,
                                  VeskConfig::CGlobalSetting::Instance().GetOTRSummarizeSingleItem() != 0);
  m_shownKeys.assign(m_shown.size(), CString());
}

void CFutOptList::CalTotalQTY() {
  KorvixOTRLists::RunningFillQuantities(m_shown, [](const TFutureOT3& p, const TFutureOT3& r) {
    return p.ContractId == r.ContractId && p.OpenClose == r.OpenClose && p.BSType == r.BSType;
  });
}
