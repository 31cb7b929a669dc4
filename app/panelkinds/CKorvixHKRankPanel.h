// CKorvixHKRankPanel: the Hong Kong ranking kind: one ranking of the Hong Kong market (ranking
// market 4), no market choice. Numbered panels 2_2_1 to 2_2_14 derive from it. UI thread; ends
// with its window.
#pragma once

#include "CKorvixHKRankQuotaReport.h"
#include "CKorvixRankPanelBase.h"

class CKorvixHKRankPanel : public CKorvixRankPanelBase {
  DECLARE_DYNAMIC(CKorvixHKRankPanel)

 public:
  void SetRankType(int rankType, const CString& title) { ApplyRankType(rankType, title); }

 protected:
  CKorvixHKRankPanel();

  void SelectRanking(int market, int type) override;
  void FixRankField(uint32_t field) override;
  void SetReportLastFocus(uint32_t commodityId) override;
  CKorvixHKRankQuotaReport& Report() { return static_cast<CKorvixHKRankQuotaReport&>(*m_report); }
};
