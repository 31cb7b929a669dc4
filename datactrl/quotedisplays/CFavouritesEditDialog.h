// CFavouritesEditDialog: what the favourites editors share: the edited list box and its count
// label over the working list behind them, and the buttons that add the picked commodities (or all
// the listed ones), delete the selected lines (or all lines) and move them up or down. What the
// user picks from, how a line reads and what OK keeps belong to the derived dialog. UI thread; a
// caller's local object for one modal run.
#pragma once

#include <vector>

#include "CVeskListBox.h"
#include "KorvixFavouritesWorkingList.h"
#include "VeskSmallControls.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"

class CFavouritesEditDialog : public CDialog {
 public:
  // The sector choice, the edited list and its buttons, and the count label.
  enum { IDC_SECTOR = 2002, IDC_EDITED_LIST = 2004, IDC_UP, IDC_DOWN, IDC_ADD, IDC_ADD_ALL, IDC_DELETE, IDC_DELETE_ALL };
  enum { IDC_COUNT = 2016 };

  static int IsCommodityIDExistInGroup(const std::vector<unsigned>& ids, unsigned id);
  // The template rows of the button column between the two lists, `width` wide at `x` from `top`
  // down, in tab order after what `rows` holds.
  static void AddButtonColumn(std::vector<DLGITEMTEMPLATEEX_TABLE>& rows, short x, short top, short width);
  // Return on the OK button is OK; anywhere else it adds what is picked.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // countFormat: the count label's text from the list's size and the limit.
  CFavouritesEditDialog(UINT templateId, CWnd* parent, const char* countFormat)
      : CDialog(templateId, parent), m_countFormat(countFormat) {}

  void DoDataExchange(CDataExchange* pDX) override;
  // The commodities the user picked to add; every source line picked.
  virtual std::vector<unsigned> PickedIds() = 0;
  virtual void PickAllSources() = 0;
  virtual CString EditedLineText(unsigned id) const = 0;
  // The source's marks of what the edited list holds, made again.
  virtual void SetListBKColor() = 0;
  afx_msg virtual void OnBnClickedOk() = 0;
  // Return pressed away from the OK button.
  virtual void AddOnReturn() = 0;
  void SetPrivateSelList();
  void SetNumCount();
  // The market's sectors in the sector choice, the first one chosen and its commodities listed.
  void ListSectors(int marketType);
  virtual void SetSymbolListBox(int marketType, int sector) = 0;
  // The list refilled where it was scrolled to, the moved lines selected at their new places.
  void ShowMovedLines(const std::vector<int>& moved);
  // The lines selected in a list box, in order.
  static std::vector<int> SelectedLines(CListBox& list);

  afx_msg void OnBnClickedButtonAdd();
  afx_msg void OnBnClickedButtonAddAll();
  afx_msg void OnBnClickedButtonDel();
  afx_msg void OnBnClickedButtonDelAll();
  afx_msg void OnBnClickedButtonup();
  afx_msg void OnBnClickedButtondown();
  DECLARE_MESSAGE_MAP()

  CComboBox m_sectorCombo;
  CVeskListBox m_editedList;
  CVeskLabel m_countLabel;
  CKorvixFavouritesWorkingList m_working;

 private:
  const char* m_countFormat;
};
