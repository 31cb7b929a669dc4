// The commodity chooser driven as a user would: typing into its box and confirming or cancelling.
#include <functional>
#include <map>
#include <string>

#include "CVeskCommodity.h"
#include "CVeskProductSelectDlg.h"
#include "DataCtrlTestSupport.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

class ProductSelectApp : public CWinApp {
 public:
  ProductSelectApp() : CWinApp("ProductSelectDialog") {}
};

using ProductSelectDialogTest = DataCtrlTest::Fixture;

TEST_F(ProductSelectDialogTest, OnlyAConfirmedCommodityOfAnOfferedMarketIsChosen) {
  ProductSelectApp app;
  const UINT stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
  session.Add(eMarketTFO, "TXO1");
  constexpr UINT kNone = 0xFFFFFFFFu;
  struct Case {
    const char* typed;
    int button;
    int result;
    UINT commodity;
  } cases[] = {
      {"2330", IDOK, 1, stock},
      {"TXO1", IDOK, 0, kNone},  // known, but its market is not offered
      {"9999", IDOK, 0, kNone},
      {"2330", IDCANCEL, 0, kNone},
  };
  for (const Case& c : cases) {
    CVeskProductSelectDlg dialog(&host);
    dialog.InitSearchMarket({eMarketTSE, eMarketOTC});
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SetDlgItemText(d, CVeskStockSearchDlg::IDC_EDIT_COMMAND, c.typed);
      ::SendMessage(d, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    }};
    EXPECT_EQ(dialog.DoModal(), c.button) << c.typed;
    _SCommodityGroupInfo group{5, 9, 0, -1};
    EMarketType market = eMarketTSEI;
    CString listName = "kept";
    UINT commodity = 12345;
    EXPECT_EQ(dialog.GetCommodity(group, market, listName, commodity), c.result) << c.typed << " " << c.button;
    EXPECT_EQ(commodity, c.commodity) << c.typed << " " << c.button;
    if (c.result == 1) {
      EXPECT_EQ(market, eMarketTSE);
      EXPECT_TRUE(listName.IsEmpty()) << "a commodity of a market comes from no named list";
    }
  }
}

// The displays' chooser offers the listed, OTC and emerging stocks, futures and options, the
// listed market's index and the international markets, and gives back what OK chose of them.
TEST_F(ProductSelectDialogTest, TheDisplaysChooserGivesTheCommodityOfAnOfferedMarketOnlyAfterOK) {
  ProductSelectApp app;
  constexpr UINT kNone = 0xFFFFFFFFu;
  struct Case {
    EMarketType market;
    const char* symbol;
    int button;
    bool chosen;
  } cases[] = {
      {eMarketTSE, "2330", IDOK, true},       {eMarketOTC, "6488", IDOK, true},
      {eMarketREG, "7001", IDOK, true},       {eMarketFUT, "TXF1", IDOK, true},
      {eMarketTFO, "TXO1", IDOK, true},       {eMarketTSEI, "IX0001", IDOK, true},
      {eMarketINT, "DJI1", IDOK, true},       {eMarketOTCI, "IX0043", IDOK, false},
      {eMarketTFS, "TXS1", IDOK, false},      {eMarketTSE_ODD, "2330O", IDOK, false},
      {eMarketTSE, "2330", IDCANCEL, false},
  };
  std::map<std::string, UINT> ids;
  for (const Case& c : cases)
    if (!ids.count(c.symbol)) ids[c.symbol] = session.Add(c.market, c.symbol)->GetCommodityID();
  for (const Case& c : cases) {
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SetDlgItemText(d, CVeskStockSearchDlg::IDC_EDIT_COMMAND, c.symbol);
      ::SendMessage(d, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    }};
    EMarketType market = eMarketNone;
    CString listName = "kept";
    const UINT chosen = CVeskProductSelectDlg::ChooseDisplayCommodity(&host, market, listName);
    EXPECT_EQ(chosen, c.chosen ? ids[c.symbol] : kNone) << c.symbol << " " << c.button;
    EXPECT_EQ(market, c.chosen ? c.market : eMarketNone) << c.symbol;
    EXPECT_EQ(listName.IsEmpty(), c.chosen) << c.symbol;
  }
}

}  // namespace
