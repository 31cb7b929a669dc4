// The field objects a report's columns draw with: one per field, made on first use through
// CVeskFieldFactory and given back when the report clears its columns or goes away. UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

class CVeskFieldsClass;

class CVeskFieldObjects {
 public:
  CVeskFieldObjects() = default;
  CVeskFieldObjects(const CVeskFieldObjects&) = delete;
  CVeskFieldObjects& operator=(const CVeskFieldObjects&) = delete;
  ~CVeskFieldObjects() { Clear(); }

  void Clear();
  bool Has(uint32_t field) const { return m_objects.count(field) != 0; }
  CVeskFieldsClass* Find(uint32_t field) const;
  // The field's object, made now when there is none yet; nullptr for a field the factory lacks.
  CVeskFieldsClass* Ensure(uint32_t field);
  void SetWidth(uint32_t field, int characters);
  size_t size() const { return m_objects.size(); }

 private:
  std::map<uint32_t, CVeskFieldsClass*> m_objects;
};

// A report's character unit: its own font's width once it has one, else the library's unit.
int VeskReportUnitWidth(int fontWidth);
