#include "CKorvixOTROptionReport.h"

#include <algorithm>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRLegInfo.h"
#include "OTRStoredRecords.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TOptionOT;

// Record fields read here: OptSymbol product code, Symbol/Month/CallPut/Strike the series, Flag105
// price type, OrderPrice order price, Num127 quantity after change, OrderStatus order state,
// Text198 source; RunningQty cumulative and DoneQty done quantity and Currency are the list's.

namespace {

enum EOptionReportKind : int {
  kORType = 6, kORPrice = 8, kORTime = 12, kOROrderId = 16, kORSumQty = 47, kORUntraded = 49,
  kORProduct = 62, kORContract = 65, kORSource = 79, kORCurrency = 80,
};

bool ORTotal(const TOptionOT& r) { return r.RecKind == 'Z'; }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTROptionReport, CKorvixOTRFuturesBase)

CKorvixOTROptionReport::CKorvixOTROptionReport()
    : CKorvixOTROptionReport(kOTROptionOrderEntry, KorvixOTRProtocol::Single, kFuturesFontAlwaysWithName) {
  SetCanMouseClickLinkCol(1);
  SetOTRRowHeightPending(0);
}

CKorvixOTROptionReport::CKorvixOTROptionReport(const SOTRFutureEntryRow& row, KorvixOTRProtocol::TOptionType kind,
                                               SFuturesFontRule font)
    : CKorvixOTRFuturesBase(row, font), m_kind(kind) {}

void CKorvixOTROptionReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_ORDERID", 7},     {"COL_PRODUCTNAME", 20},  {"COL_CURRENCY", 2}, {"COL_ORDER_TYPE", 5},
      {"COL_CONTRACTCNT", 6}, {"COL_SUM_TRADE_QTY", 6}, {"COL_PRICE_S", 8},  {"COL_TIME_S", 8},
      {"COL_UNTRADE_QTY", 6}, {"COL_CHANNELCODE", 5}};
  InstallColumns(columns, 4);
}

// ---- modes -----------------------------------------------------------------------------------

void CKorvixOTROptionReport::SetALL(int group, int dataType, int sort, int currency) {
  m_list.SetALL(group, dataType, sort, currency);
  ModeChanged();
}

int CKorvixOTROptionReport::SetDataType(int dataType, int sort, int currency) {
  m_list.SetDataType(dataType, sort, currency);
  ModeChanged();
  return m_list.GetCurrentSubMenuPos();
}

int CKorvixOTROptionReport::SetDataGroup(int group) {
  m_list.SetOOGroup(group);
  ModeChanged();
  return m_list.GetCurrentMainMenuPos();
}

int CKorvixOTROptionReport::SetSortMethod(int sort, int currency) {
  m_list.SetSortMethod(sort, currency);
  ModeChanged();
  return m_list.GetCurrentSortMenuPos();
}

void CKorvixOTROptionReport::SetCurrency(int currency) {
  m_list.SetCurrency(currency);
  ModeChanged();
}

void CKorvixOTROptionReport::ShowCommodityName(bool on) {
  m_bShowCommodityName = on;
  Repaint();
}

void CKorvixOTROptionReport::ClearData() {
  m_list.Clear();
  ShowClearedRows();
  Repaint();
}

// ---- notices ---------------------------------------------------------------------------------

bool CKorvixOTROptionReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindOptionOrders:
      if (AnswerClearsStatus()) m_entry.ClearStatus();
      UpdateOptOD();
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindOptionLiveReport: UpdateWarnOptOD(); return true;
    default:
      return false;
  }
}

void CKorvixOTROptionReport::UpdateOptOD() {
  m_list.Clear();
  std::vector<TOptionOT> records = OTRStoredRecords<TOptionOT>(17);
  m_list.Fill(records.data(), static_cast<int>(records.size()), m_kind);
  ShowStoredRows();
}

void CKorvixOTROptionReport::UpdateWarnOptOD() {
  if (MergePushedRecord<TOptionOT>(KorvixOTRProtocol::OTRKindOptionLiveReport,
                                   [&](const TOptionOT& record) { m_list.Add(record); }))
    RowsChanged();
}

// ---- rows ------------------------------------------------------------------------------------

TOptionOT CKorvixOTROptionReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.Size()) return TOptionOT();
  return m_list.GetRecNo(row);
}

CString CKorvixOTROptionReport::OptionSymbol(const TOptionOT& r) {
  return KorvixOTRUtiTools::GetOptionSymbol(r.Symbol, r.Strike, r.Month, r.CallPut);
}

bool CKorvixOTROptionReport::OpensOrder(int row) const {
  return FuturesOpensOrder(GetRecNo(row), row > 0 ? GetRecNo(row - 1) : TOptionOT());
}

CString CKorvixOTROptionReport::GetChineseProductName(const TOptionOT& r) const {
  const uint32_t id = FuturesCommodityOf(OptionSymbol(r));
  if (m_bShowCommodityName)
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) return CommodityHelper::GetTFOCommodityName(commodity);
  return OTROptionLegText(r.Symbol, r.Month, r.Strike, r.CallPut, false);
}

CString CKorvixOTROptionReport::GetProductPrice(const TOptionOT& r) {
  const bool order = r.RecKind == 'O';
  if (order && r.Flag105 == '3') return "範圍市價";
  if (order && r.OrderPrice == 0) return r.Flag105 == '1' ? CString("市  價") : CString();
  const uint32_t id = FuturesCommodityOf(OptionSymbol(r));
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  CString format, text;
  format.Format("%%.%df", commodity ? static_cast<int>(commodity->GetDot()) : 4);
  text.Format(format.GetString(), order ? r.OrderPrice : r.Price);
  return text;
}

CString CKorvixOTROptionReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TOptionOT r = GetRecNo(row), p = row > 0 ? GetRecNo(row - 1) : TOptionOT();
  const bool opens = OpensOrder(row), total = ORTotal(r), order = r.RecKind == 'O';
  const int group = m_list.GetCurrentMainMenuPos(), dataType = m_list.GetCurrentSubMenuPos();
  switch (ColumnKind(column)) {
    case kOROrderId:
      if (opens && dataType != 2) return r.OrderNo;
      if (group == 0) return r.OrderNo;
      return total ? CString("合計:") : CString();
    case kORProduct:
      if (total) return "(平均價)";
      if (group == 2) return opens ? GetChineseProductName(r) : CString();
      return r.OptSymbol != p.OptSymbol || row == 0 ? GetChineseProductName(r) : CString();
    case kORCurrency:
      return FuturesCurrencyText(r.Currency, r.RecKind);
    case kORType:
      return !total && opens ? KorvixOTRUtiTools::GetOptionType(r.OpenClose, r.BSType) : CString();
    case kORContract:
      if (order) return r.Num127 > 0 ? FuturesVolume(r.Num127) : CString();
      return r.Qty >= 1 ? FuturesVolume(r.Qty) : CString();
    case kORSumQty:
      return r.RecKind == 'T' && r.RunningQty != 0 ? FuturesVolume(r.RunningQty) : CString();
    case kORPrice:
      return GetProductPrice(r);
    case kORTime:
      if (order && VeskConfig::CGlobalSetting::Instance().GetOTRIsDisableOrderTime()) return CString();
      if (dataType == 2 && group != 0) return CString();
      return r.Time;
    case kORUntraded:
      if (!order || r.OrderStatus != '1' || r.Qty - r.DoneQty <= 0) return CString();
      return FuturesVolume(r.Qty - r.DoneQty);
    case kORSource:
      return FuturesChannelCell(r.Text198, (opens && dataType != 2) || group == 0);
    default:
      return CString();
  }
}

void CKorvixOTROptionReport::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TOptionOT r = GetRecNo(row);
  const bool order = r.RecKind == 'O', total = ORTotal(r);
  COLORREF text = 0, back = 0;
  switch (ColumnKind(column)) {
    case kORType:
      KorvixOTRUtiTools::GetFutureBSColor(r.RecKind, r.OpenClose, r.BSType, text, back);
      s.crText = text, s.crBack = back, s.fillBack = true;
      s.format = DT_CENTER;
      break;
    case kORPrice:
    case kORContract:
      if (total) {
        s.crText = FuturesPaletteColor(324);
      } else if (order && m_list.GetCurrentMainMenuPos() == 2) {
        s.crText = m_crEmphasis;
      } else {
        KorvixOTRUtiTools::GetFutureBSColor(r.RecKind, r.OpenClose, r.BSType, text, back);
        s.crText = text;
      }
      break;
    case kORTime:
      s.crText = FuturesPaletteColor(298);
      break;
    case kOROrderId:
      s.markArea = true;
      s.markFontLevel = 1;
      if (total) {
        s.crText = FuturesPaletteColor(298);
        s.format = DT_CENTER;
      } else {
        s.crText = FuturesPaletteColor(316);
        s.format = DT_LEFT;
        s.underline = FuturesTrimmed(r.Text198).Left(1) != "K";
        s.mark = FuturesOrderKindLetter(r.OrderStatus);
      }
      break;
    case kORSumQty:
      s.crText = FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
      break;
    case kORProduct:
      if (total) {
        s.crText = FuturesPaletteColor(310);
        s.format = DT_CENTER;
      } else {
        s.crText = FuturesPaletteColor(84), s.crBack = FuturesPaletteColor(85), s.fillBack = true;
        s.format = DT_LEFT;
        s.nameFont = true;
      }
      break;
    case kORSource:
      ChannelStyle(s);
      break;
    case kORCurrency:
      CurrencyStyle(s);
      break;
    default:
      break;
  }
}

void CKorvixOTROptionReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  DrawOrderRow(draw, [&](int row) { return ORTotal(GetRecNo(row)); });
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTROptionReport::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) { return OptionSymbol(GetRecNo(row)); });
}

CString CKorvixOTROptionReport::GetStockSymbol(int row) {
  if (row < 0 || row >= m_list.Size()) return CString();
  return OptionSymbol(GetRecNo(row));
}
