// The wrappers' side of the image-list messages: a control answers with a list handle, which the
// wrapper hands out as a temporary CImageList (null stays null), and is given one by handle.
#pragma once

#include "platform/Image.h"
#include "platform/WindowApi.h"

namespace Platform::Ctl {

inline CImageList* ImageListAnswer(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  auto list = reinterpret_cast<HIMAGELIST>(::SendMessage(hwnd, message, wParam, lParam));
  return list ? CImageList::FromHandle(list) : nullptr;
}

// Gives the control a list (or none) and answers with the one it had.
inline CImageList* SwapImageList(HWND hwnd, UINT message, WPARAM which, CImageList* list) {
  return ImageListAnswer(hwnd, message, which, reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr));
}

}  // namespace Platform::Ctl
