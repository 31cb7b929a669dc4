// The parts only the stock chart has: the commodities offered for appending, the main market
// index as an appended curve, the whole-lot/odd-lot switch buttons, the status texts, the row of
// display fields above the chart and the range-switch tip.
#include <algorithm>

#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskPriceVolumeChart.h"
#include "CVeskStockSearchDlg.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "CommodityTradingHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"

namespace {

using StockChartFieldType = CVeskFieldsClass::enumFieldType;

CVeskPalette* StockChartPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
CKorvixFontHolder* StockChartFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
COLORREF StockChartColor(uint32_t entry) {
  return StockChartPalette() ? StockChartPalette()->GetColor(entry) : RGB(255, 255, 255);
}
COLORREF StockChartLayout(uint32_t item) {
  return StockChartPalette() ? StockChartPalette()->GetLayoutColor(item) : RGB(0, 0, 0);
}

// The figures strip of each chart: its fields in column order, their widths in characters and
// how their texts stand; a filler takes what is left of the row.
struct SFieldRow {
  StockChartFieldType fields[4];
  int widths[4];
  DWORD style;
};
constexpr SFieldRow kStockFieldRow = {{VeskFieldId::PriceVolume::TradePrice, VeskFieldId::PriceVolume::DiffPrice,
                                       VeskFieldId::PriceVolume::DiffPercent, VeskFieldId::PriceVolume::TradeVolume},
                                      {7, 7, 7, 8},
                                      2086};  // right, vertically centred, single line, no prefix
constexpr SFieldRow kINTFieldRow = {{VeskFieldId::PriceVolume::TradePrice, VeskFieldId::PriceVolume::DiffPrice,
                                     VeskFieldId::PriceVolume::DiffPercent, VeskFieldId::PriceVolume::TradeValue},
                                    {8, 7, 7, 8},
                                    2085};  // centred, vertically centred, single line, no prefix
constexpr StockChartFieldType kStockChartFiller = VeskFieldId::Ungrouped::Dummy;
constexpr StockChartFieldType kStockChartValueField = VeskFieldId::PriceVolume::TradeValue;
constexpr int kStockChartQueryMoveMs = 10;

}  // namespace

// ---- append candidates and the main market index ----

void CVeskPriceVolumeChart::GetMajorIndexItem() {
  m_vecAppendItem.clear();
  for (int kind = 1; kind <= 4; ++kind) {
    const char* symbol = VeskDataLib::GetMajorIndexSectorSymbol(kind);
    if (!symbol || !*symbol) continue;
    const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCountByGroupSymbol(symbol);
    if (count == 0 || count == 0xFFFFFFFFu) continue;
    std::vector<uint32_t> ids(count);
    const uint32_t got = VeskDataLib::GetSectorGroupCommodityIDRangeByGroupSymbol(symbol, 0, ids.data(), count);
    for (uint32_t i = 0; i < std::min(got, count); ++i) {
      SAppendItem item;
      item.dwCommodityID = ids[i];
      if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(ids[i])) item.strName = commodity->GetName();
      m_vecAppendItem.push_back(item);
    }
  }
}

BOOL CVeskPriceVolumeChart::GetAppendList(std::vector<SAppendItem>& items) const {
  if (m_vecAppendItem.empty()) return FALSE;
  items = m_vecAppendItem;
  return TRUE;
}

int CVeskPriceVolumeChart::GetOverLapTwIndexID() const {
  if (m_vecCurveItem.size() < 2) return 0;
  const UINT index = VeskDataLib::GetMarketIndexCommodityID(1);
  for (size_t i = 1; i < m_vecCurveItem.size(); ++i) {
    if (!VeskDataLib::QueryCommodity(m_vecCurveItem[i].dwCommodityID)) return 0;
    if (m_vecCurveItem[i].dwCommodityID == index) return static_cast<int>(i);
  }
  return 0;
}

void CVeskPriceVolumeChart::SetAppendTwIndex(BOOL append) {
  const int appended = GetOverLapTwIndexID();
  if (append) {
    if (appended != 0 || !IsValidCommodityID() || m_vecCurveItem.size() > 3) return;
    const UINT index = VeskDataLib::GetMarketIndexCommodityID(1);
    if (index != kNoCommodity) AppendStock(index);
  } else if (appended != 0) {
    RemoveStocks(FALSE, appended);
  }
}

void CVeskPriceVolumeChart::CallForOverlap() {
  if (!IsValidCommodityID()) return;
  CVeskStockSearchDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  const UINT chosen = dialog.GetInputCommodityID();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(chosen);
  if (!commodity || commodity->GetType() == 12 || commodity->GetType() == 22) return;
  m_bReady = FALSE;
  RegisterAppendTrigger(chosen);
  m_bReady = TRUE;
  m_bReloadData = m_bRedrawData = TRUE;
  Invalidate(FALSE);
}

// ---- whole-lot and odd-lot buttons ----

void CVeskPriceVolumeChart::CreateStockOddButtons() {
  struct SButtonRow {
    UINT id;
    const char* text;
    int from[3], to[3];
  };
  const SButtonRow rows[] = {{kStockButtonId, "整股", {30, 30, 30}, {188, 0, 0}},
                             {kOddButtonId, "零股", {0, 0, 0}, {80, 80, 80}}};
  for (const SButtonRow& row : rows) {
    auto button = std::make_unique<CKorvixDrawButton>();
    if (!button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, row.id)) continue;
    button->SetTextColor(StockChartColor(298));
    button->SetTextString(row.text);
    button->SetBkGradientColor(row.from[0], row.from[1], row.from[2], row.to[0], row.to[1], row.to[2]);
    button->SetFontIsSysSmall(TRUE);
    button->SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
    button->SetEdgeColor(RGB(100, 100, 100));
    button->SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
    (row.id == kStockButtonId ? m_btnStock : m_btnOdd) = std::move(button);
  }
}

int CVeskPriceVolumeChart::GetStockUnitMode() const {
  if (!IsValidCommodityID()) return eUnitNone;
  const int market = Item(0).eMarketType;
  if (market == 5 || market == 6) return eUnitStock;
  if (market == 8 || market == 9) return eUnitOdd;
  return eUnitNone;
}

void CVeskPriceVolumeChart::UpdateBtnStyle() {
  const int mode = GetStockUnitMode();
  if (mode == eUnitNone || !m_btnStock || !m_btnOdd) return;
  CKorvixDrawButton& chosen = mode == eUnitStock ? *m_btnStock : *m_btnOdd;
  CKorvixDrawButton& other = mode == eUnitStock ? *m_btnOdd : *m_btnStock;
  chosen.SetTextColor(StockChartColor(306));
  chosen.SetTextHoverColor(StockChartColor(306));
  chosen.SetBkGradientColor(30, 30, 30, 188, 0, 0);
  other.SetTextColor(StockChartColor(300));
  other.SetTextHoverColor(StockChartColor(300));
  other.SetBkGradientColor(0, 0, 0, 80, 80, 80);
}

BOOL CVeskPriceVolumeChart::GetIsHideStockOddBtn() const {
  return VeskDataLib::IsDenyOddMarketType() != 0 || GetStockUnitMode() == eUnitNone;
}

void CVeskPriceVolumeChart::DrawStockOddBtn(const CRect& client, CVeskMemDC& dc, const CRect& area) {
  if (!m_btnStock || !m_btnOdd) return;
  UpdateBtnStyle();
  const bool hidden = GetIsHideStockOddBtn() != FALSE;
  const CRect stock =
      hidden ? CRect() : CRect(client.left + 30, client.top, client.left + 66, client.top + kStockOddButtonHeight);
  const CRect odd = hidden ? CRect() : CRect(stock.right - 1, client.top, stock.right + 35, client.top + kStockOddButtonHeight);
  m_btnStock->MoveBtnPos(stock);
  m_btnOdd->MoveBtnPos(odd);
  if (hidden) return;
  CRect painted;
  if (painted.IntersectRect(&stock, &area)) m_btnStock->PaintBtn(dc);
  if (painted.IntersectRect(&odd, &area)) m_btnOdd->PaintBtn(dc);
}

void CVeskPriceVolumeChart::DoSwitchCommodity() {
  const int mode = GetStockUnitMode();
  UINT other = kNoCommodity;
  if (mode == eUnitStock) other = CommodityHelper::GetConvertCommodity_ToOddID(Item(0).dwCommodityID);
  if (mode == eUnitOdd) other = CommodityHelper::GetConvertCommodity_ToStockID(Item(0).dwCommodityID);
  if (other != kNoCommodity && GetParent()) GetParent()->SendMessage(WM_KORVIX_CHANGE_PRODUCT, 0, other);
}

LRESULT CVeskPriceVolumeChart::OnBtnClick(WPARAM wParam, LPARAM) {
  if (wParam == kStockButtonId || wParam == kOddButtonId) DoSwitchCommodity();
  return 1;
}

// ---- status texts ----

void CVeskPriceVolumeChart::ShowSpecialStatusBase(CDC& dc, const CRect& status) {
  CVeskCommodity* commodity = GetMainVeskCommodity();
  if (!commodity) return;
  CString text = " ";
  if (commodity->GetType() == 7) {
    if (!CommodityHelper::IsPauseTradeStock(commodity)) return;
    text = CommodityHelper::GetTradePauseString(commodity, -1, 0, 1);
  } else if (m_bPriceStabilization) {
    text = "價格穩定措施";
  }
  if (text == " " || text.IsEmpty()) return;
  CFont* old = dc.SelectObject(&m_fontLarge);
  const int width = dc.GetTextExtent(text).cx;
  const int middle = status.top + status.Height() / 2;
  CRect box(status.left + (status.Width() - width) / 2, middle, status.right, middle + 50);
  dc.FillSolidRect(&box, StockChartLayout(4));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(StockChartColor(302));
  dc.DrawText(text, text.GetLength(), &box, DT_NOPREFIX);
  dc.SelectObject(old);
}

void CVeskPriceVolumeChart::DrawPriceControlStatus(CDC& dc, const CRect& volume) {
  CVeskCommodity* commodity = GetMainVeskCommodity();
  if (!commodity) return;
  const CString control = CommodityHelper::GetPriceControlStatusStringWithTime(commodity);
  const CString expand = CommodityHelper::GetDpbExpandTypeStringWithTime(commodity);
  if ((control.IsEmpty() && expand.IsEmpty()) || !CommodityHelper::GetIsRangeExtend(commodity)) return;
  CString text;
  text.Format("  %s   %s", control.GetString(), expand.GetString());
  const int unit = StockChartFonts() ? static_cast<int>(StockChartFonts()->GetUnitHeight()) : 14;
  CFont* old = dc.SelectObject(&m_fontStatus);
  CRect box(volume.left + m_nLeftMargin + 2, volume.top + unit + 2, volume.right - 2, volume.top + unit + 24);
  CRect measured = box;
  dc.DrawText(text, text.GetLength(), &measured, DT_CALCRECT | DT_NOPREFIX);
  box.right = box.left + measured.Width() + 2;
  dc.FillSolidRect(&box, StockChartColor(322));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(StockChartColor(320));
  dc.DrawText(text, text.GetLength(), &box, DT_NOPREFIX);
  dc.SelectObject(old);
}

// ---- display fields ----

void CVeskPriceVolumeChart::ColourFieldStrip() {
  m_FieldDisplay.SetBackGroundColor(StockChartLayout(4));
  m_FieldDisplay.SetGridLineColor(StockChartLayout(4));
  // a column beyond the row refuses its colour
  for (unsigned long c = 0; m_FieldDisplay.SetFieldBkColor(0, c, StockChartLayout(4)); ++c)
    m_FieldDisplay.SetFieldTextColor(0, c, StockChartLayout(5));
}

static const SFieldRow& FieldRowOf(bool international) { return international ? kINTFieldRow : kStockFieldRow; }

void CVeskPriceVolumeChart::InitDisplayField() {
  const SFieldRow& row = FieldRowOf(m_policy.international);
  m_FieldDisplay.SetFiledSize(1, 4, FALSE);
  if (StockChartFonts()) m_FieldDisplay.SetFont(StockChartFonts()->GetFont());
  m_FieldDisplay.ShowGridLine(TRUE);
  for (int c = 0; c < 4; ++c) {
    m_FieldDisplay.SetFieldDrawTextStyle(0, c, row.style);
    m_FieldDisplay.SetFieldClassType(0, c, row.fields[c]);
  }
  ColourFieldStrip();
  m_FieldDisplay.SetCommodityID(Item(0).dwCommodityID);
  m_vecFieldWidth.assign(std::begin(row.widths), std::end(row.widths));
}

void CVeskPriceVolumeChart::SetFieldUnit(int type) {
  m_vecFieldWidth = type == 2 ? std::vector<int>{8, 7, 7, 9} : std::vector<int>{7, 7, 7, 8};
}

void CVeskPriceVolumeChart::AdjustField(int clientWidth) {
  const int available = clientWidth + m_nRightMargin - m_nLeftMargin;
  const int unit = StockChartFonts() ? static_cast<int>(StockChartFonts()->GetUnitWidth()) : 7;
  std::vector<unsigned long> widths;
  int sum = 0;
  for (size_t i = 0; i < m_vecFieldWidth.size() && i < 4; ++i) {
    const int width = unit * m_vecFieldWidth[i];
    if (sum + width >= available) break;
    sum += width;
    widths.push_back(static_cast<unsigned long>(width));
  }
  const SFieldRow& row = FieldRowOf(m_policy.international);
  std::vector<StockChartFieldType> types;
  if (widths.empty()) {
    widths.push_back(static_cast<unsigned long>(unit * (m_vecFieldWidth.empty() ? 7 : m_vecFieldWidth[0])));
    types.push_back(row.fields[0]);
  } else {
    types.assign(row.fields, row.fields + widths.size());
    if (sum < available) {
      widths.push_back(static_cast<unsigned long>(available - sum));
      types.push_back(kStockChartFiller);
    }
  }
  m_FieldDisplay.RemoveAllFieldClassType();
  m_FieldDisplay.SetFiledSize(1, static_cast<unsigned long>(types.size()), FALSE);
  for (size_t c = 0; c < types.size(); ++c) {
    const int column = static_cast<int>(c);
    m_FieldDisplay.SetFieldDrawTextStyle(0, column, row.style);
    m_FieldDisplay.SetFieldClassType(0, column, types[c]);
  }
  ColourFieldStrip();
  m_FieldDisplay.SetCommodityID(Item(0).dwCommodityID);
  m_FieldDisplay.SetColWidth(widths.data(), static_cast<unsigned long>(widths.size()), m_rcField);
}

void CVeskPriceVolumeChart::UpdateField(int group) {
  if (group != VeskDataGroup::eCommonPriceVolumeData || !GetSafeHwnd()) return;
  CDC* dc = GetDC();
  if (!dc) return;
  const SFieldRow& row = FieldRowOf(m_policy.international);
  for (StockChartFieldType field : row.fields)
    if (m_FieldDisplay.IsRegisteredFieldClassType(field)) m_FieldDisplay.UpdateFieldClass(dc, field);
  if (!m_policy.international && m_FieldDisplay.IsRegisteredFieldClassType(kStockChartValueField))
    m_FieldDisplay.UpdateFieldClass(dc, kStockChartValueField);
  ReleaseDC(dc);
}

// ---- the range-switch tip and the query line under the mouse ----

void CVeskPriceVolumeChart::OnMouseMove(UINT flags, CPoint point) {
  if (m_policy.stockExtras && m_ToolTip.GetSafeHwnd()) {
    const BOOL over = m_rcRangeSwitch.PtInRect(point);
    if (over != m_bRangeTipActive) m_ToolTip.Activate(over);
    m_bRangeTipActive = over;
    ::SetCursor(::LoadCursor(nullptr, over ? IDC_HAND : IDC_ARROW));
  }
  if (m_bShowQueryLine && !m_policy.small && point.x != m_nLastMouseX) {
    m_nLastMouseX = point.x;
    CRect client;
    GetClientRect(&client);
    if (point.x < client.left + m_nLeftMargin || point.x > client.right - m_nRightMargin) {
      m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
      UpdateChart();
    } else {
      const DWORD now = ::GetTickCount();
      if (now - m_dwLastQueryMoveTick >= static_cast<DWORD>(kStockChartQueryMoveMs) || m_dwLastQueryMoveTick == 0) {
        int index = m_dXStep == 0 ? -1 : static_cast<int>((point.x - m_nOpenX) / m_dXStep);
        bool moved = true;
        if (index < 0 || index >= m_nSessionMinutes) {
          if (point.x > m_nDataEndX && m_nSessionMinutes > 0) index = m_nSessionMinutes - 1;
          else if (point.x < m_nOpenX) index = 0;
          else moved = false;
        }
        if (moved) {
          m_nQueryIndex = index;
          m_bRedrawQueryLine = m_bShowQueryLine;
          UpdateChart();
          m_dwLastQueryMoveTick = now;
        }
      }
    }
  }
  CKorvixControlWnd::OnMouseMove(flags, point);
}
