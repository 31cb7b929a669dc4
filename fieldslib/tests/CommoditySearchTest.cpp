// Searching commodities as the user types: the quick-search index, the search edit with its
// drop-down, and the search dialog.
#include <gtest/gtest.h>

#include "CVeskCommodity.h"
#include "CVeskCommodityIDSearchEdit.h"
#include "CVeskQuickSearch.h"
#include "CVeskStockSearchDlg.h"
#include "DataHandlerDouble.h"
#include "VeskModuleEvent.h"
#include "platform/TestUi.h"
#include "platform/Utf.h"
#include "platform/WinApp.h"

namespace {

typedef CVeskQuickSearch<unsigned int> SearchIndex;

std::vector<unsigned> SearchValues(const SearchIndex& index, const char* text) {
  std::vector<unsigned> out;
  index.QueryValues(text, out);
  return out;
}

TEST(QuickSearchIndex, PrefixWildcardAndEdgeQueries) {
  SearchIndex index;
  std::vector<SearchIndex::Entry> pairs{{u"2330", 1}, {u"2303", 2}, {u"1101", 3}, {u"2317", 4},
                                        {u"23", 5},   {u"2?x", 6},  {u"2413", 7}, {u"2434", 8}};
  ASSERT_TRUE(index.Build(pairs.data(), pairs.size()));
  EXPECT_EQ(SearchValues(index, "23"), (std::vector<unsigned>{5, 2, 4, 1}));
  EXPECT_EQ(SearchValues(index, "2?3*"), (std::vector<unsigned>{1, 8}));  // 2330, 2434
  EXPECT_EQ(SearchValues(index, "23?0"), (std::vector<unsigned>{1}));
  EXPECT_EQ(SearchValues(index, "*"), (std::vector<unsigned>{3, 5, 2, 4, 1, 7, 8, 6}));
  EXPECT_EQ(SearchValues(index, "*1?"), (std::vector<unsigned>{4, 7}));  // the whole key: 2317, 2413
  EXPECT_EQ(SearchValues(index, "*01"), (std::vector<unsigned>{3}));
  EXPECT_TRUE(SearchValues(index, "?").empty());  // a lone "?" is a plain character: no key starts with it
  EXPECT_TRUE(SearchValues(index, "").empty());
  EXPECT_TRUE(SearchValues(index, "9").empty());
  EXPECT_TRUE(SearchValues(index, std::string(128, '2').c_str()).empty());
  std::vector<SearchIndex::Result> results;
  EXPECT_EQ(index.Query("11", &results), 1u);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, CString("1101"));
  EXPECT_EQ(results[0].second, 3u);
  // An empty build leaves nothing to find.
  ASSERT_TRUE(index.Build(nullptr, 0));
  EXPECT_TRUE(SearchValues(index, "*").empty());
  EXPECT_FALSE(index.Build(nullptr, 3));
}

// Each character as an input method delivers it: a key press, then the character.
void SearchType(const char* text) {
  const std::u16string wide = Platform::Utf8ToUtf16(text);
  for (char16_t ch : wide) {
    Platform::SendKeyInput(VK_PROCESSKEY, true);
    Platform::SendTextInput(Platform::Utf16ToUtf8(std::u16string(1, ch)).c_str());
    Platform::SendKeyInput(VK_PROCESSKEY, false);
    Platform::PumpUntilIdle();
  }
}

class SearchApp : public CWinApp {
 public:
  SearchApp() : CWinApp("CommoditySearch") {}
};

class SearchFrameWnd : public CWnd {
 public:
  BOOL Make(int width) {
    return CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_VISIBLE, 0, 0, width, 500, nullptr, nullptr);
  }
  std::vector<unsigned> events;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VESK_RECV_MODULE_EVENT && wParam == 0xFFFF) {
      const auto* event = reinterpret_cast<const VeskMessage::SModuleEventData*>(lParam);
      if (event->nEventKind == 1 && event->wEventCode == 0) events.push_back(static_cast<unsigned>(event->value));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CommoditySearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    struct Item { const char* symbol; const char* name; const char* easy; };
    const Item items[] = {{"2330", "台 積電", ".TSMC"}, {"2303", "聯電", ".UMC"}, {"2317", "鴻海", ".HH"},
                          {"1101", "台泥", ".TCC"},    {"2413", "環科", ".UM2"}};
    uint32_t serial = 100;
    for (const Item& item : items) {
      const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (++serial << 16);
      CVeskCommodity* c = nullptr;
      ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, id, item.symbol, item.name, item.symbol, item.easy, 2, &c));
      ids.push_back(id);
    }
  }
  void TearDown() override {
    Platform::PumpUntilIdle();
    session.Stop();
  }
  unsigned Id(const char* symbol) { return VeskDataLib::QueryCommodityIDBySymbol(symbol); }
  // A search edit at `rect` in `frame` that searches the fixture's commodities.
  bool MakeEdit(CVeskCommodityIDSearchEdit& edit, SearchFrameWnd& frame, const CRect& rect) {
    return edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, &frame, 7) &&
           edit.InsertCommodityID(ids.data(), static_cast<UINT>(ids.size()));
  }

  // The dialog over the fixture's commodities in a frame of its own, shown, with "23" typed:
  // three rows listed.
  struct STypedSearchDialog {
    SearchFrameWnd frame;
    CVeskStockSearchDlg dialog{&frame};
    CWnd* edit = nullptr;
    CListCtrl* list = nullptr;
  };
  void ShowDialogAndType23(STypedSearchDialog& page) {
    ASSERT_TRUE(page.frame.Make(800));
    ASSERT_TRUE(page.dialog.Create(CVeskStockSearchDlg::IDD, &page.frame));
    ASSERT_TRUE(page.dialog.InsertCommodityID(ids.data(), static_cast<UINT>(ids.size())));
    page.dialog.ShowWindow(SW_SHOW);
    page.edit = page.dialog.GetDlgItem(CVeskStockSearchDlg::IDC_EDIT_COMMAND);
    page.list = static_cast<CListCtrl*>(page.dialog.GetDlgItem(CVeskStockSearchDlg::IDC_LIST_TARGETCOMMODITY));
    ASSERT_TRUE(page.edit && page.list);
    page.edit->SetFocus();
    SearchType("23");
    ASSERT_EQ(page.list->GetItemCount(), 3);
  }

  SearchApp app;
  CDataLibSession session;
  std::vector<UINT> ids;
};

TEST_F(CommoditySearchFixture, IndexesPickedByTheTypedText) {
  CVeskCommoditySearchIndexes indexes;
  EXPECT_FALSE(indexes.InsertCommodityID(nullptr, 3));
  const UINT withUnknown[] = {ids[0], 0x7777u, ids[1], ids[2], ids[3], ids[4]};
  ASSERT_TRUE(indexes.InsertCommodityID(withUnknown, 6));
  EXPECT_EQ(indexes.Symbols().GetCount(), 5u);
  EXPECT_EQ(indexes.GetQueryTarget(nullptr), nullptr);
  EXPECT_EQ(indexes.GetQueryTarget("23"), &indexes.Symbols());
  EXPECT_EQ(indexes.GetQueryTarget(".T"), &indexes.EasyCodes());
  EXPECT_EQ(indexes.GetQueryTarget("台積"), &indexes.Names());
  EXPECT_EQ(SearchValues(indexes.Symbols(), "23"), (std::vector<unsigned>{Id("2303"), Id("2317"), Id("2330")}));
  EXPECT_EQ(SearchValues(indexes.Names(), "台積"), (std::vector<unsigned>{Id("2330")}));  // the space is gone
  EXPECT_EQ(SearchValues(indexes.EasyCodes(), ".UM"), (std::vector<unsigned>{Id("2413"), Id("2303")}));
}

TEST_F(CommoditySearchFixture, TypingListsCompletesAndChooses) {
  SearchFrameWnd frame;
  ASSERT_TRUE(frame.Make(800));
  CVeskCommodityIDSearchEdit edit;
  ASSERT_TRUE(MakeEdit(edit, frame, CRect(10, 10, 110, 30)));
  CVeskCommodityDisplayDlg* drop = edit.GetDisplayDlg();
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(drop->IsWindowVisible());
  edit.SetFocus();
  SearchType("23");
  Platform::PumpUntilIdle();
  ASSERT_TRUE(drop->IsWindowVisible());
  ASSERT_EQ(drop->GetRows().size(), 3u);
  EXPECT_EQ(drop->GetRows()[0].id, Id("2303"));
  EXPECT_EQ(drop->GetList().GetItemText(2, 0), CString("2330"));
  // Right of the edit with the tops aligned, at least 265 x 200.
  CRect place, editRect;
  drop->GetWindowRect(&place);
  edit.GetWindowRect(&editRect);
  EXPECT_EQ(place.left, editRect.right);
  EXPECT_EQ(place.top, editRect.top);
  EXPECT_EQ(place.Width(), 265);
  EXPECT_EQ(place.Height(), 200);

  // The arrow keys move through the list and the edit follows the row.
  drop->GetList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Platform::SendKeyInput(VK_DOWN, true);
  Platform::SendKeyInput(VK_DOWN, false);
  Platform::PumpUntilIdle();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString("2317"));

  // The completing row fills the edit and highlights what was not typed, without a new search.
  edit.SendMessage(WM_VESK_COMMODITY_CHANGE, Id("2317"), 0);
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString("2317"));
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  EXPECT_FALSE(edit.IsSearchEdit());
  EXPECT_EQ(drop->GetRows().size(), 3u);

  // A double-click without a marked row does nothing; with one the parent gets the commodity.
  drop->GetList().SetSelectionMark(-1);
  NMHDR click{drop->GetList().GetSafeHwnd(), CVeskCommodityDisplayDlg::IDC_LIST, NM_DBLCLK};
  drop->SendMessage(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(frame.events.empty());
  drop->GetList().SetSelectionMark(1);
  drop->SendMessage(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(frame.events, (std::vector<unsigned>{Id("2317")}));
  EXPECT_FALSE(drop->IsWindowVisible());

  // Chinese searches the names without spaces and completes with the name.
  edit.SetWindowText("");
  edit.SetFocus();
  SearchType("台積");
  Platform::PumpUntilIdle();
  ASSERT_EQ(drop->GetRows().size(), 1u);
  edit.SendMessage(WM_VESK_COMMODITY_CHANGE, Id("2330"), 0);
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString("台積電"));
  edit.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CommoditySearchFixture, NearTheRightEdgeTheListOpensBelow) {
  SearchFrameWnd frame;
  ASSERT_TRUE(frame.Make(400));
  CVeskCommodityIDSearchEdit edit;
  ASSERT_TRUE(MakeEdit(edit, frame, CRect(120, 10, 220, 30)));
  edit.SetFocus();
  SearchType("1");
  Platform::PumpUntilIdle();
  CRect place, editRect;
  edit.GetDisplayDlg()->GetWindowRect(&place);
  edit.GetWindowRect(&editRect);
  EXPECT_EQ(place.left, editRect.left);
  EXPECT_EQ(place.top, editRect.bottom);
  edit.DestroyWindow();
  frame.DestroyWindow();
}

// The list goes away with Escape or when the focus leaves for another window, and stays while the
// focus moves into it.
TEST_F(CommoditySearchFixture, EscapeOrFocusElsewhereHidesTheList) {
  SearchFrameWnd frame;
  ASSERT_TRUE(frame.Make(800));
  CVeskCommodityIDSearchEdit edit;
  ASSERT_TRUE(MakeEdit(edit, frame, CRect(10, 10, 110, 30)));
  CEdit other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 110, 80), &frame, 8));
  CVeskCommodityDisplayDlg* drop = edit.GetDisplayDlg();
  ASSERT_NE(drop, nullptr);
  edit.SetFocus();
  SearchType("2");
  ASSERT_TRUE(drop->IsWindowVisible());
  Platform::SendKeyInput(VK_ESCAPE, true);
  Platform::SendKeyInput(VK_ESCAPE, false);
  Platform::PumpUntilIdle();
  EXPECT_FALSE(drop->IsWindowVisible());
  EXPECT_FALSE(edit.IsSearchEdit());
  EXPECT_EQ(CWnd::GetFocus(), &edit);

  SearchType("3");
  ASSERT_TRUE(drop->IsWindowVisible());
  drop->GetList().SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_TRUE(drop->IsWindowVisible()) << "into the list";
  edit.SetFocus();
  SearchType("0");
  ASSERT_TRUE(drop->IsWindowVisible());
  other.SetFocus();
  Platform::PumpUntilIdle();
  EXPECT_FALSE(drop->IsWindowVisible()) << "to another window";
  EXPECT_FALSE(edit.IsSearchEdit());
  other.DestroyWindow();
  edit.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CommoditySearchFixture, DialogListsAndConfirms) {
  SearchFrameWnd frame;
  ASSERT_TRUE(frame.Make(800));
  struct Case {
    const char* typed;
    size_t rows;
    unsigned expected;
  };
  const Case cases[] = {
      {"23", 3, Id("2303")},  // completed from the clicked first row
      {"鴻海", 1, Id("2317")},                       // a name: the symbol lookup is skipped
      {".TSMC", 1, Id("2330")},
      {".台", 0, 0xFFFFFFFFu},  // Chinese after "." is a name: none
      {"9999", 0, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    CVeskStockSearchDlg dialog(&frame);
    ASSERT_TRUE(dialog.Create(CVeskStockSearchDlg::IDD, &frame));
    ASSERT_TRUE(dialog.InsertCommodityID(ids.data(), static_cast<UINT>(ids.size())));
    dialog.ShowWindow(SW_SHOW);
    CWnd* edit = dialog.GetDlgItem(CVeskStockSearchDlg::IDC_EDIT_COMMAND);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    SearchType(c.typed);
    Platform::PumpUntilIdle();
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CVeskStockSearchDlg::IDC_LIST_TARGETCOMMODITY));
    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), c.rows) << c.typed;
    if (c.rows == 3) {
      list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      NMHDR click{list->GetSafeHwnd(), CVeskStockSearchDlg::IDC_LIST_TARGETCOMMODITY, NM_CLICK};
      dialog.SendMessage(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
      CString text;
      edit->GetWindowText(text);
      EXPECT_EQ(text, CString("2303"));
    }
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetInputCommodityID(), c.expected) << c.typed;
    dialog.DestroyWindow();
  }
  // A symbol that names nothing falls back to the name; an easy code never does.
  const uint32_t namedLikeSymbol = static_cast<uint32_t>(eMarketTSE) | (900u << 16);
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, namedLikeSymbol, "8888", "ABC", "8888", ".Q", 2, nullptr));
  const uint32_t dotted = static_cast<uint32_t>(eMarketTSE) | (901u << 16);
  ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, dotted, "8889", ".XY", "8889", ".R", 2, nullptr));
  for (const auto& [typed, expected] : std::vector<std::pair<const char*, unsigned>>{
           {"ABC", namedLikeSymbol}, {".XY", 0xFFFFFFFFu}}) {
    CVeskStockSearchDlg dialog(&frame);
    ASSERT_TRUE(dialog.Create(CVeskStockSearchDlg::IDD, &frame));
    dialog.ShowWindow(SW_SHOW);
    dialog.GetDlgItem(CVeskStockSearchDlg::IDC_EDIT_COMMAND)->SetFocus();
    SearchType(typed);
    Platform::PumpUntilIdle();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.GetInputCommodityID(), expected) << typed;
    dialog.DestroyWindow();
  }
  frame.DestroyWindow();
}

TEST_F(CommoditySearchFixture, DialogIgnoresSpacesAndStartsEmptyWhenShownAgain) {
  STypedSearchDialog page;
  ASSERT_NO_FATAL_FAILURE(ShowDialogAndType23(page));
  SearchFrameWnd& frame = page.frame;
  CVeskStockSearchDlg& dialog = page.dialog;
  CWnd* edit = page.edit;
  CListCtrl* list = page.list;
  list->DeleteItem(0);  // a new search would bring the row back
  SearchType(" ");
  CString text, input;
  edit->GetWindowText(text);
  dialog.GetInputValue(input);
  EXPECT_EQ(text, CString("23"));
  EXPECT_EQ(input, CString("23"));
  EXPECT_EQ(list->GetItemCount(), 2);
  DWORD start = 0, end = 0;
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);

  // The arrow key moves the list's selection and completes from the row it reaches.
  list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Platform::SendKeyInput(VK_DOWN, true);
  Platform::SendKeyInput(VK_DOWN, false);
  Platform::PumpUntilIdle();
  edit->GetWindowText(text);
  EXPECT_EQ(text, list->GetItemText(1, 0));
  edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);

  dialog.ShowWindow(SW_HIDE);
  dialog.ShowWindow(SW_SHOW);
  edit->GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(list->GetItemCount(), 0);
  dialog.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CommoditySearchFixture, ADoubleClickCopiesTheSymbolAndKeepsTheDialogOpen) {
  STypedSearchDialog page;
  ASSERT_NO_FATAL_FAILURE(ShowDialogAndType23(page));
  CRect row;
  ASSERT_TRUE(page.list->GetItemRect(1, &row, LVIR_BOUNDS));
  CPoint at(row.left + 10, row.CenterPoint().y);
  page.list->ClientToScreen(&at);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    Platform::SendMouseInput(message, at);
    Platform::PumpUntilIdle();
  }
  CString text, input;
  page.edit->GetWindowText(text);
  page.dialog.GetInputValue(input);
  EXPECT_EQ(text, page.list->GetItemText(1, 0));
  EXPECT_EQ(input, page.list->GetItemText(1, 0));
  EXPECT_NE(text, CString("23"));
  EXPECT_TRUE(page.dialog.IsWindowVisible()) << "the dialog stays open";
  page.dialog.DestroyWindow();
  page.frame.DestroyWindow();
}

}  // namespace
