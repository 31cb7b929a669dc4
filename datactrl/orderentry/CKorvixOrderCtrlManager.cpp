#include "CKorvixOrderCtrlManager.h"

CKorvixOrderCtrlManager::~CKorvixOrderCtrlManager() { m_infoBars.clear(); }

void KorvixOrderStateWalk::InsertAllCtrlMappingState(int ctrlId, int state) { m_ctrlMap.emplace(ctrlId, state); }

int KorvixOrderStateWalk::GetOrderStateByCtrlID(int ctrlId, CKorvixOrderCtrlManager::SCtrlContent& content) const {
  const auto mapped = m_ctrlMap.find(ctrlId);
  if (mapped == m_ctrlMap.end()) return kNoState;
  GetCtrlContentByState(mapped->second, content);
  return mapped->second;
}

void KorvixOrderStateWalk::SetCurOrderState(int state, CKorvixOrderCtrlManager::SCtrlContent& content) {
  m_curState = state;
  GetCtrlContentByState(state, content);
}

void KorvixOrderStateWalk::GetCtrlContentByState(int state, CKorvixOrderCtrlManager::SCtrlContent& content) const {
  const auto entry = m_stateList.find(state);
  if (entry != m_stateList.end()) content = entry->second;
}

void KorvixOrderStateWalk::AddToOrderStateList(int ctrlId, CKorvixInfoBarEx::EObjectStyle style) {
  const auto mapped = m_ctrlMap.find(ctrlId);
  if (mapped == m_ctrlMap.end() || mapped->second == kNoState || mapped->second == kOutsideWalk) return;
  CKorvixOrderCtrlManager::SCtrlContent content;
  content.nCtrlID = ctrlId;
  content.eObjectStyle = style;
  m_stateList.emplace(mapped->second, content);
}

// A current state that is not a step of the walk (none yet, or its control missing from this
// line) answers itself rather than reading past the list.
int KorvixOrderStateWalk::GetNextOrderState() const {
  const auto at = m_stateList.find(m_curState);
  if (at == m_stateList.end()) return m_curState;
  const auto next = std::next(at);
  return next == m_stateList.end() ? m_stateList.begin()->first : next->first;
}

int KorvixOrderStateWalk::GetLastOrderState() const {
  const auto at = m_stateList.find(m_curState);
  if (at == m_stateList.end()) return m_curState;
  return at == m_stateList.begin() ? m_stateList.rbegin()->first : std::prev(at)->first;
}

int KorvixOrderStateWalk::GetCurOrderState(CKorvixOrderCtrlManager::SCtrlContent& content) const {
  GetCtrlContentByState(m_curState, content);
  return m_curState;
}

std::vector<int> KorvixOrderStateWalk::GetWalk() const {
  std::vector<int> walk;
  for (const auto& entry : m_stateList) walk.push_back(entry.first);
  return walk;
}
