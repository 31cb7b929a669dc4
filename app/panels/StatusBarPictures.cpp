#include "StatusBarPictures.h"

#include "VeskDrawing.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/WindowApi.h"

StatusBarPictures::StatusBarPictures() = default;
StatusBarPictures::~StatusBarPictures() = default;

const CImage* StatusBarPictures::Get(const CString& path, bool cross) {
  auto [slot, added] = m_pictures.try_emplace({std::string(path.GetString()), cross});
  if (!added) return slot->second.get();
  if (path.IsEmpty() || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
  auto picture = std::make_unique<CImage>();
  if (FAILED(picture->Load(path)) || picture->IsNull()) return nullptr;
  if (cross) VeskUtility::CrossImage(*picture);
  slot->second = std::move(picture);
  return slot->second.get();
}
