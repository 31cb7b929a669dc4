// The cell record, the width bookkeeping, the update highlight and the factory's tables.
#include <gtest/gtest.h>

#include <string>

#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"
#include "VeskFieldsConstants.h"
#include "VeskDisplayTexts.h"

namespace {

TEST(CellRecord, DefaultsAndCopies) {
  _FIELDINDIRECT r;
  EXPECT_TRUE(r.strText.IsEmpty() && r.strUnit.IsEmpty() && r.strMark.IsEmpty());
  EXPECT_EQ(r.nDrawKind, 1);
  EXPECT_EQ(r.bTailSameSize, 1);
  EXPECT_EQ(r.nMaxTailCut, 2);
  EXPECT_EQ(r.clrTail, COLORREF(-1));
  EXPECT_EQ(r.clrText | r.clrBk | r.clrMarkText | r.clrMarkBk, 0u);
  EXPECT_EQ(r.uTextFormat + r.nColorKind + r.nArrowKind + r.nTailLength + r.nTailFontHeight + r.bCenter, 0u);

  r.strText = "12.5";
  r.strUnit = "K";
  r.strMark = "AB";
  r.clrText = 5;
  r.nTailLength = 2;
  _FIELDINDIRECT copy(r);
  r.strText = "changed";
  EXPECT_STREQ(copy.strText.GetString(), "12.5");
  EXPECT_STREQ(copy.strUnit.GetString(), "K");
  EXPECT_STREQ(copy.strMark.GetString(), "AB");
  EXPECT_EQ(copy.clrText, 5u);
  EXPECT_EQ(copy.nTailLength, 2);
  _FIELDINDIRECT assigned;
  assigned = copy;
  EXPECT_STREQ(assigned.strMark.GetString(), "AB");
}

class FieldObject : public ::testing::Test {
 protected:
  void SetUp() override { m_field = CVeskFieldFactory::CreateFieldClass(0x20000); }
  void TearDown() override { CVeskFieldFactory::DestroyFieldClass(m_field); }
  CVeskFieldsClass* m_field = nullptr;
};

TEST_F(FieldObject, WidthsInCharactersAndPixels) {
  ASSERT_NE(m_field, nullptr);
  EXPECT_EQ(m_field->GetFieldWidth(), 9);  // the trade price column's width
  EXPECT_EQ(m_field->GetDefaultWidth(), 9);
  EXPECT_EQ(m_field->GetFieldWidthInPixel(8), 72);
  EXPECT_EQ(m_field->GetDefaultWidthInPixel(10), 90);
  m_field->SetFieldWidthInPixel(79, 8);
  EXPECT_EQ(m_field->GetFieldWidth(), 9);
  m_field->SetFieldWidthInPixel(7, 8);
  EXPECT_EQ(m_field->GetFieldWidth(), 0);
  m_field->SetFieldWidth(-3);
  EXPECT_EQ(m_field->GetFieldWidth(), -3);
  m_field->SetFieldWidth(9);
  const long unit = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth();
  EXPECT_EQ(m_field->GetFieldWidthInPixel(0), int(unit) * 9);
  EXPECT_EQ(m_field->GetFieldWidthInPixel(-5), int(unit) * 9);
}

TEST_F(FieldObject, UpdateHighlightOrsTheUpdateColour) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_EQ(palette->SetColor(238, 0x0000F0), 1);
  _FIELDINDIRECT r;
  r.clrBk = 0;
  m_field->TransformUpdateColor(&r);
  EXPECT_EQ(r.clrBk, 0x0000F0u);
  r.clrBk = 0x0102F3;
  m_field->TransformUpdateColor(&r);
  EXPECT_EQ(r.clrBk, 0x0102F3u);
  r.clrText = 0x10;
  m_field->TransformUpdateColor(&r);
  EXPECT_EQ(r.clrText, 0x10u);  // only the inner/outer ratio touches the text

  CVeskFieldsClass* ratio = CVeskFieldFactory::CreateFieldClass(0xF0000);
  ASSERT_NE(ratio, nullptr);
  r.clrText = 0x000001;
  r.clrBk = 0x000100;
  ratio->TransformUpdateColor(&r);
  EXPECT_EQ(r.clrText, 0x0000F1u);
  EXPECT_EQ(r.clrBk, 0x0001F0u);
  CVeskFieldFactory::DestroyFieldClass(ratio);
}

TEST_F(FieldObject, DefaultStringSetting) {
  _FIELDINDIRECT r;
  r.bTailSameSize = 0;
  r.strMark = "XY";
  m_field->SetDefaultStringSetting(&r);
  EXPECT_EQ(r.bTailSameSize, 1);
  EXPECT_TRUE(r.strMark.IsEmpty());
}

TEST(FieldFactory, CreatesWhatTheTableHolds) {
  struct Case {
    uint32_t type;
    const char* className;  // null: nothing is made
    uint32_t reported;
  } cases[] = {
      {0x0, nullptr, 0},
      {0x10000, nullptr, 0},
      {0xE0000, nullptr, 0},
      {0x20000, "CVeskTradePriceField", 0x20000},
      {0x1C0000, "CVeskPre_TickVolumeField", 0x1C0000},
      {0x20003, "CVeskPostMarketSessionVolumeField", 0x50011},
      {0x50011, "CVeskOLSPostMarketVolumeField", 0x50011},
      {0x1, "CVeskBestBidPrice1Field", 0x1},
      {0x130001, "CVeskBestAskVolume5Field", 0x130001},
      {0x140001, nullptr, 0},
      {0x2, nullptr, 0},
      {0x90004, "CVeskDpbExpandTypeField", 0x90004},
      {0x20005, nullptr, 0},
      {0xE, "CVeskTheoreticalPriceField", 0xE},
      {0x1000F, "CVeskTheoreticalPriceField", 0x1000F},
      {0x9000F, nullptr, 0},
      {0x13000F, "CVeskAskPriceIVField", 0x13000F},
      {0x10, nullptr, 0},
      {0x50010, "CVeskForeIndicatorIndexField", 0x50010},
      {0x70011, "CVeskOLSPostAskVolumeField", 0x70011},
      {0xFFFF, "CVeskStockNameField", 0xFFFF},
      {0x1BFFFF, "CVeskDummyField", 0x1BFFFF},
      {0x1CFFFF, nullptr, 0},
  };
  for (const Case& c : cases) {
    CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(c.type);
    EXPECT_EQ(field != nullptr, c.className != nullptr) << std::hex << c.type;
    const char* name = CVeskFieldFactory::GetFieldClassName(c.type);
    if (!c.className) {
      EXPECT_EQ(name, nullptr);
      continue;
    }
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(name, c.className);
    EXPECT_EQ(field->GetFieldType(), c.reported) << std::hex << c.type;
    CVeskFieldFactory::DestroyFieldClass(field);
    EXPECT_EQ(field, nullptr);
  }
  const char* ns = nullptr;
  CVeskFieldFactory::GetFieldClassName(0xE, &ns);
  EXPECT_STREQ(ns, "NS_FuturesAnalyticValuationDataFieldType");
  CVeskFieldsClass* none = nullptr;
  CVeskFieldFactory::DestroyFieldClass(none);
  EXPECT_EQ(none, nullptr);
}

TEST(FieldFactory, ColumnCaptions) {
  struct Case {
    int32_t type;
    const char* caption;  // null: no caption
  } cases[] = {
      {0xFFFF, "名稱"},       {0x1FFFF, nullptr},  {0xEFFFF, nullptr},      {0x16FFFF, nullptr},
      {0x1BFFFF, ""},         {0x2FFFF, "代號"},   {0x20000, "成交價"},     {0x2000F, nullptr},
      {0x60011, nullptr},     {0x140001, nullptr}, {0x20003, "盤後量"},     {0x50003, "開盤價"},
      {0x70004, "狀態"},      {0x30005, "未平倉量"}, {0xE, "理論價(期)"},   {0x50011, "盤後量"},
      {0x1, "最佳買進價1"},   {0x0, nullptr},      {0x1CFFFF, nullptr},
  };
  for (const Case& c : cases) {
    const char* caption = CVeskFieldFactory::GetFieldColumnName(c.type);
    if (!c.caption)
      EXPECT_EQ(caption, nullptr) << std::hex << c.type;
    else
      EXPECT_STREQ(caption, c.caption) << std::hex << c.type;
  }
  // Classes without a factory caption still name themselves.
  CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(0x2000F);
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(field->GetColumnName(), "理論價差");
  CVeskFieldFactory::DestroyFieldClass(field);
  field = CVeskFieldFactory::CreateFieldClass(0x1FFFF);
  EXPECT_STREQ(field->GetColumnName(), "名稱");
  EXPECT_EQ(field->GetFieldWidth(), 12);
  CVeskFieldFactory::DestroyFieldClass(field);
  field = CVeskFieldFactory::CreateFieldClass(0xFFFF);
  EXPECT_EQ(field->GetFieldWidth(), 8);
  EXPECT_EQ(field->GetDefaultWidth(), 10);
  CVeskFieldFactory::DestroyFieldClass(field);
}

// The ungrouped fields' default widths and the widths they start at, in characters.
TEST(FieldFactory, UngroupedWidths) {
  struct Case {
    int32_t type;
    int defaultWidth, initialWidth;
  } cases[] = {
      {0xFFFF, 10, 8},   {0x1FFFF, 12, 12}, {0x2FFFF, 8, 8},   {0x4FFFF, 13, 13}, {0xAFFFF, 8, 8},
      {0xBFFFF, 9, 9},   {0x16FFFF, 10, 8}, {0x18FFFF, 8, 8},  {0x19FFFF, 9, 9},  {0x1AFFFF, 9, 9},
  };
  for (const Case& c : cases) {
    CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(c.type);
    ASSERT_NE(field, nullptr) << std::hex << c.type;
    EXPECT_EQ(field->GetDefaultWidth(), c.defaultWidth) << std::hex << c.type;
    EXPECT_EQ(field->GetFieldWidth(), c.initialWidth) << std::hex << c.type;
    CVeskFieldFactory::DestroyFieldClass(field);
  }
}

TEST(DisplayTexts, ExactValues) {
  EXPECT_STREQ(STR_MENU_BACK, "回上一畫面\t\tEsc");
  EXPECT_STREQ(STR_MENU_ADD_FAVORITE, "加入自選股\t\t\tInsert");
  EXPECT_STREQ(STR_MENU_TO_ORDER, "帶至下單\t\t\t");
  const std::string cleared = STR_CLEAR_RELOADED;
  EXPECT_EQ(cleared.back(), ' ');
  EXPECT_STREQ(STR_NO_MARK, " ");
  EXPECT_STRNE("  ", STR_NO_MARK);
  EXPECT_STREQ(INT_TP_REPORT_CAPTIONS[0], "時 間");
  EXPECT_STREQ(TP_REPORT_CAPTIONS[5], " ");
  EXPECT_STREQ(UNGROUPED_FIELD_NAMES[25], "ContractSerise");
}

}  // namespace
