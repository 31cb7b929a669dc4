// CTaConfigSubDlg: the page of the technical-analysis settings dialog that edits one indicator's
// parameters: a column of rows with number edits, colour items, show check boxes and chart-type
// choices, as the parameter table gives them. UI thread; the settings dialog makes one per
// selected indicator as its child and deletes it when another is chosen; it frees its controls.
#pragma once

#include <deque>

#include "KorvixTaParamTable.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

// A rectangle of one colour that opens the colour dialog when clicked. UI thread; owned by the
// parameter page.
class CConfigSettingItem : public CWnd {
 public:
  CConfigSettingItem();
  COLORREF m_crColor = RGB(0, 0, 0);

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// The page's "顯示" check box. UI thread; owned by the parameter page.
class CCheckboxItem : public CButton {
 protected:
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CTaConfigSubDlg : public CDialog {
 public:
  enum { IDD = 1014 };

  explicit CTaConfigSubDlg(const char* taConfigFile);
  ~CTaConfigSubDlg() override;

  // Writes the numbers and flags to the per-period file, the chart types to the chart-type file
  // and the palette's TA colours to the colour file, each through a temporary. FALSE, and nothing
  // written, when the per-period or chart-type file exists but cannot be read: saving the page's
  // few sections over it would lose the rest.
  BOOL SaveTaParams();
  void RestoreTaDefaults();
  // Fills the rows from the per-period file the caller has already read.
  void BuildTaParamRows(const CVeskSetting& period);
  static void FillChartTypeCombo(CComboBox& combo);

  const std::deque<STaParamRow>& GetParamRows() const { return m_paramRows; }
  // The dialog ids of row `row`'s controls (0: the row has none of that kind).
  struct SRowIds {
    UINT label = 0, edit = 0, colour = 0, choice = 0;
  };
  SRowIds GetRowIds(int row) const;

  CString m_strTaName;

 protected:
  BOOL OnInitDialog() override;

 private:
  static bool HasEdit(const STaParamRow& row) { return !row.strKey.IsEmpty(); }
  static bool HasColour(const STaParamRow& row) { return row.nColorIndex != 0; }
  static bool HasCheck(const STaParamRow& row) { return row.nFlag != -1; }
  static bool HasCombo(const STaParamRow& row) { return row.nChartType != -1 && row.nFlag == -1; }
  void GiveFont(CWnd* wnd);

  CStatic* m_pTitleLabel = nullptr;
  std::deque<STaParamRow> m_paramRows;
  std::deque<CWnd*> m_labelWnds;
  std::deque<CWnd*> m_editWnds;
  std::deque<CWnd*> m_colorWnds;
  std::deque<CWnd*> m_checkWnds;
  std::deque<CWnd*> m_comboWnds;
  CString m_strTaConfigFile;
};
