#include "CVeskProfileMgr.h"

#include "CVeskSetting.h"

int CVeskProfileMgr::LoadFile(const char* path) {
  CVeskSetting setting;
  if (!path || !setting.LoadFile(path)) return 0;
  if (setting.GetKeyListCount("LastSnapshot") > 0 && setting.IsExist("LastSnapshot", "Save"))
    m_nEnableLastSnapshot = setting.QueryInteger("LastSnapshot", "Save", m_nEnableLastSnapshot);
  if (setting.GetKeyListCount("Layout") > 0)
    m_nLayoutGroup = static_cast<uint32_t>(setting.QueryInteger("Layout", "Group", static_cast<int32_t>(m_nLayoutGroup)));
  if (setting.GetKeyListCount("RankNum") > 0 && setting.IsExist("RankNum", "RankNumDefault"))
    m_nRankDisNum = setting.QueryInteger("RankNum", "RankNumDefault", m_nRankDisNum);
  return 1;
}

int CVeskProfileMgr::SaveFile(const char* path) const {
  if (!path) return 0;
  CVeskSetting setting;
  setting.AddSection("LastSnapshot");
  setting.AddInteger("LastSnapshot", "Save", m_nEnableLastSnapshot);
  setting.AddSection("Layout");
  setting.AddInteger("Layout", "Group", static_cast<int32_t>(m_nLayoutGroup));
  setting.AddSection("RankNum");
  setting.AddInteger("RankNum", "RankNumDefault", m_nRankDisNum);
  return setting.SaveFile(path) ? 1 : 0;
}
