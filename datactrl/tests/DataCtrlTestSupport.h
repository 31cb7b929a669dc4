// A started data library, a pooled palette and fonts, and a parent window that records what the
// display controls send it, for the display-control tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "HeaderCaption.h"
#include "PooledDataSession.h"
#include "TickSizesInFolder.h"
#include "VeskCellClick.h"
#include "VeskReportMessages.h"
#include "VeskDataMessages.h"
#include "VeskTickSizeLib.h"
#include "platform/Clock.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Dialog.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace DataCtrlTest {

// A fresh folder `name`_<pid> below the temporary folder whose App/ is the public configuration,
// with a fixed machine and login so the private files land in a known place. Call it under
// ASSERT_NO_FATAL_FAILURE; RemoveScratchConfig undoes it.
inline void MakeScratchConfig(std::filesystem::path& root, const std::string& name) {
  root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "App" / "etc");
  ASSERT_TRUE(VeskConfig::SetPublicDir((root / "App").c_str()));
  ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("U1"));
}

inline void RemoveScratchConfig(const std::filesystem::path& root) {
  VeskConfig::ResetConfigPaths();
  std::filesystem::remove_all(root);
}

using ::HeaderCaption;
using ::StartTickSizes;
using ::StopTickSizes;

// A header notice of `code` for `item` as the list's header sends it, with the item's changed
// values; the list's answer.
inline LRESULT SendHeaderNotice(CWnd& list, HWND header, UINT code, int item, HDITEM* changed) {
  NMHEADER notify{};
  notify.hdr.hwndFrom = header;
  notify.hdr.code = code;
  notify.iItem = item;
  notify.pitem = changed;
  return list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The column whose caption is `caption`, -1 where there is none (or no header).
// Whether a window, painting itself whole, draws `text` inside `box` (client coordinates).
inline bool DrawsTextWithin(CWnd& window, const char* text, const CRect& box) {
  Platform::ResetRecording(window.GetSafeHwnd());
  window.Invalidate(FALSE);
  window.UpdateWindow();
  const Platform::RecordedText* drawn = Platform::GetRecording(window.GetSafeHwnd()).FindText(text);
  return drawn && drawn->bounds.left >= box.left && drawn->bounds.right <= box.right && drawn->bounds.top >= box.top &&
         drawn->bounds.bottom <= box.bottom;
}

inline int HeaderColumn(CHeaderCtrl* header, const char* caption) {
  for (int i = 0; header && i < header->GetItemCount(); ++i)
    if (HeaderCaption(*header, i) == caption) return i;
  return -1;
}

// wParam as the int the panels read from it (object ids are small negative numbers).
struct SNotice {
  UINT message;
  int wParam;
  LPARAM lParam;
  bool operator==(const SNotice&) const = default;
};

// A shown popup of the given name and size that the tests make their controls in; the tests'
// own parents derive from it and keep what their children send.
class PopupHostWnd : public CWnd {
 public:
  PopupHostWnd(const char* name, int width, int height) : m_name(name), m_width(width), m_height(height) {}
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), m_name, WS_POPUP | WS_VISIBLE, 0, 0, m_width, m_height, nullptr,
                    nullptr);
  }

 private:
  const char* m_name;
  int m_width, m_height;
};

// The application's main window as a test makes it: the panel log lines reach it.
class PanelLogWnd : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "main", 0, 0, 0, 0, 0, nullptr, nullptr); }
  std::vector<std::string> panelLog;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_PANEL_LOG && lParam) {
      panelLog.push_back(reinterpret_cast<const char*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A popup that keeps the given messages with the parameter the test looks at (the wParam or the
// lParam) and answers them.
template <typename Param>
class NoticeWindow : public DataCtrlTest::PopupHostWnd {
 public:
  NoticeWindow(const char* name, int width, int height, std::initializer_list<UINT> kept)
      : PopupHostWnd(name, width, height), m_kept(kept) {}
  std::vector<std::pair<UINT, Param>> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    for (UINT kept : m_kept)
      if (message == kept) {
        if constexpr (std::is_same_v<Param, WPARAM>)
          notices.emplace_back(message, wParam);
        else
          notices.emplace_back(message, lParam);
        return 1;
      }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::vector<UINT> m_kept;
};

// Keeps the cell clicks (message, wParam 0xFFFD) its children send it as their frame.
class CellClickHostWnd : public PopupHostWnd {
 public:
  CellClickHostWnd() : PopupHostWnd("frame", 900, 400) {}
  std::vector<VeskMessage::SCellClickData> clicks;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_CELL_CLICKED && wParam == VeskMessage::SCellClickData::kClickWParam && lParam) {
      clicks.push_back(*reinterpret_cast<const VeskMessage::SCellClickData*>(lParam));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Sends `list`'s parent the notice that the list's row `item` was activated (Enter on it).
inline void ActivateRow(CWnd& list, int item) {
  NMITEMACTIVATE activate{};
  activate.hdr.hwndFrom = list.GetSafeHwnd();
  activate.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
  activate.hdr.code = LVN_ITEMACTIVATE;
  activate.iItem = item;
  list.GetParent()->SendMessage(WM_NOTIFY, activate.hdr.idFrom, reinterpret_cast<LPARAM>(&activate));
}

// Keeps the codes of the WM_COMMAND notices its children send.
class CommandHostWnd : public PopupHostWnd {
 public:
  CommandHostWnd() : PopupHostWnd("host", 900, 400) {}
  std::vector<int> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      codes.push_back(HIWORD(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Keeps every message in the watched range, in order, and answers 1.
class NoticeHostWnd : public PopupHostWnd {
 public:
  NoticeHostWnd() : PopupHostWnd("host", 600, 200) {}
  // A host of another name and size that keeps the messages `keeps` accepts.
  NoticeHostWnd(const char* name, int width, int height, std::function<bool(UINT)> keeps)
      : PopupHostWnd(name, width, height), m_keeps(std::move(keeps)) {}
  std::vector<SNotice> Take(UINT message) {
    std::vector<SNotice> taken, kept;
    for (const SNotice& n : notices) (n.message == message ? taken : kept).push_back(n);
    notices = kept;
    return taken;
  }
  std::vector<SNotice> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (m_keeps(message)) {
      notices.push_back({message, static_cast<int>(wParam), lParam});
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::function<bool(UINT)> m_keeps = [](UINT message) {
    return (message >= 1200 && message < 1400) || message == 3290;
  };
};

// Plays the user in a modal dialog: runs one step each time its loop goes idle and cancels
// once the steps are used up.
struct DialogSteps {
  std::vector<std::function<void(HWND)>> steps;
  size_t next = 0;
  Platform::DialogHandler previous;
  DialogSteps() {
    previous = Platform::SetDialogHandler([this](HWND dialog) {
      if (next < steps.size())
        steps[next++](dialog);
      else
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
  }
  ~DialogSteps() { Platform::SetDialogHandler(previous); }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    ASSERT_TRUE(host.Make());
  }
  void TearDown() override {
    if (host.GetSafeHwnd()) host.DestroyWindow();
    session.Stop();
    // Folders a test named (often ones it has removed by now) must not be where the next test's
    // data library reads and writes its files.
    VeskConfig::ResetConfigPaths();
  }
  Platform::VirtualClock clock{1718000000000};
  CPooledDataSession session{true};
  NoticeHostWnd host;
};

}  // namespace DataCtrlTest
