#include "CVeskObjectSingletonPool.h"

#include <cstdlib>
#include <new>

#include "CKorvixWebF9Setting.h"
#include "CTypeLibHolder.h"
#include "CVeskAccountMgr.h"
#include "CVeskModuleDefaultSetting.h"
#include "CVeskModuleMgr.h"
#include "PoolDeadReference.h"

CVeskObjectSingletonPool* CVeskObjectSingletonPool::sm_pInstance = nullptr;
int CVeskObjectSingletonPool::sm_bDestroyed = 0;

namespace {
// The pool's one object lives here; constructed on first use, destroyed by an exit handler.
alignas(CVeskObjectSingletonPool) unsigned char g_poolStorage[sizeof(CVeskObjectSingletonPool)];
bool g_poolConstructed = false;
}  // namespace

CVeskObjectSingletonPool::CVeskObjectSingletonPool() {
  // Each member only when the one before it could be made.
  (m_pTypeLibHolder = new (std::nothrow) CTypeLibHolder) && (m_pVeskModuleMgr = new (std::nothrow) CVeskModuleMgr) &&
      (m_pVeskAccountMgr = new (std::nothrow) CVeskAccountMgr) &&
      (m_pVeskModuleDefaultSetting = new (std::nothrow) CVeskModuleDefaultSetting) &&
      (m_pKorvixWebF9Setting = new (std::nothrow) CKorvixWebF9Setting);
}

CVeskObjectSingletonPool::~CVeskObjectSingletonPool() {
  DestroyObject();
  if (m_bInitialized) Finalize();
  auto destroy = [](auto*& member) {
    delete member;
    member = nullptr;
  };
  destroy(m_pKorvixWebF9Setting);
  destroy(m_pVeskModuleDefaultSetting);
  destroy(m_pVeskAccountMgr);
  destroy(m_pVeskModuleMgr);
  destroy(m_pTypeLibHolder);
}

void CVeskObjectSingletonPool::CreateObject() {
  if (!g_poolConstructed) {
    g_poolConstructed = true;
    new (g_poolStorage) CVeskObjectSingletonPool();
    std::atexit(&DestroyAtExit);
  }
  sm_pInstance = std::launder(reinterpret_cast<CVeskObjectSingletonPool*>(g_poolStorage));
}

void CVeskObjectSingletonPool::DestroyObject() {
  sm_bDestroyed = 1;
  sm_pInstance = nullptr;
}

void CVeskObjectSingletonPool::DestroyAtExit() {
  std::launder(reinterpret_cast<CVeskObjectSingletonPool*>(g_poolStorage))->~CVeskObjectSingletonPool();
}

void CVeskObjectSingletonPool::ThrowException(const char* text) { ThrowPoolDeadReference(text); }

int CVeskObjectSingletonPool::Initialize() {
  if (m_bInitialized) return 0;
  const bool ok = m_pTypeLibHolder && m_pTypeLibHolder->Initialize() &&        //
                  m_pVeskModuleMgr && m_pVeskModuleMgr->Initialize() &&        //
                  m_pVeskAccountMgr && m_pVeskAccountMgr->Initialize() &&      //
                  m_pVeskModuleDefaultSetting && m_pVeskModuleDefaultSetting->Initialize() &&
                  m_pKorvixWebF9Setting && m_pKorvixWebF9Setting->Initialize();
  if (!ok) {
    ReleaseMembers();
    return 0;
  }
  m_bInitialized = 1;
  return 1;
}

int CVeskObjectSingletonPool::Finalize() {
  if (!m_bInitialized) return 0;
  ReleaseMembers();
  m_bInitialized = 0;
  return 1;
}

void CVeskObjectSingletonPool::ReleaseMembers() {
  if (m_pKorvixWebF9Setting) m_pKorvixWebF9Setting->Finalize();
  if (m_pVeskModuleDefaultSetting) m_pVeskModuleDefaultSetting->Finalize();
  if (m_pVeskAccountMgr) m_pVeskAccountMgr->Finalize();
  if (m_pVeskModuleMgr) m_pVeskModuleMgr->Finalize();
  if (m_pTypeLibHolder) m_pTypeLibHolder->Finalize();
}
