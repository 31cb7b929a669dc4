// The broker edition's futures and options order and trade query panels 11_1_12 and 11_1_13: the
// futures counterparts of the stock query panels, one report of the current futures account
// under an info bar, with no totals; the two differ only in constants, so one class runs both
// from a row. UI thread; made by the panel registry.
#pragma once

#include "CKorvixOTRFutureReport_QV.h"
#include "KorvixQueryPanel.h"

class CKorvixFutureQueryPanel : public CKorvixQueryPanel {
  DECLARE_DYNAMIC(CKorvixFutureQueryPanel)

 public:
  enum class SortRead { kOrderTimeFirst, kReportTimeFirst };
  struct Commands {
    UINT realPrice, change, sortFirst, market;
  };
  struct Row {
    Setup query;
    int sortCount;
    const int* sortMethods;
    const char* const* sortTexts;
    SortRead sortRead;
    PanelId slashTarget;   // '/' and "切換市場別": the stock sibling
    bool slashRetargets;   // '/' retargets F11 to it first
    Commands commands;
  };
  static constexpr PanelId kPositionPanel = 328715;  // 11_4_5

  explicit CKorvixFutureQueryPanel(const Row& row);

  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  void SaveUserSettings() override;
  void ChooseSort(int index);
  int SortMethod() const;

  // Read-outs for the tests.
  const Row& GetRow() const { return m_row; }
  CKorvixOTRFutureReport_QV& Report() { return m_Report; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnMenuCommand(UINT command);
  void MenuHead(std::deque<AccountMenuItem>& items) override;
  void TogglePriceColumn() override;
  DECLARE_MESSAGE_MAP()

 private:
  Row m_row;
  CKorvixOTRFutureReport_QV m_Report;
  AccountReportOf<CKorvixOTRFutureReport_QV> m_ReportAccess{m_Report};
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
