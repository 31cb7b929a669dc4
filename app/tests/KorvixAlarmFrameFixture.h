// A main frame over the probe session with stock 2330, and a fired price alert of it as the data
// library announces one when the alert session reports it. UI thread.
#pragma once

#include <gtest/gtest.h>

#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "KorvixProbePanelFixture.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"

namespace KorvixTest {

class AlarmFrameFixture : public ProbePanelFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    stock = session.Add(eMarketTSE, "2330");
    OpenFrame();
    ASSERT_NE(frame, nullptr);
  }
  // Stores a fired alert (fired at 10:`minute`:01) and announces it.
  static void FireAlert(LONG serial, int minute) {
    CMessageData message;
    message.SetTime((10 << 16) | (minute << 8) | 1);
    message.SetSerialNo(serial);
    message.SetTitle("1,2,256,瞬量大於100,memo,2330        成交600\n瞬量150\n量3000", -1);
    const int key = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &message);
    ASSERT_GE(key, 0);
    CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
  }

  CVeskCommodity* stock = nullptr;
};

}  // namespace KorvixTest
