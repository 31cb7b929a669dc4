// CKorvixOrderDlgBase: what the order dialogs share: the two choice buttons and their look, the
// first choice that closes the dialog (later input is ignored), the Y/N keys of the confirmation
// dialogs (Enter never confirms), a solid background brush, centring in the caller's rectangle,
// closing the input method, and the order snapshot at the order-report log level 5.
// Modal on the UI thread; made on the caller's stack and destroyed after DoModal.
#pragma once

#include <functional>

#include "CKorvixDrawButton.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CVeskMemDC;

class CKorvixOrderDlgBase : public CDialog {
 public:
  CKorvixOrderDlgBase(UINT templateId, CWnd* parent, int width, int height = 0);

  BOOL IsClosing() const { return m_bClosing; }
  // The dialog's rectangle as planned from the caller's area.
  CRect GetPlannedRect() const { return CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight); }

  // Where a dialog `size` long is placed to be centred in an area starting at `origin` and
  // `areaSize` long (integer halving toward zero; a small area leaves equal overhangs).
  static int CentredStart(int origin, int areaSize, int size) { return origin + (areaSize - size) / 2; }
  // Saves "<private log folder>/<prefix><local time>.korvix" when the order-report log level is
  // 5: the program's own windows at half size, readable by the user only. Earlier snapshots are
  // the trader's evidence and stay: a name taken within the same second becomes
  // "<prefix><local time>_2.korvix", "_3", and so on. Returns the file written (empty: none).
  CString SaveOrderSnapshot(const char* prefix);

 protected:
  static COLORREF PaletteColor(UINT index);
  // The shared look of a choice button: shape 4, dark-to-light green, white caption turning
  // light blue on hover, edge in the default background.
  void CreateChoiceButton(CKorvixDrawButton& button, UINT id, const char* caption, CFont* captionFont);
  void PlaceAndPaintButton(CKorvixDrawButton& button, const CRect& rect, CVeskMemDC& dc);
  // The Y/N button pair of the confirmation dialogs, answered as the keys are.
  static constexpr int kConfirmButtonId = -3;
  static constexpr int kCancelButtonId = -4;
  void CreateYesNoButtons(CKorvixDrawButton& confirm, CKorvixDrawButton& cancel, CFont* captionFont);
  LRESULT AnswerYesNoButton(WPARAM buttonId, const char* snapshotPrefix);
  // Paints through a memory DC filled with `background`, nothing once the dialog is closing;
  // `paint` draws the rest given the client rectangle.
  void PaintBuffered(COLORREF background, const std::function<void(CVeskMemDC&, const CRect&)>& paint);
  // Y confirms (with the snapshot), N declines, Enter is swallowed; TRUE when the key was taken.
  BOOL PreTranslateYesNo(MSG* pMsg, const char* snapshotPrefix);
  void ConfirmChoice(const char* snapshotPrefix);
  void DeclineChoice();
  void CloseIME_UseEnglist();
  void SetBrushColor(COLORREF color);

  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bClosing = FALSE;
  int m_nX = 0;
  int m_nY = 0;
  int m_nWidth;
  int m_nHeight;

 private:
  CBrush m_brush;
  COLORREF m_crBrush = CLR_INVALID;
};
