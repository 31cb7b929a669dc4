// CVeskProfileMgr: holds the user's profile switches (last snapshot, layout group, rank display number).
// A member of the UI object pool, which creates, initialises, finalises and deletes it; UI
// thread only.
#pragma once

class CVeskProfileMgr {
  friend class CVeskUIObjectSingletonPool;

 public:
  int IsInitialized() const { return m_bInitialized; }

 private:
  CVeskProfileMgr() = default;
  ~CVeskProfileMgr() { m_bInitialized = 0; }
  CVeskProfileMgr(const CVeskProfileMgr&) = delete;
  CVeskProfileMgr& operator=(const CVeskProfileMgr&) = delete;

  // 1 when the flag went from 0 to 1, 0 when it was set already.
  int Initialize();
  // 1 when the flag went from 1 to 0, 0 when it was clear.
  int Finalize();

  int m_bInitialized = 0;
};
