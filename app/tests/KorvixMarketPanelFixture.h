// What the market chart panel tests share over the quote panel fixture: the two market indexes
// in their markets' groups (as the loaders put indices), more indices of a market, Alt+key as the
// shown panel gets it, and the panel's context menu as a right click opens it. UI thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "KorvixQuotePanelFixture.h"
#include "VeskDataInterface.h"

class CWnd;

namespace KorvixTest {

class MarketPanelFixture : public QuotePanelFixture {
 protected:
  void SetUp() override;

  // The commodity joins the data library's group of its market.
  static void InMarketGroup(EMarketType type, uint32_t commodityId);
  // `count` more indices of the market type, named by their number after `prefix`.
  std::vector<uint32_t> AddIndices(EMarketType type, const char* prefix, int count);
  // Alt (and the modifiers) held with the character, as the shown panel's message filter sees it.
  bool SysChar(char c, std::initializer_list<UINT> modifiers = {});
  // The shown panel's menu as a right click opens it, choosing `choose` (0: nothing).
  std::vector<PanelMenuItem> RightClick(UINT choose = 0);
};

}  // namespace KorvixTest
