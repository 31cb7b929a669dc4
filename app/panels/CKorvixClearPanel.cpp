#include "CKorvixClearPanel.h"

#include <filesystem>

#include "ConfigPaths.h"
#include "KorvixConstants.h"
#include "platform/Image.h"

namespace {
constexpr PanelId kClearPanelShellRow = MakePanelId(9, 5, 0);
}  // namespace

IMPLEMENT_DYNCREATE(CKorvixClearPanel, CView)

BEGIN_MESSAGE_MAP(CKorvixClearPanel, CView)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

PanelId CKorvixClearPanel::RegisteredPanelId() { return kClearPanelShellRow; }

CKorvixClearPanel::~CKorvixClearPanel() {
  if (m_picture) ::DeleteObject(m_picture);
}

int CKorvixClearPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  CString path;
  path.Format("%s/%s", VeskConfig::GetPublicImageDir(), KorvixConstants::kClearPanelPicture);
  std::error_code error;
  if (std::filesystem::is_regular_file(std::string(path.GetString()), error)) {
    m_picture = Platform::LoadBitmapFile(path);
  }
  return 0;
}

BOOL CKorvixClearPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixClearPanel::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, RGB(0, 0, 0));
  if (!m_picture) return;
  BITMAP info{};
  if (!::GetObject(m_picture, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  CDC source;
  if (!source.CreateCompatibleDC(pDC)) return;
  CBitmap* old = source.SelectObject(CBitmap::FromHandle(m_picture));
  pDC->SetStretchBltMode(HALFTONE);
  pDC->StretchBlt(client.left, client.top, client.Width(), client.Height(), &source, 0, 0, info.bmWidth,
                  info.bmHeight, SRCCOPY);
  source.SelectObject(old);
}
