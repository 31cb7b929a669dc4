#include "CVeskTwoLegTactic.h"

#include "OptionLegFacts.h"

using namespace VeskFuturesType;

int CVeskTwoLegTactic::IsSecondCommodityId(unsigned row, uint32_t optionId) const {
  return HasRow(row) && m_dqCombination[row].second == optionId ? 1 : 0;
}

int CVeskTwoLegTactic::GetTacticCommodityIds(unsigned row, int, uint32_t* ids) const {
  if (!ids || row >= m_dqCombination.size()) return 0;
  ids[0] = m_dqCombination[row].first;
  ids[1] = m_dqCombination[row].second;
  return 2;
}

void CVeskTwoLegTactic::ClearCombinations() {
  m_dqCombination.clear();
  ClearContainerData();
}

void CVeskTwoLegTactic::AppendCombination(uint32_t first, ETacticAction firstAction, uint32_t second,
                                          ETacticAction secondAction, bool secondEnteredFirst) {
  const auto row = static_cast<unsigned>(m_dqCombination.size());
  m_dqCombination.emplace_back(first, second);
  if (secondEnteredFirst) {
    InsertLeg(row, second, secondAction);
    InsertLeg(row, first, firstAction);
  } else {
    InsertLeg(row, first, firstAction);
    InsertLeg(row, second, secondAction);
  }
}

std::deque<CVeskTwoLegTactic::SCandidate> CVeskTwoLegTactic::CollectCandidates(unsigned char callPut, LONG low,
                                                                               LONG high, bool highIncluded) const {
  std::deque<SCandidate> candidates;
  std::list<uint32_t> options;
  GetOptionCommodityList(options);
  for (uint32_t id : options) {
    const VeskFuturesDetail::SOptionFacts facts = VeskFuturesDetail::ReadOptionFacts(id);
    if (!facts.option || facts.series != GetOptionSerise() || facts.callPut != callPut) continue;
    const LONG k = facts.strikePoints;
    if (k >= low && (highIncluded ? k <= high : k < high)) candidates.push_back({id, k});
  }
  return candidates;
}
