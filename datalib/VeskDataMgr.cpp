#include "VeskDataMgr.h"

#include "services/VeskDataGroupHelper.h"

namespace VeskDataGroup {

namespace {

bool IsKnownGroup(EDataGroupType group) { return group >= 0 && group < eDataGroupCount; }

class CStoreLock {
 public:
  explicit CStoreLock(CRITICAL_SECTION* section) : m_section(section) { EnterCriticalSection(m_section); }
  ~CStoreLock() { LeaveCriticalSection(m_section); }

 private:
  CRITICAL_SECTION* m_section;
};

}  // namespace

CVeskDataMgr::CVeskDataMgr() { InitializeCriticalSection(&m_csLock); }

CVeskDataMgr::~CVeskDataMgr() {
  Clear();
  DeleteCriticalSection(&m_csLock);
}

void CVeskDataMgr::Release() const {
  if (m_lRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

CBaseData* CVeskDataMgr::GetData(EDataGroupType group) const {
  if (!IsKnownGroup(group)) return nullptr;
  CStoreLock lock(&m_csLock);
  return m_apData[group];
}

BOOL CVeskDataMgr::ExistData(EDataGroupType group) const { return GetData(group) ? TRUE : FALSE; }

CBaseData* CVeskDataMgr::CreateData(EDataGroupType group) {
  if (!IsKnownGroup(group)) return nullptr;
  CStoreLock lock(&m_csLock);
  if (m_apData[group]) return m_apData[group];
  CBaseData* record = CVeskDataGroupHelper::Instance().CreateData(group);
  if (!record) return nullptr;
  m_apData[group] = record;
  return record;
}

CBaseData* CVeskDataMgr::PinData(EDataGroupType group, BOOL create) {
  if (!IsKnownGroup(group)) return nullptr;
  CStoreLock lock(&m_csLock);
  CBaseData* record = nullptr;
  if (create) {
    record = CreateData(group);
  } else {
    // Looked up here, under the lock already held, rather than through GetData's own.
    record = m_apData[group];
  }
  if (!record) return nullptr;
  record->IncRefCount();
  AddRef();
  return record;
}

void CVeskDataMgr::UnpinData(const CBaseData* record) const {
  if (!record) return;
  record->DecRefCount();
  Release();
}

void CVeskDataMgr::DestroyData(EDataGroupType group) {
  if (!IsKnownGroup(group)) return;
  CStoreLock lock(&m_csLock);
  CBaseData* record = m_apData[group];
  if (!record) return;
  m_apData[group] = nullptr;
  CVeskDataGroupHelper::Release(record);
}

void CVeskDataMgr::Clear() {
  CStoreLock lock(&m_csLock);
  // In group order.
  for (CBaseData*& record : m_apData) {
    if (!record) continue;
    CVeskDataGroupHelper::Release(record);
    record = nullptr;
  }
}

BOOL CVeskDataMgr::IsEmpty() const {
  CStoreLock lock(&m_csLock);
  for (const CBaseData* record : m_apData)
    if (record) return FALSE;
  return TRUE;
}

CPinnedData::CPinnedData(CVeskDataMgr* store, EDataGroupType group, BOOL create) : m_pStore(store) {
  if (m_pStore) m_pRecord = m_pStore->PinData(group, create);
  if (m_pRecord) m_pRecord->Lock();
}

CPinnedData::~CPinnedData() {
  if (!m_pRecord) return;
  m_pRecord->Unlock();
  m_pStore->UnpinData(m_pRecord);
}

}  // namespace VeskDataGroup
