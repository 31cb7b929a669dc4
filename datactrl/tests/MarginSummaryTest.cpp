// The margin and chip summary page: the fixed-width record read field by field, cut records,
// Big5 texts, the empty page, and the subscription of the display.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CKorvixMarData.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/CommCtrl.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/CodePage.h"

namespace {

class MarginSummary : public QuoteDisplayTest::Fixture {
 protected:
  // A record of blanks with the symbol "2330" and the fields a test puts.
  static OrderType::SMarData Record() {
    OrderType::SMarData record;
    std::memset(&record, ' ', sizeof record);
    std::memcpy(record.szSymbol, "2330", 4);
    return record;
  }
  static void Put(OrderType::SMarData& record, size_t at, const std::string& text) {
    std::memcpy(reinterpret_cast<char*>(&record) + at, text.data(), text.size());
  }
  // A full record: every numeric field of width w holds its offset right-aligned.
  static OrderType::SMarData FullRecord() {
    OrderType::SMarData r = Record();
    const size_t widths[] = {11, 11, 11, 11, 11, 11, 11, 11, 8, 8, 8, 8, 8, 8, 6, 6};
    size_t at = 11;
    for (size_t w : widths) {
      Put(r, at, Padded(std::to_string(at), w));
      at += w;
    }
    for (int k = 0; k < 15; ++k) {
      Put(r, 159 + 28 * k, Platform::Utf8ToBig5(k == 0 ? "一月  " : "其他  "));
      Put(r, 165 + 28 * k, Padded(std::to_string(1000 + k), 8));
      Put(r, 173 + 28 * k, Padded(std::to_string(2000 + k), 8));
      Put(r, 181 + 28 * k, Padded(std::to_string(k) + "%", 6));
    }
    Put(r, 579, Padded("15.20", 8));
    Put(r, 587, Padded("3.45", 6));
    Put(r, 593, "0315");
    return r;
  }
  static std::string Padded(const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  }
  static std::string Joined(const TextPage& page) { return JoinTextPage(page).GetString(); }
};

TEST_F(MarginSummary, AFullRecordIsReadFieldByFieldInTheColoursOfItsBlock) {
  const TextPage page = CKorvixMarData::BuildTextPage(FullRecord());
  const std::string text = Joined(page);
  EXPECT_EQ(text.rfind("單位(張)  03/15  買賣超   近5日買賣超\n外資                 11            22\n", 0), 0u) << text;
  EXPECT_NE(text.find("主力                 77            88\n"), std::string::npos);
  EXPECT_NE(text.find("融資          99       107        115\n融券         123       131        139\n"),
            std::string::npos);
  EXPECT_NE(text.find("券資比   147%  現股當沖比   153%\n"), std::string::npos);
  EXPECT_NE(text.find("一月          1000      2000      0%\n"), std::string::npos) << "Big5 labels are decoded";
  EXPECT_NE(text.find("其他          1014      2014     14%\n\n本益比   15.20  EPS(估)  3.45 元"), std::string::npos);
  // Labels of the margin block (steps 6 to 9) in 324, the rest in 338, values in 298.
  auto colourOf = [&](const char* piece) {
    for (const STextPiece& p : page)
      if (p.text == piece) return p.colour;
    return COLORREF(0xFFFFFFFF);
  };
  EXPECT_EQ(colourOf("融資    "), Palette(324));
  EXPECT_EQ(colourOf("現股當沖比"), Palette(324));
  EXPECT_EQ(colourOf("外資        "), Palette(338));
  EXPECT_EQ(colourOf("  EPS(估)"), Palette(338));
  EXPECT_EQ(colourOf("   15.20"), Palette(298));
}

TEST_F(MarginSummary, ACutRecordShowsEveryLabelWithTheFieldsAfterTheCutBlank) {
  OrderType::SMarData cut = FullRecord();
  reinterpret_cast<char*>(&cut)[300] = '\0';
  const std::string text = Joined(CKorvixMarData::BuildTextPage(cut));
  EXPECT_NE(text.find("券資比   147%"), std::string::npos) << "fields before the cut stay";
  EXPECT_EQ(text.find("15.20"), std::string::npos);
  EXPECT_EQ(text.find("3.45"), std::string::npos);
  EXPECT_EQ(text.find("1010"), std::string::npos) << "revenue rows past byte 300";
  EXPECT_EQ(text.rfind("單位(張)  /  買賣超", 0), 0u) << "the date is read from the tail, which did not arrive";
  EXPECT_NE(text.find("\n本益比  EPS(估) 元"), std::string::npos);
  for (const char* label : {"外資", "融券", "券資比", "現股當沖比", "(百萬元)"}) EXPECT_NE(text.find(label), std::string::npos);

  // A record of blanks after its symbol shows labels with blank values.
  const std::string blank = Joined(CKorvixMarData::BuildTextPage(Record()));
  EXPECT_NE(blank.find("外資           \n"), std::string::npos);
}

TEST_F(MarginSummary, TheEmptyPageHasTwentyLinesOfLabels) {
  const TextPage page = CKorvixMarData::BuildNullPage();
  ASSERT_EQ(page.size(), 20u);
  EXPECT_EQ(page[0], (STextPiece{"單位(張)         買賣超   近5日買賣超\n", Palette(338)}));
  EXPECT_EQ(page[6], (STextPiece{"融資\n", Palette(324)}));
  EXPECT_EQ(page[9].colour, Palette(338));
  EXPECT_EQ(page[19], (STextPiece{"本益比          EPS(估)       元", Palette(338)}));
}

TEST_F(MarginSummary, TheDisplayShowsRecordsOfItsCommodityOnly) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CVeskCommodity* other = session.Add(eMarketTSE, "1101");
  auto display = std::make_unique<CKorvixMarData>();
  ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 150));
  auto pageText = [&] {
    CString text;
    display->GetPage().GetTextRange(0, display->GetPage().GetTextLength(), text);
    return std::string(text.GetString());
  };
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));
  EXPECT_EQ(display->GetRegistered(), CKorvixControlWnd::kNoCommodity);
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(pageText().rfind("單位(張)         買賣超", 0), 0u) << "the empty page until a record arrives";

  OrderType::SMarData record = FullRecord();
  EXPECT_EQ(display->SendMessage(WM_VESK_MARGIN_DATA_IN, other->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_EQ(pageText().find("15.20"), std::string::npos);
  EXPECT_EQ(display->SendMessage(WM_VESK_MARGIN_DATA_IN, stock->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 1);
  EXPECT_NE(pageText().find("本益比   15.20"), std::string::npos);
  EXPECT_EQ(display->GetText().Left(4), "2330");

  // Subscribing another commodity's stream does not make its records shown.
  display->RegisterMarData(other->GetCommodityID());
  EXPECT_EQ(display->SendMessage(WM_VESK_MARGIN_DATA_IN, other->GetCommodityID(), reinterpret_cast<LPARAM>(&record)), 0);
  EXPECT_FALSE(display->PaserEscKey());
  display->DestroyWindow();
  EXPECT_EQ(display->GetRegistered(), CKorvixControlWnd::kNoCommodity);
}

// As the tendency composite makes it: created without a size, given its stock, then laid out
// tall enough for the whole empty page, which then shows from its first line.
TEST_F(MarginSummary, ADisplayGivenItsStockBeforeItsSizeShowsTheEmptyPage) {
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  auto display = std::make_unique<CKorvixMarData>();
  ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 151));
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  display->MoveWindow(0, 0, 400, 380);
  Platform::AdvanceClockAndPump(clock, 20);  // the skinned frame shows its page a moment after a resize
  display->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const Platform::Recording drawn = Platform::GetRecording(display->GetPage().GetSafeHwnd());
  EXPECT_EQ(display->GetPage().SendMessage(EM_GETFIRSTVISIBLELINE), 0);
  EXPECT_NE(drawn.FindText("單位(張)         買賣超   近5日買賣超"), nullptr);
  EXPECT_NE(drawn.FindText("外資"), nullptr);
  display->DestroyWindow();
}

}  // namespace
