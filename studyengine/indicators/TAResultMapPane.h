// TAResultMapPane: a pane whose results are one map of lines over its base: it has nothing to
// show while the map is empty, and clearing the pane's data clears the map before the base's.
// UI thread; owned with its pane.
#pragma once

template <class Base, class Map>
class TAResultMapPane : public Base {
 public:
  int IsCalcResultEmpty() override { return m_mapData.empty() ? 1 : 0; }
  void ClearDataContainer() override {
    m_mapData.clear();
    Base::ClearDataContainer();
  }

 protected:
  Map m_mapData;
};
