// CTADrswObjectFactory: the process-wide table from a drawing type (CTAObject::ETaDrawType) to
// the run-time class of its kind; creates a new object of a type. Built at first use, destroyed
// at process exit (a later use throws "CTADrswObjectFactory Dead Reference Detected"). UI thread.
#pragma once

#include <map>

#include "CTAObject.h"

class CTADrswObjectFactory {
 public:
  static CTADrswObjectFactory& Instance();
  // A new object of the type's kind (default-constructed), or null for a type without one.
  CTAObject* CreateObjectByType(CTAObject::ETaDrawType type) const;
  // Fills the table; 0 when it already held entries.
  int RegisterObjectClasses();

 private:
  CTADrswObjectFactory();
  ~CTADrswObjectFactory();
  CTADrswObjectFactory(const CTADrswObjectFactory&) = delete;
  CTADrswObjectFactory& operator=(const CTADrswObjectFactory&) = delete;

  std::map<int, CRuntimeClass*> m_mapClasses;
  static CTADrswObjectFactory* m_pInstance;
  static int m_bDestroyed;
};
