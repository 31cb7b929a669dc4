#include "CVeskToolBarMgr.h"

int CVeskToolBarMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_bInitialized = 1;
  return 1;
}

int CVeskToolBarMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_bInitialized = 0;
  return 1;
}
