#include <gtest/gtest.h>

#include <vector>

#include "FormatSetting.h"
#include "VeskInputHelper.h"
#include "platform/Messages.h"
#include "platform/Thread.h"
#include "platform/WindowApi.h"

namespace {

MSG Message(UINT message, WPARAM wParam) {
  MSG msg{};
  msg.message = message;
  msg.wParam = wParam;
  return msg;
}

TEST(InputHelperTest, CharacterClassesOfTheCommandBox) {
  const struct {
    UINT ch;
    BOOL lead;
    BOOL nonLead;
  } cases[] = {
      {'^', TRUE, FALSE}, {'!', TRUE, FALSE}, {'$', TRUE, FALSE}, {'%', TRUE, FALSE}, {'+', FALSE, TRUE},
      {'-', FALSE, TRUE}, {';', FALSE, TRUE}, {'*', TRUE, TRUE},  {'.', TRUE, TRUE},  {'?', TRUE, TRUE},
      {'0', TRUE, TRUE},  {'9', TRUE, TRUE},  {'A', TRUE, TRUE},  {'z', TRUE, TRUE},  {' ', FALSE, FALSE},
      {'/', FALSE, FALSE}, {'@', FALSE, FALSE}, {'[', FALSE, FALSE}, {127, FALSE, FALSE}, {128, TRUE, TRUE},
      {0x4E2D, TRUE, TRUE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VeskInputHelper::IsCommandLeadCharAccepted(c.ch), c.lead) << c.ch;
    EXPECT_EQ(VeskInputHelper::IsCommandNonLeadCharAccepted(c.ch), c.nonLead) << c.ch;
  }
}

TEST(InputHelperTest, MessagesThatOpenAndCloseTheBox) {
  MSG msg = Message(WM_IME_COMPOSITION, 0);
  EXPECT_TRUE(VeskInputHelper::IsMsgShowCommandDialog(&msg));
  msg = Message(WM_CHAR, 'a');
  EXPECT_TRUE(VeskInputHelper::IsMsgShowCommandDialog(&msg));
  msg = Message(WM_CHAR, ' ');
  EXPECT_FALSE(VeskInputHelper::IsMsgShowCommandDialog(&msg));
  msg = Message(WM_CHAR, 0xE4);  // first byte of a three-byte character as the layer delivers it
  EXPECT_TRUE(VeskInputHelper::IsMsgShowCommandDialog(&msg));
  msg = Message(WM_KEYDOWN, 'A');
  EXPECT_FALSE(VeskInputHelper::IsMsgShowCommandDialog(&msg));
  EXPECT_FALSE(VeskInputHelper::IsMsgShowCommandDialog(nullptr));

  msg = Message(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(VeskInputHelper::IsMsgHideCommandDialog(&msg));
  msg = Message(WM_KEYUP, VK_ESCAPE);
  EXPECT_FALSE(VeskInputHelper::IsMsgHideCommandDialog(&msg));
  msg = Message(WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(VeskInputHelper::IsMsgHideCommandDialog(&msg));

  const char sign = VeskUtility::ModuleIdFormat_GetPrefixSign();
  for (UINT message : {WM_CHAR, WM_UNICHAR, WM_IME_CHAR}) {
    msg = Message(message, static_cast<WPARAM>(static_cast<int>(static_cast<signed char>(sign))));
    EXPECT_TRUE(VeskInputHelper::IsMsgCreateModuleCommandDialog(&msg)) << message;
  }
  msg = Message(WM_KEYDOWN, static_cast<WPARAM>(sign));
  EXPECT_FALSE(VeskInputHelper::IsMsgCreateModuleCommandDialog(&msg));
  EXPECT_TRUE(VeskInputHelper::IsCommandLeadCharModuleIdPrefixSign(static_cast<UINT>(static_cast<signed char>(sign))));
}

TEST(InputHelperTest, PackedKeyState) {
  const UINT state = MakeVeskKeyState(0x41, 0x0030);
  EXPECT_EQ(state, 0x00300041u);
  int vk = 0;
  WORD modifiers = 0;
  SplitVeskKeyState(state, vk, modifiers);
  EXPECT_EQ(vk, 0x41);
  EXPECT_EQ(modifiers, 0x0030);
  EXPECT_EQ(GetVirtualKeyStateIndirect(0x05001234u), 0x1234);
  EXPECT_EQ(GetExtendedKeyStateIndirect(0x05001234u), 0x0500);
  for (int key : {16, 17, 18, 160, 165}) EXPECT_TRUE(IsExtendedKey(key)) << key;
  for (int key : {15, 19, 159, 166, 65}) EXPECT_FALSE(IsExtendedKey(key)) << key;
}

// Key messages the thread takes set its key state, as they do for the main frame.
void TakeKey(UINT message, int vk) {
  ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), message, static_cast<WPARAM>(vk), 0));
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(InputHelperTest, ModifierStateTakesTheFirstKeyDownInTableOrder) {
  EXPECT_EQ(GetExtendedKeyState(), 0);
  const struct {
    std::vector<int> down;
    WORD state;
  } cases[] = {
      {{VK_LCONTROL, VK_LSHIFT}, 0x0300}, {{VK_RSHIFT}, 0x0500},          {{VK_RCONTROL, VK_LMENU}, 0x0050},
      {{VK_LCONTROL}, 0x0030},            {{VK_LMENU, VK_RMENU}, 0x0003}, {{VK_RMENU}, 0x0005},
  };
  for (const auto& c : cases) {
    for (int vk : c.down) TakeKey(WM_KEYDOWN, vk);
    EXPECT_EQ(GetExtendedKeyState(), c.state) << c.state;
    EXPECT_EQ(GetVeskKeyState('A'), MakeVeskKeyState('A', c.state));
    for (int vk : c.down) TakeKey(WM_KEYUP, vk);
  }
  EXPECT_EQ(GetExtendedKeyState(), 0);
}

}  // namespace
