#include "CVeskCommodity.h"

#include "NumberDisplayFormat.h"
#include "VeskDataMgr.h"

using VeskDataGroup::CBaseData;
using VeskDataGroup::CVeskDataMgr;
using VeskDataGroup::EDataGroupType;

IMPLEMENT_DYNAMIC(CVeskCommodity, CObject)

namespace {
bool IsGroup(EDataGroupType group) { return group >= 0 && group < VeskDataGroup::eDataGroupCount; }
}  // namespace

CVeskCommodity::CVeskCommodity(EMarketType type, LONG dot) : m_eType(type) { SetDot(dot); }

CVeskCommodity::~CVeskCommodity() {
  std::lock_guard lock(m_storeLock);
  DestroyDataMgr(m_pDataMgr);
}

CVeskCommodity* CVeskCommodity::CreateCommodity(EMarketType type, LONG dot, const char* symbol, const char* name,
                                                const char* id, const char* easyId) {
  if (!IsValidMarketType(type) || !symbol || !name || !id) return nullptr;
  CVeskCommodity* commodity = new CVeskCommodity(type, 0);
  commodity->SetDot(dot);
  commodity->m_strSymbol = symbol;
  commodity->m_strName = name;
  commodity->m_strID = id;
  commodity->m_strEasyID = easyId ? easyId : "";
  return commodity;
}

BOOL CVeskCommodity::SetDot(LONG dot) {
  if (dot < 0) return FALSE;
  m_nDot = dot;
  m_nDivisor = VeskUtility::DotToDivisor(dot);
  return TRUE;
}

CVeskDataMgr* CVeskCommodity::CreateDataMgr() { return new CVeskDataMgr(); }

void CVeskCommodity::DestroyDataMgr(CVeskDataMgr*& store) {
  if (!store) return;
  // Readers that pinned through the store hold references of their own; it ends with the last.
  store->Clear();
  store->Release();
  store = nullptr;
}

CVeskDataMgr* CVeskCommodity::GetDataMgr() const {
  if (!m_pDataMgr) m_pDataMgr = CreateDataMgr();
  return m_pDataMgr;
}

CVeskDataMgr* CVeskCommodity::AcquireDataMgr() const {
  std::lock_guard lock(m_storeLock);
  CVeskDataMgr* store = GetDataMgr();
  store->AddRef();
  return store;
}

CBaseData* CVeskCommodity::PinData(EDataGroupType group, CVeskDataMgr** store) const {
  *store = nullptr;
  if (!IsGroup(group)) return nullptr;
  std::lock_guard lock(m_storeLock);
  // A commodity nobody has asked data of has no store, and a push for it makes none: the
  // feeds name every commodity of a market, most of them never shown.
  if (!m_pDataMgr) return nullptr;
  CBaseData* record = m_pDataMgr->PinData(group, FALSE);
  if (record) *store = m_pDataMgr;
  return record;
}

CBaseData* CVeskCommodity::GetData(EDataGroupType group) const {
  if (!IsGroup(group)) return nullptr;
  std::lock_guard lock(m_storeLock);
  return GetDataMgr()->GetData(group);
}

BOOL CVeskCommodity::ExistData(EDataGroupType group) const {
  if (!IsGroup(group)) return FALSE;
  std::lock_guard lock(m_storeLock);
  return m_pDataMgr ? m_pDataMgr->ExistData(group) : FALSE;
}

CBaseData* CVeskCommodity::CreateData(EDataGroupType group) {
  if (!IsGroup(group)) return nullptr;
  std::lock_guard lock(m_storeLock);
  return GetDataMgr()->CreateData(group);
}

void CVeskCommodity::DestroyData(EDataGroupType group) {
  if (!IsGroup(group)) return;
  std::lock_guard lock(m_storeLock);
  CVeskDataMgr* store = GetDataMgr();
  store->DestroyData(group);
  if (store->IsEmpty()) DestroyDataMgr(m_pDataMgr);
}
