// The wrappers' side of the owner-draw messages a parent reflects back to its control: the item
// goes to the wrapper's DrawItem (and MeasureItem, for those that measure) and the message counts
// as handled. Anything else is left to the caller, which passes it on to CWnd.
#pragma once

#include "platform/WindowApi.h"

namespace Platform::Ctl {

template <class Wrapper>
bool TookOwnerDraw(Wrapper* wrapper, UINT message, LPARAM lParam, LRESULT* pResult,
                   void (Wrapper::*draw)(LPDRAWITEMSTRUCT),
                   void (Wrapper::*measure)(LPMEASUREITEMSTRUCT) = nullptr) {
  if (message == WM_DRAWITEM) (wrapper->*draw)(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  else if (message == WM_MEASUREITEM && measure) (wrapper->*measure)(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  else return false;
  if (pResult) *pResult = TRUE;
  return true;
}

}  // namespace Platform::Ctl
