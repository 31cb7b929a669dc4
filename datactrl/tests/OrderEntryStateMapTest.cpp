// The order line's state map: which control belongs to which step, the content a step stands
// for, and the walk that wraps around at both ends, for the stock and the futures managers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CKorvixInfoBarEx.h"
#include "CKorvixOrderCtrlManager.h"

namespace {

using SecMgr = CKorvixSecurityCtrlManager;
using Content = CKorvixOrderCtrlManager::SCtrlContent;

struct OrderEntryStateMapRow {
  int ctrlId;
  int state;
  CKorvixInfoBarEx::EObjectStyle style;
};

// The stock order line as the strip builds it.
const OrderEntryStateMapRow kOrderEntryStockLine[] = {
    {215, 0, CKorvixInfoBarEx::eObjectEdit},         {100, -1, CKorvixInfoBarEx::eObjectText},
    {101, 1, CKorvixInfoBarEx::eObjectCombobox},     {102, 2, CKorvixInfoBarEx::eObjectEdit},
    {103, -1, CKorvixInfoBarEx::eObjectText},        {104, 3, CKorvixInfoBarEx::eObjectCompositeEdit},
    {105, 4, CKorvixInfoBarEx::eObjectCombobox},     {106, 5, CKorvixInfoBarEx::eObjectCompositeEdit},
    {107, 6, CKorvixInfoBarEx::eObjectCombobox},     {108, 7, CKorvixInfoBarEx::eObjectCombobox},
    {110, 8, CKorvixInfoBarEx::eObjectCombobox},
};

void OrderEntryFillStockLine(SecMgr& manager) {
  for (const OrderEntryStateMapRow& row : kOrderEntryStockLine)
    manager.InsertAllCtrlMappingState(row.ctrlId, static_cast<SecMgr::ESecurityOrderState>(row.state));
  for (const OrderEntryStateMapRow& row : kOrderEntryStockLine) manager.AddToOrderStateList(row.ctrlId, row.style);
}

bool OrderEntryContentIs(const Content& content, int ctrlId, int style) {
  return content.nCtrlID == ctrlId && static_cast<int>(content.eObjectStyle) == style;
}

TEST(OrderEntryStateMap, LookupsByControlLeaveTheContentAloneOutsideTheWalk) {
  SecMgr manager;
  OrderEntryFillStockLine(manager);
  struct Case {
    int ctrlId;
    int state;
    int wantCtrl;
    int wantStyle;
  };
  const Case cases[] = {
      {109, -2, -999, -1},  // not an order control
      {100, -1, -999, -1},  // a text cell of the line
      {103, -1, -999, -1},
      {215, 0, 215, 1},
      {104, 3, 104, 2},
      {110, 8, 110, 0},
  };
  for (const Case& c : cases) {
    Content content;
    EXPECT_EQ(manager.GetOrderStateByCtrlID(c.ctrlId, content), c.state) << c.ctrlId;
    EXPECT_TRUE(OrderEntryContentIs(content, c.wantCtrl, c.wantStyle)) << c.ctrlId;
  }
  // The first mapping of a control stays.
  manager.InsertAllCtrlMappingState(104, SecMgr::eSecurityPrice);
  Content content;
  EXPECT_EQ(manager.GetOrderStateByCtrlID(104, content), SecMgr::eSecurityQuantity);
  EXPECT_EQ(manager.GetWalk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(OrderEntryStateMap, SettingTheCurrentStepGivesItsControlAndTheWalkWrapsAtBothEnds) {
  SecMgr manager;
  Content untouched;
  // Nothing built yet: no step, and the neighbours of no step are that step.
  EXPECT_EQ(manager.GetCurOrderState(), SecMgr::eSecurityNone);
  EXPECT_EQ(manager.GetNextOrderState(), SecMgr::eSecurityNone);
  EXPECT_EQ(manager.GetLastOrderState(), SecMgr::eSecurityNone);
  OrderEntryFillStockLine(manager);

  Content price;
  manager.SetCurOrderState(SecMgr::eSecurityPrice, price);
  EXPECT_TRUE(OrderEntryContentIs(price, 106, CKorvixInfoBarEx::eObjectCompositeEdit));
  EXPECT_EQ(manager.GetCurOrderState(), SecMgr::eSecurityPrice);
  Content current;
  EXPECT_EQ(manager.GetCurOrderState(current), SecMgr::eSecurityPrice);
  EXPECT_EQ(current.nCtrlID, 106);

  manager.SetCurOrderState(SecMgr::eSecurityNone, untouched);
  EXPECT_TRUE(OrderEntryContentIs(untouched, -999, -1));
  EXPECT_EQ(manager.GetCurOrderState(), SecMgr::eSecurityNone);
  EXPECT_EQ(manager.GetNextOrderState(), SecMgr::eSecurityNone);

  Content step;
  manager.SetCurOrderState(SecMgr::eSecurityOrderSource, step);
  EXPECT_EQ(manager.GetNextOrderState(), SecMgr::eSecurityAccount);
  EXPECT_EQ(manager.GetLastOrderState(), SecMgr::eSecurityCondition);
  manager.SetCurOrderState(SecMgr::eSecurityAccount, step);
  EXPECT_EQ(manager.GetLastOrderState(), SecMgr::eSecurityOrderSource);
  EXPECT_EQ(manager.GetNextOrderState(), SecMgr::eSecurityTradeType);

  // A copy walks alike, and on its own.
  const SecMgr copy(manager);
  EXPECT_EQ(copy.GetCurOrderState(), SecMgr::eSecurityAccount);
  EXPECT_EQ(copy.GetNextOrderState(), SecMgr::eSecurityTradeType);
  EXPECT_EQ(copy.GetWalk(), manager.GetWalk());
  manager.SetCurOrderState(SecMgr::eSecurityUnit, step);
  EXPECT_EQ(copy.GetCurOrderState(), SecMgr::eSecurityAccount);
}

TEST(OrderEntryStateMap, TheFuturesWalkSkipsTheStepsItsLineLacks) {
  auto manager = std::make_unique<CKorvixFutureCtrlManager>();
  using F = CKorvixFutureCtrlManager;
  EXPECT_EQ(manager->GetNameType(), 0);
  // A line without the typed symbol: the walk goes from the account straight to the side.
  const int controls[][2] = {{301, F::eFutureAccount}, {302, F::eFutureSymbol}, {303, F::eFutureSide},
                             {304, F::eFutureOpenClose}, {305, F::eFutureQuantity}};
  for (const auto& row : controls) manager->InsertAllCtrlMappingState(row[0], static_cast<F::EFutureOrderState>(row[1]));
  for (int id : {301, 303, 304, 305, 399}) manager->AddToOrderStateList(id, CKorvixInfoBarEx::eObjectCombobox);
  Content content;
  manager->SetCurOrderState(F::eFutureAccount, content);
  EXPECT_EQ(manager->GetNextOrderState(), F::eFutureSide);
  // A step the line does not have answers itself, never a neighbour.
  Content symbol;
  manager->SetCurOrderState(F::eFutureSymbol, symbol);
  EXPECT_TRUE(OrderEntryContentIs(symbol, -999, -1));
  EXPECT_EQ(manager->GetNextOrderState(), F::eFutureSymbol);
  EXPECT_EQ(manager->GetLastOrderState(), F::eFutureSymbol);
  std::unique_ptr<CKorvixOrderCtrlManager> base = std::move(manager);  // deleted through the base
}

}  // namespace
