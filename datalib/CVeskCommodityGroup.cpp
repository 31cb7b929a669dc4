#include "CVeskCommodityGroup.h"

void CVeskCommodityGroup::Add(uint32_t commodityId) {
  m_mapPosition.emplace(commodityId, static_cast<uint32_t>(m_vIds.size()));
  m_vIds.push_back(commodityId);
}

BOOL CVeskCommodityGroup::AddCommodityIDs(uint32_t count, const uint32_t* ids) {
  if (count == 0 || !ids) return TRUE;
  m_vIds.reserve(m_vIds.size() + count);
  for (uint32_t i = 0; i < count; ++i) Add(ids[i]);
  return TRUE;
}

void CVeskCommodityGroup::ClearCommodityID() {
  m_vIds.clear();
  m_mapPosition.clear();
}

void CVeskCommodityGroup::RemoveDuplicateCommodityID() {
  if (m_vIds.empty()) return;
  std::vector<uint32_t> kept;
  kept.reserve(m_vIds.size());
  m_mapPosition.clear();
  for (uint32_t id : m_vIds) {
    if (id == 0xFFFFFFFFu) continue;
    if (m_mapPosition.emplace(id, static_cast<uint32_t>(kept.size())).second) kept.push_back(id);
  }
  m_vIds.swap(kept);
}

uint32_t CVeskCommodityGroup::Find(uint32_t commodityId) const {
  auto it = m_mapPosition.find(commodityId);
  return it == m_mapPosition.end() ? GetCount() : it->second;
}

BOOL CVeskCommodityGroup::IsLastCommodityID(uint32_t commodityId) const {
  if (m_vIds.empty()) return TRUE;
  return Find(commodityId) + 1 == GetCount() ? TRUE : FALSE;
}

int CVeskCommodityGroup::GetLastCommodityID(uint32_t* last) const {
  if (last) *last = m_vIds.empty() ? 0xFFFFFFFFu : m_vIds.back();
  return m_vIds.empty() ? 2 : 1;
}

uint32_t CVeskCommodityGroup::GetPrev(uint32_t commodityId) const {
  uint32_t position = Find(commodityId);
  if (position >= GetCount()) return 0xFFFFFFFFu;
  return position == 0 ? m_vIds.back() : m_vIds[position - 1];
}

uint32_t CVeskCommodityGroup::GetNext(uint32_t commodityId) const {
  uint32_t position = Find(commodityId);
  if (position >= GetCount()) return 0xFFFFFFFFu;
  return position + 1 >= GetCount() ? m_vIds.front() : m_vIds[position + 1];
}

int CVeskCommodityGroup::GetNextCommodityID(uint32_t commodityId, uint32_t* next) const {
  const uint32_t position = Find(commodityId);
  if (position >= GetCount()) {
    if (next) *next = 0xFFFFFFFFu;
    return 2;
  }
  const bool wraps = position + 1 >= GetCount();
  if (next) *next = wraps ? m_vIds.front() : m_vIds[position + 1];
  return wraps ? 5 : 1;
}

int CVeskCommodityGroup::GetPrevCommodityID(uint32_t commodityId, uint32_t* prev) const {
  for (size_t i = m_vIds.size(); i-- > 0;) {
    if (m_vIds[i] != commodityId) continue;
    if (prev) *prev = i == 0 ? m_vIds.back() : m_vIds[i - 1];
    return i == 0 ? 5 : 1;
  }
  if (prev) *prev = 0xFFFFFFFFu;
  return 2;
}
