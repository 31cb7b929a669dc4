#include "CKorvixOTROptionDReport.h"

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TOptionOT;

// Leg 1 is the record's Symbol/Month/CallPut/Strike/BSType/Price, leg 2 the same fields ending in 2.

namespace {

enum EOptionComboKind : int {
  kOCType = 6, kOCTime = 12, kOCOrderId = 16, kOCUntraded = 49, kOCProduct = 62, kOCContract = 65, kOCSource = 79,
  kOCCurrency = 80,
};

CString OCLegSymbol(const TOptionOT& r, int leg) {
  return leg == 2 ? KorvixOTRUtiTools::GetOptionSymbol(r.Symbol2, r.Strike2, r.Month2, r.CallPut2)
                  : KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTROptionDReport, CKorvixOTROptionReport)

CKorvixOTROptionDReport::CKorvixOTROptionDReport()
    : CKorvixOTROptionReport(kOTROptionComboEntry, KorvixOTRProtocol::Dual, kFuturesFontLaidOut) {
  m_LegInfo[0].strCaption = "商品一";
  m_LegInfo[1].strCaption = "商品二";
}

void CKorvixOTROptionDReport::CreateColumns() {
  const std::deque<SColumn> columns = {{"COL_ORDERID", 6},     {"COL_PRODUCTNAME", 23}, {"COL_CURRENCY", 2},
                                       {"COL_ORDER_TYPE", 5},  {"COL_CONTRACTCNT", 6},  {"COL_TIME_S", 12},
                                       {"COL_UNTRADE_QTY", 8}, {"COL_CHANNELCODE", 4}};
  InstallColumns(columns, 4);
}

void CKorvixOTROptionDReport::ClearData() {
  m_list.Clear();
  ShowClearedRows();
  ClearProductInfo();
  Repaint();
}

// ---- legs ------------------------------------------------------------------------------------

void CKorvixOTROptionDReport::ShowInfo() {
  m_nSelectedRow = GetDMCurrentSelectItemNo();
  // The grid keeps its selection number on an emptied list: no row there, the legs are cleared.
  if (m_nSelectedRow >= m_list.Size()) m_nSelectedRow = -1;
  if (m_nSelectedRow < 0)
    ClearProductInfo();
  else
    ShowSelectedInfo(m_nSelectedRow);
}

void CKorvixOTROptionDReport::ShowSelectedInfo(int row) {
  if (row < 0 || row >= m_list.Size()) return;
  const TOptionOT r = GetRecNo(row);
  for (int leg = 1; leg <= 2; ++leg) {
    SOTRLegInfo& info = m_LegInfo[leg - 1];
    const char side = leg == 1 ? r.BSType : r.BSType2;
    OTRFillOrderLeg(info, leg, side, r.RecKind, r.OpenClose, r.OrderStatus);
    info.strProductName = GetChineseProductName(r, leg);
    info.nQty = r.Qty;
    info.dStrike = leg == 1 ? r.Strike : r.Strike2;
    if (r.RecKind == 'T')
      info.crPrice = FuturesPaletteColor(side == 'B' ? 30 : 32);
    else if (r.RecKind == 'O')
      info.crPrice = m_crEmphasis;
    info.nSpareColor = -1;
    info.strPrice = GetProductPrice(r, leg);
  }
  LegsChanged();
}

void CKorvixOTROptionDReport::ClearProductInfo() {
  ClearLegs(m_LegInfo);
}

// ---- rows ------------------------------------------------------------------------------------

CString CKorvixOTROptionDReport::GetChineseProductName(const TOptionOT& r, int leg) const {
  const CString symbol = FuturesTrimmed(OCLegSymbol(r, leg));
  if (GetCommodityNameFlag())
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString())))
      return CommodityHelper::GetTFOCommodityName(c);
  return leg == 2 ? OTROptionLegText(FuturesTrimmed(r.Symbol2), r.Month2, r.Strike2, r.CallPut2, false)
                  : OTROptionLegText(FuturesTrimmed(r.Symbol), r.Month, r.Strike, r.CallPut, false);
}

CString CKorvixOTROptionDReport::GetProductPrice(const TOptionOT& r, int leg) {
  TOptionOT priced = r;
  // The second leg shows its own price wherever a number is shown; the decimals stay the first leg's.
  if (leg == 2) priced.Price = priced.OrderPrice = r.Price2;
  if (r.RecKind == 'O' && r.OrderPrice == 0) priced.OrderPrice = 0;
  return CKorvixOTROptionReport::GetProductPrice(priced);
}

CString CKorvixOTROptionDReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TOptionOT r = GetRecNo(row);
  const bool opens = OpensOrder(row), total = r.RecKind == 'Z', order = r.RecKind == 'O';
  const int group = m_list.GetCurrentMainMenuPos(), dataType = m_list.GetCurrentSubMenuPos();
  switch (ColumnKind(column)) {
    case kOCOrderId:
      if (total) return CString();
      return (opens && dataType != 2) || group == 0 ? r.OrderNo : CString();
    case kOCProduct:
      return total ? CString() : r.OptSymbol;
    case kOCCurrency:
      return FuturesCurrencyText(r.Currency, r.RecKind);
    case kOCType:
      if (total) return CString();
      return r.OpenClose == '0' ? "新單" : "平倉";
    case kOCContract:
      return r.Qty >= 1 ? FuturesVolume(r.Qty) : CString();
    case kOCUntraded:
      return order && r.DoneQty == 0 && r.Qty >= 1 ? FuturesVolume(r.Qty) : CString();
    case kOCTime:
      if (order && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      if (dataType == 2 && group != 0) return CString();
      return r.Time;
    case kOCSource:
      return FuturesChannelCell(r.Text198, !total && ((opens && dataType != 2) || group == 0));
    default:
      return CString();
  }
}

void CKorvixOTROptionDReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TOptionOT r = GetRecNo(row);
  const bool groupOrder = r.RecKind == 'O' && m_list.GetCurrentMainMenuPos() == 2;
  switch (ColumnKind(column)) {
    case kOCType:
      s.format = DT_CENTER;
      if (groupOrder) {
        s.crText = m_crEmphasis;
      } else {
        const bool opening = r.OpenClose == '0';
        s.crText = FuturesPaletteColor(opening ? 48 : 50), s.crBack = FuturesPaletteColor(opening ? 49 : 51);
        s.fillBack = true;
      }
      break;
    case kOCTime:
    case kOCUntraded:
      s.crText = m_crEmphasis;
      break;
    case kOCOrderId:
      s.markArea = true;
      s.markFontLevel = -1;
      s.crText = FuturesPaletteColor(316);
      s.mark = FuturesOrderKindLetter(r.OrderStatus);
      break;
    case kOCProduct:
      s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
      s.format = DT_LEFT;
      break;
    case kOCContract:
      s.crText = groupOrder ? m_crEmphasis : FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
      break;
    case kOCSource:
      ChannelStyle(s);
      break;
    case kOCCurrency:
      CurrencyStyle(s);
      break;
    default:
      break;
  }
}
