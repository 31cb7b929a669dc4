// The start of a test of windows that draw market data: the UI object pool (palette, fonts,
// images) and the data library over the handler double. The pool is finalised at the end only
// when this test was the one that initialised it. UI thread; one per test.
#pragma once

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"

class CPooledDataSession : public CDataLibSession {
 public:
  // `firstLayoutGroup`: the palette on its first layout group whatever an earlier test chose.
  explicit CPooledDataSession(bool firstLayoutGroup = false) : m_firstLayoutGroup(firstLayoutGroup) {}
  void Start() {
    m_pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    if (m_firstLayoutGroup) CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->SetLayoutGroupIndex(0);
    CDataLibSession::Start();
  }
  void Stop() {
    CDataLibSession::Stop();
    if (m_pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    m_pooled = false;
  }

 private:
  bool m_firstLayoutGroup;
  bool m_pooled = false;
};
