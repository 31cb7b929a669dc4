// The dialog tests' fixture: after each case no dialog or message box handler is left and the
// queue is empty; keys are typed as the user types them.
#pragma once

#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"

namespace DlgTest {

class DialogFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    Platform::PumpUntilIdle();
  }
  static void Key(UINT vk) {
    Platform::SendKeyInput(vk, true);
    Platform::SendKeyInput(vk, false);
  }
  static void Alt(UINT vk) {
    Platform::SendKeyInput(VK_MENU, true);
    Key(vk);
    Platform::SendKeyInput(VK_MENU, false);
  }
  static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
};

}  // namespace DlgTest
