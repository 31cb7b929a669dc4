// The window-less cell grid whose cells show quote fields of one commodity: each placed field
// identifier keeps one field object that fills the cell record the field cell painter draws;
// cells without a field show their own record. A plain value held by its owner on the UI thread;
// the field objects are owned and destroyed with the registrations, fonts belong to the caller.
#pragma once

#include <deque>
#include <map>

#include "CVeskDisplay.h"
#include "VeskFieldsClass.h"

class CVeskFieldDisplay : public CVeskDisplay {
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;

  CVeskFieldDisplay() = default;
  // A copy makes field objects of its own for the same identifiers.
  CVeskFieldDisplay(const CVeskFieldDisplay& other);
  CVeskFieldDisplay& operator=(const CVeskFieldDisplay& other);
  ~CVeskFieldDisplay() override;

  BOOL SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage) override;
  virtual void SetCommodityID(UINT commodity) { m_uCommodity = commodity; }

  BOOL SetFieldClassType(unsigned long row, unsigned long column, enumFieldType field);
  void RemoveAllFieldClassType();
  BOOL IsRegisteredFieldClassType(enumFieldType field) const { return m_fields.count(field) != 0; }
  BOOL GetFieldClassPos(enumFieldType field, int& row, int& column) const;
  UINT GetCommodityID() const { return m_uCommodity; }
  BOOL IsValidCommodityID() const { return m_uCommodity != 0xFFFFFFFFu; }
  void SetBackUpFont(CFont* font) { m_pBackupFont = font; }
  CFont* GetBackUpFont() const { return m_pBackupFont; }
  void UpdateField(int row, int column, CDC* dc);
  BOOL UpdateFieldClass(CDC* dc, enumFieldType field);
  BOOL UpdateFieldClass(CDC* dc, int row, int column);
  BOOL UpdateFieldClass(CDC* dc, int row, int column, UINT commodity, enumFieldType field);

 protected:
  void DrawCell(CDC* dc, unsigned long row, unsigned long column) const override;
  virtual void RecoverFieldIndirect(enumFieldType field, _FIELDINDIRECT* record) const;
  void DrawCellDirect(CDC* dc, unsigned long row, unsigned long column, UINT commodity, enumFieldType field) const;
  // The field a cell holds (-1 none) and the object of a placed field (null when not placed).
  int GetCellField(unsigned long row, unsigned long column) const;
  const CVeskFieldsClass* GetPlacedField(enumFieldType field) const;

 private:
  struct SFieldPlace {
    int row;
    int column;
    CVeskFieldsClass* field;
  };
  void CopyFieldsFrom(const CVeskFieldDisplay& other);

  UINT m_uCommodity = 0xFFFFFFFFu;
  std::map<enumFieldType, SFieldPlace> m_fields;
  std::deque<int> m_cellFields;
  CFont* m_pBackupFont = nullptr;
};
