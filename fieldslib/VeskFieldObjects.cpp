#include "VeskFieldObjects.h"

#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskFieldsClass.h"

void CVeskFieldObjects::Clear() {
  for (auto& [field, object] : m_objects) CVeskFieldFactory::DestroyFieldClass(object);
  m_objects.clear();
}

CVeskFieldsClass* CVeskFieldObjects::Find(uint32_t field) const {
  const auto found = m_objects.find(field);
  return found == m_objects.end() ? nullptr : found->second;
}

CVeskFieldsClass* CVeskFieldObjects::Ensure(uint32_t field) {
  if (CVeskFieldsClass* object = Find(field)) return object;
  CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(field);
  if (object) m_objects[field] = object;
  return object;
}

void CVeskFieldObjects::SetWidth(uint32_t field, int characters) {
  if (CVeskFieldsClass* object = Find(field)) object->SetFieldWidth(characters);
}

int VeskReportUnitWidth(int fontWidth) {
  if (fontWidth >= 1) return fontWidth;
  const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return fonts ? static_cast<int>(fonts->GetUnitWidth()) : 0;
}
