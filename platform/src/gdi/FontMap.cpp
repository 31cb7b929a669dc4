// The face-name table: Windows faces of the system's fonts to installed families with the same
// pitch. Ming (明體) faces are serif; the fixed-pitch ones need a monospace CJK face, and the only
// installed one is the sans mono face, so pitch wins over style there.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/FontMap.h"
#include "platform/Gdi.h"

namespace Platform {
namespace {

constexpr const char* kMono = "Noto Sans Mono CJK TC";
constexpr const char* kSans = "Noto Sans CJK TC";
constexpr const char* kSerif = "Noto Serif CJK TC";

constexpr const char* kLatinMono = "DejaVu Sans Mono";
constexpr const char* kLatinSans = "DejaVu Sans Condensed";
constexpr const char* kLatinSerif = "DejaVu Serif Condensed";

// The Windows faces' metrics per em. The Ming, Kai and Song faces have a cell of one em with the
// baseline 0.88 down and half-em digits; the rest are the Latin and UI faces' own.
constexpr FaceMetrics kMing{0.88, 0.12, 0.5, 1.0};
// The Hei faces' own cell is taller than an em; the windows drawn with them size their rows from
// the Ming faces' unit height, so they keep a one-em cell here.
constexpr FaceMetrics kHei{0.88, 0.12, 0.55, 1.0};
constexpr FaceMetrics kArial{0.905, 0.212, 0.556, 1.0};
constexpr FaceMetrics kTahoma{1.0, 0.207, 0.546, 1.0};
constexpr FaceMetrics kVerdana{1.005, 0.21, 0.636, 1.0};
constexpr FaceMetrics kSegoe{1.079, 0.251, 0.559, 1.0};
constexpr FaceMetrics kTimes{0.891, 0.216, 0.5, 1.0};
constexpr FaceMetrics kCourier{0.833, 0.3, 0.6, 1.0};
constexpr FaceMetrics kConsolas{0.743, 0.257, 0.55, 1.0};
constexpr FaceMetrics kLucida{0.789, 0.211, 0.602, 1.0};
constexpr FaceMetrics kOwn{};

struct FaceRow {
  const char* face;
  const char* family;
  bool monospace;
  FaceMetrics metrics = kMing;
};

// The Latin face whose cell is tighter than the CJK face's, for ideographic faces drawn small.
const char* TighterFamily(const char* family) {
  if (family == kMono) return kLatinMono;
  if (family == kSans) return kLatinSans;
  if (family == kSerif) return kLatinSerif;
  return nullptr;
}

const FaceRow kFaces[] = {
    // Traditional Chinese faces
    {"細明體", kMono, true},
    {"MingLiU", kMono, true},
    {"細明體_HKSCS", kMono, true},
    {"MingLiU_HKSCS", kMono, true},
    {"新細明體", kSerif, false},
    {"PMingLiU", kSerif, false},
    {"新細明體-ExtB", kSerif, false},
    {"標楷體", kSerif, false},
    {"DFKai-SB", kSerif, false},
    {"微軟正黑體", kSans, false, kHei},
    {"Microsoft JhengHei", kSans, false, kHei},
    {"Microsoft JhengHei UI", kSans, false, kHei},
    {"宋体", kSerif, false},
    {"新宋体", kMono, true},
    {"SimSun", kSerif, false},
    {"NSimSun", kMono, true},
    {"微软雅黑", kSans, false, kHei},
    {"Microsoft YaHei", kSans, false, kHei},
    // dialog and system faces: on a Traditional Chinese system these render with the CJK UI font
    {"MS Shell Dlg", kSans, false},
    {"MS Shell Dlg 2", kSans, false},
    {"MS Sans Serif", kSans, false},
    {"System", kSans, false},
    {"FixedSys", kMono, true},
    {"Terminal", kMono, true},
    // Latin faces
    {"Arial", kLatinSans, false, kArial},
    {"Tahoma", kLatinSans, false, kTahoma},
    {"Verdana", "DejaVu Sans", false, kVerdana},
    {"Segoe UI", kLatinSans, false, kSegoe},
    {"Helvetica", kLatinSans, false, kArial},
    {"Times New Roman", kLatinSerif, false, kTimes},
    {"Courier New", kLatinMono, true, kCourier},
    {"Courier", kLatinMono, true, kCourier},
    {"Consolas", kLatinMono, true, kConsolas},
    {"Lucida Console", kLatinMono, true, kLucida},
    // installed names given directly
    {kMono, kMono, true, kOwn},
    {kSans, kSans, false, kOwn},
    {kSerif, kSerif, false, kOwn},
    {"DejaVu Sans", "DejaVu Sans", false, kOwn},
    {"DejaVu Serif", "DejaVu Serif", false, kOwn},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", true, kOwn},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const FaceRow* FindFaceRow(std::string_view face) {
  // Windows ignores a leading '@' (vertical variants) for metrics purposes.
  if (!face.empty() && face.front() == '@') face.remove_prefix(1);
  for (const auto& row : kFaces)
    if (EqualNoCase(face, row.face)) return &row;
  return nullptr;
}

}  // namespace

MappedFont MapFontFace(std::string_view face, BYTE pitchAndFamily) {
  // An unknown face on a Traditional Chinese system is drawn with the system's Ming faces.
  const FaceRow* row = FindFaceRow(face);
  const int pitch = pitchAndFamily & 0x03;
  const int family = pitchAndFamily & 0xF0;
  const FaceRow fallback = pitch == FIXED_PITCH || family == FF_MODERN ? FaceRow{"", kMono, true}
                           : family == FF_ROMAN                        ? FaceRow{"", kSerif, false}
                                                                       : FaceRow{"", kSans, false};
  if (!row) row = &fallback;
  const char* tighter = row->metrics.ascent > 0 ? TighterFamily(row->family) : nullptr;
  return MappedFont{row->family, row->monospace, row->metrics, tighter ? tighter : ""};
}

MappedFont MapLogFont(const LOGFONTA& font) {
  const size_t length = strnlen(font.lfFaceName, LF_FACESIZE);
  return MapFontFace(std::string_view(font.lfFaceName, length), font.lfPitchAndFamily);
}

bool IsKnownFontFace(std::string_view face) { return FindFaceRow(face) != nullptr; }

}  // namespace Platform
