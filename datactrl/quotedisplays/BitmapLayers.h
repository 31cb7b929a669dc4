// Layered drawing of the quote controls: each layer a bitmap of the client, drawn only when its
// content changes and copied onto the paint DC with the raster operation of its place in the stack.
#pragma once

#include "platform/PaintDC.h"

// Draws into `bitmap` (made at `size` when missing) through a memory DC compatible with `wnd`'s.
template <class Draw>
void DrawIntoLayer(CWnd& wnd, CBitmap& bitmap, const CSize& size, Draw draw) {
  CClientDC client(&wnd);
  if (!bitmap.GetSafeHandle()) bitmap.CreateCompatibleBitmap(&client, size.cx, size.cy);
  CDC mem;
  mem.CreateCompatibleDC(&client);
  CBitmap* old = mem.SelectObject(&bitmap);
  draw(mem);
  mem.SelectObject(old);
}

// Copies `bitmap` over `client` of `dc` with `rop`, through `layer` (a DC compatible with `dc`);
// false when the layer was never drawn.
bool CopyLayer(CDC& dc, CDC& layer, CBitmap& bitmap, const CRect& client, DWORD rop);
