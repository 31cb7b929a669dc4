#include <gtest/gtest.h>

#include <cstring>
#include <list>

#include "COptionTacticFactory.h"
#include "CTacticBase.h"

namespace {

struct SExpected {
  LONG id;
  const char* className;
  const char* name;
  const char* brief;
};

const SExpected kTable[] = {
    {810201, "CVeskTacticBC", "大漲策略", "預期盤勢將大漲時採用此策略"},
    {810202, "CVeskTacticSC", "不漲策略", "預期盤勢將小跌時採用此策略"},
    {810203, "CVeskTacticBP", "大跌策略", "預期盤勢將大跌時採用此策略"},
    {810204, "CVeskTacticSP", "不跌策略", "預期盤勢將小漲時採用此策略"},
    {810205, "CVeskTacticLBCHSC", "溫漲策略", "偏多操作，但上檔有壓，適用在小漲格局時"},
    {810206, "CVeskTacticHBCLSC", "溫跌作莊策略", "指數偏空但下有支撐，屬於小跌格局"},
    {810207, "CVeskTacticHBPLSP", "溫跌策略", "預期盤勢小漲，看多指數想站在賣方，但又怕風險太大，適合保守型投資人"},
    {810208, "CVeskTacticLBPHSP", "溫漲作莊策略", "預期盤勢小漲，看多指數想站在賣方，但又怕風險太大，適合保守型投資人"},
    {810209, "CVeskTacticEBCEBP", "突破策略", "預期盤勢將出現大漲或大跌採用此策略!"},
    {810210, "CVeskTacticESCESP", "盤整策略", "預期盤勢將出現大漲或大跌採用此策略!"},
    {810211, "CVeskTacticDBCDBP", "區間突破策略",
     "預期盤勢不明朗可能會出現大漲或者大跌的情形，想同時做出漲跌兩邊賺的策略!"},
    {810212, "CVeskTacticDSCDSP", "大幅盤整策略", "預期盤勢將出現大漲或大跌採用此策略!"},
};

TEST(OptionTacticFactory, ListsTheTwelveStrategiesInAscendingOrder) {
  COptionTacticFactory& factory = COptionTacticFactory::Instance();
  EXPECT_EQ(&factory, &COptionTacticFactory::Instance());
  std::list<LONG> ids = {1, 2};
  EXPECT_EQ(factory.GetTacticIdentifyIdList(ids), 1);
  std::list<LONG> expected;
  for (LONG id = 0xC5CD9; id <= 0xC5CE4; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(factory.InitMap(), 0);  // already filled
  factory.GetTacticIdentifyIdList(ids);
  EXPECT_EQ(ids.size(), 12u);
}

TEST(OptionTacticFactory, NamesBriefsAndClassesByIdentifier) {
  COptionTacticFactory& factory = COptionTacticFactory::Instance();
  for (const SExpected& e : kTable) {
    EXPECT_STREQ(factory.GetTacticName(e.id), e.name) << e.id;
    EXPECT_STREQ(factory.GetTacticBrief(e.id), e.brief) << e.id;
    CTacticBase* tactic = factory.CreateTactic(e.id);
    ASSERT_NE(tactic, nullptr) << e.id;
    EXPECT_STREQ(tactic->GetRuntimeClass()->m_lpszClassName, e.className);
    EXPECT_TRUE(tactic->IsKindOf(RUNTIME_CLASS(CTacticBase)));
    EXPECT_EQ(tactic->GetTacticCount(), 0);
    EXPECT_EQ(tactic->GetTacticLegCount(), 0);
    EXPECT_EQ(tactic->Initialize(), 1);
    EXPECT_EQ(tactic->Finalize(), 1);
    factory.DestroyTactic(tactic);
  }
}

TEST(OptionTacticFactory, StrategiesAreCreatableByClassName) {
  for (const SExpected& e : kTable) {
    CRuntimeClass* runtimeClass = CRuntimeClass::FromName(e.className);
    ASSERT_NE(runtimeClass, nullptr) << e.className;
    EXPECT_EQ(runtimeClass->m_pfnGetBaseClass(), RUNTIME_CLASS(CTacticBase));
    CObject* object = runtimeClass->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CTacticBase*>(object), nullptr);
    delete object;
  }
  EXPECT_STREQ(RUNTIME_CLASS(CTacticBase)->m_lpszClassName, "CTacticBase");
  EXPECT_EQ(RUNTIME_CLASS(CTacticBase)->CreateObject(), nullptr);  // abstract
}

TEST(OptionTacticFactory, UnknownIdentifiers) {
  COptionTacticFactory& factory = COptionTacticFactory::Instance();
  for (LONG id : {0, 810200, 810213, -1}) {
    EXPECT_EQ(factory.CreateTactic(id), nullptr) << id;
    EXPECT_EQ(factory.GetTacticName(id), nullptr) << id;
    EXPECT_EQ(factory.GetTacticBrief(id), nullptr) << id;
  }
  factory.DestroyTactic(nullptr);
}

}  // namespace
