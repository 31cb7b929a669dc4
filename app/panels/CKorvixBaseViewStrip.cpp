// The market-statistics strip of the panel base view: two rows of order-book and trade figures
// of the panel's commodity above the status bar.
#include "CKorvixBaseView.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "PanelPalette.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"

namespace {

constexpr int32_t kStripNoValueA = static_cast<int32_t>(0x80000001u);
constexpr int32_t kStripNoValueB = static_cast<int32_t>(0x80000002u);
constexpr VeskDataGroup::EDataGroupType kStripEntrustGroup = static_cast<VeskDataGroup::EDataGroupType>(20);

// The cache entries that hold the commodity's own figures while a totals mode is shown.
constexpr int kStripCachedCells[] = {2, 4, 6, 15, 17, 19, 25};

CString StripAverageLots(int64_t lots, int64_t trades) {
  CString text;
  VeskUtility::NumberFormatA(text, trades == 0 ? int64_t{0} : lots * 100 / trades, 2, int64_t{100}, 0);
  return text;
}

}  // namespace

void CKorvixBaseView::ShowMarketStrip() {
  m_marketStripShown = true;
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  InitMarketStripLabels();
}

void CKorvixBaseView::InitMarketStripLabels() {
  for (int cell = 0; cell < kMarketStripCells; ++cell) {
    if (const char* label = MarketStripLabel(cell)) {
      m_stripCells[static_cast<size_t>(cell)].text = label;
      m_stripCells[static_cast<size_t>(cell)].textColor = PanelPaletteColor(298);
      m_stripCells[static_cast<size_t>(cell)].backColor = PanelPaletteColor(336);
    }
  }
  for (int cell : {2, 15, 4, 17, 6, 19}) m_stripCells[static_cast<size_t>(cell)].format = 0x806;
  RedrawMarketStrip();
}

void CKorvixBaseView::LayoutMarketStrip() {
  const CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  LayoutMarketStripCells(m_marketStripRect, holder ? static_cast<int>(holder->GetSmallUnitWidth()) : 6, m_stripCellRects);
}

void CKorvixBaseView::RedrawMarketStrip() {
  if (!m_marketStripShown || ::IsRectEmpty(&m_marketStripRect) || !m_hWnd) return;
  CDC* dc = GetWindowDC();
  if (!dc) return;
  CBrush frame(PanelPaletteColor(336));
  ::FrameRect(dc->GetSafeHdc(), &m_marketStripRect, static_cast<HBRUSH>(frame.GetSafeHandle()));
  RECT inner = m_marketStripRect;
  ::InflateRect(&inner, -1, -1);
  if (!::IsRectEmpty(&inner)) {
    dc->IntersectClipRect(&inner);
    DrawMarketStrip(dc);
  }
  ReleaseDC(dc);
}

void CKorvixBaseView::DrawMarketStrip(CDC* dc) {
  CVeskMemDC mem(*dc, &m_marketStripRect);
  mem.SetBkMode(TRANSPARENT);
  mem.FillSolidRect(&m_marketStripRect, PanelPaletteColor(177));
  const CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  CFont* font = holder ? holder->GetSmallFont() : nullptr;
  CFont* previousFont = font ? mem.SelectObject(font) : nullptr;
  const COLORREF previousColor = mem.GetTextColor();
  for (int i = 0; i < kMarketStripCells; ++i) {
    const StripCell& cell = m_stripCells[static_cast<size_t>(i)];
    RECT r = m_stripCellRects[i];
    mem.FillSolidRect(&r, cell.backColor);
    if (i == 0 || i == 13) {
      CRect edge(r);
      edge.left += 1;
      VeskUtility::DrawColorEdge(mem, edge, PanelPaletteColor(336), 2, VeskUtility::EDGE_LEFT_RIGHT);
      VeskUtility::DrawColorEdge(mem, edge, RGB(0x1E, 0x1E, 0x1E), 1, VeskUtility::EDGE_LEFT_RIGHT);
    }
    mem.SetTextColor(cell.textColor);
    mem.DrawText(cell.text, &r, cell.format);
  }
  mem.SetTextColor(previousColor);
  if (previousFont) mem.SelectObject(previousFont);
}

void CKorvixBaseView::FillMarketStrip(uint32_t commodityId) {
  m_stripCells[25].text.Empty();
  CString modeText;
  if (MarketStripMode == 0) {
    for (int cell : kStripCachedCells) m_stripCells[static_cast<size_t>(cell)].text = m_stripValueCache[cell];
  } else if (const int kind = MarketStripEntrustKind(MarketStripMode)) {
    VeskDataLib::RegisterTriggerEx(m_hWnd, commodityId, kStripEntrustGroup, kind);
  }
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  const int marketType = static_cast<int>(commodity->GetType());
  if (MarketStripMode >= 1 && MarketStripMode <= 3) {
    m_stripCells[0].text = MarketStripModeText(MarketStripMode, marketType);
    m_stripCells[0].textColor = PanelPaletteColor(318);
  } else {
    m_stripCells[0].text = commodity->GetName();
    m_stripCells[0].textColor =
        PanelPaletteColor(CVeskPalette::GetMarketTypeFgIndex(static_cast<uint32_t>(marketType)));
  }
  RedrawMarketStrip();
}

void CKorvixBaseView::UnregisterStripTrigger() {
  if (const int kind = MarketStripEntrustKind(MarketStripMode))
    VeskDataLib::UnregisterTriggerEx(m_hWnd, m_commodityId, kStripEntrustGroup, kind);
}

void CKorvixBaseView::CycleMarketStripMode() {
  if (!m_marketStripShown) return;
  const int next = MarketStripMode >= 0 && MarketStripMode <= 2 ? MarketStripMode + 1 : 0;
  UnregisterStripTrigger();
  MarketStripMode = next;
  FillMarketStrip(m_commodityId);
}

LRESULT CKorvixBaseView::OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask) {
  if (static_cast<uint32_t>(commodityId) != m_commodityId) return 1;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
  if (!commodity) return 1;
  const LONG dot = commodity->GetDot();
  const LONG divisor = commodity->GetDivisor();
  const int group = static_cast<int>(groupAndMask & 0xFF);
  const uint32_t mask = static_cast<uint32_t>(groupAndMask) >> 8;
  uint8_t columns[32] = {};
  const int changed = VeskDataGroup::MasksToOrdersFixed(mask, columns, 0xFFFFFFFFu);
  const VeskDataGroup::CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(m_commodityId, static_cast<VeskDataGroup::EDataGroupType>(group));
  switch (group) {
    case 0: {
      const auto* data = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(record);
      if (!data) return 1;
      VeskDataGroup::CBaseDataLock lock(data);
      const COLORREF color =
          PanelPaletteColor(CVeskPalette::GetPriceStatusFgIndex(static_cast<uint32_t>(data->PriceStatus)));
      VeskUtility::PriceFormatA(m_stripCells[13].text, static_cast<LONG>(data->TradePrice), static_cast<DWORD>(data->PriceStatus),
                                dot, divisor, 0);
      m_stripCells[13].textColor = color;
      if (data->DiffPrice != kStripNoValueA && data->DiffPrice != kStripNoValueB) {
        VeskUtility::DiffPriceFormatA(m_stripCells[12].text, static_cast<LONG>(data->DiffPrice),
                                      static_cast<DWORD>(data->PriceStatus), dot, divisor, 0);
        m_stripCells[12].textColor = color;
      }
      VeskUtility::NumberFormatA(m_stripCells[21].text, data->TradeValue, dot, static_cast<int64_t>(divisor), 0);
      m_stripCells[21].text += "億";
      break;
    }
    case 7: {
      const auto* data = dynamic_cast<const VeskDataGroup::CMarketEntrustData*>(record);
      if (!data || changed == 0) return 1;
      VeskDataGroup::CBaseDataLock lock(data);
      const int32_t values[] = {data->DealOrders, data->DealVolumes, data->BidOrders,
                                data->AskOrders,  data->BidVolume,   data->AskVolume};
      static const int kCacheOfColumn[] = {19, 6, 4, 17, 2, 15};
      for (int i = 0; i < changed; ++i) {
        if (columns[i] < std::size(values))
          VeskUtility::VolumeFormatA(m_stripValueCache[kCacheOfColumn[columns[i]]], static_cast<LONG>(values[columns[i]]), 0);
      }
      m_stripValueCache[25] = StripAverageLots(data->DealVolumes, data->DealOrders);
      if (MarketStripMode == 0)
        for (int cell : kStripCachedCells) m_stripCells[static_cast<size_t>(cell)].text = m_stripValueCache[cell];
      break;
    }
    case 20: {
      const auto* data = dynamic_cast<const VeskDataGroup::CMarketEntrustCommonData*>(record);
      if (MarketStripMode == 0 || !data) return 1;
      VeskDataGroup::CBaseDataLock lock(data);
      const int32_t values[] = {data->Time,     data->BidVolume,  data->BidOrders, data->AskVolume,
                                data->AskOrders, data->TickVolume, data->TradeOrders};
      static const int kCellOfColumn[] = {-1, 2, 4, 15, 17, 6, 19};
      for (int i = 0; i < changed; ++i) {
        if (columns[i] < std::size(values) && kCellOfColumn[columns[i]] >= 0)
          VeskUtility::VolumeFormatA(m_stripCells[static_cast<size_t>(kCellOfColumn[columns[i]])].text,
                                     static_cast<LONG>(values[columns[i]]), 0);
      }
      m_stripCells[25].text = StripAverageLots(data->TickVolume, data->TradeOrders);
      break;
    }
    case 21: {
      const auto* data = dynamic_cast<const VeskDataGroup::CMarketBidAskCommonData*>(record);
      if (!data) return 1;
      VeskDataGroup::CBaseDataLock lock(data);
      for (int i = 0; i < changed; ++i) {
        if (columns[i] != 6) continue;
        VeskUtility::NumberFormatA(m_stripCells[8].text, static_cast<LONG>(data->PredictValue), 2, 100, 0);
        m_stripCells[8].text += "億";
      }
      break;
    }
    case 16: {
      const auto* data = dynamic_cast<const VeskDataGroup::CSectorForeIndicatorData*>(record);
      if (!data) return 1;
      VeskDataGroup::CBaseDataLock lock(data);
      if (data->ForeIndicator == kStripNoValueA || data->ForeIndicator == kStripNoValueB) {
        m_stripCells[10].text = "-";
        m_stripCells[23].text = "-";
      } else {
        VeskUtility::DiffPriceFormatA(m_stripCells[23].text, static_cast<LONG>(data->DiffForeIndicator),
                                      static_cast<DWORD>(data->DiffForeIndicatorStatus), dot, divisor, 0);
        m_stripCells[23].textColor = PanelPaletteColor(
            CVeskPalette::GetPriceStatusFgIndex(static_cast<uint32_t>(data->DiffForeIndicatorStatus)));
        const uint32_t leadStatus = data->ForeIndicator > 0 ? 2 : data->ForeIndicator < 0 ? 4 : 3;
        VeskUtility::DiffPriceFormatA(m_stripCells[10].text, static_cast<LONG>(data->ForeIndicator), leadStatus, dot,
                                      divisor, 0);
        m_stripCells[10].textColor = PanelPaletteColor(CVeskPalette::GetPriceStatusFgIndex(leadStatus));
      }
      break;
    }
    default:
      return 1;
  }
  RedrawMarketStrip();
  return 0;
}
