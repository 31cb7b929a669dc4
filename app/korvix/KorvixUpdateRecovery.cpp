#include "KorvixUpdateRecovery.h"

#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

struct SRecordedStep {
  char kind;  // 'D' folder made, 'R' file replaced (kept aside), 'N' new file
  std::string relative;
};

bool ReadUpdateRecord(const std::string& path, std::vector<SRecordedStep>& steps) {
  std::string text;
  if (Platform::ReadRegularFile(path, Platform::kSettingsFileBound, text) != Platform::FileRead::kRead) return false;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != "apply") return false;
  while (std::getline(in, line)) {
    if (line.size() < 3 || line[1] != ' ' || (line[0] != 'D' && line[0] != 'R' && line[0] != 'N')) return false;
    const fs::path relative(line.substr(2));
    // Only names inside the installation: a record is a file like any other.
    if (relative.is_absolute()) return false;
    for (const fs::path& part : relative) {
      if (part == "..") return false;
    }
    steps.push_back({line[0], line.substr(2)});
  }
  return !in.bad();
}

}  // namespace

KorvixUpdateRecovery KorvixUndoInterruptedUpdate(const std::string& installation, std::string& error) {
  std::string root = installation;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const std::string record = root + ".apply";
  const fs::path kept = root + ".old";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(record, ec))) return KorvixUpdateRecovery::kNothing;
  std::vector<SRecordedStep> steps;
  if (!ReadUpdateRecord(record, steps)) {
    error = "unreadable update record " + record;
    return KorvixUpdateRecovery::kFailed;
  }
  // Each undo looks at what is there, so a start cut short in here can do it again.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const fs::path target = fs::path(root) / step->relative;
    std::error_code failed, probe;
    if (step->kind == 'R') {
      const fs::path aside = kept / step->relative;
      if (fs::exists(fs::symlink_status(aside, probe))) fs::rename(aside, target, failed);
    } else if (step->kind == 'N') {
      if (fs::exists(fs::symlink_status(target, probe))) fs::remove(target, failed);
    } else if (fs::is_directory(fs::symlink_status(target, probe)) && fs::is_empty(target, probe)) {
      fs::remove(target, failed);
    }
    if (failed) {
      error = "cannot put back " + step->relative + ": " + failed.message();
      return KorvixUpdateRecovery::kFailed;
    }
  }
  fs::remove_all(kept, ec);
  if (!fs::remove(record, ec) || ec) {
    error = "cannot remove the update record " + record;
    return KorvixUpdateRecovery::kFailed;
  }
  return KorvixUpdateRecovery::kUndone;
}

std::string KorvixProgramToRestart(const std::string& installation, const std::string& runningProgram) {
  std::string name = fs::path(runningProgram).filename().string();
  constexpr std::string_view kUnlinked = " (deleted)";
  if (name.size() > kUnlinked.size() && name.compare(name.size() - kUnlinked.size(), kUnlinked.size(), kUnlinked) == 0)
    name.resize(name.size() - kUnlinked.size());
  return (fs::path(installation) / name).string();
}
