// The pictures of one panel's status bar (host states, input modes, alarm, logo), each read from
// its file the first time the bar draws it and kept for the bar's later repaints; a file that
// cannot be read is remembered as missing. Owned by its panel view, used on the UI thread, freed
// with the view.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/CString.h"

class CImage;

class StatusBarPictures {
 public:
  StatusBarPictures();
  ~StatusBarPictures();
  StatusBarPictures(const StatusBarPictures&) = delete;
  StatusBarPictures& operator=(const StatusBarPictures&) = delete;

  // The picture of the file, made ready for transparent drawing when `cross` is set; null when
  // the file is missing or unreadable.
  const CImage* Get(const CString& path, bool cross);

 private:
  std::map<std::pair<std::string, bool>, std::unique_ptr<CImage>> m_pictures;
};
