#include "CKorvixFTradeModifyRpt.h"

#include <algorithm>
#include <map>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRRowSort.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TOptionOT;
using FtmRow = CKorvixFTradeModifyRpt::SOrderList;

// Fields of the client's records read here. Futures: RecKind, OrderStatus, OrderNo, Symbol the
// product code, Month, Flag43 the price type, BSType, Price, Qty, OpenClose, Num63/Num67 the
// quantities before and after a reduction, Text80 the text before the time, Time, Text96 trader,
// ComboName the full contract code, Text186 channel, Flag189 order condition. Options: the same
// with OptSymbol for the symbol and the order symbol, Flag105 price type, OrderPrice, Num123/Num127,
// Text164, Text180, Text198, Flag201; Flag41 is the flag that a full load takes only as 'N'.

IMPLEMENT_DYNAMIC(CKorvixFTradeModifyRpt, CKorvixOTRChangeOrderBase)

BEGIN_MESSAGE_MAP(CKorvixFTradeModifyRpt, CKorvixOTRChangeOrderBase)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFtmFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

CString FtmTrimmed(CString text) {
  text.Trim();
  return text;
}

bool FtmIsOrder(char kind) { return kind == 'O' || kind == 'o'; }

int FtmBefore(const TFutureOT& r) { return r.Num63; }
int FtmBefore(const TOptionOT& r) { return r.Num123; }
int FtmAfter(const TFutureOT& r) { return r.Num67; }
int FtmAfter(const TOptionOT& r) { return r.Num127; }
double FtmPrice(const TFutureOT& r) { return r.Price; }
double FtmPrice(const TOptionOT& r) { return r.OrderPrice; }
bool FtmTakenByLoad(const TFutureOT&) { return true; }
bool FtmTakenByLoad(const TOptionOT& r) { return r.Flag41 == 'N'; }

// The fields futures and option order records name alike.
template <class Record>
void FtmTakeOrderFields(FtmRow& row, const Record& r) {
  row.strWSID = FtmTrimmed(r.OrderNo);
  row.cBS = r.BSType;
  row.strMonth = r.Month;
  row.nOrderQty = row.nUntradeQty = r.Qty;
  row.cOpenClose = r.OpenClose;
  row.strInTime = r.Time;
  row.strAccount = FtmTrimmed(r.Account);
  row.cCheckCode = r.ChkCode;
}

FtmRow FtmMakeRow(const TFutureOT& r) {
  FtmRow row;
  row.strSymbol = FtmTrimmed(r.Symbol);
  row.strProductName = CKorvixFTradeModifyRpt::GetFutureCommidityName(r.Symbol, r.Month);
  row.cPriceType = r.Flag43;
  row.strOrderSymbol = r.ComboName;
  row.nMarket = 0;
  row.strRefText = r.Text80;
  row.strTraderID = r.Text96;
  row.strChannel = r.Text186;
  row.cOrderCond = r.Flag189;
  row.dPrice = r.Price;
  FtmTakeOrderFields(row, r);
  return row;
}

FtmRow FtmMakeRow(const TOptionOT& r) {
  FtmRow row;
  row.strSymbol = FtmTrimmed(r.OptSymbol);
  row.strProductName = CommodityHelper::GetTFOCommodityName(
      VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(row.strSymbol.GetString())));
  if (row.strProductName.IsEmpty()) row.strProductName = row.strSymbol;
  row.cPriceType = r.Flag105;
  row.strOrderSymbol = r.OptSymbol;
  row.nMarket = 1;
  row.strRefText = r.Text164;
  row.strTraderID = r.Text180;
  row.strChannel = r.Text198;
  row.cOrderCond = r.Flag201;
  row.dPrice = r.OrderPrice;
  FtmTakeOrderFields(row, r);
  return row;
}

template <class Record>
void FtmRaiseTime(FtmRow& row, const Record& r) {
  if (row.strInTime.Compare(r.Time) < 0) row.strInTime = r.Time;
}

}  // namespace

CKorvixFTradeModifyRpt::CKorvixFTradeModifyRpt() : CKorvixOTRChangeOrderBase(kOTRFutureChangeOrderEntry) {}

int CKorvixFTradeModifyRpt::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRChangeOrderBase::OnCreate(create) == -1) return -1;
  m_clrChannel = OTRPaletteColor(306);
  CreateColumns();
  return 0;
}

void CKorvixFTradeModifyRpt::CreateColumns() {
  static const struct {
    const char* key;
    int unit;
  } kColumns[] = {{"COL_ORDERID_S", 7},    {"COL_PRODUCTNAME_EX", 14}, {"COL_SIDE_S", 4},     {"COL_ORDER_QTY", 5},
                  {"COL_TRADE_QTY", 5},    {"COL_VOLUMN_CHANGE", 5},   {"COL_UNTRADE_QTY", 6}, {"COL_PRICE", 6},
                  {"COL_TIME_S", 7},       {"COL_TRADERID", 5},        {"COL_CHANNELCODE", 4}};
  std::deque<SColumn> columns;
  for (const auto& c : kColumns) columns.push_back({c.key, c.unit});
  BuildColumns(columns, 6, false);
}

CString CKorvixFTradeModifyRpt::GetFutureCommidityName(CString productCode, const CString& contractMonth) {
  if (productCode == "FIRH") productCode = "FIRHF";
  else if (productCode == "FIRT") productCode = "FIRTF";
  const CString code = KorvixOTRUtiTools::GetFutureID(productCode, contractMonth);
  const UINT id = FtmTrimmed(productCode).GetLength() > 3 ? VeskDataLib::QueryCommodityIDBySymbol(code.GetString())
                                                          : VeskDataLib::QueryCommodityIDByID(code.GetString());
  if (id == 0xFFFFFFFFu) return code;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  return commodity ? CString(commodity->GetName()) : code;
}

void CKorvixFTradeModifyRpt::ClearData() {
  m_entry.ResetCustomerName();
  m_vecOrder.clear();
  m_vecShow.clear();
  SetDMItemCount(0);
  Notify(1);
  m_entry.ResetQueryState();
  Repaint();
}

// ---- client notices and loads ----------------------------------------------------------------------

LRESULT CKorvixFTradeModifyRpt::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1) return 0;
  switch (flag->Kind) {
    case KorvixOTRProtocol::OTRKindFutureOrders:
      UpdateTaimexOD();
      m_entry.CheckDetail(flag->Status);
      break;
    case KorvixOTRProtocol::OTRKindFutureLiveReport: UpdateWarnTaimexOD(); break;
    case KorvixOTRProtocol::OTRKindOptionOrders: UpdateOptOD(); break;
    case KorvixOTRProtocol::OTRKindOptionLiveReport: UpdateWarnOptOD(); break;
    case KorvixOTRProtocol::OTRKindFutureAccount: m_entry.UpdateCustAcntInfo(0); break;
    case KorvixOTRProtocol::OTRKindFutureCustomerExt:
      if (m_entry.MergedLookupPending() && flag->Status == 0) m_entry.GetFutuCustEx();
      break;
    default: break;
  }
  return 0;
}

template <class Record>
void CKorvixFTradeModifyRpt::HandleData(const Record* records, int count, int market, bool deferred) {
  std::map<std::string, FtmRow> rows;
  for (int i = 0; i < count; ++i) {
    const Record& r = records[i];
    if (FtmTakenByLoad(r) && FtmIsOrder(r.RecKind) && r.OrderStatus == '1')
      rows.emplace(FtmTrimmed(r.OrderNo).str(), FtmMakeRow(r));
  }
  for (int i = 0; i < count; ++i) {
    const Record& r = records[i];
    if (!FtmTakenByLoad(r)) continue;
    auto found = rows.find(FtmTrimmed(r.OrderNo).str());
    if (found == rows.end()) continue;
    FtmRow& row = found->second;
    const bool trade = r.RecKind == 'T' || r.RecKind == 't';
    if (trade) {
      row.nTradeQty += r.Qty;
      row.nUntradeQty -= r.Qty;
    } else if (FtmIsOrder(r.RecKind) && r.OrderStatus == '2') {
      row.nChangeQty += FtmBefore(r) - FtmAfter(r);
      row.nUntradeQty += FtmAfter(r) - FtmBefore(r);
      row.cChangeMark = 'C';
    } else if (FtmIsOrder(r.RecKind) && r.OrderStatus == '3') {
      row.bDeleted = 1;
      row.cChangeMark = 'D';
      row.nUntradeQty = 0;
    } else if (FtmIsOrder(r.RecKind) && r.OrderStatus == '6') {
      row.cChangeMark = 'M';
      if (row.strInTime.Compare(r.Time) < 0) {
        row.strInTime = r.Time;
        row.dPrice = FtmPrice(r);
      }
      continue;
    } else {
      continue;
    }
    row.nUntradeQty = std::max(row.nUntradeQty, 0);
    FtmRaiseTime(row, r);
  }
  if (market == 0) {
    m_vecOrder.clear();
    m_vecShow.clear();
  }
  for (auto& entry : rows) m_vecOrder.push_back(std::move(entry.second));
  if (!deferred) {
    HandleShowMode();
    DoSort(m_nSortCol, m_nSortDir);
  }
}

void CKorvixFTradeModifyRpt::UpdateTaimexOD() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  std::vector<TFutureOT> records(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindFutureOrders) : 0);
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindFutureOrders, records.data());
  HandleData(records.data(), static_cast<int>(records.size()), 0, true);
  SetDMItemCount(ShownCount());
  if (ShownCount() > 0) SetDMCurrentSelectItemNo(ShownCount() - 1);
  Repaint();
  Notify(0);
}

void CKorvixFTradeModifyRpt::UpdateOptOD() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  std::vector<TOptionOT> records(comm ? comm->getDataLength(KorvixOTRProtocol::OTRKindOptionOrders) : 0);
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindOptionOrders, records.data());
  HandleData(records.data(), static_cast<int>(records.size()), 1, false);
  SetDMItemCount(ShownCount());
  if (ShownCount() > 0) {
    SetDMCurrentSelectItemNo(ShownCount() - 1);
    if (!m_strFocusOrder.IsEmpty()) GetFocusOrderIndex();
  }
  Repaint();
  Notify(0);
}

template <class Record>
void CKorvixFTradeModifyRpt::HandleWarnData(const Record& r, int market) {
  const CString orderNo = FtmTrimmed(r.OrderNo);
  auto same = [&](const FtmRow& row) { return row.nMarket == market && row.strWSID.Compare(orderNo) == 0; };
  if (r.RecKind == 'T') {
    auto row = std::find_if(m_vecOrder.begin(), m_vecOrder.end(), same);
    if (row != m_vecOrder.end()) {
      row->nTradeQty += r.Qty;
      row->nUntradeQty = std::max(row->nUntradeQty - r.Qty, 0);
      row->nTradeQty = std::min(row->nTradeQty, row->nOrderQty);
      FtmRaiseTime(*row, r);
    }
  } else {
    switch (r.OrderStatus) {
      case '1':
        if (FtmIsOrder(r.RecKind) &&
            std::none_of(m_vecOrder.begin(), m_vecOrder.end(),
                         [&](const FtmRow& row) { return row.strWSID.Compare(orderNo) == 0; }))
          m_vecOrder.push_back(FtmMakeRow(r));
        break;
      case '2':
        for (FtmRow& row : m_vecOrder)
          if (same(row)) {
            row.nChangeQty += FtmBefore(r) - FtmAfter(r);
            row.nUntradeQty = std::max(FtmAfter(r), 0);
            row.cChangeMark = 'C';
            FtmRaiseTime(row, r);
          }
        break;
      case '3':
        for (FtmRow& row : m_vecOrder)
          if (same(row)) {
            row.nUntradeQty = 0;
            row.bDeleted = 1;
            row.cChangeMark = 'D';
            FtmRaiseTime(row, r);
          }
        break;
      case '6':
        for (FtmRow& row : m_vecOrder)
          if (same(row)) {
            row.cChangeMark = 'M';
            row.dPrice = FtmPrice(r);
            FtmRaiseTime(row, r);
          }
        break;
      default:
        break;
    }
  }
  HandleShowMode();
  DoSort(m_nSortCol, m_nSortDir);
}

void CKorvixFTradeModifyRpt::AfterPush(bool scrollToLast) {
  SetDMItemCount(ShownCount());
  const int total = GetDMTotalItemCount();
  if (GetSafeHwnd()) {
    if (scrollToLast && total > 0) EnsureVisible(total - 1, FALSE);
    const int count = std::min(total, GetCountPerPage() + 1);
    if (count > 0) RedrawItems(GetTopIndex(), GetTopIndex() + count - 1);
  }
  // Selecting the current item again repaints the whole report at once, so it is painted once.
  if (total > 0) {
    const int current = GetDMCurrentSelectItemNo();
    SetDMCurrentSelectItemNo(current >= 0 && current < total ? current : ShownCount() - 1);
  } else if (GetSafeHwnd()) {
    UpdateWindow();
  }
  Notify(0);
}

void CKorvixFTradeModifyRpt::UpdateWarnTaimexOD() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (m_entry.Account().IsEmpty() || !comm) return;
  TFutureOT record;
  comm->getData(KorvixOTRProtocol::OTRKindFutureLiveReport, &record);
  if (FtmTrimmed(record.Account) != m_entry.Account()) return;
  HandleWarnData(record, 0);
  AfterPush(record.OrderStatus == '1');
}

void CKorvixFTradeModifyRpt::UpdateWarnOptOD() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (m_entry.Account().IsEmpty() || !comm) return;
  TOptionOT record;
  comm->getData(KorvixOTRProtocol::OTRKindOptionLiveReport, &record);
  if (FtmTrimmed(record.Account) != m_entry.Account()) return;
  const int before = GetDMTotalItemCount();
  const bool atEnd = GetSafeHwnd() && GetTopIndex() >= before - GetCountPerPage();
  HandleWarnData(record, 1);
  AfterPush(atEnd);
}

void CKorvixFTradeModifyRpt::HandleShowMode() {
  m_vecShow.clear();
  for (const FtmRow& row : m_vecOrder)
    if (m_nShowMode != 1 || row.nUntradeQty != 0) m_vecShow.push_back(row);
}

// ---- cells ---------------------------------------------------------------------------------------

CString CKorvixFTradeModifyRpt::CellText(const FtmRow& r, int fieldType) const {
  CString text;
  switch (fieldType) {
    case 13: text.Format("%-7s %c", r.strWSID.GetString(), r.cChangeMark); break;
    case 64: text = r.strProductName; break;
    case 7: text = KorvixOTRUtiTools::GetFOrderType(r.cOpenClose, r.cBS); break;
    case 15: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nOrderQty), 0); break;
    case 38: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nTradeQty), 0); break;
    case 75: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nChangeQty), 0); break;
    case 49: VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.nUntradeQty), 0); break;
    case 8:
      if (r.dPrice == 0) {
        text = r.cPriceType == '1' ? "市價" : r.cPriceType == '3' ? "範圍市價" : "";
      } else {
        text.Format("%.4f", r.dPrice);
        VeskUtility::TrimDecimalRightZero(text, 0);
      }
      break;
    case 12: text = r.strInTime; break;
    case 76: text = r.strTraderID; break;
    case 79:
      if (!r.strChannel.IsEmpty()) text = r.strChannel[0] == 'K' ? "自打" : "網路";
      break;
    default: break;
  }
  return text;
}

void CKorvixFTradeModifyRpt::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (static_cast<int>(item) >= ShownCount()) return;
  CString text = CellText(m_vecShow[item], static_cast<int>(GetSubItemOTRType(static_cast<int>(column))));
  text.Trim();
  cell.strText = text;
}

void CKorvixFTradeModifyRpt::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= ShownCount()) return;
  const FtmRow& r = m_vecShow[item];
  const CString text = DisplayText(item, column);
  CFont* previous = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect back(cellRect->left + 1, cellRect->top + 1, cellRect->right, cellRect->bottom);
  dc->FillSolidRect(&back, m_clrBack);
  CRect textRect(cellRect->left + 1, cellRect->top, cellRect->right - 1, cellRect->bottom);
  dc->SetTextColor(m_clrText);
  const COLORREF sideColor = OTRPaletteColor(r.cBS == 'B' ? 30 : 32);
  switch (static_cast<int>(GetSubItemOTRType(static_cast<int>(column)))) {
    case 13:
      if (!text.IsEmpty()) {
        CRect box = textRect;
        box.left = textRect.right - dc->GetTextExtent(CString("C ")).cx;
        CRect main = textRect;
        main.right = box.left;
        dc->SetTextColor(OTRPaletteColor(316));
        dc->DrawText(r.strWSID, &main, DT_LEFT | kFtmFormat);
        if (r.cChangeMark != ' ') {
          dc->FillSolidRect(&box, m_clrKindBox);
          dc->SetTextColor(m_clrAccent);
          dc->DrawText(CString(r.cChangeMark, 1), &box, DT_RIGHT | kFtmFormat);
        }
      }
      break;
    case 64: {
      dc->SetTextColor(OTRPaletteColor(r.nMarket == 1 ? 84 : 82));
      const int width = dc->GetTextExtent(text).cx;
      CFont* beforeLevel = dc->GetCurrentFont();
      if (CFont* level = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(level);
      if (width + 2 > textRect.Width()) AdjustStockNameByFontSize(dc, text, textRect);
      dc->DrawText(text, &textRect, DT_LEFT | kFtmFormat);
      if (beforeLevel) dc->SelectObject(beforeLevel);
      break;
    }
    case 7:
      dc->FillSolidRect(&textRect, OTRPaletteColor(r.cBS == 'B' ? 31 : 33));
      dc->SetTextColor(sideColor);
      dc->DrawText(text, &textRect, DT_CENTER | kFtmFormat);
      break;
    case 15:
    case 38:
    case 49:
    case 75:
      dc->SetTextColor(sideColor);
      dc->DrawText(text, &textRect, DT_RIGHT | kFtmFormat);
      break;
    case 8:
      dc->SetTextColor(text.Find("市") >= 0 ? m_clrAccent : sideColor);
      dc->DrawText(text, &textRect, DT_RIGHT | kFtmFormat);
      break;
    case 12:
      dc->SetTextColor(m_clrAccent);
      dc->DrawText(text, &textRect, DT_CENTER | kFtmFormat);
      break;
    case 76:
      dc->SetTextColor(OTRPaletteColor(298));
      dc->DrawText(text, &textRect, DT_RIGHT | kFtmFormat);
      break;
    case 79:
      dc->SetTextColor(text.Find("自") >= 0 ? m_clrAccent : m_clrChannel);
      dc->DrawText(text, &textRect, DT_RIGHT | kFtmFormat);
      break;
    default:
      dc->DrawText(text, &textRect, DT_RIGHT | kFtmFormat);
      break;
  }
  if (previous) dc->SelectObject(previous);
}

// ---- current order, last commodity, focus -----------------------------------------------------------

int CKorvixFTradeModifyRpt::GetCurrentOrder(FtmRow& row) const {
  const int item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return 0;
  row = m_vecShow[static_cast<size_t>(item)];
  return 1;
}

UINT CKorvixFTradeModifyRpt::GetCurrentCommodityID(int& item) const {
  item = GetDMCurrentSelectItemNo();
  if (item < 0 || item >= ShownCount()) return 0xFFFFFFFFu;
  return VeskDataLib::QueryCommodityIDBySymbol(FtmTrimmed(m_vecShow[static_cast<size_t>(item)].strSymbol).GetString());
}

void CKorvixFTradeModifyRpt::SaveLastCommodity() {
  int item = -1;
  const UINT id = GetCurrentCommodityID(item);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (item < 0 || item >= ShownCount() || !commodity) return;
  const CString month = m_vecShow[static_cast<size_t>(item)].strMonth;
  if (month.GetLength() < 6) return;
  if (static_cast<int>(commodity->GetType()) == 10) {
    CString symbol;
    CommodityHelper::MakeFutureCalvenorSymbol(commodity->GetSymbol(), month, symbol);
    CVeskCommodity* contract = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol.GetString()));
    commodity = contract ? contract : VeskDataLib::QueryCommodity(GetCurrentCommodityID(item));
    if (!commodity) return;
  }
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                            static_cast<unsigned>(commodity->GetType()));
}

bool CKorvixFTradeModifyRpt::FocusKeyOf(int row, CString& account, CString& orderNo, CString& symbol) const {
  if (row < 0 || row >= ShownCount()) return false;
  const FtmRow& r = m_vecShow[static_cast<size_t>(row)];
  account = r.strAccount;
  orderNo = r.strWSID;
  symbol = FtmTrimmed(r.strSymbol);
  return true;
}

// ---- sorting ------------------------------------------------------------------------------------------

void CKorvixFTradeModifyRpt::DoSort(int column, int direction) {
  auto key = [column](const FtmRow& a, const FtmRow& b) -> int {
    auto num = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (column) {
      case 0: return a.strWSID.Compare(b.strWSID);
      case 1: return a.strProductName.Compare(b.strProductName);
      case 2: return num(static_cast<signed char>(a.cBS), static_cast<signed char>(b.cBS));
      case 3: return num(a.nOrderQty, b.nOrderQty);
      case 4: return num(a.nTradeQty, b.nTradeQty);
      case 5: return num(a.nChangeQty, b.nChangeQty);
      case 6: return num(a.nUntradeQty, b.nUntradeQty);
      case 7: return num(a.dPrice, b.dPrice);
      case 8: return a.strInTime.Compare(b.strInTime);
      case 9: return a.strTraderID.Compare(b.strTraderID);
      case 10: return a.strChannel.Compare(b.strChannel);
      default: return 0;
    }
  };
  if (direction == 1)
    OTRStableSortRows(m_vecShow, [&](const FtmRow& a, const FtmRow& b) { return key(a, b) < 0; });
  else if (direction == 2)
    OTRStableSortRows(m_vecShow, [&](const FtmRow& a, const FtmRow& b) { return key(a, b) > 0; });
  else
    OTRStableSortRows(m_vecShow,
                     [](const FtmRow& a, const FtmRow& b) { return a.strInTime.Compare(b.strInTime) < 0; });
}
