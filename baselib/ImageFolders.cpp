#include "ImageFolders.h"

#include "platform/FileFind.h"
#include "platform/FileSystem.h"

namespace {

// The name with its extension in the folder (a trailing separator of the folder dropped).
CString PictureSearchPath(const CString& folder, const char* name, const char* extension) {
  CString path = folder;
  path.TrimRight("/\\");
  path += "/";
  path += name;
  path += extension;
  return path;
}

}  // namespace

int ImageFolders::Insert(const CString& folder) {
  if (folder.IsEmpty() || !PathIsDirectory(folder)) return 0;
  for (const CString& f : m_folders)
    if (f == folder) return 0;
  m_folders.push_back(folder);
  return 1;
}

int ImageFolders::Remove(const char* folder) {
  if (!folder) return 0;
  for (auto it = m_folders.begin(); it != m_folders.end(); ++it)
    if (*it == folder) {
      m_folders.erase(it);
      return 1;
    }
  return 0;
}

void ImageFolders::ForEachPicture(const CString& folder, const char* extension,
                                  const std::function<void(const CString&)>& each) {
  for (const char* ext : {extension, ".png"}) {
    CFileFind find;
    BOOL more = find.FindFile(PictureSearchPath(folder, "*", ext));
    while (more) {
      more = find.FindNextFile();
      if (!find.IsDirectory()) each(find.GetFilePath());
    }
  }
}

CString ImageFolders::FindPicture(const CString& folder, const char* title, const char* extension) {
  for (const char* ext : {extension, ".png"}) {
    CFileFind find;
    if (find.FindFile(PictureSearchPath(folder, title, ext))) {
      find.FindNextFile();
      if (!find.IsDirectory()) return find.GetFilePath();
    }
  }
  return CString();
}

CString ImageFolders::NameOf(const CString& path) {
  int slash = -1;
  for (int i = 0; i < path.GetLength(); ++i)
    if (path[i] == '/' || path[i] == '\\') slash = i;
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  if (dot >= 0) name.Truncate(dot);
  name.MakeLower();
  return name;
}
