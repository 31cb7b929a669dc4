// Statics: text (aligned, with ellipsis and prefix handling), icons, bitmaps, rectangles, frames,
// etched lines and owner-drawn ones. With SS_NOTIFY clicks go to the parent as STN_CLICKED and
// STN_DBLCLK. The parent chooses colours through WM_CTLCOLORSTATIC.
#include "ctl/ControlCore.h"
#include "platform/Image.h"

namespace Platform::Ctl {

namespace {

// The inside of one static window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class StaticControl : public Control {
 public:
  StaticControl() : Control(DLGC_STATIC) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY) Command(message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        return 0;
      case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        Redraw();
        return r;
      }
      case WM_ENABLE:
        if (Style() & SS_NOTIFY) Command(wParam ? STN_ENABLE : STN_DISABLE);
        Redraw();
        return 0;
      case STM_SETICON:
        return Set(reinterpret_cast<HANDLE>(wParam), IMAGE_ICON);
      case STM_GETICON:
        return imageType_ == IMAGE_ICON ? reinterpret_cast<LRESULT>(image_) : 0;
      case STM_SETIMAGE:
        return Set(reinterpret_cast<HANDLE>(lParam), static_cast<UINT>(wParam));
      case STM_GETIMAGE:
        return static_cast<UINT>(wParam) == imageType_ ? reinterpret_cast<LRESULT>(image_) : 0;
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

 protected:
  void Paint(HDC dc, const RECT& client) override {
    const DWORD style = Style();
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
      DRAWITEMSTRUCT dis{ODT_STATIC, Id(), 0, ODA_DRAWENTIRE, Enabled() ? 0u : static_cast<UINT>(ODS_DISABLED), hwnd, dc,
                         client, 0};
      if (HWND parent = Parent()) SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis));
      return;
    }
    HBRUSH brush = CtlColor(dc, WM_CTLCOLORSTATIC);
    switch (type) {
      case SS_BLACKRECT: FillColor(dc, client, GetSysColor(COLOR_3DDKSHADOW)); return;
      case SS_GRAYRECT: FillColor(dc, client, GetSysColor(COLOR_BTNSHADOW)); return;
      case SS_WHITERECT: FillColor(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
      case SS_BLACKFRAME: FrameColor(dc, client, GetSysColor(COLOR_3DDKSHADOW)); return;
      case SS_GRAYFRAME: FrameColor(dc, client, GetSysColor(COLOR_BTNSHADOW)); return;
      case SS_WHITEFRAME: FrameColor(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
      case SS_ETCHEDHORZ: { RECT r = client; DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return; }
      case SS_ETCHEDVERT: { RECT r = client; DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return; }
      case SS_ETCHEDFRAME: { RECT r = client; DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return; }
      default: break;
    }
    FillRect(dc, &client, brush);
    if (type == SS_ICON || type == SS_BITMAP) {
      const SIZE size = ImageSize(image_, imageType_);
      int x = client.left, y = client.top;
      if (style & SS_CENTERIMAGE) x = (client.right - size.cx) / 2, y = (client.bottom - size.cy) / 2;
      else if (style & SS_RIGHTJUST) x = client.right - size.cx;
      DrawImage(dc, image_, imageType_, x, y);
      return;
    }
    UINT format = DT_EXPANDTABS;
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
    // SS_LEFT, SS_CENTER and SS_RIGHT wrap at words; the other text kinds keep one line.
    if ((type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !(style & SS_CENTERIMAGE)) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    if (style & SS_CENTERIMAGE) format |= DT_VCENTER;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    switch (style & SS_ELLIPSISMASK) {
      case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS | DT_SINGLELINE; break;
      case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS | DT_SINGLELINE; break;
      case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS | DT_SINGLELINE; break;
      default: break;
    }
    RECT r = client;
    if (style & SS_SUNKEN) {
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    // Colours as the parent left them in the DC (text colour, background mode).
    if (!Enabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::string text = Text();
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  }

 private:
  HANDLE image_ = nullptr;
  UINT imageType_ = IMAGE_BITMAP;

  LRESULT Set(HANDLE image, UINT type) {
    HANDLE old = imageType_ == type ? image_ : nullptr;
    image_ = image;
    imageType_ = type;
    Redraw();
    return reinterpret_cast<LRESULT>(old);
  }
};

}  // namespace

Control* NewStatic() { return new StaticControl; }

}  // namespace Platform::Ctl
