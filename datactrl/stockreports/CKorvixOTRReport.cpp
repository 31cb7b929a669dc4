#include "CKorvixOTRReport.h"

#include "OTRCellText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CSOList.h"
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
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Time.h"

using KorvixOTRProtocol::TStockCmbOT;
using KorvixOTRProtocol::TStockOT;

// Record fields read here (the client's stock record): RecKind row kind, OrderStatus order kind,
// OrderType trade type, BSType side, Num39 shares, Qty quantity in the record's unit, Value56 amount,
// UnitKind trading kind ('0' board lot, '2' odd shares), Flag121 channel, IsInvalid reject flag,
// ErrMsg note; and the list's slots: Work1 cumulative traded, Work2 traded, WorkFlag no price,
// WorkText2 currency, Work4 market (7: counted in shares), Work5 trading unit, Work6 untraded unit.

namespace {

constexpr int kSRPriceKind = 8;  // COL_PRICE shares the order-price kind with COL_PRICE_S

struct SStockReportView {
  std::vector<CKorvixOTRPageListCtrl::SColumn> columns;
  int blocks = 1;
  int verticalLine = -1;
  int secondLink = -1;
};

CKorvixOTRPageListCtrl::SColumn SRCol(const char* key, int width) { return {CString(key), width}; }

SStockReportView SRViewOf(int group, int dataType, bool combined, int orderScr, int tradeScr) {
  SStockReportView v;
  if (combined) {
    v.columns = {SRCol("COL_ORDERID", 7), SRCol("COL_STOCKNAME", 10), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 4), SRCol("COL_TERMS", 2), SRCol("COL_ORDER_QTY", 5),
                 SRCol("COL_PRICE", 6), dataType == 2 ? SRCol("COL_UNTRADE_QTY", 8) : SRCol("COL_TIME", 8),
                 SRCol("COL_TRADE_QTY", 5), SRCol("COL_SUM_TRADE_QTY", 6), SRCol("COL_LASTPRICE", 7),
                 SRCol("COL_AMOUNT", 10), SRCol("COL_EXECTIME", 8)};
    v.verticalLine = 8;
  } else if (group == 0 && orderScr == 0) {
    v.columns = {SRCol("COL_ORDERID", 6), SRCol("COL_STOCKNAME", 8), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 3), SRCol("COL_TERMS", 2), SRCol("COL_ORDER_QTY", 4),
                 SRCol("COL_PRICE", 6), SRCol("COL_UNTRADE_QTY_S", 3)};
    v.blocks = 2, v.verticalLine = 8, v.secondLink = 9;
  } else if (group == 0) {
    v.columns = {SRCol("COL_ORDERID", 6),    SRCol("COL_STOCKNAME", 16), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 4), SRCol("COL_TERMS_QV", 3),   SRCol("COL_ORDER_QTY", 3),
                 SRCol("COL_PRICE", 7),      SRCol("COL_AMOUNT_S", 8),   SRCol("COL_TIME", 8),
                 SRCol("COL_UNTRADE_QTY_S", 4), SRCol("COL_TRADEPRICE", 7)};
  } else if (group == 1 && tradeScr == 0) {
    v.columns = {SRCol("COL_ORDERID", 6),    SRCol("COL_STOCKNAME", 8), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 3), SRCol("COL_TRADE_QTY", 4), SRCol("COL_LASTPRICE", 6),
                 SRCol("COL_AMOUNT", 6)};
    v.blocks = 2, v.verticalLine = 7, v.secondLink = 8;
  } else if (group == 1) {
    v.columns = {SRCol("COL_ORDERID", 6),    SRCol("COL_STOCKNAME", 15), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 4), SRCol("COL_TRADE_QTY", 5),  SRCol("COL_LASTPRICE", 7),
                 SRCol("COL_AMOUNT", 9),     SRCol("COL_EXECTIME", 8),   SRCol("COL_UNTRADE_QTY_S", 5),
                 SRCol("COL_TRADEPRICE", 8)};
  } else {
    v.columns = {SRCol("COL_ORDERID", 5),    SRCol("COL_STOCKNAME", 10), SRCol("COL_CURRENCY", 2),
                 SRCol("COL_ORDER_TYPE", 4), SRCol("COL_TERMS_QV", 4),   SRCol(group == 3 ? "COL_QTY_S" : "COL_Volume", 3),
                 SRCol("COL_PRICE_S", 6),    SRCol("COL_AMOUNT_S", 7),   SRCol("COL_TIME_S", 7),
                 SRCol("COL_UNTRADE_QTY", 4), SRCol("COL_TRADEPRICE", 6)};
  }
  return v;
}

bool SRTotal(const TStockOT& r) { return r.RecKind == 'P' || r.RecKind == 'Z'; }

CString SRAmount(double amount) {
  CString text;
  const int64_t value = static_cast<int64_t>(std::llround(amount));
  if (value != 0) VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(1), 0);
  return text;
}

CString SRNumber(long value) {
  CString text;
  if (value != 0) text.Format("%ld", value);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRReport, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRReport, CKorvixOTRPageListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_SIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixOTRReport::CKorvixOTRReport()
    : COTRFrameReportList(kOTRStockReportFrame), m_pList(std::make_unique<CSOList>()) {
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
  m_pListFont = m_lineFont.GetLevelFont(48);
  SetCanMouseClickLinkCol(1);
}

CKorvixOTRReport::~CKorvixOTRReport() {
  m_box.Close();
}

int CKorvixOTRReport::GetOTRTime() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return now.wMinute * 100000 + now.wSecond * 1000 + now.wMilliseconds;
}

int CKorvixOTRReport::FrameSourceSize() const { return m_pList->srcSize(); }

// ---- window ----------------------------------------------------------------------------------

int CKorvixOTRReport::OnCreate(LPCREATESTRUCT create) { return CKorvixOTRPageListCtrl::OnCreate(create); }

void CKorvixOTRReport::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  TakeFirstColumnFont(&m_nFontHeight);
  if (GetDMPerPageBlockCount() == 2) Kor_MoveToLastPage();
}

BOOL CKorvixOTRReport::OnEraseBkgnd(CDC* dc) { return EraseWithVerticalLine(dc); }

void CKorvixOTRReport::OnPaint() { PaintWithVerticalLine(); }

void CKorvixOTRReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrl::DrawItem(draw);
  if (!draw || !GetSafeHwnd()) return;
  CDC* dc = GetDC();
  if (!dc) return;
  // Separators under total rows, one block or both.
  const int rows = std::max(1, GetCountPerPage());
  const int first = GetDMCurrentPageFirstItemNo();
  const int blocks = std::max<int>(1, GetDMPerPageBlockCount());
  const int perBlock = std::max<int>(1, GetDMPerBlockColumnCount());
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header && header->GetSafeHwnd() ? header->GetItemCount() : 0;
  CPen* old = dc->SelectObject(&m_penSeparator);
  for (int b = 0; b < blocks; ++b) {
    const int item = first + b * rows + static_cast<int>(draw->itemID);
    if (!GetIsSumRow(item)) continue;
    CRect left, right;
    const int from = blocks > 1 ? b * perBlock : 0;
    const int to = blocks > 1 ? std::min(columns, (b + 1) * perBlock) - 1 : columns - 1;
    if (to < from) continue;
    GetSubItemRect(static_cast<int>(draw->itemID), from, LVIR_BOUNDS, left);
    GetSubItemRect(static_cast<int>(draw->itemID), to, LVIR_BOUNDS, right);
    dc->MoveTo(left.left, left.bottom - 1);
    dc->LineTo(right.right, left.bottom - 1);
  }
  dc->SelectObject(old);
  DrawVerticalLine(dc);
  ReleaseDC(dc);
}

// ---- notices ---------------------------------------------------------------------------------

void CKorvixOTRReport::OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  UpdateStockOD();
  m_entry.OnLoadNotice(flag.Status, flag.Text);
}

void CKorvixOTRReport::OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG&) {
  UpdateWarnStockOD();
  m_entry.OnPushedRow();
}

void CKorvixOTRReport::UpdateStockOD() {
  m_pList->clear();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const int count = comm ? static_cast<int>(comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders)) : 0;
  ShowOTRCountDlg(count);
  std::vector<TStockOT> records(static_cast<size_t>(std::max(0, count)));
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockOrders, records.data());
  m_pList->fill(records.data(), static_cast<int>(records.size()));
  for (const TStockOT& r : records) RegisterCommodity(r.Symbol);
  SetDMItemCount(m_pList->size());
  if (m_pList->size() > 0) SetDMCurrentSelectItemNo(m_pList->size() - 1);
  Repaint();
}

void CKorvixOTRReport::RepaintPushedRows() {
  ++m_nPushRepaints;
  if (!GetSafeHwnd()) return;
  const int count = m_pList->size();
  const std::pair<int, int> standing = PageStanding();
  SetDMItemCount(count);
  FollowToNewLastPage(standing);
  const int top = GetTopIndex(), perPage = GetCountPerPage();
  if (count > 0 && top >= GetItemCount() - perPage) EnsureVisible(GetItemCount() - 1, FALSE);
  const int from = GetTopIndex();
  if (GetItemCount() > 0) RedrawItems(from, std::min(GetItemCount() - 1, from + perPage));
  UpdateWindow();
}

void CKorvixOTRReport::UpdateWarnStockOD() {
  if (OTRTrimmed(m_entry.GetCurAcc()).IsEmpty()) return;
  TStockOT record;
  if (!OTRPushedStockRecord(m_entry.GetCurAcc(), record)) return;
  const int now = GetOTRTime();
  if (now - m_nLastRefresh <= m_nRefreshInterval || m_bRefreshPending) {
    m_pList->add(record, 0);
    RegisterCommodity(record.Symbol);
    if (!m_bRefreshPending) {
      m_bRefreshPending = true;
      if (GetSafeHwnd()) SetTimer(kBatchTimer, static_cast<UINT>(m_nRefreshInterval), nullptr);
    }
    return;
  }
  m_bRefreshPending = true;
  m_pList->add(record, 1);
  RegisterCommodity(record.Symbol);
  RepaintPushedRows();
  m_nLastRefresh = now;
  m_bRefreshPending = false;
  UpdateTotalInfo(0);
}

void CKorvixOTRReport::AddCal() {
  m_pList->addCal();
  RepaintPushedRows();
}

void CKorvixOTRReport::OnTimer(UINT_PTR id) {
  CKorvixOTRPageListCtrl::OnTimer(id);
  if (id != kBatchTimer) return;
  AddCal();
  UpdateTotalInfo(0);
  m_nLastRefresh = GetOTRTime();
  m_bRefreshPending = false;
  KillTimer(kBatchTimer);
}

void CKorvixOTRReport::ClearData() {
  m_entry.ResetCustomerName();
  m_pList->clear();
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->ClearSOT();
  m_entry.NotifyInfo(1);
  UpdateTotalInfo(0);
  SetDMItemCount(0);
  Repaint();
}

// ---- views -----------------------------------------------------------------------------------

bool CKorvixOTRReport::IsCombinedView() const {
  const int group = m_pList->getCurrentMainMenuPos();
  return (group == 2 && m_pList->getCurrentScrTypePos() == 0) ||
         (group == 3 && m_pList->getCurrentZeroScrTypePos() == 0);
}

void CKorvixOTRReport::CreateColumns(int dataType, int dataGroup) {
  SetCanMouseClickLinkCol(1);
  SetCanMouseClickLinkSecondCol(-1);
  m_nVerticalLine = -1;
  const bool combined = (dataGroup == 2 && m_pList->getCurrentScrTypePos() == 0) ||
                        (dataGroup == 3 && m_pList->getCurrentZeroScrTypePos() == 0);
  const SStockReportView view = SRViewOf(dataGroup, dataType, combined, m_nOrderScrType, m_nTradeScrType);
  m_nVerticalLine = view.verticalLine;
  SetCanMouseClickLinkSecondCol(view.secondLink);
  const std::deque<SColumn> columns(view.columns.begin(), view.columns.end());
  if (GetSafeHwnd()) DeleteAllItems();
  SetDMPerPageBlockCount(static_cast<unsigned short>(view.blocks), static_cast<unsigned short>(columns.size()));
  InitDefaultColumn(columns, view.blocks);
  SetDefaultColumn();
  if (!GetSafeHwnd()) return;
  RemoveHeaderDragDropStyle();
  ShowCursor(1);
  ReArrangeReportFields();
  Repaint();
}

void CKorvixOTRReport::SwitchScrType() {
  CreateColumns(m_pList->getCurrentSubMenuPos(), m_pList->getCurrentMainMenuPos());
  SetDMItemCount(m_pList->size());
  ReArrangeReportFields();
  Repaint();
  UpdateTotalInfo(0);
}

void CKorvixOTRReport::AfterViewChange() {
  SetDMItemCount(m_pList->size());
  if (m_pList->size() > 0) SetDMCurrentSelectItemNo(m_pList->size() - 1);
  Repaint();
  UpdateTotalInfo(0);
}

int CKorvixOTRReport::SetDataGroup(int group) {
  const int result = m_pList->SetDataGroup(group);
  AfterViewChange();
  return result;
}

int CKorvixOTRReport::SetDataType(int type) {
  const int result = m_pList->SetDataType(type);
  AfterViewChange();
  return result;
}

int CKorvixOTRReport::SetSortMethod(int method) {
  const int result = m_pList->SetSortMethod(method);
  AfterViewChange();
  return result;
}

void CKorvixOTRReport::SetALL(int group, int type, int sort, int currency) {
  m_nCurrencyType = currency;
  m_pList->SetALL(group, type, sort, currency);
  AfterViewChange();
}

void CKorvixOTRReport::SetCurrencyType(int currency) {
  m_nCurrencyType = currency;
  m_pList->SetCurrencyType(currency);
  AfterViewChange();
}

void CKorvixOTRReport::SetScrType(int type) { m_pList->SetScrType(type); }
void CKorvixOTRReport::SetZeroScrType(int type) { m_pList->SetZeroScrType(type); }
int CKorvixOTRReport::GetScrType() const { return m_pList->getCurrentScrTypePos(); }
int CKorvixOTRReport::GetZeroScrType() const { return m_pList->getCurrentZeroScrTypePos(); }

void CKorvixOTRReport::SetInsertSpaceMode(int mode) {
  m_pList->setInsertSpaceMode(mode);
  SetDMItemCount(m_pList->size());
  if (m_pList->size() > 0) SetDMCurrentSelectItemNo(m_pList->size() - 1);
  ReArrangeReportFields();
  Repaint();
}

int CKorvixOTRReport::GetInsertSpaceMode() const { return m_pList->getInsertSpaceMode(); }
KorvixOTRProtocol::TCalTotal CKorvixOTRReport::GetCalTotalData() const { return m_pList->GetCalTotalData(); }
int CKorvixOTRReport::SetPriorPercentPos() { return m_pList->movePriorPercentPos(); }
int CKorvixOTRReport::GetCurrentPercentPos() const { return m_pList->getCurrentPercentPos(); }
int CKorvixOTRReport::GetCurrentCalTypePos() const { return m_pList->getCurrentCalTypePos(); }

int CKorvixOTRReport::SetCurrentCalTypePos() {
  const int result = m_pList->movePriorCalTypePos();
  Repaint();
  return result;
}

void CKorvixOTRReport::ChangeRowColor() {
  m_bDiffRowColor = !m_bDiffRowColor;
  Repaint();
}

void CKorvixOTRReport::ShowCommodityName(bool on) {
  m_bCommodityName = on;
  Repaint();
}

// ---- rows ------------------------------------------------------------------------------------

int CKorvixOTRReport::GetRowCount() const { return m_pList->size(); }

TStockOT CKorvixOTRReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_pList->size()) return TStockOT();
  return m_pList->getRecNo(row);
}

TStockCmbOT CKorvixOTRReport::getCmbRecNo(int row) const {
  if (row < 0 || row >= m_pList->size()) return TStockCmbOT();
  return m_pList->getCmbRecNo(row);
}

int CKorvixOTRReport::GetIsSumRow(int row) const {
  if (row < 0 || row >= m_pList->size()) return 0;
  const char kind = IsCombinedView() ? getCmbRecNo(row).OrderPart.RecKind : GetRecNo(row).RecKind;
  return kind == 'P' || kind == 'Z' ? 1 : 0;
}

CString CKorvixOTRReport::QuantityText(const TStockOT& r, int quantity) const {
  if (m_pList->getCurrentMainMenuPos() == 3) return SRNumber(quantity);
  if (r.Work4 == eMarketREG) {
    const int shares = r.Num39;
    if (r.Work5 > 0 && shares % r.Work5 == 0) return SRNumber(shares / r.Work5);
    return SRNumber(shares);
  }
  CString text;
  if (quantity != 0) VeskUtility::VolumeFormatA(text, static_cast<LONG>(quantity), 0);
  return text;
}

CString CKorvixOTRReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const int kind = ColumnKind(column);
  const bool combined = IsCombinedView();
  const int dataType = m_pList->getCurrentSubMenuPos();
  TStockOT r, previous;
  bool hasPrevious = false;
  if (combined) {
    const TStockCmbOT c = getCmbRecNo(row);
    const bool tradePart = kind == kOTRTradeQty || kind == kOTRSumTradeQty || kind == kOTRLastPrice ||
                           kind == kOTRAmount || kind == kOTRExecTime;
    r = tradePart ? c.TradePart : c.OrderPart;
    if (!tradePart) r.RecKind = c.OrderPart.RecKind;
  } else {
    r = m_pList->getRecNo(row);
    if (row > 0) previous = m_pList->getRecNo(row - 1), hasPrevious = true;
  }
  const bool orderTotal = combined ? getCmbRecNo(row).OrderPart.RecKind == 'P' : r.RecKind == 'P';
  switch (kind) {
    case kOTRName: {
      if (!combined && hasPrevious && !SRTotal(previous) &&
          (dataType == 2 ? OTRTrimmed(previous.Symbol) == OTRTrimmed(r.Symbol) : previous.OrderNo == r.OrderNo))
        return CString();
      if (!combined && dataType == 2 && r.RecKind == 'P') return CString();
      if (SRTotal(r) && OTRTrimmed(r.Symbol).IsEmpty()) return CString();
      if (m_bCommodityName) {
        if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(OTRCommodityId(r.Symbol))) {
          CString name(commodity->GetName());
          VeskUtility::CommodityNameFormatA(name);
          return name;
        }
      }
      return OTRTrimmed(r.Symbol);
    }
    case kOTROrderType:
      return KorvixOTRUtiTools::GetOrderType(r.OrderType, r.BSType, r.UnitKind);
    case kSRPriceKind: {
      if (r.WorkFlag == '1') return CString();
      if (r.PriceType == '1') return KorvixOTRUtiTools::GetPRICE_TYPE('1');
      return KorvixOTRUtiTools::GetOTRPrice(OTRCommodityId(r.Symbol), r.Price, 0);
    }
    case kOTRAmountS:
    case kOTRAmount:
      return SRAmount(r.Value56);
    case kOTROrderQty:
    case kOTRVolume:
    case kOTRQtyS:
    case kOTRTradeQty:
      return QuantityText(r, r.Qty);
    case kOTRTime:
    case kOTRTimeS:
    case kOTRExecTime:
      if (r.RecKind == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      return OTRTrimmed(r.Time);
    case kOTROrderId:
      if (combined) return orderTotal ? CString("合計:") : (dataType == 2 ? CString() : r.OrderNo);
      if (SRTotal(r)) return GetDMPerPageBlockCount() == 2 ? "合計:" : (r.RecKind == 'P' ? "委託合計" : "成交合計");
      if (dataType == 2 || (hasPrevious && previous.OrderNo == r.OrderNo)) return CString();
      return r.OrderNo;
    case kOTRLastPrice:
      return r.Price == 0 ? CString() : KorvixOTRUtiTools::GetOTRPrice(OTRCommodityId(r.Symbol), r.Price, 0);
    case kOTRSumTradeQty:
      if (r.Work1 == 0 || orderTotal) return CString();
      if (r.Work4 == eMarketREG) {
        const int unit = combined ? 1000 : r.Work5;
        if (unit > 0 && r.Work1 % unit == 0) return SRNumber(r.Work1 / unit);
        return SRNumber(r.Work1);
      }
      return SRNumber(r.Work1);
    case kOTRUntradeQty:
    case kOTRUntradeQtyS: {
      if ((r.RecKind != 'O' && r.RecKind != 'P') || r.OrderStatus != '1') return CString();
      if (r.Work4 == eMarketREG) {
        const int rest = r.Num39 - r.Work2;
        if (r.Work2 > r.Num39 || rest <= 0) return CString();
        if (r.Work6 == 11) return SRNumber(rest);
        if (combined) return r.Work5 > 0 && rest % r.Work5 == 0 ? SRNumber(rest / r.Work5) : SRNumber(rest);
        return r.UnitKind == '2' ? SRNumber(rest) : SRNumber(rest / 1000);
      }
      const int rest = r.Qty - r.Work2;
      if (r.Work2 > r.Qty || rest <= 0) return CString();
      return SRNumber(rest);
    }
    case kOTRCurrency:
      return OTRTrimmed(r.WorkText2) == "台" ? CString() : OTRTrimmed(r.WorkText2);
    case kOTRTerms:
    case kOTRTermsQV:
      if (orderTotal) return CString();
      return KorvixOTRUtiTools::GetORDER_COND(r.OrderCond, combined || m_nOrderScrType == 0 ? 1 : 0);
    case kOTRTradePrice: {
      const SOTRQuoteCell* cell = m_quotes.Find(OTRCommodityId(r.Symbol));
      return cell ? cell->strLastPrice : CString();
    }
    default:
      return CString();
  }
}

void CKorvixOTRReport::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  cell.strText = CellText(static_cast<int>(item), static_cast<int>(column));
}

bool CKorvixOTRReport::PlainTotalRow(const TStockOT& r) const { return SRTotal(r); }

void CKorvixOTRReport::GetOrderTypeColor(const TStockOT& r, COLORREF& text, COLORREF& back) const {
  bool buy = r.BSType == 'B';
  if ((r.OrderType == '2' || r.OrderType == '4') && m_pList->getCurrentCalTypePos() == 0) buy = !buy;
  text = OTRColor(buy ? 30 : 32);
  back = OTRColor(buy ? 31 : 33);
}

SStockReportCellStyle CKorvixOTRReport::CellStyle(int row, int column) const {
  SStockReportCellStyle s;
  if (row < 0 || row >= m_pList->size()) return s;
  s.text = CellText(row, column);
  s.crBack = m_bDiffRowColor && (row % 2) == 1 ? OTRColor(336) : OTRLayoutColor(4);
  s.crText = IsCombinedView() ? OTRLayoutColor(5) : OTRColor(298);
  s.format = DT_RIGHT;
  const int kind = ColumnKind(column);
  const bool combined = IsCombinedView();
  TStockOT r;
  if (combined) {
    const TStockCmbOT c = getCmbRecNo(row);
    const bool tradePart = kind == kOTRTradeQty || kind == kOTRSumTradeQty || kind == kOTRLastPrice ||
                           kind == kOTRAmount || kind == kOTRExecTime;
    r = tradePart ? c.TradePart : c.OrderPart;
    s.totalRow = c.OrderPart.RecKind == 'P' || c.OrderPart.RecKind == 'Z';
  } else {
    r = m_pList->getRecNo(row);
    s.totalRow = SRTotal(r);
  }
  const bool order = r.RecKind == 'O' || r.RecKind == 'P';
  const bool buy = r.BSType == 'B';
  const SOTRQuoteCell* quote = m_quotes.Find(OTRCommodityId(r.Symbol));
  auto priceByStatus = [&](int otherColour) {
    const LONG scaled = static_cast<LONG>(std::llround(r.Price * quote->nDivisor));
    const EPriceStatus status = DeterminePriceStatus(scaled, quote->nRefPrice, quote->nCeiling, quote->nFloor);
    const int value = static_cast<int>(status);
    if ((value == 1 || value == 5) && OTRPalette()) {
      s.crText = OTRPalette()->GetPriceStatusFgColor(static_cast<uint32_t>(value));
      s.crBack = OTRPalette()->GetPriceStatusBkColor(static_cast<uint32_t>(value));
      s.fillBack = true;
    } else {
      s.crText = OTRColor(static_cast<uint32_t>(otherColour));
    }
    VeskUtility::PriceFormatA(s.text, scaled, static_cast<DWORD>(value), quote->nDot, quote->nDivisor, 1);
  };
  switch (kind) {
    case kOTRName:
      s.format = DT_LEFT;
      s.fit = true;
      if (!s.text.IsEmpty()) {
        COLORREF back = s.crBack;
        CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.Symbol), s.crText, back);
        if (back != OTRLayoutColor(4)) s.crBack = back, s.fillBack = true;
      }
      break;
    case kOTROrderType: {
      COLORREF back = 0;
      GetOrderTypeColor(r, s.crText, back);
      if (back != OTRLayoutColor(4)) s.crBack = back, s.fillBack = true;
      s.format = DT_CENTER;
      break;
    }
    case kSRPriceKind:
      if (!quote) {
        s.crText = OTRColor(52);
      } else if (r.Price > 0 && r.PriceType != '1') {
        if (r.WorkFlag == '1') {
          KorvixOTRUtiTools::GetMarketPRICE_Color(r.PriceType, s.crText);
          s.text = "-";
        } else {
          priceByStatus(order ? 52 : (buy ? 54 : 56));
        }
      } else if (r.PriceType == '1' || r.PriceType == '3') {
        KorvixOTRUtiTools::GetMarketPRICE_Color(r.PriceType, s.crText);
        if (r.WorkFlag == '1') s.text = r.Price == 0 ? "市價" : "-";
      } else {
        s.text.Empty();
      }
      break;
    case kOTRAmountS: {
      COLORREF back = 0;
      if (order) s.crText = OTRColor(52);
      else GetOrderTypeColor(r, s.crText, back);
      break;
    }
    case kOTROrderQty:
    case kOTRQtyS:
    case kOTRUntradeQty:
    case kOTRUntradeQtyS:
    case kOTRVolume:
    case kOTRTradeQty:
      s.crText = OTRColor(kind == kOTRTradeQty || (kind == kOTRVolume && !order) ? (buy ? 60 : 62) : 58);
      s.fit = kind != kOTRVolume && kind != kOTRTradeQty;
      if (r.UnitKind == '2') s.tail = 3, s.underline = true;
      break;
    case kOTRTime:
    case kOTRTimeS:
    case kOTRExecTime:
      s.crText = OTRColor(324);
      if (kind == kOTRExecTime && m_pList->getCurrentSubMenuPos() == 2) s.text.Empty();
      break;
    case kOTROrderId:
      s.crText = OTRColor(316);
      s.format = DT_LEFT;
      s.fit = true;
      if (!s.totalRow) {
        s.underline = r.Flag121 == '1' || r.Flag121 == '2' || r.Flag121 == '3';
        s.mark = KorvixOTRUtiTools::GetOrderKind(r.OrderStatus, r.IsInvalid);
      }
      break;
    case kOTRLastPrice:
      if (!quote) s.crText = OTRColor(298);
      else if (r.Price > 0) priceByStatus(buy ? 54 : 56);
      break;
    case kOTRTradePrice: {
      if (combined || !quote) {
        s.text.Empty();
        break;
      }
      const TStockOT previous = row > 0 ? m_pList->getRecNo(row - 1) : TStockOT();
      if (row > 0 && OTRTrimmed(previous.Symbol) == OTRTrimmed(r.Symbol)) {
        s.text.Empty();
        break;
      }
      s.text = quote->strLastPrice;
      s.crText = quote->crText;
      if (quote->crBack != OTRLayoutColor(4)) s.crBack = quote->crBack, s.fillBack = true;
      break;
    }
    case kOTRSumTradeQty:
    case kOTRAmount: {
      COLORREF back = 0;
      GetOrderTypeColor(r, s.crText, back);
      s.fit = true;
      if (combined && kind == kOTRSumTradeQty && r.UnitKind == '2') s.tail = 3, s.underline = true;
      break;
    }
    case kOTRCurrency:
      s.crText = OTRLayoutColor(5);
      s.format = DT_CENTER;
      break;
    case kOTRTerms:
    case kOTRTermsQV:
      if (s.totalRow) s.text.Empty();
      s.crText = OTRColor(298);
      s.format = DT_CENTER;
      break;
    default:
      s.format = DT_LEFT;
      break;
  }
  if (s.totalRow) s.crText = kOTRLightBlue;
  return s;
}

void CKorvixOTRReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= m_pList->size()) return;
  const SStockReportCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  const int kind = ColumnKind(static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect text = FillOTRCellBack(dc, *cellRect, m_bDiffRowColor && (item % 2) == 1 ? OTRColor(336) : OTRLayoutColor(4));
  if (kind == kOTROrderId) {
    if (CFont* levelOne = GetUseFont(1)) dc->SelectObject(levelOne);
    // Outside the order view the mark's place stays free whether a row has a mark or not.
    if (m_pList->getCurrentMainMenuPos() != 1) {
      const CSize markSize = dc->GetTextExtent(CString("!M"));
      // The mark keeps clear of the grid line above the cell.
      CRect mark(text.right - markSize.cx, text.top + 1, text.right, text.bottom);
      text.right = mark.left;
      if (!s.mark.IsEmpty()) {
        dc->FillSolidRect(&mark, OTRColor(318));
        dc->SetTextColor(OTRColor(298));
        dc->DrawText(s.mark, &mark, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CENTER);
      }
    }
  } else if (s.fit) {
    if (CFont* line = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(line);
  }
  if (s.fit && dc->GetTextExtent(s.text).cx > text.Width() - 2) AdjustStockNameByFontSize(dc, s.text, text);
  SetOTRCellColours(dc, text, s);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format;
  const bool time = kind == kOTRTime || kind == kOTRTimeS || kind == kOTRExecTime;
  const int dot = s.text.Find('.');
  if (s.tail > 0)
    DrawVolumeWithUnderLine(dc, s.text, s.tail, text, format, s.underline);
  else if (time && dot > 0)
    DrawTimeWithUnderLine(dc, s.text, s.text.GetLength() - dot, text, format, m_nFontHeight - 1, TRUE);
  else
    DrawOTRCellText(dc, s.text, text, format, s.underline);
  if (old) dc->SelectObject(old);
}

void CKorvixOTRReport::DrawVolumeWithUnderLine(CDC* dc, CString text, int tail, CRect rect, UINT format,
                                               bool underline) {
  text.Remove(',');
  CFont* current = dc->GetCurrentFont();
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) {
    dc->DrawText(text, &rect, format);
    return;
  }
  lf.lfUnderline = underline ? 1 : 0;
  if (tail < text.GetLength()) {
    const int shrink = 3 * dc->GetDeviceCaps(LOGPIXELSY) / 72;
    lf.lfHeight = lf.lfHeight < 0 ? std::min(-1, static_cast<int>(lf.lfHeight) + shrink)
                                  : std::max(1, static_cast<int>(lf.lfHeight) - shrink);
    CFont small;
    small.CreateFontIndirect(&lf);
    const CString head = text.Left(text.GetLength() - tail), last = text.Right(tail);
    CFont* old = dc->SelectObject(&small);
    const CSize tailSize = dc->GetTextExtent(last);
    dc->DrawText(last, &rect, format);
    dc->SelectObject(old);
    CRect front(rect);
    front.right -= tailSize.cx;
    dc->DrawText(head, &front, format);
    return;
  }
  CFont copy;
  copy.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&copy);
  dc->DrawText(text, &rect, format);
  dc->SelectObject(old);
}

// ---- extra note, selection -------------------------------------------------------------------

CString CKorvixOTRReport::GetExtraMsg() const {
  const int row = GetDMCurrentSelectItemNo();
  if (row < 0 || row >= m_pList->size()) return CString();
  const TStockOT r = IsCombinedView() ? getCmbRecNo(row).OrderPart : m_pList->getRecNo(row);
  if (r.IsInvalid) return m_pList->getCurrentSubMenuPos() == 2 ? CString("F -失效單或交易所退單註記") : r.ErrMsg;
  switch (r.OrderStatus) {
    case '2': return "C-改量單 !";
    case '3': return "D-刪除單 !";
    case '6': return "M-改價單 !";
    case '9': return "!D-交易所主動退單 !";
    default: return r.ErrMsg;
  }
}

void CKorvixOTRReport::ShowExtraOrderMsg() { SendExtraOrderMsg(GetExtraMsg()); }

UINT CKorvixOTRReport::GetCurrentCommodityID() const {
  const int row = GetDMCurrentSelectItemNo();
  if (row < 0 || row >= m_pList->size()) return 0xFFFFFFFF;
  const TStockOT r = IsCombinedView() ? getCmbRecNo(row).OrderPart : m_pList->getRecNo(row);
  return OTRCommodityId(r.Symbol);
}

CString CKorvixOTRReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TStockOT r = IsCombinedView() ? getCmbRecNo(row).OrderPart : m_pList->getRecNo(row);
  if (SRTotal(r) && (IsCombinedView() || m_pList->getCurrentSubMenuPos() == 2)) return CString();
  return OTRTrimmed(r.Symbol);
}

void CKorvixOTRReport::SaveLastCommodity() {
  const UINT id = GetCurrentCommodityID();
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                              static_cast<unsigned>(commodity->GetType()));
  ShowExtraOrderMsg();
}

// ---- quote cells -----------------------------------------------------------------------------

void CKorvixOTRReport::RegisterCommodity(const CString& symbol) { m_quotes.RegisterCommodity(this, symbol); }

void CKorvixOTRReport::UnRegisterCommodity() { m_quotes.UnRegisterCommodity(this); }

LRESULT CKorvixOTRReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t, const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixOTRReport::UpdateViewItem(const CString& symbol) {
  RepaintPageRowsOf(symbol, m_pList->size(), [this](int row) { return GetStockSymbol(row); });
}

// ---- message boxes ---------------------------------------------------------------------------

void CKorvixOTRReport::ShowMyMessage(const CString& text, UINT ms) {
  if (m_entry.MessageSwitch()) m_box.Show(this, text, ms);
}

void CKorvixOTRReport::ShowOTRQueryDlg() {
  CString text;
  text.Format(" 查詢帳號: 「%s」，查詢中...", GetOTRDlgShowAcc().GetString());
  ShowMyMessage(text, 30000);
}

void CKorvixOTRReport::ChangeOTRQueryDlg(const CString& note) {
  if (!m_entry.MessageSwitch()) return;
  CString text;
  if (note.IsEmpty())
    text.Format(" 查詢帳號: 「%s」，查詢中...", GetOTRDlgShowAcc().GetString());
  else
    text.Format(" 查詢帳號: 「%s」，%s", GetOTRDlgShowAcc().GetString(), note.GetString());
  if (!m_box.Change(text, 30000)) ShowMyMessage(text, 30000);
}

void CKorvixOTRReport::ShowOTRCountDlg(int count) {
  if (!m_entry.MessageSwitch()) return;
  CString text;
  text.Format(" 帳號: %s 委託成交回報共 「%d」 筆", GetOTRDlgShowAcc().GetString(), count);
  if (m_box.Change(text, 500)) return;
  if (count == 0) text.Format(" 帳號: %s 查無資料", GetOTRDlgShowAcc().GetString());
  ShowMyMessage(text, 500);
}
