#include "CKorvixOTRBOReport.h"

#include <algorithm>
#include <list>

#include "CKorvixOTRCOMM.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRCellText.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "OTRStoredRecords.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TSubBrokerageOT;

// Record fields read here: MarketCode, RecKind ('O', 'T'; the list's 'P' and 'Z' total rows),
// OrderStatus order kind, OrderNo, Symbol, Price, BSType side, Qty, Amount, Time, MarketName,
// StockName product name; the list's DoneQty traded quantity.

namespace {

// The total rows' order-number texts end in an ideographic space.
const char* const kBOOrderTotal = "委託合計　";
const char* const kBOTradeTotal = "成交合計　";

// The reference price fills an empty cell without a background and repaints nothing.
SOTRQuoteCellRules BOQuoteRules() {
  SOTRQuoteCellRules rules;
  rules.referenceSetsBackground = false;
  return rules;
}

bool BOIsTotal(const TSubBrokerageOT& r) { return r.RecKind == 'P' || r.RecKind == 'Z'; }
bool BOIsBuy(const TSubBrokerageOT& r) { return r.BSType == 'B' || r.BSType == 'b'; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRBOReport, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRBOReport, CKorvixOTRPageListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixOTRBOReport::CKorvixOTRBOReport() : COTRSubBrokerageReportList(kOTRBOReportEntry, BOQuoteRules()) {
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
  if (CVeskPalette* palette = OTRPalette()) {
    m_crEmphasis = palette->GetColor(298);
    m_crMarkBack = palette->GetColor(318);
  }
  std::list<VeskConfig::SSUB_MARKET_INFO> markets;
  VeskConfig::CGlobalSetting::Instance().GetOTRSubMatket(markets);
  m_markets.assign(markets.begin(), markets.end());
}

CKorvixOTRBOReport::~CKorvixOTRBOReport() {
  m_box.Close();
}

void CKorvixOTRBOReport::CreateColumns() {
  const std::deque<SColumn> columns = {{"COL_ORDERID", 13}, {"COL_STOCKNAME", 15}, {"COL_ORDER_TYPE", 4},
                                       {"COL_QTY_S", 7},    {"COL_PRICE_S", 8},    {"COL_AMOUNT_S", 10},
                                       {"COL_TIME_S", 8},   {"COL_UNTREADE_MARK", 2}, {"COL_TRADEPRICE", 9},
                                       {"COL_MARKET_NAME", 4}};
  if (!ResetColumns(columns)) return;
  SetFontBaseHeaderIndex(3);
  ReArrangeReportFields();
}

// ---- markets ---------------------------------------------------------------------------------

CString CKorvixOTRBOReport::GetMarketName(int index) const {
  return index >= 0 && index < GetMarketCount() ? m_markets[static_cast<size_t>(index)].strMarket : CString();
}

int CKorvixOTRBOReport::GetMarketID(int index) const {
  return index >= 0 && index < GetMarketCount() ? m_markets[static_cast<size_t>(index)].nValue : -1;
}

int CKorvixOTRBOReport::SetCurMarketIdx(int index) {
  if (index >= 0 && index < GetMarketCount()) m_nMarket = index;
  return m_nMarket;
}

int CKorvixOTRBOReport::GoToMarket(int index) {
  const int count = GetMarketCount();
  m_nMarket = index >= count ? 0 : (index < 0 ? count - 1 : index);
  if (m_nMarket < 0) m_nMarket = 0;
  UpdateSubBrokerageOD();
  UpdateTotalInfo(0);
  return m_nMarket;
}

// ---- modes -----------------------------------------------------------------------------------

void CKorvixOTRBOReport::AfterModeChange() {
  SetDMItemCount(m_list.Size());
  if (m_list.Size() > 0) SetDMCurrentSelectItemNo(m_list.Size() - 1);
  Repaint();
  UpdateTotalInfo(0);
}

int CKorvixOTRBOReport::SetDataGroup(int group) {
  m_list.SetDataGroup(group);
  AfterModeChange();
  return m_list.GetCurMainMenuPos();
}

int CKorvixOTRBOReport::SetDataType(int type) {
  m_list.SetDataType(type);
  AfterModeChange();
  return m_list.GetCurSubMenuPos();
}

int CKorvixOTRBOReport::SetSortMethod(int sort) {
  m_list.SetSortMethod(sort);
  AfterModeChange();
  return m_list.GetCurSortMenuPos();
}

void CKorvixOTRBOReport::SetALL(int group, int type, int sort) {
  m_list.SetALL(group, type, sort);
  AfterModeChange();
}

void CKorvixOTRBOReport::ShowCommodityName(int on) {
  m_nShowName = on;
  Repaint();
}

// ---- notices and rows ------------------------------------------------------------------------

void CKorvixOTRBOReport::EntryAskRows() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(KorvixOTRProtocol::OTRKindSubBrokerOrders, m_entry.GetCurAcc(), m_entry.GetCurPwd(),
                  KorvixOTRProtocol::OTRPanelNone);
}

void CKorvixOTRBOReport::OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindSubBrokerOrders:
      m_entry.SetStatus(CString());
      UpdateSubBrokerageOD();
      UpdateTotalInfo(0);
      m_entry.CheckDetail(flag.Status);
      m_bNoData = flag.Status == 0 && m_list.SrcSize() <= 0;
      break;
    case KorvixOTRProtocol::OTRKindSubBrokerLiveReport:
      UpdateWarnSubBrokerageOD();
      UpdateTotalInfo(0);
      if (m_bNoData) {
        m_bNoData = false;
        m_entry.SetStatus(CString());
        m_entry.NotifyInfo(0);
      }
      break;
    default:
      break;
  }
}

void CKorvixOTRBOReport::UpdateSubBrokerageOD() {
  m_list.Clear();
  std::vector<TSubBrokerageOT> records = OTRStoredRecords<TSubBrokerageOT>(41);
  m_list.Fill(records.data(), static_cast<int>(records.size()), GetMarketID(m_nMarket));
  ShowLoadedRows(true);
}

void CKorvixOTRBOReport::UpdateWarnSubBrokerageOD() {
  TSubBrokerageOT record;
  if (!OTRPushedSubBrokerageRecord(m_entry.GetCurAcc(), record)) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  if (!m_list.Add(record, GetMarketID(m_nMarket))) return;
  RegisterCommodity(QuoteSymbol(record));
  SetDMItemCount(m_list.Size());
  if (!GetSafeHwnd()) return;
  const int perPage = GetCountPerPage();
  if (GetTopIndex() >= before - perPage && m_list.Size() > 0) SetDMCurrentSelectItemNo(m_list.Size() - 1);
  const int top = GetTopIndex();
  if (GetItemCount() > 0) RedrawItems(top, std::min(GetItemCount(), perPage + 1) - 1);
  UpdateWindow();
}

void CKorvixOTRBOReport::ClearData() {
  DropRows();
  UpdateTotalInfo(1);
  SetDMItemCount(0);
  Repaint();
}

CString CKorvixOTRBOReport::QuoteSymbol(const TSubBrokerageOT& row) {
  return KorvixOTRUtiTools::MakeSUBStockSymbol(row.MarketCode, row.Symbol, 1);
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixOTRBOReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TSubBrokerageOT r = m_list.GetRecNo(row);
  const TSubBrokerageOT p = row > 0 ? m_list.GetRecNo(row - 1) : TSubBrokerageOT();
  CString text;
  switch (ColumnKind(column)) {
    case kOTROrderId:
      if (r.RecKind == 'P') text = kBOOrderTotal;
      else if (r.RecKind == 'Z') text = kBOTradeTotal;
      else if ((row == 0 || r.OrderNo != p.OrderNo || r.MarketCode != p.MarketCode) && m_list.GetCurSubMenuPos() != 2)
        text = r.OrderNo;
      break;
    case kOTRName:
      if (BOIsTotal(r)) break;
      if (!((r.RecKind == 'O' && m_list.GetCurMainMenuPos() == 2) || row == 0 || r.Symbol != p.Symbol)) break;
      if (m_nShowName && !OTRTrimmed(r.StockName).IsEmpty()) {
        text = OTRTrimmed(r.StockName);
      } else if (m_nShowName) {
        text = KorvixOTRUtiTools::GetStockName(QuoteSymbol(r));
        if (text.IsEmpty()) text = KorvixOTRUtiTools::MakeSUBStockSymbol(r.MarketCode, r.Symbol, 0);
      } else {
        text = KorvixOTRUtiTools::MakeSUBStockSymbol(r.MarketCode, r.Symbol, 0);
      }
      VeskUtility::CommodityNameFormatA(text);
      break;
    case kOTROrderType:
      if (r.BSType == 'B' || r.BSType == 'b') text = "買";
      else if (r.BSType == 'S' || r.BSType == 's') text = "賣";
      break;
    case kOTRQtyS:
      if (r.Qty > 0) VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.Qty), 0);
      break;
    case kOTRPrice:
      if (r.Price > 0) text.Format("%.3f", r.Price);
      break;
    case kOTRAmountS:
      if (r.Amount > 0) text.Format("%.3f", r.Amount);
      break;
    case kOTRTimeS: {
      const bool hidden = (r.RecKind == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) ||
                          m_list.GetCurSubMenuPos() == 2;
      if (!hidden) text = r.Time;
      break;
    }
    case kOTRUntradeMark:
      if ((r.RecKind == 'O' || r.RecKind == 'P') && r.OrderStatus == '1' && std::max(0, r.Qty - r.DoneQty) == r.Qty)
        text = "N";
      break;
    case kOTRMarket:
      text = OTRTrimmed(r.MarketName);
      break;
    default:
      break;
  }
  return OTRTrimmed(text);
}

SOTRReportCell CKorvixOTRBOReport::CellStyle(int row, int column) const {
  SOTRReportCell s = PlainCellStyle(row, column);
  if (row < 0 || row >= m_list.Size()) return s;
  const TSubBrokerageOT r = m_list.GetRecNo(row);
  const bool total = BOIsTotal(r);
  const COLORREF sideColour = OTRColor(BOIsBuy(r) ? 30 : 32);
  switch (ColumnKind(column)) {
    case kOTROrderId:
      s.crText = total ? kOTRLightBlue : OTRColor(316);
      s.format = DT_LEFT;
      if (!total) s.mark = KorvixOTRUtiTools::GetBOOrderKind(r.OrderStatus);
      break;
    case kOTRName:
      CommodityHelper::GetCommodityColorBySymbolNoWarning(QuoteSymbol(r), s.crText, s.crBack);
      s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kOTROrderType:
      s.crText = OTRColor(BOIsBuy(r) ? 30 : 32);
      s.crBack = OTRColor(BOIsBuy(r) ? 31 : 33);
      s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kOTRQtyS:
    case kOTRPrice:
    case kOTRTimeS:
      if (total) s.crText = kOTRLightBlue;
      else if (m_list.GetCurMainMenuPos() == 2) s.crText = r.RecKind == 'O' ? m_crEmphasis : OTRColor(r.BSType == 'B' ? 30 : 32);
      else s.crText = OTRColor(r.BSType == 'B' ? 30 : 32);
      break;
    case kOTRAmountS:
      s.crText = total ? kOTRLightBlue : (r.RecKind == 'O' ? m_crEmphasis : sideColour);
      break;
    case kOTRUntradeMark:
      s.crText = r.RecKind == 'P' ? kOTRLightBlue : m_crEmphasis;
      break;
    case kOTRMarket:
      s.crText = m_crEmphasis;
      break;
    case kOTRTradePrice:
      if (const SOTRQuoteCell* quote = m_quotes.Find(KorvixOTRUtiTools::GetCommodityID(QuoteSymbol(r))))
        TakeLastPrice(s, *quote);
      break;
    default:
      break;
  }
  return s;
}

void CKorvixOTRBOReport::DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) {
  if (BOIsTotal(m_list.GetRecNo(static_cast<int>(item)))) m_bSeparator = true;
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect cell(*cellRect);
  CRect text = FillOTRCellBack(dc, cell, m_crBack);
  SetOTRCellColours(dc, text, s);
  dc->SetBkColor(s.crBack);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  const int kind = ColumnKind(static_cast<int>(column));
  if (kind == kOTROrderId) {
    const int w = dc->GetTextExtent("C ").cx;
    CRect area(cell.left, cell.top, cell.right - w, cell.bottom), mark(cell.right - w, cell.top, cell.right, cell.bottom);
    CFont* level = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight));
    CFont* before = level ? dc->SelectObject(level) : nullptr;
    for (int n = m_nFontHeight - 1; n >= 16 && dc->GetTextExtent(s.text).cx + 8 > cell.Width(); --n)
      if (CFont* f = m_lineFont.GetLevelFont(static_cast<unsigned>(n))) dc->SelectObject(f);
    dc->DrawText(s.text, &area, format | DT_LEFT);
    if (!s.mark.IsEmpty()) {
      dc->FillSolidRect(&mark, m_crMarkBack);
      dc->SetTextColor(m_crEmphasis);
      dc->SetBkColor(m_crMarkBack);
      dc->DrawText(s.mark, &mark, format | DT_RIGHT);
    }
    if (before) dc->SelectObject(before);
  } else if (kind == kOTRTradePrice && !s.fillBack) {
    // No quote cell: nothing.
  } else {
    if ((kind == kOTRName || kind == kOTRTimeS) && dc->GetTextExtent(s.text).cx > text.Width() - 2)
      AdjustStockNameByFontSize(dc, s.text, text);
    dc->DrawText(s.text, &text, format | s.format);
  }
  if (old) dc->SelectObject(old);
}

void CKorvixOTRBOReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrl::DrawItem(draw);
  if (!draw || !m_bSeparator) return;
  m_bSeparator = false;
  if (!draw->hDC) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  CPen* old = dc->SelectObject(&m_penSeparator);
  dc->MoveTo(draw->rcItem.left, draw->rcItem.top);
  dc->LineTo(draw->rcItem.right, draw->rcItem.top);
  dc->SelectObject(old);
}
