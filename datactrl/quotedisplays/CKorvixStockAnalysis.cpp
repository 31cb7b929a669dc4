#include "CKorvixStockAnalysis.h"

#include <string>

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

namespace {
const char* const kAnalysisSections[6] = {"A. [", "B. [", "C. [", "D. [", "E. [", "F. ["};

std::string TrimRightBlanks(std::string text) {
  const size_t last = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}
}  // namespace

CKorvixStockAnalysis::CKorvixStockAnalysis() : TextPageDisplay("KorvixStockAnalysis") {}

CKorvixStockAnalysis::~CKorvixStockAnalysis() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pLineFont;
}

CString CKorvixStockAnalysis::GetSectionName(int index) {
  return index >= 0 && index < 6 ? CString(kAnalysisSections[index]) : CString();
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

TextPage CKorvixStockAnalysis::BuildTextPage(const CString& report) {
  const std::string text(report.GetString(), static_cast<size_t>(report.GetLength()));
  const COLORREF body = VeskTickList::PaletteColor(306);
  const COLORREF title = VeskTickList::PaletteColor(324);
  TextPage page;
  // Without any line break there is no heading and no section title: the whole report is body.
  const size_t headingEnd = text.find('\n');
  if (headingEnd == std::string::npos) {
    page.push_back({"", VeskTickList::PaletteColor(298)});
    if (!text.empty()) page.push_back({report, body});
    page.push_back({"以上資料僅供參考\n", VeskTickList::PaletteColor(326)});
    return page;
  }
  page.push_back({CString(text.substr(0, headingEnd).c_str()), VeskTickList::PaletteColor(298)});
  size_t p = headingEnd + 1;
  for (const char* marker : kAnalysisSections) {
    const size_t at = p <= text.size() ? text.find(marker, p) : std::string::npos;
    if (at == std::string::npos) continue;
    if (at > p) page.push_back({CString(TrimRightBlanks(text.substr(p, at - p)).c_str()), body});
    // A title without a line break after it runs to the end of the report, and nothing follows.
    const size_t lineEnd = text.find('\n', at);
    const size_t titleEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    page.push_back({CString(("\n" + text.substr(at, titleEnd - at)).c_str()), title});
    p = titleEnd;
  }
  if (p < text.size()) page.push_back({CString(text.substr(p).c_str()), body});
  page.push_back({"以上資料僅供參考\n", VeskTickList::PaletteColor(326)});
  return page;
}
