#include "CClearDataDialog.h"

#include "CVeskMemDC.h"
#include "RefreshClearDataDialog.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

namespace {

constexpr UINT kClearDataProgramIcon = 128;

const DLGTEMPLATE_TABLE kClearDataTemplate = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 200, 70, "", 8, "MS Sans Serif", 0, 0, 0, nullptr, 0};

// The program's icon; null when the installation has none.
HICON ClearDataLoadProgramIcon() {
  CString path;
  path.Format("%s/Korvix/Icon%u.png", Platform::ResourcesDir().c_str(), kClearDataProgramIcon);
  return static_cast<HICON>(::LoadImage(nullptr, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

}  // namespace

IMPLEMENT_DYNAMIC(CClearDataDialog, CDialog)

BEGIN_MESSAGE_MAP(CClearDataDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CClearDataDialog::CClearDataDialog(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<CClearDataDialog>(kClearDataTemplate), parent),
      icon(ClearDataLoadProgramIcon()) {}

CClearDataDialog::~CClearDataDialog() {
  DeleteBackground();
  if (icon) ::DestroyIcon(icon);
}

CString CClearDataDialog::ResourceBitmapPath(UINT id) {
  CString path;
  path.Format("%s/Korvix/Bitmap%u.png", Platform::ResourcesDir().c_str(), id);
  return path;
}

BOOL CClearDataDialog::CreateHidden(CWnd* parent) { return Create(IDD, parent); }

BOOL CClearDataDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (icon) {
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  return TRUE;
}

bool CClearDataDialog::LoadBackground(HINSTANCE) { return LoadBackgroundFile(ResourceBitmapPath(kBackgroundBitmap)); }

bool CClearDataDialog::LoadBackgroundFile(const CString& path) {
  HBITMAP loaded = Platform::LoadBitmapFile(path);
  if (!loaded) return false;
  DeleteBackground();
  background = loaded;
  RefreshClearDataDialog(this, false);
  return true;
}

bool CClearDataDialog::SetTextRect(const RECT& rect) {
  CRect client;
  GetClientRect(&client);
  const CPoint topLeft(rect.left, rect.top);
  const CPoint bottomRight(rect.right, rect.bottom);
  if (!client.PtInRect(topLeft) || !client.PtInRect(bottomRight)) return false;
  textRect = rect;
  return true;
}

void CClearDataDialog::DeleteBackground() {
  if (background) ::DeleteObject(background);
  background = nullptr;
}

void CClearDataDialog::OnDestroy() {
  CDialog::OnDestroy();
  DeleteBackground();
}

BOOL CClearDataDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CClearDataDialog::PostNcDestroy() { delete this; }

void CClearDataDialog::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (IsIconic()) {
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    if (icon) dc.DrawIcon(x, y, icon);
    return;
  }
  CVeskMemDC memory(dc, &client);
  if (background) {
    BITMAP info{};
    ::GetObject(background, sizeof(info), &info);
    CDC source;
    if (info.bmWidth > 0 && info.bmHeight > 0 && source.CreateCompatibleDC(&dc)) {
      CBitmap* old = source.SelectObject(CBitmap::FromHandle(background));
      memory.StretchBlt(client.left, client.top, client.Width(), client.Height(), &source, 0, 0, info.bmWidth,
                        info.bmHeight, SRCCOPY);
      source.SelectObject(old);
    }
  }
  if (!stepText.IsEmpty() && !textRect.IsRectEmpty()) {
    CRect where = textRect;
    memory.SetBkMode(TRANSPARENT);
    memory.DrawText(stepText, &where, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  }
}
