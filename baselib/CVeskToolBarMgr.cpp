#include "CVeskToolBarMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CVeskModuleDefaultSetting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CString.h"

namespace {

// The shell's StrToInt: an optional sign and the leading decimal digits; 0 when there are none.
int32_t StrToInt(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// A value of the toolbar file: every piece counts (an empty one as 0) except an empty last one.
void AppendFileValue(const char* value, CVeskToolBarMgr::IconList& icons) {
  std::vector<std::string> pieces = SplitAtCommas(value ? value : "");
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  for (const std::string& piece : pieces) icons.push_back(static_cast<uint16_t>(StrToInt(piece)));
}

bool ReadIconSection(const CVeskSetting& setting, const char* section, CVeskToolBarMgr::IconList& icons) {
  const uint32_t count = setting.GetKeyListCount(section);
  std::vector<const char*> keys(count);
  const uint32_t got = count ? setting.GetKeyList(section, keys.data(), count) : 0;
  for (uint32_t i = 0; i < got; ++i) AppendFileValue(setting.QueryString(section, keys[i], ""), icons);
  return true;
}

void WriteIconSection(CVeskSetting& setting, const char* section, const CVeskToolBarMgr::IconList& icons) {
  setting.AddSection(section);
  if (icons.empty()) return;
  CString text;
  for (size_t i = 0; i < icons.size(); ++i) text.AppendFormat(i == 0 ? "%d" : ",%d", static_cast<int>(icons[i]));
  setting.AddString(section, "ModuleID", text);
}

}  // namespace

void CVeskToolBarMgr::SetToolBarIcons(const IconList& icons, EToolBarIconType) {
  (IsBig() ? m_bigIcons : m_smallIcons) = icons;
}

void CVeskToolBarMgr::GetToolBarIcons(IconList& icons, EToolBarIconType) const {
  icons = IsBig() ? m_bigIcons : m_smallIcons;
}

void CVeskToolBarMgr::SetTempToolBarIcons(const IconList& icons, EToolBarIconType) {
  (IsBig() ? m_bigTempIcons : m_smallTempIcons) = icons;
}

void CVeskToolBarMgr::GetTempToolBarIcons(IconList& icons, EToolBarIconType) const {
  icons = IsBig() ? m_bigTempIcons : m_smallTempIcons;
}

int CVeskToolBarMgr::IsToolBarButton(uint32_t moduleId, EToolBarIconType) const {
  const IconList& icons = IsBig() ? m_bigIcons : m_smallIcons;
  return std::find(icons.begin(), icons.end(), moduleId) != icons.end() ? 1 : 0;
}

void CVeskToolBarMgr::GetDefaultToolBarIcons(IconList& icons, int big) const {
  icons = big ? m_bigDefaultIcons : m_smallDefaultIcons;
}

void CVeskToolBarMgr::SetToolBarDefaultModuleId(int big) {
  IconList& defaults = big ? m_bigDefaultIcons : m_smallDefaultIcons;
  defaults.clear();
  const char* text = "";
  if (CVeskModuleDefaultSetting* settings = CVeskObjectSingletonPool::Instance().GetVeskModuleDefaultSetting())
    text = settings->QueryString(0, big ? "Toolbar_Big" : "Toolbar_Samll", "");
  // Here runs of commas and commas at either end give no piece.
  for (const std::string& piece : SplitAtCommas(text ? text : ""))
    if (!piece.empty()) defaults.push_back(static_cast<uint32_t>(StrToInt(piece)));
  (big ? m_bigTempIcons : m_smallTempIcons) = defaults;
  (big ? m_bigIcons : m_smallIcons) = defaults;
}

int CVeskToolBarMgr::LoadFile(const char* path) {
  SetToolBarDefaultModuleId(1);
  SetToolBarDefaultModuleId(0);
  CVeskSetting setting;
  if (!path || !setting.LoadFile(path)) return 0;
  IconList big;
  IconList small;
  ReadIconSection(setting, "IconBigID", big);
  ReadIconSection(setting, "IconSmallID", small);
  if (setting.GetKeyListCount("IconSetting") > 0) {
    const int32_t iconTypeBig = setting.QueryInteger("IconSetting", "IconTypeBig", -1);
    if (iconTypeBig != -1) {
      if (iconTypeBig != 0)
        m_eToolBarType = ToolBarType_Big;
      else
        m_eToolBarType = m_eIconSize != ToolBarIconSize_Default ? ToolBarType_Small : ToolBarType_Default;
    }
  }
  if (big.empty() || small.empty()) return 0;
  m_smallIcons = small;
  m_bigIcons = big;
  return 1;
}

int CVeskToolBarMgr::SaveFile(const char* path) const {
  if (!path) return 0;
  CVeskSetting setting;
  WriteIconSection(setting, "IconBigID", m_bigTempIcons);
  WriteIconSection(setting, "IconSmallID", m_smallTempIcons);
  // The icon type that counts is the one the application's toolbar shows.
  const CVeskToolBarMgr* shown = CVeskUIObjectSingletonPool::Instance().GetVeskToolBarMgr();
  const bool big = (shown ? shown : this)->m_eToolBarType == ToolBarType_Big;
  setting.AddSection("IconSetting");
  setting.AddInteger("IconSetting", "IconTypeBig", big ? 1 : 0);
  return setting.SaveFile(path) ? 1 : 0;
}
