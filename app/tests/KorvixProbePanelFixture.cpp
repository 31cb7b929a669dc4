#include "KorvixProbePanelFixture.h"

#include <gtest/gtest.h>

#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixAppTestSupport.h"
#include "platform/TestUi.h"

namespace KorvixTest {

void ProbePanelFixture::StartSession() {
  VeskTest::TempDirTest::SetUp();
  ASSERT_TRUE(InstallPublicConfiguration(PathIn("App")));
  VeskConfig::CUserSetting::Instance().ResetToStart();
  m_pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  session.Start();
}

void ProbePanelFixture::OpenFrame() {
  frame = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
  ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
  hwnd = frame->GetSafeHwnd();
  Platform::PumpUntilIdle();
}

void ProbePanelFixture::TearDown() {
  if (::IsWindow(hwnd)) frame->DestroyWindow();
  Platform::PumpUntilIdle();
  session.Stop();
  if (m_pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  VeskConfig::CUserSetting::Instance().ResetToStart();
  VeskTest::TempDirTest::TearDown();
}

}  // namespace KorvixTest
