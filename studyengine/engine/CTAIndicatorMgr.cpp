#include "CTAIndicatorMgr.h"

#include <stdexcept>

#include "CTAIndicatorBaseClass.h"
#include "TAIndicatorTypes.h"

CTAIndicatorMgr* CTAIndicatorMgr::m_pInstance = nullptr;
int CTAIndicatorMgr::m_IsDestoryed = 0;

CTAIndicatorMgr& CTAIndicatorMgr::Instance() {
  if (m_pInstance) return *m_pInstance;
  if (m_IsDestoryed) ExceptionControl();
  CreateObject();
  return *m_pInstance;
}

void CTAIndicatorMgr::CreateObject() {
  // The function-local static is destroyed at exit, which marks the manager dead.
  static CTAIndicatorMgr sTAIndicatorInstance;
  m_pInstance = &sTAIndicatorInstance;
}

void CTAIndicatorMgr::DestroyObject() {
  m_IsDestoryed = 1;
  m_pInstance = nullptr;
}

void CTAIndicatorMgr::ExceptionControl() { throw std::runtime_error("CTAIndicatorMgr Dead Reference Detected"); }

CTAIndicatorMgr::~CTAIndicatorMgr() { DestroyObject(); }

CTAIndicatorBaseClass* CTAIndicatorMgr::CreateIndicator(EIndicatorType type) const {
  const STAIndicatorTypeRow* row = TAIndicatorTypes::Find(type);
  return row && row->create ? row->create() : nullptr;
}

void CTAIndicatorMgr::DestoryIndicator(CTAIndicatorBaseClass* indicator) const {
  if (!indicator) return;
  indicator->Finalize();
  indicator->DestroyHistoryDataPt();
  delete indicator;
}
