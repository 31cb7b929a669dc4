#include "CVeskMemDC.h"

#include <vector>

namespace {

// Off-screen bitmaps kept between paints on this thread, so a window repainted at the same size
// reuses its bitmap instead of mapping and faulting in fresh pages each time (8 MB at full HD).
// The background fill of every paint covers a reused bitmap completely, so nothing of the
// previous paint remains. The most recent sizes are kept first: always the last four, and up to
// sixteen while together they stay within the pixels of four full-HD screens, so that a panel's
// many small parts (title, tabs, status cells) keep theirs beside its large ones.
class BitmapCache {
 public:
  ~BitmapCache() {
    for (const Entry& e : m_entries) ::DeleteObject(e.bitmap);
  }
  HBITMAP Take(int width, int height) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].width == width && m_entries[i].height == height) {
        HBITMAP bitmap = m_entries[i].bitmap;
        m_entries.erase(m_entries.begin() + static_cast<long>(i));
        return bitmap;
      }
    }
    return nullptr;
  }
  void Give(HBITMAP bitmap, int width, int height) {
    m_entries.insert(m_entries.begin(), Entry{bitmap, width, height});
    long long pixels = 0;
    for (const Entry& e : m_entries) pixels += static_cast<long long>(e.width) * e.height;
    while (m_entries.size() > kAlwaysKept && (m_entries.size() > kMostKept || pixels > kPixelBudget)) {
      pixels -= static_cast<long long>(m_entries.back().width) * m_entries.back().height;
      ::DeleteObject(m_entries.back().bitmap);
      m_entries.pop_back();
    }
  }

 private:
  static constexpr size_t kAlwaysKept = 4;
  static constexpr size_t kMostKept = 16;
  static constexpr long long kPixelBudget = 4LL * 1920 * 1080;
  struct Entry {
    HBITMAP bitmap;
    int width, height;
  };
  std::vector<Entry> m_entries;
};

thread_local BitmapCache t_bitmaps;

}  // namespace

CVeskMemDC::CVeskMemDC(CDC& target, const RECT* rect) : m_pDC(&target), m_bMemDC(!target.IsPrinting()) {
  if (rect)
    m_rect = *rect;
  else
    target.GetClipBox(&m_rect);

  if (m_bMemDC) {
    if (!CreateCompatibleDC(&target)) return;
    RECT device = m_rect;
    CDC attrib;
    attrib.m_hDC = attrib.m_hAttribDC = target.m_hAttribDC ? target.m_hAttribDC : target.m_hDC;
    attrib.LPtoDP(&device);
    attrib.m_hDC = attrib.m_hAttribDC = nullptr;
    m_width = device.right - device.left;
    m_height = device.bottom - device.top;
    if (HBITMAP reused = t_bitmaps.Take(m_width, m_height))
      m_bitmap.Attach(reused);
    else if (!m_bitmap.CreateCompatibleBitmap(&target, m_width, m_height))
      return;
    m_oldBitmap = SelectObject(&m_bitmap);
    SetMapMode(target.GetMapMode());
    SetWindowExt(target.GetWindowExt());
    SetViewportExt(target.GetViewportExt());
    target.DPtoLP(&device);
    m_rect = device;
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = target.m_bPrinting;
    m_hDC = target.m_hDC;
    m_hAttribDC = target.m_hAttribDC;
  }
  FillSolidRect(&m_rect, target.GetBkColor());
}

CVeskMemDC::~CVeskMemDC() {
  if (!m_bMemDC) {
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return;
  }
  if (m_bitmap.m_hObject && m_hDC) {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, this, m_rect.left,
                  m_rect.top, SRCCOPY);
  }
  if (m_oldBitmap) SelectObject(m_oldBitmap);
  if (m_bitmap.m_hObject && m_width > 0 && m_height > 0)
    t_bitmaps.Give(static_cast<HBITMAP>(m_bitmap.Detach()), m_width, m_height);
  m_bitmap.DeleteObject();
  if (m_hDC) DeleteDC();
}

void CVeskMemDC::DrawText_Bigger(CDC& dc, const CString& text, RECT* rect, UINT format, int tailCount) {
  CString plain = text;
  plain.Remove(',');
  const int length = plain.GetLength();
  if (length <= tailCount) {
    dc.DrawText(plain, rect, format);
    return;
  }

  LOGFONTA description{};
  CFont* current = dc.GetCurrentFont();
  if (!current || !current->GetLogFont(&description)) return;
  if (tailCount > 0) {
    const int grow = MulDiv(3, dc.GetDeviceCaps(LOGPIXELSY), 72);
    description.lfHeight += description.lfHeight >= 0 ? grow : -grow;
  }
  CFont bigger;
  if (!bigger.CreateFontIndirect(&description)) return;

  const CString head = plain.Left(length - (tailCount > 0 ? tailCount : 0));
  const CString tail = plain.Right(tailCount > 0 ? tailCount : 0);
  CFont* entry = dc.SelectObject(current);
  const CSize headSize = dc.GetTextExtent(head);
  dc.SelectObject(&bigger);
  const CSize tailSize = dc.GetTextExtent(tail);

  if (format & DT_RIGHT) {
    dc.DrawText(tail, rect, format);
    rect->right -= tailSize.cx;
    dc.SelectObject(current);
    dc.DrawText(head, rect, format);
  } else if (format & DT_CENTER) {
    const int left = rect->left + (rect->right - headSize.cx - tailSize.cx - rect->left) / 2;
    RECT headRect{left, rect->top, left + headSize.cx, rect->bottom};
    RECT tailRect{left + headSize.cx, rect->top, left + headSize.cx + tailSize.cx, rect->bottom};
    dc.SelectObject(current);
    dc.DrawText(head, &headRect, format);
    dc.SelectObject(&bigger);
    dc.DrawText(tail, &tailRect, format);
  } else {
    dc.SelectObject(current);
    dc.DrawText(head, rect, format);
    rect->left += headSize.cx;
    dc.SelectObject(&bigger);
    dc.DrawText(tail, rect, format);
  }
  dc.SelectObject(entry);
}
