#include "StagedUpdate.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Upgrex {

namespace {

namespace fs = std::filesystem;

// Whether `target` (already made absolute and normal) lies inside `root` (normal, no trailing
// separator).
bool IsInsideStaging(const fs::path& target, const fs::path& root) {
  auto t = target.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (r->empty()) continue;
    if (t == target.end() || *t != *r) return false;
  }
  return true;
}

bool CopyTreeKeepingTimes(const fs::path& from, const fs::path& to, bool top, std::string& error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) {
    error = "cannot create " + to.string() + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    if (top && CStagedUpdate::IsUpdaterOwnFile(name)) continue;
    const fs::path target = to / name;
    const fs::file_status status = entry.symlink_status(ec);
    if (fs::is_symlink(status)) {
      fs::copy_symlink(entry.path(), target, ec);
    } else if (fs::is_directory(status)) {
      if (!CopyTreeKeepingTimes(entry.path(), target, false, error)) return false;
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::last_write_time(target, fs::last_write_time(entry.path(), ec), ec);
    }
    if (ec) {
      error = "cannot stage " + entry.path().string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    error = "cannot read " + from.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// One step of an apply, in the order the record lists them: 'D' a folder made, 'R' a file that
// replaces an installed one (kept aside first), 'N' a file where none was.
struct SApplyStep {
  char kind;
  std::string relative;
};

// Written whole to a temporary, flushed to the disk and renamed, so the record is either absent
// or complete.
bool WriteRecord(const std::string& path, const std::vector<SApplyStep>& steps, std::string& error) {
  const std::string temporary = path + ".tmp";
  std::string text = "apply\n";
  for (const SApplyStep& step : steps) text += std::string(1, step.kind) + " " + step.relative + "\n";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  bool ok = fd >= 0;
  for (size_t at = 0; ok && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) ok = false;
    else at += static_cast<size_t>(n);
  }
  if (fd >= 0) {
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    error = "cannot record the apply: " + path;
    return false;
  }
  const std::string folder = fs::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadRecord(const std::string& path, std::vector<SApplyStep>& steps) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != "apply") return false;
  while (std::getline(in, line)) {
    if (line.size() < 3 || line[1] != ' ' || (line[0] != 'D' && line[0] != 'R' && line[0] != 'N')) return false;
    steps.push_back({line[0], line.substr(2)});
  }
  return true;
}

// Undoes the steps in reverse: kept files go back, files that were new go, folders made go when
// empty. Each undo looks at what is there, so it can run again after a crash of its own.
bool UndoSteps(const std::vector<SApplyStep>& steps, const fs::path& installed, const fs::path& kept,
               std::string& error) {
  bool ok = true;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const fs::path target = installed / step->relative;
    std::error_code ec, probe;
    if (step->kind == 'R') {
      const fs::path aside = kept / step->relative;
      if (fs::exists(fs::symlink_status(aside, probe))) fs::rename(aside, target, ec);
    } else if (step->kind == 'N') {
      if (fs::exists(fs::symlink_status(target, probe))) fs::remove(target, ec);
    } else if (fs::is_directory(fs::symlink_status(target, probe)) && fs::is_empty(target, probe)) {
      fs::remove(target, ec);
    }
    if (ec) {
      error = "cannot undo " + step->relative + ": " + ec.message();
      ok = false;
    }
  }
  return ok;
}

}  // namespace

CStagedUpdate::CStagedUpdate(std::string installed) : m_installed(std::move(installed)) {
  while (m_installed.size() > 1 && m_installed.back() == '/') m_installed.pop_back();
  m_staging = m_installed + ".sync";
  m_record = m_installed + ".apply";
  m_kept = m_installed + ".old";
}

CStagedUpdate::~CStagedUpdate() = default;

bool CStagedUpdate::MoveEntry(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = "cannot move " + from + ": " + ec.message();
  return !ec;
}

bool CStagedUpdate::Recover(std::string& error) {
  std::error_code ec;
  if (!fs::exists(m_record, ec)) {
    // An apply that got as far as dropping its record was complete: what it kept is no longer needed.
    fs::remove_all(m_kept, ec);
    fs::remove(m_record + ".tmp", ec);
    return true;
  }
  std::vector<SApplyStep> steps;
  if (!ReadRecord(m_record, steps)) {
    error = "unreadable apply record: " + m_record;
    return false;
  }
  if (!UndoSteps(steps, m_installed, m_kept, error)) return false;
  fs::remove_all(m_kept, ec);
  fs::remove(m_record, ec);
  if (ec) {
    error = "cannot remove the apply record: " + ec.message();
    return false;
  }
  return true;
}

bool CStagedUpdate::IsUpdaterOwnFile(const std::string& relative) {
  return relative == "sync.log" || relative == "sync.pid";
}

bool CStagedUpdate::Prepare(std::string& error) {
  if (!Recover(error)) return false;
  Discard();
  return CopyTreeKeepingTimes(m_installed, m_staging, true, error);
}

bool CStagedUpdate::Check(std::string& error) const {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(m_staging, ec).lexically_normal();
  if (ec) {
    error = "staging folder missing";
    return false;
  }
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(status)) {
      const fs::path target = fs::read_symlink(path, ec);
      if (ec) break;
      const fs::path resolved = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
      if (!IsInsideStaging(resolved, root)) {
        error = "link out of the folder: " + path.lexically_relative(root).string() + " -> " + target.string();
        return false;
      }
      // A link that stays inside may still reach out through another link; that one is
      // checked on its own, and the final target must stay inside too.
      const fs::path final = fs::weakly_canonical(path, ec);
      if (!ec && !IsInsideStaging(final, root)) {
        error = "link out of the folder: " + path.lexically_relative(root).string();
        return false;
      }
      ec.clear();
      continue;
    }
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
      error = "not a file or folder: " + path.lexically_relative(root).string();
      return false;
    }
  }
  if (ec) {
    error = "cannot check the staged files: " + ec.message();
    return false;
  }
  return true;
}

int CStagedUpdate::Apply(std::string& error) {
  std::error_code ec;
  const fs::path root(m_staging);
  const fs::path installed(m_installed);
  const fs::path kept(m_kept);
  if (!Recover(error)) return -1;
  // First the plan: every target is looked at before anything changes.
  std::vector<SApplyStep> steps;
  int replaced = 0;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it.depth() == 0 && IsUpdaterOwnFile(relative.string())) {
      if (fs::is_directory(it->symlink_status(ec))) it.disable_recursion_pending();
      continue;
    }
    if (relative.string().find('\n') != std::string::npos) {
      error = "a name with a line break: " + relative.string();
      return -1;
    }
    const fs::path target = installed / relative;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    const fs::file_status current = fs::symlink_status(target, ec);
    ec.clear();
    if (fs::is_directory(status)) {
      if (fs::is_directory(current)) continue;
      if (fs::exists(current)) {
        error = "a file stands where a folder goes: " + relative.string();
        return -1;
      }
      steps.push_back({'D', relative.string()});
      continue;
    }
    if (fs::is_regular_file(status) && fs::is_regular_file(current) &&
        fs::file_size(it->path(), ec) == fs::file_size(target, ec) &&
        fs::last_write_time(it->path(), ec) == fs::last_write_time(target, ec) && !ec)
      continue;
    ec.clear();
    if (fs::is_directory(current)) {
      error = "a folder stands where a file goes: " + relative.string();
      return -1;
    }
    steps.push_back({fs::exists(current) ? 'R' : 'N', relative.string()});
    ++replaced;
  }
  if (ec) {
    error = "cannot read the staged files: " + ec.message();
    return -1;
  }
  if (steps.empty()) return 0;
  // The record comes before the first change: from here on, a crash is undone by the next start.
  if (!WriteRecord(m_record, steps, error)) return -1;
  bool ok = true;
  for (const SApplyStep& step : steps) {
    const fs::path target = installed / step.relative;
    if (step.kind == 'D') {
      fs::create_directory(target, ec);
      if (ec) {
        error = "cannot make " + step.relative + ": " + ec.message();
        ok = false;
        break;
      }
      continue;
    }
    if (step.kind == 'R') {
      const fs::path aside = kept / step.relative;
      fs::create_directories(aside.parent_path(), ec);
      if (ec) {
        error = "cannot keep " + step.relative + ": " + ec.message();
        ok = false;
        break;
      }
      if (!MoveEntry(target.string(), aside.string(), error)) {
        ok = false;
        break;
      }
    }
    if (!MoveEntry((root / step.relative).string(), target.string(), error)) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    std::string undoError;
    if (UndoSteps(steps, installed, kept, undoError)) {
      fs::remove_all(kept, ec);
      fs::remove(m_record, ec);
    } else {
      // The record stays: the next start tries again to put the installation back.
      error += "; " + undoError;
    }
    return -1;
  }
  // Dropping the record is the moment the new files count; what was kept goes after it.
  fs::remove(m_record, ec);
  if (ec) {
    error = "cannot end the apply: " + ec.message();
    return -1;
  }
  fs::remove_all(kept, ec);
  return replaced;
}

void CStagedUpdate::Discard() {
  std::error_code ec;
  fs::remove_all(m_staging, ec);
}

}  // namespace Upgrex
