#include "VeskFieldCellPainter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FormatSetting.h"

namespace {

constexpr int kCellPainterTagStrip = 14;

COLORREF CellPainterPalette(uint32_t entry) {
  return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
}

// Texts are UTF-8; a "character" is one code point, so a Chinese character counts once.
int CellPainterCharCount(const CString& text) {
  int n = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of the code point with index `chars`.
int CellPainterCharOffset(const CString& text, int chars) {
  int seen = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == chars) return i;
      ++seen;
    }
  }
  return text.GetLength();
}

int CellPainterWidth(CDC* dc, const CString& text) {
  if (text.IsEmpty()) return 0;
  return dc->GetTextExtent(text.GetString(), text.GetLength()).cx;
}

// The underline and tag fonts of recent cells, so that a repaint does not make a font per cell.
// Per thread (painting happens on the UI thread); the fonts go with the thread.
class CCellPainterFontCache {
 public:
  CFont* Get(const LOGFONTA& lf) {
    for (Entry& e : m_entries) {
      if (std::memcmp(&e.lf, &lf, sizeof lf) == 0) return e.font.get();
    }
    if (m_entries.size() >= kCapacity) m_entries.erase(m_entries.begin());
    Entry e;
    e.lf = lf;
    e.font = std::make_unique<CFont>();
    e.font->CreateFontIndirect(&lf);
    m_entries.push_back(std::move(e));
    return m_entries.back().font.get();
  }

 private:
  static constexpr size_t kCapacity = 8;
  struct Entry {
    LOGFONTA lf;
    std::unique_ptr<CFont> font;
  };
  std::vector<Entry> m_entries;
};

CFont* CellPainterFont(const LOGFONTA& lf) {
  static thread_local CCellPainterFontCache cache;
  return cache.Get(lf);
}

// The smallest height a figure too wide for its cell is drawn in.
constexpr LONG kCellPainterSmallestHeight = 10;

// Selects the largest smaller size of the current face (down to the smallest) in which `text` is
// at most `width` wide; returns the font it replaced, or null when none was selected.
CFont* CellPainterFitFont(CDC* dc, const CString& text, int width) {
  LOGFONTA lf{};
  CFont* current = dc->GetCurrentFont();
  if (!current || !current->GetLogFont(&lf)) return nullptr;
  const bool negative = lf.lfHeight < 0;
  LONG height = negative ? -lf.lfHeight : lf.lfHeight;
  lf.lfWidth = 0;
  CFont* before = nullptr;
  while (height > kCellPainterSmallestHeight) {
    --height;
    lf.lfHeight = negative ? -height : height;
    CFont* smaller = CellPainterFont(lf);
    if (!smaller) break;
    CFont* previous = dc->SelectObject(smaller);
    if (!before) before = previous;
    if (CellPainterWidth(dc, text) <= width) break;
  }
  return before;
}

double CellPainterValue(const CString& text) { return std::atof(text.GetString()); }

void CellPainterRatioStrip(CDC* dc, const CRect& cell, _FIELDINDIRECT& r) {
  dc->FillSolidRect(&cell, CellPainterPalette(177));
  const double v = CellPainterValue(r.strText);
  CRect strip(cell.left, cell.bottom - 3, cell.right, cell.bottom);
  dc->FillSolidRect(&strip, r.clrBk);
  if (v > 0) {
    CRect inner = strip;
    inner.right = inner.left + static_cast<int>(cell.Width() / (v + 1));
    dc->FillSolidRect(&inner, r.clrText);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(CellPainterPalette(218));
  CRect text(cell.left + 2, cell.top, cell.right - 2, cell.bottom - 2);
  dc->DrawText(r.strText, &text, r.uTextFormat);
}

void CellPainterBar(CDC* dc, const CRect& cell, _FIELDINDIRECT& r) {
  dc->FillSolidRect(&cell, r.clrBk);
  const double v = CellPainterValue(r.strText);
  if (!(v > 0)) return;
  if (r.nDrawKind == 4) {
    int left = cell.left + static_cast<int>(cell.Width() * (1.0 - v));
    if (cell.right - left <= 1) left -= 1;
    CRect bar(left, cell.top, cell.right, cell.bottom);
    dc->FillSolidRect(&bar, r.clrText);
    return;
  }
  int width = static_cast<int>(cell.Width() * v);
  if (width <= 1) width += 1;
  CRect bar(cell.left, cell.top, cell.left + width, cell.bottom);
  if (r.nDrawKind == 3) bar.DeflateRect(0, 1);
  dc->FillSolidRect(&bar, r.clrText);
  if (r.nDrawKind == 5) {
    dc->SetTextColor(r.clrText);
    CRect text(cell.left + 2, cell.top + 1, cell.right - 2, cell.bottom);
    dc->DrawText(r.strText, &text, r.uTextFormat);
  }
}

// Each sign is a shape in its colour, not a glyph: a square holds no glyph of the row's font
// whole. The flat sign is a bar across the middle of its square, a blank nothing.
void CellPainterSignBlocks(CDC* dc, const CRect& cell, _FIELDINDIRECT& r) {
  dc->FillSolidRect(&cell, r.clrBk);
  const int count = CellPainterCharCount(r.strText);
  if (count <= 0) return;
  int side = (cell.Width() - count - 6) / count;
  side = std::min(side, cell.Height() - 2);
  if (side <= 0) return;
  const char rise = VeskUtility::ChangeSignFormat_GetRisesSign();
  const char fall = VeskUtility::ChangeSignFormat_GetFallSign();
  const char flat = VeskUtility::ChangeSignFormat_GetFlatSign();
  const int top = cell.top + (cell.Height() - side) / 2;
  for (int i = 0; i < count; ++i) {
    const int from = CellPainterCharOffset(r.strText, i);
    const CString one = r.strText.Mid(from, CellPainterCharOffset(r.strText, i + 1) - from);
    if (one == " ") continue;
    const bool single = one.GetLength() == 1;
    const COLORREF colour = CellPainterPalette(single && one[0] == rise ? 4 : single && one[0] == fall ? 8 : 6);
    CRect square(cell.left + 2 + i * (side + 1), top, cell.left + 2 + i * (side + 1) + side, top + side);
    if (single && one[0] == flat && flat != rise && flat != fall) {
      const int bar = std::max(1, side / 3);
      square.top += (side - bar) / 2;
      square.bottom = square.top + bar;
    }
    dc->FillSolidRect(&square, colour);
  }
}

void CellPainterTag(CDC* dc, const CRect& strip, const _FIELDINDIRECT& r) {
  const int fontHeight = strip.Height() >= 24 ? 12 : 11;
  LOGFONTA lf{};
  lf.lfHeight = fontHeight;
  lf.lfWeight = 400;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "細明體");
  CFont* old = dc->SelectObject(CellPainterFont(lf));
  CRect box(strip.left + 2, strip.top + 1, strip.right, strip.bottom - 1);
  dc->FillSolidRect(&box, r.clrBk);
  const int half = box.Height() / 2;
  const int d = std::clamp(half - fontHeight, 0, 2);
  const int mid = box.top + half;
  dc->SetTextColor(r.clrText);
  // One character a line: the strip is one character wide.
  const int split = CellPainterCharOffset(r.strMark, 1);
  const int end = CellPainterCharOffset(r.strMark, 2);
  // A positive font height is the font's cell height.
  if (box.Height() < 2 * fontHeight) {
    // A row too low for two lines of the tag's font shows its first character whole.
    dc->DrawText(r.strMark.Left(split), &box, DT_SINGLELINE | DT_VCENTER);
  } else {
    CRect upper(box.left, box.top, box.right, mid - d);
    dc->DrawText(r.strMark.Left(split), &upper, DT_SINGLELINE | DT_BOTTOM);
    CRect lower(box.left, mid + d, box.right, box.bottom);
    dc->DrawText(r.strMark.Mid(split, end - split), &lower, DT_SINGLELINE);
  }
  dc->SelectObject(old);
}

// The text with its last underline-count characters underlined: smaller and in the tail colour
// without a suffix, full size after a suffix.
void CellPainterUnderlined(CDC* dc, const CRect& area, _FIELDINDIRECT& r) {
  CRect box(area.left + 1, area.top + 1, area.right, area.bottom);
  dc->FillSolidRect(&box, r.clrBk);
  dc->SetTextColor(r.clrText);
  box.DeflateRect(2, 0);

  CFont* current = dc->GetCurrentFont();
  LOGFONTA lf{};
  if (current) current->GetLogFont(&lf);
  lf.lfUnderline = TRUE;
  const bool withSuffix = !r.strUnit.IsEmpty();
  CString text = r.strText;
  COLORREF tailColour = r.clrText;
  if (!withSuffix) {
    text.Remove(',');
    if ((r.uTextFormat & DT_RIGHT) && CellPainterWidth(dc, text) > box.Width()) {
      for (int drops = 0; drops < r.nMaxTailCut && r.nTailLength > 0 && !text.IsEmpty() &&
                          CellPainterWidth(dc, text) > box.Width();
           ++drops) {
        text.Truncate(CellPainterCharOffset(text, CellPainterCharCount(text) - 1));
        --r.nTailLength;
      }
    }
    if (r.bCenter) {
      const int half = (box.Width() - CellPainterWidth(dc, r.strText)) / 2;
      if (half > 2) box.DeflateRect(half, 0);
    }
    if (!r.bTailSameSize) {
      const int shrink = MulDiv(3, dc->GetDeviceCaps(LOGPIXELSY), 72);
      lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight + shrink : lf.lfHeight - shrink;
    }
    if (r.nTailFontHeight != 0) lf.lfHeight = r.nTailFontHeight;
    if (r.clrTail != 0xFFFFFFFF) tailColour = r.clrTail;
  } else {
    dc->DrawText(r.strUnit, &box, r.uTextFormat);
    box.right -= CellPainterWidth(dc, r.strUnit);
  }
  const int chars = CellPainterCharCount(text);
  CFont* old = dc->SelectObject(CellPainterFont(lf));
  dc->SetTextColor(tailColour);
  if (chars <= r.nTailLength) {
    dc->DrawText(text, &box, r.uTextFormat);
    dc->SelectObject(old);
    dc->SetTextColor(r.clrText);
    return;
  }
  const int split = CellPainterCharOffset(text, chars - r.nTailLength);
  const CString tail = text.Mid(split);
  dc->DrawText(tail, &box, r.uTextFormat);
  // a pixel between the two parts: their digits' ink touches across the split otherwise
  box.right -= CellPainterWidth(dc, tail) + 1;
  dc->SelectObject(old);
  dc->SetTextColor(r.clrText);
  dc->DrawText(text.Left(split), &box, r.uTextFormat);
}

void CellPainterText(CDC* dc, const CRect& cell, _FIELDINDIRECT& r) {
  CRect area = cell;
  const bool hasTag = !r.strMark.IsEmpty();
  const bool showTag = hasTag && r.strMark != " ";
  if (hasTag) {
    if (showTag) CellPainterTag(dc, CRect(cell.left, cell.top, cell.left + kCellPainterTagStrip, cell.bottom), r);
    area.left += kCellPainterTagStrip;
  }
  const CString zero(VeskUtility::VolumeFormat_GetZeroSign());
  if (r.nTailLength > 0 && r.nArrowKind == 0 && r.strText != zero) {
    CellPainterUnderlined(dc, area, r);
    return;
  }
  CRect text(area.left + 3, area.top + 1, area.right, area.bottom);
  dc->FillSolidRect(&text, showTag ? r.clrMarkBk : r.clrBk);
  dc->SetTextColor(showTag ? r.clrMarkText : r.clrText);
  text.DeflateRect(2, 0);
  CFont* unfitted = nullptr;
  if (CellPainterWidth(dc, r.strText) > text.Width()) {
    // The margins give way to a figure that needs them (a column of n units holds n digits
    // only without them); past that it is drawn in a smaller size of its face, so that no
    // digit of it is hidden; only below the smallest size it starts at the left, its end cut.
    const CRect wide(area.left + 1, text.top, area.right - 1, text.bottom);
    if (CellPainterWidth(dc, r.strText) > wide.Width()) unfitted = CellPainterFitFont(dc, r.strText, wide.Width());
    if (CellPainterWidth(dc, r.strText) <= wide.Width()) text = wide;
    else r.uTextFormat &= ~DT_RIGHT;
  }
  CString trimmed = r.strText;
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    dc->FillSolidRect(&cell, CellPainterPalette(177));
    if (r.nArrowKind == 1 || r.nArrowKind == 2) {
      dc->SetTextColor(CellPainterPalette(r.nArrowKind == 1 ? 4 : 8));
      dc->DrawText(CString(r.nArrowKind == 1 ? "↑" : "↓"), &text, r.uTextFormat);
    }
    if (unfitted) dc->SelectObject(unfitted);
    return;
  }
  dc->DrawText(r.strText, &text, r.uTextFormat);
  if (unfitted) dc->SelectObject(unfitted);
}

}  // namespace

int FieldCellWidthFor(CDC* dc, const _FIELDINDIRECT& record) {
  if (!dc) return 0;
  // CellPainterText: the tag strip, then the text box 3 pixels in and 2 more on each side
  const int strip = record.strMark.IsEmpty() ? 0 : kCellPainterTagStrip;
  return strip + 3 + 2 * 2 + CellPainterWidth(dc, record.strText);
}

void PaintFieldCell(CDC* dc, const RECT& cellRect, _FIELDINDIRECT& record) {
  if (!dc) return;
  const CRect cell(cellRect);
  switch (record.nDrawKind) {
    case 0: dc->FillSolidRect(&cell, record.clrBk); break;
    case 2: CellPainterRatioStrip(dc, cell, record); break;
    case 3:
    case 4:
    case 5: CellPainterBar(dc, cell, record); break;
    case 6: CellPainterSignBlocks(dc, cell, record); break;
    default: CellPainterText(dc, cell, record); break;
  }
}
