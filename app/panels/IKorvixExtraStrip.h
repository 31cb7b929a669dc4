// What the panel base view needs of the main frame's extra-information strip, which lives in the
// program above the panel library: that a view is the strip, and the strip's key-help text.
#pragma once

#include "platform/CString.h"

class IKorvixExtraStrip {
 public:
  virtual ~IKorvixExtraStrip() = default;
  // The key help the strip shows for its current content (the panel log's description of it).
  virtual CString GetKeyHelpText() const = 0;
};
