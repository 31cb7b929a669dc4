// The per-user groups of related commodities ("CommodityLinkGroup.ini"): rebuilt by the data
// library from what the quote server sends, read by the linked-group displays. Process-wide
// singleton, saved at exit; not synchronised.
#pragma once

#include "SettingFileStore.h"
#include "VeskConfigMessages.h"

namespace VeskConfig {

class CCommodityLinkGroup : public CSettingFileStore {
 public:
  static CCommodityLinkGroup& Instance();

  BOOL LoadFile();
  // Empties the store on disk and in memory.
  BOOL ResetAndLoadContent();
  void NotifyChange();
  // Forgets the file and every group without touching the disk, as a new object (the exit then
  // saves nothing until the next load). For test programs that run many cases in one process.
  void ResetToStart() { Unload(); }

 private:
  CCommodityLinkGroup() = default;
  ~CCommodityLinkGroup();
};

}  // namespace VeskConfig
