#include "CVeskVerticalSpreadTactic.h"

#include <algorithm>

#include "OptionLegFacts.h"
#include "VeskOptionFormula.h"
#include "platform/Image.h"

using namespace VeskFuturesType;
using VeskFuturesDetail::PremiumPoints;
using VeskFuturesDetail::ReadOptionFacts;
using VeskFuturesDetail::SOptionFacts;

// What sets one vertical spread apart from the others.
struct SVerticalSpreadRow {
  unsigned char callPut;       // calls from the threshold up to the upper bound, or puts from the
                               // lower bound up to (not including) the threshold
  bool boughtHigher;           // the bought leg has the higher strike
  ETacticAction boughtAction;
  ETacticAction soldAction;
  bool soldEnteredFirst;       // order of the legs in the leg container
  bool credit;                 // premium received (Ps - Pb, direction 1, spread margin) or paid
  bool breakEvenFromSold;      // break-even = (sold or bought strike) + sign * (Ps - Pb) ...
  int breakEvenSign;
  bool fallbackToSold;         // ... or, outside the two strikes, the sold or the bought strike
  LONG notBuiltPremium;
  LONG notBuiltMaxLost;
  bool zeroProfitWithoutBreakEven;  // maximum profit 0 when the break-even is -1
  const char* picture;
  const char* icon;
  RECT boughtStrikeBox;
  RECT breakEvenBox;
  RECT soldStrikeBox;
};

namespace {

constexpr RECT kHigherBought[] = {{195, 180, 235, 200}, {220, 80, 260, 100}, {160, 45, 200, 65}};
constexpr RECT kLowerBought[] = {{135, 180, 175, 200}, {105, 80, 145, 100}, {172, 45, 212, 65}};

const SVerticalSpreadRow kBearCall{'C', true, eTacticBuyCall, eTacticSellCall, true, true, true, +1, true, -1, -1,
                                   false, "TacticHBCLSC.bmp", "TacticHBCLSCS.bmp",
                                   kHigherBought[0], kHigherBought[1], kHigherBought[2]};
const SVerticalSpreadRow kBearPut{'P', true, eTacticBuyPut, eTacticSellPut, false, false, false, +1, false, -1, -1,
                                  false, "TacticHBPLSP.bmp", "TacticHBPLSPS.bmp",
                                  kHigherBought[0], kHigherBought[1], kHigherBought[2]};
const SVerticalSpreadRow kBullCall{'C', false, eTacticBuyCall, eTacticSellCall, false, false, false, -1, false, 0, 0,
                                   true, "TacticLBCHSC.bmp", "TacticLBCHSCS.bmp",
                                   kLowerBought[0], kLowerBought[1], kLowerBought[2]};
const SVerticalSpreadRow kBullPut{'P', false, eTacticBuyPut, eTacticSellPut, false, true, true, -1, false, -1, -1,
                                  false, "TacticLBPHSP.bmp", "TacticLBPHSPS.bmp",
                                  kLowerBought[0], kLowerBought[1], kLowerBought[2]};

}  // namespace

IMPLEMENT_DYNCREATE(CVeskTacticHBCLSC, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticHBPLSP, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticLBCHSC, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticLBPHSP, CTacticBase)

CVeskTacticHBCLSC::CVeskTacticHBCLSC() : CVeskVerticalSpreadTactic(kBearCall) {}
CVeskTacticHBPLSP::CVeskTacticHBPLSP() : CVeskVerticalSpreadTactic(kBearPut) {}
CVeskTacticLBCHSC::CVeskTacticLBCHSC() : CVeskVerticalSpreadTactic(kBullCall) {}
CVeskTacticLBPHSP::CVeskTacticLBPHSP() : CVeskVerticalSpreadTactic(kBullPut) {}

const char* CVeskVerticalSpreadTactic::IconFile() const { return m_row.icon; }

int CVeskVerticalSpreadTactic::BuildTacticList() {
  ClearCombinations();
  const auto candidates =
      m_row.callPut == 'C'
          ? CollectCandidates('C', GetStrikePriceThreshold(), GetStrikePriceUpperBound(), true)
          : CollectCandidates('P', GetStrikePriceLowerBound(), GetStrikePriceThreshold(), false);
  for (const SCandidate& outer : candidates)
    for (const SCandidate& inner : candidates)
      if (m_row.boughtHigher ? inner.strike < outer.strike : inner.strike > outer.strike)
        AppendCombination(outer.id, m_row.boughtAction, inner.id, m_row.soldAction, m_row.soldEnteredFirst);
  return IsCommodityReady();
}

bool CVeskVerticalSpreadTactic::FindLegs(unsigned row, SOptionInfo& bought, SOptionInfo& sold) const {
  const auto& [first, second] = Combination(row);
  const SOptionInfo legs[] = {QueryRowLeg(row, first), QueryRowLeg(row, second)};
  bool haveBought = false, haveSold = false;
  for (const SOptionInfo& leg : legs) {
    if (leg.eAction == m_row.boughtAction && !haveBought) bought = leg, haveBought = true;
    else if (leg.eAction == m_row.soldAction && !haveSold) sold = leg, haveSold = true;
  }
  return haveBought && haveSold;
}

LONG CVeskVerticalSpreadTactic::BreakEven(unsigned row) const {
  std::list<LONG> points;
  CalcPLBPoint(row, points);
  return points.front();
}

void CVeskVerticalSpreadTactic::CalcPLBPoint(unsigned row, std::list<LONG>& points) const {
  SOptionInfo bought{}, sold{};
  if (!HasRow(row) || !FindLegs(row, bought, sold)) {
    points.push_back(0);
    return;
  }
  // Strikes and premiums each by their own commodity's decimals.
  const SOptionFacts b = ReadOptionFacts(bought.nCommodityID), s = ReadOptionFacts(sold.nCommodityID);
  const LONG credit = PremiumPoints(s, sold.nTradePrice) - PremiumPoints(b, bought.nTradePrice);
  const LONG value = (m_row.breakEvenFromSold ? s.strikePoints : b.strikePoints) + m_row.breakEvenSign * credit;
  const LONG low = std::min(b.strikePoints, s.strikePoints), high = std::max(b.strikePoints, s.strikePoints);
  points.push_back(value >= low && value <= high ? value : m_row.fallbackToSold ? s.strikePoints : b.strikePoints);
}

LONG CVeskVerticalSpreadTactic::CalcPremium(unsigned row, int& flag) const {
  if (!HasRow(row)) return m_row.notBuiltPremium;
  flag = m_row.credit ? 1 : 0;
  const SOptionFacts first = ReadOptionFacts(Combination(row).first);
  if (first.multiplier == -1) return -1;
  SOptionInfo bought{}, sold{};
  if (!FindLegs(row, bought, sold)) return 0;
  // Both premiums by the first leg's decimals.
  const int64_t credit = PremiumPoints(first, sold.nTradePrice) - PremiumPoints(first, bought.nTradePrice);
  return VeskFuturesDetail::ToFigure(first.multiplier * (m_row.credit ? credit : -credit));
}

LONG CVeskVerticalSpreadTactic::CalcMaxProfit(unsigned row) const {
  SOptionInfo bought{}, sold{};
  if (!HasRow(row) || !FindLegs(row, bought, sold)) return -1;
  const LONG breakEven = BreakEven(row);
  if (m_row.zeroProfitWithoutBreakEven && breakEven == -1) return 0;
  const LONG ks = ReadOptionFacts(sold.nCommodityID).strikePoints;
  return m_row.boughtHigher ? breakEven - ks : ks - breakEven;
}

LONG CVeskVerticalSpreadTactic::CalcMaxLost(unsigned row) const {
  if (!HasRow(row)) return m_row.notBuiltMaxLost;
  SOptionInfo bought{}, sold{};
  if (!FindLegs(row, bought, sold)) return -1;
  const LONG kb = ReadOptionFacts(bought.nCommodityID).strikePoints;
  return m_row.boughtHigher ? kb - BreakEven(row) : BreakEven(row) - kb;
}

LONG CVeskVerticalSpreadTactic::CalcMargin(unsigned row) const {
  if (!m_row.credit || !HasRow(row)) return -1;
  const auto& [first, second] = Combination(row);
  return VeskOptionFormula::GetSpreadeMargin(QueryRowLeg(row, first), QueryRowLeg(row, second));
}

LONG CVeskVerticalSpreadTactic::GetLegTargetPrice(unsigned row, uint32_t optionId) const {
  if (!HasRow(row)) return -1;
  const SOptionInfo leg = QueryRowLeg(row, optionId);
  if (leg.eAction == m_row.soldAction && leg.nCommodityID == optionId) return -1;  // no target for the sold leg
  return CalcTargetPrice(QueryRowLeg(row, Combination(row).second), 0);           // the sold leg's strike
}

int CVeskVerticalSpreadTactic::DrawTacticPicture(unsigned row, CImage* image) const {
  if (!HasRow(row) || !image) return 0;
  if (!LoadTemplatePicture(m_row.picture, image)) return 0;
  const auto& [first, second] = Combination(row);
  const RECT boxes[] = {m_row.boughtStrikeBox, m_row.breakEvenBox, m_row.soldStrikeBox};
  const LONG values[] = {ReadOptionFacts(first).strikePoints, BreakEven(row), ReadOptionFacts(second).strikePoints};
  DrawFigures(*image, boxes, values, 3);
  return 1;
}
