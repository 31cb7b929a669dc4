// CKorvixINTReportBase, CKorvixINTReport and CKorvixIntProductRpt: the paged, sortable reports of
// the international indices (and the Hong Kong, mainland and Taiwan sector indices) and of the
// ABULA spot commodities. Both subscribe the commodities a panel gives, hint a row for about a
// second after an update, sort by a clicked column (ascending, descending, the given order) and
// sort again every five seconds. The index report chooses its columns by display style, type and
// market, keeps the type per market in the user settings and paints its cells itself; the
// product report shows three columns and calls its price column "昨收". UI thread; created and
// owned by a panel, they drop subscriptions and timers when their window goes.
#pragma once

#include <map>
#include <vector>

#include "CKorvixListCtrl.h"
#include "CLineFont.h"
#include "CVeskUpdateFlashQueue.h"
#include "KorvixDataCtrlMessages.h"

class CVeskFieldsClass;


class CKorvixINTReportBase : public CKorvixListCtrl {
  DECLARE_DYNAMIC(CKorvixINTReportBase)
 public:
  typedef uint32_t enumFieldType;
  enum FieldSortType : int { eSortNone = 0, eSortAscending = 1, eSortDescending = 2, eSortNext = 3 };
  enum enDisplayType : int { eDisplay0 = 0, eDisplay1, eDisplay2, eDisplay3 };
  static constexpr UINT_PTR kResortTimer = 24680;
  static constexpr UINT kResortMs = 5000;
  static constexpr long kNoField = -1;

  ~CKorvixINTReportBase() override;

  virtual void RegisterCommodityData(const std::vector<UINT>& ids);
  virtual void UnRegisterCommodityData();
  void Initialize() override;
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override;

  void SetCommodityByList(const std::vector<UINT>& ids);
  void GetDisplayType(enDisplayType& type) const { type = static_cast<enDisplayType>(m_nDisplayType); }
  UINT GetCommodityID(int item) const;
  UINT GetCurrentCommodityID() const { return GetCommodityID(m_nCurItem); }
  BOOL MoveToCommodityIDPosition(UINT id);
  BOOL EnableUpdateHint(BOOL on);
  BOOL IsUpdateHintEnabled() const { return m_bUpdateHint; }

  // What the report holds, for its panel and its tests.
  const std::vector<UINT>& GetDisplayList() const { return m_display; }
  const std::vector<enumFieldType>& GetColumnFields() const { return m_columnFields; }
  long GetSortedField() const { return m_sortedField; }
  int GetSortDirection() const { return m_nSortDirection; }
  BOOL IsInCurrentUpdateQueueItem(UINT id) const { return m_flash.IsFlashing(id); }
  BOOL IsHintTimerRunning() const { return m_flash.IsTimerRunning(); }
  CString GetColumnCaption(int column);

 protected:
  // The mask bit whose order starts a hint, and a field's caption as the report writes it.
  explicit CKorvixINTReportBase(int hintOrder);
  virtual CString Caption(enumFieldType field) const;

  void SetFields(const enumFieldType* fields, const int* widths, int count);
  void SortListdata(long field, FieldSortType kind);
  void OnTimeSortListdata(long field);
  void SortByField(long field, FieldSortType kind);
  void SortByColumn(UINT column, FieldSortType kind);
  using CKorvixListCtrl::SortByField;
  using CKorvixListCtrl::SortByColumn;
  void ClearColumnSortedSign();
  void SetColumnSortedSign();
  int IsInCurrentViewItem(UINT id) const;
  int GetCurItemIndexFromCommodity(UINT id) const;
  CVeskFieldsClass* FieldObject(enumFieldType field) const;
  void DestroyFieldObjects();
  void SortDisplayList();
  void AfterSort();

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  CLineFont m_reportFont{this, true, true};
  CVeskUpdateFlashQueue m_flash;
  int m_nSortDirection = 0;
  int m_nDisplayType = eDisplay0;
  BOOL m_bUpdateHint = FALSE;
  std::vector<UINT> m_registered;
  std::vector<UINT> m_display;
  std::vector<enumFieldType> m_columnFields;
  std::map<enumFieldType, CVeskFieldsClass*> m_fieldObjects;
  long m_sortedField = kNoField;
  int m_nHintOrder;
};

class CKorvixINTReport : public CKorvixINTReportBase {
  DECLARE_DYNAMIC(CKorvixINTReport)
 public:
  enum enDisplyStyle : int { eStyle0 = 0, eStyle1, eStyle2, eStyle3 };

  CKorvixINTReport();

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

  void SetDisplayType(enDisplayType type, int market);
  void SetDisplyStyle(enDisplyStyle style);
  int GetDisplyStyle() const { return m_nStyle; }
  void SetStockNameByFontSize(int on) { m_bShrinkNames = on; }
  BOOL GetStockNameByFontSize() const { return m_bShrinkNames; }
  BOOL GetInIDisplayType(int market, UINT& type) const;
  void SaveDisplayTypeToInI(int market) const;
  int GetListFontLevel() const;
  // The user-settings section of the stored display type for a market and the current style.
  CString DisplayTypeSection(int market) const;

 protected:
  // The font for the name cell: the list font when the text fits, else the first smaller height
  // that fits, down to 16 (null: keep the list font).
  CFont* GetDrawStringFont(CDC* dc, const RECT* rect, CFont* font, const CString& text, CFont& made);

  afx_msg LRESULT OnClearINTData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nStyle = eStyle0;
  BOOL m_bShrinkNames = FALSE;
};

class CKorvixIntProductRpt : public CKorvixINTReportBase {
  DECLARE_DYNAMIC(CKorvixIntProductRpt)
 public:
  CKorvixIntProductRpt();

  void SetDisplayType(enDisplayType type, int market);
  int GetListFontLevel() const;

 protected:
  CString Caption(enumFieldType field) const override;
  // The units of the list font that hold the widest listed name in its cell.
  int ListedNameUnits();
  afx_msg int OnCreate(LPCREATESTRUCT create);
  DECLARE_MESSAGE_MAP()
};
