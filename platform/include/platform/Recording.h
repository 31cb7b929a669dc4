// What was drawn, kept beside the pixels so tests can assert on what a user would see: per
// window, the texts, filled rectangles and lines drawn since its last paint began; per memory
// bitmap, what was drawn into it (carried along when it is blitted to a window or another
// bitmap). Positions are device pixels of the window's DC (client coordinates for client and
// paint DCs) or of the bitmap. An opaque fill or blit removes the items it covers completely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

namespace Platform {

struct RecordedText {
  std::string text;        // UTF-8, as drawn (after ellipsis and prefix handling)
  POINT position;          // top-left of the drawn text
  RECT bounds;             // the text's extent box at `position`
  COLORREF color;
  COLORREF background;     // the DC's background colour when drawn
  bool opaque;             // background mode OPAQUE (or an opaque ExtTextOut rectangle)
  std::string face;        // the face asked for (LOGFONT name), not the installed one
  LONG height;             // LOGFONT height as asked for
  LONG weight;
  bool italic;
  bool underline;
  RECT ink{0, 0, 0, 0};    // where its glyphs' ink lies (empty: not known)
};

struct RecordedRect {
  RECT rect;
  COLORREF color;  // solid colour of the fill (pattern and hatch brushes: their colour)
};

struct RecordedLine {
  POINT from;
  POINT to;  // the end point is not drawn, as GDI lines go
  COLORREF color;
  int width;
  int style = PS_SOLID;  // the pen's style (PS_STYLE_MASK part); GDI+ dash styles by the same numbers
};

struct Recording {
  std::vector<RecordedText> texts;
  std::vector<RecordedRect> rects;
  std::vector<RecordedLine> lines;

  // The first text equal to `text`, or null.
  const RecordedText* FindText(std::string_view text) const;
  // Every text that contains `part`.
  std::vector<const RecordedText*> TextsContaining(std::string_view part) const;
  bool Empty() const { return texts.empty() && rects.empty() && lines.empty(); }
};

// What has been drawn for `window` since ResetRecording (empty when nothing was).
Recording GetRecording(HWND window);
// What has been drawn into a memory bitmap (HBITMAP) since it was created.
Recording GetBitmapRecording(HBITMAP bitmap);
// The application messages (WM_USER and above) the window has been given since it was made,
// ascending: what reached a display, beside what it drew.
std::vector<UINT> GetReceivedMessages(HWND window);
// Drops every window's recording (test fixtures).
void ClearAllRecordings();

}  // namespace Platform
