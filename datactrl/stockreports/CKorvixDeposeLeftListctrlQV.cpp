#include "CKorvixDeposeLeftListctrlQV.h"

#include <algorithm>
#include <vector>

#include "CKorvixFontHolder.h"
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
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TSBL_Data_QV;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

// Row fields read here: Symbol; CashQty, MarginQty and ShortQty the opening shares; CashBuyTradeQty
// and CashSellTradeQty today's cash shares bought and sold; the per-holding order and trade
// quantities in trade units (Cash/Margin/Short Buy/Sell Order/Trade Lots).

namespace {

constexpr COLORREF kDPOddBack = RGB(0x14, 0x14, 0x14);
constexpr COLORREF kDPGrey = RGB(0x96, 0x96, 0x96);

// Shares as units of a thousand with three decimals; nothing for none.
CString DPUnits(int64_t shares) {
  CString text;
  if (shares != 0) VeskUtility::NumberFormatA(text, shares, 3, static_cast<int64_t>(1000), 0);
  text.Trim();
  return text;
}

CString DPComma(int value) {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, static_cast<int64_t>(value), 0, static_cast<int64_t>(0), 1);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixDeposeLeftListctrlQV, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixDeposeLeftListctrlQV, CKorvixOTRPageListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixDeposeLeftListctrlQV::CKorvixDeposeLeftListctrlQV() : COTRBalanceReportList(kOTRDeposeQVEntry) {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const unsigned level = fonts ? fonts->ConvertLevelToSize(static_cast<CLineFont::KorvixFontLevel>(0)) : 12;
  m_pListFont = m_lineFont.GetLevelFont(static_cast<int>(level));
  m_nVerticalLine = 7;
  SetCanMouseClickLinkCol(0);
}

CKorvixDeposeLeftListctrlQV::~CKorvixDeposeLeftListctrlQV() {
  m_box.Close();
}

void CKorvixDeposeLeftListctrlQV::RedrawPage() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  if (GetItemCount() > 0) RedrawItems(top, top + std::min(GetItemCount(), GetCountPerPage() + 1) - 1);
  UpdateWindow();
}

// ---- window ----------------------------------------------------------------------------------

void CKorvixDeposeLeftListctrlQV::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  TakeFirstColumnFont(&m_nListFontHeight);
  // Rows of two lines: twice the font height and 4 pixels (the base adds its measured font height).
  const int extra = 2 * m_nListFontHeight + 4 - GetCurFontHeight();
  if (m_nListFontHeight > 0 && GetCurFontHeight() > 0 && GetRowHeightPending() != extra) {
    SetOTRRowHeightPending(extra);
    SetRowHeightPending(extra, TRUE);
  }
}

// ---- views -----------------------------------------------------------------------------------

void CKorvixDeposeLeftListctrlQV::CreateColumns(int mode) {
  std::deque<SColumn> columns;
  if (mode == eFullDisplay)
    columns = {{"COL_STOCKNAME", 6},       {"COL_QTY", 3},           {"COL_STOCKDEPOSEVOL_TWOLINE", 5},
               {"COL_MARGINDEPOSEVOL", 3}, {"COL_MARGINDEPOSEVOL_TWOLINE", 5}, {"COL_SHORTDEPOSEVOL", 3},
               {"COL_SHORTDEPOSEVOL_TWOLINE", 5}};
  else
    columns = {{"COL_STOCKNAME", 6},           {"COL_StockOrinigalDepose", 4}, {"COL_StockNowDepose", 4},
               {"COL_MarginOrinigalDepose", 4}, {"COL_MarginNowDepose", 4},     {"COL_ShortOrinigalDepose", 4},
               {"COL_ShortNowDepose", 4}};
  columns.push_back({m_nPriceFieldType ? "COL_TRADEPRICE" : "COL_DiffPrice", 2});
  if (!ResetColumns(columns)) return;
  SetFontBaseHeaderIndex(7);
  ReArrangeReportFields();
}

void CKorvixDeposeLeftListctrlQV::SetDisplayMode(int mode, int ask) {
  m_nDisplayMode = mode;
  CreateColumns(mode);
  if (ask) ChangeDisplayMode(mode);
}

void CKorvixDeposeLeftListctrlQV::ChangeDisplayMode(int mode) {
  m_nDisplayMode = mode;
  if (m_entry.GetCurAcc().IsEmpty()) return;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(KorvixOTRProtocol::OTRKindStockLivePositions, m_entry.GetCurAcc(), m_entry.GetCurPwd(),
                  KorvixOTRProtocol::OTRPanelNone);
}

void CKorvixDeposeLeftListctrlQV::SetPriceFieldType() {
  m_nPriceFieldType = m_nPriceFieldType ? 0 : 1;
  CreateColumns(m_nDisplayMode);
  SetDMItemCount(m_list.Size());
  SetDMCurrentSelectItemNo(0);
  Repaint();
}

void CKorvixDeposeLeftListctrlQV::ShowCommodityName(int on) {
  m_nShowName = on;
  Repaint();
}

int CKorvixDeposeLeftListctrlQV::CheckAccountLength(const CString& text) {
  const CString message = OTRAccountLengthRefusal(text);
  if (message.IsEmpty()) return 1;
  m_entry.SetStatus(message);
  m_entry.NotifyInfo(0);
  return 0;
}

// ---- notices and rows ------------------------------------------------------------------------

void CKorvixDeposeLeftListctrlQV::OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindStockLiveReport: OnPushedRecord(); break;
    case KorvixOTRProtocol::OTRKindStockLivePositions:
      LoadRows();
      m_customer = KorvixOTRProtocol::TSBCust();
      if (flag.Status == 0)
        if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
          comm->getData(KorvixOTRProtocol::OTRKindCustomerSummary, &m_customer);
      m_entry.NotifyInfo(1);
      m_entry.CheckDetail(flag.Status);
      break;
    default:
      break;
  }
}

void CKorvixDeposeLeftListctrlQV::LoadRows() {
  m_list.Clear();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  std::vector<TStockBalance> balances(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindStockPositions) : 0);
  if (!balances.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockPositions, balances.data());
  m_list.Fill(balances.data(), static_cast<int>(balances.size()));
  for (const TStockBalance& b : balances) RegisterCommodity(b.Symbol);
  std::vector<TStockOT> orders(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders) : 0);
  if (!orders.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockOrders, orders.data());
  for (const TStockOT& o : orders) RegisterCommodity(o.Symbol);
  m_list.Fill(orders.data(), static_cast<int>(orders.size()));
  SetDMItemCount(m_list.Size());
  SetDMCurrentSelectItemNo(0);
  RedrawPage();
}

void CKorvixDeposeLeftListctrlQV::OnPushedRecord() {
  const int before = AddPushedStockRecord(m_list);
  if (before < 0) return;
  if (GetSafeHwnd() && GetTopIndex() >= before - GetCountPerPage()) EnsureVisible(GetItemCount() - 1, FALSE);
  RedrawPage();
  m_entry.NotifyInfo(0);
}

void CKorvixDeposeLeftListctrlQV::ClearData() {
  m_list.Clear();
  m_customer = KorvixOTRProtocol::TSBCust();
  m_entry.NotifyInfo(1);
  SetDMItemCount(0);
  Repaint();
}

TSBL_Data_QV CKorvixDeposeLeftListctrlQV::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.Size()) return TSBL_Data_QV();
  return m_list.GetRecNo(row);
}

UINT CKorvixDeposeLeftListctrlQV::GetCurrentCommodityID() const {
  return SelectedRowCommodity(m_list.Size(), [this](int row) { return CString(m_list.GetRecNo(row).Symbol); });
}

CString CKorvixDeposeLeftListctrlQV::GetStockSymbol(int row) {
  return RowSymbol(row, m_list.Size(), [this](int r) { return CString(m_list.GetRecNo(r).Symbol); });
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixDeposeLeftListctrlQV::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TSBL_Data_QV r = m_list.GetRecNo(row);
  const CString symbol = OTRTrimmed(r.Symbol);
  const int64_t unit = KorvixOTRUtiTools::GetTradingUnit(symbol);
  CString text;
  switch (ColumnKind(column)) {
    case kOTRName:
      if (m_nShowName) {
        const uint32_t id = OTRCommodityId(symbol);
        if (CVeskCommodity* commodity = id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id)) {
          text = commodity->GetName();
          VeskUtility::CommodityNameFormatA(text);
          break;
        }
      }
      text = symbol;
      break;
    case kOTRCashQty:
    case kOTRCashOpen:
      text = DPUnits(static_cast<int64_t>(r.CashQty));
      break;
    case kOTRMarginDepose:
    case kOTRMarginOpen:
      text = DPUnits(r.MarginQty);
      break;
    case kOTRShortDepose:
    case kOTRShortOpen:
      text = DPUnits(r.ShortQty);
      break;
    case kOTRCashNow:
      text = DPUnits(static_cast<int64_t>(r.CashQty + r.CashBuyTradeQty - r.CashSellTradeQty));
      break;
    case kOTRMarginNow:
      // The sell orders count, not the sell trades.
      text = DPUnits(unit * (r.MarginBuyTradeLots - r.MarginSellOrderLots) + r.MarginQty);
      break;
    case kOTRShortNow:
      text = DPUnits(unit * (r.ShortSellTradeLots - r.ShortBuyTradeLots) + r.ShortQty);
      break;
    case kOTRCashTwoLine:
    case kOTRMarginTwoLine:
    case kOTRShortTwoLine:
      text = "     /\n     /";
      break;
    default:
      break;
  }
  return OTRTrimmed(text);
}

SOTRReportCell CKorvixDeposeLeftListctrlQV::CellStyle(int row, int column) const {
  SOTRReportCell s;
  s.format = DT_RIGHT;
  if (row < 0 || row >= m_list.Size()) return s;
  const TSBL_Data_QV r = m_list.GetRecNo(row);
  s.text = CellText(row, column);
  // Odd rows are always on the dark background.
  s.crBack = row % 2 ? kDPOddBack : OTRLayoutColor(4);
  s.crText = OTRColor(180);
  const SOTRQuoteCell_QV* quote = m_quotes.Find(OTRCommodityId(r.Symbol));
  const int kind = ColumnKind(column);
  switch (kind) {
    case kOTRName: {
      COLORREF fg = s.crText, bg = s.crBack;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.Symbol), fg, bg);
      s.crText = fg;
      s.fillBack = bg != OTRLayoutColor(4);
      if (s.fillBack) s.crBack = bg;
      s.format = DT_LEFT;
      break;
    }
    case kOTRCashQty:
    case kOTRMarginDepose:
    case kOTRShortDepose:
      if (kind == kOTRMarginDepose) s.crText = OTRColor(320);
      if (kind == kOTRShortDepose) s.crText = OTRColor(312);
      s.format = DT_CENTER;
      break;
    case kOTRMarginOpen:
    case kOTRMarginNow:
      s.crText = OTRColor(320);
      break;
    case kOTRShortOpen:
    case kOTRShortNow:
      s.crText = OTRColor(312);
      break;
    case kOTRTradePrice:
    case kOTRDiff:
      // Both in the price's colours.
      if (!quote) {
        s.text.Empty();
        s.crBack = OTRLayoutColor(4);
        break;
      }
      s.text = kind == kOTRTradePrice ? quote->strPrice : quote->strDiff;
      s.crText = quote->crPriceText, s.crBack = quote->crPriceBack, s.fillBack = true;
      break;
    default:
      break;
  }
  return s;
}

void CKorvixDeposeLeftListctrlQV::AdjustStockNameByFontSize_QV(CDC* dc, const CString& text, const CRect& rect) {
  int level = static_cast<int>(rect.Height() * 0.65);
  if (CFont* f = m_lineFont.GetLevelFont(level)) dc->SelectObject(f);
  for (int n = level - 1; n >= 16; --n) {
    CFont* f = m_lineFont.GetLevelFont(n);
    if (!f) continue;
    dc->SelectObject(f);
    if (dc->GetTextExtent(text).cx + 2 < rect.Width()) break;
  }
}

void CKorvixDeposeLeftListctrlQV::DrawTextWithUnderLine(CDC* dc, const CString& text, CRect rect, UINT format) {
  if (!dc) return;
  LOGFONT face{};
  if (CFont* current = dc->GetCurrentFont()) current->GetObject(sizeof(face), &face);
  face.lfUnderline = TRUE;
  CFont under;
  under.CreateFontIndirect(&face);
  CFont* before = dc->SelectObject(&under);
  dc->DrawText(text, &rect, format);
  dc->SelectObject(before);
}

void CKorvixDeposeLeftListctrlQV::DrawTwoLineCell(CDC* dc, const CRect& cell, const TSBL_Data_QV& r, int kind) {
  int buyOrder = 0, buyTrade = 0, sellOrder = 0, sellTrade = 0;
  if (kind == kOTRCashTwoLine)
    buyOrder = r.CashBuyOrderLots, buyTrade = r.CashBuyTradeLots, sellOrder = r.CashSellOrderLots,
    sellTrade = r.CashSellTradeLots;
  else if (kind == kOTRMarginTwoLine)
    buyOrder = r.MarginBuyOrderLots, buyTrade = r.MarginBuyTradeLots, sellOrder = r.MarginSellOrderLots,
    sellTrade = r.MarginSellTradeLots;
  else
    buyOrder = r.ShortBuyOrderLots, buyTrade = r.ShortBuyTradeLots, sellOrder = r.ShortSellOrderLots,
    sellTrade = r.ShortSellTradeLots;
  const int middle = cell.top + cell.Height() / 2;
  const int w = cell.Width() / 8;
  const UINT top = DT_SINGLELINE | DT_TOP | DT_NOPREFIX;
  for (int half = 0; half < 2; ++half) {
    CRect band(cell.left, half ? middle : cell.top, cell.right, half ? cell.bottom : middle);
    dc->SetTextColor(kDPGrey);
    dc->DrawText("(", &band, top | DT_LEFT);
    dc->DrawText(") ", &band, top | DT_RIGHT);
    CRect orderBand(band.left, band.top, band.left + 4 * w, band.bottom);
    CRect tradeBand(band.right - 3 * w, band.top, band.right - 15, band.bottom);
    if (half) {
      orderBand.DeflateRect(2, 2);
      tradeBand.DeflateRect(2, 2);
    }
    dc->SetTextColor(OTRColor(half ? 312 : 320));
    dc->DrawText(DPComma(half ? sellOrder : buyOrder), &orderBand, top | DT_RIGHT);
    dc->DrawText(DPComma(half ? sellTrade : buyTrade), &tradeBand, top | DT_RIGHT);
  }
  CRect whole(cell);
  dc->SetTextColor(kDPGrey);
  dc->DrawText("     /\n     /", &whole, DT_CENTER);
}

void CKorvixDeposeLeftListctrlQV::DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) {
  const int kind = ColumnKind(static_cast<int>(column));
  CRect cell(*cellRect);
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect back(cell.left, cell.top + 2, cell.right, cell.bottom - 2);
  dc->FillSolidRect(&back, (kind == kOTRTradePrice || kind == kOTRDiff) && !s.fillBack ? OTRLayoutColor(4) : (s.fillBack ? s.crBack : (item % 2 ? kDPOddBack : OTRLayoutColor(4))));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(s.crText);
  const int height = cell.Height();
  auto levelFont = [&](double factor) {
    if (CFont* f = m_lineFont.GetLevelFont(static_cast<int>(height * factor))) dc->SelectObject(f);
  };
  auto fit = [&](CRect& r) {
    if (dc->GetTextExtent(s.text).cx > r.Width() - 2) AdjustStockNameByFontSize_QV(dc, s.text, r);
  };
  const UINT base = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  CRect text(cell);
  switch (kind) {
    case kOTRName:
      levelFont(0.7);
      fit(text);
      dc->DrawText(s.text, &text, base | DT_LEFT);
      break;
    case kOTRCashQty:
      levelFont(0.6);
      fit(text);
      dc->DrawText(s.text, &text, base | DT_CENTER);
      break;
    case kOTRMarginDepose:
    case kOTRShortDepose:
      levelFont(0.6);
      dc->DrawText(s.text, &text, base | DT_CENTER);
      break;
    case kOTRCashOpen:
    case kOTRCashNow:
    case kOTRMarginOpen:
    case kOTRMarginNow:
    case kOTRShortOpen:
    case kOTRShortNow:
      levelFont(0.6);
      text.right -= 4;
      if (kind == kOTRCashOpen || kind == kOTRCashNow) fit(text);
      dc->DrawText(s.text, &text, base | DT_RIGHT);
      break;
    case kOTRTradePrice:
      if (!s.fillBack) break;
      levelFont(0.6);
      fit(text);
      dc->DrawText(s.text, &text, base | DT_RIGHT);
      break;
    case kOTRDiff:
      if (s.fillBack) dc->DrawText(s.text, &text, base | DT_RIGHT);
      break;
    case kOTRCashTwoLine:
    case kOTRMarginTwoLine:
    case kOTRShortTwoLine:
      DrawTwoLineCell(dc, cell, m_list.GetRecNo(static_cast<int>(item)), kind);
      break;
    default:
      dc->DrawText(s.text, &text, base | DT_RIGHT);
      break;
  }
  if (old) dc->SelectObject(old);
  // The row's top and bottom rules across the client area.
  CRect client;
  GetClientRect(&client);
  for (int pass = 0; pass < 2; ++pass) {
    CPen pen(PS_SOLID, pass ? 1 : 2, pass ? RGB(0x1E, 0x1E, 0x1E) : RGB(0x3C, 0x3C, 0x3C));
    CPen* before = dc->SelectObject(&pen);
    for (int y : {cell.top, cell.bottom - 1}) {
      dc->MoveTo(client.left + 4, y);
      dc->LineTo(client.right - 4, y);
    }
    dc->SelectObject(before);
  }
}

void CKorvixDeposeLeftListctrlQV::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrl::DrawItem(draw);
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!draw || !GetSafeHwnd() || !header || m_nVerticalLine < 0 || m_nVerticalLine >= header->GetItemCount()) return;
  CRect item, client;
  header->GetItemRect(m_nVerticalLine, &item);
  GetClientRect(&client);
  if (CDC* dc = GetDC()) {
    for (int pass = 0; pass < 2; ++pass) {
      CPen pen(PS_SOLID, pass ? 2 : 3, OTRColor(pass ? 326 : 302));
      CPen* before = dc->SelectObject(&pen);
      dc->MoveTo(item.left - 1, client.top + 2);
      dc->LineTo(item.left - 1, client.bottom);
      dc->SelectObject(before);
    }
    ReleaseDC(dc);
  }
}

// ---- quotes ----------------------------------------------------------------------------------

LRESULT CKorvixDeposeLeftListctrlQV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  // Only trades: no price shows before the first one.
  if ((lParam & 0xFF) != VeskDataGroup::eCommonPriceVolumeData) return 0;
  return m_quotes.OnVeskDataTrigger(wParam, lParam, m_nPriceFieldType ? 0 : 1,
                                    [this](const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixDeposeLeftListctrlQV::UpdateViewItem(const CString& symbol) {
  RepaintPageRowsOf(symbol, m_list.Size(), [this](int row) { return OTRTrimmed(m_list.GetRecNo(row).Symbol); });
}
