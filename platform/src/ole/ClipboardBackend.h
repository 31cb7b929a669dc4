// The seam between the clipboard and drag and drop and the desktop. Headless (the default) keeps
// the clipboard in process and runs drags on the source thread's queued input; the display
// backend replaces both to use the desktop's clipboard and drag protocol.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/OleDragDrop.h"

namespace Platform {

using ClipboardContents = std::map<UINT, std::vector<char>>;

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual void Publish(const ClipboardContents& contents) = 0;
  virtual ClipboardContents Read() = 0;
};

// One drag: the data, the allowed effects, the source's decisions; returns the effect taken.
struct DragRequest {
  HWND source;
  const COleDataSource* data;
  DROPEFFECT allowed;
  COleDropSource* dropSource;
};
using DragRunner = std::function<DROPEFFECT(const DragRequest& request)>;

ClipboardBackend& CurrentClipboardBackend();
// The number of a registered format name, 0 when nobody registered it (nothing is registered).
UINT FindClipboardFormat(const char* name);
void SetClipboardBackend(std::unique_ptr<ClipboardBackend> backend);
void SetDragRunner(DragRunner runner);
DROPEFFECT RunDrag(const DragRequest& request);
// The drop target registered for a window (null when none).
COleDropTarget* DropTargetOf(HWND hwnd);

}  // namespace Platform
