// The order panels' tests: the account panel fixture with futures trading on and the typed
// quick codes registered, the stock handler over a stock order host on loopback, and the frame
// as the program's main window, which the handlers tell and which tells its views. UI thread.
#pragma once

#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "CTradingStockHandler.h"
#include "KorvixAccountPanelFixture.h"
#include "PanelCommandTable.h"
#include "platform/WinApp.h"

namespace KorvixTest {

class OrderPanelFixture : public AccountPanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AccountPanelFixture::SetUp());
    VeskConfig::CGlobalSetting::Instance().EnableFutureTrade(TRUE);
    PanelCommandTable::Instance().RebuildQuickCodes();
    frame->RegisterTypedCommands();
  }
  // The stock handler made, the order host on that port its only host.
  static void UseStockHost(int port) {
    ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
    CTradingStockHandler* handler = CTradingStockHandler::Instance();
    handler->ClearHost();
    handler->SetRegisterCode("R0001");
    handler->SetLocalIP("127.0.0.1");
    handler->AddHostAddr("127.0.0.1", port, port);
  }
  // The frame as the main window until the test puts `mainBefore` back.
  void MakeFrameTheMainWindow() {
    app = AfxGetApp();
    if (app) {
      mainBefore = app->m_pMainWnd;
      app->m_pMainWnd = frame;
    }
  }

  CWinApp* app = nullptr;
  CWnd* mainBefore = nullptr;
};

}  // namespace KorvixTest
