// CKorvixFieldSetupDlg: the modal dialog in which the user picks which fields a report shows and
// in what order, from the fields the report offers. The owner hands both lists in and, after OK,
// reads the chosen fields back. UI thread; a caller's local object for one modal run.
#pragma once

#include <vector>

#include "VeskFieldsClass.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"

class CKorvixFieldSetupDlg : public CDialog {
  DECLARE_DYNAMIC(CKorvixFieldSetupDlg)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;
  enum {
    IDC_OFFERED_LIST = 2101,
    IDC_CURRENT_LIST = 2102,
    IDC_ADD_FIELD = 2103,
    IDC_REMOVE_FIELD = 2104,
    IDC_MOVE_UP = 2105,
    IDC_MOVE_DOWN = 2106,
  };
  static constexpr const char* kTemplateName = "KorvixFieldSetupDlg";

  explicit CKorvixFieldSetupDlg(CWnd* parent = nullptr);

  void SetTitle(const CString& title) { m_strTitle = title; }
  // The fields shown now, in order, and every field the report can show.
  void SetFieldLists(std::vector<enumFieldType>& current, std::vector<enumFieldType>& offered);
  // The chosen fields in their chosen order (those handed in until the user confirms).
  void GetCurFields(std::vector<enumFieldType>& fields) const { fields = m_chosen; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnAddField();
  afx_msg void OnRemoveField();
  afx_msg void OnMoveUp();
  afx_msg void OnMoveDown();
  DECLARE_MESSAGE_MAP()

 private:
  void FillLists(int currentSelection);
  std::vector<enumFieldType> NotShown() const;

  CString m_strTitle;
  std::vector<enumFieldType> m_offered;
  std::vector<enumFieldType> m_working;
  std::vector<enumFieldType> m_chosen;
  CListBox m_offeredList;
  CListBox m_currentList;
};
