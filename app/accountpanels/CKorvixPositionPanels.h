// The futures and single-option position pages (11_4_1 "期貨未平倉資料", 11_4_2
// "選擇權單式未平倉資料"): the open positions of the current futures account with live prices kept
// by their report, yesterday's or real time, a sort and a currency per display kind, under a title
// bar with the three drop-downs and the account line. One skeleton over the position panel kind,
// a row of constants per page; each page owns its report. UI thread; made by the panel registry.
#pragma once

#include <deque>

#include "AccountPanelKit.h"
#include "CKorvixFutureDeposePanel.h"
#include "CKorvixOTRFBReport.h"
#include "CKorvixOTROBReport.h"
#include "PageWindowMessages.h"
#include "PositionChoices.h"
#include "platform/Menu.h"

// What one position page changes against the other.
struct PositionPanelRow {
  AccountPanelRow account;
  const char* title;
  int orderKind;
  int sorts;                     // 2 or 3; currency slot = sort + kind × sorts
  const char* sortTexts[3];
  const char* kindKey;           // "DATA_IDX_1104xx"
  const char* sortKey;           // "DATASORT_4_x_IDX_%d"
  const char* currencyKey;       // "SORTCURRENCY_4_x_IDX_%d"
  const char* oldSortKey;
  const char* oldCurrencyKey;
  PanelId spaceTarget;           // the order/trade report Space opens
  bool nameKey;                  // 'S' toggles the name column
  bool repaintOnMove;            // page and row keys repaint the scroll bar and the status bar
  bool handsCommodity;           // SavePanelState hands the current commodity on
  bool listsCommodities;         // the report's commodities become the chart's browse list
  const char* modeMenuTitle;
  UINT cmdName, cmdExport, cmdCurrencyFirst, cmdBack;
};

class CKorvixPositionPanel : public CKorvixFutureDeposePanel, public IPanelIdentity, public PositionChoices {
  DECLARE_DYNAMIC(CKorvixPositionPanel)

 public:
  KORVIX_PANEL_IDENTITY_OF(m_row.account.panelId)

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  CKorvixOTRPageListCtrl* GetPositionReport() override { return &m_report; }
  void GetCommodityIdList(std::vector<uint32_t>& ids) override;
  uint32_t GetCurrentCommodityId() override { return m_report.GetCurrentCommodityID(); }

  // kind 0 yesterday/real time, 1 sort, 2 currency.
  void ApplyChoice(int kind, int value);
  void SetDataKind(int kind);
  void SaveUserSettings();

  // Read-outs for the tests.
  const PositionPanelRow& Row() const { return m_row; }
  CKorvixOTRPositionsReport& PositionReport() { return m_report; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  CKorvixPositionPanel(const PositionPanelRow& row, CKorvixOTRPositionsReport& report);

  // The differences of the hosted report.
  virtual void ApplyReportCurrency(int currency) = 0;
  virtual bool NameShown() { return false; }
  virtual void ToggleName() {}

  KORVIX_POSITION_PAGE_HANDLERS()
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDropDown(int button, int id);
  void Repaint();

  const PositionPanelRow& m_row;
  CKorvixOTRPositionsReport& m_report;
  CMenu m_Menu;
  CString m_strTitle;
  CFont* m_pListFont = nullptr;
  AccountPanelKit m_kit;
};

class CKorvix_11_4_1_Panel : public CKorvixPositionPanel {
  DECLARE_DYNCREATE(CKorvix_11_4_1_Panel)

 public:
  static constexpr PanelId kPanelId = 66571;
  CKorvix_11_4_1_Panel();
  CKorvixOTRFBReport& Report() { return m_Report; }

 protected:
  void ApplyReportCurrency(int currency) override { m_Report.SetCurrentyType(currency); }
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixOTRFBReport m_Report;
};

class CKorvix_11_4_2_Panel : public CKorvixPositionPanel {
  DECLARE_DYNCREATE(CKorvix_11_4_2_Panel)

 public:
  static constexpr PanelId kPanelId = 132107;
  CKorvix_11_4_2_Panel();
  CKorvixOTROBReport& Report() { return m_Report; }

 protected:
  void ApplyReportCurrency(int currency) override { m_Report.SetCurrencyType(currency); }
  bool NameShown() override { return m_Report.GetCommodityNameFlag() != 0; }
  void ToggleName() override { m_Report.ShowCommodityName(!m_Report.GetCommodityNameFlag()); }
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixOTROBReport m_Report;
};
