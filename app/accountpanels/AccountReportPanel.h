// CKorvixAccountReportPanel: the handlers every account report panel with one paged report, a
// title bar, a skin scroll bar and a bottom button bar shares, written once: the account line,
// the password echo, the account switch of its market, the thumb-throttled scroll bar, the
// entry timer, the report's key filter (Esc, Enter, 'S', the right button, the wheel), the page
// keys, the common tail of the right-click menu, the page indicator, a chosen row's chart and a
// double-clicked cell's order window, the layout of the four bands. Each panel gives its
// differences as an AccountPanelShape row and its report through IAccountReport. UI thread.
#pragma once

#include <cstdint>

#include "AccountPanelKit.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"
#include "platform/Menu.h"

class CKorvixOTRPageListCtrl;
class CVeskDisplay;

// What the shared handlers need of a report control, whatever its class.
class IAccountReport {
 public:
  virtual ~IAccountReport() = default;
  virtual CKorvixOTRPageListCtrl& Grid() = 0;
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

// The account entry calls have the same names on every report class; this forwards them.
template <class Report>
class AccountReportOf final : public IAccountReport {
 public:
  explicit AccountReportOf(Report& report) : m_r(report) {}
  CKorvixOTRPageListCtrl& Grid() override { return m_r; }
  bool IsAccActive() const override { return m_r.IsAccActive(); }
  void SetAccUnActive() override { m_r.SetAccUnActive(); }
  int GetEnterStatus() const override { return m_r.GetEnterStatus(); }
  void ReSetEnterStatus() override { m_r.ReSetEnterStatus(); }
  void EnterPreAccount() override { m_r.EnterPreAccount(); }
  void UserEnter(const CString& text) override { m_r.UserEnter(text); }
  CString GetCurAcc() const override { return m_r.GetCurAcc(); }
  CString GetCurPwd() const override { return m_r.GetCurPwd(); }
  CString GetAccount() const override { return m_r.GetAccount(); }
  CString GetCustomerName() const override { return m_r.GetCustomerName(); }
  CString GetAccountWithCheckCode() override { return m_r.GetAccountWithCheckCode(); }
  CString GetEnterStatusMsg() const override { return m_r.GetEnterStatusMsg(); }
  bool CommodityNameShown() const override { return m_r.GetCommodityNameFlag() != 0; }
  void ShowCommodityName(bool on) override { m_r.ShowCommodityName(on); }

 private:
  Report& m_r;
};

// One panel's differences from the shared handlers.
struct AccountPanelShape {
  int stripHeight;           // the band between the report and the bottom bar; 0: none (the bar takes its ID)
  int barHeight;             // the bottom button bar
  UINT passwordNotice;       // the report's password echo notice
  bool wheelRepaintsStatus;  // the wheel also repaints the status-bar message part
  bool opensChart;           // a chosen row (1323) opens the price-volume chart
  bool ordersFromCell;       // a double-clicked cell (1326) opens the order window
  // Commands of the menu's common tail: name column, warning accounts, export, colours, back.
  UINT nameCommand, warningCommand, exportCommand, coloursCommand, backCommand;
};

class CKorvixAccountReportPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixAccountReportPanel)

 public:
  ~CKorvixAccountReportPanel() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC* dc) override;
  int OnInputCommand(CString* text) override;
  // Hands the chosen row's commodity on (panels whose chosen rows open the chart).
  void SavePanelState(CVeskSerializableMap* map) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  void ShowWarningAccounts();

  const AccountPanelShape& Shape() const { return m_shape; }

 protected:
  explicit CKorvixAccountReportPanel(const AccountPanelShape& shape);

  // The parts the shared handlers work on, members of the panel; called by its constructor.
  void BindParts(IAccountReport& report, CKorvixSkinScrollBar& bar, CKorvixTitleBarEx& titleBar,
                 CKorvixTitleBarEx& buttonBar, CVeskDisplay* strip, CMenu& menu, CString& accountLine,
                 AccountPanelKit& kit);
  // WM_CREATE's shared steps once the report window exists: the layout items, the title bar,
  // the bottom bar (dressed, with its kind buttons 0-2), the scroll bar bound to the report.
  void CreateBars();
  // The empty account line in the title bar.
  void ShowEmptyAccountLine();
  // The report's own font, locked column and grid before its columns are made.
  static void DressGrid(CKorvixOTRPageListCtrl& grid);
  // Whether the panel has read its settings (they are written only then).
  virtual bool SettingsLoaded() const = 0;
  virtual void SaveUserSettings() = 0;
  // A panel's own keys before the shared filter; true when consumed.
  virtual bool FilterOwnKey(MSG*) { return false; }
  // Panel keys 3-7 (pages, password dialog); true when handled.
  bool SharedPanelKey(int code);
  // The common tail of the right-click menu, and its commands; true when the command was one.
  void AppendMenuTail(CMenu& menu);
  bool RunTailCommand(UINT command, const CString& exportTitle);
  void ShowDropDown(int button, int id);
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
