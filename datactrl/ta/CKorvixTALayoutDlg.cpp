#include "CKorvixTALayoutDlg.h"

#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Controls.h"
#include "platform/Messages.h"
#include "platform/PaintDC.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kTALayoutItems[] = {
    {"Button", "確定", CKorvixTALayoutDlg::IDC_OK, 56, 188, 91, 13, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "基本型", CKorvixTALayoutDlg::IDC_BASIC_GROUP, 6, 1, 90, 185, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "加值型", CKorvixTALayoutDlg::IDC_VALUE_GROUP, 102, 1, 90, 139, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Static", "一圖", 8143, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "二圖", 8144, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "三圖", 8145, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "四圖", 8146, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "五圖", 8147, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "六圖", 8148, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "七圖", 8149, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "八圖", 8150, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "四圖", 8157, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "五圖", 8151, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "六圖", 8152, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "七圖", 8153, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "八圖", 8154, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "九圖", 8158, 0, 0, 20, 10, WS_VISIBLE | SS_LEFT, 0},
};

const DLGTEMPLATE_TABLE kTALayoutTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 200, 207, "版面配置", 11,
    "微軟正黑體", 0, 0, 0, kTALayoutItems, static_cast<int>(sizeof(kTALayoutItems) / sizeof(kTALayoutItems[0]))};

UINT TALayoutTemplate() {
  static const bool registered = [] {
    Platform::RegisterDialogTemplate(CKorvixTALayoutDlg::IDD, &kTALayoutTemplate);
    return true;
  }();
  (void)registered;
  return CKorvixTALayoutDlg::IDD;
}

struct STALayoutRow {
  UINT label;
  const char* picture;
  unsigned left, right, up, down;
};

// Two columns per group; the fourth row, only in the basic group, pairs 3 and 7 both ways.
const STALayoutRow kTALayoutRows[CKorvixTALayoutDlg::kLayoutCount] = {
    {8143, "LayoutKorvix1", 11, 4, 13, 1}, {8144, "LayoutKorvix2", 12, 5, 0, 2},
    {8145, "LayoutKorvix3", 13, 6, 1, 3},  {8146, "LayoutKorvix4", 7, 7, 2, 4},
    {8147, "LayoutKorvix5", 0, 8, 3, 5},   {8148, "LayoutKorvix6", 1, 9, 4, 6},
    {8149, "LayoutKorvix7", 2, 10, 5, 7},  {8150, "LayoutKorvix8", 3, 3, 6, 8},
    {8157, "LayoutNew4", 4, 11, 7, 9},     {8151, "LayoutVesk5", 5, 12, 8, 10},
    {8152, "LayoutVesk6", 6, 13, 9, 11},   {8153, "LayoutVesk7", 8, 0, 10, 12},
    {8154, "LayoutVesk8", 9, 1, 11, 13},   {8158, "LayoutVesk9", 10, 2, 12, 0},
};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixTALayoutDlg, CDialog)

BEGIN_MESSAGE_MAP(CKorvixTALayoutDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_DBLCLK, OnBtnDBClick)
  ON_BN_CLICKED(IDC_OK, OnOkButton)
  ON_WM_KEYDOWN()
  ON_WM_PAINT()
END_MESSAGE_MAP()

unsigned CKorvixTALayoutDlg::ArrowTarget(unsigned layout, UINT key) {
  if (layout >= kLayoutCount) return layout;
  const STALayoutRow& row = kTALayoutRows[layout];
  switch (key) {
    case VK_LEFT:
      return row.left;
    case VK_RIGHT:
      return row.right;
    case VK_UP:
      return row.up;
    case VK_DOWN:
      return row.down;
    default:
      return layout;
  }
}

CKorvixTALayoutDlg::CKorvixTALayoutDlg(CWnd* parent)
    : CDialog(TALayoutTemplate(), parent), m_crBack(::GetSysColor(COLOR_BTNFACE)) {
  m_brushBack.CreateSolidBrush(m_crBack);
}

CKorvixTALayoutDlg::~CKorvixTALayoutDlg() { m_brushBack.DeleteObject(); }

BOOL CKorvixTALayoutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (unsigned i = 0; i < kLayoutCount; ++i) {
    m_buttons[i].Create(WS_CHILD | WS_VISIBLE, CRect(), this, i + 1);
    m_buttons[i].SetBTNStyle(CKorvixDrawButton::eStylePicture);
    m_buttons[i].SetPngBtnFileName(kTALayoutRows[i].picture);
    m_buttons[i].SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
  }
  if (m_nLayoutType < kLayoutCount) m_buttons[m_nLayoutType].SetIsChoiced(TRUE);
  return TRUE;
}

void CKorvixTALayoutDlg::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(client, m_crBack);
  // Each group: two columns of label over a 64 x 64 picture, 104 pixels a row.
  struct SGroup {
    UINT box;
    unsigned first, columnBreak, end;
  } const groups[] = {{IDC_BASIC_GROUP, 0, 4, 8}, {IDC_VALUE_GROUP, 8, 11, 14}};
  for (const SGroup& group : groups) {
    CWnd* box = GetDlgItem(group.box);
    if (!box) continue;
    CRect g;
    box->GetWindowRect(&g);
    ScreenToClient(&g);
    int x = g.left + 10, a = g.left + 25, y = g.top + 30;
    for (unsigned i = group.first; i < group.end; ++i) {
      if (i == group.columnBreak) {
        x += 94;
        a += 94;
        y = g.top + 30;
      }
      if (CWnd* label = GetDlgItem(kTALayoutRows[i].label)) label->MoveWindow(a, y, 30, 20);
      m_buttons[i].MoveBtnPos(CRect(x, y + 20, a + 49, y + 84));
      m_buttons[i].PaintBtn(dc);
      y += 104;
    }
  }
}

HBRUSH CKorvixTALayoutDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
  HBRUSH brush = CDialog::OnCtlColor(dc, wnd, type);
  if (!wnd || !dc) return brush;
  const UINT id = static_cast<UINT>(wnd->GetDlgCtrlID());
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (unsigned i = 0; i < kLayoutCount && palette; ++i) {
    if (kTALayoutRows[i].label != id) continue;
    dc->SetTextColor(palette->GetColor(i == m_nLayoutType ? 318 : 322));
  }
  return brush;
}

void CKorvixTALayoutDlg::Choose(unsigned layout) {
  if (m_nLayoutType < kLayoutCount) m_buttons[m_nLayoutType].SetIsChoiced(FALSE);
  m_nLayoutType = layout;
  m_buttons[layout].SetIsChoiced(TRUE);
  Invalidate(FALSE);
}

LRESULT CKorvixTALayoutDlg::OnBtnClick(WPARAM wParam, LPARAM) {
  if (wParam < 1 || wParam > kLayoutCount) return 0;
  Choose(static_cast<unsigned>(wParam - 1));
  return 1;
}

LRESULT CKorvixTALayoutDlg::OnBtnDBClick(WPARAM wParam, LPARAM lParam) {
  if (!OnBtnClick(wParam, lParam)) return 0;
  OnOK();
  return 1;
}

BOOL CKorvixTALayoutDlg::PreTranslateMessage(MSG* msg) {
  // The arrows choose a layout whichever control has the focus.
  if (msg->message == WM_KEYDOWN && msg->hwnd != GetSafeHwnd()) SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
  return CDialog::PreTranslateMessage(msg);
}

void CKorvixTALayoutDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const unsigned target = ArrowTarget(m_nLayoutType, key);
  if (target != m_nLayoutType && target < kLayoutCount) Choose(target);
  CDialog::OnKeyDown(key, repeat, flags);
}
