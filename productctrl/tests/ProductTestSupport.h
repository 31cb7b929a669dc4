// Shared pieces of the product-control tests: an installation folder in a temporary folder
// (public Images, private configuration and log folders), small pictures written on demand, and
// an owner window that records the buttons' notices and paints its buttons as owners do, a
// parent that keeps the notices its controls send, and a mouse message at a client point.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CKorvixDrawButton.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "TestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "platform/TestUi.h"
#include "platform/Wnd.h"

class ProductFolderTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::WriteFile(PathIn("App/etc/.keep"), "");
    VeskTest::WriteFile(PathIn("App/Images/.keep"), "");
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
  }
  std::string ImagePath(const std::string& name) const { return PathIn("App/Images/" + name); }
  // A picture of one colour; alpha below 255 gives it an alpha channel.
  static void WritePicture(const std::string& path, int width, int height, COLORREF color, BYTE alpha = 255) {
    CImage image;
    ASSERT_TRUE(image.Create(width, height, 32, CImage::createAlphaChannel));
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<BYTE*>(image.GetPixelAddress(0, y));
      for (int x = 0; x < width; ++x) {
        row[4 * x] = GetBValue(color), row[4 * x + 1] = GetGValue(color), row[4 * x + 2] = GetRValue(color);
        row[4 * x + 3] = alpha;
      }
    }
    ASSERT_EQ(image.Save(path.c_str()), S_OK) << path;
  }
};

// A top-level owner of painted buttons: answers the notices as the product's owners do and
// keeps what it received.
class ButtonOwnerWnd : public CWnd {
 public:
  struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Notice> notices;
  std::vector<CKorvixDrawButton*> buttons;

  BOOL Make(const CRect& rect = CRect(0, 0, 400, 300)) {
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "owner", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const auto& notice : notices) n += notice.message == message;
    return n;
  }

 protected:
  LRESULT OnBtnClick(WPARAM w, LPARAM l);
  LRESULT OnBtnDblClk(WPARAM w, LPARAM l);
  LRESULT OnBtnReDraw(WPARAM w, LPARAM l);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

// A top-level window that opens pop-up lists and keeps the notices they send it whose numbers
// `wanted` accepts.
class NoticeOwnerWnd : public CWnd {
 public:
  struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  explicit NoticeOwnerWnd(std::function<bool(UINT)> wanted) : wanted_(std::move(wanted)) {}
  std::vector<Notice> notices;
  BOOL Make(const CRect& rect) { return CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, rect, nullptr, 0); }
  int Count(UINT message) const {
    int n = 0;
    for (const auto& notice : notices) n += notice.message == message;
    return n;
  }
  const Notice* Last(UINT message) const {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (wanted_(message)) notices.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::function<bool(UINT)> wanted_;
};

// Gives palette entries known colours for one test and puts the old ones back at its end, so a
// check tells the entries apart however the installation's palette is set.
class ScopedPaletteColours {
 public:
  ScopedPaletteColours(std::initializer_list<std::pair<uint32_t, COLORREF>> colours) {
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (const auto& [entry, colour] : colours) {
      saved_.emplace_back(entry, palette->GetColor(entry));
      palette->SetColor(entry, colour);
    }
  }
  ~ScopedPaletteColours() {
    CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) palette->SetColor(it->first, it->second);
  }
  ScopedPaletteColours(const ScopedPaletteColours&) = delete;
  ScopedPaletteColours& operator=(const ScopedPaletteColours&) = delete;

 private:
  std::vector<std::pair<uint32_t, COLORREF>> saved_;
};

// Makes `wnd` a top-level window of the tests' plain class.
inline BOOL MakeTopWindow(CWnd& wnd, const char* name, const CRect& rect, DWORD style = WS_POPUP | WS_VISIBLE) {
  return wnd.CreateEx(0, AfxRegisterWndClass(0), name, style, rect, nullptr, 0);
}

// Sends a mouse message at a point of `wnd`'s client area and lets it be handled.
inline void SendMouseInClient(HWND wnd, UINT message, POINT p) {
  ::ClientToScreen(wnd, &p);
  Platform::SendMouseInput(message, p);
  Platform::PumpUntilIdle();
}

// A parent that keeps the notices in `kept` its controls send it, answering each with 1.
class KeptNoticeWnd : public CWnd {
 public:
  struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
  };
  explicit KeptNoticeWnd(std::set<UINT> kept) : kept_(std::move(kept)) {}
  std::vector<Notice> notices;
  std::vector<Notice> Of(UINT message) const {
    std::vector<Notice> out;
    for (const auto& n : notices)
      if (n.message == message) out.push_back(n);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (kept_.count(message)) {
      notices.push_back({message, wParam, lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::set<UINT> kept_;
};

// The text a tool tip shows for the tool `tool`, a child window that `owner` registered.
inline std::string TipTextOf(HWND owner, HWND tool) {
  for (HWND tip : Platform::FindWindows(TOOLTIPS_CLASS, nullptr)) {
    char buffer[256] = {};
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = buffer;
    ::SendMessage(tip, TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
    if (buffer[0]) return buffer;
  }
  return "";
}

// The texts prefix0, prefix1, ... of a list of `n` items.
inline std::deque<CString> NumberedItems(int n, const char* prefix) {
  std::deque<CString> items;
  for (int i = 0; i < n; ++i) {
    CString text;
    text.Format("%s%d", prefix, i);
    items.push_back(text);
  }
  return items;
}

// A pop-up list test: the shared UI objects up (when this test brought them up, it takes them
// down) and the owner window made.
template <class Owner>
class PopupOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ASSERT_TRUE(owner.Make());
  }
  void TearDown() override {
    owner.DestroyWindow();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
  Owner owner;
  bool pooled = false;
};
