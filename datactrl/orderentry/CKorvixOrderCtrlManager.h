// The order-entry control managers: the bookkeeping of the order line's walk from control to
// control. `CKorvixOrderCtrlManager` holds the line's info bars; the stock and futures managers add
// which control belongs to which step, which control stands for each step of the walk and the
// step the user is in. Both run the same code over plain integers, each with its own enumeration.
// UI thread; the order-entry strip owns one manager per line on the heap and deletes it through
// the virtual destructor.
#pragma once

#include <iterator>
#include <map>
#include <vector>

#include "CKorvixInfoBarEx.h"

class CKorvixOrderCtrlManager {
 public:
  // What a step of the walk stands for. Callers set {-999, -1} before asking: it stays so when the
  // step has no control.
  struct SCtrlContent {
    int nCtrlID = -999;
    CKorvixInfoBarEx::EObjectStyle eObjectStyle = static_cast<CKorvixInfoBarEx::EObjectStyle>(-1);
  };

  CKorvixOrderCtrlManager() = default;
  CKorvixOrderCtrlManager(const CKorvixOrderCtrlManager&) = default;
  CKorvixOrderCtrlManager& operator=(const CKorvixOrderCtrlManager&) = default;
  virtual ~CKorvixOrderCtrlManager();

  // The bars that host the line's controls (not owned).
  void AddInfoBar(CKorvixInfoBarEx* bar) { m_infoBars.push_back(bar); }
  const std::vector<CKorvixInfoBarEx*>& GetInfoBars() const { return m_infoBars; }

 protected:
  std::vector<CKorvixInfoBarEx*> m_infoBars;
};

// The walk over integer states both managers share: -2 no state, -1 a mapped control outside the
// walk, 0 and up the steps.
class KorvixOrderStateWalk {
 public:
  static constexpr int kNoState = -2;
  static constexpr int kOutsideWalk = -1;

  void InsertAllCtrlMappingState(int ctrlId, int state);
  int GetOrderStateByCtrlID(int ctrlId, CKorvixOrderCtrlManager::SCtrlContent& content) const;
  void SetCurOrderState(int state, CKorvixOrderCtrlManager::SCtrlContent& content);
  int GetCurOrderState() const { return m_curState; }
  void GetCtrlContentByState(int state, CKorvixOrderCtrlManager::SCtrlContent& content) const;
  void AddToOrderStateList(int ctrlId, CKorvixInfoBarEx::EObjectStyle style);
  int GetNextOrderState() const;
  int GetLastOrderState() const;
  int GetCurOrderState(CKorvixOrderCtrlManager::SCtrlContent& content) const;
  // The steps of the walk in order.
  std::vector<int> GetWalk() const;

 private:
  int m_curState = kNoState;
  std::map<int, int> m_ctrlMap;
  std::map<int, CKorvixOrderCtrlManager::SCtrlContent> m_stateList;
};

// The manager of one line: the shared walk, spoken in the line's own enumeration of steps.
template <class State>
class KorvixLineCtrlManager : public CKorvixOrderCtrlManager {
 public:
  void InsertAllCtrlMappingState(int ctrlId, State state) { m_walk.InsertAllCtrlMappingState(ctrlId, state); }
  State GetOrderStateByCtrlID(int ctrlId, SCtrlContent& content) const {
    return static_cast<State>(m_walk.GetOrderStateByCtrlID(ctrlId, content));
  }
  void SetCurOrderState(State state, SCtrlContent& content) { m_walk.SetCurOrderState(state, content); }
  State GetCurOrderState() const { return static_cast<State>(m_walk.GetCurOrderState()); }
  State GetCurOrderState(SCtrlContent& content) const { return static_cast<State>(m_walk.GetCurOrderState(content)); }
  void GetCtrlContentByState(State state, SCtrlContent& content) const { m_walk.GetCtrlContentByState(state, content); }
  void AddToOrderStateList(int ctrlId, CKorvixInfoBarEx::EObjectStyle style) { m_walk.AddToOrderStateList(ctrlId, style); }
  State GetNextOrderState() const { return static_cast<State>(m_walk.GetNextOrderState()); }
  State GetLastOrderState() const { return static_cast<State>(m_walk.GetLastOrderState()); }
  std::vector<int> GetWalk() const { return m_walk.GetWalk(); }

 private:
  KorvixOrderStateWalk m_walk;
};

// The steps of each line, named in the managers below.
namespace KorvixOrderSteps {
enum ESecurityOrderState : int {
  eSecurityNone = -2, eSecurityOutside = -1, eSecurityAccount = 0, eSecurityTradeType = 1, eSecuritySymbol = 2,
  eSecurityQuantity = 3, eSecurityPriceFlag = 4, eSecurityPrice = 5, eSecurityUnit = 6, eSecurityCondition = 7,
  eSecurityOrderSource = 8
};
enum EFutureOrderState : int {
  eFutureNone = -2, eFutureOutside = -1, eFutureAccount = 0, eFutureSymbol = 1, eFutureSide = 2,
  eFutureOpenClose = 3, eFutureQuantity = 4, eFuturePriceType = 5, eFuturePrice = 6, eFutureCondition = 7
};
}  // namespace KorvixOrderSteps

class CKorvixSecurityCtrlManager : public KorvixLineCtrlManager<KorvixOrderSteps::ESecurityOrderState> {
 public:
  using ESecurityOrderState = KorvixOrderSteps::ESecurityOrderState;
  using enum KorvixOrderSteps::ESecurityOrderState;
};

class CKorvixFutureCtrlManager : public KorvixLineCtrlManager<KorvixOrderSteps::EFutureOrderState> {
 public:
  using EFutureOrderState = KorvixOrderSteps::EFutureOrderState;
  using enum KorvixOrderSteps::EFutureOrderState;

  int GetNameType() const { return m_nNameType; }
  void SetNameType(int type) { m_nNameType = type; }

 private:
  int m_nNameType = 0;
};
