// The installation is brought up to date through a staging copy beside it: the copy is made
// (keeping modification times, so the transfer skips what is unchanged), the transfer writes only
// into the copy, the copy is checked (every entry a file, folder or link that stays inside it; no
// device, pipe or socket), and only then are the new and changed files renamed over the
// installed ones. The renames are all or nothing: every target is checked before the first,
// each replaced file is kept in "<name>.old" until the last is done, an error undoes them, and a
// record "<name>.apply" written before the first rename lets the next Prepare undo an apply that
// a crash cut short. Runs on the caller's thread; the staging folder is removed by Discard.
#pragma once

#include <string>
#include <vector>

namespace Upgrex {

class CStagedUpdate {
 public:
  // `installed`: the user folder; the staging folder is its sibling "<name>.sync".
  explicit CStagedUpdate(std::string installed);
  virtual ~CStagedUpdate();

  const std::string& InstalledFolder() const { return m_installed; }
  const std::string& StagingFolder() const { return m_staging; }
  // Names at the top of the installation that are never staged or replaced (the updater's own
  // log and child record).
  static bool IsUpdaterOwnFile(const std::string& relative);

  // Undoes an apply that did not end (see Recover), removes a stale staging folder and copies the
  // installation into a fresh one.
  bool Prepare(std::string& error);
  // Puts back what an interrupted apply had replaced, so the installation is wholly as before it;
  // true when there was nothing to undo or all of it was undone.
  bool Recover(std::string& error);
  const std::string& ApplyRecordPath() const { return m_record; }
  const std::string& KeptFolder() const { return m_kept; }
  // The staged tree stays inside its folder (see above).
  bool Check(std::string& error) const;
  // Renames every staged file that is new or differs (size or modification time) over the
  // installed one; folders are made as needed. Returns the number of files replaced, -1 on error
  // (the installation then is as it was).
  int Apply(std::string& error);
  void Discard();

 protected:
  // One rename of the apply (a seam for tests that make one fail).
  virtual bool MoveEntry(const std::string& from, const std::string& to, std::string& error);

 private:
  std::string m_installed;
  std::string m_staging;
  std::string m_record;  // the apply in progress
  std::string m_kept;    // the replaced files until the apply is done
};

}  // namespace Upgrex
