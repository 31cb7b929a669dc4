// The compact warrant menu: pages, the page menu, the entry a click selects and the title button.
#include <gtest/gtest.h>

#include <memory>

#include "CCommodityProperty.h"
#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CKorvixWarrantsDisplay.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "QuoteDisplayTestSupport.h"
#include "WarrantTargets.h"
#include "platform/CommCtrl.h"

namespace {

class WarrantMenuDisplay : public QuoteDisplayTest::Fixture {
 protected:
  void SetUp() override {
    QuoteDisplayTest::Fixture::SetUp();
    stock = session.Add(eMarketTSE, "2330");
    index = session.Add(eMarketTSE, "IX0001");
  }
  void TearDown() override {
    display.reset();
    QuoteDisplayTest::Fixture::TearDown();
  }
  std::vector<CVeskCommodity*> WarrantsOf(uint32_t kind, const char* symbol, int n, LONG firstDate = 20240101) {
    uint32_t position = 0;
    CVeskCommodityGroup* group = CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(
        kind, WarrantTargets::kAreaTW, &position, symbol, symbol);
    std::vector<CVeskCommodity*> made;
    for (int i = 0; i < n; ++i) {
      CString code;
      code.Format("%c%05d", kind == 5 ? 'W' : 'X', i);
      CVeskCommodity* w = session.Add(eMarketTSE, code);
      w->SetProperty(eCPWarrantDateLine, LONG(firstDate + i));
      group->Add(w->GetCommodityID());
      made.push_back(w);
    }
    return made;
  }
  void Make(int rows) {
    const int h = static_cast<int>(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallUnitHeight());
    display = std::make_unique<CKorvixWarrantsDisplay>();
    ASSERT_TRUE(display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, h * (rows + 3)), &host, 200));
    // The hosting composite hands its font down.
    CFont* font = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallFont();
    display->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  }
  // The mouse over a cell of a menu, which makes it the hot cell.
  static void Hover(CVeskMenuListCtrl& menu, int row, int column) {
    CRect cell;
    ASSERT_TRUE(menu.GetSubItemRect(row, column, LVIR_LABEL, cell));
    menu.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  }
  void Click(UINT menuId) {
    display->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(menuId), 1), 0);
  }
  CVeskCommodity* stock = nullptr;
  CVeskCommodity* index = nullptr;
  std::unique_ptr<CKorvixWarrantsDisplay> display;
};

TEST_F(WarrantMenuDisplay, FortyFiveWarrantsInTwentyRowsAreThreePagesThatWrap) {
  WarrantsOf(5, "2330", 45);
  Make(25);
  EXPECT_EQ(display->GetRowsPerPage(), CKorvixWarrantsDisplay::kMostRows) << "never more than 20 rows";
  ASSERT_TRUE(display->SetCommodityID(stock->GetCommodityID()));
  EXPECT_EQ(display->GetTotalPages(), 3);
  EXPECT_EQ(display->GetPageText(), "1/3 頁");
  EXPECT_TRUE(display->GetPageMenu().IsWindowVisible());
  EXPECT_EQ(display->GetTitle(), "(標的)");
  for (const char* expected : {"2/3 頁", "3/3 頁", "1/3 頁"}) {
    Hover(display->GetPageMenu(), 0, 1);
    Click(CKorvixWarrantsDisplay::kPageMenuId);
    EXPECT_EQ(display->GetPageText(), expected);
  }
  Hover(display->GetPageMenu(), 0, 0);
  Click(CKorvixWarrantsDisplay::kPageMenuId);
  EXPECT_EQ(display->GetPageText(), "3/3 頁") << "before the first page comes the last";
}

TEST_F(WarrantMenuDisplay, TwentyOrFewerHideThePageMenuAndAClickSelectsTheSymbol) {
  const auto warrants = WarrantsOf(6, "IX0001", 20);
  Make(20);
  ASSERT_TRUE(display->SetCommodityID(index->GetCommodityID()));
  EXPECT_EQ(display->GetTotalPages(), 1);
  EXPECT_FALSE(display->GetPageMenu().IsWindowVisible());
  EXPECT_EQ(display->GetTitle(), "(權證)");
  EXPECT_EQ(display->GetSymbols().front(), "X00019") << "latest last trading date first";

  display->SetShowType_Symbol(0);
  EXPECT_EQ(display->GetItemMenu().GetData(0, 0), std::string("X00019")) << "names: the session's names are the symbols";
  Hover(display->GetItemMenu(), 2, 0);
  host.notices.clear();
  Click(CKorvixWarrantsDisplay::kItemMenuId);
  int length = 0;
  EXPECT_EQ(display->GetTargetID(length), "X00017");
  EXPECT_EQ(length, 6);

  // The title button asks the parent for the warrant quotes of the first listed warrant.
  class GotoHost : public CWnd {
   public:
    std::vector<std::pair<WPARAM, LPARAM>> asked;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_KORVIX_GOTO_WARRANTS) asked.emplace_back(wParam, lParam);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  display->SetParent(&parent);
  EXPECT_EQ(display->SendMessage(WM_KORVIX_BTN_CLICK, CKorvixWarrantsDisplay::kTitleButtonId, 0), 1);
  ASSERT_EQ(parent.asked.size(), 1u);
  EXPECT_EQ(static_cast<int>(parent.asked[0].first), -999);
  EXPECT_EQ(static_cast<UINT>(parent.asked[0].second), warrants.back()->GetCommodityID());
  display->SetParent(&host);
  parent.DestroyWindow();

  // A stock without warrants: no pages, the button hidden in the background.
  CVeskCommodity* plain = session.Add(eMarketTSE, "1101");
  ASSERT_TRUE(display->SetCommodityID(plain->GetCommodityID()));
  EXPECT_TRUE(display->GetSymbols().empty());
  EXPECT_EQ(display->GetPageText(), "");
  EXPECT_TRUE(display->GetTitleButton()->GetDisable());
  EXPECT_FALSE(display->SetCommodityID(0x7FFF0005u));
}

}  // namespace
