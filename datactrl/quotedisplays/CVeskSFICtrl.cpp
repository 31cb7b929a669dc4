#include "CVeskSFICtrl.h"

#include <cstdlib>

#include "BaseData.h"
#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "OffScreenPaint.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "VeskReportMessages.h"
#include "VeskViewMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CVeskSFICtrl, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CVeskSFICtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_MESSAGE(WM_VESK_SAVE_SETTING, OnSettingNotice)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnSettingNotice)
END_MESSAGE_MAP()

namespace {

CVeskPalette* SFIPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF SFIColor(uint32_t entry) { return SFIPalette() ? SFIPalette()->GetColor(entry) : 0; }
COLORREF SFILayout(uint32_t item) { return SFIPalette() ? SFIPalette()->GetLayoutColor(item) : 0; }
CKorvixFontHolder* SFIFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& SFIWindowClass() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

// The middle y text colour of a price status.
int SFIStatusColor(int status) {
  switch (status) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    case 4: return 8;
    case 5: return 10;
    default: return 6;
  }
}

LONG SFIRoundUpTo500(LONG value) {
  if (value == 0) return 500;
  return value % 500 == 0 ? value : (value / 500 + 1) * 500;
}

}  // namespace

CVeskSFICtrl::CVeskSFICtrl() {
  SFIWindowClass();
  for (int i = 0; i <= 10; i += 2) {
    CString label;
    label.Format("%d", i);
    m_xLabels.push_back(label);
  }
}

CVeskSFICtrl::~CVeskSFICtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CVeskSFICtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(SFIWindowClass(), "CVeskSFICtrl", style, rect, parent, id);
}

int CVeskSFICtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  InitBmpSetting();
  return 0;
}

void CVeskSFICtrl::InitBmpSetting() {
  using namespace VeskLayoutColorConvert;
  const COLORREF xLine = GetXLineColor();
  m_curve.SetXLinePen(PS_SOLID, 1, xLine);
  m_curve.SetXSubLinePen(PS_SOLID, 1, xLine);
  m_curve.SetYLinePen(PS_SOLID, 1, xLine);
  m_curve.SetAxisPen(PS_SOLID, 1, xLine);
  m_curve.SetMidYLinePen(PS_SOLID, 1, GetMidYLineColor());
  m_curve.SetXTextColor(GetXTextColor());
  m_curve.SetDefaultTextColor(GetDefaultTextColor());
  m_curve.SetXCells(m_nXGrid);
  m_curve.SetYCells(m_nYGrid);
  m_curve.SetXInfor(m_xLabels);
  m_curve.SetXTextFormatFlag(0);
  m_curve.SetCurveStyle(Gdiplus::DashStyleSolid, 2.0f);
  m_curve.SetDefaultCurveColor(GetDefaultCurveColor());
  m_curve.SetYMidTextColor(SFIColor(static_cast<uint32_t>(m_nMidTextColor)));
  m_curve.SetBmpLeftDeflate(10);
  if (SFIPalette()) m_bar.SetBarColors(0, SFIPalette()->GetGPBrushByIndex(320));
}

void CVeskSFICtrl::SetFont(CFont* font) {
  m_hFont = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
  CKorvixFontHolder* fonts = SFIFonts();
  const int h = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 16;
  const int w = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 8;
  m_curve.SetFontSize(h, w);
  m_bar.SetFontSize(h, w);
  m_nMarginLeft = 5 * h;
  m_nMarginTop = h;
  m_nMarginRight = h + 3;
  m_nMarginBottom = h + 5;
}

// ---- subscription ----

BOOL CVeskSFICtrl::SetCommodityID(UINT commodityId) {
  if (!VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID() && commodityId == m_uIndex) return TRUE;
  UnregisterMarketCommodity();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  const int type = commodity->GetType();
  const UINT index = VeskDataLib::GetMarketIndexCommodityID(type == eMarketOTCI || type == eMarketOTC ? 2 : 1);
  if (index == kNoCommodity) return FALSE;
  RegisterMarketCommodity(index);
  UpdateChart();
  return TRUE;
}

int CVeskSFICtrl::RegisterMarketCommodity(UINT indexId) {
  if (indexId == kNoCommodity) return 0;
  VeskDataLib::RegisterTrigger(m_hWnd, indexId, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(m_hWnd, indexId, VeskDataGroup::eSectorForeIndicatorHistoryData);
  VeskDataLib::RegisterTrigger(m_hWnd, indexId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(indexId);
  LONG open = 0;
  if (!commodity || !CommodityHelper::GetProductOpenTime(commodity, open)) open = 0;
  VeskUtility::TimeToSecTick(open, m_lOpenSeconds);
  m_uIndex = indexId;
  m_nRegistered = 1;
  m_nDataReady = 0;
  auto* passive = dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(indexId, VeskDataGroup::eCommonPassivatePriceVolumeData));
  if (passive) {
    passive->IncRefCount();
    passive->Lock();
    m_lRefPrice = passive->RefPrice;
    m_lCeilingPrice = passive->CeilingPrice;
    m_lFloorPrice = passive->FloorPrice;
    passive->Unlock();
    passive->DecRefCount();
  }
  return 1;
}

int CVeskSFICtrl::UnregisterMarketCommodity() {
  if (m_uIndex == kNoCommodity) return 1;
  m_nRegistered = 0;
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uIndex, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uIndex, VeskDataGroup::eSectorForeIndicatorHistoryData);
  VeskDataLib::UnregisterTrigger(m_hWnd, m_uIndex, VeskDataGroup::eCommonPassivatePriceVolumeData);
  m_uIndex = kNoCommodity;
  return 1;
}

void CVeskSFICtrl::UpdateChart() {
  if (m_uIndex == kNoCommodity) {
    m_nDataReady = 0;
    return;
  }
  m_nDataReady = GetData();
  Repaint();
}

void CVeskSFICtrl::Repaint() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LONG CVeskSFICtrl::CurveHalfHeight(LONG highDiff, LONG lowDiff) {
  return std::max(SFIRoundUpTo500(highDiff), SFIRoundUpTo500(std::labs(lowDiff)));
}

int CVeskSFICtrl::GetData() {
  m_curveValues.clear();
  m_barValues.clear();
  LONG now = 0;
  VeskUtility::TimeToSecTick(VeskDataLib::GetTime(), now);
  auto* pv = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(m_uIndex, VeskDataGroup::eCommonPriceVolumeData));
  if (pv) {
    pv->IncRefCount();
    pv->Lock();
    m_lCurrentPrice = pv->TradePrice;
    pv->Unlock();
    pv->DecRefCount();
    if (m_lCurrentPrice == VeskDataGroup::kNoPrice)
      m_lCurrentPrice = now <= m_lOpenSeconds + 60 ? m_lRefPrice : 0;
    m_bShowYText = m_lCurrentPrice != VeskDataGroup::kNoPrice;
  }
  auto* history = dynamic_cast<VeskDataGroup::CSectorForeIndicatorHistoryData*>(
      VeskDataLib::GetCommodityGroupData_(m_uIndex, VeskDataGroup::eSectorForeIndicatorHistoryData));
  if (history) {
    history->IncRefCount();
    history->Lock();
    m_lHighDiff = history->HighDiffForeIndicator;
    m_lLowDiff = history->LowDiffForeIndicator;
    m_lHighValue = history->HighForeIndicatorValue;
    for (int32_t i = 0; i < history->Size && history->Element; ++i) {
      m_curveValues.push_back(history->Element[i].DiffForeIndicator);
      m_barValues.push_back(history->Element[i].ForeIndicatorValue);
    }
    history->Unlock();
    history->DecRefCount();
  }
  m_lHalfHeight = CurveHalfHeight(m_lHighDiff, m_lLowDiff);
  const int colour =
      SFIStatusColor(DeterminePriceStatus(m_lCurrentPrice, m_lRefPrice, m_lCeilingPrice, m_lFloorPrice));
  if (colour != m_nMidTextColor) {
    m_curve.SetYMidTextColor(SFIColor(static_cast<uint32_t>(colour)));
    m_nMidTextColor = colour;
  }
  return 1;
}

// ---- drawing ----

void CVeskSFICtrl::DrawSFIChart(CDC* dc, const CRect& rect) {
  dc->FillSolidRect(&rect, SFILayout(4));
  const CRect plot(rect.left + m_nMarginLeft, rect.top + m_nMarginTop, rect.right - m_nMarginRight,
                   rect.bottom - m_nMarginBottom);
  if (plot.IsRectEmpty()) return;
  // The charts get the font afresh: a wrapper made from a handle lives only until the next idle.
  CFont* font = m_hFont ? CFont::FromHandle(m_hFont) : nullptr;
  m_curve.CVeskBaseChart::SetFont(font);
  m_bar.CVeskBaseChart::SetFont(font);
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  m_curve.DrawHorizontalLine(dc, plot, m_nYGrid);
  if (m_bShowYText)
    m_curve.DrawJumpYGridText(dc, plot, (m_lCurrentPrice + m_lHalfHeight) / 100.0,
                              (m_lCurrentPrice - m_lHalfHeight) / 100.0, m_lCurrentPrice / 100.0, m_nYGrid,
                              m_lCurrentPrice == 0);
  m_curve.DrawXGrid(dc, plot, m_nXGrid, 0);
  m_curve.DrawXGridText(dc, plot, 0);
  if (!m_barValues.empty() && m_lHighValue > 0) m_bar.DrawBarChart(dc, plot, 2 * m_lHighValue, 0, 10, m_barValues);
  if (!m_curveValues.empty()) m_curve.DrawFigureCurve(dc, plot, m_lHalfHeight, -m_lHalfHeight, 10, m_curveValues, 0);
  m_curve.DrawAxis(dc, plot);
  if (old) dc->SelectObject(old);
}

void CVeskSFICtrl::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    if (m_uIndex != kNoCommodity && m_nDataReady)
      DrawSFIChart(&dc, client);
    else
      dc.FillSolidRect(&client, SFILayout(4));
  });
}

BOOL CVeskSFICtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskSFICtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CKorvixFontHolder* fonts = SFIFonts();
  SetFont(fonts ? fonts->GetFont() : nullptr);
  Repaint();
}

void CVeskSFICtrl::OnDestroy() {
  UnregisterMarketCommodity();
  CKorvixControlWnd::OnDestroy();
}

LRESULT CVeskSFICtrl::OnVeskDataTrigger(WPARAM, LPARAM lParam) {
  if (m_uIndex == kNoCommodity || !m_nRegistered) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eSectorForeIndicatorHistoryData) {
    UpdateChart();
  } else if (group == VeskDataGroup::eCommonPriceVolumeData &&
             (DataTriggerMask(lParam) & VeskDataGroup::OrderToMask(2))) {
    m_nDataReady = GetData();
    Repaint();
  }
  return 1;
}

LRESULT CVeskSFICtrl::OnVeskSetFont(WPARAM wParam, LPARAM) {
  SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  m_curve.ChangeBaseChart();
  if (m_uIndex != kNoCommodity) m_nDataReady = GetData();
  Repaint();
  return 1;
}

LRESULT CVeskSFICtrl::OnColorChanged(WPARAM, LPARAM) {
  if (m_uIndex != kNoCommodity) m_nDataReady = GetData();
  Repaint();
  return 1;
}

LRESULT CVeskSFICtrl::OnLayoutColorChanged(WPARAM, LPARAM) {
  InitBmpSetting();
  return OnColorChanged(0, 0);
}

LRESULT CVeskSFICtrl::OnSettingNotice(WPARAM, LPARAM) { return 1; }
