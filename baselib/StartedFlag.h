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
