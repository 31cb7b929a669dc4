#include "CFOList_QV.h"

#include <algorithm>

#include "KorvixOTRListTools.h"
#include "KorvixOTROrderSteps.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TFutureOT2;
using KorvixOTRProtocol::TOptionOT;

namespace {

using KorvixOTRLists::CompareChar;
using KorvixOTRLists::CompareNumber;
using KorvixOTRLists::CompareText;
using KorvixOTRLists::StatusRank;

int QvTieBreak(const TFutureOT2& a, const TFutureOT2& b) {
  using R = TFutureOT2;
  if (const int c = KorvixOTRLists::CompareOrderIdentity(a, b)) return c;
  return KorvixOTRLists::CompareMembers(a, b, &R::ProductKind, &R::Symbol, &R::Month, &R::ComboName, &R::BSType,
                                        &R::OpenClose, &R::Price, &R::OrderTime, &R::Qty);
}

bool QvKeyText(int key, const TFutureOT2& r, CString& out) {
  using namespace KorvixOTRLists;
  const CString kind(r.RecKind, 1), side(r.BSType, 1), openClose(r.OpenClose, 1);
  switch (key) {
    case -3: out = Pad7(r.Symbol) + r.Month + side + openClose + kind + Num8(r.Price); return true;
    case 0: out = Pad5(r.OrderNo) + kind + StatusRank(r.OrderStatus) + r.Time; return true;
    case 2: out = Pad7(r.Symbol) + r.Month + side + openClose + Pad5(r.OrderNo) + kind + Num8(r.Price); return true;
    default: return false;
  }
}

int QvFieldCompare(int key, const TFutureOT2& a, const TFutureOT2& b) {
  using KorvixOTRLists::CompareMembers;
  using R = TFutureOT2;
  int c;
  switch (key) {
    case -2:
      if ((c = CompareText(a.OrderNo, b.OrderNo)) || (c = CompareChar(a.BSType, b.BSType)) ||
          (c = CompareChar(a.OpenClose, b.OpenClose)) || (c = CompareChar(a.RecKind, b.RecKind)) ||
          (c = CompareText(StatusRank(a.OrderStatus), StatusRank(b.OrderStatus))) ||
          (c = CompareText(a.Time, b.Time)))
        return c;
      return CompareNumber(a.Price, b.Price);
    case -1:
      if ((c = CompareText(a.OrderNo, b.OrderNo)) || (c = CompareChar(a.BSType, b.BSType)) ||
          (c = CompareChar(a.RecKind, b.RecKind)))
        return c;
      return CompareText(StatusRank(a.OrderStatus), StatusRank(b.OrderStatus));
    case 1: {
      CString orderA = a.OrderNo, orderB = b.OrderNo;
      orderA.Trim();
      orderB.Trim();
      if ((c = CompareText(orderA, orderB)) || (c = CompareChar(a.RecKind, b.RecKind)) ||
          (c = CompareText(StatusRank(a.OrderStatus), StatusRank(b.OrderStatus))))
        return c;
      return CompareText(a.Time, b.Time);
    }
    case 3: return CompareMembers(a, b, &R::Time, &R::RecKind);
    case 4: return CompareMembers(a, b, &R::Symbol, &R::Time, &R::RecKind);
    case 5: return CompareMembers(a, b, &R::OrderTime, &R::OrderNo, &R::RecKind, &R::Time);
    default:
      return CompareText(a.OrderNo, b.OrderNo);
  }
}

void QvSort(std::vector<TFutureOT2>& rows, int key) {
  KorvixOTRLists::SortRowsByKey(
      rows, key == -3 || key == 0 || key == 2, [key](const TFutureOT2& r, CString& out) { QvKeyText(key, r, out); },
      [key](const TFutureOT2& a, const TFutureOT2& b) { return QvFieldCompare(key, a, b); }, QvTieBreak);
}

int QvWrap(int value) { return value < 0 ? 2 : value > 2 ? 0 : value; }

}  // namespace

bool CFOList_QV::SIdentityLess::operator()(const TFutureOT2& a, const TFutureOT2& b) const {
  return KorvixOTRLists::CompareOrderIdentity(a, b) < 0;
}

CFOList_QV::CFOList_QV() = default;

void CFOList_QV::clear() {
  m_records.clear();
  m_source.clear();
  m_shown.clear();
  m_fee.clear();
}

TFutureOT2 CFOList_QV::MakeRow(const TFutureOT& f) {
  TFutureOT2 r;
  KorvixOTRLists::TakeFutureFields(r, f);
  r.Value34 = f.Value34;
  r.ComboName = f.ComboName;
  if (f.RecKind == 'O' || f.RecKind == 'o') r.OrderTime = f.Time;
  r.ProductKind = 'F';
  return r;
}

TFutureOT2 CFOList_QV::MakeRow(const TOptionOT& o) {
  TFutureOT2 r;
  // The row keeps the record's source (Text186): a number keyed by the broker is drawn without
  // the link look.
  KorvixOTRLists::TakeOptionFields(r, o);
  r.CallPut = o.CallPut;
  r.ComboName = o.OptSymbol;
  r.Value34 = o.Strike;
  r.Price = o.RecKind == 'O' ? o.OrderPrice : o.Price;
  if (o.RecKind == 'O' || o.RecKind == 'o') r.OrderTime = o.Time;
  r.ProductKind = 'O';
  return r;
}

bool CFOList_QV::Accepts(const CString& symbol2In, FutureOT_DataType type) {
  CString symbol2 = symbol2In;
  symbol2.Trim();
  if (type == FutureOT_Single) return symbol2.IsEmpty();
  if (type == FutureOT_Spread) return !symbol2.IsEmpty();
  return true;
}

void CFOList_QV::Rebuilt(bool fromFill, const TFutureOT2* added) {
  m_source.assign(m_records.begin(), m_records.end());
  if (fromFill) m_fee.fill_QV(m_source);
  else if (added) m_fee.add_QV(*added);
  calNonTrade();
  if (fromFill) m_page = 0;
  InsertOrderTime();
  Refresh();
}

void CFOList_QV::fillFUT(const TFutureOT* records, int count, FutureOT_DataType type) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i)
    if (Accepts(records[i].Symbol2, type)) m_records.insert(MakeRow(records[i]));
  Rebuilt(true, nullptr);
}

void CFOList_QV::fillOPT(const TOptionOT* records, int count, FutureOT_DataType type) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i)
    if (Accepts(records[i].Symbol2, type)) m_records.insert(MakeRow(records[i]));
  Rebuilt(true, nullptr);
}

void CFOList_QV::addFUT(TFutureOT record, FutureOT_DataType type) {
  if (!Accepts(record.Symbol2, type)) return;
  const TFutureOT2 row = MakeRow(record);
  m_records.insert(row);
  Rebuilt(false, &row);
}

void CFOList_QV::addOPT(TOptionOT record, FutureOT_DataType type) {
  if (!Accepts(record.Symbol2, type)) return;
  const TFutureOT2 row = MakeRow(record);
  m_records.insert(row);
  Rebuilt(false, &row);
}

TFutureOT2 CFOList_QV::getRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }

void CFOList_QV::Refresh() {
  filterData(m_group);
  combineData(m_dataType);
  sortData(m_sortMethod);
}

int CFOList_QV::SetFOGroup(int group) {
  return KorvixOTRLists::SetAndRebuild(m_group, group, [this] { Refresh(); });
}
int CFOList_QV::SetDataType(int dataType) {
  return KorvixOTRLists::SetAndRebuild(m_dataType, dataType, [this] { Refresh(); });
}
int CFOList_QV::SetSortMethod(int sortMethod) {
  return KorvixOTRLists::SetAndRebuild(m_sortMethod, sortMethod, [this] { Refresh(); });
}
void CFOList_QV::SetALL(int group, int dataType, int sortMethod) {
  m_group = group;
  m_dataType = dataType;
  SetSortMethod(sortMethod);
}
int CFOList_QV::movePriorMainMenuPos() { return SetFOGroup(QvWrap(m_group - 1)); }
int CFOList_QV::moveNextMainMenuPos() { return SetFOGroup(QvWrap(m_group + 1)); }
int CFOList_QV::movePriorSubMenuPos() { return SetDataType(QvWrap(m_dataType - 1)); }
int CFOList_QV::moveNextSubMenuPos() { return SetDataType(QvWrap(m_dataType + 1)); }
int CFOList_QV::movePriorSortMenuPos() { return SetSortMethod(m_sortMethod == 2 ? 3 : 2); }


int CFOList_QV::getGuarantee(const CString& productCode) const {
  CString code = productCode;
  code.Trim();
  return m_fee.getGuarantee(code);
}

void CFOList_QV::sortData(int key) { QvSort(m_shown, key); }

void CFOList_QV::InheritFromEntry() { KorvixOTRLists::InheritFromEntry(m_source); }

int CFOList_QV::GetTradedQty(unsigned index, const CString& orderNo) const {
  int done = 0;
  for (size_t i = index; i < m_source.size() && m_source[i].OrderNo == orderNo; ++i)
    if (m_source[i].RecKind == 'T') done += m_source[i].Qty;
  return done;
}

void CFOList_QV::calNonTrade() {
  QvSort(m_source, 1);
  for (TFutureOT2& r : m_source) r.DoneQty = 0;
  InheritFromEntry();
  QvSort(m_source, 1);
  for (size_t i = 0; i < m_source.size(); ++i) {
    TFutureOT2& r = m_source[i];
    const bool entry = r.RecKind == 'O' && r.OrderStatus == '1';
    const bool firstTrade = r.RecKind == 'T' && (i == 0 || m_source[i - 1].OrderNo != r.OrderNo);
    if (entry || firstTrade) r.DoneQty = std::min(GetTradedQty(static_cast<unsigned>(i), r.OrderNo), r.Qty);
  }
}

void CFOList_QV::InsertOrderTime() {
  QvSort(m_source, 0);
  CString lastOrderNo, lastOrderTime;
  for (TFutureOT2& r : m_source) {
    if (r.RecKind == 'O') {
      r.OrderNo.Trim();
      r.Time.Trim();
      lastOrderNo = r.OrderNo;
      lastOrderTime = r.Time;
    } else if (r.RecKind == 'T') {
      r.OrderNo.Trim();
      r.OrderTime = r.OrderNo == lastOrderNo ? lastOrderTime : r.Time;
    } else {
      r.OrderTime = r.Time;
    }
  }
}

bool CFOList_QV::DelRightful(TFutureOT2 record) const {
  return KorvixOTRLists::OrderDeletable(m_source, record.OrderNo);
}

void CFOList_QV::filterData(int group) {
  QvSort(m_source, 0);
  m_shown.clear();
  InheritFromEntry();
  const std::set<CString> keptOpen = KorvixOTRLists::OrdersKeptOpen(m_source);
  const std::map<CString, size_t> entries = KorvixOTRLists::EntryIndex(m_source, true);
  for (TFutureOT2& r : m_source) {
    const bool closing = r.RecKind == 'O' && (r.OrderStatus == '3' || r.OrderStatus == '5');
    if (!m_shown.empty() && closing && !keptOpen.count(r.OrderNo)) {
      KorvixOTRLists::ReplaceShownByClosing(m_shown, r, '3', [](TFutureOT2& taken, const TFutureOT2& closing) {
        taken.OrderTime = closing.OrderTime;
      });
    }
    KorvixOTRLists::TakeEntryPrice(r, entries, m_source);
    if ((group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T') || group == 2) m_shown.push_back(r);
  }
}

void CFOList_QV::combineData(int dataType) {
  if (dataType == 0) {
    sortData(-2);
    std::vector<TFutureOT2> merged;
    merged.reserve(m_shown.size());
    for (size_t i = 0; i < m_shown.size(); ++i) {
      const TFutureOT2& r = m_shown[i];
      if (r.RecKind == 'O') {
        const bool laterState = i > 0 && !merged.empty() && m_shown[i - 1].OrderNo == r.OrderNo &&
                                m_shown[i - 1].RecKind == r.RecKind;
        if (!laterState) {
          merged.push_back(r);
          continue;
        }
        TFutureOT2& last = merged.back();
        if (r.OrderStatus == '2') {
          last.Qty -= r.Qty;
        } else if (r.OrderStatus == '3') {
          if (last.OrderStatus != '2') last.Qty -= r.Qty;
        } else if (r.OrderStatus == '6') {
          last.Qty = r.Qty;
          last.Price = r.Price;
        } else {
          continue;
        }
        last.OrderStatus = r.OrderStatus;
        last.Time = r.Time;
        last.OrderTime = r.OrderTime;
        last.Flag43 = r.Flag43;
        continue;
      }
      if (r.RecKind == 'T' && !merged.empty() && merged.back().RecKind == 'T' && merged.back().OrderNo == r.OrderNo &&
          merged.back().Price == r.Price) {
        merged.back().Qty += r.Qty;
        merged.back().Time = r.Time;
        merged.back().OrderTime = r.OrderTime;
        continue;
      }
      merged.push_back(r);
    }
    m_shown.swap(merged);
    return;
  }
  if (dataType != 2) return;
  sortData(-2);
  auto sameContract = [](const TFutureOT2& a, const TFutureOT2& b) {
    return (a.Symbol == b.Symbol || a.ComboName == b.ComboName) && a.Month == b.Month && a.OpenClose == b.OpenClose &&
           a.BSType == b.BSType;
  };
  KorvixOTRLists::SummarizeTrades(
      m_shown, sameContract, false,
      [](TFutureOT2& kept, const TFutureOT2& r) {
        kept.Time = std::max(kept.Time, r.Time);
        kept.OrderTime = std::max(kept.OrderTime, r.OrderTime);
      },
      [](TFutureOT2& total, const TFutureOT2& r) { total.OrderTime = r.OrderTime; });
}
