#include "CVeskOptionAnalysisDisplay.h"

#include <vector>

#include "BaseData.h"
#include "CHistoryDataMgr.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskDataSetting.h"
#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "FormatSetting.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFitFromLeft.h"
#include "platform/PaintDC.h"

namespace {

// The seventh column holds 無風險利率, ten units, and the cell's inset of a pixel on each side.
const int kAnalysisColumnUnits[8] = {10, 8, 10, 8, 8, 8, 11, 6};
constexpr int kAnalysisNoVolatility = -1;

CVeskPalette* AnalysisPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

BEGIN_MESSAGE_MAP(CVeskOptionAnalysisDisplay, CWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskOptionAnalysisDisplay::~CVeskOptionAnalysisDisplay() {
  CVeskFieldFactory::DestroyFieldClass(m_pTradePrice);
  CVeskFieldFactory::DestroyFieldClass(m_pDiffPrice);
  CVeskFieldFactory::DestroyFieldClass(m_pDiffPercent);
}

void CVeskOptionAnalysisDisplay::InitFieldDisplay(int gridLines) {
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) m_display.SetFont(fonts->GetFont());
  m_display.ShowGridLine(gridLines ? TRUE : FALSE);
  m_display.SetBackGroundColor(AnalysisPalette()->GetLayoutColor(4));
  m_display.SetGridLineColor(AnalysisPalette()->GetLayoutColor(6));
  if (!m_pTradePrice) m_pTradePrice = CVeskFieldFactory::CreateFieldClass(VeskFieldId::PriceVolume::TradePrice);
  if (!m_pDiffPrice) m_pDiffPrice = CVeskFieldFactory::CreateFieldClass(VeskFieldId::PriceVolume::DiffPrice);
  if (!m_pDiffPercent) m_pDiffPercent = CVeskFieldFactory::CreateFieldClass(VeskFieldId::PriceVolume::DiffPercent);
}

void CVeskOptionAnalysisDisplay::SetFont(CFont* font, int redraw) {
  m_display.SetFont(font);
  if (redraw && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionAnalysisDisplay::Unsubscribe(unsigned& commodity) {
  if (commodity != 0xFFFFFFFFu && GetSafeHwnd()) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), commodity, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  commodity = 0xFFFFFFFFu;
}

void CVeskOptionAnalysisDisplay::Subscribe(unsigned commodity) {
  if (!GetSafeHwnd()) return;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodity, VeskDataGroup::eCommonPriceVolumeData);
}

void CVeskOptionAnalysisDisplay::SetUnderlyingCommodityId(unsigned id) {
  Unsubscribe(m_underlyingId);
  m_underlyingId = id;
  m_lastFuturePrice = m_lastUnderlyingPrice = -1;
  Subscribe(id);
  UpdateUnderlyingStaticField();
}

void CVeskOptionAnalysisDisplay::SetFutureCommodityId(unsigned id, int scale) {
  Unsubscribe(m_futureId);
  m_futureId = id;
  m_nScale = scale;
  Subscribe(id);
  UpdateFutureStaticField();
}

void CVeskOptionAnalysisDisplay::ClearFieldDisplay() {
  Unsubscribe(m_futureId);
  Unsubscribe(m_underlyingId);
  m_display.ClearAllString();
  ShowStaticField();
}

void CVeskOptionAnalysisDisplay::ChangeLayoutColor() {
  m_display.SetBackGroundColor(AnalysisPalette()->GetLayoutColor(4));
  m_display.SetGridLineColor(AnalysisPalette()->GetLayoutColor(6));
  m_display.ClearAllBkColor();
  ShowStaticField();
  UpdateFutureStaticField();
  RedrawFutureDynamicField();
  UpdateUnderlyingStaticField();
  RedrawUnderlyingDynamicField();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionAnalysisDisplay::UpdateFieldData() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  AdjustField(client.Width());
}

long CVeskOptionAnalysisDisplay::GetItemCell(int item) const {
  const auto found = m_placement.find(item);
  return found == m_placement.end() ? -1 : found->second;
}

CString CVeskOptionAnalysisDisplay::GetItemText(int item) const {
  CString text;
  const long cell = GetItemCell(item);
  if (cell >= 0) m_display.GetString(static_cast<unsigned long>(cell >> 16), static_cast<unsigned long>(cell & 0xFFFF), text);
  return text;
}

COLORREF CVeskOptionAnalysisDisplay::GetItemTextColor(int item) const {
  const long cell = GetItemCell(item);
  return cell < 0 ? 0 : m_display.GetFieldTextColor(static_cast<unsigned long>(cell >> 16), static_cast<unsigned long>(cell & 0xFFFF));
}

void CVeskOptionAnalysisDisplay::SetItem(int item, const CString& text, COLORREF textColor, COLORREF background, bool withText) {
  const long cell = GetItemCell(item);
  if (cell < 0) return;
  const unsigned long row = static_cast<unsigned long>(cell >> 16), column = static_cast<unsigned long>(cell & 0xFFFF);
  if (withText) {
    m_display.SetString(row, column, text);
    m_display.SetFieldTextColor(row, column, textColor);
  }
  m_display.SetFieldBkColor(row, column, background);
}

void CVeskOptionAnalysisDisplay::RedrawItem(int item) {
  const long cell = GetItemCell(item);
  if (cell >= 0) UpdateInfoDisplayField(static_cast<int>(cell >> 16), static_cast<int>(cell & 0xFFFF));
}

void CVeskOptionAnalysisDisplay::UpdateInfoDisplayField(int row, int column) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  m_display.UpdateField(row, column, &dc);
}

void CVeskOptionAnalysisDisplay::AdjustField(int width) {
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  const long u = fonts ? fonts->GetUnitWidth() : 0;
  long columns[8];
  for (int k = 0; k < 8; ++k) columns[k] = kAnalysisColumnUnits[k] * u;
  long used = 0;
  const int taken = u > 0 ? static_cast<int>(CountFieldsThatFit(columns, 8, width, false, used)) : 0;
  if (used > 0) {
    std::vector<unsigned long> weights;
    for (int k = 0; k < taken; ++k)
      weights.push_back(static_cast<unsigned long>(m_bShowDummy ? kAnalysisColumnUnits[k] * u : width - used));
    if (m_bShowDummy && used < width) weights.push_back(static_cast<unsigned long>(width - used));
    // The cells are laid out over the window as it is now: the figures below are drawn into them
    // before the window's next paint.
    if (GetSafeHwnd()) {
      CRect client;
      GetClientRect(&client);
      m_display.SetArea(client);
    }
    m_display.SetFiledSize(2, static_cast<unsigned long>(weights.size()), TRUE);
    m_display.SetPercentage(weights.data(), static_cast<unsigned long>(weights.size()));
    m_placement.clear();
    for (int k = 0; k < taken; ++k) {
      m_placement[2 * k] = k;
      m_placement[2 * k + 1] = (1L << 16) | k;
    }
    ShowStaticField();
  }
  if (m_futureId != 0xFFFFFFFFu) {
    UpdateFutureStaticField();
    RedrawFutureDynamicField();
  }
  if (m_underlyingId != 0xFFFFFFFFu) {
    UpdateUnderlyingStaticField();
    RedrawUnderlyingDynamicField();
  }
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionAnalysisDisplay::ShowStaticField() {
  CVeskPalette* palette = AnalysisPalette();
  const bool plain = palette->IsDefaultLayout() != 0;
  const COLORREF labelText = plain ? palette->GetColor(298) : palette->GetLayoutColor(1);
  const COLORREF labelBack = plain ? palette->GetColor(322) : palette->GetLayoutColor(2);
  SetItem(12, "到期天數", labelText, labelBack);
  SetItem(13, "無風險利率", labelText, labelBack);
  SetItem(8, "市場價差", labelText, labelBack);
  CString hv;
  hv.Format("%s(%d)", "HV", static_cast<int>(CHistoryDataMgr::Instance().GetHistoryVolatilityRange()));
  SetItem(9, hv, labelText, labelBack);
  CString rate;
  const CVeskDataSetting* setting = CVeskDataHolder::Instance() ? CVeskDataHolder::Instance()->GetDataSetting() : nullptr;
  rate.Format("%.2f%s", (setting ? setting->GetRiskFreeInterestRate() : 0.0) * 100.0, "%");
  SetItem(15, rate, palette->GetLayoutColor(5), palette->GetLayoutColor(4));
}

const CVeskCommodity* CVeskOptionAnalysisDisplay::ShowNameItem(int item, unsigned id) {
  CVeskPalette* palette = AnalysisPalette();
  const bool plain = palette->IsDefaultLayout() != 0;
  const CVeskCommodity* commodity = id != 0xFFFFFFFFu ? VeskDataLib::QueryCommodity(id) : nullptr;
  const COLORREF nameBack = plain ? palette->GetColor(322) : palette->GetLayoutColor(2);
  if (!commodity) {
    SetItem(item, "", 0, nameBack, false);
    return nullptr;
  }
  const COLORREF nameText =
      plain ? palette->GetColor(CVeskPalette::GetMarketTypeFgIndex(static_cast<uint32_t>(commodity->GetType())))
            : palette->GetLayoutColor(1);
  SetItem(item, commodity->GetName(), nameText, nameBack);
  return commodity;
}

void CVeskOptionAnalysisDisplay::UpdateFutureStaticField() {
  const CVeskCommodity* future = ShowNameItem(0, m_futureId);
  if (!future) return;
  CVeskPalette* palette = AnalysisPalette();
  const LONG days = CommodityHelper::GetDayRemain(future);
  CString text;
  if (days < 0)
    text = "-";
  else
    text.Format("%d", static_cast<int>(days));
  SetItem(14, text, palette->GetLayoutColor(5), palette->GetLayoutColor(4));
}

void CVeskOptionAnalysisDisplay::UpdateUnderlyingStaticField() {
  if (!ShowNameItem(1, m_underlyingId)) return;
  RedrawItem(1);
  UpdateHVField();
}

void CVeskOptionAnalysisDisplay::UpdateHVField() {
  const CVeskCommodity* underlying = m_underlyingId != 0xFFFFFFFFu ? VeskDataLib::QueryCommodity(m_underlyingId) : nullptr;
  if (!underlying || GetItemCell(11) < 0) return;
  const LONG volatility = CommodityHelper::GetHistoryVolatility(underlying);
  CString text;
  // The feed has not filled it yet: a dash, not a number.
  if (volatility == kAnalysisNoVolatility)
    text = "-";
  else
    VeskUtility::NumberFormatA(text, volatility, underlying->GetDot(), 0, 1);
  CVeskPalette* palette = AnalysisPalette();
  SetItem(11, text, palette->GetLayoutColor(5), palette->GetLayoutColor(4));
  RedrawItem(11);
}

void CVeskOptionAnalysisDisplay::SetItemFromField(int item, const CVeskFieldsClass* field, uint32_t commodity) {
  if (!field || GetItemCell(item) < 0) return;
  _FIELDINDIRECT record;
  field->GetFieldIndirect(commodity, &record);
  CVeskPalette* palette = AnalysisPalette();
  SetItem(item, record.strText, record.clrText, palette->IsDefaultLayout() ? record.clrBk : palette->GetLayoutColor(4));
}

void CVeskOptionAnalysisDisplay::RedrawDynamicField(unsigned id, int first) {
  const CVeskCommodity* commodity = id != 0xFFFFFFFFu ? VeskDataLib::QueryCommodity(id) : nullptr;
  if (!commodity) return;
  SetItemFromField(first, m_pTradePrice, id);
  SetItemFromField(first + 2, m_pDiffPrice, id);
  SetItemFromField(first + 4, m_pDiffPercent, id);
  if (GetItemCell(10) >= 0) ShowDeviationField(10, commodity->GetDot());
}

void CVeskOptionAnalysisDisplay::RedrawFutureDynamicField() { RedrawDynamicField(m_futureId, 2); }

void CVeskOptionAnalysisDisplay::RedrawUnderlyingDynamicField() { RedrawDynamicField(m_underlyingId, 3); }

void CVeskOptionAnalysisDisplay::ShowDeviationField(int item, long dot) {
  CVeskPalette* palette = AnalysisPalette();
  long d = (m_lastFuturePrice != -1 && m_lastUnderlyingPrice != -1) ? m_lastFuturePrice - m_lastUnderlyingPrice : 0;
  CString text;
  COLORREF color = 0;
  if (d != 0) {
    const char* prefix = d > 0 ? "+ " : "- ";
    color = palette->GetColor(CVeskPalette::GetPriceStatusFgIndex(d > 0 ? 2 : 4));
    if (d < 0) d = -d;
    const LONG decimals = m_nScale ? 3 : static_cast<LONG>(dot);
    CString number;
    VeskUtility::NumberFormatA(number, static_cast<LONG>(d), decimals, VeskUtility::DotToDivisor(decimals), 1);
    VeskUtility::TrimDecimalRightZero(number, 0);
    text = prefix + number;
  } else {
    text = VeskUtility::DiffPriceFormat_GetFlatSign();
    color = palette->GetColor(CVeskPalette::GetPriceStatusFgIndex(3));
  }
  SetItem(item, text, color, palette->GetLayoutColor(4));
  RedrawItem(item);
}

LRESULT CVeskOptionAnalysisDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const unsigned commodity = static_cast<unsigned>(wParam);
  if (commodity == 0xFFFFFFFFu) return 0;
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 1;
  const bool underlying = commodity == m_underlyingId;
  if (!underlying && commodity != m_futureId) return 1;
  auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodity, VeskDataGroup::eCommonPriceVolumeData));
  if (!record) return 1;
  VeskDataGroup::CBaseDataLock hold(record);
  uint8_t changed[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), changed, 0xFFFFFFFFu);
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  const long dot = c ? c->GetDot() : 0;
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    switch (changed[i]) {
      case Board::TradePrice: {
        const long price = record->TradePrice;
        if (price == static_cast<long>(static_cast<int32_t>(0x80000001))) break;
        const int item = underlying ? 3 : 2;
        // The underlying's price counts only where its cell shows; the futures price always
        // feeds the spread.
        if (underlying && GetItemCell(item) < 0) break;
        if (GetItemCell(item) >= 0) {
          if (underlying)
            m_lastUnderlyingPrice = m_nScale ? price * 10 : price;
          else
            m_lastFuturePrice = price;
          SetItemFromField(item, m_pTradePrice, commodity);
          RedrawItem(item);
        }
        if (GetItemCell(10) >= 0) ShowDeviationField(10, dot);
        break;
      }
      case Board::DiffPrice:
        SetItemFromField(underlying ? 5 : 4, m_pDiffPrice, commodity);
        RedrawItem(underlying ? 5 : 4);
        break;
      case Board::DiffPercent:
        SetItemFromField(underlying ? 7 : 6, m_pDiffPercent, commodity);
        RedrawItem(underlying ? 7 : 6);
        break;
      default:
        break;
    }
  }
  return 1;
}

LRESULT CVeskOptionAnalysisDisplay::OnVeskSetSysFont(WPARAM, LPARAM) {
  if (m_bFontModuleDefined) return 0;
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) m_display.SetFont(fonts->GetSysFont());
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

void CVeskOptionAnalysisDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC memory(paint, &client);
  m_display.DrawDC(&memory, &client);
}

void CVeskOptionAnalysisDisplay::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx != 0 && cy != 0) UpdateFieldData();
}

void CVeskOptionAnalysisDisplay::OnDestroy() {
  CWnd::OnDestroy();
  Unsubscribe(m_futureId);
  Unsubscribe(m_underlyingId);
  CVeskFieldFactory::DestroyFieldClass(m_pTradePrice);
  CVeskFieldFactory::DestroyFieldClass(m_pDiffPrice);
  CVeskFieldFactory::DestroyFieldClass(m_pDiffPercent);
}
