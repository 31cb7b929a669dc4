#include "CVeskTWT8GroupCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "BaseData.h"
#include "BitmapLayers.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DisplayPalette.h"
#include "NumberDisplayFormat.h"
#include "OffScreenPaint.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/GdiPlus.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CVeskTWT8GroupCtrl, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CVeskTWT8GroupCtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {

using EightGroupField = CVeskFieldDisplay::enumFieldType;
constexpr EightGroupField kEightGroupName = VeskFieldId::Ungrouped::StockName;
constexpr EightGroupField kEightGroupPrice = VeskFieldId::PriceVolume::TradePrice;
constexpr EightGroupField kEightGroupChange = VeskFieldId::PriceVolume::DiffPrice;
constexpr EightGroupField kEightGroupPercent = VeskFieldId::PriceVolume::DiffPercent;

const CString& EightGroupWindowClass() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

}  // namespace

CVeskTWT8GroupCtrl::CVeskTWT8GroupCtrl() : m_lineFont(this, true, true) {
  std::fill(std::begin(m_groups), std::end(m_groups), kNoCommodity);
  m_crBarUp = DisplayPaletteColor(320);
  m_crBarDown = DisplayPaletteColor(298);
  SetYCells(10);
  SetUpDownBarColor(DisplayPaletteColor(320), DisplayPaletteColor(312));
  m_info.nCount = 8;
  m_info.nDivisor = 100;
  EightGroupWindowClass();
}

CVeskTWT8GroupCtrl::~CVeskTWT8GroupCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CVeskTWT8GroupCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(EightGroupWindowClass(), "VeskTWT8GroupCtrl", style, rect, parent, id);
}

BOOL CVeskTWT8GroupCtrl::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                                CCreateContext*) {
  return Create(style, rect, parent, id);
}

int CVeskTWT8GroupCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  SetXTextColor(DisplayPaletteColor(310));
  SetDefaultTextColor(DisplayPaletteColor(310));
  SetYMidTextColor(DisplayPaletteColor(306));
  SetYValueUnit("%");
  m_title.SetFiledSize(1, 6, TRUE);
  m_title.SetFieldClassType(0, 0, kEightGroupName);
  m_title.SetFieldClassType(0, 1, kEightGroupPrice);
  m_title.SetFieldClassType(0, 3, kEightGroupChange);
  m_title.SetFieldClassType(0, 4, kEightGroupPercent);
  static const unsigned long weights[6] = {6, 9, 1, 9, 6, 1};
  m_title.SetPercentage(weights, 6);
  m_title.SetBackGroundColor(DisplayLayoutColor(4));
  m_title.SetGridLineColor(DisplayLayoutColor(4));
  m_title.ShowGridLine(TRUE);
  m_uListedIndex = VeskDataLib::GetMarketIndexCommodityID(1);
  m_uOTCIndex = VeskDataLib::GetMarketIndexCommodityID(2);
  m_info.nCount = 8;
  m_info.lRef = 0;
  m_info.nDivisor = 100;
  return 0;
}

void CVeskTWT8GroupCtrl::OnDestroy() {
  if (m_uCommodityID != kNoCommodity) UnregisterTrigger(m_uCommodityID);
  for (int slot = 1; slot <= m_nDataSize; ++slot)
    if (m_groups[slot] != kNoCommodity) UnregisterTrigger(m_groups[slot]);
  CKorvixControlWnd::OnDestroy();
}

// ---- market index and subscriptions ----

int CVeskTWT8GroupCtrl::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity) return 0;
  VeskDataLib::RegisterTrigger(m_hWnd, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, commodityId, VeskDataGroup::eCommonPriceVolumeData);
  return 1;
}

int CVeskTWT8GroupCtrl::UnregisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity) return 0;
  VeskDataLib::UnregisterTrigger(m_hWnd, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(m_hWnd, commodityId, VeskDataGroup::eCommonPriceVolumeData);
  return 1;
}

BOOL CVeskTWT8GroupCtrl::SetMarketType(int marketType) {
  if (marketType != 1 && marketType != 2) return FALSE;
  const UINT index = marketType == 1 ? m_uListedIndex : m_uOTCIndex;
  if (index == m_uCommodityID) return TRUE;
  if (m_uCommodityID != kNoCommodity) {
    UnregisterTrigger(m_uCommodityID);
    CKorvixControlWnd::SetCommodityID(kNoCommodity);
  }
  m_nMarketType = marketType;
  m_title.SetCommodityID(index);
  RegisterTrigger(index);
  if (GetSafeHwnd() && !m_rcTitle.IsRectEmpty()) {
    CClientDC dc(this);
    m_title.UpdateFieldClass(&dc, kEightGroupName);
  }
  CKorvixControlWnd::SetCommodityID(index);
  return TRUE;
}

BOOL CVeskTWT8GroupCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId != kNoCommodity && !VeskDataLib::QueryCommodity(commodityId)) return FALSE;
  if (m_uCommodityID != kNoCommodity) {
    UnregisterTrigger(m_uCommodityID);
    CKorvixControlWnd::SetCommodityID(kNoCommodity);
  }
  if (commodityId != kNoCommodity) RegisterTrigger(commodityId);
  CKorvixControlWnd::SetCommodityID(commodityId);
  return TRUE;
}

void CVeskTWT8GroupCtrl::UpdateChart() {
  if (m_uCommodityID != kNoCommodity && GetSafeHwnd())
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- groups ----

int CVeskTWT8GroupCtrl::SetEightGroup(const char* symbol) {
  if (m_nNextSlot > kMaxGroups || !symbol) return 0;
  const UINT id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 0;
  m_groups[m_nNextSlot] = id;
  m_nLastGroupMarket = commodity->GetType();
  if (m_nLastGroupMarket != 1 && m_nLastGroupMarket != 2) return 0;
  m_groupNames.push_back(CommodityHelper::GetIndexMark(commodity));
  const int taken = m_nNextSlot++;
  if (taken != m_nDataSize) return 1;
  SetXInfor(m_groupNames);
  m_nXLabelCount = static_cast<LONG>(m_groupNames.size());
  for (int slot = 1; slot <= m_nDataSize; ++slot) RegisterTrigger(m_groups[slot]);
  m_nReady = 1;
  GetTradeDiffData();
  DrawBaseChart(m_rcChart);
  DrawDataChart(&m_rcChart);
  if (m_title.IsValidCommodityID() && GetSafeHwnd()) Invalidate(FALSE);
  return 1;
}

int CVeskTWT8GroupCtrl::ReSetDataGroup() {
  m_nNextSlot = 1;
  m_groupNames.clear();
  m_nReady = 0;
  for (int slot = 1; slot <= m_nDataSize; ++slot)
    if (m_groups[slot] != kNoCommodity && GetSafeHwnd()) UnregisterTrigger(m_groups[slot]);
  return 1;
}

int CVeskTWT8GroupCtrl::GetTradeDiffData() {
  std::vector<LONG> values;
  for (int slot = 1; slot <= m_nDataSize; ++slot) {
    if (m_groups[slot] == kNoCommodity) continue;
    VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(m_groups[slot], VeskDataGroup::eCommonPriceVolumeData);
    auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(data);
    if (!record) continue;
    record->IncRefCount();
    record->Lock();
    LONG value = record->DiffPercent;
    if (record->PriceStatus == 4 || record->PriceStatus == 5) value = -std::labs(value);
    values.push_back(value);
    record->Unlock();
    record->DecRefCount();
  }
  LONG m = 0;
  if (!values.empty()) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    m = std::max(std::labs(*low), std::labs(*high));
  }
  m_info.lMax = m;
  m_info.lMin = -m;
  m_info.vecLevels = std::move(values);
  return 1;
}

// ---- drawing ----

void CVeskTWT8GroupCtrl::DrawBaseChart(const CRect& chartArea) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const CRect plot(chartArea.left + m_nMarginLeft, chartArea.top + m_nMarginTop, chartArea.right - m_nMarginRight,
                   chartArea.bottom - m_nMarginBottom);
  DrawIntoLayer(*this, m_bmpBaseLayer, client.Size(), [&](CDC& dc) {
    if (plot.IsRectEmpty()) return;
    dc.FillSolidRect(&client, DisplayPaletteColor(177));
    CFont* font = CVeskBaseBar::GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    DrawBaseL(&dc, plot, 8);
    if (old) dc.SelectObject(old);
  });
}

void CVeskTWT8GroupCtrl::DrawDataChart(const CRect* area) {
  if (!GetSafeHwnd() || !area) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const CRect plot(area->left + m_nMarginLeft, area->top + m_nMarginTop, area->right - m_nMarginRight,
                   area->bottom - m_nMarginBottom);
  DrawIntoLayer(*this, m_bmpDataLayer, client.Size(), [&](CDC& dc) {
    if (plot.IsRectEmpty()) return;
    dc.FillSolidRect(&client, DisplayPaletteColor(177));
    CFont* font = CVeskBaseBar::GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    m_title.DrawDC(&dc, &m_rcTitle);
    if (m_nXLabelCount > 0) {
      DrawSymYGridText(&dc, plot, m_info.lMax / 100.0, m_info.lMin / 100.0, GetYCells() + 1);
      DrawBarChartUpDown(&dc, plot, m_info);
    }
    if (old) dc.SelectObject(old);
  });
}

void CVeskTWT8GroupCtrl::DrawBarValueOnUpDownBars(CDC* dc, const CRect& rect) {
  if (!dc || m_nXLabelCount <= 0) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  GetBmpDeflatePixel(left, top, right, bottom);
  CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  if (!fonts) return;
  const int unit = static_cast<int>(fonts->GetChartUnitHeight());
  const int slot = (rect.Width() - left - right) / static_cast<int>(m_nXLabelCount);
  const int first = rect.left + left + slot / 2;
  const int y = rect.bottom - unit - bottom - (rect.Height() - bottom - top) / 2;
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(DisplayLayoutColor(5));
  Gdiplus::SolidBrush brush(colour);
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  for (size_t i = 0; i < m_info.vecLevels.size(); ++i) {
    CStringW text;
    VeskUtility::NumberFormatW(text, m_info.vecLevels[i], 2, 0, 0);
    const Gdiplus::PointF at(static_cast<float>(first + slot * static_cast<int>(i)), static_cast<float>(y));
    graphics.DrawString(text.GetString(), text.GetLength(), fonts->GetChartGPFont(), at, &format, &brush);
  }
}

void CVeskTWT8GroupCtrl::RedrawTitleCell(EightGroupField field) {
  if (m_rcTitle.IsRectEmpty()) return;
  CClientDC dc(this);
  m_title.UpdateFieldClass(&dc, field);
}

void CVeskTWT8GroupCtrl::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    if (m_uCommodityID == kNoCommodity) {
      dc.FillSolidRect(&client, DisplayPaletteColor(177));
      return;
    }
    CDC layer;
    layer.CreateCompatibleDC(&dc);
    if (!CopyLayer(dc, layer, m_bmpBaseLayer, client, SRCCOPY)) dc.FillSolidRect(&client, DisplayPaletteColor(177));
    CopyLayer(dc, layer, m_bmpDataLayer, client, SRCPAINT);
  });
}

BOOL CVeskTWT8GroupCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskTWT8GroupCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int s = static_cast<int>(holder ? holder->ConvertLevelToSize(CLineFont::KorvixFontLevel0) : 12);
  CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(s));
  CVeskBaseBar::SetFont(font);
  m_title.SetFont(font);
  int charWidth = s / 2;
  if (font && GetSafeHwnd()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font);
    charWidth = dc.GetTextExtent("0").cx;
    dc.SelectObject(old);
  }
  SetFontSize(s, charWidth);
  m_nStripHeight = s + s / 2;
  m_rcTitle = CRect(0, 0, cx, m_nStripHeight);
  m_rcChart = CRect(0, m_nStripHeight, cx, cy);
  m_nMarginLeft = 4 * s;
  m_nMarginTop = 5;
  m_nMarginRight = s;
  m_nMarginBottom = s + 5;
  if (m_title.IsValidCommodityID()) {
    m_bmpBaseLayer.DeleteObject();
    m_bmpDataLayer.DeleteObject();
    DrawBaseChart(m_rcChart);
    DrawDataChart(&m_rcChart);
  }
}

LRESULT CVeskTWT8GroupCtrl::OnVeskDataTrigger(WPARAM, LPARAM lParam) {
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 1;
  const uint32_t mask = DataTriggerMask(lParam);
  using VeskDataGroup::OrderToMask;
  if (mask & OrderToMask(2)) RedrawTitleCell(kEightGroupPrice);
  if (mask & OrderToMask(4)) RedrawTitleCell(kEightGroupChange);
  if (mask & OrderToMask(17)) RedrawTitleCell(kEightGroupPercent);
  if ((mask & (OrderToMask(3) | OrderToMask(18))) && m_nReady) {
    GetTradeDiffData();
    DrawDataChart(&m_rcChart);
    if (m_title.IsValidCommodityID()) Invalidate(FALSE);
  }
  return 1;
}
