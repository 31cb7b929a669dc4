// A fixture whose test session hands its items to a real notification sink: the test log open,
// the message repository's item queue, the sink window and a top window for the messages.
#pragma once

#include <memory>
#include <string>

#include "CVeskMsgRepository.h"
#include "MDLibTestSupport.h"
#include "PSC/PSCMessageItems.h"
#include "PSC/PSCNotifyWnd.h"
#include "PSCPeerCaseSupport.h"

template <class Owner, class Session>
class PSCSinkFixture : public MDLibFixture {
 protected:
  void SetUp() override {
    MDLibFixture::SetUp();
    logPath = PathIn("MDLib.log");
    PSCTest::OpenTestLog(logPath);
  }
  // After the test's own commodities are in place.
  void OpenSink() {
    repository = CVeskDataHolder::Instance()->GetMsgRepository();
    items.Attach(repository, CVeskDataHolder::Instance()->GetMsgHandler(), &owner);
    sink = std::make_unique<PSC::CPSCNotifyWnd>(&owner, &items);
    ASSERT_TRUE(sink->CreateSink());
    session.sink = sink.get();
    session.items = &items;
    ASSERT_TRUE(window.CreateTop());
  }
  void TearDown() override {
    window.DestroyWindow();
    sink.reset();
    PSCTest::CloseTestLog();
    MDLibFixture::TearDown();
  }
  int LogCount(const std::string& part) { return PSCTest::CountInFile(logPath, part); }

  std::string logPath;
  CVeskMsgRepository* repository = nullptr;
  Owner owner;
  PSC::CPSCMessageItemQueue items;
  std::unique_ptr<PSC::CPSCNotifyWnd> sink;
  Session session;
  CRecordingWnd window;
};
