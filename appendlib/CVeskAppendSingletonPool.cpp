#include "CVeskAppendSingletonPool.h"

#include <cstdlib>
#include <new>

#include "CVeskDragDrop.h"
#include "PoolDeadReference.h"
#include "VeskDdeBox.h"

CVeskAppendSingletonPool* CVeskAppendSingletonPool::sm_pInst = nullptr;
int CVeskAppendSingletonPool::sm_bDestroyed = 0;

namespace {
alignas(CVeskAppendSingletonPool) unsigned char g_appendPoolStorage[sizeof(CVeskAppendSingletonPool)];
bool g_appendPoolConstructed = false;
}  // namespace

CVeskAppendSingletonPool& CVeskAppendSingletonPool::Instance() {
  if (sm_pInst) return *sm_pInst;
  if (sm_bDestroyed) ThrowException("CVeskAppendSingletonPool Dead Reference Detected");
  CreateObject();
  if (!sm_pInst->m_pDragDrop) ThrowException("Initial CVeskDragDrop failed.");
  return *sm_pInst;
}

CVeskAppendSingletonPool::CVeskAppendSingletonPool() : m_pDragDrop(new (std::nothrow) CVeskDragDrop) {}

CVeskAppendSingletonPool::~CVeskAppendSingletonPool() {
  DestroyObject();
  delete m_pDragDrop;
  m_pDragDrop = nullptr;
}

void CVeskAppendSingletonPool::CreateObject() {
  if (!g_appendPoolConstructed) {
    g_appendPoolConstructed = true;
    new (g_appendPoolStorage) CVeskAppendSingletonPool();
    std::atexit(&DestroyAtExit);
  }
  sm_pInst = std::launder(reinterpret_cast<CVeskAppendSingletonPool*>(g_appendPoolStorage));
}

void CVeskAppendSingletonPool::DestroyObject() {
  sm_bDestroyed = 1;
  sm_pInst = nullptr;
}

void CVeskAppendSingletonPool::DestroyAtExit() {
  std::launder(reinterpret_cast<CVeskAppendSingletonPool*>(g_appendPoolStorage))->~CVeskAppendSingletonPool();
}

void CVeskAppendSingletonPool::ThrowException(const char* text) { ThrowPoolDeadReference(text); }

int CVeskAppendSingletonPool::Initialize() {
  if (m_bInited) return 0;
  VeskDdeBox::InitialDDEColumnOrders();
  if (!m_pDragDrop || !m_pDragDrop->Initialize()) {
    if (m_pDragDrop) m_pDragDrop->Finalize();
    return 0;
  }
  m_bInited = 1;
  return 1;
}

int CVeskAppendSingletonPool::Finalize() {
  if (!m_bInited) return 0;
  m_pDragDrop->Finalize();
  m_bInited = 0;
  return 1;
}
