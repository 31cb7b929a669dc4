#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "OTRGridTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRQuoteCells.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"

namespace {

constexpr int32_t kQuoteCellNoPrice = static_cast<int32_t>(0x80000001u);

// A report window that keeps the quote map and repaints (here: counts) the rows of a commodity.
class QuoteReportWnd : public CWnd {
 public:
  explicit QuoteReportWnd(const SOTRQuoteCellRules& rules = SOTRQuoteCellRules()) : cells(rules) {}
  BOOL Make(CWnd* parent) {
    return CreateEx(0, AfxRegisterWndClass(0), "report", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent->GetSafeHwnd(),
                    nullptr);
  }
  COTRQuoteCellMap cells;
  std::vector<std::string> repainted;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_DATA_TRIGGER)
      return cells.OnVeskDataTrigger(this, wParam, lParam,
                                     [this](uint32_t, const CString& symbol) { repainted.push_back(symbol.GetString()); });
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class OTRGridQuoteCellTest : public DataCtrlTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330", 2);
    ASSERT_NE(stock, nullptr);
  }
  template <class Record>
  Record& Data(CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group) {
    VeskDataGroup::CBaseData* data = commodity->GetData(group);
    if (!data) data = commodity->CreateData(group);
    return *dynamic_cast<Record*>(data);
  }
  VeskDataGroup::CCommonPriceVolumeData& Trade(CVeskCommodity* c) {
    return Data<VeskDataGroup::CCommonPriceVolumeData>(c, VeskDataGroup::eCommonPriceVolumeData);
  }
  VeskDataGroup::CCommonPassivatePriceVolumeData& Passive(CVeskCommodity* c) {
    return Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  // What the decoders do after writing a record.
  void Arrive(CVeskCommodity* c, VeskDataGroup::EDataGroupType group, uint32_t mask) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, c->GetCommodityID(), MakeDataTriggerParam(group, mask));
    Platform::PumpUntilIdle();
  }
  size_t Registrations(CVeskCommodity* c, VeskDataGroup::EDataGroupType group) const {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(c->GetCommodityID(), group);
  }
  COLORREF Palette(uint32_t index) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(index); }
  COLORREF StatusText(uint32_t status) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusFgColor(status);
  }
  COLORREF StatusBack(uint32_t status) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetPriceStatusBkColor(status);
  }
  CVeskCommodity* stock = nullptr;
};

TEST_F(OTRGridQuoteCellTest, ACommodityIsRegisteredOnceAndUnknownSymbolsNotAtAll) {
  QuoteReportWnd report;
  ASSERT_TRUE(report.Make(&host));
  EXPECT_TRUE(report.cells.RegisterCommodity(&report, " 2330 "));
  EXPECT_FALSE(report.cells.RegisterCommodity(&report, "2330"));
  EXPECT_FALSE(report.cells.RegisterCommodity(&report, "9999"));
  EXPECT_EQ(report.cells.size(), 1u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 1u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPassivatePriceVolumeData), 1u);
  const SOTRQuoteCell* fresh = report.cells.Find(stock->GetCommodityID());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->strLastPrice.IsEmpty());
  EXPECT_EQ(fresh->crText, 0xFFFF80u);
  EXPECT_EQ(fresh->crBack, 0u);
  EXPECT_EQ(fresh->nRefPrice, kQuoteCellNoPrice);

  report.cells.UnRegisterCommodity(&report);
  EXPECT_EQ(report.cells.size(), 0u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPriceVolumeData), 0u);
  EXPECT_EQ(Registrations(stock, VeskDataGroup::eCommonPassivatePriceVolumeData), 0u);
  report.DestroyWindow();
}

TEST_F(OTRGridQuoteCellTest, TheReferenceShowsUntilATradeAndThenOnlyItsPricesChange) {
  QuoteReportWnd report;
  ASSERT_TRUE(report.Make(&host));
  ASSERT_TRUE(report.cells.RegisterCommodity(&report, "2330"));
  const uint32_t id = stock->GetCommodityID();
  Passive(stock).RefPrice = 60000;
  Passive(stock).CeilingPrice = 66000;
  Passive(stock).FloorPrice = kQuoteCellNoPrice;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
  SOTRQuoteCell cell = *report.cells.Find(id);
  EXPECT_EQ(cell.strLastPrice, "600.00");
  EXPECT_EQ(cell.crText, StatusText(3));
  EXPECT_EQ(cell.crBack, Palette(304));
  EXPECT_EQ(cell.nCeiling, 66000);
  EXPECT_EQ(cell.nFloor, kQuoteCellNoPrice) << "a limit without value is copied as it stands";
  EXPECT_EQ(report.repainted, std::vector<std::string>{"2330"});

  Trade(stock).TradePrice = 60500;
  Trade(stock).PriceStatus = 2;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  cell = *report.cells.Find(id);
  EXPECT_EQ(cell.strLastPrice, "605.00");
  EXPECT_EQ(cell.crText, StatusText(2));
  EXPECT_EQ(cell.crBack, StatusBack(2));

  Passive(stock).RefPrice = 61000;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
  cell = *report.cells.Find(id);
  EXPECT_EQ(cell.nRefPrice, 61000);
  EXPECT_EQ(cell.strLastPrice, "605.00") << "a later reference changes only the prices";
  EXPECT_EQ(cell.crText, StatusText(2));

  // Masks without the price bit, and prices without value, change nothing.
  Trade(stock).TradePrice = 70000;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(3));
  Trade(stock).TradePrice = kQuoteCellNoPrice;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  Passive(stock).RefPrice = 50000;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(3));
  cell = *report.cells.Find(id);
  EXPECT_EQ(cell.strLastPrice, "605.00");
  EXPECT_EQ(cell.nRefPrice, 61000);

  report.cells.UnRegisterCommodity(&report);
  EXPECT_EQ(report.cells.OnVeskDataTrigger(&report, id, MakeDataTriggerParam(0, VeskDataGroup::OrderToMask(2)), nullptr), 0);
  EXPECT_EQ(report.cells.Find(id), nullptr) << "after unregistering an update finds nothing";
  report.DestroyWindow();
}

TEST_F(OTRGridQuoteCellTest, TheReportSwitchesCutDecimalsKeepTheBackgroundAndFillFocusSlots) {
  CVeskCommodity* fine = session.Add(eMarketTSE, "00632R", 3);
  struct Case {
    CVeskCommodity* commodity;
    int32_t price;
    const char* shown;
  } cases[] = {{fine, 12345, "12.34"}, {stock, 60500, "605.00"}};
  for (const Case& c : cases) {
    QuoteReportWnd report(SOTRQuoteCellRules{true, true, false});
    ASSERT_TRUE(report.Make(&host));
    ASSERT_TRUE(report.cells.RegisterCommodity(&report, c.commodity->GetSymbol()));
    Trade(c.commodity).TradePrice = c.price;
    Trade(c.commodity).PriceStatus = 2;
    Arrive(c.commodity, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
    EXPECT_EQ(report.cells.Find(c.commodity->GetCommodityID())->strLastPrice, c.shown);
    report.cells.UnRegisterCommodity(&report);
    report.DestroyWindow();
  }

  // The reference rule of a report that keeps the background: no colour, no repaint.
  QuoteReportWnd plain(SOTRQuoteCellRules{false, false, false});
  ASSERT_TRUE(plain.Make(&host));
  plain.cells.RegisterCommodity(&plain, "2330");
  Passive(stock).RefPrice = 60000;
  Arrive(stock, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
  EXPECT_EQ(plain.cells.Find(stock->GetCommodityID())->strLastPrice, "600.00");
  EXPECT_EQ(plain.cells.Find(stock->GetCommodityID())->crBack, 0u);
  EXPECT_TRUE(plain.repainted.empty());
  plain.cells.UnRegisterCommodity(&plain);
  plain.DestroyWindow();

  // Focus slots: the trade of a focus commodity is copied and the panel told.
  OTRGridTest::PanelWnd panel;
  ASSERT_TRUE(panel.Make());
  QuoteReportWnd focused(SOTRQuoteCellRules{false, true, true});
  ASSERT_TRUE(focused.Make(&panel));
  focused.cells.RegisterCommodity(&focused, "2330");
  focused.cells.m_focusSlots[1].nCommodityID = stock->GetCommodityID();
  Trade(stock).TradePrice = 60100;
  Trade(stock).PriceStatus = 2;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_EQ(focused.cells.m_focusSlots[1].strText, "601.00");
  EXPECT_EQ(focused.cells.m_focusSlots[1].crText, StatusText(2));
  EXPECT_TRUE(focused.cells.m_focusSlots[0].strText.IsEmpty());
  EXPECT_EQ(panel.Take(WM_KORVIX_REPORT_NOTICE), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_REPORT_NOTICE, 1, 0}}));
  focused.cells.m_focusSlots[1].nCommodityID = 0xFFFFFFFF;
  Arrive(stock, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
  EXPECT_TRUE(panel.Take(WM_KORVIX_REPORT_NOTICE).empty()) << "only a focus commodity is told";
  focused.cells.UnRegisterCommodity(&focused);
  focused.DestroyWindow();
  panel.DestroyWindow();
}

}  // namespace
