// GetExitCodeThread and GetExitCodeProcess share their answer: a thread or process object's exit
// code through its handle.
#pragma once

#include "platform/Handle.h"
#include "platform/LastError.h"
#include "platform/Thread.h"  // STILL_ACTIVE

namespace Platform {

// The exit code of the object `handle` names (STILL_ACTIVE while it runs); `self` is the
// caller's own pseudo handle, which is always still running.
template <class Object>
BOOL ExitCodeOfHandle(HANDLE handle, HANDLE self, LPDWORD exitCode) {
  if (!exitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (handle == self) {
    *exitCode = STILL_ACTIVE;
    return TRUE;
  }
  auto object = ReferenceHandleAs<Object>(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = object->ExitCode();
  return TRUE;
}

}  // namespace Platform
