// Off-screen drawing context for one paint: made on the stack at the start of a paint handler
// around the window's DC, drawn into like any CDC, and copied to the target in one transfer when
// it goes out of scope. A printer target is drawn on directly. UI thread; lives for one paint.
// The off-screen bitmap goes back to a small per-thread cache for the next paint of that size.
#pragma once

#include "platform/CString.h"
#include "platform/Gdi.h"

class CVeskMemDC : public CDC {
 public:
  CVeskMemDC(CDC& target, const RECT* rect = nullptr);
  ~CVeskMemDC() override;
  CVeskMemDC(const CVeskMemDC&) = delete;
  CVeskMemDC& operator=(const CVeskMemDC&) = delete;

  // Draws `text` (commas dropped) with its last `tailCount` characters three points larger.
  void DrawText_Bigger(CDC& dc, const CString& text, RECT* rect, UINT format, int tailCount);

 private:
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  CDC* m_pDC = nullptr;
  RECT m_rect{};
  BOOL m_bMemDC = FALSE;
  int m_width = 0;  // the bitmap's size in device pixels
  int m_height = 0;
};
