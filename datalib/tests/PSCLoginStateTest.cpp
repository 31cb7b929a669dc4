// The login's state as the program asks it, by name through the library's public header: sent
// once the session is up, refused after the server's refusal, as the session's own number says.
#include <gtest/gtest.h>

#include "PSCSessionTestSupport.h"
#include "QuoteServerLink.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

class PSCLoginState : public PSCSessionFixture {};

TEST_F(PSCLoginState, TheLibraryNamesTheSessionsLoginState) {
  CWinApp theApp{"PSCLoginStateTest"};
  CRecordingWnd main;
  ASSERT_TRUE(main.CreateTop());
  theApp.m_pMainWnd = &main;
  ASSERT_TRUE(StartLibrary()) << VeskDataLib::GetMDLibLastError(nullptr);
  EXPECT_EQ(Session().GetLoginState(), 1);
  EXPECT_EQ(VeskDataLib::GetQuoteLoginState(), EQuoteLoginState::eSent);
  Session().OnLoginRefused("帳號重複登入");
  Platform::PumpUntilIdle();
  EXPECT_EQ(Session().GetLoginState(), 2);
  EXPECT_EQ(VeskDataLib::GetQuoteLoginState(), EQuoteLoginState::eRefused);
  // The library ends before the application object it posts to.
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
  theApp.m_pMainWnd = nullptr;
}

}  // namespace
