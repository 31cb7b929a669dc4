// The GTK display on an Xvfb server the run starts for itself: input is real X events from the
// XTest extension, read back by GTK as a user's would be; the screen is read from the X server.
#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "BackendDriver.h"
#include "XvfbServer.h"
#include "gdi/GdiInternal.h"
#include "gtk/GtkHost.h"
#include "platform/Display.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"
#include "wnd/WindowSystem.h"

// The few X calls needed, declared here: X's own headers define macros (None, True, Status) that
// break the test framework's.
extern "C" {
struct _XDisplay;
_XDisplay* gdk_x11_display_get_xdisplay(GdkDisplay* display);
int XTestFakeMotionEvent(_XDisplay* display, int screen, int x, int y, unsigned long delay);
int XTestFakeButtonEvent(_XDisplay* display, unsigned int button, int press, unsigned long delay);
int XTestFakeKeyEvent(_XDisplay* display, unsigned int keycode, int press, unsigned long delay);
unsigned char XKeysymToKeycode(_XDisplay* display, unsigned long keysym);
int XFlush(_XDisplay* display);
}

namespace BackendTest {
namespace {

// The keyboard key of a virtual key, by the symbol on its cap.
unsigned long KeysymOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return GDK_KEY_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return GDK_KEY_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return GDK_KEY_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: return GDK_KEY_Shift_L;
    case VK_CONTROL: case VK_LCONTROL: return GDK_KEY_Control_L;
    case VK_MENU: case VK_LMENU: return GDK_KEY_Alt_L;
    case VK_RETURN: return GDK_KEY_Return;
    case VK_TAB: return GDK_KEY_Tab;
    case VK_ESCAPE: return GDK_KEY_Escape;
    case VK_BACK: return GDK_KEY_BackSpace;
    case VK_SPACE: return GDK_KEY_space;
    case VK_LEFT: return GDK_KEY_Left;
    case VK_RIGHT: return GDK_KEY_Right;
    case VK_UP: return GDK_KEY_Up;
    case VK_DOWN: return GDK_KEY_Down;
    case VK_DELETE: return GDK_KEY_Delete;
    case VK_HOME: return GDK_KEY_Home;
    case VK_END: return GDK_KEY_End;
    case VK_PRIOR: return GDK_KEY_Page_Up;
    case VK_NEXT: return GDK_KEY_Page_Down;
    case VK_OEM_1: return GDK_KEY_semicolon;
    case VK_OEM_PLUS: return GDK_KEY_equal;
    case VK_OEM_COMMA: return GDK_KEY_comma;
    case VK_OEM_MINUS: return GDK_KEY_minus;
    case VK_OEM_PERIOD: return GDK_KEY_period;
    case VK_OEM_2: return GDK_KEY_slash;
    case VK_OEM_3: return GDK_KEY_grave;
    case VK_OEM_4: return GDK_KEY_bracketleft;
    case VK_OEM_5: return GDK_KEY_backslash;
    case VK_OEM_6: return GDK_KEY_bracketright;
    case VK_OEM_7: return GDK_KEY_apostrophe;
    default: return 0;
  }
}

class GtkDriver final : public Driver {
 public:
  const char* Name() const override { return "gtk"; }

  bool Shown(HWND top) override {
    return Until([&] {
      GtkWidget* area = AreaOf(top);
      return area && gtk_widget_get_mapped(gtk_widget_get_toplevel(area)) && gtk_widget_get_window(area);
    }) && ScreenShowsSurface(top);
  }
  void MoveTo(POINT screen) override {
    XTestFakeMotionEvent(X(), -1, screen.x, screen.y, 0);
    XFlush(X());
  }
  void Button(int button, bool press) override {
    XTestFakeButtonEvent(X(), static_cast<unsigned>(button), press ? 1 : 0, 0);
    XFlush(X());
  }
  void SecondPress(int button) override { Button(button, true); }
  void Key(UINT vk, bool down) override {
    const unsigned char code = XKeysymToKeycode(X(), KeysymOf(vk));
    ASSERT_NE(code, 0) << "no key for virtual key " << vk;
    XTestFakeKeyEvent(X(), code, down ? 1 : 0, 0);
    XFlush(X());
  }
  void Compose(char32_t character) override {
    Key(VK_CONTROL, true);
    Key(VK_SHIFT, true);
    Key('U', true);
    Key('U', false);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(character));
    for (const char* p = hex; *p; ++p) {
      Key(static_cast<UINT>(*p), true);
      Key(static_cast<UINT>(*p), false);
    }
    // Letting go of Ctrl+Shift commits what was entered.
    Key(VK_SHIFT, false);
    Key(VK_CONTROL, false);
  }
  bool HoldUntilRepeated(UINT vk, const std::function<bool()>& repeated) override {
    Key(vk, true);
    return Until(repeated);
  }
  std::string AgainstHeadless(HWND window, const std::string& name) override {
    const std::string reference = PicturePath(name, "headless"), own = PicturePath(name, "gtk");
    GdkPixbuf* headless = gdk_pixbuf_new_from_file(reference.c_str(), nullptr);
    if (!headless) {
      std::printf("no headless picture of %s to compare with (CTest runs the headless cases first)\n", name.c_str());
      return std::string();
    }
    std::string why;
    GdkPixbuf* mine = Platform::SaveWindowPng(window, own.c_str()) ? gdk_pixbuf_new_from_file(own.c_str(), nullptr) : nullptr;
    if (!mine) {
      why = "no picture of the window";
    } else if (gdk_pixbuf_get_width(mine) != gdk_pixbuf_get_width(headless) ||
               gdk_pixbuf_get_height(mine) != gdk_pixbuf_get_height(headless)) {
      why = "the pictures differ in size";
    } else {
      const int width = gdk_pixbuf_get_width(mine), height = gdk_pixbuf_get_height(mine);
      const int channels = gdk_pixbuf_get_n_channels(mine);
      int differing = 0;
      POINT first{-1, -1};
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const guchar* a = gdk_pixbuf_read_pixels(mine) + y * gdk_pixbuf_get_rowstride(mine) + x * channels;
          const guchar* b = gdk_pixbuf_read_pixels(headless) + y * gdk_pixbuf_get_rowstride(headless) +
                            x * gdk_pixbuf_get_n_channels(headless);
          if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
            if (!differing++) first = POINT{x, y};
          }
        }
      if (differing)
        why = std::to_string(differing) + " pixels differ, the first at " + std::to_string(first.x) + "," +
              std::to_string(first.y) + " (" + own + " against " + reference + ")";
    }
    if (mine) g_object_unref(mine);
    g_object_unref(headless);
    return why;
  }
  void Drag(POINT from, POINT to, const std::function<bool()>& started,
            const std::function<bool()>& overTarget) override {
    MoveTo(from);
    Button(1, true);
    MoveTo(POINT{from.x + 8, from.y + 8});
    // GTK runs the drag in a loop of its own with the pointer grabbed: the rest of the hand's
    // moves are made from inside that loop, once it runs, one a turn.
    m_drag = std::make_unique<DragHand>(DragHand{this, from, to, started, overTarget});
    g_timeout_add(5, &GtkDriver::DragTurn, m_drag.get());
  }
  bool ScreenShowsSurface(HWND top) override {
    return Until([&] { return Same(top); });
  }

 private:
  struct DragHand {
    GtkDriver* driver;
    POINT from, to;
    std::function<bool()> started, overTarget;
    int step = 0;
    int waited = 0;
  };
  static constexpr int kDragSteps = 8;

  static gboolean DragTurn(gpointer data) {
    auto* hand = static_cast<DragHand*>(data);
    if (!hand->started()) return G_SOURCE_CONTINUE;
    if (hand->step < kDragSteps) {
      ++hand->step;
      const POINT p{hand->from.x + (hand->to.x - hand->from.x) * hand->step / kDragSteps,
                    hand->from.y + (hand->to.y - hand->from.y) * hand->step / kDragSteps};
      hand->driver->MoveTo(p);
      return G_SOURCE_CONTINUE;
    }
    if (!hand->overTarget()) {
      // A hand never holds quite still: the target hears of the pointer at the next small move.
      if (++hand->waited % 20 == 0) hand->driver->MoveTo(POINT{hand->to.x + (hand->waited / 20) % 2, hand->to.y});
      return G_SOURCE_CONTINUE;
    }
    hand->driver->Button(1, false);
    return G_SOURCE_REMOVE;
  }

  std::unique_ptr<DragHand> m_drag;

  static _XDisplay* X() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

  static GtkWidget* AreaOf(HWND top) {
    GtkWidget* overlay = Platform::GtkOverlayFor(top);
    return overlay ? gtk_bin_get_child(GTK_BIN(overlay)) : nullptr;
  }

  // The X server's pixels of the window against its surface's.
  static bool Same(HWND top) {
    GtkWidget* area = AreaOf(top);
    GdkWindow* window = area ? gtk_widget_get_window(area) : nullptr;
    if (!window) return false;
    std::shared_ptr<Platform::WindowSurface> surface;
    {
      std::lock_guard lock(Platform::System().mutex);
      if (Platform::WindowRecord* w = Platform::FindQuiet(top)) surface = w->surface;
    }
    if (!surface || !surface->surface) return false;
    const int width = surface->width, height = surface->height;
    if (gdk_window_get_width(window) != width || gdk_window_get_height(window) != height) return false;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
    if (!shot) return false;
    cairo_surface_flush(surface->surface);
    const unsigned char* mine = cairo_image_surface_get_data(surface->surface);
    const int myStride = cairo_image_surface_get_stride(surface->surface);
    const guchar* seen = gdk_pixbuf_read_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    bool same = true;
    for (int y = 0; y < height && same; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, mine + y * myStride + x * 4, 4);
        const guchar* p = seen + y * stride + x * channels;
        if (p[0] != ((pixel >> 16) & 0xFF) || p[1] != ((pixel >> 8) & 0xFF) || p[2] != (pixel & 0xFF)) {
          same = false;
          break;
        }
      }
    g_object_unref(shot);
    return same;
  }
};

// Xvfb for the run, before the first case: GTK keeps the first display a process opens.
class GtkDisplayEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string program = VeskTest::XvfbServer::FindProgram();
    if (program.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the GTK backend is not tested";
    const std::string display = m_server.Start(program, "1280x1024x24");
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);  // XTest input arrives as core events
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);  // no input-method daemon runs here
    setenv("GSETTINGS_BACKEND", "memory", 1);
    const char* args[] = {"korvix"};
    ASSERT_EQ(Platform::ChooseDisplay(1, args), Platform::DisplayKind::kGtk);
  }

 private:
  VeskTest::XvfbServer m_server;
};

const auto* g_environment = ::testing::AddGlobalTestEnvironment(new GtkDisplayEnvironment);

}  // namespace

Driver& Display() {
  static GtkDriver driver;
  return driver;
}

}  // namespace BackendTest
