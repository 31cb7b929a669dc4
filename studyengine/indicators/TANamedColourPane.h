// TANamedColourPane: over a pane of named lines (a base holding m_mapData), each line's colour
// under the line's name; finalizing the pane lets both go. UI thread; owned with its pane.
#pragma once

#include <map>

#include "CTAOscillatorPane.h"

template <class Base>
class TANamedColourPane : public Base {
 public:
  int Finalize() override {
    m_mapColor.clear();
    this->m_mapData.clear();
    return 1;
  }

 protected:
  std::map<CString, COLORREF> m_mapColor;
};
