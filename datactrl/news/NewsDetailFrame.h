// The layout frame the two news content views share: the inner area, the title band, the
// prior and next buttons' places, the content's format rectangle from the draw ratios, and the
// standalone outer frame with its big title and back button cell. UI thread.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"

class CDC;
class CFont;
class CKorvixDrawButton;
class CVeskMemDC;
class CVeskEdit;
class CWnd;

namespace NewsDetailFrame {

struct SLayout {
  CRect inner;   // the client area, less the standalone margins
  CRect band;    // the title band at the top of the inner area
  int d = 0;     // where the rows below the band start
  CRect prior;
  CRect next;
};

SLayout Compute(const CRect& client, bool child);
// The content's format rectangle in the content box: ratio r0 of the inner width left and right.
CRect FormatRect(const SLayout& layout, const int ratio[3], bool child);
// Standalone: the outer edge, the back button in its black cell and the big title on its gradient tab.
void PaintStandaloneFrame(CVeskMemDC& dc, const CRect& client, const CString& viewTitle, CFont* titleFont,
                          CKorvixDrawButton* back);

// A user key on a content view: 5 and 6 page the content up and down (the key is then used
// up); the step to take otherwise: -1 for the prior item (11), 1 for the next (13), else 0.
int TakeUserKey(CVeskEdit* content, UINT code);

// The prior, next and back buttons of a content view, made in that order in their looks.
struct SNavButtons {
  CKorvixDrawButton* prior;
  CKorvixDrawButton* next;
  CKorvixDrawButton* back;
};
SNavButtons CreateNavButtons(CWnd* owner, UINT priorId, UINT nextId, UINT backId);
// The read-only content box of a content view in its colours.
CVeskEdit* CreateContentBox(CWnd* owner, UINT id);

}  // namespace NewsDetailFrame
