// The broker edition's futures and options order and trade query panels 11_1_12 and 11_1_13: the
// futures counterparts of the stock query panels, one report of the current futures account
// under an info bar, with no totals; the two differ only in constants, so one class runs both
// from a row. UI thread; made by the panel registry.
#pragma once

#include "AccountReportPanel.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRFutureReport_QV.h"

class CKorvixFutureQueryPanel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixFutureQueryPanel)

 public:
  enum class SortRead { kOrderTimeFirst, kReportTimeFirst };
  struct Commands {
    UINT realPrice, change, sortFirst, market, warning, exportFile, colours, prior, next, first, last, back, save;
  };
  struct Row {
    AccountPanelRow account;
    const char* title;
    int group, dataKind, initialSort;
    int sortCount;
    const int* sortMethods;
    const char* const* sortTexts;
    SortRead sortRead;
    PanelId slashTarget;   // '/' and "切換市場別": the stock sibling
    bool slashRetargets;   // '/' retargets F11 to it first
    bool trimAccountLine;
    bool paddedPages;      // " %d/%d頁 " rather than "%d/%d頁"
    Commands commands;
  };
  static constexpr PanelId kPositionPanel = 328715;  // 11_4_5

  explicit CKorvixFutureQueryPanel(const Row& row);

  KORVIX_PANEL_IDENTITY_OF(m_row.account.panelId)

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void SaveUserSettings() override;
  void ChooseSort(int index);
  int SortMethod() const;

  // Read-outs for the tests.
  const Row& GetRow() const { return m_row; }
  int SortIdx() const { return m_nSortIdx; }
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRFutureReport_QV& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  bool SettingsLoaded() const override { return true; }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  void TogglePriceColumn();

  Row m_row;
  CMenu m_Menu;
  CKorvixOTRFutureReport_QV m_Report;
  AccountReportOf<CKorvixOTRFutureReport_QV> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  int m_nSortIdx;
  int m_nDataIdx;
  int m_nGroupIdx;
  CString m_strTitle;
  CFont* m_pListFont = nullptr;
  CString m_accountLine;
  AccountPanelKit m_kit;
};

#define KORVIX_FUTURE_QUERY_PANEL(Name)          \
  class Name : public CKorvixFutureQueryPanel {  \
    DECLARE_DYNCREATE(Name)                      \
                                                 \
   public:                                       \
    static const Row kRow;                       \
    Name() : CKorvixFutureQueryPanel(kRow) {}    \
  };

KORVIX_FUTURE_QUERY_PANEL(CKORVIX_11_1_12_Panel)
KORVIX_FUTURE_QUERY_PANEL(CKORVIX_11_1_13_Panel)

#undef KORVIX_FUTURE_QUERY_PANEL
