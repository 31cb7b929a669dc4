#include "CVeskProfileMgr.h"

int CVeskProfileMgr::Initialize() {
  if (m_bInitialized) return 0;
  m_bInitialized = 1;
  return 1;
}

int CVeskProfileMgr::Finalize() {
  if (!m_bInitialized) return 0;
  m_bInitialized = 0;
  return 1;
}
