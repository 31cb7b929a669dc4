#include "CFOList.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CommodityReferenceHelper.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTROrderSteps.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"

using KorvixOTRProtocol::TFutureOT;

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;

int FoTieBreak(const TFutureOT& a, const TFutureOT& b) {
  using R = TFutureOT;
  if (const int c = KorvixOTRLists::CompareOrderIdentity(a, b)) return c;
  return KorvixOTRLists::CompareMembers(a, b, &R::Symbol, &R::Month, &R::BSType, &R::OpenClose, &R::Price, &R::Qty,
                                        &R::Symbol2);
}

bool FoIsTextKey(int key) { return key == -3 || key == -2 || key == 0 || key == 1 || key == 2; }

CString FoKeyText(int key, const TFutureOT& r) {
  using namespace KorvixOTRLists;
  const CString kind(r.RecKind, 1), side(r.BSType, 1), openClose(r.OpenClose, 1);
  switch (key) {
    case -3: return Pad7(r.Symbol) + r.Month + side + openClose + kind + Num8(r.Price);
    case -2: return Pad5(r.OrderNo) + side + openClose + kind + StatusRank(r.OrderStatus) + Num8(r.Price);
    case 0: return Pad5(r.OrderNo) + kind + StatusRank(r.OrderStatus) + r.Time;
    case 1:
      return Pad7(r.Symbol) + r.Month + side + openClose + Pad5(r.OrderNo) + kind + StatusRank(r.OrderStatus) + r.Time;
    case 2: return Pad7(r.Symbol) + r.Month + side + openClose + Pad5(r.OrderNo) + kind + Num8(r.Price);
    default: return CString();
  }
}

int FoFieldCompare(int key, const TFutureOT& a, const TFutureOT& b) {
  using KorvixOTRLists::CompareMembers;
  using R = TFutureOT;
  using KorvixOTRLists::StatusRank;
  int c = 0;
  switch (key) {
    case -1:
      if ((c = CompareText(a.OrderNo, b.OrderNo)) || (c = CompareChar(a.BSType, b.BSType)) ||
          (c = CompareChar(a.RecKind, b.RecKind)))
        return c;
      return CompareText(StatusRank(a.OrderStatus), StatusRank(b.OrderStatus));
    case 3: return CompareMembers(a, b, &R::Time, &R::RecKind);
    case 4: return CompareMembers(a, b, &R::Symbol, &R::Time, &R::RecKind);
    default:
      return FoIsTextKey(key) ? 0 : CompareText(a.OrderNo, b.OrderNo);
  }
}

}  // namespace

void KorvixOTRLists::SortFutureRecords(std::vector<TFutureOT>& rows, int key) {
  SortRowsByKey(
      rows, FoIsTextKey(key), [key](const TFutureOT& r, CString& out) { out = FoKeyText(key, r); },
      [key](const TFutureOT& a, const TFutureOT& b) { return FoFieldCompare(key, a, b); }, FoTieBreak);
}

bool CFOList::SIdentityLess::operator()(const TFutureOT& a, const TFutureOT& b) const {
  return KorvixOTRLists::CompareOrderIdentity(a, b) < 0;
}

CFOList::CFOList() : m_currency(KorvixOTRUtiTools::GetChangeCurrency(1)) {}

void CFOList::clear() {
  m_records.clear();
  m_source.clear();
  m_shown.clear();
  m_fee.clear();
}

bool CFOList::Accepts(const TFutureOT& r, FutureOT_DataType type) {
  CString symbol2 = r.Symbol2;
  symbol2.Trim();
  if (type == FutureOT_Single) return symbol2.IsEmpty();
  if (type == FutureOT_Spread) return !symbol2.IsEmpty();
  return true;
}

void CFOList::fill(TFutureOT* records, int count, FutureOT_DataType type) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i) {
    TFutureOT& r = records[i];
    if (!Accepts(r, type)) continue;
    r.Currency = KorvixOTRUtiTools::GetFutureCurrency(r.Symbol, r.Month);
    m_records.insert(r);
  }
  m_page = 0;
  Rebuilt(nullptr);
}

void CFOList::add(TFutureOT r, FutureOT_DataType type) {
  if (!Accepts(r, type)) return;
  r.Currency = KorvixOTRUtiTools::GetFutureCurrency(r.Symbol, r.Month);
  m_records.insert(r);
  Rebuilt(&r);
}

void CFOList::Rebuilt(const TFutureOT* added) {
  m_source.assign(m_records.begin(), m_records.end());
  if (added) m_fee.add(*added);
  else m_fee.fill(m_source);
  calNonTrade();
  Refresh();
}

TFutureOT CFOList::getRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }

void CFOList::Refresh() {
  filterData(m_group);
  combineData(m_dataType);
  sortData(m_dataType == 2 ? -3 : m_sortMethod);
  calTotalQTY();
}

int CFOList::SetFOGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { Refresh(); });
}

int CFOList::SetDataType(int dataType, int sortMethod, int currency) {
  m_dataType = dataType;
  SetSortMethod(sortMethod, currency);
  return m_dataType;
}

int CFOList::SetSortMethod(int sortMethod, int currency) {
  m_sortMethod = sortMethod;
  SetCurrentyType(currency);
  return m_sortMethod;
}

int CFOList::SetCurrentyType(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  Refresh();
  return 0;
}

void CFOList::SetALL(int group, int dataType, int sortMethod, int currency) {
  m_group = group;
  SetDataType(dataType, sortMethod, currency);
}

namespace {
int FoWrap(int value) { return value < 0 ? 2 : value > 2 ? 0 : value; }
}  // namespace

int CFOList::movePriorMainMenuPos() { return SetFOGroup(FoWrap(m_group - 1)); }
int CFOList::moveNextMainMenuPos() { return SetFOGroup(FoWrap(m_group + 1)); }
int CFOList::movePriorSubMenuPos() {
  m_dataType = FoWrap(m_dataType - 1);
  Refresh();
  return m_dataType;
}
int CFOList::moveNextSubMenuPos() {
  m_dataType = FoWrap(m_dataType + 1);
  Refresh();
  return m_dataType;
}


// ---- margin ----

int64_t CFOList::getGuarantee(const CString& productCode, const CString& symbol, long quantity, long price,
                              long decimals) const {
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString());
  if (id == 0xFFFFFFFFu) return 0;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (commodity && CommodityHelper::IsStockFuture(commodity)) {
    const double margin = CommodityHelper::GetTradeMargin(commodity);
    const double multiplier = CommodityHelper::GetTradeContractMultiplier(commodity);
    const double divisor = VeskUtility::DotToDivisor(decimals);
    return static_cast<int64_t>(
        VeskUtility::Round(margin * quantity * price * (multiplier / 10000.0) / (divisor != 0 ? divisor : 1), 0));
  }
  CString code = productCode;
  code.Trim();
  return static_cast<int64_t>(m_fee.getGuarantee(code)) * quantity;
}

// ---- processing steps ----

void CFOList::InheritFromEntry() { KorvixOTRLists::InheritFromEntry(m_source); }

void CFOList::calNonTrade() {
  for (TFutureOT& r : m_source) r.DoneQty = 0;
  InheritFromEntry();
  KorvixOTRLists::SortFutureRecords(m_source, -1);
  std::vector<CString> ids;
  ids.reserve(m_source.size());
  for (const TFutureOT& r : m_source) ids.push_back(KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month));
  KorvixOTRLists::AccumulateDone(m_source, [&ids](size_t a, size_t b) { return ids[a] == ids[b]; });
}

bool CFOList::DelRightful(TFutureOT record) const {
  return KorvixOTRLists::OrderDeletable(m_source, record.OrderNo);
}

void CFOList::filterData(int group) {
  KorvixOTRLists::SortFutureRecords(m_source, 0);
  m_shown.clear();
  InheritFromEntry();
  const std::set<CString> keptOpen = KorvixOTRLists::OrdersKeptOpen(m_source);
  const std::map<CString, size_t> entries = KorvixOTRLists::EntryIndex(m_source, true);
  for (TFutureOT& r : m_source) {
    if (!m_shown.empty() && r.RecKind == 'O' && r.OrderStatus == '3' && !keptOpen.count(r.OrderNo)) {
      KorvixOTRLists::ReplaceShownByClosing(m_shown, r, '3');
    }
    KorvixOTRLists::TakeEntryPrice(r, entries, m_source);
    const bool kindKept = (group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T') || group == 2;
    if (kindKept && KorvixOTRLists::CurrencyPasses(m_currency, r.Currency, false)) m_shown.push_back(r);
  }
}

void CFOList::combineData(int dataType) {
  if (dataType == 0) {
    sortData(-2);
    KorvixOTRLists::MergeOrderFills(m_shown, [](const TFutureOT& a, const TFutureOT& b) { return a.Price == b.Price; });
    return;
  }
  if (dataType != 2) return;
  sortData(-3);
  auto sameContract = [](const TFutureOT& a, const TFutureOT& b) {
    return a.Symbol == b.Symbol && a.Month == b.Month && a.OpenClose == b.OpenClose && a.BSType == b.BSType;
  };
  KorvixOTRLists::SummarizeTrades(m_shown, sameContract,
                                  VeskConfig::CGlobalSetting::Instance().GetOTRSummarizeSingleItem() != 0);
}

void CFOList::sortData(int key) { KorvixOTRLists::SortFutureRecords(m_shown, key); }

void CFOList::calTotalQTY() {
  KorvixOTRLists::RunningFillQuantities(m_shown, [](const TFutureOT& p, const TFutureOT& r) {
    return p.Symbol == r.Symbol && p.Month == r.Month && p.OpenClose == r.OpenClose && p.BSType == r.BSType;
  });
}
