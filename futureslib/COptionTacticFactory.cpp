#include "COptionTacticFactory.h"

#include "CTacticBase.h"
#include "CVeskCallPutPairTactic.h"
#include "CVeskSingleOptionTactic.h"
#include "CVeskVerticalSpreadTactic.h"

COptionTacticFactory& COptionTacticFactory::Instance() {
  static COptionTacticFactory s_factory;
  return s_factory;
}

COptionTacticFactory::COptionTacticFactory() { InitMap(); }
COptionTacticFactory::~COptionTacticFactory() = default;

int COptionTacticFactory::InitMap() {
  if (!m_mapTactic.empty()) return 0;
  const STacticEntry table[] = {
      {RUNTIME_CLASS(CVeskTacticBC), 810201, "大漲策略", "預期盤勢將大漲時採用此策略"},
      {RUNTIME_CLASS(CVeskTacticSC), 810202, "不漲策略", "預期盤勢將小跌時採用此策略"},
      {RUNTIME_CLASS(CVeskTacticBP), 810203, "大跌策略", "預期盤勢將大跌時採用此策略"},
      {RUNTIME_CLASS(CVeskTacticSP), 810204, "不跌策略", "預期盤勢將小漲時採用此策略"},
      {RUNTIME_CLASS(CVeskTacticLBCHSC), 810205, "溫漲策略", "偏多操作，但上檔有壓，適用在小漲格局時"},
      {RUNTIME_CLASS(CVeskTacticHBCLSC), 810206, "溫跌作莊策略", "指數偏空但下有支撐，屬於小跌格局"},
      {RUNTIME_CLASS(CVeskTacticHBPLSP), 810207, "溫跌策略",
       "預期盤勢小漲，看多指數想站在賣方，但又怕風險太大，適合保守型投資人"},
      {RUNTIME_CLASS(CVeskTacticLBPHSP), 810208, "溫漲作莊策略",
       "預期盤勢小漲，看多指數想站在賣方，但又怕風險太大，適合保守型投資人"},
      {RUNTIME_CLASS(CVeskTacticEBCEBP), 810209, "突破策略", "預期盤勢將出現大漲或大跌採用此策略!"},
      {RUNTIME_CLASS(CVeskTacticESCESP), 810210, "盤整策略", "預期盤勢將出現大漲或大跌採用此策略!"},
      {RUNTIME_CLASS(CVeskTacticDBCDBP), 810211, "區間突破策略",
       "預期盤勢不明朗可能會出現大漲或者大跌的情形，想同時做出漲跌兩邊賺的策略!"},
      {RUNTIME_CLASS(CVeskTacticDSCDSP), 810212, "大幅盤整策略", "預期盤勢將出現大漲或大跌採用此策略!"},
  };
  for (const STacticEntry& entry : table) m_mapTactic.emplace(entry.nIdentifier, entry);
  return 1;
}

const COptionTacticFactory::STacticEntry* COptionTacticFactory::Find(LONG identifier) const {
  auto it = m_mapTactic.find(identifier);
  return it == m_mapTactic.end() ? nullptr : &it->second;
}

CRuntimeClass* COptionTacticFactory::GetTacticRuntimeClass(LONG identifier) const {
  const STacticEntry* entry = Find(identifier);
  return entry ? entry->pRuntimeClass : nullptr;
}

CTacticBase* COptionTacticFactory::CreateTactic(LONG identifier) const {
  CRuntimeClass* runtimeClass = GetTacticRuntimeClass(identifier);
  if (!runtimeClass) return nullptr;
  CObject* object = runtimeClass->CreateObject();
  auto* tactic = dynamic_cast<CTacticBase*>(object);
  if (!tactic) delete object;
  return tactic;
}

void COptionTacticFactory::DestroyTactic(CTacticBase* tactic) const { delete tactic; }

int COptionTacticFactory::GetTacticIdentifyIdList(std::list<LONG>& identifiers) const {
  identifiers.clear();
  for (const auto& [identifier, entry] : m_mapTactic) identifiers.push_back(identifier);
  return 1;
}

const char* COptionTacticFactory::GetTacticName(LONG identifier) const {
  const STacticEntry* entry = Find(identifier);
  return entry ? entry->strName.GetString() : nullptr;
}

const char* COptionTacticFactory::GetTacticBrief(LONG identifier) const {
  const STacticEntry* entry = Find(identifier);
  return entry ? entry->strBrief.GetString() : nullptr;
}
