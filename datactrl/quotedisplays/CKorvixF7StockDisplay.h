// The field-set quote boxes: four rows, captions in rows 0 and 2 and the live values of the same
// fields in rows 1 and 3, for one commodity. One design serves every field set; a set is a row of a
// table (its section of the field files, its field count and its built-in list), and the field
// files "F7FieldDefault.ini" (public) and then "F7FieldUserSet.ini" (private) may replace the list.
// The market classes are that design fixed to one row; CVeskStockDisplay also marks the bid price
// with the commodity's instant price trend. UI thread; children of the composite detail, ending
// with their windows.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "CVeskFieldDisplay.h"

class CKorvixF7StockDisplay : public CQuoteDisplayShell {
  DECLARE_DYNCREATE(CKorvixF7StockDisplay)
 public:
  using enumFieldType = CVeskFieldDisplay::enumFieldType;
  enum EF7FieldType { eF7Index = 0, eF7REG = 1, eF7TAITFO = 2, eF7INT = 3, eF7HK = 4, eF7SH = 5 };

  CKorvixF7StockDisplay();
  ~CKorvixF7StockDisplay() override;

  // Fixes the field set (0 to 5); a larger value changes nothing but the stored type.
  void SetF7FieldType(EF7FieldType type);
  EF7FieldType GetF7FieldType() const { return m_eFieldType; }
  BOOL SetCommodityID(UINT commodityId) override;
  virtual BOOL CheckCommodityID(UINT commodityId) { return commodityId != kNoCommodity; }
  void SetBackUpFont(CFont* font) { m_grid->SetBackUpFont(font); }
  void UpdateField(CDC* dc, int group, int column);

  int LoadDefaultFromFile();
  int LoadUserSetFromFile();
  void SetInitFields();

  const CString& GetSection() const { return m_strSection; }
  int GetFieldCount() const { return m_nFieldCount; }
  const std::vector<enumFieldType>& GetFieldList() const { return m_fields; }
  const std::vector<enumFieldType>& GetBuiltInList() const { return m_builtIn; }
  CVeskFieldDisplay& GetGrid() { return *m_grid; }

  // The field sets of the field files, in their order: section, field count, built-in keys.
  struct SFieldSet {
    const char* section;
    int count;
    std::vector<const char*> keys;
  };
  static const std::vector<SFieldSet>& FieldSets();

 protected:
  // The field-set row (0 "DEFAULT", then the field types 0 to 5 as rows 1 to 6).
  CKorvixF7StockDisplay(int fieldSet, std::unique_ptr<CVeskFieldDisplay> grid);
  void UseFieldSet(int fieldSet);
  int LoadFromFile(const CString& path);
  void UpdateColumns(int group, DWORD mask, const std::vector<int>& columns);
  virtual void AfterDataGroup(UINT commodityId, int group, DWORD mask);

  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskF7FieldChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont m_lineFont;
  std::unique_ptr<CVeskFieldDisplay> m_grid;
  std::vector<enumFieldType> m_fields;
  std::vector<enumFieldType> m_builtIn;
  EF7FieldType m_eFieldType = eF7Index;
  CString m_strSection = "INDEX";
  int m_nFieldCount = 8;
};

// The market classes: one field set each, nothing else of their own.
#define KORVIX_FIELD_SET_CLASS(name, type)                                 \
  class name : public CKorvixF7StockDisplay {                              \
    DECLARE_DYNCREATE(name)                                                \
   public:                                                                 \
    name() { SetF7FieldType(type); }                                       \
  };
KORVIX_FIELD_SET_CLASS(CVeskStockINDEXDisplay, eF7Index)
KORVIX_FIELD_SET_CLASS(CVeskStockREGDisplay, eF7REG)
KORVIX_FIELD_SET_CLASS(CVeskStockFODisplay, eF7TAITFO)
KORVIX_FIELD_SET_CLASS(CVeskStockINTDisplay, eF7INT)
KORVIX_FIELD_SET_CLASS(CVeskStockHKDisplay, eF7HK)
KORVIX_FIELD_SET_CLASS(CVeskStockSHDisplay, eF7SH)
#undef KORVIX_FIELD_SET_CLASS

// The stock box of section "DEFAULT": the bid price carries the commodity's instant price trend
// from a non-zero trend until the next bid or ask price with a value.
class CVeskStockDisplay : public CKorvixF7StockDisplay {
  DECLARE_DYNCREATE(CVeskStockDisplay)
 public:
  CVeskStockDisplay();
  BOOL UnregisterCommodityID() override;
  void CheckSpecialType(int group, DWORD mask);
  // The trend kept for a commodity, 0 without an entry.
  int GetTrend(UINT commodityId) const;

 protected:
  void AfterDataGroup(UINT commodityId, int group, DWORD mask) override;
};
