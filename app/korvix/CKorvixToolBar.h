// The main frame's tool bar: one button per item of the panel registry's tool-bar list, in its
// order, each with the picture of the item's icon file (when there is one), a short caption and
// the item's quick code as its command, which the frame turns into its page. UI thread; a member
// of its frame, its window ends with the frame's.
#pragma once

#include <vector>

#include "PanelRegistry.h"
#include "platform/FrameWnd.h"
#include "platform/Image.h"
#include "PanelViewMessages.h"

// Sent to every main frame when the user changed the tool-bar list.

class CKorvixToolBar : public CToolBar {
 public:
  static constexpr int kIconSize = 16;

  CKorvixToolBar() = default;
  ~CKorvixToolBar() override;

  // The bar along the top of the frame, still without buttons.
  BOOL CreateIn(CFrameWnd* frame);
  // Removes every button and makes one per item, in order.
  void LoadItems(const std::vector<ToolBarItem>& items);
  // The caption of an item: the page's own name (the last field of its page text), the code when
  // the code has no page text.
  static CString CaptionOf(const ToolBarItem& item);
  // The picture index of a button, -1 when its icon file was missing or unreadable.
  int GetButtonImage(int index) const;

 private:
  CImageList m_images;
};
