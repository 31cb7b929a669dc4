#include "CKorvixAutoLayoutBaseView.h"

IMPLEMENT_DYNAMIC(CKorvixAutoLayoutBaseView, CKorvixBaseView)

BEGIN_MESSAGE_MAP(CKorvixAutoLayoutBaseView, CKorvixBaseView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixAutoLayoutBaseView::CKorvixAutoLayoutBaseView() : m_layout(this) {}

CKorvixAutoLayoutBaseView::~CKorvixAutoLayoutBaseView() = default;

void CKorvixAutoLayoutBaseView::OnSize(UINT type, int cx, int cy) {
  m_layout.Apply();
  CKorvixBaseView::OnSize(type, cx, cy);
}
