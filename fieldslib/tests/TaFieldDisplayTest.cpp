#include <gtest/gtest.h>

#include <memory>

#include "CCommodityProperty.h"
#include "CVeskCommodity.h"
#include "CVeskTaFieldDisplay.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "SnapshotData.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace {

class TaFieldDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    session.Start();
    stock = session.Add(eMarketTSE, "2330");
    stock->SetProperty(eCPRefPrice, LONG(10000));
    stock->SetProperty(eCPCeilingPrice, LONG(11000));
    stock->SetProperty(eCPFloorPrice, LONG(9000));
    static_cast<VeskDataGroup::CCommonPriceVolumeData*>(stock->CreateData(VeskDataGroup::CCommonPriceVolumeData::sm_tType))
        ->TradePrice = 10500;
    surface = Platform::CreateWindowSurface(400, 100);
    owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7a21));
    hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 400, 100});
    ASSERT_NE(hdc, nullptr);
    dc.Attach(hdc);
    font.CreatePointFont(100, "Sans");
    display.SetFont(&font);
    display.ShowEdge(FALSE);
    display.SetFiledSize(1, 2, FALSE);
    display.SetString(0, 1, CString("own"));
    ASSERT_TRUE(display.SetFieldClassType(0, 0, 0x20000));
  }
  void TearDown() override {
    dc.Detach();
    Platform::DeleteSurfaceDC(hdc);
    session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
  Platform::Recording Draw(long width = 200) {
    Platform::ResetRecording(owner);
    RECT area{0, 0, static_cast<LONG>(width), 30};
    display.DrawDC(&dc, &area);
    return Platform::GetRecording(owner);
  }
  CDataLibSession session;
  CVeskCommodity* stock = nullptr;
  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC hdc{};
  CDC dc;
  CFont font;
  CVeskTaFieldDisplay display;
  bool pooled = false;
};

TEST_F(TaFieldDisplayTest, PrintingDrawsFieldsBlackOnWhiteAndTheScreenFormBack) {
  display.SetCommodityID(stock->GetCommodityID());
  const auto screen = Draw();
  const Platform::RecordedText* onScreen = screen.FindText("105.00");
  ASSERT_NE(onScreen, nullptr);
  EXPECT_NE(onScreen->color, RGB(0, 0, 0));
  display.SetPrintStatus(1);
  const auto paper = Draw();
  const Platform::RecordedText* printed = paper.FindText("105.00");
  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->color, RGB(0, 0, 0));
  EXPECT_NE(paper.FindText("own"), nullptr) << "a cell without a field draws its own record";
  display.SetPrintStatus(0);
  const auto again = Draw();
  ASSERT_NE(again.FindText("105.00"), nullptr);
  EXPECT_EQ(again.FindText("105.00")->color, onScreen->color);
}

TEST_F(TaFieldDisplayTest, APrintedNumberWiderThanItsCellKeepsItsBeginning) {
  display.SetCommodityID(stock->GetCommodityID());
  display.SetPrintStatus(1);
  const auto wide = Draw(400);
  const auto narrow = Draw(24);
  ASSERT_NE(wide.FindText("105.00"), nullptr);
  const Platform::RecordedText* cut = narrow.texts.empty() ? nullptr : &narrow.texts.front();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->position.x, 3) << "left-aligned at the text rectangle's left edge";
  // Without a commodity every cell is drawn as its plain record.
  display.SetCommodityID(0xFFFFFFFFu);
  EXPECT_NE(Draw().FindText("own"), nullptr);
}

}  // namespace
