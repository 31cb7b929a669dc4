#include "CKorvixCheckReplyDlg.h"

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDialogTemplates.h"

BEGIN_MESSAGE_MAP(CKorvixCheckReplyDlg, CKorvixOrderDlgBase)
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
END_MESSAGE_MAP()

int CKorvixCheckReplyDlg::UnitHeight() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? static_cast<int>(holder->GetUnitHeight()) : 16;
}

CKorvixCheckReplyDlg::CKorvixCheckReplyDlg(CWnd* parent, CFont* font1, CFont* font2, int x, int y, int width,
                                           int height, std::deque<SRowData>& rows, int number,
                                           std::deque<CString>& lines, int labelWeight, int valueWeight,
                                           COLORREF background, COLORREF labelBackground, COLORREF valueBackground,
                                           COLORREF valueTextColour)
    : CKorvixOrderDlgBase(KorvixDialogTemplates::Use(KorvixDialogTemplates::kOrderReply), parent, 450),
      m_pParent(parent),
      m_rows(rows),
      m_lines(lines),
      m_nNumber(number),
      m_crBackground(background),
      m_crValueText(valueTextColour),
      m_pFont1(font1),
      m_pFont2(font2) {
  const int rowCount = static_cast<int>(m_rows.size());
  m_grid.SetFont(m_pFont1);
  m_grid.ShowGridLine(TRUE);
  m_grid.SetGridLineColor(PaletteColor(302));
  m_grid.SetFiledSize(rowCount, 2, TRUE);
  const unsigned long weights[2] = {static_cast<unsigned long>(labelWeight), static_cast<unsigned long>(valueWeight)};
  m_grid.SetPercentage(weights, 2);
  for (int r = 0; r < rowCount; ++r) {
    CString label, value;
    label.Format("%s ", m_rows[r].label.GetString());
    value.Format(" %s", m_rows[r].value.GetString());
    m_grid.SetString(r, 0, label);
    m_grid.SetFieldDrawTextStyle(r, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_grid.SetFieldBkColor(r, 0, labelBackground);
    m_grid.SetFieldTextColor(r, 0, PaletteColor(304));
    m_grid.SetString(r, 1, value);
    m_grid.SetFieldDrawTextStyle(r, 1, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    m_grid.SetFieldBkColor(r, 1, valueBackground);
    m_grid.SetFieldTextColor(r, 1, valueTextColour);
    m_grid.SetFieldDrawTextBackupFont(r, 1, m_pFont2);
  }
  // The rows, lines, title and buttons fill the client area; the modal frame and the client edge
  // come on top of it, or the buttons would cover the last row.
  const int frame = 2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYEDGE));
  m_nHeight = (rowCount + static_cast<int>(m_lines.size()) + 2) * (UnitHeight() + 5) + frame;
  m_nX = CentredStart(x, width, m_nWidth);
  m_nY = CentredStart(y, height, m_nHeight);
  SetBrushColor(m_crBackground);
}

BOOL CKorvixCheckReplyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowPos(nullptr, m_nX, m_nY, m_nWidth, m_nHeight, SWP_FRAMECHANGED);
  CreateYesNoButtons(m_btnConfirm, m_btnCancel, m_pFont2);
  CloseIME_UseEnglist();
  return TRUE;
}

BOOL CKorvixCheckReplyDlg::PreTranslateMessage(MSG* pMsg) { return PreTranslateYesNo(pMsg, "FOrder_"); }

CRect CKorvixCheckReplyDlg::GetCtrlPos(CRect area, int part) const {
  const int u = UnitHeight();
  const int n = static_cast<int>(m_rows.size()), m = static_cast<int>(m_lines.size());
  const int q = area.Width() / 4;
  const int gridBottom = area.top + u + 1 + n * (u + 5);
  switch (part) {
    case -1: return CRect(area.left, area.top - 1, area.right, area.top + u + 1);
    case -2: return CRect(area.left, area.top + u + 1, area.right, gridBottom);
    case -5: return CRect(area.left, gridBottom, area.right, gridBottom + m * u);
    case -3: return CRect(area.left, area.bottom - u + 2, area.left + q, area.bottom);
    case -4: return CRect(area.right - q, area.bottom - u + 2, area.right, area.bottom);
    default: return CRect(0, 0, 0, 0);
  }
}

void CKorvixCheckReplyDlg::PaintText(CVeskMemDC& dc, CRect rect, int isTitle) {
  rect.bottom -= 2;
  if (isTitle) {
    CFont* old = m_pFont1 ? dc.SelectObject(m_pFont1) : nullptr;
    dc.SetTextColor(PaletteColor(304));
    dc.DrawText(m_strTitle, &rect, DT_CENTER | DT_BOTTOM);
    if (old) dc.SelectObject(old);
    return;
  }
  CString text;
  for (const CString& line : m_lines) text += line + "\n";
  if (text.IsEmpty()) return;
  CFont* old = m_pFont2 ? dc.SelectObject(m_pFont2) : nullptr;
  dc.FillSolidRect(rect, PaletteColor(304));
  dc.SetTextColor(PaletteColor(306));
  dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER);
  if (old) dc.SelectObject(old);
}

void CKorvixCheckReplyDlg::OnPaint() {
  PaintBuffered(m_crBackground, [this](CVeskMemDC& dc, const CRect& client) {
    CRect area = client;
    area.DeflateRect(3, 3);
    const CRect gridRect = GetCtrlPos(area, -2);
    m_grid.DrawDC(&dc, &gridRect);
    dc.FillSolidRect(CRect(area.left, gridRect.bottom - static_cast<int>(m_rows.size()) + 2, area.right, area.bottom),
                     m_crBackground);
    PaintText(dc, GetCtrlPos(area, -1), 1);
    PaintText(dc, GetCtrlPos(area, -5), 0);
    PlaceAndPaintButton(m_btnConfirm, GetCtrlPos(area, -3), dc);
    PlaceAndPaintButton(m_btnCancel, GetCtrlPos(area, -4), dc);
  });
}

LRESULT CKorvixCheckReplyDlg::OnBtnClick(WPARAM wParam, LPARAM) { return AnswerYesNoButton(wParam, "FOrder_"); }
