// A field list with one commodity per row and one quote field per column: fixed columns stay at
// the left and cannot be dragged, floating columns may be reordered and scrolled sideways by a
// descendant. Owns one field object per catalogue field. UI thread; owned like its base list.
#pragma once

#include <map>
#include <vector>

#include "CVeskAdvListCtrl.h"
#include "VeskFieldObjects.h"
#include "VeskReportMessages.h"


class CVeskBaseReport : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CVeskBaseReport)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;

  ~CVeskBaseReport() override;

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  virtual void RegisterCommodityData();
  virtual void UnRegisterCommodityData();
  virtual void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                          const std::vector<CString>& captions);
  virtual void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating);

  void SetTotalColumns(const std::vector<enumFieldType>& total);
  void GetFixedColumns(std::vector<enumFieldType>* out) const;
  void GetFloatColumns(std::vector<enumFieldType>* out) const;
  const std::vector<enumFieldType>& GetTotalColumn() const { return m_total; }
  int GetTotalColumnCount() const { return static_cast<int>(m_total.size()); }
  int GetFixedColumnCount() const { return static_cast<int>(m_fixed.size()); }
  int GetFloatColumnCount() const { return static_cast<int>(m_floating.size()); }
  enumFieldType GetFieldType(UINT column) const;
  CVeskFieldsClass* GetFieldsClass(enumFieldType field) const;
  int GetFieldWidthUnit(enumFieldType field) const;
  int GetFieldWidthPixel(enumFieldType field) const;
  void SetFieldWidth(enumFieldType field, int characters);
  void SyncFieldWidth();
  void SetCommodityGroup(const std::vector<unsigned int>& ids, BOOL redraw);
  void ClearCommodityGroup(BOOL redraw);
  const std::vector<unsigned int>& GetCommodityGroup() const { return m_group; }
  CString GetCurFieldText(enumFieldType field);
  int ClickInPriceFlag(UINT column) const;
  static BOOL IsIncludesField(std::vector<enumFieldType> all, std::vector<enumFieldType> part);

 protected:
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnHdnItemchanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEnddrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

  int m_nFloatOffset = 0;
  std::vector<enumFieldType> m_total;
  std::vector<enumFieldType> m_fixed;
  std::vector<enumFieldType> m_floating;
  CVeskFieldObjects m_fieldObjects;
  std::vector<unsigned int> m_group;

 private:
  void InsertFieldColumn(enumFieldType field, const CString& caption);
  void DeleteFieldObjects();
  static int LibraryUnitWidth();
};
