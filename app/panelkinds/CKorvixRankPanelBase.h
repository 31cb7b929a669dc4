// What the three ranking kinds (Taiwan, Hong Kong, Shanghai/Shenzhen) share: one ranking list of
// the data library as a live quote report under a 30-pixel title bar with the category chooser,
// the category map that opens the sibling numbered panel of another ranking, and the kind-wide
// display type. A kind differs only in its row (settings section, layout key, category table and
// command base, markets) and its report class. UI thread; made by the panel registry through a
// numbered panel, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixTitleBarEx.h"
#include "ReportPanelSkeleton.h"

// One ranking (`ERankingData`) with its names, the report column it fixes and its 1-based
// position in each kind's category table (0: not offered).
struct RankTypeRow {
  int type;
  const char* shortName;
  const char* defaultTitle;
  uint32_t rankField;
  int taiwan;
  int hongKong;
  int shanghai;
};
// The rows of every ranking the kinds know, the Taiwan kind's six special lists included.
const RankTypeRow* FindRankType(int type);

struct RankCategory {
  int rankType;
  CString shortName;
  PanelId panelId;
};

class CKorvixRankPanelBase : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixRankPanelBase)

 public:
  enum : UINT { kTitleBarId = 0xD000, kReportId = 0xD001 };
  enum class KindMarkets { kTaiwan, kHongKong, kChina };

  struct KindRow {
    KindMarkets markets;
    const char* section;
    int RankTypeRow::*position;
    int categoryCount;
    // A category's command is base + position.
    UINT categoryBase;
    // Items at positions leaving remainder 1 on division by this start a new column.
    int columnEvery;
    PanelId overviewPanel;  // 0: the stock overview of the base view
    // Numbered panel of category n: x | y << 8 | n << 16.
    unsigned panelX, panelY;
  };

  virtual int FocusCommodity(uint32_t commodityId);

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixQuotaReport& GetReport() { return *m_report; }
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  ReportPanelSkeleton& GetSkeleton() { return m_skeleton; }
  int GetRankType() const { return m_rankType; }
  int GetMarket() const { return m_market; }
  const CString& GetTitle() const { return m_title; }
  const CString& GetTitleText() const { return m_titleText; }
  const CString& GetLayoutKey() const { return m_layoutKey; }
  bool IsCategorySwitchOn() const { return m_categorySwitch != 0; }
  const std::map<int, RankCategory>& GetCategories() const { return m_categories; }
  uint32_t GetFixedRankField() const { return m_fixedField; }
  uint32_t GetDefaultSortField() const { return m_sortField; }
  int GetDefaultSortOrder() const { return m_sortOrder; }

 protected:
  CKorvixRankPanelBase(const KindRow& row, std::unique_ptr<CKorvixQuotaReport> report, int& kindDisplayType);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTitleBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnCategoryChosen(WPARAM, LPARAM position);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

  // The numbered panel's own settings, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}

  // The report's ranking source, which the report classes each have.
  virtual void SelectRanking(int market, int type) = 0;
  virtual void FixRankField(uint32_t field) = 0;
  virtual void SetReportLastFocus(uint32_t commodityId) = 0;
  // Sorting once after the first answer (Taiwan report only).
  virtual void SortOnceWhenFirstIn(uint32_t, int, BOOL) {}

  // Shared steps of the kinds' SetRankType.
  void ApplyRankType(int type, const CString& title);
  void BuildCategoryMap(bool keepExisting);
  void OpenRankCategory(int index);
  void StepRankCategory(bool forward);
  void SetReportMarketType(int market);
  void FollowMarketIndex();
  void ApplyRankField(int type);
  void ApplyDefaultSort(BOOL keepRow);
  CString MarketPrefix() const;
  int CategoryPosition(int type) const;

  const KindRow& m_row;
  std::unique_ptr<CKorvixQuotaReport> m_report;
  int& m_kindDisplayType;
  CKorvixTitleBarEx m_titleBar;
  ReportPanelSkeleton m_skeleton;
  int m_rankType = 0;
  uint32_t m_focusCommodity = 0xFFFFFFFFu;
  std::map<int, RankCategory> m_categories;
  int m_categorySwitch = 1;
  CString m_title;
  CString m_titleText;
  CString m_layoutKey;
  // Shanghai/Shenzhen: the panel's own market; Hong Kong 4; Taiwan the kind-wide one.
  int m_market = 0;
  uint32_t m_fixedField = CKorvixQuotaReport::kNoField;
  uint32_t m_sortField = CKorvixQuotaReport::kNoField;
  int m_sortOrder = 0;
};
