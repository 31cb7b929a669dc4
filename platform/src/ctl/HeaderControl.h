// The header control's inside, shared with the list view that owns one (it reads the columns'
// widths and order straight from here). UI thread of the window.
#pragma once

#include <string>
#include <vector>

#include "ctl/ControlCore.h"

namespace Platform::Ctl {

// The inside of one header window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class HeaderControl : public Control {
 public:
  struct Item {
    std::string text;
    bool callbackText = false;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = 0;
    HBITMAP bitmap = nullptr;
  };
  std::vector<Item> items;
  std::vector<int> order;  // display position -> item index
  HIMAGELIST images = nullptr;
  int originX = 0;  // the owner's horizontal scroll (items are drawn shifted left by it)

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool AsksNotifyFormat() const override { return true; }
  int Height();
  // The item's rectangle in client coordinates (empty for a bad index).
  RECT ItemRect(int index) const;
  int TotalWidth() const;
  int Count() const { return static_cast<int>(items.size()); }
  // Sets fields of an item with HDN_ITEMCHANGING (which may refuse) and HDN_ITEMCHANGED.
  bool SetItem(int index, const HDITEMA& item, bool notify);

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  enum class Mode { kNone, kPress, kTrack, kDrag };
  Mode mode_ = Mode::kNone;
  int active_ = -1;  // the pressed, tracked or dragged item
  int pressX_ = 0;
  int trackLeft_ = 0;
  int trackWidth_ = 0;
  int dragX_ = 0;
  int hot_ = -1;

  int Insert(int index, const HDITEMA* item);
  bool Delete(int index);
  void Fill(int index, HDITEMA* out) const;
  LRESULT NotifyItem(UINT code, int index, HDITEMA* item, int button = 0) const;
  void HitTest(HDHITTESTINFO* info) const;
  int DropPosition(int x) const;
  void Changed() const;
  void MouseDown(POINT p);
  void MouseMove(POINT p, bool buttonDown);
  void MouseUp(POINT p);
  void DoubleClick(POINT p);
};

}  // namespace Platform::Ctl
