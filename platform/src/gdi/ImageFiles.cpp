// Picture files: decoding through gdk-pixbuf (BMP, PNG, JPEG, GIF, ICO), encoding PNG and JPEG
// through gdk-pixbuf and BMP by hand; the layer's bitmaps and icons made from them.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/GdiInternal.h"
#include "gdi/ImageFiles.h"
#include "platform/Image.h"
#include "platform/RegularFile.h"

namespace Platform::Gdi {
Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel);

namespace {

// Paths may come with Windows separators.
std::string LocalPath(const char* path) {
  std::string p = path ? path : "";
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// The file as it was when decoded: a rewrite changes its time or size, a replacement its inode.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

bool StampOf(const std::string& path, FileStamp* stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  return true;
}

// Pictures decoded from files, so a picture every new window loads again (status-bar icons,
// buttons) is decoded once. An entry is given only while its file's stamp is unchanged; a file
// changed less than two seconds before it was read is not kept (file systems keep coarse
// times). Bounded by entries and by pixel bytes, least recently used first out: room for every
// picture an installation ships and then some, since the picture managers each walk the whole
// folder in turn at start, and a walk longer than the bound would evict every entry before its
// next use. Any thread.
class DecodedPictureCache {
 public:
  static constexpr size_t kMaxEntries = 2048;
  static constexpr size_t kMaxPixelBytes = size_t(32) << 20;
  static constexpr time_t kTrustedAgeSeconds = 2;

  bool Find(const std::string& path, const FileStamp& stamp, Picture& out, std::string* format) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(path);
    if (it == m_entries.end()) return false;
    if (!(it->second.stamp == stamp)) {
      m_bytes -= Bytes(it->second.picture);
      m_entries.erase(it);
      return false;
    }
    it->second.lastUse = ++m_uses;
    out = it->second.picture;
    if (format) *format = it->second.format;
    m_hits.fetch_add(1, std::memory_order_relaxed);
    return true;
  }

  void Keep(const std::string& path, const FileStamp& stamp, const Picture& picture, const std::string& format) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const size_t bytes = Bytes(picture);
    if (stamp.modified.tv_sec + kTrustedAgeSeconds >= now.tv_sec || bytes > kMaxPixelBytes / 4) return;
    std::lock_guard<std::mutex> hold(m_lock);
    if (auto it = m_entries.find(path); it != m_entries.end()) {
      m_bytes -= Bytes(it->second.picture);
      m_entries.erase(it);
    }
    while (!m_entries.empty() && (m_entries.size() >= kMaxEntries || m_bytes + bytes > kMaxPixelBytes)) {
      auto oldest = m_entries.begin();
      for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
      m_bytes -= Bytes(oldest->second.picture);
      m_entries.erase(oldest);
    }
    m_entries.emplace(path, Entry{picture, format, stamp, ++m_uses});
    m_bytes += bytes;
  }

  uint64_t Hits() const { return m_hits.load(std::memory_order_relaxed); }

 private:
  struct Entry {
    Picture picture;
    std::string format;
    FileStamp stamp;
    uint64_t lastUse = 0;
  };
  static size_t Bytes(const Picture& p) { return p.pixels.size() * sizeof(uint32_t); }

  std::mutex m_lock;
  std::unordered_map<std::string, Entry> m_entries;
  size_t m_bytes = 0;
  uint64_t m_uses = 0;
  std::atomic<uint64_t> m_hits{0};
};

// Kept to the end of the process: pictures are loaded by static destructors too.
DecodedPictureCache& TheDecodedPictures() {
  static DecodedPictureCache* cache = new DecodedPictureCache;
  return *cache;
}

bool DecodeUncached(const std::string& local, Picture& out, std::string* format);

}  // namespace

// Decoded picture: straight (not premultiplied) 0xAARRGGBB words, top-down.
bool DecodeFile(const char* path, Picture& out, std::string* format) {
  const std::string local = LocalPath(path);
  // Stamped before reading, so a change while reading shows at the next load.
  FileStamp stamp;
  const bool stamped = StampOf(local, &stamp);
  if (stamped && TheDecodedPictures().Find(local, stamp, out, format)) return true;
  std::string name;
  if (!DecodeUncached(local, out, stamped || format ? &name : nullptr)) return false;
  if (stamped) TheDecodedPictures().Keep(local, stamp, out, name);
  if (format) *format = std::move(name);
  return true;
}

namespace {

bool DecodeUncached(const std::string& local, Picture& out, std::string* format) {
  // One read and one sniff of the file: the loader that decodes it names its format too (asking
  // the file's format apart opened and sniffed it a second time).
  std::string bytes;
  if (Platform::ReadRegularFile(local, Platform::kPictureFileBound, bytes) != Platform::FileRead::kRead) return false;
  const char* contents = bytes.data();
  const gsize length = bytes.size();
  const auto decode = [&](GdkPixbufLoader* loader) -> GdkPixbuf* {
    if (!loader) return nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(contents), length, nullptr);
    // closed even after a failed write: a loader dropped open complains
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
      g_object_ref(pixbuf);
      if (format) {
        GdkPixbufFormat* info = gdk_pixbuf_loader_get_format(loader);
        gchar* name = info ? gdk_pixbuf_format_get_name(info) : nullptr;
        *format = name ? name : "";
        g_free(name);
      }
    }
    g_object_unref(loader);
    return pixbuf;
  };
  // an icon file's largest picture; any other file (or an icon file that is not one) by what its
  // bytes say it is
  GdkPixbuf* pixbuf = EndsWithNoCase(local, ".ico") ? decode(gdk_pixbuf_loader_new_with_type("ico", nullptr)) : nullptr;
  if (!pixbuf) pixbuf = decode(gdk_pixbuf_loader_new());
  std::string().swap(bytes);
  if (!pixbuf) return false;
  const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  out.width = w, out.height = h;
  out.hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
  out.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      const uint32_t a = channels == 4 ? p[3] : 255;
      out.pixels[size_t(y) * size_t(w) + size_t(x)] = (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  g_object_unref(pixbuf);
  return true;
}

}  // namespace

static bool WriteBmp(const Picture& picture, const std::string& path) {
  // 24-bit bottom-up, or 32-bit when the picture has alpha
  const int bits = picture.hasAlpha ? 32 : 24;
  const int rowBytes = ((picture.width * bits + 31) / 32) * 4;
  const uint32_t imageSize = uint32_t(rowBytes) * uint32_t(picture.height);
  std::vector<uint8_t> file(14 + 40 + imageSize, 0);
  auto put16 = [&](size_t at, uint16_t v) { file[at] = uint8_t(v), file[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(2, uint32_t(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(picture.width));
  put32(22, uint32_t(picture.height));
  put16(26, 1);
  put16(28, uint16_t(bits));
  put32(34, imageSize);
  put32(38, 3780);
  put32(42, 3780);
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = file.data() + 54 + size_t(picture.height - 1 - y) * size_t(rowBytes);
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
      uint8_t* p = row + x * (bits / 8);
      p[0] = uint8_t(px), p[1] = uint8_t(px >> 8), p[2] = uint8_t(px >> 16);
      if (bits == 32) p[3] = uint8_t(px >> 24);
    }
  }
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  if (std::fclose(f) != 0 || !ok) return std::remove(temporary.c_str()), false;
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool EncodeFile(const Picture& picture, const char* path, ImageFileFormat format, int jpegQuality) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  const std::string local = LocalPath(path);
  if (format == ImageFileFormat::Bmp) return WriteBmp(picture, local);
  const bool alpha = format == ImageFileFormat::Png && picture.hasAlpha;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, picture.width, picture.height);
  if (!pixbuf) return false;
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = alpha ? 4 : 3;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
      guchar* p = pixels + y * stride + x * channels;
      p[0] = guchar(px >> 16), p[1] = guchar(px >> 8), p[2] = guchar(px);
      if (alpha) p[3] = guchar(px >> 24);
    }
  GError* error = nullptr;
  const std::string temporary = local + ".tmp";
  gboolean ok;
  if (format == ImageFileFormat::Jpeg) {
    const std::string quality = std::to_string(std::clamp(jpegQuality, 1, 100));
    ok = gdk_pixbuf_save(pixbuf, temporary.c_str(), "jpeg", &error, "quality", quality.c_str(), nullptr);
  } else {
    ok = gdk_pixbuf_save(pixbuf, temporary.c_str(), "png", &error, nullptr);
  }
  if (error) g_error_free(error);
  g_object_unref(pixbuf);
  if (!ok) return std::remove(temporary.c_str()), false;
  return std::rename(temporary.c_str(), local.c_str()) == 0;
}

// Straight ARGB -> premultiplied surface words and back.
uint32_t Premultiply(uint32_t px) {
  const uint32_t a = px >> 24;
  if (a == 255) return px;
  auto c = [&](int shift) { return (((px >> shift) & 0xFF) * a + 127) / 255; };
  return (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
}
uint32_t Unpremultiply(uint32_t px) {
  const uint32_t a = px >> 24;
  if (a == 255) return px;
  if (a == 0) return 0;
  auto c = [&](int shift) { return std::min<uint32_t>(255, (((px >> shift) & 0xFF) * 255 + a / 2) / a); };
  return (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
}

cairo_surface_t* SurfaceFromPicture(const Picture& picture) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(s), nullptr;
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width; ++x) row[x] = Premultiply(picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)]);
  }
  cairo_surface_mark_dirty(s);
  return s;
}

Picture PictureFromSurface(cairo_surface_t* s, bool premultiplied) {
  Picture p;
  cairo_surface_flush(s);
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  const bool argb = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  p.hasAlpha = false;
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < p.width; ++x) {
      uint32_t px = argb ? row[x] : (row[x] | 0xFF000000u);
      if (argb && premultiplied) px = Unpremultiply(px);
      if ((px >> 24) != 255) p.hasAlpha = true;
      p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = px;
    }
  }
  return p;
}

}  // namespace Platform::Gdi

using namespace Platform::Gdi;

Platform::ImageFileFormat Platform::FormatFromExtension(const char* path) {
  std::string p = path ? path : "";
  const size_t dot = p.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : p.substr(dot + 1);
  for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "bmp" || ext == "dib") return ImageFileFormat::Bmp;
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif") return ImageFileFormat::Jpeg;
  return ImageFileFormat::Png;
}

HBITMAP Platform::LoadBitmapFile(const char* path) {
  Picture picture;
  if (!DecodeFile(path, picture, nullptr)) return nullptr;
  Bitmap* b = NewBitmap(picture.width, picture.height, true, 32);
  if (!b) return nullptr;
  b->dibSection = true;
  // a DIB section holds straight pixels, as the files do; opaque pictures are the same either way
  unsigned char* data = cairo_image_surface_get_data(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(data + y * stride, &picture.pixels[size_t(y) * size_t(picture.width)], size_t(picture.width) * 4);
  cairo_surface_mark_dirty(b->surface);
  return reinterpret_cast<HBITMAP>(static_cast<Object*>(b));
}

uint64_t Platform::DecodedPictureHits() { return TheDecodedPictures().Hits(); }

bool Platform::SaveBitmapFile(HBITMAP bitmap, const char* path, ImageFileFormat format, int jpegQuality) {
  auto* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !path) return false;
  Picture picture = PictureFromSurface(b->surface, false);
  if (!b->dibSection || b->bitsPixel != 32) {
    picture.hasAlpha = false;
    for (auto& px : picture.pixels) px |= 0xFF000000u;
  } else {
    // a 32-bit DIB whose alpha bytes are all zero was drawn by GDI: it is opaque
    bool anyAlpha = false;
    for (auto px : picture.pixels) anyAlpha |= (px >> 24) != 0;
    if (!anyAlpha) {
      picture.hasAlpha = false;
      for (auto& px : picture.pixels) px |= 0xFF000000u;
    }
  }
  return EncodeFile(picture, path, format, jpegQuality);
}

bool Platform::SaveSurfacePng(const WindowSurface& surface, const char* path, const RECT* area) {
  Picture picture = PictureFromSurface(surface.surface, false);
  if (area) {
    RECT r{std::max<LONG>(0, area->left), std::max<LONG>(0, area->top), std::min<LONG>(picture.width, area->right),
           std::min<LONG>(picture.height, area->bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return false;
    Picture cut;
    cut.width = r.right - r.left, cut.height = r.bottom - r.top;
    cut.pixels.reserve(size_t(cut.width) * size_t(cut.height));
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) cut.pixels.push_back(picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)]);
    picture = std::move(cut);
  }
  picture.hasAlpha = false;
  return EncodeFile(picture, path, ImageFileFormat::Png, 90);
}
