// The international index and product reports: the header-click sort cycle and its sign, the
// update hint and its length, the display types with their columns and stored section, and the
// product report's narrowing (one type, "昨收" for "成交", the order-4 hint, no cursor).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CKorvixINTReport.h"
#include "CLineFont.h"
#include "CUserSetting.h"
#include "CVeskFieldFactory.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "MessageCountingWnd.h"
#include "NumberDisplayFormat.h"
#include "VeskFieldCellPainter.h"
#include "TextFitCapture.h"
#include "QuoteDisplayTestSupport.h"
#include "VeskFieldsClass.h"
#include "platform/TestUi.h"

namespace {

using VeskDataGroup::CCommonPriceVolumeData;

// Counts the cells asked for, per item.
template <class Base>
class IntReportCounting : public Base {
 public:
  void OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) override {
    ++asked[item];
    Base::OnGetDisplayInfo(item, field, cell);
  }
  std::map<UINT, int> asked;
};

class INTReportTest : public QuoteDisplayTest::StartSettingsFixture {
 protected:
  void TearDown() override {
    if (index && index->GetSafeHwnd()) index->DestroyWindow();
    if (product && product->GetSafeHwnd()) product->DestroyWindow();
    index.reset();
    product.reset();
    StartSettingsFixture::TearDown();
  }
  std::vector<UINT> Indices(int n, EMarketType market = eMarketINT) {
    std::vector<UINT> ids;
    for (int i = 0; i < n; ++i) {
      CString symbol;
      symbol.Format("IX%02d", i);
      CVeskCommodity* c = session.Add(market, symbol.GetString());
      commodities.push_back(c);
      ids.push_back(c->GetCommodityID());
    }
    return ids;
  }
  void MakeIndex(int style, int type, int height = 200) {
    index = std::make_unique<IntReportCounting<CKorvixINTReport>>();
    ASSERT_TRUE(index->Create(CRect(0, 0, 600, height), &host, 71));
    index->SetDisplyStyle(static_cast<CKorvixINTReport::enDisplyStyle>(style));
    index->SetDisplayType(static_cast<CKorvixINTReport::enDisplayType>(type), eMarketINT);
    Platform::PumpUntilIdle();
  }
  void Update(CVeskCommodity* c, int32_t price, uint32_t mask) {
    Data<CCommonPriceVolumeData>(c).TradePrice = price;
    Arrive(c, VeskDataGroup::eCommonPriceVolumeData, mask);
  }
  static void Click(CKorvixINTReportBase& report, int column) {
    NMHEADER click{};
    click.hdr.hwndFrom = report.GetVeskHeader().GetSafeHwnd();
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = column;
    report.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  }
  static int ColumnOf(const CKorvixINTReportBase& report, uint32_t field) {
    const auto& fields = report.GetColumnFields();
    auto it = std::find(fields.begin(), fields.end(), field);
    return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
  }
  std::unique_ptr<IntReportCounting<CKorvixINTReport>> index;
  std::unique_ptr<IntReportCounting<CKorvixIntProductRpt>> product;
  std::vector<CVeskCommodity*> commodities;
};

TEST_F(INTReportTest, HeaderClicksCycleAndAnotherColumnStartsAscending) {
  const std::vector<UINT> ids = Indices(4);
  const int32_t prices[] = {300, 100, 400, 200}, changes[] = {500, 700, 600, 800};
  for (int i = 0; i < 4; ++i) {
    Data<CCommonPriceVolumeData>(commodities[i]).TradePrice = prices[i];
    Data<CCommonPriceVolumeData>(commodities[i]).HighPrice = changes[i];
  }
  MakeIndex(0, 0);
  index->SetCommodityByList(ids);
  const int last = ColumnOf(*index, 0x00020000), change = ColumnOf(*index, 0x00060000);
  ASSERT_GE(last, 0);
  ASSERT_GE(change, 0);
  Click(*index, last);
  EXPECT_EQ(index->GetDisplayList(), (std::vector<UINT>{ids[1], ids[3], ids[0], ids[2]}));
  EXPECT_EQ(index->GetColumnCaption(last).Find("▲"), 0);
  Click(*index, last);
  EXPECT_EQ(index->GetDisplayList(), (std::vector<UINT>{ids[2], ids[0], ids[3], ids[1]}));
  EXPECT_EQ(index->GetColumnCaption(last).Find("▼"), 0);
  Click(*index, last);
  EXPECT_EQ(index->GetDisplayList(), ids) << "the third click gives the given order back";
  EXPECT_EQ(index->GetColumnCaption(last).Find("▲"), -1);
  EXPECT_EQ(index->GetSortedField(), CKorvixINTReportBase::kNoField);

  Click(*index, last);
  Click(*index, change);
  EXPECT_EQ(index->GetSortDirection(), 1) << "another column starts ascending";
  EXPECT_EQ(index->GetDisplayList(), (std::vector<UINT>{ids[0], ids[2], ids[1], ids[3]}));
  EXPECT_EQ(index->GetColumnCaption(last).Find("▲"), -1) << "the old column's sign is gone";

  // The five-second re-sort keeps the direction and follows the prices.
  Data<CCommonPriceVolumeData>(commodities[3]).HighPrice = 100;
  Platform::AdvanceClockAndPump(clock, 5000);
  EXPECT_EQ(index->GetDisplayList().front(), ids[3]);
  index->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(index->GetDisplayList(), ids);
}

TEST_F(INTReportTest, InTwoBlocksOnlyTheFirstBlockShowsTheSign) {
  const std::vector<UINT> ids = Indices(6);
  MakeIndex(0, 1);
  index->SetCommodityByList(ids);
  ASSERT_EQ(index->GetDMPerPageBlockCount(), 2);
  ASSERT_EQ(index->GetColumnFields().size(), 8u) << "four fields a block";
  Click(*index, 7);  // the change column of the second block
  EXPECT_EQ(index->GetColumnCaption(2).Find("▲"), -1);
  EXPECT_EQ(index->GetColumnCaption(3).Find("▲"), 0) << "the first block's change column";
  EXPECT_EQ(index->GetColumnCaption(7).Find("▲"), -1);
}

TEST_F(INTReportTest, UpdatesOffThePageAreIgnoredAndOnlyOrderFiveStartsAHint) {
  const std::vector<UINT> ids = Indices(40);
  MakeIndex(0, 0, 150);
  index->EnableUpdateHint(TRUE);
  index->SetCommodityByList(ids);
  ASSERT_GT(index->GetItemsPerPage(), 0);
  ASSERT_LT(index->GetItemsPerPage(), 40);
  EXPECT_EQ(Registrations(commodities[39], VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  EXPECT_EQ(Registrations(commodities[39], VeskDataGroup::eCommodityWarningData), 1u);

  Platform::PumpUntilIdle();
  index->asked.clear();
  Update(commodities[39], 500, 0xFFFFFF);
  EXPECT_TRUE(index->asked.empty()) << "off the page";
  EXPECT_FALSE(index->IsInCurrentUpdateQueueItem(ids[39]));

  Update(commodities[0], 500, VeskDataGroup::OrderToMask(2));
  EXPECT_GT(index->asked[0], 0) << "the item is redrawn";
  EXPECT_FALSE(index->IsInCurrentUpdateQueueItem(ids[0])) << "no hint without order 5";
  EXPECT_FALSE(index->IsHintTimerRunning());

  Update(commodities[1], 500, VeskDataGroup::OrderToMask(5));
  EXPECT_TRUE(index->IsInCurrentUpdateQueueItem(ids[1]));
  Platform::AdvanceClockAndPump(clock, 1000);
  EXPECT_TRUE(index->IsInCurrentUpdateQueueItem(ids[1])) << "at least 1001 ms";
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_FALSE(index->IsInCurrentUpdateQueueItem(ids[1])) << "ended by the tick at 1500 ms";
  Platform::AdvanceClockAndPump(clock, 500);
  EXPECT_FALSE(index->IsHintTimerRunning()) << "the empty queue stops the timer";

  index->DestroyWindow();
  EXPECT_EQ(Registrations(commodities[39], VeskDataGroup::eCommonPriceVolumeData), 0u);
}

TEST_F(INTReportTest, TheFirstColumnStaysFirstAndTheFirstCommodityCountsAsNotFound) {
  const std::vector<UINT> ids = Indices(3);
  MakeIndex(0, 0);
  index->SetCommodityByList(ids);
  index->SetDMCurrentSelectItemNo(1);
  EXPECT_FALSE(index->MoveToCommodityIDPosition(ids[0]));
  EXPECT_EQ(index->GetCurrentCommodityID(), ids[1]) << "the selection stays";
  EXPECT_TRUE(index->MoveToCommodityIDPosition(ids[2]));
  EXPECT_EQ(index->GetCurrentCommodityID(), ids[2]);
  EXPECT_FALSE(index->MoveToCommodityIDPosition(0x7FFF0000));
  // Dragging the name column, or any column onto its place, is refused.
  const auto drag = [&](UINT code, int item, int order) {
    HDITEM to{};
    to.mask = HDI_ORDER;
    to.iOrder = order;
    return DataCtrlTest::SendHeaderNotice(*index, index->GetVeskHeader().GetSafeHwnd(), code, item, &to);
  };
  EXPECT_EQ(drag(HDN_BEGINDRAG, 0, 0), 1);
  EXPECT_EQ(drag(HDN_BEGINDRAG, 2, 2), 0);
  EXPECT_EQ(drag(HDN_ENDDRAG, 2, 0), 1);
  EXPECT_EQ(drag(HDN_ENDDRAG, 2, 1), 0);
  // Escape without a sort leaves the order alone.
  index->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(index->GetDisplayList(), ids);
}

TEST_F(INTReportTest, EnterOnARowTellsTheFrameOfItsIndex) {
  const std::vector<UINT> ids = Indices(3);
  DataCtrlTest::CellClickHostWnd frame;
  ASSERT_TRUE(frame.Make());
  CKorvixINTReport own;
  ASSERT_TRUE(own.Create(CRect(0, 0, 600, 200), &frame, 75));
  own.SetDisplayType(CKorvixINTReport::eDisplay0, eMarketINT);
  own.SetCommodityByList(ids);
  own.SetDMCurrentSelectItemNo(1);
  DataCtrlTest::ActivateRow(own, 1);
  ASSERT_EQ(frame.clicks.size(), 1u);
  EXPECT_EQ(frame.clicks[0].nKind, VeskMessage::SCellClickData::eKindCommodity);
  EXPECT_EQ(static_cast<UINT>(frame.clicks[0].nValue), ids[1]);
  DataCtrlTest::ActivateRow(own, -1);
  EXPECT_EQ(frame.clicks.size(), 1u) << "no row, no message";
  own.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(INTReportTest, DisplayTypesChooseColumnsAndTheStoredSection) {
  const std::vector<UINT> ids = Indices(3);
  struct Case {
    int style, type;
    size_t columns;
    const char* section;
  };
  const Case cases[] = {{2, 1, 6, "F10_1_1"}, {3, 1, 8, "F10_0_1"}, {0, 0, 9, "F10_0_1"}, {2, 0, 8, "F10_1_1"}};
  for (const Case& c : cases) {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    MakeIndex(c.style, c.type);
    index->SetCommodityByList(ids);
    EXPECT_EQ(index->GetColumnFields().size(), c.columns) << c.style << "/" << c.type;
    EXPECT_EQ(VeskConfig::CUserSetting::Instance().GetInt("DisplayType", -1, c.section), c.type) << c.section;
    UINT stored = 99;
    index->GetInIDisplayType(eMarketINT, stored);
    EXPECT_EQ(stored, static_cast<UINT>(c.type));
    index->DestroyWindow();
  }
  EXPECT_EQ(index->DisplayTypeSection(16), CString("F10_1_2"));
  EXPECT_EQ(index->DisplayTypeSection(20), CString("F10_1_4"));
  EXPECT_EQ(index->DisplayTypeSection(1), CString("F5_3_1"));

  MakeIndex(0, 2);
  index->SetCommodityByList(ids);
  EXPECT_FALSE(index->MoveToCommodityIDPosition(ids[0])) << "the first commodity counts as not found";
  EXPECT_TRUE(index->MoveToCommodityIDPosition(ids[2]));
  EXPECT_EQ(index->GetCurrentCommodityID(), ids[2]);
  EXPECT_EQ(index->GetCommodityID(3), 0xFFFFFFFFu);
}

TEST_F(INTReportTest, TheProductReportNarrowsTheDesign) {
  CVeskFieldsClass* trade = CVeskFieldFactory::CreateFieldClass(0x00020000);
  ASSERT_NE(trade, nullptr);
  const CString tradeCaption = trade->GetColumnName();
  CVeskFieldFactory::DestroyFieldClass(trade);
  ASSERT_EQ(tradeCaption.Find("成交"), 0) << "the trade price's own caption";
  const CString relabelled = "昨收" + tradeCaption.Mid(6);

  const std::vector<UINT> ids = Indices(3, eMarketABULA);
  product = std::make_unique<IntReportCounting<CKorvixIntProductRpt>>();
  ASSERT_TRUE(product->Create(CRect(0, 0, 300, 200), &host, 72));
  EXPECT_FALSE(product->GetAutoFontSize());
  EXPECT_FALSE(product->GetCursorState()) << "no cursor underline";
  product->SetDisplayType(CKorvixINTReportBase::eDisplay2, eMarketABULA);
  product->SetCommodityByList(ids);
  EXPECT_EQ(product->GetColumnFields(), (std::vector<uint32_t>{0x0000FFFF, 0x00020000, 0x00040000}));
  CKorvixINTReportBase::enDisplayType type;
  product->GetDisplayType(type);
  EXPECT_EQ(type, CKorvixINTReportBase::eDisplay0);

  EXPECT_EQ(product->GetColumnCaption(1), relabelled);
  Click(*product, 1);
  EXPECT_EQ(product->GetColumnCaption(1), "▲" + relabelled);
  Click(*product, 1);
  Click(*product, 1);
  EXPECT_EQ(product->GetColumnCaption(1), relabelled) << "after the sign is cleared";

  product->EnableUpdateHint(TRUE);
  Update(commodities[0], 100, VeskDataGroup::OrderToMask(5));
  EXPECT_FALSE(product->IsInCurrentUpdateQueueItem(ids[0])) << "order 5 alone only redraws";
  EXPECT_GT(product->asked[0], 0);
  Update(commodities[0], 101, VeskDataGroup::OrderToMask(4));
  EXPECT_TRUE(product->IsInCurrentUpdateQueueItem(ids[0]));
}

// The product report as wide as its panel at 1280x800, in the fonts its panel may give it: a
// four-character commodity name is drawn whole in its cell.
TEST_F(INTReportTest, TheProductReportDrawsFourCharacterNamesWhole) {
  std::vector<UINT> ids;
  for (const char* name : {"黃金現貨", "白銀現貨", "銅現貨"}) ids.push_back(session.Add(eMarketABULA, name)->GetCommodityID());
  for (unsigned size : {12u, 20u, 24u, 29u}) {
    product = std::make_unique<IntReportCounting<CKorvixIntProductRpt>>();
    ASSERT_TRUE(product->Create(CRect(0, 0, 380, 300), &host, 72));
    CLineFont fonts(product.get(), true, true);
    CFont* font = fonts.GetLevelFont(size);
    ASSERT_NE(font, nullptr);
    product->SetKorvixFont(*font);
    product->SetCommodityByList(ids);
    product->SetDisplayType(CKorvixINTReportBase::eDisplay0, eMarketABULA);
    Platform::PumpUntilIdle();
    Platform::ResetRecording(product->GetSafeHwnd());
    const std::string lines = TestSupport::TextFitLinesWhile(
        [&] { product->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    ASSERT_NE(Platform::GetRecording(product->GetSafeHwnd()).FindText("黃金現貨"), nullptr) << "font size " << size;
    EXPECT_EQ(lines, "") << "font size " << size;
    EXPECT_EQ(product->GetColumnFields().size(), 3u) << "still one block of three columns";
    product->DestroyWindow();
  }
}

// Counts the index report's font notices.
using IntReportFontHost = VeskTest::MessageCountingWnd<CWnd, WM_KORVIX_INT_REPORT_FONT>;

TEST_F(INTReportTest, TheIndexReportTellsItsParentOfANewFont) {
  IntReportFontHost fontHost;
  ASSERT_TRUE(fontHost.CreateEx(0, AfxRegisterWndClass(0), "fonts", WS_POPUP, 0, 0, 600, 200, nullptr, nullptr));
  CKorvixINTReport report;
  ASSERT_TRUE(report.Create(CRect(0, 0, 600, 200), &fontHost, 73));
  fontHost.received = 0;
  report.SetDisplayType(CKorvixINTReportBase::eDisplay2, eMarketINT);
  EXPECT_GT(fontHost.received, 0);
  report.DestroyWindow();
  fontHost.DestroyWindow();
}

// The index report panels' layouts (the sector indices, the international, Hong Kong and mainland
// indices) hold the widest index figure of each column whole, in every display type and on both
// screens: an index-range price, its change with the rise sign, the short code.
TEST_F(INTReportTest, EveryColumnHoldsTheWidestIndexFigureOfItsField) {
  VeskUtility::PercentFormatWithSign_SetPrefixSign("▲", " ", "x");
  VeskUtility::PercentFormatWithSign_EnablePrefixSign(1);
  CString price, change, percent, value;
  VeskUtility::PriceFormatA(price, LONG{9999999}, 3, 2, 100, 1);
  VeskUtility::DiffPriceFormatA(change, 999999, 2, 2, 100, 1);
  VeskUtility::PercentFormatWithSignA(percent, 9999, 2, 2, 100, 1);
  VeskUtility::CommaFormatWithDotA(value, int64_t{99999999}, 2, int64_t{100}, 1);
  VeskUtility::PercentFormatWithSign_LoadDefault();
  EXPECT_EQ(change, "▲ 9999.99");
  struct Widest {
    uint32_t field;
    CString text;
    UINT align;
  } const table[] = {{0x00020000, price, DT_RIGHT},  {0x00000003, price, DT_RIGHT},  {0x00050003, price, DT_RIGHT},
                     {0x00060000, price, DT_RIGHT},  {0x00070000, price, DT_RIGHT},  {0x00040000, change, DT_RIGHT},
                     {0x00110000, percent, DT_RIGHT}, {0x00120000, value, DT_RIGHT}, {0x0003FFFF, ".^TSEWEI", DT_LEFT}};
  struct Panel {
    int market, style;
  } const panels[] = {{1, 1}, {23, 2}, {16, 0}, {18, 0}};
  const std::vector<UINT> ids = Indices(4);
  for (const Panel& panel : panels)
    for (int width : {1272, 1016})
      for (int type = 0; type <= 3; ++type) {
        CKorvixINTReport report;
        ASSERT_TRUE(report.Create(CRect(0, 0, width, 600), &host, 75));
        report.SetDisplyStyle(static_cast<CKorvixINTReport::enDisplyStyle>(panel.style));
        report.SetDisplayType(static_cast<CKorvixINTReport::enDisplayType>(type), panel.market);
        report.SetCommodityByList(ids);
        Platform::PumpUntilIdle();
        CRect row;
        ASSERT_TRUE(report.GetItemRect(0, &row, LVIR_BOUNDS));
        int painted = 0;
        const std::string lines = TestSupport::TextFitLinesWhile([&] {
          CClientDC dc(&report);
          CFont* old = dc.SelectObject(report.GetListFont());
          const auto& fields = report.GetColumnFields();
          for (size_t c = 0; c < fields.size(); ++c)
            for (const Widest& widest : table) {
              if (widest.field != fields[c]) continue;
              _FIELDINDIRECT cell;
              cell.strText = widest.text;
              cell.uTextFormat = widest.align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
              PaintFieldCell(&dc, CRect(0, 0, report.GetColumnWidth(static_cast<int>(c)), row.Height()), cell);
              ++painted;
            }
          dc.SelectObject(old);
        });
        EXPECT_GT(painted, 0) << "market " << panel.market << ", display type " << type << ": no column of the table";
        EXPECT_EQ(lines, "") << "market " << panel.market << ", style " << panel.style << ", width " << width
                             << ", display type " << type;
        report.DestroyWindow();
      }
}

// Every display type gives the report its own font; its rows are as high as that font's text,
// also for a report created empty and set up before it has a size.
TEST_F(INTReportTest, TheRowsTakeTheHeightOfEachNewFont) {
  const std::vector<UINT> ids = Indices(4);
  auto rowHeight = [](CKorvixINTReportBase& report) {
    CRect row;
    return report.GetItemRect(0, &row, LVIR_BOUNDS) ? row.Height() : 0;
  };
  MakeIndex(0, 2);
  index->SetCommodityByList(ids);
  for (int type : {2, 0, 3, 1, 2}) {
    index->SetDisplayType(static_cast<CKorvixINTReport::enDisplayType>(type), eMarketINT);
    Platform::PumpUntilIdle();
    ASSERT_GT(index->GetCurFontHeight(), 0);
    EXPECT_GE(rowHeight(*index), index->GetCurFontHeight()) << "display type " << type;
  }
  index->DestroyWindow();

  CKorvixINTReport late;
  ASSERT_TRUE(late.Create(CRect(0, 0, 0, 0), &host, 74));
  late.SetDisplyStyle(CKorvixINTReport::eStyle3);
  late.SetDisplayType(CKorvixINTReport::eDisplay0, eMarketINT);
  late.SetCommodityByList(ids);
  late.MoveWindow(0, 0, 600, 300);
  Platform::PumpUntilIdle();
  EXPECT_GE(rowHeight(late), late.GetCurFontHeight()) << "sized after it was set up, at its first size";
  late.DestroyWindow();
}

}  // namespace
