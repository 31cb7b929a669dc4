// CVeskRiskControlMgr: holds the order caps of the risk control.
// A member of the UI object pool, which creates, initialises, finalises and deletes it; UI
// thread only.
#pragma once

class CVeskRiskControlMgr {
  friend class CVeskUIObjectSingletonPool;

 public:
  int IsInitialized() const { return m_bInitialized; }

 private:
  CVeskRiskControlMgr() = default;
  ~CVeskRiskControlMgr() { m_bInitialized = 0; }
  CVeskRiskControlMgr(const CVeskRiskControlMgr&) = delete;
  CVeskRiskControlMgr& operator=(const CVeskRiskControlMgr&) = delete;

  // 1 when the flag went from 0 to 1, 0 when it was set already.
  int Initialize();
  // 1 when the flag went from 1 to 0, 0 when it was clear.
  int Finalize();

  int m_bInitialized = 0;
};
