// The seam between the browser control and a real page engine. Headless there is none and the
// control plays pages itself; with a display an engine view shows the page over the control's
// document window and reports back through WebEngineHost. Both sides live on the UI thread; the
// control owns its view and destroys it with its document window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Variant.h"
#include "platform/WinTypes.h"

struct MSG;

namespace Platform {

// What the engine tells the control. Texts are UTF-8.
class WebEngineHost {
 public:
  virtual ~WebEngineHost() = default;
  // A navigation is about to start (the engine's own or one the control asked for); false cancels
  // it. newWindow: the page wants it in a window of its own.
  virtual bool EngineBeforeNavigate(const std::string& url, bool newWindow) = 0;
  virtual void EngineNavigateComplete(const std::string& url) = 0;
  virtual void EngineDocumentComplete(const std::string& url) = 0;
  virtual void EngineNavigateError(const std::string& url, LONG status) = 0;
  virtual void EngineTitle(const std::string& title) = 0;
  // window.external.name(args...) from the page, the page's order; the answer goes back to it.
  virtual HRESULT EngineExternalCall(const std::string& pageUrl, const std::string& name, std::vector<VARIANT>& args,
                                     VARIANT* result) = 0;
  // window.external.name read as a property.
  virtual HRESULT EngineExternalGet(const std::string& pageUrl, const std::string& name, VARIANT* result) = 0;
  // A key on its way into the page, as the document window's message; true swallows it.
  virtual bool EngineKey(MSG& msg) = 0;
  // The page took or lost the keyboard focus.
  virtual void EngineFocus(bool focused) = 0;
  // A right-button message inside the page (document window coordinates) on its way in; true
  // swallows it.
  virtual bool EngineMouse(UINT message, WPARAM keys, int x, int y) = 0;
  // Whether the page may show its own context menu.
  virtual bool EngineContextMenuAllowed() = 0;
};

// One page engine view, standing over its document window.
class WebEngineView {
 public:
  virtual ~WebEngineView() = default;
  virtual void Navigate(const std::string& url, const std::vector<BYTE>& post, const std::string& headers) = 0;
  virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
  // Runs the script in the page and waits for its value (the UI keeps running meanwhile).
  virtual HRESULT RunScript(const std::string& script, VARIANT* result) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Reload() = 0;
  virtual void Stop() = 0;
  // The document window moved, changed size or was shown or hidden.
  virtual void Sync() = 0;
  virtual void Focus() = 0;
  // Types the key into the page as if pressed.
  virtual void SendKey(UINT vk) = 0;
  // Whether pages show their scroll bars.
  virtual void ShowScrollBars(bool shown) = 0;
};

// Makes an engine view for a document window (null: no engine, the control plays pages itself).
using WebEngineFactory = std::function<std::unique_ptr<WebEngineView>(HWND document, WebEngineHost* host)>;
void SetWebEngineFactory(WebEngineFactory factory);
std::unique_ptr<WebEngineView> CreateWebEngineView(HWND document, WebEngineHost* host);

// A URL's host ("" for about:, data: and other host-less URLs).
std::string WebUrlHost(const std::string& url);

}  // namespace Platform
