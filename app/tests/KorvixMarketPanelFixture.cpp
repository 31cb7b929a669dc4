#include "KorvixMarketPanelFixture.h"

#include <gtest/gtest.h>

#include "CKorvixBaseView.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "VeskDataHolder.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace KorvixTest {

void MarketPanelFixture::SetUp() {
  QuotePanelFixture::SetUp();
  InMarketGroup(eMarketTSEI, Id("TSE"));
  InMarketGroup(eMarketOTCI, Id("OTC"));
}

void MarketPanelFixture::InMarketGroup(EMarketType type, uint32_t commodityId) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  CVeskCommodityGroup* group = groups->GetMarketGroup(type);
  if (!group) group = groups->AddMarketGroup(type, std::to_string(static_cast<int>(type)).c_str(), "indices");
  ASSERT_NE(group, nullptr);
  group->Add(commodityId);
}

std::vector<uint32_t> MarketPanelFixture::AddIndices(EMarketType type, const char* prefix, int count) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < count; ++i) {
    const std::string symbol = std::string(prefix) + std::to_string(i);
    ids.push_back(session.Add(type, symbol.c_str())->GetCommodityID());
    InMarketGroup(type, ids.back());
  }
  return ids;
}

bool MarketPanelFixture::SysChar(char c, std::initializer_list<UINT> modifiers) {
  Platform::SendKeyInput(VK_MENU, true);
  for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, true);
  Platform::PumpUntilIdle();
  MSG msg{Shown()->GetSafeHwnd(), WM_SYSCHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
  const bool taken = Shown()->PreTranslateMessage(&msg) != FALSE;
  for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, false);
  Platform::SendKeyInput(VK_MENU, false);
  Platform::PumpUntilIdle();
  return taken;
}

std::vector<PanelMenuItem> MarketPanelFixture::RightClick(UINT choose) { return RightClickMenu(Shown(), choose); }


}  // namespace KorvixTest
