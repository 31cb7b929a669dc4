// What the chip report tests share: a host window that keeps the reports' notices, records made
// with the decoder's inverse and delivered as the data library delivers them, and the queries the
// reports sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <tuple>
#include <vector>

#include "CKorvixChipReport.h"
#include "ChipRecords.h"
#include "DataCtrlTestSupport.h"
#include "ServiceRecords.h"
#include "platform/CommCtrl.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace ChipTest {

struct SNotice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  CString text;  // the symbol a selection notice carries
};

// Keeps every chip notice (2135 to 2139) in order; on the totals notice it may run a step.
class NoticeHost : public DataCtrlTest::PopupHostWnd {
 public:
  NoticeHost() : PopupHostWnd("chips", 800, 600) {}
  std::vector<SNotice> Of(UINT message) const {
    std::vector<SNotice> found;
    for (const SNotice& n : notices)
      if (n.message == message) found.push_back(n);
    return found;
  }
  std::vector<SNotice> notices;
  std::function<void(UINT)> onNotice;
  // The notice whose wParam is the selected row's text (the margin balance report numbers it 2138).
  UINT selectedMessage = 2137;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 2135 && message <= 2139) {
      SNotice n{message, wParam, lParam, {}};
      if (message == selectedMessage && wParam) n.text = reinterpret_cast<const char*>(wParam);
      notices.push_back(n);
      if (onNotice) onNotice(message);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

inline OrderType::STA_TWT47D Foreign(const char* symbol, int32_t net, int16_t ratio = 0, char status = ' ') {
  OrderType::STA_TWT47D row{};
  ChipRecords::PutSymbol(row.szStockNo, symbol);
  row.nIssueVolume = 1000;
  row.nInvestAvailRatio = ratio;
  row.nShareholdingRatio = ratio;
  row.nInvestAvailVolume = 700;
  row.nForeignNetBuySell = net;
  row.nForeignHoldingVolume = 300;
  row.cStatus = status;
  return row;
}

inline SStockBuySellRow MainForce(const char* symbol, int32_t total, int32_t buy, int32_t sell) {
  SStockBuySellRow row{};
  ChipRecords::PutSymbol(row.szStockNo, symbol);
  row.nTotalVolume = total;
  row.nBuyVolume = buy;
  row.nSellVolume = sell;
  row.nBuyAmount = buy * 10;
  row.nSellAmount = sell * 10;
  return row;
}

inline SBrokerBuySellRow Broker(const char* id, uint32_t buy, uint32_t sell, int32_t buyAmount = 0,
                                int32_t sellAmount = 0) {
  SBrokerBuySellRow row{};
  std::memcpy(row.szBrokerId, id, 4);
  row.nBuyVolume = buy;
  row.nSellVolume = sell;
  row.nBuyAmount = buyAmount;
  row.nSellAmount = sellAmount;
  return row;
}

inline OrderType::STA_HBOURU Margin(const char* symbol, int32_t financeLeft, int32_t limit, int32_t bearishLeft,
                                    int32_t close) {
  OrderType::STA_HBOURU row{};
  ChipRecords::PutSymbol(row.szStockNo, symbol);
  row.nFinanceLeft = financeLeft;
  row.nFinanceLimit = limit;
  row.nBearishLeft = bearishLeft;
  row.nClosePrice = close;
  return row;
}

inline PSC::SF9MarketData Block(int kind, int date, const std::deque<unsigned>& dates) {
  PSC::SF9MarketData block;
  ChipRecords::PutHeader(block, kind, date, dates);
  return block;
}

// A click on a header column, as the header sends it.
inline void ClickHeader(CKorvixChipReport& report, int column) {
  NMHEADERA click{};
  click.hdr.hwndFrom = report.GetVeskHeader().GetSafeHwnd();
  click.hdr.idFrom = 0;
  click.hdr.code = HDN_ITEMCLICKA;
  click.iItem = column;
  report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
}

constexpr LONG kDrawnCellWidth = 300;

// One cell as the report paints it into a cell kDrawnCellWidth pixels wide: the text as drawn
// (its colour and where it stands); an empty text when the cell drew none.
inline Platform::RecordedText DrawnCell(CKorvixChipReport& report, int row, int column) {
  CClientDC window(&report);
  CDC memory;
  memory.CreateCompatibleDC(&window);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&window, kDrawnCellWidth + 20, 40);
  CBitmap* old = memory.SelectObject(&bitmap);
  RECT cell{0, 0, kDrawnCellWidth, 30};
  LPARAM data = 0;
  report.OnVDrawCell(&memory, &cell, 0, static_cast<UINT>(row), static_cast<UINT>(column), data);
  const Platform::Recording drawn = Platform::GetBitmapRecording(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
  memory.SelectObject(old);
  const Platform::RecordedText* text = drawn.FindText(report.GetCellText(row, column).GetString());
  return text ? *text : Platform::RecordedText{};
}

// Where a drawn text stands in its cell: 'L' at the left, 'R' at the right, 'C' centred, '?' else.
inline char DrawnAlignment(const Platform::RecordedText& text) {
  if (text.text.empty()) return '?';
  if (text.bounds.left == 1) return 'L';
  if (text.bounds.right == kDrawnCellWidth - 1) return 'R';
  const LONG middle = (text.bounds.left + text.bounds.right) / 2;
  return std::abs(middle - kDrawnCellWidth / 2) <= 1 ? 'C' : '?';
}

class Fixture : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    DataCtrlTest::Fixture::SetUp();
    ASSERT_TRUE(chips.Make());
  }
  void TearDown() override {
    if (chips.GetSafeHwnd()) chips.DestroyWindow();
    DataCtrlTest::Fixture::TearDown();
  }
  template <class Report>
  void Make(Report& report) {
    ASSERT_TRUE(report.Create(CRect(0, 0, 700, 400), &chips, 77));
    report.SetSortEnable(1);
  }
  static LRESULT Deliver(CWnd& report, int market, const PSC::SF9MarketData& block) {
    return report.SendMessage(WM_VESK_F9_DATA_IN, static_cast<WPARAM>(market), reinterpret_cast<LPARAM>(&block));
  }
  std::vector<std::tuple<int, int, int>>& Queries() { return session.Handler().f9Queries; }
  int Completed() const {
    int n = 0;
    for (const SNotice& v : chips.Of(2136))
      if (v.wParam == 5566) ++n;
    return n;
  }
  void Advance(int64_t ms) { Platform::AdvanceClockAndPump(clock, ms); }

  Platform::VirtualClock clock{1718000000000};
  NoticeHost chips;
};

}  // namespace ChipTest
