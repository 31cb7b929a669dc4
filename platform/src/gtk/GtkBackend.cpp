// The display backend on GTK3. Each top-level window of the layer is an undecorated GtkWindow
// holding one drawing area that shows the window's surface (frame and caption are the layer's
// own drawing, as headless); child windows live only in the layer. GTK input becomes the same
// messages the layer's input helpers post, and WaitForEvents runs one turn of the GLib main loop.
#include <dlfcn.h>
#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gdi/GdiInternal.h"
#include "gtk/GtkDragTranslate.h"
#include "gtk/GtkHost.h"
#include "ole/ClipboardBackend.h"
#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"
#include "platform/Cursor.h"
#include "platform/Display.h"
#include "platform/DoubleClickTime.h"
#include "platform/Gdi.h"
#include "platform/Imm.h"
#include "platform/Layered.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Monitors.h"
#include "platform/Printing.h"
#include "platform/Sound.h"
#include "platform/TestUi.h"
#include "platform/WindowTreeLog.h"
#include "wnd/DisplayBackend.h"
#include "wnd/WindowSystem.h"

namespace Platform {
namespace {

class GtkDisplayBackend;

// How long the program stays active after its last window lost the display's focus, for another
// of its windows to take it (see OnFocusOut).
constexpr guint kDeactivationGraceMs = 200;

// One top-level window on the display. Owned by the backend's table; ends with the window.
struct GtkTopLevel {
  GtkDisplayBackend* backend = nullptr;
  HWND hwnd = nullptr;
  GtkWidget* window = nullptr;
  GtkWidget* overlay = nullptr;  // native widgets (web pages) stand on it over the drawing
  GtkWidget* area = nullptr;
  std::weak_ptr<WindowSurface> surface;
  RECT placed{};  // the screen rectangle GTK was last asked for or reported
  bool iconified = false;
  CursorShape cursor = CursorShape::kNone;
};

// A key event given to a native widget of a window, known again when the widget hands it back.
struct GtkWidgetKey {
  guint32 time = 0;
  guint32 keycode = 0;
  GdkEventType type = GDK_NOTHING;
  guint state = 0;
};

// A key press whose typed text TranslateMessage will ask for.
struct GtkTypedKey {
  DWORD time;  // the key message's: its window is known only when it is taken
  UINT vk;
  LPARAM lParam;
  std::string text;
};

UINT GtkVirtualKeyOf(guint keyval) {
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<UINT>('A' + (keyval - GDK_KEY_a));
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<UINT>(keyval);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<UINT>(keyval);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return VK_NUMPAD0 + (keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return VK_F1 + (keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_BackSpace: return VK_BACK;
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: return VK_TAB;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: return VK_RETURN;
    case GDK_KEY_Escape: return VK_ESCAPE;
    case GDK_KEY_space: return VK_SPACE;
    case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: return VK_PRIOR;
    case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: return VK_NEXT;
    case GDK_KEY_End: case GDK_KEY_KP_End: return VK_END;
    case GDK_KEY_Home: case GDK_KEY_KP_Home: return VK_HOME;
    case GDK_KEY_Left: case GDK_KEY_KP_Left: return VK_LEFT;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: return VK_UP;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: return VK_RIGHT;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: return VK_DOWN;
    case GDK_KEY_Insert: case GDK_KEY_KP_Insert: return VK_INSERT;
    case GDK_KEY_Delete: case GDK_KEY_KP_Delete: return VK_DELETE;
    case GDK_KEY_Shift_L: return VK_LSHIFT;
    case GDK_KEY_Shift_R: return VK_RSHIFT;
    case GDK_KEY_Control_L: return VK_LCONTROL;
    case GDK_KEY_Control_R: return VK_RCONTROL;
    case GDK_KEY_Alt_L: return VK_LMENU;
    case GDK_KEY_Alt_R: case GDK_KEY_ISO_Level3_Shift: return VK_RMENU;
    case GDK_KEY_Caps_Lock: return VK_CAPITAL;
    case GDK_KEY_Num_Lock: return VK_NUMLOCK;
    case GDK_KEY_Scroll_Lock: return VK_SCROLL;
    case GDK_KEY_Pause: return VK_PAUSE;
    case GDK_KEY_Print: return VK_SNAPSHOT;
    case GDK_KEY_Menu: return VK_APPS;
    case GDK_KEY_Super_L: return VK_LWIN;
    case GDK_KEY_Super_R: return VK_RWIN;
    case GDK_KEY_KP_Multiply: return VK_MULTIPLY;
    case GDK_KEY_KP_Add: return VK_ADD;
    case GDK_KEY_KP_Subtract: return VK_SUBTRACT;
    case GDK_KEY_KP_Decimal: return VK_DECIMAL;
    case GDK_KEY_KP_Divide: return VK_DIVIDE;
    case GDK_KEY_semicolon: return VK_OEM_1;
    case GDK_KEY_equal: return VK_OEM_PLUS;
    case GDK_KEY_comma: return VK_OEM_COMMA;
    case GDK_KEY_minus: return VK_OEM_MINUS;
    case GDK_KEY_period: return VK_OEM_PERIOD;
    case GDK_KEY_slash: return VK_OEM_2;
    case GDK_KEY_grave: return VK_OEM_3;
    case GDK_KEY_bracketleft: return VK_OEM_4;
    case GDK_KEY_backslash: return VK_OEM_5;
    case GDK_KEY_bracketright: return VK_OEM_6;
    case GDK_KEY_apostrophe: return VK_OEM_7;
    default: return 0;
  }
}

const char* GtkCursorNameOf(CursorShape shape) {
  switch (shape) {
    case CursorShape::kIBeam: return "text";
    case CursorShape::kWait: return "wait";
    case CursorShape::kCross: case CursorShape::kRotate: return "crosshair";
    case CursorShape::kSizeNWSE: return "nwse-resize";
    case CursorShape::kSizeNESW: return "nesw-resize";
    case CursorShape::kSizeWE: return "ew-resize";
    case CursorShape::kSizeNS: return "ns-resize";
    case CursorShape::kSizeAll: return "move";
    case CursorShape::kNo: return "not-allowed";
    case CursorShape::kHand: return "pointer";
    case CursorShape::kAppStarting: return "progress";
    case CursorShape::kHelp: return "help";
    case CursorShape::kSplitWE: return "col-resize";
    case CursorShape::kSplitNS: return "row-resize";
    case CursorShape::kDrag: return "grabbing";
    default: return "default";
  }
}

const char* GtkButtonLabelOf(int id) {
  switch (id) {
    case IDOK: return "_OK";
    case IDCANCEL: return "_Cancel";
    case IDABORT: return "_Abort";
    case IDRETRY: return "_Retry";
    case IDIGNORE: return "_Ignore";
    case IDYES: return "_Yes";
    case IDNO: return "_No";
    case IDTRYAGAIN: return "_Try Again";
    default: return "C_ontinue";
  }
}

void AppendGtkUnichar(std::string& out, gunichar c) {
  char buffer[8];
  const int n = g_unichar_to_utf8(c, buffer);
  out.append(buffer, static_cast<size_t>(n));
}

// The backend. Lives for the process once installed; its GTK objects belong to the thread that
// installed it (the UI thread), and windows of other threads get memory surfaces only.
// A box the backend made, kept alive while it runs and destroyed when the call that made it returns.
struct OwnedDialog {
  explicit OwnedDialog(GtkWidget* made) : dialog(made) { g_object_ref(dialog); }
  ~OwnedDialog() {
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
  }
  OwnedDialog(const OwnedDialog&) = delete;
  OwnedDialog& operator=(const OwnedDialog&) = delete;
  GtkWidget* const dialog;
};

class GtkDisplayBackend final : public DisplayBackend {
 public:
  GtkDisplayBackend() : m_thread(std::this_thread::get_id()) {
    FeedMonitors();
    g_signal_connect(gdk_screen_get_default(), "monitors-changed", G_CALLBACK(OnMonitorsChanged), this);
    g_signal_connect(gdk_screen_get_default(), "size-changed", G_CALLBACK(OnMonitorsChanged), this);
    AddWindowDestroyedCallback(&GtkDisplayBackend::OnWindowDestroyed, this);
    m_im = gtk_im_multicontext_new();
    g_signal_connect(m_im, "commit", G_CALLBACK(OnImCommit), this);
  }

  std::shared_ptr<WindowSurface> CreateTopLevelSurface(HWND hwnd, int width, int height) override {
    auto surface = CreateWindowSurface(width > 0 ? width : 1, height > 0 ? height : 1);
    if (OnUiThread())
      if (GtkTopLevel* top = Ensure(hwnd)) top->surface = surface;
    return surface;
  }

  void ResizeTopLevelSurface(HWND hwnd, WindowSurface& surface, int width, int height) override {
    ResizeWindowSurface(surface, width > 0 ? width : 1, height > 0 ? height : 1);
    if (GtkTopLevel* top = Lookup(hwnd)) {
      RECT r = top->placed;
      r.right = r.left + width, r.bottom = r.top + height;
      Place(*top, r);
    }
  }

  void DestroyTopLevel(HWND hwnd) override { Forget(hwnd); }

  void ShowTopLevel(HWND hwnd, bool show, const RECT& screenRect) override {
    if (!OnUiThread()) return;
    if (!show) {
      if (GtkTopLevel* top = Lookup(hwnd)) gtk_widget_hide(top->window);
      return;
    }
    GtkTopLevel* top = Ensure(hwnd);
    if (!top) return;
    std::string title;
    bool minimized = false;
    HWND owner = nullptr;
    std::unique_lock lock(System().mutex);
    if (WindowRecord* w = FindQuiet(hwnd)) {
      title = w->text;
      minimized = (w->style & WS_MINIMIZE) != 0;
      owner = w->owner;
    }
    lock.unlock();
    gtk_window_set_title(GTK_WINDOW(top->window), title.c_str());
    if (GtkTopLevel* ownerTop = Lookup(owner))
      gtk_window_set_transient_for(GTK_WINDOW(top->window), GTK_WINDOW(ownerTop->window));
    top->placed = RECT{};
    Place(*top, screenRect);
    gtk_widget_show_all(top->window);
    if (minimized) {
      top->iconified = true;
      gtk_window_iconify(GTK_WINDOW(top->window));
    }
  }

  void SetTopLevelTitle(HWND hwnd, const std::string& title) override {
    if (!OnUiThread()) return;
    if (GtkTopLevel* top = Lookup(hwnd)) gtk_window_set_title(GTK_WINDOW(top->window), title.c_str());
  }

  void PlaceTopLevel(HWND hwnd, const RECT& screenRect, bool minimized) override {
    GtkTopLevel* top = Lookup(hwnd);
    if (!top) return;
    if (minimized != top->iconified) {
      top->iconified = minimized;
      if (minimized)
        gtk_window_iconify(GTK_WINDOW(top->window));
      else
        gtk_window_deiconify(GTK_WINDOW(top->window));
    }
    if (!minimized) Place(*top, screenRect);
  }

  void SetTopLevelOpacity(HWND hwnd, BYTE alpha) override {
    if (GtkTopLevel* top = Lookup(hwnd)) gtk_widget_set_opacity(top->window, alpha / 255.0);
  }

  void Present(HWND hwnd, const RECT& dirty) override {
    // Only the dirty rectangle is copied, when GTK draws the area next.
    if (GtkTopLevel* top = Lookup(hwnd))
      gtk_widget_queue_draw_area(top->area, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
  }

  bool HasEventLoop() const override { return OnUiThread(); }

  void WaitForEvents(int64_t timeoutMs) override {
    if (!OnUiThread()) return;
    const bool wasInLoop = m_inLoop;
    m_inLoop = true;
    RunDeferred();
    if (timeoutMs == 0) {
      g_main_context_iteration(nullptr, FALSE);
    } else {
      bool fired = false;
      guint timer = 0;
      if (timeoutMs > 0)
        timer = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(timeoutMs), &GtkDisplayBackend::OnTimeout,
                                   &fired, nullptr);
      g_main_context_iteration(nullptr, TRUE);
      if (timer && !fired) g_source_remove(timer);
    }
    // What else is ready goes in the same turn (bounded: GTK keeps idle work of its own).
    for (int i = 0; i < 64 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
    RunDeferred();
    RefreshCursor();
    m_inLoop = wasInLoop;
  }

  void Wake() override { g_main_context_wakeup(nullptr); }

  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
    if (!OnUiThread()) return 0;
    HWND root = nullptr;
    {
      std::lock_guard lock(System().mutex);
      root = owner ? RootOf(owner) : nullptr;
    }
    if (!root) root = GetActiveWindow();
    GtkTopLevel* parent = Lookup(root);
    GtkMessageType kind = GTK_MESSAGE_OTHER;
    switch (type & MB_ICONMASK) {
      case MB_ICONHAND: kind = GTK_MESSAGE_ERROR; break;
      case MB_ICONQUESTION: kind = GTK_MESSAGE_QUESTION; break;
      case MB_ICONEXCLAMATION: kind = GTK_MESSAGE_WARNING; break;
      case MB_ICONASTERISK: kind = GTK_MESSAGE_INFO; break;
      default: break;
    }
    GtkWidget* dialog = gtk_message_dialog_new(parent ? GTK_WINDOW(parent->window) : nullptr, GTK_DIALOG_MODAL, kind,
                                               GTK_BUTTONS_NONE, "%s", text.c_str());
    const OwnedDialog owned(dialog);
    gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
    static const int kBoxButtons[][3] = {
        {IDOK, 0, 0},       {IDOK, IDCANCEL, 0}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0},   {IDRETRY, IDCANCEL, 0}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    const UINT kindIndex = (type & MB_TYPEMASK) < 7 ? (type & MB_TYPEMASK) : 0;
    bool canCancel = false;
    for (int id : kBoxButtons[kindIndex]) {
      if (!id) continue;
      canCancel = canCancel || id == IDCANCEL;
      gtk_dialog_add_button(GTK_DIALOG(dialog), GtkButtonLabelOf(id), id);
    }
    const int fallback = DefaultMessageBoxAnswer(type);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), fallback);
    // As on Windows, a box without Cancel (other than a lone OK) cannot be closed from its frame.
    const bool closable = canCancel || kindIndex == 0;
    gtk_window_set_deletable(GTK_WINDOW(dialog), closable);
    const int response = RunModal(dialog, root);
    if (response > 0) return response;
    return closable && canCancel ? IDCANCEL : fallback;
  }

  // Shows a GTK dialog modal over the program's window `owner` (disabled meanwhile) and waits
  // for its response while the program's windows go on painting and running timers. A WM_QUIT
  // that arrives ends the wait and stays queued. GTK_RESPONSE_NONE when the dialog went away.
  int RunModal(GtkWidget* dialog, HWND owner) {
    if (GtkTopLevel* parent = Lookup(owner)) gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(parent->window));
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    struct Outcome {
      bool done = false;
      int response = GTK_RESPONSE_NONE;
    } outcome;
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, int response, gpointer data) {
                       auto* o = static_cast<Outcome*>(data);
                       o->done = true;
                       o->response = response;
                     }),
                     &outcome);
    g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                       static_cast<Outcome*>(data)->done = true;
                     }),
                     &outcome);
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    gtk_widget_show_all(dialog);
    bool quit = false;
    int quitCode = 0;
    while (!outcome.done && !quit) {
      MSG m;
      while (!outcome.done && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
          quit = true, quitCode = static_cast<int>(m.wParam);
          break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      if (!outcome.done && !quit) WaitMessage();
    }
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    g_signal_handlers_disconnect_by_data(dialog, &outcome);
    if (quit) PostQuitMessage(quitCode);
    return outcome.response;
  }

  HWND RootWindowOf(HWND hwnd) {
    std::lock_guard lock(System().mutex);
    return hwnd ? RootOf(hwnd) : nullptr;
  }

  std::vector<CString> ChooseFiles(const FileDialogRequest& request) {
    const HWND owner = RootWindowOf(request.owner);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.title.GetString(), nullptr, request.open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE,
        "_Cancel", GTK_RESPONSE_CANCEL, request.open ? "_Open" : "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    const OwnedDialog owned(dialog);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, request.open && (request.flags & OFN_ALLOWMULTISELECT));
    int index = 1;
    for (const auto& [description, patterns] : request.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, description.GetString());
      std::string all = patterns.GetString();
      for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find(';', start), all.size());
        if (end > start) gtk_file_filter_add_pattern(filter, all.substr(start, end - start).c_str());
        start = end + 1;
      }
      gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the reference
      if (index++ == request.filterIndex) gtk_file_chooser_set_filter(chooser, filter);
    }
    const std::string proposed = request.fileName.GetString();
    const size_t slash = proposed.rfind('/');
    std::string folder = request.initialDir.GetString();
    if (slash != std::string::npos) folder = proposed.substr(0, slash);
    if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    const std::string name = slash == std::string::npos ? proposed : proposed.substr(slash + 1);
    if (!request.open && !name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
    std::vector<CString> chosen;
    if (RunModal(dialog, owner) == GTK_RESPONSE_ACCEPT) {
      GSList* files = gtk_file_chooser_get_filenames(chooser);
      for (GSList* it = files; it; it = it->next) {
        chosen.emplace_back(static_cast<const char*>(it->data));
        g_free(it->data);
      }
      g_slist_free(files);
    }
    return chosen;
  }

  // The print box: no printer is reached from here, so a print goes to a PDF file the user names,
  // on a page turned as chosen (portrait first, as printers start).
  PrinterChoice ChoosePrinter() {
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Print", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Print", GTK_RESPONSE_ACCEPT, nullptr);
    const OwnedDialog owned(dialog);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    GtkFileFilter* pdf = gtk_file_filter_new();
    gtk_file_filter_set_name(pdf, "PDF");
    gtk_file_filter_add_pattern(pdf, "*.pdf");
    gtk_file_chooser_add_filter(chooser, pdf);
    gtk_file_chooser_set_current_name(chooser, "print.pdf");
    GtkWidget* orientation = gtk_combo_box_text_new();
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(orientation), "portrait", "Portrait");
    gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(orientation), "landscape", "Landscape");
    gtk_combo_box_set_active(GTK_COMBO_BOX(orientation), 0);
    gtk_file_chooser_set_extra_widget(chooser, orientation);
    PrinterChoice choice;
    if (RunModal(dialog, RootWindowOf(::GetActiveWindow())) == GTK_RESPONSE_ACCEPT) {
      if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
        std::string path = name;
        g_free(name);
        const size_t slash = path.rfind('/');
        if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".pdf";
        choice.confirmed = true;
        choice.pdfPath = path;
        choice.portrait = gtk_combo_box_get_active(GTK_COMBO_BOX(orientation)) != 1;
      }
    }
    return choice;
  }

  std::optional<COLORREF> ChooseColour(const ColorDialogRequest& request) {
    GtkWidget* dialog = gtk_color_chooser_dialog_new(nullptr, nullptr);
    const OwnedDialog owned(dialog);
    const GdkRGBA initial{GetRValue(request.initial) / 255.0, GetGValue(request.initial) / 255.0,
                          GetBValue(request.initial) / 255.0, 1.0};
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &initial);
    std::optional<COLORREF> chosen;
    if (RunModal(dialog, RootWindowOf(request.owner)) == GTK_RESPONSE_OK) {
      GdkRGBA c{};
      gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &c);
      auto channel = [](double v) { return static_cast<BYTE>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
      chosen = RGB(channel(c.red), channel(c.green), channel(c.blue));
    }
    return chosen;
  }

  std::optional<FontChoice> ChooseFontFace(const FontDialogRequest& request) {
    GtkWidget* dialog = gtk_font_chooser_dialog_new(nullptr, nullptr);
    const OwnedDialog owned(dialog);
    // LOGFONT heights are pixels at 96 per inch; Pango sizes are points.
    const LONG pixels = request.initial.lfHeight < 0 ? -request.initial.lfHeight : request.initial.lfHeight;
    if (request.initial.lfFaceName[0]) {
      std::string description = request.initial.lfFaceName;
      if (request.initial.lfWeight >= FW_SEMIBOLD) description += " Bold";
      if (request.initial.lfItalic) description += " Italic";
      description += " " + std::to_string(pixels ? MulDiv(pixels, 72, 96) : 10);
      gtk_font_chooser_set_font(GTK_FONT_CHOOSER(dialog), description.c_str());
    }
    std::optional<FontChoice> chosen;
    if (RunModal(dialog, RootWindowOf(request.owner)) == GTK_RESPONSE_OK) {
      if (PangoFontDescription* font = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog))) {
        FontChoice choice{request.initial, request.color};
        const char* family = pango_font_description_get_family(font);
        std::snprintf(choice.font.lfFaceName, sizeof choice.font.lfFaceName, "%s", family ? family : "");
        const int points = pango_font_description_get_size(font) / PANGO_SCALE;
        if (points > 0) choice.font.lfHeight = -MulDiv(points, 96, 72);
        choice.font.lfWidth = 0;
        choice.font.lfWeight = pango_font_description_get_weight(font) >= PANGO_WEIGHT_SEMIBOLD ? FW_BOLD : FW_NORMAL;
        choice.font.lfItalic = pango_font_description_get_style(font) != PANGO_STYLE_NORMAL;
        chosen = choice;
        pango_font_description_free(font);
      }
    }
    return chosen;
  }

  // GTK runs a loop of its own (waiting for the clipboard's owner): input that arrives meanwhile
  // waits for the next turn of ours, since the caller may hold the layer's locks.
  bool BeginForeignLoop() {
    const bool was = m_inLoop;
    m_inLoop = false;
    return was;
  }
  void EndForeignLoop(bool was) { m_inLoop = was; }
  bool BeginLayerTurn() {
    const bool was = m_inLoop;
    m_inLoop = true;
    RunDeferred();
    return was;
  }
  bool OnUiThread() const { return std::this_thread::get_id() == m_thread; }

  GtkWidget* OverlayFor(HWND root) {
    GtkTopLevel* top = Ensure(root);
    return top ? top->overlay : nullptr;
  }

  bool KeyMessageOf(const GdkEventKey* e, MSG* msg) {
    UINT vk = 0;
    bool extended = false;
    if (!KeyOf(e, &vk, &extended)) return false;
    UINT message = 0, wparamVk = 0;
    const LPARAM lParam = TrackKey(vk, e->type == GDK_KEY_PRESS, e->hardware_keycode, extended, &message, &wparamVk);
    *msg = MSG{};
    msg->hwnd = GetFocus();
    msg->message = message;
    msg->wParam = wparamVk;
    msg->lParam = lParam;
    msg->time = e->time;
    NoteMessageTaken(*msg);
    return true;
  }

  GtkWidgetKeyFilter widgetKeys = nullptr;
  std::deque<GtkWidgetKey> m_widgetKeys;  // the last keys given to native widgets

  bool TakeKeyText(const MSG& keyDown, std::string* text) override {
    for (auto it = m_typed.begin(); it != m_typed.end(); ++it)
      if (it->time == keyDown.time && it->vk == keyDown.wParam && it->lParam == keyDown.lParam) {
        *text = std::move(it->text);
        m_typed.erase(it);
        return true;
      }
    return false;
  }

 private:
  GtkTopLevel* Lookup(HWND hwnd) {
    if (!hwnd || !OnUiThread()) return nullptr;
    auto it = m_tops.find(hwnd);
    return it == m_tops.end() ? nullptr : it->second.get();
  }

  GtkTopLevel* Ensure(HWND hwnd) {
    if (GtkTopLevel* top = Lookup(hwnd)) return top;
    DWORD style = 0, exStyle = 0;
    {
      std::lock_guard lock(System().mutex);
      WindowRecord* w = FindQuiet(hwnd);
      if (!w || w->parent || w->messageOnly) return nullptr;
      style = w->style, exStyle = w->exStyle;
    }
    auto top = std::make_unique<GtkTopLevel>();
    top->backend = this;
    top->hwnd = hwnd;
    // Menus, tooltips and drop-downs stay out of the window manager's hands, as on Windows.
    const bool popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    top->window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(top->window), FALSE);
    if (popup || (exStyle & WS_EX_TOOLWINDOW)) gtk_window_set_skip_taskbar_hint(GTK_WINDOW(top->window), TRUE);
    if (popup) gtk_window_set_accept_focus(GTK_WINDOW(top->window), FALSE);
    top->area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(top->area, TRUE);
    gtk_widget_add_events(top->area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                         GDK_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_ENTER_NOTIFY_MASK |
                                         GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    top->overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(top->overlay), top->area);
    gtk_container_add(GTK_CONTAINER(top->window), top->overlay);
    g_object_set_data(G_OBJECT(top->area), "korvix-im-context", m_im);
    GtkTopLevel* raw = top.get();
    g_signal_connect(top->area, "draw", G_CALLBACK(OnDraw), raw);
    g_signal_connect(top->area, "motion-notify-event", G_CALLBACK(OnMotion), raw);
    g_signal_connect(top->area, "button-press-event", G_CALLBACK(OnButton), raw);
    g_signal_connect(top->area, "button-release-event", G_CALLBACK(OnButton), raw);
    g_signal_connect(top->area, "scroll-event", G_CALLBACK(OnScroll), raw);
    g_signal_connect(top->area, "leave-notify-event", G_CALLBACK(OnLeave), raw);
    g_signal_connect(top->window, "key-press-event", G_CALLBACK(OnKey), raw);
    g_signal_connect(top->window, "key-release-event", G_CALLBACK(OnKey), raw);
    g_signal_connect(top->window, "configure-event", G_CALLBACK(OnConfigure), raw);
    g_signal_connect(top->window, "window-state-event", G_CALLBACK(OnWindowState), raw);
    g_signal_connect(top->window, "delete-event", G_CALLBACK(OnDelete), raw);
    g_signal_connect(top->window, "focus-in-event", G_CALLBACK(OnFocusIn), raw);
    g_signal_connect(top->window, "focus-out-event", G_CALLBACK(OnFocusOut), raw);
    // Drops from other programs (and the program's own drags, seen through GTK).
    gtk_drag_dest_set(top->area, static_cast<GtkDestDefaults>(0), nullptr, 0,
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK));
    gtk_drag_dest_add_text_targets(top->area);
    g_signal_connect(top->area, "drag-motion", G_CALLBACK(OnDropMotion), raw);
    g_signal_connect(top->area, "drag-leave", G_CALLBACK(OnDropLeave), raw);
    g_signal_connect(top->area, "drag-drop", G_CALLBACK(OnDropDrop), raw);
    g_signal_connect(top->area, "drag-data-received", G_CALLBACK(OnDropData), raw);
    g_signal_connect(top->area, "drag-data-get", G_CALLBACK(OnDragDataGet), raw);
    g_signal_connect(top->area, "drag-end", G_CALLBACK(OnDragEnd), raw);
    g_signal_connect(top->area, "drag-failed", G_CALLBACK(OnDragFailed), raw);
    m_tops.emplace(hwnd, std::move(top));
    return raw;
  }

  void Forget(HWND hwnd) {
    GtkTopLevel* top = Lookup(hwnd);
    if (!top) return;
    if (m_hover == hwnd) m_hover = nullptr;
    auto owned = std::move(m_tops[hwnd]);
    m_tops.erase(hwnd);
    g_signal_handlers_disconnect_by_data(top->area, top);
    g_signal_handlers_disconnect_by_data(top->window, top);
    if (m_imClient && m_imClient == gtk_widget_get_window(top->area)) {
      gtk_im_context_set_client_window(m_im, nullptr);
      m_imClient = nullptr;
    }
    gtk_widget_destroy(top->window);
  }

  static void OnWindowDestroyed(HWND hwnd, void* context) { static_cast<GtkDisplayBackend*>(context)->Forget(hwnd); }

  void Place(GtkTopLevel& top, const RECT& r) {
    const int width = std::max(1, static_cast<int>(r.right - r.left));
    const int height = std::max(1, static_cast<int>(r.bottom - r.top));
    const RECT want{r.left, r.top, r.left + width, r.top + height};
    if (std::memcmp(&want, &top.placed, sizeof want) == 0) return;
    const bool moved = want.left != top.placed.left || want.top != top.placed.top;
    const bool sized = (want.right - want.left) != (top.placed.right - top.placed.left) ||
                       (want.bottom - want.top) != (top.placed.bottom - top.placed.top);
    top.placed = want;
    if (moved) gtk_window_move(GTK_WINDOW(top.window), want.left, want.top);
    if (sized) {
      gtk_window_set_default_size(GTK_WINDOW(top.window), width, height);
      gtk_window_resize(GTK_WINDOW(top.window), width, height);
    }
  }

  // Work for the layer that GTK asked for outside the main loop (while a backend call, made
  // under the layer's lock, was in GTK) waits for the next turn.
  void Run(std::function<void()> work) {
    if (m_inLoop) {
      work();
      return;
    }
    m_deferred.push_back(std::move(work));
    Wake();
  }

  void RunDeferred() {
    while (!m_deferred.empty()) {
      auto work = std::move(m_deferred.front());
      m_deferred.pop_front();
      work();
    }
  }

  static gboolean OnTimeout(gpointer data) {
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
  }

  // ---- monitors ------------------------------------------------------------------------------

  static void FeedMonitors() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return;
    std::vector<MonitorLayout> layouts;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    const int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i) {
      GdkMonitor* m = gdk_display_get_monitor(display, i);
      GdkRectangle geometry{}, work{};
      gdk_monitor_get_geometry(m, &geometry);
      gdk_monitor_get_workarea(m, &work);
      MonitorLayout layout;
      layout.monitor = RECT{geometry.x, geometry.y, geometry.x + geometry.width, geometry.y + geometry.height};
      layout.work = RECT{work.x, work.y, work.x + work.width, work.y + work.height};
      layout.primary = primary ? m == primary : i == 0;
      layout.deviceName = "\\\\.\\DISPLAY" + std::to_string(i + 1);
      layouts.push_back(layout);
    }
    SetMonitorLayouts(layouts);
    for (const auto& layout : layouts)
      if (layout.primary)
        SetScreenSize(layout.monitor.right - layout.monitor.left, layout.monitor.bottom - layout.monitor.top);
  }

  static void OnMonitorsChanged(GdkScreen*, gpointer data) {
    static_cast<GtkDisplayBackend*>(data)->Run([] { FeedMonitors(); });
  }

  // ---- drawing -------------------------------------------------------------------------------

  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    auto surface = top->surface.lock();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (!surface || !surface->surface) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      return TRUE;
    }
    // GTK has clipped to what was queued: the copy is the dirty rectangle only.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_surface_flush(surface->surface);
    cairo_set_source_surface(cr, surface->surface, 0, 0);
    cairo_rectangle(cr, 0, 0, surface->width, surface->height);
    cairo_fill(cr);
    return TRUE;
  }

  // ---- pointer -------------------------------------------------------------------------------

  POINT ScreenPoint(const GtkTopLevel& top, double x, double y) const {
    RECT r{};
    GetWindowRect(top.hwnd, &r);
    return POINT{r.left + static_cast<LONG>(x), r.top + static_cast<LONG>(y)};
  }

  void SetModifierKeys(guint state) {
    std::lock_guard lock(System().mutex);
    auto& keys = System().keys;
    auto set = [&](UINT vk, bool down) { keys[vk] = static_cast<BYTE>(down ? (keys[vk] | 0x80) : (keys[vk] & 0x7F)); };
    set(VK_SHIFT, state & GDK_SHIFT_MASK);
    set(VK_CONTROL, state & GDK_CONTROL_MASK);
    set(VK_MENU, state & GDK_MOD1_MASK);
  }

  void MovedTo(POINT screen) {
    const HWND target = SendMouseInput(WM_MOUSEMOVE, screen);
    if (target != m_hover) {
      LeaveHover();
      m_hover = target;
    }
    if (target) StartHoverTimer(target, screen);
    RefreshCursor();
  }

  // WM_MOUSELEAVE for a window that asked for it and the pointer left.
  void LeaveHover() {
    if (!m_hover) return;
    bool post = false;
    {
      std::lock_guard lock(System().mutex);
      auto& tracking = System().mouseTracking;
      if (auto it = tracking.find(m_hover); it != tracking.end() && (it->second & TME_LEAVE)) {
        post = true;
        if (!(it->second &= ~static_cast<DWORD>(TME_LEAVE | TME_HOVER))) tracking.erase(it);
      }
    }
    if (post) PostMessage(m_hover, WM_MOUSELEAVE, 0, 0);
    if (m_hoverTimer) g_source_remove(m_hoverTimer), m_hoverTimer = 0;
    m_hover = nullptr;
  }

  void StartHoverTimer(HWND target, POINT screen) {
    DWORD ms = 0;
    {
      std::lock_guard lock(System().mutex);
      auto it = System().mouseTracking.find(target);
      if (it == System().mouseTracking.end() || !(it->second & TME_HOVER)) return;
      auto t = System().hoverTimes.find(target);
      ms = t == System().hoverTimes.end() || t->second == HOVER_DEFAULT ? 400 : t->second;
    }
    if (m_hoverTimer) g_source_remove(m_hoverTimer);
    m_hoverPoint = screen;
    m_hoverTimer = g_timeout_add(ms, &GtkDisplayBackend::OnHoverTimer, this);
  }

  static gboolean OnHoverTimer(gpointer data) {
    auto* self = static_cast<GtkDisplayBackend*>(data);
    self->m_hoverTimer = 0;
    const HWND target = self->m_hover;
    if (!target) return G_SOURCE_REMOVE;
    {
      std::lock_guard lock(System().mutex);
      auto& tracking = System().mouseTracking;
      auto it = tracking.find(target);
      if (it == tracking.end() || !(it->second & TME_HOVER)) return G_SOURCE_REMOVE;
      if (!(it->second &= ~static_cast<DWORD>(TME_HOVER))) tracking.erase(it);
    }
    POINT client = self->m_hoverPoint;
    ScreenToClient(target, &client);
    PostMessage(target, WM_MOUSEHOVER, 0, MAKELPARAM(client.x, client.y));
    return G_SOURCE_REMOVE;
  }

  void RefreshCursor() {
    if (!m_hover) return;
    const HWND root = [&] {
      std::lock_guard lock(System().mutex);
      return RootOf(m_hover);
    }();
    GtkTopLevel* top = Lookup(root);
    if (!top) return;
    const CursorShape shape = CursorShapeOf(WindowCursor(m_hover));
    if (shape == top->cursor) return;
    top->cursor = shape;
    GdkWindow* gdkWindow = gtk_widget_get_window(top->area);
    if (!gdkWindow) return;
    GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow), GtkCursorNameOf(shape));
    gdk_window_set_cursor(gdkWindow, cursor);
    if (cursor) g_object_unref(cursor);
  }

  static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    const POINT screen = self->ScreenPoint(*top, e->x, e->y);
    const guint state = e->state;
    const HWND hwnd = top->hwnd;
    self->Run([self, hwnd, screen, state] {
      if (!self->Lookup(hwnd)) return;
      self->SetModifierKeys(state);
      self->MovedTo(screen);
    });
    return TRUE;
  }

  static UINT ButtonMessage(guint button, bool press) {
    switch (button) {
      case 1: return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      case 2: return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      case 3: return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      default: return 0;
    }
  }

  // A second press soon enough and near enough is a double click for classes that want one,
  // counted here (not by GTK) so the message order is Windows' own: down, up, double click, up.
  // Soon and near are the layer's (GetDoubleClickTime, the double-click rectangle centred on the
  // first press), which controls that tell a click from a double click wait by.
  // Both presses go to one window, as on Windows: a quick click where another window just was is
  // a click of its own.
  UINT PressMessage(guint button, POINT screen, guint32 time) {
    UINT message = ButtonMessage(button, true);
    HWND target = GetCapture();
    const bool captured = target != nullptr;
    if (!target) target = WindowFromPoint(screen);
    const bool isDouble = button == m_lastButton && target == m_lastPressWindow &&
                          time - m_lastPressTime <= GetDoubleClickTime() &&
                          std::abs(screen.x - m_lastPress.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                          std::abs(screen.y - m_lastPress.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    m_lastButton = isDouble ? 0 : button;
    m_lastPressTime = time;
    m_lastPress = screen;
    m_lastPressWindow = target;
    if (!isDouble) return message;
    // A caption or border is double-clicked whatever the class asks for.
    const bool nonClient =
        !captured && target && SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTCLIENT;
    std::lock_guard lock(System().mutex);
    WindowRecord* w = FindQuiet(target);
    if (w && (nonClient || (w->cls && (w->cls->style & CS_DBLCLKS)))) message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    return message;
  }

  static gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;  // counted ourselves
    const bool press = e->type == GDK_BUTTON_PRESS;
    if (!ButtonMessage(e->button, press)) return TRUE;
    if (press) gtk_widget_grab_focus(top->area);
    const POINT screen = self->ScreenPoint(*top, e->x, e->y);
    const guint button = e->button, state = e->state, time = e->time;
    const int rootX = static_cast<int>(e->x_root), rootY = static_cast<int>(e->y_root);
    const HWND hwnd = top->hwnd;
    self->Run([=] {
      GtkTopLevel* t = self->Lookup(hwnd);
      if (!t) return;
      self->SetModifierKeys(state);
      const UINT message = press ? self->PressMessage(button, screen, time) : ButtonMessage(button, false);
      const HWND target = SendMouseInput(message, screen);
      if (message != WM_LBUTTONDOWN || target != hwnd || GetCapture()) return;
      // The layer draws the frame; dragging its caption or border moves or sizes the real window.
      const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      t = self->Lookup(hwnd);
      if (!t) return;
      if (hit == HTCAPTION) {
        gtk_window_begin_move_drag(GTK_WINDOW(t->window), 1, rootX, rootY, time);
      } else if (hit == HTBORDER && (GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        const int edge = 8;
        const bool left = screen.x < r.left + edge, right = screen.x >= r.right - edge;
        const bool upper = screen.y < r.top + edge, lower = screen.y >= r.bottom - edge;
        GdkWindowEdge gdkEdge = upper ? (left ? GDK_WINDOW_EDGE_NORTH_WEST : right ? GDK_WINDOW_EDGE_NORTH_EAST
                                                                                   : GDK_WINDOW_EDGE_NORTH)
                                : lower ? (left ? GDK_WINDOW_EDGE_SOUTH_WEST : right ? GDK_WINDOW_EDGE_SOUTH_EAST
                                                                                     : GDK_WINDOW_EDGE_SOUTH)
                                        : left ? GDK_WINDOW_EDGE_WEST : GDK_WINDOW_EDGE_EAST;
        gtk_window_begin_resize_drag(GTK_WINDOW(t->window), gdkEdge, 1, rootX, rootY, time);
      }
    });
    return TRUE;
  }

  static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    UINT message = WM_MOUSEWHEEL;
    int delta = 0;
    switch (e->direction) {
      case GDK_SCROLL_UP: delta = 120; break;
      case GDK_SCROLL_DOWN: delta = -120; break;
      case GDK_SCROLL_LEFT: message = WM_MOUSEHWHEEL, delta = -120; break;
      case GDK_SCROLL_RIGHT: message = WM_MOUSEHWHEEL, delta = 120; break;
      case GDK_SCROLL_SMOOTH: delta = static_cast<int>(-e->delta_y * 120); break;
    }
    if (!delta) return TRUE;
    const POINT screen = self->ScreenPoint(*top, e->x, e->y);
    const guint state = e->state;
    self->Run([=] {
      self->SetModifierKeys(state);
      SendMouseInput(message, screen, delta);
    });
    return TRUE;
  }

  static gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    if (e->mode != GDK_CROSSING_NORMAL) return FALSE;  // grabs do not move the pointer
    GtkDisplayBackend* self = top->backend;
    self->Run([self] { self->LeaveHover(); });
    return FALSE;
  }

  // ---- keyboard ------------------------------------------------------------------------------

  static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    UINT vk = 0;
    bool extended = false;
    self->KeyOf(e, &vk, &extended);
    const bool down = e->type == GDK_KEY_PRESS;
    // A native widget with the focus (a page) takes its keys after the layer's filters had them,
    // as long as the layer's focus is still in it; keys outside the main loop's turn go straight in.
    if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->window)); focus && focus != top->area) {
      if (!self->m_inLoop || !vk) return FALSE;
      // A widget that did not use a key hands the same event back to the window (once): it is
      // filtered once.
      const GtkWidgetKey seen{e->time, e->hardware_keycode, e->type, e->state};
      for (auto it = self->m_widgetKeys.begin(); it != self->m_widgetKeys.end(); ++it)
        if (std::memcmp(&seen, &*it, sizeof seen) == 0) {
          self->m_widgetKeys.erase(it);
          return FALSE;
        }
      self->m_widgetKeys.push_back(seen);
      if (self->m_widgetKeys.size() > 16) self->m_widgetKeys.pop_front();
      if (self->widgetKeys && self->widgetKeys(focus, nullptr) >= 0) {
        MSG msg{};
        self->KeyMessageOf(e, &msg);
        return self->widgetKeys(focus, &msg) > 0;
      }
      // The layer's focus moved elsewhere: the key is the layer's.
      gtk_widget_grab_focus(top->area);
    }
    // The input method sees every key first. A key it simply types (its commit is the key's own
    // character) stays a plain key; one it composes with becomes VK_PROCESSKEY, and what it
    // commits arrives as input-method characters.
    // A window that closed its input method takes keys as plain letters.
    HWND focus = GetFocus();
    const bool inputMethodOpen = Platform::InputMethodOpenFor(focus ? focus : top->hwnd);
    if (GdkWindow* client = gtk_widget_get_window(top->area); client != self->m_imClient) {
      self->m_imClient = client;
      gtk_im_context_set_client_window(self->m_im, client);
      gtk_im_context_focus_in(self->m_im);
    }
    self->m_filtering = true;
    self->m_filterCommit.clear();
    const bool composed = inputMethodOpen && gtk_im_context_filter_keypress(self->m_im, e);
    self->m_filtering = false;
    if (composed) {
      std::string own;
      if (const gunichar c = gdk_keyval_to_unicode(e->keyval); down && c >= 0x20 && c != 0x7F) AppendGtkUnichar(own, c);
      if (own.empty() || self->m_filterCommit != own) {
        const guint16 code = e->hardware_keycode;
        std::string committed = std::move(self->m_filterCommit);
        self->Run([self, code, down, vk, extended, committed = std::move(committed)]() mutable {
          if (down) {
            HWND target = GetFocus();
            if (!target) target = GetActiveWindow();
            if (target && vk) Platform::NoteProcessedKey(target, vk);
            self->PostKey(VK_PROCESSKEY, true, code, false, std::string());
          } else if (vk) {
            // A key let go while composing still comes up: Shift or Ctrl must not stay held.
            self->PostKey(vk, false, code, extended, std::string());
          }
          self->PostImeText(committed);
        });
        return TRUE;
      }
    }
    if (!vk) return FALSE;
    std::string text;
    if (down) {
      const bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
      const gunichar c = gdk_keyval_to_unicode(e->keyval);
      if (ctrl && vk >= 'A' && vk <= 'Z')
        text.push_back(static_cast<char>(vk - 'A' + 1));
      else if (c == '\r' || c == '\b' || c == '\t' || c == 27 || (c >= 0x20 && c != 0x7F && !ctrl))
        AppendGtkUnichar(text, c);
    }
    const guint16 keycode = e->hardware_keycode;
    self->Run([self, vk, down, keycode, extended, text = std::move(text)]() mutable {
      self->PostKey(vk, down, keycode, extended, std::move(text));
    });
    return TRUE;
  }

  // The virtual key of a GTK key event: the unshifted symbol of its position (Shift+1 is still '1').
  bool KeyOf(const GdkEventKey* e, UINT* vk, bool* extended) {
    guint plain = e->keyval;
    gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()), e->hardware_keycode,
                                        static_cast<GdkModifierType>(0), e->group, &plain, nullptr, nullptr, nullptr);
    *vk = GtkVirtualKeyOf(plain);
    if (!*vk) *vk = GtkVirtualKeyOf(e->keyval);
    *extended = (*vk >= VK_PRIOR && *vk <= VK_DOWN) || *vk == VK_INSERT || *vk == VK_DELETE || *vk == VK_RCONTROL ||
                *vk == VK_RMENU || *vk == VK_DIVIDE;
    return *vk != 0;
  }

  // Records a key going down or up in the layer's key state; the message and lParam it posts as.
  LPARAM TrackKey(UINT vk, bool down, guint16 keycode, bool extended, UINT* messageOut, UINT* wparamVkOut) {
    bool alt, wasDown;
    {
      std::lock_guard lock(System().mutex);
      auto& keys = System().keys;
      BYTE& k = keys[vk & 0xFF];
      wasDown = (k & 0x80) != 0;
      if (down) {
        if (!wasDown) k ^= 0x01;
        k |= 0x80;
      } else {
        k &= 0x7F;
      }
      if (vk == VK_LSHIFT || vk == VK_RSHIFT) keys[VK_SHIFT] = k;
      if (vk == VK_LCONTROL || vk == VK_RCONTROL) keys[VK_CONTROL] = k;
      if (vk == VK_LMENU || vk == VK_RMENU) keys[VK_MENU] = k;
      alt = (keys[VK_MENU] & 0x80) != 0;
    }
    // Left and right modifiers reach windows as the generic key, as on Windows.
    UINT wparamVk = vk;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) wparamVk = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) wparamVk = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU) wparamVk = VK_MENU;
    const bool sys = alt && !(GetKeyState(VK_CONTROL) < 0) && wparamVk != VK_MENU;
    const UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    const DWORD scan = static_cast<DWORD>(keycode > 8 ? keycode - 8 : 0) & 0xFF;
    DWORD bits = 1 | (scan << 16) | (extended ? 1u << 24 : 0) | (alt ? 1u << 29 : 0);
    if (down ? wasDown : true) bits |= 1u << 30;
    if (!down) bits |= 1u << 31;
    if (messageOut) *messageOut = message;
    if (wparamVkOut) *wparamVkOut = wparamVk;
    return static_cast<LPARAM>(bits);
  }

  void PostKey(UINT vk, bool down, guint16 keycode, bool extended, std::string text) {
    UINT message = 0, wparamVk = 0;
    const LPARAM lParam = TrackKey(vk, down, keycode, extended, &message, &wparamVk);
    // The key's window is the focus when the program takes it, not now: keys typed ahead of an
    // Enter that moves the focus follow it.
    const DWORD time = GetTickCount();
    if (down) {
      m_typed.push_back(GtkTypedKey{time, wparamVk, lParam, std::move(text)});
      if (m_typed.size() > 64) m_typed.pop_front();  // keys nobody translated
    }
    PostToFocus(message, wparamVk, lParam, time);
  }

  static void OnImCommit(GtkIMContext*, const char* text, gpointer data) {
    auto* self = static_cast<GtkDisplayBackend*>(data);
    if (!text) return;
    if (self->m_filtering) {
      self->m_filterCommit += text;
      return;
    }
    std::string committed = text;
    self->Run([self, committed] { self->PostImeText(committed); });
  }

  // Committed text goes to the focus window as Windows' input method gives it.
  void PostImeText(const std::string& text) { Platform::CommitInputMethodText(text); }

  // The input method's candidates open below the focus window's client origin (the layer keeps
  // no caret position of its own).
  void FollowFocusWithInputMethod(GtkTopLevel& top) {
    m_imClient = gtk_widget_get_window(top.area);
    gtk_im_context_set_client_window(m_im, m_imClient);
    HWND focus = GetFocus();
    if (!focus) return;
    POINT p{0, 0};
    ClientToScreen(focus, &p);
    RECT root{};
    GetWindowRect(top.hwnd, &root);
    RECT client{};
    GetClientRect(focus, &client);
    GdkRectangle where{p.x - root.left, p.y - root.top, 1, std::min<int>(client.bottom, 24)};
    gtk_im_context_set_cursor_location(m_im, &where);
  }

  // ---- the window manager's doings ------------------------------------------------------------

  static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    int x = e->x, y = e->y;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    const RECT now{x, y, x + e->width, y + e->height};
    if (std::memcmp(&now, &top->placed, sizeof now) == 0 || top->iconified) return FALSE;
    top->placed = now;  // what the window manager made of it holds
    const HWND hwnd = top->hwnd;
    self->Run([hwnd, now] {
      RECT layer{};
      if (!GetWindowRect(hwnd, &layer) || std::memcmp(&layer, &now, sizeof now) == 0) return;
      SetWindowPos(hwnd, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    });
    return FALSE;
  }

  static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    if (!(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    const bool iconified = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    top->iconified = iconified;
    const HWND hwnd = top->hwnd;
    top->backend->Run([hwnd, iconified] {
      if (static_cast<bool>(IsIconic(hwnd)) != iconified)
        SendMessage(hwnd, WM_SYSCOMMAND, iconified ? SC_MINIMIZE : SC_RESTORE, 0);
    });
    return FALSE;
  }

  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    const HWND hwnd = top->hwnd;
    // The program decides; the GTK window goes when the window is destroyed.
    top->backend->Run([hwnd] { SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
    return TRUE;
  }

  static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    const HWND hwnd = top->hwnd;
    self->m_imClient = gtk_widget_get_window(top->area);
    gtk_im_context_set_client_window(self->m_im, self->m_imClient);
    gtk_im_context_focus_in(self->m_im);
    self->Run([self, hwnd] {
      if (GetActiveWindow() != hwnd && IsWindowEnabled(hwnd)) SetActiveWindow(hwnd);
      if (GtkTopLevel* t = self->Lookup(hwnd)) self->FollowFocusWithInputMethod(*t);
    });
    return FALSE;
  }

  static gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    gtk_im_context_focus_out(top->backend->m_im);
    // The program's own drag holds the keyboard by a grab while it runs: the focus that takes
    // stays the program's, and closing menus for it would close the next one opened after the drag.
    if (top->backend->m_drag.active) return FALSE;
    // Another of the program's windows may take the focus next; only when none does is the
    // program deactivated. A window manager hands the focus on in steps (to a window of its own
    // while it maps or unmaps one of ours), so the check waits a moment past the last focus-out:
    // a box that hides when it loses the activation keeps what is being typed into it.
    GtkDisplayBackend* self = top->backend;
    if (self->m_deactivationCheck) g_source_remove(self->m_deactivationCheck);
    self->m_deactivationCheck = g_timeout_add(kDeactivationGraceMs, &GtkDisplayBackend::CheckDeactivated, self);
    return FALSE;
  }

 public:
  // A drag the program starts: a GTK drag from the source's top-level, offering its text to
  // other programs; drops on the program's own windows get every format. Runs GTK's loop until
  // the drag ends.
  DROPEFFECT RunDrag(const DragRequest& request) {
    if (!OnUiThread() || !request.data) return DROPEFFECT_NONE;
    HWND root = nullptr;
    {
      std::lock_guard lock(System().mutex);
      root = request.source ? RootOf(request.source) : nullptr;
    }
    GtkTopLevel* top = Lookup(root);
    if (!top || m_drag.active) return DROPEFFECT_NONE;
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    GdkEvent* current = gtk_get_current_event();
    m_drag = GtkOwnDrag{};
    m_drag.active = true;
    m_drag.request = request;
    m_drag.context = gtk_drag_begin_with_coordinates(top->area, list, GtkDragActionsOf(request.allowed), 1, current,
                                                     -1, -1);
    if (current) gdk_event_free(current);
    gtk_target_list_unref(list);
    if (!m_drag.context) {
      m_drag = GtkOwnDrag{};
      return DROPEFFECT_NONE;
    }
    // The drag's loop holds the pointer from here on, as the system's own drag loop takes the
    // capture: the window that held it (a list box tracking its press) hears that it lost it,
    // or it would go on tracking the pointer with no button held once the drag is over.
    if (GetCapture()) ReleaseCapture();
    const bool was = BeginForeignLoop();
    while (!m_drag.ended) g_main_context_iteration(nullptr, TRUE);
    EndForeignLoop(was);
    // The drag took the release of the button that began it: once it is over the button is up,
    // or the next press would be taken for one made while it is held.
    {
      std::lock_guard lock(System().mutex);
      System().keys[VK_LBUTTON] &= 0x7F;
    }
    NoteMessageTaken(MSG{nullptr, WM_LBUTTONUP, 0, 0, GetTickCount(), {}});
    DROPEFFECT result = DROPEFFECT_NONE;
    if (m_drag.droppedHere)
      result = m_drag.localEffect;
    else if (!m_drag.failed)
      result = GtkDropEffectsOf(m_drag.selected) & request.allowed;
    m_drag = GtkOwnDrag{};
    return result;
  }

 private:
  struct GtkOwnDrag {
    bool active = false;
    bool ended = false;
    bool failed = false;
    bool droppedHere = false;
    DragRequest request{};
    GdkDragContext* context = nullptr;
    GdkDragAction selected = static_cast<GdkDragAction>(0);
    DROPEFFECT localEffect = DROPEFFECT_NONE;
  };
  // The drag passing over the program's windows, wherever it came from.
  struct GtkIncomingDrop {
    GdkDragContext* context = nullptr;
    bool haveData = false;
    bool asked = false;
    bool dropping = false;
    bool leavePending = false;
    std::string text;
    COleDropTarget* target = nullptr;
    HWND targetWnd = nullptr;
    DROPEFFECT effect = DROPEFFECT_NONE;
    int x = 0, y = 0;
    guint time = 0;
    GtkTopLevel* top = nullptr;
  };

  // The program's own drag, seen from either end: GTK gives the drop side a context of its own,
  // which names a source widget only when the drag comes from this program.
  bool OwnDrag(GdkDragContext* context) const {
    return m_drag.active && context && (context == m_drag.context || gtk_drag_get_source_widget(context) != nullptr);
  }

  void FillDropData(COleDataObject& data, COleDataSource& holder) {
    if (OwnDrag(m_drop.context)) {
      data.Attach(m_drag.request.data);
      return;
    }
    GtkFillDropText(holder, m_drop.text);
    data.Attach(&holder);
  }

  static COleDropTarget* DropTargetUnder(POINT screen, HWND* window) {
    for (HWND h = WindowFromPoint(screen); h; h = GetParent(h))
      if (COleDropTarget* t = DropTargetOf(h)) {
        *window = h;
        return t;
      }
    *window = nullptr;
    return nullptr;
  }

  void LeaveDropTarget() {
    if (m_drop.target) m_drop.target->OnDragLeave(CWnd::FromHandle(m_drop.targetWnd));
    m_drop.target = nullptr;
    m_drop.targetWnd = nullptr;
  }

  DROPEFFECT DropOver(GtkTopLevel& top, int x, int y, DROPEFFECT offered) {
    const POINT screen = ScreenPoint(top, x, y);
    {
      // The drag holds the pointer, so no motion reaches the windows; the cursor still follows it
      // for targets that ask where it is.
      std::lock_guard lock(System().mutex);
      SetCursorLocked(screen);
    }
    HWND under = nullptr;
    COleDropTarget* target = DropTargetUnder(screen, &under);
    POINT client = screen;
    if (under) ScreenToClient(under, &client);
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const DWORD keyState =
        MK_LBUTTON | GtkDragKeyStateOf(static_cast<GdkModifierType>(gdk_keymap_get_modifier_state(keymap)));
    COleDataObject data;
    COleDataSource holder;
    FillDropData(data, holder);
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (target != m_drop.target || under != m_drop.targetWnd) {
      LeaveDropTarget();
      m_drop.target = target, m_drop.targetWnd = under;
      if (target) effect = target->OnDragEnter(CWnd::FromHandle(under), &data, keyState, CPoint(client));
    } else if (target) {
      effect = target->OnDragOver(CWnd::FromHandle(under), &data, keyState, CPoint(client));
    }
    return effect & offered;
  }

  DROPEFFECT DropHere(GtkTopLevel& top, int x, int y, DROPEFFECT offered) {
    const DROPEFFECT effect = DropOver(top, x, y, offered);
    if (!m_drop.target || effect == DROPEFFECT_NONE) {
      LeaveDropTarget();
      return DROPEFFECT_NONE;
    }
    POINT client = ScreenPoint(top, x, y);
    ScreenToClient(m_drop.targetWnd, &client);
    COleDataObject data;
    COleDataSource holder;
    FillDropData(data, holder);
    CWnd* wnd = CWnd::FromHandle(m_drop.targetWnd);
    DROPEFFECT dropped = m_drop.target->OnDropEx(wnd, &data, effect, offered, CPoint(client));
    if (dropped == static_cast<DROPEFFECT>(-1))
      dropped = m_drop.target->OnDrop(wnd, &data, effect, CPoint(client)) ? effect : DROPEFFECT_NONE;
    m_drop.target = nullptr;
    m_drop.targetWnd = nullptr;
    return dropped & offered;
  }

 public:
  // Test support: a drop at a point of a top-level, as a finished GTK drop delivers it.
  DROPEFFECT DropAt(HWND root, int x, int y, DROPEFFECT offered, const std::string& text) {
    m_drop.text = text;
    m_drop.haveData = true;
    GtkTopLevel* top = Lookup(root);
    const DROPEFFECT result = top ? DropHere(*top, x, y, offered) : DROPEFFECT_NONE;
    m_drop = GtkIncomingDrop{};
    return result;
  }

 private:
  // The drop under way for this drag (a new one when another drag comes in), at the pointer's place
  // and time of this event, with no leave pending.
  GtkIncomingDrop& DropAt(GtkTopLevel* top, GdkDragContext* context, gint x, gint y, guint time) {
    if (m_drop.context != context) {
      LeaveDropTarget();
      m_drop = GtkIncomingDrop{};
      m_drop.context = context;
      m_drop.top = top;
      if (OwnDrag(context)) m_drop.haveData = true;
    }
    m_drop.leavePending = false;
    m_drop.x = x, m_drop.y = y, m_drop.time = time, m_drop.top = top;
    return m_drop;
  }

  static gboolean OnDropMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    GtkIncomingDrop& d = self->DropAt(top, context, x, y, time);
    if (!d.haveData) {
      // Other programs' text comes first; the answer follows when it arrives.
      if (!d.asked) {
        d.asked = true;
        GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
        if (target == GDK_NONE) {
          gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
          return FALSE;
        }
        gtk_drag_get_data(widget, context, target, time);
      }
      return TRUE;
    }
    const DROPEFFECT offered = GtkDropEffectsOf(gdk_drag_context_get_actions(context));
    d.effect = self->DropOver(*top, x, y, offered);
    gdk_drag_status(context, GtkDragAnswerOf(d.effect), time);
    return TRUE;
  }

  static void OnDropLeave(GtkWidget*, GdkDragContext* context, guint, gpointer data) {
    // GTK says leave just before a drop as well: the target only hears it when no drop follows.
    auto* self = static_cast<GtkTopLevel*>(data)->backend;
    if (self->m_drop.context != context) return;
    self->m_drop.leavePending = true;
    g_idle_add(&GtkDisplayBackend::FinishDropLeave, self);
  }

  static gboolean FinishDropLeave(gpointer data) {
    auto* self = static_cast<GtkDisplayBackend*>(data);
    if (self->m_drop.leavePending && !self->m_drop.dropping) {
      self->LeaveDropTarget();
      self->m_drop = GtkIncomingDrop{};
    }
    return G_SOURCE_REMOVE;
  }

  static gboolean OnDropDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    GtkIncomingDrop& d = self->DropAt(top, context, x, y, time);
    d.dropping = true;
    if (d.haveData && self->OwnDrag(context)) {
      self->FinishDrop(context, time);
      return TRUE;
    }
    GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
    if (target == GDK_NONE) {
      gtk_drag_finish(context, FALSE, FALSE, time);
      self->LeaveDropTarget();
      self->m_drop = GtkIncomingDrop{};
      return TRUE;
    }
    gtk_drag_get_data(widget, context, target, time);
    return TRUE;
  }

  void FinishDrop(GdkDragContext* context, guint time) {
    const DROPEFFECT offered = GtkDropEffectsOf(gdk_drag_context_get_actions(context));
    const DROPEFFECT effect = m_drop.top ? DropHere(*m_drop.top, m_drop.x, m_drop.y, offered) : DROPEFFECT_NONE;
    if (OwnDrag(context)) {
      m_drag.droppedHere = true;
      m_drag.localEffect = effect;
    }
    gtk_drag_finish(context, effect != DROPEFFECT_NONE, effect == DROPEFFECT_MOVE, time);
    m_drop = GtkIncomingDrop{};
  }

  static void OnDropData(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint,
                         guint time, gpointer data) {
    auto* top = static_cast<GtkTopLevel*>(data);
    GtkDisplayBackend* self = top->backend;
    GtkIncomingDrop& d = self->m_drop;
    if (d.context != context) return;
    if (guchar* text = gtk_selection_data_get_text(selection)) {
      d.text = reinterpret_cast<const char*>(text);
      g_free(text);
    }
    d.haveData = true;
    if (d.dropping) {
      self->FinishDrop(context, time);
      return;
    }
    const DROPEFFECT offered = GtkDropEffectsOf(gdk_drag_context_get_actions(context));
    d.effect = self->DropOver(*d.top, d.x, d.y, offered);
    gdk_drag_status(context, GtkDragAnswerOf(d.effect), d.time);
  }

  static void OnDragDataGet(GtkWidget*, GdkDragContext* context, GtkSelectionData* selection, guint, guint,
                            gpointer data) {
    auto* self = static_cast<GtkTopLevel*>(data)->backend;
    if (!self->OwnDrag(context)) return;
    const std::string text = GtkDragTextOf(self->m_drag.request.data->Formats());
    gtk_selection_data_set_text(selection, text.c_str(), static_cast<gint>(text.size()));
  }

  static void OnDragEnd(GtkWidget*, GdkDragContext* context, gpointer data) {
    auto* self = static_cast<GtkTopLevel*>(data)->backend;
    if (!self->OwnDrag(context)) return;
    self->m_drag.selected = gdk_drag_context_get_selected_action(context);
    self->m_drag.ended = true;
  }

  static gboolean OnDragFailed(GtkWidget*, GdkDragContext* context, GtkDragResult, gpointer data) {
    auto* self = static_cast<GtkTopLevel*>(data)->backend;
    if (self->OwnDrag(context)) self->m_drag.failed = true;
    return FALSE;
  }

  static gboolean CheckDeactivated(gpointer data) {
    auto* self = static_cast<GtkDisplayBackend*>(data);
    self->m_deactivationCheck = 0;
    for (auto& [hwnd, top] : self->m_tops)
      if (gtk_window_is_active(GTK_WINDOW(top->window))) return G_SOURCE_REMOVE;
    self->Run([] {
      // Another program took the focus: an open menu closes, as a click outside it would.
      EndMenu();
      if (GetActiveWindow()) SetActiveWindow(nullptr);
    });
    return G_SOURCE_REMOVE;
  }

  const std::thread::id m_thread;
  std::map<HWND, std::unique_ptr<GtkTopLevel>> m_tops;
  std::deque<std::function<void()>> m_deferred;
  std::deque<GtkTypedKey> m_typed;
  bool m_inLoop = false;
  GtkIMContext* m_im = nullptr;
  GtkOwnDrag m_drag;
  GtkIncomingDrop m_drop;
  GdkWindow* m_imClient = nullptr;  // the drawing area the input method works in
  guint m_deactivationCheck = 0;  // the pending check after a focus-out
  bool m_filtering = false;     // inside gtk_im_context_filter_keypress
  std::string m_filterCommit;   // what the input method committed for that key
  HWND m_hover = nullptr;
  guint m_hoverTimer = 0;
  POINT m_hoverPoint{};
  guint m_lastButton = 0;
  guint32 m_lastPressTime = 0;
  POINT m_lastPress{};
  HWND m_lastPressWindow = nullptr;
};

// A CF_DIB block (header, colour table or masks, pixels) as an image: the bitmap file it is the
// body of, read by the image loader, which checks its sizes. Null when it is no bitmap.
GdkPixbuf* GtkPixbufFromDib(const std::vector<char>& dib) {
  auto le32 = [&](size_t at) -> uint32_t {
    if (at + 4 > dib.size()) return 0;
    return static_cast<uint32_t>(static_cast<unsigned char>(dib[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(dib[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(dib[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(dib[at + 3])) << 24;
  };
  const uint32_t headerSize = le32(0);
  if (headerSize < 40 || headerSize > dib.size()) return nullptr;
  const unsigned bitCount = static_cast<unsigned char>(dib[14]) | static_cast<unsigned char>(dib[15]) << 8;
  const uint32_t compression = le32(16);
  uint32_t colours = le32(32);
  if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
  if (colours > 256) return nullptr;
  uint64_t pixelsAt = 14ull + headerSize + 4ull * colours;
  if (headerSize == 40 && (compression == 3 || compression == 6)) pixelsAt += compression == 3 ? 12 : 16;
  if (pixelsAt > 14ull + dib.size()) return nullptr;
  std::vector<guchar> file(14 + dib.size());
  const uint64_t fileSize = file.size();
  file[0] = 'B', file[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    file[2 + i] = static_cast<guchar>(fileSize >> (8 * i));
    file[10 + i] = static_cast<guchar>(pixelsAt >> (8 * i));
  }
  std::memcpy(file.data() + 14, dib.data(), dib.size());
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
  if (!loader) return nullptr;
  GdkPixbuf* image = nullptr;
  if (gdk_pixbuf_loader_write(loader, file.data(), file.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    image = gdk_pixbuf_loader_get_pixbuf(loader);
    if (image) g_object_ref(image);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return image;
}

// An image as a CF_DIB block: 24 bits, rows bottom up, each padded to 4 bytes; alpha dropped.
// Empty for images too large to carry (over 64 MB of pixels).
std::vector<char> GtkDibFromPixbuf(GdkPixbuf* image) {
  const int width = gdk_pixbuf_get_width(image), height = gdk_pixbuf_get_height(image);
  const int channels = gdk_pixbuf_get_n_channels(image), stride = gdk_pixbuf_get_rowstride(image);
  if (width <= 0 || height <= 0 || channels < 3 || gdk_pixbuf_get_bits_per_sample(image) != 8) return {};
  const uint64_t row = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  if (row * static_cast<uint64_t>(height) > (64u << 20)) return {};
  std::vector<char> dib(40 + row * static_cast<uint64_t>(height), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  dib[12] = 1;   // planes
  dib[14] = 24;  // bits per pixel
  put32(20, static_cast<uint32_t>(row * static_cast<uint64_t>(height)));
  const guchar* pixels = gdk_pixbuf_read_pixels(image);
  for (int y = 0; y < height; ++y) {
    const guchar* from = pixels + static_cast<size_t>(y) * stride;
    char* to = dib.data() + 40 + row * static_cast<uint64_t>(height - 1 - y);
    for (int x = 0; x < width; ++x, from += channels) {
      to[3 * x] = static_cast<char>(from[2]);
      to[3 * x + 1] = static_cast<char>(from[1]);
      to[3 * x + 2] = static_cast<char>(from[0]);
    }
  }
  return dib;
}

// The desktop's clipboard: text, images and registered formats both ways (other programs name a
// registered format by its name); every format stays in process while the program owns the
// clipboard. Made with the display backend on the UI thread
// and kept for the process; other threads see the program's own copy.
class GtkClipboardBackend final : public ClipboardBackend {
 public:
  explicit GtkClipboardBackend(GtkDisplayBackend* display) : m_display(display) {
    // Without the desktop's word on a change, another program's contents are read every time.
    m_watchOwner = gdk_display_supports_selection_notification(gdk_display_get_default());
    if (m_watchOwner)
      g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change", G_CALLBACK(OnOwnerChange), this);
  }

  void Publish(const ClipboardContents& contents) override {
    std::string text;
    {
      std::lock_guard lock(m_mutex);
      m_own = contents;
      m_owned = true;
      m_foreignValid = false;
      if (auto it = contents.find(CF_TEXT); it != contents.end())
        text.assign(it->second.data(), ::strnlen(it->second.data(), it->second.size()));
      m_text = text;
    }
    if (!m_display->OnUiThread()) return;
    // Other programs see the text (both text formats are one), a device-independent bitmap as an
    // image, and registered formats under their names; the rest stays in process.
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    if (contents.count(CF_TEXT)) gtk_target_list_add_text_targets(list, CF_TEXT);
    if (contents.count(CF_DIB)) gtk_target_list_add_image_targets(list, CF_DIB, TRUE);
    for (const auto& [format, bytes] : contents) {
      char name[256];
      if (format >= 0xC000 && GetClipboardFormatName(format, name, sizeof name) > 0)
        gtk_target_list_add(list, gdk_atom_intern(name, FALSE), 0, format);
    }
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    m_publishing = true;  // GTK first ends our previous ownership, which is not a loss
    const bool set = count > 0 && gtk_clipboard_set_with_data(clipboard, targets, static_cast<guint>(count), &Serve,
                                                              &LostOwnership, this);
    if (count == 0) gtk_clipboard_clear(clipboard);
    m_publishing = false;
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    std::lock_guard lock(m_mutex);
    m_owned = true;
    m_desktopOwned = set;
  }

  // What another program copied: its text, an image as CF_DIB, and the formats it names that the
  // program registered. Kept until the desktop says the clipboard changed hands, when it can.
  ClipboardContents Read() override {
    {
      std::lock_guard lock(m_mutex);
      if (m_owned || !m_display->OnUiThread()) return m_own;
      if (m_foreignValid) return m_foreign;
    }
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    const bool was = m_display->BeginForeignLoop();
    ClipboardContents contents;
    if (gchar* text = gtk_clipboard_wait_for_text(clipboard)) {
      std::vector<char> bytes(text, text + std::strlen(text));
      bytes.push_back('\0');
      contents[CF_TEXT] = std::move(bytes);
      g_free(text);
    }
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (gtk_clipboard_wait_for_targets(clipboard, &targets, &count)) {
      for (gint i = 0; i < count; ++i) {
        gchar* name = gdk_atom_name(targets[i]);
        const UINT format = FindClipboardFormat(name);
        g_free(name);
        if (format < 0xC000) continue;
        if (GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, targets[i])) {
          gint length = 0;
          const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
          if (bytes && length > 0) contents[format] = std::vector<char>(bytes, bytes + length);
          gtk_selection_data_free(data);
        }
      }
      if (gtk_targets_include_image(targets, count, FALSE))
        if (GdkPixbuf* image = gtk_clipboard_wait_for_image(clipboard)) {
          std::vector<char> dib = GtkDibFromPixbuf(image);
          if (!dib.empty()) contents[CF_DIB] = std::move(dib);
          g_object_unref(image);
        }
      g_free(targets);
    }
    m_display->EndForeignLoop(was);
    std::lock_guard lock(m_mutex);
    if (m_watchOwner && !m_owned) {
      m_foreign = contents;
      m_foreignValid = true;
    }
    return contents;
  }

 private:
  static void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer data) {
    auto* self = static_cast<GtkClipboardBackend*>(data);
    std::lock_guard lock(self->m_mutex);
    self->m_foreignValid = false;
    self->m_foreign.clear();
  }

  static void Serve(GtkClipboard*, GtkSelectionData* selection, guint format, gpointer data) {
    auto* self = static_cast<GtkClipboardBackend*>(data);
    std::unique_lock lock(self->m_mutex);
    if (format == CF_TEXT) {
      gtk_selection_data_set_text(selection, self->m_text.c_str(), static_cast<gint>(self->m_text.size()));
      return;
    }
    auto it = self->m_own.find(format);
    if (it == self->m_own.end()) return;
    if (format == CF_DIB) {
      const std::vector<char> dib = it->second;
      lock.unlock();
      if (GdkPixbuf* image = GtkPixbufFromDib(dib)) {
        gtk_selection_data_set_pixbuf(selection, image);
        g_object_unref(image);
      }
      return;
    }
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(it->second.data()), static_cast<gint>(it->second.size()));
  }

  static void LostOwnership(GtkClipboard*, gpointer data) {
    auto* self = static_cast<GtkClipboardBackend*>(data);
    if (self->m_publishing) return;
    std::lock_guard lock(self->m_mutex);
    self->m_owned = false;  // another program (or GTK for it) took the clipboard
    self->m_desktopOwned = false;
    self->m_own.clear();
    self->m_foreignValid = false;
  }

  GtkDisplayBackend* m_display;
  std::mutex m_mutex;
  ClipboardContents m_own;
  ClipboardContents m_foreign;  // another program's, while m_foreignValid
  bool m_foreignValid = false;
  bool m_watchOwner = false;
  std::string m_text;
  bool m_owned = false;
  bool m_desktopOwned = false;
  bool m_publishing = false;
};

std::atomic<DisplayKind> g_displayKind{DisplayKind::kHeadless};
GtkDisplayBackend* g_gtkDisplay = nullptr;  // the installed backend, kept for the process

// The page engine lives in a library of its own next to this one (it is large, and only a
// display needs it); without it browsers play pages as headless.
void LoadGtkWebEngine() {
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&LoadGtkWebEngine), &self) || !self.dli_fname) return;
  std::string path = self.dli_fname;
  const size_t slash = path.rfind('/');
  path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "libplatform_webkit.so";
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  using Install = int (*)();
  if (auto install = reinterpret_cast<Install>(dlsym(library, "VeskInstallWebEngine"))) install();
}

}  // namespace

GtkWidget* GtkOverlayFor(HWND root) { return g_gtkDisplay ? g_gtkDisplay->OverlayFor(root) : nullptr; }

void SetGtkWidgetKeyFilter(GtkWidgetKeyFilter filter) {
  if (g_gtkDisplay) g_gtkDisplay->widgetKeys = filter;
}

bool GtkBeginLayerTurn() { return g_gtkDisplay && g_gtkDisplay->BeginLayerTurn(); }
void GtkEndLayerTurn(bool previous) {
  if (g_gtkDisplay) g_gtkDisplay->EndForeignLoop(previous);
}

bool GtkKeyMessageOf(const GdkEventKey* event, MSG* msg) {
  return g_gtkDisplay && event && msg && g_gtkDisplay->KeyMessageOf(event, msg);
}

DisplayKind ChooseDisplay(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "--headless") == 0) return g_displayKind.load();
  if (g_displayKind.load() == DisplayKind::kGtk) return DisplayKind::kGtk;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return DisplayKind::kHeadless;
  if (!gtk_init_check(nullptr, nullptr)) return DisplayKind::kHeadless;
  auto backend = std::make_unique<GtkDisplayBackend>();
  SetClipboardBackend(std::make_unique<GtkClipboardBackend>(backend.get()));
  // Real boxes, unless the program installed choosers of its own before.
  GtkDisplayBackend* display = backend.get();
  if (auto own = SetFileChooser([display](const FileDialogRequest& r) { return display->ChooseFiles(r); }))
    SetFileChooser(std::move(own));
  if (auto own = SetColorChooser([display](const ColorDialogRequest& r) { return display->ChooseColour(r); }))
    SetColorChooser(std::move(own));
  if (auto own = SetFontChooser([display](const FontDialogRequest& r) { return display->ChooseFontFace(r); }))
    SetFontChooser(std::move(own));
  if (auto own = SetPrintDialogChooser([display] { return display->ChoosePrinter(); }))
    SetPrintDialogChooser(std::move(own));
  g_gtkDisplay = display;
  SetDragRunner([display](const DragRequest& request) { return display->RunDrag(request); });
  SetDisplayBackend(std::move(backend));
  SetLiveSound(true);
  g_displayKind = DisplayKind::kGtk;
  InstallWindowTreeLogRequest();
  LoadGtkWebEngine();
  return DisplayKind::kGtk;
}

DisplayKind CurrentDisplayKind() { return g_displayKind.load(); }

DROPEFFECT GtkDropTextAt(HWND root, int x, int y, DROPEFFECT offered, const std::string& text) {
  return g_gtkDisplay ? g_gtkDisplay->DropAt(root, x, y, offered, text) : DROPEFFECT_NONE;
}

GdkDragAction GtkDragActionsOf(DROPEFFECT effects) {
  int actions = 0;
  if (effects & DROPEFFECT_COPY) actions |= GDK_ACTION_COPY;
  if (effects & DROPEFFECT_MOVE) actions |= GDK_ACTION_MOVE;
  if (effects & DROPEFFECT_LINK) actions |= GDK_ACTION_LINK;
  return static_cast<GdkDragAction>(actions);
}

DROPEFFECT GtkDropEffectsOf(GdkDragAction actions) {
  DROPEFFECT effects = DROPEFFECT_NONE;
  // Another program's "default" or "ask" leaves the choice to the target: a copy.
  if (actions & (GDK_ACTION_COPY | GDK_ACTION_DEFAULT | GDK_ACTION_ASK)) effects |= DROPEFFECT_COPY;
  if (actions & GDK_ACTION_MOVE) effects |= DROPEFFECT_MOVE;
  if (actions & GDK_ACTION_LINK) effects |= DROPEFFECT_LINK;
  return effects;
}

GdkDragAction GtkDragAnswerOf(DROPEFFECT effects) {
  if (effects & DROPEFFECT_COPY) return GDK_ACTION_COPY;
  if (effects & DROPEFFECT_MOVE) return GDK_ACTION_MOVE;
  if (effects & DROPEFFECT_LINK) return GDK_ACTION_LINK;
  return static_cast<GdkDragAction>(0);
}

DWORD GtkDragKeyStateOf(GdkModifierType state) {
  DWORD keys = 0;
  if (state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
  if (state & GDK_BUTTON2_MASK) keys |= MK_MBUTTON;
  if (state & GDK_BUTTON3_MASK) keys |= MK_RBUTTON;
  if (state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
  if (state & GDK_MOD1_MASK) keys |= MK_ALT;
  return keys;
}

std::string GtkDragTextOf(const std::map<CLIPFORMAT, std::vector<char>>& formats) {
  auto it = formats.find(CF_TEXT);
  if (it == formats.end()) return std::string();
  return std::string(it->second.data(), ::strnlen(it->second.data(), it->second.size()));
}

void GtkFillDropText(COleDataSource& data, const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  data.CacheGlobalData(CF_TEXT, block);
}

}  // namespace Platform
