// The installation is brought up to date through a staging copy beside it: the copy is made
// (keeping modification times, so the transfer skips what is unchanged), the transfer writes only
// into the copy, the copy is checked (every entry a file, folder or link that stays inside it; no
// device, pipe or socket), and only then are the new and changed files renamed over the
// installed ones. A failure anywhere before the renames leaves the installation as it was.
// Runs on the caller's thread; the staging folder is removed by Discard.
#pragma once

#include <string>
#include <vector>

namespace Upgrex {

class CStagedUpdate {
 public:
  // `installed`: the user folder; the staging folder is its sibling "<name>.sync".
  explicit CStagedUpdate(std::string installed);
  ~CStagedUpdate();

  const std::string& InstalledFolder() const { return m_installed; }
  const std::string& StagingFolder() const { return m_staging; }
  // Names at the top of the installation that are never staged or replaced (the updater's own
  // log and child record).
  static bool IsUpdaterOwnFile(const std::string& relative);

  // Removes a stale staging folder and copies the installation into a fresh one.
  bool Prepare(std::string& error);
  // The staged tree stays inside its folder (see above).
  bool Check(std::string& error) const;
  // Renames every staged file that is new or differs (size or modification time) over the
  // installed one; folders are made as needed. Returns the number of files replaced, -1 on error.
  int Apply(std::string& error);
  void Discard();

 private:
  std::string m_installed;
  std::string m_staging;
};

}  // namespace Upgrex
