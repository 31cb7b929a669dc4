// A parent window for control tests: records the notifications, commands, scroll messages and
// owner-draw requests its children send, answers the list view's display requests, and clicks
// and types as a user would.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"

namespace CtlTest {

struct Notice {
  UINT code;
  UINT_PTR id;
  int item = -1;
  int subItem = -1;
  UINT newState = 0;
  UINT oldState = 0;
  int value = 0;  // header: width or order; up-down: delta; tree: action
};

class CNoticeParent : public CWnd {
 public:
  std::vector<Notice> notices;
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  std::vector<std::pair<UINT, UINT>> scrolls;   // (message, code)
  std::vector<int> scrollPositions;
  std::vector<DRAWITEMSTRUCT> drawn;
  std::map<UINT, LRESULT> answers;  // what to answer for a notification code
  std::function<std::string(int item, int subItem)> text = [](int item, int subItem) {
    return "r" + std::to_string(item) + "c" + std::to_string(subItem);
  };
  int dispInfoRequests = 0;
  // Answers WM_CTLCOLORxxx when set (message, DC, control).
  std::function<HBRUSH(UINT, HDC, HWND)> ctlColor;
  std::vector<MEASUREITEMSTRUCT> measured;
  UINT measureHeight = 0;
  int customDraws = 0;
  std::string tipText = "tip";        // answered to TTN_GETDISPINFO
  std::string editedLabel;            // TVN_ENDLABELEDIT's text
  bool editedLabelNull = false;       // TVN_ENDLABELEDIT came without text (cancelled)
  std::vector<CHARRANGE> links;       // EN_LINK ranges (WM_LBUTTONDOWN only)
  std::vector<SYSTEMTIME> times;      // DTN_DATETIMECHANGE values

  BOOL Make(int width = 400, int height = 300) {
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "parent", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                    nullptr);
  }
  std::vector<UINT> Codes() const {
    std::vector<UINT> out;
    for (const auto& n : notices) out.push_back(n.code);
    return out;
  }
  const Notice* Last(UINT code) const {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  int CountOf(UINT code) const {
    int n = 0;
    for (const auto& x : notices) n += x.code == code;
    return n;
  }
  void Clear() {
    notices.clear();
    commands.clear();
    scrolls.clear();
    scrollPositions.clear();
    drawn.clear();
    measured.clear();
    dispInfoRequests = 0;
    customDraws = 0;
    links.clear();
    times.clear();
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  char dispText_[64] = {};
};

// Mouse input at a point of `wnd`'s client area.
void Click(HWND wnd, POINT client, UINT down = WM_LBUTTONDOWN);
// A key pressed and released, then the queue pumped.
void Key(UINT vk);
// Commands a parent received, as (id, code) pairs.
using Commands = std::vector<std::pair<UINT, UINT>>;
void Press(HWND wnd, POINT client, UINT message);
POINT Center(const RECT& r);
// What the control draws when it paints itself again.
Platform::Recording Repainted(CWnd& control);

}  // namespace CtlTest
