// Picture decoding and encoding shared by the GDI, GDI+ and image-list code. Internal.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace Platform::Gdi {

// Straight (not premultiplied) 0xAARRGGBB pixels, top-down.
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> pixels;
};

// Unchanged files come from a bounded cache of earlier decodes (see ImageFiles.cpp).
bool DecodeFile(const char* path, Picture& out, std::string* format);
bool EncodeFile(const Picture& picture, const char* path, ImageFileFormat format, int jpegQuality);
uint32_t Premultiply(uint32_t px);
uint32_t Unpremultiply(uint32_t px);
cairo_surface_t* SurfaceFromPicture(const Picture& picture);  // premultiplied ARGB32
Picture PictureFromSurface(cairo_surface_t* surface, bool premultiplied);

}  // namespace Platform::Gdi
