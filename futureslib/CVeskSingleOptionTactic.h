// The one-leg strategies: buy a call (CVeskTacticBC), buy a put (CVeskTacticBP), sell a call
// (CVeskTacticSC), sell a put (CVeskTacticSP). One mechanism; the four differ only in a row of
// constants (option kind, strike window, action, picture). Every option of the series in the
// strategy's strike window is a row with one leg. Owned by the factory's caller; one thread.
#pragma once

#include <deque>

#include "CTacticBase.h"
#include "platform/WinTypes.h"

struct SSingleTacticRow;

class CVeskSingleOptionTactic : public CTacticBase {
 public:
  int DrawTacticPicture(unsigned row, CImage* image) const override;
  int GetTacticCount() const override { return static_cast<int>(m_dqCommodityId.size()); }
  int GetTacticLegCount() const override { return IsCommodityReady() ? 1 : 0; }
  int GetTacticCommodityIds(unsigned row, int unused, uint32_t* ids) const override;
  LONG GetLegTargetPrice(unsigned row, uint32_t optionId) const override;
  LONG CalcTacticExpectedReturn(unsigned row) const override;
  LONG CalcTacticProbability(unsigned row) const override;
  LONG CalcTacticProfitMultiple(unsigned row) const override { return -1; }
  int LoadTacticIcon(CImage* image) const override;
  int BuildTacticList() override;
  void CalcPLBPoint(unsigned row, std::list<LONG>& points) const override;
  LONG CalcPremium(unsigned row, int& flag) const override;
  LONG CalcMaxProfit(unsigned row) const override;
  LONG CalcMaxLost(unsigned row) const override;
  LONG CalcMargin(unsigned row) const override;

 protected:
  explicit CVeskSingleOptionTactic(const SSingleTacticRow& constants) : m_row(constants) {}

 private:
  bool IsBought() const;
  bool HasRow(unsigned row) const { return IsCommodityReady() && row < m_dqCommodityId.size(); }
  // Strike and premium of the row's option in points.
  LONG StrikePoints(unsigned row) const;
  LONG PremiumPoints(unsigned row) const;

  const SSingleTacticRow& m_row;
  std::deque<uint32_t> m_dqCommodityId;  // one option per row
};

class CVeskTacticBC : public CVeskSingleOptionTactic {
  DECLARE_DYNCREATE(CVeskTacticBC)
 public:
  CVeskTacticBC();
};

class CVeskTacticBP : public CVeskSingleOptionTactic {
  DECLARE_DYNCREATE(CVeskTacticBP)
 public:
  CVeskTacticBP();
};

class CVeskTacticSC : public CVeskSingleOptionTactic {
  DECLARE_DYNCREATE(CVeskTacticSC)
 public:
  CVeskTacticSC();
};

class CVeskTacticSP : public CVeskSingleOptionTactic {
  DECLARE_DYNCREATE(CVeskTacticSP)
 public:
  CVeskTacticSP();
};
