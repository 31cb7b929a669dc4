#include "KorvixQuotePanelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "CKorvixBaseView.h"
#include "CVeskCommodityGroup.h"
#include "CVeskCommodityGroupRepository.h"
#include "SnapshotData.h"
#include "TestSupport.h"
#include "KorvixAppTestSupport.h"
#include "PanelCatalogue.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Menu.h"
#include "platform/TestUi.h"
#include "platform/WindowApi.h"

namespace KorvixTest {

namespace {
constexpr uint32_t kQuoteFixtureTaiwanKey = 0x5754;  // "TW"
}

void QuotePanelFixture::SetUp() {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_TRUE(LoadProgramPanelTables());
  // Favourites groups are the user's: each test starts without any.
  VeskDataLib::ClearAllSimpleSelGroup();
  // The pictures of the bars' buttons.
  std::error_code error;
  std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", PathIn("App/Images"),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
  ASSERT_FALSE(error) << error.message();
  session.Add(eMarketTSEI, "TSE");
  session.Add(eMarketOTCI, "OTC");
  AddSector(eMarketTSE, "001", "水泥工業", {"1101", "1102", "1103"});
  AddSector(eMarketTSE, "002", "食品工業", {"1201", "1210", "1215", "1216"});
  AddSector(eMarketTSE, "024", "半導體", {"2303", "2330"});
  AddSector(eMarketTSE, "060", "全額交割股", {"1409"});
  AddSector(eMarketOTC, "102", "食品工業", {"1264", "4205"});
  AddSector(eMarketOTC, "124", "半導體業", {"3105", "5347"});
  AddSector(eMarketOTC, "160", "全額交割", {"5906"});
  // The intraday odd lots: the same sectors, in the same order, under the odd-lot markets.
  AddSector(eMarketTSE_ODD, "001", "水泥工業", {"O1101", "O1102"});
  AddSector(eMarketTSE_ODD, "002", "食品工業", {"O1216"});
  AddSector(eMarketTSE_ODD, "024", "半導體", {"O2330"});
  AddSector(eMarketOTC_ODD, "102", "食品工業", {"O1264"});
  OpenFrame();
}

void QuotePanelFixture::TearDown() {
  Platform::SetMenuChooser(nullptr);
  VeskDataLib::ClearAllSimpleSelGroup();
  ProbePanelFixture::TearDown();
}

uint32_t QuotePanelFixture::AddSector(EMarketType market, const char* code, const char* name,
                                      std::initializer_list<const char*> symbols) {
  CVeskCommodityGroupRepository* groups = CVeskDataHolder::Instance()->GetGroupRepository();
  uint32_t position = 0;
  CVeskCommodityGroup* group = groups->AddSectorGroup(code, market, &position, name);
  EXPECT_NE(group, nullptr) << code;
  for (const char* symbol : symbols) {
    CVeskCommodity* stock = session.Add(market, symbol);
    stock->SetProperty(eCPSector, static_cast<LONG>(position));
    if (group) group->Add(stock->GetCommodityID());
  }
  return position;
}

void QuotePanelFixture::AddRelatedGroup(uint32_t kind, const char* name, const char* symbol,
                                        std::initializer_list<const char*> members) {
  CVeskCommodityGroup* group =
      CVeskDataHolder::Instance()->GetGroupRepository()->AddRelatedGroup(kind, kQuoteFixtureTaiwanKey, nullptr, name, symbol);
  ASSERT_NE(group, nullptr) << symbol;
  for (const char* member : members) group->Add(Id(member));
}

void QuotePanelFixture::AddMarketIndexes() {
  for (const auto& index : {std::make_pair(eMarketTSEI, "^TSE"), std::make_pair(eMarketOTCI, "^OTC")}) {
    CVeskCommodity* made = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(index.first, VeskDataLib::GetMarketIndexCommodityID(index.first),
                                            index.second, index.second, index.second, "", 2, &made));
  }
}

void QuotePanelFixture::AddFavouritesGroups(int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = "自選" + std::to_string(i + 1);
    ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup(name.c_str(), nullptr, 0), 1) << name;
  }
}

CKorvixBaseView* QuotePanelFixture::Open(PanelId panel) {
  frame->OpenPanel(AFX_IDW_PANE_FIRST, panel, nullptr);
  Platform::PumpUntilIdle();
  // Timers run at 10 ms at the least: the report's 1 ms show timer has ticked then.
  Platform::AdvanceClockAndPump(clock, 20);
  return Shown();
}

CKorvixBaseView* QuotePanelFixture::AwayAndBack(PanelId away) {
  Open(away);
  frame->GoBackPanel();
  Platform::PumpUntilIdle();
  return Shown();
}

CKorvixBaseView* QuotePanelFixture::Shown() const { return dynamic_cast<CKorvixBaseView*>(frame->GetPaneView()); }

PanelId QuotePanelFixture::ShownPanelId() const {
  CKorvixBaseView* view = Shown();
  IPanelIdentity* identity = view ? view->GetPanelIdentity() : nullptr;
  return identity ? identity->GetPanelId() : 0;
}

bool QuotePanelFixture::Char(char c) {
  CKorvixBaseView* view = Shown();
  if (!view) return false;
  MSG msg{view->GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0, 0, {0, 0}};
  const bool taken = view->PreTranslateMessage(&msg) != FALSE;
  Platform::PumpUntilIdle();
  return taken;
}

bool QuotePanelFixture::Key(UINT virtualKey, std::initializer_list<UINT> modifiers) {
  CKorvixBaseView* view = Shown();
  if (!view) return false;
  for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, true);
  Platform::PumpUntilIdle();
  MSG msg{view->GetSafeHwnd(), WM_KEYDOWN, virtualKey, 0, 0, {0, 0}};
  const bool taken = view->PreTranslateMessage(&msg) != FALSE;
  for (UINT modifier : modifiers) Platform::SendKeyInput(modifier, false);
  Platform::PumpUntilIdle();
  return taken;
}

void QuotePanelFixture::Trade(uint32_t commodityId, long price, long volume) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  ASSERT_NE(commodity, nullptr);
  auto& data = Data<VeskDataGroup::CCommonPriceVolumeData>(commodity);
  data.TradePrice = price;
  data.TradeVolume = volume;
  HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  ::PostMessage(notify, WM_VESK_DATA_ARRIVED, commodityId,
                MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 0xFFFFFF));
  Platform::PumpUntilIdle();
}

uint32_t QuotePanelFixture::Id(const char* symbol) const { return VeskDataLib::QueryCommodityIDBySymbol(symbol); }

std::vector<PanelMenuItem> ReadPanelMenu(HMENU menu) {
  std::vector<PanelMenuItem> items;
  CMenu* wrapped = CMenu::FromHandle(menu);
  for (UINT i = 0; i < wrapped->GetMenuItemCount(); ++i) {
    PanelMenuItem item;
    CString text;
    wrapped->GetMenuString(i, text, MF_BYPOSITION);
    item.text = text.GetString();
    item.id = wrapped->GetMenuItemID(static_cast<int>(i));
    item.state = wrapped->GetMenuState(i, MF_BYPOSITION) & 0xFF;
    if (CMenu* sub = wrapped->GetSubMenu(static_cast<int>(i))) item.sub = ReadPanelMenu(sub->GetSafeHmenu());
    items.push_back(item);
  }
  return items;
}

const PanelMenuItem* FindPanelMenuItem(const std::vector<PanelMenuItem>& items, const std::string& text) {
  for (const PanelMenuItem& item : items)
    if (item.text == text) return &item;
  return nullptr;
}

const PanelCatalogueRow* CatalogueRowOf(const CRuntimeClass* viewClass) {
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  for (size_t r = 0; r < rowCount; ++r)
    if (std::string(rows[r].className) == viewClass->m_lpszClassName) return &rows[r];
  return nullptr;
}

void ExpectFavouritesSubmenu(const std::vector<PanelMenuItem>& menu, size_t count, UINT lastId) {
  const PanelMenuItem* favourites = FindPanelMenuItem(menu, "加入自選股\t\t\tInsert");
  ASSERT_NE(favourites, nullptr);
  ASSERT_EQ(favourites->sub.size(), count);
  EXPECT_EQ(favourites->sub.back().id, lastId);
}

std::vector<UINT> MenuItemIds(const std::vector<PanelMenuItem>& items) {
  std::vector<UINT> ids;
  for (const PanelMenuItem& item : items) ids.push_back(item.id);
  return ids;
}

CRect PlacedIn(CWnd& parent, CWnd& child) {
  CRect placed;
  child.GetWindowRect(&placed);
  parent.ScreenToClient(&placed);
  return placed;
}

std::vector<std::string> ListColumnHeadings(const CListCtrl& list) {
  std::vector<std::string> headings;
  for (int i = 0;; ++i) {
    char text[64] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    if (!list.GetColumn(i, &column)) return headings;
    headings.emplace_back(text);
  }
}

std::vector<PanelMenuItem> RightClickMenu(CWnd* view, UINT choose, int x, int y) {
  std::vector<PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = ReadPanelMenu(tracking.Menu());
    return choose;
  });
  view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(x, y));
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  return items;
}

std::vector<PanelMenuItem> RightClickOnChild(CWnd& view, CWnd& child, UINT choose, bool& taken) {
  std::vector<PanelMenuItem> items;
  Platform::SetMenuChooser([&](Platform::MenuTracking& tracking) -> UINT {
    items = ReadPanelMenu(tracking.Menu());
    return choose;
  });
  MSG click{child.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(30, 30), 0, {0, 0}};
  taken = view.PreTranslateMessage(&click) != FALSE;
  Platform::PumpUntilIdle();
  Platform::SetMenuChooser(nullptr);
  return items;
}

DataLibLogFile::DataLibLogFile(std::string path) : m_path(std::move(path)) {
  VeskDataLib::SetMDLibLogPath(m_path.c_str());
  VeskDataLib::EnableMDLibLog(1);
  m_started = VeskDataLib::StartMDLibLog() == 1;
}

DataLibLogFile::~DataLibLogFile() {
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);
}

std::string DataLibLogFile::Text() const { return VeskTest::ReadFile(m_path); }

}  // namespace KorvixTest
