// The broker edition's stock order and trade query panels 11_1_8 to 11_1_11: one report of the
// current stock account asked for one group and data kind, an info bar with the account line,
// two totals strips with the 正/反 switch, and keys and a menu that differ only in constants, so
// one class runs them all from a row. UI thread; made by the panel registry.
#pragma once

#include "CKorvixOTRReport_QV.h"
#include "CVeskDisplay.h"
#include "KorvixQueryPanel.h"

class CKorvixStockQueryPanel : public CKorvixQueryPanel {
  DECLARE_DYNAMIC(CKorvixStockQueryPanel)

 public:
  // How a stored "SORT" becomes the sort choice.
  enum class SortRead { kTimeLast, kTwoWay, kAsStored };
  // The menu commands of a panel before the tail.
  struct Commands {
    UINT reverse, realPrice, change, sortFirst, name, market, balance;
  };
  struct Row {
    Setup query;
    int sortCount;               // 0: no choice, "SORT" is the method itself
    const int* sortMethods;      // method of each choice
    const char* const* sortTexts;
    bool sortLabel;              // the info bar shows the chosen sort
    SortRead sortRead;
    int defaultShowName;
    PanelId slashTarget;         // '/' retargets F11 to it and opens it
    bool slashHandsAccount;      // ... and hands the stock account on
    PanelId marketTarget;        // "切換市場別"
    UINT scrollBarId;
    bool eraseRepaintsStatus;
    bool twoSeparatorsAfterBalance;
    Commands commands;
  };
  static constexpr PanelId kBalancePanel = 917771;  // 11_1_14

  explicit CKorvixStockQueryPanel(const Row& row);

  void OnDraw(CDC* dc) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void SaveUserSettings() override;
  void ApplyColumns();
  void UpdateSortLabel();
  void ToggleSort();
  void ChooseSort(int index);
  int DrawTotals(bool zeros);
  int SortMethod() const;

  // Read-outs for the tests.
  const Row& GetRow() const { return m_row; }
  CString SortLabel() const;
  CKorvixOTRReport_QV& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CVeskDisplay& BuyStrip() { return m_BuyDisplay; }
  CVeskDisplay& SellStrip() { return m_SellDisplay; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTotals(WPARAM zeros, LPARAM);
  afx_msg LRESULT OnColourChanged(WPARAM, LPARAM);
  void MenuHead(std::deque<AccountMenuItem>& items) override;
  void TogglePriceColumn() override { m_Report.SetShowDiffPriceType(!m_Report.GetShowDiffPriceType()); }
  DECLARE_MESSAGE_MAP()

 private:
  void SetupStrips();
  int StripHeight();
  void ToggleName() { m_Report.ShowCommodityName(!m_Report.GetCommodityNameFlag()); }
  void ReverseTotals();

  Row m_row;
  CKorvixOTRReport_QV m_Report;
  AccountReportOf<CKorvixOTRReport_QV> m_ReportAccess{m_Report};
  CVeskDisplay m_BuyDisplay;
  CVeskDisplay m_SellDisplay;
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
