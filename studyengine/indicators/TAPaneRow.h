// TAPaneRow: the pane of one row of a family whose panes differ only in the row their family's
// base is built with (a kind, or which of two figures); each family header names its rows' panes.
#pragma once

template <class Family, auto Row>
class TAPaneRow : public Family {
 public:
  TAPaneRow() : Family(Row) {}
};
