#include "CKorvixStockAnalysis.h"

#include <string>

#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixStockAnalysis, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixStockAnalysis, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_STOCK_ANALYSIS_IN, OnStockAnalysisIn)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
END_MESSAGE_MAP()

namespace {
constexpr UINT kAnalysisPageId = static_cast<UINT>(-1);
const char* const kAnalysisSections[6] = {"A. [", "B. [", "C. [", "D. [", "E. [", "F. ["};

std::string TrimRightBlanks(std::string text) {
  const size_t last = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}
}  // namespace

CKorvixStockAnalysis::CKorvixStockAnalysis() {
  AfxInitRichEdit();
  CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS);
}

CKorvixStockAnalysis::~CKorvixStockAnalysis() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pLineFont;
}

BOOL CKorvixStockAnalysis::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), "KorvixStockAnalysis", style, rect, parent,
                      id);
}

CString CKorvixStockAnalysis::GetSectionName(int index) {
  return index >= 0 && index < 6 ? CString(kAnalysisSections[index]) : CString();
}

int CKorvixStockAnalysis::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  m_page.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_MULTILINE, CRect(0, 0, 0, 0), this,
                kAnalysisPageId);
  m_page.SetTextColor(VeskTickList::PaletteColor(180));
  m_page.SetBkColor(VeskTickList::PaletteColor(177));
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder())
    if (CFont* font = fonts->GetFont())
      m_page.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  m_page.DisableSelectFocus();
  m_skin.Skin(m_page);
  return 0;
}

void CKorvixStockAnalysis::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  CRect client;
  GetClientRect(&client);
  client.left += 3;
  CWnd* holder = m_page.GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  if (frame && frame != this) frame->MoveWindow(&client, TRUE);
  else if (m_page.GetSafeHwnd()) m_page.MoveWindow(&client, TRUE);
}

void CKorvixStockAnalysis::PaintAllObject(CDC& dc, const CRect& client) {
  VeskUtility::DrawColorEdge(&dc, CRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1),
                             m_crFrame, 1, VeskUtility::EDGE_LEFT_RIGHT);
  if (!m_page.GetSafeHwnd()) return;
  CRect format(client.left + 4, client.top + 6, client.right - 28, client.bottom - 1);
  m_page.ShowScrollBar(SB_VERT, FALSE);
  m_page.SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  m_page.ShowScrollBar(SB_VERT, TRUE);
}

void CKorvixStockAnalysis::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  PaintAllObject(dc, client);
}

BOOL CKorvixStockAnalysis::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixStockAnalysis::OnDestroy() {
  m_skin.DeleteAll();
  UnRegisterStockAnalysis();
  CKorvixControlWnd::OnDestroy();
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

void CKorvixStockAnalysis::PaserUserKey(UINT key) {
  if (!m_page.GetSafeHwnd()) return;
  if (key == 5) m_page.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (key == 6) m_page.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
}

LRESULT CKorvixStockAnalysis::OnStockAnalysisIn(WPARAM wParam, LPARAM lParam) {
  if (m_uRegistered == kNoCommodity || static_cast<UINT>(wParam) != m_uRegistered) return 0;
  m_strText = lParam ? CString(reinterpret_cast<const char*>(lParam)) : CString();
  WriteTextPage(m_page, BuildTextPage(m_strText));
  if (m_page.GetSafeHwnd()) m_page.SendMessage(WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvixStockAnalysis::OnKorvixColorChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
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
