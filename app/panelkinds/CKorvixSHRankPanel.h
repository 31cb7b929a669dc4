// CKorvixSHRankPanel: the Shanghai and Shenzhen ranking kind: one ranking of the market its
// numbered panel fixes (6 Shanghai, 7 Shenzhen), always under the rank type's default title.
// Numbered panels 2_3_n and 2_4_n derive from it. UI thread; ends with its window.
#pragma once

#include "CKorvixRankPanelBase.h"
#include "CKorvixSHRankQuotaReport.h"

class CKorvixSHRankPanel : public CKorvixRankPanelBase {
  DECLARE_DYNAMIC(CKorvixSHRankPanel)

 public:
  // A market other than 6 or 7 keeps the previous one.
  void SetRankType(int rankType, int market);

 protected:
  CKorvixSHRankPanel();

  void SelectRanking(int market, int type) override;
  void FixRankField(uint32_t field) override;
  void SetReportLastFocus(uint32_t commodityId) override;
  CKorvixSHRankQuotaReport& Report() { return static_cast<CKorvixSHRankQuotaReport&>(*m_report); }
};
