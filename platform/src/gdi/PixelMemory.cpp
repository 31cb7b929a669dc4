// Pixel memory of large image surfaces (window surfaces, page-sized memory bitmaps).
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "gdi/GdiInternal.h"

namespace Platform::Gdi {
namespace {

// Surfaces below this take cairo's own memory.
constexpr size_t kLargeSurfaceBytes = size_t(1) << 20;
constexpr size_t kHugePage = size_t(2) << 20;

struct PixelBlock {
  void* mapping = nullptr;
  size_t mappedBytes = 0;
  unsigned char* data = nullptr;  // huge-page aligned inside the mapping
  size_t bytes = 0;
  bool clean = true;  // all zero
};

// The blocks of large surfaces: mapped in huge pages where the system allows, so a new full-HD
// surface costs a few page faults instead of thousands, and a freed block is kept for the next
// surface of about its size (a double-buffered paint makes and frees a page bitmap every time;
// a window opened after another closed gets its memory). Any thread, under its own lock; lives
// for the process and keeps a few blocks at most.
class PixelBlockStore {
 public:
  PixelBlock* Take(size_t bytes, bool* zeroed) {
    {
      std::lock_guard lock(m_mutex);
      auto best = m_kept.end();
      for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if ((*it)->bytes >= bytes && (*it)->bytes <= bytes * 2 && (best == m_kept.end() || (*it)->bytes < (*best)->bytes))
          best = it;
      if (best != m_kept.end()) {
        PixelBlock* block = *best;
        m_kept.erase(best);
        m_keptBytes -= block->bytes;
        *zeroed = block->clean;
        block->clean = false;
        return block;
      }
    }
    PixelBlock* block = NewBlock(bytes);
    *zeroed = block != nullptr;
    return block;
  }

  // Blocks for surfaces of `bytes` faulted in ahead of use, until `count` clean ones of that
  // size are kept; each is kept as soon as it is ready, for a window opening meanwhile.
  void Prepare(size_t bytes, int count) {
    for (int made = 0; made < count && CleanKept(bytes) < count; ++made) {
      PixelBlock* block = NewBlock(bytes);
      if (!block) return;
      std::memset(block->data, 0, block->bytes);  // a fresh mapping's pages become resident
      Give(block, true);
    }
  }

  void Give(PixelBlock* block, bool clean = false) {
    block->clean = clean;
    {
      std::lock_guard lock(m_mutex);
      if (m_kept.size() < kKeptBlocks && m_keptBytes + block->bytes <= kKeptBytes) {
        m_kept.push_back(block);
        m_keptBytes += block->bytes;
        return;
      }
    }
    munmap(block->mapping, block->mappedBytes);
    delete block;
  }

 private:
  static PixelBlock* NewBlock(size_t bytes) {
    auto* block = new PixelBlock();
    block->bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    block->mappedBytes = block->bytes + kHugePage;
    block->mapping = mmap(nullptr, block->mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block->mapping == MAP_FAILED) {
      delete block;
      return nullptr;
    }
    const auto start = reinterpret_cast<uintptr_t>(block->mapping);
    block->data = reinterpret_cast<unsigned char*>((start + kHugePage - 1) / kHugePage * kHugePage);
    madvise(block->data, block->bytes, MADV_HUGEPAGE);  // a hint; refused where huge pages are off
    block->clean = false;
    return block;
  }

  // Kept clean blocks that a surface of `bytes` would take.
  int CleanKept(size_t bytes) {
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_kept.begin(), m_kept.end(), [bytes](const PixelBlock* block) {
      return block->clean && block->bytes >= bytes && block->bytes <= bytes * 2;
    }));
  }

  static constexpr size_t kKeptBlocks = 4;
  static constexpr size_t kKeptBytes = size_t(64) << 20;
  std::mutex m_mutex;
  std::vector<PixelBlock*> m_kept;
  size_t m_keptBytes = 0;
};

PixelBlockStore& PixelBlocks() {
  static auto* store = new PixelBlockStore();
  return *store;
}

cairo_user_data_key_t g_pixelBlockKey;

void ReturnPixelBlock(void* block) { PixelBlocks().Give(static_cast<PixelBlock*>(block)); }

}  // namespace

int ScreenWidth();
int ScreenHeight();

void PrepareScreenSurfaces() {
  // a window the size of the screen and its double buffer
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, std::max(ScreenWidth(), 1));
  const size_t bytes = size_t(std::max(stride, 0)) * size_t(std::max(ScreenHeight(), 1));
  if (bytes < kLargeSurfaceBytes) return;
  PixelBlocks().Prepare(bytes, 2);
}

cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height, bool zeroed) {
  width = std::max(width, 1), height = std::max(height, 1);
  const int stride = cairo_format_stride_for_width(format, width);
  const size_t bytes = size_t(stride) * size_t(height);
  if (stride <= 0 || bytes < kLargeSurfaceBytes) return cairo_image_surface_create(format, width, height);
  bool fresh = false;
  PixelBlock* block = PixelBlocks().Take(bytes, &fresh);
  if (!block) return cairo_image_surface_create(format, width, height);
  if (zeroed && !fresh) std::memset(block->data, 0, bytes);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(block->data, format, width, height, stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &g_pixelBlockKey, block, ReturnPixelBlock) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    PixelBlocks().Give(block);
    return cairo_image_surface_create(format, width, height);
  }
  return surface;
}

}  // namespace Platform::Gdi
