// The strategies that pair a call with a put of one series: the straddles (same strike) bought
// (CVeskTacticEBCEBP) or sold (CVeskTacticESCESP), and the strangles (the put's strike below the
// call's) bought (CVeskTacticDBCDBP) or sold (CVeskTacticDSCDSP). One mechanism; the four differ
// only in a row of constants. Owned by the factory's caller; one thread.
#pragma once

#include "CVeskTwoLegTactic.h"

struct SCallPutPairRow;

class CVeskCallPutPairTactic : public CVeskTwoLegTactic {
 public:
  int DrawTacticPicture(unsigned row, CImage* image) const override;
  LONG GetLegTargetPrice(unsigned row, uint32_t optionId) const override;
  int BuildTacticList() override;
  void CalcPLBPoint(unsigned row, std::list<LONG>& points) const override;
  LONG CalcPremium(unsigned row, int& flag) const override;
  LONG CalcMaxProfit(unsigned row) const override;
  LONG CalcMaxLost(unsigned row) const override;
  LONG CalcMargin(unsigned row) const override;

 protected:
  explicit CVeskCallPutPairTactic(const SCallPutPairRow& constants) : m_row(constants) {}
  const char* IconFile() const override;

 private:
  // Both premiums reduced by the call's price decimals.
  LONG PremiumSumPoints(unsigned row) const;

  const SCallPutPairRow& m_row;
};

class CVeskTacticEBCEBP : public CVeskCallPutPairTactic {
  DECLARE_DYNCREATE(CVeskTacticEBCEBP)
 public:
  CVeskTacticEBCEBP();
};

class CVeskTacticESCESP : public CVeskCallPutPairTactic {
  DECLARE_DYNCREATE(CVeskTacticESCESP)
 public:
  CVeskTacticESCESP();
};

class CVeskTacticDBCDBP : public CVeskCallPutPairTactic {
  DECLARE_DYNCREATE(CVeskTacticDBCDBP)
 public:
  CVeskTacticDBCDBP();
};

class CVeskTacticDSCDSP : public CVeskCallPutPairTactic {
  DECLARE_DYNCREATE(CVeskTacticDSCDSP)
 public:
  CVeskTacticDSCDSP();
};
