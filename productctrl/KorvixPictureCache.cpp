#include "KorvixPictureCache.h"

#include <map>
#include <memory>
#include <string>

#include "VeskDrawing.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

namespace {

struct PictureCacheStore {
  std::map<std::string, std::unique_ptr<CImage>> pictures;
  int decoded = 0;
};

// Kept until the process ends: the pictures hold layer bitmaps, which must not be freed after
// the layer's own statics are gone.
PictureCacheStore& ThePictureStore() {
  static PictureCacheStore* store = new PictureCacheStore;
  return *store;
}

}  // namespace

namespace KorvixPictureCache {

const CImage* Find(const CString& path) {
  PictureCacheStore& store = ThePictureStore();
  const std::string key(path.GetString());
  if (auto it = store.pictures.find(key); it != store.pictures.end()) return it->second.get();
  if (!PathFileExists(path)) return nullptr;
  auto image = std::make_unique<CImage>();
  if (FAILED(image->Load(path)) || image->IsNull()) return nullptr;
  ++store.decoded;
  VeskUtility::CrossImage(*image);
  return store.pictures.emplace(key, std::move(image)).first->second.get();
}

int DecodeCount() { return ThePictureStore().decoded; }

void Clear() { ThePictureStore().pictures.clear(); }

}  // namespace KorvixPictureCache
