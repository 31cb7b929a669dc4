#include "CKorvixOTRReportOrder.h"

#include "OTRCellText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "PriceHelpers.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

using KorvixOTRProtocol::TStockOT;
using KorvixOTRProtocol::TStockOT2;

// Record fields read here (the client's stock record): RecKind 'O' order (anything else a trade),
// BrokerId leading text, ChkCode order mark, OrderStatus order kind, OrderType trade type, BSType
// side, Num32 base quantity, Num39 shares, Value56 amount, Text72 date, Time, Text81 third text,
// UnitKind trading kind, Num107 copied number, Qty quantity in the record's unit, Flag121 channel;
// completed on arrival: WorkText2 currency, Work4 market, Work5 trading unit, Work6 stock group.

namespace StockOrderRow {
int64_t OrderAmount(const Row& r) {
  int64_t v = 0;
  std::memcpy(&v, &r.Numbers[7], sizeof v);
  return v;
}
int64_t TradedAmount(const Row& r) {
  int64_t v = 0;
  std::memcpy(&v, &r.Numbers[9], sizeof v);
  return v;
}
void SetOrderAmount(Row& r, int64_t value) { std::memcpy(&r.Numbers[7], &value, sizeof value); }
void SetTradedAmount(Row& r, int64_t value) { std::memcpy(&r.Numbers[9], &value, sizeof value); }
}  // namespace StockOrderRow

namespace {

using namespace StockOrderRow;

std::string SOKey(const CString& orderNo) { return OTRTrimmed(orderNo).GetString(); }

bool SOIsOrder(const TStockOT& r) { return r.RecKind == 'O'; }

// Orders that end the order: nothing of it is left to trade.
bool SOEndsOrder(const TStockOT& r) {
  return SOIsOrder(r) && (r.OrderStatus == '4' || r.OrderStatus == '5' || r.OrderStatus == '9');
}

CString SOVolume(long value) {
  CString text;
  VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 0);
  return text;
}

CString SOShares(long value) {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(value), 3, 0, 1);
  return text;
}

CString SOAmountText(int64_t value) {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(0), 1);
  return text;
}

CString SOPriceText(int hundredths) {
  CString text;
  VeskUtility::NumberFormatA(text, static_cast<LONG>(hundredths), 2, 100, 1);
  return text;
}

CString SOOrderType(char tradeType, char side) {
  if (tradeType == ' ' && side == ' ') return CString();
  CString text;
  switch (tradeType) {
    case '0': text = "普"; break;
    case '1': case '3': text = "資"; break;
    case '2': case '4': text = "券"; break;
    default: text = "沖"; break;
  }
  text += side == 'B' ? "買" : "賣";
  return text;
}

bool SOShowChannelType(char channel) { return channel == '1' || channel == '2' || channel == '3'; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRReportOrder, CKorvixOTRPageListCtrlEx)

BEGIN_MESSAGE_MAP(CKorvixOTRReportOrder, CKorvixOTRPageListCtrlEx)
  ON_OTR_REPORT_MESSAGES()
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixOTRReportOrder::CKorvixOTRReportOrder()
    : COTRFrameReportList(kOTRStockOrderListFrame), m_strCurrency(KorvixOTRUtiTools::GetChangeCurrency(1)) {
  m_pListFont = m_lineFont.GetLevelFont(28);
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
  m_total.clear();
  SetCanMouseClickLinkCol(1);
}

CKorvixOTRReportOrder::~CKorvixOTRReportOrder() {
  m_box.Close();
}

// ---- window ----------------------------------------------------------------------------------

int CKorvixOTRReportOrder::OnCreate(LPCREATESTRUCT create) {
  const int result = CKorvixOTRPageListCtrlEx::OnCreate(create);
  EnableToolTips(TRUE);
  return result;
}

void CKorvixOTRReportOrder::OnSize(UINT type, int cx, int cy) {
  // Keep the selected stock selected across a new paging.
  bool held = false;
  if (GetSafeHwnd() && GetPerPageRowCount() != GetCountPerPage()) {
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(GetCurrentCommodityID())) {
      SetSymbolFromLocalSetting(CString(commodity->GetSymbol()));
      held = true;
    }
  }
  CKorvixOTRPageListCtrlEx::OnSize(type, cx, cy);
  FitLineFontToFirstColumn();
  if (held) SetSelectFromLocalSettingSymbol();
}

void CKorvixOTRReportOrder::OnDestroy() {
  m_entry.OnDestroy();
  // Nothing reaches a destroyed list, kept account or not.
  KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  m_box.Close();
  CKorvixOTRPageListCtrlEx::OnDestroy();
}

// ---- columns and views -----------------------------------------------------------------------

void CKorvixOTRReportOrder::CreateColumns(int, int) {
  const std::deque<SColumn> columns = {
      {"COL_ORDERID", 7},      {"COL_STOCKNAME", 8},  {"COL_SYMBOL", 6},       {"COL_CURRENCY", 2},
      {"COL_ORDER_TYPE", 6},   {"COL_ORDER_QTY", 5},  {"COL_PRICE", 8},        {"COL_ORDERAMOUNT", 8},
      {"COL_UNTRADE_QTY_S", 6}, {"COL_TRADE_QTY", 6}, {"COL_CancelQTY", 8},    {"COL_LASTPRICE", 8},
      {"COL_AMOUNT", 8},       {"COL_TIME", 8},       {"COL_CHANNELCODE", 6},  {"COL_UNITTYPE", 4},
      {"COL_TRADEPRICE", 6}};
  ResetColumns(columns);
}

void CKorvixOTRReportOrder::SetFixedFloatColumn() {
  // A unit is a half-width character and a pixel: "委託書號" needs 8.
  const std::deque<SColumn> fixed = {{"COL_ORDERID", 8}, {"COL_STOCKNAME", 8}, {"COL_SYMBOL", 6}};
  const std::deque<SColumn> floats = {
      {"COL_CURRENCY", 2},   {"COL_ORDER_TYPE", 6},    {"COL_ORDER_QTY", 5}, {"COL_PRICE", 8},
      {"COL_ORDERAMOUNT", 8}, {"COL_UNTRADE_QTY_S", 6}, {"COL_TRADE_QTY", 6}, {"COL_LASTPRICE", 8},
      {"COL_CancelQTY", 8},  {"COL_AMOUNT", 8},        {"COL_TIME", 8},      {"COL_CHANNELCODE", 6},
      {"COL_UNITTYPE", 4},   {"COL_TRADEPRICE", 6}};
  SetFixedColumnSize(3);
  SetColumns(fixed, floats);
}

void CKorvixOTRReportOrder::SetShowTradeDetail(BOOL on) {
  m_bShowTradeDetail = on != FALSE;
  if (!on) m_nDetailRow = -1;
  SetOpenSendClick(on);
}

void CKorvixOTRReportOrder::SetCurrencyType(int type) {
  m_strCurrency = KorvixOTRUtiTools::GetChangeCurrency(type);
  ClearOTData(0);
  if (!m_all.empty()) {
    filterData();
    combineData();
    m_total.fill(m_kept);
    CopyToUnsorted();
    SetDMItemCount(GetRowCount());
    if (!m_rows.empty()) SetDMCurrentSelectItemNo(GetRowCount());
    UpdateTotalInfo(0);
  } else {
    SetDMItemCount(0);
  }
  Repaint();
}

void CKorvixOTRReportOrder::ClearOTData(int all) {
  if (all) m_all.clear();
  m_keptGroups.clear();
  m_rows.clear();
  m_unsorted.clear();
  m_bUnsortedSame = true;
  m_kept.clear();
  m_total.clear();
}

void CKorvixOTRReportOrder::ClearData() {
  m_entry.ResetCustomerName();
  ClearOTData(1);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->ClearSOT();
  m_entry.NotifyInfo(1);
  UpdateTotalInfo(1);
  SetDMItemCount(0);
  Repaint();
}

void CKorvixOTRReportOrder::EnterPreAccount() { m_entry.EnterPreAccount(); }

// ---- records, groups and rows ----------------------------------------------------------------

int CKorvixOTRReportOrder::PriceInHundredths(double price) {
  // Nearest hundredth: the double of 19.99 lies just below it.
  return static_cast<int>(std::llround(price * 100.0));
}

TStockOT2 CKorvixOTRReportOrder::AddORDER(const std::vector<TStockOT>& group) {
  TStockOT2 row;
  int64_t traded = 0;
  for (const TStockOT& r : group) {
    row.Value0 = r.Work4;
    row.Text1 = r.BrokerId;
    row.Text2 = r.Account;
    row.Char1 = r.ChkCode;
    row.Char2 = r.OrderStatus;
    row.Text3 = r.OrderNo;
    row.Text4 = r.Symbol;
    row.Char3 = r.OrderType;
    row.Char4 = r.BSType;
    BaseQty(row) = r.Num32;
    row.Text5 = r.Text72;
    row.Text6 = r.Time;
    row.Text7 = r.Text81;
    row.Char5 = r.UnitKind;
    row.Numbers2[0] = r.Num107;
    row.Char6 = r.Flag121;
    row.Text9 = r.WorkText2;
    TradingUnit(row) = r.Work5;
    StockGroup(row) = r.Work6;
    if (SOIsOrder(r)) {
      if (r.OrderStatus == '1') {
        OrderQty(row) = r.Num39;
        OrderUnits(row) = r.Qty;
        OrderPrice(row) = PriceInHundredths(r.Price);
        SetOrderAmount(row, static_cast<int64_t>(r.Value56));
      } else if (r.OrderStatus == '2' || r.OrderStatus == '3') {
        CancelledQty(row) += r.Num39;
        CancelledUnits(row) += r.Qty;
      }
      // Invalid, cancelled, repriced and rejected orders stay in the group but are no fills.
    } else {
      TradedQty(row) += r.Num39;
      TradedUnits(row) += r.Qty;
      traded += static_cast<int64_t>(r.Value56);
      LastTradePrice(row) = PriceInHundredths(r.Price);
    }
  }
  SetTradedAmount(row, traded);
  if (!group.empty() && SOEndsOrder(group.back())) {
    UntradedUnits(row) = 0;
    UntradedQty(row) = 0;
  } else {
    UntradedUnits(row) = OrderUnits(row) - CancelledUnits(row) - TradedUnits(row);
    UntradedQty(row) = OrderQty(row) - CancelledQty(row) - TradedQty(row);
  }
  return row;
}

void CKorvixOTRReportOrder::Complete(TStockOT& r, bool storeGroup) const {
  r.Work4 = static_cast<int>(KorvixOTRUtiTools::GetStockMarket(r.Symbol));
  r.Work5 = static_cast<int>(KorvixOTRUtiTools::GetTradingUnit(r.Symbol));
  r.WorkText2 = r.Work4 == 7 ? CString("台") : KorvixOTRUtiTools::GetStockCurrency(r.Symbol);
  if (SOIsOrder(r)) {
    const long group = KorvixOTRUtiTools::GetStockGroup(r.Symbol);
    if (storeGroup) r.Work6 = static_cast<int>(group);
    r.Value56 = static_cast<double>(r.Num39) * r.Price * (group == 11 ? 10 : 1);
    // An odd-share quantity change carries what is left, not what was taken off.
    if (r.Work4 != 7 && r.UnitKind == '2' && r.OrderStatus == '2') r.Qty = r.Num32 - r.Qty;
  }
}

void CKorvixOTRReportOrder::fill(std::vector<TStockOT>& records) {
  for (TStockOT& r : records) {
    if (OTRTrimmed(r.BrokerId).IsEmpty() && OTRTrimmed(r.Account).IsEmpty()) continue;
    Complete(r, true);
    m_all[SOKey(r.OrderNo)].push_back(r);
  }
}

void CKorvixOTRReportOrder::add(TStockOT& r) {
  Complete(r, false);
  m_all[SOKey(r.OrderNo)].push_back(r);
}

bool CKorvixOTRReportOrder::PassesCurrency(const CString& currency) const {
  if (m_strCurrency.IsEmpty()) return true;
  const CString c = OTRTrimmed(currency);
  if (m_strCurrency == "台") return c == "台" || c.IsEmpty();
  return c == m_strCurrency;
}

void CKorvixOTRReportOrder::filterData() {
  m_keptGroups.clear();
  for (const auto& [orderNo, group] : m_all) {
    if (group.empty() || !PassesCurrency(group.front().WorkText2)) continue;
    m_kept.insert(m_kept.end(), group.begin(), group.end());
    RegisterCommodity(group.front().Symbol);
    m_keptGroups[orderNo] = group;
  }
}

void CKorvixOTRReportOrder::filterData(const TStockOT& r) {
  if (!PassesCurrency(r.WorkText2)) return;
  m_kept.push_back(r);
  m_keptGroups[SOKey(r.OrderNo)].push_back(r);
}

void CKorvixOTRReportOrder::combineData() {
  m_rows.clear();
  m_rows.reserve(m_keptGroups.size());
  for (const auto& entry : m_keptGroups) m_rows.push_back(AddORDER(entry.second));
}

size_t CKorvixOTRReportOrder::combineData(const std::string& orderNo) {
  const auto group = m_keptGroups.find(orderNo);
  if (group == m_keptGroups.end()) return m_rows.size();
  // The whole group again: a live fill leaves the row as a full reload would show it.
  const TStockOT2 merged = AddORDER(group->second);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (SOKey(m_rows[i].Text3) == orderNo) {
      m_rows[i] = merged;
      return i;
    }
  }
  m_rows.push_back(merged);
  return m_rows.size() - 1;
}

void CKorvixOTRReportOrder::CopyToUnsorted() {
  m_unsorted = m_rows;
  m_bUnsortedSame = true;
}

void CKorvixOTRReportOrder::UpdateStockOD() {
  ClearOTData(1);
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const int count = comm ? static_cast<int>(comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders)) : 0;
  if (count > 0) {
    std::vector<TStockOT> records(static_cast<size_t>(count));
    comm->getData(KorvixOTRProtocol::OTRKindStockOrders, records.data());
    fill(records);
  }
  filterData();
  combineData();
  m_total.fill(m_kept);
  CopyToUnsorted();
  SetDMItemCount(GetRowCount());
  if (!m_rows.empty()) SetDMCurrentSelectItemNo(GetRowCount() - 1);
  SetSelectedItemByFirstIn();
  if (m_bShowTradeDetail) m_entry.Notify(WM_KORVIX_OTR_DETAIL_ROW, static_cast<WPARAM>(GetRowCount() - 1));
  Repaint();
  m_box.Close();
}

void CKorvixOTRReportOrder::UpdateWarnStockOD() {
  if (m_entry.GetCurAcc().IsEmpty()) return;
  TStockOT record;
  if (!OTRPushedStockRecord(m_entry.GetCurAcc(), record)) return;
  add(record);
  filterData(record);
  const size_t changed = combineData(SOKey(record.OrderNo));
  m_total.fill(m_kept);
  RegisterCommodity(record.Symbol);
  // The unsorted rows become a copy of the rows; while both are equal only the changed row moves.
  if (!m_bUnsortedSame || changed >= m_rows.size() || m_unsorted.size() + 1 < m_rows.size())
    CopyToUnsorted();
  else if (changed < m_unsorted.size())
    m_unsorted[changed] = m_rows[changed];
  else
    m_unsorted.push_back(m_rows[changed]);
  SetDMItemCount(GetRowCount());
  SetSelectedItemByFirstIn();
  if (GetSafeHwnd()) {
    const int items = GetItemCount(), perPage = GetCountPerPage();
    if (items > 0 && GetTopIndex() >= items - perPage) EnsureVisible(items - 1, FALSE);
    const int top = GetTopIndex();
    const int shown = std::min(items, perPage + 1);
    if (shown > 0) RedrawItems(top, top + shown - 1);
    UpdateWindow();
  }
  if (m_bShowTradeDetail && OTRTrimmed(m_strDetailOrderNo) == OTRTrimmed(record.OrderNo)) {
    m_pWarned = &record;
    m_entry.Notify(WM_KORVIX_OTR_DETAIL_RECORD, 0);
    m_pWarned = nullptr;
  }
}

void CKorvixOTRReportOrder::OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  UpdateStockOD();
  m_entry.OnLoadNotice(flag.Status, flag.Text);
}

void CKorvixOTRReportOrder::OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  if (OTRTrimmed(flag.Text) != OTRTrimmed(m_entry.GetCurAcc())) return;
  UpdateWarnStockOD();
  UpdateTotalInfo(0);
  m_entry.OnPushedRow();
}

// ---- trade detail ----------------------------------------------------------------------------

CString CKorvixOTRReportOrder::GetWSID(int row) {
  m_nDetailRow = row;
  m_strDetailOrderNo = row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)].Text3 : CString();
  return m_strDetailOrderNo;
}

void CKorvixOTRReportOrder::GetTradeDeatil(const CString& orderNo, std::vector<TStockOT>& out) const {
  const auto group = m_keptGroups.find(SOKey(orderNo));
  if (group == m_keptGroups.end()) return;
  out.clear();
  for (const TStockOT& r : group->second)
    if (!(SOIsOrder(r) && r.OrderStatus == '1')) out.push_back(r);
}

// ---- rows and cells --------------------------------------------------------------------------

TStockOT2 CKorvixOTRReportOrder::GetRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return TStockOT2();
  return m_rows[static_cast<size_t>(row)];
}

CString CKorvixOTRReportOrder::CellText(int row, int column) const {
  if (row < 0 || row >= GetRowCount()) return CString();
  TStockOT2 r = m_rows[static_cast<size_t>(row)];
  CString text;
  switch (ColumnKind(column)) {
    case kOTRExtOrderId: text = r.Text3; break;
    case kOTRExtName: {
      CVeskCommodity* commodity = VeskDataLib::QueryCommodity(OTRCommodityId(r.Text4));
      if (commodity) {
        text = commodity->GetName();
        VeskUtility::CommodityNameFormatA(text);
      } else {
        text = OTRTrimmed(r.Text4);
      }
      break;
    }
    case kOTRExtSymbol: text = r.Text4; break;
    case kOTRExtCurrency:
      text = OTRTrimmed(r.Text9).CompareNoCase("台") == 0 ? CString() : r.Text9;
      break;
    case kOTRExtOrderType: text = SOOrderType(r.Char3, r.Char4); break;
    case kOTRExtOrderQty:
      if (OrderUnits(r) == 0) break;
      text = r.Value0 != 7 || r.Char5 == '0' ? SOVolume(OrderUnits(r)) : SOShares(OrderQty(r));
      break;
    case kOTRExtPrice:
      if (OrderPrice(r) != 0) text = SOPriceText(OrderPrice(r));
      break;
    case kOTRExtOrderAmount:
      if (OrderAmount(r) != 0) text = SOAmountText(OrderAmount(r));
      break;
    case kOTRExtUntradeQtyS:
      if (UntradedUnits(r) > 0) text = SOVolume(UntradedUnits(r));
      break;
    case kOTRExtTradeQty:
      if (TradedUnits(r) == 0) break;
      text = r.Char5 == '0' ? SOVolume(TradedUnits(r)) : SOShares(TradedQty(r));
      break;
    case kOTRExtCancelQty:
      if (CancelledUnits(r) > 0) text = SOVolume(CancelledUnits(r));
      break;
    case kOTRExtLastPrice:
      if (LastTradePrice(r) != 0) text = SOPriceText(LastTradePrice(r));
      break;
    case kOTRExtAmount:
      if (TradedAmount(r) != 0) text = SOAmountText(TradedAmount(r));
      break;
    case kOTRExtDate: text = r.Text5; break;
    case kOTRExtTime: text = r.Text6; break;
    case kOTRExtChannel: text = OTRChannelText(r.Char6); break;
    case kOTRExtUnitType: text = r.Char5 == '2' ? "零股" : "整股"; break;
    default: break;
  }
  return OTRTrimmed(text);
}

void CKorvixOTRReportOrder::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  cell.strText = CellText(static_cast<int>(item), static_cast<int>(column));
}

void CKorvixOTRReportOrder::GetOrderTypeColor(int row, COLORREF& text, COLORREF& back) const {
  const TStockOT2& r = m_rows[static_cast<size_t>(row)];
  bool buy = r.Char4 == 'B';
  if ((r.Char3 == '2' || r.Char3 == '4') && m_total.getCurrentCalTypePos() == 0) buy = !buy;
  text = OTRColor(buy ? 30 : 32);
  back = OTRColor(buy ? 31 : 33);
}

SStockOrderCellStyle CKorvixOTRReportOrder::CellStyle(int row, int column) const {
  SStockOrderCellStyle s;
  if (row < 0 || row >= GetRowCount()) return s;
  TStockOT2 r = m_rows[static_cast<size_t>(row)];
  s.text = CellText(row, column);
  s.crText = OTRLayoutColor(5);
  s.crBack = OTRLayoutColor(4);
  s.format = DT_RIGHT;
  const int kind = ColumnKind(column);
  auto priceRule = [&](COLORREF other, COLORREF without) {
    const SOTRQuoteCell* cell = m_quotes.Find(KorvixOTRUtiTools::GetCommodityID(r.Text4));
    if (!cell) {
      s.crText = without;
      return;
    }
    if (s.text.IsEmpty()) return;
    const LONG value = VeskUtility::GetCommodity_PriceValue(s.text, cell->nDivisor);
    const int status = static_cast<int>(DeterminePriceStatus(value, cell->nRefPrice, cell->nCeiling, cell->nFloor));
    if ((status == 1 || status == 5) && OTRPalette()) {
      s.crText = OTRPalette()->GetPriceStatusFgColor(static_cast<uint32_t>(status));
      s.crBack = OTRPalette()->GetPriceStatusBkColor(static_cast<uint32_t>(status));
      s.fillBack = true;
    } else {
      s.crText = other;
    }
    VeskUtility::PriceFormatA(s.text, value, static_cast<DWORD>(status), cell->nDot, cell->nDivisor, 1);
  };
  switch (kind) {
    case kOTRExtOrderId:
      s.crText = OTRColor(316);
      s.format = DT_LEFT;
      s.underline = SOShowChannelType(r.Char6);
      break;
    case kOTRExtSymbol:
    case kOTRExtName: {
      COLORREF text = s.crText, back = s.crBack;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.Text4), text, back);
      s.crText = text;
      s.crBack = back;
      s.fillBack = true;
      s.format = kind == kOTRExtSymbol ? DT_CENTER : DT_LEFT;
      break;
    }
    case kOTRExtCurrency:
    case kOTRExtDate:
    case kOTRExtTime:
      s.fillBack = true;
      s.format = kind == kOTRExtCurrency ? DT_CENTER : DT_RIGHT;
      break;
    case kOTRExtOrderType:
      GetOrderTypeColor(row, s.crText, s.crBack);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kOTRExtOrderQty:
    case kOTRExtCancelQty:
    case kOTRExtUntradeQtyS:
      s.crText = OTRColor(58);
      break;
    case kOTRExtOrderAmount:
      s.crText = OTRColor(52);
      break;
    case kOTRExtTradeQty:
      s.crText = OTRColor(r.Char4 == 'B' ? 60 : 62);
      break;
    case kOTRExtAmount: {
      COLORREF back = 0;
      GetOrderTypeColor(row, s.crText, back);
      break;
    }
    case kOTRExtPrice:
      priceRule(OTRColor(52), OTRColor(52));
      break;
    case kOTRExtLastPrice: {
      COLORREF text = 0, back = 0;
      GetOrderTypeColor(row, text, back);
      priceRule(text, OTRColor(298));
      break;
    }
    case kOTRExtTradePrice: {
      const SOTRQuoteCell* cell = m_quotes.Find(KorvixOTRUtiTools::GetCommodityID(r.Text4));
      if (!cell) {
        s.text.Empty();
        break;
      }
      s.text = cell->strLastPrice;
      s.crText = cell->crText;
      s.crBack = cell->crBack;
      s.fillBack = true;
      break;
    }
    case kOTRExtChannel:
    case kOTRExtUnitType:
      SetOTRGroundCellLook(s, OTRColor(kind == kOTRExtChannel ? 324 : 298), OTRColor(304));
      break;
    default:
      break;
  }
  return s;
}

void CKorvixOTRReportOrder::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= GetRowCount()) return;
  SStockOrderCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  const CRect text = FillOTRCellBack(dc, *cellRect, OTRLayoutColor(4));
  if (!SelectLevelHolding(dc, s.text, text.Width())) s.format = DT_LEFT;
  DrawOTRStyledCell(dc, text, s);
  if (old) dc->SelectObject(old);
}

void CKorvixOTRReportOrder::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrlEx::DrawItem(draw);
  if (!draw || !GetSafeHwnd()) return;
  // The list's items are the rows of the page on screen.
  const int row = GetDMCurrentPageFirstItemNo() + static_cast<int>(draw->itemID);
  if (CellText(row, 0).Find("合計") >= 0) DrawLineUnder(draw->rcItem, m_penSeparator);
}

// ---- selection and commodities ---------------------------------------------------------------

UINT CKorvixOTRReportOrder::GetCurrentCommodityID() const {
  const int row = GetDMCurrentSelectItemNo();
  if (row < 0 || row >= GetRowCount()) return 0xFFFFFFFF;
  return OTRCommodityId(m_rows[static_cast<size_t>(row)].Text4);
}

CString CKorvixOTRReportOrder::GetStockSymbol(int row) {
  if (row < 0 || row >= GetRowCount()) return CString();
  return OTRTrimmed(m_rows[static_cast<size_t>(row)].Text4);
}

void CKorvixOTRReportOrder::SetSelectedItemByFirstIn() {
  if (!GetSymbolFromLocalSetting().IsEmpty())
    SetSelectFromLocalSettingSymbol();
  else
    SetDMCurrentSelectItemNo(GetRowCount() - 1);
}

void CKorvixOTRReportOrder::SetSelectFromLocalSettingSymbol() {
  const CString wanted = OTRTrimmed(GetSymbolFromLocalSetting());
  for (int row = 0; row < GetRowCount(); ++row) {
    if (OTRTrimmed(m_rows[static_cast<size_t>(row)].Text4) == wanted) {
      SetDMCurrentSelectItemNo(row);
      break;
    }
  }
  SetSymbolFromLocalSetting(CString());
}

void CKorvixOTRReportOrder::GetCommodityIDList(std::vector<UINT>& out) const {
  out.clear();
  for (const TStockOT2& r : m_rows) {
    const UINT id = OTRCommodityId(r.Text4);
    if (VeskDataLib::QueryCommodity(id)) out.push_back(id);
  }
}

void CKorvixOTRReportOrder::RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }

void CKorvixOTRReportOrder::UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }

LRESULT CKorvixOTRReportOrder::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t, const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixOTRReportOrder::UpdateViewItem(const CString& symbol) {
  RepaintPageRowsOf(symbol, GetRowCount(),
                    [this](int row) { return OTRTrimmed(m_rows[static_cast<size_t>(row)].Text4); });
}

// ---- header sort -----------------------------------------------------------------------------

int CKorvixOTRReportOrder::SetSortColumnData(int column, int row) {
  if (row < 0 || row >= GetRowCount()) return 0;
  TStockOT2 r = m_rows[static_cast<size_t>(row)];
  SNeedSortData item;
  switch (ColumnKind(column)) {
    case kOTRExtSymbol:
    case kOTRExtName: AddSortDataByString(row, r.Text4, item); break;
    case kOTRExtOrderId: AddSortDataByString(row, r.Text3, item); break;
    case kOTRExtTime: AddSortDataByString(row, r.Text6, item); break;
    case kOTRExtCurrency: AddSortDataByString(row, r.Text9, item); break;
    case kOTRExtOrderType: AddSortDataByChar(row, r.Char2, item); break;
    case kOTRExtPrice: AddSortDataByLong(row, OrderPrice(r), item); break;
    case kOTRExtOrderQty:
      AddSortDataByLong(row, r.Value0 == 7 && r.Char5 != '0' ? OrderQty(r) : OrderUnits(r), item);
      break;
    case kOTRExtUntradeQtyS: AddSortDataByLong(row, UntradedUnits(r), item); break;
    case kOTRExtTradeQty: AddSortDataByLong(row, TradedUnits(r), item); break;
    case kOTRExtCancelQty: AddSortDataByLong(row, CancelledUnits(r), item); break;
    case kOTRExtLastPrice: AddSortDataByLong(row, LastTradePrice(r), item); break;
    case kOTRExtOrderAmount: AddSortDataByLLong(row, OrderAmount(r), item); break;
    case kOTRExtAmount: AddSortDataByLLong(row, TradedAmount(r), item); break;
    case kOTRExtChannel: AddSortDataByChar(row, r.Char6, item); break;
    case kOTRExtUnitType: AddSortDataByChar(row, r.Char5, item); break;
    default: return 0;
  }
  GetSortData().push_back(item);
  return 1;
}

int CKorvixOTRReportOrder::SortColumnData(int column, EFieldSortType) {
  if (m_rows.empty()) return 0;
  const EFieldSortType type = GetSortedType();
  if (type == eSortNone) {
    m_rows = m_unsorted;
    m_bUnsortedSame = true;
    return 0;
  }
  std::deque<SNeedSortData>& items = GetSortData();
  items.clear();
  int added = 0;
  for (int row = 0; row < GetRowCount(); ++row) added += SetSortColumnData(column, row);
  if (!added) return 0;
  const int keyKind = GetSortKeyKind();
  const bool ascending = type == eSortAscending;
  auto before = [keyKind, ascending](const SNeedSortData& a, const SNeedSortData& b) {
    switch (keyKind) {
      case 0: return ascending ? a.strKey.Compare(b.strKey) < 0 : a.strKey.Compare(b.strKey) > 0;
      case 1: return ascending ? a.lKey < b.lKey : a.lKey > b.lKey;
      case 2: return ascending ? a.llKey < b.llKey : a.llKey > b.llKey;
      default:
        return ascending ? static_cast<signed char>(a.cKey) < static_cast<signed char>(b.cKey)
                         : static_cast<signed char>(a.cKey) > static_cast<signed char>(b.cKey);
    }
  };
  std::stable_sort(items.begin(), items.end(), before);
  std::vector<TStockOT2> sorted;
  sorted.reserve(items.size());
  for (const SNeedSortData& item : items) sorted.push_back(m_rows[static_cast<size_t>(item.nRow)]);
  m_rows.swap(sorted);
  m_bUnsortedSame = false;
  return 0;
}

void CKorvixOTRReportOrder::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  const int column = reinterpret_cast<const NMHEADER*>(notify)->iItem;
  if (result) *result = 0;
  if (column < 0 || ColumnKind(column) == kOTRExtDate) return;
  if (column == m_nLastSortColumn) {
    const EFieldSortType type = GetSortedType();
    SetSortedType(type == eSortAscending ? eSortDescending : type == eSortDescending ? eSortNone : eSortAscending);
  } else {
    m_nLastSortColumn = column;
    SetSortedType(eSortAscending);
    ClearColumnSortedSign();
  }
  SetColumnSortedSign(static_cast<unsigned>(column));
  SortColumnData(column, GetSortedType());
  Repaint();
}
