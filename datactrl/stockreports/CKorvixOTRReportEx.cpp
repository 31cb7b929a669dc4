#include "CKorvixOTRReportEx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CSOList.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRCellText.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "PriceHelpers.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

using KorvixOTRProtocol::TStockCmbOT;
using KorvixOTRProtocol::TStockOT;

// Record fields read here besides those of the stock report: SubAccount, Flag121 channel,
// IsInvalid reject flag, ErrMsg note; the list's Work1 cumulative traded, Work2 traded units,
// WorkFlag no price, WorkText2 currency.

namespace {

// One view: main mode, screen-type rule (-1 any, 0 combined, 1 other), the line column, columns.
struct SSubAccountView {
  int mode;
  int combined;  // for mode 2: 1 the combined view, 0 any other screen type; -1 not mode 2
  int verticalLine;
  std::vector<SOTRViewColumn> columns;
};

const SSubAccountView kExViews[] = {
    {0, -1, -1, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 6}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 4},
                 {"COL_TERMS", 2}, {"COL_ORDER_QTY", 6}, {"COL_PRICE", 8}, {"COL_AMOUNT_S", 8}, {"COL_TIME", 8},
                 {"COL_UNTRADE_QTY", 6}, {"COL_TRADEPRICE", 7}}},
    {1, -1, -1, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 6}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 6},
                 {"COL_TRADE_QTY", 6}, {"COL_LASTPRICE", 8}, {"COL_AMOUNT", 8}, {"COL_EXECTIME", 8},
                 {"COL_UNTRADE_QTY", 6}, {"COL_TRADEPRICE", 7}}},
    {2, 1, 8, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 6}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 4},
               {"COL_TERMS", 2}, {"COL_ORDER_QTY", 5}, {"COL_PRICE", 7}, {"COL_TIME", 7}, {"COL_TRADE_QTY", 4},
               {"COL_SUM_TRADE_QTY", 5}, {"COL_LASTPRICE", 7}, {"COL_AMOUNT", 9}, {"COL_EXECTIME", 7}}},
    {2, 0, -1, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 6}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 6},
                {"COL_TERMS_QV", 4}, {"COL_Volume", 6}, {"COL_PRICE_S", 8}, {"COL_AMOUNT_S", 8}, {"COL_TIME_S", 8},
                {"COL_UNTRADE_QTY", 6}, {"COL_TRADEPRICE", 7}}},
    {3, -1, -1, {{"COL_ORDERID", 6}, {"COL_STOCKNAME", 6}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 4},
                 {"COL_TERMS_QV", 4}, {"COL_QTY_S", 6}, {"COL_PRICE_S", 8}, {"COL_AMOUNT_S", 8}, {"COL_TIME_S", 7},
                 {"COL_TRADEPRICE", 7}}},
};

CString ExVolume(long value) {
  CString text;
  if (value != 0) VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 0);
  return text;
}

CString ExAmount(double amount) {
  CString text;
  const int64_t value = static_cast<int64_t>(std::llround(amount));
  if (value != 0) VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(1), 0);
  return text;
}

CString ExPriceText(double price) {
  CString text;
  if (price != 0) text.Format("%.2f", price);
  return text;
}

bool ExTotalText(const CString& first) { return first == "合計:" || first == "委託合計" || first == "成交合計"; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRReportEx, CKorvixOTRListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRReportEx, CKorvixOTRListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_SIZE()
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnLvnGetdispinfo)
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CKorvixOTRReportEx::CKorvixOTRReportEx()
    : COTRFrameReportList(kOTRSubAccountReportFrame), m_pList(std::make_unique<CSOList>()) {
  m_pListFont = m_lineFont.GetLevelFont(48);
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
}

CKorvixOTRReportEx::~CKorvixOTRReportEx() {
  m_box.Close();
}

int CKorvixOTRReportEx::FrameSourceSize() const { return m_pList->srcSize(); }

void CKorvixOTRReportEx::SetRowCount(int count, DWORD flags) {
  if (GetSafeHwnd()) SetItemCountEx(count, flags);
}

// ---- window ----------------------------------------------------------------------------------

void CKorvixOTRReportEx::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRListCtrl::OnSize(type, cx, cy);
  CRect first;
  if (!FirstColumnLaidOut(first)) return;
  // The largest line font whose "WWWW" fits the first column with 4 pixels to spare.
  CClientDC dc(this);
  int level = 16;
  for (int candidate = 48; candidate > 16; --candidate) {
    CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(candidate));
    if (!font) continue;
    CFont* old = dc.SelectObject(font);
    const int width = dc.GetTextExtent(CString("WWWW")).cx;
    dc.SelectObject(old);
    if (width <= first.Width() - 4) {
      level = candidate;
      break;
    }
  }
  m_nFontLevel = level;
  m_pListFont = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
}

BOOL CKorvixOTRReportEx::OnEraseBkgnd(CDC* dc) {
  return EraseWithVerticalLine(dc, m_pList->getCurrentMainMenuPos() == 2);
}

void CKorvixOTRReportEx::OnPaint() { PaintWithVerticalLine(m_pList->getCurrentMainMenuPos() == 2); }

void CKorvixOTRReportEx::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRListCtrl::DrawItem(draw);
  if (!draw || !GetSafeHwnd()) return;
  CDC* dc = GetDC();
  if (!dc) return;
  const int row = static_cast<int>(draw->itemID);
  if (CellText(row, 0).Find("合計") >= 0) {
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    CPen* old = dc->SelectObject(&m_penSeparator);
    dc->MoveTo(bounds.left, bounds.bottom - 1);
    dc->LineTo(bounds.right, bounds.bottom - 1);
    dc->SelectObject(old);
  }
  if (m_pList->getCurrentMainMenuPos() == 2) DrawVerticalLine(dc);
  ReleaseDC(dc);
}

// ---- notices and rows ------------------------------------------------------------------------

LRESULT CKorvixOTRReportEx::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1) return 0;
  const int kind = flag->Kind & 0xFF;
  // The client files a reply by its records: a sub-account query answered without records (a
  // password wanted or refused, or no rows) comes as kind 1. Taken only while this report waits.
  const bool recordless = kind == KorvixOTRProtocol::OTRKindStockOrders && m_entry.AwaitingAnswer() &&
                          (flag->Status != 0 || flag->Text == "-");
  if (kind == KorvixOTRProtocol::OTRKindSubAccountStockOrders || recordless) {
    m_entry.ResetStatus();
    UpdateStockOD();
    UpdateTotalInfo(0);
    m_entry.CheckDetail(flag->Status, flag->Text);
  } else if (kind == KorvixOTRProtocol::OTRKindStockLiveReport) {
    UpdateWarnStockOD();
    UpdateTotalInfo(0);
  } else if (kind == KorvixOTRProtocol::OTRKindStockAccount) {
    m_entry.UpdateCustAcntInfo(0, 0);
  }
  return 0;
}

void CKorvixOTRReportEx::UpdateStockOD() {
  m_pList->clear();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const int count = comm ? static_cast<int>(comm->getDataLength(KorvixOTRProtocol::OTRKindSubAccountStockOrders)) : 0;
  std::vector<TStockOT> records(static_cast<size_t>(std::max(0, count)));
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindSubAccountStockOrders, records.data());
  m_pList->fill(records.data(), static_cast<int>(records.size()));
  for (const TStockOT& r : records) RegisterCommodity(r.Symbol);
  SetRowCount(m_pList->size(), LVSICF_NOINVALIDATEALL);
  if (GetSafeHwnd() && m_pList->size() > 0) EnsureVisible(m_pList->size() - 1, FALSE);
  Repaint();
  m_box.Close();
}

void CKorvixOTRReportEx::UpdateWarnStockOD() {
  if (OTRTrimmed(m_entry.GetCurAcc()).IsEmpty()) return;
  TStockOT record;
  if (!OTRPushedStockRecord(m_entry.GetCurAcc(), record) ||
      OTRTrimmed(record.SubAccount) != OTRTrimmed(m_entry.GetCurSubAcc()))
    return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  m_pList->add(record, 1);
  RegisterCommodity(record.Symbol);
  SetRowCount(m_pList->size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  FollowPushedRows(before);
}

void CKorvixOTRReportEx::ClearData() {
  m_entry.ResetCustomerName();
  m_pList->clear();
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->ClearSOT();
  m_entry.NotifyInfo(1);
  UpdateTotalInfo(0);
  SetRowCount(0, LVSICF_NOINVALIDATEALL);
  Repaint();
}

void CKorvixOTRReportEx::ClearMacinfo() { m_entry.ClearMacinfo(); }
void CKorvixOTRReportEx::SetCurAcc() { m_entry.SetCurAcc(); }

// ---- views -----------------------------------------------------------------------------------

bool CKorvixOTRReportEx::IsCombinedView() const {
  return m_pList->getCurrentMainMenuPos() == 2 && m_pList->getCurrentScrTypePos() == 0;
}

void CKorvixOTRReportEx::CreateColumns(int dataType, int mode) {
  m_nVerticalLine = -1;
  const bool combined = m_pList->getCurrentScrTypePos() == 0;
  const SSubAccountView* view = nullptr;
  for (const SSubAccountView& v : kExViews)
    if (v.mode == mode && (v.combined < 0 || (v.combined == 1) == combined)) view = &v;
  if (!view) return;
  std::deque<SColumn> columns;
  for (const SOTRViewColumn& c : view->columns) {
    // The combined view's order time gives way to the unfilled shares when summing.
    const bool unfilled = view->combined == 1 && dataType == 2 && std::strcmp(c.key, "COL_TIME") == 0;
    columns.push_back({CString(unfilled ? "COL_UNTRADE_QTY" : c.key), c.width});
  }
  m_nVerticalLine = view->verticalLine;
  ResetColumns(columns);
}

void CKorvixOTRReportEx::Refresh(bool totals) {
  SetRowCount(m_pList->size(), LVSICF_NOINVALIDATEALL);
  if (GetSafeHwnd() && m_pList->size() > 0) EnsureVisible(GetItemCount() - 1, FALSE);
  Repaint();
  if (totals) UpdateTotalInfo(0);
}

int CKorvixOTRReportEx::SetDataGroup(int group) {
  const int result = m_pList->SetDataGroup(group);
  Refresh();
  return result;
}

int CKorvixOTRReportEx::SetDataType(int type) {
  const int result = m_pList->SetDataType(type);
  Refresh();
  return result;
}

int CKorvixOTRReportEx::SetSortMethod(int method) {
  const int result = m_pList->SetSortMethod(method);
  Refresh();
  return result;
}

void CKorvixOTRReportEx::SetALL(int group, int type, int sort) {
  // Currency number 1: the row list keeps the records of "台".
  m_pList->SetALL(group, type, sort, 1);
  Refresh();
}

void CKorvixOTRReportEx::SetScrType(int type) {
  if (type != m_pList->getCurrentScrTypePos()) m_pList->SetScrType(0);
}

int CKorvixOTRReportEx::GetScrType() const { return m_pList->getCurrentScrTypePos(); }

void CKorvixOTRReportEx::SwitchScrType() {
  m_pList->SetScrType(0);
  CreateColumns(m_pList->getCurrentSubMenuPos(), m_pList->getCurrentMainMenuPos());
  Refresh();
}

void CKorvixOTRReportEx::SetCurrencyType(int currency) {
  // Kept for the panel; the rows stay those of the currency SetALL gives.
  m_nCurrencyType = currency;
  Refresh(false);
  UpdateStockOD();
  UpdateTotalInfo(0);
}

int CKorvixOTRReportEx::GetZeroType() const { return static_cast<int>(m_pList->GetZeroType()); }

void CKorvixOTRReportEx::SwitchZeroDispalyType() {
  m_pList->setZeroDispalyType(static_cast<CSOList::TZeroType>(!m_pList->GetZeroType()));
  SetRowCount(m_pList->size(), LVSICF_NOINVALIDATEALL);
  Repaint();
  UpdateTotalInfo(0);
}

KorvixOTRProtocol::TCalTotal CKorvixOTRReportEx::GetCalTotalData() const { return m_pList->GetCalTotalData(); }
int CKorvixOTRReportEx::GetCurrentCalTypePos() const { return m_pList->getCurrentCalTypePos(); }
int CKorvixOTRReportEx::SetPriorPercentPos() { return m_pList->movePriorPercentPos(); }
int CKorvixOTRReportEx::GetCurrentPercentPos() const { return m_pList->getCurrentPercentPos(); }

int CKorvixOTRReportEx::SetCurrentCalTypePos() {
  const int result = m_pList->movePriorCalTypePos();
  Repaint();
  return result;
}

void CKorvixOTRReportEx::ShowCommodityName(bool on) {
  m_bShowName = on;
  Repaint();
}

int CKorvixOTRReportEx::GetTotalPage() {
  const int perPage = GetSafeHwnd() ? GetCountPerPage() : 0;
  if (perPage <= 0) return 0;
  return (GetItemCount() + perPage - 1) / perPage;
}

int CKorvixOTRReportEx::GetCurPage() {
  const int perPage = GetSafeHwnd() ? GetCountPerPage() : 0;
  if (perPage <= 0) return 0;
  return GetTopIndex() / perPage;
}

// ---- cell texts ------------------------------------------------------------------------------

int CKorvixOTRReportEx::GetRowCount() const { return m_pList->size(); }

TStockOT CKorvixOTRReportEx::GetRecNo(int row) const {
  if (row < 0 || row >= m_pList->size()) return TStockOT();
  return IsCombinedView() ? m_pList->getCmbRecNo(row).OrderPart : m_pList->getRecNo(row);
}

CString CKorvixOTRReportEx::GetORDERTYPE(char tradeType, char side) {
  if ((tradeType == ' ' || tradeType == 0) && (side == ' ' || side == 0)) return CString();
  CString text;
  switch (tradeType) {
    case '0': text = "普"; break;
    case '1':
    case '3': text = "資"; break;
    case '2':
    case '4': text = "券"; break;
    default: text = "沖"; break;
  }
  return text + (side == 'B' ? "買" : "賣");
}

CString CKorvixOTRReportEx::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const int kind = ColumnKind(column);
  const int dataType = m_pList->getCurrentSubMenuPos();
  auto name = [&](const TStockOT& r) {
    if (!m_bShowName) return OTRTrimmed(r.Symbol);
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(OTRCommodityId(r.Symbol))) {
      CString text(commodity->GetName());
      VeskUtility::CommodityNameFormatA(text);
      return text;
    }
    return OTRTrimmed(r.Symbol);
  };
  auto currency = [&](const TStockOT& r) {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(OTRCommodityId(r.Symbol));
    if (!commodity) return CString();
    CString text = CommodityHelper::GetShortCurrencyName(commodity);
    return text.CompareNoCase("台") == 0 ? CString() : text;
  };
  auto price = [&](const TStockOT& r) {
    return r.PriceType == '1' ? KorvixOTRUtiTools::GetPRICE_TYPE('1') : ExPriceText(r.Price);
  };
  auto time = [&](const TStockOT& r) {
    if (r.RecKind == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
    return r.Time;
  };
  auto untraded = [&](const TStockOT& r) {
    if (r.OrderStatus == '2' || r.OrderStatus == '3' || r.Qty < r.Work2) return CString();
    return ExVolume(r.Qty - r.Work2);
  };
  CString text;
  if (IsCombinedView()) {
    const TStockCmbOT c = m_pList->getCmbRecNo(row);
    const TStockOT& o = c.OrderPart;
    const TStockOT& t = c.TradePart;
    switch (kind) {
      case kOTRName: text = o.RecKind == 'P' ? CString() : name(o); break;
      case kOTROrderType: text = GetORDERTYPE(o.OrderType, o.BSType); break;
      case kOTRPrice: text = price(o); break;
      case kOTRAmountS: text = ExAmount(o.Value56); break;
      case kOTRQtyS:
      case kOTROrderQty: text = ExVolume(o.Qty); break;
      case kOTROrderId: text = o.RecKind == 'P' ? CString("合計:") : (dataType == 2 ? CString() : o.OrderNo); break;
      case kOTRTime: text = time(o); break;
      case kOTRExecTime: text = t.Time; break;
      case kOTRLastPrice: text = ExPriceText(t.Price); break;
      case kOTRTradeQty: text = ExVolume(t.Qty); break;
      case kOTRAmount: text = ExAmount(t.Value56); break;
      case kOTRSumTradeQty: text = o.RecKind == 'P' ? CString() : ExVolume(t.Work1); break;
      case kOTRUntradeQty: text = untraded(o); break;
      case kOTRCurrency: text = currency(o); break;
      case kOTRTerms: text = o.RecKind == 'P' ? CString() : KorvixOTRUtiTools::GetORDER_COND(o.OrderCond, 1); break;
      default: break;
    }
    return OTRTrimmed(text);
  }
  const TStockOT r = m_pList->getRecNo(row);
  const bool hasPrevious = row > 0;
  const TStockOT previous = hasPrevious ? m_pList->getRecNo(row - 1) : TStockOT();
  switch (kind) {
    case kOTRName:
      if (hasPrevious && (dataType == 2 ? (OTRTrimmed(previous.Symbol) == OTRTrimmed(r.Symbol) &&
                                           previous.RecKind != 'P' && previous.RecKind != 'Z')
                                        : previous.OrderNo == r.OrderNo))
        break;
      if (m_bShowName && dataType == 2 && r.RecKind == 'P') break;
      text = name(r);
      break;
    case kOTROrderType: text = GetORDERTYPE(r.OrderType, r.BSType); break;
    case kOTRPrice: text = price(r); break;
    case kOTRAmountS:
    case kOTRAmount: text = ExAmount(r.Value56); break;
    case kOTRQtyS:
    case kOTROrderQty:
    case kOTRVolume:
    case kOTRTradeQty: text = ExVolume(r.Qty); break;
    case kOTRTimeS:
    case kOTRTime:
    case kOTRExecTime: text = time(r); break;
    case kOTROrderId:
      if (r.RecKind == 'P') text = "委託合計";
      else if (r.RecKind == 'Z') text = "成交合計";
      else if (dataType != 2 && !(hasPrevious && previous.OrderNo == r.OrderNo)) text = r.OrderNo;
      break;
    case kOTRLastPrice: text = ExPriceText(r.Price); break;
    case kOTRSumTradeQty: text = r.RecKind == 'P' ? CString() : ExVolume(r.Work1); break;
    case kOTRUntradeQty: text = untraded(r); break;
    case kOTRCurrency: text = currency(r); break;
    case kOTRTerms:
    case kOTRTermsQV:
      text = KorvixOTRUtiTools::GetORDER_COND(r.OrderCond, m_pList->getCurrentScrTypePos() == 0 ? 1 : 0);
      break;
    default: break;
  }
  return OTRTrimmed(text);
}

void CKorvixOTRReportEx::OnLvnGetdispinfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  LVITEMA& item = info->item;
  if (item.iItem < 0 || item.iItem >= m_pList->size() || !(item.mask & LVIF_TEXT) || !item.pszText ||
      item.cchTextMax <= 0)
    return;
  const CString text = CellText(item.iItem, item.iSubItem);
  const int length = std::min(text.GetLength(), item.cchTextMax - 1);
  std::copy_n(text.GetString(), length, item.pszText);
  item.pszText[length] = '\0';
}

// ---- painting --------------------------------------------------------------------------------

void CKorvixOTRReportEx::GetOrderTypeColor(const TStockOT& r, COLORREF& text, COLORREF& back) const {
  bool buy = r.BSType == 'B';
  if ((r.OrderType == '2' || r.OrderType == '4') && m_pList->getCurrentCalTypePos() == 0) buy = !buy;
  text = OTRColor(buy ? 30 : 32);
  back = OTRColor(buy ? 31 : 33);
}

SOTRReportCell CKorvixOTRReportEx::CellStyle(int row, int column) const {
  SOTRReportCell s;
  if (row < 0 || row >= m_pList->size()) return s;
  s.text = CellText(row, column);
  s.totalRow = ExTotalText(CellText(row, 0));
  s.crBack = OTRLayoutColor(4);
  s.crText = s.totalRow ? kOTRLightBlue : OTRLayoutColor(5);
  const COLORREF deflt = s.crText;
  s.format = DT_RIGHT;
  const bool combined = IsCombinedView();
  const int kind = ColumnKind(column);
  TStockOT order, trade;
  if (combined) {
    const TStockCmbOT c = m_pList->getCmbRecNo(row);
    order = c.OrderPart, trade = c.TradePart;
  } else {
    order = trade = m_pList->getRecNo(row);
  }
  const TStockOT& r = order;
  const SOTRQuoteCell* orderQuote = m_quotes.Find(OTRCommodityId(r.Symbol));
  auto typeText = [&](const TStockOT& record) {
    COLORREF text = 0, back = 0;
    GetOrderTypeColor(record, text, back);
    return text;
  };
  auto statusPrice = [&](const TStockOT& record, const SOTRQuoteCell& quote, COLORREF other) {
    const LONG scaled = static_cast<LONG>(std::llround(record.Price * quote.nDivisor));
    const EPriceStatus status = DeterminePriceStatus(scaled, quote.nRefPrice, quote.nCeiling, quote.nFloor);
    const int value = static_cast<int>(status);
    if ((value == 1 || value == 5) && !s.totalRow && OTRPalette()) {
      s.crText = OTRPalette()->GetPriceStatusFgColor(static_cast<uint32_t>(value));
      s.crBack = OTRPalette()->GetPriceStatusBkColor(static_cast<uint32_t>(value));
      s.fillBack = true;
    } else {
      s.crText = s.totalRow ? kOTRLightBlue : other;
    }
    VeskUtility::PriceFormatA(s.text, scaled, static_cast<DWORD>(value), quote.nDot, quote.nDivisor, 1);
  };
  switch (kind) {
    case kOTRName:
      CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.Symbol), s.crText, s.crBack);
      s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kOTROrderType:
      GetOrderTypeColor(r, s.crText, s.crBack);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kOTRPrice:
      if (!orderQuote) {
        if (!s.totalRow) s.crText = OTRColor(52);
      } else if (r.Price > 0 && r.PriceType != '1') {
        if (r.WorkFlag == '1') {
          if (!s.totalRow) {
            if (r.PriceType == '3') KorvixOTRUtiTools::GetMarketPRICE_Color('3', s.crText);
            else s.crText = OTRColor(298);
          }
          s.text = "-";
        } else {
          statusPrice(r, *orderQuote, OTRColor(r.RecKind == 'O' ? 52 : (r.BSType == 'B' ? 54 : 56)));
        }
      } else {
        COLORREF market = 0;
        if (KorvixOTRUtiTools::GetMarketPRICE_Color(r.PriceType, market)) {
          if (!s.totalRow) s.crText = market;
          if (r.WorkFlag == '1') s.text = r.Price == 0 ? "市價" : "-";
        }
      }
      break;
    case kOTRAmountS:
      if (!s.totalRow) s.crText = combined || r.RecKind == 'O' ? OTRColor(52) : typeText(r);
      break;
    case kOTRQtyS:
    case kOTROrderQty:
    case kOTRUntradeQty:
      if (!s.totalRow) s.crText = OTRColor(58);
      break;
    case kOTRTimeS:
    case kOTRTime:
      if (!s.totalRow) s.crText = OTRColor(combined ? 324 : 298);
      break;
    case kOTRExecTime:
      if (m_pList->getCurrentSubMenuPos() == 2) s.text.Empty();
      else s.crText = OTRColor(combined ? 324 : 298);
      break;
    case kOTROrderId:
      s.format = DT_LEFT;
      if (!s.totalRow) {
        s.crText = OTRColor(316);
        s.underline = ShowChannelType(r.Flag121);
      }
      if (r.RecKind != 'P') s.mark = KorvixOTRUtiTools::GetOrderKind(r.OrderStatus, r.IsInvalid);
      break;
    case kOTRVolume:
      s.crText = OTRColor(r.RecKind == 'O' ? 58 : (r.BSType == 'B' ? 60 : 62));
      break;
    case kOTRLastPrice: {
      const SOTRQuoteCell* quote = m_quotes.Find(OTRCommodityId(trade.Symbol));
      if (!quote) {
        if (!s.totalRow) s.crText = OTRColor(298);
      } else if (combined ? trade.Price > 0 : !s.text.IsEmpty()) {
        statusPrice(trade, *quote, r.RecKind == 'P' ? kOTRLightBlue : typeText(trade));
      }
      break;
    }
    case kOTRTradeQty:
      if (!s.totalRow) s.crText = OTRColor(trade.BSType == 'B' ? 60 : 62);
      break;
    case kOTRTradePrice: {
      if (!orderQuote) {
        s.text.Empty();
        break;
      }
      const TStockOT previous = !combined && row > 0 ? m_pList->getRecNo(row - 1) : TStockOT();
      if (!combined && row > 0 && OTRTrimmed(previous.Symbol) == OTRTrimmed(r.Symbol)) {
        s.text.Empty();
        break;
      }
      s.text = orderQuote->strLastPrice, s.crText = orderQuote->crText, s.crBack = orderQuote->crBack,
      s.fillBack = true;
      break;
    }
    case kOTRAmount:
    case kOTRSumTradeQty:
      if (!s.totalRow) s.crText = typeText(trade);
      break;
    case kOTRCurrency:
      s.crText = OTRLayoutColor(5);
      s.crBack = OTRLayoutColor(4);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    default:
      s.crText = deflt;
      break;
  }
  return s;
}

void CKorvixOTRReportEx::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= m_pList->size()) return;
  const SOTRReportCell s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect text = FillOTRCellBack(dc, *cellRect, OTRLayoutColor(4));
  SetOTRCellColours(dc, text, s);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format;
  const int kind = ColumnKind(static_cast<int>(column));
  const int dot = s.text.Find('.');
  if (kind == kOTRName) {
    CFont* nameFont = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontLevel));
    CFont* before = nameFont ? dc->SelectObject(nameFont) : nullptr;
    // Fitting only picks the font; the name is drawn either way.
    if (dc->GetTextExtent(s.text).cx > text.Width() - 2) AdjustStockNameByFontSize(dc, s.text, text);
    dc->DrawText(s.text, &text, format);
    if (before) dc->SelectObject(before);
  } else if ((kind == kOTRTime || kind == kOTRTimeS || kind == kOTRExecTime) && dot > 0) {
    DrawTimeWithUnderLine(dc, s.text, s.text.GetLength() - dot, text, 0x826, GetUseFontHeight(0) - 1, FALSE);
  } else {
    DrawOTRCellText(dc, s.text, text, format, s.underline);
    if (!s.mark.IsEmpty()) {
      dc->SetTextColor(OTRColor(318));
      dc->DrawText(s.mark, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT);
    }
  }
  if (old) dc->SelectObject(old);
  if (IsCombinedView() && static_cast<int>(item) == GetNextItem(-1, LVNI_SELECTED)) ShowExtraOrderMsg();
}

// ---- extra note and quotes -------------------------------------------------------------------

CString CKorvixOTRReportEx::GetExtraMsg() const {
  const int row = GetSafeHwnd() ? GetNextItem(-1, LVNI_SELECTED) : -1;
  if (row < 0 || row >= m_pList->size()) return CString();
  // The fractional view's combined rows carry the order first.
  const bool oddCombined = m_pList->getCurrentMainMenuPos() == 3 && m_pList->getCurrentZeroScrTypePos() == 0;
  const TStockOT r = oddCombined ? m_pList->getCmbRecNo(row).OrderPart : GetRecNo(row);
  CString note = r.ErrMsg;
  if (r.IsInvalid == 0) {
    CString replaced;
    if (KorvixOTRUtiTools::GetIsNeedNoteOrder_AutoRejectMCD(r.OrderStatus, replaced)) note = replaced;
  } else if (m_pList->getCurrentSubMenuPos() == 2) {
    note = "F -失效單或交易所退單註記";
  }
  return note;
}

void CKorvixOTRReportEx::ShowExtraOrderMsg() {
  const CString note = GetExtraMsg();
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (parent) parent->SendMessage(WM_KORVIX_OTR_SUBACC_EXTRA_NOTE, 0, reinterpret_cast<LPARAM>(note.GetString()));
}

LRESULT CKorvixOTRReportEx::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t, const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixOTRReportEx::UpdateViewItem(const CString& symbol) {
  RepaintRowsOf(symbol, std::min(GetItemCount(), m_pList->size()),
                [this](int row) { return OTRTrimmed(GetRecNo(row).Symbol); });
}
