#include "CKorvixOTRReport_QV.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRCellText.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TStockOT;

// Record fields read here: RecKind row kind ('O', 'T'; the summing view's 'P', 'Y', 'Z'),
// OrderStatus order kind, OrderType trade type, BSType side, Num39 shares, Qty quantity in the
// record's unit, Value56 amount, UnitKind trading kind, OrderCond condition, PriceType price type;
// the list's Work2 traded units and Work3 traded shares.

namespace {

// One view per main mode: its columns (the last one follows the show-diff-price type) and the
// column the vertical line stands before.
struct SBrokerReportView {
  int mode;
  int verticalLine;
  std::vector<SOTRViewColumn> columns;
  int lastWidth;
};

const SBrokerReportView kQVViews[] = {
    {0, 9, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 15}, {"COL_ORDER_TYPE", 6}, {"COL_TERMS", 2}, {"COL_OderQty", 7},
            {"COL_PRICE", 8}, {"COL_TIME", 7}, {"COL_UNTRADE_QTY", 8}, {"COL_NOTE", 4}}, 7},
    {4, 9, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 15}, {"COL_ORDER_TYPE", 6}, {"COL_TERMS", 2}, {"COL_OderQty", 7},
            {"COL_PRICE", 8}, {"COL_TIME", 7}, {"COL_UNTRADE_QTY", 8}, {"COL_NOTE", 4}}, 7},
    {1, 7, {{"COL_ORDERID", 7}, {"COL_STOCKNAME", 17}, {"COL_ORDER_TYPE", 6}, {"COL_DealQty", 8}, {"COL_LASTPRICE", 8},
            {"COL_AMOUNT", 8}, {"COL_EXECTIME", 8}}, 8},
    {2, 9, {{"COL_ORDERID", 9}, {"COL_STOCKNAME", 17}, {"COL_ORDER_TYPE", 7}, {"COL_TERMS", 2}, {"COL_OderQty", 8},
            {"COL_PRICE", 9}, {"COL_TIME", 9}, {"COL_DealQty", 9}, {"COL_NOTE", 6}}, 8},
};

CString QVVolume(long value) {
  CString text;
  if (value != 0) VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 0);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRReport_QV, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRReport_QV, CKorvixOTRPageListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CKorvixOTRReport_QV::CKorvixOTRReport_QV() : COTRFrameReportList(kOTRBrokerReportFrame) {
  m_penSeparator.CreatePen(PS_SOLID, 1, kOTRLightBlue);
  m_pListFont = m_lineFont.GetLevelFont(48);
  SetCanMouseClickLinkCol(1);
}

CKorvixOTRReport_QV::~CKorvixOTRReport_QV() {
  m_box.Close();
}

// ---- window ----------------------------------------------------------------------------------

void CKorvixOTRReport_QV::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  TakeFirstColumnFont(&m_nFontHeight);
}

void CKorvixOTRReport_QV::OnDestroy() {
  m_entry.OnDestroy();
  UnRegisterCommodity();
  KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  m_box.Close();
  CKorvixOTRPageListCtrl::OnDestroy();
}

BOOL CKorvixOTRReport_QV::OnEraseBkgnd(CDC* dc) { return EraseWithVerticalLine(dc); }

void CKorvixOTRReport_QV::OnPaint() { PaintWithVerticalLine(); }

void CKorvixOTRReport_QV::DrawItem(LPDRAWITEMSTRUCT draw) {
  CKorvixOTRPageListCtrl::DrawItem(draw);
  if (!draw || !GetSafeHwnd()) return;
  if (CDC* dc = GetDC()) {
    DrawVerticalLine(dc);
    ReleaseDC(dc);
  }
}

// ---- notices and rows ------------------------------------------------------------------------

void CKorvixOTRReport_QV::OnStockRecordsLoaded(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  m_entry.ResetStatus();
  UpdateStockOD();
  UpdateTotalInfo(0);
  m_entry.CheckDetail(flag.Status, flag.Text);
}

void CKorvixOTRReport_QV::OnStockRecordPushed(const KorvixOTRProtocol::tdUPDATE_FLAG&) {
  UpdateWarnStockOD();
  UpdateTotalInfo(0);
}

void CKorvixOTRReport_QV::UpdateStockOD() {
  m_list.clear();
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const int count = comm ? static_cast<int>(comm->getDataLength(KorvixOTRProtocol::OTRKindStockOrders)) : 0;
  std::vector<TStockOT> records(static_cast<size_t>(std::max(0, count)));
  if (!records.empty()) comm->getData(KorvixOTRProtocol::OTRKindStockOrders, records.data());
  m_list.fill(records.data(), static_cast<int>(records.size()));
  for (const TStockOT& r : records) RegisterCommodity(r.Symbol);
  SetDMItemCount(m_list.size());
  if (m_list.size() > 0) SetDMCurrentSelectItemNo(m_list.size() - 1);
  Repaint();
  m_box.Close();
}

void CKorvixOTRReport_QV::UpdateWarnStockOD() {
  if (OTRTrimmed(m_entry.GetCurAcc()).IsEmpty()) return;
  TStockOT record;
  if (!OTRPushedStockRecord(m_entry.GetCurAcc(), record)) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  const std::pair<int, int> standing = PageStanding();
  m_list.add(record);
  RegisterCommodity(record.Symbol);
  SetDMItemCount(m_list.size());
  FollowToNewLastPage(standing);
  FollowPushedRows(before);
}

void CKorvixOTRReport_QV::ClearData() {
  m_entry.ResetCustomerName();
  m_list.clear();
  m_entry.NotifyInfo(1);
  // Empty totals: the panel shows them without reading.
  UpdateTotalInfo(1);
  SetDMItemCount(0);
  Repaint();
}

TStockOT CKorvixOTRReport_QV::GetRecNo(int row) const {
  if (row < 0 || row >= m_list.size()) return TStockOT();
  return m_list.getRecNo(row);
}

// ---- views -----------------------------------------------------------------------------------

void CKorvixOTRReport_QV::CreateColumns(int, int mode) {
  m_nVerticalLine = -1;
  m_nMode = mode;
  const SBrokerReportView* view = nullptr;
  for (const SBrokerReportView& v : kQVViews)
    if (v.mode == mode) view = &v;
  if (!view) {
    SetFontBaseHeaderIndex(0);
    return;
  }
  // The header is painted while the columns go in, at the font the list fits on the way: fitted to
  // this set's own font column, not to the first column of none or of the last set.
  m_nFontBaseHeaderIndex = 2;
  std::deque<SColumn> columns;
  for (const SOTRViewColumn& c : view->columns) columns.push_back({CString(c.key), c.width});
  columns.push_back({CString(m_nShowDiffPrice == 1 ? "COL_DiffPrice" : "COL_TRADEPRICE_QV"), view->lastWidth});
  m_nVerticalLine = view->verticalLine;
  InitDefaultColumn(columns, 1);
  SetDefaultColumn();
  if (!GetSafeHwnd()) return;
  RemoveHeaderDragDropStyle();
  ShowCursor(1);
  SetFontBaseHeaderIndex(2);
  ReArrangeReportFields();
}

void CKorvixOTRReport_QV::SetShowDiffPriceType(int type) {
  m_nShowDiffPrice = type;
  CreateColumns(m_list.getCurrentSubMenuPos(), m_list.getCurrentMainMenuPos());
  AfterViewChange();
}

void CKorvixOTRReport_QV::ShowCommodityName(int on) {
  m_nShowName = on;
  Repaint();
}

void CKorvixOTRReport_QV::AfterViewChange(bool totals) {
  SetDMItemCount(m_list.size());
  if (m_list.size() > 0) SetDMCurrentSelectItemNo(m_list.size() - 1);
  Repaint();
  if (totals) UpdateTotalInfo(0);
}

int CKorvixOTRReport_QV::SetDataGroup(int group) {
  const int result = m_list.SetDataGroup(group);
  AfterViewChange();
  return result;
}

int CKorvixOTRReport_QV::SetDataType(int type) {
  const int result = m_list.SetDataType(type);
  AfterViewChange();
  return result;
}

int CKorvixOTRReport_QV::SetSortMethod(int method) {
  const int result = m_list.SetSortMethod(method);
  AfterViewChange(false);
  return result;
}

void CKorvixOTRReport_QV::SetALL(int group, int type, int sort) {
  m_list.SetALL(group, type, sort);
  AfterViewChange();
}

void CKorvixOTRReport_QV::SetScrType(int type) {
  if (type != m_list.getCurrentScrTypePos()) m_list.SetScrType();
}

int CKorvixOTRReport_QV::SetCurrentCalTypePos() {
  const int result = m_list.movePriorCalTypePos();
  Repaint();
  return result;
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixOTRReport_QV::GetORDERTYPE(char tradeType, char side) {
  if ((tradeType == ' ' || tradeType == 0) && (side == ' ' || side == 0)) return CString();
  CString text = side == 'B' ? "B" : "S";
  switch (tradeType) {
    case '0': return text + "普";
    case '1':
    case '3': return text + "資";
    case '2':
    case '4': return text + "券";
    default: return text + "沖";
  }
}

CString CKorvixOTRReport_QV::GetNoteString(int number) {
  switch (number) {
    case 1: return "改量";
    case 2: return "取消";
    case 3: return "改價";
    case 4: return "O.K";
    case 5: return "退單";
    default: return CString();
  }
}

CString CKorvixOTRReport_QV::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.size()) return CString();
  const TStockOT r = m_list.getRecNo(row);
  const bool hasPrevious = row > 0;
  const TStockOT previous = hasPrevious ? m_list.getRecNo(row - 1) : TStockOT();
  const bool sameOrder = hasPrevious && previous.OrderNo == r.OrderNo;
  const bool combined = m_list.getCurrentMainMenuPos() == 2;
  const bool summed = r.RecKind == 'P' || r.RecKind == 'Y' || r.RecKind == 'Z';
  CString text;
  switch (ColumnKind(column)) {
    case kOTRName:
      if (m_list.getCurrentSubMenuPos() != 2 && sameOrder) break;
      if (m_nShowName) {
        if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(OTRCommodityId(r.Symbol))) {
          text = commodity->GetName();
          VeskUtility::CommodityNameFormatA(text);
          break;
        }
      }
      text = OTRTrimmed(r.Symbol);
      break;
    case kOTROrderType:
      if (summed || (combined && sameOrder)) break;
      text = GetORDERTYPE(r.OrderType, r.BSType);
      break;
    case kOTRPrice:
      if (r.PriceType == '1') text = KorvixOTRUtiTools::GetPRICE_TYPE('1');
      else if (r.Price != 0) text = KorvixOTRUtiTools::GetOTRPrice(OTRCommodityId(r.Symbol), r.Price, 0);
      break;
    case kOTROrderId:
      if (r.RecKind == 'P') break;
      if (r.RecKind == 'Y') text = "買進加總";
      else if (r.RecKind == 'Z') text = "賣出加總";
      else if (!sameOrder) {
        const CString kind = KorvixOTRUtiTools::GetOrderKind(r.OrderStatus, 0);
        if (kind.IsEmpty()) text = r.OrderNo;
        else text.Format("%s-%s", r.OrderNo.GetString(), kind.GetString());
      }
      break;
    case kOTRTime:
    case kOTRExecTime:
      text = r.Time;
      break;
    case kOTRLastPrice:
      if (r.Price != 0) text = KorvixOTRUtiTools::GetOTRPrice(OTRCommodityId(r.Symbol), r.Price, 0);
      break;
    case kOTROrderShares:
      text = QVVolume(r.Num39);
      break;
    case kOTRDealShares:
      if (!combined) text = QVVolume(r.Num39);
      else if (r.Work3 > 0 && (r.RecKind == 'O' || (r.RecKind == 'T' && r.UnitKind == '2'))) text = QVVolume(r.Work3);
      break;
    case kOTRAmount: {
      const int64_t value = static_cast<int64_t>(std::llround(r.Value56));
      if (value != 0) VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(1), 0);
      break;
    }
    case kOTRUntradeQty:
      if (r.OrderStatus == '3' || r.Qty <= r.Work2) break;
      text = QVVolume((r.Qty - r.Work2) * (r.UnitKind == '0' ? 1000 : 1));
      break;
    case kOTRTerms:
      text = KorvixOTRUtiTools::GetORDER_COND(r.OrderCond, 1);
      break;
    case kOTRNote:
      if (r.RecKind != 'O' && !(r.RecKind == 'T' && r.UnitKind == '2')) break;
      switch (r.OrderStatus) {
        case '2': text = GetNoteString(1); break;
        case '3':
        case '4':
        case '5': text = GetNoteString(2); break;
        case '6': text = GetNoteString(3); break;
        default:
          if (r.Num39 == r.Work3 || r.RecKind == 'T') text = GetNoteString(4);
          else if (r.OrderStatus == '9') text = GetNoteString(5);
          break;
      }
      break;
    default:
      break;
  }
  return OTRTrimmed(text);
}

void CKorvixOTRReport_QV::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  cell.strText = CellText(static_cast<int>(item), static_cast<int>(column));
}

SBrokerReportCell CKorvixOTRReport_QV::CellStyle(int row, int column) const {
  SBrokerReportCell s;
  if (row < 0 || row >= m_list.size()) return s;
  s.text = CellText(row, column);
  s.crText = kOTRLightBlue;
  s.crBack = OTRLayoutColor(4);
  s.format = DT_RIGHT;
  const TStockOT r = m_list.getRecNo(row);
  const bool combined = m_list.getCurrentMainMenuPos() == 2;
  // The row's colour class.
  COLORREF classText = OTRColor(306), classBack = OTRColor(304);
  bool classFill = false;
  if (!combined || (r.RecKind == 'O' && r.OrderStatus == '1') || r.RecKind == 'T') {
    if (r.BSType == 'B') {
      classText = OTRColor(r.RecKind == 'Y' ? 306 : 30);
      classBack = OTRColor(r.RecKind == 'Y' ? 302 : 31);
      classFill = r.RecKind == 'Y';
    } else {
      classText = OTRColor(r.RecKind == 'Z' ? 306 : 32);
      classBack = OTRColor(r.RecKind == 'Z' ? 322 : 33);
      classFill = r.RecKind == 'Z';
    }
  }
  auto useClass = [&] {
    s.crText = classText;
    s.crBack = classBack;
    s.fillBack = classFill;
  };
  const SOTRQuoteCell_QV* quote = m_quotes.Find(OTRCommodityId(r.Symbol));
  switch (ColumnKind(column)) {
    case kOTRName:
      useClass();
      s.format = DT_LEFT;
      break;
    case kOTROrderType:
    case kOTRTerms:
    case kOTRTermsQV:
      useClass();
      s.format = DT_CENTER;
      break;
    case kOTRPrice:
    case kOTRAmountS:
    case kOTROrderQty:
    case kOTRTime:
    case kOTRExecTime:
    case kOTRLastPrice:
    case kOTRTradeQty:
    case kOTROrderShares:
    case kOTRAmount:
      useClass();
      break;
    case kOTROrderId:
      useClass();
      s.format = DT_LEFT;
      break;
    case kOTRDealShares:
      if (!combined) useClass();
      else if (!s.text.IsEmpty()) s.crText = OTRColor(306), s.crBack = OTRColor(322), s.fillBack = true;
      break;
    case kOTRTradePrice:
    case kOTRLivePrice:
      if (!quote) {
        s.text.Empty();
        break;
      }
      s.text = quote->strPrice, s.crText = quote->crPriceText, s.crBack = quote->crPriceBack, s.fillBack = true;
      break;
    case kOTRDiff:
      if (!quote) {
        s.text.Empty();
        break;
      }
      s.text = quote->strDiff, s.crText = quote->crDiffText, s.crBack = quote->crDiffBack, s.fillBack = true;
      break;
    case kOTRUntradeQty:
      s.crText = OTRColor(306), s.crBack = OTRColor(322), s.fillBack = true;
      break;
    case kOTRNote:
      s.format = DT_CENTER;
      if (s.text == "改量" || s.text == "取消" || s.text == "改價")
        s.crText = OTRColor(306), s.crBack = OTRColor(304), s.fillBack = true;
      else if (s.text == "O.K")
        s.crText = OTRColor(306), s.crBack = OTRColor(320), s.fillBack = true;
      else if (s.text == "退單")
        s.crText = OTRColor(298), s.crBack = OTRColor(302), s.fillBack = true;
      break;
    default:
      break;
  }
  return s;
}

void CKorvixOTRReport_QV::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= m_list.size()) return;
  const SBrokerReportCell s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect text = FillOTRCellBack(dc, *cellRect, OTRLayoutColor(4));
  const int kind = ColumnKind(static_cast<int>(column));
  SetOTRCellColours(dc, text, s);
  dc->SetBkColor(s.crBack);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format;
  const int dot = s.text.Find('.');
  if (kind == kOTRName) {
    if (CFont* line = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontHeight))) dc->SelectObject(line);
    // Fitting only picks the font; the name is drawn either way.
    if (dc->GetTextExtent(s.text).cx > text.Width() - 2) AdjustStockNameByFontSize(dc, s.text, text);
    dc->DrawText(s.text, &text, format);
  } else if ((kind == kOTRTime || kind == kOTRExecTime) && dot > 0) {
    DrawTimeWithUnderLine(dc, s.text, s.text.GetLength() - dot, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                          m_nFontHeight - 1, FALSE);
  } else if (kind == kOTROrderId) {
    CFont* idFont = GetUseFont(3);
    CFont* before = idFont ? dc->SelectObject(idFont) : nullptr;
    dc->DrawText(s.text, &text, format);
    if (before) dc->SelectObject(before);
  } else {
    dc->DrawText(s.text, &text, format);
  }
  if (old) dc->SelectObject(old);
}

// ---- quotes and selection --------------------------------------------------------------------

LRESULT CKorvixOTRReport_QV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  return m_quotes.OnVeskDataTrigger(wParam, lParam, m_nShowDiffPrice,
                                    [this](const CString& symbol) { UpdateViewItem(symbol); });
}

void CKorvixOTRReport_QV::UpdateViewItem(const CString& symbol) {
  m_nQuoteRepaints += RepaintPageRowsOf(symbol, m_list.size(),
                                        [this](int row) { return OTRTrimmed(m_list.getRecNo(row).Symbol); });
}

UINT CKorvixOTRReport_QV::GetCurrentCommodityID() const {
  return SelectedRowCommodity(m_list.size(), [this](int row) { return CString(m_list.getRecNo(row).Symbol); });
}

CString CKorvixOTRReport_QV::GetStockSymbol(int row) {
  return RowSymbol(row, m_list.size(), [this](int r) { return CString(m_list.getRecNo(r).Symbol); });
}
