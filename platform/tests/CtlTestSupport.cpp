#include "CtlTestSupport.h"

#include <cstring>

namespace CtlTest {

LRESULT CNoticeParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    Notice n{hdr->code, hdr->idFrom};
    char className[64] = {};
    ::GetClassName(hdr->hwndFrom, className, sizeof(className));
    const std::string cls = className;
    if (hdr->code == LVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(lParam);
      ++dispInfoRequests;
      if (di->item.mask & LVIF_TEXT) {
        const std::string t = text(di->item.iItem, di->item.iSubItem);
        std::strncpy(dispText_, t.c_str(), sizeof(dispText_) - 1);
        di->item.pszText = dispText_;
      }
      return 0;
    }
    if (hdr->code == LVN_ODCACHEHINT || hdr->code == NM_CUSTOMDRAW) {
      auto it = answers.find(hdr->code);
      if (hdr->code == NM_CUSTOMDRAW) ++customDraws;
      return it == answers.end() ? CWnd::WindowProc(message, wParam, lParam) : it->second;
    }
    if (hdr->code == TTN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMTTDISPINFO*>(lParam);
      std::strncpy(di->szText, tipText.c_str(), sizeof(di->szText) - 1);
      notices.push_back(n);
      return 0;
    }
    if (hdr->code == TVN_BEGINLABELEDIT || hdr->code == TVN_ENDLABELEDIT) {
      auto* di = reinterpret_cast<NMTVDISPINFO*>(lParam);
      n.item = static_cast<int>(di->item.lParam);
      if (hdr->code == TVN_ENDLABELEDIT) {
        editedLabelNull = di->item.pszText == nullptr;
        editedLabel = di->item.pszText ? di->item.pszText : "";
      }
      notices.push_back(n);
      auto it = answers.find(hdr->code);
      return it == answers.end() ? 0 : it->second;
    }
    if (hdr->code == EN_LINK) {
      auto* link = reinterpret_cast<ENLINK*>(lParam);
      if (link->msg == WM_LBUTTONDOWN) links.push_back(link->chrg);
      notices.push_back(n);
      return 0;
    }
    if (hdr->code == DTN_DATETIMECHANGE) {
      auto* change = reinterpret_cast<NMDATETIMECHANGE*>(lParam);
      n.value = static_cast<int>(change->dwFlags);
      times.push_back(change->st);
      notices.push_back(n);
      return 0;
    }
    if (cls == WC_HEADER) {
      auto* nm = reinterpret_cast<NMHEADER*>(lParam);
      n.item = nm->iItem;
      if (nm->pitem) n.value = (nm->pitem->mask & HDI_ORDER) ? nm->pitem->iOrder : nm->pitem->cxy;
    } else if (cls == WC_LISTVIEW) {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
      if (hdr->code != NM_SETFOCUS && hdr->code != NM_KILLFOCUS && hdr->code != LVN_KEYDOWN) {
        n.item = nm->iItem;
        n.subItem = nm->iSubItem;
        n.newState = nm->uNewState;
        n.oldState = nm->uOldState;
      }
    } else if (cls == UPDOWN_CLASS) {
      auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
      n.item = nm->iPos;
      n.value = nm->iDelta;
    } else if (cls == WC_TREEVIEW) {
      if (hdr->code != NM_SETFOCUS && hdr->code != NM_KILLFOCUS && hdr->code != NM_CLICK && hdr->code != NM_DBLCLK &&
          hdr->code != TVN_KEYDOWN) {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        n.value = static_cast<int>(nm->action);
        n.item = static_cast<int>(nm->itemNew.lParam);
        n.subItem = static_cast<int>(nm->itemOld.lParam);
      }
    }
    notices.push_back(n);
    auto it = answers.find(hdr->code);
    return it == answers.end() ? CWnd::WindowProc(message, wParam, lParam) : it->second;
  }
  if (message == WM_COMMAND && lParam) commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    scrolls.emplace_back(message, LOWORD(wParam));
    scrollPositions.push_back(static_cast<short>(HIWORD(wParam)));
  }
  if (message == WM_DRAWITEM) drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
  if (message == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measureHeight) mis->itemHeight = measureHeight;
    measured.push_back(*mis);
  }
  if (ctlColor && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    if (HBRUSH brush = ctlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
      return reinterpret_cast<LRESULT>(brush);
  return CWnd::WindowProc(message, wParam, lParam);
}

void Press(HWND wnd, POINT client, UINT message) {
  POINT screen = client;
  ::ClientToScreen(wnd, &screen);
  Platform::SendMouseInput(message, screen);
  Platform::PumpUntilIdle();
}

void Key(UINT vk) {
  Platform::SendKeyInput(vk, true);
  Platform::SendKeyInput(vk, false);
  Platform::PumpUntilIdle();
}

void Click(HWND wnd, POINT client, UINT down) {
  Press(wnd, client, down);
  Press(wnd, client, down == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP);
}

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

Platform::Recording Repainted(CWnd& control) {
  control.Invalidate();
  Platform::PumpUntilIdle();
  return Platform::GetRecording(control.GetSafeHwnd());
}

}  // namespace CtlTest
