#include <gtest/gtest.h>

#include "CTradingField.h"
#include "TradingMessages.h"
#include "TradingType.h"

using namespace TradingType;

TEST(TradingVocabulary, FieldNamesByValue) {
  const CTradingField fields;
  const std::pair<int, const char*> cases[] = {
      {0, "未知的欄位"}, {35, "未知的欄位"}, {-1, "未知的欄位"}, {1, "員工編號"}, {2, "密碼"},
      {10, "委託數量"},  {13, "註冊碼"},    {14, "下單別"},    {23, "委託數量"}, {28, "商品代碼2"},
      {34, "密碼"}};
  for (const auto& [value, name] : cases)
    EXPECT_EQ(fields.GetFieldName(static_cast<ETradeFieldErr>(value)).str(), name) << value;
}

TEST(TradingVocabulary, FixedNumbersAndDefaults) {
  EXPECT_EQ(WM_KORVIX_TRADING_RESULT, 25132);
  EXPECT_EQ(WM_KORVIX_ORDER_LOG_RELOAD, 32785);
  EXPECT_EQ(eTradeREG, 56);
  EXPECT_EQ(eBrkDolmar, 2);
  const STradeOrderResult result;
  EXPECT_EQ(result.nCmdType, 99);
  EXPECT_EQ(result.nSuccess, 0);
  EXPECT_EQ(SPendingCmd().nCmdType, 99);
  // Copies are member by member.
  CTradingField a;
  CTradingField b = a;
  EXPECT_EQ(b.GetFieldName(eFieldPSWD).str(), "密碼");
}
