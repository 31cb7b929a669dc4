#include "CKorvixMainPanel.h"

#include "ConfigPaths.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixConstants.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

IMPLEMENT_DYNCREATE(CKorvixMainPanel, CKorvixBaseView)

BEGIN_MESSAGE_MAP(CKorvixMainPanel, CKorvixBaseView)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKorvixMainPanel::~CKorvixMainPanel() { m_picture.DeleteObject(); }

int CKorvixMainPanel::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixBaseView::OnCreate(create) == -1) return -1;
  CString path;
  path.Format("%s\\%s", VeskConfig::GetPublicImageDir(), KorvixConstants::kMainPanelPicture);
  if (PathFileExists(path)) {
    if (HANDLE picture = ::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
      m_picture.Attach(static_cast<HBITMAP>(picture));
  }
  return 0;
}

BOOL CKorvixMainPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixMainPanel::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&client, palette && palette->IsInitialized() ? palette->GetColor(177) : RGB(0, 0, 0));
  if (!HasPicture()) return;
  BITMAP info{};
  m_picture.GetBitmap(&info);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&m_picture);
  // A picture larger than the page shows its middle.
  const int x = client.left + (client.Width() - info.bmWidth) / 2;
  const int y = client.top + (client.Height() - info.bmHeight) / 2;
  dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}
