#include "CKorvixAutoLayoutBaseView.h"

IMPLEMENT_DYNAMIC(CKorvixAutoLayoutBaseView, CKorvixBaseView)

BEGIN_MESSAGE_MAP(CKorvixAutoLayoutBaseView, CKorvixBaseView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixAutoLayoutBaseView::CKorvixAutoLayoutBaseView() : m_layout(this) {}

bool CKorvixAutoLayoutBaseView::TakeClientAsDesign(int& width, int& height) {
  CRect client;
  GetClientRect(&client);
  width = client.Width();
  height = client.Height();
  if (width <= 0 || height <= 0) return false;
  m_layout.designWidth = width;
  m_layout.designHeight = height;
  return true;
}

bool CKorvixAutoLayoutBaseView::OwnMenuOpening(CMenu* menu, const CMenu& own) {
  CView::OnInitMenu(menu);
  return menu && menu->GetSafeHmenu() == own.GetSafeHmenu();
}

void CKorvixAutoLayoutBaseView::OnSize(UINT type, int cx, int cy) {
  m_layout.Apply();
  CKorvixBaseView::OnSize(type, cx, cy);
}
