// The borderless picture window that a main frame shows over itself while the market data
// library restarts (the daily clear, a clear from the menu, the restart after a lost connection):
// a background picture and the current step's text in the lower right corner; it takes no input.
// UI thread; the frame creates it modeless when the clear begins and destroys it when the clear
// is done; the object deletes itself with its window (also when the frame goes first).
#pragma once

#include "platform/CString.h"
#include "platform/Dialog.h"

class CClearDataDialog : public CDialog {
  DECLARE_DYNAMIC(CClearDataDialog)

 public:
  static constexpr UINT IDD = 150;
  // The program's bitmap resource of the background.
  static constexpr UINT kBackgroundBitmap = 140;

  explicit CClearDataDialog(CWnd* parent = nullptr);
  ~CClearDataDialog() override;

  // Makes the window from the template, hidden.
  BOOL CreateHidden(CWnd* parent);
  BOOL OnInitDialog() override;
  // The background bitmap of the program's resources; false (an earlier picture stays) when it
  // cannot be loaded.
  bool LoadBackground(HINSTANCE module);
  bool LoadBackgroundFile(const CString& path);
  // Taken only when both corners lie inside the client rectangle (its right and bottom edges
  // count as outside).
  bool SetTextRect(const RECT& rect);
  // Where the program keeps a bitmap resource.
  static CString ResourceBitmapPath(UINT id);

  bool HasBackground() const { return background != nullptr; }
  const CRect& GetTextRect() const { return textRect; }

  // The text of the current step; set by the frame, which then refreshes the dialog.
  CString stepText;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void DeleteBackground();

  HICON icon = nullptr;
  HBITMAP background = nullptr;
  CRect textRect;
};
