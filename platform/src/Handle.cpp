#include "platform/Handle.h"

#include <mutex>
#include <unordered_map>

#include "platform/LastError.h"

namespace Platform {

namespace {

// Handle values start well above small integers (so a stray int is never a handle) and step by
// 4 as Windows does; they are never reused.
constexpr uintptr_t FirstHandleValue = 0x10000;
constexpr uintptr_t HandleStep = 4;

struct HandleTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> entries;
  uintptr_t next = FirstHandleValue;
};

HandleTable& TheHandleTable() {
  // Never destroyed: handles may be closed by static destructors of other libraries.
  static HandleTable* table = new HandleTable;
  return *table;
}

bool IsPseudoHandle(HANDLE handle) {
  const auto value = reinterpret_cast<intptr_t>(handle);
  return value == -1 || value == -2;  // the current process and the current thread
}

}  // namespace

KernelObject::~KernelObject() = default;

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) {
  if (!object) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  object->m_handleCount.fetch_add(1);
  HandleTable& table = TheHandleTable();
  std::lock_guard<std::mutex> guard(table.lock);
  const uintptr_t value = table.next;
  table.next += HandleStep;
  table.entries.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> ReferenceHandle(HANDLE handle) {
  HandleTable& table = TheHandleTable();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it != table.entries.end()) return it->second;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

BOOL CloseHandleEntry(HANDLE handle) {
  std::shared_ptr<KernelObject> object;
  HandleTable& table = TheHandleTable();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.entries.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(it->second);
    table.entries.erase(it);
  }
  // Outside the table lock: the hook may wake threads that then look up handles.
  if (object->m_handleCount.fetch_sub(1) == 1) object->OnLastHandleClosed();
  return TRUE;
}

size_t HandleCount() {
  HandleTable& table = TheHandleTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.entries.size();
}

}  // namespace Platform

BOOL CloseHandle(HANDLE handle) {
  if (Platform::IsPseudoHandle(handle)) return TRUE;
  return Platform::CloseHandleEntry(handle);
}
