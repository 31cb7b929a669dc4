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
  int c;
  if ((c = KorvixOTRLists::CompareOrderIdentity(a, b)) || (c = CompareNumber(a.MarketType, b.MarketType)) ||
      (c = CompareText(a.ContractId, b.ContractId)) || (c = CompareText(a.Symbol, b.Symbol)) ||
      (c = CompareText(a.Month, b.Month)) || (c = CompareNumber(a.Strike, b.Strike)) ||
      (c = CompareChar(a.CallPut, b.CallPut)) || (c = CompareChar(a.BSType, b.BSType)) ||
      (c = CompareChar(a.OpenClose, b.OpenClose)) || (c = CompareNumber(a.Price, b.Price)) ||
      (c = CompareNumber(a.Price2, b.Price2)))
    return c;
  return CompareNumber(a.Qty, b.Qty);
}

// Key text of a row, or empty when the key compares fields. Key 2 depends on the group mode.
bool FopKeyText(int key, int groupMode, const TFutureOT3& r, CString& out) {
  using namespace KorvixOTRLists;
  CString mt;
  mt.Format("%d", r.MarketType);
  const CString kind(r.RecKind, 1), side(r.BSType, 1), openClose(r.OpenClose, 1), callPut(r.CallPut, 1);
  const CString contract = Pad7(r.Symbol) + r.Month + Num8(r.Strike) + callPut;
  if (key == 2 && (groupMode == 0 || groupMode == 1)) key = -3;
  switch (key) {
    case -3: out = mt + contract + side + openClose + kind + Num8(r.Price); return true;
    case -2: out = mt + Pad5(r.OrderNo) + side + openClose + kind + StatusRank(r.OrderStatus) + Num8(r.Price); return true;
    case -1: out = mt + Pad5(r.OrderNo) + side + openClose + kind + StatusRank(r.OrderStatus); return true;
    case 1: out = mt + contract + Pad5(r.OrderNo) + kind + StatusRank(r.OrderStatus) + r.Time; return true;
    case 2:
      out = groupMode == 2 ? mt + contract + side + openClose + Pad5(r.OrderNo) + kind + Num8(r.Price) : CString();
      return true;
    default: return false;
  }
}

int FopFieldCompare(int key, const TFutureOT3& a, const TFutureOT3& b) {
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
    default:
      if ((c = CompareNumber(a.MarketType, b.MarketType))) return c;
      return CompareText(a.OrderNo, b.OrderNo);
  }
}

void FopSort(std::vector<TFutureOT3>& rows, int key, int groupMode) {
  std::vector<CString> keys(rows.size());
  bool textKey = false;
  for (size_t i = 0; i < rows.size(); ++i) textKey = FopKeyText(key, groupMode, rows[i], keys[i]);
  if (rows.empty()) textKey = false;
  KorvixOTRLists::SortRowsByIndex(rows, [&](size_t a, size_t b) {
    const int c = textKey ? CompareText(keys[a], keys[b]) : FopFieldCompare(key, rows[a], rows[b]);
    return c != 0 ? c : FopTieBreak(rows[a], rows[b]);
  });
}

CString FopTrimmed(const CString& text) {
  CString out = text;
  out.Trim();
  return out;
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
  r.BrokerId = f.BrokerId;
  r.Account = f.Account;
  r.ChkCode = f.ChkCode;
  r.RecKind = f.RecKind;
  r.OrderNo = f.OrderNo;
  r.Symbol = f.Symbol;
  r.Month = f.Month;
  r.BSType = f.BSType;
  r.Flag43 = f.Flag43;
  r.Price = f.Price;
  r.Qty = f.Qty;
  r.OpenClose = f.OpenClose;
  r.Num63 = f.Num63;
  r.Num67 = f.Num67;
  r.Text71 = f.Text71;
  r.OrderStatus = f.OrderStatus;
  r.Text80 = f.Text80;
  r.Time = f.Time;
  r.Month2 = f.Month2;
  r.BSType2 = f.BSType2;
  r.Price2 = f.Price2;
  r.Text186 = f.Text186;
  r.Strike = f.Value34;
  r.Strike2 = f.Value156;
  r.Symbol2 = FopTrimmed(f.Symbol2);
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
  r.BrokerId = o.BrokerId;
  r.Account = o.Account;
  r.ChkCode = o.ChkCode;
  r.RecKind = o.RecKind;
  r.OrderNo = o.OrderNo;
  r.Symbol = o.Symbol;
  r.CallPut = o.CallPut;
  r.Month = o.Month;
  r.Strike = o.Strike;
  r.BSType = o.BSType;
  r.Price = o.Price;
  r.Qty = o.Qty;
  r.OpenClose = o.OpenClose;
  r.OrderStatus = o.OrderStatus;
  r.Time = o.Time;
  r.Symbol2 = o.Symbol2;
  r.CallPut2 = o.CallPut2;
  r.Month2 = o.Month2;
  r.Strike2 = o.Strike2;
  r.BSType2 = o.BSType2;
  r.Price2 = o.Price2;
  r.OrderPrice = o.OrderPrice;
  r.Flag43 = o.Flag105;
  r.Num63 = o.Num123;
  r.Num67 = o.Num127;
  r.Text71 = o.Text131;
  r.Text80 = o.Text164;
  r.Text186 = o.Text198;
  r.ContractId = o.OptSymbol;
  const bool dual = IsDualOption(o.OptSymbol);
  const bool twoLegs = !FopTrimmed(o.Symbol2).IsEmpty();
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
  m_source.clear();
  m_shown.clear();
}

TFutureOT3 CFutOptList::GetRecNo(int index) const { return KorvixOTRLists::RowAt(m_shown, index); }

void CFutOptList::FillFut(const TFutureOT* records, int count) {
  m_source.clear();
  for (int i = 0; records && i < count; ++i) m_records.insert(ConvertFutureData(records[i]));
}

void CFutOptList::Rebuild() {
  m_source.assign(m_records.begin(), m_records.end());
  CalNonTrade();
  Refresh();
}

void CFutOptList::FillOPT(const TOptionOT* records, int count) {
  for (int i = 0; records && i < count; ++i) m_records.insert(ConvertOPTIONData(records[i]));
  Rebuild();
}

void CFutOptList::AddFut(TFutureOT record) {
  m_records.insert(ConvertFutureData(record));
  Rebuild();
}

void CFutOptList::AddOPT(TOptionOT record) {
  m_records.insert(ConvertOPTIONData(record));
  Rebuild();
}

void CFutOptList::Refresh() {
  FilterData(m_group);
  CombineData(m_dataType);
  SortData(m_dataType == 2 ? -3 : m_sortMethod);
  CalTotalQTY();
}

int CFutOptList::SetOOGroup(int group) {
  m_group = group;
  Refresh();
  return m_group;
}

int CFutOptList::SetDataType(int dataType, int sortMethod, int currency, int marketType) {
  m_dataType = dataType;
  m_sortMethod = sortMethod;
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  m_marketFilter = marketType;
  Refresh();
  return m_dataType;
}

int CFutOptList::SetSortMethod(int sortMethod, int currency, int marketType) {
  m_sortMethod = sortMethod;
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  m_marketFilter = marketType;
  Refresh();
  return m_sortMethod;
}

void CFutOptList::SetCurrency(int currency) {
  m_currency = KorvixOTRUtiTools::GetChangeCurrency(currency);
  Refresh();
}

void CFutOptList::SetMarketType(int marketType) {
  m_marketFilter = marketType;
  Refresh();
}

void CFutOptList::SortData(int key) {
  if (m_group >= 0 && m_group <= 2) m_groupMode = m_group;
  FopSort(m_shown, key, m_groupMode);
}

void CFutOptList::InheritFromEntry() { KorvixOTRLists::InheritFromEntry(m_source); }

void CFutOptList::CalNonTrade() {
  for (TFutureOT3& r : m_source) r.DoneQty = 0;
  InheritFromEntry();
  FopSort(m_source, -1, m_groupMode);
  const std::vector<TFutureOT3>& rows = m_source;
  KorvixOTRLists::AccumulateDone(m_source, [&rows](size_t a, size_t b) { return rows[a].ContractId == rows[b].ContractId; });
}

int CFutOptList::DelRightful(const TFutureOT3& record) const {
  return KorvixOTRLists::OrderDeletable(m_source, record.OrderNo) ? 1 : 0;
}

void CFutOptList::FilterData(int group) {
  FopSort(m_source, 0, m_groupMode);
  m_shown.clear();
  InheritFromEntry();
  const std::set<CString> keptOpen = KorvixOTRLists::OrdersKeptOpen(m_source);
  const std::map<CString, size_t> entries = KorvixOTRLists::EntryIndex(m_source, true);
  for (TFutureOT3& r : m_source) {
    const bool closing = r.RecKind == 'O' && (r.OrderStatus == '3' || r.OrderStatus == '5');
    if (!m_shown.empty() && closing && !keptOpen.count(r.OrderNo)) {
      KorvixOTRLists::ReplaceShownByClosing(m_shown, r, r.OrderStatus);
    }
    KorvixOTRLists::TakeEntryPrice(r, entries, m_source);
    if (m_marketFilter != 0 && r.MarketType != m_marketFilter) continue;
    const bool kindKept = (group == 0 && r.RecKind == 'O') || (group == 1 && r.RecKind == 'T') || group == 2;
    if (kindKept && KorvixOTRLists::CurrencyPasses(m_currency, r.Currency, true)) m_shown.push_back(r);
  }
}

void CFutOptList::CombineData(int dataType) {
  if (dataType == 0) {
    SortData(-2);
    KorvixOTRLists::MergeOrderFills(
        m_shown, [](const TFutureOT3& a, const TFutureOT3& b) { return a.Price == b.Price && a.Price2 == b.Price2; });
    return;
  }
  if (dataType != 2) return;
  SortData(-3);
  auto sameContract = [](const TFutureOT3& a, const TFutureOT3& b) {
    return a.ContractId == b.ContractId && a.OpenClose == b.OpenClose && a.BSType == b.BSType;
  };
  KorvixOTRLists::SummarizeTrades(m_shown, sameContract,
                                  VeskConfig::CGlobalSetting::Instance().GetOTRSummarizeSingleItem() != 0);
}

void CFutOptList::CalTotalQTY() {
  KorvixOTRLists::RunningFillQuantities(m_shown, [](const TFutureOT3& p, const TFutureOT3& r) {
    return p.ContractId == r.ContractId && p.OpenClose == r.OpenClose && p.BSType == r.BSType;
  });
}
