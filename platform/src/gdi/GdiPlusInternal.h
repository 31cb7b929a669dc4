// Internals shared by the GDI+ files. Not part of the layer's interface.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/GdiPlus.h"

namespace Gdiplus {

class ImageData {
 public:
  explicit ImageData(cairo_surface_t* s) : surface(s) {}
  ~ImageData() {
    if (surface) cairo_surface_destroy(surface);
  }
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;
  cairo_surface_t* surface;  // premultiplied ARGB32
};

namespace detail {
std::string FromWide(const WCHAR* text, INT length = -1);
std::string FromWide(const wchar_t* text, INT length = -1);
std::u16string ToU16(const WCHAR* text, INT length);
std::u16string ToU16(const wchar_t* text, INT length);
}  // namespace detail

}  // namespace Gdiplus
