// The broker edition's futures and options order and trade query panels 11_1_12 and 11_1_13: the
// futures counterparts of the stock query panels, one report of the current futures account
// under an info bar, with no totals; the two differ only in constants, so one class runs both
// from a row. UI thread; made by the panel registry.
#pragma once

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixOTRFutureReport_QV.h"
#include "CKorvixSkinScrollBar.h"
#include "platform/Menu.h"

class CKorvixFutureQueryPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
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
  ~CKorvixFutureQueryPanel() override;

  PanelId GetPanelId() const override { return m_row.account.panelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC*) override {}
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;

  void SaveUserSettings();
  void ChooseSort(int index);
  void ShowWarningAccounts();
  int SortMethod() const;

  // Read-outs for the tests.
  const Row& GetRow() const { return m_row; }
  int SortIdx() const { return m_nSortIdx; }
  const CString& AccountLineText() const { return m_accountLine; }
  CKorvixOTRFutureReport_QV& Report() { return m_Report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnPasswordEcho(WPARAM on, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  DECLARE_MESSAGE_MAP()

 private:
  void TogglePriceColumn();

  Row m_row;
  CMenu m_Menu;
  CKorvixOTRFutureReport_QV m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  int m_nSortIdx;
  int m_nDataIdx;
  int m_nGroupIdx;
  CString m_strTitle;
  CFont* m_pListFont = nullptr;
  uint32_t m_nCommodityID = 0xFFFFFFFFu;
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
