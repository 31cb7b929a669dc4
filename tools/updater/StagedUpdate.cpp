#include "StagedUpdate.h"

#include <sys/stat.h>

#include <filesystem>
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

}  // namespace

CStagedUpdate::CStagedUpdate(std::string installed) : m_installed(std::move(installed)) {
  while (m_installed.size() > 1 && m_installed.back() == '/') m_installed.pop_back();
  m_staging = m_installed + ".sync";
}

CStagedUpdate::~CStagedUpdate() = default;

bool CStagedUpdate::IsUpdaterOwnFile(const std::string& relative) {
  return relative == "sync.log" || relative == "sync.pid";
}

bool CStagedUpdate::Prepare(std::string& error) {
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
  int replaced = 0;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (it.depth() == 0 && IsUpdaterOwnFile(relative.string())) continue;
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
      fs::create_directory(target, ec);
      if (ec) break;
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
    fs::rename(it->path(), target, ec);
    if (ec) break;
    ++replaced;
  }
  if (ec) {
    error = "cannot replace the installed files: " + ec.message();
    return -1;
  }
  return replaced;
}

void CStagedUpdate::Discard() {
  std::error_code ec;
  fs::remove_all(m_staging, ec);
}

}  // namespace Upgrex
