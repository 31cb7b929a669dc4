// The warrant list: one row per warrant, the name column first (with the row count in its
// caption) and the user's field set from "F7WFieldUserSet.ini" (or the default set) after it;
// every cell comes from a field object. UI thread; created and fed by the warrant display,
// it deletes its field objects when its window goes.
#pragma once

#include <map>
#include <vector>

#include "CVeskAdvListCtrl.h"
#include "VeskFieldObjects.h"
#include "SnapshotData.h"

struct TWTItem {
  uint32_t commodityID = 0;
  CString name;
  CString symbol;
  long bidPrice = static_cast<long>(VeskDataGroup::kNoPrice);
  long askPrice = static_cast<long>(VeskDataGroup::kNoPrice);
  long tradePrice = static_cast<long>(VeskDataGroup::kNoPrice);
  CString dayRemainText;
};

class CVeskWTReport : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CVeskWTReport)
 public:
  static constexpr int kColumnCount = 6;

  ~CVeskWTReport() override;

  void Initialize();
  void SetCommodityList(const std::vector<unsigned>& ids);
  void Clear();
  void UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask, unsigned id);
  void RedrawList();
  void SetDefFieldWidth();
  void SyncFieldWidth();
  void ReSetFields();

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;

  const std::vector<TWTItem>& GetRows() const { return m_rows; }
  const std::vector<uint32_t>& GetColumnFields() const { return m_columnFields; }
  int GetColumnChars(int column) const { return column >= 0 && column < kColumnCount ? m_widths[column] : 0; }

 protected:
  void SetDefaultFields();
  void CleanFieldsClass();
  BOOL LoadUserSetFromFile();
  void ReplaceColumnName();
  void UpdateScrollBarPos();

  afx_msg void OnDestroy();
  afx_msg BOOL OnHdnItemchanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnF7WFieldChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void DeleteAllColumns();
  void InsertFieldColumn(int column, uint32_t field, const CString& caption);
  int CharWidth() const;

  std::vector<TWTItem> m_rows;
  std::vector<uint32_t> m_columnFields;
  CVeskFieldObjects m_fieldObjects;
  int m_widths[kColumnCount] = {15, 6, 5, 5, 5, 5};
  BOOL m_bResetting = FALSE;
};
