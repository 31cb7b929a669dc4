// The chip-data queries against the quote-server peer: a window registered for a market's chip
// data asks the server for a kind and a date (or the latest day) and receives the answer decoded,
// the date list, the rows of its kind and, for the margin kind, the market totals.
#include <cstring>

#include "ServiceRecords.h"
#include "PSCSessionTestSupport.h"
#include "VeskDataMessages.h"

namespace {

// What one chip answer carried, copied while the decoding thread waits.
struct SChipSessionAnswer {
  WPARAM market;
  int kind;
  int date;
  std::deque<int32_t> dates;
  size_t rows;
  std::string firstSymbol;
  int32_t firstValue;
};

class PSCSessionChipData : public PSCSessionFixture {
 protected:
  void TearDown() override {
    window.DestroyWindow();
    PSCSessionFixture::TearDown();
  }
  CRecordingWnd window;
  std::vector<SChipSessionAnswer> answers;
};

TEST_F(PSCSessionChipData, AWindowGetsTheAnswersOfItsQueriesDecoded) {
  ASSERT_TRUE(StartLibrary());
  ASSERT_TRUE(window.CreateTop());
  window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_VESK_F9_DATA_IN) return;
    const auto& block = *reinterpret_cast<const PSC::SF9MarketData*>(lParam);
    SChipSessionAnswer a{wParam, block.nKind, block.nHeader, block.values, 0, {}, 0};
    switch (block.nKind) {
      case 1:
        a.rows = block.items1.size();
        std::memcpy(&a.firstValue, &block.block, 4);  // the financing buy amount
        if (a.rows) a.firstSymbol.assign(reinterpret_cast<const char*>(block.items1[0].data()), 6);
        break;
      case 4:
        a.rows = block.groups4.size();
        if (a.rows) {
          a.firstSymbol = block.groups4[0].strName.GetString();
          a.firstValue = static_cast<int32_t>(block.groups4[0].items.size());
        }
        break;
      case 5:
        a.rows = block.items5.size();
        if (a.rows) a.firstSymbol.assign(reinterpret_cast<const char*>(block.items5[0].data()), 6);
        break;
      case 6:
        a.rows = block.items6.size();
        if (a.rows) {
          a.firstSymbol.assign(reinterpret_cast<const char*>(block.items6[0].data()), 6);
          std::memcpy(&a.firstValue, block.items6[0].data() + 18, 4);  // the foreign net buy/sell
        }
        break;
    }
    answers.push_back(a);
  };
  const HWND hwnd = window.GetSafeHwnd();
  // One window of the market asks four times; each query goes out.
  EXPECT_EQ(VeskDataLib::RegisterF9Data(hwnd, 5, 6, -1), 1);
  VeskDataLib::RegisterF9Data(hwnd, 5, 1, 20240304);
  VeskDataLib::RegisterF9Data(hwnd, 5, 4, -1);
  VeskDataLib::RegisterF9Data(hwnd, 5, 5, 20230101);
  ASSERT_TRUE(Platform::PumpUntil([&] { return answers.size() >= 4; }, 60000)) << answers.size();
  EXPECT_EQ(CountRequest("sendQUERY:51*6*32"), 1);
  EXPECT_EQ(CountRequest("sendQUERY:51*1*32*20240304"), 1);
  const std::deque<int32_t> days{20240304, 20240305};
  for (const SChipSessionAnswer& a : answers) {
    EXPECT_EQ(a.market, 5u);
    EXPECT_EQ(a.dates, days) << a.kind;
  }
  EXPECT_EQ(answers[0].kind, 6);
  EXPECT_EQ(answers[0].date, 20240305) << "the latest day";
  EXPECT_EQ(answers[0].rows, 6u);
  EXPECT_EQ(answers[0].firstSymbol, "1101  ");
  EXPECT_EQ(answers[0].firstValue, 100);
  EXPECT_EQ(answers[1].kind, 1);
  EXPECT_EQ(answers[1].date, 20240304);
  EXPECT_EQ(answers[1].rows, 6u);
  EXPECT_EQ(answers[1].firstValue, 12345678);
  EXPECT_EQ(answers[2].kind, 4);
  EXPECT_EQ(answers[2].firstSymbol, "1101");
  EXPECT_EQ(answers[2].firstValue, 4) << "four brokers a stock";
  EXPECT_EQ(answers[3].kind, 5);
  EXPECT_EQ(answers[3].rows, 0u) << "a day the server does not have";

  // A range asks once a date, in the list's order, and each date is answered on its own.
  answers.clear();
  const std::deque<unsigned> range{20240305, 20240304};
  EXPECT_EQ(VeskDataLib::RegisterF9DataByRange(hwnd, 5, 1, &range), 1);
  ASSERT_TRUE(Platform::PumpUntil([&] { return answers.size() >= 2; }, 60000)) << answers.size();
  EXPECT_EQ(CountRequest("sendQUERY:51*1*32*20240305"), 1);
  EXPECT_EQ(CountRequest("sendQUERY:51*1*32*20240304"), 2);
  EXPECT_EQ(answers[0].date, 20240305);
  EXPECT_EQ(answers[1].date, 20240304);
}

}  // namespace
