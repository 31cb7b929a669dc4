// The multi-commodity quotation list: one row per commodity of a market, sector, related or
// ABULA group, one column per quote field. Adds to the base report the group loading, the
// subscriptions by market kind, the update flash and trend arrows, sorting with a periodic
// re-sort and a one-time sort at first display, sideways scrolling of the floating columns and
// the click, drag and module-event hand-offs. UI thread; created and owned by a panel, it drops
// its subscriptions and timers when its window goes.
#pragma once

#include <map>
#include <vector>

#include "CVeskBaseReport.h"
#include "CVeskUpdateFlashQueue.h"
#include "VeskDataInterface.h"

class CScrollBar;

class CVeskQuotationReport : public CVeskBaseReport {
  DECLARE_DYNAMIC(CVeskQuotationReport)
 public:
  static constexpr UINT_PTR kResortTimer = 24680;
  static constexpr UINT kResortMs = 5000;
  static constexpr UINT_PTR kSortOnceTimer = 12345;
  static constexpr UINT kSortOnceMs = 1000;

  // Groups.
  void SetMarketGroup(int marketType);
  void SetSectorGroup(int marketType, int sectorIndex);
  void SetRelatedGroup(int relatedType, int countryCode, int groupId);
  void SetAbulaGroup(int groupIndex);
  void SetCommodityGroupInfo(const _SCommodityGroupInfo& info) { m_groupInfo = info; }
  const _SCommodityGroupInfo& GetCommodityGroupInfo() const { return m_groupInfo; }
  void SetCommodityGroupType(int value) { m_groupInfo.nGroupKind = value; }
  void SetRelatedGroupType(int value) { m_groupInfo.nRelatedKind = value; }
  void SetRelatedCountryCode(int value) { m_groupInfo.nKey = value; }
  void SetRelatedGroupID(int value) { m_groupInfo.nPosition = value; }
  int GetCommodityGroupType() const { return m_groupInfo.nGroupKind; }
  int GetRelatedGroupType() const { return m_groupInfo.nRelatedKind; }
  int GetRelatedCountryCode() const { return m_groupInfo.nKey; }
  int GetRelatedGroupID() const { return m_groupInfo.nPosition; }
  BOOL IsAbulaGroup() const { return m_bAbula; }

  // Columns; with both lists empty the name alone is shown.
  void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating,
                  const std::vector<CString>& captions) override;
  void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating) override;

  // Flash.
  void EnableUpdateHint(BOOL on);
  BOOL IsUpdateHintEnabled() const { return m_bUpdateHint; }
  BOOL IsFlashing(unsigned id) const { return m_flash.IsFlashing(id) ? TRUE : FALSE; }
  int GetTrendMark(unsigned id) const;

  // Sorting.
  void SortListdata(enumFieldType field, EFieldSortType request);
  void SortByField(enumFieldType field, EFieldSortType type) override;
  void SortByColumn(UINT column, EFieldSortType type) override;
  void OnTimeSortListdata(enumFieldType field) { SortListdata(field, eSortAgain); }
  enumFieldType GetSortedField() const { return m_sortField; }
  int GetSortedType() const { return m_sortState; }
  void SetAllowSort(BOOL allow) { m_bAllowSort = allow; }
  void SetSortOnceListdataWhenFirstIn(enumFieldType field, int direction);
  void SortOnceData(enumFieldType field);
  const std::vector<unsigned>& GetLoadOrder() const { return m_loadOrder; }

  // Selection and use.
  unsigned GetSelectedCommodityID() const;
  CString GetSelectedCommoditySymbol() const;
  int GetCurItemIndexFromCommodity(unsigned id) const;
  int GetCurItemIndexFromCommodity(const char* symbol) const;
  void BeginUseData();
  void DisuseData();
  void SendCreateModuleMessage(WORD moduleCode);
  void SetHeaderDrug(BOOL on) { m_bHeaderDrop = on; }

  // Sideways scrolling of the floating columns.
  void BindHScroll(CScrollBar* bar) { m_pHScroll = bar; }
  CScrollBar* GetHorzScrollBar() const { return m_pHScroll; }
  int GetHorzScrollPos() const;
  void SetHorzScrollPos(int position);
  void SetScrollSize(int width);
  int CalcFitScrollSize(int width) const;
  void LeftScroll(int count);
  void RightScroll(int count);
  void ResetHeaderData();
  int GetFirstFloatShown() const { return m_nFloatOffset; }

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void RegisterCommodityData() override;
  void UnRegisterCommodityData() override;
  BOOL AdjustColumnWidth() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRecvModuleEvent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEndtrack(NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnEnddragReport(NMHDR* notify, LRESULT* result);
  afx_msg void OnNMClick(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnItemActivate(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnBegindrag(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadGroup(const std::vector<unsigned>& ids);
  void RegisterOne(unsigned id, bool on);
  void RedrawVisibleRows();
  void RedrawRowOf(unsigned id);
  int VisibleRowOf(unsigned id) const;
  // The captions as the fields name them; with sign, the sort sign before the sorted column's.
  void RefreshCaptions(bool withSign);
  CString ColumnCaption(int column) const;
  void ReturnToLoadOrder();
  void SendCellClicked(int row, int column);

  _SCommodityGroupInfo m_groupInfo{5, 9, 0, -1};
  BOOL m_bAbula = FALSE;
  std::vector<CString> m_captions;
  std::vector<unsigned> m_loadOrder;
  CVeskUpdateFlashQueue m_flash;
  BOOL m_bUpdateHint = TRUE;
  std::map<unsigned, int> m_trendMarks;
  BOOL m_bAllowSort = FALSE;
  enumFieldType m_sortField = static_cast<enumFieldType>(-1);
  int m_sortState = 0;
  enumFieldType m_sortOnceField = static_cast<enumFieldType>(-1);
  int m_sortOnceDirection = 1;
  CScrollBar* m_pHScroll = nullptr;
  int m_nScrollMax = 0;
  unsigned m_rememberedID = 0xFFFFFFFFu;
  BOOL m_bHeaderDrop = TRUE;
};
