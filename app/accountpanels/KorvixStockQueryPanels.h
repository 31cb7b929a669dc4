// The broker edition's stock order and trade query panels 11_1_8 to 11_1_11: one report of the
// current stock account asked for one group and data kind, an info bar with the account line,
// two totals strips with the 正/反 switch, and keys and a menu that differ only in constants, so
// one class runs them all from a row. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRReport_QV.h"
#include "CVeskDisplay.h"

class CKorvixStockQueryPanel : public CKorvixAccountReportPanel, public IPanelIdentity {
  DECLARE_DYNAMIC(CKorvixStockQueryPanel)

 public:
  // How a stored "SORT" becomes the sort choice.
  enum class SortRead { kTimeLast, kTwoWay, kAsStored };
  // The menu commands of a panel.
  struct Commands {
    UINT reverse, realPrice, change, sortFirst, name, market, balance, warning, exportFile, colours, prior, next, first,
        last, back, save;
  };
  struct Row {
    AccountPanelRow account;
    const char* title;
    int group, dataKind;
    int sortCount;               // 0: no choice, "SORT" is the method itself
    const int* sortMethods;      // method of each choice
    const char* const* sortTexts;
    bool sortLabel;              // the info bar shows the chosen sort
    SortRead sortRead;
    int defaultSort, defaultShowName;
    PanelId slashTarget;         // '/' retargets F11 to it and opens it
    bool slashHandsAccount;      // ... and hands the stock account on
    PanelId marketTarget;        // "切換市場別"
    PanelId altZTarget;          // Alt+Z, the futures sibling (0: not handled)
    UINT scrollBarId;
    bool eraseRepaintsStatus;
    bool twoSeparatorsAfterBalance;
    Commands commands;
  };
  static constexpr PanelId kBalancePanel = 917771;  // 11_1_14

  explicit CKorvixStockQueryPanel(const Row& row);

  KORVIX_PANEL_IDENTITY_OF(m_row.account.panelId)

  void OnDraw(CDC* dc) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void SaveUserSettings() override;
  void ApplyColumns();
  void UpdateSortLabel();
  void ToggleSort();
  void ChooseSort(int index);
  int DrawTotals(bool zeros);
  int SortMethod() const;

  // Read-outs for the tests.
  const Row& GetRow() const { return m_row; }
  int SortIdx() const { return m_nSortIdx; }
  CString SortLabel() const;
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRReport_QV& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CVeskDisplay& BuyStrip() { return m_BuyDisplay; }
  CVeskDisplay& SellStrip() { return m_SellDisplay; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTotals(WPARAM zeros, LPARAM);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  bool SettingsLoaded() const override { return true; }
  AccountKeyStep FilterOwnKey(MSG* msg) override;
  void ShowAccountStatus(bool blank) override;
  DECLARE_MESSAGE_MAP()

 private:
  void SetupStrips();
  int StripHeight();
  void ToggleName() { m_Report.ShowCommodityName(!m_Report.GetCommodityNameFlag()); }
  void TogglePriceColumn() { m_Report.SetShowDiffPriceType(!m_Report.GetShowDiffPriceType()); }
  void ReverseTotals();

  Row m_row;
  CMenu m_Menu;
  CKorvixOTRReport_QV m_Report;
  AccountReportOf<CKorvixOTRReport_QV> m_ReportAccess{m_Report};
  CKorvixSkinScrollBar m_ScrollBar;
  CVeskDisplay m_BuyDisplay;
  CVeskDisplay m_SellDisplay;
  CKorvixInfoBarEx m_InfoBar;
  int m_nSortIdx;
  int m_nDataIdx;
  int m_nGroupIdx;
  CFont* m_pListFont = nullptr;
  CString m_strTitle;
  CString m_accountLine;
  AccountPanelKit m_kit;
};

#define KORVIX_STOCK_QUERY_PANEL(Name)           \
  class Name : public CKorvixStockQueryPanel {   \
    DECLARE_DYNCREATE(Name)                      \
                                                 \
   public:                                       \
    static const Row kRow;                       \
    Name() : CKorvixStockQueryPanel(kRow) {}     \
  };

KORVIX_STOCK_QUERY_PANEL(CKorvix_11_1_8_Panel)
KORVIX_STOCK_QUERY_PANEL(CKorvix_11_1_9_Panel)
KORVIX_STOCK_QUERY_PANEL(CKorvix_11_1_10_Panel)
KORVIX_STOCK_QUERY_PANEL(CKorvix_11_1_11_Panel)

#undef KORVIX_STOCK_QUERY_PANEL
