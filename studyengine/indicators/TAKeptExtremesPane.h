// TAKeptExtremesPane: a line pane that gathers its page's extremes while it calculates (its
// Calculate begins m_sExtremes and adds the slots it writes): the range comes from them while
// they hold, else from the base's scan of the lines, and clearing the pane's data lets them go.
// UI thread; owned with its pane.
#pragma once

#include "TALineLanes.h"

template <class Base>
class TAKeptExtremesPane : public Base {
 public:
  void CalcRangerLimit() override {
    if (!m_sExtremes.Valid()) {
      Base::CalcRangerLimit();
      return;
    }
    this->TakeTickPass();  // the kit's range would take it
    m_sExtremes.TakeRange(this->m_mapData, this->m_nRangeMax, this->m_nRangeMin);
  }
  void ClearDataContainer() override {
    m_sExtremes.Invalidate();
    Base::ClearDataContainer();
  }

 protected:
  TALineLanes::CPageExtremes m_sExtremes;
};
