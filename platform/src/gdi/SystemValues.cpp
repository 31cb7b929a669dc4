// Fixed system colours, metrics and device capabilities: the classic Windows scheme at 96 dpi,
// so layout computed from them is the same on every machine.
#include <atomic>

#include "gdi/GdiInternal.h"

namespace Platform::Gdi {
namespace {
std::atomic<int> g_screenWidth{1920};
std::atomic<int> g_screenHeight{1080};
}  // namespace

int ScreenWidth() { return g_screenWidth; }
int ScreenHeight() { return g_screenHeight; }

DWORD SysColor(int index) {
  static const COLORREF colors[31] = {
      RGB(200, 200, 200),  // COLOR_SCROLLBAR
      RGB(0, 128, 128),    // COLOR_BACKGROUND
      RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(212, 208, 200),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
      RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(10, 36, 106),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(212, 208, 200),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(64, 64, 64),     // COLOR_3DDKSHADOW
      RGB(212, 208, 200),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(181, 181, 181),  // 25 (unused)
      RGB(0, 0, 128),      // COLOR_HOTLIGHT
      RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(49, 106, 197),   // COLOR_MENUHILIGHT
      RGB(212, 208, 200),  // COLOR_MENUBAR
  };
  return index >= 0 && index < 31 ? colors[index] : 0;
}

}  // namespace Platform::Gdi

void Platform::SetScreenSize(int width, int height) {
  if (width > 0) Gdi::g_screenWidth = width;
  if (height > 0) Gdi::g_screenHeight = height;
}

DWORD GetSysColor(int index) { return Platform::Gdi::SysColor(index); }

BOOL SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETNONCLIENTMETRICS || !value) return FALSE;
  auto* metrics = static_cast<NONCLIENTMETRICSA*>(value);
  if (metrics->cbSize < sizeof(NONCLIENTMETRICSA)) return FALSE;
  // The fonts are those the layer draws captions, menus and boxes with (DEFAULT_GUI_FONT's face).
  LOGFONTA font{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  LOGFONTA caption = font;
  caption.lfWeight = FW_BOLD;
  metrics->iBorderWidth = 1;
  metrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  metrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  metrics->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  metrics->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  metrics->lfCaptionFont = caption;
  metrics->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  metrics->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  metrics->lfSmCaptionFont = font;
  metrics->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  metrics->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  metrics->lfMenuFont = font;
  metrics->lfStatusFont = font;
  metrics->lfMessageFont = font;
  return TRUE;
}

int GetSystemMetrics(int index) {
  using namespace Platform::Gdi;
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXMAXIMIZED: return ScreenWidth();
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: case SM_CYMAXIMIZED: return ScreenHeight();
    case SM_CYFULLSCREEN: return ScreenHeight() - 18 - 30;
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: return 0;
    case SM_CMONITORS: return 1;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 18;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    default: return 0;
  }
}

int GetDeviceCaps(HDC dc, int index) {
  using namespace Platform::Gdi;
  DeviceContext* d = GetDc(dc);
  switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case HORZRES: return d && d->kind == DcKind::Memory && !d->bitmap->stock ? d->bitmap->width : ScreenWidth();
    case VERTRES: return d && d->kind == DcKind::Memory && !d->bitmap->stock ? d->bitmap->height : ScreenHeight();
    case HORZSIZE: return ScreenWidth() * 254 / 960;
    case VERTSIZE: return ScreenHeight() * 254 / 960;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}
