// A field display drawing onto a recorded surface, with one priced stock to show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "CVeskCommodity.h"
#include "DataHandlerDouble.h"
#include "RecordedSurfaceTest.h"
#include "SnapshotData.h"
#include "platform/Recording.h"

template <class Display>
class FieldDisplaySurfaceTest : public RecordedSurfaceTest {
 protected:
  explicit FieldDisplaySurfaceTest(uintptr_t ownerId) : RecordedSurfaceTest(400, 100, ownerId) {}

  // 2330 trades at 105.00 against a reference of 100.00 (limits 110.00 and 90.00); the display
  // draws in a 10-point font without its edge.
  void SetUp() override {
    session.Start();
    stock = session.Add(eMarketTSE, "2330");
    stock->SetProperty(eCPRefPrice, LONG(10000));
    stock->SetProperty(eCPCeilingPrice, LONG(11000));
    stock->SetProperty(eCPFloorPrice, LONG(9000));
    static_cast<VeskDataGroup::CCommonPriceVolumeData*>(stock->CreateData(VeskDataGroup::CCommonPriceVolumeData::sm_tType))
        ->TradePrice = 10500;
    ASSERT_NO_FATAL_FAILURE(RecordedSurfaceTest::SetUp());
    font.CreatePointFont(100, "Sans");
    display.SetFont(&font);
    display.ShowEdge(FALSE);
  }
  void TearDown() override {
    RecordedSurfaceTest::TearDown();
    session.Stop();
  }
  Platform::Recording DrawWidth(long width) {
    Platform::ResetRecording(owner);
    RECT area{0, 0, static_cast<LONG>(width), 30};
    display.DrawDC(&dc, &area);
    return Platform::GetRecording(owner);
  }

  CDataLibSession session;
  CVeskCommodity* stock = nullptr;
  CFont font;
  Display display;
};
