// CKorvixAccountReportPanel: the handlers every account report panel with one paged report, a
// title bar, a skin scroll bar and a bottom button bar shares, written once: the account line,
// the password echo, the account switch of its market, the thumb-throttled scroll bar, the
// entry timer, the report's key filter (Esc, Enter, 'S', the right button, the wheel), the page
// keys, the common tail of the right-click menu, the page indicator, a chosen row's chart and a
// double-clicked cell's order window, the layout of the four bands. Each panel gives its
// differences as an AccountPanelShape row and its report through IAccountReport (none for a
// panel without account entry). UI thread.
#pragma once

#include <cstdint>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "platform/Menu.h"

class CKorvixOTRListCtrlBase;
class CVeskDisplay;

// What the shared handlers need of a report control, whatever its class.
class IAccountReport {
 public:
  virtual ~IAccountReport() = default;
  virtual CKorvixOTRListCtrlBase& Grid() = 0;
  virtual int CurPage() = 0;
  virtual int TotalPage() = 0;
  virtual void SetCurPage(int page) = 0;
  // The skin scroll bar follows the report.
  virtual void BindBar(CKorvixSkinScrollBar& bar) = 0;
  virtual void ClearMacinfo() = 0;
  virtual bool IsAccActive() const = 0;
  virtual void SetAccUnActive() = 0;
  virtual int GetEnterStatus() const = 0;
  virtual void ReSetEnterStatus() = 0;
  virtual void EnterPreAccount() = 0;
  virtual void UserEnter(const CString& text) = 0;
  virtual CString GetCurAcc() const = 0;
  virtual CString GetCurPwd() const = 0;
  virtual CString GetAccount() const = 0;
  virtual CString GetCustomerName() const = 0;
  virtual CString GetAccountWithCheckCode() = 0;
  virtual CString GetEnterStatusMsg() const = 0;
  virtual bool CommodityNameShown() const = 0;
  virtual void ShowCommodityName(bool on) = 0;
};

// The account entry calls have the same names on every report class; this forwards them. Paged
// reports are bound to their bar; a report that scrolls by items is the bar's parent control.
template <class Report>
class AccountReportOf final : public IAccountReport {
 public:
  explicit AccountReportOf(Report& report) : m_r(report) {}
  CKorvixOTRListCtrlBase& Grid() override { return m_r; }
  int CurPage() override { return m_r.GetCurPage(); }
  int TotalPage() override { return m_r.GetTotalPage(); }
  void SetCurPage(int page) override {
    if constexpr (requires { m_r.SetCurPage(page); }) m_r.SetCurPage(page);
  }
  void BindBar(CKorvixSkinScrollBar& bar) override {
    if constexpr (requires { m_r.SetScrollBarVPointer(&bar); })
      m_r.SetScrollBarVPointer(&bar);
    else
      bar.SetParentCtrl(&m_r);
  }
  void ClearMacinfo() override {
    if constexpr (requires { m_r.ClearMacinfo(); }) m_r.ClearMacinfo();
  }
  bool IsAccActive() const override { return m_r.IsAccActive(); }
  void SetAccUnActive() override { m_r.SetAccUnActive(); }
  int GetEnterStatus() const override { return m_r.GetEnterStatus(); }
  void ReSetEnterStatus() override { m_r.ReSetEnterStatus(); }
  void EnterPreAccount() override { m_r.EnterPreAccount(); }
  void UserEnter(const CString& text) override { m_r.UserEnter(text); }
  CString GetCurAcc() const override { return m_r.GetCurAcc(); }
  CString GetCurPwd() const override { return m_r.GetCurPwd(); }
  CString GetAccount() const override {
    if constexpr (requires { m_r.GetAccount(); })
      return m_r.GetAccount();
    else
      return m_r.GetCurAcc();
  }
  // A report without an account line of its own (the balance queries) gives empty texts.
  CString GetCustomerName() const override {
    if constexpr (requires { m_r.GetCustomerName(); })
      return m_r.GetCustomerName();
    else
      return CString();
  }
  CString GetAccountWithCheckCode() override {
    if constexpr (requires { m_r.GetAccountWithCheckCode(); })
      return m_r.GetAccountWithCheckCode();
    else
      return CString();
  }
  CString GetEnterStatusMsg() const override {
    if constexpr (requires { m_r.GetEnterStatusMsg(); })
      return m_r.GetEnterStatusMsg();
    else
      return CString();
  }
  bool CommodityNameShown() const override {
    if constexpr (requires { m_r.GetCommodityNameFlag(); })
      return m_r.GetCommodityNameFlag() != 0;
    else
      return false;
  }
  void ShowCommodityName(bool on) override {
    if constexpr (requires { m_r.ShowCommodityName(on); }) m_r.ShowCommodityName(on);
  }

 private:
  Report& m_r;
};

// The totals strip under a report: two rows of the level-26 font, whose cell is 26 px in every
// face, each row also holding the display's 1-px edge and the cell's 1-px text inset above and
// below (50 px would leave the rows 21-22 px and cut every label and figure).
constexpr int kTotalsStripHeight = 60;

// One panel's differences from the shared handlers.
struct AccountPanelShape {
  int stripHeight;           // the band between the report and the bottom bar; 0: none (the bar takes its ID)
  int barHeight;             // the bottom button bar (0 with none)
  UINT passwordNotice;       // the report's password echo notice
  bool wheelRepaintsStatus;  // the wheel also repaints the status-bar message part
  bool opensChart;           // a chosen row (1323) opens the price-volume chart
  bool ordersFromCell;       // a double-clicked cell (1326) opens the order window
  // Commands of the menu's common tail: name column, warning accounts, export, colours, back;
  // 0 leaves the item out (the name column also takes its separator with it).
  UINT nameCommand, warningCommand, exportCommand, coloursCommand, backCommand;
  bool entersOnTimer = true;  // timer 2266 enters the current account (else it only ends)
  int nameKey = 1;            // 'S' toggles the name column: 0 never, 1 always, 2 with Shift only
  // Esc on an active account also forgets the kept account and password (and, unless
  // escRefreshesLine is off, the MAC record, then shows the account line blank or not).
  bool escForgetsKept = false;
  bool escBlanksLine = true;
  bool enterShowsWarnings = true;  // Enter with an empty input box opens the warning accounts
  UINT accountNotice = 0;          // the report's account-line notice; 0: WM_KORVIX_OTR_ACCOUNT_INFO
  bool escRefreshesLine = true;    // with escForgetsKept: the MAC record and the account line too
};

// What a panel's own key filter did with a message.
enum class AccountKeyStep {
  kShared,    // not the panel's: the shared filter looks at it
  kConsumed,  // handled
  kPassOn,    // not handled, and the shared filter must not take it either
};

class CKorvixAccountReportPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixAccountReportPanel)

 public:
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  int OnInputCommand(CString* text) override;
  // Hands the chosen row's commodity on (panels whose chosen rows open the chart).
  void SavePanelState(CVeskSerializableMap* map) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  void ShowWarningAccounts();

  const AccountPanelShape& Shape() const { return m_shape; }
  // The bottom bar of a panel with one (its display kinds' image buttons), else null.
  CKorvixTitleBarEx* ButtonBar() const { return m_buttonBar; }

 protected:
  explicit CKorvixAccountReportPanel(const AccountPanelShape& shape);

  // The parts the shared handlers work on, members of the panel; called by its constructor. The
  // report is null for a panel without account entry, the title bar for one with a bar of its
  // own kind (and no account line of the shared form), the bottom bar for one without.
  void BindParts(IAccountReport* report, CKorvixSkinScrollBar& bar, CKorvixTitleBarEx* titleBar,
                 CKorvixTitleBarEx* buttonBar, CVeskDisplay* strip, CMenu& menu, CString* accountLine,
                 AccountPanelKit& kit);
  // The report given to BindParts (null for a panel without account entry).
  IAccountReport* BoundReport() const { return m_report; }
  // WM_CREATE's shared steps once the report window exists: the layout items, the title bar,
  // the bottom bar (dressed), the scroll bar bound to the report.
  void CreateBars();
  // The empty account line in the title bar.
  void ShowEmptyAccountLine();
  // The query panels' resize: their bar over the report down to `reportBottom` (a strip under
  // it), laid out with drawing held; the report and its bar placed, both painted or the bar only,
  // and the status bar's message too when asked.
  void ResizeQueryParts(UINT type, int cx, int cy, int reportBottom, CWnd& report, CWnd& bar, bool paintReport,
                        bool redrawMessage);
  // The report's own font, locked column and grid before its columns are made.
  static void DressGrid(CKorvixOTRListCtrlBase& grid);
  // Whether the panel has read its settings (they are written only then).
  virtual bool SettingsLoaded() const = 0;
  virtual void SaveUserSettings() = 0;
  // A panel's own keys before the shared filter.
  virtual AccountKeyStep FilterOwnKey(MSG*) { return AccountKeyStep::kShared; }
  // The account line of the report's account-line notice (blank: no account shown).
  virtual void ShowAccountStatus(bool blank);
  // After timer 2266 entered the current account.
  virtual void AccountEntered() {}
  // The account switch made `account` the current one of the panel's market.
  virtual void AccountSwitched(const char* account);
  // Panel keys 3-7 (pages, password dialog); true when handled.
  bool SharedPanelKey(int code);
  // The common tail of the right-click menu, and its commands; true when the command was one.
  // `afterName` stands between the name column and its separator, `beforeBack` between the
  // colours and the separator of the back item.
  void AppendMenuTail(CMenu& menu, const std::deque<AccountMenuItem>& afterName = {},
                      const std::deque<AccountMenuItem>& beforeBack = {});
  bool RunTailCommand(UINT command, const CString& exportTitle);
  // The same for commands a panel keeps in a row of its own rather than in its shape.
  struct TailCommands {
    UINT name, warning, exportFile, colours, back;
  };
  bool RunTailCommand(UINT command, const CString& exportTitle, const TailCommands& ids);
  void ShowDropDown(int button, int id);
  // WM_CREATE's first step: the view, then the report lists' font; false when the view failed.
  bool CreateListView(LPCREATESTRUCT cs);
  // WM_CREATE's steps for a panel with only its report between the bars: the view, the report's
  // window, the bars; false when the view failed.
  bool CreateReportAndBars(LPCREATESTRUCT cs);
  void ToggleCommodityName();

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnReportScrolled(WPARAM, LPARAM);
  afx_msg LRESULT OnRowChosen(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnCellOrder(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnAccountStatus(WPARAM blank, LPARAM);
  afx_msg LRESULT OnAccountSwitch(WPARAM market, LPARAM text);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  uint32_t m_nCommodityID = 0xFFFFFFFFu;
  CFont* m_pListFont = nullptr;

 private:
  const AccountPanelShape& m_shape;
  IAccountReport* m_report = nullptr;
  CKorvixSkinScrollBar* m_bar = nullptr;
  CKorvixTitleBarEx* m_titleBar = nullptr;
  CKorvixTitleBarEx* m_buttonBar = nullptr;
  CVeskDisplay* m_strip = nullptr;
  CMenu* m_menu = nullptr;
  CString* m_line = nullptr;
  AccountPanelKit* m_kit = nullptr;
};
