// Tick records and a window to host the tick reports in, for the report tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "platform/Clock.h"
#include "platform/TestUi.h"

namespace TickReportTest {

// A report whose cells a test reads as the list's drawing asks for them.
template <class Report>
class CellReader : public Report {
 public:
  using Report::OnGetDisplayInfo;
  _FIELDINDIRECT Cell(UINT row, UINT column) {
    _FIELDINDIRECT cell;
    OnGetDisplayInfo(row, column, cell);
    return cell;
  }
  CString Text(UINT row, UINT column) { return Cell(row, column).strText; }
  std::vector<std::string> Column(UINT column) {
    std::vector<std::string> out;
    for (int r = 0; r < this->GetItemCount(); ++r) out.push_back(Cell(static_cast<UINT>(r), column).strText.GetString());
    return out;
  }
};

struct STick {
  int h, m, s;
  LONG price;
  int64_t volume;
  int volumeStatus = 0;
  LONG bid = static_cast<LONG>(0x80000001);
  LONG ask = static_cast<LONG>(0x80000001);
  char mark = ' ';
  int ms = 0;
};

inline LONG Packed(int h, int m, int s) { return (h << 16) | (m << 8) | s; }

// Fills the record with the ticks (cumulative volume summed); `dummyFlag` marks placeholders.
inline void Fill(VeskDataGroup::CCommonAskBidPriceVolumeData& record, const std::vector<STick>& ticks, int dummyFlag = 0) {
  ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(ticks.size()) + 1));
  int64_t total = 0;
  for (size_t i = 0; i < ticks.size(); ++i) {
    const STick& t = ticks[i];
    total += t.volume;
    auto& e = record.Element[i];
    e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
    e.Time = Packed(t.h, t.m, t.s);
    e.TradePrice = t.price;
    e.BidPrice = t.bid;
    e.AskPrice = t.ask;
    e.TickVolume = t.volume;
    e.TradeVolume = total;
    e.VolumeStatus = t.volumeStatus;
    e.TradeFlag = t.mark;
    e.SubSecond = t.ms;
  }
  record.Size = static_cast<int32_t>(ticks.size());
  record.DummyDataFlag = dummyFlag;
}

inline void Passive(VeskDataGroup::CCommonPassivatePriceVolumeData& record, LONG reference, LONG ceiling, LONG floor,
                    LONG open) {
  record.RefPrice = reference;
  record.CeilingPrice = ceiling;
  record.FloorPrice = floor;
  record.OpenPrice = open;
}

class HostWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
  }
};

// A started data library with a plain palette, a host window and a virtual clock.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The displays measure their cells in the pooled fonts' unit widths.
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->SetLayoutGroupIndex(0);
    session.Start();
    ASSERT_TRUE(host.Make());
    VeskConfig::CGlobalSetting::Instance().SetF7TimeReDrawTime(250);
    font.CreatePointFont(100, "Sans");
  }
  // Owners hand the lists their font; column widths count in its unit width.
  void GiveFont(CWnd& list) {
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
  }
  void TearDown() override {
    host.DestroyWindow();
    session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
  }
  VeskDataGroup::CCommonAskBidPriceVolumeData& Ticks(CVeskCommodity* c) {
    VeskDataGroup::CBaseData* data = c->GetData(VeskDataGroup::eCommonAskBidPriceVolumeData);
    if (!data) data = c->CreateData(VeskDataGroup::eCommonAskBidPriceVolumeData);
    return *dynamic_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(data);
  }
  Platform::VirtualClock clock{1718000000000};
  CDataLibSession session;
  HostWnd host;
  CFont font;
  bool pooled = false;
};

}  // namespace TickReportTest
