#include "BitmapLayers.h"

bool CopyLayer(CDC& dc, CDC& layer, CBitmap& bitmap, const CRect& client, DWORD rop) {
  if (!bitmap.GetSafeHandle()) return false;
  CBitmap* old = layer.SelectObject(&bitmap);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &layer, 0, 0, rop);
  layer.SelectObject(old);
  return true;
}
