#include "CKorvixStockAnalysis.h"

#include "CLineFont.h"
#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskTickListCore.h"

IMPLEMENT_DYNCREATE(CKorvixStockAnalysis, TextPageDisplay)

BEGIN_MESSAGE_MAP(CKorvixStockAnalysis, TextPageDisplay)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_STOCK_ANALYSIS_IN, OnStockAnalysisIn)
END_MESSAGE_MAP()

CKorvixStockAnalysis::CKorvixStockAnalysis() : TextPageDisplay("KorvixStockAnalysis") {}

CKorvixStockAnalysis::~CKorvixStockAnalysis() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pLineFont;
}

int CKorvixStockAnalysis::OnCreate(LPCREATESTRUCT create) {
  if (TextPageDisplay::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  return 0;
}

void CKorvixStockAnalysis::OnDestroy() {
  m_skin.DeleteAll();
  UnRegisterStockAnalysis();
  TextPageDisplay::OnDestroy();
}

void CKorvixStockAnalysis::PaintDetail(CDC* dc, CRect rect) {
  if (!dc) return;
  rect.bottom -= 27;
  PaintAllObject(*dc, rect);
}

void CKorvixStockAnalysis::RegisterStockAnalysis(UINT commodityId) {
  VeskDataLib::RegisterStockAnalysis(GetSafeHwnd(), static_cast<int>(commodityId));
}

void CKorvixStockAnalysis::UnRegisterStockAnalysis() {
  if (m_uRegistered != kNoCommodity && m_bSubscribed)
    VeskDataLib::UnregisterStockAnalysis(GetSafeHwnd(), static_cast<int>(m_uRegistered));
  m_bSubscribed = FALSE;
  m_uRegistered = kNoCommodity;
}

BOOL CKorvixStockAnalysis::SetCommodityID(UINT commodityId) {
  UnRegisterStockAnalysis();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  m_strText = kPlaceholder;
  const TextPage placeholder = {{kPlaceholder, VeskTickList::PaletteColor(318)}};
  WriteTextPage(m_page, placeholder);
  const LONG type = CommodityHelper::GetStockType(commodity);
  m_uRegistered = commodityId;
  if ((type == 1 || type == 10 || type == 20) && !CommodityHelper::GetIsAlteredTradingMethod(commodity)) {
    RegisterStockAnalysis(commodityId);
    m_bSubscribed = TRUE;
    return TRUE;
  }
  return FALSE;
}

LRESULT CKorvixStockAnalysis::OnStockAnalysisIn(WPARAM wParam, LPARAM lParam) {
  if (m_uRegistered == kNoCommodity || static_cast<UINT>(wParam) != m_uRegistered) return 0;
  m_strText = lParam ? CString(reinterpret_cast<const char*>(lParam)) : CString();
  WriteTextPage(m_page, BuildTextPage(m_strText));
  ShowFromTop();
  return 1;
}
