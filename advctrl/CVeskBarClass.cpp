#include "CVeskBarClass.h"

#include "CVeskMemDC.h"

CVeskBarClass::~CVeskBarClass() = default;

void CVeskBarClass::DrawBar(CDC* dc, CRect rect, int64_t a, int64_t b, int64_t c) {
  if (!dc) return;
  CVeskMemDC mem(*dc, &rect);
  const int width = rect.right - rect.left;
  const int64_t total = a + b + c;
  if (total <= 0) {
    mem.FillSolidRect(&rect, m_crSecond);
  } else {
    const double scale = double(width) / double(total);
    const int x1 = rect.left + static_cast<int>(double(a) * scale);
    const int x2 = x1 + static_cast<int>(double(b) * scale);
    mem.FillSolidRect(&rect, m_crThird);
    mem.FillSolidRect(rect.left, rect.top, x2 - rect.left, rect.Height(), m_crSecond);
    mem.FillSolidRect(rect.left, rect.top, x1 - rect.left, rect.Height(), m_crFirst);
  }
  if (!m_bShowLine) return;
  LOGBRUSH brush{BS_SOLID, m_crLine, 0};
  CPen dotted;
  dotted.Attach(ExtCreatePen(PS_GEOMETRIC | PS_DOT, 1, &brush, 0, nullptr));
  CPen solid(PS_SOLID, m_nLineWidth, m_crLine);
  CPen* oldPen = mem.SelectObject(&dotted);
  mem.SetBkMode(TRANSPARENT);
  const int step = width / 10;
  int rest = width % 10;
  int x = rect.left;
  for (int i = 1; i <= 10; ++i) {
    x += rest > 0 ? step + 1 : step;
    --rest;
    mem.SelectObject(i == 5 ? &solid : &dotted);
    mem.MoveTo(x, rect.top);
    mem.LineTo(x, rect.bottom);
  }
  mem.SelectObject(&solid);
  const int right = rect.right - m_nLineWidth, bottom = rect.bottom - m_nLineWidth;
  mem.MoveTo(rect.left, rect.top);
  mem.LineTo(rect.left, bottom - 1);
  mem.LineTo(right - 1, bottom - 1);
  mem.LineTo(right - 1, rect.top);
  mem.LineTo(rect.left, rect.top);
  mem.SelectObject(oldPen);
  dotted.DeleteObject();
  solid.DeleteObject();
}
