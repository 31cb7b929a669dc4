// The font page of the settings sheet: the size of the quote pages' user-defined ("自訂") font,
// with a preview. Its changed flag is raised by choosing a listed size (or typing one exactly),
// not by leaving the page. UI thread; made and ended with the sheet.
#pragma once

#include "CFontPreviewButton.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/PropertySheet.h"

class CFontSetupPage : public CPropertyPage {
 public:
  enum { IDD = 203 };
  enum : UINT { IDC_SIZE = 1012, IDC_PREVIEW_GROUP = 1014, IDC_PREVIEW = 1015, IDC_RESTORE = 1366 };

  CFontSetupPage();

  static const int* Sizes(int& count);
  int IsPageChanged() const { return m_changed; }
  CComboBox* GetSizeBox() { return static_cast<CComboBox*>(GetDlgItem(IDC_SIZE)); }
  CFontPreviewButton& GetPreview() { return m_preview; }
  int GetPreviewHeight() const { return m_previewHeight; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The default font's description; nonzero when there is one.
  virtual int GetDefaultFont(LOGFONTA& font);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSizeChosen();
  void OnSizeTyped();
  void BuildPreview();
  void TakeFont(const LOGFONTA& font);
  void WriteSize(const CString& text);

  int m_changed = 0;
  // Set while the page writes the size box itself: its own writes are not typing.
  bool m_writingSize = false;
  CFontPreviewButton m_preview;
  CFont m_previewFont;
  LOGFONTA m_defaultFont{};
  int m_previewHeight = 0;
};
