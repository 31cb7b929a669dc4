// Puts every display format back to its built-in defaults, so each test starts from the same
// look whatever an earlier test changed.
#pragma once

#include <gtest/gtest.h>

#include "FormatSetting.h"
#include "GroupedNumberFormat.h"

class FormatDefaultsTest : public ::testing::Test {
 public:
  static void RestoreAll() {
    using namespace VeskUtility;
    PriceFormat_LoadDefault();
    VolumeFormat_LoadDefault();
    CommaFormatWithDot_LoadDefault();
    DiffPriceFormat_LoadDefault();
    PercentFormatWithSign_LoadDefault();
    PercentFormat_LoadDefault();
    NumberFormat_LoadDefault();
    CommaFormat_LoadDefault();
    TimeFormat_LoadDefault();
    DateFormat_LoadDefault();
    ChangeSignFormat_LoadDefault();
    NumberConvert_LoadDefault();
    VolumeOver_LoadDefault();
    AccountFormat_LoadDefault();
    CommodityNameFormat_EnablePending(1);
  }

 protected:
  void SetUp() override { RestoreAll(); }
  void TearDown() override { RestoreAll(); }
};
