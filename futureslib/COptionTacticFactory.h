// The strategy factory: the table of the twelve option strategies (identifier, run-time class,
// name, brief) and their creation by identifier. One instance per process, made on first use and
// destroyed at exit; used from one thread.
#pragma once

#include <list>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CTacticBase;
struct CRuntimeClass;

class COptionTacticFactory {
 public:
  struct STacticEntry {
    CRuntimeClass* pRuntimeClass;
    LONG nIdentifier;
    CString strName;
    CString strBrief;
  };

  static COptionTacticFactory& Instance();

  // 0 and nothing changed when the table already has entries; otherwise fills it, 1.
  int InitMap();
  // A new strategy owned by the caller (free it with DestroyTactic); null for an unknown identifier.
  CTacticBase* CreateTactic(LONG identifier) const;
  void DestroyTactic(CTacticBase* tactic) const;
  // Every identifier in ascending order; 1.
  int GetTacticIdentifyIdList(std::list<LONG>& identifiers) const;
  // Owned by the factory; null for an unknown identifier.
  const char* GetTacticName(LONG identifier) const;
  const char* GetTacticBrief(LONG identifier) const;

  // The one instance is Instance's: copies would have no use.
  COptionTacticFactory(const COptionTacticFactory&) = delete;
  COptionTacticFactory& operator=(const COptionTacticFactory&) = delete;

 private:
  COptionTacticFactory();
  virtual ~COptionTacticFactory();
  CRuntimeClass* GetTacticRuntimeClass(LONG identifier) const;
  const STacticEntry* Find(LONG identifier) const;

  std::map<LONG, STacticEntry> m_mapTactic;
};
