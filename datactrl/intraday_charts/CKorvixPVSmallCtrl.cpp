#include "CKorvixPVSmallCtrl.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityTradingHelper.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"

using namespace IntradayChart;

BEGIN_MESSAGE_MAP(CKorvixPVSmallCtrl, CVeskPriceVolumeChart)
  ON_WM_CREATE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
CVeskPriceVolumeChart::SPolicy SmallPolicy() {
  CVeskPriceVolumeChart::SPolicy policy;
  policy.windowName = "KorvixPVSmallCtrl";
  policy.limitUpThousandths = 1035;
  policy.limitDownThousandths = 965;
  policy.highLow = {43, 100};
  policy.appendable = false;
  policy.small = true;
  policy.nameLabel = true;
  policy.highLowStyle = 1;
  policy.zeroTimesGoOn = true;
  policy.logTag = "[F3]";
  return policy;
}
}  // namespace

CKorvixPVSmallCtrl::CKorvixPVSmallCtrl() : CVeskPriceVolumeChart(SmallPolicy()) {
  m_bLogRatio = FALSE;
  m_nYGridCount = 6;
}

CKorvixPVSmallCtrl::~CKorvixPVSmallCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixPVSmallCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeChart::OnCreate(create) == -1) return -1;
  m_bShowAvgLine = FALSE;  // a cell has no average line and reads no user setting for it
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    m_pChartFont = fonts->GetSmallFont();
    m_PriceChart.SetFont(m_pChartFont);
    m_VolumeChart.SetFont(m_pChartFont);
  }
  ReSetBmpDeflate();
  ColourRangeTexts(m_eRangeScale);  // the scale the last small chart kept
  return 0;
}

BOOL CKorvixPVSmallCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == Item(0).dwCommodityID) return FALSE;
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  CKorvixControlWnd::SetCommodityID(commodityId);
  SetLeftCharsByMarket();
  m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

void CKorvixPVSmallCtrl::SetLeftCharsByMarket() {
  const int market = Item(0).eMarketType;
  if ((market >= 1 && market <= 4) || market == 16) {
    SetLeftCharCount(8);
  } else if (market == 5 || market == 6 || market == 7 || (market >= 17 && market <= 21)) {
    if (market != 5 && market != 6) m_bLogRatio = FALSE;
    SetLeftCharCount(7);
  } else if (market >= 10 && market <= 15) {
    if (market == 12 || market == 15) m_bLogRatio = FALSE;
    SetLeftCharCount(9);
  }
  m_bReloadData = m_bRedrawData = TRUE;
}

void CKorvixPVSmallCtrl::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity || commodityId == Item(0).dwCommodityID || !VeskDataLib::QueryCommodity(commodityId))
    return;
  SetNameLabel(commodityId);
  CVeskPriceVolumeChart::RegisterTrigger(commodityId);
}

void CKorvixPVSmallCtrl::UnregisterTrigger() {
  m_strStockName.Empty();
  CVeskPriceVolumeChart::UnregisterTrigger();
  CKorvixControlWnd::SetCommodityID(kNoCommodity);
}

void CKorvixPVSmallCtrl::SetPriceRangeScale(EnRangeScale scale) {
  m_eRangeScale = scale;
  VeskConfig::CGlobalSetting::Instance().SetLastF7RangeScale(scale);
  ColourRangeTexts(scale);
  m_bReloadData = m_bRedrawData = TRUE;
  UpdateChart();
}

void CKorvixPVSmallCtrl::ShowLogRatio(BOOL on) {
  m_bLogRatio = on;
  m_bRedrawData = TRUE;
  UpdateChart();
}

LRESULT CKorvixPVSmallCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (!IsValidCommodityID() || static_cast<UINT>(wParam) != Item(0).dwCommodityID) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    const auto* base = VeskDataLib::GetCommodityGroupData_(Item(0).dwCommodityID, VeskDataGroup::eCommonPassivatePriceVolumeData);
    if (!base) return 0;
    {
      VeskDataGroup::CBaseDataLock lock(base);
      const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(base);
      if (!passive) return 0;
      uint8_t orders[32];
      const uint8_t count = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), orders, 0xFFFFFFFFu);
      SCurveItem& item = m_vecCurveItem[0];
      using Passive = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
      for (uint8_t o = 0; o < count; ++o) {
        switch (orders[o]) {
          case Passive::RefPrice:
            // A missing reference falls back to the open, and for a new listing to 1000.
            item.lRefPrice = passive->RefPrice;
            if (item.lRefPrice == kNoPrice) item.lRefPrice = passive->OpenPrice;
            if (item.lRefPrice == kNoPrice && CommodityHelper::IsNewStock(VeskDataLib::QueryCommodity(wParam)))
              item.lRefPrice = 1000;
            break;
          case Passive::CeilingPrice: item.lCeilingPrice = passive->CeilingPrice; break;
          case Passive::FloorPrice: item.lFloorPrice = passive->FloorPrice; break;
          case Passive::OpenPrice: item.lOpenPrice = passive->OpenPrice; break;
          case Passive::OpenTime:
          case Passive::CloseTime: TakeSessionTimesAgain(); break;
          default: break;
        }
      }
    }
    UpdatePassivateData(0);
    m_bReloadData = m_bRedrawData = TRUE;
    if (m_bReady) RedrawAtOnce();
    return 1;
  }
  if (group == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    UpdateChartByRule();
    ++m_nTickTriggerCount;
  }
  return 1;
}
