#include <gtest/gtest.h>

#include <cstring>

#include "CCommodityProperty.h"

namespace {

// The declared type of every property number 1 to 65: I = VT_I4, S = VT_BSTR, B = VT_BOOL.
constexpr const char kTypeTable[] = "IIIIISSIIIIBISIIIIIIISSIIIISSIIIISISIIIIIIIIBBBBIIIIIIIIIBBBSIIII";

VARIANT VariantOf(char kind) {
  VARIANT value;
  VariantInit(&value);
  switch (kind) {
    case 'I':
      value.vt = VT_I4;
      value.lVal = 42;
      break;
    case 'S':
      value.vt = VT_BSTR;
      value.bstrVal = "text";
      break;
    default:
      value.vt = VT_BOOL;
      value.boolVal = VARIANT_TRUE;
      break;
  }
  return value;
}

TEST(PropertyTypeTable, EveryNumberHasItsTypeAndRefusesTheOthers) {
  static_assert(sizeof kTypeTable - 1 == 65);
  for (uint32_t number = 1; number <= 65; ++number) {
    const char kind = kTypeTable[number - 1];
    const VARTYPE expected = kind == 'I' ? VT_I4 : kind == 'S' ? VT_BSTR : VT_BOOL;
    const auto id = static_cast<ECommodityProperty>(number);
    EXPECT_EQ(CCommodityProperty::GetPropertyVarEnum(id), expected) << number;
    for (char other : {'I', 'S', 'B'}) {
      CCommodityProperty bag;
      VARIANT value = VariantOf(other);
      EXPECT_EQ(bag.SetProperty(id, value), other == kind ? TRUE : FALSE) << number << other;
      EXPECT_EQ(bag.ExistProperty(id), other == kind ? TRUE : FALSE) << number << other;
      VariantClear(&value);
    }
  }
  for (uint32_t number : {0u, 66u, 0xFFFFFFFFu}) {
    const auto id = static_cast<ECommodityProperty>(number);
    EXPECT_EQ(CCommodityProperty::GetPropertyVarEnum(id), VT_EMPTY);
    CCommodityProperty bag;
    VARIANT value = VariantOf('I');
    EXPECT_FALSE(bag.SetProperty(id, value));
  }
}

TEST(PropertyTypeTable, SharedReadersOfOneProperty) {
  // The stock type stands behind every stock classification; the exchange id and the strike
  // decimals share number 20.
  EXPECT_EQ(eCPStockType, 35u);
  EXPECT_EQ(eCPStrikePriceDot, 20u);
  CCommodityProperty bag;
  EXPECT_TRUE(bag.SetProperty(eCPRefPrice, static_cast<LONG>(5)));
  EXPECT_FALSE(bag.SetProperty(eCPRefPrice, "5"));
  LONG value = 0;
  EXPECT_TRUE(bag.GetProperty(eCPRefPrice, &value));
  EXPECT_EQ(value, 5);
}

}  // namespace
