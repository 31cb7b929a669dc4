// The started flag the pools' members keep (m_bInitialized): their Initialize and Finalize turn
// it and answer 1, or 0 when it already was so.
#pragma once

inline int RaiseStartedFlag(int& flag) {
  if (flag) return 0;
  flag = 1;
  return 1;
}

inline int LowerStartedFlag(int& flag) {
  if (!flag) return 0;
  flag = 0;
  return 1;
}

// The flag and its turns for a member that keeps nothing else about its start; the pool, a
// friend of the member, calls them.
class StartedFlag {
 public:
  int IsInitialized() const { return m_bInitialized; }

 protected:
  int Initialize() { return RaiseStartedFlag(m_bInitialized); }
  int Finalize() { return LowerStartedFlag(m_bInitialized); }

  int m_bInitialized = 0;
};
