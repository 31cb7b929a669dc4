// Lets the main program find an earlier running copy of itself (same application name, same
// user) at start-up, wake that copy's main window with csm_nNotifyWindowMessage, and give up.
// The running copy registers itself through the layer's instance lock, which stays held by the
// library until the process ends. UI thread; the object's mutex orders its own threads only.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Sync.h"
#include "platform/WinTypes.h"

namespace Platform {
class InstanceLock;
}

class CSingleInstance {
 public:
  static const UINT csm_nNotifyWindowMessage;

  CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  int PreviousInstanceRunning();
  int TrackFirstInstanceRunning();
  HWND NotifyPreviousInstance();

 private:
  CString MakeMMFFilename() const;

  CMutex m_Mutex;
  bool m_bPreviousFound = false;  // stands for the opened section of an earlier copy
};
