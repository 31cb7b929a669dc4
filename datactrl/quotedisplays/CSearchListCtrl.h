// CSearchListCtrl: the search-result list of the favourites dialog. Its owner marks the rows whose
// commodity is already in the group being edited; marked rows are painted in their own colours,
// everything else is the base list's. UI thread; a member of its dialog.
#pragma once

#include <map>

#include "CVeskListCtrl.h"

class CSearchListCtrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CSearchListCtrl)
 public:
  static constexpr uint32_t kMarkedSelectedBkPalette = 324;
  static constexpr uint32_t kMarkedTextPalette = 300;

  ~CSearchListCtrl() override;

  // Marks a row; a row outside the list is ignored.
  void SetItemChoiced(int row);
  // The selected rows of the list (not the marks).
  int GetChoicedCount() const;
  void ClearChoiced() { m_choiced.clear(); }
  bool IsChoiced(int row) const { return m_choiced.count(row) != 0; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::map<int, int> m_choiced;
  COLORREF m_crCellText = CLR_INVALID;
};
