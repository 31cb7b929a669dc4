// The process's one table of kernel-object handles. Every HANDLE the layer gives out (events,
// mutexes, semaphores, threads, processes, completion ports, registry keys, files) names an
// entry here; CloseHandle removes it. Handle values are never reused within a process, so a
// stale handle fails with ERROR_INVALID_HANDLE instead of reaching a newer object.
//
// The rest of the layer adds its own object kinds by deriving from KernelObject and calling
// InsertHandle; CloseHandle then works on them unchanged. Any thread may use the table.
#pragma once

#include <atomic>
#include <memory>

#include "platform/WinTypes.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

namespace Platform {

class Waitable;

// Base of every object a HANDLE can name. Objects are shared: a handle holds one reference, a
// thread blocked on the object holds another, so closing a handle never frees an object that
// is still in use.
class KernelObject {
 public:
  KernelObject() = default;
  virtual ~KernelObject();
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  // Objects that WaitForSingleObject/WaitForMultipleObjects accept return themselves here.
  virtual Waitable* AsWaitable() { return nullptr; }

 protected:
  // Called once, when the last handle naming this object has been closed (threads blocked on
  // it may still hold references). A completion port wakes its waiters here, for example.
  virtual void OnLastHandleClosed() {}

 private:
  friend HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
  friend BOOL CloseHandleEntry(HANDLE handle);
  std::atomic<int> m_handleCount{0};
};

// Enters the object into the table and returns its new handle (never null, never
// INVALID_HANDLE_VALUE, never a value handed out before).
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// The object a handle names; null (and ERROR_INVALID_HANDLE) for an unknown or closed handle.
std::shared_ptr<KernelObject> ReferenceHandle(HANDLE handle);
template <class T>
std::shared_ptr<T> ReferenceHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(ReferenceHandle(handle));
}
// Removes the entry (CloseHandle without the pseudo-handle checks).
BOOL CloseHandleEntry(HANDLE handle);
// Number of live entries; for leak checks in tests.
size_t HandleCount();

}  // namespace Platform

BOOL CloseHandle(HANDLE handle);
