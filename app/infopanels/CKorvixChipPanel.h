// CKorvixChipPanel: the market-information page that hosts one chip report: an information bar
// with the page tabs, the market, side and date choices and the page indicator above the report
// (and, on the margin balance page, the market totals below it). It restores the report's market,
// dates, side and sort from the pane's history, starts the report 10 ms after it opens, forwards
// typed stock numbers, paging keys and the right-button menu, and follows the report's notices.
// The numbered pages derive from it and give only their row of the page table. UI thread; made
// by the frame from the page's runtime class, it deletes itself when its window ends.
#pragma once

#include <deque>
#include <memory>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "PanelId.h"

class CKorvixChipReport;
class CKorvixMarginLeftTotalRpt;
class CVeskSerializableMap;

class CKorvixChipPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixChipPanel)
 public:
  // The report a page hosts.
  enum EChipReport { eMarginLeft, eMarginDiff, eMainAccessBuySell, eMainAccess, eHotBroker, eForeignInvestment,
                     eForeignDiff };
  // One page: its panel number, report, heading and the defaults of its saved state.
  struct SChipPage {
    PanelId panel;
    EChipReport report;
    const char* title;
    int sortDirection;
    int sortColumn;
    bool backOnlyMenu;
  };
  // Control and object identifiers of the page.
  enum : int { kInfoBarId = 1, kReportId = 2, kTotalsId = 3 };
  enum : int { kTabFirst = 100, kMarketListed = 120, kMarketOTC = 121, kSideFirst = 130, kFirstDateCombo = 140,
               kSecondDateCombo = 141, kPageText = 150, kTitleText = 151, kLegendText = 152 };
  static constexpr UINT_PTR kStartTimer = 1;
  static constexpr UINT kMenuBackId = 0xE801, kMenuTechId = 0xE802, kMenuTrendId = 0xE803;
  // A tab clicked in the information bar, opened once the bar's click has returned (the page
  // that opens replaces this one, bar and all).
  static constexpr UINT kOpenTabMessage = WM_USER + 0x651;

  ~CKorvixChipPanel() override;

  PanelId GetPanelId() const override { return m_page.panel; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }
  void OnDraw(CDC*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  const SChipPage& GetPage() const { return m_page; }
  CKorvixChipReport* GetReport() const { return m_report.get(); }
  CKorvixMarginLeftTotalRpt* GetTotals() const { return m_totals.get(); }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  // The dates the pickers list, newest first.
  const std::deque<unsigned>& GetPickerDates() const { return m_pickerDates; }
  // The page indicator's text ("page/pages").
  CString GetPageText() const;
  // What the right-button menu offers, in order.
  std::deque<CString> ContextMenuItems() const;
  // Runs a menu item as the menu would.
  void RunMenuItem(UINT id);
  // A tab of the information bar: the first page of that tab's group.
  void OpenTab(int tab);
  void ChooseMarket(int market);
  void ChooseSide(int side);
  // A date picked in a picker (index into the listed dates).
  void PickDate(int combo, int index);

 protected:
  explicit CKorvixChipPanel(const SChipPage& page);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg LRESULT OnDatesReady(WPARAM, LPARAM);
  afx_msg LRESULT OnNotice2136(WPARAM wParam, LPARAM);
  afx_msg LRESULT OnNotice2137(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotice2138(WPARAM, LPARAM);
  afx_msg LRESULT OnNotice2139(WPARAM, LPARAM);
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM);
  afx_msg LRESULT OnInfoBarCombo(WPARAM id, LPARAM index);
  afx_msg LRESULT OnOpenTabMessage(WPARAM tab, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Start();
  void ShowViewChanged(WPARAM wParam);
  void UpdatePageText();
  void UpdateChoiceButtons();
  void FitLegend(int barWidth);
  int SideCount() const;
  bool IsMargin() const { return m_page.report == eMarginLeft; }

  const SChipPage m_page;
  CKorvixInfoBarEx m_infoBar;
  std::unique_ptr<CKorvixChipReport> m_report;
  std::unique_ptr<CKorvixMarginLeftTotalRpt> m_totals;
  std::deque<unsigned> m_pickerDates;
  int m_legendWidth = 0;  // the legend's whole width; a narrower bar shortens it
  // The saved state, defaults until the pane's history says otherwise.
  int m_market = 5;
  int m_firstDate = -1;
  int m_secondDate = -1;
  int m_side = 0;
  int m_sortDirection = 2;
  int m_sortColumn = 2;
  CString m_stockNo;
  CString m_pendingSearch;
};
