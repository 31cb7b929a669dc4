#include "CommodityHelperContext.h"

#include <atomic>

#include "CVeskCommodityRepository.h"
#include "platform/Time.h"

namespace CommodityHelper {

namespace {
std::atomic<const CVeskCommodityRepository*> g_commodities{nullptr};
std::atomic<const CVeskCommodityGroupRepository*> g_groups{nullptr};
std::atomic<ICommodityDataSource*> g_source{nullptr};
std::atomic<LONG> g_marketTime{-1};
}  // namespace

void SetRepositories(const CVeskCommodityRepository* commodities, const CVeskCommodityGroupRepository* groups) {
  g_commodities.store(commodities, std::memory_order_release);
  g_groups.store(groups, std::memory_order_release);
}

void SetDataSource(ICommodityDataSource* source) {
  g_source.store(source, std::memory_order_release);
  g_marketTime.store(-1, std::memory_order_relaxed);
}

const CVeskCommodityRepository* GetRepository() { return g_commodities.load(std::memory_order_acquire); }
const CVeskCommodityGroupRepository* GetGroupRepository() { return g_groups.load(std::memory_order_acquire); }
ICommodityDataSource* GetDataSource() { return g_source.load(std::memory_order_acquire); }

const CVeskCommodity* FindCommodity(uint32_t commodityId) {
  const CVeskCommodityRepository* repository = GetRepository();
  return repository ? repository->FindCommodity(commodityId) : nullptr;
}

uint32_t FindCommodityIDBySymbol(const char* symbol) {
  const CVeskCommodityRepository* repository = GetRepository();
  return repository ? repository->QueryCommodityIDBySymbol(symbol) : kNoCommodityID;
}

const CVeskCommodity* FindCommodityBySymbol(const char* symbol) {
  const CVeskCommodityRepository* repository = GetRepository();
  if (!repository) return nullptr;
  return repository->FindCommodity(repository->QueryCommodityIDBySymbol(symbol));
}

BOOL QueryMarketProfile(int32_t marketType, int32_t kind, LONG& value) {
  ICommodityDataSource* source = GetDataSource();
  return source ? source->QueryMarketProfile(marketType, kind, value) : FALSE;
}

LONG GetCurrentMarketTime() {
  ICommodityDataSource* source = GetDataSource();
  if (!source) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return (static_cast<LONG>(now.wHour) << 16) | (now.wMinute << 8) | now.wSecond;
  }
  LONG kept = g_marketTime.load(std::memory_order_relaxed);
  if (kept < 0) {
    kept = source->GetPushTime();
    g_marketTime.store(kept, std::memory_order_relaxed);
  }
  return kept;
}

void SetCurrentMarketTime(LONG packedTime) { g_marketTime.store(packedTime, std::memory_order_relaxed); }

}  // namespace CommodityHelper
