#include "CVeskCallPutPairTactic.h"

#include <algorithm>

#include "OptionLegFacts.h"
#include "VeskOptionFormula.h"
#include "platform/Image.h"

using namespace VeskFuturesType;
using VeskFuturesDetail::PremiumPoints;
using VeskFuturesDetail::ReadOptionFacts;
using VeskFuturesDetail::SOptionFacts;

// What sets one call/put pair strategy apart from the others.
struct SCallPutPairRow {
  bool equalStrikes;        // straddle: the put at the call's strike; strangle: strictly below it
  bool bought;              // both legs bought (direction 0, paid) or both sold (1, received)
  bool soldPutHasNoTarget;  // the sold put's target price is -1 rather than its strike
  const char* picture;
  const char* icon;
  RECT callStrikeBox;       // a straddle writes its one strike here
  RECT putStrikeBox;        // empty for a straddle
  RECT lowerBreakEvenBox;
  RECT upperBreakEvenBox;
};

namespace {

const SCallPutPairRow kLongStraddle{true, true, false, "TacticEBCEBP.bmp", "TacticEBCEBPS.bmp",
                                    {177, 187, 217, 207}, {0, 0, 0, 0}, {90, 150, 130, 170}, {255, 150, 305, 170}};
const SCallPutPairRow kShortStraddle{true, false, true, "TacticESCESP.bmp", "TacticESCESPS.bmp",
                                     {180, 20, 220, 40}, {0, 0, 0, 0}, {86, 75, 126, 95}, {265, 75, 305, 95}};
const SCallPutPairRow kLongStrangle{false, true, false, "TacticDBCDBP.bmp", "TacticDBCDBPS.bmp",
                                    {215, 190, 255, 210}, {145, 190, 185, 210}, {132, 75, 172, 95}, {217, 75, 257, 95}};
const SCallPutPairRow kShortStrangle{false, false, false, "TacticDSCDSP.bmp", "TacticDSCDSPS.bmp",
                                     {205, 35, 245, 55}, {130, 35, 170, 55}, {95, 186, 135, 206}, {225, 186, 265, 206}};

}  // namespace

IMPLEMENT_DYNCREATE(CVeskTacticEBCEBP, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticESCESP, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticDBCDBP, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticDSCDSP, CTacticBase)

CVeskTacticEBCEBP::CVeskTacticEBCEBP() : CVeskCallPutPairTactic(kLongStraddle) {}
CVeskTacticESCESP::CVeskTacticESCESP() : CVeskCallPutPairTactic(kShortStraddle) {}
CVeskTacticDBCDBP::CVeskTacticDBCDBP() : CVeskCallPutPairTactic(kLongStrangle) {}
CVeskTacticDSCDSP::CVeskTacticDSCDSP() : CVeskCallPutPairTactic(kShortStrangle) {}

const char* CVeskCallPutPairTactic::IconFile() const { return m_row.icon; }

int CVeskCallPutPairTactic::BuildTacticList() {
  ClearCombinations();
  // Calls and puts alike from the threshold up to the upper bound; the lower bound plays no part.
  const LONG low = GetStrikePriceThreshold(), high = GetStrikePriceUpperBound();
  const auto calls = CollectCandidates('C', low, high, true);
  const auto puts = CollectCandidates('P', low, high, true);
  const ETacticAction callAction = m_row.bought ? eTacticBuyCall : eTacticSellCall;
  const ETacticAction putAction = m_row.bought ? eTacticBuyPut : eTacticSellPut;
  for (const SCandidate& call : calls)
    for (const SCandidate& put : puts)
      if (m_row.equalStrikes ? put.strike == call.strike : put.strike < call.strike)
        AppendCombination(call.id, callAction, put.id, putAction);
  return IsCommodityReady();
}

LONG CVeskCallPutPairTactic::PremiumSumPoints(unsigned row) const {
  const auto& [call, put] = Combination(row);
  const SOptionFacts callFacts = ReadOptionFacts(call);
  return PremiumPoints(callFacts, QueryRowLeg(row, call).nTradePrice) +
         PremiumPoints(callFacts, QueryRowLeg(row, put).nTradePrice);
}

void CVeskCallPutPairTactic::CalcPLBPoint(unsigned row, std::list<LONG>& points) const {
  if (!HasRow(row)) {
    points.push_back(0);
    return;
  }
  const auto& [call, put] = Combination(row);
  const SOptionFacts callFacts = ReadOptionFacts(call), putFacts = ReadOptionFacts(put);
  const LONG pc = PremiumPoints(callFacts, QueryRowLeg(row, call).nTradePrice);
  const LONG pp = PremiumPoints(putFacts, QueryRowLeg(row, put).nTradePrice);
  points.push_back(callFacts.strikePoints + pc + pp);
  points.push_back(putFacts.strikePoints - pc - pp);
}

LONG CVeskCallPutPairTactic::CalcPremium(unsigned row, int& flag) const {
  if (!HasRow(row)) return -1;
  flag = m_row.bought ? 0 : 1;
  const LONG multiplier = ReadOptionFacts(Combination(row).first).multiplier;
  if (multiplier == -1) return -1;
  return VeskFuturesDetail::ToFigure(static_cast<int64_t>(multiplier) * PremiumSumPoints(row));
}

LONG CVeskCallPutPairTactic::CalcMaxProfit(unsigned row) const {
  if (m_row.bought || !HasRow(row)) return -1;
  return PremiumSumPoints(row);
}

LONG CVeskCallPutPairTactic::CalcMaxLost(unsigned row) const {
  if (!m_row.bought || !HasRow(row)) return -1;
  return PremiumSumPoints(row);
}

LONG CVeskCallPutPairTactic::CalcMargin(unsigned row) const {
  if (m_row.bought || !HasRow(row)) return -1;
  const auto& [call, put] = Combination(row);
  const SOptionInfo callLeg = QueryRowLeg(row, call), putLeg = QueryRowLeg(row, put);
  const SOptionFacts callFacts = ReadOptionFacts(call);
  const int64_t m = callFacts.multiplier;
  return VeskFuturesDetail::ToFigure(m * PremiumPoints(callFacts, callLeg.nTradePrice) +
                                     m * PremiumPoints(callFacts, putLeg.nTradePrice) +
                                     VeskOptionFormula::GetBoxSpreadeMargin(callLeg, putLeg));
}

LONG CVeskCallPutPairTactic::GetLegTargetPrice(unsigned row, uint32_t optionId) const {
  if (!HasRow(row)) return -1;
  const SOptionInfo leg = QueryRowLeg(row, optionId);
  if (!m_row.bought) {
    if (m_row.soldPutHasNoTarget && leg.eAction == eTacticSellPut) return -1;
    return CalcTargetPrice(leg, 0);  // a sold leg's strike
  }
  // Bought pair: the break-even on the leg's side, raised by 3.5 per cent; every premium by the
  // asked option's decimals.
  const auto& [call, put] = Combination(row);
  const SOptionFacts facts = ReadOptionFacts(optionId);
  const LONG pc = PremiumPoints(facts, QueryRowLeg(row, call).nTradePrice);
  const LONG pp = PremiumPoints(facts, QueryRowLeg(row, put).nTradePrice);
  const LONG value = leg.eAction == eTacticBuyCall && optionId == call
                         ? facts.strikePoints + pc + pp
                         : facts.strikePoints - PremiumPoints(facts, leg.nTradePrice) - pc;
  return value + value * 35 / 1000;
}

int CVeskCallPutPairTactic::DrawTacticPicture(unsigned row, CImage* image) const {
  if (!HasRow(row) || !image) return 0;
  if (!LoadTemplatePicture(m_row.picture, image)) return 0;
  const auto& [call, put] = Combination(row);
  const SOptionFacts callFacts = ReadOptionFacts(call), putFacts = ReadOptionFacts(put);
  std::list<LONG> points;
  CalcPLBPoint(row, points);
  const LONG lower = std::min(points.front(), points.back()), upper = std::max(points.front(), points.back());
  const RECT boxes[] = {m_row.callStrikeBox, m_row.putStrikeBox, m_row.lowerBreakEvenBox, m_row.upperBreakEvenBox};
  const LONG values[] = {callFacts.strikePoints, putFacts.strike / callFacts.strikeDivisor, lower, upper};
  DrawFigures(*image, boxes, values, 4);
  return 1;
}
