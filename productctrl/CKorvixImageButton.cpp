#include "CKorvixImageButton.h"

#include "platform/CommCtrl.h"
#include "platform/Image.h"

IMPLEMENT_DYNCREATE(CKorvixImageButton, CStatic)

BEGIN_MESSAGE_MAP(CKorvixImageButton, CStatic)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CKorvixImageButton::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CStatic::Create(text, style, rect, parent, id);
}

void CKorvixImageButton::SetNormalImage(const std::string& path, int width, int height) {
  if (m_strNormalPath.empty()) ShowPicture(path, width, height);
  m_strNormalPath = path;
  m_nNormalWidth = width;
  m_nNormalHeight = height;
}

void CKorvixImageButton::SetActiveImage(const std::string& path, int width, int height) {
  m_strActivePath = path;
  m_nActiveWidth = width;
  m_nActiveHeight = height;
}

void CKorvixImageButton::ShowPicture(const std::string& path, int width, int height) {
  if (!::IsWindow(m_hWnd)) return;
  auto* bitmap = static_cast<HBITMAP>(::LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, width, height,
                                                  LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION));
  auto previous = reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (previous && previous != bitmap) ::DeleteObject(previous);
}

void CKorvixImageButton::SwitchPicture(const std::string& path, int width, int height) {
  CWnd* parent = GetParent();
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  LockWindowUpdate();
  CRect rect;
  GetWindowRect(&rect);
  ShowPicture(path, width, height);
  parent->ScreenToClient(&rect);
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  ::LockWindowUpdate(nullptr);
}

void CKorvixImageButton::SetBtnActive() { SwitchPicture(m_strActivePath, m_nActiveWidth, m_nActiveHeight); }

void CKorvixImageButton::SetBtnNormal() { SwitchPicture(m_strNormalPath, m_nNormalWidth, m_nNormalHeight); }

void CKorvixImageButton::OnDestroy() {
  auto bitmap = reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (bitmap) ::DeleteObject(bitmap);
  CStatic::OnDestroy();
}
