#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace {

std::string TrimProfileBlanks(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
  return text.substr(begin, end - begin);
}

bool SameProfileName(const std::string& a, const char* b) {
  const size_t size = std::strlen(b);
  if (a.size() != size) return false;
  for (size_t i = 0; i < size; ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The file as lines (without their line ends); false when it cannot be read as a file within the
// settings' bound. Read whole with plain reads: every profile call reads its file again, and a
// stream's buffer and locale per call cost more than the reading.
bool ReadProfileLines(const char* fileName, std::vector<std::string>& lines) {
  std::string text;
  if (Platform::ReadRegularFile(Platform::ResolvePath(fileName), Platform::kSettingsFileBound, text) !=
      Platform::FileRead::kRead)
    return false;
  for (const std::string_view line : Platform::SplitTextLines(text)) lines.emplace_back(line);
  if (!lines.empty() && lines.front().compare(0, 3, "\xEF\xBB\xBF") == 0) lines.front().erase(0, 3);
  return true;
}

// "[name]" gives the trimmed name; false for any other line.
bool ProfileSectionOf(const std::string& line, std::string& name) {
  const std::string trimmed = TrimProfileBlanks(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return false;
  const size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  name = TrimProfileBlanks(trimmed.substr(1, close - 1));
  return true;
}

bool ProfileKeyOf(const std::string& line, std::string& key, std::string& value) {
  const std::string trimmed = TrimProfileBlanks(line);
  if (trimmed.empty() || trimmed[0] == ';') return false;
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return false;
  key = TrimProfileBlanks(trimmed.substr(0, equals));
  value = TrimProfileBlanks(trimmed.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return true;
}

bool HasProfileLineBreak(const char* text) { return text && (std::strchr(text, '\n') || std::strchr(text, '\r')); }

}  // namespace

namespace Platform {

CString ReadProfileString(const char* fileName, const char* section, const char* key, const char* defaultValue,
                          bool* found) {
  if (found) *found = false;
  std::vector<std::string> lines;
  if (!fileName || !section || !key || !ReadProfileLines(fileName, lines)) return CString(defaultValue ? defaultValue : "");
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string name;
    std::string value;
    if (ProfileSectionOf(line, name)) {
      inSection = SameProfileName(name, section);
    } else if (inSection && ProfileKeyOf(line, name, value) && SameProfileName(name, key)) {
      if (found) *found = true;
      return CString(value.c_str());
    }
  }
  return CString(defaultValue ? defaultValue : "");
}

}  // namespace Platform

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
  if (!buffer || size == 0) return 0;
  const CString value = Platform::ReadProfileString(fileName, section, key, defaultValue);
  const DWORD length = std::min<DWORD>(static_cast<DWORD>(value.GetLength()), size - 1);
  std::memcpy(buffer, value.GetString(), length);
  buffer[length] = '\0';
  return length;
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  bool found = false;
  const CString value = Platform::ReadProfileString(fileName, section, key, "", &found);
  if (!found) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(std::strtol(value.GetString(), nullptr, 10));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section || !fileName || HasProfileLineBreak(section) || HasProfileLineBreak(key) ||
      HasProfileLineBreak(value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> lines;
  ReadProfileLines(fileName, lines);  // a missing file starts empty
  std::vector<std::string> out;
  bool inSection = false;
  bool sectionSeen = false;
  bool done = false;
  size_t sectionEnd = 0;  // in `out`: after the section's last non-blank line
  const std::string newLine = key && value ? std::string(key) + "=" + value : std::string();
  for (const std::string& line : lines) {
    std::string name;
    std::string current;
    if (ProfileSectionOf(line, name)) {
      const bool wasIn = inSection;
      inSection = !sectionSeen && SameProfileName(name, section);
      if (wasIn && !done && key && value) {
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd), newLine);
        done = true;
      }
      if (inSection) {
        sectionSeen = true;
        if (!key) continue;  // the section goes
      }
      out.push_back(line);
      if (inSection) sectionEnd = out.size();
      continue;
    }
    if (inSection) {
      if (!key) continue;
      if (!done && ProfileKeyOf(line, name, current) && SameProfileName(name, key)) {
        if (value) out.push_back(newLine);
        done = true;
        sectionEnd = out.size();
        continue;
      }
      out.push_back(line);
      if (!TrimProfileBlanks(line).empty()) sectionEnd = out.size();
      continue;
    }
    out.push_back(line);
  }
  if (key && value && !done) {
    if (inSection) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd), newLine);
    } else if (!sectionSeen) {
      out.push_back(std::string("[") + section + "]");
      out.push_back(newLine);
    }
  }
  std::string text;
  for (const std::string& line : out) text += line + "\r\n";
  return Platform::WriteFileAtomically(Platform::ResolvePath(fileName), text) ? TRUE : FALSE;
}
