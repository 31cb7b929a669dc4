// CKorvixQuotaReport: the market quote report on the paged product list. It holds the commodities a
// panel gives (a list, a sector, a related group, a market), subscribes every one of them, redraws a
// row of the page shown when its data changes and, while the update hint is on, shows it in the
// update colours for about a second; it sorts by a column through the shared sort rules and keeps
// its columns, display type and sort per user. Base of the market variants. UI thread; created and
// owned by a panel, it drops its subscriptions and timers when its window goes.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "CKorvixListCtrl.h"
#include "VeskFieldIds.h"
#include "platform/Controls.h"
#include "CVeskUpdateFlashQueue.h"
#include "KorvixReportLayout.h"
#include "VeskViewMessages.h"
#include "VeskReportMessages.h"

class CVeskFieldsClass;


class CKorvixQuotaReport : public CKorvixListCtrl {
  DECLARE_DYNAMIC(CKorvixQuotaReport)
 public:
  typedef uint32_t enumFieldType;
  enum FieldSortType : int { eSortNone = 0, eSortAscending = 1, eSortDescending = 2, eSortNext = 3 };
  enum enDisplayType : int { eDisplay0 = 0, eDisplay1, eDisplay2, eDisplay3, eDisplay4, eDisplay5 };

  static constexpr UINT_PTR kResortTimer = 24680;
  static constexpr UINT kResortMs = 2500;
  static constexpr UINT_PTR kBadLayoutTimer = 11111;
  static constexpr UINT kWarningMessage = 1282;
  static constexpr uint32_t RelatedGroupCountryCode = 0x5754;  // "TW"
  static constexpr enumFieldType kNoField = 0xFFFFFFFF;
  static constexpr enumFieldType kBidPriceField = VeskFieldId::PriceVolume::BidPrice;
  static constexpr enumFieldType kSectorNameField = VeskFieldId::Ungrouped::SectorName;

  ~CKorvixQuotaReport() override;

  virtual void RegisterCommodityData(const std::vector<UINT>& list);
  virtual void UnRegisterCommodityData();
  virtual void DoBatchRegister();
  virtual void DoBatchUnRegister();
  virtual void InitializeReportField();
  virtual void SetDisplayType(enDisplayType type);
  virtual void SetInitialAllColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                                    const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths,
                                    int keepDefaults);

  BOOL PreTranslateMessage(MSG* message) override;
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override;
  void NotifyItemNoChange(int& itemNo, int newItemNo) override { CKorvixListCtrl::NotifyItemNoChange(itemNo, newItemNo); }
  int MoveItem(int target) override;
  int MovePage(int target, int redraw) override;
  void Initialize() override;
  void ReSizeFieldWidthAndFont() override;
  BOOL AdjustColumnWidth() override;

  // Lists.
  void SetCommodityByList(const std::vector<UINT>& list, BOOL selectFirst);
  void SetCommodityBySectorGroup(int market, UINT sector);
  void SetCommodityByRelatedGroup(int type, UINT index);
  void SetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index);
  void SetCommodityByMarketGroup(int market);
  void ReSetCommodityByList(const std::vector<UINT>& list, BOOL selectFirst);
  void ReSetCommodityBySectorGroup(int market, UINT sector);
  void ReSetCommodityByRelatedGroup(int type, UINT index);
  void ReSetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index);

  // Rows.
  UINT GetCommodityID(int index) const;
  UINT GetCurrentCommodityID() const;
  UINT GetNextCommodityID(BOOL wrap) const;
  UINT GetEndCommodityID() const;
  BOOL MoveToCommodityIDPosition(UINT id, BOOL record);
  const CString& GetCurrentTargetSector() const { return m_strTargetSector; }
  const CString& GetToolTipText() const { return m_strToolTip; }
  const std::vector<UINT>& GetShownList() const { return m_shown; }
  const std::vector<UINT>& GetRegisteredList() const { return m_registered; }

  // Updates.
  BOOL EnableUpdateHint(BOOL on);
  BOOL IsUpdateHintEnabled() const { return m_bUpdateHint; }
  void SetIsBatchReport(BOOL on) { m_bBatchReport = on; }
  BOOL IsUpdated(UINT id) const { return m_flash.IsFlashing(id); }
  BOOL IsFlashTimerArmed() const { return m_flash.IsTimerRunning(); }
  int GetBidMark(UINT id) const;

  // Sort.
  void SortListdata(enumFieldType field, int type, UINT focus);
  int GetSortType() const { return m_nSortType; }
  enumFieldType GetSortedField() const { return m_sortedField; }
  void SetSortFocusCommodityID(UINT id) { m_sortFocus = id; }
  void SetIsSortableReport(BOOL on);
  void SetIsHeaderMouseMove(BOOL on) { m_header.SetIsShowMouseMove(on); }

  // Columns and saved layout.
  void SetDefaultField(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                       const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths, int keepDefaults);
  void SetColumnGroup(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                      const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths, int keepDefaults);
  // The four column lists copied out; 0 (and nothing copied) while all four are empty.
  int GetColumnGroup(std::vector<enumFieldType>& fixed, std::vector<enumFieldType>& floating,
                     std::vector<int>& fixedWidths, std::vector<int>& floatWidths) const;
  const std::vector<enumFieldType>& GetFixedColumn() const { return m_fixed.fields; }
  const std::vector<enumFieldType>& GetFloatColumn() const { return m_float.fields; }
  const std::vector<int>& GetFixedWidth() const { return m_fixed.widths; }
  const std::vector<int>& GetFloatWidth() const { return m_float.widths; }
  void SettFixedColumn(const std::vector<enumFieldType>& fields) { m_fixed.fields = fields; }
  void SetFloatColumn(const std::vector<enumFieldType>& fields) { m_float.fields = fields; }
  void SetFixedWidth(const std::vector<int>& widths) { m_fixed.widths = widths; }
  void SetFloatWidth(const std::vector<int>& widths) { m_float.widths = widths; }
  int GetFixedColumnCount() const { return static_cast<int>(m_fixed.fields.size()); }
  int GetFloatColumnCount() const { return static_cast<int>(m_float.fields.size()); }
  const std::vector<enumFieldType>& GetColumnFieldList() const { return m_columnFields; }
  void GetDisplayType(enDisplayType& type) const { type = static_cast<enDisplayType>(m_nDisplayType); }
  int GetListFontLevel() const;
  void ReArrangeReportFields();
  void LeftScroll(int);
  void RightScroll(int);
  void SetSaveTagName(const CString& tag) { m_strSaveTag = tag; }
  void SaveFieldSetting(KorvixReportLayout::ESaveUsMode mode);
  void LoadFieldSetting(const CString& tag);
  void RecoverDefaultField();
  // The field set-up dialog over the float columns; OK takes the chosen ones.
  void SetFieldSetupDlg(const CString& title);
  // The name column and the float columns of one report kind (KorvixReportColumns) as defaults.
  void SetDefaultColumns(int kind);

 protected:
  void SetCommodityList(const std::vector<UINT>& list, BOOL selectFirst);
  void GetCommodityBySectorGroup(int market, UINT sector, std::vector<UINT>& out) const;
  void GetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index, std::vector<UINT>& out) const;
  void GetCommodityByMarketGroup(int market, std::vector<UINT>& out) const;
  int IsInCurrentViewItem(UINT id) const;
  int GetCurItemIndexFromCommodity(UINT id) const;
  void SaveLastCommodityID(int index) const;
  void SortByField(enumFieldType field, int type);
  void SortByColumn(UINT column, int type);
  using CKorvixListCtrl::SortByField;
  using CKorvixListCtrl::SortByColumn;
  void OnTimeSortListdata(enumFieldType field) { SortListdata(field, m_nSortType, kNoField); }
  void SetColumnSortedSign();
  void ClearColumnSortedSign();
  CVeskFieldsClass* FieldObject(enumFieldType field) const;
  // The units a column of `field` needs for the cells of the listed commodities, where those vary
  // with the list (names); 0 where its width alone is the rule. Asked at each arrangement, with
  // the list's font in force.
  virtual int ListedContentUnits(enumFieldType field);
  // The units that hold the field's widest cell over the listed commodities, in the list's font.
  int ListedCellUnits(enumFieldType field);
  // The units that hold the field's header caption in the header's font.
  int CaptionUnits(enumFieldType field);
  void DestroyFieldObjects();
  void CreateFieldObjects();
  void AdjustReportFont();
  // Groups 3, 0, 17 and 4, and 5 for the futures markets (with the foreign one when asked).
  void RegisterGroups(UINT id, bool on, bool foreignFutures = true);
  // The same for another window of the report's.
  static void RegisterGroupsOf(HWND window, UINT id, bool on, bool foreignFutures);

  // The user's column drag and width change; the layout is read back at the next row paint.
  bool OnHeaderEndDrag(int from, int to);
  void OnHeaderEndTrack(int column, int width);
  void DoUddateFieldAfterDrag();
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixCustomerFontChanged(WPARAM wParam, LPARAM lParam);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnTimer(UINT_PTR id);
  // The flash queue's tick (then a sort that waited for it) and the periodic resort, sorted by
  // the report's own sort; false for any other timer.
  // The sort field and order a request leaves (a step past descending ends unsorted), the sort
  // marks cleared; true when either changed.
  bool TakeSortRequest(enumFieldType field, int type);
  bool OnSortTimers(UINT_PTR id, const std::function<void(enumFieldType, int, UINT)>& sort);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  // The header column under a point when it lies on an item's label and is not the first; -1 else.
  int FieldColumnAt(CPoint point) const;
  // Shows `tip` (nullptr: none) over the report, with the hand cursor while it is shown.
  void ShowCellTip(const char* tip);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnBegindrag(NMHDR* notify, LRESULT* result);
  void MeasureItem(LPMEASUREITEMSTRUCT measure);
  DECLARE_MESSAGE_MAP()

  CVeskUpdateFlashQueue m_flash;
  int m_nSortType = eSortNone;
  int m_nDisplayType = eDisplay0;
  BOOL m_bUpdateHint = FALSE;
  CString m_strSaveTag;
  CString m_strTargetSector;
  CToolTipCtrl m_toolTip;
  CString m_strToolTip;
  int m_nTrackStartWidth = -1;
  BOOL m_bLayoutCheckPending = TRUE;
  int m_nColumnShift = 0;
  // Counts the column arrangements, so a resize sees whether its new font already arranged them.
  unsigned m_arrangements = 0;
  BOOL m_bLayoutChanged = FALSE;
  int m_nDraggedBlock = 0;
  std::vector<enumFieldType> m_columnFields;
  KorvixReportLayout::SColumnGroup m_fixed, m_float, m_defaultFixed, m_defaultFloat;
  std::map<enumFieldType, CVeskFieldsClass*> m_fieldObjects;
  UINT m_sortFocus = 0xFFFFFFFF;
  std::map<UINT, int> m_bidMarks;
  BOOL m_bSortable = TRUE;
  BOOL m_bBatchReport = FALSE;
  std::vector<UINT> m_registered;
  std::vector<UINT> m_shown;
  enumFieldType m_sortedField = kNoField;
};
