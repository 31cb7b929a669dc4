#include "VeskDrawing.h"

#include "CScreenImage.h"
#include "VeskSystemInfo.h"
#include "platform/File.h"
#include "platform/WindowApi.h"

namespace VeskUtility {
namespace {

struct EdgeSet {
  bool left, right, top, bottom;
};

bool EdgesOf(int style, EdgeSet& edges) {
  static const EdgeSet table[] = {
      {true, true, true, true},  {false, false, true, true}, {true, true, false, false}, {true, false, false, false},
      {false, true, false, false}, {false, false, true, false}, {false, false, false, true}, {true, false, true, true},
      {false, true, true, true},  {true, false, false, true}, {false, true, false, true}};
  if (style < 0 || style >= static_cast<int>(sizeof table / sizeof table[0])) return false;
  edges = table[style];
  return true;
}

// Both public forms draw every style of the table alike.
void DrawEdges(CDC* dc, const CRect& r, COLORREF color, int penWidth, int style) {
  EdgeSet edges;
  if (!dc || !EdgesOf(style, edges)) return;
  CPen pen(PS_SOLID, penWidth, color);
  CPen* old = dc->SelectObject(&pen);
  if (edges.left) dc->MoveTo(r.left, r.top), dc->LineTo(r.left, r.bottom);
  if (edges.right) dc->MoveTo(r.right, r.top), dc->LineTo(r.right, r.bottom);
  if (edges.top) dc->MoveTo(r.left, r.top), dc->LineTo(r.right, r.top);
  if (edges.bottom) dc->MoveTo(r.left, r.bottom), dc->LineTo(r.right, r.bottom);
  dc->SelectObject(old);
  pen.DeleteObject();
}

}  // namespace

void DrawColorEdge(CVeskMemDC& dc, CRect rect, COLORREF color, int penWidth, EDrawEdgeStyle style) {
  DrawEdges(&dc, rect, color, penWidth, style);
}

void DrawColorEdge(CDC* dc, CRect rect, COLORREF color, int penWidth, EDrawEdgeStyle style) {
  DrawEdges(dc, rect, color, penWidth, style);
}

void GradientColor(CDC* dc, CRect rect, COLORREF endColor, COLORREF startColor, CRect insets, int mode) {
  if (!dc) return;
  TRIVERTEX vertices[2];
  vertices[0].x = rect.left + insets.left;
  vertices[0].y = rect.top + insets.top;
  vertices[0].Red = static_cast<COLOR16>(GetRValue(startColor) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(startColor) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(startColor) << 8);
  vertices[0].Alpha = 0;
  vertices[1].x = rect.right - insets.right;
  vertices[1].y = rect.bottom - insets.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(endColor) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(endColor) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(endColor) << 8);
  vertices[1].Alpha = 0;
  GRADIENT_RECT mesh{0, 1};
  dc->GradientFill(vertices, 2, &mesh, 1, static_cast<DWORD>(mode));
}

void GradientColor(CVeskMemDC& dc, CRect rect, COLORREF endColor, COLORREF startColor, CRect insets, int mode) {
  GradientColor(static_cast<CDC*>(&dc), rect, endColor, startColor, insets, mode);
}

void CrossImage(CImage& image) {
  if (image.IsNull() || image.GetBPP() != 32) return;
  const int width = image.GetWidth(), height = image.GetHeight();
  // The pixels of a 32-bit row lie next to each other: one address per row.
  for (int y = 0; y < height; ++y) {
    BYTE* pixel = static_cast<BYTE*>(image.GetPixelAddress(0, y));
    for (int x = 0; x < width; ++x, pixel += 4) {
      const unsigned alpha = pixel[3];
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<BYTE>(pixel[c] * alpha / 255);
    }
  }
}

void DrawMultiLineString(CVeskMemDC& dc, CString text, CRect rect, UINT format, int gap) {
  const int lineFeed = text.Find('\n');
  if (lineFeed <= 0) return;
  const int middle = rect.top + (rect.bottom - rect.top) / 2;
  const int halfGap = gap / 2;
  CRect upper(rect.left, rect.top, rect.right, middle - halfGap);
  CRect lower(rect.left, middle + halfGap, rect.right, rect.bottom);
  dc.DrawText(text.Left(lineFeed), &upper, format | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  dc.DrawText(text.Mid(lineFeed + 1), &lower, format | DT_SINGLELINE | DT_NOPREFIX);
}

void GetFontExtentSize(CDC* dc, CFont* font, CString text, CSize& size) {
  if (!dc) return;
  CFont* old = dc->SelectObject(font);
  size = dc->GetTextExtent(text);
  dc->SelectObject(old);
}

void SaveSnapshot(HWND window, CDC* dc, CString path) {
  int width = 0, height = 0;
  GetVirtualScreenCoordinate(width, height);
  {
    CScreenImage capture(path, 0);
    capture.CaptureScreen(0, width, height);
  }
  CImage full;
  full.Load(path);

  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap half;
  half.CreateCompatibleBitmap(dc, width / 2, height / 2);
  CBitmap* old = memory.SelectObject(&half);
  memory.SetStretchBltMode(HALFTONE);
  if (!full.IsNull())
    full.StretchBlt(memory.GetSafeHdc(), 0, 0, width / 2, height / 2, 0, 0, full.GetWidth(), full.GetHeight(),
                    SRCCOPY);
  memory.SelectObject(old);

  CImage result;
  result.Attach(static_cast<HBITMAP>(half.Detach()));
  result.Save(path);

  if (dc) ::ReleaseDC(window, dc->GetSafeHdc());
  memory.DeleteDC();
  result.Destroy();

  CString renamed = path;
  renamed.Replace(".jpg", ".korvix");
  CFile::Rename(path, renamed);
}

}  // namespace VeskUtility
