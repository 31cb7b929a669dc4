// CVeskProfileMgr: the user's profile switches: whether the last snapshot is saved, the chosen
// layout group and the rank display number, loaded from and saved to a settings file the caller
// names. A member of the UI object pool, which creates, initialises, finalises and deletes it;
// UI thread only.
#pragma once

#include <cstdint>

#include "StartedFlag.h"

class CVeskProfileMgr : public StartedFlag {
  friend class CVeskUIObjectSingletonPool;

 public:
  // 1 when the file was read (missing keys keep their values); 0 for a null path or a file that
  // cannot be loaded.
  int LoadFile(const char* path);
  // The result of the write; 0 for a null path.
  int SaveFile(const char* path) const;

  int GetEnableLastSnapshot() const { return m_nEnableLastSnapshot; }
  void SetEnableLastSnapshot(int on) { m_nEnableLastSnapshot = on; }
  static int GetDefaultEnableLastSnapshot() { return 1; }
  int GetRankDisNumIsDefault() const { return m_nRankDisNum; }
  void SetRankDisNum(int number) { m_nRankDisNum = number; }
  uint32_t GetLayoutGroup() const { return m_nLayoutGroup; }
  void SetLayoutGroup(uint32_t group) { m_nLayoutGroup = group; }
  static uint32_t GetDefaultLayoutGroup() { return 0; }

 private:
  CVeskProfileMgr() = default;
  ~CVeskProfileMgr() = default;
  CVeskProfileMgr(const CVeskProfileMgr&) = delete;
  CVeskProfileMgr& operator=(const CVeskProfileMgr&) = delete;

  int32_t m_nEnableLastSnapshot = 1;
  int32_t m_nRankDisNum = 1;
  uint32_t m_nLayoutGroup = 0;
};
