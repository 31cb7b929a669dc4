// GDI text: fonts resolved to installed faces through the face table, shaped with pango once
// per font and text and drawn from the kept glyph runs with cairo; TextOut, ExtTextOut and
// DrawText with their alignment, clipping, ellipsis and word-break rules; every drawn text is
// recorded with its colour, position and font.
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

#include "gdi/GdiInternal.h"
#include "platform/FontMap.h"
#include "platform/LastError.h"
#include "platform/Utf.h"

namespace Platform::Gdi {

namespace {

// Set once a thread other than the warm-up has asked for the text lock.
std::atomic<bool> g_textWanted{false};
thread_local bool t_warmingUp = false;

// The warm-up threads still running: the process must not end while one is inside the font
// libraries.
std::mutex g_warmUpMutex;
std::condition_variable g_warmUpDone;
int g_warmUpRunning = 0;

void WarmUpThreadEnded() {
  std::lock_guard lock(g_warmUpMutex);
  if (--g_warmUpRunning == 0) g_warmUpDone.notify_all();
}

}  // namespace

void TextLock::lock() {
  if (!t_warmingUp && !g_textWanted.load(std::memory_order_relaxed)) g_textWanted.store(true);
  m_mutex.lock();
}

TextLock& TextMutex() {
  static auto* lock = new TextLock();
  return *lock;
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

// A text shaped in one font, drawn from its glyphs on every later paint: glyph runs with
// their positions from the text's left edge and baseline. Immutable once made; the cache and
// the callers drawing it share it.
struct ShapedText {
  struct Run {
    PangoFont* font = nullptr;            // a reference held
    cairo_scaled_font_t* scaled = nullptr;  // a reference held; what cairo draws the run with
    PangoGlyphString* fallback = nullptr;  // runs with missing glyphs: pango draws their boxes
    double x = 0, y = 0;                   // the run's baseline origin
    size_t first = 0, count = 0;           // its glyphs in `glyphs`
  };
  int width = 0;  // logical width in pixels (before the font's x scale)
  std::vector<Run> runs;
  std::vector<cairo_glyph_t> glyphs;
  // Texts with control characters are drawn by their layout, which shows those characters its
  // own way; `baseline` is the layout's, in whole pixels.
  PangoLayout* layout = nullptr;
  int baseline = 0;
  // Where the glyphs' ink lies, from the left end of the baseline, when every run is drawn
  // from its glyphs.
  bool inkKnown = false;
  RECT ink{0, 0, 0, 0};
  // A text drawn again (a quote cell's price, every repaint) is drawn from its coverage: one A8
  // mask of its glyphs, rendered once by cairo at a whole-pixel origin, composited in one step
  // instead of glyph by glyph. Made on the second draw; the cache counts its bytes. Under
  // TextMutex, like the cache that hands the text out.
  mutable cairo_surface_t* coverage = nullptr;
  mutable pixman_image_t* coveragePixels = nullptr;  // the same pixels, as the compositor takes them
  mutable POINT coverageOrigin{0, 0};  // the mask's top-left from the baseline's left end
  mutable RECT coverageInk{0, 0, 0, 0};  // the mask's pixels that are not zero lie in this
  mutable size_t coverageBytes = 0;
  mutable RECT drawnInk{0, 0, 0, 0};  // the glyphs' pixels, from the baseline's left end, once found
  mutable bool drawnInkFound = false;
  mutable unsigned draws = 0;
  mutable bool cached = true;  // false once the cache let it go: it gets no coverage then
  ShapedText() = default;
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;
  ~ShapedText() {
    if (coveragePixels) pixman_image_unref(coveragePixels);
    if (coverage) cairo_surface_destroy(coverage);
    if (layout) g_object_unref(layout);
    for (Run& run : runs) {
      if (run.fallback) pango_glyph_string_free(run.fallback);
      if (run.scaled) cairo_scaled_font_destroy(run.scaled);
      if (run.font) g_object_unref(run.font);
    }
  }
};

// Texts whose shaping needs the whole paragraph machinery of a layout: right-to-left scripts
// (the paragraph direction comes from the text), invisible formatting characters and control
// characters (shown as glyphs in a single-paragraph layout). Everything else is itemized and
// shaped directly, which gives the same runs at half the cost.
bool NeedsFullLayout(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c < 0x80) continue;
    gunichar u = g_utf8_get_char_validated(text.data() + i, gssize(text.size() - i));
    if (u == gunichar(-1) || u == gunichar(-2)) return true;
    if ((u >= 0x80 && u < 0xA0) || (u >= 0x0590 && u < 0x0900) || (u >= 0x200B && u < 0x2070) ||
        (u >= 0xFB1D && u < 0xFE00) || (u >= 0xFE70 && u < 0xFF00) || (u >= 0x10800 && u < 0x11000) ||
        (u >= 0x1E800 && u < 0x1F000))
      return true;
    i += size_t(g_utf8_skip[c]) - 1;
  }
  return false;
}

// Characters a CJK face sets one em wide: ideographs, kana, Hangul, full-width forms, and the
// symbols of the Traditional Chinese character set (arrows, box drawing, shapes such as the
// up and down marks of a price change).
bool IsWideCharacter(gunichar c) {
  return c == 0x203B || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2460 && c <= 0x24FF) || (c >= 0x2500 && c <= 0x25FF) ||
         (c >= 0x2600 && c <= 0x26FF) || (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The advance the original face gives the character, or 0 where the installed face's holds.
int OriginalAdvance(const ResolvedFont& font, gunichar c) {
  if (c >= '0' && c <= '9') return font.digitAdvance;
  return IsWideCharacter(c) ? font.wideAdvance : 0;
}

// Digits and wide characters get the original face's advances, each glyph centred in its cell,
// so columns sized for the original hold the installed face's text. `itemText`: the text the
// glyphs' clusters count from. True when an advance changed.
bool FitAdvances(const ResolvedFont& font, const char* itemText, PangoGlyphString* glyphs) {
  if (!font.digitAdvance && !font.wideAdvance) return false;
  bool changed = false;
  const int n = glyphs->num_glyphs;
  for (int i = 0; i < n; ++i) {
    const int cluster = glyphs->log_clusters[i];
    if ((i > 0 && glyphs->log_clusters[i - 1] == cluster) || (i + 1 < n && glyphs->log_clusters[i + 1] == cluster))
      continue;  // a cluster of several glyphs keeps its own spacing
    const int advance = OriginalAdvance(font, g_utf8_get_char(itemText + cluster));
    PangoGlyphGeometry& geometry = glyphs->glyphs[i].geometry;
    if (!advance || advance == geometry.width) continue;
    geometry.x_offset += (advance - geometry.width) / 2;
    geometry.width = advance;
    changed = true;
  }
  return changed;
}

// `rise`: how far below the whole-pixel baseline a layout puts its glyphs (a line mixing fonts of
// different heights has its baseline between pixels).
void AddRun(ShapedText& shaped, PangoFont* font, const PangoGlyphString* glyphs, double& pen, double rise) {
  ShapedText::Run run;
  run.font = PANGO_FONT(g_object_ref(font));
  if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)))
    run.scaled = cairo_scaled_font_reference(scaled);
  run.x = pen;
  run.y = rise;
  run.first = shaped.glyphs.size();
  // positions as pango's cairo renderer places them
  int position = 0;
  bool missing = !run.scaled;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& info = glyphs->glyphs[i];
    if (info.glyph == PANGO_GLYPH_EMPTY) {
    } else if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
      missing = true;
    } else {
      shaped.glyphs.push_back(cairo_glyph_t{info.glyph, pen + double(position + info.geometry.x_offset) / PANGO_SCALE,
                                            rise + double(info.geometry.y_offset) / PANGO_SCALE});
    }
    position += info.geometry.width;
  }
  if (missing) {
    shaped.glyphs.resize(run.first);
    run.fallback = pango_glyph_string_copy(const_cast<PangoGlyphString*>(glyphs));
  }
  run.count = shaped.glyphs.size() - run.first;
  pen += double(position) / PANGO_SCALE;
  shaped.runs.push_back(run);
}

// The one item pango makes of `sample` in `font`, or null when it makes more than one.
PangoItem* SingleItem(PangoContext* context, const ResolvedFont& font, const char* sample) {
  GList* items = pango_itemize(context, sample, 0, int(std::strlen(sample)),
                               static_cast<PangoAttrList*>(font.attributes), nullptr);
  PangoItem* one = items && !items->next ? static_cast<PangoItem*>(items->data) : nullptr;
  if (!one) g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
  else g_list_free(items);
  return one;
}

// For a text of printable ASCII characters the items are known without itemizing it: one
// item, in the script of letters when it has any (digits and signs take their neighbours'
// script), in the primary face when that face has every such character. Checked once per font
// by itemizing all of them; null when the font does not qualify.
const PangoItem* AsciiItem(const ResolvedFont& constFont, std::string_view text) {
  auto& font = const_cast<ResolvedFont&>(constFont);  // the items are a cache of the font's
  if (!font.asciiChecked) {
    font.asciiChecked = true;
    PangoContext* context = Context(font.antialias);
    std::string all;
    for (char c = 0x20; c < 0x7F; ++c) all += c;
    PangoItem* whole = SingleItem(context, font, all.c_str());
    PangoItem* common = SingleItem(context, font, " !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~");
    PangoItem* latin = SingleItem(context, font, "a");
    if (whole && common && latin && whole->analysis.font == common->analysis.font &&
        whole->analysis.font == latin->analysis.font && whole->analysis.script == latin->analysis.script) {
      font.asciiCommon = common;
      font.asciiLatin = latin;
    } else {
      if (common) pango_item_free(common);
      if (latin) pango_item_free(latin);
    }
    if (whole) pango_item_free(whole);
  }
  if (!font.asciiCommon) return nullptr;
  bool letters = false;
  for (char c : text) {
    if (c < 0x20 || c > 0x7E) return nullptr;
    letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return static_cast<const PangoItem*>(letters ? font.asciiLatin : font.asciiCommon);
}

// The glyphs of the printable ASCII characters that shape alike wherever they stand in one
// font and item: no substitution or positioning lookup the shaper runs for that item takes
// their glyphs, so a text of them is its characters' glyphs side by side. A quote screen's
// numbers in a fixed-pitch face all qualify; kerned pairs of a proportional face do not.
struct AsciiGlyphTable {
  bool alike[95] = {};
  PangoGlyphInfo glyph[95] = {};
  double rise[95] = {};  // a text's run rise when it begins with the character (as Shape finds it)
  cairo_scaled_font_t* scaled = nullptr;  // the item font's, which the font's items keep alive
};

// The glyphs of every character in the ASCII range the item's font maps that a lookup of the
// shaping plan takes as input, or null when the face has layout tables the plan does not show
// (legacy kerning, tracking, morphing): then every character is taken.
hb_set_t* GlyphsLookupsTake(PangoFont* font, const PangoItem& item) {
  hb_font_t* hbFont = pango_font_get_hb_font(font);
  if (!hbFont) return nullptr;
  hb_face_t* face = hb_font_get_face(hbFont);
  for (const char* tag : {"kern", "kerx", "morx", "mort", "trak"}) {
    hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    const unsigned length = hb_blob_get_length(blob);
    hb_blob_destroy(blob);
    if (length > 0) return nullptr;
  }
  hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
  properties.direction = HB_DIRECTION_LTR;
  properties.script = hb_script_from_iso15924_tag(g_unicode_script_to_iso15924(GUnicodeScript(item.analysis.script)));
  properties.language = hb_language_from_string(pango_language_to_string(item.analysis.language), -1);
  hb_feature_t features[32];
  guint featureCount = 0;
  pango_font_get_features(font, features, G_N_ELEMENTS(features), &featureCount);
  hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &properties, features, featureCount, nullptr);
  hb_set_t* taken = hb_set_create();
  hb_set_t* lookups = hb_set_create();
  for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    hb_set_clear(lookups);
    hb_ot_shape_plan_collect_lookups(plan, table, lookups);
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, taken, nullptr, nullptr);
  }
  hb_set_destroy(lookups);
  hb_shape_plan_destroy(plan);
  return taken;
}

// Builds the table by shaping the qualifying characters once in a row and once reversed: each
// must come out as one glyph, the font's own, with the same glyph and geometry both ways.
AsciiGlyphTable* MakeAsciiGlyphs(const ResolvedFont& resolved, const PangoItem& ascii) {
  auto* table = new AsciiGlyphTable();
  PangoFont* font = ascii.analysis.font;
  table->scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
  hb_set_t* taken = table->scaled ? GlyphsLookupsTake(font, ascii) : nullptr;
  if (!taken) return table;
  hb_font_t* hbFont = pango_font_get_hb_font(font);
  std::string chars;
  std::vector<hb_codepoint_t> own;
  for (char c = 0x20; c < 0x7F; ++c) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(hbFont, hb_codepoint_t(c), &glyph) && !hb_set_has(taken, glyph)) {
      chars += c;
      own.push_back(glyph);
    }
  }
  hb_set_destroy(taken);
  if (chars.empty()) return table;
  const std::string reversed(chars.rbegin(), chars.rend());
  PangoItem* item = pango_item_copy(const_cast<PangoItem*>(&ascii));
  item->offset = 0;
  item->length = int(chars.size());
  item->num_chars = int(chars.size());
  PangoGlyphString* forward = pango_glyph_string_new();
  PangoGlyphString* backward = pango_glyph_string_new();
  pango_shape_with_flags(chars.data(), item->length, chars.data(), item->length, &item->analysis, forward,
                         PANGO_SHAPE_ROUND_POSITIONS);
  pango_shape_with_flags(reversed.data(), item->length, reversed.data(), item->length, &item->analysis, backward,
                         PANGO_SHAPE_ROUND_POSITIONS);
  const int n = int(chars.size());
  bool alike = forward->num_glyphs == n && backward->num_glyphs == n;
  for (int i = 0; alike && i < n; ++i) {
    const PangoGlyphInfo& a = forward->glyphs[i];
    const PangoGlyphInfo& b = backward->glyphs[n - 1 - i];
    alike = forward->log_clusters[i] == i && a.glyph == own[size_t(i)] && b.glyph == a.glyph &&
            a.geometry.width == b.geometry.width && a.geometry.x_offset == b.geometry.x_offset &&
            a.geometry.y_offset == b.geometry.y_offset;
  }
  if (alike) FitAdvances(resolved, chars.data(), forward);
  for (int i = 0; alike && i < n; ++i) {
    const size_t slot = size_t(chars[size_t(i)] - 0x20);
    table->alike[slot] = true;
    table->glyph[slot] = forward->glyphs[i];
    PangoRectangle logical;
    pango_font_get_glyph_extents(font, forward->glyphs[i].glyph, nullptr, &logical);
    table->rise[slot] = double(-logical.y) / PANGO_SCALE - PANGO_PIXELS(-logical.y);
  }
  pango_glyph_string_free(forward);
  pango_glyph_string_free(backward);
  pango_item_free(item);
  return table;
}

// Where the glyphs' ink lies; unknown when a run is drawn by pango.
void FindInk(ShapedText& shaped) {
  // Glyph extents of hinted metrics are whole pixels, the bitmap's bounds; glyphs off whole
  // pixels are rounded onto them, so those get a pixel more each way.
  bool whole = true;
  for (const cairo_glyph_t& g : shaped.glyphs) whole = whole && g.x == std::floor(g.x) && g.y == std::floor(g.y);
  const LONG margin = whole ? 0 : 1;
  shaped.inkKnown = true;
  bool any = false;
  for (const ShapedText::Run& run : shaped.runs) {
    if (run.fallback) {
      shaped.inkKnown = false;
      break;
    }
    if (run.count == 0) continue;
    cairo_text_extents_t e;
    const cairo_glyph_t* first = &shaped.glyphs[run.first];
    cairo_scaled_font_glyph_extents(run.scaled, first, int(run.count), &e);
    const RECT box{LONG(std::floor(first->x + e.x_bearing)) - margin, LONG(std::floor(first->y + e.y_bearing)) - margin,
                   LONG(std::ceil(first->x + e.x_bearing + e.width)) + margin,
                   LONG(std::ceil(first->y + e.y_bearing + e.height)) + margin};
    RECT& ink = shaped.ink;
    if (!any) ink = box;
    ink.left = std::min(ink.left, box.left), ink.top = std::min(ink.top, box.top);
    ink.right = std::max(ink.right, box.right), ink.bottom = std::max(ink.bottom, box.bottom);
    any = true;
  }
}

std::atomic<bool> g_asciiFromTables{true};
size_t g_asciiTextsPutTogether = 0;  // under TextMutex

// A printable ASCII text in its ASCII item put together from the item's table, as shaping it
// would make it; null when a character does not shape alike everywhere.
std::shared_ptr<ShapedText> ComposeAsciiText(const ResolvedFont& constFont, const PangoItem* ascii,
                                             std::string_view text) {
  if (!g_asciiFromTables.load(std::memory_order_relaxed)) return nullptr;
  auto& font = const_cast<ResolvedFont&>(constFont);  // the tables are a cache of the font's
  void*& slot = font.asciiGlyphs[ascii == font.asciiLatin ? 1 : 0];
  if (!slot) slot = MakeAsciiGlyphs(font, *ascii);
  const auto* table = static_cast<const AsciiGlyphTable*>(slot);
  for (char c : text)
    if (!table->alike[c - 0x20]) return nullptr;
  auto shaped = std::make_shared<ShapedText>();
  ShapedText::Run run;
  run.font = PANGO_FONT(g_object_ref(ascii->analysis.font));
  run.scaled = cairo_scaled_font_reference(table->scaled);
  run.y = table->rise[text[0] - 0x20];
  run.count = text.size();
  shaped->glyphs.reserve(text.size());
  int position = 0;
  for (char c : text) {
    const PangoGlyphInfo& info = table->glyph[c - 0x20];
    shaped->glyphs.push_back(cairo_glyph_t{info.glyph, double(position + info.geometry.x_offset) / PANGO_SCALE,
                                           run.y + double(info.geometry.y_offset) / PANGO_SCALE});
    position += info.geometry.width;
  }
  shaped->runs.push_back(run);
  shaped->width = PANGO_PIXELS_CEIL(position);
  FindInk(*shaped);
  ++g_asciiTextsPutTogether;
  return shaped;
}

std::shared_ptr<ShapedText> Shape(const ResolvedFont& font, std::string_view text) {
  if (text.empty()) return std::make_shared<ShapedText>();
  bool keepLayout = NeedsFullLayout(text);
  const PangoItem* ascii = keepLayout ? nullptr : AsciiItem(font, text);
  if (ascii)
    if (auto composed = ComposeAsciiText(font, ascii, text)) return composed;
  auto shaped = std::make_shared<ShapedText>();
  PangoContext* context = Context(font.antialias);
  double pen = 0;
  GList* items = nullptr;
  if (ascii) {
    PangoItem* item = pango_item_copy(const_cast<PangoItem*>(ascii));
    item->offset = 0;
    item->length = int(text.size());
    item->num_chars = int(text.size());
    items = g_list_prepend(nullptr, item);
  } else if (!keepLayout) {
    items = pango_itemize(context, text.data(), 0, int(text.size()), static_cast<PangoAttrList*>(font.attributes),
                          nullptr);
    // A line of fallback fonts of several heights gets its baseline from the layout's line
    // metrics; such texts take the layout's way. Characters no installed font has are left to
    // the layout's drawing.
    for (GList* l = items; l; l = l->next) {
      PangoFont* itemFont = static_cast<PangoItem*>(l->data)->analysis.font;
      keepLayout = keepLayout || !itemFont;
      if (!itemFont || (l->next && itemFont != static_cast<PangoItem*>(l->next->data)->analysis.font)) {
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        items = nullptr;
        break;
      }
    }
  }
  if (!items) {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_font_description(layout, static_cast<PangoFontDescription*>(font.description));
    pango_layout_set_text(layout, text.data(), int(text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    shaped->width = logical.width;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    PangoRectangle lineLogical;
    pango_layout_line_get_extents(line, nullptr, &lineLogical);
    pen = double(lineLogical.x) / PANGO_SCALE;
    const int baseline = pango_layout_get_baseline(layout);
    const double rise = double(baseline) / PANGO_SCALE - PANGO_PIXELS(baseline);
    const double start = pen;
    bool refitted = false;
    for (GSList* l = line->runs; l; l = l->next) {
      // runs of fallback fonts may sit off the line's baseline (y_offset counts upwards)
      auto* run = static_cast<PangoGlyphItem*>(l->data);
      if (!run->item->analysis.font) continue;  // the layout draws it
      if (!keepLayout && FitAdvances(font, text.data() + run->item->offset, run->glyphs)) refitted = true;
      pen += double(run->start_x_offset) / PANGO_SCALE;
      AddRun(*shaped, run->item->analysis.font, run->glyphs, pen, rise - double(run->y_offset) / PANGO_SCALE);
      pen += double(run->end_x_offset) / PANGO_SCALE;
    }
    if (refitted) shaped->width = int(std::ceil(pen - start));
    if (keepLayout) {
      shaped->layout = layout;
      shaped->baseline = PANGO_PIXELS(baseline);
    } else {
      g_object_unref(layout);
    }
    return shaped;
  }
  PangoGlyphString* glyphs = pango_glyph_string_new();
  int width = 0;
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    pango_shape_with_flags(text.data() + item->offset, item->length, text.data(), int(text.size()), &item->analysis,
                           glyphs, PANGO_SHAPE_ROUND_POSITIONS);
    FitAdvances(font, text.data() + item->offset, glyphs);
    width += pango_glyph_string_get_width(glyphs);
    // one font: the line's baseline is the font's ascent
    double rise = 0;
    if (glyphs->num_glyphs > 0) {
      PangoRectangle logical;
      pango_font_get_glyph_extents(item->analysis.font, glyphs->glyphs[0].glyph, nullptr, &logical);
      rise = double(-logical.y) / PANGO_SCALE - PANGO_PIXELS(-logical.y);
    }
    AddRun(*shaped, item->analysis.font, glyphs, pen, rise);
    pango_item_free(item);
  }
  g_list_free(items);
  pango_glyph_string_free(glyphs);
  shaped->width = PANGO_PIXELS_CEIL(width);
  FindInk(*shaped);
  return shaped;
}

// The shaped texts of every font, least recently used out, keyed by the font's generation
// (never reused, unlike a handle or an address) and a copy of the text's bytes. One for the
// process, under TextMutex: pango's font map and contexts are shared and not thread-safe, so
// shaping is serialised anyway, and DCs on every thread reuse what the UI thread shaped.
// Made on first use, never freed.
class ShapedTextCache {
 public:
  const std::shared_ptr<const ShapedText>& Get(const ResolvedFont& font, std::string_view text) {
    m_probe.assign(reinterpret_cast<const char*>(&font.generation), sizeof font.generation);
    m_probe.append(text);
    if (auto it = m_index.find(m_probe); it != m_index.end()) {
      m_order.splice(m_order.begin(), m_order, it->second);
      return it->second->shaped;
    }
    std::shared_ptr<const ShapedText> shaped = Shape(font, text);
    m_order.push_front(Entry{m_probe, std::move(shaped)});
    m_index.emplace(m_order.front().key, m_order.begin());
    m_glyphs += m_order.front().shaped->glyphs.size();
    while (m_order.size() > kEntries ||
           ((m_glyphs > kGlyphs || m_coverageBytes > kCoverageBytes) && m_order.size() > 1)) {
      Forget(*m_order.back().shaped);
      m_index.erase(m_order.back().key);
      m_order.pop_back();
    }
    return m_order.front().shaped;
  }
  // A kept text's coverage, made now: counted until the text leaves the cache. Texts already
  // kept are not pushed out for it (a page drawn over and over would be shaped again every
  // time), so once the budget is spent a text is drawn from its glyphs.
  bool MayAddCoverage(const ShapedText& shaped, size_t bytes) {
    if (!shaped.cached || bytes > kCoverageBytes / 64 || m_coverageBytes + bytes > kCoverageBytes) return false;
    m_coverageBytes += bytes;
    return true;
  }
  void Clear() {
    for (const Entry& entry : m_order) Forget(*entry.shaped);
    m_index.clear();
    m_order.clear();
    m_glyphs = 0;
  }

 private:
  // quote screens repeat a few thousand short texts; long texts count by their glyphs
  static constexpr size_t kEntries = 16384;
  static constexpr size_t kGlyphs = 256 * 1024;
  static constexpr size_t kCoverageBytes = 8 * 1024 * 1024;
  void Forget(const ShapedText& shaped) {
    m_glyphs -= shaped.glyphs.size();
    m_coverageBytes -= shaped.coverageBytes;
    shaped.cached = false;
  }
  struct Entry {
    std::string key;
    std::shared_ptr<const ShapedText> shaped;
  };
  std::list<Entry> m_order;  // most recent first; nodes stay put, so the index views stay valid
  std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
  std::string m_probe;
  size_t m_glyphs = 0;
  size_t m_coverageBytes = 0;
};

ShapedTextCache& ShapedTexts() {
  static auto* cache = new ShapedTextCache();
  return *cache;
}

}  // namespace
std::string StripPrefixes(std::string_view text, size_t* mnemonic) {
  std::string out;
  out.reserve(text.size());
  if (mnemonic) *mnemonic = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&', ++i;
      } else if (mnemonic && *mnemonic == std::string::npos && i + 1 < text.size()) {
        *mnemonic = out.size();
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

int MnemonicOf(std::string_view text) {
  size_t at = std::string::npos;
  const std::string shown = StripPrefixes(text, &at);
  return at == std::string::npos ? 0 : std::tolower(static_cast<unsigned char>(shown[at]));
}

}  // namespace Platform::Gdi

size_t Platform::SetAsciiTextsFromGlyphTables(bool on) {
  std::lock_guard lock(Gdi::TextMutex());
  Gdi::g_asciiFromTables.store(on);
  Gdi::ShapedTexts().Clear();
  return std::exchange(Gdi::g_asciiTextsPutTogether, 0);
}

namespace Platform::Gdi {
namespace {

const ShapedText& ShapedFor(const ResolvedFont& font, std::string_view text) {
  return *ShapedTexts().Get(font, text);
}

// Underline and strike-out bars under a text `width` pixels wide with its top-left at (x, y).
void DrawLines(cairo_t* cr, const ResolvedFont& font, double x, double y, int width) {
  if (!font.underline && !font.strikeOut) return;
  const int thickness = std::max(1, int(std::lround(font.emPixels / 16)));
  if (font.underline) cairo_rectangle(cr, x, y + font.ascent + 1, width, thickness);
  if (font.strikeOut) cairo_rectangle(cr, x, y + font.ascent - int(font.emPixels * 0.3), width, thickness);
  cairo_fill(cr);
}

// Draws a shaped text with its baseline's left end at (x, baseline) of the context's user space.
void ShowShaped(cairo_t* cr, const ShapedText& shaped, double x, double baseline) {
  static auto& placed = *new std::vector<cairo_glyph_t>();  // under TextMutex
  if (shaped.layout) {
    cairo_save(cr);
    cairo_translate(cr, x, baseline - shaped.baseline);
    pango_cairo_show_layout(cr, shaped.layout);
    cairo_restore(cr);
    return;
  }
  for (const ShapedText::Run& run : shaped.runs) {
    if (run.fallback) {
      cairo_move_to(cr, x + run.x, baseline + run.y);
      pango_cairo_show_glyph_string(cr, run.font, run.fallback);
      cairo_new_path(cr);
      continue;
    }
    if (run.count == 0) continue;
    placed.assign(shaped.glyphs.begin() + ptrdiff_t(run.first), shaped.glyphs.begin() + ptrdiff_t(run.first + run.count));
    for (cairo_glyph_t& g : placed) g.x += x, g.y += baseline;
    cairo_set_scaled_font(cr, run.scaled);
    cairo_show_glyphs(cr, placed.data(), int(placed.size()));
  }
}

std::atomic<bool> g_textsFromCoverage{true};
size_t g_textsDrawnFromCoverage = 0;  // under TextMutex

// Renders the text's glyphs into an A8 mask of `width` x `height` whose top-left stands at
// (`left`, `top`) from the baseline's left end, as cairo composites them onto a target: each
// glyph's coverage at its rounded pixel position, overlaps added; null when cairo fails.
cairo_surface_t* RenderGlyphMask(const ShapedText& shaped, cairo_antialias_t antialias, LONG left, LONG top, int width,
                                 int height) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(mask);
  cairo_set_antialias(cr, antialias);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  std::vector<cairo_glyph_t> placed;
  for (const ShapedText::Run& run : shaped.runs) {
    if (run.count == 0 || !run.scaled) continue;
    placed.assign(shaped.glyphs.begin() + ptrdiff_t(run.first), shaped.glyphs.begin() + ptrdiff_t(run.first + run.count));
    for (cairo_glyph_t& g : placed) g.x -= double(left), g.y -= double(top);
    cairo_set_scaled_font(cr, run.scaled);
    cairo_show_glyphs(cr, placed.data(), int(placed.size()));
  }
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  if (!drawn) {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  return mask;
}

// The pixels of the mask that are not zero lie in this (empty: none).
RECT MaskInk(cairo_surface_t* mask) {
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
  RECT ink{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (data[size_t(y) * size_t(stride) + size_t(x)]) {
        ink.left = std::min<LONG>(ink.left, x), ink.right = std::max<LONG>(ink.right, x + 1);
        ink.top = std::min<LONG>(ink.top, y), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  return ink.right > ink.left ? ink : RECT{0, 0, 0, 0};
}

// A text's mask box, from the baseline's left end: its measured ink with a pixel margin on every
// side, which keeps hinted ink that strays past the measured extents. False when it is empty.
bool MaskBox(const ShapedText& shaped, LONG& left, LONG& top, int& width, int& height) {
  left = shaped.ink.left - 1, top = shaped.ink.top - 1;
  width = int(shaped.ink.right - left) + 1, height = int(shaped.ink.bottom - top) + 1;
  return width > 0 && height > 0;
}

// Renders a one-run text's glyphs into an A8 mask of its mask box.
cairo_surface_t* RenderCoverage(const ShapedText& shaped, cairo_antialias_t antialias) {
  LONG left, top;
  int width, height;
  if (!MaskBox(shaped, left, top, width, height)) return nullptr;
  const size_t bytes = size_t(cairo_format_stride_for_width(CAIRO_FORMAT_A8, width)) * size_t(height);
  if (!ShapedTexts().MayAddCoverage(shaped, bytes)) return nullptr;
  cairo_surface_t* mask = RenderGlyphMask(shaped, antialias, left, top, width, height);
  shaped.coverageBytes = bytes;
  shaped.coverageOrigin = POINT{left, top};
  // the margin and any row or column of nothing stay out of every composite
  shaped.coverageInk = mask ? MaskInk(mask) : RECT{0, 0, 0, 0};
  return mask;
}

// The pixels the glyphs cover, from the baseline's left end: a face's measured boxes stand a
// pixel or more off its strokes, so a frame line a row above a text's strokes would seem to cut
// them. Rendered once for the text, when the text-fit log asks.
const RECT& DrawnInk(const ShapedText& shaped, cairo_antialias_t antialias) {
  if (shaped.drawnInkFound) return shaped.drawnInk;
  shaped.drawnInkFound = true;
  LONG left, top;
  int width, height;
  if (!MaskBox(shaped, left, top, width, height)) return shaped.drawnInk;
  if (cairo_surface_t* mask = RenderGlyphMask(shaped, antialias, left, top, width, height)) {
    const RECT ink = MaskInk(mask);
    cairo_surface_destroy(mask);
    if (ink.right > ink.left) shaped.drawnInk = RECT{ink.left + left, ink.top + top, ink.right + left, ink.bottom + top};
  }
  return shaped.drawnInk;
}

// A solid source of the colour, as cairo makes one for a colour set from 8-bit components. The
// last few colours are kept: a grid repeats a handful. Under TextMutex.
pixman_image_t* SolidPixels(COLORREF colour) {
  colour &= 0xFFFFFF;
  struct Kept {
    COLORREF colour = 0;
    pixman_image_t* image = nullptr;
  };
  static Kept kept[8];
  static size_t next = 0;
  for (const Kept& k : kept)
    if (k.image && k.colour == colour) return k.image;
  Kept& slot = kept[next++ % std::size(kept)];
  if (slot.image) pixman_image_unref(slot.image);
  const pixman_color_t pixel{uint16_t(GetRValue(colour) * 257), uint16_t(GetGValue(colour) * 257),
                             uint16_t(GetBValue(colour) * 257), 0xFFFF};
  slot = Kept{colour, pixman_image_create_solid_fill(&pixel)};
  return slot.image;
}

// The pixels of the DC's kept context's target as the compositor takes them, or null when it is
// no RGB image at whole-pixel offsets; made once per kept context.
pixman_image_t* KeptPixels(DeviceContext& dc) {
  if (dc.keptPixelsChecked) return dc.keptPixels;
  dc.keptPixelsChecked = true;
  cairo_surface_t* target = cairo_get_target(dc.keptContext);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  unsigned char* data = cairo_image_surface_get_data(target);
  if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) || offsetX != 0 || offsetY != 0 || !data)
    return nullptr;
  dc.keptPixels = pixman_image_create_bits_no_clear(format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                                    cairo_image_surface_get_width(target),
                                                    cairo_image_surface_get_height(target),
                                                    reinterpret_cast<uint32_t*>(data),
                                                    cairo_image_surface_get_stride(target));
  return dc.keptPixels;
}

// Draws a kept text from its coverage where that gives exactly the pixels cairo gives drawing
// its glyphs: one scaled font, every glyph's ink known, through the DC's kept context (whole-pixel
// placement, a rectangular clip `clip`) onto an RGB image. The mask goes over the pixels in one
// composite with the text colour, the operation cairo makes for each glyph. False when the glyphs
// must be drawn instead (and on a text's first draw, so a text shown once costs no mask).
bool ShowFromCoverage(DeviceContext& dc, cairo_t* cr, const ShapedText& shaped, int x, int baseline, COLORREF colour,
                      const RECT& clip) {
  if (cr != dc.keptContext || !shaped.inkKnown || shaped.layout || shaped.runs.size() != 1 ||
      shaped.runs.front().count == 0 || !shaped.runs.front().scaled ||
      !g_textsFromCoverage.load(std::memory_order_relaxed))
    return false;
  pixman_image_t* pixels = KeptPixels(dc);
  if (!pixels) return false;
  if (!shaped.coverage) {
    if (shaped.draws++ != 1) return false;  // first draw, or coverage refused before
    shaped.coverage = RenderCoverage(shaped, cairo_get_antialias(cr));
    if (!shaped.coverage) return false;
    shaped.coveragePixels = pixman_image_create_bits_no_clear(
        PIXMAN_a8, cairo_image_surface_get_width(shaped.coverage), cairo_image_surface_get_height(shaped.coverage),
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shaped.coverage)),
        cairo_image_surface_get_stride(shaped.coverage));
  }
  if (!shaped.coveragePixels) return false;  // a null mask would fill the whole rectangle
  // the kept context of a window surface's DC is moved to the DC's origin, a bitmap's is not
  const POINT shift = dc.kind == DcKind::Surface ? dc.origin : POINT{0, 0};
  const int left = x + shaped.coverageOrigin.x + shift.x, top = baseline + shaped.coverageOrigin.y + shift.y;
  const RECT& ink = shaped.coverageInk;
  const int x1 = std::max({left + int(ink.left), int(clip.left) + shift.x, 0});
  const int y1 = std::max({top + int(ink.top), int(clip.top) + shift.y, 0});
  const int x2 = std::min({left + int(ink.right), int(clip.right) + shift.x, pixman_image_get_width(pixels)});
  const int y2 = std::min({top + int(ink.bottom), int(clip.bottom) + shift.y, pixman_image_get_height(pixels)});
  ++g_textsDrawnFromCoverage;
  if (x2 <= x1 || y2 <= y1) return true;
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  {
    // the rows under the text are fetched all at once rather than one after another as the
    // composite reaches them: a page's pixels are rarely in the cache by the time its texts come
    auto* row = reinterpret_cast<const char*>(pixman_image_get_data(pixels));
    const ptrdiff_t stride = pixman_image_get_stride(pixels);
    for (int y = y1; y < y2; ++y)
      for (int x = x1 & ~15; x < x2; x += 16) __builtin_prefetch(row + y * stride + x * 4, 1);
  }
  pixman_image_composite32(PIXMAN_OP_OVER, SolidPixels(colour), shaped.coveragePixels, pixels, 0, 0, x1 - left,
                           y1 - top, x1, y1, x2 - x1, y2 - y1);
  cairo_surface_mark_dirty_rectangle(target, x1, y1, x2 - x1, y2 - y1);
  return true;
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

int RawWidth(ResolvedFont& font, const char* text) { return ShapedFor(font, text).width; }

uint64_t NextFontGeneration() {
  static uint64_t next = 0;  // under TextMutex
  return ++next;
}

// The smallest em an installed face is drawn at, as a share of the original face's character
// height: below it a face with a tighter cell is taken.
constexpr double kSmallestEm = 0.85;

// A Latin face's ideographs come from the CJK face of its style, not from whatever fontconfig
// would pick for them.
std::string WithIdeographs(const std::string& family) {
  if (IsCjkFamily(family)) return family;
  if (family.find("Mono") != std::string::npos) return family + ",Noto Sans Mono CJK TC";
  if (family.find("Serif") != std::string::npos) return family + ",Noto Serif CJK TC";
  return family + ",Noto Sans CJK TC";
}

// An installed face's ascent and descent per em, as its first family declares them.
struct FaceCell {
  double ascent = 0.8, descent = 0.2;
};
FaceCell MeasureFaceCell(const std::string& family) {
  PangoFontDescription* probe = pango_font_description_new();
  pango_font_description_set_family(probe, family.substr(0, family.find(',')).c_str());
  pango_font_description_set_absolute_size(probe, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* metrics = pango_context_get_metrics(Context(true), probe, nullptr);
  FaceCell cell;
  if (metrics) {
    cell.ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE) / 1000.0;
    cell.descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE) / 1000.0;
    pango_font_metrics_unref(metrics);
  }
  pango_font_description_free(probe);
  if (cell.ascent + cell.descent <= 0) cell = FaceCell{};
  return cell;
}

}  // namespace

void* SharedPangoContext() { return Context(true); }

ResolvedFont::~ResolvedFont() {
  for (void* table : asciiGlyphs) delete static_cast<AsciiGlyphTable*>(table);
  if (asciiCommon) pango_item_free(static_cast<PangoItem*>(asciiCommon));
  if (asciiLatin) pango_item_free(static_cast<PangoItem*>(asciiLatin));
  if (attributes) pango_attr_list_unref(static_cast<PangoAttrList*>(attributes));
  if (description) pango_font_description_free(static_cast<PangoFontDescription*>(description));
}

std::shared_ptr<ResolvedFont> ResolveLogFont(const LOGFONTA& lf) {
  const std::string key = FontKey(lf);
  auto& cache = ResolvedFonts();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto font = std::make_shared<ResolvedFont>();
  font->generation = NextFontGeneration();
  const MappedFont mapped = MapLogFont(lf);
  font->monospace = mapped.monospace;
  font->weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  font->italic = lf.lfItalic != 0;
  font->underline = lf.lfUnderline != 0;
  font->strikeOut = lf.lfStrikeOut != 0;
  font->antialias = lf.lfQuality != NONANTIALIASED_QUALITY;

  // The layouts were made for the Windows faces, whose cells and digits are tighter than the
  // installed faces': the installed face is drawn at the em that gives it the original's cell,
  // with the original's digit and ideograph advances, so what a layout sized holds what is drawn.
  // Where that em would be under kSmallestEm of the original's, the glyphs would be too small to
  // read: a face with a tighter cell is drawn instead.
  const FaceMetrics& original = mapped.original;
  const bool ownMetrics = original.ascent <= 0;
  const LONG height = lf.lfHeight == 0 ? 16 : lf.lfHeight;
  std::string family = WithIdeographs(mapped.family);
  FaceCell installed = MeasureFaceCell(family);
  const double originalCell = ownMetrics ? installed.ascent + installed.descent : original.ascent + original.descent;
  const double characterHeight = height < 0 ? -double(height) : height / originalCell;
  // the original's ascent and descent are whole pixels each, as its rasterizer rounds them
  const int cell = height >= 0 ? int(height)
                   : ownMetrics ? int(std::lround(characterHeight * originalCell))
                                : int(std::lround(characterHeight * original.ascent) +
                                      std::lround(characterHeight * original.descent));
  double em = cell / (installed.ascent + installed.descent);
  if (em < kSmallestEm * characterHeight && !mapped.tighterFamily.empty()) {
    family = mapped.tighterFamily + "," + mapped.family;
    installed = MeasureFaceCell(family);
    em = cell / (installed.ascent + installed.descent);
  }
  font->family = family;
  font->ascent = std::min(cell, int(std::lround(em * installed.ascent)));
  font->descent = cell - font->ascent;
  font->emPixels = std::max(em, 1.0);
  font->internalLeading = std::max(0, cell - int(std::lround(characterHeight)));
  if (!ownMetrics) {
    font->digitAdvance = int(std::lround(characterHeight * original.digit)) * PANGO_SCALE;
    font->wideAdvance = int(std::lround(characterHeight * original.wide)) * PANGO_SCALE;
  }

  auto* description = pango_font_description_new();
  pango_font_description_set_family(description, font->family.c_str());
  pango_font_description_set_absolute_size(description, font->emPixels * PANGO_SCALE);
  pango_font_description_set_weight(description, PangoWeight(std::clamp<int>(font->weight, 100, 1000)));
  pango_font_description_set_style(description, font->italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  font->description = description;
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
  font->attributes = attributes;

  const int naturalAverage = std::max(1, RawWidth(*font, "x"));
  const int naturalMax = std::max(naturalAverage, RawWidth(*font, "國"));
  if (lf.lfWidth > 0) font->xScale = double(lf.lfWidth) / naturalAverage;
  font->aveCharWidth = int(std::lround(naturalAverage * font->xScale));
  font->maxCharWidth = int(std::lround(naturalMax * font->xScale));
  cache[key] = font;
  return font;
}

void WarmUpDrawing() {
  static std::once_flag once;
  std::call_once(once, [] {
    // What a program's first paint would otherwise wait for, on two threads so neither waits
    // for the other: the pixel memory of a screen-sized window and its double buffer; and the
    // font system (fontconfig's configuration and caches, the font map), then the mapped
    // families (mono, sans and serif CJK faces, the Latin sans face), each shaped and drawn once
    // at the default 16 pixels with digits, Latin and CJK text: the font files, their shaping
    // tables and the glyphs' bitmaps. One font at a time, and none once the program has asked
    // for the text lock, so the warm-up never holds a paint back by more than the font it is
    // loading.
    {
      std::lock_guard lock(g_warmUpMutex);
      g_warmUpRunning = 2;
    }
    std::thread([] {
      PrepareScreenSurfaces();
      WarmUpThreadEnded();
    }).detach();
    std::thread([] {
      t_warmingUp = true;
      {
        // Under the lock: a paint arriving meanwhile waits for this instead of loading the
        // configuration a second time beside it.
        std::lock_guard lock(TextMutex());
        FcInit();
        Context(true);
        Context(false);
      }
      cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 32);
      cairo_t* cr = cairo_create(scratch);
      static const char* const faces[] = {"細明體", "微軟正黑體", "新細明體", "Arial"};
      for (const char* face : faces) {
        if (g_textWanted.load()) break;
        LOGFONTA lf{};
        lf.lfHeight = -16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = CHINESEBIG5_CHARSET;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        std::lock_guard lock(TextMutex());
        ShowText(cr, ResolveLogFont(lf), "0123456789.,+-% ABC xyz 價量漲跌", 0, 0);
      }
      cairo_destroy(cr);
      cairo_surface_destroy(scratch);
      WarmUpThreadEnded();
    }).detach();
  });
}

void FinishWarmUp() {
  g_textWanted.store(true);
  std::unique_lock lock(g_warmUpMutex);
  // Bounded: a font being loaded ends soon after it is told to stop.
  g_warmUpDone.wait_for(lock, std::chrono::seconds(5), [] { return g_warmUpRunning == 0; });
}

std::shared_ptr<ResolvedFont> Resolve(Font* font) {
  if (!font->resolved) font->resolved = ResolveLogFont(font->log);
  return font->resolved;
}

SIZE MeasureText(const std::shared_ptr<ResolvedFont>& font, std::string_view text) {
  const int height = font->ascent + font->descent;
  if (text.empty()) return SIZE{0, height};
  return SIZE{LONG(std::lround(ShapedFor(*font, text).width * font->xScale)), height};
}

void ShowText(cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text, double x, double y) {
  if (text.empty()) return;
  const ShapedText& shaped = ShapedFor(*font, text);
  const int width = int(std::lround(shaped.width * font->xScale));
  cairo_save(cr);
  cairo_translate(cr, x, y + font->ascent);
  if (font->xScale != 1.0) cairo_scale(cr, font->xScale, 1.0);
  ShowShaped(cr, shaped, 0, 0);
  cairo_restore(cr);
  DrawLines(cr, *font, x, y, width);
}

SIZE DrawTextAt(DeviceContext& dc, cairo_t* cr, const std::shared_ptr<ResolvedFont>& font, std::string_view text,
                double x, double y, COLORREF color) {
  SetSourceColor(cr, color);
  ShowText(cr, font, text, x, y);
  return MeasureText(font, text);
}

}  // namespace Platform::Gdi

size_t Platform::SetTextsFromCoverage(bool on) {
  std::lock_guard lock(Gdi::TextMutex());
  Gdi::g_textsFromCoverage.store(on);
  Gdi::ShapedTexts().Clear();
  return std::exchange(Gdi::g_textsDrawnFromCoverage, 0);
}

using namespace Platform::Gdi;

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
// OPAQUE mode, and records it. `clip` (device) limits the drawing when given. `shaped` is the
// line's shaped text when the caller has it already.
SIZE OutputText(DeviceContext& dc, std::string_view text, int x, int y, const RECT* clip, const RECT* opaqueRect,
                const ShapedText* shaped = nullptr) {
  Font* current = CurrentFont(dc);
  if (!current->resolved) Resolve(current);
  const ResolvedFont* font = current->resolved.get();
  if (!shaped && !text.empty()) shaped = &ShapedFor(*font, text);
  const SIZE extent{shaped ? LONG(std::lround(shaped->width * font->xScale)) : 0, font->ascent + font->descent};
  // A text whose ink is known to lie inside the clip is drawn without one: the usual grid cell.
  RECT inkBox;
  const bool inkOnly = shaped && shaped->inkKnown && !opaqueRect && dc.state.bkMode != OPAQUE && !font->underline &&
                       !font->strikeOut;
  if (inkOnly) {
    const LONG margin = font->xScale == 1.0 ? 0 : 1;  // a scaled text's glyphs are rounded again
    inkBox = RECT{x + LONG(std::floor(shaped->ink.left * font->xScale)) - margin, y + font->ascent + shaped->ink.top,
                  x + LONG(std::ceil(shaped->ink.right * font->xScale)) + margin, y + font->ascent + shaped->ink.bottom};
  }
  RECT clipBounds;
  cairo_t* cr = BeginKeptDraw(dc, clip, &clipBounds, inkOnly ? &inkBox : nullptr);
  if (!cr) return extent;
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
  const bool visible = !text.empty() && box.left < clipBounds.right && box.right > clipBounds.left &&
                       box.top < clipBounds.bottom && box.bottom > clipBounds.top;
  // Ink can reach past the text's box (accents, italics), never by ems: texts far outside the
  // clip are not drawn at all.
  const int reach = int(font->emPixels) * 2;
  if (shaped && box.left - reach < clipBounds.right && box.right + reach > clipBounds.left &&
      box.top - reach < clipBounds.bottom && box.bottom + reach > clipBounds.top) {
    const bool fromCoverage =
        font->xScale == 1.0 && ShowFromCoverage(dc, cr, *shaped, x, y + font->ascent, dc.state.textColor, clipBounds);
    if (!fromCoverage || font->underline || font->strikeOut) SetSourceColor(cr, dc.state.textColor);
    if (fromCoverage) {
    } else if (font->xScale == 1.0) {
      ShowShaped(cr, *shaped, x, y + font->ascent);
    } else {
      cairo_save(cr);
      cairo_translate(cr, x, y + font->ascent);
      cairo_scale(cr, font->xScale, 1.0);
      ShowShaped(cr, *shaped, 0, 0);
      cairo_restore(cr);
    }
    DrawLines(cr, *font, x, y, int(extent.cx));
  }
  const cairo_antialias_t antialias = cairo_get_antialias(cr);
  EndKeptDraw(dc, cr);
  if (opaqueRect) RecordFill(dc, *opaqueRect, dc.state.bkColor, true);
  if (visible) {
    if (Platform::Recording* rec = dc.RecordingTarget()) {
      const LOGFONTA& lf = current->log;
      rec->texts.push_back(Platform::RecordedText{
          std::string(text), POINT{x, y}, box, dc.state.textColor, dc.state.bkColor, opaque,
          std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)), lf.lfHeight,
          lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0});
      // the pixels the glyphs cover, where the log looks for what meets them
      if (shaped && shaped->inkKnown && TextFitLogOn()) {
        const RECT& ink = DrawnInk(*shaped, antialias);
        if (ink.right > ink.left)
          rec->texts.back().ink = RECT{x + LONG(std::floor(ink.left * font->xScale)), y + font->ascent + ink.top,
                                       x + LONG(std::ceil(ink.right * font->xScale)), y + font->ascent + ink.bottom};
      }
      if (TextFitLogOn()) NoteTextsMeeting(dc, *rec, rec->texts.size() - 1);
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

// The text-fit log's view of a TextOut or ExtTextOut: the box is the call's rectangle when it
// clips or fills one.
void NoteTextBox(const DeviceContext& dc, std::string_view text, const RECT* rect, POINT origin, SIZE extent) {
  // Every TextOut passes here: without the log, nothing is worked out for it.
  if (text.empty() || !TextFitLogOn()) return;
  NoteTextFit(dc, text, rect, RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy});
}

BOOL TextOutImpl(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                 const INT* dx) {
  if (text.empty() && rect && (options & ETO_OPAQUE)) {
    // An opaque rectangle without text, as the class library fills a rectangle: no font, no
    // clip when the rectangle lies inside the DC's bounds (a layer's fills come per tick).
    const RECT deviceRect = ToDevice(dc, *rect);
    RECT clipBounds;
    cairo_t* cr = BeginKeptDraw(dc, (options & ETO_CLIPPED) ? &deviceRect : nullptr, &clipBounds, &deviceRect);
    if (!cr) return TRUE;
    SetSourceColor(cr, dc.state.bkColor);
    cairo_rectangle(cr, deviceRect.left, deviceRect.top, deviceRect.right - deviceRect.left,
                    deviceRect.bottom - deviceRect.top);
    cairo_fill(cr);
    EndKeptDraw(dc, cr);
    RecordFill(dc, deviceRect, dc.state.bkColor, true);
    return TRUE;
  }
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
  NoteTextBox(dc, text, clip ? clip : opaque, origin, SIZE{extent.cx, font->ascent + font->descent});
  if (!dx) {
    OutputText(dc, text, origin.x, origin.y, clip, opaque);
  } else {
    // explicit advances: each character at its own position; recorded as one text
    if (opaque) OutputText(dc, {}, origin.x, origin.y, clip, opaque);
    const OneTextCall oneText(dc);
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
      for (size_t i = before + 1; i < rec->texts.size(); ++i) {
        const RECT& ink = rec->texts[i].ink;
        if (ink.right <= ink.left) continue;
        RECT& all = joined.ink;
        if (all.right <= all.left) all = ink;
        all = RECT{std::min(all.left, ink.left), std::min(all.top, ink.top), std::max(all.right, ink.right),
                   std::max(all.bottom, ink.bottom)};
      }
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
    if (token[0] == ' ') {
      // Blanks where a line breaks hang past its end and start no line: the next word decides
      // the break. Blanks that begin the line are dropped.
      if (!current.empty()) current += token;
      i = j;
      continue;
    }
    std::string candidate = current + std::string(token);
    if (MeasureText(font, candidate).cx <= width || current.empty()) {
      current = candidate;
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
      // The word begins the next line, and is broken there in turn when it is wider than one.
      current.clear();
      continue;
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
  // The longest head, cut at a character's start, that fits with the dots. A head's width grows
  // with its length, so a binary search over the cuts finds it with a few measures where one per
  // character made a long text cost its length squared.
  std::vector<size_t> cuts;  // every character's start but the first
  for (size_t k = 1; k < text.size(); ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) cuts.push_back(k);
  size_t fit = 0, over = cuts.size();  // cuts below fit fit; over and above do not (as far as known)
  while (fit < over) {
    const size_t mid = fit + (over - fit) / 2;
    if (MeasureText(font, text.substr(0, cuts[mid]) + "...").cx <= width)
      fit = mid + 1;
    else
      over = mid;
  }
  return fit == 0 ? std::string("...") : text.substr(0, cuts[fit - 1]) + "...";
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

namespace {

// Where a DrawText line `width` wide starts across `area` (device units).
int DrawTextLineLeft(UINT format, const RECT& area, int width) {
  if (format & DT_CENTER) return area.left + (area.right - area.left - width) / 2;
  if (format & DT_RIGHT) return area.right - width;
  return area.left;
}

// Where a single-line DrawText text `height` high starts down `area` (device units).
int DrawTextSingleLineTop(UINT format, const RECT& area, int height) {
  if (format & DT_VCENTER) return area.top + (area.bottom - area.top - height) / 2;
  if (format & DT_BOTTOM) return area.bottom - height;
  return area.top;
}

}  // namespace

namespace {

bool IsInkByte(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

int InkBytes(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsInkByte));
}

// How many ink bytes come before the marked character; -1 when none is marked or it is a blank.
int MnemonicInkIndex(std::string_view text, size_t mnemonic) {
  if (mnemonic >= text.size() || !IsInkByte(text[mnemonic])) return -1;
  return InkBytes(text.substr(0, mnemonic));
}

// The offset in `line` of the ink byte with `index` ink bytes before it; npos when the line holds
// fewer.
size_t InkOffset(std::string_view line, int index) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (!IsInkByte(line[i])) continue;
    if (index-- == 0) return i;
  }
  return std::string::npos;
}

// The bar under the marked character of a DrawText line drawn with its top-left at device
// (x, y), in the text's colour, where an underlined font draws its line.
void UnderlineMnemonic(DeviceContext& dc, const ResolvedFont& font, std::string_view line, size_t at, int x, int y,
                       const RECT* clip) {
  const size_t length = CharLength(line, at);
  const int from = x + (at ? int(std::lround(ShapedFor(font, line.substr(0, at)).width * font.xScale)) : 0);
  const int to = x + int(std::lround(ShapedFor(font, line.substr(0, at + length)).width * font.xScale));
  if (to <= from) return;
  const int thickness = std::max(1, int(std::lround(font.emPixels / 16)));
  const int top = y + font.ascent + 1;
  const RECT bar{from, top, to, top + thickness};
  RECT clipBounds;
  cairo_t* cr = BeginKeptDraw(dc, clip, &clipBounds, &bar);
  if (!cr) return;
  SetSourceColor(cr, dc.state.textColor);
  cairo_rectangle(cr, bar.left, bar.top, bar.right - bar.left, thickness);
  cairo_fill(cr);
  EndKeptDraw(dc, cr);
  // The letter's own mark, part of its text: kept as a line, never taken for one drawn over it.
  if (Platform::Recording* rec = dc.RecordingTarget())
    rec->lines.push_back(Platform::RecordedLine{POINT{from, top}, POINT{to, top}, dc.state.textColor & 0xFFFFFF, thickness});
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR rawText, int length, LPRECT rect, UINT format) {
  DC_OR(dc, 0);
  if (!rect) return 0;
  // With DT_TABSTOP the second byte is the characters a tab stop, not flags (no DT_CALCRECT,
  // DT_NOCLIP or DT_NOPREFIX then).
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    tabChars = static_cast<int>((format >> 8) & 0xFF);
    format &= ~0xFF00u;
  }
  std::lock_guard lock(TextMutex());
  const std::string_view raw = TextOf(rawText, length);
  constexpr UINT kReshaping = DT_EXPANDTABS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS | DT_CALCRECT;
  if ((format & DT_SINGLELINE) && !(format & kReshaping) &&
      raw.find_first_of((format & DT_NOPREFIX) ? std::string_view("\r\n") : std::string_view("\r\n&")) ==
          std::string_view::npos) {
    // One line drawn as it stands (a grid cell): no copy of the text, no lists of lines.
    Font* current = CurrentFont(*d);
    if (!current->resolved) Resolve(current);
    const ResolvedFont& font = *current->resolved;
    const ShapedText* shaped = raw.empty() ? nullptr : ShapedTexts().Get(font, raw).get();
    const RECT area = ToDevice(*d, *rect);
    const int lineHeight = font.ascent + font.descent;
    const int w = shaped ? int(std::lround(shaped->width * font.xScale)) : 0;
    const int y = DrawTextSingleLineTop(format, area, lineHeight);
    const int left = DrawTextLineLeft(format, area, w);
    if (TextFitLogOn()) NoteTextFit(*d, raw, &area, RECT{left, y, left + w, y + lineHeight});
    OutputText(*d, raw, left, y, (format & DT_NOCLIP) ? nullptr : &area, nullptr, shaped);
    return (format & (DT_VCENTER | DT_BOTTOM)) ? y + lineHeight - area.top : lineHeight;
  }
  auto font = Resolve(CurrentFont(*d));
  std::string text(raw);
  size_t mnemonic = std::string::npos;
  if (!(format & DT_NOPREFIX)) text = StripPrefixes(text, (format & DT_HIDEPREFIX) ? nullptr : &mnemonic);
  // The marked character is found again in the laid-out lines by how many bytes of ink come
  // before it: breaking, tab expansion and line ends change only blanks.
  const int mnemonicInk = MnemonicInkIndex(text, mnemonic);
  if (format & DT_EXPANDTABS) text = ExpandTabs(text, font, tabChars);

  const RECT area = ToDevice(*d, *rect);
  const int width = area.right - area.left;
  const int lineHeight = font->ascent + font->descent;

  // scratch kept between calls (under TextMutex): a grid draws thousands of cells a paint
  static auto& lines = *new std::vector<std::string>();
  static auto& shapes = *new std::vector<std::shared_ptr<const ShapedText>>();
  static auto& widths = *new std::vector<int>();
  lines.clear();
  shapes.clear();
  widths.clear();
  if (format & DT_SINGLELINE) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    lines.push_back(std::move(text));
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

  int textWidth = 0;
  for (const auto& line : lines) {
    if (line.empty()) {
      shapes.emplace_back();
      widths.push_back(0);
    } else {
      shapes.push_back(ShapedTexts().Get(*font, line));
      widths.push_back(int(std::lround(shapes.back()->width * font->xScale)));
    }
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

  // shortened texts are made to fit; the rest must fit as they are
  int y = (format & DT_SINGLELINE) ? DrawTextSingleLineTop(format, area, textHeight) : area.top;
  if (TextFitLogOn() && !(format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))) {
    const int left = DrawTextLineLeft(format, area, textWidth);
    NoteTextFit(*d, raw, &area, RECT{left, y, left + textWidth, y + textHeight});
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &area;
  int ink = 0;
  const OneTextCall oneText(*d);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int left = DrawTextLineLeft(format, area, widths[i]);
    OutputText(*d, lines[i], left, y, clip, nullptr, shapes[i].get());
    if (mnemonicInk >= 0 && ink <= mnemonicInk) {
      const size_t at = InkOffset(lines[i], mnemonicInk - ink);
      // A letter the ellipsis took is not found in its dots.
      const bool inDots = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) &&
                          lines[i].ends_with("...") && at != std::string::npos && at + 3 >= lines[i].size();
      if (at != std::string::npos && !inDots) UnderlineMnemonic(*d, *font, lines[i], at, left, y, clip);
      ink += InkBytes(lines[i]);
    }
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
    std::string text;
    if (c) Platform::AppendUtf8(text, c);
    widths[c - first] = MeasureText(font, text).cx;
  }
  return TRUE;
}

