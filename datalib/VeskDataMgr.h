// A commodity's data store: at most one record per data group, created on first demand and
// released on request. Used from the user-interface thread (subscriptions) and the quote-server
// worker (decoders). The store owns its records; a released record that someone still pins goes
// to the deferred release of CVeskDataGroupHelper and is deleted once unpinned.
//
// Pinning: PinData finds (or creates) a record and pins it under the store's lock, so no release
// can come between finding and pinning. A pin taken through PinData also holds the store, which
// lives until its owner has let go (Release) and every such pin has been given back (UnpinData);
// CPinnedData does both in one scope.
#pragma once

#include <atomic>

#include "BaseData.h"

namespace VeskDataGroup {

class CVeskDataMgr {
 public:
  // The creator holds the first reference; the store ends through Release, never delete.
  CVeskDataMgr();
  CVeskDataMgr(const CVeskDataMgr&) = delete;
  CVeskDataMgr& operator=(const CVeskDataMgr&) = delete;

  void AddRef() const { m_lRefs.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the store when the last reference goes.
  void Release() const;

  // The record of the group, or null (nothing is created).
  CBaseData* GetData(EDataGroupType group) const;
  BOOL ExistData(EDataGroupType group) const;
  // The record of the group, created first when missing; null for a group of 22 or more or when
  // it cannot be made.
  CBaseData* CreateData(EDataGroupType group);
  // As GetData (or CreateData), pinned; give it back with UnpinData.
  CBaseData* PinData(EDataGroupType group, BOOL create);
  void UnpinData(const CBaseData* record) const;
  // Removes the group's record and releases it (deferred while pinned).
  void DestroyData(EDataGroupType group);
  void Clear();
  BOOL IsEmpty() const;

 protected:
  virtual ~CVeskDataMgr();

 private:
  // The record of each group by its number (null: none), so a look-up is one index.
  CBaseData* m_apData[eDataGroupCount] = {};
  mutable CRITICAL_SECTION m_csLock;
  mutable std::atomic<int32_t> m_lRefs{1};
};

// Pins (and locks) the record of one group of a store for one scope: the reading and writing
// steps of the record protocol in one object.
class CPinnedData {
 public:
  CPinnedData(CVeskDataMgr* store, EDataGroupType group, BOOL create = FALSE);
  ~CPinnedData();
  CPinnedData(const CPinnedData&) = delete;
  CPinnedData& operator=(const CPinnedData&) = delete;

  CBaseData* Get() const { return m_pRecord; }
  explicit operator bool() const { return m_pRecord != nullptr; }

 private:
  CVeskDataMgr* m_pStore;
  CBaseData* m_pRecord = nullptr;
};

}  // namespace VeskDataGroup
