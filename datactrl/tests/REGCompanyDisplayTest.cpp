// The emerging-board company list: the order of the brokers at the best bid and ask, the record
// texts, the saved widths, the throttled thumb drag and the display's own subscription.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CKorvixFontHolder.h"
#include "CKorvixREGCompDisplay.h"
#include "CUserSetting.h"
#include "HeaderCaption.h"
#include "QuoteDisplayTestSupport.h"
#include "REGBrokerRecord.h"
#include "VeskStreamRegistry.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/TestUi.h"

namespace {

OrderType::SERGBroker REGCompRecord(std::vector<const char*> bids, std::vector<const char*> asks,
                                    std::vector<const char*> contacts) {
  OrderType::SERGBroker record;
  for (const char* b : bids) record.bids.push_back({10, b});
  for (const char* a : asks) record.asks.push_back({20, a});
  for (const char* c : contacts) record.contacts.push_back({c, CString(c) + "-contact", "02-1234", 7});
  return record;
}

TEST(REGCompanyOrder, BestBidAndAskBrokersComeFirstInBidAskPairs) {
  struct SCase {
    const char* name;
    std::vector<const char*> bids, asks, contacts;
    std::vector<std::pair<const char*, int>> rows;
  };
  const SCase cases[] = {
      {"three bids, one ask", {"B1", "B2", "B3"}, {"A1"}, {"X", "A1", "B3", "B1", "B2"},
       {{"B1", 0}, {"B2", 0}, {"B3", 0}, {"A1", 1}, {"X", -1}}},
      {"one bid, three asks", {"B1"}, {"A1", "A2", "A3"}, {"A3", "A2", "A1", "B1"},
       {{"A1", 1}, {"A2", 1}, {"B1", 0}, {"A3", 1}}},
      {"two and two", {"B1", "B2"}, {"A1", "A2"}, {"A1", "A2", "B1", "B2"}, {{"B1", 0}, {"A1", 1}, {"B2", 0}, {"A2", 1}}},
      {"a broker at both sides is a bid match", {"M"}, {"M"}, {"Y", "M"}, {{"M", 0}, {"Y", -1}}},
      {"a bid broker without contact gives no row", {"Z", "B1"}, {}, {"Y", "B1"}, {{"B1", 0}, {"Y", -1}}},
      {"a broker named twice is matched once", {"B1", "B1"}, {}, {"B1", "Y"}, {{"B1", 0}, {"Y", -1}}},
      {"of two contacts of one name the first is matched", {"B1"}, {}, {"B1", "B1"}, {{"B1", 0}, {"B1", -1}}},
  };
  for (const SCase& c : cases) {
    OrderType::SERGBroker record = REGCompRecord(c.bids, c.asks, c.contacts);
    CKorvixREGCompReport::DoChangeCompByBuySell(record);
    std::vector<std::pair<CString, int>> rows;
    for (const auto& contact : record.contacts) rows.emplace_back(contact.strBroker, contact.nValue);
    std::vector<std::pair<CString, int>> expected;
    for (const auto& [broker, side] : c.rows) expected.emplace_back(broker, side);
    EXPECT_EQ(rows, expected) << c.name;
  }
}

TEST(REGCompanyOrder, FixedWidthTextsShowAsTheyCameAndACutCharacterIsDropped) {
  // The wire's fields are UTF-8 and the data library keeps them so: no second decoding here.
  const std::string name = "元大證券";
  EXPECT_EQ(REGBrokerRecord::DisplayText(CString(name.c_str())), "元大證券");
  EXPECT_EQ(REGBrokerRecord::DisplayText(CString(name.substr(0, 7).c_str())), "元大") << "a third of the third character";
  EXPECT_EQ(REGBrokerRecord::DisplayText(CString(name.substr(0, 8).c_str())), "元大") << "two thirds of it";
  EXPECT_EQ(REGBrokerRecord::DisplayText("ABC 12"), "ABC 12");
  EXPECT_EQ(REGBrokerRecord::DisplayText("北辰1"), "北辰1");
  OrderType::SERGBroker record;
  record.nValue5 = 11;
  record.nValue6 = 22;
  record.nValue8 = 44;
  EXPECT_EQ(REGBrokerRecord::EmployeeBonusShares(record), 11);
  EXPECT_EQ(REGBrokerRecord::PaidNewShares(record), 22);
  EXPECT_EQ(REGBrokerRecord::FreeSubscriptionShares(record), 44);
}

class REGCompanyDisplay : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void TearDown() override {
    display.reset();
    StartSettingsFixture::TearDown();
  }
  void Make(int flag) {
    display = std::make_unique<CKorvixREGCompDisplay>();
    display->SetNeedRegisterd(flag);
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 170));
  }
  size_t REGRegistrations(UINT id) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetStreams().Count(eStreamREGBroker,
                                                                           CVeskStreamRegistry::Key(id));
  }
  std::unique_ptr<CKorvixREGCompDisplay> display;
};

TEST_F(REGCompanyDisplay, SubscribesItselfOnlyWhenAskedAndShowsItsCommoditysRecords) {
  CVeskCommodity* first = session.Add(eMarketREG, "7001");
  CVeskCommodity* second = session.Add(eMarketREG, "7002");
  Make(1);
  display->SetCommodityID(first->GetCommodityID());
  display->SetCommodityID(second->GetCommodityID());
  EXPECT_EQ(REGRegistrations(first->GetCommodityID()), 0u);
  EXPECT_EQ(REGRegistrations(second->GetCommodityID()), 1u);

  OrderType::SERGBroker record = REGCompRecord({"B1"}, {"A1"}, {"A1", "X", "B1"});
  EXPECT_EQ(display->SendMessage(WM_VESK_REG_INFO_IN, first->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_EQ(display->GetReport().GetItemCount(), 0);
  EXPECT_EQ(display->SendMessage(WM_VESK_REG_INFO_IN, second->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 1);
  ASSERT_EQ(display->GetReport().GetItemCount(), 3);
  EXPECT_EQ(display->GetReport().GetContacts()[0].strBroker, "B1");
  display->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const auto drawn = Platform::GetRecording(display->GetReport().GetSafeHwnd());
  ASSERT_NE(drawn.FindText("B1"), nullptr);
  EXPECT_EQ(drawn.FindText("B1")->color, RGB(255, 77, 166));
  ASSERT_NE(drawn.FindText("A1"), nullptr);
  EXPECT_EQ(drawn.FindText("A1")->color, RGB(165, 255, 74));
  ASSERT_NE(drawn.FindText("X"), nullptr);
  EXPECT_EQ(drawn.FindText("X")->color, Palette(298));

  display.reset();
  EXPECT_EQ(REGRegistrations(second->GetCommodityID()), 0u) << "the window going ends it";

  // Without the flag the display only shows what its host hands it.
  Make(0);
  display->SetCommodityID(first->GetCommodityID());
  EXPECT_EQ(REGRegistrations(first->GetCommodityID()), 0u);
  display->SetREGBasicData(second->GetCommodityID(), record);
  EXPECT_EQ(display->GetReport().GetItemCount(), 0);
  display->SetREGBasicData(first->GetCommodityID(), record);
  EXPECT_EQ(display->GetReport().GetItemCount(), 3);
}

TEST_F(REGCompanyDisplay, WidthsDefaultToElevenSixAndFourteenUnitsAndAreSavedAtLeastOne) {
  Make(0);
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetUnitWidth());
  CKorvixREGCompReport& report = display->GetReport();
  EXPECT_EQ(report.SendMessage(LVM_GETCOLUMNWIDTH, 0, 0), 11 * unit) << "the broker caption needs more than six";
  EXPECT_EQ(report.SendMessage(LVM_GETCOLUMNWIDTH, 1, 0), 6 * unit);
  EXPECT_EQ(report.SendMessage(LVM_GETCOLUMNWIDTH, 2, 0), 14 * unit);
  report.SendMessage(LVM_SETCOLUMNWIDTH, 1, 0);
  display.reset();
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("REG_FieldWidth1", -5, "F7"), 1);
  EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("REG_FieldWidth2", -5, "F7"), 14 * unit);
  Make(0);
  EXPECT_EQ(display->GetReport().SendMessage(LVM_GETCOLUMNWIDTH, 1, 0), 1);
  // The list's own defaults are 11, 9 and 15 of its units.
  display->SetDefaultFieldWidth();
  const int listUnit = display->GetReport().GetCurFontWidth();
  EXPECT_EQ(display->GetReport().SendMessage(LVM_GETCOLUMNWIDTH, 1, 0), 9 * listUnit);
}

TEST_F(REGCompanyDisplay, EveryHeaderCaptionFitsItsDefaultColumn) {
  Make(0);
  CKorvixREGCompReport& report = display->GetReport();
  CHeaderCtrl* header = report.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  CClientDC dc(header);
  CFont* font = header->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  for (int i = 0; i < report.GetColumnCount(); ++i) {
    const std::string text = HeaderCaption(*header, i);
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_LE(dc.GetTextExtent(CString(text.c_str())).cx, report.GetColumnWidth(i)) << text;
  }
  if (old) dc.SelectObject(old);
}

TEST_F(REGCompanyDisplay, ThumbDragsCloserThan200MsMoveNothing) {
  CVeskCommodity* stock = session.Add(eMarketREG, "7001");
  Make(0);
  display->SetCommodityID(stock->GetCommodityID());
  std::vector<CString> names;
  for (int i = 0; i < 60; ++i) names.push_back([&] { CString n; n.Format("C%02d", i); return n; }());
  OrderType::SERGBroker record;
  for (const CString& n : names) record.contacts.push_back({n, "", "", -1});
  display->SetREGBasicData(stock->GetCommodityID(), record);
  CKorvixREGCompReport& list = display->GetReport();
  ASSERT_EQ(list.GetItemCount(), 60);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  EXPECT_EQ(list.GetTopIndex(), 0) << "within 200 ms of the display's start";
  Platform::AdvanceClockAndPump(clock, 250);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  const int moved = list.GetTopIndex();
  EXPECT_GT(moved, 0);
  Platform::AdvanceClockAndPump(clock, 150);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0);
  EXPECT_EQ(list.GetTopIndex(), moved);
  Platform::AdvanceClockAndPump(clock, 60);
  display->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0);
  EXPECT_GT(list.GetTopIndex(), moved);
}

TEST_F(REGCompanyDisplay, HeaderColumnsCannotBeDragged) {
  Make(0);
  CKorvixREGCompReport& report = display->GetReport();
  CHeaderCtrl* header = report.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  NMHEADERA drag{};
  drag.hdr.hwndFrom = header->GetSafeHwnd();
  drag.hdr.idFrom = 0;
  drag.hdr.code = HDN_BEGINDRAG;
  drag.iItem = 1;
  EXPECT_EQ(report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag)), 1);
}

}  // namespace
