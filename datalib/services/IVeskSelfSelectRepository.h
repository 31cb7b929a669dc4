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
  // Marks the lists changed and notifies the registered windows.
  virtual void UpdateNotify() = 0;
  // The group names; clears the change mark and notifies when it was set.
  virtual int GetGroupList(std::vector<CString>& out) = 0;
  virtual int SetGroupFocus(const char* group, int focus) = 0;
  virtual int GetGroupFocus(CString& group, int& focus) = 0;
  virtual void ClearAll() = 0;
  virtual void ClearGroup(const char* group) = 0;
  virtual int GetCommodityList(const char* group, std::vector<uint32_t>& out) = 0;

  virtual int InsertGroup(const char* group, int position) = 0;
  virtual int DeleteGroup(const char* group) = 0;
  virtual int RenameGroup(const char* group, const char* newName) = 0;
  virtual int InsertCommodity(const char* group, uint32_t commodityId, int position) = 0;
  virtual int AppendCommodity(const char* group, uint32_t commodityId) = 0;
  virtual int DeleteCommodity(const char* group, uint32_t commodityId) = 0;
  virtual int InsertCommodities(const char* group, const std::vector<uint32_t>& ids, int position) = 0;
  virtual int AppendCommodities(const char* group, const std::vector<uint32_t>& ids) = 0;
  virtual int DeleteCommodities(const char* group, const std::vector<uint32_t>& ids) = 0;
  // 0xFFFFFFFF when the identifier is not in the group.
  virtual uint32_t GetPrevCommodityID(const char* group, uint32_t commodityId) = 0;
  virtual uint32_t GetNextCommodityID(const char* group, uint32_t commodityId) = 0;

  virtual int Import(const char* source) = 0;
  virtual int Export() = 0;
  virtual int Save() = 0;
  // "" out of range.
  virtual void GetGroupNameByIndex(int index, CString& out) = 0;
};
