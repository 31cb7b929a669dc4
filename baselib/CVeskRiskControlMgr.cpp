#include "CVeskRiskControlMgr.h"

#include "CVeskSetting.h"

namespace {

constexpr char kSection[] = "RiskControl";

// The keys in file order with the field each one holds.
struct Row {
  const char* key;
  int32_t CVeskRiskControlMgr::*field;
};

}  // namespace

#define VESK_RISK_ROWS                                                                              \
  const Row rows[] = {                                                                              \
      {"StockLimitNum", &CVeskRiskControlMgr::m_nStockOrderNum},                                    \
      {"StockShortSellLimitNum", &CVeskRiskControlMgr::m_nStockOrderShortSellNum},                  \
      {"StockLimitAMT", &CVeskRiskControlMgr::m_nStockOrderAMT},                                    \
      {"FutureLimitNum", &CVeskRiskControlMgr::m_nFutureOrderNum},                                  \
      {"FutureLimitSellNum", &CVeskRiskControlMgr::m_nFutureOrderSellNum},                          \
      {"OptionLimitNum", &CVeskRiskControlMgr::m_nOptionOrderNum},                                  \
      {"OptionLimitSellNum", &CVeskRiskControlMgr::m_nOptionOrderSellNum},                          \
      {"EnableStockLimitNum", &CVeskRiskControlMgr::m_bLimitStockOrderNum},                         \
      {"EnableStockLimitShortSellNum", &CVeskRiskControlMgr::m_bLimitStockOrderShortSellNum},       \
      {"EnableStockLimitAMT", &CVeskRiskControlMgr::m_bLimitStockOrderAMT},                         \
      {"EnableFutureLimitNum", &CVeskRiskControlMgr::m_bLimitFutureOrderNum},                       \
      {"EnableFutureLimitSellNum", &CVeskRiskControlMgr::m_bLimitFutureOrderSellNum},               \
      {"EnableOptionLimitNum", &CVeskRiskControlMgr::m_bLimitOptionOrderNum},                       \
      {"EnableOptionLimitSellNum", &CVeskRiskControlMgr::m_bLimitOptionOrderSellNum},               \
  }

int CVeskRiskControlMgr::LoadFile(const char* path) {
  CVeskSetting setting;
  if (!path || !setting.LoadFile(path)) return 0;
  if (setting.GetKeyListCount(kSection) > 0) {
    VESK_RISK_ROWS;
    for (const Row& row : rows) this->*row.field = setting.QueryInteger(kSection, row.key, this->*row.field);
  }
  return 1;
}

int CVeskRiskControlMgr::SaveFile(const char* path) const {
  if (!path) return 0;
  CVeskSetting setting;
  setting.AddSection(kSection);
  VESK_RISK_ROWS;
  for (const Row& row : rows) setting.AddInteger(kSection, row.key, this->*row.field);
  return setting.SaveFile(path) ? 1 : 0;
}

#undef VESK_RISK_ROWS
