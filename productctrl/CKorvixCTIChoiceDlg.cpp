#include "CKorvixCTIChoiceDlg.h"

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDialogTemplates.h"

BEGIN_MESSAGE_MAP(CKorvixCTIChoiceDlg, CKorvixOrderDlgBase)
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
END_MESSAGE_MAP()

namespace {

const UINT kChoiceOkId = 7;
const UINT kChoiceCancelId = 8;
// The record's texts after the byte: two texts, then name and account of each customer.
const int kFirstCustomerField = 2;

CFont* ChoiceProductFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetFont() : nullptr;
}

}  // namespace

CKorvixCTIChoiceDlg::CKorvixCTIChoiceDlg(CWnd* parent, int x, int y, int width, int height,
                                         VeskConfig::CTILINE& line, int lineNumber, int)
    : CKorvixOrderDlgBase(KorvixDialogTemplates::Use(KorvixDialogTemplates::kCTIChoice), parent, 300, 200),
      m_line(line),
      m_nLineNumber(lineNumber),
      m_crNormalText(PaletteColor(322)),
      m_crFocusText(PaletteColor(322)) {
  m_nX = CentredStart(x, width, m_nWidth);
  const int d = (height - m_nHeight) / 2;
  m_nY = d >= 0 ? y + d : y + height - m_nHeight;
  InitializeDisplay();
  SetFocusIndex(0);
}

CString CKorvixCTIChoiceDlg::GetCustomerName(int k) const {
  return (k >= 0 && k < kCustomerCount) ? m_line.strField[kFirstCustomerField + 2 * k] : CString();
}

CString CKorvixCTIChoiceDlg::GetCustomerAccount(int k) const {
  return (k >= 0 && k < kCustomerCount) ? m_line.strField[kFirstCustomerField + 2 * k + 1] : CString();
}

void CKorvixCTIChoiceDlg::InitializeDisplay() {
  const unsigned long weights[2] = {5, 5};
  for (int i = 0; i <= kCustomerCount; ++i) {
    CVeskDisplay& row = m_rows[i];
    row.SetFont(ChoiceProductFont());
    row.ShowGridLine(TRUE);
    row.SetGridLineColor(PaletteColor(302));
    row.SetFiledSize(1, 2, TRUE);
    row.SetPercentage(weights, 2);
    for (int c = 0; c < 2; ++c) {
      row.SetFieldDrawTextStyle(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      row.SetFieldBkColor(0, c, RGB(113, 184, 255));
      row.SetFieldTextColor(0, c, RGB(30, 30, 30));
    }
  }
  m_rows[0].SetString(0, 0, CString("  客戶名稱  "));
  m_rows[0].SetString(0, 1, CString("  客戶帳號  "));
  for (int k = 0; k < kCustomerCount; ++k) {
    m_rows[k + 1].SetString(0, 0, GetCustomerName(k));
    m_rows[k + 1].SetString(0, 1, GetCustomerAccount(k));
  }
}

void CKorvixCTIChoiceDlg::SetFocusIndex(int index) {
  m_nFocusIndex = index;
  for (int k = 0; k < kCustomerCount; ++k) {
    const bool focus = k == index;
    for (int c = 0; c < 2; ++c) {
      m_rows[k + 1].SetFieldDrawTextStyle(0, c, focus ? (DT_CENTER | DT_SINGLELINE)
                                                      : (DT_CENTER | DT_BOTTOM | DT_SINGLELINE));
      m_rows[k + 1].SetFieldBkColor(0, c, focus ? m_crFocusBk : m_crNormalBk);
      m_rows[k + 1].SetFieldTextColor(0, c, focus ? m_crFocusText : m_crNormalText);
    }
  }
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

BOOL CKorvixCTIChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowPos(nullptr, m_nX, m_nY, m_nWidth, m_nHeight, SWP_FRAMECHANGED);
  CreateChoiceButton(m_btnOK, kChoiceOkId, "確定(Enter)", nullptr);
  CreateChoiceButton(m_btnCancel, kChoiceCancelId, "取消(Esc)", nullptr);
  SetFocusIndex(0);
  return TRUE;
}

void CKorvixCTIChoiceDlg::OnOK() {
  // An empty row names nobody: the caller would take an empty account for the next order.
  if (GetCustomerAccount(m_nFocusIndex).IsEmpty()) return;
  CDialog::OnOK();
}

CRect CKorvixCTIChoiceDlg::GetCtrlPos(CRect area, int part) const {
  const int r = (area.Height() - 10) / 7, t = area.Width() / 3;
  auto bottomOf = [&](int k) { return area.top + 2 * r + 6 + k * (r + 1); };
  if (part == 1) return CRect(area.left, area.top, area.right, area.top + r);
  if (part >= 2 && part <= 6) {
    const int b = bottomOf(part - 2);
    return CRect(area.left + 5, b - r - 2, area.right - 5, b);
  }
  if (part == 7) return CRect(area.left + 5, bottomOf(4) + 7, area.left + t, area.bottom - 2);
  if (part == 8) return CRect(area.right - t, bottomOf(4) + 7, area.right - 5, area.bottom - 2);
  return CRect(0, 0, 0, 0);
}

void CKorvixCTIChoiceDlg::PaintTitle(CVeskMemDC& dc, CRect rect) {
  rect.bottom -= 2;
  CFont* font = ChoiceProductFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CString line;
  line.Format("[ 線路 %d ]", m_nLineNumber);
  dc.SetTextColor(RGB(128, 0, 64));
  dc.DrawText(line, &rect, DT_VCENTER);
  dc.SetTextColor(PaletteColor(304));
  dc.DrawText(CString("CTI帳號選擇"), &rect, DT_CENTER | DT_VCENTER);
  if (old) dc.SelectObject(old);
}

void CKorvixCTIChoiceDlg::OnPaint() {
  PaintBuffered(RGB(0, 170, 255), [this](CVeskMemDC& dc, const CRect& client) {
    PaintTitle(dc, GetCtrlPos(client, 1));
    for (int i = 0; i <= kCustomerCount; ++i) {
      const CRect rect = GetCtrlPos(client, i + 2);
      m_rows[i].DrawDC(&dc, &rect);
    }
    PlaceAndPaintButton(m_btnOK, GetCtrlPos(client, 7), dc);
    PlaceAndPaintButton(m_btnCancel, GetCtrlPos(client, 8), dc);
  });
}

BOOL CKorvixCTIChoiceDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_UP: SetFocusIndex(m_nFocusIndex == 0 ? kCustomerCount - 1 : m_nFocusIndex - 1); break;
      case VK_DOWN: SetFocusIndex(m_nFocusIndex == kCustomerCount - 1 ? 0 : m_nFocusIndex + 1); break;
      case VK_RETURN: OnOK(); break;
      case VK_ESCAPE: OnCancel(); break;
      default: break;
    }
  } else if (pMsg->message == WM_LBUTTONDOWN) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    for (int k = 0; k < kCustomerCount; ++k) {
      if (GetCtrlPos(client, k + 3).PtInRect(point)) {
        SetFocusIndex(k);
        break;
      }
    }
  } else if (pMsg->message == WM_LBUTTONDBLCLK) {
    OnOK();
  }
  if (!::IsWindow(m_hWnd)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CKorvixCTIChoiceDlg::OnBtnClick(WPARAM wParam, LPARAM) {
  if (wParam == kChoiceOkId)
    OnOK();
  else if (wParam == kChoiceCancelId)
    CDialog::OnCancel();
  return 1;
}
