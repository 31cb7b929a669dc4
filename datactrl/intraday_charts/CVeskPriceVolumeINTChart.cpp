#include "CVeskPriceVolumeINTChart.h"

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskLayoutColorConvert.h"

using namespace IntradayChart;

IMPLEMENT_DYNAMIC(CVeskPriceVolumeINTChart, CVeskPriceVolumeChart)

BEGIN_MESSAGE_MAP(CVeskPriceVolumeINTChart, CVeskPriceVolumeChart)
  ON_MESSAGE(WM_KORVIX_CLEAR_INT_DATA, OnClearINTData)
END_MESSAGE_MAP()

CVeskPriceVolumeChart::SPolicy CVeskPriceVolumeINTChart::InternationalPolicy() {
  SPolicy policy;
  policy.windowName = "PriceVolumeINTChart";
  policy.limitUpThousandths = 1035;
  policy.limitDownThousandths = 965;
  policy.highLow = {100, 180};
  policy.throttled = false;
  policy.stateBars = false;
  policy.international = true;
  policy.appendable = false;
  return policy;
}

CVeskPriceVolumeINTChart::CVeskPriceVolumeINTChart() : CVeskPriceVolumeINTChart(InternationalPolicy()) {}

CVeskPriceVolumeINTChart::CVeskPriceVolumeINTChart(const SPolicy& policy) : CVeskPriceVolumeChart(policy) {
  m_eRangeScale = eDayRange;
}

CVeskPriceVolumeINTChart::~CVeskPriceVolumeINTChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

LONG CVeskPriceVolumeINTChart::GetINTOffsetTime(LONG packed) const {
  if (!m_bTWTime) return packed;
  return PackMinutes(ShiftMinutes(MinutesOf(packed), m_nINTOffsetMinutes));
}

bool CVeskPriceVolumeINTChart::SameCommodityRefused(UINT commodityId) const {
  return commodityId == Item(0).dwCommodityID &&
         (m_policy.small || !VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID());
}

void CVeskPriceVolumeINTChart::ShowDataSource(UINT commodityId) {
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (HasFieldStrip()) m_FieldDisplay.SetCommodityID(commodityId);
  m_nLastQueryMinute = 0;
  if (Item(0).eMarketType != 23) return;  // stays subscribed, not ready: only the empty grid
  if (m_policy.small) {
    SetLeftCharCount(9);  // a cell shows no time-zone unit
  } else {
    m_VolumeChart.SetLeftUnit(m_bTWTime ? "[台灣] " : "[當地] ", 0);
    SetLeftCharCount(8);
  }
  RedrawRegistered();
}

BOOL CVeskPriceVolumeINTChart::SetDataSource(UINT commodityId, BOOL force) {
  if (commodityId == kNoCommodity) return FALSE;
  if (!force && SameCommodityRefused(commodityId)) return FALSE;
  ShowDataSource(commodityId);
  return m_policy.anyMarket || Item(0).eMarketType == 23;
}

BOOL CVeskPriceVolumeINTChart::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  if (!SameCommodityRefused(commodityId)) ShowDataSource(commodityId);
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

BOOL CVeskPriceVolumeINTChart::FilterCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || (!m_policy.anyMarket && commodity->GetType() != 23) || CString(commodity->GetSymbol()) == "DINI")
    return FALSE;
  if (!SameCommodityRefused(commodityId)) ShowDataSource(commodityId);
  UpdateChart();
  return TRUE;
}

void CVeskPriceVolumeINTChart::SetTWTimeDisplay(BOOL taiwan) {
  m_bTWTime = taiwan;
  SetDataSource(Item(0).dwCommodityID, TRUE);
}

LRESULT CVeskPriceVolumeINTChart::OnClearINTData(WPARAM wParam, LPARAM) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID);
  if (!commodity) return 0;
  if (CommodityHelper::GetINTExchID(commodity) == static_cast<LONG>(wParam))
    SetDataSource(Item(0).dwCommodityID, TRUE);
  return 1;
}

void CVeskPriceVolumeINTChart::QueryINTSession(SCurveItem& item, LONG& open, LONG& close) {
  int intOpen = 0, intClose = 0, offset = 0;
  if (!VeskDataLib::QueryINTProfile(item.dwCommodityID, 1, &intOpen)) return;
  item.lMergeStartTime = intOpen;
  VeskDataLib::QueryINTProfile(item.dwCommodityID, 2, &intClose);
  VeskDataLib::QueryINTProfile(item.dwCommodityID, 3, &offset);
  m_nINTOffsetMinutes = offset;
  open = intOpen, close = intClose;
  if (offset != 0) open = GetINTOffsetTime(open), close = GetINTOffsetTime(close);
}

CVeskCommodity* CVeskPriceVolumeINTChart::StartRegistration(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodityId == kNoCommodity || !commodity) return nullptr;
  m_nSessionMinutes = m_nDataMinutes = 0;
  m_vecVolume.clear();
  SCurveItem& item = m_vecCurveItem[0];
  BindCurveItem(item, commodityId, *commodity);
  m_nINTOffsetMinutes = 0;
  item.lMergeStartTime = 0;
  return commodity;
}

void CVeskPriceVolumeINTChart::ApplySession(SCurveItem& item, LONG open, LONG close) {
  SetSessionTimes(item, open, close);
  m_nPostCloseMinutes = 0;
  m_lExtCloseTime = m_VolumeRange.lClampTime = item.lExtCloseTime = item.lCloseTime;
  UpdatePassivateData(0);
}

void CVeskPriceVolumeINTChart::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = StartRegistration(commodityId);
  if (!commodity) return;
  SCurveItem& item = m_vecCurveItem[0];
  LONG open = 0, close = 0;
  QueryINTSession(item, open, close);
  ApplySession(item, open, close);
  DoRegister(commodityId);
  SetMarketParameter(item.lOpenTime, item.lCloseTime, TRUE);
  if (item.bAssignPrice) SetPriceRangeScale(eDayRange);
}

void CVeskPriceVolumeINTChart::UnregisterTrigger() {
  const SCurveItem& item = Item(0);
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  DoUnRegister(item.dwCommodityID);
  m_bShowQueryLine = FALSE;
}

// Foreign curves rise and fall in the layout's bid and ask curve colours, their bars in its value colour.
void CVeskPriceVolumeINTChart::SetChartColors() {
  CVeskPriceVolumeChart::SetChartColors();
  m_PriceChart.SetUpCurveColor(VeskLayoutColorConvert::GetBidCurveColor());
  m_PriceChart.SetDownCurveColor(VeskLayoutColorConvert::GetAskCurveColor());
  m_VolumeChart.SetVolumeBarColor(VeskLayoutColorConvert::GetChartValueColor());
}
