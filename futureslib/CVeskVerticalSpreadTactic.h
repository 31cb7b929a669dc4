// The vertical spreads: one option bought and one of the same kind and series sold at another
// strike. Bear call (CVeskTacticHBCLSC, credit), bear put (CVeskTacticHBPLSP, debit), bull call
// (CVeskTacticLBCHSC, debit) and bull put (CVeskTacticLBPHSP, credit). One mechanism; the four
// differ only in a row of constants. The first leg of a row is the bought option, the second the
// sold one. Owned by the factory's caller; one thread.
#pragma once

#include "CVeskTwoLegTactic.h"

struct SVerticalSpreadRow;

class CVeskVerticalSpreadTactic : public CVeskTwoLegTactic {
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
  explicit CVeskVerticalSpreadTactic(const SVerticalSpreadRow& constants) : m_row(constants) {}
  const char* IconFile() const override;

 private:
  // The row's bought and sold legs, found by their actions; false when either is missing.
  bool FindLegs(unsigned row, VeskFuturesType::SOptionInfo& bought, VeskFuturesType::SOptionInfo& sold) const;
  LONG BreakEven(unsigned row) const;

  const SVerticalSpreadRow& m_row;
};

class CVeskTacticHBCLSC : public CVeskVerticalSpreadTactic {
  DECLARE_DYNCREATE(CVeskTacticHBCLSC)
 public:
  CVeskTacticHBCLSC();
};

class CVeskTacticHBPLSP : public CVeskVerticalSpreadTactic {
  DECLARE_DYNCREATE(CVeskTacticHBPLSP)
 public:
  CVeskTacticHBPLSP();
};

class CVeskTacticLBCHSC : public CVeskVerticalSpreadTactic {
  DECLARE_DYNCREATE(CVeskTacticLBCHSC)
 public:
  CVeskTacticLBCHSC();
};

class CVeskTacticLBPHSP : public CVeskVerticalSpreadTactic {
  DECLARE_DYNCREATE(CVeskTacticLBPHSP)
 public:
  CVeskTacticLBPHSP();
};
