#include "AccountPanelKit.h"

#include <cmath>
#include <cstdlib>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixCTIChoiceDlg.h"
#include "COTRChangePwdDlg.h"
#include "CUserSetting.h"
#include "GroupedNumberFormat.h"
#include "OTRWarningDlg.h"
#include "PanelCommandTable.h"
#include "PanelStatusBar.h"
#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/Controls.h"

AccountPanelKit::AccountPanelKit(CKorvixBaseView& view, TypedInputBox& input, const AccountPanelRow& row)
    : m_view(view), m_input(input), m_row(row), m_lastThumbTick(::GetTickCount()) {}

int AccountPanelKit::ReadRaw(const char* key, int fallback) const {
  return VeskConfig::CUserSetting::Instance().GetInt(key, fallback, m_row.section);
}

int AccountPanelKit::ReadChoice(const char* key, int fallback, int count) const {
  const int value = ReadRaw(key, fallback);
  return value >= 0 && value < count ? value : fallback;
}

void AccountPanelKit::Write(const char* key, int value) const {
  VeskConfig::CUserSetting::Instance().SetInt(value, key, m_row.section);
}

std::deque<int> AccountPanelKit::ReadSlots(const char* format, int count, int fallback, int choices) const {
  std::deque<int> slots;
  CString key;
  for (int i = 1; i <= count; ++i) {
    key.Format(format, i);
    slots.push_back(ReadChoice(key, fallback, choices));
  }
  return slots;
}

void AccountPanelKit::WriteSlots(const char* format, const std::deque<int>& slots) const {
  CString key;
  for (size_t i = 0; i < slots.size(); ++i) {
    key.Format(format, static_cast<int>(i + 1));
    Write(key, slots[i]);
  }
}

bool AccountPanelKit::AcceptScroll(UINT code) {
  if (code != SB_THUMBTRACK) return true;
  const uint32_t now = ::GetTickCount();
  if (now - m_lastThumbTick < kThumbPeriodMs) return false;
  m_lastThumbTick = now;
  return true;
}

int AccountPanelKit::ScrollPosition(UINT code, int thumb, int min, int max, int page, int pos, bool* pageStep) {
  if (pageStep) *pageStep = code == SB_PAGEUP || code == SB_PAGEDOWN;
  switch (code) {
    case SB_LINEUP:
      return pos >= 1 ? pos - 1 : pos;
    case SB_LINEDOWN:
      return pos + page - 1 < max ? pos + 1 : pos;
    case SB_PAGEUP:
      return pos > min ? std::max(pos - page, min) : pos;
    case SB_PAGEDOWN:
      return pos < max ? std::min(pos + page, max) : pos;
    case SB_TOP:
      return min;
    case SB_BOTTOM:
      return max;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return thumb;
    default:
      return pos;
  }
}

void AccountPanelKit::SetCurrentAccount(int market, const CString& account, const CString& password) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  if (market == 1) {
    comm->SetCurFutureAcc(account);
    comm->SetCurFuturePwd(password);
  } else if (market == kSubBrokerageMarket) {
    if (account != comm->GetCurBOAcc()) comm->SetCurBOSubAcc(CString());
    comm->SetCurBOAcc(account);
    comm->SetCurBOPwd(password);
  } else {
    comm->SetCurAcc(account);
    comm->SetCurPwd(password);
  }
}

void AccountPanelKit::TakeAccountNumbers(TypedInputBox& box, int market) {
  box.accountInput = true;
  box.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(market);
}

CString AccountPanelKit::CurrentAccount(int market) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return CString();
  if (market == kSubBrokerageMarket) return comm->GetCurBOAcc();
  return market == 1 ? comm->GetCurFutureAcc() : comm->GetCurAcc();
}

bool AccountPanelKit::TakeAccountSwitch(WPARAM market, const char* text) {
  CString account(text ? text : "");
  if (m_row.trimSwitchText) account.Trim();
  if (m_row.accountMarket < 0 || static_cast<int>(market) != m_row.accountMarket || account.IsEmpty()) return false;
  const int stored = m_row.subBrokerage ? kSubBrokerageMarket : m_row.accountMarket;
  if (account == CurrentAccount(stored)) return false;
  SetCurrentAccount(stored, account, CString());
  return true;
}

void AccountPanelKit::OpenSibling(PanelId target, PanelId f11Target, int handMarket, CString account, CString password) {
  if (f11Target != 0) PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(11), f11Target);
  if (target != 0) m_view.OpenPanel(target, true, nullptr);
  // The view may be gone here: only the copies are used.
  if (handMarket >= 0 && !VeskConfig::CGlobalSetting::Instance().GetOTRKeepAccount())
    SetCurrentAccount(handMarket, account, password);
}

bool AccountPanelKit::ChooseCtiAccount(int line, int lastArgument, VeskConfig::CTILINE& record, CString& account) const {
  if (line < 1 || line > 8) return false;
  if (!VeskConfig::CGlobalSetting::Instance().GetCTIData(line, record)) return false;
  CRect place;
  m_view.GetWindowRect(&place);
  CKorvixCTIChoiceDlg dialog(&m_view, place.left, place.top, place.Width(), place.Height(), record, line, lastArgument);
  if (dialog.DoModal() != IDOK) return false;
  const int index = dialog.GetFocusIndex();
  account = index >= 0 && index < CKorvixCTIChoiceDlg::kCustomerCount ? dialog.GetCustomerAccount(index) : CString();
  if (account.IsEmpty()) return false;
  if (account == "(null)") account.Empty();
  return true;
}

bool AccountPanelKit::TakeStockAccount(const CString& account) {
  if (account == CurrentAccount(0)) return false;
  SetCurrentAccount(0, account, CString());
  return true;
}

void AccountPanelKit::WritePanelLog(const CString& text) const {
  if (IKorvixPanelFrame* frame = m_view.GetPanelFrame()) frame->WritePanelLog(text);
}

void AccountPanelKit::SetPasswordEcho(WPARAM on) {
  m_input.passwordInput = on != 0;
  m_view.RedrawStatusBar(CKorvixBaseView::kPartInputBox);
}

bool AccountPanelKit::PasswordEcho() const { return m_input.passwordInput; }

CString AccountPanelKit::ShownInput() const { return m_input.ShownText(); }

bool AccountPanelKit::IsOrderReportLoggedIn() {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  return dm && dm->IsLogin() == 1;
}

void AccountPanelKit::ShowWarningAccounts(HWND reportWindow) const {
  if (reportWindow) KorvixOTR::RegisterOTRTrigger(reportWindow, KorvixOTRProtocol::OTRPanelNone);
  OTRWarningDlg dialog(&m_view);
  dialog.SetAccountKind(m_row.warningLetter);
  dialog.SetActionType(m_row.warningMode);
  dialog.DoModal();
}

void AccountPanelKit::ShowPasswordDialog(const CString& account, const CString& password) const {
  if (account.IsEmpty()) return;
  COTRChangePwdDlg dialog(&m_view);
  dialog.SetAccountInfo(m_row.passwordKind, account, password);
  dialog.DoModal();
}

CString AccountPanelKit::AccountLine(const CString& name, const CString& account, const CString& status) {
  CString line;
  line.Format("%8s 帳號：%8s %10s", name.GetString(), account.GetString(), status.GetString());
  return line;
}

CString AccountPanelKit::ExportName(CString customer, const CString& account) {
  customer.Trim();
  return customer.IsEmpty() ? account : customer;
}

CString AccountPanelKit::Amount(int64_t value) {
  CString text;
  VeskUtility::CommaFormatWithDotA(text, value, 0, static_cast<int64_t>(0), 1);
  return text;
}

CString AccountPanelKit::Amount(double value) {
  // The fraction is dropped as a conversion to a whole number drops it.
  return Amount(static_cast<int64_t>(std::trunc(value)));
}

void AccountPanelKit::AppendItems(CMenu& menu, const std::deque<AccountMenuItem>& items) {
  for (const AccountMenuItem& item : items) {
    if (!item.shown) continue;
    if (!item.text) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    UINT flags = MF_STRING;
    if (item.checked) flags |= MF_CHECKED;
    if (item.grayed) flags |= MF_GRAYED;
    menu.AppendMenu(flags, item.command, item.text);
  }
}

void AccountPanelKit::AppendSubmenu(CMenu& popup, const char* title, const std::deque<AccountMenuItem>& items) {
  CMenu sub;
  sub.CreatePopupMenu();
  AppendItems(sub, items);
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), title);
}
