// AccountPanelKit: what every account report panel of menu group 11 does the same way around its
// report control, whatever view it derives from: its settings read with the old-key probe and
// values outside their tables replaced by the key's default, the thumb-track throttle and the
// scroll-bar arithmetic, the account switch of its market, opening a sibling panel with the F11
// group retargeted and the account handed on, the password echo of the input box, the warning-
// account and password dialogs, the account line and the export name. A panel owns one, made
// with the panel's row of constants; UI thread, it lives and ends with the panel.
#pragma once

#include <cstdint>
#include <deque>

#include "CGlobalSetting.h"
#include "KorvixOTRProtocol.h"
#include "PanelId.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CKorvixBaseView;
class CMenu;
class TypedInputBox;

// The constants of one panel that the shared part reads.
struct AccountPanelRow {
  PanelId panelId;
  const char* section;      // settings section ("F11", "F11Warn", ...)
  int accountMarket;        // WM_KORVIX_ACCOUNT_SWITCH wParam this panel follows: 0 stock, 1 futures, -1 none
  bool trimSwitchText;      // only the futures anchor trims the switched account
  char warningLetter;       // 'S' or 'F'
  int warningMode;          // 0 stock, 1 futures
  int passwordKind;         // the stock or the futures password change
  // The sub-brokerage pages read the client's sub-brokerage account: a stock account switched to
  // here is stored there, and the stock account is left alone.
  bool subBrokerage = false;
};

// One item of a menu table: text, command, and whether it is shown, ticked, grayed.
struct AccountMenuItem {
  const char* text;
  UINT command;
  bool shown = true;
  bool checked = false;
  bool grayed = false;
};

class AccountPanelKit {
 public:
  static constexpr UINT_PTR kEnterTimer = 2266;
  static constexpr UINT kThumbPeriodMs = 200;
  static constexpr UINT kOtrColourCommand = 33083;

  AccountPanelKit(CKorvixBaseView& view, TypedInputBox& input, const AccountPanelRow& row);

  const AccountPanelRow& Row() const { return m_row; }

  // ---- settings (user settings, the row's section) ----
  // The stored value, or `fallback` when the key is absent.
  int ReadRaw(const char* key, int fallback) const;
  // A value of a table of `count` entries: absent or outside 0..count-1 gives `fallback`.
  int ReadChoice(const char* key, int fallback, int count) const;
  // Whether the key is stored: read once more with -1 (a stored -1 counts as absent).
  bool Stored(const char* key) const { return ReadRaw(key, -1) != -1; }
  void Write(const char* key, int value) const;
  // A remembered table of `count` slots under `format` (one "%d", counted from 1), each read as
  // ReadChoice; and the table written back under the same keys.
  std::deque<int> ReadSlots(const char* format, int count, int fallback, int choices) const;
  void WriteSlots(const char* format, const std::deque<int>& slots) const;

  // ---- scrolling ----
  // Whether a scroll code is handled now: a thumb track at most once per 200 ms.
  bool AcceptScroll(UINT code);
  // The bar's new position for a scroll code, from its range, page, position and the message's
  // thumb position; `pageStep` is true for SB_PAGEUP/SB_PAGEDOWN (they only move the thumb).
  static int ScrollPosition(UINT code, int thumb, int min, int max, int page, int pos, bool* pageStep);

  // ---- accounts ----
  // WM_KORVIX_ACCOUNT_SWITCH: true when the account became the current one of the row's market
  // (empty password), so the report must enter it.
  bool TakeAccountSwitch(WPARAM market, const char* text);
  // The current account of a market (0 stock, 1 futures, kSubBrokerageMarket) and its password.
  // A new sub-brokerage account drops the typed form kept for the previous one.
  static constexpr int kSubBrokerageMarket = 2;
  static void SetCurrentAccount(int market, const CString& account, const CString& password);
  // The input box takes account numbers of `market` (0 stock, 1 futures) up to their set length.
  static void TakeAccountNumbers(TypedInputBox& box, int market);
  static CString CurrentAccount(int market);
  // Opens a sibling in this panel's place (none for 0), the F11 group retargeted to `f11Target`
  // when it is not 0, then hands the account on to `handMarket` unless the keep-account switch is on. The panel
  // may be gone afterwards; the caller passes copies.
  void OpenSibling(PanelId target, PanelId f11Target, int handMarket, CString account, CString password);
  // The same with the report's current account and password.
  template <class Report>
  void OpenSiblingWith(Report& report, PanelId target, PanelId f11Target, int handMarket) {
    OpenSibling(target, f11Target, handMarket, report.GetCurAcc(), report.GetCurPwd());
  }
  // A phone line 1-8: its record (copied into `record`), the customer chooser at the panel's place;
  // true with the chosen customer's account on OK ("(null)" stands for no account: an empty text).
  bool ChooseCtiAccount(int line, int lastArgument, VeskConfig::CTILINE& record, CString& account) const;
  // The account becomes the current stock account (empty password) when it differs; true then.
  static bool TakeStockAccount(const CString& account);
  // A line of the panel log (through the frame).
  void WritePanelLog(const CString& text) const;
  // The password echo notice: the input box shows stars (or "密碼") while it is on.
  void SetPasswordEcho(WPARAM on);
  bool PasswordEcho() const;
  // What the input box shows (stars while a password is typed).
  CString ShownInput() const;
  static bool IsOrderReportLoggedIn();
  // The report window registered for order-report data, then the warning-account dialog.
  void ShowWarningAccounts(HWND reportWindow) const;
  // The password dialog for the account when there is one.
  void ShowPasswordDialog(const CString& account, const CString& password) const;

  // ---- texts ----
  // "%8s 帳號：%8s %10s".
  static CString AccountLine(const CString& name, const CString& account, const CString& status);
  // The trimmed customer name, or the account when it is empty.
  static CString ExportName(CString customer, const CString& account);
  // Thousands separators, no decimals; 64-bit so that no total wraps.
  static CString Amount(double value);
  static CString Amount(int64_t value);

  // ---- menu ----
  // Appends the items (separators have a null text) of a submenu or the popup itself.
  static void AppendItems(CMenu& menu, const std::deque<AccountMenuItem>& items);
  static void AppendSubmenu(CMenu& popup, const char* title, const std::deque<AccountMenuItem>& items);

 private:
  CKorvixBaseView& m_view;
  TypedInputBox& m_input;
  const AccountPanelRow& m_row;
  uint32_t m_lastThumbTick = 0;
};
