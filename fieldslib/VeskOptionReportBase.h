// What the option chain and the option series on its side share: the field objects, the flash
// queue, the drag and drop of a commodity, clicks turned into a cell, the header that refuses
// drags and hand sizing, the font message and the module opened for the selection. Each list
// says through the hooks which commodity a cell, a drag or the selection means.
#pragma once

#include "CVeskAdvListCtrl.h"
#include "CVeskUpdateFlashQueue.h"
#include "VeskFieldObjects.h"

class CVeskOptionReportBase : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CVeskOptionReportBase)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;
  static constexpr unsigned kNoCommodity = 0xFFFFFFFFu;

  ~CVeskOptionReportBase() override;

  CVeskFieldsClass* GetFieldsClass(enumFieldType field) const;
  void SetFieldWidth(enumFieldType field, int characters);
  BOOL IsFlashing(unsigned id) const { return m_flash.IsFlashing(id) ? TRUE : FALSE; }
  // Opens a module for the selected commodity, or else for the main window's current one.
  void SendCreateModuleMessage(WORD moduleCode);
  virtual unsigned GetSelectedCommodityID() const { return m_selectedID; }
  virtual void UnRegistryData() = 0;
  virtual void SyncFieldWidth() = 0;

 protected:
  CVeskOptionReportBase() = default;

  int CharWidth() const;
  void ClearFieldObjects();

  // A click on a cell (activate: the item was activated rather than clicked).
  virtual void ClickCell(int row, int column, bool activate) = 0;
  // The commodity a drag from a list item carries (kNoCommodity: none).
  virtual unsigned DragCommodity(const NMLISTVIEW& list) const = 0;
  virtual BOOL KeepsFont() const { return FALSE; }
  virtual void OnCreated() {}
  // Called on the way out, after the subscriptions are dropped and before the shared parts go.
  virtual void OnDestroying() {}

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHdnRefuse(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnItemchanging(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMClick(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnBegindrag(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  CVeskFieldObjects m_fieldObjects;
  CVeskUpdateFlashQueue m_flash;
  BOOL m_bUpdateHint = TRUE;
  unsigned m_selectedID = kNoCommodity;
  int m_nRememberedRow = -1;
};
