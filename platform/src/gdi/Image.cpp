// Icons, image lists and CImage on the layer's bitmaps.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "gdi/GdiInternal.h"
#include "gdi/ImageFiles.h"
#include "platform/GdiPlus.h"
#include "platform/Image.h"
#include "platform/LastError.h"

namespace Platform::Gdi {
Bitmap* NewBitmap(int width, int height, bool argb, int bitsPixel);
}
using namespace Platform::Gdi;
using Platform::Gdi::Bitmap;
using Platform::Gdi::Icon;

namespace {

HICON IconHandle(Icon* icon) { return reinterpret_cast<HICON>(static_cast<Object*>(icon)); }
Icon* IconOf(HICON handle) { return As<Icon>(handle, Kind::Icon); }

// A premultiplied copy of `src` scaled to width x height.
cairo_surface_t* Scaled(cairo_surface_t* src, int width, int height) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
  cairo_t* cr = cairo_create(out);
  const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
  cairo_scale(cr, double(width) / sw, double(height) / sh);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

Icon* NewIcon(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  auto* icon = Create<Icon>();
  icon->surface = surface;
  icon->width = cairo_image_surface_get_width(surface);
  icon->height = cairo_image_surface_get_height(surface);
  return icon;
}

// The picture of a bitmap as premultiplied ARGB: DIB sections with alpha keep it (their bytes are
// straight alpha, as files are); device bitmaps and alpha-less DIBs are opaque.
cairo_surface_t* SurfaceOfBitmap(Bitmap* b, const Bitmap* mask, bool useKey, COLORREF key) {
  Picture p = PictureFromSurface(b->surface, false);
  bool anyAlpha = false;
  if (b->dibSection && b->bitsPixel == 32)
    for (auto px : p.pixels) anyAlpha |= (px >> 24) != 0;
  for (auto& px : p.pixels)
    if (!anyAlpha) px |= 0xFF000000u;
  if (mask) {
    Picture m = PictureFromSurface(mask->surface, false);
    for (size_t i = 0; i < p.pixels.size() && i < m.pixels.size(); ++i)
      if ((m.pixels[i] & 0xFFFFFF) != 0) p.pixels[i] = 0;  // white mask: transparent
  }
  if (useKey) {
    const uint32_t k = (uint32_t(GetRValue(key)) << 16) | (uint32_t(GetGValue(key)) << 8) | GetBValue(key);
    for (auto& px : p.pixels)
      if ((px & 0xFFFFFF) == k) px = 0;
  }
  return SurfaceFromPicture(p);
}

cairo_surface_t* StandardIcon(int id) {
  // drawn standard icons: a coloured disc with a mark, 32 x 32
  double r = 0.2, g = 0.4, b = 0.8;
  const char* mark = "i";
  switch (id) {
    case 32513: r = 0.85, g = 0.1, b = 0.1, mark = "x"; break;
    case 32514: mark = "?"; break;
    case 32515: r = 0.95, g = 0.75, b = 0.1, mark = "!"; break;
    case 32516: mark = "i"; break;
    case 32512: case 32517: r = 0.3, g = 0.3, b = 0.3, mark = ""; break;
    default: return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(s);
  cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_text_extents_t e;
  cairo_text_extents(cr, mark, &e);
  cairo_move_to(cr, 16 - e.width / 2 - e.x_bearing, 16 - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, mark);
  cairo_destroy(cr);
  return s;
}

void PaintSurface(HDC dc, int x, int y, int width, int height, cairo_surface_t* s, double alpha = 1.0) {
  DeviceContext* d = GetDc(dc);
  if (!d || !s) return;
  const POINT p = ToDevice(*d, x, y);
  const int w = ScaleWidth(*d, width), h = ScaleWidth(*d, height);
  cairo_t* cr = BeginDraw(*d);
  if (!cr) return;
  const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  cairo_translate(cr, p.x, p.y);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_scale(cr, double(w) / sw, double(h) / sh);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), (w == sw && h == sh) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  EndDraw(cr);
  if (TextFitLogOn())
    if (Platform::Recording* rec = d->RecordingTarget()) NoteDrawnOverTexts(*d, *rec, RECT{p.x, p.y, p.x + w, p.y + h}, "icon");
}

}  // namespace

// Icons ----------------------------------------------------------------------------------------

HICON CreateIconIndirect(PICONINFO info) {
  if (!info) return nullptr;
  Bitmap* color = As<Bitmap>(info->hbmColor, Kind::Bitmap);
  Bitmap* mask = As<Bitmap>(info->hbmMask, Kind::Bitmap);
  if (!color) return nullptr;
  return IconHandle(NewIcon(SurfaceOfBitmap(color, mask, false, 0)));
}

HICON CopyIcon(HICON handle) {
  Icon* icon = IconOf(handle);
  if (!icon) return nullptr;
  return IconHandle(NewIcon(Scaled(icon->surface, icon->width, icon->height)));
}

BOOL DestroyIcon(HICON handle) {
  Icon* icon = IconOf(handle);
  if (!icon) return FALSE;
  Destroy(icon);
  return TRUE;
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
  Icon* icon = IconOf(handle);
  if (!icon || !info) return FALSE;
  Picture p = PictureFromSurface(icon->surface, true);
  Bitmap* color = NewBitmap(icon->width, icon->height, true, 32);
  Bitmap* mask = NewBitmap(icon->width, icon->height, false, 32);
  if (!color || !mask) return FALSE;
  color->dibSection = true;
  auto* cdata = cairo_image_surface_get_data(color->surface);
  auto* mdata = cairo_image_surface_get_data(mask->surface);
  const int cs = cairo_image_surface_get_stride(color->surface), ms = cairo_image_surface_get_stride(mask->surface);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t px = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
      reinterpret_cast<uint32_t*>(cdata + y * cs)[x] = px;
      reinterpret_cast<uint32_t*>(mdata + y * ms)[x] = (px >> 24) ? 0xFF000000u : 0xFFFFFFFFu;
    }
  cairo_surface_mark_dirty(color->surface);
  cairo_surface_mark_dirty(mask->surface);
  info->fIcon = TRUE;
  info->xHotspot = DWORD(icon->width / 2);
  info->yHotspot = DWORD(icon->height / 2);
  info->hbmColor = reinterpret_cast<HBITMAP>(static_cast<Object*>(color));
  info->hbmMask = reinterpret_cast<HBITMAP>(static_cast<Object*>(mask));
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
  Icon* icon = IconOf(handle);
  if (!icon || !GetDc(dc)) return FALSE;
  PaintSurface(dc, x, y, icon->width, icon->height, icon->surface);
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH background, UINT flags) {
  Icon* icon = IconOf(handle);
  if (!icon || !GetDc(dc)) return FALSE;
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->height;
  if (background) {
    RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, background);
  }
  PaintSurface(dc, x, y, width, height, icon->surface);
  return TRUE;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  return IconHandle(NewIcon(StandardIcon(int(reinterpret_cast<uintptr_t>(name)))));
}

static HICON IconFromFile(const char* path, int cx, int cy) {
  Picture p;
  if (!DecodeFile(path, p, nullptr)) return nullptr;
  cairo_surface_t* s = SurfaceFromPicture(p);
  if (!s) return nullptr;
  if ((cx && cx != p.width) || (cy && cy != p.height)) {
    cairo_surface_t* scaled = Scaled(s, cx ? cx : p.width, cy ? cy : p.height);
    cairo_surface_destroy(s);
    s = scaled;
  }
  return IconHandle(NewIcon(s));
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!(flags & LR_LOADFROMFILE) || !name || IS_INTRESOURCE(name)) {
    if (type == IMAGE_ICON && IS_INTRESOURCE(name)) return LoadIconA(nullptr, name);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (type == IMAGE_BITMAP) {
    HBITMAP b = Platform::LoadBitmapFile(name);
    if (!b) return SetLastError(ERROR_FILE_NOT_FOUND), nullptr;
    if (cx || cy) {
      Bitmap* source = As<Bitmap>(b, Kind::Bitmap);
      Bitmap* scaled = NewBitmap(cx ? cx : source->width, cy ? cy : source->height, true, 32);
      scaled->dibSection = true;
      cairo_t* cr = cairo_create(scaled->surface);
      cairo_scale(cr, double(scaled->width) / source->width, double(scaled->height) / source->height);
      cairo_set_source_surface(cr, source->surface, 0, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      cairo_destroy(cr);
      DeleteObject(b);
      return static_cast<Object*>(scaled);
    }
    return b;
  }
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    if (flags & LR_DEFAULTSIZE) {
      if (!cx) cx = GetSystemMetrics(SM_CXICON);
      if (!cy) cy = GetSystemMetrics(SM_CYICON);
    }
    HICON icon = IconFromFile(name, cx, cy);
    if (!icon) SetLastError(ERROR_FILE_NOT_FOUND);
    return icon;
  }
  return nullptr;
}

HICON ExtractIconA(HINSTANCE, LPCSTR file, UINT index) {
  if (!file) return nullptr;
  Picture p;
  const bool ok = DecodeFile(file, p, nullptr);
  if (index == UINT(-1)) return reinterpret_cast<HICON>(static_cast<uintptr_t>(ok ? 1 : 0));
  if (!ok || index != 0) return nullptr;
  return IconHandle(NewIcon(SurfaceFromPicture(p)));
}

UINT ExtractIconExA(LPCSTR file, int index, HICON* large, HICON* small, UINT icons) {
  if (!file) return 0;
  if (index == -1) return reinterpret_cast<uintptr_t>(ExtractIconA(nullptr, file, UINT(-1))) ? 1 : 0;
  if (index != 0 || icons == 0) return 0;
  UINT made = 0;
  if (large && (*large = IconFromFile(file, 0, 0))) made = 1;
  if (small && (*small = IconFromFile(file, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)))) made = 1;
  return made;
}

// Image lists --------------------------------------------------------------------------------

namespace {

struct ImageList {
  int cx = 16, cy = 16;
  UINT flags = 0;
  int grow = 4;
  COLORREF background = CLR_NONE;
  std::vector<cairo_surface_t*> images;  // premultiplied ARGB32, cx x cy
  HBITMAP strip = nullptr;               // for ImageList_GetImageInfo
  ~ImageList() {
    for (auto* s : images) cairo_surface_destroy(s);
    if (strip) DeleteObject(strip);
  }
};

std::mutex& ListMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<ImageList*>& Lists() {
  static auto* set = new std::unordered_set<ImageList*>();
  return *set;
}

ImageList* ListOf(HIMAGELIST handle) {
  auto* list = reinterpret_cast<ImageList*>(handle);
  std::lock_guard lock(ListMutex());
  return Lists().count(list) ? list : nullptr;
}

HIMAGELIST RegisterImageList(ImageList* list) {
  std::lock_guard lock(ListMutex());
  Lists().insert(list);
  return reinterpret_cast<HIMAGELIST>(list);
}

// Splits a surface into cx-wide images and appends them; returns the first new index.
int AppendStrip(ImageList* list, cairo_surface_t* strip) {
  const int width = cairo_image_surface_get_width(strip), height = cairo_image_surface_get_height(strip);
  const int count = std::max(1, width / list->cx);
  const int first = int(list->images.size());
  for (int i = 0; i < count; ++i) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, strip, -i * list->cx, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, list->cx, std::min(list->cy, height));
    cairo_fill(cr);
    cairo_destroy(cr);
    list->images.push_back(image);
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int grow) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* list = new ImageList();
  list->cx = cx, list->cy = cy, list->flags = flags, list->grow = grow;
  return RegisterImageList(list);
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  {
    std::lock_guard lock(ListMutex());
    Lists().erase(list);
  }
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageList* list = ListOf(handle);
  return list ? int(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  while (list->images.size() > count) {
    cairo_surface_destroy(list->images.back());
    list->images.pop_back();
  }
  while (list->images.size() < count)
    list->images.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy));
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  ImageList* list = ListOf(handle);
  Bitmap* b = As<Bitmap>(image, Kind::Bitmap);
  if (!list || !b) return -1;
  Bitmap* m = (list->flags & ILC_MASK) ? As<Bitmap>(mask, Kind::Bitmap) : nullptr;
  cairo_surface_t* s = SurfaceOfBitmap(b, m, false, 0);
  const int index = AppendStrip(list, s);
  cairo_surface_destroy(s);
  return index;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
  ImageList* list = ListOf(handle);
  Bitmap* b = As<Bitmap>(image, Kind::Bitmap);
  if (!list || !b) return -1;
  cairo_surface_t* s = SurfaceOfBitmap(b, nullptr, (list->flags & ILC_MASK) != 0, mask);
  const int index = AppendStrip(list, s);
  cairo_surface_destroy(s);
  return index;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON handleIcon) {
  ImageList* list = ListOf(handle);
  Icon* icon = IconOf(handleIcon);
  if (!list || !icon) return -1;
  if (index >= int(list->images.size()) || index < -1) return -1;
  cairo_surface_t* s = Scaled(icon->surface, list->cx, list->cy);
  if (index == -1) {
    list->images.push_back(s);
    return int(list->images.size()) - 1;
  }
  cairo_surface_destroy(list->images[size_t(index)]);
  list->images[size_t(index)] = s;
  return index;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  ImageList* list = ListOf(handle);
  Bitmap* b = As<Bitmap>(image, Kind::Bitmap);
  if (!list || !b || index < 0 || index >= int(list->images.size())) return FALSE;
  cairo_surface_t* s = SurfaceOfBitmap(b, As<Bitmap>(mask, Kind::Bitmap), false, 0);
  cairo_surface_t* scaled = Scaled(s, list->cx, list->cy);
  cairo_surface_destroy(s);
  cairo_surface_destroy(list->images[size_t(index)]);
  list->images[size_t(index)] = scaled;
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  if (index == -1) {
    for (auto* s : list->images) cairo_surface_destroy(s);
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= int(list->images.size())) return FALSE;
  cairo_surface_destroy(list->images[size_t(index)]);
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  ImageList* list = ListOf(handle);
  if (!list || index < 0 || index >= int(list->images.size())) return nullptr;
  return IconHandle(NewIcon(Scaled(list->images[size_t(index)], list->cx, list->cy)));
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF, UINT style) {
  ImageList* list = ListOf(handle);
  if (!list || index < 0 || index >= int(list->images.size()) || !GetDc(dc)) return FALSE;
  const int w = dx ? dx : list->cx, h = dy ? dy : list->cy;
  if (background == CLR_DEFAULT) background = list->background;
  if (!(style & ILD_TRANSPARENT) && background != CLR_NONE) {
    HBRUSH b = CreateSolidBrush(background);
    RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  // drawn at the image's own size; dx/dy only cut it
  DeviceContext* d = GetDc(dc);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, x, y, x + w, y + h);
  PaintSurface(dc, x, y, list->cx, list->cy, list->images[size_t(index)],
               (style & (ILD_BLEND50 | ILD_BLEND25)) ? 0.5 : 1.0);
  RestoreDC(dc, saved);
  (void)d;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  return ImageList_DrawEx(handle, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  if (cx) *cx = list->cx;
  if (cy) *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
  ImageList* list = ListOf(handle);
  if (!list || cx <= 0 || cy <= 0) return FALSE;
  ImageList_Remove(handle, -1);
  list->cx = cx, list->cy = cy;
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
  ImageList* list = ListOf(handle);
  if (!list) return CLR_NONE;
  const COLORREF old = list->background;
  list->background = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  ImageList* list = ListOf(handle);
  return list ? list->background : CLR_NONE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST handle) {
  ImageList* list = ListOf(handle);
  if (!list) return nullptr;
  auto* copy = new ImageList();
  copy->cx = list->cx, copy->cy = list->cy, copy->flags = list->flags, copy->grow = list->grow;
  copy->background = list->background;
  for (auto* s : list->images) copy->images.push_back(Scaled(s, list->cx, list->cy));
  return RegisterImageList(copy);
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  ImageList* list = ListOf(handle);
  if (!list || !info || index < 0 || index >= int(list->images.size())) return FALSE;
  // a strip of all images, owned by the list (as the Windows list owns its bitmaps)
  if (list->strip) DeleteObject(list->strip);
  Bitmap* strip = NewBitmap(list->cx * int(list->images.size()), list->cy, true, 32);
  strip->dibSection = true;
  cairo_t* cr = cairo_create(strip->surface);
  for (size_t i = 0; i < list->images.size(); ++i) {
    cairo_set_source_surface(cr, list->images[i], double(i) * list->cx, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  list->strip = reinterpret_cast<HBITMAP>(static_cast<Object*>(strip));
  info->hbmImage = list->strip;
  info->hbmMask = nullptr;
  info->rcImage = RECT{index * list->cx, 0, (index + 1) * list->cx, list->cy};
  return TRUE;
}

CImageList::~CImageList() { DeleteImageList(); }

HIMAGELIST CImageList::GetSafeHandle() const {
  const void* self = this;
  asm("" : "+r"(self));
  return self ? m_hImageList : nullptr;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}
BOOL CImageList::Create(CImageList* source) {
  return source ? Attach(ImageList_Duplicate(source->m_hImageList)) : FALSE;
}
BOOL CImageList::Attach(HIMAGELIST list) {
  if (!list) return FALSE;
  m_hImageList = list;
  return TRUE;
}
HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  return ImageList_Destroy(Detach());
}
int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, image ? HBITMAP(*image) : nullptr, mask ? HBITMAP(*mask) : nullptr);
}
int CImageList::Add(CBitmap* image, COLORREF mask) {
  return ImageList_AddMasked(m_hImageList, image ? HBITMAP(*image) : nullptr, mask);
}
BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask) {
  return ImageList_Replace(m_hImageList, index, image ? HBITMAP(*image) : nullptr, mask ? HBITMAP(*mask) : nullptr);
}
BOOL CImageList::Draw(CDC* dc, int index, POINT p, UINT style) {
  return dc && ImageList_Draw(m_hImageList, index, dc->m_hDC, p.x, p.y, style);
}
BOOL CImageList::DrawEx(CDC* dc, int index, POINT p, SIZE size, COLORREF bk, COLORREF fg, UINT style) {
  return dc && ImageList_DrawEx(m_hImageList, index, dc->m_hDC, p.x, p.y, size.cx, size.cy, bk, fg, style);
}
CImageList* CImageList::FromHandle(HIMAGELIST list) {
  // a temporary never destroys the list it wraps
  struct Borrowed {
    void operator()(CImageList* wrapper) const {
      wrapper->Detach();
      delete wrapper;
    }
  };
  thread_local std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList, Borrowed>> temporaries;
  if (!list) return nullptr;
  auto& slot = temporaries[list];
  if (!slot) {
    slot.reset(new CImageList());
    slot->m_hImageList = list;
  }
  return slot.get();
}

// CImage -----------------------------------------------------------------------------------------

CImage::~CImage() { Destroy(); }

void CImage::Adopt(HBITMAP bitmap) {
  m_hBitmap = bitmap;
  Bitmap* b = As<Bitmap>(bitmap, Kind::Bitmap);
  m_bpp = 32;
  m_topDown = true;
  m_alpha = false;
  if (b && b->dibSection && b->bitsPixel == 32) {
    cairo_surface_flush(b->surface);
    const unsigned char* data = cairo_image_surface_get_data(b->surface);
    const int stride = cairo_image_surface_get_stride(b->surface);
    for (int y = 0; y < b->height && !m_alpha; ++y)
      for (int x = 0; x < b->width; ++x)
        if (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24 != 0xFF) {
          m_alpha = true;
          break;
        }
  }
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD flags) {
  Destroy();
  if (width <= 0 || height == 0) return FALSE;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!b) return FALSE;
  m_hBitmap = b;
  m_bpp = 32;  // rows are always 32-bit here (see GetBPP)
  m_topDown = true;
  m_alpha = (flags & createAlphaChannel) != 0 && bitsPerPixel == 32;
  return TRUE;
}

void CImage::Destroy() {
  if (m_dc) {
    SelectObject(m_dc, m_oldBitmap);
    DeleteDC(m_dc);
    m_dc = nullptr, m_dcCount = 0;
  }
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_bpp = 0;
}

void CImage::Attach(HBITMAP bitmap) {
  Destroy();
  Adopt(bitmap);
}

HBITMAP CImage::Detach() {
  HBITMAP h = m_hBitmap;
  m_hBitmap = nullptr;
  m_bpp = 0;
  return h;
}

HRESULT CImage::Load(LPCSTR file) {
  Destroy();
  HBITMAP b = Platform::LoadBitmapFile(file);
  if (!b) return E_FAIL;
  Adopt(b);
  return S_OK;
}

HRESULT CImage::Save(LPCSTR file) const { return Save(file, GUID{}); }

HRESULT CImage::Save(LPCSTR file, const GUID& format) const {
  if (!m_hBitmap || !file) return E_FAIL;
  auto same = [](const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Platform::ImageFileFormat f = Platform::FormatFromExtension(file);
  if (same(format, Gdiplus::ImageFormatPNG)) f = Platform::ImageFileFormat::Png;
  else if (same(format, Gdiplus::ImageFormatBMP)) f = Platform::ImageFileFormat::Bmp;
  else if (same(format, Gdiplus::ImageFormatJPEG)) f = Platform::ImageFileFormat::Jpeg;
  return Platform::SaveBitmapFile(m_hBitmap, file, f) ? S_OK : E_FAIL;
}

int CImage::GetWidth() const {
  BITMAP bm{};
  return m_hBitmap && GetObjectA(m_hBitmap, sizeof bm, &bm) ? bm.bmWidth : 0;
}
int CImage::GetHeight() const {
  BITMAP bm{};
  return m_hBitmap && GetObjectA(m_hBitmap, sizeof bm, &bm) ? bm.bmHeight : 0;
}
int CImage::GetPitch() const {
  BITMAP bm{};
  return m_hBitmap && GetObjectA(m_hBitmap, sizeof bm, &bm) ? bm.bmWidthBytes : 0;
}
void* CImage::GetBits() {
  Bitmap* b = As<Bitmap>(m_hBitmap, Kind::Bitmap);
  if (!b) return nullptr;
  cairo_surface_flush(b->surface);
  cairo_surface_mark_dirty(b->surface);  // the caller may write through the pointer
  return cairo_image_surface_get_data(b->surface);
}
void* CImage::GetPixelAddress(int x, int y) {
  auto* bits = static_cast<BYTE*>(GetBits());
  return bits ? bits + y * GetPitch() + x * 4 : nullptr;
}
COLORREF CImage::GetPixel(int x, int y) const {
  HDC dc = GetDC();
  const COLORREF c = ::GetPixel(dc, x, y);
  ReleaseDC();
  return c;
}
void CImage::SetPixel(int x, int y, COLORREF color) {
  HDC dc = GetDC();
  ::SetPixelV(dc, x, y, color);
  ReleaseDC();
}

HDC CImage::GetDC() const {
  if (!m_hBitmap) return nullptr;
  if (!m_dc) {
    m_dc = CreateCompatibleDC(nullptr);
    m_oldBitmap = SelectObject(m_dc, m_hBitmap);
  }
  ++m_dcCount;
  return m_dc;
}

void CImage::ReleaseDC() const {
  if (!m_dc || --m_dcCount > 0) return;
  SelectObject(m_dc, m_oldBitmap);
  DeleteDC(m_dc);
  m_dc = nullptr;
  m_dcCount = 0;
}

BOOL CImage::Draw(HDC dc, int x, int y) const { return Draw(dc, x, y, GetWidth(), GetHeight()); }
BOOL CImage::Draw(HDC dc, const RECT& d) const { return Draw(dc, d.left, d.top, d.right - d.left, d.bottom - d.top); }
BOOL CImage::Draw(HDC dc, int x, int y, int w, int h) const {
  return Draw(dc, x, y, w, h, 0, 0, GetWidth(), GetHeight());
}
BOOL CImage::Draw(HDC dc, const RECT& d, const RECT& s) const {
  return Draw(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left, s.bottom - s.top);
}
BOOL CImage::Draw(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs) const {
  // as the class library draws: per-pixel alpha, else a transparent colour, else a plain copy
  if (m_alpha) return AlphaBlend(dc, xd, yd, wd, hd, xs, ys, ws, hs, 0xff, AC_SRC_OVER);
  if (m_transparent >= 0) {
    HDC src = GetDC();
    const BOOL ok = ::TransparentBlt(dc, xd, yd, wd, hd, src, xs, ys, ws, hs, UINT(m_transparent));
    ReleaseDC();
    return ok;
  }
  return StretchBlt(dc, xd, yd, wd, hd, xs, ys, ws, hs, SRCCOPY);
}
BOOL CImage::BitBlt(HDC dc, int x, int y, DWORD rop) const { return BitBlt(dc, x, y, GetWidth(), GetHeight(), 0, 0, rop); }
BOOL CImage::BitBlt(HDC dc, int xd, int yd, int w, int h, int xs, int ys, DWORD rop) const {
  HDC src = GetDC();
  const BOOL ok = ::BitBlt(dc, xd, yd, w, h, src, xs, ys, rop);
  ReleaseDC();
  return ok;
}
BOOL CImage::StretchBlt(HDC dc, int xd, int yd, int wd, int hd, DWORD rop) const {
  return StretchBlt(dc, xd, yd, wd, hd, 0, 0, GetWidth(), GetHeight(), rop);
}
BOOL CImage::StretchBlt(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, DWORD rop) const {
  HDC src = GetDC();
  const BOOL ok = ::StretchBlt(dc, xd, yd, wd, hd, src, xs, ys, ws, hs, rop);
  ReleaseDC();
  return ok;
}
BOOL CImage::AlphaBlend(HDC dc, int xd, int yd, BYTE alpha, BYTE op) const {
  return AlphaBlend(dc, xd, yd, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), alpha, op);
}
BOOL CImage::AlphaBlend(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, BYTE alpha,
                        BYTE op) const {
  HDC src = GetDC();
  BLENDFUNCTION blend{op, 0, alpha, BYTE(m_alpha ? AC_SRC_ALPHA : 0)};
  const BOOL ok = ::AlphaBlend(dc, xd, yd, wd, hd, src, xs, ys, ws, hs, blend);
  ReleaseDC();
  return ok;
}
BOOL CImage::TransparentBlt(HDC dc, int xd, int yd, int wd, int hd, UINT transparent) const {
  HDC src = GetDC();
  const UINT key = transparent == CLR_INVALID ? UINT(m_transparent) : transparent;
  const BOOL ok = ::TransparentBlt(dc, xd, yd, wd, hd, src, 0, 0, GetWidth(), GetHeight(), key);
  ReleaseDC();
  return ok;
}
