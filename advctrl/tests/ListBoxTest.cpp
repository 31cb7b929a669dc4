#include <gtest/gtest.h>

#include "CVeskListBox.h"
#include "CVeskCommodityGroupRepository.h"
#include "DataHandlerDouble.h"
#include "VeskDataHolder.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class ListParent : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

class CommodityListBox : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    CVeskCommodity* c = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), "1234", "XYZ", "1234", "", 2, &c));
    stock = c->GetCommodityID();
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | (2u << 16), "2330", "台積電", "2330", "", 2, &c));
    other = c->GetCommodityID();
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL, CRect(0, 0, 200, 200), &parent, 9));
  }
  void TearDown() override {
    box.DestroyWindow();
    parent.DestroyWindow();
    session.Stop();
  }
  const Platform::RecordedText* Drawn(const char* text) {
    box.Invalidate();
    Platform::ResetRecording(box.GetSafeHwnd());
    Platform::PumpUntilIdle();
    last = Platform::GetRecording(box.GetSafeHwnd());
    return last.FindText(text);
  }
  CDataLibSession session;
  uint32_t stock = 0, other = 0;
  ListParent parent;
  CVeskListBox box;
  Platform::Recording last;
};

}  // namespace

TEST_F(CommodityListBox, TextsLookupsAndEmptyUpdate) {
  box.SetKeepData({stock, other, stock, 0xFFFFFFFF});
  EXPECT_EQ(CVeskListBox::CommodityText(stock), CString("1234   XYZ"));
  EXPECT_EQ(box.FindData(stock), 0);
  EXPECT_EQ(box.FindData(other), 1);
  EXPECT_EQ(box.FindData(12345), -1);
  EXPECT_EQ(box.FindStringData(CString("2330   台積電")), 1);
  EXPECT_EQ(box.FindStringData(CString("")), 3);  // unknown identifier: empty text
  EXPECT_EQ(box.FindStringData(CString("1234   xyz")), -1);
  box.SetKeepData({});
  EXPECT_EQ(box.FindData(other), 1);
  EXPECT_EQ(box.FindStringData(CString("2330   台積電")), 1);
}

TEST_F(CommodityListBox, OptionRowsNameSeriesSideAndStrike) {
  uint32_t position = 0;
  ASSERT_NE(CVeskDataHolder::Instance()->GetGroupRepository()->AddSectorGroup("TXO", eMarketTFO, &position, "TXO"),
            nullptr);
  CVeskCommodity* call = session.Add(eMarketTFO, "TXO17000G7");
  call->SetProperty(eCPSector, static_cast<LONG>(position));
  call->SetProperty(eCPContractSerise, static_cast<LONG>(7));
  call->SetProperty(eCPStrikePrice, static_cast<LONG>(17000));
  call->SetProperty(eCPCallPut, static_cast<LONG>('C'));
  EXPECT_EQ(CVeskListBox::CommodityText(call->GetCommodityID()), CString("TXO 7 買權17000"));
  call->SetProperty(eCPCallPut, static_cast<LONG>('P'));
  EXPECT_EQ(CVeskListBox::CommodityText(call->GetCommodityID()), CString("TXO 7 賣權17000"));
}

TEST_F(CommodityListBox, GreyedRowIsWhiteOnNavyWhileSelected) {
  box.SetKeepStringData({CString("alpha"), CString("beta")});
  box.AddString("");
  box.AddString("");
  box.ChangeBKColor(1);
  const auto* t = Drawn("beta");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, 0xC0C0C0u);
  box.SetSel(1, TRUE);
  t = Drawn("beta");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, 0xFFFFFFu);
  bool navy = false;
  for (const auto& r : last.rects) navy |= r.color == 0x800000;
  EXPECT_TRUE(navy);
  box.SetSel(1, FALSE);
  t = Drawn("beta");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, 0xC0C0C0u);
  box.ResetColor();
  t = Drawn("beta");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->color, 0xC0C0C0u);
}

TEST_F(CommodityListBox, CancelledRowIsDrawnInTheDcColourAgain) {
  box.SetKeepStringData({CString("alpha"), CString("beta")});
  box.AddString("");
  box.AddString("");
  const auto* plain = Drawn("alpha");
  ASSERT_NE(plain, nullptr);
  const COLORREF normal = plain->color;
  ASSERT_NE(normal, 0xC0C0C0u);
  box.CancelBKColor(0);  // not greyed: nothing to cancel
  box.ChangeBKColor(0);
  const auto* grey = Drawn("alpha");
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->color, 0xC0C0C0u);
  box.CancelBKColor(0);
  const auto* back = Drawn("alpha");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->color, normal);
}
