// TAResultSeriesPane: a pane whose result is one series over its base: it has nothing to show
// while the series is empty, and clearing the pane's data clears the series before the base's.
// UI thread; owned with its pane.
#pragma once

#include "TAValueSeries.h"

template <class Base>
class TAResultSeriesPane : public Base {
 public:
  int IsCalcResultEmpty() override { return m_deqData.empty() ? 1 : 0; }
  void ClearDataContainer() override {
    m_deqData.clear();
    Base::ClearDataContainer();
  }

  const TAValueSeries& GetSeries() const { return m_deqData; }

 protected:
  TAValueSeries m_deqData;
};
