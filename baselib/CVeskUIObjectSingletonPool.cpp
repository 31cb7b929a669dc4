#include "CVeskUIObjectSingletonPool.h"

#include <cstdlib>
#include <new>

#include "CKorvixFontHolder.h"
#include "CKorvixIconMgr.h"
#include "CVeskBitmapMgr.h"
#include "CVeskFontHolder.h"
#include "CVeskIconMgr.h"
#include "CVeskPalette.h"
#include "CVeskProfileMgr.h"
#include "CVeskRiskControlMgr.h"
#include "CVeskToolBarMgr.h"
#include "PoolDeadReference.h"
#include "platform/Gdi.h"

CVeskUIObjectSingletonPool* CVeskUIObjectSingletonPool::sm_pInstance = nullptr;
int CVeskUIObjectSingletonPool::sm_bDestroyed = 0;

namespace {
// The pool's one object lives here; constructed on first use, destroyed by an exit handler.
alignas(CVeskUIObjectSingletonPool) unsigned char g_uiPoolStorage[sizeof(CVeskUIObjectSingletonPool)];
bool g_uiPoolConstructed = false;
}  // namespace

CVeskUIObjectSingletonPool::CVeskUIObjectSingletonPool() {
  // Each member only when the one before it could be made.
  (m_pVeskIconMgr = new (std::nothrow) CVeskIconMgr) && (m_pKorvixIconMgr = new (std::nothrow) CKorvixIconMgr) &&
      (m_pVeskPalette = new (std::nothrow) CVeskPalette) && (m_pVeskFontHolder = new (std::nothrow) CVeskFontHolder) &&
      (m_pKorvixFontHolder = new (std::nothrow) CKorvixFontHolder) && (m_pVeskBitmapMgr = new (std::nothrow) CVeskBitmapMgr) &&
      (m_pVeskToolBarMgr = new (std::nothrow) CVeskToolBarMgr) && (m_pVeskProfileMgr = new (std::nothrow) CVeskProfileMgr) &&
      (m_pVeskRiskControlMgr = new (std::nothrow) CVeskRiskControlMgr);
}

CVeskUIObjectSingletonPool::~CVeskUIObjectSingletonPool() {
  DestroyObject();
  auto destroy = [](auto*& member) {
    delete member;
    member = nullptr;
  };
  if (m_pVeskRiskControlMgr) m_pVeskRiskControlMgr->m_bInitialized = 0;
  destroy(m_pVeskRiskControlMgr);
  if (m_pVeskProfileMgr) m_pVeskProfileMgr->m_bInitialized = 0;
  destroy(m_pVeskProfileMgr);
  destroy(m_pVeskToolBarMgr);
  destroy(m_pVeskBitmapMgr);
  destroy(m_pKorvixFontHolder);
  destroy(m_pVeskFontHolder);
  destroy(m_pVeskPalette);
  destroy(m_pVeskIconMgr);
  destroy(m_pKorvixIconMgr);
}

void CVeskUIObjectSingletonPool::CreateObject() {
  if (!g_uiPoolConstructed) {
    g_uiPoolConstructed = true;
    // The layer's drawing objects must outlive the pool: touch them before registering the
    // pool's exit handler, so the handler runs first.
    GetStockObject(WHITE_BRUSH);
    new (g_uiPoolStorage) CVeskUIObjectSingletonPool();
    std::atexit(&DestroyAtExit);
  }
  sm_pInstance = std::launder(reinterpret_cast<CVeskUIObjectSingletonPool*>(g_uiPoolStorage));
}

void CVeskUIObjectSingletonPool::DestroyObject() {
  sm_bDestroyed = 1;
  sm_pInstance = nullptr;
}

void CVeskUIObjectSingletonPool::DestroyAtExit() {
  std::launder(reinterpret_cast<CVeskUIObjectSingletonPool*>(g_uiPoolStorage))->~CVeskUIObjectSingletonPool();
}

void CVeskUIObjectSingletonPool::ThrowException(const char* text) { ThrowPoolDeadReference(text); }

int CVeskUIObjectSingletonPool::Initialize() {
  if (m_bInitialized) return 0;
  const bool ok = m_pVeskIconMgr && m_pVeskIconMgr->Initialize() &&      //
                  m_pKorvixIconMgr && m_pKorvixIconMgr->Initialize() &&  //
                  m_pVeskPalette && m_pVeskPalette->Initialize() &&      //
                  m_pVeskFontHolder && m_pVeskFontHolder->Initialize() &&
                  m_pKorvixFontHolder && m_pKorvixFontHolder->Initialize() &&
                  m_pVeskBitmapMgr && m_pVeskBitmapMgr->Initialize() &&
                  m_pVeskToolBarMgr && m_pVeskToolBarMgr->Initialize() &&
                  m_pVeskProfileMgr && m_pVeskProfileMgr->Initialize() &&
                  m_pVeskRiskControlMgr && m_pVeskRiskControlMgr->Initialize();
  if (!ok) {
    ReleaseMembers();
    return 0;
  }
  m_bInitialized = 1;
  return 1;
}

int CVeskUIObjectSingletonPool::Finalize() {
  if (!m_bInitialized) return 0;
  ReleaseMembers();
  if (m_pKorvixIconMgr) m_pKorvixIconMgr->Finalize();
  m_bInitialized = 0;
  return 1;
}

void CVeskUIObjectSingletonPool::ReleaseMembers() {
  // Each Finalize acts only on an initialised member; every GDI+ start-up of the palette and the
  // font holders is matched by one release here.
  if (m_pVeskRiskControlMgr) m_pVeskRiskControlMgr->Finalize();
  if (m_pVeskProfileMgr) m_pVeskProfileMgr->Finalize();
  if (m_pVeskToolBarMgr) m_pVeskToolBarMgr->Finalize();
  if (m_pVeskBitmapMgr) m_pVeskBitmapMgr->Finalize();
  if (m_pKorvixFontHolder) m_pKorvixFontHolder->Finalize();
  if (m_pVeskFontHolder) m_pVeskFontHolder->Finalize();
  if (m_pVeskPalette) m_pVeskPalette->Finalize();
  if (m_pVeskIconMgr) m_pVeskIconMgr->Finalize();
  if (m_pKorvixIconMgr) m_pKorvixIconMgr->Finalize();
}
