// The valuations the data library computes itself: the theoretical price of a futures contract
// (data group 14) and the model values of an option or warrant (data group 15). Whoever changes
// an input sends or posts WM_VESK_VALUATION_REQUEST (commodity, group) to the hidden window; the
// window recomputes the record on the UI thread under its pin and lock, marks what changed and
// notifies the subscribed windows. One object, owned by the data holder.
#pragma once

#include <cstdint>

#include "platform/Wnd.h"

class CVeskCommodity;
class CVeskCommodityRepository;
class CVeskSelfOperationData;

class CSelfOperationDataNotifyWnd : public CWnd {
 public:
  explicit CSelfOperationDataNotifyWnd(CVeskSelfOperationData* owner) : m_pOwner(owner) {}
  BOOL CreateSink();

 protected:
  LRESULT OnValuationRequest(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskSelfOperationData* m_pOwner;
};

class CVeskSelfOperationData {
 public:
  CVeskSelfOperationData() = default;
  ~CVeskSelfOperationData();
  CVeskSelfOperationData(const CVeskSelfOperationData&) = delete;
  CVeskSelfOperationData& operator=(const CVeskSelfOperationData&) = delete;

  // The commodities valued and the data setting's RiskFreeInterestRate.
  void SetCommodityRepository(const CVeskCommodityRepository* repository) { m_pRepository = repository; }
  void SetRiskFreeInterestRate(double rate) { m_dRate = rate; }

  int Initialize();
  int Finalize();
  int Start();
  int Stop();
  int IsInitialized() const { return m_bInitialized; }
  int IsStarted() const { return m_bStarted; }
  HWND GetNotifyWnd() const { return m_pNotifyWnd ? m_pNotifyWnd->GetSafeHwnd() : nullptr; }

  // Recompute one record now (what the window's handler runs); nothing without the record.
  void ValueFutures(uint32_t commodityId);
  void ValueOption(uint32_t commodityId);

 private:
  uint32_t FindBySymbolOrAny(const char* text) const;
  const CVeskCommodity* Find(uint32_t commodityId) const;

  int m_bInitialized = 0;
  int m_bStarted = 0;
  CSelfOperationDataNotifyWnd* m_pNotifyWnd = nullptr;
  const CVeskCommodityRepository* m_pRepository = nullptr;
  double m_dRate = 0.015;
};
