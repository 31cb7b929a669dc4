// CVeskRiskControlMgr: the caps on the number of stock, futures and options orders and on the
// stock order amount, each with its own switch, loaded from and saved to a settings file the
// caller names. A member of the UI object pool, which creates, initialises, finalises and
// deletes it; UI thread only.
#pragma once

#include <cstdint>

#include "StartedFlag.h"

class CVeskRiskControlMgr : public StartedFlag {
  friend class CVeskUIObjectSingletonPool;

 public:
  CVeskRiskControlMgr(const CVeskRiskControlMgr& other) = default;
  CVeskRiskControlMgr& operator=(const CVeskRiskControlMgr& other) = default;

  // 1 when the file was read, also when it has no "RiskControl" keys; 0 for a null path or a
  // file that cannot be loaded.
  int LoadFile(const char* path);
  int SaveFile(const char* path) const;

  int32_t GetIsLimitStockOrderNum() const { return m_bLimitStockOrderNum; }
  void SetIsLimitStockOrderNum(int32_t v) { m_bLimitStockOrderNum = v; }
  int32_t GetIsLimitStockOrderShortSellNum() const { return m_bLimitStockOrderShortSellNum; }
  void SetIsLimitStockOrderShortSellNum(int32_t v) { m_bLimitStockOrderShortSellNum = v; }
  int32_t GetIsLimitStockOrderAMT() const { return m_bLimitStockOrderAMT; }
  void SetIsbIsLimitStockOrderAMT(int32_t v) { m_bLimitStockOrderAMT = v; }
  int32_t GetIsLimitFutureOrderNum() const { return m_bLimitFutureOrderNum; }
  void SeIsLimitFutureOrderNum(int32_t v) { m_bLimitFutureOrderNum = v; }
  int32_t GetIsLimitFutureOrderSellNum() const { return m_bLimitFutureOrderSellNum; }
  void SeIsLimitFutureOrderSellNum(int32_t v) { m_bLimitFutureOrderSellNum = v; }
  int32_t GetIsLimitOptionOrderNum() const { return m_bLimitOptionOrderNum; }
  void SetIsLimitOptionOrderNum(int32_t v) { m_bLimitOptionOrderNum = v; }
  int32_t GetIsLimitOptionOrderSellNum() const { return m_bLimitOptionOrderSellNum; }
  void SetIsLimitOptionOrderSellNum(int32_t v) { m_bLimitOptionOrderSellNum = v; }
  int32_t GetStockOrderNum() const { return m_nStockOrderNum; }
  void SetStockOrderNum(int32_t v) { m_nStockOrderNum = v; }
  int32_t GetStockOrderShortSellNum() const { return m_nStockOrderShortSellNum; }
  void SetStockOrderShortSellNum(int32_t v) { m_nStockOrderShortSellNum = v; }
  int32_t GetStockOrderAMT() const { return m_nStockOrderAMT; }
  void SetStockOrderAMT(int32_t v) { m_nStockOrderAMT = v; }
  int32_t GetFutureOrderNum() const { return m_nFutureOrderNum; }
  void SetFutureOrderNum(int32_t v) { m_nFutureOrderNum = v; }
  int32_t GetFutureOrderSellNum() const { return m_nFutureOrderSellNum; }
  void SetFutureOrderSellNum(int32_t v) { m_nFutureOrderSellNum = v; }
  int32_t GeOptionOrderNum() const { return m_nOptionOrderNum; }
  void SetOptionOrderNum(int32_t v) { m_nOptionOrderNum = v; }
  int32_t GeOptionOrderSellNum() const { return m_nOptionOrderSellNum; }
  void SetOptionOrderSellNum(int32_t v) { m_nOptionOrderSellNum = v; }

 private:
  CVeskRiskControlMgr() = default;
  ~CVeskRiskControlMgr() = default;

  int32_t m_bLimitStockOrderNum = 0;
  int32_t m_bLimitStockOrderShortSellNum = 0;
  int32_t m_bLimitStockOrderAMT = 0;
  int32_t m_bLimitFutureOrderNum = 0;
  int32_t m_bLimitFutureOrderSellNum = 0;
  int32_t m_bLimitOptionOrderNum = 0;
  int32_t m_bLimitOptionOrderSellNum = 0;
  int32_t m_nStockOrderNum = 499;
  int32_t m_nStockOrderShortSellNum = 499;
  int32_t m_nStockOrderAMT = 99999;
  int32_t m_nFutureOrderNum = 100;
  int32_t m_nFutureOrderSellNum = 100;
  int32_t m_nOptionOrderNum = 100;
  int32_t m_nOptionOrderSellNum = 100;
};
