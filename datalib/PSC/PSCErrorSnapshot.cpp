// The picture the watchdog asks for when the link has been silent for long: the main frame as
// the user saw it, kept beside the logs for the support staff.
#include <sys/stat.h>

#include <cstdio>

#include "ConfigPaths.h"
#include "PSCDataHandler.h"
#include "platform/GdiPlus.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "platform/WindowApi.h"

namespace PSC {

namespace {
// As long as the trace log keeps its days.
constexpr int64_t kErrorSnapshotKeepSeconds = 7 * 86400;
}  // namespace

int CPSCDataHandler::SaveErrorSnapshot(HWND window) {
  if (!window || !::IsWindow(window)) return 0;
  const CString folder = VeskConfig::GetPrivateLogDir();
  if (folder.IsEmpty()) return 0;
  RECT area{};
  ::GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return 0;
  HDC source = ::GetWindowDC(window);
  if (!source) return 0;
  HDC memory = ::CreateCompatibleDC(source);
  HBITMAP picture = memory ? ::CreateCompatibleBitmap(source, width, height) : nullptr;
  bool drawn = false;
  if (picture) {
    HGDIOBJ old = ::SelectObject(memory, picture);
    drawn = ::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
    ::SelectObject(memory, old);
  }
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(window, source);
  if (!drawn) {
    if (picture) ::DeleteObject(picture);
    return 0;
  }
  CString target, partial;
  target.Format("%s/ErrCheck_%s.jpg", folder.GetString(), CTime::GetCurrentTime().Format("%Y%m%d_%H%M%S").GetString());
  partial = target + ".part";
  // Written aside and renamed, so a reader never finds half a picture under the real name.
  CImage image;
  image.Attach(picture);
  const bool saved = SUCCEEDED(image.Save(partial, Gdiplus::ImageFormatJPEG));
  image.Destroy();
  int result = 0;
  if (saved && ::chmod(partial, 0600) == 0 && std::rename(partial, target) == 0) result = 1;
  std::remove(partial);
  VeskConfig::DeleteFilesOlderThan(folder, "ErrCheck_*.jpg", kErrorSnapshotKeepSeconds);
  return result;
}

}  // namespace PSC
