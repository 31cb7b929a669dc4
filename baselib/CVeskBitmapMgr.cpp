#include "CVeskBitmapMgr.h"

#include "BuiltInImages.h"
#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

const CString CVeskBitmapMgr::sm_strDefaultBitmapName = "unknown.bmp";

namespace {
const char* const kDefaultTitle = "unknown";

std::string Lower(const char* name) {
  CString s(name);
  s.MakeLower();
  return s.str();
}

HBITMAP DecodeFile(const CString& path) {
  if (!PathFileExists(path) || PathIsDirectory(path)) return nullptr;
  return Platform::LoadBitmapFile(path);
}
}  // namespace

CVeskBitmapMgr::~CVeskBitmapMgr() {
  if (m_bInitialized) Finalize();
  FreeBitmap();
  DestroyDefaultBitmap();
}

int CVeskBitmapMgr::Initialize() {
  if (m_bInitialized) return 0;
  const CString publicFolder = VeskConfig::GetPublicImageDir();
  m_publicFolder = InsertBitmapDirectory(publicFolder) ? publicFolder : CString();
  LoadBitmapA();
  m_bInitialized = 1;
  return 1;
}

int CVeskBitmapMgr::Finalize() {
  if (!m_bInitialized) return 0;
  FreeBitmap();
  DestroyDefaultBitmap();
  // The public folder goes with the bitmaps it gave: initialised again over another installation
  // (or after this one is gone), the manager loads that one alone.
  if (!m_publicFolder.IsEmpty()) RemoveBitmapDirectory(m_publicFolder);
  m_publicFolder.Empty();
  m_bInitialized = 0;
  return 1;
}

void CVeskBitmapMgr::LoadBitmapA() {
  if (!m_bitmaps.empty()) return;  // loaded once; a refresh frees first
  for (const CString& folder : m_folders.Folders())
    ImageFolders::ForEachPicture(folder, ".bmp", [this](const CString& path) { InsertBitmap(path); });
}

void CVeskBitmapMgr::FreeBitmap() {
  for (auto& [name, bitmap] : m_bitmaps)
    if (bitmap) DeleteObject(bitmap);
  m_bitmaps.clear();
}

void CVeskBitmapMgr::RefreshBitmap() {
  FreeBitmap();
  LoadBitmapA();
}

int CVeskBitmapMgr::InsertBitmap(const CString& path) {
  HBITMAP bitmap = DecodeFile(path);
  if (!bitmap) return 0;
  if (InsertBitmap(ImageFolders::NameOf(path), bitmap)) return 1;
  DeleteObject(bitmap);
  return 0;
}

int CVeskBitmapMgr::InsertBitmap(const char* name, HBITMAP bitmap) {
  if (!name || !bitmap) return 0;
  return m_bitmaps.try_emplace(Lower(name), bitmap).second ? 1 : 0;
}

int CVeskBitmapMgr::ReplaceBitmap(const char* name, HBITMAP bitmap, int bInsert) {
  if (!name || !bitmap) return 0;
  auto it = m_bitmaps.find(Lower(name));
  if (it == m_bitmaps.end()) return bInsert ? InsertBitmap(name, bitmap) : 0;
  if (it->second && it->second != bitmap) DeleteObject(it->second);
  it->second = bitmap;
  return 1;
}

int CVeskBitmapMgr::ReplaceBitmap(const CString& path, int bInsert) {
  HBITMAP bitmap = DecodeFile(path);
  if (!bitmap) return 0;
  if (ReplaceBitmap(ImageFolders::NameOf(path), bitmap, bInsert)) return 1;
  DeleteObject(bitmap);
  return 0;
}

HBITMAP CVeskBitmapMgr::FindBitmap(const char* name, int bDefault) const {
  if (name) {
    auto it = m_bitmaps.find(Lower(name));
    if (it != m_bitmaps.end()) return it->second;
  }
  return bDefault ? GetDefaultBitmap() : nullptr;
}

HBITMAP CVeskBitmapMgr::GetDefaultBitmap() const {
  if (!m_hDefaultBitmap) m_hDefaultBitmap = CreateDefaultBitmap();
  return m_hDefaultBitmap;
}

int CVeskBitmapMgr::ExistBitmap(const char* name) const {
  if (!name) return 0;
  auto it = m_bitmaps.find(Lower(name));
  return it != m_bitmaps.end() && it->second ? 1 : 0;
}

HBITMAP CVeskBitmapMgr::CreateDefaultBitmap() const {
  for (const CString& folder : m_folders.Folders()) {
    const CString path = ImageFolders::FindPicture(folder, kDefaultTitle, ".bmp");
    if (path.IsEmpty()) continue;
    if (HBITMAP bitmap = DecodeFile(path)) return bitmap;
  }
  return CreateBuiltInDefaultBitmap();
}

void CVeskBitmapMgr::DestroyDefaultBitmap() {
  if (m_hDefaultBitmap) DeleteObject(m_hDefaultBitmap);
  m_hDefaultBitmap = nullptr;
}
