// CSortListCtrl: a plain report list that keeps a copy of every cell text and sorts its rows when a
// heading is clicked (as numbers, dates or text, decided by the contents); CSortHeaderCtrl marks the
// sort column with an arrow. UI thread; made on a dialog and subclassed, owned by that dialog.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/Controls/ListCtrl.h"
#include "platform/CString.h"

class CSortHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CSortHeaderCtrl)
 public:
  void SetSortArrow(int column, BOOL ascending);
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsAscending() const { return m_bAscending; }
  // The caption as drawn: the item's text, with the arrow on the sort column.
  CString GetDrawText(int item) const;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void Serialize(CArchive& ar) override;

 private:
  int m_nSortColumn = -1;
  BOOL m_bAscending = TRUE;
};

class CSortListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CSortListCtrl)
 public:
  CSortListCtrl() = default;

  // "caption,width;caption,width;..." (the last semicolon may be left out).
  BOOL SetHeadings(const CString& headings);
  // One row from the given texts, a missing text being empty and texts beyond the columns ignored;
  // -1 before the headings are set.
  int AddItem(std::initializer_list<const char*> texts);
  template <typename... Texts>
  int AddItem(const char* first, Texts... rest) {
    return AddItem({first, static_cast<const char*>(rest)...});
  }
  BOOL SetItemText(int row, int column, LPCSTR text);
  BOOL SetItemData(int row, DWORD_PTR value);
  DWORD_PTR GetItemData(int row) const;
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();
  void Sort(int column, BOOL ascending);
  void SortColumnInfo();

  int GetColumnCount() const { return m_nColumns; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsAscending() const { return m_bAscending; }
  CSortHeaderCtrl& GetSortHeader() { return m_header; }
  // The stored copy of one cell (empty when the row has no record).
  CString GetStoredText(int row, int column) const;

  static int CompareFunction(LPARAM data1, LPARAM data2, LPARAM control);

 protected:
  struct SRowData {
    std::vector<CString> texts;
    DWORD_PTR value = 0;
  };
  SRowData* GetTextArray(int row) const;
  void SetTextArray(int row, std::vector<CString> texts);
  void FreeItemMemory(int row);
  void FreeAllRows();
  void AttachHeader();
  void PreSubclassWindow() override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CSortHeaderCtrl m_header;
  int m_nColumns = 0;
  int m_nSortColumn = -1;
  BOOL m_bAscending = TRUE;
};
