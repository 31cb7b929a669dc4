// The modal dialog in which the user picks a report's columns: available fields into fixed and
// floating columns, reordered, moved back or restored to the defaults. The owner passes field
// identifiers in and reads the chosen ones back after OK. UI thread; a caller's local object.
#pragma once

#include <map>
#include <vector>

#include "VeskFieldsClass.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"

class CVeskFieldSetupDlg : public CDialog {
  DECLARE_DYNAMIC(CVeskFieldSetupDlg)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;
  enum {
    IDD = 28000,
    IDC_AVAILABLE_LIST = 28001,
    IDC_FLOAT_LIST = 28002,
    IDC_TO_FLOAT = 28004,
    IDC_REMOVE = 28005,
    IDC_MOVE_UP = 28007,
    IDC_FIXED_LIST = 28008,
    IDC_MOVE_DOWN = 28009,
    IDC_DEFAULT = 28010,
    IDC_TO_FIXED = 28011,
  };

  explicit CVeskFieldSetupDlg(CWnd* parent = nullptr);

  void SetFieldLists(const std::vector<enumFieldType>& available, const std::vector<enumFieldType>& fixed,
                     const std::vector<enumFieldType>& floating, DWORD mode);
  void SetDefaultFieldLists(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating);
  // TRUE when neither list changed from what SetFieldLists gave.
  BOOL GetCurFields(std::vector<enumFieldType>& fixed, std::vector<enumFieldType>& floating) const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  CString GetFieldName(DWORD id) const;
  void ConvertVectorToListBox();

  afx_msg void OnBnClickedToFixed();
  afx_msg void OnBnClickedToFloat();
  afx_msg void OnBnClickedRemove();
  afx_msg void OnBnClickedOk();
  afx_msg void OnBnClickedMoveupbtn();
  afx_msg void OnBnClickedMovednbtn();
  afx_msg void OnBnClickedDefaultbtn();
  DECLARE_MESSAGE_MAP()

 private:
  void MoveSelected(CListBox& from, CListBox& to);
  void ClearSelection(CListBox& list);

  std::vector<enumFieldType> m_available, m_fixed, m_floating, m_defaultFixed, m_defaultFloating, m_initialFixed,
      m_initialFloating;
  std::map<CString, enumFieldType> m_names;
  CListBox m_availableList;
  CListBox m_floatList;
  CListBox m_fixedList;
  CListBox* m_pCurrentList = nullptr;
  DWORD m_dwMode = 0;
};
