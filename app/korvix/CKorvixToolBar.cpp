#include "CKorvixToolBar.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

CKorvixToolBar::~CKorvixToolBar() {
  if (GetSafeHwnd()) GetToolBarCtrl().SetImageList(nullptr);
}

BOOL CKorvixToolBar::CreateIn(CFrameWnd* frame) {
  // Dynamic: in a narrow frame the buttons wrap in rows rather than run past its edge.
  if (!Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR)) return FALSE;
  m_images.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 16, 4);
  GetToolBarCtrl().SetImageList(&m_images);
  GetToolBarCtrl().SetBitmapSize(CSize(kIconSize, kIconSize));
  return TRUE;
}

CString CKorvixToolBar::CaptionOf(const ToolBarItem& item) {
  CString caption = item.text;
  const int comma = caption.ReverseFind(',');
  if (comma >= 0) caption = caption.Mid(comma + 1);
  if (caption.IsEmpty()) caption.Format("%d", item.quickCode);
  return caption;
}

int CKorvixToolBar::GetButtonImage(int index) const {
  UINT id = 0, style = 0;
  int image = -1;
  GetButtonInfo(index, id, style, image);
  return image;
}

void CKorvixToolBar::LoadItems(const std::vector<ToolBarItem>& items) {
  CToolBarCtrl& ctrl = GetToolBarCtrl();
  while (ctrl.GetButtonCount() > 0) ctrl.DeleteButton(0);
  m_images.Remove(-1);

  std::vector<CString> captions;
  std::vector<TBBUTTON> buttons;
  captions.reserve(items.size());
  for (const ToolBarItem& item : items) captions.push_back(CaptionOf(item));
  for (size_t i = 0; i < items.size(); ++i) {
    const ToolBarItem& item = items[i];
    int image = I_IMAGENONE;
    if (!item.iconPath.IsEmpty() && PathFileExists(item.iconPath)) {
      if (HICON icon = static_cast<HICON>(
              ::LoadImage(nullptr, item.iconPath, IMAGE_ICON, kIconSize, kIconSize, LR_LOADFROMFILE))) {
        image = m_images.Add(icon);
        ::DestroyIcon(icon);
      }
    }
    buttons.push_back(TBBUTTON{image, item.quickCode, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, 0,
                               reinterpret_cast<INT_PTR>(captions[i].GetString())});
  }
  // Each button as wide as its own caption needs: the bar's eleven fit in one row of the frame.
  ctrl.SetButtonSize(CSize(kIconSize + 12, kIconSize + 24));
  if (!buttons.empty()) ctrl.AddButtons(static_cast<int>(buttons.size()), buttons.data());
}
