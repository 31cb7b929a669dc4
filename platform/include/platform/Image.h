// Pictures: the class library's CImage, image lists (CImageList and ImageList_*), icons and
// image files. Files: BMP, PNG, JPEG, GIF and ICO are read; PNG, BMP and JPEG are written (by the
// name's extension unless a format is given). Icons are 32-bit pictures with alpha; an HICON is
// a handle of the layer's GDI table like an HBITMAP. UI thread.
#pragma once

#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"

typedef HIMAGELIST_ HIMAGELIST;

// LoadImage
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

// DrawIconEx
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// Image lists
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEA(i)
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_ERROR IDI_HAND
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_INFORMATION IDI_ASTERISK
#define IDI_WINLOGO MAKEINTRESOURCE(32517)

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // 1-bit-style mask as a 32-bit bitmap: black where opaque, white where transparent
  HBITMAP hbmColor;  // 32-bit colour with alpha
};
typedef ICONINFO* PICONINFO;

struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;
};

// Icons
HICON CreateIconIndirect(PICONINFO info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL GetIconInfo(HICON icon, PICONINFO info);  // the caller deletes both bitmaps
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree, UINT flags);
// Standard icons (IDI_*) are drawn by the layer; resource names other than these give null.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
inline HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return LoadIconA(instance, name); }
// With LR_LOADFROMFILE `name` is a file path (BMP for IMAGE_BITMAP; ICO or any picture for
// IMAGE_ICON); cx/cy 0 keep the picture's size (LR_DEFAULTSIZE: the system icon size).
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
inline HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  return LoadImageA(instance, name, type, cx, cy, flags);
}
// Icon `index` of an .ico file (its largest picture); index -1 returns the number of icons
// (0 or 1 here, cast to HICON) as the shell does.
HICON ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index);
inline HICON ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index) { return ExtractIconA(instance, file, index); }
UINT ExtractIconExA(LPCSTR file, int index, HICON* large, HICON* small, UINT icons);
inline UINT ExtractIconEx(LPCSTR file, int index, HICON* large, HICON* small, UINT icons) {
  return ExtractIconExA(file, index, large, small, icons);
}

// Image lists
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);  // index -1 appends
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1 removes all
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
inline HICON ImageList_ExtractIcon(HINSTANCE, HIMAGELIST list, int index) { return ImageList_GetIcon(list, index, 0); }
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);  // removes all images, as Windows does
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);

// The class library's image list: owns an HIMAGELIST. UI thread.
class CImageList {
 public:
  CImageList() = default;
  virtual ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL Create(CImageList* source);  // a duplicate of `source`
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF mask);
  int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
  BOOL Replace(int index, CBitmap* image, CBitmap* mask);
  int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, 0); }
  BOOL Draw(CDC* dc, int index, POINT p, UINT style);
  BOOL DrawEx(CDC* dc, int index, POINT p, SIZE size, COLORREF background, COLORREF foreground, UINT style);
  COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
  BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
  static CImageList* FromHandle(HIMAGELIST list);
};

// The class library's image: one bitmap (a DIB section) it owns or has attached, with load and
// save by file format. UI thread.
class CImage {
 public:
  static const DWORD createAlphaChannel = 0x01;
  CImage() = default;
  virtual ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  operator HBITMAP() const { return m_hBitmap; }
  BOOL IsNull() const { return m_hBitmap == nullptr; }
  BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);  // height < 0: top-down
  void Destroy();
  void Attach(HBITMAP bitmap);
  HBITMAP Detach();
  // S_OK or E_FAIL; the format comes from the file's contents.
  HRESULT Load(LPCSTR file);
  // The format is `format` (Gdiplus::ImageFormatPNG/BMP/JPEG) or, when null/GUID_NULL, the
  // extension's (".png", ".bmp", ".jpg"/".jpeg"; anything else: PNG).
  HRESULT Save(LPCSTR file, const GUID& format) const;
  HRESULT Save(LPCSTR file) const;

  int GetWidth() const;
  int GetHeight() const;
  // Rows are always 32-bit and top-down here (GetBPP 32, positive pitch), whatever was asked.
  int GetBPP() const { return m_bpp; }
  int GetPitch() const;
  void* GetBits();  // the top row
  void* GetPixelAddress(int x, int y);
  BOOL HasAlphaChannel() const { return m_alpha; }
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF color);
  LONG SetTransparentColor(LONG index) { LONG old = m_transparent; m_transparent = index; return old; }
  LONG GetTransparentColor() const { return m_transparent; }

  // A memory DC with the image selected, shared by nested calls; ReleaseDC once per GetDC.
  HDC GetDC() const;
  void ReleaseDC() const;

  BOOL Draw(HDC dc, int x, int y) const;
  BOOL Draw(HDC dc, POINT p) const { return Draw(dc, p.x, p.y); }
  BOOL Draw(HDC dc, const RECT& dest) const;
  BOOL Draw(HDC dc, int xDest, int yDest, int destWidth, int destHeight) const;
  BOOL Draw(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
            int srcHeight) const;
  BOOL Draw(HDC dc, const RECT& dest, const RECT& src) const;
  BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
  BOOL BitBlt(HDC dc, int xDest, int yDest, int width, int height, int xSrc, int ySrc, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dc, int xDest, int yDest, int destWidth, int destHeight, DWORD rop = SRCCOPY) const;
  BOOL StretchBlt(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, DWORD rop = SRCCOPY) const;
  BOOL AlphaBlend(HDC dc, int xDest, int yDest, BYTE sourceAlpha = 0xff, BYTE op = AC_SRC_OVER) const;
  BOOL AlphaBlend(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, BYTE sourceAlpha = 0xff, BYTE op = AC_SRC_OVER) const;
  BOOL TransparentBlt(HDC dc, int xDest, int yDest, int destWidth, int destHeight, UINT transparent = CLR_INVALID) const;

 private:
  void Adopt(HBITMAP bitmap);
  HBITMAP m_hBitmap = nullptr;
  int m_bpp = 0;
  bool m_topDown = false;
  bool m_alpha = false;
  LONG m_transparent = -1;
  mutable HDC m_dc = nullptr;
  mutable int m_dcCount = 0;
  mutable HGDIOBJ m_oldBitmap = nullptr;
};

namespace Platform {
// Whole-file picture I/O on the layer's own bitmaps. A loaded picture becomes a 32-bit DIB
// section (alpha kept). Saving writes the bitmap's pixels as they are (alpha only in PNG).
// Loading a file again that has not changed copies the pixels of its earlier decode.
HBITMAP LoadBitmapFile(const char* path);
// How many picture loads were answered from earlier decodes (tests).
uint64_t DecodedPictureHits();
enum class ImageFileFormat { Png, Bmp, Jpeg };
bool SaveBitmapFile(HBITMAP bitmap, const char* path, ImageFileFormat format, int jpegQuality = 90);
// The format a file name's extension names (PNG for an unknown one).
ImageFileFormat FormatFromExtension(const char* path);
}  // namespace Platform
