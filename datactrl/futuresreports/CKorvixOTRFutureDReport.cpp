#include "CKorvixOTRFutureDReport.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TFutureOT;

// Record fields read here besides the order report's: Value34 strike, ComboName product text,
// Symbol2/Month2/Value156/BSType2/Price2 the second leg.

namespace {

enum EFutureSpreadKind : int {
  kFDOrderType = 6, kFDTime = 12, kFDOrderQty = 15, kFDOrderId = 16, kFDTradeQty = 38, kFDUntradeQty = 49,
  kFDProduct = 62, kFDContract = 65, kFDDiff = 71, kFDChannel = 79, kFDCurrency = 80,
};

CString FDPrice(double value) {
  CString text;
  text.Format("%.3f", value);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFutureDReport, CKorvixOTRFOListReport)

CKorvixOTRFutureDReport::CKorvixOTRFutureDReport()
    : CKorvixOTRFOListReport(kOTRFutureSpreadEntry, kFuturesFontAlways, CFOList::FutureOT_Spread) {
  m_info[0].strCaption = "商品一";
  m_info[1].strCaption = "商品二";
}

void CKorvixOTRFutureDReport::CreateColumns(int group) {
  std::deque<SColumn> columns;
  if (group == 0)
    columns = {{"COL_ORDERID", 7},     {"COL_PRODUCTNAME", 23}, {"COL_CURRENCY", 2},    {"COL_ORDER_TYPE", 5},
               {"COL_ORDER_QTY", 6},   {"COL_DIFF", 8},         {"COL_TIME_S", 8},      {"COL_UNTRADE_QTY", 7},
               {"COL_CHANNELCODE", 5}};
  else if (group == 1)
    columns = {{"COL_ORDERID", 7}, {"COL_PRODUCTNAME", 26}, {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 5},
               {"COL_TRADE_QTY", 6}, {"COL_DIFF", 8},       {"COL_TIME_S", 12},  {"COL_CHANNELCODE", 5}};
  else
    columns = {{"COL_ORDERID", 7},     {"COL_PRODUCTNAME", 23}, {"COL_CURRENCY", 2},    {"COL_ORDER_TYPE", 5},
               {"COL_CONTRACTCNT", 6}, {"COL_DIFF", 8},         {"COL_TIME_S", 8},      {"COL_UNTRADE_QTY", 7},
               {"COL_CHANNELCODE", 5}};
  InstallColumns(columns, 4);
}

// ---- modes -----------------------------------------------------------------------------------

int CKorvixOTRFutureDReport::SetDataGroup(int group) {
  CreateColumns(group);
  m_pList->SetFOGroup(group);
  ModeChanged();
  return m_pList->getCurrentMainMenuPos();
}

void CKorvixOTRFutureDReport::SetCurrentyType(int currency) {
  m_pList->SetCurrentyType(currency);
  ModeChanged();
}

void CKorvixOTRFutureDReport::ShowCommodityName(bool on) {
  m_bCommodityName = on;
  ShowSelectedInfo(m_nSelected);
  Repaint();
}

void CKorvixOTRFutureDReport::ClearData() {
  m_pList->clear();
  ShowClearedRows();
  ClearProductInfo();
  Repaint();
}

// ---- product information ---------------------------------------------------------------------

void CKorvixOTRFutureDReport::ShowInfo() {
  const int selected = GetDMCurrentSelectItemNo();
  if (selected < 0) {
    m_nSelected = 0;
    ClearProductInfo();
    return;
  }
  m_nSelected = selected;
  ShowSelectedInfo(selected);
}

void CKorvixOTRFutureDReport::ShowSelectedInfo(int row) {
  if (row < 0 || row >= m_pList->size()) return;
  const TFutureOT r = GetRecNo(row);
  for (int leg = 1; leg <= 2; ++leg) {
    StrProductInfo& info = m_info[leg - 1];
    const char side = leg == 1 ? r.BSType : r.BSType2;
    const double strike = leg == 1 ? r.Value34 : r.Value156;
    const CString id = leg == 1 ? OTRQuoteFutureID(r.Symbol, r.Month) : OTRQuoteFutureID(r.Symbol2, r.Month2);
    const CString contract = m_bCommodityName ? KorvixOTRUtiTools::GetFutureStockName(id) : id;
    OTRFillOrderLeg(info, leg, side, r.RecKind, r.OpenClose, r.OrderStatus);
    info.strProductName.Format("%6s %9.2f", contract.GetString(), strike);
    info.nQty = leg == 1 && r.RecKind == 'O' ? r.Num67 : r.Qty;
    info.dStrike = strike;
    info.strPrice = FDPrice(leg == 1 ? r.Price : r.Price2);
    info.crPrice = r.RecKind == 'O' ? m_crEmphasis : FuturesPaletteColor(side == 'B' ? 30 : 32);
    info.nSpareColor = -1;
  }
  LegsChanged();
}

void CKorvixOTRFutureDReport::ClearProductInfo() {
  ClearLegs(m_info);
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTRFutureDReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->size()) return CString();
  const TFutureOT r = GetRecNo(row);
  const bool total = r.RecKind == 'Z', order = r.RecKind == 'O', first = FirstOfOrder(row);
  const int group = m_pList->getCurrentMainMenuPos(), dataType = m_pList->getCurrentSubMenuPos();
  switch (ColumnKind(column)) {
    case kFDOrderId:
      if (total) return CString();
      return first || group == 0 ? r.OrderNo : CString();
    case kFDProduct:
      return total ? CString() : r.ComboName;
    case kFDCurrency:
      return FuturesCurrencyText(r.Currency, r.RecKind);
    case kFDOrderType:
      if (total) return CString();
      return r.OpenClose == '0' ? "新單" : "平倉";
    case kFDOrderQty:
    case kFDTradeQty:
    case kFDContract:
      return FuturesVolume(order && r.OrderStatus != '1' ? r.Num67 : r.Qty);
    case kFDDiff:
      return FDPrice(r.Price2 == 0 ? r.Price : r.Price2 - r.Price);
    case kFDTime:
      if (order && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      if (dataType == 2 && group != 0) return CString();
      return r.Time;
    case kFDUntradeQty:
      return order && r.OrderStatus == '1' && r.Qty - r.DoneQty >= 1 ? FuturesVolume(r.Qty - r.DoneQty) : CString();
    case kFDChannel:
      return FuturesChannelCell(r.Text186, !total && (first || group == 0));
    default:
      return CString();
  }
}

void CKorvixOTRFutureDReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFutureOT r = GetRecNo(row);
  const bool order = r.RecKind == 'O';
  const int group = m_pList->getCurrentMainMenuPos();
  switch (ColumnKind(column)) {
    case kFDOrderType:
      s.format = DT_CENTER;
      if (order && group == 2) {
        s.crText = m_crEmphasis;
      } else {
        OpenCloseStyle(s, r.OpenClose);
      }
      break;
    case kFDTime:
    case kFDUntradeQty:
      s.crText = m_crEmphasis;
      break;
    case kFDOrderQty:
    case kFDTradeQty:
    case kFDContract:
      s.crText = order && group == 2 ? m_crEmphasis : FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
      break;
    case kFDOrderId:
      s.format = DT_LEFT;
      s.markArea = true;
      s.markFontLevel = 1;
      s.crText = FuturesPaletteColor(316);
      s.mark = FuturesOrderKindLetter(r.OrderStatus);
      break;
    case kFDProduct:
      s.crText = FuturesPaletteColor(82), s.crBack = FuturesPaletteColor(83), s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kFDDiff: {
      const double diff = r.Price2 - r.Price;
      s.crText = FuturesPaletteColor(diff > 0 ? 4 : diff < 0 ? 8 : 6);
      break;
    }
    case kFDChannel:
      ChannelStyle(s);
      break;
    case kFDCurrency:
      CurrencyStyle(s);
      break;
    default:
      break;
  }
}

void CKorvixOTRFutureDReport::SaveLastCommodity() {
  const int row = SelectedRowOf(m_pList->size());
  if (row < 0) return;
  const TFutureOT r = GetRecNo(row);
  SaveLastCommodityOf(FuturesCommodityOf(OTRQuoteFutureID(r.Symbol, r.Month)));
}
