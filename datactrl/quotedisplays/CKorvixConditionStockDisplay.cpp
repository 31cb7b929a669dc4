#include "CKorvixConditionStockDisplay.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "EraseWithColor.h"
#include "VeskDrawing.h"
#include "platform/CodePage.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixConditionStockDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixConditionStockDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr char kConditionComma[] = "，";
constexpr char kConditionAnd[] = "且";

CKorvixFontHolder* ConditionFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& ConditionWindowClass() {
  static const CString name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

void ConditionReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

CKorvixConditionStockDisplay::CKorvixConditionStockDisplay() {
  ConditionWindowClass();
  if (CKorvixFontHolder* fonts = ConditionFonts()) m_pTextFont = fonts->GetFont();
}

CKorvixConditionStockDisplay::~CKorvixConditionStockDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixConditionStockDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(ConditionWindowClass(), "ConditionStockDisplay", style, rect, parent, id);
}

int CKorvixConditionStockDisplay::OnCreate(LPCREATESTRUCT create) {
  return CKorvixControlWnd::OnCreate(create) == -1 ? -1 : 0;
}

void CKorvixConditionStockDisplay::OnDestroy() {
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixConditionStockDisplay::SetShowString(const CString& first, const CString& condition, const CString& name) {
  m_strFirst = first;
  m_strCondition = condition;
  m_strName = name;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvixConditionStockDisplay::BreakConditionLines(const CString& condition) {
  // Positions and lengths are those of the text written in Big5, as the condition lists count them.
  std::string copy = condition.str();
  int count = 0;
  bool breakAnd = false;
  while (!copy.empty()) {
    const size_t comma = copy.find(kConditionComma);
    if (copy.find(kConditionAnd) != std::string::npos) {
      ++count;
      breakAnd = true;
    }
    if (comma == std::string::npos) {
      if (count == 0) breakAnd = true;
      break;
    }
    ++count;
    const size_t big5Position = Platform::Big5Width(std::string_view(copy).substr(0, comma));
    copy.erase(0, comma + sizeof(kConditionComma) - 1);
    if (big5Position > 30) breakAnd = true;
  }
  std::string text = condition.str();
  if (count < 3) {
    ConditionReplaceAll(text, kConditionComma, "\n");
    if (breakAnd) ConditionReplaceAll(text, kConditionAnd, std::string("\n") + kConditionAnd);
  }
  return CString(text);
}

void CKorvixConditionStockDisplay::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.Width() < 0) return;
  if (m_nOnlyShowReport)
    DrawSingleLine(dc, client);
  else
    DrawMultiLine(dc, client);
}

void CKorvixConditionStockDisplay::DrawMultiLine(CDC& dc, const CRect& rect) {
  CFont* old = m_pTextFont ? dc.SelectObject(m_pTextFont) : nullptr;
  CKorvixFontHolder* fonts = ConditionFonts();
  const int s = static_cast<int>(fonts ? fonts->ConvertReportLevelToSize(CLineFont::ReportFontLevel2) : 12);
  CString heading("條件說明");
  if (!m_strName.IsEmpty()) heading.Format("( %s )條件說明", m_strName.GetString());
  // The heading's box is as tall as the heading in the text font (the report level's size less 2
  // is shorter than that font's cell), and the frame's top edge still runs through its middle.
  const int h = std::max(s - 2, static_cast<int>(dc.GetTextExtent(heading).cy));
  const int g = h / 2;
  VeskUtility::DrawColorEdge(&dc, CRect(rect.left + 1, rect.top + g, rect.right - 5, rect.bottom),
                             DisplayPaletteColor(336), 1, VeskUtility::EDGE_ALL);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(DisplayPaletteColor(300));
  CRect headingRect(rect.left + 5, rect.top, rect.right, rect.top + h);
  dc.DrawText(heading, &headingRect, DT_CENTER);
  dc.SetTextColor(DisplayPaletteColor(324));
  CRect body(rect.left + g, rect.top + h + 5, rect.right - 5, rect.bottom);
  dc.DrawText(BreakConditionLines(m_strCondition), &body, DT_WORDBREAK | DT_WORD_ELLIPSIS);
  if (old) dc.SelectObject(old);
}

void CKorvixConditionStockDisplay::DrawSingleLine(CDC& dc, const CRect& rect) {
  dc.FillSolidRect(&rect, DisplayPaletteColor(304));
  CString label(" 條件說明: ");
  if (!m_strName.IsEmpty()) label.Format(" ( %s ) 條件說明: ", m_strName.GetString());
  CFont* old = m_pTextFont ? dc.SelectObject(m_pTextFont) : nullptr;
  const CSize extent = dc.GetTextExtent(label);
  const int e = (rect.bottom - extent.cy - rect.top) / 2;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(DisplayPaletteColor(300));
  CRect labelRect(rect.left + 5, rect.top + e, rect.left + extent.cx - 3, rect.bottom - e);
  dc.DrawText(label, &labelRect, DT_CENTER);
  dc.SetTextColor(DisplayPaletteColor(324));
  CRect text(rect.left + extent.cx + 7, rect.top + 3, rect.right, rect.bottom);
  dc.DrawText(m_strCondition, &text, DT_WORDBREAK | DT_BOTTOM | DT_WORD_ELLIPSIS);
  if (old) dc.SelectObject(old);
}

BOOL CKorvixConditionStockDisplay::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, DisplayPaletteColor(177)); }
