#include "CKorvix_11_4_4_Panel.h"

#include "AccountPanelTables.h"
#include "CGlobalSetting.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixOTRGridMessages.h"
#include "PanelContextMenu.h"
#include "PositionPanelRing.h"
#include "PositionPanelStrip.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kSubBrokerageHoldingsRow{CKorvix_11_4_4_Panel::kPanelId, "F11", 0, false, 'S', 0, 23};

using namespace AccountPanelTables;
constexpr PanelId kSubBrokerageReportPanel = 459019;  // 11_1_7

enum : UINT { kHoldCmdYesterday = 20201, kHoldCmdRealTime = 20202, kHoldCmdExport = 20204, kHoldCmdBack = 20205 };

std::deque<CKorvixTitleBarEx::sMenu> HoldingModeItems() { return {{"昨日", 0}, {"即時", 1}}; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_4_4_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_11_4_4_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_WM_TIMER()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountStatus)
  ON_MESSAGE(WM_KORVIX_OTR_ENTRY_INPUT_MODE, OnPasswordEcho)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarChoice)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

CKorvix_11_4_4_Panel::CKorvix_11_4_4_Panel() : m_kit(*this, m_inputBox, kSubBrokerageHoldingsRow) {
  m_inputBox.accountInput = true;
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(0);
  m_accountKind = 4;
}

CKorvix_11_4_4_Panel::~CKorvix_11_4_4_Panel() = default;

int CKorvix_11_4_4_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  m_layout.designWidth = 100;
  m_layout.designHeight = 26;
  m_layout.AddItem(kTitleBarId, CPoint(0, 0), CPoint(100, 1));
  m_layout.AddItem(kReportId, CPoint(0, 1), CPoint(100, 26));
  m_TitleBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  m_ScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_Report.SetScrollBarVPointer(&m_ScrollBar);
  m_TitleBar.AddBtnDropDown(0, 0, HoldingModeItems(), 1);
  m_Report.SetListFont(m_pListFont);
  m_Report.SetLockedColWidth(1);
  m_Report.ShowGridLine(0);
  m_Report.CreateColumns();
  m_accountLine = AccountPanelKit::AccountLine("", "", "");
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  return 0;
}

void CKorvix_11_4_4_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const CPoint tl[2] = {{0, 0}, {0, 30}};
  const CPoint br[2] = {{cx, 30}, {cx, cy}};
  for (int i = 0; i < 2; ++i) m_layout.SetItemRect(kTitleBarId + i, &tl[i], &br[i]);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  PlaceReportAndBar(m_Report, m_ScrollBar, ItemRect(m_layout, kReportId));
  m_Report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_ScrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawStatusBar(kPartMessage);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

BOOL CKorvix_11_4_4_Panel::OnEraseBkgnd(CDC*) {
  const UINT flags = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;
  if (m_Report.GetSafeHwnd()) m_Report.RedrawWindow(nullptr, nullptr, flags);
  if (m_ScrollBar.GetSafeHwnd()) m_ScrollBar.RedrawWindow(nullptr, nullptr, flags);
  RedrawStatusBar(kPartMessage);
  return TRUE;
}

void CKorvix_11_4_4_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  if (!m_Report.GetSafeHwnd()) {
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  CKorvixBaseView::DrawStatusMessage(dc, DrawPageIndicator(dc, cell, m_Report.GetCurPage(), m_Report.GetTotalPage()));
}

void CKorvix_11_4_4_Panel::LoadPanelState(CVeskSerializableMap*) {
  // A stored mode outside 0-1 is left to SetDataMode, which changes nothing for it.
  SetDataMode(m_kit.ReadRaw("DATA_IDX_110404", 1));
  m_loaded = true;
  m_TitleBar.SetShowText(m_strTitle, 0);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_4_4_Panel::SetDataMode(int mode) {
  if (mode == 0 || mode == 1) {
    m_realTimeLook = mode == 1;
    PositionPanelStrip::DressTitleBar(m_TitleBar, m_realTimeLook);
    m_nDataIdx = mode;
    m_Report.SetDataType(mode);
  }
  const int index = m_TitleBar.GetDropDownItemIndexByID(0, mode);
  if (index >= 0) m_TitleBar.SetBtnDropDownIndex(0, index);
}

void CKorvix_11_4_4_Panel::SaveUserSettings() { m_kit.Write("DATA_IDX_110404", m_nDataIdx); }

void CKorvix_11_4_4_Panel::OnDestroy() {
  if (m_loaded) SaveUserSettings();
  KillTimer(AccountPanelKit::kEnterTimer);
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (m_Report.GetSafeHwnd()) m_Report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_11_4_4_Panel::OnTimer(UINT_PTR id) {
  if (id == AccountPanelKit::kEnterTimer) {
    KillTimer(id);
    m_Report.EnterPreAccount();
  }
  CKorvixBaseView::OnTimer(id);
}

int CKorvix_11_4_4_Panel::OnInputCommand(CString* text) {
  if (text) m_Report.UserEnter(*text);
  return 1;
}

BOOL CKorvix_11_4_4_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (m_Report.IsAccActive()) {
      m_Report.SetAccUnActive();
      return TRUE;
    }
    if (m_Report.GetEnterStatus() == 1) {
      m_Report.ReSetEnterStatus();
      return TRUE;
    }
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  } else if (msg->message == WM_MOUSEWHEEL) {
    m_ScrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    RedrawStatusBar(kPartMessage);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int CKorvix_11_4_4_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2: {
      const CString account = m_Report.GetCurAcc(), password = m_Report.GetCurPwd();
      m_kit.OpenSibling(kSubBrokerageReportPanel, kSubBrokerageReportPanel, 0, account, password);
      return 1;
    }
    case 3:
    case 4:
    case 5:
    case 6:
      MovePage(m_Report, code);
      m_ScrollBar.Invalidate();
      RedrawStatusBar(kPartMessage);
      return 1;
    case 8:
    case 18:
      SetDataMode(m_nDataIdx == 0 ? 1 : 0);
      return 1;
    case 11:
      m_Report.Kor_MoveToPriorItem();
      return 1;
    case 13:
      m_Report.Kor_MoveToNextItem();
      return 1;
    case 16: {
      const PanelId next = PositionPanelRing::Next(kPanelId);
      if (next != 0) m_kit.OpenSibling(next, next, -1, CString(), CString());
      return 1;
    }
    default:
      return 0;
  }
}

void CKorvix_11_4_4_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_Menu, this);
  CView::OnRButtonDown(flags, point);
}

void CKorvix_11_4_4_Panel::OnInitMenu(CMenu* menu) {
  CView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_Menu.GetSafeHmenu()) return;
  AccountPanelKit::AppendSubmenu(*menu, "顯示方式",
                                 {{"昨日", kHoldCmdYesterday, true, m_nDataIdx == 0}, {"即時", kHoldCmdRealTime, true, m_nDataIdx == 1}});
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0}, {"匯出至檔案", kHoldCmdExport}, {nullptr, 0}, {"回上一畫面\t\tEsc", kHoldCmdBack}});
}

BOOL CKorvix_11_4_4_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  if (command == kHoldCmdYesterday || command == kHoldCmdRealTime) {
    SetDataMode(static_cast<int>(command - kHoldCmdYesterday));
  } else if (command == kHoldCmdExport) {
    m_Report.ExportToExcel(AccountPanelKit::ExportName(m_Report.GetCustomerName(), m_Report.GetAccount()), m_strTitle);
  } else if (command == kHoldCmdBack) {
    GoBackPanel();
  } else {
    return FALSE;
  }
  return TRUE;
}

void CKorvix_11_4_4_Panel::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CView::OnVScroll(code, pos, bar);
  if (!m_kit.AcceptScroll(code)) return;
  const int page = ScrollBarStep(m_ScrollBar, code, static_cast<int>(pos), true);
  if (page >= 0) {
    m_Report.SetCurPage(page);
    RedrawStatusBar(kPartMessage);
  }
  Invalidate();
}

LRESULT CKorvix_11_4_4_Panel::OnReportScrolled(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

LRESULT CKorvix_11_4_4_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  m_accountLine = blank != 0 ? AccountPanelKit::AccountLine("", "", "")
                             : AccountPanelKit::AccountLine(m_Report.GetCustomerName(), m_Report.GetAccountWithCheckCode(),
                                                            m_Report.GetEnterStatusMsg());
  m_TitleBar.SetShowRightEndText(m_accountLine, 0xFFFFFFFFu);
  m_TitleBar.Invalidate();
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_11_4_4_Panel::OnPasswordEcho(WPARAM on, LPARAM) {
  m_kit.SetPasswordEcho(on);
  return 1;
}

LRESULT CKorvix_11_4_4_Panel::OnTitleBarChoice(WPARAM button, LPARAM item) {
  if (button == 0) SetDataMode(static_cast<int>(item));
  return 1;
}

LRESULT CKorvix_11_4_4_Panel::OnAccountSwitch(WPARAM market, LPARAM text) {
  if (m_kit.TakeAccountSwitch(market, reinterpret_cast<const char*>(text))) m_Report.EnterPreAccount();
  return 1;
}
