#include "CKorvixOTRFutureReport_QV.h"

#include <algorithm>
#include <vector>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRLegInfo.h"
#include "OTRStoredRecords.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TFutureOT2;
using KorvixOTRProtocol::TOptionOT;

// Row fields read here: ProductKind 'F' or 'O', Symbol/Month the product and month, Value34 and
// CallPut an option's strike and call/put, Flag43 price type, Price the order price of an order row
// and the trade price otherwise, DoneQty the traded quantity (the list's), Text186 the source.

namespace {

enum EFutureQVKind : int {
  kQVPrice = 8, kQVOrderQty = 15, kQVOrderId = 16, kQVTime = 18, kQVTradedQty = 38, kQVNote = 88,
  kQVLivePrice = 89, kQVChange = 90, kQVOrderType = 91, kQVProduct = 92, kQVTerms = 93, kQVFutureQty = 94,
};

bool QVOption(const TFutureOT2& r) { return r.ProductKind == 'O'; }
bool QVOrder(const TFutureOT2& r) { return r.RecKind == 'O'; }
bool QVStatusIn(char status, const char* set) { return status != '\0' && std::strchr(set, status) != nullptr; }

CString QVOptionSymbol(const TFutureOT2& r) {
  return KorvixOTRUtiTools::GetOptionSymbol(FuturesTrimmed(r.Symbol), r.Value34, FuturesTrimmed(r.Month), r.CallPut);
}

// The month digits of "YYYYMM", always two, padded with '0'.
CString QVMonthDigits(const CString& month) {
  CString digits = FuturesTrimmed(month.Mid(4, 2));
  while (digits.GetLength() < 2) digits = "0" + digits;
  return digits;
}

CString QVDecimals(double value, const CVeskCommodity* c) {
  CString format, text;
  format.Format("%%.%df", c ? static_cast<int>(c->GetDot()) : 4);
  text.Format(format.GetString(), value);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRFutureReport_QV, CKorvixOTRFuturesBase)

BEGIN_MESSAGE_MAP(CKorvixOTRFutureReport_QV, CKorvixOTRFuturesBase)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
END_MESSAGE_MAP()

CKorvixOTRFutureReport_QV::CKorvixOTRFutureReport_QV() : CKorvixOTRFuturesBase(kOTRFutureBrokerEntry, kFuturesFontLaidOutWithName) {
  SetCanMouseClickLinkCol(2);
}

void CKorvixOTRFutureReport_QV::CreateColumns(int, int group) {
  m_nLiveCol = -1;
  const SColumn live = m_nDiffPriceType == 1 ? SColumn{"COL_DiffPrice", 8} : SColumn{"COL_TRADEPRICE_QV", 8};
  std::deque<SColumn> columns;
  int fontColumn = 0;
  if (group == 1) {
    columns = {{"COL_ORDERID", 8},       {"COL_PRODUCTNAME_QV", 18}, {"COL_DEPOSITTYPE_QV", 5},
               {"COL_FUTURE_QTY_QV", 8}, {"COL_PRICE_S", 8},         {"COL_TIME", 8},
               live};
    m_nLiveCol = 6, fontColumn = 2;
  } else if (group == 2) {
    columns = {{"COL_ORDERID", 8},     {"COL_TERMS_QV", 4}, {"COL_PRODUCTNAME_QV", 20}, {"COL_DEPOSITTYPE_QV", 4},
               {"COL_ORDER_QTY_S", 5}, {"COL_PRICE_S", 8},  {"COL_TIME", 7},            {"COL_TRADE_QTY_S", 6},
               {"COL_NOTE", 5},        {live.key, 7}};
    m_nLiveCol = 9, fontColumn = 7;
  }
  // The header is painted while the columns go in, at the font the list fits on the way: fitted to
  // this set's own font-sizing column, not to the first column of none or of the last set.
  m_nFontBaseHeaderIndex = fontColumn;
  InstallColumns(columns, fontColumn);
  if (GetSafeHwnd() && m_pListFont) SetFont(m_pListFont, TRUE);
}

// ---- modes -----------------------------------------------------------------------------------

void CKorvixOTRFutureReport_QV::SetALL(int group, int dataType, int sort) {
  m_list.SetALL(group, dataType, sort);
  RefreshRows(true);
}

int CKorvixOTRFutureReport_QV::SetDataType(int dataType) {
  m_list.SetDataType(dataType);
  RefreshRows(true);
  return m_list.getCurrentSubMenuPos();
}

int CKorvixOTRFutureReport_QV::SetSortMethod(int sort) {
  m_list.SetSortMethod(sort);
  RefreshRows(true);
  return m_list.getCurrentSortMenuPos();
}

int CKorvixOTRFutureReport_QV::SetFOGroup(int group) {
  m_list.SetFOGroup(group);
  RefreshRows(true);
  return m_list.getCurrentMainMenuPos();
}

void CKorvixOTRFutureReport_QV::SetShowDiffPriceType(int type) {
  m_nDiffPriceType = type;
  CreateColumns();
  SetDMItemCount(m_list.size());
  if (GetSafeHwnd() && GetItemCount() > 0) EnsureVisible(GetItemCount() - 1, FALSE);
  Repaint();
}

void CKorvixOTRFutureReport_QV::ReadMargin() {
  m_Cpmr = KorvixOTRProtocol::T_CPMR();
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->getData(KorvixOTRProtocol::OTRKindMaintenanceRatio, &m_Cpmr);
}

void CKorvixOTRFutureReport_QV::UpdateCPMR(int flag) {
  ReadMargin();
  m_entry.Notify(WM_KORVIX_OTR_MARGIN_INFO, flag ? 1 : 0);
}

void CKorvixOTRFutureReport_QV::ClearData() {
  m_entry.ResetCustomerName();
  m_list.clear();
  m_entry.NotifyInfo(1);
  UpdateCPMR(1);
  SetDMItemCount(0);
  Repaint();
}

void CKorvixOTRFutureReport_QV::EntryAskData() {
  m_entry.Ask(KorvixOTRProtocol::OTRKindFutureOrders);
  m_entry.Ask(KorvixOTRProtocol::OTRKindOptionOrders);
}

void CKorvixOTRFutureReport_QV::EntryAccepted() {
  if (m_bFoRTMC) m_entry.Ask(KorvixOTRProtocol::OTRKindMaintenanceRatio);
}

void CKorvixOTRFutureReport_QV::EntryPasswordWanted() { UpdateCPMR(1); }

// ---- notices ---------------------------------------------------------------------------------

LRESULT CKorvixOTRFutureReport_QV::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1) return 0;
  switch (flag->Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFutureOrders:
      UpdateFutOD();
      m_entry.ClearStatus();
      m_entry.CheckDetail(flag->Status);
      break;
    case KorvixOTRProtocol::OTRKindOptionOrders:
      UpdateOPTOD();
      m_entry.ClearStatus();
      m_entry.CheckDetail(flag->Status);
      break;
    case KorvixOTRProtocol::OTRKindFutureLiveReport: UpdateWarnFutOD(); break;
    case KorvixOTRProtocol::OTRKindOptionLiveReport: UpdateWarrnOOTOD(); break;
    case KorvixOTRProtocol::OTRKindFutureAccount: m_entry.UpdateCustAcntInfo(0); break;
    case KorvixOTRProtocol::OTRKindMaintenanceRatio: UpdateCPMR(0); break;
    case KorvixOTRProtocol::OTRKindFutureCustomerExt:
      // The broker edition takes a merged answer whatever the notice's lParam.
      m_entry.OnMergedNotice(flag->Status);
      break;
    default:
      break;
  }
  return 0;
}

void CKorvixOTRFutureReport_QV::UpdateFutOD() {
  m_list.clear();
  std::vector<TFutureOT> records = OTRStoredRecords<TFutureOT>(10);
  m_list.fillFUT(records.data(), static_cast<int>(records.size()), CFOList_QV::FutureOT_Single);
  for (const TFutureOT& r : records) RegisterCommodity(r.Symbol, r.Value34, r.Month, 'C', 'F');
  RefreshRows(true);
  DestroyMessageBox();
}

void CKorvixOTRFutureReport_QV::UpdateOPTOD() {
  std::vector<TOptionOT> records = OTRStoredRecords<TOptionOT>(17);
  m_list.fillOPT(records.data(), static_cast<int>(records.size()), CFOList_QV::FutureOT_Single);
  for (const TOptionOT& r : records) RegisterCommodity(r.Symbol, r.Strike, r.Month, r.CallPut, 'O');
  RefreshRows(true);
  DestroyMessageBox();
}

void CKorvixOTRFutureReport_QV::UpdateWarn(int kind) {
  if (m_entry.Account().IsEmpty()) return;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  bool taken = false;
  if (kind == KorvixOTRProtocol::OTRKindFutureLiveReport) {
    TFutureOT record;
    comm->getData(KorvixOTRProtocol::OTRKindFutureLiveReport, &record);
    if ((taken = FuturesTrimmed(record.Account) == FuturesTrimmed(m_entry.Account()))) {
      m_list.addFUT(record, CFOList_QV::FutureOT_Single);
      RegisterCommodity(record.Symbol, record.Value34, record.Month, 'C', 'F');
    }
  } else {
    TOptionOT record;
    comm->getData(KorvixOTRProtocol::OTRKindOptionLiveReport, &record);
    if ((taken = FuturesTrimmed(record.Account) == FuturesTrimmed(m_entry.Account()))) {
      m_list.addOPT(record, CFOList_QV::FutureOT_Single);
      RegisterCommodity(record.Symbol, record.Strike, record.Month, record.CallPut, 'O');
    }
  }
  if (taken) ShowMergedRows(before);
  // In margin mode every pushed record asks for the margin balance again, whatever its account.
  if (m_bFoRTMC) m_entry.Ask(KorvixOTRProtocol::OTRKindMaintenanceRatio);
}

// ---- live prices -----------------------------------------------------------------------------

void CKorvixOTRFutureReport_QV::RegisterCommodity(const CString& product, double strike, const CString& month,
                                                  char callPut, char kind) {
  uint32_t id = 0xFFFFFFFF;
  // The accounting symbol is made from the host's blank-padded product code, as every report keeps it.
  if (kind == 'F')
    id = KorvixOTRUtiTools::GetFutureCommodityID(OTRQuoteFutureID(product, month));
  else if (kind == 'O')
    id = VeskDataLib::QueryCommodityIDBySymbol(
        KorvixOTRUtiTools::GetOptionSymbol(FuturesTrimmed(product), strike, FuturesTrimmed(month), callPut).GetString());
  else
    return;
  if (id != 0xFFFFFFFF) m_prices.AddRecord(this, id);
}

uint32_t CKorvixOTRFutureReport_QV::GetTargetCommodity(const CString& symbol, char kind) {
  if (kind == 'F') return KorvixOTRUtiTools::GetFutureCommodityID(symbol);
  return FuturesCommodityOf(symbol);
}

LRESULT CKorvixOTRFutureReport_QV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_prices.OnVeskDataTrigger(wParam, lParam, m_nDiffPriceType,
                                    [this](const CString& symbol, uint32_t id) { UpdateViewItem(symbol, id); });
}

void CKorvixOTRFutureReport_QV::UpdateViewItem(const CString& symbol, uint32_t commodityId) {
  if (m_list.size() <= 0 || !GetSafeHwnd()) return;
  const CString wanted = FuturesTrimmed(symbol);
  const int top = GetTopIndex();
  const int end = std::min(m_list.size(), top + GetCountPerPage());
  for (int row = top; row < end; ++row) {
    const TFutureOT2 r = GetRecNo(row);
    const CString own = RowSymbol(r);
    if (FuturesTrimmed(own) == wanted || GetTargetCommodity(own, QVOption(r) ? 'O' : 'F') == commodityId) Update(row);
  }
}

// ---- rows ------------------------------------------------------------------------------------

TFutureOT2 CKorvixOTRFutureReport_QV::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.size()) return TFutureOT2();
  return m_list.getRecNo(row);
}

CString CKorvixOTRFutureReport_QV::RowSymbol(const TFutureOT2& r) {
  return QVOption(r) ? QVOptionSymbol(r) : OTRQuoteFutureID(r.Symbol, r.Month);
}

bool CKorvixOTRFutureReport_QV::OpensOrder(int row) const {
  return row == 0 || GetRecNo(row).OrderNo != GetRecNo(row - 1).OrderNo;
}

CString CKorvixOTRFutureReport_QV::GetPlainFutureORDERTYPE(char flag, char side) {
  CString text = flag == '0' ? "新" : flag == '1' ? "平" : flag == '2' ? "沖" : "";
  return text + (side == 'B' ? "B" : "S");
}

CString CKorvixOTRFutureReport_QV::GetPlainOPTIONORDERTYPE(char flag, char side) {
  CString text = flag == '0' ? "新" : flag == '1' ? "沖" : "  ";
  return text + (side == 'B' ? "B" : "S");
}

CString CKorvixOTRFutureReport_QV::GetORDERKIND(char status) const {
  const CString letter = FuturesOrderKindLetter(status);
  return letter.IsEmpty() || m_bFoRTMC ? letter : "-" + letter;
}

CString CKorvixOTRFutureReport_QV::GetChineseProductName(const TFutureOT2& r) {
  uint32_t id = 0xFFFFFFFF;
  const CString product = FuturesTrimmed(r.Symbol);
  if (QVOption(r))
    id = VeskDataLib::QueryCommodityIDBySymbol(QVOptionSymbol(r).GetString());
  else if (product.GetLength() > 3)
    id = VeskDataLib::QueryCommodityIDBySymbol(
        KorvixOTRUtiTools::GetFutureID(FuturesTrimmed(CommodityHelper::GetFutureSymbolForAccounting(r.Symbol)), r.Month)
            .GetString());
  else
    id = VeskDataLib::QueryCommodityIDByID(KorvixOTRUtiTools::GetFutureID(r.Symbol, r.Month).GetString());
  CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  CString text;
  if (!c) {
    text.Format("%4s %2s月 %9.2f%c", r.Symbol.GetString(), QVMonthDigits(r.Month).GetString(), r.Value34, r.CallPut);
    return text;
  }
  if (c->GetType() == eMarketFUT) return CString(c->GetName());
  if (c->GetType() == eMarketTFO) return CommodityHelper::GetTFOCommodityName(c);
  text.Format("%4s %2s月", r.Symbol.GetString(), QVMonthDigits(r.Month).GetString());
  return text;
}

CString CKorvixOTRFutureReport_QV::GetProductPrice(const TFutureOT2& r) {
  if (QVOrder(r) && r.Flag43 == '3') return "範圍市價";
  if (QVOrder(r) && r.Price == 0)
    return r.Flag43 == '1' && (QVOption(r) || QVStatusIn(r.OrderStatus, "136")) ? CString("市  價") : CString();
  const CString symbol = FuturesTrimmed(RowSymbol(r));
  return QVDecimals(r.Price, VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString())));
}

CString CKorvixOTRFutureReport_QV::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.size()) return CString();
  const TFutureOT2 r = GetRecNo(row);
  const bool opens = OpensOrder(row), order = QVOrder(r);
  const int group = m_list.getCurrentMainMenuPos();
  switch (ColumnKind(column)) {
    case kQVPrice: {
      CString text;
      if (m_bFoRTMC && !QVOption(r)) {
        if (order && r.Flag43 == '3')
          text = "範圍市價";
        else if (order && r.Price == 0)
          text = QVStatusIn(r.OrderStatus, "136") && r.Flag43 == '1' ? CString("市價") : CString();
        else
          text.Format("%.4f", r.Price);
      } else {
        text = GetProductPrice(r);
      }
      VeskUtility::TrimDecimalRightZero(text, 0);
      return text;
    }
    case kQVOrderQty:
    case kQVFutureQty:
      return FuturesVolume(r.Qty);
    case kQVOrderId:
      if (r.RecKind == 'Z') return CString();
      if (group == 1) return opens || r.RecKind == 'T' ? r.OrderNo + GetORDERKIND(r.OrderStatus) : CString();
      if (group == 2 && (opens || order)) return m_bFoRTMC ? r.OrderNo : r.OrderNo + GetORDERKIND(r.OrderStatus);
      return CString();
    case kQVTime:
      return r.Time;
    case kQVTradedQty:
      return order && !QVStatusIn(r.OrderStatus, "45") && r.DoneQty > 0 ? FuturesVolume(r.DoneQty) : CString();
    case kQVOrderType:
      if (!order && !opens) return CString();
      if (m_bFoRTMC)
        return QVOption(r) ? KorvixOTRUtiTools::GetOptionType(r.OpenClose, r.BSType)
                           : KorvixOTRUtiTools::GetFOrderType(r.OpenClose, r.BSType);
      return QVOption(r) ? GetPlainOPTIONORDERTYPE(r.OpenClose, r.BSType) : GetPlainFutureORDERTYPE(r.OpenClose, r.BSType);
    case kQVProduct:
      return group != 2 || order || opens ? GetChineseProductName(r) : CString();
    default:
      return CString();
  }
}

void CKorvixOTRFutureReport_QV::StyleCell(int row, int column, SFuturesCellStyle& s) const {
  const TFutureOT2 r = GetRecNo(row);
  const bool order = QVOrder(r);
  const COLORREF sideColour = FuturesPaletteColor(r.BSType == 'B' ? 30 : 32);
  COLORREF text = 0, back = 0;
  KorvixOTRUtiTools::GetFutureBSColor(r.RecKind, r.OpenClose, r.BSType, text, back);
  switch (ColumnKind(column)) {
    case kQVPrice:
      s.crText = m_bFoRTMC ? (order ? m_crEmphasis : text) : sideColour;
      break;
    case kQVOrderQty:
    case kQVFutureQty:
      s.crText = sideColour;
      break;
    case kQVOrderId:
      s.format = DT_LEFT;
      if (m_bFoRTMC) {
        s.markArea = true;
        s.markFontLevel = 1;
        s.crText = FuturesPaletteColor(316);
        s.underline = FuturesTrimmed(r.Text186).Left(1) != "K";
        s.topAligned = s.underline;
        s.mark = FuturesOrderKindLetter(r.OrderStatus);
      } else {
        s.cellFontLevel = 1;
        s.crText = sideColour;
      }
      break;
    case kQVTime:
      s.crText = m_bFoRTMC ? m_crEmphasis : sideColour;
      break;
    case kQVTradedQty:
      if (!order || r.DoneQty <= 0) {
        s.draw = false;
        break;
      }
      s.crText = FuturesPaletteColor(306), s.crBack = FuturesPaletteColor(322), s.fillBack = true;
      break;
    case kQVLivePrice:
    case kQVChange: {
      const uint32_t id = QVOption(r) ? KorvixOTRUtiTools::GetCommodityID(QVOptionSymbol(r))
                                      : KorvixOTRUtiTools::GetFutureCommodityID(OTRQuoteFutureID(r.Symbol, r.Month));
      const SOTRLivePriceQV* live = m_prices.Find(id);
      if (!live) {
        s.draw = false;
        break;
      }
      const bool price = ColumnKind(column) == kQVLivePrice;
      s.text = price ? live->strPrice : live->strDiff;
      s.crText = price ? live->crPriceText : live->crDiffText;
      s.crBack = price ? live->crPriceBack : live->crDiffBack;
      s.fillBack = true;
      break;
    }
    case kQVNote:
      s.format = DT_CENTER;
      if (!order) break;
      if (r.DoneQty == r.Qty) {
        s.text = "O.K", s.crText = FuturesPaletteColor(306), s.crBack = FuturesPaletteColor(320), s.fillBack = true;
      } else if (QVStatusIn(r.OrderStatus, "345") && r.DoneQty == 0) {
        s.text = "取消", s.crText = FuturesPaletteColor(306), s.crBack = FuturesPaletteColor(304), s.fillBack = true;
      }
      break;
    case kQVOrderType:
      s.crText = m_bFoRTMC ? text : sideColour;
      s.format = DT_CENTER;
      break;
    case kQVProduct:
      if (!m_bFoRTMC) {
        s.crText = sideColour;
      } else if (QVOption(r)) {
        s.crText = FuturesPaletteColor(84);
      } else {
        KorvixOTRUtiTools::GetFutureMarketColor(CommodityHelper::GetFutureSymbolForAccounting(r.Symbol), r.Month, text,
                                                back);
        s.crText = text;
      }
      s.nameFont = true;
      s.format = DT_LEFT;
      break;
    case kQVTerms:
      s.draw = false;
      break;
    default:
      break;
  }
}

void CKorvixOTRFutureReport_QV::DrawLiveSeparator(CDC* dc, int x, int top, int bottom) {
  if (!dc || !m_pGridPen) return;
  CPen* old = dc->SelectObject(m_pGridPen);
  dc->MoveTo(x, top);
  dc->LineTo(x, bottom);
  dc->SelectObject(old);
}

void CKorvixOTRFutureReport_QV::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRFuturesBase::DrawItem(draw);
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!draw || !header || m_nLiveCol < 0 || m_nLiveCol >= header->GetItemCount()) return;
  CRect item, client;
  header->GetItemRect(m_nLiveCol, &item);
  GetClientRect(&client);
  if (CDC* dc = GetDC()) {
    DrawLiveSeparator(dc, item.left - 1, item.bottom, client.bottom);
    ReleaseDC(dc);
  }
}

void CKorvixOTRFutureReport_QV::PostDrawItem(CDC* dc, UINT item, UINT, RECT*) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!dc || !header || m_nLiveCol < 0 || m_nLiveCol >= header->GetItemCount()) return;
  CRect cell;
  if (!GetSubItemRect(static_cast<int>(item), m_nLiveCol, LVIR_BOUNDS, cell)) return;
  DrawLiveSeparator(dc, cell.left - 1, cell.top, cell.bottom);
}

// ---- selection -------------------------------------------------------------------------------

UINT CKorvixOTRFutureReport_QV::GetCurrentCommodityID() const {
  return SelectedCommodity([this](int row) { return RowSymbol(GetRecNo(row)); });
}

CString CKorvixOTRFutureReport_QV::GetStockSymbol(int row) {
  if (row < 0 || row >= m_list.size()) return CString();
  return RowSymbol(GetRecNo(row));
}
