#include "CKorvixTALayoutDlg.h"

#include <algorithm>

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

UINT TALayoutTemplate() { return Platform::RegisterDialogTemplateOnce<CKorvixTALayoutDlg>(kTALayoutTemplate); }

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

// Where the labels and pictures lie in a group, in pixels from the group box's top left: a label
// over a 64 x 64 picture, two columns, a row every 104 pixels.
constexpr int kPictureLeft = 10, kLabelLeft = 25, kFirstLabelTop = 30, kColumnStep = 94, kRowStep = 104;
constexpr int kLabelHeight = 20, kPictureBottom = 84, kPictureRightOfLabel = 49;
// Room kept between the pictures and the box's right and bottom edges.
constexpr int kGroupMargin = 10;

struct SGroup {
  UINT box;
  unsigned first, columnBreak, end;
};
const SGroup kGroups[] = {{CKorvixTALayoutDlg::IDC_BASIC_GROUP, 0, 4, 8}, {CKorvixTALayoutDlg::IDC_VALUE_GROUP, 8, 11, 14}};

// The size a group box needs to hold its pictures.
SIZE GroupSizeForPictures(const SGroup& group) {
  const int rows = static_cast<int>(std::max(group.columnBreak - group.first, group.end - group.columnBreak));
  return SIZE{kLabelLeft + kColumnStep + kPictureRightOfLabel + kGroupMargin,
              kFirstLabelTop + (rows - 1) * kRowStep + kPictureBottom + kGroupMargin};
}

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
  FitToPictures();
  return TRUE;
}

// The pictures are laid in pixels, the boxes, the button and the dialog in dialog units, which
// follow the font's cell: with a face whose cell is smaller than the one the units were made for,
// the boxes come out smaller than the pictures they hold and the last row falls on the button.
// Each box grows to hold its pictures, the second one, the button and the dialog's edges keep
// their distances to what grew; nothing shrinks, so where the units already fit, nothing moves.
void CKorvixTALayoutDlg::FitToPictures() {
  CWnd* basic = GetDlgItem(IDC_BASIC_GROUP);
  CWnd* value = GetDlgItem(IDC_VALUE_GROUP);
  CWnd* ok = GetDlgItem(IDC_OK);
  if (!basic || !value || !ok) return;
  const auto placeOf = [this](CWnd* control) {
    CRect r;
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  CRect client;
  GetClientRect(&client);
  CRect b = placeOf(basic), v = placeOf(value), o = placeOf(ok);
  const int between = v.left - b.right, aboveButton = o.top - b.bottom;
  const int rightEdge = client.right - v.right, bottomEdge = client.bottom - o.bottom;
  const CRect before = client;
  const SIZE basicSize = GroupSizeForPictures(kGroups[0]), valueSize = GroupSizeForPictures(kGroups[1]);
  b.right = std::max<LONG>(b.right, b.left + basicSize.cx);
  b.bottom = std::max<LONG>(b.bottom, b.top + basicSize.cy);
  v.OffsetRect(std::max<LONG>(0, b.right + between - v.left), 0);
  v.right = std::max<LONG>(v.right, v.left + valueSize.cx);
  v.bottom = std::max<LONG>(v.bottom, v.top + valueSize.cy);
  client.right = std::max<LONG>(client.right, v.right + rightEdge);
  // The button stays centred under the boxes, below the taller.
  o.OffsetRect((client.right - before.right) / 2, std::max<LONG>(0, std::max(b.bottom, v.bottom) + aboveButton - o.top));
  client.bottom = std::max<LONG>(client.bottom, o.bottom + bottomEdge);
  if (client == before) return;
  basic->MoveWindow(&b, FALSE);
  value->MoveWindow(&v, FALSE);
  ok->MoveWindow(&o, FALSE);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width() + client.Width() - before.Width(),
               window.Height() + client.Height() - before.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKorvixTALayoutDlg::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(client, m_crBack);
  // Each group: two columns of label over a 64 x 64 picture, 104 pixels a row.
  for (const SGroup& group : kGroups) {
    CWnd* box = GetDlgItem(group.box);
    if (!box) continue;
    CRect g;
    box->GetWindowRect(&g);
    ScreenToClient(&g);
    int x = g.left + kPictureLeft, a = g.left + kLabelLeft, y = g.top + kFirstLabelTop;
    for (unsigned i = group.first; i < group.end; ++i) {
      if (i == group.columnBreak) {
        x += kColumnStep;
        a += kColumnStep;
        y = g.top + kFirstLabelTop;
      }
      if (CWnd* label = GetDlgItem(kTALayoutRows[i].label)) label->MoveWindow(a, y, 30, kLabelHeight);
      m_buttons[i].MoveBtnPos(CRect(x, y + kLabelHeight, a + kPictureRightOfLabel, y + kPictureBottom));
      m_buttons[i].PaintBtn(dc);
      y += kRowStep;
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
