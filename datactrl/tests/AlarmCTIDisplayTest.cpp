#include <gtest/gtest.h>

#include "CGlobalSetting.h"
#include "CKorvixCTIDisplay.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace AlarmCTIDisplayTests {

VeskConfig::CTILINE AlarmCTICall(int line, int state, const char* stateText, const char* second = "") {
  VeskConfig::CTILINE record;
  record.nLine = line;
  record.strText = "0223456789";
  record.nValue = state;
  record.strField[0] = stateText;
  record.strField[1] = "10:15:30";
  record.strField[2] = "王小明";
  record.strField[3] = "9801111";
  record.strField[4] = second;
  return record;
}

class AlarmCTIDisplayTest : public DataCtrlTest::Fixture {
 protected:
  void TearDown() override {
    if (box.GetSafeHwnd()) box.DestroyWindow();
    for (int line = 1; line <= 8; ++line) VeskConfig::CGlobalSetting::Instance().SetCTIData(line, VeskConfig::CTILINE{});
    DataCtrlTest::Fixture::TearDown();
  }
  void MakeBox() { ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 520, 160), &host, 20007)); }
  CString Cell(int row, int column) {
    CString text;
    box.GetGrid().GetString(row, column, text);
    return text;
  }
  static COLORREF PaletteColor(uint32_t index) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(index);
  }
  static COLORREF LayoutColor(uint32_t index) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(index);
  }
  CKorvixCTIDisplay box;
};

TEST_F(AlarmCTIDisplayTest, ARingingLineIsHighlightedUntilItsNextRecord) {
  MakeBox();
  CString title;
  box.GetWindowText(title);
  EXPECT_STREQ(title, "CTI來電顯示");
  EXPECT_STREQ(Cell(2, 0), "3");
  const VeskConfig::CTILINE ringing = AlarmCTICall(3, 1, "來電  ");
  EXPECT_EQ(box.SendMessage(WM_KORVIX_CTI_DATA, 1, reinterpret_cast<LPARAM>(&ringing)), 0);
  EXPECT_STREQ(Cell(2, 1), "10:15:30");
  EXPECT_STREQ(Cell(2, 2), "王小明 9801111");
  EXPECT_STREQ(Cell(2, 3), " ");
  EXPECT_STREQ(Cell(2, 4), "0223456789 來電  ");
  for (int column = 0; column < CKorvixCTIDisplay::kColumnCount; ++column) {
    EXPECT_EQ(box.GetGrid().GetFieldBkColor(2, column), PaletteColor(320)) << column;
    EXPECT_EQ(box.GetGrid().GetFieldBkColor(1, column), LayoutColor(4)) << "other lines stay plain";
  }
  const VeskConfig::CTILINE hungUp = AlarmCTICall(3, 2, "掛斷  ", "李小華");
  box.SendMessage(WM_KORVIX_CTI_DATA, 2, reinterpret_cast<LPARAM>(&hungUp));
  for (int column = 0; column < CKorvixCTIDisplay::kColumnCount; ++column)
    EXPECT_EQ(box.GetGrid().GetFieldBkColor(2, column), LayoutColor(4)) << column;
  EXPECT_STREQ(Cell(2, 3), "群") << "a second customer";
  EXPECT_STREQ(Cell(2, 4), "0223456789 掛斷  ");

  // A line outside 1..8 changes nothing.
  const VeskConfig::CTILINE stray = AlarmCTICall(9, 1, "來電  ");
  box.SendMessage(WM_KORVIX_CTI_DATA, 1, reinterpret_cast<LPARAM>(&stray));
  for (int row = 0; row < CKorvixCTIDisplay::kLineCount; ++row)
    EXPECT_EQ(box.GetGrid().GetFieldBkColor(row, 0), LayoutColor(4)) << row;
}

TEST_F(AlarmCTIDisplayTest, ABoxMadeAfterCallsShowsTheLastCallOfEveryLine) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetCTIData(1, AlarmCTICall(1, 3, "接聽  "));
  settings.SetCTIData(8, AlarmCTICall(8, 1, "來電  "));
  MakeBox();
  EXPECT_STREQ(Cell(0, 4), "0223456789 接聽  ");
  EXPECT_STREQ(Cell(7, 4), "0223456789 來電  ");
  EXPECT_EQ(box.GetGrid().GetFieldBkColor(7, 2), PaletteColor(320));
  EXPECT_STREQ(Cell(3, 4), "") << "a line without calls stays empty";
  EXPECT_EQ(box.GetGrid().GetFieldTextColor(0, 1), PaletteColor(324));
  EXPECT_EQ(box.GetGrid().GetFieldTextColor(1, 1), PaletteColor(308));
}

}  // namespace AlarmCTIDisplayTests
