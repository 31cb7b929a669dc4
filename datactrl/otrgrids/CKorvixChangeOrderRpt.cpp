#include "CKorvixChangeOrderRpt.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRMessages.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskReportMessages.h"
#include "VeskDataMessages.h"
#include "VeskTextHelpers.h"

using KorvixOTRProtocol::TStockOT;

// Fields of the client's stock record read here: RecKind kind, OrderStatus function, OrderNo,
// Symbol, OrderType credit kind, BSType side, Price, Text81 the text before the time, Time,
// Text100 trader, UnitKind trade kind, Qty quantity, OrderCond, PriceType, IsInvalid and ErrMsg.

IMPLEMENT_DYNAMIC(CKorvixChangeOrderRpt, CKorvixOTRChangeOrderBase)

BEGIN_MESSAGE_MAP(CKorvixChangeOrderRpt, CKorvixOTRChangeOrderBase)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickSubItem)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char* const kTradeContradictsOrderText = "[刪改]成交單與委託母單之商品或買賣別不符，不予計入";

constexpr int32_t kChangeOrderNoPrice = static_cast<int32_t>(0x80000001u);

CString ChangeOrderTrimmed(CString text) {
  text.Trim();
  return text;
}

bool ChangeOrderIsOrder(char kind) { return kind == 'O' || kind == 'o'; }

}  // namespace

CKorvixChangeOrderRpt::CKorvixChangeOrderRpt() : CKorvixOTRChangeOrderBase(kOTRStockChangeOrderEntry) {
  SetCanMouseClickLinkCol(5);
}

int CKorvixChangeOrderRpt::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRChangeOrderBase::OnCreate(create) == -1) return -1;
  CreateColumns();
  LOGFONT font{};
  font.lfHeight = 11;
  font.lfWeight = 400;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", "細明體");
  m_fontSmall.CreateFontIndirect(&font);
  return 0;
}

void CKorvixChangeOrderRpt::CreateColumns() {
  static const struct {
    const char* key;
    int unit;
  } kColumns[] = {{"COL_M_DELETE_SEL", 1}, {"COL_M_DELETE", 2},   {"COL_M_CHANGE", 2},      {"COL_M_CHANGE_PRICE", 2},
                  {"COL_ORDERID_S", 6},    {"COL_SYMBOL", 4},     {"COL_STOCKNAME", 10},    {"COL_SIDE_S", 4},
                  {"COL_TERMS", 2},        {"COL_ORDER_QTY", 3},  {"COL_TRADE_QTY", 3},     {"COL_VOLUMN_CHANGE", 3},
                  {"COL_UNTRADE_QTY_S", 3}, {"COL_PRICE", 6},     {"COL_TIME_S", 6},        {"COL_TRADERID", 2}};
  std::deque<SColumn> columns;
  for (const auto& c : kColumns) columns.push_back({c.key, c.unit});
  BuildColumns(columns, 4, true);
}

void CKorvixChangeOrderRpt::OnDestroy() {
  UnRegisterCommodity();
  CKorvixOTRChangeOrderBase::OnDestroy();
  m_fontSmall.DeleteObject();
}

void CKorvixChangeOrderRpt::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (parent) parent->SendMessage(message, wParam, lParam);
}

void CKorvixChangeOrderRpt::ClearData() {
  m_entry.ResetCustomerName();
  m_vecOrder.clear();
  m_mapFastTrade.clear();
  UnRegisterCommodity();
  m_vecShow.clear();
  Notify(1);
  m_entry.ResetQueryState();
  SetDMItemCount(0);
  Repaint();
}

void CKorvixChangeOrderRpt::ClearMacinfo() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    m_strCacheAccount = comm->GetCurAcc();
    m_strCachePassword = comm->GetCurPwd();
  }
}

// ---- client notices ---------------------------------------------------------------------------

LRESULT CKorvixChangeOrderRpt::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1) return 0;
  switch (flag->Kind) {
    case KorvixOTRProtocol::OTRKindStockOrders:
      UpdateStockOD();
      m_entry.CheckDetail(flag->Status);
      break;
    case KorvixOTRProtocol::OTRKindStockLiveReport: UpdateWarnStockOD(); break;
    case KorvixOTRProtocol::OTRKindStockAccount: m_entry.UpdateCustAcntInfo(0); break;
    default:
      break;
  }
  return 0;
}

CKorvixChangeOrderRpt::SOrderList CKorvixChangeOrderRpt::MakeRow(const TStockOT& r) const {
  SOrderList row;
  row.strSymbol = r.Symbol;
  const CString trimmed = ChangeOrderTrimmed(r.Symbol);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString()));
  row.strStockName = commodity ? CString(commodity->GetName()) : r.Symbol;
  row.strWSID = ChangeOrderTrimmed(r.OrderNo);
  row.cTradeType = r.UnitKind;
  row.cOrderKind = r.OrderType;
  row.cBS = r.BSType;
  row.nOrderQty = r.Qty;
  row.dPrice = r.Price;
  row.cPriceType = r.PriceType;
  row.cOrderCond = r.OrderCond;
  row.strRefText = r.Text81;
  row.strInTime = r.Time;
  row.strTraderID = r.Text100;
  row.strAccount = ChangeOrderTrimmed(r.Account);
  row.cCheckCode = r.ChkCode;
  row.bInvalid = r.IsInvalid;
  row.strInvalidMsg = r.ErrMsg;
  const bool finished = r.IsInvalid || r.OrderCond == '3' || r.OrderCond == '4';
  row.nUntradeQty = finished ? 0 : r.Qty;
  return row;
}

namespace {

void ChangeOrderRaiseTime(CKorvixChangeOrderRpt::SOrderList& row, const TStockOT& r) {
  if (row.strInTime.Compare(r.Time) < 0) row.strInTime = r.Time;
}

// A trade of another symbol or side under an order's number is not that order's: booking it would
// put lots on an order that never traded them.
bool ChangeOrderTradeFits(const CKorvixChangeOrderRpt::SOrderList& row, const TStockOT& r) {
  return ChangeOrderTrimmed(row.strSymbol) == ChangeOrderTrimmed(r.Symbol) && row.cBS == r.BSType;
}

}  // namespace

void CKorvixChangeOrderRpt::ApplyReduction(SOrderList& row, int quantity) const {
  const auto& g = VeskConfig::CGlobalSetting::Instance();
  row.nChangeQty += quantity;
  if (row.cTradeType == '2' && !g.IsEnableContinuousTradingOrder() && g.GetChangeType() != 0)
    row.nUntradeQty = row.nOrderQty - row.nChangeQty;
  else
    row.nUntradeQty -= quantity;
  row.nUntradeQty = std::max(row.nUntradeQty, 0);
}

void CKorvixChangeOrderRpt::UpdateOTRData_ByDeleteOrder(SOrderList* row, const TStockOT* r) {
  if (!row || !r) return;
  row->nLastFunc = r->OrderStatus;
  row->nUntradeQty = 0;
  row->bDeleted = 1;
  row->nChangeQty += r->Qty;
  ChangeOrderRaiseTime(*row, *r);
}

void CKorvixChangeOrderRpt::UpdateOTRData_ByChangePrice(SOrderList* row, const TStockOT* r) {
  if (!row || !r) return;
  row->dPrice = r->Price;
  if (row->strInTime.Compare(r->Time) < 0) {
    row->nLastFunc = r->OrderStatus;
    row->strInTime = r->Time;
  }
}

void CKorvixChangeOrderRpt::UpdateOTRData_ByOrderInvalid(SOrderList* row, const TStockOT* r) {
  if (!row || !r) return;
  row->bInvalid = r->IsInvalid;
  row->strInvalidMsg = r->ErrMsg;
  if (row->bInvalid || row->cOrderCond == '3' || row->cOrderCond == '4') row->nUntradeQty = 0;
}

void CKorvixChangeOrderRpt::HandleData(const TStockOT* records, int count) {
  std::map<std::string, SOrderList> rows;  // std::string orders bytes as CString::Compare does
  for (int i = 0; i < count; ++i) {
    const TStockOT& r = records[i];
    if (!ChangeOrderIsOrder(r.RecKind) || r.OrderStatus != '1') continue;
    rows.emplace(ChangeOrderTrimmed(r.OrderNo).str(), MakeRow(r));
  }
  for (int i = 0; i < count; ++i) {
    const TStockOT& r = records[i];
    auto found = rows.find(ChangeOrderTrimmed(r.OrderNo).str());
    if (found == rows.end()) continue;
    SOrderList& row = found->second;
    if (r.RecKind == 'T' || r.RecKind == 't') {
      if (!ChangeOrderTradeFits(row, r)) {
        WriteWsid2PanelLog(kTradeContradictsOrderText, found->first.c_str());
        continue;
      }
      row.nTradeQty += r.Qty;
      row.nUntradeQty = std::max(row.nUntradeQty - r.Qty, 0);
      if (row.bInvalid) row.nUntradeQty = 0;
      ChangeOrderRaiseTime(row, r);
    } else if (ChangeOrderIsOrder(r.RecKind)) {
      if (r.OrderStatus == '2') {
        row.nLastFunc = '2';
        ApplyReduction(row, r.Qty);
        ChangeOrderRaiseTime(row, r);
      } else if (r.OrderStatus == '3' || r.OrderStatus == '9') {
        UpdateOTRData_ByDeleteOrder(&row, &r);
      } else if (r.OrderStatus == '6') {
        UpdateOTRData_ByChangePrice(&row, &r);
      }
    }
  }
  m_vecOrder.clear();
  m_vecShow.clear();
  UnRegisterCommodity();
  m_vecOrder.reserve(rows.size());
  for (auto& entry : rows) {
    m_vecOrder.push_back(std::move(entry.second));
    RegisterCommodity(m_vecOrder.back().strSymbol);
  }
  HandleFilterStockAndShowMode();
  DoSort(m_nSortCol, m_nSortDir);
}

void CKorvixChangeOrderRpt::UpdateStockOD() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  std::vector<TStockOT> records(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders) : 0);
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockOrders, records.data());
  HandleData(records.data(), static_cast<int>(records.size()));
  const int shown = ShownCount();
  SetDMItemCount(shown);
  if (shown > 0) {
    if (m_strFocusOrder.IsEmpty()) {
      SetDMCurrentSelectItemNo(shown - 1);
    } else if (!GetFocusOrderIndex()) {
      m_strFocusOrder.Empty();
      SetDMCurrentSelectItemNo(shown - 1);
    }
  }
  Repaint();
  Notify(0);
}

void CKorvixChangeOrderRpt::UpdateWarnStockOD() {
  if (m_entry.Account().IsEmpty()) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  TStockOT record;
  comm->getData(KorvixOTRProtocol::OTRKindStockLiveReport, &record);
  DoUpdateWarnStockOD(&record);
}

void CKorvixChangeOrderRpt::DoUpdateWarnStockOD(const TStockOT* record) {
  if (!record || ChangeOrderTrimmed(record->Account) != m_entry.Account()) return;
  const int before = GetDMTotalItemCount();
  HandleWarnData(*record);
  SetDMItemCount(ShownCount());
  const int total = GetDMTotalItemCount();
  if (GetSafeHwnd()) {
    const int top = GetTopIndex(), perPage = GetCountPerPage();
    if (top >= before - perPage && total > 0) EnsureVisible(total - 1, FALSE);
    const int count = std::min(total, perPage + 1);
    if (count > 0) RedrawItems(GetTopIndex(), GetTopIndex() + count - 1);
  }
  // Selecting the current item again repaints the whole report at once, so it is painted once.
  if (total > 0) {
    const int current = GetDMCurrentSelectItemNo();
    SetDMCurrentSelectItemNo(current >= 0 && current < total ? current : ShownCount() - 1);
  } else {
    Repaint();
  }
  SendToParent(WM_KORVIX_REPORT_NOTICE, 0, 0);
  Notify(0);
}

void CKorvixChangeOrderRpt::HandleWarnData(TStockOT r) {
  const CString orderNo = ChangeOrderTrimmed(r.OrderNo);
  if (r.RecKind == 'T') {
    const CString symbol = ChangeOrderTrimmed(r.Symbol);
    auto row = std::find_if(m_vecOrder.begin(), m_vecOrder.end(), [&](const SOrderList& o) {
      return o.strWSID.Compare(orderNo) == 0 && ChangeOrderTrimmed(o.strSymbol) == symbol;
    });
    if (row != m_vecOrder.end() && !ChangeOrderTradeFits(*row, r)) {
      WriteWsid2PanelLog(kTradeContradictsOrderText, orderNo);
    } else if (row != m_vecOrder.end()) {
      row->nTradeQty += r.Qty;
      row->nUntradeQty = std::max(row->nUntradeQty - r.Qty, 0);
      row->nTradeQty = std::min(row->nTradeQty, row->nOrderQty);
      ChangeOrderRaiseTime(*row, r);
      if (row->bInvalid) row->nUntradeQty = 0;
    } else {
      WriteWsid2PanelLog("[刪改]警示成交單無原始委託母單對應，已存入-成交單快速暫存區", orderNo);
      m_mapFastTrade[orderNo.str()].push_back(r);
    }
  } else {
    switch (r.OrderStatus) {
      case '1':
        if (ChangeOrderIsOrder(r.RecKind)) {
          SOrderList row = MakeRow(r);
          UpdateOTRData_ByOrderInvalid(&row, &r);
          const bool known = std::any_of(m_vecOrder.begin(), m_vecOrder.end(),
                                         [&](const SOrderList& o) { return o.strWSID.Compare(orderNo) == 0; });
          if (!known) {
            m_vecOrder.push_back(row);
            RegisterCommodity(row.strSymbol);
          }
        }
        break;
      case '2':
        for (SOrderList& row : m_vecOrder)
          if (row.strWSID.Compare(orderNo) == 0) {
            row.nLastFunc = '2';
            ApplyReduction(row, r.Qty);
            ChangeOrderRaiseTime(row, r);
          }
        break;
      case '3':
      case '9':
        for (SOrderList& row : m_vecOrder)
          if (row.strWSID.Compare(orderNo) == 0) UpdateOTRData_ByDeleteOrder(&row, &r);
        break;
      case '6':
        for (SOrderList& row : m_vecOrder)
          if (row.strWSID.Compare(orderNo) == 0) UpdateOTRData_ByChangePrice(&row, &r);
        break;
      default:
        break;
    }
  }
  HandleFilterStockAndShowMode();
  DoSort(m_nSortCol, m_nSortDir);
  if (r.RecKind == 'O') CheckFastTradeMap(r);
}

void CKorvixChangeOrderRpt::CheckFastTradeMap(const TStockOT& record) {
  const auto found = m_mapFastTrade.find(ChangeOrderTrimmed(record.OrderNo).str());
  if (found == m_mapFastTrade.end()) return;
  std::vector<TStockOT> waiting = std::move(found->second);
  m_mapFastTrade.erase(found);
  for (const TStockOT& trade : waiting) {
    WriteWsid2PanelLog("[刪改]處裡沒母單的成交單", ChangeOrderTrimmed(trade.OrderNo));
    HandleWarnData(trade);
  }
}

void CKorvixChangeOrderRpt::WriteWsid2PanelLog(const char* label, const CString& value) {
  CString line;
  line.Format(" %s : [ %s ]", label, value.GetString());
  VeskDataLib::WritePanelLog(line.GetString());
  VeskDataLib::OutputDSFunction("%s\n", line.GetString());
}

// ---- show mode and filter ---------------------------------------------------------------------

void CKorvixChangeOrderRpt::HandleShowMode() {
  if (m_nShowMode != 1) {
    m_vecShow = m_vecOrder;  // element-wise assignment keeps the rows' storage
    return;
  }
  m_vecShow.clear();
  for (const SOrderList& row : m_vecOrder)
    if (row.nUntradeQty != 0) m_vecShow.push_back(row);
}

void CKorvixChangeOrderRpt::HandleFilterStockAndShowMode() {
  if (m_strFilterSymbol.IsEmpty()) {
    HandleShowMode();
    return;
  }
  const CString pattern = "*" + m_strFilterSymbol + "*";
  m_vecShow.clear();
  for (const SOrderList& row : m_vecOrder)
    if (VeskUtility::WildcardMatchA(pattern.GetString(), row.strSymbol.GetString()) &&
        (m_nShowMode != 1 || row.nUntradeQty != 0))
      m_vecShow.push_back(row);
}

void CKorvixChangeOrderRpt::SetFilterStockSymbol(const CString& text) {
  m_strFilterSymbol = text;
  HandleShowMode();
  SetShowMode(m_nShowMode);
}

// ---- limit prices -------------------------------------------------------------------------------

void CKorvixChangeOrderRpt::RegisterCommodity(const CString& symbol) {
  const UINT id = VeskDataLib::QueryCommodityIDBySymbol(ChangeOrderTrimmed(symbol).GetString());
  if (id == 0xFFFFFFFFu || m_mapLimitPrice.count(id)) return;
  m_mapLimitPrice.emplace(id, SLimitPrice());
  if (GetSafeHwnd()) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
}

void CKorvixChangeOrderRpt::UnRegisterCommodity() {
  for (const auto& entry : m_mapLimitPrice)
    if (GetSafeHwnd())
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), entry.first, VeskDataGroup::eCommonPassivatePriceVolumeData);
  m_mapLimitPrice.clear();
}

LRESULT CKorvixChangeOrderRpt::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if ((lParam & 0xFF) == VeskDataGroup::eCommonPassivatePriceVolumeData)
    UpdateCommonPassivatePriceVolumeData(static_cast<UINT>(wParam), static_cast<UINT>(lParam >> 8));
  return 0;
}

void CKorvixChangeOrderRpt::UpdateCommonPassivatePriceVolumeData(UINT id, UINT mask) {
  if (!VeskDataLib::QueryCommodity(id)) return;
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  auto* passive = dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(data);
  if (!passive) return;
  passive->IncRefCount();
  passive->Lock();
  const int32_t ceiling = passive->CeilingPrice, floor = passive->FloorPrice;
  passive->Unlock();
  passive->DecRefCount();
  auto found = m_mapLimitPrice.find(id);
  bool changed = false;
  if ((mask & VeskDataGroup::OrderToMask(3)) && found != m_mapLimitPrice.end() && ceiling != kChangeOrderNoPrice) {
    found->second.nCeiling = ceiling;
    changed = true;
  }
  if ((mask & VeskDataGroup::OrderToMask(4)) && found != m_mapLimitPrice.end() && floor != kChangeOrderNoPrice) {
    found->second.nFloor = floor;
    UpdateViewItem(id);
  } else if (changed) {
    UpdateViewItem(id);
  }
}

void CKorvixChangeOrderRpt::UpdateViewItem(UINT id) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity || m_vecShow.empty() || !GetSafeHwnd()) return;
  const CString symbol = commodity->GetSymbol();
  const int top = GetTopIndex(), perPage = GetCountPerPage();
  for (int r = top; r < top + perPage; ++r) {
    const int n = GetCurrentPageFirstItemNo(1) + r;
    if (n < 0 || n >= ShownCount()) break;
    if (ChangeOrderTrimmed(m_vecShow[static_cast<size_t>(n)].strSymbol).str() == symbol.str()) RedrawItems(r, r);
  }
}

// ---- lists handed to the panel -------------------------------------------------------------------

CString CKorvixChangeOrderRpt::GetDQOrderData(std::deque<CKorvixMultiReplyListctrl::SOrderInfo>& out, int row) {
  out.clear();
  const CString none = "尚無可刪單資料，無法刪單 !";
  auto fill = [&](int n, CKorvixMultiReplyListctrl::SOrderInfo& info) {
    const SOrderList& r = m_vecShow[static_cast<size_t>(n)];
    GetOrderParam(info.strBrokerID, info.strTraderID, info.strAccount, info.strOrderNo, info.cTradeType,
                  info.strSymbol, info.strStockName, info.cBS, info.cOrderKind, info.strPrice, info.strQty,
                  info.cPriceType, n);
    info.strBuySellStr = GetBuySellStr(r.strSymbol, r.cTradeType, r.cOrderKind, r.cBS);
  };
  if (row != -1) {
    if (row < 0 || row >= ShownCount()) return none;
    CKorvixMultiReplyListctrl::SOrderInfo info;
    fill(row, info);
    if (atol(info.strQty.GetString()) == 0) return "剩餘委託量為 0，無法刪單 !";
    out.push_back(info);
  } else {
    for (int n = 0; n < ShownCount(); ++n) {
      if (!m_vecShow[static_cast<size_t>(n)].bSelected) continue;
      CKorvixMultiReplyListctrl::SOrderInfo info;
      fill(n, info);
      if (atol(info.strQty.GetString()) != 0) out.push_back(info);
    }
  }
  return out.empty() ? none : CString();
}

int CKorvixChangeOrderRpt::GetStockSymbolDQ(std::deque<CString>& out) {
  if (m_vecShow.empty()) return 0;
  std::map<std::string, CString> symbols;
  for (const SOrderList& row : m_vecOrder) {
    if (m_nShowMode == 1 && row.nUntradeQty == 0) continue;
    const CString trimmed = ChangeOrderTrimmed(row.strSymbol);
    const int pad = trimmed.GetLength() == 6 ? 0 : trimmed.GetLength() == 5 ? 3 : 4;
    CString text;
    text.Format("%s%s %s", trimmed.GetString(), CString(' ', pad).GetString(), row.strStockName.GetString());
    symbols.emplace(row.strSymbol.str(), text);
  }
  out.clear();
  out.push_back(m_nShowMode ? "全部股票   (未成交)" : "全部股票");
  for (const auto& entry : symbols) out.push_back(entry.second);
  return 1;
}

// ---- current commodity -----------------------------------------------------------------------------

UINT CKorvixChangeOrderRpt::GetCurrentCommodityID() const {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return 0xFFFFFFFFu;
  return VeskDataLib::QueryCommodityIDBySymbol(ChangeOrderTrimmed(m_vecShow[static_cast<size_t>(item)].strSymbol).GetString());
}

void CKorvixChangeOrderRpt::SaveLastCommodity() {
  CKorvixOTRChangeOrderBase::SaveLastCommodity();
  ShowExtraOrderMsg();
}
