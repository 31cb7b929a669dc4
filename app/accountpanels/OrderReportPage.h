// CKorvixOrderReportPage: the order-and-trade report pages of an account (options, futures,
// sub-brokerage) that share one set of choices — display kind, display mode, sort and a page's own
// fifth choice (currency or market) — and with it the same panel keys, right-click menu, menu
// commands and title-bar choices. A page gives its constants as an OrderReportPageRow and applies
// a choice itself; CKorvixCurrencyReportPage applies them for the pages whose fifth choice is the
// currency, leaving each report's own calls to the page. UI thread; each page is made by the
// panel registry and ends with its view.
#pragma once

#include <deque>

#include "AccountReportPanel.h"
#include "AccountSlotChoices.h"

// One page's constants for the shared handlers.
struct OrderReportPageRow {
  AccountPanelRow account;
  const char* const* titles;    // the title of each display kind (3)
  const char* const* sortWords;  // the sort submenu's items (4)
  std::deque<CKorvixTitleBarEx::sMenu> (*sortItems)(int mode);  // the sort drop-down of a display mode
  PanelId balancePanel;          // key 2 opens it when `balanceShown` says so, handing the account to
  bool (*balanceShown)();        //   `balanceMarket`
  int balanceMarket;
  PanelId neighbourPanel;        // key 16
};

class CKorvixOrderReportPage : public CKorvixAccountReportPanel {
  DECLARE_DYNAMIC(CKorvixOrderReportPage)

 public:
  int OnPanelKey(int code) override;
  virtual int SelectGroup(int select, int group) = 0;
  void UpdateTitleText();
  void UpdateSortDropDown(int mode);
  // slot = mode × 4 + sort, mode 2 always slot 8; outside 0-8 slot 0.
  static int CurrencySlot(int sort, int mode);

  // Read-outs for the tests.
  int GroupIdx() const { return m_nGroupIdx; }
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  const CString& Title() const { return m_strTitle; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  CKorvixTitleBarEx& TitleBar() { return m_TitleBar; }
  AccountPanelKit& Kit() { return m_kit; }

 protected:
  static constexpr UINT kCmdGroupFirst = 20201, kCmdModeFirst = 20204, kCmdSortFirst = 20207;

  CKorvixOrderReportPage(const AccountPanelShape& shape, const OrderReportPageRow& row);

  // Kinds 0-2 display kind, 3 display mode, 4 sort, 5 the page's own choice; `button` is the
  // title-bar button or image button that made it (the kind itself from the menu and keys).
  virtual void Choose(int kind, int value, int button) = 0;
  // The menu's items after the sort submenu, and their commands (true when the command was one).
  virtual void AppendOwnItems(CMenu& menu) = 0;
  virtual bool RunOwnCommand(UINT command) = 0;
  bool SettingsLoaded() const override { return !m_SortByData.empty(); }

  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTitleBarChoice(WPARAM button, LPARAM item);
  DECLARE_MESSAGE_MAP()

  const OrderReportPageRow& m_row;
  CMenu m_Menu;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixTitleBarEx m_TitleBar;
  CKorvixTitleBarEx m_ButtonBar;
  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nGroupIdx = 2;
  CString m_strTitle;
  std::deque<int> m_SortByData;
  CString m_accountLine;
  AccountPanelKit m_kit;
};

class CKorvixCurrencyReportPage : public CKorvixOrderReportPage {
  DECLARE_DYNAMIC(CKorvixCurrencyReportPage)

 public:
  static constexpr int kCurrencySlots = 9;

  void LoadPanelState(CVeskSerializableMap* map) override;
  void SaveUserSettings() override;
  // Kinds 0-2 display kind, 3 display mode, 4 sort, 5 currency; the currency follows the slot of
  // the mode and sort.
  void ApplyChoice(int kind, int value);
  virtual void ChangeGroup(int group) = 0;
  void ChangeDataType(int mode);
  // Outside 0-4 the page's fallback currency.
  void ChangeCurrency(int currency);

  int CurrencyIdx() const { return m_nCurrencyIdx; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }

 protected:
  static constexpr UINT kCmdCurrencyFirst = 20216;

  CKorvixCurrencyReportPage(const AccountPanelShape& shape, const OrderReportPageRow& row, const SlotChoiceKeys& keys,
                            int currencyFallback);

  // The report takes the new display mode, sort or currency, the other choices as they stand.
  virtual void ReportDataType(int mode) = 0;
  virtual void ReportSort(int sort) = 0;
  virtual void ReportCurrency(int currency) = 0;

  void Choose(int kind, int value, int) override { ApplyChoice(kind, value); }
  void AppendOwnItems(CMenu& menu) override;
  bool RunOwnCommand(UINT command) override;

  int m_nCurrencyIdx = 1;
  std::deque<int> m_CurrencyBySlot;

 private:
  const SlotChoiceKeys& m_keys;
  const int m_currencyFallback;
};
