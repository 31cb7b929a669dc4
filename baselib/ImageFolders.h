// ImageFolders: the ordered folder list of an image manager and the file search the three
// managers share. A picture is known by its file name without folder and extension, lower-cased.
// The installation ships its pictures as PNG, so a manager reads its own extension (".ico",
// ".bmp") and ".png" as well, its own first. UI thread.
#pragma once

#include <deque>
#include <functional>

#include "platform/CString.h"

class ImageFolders {
 public:
  unsigned GetCount() const { return static_cast<unsigned>(m_folders.size()); }
  // Appends an existing folder that is not listed yet (compared with case); 1 when appended.
  int Insert(const CString& folder);
  int Remove(const char* folder);
  void Clear() { m_folders.clear(); }
  const std::deque<CString>& Folders() const { return m_folders; }

  // Calls `each` with the path of every file of `folder` whose extension is `extension` or
  // ".png", in that order (names in byte order within each).
  static void ForEachPicture(const CString& folder, const char* extension, const std::function<void(const CString&)>& each);
  // The first file "<title><extension>" or "<title>.png" of the folder, empty when none.
  static CString FindPicture(const CString& folder, const char* title, const char* extension);
  // File name without folder and extension, lower-cased.
  static CString NameOf(const CString& path);

 private:
  std::deque<CString> m_folders;
};
