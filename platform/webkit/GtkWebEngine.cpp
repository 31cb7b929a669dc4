// The page engine on WebKitGTK: a web view standing on the top-level window's overlay exactly
// over the browser control's document window. Page scripts reach window.external through a
// prompt the view answers at once (the only synchronous way out of the page), so the host's
// answer is the call's value. Loaded by the GTK backend from its own library; UI thread.
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gtk/GtkHost.h"
#include "ole/WebEngine.h"
#include "platform/WindowApi.h"

namespace Platform {
namespace {

constexpr char kWebKitViewKey[] = "korvix-webkit-view";
constexpr gint64 kWebKitWaitMicros = 15 * G_USEC_PER_SEC;  // a script or string load that never ends
constexpr LONG kWebKitLoadFailed = static_cast<LONG>(0x800C0005L);  // the resource could not be reached

// Sets up window.external before the page's own scripts run. Arguments travel as typed tokens
// (u, b0/b1, n<number>;, s<URI-escaped text>;), the answer as one tagged value.
constexpr char kWebKitBridgeScript[] = R"JS((function () {
  var token = "@TOKEN@";
  var ask = window.prompt.bind(window);
  function enc(v) {
    if (v === null || v === undefined) return "u";
    if (typeof v === "boolean") return v ? "b1" : "b0";
    if (typeof v === "number") return "n" + String(v) + ";";
    return "s" + encodeURIComponent(String(v)) + ";";
  }
  function call(kind, name, args) {
    var text = kind + enc(name);
    for (var i = 0; i < args.length; ++i) text += enc(args[i]);
    var answer = ask(token, text);
    if (answer === null || answer === undefined || answer === "") return undefined;
    var tag = answer.charAt(0), body = answer.substring(1);
    if (tag === "s") return body;
    if (tag === "n") return Number(body);
    if (tag === "b") return body === "1";
    if (tag === "e") throw new Error(body);
    return undefined;
  }
  var external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== "string") return undefined;
      return function () { return call("m", name, Array.prototype.slice.call(arguments)); };
    },
    has: function (target, name) { return typeof name === "string" && call("h", name, []) === true; }
  });
  try {
    Object.defineProperty(window, "external", {value: external, configurable: false, writable: false});
  } catch (e) {}
})();)JS";

std::string WebKitUnescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void WebKitNumberVariant(double d, VARIANT* v) {
  if (std::isfinite(d) && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
    v->vt = VT_I4;
    v->lVal = static_cast<LONG>(d);
  } else {
    v->vt = VT_R8;
    v->dblVal = d;
  }
}

// The page's tokens after the call's kind letter; false when they do not parse.
bool WebKitParseTokens(const std::string& text, size_t at, std::vector<VARIANT>* out) {
  while (at < text.size()) {
    VARIANT v;
    const char tag = text[at++];
    if (tag == 'u') {
      v.vt = VT_EMPTY;
    } else if (tag == 'b') {
      if (at >= text.size()) return false;
      v.vt = VT_BOOL;
      v.boolVal = text[at++] == '1' ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (tag == 'n' || tag == 's') {
      const size_t end = text.find(';', at);
      if (end == std::string::npos) return false;
      const std::string body = text.substr(at, end - at);
      at = end + 1;
      if (tag == 'n') {
        WebKitNumberVariant(std::strtod(body.c_str(), nullptr), &v);
      } else {
        v.vt = VT_BSTR;
        v.bstrVal = WebKitUnescape(body).c_str();
      }
    } else {
      return false;
    }
    out->push_back(v);
  }
  return true;
}

std::string WebKitAnswerOf(const VARIANT& v) {
  char number[64];
  switch (v.vt) {
    case VT_BSTR: return std::string("s") + v.bstrVal.GetString();
    case VT_BOOL: return v.boolVal ? "b1" : "b0";
    case VT_R8: std::snprintf(number, sizeof number, "n%.17g", v.dblVal); return number;
    case VT_R4: std::snprintf(number, sizeof number, "n%.9g", static_cast<double>(v.fltVal)); return number;
    case VT_I2: case VT_I4: case VT_INT: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_I8:
    case VT_UI8: {
      VARIANT as;
      if (VariantChangeType(&as, &v, 0, VT_R8) < 0) return "u";
      std::snprintf(number, sizeof number, "n%.17g", as.dblVal);
      return number;
    }
    default: return "u";
  }
}

// A script's value on its way back from the page.
struct WebKitScriptOutcome {
  bool done = false;
  HRESULT hr = E_FAIL;
  VARIANT value;
};

guint WebKitKeyvalOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return GDK_KEY_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return GDK_KEY_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return GDK_KEY_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_RETURN: return GDK_KEY_Return;
    case VK_TAB: return GDK_KEY_Tab;
    case VK_ESCAPE: return GDK_KEY_Escape;
    case VK_BACK: return GDK_KEY_BackSpace;
    case VK_DELETE: return GDK_KEY_Delete;
    case VK_SPACE: return GDK_KEY_space;
    case VK_LEFT: return GDK_KEY_Left;
    case VK_RIGHT: return GDK_KEY_Right;
    case VK_UP: return GDK_KEY_Up;
    case VK_DOWN: return GDK_KEY_Down;
    case VK_PRIOR: return GDK_KEY_Page_Up;
    case VK_NEXT: return GDK_KEY_Page_Down;
    case VK_HOME: return GDK_KEY_Home;
    case VK_END: return GDK_KEY_End;
    default: return 0;
  }
}

// One web view over one document window: placed on the top-level's overlay where the document
// window is, it reports loads, titles, page calls and input to the control's link. UI thread;
// owned by the browser control (through its link) and destroyed with the document window or the
// control, taking the GTK widget along.
class WebKitEngineView final : public WebEngineView {
 public:
  WebKitEngineView(HWND document, WebEngineHost* host, GtkWidget* overlay)
      : m_document(document), m_host(host), m_overlay(GTK_WIDGET(g_object_ref(overlay))) {
    gchar* token = g_uuid_string_random();
    m_token = std::string("korvix-external-") + token;
    g_free(token);
    std::string bridge = kWebKitBridgeScript;
    bridge.replace(bridge.find("@TOKEN@"), 7, m_token);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitUserScript* script =
        webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    m_view = webkit_web_view_new_with_user_content_manager(content);
    m_content = content;  // borrowed: the view keeps its own reference for its life
    g_object_unref(content);
    g_object_ref_sink(m_view);
    g_object_set_data(G_OBJECT(m_view), kWebKitViewKey, this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_view, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_view, "notify::title", G_CALLBACK(OnTitle), this);
    g_signal_connect(m_view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(m_view, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_view, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_view, "notify::is-focus", G_CALLBACK(OnFocusIn), this);
    g_signal_connect(m_overlay, "get-child-position", G_CALLBACK(OnChildPosition), this);
    g_signal_connect(m_overlay, "draw", G_CALLBACK(OnOverlayDraw), this);
    gtk_overlay_add_overlay(GTK_OVERLAY(m_overlay), m_view);
    gtk_widget_set_no_show_all(m_view, TRUE);
  }

  ~WebKitEngineView() override {
    *m_alive = false;
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_signal_handlers_disconnect_by_data(m_overlay, this);
    g_object_set_data(G_OBJECT(m_view), kWebKitViewKey, nullptr);
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_view));
    if (gtk_widget_get_parent(m_view) == m_overlay) gtk_container_remove(GTK_CONTAINER(m_overlay), m_view);
    if (m_noScrollBars) webkit_user_style_sheet_unref(m_noScrollBars);
    gtk_widget_destroy(m_view);
    g_object_unref(m_view);
    g_object_unref(m_overlay);
  }

  void Navigate(const std::string& url, const std::vector<BYTE>&, const std::string& headers) override {
    // WebKitGTK sends no body of ours: the post data is not carried (the host's pages use GET).
    WebKitURIRequest* request = webkit_uri_request_new(url.c_str());
    if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(request)) {
      for (size_t start = 0; start < headers.size();) {
        size_t end = headers.find('\n', start);
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        soup_message_headers_append(fields, line.substr(0, colon).c_str(), value.c_str());
      }
    }
    webkit_web_view_load_request(WEBKIT_WEB_VIEW(m_view), request);
    g_object_unref(request);
  }

  void LoadHtml(const std::string& html, const std::string& baseUrl) override {
    m_htmlLoading = true;
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(m_view), html.c_str(), baseUrl.c_str());
    auto alive = m_alive;
    WaitFor([this, alive] { return !*alive || !m_htmlLoading; });
    if (*alive) m_htmlLoading = false;
  }

  HRESULT RunScript(const std::string& script, VARIANT* result) override {
    auto outcome = std::make_shared<WebKitScriptOutcome>();
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(m_view), script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, &WebKitEngineView::OnScriptDone,
                                        new std::shared_ptr<WebKitScriptOutcome>(outcome));
    WaitFor([outcome] { return outcome->done; });
    if (!outcome->done) return static_cast<HRESULT>(0x800705B4L);  // timed out
    if (result && outcome->hr >= 0) *result = outcome->value;
    return outcome->hr;
  }

  void GoBack() override { webkit_web_view_go_back(WEBKIT_WEB_VIEW(m_view)); }
  void GoForward() override { webkit_web_view_go_forward(WEBKIT_WEB_VIEW(m_view)); }
  void Reload() override { webkit_web_view_reload(WEBKIT_WEB_VIEW(m_view)); }
  void Stop() override { webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_view)); }

  void Sync() override {
    const HWND root = GetAncestor(m_document, GA_ROOT);
    RECT window{}, top{};
    if (!root || !GetWindowRect(m_document, &window) || !GetWindowRect(root, &top)) return;
    const GdkRectangle rect{static_cast<int>(window.left - top.left), static_cast<int>(window.top - top.top),
                            std::max(1, static_cast<int>(window.right - window.left)),
                            std::max(1, static_cast<int>(window.bottom - window.top))};
    const bool visible = IsWindowVisible(m_document) && window.right > window.left && window.bottom > window.top;
    if (visible != m_visible) {
      m_visible = visible;
      gtk_widget_set_visible(m_view, visible);
    }
    if (std::memcmp(&rect, &m_rect, sizeof rect) != 0) {
      m_rect = rect;
      gtk_widget_queue_resize(m_view);
    }
  }

  void Focus() override {
    if (!gtk_widget_has_focus(m_view)) gtk_widget_grab_focus(m_view);
  }

  void ShowScrollBars(bool shown) override {
    if (m_noScrollBars) {
      webkit_user_content_manager_remove_style_sheet(m_content, m_noScrollBars);
      webkit_user_style_sheet_unref(m_noScrollBars);
      m_noScrollBars = nullptr;
    }
    if (!shown) {
      m_noScrollBars = webkit_user_style_sheet_new("html, body { overflow: hidden !important; }",
                                                   WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_STYLE_LEVEL_USER,
                                                   nullptr, nullptr);
      webkit_user_content_manager_add_style_sheet(m_content, m_noScrollBars);
    }
  }

  void SendKey(UINT vk) override {
    const guint keyval = WebKitKeyvalOf(vk);
    GdkWindow* window = gtk_widget_get_window(m_view);
    if (!keyval || !window) return;
    GdkDisplay* display = gdk_window_get_display(window);
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    guint16 code = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &entries, &count) && count > 0)
      code = static_cast<guint16>(entries[0].keycode);
    g_free(entries);
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
      GdkEvent* event = gdk_event_new(type);
      event->key.window = GDK_WINDOW(g_object_ref(window));
      event->key.send_event = TRUE;
      event->key.time = GDK_CURRENT_TIME;
      event->key.keyval = keyval;
      event->key.hardware_keycode = code;
      if (keyboard) gdk_event_set_device(event, keyboard);
      gtk_widget_event(m_view, event);
      gdk_event_free(event);
    }
  }

  // The key filter the backend asks while a widget of the overlay has the GTK focus.
  static int FilterKey(GtkWidget* focus, MSG* msg) {
    auto* self = static_cast<WebKitEngineView*>(g_object_get_data(G_OBJECT(focus), kWebKitViewKey));
    if (!self || GetFocus() != self->m_document) return -1;
    if (!msg) return 0;
    return self->m_host->EngineKey(*msg) ? 1 : 0;
  }

 private:
  // Runs the main loop until `done` or the wait's limit; the program's windows go on meanwhile.
  template <typename Done>
  void WaitFor(Done done) {
    const gint64 deadline = g_get_monotonic_time() + kWebKitWaitMicros;
    const guint tick = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    const bool turn = GtkBeginLayerTurn();
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    GtkEndLayerTurn(turn);
    g_source_remove(tick);
  }

  std::string PageUrl() const {
    const gchar* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_view));
    return uri ? uri : "";
  }

  static void OnScriptDone(GObject* source, GAsyncResult* async, gpointer data) {
    auto* shared = static_cast<std::shared_ptr<WebKitScriptOutcome>*>(data);
    WebKitScriptOutcome& outcome = **shared;
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), async, &error);
    if (error) {
      outcome.hr = E_FAIL;
      g_error_free(error);
    } else {
      outcome.hr = S_OK;
      VARIANT& v = outcome.value;
      if (jsc_value_is_string(value)) {
        gchar* text = jsc_value_to_string(value);
        v.vt = VT_BSTR;
        v.bstrVal = text;
        g_free(text);
      } else if (jsc_value_is_boolean(value)) {
        v.vt = VT_BOOL;
        v.boolVal = jsc_value_to_boolean(value) ? VARIANT_TRUE : VARIANT_FALSE;
      } else if (jsc_value_is_number(value)) {
        WebKitNumberVariant(jsc_value_to_double(value), &v);
      }
    }
    if (value) g_object_unref(value);
    outcome.done = true;
    delete shared;
  }

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string url = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      self->m_host->EngineBeforeNavigate(url, true);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (self->m_htmlLoading || self->m_host->EngineBeforeNavigate(url, false))
      webkit_policy_decision_use(decision);
    else
      webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    self->m_host->EngineBeforeNavigate(uri ? uri : "", true);
    return nullptr;
  }

  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    switch (event) {
      case WEBKIT_LOAD_STARTED: self->m_failed = false; break;
      case WEBKIT_LOAD_COMMITTED:
        if (!self->m_htmlLoading) self->m_host->EngineNavigateComplete(self->PageUrl());
        break;
      case WEBKIT_LOAD_FINISHED:
        if (self->m_htmlLoading)
          self->m_htmlLoading = false;
        else if (!self->m_failed)
          self->m_host->EngineDocumentComplete(self->PageUrl());
        break;
      default: break;
    }
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    self->m_failed = true;
    if (self->m_htmlLoading) return TRUE;
    // A load the host or a newer navigation stopped is no error of the page.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
      return TRUE;
    self->m_host->EngineNavigateError(uri ? uri : "", kWebKitLoadFailed);
    return TRUE;  // the host says what to show; no engine error page
  }

  static void OnTitle(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    const gchar* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(self->m_view));
    if (title) self->m_host->EngineTitle(title);
  }

  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_PROMPT) return FALSE;
    const gchar* message = webkit_script_dialog_get_message(dialog);
    if (!message || self->m_token != message) return FALSE;
    const gchar* request = webkit_script_dialog_prompt_get_default_text(dialog);
    const std::string call = request ? request : "";
    std::vector<VARIANT> tokens;
    std::string answer = "eBad call";
    if (call.size() > 1 && (call[0] == 'm' || call[0] == 'h') && WebKitParseTokens(call, 1, &tokens) &&
        !tokens.empty() && tokens[0].vt == VT_BSTR) {
      const std::string name = tokens[0].bstrVal.GetString();
      std::vector<VARIANT> args(tokens.begin() + 1, tokens.end());
      VARIANT result;
      if (call[0] == 'h') {
        answer = self->m_host->EngineExternalGet(self->PageUrl(), name, &result) >= 0 ? "b1" : "b0";
      } else {
        const HRESULT hr = self->m_host->EngineExternalCall(self->PageUrl(), name, args, &result);
        char code[48];
        std::snprintf(code, sizeof code, "e0x%08X", static_cast<unsigned>(hr));
        answer = hr >= 0 ? WebKitAnswerOf(result) : code;
      }
    }
    webkit_script_dialog_prompt_set_text(dialog, answer.c_str());
    return TRUE;
  }

  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data) {
    return static_cast<WebKitEngineView*>(data)->m_host->EngineContextMenuAllowed() ? FALSE : TRUE;
  }

  static gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    if (e->button != 3) return FALSE;
    UINT message = WM_RBUTTONUP;
    if (e->type == GDK_BUTTON_PRESS) message = WM_RBUTTONDOWN;
    else if (e->type == GDK_2BUTTON_PRESS) message = WM_RBUTTONDBLCLK;
    else if (e->type != GDK_BUTTON_RELEASE) return FALSE;
    WPARAM keys = message == WM_RBUTTONUP ? 0 : MK_RBUTTON;
    if (e->state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
    if (e->state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
    if (e->state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
    return self->m_host->EngineMouse(message, keys, static_cast<int>(e->x), static_cast<int>(e->y)) ? TRUE : FALSE;
  }

  static void OnFocusIn(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    // The window's focus widget, active or not: under some window managers the page's click
    // arrives before the window is active.
    if (gtk_widget_is_focus(self->m_view)) self->m_host->EngineFocus(true);
  }

  static gboolean OnChildPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data) {
    auto* self = static_cast<WebKitEngineView*>(data);
    if (widget != self->m_view) return FALSE;
    *allocation = self->m_rect;
    return TRUE;
  }

  static gboolean OnOverlayDraw(GtkWidget*, cairo_t*, gpointer data) {
    // The layer moved or hid a parent without telling the page's window.
    static_cast<WebKitEngineView*>(data)->Sync();
    return FALSE;
  }

  HWND m_document;
  WebEngineHost* m_host;
  GtkWidget* m_overlay;
  GtkWidget* m_view = nullptr;
  WebKitUserContentManager* m_content = nullptr;
  WebKitUserStyleSheet* m_noScrollBars = nullptr;
  std::string m_token;
  GdkRectangle m_rect{0, 0, 1, 1};
  bool m_visible = false;
  bool m_htmlLoading = false;
  bool m_failed = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<WebEngineView> MakeWebKitView(HWND document, WebEngineHost* host) {
  GtkWidget* overlay = GtkOverlayFor(GetAncestor(document, GA_ROOT));
  if (!overlay) return nullptr;
  return std::make_unique<WebKitEngineView>(document, host, overlay);
}

}  // namespace
}  // namespace Platform

// Called by the GTK backend once it runs: browsers made from now on show real pages.
extern "C" __attribute__((visibility("default"))) int VeskInstallWebEngine() {
  Platform::SetWebEngineFactory(&Platform::MakeWebKitView);
  Platform::SetGtkWidgetKeyFilter(&Platform::WebKitEngineView::FilterKey);
  return 1;
}
