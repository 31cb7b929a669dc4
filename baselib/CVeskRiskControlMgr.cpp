#include "CVeskRiskControlMgr.h"

int CVeskRiskControlMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_bInitialized = 1;
  return 1;
}

int CVeskRiskControlMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_bInitialized = 0;
  return 1;
}
