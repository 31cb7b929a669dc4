#include "CTADrswObjectFactory.h"

#include <stdexcept>

#include "CTAObjectKinds.h"
#include "platform/Exceptions.h"

CTADrswObjectFactory* CTADrswObjectFactory::m_pInstance = nullptr;
int CTADrswObjectFactory::m_bDestroyed = 0;

namespace {

struct SDrawKindRow {
  CTAObject::ETaDrawType type;
  CRuntimeClass* kind;
};

}  // namespace

CTADrswObjectFactory& CTADrswObjectFactory::Instance() {
  if (!m_pInstance) {
    if (m_bDestroyed) throw std::runtime_error("CTADrswObjectFactory Dead Reference Detected");
    // The function-local static is destroyed at exit, which marks the factory dead.
    static CTADrswObjectFactory sFactory;
    m_pInstance = &sFactory;
  }
  return *m_pInstance;
}

CTADrswObjectFactory::CTADrswObjectFactory() {
  if (!RegisterObjectClasses()) throw CUserException();
}

CTADrswObjectFactory::~CTADrswObjectFactory() {
  m_bDestroyed = 1;
  m_pInstance = nullptr;
  m_mapClasses.clear();
}

int CTADrswObjectFactory::RegisterObjectClasses() {
  if (!m_mapClasses.empty()) return 0;
  const SDrawKindRow rows[] = {
      {CTAObject::DRAW_LINE, RUNTIME_CLASS(CTAObject_Line)},
      {CTAObject::DRAW_LINE_SEGMENT, RUNTIME_CLASS(CTAObject_Line)},
      {CTAObject::DRAW_DOUBLE_LINE, RUNTIME_CLASS(CTAObject_DoubleLine)},
      {CTAObject::DRAW_HORIZONTAL_LINE, RUNTIME_CLASS(CTAObject_HVLine)},
      {CTAObject::DRAW_VERTICAL_LINE, RUNTIME_CLASS(CTAObject_HVLine)},
      {CTAObject::DRAW_RECTANGLE, RUNTIME_CLASS(CTAObject_Rectangle)},
      {CTAObject::DRAW_ELLIPSE, RUNTIME_CLASS(CTAObject_Ellipse)},
      {CTAObject::DRAW_GOLDEN_SECTION, RUNTIME_CLASS(CTAObject_GoldenSection)},
      {CTAObject::DRAW_GANN_FAN, RUNTIME_CLASS(CTAObject_GannFan)},
      {CTAObject::DRAW_PRICE_TACK, RUNTIME_CLASS(CTAObject_Tack)},
      {CTAObject::DRAW_DATE_TACK, RUNTIME_CLASS(CTAObject_Tack)},
      {CTAObject::DRAW_INTERVAL, RUNTIME_CLASS(CTAObject_2VLines)},
  };
  for (const SDrawKindRow& row : rows) m_mapClasses.emplace(row.type, row.kind);
  return 1;
}

CTAObject* CTADrswObjectFactory::CreateObjectByType(CTAObject::ETaDrawType type) const {
  const auto it = m_mapClasses.find(type);
  if (it == m_mapClasses.end() || !it->second) return nullptr;
  return static_cast<CTAObject*>(it->second->CreateObject());
}
