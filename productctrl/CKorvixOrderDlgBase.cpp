#include "CKorvixOrderDlgBase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CGlobalSetting.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "VeskDrawing.h"
#include "platform/Exceptions.h"
#include "platform/FileFind.h"
#include "platform/Imm.h"
#include "platform/PaintDC.h"
#include "platform/Time.h"

namespace {
// Confirmations within one second are a person's pace: far fewer than this.
constexpr int kMaxSnapshotsPerSecond = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CKorvixOrderDlgBase, CDialog)
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
END_MESSAGE_MAP()

CKorvixOrderDlgBase::CKorvixOrderDlgBase(UINT templateId, CWnd* parent, int width, int height)
    : CDialog(templateId, parent), m_nWidth(width), m_nHeight(height) {}

COLORREF CKorvixOrderDlgBase::PaletteColor(UINT index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

void CKorvixOrderDlgBase::CreateChoiceButton(CKorvixDrawButton& button, UINT id, const char* caption,
                                             CFont* captionFont) {
  button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
  button.SetTextString(caption);
  button.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  button.SetBkGradientColor(0, 64, 0, 0, 153, 0);
  button.SetTextColor(PaletteColor(298));
  button.SetTextHoverColor(PaletteColor(324));
  button.SetEdgeColor(PaletteColor(177));
  if (captionFont) button.SetCtrlFont(captionFont);
}

void CKorvixOrderDlgBase::PlaceAndPaintButton(CKorvixDrawButton& button, const CRect& rect, CVeskMemDC& dc) {
  button.MoveBtnPos(rect);
  button.PaintBtn(dc);
}

void CKorvixOrderDlgBase::CreateYesNoButtons(CKorvixDrawButton& confirm, CKorvixDrawButton& cancel,
                                             CFont* captionFont) {
  CreateChoiceButton(confirm, static_cast<UINT>(kConfirmButtonId), "(Y) 確定 ", captionFont);
  CreateChoiceButton(cancel, static_cast<UINT>(kCancelButtonId), "(N) 放棄 ", captionFont);
}

LRESULT CKorvixOrderDlgBase::AnswerYesNoButton(WPARAM buttonId, const char* snapshotPrefix) {
  if (m_bClosing) return 0;
  const int id = static_cast<int>(buttonId);
  if (id == kConfirmButtonId)
    ConfirmChoice(snapshotPrefix);
  else if (id == kCancelButtonId)
    DeclineChoice();
  return 1;
}

void CKorvixOrderDlgBase::PaintBuffered(COLORREF background,
                                        const std::function<void(CVeskMemDC&, const CRect&)>& paint) {
  CPaintDC paintDC(this);
  if (m_bClosing) return;
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paintDC, &client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(client, background);
  paint(dc, client);
}

BOOL CKorvixOrderDlgBase::PreTranslateYesNo(MSG* pMsg, const char* snapshotPrefix) {
  if (m_bClosing) return TRUE;
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        return TRUE;
      // A letter's key code is its capital, shifted or not; the lower-case codes are F10 and the
      // keypad's "." and must not send or drop an order.
      case 'Y':
        ConfirmChoice(snapshotPrefix);
        return TRUE;
      case 'N':
        m_bClosing = TRUE;
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CKorvixOrderDlgBase::ConfirmChoice(const char* snapshotPrefix) {
  m_bClosing = TRUE;
  SaveOrderSnapshot(snapshotPrefix);
  OnOK();
}

void CKorvixOrderDlgBase::DeclineChoice() {
  m_bClosing = TRUE;
  CDialog::OnCancel();
}

void CKorvixOrderDlgBase::CloseIME_UseEnglist() {
  HIMC context = ::ImmGetContext(m_hWnd);
  if (!context) return;
  if (::ImmGetOpenStatus(context)) ::ImmSetOpenStatus(context, FALSE);
  ::ImmReleaseContext(m_hWnd, context);
}

void CKorvixOrderDlgBase::SetBrushColor(COLORREF color) {
  if (color == m_crBrush && m_brush.GetSafeHandle()) return;
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(color);
  m_crBrush = color;
}

HBRUSH CKorvixOrderDlgBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(0, 0, 0));
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

LRESULT CKorvixOrderDlgBase::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (m_bClosing || !lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), FALSE);
  return 1;
}

CString CKorvixOrderDlgBase::SaveOrderSnapshot(const char* prefix) {
  if (VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel() != 5) return CString();
  const CString folder = VeskConfig::GetPrivateLogDir();
  if (folder.IsEmpty()) return CString();
  const CString stamp = CTime::GetCurrentTime().Format("%Y%m%d_%H%M%S");
  // The picture is made in a folder only the user can enter and made private before it joins
  // the log folder, so the order on screen is never readable by others, not even briefly.
  std::string staging = std::string(folder.GetString()) + "/.snapshot-XXXXXX";
  if (!::mkdtemp(staging.data())) return CString();
  CString picture;
  picture.Format("%s/%s%s.jpg", staging.c_str(), prefix, stamp.GetString());
  CString made = picture;
  made.Replace(".jpg", ".korvix");
  CString result;
  try {
    VeskUtility::SaveSnapshot(m_hWnd, GetDC(), picture);
    // A name already taken (two orders confirmed within the second) gets a count; linking
    // fails on a name that exists, so no earlier snapshot is ever replaced.
    if (::chmod(made, 0600) == 0) {
      for (int count = 1; count <= kMaxSnapshotsPerSecond && result.IsEmpty(); ++count) {
        CString target;
        if (count == 1)
          target.Format("%s/%s%s.korvix", folder.GetString(), prefix, stamp.GetString());
        else
          target.Format("%s/%s%s_%d.korvix", folder.GetString(), prefix, stamp.GetString(), count);
        if (::link(made, target) == 0) result = target;
        else if (errno != EEXIST) break;
      }
    }
  } catch (CException* e) {
    e->Delete();
  }
  std::remove(made);
  std::remove(picture);
  ::rmdir(staging.c_str());
  return result;
}
