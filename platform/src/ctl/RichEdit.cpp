// The rich edit control, to the depth the program uses it: text in runs of colour, background,
// bold, italic, underline and link, appended through the selection (EM_SETCHARFORMAT then
// EM_REPLACESEL), wrapped to the width, scrolled by the window's bar and the wheel, with
// character positions (EM_POSFROMCHAR / EM_CHARFROMPOS), search (EM_FINDTEXTEX), EN_LINK for
// mouse messages over link text and EN_MSGFILTER for the mouse and key messages the parent asked
// for. Positions are byte offsets of the UTF-8 text.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ctl/TextEntry.h"

namespace Platform::Ctl {

namespace {


struct RichFormat {
  COLORREF color = 0;
  bool autoColor = true;
  COLORREF back = 0;
  bool autoBack = true;
  DWORD effects = 0;  // CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK
  bool operator==(const RichFormat& o) const {
    return color == o.color && autoColor == o.autoColor && back == o.back && autoBack == o.autoBack && effects == o.effects;
  }
};

struct MSGFILTERNOTICE {
  NMHDR nmhdr;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// The inside of one rich edit window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class RichEditControl : public TextEntryControl {
 public:
  ~RichEditControl() override {
    for (auto& [key, f] : fonts_) DeleteObject(f);
  }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;
  UINT DlgCode() const override {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (Style() & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
    return code;
  }

 private:
  struct Line {
    int start, end;  // bytes shown on this display line
  };
  std::vector<RichFormat> formats_;  // one per byte
  RichFormat default_;
  RichFormat insert_;
  bool insertSet_ = false;
  DWORD eventMask_ = 0;
  COLORREF bk_ = CLR_DEFAULT;
  int firstLine_ = 0;
  int limit_ = 32767;
  bool hideSelection_ = false;
  std::vector<Line> lines_;
  bool linesValid_ = false;
  int relayoutFrom_ = 0;  // lines_ before it still hold (text appended after them), else 0
  HFONT measuredBase_ = nullptr;
  std::map<DWORD, HFONT> fonts_;
  RECT formatRect_{};  // EM_SETRECT's rectangle, when given
  bool hasFormatRect_ = false;

  int NextChar(int pos) const {
    if (pos >= Length()) return Length();
    ++pos;
    while (pos < Length() && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(pos)]))) ++pos;
    return pos;
  }
  HFONT FontFor(DWORD effects) {
    HFONT base = Font();
    if (base != measuredBase_) {
      for (auto& [key, f] : fonts_) DeleteObject(f);
      fonts_.clear();
      measuredBase_ = base;
    }
    const DWORD key = effects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_LINK);
    if (!key) return base;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    LOGFONTA lf{};
    GetObject(base, sizeof(lf), &lf);
    if (key & CFE_BOLD) lf.lfWeight = FW_BOLD;
    if (key & CFE_ITALIC) lf.lfItalic = TRUE;
    if (key & (CFE_UNDERLINE | CFE_LINK)) lf.lfUnderline = TRUE;
    if (key & CFE_STRIKEOUT) lf.lfStrikeOut = TRUE;
    HFONT f = CreateFontIndirect(&lf);
    fonts_[key] = f;
    return f;
  }
  int RunWidth(HDC dc, int from, int to) {
    int w = 0;
    for (int i = from; i < to;) {
      int j = i + 1;
      while (j < to && formats_[static_cast<size_t>(j)] == formats_[static_cast<size_t>(i)]) ++j;
      HGDIOBJ old = SelectObject(dc, FontFor(formats_[static_cast<size_t>(i)].effects));
      w += TextWidth(dc, text_.substr(static_cast<size_t>(i), static_cast<size_t>(j - i)));
      SelectObject(dc, old);
      i = j;
    }
    return w;
  }
  const std::vector<Line>& Lines();
  int LineOf(int pos) {
    const auto& lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (pos < lines[i].end || (pos == lines[i].end && (i + 1 == lines.size() || lines[i + 1].start > pos)))
        return static_cast<int>(i);
    return static_cast<int>(lines.size()) - 1;
  }
  // Where the lines are laid out and drawn: the rectangle EM_SETRECT gave, kept inside the
  // client so no line runs wider than the window shows, else the client less a small inset.
  RECT FormatRect() {
    const RECT client = Client();
    if (!hasFormatRect_) return RECT{2, 1, client.right - 2, client.bottom - 1};
    RECT r = formatRect_;
    r.left = std::clamp(r.left, client.left, client.right);
    r.top = std::clamp(r.top, client.top, client.bottom);
    r.right = std::clamp(r.right, r.left, client.right);
    r.bottom = std::clamp(r.bottom, r.top, client.bottom);
    return r;
  }
  int Visible() {
    const RECT format = FormatRect();
    return std::max(1, static_cast<int>(format.bottom - format.top) / LineHeight());
  }
  POINT PosOf(int pos);
  int CharFromPoint(POINT p);
  void Invalidate() {
    linesValid_ = false;
    relayoutFrom_ = 0;
    Redraw();
  }
  // The end of the widest start of [from, to) no wider than `width` (to when all of it fits):
  // a doubling probe, then halving, so a long paragraph is measured a few times per line.
  int FitEnd(HDC dc, int from, int to, int width) {
    int good = from, bad = to, step = 64;
    for (;;) {
      int probe = std::min(to, good + step);
      while (probe < to && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(probe)]))) ++probe;
      if (RunWidth(dc, from, probe) > width) {
        bad = probe;
        break;
      }
      good = probe;
      if (probe == to) return to;
      step *= 2;
    }
    while (NextChar(good) < bad) {
      int mid = good + (bad - good) / 2;
      while (mid > good && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(mid)]))) --mid;
      if (mid == good) mid = NextChar(good);
      if (RunWidth(dc, from, mid) > width) bad = mid;
      else good = mid;
    }
    return good;
  }
  void UpdateScrollBar() {
    if (!(Style() & WS_VSCROLL)) return;
    const int lines = static_cast<int>(Lines().size());
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, std::max(0, lines - 1),
                  static_cast<UINT>(Visible()), firstLine_, 0};
    ::SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  void ScrollTo(int line) {
    const int lines = static_cast<int>(Lines().size());
    line = std::clamp(line, 0, std::max(0, lines - Visible()));
    if (line == firstLine_) return;
    firstLine_ = line;
    UpdateScrollBar();
    Redraw();
    if (eventMask_ & ENM_SCROLL) Command(EN_VSCROLL);
  }
  void EnsureCaretVisible() {
    const int line = LineOf(caret_);
    if (line < firstLine_) ScrollTo(line);
    else if (line >= firstLine_ + Visible()) ScrollTo(line - Visible() + 1);
  }
  RichFormat InsertionFormat() const {
    if (insertSet_) return insert_;
    if (SelStart() > 0 && SelStart() <= Length()) return formats_[static_cast<size_t>(SelStart() - 1)];
    return default_;
  }
  void Replace(int from, int to, const std::string& insert, bool notify) {
    from = Snap(from);
    to = Snap(to);
    std::string add = insert;
    const long long room = static_cast<long long>(limit_) - (Length() - (to - from));
    if (static_cast<long long>(add.size()) > room) {
      size_t keep = static_cast<size_t>(std::max<long long>(0, room));
      while (keep > 0 && keep < add.size() && IsContinuation(static_cast<unsigned char>(add[keep]))) --keep;
      add.resize(keep);
      Command(EN_MAXTEXT);
    }
    const RichFormat format = InsertionFormat();
    text_.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), add);
    formats_.erase(formats_.begin() + from, formats_.begin() + to);
    formats_.insert(formats_.begin() + from, add.size(), format);
    caret_ = anchor_ = from + static_cast<int>(add.size());
    insertSet_ = false;
    // Text added at the end leaves every line but the last as it was (unless it ends a "\r\n").
    const bool appended = from == to && from + static_cast<int>(add.size()) == Length() && linesValid_ &&
                          !lines_.empty() && !(from > 0 && text_[static_cast<size_t>(from) - 1] == '\r');
    if (appended) {
      const int last = lines_.back().start;
      lines_.pop_back();
      linesValid_ = false;
      relayoutFrom_ = last;
      Redraw();
    } else {
      Invalidate();
    }
    UpdateScrollBar();
    if (notify) {
      if (eventMask_ & ENM_UPDATE) Command(EN_UPDATE);
      if (eventMask_ & ENM_CHANGE) Command(EN_CHANGE);
    }
  }
  void ApplyFormat(RichFormat& f, const CHARFORMATA* cf) const {
    const DWORD m = cf->dwMask;
    if (m & CFM_COLOR) {
      f.autoColor = (cf->dwEffects & CFE_AUTOCOLOR) != 0;
      f.color = cf->crTextColor;
    }
    for (DWORD bit : {static_cast<DWORD>(CFM_BOLD), static_cast<DWORD>(CFM_ITALIC), static_cast<DWORD>(CFM_UNDERLINE),
                      static_cast<DWORD>(CFM_STRIKEOUT), static_cast<DWORD>(CFM_LINK)})
      if (m & bit) f.effects = (f.effects & ~bit) | (cf->dwEffects & bit);
    if (cf->cbSize >= sizeof(CHARFORMAT2A) && (m & CFM_BACKCOLOR)) {
      const auto* cf2 = static_cast<const CHARFORMAT2A*>(cf);
      f.autoBack = (cf->dwEffects & CFE_AUTOBACKCOLOR) != 0;
      f.back = cf2->crBackColor;
    }
  }
  void FillFormat(const RichFormat& f, CHARFORMATA* cf) const {
    cf->dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK;
    cf->dwEffects = f.effects | (f.autoColor ? CFE_AUTOCOLOR : 0u);
    cf->crTextColor = f.autoColor ? GetSysColor(COLOR_WINDOWTEXT) : f.color;
    if (cf->cbSize >= sizeof(CHARFORMAT2A)) {
      auto* cf2 = static_cast<CHARFORMAT2A*>(cf);
      cf->dwMask |= CFM_BACKCOLOR;
      if (f.autoBack) cf->dwEffects |= CFE_AUTOBACKCOLOR;
      cf2->crBackColor = f.back;
    }
  }
  // The run of link text around `pos`, or false.
  bool LinkAt(int pos, CHARRANGE* range) const {
    if (pos < 0 || pos >= Length() || !(formats_[static_cast<size_t>(pos)].effects & CFE_LINK)) return false;
    int a = pos, b = pos;
    while (a > 0 && (formats_[static_cast<size_t>(a - 1)].effects & CFE_LINK)) --a;
    while (b < Length() && (formats_[static_cast<size_t>(b)].effects & CFE_LINK)) ++b;
    *range = CHARRANGE{a, b};
    return true;
  }
  // EN_MSGFILTER for the messages the parent asked to see; true when it swallowed the message.
  bool Filtered(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool mouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
    const bool key = message >= WM_KEYFIRST && message <= WM_KEYLAST;
    if (!((mouse && (eventMask_ & ENM_MOUSEEVENTS)) || (key && (eventMask_ & ENM_KEYEVENTS)))) return false;
    MSGFILTERNOTICE nm{};
    nm.msg = message;
    nm.wParam = wParam;
    nm.lParam = lParam;
    return Notify(EN_MSGFILTER, &nm.nmhdr) != 0;
  }
  bool LinkNotice(UINT message, WPARAM wParam, LPARAM lParam, POINT p) {
    if (!(eventMask_ & ENM_LINK)) return false;
    const int pos = CharFromPoint(p);
    CHARRANGE range{};
    if (!LinkAt(pos, &range)) return false;
    const POINT at = PosOf(pos);
    if (p.x < at.x - 1 || p.y < at.y || p.y >= at.y + LineHeight()) return false;
    ENLINK nm{};
    nm.msg = message;
    nm.wParam = wParam;
    nm.lParam = lParam;
    nm.chrg = range;
    return Notify(EN_LINK, &nm.nmhdr) != 0;
  }
  void Char(UINT ch);
};

const std::vector<RichEditControl::Line>& RichEditControl::Lines() {
  if (linesValid_) return lines_;
  // After an append only the last line on is laid out again.
  const int from = std::min(relayoutFrom_, Length());
  if (from == 0) lines_.clear();
  relayoutFrom_ = 0;
  const RECT format = FormatRect();
  const int width = std::max(20, static_cast<int>(format.right - format.left));
  const bool wrap = (Style() & ES_MULTILINE) && !(Style() & WS_HSCROLL) && !(Style() & ES_AUTOHSCROLL);
  HDC dc = GetDC(hwnd);
  int start = from;
  for (int i = from; i <= Length(); ++i) {
    const bool end = i == Length();
    const char c = end ? '\n' : text_[static_cast<size_t>(i)];
    if (c == '\r' || c == '\n') {
      // Paragraph [start, i): broken into lines that fit, at the last space where there is one.
      int lineStart = start;
      while (wrap && lineStart < i) {
        int fit = FitEnd(dc, lineStart, i, width);
        if (fit == i) break;
        if (fit == lineStart) {
          fit = NextChar(lineStart);
        } else {
          int k = fit - 1;
          while (k >= lineStart && text_[static_cast<size_t>(k)] != ' ') --k;
          if (k >= lineStart) fit = k + 1;
        }
        lines_.push_back({lineStart, fit});
        lineStart = fit;
      }
      lines_.push_back({lineStart, i});
      if (end) break;
      if (c == '\r' && i + 1 < Length() && text_[static_cast<size_t>(i) + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  ReleaseDC(hwnd, dc);
  linesValid_ = true;
  // Laid out again (a wider box), the text can have fewer lines: the first shown stays among them.
  const int last = std::max(0, static_cast<int>(lines_.size()) - Visible());
  if (firstLine_ > last) {
    firstLine_ = last;
    UpdateScrollBar();
  }
  return lines_;
}

POINT RichEditControl::PosOf(int pos) {
  const int line = LineOf(pos);
  const auto& lines = Lines();
  HDC dc = GetDC(hwnd);
  const RECT format = FormatRect();
  const int x = format.left + RunWidth(dc, lines[static_cast<size_t>(line)].start,
                                       std::min(pos, lines[static_cast<size_t>(line)].end));
  ReleaseDC(hwnd, dc);
  return POINT{x, format.top + (line - firstLine_) * LineHeight()};
}

int RichEditControl::CharFromPoint(POINT p) {
  const auto& lines = Lines();
  const RECT format = FormatRect();
  const int line =
      std::clamp(firstLine_ + static_cast<int>(p.y - format.top) / LineHeight(), 0, static_cast<int>(lines.size()) - 1);
  const Line l = lines[static_cast<size_t>(line)];
  HDC dc = GetDC(hwnd);
  int best = l.start;
  for (int k = l.start; k < l.end; k = NextChar(k)) {
    const int left = format.left + RunWidth(dc, l.start, k), right = format.left + RunWidth(dc, l.start, NextChar(k));
    if (p.x < (left + right) / 2) break;
    best = NextChar(k);
  }
  ReleaseDC(hwnd, dc);
  return best;
}

void RichEditControl::Char(UINT ch) {
  if (ReadOnly()) return;
  const auto byte = static_cast<unsigned char>(ch);
  if (byte >= 0x80 && ch <= 0xFF) {
    std::string done;
    if (CollectUtf8Byte(byte, done)) Replace(SelStart(), SelEnd(), done, true);
    return;
  }
  DropPendingUtf8();
  if (byte == 0x08) {
    if (SelStart() != SelEnd()) Replace(SelStart(), SelEnd(), "", true);
    else if (caret_ > 0) Replace(Snap(caret_ - 1), caret_, "", true);
  } else if (byte == '\r') {
    if (Style() & ES_MULTILINE) Replace(SelStart(), SelEnd(), "\r", true);
  } else if (byte >= 0x20 && byte != 0x7F) {
    Replace(SelStart(), SelEnd(), std::string(1, static_cast<char>(byte)), true);
  }
  EnsureCaretVisible();
}

void RichEditControl::Paint(HDC dc, const RECT& client) {
  FillColor(dc, client, bk_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : bk_);
  const auto& lines = Lines();
  const int h = LineHeight();
  const bool showSel = SelStart() != SelEnd() && !hideSelection_ && (HasFocus() || (Style() & ES_NOHIDESEL));
  const RECT format = FormatRect();
  for (int line = firstLine_; line < static_cast<int>(lines.size()); ++line) {
    const int y = format.top + (line - firstLine_) * h;
    if (y >= client.bottom || y >= format.bottom) break;
    const Line l = lines[static_cast<size_t>(line)];
    int x = format.left;
    for (int i = l.start; i < l.end;) {
      int j = i + 1;
      const RichFormat& f = formats_[static_cast<size_t>(i)];
      const bool selected = showSel && i >= SelStart() && i < SelEnd();
      while (j < l.end && formats_[static_cast<size_t>(j)] == f && (showSel && j >= SelStart() && j < SelEnd()) == selected) ++j;
      const std::string run = text_.substr(static_cast<size_t>(i), static_cast<size_t>(j - i));
      HGDIOBJ old = SelectObject(dc, FontFor(f.effects));
      const int w = TextWidth(dc, run);
      COLORREF color = f.autoColor ? GetSysColor(COLOR_WINDOWTEXT) : f.color;
      if (selected) {
        FillColor(dc, RECT{x, y, x + w, y + h}, GetSysColor(COLOR_HIGHLIGHT));
        color = GetSysColor(COLOR_HIGHLIGHTTEXT);
      } else if (!f.autoBack) {
        FillColor(dc, RECT{x, y, x + w, y + h}, f.back);
      }
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, color);
      TextOut(dc, x, y, run.c_str(), static_cast<int>(run.size()));
      SetBkMode(dc, oldMode);
      SelectObject(dc, old);
      x += w;
      i = j;
    }
  }
}

LRESULT RichEditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (Filtered(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName && *cs->lpszName) Replace(0, 0, cs->lpszName, false);
      anchor_ = caret_ = 0;
      UpdateScrollBar();
      return 0;
    }
    case WM_SIZE:
      linesValid_ = false;
      relayoutFrom_ = 0;
      UpdateScrollBar();
      return 0;
    case WM_SETFONT:
      Control::Handle(message, wParam, lParam);
      Invalidate();
      UpdateScrollBar();
      return 0;
    case WM_SETTEXT:
      text_.clear();
      formats_.clear();
      anchor_ = caret_ = 0;
      firstLine_ = 0;
      insertSet_ = false;
      if (lParam) {
        const std::string text = reinterpret_cast<LPCSTR>(lParam);
        text_ = text;
        formats_.assign(text.size(), default_);
      }
      Invalidate();
      UpdateScrollBar();
      if (eventMask_ & ENM_CHANGE) Command(EN_CHANGE);
      return TRUE;
    case WM_GETTEXTLENGTH:
    case EM_GETTEXTLENGTHEX:
      return Length();
    case WM_CHAR:
      Char(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYDOWN: {
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      int pos = caret_;
      switch (wParam) {
        case VK_LEFT: pos = Snap(caret_ - 1); break;
        case VK_RIGHT: pos = NextChar(caret_); break;
        case VK_HOME: pos = Lines()[static_cast<size_t>(LineOf(caret_))].start; break;
        case VK_END: pos = Lines()[static_cast<size_t>(LineOf(caret_))].end; break;
        case VK_UP: case VK_DOWN: {
          POINT at = PosOf(caret_);
          at.y += wParam == VK_UP ? -LineHeight() : LineHeight();
          if (at.y < 0) ScrollTo(firstLine_ - 1), at.y = 1;
          pos = CharFromPoint(at);
          break;
        }
        case VK_PRIOR: ScrollTo(firstLine_ - Visible()); return 0;
        case VK_NEXT: ScrollTo(firstLine_ + Visible()); return 0;
        case VK_DELETE:
          if (!ReadOnly()) {
            if (SelStart() != SelEnd()) Replace(SelStart(), SelEnd(), "", true);
            else if (caret_ < Length()) Replace(caret_, NextChar(caret_), "", true);
          }
          return 0;
        default: return 0;
      }
      caret_ = pos;
      if (!shift) anchor_ = caret_;
      EnsureCaretVisible();
      Redraw();
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
      if (LinkNotice(message, wParam, lParam, p)) return 0;
      if (!IsWindow(hwnd)) return 0;
      if (message == WM_LBUTTONDOWN) {
        if (!HasFocus()) SetFocus(hwnd);
        caret_ = CharFromPoint(p);
        if (!(wParam & MK_SHIFT)) anchor_ = caret_;
        selecting_ = true;
        SetCapture(hwnd);
        Redraw();
      } else if (message == WM_MOUSEMOVE && selecting_) {
        caret_ = CharFromPoint(p);
        Redraw();
      } else if (message == WM_LBUTTONUP && selecting_) {
        selecting_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      } else if (message == WM_RBUTTONUP) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        DefWindowProc(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
      }
      return 0;
    case WM_VSCROLL: {
      if (lParam) return 0;
      int line = 0;
      if (VerticalScrollLine(hwnd, wParam, firstLine_, [this] { return Visible(); },
                             [this] { return static_cast<int>(Lines().size()); }, line))
        ScrollTo(line);
      return 0;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(firstLine_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA);
      return 0;
    case EM_SETEVENTMASK: {
      const DWORD old = eventMask_;
      eventMask_ = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK:
      return eventMask_;
    case EM_SETBKGNDCOLOR: {
      const COLORREF old = bk_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : bk_;
      bk_ = wParam ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      Redraw();
      return static_cast<LRESULT>(old);
    }
    case EM_SETCHARFORMAT: {
      auto* cf = reinterpret_cast<const CHARFORMATA*>(lParam);
      if (!cf || cf->cbSize < sizeof(CHARFORMATA)) return 0;
      if (wParam & SCF_ALL) {
        for (auto& f : formats_) ApplyFormat(f, cf);
        ApplyFormat(default_, cf);
      } else if (wParam & (SCF_SELECTION | SCF_WORD)) {
        if (SelStart() == SelEnd()) {
          // Only the format of what is typed or inserted next: no line changes.
          insert_ = InsertionFormat();
          ApplyFormat(insert_, cf);
          insertSet_ = true;
          return 1;
        }
        for (int i = SelStart(); i < SelEnd(); ++i) ApplyFormat(formats_[static_cast<size_t>(i)], cf);
      } else {
        ApplyFormat(default_, cf);
      }
      Invalidate();
      return 1;
    }
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMATA*>(lParam);
      if (!cf || cf->cbSize < sizeof(CHARFORMATA)) return 0;
      const RichFormat f = (wParam & SCF_SELECTION) ? (SelStart() < SelEnd() ? formats_[static_cast<size_t>(SelStart())] : InsertionFormat())
                                                    : default_;
      FillFormat(f, cf);
      return cf->dwMask;
    }
    case EM_REPLACESEL:
      Replace(SelStart(), SelEnd(), lParam ? reinterpret_cast<LPCSTR>(lParam) : "", true);
      EnsureCaretVisible();
      return 0;
    case EM_EXGETSEL:
      if (auto* out = reinterpret_cast<CHARRANGE*>(lParam)) *out = CHARRANGE{SelStart(), SelEnd()};
      return 0;
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
      return MAKELONG(std::min(SelStart(), 0xFFFF), std::min(SelEnd(), 0xFFFF));
    case EM_EXSETSEL:
    case EM_SETSEL: {
      LONG a, b;
      if (message == EM_EXSETSEL) {
        auto* in = reinterpret_cast<const CHARRANGE*>(lParam);
        if (!in) return 0;
        a = in->cpMin, b = in->cpMax;
      } else {
        a = static_cast<LONG>(static_cast<INT_PTR>(wParam)), b = static_cast<LONG>(lParam);
      }
      if (a == -1) {
        anchor_ = caret_;
      } else {
        if (b < 0 || b > Length()) b = Length();
        anchor_ = Snap(a);
        caret_ = Snap(b);
      }
      insertSet_ = false;
      Redraw();
      return SelEnd();
    }
    case EM_GETSELTEXT: {
      auto* out = reinterpret_cast<char*>(lParam);
      if (!out) return 0;
      const std::string sel = text_.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart()));
      std::memcpy(out, sel.c_str(), sel.size() + 1);
      return static_cast<LRESULT>(sel.size());
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEA*>(lParam);
      if (!range || !range->lpstrText) return 0;
      const int a = Snap(range->chrg.cpMin), b = range->chrg.cpMax < 0 ? Length() : Snap(range->chrg.cpMax);
      const std::string part = b > a ? text_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)) : std::string();
      std::memcpy(range->lpstrText, part.c_str(), part.size() + 1);
      return static_cast<LRESULT>(part.size());
    }
    case EM_FINDTEXT:
    case EM_FINDTEXTEX: {
      auto* find = reinterpret_cast<FINDTEXTEXA*>(lParam);
      if (!find || !find->lpstrText) return -1;
      std::string needle = find->lpstrText, hay = text_;
      if (needle.empty()) return -1;
      if (!(wParam & FR_MATCHCASE)) {
        for (auto& c : needle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (auto& c : hay) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      const int lo = std::clamp<int>(find->chrg.cpMin, 0, Length());
      const int hi = find->chrg.cpMax < 0 ? Length() : std::clamp<int>(find->chrg.cpMax, 0, Length());
      auto wordChar = [&](int i) { return i >= 0 && i < Length() && (std::isalnum(static_cast<unsigned char>(text_[static_cast<size_t>(i)])) || text_[static_cast<size_t>(i)] == '_'); };
      for (size_t at = hay.find(needle, static_cast<size_t>(std::min(lo, hi))); at != std::string::npos; at = hay.find(needle, at + 1)) {
        const int a = static_cast<int>(at), b = a + static_cast<int>(needle.size());
        if (b > std::max(lo, hi)) break;
        if ((wParam & FR_WHOLEWORD) && (wordChar(a - 1) || wordChar(b))) continue;
        if (message == EM_FINDTEXTEX) find->chrgText = CHARRANGE{a, b};
        return a;
      }
      return -1;
    }
    case EM_POSFROMCHAR: {
      // The rich edit form: wParam points at the point to fill, lParam is the character.
      auto* out = reinterpret_cast<POINT*>(wParam);
      const POINT at = PosOf(std::clamp(static_cast<int>(lParam), 0, Length()));
      if (out) *out = at;
      return 0;
    }
    case EM_CHARFROMPOS: {
      auto* in = reinterpret_cast<const POINT*>(lParam);
      return in ? CharFromPoint(*in) : 0;
    }
    case EM_SETRECT:
    case EM_SETRECTNP: {
      const auto* given = reinterpret_cast<const RECT*>(lParam);
      const bool had = hasFormatRect_;
      const RECT before = formatRect_;
      hasFormatRect_ = given != nullptr;
      if (given) formatRect_ = *given;
      // Set again on every paint of some owners: only a change lays the lines out anew.
      const bool same = !given || (before.left == given->left && before.top == given->top &&
                                   before.right == given->right && before.bottom == given->bottom);
      if (had == hasFormatRect_ && same) return 0;
      linesValid_ = false;
      relayoutFrom_ = 0;
      UpdateScrollBar();
      if (message == EM_SETRECT) Redraw();
      return 0;
    }
    case EM_GETRECT:
      if (auto* out = reinterpret_cast<RECT*>(lParam)) *out = FormatRect();
      return 0;
    case EM_GETSCROLLPOS:
      if (auto* out = reinterpret_cast<POINT*>(lParam)) *out = POINT{0, firstLine_ * LineHeight()};
      return 1;
    case EM_SETSCROLLPOS:
      if (auto* in = reinterpret_cast<const POINT*>(lParam)) ScrollTo(in->y / LineHeight());
      return 1;
    case EM_LINESCROLL:
      ScrollTo(firstLine_ + static_cast<int>(lParam));
      return TRUE;
    case EM_SCROLLCARET:
      EnsureCaretVisible();
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return firstLine_;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(Lines().size());
    case EM_LINEINDEX: {
      int line = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (line < 0) line = LineOf(caret_);
      const auto& lines = Lines();
      return line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)].start : -1;
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
      const int pos = static_cast<int>(message == EM_EXLINEFROMCHAR ? lParam : static_cast<LPARAM>(static_cast<INT_PTR>(wParam)));
      return LineOf(pos < 0 ? caret_ : std::min(pos, Length()));
    }
    case EM_LINELENGTH: {
      const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
      const Line l = Lines()[static_cast<size_t>(LineOf(pos < 0 ? caret_ : std::min(pos, Length())))];
      return l.end - l.start;
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT:
      limit_ = (message == EM_EXLIMITTEXT ? lParam : static_cast<LPARAM>(wParam)) ? static_cast<int>(message == EM_EXLIMITTEXT ? lParam : static_cast<LPARAM>(wParam)) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return limit_;
    case EM_SETREADONLY:
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (Style() | ES_READONLY) : (Style() & ~static_cast<DWORD>(ES_READONLY))));
      return TRUE;
    case EM_SETOPTIONS: {
      if (lParam & ECO_READONLY)
        SendMessage(hwnd, EM_SETREADONLY, wParam == ECOOP_SET || wParam == ECOOP_OR, 0);
      return static_cast<LRESULT>(Style() & ECO_READONLY);
    }
    case EM_GETOPTIONS:
      return static_cast<LRESULT>(Style() & ECO_READONLY);
    case EM_HIDESELECTION:
      hideSelection_ = wParam != 0;
      Redraw();
      return 0;
    case EM_AUTOURLDETECT:
      return 0;
    case EM_CANPASTE:
      return FALSE;
    default:
      return TextEntryControl::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewRichEdit() { return new RichEditControl; }

}  // namespace Platform::Ctl
