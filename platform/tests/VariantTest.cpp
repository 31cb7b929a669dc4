#include <gtest/gtest.h>

#include "platform/Variant.h"

TEST(Variant, CoercionBetweenNumbersTextAndBool) {
  VARIANT out;
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant("  -42")), 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, -42);
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant("12ab")), 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant(2.5)), 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 2);  // halves go to the even neighbour
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant(3.5)), 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 4);
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant(70000)), 0, VT_I2), DISP_E_OVERFLOW);
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant(-7)), 0, VT_BSTR), S_OK);
  EXPECT_EQ(out.bstrVal, "-7");
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant(true)), 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, -1);
  EXPECT_EQ(VariantChangeType(&out, &static_cast<const VARIANT&>(COleVariant("true")), 0, VT_BOOL), S_OK);
  EXPECT_EQ(out.boolVal, VARIANT_TRUE);
}

TEST(Variant, EqualityNeedsTypeAndValue) {
  EXPECT_EQ(COleVariant(5), COleVariant(5));
  EXPECT_NE(COleVariant(5), COleVariant(5u));  // VT_I4 against VT_UI4
  EXPECT_EQ(COleVariant("台"), COleVariant(CString("台")));
  COleVariant v(5);
  v.Clear();
  EXPECT_EQ(v.vt, VT_EMPTY);
}
