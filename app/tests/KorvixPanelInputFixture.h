// The shown panel's context menu and Alt keys as the message loop hands them over, for a panel
// fixture with Shown() (the quote panel fixture's kinds). UI thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "CKorvixBaseView.h"
#include "KorvixQuotePanelFixture.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace KorvixTest {

inline constexpr auto FindMenuItem = FindPanelMenuItem;

template <class Fixture>
class PanelInputFixture : public Fixture {
 protected:
  void TearDown() override {
    Platform::SetMenuChooser(nullptr);
    Fixture::TearDown();
  }
  // The shown panel's context menu as it opens on a right click; `choose` (0: none) is then
  // chosen from it and run.
  std::vector<PanelMenuItem> RightClick(UINT choose = 0) { return RightClickMenu(this->Shown(), choose); }
  // Alt with a character as the message loop hands it over (Alt held, other modifiers too).
  bool SysChar(char c, std::initializer_list<UINT> modifiers = {}) {
    Platform::SendKeyInput(VK_MENU, true);
    for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, true);
    Platform::PumpUntilIdle();
    MSG msg{this->Shown()->GetSafeHwnd(), WM_SYSCHAR, static_cast<WPARAM>(c), 0, 0, {0, 0}};
    const bool taken = this->Shown()->PreTranslateMessage(&msg) != FALSE;
    for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, false);
    Platform::SendKeyInput(VK_MENU, false);
    Platform::PumpUntilIdle();
    return taken;
  }
};

}  // namespace KorvixTest
