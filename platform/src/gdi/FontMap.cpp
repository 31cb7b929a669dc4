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

struct FaceRow {
  const char* face;
  const char* family;
  bool monospace;
};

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
    {"微軟正黑體", kSans, false},
    {"Microsoft JhengHei", kSans, false},
    {"Microsoft JhengHei UI", kSans, false},
    {"宋体", kSerif, false},
    {"新宋体", kMono, true},
    {"SimSun", kSerif, false},
    {"NSimSun", kMono, true},
    {"微软雅黑", kSans, false},
    {"Microsoft YaHei", kSans, false},
    // dialog and system faces: on a Traditional Chinese system these render with the CJK UI font
    {"MS Shell Dlg", kSans, false},
    {"MS Shell Dlg 2", kSans, false},
    {"MS Sans Serif", kSans, false},
    {"System", kSans, false},
    {"FixedSys", kMono, true},
    {"Terminal", kMono, true},
    // Latin faces
    {"Arial", "DejaVu Sans", false},
    {"Tahoma", "DejaVu Sans", false},
    {"Verdana", "DejaVu Sans", false},
    {"Segoe UI", "DejaVu Sans", false},
    {"Helvetica", "DejaVu Sans", false},
    {"Times New Roman", "DejaVu Serif", false},
    {"Courier New", "DejaVu Sans Mono", true},
    {"Courier", "DejaVu Sans Mono", true},
    {"Consolas", "DejaVu Sans Mono", true},
    {"Lucida Console", "DejaVu Sans Mono", true},
    // installed names given directly
    {kMono, kMono, true},
    {kSans, kSans, false},
    {kSerif, kSerif, false},
    {"DejaVu Sans", "DejaVu Sans", false},
    {"DejaVu Serif", "DejaVu Serif", false},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", true},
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
  if (const FaceRow* row = FindFaceRow(face)) return MappedFont{row->family, row->monospace};
  const int pitch = pitchAndFamily & 0x03;
  const int family = pitchAndFamily & 0xF0;
  if (pitch == FIXED_PITCH || family == FF_MODERN) return MappedFont{kMono, true};
  if (family == FF_ROMAN) return MappedFont{kSerif, false};
  return MappedFont{kSans, false};
}

MappedFont MapLogFont(const LOGFONTA& font) {
  const size_t length = strnlen(font.lfFaceName, LF_FACESIZE);
  return MapFontFace(std::string_view(font.lfFaceName, length), font.lfPitchAndFamily);
}

bool IsKnownFontFace(std::string_view face) { return FindFaceRow(face) != nullptr; }

}  // namespace Platform
