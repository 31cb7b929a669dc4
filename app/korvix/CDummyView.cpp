#include "CDummyView.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNCREATE(CDummyView, CView)

void CDummyView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&client, palette ? palette->GetColor(177) : RGB(0, 0, 0));
}
