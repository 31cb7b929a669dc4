// Shortened numbers in narrow cells: where the trailing digits sit for each alignment,
// measured on a headless memory device context.
#include "CellTextFit.h"

#include <gtest/gtest.h>

#include "FormatDefaults.h"
#include "platform/Gdi.h"

using namespace VeskUtility;

namespace {

class CellTextFitTest : public FormatDefaultsTest {
 protected:
  void SetUp() override {
    FormatDefaultsTest::SetUp();
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
  }
  int Width(const char* text) { return m_dc.GetTextExtent(CString(text)).cx; }
  CDC m_dc;
};

TEST_F(CellTextFitTest, VolumeFractionByAlignment) {
  const CRect cell(10, 0, 210, 20);
  CString text;
  CRect fraction;
  ASSERT_TRUE(GetShortVolumeFormateString(&m_dc, cell, 1234567, text, fraction, 2));
  EXPECT_EQ(text, "123M");
  ASSERT_GT(Width("23"), 0);
  EXPECT_EQ(fraction.right, 210 - Width("M"));
  EXPECT_EQ(fraction.left, fraction.right - Width("23"));
  EXPECT_EQ(fraction.top, 0);
  EXPECT_EQ(fraction.bottom, 20);

  ASSERT_TRUE(GetShortVolumeFormateString(&m_dc, cell, 1234567, text, fraction, 0));
  EXPECT_EQ(fraction.right, 10 + Width("123M") - Width("M"));
  EXPECT_EQ(fraction.left, fraction.right - Width("23"));

  ASSERT_TRUE(GetShortVolumeFormateString(&m_dc, cell, 1234567, text, fraction, 1));
  int shift = (200 - Width("123M")) / 2;
  EXPECT_EQ(fraction.right, 210 - Width("M") - shift);

  ASSERT_TRUE(GetShortVolumeFormateString(&m_dc, cell, 1234567, text, fraction, 7));
  EXPECT_EQ(fraction, cell);

  text = "untouched";
  EXPECT_FALSE(GetShortVolumeFormateString(&m_dc, cell, 0, text, fraction, 2));
  EXPECT_EQ(text, "untouched");
  EXPECT_FALSE(GetShortVolumeFormateString(&m_dc, cell, 999, text, fraction, 2));
  EXPECT_EQ(text, "999");
}

TEST_F(CellTextFitTest, PriceFractionAndCentredText) {
  const CRect cell(0, 0, 100, 20);
  CString text;
  CRect fraction;
  ASSERT_TRUE(GetShortPriceFormateString(&m_dc, cell, 1235, 2, 2, 0, text, fraction, 2));
  EXPECT_EQ(text, "1235");
  EXPECT_EQ(fraction.right, 100);
  EXPECT_EQ(fraction.left, 100 - Width("35"));
  EXPECT_FALSE(GetShortPriceFormateString(&m_dc, cell, 1235, 2, 0, 0, text, fraction, 2));
  EXPECT_FALSE(GetShortPriceFormateString(&m_dc, cell, 0, 2, 2, 0, text, fraction, 2));

  CRect rect(0, 0, 100, 40);
  CSize extent = m_dc.GetTextExtent(CString("AB"));
  CalculateStringRect(&m_dc, "AB", rect);
  EXPECT_EQ(rect.left, (100 - extent.cx) / 2);
  EXPECT_EQ(rect.right, 100 - (100 - extent.cx) / 2);
  EXPECT_EQ(rect.top, (40 - extent.cy) / 2);
  EXPECT_EQ(rect.bottom, 40 - (40 - extent.cy) / 2);
}

}  // namespace
