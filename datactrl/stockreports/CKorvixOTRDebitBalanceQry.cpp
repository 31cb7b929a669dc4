#include "CKorvixOTRDebitBalanceQry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BaseData.h"
#include "CKorvixOTRCOMM.h"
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
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TStockBalance;
using KorvixOTRProtocol::TStockOT;

// Row fields read here: Symbol, DealDate, DueDate (expiry), Price, Kind holding kind, MarginQty and
// ShortQty shares, CashQty, MarginAmt, ShortAmt, KeepRate with its KeepRateMark updated flag,
// GuaranteeQty lending collateral and BorrowedQty borrowed securities.

namespace {

constexpr int32_t kDBNoPrice = static_cast<int32_t>(0x80000001u);

CString DBComma(int64_t value) {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(0), 1);
  return text;
}

CString DBDate(const CString& date) {
  if (OTRTrimmed(date).IsEmpty()) return date;
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateStringToByteA(date, year, month, day, FALSE);
  CString text;
  text.Format("%.2d/%.2d/%.2d", static_cast<int>(year) - 1911, month, day);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRDebitBalanceQry, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRDebitBalanceQry, CKorvixOTRPageListCtrl)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_WM_NCCALCSIZE()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixOTRDebitBalanceQry::CKorvixOTRDebitBalanceQry() : COTRBalanceReportList(kOTRDebitBalanceEntry) {
  m_pListFont = m_lineFont.GetLevelFont(48);
  SetCanMouseClickLinkCol(1);
}

CKorvixOTRDebitBalanceQry::~CKorvixOTRDebitBalanceQry() {
  m_box.Close();
}

// ---- window ----------------------------------------------------------------------------------

int CKorvixOTRDebitBalanceQry::OnCreate(LPCREATESTRUCT create) {
  if (COTRBalanceReportList::OnCreate(create) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CKorvixOTRDebitBalanceQry::OnSize(UINT type, int cx, int cy) {
  const bool refit = GetPerPageRowCount() != GetCountPerPage();
  if (refit) SetSymbolFromLocalSetting(GetStockSymbol(GetDMCurrentSelectItemNo()));
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  if (refit) SetSelectFromLocalSettingSymbol();
  m_pListFont = GetUseFont(0);
  m_nListFontHeight = GetUseFontHeight(0);
}

// ---- columns ---------------------------------------------------------------------------------

void CKorvixOTRDebitBalanceQry::InstallColumns(const std::deque<SColumn>& columns) {
  if (!ResetColumns(columns)) return;
  ReArrangeReportFields();
}

std::deque<CKorvixOTRListCtrl::SColumn> CKorvixOTRDebitBalanceQry::RecordColumns(bool expiry) const {
  return {{"COL_SYMBOL", 5},  {"COL_STOCKNAME", 7}, {"COL_CURRENCY", 2},
          {"COL_ORDER_TYPE", 4}, {expiry ? "COL_DDate" : "COL_DealDate", 6},
          {"COL_PRICE_S", 5}, {"COL_UNIT", 6}, {"COL_AMOUNT_S", 8}, {"COL_KeepRate", 4},
          {"COL_VALUE", 6}, {"COL_TRADEPRICE", 4}};
}

void CKorvixOTRDebitBalanceQry::CreateColumns(int stockType, int stockShow) {
  std::deque<SColumn> columns;
  if ((stockType == 0 && stockShow == 0) || stockType == 1) {
    columns = {{"COL_SYMBOL", 5}, {"COL_STOCKNAME", 7}, {"COL_CURRENCY", 2}, {"COL_MarginPurchaseQTY", 4},
               {"COL_ShortSaleQTY", 4}, {"COL_QTY", 7}};
    if (m_nAmountType) {
      columns.push_back({"COL_SBLQTY", 7});
      columns.push_back({"COL_GDQTY", 7});
    } else {
      columns.push_back({"COL_MarginAMT", 7});
      columns.push_back({"COL_ShortSaleAMT", 7});
    }
    for (const SColumn& c : std::deque<SColumn>{{"COL_KeepRate", 4}, {"COL_VALUE", 6}, {"COL_TRADEPRICE", 4}})
      columns.push_back(c);
    SetCanMouseClickLinkOrderType(-1);
    SetCanMouseClickLinkMarginPurchase(3);
    SetCanMouseClickLinkShortSale(4);
    SetCanMouseClickLinkQTY(5);
  } else if (stockType == 0) {
    columns = RecordColumns(false);
    SetCanMouseClickLinkOrderType(3);
    SetCanMouseClickLinkMarginPurchase(-1);
    SetCanMouseClickLinkShortSale(-1);
    SetCanMouseClickLinkQTY(-1);
  }
  m_nRecordColumns = stockShow;
  InstallColumns(columns);
}

void CKorvixOTRDebitBalanceQry::ChangeDateType() {
  InstallColumns(RecordColumns(m_nDateType != 0));
  m_nDateType = m_nDateType ? 0 : 1;
  LoadRows(false);
}

void CKorvixOTRDebitBalanceQry::ChangeRowColor() {
  m_nShowDiffRowColor = m_nShowDiffRowColor ? 0 : 1;
  Repaint();
}

// ---- asking and loading ----------------------------------------------------------------------

void CKorvixOTRDebitBalanceQry::ChangeStockType(int stockType, int stockShow, int currency) {
  m_nStockType = stockType;
  m_nStockShow = stockShow;
  m_nCurrency = currency;
  m_list.SetSBType(stockShow == 1 ? CSBList::SB_RECORD : CSBList::SB_STOCK);
  if (currency >= 0 && currency <= 4) m_list.SetCurrencyType(static_cast<CSBList::TCURRENCY>(currency));
  if (m_entry.GetCurAcc().IsEmpty()) return;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(stockType ? 5 : 6, m_entry.GetCurAcc(), m_entry.GetCurPwd(), KorvixOTRProtocol::OTRPanelNone);
}

void CKorvixOTRDebitBalanceQry::UpdateAmount(int realTime) { LoadRows(realTime != 0); }

void CKorvixOTRDebitBalanceQry::LoadRows(bool withOrders) {
  m_list.Clear();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const auto currency = m_list.GetCurrencyType();
  std::vector<TStockBalance> balances(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindStockPositions) : 0);
  if (!balances.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockPositions, balances.data());
  m_list.Fill(balances.data(), static_cast<int>(balances.size()), currency);
  for (const TStockBalance& b : balances) RegisterCommodity(b.Symbol);
  if (withOrders) {
    std::vector<TStockOT> orders(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders) : 0);
    if (!orders.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockOrders, orders.data());
    for (const TStockOT& o : orders) RegisterCommodity(o.Symbol);
    m_list.Fill(orders.data(), static_cast<int>(orders.size()), currency);
  } else {
    m_list.Fill(static_cast<TStockOT*>(nullptr), 0, currency);
  }
  SetDMItemCount(m_list.Size());
  SetSelectedItemByFirstIn();
  DeleteFadeMessageDlg();
}

void CKorvixOTRDebitBalanceQry::OnPushedRecord() {
  const int before = AddPushedStockRecord(m_list);
  if (before >= 0) FollowPushedRows(before);
}

void CKorvixOTRDebitBalanceQry::OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindStockLiveReport: OnPushedRecord(); break;
    case KorvixOTRProtocol::OTRKindStockLivePositions:
    case KorvixOTRProtocol::OTRKindStockPositions:
      LoadRows((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindStockLivePositions);
      UpdateCustomerInfo(flag.Status != 0);
      m_entry.CheckDetail(flag.Status);
      break;
    default:
      break;
  }
}

void CKorvixOTRDebitBalanceQry::UpdateCustomerInfo(int flag) {
  m_customer = KorvixOTRProtocol::TSBCust();
  if (!flag)
    if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
      comm->getData(KorvixOTRProtocol::OTRKindCustomerSummary, &m_customer);
  m_entry.Notify(WM_KORVIX_OTR_BALANCE_INFO, 0);
}

void CKorvixOTRDebitBalanceQry::ClearData() {
  m_list.Clear();
  m_customer = KorvixOTRProtocol::TSBCust();
  m_entry.Notify(WM_KORVIX_OTR_BALANCE_INFO, 0);
  SendRowsChanged();
  SetDMItemCount(0);
  Repaint();
}

void CKorvixOTRDebitBalanceQry::SendRowsChanged() {
  // The panel marks its total market value as not updated.
  if (GetSafeHwnd() && GetParent()) ::SendMessage(GetParent()->GetSafeHwnd(), WM_KORVIX_OTR_BALANCE_INFO, 1, 1);
}

// ---- selection -------------------------------------------------------------------------------

void CKorvixOTRDebitBalanceQry::SetSelectedItemByFirstIn() {
  if (GetSymbolFromLocalSetting().IsEmpty()) SetDMCurrentSelectItemNo(0);
  else SetSelectFromLocalSettingSymbol();
}

void CKorvixOTRDebitBalanceQry::SetSelectFromLocalSettingSymbol() {
  const CString wanted = GetSymbolFromLocalSetting();
  for (int row = 0; row < m_list.Size(); ++row)
    if (OTRTrimmed(m_list.GetRecNo(row).Symbol) == wanted) {
      SetDMCurrentSelectItemNo(row);
      break;
    }
  SetSymbolFromLocalSetting(CString());
}

UINT CKorvixOTRDebitBalanceQry::GetCurrentCommodityID() const {
  return SelectedRowCommodity(m_list.Size(), [this](int row) { return CString(m_list.GetRecNo(row).Symbol); });
}

CString CKorvixOTRDebitBalanceQry::GetStockSymbol(int row) {
  return RowSymbol(row, m_list.Size(), [this](int r) { return CString(m_list.GetRecNo(r).Symbol); });
}

TSBL_Data CKorvixOTRDebitBalanceQry::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.Size()) return TSBL_Data();
  return m_list.GetRecNo(row);
}

void CKorvixOTRDebitBalanceQry::GetCommodityIDList(std::vector<uint32_t>& ids) const {
  ids.clear();
  for (int row = 0; row < m_list.Size(); ++row) {
    const uint32_t id = OTRCommodityId(m_list.GetRecNo(row).Symbol);
    if (id != 0xFFFFFFFF) ids.push_back(id);
  }
}

long CKorvixOTRDebitBalanceQry::GetSymbolTradeUnit(const CString& symbol) {
  const uint32_t id = OTRCommodityId(symbol);
  CVeskCommodity* commodity = id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id);
  if (!commodity) return 1;
  const long unit = static_cast<long>(CommodityHelper::GetTradeUnit(commodity));
  return unit < 1 ? 1000 : unit;
}

// ---- order requests --------------------------------------------------------------------------

double CKorvixOTRDebitBalanceQry::GetStockQTY(int item, int column, int inUnits) {
  if (item < 0 || item >= m_list.Size()) return 0;
  const TSBL_Data r = m_list.GetRecNo(item);
  const int kind = ColumnKind(column);
  if (m_nRecordColumns) {
    if (kind != kOTROrderType) return 0;
    switch (r.Kind) {
      case '0': return std::fabs(r.CashQty);
      case '1':
      case '3': return std::abs(r.MarginQty);
      case '2':
      case '4': return std::abs(r.ShortQty);
      default: return 0;
    }
  }
  const long unit = GetSymbolTradeUnit(r.Symbol);
  switch (kind) {
    case kOTRCashQty: return inUnits ? r.CashQty : std::fabs(r.CashQty);
    case kOTRMarginQty: return inUnits ? static_cast<double>(r.MarginQty / unit) : std::abs(r.MarginQty);
    case kOTRShortQty: return inUnits ? static_cast<double>(r.ShortQty / unit) : std::abs(r.ShortQty);
    default: return 0;
  }
}

CString CKorvixOTRDebitBalanceQry::GetOrderTypeName(int row, int column) {
  if (row < 0 || column < 0 || row >= m_list.Size()) return CString();
  const int kind = ColumnKind(column);
  if (m_nRecordColumns) return kind == kOTROrderType ? KorvixOTRUtiTools::GetOrderType(m_list.GetRecNo(row).Kind) : "";
  switch (kind) {
    case kOTRCashQty: return "現股";
    case kOTRMarginQty: return "融資";
    case kOTRShortQty: return "融券";
    default: return CString();
  }
}

void CKorvixOTRDebitBalanceQry::GetBancelInfo(int column, OrderType::TBalanceQryTrade& request) {
  const int row = GetDMCurrentSelectItemNo();
  if (row < 0 || row >= m_list.Size()) return;
  const TSBL_Data r = m_list.GetRecNo(row);
  request.nValue1 = 1;
  request.nValue2 = static_cast<int>(OTRCommodityId(r.Symbol));
  request.strText1 = OTRTrimmed(r.Symbol);
  request.chFlag = r.Kind;
  if (m_nRecordColumns) {
    switch (r.Kind) {
      case '0': request.strText2 = "0"; break;
      case '1':
      case '3': request.strText2 = "1"; break;
      case '2':
      case '4': request.strText2 = "2"; break;
      default: break;
    }
    return;
  }
  switch (ColumnKind(column)) {
    case kOTRCashQty: request.strText2 = "0"; break;
    case kOTRMarginQty: request.strText2 = "1"; break;
    case kOTRShortQty: request.strText2 = "2"; break;
    default: break;
  }
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixOTRDebitBalanceQry::UnitsOrShares(long shares, const CString& symbol) const {
  const long unit = GetSymbolTradeUnit(symbol);
  return DBComma(shares % unit == 0 ? shares / unit : shares);
}

int64_t CKorvixOTRDebitBalanceQry::RowValue(const TSBL_Data& r) const {
  const SOTRDebitQuoteCell* quote = FindQuote(OTRCommodityId(r.Symbol));
  if (!quote || quote->nLastPrice < 1) return 0;
  int64_t cash = std::abs(static_cast<int32_t>(r.CashQty));
  if (KorvixOTRUtiTools::GetStockGroup(OTRTrimmed(r.Symbol)) == 11) cash *= GetSymbolTradeUnit(r.Symbol);
  const int64_t quantity = std::abs(static_cast<int64_t>(r.MarginQty)) + std::abs(static_cast<int64_t>(r.ShortQty)) + cash;
  return quantity * quote->nLastPrice / 100;
}

CString CKorvixOTRDebitBalanceQry::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TSBL_Data r = m_list.GetRecNo(row);
  const CString symbol = OTRTrimmed(r.Symbol);
  const uint32_t id = OTRCommodityId(symbol);
  CString text;
  switch (ColumnKind(column)) {
    case kOTRSymbol:
      text = symbol;
      break;
    case kOTRName:
      if (CVeskCommodity* commodity = id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id)) {
        text = commodity->GetName();
        VeskUtility::CommodityNameFormatA(text);
      } else {
        text = symbol;
      }
      break;
    case kOTROrderType:
      text = r.MarginQty >= 1 ? "融資" : (r.ShortQty < 1 ? "現股" : "融券");
      break;
    case kOTRPrice:
      if (r.Price != 0) text = KorvixOTRUtiTools::GetOTRPrice(id, r.Price, 1);
      break;
    case kOTRAmountS:
      if (r.Kind == '1' || r.Kind == '3') text = DBComma(static_cast<int64_t>(r.MarginAmt));
      else if (r.Kind == '2' || r.Kind == '4') text = DBComma(static_cast<int64_t>(r.ShortAmt));
      break;
    case kOTRCashQty:
      if (static_cast<int64_t>(r.CashQty) != 0) {
        VeskUtility::VolumeFormatWithUnit(text, static_cast<int64_t>(r.CashQty), CString());
        text.Trim();
      }
      break;
    case kOTRMarginQty:
      if (r.MarginQty != 0) text = UnitsOrShares(r.MarginQty, symbol);
      break;
    case kOTRShortQty:
      if (r.ShortQty != 0) text = UnitsOrShares(r.ShortQty, symbol);
      break;
    case kOTRMarginAmount:
      if (r.MarginAmt > 0) text = DBComma(static_cast<int64_t>(r.MarginAmt));
      break;
    case kOTRShortAmount:
      if (r.ShortAmt > 0) text = DBComma(static_cast<int64_t>(r.ShortAmt));
      break;
    case kOTRKeepRate:
      if (r.KeepRateMark) text = "有更新";
      else if (r.KeepRate > 0) text.Format("%0.2f", r.KeepRate);
      break;
    case kOTRDealDate:
      text = DBDate(r.DealDate);
      break;
    case kOTRDueDate:
      text = DBDate(r.DueDate);
      break;
    case kOTRTradePrice:
      if (const SOTRDebitQuoteCell* quote = FindQuote(id)) text = quote->strPrice;
      break;
    case kOTRValue: {
      const SOTRDebitQuoteCell* quote = FindQuote(id);
      const int64_t value = RowValue(r);
      if (quote && quote->nLastPrice >= 1 && value != 0) text = DBComma(value);
      break;
    }
    case kOTRUnit:
      if (r.Kind == '0') text = DBComma(static_cast<int64_t>(r.CashQty));
      else if (r.Kind == '2' || r.Kind == '4') text = UnitsOrShares(r.ShortQty, symbol);
      else if (r.Kind == '1' || r.Kind == '3') text = UnitsOrShares(r.MarginQty, symbol);
      break;
    case kOTRBorrowedQty:
      if (r.BorrowedQty != 0) text = DBComma(static_cast<int64_t>(r.BorrowedQty));
      break;
    case kOTRCollateralQty:
      if (r.GuaranteeQty != 0) text = DBComma(static_cast<int64_t>(r.GuaranteeQty));
      break;
    default:
      break;
  }
  return text;
}

SOTRReportCell CKorvixOTRDebitBalanceQry::CellStyle(int row, int column) const {
  SOTRReportCell s;
  s.format = DT_RIGHT;
  if (row < 0 || row >= m_list.Size()) return s;
  const TSBL_Data r = m_list.GetRecNo(row);
  const CString symbol = OTRTrimmed(r.Symbol);
  s.text = CellText(row, column);
  s.crBack = (m_nShowDiffRowColor && row % 2 == 1) ? OTRColor(336) : OTRLayoutColor(4);
  s.crText = OTRColor(180);
  const long unit = GetSymbolTradeUnit(symbol);
  switch (ColumnKind(column)) {
    case kOTRSymbol:
    case kOTRName: {
      COLORREF fg = s.crText, bg = s.crBack;
      CommodityHelper::GetCommodityColorBySymbolNoWarning(symbol, fg, bg);
      s.crText = fg;
      s.fillBack = bg != OTRLayoutColor(4);
      s.crBack = s.fillBack ? bg : s.crBack;
      s.fit = ColumnKind(column) == kOTRName;
      s.format = DT_LEFT;
      break;
    }
    case kOTRCurrency: {
      const uint32_t id = OTRCommodityId(symbol);
      CVeskCommodity* commodity = id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id);
      s.text = commodity ? CommodityHelper::GetShortCurrencyName(commodity) : CString();
      if (s.text.CompareNoCase("台") == 0) s.text.Empty();
      s.format = DT_CENTER;
      break;
    }
    case kOTROrderType:
      if (r.MarginQty > 0) s.crText = OTRColor(318);
      else if (r.ShortQty > 0) s.crText = OTRColor(306);
      s.format = DT_CENTER;
      break;
    case kOTRCashQty:
      s.fit = true;
      break;
    case kOTRMarginQty:
      s.crText = OTRColor(318);
      s.underline = r.MarginQty % unit != 0;
      break;
    case kOTRShortQty:
      s.crText = OTRColor(312);
      s.underline = r.ShortQty % unit != 0;
      break;
    case kOTRUnit:
      s.crText = OTRColor(318);
      s.underline = r.MarginQty % unit != 0 || r.ShortQty % unit != 0;
      break;
    case kOTRMarginAmount:
      s.crText = OTRColor(318);
      s.fit = true;
      break;
    case kOTRCollateralQty:
      s.crText = OTRColor(318);
      break;
    case kOTRShortAmount:
      s.crText = OTRColor(312);
      s.fit = true;
      break;
    case kOTRAmountS:
    case kOTRBorrowedQty:
      s.crText = OTRColor(312);
      break;
    case kOTRKeepRate:
    case kOTRValue:
      s.crText = OTRColor(298);
      s.fit = ColumnKind(column) == kOTRValue;
      break;
    case kOTRDealDate:
    case kOTRDueDate:
      s.crText = OTRColor(306);
      break;
    case kOTRTradePrice:
      if (const SOTRDebitQuoteCell* quote = FindQuote(OTRCommodityId(symbol))) {
        s.crText = quote->crText;
        s.crBack = quote->crBack;
        s.fillBack = true;
        s.fit = true;
      } else {
        s.text.Empty();
        s.crBack = OTRLayoutColor(4);
      }
      break;
    default:
      break;
  }
  return s;
}

void CKorvixOTRDebitBalanceQry::DrawTextWithUnderLine(CDC* dc, const CString& text, CRect rect, UINT format) {
  if (!dc) return;
  CFont* current = dc->GetCurrentFont();
  LOGFONT plainFace{};
  if (current) current->GetObject(sizeof(plainFace), &plainFace);
  plainFace.lfUnderline = FALSE;
  LOGFONT underFace = plainFace;
  underFace.lfUnderline = TRUE;
  CFont plain, under;
  plain.CreateFontIndirect(&plainFace);
  under.CreateFontIndirect(&underFace);
  CFont* before = dc->SelectObject(&plain);
  CString drawn = text;
  // The separator before the last three digits goes: those digits are the odd shares.
  if (text.GetLength() >= 4) {
    drawn = text.Left(text.GetLength() - 4) + text.Right(3);
    dc->DrawText(drawn, &rect, format);
    const CString tail = drawn.Right(3);
    dc->SelectObject(&under);
    rect.left = rect.right - dc->GetTextExtent(tail).cx;
    dc->DrawText(tail, &rect, format);
  } else {
    dc->SelectObject(&under);
    dc->DrawText(drawn, &rect, format);
  }
  dc->SelectObject(before);
}

void CKorvixOTRDebitBalanceQry::DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) {
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  const bool quoteless = ColumnKind(static_cast<int>(column)) == kOTRTradePrice && !FindQuote(OTRCommodityId(GetRecNo(static_cast<int>(item)).Symbol));
  CRect text = FillOTRCellBack(dc, *cellRect, quoteless ? OTRLayoutColor(4) : s.crBack);
  if (quoteless) {
    if (old) dc->SelectObject(old);
    return;
  }
  SetOTRCellColours(dc, text, s);
  dc->SetBkColor(s.crBack);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format;
  CFont* valueFont = nullptr;
  if (ColumnKind(static_cast<int>(column)) == kOTRValue) {
    if (CFont* f = m_lineFont.GetLevelFont(m_nListFontHeight)) valueFont = dc->SelectObject(f);
  }
  if (s.fit && dc->GetTextExtent(s.text).cx > text.Width() - 2) AdjustStockNameByFontSize(dc, s.text, text);
  if (s.underline) DrawTextWithUnderLine(dc, s.text, text, format);
  else dc->DrawText(s.text, &text, format);
  if (valueFont) dc->SelectObject(valueFont);
  if (old) dc->SelectObject(old);
}

// ---- totals ----------------------------------------------------------------------------------

void CKorvixOTRDebitBalanceQry::SetTotalTradeValue() {
  m_nTotalValue = 0;
  if (m_list.Size() == 0 || m_nCurrency < 1 || m_nCurrency > 4) return;
  const CString word = KorvixOTRUtiTools::GetChangeCurrency(m_nCurrency);
  for (int row = 0; row < m_list.Size(); ++row) {
    const TSBL_Data r = m_list.GetRecNo(row);
    const CString symbol = OTRTrimmed(r.Symbol);
    bool counts = KorvixOTRUtiTools::GetStockCurrency(symbol).CompareNoCase(word) == 0;
    if (!counts && KorvixOTRUtiTools::GetStockMarket(symbol) == static_cast<EMarketType>(7)) {
      const uint32_t id = OTRCommodityId(symbol);
      CVeskCommodity* commodity = id == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(id);
      counts = commodity && CommodityHelper::GetCurrencyIsTWD(commodity);
    }
    if (counts) m_nTotalValue += RowValue(r);
  }
}

CString CKorvixOTRDebitBalanceQry::GetTotalTrandsValue(int clear) {
  if (clear == 0) SetTotalTradeValue();
  else m_list.Clear();
  CString text;
  VeskUtility::CommaAutoShortenFormatWithDot(text, m_nTotalValue, 0, 0, 1, 0);
  return text;
}

// ---- quotes ----------------------------------------------------------------------------------

const SOTRDebitQuoteCell* CKorvixOTRDebitBalanceQry::FindQuote(uint32_t id) const {
  const auto found = m_quotes.find(id);
  return found == m_quotes.end() ? nullptr : &found->second;
}

void CKorvixOTRDebitBalanceQry::RegisterCommodity(const CString& symbol) {
  const uint32_t id = OTRCommodityId(symbol);
  if (id == 0xFFFFFFFF || m_quotes.count(id)) return;
  m_quotes.emplace(id, SOTRDebitQuoteCell());
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
}

void CKorvixOTRDebitBalanceQry::UnRegisterCommodity() {
  for (const auto& entry : m_quotes) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), entry.first, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), entry.first, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_quotes.clear();
}

LRESULT CKorvixOTRDebitBalanceQry::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const uint32_t id = static_cast<uint32_t>(wParam);
  const uint32_t mask = static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> 8);
  if ((lParam & 0xFF) == VeskDataGroup::eCommonPriceVolumeData) UpdateCommonPriceVolumeData(id, mask);
  else if ((lParam & 0xFF) == VeskDataGroup::eCommonPassivatePriceVolumeData) UpdateCommonPassivatePriceVolumeData(id, mask);
  return 0;
}

void CKorvixOTRDebitBalanceQry::UpdateCommonPriceVolumeData(uint32_t id, uint32_t mask) {
  if (!(mask & VeskDataGroup::OrderToMask(2))) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
                                 VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData))
                           : nullptr;
  const auto cell = m_quotes.find(id);
  if (!record || cell == m_quotes.end()) return;
  int32_t price = kDBNoPrice, status = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    price = record->TradePrice;
    status = record->PriceStatus;
  }
  if (price == kDBNoPrice) return;
  const int divisor = static_cast<int>(commodity->GetDivisor());
  if (divisor != 0) UpdateKEEP_RATE(commodity->GetSymbol(), static_cast<double>(price) / divisor);
  SOTRDebitQuoteCell& quote = cell->second;
  quote.nDot = static_cast<int>(commodity->GetDot());
  quote.nDivisor = divisor;
  quote.crText = OTRPalette() ? OTRPalette()->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  quote.crBack = OTRPalette() ? OTRPalette()->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(price), static_cast<DWORD>(status), quote.nDot,
                            quote.nDivisor, 1);
  quote.nLastPrice = price;
  UpdateViewItem(commodity->GetSymbol());
}

void CKorvixOTRDebitBalanceQry::UpdateCommonPassivatePriceVolumeData(uint32_t id, uint32_t mask) {
  if (!(mask & VeskDataGroup::OrderToMask(0))) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(
                                 VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPassivatePriceVolumeData))
                           : nullptr;
  const auto cell = m_quotes.find(id);
  if (!record || cell == m_quotes.end()) return;
  int32_t reference = kDBNoPrice;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    reference = record->RefPrice;
  }
  if (reference == kDBNoPrice) return;
  SOTRDebitQuoteCell& quote = cell->second;
  quote.nRefPrice = reference;
  if (!quote.strPrice.IsEmpty()) return;
  const int divisor = static_cast<int>(commodity->GetDivisor());
  if (divisor != 0) UpdateKEEP_RATE(commodity->GetSymbol(), static_cast<double>(reference) / divisor);
  // Until the first trade the cell shows the reference price; the row is not redrawn here.
  quote.nDot = static_cast<int>(commodity->GetDot());
  quote.nDivisor = divisor;
  quote.crText = OTRPalette() ? OTRPalette()->GetPriceStatusFgColor(3) : 0;
  quote.crBack = OTRColor(304);
  quote.nLastPrice = reference;
  VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(reference), 3, quote.nDot, quote.nDivisor, 1);
}

void CKorvixOTRDebitBalanceQry::UpdateRowsOf(const CString& symbol) {
  RepaintPageRowsOf(symbol, m_list.Size(), [this](int row) { return OTRTrimmed(m_list.GetRecNo(row).Symbol); });
}

void CKorvixOTRDebitBalanceQry::UpdateKEEP_RATE(const CString& symbol, double price) {
  m_list.UpdateKEEP_RATE(symbol, price);
  UpdateRowsOf(symbol);
}

void CKorvixOTRDebitBalanceQry::UpdateViewItem(const CString& symbol) { UpdateRowsOf(symbol); }
