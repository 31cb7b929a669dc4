// What the data library asks of its favourites lists: named groups of commodity identifiers,
// kept in "MSimpleSelfSel\Favorite.ini". The lists service implements it and installs its
// instance in the data holder, which owns it and starts and stops it with the library. UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class IVeskSelfSelectRepository {
 public:
  virtual ~IVeskSelfSelectRepository() = default;

  virtual int Start() = 0;
  virtual int Stop() = 0;

  // Windows told of changes; 1 when added, 0 when already registered.
  virtual int RegisterWindow(HWND window) = 0;
  virtual int UnregisterWindow(HWND window) = 0;
  // Tells the registered windows that the set of groups changed.
  virtual void UpdateNotify() = 0;
  // The group names in order; then delivers a pending recovery notice once.
  virtual int GetGroupList(std::vector<CString>& out) = 0;
  virtual int SetGroupFocus(const char* group, int focus) = 0;
  virtual int GetGroupFocus(CString& group, int& focus) = 0;
  virtual void ClearAll() = 0;
  virtual void ClearGroup(const char* group) = 0;
  virtual int GetCommodityList(const char* group, std::vector<uint32_t>& out) = 0;

  // ids may be null (an empty group).
  virtual int InsertGroup(const char* group, const std::vector<uint32_t>* ids, int notify) = 0;
  virtual int DeleteGroup(const char* group, int notify) = 0;
  virtual int RenameGroup(const char* group, const char* newName) = 0;
  // After the first referenceId (appended when it is not in the group): 1; 0 no such group;
  // -2 already in the group; -1 the group is full.
  virtual int InsertCommodity(const char* group, uint32_t referenceId, uint32_t commodityId) = 0;
  virtual int AppendCommodity(const char* group, uint32_t commodityId) = 0;
  // The group at that position of the order, with the duplicate and size checks of InsertCommodity.
  virtual int AppendCommodityByIndex(uint32_t groupIndex, uint32_t commodityId) = 0;
  virtual int DeleteCommodity(const char* group, uint32_t commodityId) = 0;
  // After the first referenceId, or at the front when it is not in the group.
  virtual int InsertCommodities(const char* group, uint32_t referenceId, const std::vector<uint32_t>& ids) = 0;
  virtual int AppendCommodities(const char* group, const std::vector<uint32_t>& ids, int notify) = 0;
  virtual int DeleteCommodities(const char* group, const std::vector<uint32_t>& ids) = 0;
  // 0xFFFFFFFF when the identifier is not in the group.
  virtual uint32_t GetPrevCommodityID(const char* group, uint32_t commodityId) = 0;
  virtual uint32_t GetNextCommodityID(const char* group, uint32_t commodityId) = 0;

  // fromFile 0: the user picks an exported file; otherwise the favourites file is read again.
  virtual int Import(int fromFile) = 0;
  virtual int Export() = 0;
  virtual int Save() = 0;
  // "" out of range.
  virtual void GetGroupNameByIndex(int index, CString& out) = 0;
};
