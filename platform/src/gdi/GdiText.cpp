// GDI text: fonts resolved to installed faces through the face table, measured and drawn with
// pango; TextOut, ExtTextOut and DrawText with their alignment, clipping, ellipsis and
// word-break rules; every drawn text is recorded with its colour, position and font.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "gdi/GdiInternal.h"
#include "platform/FontMap.h"
#include "platform/LastError.h"

namespace Platform::Gdi {

std::mutex& TextMutex() {
  static std::mutex m;
  return m;
}

namespace {

PangoFontMap* FontMap() {
  static PangoFontMap* map = pango_cairo_font_map_new();
  return map;
}

PangoContext* MakeContext(bool antialias) {
  PangoContext* context = pango_font_map_create_context(FontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // whole-pixel advances, as GDI widths are
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(context, options);
  pango_cairo_context_set_resolution(context, 96);
  cairo_font_options_destroy(options);
  return context;
}

PangoContext* Context(bool antialias) {
  static PangoContext* aa = MakeContext(true);
  static PangoContext* mono = MakeContext(false);
  return antialias ? aa : mono;
}

bool IsCjkFamily(const std::string& family) { return family.find("CJK") != std::string::npos; }

// A laid-out text, kept for the next paint of the same text in the same font.
struct CachedLayout {
  PangoLayout* layout = nullptr;
  int width = 0;     // logical width in pixels (before the font's x scale)
  int baseline = 0;  // pango's baseline from the layout top, pixels
};

class LayoutCache {
 public:
  CachedLayout& Get(const ResolvedFont* font, std::string_view text) {
    std::string key(reinterpret_cast<const char*>(&font), sizeof font);
    key.append(text);
    auto it = m_map.find(key);
    if (it != m_map.end()) {
      m_order.splice(m_order.begin(), m_order, it->second.second);
      return it->second.first;
    }
    if (m_map.size() >= kCapacity) {
      auto last = m_map.find(m_order.back());
      g_object_unref(last->second.first.layout);
      m_map.erase(last);
      m_order.pop_back();
    }
    CachedLayout entry;
    entry.layout = pango_layout_new(Context(font->antialias));
    pango_layout_set_single_paragraph_mode(entry.layout, TRUE);
    pango_layout_set_font_description(entry.layout, static_cast<PangoFontDescription*>(font->description));
    pango_layout_set_text(entry.layout, text.data(), int(text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(entry.layout, nullptr, &logical);
    entry.width = logical.width;
    entry.baseline = PANGO_PIXELS(pango_layout_get_baseline(entry.layout));
    m_order.push_front(key);
    auto& slot = m_map[key];
    slot = {entry, m_order.begin()};
    return slot.first;
  }
  void Forget(const ResolvedFont* font) {
    for (auto it = m_map.begin(); it != m_map.end();) {
      const ResolvedFont* owner;
      std::memcpy(&owner, it->first.data(), sizeof owner);
      if (owner == font) {
        g_object_unref(it->second.first.layout);
        m_order.erase(it->second.second);
        it = m_map.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  static constexpr size_t kCapacity = 8192;
  std::unordered_map<std::string, std::pair<CachedLayout, std::list<std::string>::iterator>> m_map;
  std::list<std::string> m_order;
};

LayoutCache& Layouts() {
  static auto* cache = new LayoutCache();
  return *cache;
}

std::string FontKey(const LOGFONTA& lf) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%d|%d|%d|%d|%d|%d|%d|%d|%d|", lf.lfHeight, lf.lfWidth, lf.lfWeight,
                lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfPitchAndFamily, lf.lfQuality,
                lf.lfCharSet);
  return std::string(buffer) + std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

// Resolved fonts live for the process: a program uses a bounded set of font descriptions.
std::map<std::string, std::shared_ptr<ResolvedFont>>& ResolvedFonts() {
  static auto* map = new std::map<std::string, std::shared_ptr<ResolvedFont>>();
  return *map;
}

int RawWidth(ResolvedFont& font, const char* text) {
  return Layouts().Get(&font, text).width;
}

}  // namespace

void* SharedPangoContext() { return Context(true); }

ResolvedFont::~ResolvedFont() {
  Layouts().Forget(this);
  if (description) pango_font_description_free(static_cast<PangoFontDescription*>(description));
}

std::shared_ptr<ResolvedFont> ResolveLogFont(const LOGFONTA& lf) {
  const std::string key = FontKey(lf);
  auto& cache = ResolvedFonts();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto font = std::make_shared<ResolvedFont>();
  const MappedFont mapped = MapLogFont(lf);
  font->family = mapped.family;
  font->monospace = mapped.monospace;
  font->weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  font->italic = lf.lfItalic != 0;
  font->underline = lf.lfUnderline != 0;
  font->strikeOut = lf.lfStrikeOut != 0;
  font->antialias = lf.lfQuality != NONANTIALIASED_QUALITY;

  // Vertical metrics. CJK faces get the ideographic em box (ascent 0.88 em, descent 0.12 em)
  // that the Windows Ming and Hei faces report, so rows sized from tmHeight match; other faces
  // report their own ascent and descent.
  double ascentRatio = 0.88, descentRatio = 0.12;
  if (!IsCjkFamily(font->family)) {
    PangoFontDescription* probe = pango_font_description_new();
    pango_font_description_set_family(probe, font->family.c_str());
    pango_font_description_set_absolute_size(probe, 1000.0 * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(Context(true), probe, nullptr);
    ascentRatio = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE) / 1000.0;
    descentRatio = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE) / 1000.0;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(probe);
  }
  const LONG height = lf.lfHeight == 0 ? 16 : lf.lfHeight;
  double em;
  if (height < 0) {
    em = -double(height);
    font->ascent = int(std::lround(em * ascentRatio));
    font->descent = int(std::lround(em * descentRatio));
  } else {
    em = height / (ascentRatio + descentRatio);
    font->ascent = int(std::lround(em * ascentRatio));
    font->descent = int(height) - font->ascent;
  }
  font->emPixels = std::max(em, 1.0);
  font->internalLeading = std::max(0, font->ascent + font->descent - int(std::lround(em)));

  auto* description = pango_font_description_new();
  pango_font_description_set_family(description, font->family.c_str());
  pango_font_description_set_absolute_size(description, font->emPixels * PANGO_SCALE);
  pango_font_description_set_weight(description, PangoWeight(std::clamp<int>(font->weight, 100, 1000)));
  pango_font_description_set_style(description, font->italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  font->description = description;

  const int naturalAverage = std::max(1, RawWidth(*font, "x"));
  const int naturalMax = std::max(naturalAverage, RawWidth(*font, "國"));
  if (lf.lfWidth > 0) font->xScale = double(lf.lfWidth) / naturalAverage;
  font->aveCharWidth = int(std::lround(naturalAverage * font->xScale));
  font->maxCharWidth = int(std::lround(naturalMax * font->xScale));
  cache[key] = font;
  return font;
}

std::shared_ptr<ResolvedFont> Resolve(Font* font) {
  if (!font->resolved) font->resolved = ResolveLogFont(font->log);
  return font->resolved;
}

SIZE MeasureText(const std::shared_ptr<ResolvedFont>& font, std::string_view text) {
  const int height = font->ascent + font->descent;
  if (text.empty()) return SIZE{0, height};
  const CachedLayout& layout = Layouts().Get(font.get(), text);
  return SIZE{LONG(std::lround(layout.width * font->xScale)), height};
}

void ShowText(cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text, double x, double y) {
  if (text.empty()) return;
  const CachedLayout& layout = Layouts().Get(font.get(), text);
  const int width = int(std::lround(layout.width * font->xScale));
  cairo_save(cr);
  cairo_translate(cr, x, y + font->ascent - layout.baseline);
  if (font->xScale != 1.0) cairo_scale(cr, font->xScale, 1.0);
  pango_cairo_show_layout(cr, layout.layout);
  cairo_restore(cr);
  if (font->underline || font->strikeOut) {
    const int thickness = std::max(1, int(std::lround(font->emPixels / 16)));
    if (font->underline) cairo_rectangle(cr, x, y + font->ascent + 1, width, thickness);
    if (font->strikeOut) cairo_rectangle(cr, x, y + font->ascent - int(font->emPixels * 0.3), width, thickness);
    cairo_fill(cr);
  }
}

SIZE DrawTextAt(DeviceContext& dc, cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text,
                double x, double y, COLORREF color) {
  SetSourceColor(cr, color);
  ShowText(cr, font, text, x, y);
  return MeasureText(font, text);
}

}  // namespace Platform::Gdi

using namespace Platform::Gdi;

#define DC_OR(dcHandle, failure)        \
  DeviceContext* d = GetDc(dcHandle);   \
  if (!d) {                             \
    SetLastError(ERROR_INVALID_HANDLE); \
    return failure;                     \
  }

namespace {

std::string_view TextOf(LPCSTR text, int length) {
  if (!text) return {};
  return length < 0 ? std::string_view(text) : std::string_view(text, size_t(length));
}

// Length in bytes of the UTF-8 character starting at `s[i]`.
size_t CharLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

// Draws one line of text with its top-left at device (x, y), filling the background first in
// OPAQUE mode, and records it. `clip` (device) limits the drawing when given.
SIZE OutputText(DeviceContext& dc, std::string_view text, int x, int y, const RECT* clip, const RECT* opaqueRect) {
  auto font = Resolve(CurrentFont(dc));
  const SIZE extent = MeasureText(font, text);
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return extent;
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  const RECT box{x, y, x + extent.cx, y + extent.cy};
  const bool opaque = dc.state.bkMode == OPAQUE || opaqueRect;
  if (opaqueRect) {
    SetSourceColor(cr, dc.state.bkColor);
    cairo_rectangle(cr, opaqueRect->left, opaqueRect->top, opaqueRect->right - opaqueRect->left,
                    opaqueRect->bottom - opaqueRect->top);
    cairo_fill(cr);
  }
  if (dc.state.bkMode == OPAQUE && !text.empty()) {
    SetSourceColor(cr, dc.state.bkColor);
    cairo_rectangle(cr, box.left, box.top, extent.cx, extent.cy);
    cairo_fill(cr);
  }
  DrawTextAt(dc, cr, font, text, x, y, dc.state.textColor);
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  EndDraw(cr);
  if (opaqueRect) RecordFill(dc, *opaqueRect, dc.state.bkColor, true);
  const bool visible = !text.empty() && box.left < cx2 && box.right > cx1 && box.top < cy2 && box.bottom > cy1;
  if (visible) {
    if (Platform::Recording* rec = dc.RecordingTarget()) {
      const LOGFONTA& lf = CurrentFont(dc)->log;
      rec->texts.push_back(Platform::RecordedText{
          std::string(text), POINT{x, y}, box, dc.state.textColor, dc.state.bkColor, opaque,
          std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)), lf.lfHeight,
          lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0});
    }
  }
  return extent;
}

// Reference point of TextOut/ExtTextOut to the text's top-left, by the DC's alignment.
POINT AlignedOrigin(DeviceContext& dc, POINT p, SIZE extent) {
  auto font = Resolve(CurrentFont(dc));
  const UINT align = dc.state.textAlign;
  if ((align & TA_CENTER) == TA_CENTER) p.x -= extent.cx / 2;
  else if (align & TA_RIGHT) p.x -= extent.cx;
  if ((align & TA_BASELINE) == TA_BASELINE) p.y -= font->ascent;
  else if (align & TA_BOTTOM) p.y -= extent.cy;
  return p;
}

BOOL TextOutImpl(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                 const INT* dx) {
  const bool updateCp = dc.state.textAlign & TA_UPDATECP;
  const POINT logical = updateCp ? dc.state.position : POINT{x, y};
  POINT p = ToDevice(dc, logical.x, logical.y);
  auto font = Resolve(CurrentFont(dc));
  SIZE extent = MeasureText(font, text);
  if (dx) {
    extent.cx = 0;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) extent.cx += dx[chars++];
  }
  const POINT origin = AlignedOrigin(dc, p, extent);
  RECT deviceRect{};
  if (rect) deviceRect = ToDevice(dc, *rect);
  const RECT* clip = (rect && (options & ETO_CLIPPED)) ? &deviceRect : nullptr;
  const RECT* opaque = (rect && (options & ETO_OPAQUE)) ? &deviceRect : nullptr;
  if (!dx) {
    OutputText(dc, text, origin.x, origin.y, clip, opaque);
  } else {
    // explicit advances: each character at its own position; recorded as one text
    if (opaque) OutputText(dc, {}, origin.x, origin.y, clip, opaque);
    const int savedMode = dc.state.bkMode;
    Platform::Recording* rec = dc.RecordingTarget();
    const size_t before = rec ? rec->texts.size() : 0;
    int pen = origin.x;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
      const size_t n = CharLength(text, i);
      OutputText(dc, text.substr(i, n), pen, origin.y, clip, nullptr);
      pen += dx[chars++];
      i += n;
    }
    dc.state.bkMode = savedMode;
    if (rec && rec->texts.size() > before) {
      Platform::RecordedText joined = rec->texts[before];
      joined.text = std::string(text);
      joined.bounds = RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy};
      rec->texts.resize(before);
      rec->texts.push_back(std::move(joined));
    }
  }
  if (updateCp) {
    const int move = (dc.state.textAlign & TA_CENTER) == TA_CENTER ? 0
                     : (dc.state.textAlign & TA_RIGHT)             ? -extent.cx
                                                                   : extent.cx;
    dc.state.position.x += move;
  }
  return TRUE;
}

// DrawText ------------------------------------------------------------------------------------

std::string StripPrefixes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string ExpandTabs(std::string_view text, const std::shared_ptr<ResolvedFont>& font, int tabChars) {
  std::string out;
  const int stop = std::max(1, tabChars) * std::max(1, font->aveCharWidth);
  for (char c : text) {
    if (c != '\t') {
      out += c;
      continue;
    }
    const int width = MeasureText(font, out).cx;
    const int target = (width / stop + 1) * stop;
    const int space = std::max(1, MeasureText(font, " ").cx);
    do out += ' ';
    while (MeasureText(font, out).cx + space <= target);
  }
  return out;
}

bool IsWide(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]) >= 0xE0; }

// Greedy word wrap: breaks at spaces and between wide (CJK) characters, a word longer than the
// line is broken by characters, as DrawText does.
std::vector<std::string> WrapToWidth(std::string_view line, const std::shared_ptr<ResolvedFont>& font, int width) {
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  while (i < line.size()) {
    // next token: a run of non-space narrow characters, one wide character, or spaces
    size_t j = i;
    if (line[i] == ' ') {
      while (j < line.size() && line[j] == ' ') ++j;
    } else if (IsWide(line, i)) {
      j += CharLength(line, i);
    } else {
      while (j < line.size() && line[j] != ' ' && !IsWide(line, j)) j += CharLength(line, j);
    }
    std::string_view token = line.substr(i, j - i);
    std::string candidate = current + std::string(token);
    if (MeasureText(font, candidate).cx <= width || current.empty()) {
      if (!current.empty() || token[0] != ' ') current = candidate;
      if (MeasureText(font, current).cx > width && current.size() > 1) {
        // a single token wider than the line: break it by characters
        std::string piece;
        for (size_t k = 0; k < current.size(); k += CharLength(current, k)) {
          std::string next = piece + current.substr(k, CharLength(current, k));
          if (MeasureText(font, next).cx > width && !piece.empty()) {
            out.push_back(piece);
            piece = current.substr(k, CharLength(current, k));
          } else {
            piece = next;
          }
        }
        current = piece;
      }
    } else {
      while (!current.empty() && current.back() == ' ') current.pop_back();
      out.push_back(current);
      current = token[0] == ' ' ? std::string() : std::string(token);
    }
    i = j;
  }
  while (!current.empty() && current.back() == ' ') current.pop_back();
  out.push_back(current);
  return out;
}

std::string Ellipsize(const std::string& text, const std::shared_ptr<ResolvedFont>& font, int width, UINT format) {
  if (MeasureText(font, text).cx <= width) return text;
  if (format & DT_PATH_ELLIPSIS) {
    // keep the end after the last path separator, shorten the front
    const size_t slash = text.find_last_of("\\/");
    if (slash != std::string::npos) {
      const std::string tail = text.substr(slash);
      std::string head = text.substr(0, slash);
      while (!head.empty()) {
        size_t cut = head.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(head[cut]) & 0xC0) == 0x80) --cut;
        head.erase(cut);
        const std::string candidate = head + "..." + tail;
        if (MeasureText(font, candidate).cx <= width) return candidate;
      }
      return "..." + tail;
    }
  }
  std::string head = text;
  if (format & DT_WORD_ELLIPSIS) {
    // drop whole words first
    while (true) {
      const size_t space = head.find_last_of(' ');
      if (space == std::string::npos || space == 0) break;
      head.erase(space);
      if (MeasureText(font, head + "...").cx <= width) return head + "...";
    }
    head = text;
  }
  while (!head.empty()) {
    size_t cut = head.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(head[cut]) & 0xC0) == 0x80) --cut;
    head.erase(cut);
    if (MeasureText(font, head + "...").cx <= width) return head + "...";
  }
  return "...";
}

}  // namespace

std::vector<std::string> Platform::Gdi::WrapText(const std::shared_ptr<ResolvedFont>& font, std::string_view line,
                                                 int width) {
  return WrapToWidth(line, font, width);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  DC_OR(dc, FALSE);
  if (!text && length != 0) return FALSE;
  std::lock_guard lock(TextMutex());
  return TextOutImpl(*d, x, y, 0, nullptr, TextOf(text, std::max(length, 0)), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  DC_OR(dc, FALSE);
  std::lock_guard lock(TextMutex());
  return TextOutImpl(*d, x, y, options, rect, text ? TextOf(text, int(length)) : std::string_view(), dx);
}

int DrawTextA(HDC dc, LPCSTR rawText, int length, LPRECT rect, UINT format) {
  DC_OR(dc, 0);
  if (!rect) return 0;
  std::lock_guard lock(TextMutex());
  auto font = Resolve(CurrentFont(*d));
  std::string text(TextOf(rawText, length));
  if (!(format & DT_NOPREFIX)) text = StripPrefixes(text);
  if (format & DT_EXPANDTABS) text = ExpandTabs(text, font, (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8);

  const RECT area = ToDevice(*d, *rect);
  const int width = area.right - area.left;
  const int lineHeight = font->ascent + font->descent;

  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    std::string single;
    for (char c : text)
      if (c != '\r' && c != '\n') single += c;
    lines.push_back(single);
  } else {
    size_t start = 0;
    while (true) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (format & DT_WORDBREAK) {
        for (auto& piece : WrapToWidth(line, font, std::max(width, 1))) lines.push_back(std::move(piece));
      } else {
        lines.push_back(std::move(line));
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (auto& line : lines) line = Ellipsize(line, font, width, format);

  std::vector<int> widths;
  widths.reserve(lines.size());
  int textWidth = 0;
  for (const auto& line : lines) {
    widths.push_back(MeasureText(font, line).cx);
    textWidth = std::max(textWidth, widths.back());
  }
  const int textHeight = lineHeight * int(lines.size());

  if (format & DT_CALCRECT) {
    // The rectangle is made to fit the text: right from the widest line, bottom from the lines.
    POINT topLeft = ToDevice(*d, rect->left, rect->top);
    const POINT farCorner = ToLogical(*d, topLeft.x + textWidth, topLeft.y + textHeight);
    if (!(format & DT_WORDBREAK) || lines.size() > 1 || textWidth > 0) rect->right = farCorner.x;
    rect->bottom = farCorner.y;
    return ToLogical(*d, 0, textHeight).y - ToLogical(*d, 0, 0).y;
  }

  int y = area.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = area.top + (area.bottom - area.top - textHeight) / 2;
    else if (format & DT_BOTTOM) y = area.bottom - textHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &area;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int w = widths[i];
    int x = area.left;
    if (format & DT_CENTER) x = area.left + (width - w) / 2;
    else if (format & DT_RIGHT) x = area.right - w;
    OutputText(*d, line, x, y, clip, nullptr);
    y += lineHeight;
  }
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - area.top;
  return textHeight;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
  DC_OR(dc, FALSE);
  if (!size || (!text && length > 0)) return FALSE;
  std::lock_guard lock(TextMutex());
  *size = MeasureText(Resolve(CurrentFont(*d)), TextOf(text, std::max(length, 0)));
  return TRUE;
}

BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DC_OR(dc, FALSE);
  std::lock_guard lock(TextMutex());
  auto font = Resolve(CurrentFont(*d));
  const std::string_view s = TextOf(text, std::max(length, 0));
  int fitted = 0;
  bool fits = true;
  for (size_t i = 0; i < s.size();) {
    const size_t n = CharLength(s, i);
    const int w = MeasureText(font, s.substr(0, i + n)).cx;
    for (size_t k = i; k < i + n; ++k)
      if (dx) dx[k] = w;
    if (fits && w <= maxExtent) fitted = int(i + n);
    else fits = false;
    i += n;
  }
  if (fit) *fit = fitted;
  if (size) *size = MeasureText(font, s);
  return TRUE;
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRIC tm) {
  DC_OR(dc, FALSE);
  if (!tm) return FALSE;
  std::lock_guard lock(TextMutex());
  Font* f = CurrentFont(*d);
  auto font = Resolve(f);
  *tm = TEXTMETRICA{};
  tm->tmAscent = font->ascent;
  tm->tmDescent = font->descent;
  tm->tmHeight = font->ascent + font->descent;
  tm->tmInternalLeading = font->internalLeading;
  tm->tmExternalLeading = 0;
  tm->tmAveCharWidth = font->aveCharWidth;
  tm->tmMaxCharWidth = font->maxCharWidth;
  tm->tmWeight = font->weight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = font->italic;
  tm->tmUnderlined = font->underline;
  tm->tmStruckOut = font->strikeOut;
  // the Windows bit means "variable pitch" despite its name
  tm->tmPitchAndFamily = BYTE((font->monospace ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                              (f->log.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = f->log.lfCharSet == DEFAULT_CHARSET ? CHINESEBIG5_CHARSET : f->log.lfCharSet;
  return TRUE;
}

int GetTextFaceA(HDC dc, int size, LPSTR face) {
  DC_OR(dc, 0);
  const LOGFONTA& lf = CurrentFont(*d)->log;
  const int length = int(strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!face) return length + 1;
  if (size <= 0) return 0;
  const int copy = std::min(length, size - 1);
  std::memcpy(face, lf.lfFaceName, size_t(copy));
  face[copy] = 0;
  return copy;
}

BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths) {
  DC_OR(dc, FALSE);
  if (!widths || last < first) return FALSE;
  std::lock_guard lock(TextMutex());
  auto font = Resolve(CurrentFont(*d));
  for (UINT c = first; c <= last; ++c) {
    char buffer[5] = {};
    // code points below 0x80 are single bytes; others as UTF-8
    if (c < 0x80) buffer[0] = char(c);
    else if (c < 0x800) buffer[0] = char(0xC0 | (c >> 6)), buffer[1] = char(0x80 | (c & 0x3F));
    else buffer[0] = char(0xE0 | (c >> 12)), buffer[1] = char(0x80 | ((c >> 6) & 0x3F)), buffer[2] = char(0x80 | (c & 0x3F));
    widths[c - first] = MeasureText(font, buffer).cx;
  }
  return TRUE;
}

#undef DC_OR
