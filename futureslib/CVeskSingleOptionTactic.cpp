#include "CVeskSingleOptionTactic.h"

#include "CVeskCommodity.h"
#include "OptionLegFacts.h"
#include "VeskOptionFormula.h"
#include "platform/Image.h"

using namespace VeskFuturesType;

// What sets one one-leg strategy apart from the others.
struct SSingleTacticRow {
  unsigned char callPut;   // 'C' or 'P'
  bool upperWindow;        // threshold up to the upper bound, or the lower bound up to the threshold
  bool thresholdIncluded;  // whether an option struck at the threshold is kept
  ETacticAction action;
  int breakEvenSign;       // break-even = strike + sign * premium
  int targetSign;          // value given to the target price = strike + sign * premium
  LONG notReadyPremium;    // CalcPremium before a build found anything
  const char* picture;
  const char* icon;
  RECT breakEvenBox;
  RECT strikeBox;
};

namespace {

const SSingleTacticRow kBuyCall{'C', true, false, eTacticBuyCall, +1, -1, -1, "TacticBC.bmp", "TacticBCS.bmp",
                                {190, 75, 230, 95}, {177, 185, 217, 205}};
const SSingleTacticRow kBuyPut{'P', false, false, eTacticBuyPut, -1, -1, -1, "TacticBP.bmp", "TacticBPS.bmp",
                               {150, 80, 190, 100}, {165, 188, 205, 208}};
const SSingleTacticRow kSellCall{'C', true, true, eTacticSellCall, +1, +1, -1, "TacticSC.bmp", "TacticSCS.bmp",
                                 {210, 150, 250, 170}, {205, 40, 245, 60}};
const SSingleTacticRow kSellPut{'P', false, true, eTacticSellPut, -1, -1, 0, "TacticSP.bmp", "TacticSPS.bmp",
                                {125, 153, 165, 173}, {145, 45, 185, 65}};

}  // namespace

IMPLEMENT_DYNCREATE(CVeskTacticBC, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticBP, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticSC, CTacticBase)
IMPLEMENT_DYNCREATE(CVeskTacticSP, CTacticBase)

CVeskTacticBC::CVeskTacticBC() : CVeskSingleOptionTactic(kBuyCall) {}
CVeskTacticBP::CVeskTacticBP() : CVeskSingleOptionTactic(kBuyPut) {}
CVeskTacticSC::CVeskTacticSC() : CVeskSingleOptionTactic(kSellCall) {}
CVeskTacticSP::CVeskTacticSP() : CVeskSingleOptionTactic(kSellPut) {}

bool CVeskSingleOptionTactic::IsBought() const {
  return m_row.action == eTacticBuyCall || m_row.action == eTacticBuyPut;
}

LONG CVeskSingleOptionTactic::StrikePoints(unsigned row) const {
  return VeskFuturesDetail::ReadOptionFacts(m_dqCommodityId[row]).strikePoints;
}

LONG CVeskSingleOptionTactic::PremiumPoints(unsigned row) const {
  const uint32_t id = m_dqCommodityId[row];
  return VeskFuturesDetail::PremiumPoints(VeskFuturesDetail::ReadOptionFacts(id), QueryRowLeg(row, id).nTradePrice);
}

int CVeskSingleOptionTactic::BuildTacticList() {
  m_dqCommodityId.clear();
  ClearContainerData();
  std::list<uint32_t> options;
  GetOptionCommodityList(options);
  const LONG threshold = GetStrikePriceThreshold();
  for (uint32_t id : options) {
    const VeskFuturesDetail::SOptionFacts facts = VeskFuturesDetail::ReadOptionFacts(id);
    if (!facts.option || facts.series != GetOptionSerise() || facts.callPut != m_row.callPut) continue;
    const LONG k = facts.strikePoints;
    const bool inWindow =
        m_row.upperWindow
            ? (m_row.thresholdIncluded ? k >= threshold : k > threshold) && k <= GetStrikePriceUpperBound()
            : k >= GetStrikePriceLowerBound() && (m_row.thresholdIncluded ? k <= threshold : k < threshold);
    if (!inWindow) continue;
    const auto row = static_cast<unsigned>(m_dqCommodityId.size());
    m_dqCommodityId.push_back(id);
    InsertLeg(row, id, m_row.action);
  }
  return IsCommodityReady();
}

int CVeskSingleOptionTactic::GetTacticCommodityIds(unsigned row, int, uint32_t* ids) const {
  if (!ids || row >= m_dqCommodityId.size()) return 0;
  ids[0] = m_dqCommodityId[row];
  return 1;
}

void CVeskSingleOptionTactic::CalcPLBPoint(unsigned row, std::list<LONG>& points) const {
  if (!HasRow(row)) {
    points.push_back(0);
    return;
  }
  points.push_back(StrikePoints(row) + m_row.breakEvenSign * PremiumPoints(row));
}

LONG CVeskSingleOptionTactic::GetLegTargetPrice(unsigned row, uint32_t optionId) const {
  if (!IsCommodityReady()) return -1;
  const SOptionInfo leg = QueryRowLeg(row, optionId);
  const VeskFuturesDetail::SOptionFacts facts = VeskFuturesDetail::ReadOptionFacts(leg.nCommodityID);
  const LONG value = facts.strikePoints + m_row.targetSign * VeskFuturesDetail::PremiumPoints(facts, leg.nTradePrice);
  return CalcTargetPrice(leg, value);
}

LONG CVeskSingleOptionTactic::CalcTacticExpectedReturn(unsigned row) const {
  if (IsBought()) return IsCommodityReady() ? -1 : 0;
  return -1;
}

LONG CVeskSingleOptionTactic::CalcTacticProbability(unsigned row) const {
  std::list<LONG> points;
  CalcPLBPoint(row, points);
  const uint32_t id = HasRow(row) ? m_dqCommodityId[row] : kNoCommodityID;
  if (IsBought()) return HasRow(row) ? CalcProbability(id, points.front()) : 0;
  // The sold strategies win when the price stays on their side of the break-even.
  return 1 - CalcProbability(id, points.front());
}

LONG CVeskSingleOptionTactic::CalcPremium(unsigned row, int& flag) const {
  if (!HasRow(row)) return m_row.notReadyPremium;
  flag = IsBought() ? 0 : 1;
  const LONG multiplier = VeskFuturesDetail::ReadOptionFacts(m_dqCommodityId[row]).multiplier;
  if (multiplier == -1) return -1;
  return VeskFuturesDetail::ToFigure(static_cast<int64_t>(multiplier) * PremiumPoints(row));
}

LONG CVeskSingleOptionTactic::CalcMaxProfit(unsigned row) const {
  if (IsBought()) return -1;
  return HasRow(row) ? PremiumPoints(row) : 0;
}

LONG CVeskSingleOptionTactic::CalcMaxLost(unsigned row) const {
  if (!IsBought()) return -1;
  return HasRow(row) ? PremiumPoints(row) : 0;
}

LONG CVeskSingleOptionTactic::CalcMargin(unsigned row) const {
  if (IsBought() || !HasRow(row)) return -1;
  const SOptionInfo leg = QueryRowLeg(row, m_dqCommodityId[row]);
  return m_row.action == eTacticSellCall ? VeskOptionFormula::GetCallMargin(leg) : VeskOptionFormula::GetPutMargin(leg);
}

int CVeskSingleOptionTactic::LoadTacticIcon(CImage* image) const { return LoadTemplatePicture(m_row.icon, image); }

int CVeskSingleOptionTactic::DrawTacticPicture(unsigned row, CImage* image) const {
  if (!HasRow(row) || !image) return 0;
  if (!LoadTemplatePicture(m_row.picture, image)) return 0;
  std::list<LONG> points;
  CalcPLBPoint(row, points);
  const RECT boxes[] = {m_row.breakEvenBox, m_row.strikeBox};
  const LONG values[] = {points.front(), StrikePoints(row)};
  DrawFigures(*image, boxes, values, 2);
  return 1;
}
