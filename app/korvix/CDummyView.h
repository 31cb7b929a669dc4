// The view a pane shows before it shows a panel: an empty area in the layout's background
// colour. UI thread; made by the frame's splitter, it ends when a panel takes its pane.
#pragma once

#include "platform/FrameWnd.h"

class CDummyView : public CView {
  DECLARE_DYNCREATE(CDummyView)

 public:
  void OnDraw(CDC* dc) override;
};
