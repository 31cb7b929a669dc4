// The multi-commodity report: fixed and floating columns, rows of commodities, drag rules.
#include <gtest/gtest.h>

#include "CVeskBaseReport.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "HeaderCaption.h"
#include "HeaderWidthNotify.h"
#include "SnapshotData.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

class BaseReportParentWnd : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr);
  }
};

class ReportUnderTest : public CVeskBaseReport {
 public:
  void ScrollFloating(int n) { m_nFloatOffset = n; }
  int registrations = 0, cancellations = 0;
  void RegisterCommodityData() override { ++registrations; }
  void UnRegisterCommodityData() override { ++cancellations; }
};

constexpr uint32_t kReportTrade = 0x20000;  // group 0, index 2
constexpr uint32_t kReportBid = 0x140000;   // group 0, index 20
constexpr uint32_t kReportAsk = 0x150000;   // group 0, index 21
constexpr uint32_t kReportVolume = 0x30000;
constexpr uint32_t kReportUnknown = 0xFFFFFF;

class BaseReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    for (int i = 0; i < 3; ++i) {
      CVeskCommodity* c = session.Add(eMarketTSE, ("23" + std::to_string(30 + i)).c_str());
      c->SetProperty(eCPRefPrice, LONG(10000));
      c->SetProperty(eCPCeilingPrice, LONG(11000));
      c->SetProperty(eCPFloorPrice, LONG(9000));
      static_cast<VeskDataGroup::CCommonPriceVolumeData*>(c->CreateData(VeskDataGroup::CCommonPriceVolumeData::sm_tType))->TradePrice = 10100 + i * 100;
      ids.push_back(c->GetCommodityID());
    }
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(report.Create(CRect(0, 0, 500, 200), &parent, 3));
    font.CreatePointFont(100, "Sans");
    report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    ASSERT_GT(report.GetCurFontWidth(), 0);
    report.SetTotalColumns({kReportTrade, kReportBid, kReportAsk, kReportVolume, kReportTrade});
    for (uint32_t f : {kReportTrade, kReportBid, kReportAsk, kReportVolume}) ASSERT_NE(report.GetFieldsClass(f), nullptr) << f;
  }
  void TearDown() override {
    report.DestroyWindow();
    parent.DestroyWindow();
    session.Stop();
  }
  CDataLibSession session;
  std::vector<unsigned int> ids;
  BaseReportParentWnd parent;
  ReportUnderTest report;
  CFont font;
};

TEST_F(BaseReportFixture, ColumnsRowsAndCells) {
  report.SetColumns({kReportUnknown, kReportTrade}, {kReportBid, kReportAsk, kReportVolume}, {CString("價")});
  EXPECT_EQ(report.GetFixedColumnCount(), 1);  // the unknown field is skipped, and takes no caption
  EXPECT_EQ(report.GetColumnCount(), 4);
  EXPECT_EQ(report.GetVeskHeader().GetItemCount(), 4);
  EXPECT_EQ(report.GetColumnWidth(0), report.GetFieldWidthUnit(kReportTrade) * report.GetCurFontWidth());
  EXPECT_STREQ(HeaderCaption(report.GetVeskHeader(), 0).c_str(), "價");
  EXPECT_EQ(report.ClickInPriceFlag(0), 2);
  EXPECT_EQ(report.ClickInPriceFlag(1), 20);
  EXPECT_EQ(report.ClickInPriceFlag(2), 21);
  EXPECT_EQ(report.ClickInPriceFlag(3), 29);

  report.SetCommodityGroup(ids, TRUE);
  EXPECT_EQ(report.GetItemCount(), 3);
  EXPECT_EQ(report.registrations, 1);
  EXPECT_EQ(report.cancellations, 1);
  Platform::ResetRecording(report.GetSafeHwnd());
  report.Invalidate();
  Platform::PumpUntilIdle();
  const auto rec = Platform::GetRecording(report.GetSafeHwnd());
  EXPECT_NE(rec.FindText("101.00"), nullptr);
  EXPECT_NE(rec.FindText("103.00"), nullptr);
  EXPECT_TRUE(report.GetCurFieldText(kReportTrade).IsEmpty());
  report.SetSelectedItem(1);
  EXPECT_EQ(report.GetCurFieldText(kReportTrade), CString("102.00"));

  // Two floating columns scrolled out: the first shown floating column is floating[2].
  report.ScrollFloating(2);
  EXPECT_EQ(report.GetFieldType(1), kReportVolume);
  report.ClearCommodityGroup(FALSE);
  EXPECT_EQ(report.GetItemCount(), 0);
  EXPECT_EQ(report.registrations, 1);
}

TEST_F(BaseReportFixture, FixedColumnsStayPut) {
  report.SetColumns({kReportTrade}, {kReportBid, kReportAsk});
  auto drag = [&](UINT code, int column, int order) {
    HDITEM item{};
    item.mask = HDI_ORDER;
    item.iOrder = order;
    NMHEADER n{};
    n.hdr.hwndFrom = report.GetVeskHeader().GetSafeHwnd();
    n.hdr.code = code;
    n.iItem = column;
    n.pitem = &item;
    return report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  };
  EXPECT_EQ(drag(HDN_BEGINDRAG, 0, 0), 1);
  EXPECT_EQ(drag(HDN_BEGINDRAG, 1, 1), 0);
  EXPECT_EQ(drag(HDN_ENDDRAG, 2, 0), 1);  // onto the fixed part
  EXPECT_EQ(drag(HDN_ENDDRAG, 2, 1), 0);
  int order[3] = {0, 2, 1};
  report.SetColumnOrderArray(3, order);
  std::vector<uint32_t> view;
  report.GetFloatColumns(&view);
  EXPECT_EQ(view, (std::vector<uint32_t>{kReportAsk, kReportBid}));
}

TEST_F(BaseReportFixture, ColumnWidthsLiveInTheFieldObjects) {
  // Widths count in the library font's character, measured once the pool is up.
  const struct PoolUp {
    bool started = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ~PoolUp() {
      if (started) CVeskUIObjectSingletonPool::Instance().Finalize();
    }
  } pool;
  const int unit = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth());
  ASSERT_GT(unit, 1);
  report.SetColumns({kReportTrade}, {kReportBid, kReportAsk, kReportVolume});
  // A width the user drags is kept in the column's field object, in whole characters.
  SendHeaderWidth(report, HDN_ITEMCHANGEDW, 2, 10 * unit + unit - 1);
  EXPECT_EQ(report.GetFieldWidthUnit(kReportAsk), 10);
  EXPECT_EQ(report.GetFieldWidthPixel(kReportAsk), 10 * unit);
  // Two floating columns scrolled out: column 1 takes floating[2]'s width.
  report.SetFieldWidth(kReportVolume, 7);
  report.ScrollFloating(2);
  report.SyncFieldWidth();
  EXPECT_EQ(report.GetColumnWidth(1), 7 * unit);
  EXPECT_EQ(report.GetColumnWidth(0), report.GetFieldWidthUnit(kReportTrade) * unit);
  // A font broadcast takes the font and sets the widths again.
  report.SetFieldWidth(kReportTrade, 5);
  CFont bigger;
  bigger.CreatePointFont(140, "Sans");
  const int before = report.GetCurFontHeight();
  EXPECT_EQ(report.SendMessage(WM_VESK_SET_FONT, reinterpret_cast<WPARAM>(bigger.GetSafeHandle()), 0), 1);
  EXPECT_GT(report.GetCurFontHeight(), before);
  EXPECT_EQ(report.GetColumnWidth(0), 5 * unit);
  // No sideways scroll bar, whatever the columns' width.
  report.ModifyStyle(0, WS_HSCROLL);
  report.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(report.GetStyle() & WS_HSCROLL, 0u);
  report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
}

TEST(BaseReportFields, IncludesCountsRepeats) {
  EXPECT_TRUE(CVeskBaseReport::IsIncludesField({1, 2, 2, 3}, {2, 2}));
  EXPECT_FALSE(CVeskBaseReport::IsIncludesField({1, 2, 3}, {2, 2}));
  EXPECT_TRUE(CVeskBaseReport::IsIncludesField({3, 1}, {}));
}

}  // namespace
