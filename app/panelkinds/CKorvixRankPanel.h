// CKorvixRankPanel: the Taiwan ranking kind: one ranking of the listed, OTC or whole market, the
// market chosen by the user and shared by every Taiwan ranking panel. Numbered panels 1_9_3 to
// 1_9_8 and 2_1_1 to 2_1_32 derive from it. UI thread; ends with its window.
#pragma once

#include "CKorvixRankPanelBase.h"
#include "CKorvixRankQuotaReport.h"

class CKorvixRankPanel : public CKorvixRankPanelBase {
  DECLARE_DYNAMIC(CKorvixRankPanel)

 public:
  // An empty title takes the rank type's default.
  void SetRankType(int rankType, const CString& title) { ApplyRankType(rankType, title); }
  void SetReportMarketType(int market) { CKorvixRankPanelBase::SetReportMarketType(market); }

 protected:
  CKorvixRankPanel();

  void SelectRanking(int market, int type) override;
  void FixRankField(uint32_t field) override;
  void SetReportLastFocus(uint32_t commodityId) override;
  void SortOnceWhenFirstIn(uint32_t field, int order, BOOL keepRow) override;
  CKorvixRankQuotaReport& Report() { return static_cast<CKorvixRankQuotaReport&>(*m_report); }
};
