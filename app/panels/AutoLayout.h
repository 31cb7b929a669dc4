// The proportional layout of a panel's child controls: each child registered by its control
// identifier with a rectangle in design coordinates (100 x 100 by default) keeps that share of
// the owner's client area. Owned by the view it lays out, on its UI thread; ends with the view.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "platform/Geometry.h"

class CWnd;

class AutoLayout {
 public:
  struct Item {
    int32_t controlId;
    int32_t left, top, right, bottom;
  };

  // A child's place in the design area: its top-left and bottom-right corners.
  struct Box {
    int id;
    CPoint topLeft, bottomRight;
  };

  explicit AutoLayout(CWnd* owner = nullptr) : owner(owner) {}

  bool AddItem(int controlId, CPoint topLeft, CPoint bottomRight);
  // A design area of width x height holding `boxes`, added in order.
  void SetDesign(int width, int height, std::initializer_list<Box> boxes);
  bool GetItemRect(int controlId, CRect& rect) const;
  // A missing point keeps that corner.
  bool SetItemRect(int controlId, const CPoint* topLeft, const CPoint* bottomRight);
  // Moves every registered child to its share of the owner's client area; result 1.
  int Apply();

  // An item's rectangle for a client area of width x height.
  CRect ScaleItem(const Item& item, int width, int height) const;

  CWnd* owner = nullptr;
  int32_t designWidth = 100;
  int32_t designHeight = 100;
  std::deque<Item> items;
};
