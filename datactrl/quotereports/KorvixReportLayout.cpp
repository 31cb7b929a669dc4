#include "KorvixReportLayout.h"

#include <algorithm>

#include "CUserSetting.h"

namespace KorvixReportLayout {

namespace {

constexpr int kBlocks[6] = {1, 2, 1, 2, 1, 2};
constexpr int kFontLevels[6] = {1, 1, 0, 0, 4, 4};

CString Key(const char* format, size_t index) {
  CString key;
  key.Format(format, static_cast<int>(index));
  return key;
}

SColumnGroup ReadGroup(const CString& section, const char* countKey, const char* typeKey, const char* widthKey) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  SColumnGroup group;
  const int count = settings.GetInt(countKey, 0, section);
  for (int i = 0; i < count; ++i) {
    group.fields.push_back(static_cast<uint32_t>(settings.GetInt(Key(typeKey, i), 0, section)));
    group.widths.push_back(settings.GetInt(Key(widthKey, i), 0, section));
  }
  return group;
}

void WriteGroup(const CString& section, const SColumnGroup& group, const char* countKey, const char* typeKey,
                const char* widthKey) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(static_cast<int>(group.fields.size()), countKey, section);
  for (size_t i = 0; i < group.fields.size(); ++i) {
    settings.SetInt(static_cast<int>(group.fields[i]), Key(typeKey, i), section);
    settings.SetInt(i < group.widths.size() ? group.widths[i] : 0, Key(widthKey, i), section);
  }
}

}  // namespace

bool IsDisplayType(int type) { return type >= 0 && type < 6; }
int BlocksOfDisplayType(int type) { return IsDisplayType(type) ? kBlocks[type] : 1; }
int FontLevelOfDisplayType(int type) { return IsDisplayType(type) ? kFontLevels[type] : 2; }

SFit FitColumns(const std::vector<int>& widthUnits, int unitPixels, int blockWidth) {
  SFit fit;
  int left = blockWidth;
  for (int units : widthUnits) {
    const int px = units * unitPixels;
    if (px > left) break;
    fit.pixels.push_back(px);
    left -= px;
  }
  if (fit.pixels.empty()) {
    fit.firstMisfit = !widthUnits.empty();
    return fit;
  }
  const int shown = static_cast<int>(fit.pixels.size());
  for (int& px : fit.pixels) px += left / shown;
  fit.pixels.back() += left % shown;
  return fit;
}

void Rotate(SColumnGroup& group, int shift) {
  auto& f = group.fields;
  auto& w = group.widths;
  if (f.empty() || w.size() != f.size()) return;
  for (; shift < 0; ++shift) {
    std::rotate(f.rbegin(), f.rbegin() + 1, f.rend());
    std::rotate(w.rbegin(), w.rbegin() + 1, w.rend());
  }
  for (; shift > 0; --shift) {
    std::rotate(f.begin(), f.begin() + 1, f.end());
    std::rotate(w.begin(), w.begin() + 1, w.end());
  }
}

bool MergeGroup(const SColumnGroup& saved, const SColumnGroup& current, SColumnGroup& merged) {
  if (saved.fields.empty() || saved.widths.empty() || current.fields.empty() || current.widths.empty()) return false;
  merged = {};
  auto offered = [&](uint32_t field) {
    return std::find(current.fields.begin(), current.fields.end(), field) != current.fields.end();
  };
  for (size_t i = 0; i < saved.fields.size(); ++i) {
    const uint32_t field = saved.fields[i];
    if (!offered(field) ||
        std::find(merged.fields.begin(), merged.fields.end(), field) != merged.fields.end())
      continue;
    merged.fields.push_back(field);
    merged.widths.push_back(i < saved.widths.size() ? saved.widths[i] : 0);
  }
  for (size_t i = 0; i < current.fields.size(); ++i) {
    if (std::find(merged.fields.begin(), merged.fields.end(), current.fields[i]) != merged.fields.end()) continue;
    merged.fields.push_back(current.fields[i]);
    merged.widths.push_back(i < current.widths.size() ? current.widths[i] : 0);
  }
  return true;
}

SSavedLayout ReadLayout(const CString& section) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  SSavedLayout layout;
  layout.displayType = settings.GetInt("DisplayType", 0, section);
  layout.sortedField = static_cast<uint32_t>(settings.GetInt("SortedField", static_cast<int>(kNoSavedSort), section));
  layout.sortType = settings.GetInt("SortType", 0, section);
  if (settings.GetInt("FixedTypeCount", 0, section) == 0) return layout;
  layout.fixed = ReadGroup(section, "FixedTypeCount", "FixedType%d", "FixedWidth%d");
  layout.floating = ReadGroup(section, "FloatTypeCount", "FloatType%d", "FloatWidth%d");
  return layout;
}

void WriteLayout(const CString& section, const SSavedLayout& layout, ESaveUsMode mode) {
  if (section.IsEmpty() || layout.floating.fields.empty()) return;
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  if (mode == eSaveAll || mode == eSaveDisplayType) settings.SetInt(layout.displayType, "DisplayType", section);
  if (mode == eSaveAll || mode == eSaveSort) {
    settings.SetInt(static_cast<int>(layout.sortedField), "SortedField", section);
    settings.SetInt(layout.sortType, "SortType", section);
  }
  if (mode == eSaveAll || mode == eSaveColumns) {
    WriteGroup(section, layout.fixed, "FixedTypeCount", "FixedType%d", "FixedWidth%d");
    WriteGroup(section, layout.floating, "FloatTypeCount", "FloatType%d", "FloatWidth%d");
  }
}

}  // namespace KorvixReportLayout
