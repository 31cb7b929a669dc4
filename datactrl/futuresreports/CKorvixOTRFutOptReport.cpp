#include "CKorvixOTRFutOptReport.h"

#include <algorithm>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"
#include "OTRStoredRecords.h"

using KorvixOTRProtocol::TFutureOT3;

// Row fields read here (the list's combined record): MarketType kind (1 futures, 2 option, 3 futures
// spread, 4 option combination), ContractId the product text of combinations, ComboBSType the
// spread side, Price2 the spread price, Flag43 price type, OrderStatus order kind, Text186 channel.

namespace {

enum EFutOptReportKind : int {
  kFOOrderType = 6, kFOTime = 12, kFOOrderId = 16, kFOSumQty = 47, kFOUntradeQty = 49, kFOProduct = 62,
  kFOContract = 65, kFOPriceDiff = 72, kFOChannel = 79, kFOCurrency = 80,
};

bool FOFutureKind(const TFutureOT3& r) { return r.MarketType == 1 || r.MarketType == 3; }
bool FOOptionKind(const TFutureOT3& r) { return r.MarketType == 2 || r.MarketType == 4; }

CString FOOptionSymbol(const TFutureOT3& r) {
  return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

// The value in the option commodity's decimals, "%.4f" without one.
CString FOOptionPrice(const TFutureOT3& r, double value) {
  CString format = "%.4f";
  if (CVeskCommodity* c = VeskDataLib::QueryCommodity(FuturesCommodityOf(FOOptionSymbol(r)))) format.Format("%%.%df", static_cast<int>(c->GetDot()));
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFutOptReport, CKorvixOTRFuturesBase)

CKorvixOTRFutOptReport::CKorvixOTRFutOptReport()
    : CKorvixOTRLegsReport(kOTRFutOptOrderEntry, kFuturesFontLaidOutWithName), m_pList(std::make_unique<CFutOptList>()) {
  m_info[0].strCaption = "商品一";
  m_info[1].strCaption = "商品二";
  SetCanMouseClickLinkCol(1);
}

void CKorvixOTRFutOptReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_ORDERID", 6},     {"COL_PRODUCTNAME", 22},  {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 5},
      {"COL_CONTRACTCNT", 6}, {"COL_SUM_TRADE_QTY", 6}, {"COL_PRICEDIFF", 8}, {"COL_TIME_S", 9},
      {"COL_UNTRADE_QTY", 8}, {"COL_CHANNELCODE", 4}};
  InstallColumns(columns, 4);
}

// ---- modes -----------------------------------------------------------------------------------

int CKorvixOTRFutOptReport::SetDataGroup(int group) {
  m_pList->SetOOGroup(group);
  ModeChanged();
  return m_pList->GetCurrentMainMenuPos();
}

int CKorvixOTRFutOptReport::SetDataType(int dataType, int sort, int currency, int market) {
  m_pList->SetDataType(dataType, sort, currency, market);
  ModeChanged();
  return m_pList->GetCurrentSubMenuPos();
}

int CKorvixOTRFutOptReport::SetSortMethod(int sort, int currency, int market) {
  m_pList->SetSortMethod(sort, currency, market);
  ModeChanged();
  return m_pList->GetCurrentSortMenuPos();
}

void CKorvixOTRFutOptReport::SetCurrency(int currency) {
  m_nCurrency = currency;
  m_pList->SetCurrency(currency);
  ModeChanged();
}

void CKorvixOTRFutOptReport::SetMarketType(int market) {
  m_pList->SetMarketType(market);
  ModeChanged();
}

void CKorvixOTRFutOptReport::ShowCommodityName(bool on) {
  m_bNameFlag = on;
  if (m_nSelected >= 0) ShowSelectedInfo(m_nSelected);
  Repaint();
}

void CKorvixOTRFutOptReport::ClearData() {
  m_pList->Clear();
  ShowClearedRows();
  ClearProductInfo();
  Repaint();
}

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTRFutOptReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFutureOrders: UpdateFutOD(); return true;
    case KorvixOTRProtocol::OTRKindFutureLiveReport:
    case KorvixOTRProtocol::OTRKindOptionLiveReport:
      if (flag.Text == m_entry.Account()) UpdateWarnOD(flag.Kind & 0xFF);
      return true;
    case KorvixOTRProtocol::OTRKindOptionOrders:
      UpdateOptOD();
      m_entry.CheckDetail(flag.Status);
      return true;
    default:
      return false;
  }
}

void CKorvixOTRFutOptReport::UpdateFutOD() {
  m_pList->Clear();
  std::vector<KorvixOTRProtocol::TFutureOT> records = OTRStoredRecords<KorvixOTRProtocol::TFutureOT>(10);
  m_pList->FillFut(records.data(), static_cast<int>(records.size()));
  // The option rows are the second step; the login is judged on their answer.
  m_entry.Ask(KorvixOTRProtocol::OTRKindOptionOrders);
}

void CKorvixOTRFutOptReport::UpdateOptOD() {
  std::vector<KorvixOTRProtocol::TOptionOT> records = OTRStoredRecords<KorvixOTRProtocol::TOptionOT>(17);
  m_pList->FillOPT(records.data(), static_cast<int>(records.size()));
  ShowStoredRows();
}

// The notice named the account already.
void CKorvixOTRFutOptReport::UpdateWarnOD(int kind) {
  using KorvixOTRProtocol::TFutureOT;
  using KorvixOTRProtocol::TOptionOT;
  const bool merged = kind == KorvixOTRProtocol::OTRKindFutureLiveReport
                          ? MergePushedRecord<TFutureOT>(
                                KorvixOTRProtocol::OTRKindFutureLiveReport,
                                [&](const TFutureOT& record) { m_pList->AddFut(record); }, true)
                          : MergePushedRecord<TOptionOT>(
                                KorvixOTRProtocol::OTRKindOptionLiveReport,
                                [&](const TOptionOT& record) { m_pList->AddOPT(record); }, true);
  if (merged) RowsChanged();
}

// ---- product information ---------------------------------------------------------------------

void CKorvixOTRFutOptReport::ShowSelectedInfo(int row) {
  if (row < 0 || row >= m_pList->Size()) return;
  const TFutureOT3 r = GetRecNo(row);
  if ((r.MarketType != 3 && r.MarketType != 4) || r.RecKind == 'Z') return;
  for (int leg = 1; leg <= 2; ++leg) {
    StrProductInfo& info = m_info[leg - 1];
    const char side = leg == 1 ? r.BSType : r.BSType2;
    OTRFillOrderLeg(info, leg, side, r.RecKind, r.OpenClose, r.OrderStatus);
    info.strProductName = GetChineseProductName(r, leg);
    info.dStrike = leg == 1 ? r.Strike : r.Strike2;
    info.nQty = r.Qty;
    info.nCommodityID = 0xFFFFFFFF;
    if (r.RecKind == 'T') {
      COLORREF back = 0;
      KorvixOTRUtiTools::GetFutureBSColor('T', r.OpenClose, side, info.crPrice, back);
    } else if (r.RecKind == 'O') {
      info.crPrice = m_crEmphasis;
    }
    info.strPrice = GetProductPrice(r, leg);
  }
  LegsChanged();
}

// ---- rows ------------------------------------------------------------------------------------

TFutureOT3 CKorvixOTRFutOptReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_pList->Size()) return TFutureOT3();
  return m_pList->GetRecNo(row);
}

bool CKorvixOTRFutOptReport::StartsOrder(int row) const {
  return FuturesOpensOrder(GetRecNo(row), row > 0 ? GetRecNo(row - 1) : TFutureOT3());
}

CString CKorvixOTRFutOptReport::GetChineseProductName(const TFutureOT3& r) const {
  switch (r.MarketType) {
    case 1: {
      const uint32_t id = OTRFutureIDCommodity(OTRQuoteFutureID(r.Symbol, r.Month));
      if (m_bNameFlag && id != 0xFFFFFFFF)
        if (CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) return CString(c->GetName());
      return KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month);
    }
    case 2: {
      if (m_bNameFlag)
        if (CVeskCommodity* c = VeskDataLib::QueryCommodity(FuturesCommodityOf(FOOptionSymbol(r))))
          return CommodityHelper::GetTFOCommodityName(c);
      return OTROptionLegText(r.Symbol, r.Month, r.Strike, r.CallPut, false);
    }
    case 3:
    case 4:
      return r.ContractId;
    default:
      return CString();
  }
}

CString CKorvixOTRFutOptReport::GetChineseProductName(const TFutureOT3& r, int leg) const {
  const CString product = FuturesTrimmed(leg == 1 ? r.Symbol : r.Symbol2);
  const CString month = leg == 1 ? r.Month : r.Month2;
  const double strike = leg == 1 ? r.Strike : r.Strike2;
  const char callPut = leg == 1 ? r.CallPut : r.CallPut2;
  if (m_bNameFlag && r.MarketType == 3) {
    CString text;
    text.Format("%6s %9.2f",
                KorvixOTRUtiTools::GetFutureStockName(KorvixOTRUtiTools::GetFutureID(product, month)).GetString(), strike);
    return text;
  }
  if (m_bNameFlag) {
    const CString symbol = KorvixOTRUtiTools::GetOptionSymbol(product, strike, month, callPut);
    if (CVeskCommodity* c = VeskDataLib::QueryCommodity(FuturesCommodityOf(symbol))) return CommodityHelper::GetTFOCommodityName(c);
  }
  return OTROptionLegText(product, month, strike, callPut, false);
}

CString CKorvixOTRFutOptReport::GetProductPrice(const TFutureOT3& r) const {
  const bool order = r.RecKind == 'O';
  if (order && r.Flag43 == '3') return "範圍市價";
  if (order && r.OrderPrice == 0) {
    if (FOFutureKind(r)) {
      const bool kind = r.OrderStatus == '1' || r.OrderStatus == '3' || r.OrderStatus == '6';
      return kind && r.Flag43 == '1' ? CString("市  價") : CString();
    }
    if (FOOptionKind(r)) return r.Flag43 == '1' ? CString("市  價") : CString();
    return CString();
  }
  if (FOFutureKind(r)) {
    const double value = r.MarketType == 3 && r.Price2 != 0 ? r.Price2 - r.OrderPrice : r.Price;
    return FuturesPriceText(value);
  }
  if (FOOptionKind(r)) {
    CString text = FOOptionPrice(r, order ? r.OrderPrice : r.Price);
    VeskUtility::TrimDecimalRightZero(text, 0);
    return text;
  }
  return CString();
}

CString CKorvixOTRFutOptReport::GetProductPrice(const TFutureOT3& r, int leg) const {
  const bool order = r.RecKind == 'O';
  if (order && r.Flag43 == '3') return "範圍市價";
  if (order && r.OrderPrice == 0) return r.Flag43 == '1' ? CString("市  價") : CString();
  double value = order ? r.OrderPrice : r.Price;
  if (leg == 2) value = r.Price2;
  return FOOptionPrice(r, value);
}

CString CKorvixOTRFutOptReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_pList->Size()) return CString();
  const TFutureOT3 r = GetRecNo(row);
  TFutureOT3 p;
  p.MarketType = -1;
  if (row > 0) p = GetRecNo(row - 1);
  const bool start = StartsOrder(row), total = r.RecKind == 'Z', order = r.RecKind == 'O';
  const int main = m_pList->GetCurrentMainMenuPos(), sub = m_pList->GetCurrentSubMenuPos();
  const bool showOrder = (start && sub != 2) || main == 0;
  switch (ColumnKind(column)) {
    case kFOOrderId:
      if (total) return "合計:";
      return showOrder ? r.OrderNo : CString();
    case kFOProduct:
      if (total) return "(平均價)";
      if (main == 2) return start ? GetChineseProductName(r) : CString();
      if (FOFutureKind(r))
        return OTRQuoteFutureID(r.Symbol, r.Month) != OTRQuoteFutureID(p.Symbol, p.Month) ? GetChineseProductName(r)
                                                                                          : CString();
      return r.ContractId != p.ContractId ? GetChineseProductName(r) : CString();
    case kFOCurrency:
      return FuturesCurrencyText(r.Currency, r.RecKind);
    case kFOOrderType:
      if (total) return CString();
      if (r.MarketType == 1) return start ? KorvixOTRUtiTools::GetFOrderType(r.OpenClose, r.BSType) : CString();
      if (r.MarketType == 2) return start ? KorvixOTRUtiTools::GetOptionType(r.OpenClose, r.BSType) : CString();
      if (r.MarketType == 3 || r.MarketType == 4) return r.OpenClose == '0' ? "新單" : "平倉";
      return CString();
    case kFOContract:
      return r.Qty > 0 ? FuturesVolume(r.Qty) : CString();
    case kFOSumQty:
      return r.RecKind == 'T' && r.RunningQty != 0 ? FuturesVolume(r.RunningQty) : CString();
    case kFOPriceDiff:
      return r.MarketType == 4 ? CString() : GetProductPrice(r);
    case kFOTime:
      if (order && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      if (sub == 2 && main != 0) return CString();
      return r.Time;
    case kFOUntradeQty:
      if (r.MarketType == 1 || r.MarketType == 2) {
        if (!order || r.OrderStatus != '1') return CString();
        return r.Qty - r.DoneQty > 0 ? FuturesVolume(r.Qty - r.DoneQty) : CString();
      }
      if (r.MarketType == 3 || r.MarketType == 4)
        return order && r.DoneQty == 0 && r.Qty > 0 ? FuturesVolume(r.Qty) : CString();
      return CString();
    case kFOChannel:
      return FuturesChannelCell(r.Text186, !total && showOrder);
    default:
      return CString();
  }
}

void CKorvixOTRFutOptReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFutureOT3 r = GetRecNo(row);
  const bool total = r.RecKind == 'Z', order = r.RecKind == 'O';
  const int main = m_pList->GetCurrentMainMenuPos();
  const char side = r.MarketType == 3 ? r.ComboBSType : r.BSType;
  COLORREF text = 0, back = 0;
  switch (ColumnKind(column)) {
    case kFOOrderId:
      OrderNumberStyle(s, total, r.Text186, r.OrderStatus);
      break;
    case kFOProduct:
      if (total) {
        s.crText = FuturesPaletteColor(310);
        s.format = DT_CENTER;
        break;
      }
      if (r.MarketType == 1) {
        // A contract the data library lacks leaves the colours as given: the cell's own.
        text = s.crText, back = s.crBack;
        KorvixOTRUtiTools::GetFutureMarketColor(CommodityHelper::GetFutureSymbolForAccounting(r.Symbol), r.Month, text, back);
        s.crText = text, s.crBack = back;
      } else {
        s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85);
      }
      s.fillBack = true;
      s.nameFont = true;
      s.format = DT_LEFT;
      break;
    case kFOCurrency:
      CurrencyStyle(s);
      break;
    case kFOOrderType:
      s.format = DT_CENTER;
      if (r.MarketType == 1 || r.MarketType == 2) {
        KorvixOTRUtiTools::GetFutureBSColor(r.RecKind, r.OpenClose, r.BSType, text, back);
        s.crText = text, s.crBack = back, s.fillBack = true;
      } else if (main == 2 && order) {
        s.crText = m_crEmphasis;
      } else {
        OpenCloseStyle(s, r.OpenClose);
      }
      break;
    case kFOContract:
      SideTextStyle(s, total, order && main == 2, r.RecKind, r.OpenClose, side);
      break;
    case kFOSumQty:
      s.crText = FuturesPaletteColor(side == 'B' ? 30 : 32);
      break;
    case kFOPriceDiff:
      if (!total && r.MarketType == 3) {
        const double diff = r.Price2 - r.OrderPrice;
        s.crText = FuturesPaletteColor(diff > 0 ? 4 : diff < 0 ? 8 : 6);
      } else {
        SideTextStyle(s, total, order && main == 2, r.RecKind, r.OpenClose, r.BSType);
      }
      break;
    case kFOTime:
      s.crText = m_crEmphasis;
      break;
    case kFOChannel:
      ChannelStyle(s);
      break;
    default:
      break;
  }
}

void CKorvixOTRFutOptReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  DrawOrderRow(draw, [&](int row) { return FuturesClosesGroup(GetRecNo(row)); });
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFutOptReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) {
    const TFutureOT3 r = GetRecNo(row);
    return FOFutureKind(r) ? OTRQuoteFutureID(r.Symbol, r.Month) : FOOptionSymbol(r);
  });
}

CString CKorvixOTRFutOptReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_pList->Size()) return CString();
  const TFutureOT3 r = GetRecNo(row);
  return FOFutureKind(r) ? OTRQuoteFutureID(r.Symbol, r.Month) : FOOptionSymbol(r);
}
