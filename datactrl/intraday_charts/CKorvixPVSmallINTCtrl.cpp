#include "CKorvixPVSmallINTCtrl.h"

#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixPVSmallINTCtrl, CVeskPriceVolumeINTChart)

BEGIN_MESSAGE_MAP(CKorvixPVSmallINTCtrl, CVeskPriceVolumeINTChart)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CVeskPriceVolumeChart::SPolicy CKorvixPVSmallINTCtrl::SmallINTPolicy() {
  SPolicy policy = InternationalPolicy();
  policy.windowName = "KorvixPVSmallINTCtrl";
  policy.small = true;
  policy.nameLabel = true;
  policy.highLowStyle = 1;
  policy.gridTopTwoThirds = true;
  return policy;
}

CKorvixPVSmallINTCtrl::CKorvixPVSmallINTCtrl() : CKorvixPVSmallINTCtrl(SmallINTPolicy()) {}

CKorvixPVSmallINTCtrl::CKorvixPVSmallINTCtrl(const SPolicy& policy) : CVeskPriceVolumeINTChart(policy) {
  m_bLogRatio = FALSE;
  m_nYGridCount = 6;
}

CKorvixPVSmallINTCtrl::~CKorvixPVSmallINTCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixPVSmallINTCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeINTChart::OnCreate(create) == -1) return -1;
  m_bShowAvgLine = FALSE;
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    m_pChartFont = fonts->GetSmallFont();
    m_PriceChart.SetFont(m_pChartFont);
    m_VolumeChart.SetFont(m_pChartFont);
  }
  ReSetBmpDeflate();
  return 0;
}

void CKorvixPVSmallINTCtrl::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity || !VeskDataLib::QueryCommodity(commodityId)) return;
  SetNameLabel(commodityId);
  CVeskPriceVolumeINTChart::RegisterTrigger(commodityId);
}

void CKorvixPVSmallINTCtrl::UnregisterTrigger() {
  m_strStockName.Empty();
  const SCurveItem& item = Item(0);
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  DoUnRegister(item.dwCommodityID);
  m_vecCurveItem[0].dwCommodityID = kNoCommodity;
  CKorvixControlWnd::SetCommodityID(kNoCommodity);
}

void CKorvixPVSmallINTCtrl::SetPriceRangeScale(EnRangeScale scale) {
  m_eRangeScale = scale;
  ColourRangeTexts(scale);
  m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
}
