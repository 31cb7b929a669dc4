#include "CKorvixOTRReportTrade.h"

#include "OTRCellText.h"

#include <algorithm>
#include <cstdio>

#include "CGlobalSetting.h"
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

// Record fields read here: RecKind 'O' order ('P' order total), OrderStatus order kind, OrderType
// trade type, BSType side, Price, Value56 amount, Text81 serial text, Time, UnitKind trading kind,
// Qty quantity in the record's unit, Flag121 channel.

namespace {

bool STTotalText(const CString& first) {
  return first == "合計:" || first == "委託合計" || first == "成交合計";
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRReportTrade, CKorvixOTRPageListCtrlEx)

BEGIN_MESSAGE_MAP(CKorvixOTRReportTrade, CKorvixOTRPageListCtrlEx)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKorvixOTRReportTrade::CKorvixOTRReportTrade() {
  m_pListFont = m_lineFont.GetLevelFont(28);
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
}

// ---- window ----------------------------------------------------------------------------------

void CKorvixOTRReportTrade::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrlEx::OnSize(type, cx, cy);
  FitLineFontToFirstColumn();
}

void CKorvixOTRReportTrade::OnDestroy() {
  // The quote subscriptions end with the window.
  UnRegisterCommodity();
  CKorvixOTRPageListCtrlEx::OnDestroy();
}

// The records keep the order they were handed over in.
void CKorvixOTRReportTrade::OnHdnItemclick(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
}

// ---- columns ---------------------------------------------------------------------------------

void CKorvixOTRReportTrade::SetFixedFloatColumn() {
  const std::deque<SColumn> fixed = {{"COL_EXECTIME", 8}, {"COL_SYMBOL", 6}, {"COL_STOCKNAME", 10}, {"COL_STATUS", 6}};
  // A unit is a half-width character and a pixel: "買賣別" needs 6.
  const std::deque<SColumn> floats = {{"COL_UNITTYPE", 6}, {"COL_ORDER_TYPE", 4},  {"COL_SIDE", 6},
                                      {"COL_LASTPRICE", 8}, {"COL_Volume", 4},     {"COL_AMOUNT", 8},
                                      {"COL_ORDERID", 8},  {"COL_CHANNELCODE", 6}, {"COL_GroupWSID", 6}};
  SetFixedColumnSize(4);
  SetColumns(fixed, floats);
}

void CKorvixOTRReportTrade::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_SYMBOL", 8},  {"COL_STOCKNAME", 8}, {"COL_STATUS", 6},   {"COL_UNITTYPE", 6}, {"COL_ORDER_TYPE", 10},
      {"COL_SIDE", 6},    {"COL_LASTPRICE", 4}, {"COL_Volume", 4},   {"COL_AMOUNT", 8},   {"COL_ORDERID", 4},
      {"COL_CHANNELCODE", 8}, {"COL_EXECTIME", 8}, {"COL_GroupWSID", 6}};
  m_userWidths.assign(columns.size(), 0);
  ResetColumns(columns);
}

// ---- rows ------------------------------------------------------------------------------------

void CKorvixOTRReportTrade::SetTradeDeatilInfo(std::vector<TStockOT>& records) {
  if (records.empty()) return;
  for (const TStockOT& r : records) RegisterCommodity(r.Symbol);
  m_rows = records;
  SetDMItemCount(GetRowCount());
  SetDMCurrentSelectItemNo(GetRowCount());
  Repaint();
}

void CKorvixOTRReportTrade::UpdateWarnStockOD(const TStockOT* record) {
  if (!record) return;
  RegisterCommodity(record->Symbol);
  m_rows.push_back(*record);
  SetDMItemCount(GetRowCount());
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex(), items = GetItemCount();
  if (items > top) RedrawItems(top, items - 1);
  UpdateWindow();
}

void CKorvixOTRReportTrade::ClearData() {
  m_rows.clear();
  UnRegisterCommodity();
  SetDMItemCount(0);
  Repaint();
}

void CKorvixOTRReportTrade::SetClearData() {
  ClearData();
  SetDMItemCount(0);
}

TStockOT CKorvixOTRReportTrade::GetRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return TStockOT();
  return m_rows[static_cast<size_t>(row)];
}

CString CKorvixOTRReportTrade::GetORDERTYPE(char tradeType) {
  switch (tradeType) {
    case ' ': return CString();
    case '0': return "普通";
    case '1': return "融資";
    case '2': return "融券";
    case '3': return "自資";
    case '4': return "自券";
    default: return "當沖";
  }
}

CString CKorvixOTRReportTrade::GetORDERKIND(char rowKind, char orderKind) {
  CString text = rowKind == 'T' ? "成交" : "";
  switch (orderKind) {
    case '2': text += "改量"; break;
    case '3': text += "刪單"; break;
    case '4': text += "無效"; break;
    case '5': text += "取消"; break;
    case '6': text += "M"; break;
    default: break;
  }
  return text;
}

CString CKorvixOTRReportTrade::GetCHANNELCODE(char channel) { return OTRChannelText(channel); }

void CKorvixOTRReportTrade::GetOrderTypeColor(char tradeType, COLORREF& text, COLORREF& back) {
  const bool shortKind = tradeType == '2' || tradeType == '4';
  text = OTRColor(shortKind ? 30 : 32);
  back = OTRColor(shortKind ? 31 : 33);
}

CString CKorvixOTRReportTrade::CellText(int row, int column) const {
  if (row < 0 || row >= GetRowCount()) return CString();
  const TStockOT& r = m_rows[static_cast<size_t>(row)];
  CString text;
  switch (ColumnKind(column)) {
    case kOTRExtSymbol: text = r.Symbol; break;
    case kOTRExtName:
      if (CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(OTRTrimmed(r.Symbol).GetString()))) {
        text = c->GetName();
        VeskUtility::CommodityNameFormatA(text);
      }
      break;
    case kOTRExtStatus: text = GetORDERKIND(r.RecKind, r.OrderStatus); break;
    case kOTRExtOrderType: text = GetORDERTYPE(r.OrderType); break;
    case kOTRExtSide: text = r.BSType == 'B' ? "買進" : "賣出"; break;
    case kOTRExtOrderId: text = r.OrderNo; break;
    case kOTRExtSerial: text = r.Text81; break;
    case kOTRExtVolume:
      if (r.UnitKind == '0')
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.Qty), 0);
      else
        VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(r.Qty), 3, 0, 1);
      break;
    case kOTRExtExecTime:
      if (!(r.RecKind == 'O' && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime())) text = r.Time;
      break;
    case kOTRExtLastPrice:
      if (r.Price != 0) text.Format("%.2f", r.Price);
      break;
    case kOTRExtAmount:
      if (r.Value56 != 0)
        VeskUtility::CommaFormatWithDotA(text, static_cast<int64_t>(r.Value56), 0, static_cast<int64_t>(0), 1);
      break;
    case kOTRExtChannel: text = GetCHANNELCODE(r.Flag121); break;
    case kOTRExtUnitType: text = r.UnitKind == '2' ? "零股" : "整股"; break;
    default: break;
  }
  return OTRTrimmed(text);
}

void CKorvixOTRReportTrade::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  cell.strText = CellText(static_cast<int>(item), static_cast<int>(column));
}

SStockTradeCellStyle CKorvixOTRReportTrade::CellStyle(int row, int column) const {
  SStockTradeCellStyle s;
  if (row < 0 || row >= GetRowCount()) return s;
  const TStockOT& r = m_rows[static_cast<size_t>(row)];
  s.text = CellText(row, column);
  const bool total = STTotalText(CellText(row, 0));
  s.crText = total ? kOTRLightBlue : OTRLayoutColor(5);
  s.crBack = OTRLayoutColor(4);
  s.format = DT_RIGHT;
  COLORREF typeText = 0, typeBack = 0;
  GetOrderTypeColor(r.OrderType, typeText, typeBack);
  switch (ColumnKind(column)) {
    case kOTRExtStatus:
    case kOTRExtOrderType:
      s.crText = typeText, s.crBack = typeBack, s.fillBack = true, s.format = DT_CENTER;
      break;
    case kOTRExtSymbol:
    case kOTRExtName: {
      COLORREF text = s.crText, back = s.crBack;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(OTRTrimmed(r.Symbol), text, back);
      s.crText = text, s.crBack = back, s.fillBack = true, s.format = DT_CENTER;
      break;
    }
    case kOTRExtSide:
      s.crText = OTRColor(r.BSType == 'B' ? 30 : 32);
      s.crBack = OTRColor(r.BSType == 'B' ? 31 : 33);
      s.fillBack = true, s.format = DT_CENTER;
      break;
    case kOTRExtOrderId:
      s.format = DT_LEFT;
      s.underline = !total && (r.Flag121 == '1' || r.Flag121 == '2' || r.Flag121 == '3');
      break;
    case kOTRExtVolume:
      s.crText = OTRColor(r.BSType == 'B' ? 60 : 62);
      break;
    case kOTRExtExecTime:
      s.crText = OTRLayoutColor(5), s.crBack = OTRLayoutColor(4), s.fillBack = true;
      break;
    case kOTRExtAmount:
      if (!total) s.crText = typeText;
      break;
    case kOTRExtSerial:
    case kOTRExtChannel:
      SetOTRGroundCellLook(s, OTRColor(324), OTRColor(304));
      break;
    case kOTRExtUnitType:
      SetOTRGroundCellLook(s, OTRColor(298), OTRColor(304));
      break;
    case kOTRExtLastPrice: {
      const SOTRQuoteCell* cell = m_quotes.Find(KorvixOTRUtiTools::GetCommodityID(OTRTrimmed(r.Symbol)));
      if (!cell) {
        if (!total) s.crText = OTRColor(298);
        break;
      }
      if (s.text.IsEmpty()) break;
      const LONG value = VeskUtility::GetCommodity_PriceValue(s.text, cell->nDivisor);
      const int status = static_cast<int>(DeterminePriceStatus(value, cell->nRefPrice, cell->nCeiling, cell->nFloor));
      if ((status == 1 || status == 5) && !total && OTRPalette()) {
        s.crText = OTRPalette()->GetPriceStatusFgColor(static_cast<uint32_t>(status));
        s.crBack = OTRPalette()->GetPriceStatusBkColor(static_cast<uint32_t>(status));
        s.fillBack = true;
      } else {
        s.crText = r.RecKind == 'P' ? kOTRLightBlue : typeText;
      }
      VeskUtility::PriceFormatA(s.text, value, static_cast<DWORD>(status), cell->nDot, cell->nDivisor, 1);
      break;
    }
    default:
      break;
  }
  return s;
}

void CKorvixOTRReportTrade::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= GetRowCount()) return;
  SStockTradeCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect text = FillOTRCellBack(dc, *cellRect, OTRLayoutColor(4));
  // A name that does not fit starts at the left edge.
  if (ColumnKind(static_cast<int>(column)) == kOTRExtName && dc->GetTextExtent(s.text).cx + 2 > text.Width())
    s.format = DT_LEFT;
  DrawOTRStyledCell(dc, text, s);
  if (old) dc->SelectObject(old);
}

void CKorvixOTRReportTrade::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrlEx::DrawItem(draw);
  if (!draw || !GetSafeHwnd()) return;
  // The list's items are the rows of the page on screen.
  const int row = GetDMCurrentPageFirstItemNo() + static_cast<int>(draw->itemID);
  if (CellText(row, 0).Find("合計") >= 0) DrawLineUnder(draw->rcItem, m_penSeparator);
}

// ---- quote cells -----------------------------------------------------------------------------

LRESULT CKorvixOTRReportTrade::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(this, wParam, lParam,
                                    [this](uint32_t, const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixOTRReportTrade::UpdateViewItem(const CString& symbol) {
  RepaintPageRowsOf(symbol, GetRowCount(),
                    [this](int row) { return OTRTrimmed(m_rows[static_cast<size_t>(row)].Symbol); });
}
