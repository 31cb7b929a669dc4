// The composite's tick displays with skinned lists: side by side (tick list and price-volume
// list) and the millisecond tick list.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixTimePriceDisplayEx.h"
#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class SkinnedTickDisplay : public QuoteDisplayTest::TickDisplayFixture {
 protected:
  void TearDown() override {
    pair.reset();
    plus.reset();
    TickDisplayFixture::TearDown();
  }
  void MakePair() {
    pair = std::make_unique<CKorvixTimePriceDisplayEx>();
    ASSERT_TRUE(pair->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 130));
  }
  void MakePlus() {
    plus = std::make_unique<CKorvixTimePriceDisplayPlus>();
    ASSERT_TRUE(plus->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 131));
  }
  void Reference(CVeskCommodity* commodity = nullptr) {
    if (!commodity) commodity = stock;
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity);
    passive.RefPrice = 10000;
    passive.CeilingPrice = 11000;
    passive.FloorPrice = 9000;
    passive.OpenPrice = 10000;
    Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  void Ticks(int count, CVeskCommodity* commodity = nullptr) {
    if (!commodity) commodity = stock;
    auto& ticks = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(commodity);
    ASSERT_TRUE(ticks.ReserveElements(count + 1));
    for (int i = 0; i < count; ++i) {
      ticks.Element[i] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      ticks.Element[i].Time = (9 << 16) | (i << 8);
      ticks.Element[i].TradePrice = 10000 + 10 * i;
      ticks.Element[i].TickVolume = 1;
      ticks.Element[i].TradeVolume = i + 1;
    }
    ticks.Size = count;
    Arrive(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  static int Unit() {
    return static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  }
  std::unique_ptr<CKorvixTimePriceDisplayEx> pair;
  std::unique_ptr<CKorvixTimePriceDisplayPlus> plus;
};

TEST_F(SkinnedTickDisplay, ABurstRefreshesAtTheFirstTwoNotificationsThenOnceWhenTheTimerFires) {
  MakePair();
  pair->SetCommodityID(stock->GetCommodityID());
  Reference();
  auto rows = [&] { return pair->GetTickReport().GetItems().size(); };
  Ticks(1);
  EXPECT_EQ(rows(), 1u);
  Ticks(2);
  EXPECT_EQ(rows(), 2u);
  EXPECT_EQ(pair->GetPriceVolumeReport().GetRows().size(), 2u) << "both lists take the ticks";
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(3);
  Platform::AdvanceClockAndPump(clock, 10);
  Ticks(4);
  EXPECT_EQ(rows(), 2u);
  Platform::AdvanceClockAndPump(clock, 260);
  EXPECT_EQ(rows(), 4u);
}

// A futures contract's prices drop their trailing zeros in every list; a stock's keep them.
TEST_F(SkinnedTickDisplay, FuturesListsHideTrailingZerosAndStocksShowThem) {
  CVeskCommodity* future = session.Add(eMarketFUT, "TXF");
  MakePair();
  MakePlus();
  Platform::AdvanceClockAndPump(clock, 20);  // the skinned frames show their lists a moment after a resize
  const auto shows = [](CWnd& list, const char* text) {
    Platform::ResetRecording(list.GetSafeHwnd());
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The price-volume list marks the last and the open price after the number ("#", "*").
    const std::string price = text;
    for (const Platform::RecordedText& t : Platform::GetRecording(list.GetSafeHwnd()).texts)
      if (t.text.rfind(price, 0) == 0 &&
          (t.text.size() == price.size() || (t.text[price.size()] != '.' && !std::isdigit(static_cast<unsigned char>(t.text[price.size()])))))
        return true;
    return false;
  };
  struct SCase {
    CVeskCommodity* commodity;
    const char* shown;
    const char* hidden;
  };
  for (const SCase c : {SCase{future, "100.1", "100.10"}, SCase{stock, "100.10", "100.1"}}) {
    SCOPED_TRACE(c.commodity->GetSymbol());
    pair->SetCommodityID(c.commodity->GetCommodityID());
    plus->SetCommodityID(c.commodity->GetCommodityID());
    Reference(c.commodity);
    Ticks(2, c.commodity);
    for (CWnd* list : std::initializer_list<CWnd*>{&pair->GetTickReport(), &pair->GetPriceVolumeReport(), &plus->GetReport()}) {
      EXPECT_TRUE(shows(*list, c.shown)) << list->GetDlgCtrlID();
      EXPECT_FALSE(shows(*list, c.hidden)) << list->GetDlgCtrlID();
    }
  }
}

// Deselecting the tick list scrolls it to the newest tick, unless a cross line is shown.
TEST_F(SkinnedTickDisplay, ADeselectionKeepsTheListWhereItIsWhileACrossLineIsShown) {
  MakePair();
  pair->SetCommodityID(stock->GetCommodityID());
  Reference();
  Ticks(60);
  CKorvixSmallTPReport& list = pair->GetTickReport();
  ASSERT_GT(list.GetItemCount(), list.GetCountPerPage()) << "more ticks than a page";
  const auto selectFirst = [&] {
    list.EnsureVisible(0, FALSE);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Platform::PumpUntilIdle();
    ASSERT_EQ(list.GetTopIndex(), 0);
  };
  struct SCase {
    long crossLine;
    bool scrolls;  // oldest first: the newest tick is at the bottom
  };
  for (const SCase c : {SCase{5, false}, SCase{0, true}}) {
    ASSERT_NO_FATAL_FAILURE(selectFirst());
    pair->SetCrossLineInfo(c.crossLine, c.crossLine != 0);
    pair->DeselectedItemEx();
    Platform::PumpUntilIdle();
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED, 0u) << c.crossLine;
    EXPECT_EQ(list.GetTopIndex() > 0, c.scrolls) << "cross line at " << c.crossLine;
  }
}

TEST_F(SkinnedTickDisplay, TheListsSitSideBySideInTheirSkinnedFrames) {
  MakePair();
  CRect ticks, priceVolume;
  pair->GetTickReport().GetParent()->GetParent()->GetWindowRect(&ticks);
  pair->GetPriceVolumeReport().GetParent()->GetParent()->GetWindowRect(&priceVolume);
  EXPECT_EQ(ticks.left, 0);
  EXPECT_EQ(ticks.Width(), 200);
  EXPECT_EQ(priceVolume.left, 204);
  EXPECT_EQ(priceVolume.right, 400);
  pair->RedrawWindow();
  const auto drawn = Platform::GetRecording(pair->GetSafeHwnd());
  bool separator = false;
  for (const auto& r : drawn.rects) separator |= r.color == RGB(30, 30, 30) && r.rect.left == 200 && r.rect.right == 202;
  EXPECT_TRUE(separator);
}

TEST_F(SkinnedTickDisplay, ColumnWidthsDefaultToUnitsAndASmallWidthIsSavedAsOne) {
  MakePair();
  MakePlus();
  EXPECT_EQ(pair->GetTickReport().GetColumnWidth(0), 6 * Unit());
  EXPECT_EQ(pair->GetPriceVolumeReport().GetColumnWidth(0), 6 * Unit());
  EXPECT_EQ(plus->GetReport().GetColumnWidth(0), 7 * Unit());
  plus->GetReport().SetColumnWidth(1, 0);
  plus->DestroyWindow();
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TPPlus_FieldWidth1", -5, "F7"), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("TPPlus_FieldWidth0", -5, "F7"), 7 * Unit());
}

TEST_F(SkinnedTickDisplay, ThePlusExportIsTitledWithTheCommodityWhenThereIsOne) {
  MakePlus();
  std::vector<Platform::FileDialogRequest> requests;
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    requests.push_back(request);
    return std::vector<CString>{};
  });
  plus->ExportToExcel();
  plus->SetCommodityID(stock->GetCommodityID());
  plus->ExportToExcel();
  Platform::SetFileChooser(previous);
  ASSERT_EQ(requests.size(), 2u);
  const std::string without = requests[0].fileName.GetString(), with = requests[1].fileName.GetString();
  EXPECT_NE(without.find("F7[分時+]"), std::string::npos) << without;
  EXPECT_EQ(without.find("F7[分時+]_"), std::string::npos) << without;
  EXPECT_NE(with.find("F7[分時+]_2330(2330)"), std::string::npos) << with;
}

}  // namespace
