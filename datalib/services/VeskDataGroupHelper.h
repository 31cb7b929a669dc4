// The record factory and the deferred release of records: creates the record of a data group and
// takes over records released while still pinned, deleting them on its own thread (every second)
// once nobody pins them. A process-wide singleton, used from any thread; it ends at process exit.
#pragma once

#include <list>

#include "BaseData.h"

namespace VeskDataGroup {

class CVeskDataGroupHelper {
 public:
  static CVeskDataGroupHelper& Instance();
  // Releases through the helper, or deletes at once once the helper has ended at process exit
  // (it deleted its pending records, pinned or not, then too).
  static void Release(CBaseData*& record);

  // A new record of the group's class; null for a group outside 0 to 21 or without memory.
  CBaseData* CreateData(int32_t group);
  // Deletes the record now when unpinned, else later; the pointer is set to null.
  void ReleaseData(CBaseData*& record);
  void ReleaseRecord(CBaseData*& record) { ReleaseData(record); }

  // One pass of the release thread: deletes every pending record that nobody pins.
  void CollectReleased();
  size_t PendingCount() const;

  CVeskDataGroupHelper(const CVeskDataGroupHelper&) = delete;
  CVeskDataGroupHelper& operator=(const CVeskDataGroupHelper&) = delete;

 private:
  CVeskDataGroupHelper();
  ~CVeskDataGroupHelper();
  static void Destroy();
  static DWORD ReleaseThread(LPVOID self);

  std::list<CBaseData*> m_lstPending;
  mutable CRITICAL_SECTION m_csLock;
  HANDLE m_hStop = nullptr;
  HANDLE m_hThread = nullptr;
};

// The factory under the name the data model uses.
CBaseData* CreateDataGroupRecord(EDataGroupType group);

}  // namespace VeskDataGroup
