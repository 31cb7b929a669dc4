#include "CVeskPriceVolumeChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "CQuoteDisplayShell.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskMemDC.h"
#include "platform/CodePage.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskDrawing.h"
#include "VeskLayoutColorConvert.h"
#include "VeskTickSizeLib.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

IMPLEMENT_DYNAMIC(CVeskPriceVolumeChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CVeskPriceVolumeChart, CKorvixControlWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr const char* kAvgLineKey = "AvgLine";
constexpr const char* kAvgLineSection = "F7";
constexpr int kQueryPenReach = 3;
constexpr int kQueryPartialClears = 32;

CVeskPalette* ChartPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
CKorvixFontHolder* ChartFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
COLORREF PaletteColor(uint32_t entry) { return ChartPalette() ? ChartPalette()->GetColor(entry) : RGB(255, 255, 255); }
COLORREF LayoutColor(uint32_t item) { return ChartPalette() ? ChartPalette()->GetLayoutColor(item) : RGB(0, 0, 0); }
Gdiplus::Color PaletteARGB(uint32_t entry) {
  return Gdiplus::Color(ChartPalette() ? ChartPalette()->GetARGB(entry) : 0xFFFFFFFFu);
}
bool IsHongKong(int market) { return market == 16 || market == 17; }

LONG TrimmedPriceText(LONG price, LONG divisor, CString& text) {
  text.Format("%f", static_cast<double>(price) / static_cast<double>(divisor ? divisor : 1));
  if (text.Find('.') >= 0) {
    text.TrimRight('0');
    text.TrimRight('.');
  }
  return text.GetLength();
}

}  // namespace

static CVeskPriceVolumeChart::SPolicy StockChartPolicy() {
  CVeskPriceVolumeChart::SPolicy policy;
  policy.stockExtras = true;
  return policy;
}

CVeskPriceVolumeChart::CVeskPriceVolumeChart() : CVeskPriceVolumeChart(StockChartPolicy()) {}

CVeskPriceVolumeChart::SPolicy CVeskPriceVolumeChart::IndexChartPolicy(const char* windowName) {
  SPolicy policy;
  policy.windowName = windowName;
  policy.limitUpThousandths = 1035;
  policy.limitDownThousandths = 965;
  policy.highLow = {43, 100};
  policy.highLowStyle = 2;
  policy.appendable = false;
  policy.queryReadoutBox = false;
  policy.crossLineNotice = false;
  policy.scaleAwaitsReference = true;
  return policy;
}

CVeskPriceVolumeChart::CVeskPriceVolumeChart(const SPolicy& policy) : m_policy(policy), m_vecCurveItem(1) {
  std::fill(std::begin(m_lCDP), std::end(m_lCDP), kNoPrice);
  m_fontTime.CreateFont(18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "微軟正黑體");
  m_fontStatus.CreateFont(22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "微軟正黑體");
  m_fontLarge.CreateFont(50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "微軟正黑體");
  if (m_policy.stockExtras) GetMajorIndexItem();
}

CVeskPriceVolumeChart::~CVeskPriceVolumeChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  m_fontGiven.Detach();  // the sender's
}

BOOL CVeskPriceVolumeChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), m_policy.windowName, style, rect, parent, id);
}

int CVeskPriceVolumeChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  SetChartColors();
  m_PriceChart.SetOverDrawLine(FALSE);
  m_VolumeChart.SetOverDrawLine(FALSE);
  m_lStartTime = PackMinutes(540);
  m_lEndTime = PackMinutes(810);
  SetTimeData(540, 810);
  SetTimeGridData(540, 810);
  m_VolumeChart.SetXInfor(m_vecTimeString);
  m_pChartFont = ChartFonts() ? ChartFonts()->GetFont() : nullptr;
  m_PriceChart.SetFont(m_pChartFont);
  m_VolumeChart.SetFont(m_pChartFont);
  ReSetBmpDeflate();
  m_bShowAvgLine = VeskConfig::CUserSetting::Instance().GetInt(kAvgLineKey, 0, kAvgLineSection) != 0;
  m_eRangeScale = m_policy.international
                      ? eDayRange
                      : static_cast<EnRangeScale>(VeskConfig::CGlobalSetting::Instance().GetLastF7RangeScale() ? 1 : 0);
  ColourRangeTexts(m_eRangeScale);
  GetPreparedColor();
  if (HasFieldStrip()) {
    InitDisplayField();
    ReSetBmpDeflate();
  }
  if (m_policy.stockExtras) {
    CreateStockOddButtons();
    if (m_ToolTip.Create(this, 0)) {
      if (m_ToolTip.GetToolCount() == 0) m_ToolTip.AddTool(this, "走勢圖刻度切換");
      if (ChartFonts()) m_ToolTip.SetFont(ChartFonts()->GetSmallFont());
      m_ToolTip.SetMaxTipWidth(150);
      m_ToolTip.Activate(FALSE);  // only over the range switch
    }
  }
  return 0;
}

Gdiplus::ARGB CVeskPriceVolumeChart::GetAppendColor(size_t index) const {
  return index >= 1 && index - 1 < m_vecAppendColor.size() ? m_vecAppendColor[index - 1] : 0;
}

void CVeskPriceVolumeChart::OnDestroy() {
  m_bDestroyed = TRUE;
  UnregisterTrigger();
  for (size_t i = m_vecCurveItem.size(); i-- > 1;) UnregisterAppendTrigger(i);
  CKorvixControlWnd::OnDestroy();
}

CVeskCommodity* CVeskPriceVolumeChart::GetMainVeskCommodity() const {
  return m_vecCurveItem.empty() ? nullptr : VeskDataLib::QueryCommodity(Item(0).dwCommodityID);
}

// ---- showing a commodity and registration ----

BOOL CVeskPriceVolumeChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  if (commodityId == Item(0).dwCommodityID && !VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID())
    return FALSE;
  std::fill(std::begin(m_lCDP), std::end(m_lCDP), kNoPrice);
  m_bReady = FALSE;
  m_nLastQueryMinute = 0;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (m_policy.stockExtras) m_FieldDisplay.SetCommodityID(commodityId);
  const int market = Item(0).eMarketType;
  if (m_policy.stockExtras) SetFieldUnit(((market >= 1 && market <= 4) || market == 16 || market == 12 || market == 15 ||
                                          (market >= 17 && market <= 21))
                                             ? 2
                                             : 1);
  if (market == 12) RemoveAllAppenedData();
  if (!m_policy.international) {
    if ((market >= 1 && market <= 4) || market == 16) {
      SetLeftCharCount(8);
      m_bValueMode = TRUE;
      m_VolumeChart.SetLeftUnit("百萬", 0);
    } else if (market >= 5 && market <= 7) {
      if (market == 7) m_bLogRatio = FALSE;
      SetLeftCharCount(7);
      SetMarketIndexValue(FALSE);
    } else if (market >= 10 && market <= 15) {
      if (market == 12 || market == 15) m_bLogRatio = FALSE;
      SetLeftCharCount(9);
      SetMarketIndexValue(FALSE);
    } else if (market >= 17 && market <= 21) {
      m_bLogRatio = FALSE;
      SetLeftCharCount(7);
      SetMarketIndexValue(FALSE);
    } else {
      SetMarketIndexValue(FALSE);
    }
  } else if (market == 23) {
    SetLeftCharCount(8);
  }
  m_bReady = !m_policy.international || market == 23;
  m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bRedrawQueryLine = m_bShowQueryLine;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

void CVeskPriceVolumeChart::SetMarketIndexValue(BOOL value) {
  if (value) {
    m_bValueMode = TRUE;
    m_VolumeChart.SetLeftUnit("百萬", 0);
    return;
  }
  m_bValueMode = FALSE;
  const int market = Item(0).eMarketType;
  CString unit;
  if (market >= 1 && market <= 4) {
    m_bValueMode = TRUE;
    unit = "百萬";
  } else if (market == 5 || market == 6) {
    unit = "單位";
  } else if (market == 7) {
    const CString text = CommodityHelper::GetTradeUnitString(GetMainVeskCommodity(), 1);
    if (!text.IsEmpty()) unit.Format("(%s)", text.GetString());
  } else if (market >= 10 && market <= 15) {
    unit = "口";
  } else if (market >= 1 && market <= 21) {
    unit = "股";
  }
  m_VolumeChart.SetLeftUnit(unit, 0);
}

void CVeskPriceVolumeChart::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity || !VeskDataLib::QueryCommodity(commodityId)) return;
  InitializeRegisterData(commodityId);
  DoRegister(commodityId);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (m_policy.international && Item(0).bAssignPrice) SetPriceRangeScale(eDayRange);
}

void CVeskPriceVolumeChart::InitializeRegisterData(UINT commodityId) {
  m_nTickCount = 0;
  m_nSessionMinutes = m_nDataMinutes = 0;
  m_nTickTriggerCount = 0;
  m_vecVolume.clear();
  SCurveItem& item = m_vecCurveItem[0];
  item.dwCommodityID = kNoCommodity;
  item.eMarketType = 25;
  item.eDataGroup = 22;
  item.nDot = 0;
  item.lRefPrice = item.lCeilingPrice = item.lFloorPrice = item.lOpenPrice = kNoPrice;
  item.bAssignPrice = item.bOpenAsRef = item.bAssumedRef = FALSE;
  m_lDisplayMax = m_lDisplayRef = m_lDisplayMin = 0;
  m_vecGridPrice.clear();
  m_nDivisor = 1;
  m_bShortVolumeFormat = FALSE;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  item.dwCommodityID = commodityId;
  item.eDataGroup = VeskDataGroup::eCommonAskBidPriceVolumeData;
  item.eMarketType = commodity->GetType();
  item.nDot = commodity->GetDot();
  m_bShortVolumeFormat = CommodityHelper::IsNeedShortVolumeFormat(commodity);
  m_nDivisor = commodity->GetDivisor() ? commodity->GetDivisor() : 1;
  GetOpenCloseTime(commodityId);
  UpdatePassivateData(0);
}

// Taken with the reference first and dropped with the ticks first; warnings only for a listed
// commodity.
void CVeskPriceVolumeChart::DoRegister(UINT commodityId) { Subscribe(commodityId, true); }

void CVeskPriceVolumeChart::DoUnRegister(UINT commodityId) { Subscribe(commodityId, false); }

void CVeskPriceVolumeChart::Subscribe(UINT commodityId, bool on) {
  const auto first = on ? VeskDataGroup::eCommonPassivatePriceVolumeData : VeskDataGroup::eCommonAskBidPriceVolumeData;
  const auto second = on ? VeskDataGroup::eCommonAskBidPriceVolumeData : VeskDataGroup::eCommonPassivatePriceVolumeData;
  if (m_policy.international)
    SetTriggers(commodityId, {first, second, VeskDataGroup::eCommonPriceVolumeData}, on);
  else
    SetTriggers(commodityId,
                {first, second, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommodityWarningData}, on);
}

void CVeskPriceVolumeChart::SetTriggers(UINT commodityId, std::initializer_list<VeskDataGroup::EDataGroupType> groups,
                                        bool on) {
  const HWND wnd = GetSafeHwnd();
  for (auto group : groups) {
    if (on)
      VeskDataLib::RegisterTrigger(wnd, commodityId, group);
    else
      VeskDataLib::UnregisterTrigger(wnd, commodityId, group);
  }
}

void CVeskPriceVolumeChart::UnregisterTrigger() {
  StopRedrawTimer();
  SCurveItem& item = m_vecCurveItem[0];
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  m_bShowQueryLine = FALSE;
  for (size_t i = 1; i < m_vecCurveItem.size(); ++i)
    if (m_vecCurveItem[i].dwCommodityID == item.dwCommodityID) return;  // the appended curve still needs it
  DropSubscriptions(item.dwCommodityID);
  item.dwCommodityID = kNoCommodity;
}

void CVeskPriceVolumeChart::UpdatePassivateData(size_t index) {
  if (index >= m_vecCurveItem.size()) return;
  SCurveItem& item = m_vecCurveItem[index];
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.dwCommodityID);
  if (!commodity) return;
  if (m_policy.international) {
    item.lRefPrice = CommodityHelper::GetRefPrice(commodity);
    if (IsSpecialPrice(item.lRefPrice)) item.lRefPrice = 0;
    TakeOrEstimateLimits(item, commodity, false);
    return;
  }
  if (!item.bOpenAsRef) {
    item.lRefPrice = CommodityHelper::GetRefPrice(commodity);
    if (item.lRefPrice == kNoPrice && CommodityHelper::IsNewStock(commodity)) {
      item.lRefPrice = 1000;
      item.bAssumedRef = TRUE;
    } else if (!m_policy.small) {  // a cell chart keeps the assumption until the next registration
      item.bAssumedRef = FALSE;
    }
  }
  if ((!item.bAssumedRef && !IsSpecialPrice(item.lRefPrice)) || IsSpecialPrice(item.lOpenPrice)) {
    item.bOpenAsRef = FALSE;
  } else {
    item.bOpenAsRef = TRUE;
    item.lRefPrice = item.lOpenPrice;
    item.lCeilingPrice = item.lFloorPrice = kNoPrice;
  }
  if (index == 0) {
    if (item.eMarketType != 12 && (m_policy.small || !m_bShortVolumeFormat) && !IsSpecialPrice(item.lRefPrice)) {
      // The scale writes its prices with the commodity's decimals ("535.00"): the margin holds
      // the reference so written (a trimmed "535" left the ceiling and floor cut at the left).
      CString text;
      VeskUtility::NumberFormatA(text, item.lRefPrice, item.nDot, 0, 1);
      if (m_policy.small || m_nLeftCharCount < text.GetLength() + 1) SetLeftCharCount(text.GetLength() + 1);
      m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
      m_bRedrawQueryLine = m_bShowQueryLine;
    }
    if (!m_policy.small && CommodityHelper::IsNewStock(commodity) && GetParent())
      GetParent()->SendMessage(WM_KORVIX_UPDATE_STOCK_COLOR, 0, 0);
  }
  TakeOrEstimateLimits(item, commodity, item.bOpenAsRef);
}

void CVeskPriceVolumeChart::TakeOrEstimateLimits(SCurveItem& item, CVeskCommodity* commodity, bool estimate) const {
  const LONG ceiling = CommodityHelper::GetCeilingPrice(commodity), floor = CommodityHelper::GetFloorPrice(commodity);
  const bool estimated = estimate || IsSpecialPrice(ceiling) || IsSpecialPrice(floor);
  if (estimated)
    EstimateLimits(item.lRefPrice, m_policy.limitUpThousandths, m_policy.limitDownThousandths, item.lCeilingPrice,
                   item.lFloorPrice);
  else
    item.lCeilingPrice = ceiling, item.lFloorPrice = floor;
  item.bAssignPrice = estimated ? TRUE : FALSE;
}

void CVeskPriceVolumeChart::BindCurveItem(SCurveItem& item, UINT commodityId, CVeskCommodity& commodity) {
  item.dwCommodityID = commodityId;
  item.eMarketType = commodity.GetType();
  item.eDataGroup = VeskDataGroup::eCommonAskBidPriceVolumeData;
  item.nDot = commodity.GetDot();
  m_nDivisor = commodity.GetDivisor() ? commodity.GetDivisor() : 1;
}

void CVeskPriceVolumeChart::SetSessionTimes(SCurveItem& item, LONG open, LONG close) {
  item.lOpenTime = open, item.lCloseTime = close;
  if (close < open) {
    m_nOffsetMinTick = MinutesOf(open);
    item.lOpenTime = 0;
    item.lCloseTime = PackMinutes(kMinutesPerDay + MinutesOf(close) - m_nOffsetMinTick);
  } else {
    m_nOffsetMinTick = 0;
  }
}

void CVeskPriceVolumeChart::GetOpenCloseTime(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  SCurveItem& item = m_vecCurveItem[0];
  LONG open = 0, close = 0;
  CommodityHelper::GetProductOpenTime(commodity, open);
  CommodityHelper::GetProductCloseTime(commodity, close);
  SetSessionTimes(item, open, close);
  LONG post = 0;
  if (commodity && VeskDataLib::QueryMarketProfile(commodity->GetType(), 3, &post)) m_nPostCloseMinutes = std::max<LONG>(post, 0);
  m_lExtCloseTime = item.lExtCloseTime = ExtendedCloseTime(item.lCloseTime, m_nPostCloseMinutes);
}

void CVeskPriceVolumeChart::TakeSessionTimesAgain() {
  if (!IsValidCommodityID()) return;
  const LONG open = Item(0).lOpenTime, close = Item(0).lCloseTime;
  SetMarketParameter(open, close, FALSE);
  GetOpenCloseTime(Item(0).dwCommodityID);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (open != Item(0).lOpenTime || close != Item(0).lCloseTime) RePaintChart();
}

BOOL CVeskPriceVolumeChart::IsNeedCutCloseTime() const {
  CVeskCommodity* commodity = GetMainVeskCommodity();
  if (!commodity) return FALSE;
  return IsHongKong(commodity->GetType()) || CommodityHelper::GetIsTWNCommodity(commodity);
}

// ---- time axis ----

void CVeskPriceVolumeChart::SetMarketParameter(LONG open, LONG close, BOOL add) {
  if (open == 0 && close == 0 && !m_policy.zeroTimesGoOn) return;
  const LONG margin = std::max<LONG>(m_nPostCloseMinutes, 15);
  const auto range = m_slots.Count(MinutesOf(open), MinutesOf(close), add != 0,
                                   !m_policy.international && IsNeedCutCloseTime(), margin,
                                   m_policy.international ? ECloseSlot::International : ECloseSlot::Stock);
  const LONG start = PackMinutes(range.first), end = PackMinutes(range.last);
  if (start != m_lStartTime || end != m_lEndTime) {
    SetTimeData(range.first, range.last);
    SetTimeGridData(range.first, range.last);
    m_VolumeChart.SetXInfor(m_vecTimeString);
  }
  ChangeTimeRange(start, end);
  m_bRedrawBase = TRUE;
}

void CVeskPriceVolumeChart::ChangeTimeRange(LONG start, LONG end) {
  if (end < start) return;
  m_lStartTime = start, m_lEndTime = end;
  m_vecCurveItem[0].lStartTime = start, m_vecCurveItem[0].lEndTime = end;
  m_VolumeRange.lStartTime = start, m_VolumeRange.lEndTime = end;
  m_vecMinuteTime.clear();
  const LONG last = MinutesOf(Item(0).lCloseTime) + m_nPostCloseMinutes;
  for (LONG m = MinutesOf(Item(0).lOpenTime); m <= last; ++m)
    m_vecMinuteTime.push_back((m + m_nOffsetMinTick) % kMinutesPerDay);
}

void CVeskPriceVolumeChart::SetHalfHourTimeData(LONG first, LONG last) {
  m_vecTimeString.clear();
  for (const SLabel& label : TimeLabels(first, last, m_nOffsetMinTick, true)) {
    CString text;
    text.Format(label.minutes % 60 < 30 ? "%02d:00" : "%02d:30", static_cast<int>(label.minutes / 60 % 24));
    m_vecTimeString.push_back({PackMinutes(label.minutes), text, label.bHalfHour});
  }
}

void CVeskPriceVolumeChart::SetTimeData(LONG first, LONG last) {
  m_vecTimeString.clear();
  for (const SLabel& label : TimeLabels(first, last, m_nOffsetMinTick, m_policy.international))
    m_vecTimeString.push_back({PackMinutes(label.minutes), label.text, label.bHalfHour});
}

void CVeskPriceVolumeChart::SetTimeGridData(LONG first, LONG last) {
  m_vecTimeGrid.clear();
  for (const SGridLine& line : TimeGridLines(first, last, m_nOffsetMinTick, m_policy.international))
    m_vecTimeGrid.push_back({PackMinutes(line.minutes), line.bHalfHour ? 1 : 0});
}

// ---- updates ----

LRESULT CVeskPriceVolumeChart::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (!IsValidCommodityID()) return 0;
  const UINT commodityId = static_cast<UINT>(wParam);
  const int group = DataTriggerGroup(lParam);
  std::vector<size_t> indexes;
  for (size_t i = 0; i < m_vecCurveItem.size(); ++i)
    if (m_vecCurveItem[i].dwCommodityID == commodityId) indexes.push_back(i);
  if (indexes.empty()) return 0;

  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    if (m_policy.international) {
      for (size_t i : indexes) UpdatePassivateData(i);
      m_bReloadData = m_bRedrawData = TRUE;
      RedrawAtOnce();
      return 1;
    }
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), orders, 0xFFFFFFFFu);
    bool prices = false;
    for (size_t i : indexes) {
      if (i >= m_vecCurveItem.size()) return 0;
      const auto* record = VeskDataLib::GetCommodityGroupData_(m_vecCurveItem[i].dwCommodityID,
                                                                 VeskDataGroup::eCommonPassivatePriceVolumeData);
      if (!record) return 0;
      VeskDataGroup::CBaseDataLock lock(record);
      const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(record);
      if (!passive) return 0;
      SCurveItem& item = m_vecCurveItem[i];
      using Passive = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
      for (uint8_t o = 0; o < count; ++o) {
        switch (orders[o]) {
          case Passive::RefPrice: item.lRefPrice = passive->RefPrice, prices = true; break;
          case Passive::CeilingPrice:
            item.lCeilingPrice = passive->CeilingPrice, prices = true;
            if (!m_policy.small && GetParent()) GetParent()->SendMessage(WM_KORVIX_UPDATE_STOCK_COLOR, 0, 0);
            break;
          case Passive::FloorPrice: item.lFloorPrice = passive->FloorPrice, prices = true; break;
          case Passive::OpenPrice: item.lOpenPrice = passive->OpenPrice, prices = true; break;
          case Passive::OpenTime:
          case Passive::CloseTime: TakeSessionTimesAgain(); break;
          default: break;
        }
      }
      UpdatePassivateData(i);
    }
    if (prices) UpdateChartByRule();
    return 1;
  }
  if (m_policy.international) {
    if (!m_bReady) return 0;
    if (group == VeskDataGroup::eCommonAskBidPriceVolumeData) {
      m_bReloadData = m_bRedrawData = TRUE;
      m_bRedrawQueryLine = m_bShowQueryLine;
      RedrawAtOnce();
    }
    if (HasFieldStrip() && commodityId == Item(0).dwCommodityID) UpdateField(group);
    return 1;
  }
  if (group == VeskDataGroup::eCommodityWarningData && GetParent()) {
    const auto* record = VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommodityWarningData);
    if (!record) return 0;
    VeskDataGroup::CBaseDataLock lock(record);
    const auto* warning = dynamic_cast<const VeskDataGroup::CCommodityWarningData*>(record);
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), orders, 0xFFFFFFFFu);
    using Column = VeskDataGroup::CCommodityWarningData::Column;
    for (uint8_t o = 0; o < count && warning; ++o) {
      if (orders[o] == Column::InstantPriceTrend) {
        if (warning->InstantPriceTrend == 4) {
          GetParent()->SendMessage(WM_KORVIX_UPDATE_STOCK_COLOR, 0, 0);
        } else if (warning->InstantPriceTrend >= 0 && warning->InstantPriceTrend <= 2) {
          m_bRedrawBase = TRUE;
          m_bPriceStabilization = warning->InstantPriceTrend != 0;
          UpdateChartByRule();
        }
      } else if (orders[o] == Column::TradingState || orders[o] == Column::ContractStatus) {
        GetParent()->SendMessage(WM_KORVIX_UPDATE_STOCK_COLOR, 0, 0);
      }
    }
  } else if (group == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    UpdateChartByRule();
    ++m_nTickTriggerCount;
  }
  if (m_policy.stockExtras && m_bReady && commodityId == Item(0).dwCommodityID) UpdateField(group);
  return 1;
}

void CVeskPriceVolumeChart::RedrawAtOnce() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskPriceVolumeChart::UpdateChart() {
  if (m_bReady && IsValidCommodityID()) RedrawAtOnce();
}

void CVeskPriceVolumeChart::RePaintChart() {
  m_bRedrawBase = m_bRedrawData = m_bRedrawQueryLine = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::UpdateChartByRule() {
  const DWORD now = ::GetTickCount();
  m_dwLastTriggerTick = now;
  if (!m_policy.throttled ||
      RedrawNow(now, m_dwLastRedrawTick, m_nRedrawInterval, m_nTickTriggerCount, m_vecCurveItem.size())) {
    m_bRedrawTimerSet = FALSE;
    m_bReloadData = m_bRedrawData = TRUE;
    m_bRedrawQueryLine = m_bShowQueryLine;
    UpdateChart();
    m_dwLastRedrawTick = now;
    if (GetSafeHwnd()) KillTimer(kRedrawTimer);
  } else if (!m_bRedrawTimerSet) {
    m_bRedrawTimerSet = TRUE;
    SetTimer(kRedrawTimer, m_nRedrawInterval, nullptr);
  }
}

void CVeskPriceVolumeChart::OnTimer(UINT_PTR id) {
  if (id == kRedrawTimer) {
    m_bReloadData = m_bRedrawData = TRUE;
    m_bRedrawQueryLine = m_bShowQueryLine;
    m_bRedrawTimerSet = FALSE;
    UpdateChart();
    m_dwLastRedrawTick = ::GetTickCount();
    KillTimer(kRedrawTimer);
  }
  CKorvixControlWnd::OnTimer(id);
}

// ---- series ----

int64_t CVeskPriceVolumeChart::ScaledVolume(int64_t volume) const {
  CVeskCommodity* commodity = GetMainVeskCommodity();
  if (!commodity || !m_policy.stateBars) return volume;
  const LONG push = std::max<LONG>(CommodityHelper::GetTradeUnit_PushServer(commodity), 1);
  const LONG unit = std::max<LONG>(CommodityHelper::GetTradeUnit(commodity), 1);
  const LONG quotient = push / unit ? push / unit : 1;
  return volume / quotient;
}

const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* CVeskPriceVolumeChart::Merge(
    const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const {
  if (m_policy.international) return record.GetINTMergeData(item.lMergeStartTime, m_lDayEndTime, 60, -1);
  return record.GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1);
}

int CVeskPriceVolumeChart::IndexOfX(int x) const {
  return m_dXStep == 0 ? 0 : static_cast<int>((x - m_nOpenX) / m_dXStep);
}

bool CVeskPriceVolumeChart::QuerySlotUnder(int x, int& index) const {
  index = static_cast<int>((x - m_nOpenX) / m_dXStep);
  if (index >= 0 && index < m_nSessionMinutes) return true;
  if (x > m_nDataEndX)
    index = m_nSessionMinutes - 1;
  else if (x < m_nOpenX)
    index = 0;
  else
    return false;
  return true;
}

void CVeskPriceVolumeChart::RedrawRegistered() {
  m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bRedrawQueryLine = m_bShowQueryLine;
  if (IsValidCommodityID()) RedrawAtOnce();
}

bool CVeskPriceVolumeChart::StartQueryLine(CPoint point) {
  CRect client;
  GetClientRect(&client);
  const CRect inner(client.left + m_nLeftMargin, client.top + m_nTopMargin, client.right - m_nRightMargin,
                    client.bottom - m_nBottomMargin);
  if (!inner.PtInRect(point) || point.x < m_nAxisStartX || point.x > m_nAxisEndX) return false;
  m_nQueryIndex = IndexOfX(point.x);
  m_nQueryX = point.x;
  m_bShowQueryLine = m_bRedrawQueryLine = TRUE;
  return true;
}

LRESULT CVeskPriceVolumeChart::FollowQueryLineNotice(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == GetDlgCtrlID()) return 1;
  if (static_cast<int>(lParam) < 0) {
    m_bShowQueryLine = FALSE;
  } else {
    m_bShowQueryLine = TRUE;
    m_nQueryX = static_cast<int>(lParam);
    m_nQueryIndex = IndexOfX(m_nQueryX);
  }
  m_bRedrawQueryLine = m_bShowQueryLine;
  UpdateChart();
  return 1;
}

void CVeskPriceVolumeChart::SendQueryLineNotice(UINT message, LPARAM x) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), x);
}

void CVeskPriceVolumeChart::GetChartRect(RECT* out) const {
  if (!out) return;
  CRect client;
  GetClientRect(&client);
  *out = CRect(client.left + m_nLeftMargin, client.top, client.right - m_nRightMargin, client.bottom);
}

CRect CVeskPriceVolumeChart::GetChartArea() const {
  CRect client;
  GetClientRect(&client);
  return CRect(client.left + m_nLeftMargin, client.top + m_nTopMargin, client.right - m_nRightMargin,
               client.bottom - m_nBottomMargin);
}

void CVeskPriceVolumeChart::UseSmallChartFont() {
  CKorvixFontHolder* fonts = ChartFonts();
  if (!fonts) return;
  m_pChartFont = fonts->GetSmallFont();
  m_PriceChart.SetFont(m_pChartFont);
  m_VolumeChart.SetFont(m_pChartFont);
  m_PriceChart.SetFontSize(fonts->GetSmallUnitHeight(), fonts->GetSmallUnitWidth());
  m_VolumeChart.SetFontSize(fonts->GetSmallUnitHeight(), fonts->GetSmallUnitWidth());
}

void CVeskPriceVolumeChart::TakeCommodityPrices(SCurveItem& item) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.dwCommodityID);
  if (!commodity) return;
  const LONG reference = CommodityHelper::GetRefPrice(commodity);
  item.lRefPrice = IsSpecialPrice(reference) ? 0 : reference;
  const LONG ceiling = CommodityHelper::GetCeilingPrice(commodity), floor = CommodityHelper::GetFloorPrice(commodity);
  TakeLimits(item, ceiling, floor, IsSpecialPrice(ceiling) || IsSpecialPrice(floor));
}

LONG CVeskPriceVolumeChart::NextBarState(LONG lastClose, LONG& previousClose, LONG& state) {
  if (lastClose > previousClose)
    state = 0;
  else if (lastClose < previousClose)
    state = 1;
  previousClose = lastClose;
  return state;
}

void CVeskPriceVolumeChart::MeasureVolumes() {
  GetTickSize();
  for (const auto& bar : m_vecVolume) m_llMaxVolume = std::max(m_llMaxVolume, bar.llVolume);
}

void CVeskPriceVolumeChart::SetVolumeRange(int64_t top) {
  m_VolumeRange.llMinValue = 0;
  m_VolumeRange.llMaxValue = top;
  m_VolumeRange.lClampTime = m_lExtCloseTime;
}

bool CVeskPriceVolumeChart::TakePassiveNotice(UINT commodityId, uint32_t mask, bool sessionTimes) {
  bool session = false;
  const auto* base = VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  if (!base) return false;
  {
    VeskDataGroup::CBaseDataLock lock(base);
    const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(base);
    if (!passive) return false;
    SCurveItem& item = m_vecCurveItem[0];
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
    using Column = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
    for (uint8_t o = 0; o < count; ++o) {
      if (orders[o] == Column::RefPrice) item.lRefPrice = passive->RefPrice;
      if (orders[o] == Column::CeilingPrice) item.lCeilingPrice = passive->CeilingPrice;
      if (orders[o] == Column::FloorPrice) item.lFloorPrice = passive->FloorPrice;
      if (orders[o] == Column::OpenPrice) item.lOpenPrice = passive->OpenPrice;
      if (orders[o] == Column::OpenTime || orders[o] == Column::CloseTime) session = sessionTimes;
    }
  }
  if (session) TakeSessionTimesAgain();
  UpdatePassivateData(0);
  m_bReloadData = m_bRedrawData = TRUE;
  return true;
}

// A tick list made before its commodity's reference came opens on a price of 0, which nothing
// charted here trades at: that minute has no open, so its curve starts from the reference line,
// not from far below the chart (through the time labels) where a price of 0 would stand.
CVeskBaseCurve::STickPrice CVeskPriceVolumeChart::MakePoint(LONG time, const CVeskBaseCurve::SPrice& p) {
  const LONG open = p.lOpen == 0 && p.lClose != 0 ? kNoPrice : p.lOpen;
  return {time, open, p.lHigh, p.lLow, p.lClose, p.nOpenFlag, p.lHighTime, p.lLowTime};
}

const VeskDataGroup::CCommonAskBidPriceVolumeData* CVeskPriceVolumeChart::LockTicks(UINT commodityId, TicksLock& lock) {
  const auto* base = VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData);
  if (!base) return nullptr;
  lock = std::make_unique<VeskDataGroup::CBaseDataLock>(base);
  return dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(base);
}

const VeskDataGroup::CCommonAskBidPriceVolumeData* CVeskPriceVolumeChart::RestartMainSeries(TicksLock& lock) {
  m_dMaxRatio = 0;
  m_llMaxVolume = 0;
  SCurveItem& item = m_vecCurveItem[0];
  item.vecPrice.clear();
  m_vecVolume.clear();
  m_vecAvgPrice.clear();
  const auto* record = LockTicks(item.dwCommodityID, lock);
  if (record) m_nTickCount = record->Size;
  return record;
}

void CVeskPriceVolumeChart::GetPriceVolumeData() {
  if (!m_bReady) return;
  TicksLock lock;
  const auto* record = RestartMainSeries(lock);
  if (!record) return;
  SCurveItem& item = m_vecCurveItem[0];
  LONG high = record->HighPrice, low = record->LowPrice;
  const bool noHighLow = IsSpecialPrice(high) || IsSpecialPrice(low);
  if (noHighLow) high = item.lCeilingPrice, low = item.lFloorPrice;
  const bool bothSpecial = IsSpecialPrice(record->HighPrice) && IsSpecialPrice(record->LowPrice);
  const bool empty = (!m_policy.international || m_policy.small) &&
                     ((record->Size == 1 && bothSpecial) ||
                      (!m_policy.international && IsHongKong(item.eMarketType) && record->Size <= 2 && bothSpecial));
  if (!empty && record->Size > 0) {
    const auto* merged = Merge(*record, item);
    if (!merged) {
      if (m_policy.international) return;
    } else {
      const auto& periods = merged->GetMergeData();
      m_bDataAfterClose = !periods.empty() && item.lCloseTime < periods.back().Time;
      if (!m_policy.international && periods.size() == 1 && record->Size > 1 &&
          IsSpecialPrice(periods.front().Price.High) && IsSpecialPrice(periods.front().Price.Low) &&
          !IsHongKong(item.eMarketType)) {
        CVeskCommodity* commodity = GetMainVeskCommodity();
        CString line;
        line.Format("%s商品%s Tick MergeData 有誤!\n", m_policy.logTag, commodity ? commodity->GetSymbol() : "");
        VeskDataLib::WriteMDLibLog(line.GetString());
        return;
      }
      if (periods.empty())
        m_nDataMinutes = 0;
      else
        CalcDataTickSize(periods.back().Time);
      LONG previousClose = item.lRefPrice, lastClose = item.lRefPrice;
      LONG state = 0;
      CStockAverage stockAverage;
      CInternationalAverage intAverage;
      for (const auto& period : periods) {
        const LONG time = DisplayTime(period.Time);
        CVeskBaseCurve::SPrice price;
        const bool converted = CVeskBaseCurve::ConverPriceStruct(period.Price, price) != 0;
        if (converted) {
          if (m_policy.international) {
            if (IsSpecialPrice(high) || price.lHigh > high) high = price.lHigh;
            if (IsSpecialPrice(low) || price.lLow < low) low = price.lLow;
          }
          item.vecPrice.push_back(MakePoint(time, price));
          lastClose = price.lClose;
        }
        if (m_bShowAvgLine) {
          if (m_policy.international) {
            if (converted) {
              const LONG mean = intAverage.Add(price.lClose);
              m_vecAvgPrice.push_back({time, mean, mean, mean, mean, 0, 0, 0});
            } else {
              intAverage.Skip();
            }
          } else if (converted) {
            const LONG mean = stockAverage.Add(price.lClose, period.TradeVolume, item.lRefPrice);
            m_vecAvgPrice.push_back({time, mean, mean, mean, mean, 0, 0, 0});
          }
        }
        CVeskBaseBar::STickVolume bar = MinuteBar(time, period, ScaledVolume(period.TradeVolume));
        if (m_policy.stateBars) bar.nState = NextBarState(lastClose, previousClose, state);
        m_vecVolume.push_back(bar);
      }
    }
  }
  MeasureVolumes();
  if (m_policy.international) m_llMaxVolume = RoundVolumeTop(m_llMaxVolume);
  SetVolumeRange(m_llMaxVolume);
  WidenLimitsAndChooseRange(high, low);
}

void CVeskPriceVolumeChart::WidenLimitsAndChooseRange(LONG high, LONG low) {
  SCurveItem& item = m_vecCurveItem[0];
  if (!IsSpecialPrice(high) && (IsSpecialPrice(item.lCeilingPrice) || item.lCeilingPrice < high))
    item.lCeilingPrice = high;
  if (!IsSpecialPrice(low) && (IsSpecialPrice(item.lFloorPrice) || item.lFloorPrice > low)) item.lFloorPrice = low;
  ChooseDisplayRange(high, low);
}

void CVeskPriceVolumeChart::ChooseDisplayRange(LONG high, LONG low) {
  SCurveItem& item = m_vecCurveItem[0];
  if (!m_policy.international && IsSpecialPrice(item.lRefPrice)) {
    item.lCeilingPrice = item.lFloorPrice = kNoPrice;
    return;
  }
  if (!m_policy.international && (IsSpecialPrice(item.lCeilingPrice) || IsSpecialPrice(item.lFloorPrice)))
    EstimateLimits(item.lRefPrice, m_policy.limitUpThousandths, m_policy.limitDownThousandths, item.lCeilingPrice,
                   item.lFloorPrice);
  LONG max = item.lCeilingPrice, min = item.lFloorPrice;
  if (m_eRangeScale == eDayRange && !IsSpecialPrice(high) && !IsSpecialPrice(low) &&
      !(high == item.lRefPrice && low == item.lRefPrice))
    max = high, min = low;
  item.lDisplayMax = max, item.lDisplayRef = item.lRefPrice, item.lDisplayMin = min;
  m_lDisplayMax = max, m_lDisplayRef = item.lRefPrice, m_lDisplayMin = min;
  if (m_eRangeScale == eLimitRange && (m_vecCurveItem.size() == 1 || m_policy.international)) {
    GetReasonablePricesData(0);
    if (!m_policy.international) AdjustIsChartInvaliadYMin();
    return;
  }
  for (size_t i = 1; i < m_vecCurveItem.size(); ++i) GetAppendCurveData(i);
  auto ratio = [](LONG a, LONG b, LONG ref) { return ref == 0 ? 0.0 : double(a - b) / std::abs(double(ref)); };
  m_dMaxRatio = std::max({m_dMaxRatio, ratio(item.lDisplayMax, item.lDisplayRef, item.lDisplayRef),
                          ratio(item.lDisplayRef, item.lDisplayMin, item.lDisplayRef)});
  for (SCurveItem& each : m_vecCurveItem) {
    if (m_dMaxRatio == 0) {
      each.lDisplayMax = std::max(std::abs(each.lDisplayMax), std::abs(each.lDisplayMin));
      each.lDisplayMin = -each.lDisplayMax;
    } else {
      each.lDisplayMax = static_cast<LONG>(std::lround(each.lDisplayRef * (1 + m_dMaxRatio)));
      each.lDisplayMin = static_cast<LONG>(std::lround(each.lDisplayRef * (1 - m_dMaxRatio)));
      if (!m_policy.international && !IsSpecialPrice(each.lFloorPrice) && each.lDisplayMin < each.lFloorPrice)
        each.lDisplayMin = each.lFloorPrice;
    }
  }
  const int market = item.eMarketType;
  auto nearest = [&](LONG price, int direction, LONG& out) {
    int32_t value = price;
    if (!VeskTickSizeLib::GetNearestPrice(item.dwCommodityID, price, item.nDot,
                                          static_cast<VeskTickSizeLib::ENearestPrice>(direction), &value))
      return false;
    out = value;
    return true;
  };
  if (!m_policy.international && (market == 5 || market == 6 || market == 8 || market == 9)) {
    LONG down = item.lCeilingPrice, up = 1;
    if (!nearest(item.lDisplayMax, 0, down)) down = item.lCeilingPrice;
    if (!nearest(item.lDisplayMin, 1, up)) up = 1;
    item.lDisplayMax = std::max(high, down);
    item.lDisplayMin = std::min(low, up);
    m_lDisplayMax = item.lDisplayMax, m_lDisplayMin = item.lDisplayMin;
    AdjustIsChartInvaliadYMin();
  }
  m_lDisplayMax = item.lDisplayMax, m_lDisplayMin = item.lDisplayMin;
  GetReasonablePricesData(0);
  LONG value = 0;
  if (item.lDisplayMax < item.lDisplayRef && nearest(item.lDisplayRef + 1, 1, value) && value > item.lDisplayMax)
    item.lDisplayMax = value;
  if (item.lDisplayMin > item.lDisplayRef && nearest(item.lDisplayRef - 1, 0, value) && value < item.lDisplayMin)
    item.lDisplayMin = value;
  m_lDisplayMax = item.lDisplayMax, m_lDisplayMin = item.lDisplayMin;
}

void CVeskPriceVolumeChart::DrawGridPrices(CDC& dc, const CRect& area, UINT commodityId) {
  CVeskBaseChart::_SDataInfor info;
  info.lMax = m_lDisplayMax, info.lRef = m_lDisplayRef, info.lMin = m_lDisplayMin;
  info.nCount = static_cast<LONG>(m_vecGridPrice.size());
  info.nDivisor = m_nDivisor;
  info.vecLevels = m_vecGridPrice;
  m_PriceChart.DrawHorizontalLineWithTextByRange(&dc, area, info, commodityId);
}

void CVeskPriceVolumeChart::StopRedrawTimer() {
  m_dwLastRedrawTick = 0;
  m_bRedrawTimerSet = FALSE;
  if (GetSafeHwnd()) KillTimer(kRedrawTimer);
}

void CVeskPriceVolumeChart::TakeLimits(SCurveItem& item, LONG ceiling, LONG floor, bool estimate) {
  if (estimate) {
    item.lCeilingPrice = static_cast<LONG>(item.lRefPrice / 1000.0 * 1035);
    item.lFloorPrice = static_cast<LONG>(item.lRefPrice / 1000.0 * 965);
    item.bAssignPrice = TRUE;
  } else {
    item.lCeilingPrice = ceiling, item.lFloorPrice = floor;
    item.bAssignPrice = FALSE;
  }
}

void CVeskPriceVolumeChart::GetReasonablePricesData(int steps) {
  const SCurveItem& item = Item(0);
  const int k = steps < 1 ? m_nYGridCount / 2 : steps;
  m_vecGridPrice = GridPrices(item.lDisplayMin, item.lDisplayRef, item.lDisplayMax, k,
                              [&](LONG price, int direction, LONG& out) {
                                int32_t value = price;
                                if (!VeskTickSizeLib::GetNearestPrice(
                                        item.dwCommodityID, price, item.nDot,
                                        static_cast<VeskTickSizeLib::ENearestPrice>(direction), &value))
                                  return false;
                                out = value;
                                return true;
                              });
}

void CVeskPriceVolumeChart::AdjustIsChartInvaliadYMin() {
  SCurveItem& item = m_vecCurveItem[0];
  if (m_eRangeScale == eLimitRange) {
    item.lDisplayMin = item.lFloorPrice == item.lRefPrice ? 0 : item.lFloorPrice;
    item.lDisplayMax = item.lCeilingPrice;
  } else if (item.lDisplayRef == 1 && item.lDisplayMin == 1) {
    item.lDisplayMin = 0;
  }
  m_lDisplayMin = item.lDisplayMin, m_lDisplayMax = item.lDisplayMax;
}

void CVeskPriceVolumeChart::GetTickSize() {
  const SCurveItem& item = Item(0);
  if (item.vecPrice.empty()) {
    m_nSessionMinutes = 0;
    m_nDataEndX = m_nOpenX;
    return;
  }
  const LONG o = MinutesOf(item.lOpenTime), c = MinutesOf(item.lCloseTime);
  m_nSessionMinutes = item.lCloseTime < item.vecPrice.back().lTime ? m_nPostCloseMinutes + c - o + 1 : c - o + 1;
  m_nDataEndX = static_cast<int>(m_nSessionMinutes * m_dXStep) + m_nOpenX;
}

void CVeskPriceVolumeChart::CalcDataTickSize(LONG time) {
  if (m_policy.international) {
    const LONG a = MinutesOf(Item(0).lOpenTime), m = MinutesOf(time);
    const LONG c = m_bTWTime ? m_nINTOffsetMinutes : 0;
    m_nDataMinutes = m >= a ? c + (m - a) + 1 : c + (a - m) + 1;
    return;
  }
  m_nDataMinutes = MinutesOf(time) - MinutesOf(Item(0).lOpenTime) + 1;
}

// ---- appended commodities ----

int CVeskPriceVolumeChart::GetIsStockAppended(UINT commodityId) const {
  for (size_t i = 0; i < m_vecCurveItem.size(); ++i)
    if (m_vecCurveItem[i].dwCommodityID == commodityId) return static_cast<int>(i);
  return -1;
}

BOOL CVeskPriceVolumeChart::IsCanAppendOtherStock() const {
  return IsValidCommodityID() && Item(0).eMarketType != 12 && m_vecCurveItem.size() <= 3;
}

void CVeskPriceVolumeChart::GetAppendStocks(std::vector<CString>& names) const {
  names.clear();
  for (size_t i = 1; i < m_vecCurveItem.size(); ++i)
    if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_vecCurveItem[i].dwCommodityID))
      names.emplace_back(commodity->GetName());
}

void CVeskPriceVolumeChart::ShowLogRatio(BOOL on) {
  const int market = Item(0).eMarketType;
  if (market == 7 || (market >= 17 && market <= 21)) {
    m_bLogRatio = FALSE;
    return;
  }
  if (m_bLogRatio == on) return;
  m_bLogRatio = on;
  m_bRedrawData = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::AppendStock(UINT commodityId) {
  if (commodityId == kNoCommodity || !m_policy.appendable) return;
  m_bReady = FALSE;
  RegisterAppendTrigger(commodityId);
  m_bReady = TRUE;
  m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
}

CVeskPriceVolumeChart::SCurveItem CVeskPriceVolumeChart::AppendCurveItem(UINT commodityId, CVeskCommodity& commodity) {
  SCurveItem item;
  item.dwCommodityID = commodityId;
  item.eDataGroup = VeskDataGroup::eCommonAskBidPriceVolumeData;
  item.eMarketType = commodity.GetType();
  item.nDot = commodity.GetDot();
  CommodityHelper::GetProductOpenTime(&commodity, item.lOpenTime);
  CommodityHelper::GetProductCloseTime(&commodity, item.lCloseTime);
  LONG post = 0;
  VeskDataLib::QueryMarketProfile(commodity.GetType(), 3, &post);
  item.lExtCloseTime = ExtendedCloseTime(item.lCloseTime, post > 0 ? post : 1);
  return item;
}

void CVeskPriceVolumeChart::RegisterAppendTrigger(UINT commodityId) {
  for (size_t i = 1; i < m_vecCurveItem.size(); ++i)
    if (m_vecCurveItem[i].dwCommodityID == commodityId) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  SCurveItem item = AppendCurveItem(commodityId, *commodity);
  m_vecCurveItem.push_back(item);
  DoRegister(commodityId);
  UpdatePassivateData(m_vecCurveItem.size() - 1);
  SetMarketParameter(item.lOpenTime, item.lCloseTime, TRUE);
}

void CVeskPriceVolumeChart::UnregisterAppendTrigger(size_t index) {
  if (index < 1 || index >= m_vecCurveItem.size()) return;
  const SCurveItem item = m_vecCurveItem[index];
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  m_vecCurveItem.erase(m_vecCurveItem.begin() + static_cast<std::ptrdiff_t>(index));
  // The main curve may show the same commodity and keeps its subscription.
  if (Item(0).dwCommodityID != item.dwCommodityID) DoUnRegister(item.dwCommodityID);
}

void CVeskPriceVolumeChart::RemoveAllAppenedData() {
  for (size_t i = m_vecCurveItem.size(); i-- > 1;) UnregisterAppendTrigger(i);
}

void CVeskPriceVolumeChart::RemoveStocks(BOOL all, int index) {
  m_bReady = FALSE;
  if (all)
    RemoveAllAppenedData();
  else if (index >= 1)
    UnregisterAppendTrigger(static_cast<size_t>(index));
  m_bReady = TRUE;
  m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
}

void CVeskPriceVolumeChart::GetAppendCurveData(size_t index) {
  if (!m_bReady || index >= m_vecCurveItem.size()) return;
  SCurveItem& item = m_vecCurveItem[index];
  item.vecPrice.clear();
  TicksLock lock;
  const auto* record = LockTicks(item.dwCommodityID, lock);
  if (!record) return;
  LONG high = record->HighPrice, low = record->LowPrice;
  const bool noHighLow = IsSpecialPrice(high) || IsSpecialPrice(low);
  if (noHighLow) high = item.lCeilingPrice, low = item.lFloorPrice;
  if (!(record->Size == 1 && IsSpecialPrice(record->HighPrice) && IsSpecialPrice(record->LowPrice)) && record->Size > 0)
    if (const auto* merged = record->GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1))
      for (const auto& period : merged->GetMergeData()) {
        CVeskBaseCurve::SPrice price;
        if (CVeskBaseCurve::ConverPriceStruct(period.Price, price)) item.vecPrice.push_back(MakePoint(period.Time, price));
      }
  if (!IsSpecialPrice(high) && (IsSpecialPrice(item.lCeilingPrice) || item.lCeilingPrice < high)) item.lCeilingPrice = high;
  if (!IsSpecialPrice(low) && (IsSpecialPrice(item.lFloorPrice) || item.lFloorPrice > low)) item.lFloorPrice = low;
  if (IsSpecialPrice(item.lRefPrice)) {
    item.lCeilingPrice = item.lFloorPrice = kNoPrice;
    return;
  }
  item.lStartTime = m_lStartTime, item.lEndTime = m_lEndTime;
  item.lDisplayMax = high, item.lDisplayRef = item.lRefPrice, item.lDisplayMin = low;
  if (item.lRefPrice != 0) {
    const double ref = std::abs(static_cast<double>(item.lRefPrice));
    m_dMaxRatio = std::max({m_dMaxRatio, (high - item.lRefPrice) / ref, (item.lRefPrice - low) / ref});
  }
}

void CVeskPriceVolumeChart::SetCDPValues(LONG cdp, LONG ah, LONG nh, LONG nl, LONG al) {
  m_lCDP[0] = cdp, m_lCDP[1] = ah, m_lCDP[2] = nh, m_lCDP[3] = nl, m_lCDP[4] = al;
  m_bRedrawData = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::ShowCDPLines(BOOL show) {
  if (m_bShowCDPLines == show) return;
  m_bShowCDPLines = show;
  ReSetBmpDeflate();
  m_bRedrawBase = m_bRedrawData = m_bRedrawQueryLine = TRUE;
  UpdateChart();
}

// ---- switches ----

void CVeskPriceVolumeChart::SetPriceRangeScale(EnRangeScale scale) {
  if (scale == m_eRangeScale) return;
  m_eRangeScale = scale;
  if (!m_policy.international) VeskConfig::CGlobalSetting::Instance().SetLastF7RangeScale(scale);
  ColourRangeTexts(scale);
  m_bReloadData = m_bRedrawData = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::ShowHighLowPrice(BOOL show) {
  m_bShowHighLowPrice = show;
  m_bRedrawData = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::SetAvgPriceLine(BOOL show) {
  VeskConfig::CUserSetting::Instance().SetInt(show ? 1 : 0, kAvgLineKey, kAvgLineSection);
  m_bShowAvgLine = show;
}

void CVeskPriceVolumeChart::ShowAvgPriceLine(BOOL show) {
  SetAvgPriceLine(show);
  m_bRedrawData = m_bReloadData = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::HideQueryLine() {
  m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
  UpdateChart();
}

void CVeskPriceVolumeChart::MoveCursorLineHome() {
  if (m_nSessionMinutes < 1) return;
  m_nQueryIndex = 0;
  m_bShowQueryLine = m_bRedrawQueryLine = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::MoveCursorLineEnd() {
  if (m_nSessionMinutes < 1) return;
  m_nQueryIndex = (m_bDataAfterClose || m_nDataMinutes < 1 || m_nDataMinutes >= m_nSessionMinutes)
                      ? m_nSessionMinutes - 1
                      : m_nDataMinutes - 1;
  m_bShowQueryLine = m_bRedrawQueryLine = TRUE;
  UpdateChart();
}

void CVeskPriceVolumeChart::MoveCursorLineLeft() {
  if (m_nSessionMinutes < 1) return;
  if (!m_bShowQueryLine) return MoveCursorLineEnd();
  if (m_nQueryIndex >= 1 && m_nQueryIndex <= m_nSessionMinutes - 1) {
    --m_nQueryIndex;
    UpdateQueryLine();
  }
}

void CVeskPriceVolumeChart::MoveCursorLineRight() {
  if (m_nSessionMinutes < 1) return;
  if (!m_bShowQueryLine) return MoveCursorLineHome();
  if (m_nQueryIndex >= 0 && m_nQueryIndex < m_nSessionMinutes - 1) {
    ++m_nQueryIndex;
    UpdateQueryLine();
  }
}

void CVeskPriceVolumeChart::UpdateQueryLine() {
  m_bRedrawQueryLine = TRUE;
  if (!m_bReady || !IsValidCommodityID() || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Anything else waiting to be drawn, or a layer not yet made or drawn by another chart's
  // override, takes the whole paint.
  if (m_bRedrawBase || m_bRedrawData || m_bReloadData || m_nSessionMinutes <= 0 || !m_dcQuery.GetSafeHdc() ||
      m_rcQueryDrawn.IsRectEmpty() || client.Size() != m_rcQueryLayer.Size())
    return UpdateChart();
  CRect area = m_rcQueryDrawn;
  m_rcQueryDrawn.SetRectEmpty();
  // The rest of the layer is clear already; now and then it is cleared whole, so the layer's
  // record of drawing keeps no more than a few of these partial clears.
  if (++m_nQueryPartialClears < kQueryPartialClears)
    m_rcQueryClear = area;
  else
    m_nQueryPartialClears = 0;
  DrawQueryPriceLine(m_dcQuery, client);
  m_rcQueryClear.SetRectEmpty();
  m_bRedrawQueryLine = FALSE;
  if (m_rcQueryDrawn.IsRectEmpty()) {
    RedrawAtOnce();
    return;
  }
  area.UnionRect(&area, &m_rcQueryDrawn);
  area.IntersectRect(&area, &client);
  RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVeskPriceVolumeChart::CheckQueryLine() {
  LONG minute = 0;
  if (m_nSessionMinutes > 0 && m_bShowQueryLine && m_nQueryIndex >= 0 &&
      m_nQueryIndex < static_cast<int>(m_vecMinuteTime.size()))
    minute = m_vecMinuteTime[static_cast<size_t>(m_nQueryIndex)];
  SendQueryLineTime(minute);
}

void CVeskPriceVolumeChart::SendQueryLineTime(LONG minute) {
  CWnd* parent = GetParent();
  if (!m_policy.crossLineNotice || !parent || minute == m_nLastQueryMinute) return;
  m_nLastQueryMinute = minute;
  const LONG axis = (minute - m_nOffsetMinTick + kMinutesPerDay) % kMinutesPerDay;
  LPARAM where = -1;
  if (axis == MinutesOf(Item(0).lOpenTime))
    where = 36;
  else if (axis >= MinutesOf(Item(0).lCloseTime))
    where = 35;
  parent->SendMessage(WM_KORVIX_CROSS_LINE, static_cast<WPARAM>(minute), where);
}

// ---- drawing ----

void CVeskPriceVolumeChart::SetChartColors() {
  m_PriceChart.SetMidYLinePen(PS_SOLID, 1, PaletteColor(300));
  m_PriceChart.SetAxisPen(PS_SOLID, 1, PaletteColor(300));
  m_PriceChart.SetSpecialPosLinePen(1, 0, 1, PaletteColor(300));
  m_PriceChart.SetYMidTextColor(VeskLayoutColorConvert::GetYMidTextColor());
  // The top and bottom texts as the range shown colours them (the limit colours for the limit
  // range): a layout change in the day range must not bring back the limit colours.
  ColourRangeTexts(m_eRangeScale);
  m_PriceChart.SetDefaultTextColor(VeskLayoutColorConvert::GetDefaultTextColor());
  m_PriceChart.SetUpCurveColor(PaletteARGB(4));
  m_PriceChart.SetDownCurveColor(PaletteARGB(8));
  m_VolumeChart.SetXTextColor(PaletteColor(298));
  m_VolumeChart.SetSpecialPosLinePen(1, 0, 1, LayoutColor(8));
  SetVolumeChartLinesAndBars();
}

void CVeskPriceVolumeChart::SetVolumeChartLinesAndBars() {
  const COLORREF lines = VeskLayoutColorConvert::GetXLineColor();
  m_VolumeChart.SetXLinePen(PS_SOLID, 1, lines);
  m_VolumeChart.SetXSubLinePen(2, 2, lines);
  m_VolumeChart.SetYLinePen(2, 2, lines);
  m_VolumeChart.SetLeftYTextColor(VeskLayoutColorConvert::GetDefaultTextColor());
  if (ChartPalette()) m_VolumeChart.SetBarColors(0, ChartPalette()->GetGPBrushByIndex(320));
  m_VolumeChart.SetVolumeBarColor(VeskLayoutColorConvert::GetChartVolumeColor());
  m_VolumeChart.SetValueBarColor(VeskLayoutColorConvert::GetChartValueColor());
  m_VolumeChart.SetOuterBarColor(PaletteARGB(4));
  m_VolumeChart.SetInnerBarColor(PaletteARGB(8));
}

void CVeskPriceVolumeChart::SetMarketChartColors(const SMarketColours& colours) {
  const COLORREF lines = VeskLayoutColorConvert::GetXLineColor();
  m_PriceChart.SetMidYLinePen(PS_SOLID, 1, lines);
  m_PriceChart.SetAxisPen(PS_SOLID, 3, lines);
  m_PriceChart.SetSpecialPosLinePen(1, PS_SOLID, 2, PaletteColor(colours.frame));
  if (m_eRangeScale == eDayRange) {
    m_PriceChart.SetYMaxTextColor(PaletteColor(298));
    m_PriceChart.SetYMinTextColor(PaletteColor(298));
  } else {  // a layout change must not bring the day range's colours to the limit range
    ColourRangeTexts(eLimitRange);
  }
  m_PriceChart.SetYMidTextColor(VeskLayoutColorConvert::GetYMidTextColor());
  m_PriceChart.SetDefaultTextColor(PaletteColor(colours.defaultText));
  m_PriceChart.SetUpCurveColor(PaletteARGB(4));
  m_PriceChart.SetDownCurveColor(PaletteARGB(8));
  m_PriceChart.SetAxisColor(PaletteColor(colours.frame));
  m_PriceChart.SetMidYLineColor(PaletteColor(316));
  m_VolumeChart.SetAxisColor(PaletteColor(colours.frame));
  m_VolumeChart.SetXTextColor(PaletteColor(298));
  m_VolumeChart.SetSpecialPosLinePen(1, PS_SOLID, 1, PaletteColor(colours.barSpecialLine));
  SetVolumeChartLinesAndBars();
}

void CVeskPriceVolumeChart::DrawFixedHLPriceText(CDC& dc, const CRect& area, unsigned level, int lineHeight,
                                                  int leftOffset) {
  const SCurveItem& item = Item(0);
  if (item.lRefPrice == 0 || IsSpecialPrice(item.lRefPrice) || m_nSessionMinutes <= 0 || area.IsRectEmpty()) return;
  CFont* font = m_LineFont.GetLevelFont(level);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkColor(PaletteColor(177));
  dc.SetBkMode(TRANSPARENT);
  const int left = area.left + area.Width() / 2 - leftOffset;
  auto line = [&](int which, int top) {
    int x = -1, y = -1;
    LONG time = 0, price = 0;
    m_PriceChart.GetHighLowPointXY(which, x, y, time, price);
    if (x == -1 || y == -1) return;
    CString head;
    head.Format("%02u:%02u:%02u = ", static_cast<unsigned>((time >> 16) & 0xFF), static_cast<unsigned>((time >> 8) & 0xFF),
                static_cast<unsigned>(time & 0xFF));
    dc.SetTextColor(PaletteColor(298));
    dc.TextOut(left, top, head);
    const LONG diff = price - item.lRefPrice;
    CString change, text;
    if (diff != 0) VeskUtility::DiffPriceFormatA(change, std::abs(diff), diff > 0 ? 2 : 4, item.nDot, 100, 0);
    text.Format(diff != 0 ? "%.2f %s" : "%.2f", static_cast<double>(price) / static_cast<double>(m_nDivisor ? m_nDivisor : 1),
                change.GetString());
    dc.SetTextColor(PaletteColor(diff > 0 ? 4 : diff < 0 ? 8 : 6));
    dc.TextOut(left + dc.GetTextExtent(head).cx, top, text);
  };
  line(1, area.top - lineHeight);
  line(0, area.bottom);
  if (old) dc.SelectObject(old);
}

void CVeskPriceVolumeChart::TakeMarketSchemeColours(uint32_t outer, uint32_t inner) {
  m_VolumeChart.SetVolumeBarColor(PaletteARGB(264));
  m_VolumeChart.SetValueBarColor(PaletteARGB(266));
  m_PriceChart.SetUpCurveColor(PaletteARGB(4));
  m_PriceChart.SetDownCurveColor(PaletteARGB(8));
  m_VolumeChart.SetOuterBarColor(PaletteARGB(outer));
  m_VolumeChart.SetInnerBarColor(PaletteARGB(inner));
}

void CVeskPriceVolumeChart::ReSetBmpDeflate() {
  if (m_policy.small) {
    const LONG w = ChartFonts() ? ChartFonts()->GetSmallUnitWidth() : 6;
    const LONG h = ChartFonts() ? ChartFonts()->GetSmallUnitHeight() : 12;
    m_nLeftMargin = m_nLeftCharCount * w;
    m_nTopMargin = h;
    m_nRightMargin = w + 2;
    m_nBottomMargin = TimeLabelMargin(h + 3);
    m_PriceChart.SetFontSize(h, w);
    m_VolumeChart.SetFontSize(h, w);
    return;
  }
  const LONG w = ChartFonts() ? ChartFonts()->GetUnitWidth() : 7, h = ChartFonts() ? ChartFonts()->GetUnitHeight() : 14;
  m_nLeftMargin = m_nLeftCharCount * w + 2;
  m_nTopMargin = static_cast<int>(1.8 * h);
  if (m_policy.stockExtras) {
    // The figures' strip and the whole-lot/odd-lot switch are drawn over the chart's first rows, and
    // the top scale label is centred on the grid's top: its upper half stays below them.
    const int strip = std::max<int>(kStockOddButtonHeight, h + 6);
    m_nTopMargin = std::max(m_nTopMargin, strip + static_cast<int>(h + 1) / 2);
  }
  m_nRightMargin = 2;
  m_nBottomMargin = TimeLabelMargin(h + 4);
  m_PriceChart.SetFontSize(h, w);
  m_VolumeChart.SetFontSize(h, w);
  if (HasFieldStrip() && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    // The stock chart's strip leaves room for the whole-lot and odd-lot switch at its left.
    m_rcField = m_policy.international
                    ? CRect(client.left + 2 * w + 8, client.top, client.right - m_nRightMargin, client.top + h + 2)
                    : CRect(client.left + 2 * w + 80, client.top, client.right - 2, client.top + h + 6);
    AdjustField(client.Width());
  }
}

LONG CVeskPriceVolumeChart::ScaleCharWidth(CFont* font, LONG size) {
  const LONG half = size / 2;
  if (!font || !GetSafeHwnd()) return half;
  if (font != m_pMeasuredScaleFont || size != m_nMeasuredScaleSize) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font);
    LONG widest = 0;
    for (const char c : std::string_view("0123456789.")) widest = std::max<LONG>(widest, dc.GetTextExtent(&c, 1).cx);
    dc.SelectObject(old);
    m_pMeasuredScaleFont = font;
    m_nMeasuredScaleSize = size;
    m_nScaleCharWidth = widest;
  }
  return std::max(half, m_nScaleCharWidth);
}

void CVeskPriceVolumeChart::SetLeftCharCount(int count) {
  // the frame and the grid stand at the scale's new width, as the scale and the curves will
  if (count != m_nLeftCharCount) m_bRedrawBase = m_bRedrawData = TRUE;
  m_nLeftCharCount = count;
  ReSetBmpDeflate();
  m_PriceChart.SetBmpLeftDeflate(count);
  m_VolumeChart.SetBmpLeftDeflate(count);
}

void CVeskPriceVolumeChart::Layout(const CRect& client, CRect& price, CRect& volume) const {
  const int split = client.top + client.Height() * (m_policy.small ? 5 : 7) / (m_policy.small ? 9 : 11);
  price = CRect(client.left, client.top, client.right, split);
  volume = CRect(client.left, split, client.right, client.bottom);
}

void CVeskPriceVolumeChart::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  CKorvixControlWnd::OnSize(type, cx, cy);
  const LONG n = MinutesOf(m_lEndTime) - MinutesOf(m_lStartTime) + 1;
  const float width = n == 0 ? 1.0f : static_cast<float>(cx / n) / 1.5f;
  m_PriceChart.SetUpCurveStyle(Gdiplus::DashStyleSolid, width);
  m_PriceChart.SetDownCurveStyle(Gdiplus::DashStyleSolid, width);
  m_VolumeChart.SetVolumeBarStyle(Gdiplus::DashStyleSolid, width);
  m_VolumeChart.SetValueBarStyle(Gdiplus::DashStyleSolid, width);
  ReSetBmpDeflate();
  auto drop = [](CDC& dc, CBitmap& bmp, CBitmap*& old) {
    if (dc.GetSafeHdc() && old) dc.SelectObject(old), old = nullptr;
    if (bmp.GetSafeHandle()) bmp.DeleteObject();
  };
  drop(m_dcBase, m_bmpBase, m_pOldBase);
  m_bRedrawBase = TRUE;
  if (IsValidCommodityID()) {
    drop(m_dcData, m_bmpData, m_pOldData);
    drop(m_dcQuery, m_bmpQuery, m_pOldQuery);
    m_bRedrawData = TRUE;
    m_bRedrawQueryLine = m_bShowQueryLine;
  }
}

BOOL CVeskPriceVolumeChart::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CVeskPriceVolumeChart::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

LRESULT CVeskPriceVolumeChart::OnRedrawAll(WPARAM, LPARAM) {
  SetChartColors();
  m_bRedrawBase = m_bRedrawData = m_bRedrawQueryLine = TRUE;
  UpdateChart();
  return 1;
}

// The scales take the font handed over; the international charts keep their own.
LRESULT CVeskPriceVolumeChart::OnVeskSetFont(WPARAM wParam, LPARAM lParam) {
  const HFONT font = reinterpret_cast<HFONT>(wParam);
  if (font && !m_policy.international) {
    m_fontGiven.Detach();
    m_fontGiven.Attach(font);
    m_pChartFont = &m_fontGiven;
    m_PriceChart.SetFont(m_pChartFont);
    m_VolumeChart.SetFont(m_pChartFont);
    if (HasFieldStrip() && ChartFonts()) m_FieldDisplay.SetFont(ChartFonts()->GetSmallFont());
    ReSetBmpDeflate();
  }
  return OnRedrawAll(wParam, lParam);
}

void CVeskPriceVolumeChart::GetPreparedColor() {
  m_vecAppendColor.clear();
  for (uint32_t entry = 282; entry <= 292; entry += 2) m_vecAppendColor.push_back(PaletteARGB(entry).GetValue());
}

// A new colour scheme recolours the bars and curves; the international charts take it as a layout change.
LRESULT CVeskPriceVolumeChart::OnVeskColorChanged(WPARAM wParam, LPARAM lParam) {
  if (m_policy.international) return OnLayoutColorChanged(wParam, lParam);
  TakeMarketSchemeColours(4, 8);
  if (m_policy.appendable) GetPreparedColor();
  m_bRedrawData = TRUE;
  UpdateChart();
  return 1;
}

LRESULT CVeskPriceVolumeChart::OnLayoutColorChanged(WPARAM, LPARAM) {
  if (HasFieldStrip()) ColourFieldStrip();
  SetChartColors();
  m_bRedrawBase = m_bRedrawData = m_bRedrawQueryLine = TRUE;
  RedrawAtOnce();
  return 1;
}

// The numbers' format changed: the scales and the readout are written again.
LRESULT CVeskPriceVolumeChart::OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam) {
  if (m_policy.small) return Default();
  m_bRedrawData = TRUE;
  UpdateChart();
  return 1;
}

void CVeskPriceVolumeChart::OnPaint() {
  CPaintDC paint(this);
  if (m_bDestroyed) return;
  CRect client;
  GetClientRect(&client);
  // Only what was invalidated is composed: a query line's move touches a strip of the chart.
  CRect area;
  if (!area.IntersectRect(&paint.m_ps.rcPaint, &client)) area = client;
  {
    CVeskMemDC dc(paint, &area);
    BindChart(dc, client, area);  // the base layer covers the whole client area
    if (IsValidCommodityID() && HasFieldStrip()) {
      if (m_policy.stockExtras) DrawStockOddBtn(client, dc, area);
      CRect field;
      if (field.IntersectRect(&m_rcField, &area)) m_FieldDisplay.DrawDC(&dc, &m_rcField);
    }
    if (IsValidCommodityID() && !m_policy.international && !m_policy.small) ShowWarningStatusString(dc, client);
  }
  // On the window itself, over the composed chart, as an erase of the background would leave it.
  if (m_policy.nameLabel) DrawNameLabel(paint, client);
}

static void EnsureLayer(CDC& target, CDC& layer, CBitmap& bmp, CBitmap*& old, const CRect& rect) {
  if (!layer.GetSafeHdc()) layer.CreateCompatibleDC(&target);
  if (!bmp.GetSafeHandle()) {
    bmp.CreateCompatibleBitmap(&target, rect.Width(), rect.Height());
    CBitmap* previous = layer.SelectObject(&bmp);
    if (!old) old = previous;
  }
}

void CVeskPriceVolumeChart::BindChart(CDC& dc, const CRect& rect) { BindChart(dc, rect, rect); }

void CVeskPriceVolumeChart::BindChart(CDC& dc, const CRect& rect, const CRect& area) {
  if (rect.IsRectEmpty()) return;
  EnsureLayer(dc, m_dcBase, m_bmpBase, m_pOldBase, rect);
  if (m_bRedrawBase) {
    DrawBaseChart(m_dcBase, rect);
    m_bRedrawBase = FALSE;
  }
  const int sx = area.left - rect.left, sy = area.top - rect.top, w = area.Width(), h = area.Height();
  dc.BitBlt(area.left, area.top, w, h, &m_dcBase, sx, sy, SRCCOPY);
  if (!IsValidCommodityID()) return;
  EnsureLayer(dc, m_dcData, m_bmpData, m_pOldData, rect);
  if (m_bRedrawData) ReDrawDataChart(m_dcData, rect);
  const UINT key = LayoutColor(4);
  dc.TransparentBlt(area.left, area.top, w, h, &m_dcData, sx, sy, w, h, key);
  if (m_policy.small) return;  // a cell has no query line, so no layer and no readout for one
  EnsureLayer(dc, m_dcQuery, m_bmpQuery, m_pOldQuery, rect);
  if (m_bRedrawQueryLine && m_nSessionMinutes > 0) {
    m_rcQueryDrawn.SetRectEmpty();
    m_rcQueryLayer = rect;
    DrawQueryPriceLine(m_dcQuery, rect);
    m_bRedrawQueryLine = FALSE;
  }
  if (m_bShowQueryLine) dc.TransparentBlt(area.left, area.top, w, h, &m_dcQuery, sx, sy, w, h, key);
  CheckQueryLine();
}

void CVeskPriceVolumeChart::DrawBaseChart(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(&rect, LayoutColor(4));
  CRect price, volume;
  Layout(rect, price, volume);
  const int gridTop = m_policy.gridTopTwoThirds ? (m_nTopMargin / 3) * 2 : m_nTopMargin;
  CRect innerPrice(price.left + m_nLeftMargin, price.top + gridTop, price.right - m_nRightMargin, price.bottom);
  CRect innerVolume(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin,
                    volume.bottom - m_nBottomMargin);
  CRect frame(innerPrice.left, innerPrice.top, innerVolume.right, innerVolume.bottom);
  m_rcStatusBase = frame;
  dc.FillSolidRect(&frame, LayoutColor(4));
  if (m_policy.stockExtras) ShowSpecialStatusBase(dc, m_rcStatusBase);
  if (frame.IsRectEmpty() || innerPrice.IsRectEmpty() || innerVolume.IsRectEmpty()) return;
  const int minorLines = MinorTimeLines(innerPrice) ? 1 : 0;
  m_PriceChart.DrawXGridByTime(&dc, innerPrice, m_lEndTime, m_lStartTime, m_vecTimeGrid, 0, minorLines,
                               CVeskBaseChart::TICK_MINUTE);
  m_VolumeChart.DrawXGridByTime(&dc, innerVolume, m_lEndTime, m_lStartTime, m_vecTimeGrid, 0, minorLines,
                                CVeskBaseChart::TICK_MINUTE);
  const int separator = innerPrice.bottom + m_policy.separatorBelow;
  m_PriceChart.DrawSpecialPosLine(&dc, innerPrice.left, separator, innerPrice.right, separator, 1);
  m_PriceChart.DrawLeftBottomAxis(&dc, frame);
  m_PriceChart.SetOffsetMinTick(m_nOffsetMinTick);
  m_VolumeChart.SetOffsetMinTick(m_nOffsetMinTick);
  CFont* timeFont = TimeLabelFont();
  CFont* old = dc.SelectObject(timeFont);
  m_VolumeChart.SetFont(timeFont);
  // The time labels' boxes are sized by the font they are written in, not by the scale's font.
  const LONG scaleHeight = m_VolumeChart.GetFontHeight(), scaleWidth = m_VolumeChart.GetFontWidth();
  const CSize timeCell = DigitCellOf(timeFont);
  if (timeCell.cy > 0) m_VolumeChart.SetFontSize(timeCell.cy, timeCell.cx);
  m_VolumeChart.DrawXGridTextByTime(&dc, innerVolume, m_lEndTime, m_lStartTime, 0, CVeskBaseChart::TICK_MINUTE);
  if (timeCell.cy > 0) m_VolumeChart.SetFontSize(scaleHeight, scaleWidth);
  m_VolumeChart.SetFont(m_pChartFont);
  dc.SelectObject(old);
  m_nOpenX = m_VolumeChart.GetXPosByTime(innerVolume, m_lEndTime, m_lStartTime, Item(0).lOpenTime,
                                         CVeskBaseChart::TICK_MINUTE, 0);
  m_nCloseX = m_VolumeChart.GetXPosByTime(innerVolume, m_lEndTime, m_lStartTime, Item(0).lCloseTime,
                                          CVeskBaseChart::TICK_MINUTE, 0);
  m_dXStep = m_VolumeChart.GetTickXPosStep();
}

// A time label's box starts up to two pixels below the grid and is a line of its own font plus one:
// a time font taller than the scale's would push the labels past the window's bottom.
int CVeskPriceVolumeChart::TimeLabelMargin(int margin) {
  const int cell = static_cast<int>(DigitCellOf(TimeLabelFont()).cy);
  return cell > 0 ? std::max(margin, cell + 3) : margin;
}

CSize CVeskPriceVolumeChart::DigitCellOf(CFont* font) {
  if (!font || !GetSafeHwnd()) return CSize(0, 0);
  CClientDC dc(this);
  CFont* old = dc.SelectObject(font);
  TEXTMETRIC metrics{};
  const int height = dc.GetTextMetrics(&metrics) ? static_cast<int>(metrics.tmHeight) : 0;
  const int width = static_cast<int>(dc.GetTextExtent("0", 1).cx);
  dc.SelectObject(old);
  return CSize(width, height);
}

void CVeskPriceVolumeChart::ReDrawDataChart(CDC& dc, const CRect& rect) {
  bool widened = false;
  if (m_bReloadData) {
    GetPriceVolumeData();
    m_bReloadData = FALSE;
    widened = !m_policy.international && WidenForLargestVolume();
    widened = WidenForNegativeScale() || widened;
  }
  DrawDataChart(dc, rect);
  // The base was already copied with the old margin: the next paint draws every layer again.
  m_bRedrawData = widened;
  if (widened && GetSafeHwnd()) Invalidate(FALSE);
  ++m_nDataRedraws;
}

bool CVeskPriceVolumeChart::WidenForNegativeScale() {
  // The other charts show no price scale before their reference comes, and keep their width.
  if (!m_policy.international || m_vecCurveItem.empty()) return false;
  const SCurveItem& item = Item(0);
  if (IsSpecialPrice(item.lDisplayMin) || item.lDisplayMin >= 0) return false;
  CString text;
  VeskUtility::NumberFormatA(text, item.lDisplayMin, item.nDot, 0, 1);
  if (m_nLeftCharCount >= text.GetLength() + 1) return false;
  SetLeftCharCount(text.GetLength() + 1);
  m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bRedrawQueryLine = m_bShowQueryLine;
  return true;
}

bool CVeskPriceVolumeChart::WidenForLargestVolume() {
  bool shortForm = m_bShortVolumeFormat != FALSE;
  if (m_policy.small) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID);
    shortForm = commodity && CommodityHelper::IsNeedShortVolumeFormat(commodity);
  }
  CString text;
  if (shortForm) {
    CString number, unit;
    unsigned dot = 0;
    VeskUtility::ShortenVolume(m_llMaxVolume, number, unit, dot);
    text.Format("%s%s ", number.GetString(), unit.GetString());
  } else {
    VeskUtility::VolumeFormatA(text, static_cast<int64_t>(m_llMaxVolume), 1);
  }
  // The margin is counted in character cells, as the text takes them on the axis.
  const int length = static_cast<int>(Platform::Big5Width(text.GetString()));
  if (length <= m_nLeftCharCount) return false;
  SetLeftCharCount(length);
  m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bRedrawQueryLine = m_bShowQueryLine;
  return true;
}

void CVeskPriceVolumeChart::DrawDataChart(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(&rect, LayoutColor(4));
  CRect price, volume;
  Layout(rect, price, volume);
  // Where the price pane runs over the volume pane's rows the left margin holds the price scale:
  // the volume's scale there would be written over it, so only its bars are drawn.
  m_bVolumeScaleShown = price.bottom <= volume.top;
  DrawVolumeChart(dc, volume);
  if (m_policy.appendable && m_vecCurveItem.size() > 1) {
    const int rows = (ChartFonts() ? static_cast<int>(ChartFonts()->GetSmallUnitHeight()) : 12) + 5;
    CRect text(volume.left + m_nLeftMargin + 10, volume.top, volume.right, volume.top + rows);
    CFont* oldFont = dc.SelectObject(&m_fontStatus);
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 1; i < m_vecCurveItem.size(); ++i) {
      CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_vecCurveItem[i].dwCommodityID);
      if (!commodity) continue;
      CString name;
      name.Format("%s(%s)", commodity->GetName(),
                  CommodityHelper::GetDisplaySymbol(commodity).GetString());
      const Gdiplus::ARGB argb = GetAppendColor(i);
      dc.SetTextColor(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
      dc.DrawText(name.GetString(), name.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      text.left += dc.GetTextExtent(name).cx + 10;
    }
    dc.SelectObject(oldFont);
  }
  if (m_policy.stockExtras) DrawPriceControlStatus(dc, volume);
  DrawPriceChart(dc, price);
}

void CVeskPriceVolumeChart::DrawPriceChart(CDC& dc, const CRect& price) {
  CRect inner(price.left + m_nLeftMargin, price.top + m_nTopMargin, price.right - m_nRightMargin, price.bottom);
  m_rcPriceArea = inner;
  if (inner.IsRectEmpty() || (m_policy.scaleAwaitsReference && AwaitsReference())) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  if (m_lDisplayMax != 0 || m_lDisplayRef != 0 || m_lDisplayMin != 0) {
    GetReasonablePricesData(GridStepsForHeight(price.Height()));
    DrawGridPrices(dc, inner, m_policy.small ? kNoCommodity : Item(0).dwCommodityID);
    if (m_bShowCDPLines) DrawCDPPriceLine(dc, inner);
    if (m_nSessionMinutes > 0) {
      m_PriceChart.DrawTickPrice(&dc, inner, Item(0).DrawRange(), Item(0).vecPrice, CVeskBaseChart::TICK_MINUTE, 1);
      std::deque<CVeskBaseCurve::CurveCombine> curves;
      for (size_t i = 1; i < m_vecCurveItem.size(); ++i)
        curves.push_back({inner, m_vecCurveItem[i].DrawRange(), m_vecCurveItem[i].vecPrice,
                          Gdiplus::Color(GetAppendColor(i)), CVeskBaseChart::TICK_MINUTE, 0});
      curves.push_back({inner, Item(0).DrawRange(), m_bShowAvgLine ? m_vecAvgPrice : std::vector<CVeskBaseCurve::STickPrice>{},
                        PaletteARGB(298), CVeskBaseChart::TICK_MINUTE, 0});
      m_PriceChart.DrawTickPriceCombine(&dc, curves);
      CheckDrawHighLowPriceText(dc, inner.CenterPoint().x, inner);
    }
  }
  if (old) dc.SelectObject(old);
}

void CVeskPriceVolumeChart::DrawVolumeChart(CDC& dc, const CRect& volume) {
  CRect inner(volume.left + m_nLeftMargin, volume.top + (m_policy.small ? 15 : 0), volume.right - m_nRightMargin,
              volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty() || m_vecVolume.empty()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  if (m_policy.small && !m_policy.international) {
    inner.top += inner.Height() / m_nVolumeGridCount;
    const int market = Item(0).eMarketType;
    if (market != 1 && market != 2 && m_bLogRatio &&
        m_VolumeChart.GetDrawTickVolumeByRatioIsCorrect(m_llMaxVolume, m_VolumeRange, m_vecVolume)) {
      m_VolumeChart.DrawFitYGridText(&dc, inner, m_llMaxVolume, m_nVolumeGridCount - 1, 1);
      m_VolumeChart.DrawTickVolumeByRatioWithState(&dc, inner, m_llMaxVolume, m_VolumeRange, m_vecVolume,
                                                   CVeskBaseChart::TICK_MINUTE);
    } else {
      m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, m_nVolumeGridCount - 1, 1, 0, 1, 0, 1, 0xFFFFFFFF);
      m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
    }
    if (old) dc.SelectObject(old);
    return;
  }
  inner.top += (inner.Height() / m_nVolumeGridCount) / 2;
  const int market = Item(0).eMarketType;
  if (!m_bVolumeScaleShown) {
    m_VolumeChart.DrawTickVolume(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  } else if (m_policy.international) {
    m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, m_nVolumeGridCount - 1, 1, 0, 1, 0, 1, 0xFFFFFFFF);
    m_VolumeChart.DrawTickVolume(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  } else if (market == 1 || market == 2) {
    m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, 5, 1, 0, 1, 0, 1, 0xFFFFFFFF);
    m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  } else if (m_bLogRatio && m_VolumeChart.GetDrawTickVolumeByRatioIsCorrect(m_llMaxVolume, m_VolumeRange, m_vecVolume)) {
    m_VolumeChart.DrawFitYGridText(&dc, inner, m_llMaxVolume, 5, 1);
    m_VolumeChart.DrawTickVolumeByRatioWithState(&dc, inner, m_llMaxVolume, m_VolumeRange, m_vecVolume,
                                                 CVeskBaseChart::TICK_MINUTE);
  } else {
    m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, 5, 1, 0, 1, 0, m_bLogRatio ? 0 : 1,
                                     m_bLogRatio ? 0xFFFFFFFF : Item(0).dwCommodityID);
    m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  }
  if (old) dc.SelectObject(old);
}

void CVeskPriceVolumeChart::DrawCDPPriceLine(CDC& dc, const CRect& area) {
  if (std::all_of(std::begin(m_lCDP), std::end(m_lCDP), [](LONG p) { return p == kNoPrice; })) return;
  const SCurveItem& item = Item(0);
  const bool defaults = ChartPalette() && ChartPalette()->IsDefaultLayout();
  const COLORREF highs = defaults ? RGB(255, 102, 102) : RGB(128, 0, 128);
  const COLORREF lows = defaults ? RGB(255, 255, 0) : RGB(0, 0, 255);
  const COLORREF centre = defaults ? RGB(102, 255, 255) : RGB(0, 0, 0);
  // Highest, near high, centre, near low, lowest.
  const LONG prices[5] = {m_lCDP[1], m_lCDP[2], m_lCDP[0], m_lCDP[3], m_lCDP[4]};
  const COLORREF colours[5] = {highs, highs, centre, lows, lows};
  for (int i = 0; i < 5; ++i) {
    const LONG p = prices[i];
    if (IsSpecialPrice(p) || m_nDivisor == 0 || IsSpecialPrice(item.lDisplayMax) || IsSpecialPrice(item.lDisplayMin) ||
        p < item.lDisplayMin || p > item.lDisplayMax || item.lDisplayMax == item.lDisplayRef)
      continue;
    const double half = area.Height() * 0.5;
    const int y = static_cast<int>(static_cast<int>(area.top + half) -
                                   half * (p - item.lDisplayRef) / (item.lDisplayMax - item.lDisplayRef));
    // Translucent, so the curve stays visible where it runs along a line.
    Gdiplus::Color colour;
    colour.SetFromCOLORREF(colours[i]);
    Gdiplus::Pen pen(Gdiplus::Color(area.Height() < 151 ? 120 : 180, colour.GetR(), colour.GetG(), colour.GetB()), 1.5f);
    pen.SetDashStyle(i == 2 ? Gdiplus::DashStyleSolid : Gdiplus::DashStyleDash);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.DrawLine(&pen, area.left, y, area.right + (area.left - area.right) * 12 / 1000, y);
  }
}

void CVeskPriceVolumeChart::CheckDrawHighLowPriceText(CDC& dc, int centreX, const CRect& area) {
  if (!m_bShowHighLowPrice) return;
  int x = -1, y = -1;
  LONG time = 0, price = 0;
  m_PriceChart.GetHighLowPointXY(1, x, y, time, price);
  m_nHighPointY = y;
  const bool highShown = price > 0 && x != -1 && y != -1;
  if (highShown) DrawHighLowPriceText(dc, price, true, x, y, x < centreX, area);
  const int highX = x, highY = y;
  const LONG high = price;
  m_PriceChart.GetHighLowPointXY(0, x, y, time, price);
  m_nLowPointY = y;
  // A day of one price so far has its high and low at one point: the high's mark names it, and the
  // low's would be drawn over it.
  if (highShown && price == high && x == highX && y == highY) return;
  if (price > 0 && x != -1 && y != -1) DrawHighLowPriceText(dc, price, false, x, y, x < centreX, area);
}

void CVeskPriceVolumeChart::DrawHighLowPriceText(CDC& dc, LONG price, bool high, int x, int y, bool leftHalf,
                                                 const CRect& area) {
  if (price == 0) return;
  const int h = ChartFonts() ? static_cast<int>(ChartFonts()->GetSmallUnitHeight()) : 12;
  const int u = h;  // the small font's size in pixels
  const bool defaults = ChartPalette() && ChartPalette()->IsDefaultLayout();
  dc.SetTextColor(PaletteColor(high ? (defaults ? 306 : 328) : (defaults ? 298 : 322)));
  dc.SetBkMode(TRANSPARENT);
  CString text;
  TrimmedPriceText(price, m_nDivisor, text);
  const int width = dc.GetTextExtent(text).cx;
  // The arrow in the chart's font, which may be larger than the small font the spacing counts:
  // the price beside it starts past it, the price under it starts below it.
  const CSize arrow = dc.GetTextExtent(CString("↑"));
  const int besideArrow = std::max(12, static_cast<int>(arrow.cx));
  const int underArrow = std::max(h, static_cast<int>(arrow.cy));
  auto nudge = [&](int left) { return left - area.left <= 5 ? left + 6 : left; };
  // Left of the arrow a price may reach 2 pixels into its cell, not 6: the arrow's stroke starts 4
  // to 6 pixels in, as the font goes, and a wider reach ran the last figure into it.
  const int leftOfArrow = x - u - (width - 2);
  switch (TextDirection(high, x - u, y, m_policy.highLow)) {
    case 0:
      dc.TextOut(x - u, y - h, CString("↓"));
      dc.TextOut(leftHalf ? nudge(x - u + besideArrow) : m_policy.highLowStyle == 2 ? x - u - width / 2 : leftOfArrow,
                 y - h - h / 4, text);
      break;
    case 1: {
      // Under the point the price would run into the time axis when the point lies just above it:
      // it goes beside the point then, as the high's does at the top, kept above the axis.
      CRect client;
      GetClientRect(&client);
      const int axisTop = client.bottom - m_nBottomMargin;
      const int tall = std::max(h, static_cast<int>(dc.GetTextExtent(text).cy));
      const int below = m_policy.highLowStyle == 0 ? y + h / 4 + tall : y + underArrow + tall;
      if (below > axisTop) {
        const int top = std::min(y - tall / 2, axisTop - tall);
        const CString before = text + "→";
        const int beforeWidth = static_cast<int>(dc.GetTextExtent(before).cx);
        if (x - u > m_policy.highLow.arrowBeforeUpTo && x - beforeWidth >= area.left)
          dc.TextOut(x - beforeWidth, top, before);
        else
          dc.TextOut(x, top, CString("←") + text);
        break;
      }
      dc.TextOut(x - u, y, CString("↑"));
      if (m_policy.highLowStyle == 0)
        dc.TextOut(leftHalf ? nudge(x - u + std::max(h, besideArrow)) : std::min(x - u - h - width / 2, leftOfArrow),
                   y + h / 4, text);
      else  // the cell and index charts: a full height below, at the arrow
        dc.TextOut(leftHalf ? nudge(x - u) : x - u - width / 2, y + underArrow, text);
      break;
    }
    case 2: {
      const CString shown = text + "→";
      const int n = shown.GetLength();
      const int top = m_policy.highLowStyle == 0 ? y - u + 4 : m_policy.highLowStyle == 1 ? y - u + 2 : y - u;
      dc.TextOut(x + n - n * u / 2 - dc.GetTextExtent(shown).cx / 2, top, shown);
      break;
    }
    default:
      dc.TextOut(x, m_policy.highLowStyle == 0 ? y - u + 4 : y - u, CString("←") + text);
      break;
  }
}

void CVeskPriceVolumeChart::DrawQueryPriceLine(CDC& dc, const CRect& rect) {
  CRect inner(rect.left + m_nLeftMargin, rect.top + m_nTopMargin, rect.right - m_nRightMargin,
              rect.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty()) return;
  if (m_nQueryIndex < 0 || m_nQueryIndex >= m_nSessionMinutes) m_nQueryIndex = 0;
  dc.FillSolidRect(m_rcQueryClear.IsRectEmpty() ? &rect : &m_rcQueryClear, LayoutColor(4));
  const int x = m_nOpenX + static_cast<int>(m_nQueryIndex * m_dXStep);
  const int unit = ChartFonts() ? static_cast<int>(ChartFonts()->GetUnitHeight()) : 14;
  m_VolumeChart.DrawSpecialPosLine(&dc, x, inner.top - unit / 2, x, inner.bottom, 1);
  // A few pixels more than the pen reaches on each side.
  m_rcQueryDrawn = CRect(x - kQueryPenReach, inner.top - unit / 2 - kQueryPenReach, x + kQueryPenReach + 1,
                         inner.bottom + kQueryPenReach + 1);
  if (m_policy.queryReadoutBox) PaintCursorLineInfor(dc, inner);
}

BOOL CVeskPriceVolumeChart::GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& volume,
                                               CVeskBaseCurve::STickPrice& average) const {
  if (m_vecVolume.empty()) return FALSE;
  const auto& points = Item(0).vecPrice;
  auto volumeAt = [&](LONG m) {
    for (size_t i = m_vecVolume.size(); i-- > 0;)
      if (MinutesOf(m_vecVolume[i].lTime) == m) {
        volume = m_vecVolume[i].llVolume;
        return true;
      }
    return false;
  };
  if (m_nQueryIndex + 1 == static_cast<int>(m_vecMinuteTime.size()) && !points.empty() &&
      MinutesOf(points.back().lTime) >= minutes) {
    price = points.back();
    if (m_vecAvgPrice.size() >= points.size()) average = m_vecAvgPrice[points.size() - 1];
    volumeAt(MinutesOf(points.back().lTime));
    return TRUE;
  }
  bool found = false;
  for (size_t i = 0; i < points.size(); ++i) {
    if (MinutesOf(points[i].lTime) > minutes) break;
    price = points[i];
    if (i < m_vecAvgPrice.size()) average = m_vecAvgPrice[i];
    found = true;
  }
  return volumeAt(minutes) || found;
}

void CVeskPriceVolumeChart::PaintCursorLineInfor(CDC& dc, const CRect& area) {
  if (m_nSessionMinutes <= 0 || m_nQueryIndex < 0 || m_nQueryIndex >= static_cast<int>(m_vecMinuteTime.size())) return;
  const SCurveItem& item = Item(0);
  const LONG minute = m_vecMinuteTime[static_cast<size_t>(m_nQueryIndex)];
  CVeskBaseCurve::STickPrice price{}, average{};
  int64_t volume = 0;
  CString high, low, close, mean, amount, change;
  if (GetPricesAndVolume(minute, price, volume, average)) {
    auto number = [&](LONG value, CString& out) {
      if (value == INT32_MIN || value == INT32_MAX)
        out = "-";
      else
        VeskUtility::NumberFormatA(out, value, item.nDot, 0, 0);
    };
    number(price.lHigh, high);
    number(price.lLow, low);
    number(price.lClose, close);
    number(average.lClose, mean);
    VeskUtility::VolumeFormatA(amount, volume, 0);
    const LONG diff = price.lClose - item.lRefPrice;
    if (m_policy.international)
      VeskUtility::NumberFormatA(change, diff, item.nDot, 0, 0);
    else
      VeskUtility::DiffPriceFormatA(change, diff, diff == 0 ? 3 : diff > 0 ? 2 : 4, item.nDot, 0, 0);
  }
  auto pad = [](const CString& value, int width) {
    return CString(' ', std::max(0, width - value.GetLength()));
  };
  const int changeWidth = !change.IsEmpty() && (change[0] == 'x' || change[0] == '-') ? 8 : 7;
  const CString caption = (item.eMarketType == 1 || item.eMarketType == 2) && m_bValueMode ? "值:" : "量:";
  CString time;
  time.Format("%02d:%02d", static_cast<int>(minute / 60), static_cast<int>(minute % 60));
  CString text;
  int lines = 6;
  if (m_policy.international) {
    // An international minute has no highest and lowest lines.
    text.Format("時間:%s[%5s]\r\n價:  %s%s\r\n%s  %s%s\r\n漲跌:%s%s", " ", time.GetString(), pad(close, 8).GetString(),
                close.GetString(), caption.GetString(), pad(amount, 8).GetString(), amount.GetString(),
                pad(change, changeWidth).GetString(), change.GetString());
    lines = 4;
  } else {
    text.Format("時間:%s[%5s]\r\n最高:%s%s\r\n最低:%s%s\r\n價:  %s%s\r\n%s  %s%s\r\n漲跌:%s%s", " ", time.GetString(),
                pad(high, 8).GetString(), high.GetString(), pad(low, 8).GetString(), low.GetString(),
                pad(close, 8).GetString(), close.GetString(), caption.GetString(), pad(amount, 8).GetString(),
                amount.GetString(), pad(change, changeWidth).GetString(), change.GetString());
  }
  if (m_bShowAvgLine) {
    text += "\r\n均價:" + pad(mean, 8) + mean;
    ++lines;
  }
  // A short chart area takes the small font.
  m_bReadoutSmallFont = area.bottom <= 477;
  CKorvixFontHolder* fonts = ChartFonts();
  const int w = fonts ? static_cast<int>(m_bReadoutSmallFont ? fonts->GetSmallUnitWidth() : fonts->GetUnitWidth()) : 7;
  const int t = fonts ? static_cast<int>(m_bReadoutSmallFont ? fonts->GetSmallUnitHeight() : fonts->GetUnitHeight()) : 14;
  CFont* font = fonts ? (m_bReadoutSmallFont ? fonts->GetSmallFont() : fonts->GetFont()) : nullptr;
  close.Trim();
  if (close.IsEmpty()) return;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // The lines run to 13 units ("時間: [09:00]", a caption and an 8-character figure), wider than the
  // 10-unit box: the box takes the widest line, and the lines' height where the face's cell is taller.
  int widest = 0, lineHeight = t;
  for (int start = 0; start <= text.GetLength();) {
    int end = text.Find("\r\n", start);
    if (end < 0) end = text.GetLength();
    const CSize extent = dc.GetTextExtent(text.Mid(start, end - start));
    widest = std::max(widest, static_cast<int>(extent.cx));
    lineHeight = std::max(lineHeight, static_cast<int>(extent.cy));
    start = end + 2;
  }
  const int half = std::max(5 * w, (widest + 1) / 2 + 1);
  const int height = lines * lineHeight;
  const int q = m_nOpenX + static_cast<int>(m_nQueryIndex * m_dXStep);
  const int x = area.right - 2 * half < q ? q - half - 5 : q + half + 5;
  const int unit = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 14;
  const int priceBottom = area.top + area.Height() * 7 / 11;
  const bool below = priceBottom - m_nLowPointY >= m_nHighPointY - area.top ||
                     m_nHighPointY - 2 * unit - height < area.top;
  const int y = below ? m_nLowPointY + 2 * unit : m_nHighPointY - 2 * unit - height;
  CRect box(x - half, y - t / 5, x + half, y - t / 5 + height);
  dc.FillSolidRect(&box, PaletteColor(336));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CRect textBox(x - half, y, x + half, y + height);
  dc.DrawText(text.GetString(), text.GetLength(), &textBox, DT_CENTER | DT_NOPREFIX);
  if (!m_rcQueryDrawn.IsRectEmpty()) {
    CRect drawn;
    drawn.UnionRect(&box, &textBox);
    drawn.InflateRect(kQueryPenReach, kQueryPenReach);
    m_rcQueryDrawn.UnionRect(&m_rcQueryDrawn, &drawn);
  }
  if (old) dc.SelectObject(old);
}

void CVeskPriceVolumeChart::ShowWarningStatusString(CDC& dc, const CRect& client) {
  const bool limit = m_eRangeScale == eLimitRange;
  const CString mark = limit ? "漲" : "頂";
  const CSize size = dc.GetTextExtent(mark);
  const int unit = ChartFonts() ? static_cast<int>(ChartFonts()->GetUnitWidth()) : 7;
  const int cx = client.left + static_cast<int>(1.2 * unit);
  m_rcRangeSwitch = CRect(cx - size.cx / 2, client.top, cx - size.cx / 2 + size.cx, client.top + size.cy);
  dc.FillSolidRect(&m_rcRangeSwitch, PaletteColor(limit ? 328 : 322));
  dc.DrawEdge(&m_rcRangeSwitch, BDR_RAISEDOUTER, BF_RECT);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(PaletteColor(298));
  dc.TextOut(m_rcRangeSwitch.left, m_rcRangeSwitch.top, mark);
}

void CVeskPriceVolumeChart::OnLButtonDown(UINT flags, CPoint point) {
  if (m_bShowQueryLine) return;
  if (m_policy.small) return CKorvixControlWnd::OnLButtonDown(flags, point);  // no query line in a cell
  CRect client;
  GetClientRect(&client);
  CRect inner(client.left + m_nLeftMargin, client.top + m_nTopMargin, client.right - m_nRightMargin,
              client.bottom - m_nBottomMargin);
  if (inner.PtInRect(point)) {
    const int index = m_dXStep == 0 ? -1 : static_cast<int>((point.x - m_nOpenX) / m_dXStep);
    if (index >= 0 && index < m_nSessionMinutes) {
      m_nQueryIndex = index;
      m_bShowQueryLine = m_bRedrawQueryLine = TRUE;
      UpdateChart();
    }
  } else if (m_rcRangeSwitch.PtInRect(point)) {
    SetPriceRangeScale(m_eRangeScale == eLimitRange ? eDayRange : eLimitRange);
  }
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

// ---- the small charts' empty picture and name label ----

void CVeskPriceVolumeChart::ShowEmptyUI() {
  if (m_policy.throttled) {
    m_bRedrawTimerSet = FALSE;
    if (GetSafeHwnd()) KillTimer(kRedrawTimer);
  }
  m_slots = IntradayChart::CTimeSlots{};  // forgets the registered trading period too
  SCurveItem& item = m_vecCurveItem[0];
  if (item.dwCommodityID != kNoCommodity) DoUnRegister(item.dwCommodityID);
  item.dwCommodityID = kNoCommodity;
  m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  RedrawAtOnce();
}

void CVeskPriceVolumeChart::SetNameLabel(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (m_bShowStockName && commodity) {
    m_strStockName.Format("( %s )   %s", CommodityHelper::GetDisplaySymbol(commodity).GetString(), commodity->GetName());
  } else {
    m_strStockName.Empty();
    m_VolumeChart.SetLeftUnit("", 0);
  }
}

void CVeskPriceVolumeChart::DrawNameLabel(CDC& dc, const CRect& client) {
  dc.SetBkMode(TRANSPARENT);
  if (!IsValidCommodityID() || !m_bShowStockName || m_strStockName.IsEmpty()) return;
  // Eighteen rows from the window's top, not two above it, where they were cut off; and a face
  // whose cell fits those rows, which the level-20 one, two rows taller, does not.
  constexpr int kLabelRows = 18;
  CRect label(client.left + client.Width() / 4, client.top, client.right - client.Width() / 4, client.top + kLabelRows);
  CFont* font = m_LineFont.FontFittingCell(dc, m_LineFont.GetLevelFont(20), label.Height());
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(m_strStockName).cx;
  if (width > label.Width()) {  // widened about the same centre
    const int left = label.right - width, right = label.left + width;
    label.left = left, label.right = right;
  }
  VeskUtility::GradientColor(&dc, label, RGB(0, 88, 176), RGB(0, 68, 136), CRect(0, 0, 0, 0), 1);
  dc.SetTextColor(PaletteColor(324));
  dc.DrawText(m_strStockName.GetString(), m_strStockName.GetLength(), &label, DT_CENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}

void CVeskPriceVolumeChart::ColourRangeTexts(EnRangeScale scale) {
  if (scale == eLimitRange) {
    m_PriceChart.SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
    m_PriceChart.SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
  } else {
    m_PriceChart.SetYMaxTextColor(LayoutColor(5));
    m_PriceChart.SetYMinTextColor(LayoutColor(5));
  }
}
