// The technical-analysis window's drawn-object store and file, indicator change, layout entries and
// bar zoom, and its two dialogs (layout and anchor prices), on the recording surface against the
// TA query peer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CKorvixTAChartCells.h"
#include "CKorvixTAConfigDlg.h"
#include "CKorvixTALayoutDlg.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTAMainWnd.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObject.h"
#include "CTAObjectPosDlg.h"
#include "CVeskCommodity.h"
#include "CVeskProductSelectDlg.h"
#include "CVeskMemDC.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "DataCtrlTestSupport.h"
#include "ExportDialogStubs.h"
#include "KorvixCtrlMessages.h"
#include "TAWindowTestSupport.h"
#include "TextFitCapture.h"
#include "VeskDataInterface.h"
#include "VeskModuleEvent.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/WindowApi.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "CGlobalSetting.h"

namespace {

using TAWindowTest::TAWindowFixture;
using TAWindowTest::TAWindowTypes;

const char kTAInputDrawFile[] = "Template\\M5001\\DrawObjctPoints.ini";

class TAInputFixture : public TAWindowFixture {
 protected:
  // The installation's pictures where the dialogs load them.
  void CopyInstalledImages() {
    std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", temp.PathIn("App/Images"),
                          std::filesystem::copy_options::recursive);
  }
  // A segment across two bars of pane `pane`'s data area, in opaque red, 2 px wide.
  static void TAInputDrawSegment(CKorvixTAMainWnd* w, int pane) {
    CTAIndicatorBaseClass* indicator = w->GetIndicators()[pane].indicator;
    CRect area;
    indicator->GetPaintArea(area);
    CTAObject* segment = indicator->CreateDrawObject(CTAObject::DRAW_LINE_SEGMENT);
    ASSERT_NE(segment, nullptr);
    indicator->AddPointToObject(segment, CPoint(area.left + area.Width() / 4, area.top + area.Height() / 3));
    indicator->AddPointToObject(segment, CPoint(area.left + area.Width() / 2, area.top + area.Height() / 2));
    indicator->InsertDrawObject(segment, Gdiplus::Color(255, 255, 0, 0), 2.0f);
    ASSERT_EQ(indicator->GetDarwObjectCount(), 1u);
  }
  static std::string TAInputDrawFilePath() { return TAPrivate(kTAInputDrawFile); }
  static std::vector<std::string> TAInputSections() {
    CVeskSetting file;
    std::vector<std::string> out;
    if (!file.LoadFile(TAInputDrawFilePath().c_str())) return out;
    std::vector<const char*> names(file.GetSectionListCount());
    names.resize(file.GetSectionList(names.data(), static_cast<uint32_t>(names.size())));
    for (const char* name : names) out.push_back(name);
    return out;
  }
  static std::string TAInputValue(const char* section, const char* key) {
    CVeskSetting file;
    file.LoadFile(TAInputDrawFilePath().c_str());
    return file.QueryString(section, key, "");
  }
  bool TAInputFileExists() { return std::ifstream(TAInputDrawFilePath()).good(); }
};

// ---- drawing-object keys and file ----

TEST(TAInputDrawObjectKeys, OldTypesAreNormalisedAndEmptySymbolsRefused) {
  struct SCase {
    const char* key;
    bool valid;
    int type;
  } const cases[] = {
      {"2330;3;7", true, 103},   {"2330;22;7", true, 122},  {"2330;23;7", true, 201},
      {"2330;40;7", true, 218},  {"2330;41;7", true, 301},  {"2330;45;7", true, 305},
      {"2330;47;7", true, 101},  {"2330;0;7", true, 101},   {"2330;150;7", true, 150},
      {";101;7", false, 0},      {"2330", false, 0},
  };
  for (const SCase& c : cases) {
    CString symbol;
    int type = 0, period = -1;
    EXPECT_EQ(CKorvixTAMainWnd::ParseDrawObjectKey(c.key, symbol, type, period), c.valid) << c.key;
    if (!c.valid) continue;
    EXPECT_EQ(type, c.type) << c.key;
    EXPECT_EQ(period, 7) << c.key;
    EXPECT_EQ(symbol, "2330") << c.key;
  }
}

TEST_F(TAInputFixture, TAInputDrawObjectFileIsReadWithOldTypesAndOpaqueColours) {
  // One object of three points under the old type 3, colour 0x0000FF (blue) with a stray top byte.
  TAWrite(TAInputDrawFilePath(),
          "[2330;3;7]\nObjectCount=1\nTime0=010000000000000002000000000000000300000000000000\n"
          "Price0=0A000000140000001E000000\nObjectTypes=03000000\nObjectColors=0000FF7F\n"
          "ObjectWidths=02000000\nPointCount=03000000\n"
          "[;101;7]\nObjectCount=1\n");
  Make(OrderType::ETA_MODE_MAIN);
  const auto& store = CKorvixTAMainWnd::GetDrawObjectStore();
  ASSERT_EQ(store.size(), 1u);
  ASSERT_EQ(store.count("2330;103;7"), 1u);
  const auto& records = store.at("2330;103;7");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].type, CTAObject::DRAW_DOUBLE_LINE);
  EXPECT_EQ(records[0].color.GetValue(), 0xFF0000FFu);
  EXPECT_EQ(records[0].width, 2.0f);
  ASSERT_EQ(records[0].points.size(), 3u);
  EXPECT_EQ(records[0].points[2].time, 3);
  EXPECT_EQ(records[0].points[2].price, 30);
}

// A count read as FFFFFFFF (a damaged file) is no size to make: the object it gives is left
// without points and the section's other object comes back whole, at every start.
TEST_F(TAInputFixture, TAInputDrawObjectFileWithADamagedPointCountStillOpens) {
  TAWrite(TAInputDrawFilePath(),
          "[2330;101;7]\nObjectCount=2\nTime0=0100000000000000\nPrice0=0A000000\n"
          "Time1=01000000000000000200000000000000\nPrice1=0A00000014000000\n"
          "ObjectTypes=0200000002000000\nObjectColors=0000FF000000FF00\nObjectWidths=0100000001000000\n"
          "PointCount=FFFFFFFF02000000\n");
  Make(OrderType::ETA_MODE_MAIN);
  const auto& store = CKorvixTAMainWnd::GetDrawObjectStore();
  ASSERT_EQ(store.count("2330;101;7"), 1u);
  const auto& records = store.at("2330;101;7");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].points.empty());
  ASSERT_EQ(records[1].points.size(), 2u);
  EXPECT_EQ(records[1].points[1].time, 2);
  EXPECT_EQ(records[1].points[1].price, 20);
}

// Two full windows each keep a line; closing both leaves both in the file, and a window opened
// again gives the line back to its pane once the bars are in.
TEST_F(TAInputFixture, TAInputDrawingsOfTwoWindowsAreBothKeptAndComeBack) {
  StartFeed(400);
  CVeskCommodity* first = session.Add(eMarketTSE, "2330");
  CVeskCommodity* second = session.Add(eMarketTSE, "2317");
  CKorvixTAMainWnd* a = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(a, first, 400));
  CKorvixTAMainWnd* b = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(b, second, 400));
  TAInputDrawSegment(a, 0);
  TAInputDrawSegment(b, 0);
  a->DestroyWindow();
  b->DestroyWindow();
  const std::vector<std::string> sections = TAInputSections();
  EXPECT_EQ(sections, (std::vector<std::string>{"2317;101;7", "2330;101;7"}));
  // Opaque red, red in the lowest byte and no alpha.
  EXPECT_EQ(TAInputValue("2330;101;7", "ObjectColors"), "FF000000");
  EXPECT_EQ(TAInputValue("2330;101;7", "ObjectTypes"), "02000000");
  EXPECT_EQ(TAInputValue("2330;101;7", "ObjectWidths"), "02000000");
  EXPECT_EQ(TAInputValue("2330;101;7", "PointCount"), "02000000");
  EXPECT_EQ(TAInputValue("2330;101;7", "Time0").size(), 32u);

  CKorvixTAMainWnd* again = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(again, first, 400));
  EXPECT_EQ(again->GetIndicators()[0].indicator->GetDarwObjectCount(), 1u);
  EXPECT_EQ(again->GetIndicators()[1].indicator->GetDarwObjectCount(), 0u);
  // Another pane's indicator changes and the bars come again: the line is not doubled.
  again->SetIndicatorActive(1);
  again->ChangeIndicator(119);
  ASSERT_EQ(again->GetIndicators()[1].type, 119);
  clock.Advance(20);
  ASSERT_TRUE(Platform::PumpUntil([&] { return !again->GetNeedReset(); }, 60000));
  EXPECT_EQ(again->GetIndicators()[0].indicator->GetDarwObjectCount(), 1u);
  // Emptying the pane removes its section at the next write.
  again->DelDrawObjectAll();
  EXPECT_EQ(TAInputSections(), (std::vector<std::string>{"2317;101;7"}));
}

// A new size lays the panes out again and keeps what is drawn on them, each object at its bars.
TEST_F(TAInputFixture, TAInputASizeChangeKeepsTheDrawnObjects) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(w, stock, 400));
  TAInputDrawSegment(w, 0);
  CTAIndicatorBaseClass::SDrawObjectInfo before;
  w->GetIndicators()[0].indicator->GetObjectInfo(before, 0);
  w->MoveWindow(0, 0, 500, 300);
  ASSERT_EQ(w->GetIndicators()[0].rect.Width(), 500);
  ASSERT_EQ(w->GetIndicators()[0].indicator->GetDarwObjectCount(), 1u);
  CTAIndicatorBaseClass::SDrawObjectInfo after;
  w->GetIndicators()[0].indicator->GetObjectInfo(after, 0);
  ASSERT_EQ(after.points.size(), before.points.size());
  for (size_t i = 0; i < after.points.size(); ++i) {
    EXPECT_EQ(after.points[i].time, before.points[i].time);
    EXPECT_EQ(after.points[i].price, before.points[i].price);
  }
}

TEST_F(TAInputFixture, TAInputSmallChartNeverWritesTheFile) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  ASSERT_TRUE(ShowLoaded(small, stock, 400));
  TAInputDrawSegment(small, 0);
  small->SaveDrawObject(2);
  small->DestroyWindow();
  EXPECT_FALSE(TAInputFileExists());
}

// ---- indicator change, layout entries, zoom ----

TEST_F(TAInputFixture, TAInputIndicatorChangeAndLayoutEntries) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 103, 104}));
  w->SetIndicatorActive(2);
  w->ChangeIndicator(102);  // another pane shows it
  EXPECT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 103, 104}));
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_CHANGE_INDICATOR, 0, 105), 1);
  EXPECT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 105, 104}));
  EXPECT_EQ(w->GetMapLayoutDQIndType()[3], (std::deque<EIndicatorType>{IT_KLINE, IT_VOLUME, static_cast<EIndicatorType>(105), IT_RSI}));
  EXPECT_EQ(w->GetIndicators()[2].indicator->GetIndicatorType(), 105);

  // A drop that is no indicator changes nothing; an indicator drop without the menu bar is refused.
  VeskMessage::SModuleEventData commodity;
  commodity.nEventKind = VeskMessage::SModuleEventData::eKindCommodity;
  EXPECT_EQ(w->SendMessage(WM_VESK_RECV_MODULE_EVENT, 0, reinterpret_cast<LPARAM>(&commodity)), 1);
  VeskMessage::SModuleEventData indicator;
  indicator.SetText("RSI", 106);
  EXPECT_EQ(w->SendMessage(WM_VESK_RECV_MODULE_EVENT, 0, reinterpret_cast<LPARAM>(&indicator)), 0);
  EXPECT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 105, 104}));

  // An empty entry keeps the panes but takes the index; an unknown type is replaced.
  w->GetMapLayoutDQIndType()[5].clear();
  w->ReSetNewIndicatorTypeIndex(5);
  EXPECT_EQ(w->GetLayoutType(), 5u);
  EXPECT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 105, 104}));
  w->GetMapLayoutDQIndType()[2] = {IT_KLINE, static_cast<EIndicatorType>(403), IT_RSI};
  w->ReSetNewIndicatorTypeIndex(2);
  EXPECT_EQ(TAWindowTypes(*w), (std::vector<int>{101, 102, 104}));
  EXPECT_EQ(w->GetLayoutType(), 2u);
  EXPECT_EQ(w->GetDateAxes().size(), 1u);
}

TEST_F(TAInputFixture, TAInputBarZoomSteps) {
  StartFeed(1000);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  ASSERT_TRUE(ShowLoaded(w, stock, 1000));
  auto perPage = [&] { return w->GetIndicators()[0].indicator->GetPerPageNum(); };
  auto range = [&] {
    int first = 0, last = 0;
    w->GetQueryLineDataRange(first, last);
    return std::make_pair(first, last);
  };
  ASSERT_EQ(perPage(), 100);
  struct SStep {
    WPARAM count;
    LPARAM mode;
    int bars;
  } const steps[] = {{static_cast<WPARAM>(-1), 0, 120}, {static_cast<WPARAM>(-1), 1, 96}, {100, 2, 100},
                     {static_cast<WPARAM>(-1), 1, 80},  {5, 2, 5},                         {static_cast<WPARAM>(-1), 1, 5},
                     {static_cast<WPARAM>(-1), 0, 6},   {900, 2, 900},                     {static_cast<WPARAM>(-1), 0, 1000}};
  for (const SStep& s : steps) {
    EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, s.count, s.mode), 1);
    EXPECT_EQ(perPage(), s.bars) << s.count << "/" << s.mode;
    // The right end stays on the newest bar.
    EXPECT_EQ(range().second, 999);
    EXPECT_EQ(range().second - range().first + 1, s.bars);
  }
  // Fewer than five asked: five shown, five kept as the user's bars per page.
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, 3, 2), 1);
  EXPECT_EQ(perPage(), 5);
  EXPECT_EQ(w->GetUserPageNum(), 5);
}

TEST_F(TAInputFixture, TAInputZoomWithoutPanesIsRefused) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->DestroyIndicator();
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(-1), 0), 0);
}

// ---- layout dialog ----

TEST(TAInputLayoutDialog, ArrowTableOfEveryLayout) {
  // left, right, up, down
  const unsigned table[14][4] = {{11, 4, 13, 1}, {12, 5, 0, 2}, {13, 6, 1, 3}, {7, 7, 2, 4},  {0, 8, 3, 5},
                                 {1, 9, 4, 6},   {2, 10, 5, 7}, {3, 3, 6, 8},  {4, 11, 7, 9}, {5, 12, 8, 10},
                                 {6, 13, 9, 11}, {8, 0, 10, 12}, {9, 1, 11, 13}, {10, 2, 12, 0}};
  const UINT keys[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  for (unsigned i = 0; i < 14; ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CKorvixTALayoutDlg::ArrowTarget(i, keys[k]), table[i][k]) << i << "/" << k;
    // Left undoes right.
    EXPECT_EQ(CKorvixTALayoutDlg::ArrowTarget(CKorvixTALayoutDlg::ArrowTarget(i, VK_RIGHT), VK_LEFT), i);
    EXPECT_EQ(CKorvixTALayoutDlg::ArrowTarget(i, VK_RETURN), i);
  }
}

TEST_F(TAInputFixture, TAInputLayoutDialogDoubleClickAndArrowsOnOk) {
  {
    CKorvixTALayoutDlg dialog(&host);
    dialog.SetLayoutType(3);
    DataCtrlTest::DialogSteps steps;
    bool marked = false;
    steps.steps.push_back([&](HWND window) {
      marked = dialog.GetLayoutButton(3).GetIsChoiced() && !dialog.GetLayoutButton(5).GetIsChoiced();
      EXPECT_EQ(::SendMessage(window, WM_KORVIX_BTN_CLICK, 99, 0), 0);
      ::SendMessage(window, WM_KORVIX_BTN_DBLCLK, 6, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(marked);
    EXPECT_EQ(dialog.GetLayoutType(), 5u);
  }
  {
    CKorvixTALayoutDlg dialog(&host);
    dialog.SetLayoutType(3);
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([&](HWND window) {
      // The keys as the message loop hands them over while OK has the focus.
      HWND ok = ::GetDlgItem(window, CKorvixTALayoutDlg::IDC_OK);
      ::SetFocus(ok);
      for (UINT key : {VK_RIGHT, VK_DOWN}) {  // 3 -> 7 -> 8
        MSG msg{ok, WM_KEYDOWN, key, 0, 0, {}};
        dialog.PreTranslateMessage(&msg);
      }
      EXPECT_TRUE(dialog.GetLayoutButton(8).GetIsChoiced());
      EXPECT_FALSE(dialog.GetLayoutButton(3).GetIsChoiced());
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CKorvixTALayoutDlg::IDC_OK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLayoutType(), 8u);
  }
}

// Once the dialog has painted, each of its layout buttons has its place.
bool LayoutButtonsPlaced(CKorvixTALayoutDlg& dialog) {
  return Platform::PumpUntil(
      [&] {
        CRect last;
        dialog.GetLayoutButton(CKorvixTALayoutDlg::kLayoutCount - 1).GetBtnPos(last);
        return !last.IsRectEmpty();
      },
      10000);
}

TEST_F(TAInputFixture, TAInputLayoutDialogButtonsDrawEachLayoutsPictureWithTheChosenOneLit) {
  CopyInstalledImages();
  CKorvixTALayoutDlg dialog(&host);
  dialog.SetLayoutType(9);
  DataCtrlTest::DialogSteps steps;
  std::vector<COLORREF> corners, firstPanes;
  steps.steps.push_back([&](HWND window) {
    EXPECT_TRUE(LayoutButtonsPlaced(dialog));
    // Each button's own painting, as the dialog paints it, into the dialog's client area.
    CClientDC client(CWnd::FromHandle(window));
    for (unsigned i = 0; i < CKorvixTALayoutDlg::kLayoutCount; ++i) {
      CRect picture;
      dialog.GetLayoutButton(i).GetBtnPos(picture);
      {
        CVeskMemDC memory(client, &picture);
        dialog.GetLayoutButton(i).PaintBtn(memory);
      }
      corners.push_back(client.GetPixel(picture.left, picture.top));
      firstPanes.push_back(client.GetPixel(picture.left + 2, picture.top + 2));
    }
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CKorvixTALayoutDlg::IDC_OK, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(corners.size(), CKorvixTALayoutDlg::kLayoutCount);
  // Each 64 x 64 picture fills its button: a grey frame around the panes, the chosen one's lit.
  for (unsigned i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(corners[i], i == 9 ? RGB(255, 220, 60) : RGB(110, 110, 110)) << "layout " << i;
    EXPECT_EQ(firstPanes[i], i == 9 ? RGB(90, 150, 220) : RGB(70, 70, 70)) << "layout " << i << "'s first pane";
  }
}

// The dialog as it shows without anything asked to paint again: each picture inside its group box
// shows (the box draws only its frame and caption), every picture lies inside its box and the
// dialog, and none lies under the OK button.
TEST_F(TAInputFixture, TAInputLayoutDialogShowsEveryPictureInsideItsBoxAndClearOfTheButton) {
  CopyInstalledImages();
  CKorvixTALayoutDlg dialog(&host);
  dialog.SetLayoutType(9);
  DataCtrlTest::DialogSteps steps;
  std::vector<COLORREF> corners;
  std::vector<CRect> pictures;
  CRect basic, value, ok, client;
  steps.steps.push_back([&](HWND window) {
    EXPECT_TRUE(LayoutButtonsPlaced(dialog));
    Platform::PumpUntilIdle();
    const auto placeOf = [window](int id) {
      CRect r;
      ::GetWindowRect(::GetDlgItem(window, id), &r);
      ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    basic = placeOf(CKorvixTALayoutDlg::IDC_BASIC_GROUP);
    value = placeOf(CKorvixTALayoutDlg::IDC_VALUE_GROUP);
    ok = placeOf(CKorvixTALayoutDlg::IDC_OK);
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    for (unsigned i = 0; i < CKorvixTALayoutDlg::kLayoutCount; ++i) {
      CRect picture;
      dialog.GetLayoutButton(i).GetBtnPos(picture);
      pictures.push_back(picture);
      corners.push_back(::GetPixel(dc, picture.left, picture.top));
    }
    ::ReleaseDC(window, dc);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CKorvixTALayoutDlg::IDC_OK, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(pictures.size(), CKorvixTALayoutDlg::kLayoutCount);
  for (unsigned i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE("layout " + std::to_string(i));
    const CRect& box = i < 8 ? basic : value;
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(&pictures[i], &box) && inside == pictures[i]) << "inside its group box";
    EXPECT_TRUE(inside.IntersectRect(&pictures[i], &client) && inside == pictures[i]) << "inside the dialog";
    EXPECT_FALSE(inside.IntersectRect(&pictures[i], &ok)) << "clear of the OK button";
    // The picture's grey frame (the chosen one's lit) as the dialog shows it.
    EXPECT_EQ(corners[i], i == 9 ? RGB(255, 220, 60) : RGB(110, 110, 110));
  }
}

// ---- anchor price dialog ----

struct STAInputPosSeen {
  std::string point1, point2, range;
  bool point2Enabled = true;
};

std::string TAInputText(HWND dialog, int id) {
  char text[128] = {};
  ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof(text));
  return text;
}

TEST_F(TAInputFixture, TAInputPointDialogBoundsTextsAndPoints) {
  // Bounds accepted, trailing zeros dropped, the range shown low to high.
  {
    CTAObjectPosDlg dialog(2, &host);
    dialog.SetPriceRange({10050, 12000}, 12000, 10000);
    STAInputPosSeen seen;
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([&](HWND window) {
      seen = {TAInputText(window, CTAObjectPosDlg::IDC_POINT1), TAInputText(window, CTAObjectPosDlg::IDC_POINT2),
              TAInputText(window, CTAObjectPosDlg::IDC_RANGE), ::IsWindowEnabled(::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT2)) != 0};
      ::SetWindowText(::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT1), "100");
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen.point1, "100.5");
    EXPECT_EQ(seen.point2, "120");
    EXPECT_EQ(seen.range, "( 範圍: 100~120  )");
    EXPECT_TRUE(seen.point2Enabled);
    std::deque<long> prices;
    dialog.GetEditPrice(prices);
    EXPECT_EQ(prices, (std::deque<long>{10000, 12000}));
  }
  // One point: the second edit disabled and not checked.
  {
    CTAObjectPosDlg dialog(2, &host);
    dialog.SetPriceRange({11000}, 12000, 10000);
    bool enabled = true;
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([&](HWND window) {
      enabled = ::IsWindowEnabled(::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT2)) != 0;
      ::SetWindowText(::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT2), "999");
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(enabled);
    std::deque<long> prices;
    dialog.GetEditPrice(prices);
    EXPECT_EQ(prices, (std::deque<long>{11000}));
  }
  // No points: OK ends at once with nothing.
  {
    CTAObjectPosDlg dialog(2, &host);
    dialog.SetPriceRange({}, 12000, 10000);
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([&](HWND window) { ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::deque<long> prices = {1};
    dialog.GetEditPrice(prices);
    EXPECT_TRUE(prices.empty());
  }
}

TEST_F(TAInputFixture, TAInputPointDialogOutOfRangeStaysOpenOnThatEdit) {
  CTAObjectPosDlg dialog(2, &host);
  dialog.SetPriceRange({10050, 11000}, 12000, 10000);
  Platform::ClearMessageBoxLog();
  bool stillOpen = false, focusOnPoint2 = false;
  DataCtrlTest::DialogSteps steps;
  steps.steps.push_back([&](HWND window) {
    ::SetWindowText(::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT2), "120.01");
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    stillOpen = ::IsWindow(window) && ::IsWindowVisible(window);
    focusOnPoint2 = ::GetFocus() == ::GetDlgItem(window, CTAObjectPosDlg::IDC_POINT2);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(focusOnPoint2);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::string(boxes[0].text), "輸入之價格已超過範圍值 120~100 \n 請重新輸入! ");
  std::deque<long> prices;
  dialog.GetEditPrice(prices);
  EXPECT_EQ(prices, (std::deque<long>{10050, 11000}));
}

// The second edit stands for the last point only: OK without edits on a three-point object moves
// nothing, the middle point is left where it is.
TEST_F(TAInputFixture, TAInputPointDialogLeavesTheMiddlePointOfThreeAlone) {
  CTAObjectPosDlg dialog(2, &host);
  dialog.SetPriceRange({10100, 10500, 10900}, 12000, 10000);
  std::string shown;
  DataCtrlTest::DialogSteps steps;
  steps.steps.push_back([&](HWND window) {
    shown = TAInputText(window, CTAObjectPosDlg::IDC_POINT2);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "109");
  std::deque<long> prices;
  dialog.GetEditPrice(prices);
  EXPECT_EQ(prices, (std::deque<long>{10100, -1, 10900}));
}

// ---- export ----

class TAInputExportFixture : public TAInputFixture, protected VeskTest::ExportDialogStubs {
 protected:
  void SetUp() override {
    TAInputFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetOTRDate((2026 << 16) | (12 << 8) | 17);
    setenv("XDG_DESKTOP_DIR", temp.PathIn("desk").c_str(), 1);
    InstallExportStubs();
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    RemoveExportStubs();
    unsetenv("XDG_DESKTOP_DIR");
    TAInputFixture::TearDown();
  }
  // A listed stock under `name`, its 250 day bars loaded in a full window.
  CKorvixTAMainWnd* TAInputLoadedWindow(const char* name) {
    const uint32_t id = static_cast<uint32_t>(eMarketTSE) | (77u << 16);
    CVeskCommodity* stock = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(eMarketTSE, id, "2330", name, "2330", "", 2, &stock));
    CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
    w->SetCommodityID(id);
    EXPECT_TRUE(Loaded(w, 250));
    return w;
  }
  // The file decoded from Big5 by Python: "<bom> <line breaks> <first line>|<second line>".
  std::string TAInputDecoded(const std::string& path) {
    const std::string script = temp.PathIn("decode.py");
    std::ofstream(script) << "import codecs,sys\n"
                             "b=open(sys.argv[1],'rb').read()\n"
                             "t=codecs.decode(b,'big5')\n"
                             "l=t.split('\\n')\n"
                             "sys.stdout.buffer.write(('%d %d %s|%s' % (b.startswith(codecs.BOM_UTF8), t.count('\\n'), l[0], l[1])).encode('utf-8'))\n";
    std::string out;
    if (FILE* pipe = ::popen(("python3 " + script + " " + path).c_str(), "r")) {
      char buffer[512];
      for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
      ::pclose(pipe);
    }
    return out;
  }
};

TEST_F(TAInputExportFixture, TAInputExportWritesBig5LinesAndForcesTheCsvEnding) {
  StartFeed(250);
  CKorvixTAMainWnd* w = TAInputLoadedWindow("台積電");
  chosen = temp.PathIn("x.bat");
  w->SetIndicatorActive(0);
  w->ExPortData();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].open);
  EXPECT_EQ(requests[0].defaultExt, "csv");
  const std::string proposed = requests[0].fileName.GetString();
  const std::string expected = "20261217_台積電(2330)_技術分析.csv";
  ASSERT_GE(proposed.size(), expected.size());
  EXPECT_EQ(proposed.substr(proposed.size() - expected.size()), expected);
  EXPECT_EQ(proposed.rfind(temp.PathIn("desk"), 0), 0u) << proposed;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], temp.PathIn("x.bat.csv"));
  EXPECT_FALSE(std::ifstream(temp.PathIn("x.bat")).good());
  EXPECT_EQ(TAInputDecoded(temp.PathIn("x.bat.csv")), "0 253 台積電(2330),|交易日期,開盤價,最高價,最低價,收盤價,成交量");

  // The margin pane's title.
  w->SetIndicatorActive(1);
  w->ChangeIndicator(201);
  ASSERT_EQ(w->GetIndicators()[1].type, 201);
  chosen.clear();
  w->ExPortData();
  ASSERT_EQ(requests.size(), 2u);
  const std::string margin = requests[1].fileName.GetString();
  EXPECT_EQ(margin.substr(margin.size() - std::string("_融資融券.csv").size()), "_融資融券.csv");
}

TEST_F(TAInputExportFixture, TAInputExportNeutralisesOutsideText) {
  StartFeed(250);
  CKorvixTAMainWnd* w = TAInputLoadedWindow("=1+2,\"/\\a");
  chosen = temp.PathIn("out.csv");
  w->ExPortData();
  ASSERT_EQ(requests.size(), 1u);
  const std::string proposed = requests[0].fileName.GetString();
  const size_t slash = proposed.find_last_of("\\/");
  EXPECT_EQ(proposed.substr(slash + 1), "20261217_=1+2,\"a(2330)_技術分析.csv");
  std::ifstream in(temp.PathIn("out.csv"));
  std::string heading;
  std::getline(in, heading);
  EXPECT_EQ(heading, "\"'=1+2,\"\"/\\a(2330)\",");
}

// A spreadsheet passes over a leading tab before it looks for a formula: such a name is guarded too.
TEST_F(TAInputExportFixture, TAInputExportGuardsANameBeginningWithATab) {
  StartFeed(250);
  CKorvixTAMainWnd* w = TAInputLoadedWindow("\t=1+1");
  chosen = temp.PathIn("tab.csv");
  w->ExPortData();
  ASSERT_EQ(requests.size(), 1u);
  std::ifstream in(temp.PathIn("tab.csv"));
  std::string heading;
  std::getline(in, heading);
  EXPECT_EQ(heading, "'\t=1+1(2330),");
}

TEST_F(TAInputExportFixture, TAInputExportOfAnInstitutionalPaneIsRefused) {
  StartFeed(250);
  CKorvixTAMainWnd* w = TAInputLoadedWindow("台積電");
  w->SetIndicatorActive(3);
  w->ChangeIndicator(301);
  ASSERT_EQ(w->GetIndicators()[3].type, 301);
  chosen = temp.PathIn("never.csv");
  w->ExPortData();
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(std::ifstream(temp.PathIn("never.csv")).good());
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::string(boxes[0].text), "此指標不支援匯出功能! \n 僅 \"技術分析指標\" 與 \"融資融券指標\" \n可執行 匯出至檔案!");
  EXPECT_TRUE(boxes[0].type & MB_ICONINFORMATION);
}

// ---- mouse, keys, query line ----

class TAInputMouseFixture : public TAInputFixture {
 protected:
  void TearDown() override {
    for (auto& bar : toolBars)
      if (bar->GetSafeHwnd()) bar->DestroyWindow();
    TAInputFixture::TearDown();
  }
  // A full window with its scroll bar and tool bar, `bars` day bars loaded.
  CKorvixTAMainWnd* TAInputLoaded(int bars) {
    StartFeed(bars);
    CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
    CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
    toolBars.push_back(std::make_unique<CKorvixTAToolBar>());
    EXPECT_TRUE(toolBars.back()->Create(WS_CHILD | WS_VISIBLE, CRect(0, 640, 800, 670), &host, 0xD004));
    w->SetTAPbjectPointer(nullptr, scrolls.back().get(), nullptr, toolBars.back().get(), nullptr);
    w->SetCommodityID(stock->GetCommodityID());
    EXPECT_TRUE(Loaded(w, bars));
    return w;
  }
  // A client point over page position `pos` of pane 0, halfway down its data area.
  static CPoint TAInputPointOfBar(CKorvixTAMainWnd* w, long pos) {
    CTAIndicatorBaseClass* pane = w->GetIndicators()[0].indicator;
    CRect area;
    pane->GetPaintArea(area);
    const int y = area.top + area.Height() / 2;
    for (int x = area.left; x < area.right; ++x)
      if (pane->GetClickPos(CPoint(x, y), 0) == pos) return CPoint(x, y);
    ADD_FAILURE() << "no x for bar " << pos;
    return CPoint(area.left, y);
  }
  static LPARAM TAInputAt(CPoint p) { return MAKELPARAM(p.x, p.y); }
  // A left click as the user makes it: the cursor there, button down, button up.
  static void TAInputClick(CKorvixTAMainWnd* w, CPoint p) {
    TAInputCursorTo(w, p);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TAInputAt(p));
    w->SendMessage(WM_LBUTTONUP, 0, TAInputAt(p));
  }
  static void TAInputCursorTo(CKorvixTAMainWnd* w, CPoint p) {
    w->ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
  }
  std::vector<std::unique_ptr<CKorvixTAToolBar>> toolBars;
};

TEST_F(TAInputMouseFixture, TAInputMovesAreThinnedFromTheLastAcceptedOne) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  clock.Advance(1000);
  struct SMove {
    int after;  // ms after the previous move
    CPoint at;
    CPoint seen;
  } const moves[] = {{0, {100, 100}, {100, 100}},    {99, {110, 100}, {100, 100}},
                     {1, {120, 100}, {120, 100}},    {60, {130, 100}, {120, 100}},
                     {60, {140, 100}, {140, 100}}};
  for (const SMove& m : moves) {
    clock.Advance(m.after);
    w->SendMessage(WM_MOUSEMOVE, 0, TAInputAt(m.at));
    EXPECT_EQ(w->GetLastMousePoint(), m.seen) << m.at.x;
  }
}

TEST_F(TAInputMouseFixture, TAInputWheelAndKeys) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  auto perPage = [&] { return w->GetIndicators()[0].indicator->GetPerPageNum(); };
  w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), TAInputAt(CPoint(100, 100)));
  EXPECT_EQ(perPage(), 100);
  w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), TAInputAt(CPoint(100, 100)));
  EXPECT_EQ(perPage(), 80);
  w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), TAInputAt(CPoint(100, 100)));
  EXPECT_EQ(perPage(), 96);

  clock.Advance(100);
  w->SetIndicatorActive(0);
  EXPECT_EQ(w->CheckSingleKeyPress(9), 0);
  EXPECT_EQ(w->GetIndicatorActive(), 1);
  // Keys closer than 50 ms to the last one taken are refused.
  EXPECT_EQ(w->CheckSingleKeyPress(14), 0);
  clock.Advance(50);
  EXPECT_EQ(w->CheckSingleKeyPress(14), 1);
  EXPECT_EQ(perPage(), 77);
  clock.Advance(50);
  EXPECT_EQ(w->CheckSingleKeyPress(25), 1);  // "]": day to week
  EXPECT_EQ(w->GetCurPeriod(), StdWeek);
  clock.Advance(50);
  EXPECT_EQ(w->CheckSingleKeyPress(99), 0);
}

TEST_F(TAInputMouseFixture, TAInputQueryLinePositions) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CTAIndicatorBaseClass* top = w->GetIndicators()[0].indicator;
  w->SetQueryLinePos(40, FALSE);
  EXPECT_EQ(top->GetQueryLinePos(), 40);
  EXPECT_TRUE(top->GetShowQueryLine());
  w->SetQueryLinePos(top->GetPerPageNum(), FALSE);
  EXPECT_EQ(top->GetQueryLinePos(), 40);
  for (const auto& axis : w->GetDateAxes()) EXPECT_EQ(axis.indicator->GetQueryLinePos(), 40);
  int pos = 0, fromEnd = 0;
  EXPECT_EQ(w->GetConvertQueryLinePosToEndPos(40, fromEnd), 1);
  EXPECT_EQ(fromEnd, 400 - 40 - top->GetPosStart() - 1);
  EXPECT_EQ(w->GetConvertEndPosToQueryLinePos(fromEnd, pos), 1);
  EXPECT_EQ(pos, 40);
  // A click on a bar puts the line there.
  TAInputClick(w, TAInputPointOfBar(w, 70));
  EXPECT_EQ(top->GetQueryLinePos(), 70);
}

TEST(TAInputNewsDates, WeekAndMonthBars) {
  struct SCase {
    int period, year, month, day, dayOfWeek;
    std::deque<CString> dates;
  } const cases[] = {
      {StdWeek, 2026, 12, 1, 3, {"20261129", "20261130", "20261201"}},  // Tuesday the 1st
      {StdWeek, 2025, 1, 1, 4, {"20241229", "20241230", "20241231", "20250101"}},
      {StdWeek, 2024, 3, 1, 6, {"20240225", "20240226", "20240227", "20240228", "20240229", "20240301"}},
      {StdWeek, 2026, 12, 17, 5, {"20261213", "20261214", "20261215", "20261216", "20261217"}},
      {StdMonth, 2026, 9, 3, 5, {"20260901", "20260902", "20260903"}},
      {StdDay, 2026, 9, 3, 5, {}},
  };
  for (const SCase& c : cases) {
    std::deque<CString> dates;
    CKorvixTAMainWnd::GetNewsQueryDates(c.period, c.year, c.month, c.day, c.dayOfWeek, dates);
    EXPECT_EQ(dates, c.dates) << c.year << "-" << c.month << "-" << c.day;
  }
}

// While a multi-point object is placed the cursor is clipped to the pane, Page Up and Insert are
// refused and the arrows still move the line.
TEST_F(TAInputMouseFixture, TAInputPlacingAMultiPointObjectLocksTheCursor) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CTAIndicatorBaseClass* top = w->GetIndicators()[0].indicator;
  w->SetIndicatorActive(0);
  w->SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
  const CPoint first = TAInputPointOfBar(w, 20);
  TAInputCursorTo(w, first);
  w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TAInputAt(first));
  ASSERT_NE(w->GetCreatingObject(), nullptr);
  EXPECT_TRUE(w->GetIsLockWnd());
  CRect clip, limit;
  ::GetClipCursor(&clip);
  w->GetDrawObjectLimitArea(limit);
  EXPECT_EQ(clip, limit);
  ::SetCursorPos(limit.right + 50, limit.bottom + 50);
  CPoint cursor;
  ::GetCursorPos(&cursor);
  EXPECT_EQ(cursor, CPoint(limit.right - 1, limit.bottom - 1));
  w->SendMessage(WM_LBUTTONUP, 0, TAInputAt(first));

  long before0 = 0, before1 = 0;
  top->GetDataRange(before0, before1);
  clock.Advance(100);
  EXPECT_EQ(w->CheckSingleKeyPress(5), 0);
  EXPECT_EQ(w->CheckSingleKeyPress(7), 0);
  long after0 = 0, after1 = 0;
  top->GetDataRange(after0, after1);
  EXPECT_EQ(after0, before0);
  w->SetQueryLinePos(50, FALSE);
  EXPECT_EQ(w->CheckSingleKeyPress(10), 1);
  EXPECT_EQ(top->GetQueryLinePos(), 49);

  // The second point ends the placement: the clip is released and the segment kept.
  clock.Advance(100);
  TAInputClick(w, TAInputPointOfBar(w, 30));
  EXPECT_FALSE(w->GetIsLockWnd());
  ::GetClipCursor(&clip);
  EXPECT_GT(clip.Width(), limit.Width());
  EXPECT_EQ(top->GetDarwObjectCount(), 1u);
  EXPECT_EQ(w->GetDrawTool(), 0);
}

// A click on a drawn segment (down and up at one point) only selects it: the window keeps no
// pointer to it, so a change of period or commodity, which deletes the panes' objects, leaves
// nothing to paint from. Nor does a change while the segment is still held by the button.
TEST_F(TAInputMouseFixture, TAInputAClickOnADrawnObjectLeavesTheWindowHoldingNothing) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  CTAIndicatorBaseClass* top = w->GetIndicators()[0].indicator;
  w->SetIndicatorActive(0);
  auto drawSegment = [&] {
    w->SetDrawTool(CTAObject::DRAW_LINE_SEGMENT, TRUE);
    clock.Advance(100);
    TAInputClick(w, TAInputPointOfBar(w, 20));
    clock.Advance(100);
    TAInputClick(w, TAInputPointOfBar(w, 30));
    ASSERT_EQ(top->GetDarwObjectCount(), 1u);
    ASSERT_EQ(w->GetCreatingObject(), nullptr);
  };
  const struct {
    const char* name;
    std::function<void()> change;
    bool drawnOnAfter;
  } kChanges[] = {
      {"other commodity", [&] { w->SetCommodityID(other->GetCommodityID()); }, true},
      {"next period", [&] { EXPECT_EQ(w->CheckSingleKeyPress(25), 1); }, false},
  };
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.name);
    drawSegment();
    const CPoint on = TAInputPointOfBar(w, 25);
    CTAObject::EUpdateType part = CTAObject::UPDATE_NONE;
    ASSERT_NE(top->IsMoveOnObject(on, part), nullptr);
    clock.Advance(200);
    TAInputClick(w, on);
    EXPECT_EQ(w->GetCreatingObject(), nullptr);
    CRect clip, limit;
    ::GetClipCursor(&clip);
    w->GetDrawObjectLimitArea(limit);
    EXPECT_GT(clip.Width(), limit.Width()) << "the cursor is let go";

    // Held: the button is still down when the change comes.
    clock.Advance(200);
    TAInputCursorTo(w, on);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TAInputAt(on));
    ASSERT_NE(w->GetCreatingObject(), nullptr);
    clock.Advance(100);
    c.change();
    EXPECT_EQ(w->GetCreatingObject(), nullptr);
    w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    w->SendMessage(WM_LBUTTONUP, 0, TAInputAt(on));
    if (!c.drawnOnAfter) continue;
    ASSERT_TRUE(Loaded(w, 400));
    top = w->GetIndicators()[0].indicator;
    w->DelDrawObjectAll();
  }
}

TEST_F(TAInputMouseFixture, TAInputRangeToolWithoutBarsIsRefused) {
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  CRect area = w->GetIndicators()[0].rect;
  EXPECT_FALSE(w->CreateDrawObj(CTAObject::DRAW_INTERVAL, area.CenterPoint()));
  EXPECT_EQ(w->GetDrawTool(), 0);
  EXPECT_EQ(w->GetCreatingObject(), nullptr);
}

// A left drag of five moves starts the range tool; the second click ends it. Five bars zoom to
// exactly them 100 ms later; four do not zoom and drop the saved page.
TEST_F(TAInputMouseFixture, TAInputRangeDragZoomsToFiveBarsOnly) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CTAIndicatorBaseClass* top = w->GetIndicators()[0].indicator;
  w->SetIndicatorActive(0);
  auto drag = [&](long from, long to) {
    const CPoint down = TAInputPointOfBar(w, from), up = TAInputPointOfBar(w, to);
    clock.Advance(200);
    TAInputCursorTo(w, down);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TAInputAt(down));
    for (int i = 1; i <= 5; ++i) {
      clock.Advance(100);
      w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, TAInputAt(CPoint(down.x + i, down.y)));
    }
    w->SendMessage(WM_LBUTTONUP, 0, TAInputAt(down));
    clock.Advance(100);
    TAInputClick(w, up);
  };
  const long start = top->GetPosStart();
  drag(10, 13);
  EXPECT_EQ(w->GetRangeMode(), 0);
  EXPECT_EQ(w->GetSavedPerPage(), 0);
  EXPECT_EQ(top->GetPerPageNum(), 100);

  drag(10, 14);
  EXPECT_EQ(w->GetRangeMode(), 1);
  EXPECT_EQ(w->GetSavedPerPage(), 100);
  EXPECT_EQ(top->GetPerPageNum(), 100);
  clock.Advance(100);
  ASSERT_TRUE(Platform::PumpUntil([&] { return top->GetPerPageNum() == 5; }, 60000));
  int first = 0, last = 0;
  w->GetQueryLineDataRange(first, last);
  EXPECT_EQ(first, start + 10);
  EXPECT_EQ(last, start + 14);
  EXPECT_EQ(w->GetRangeMode(), 0);
  // "復原區間放大" is offered and goes back to the page before the zoom.
  CMenu zoomed;
  zoomed.CreatePopupMenu();
  w->InitMenu(&zoomed, 40000);
  EXPECT_NE(zoomed.GetMenuState(40000 + 21, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(w->CheckPopupMenu(&zoomed, 21), 0);
  EXPECT_EQ(top->GetPerPageNum(), 100);
  EXPECT_EQ(w->GetSavedPerPage(), 0);
  CMenu restored;
  restored.CreatePopupMenu();
  w->InitMenu(&restored, 40000);
  EXPECT_EQ(restored.GetMenuState(40000 + 21, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// "計算均價/均量": two clicks span bars 10 to 14; 100 ms later a box gives the span, its average
// close and average volume. The page stays as it was, and a width out of 0 to 9 changes nothing.
TEST_F(TAInputMouseFixture, TAInputRangeStatisticsBoxAndObjectWidths) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CTAIndicatorBaseClass* top = w->GetIndicators()[0].indicator;
  w->SetIndicatorActive(0);
  CMenu menu;
  menu.CreatePopupMenu();
  w->InitMenu(&menu, 40000);
  EXPECT_EQ(w->CheckPopupMenu(&menu, 18), 0);
  EXPECT_EQ(w->GetDrawTool(), CTAObject::DRAW_INTERVAL);
  Platform::ClearMessageBoxLog();
  clock.Advance(200);
  TAInputClick(w, TAInputPointOfBar(w, 10));
  clock.Advance(200);
  TAInputClick(w, TAInputPointOfBar(w, 14));
  EXPECT_EQ(w->GetRangeMode(), 0);
  EXPECT_TRUE(Platform::MessageBoxLog().empty()) << "the box waits for its timer";
  clock.Advance(100);
  ASSERT_TRUE(Platform::PumpUntil([] { return !Platform::MessageBoxLog().empty(); }, 60000));
  const CString text = Platform::MessageBoxLog()[0].text;
  const int price = text.Find("\r\n均價 : "), volume = text.Find("\r\n均量 : ");
  EXPECT_GT(price, 0) << text.GetString();
  EXPECT_GT(volume, price) << text.GetString();
  EXPECT_NE(text.Left(price).Find(" ~ "), -1) << "the span first: " << text.GetString();
  EXPECT_EQ(top->GetPerPageNum(), 100);

  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_LINE_WIDTH, 10, 0), 0);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_LINE_WIDTH, 3, 0), 1);
}

// Parameters changed only: every window stays registered as it was; another bar count: this
// window alone asks the feed again.
TEST_F(TAInputMouseFixture, TAInputSettingsDialogReRegistersOnlyForANewBarCount) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  // The load asks for the day bars and their statistics; the second request can reach the peer
  // after the bars are in.
  ASSERT_TRUE(Platform::PumpUntil([&] { return KindsFor("2330") == std::set<int>{15, 31}; }, 60000));
  const size_t queriesBefore = Queries().size();
  {
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([](HWND window) { ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    clock.Advance(100);
    EXPECT_EQ(w->CheckSingleKeyPress(8), 1);
  }
  Platform::PumpUntilIdle();
  EXPECT_EQ(Queries().size(), queriesBefore);
  {
    DataCtrlTest::DialogSteps steps;
    steps.steps.push_back([](HWND window) {
      ::CheckRadioButton(window, CKorvixTAConfigDlg::IDC_TICK_500, CKorvixTAConfigDlg::IDC_TICK_ALL,
                         CKorvixTAConfigDlg::IDC_TICK_3000);
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    clock.Advance(100);
    EXPECT_EQ(w->CheckSingleKeyPress(8), 1);
  }
  EXPECT_TRUE(Platform::PumpUntil([&] { return Queries().size() > queriesBefore; }, 60000));
}

// ---- pop-up menus ----

constexpr int kTAInputMenuBase = 40000;

// The submenu carried by the item with command `id`, or null.
CMenu* TAInputSubMenuOf(CMenu& menu, UINT id) {
  for (UINT pos = 0; pos < menu.GetMenuItemCount(); ++pos)
  {
    MENUITEMINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    if (menu.GetMenuItemInfo(pos, &info, TRUE) && info.wID == id) return menu.GetSubMenu(static_cast<int>(pos));
  }
  return nullptr;
}

// The command of the checked item of `menu`, or 0.
UINT TAInputCheckedCommand(CMenu* menu) {
  if (!menu) return 0;
  for (UINT pos = 0; pos < menu->GetMenuItemCount(); ++pos)
    if (menu->GetMenuState(pos, MF_BYPOSITION) & MF_CHECKED) return menu->GetMenuItemID(static_cast<int>(pos));
  return 0;
}

bool TAInputHasCommand(CMenu& menu, int offset) {
  return menu.GetMenuState(static_cast<UINT>(kTAInputMenuBase + offset), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

TEST_F(TAInputMouseFixture, TAInputFullMenuStatesAndCommands) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  VeskDataLib::ClearAllSimpleSelGroup();
  CMenu menu;
  menu.CreatePopupMenu();
  w->InitMenu(&menu, kTAInputMenuBase);
  // No favourites group: the first item is grey.
  EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "加入自選股\t\t\tInsert");
  EXPECT_FALSE(TAInputHasCommand(menu, 21));  // no range zoom yet
  EXPECT_FALSE(TAInputHasCommand(menu, 23));  // no time region for a listed stock
  EXPECT_TRUE(menu.GetMenuState(kTAInputMenuBase + 33, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(menu, kTAInputMenuBase + 50)), static_cast<UINT>(kTAInputMenuBase + 59));
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(menu, kTAInputMenuBase + 25)), static_cast<UINT>(kTAInputMenuBase + 25));
  menu.GetMenuString(menu.GetMenuItemCount() - 1, text, MF_BYPOSITION);
  EXPECT_EQ(text, "回上一畫面\t\tEsc");

  EXPECT_EQ(w->CheckPopupMenu(&menu, 999), 999);
  EXPECT_EQ(w->CheckPopupMenu(&menu, 13), 0);
  EXPECT_EQ(w->GetIndicators()[0].indicator->GetPerPageNum(), 80);
  host.notices.clear();
  EXPECT_EQ(w->CheckPopupMenu(&menu, 9), 0);
  const auto steps = host.Take(WM_KORVIX_TA_STEP_COMMODITY);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].lParam, 1);
  EXPECT_EQ(w->CheckPopupMenu(&menu, 38), 0);
  EXPECT_EQ(w->GetAvgLinePixel(), 4);
  EXPECT_EQ(w->CheckPopupMenu(&menu, 60), 0);  // period 8: week
  EXPECT_EQ(w->GetCurPeriod(), StdWeek);
  // The period buttons stay as they are without the display manager.
  for (int button = 8; button <= 17; ++button) EXPECT_EQ(toolBars.back()->GetIsToolBtnClicked(button), 0);
  w->ChangePeriodBtnStae(18);
  for (int button = 8; button <= 17; ++button) EXPECT_EQ(toolBars.back()->GetIsToolBtnClicked(button), 0);

  CMenu again;
  again.CreatePopupMenu();
  w->InitMenu(&again, kTAInputMenuBase);
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(again, kTAInputMenuBase + 35)), static_cast<UINT>(kTAInputMenuBase + 38));
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(again, kTAInputMenuBase + 50)), static_cast<UINT>(kTAInputMenuBase + 60));
}

TEST_F(TAInputFixture, TAInputShortMenuAndAnEmptyWindowsSubmenus) {
  CKorvixTAMainWnd* cell = Make(OrderType::ETA_MODE_PERIODS, 400, 300, false);
  CMenu menu;
  menu.CreatePopupMenu();
  cell->InitMenu(&menu, kTAInputMenuBase);
  ASSERT_GT(menu.GetMenuItemCount(), 3u);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "切換週期\t\t]");
  const UINT last = menu.GetMenuItemCount() - 1;
  EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(last)), static_cast<UINT>(kTAInputMenuBase + 999));
  EXPECT_TRUE(menu.GetMenuState(last - 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_TRUE(menu.GetMenuState(last - 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(menu, kTAInputMenuBase + 50)), static_cast<UINT>(kTAInputMenuBase + 59));
  EXPECT_FALSE(TAInputHasCommand(menu, 3));

  // Without panes: "全秀" and "1" carry the check marks.
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_MAIN);
  w->DestroyIndicator();
  CMenu empty;
  empty.CreatePopupMenu();
  w->InitMenu(&empty, kTAInputMenuBase);
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(empty, kTAInputMenuBase + 25)), static_cast<UINT>(kTAInputMenuBase + 25));
  EXPECT_EQ(TAInputCheckedCommand(TAInputSubMenuOf(empty, kTAInputMenuBase + 35)), static_cast<UINT>(kTAInputMenuBase + 35));

  // Stock news is never shown in a cell of the multi-commodity view.
  CKorvixTAMainWnd* stocks = Make(OrderType::ETA_MODE_STOCKS, 400, 300, false);
  stocks->SetIsAppearNewsInfo(1);
  EXPECT_EQ(stocks->GetIsAppearNewsInfo(), 0);
  w->SetIsAppearNewsInfo(1);
  EXPECT_EQ(w->GetIsAppearNewsInfo(), 1);
  EXPECT_EQ(w->GetPeroidComboxRect(), CRect(800 - 66, 2, 800, 26));
}

// The query-line button follows the switch at once and the tool bar is asked to paint it, before
// the chart has painted again.
TEST_F(TAInputMouseFixture, TAInputQueryLineButtonFollowsTheSwitch) {
  CKorvixTAMainWnd* w = TAInputLoaded(40);
  CKorvixTAToolBar* bar = toolBars.back().get();
  Platform::PumpUntilIdle();
  for (int show : {1, 0}) {
    ASSERT_FALSE(bar->GetUpdateRect(nullptr)) << "nothing pending before the switch";
    w->SetShowQueryLine(show);
    EXPECT_EQ(bar->GetIsToolBtnClicked(35), show);
    EXPECT_TRUE(bar->GetUpdateRect(nullptr)) << show;
    Platform::PumpUntilIdle();
  }
}

// The indicator menu bar shown at the last closing comes back with its tool-bar button pressed.
TEST_F(TAInputMouseFixture, TAInputRestoredIndicatorMenuPressesItsToolButton) {
  VeskConfig::CUserSetting::Instance().SetInt(1, "EnableAppearLeftKBarInfo", "AF7");
  windows.push_back(std::make_unique<CKorvixTAMainWnd>());
  CKorvixTAMainWnd* w = windows.back().get();
  ASSERT_TRUE(w->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, 0xD000));
  toolBars.push_back(std::make_unique<CKorvixTAToolBar>());
  ASSERT_TRUE(toolBars.back()->Create(WS_CHILD | WS_VISIBLE, CRect(0, 640, 800, 670), &host, 0xD004));
  w->SetTAPbjectPointer(nullptr, nullptr, nullptr, toolBars.back().get(), nullptr);
  w->Initialize(OrderType::ETA_MODE_MAIN);
  EXPECT_EQ(w->GetIsShowIndicatorMenu(), 1);
  EXPECT_EQ(toolBars.back()->GetIsToolBtnClicked(0), 1);
}

// A foreign index in local time: the cell's menu carries both time items, only the local one
// checked, and a separator before the dividend switch.
TEST_F(TAInputFixture, TAInputShortMenuTimeItemsOfAForeignIndex) {
  CVeskCommodity* index = session.Add(static_cast<EMarketType>(23), "DJI");
  CKorvixTAMainWnd* cell = Make(OrderType::ETA_MODE_PERIODS, 400, 300, false);
  cell->SetCommodityID(index->GetCommodityID());
  cell->SetTimeRegion(2, FALSE);
  CMenu menu;
  menu.CreatePopupMenu();
  cell->InitMenu(&menu, kTAInputMenuBase);
  EXPECT_FALSE(menu.GetMenuState(kTAInputMenuBase + 23, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(menu.GetMenuState(kTAInputMenuBase + 24, MF_BYCOMMAND) & MF_CHECKED);
  int local = -1;
  for (UINT pos = 0; pos < menu.GetMenuItemCount(); ++pos)
    if (menu.GetMenuItemID(static_cast<int>(pos)) == static_cast<UINT>(kTAInputMenuBase + 24)) local = static_cast<int>(pos);
  ASSERT_GT(local, 0);
  EXPECT_EQ(menu.GetMenuItemID(local - 1), static_cast<UINT>(kTAInputMenuBase + 23));
  EXPECT_TRUE(menu.GetMenuState(static_cast<UINT>(local + 1), MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(menu.GetMenuItemID(local + 2), static_cast<UINT>(kTAInputMenuBase + 15));
}

// ---- buttons and drop-down lists ----

TEST_F(TAInputMouseFixture, TAInputButtonsAndTheKModeList) {
  CKorvixTAMainWnd* small = Make(OrderType::ETA_MODE_SIMPLE_KLINE, 400, 300, false);
  const int before = small->GetIndicators()[0].indicator->GetIndicatorDOHLShowType();
  EXPECT_EQ(small->SendMessage(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(-999), 0), 0);
  EXPECT_EQ(small->GetIndicators()[0].indicator->GetIndicatorDOHLShowType(), before);

  CKorvixTAMainWnd* w = TAInputLoaded(400);
  // The pressure/support button keeps its own click time: 50 ms apart switch once, 100 ms twice.
  const int mode = w->GetIsPressureSupportPriceMode();
  clock.Advance(1000);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_BTN_CLICK, 1005, 0), 1);
  clock.Advance(50);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_BTN_CLICK, 1005, 0), 1);
  EXPECT_EQ(w->GetIsPressureSupportPriceMode(), !mode);
  clock.Advance(50);
  w->SendMessage(WM_KORVIX_BTN_CLICK, 1005, 0);
  EXPECT_EQ(w->GetIsPressureSupportPriceMode(), mode);

  EXPECT_EQ(w->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 1000, 3), 0);
  EXPECT_EQ(w->GetKMode(), 0);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 1000, 1), 1);
  EXPECT_EQ(w->GetKMode(), 1);
  for (const auto& info : w->GetIndicators()) EXPECT_EQ(info.indicator->GetKMode(), 1);

  w->InitialKModeDropDownDlg(10, 10, 0);
  ASSERT_NE(w->GetDropDownDlg(), nullptr);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_DROPDOWN_CLOSE, 1000, 0), 1);
  EXPECT_NE(w->GetDropDownDlg(), nullptr);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_DROPDOWN_CLOSE, 1000, 1), 1);
  EXPECT_EQ(w->GetDropDownDlg(), nullptr);
}

// "設定-定位點" with OK and no edits moves none of a double line's three points.
TEST_F(TAInputMouseFixture, TAInputAnchorPricesOfAThreePointObjectUnchangedWithoutEdits) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  w->SetIndicatorActive(0);
  CTAIndicatorBaseClass* pane = w->GetIndicators()[0].indicator;
  CTAObject* line = pane->CreateDrawObject(CTAObject::DRAW_DOUBLE_LINE);
  ASSERT_NE(line, nullptr);
  for (long bar : {20L, 40L, 30L}) {
    CPoint at = TAInputPointOfBar(w, bar);
    at.y -= static_cast<int>(bar);
    pane->AddPointToObject(line, at);
  }
  pane->InsertDrawObject(line, Gdiplus::Color(255, 0, 0, 255), 1.0f);
  ASSERT_EQ(pane->GetDarwObjectCount(), 1u);
  line->SetObjectSelect(1);
  CTAIndicatorBaseClass::SDrawObjectInfo before, after;
  pane->GetObjectInfo(before, 0);
  ASSERT_EQ(before.points.size(), 3u);
  std::string shown;
  DataCtrlTest::DialogSteps steps;
  steps.steps.push_back([&](HWND window) {
    shown = TAInputText(window, CTAObjectPosDlg::IDC_POINT2);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // With a selected object the right button opens the drawing-object menu instead.
  CMenu menu;
  menu.CreatePopupMenu();
  w->InitMenu(&menu, 40000);
  EXPECT_EQ(menu.GetMenuItemCount(), 0u);
  EXPECT_NE(w->GetDropDownDlg(), nullptr);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_DROPDOWN_CHOICE, 1001, 4), 1);
  EXPECT_EQ(w->GetDropDownDlg(), nullptr);
  EXPECT_FALSE(shown.empty());
  pane->GetObjectInfo(after, 0);
  ASSERT_EQ(after.points.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after.points[i].price, before.points[i].price) << i;
  EXPECT_EQ(CKorvixTAMainWnd::GetDrawObjectStore().count("2330;101;7"), 1u);

  // Line widths 0 to 9 go to the selected objects; 10 changes nothing.
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_LINE_WIDTH, 10, 0), 0);
  EXPECT_EQ(w->SendMessage(WM_KORVIX_TA_LINE_WIDTH, 3, 0), 1);
  CTAIndicatorBaseClass::SDrawObjectInfo widened;
  pane->GetObjectInfo(widened, 0);
  EXPECT_EQ(widened.width, 3.0f);
}

// ---- multi-chart cells ----

TEST_F(TAInputFixture, TAInputChartCellsPassNoticesToThePanel) {
  CKorvixTAPeriods periods;
  ASSERT_TRUE(periods.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &host, 0x2001));
  CKorvixTAStocks stocks;
  ASSERT_TRUE(stocks.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &host, 0x2002));
  EXPECT_EQ(periods.GetTaMainWnd()->GetTAMode(), OrderType::ETA_MODE_PERIODS);
  EXPECT_EQ(stocks.GetTaMainWnd()->GetTAMode(), OrderType::ETA_MODE_STOCKS);
  host.notices.clear();

  // A press on the chart reaches the panel while the cell pre-translates it.
  MSG press{periods.GetTaMainWnd()->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30), 0, {}};
  EXPECT_FALSE(periods.PreTranslateMessage(&press));
  press.hwnd = stocks.GetTaMainWnd()->GetSafeHwnd();
  EXPECT_FALSE(stocks.PreTranslateMessage(&press));
  EXPECT_EQ(host.Take(WM_KORVIX_TA_PERIODS_CLICK), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_TA_PERIODS_CLICK, 0x2001, 0}}));
  EXPECT_EQ(host.Take(WM_KORVIX_TA_STOCKS_CLICK), (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_TA_STOCKS_CLICK, 0x2002, 0}}));
  MSG orphan{nullptr, WM_LBUTTONDOWN, 0, 0, 0, {}};
  EXPECT_TRUE(periods.PreTranslateMessage(&orphan));

  // Step buttons (lParam 0 or 1) report the edit box's number; a typed number (2) its own.
  const int edit = periods.GetScrollBarPageEditNum();
  periods.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(-1), 0);
  periods.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, static_cast<WPARAM>(-1), 1);
  periods.SendMessage(WM_KORVIX_TA_TICKNUM_CHANGE, 50, 2);
  EXPECT_EQ(host.Take(WM_KORVIX_TA_TICKNUM_CHANGE),
            (std::vector<DataCtrlTest::SNotice>{{WM_KORVIX_TA_TICKNUM_CHANGE, edit, 0},
                                                {WM_KORVIX_TA_TICKNUM_CHANGE, edit, 1},
                                                {WM_KORVIX_TA_TICKNUM_CHANGE, 50, 2}}));

  int selected = -1;
  periods.GetPeriodList().GetCurSelect(selected);
  EXPECT_EQ(selected, StdDay);
  periods.ChangeTAPeriod(70);
  periods.GetPeriodList().GetCurSelect(selected);
  EXPECT_EQ(selected, StdDay);
  EXPECT_EQ(periods.GetCurPeriod(), StdDay);
  MSG key{stocks.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {}};
  EXPECT_EQ(stocks.TransMsgToCtrl(&key), 0);
  periods.DestroyWindow();
  stocks.DestroyWindow();
}

// ---- the window's buttons ----

TEST_F(TAInputMouseFixture, TAInputKModeButtonFollowsTheKLinePane) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(w->GetKModeComboxRect().IsRectEmpty());
  EXPECT_EQ(w->GetButtonRect(999), w->GetKModeComboxRect());
  w->SetIndicatorActive(0);
  w->ChangeIndicator(105);
  ASSERT_EQ(w->GetIndicators()[0].type, 105);
  w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(w->GetButtonRect(999).IsRectEmpty());
  EXPECT_TRUE(w->GetButtonRect(1005).IsRectEmpty());
}

TEST_F(TAInputFixture, TAInputStocksCellShowsItsBarCount) {
  StartFeed(400);
  CVeskCommodity* stock = session.Add(eMarketTSE, "2330");
  CKorvixTAMainWnd* w = Make(OrderType::ETA_MODE_STOCKS, 400, 300, false);
  ASSERT_TRUE(ShowLoaded(w, stock, 400));
  // "資料數:400" is wider than the 66-pixel period area, which grows left to hold it. The panes
  // painted next are kept off that area, so the erase alone is looked at.
  Platform::ResetRecording(w->GetSafeHwnd());
  CClientDC erase(w);
  const std::string lines =
      TestSupport::TextFitLinesWhile([&] { w->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(erase.GetSafeHdc())); });
  EXPECT_EQ(lines, "");
  const Platform::Recording r = Platform::GetRecording(w->GetSafeHwnd());
  const Platform::RecordedText* count = r.FindText("資料數:400");
  ASSERT_NE(count, nullptr);
  CRect client;
  w->GetClientRect(&client);
  EXPECT_LE(count->bounds.right, client.right);
  bool onItsBackground = false;
  for (const auto& fill : r.rects)
    onItsBackground |= fill.rect.left <= count->bounds.left && fill.rect.right >= count->bounds.right &&
                       fill.rect.right == client.right;
  EXPECT_TRUE(onItsBackground) << "the period area's fill lies under the whole count";
}

TEST_F(TAInputMouseFixture, TAInputCommodityChooserRegistersTheChosenStock) {
  CKorvixTAMainWnd* w = TAInputLoaded(400);
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[&](HWND d) {
    ::SetDlgItemText(d, CVeskStockSearchDlg::IDC_EDIT_COMMAND, "2317");
    ::SendMessage(d, WM_COMMAND, IDOK, 0);
  }};
  EXPECT_EQ(w->DoToolBtnClick(1, 0), 1);
  EXPECT_EQ(w->GetRegisterCommodity(), other->GetCommodityID());
  // Cancelled: the commodity stays.
  driver.steps.push_back([](HWND d) { ::SendMessage(d, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(w->DoToolBtnClick(1, 0), 1);
  EXPECT_EQ(w->GetRegisterCommodity(), other->GetCommodityID());
}

}  // namespace
