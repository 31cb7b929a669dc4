// Run-time class records, CObject and the process-wide list of classes creatable by name.
#include <cstring>
#include <mutex>

#include "platform/Wnd.h"

namespace {

struct ClassList {
  std::mutex mutex;
  CRuntimeClass* head = nullptr;
};

ClassList& Classes() {
  static ClassList* list = new ClassList;  // outlives the records of every library
  return *list;
}

}  // namespace

AfxClassInit::AfxClassInit(CRuntimeClass* newClass) {
  auto& list = Classes();
  std::lock_guard lock(list.mutex);
  newClass->m_pNextClass = list.head;
  list.head = newClass;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == base) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
  if (!className) return nullptr;
  auto& list = Classes();
  std::lock_guard lock(list.mutex);
  for (CRuntimeClass* c = list.head; c; c = c->m_pNextClass)
    if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }
static const AfxClassInit afx_init_CObject(&CObject::classCObject);

BOOL CObject::IsKindOf(const CRuntimeClass* rtClass) const { return GetRuntimeClass()->IsDerivedFrom(rtClass); }
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
void CObject::Serialize(CArchive&) {}

CObject* AfxDynamicDownCast(CRuntimeClass* rtClass, CObject* object) {
  return object && object->IsKindOf(rtClass) ? object : nullptr;
}
