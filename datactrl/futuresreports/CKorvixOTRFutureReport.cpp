#include "CKorvixOTRFutureReport.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"
#include "OTRLegInfo.h"

using KorvixOTRProtocol::TFutureOT;

// Record fields read here: RecKind row kind, Symbol product code, Month contract month, Flag43 price
// type, Num67 quantity after change, OrderStatus order kind, Text186 channel; RunningQty cumulative
// and DoneQty traded quantity and Currency are the list's.

namespace {

enum EFutureReportKind : int {
  kFROrderType = 6, kFRPrice = 8, kFRTime = 12, kFROrderId = 16, kFRSumQty = 47, kFRSumQtyEx = 48,
  kFRShortInterest = 56, kFRProduct = 62, kFRContract = 65, kFRUntradeMark = 73, kFRChannel = 79, kFRCurrency = 80,
};

CString FRFutureID(const TFutureOT& r) {
  return KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(r.Symbol), r.Month);
}

bool FRTotal(const TFutureOT& r) { return r.RecKind == 'Z'; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFutureReport, CKorvixOTRFOListReport)

CKorvixOTRFutureReport::CKorvixOTRFutureReport()
    : CKorvixOTRFOListReport(kOTRFutureOrderEntry, kFuturesFontAlwaysWithName, CFOList::FutureOT_Single) {}

void CKorvixOTRFutureReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_ORDERID", 7},  {"COL_PRODUCTNAME", 13},      {"COL_CURRENCY", 2},      {"COL_ORDER_TYPE", 5},
      {"COL_CONTRACTCNT", 6}, {"COL_SUM_TRADE_QTY_EX", 4}, {"COL_PRICE_S", 7},       {"COL_ShortInterest", 10},
      {"COL_TIME_S", 8},   {"COL_UNTREADE_MARK", 4},     {"COL_CHANNELCODE", 4}};
  InstallColumns(columns, 4);
}

// ---- modes -----------------------------------------------------------------------------------

int CKorvixOTRFutureReport::SetFOGroup(int group) {
  m_pList->SetFOGroup(group);
  RefreshRows(true);
  return m_pList->getCurrentMainMenuPos();
}

void CKorvixOTRFutureReport::SetCurrentyType(int currency) {
  m_pList->SetCurrentyType(currency);
  SetDMItemCount(m_pList->size());
  if (m_pList->size() > 0) SetDMCurrentSelectItemNo(m_pList->size());
  UpdateTotalInfo(0);
  Repaint();
}

void CKorvixOTRFutureReport::ShowCommodityName(bool on) {
  m_bCommodityName = on;
  Repaint();
}

void CKorvixOTRFutureReport::ClearData() {
  m_entry.ResetCustomerName();
  m_pList->clear();
  m_entry.NotifyInfo(1);
  UpdateTotalInfo(0);
  SetDMItemCount(0);
  Repaint();
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTRFutureReport::GetChineseProductName(const TFutureOT& r) const {
  const uint32_t commodityId = OTRFutureIDCommodity(FRFutureID(r));
  if (m_bCommodityName && commodityId != 0xFFFFFFFF)
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) return CString(commodity->GetName());
  return FRFutureID(r);
}

CString CKorvixOTRFutureReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFutureOT r = GetRecNo(row), p = row > 0 ? GetRecNo(row - 1) : TFutureOT();
  const bool first = FirstOfOrder(row);
  const int group = m_pList->getCurrentMainMenuPos(), dataType = m_pList->getCurrentSubMenuPos();
  const bool order = r.RecKind == 'O';
  // Order number and channel: on the first row of an order unless summed; every row in the orders view.
  const bool showOrder = (first && dataType != 2) || group == 0;
  switch (ColumnKind(column)) {
    case kFROrderId:
      if (FRTotal(r)) return "合計 :";
      return showOrder ? r.OrderNo : CString();
    case kFRProduct:
      if (FRTotal(r)) return "(平均價)";
      if (group == 2) return first ? GetChineseProductName(r) : CString();
      return FRFutureID(r) != FRFutureID(p) || row == 0 ? GetChineseProductName(r) : CString();
    case kFRCurrency:
      return FuturesCurrencyText(r.Currency, r.RecKind);
    case kFROrderType:
      if (FRTotal(r) || !first) return CString();
      return KorvixOTRUtiTools::GetFOrderType(r.OpenClose, r.BSType);
    case kFRContract:
      return FuturesVolume(order && r.OrderStatus != '1' ? r.Num67 : r.Qty);
    case kFRSumQtyEx:
      return r.RecKind == 'T' && r.RunningQty != 0 ? FuturesVolume(r.RunningQty) : CString();
    case kFRPrice:
      if (order && r.Flag43 == '3') return "範圍市價";
      if (order && r.Price == 0) {
        const bool kind = r.OrderStatus == '1' || r.OrderStatus == '3' || r.OrderStatus == '6';
        return kind && r.Flag43 == '1' ? CString("市  價") : CString();
      }
      return FuturesPriceText(r.Price);
    case kFRShortInterest:
      return CString();
    case kFRTime:
      if (order && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      if (dataType == 2 && group != 0) return CString();
      return r.Time;
    case kFRUntradeMark: {
      if (!order || r.OrderStatus != '1') return CString();
      const CString text = FuturesVolume(std::max(0, r.Qty - r.DoneQty));
      return text == "0" ? CString() : text;
    }
    case kFRChannel:
      return FuturesChannelCell(r.Text186, !FRTotal(r) && showOrder);
    default:
      return CString();
  }
}

void CKorvixOTRFutureReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFutureOT r = GetRecNo(row);
  const bool order = r.RecKind == 'O';
  const int group = m_pList->getCurrentMainMenuPos();
  COLORREF text = 0, back = 0;
  switch (ColumnKind(column)) {
    case kFROrderType:
      KorvixOTRUtiTools::GetFutureBSColor(r.RecKind, r.OpenClose, r.BSType, text, back);
      s.crText = text, s.crBack = back, s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kFRPrice:
    case kFRContract:
      SideTextStyle(s, FRTotal(r), order && group == 2, r.RecKind, r.OpenClose, r.BSType);
      break;
    case kFRTime:
      s.crText = FuturesPaletteColor(298);
      break;
    case kFROrderId:
      OrderNumberStyle(s, FRTotal(r), r.Text186, r.OrderStatus);
      break;
    case kFRShortInterest:
      s.text.Empty();
      break;
    case kFRProduct:
      if (FRTotal(r)) {
        s.crText = FuturesPaletteColor(310);
        s.format = DT_CENTER;
      } else {
        // A contract the data library lacks leaves the colours as given: the cell's own.
        text = s.crText, back = s.crBack;
        KorvixOTRUtiTools::GetFutureMarketColor(r.Symbol, r.Month, text, back);
        s.crText = text, s.crBack = back, s.fillBack = true;
        s.format = DT_LEFT;
        s.nameFont = true;
      }
      break;
    case kFRChannel:
      ChannelStyle(s);
      break;
    case kFRCurrency:
      s.crText = FuturesLayoutColor(5);
      s.crBack = FuturesLayoutColor(4);
      s.format = DT_CENTER;
      break;
    case kFRSumQty:
      s.crText = FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
      break;
    default:
      break;
  }
}

void CKorvixOTRFutureReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  DrawOrderRow(draw, [&](int row) { return FuturesClosesGroup(GetRecNo(row)); });
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFutureReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) { return FRFutureID(GetRecNo(row)); });
}

CString CKorvixOTRFutureReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->size()) return CString();
  return FRFutureID(GetRecNo(row));
}

void CKorvixOTRFutureReport::SaveLastCommodity() { SaveLastCommodityOf(GetCurrentCommodityID()); }
