// The edit control: single-line (scrolling sideways to keep the caret in view) and multi-line
// (lines broken at "\r\n"), selection by mouse and keys, a one-step undo, a length limit, read
// only, digits only, upper/lower case, and the password style, which draws a mask character
// for every character and never lets its text into the window's title, the recording or a copy.
// Positions are byte offsets of the UTF-8 text, always on character boundaries.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/TextEntry.h"
#include "platform/Clipboard.h"
#include "platform/Utf.h"

namespace Platform::Ctl {

namespace {

constexpr int kEditDefaultLimit = 0x7FFFFFFE;

// The selection as CF_TEXT (UTF-8 here, as every narrow text of the layer).
bool EditCopyToClipboard(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  bool done = false;
  if (EmptyClipboard()) {
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
      auto* bytes = static_cast<char*>(GlobalLock(block));
      std::memcpy(bytes, text.c_str(), text.size() + 1);
      GlobalUnlock(block);
      done = SetClipboardData(CF_TEXT, block) != nullptr;
      if (!done) GlobalFree(block);
    }
  }
  CloseClipboard();
  return done;
}

bool EditTextFromClipboard(HWND owner, std::string& text) {
  if (!OpenClipboard(owner)) return false;
  bool found = false;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
      text.assign(bytes, strnlen(bytes, GlobalSize(block)));
      GlobalUnlock(block);
      found = true;
    }
  }
  CloseClipboard();
  return found;
}

// The inside of one edit window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class EditControl : public TextEntryControl {
 public:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc, const RECT& client) override;
  UINT DlgCode() const override {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (Multi()) code |= DLGC_WANTALLKEYS;
    return code;
  }

 private:
  int limit_ = kEditDefaultLimit;
  bool modified_ = false;
  int scrollX_ = 0;
  int firstLine_ = 0;
  int marginLeft_ = 2, marginRight_ = 2;
  char passwordChar_ = '*';
  std::string undoText_;
  int undoAnchor_ = 0, undoCaret_ = 0;
  bool canUndo_ = false;
  bool hasRect_ = false;
  mutable std::vector<int> lineEnds_;  // the line ends of the last LineStarts
  RECT rect_{};

  bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
  bool Password() const { return (Style() & ES_PASSWORD) && passwordChar_ && !Multi(); }
  int Prev(int pos) const {
    if (pos <= 0) return 0;
    --pos;
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(pos)]))) --pos;
    if (pos > 0 && text_[static_cast<size_t>(pos)] == '\n' && text_[static_cast<size_t>(pos) - 1] == '\r') --pos;
    return pos;
  }
  int Next(int pos) const {
    if (pos >= Length()) return Length();
    if (text_[static_cast<size_t>(pos)] == '\r' && pos + 1 < Length() && text_[static_cast<size_t>(pos) + 1] == '\n')
      return pos + 2;
    ++pos;
    while (pos < Length() && IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(pos)]))) ++pos;
    return pos;
  }

  // Lines: start offsets; a line ends before its "\r\n" (or "\n"), or where it is wrapped: a
  // multi-line edit that does not scroll sideways breaks its lines to the width, after a space
  // when one fits. The ends are kept beside the starts of the last call.
  std::vector<int> LineStarts() const {
    std::vector<int> starts{0};
    lineEnds_.clear();
    if (!Multi()) {
      lineEnds_.push_back(Length());
      return starts;
    }
    const bool wrap = !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL));
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    int room = 0;
    if (wrap) {
      dc = GetDC(hwnd);
      old = SelectObject(dc, Font());
      const RECT r = FormatRect();
      room = std::max(8, static_cast<int>(r.right - r.left));
    }
    int start = 0;
    for (int i = 0; i <= Length(); ++i) {
      const bool end = i == Length();
      if (!end && text_[static_cast<size_t>(i)] != '\n') continue;
      const int paragraphEnd = (!end && i > start && text_[static_cast<size_t>(i) - 1] == '\r') ? i - 1 : i;
      int lineStart = start;
      while (wrap && lineStart < paragraphEnd && Width(dc, lineStart, paragraphEnd) > room) {
        int fit = lineStart, afterSpace = -1;
        for (int k = lineStart; k < paragraphEnd; k = Next(k)) {
          if (Width(dc, lineStart, Next(k)) > room) break;
          fit = Next(k);
          if (text_[static_cast<size_t>(k)] == ' ') afterSpace = fit;
        }
        if (fit == lineStart) fit = Next(lineStart);
        if (afterSpace > lineStart && fit < paragraphEnd) fit = afterSpace;
        lineEnds_.push_back(fit);
        starts.push_back(fit);
        lineStart = fit;
      }
      lineEnds_.push_back(paragraphEnd);
      if (end) break;
      starts.push_back(i + 1);
      start = i + 1;
    }
    if (dc) {
      SelectObject(dc, old);
      ReleaseDC(hwnd, dc);
    }
    return starts;
  }
  int LineEnd(const std::vector<int>& starts, int line) const {
    if (static_cast<size_t>(line) < lineEnds_.size() && lineEnds_.size() == starts.size())
      return lineEnds_[static_cast<size_t>(line)];
    return Length();
  }
  int LineOf(const std::vector<int>& starts, int pos) const {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
  }
  std::string Shown(int from, int to) const {
    if (!Password()) return text_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    int chars = 0;
    for (int i = from; i < to; ++i) chars += !IsContinuation(static_cast<unsigned char>(text_[static_cast<size_t>(i)]));
    return std::string(static_cast<size_t>(chars), passwordChar_);
  }
  RECT FormatRect() const {
    if (hasRect_) return rect_;
    RECT r = Client();
    r.left += marginLeft_;
    r.right -= marginRight_;
    if (Multi()) r.top += 1;
    return r;
  }
  int LineTop(int line) {
    const RECT r = FormatRect();
    if (!Multi()) return r.top + std::max(0, (r.bottom - r.top - LineHeight()) / 2);
    return r.top + (line - firstLine_) * LineHeight();
  }
  int Width(HDC dc, int from, int to) const { return TextWidth(dc, Shown(from, to)); }
  // The left edge of a line's text (alignment of a single line that fits).
  int LineX(HDC dc, const std::vector<int>& starts, int line) const {
    const RECT r = FormatRect();
    if (Multi()) return r.left - scrollX_;
    const int w = Width(dc, starts[static_cast<size_t>(line)], LineEnd(starts, line));
    const int room = r.right - r.left;
    if (w < room && (Style() & ES_RIGHT)) return r.right - w;
    if (w < room && (Style() & ES_CENTER)) return r.left + (room - w) / 2;
    return r.left - scrollX_;
  }
  POINT PosOf(int pos);
  int CharFromPoint(POINT p);
  void EnsureCaretVisible();
  void UpdateScrollBars();
  void SyncTitle() {
    // The window's title mirrors the text, except a password's.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Password() ? "" : text_.c_str()));
  }
  bool Replace(int from, int to, std::string insert, bool notify);
  void Typed(const std::string& chars);
  void Char(UINT ch);
  void Key(UINT vk);
  void Move(int pos, bool extend) {
    caret_ = Snap(pos);
    if (!extend) anchor_ = caret_;
    EnsureCaretVisible();
    Redraw();
  }
};

POINT EditControl::PosOf(int pos) {
  const auto starts = LineStarts();
  const int line = LineOf(starts, pos);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, Font());
  const int x = LineX(dc, starts, line) + Width(dc, starts[static_cast<size_t>(line)], pos);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return POINT{x, LineTop(line)};
}

int EditControl::CharFromPoint(POINT p) {
  const auto starts = LineStarts();
  int line = 0;
  if (Multi()) line = std::clamp(firstLine_ + (p.y - FormatRect().top) / LineHeight(), 0, static_cast<int>(starts.size()) - 1);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, Font());
  const int x0 = LineX(dc, starts, line);
  const int start = starts[static_cast<size_t>(line)], end = LineEnd(starts, line);
  int best = start;
  for (int pos = start; pos < end;) {
    const int next = Next(pos);
    const int left = x0 + Width(dc, start, pos), right = x0 + Width(dc, start, next);
    if (p.x < (left + right) / 2) break;
    best = next;
    pos = next;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return best;
}

void EditControl::EnsureCaretVisible() {
  const RECT r = FormatRect();
  if (Multi()) {
    const auto starts = LineStarts();
    const int line = LineOf(starts, caret_);
    const int visible = std::max(1, (r.bottom - r.top) / LineHeight());
    if (line < firstLine_) firstLine_ = line;
    if (line >= firstLine_ + visible) firstLine_ = line - visible + 1;
    UpdateScrollBars();
  }
  if (!Multi() && !(Style() & ES_AUTOHSCROLL)) return;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, Font());
  const auto starts = LineStarts();
  const int line = LineOf(starts, caret_);
  const int x = Width(dc, starts[static_cast<size_t>(line)], caret_);
  const int total = Width(dc, starts[static_cast<size_t>(line)], LineEnd(starts, line));
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  const int room = std::max(1, r.right - r.left);
  if (x - scrollX_ > room - 1) scrollX_ = x - room + 1 + room / 4;
  if (x < scrollX_) scrollX_ = std::max(0, x - room / 4);
  scrollX_ = std::clamp(scrollX_, 0, std::max(0, total - room + 1));
}

void EditControl::UpdateScrollBars() {
  if (!Multi() || !(Style() & WS_VSCROLL)) return;
  const int lines = static_cast<int>(LineStarts().size());
  const int visible = std::max(1, (FormatRect().bottom - FormatRect().top) / LineHeight());
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, lines - 1,
                static_cast<UINT>(visible), firstLine_, 0};
  ::SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

bool EditControl::Replace(int from, int to, std::string insert, bool notify) {
  from = Snap(from);
  to = Snap(to);
  const long long room = static_cast<long long>(limit_) - (Length() - (to - from));
  if (static_cast<long long>(insert.size()) > room) {
    size_t keep = static_cast<size_t>(std::max<long long>(0, room));
    while (keep > 0 && keep < insert.size() && IsContinuation(static_cast<unsigned char>(insert[keep]))) --keep;
    insert.resize(keep);
    Command(EN_MAXTEXT);
    if (insert.empty() && from == to) return false;
  }
  undoText_ = text_;
  undoAnchor_ = anchor_;
  undoCaret_ = caret_;
  canUndo_ = true;
  text_.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), insert);
  caret_ = anchor_ = from + static_cast<int>(insert.size());
  modified_ = true;
  SyncTitle();
  EnsureCaretVisible();
  UpdateScrollBars();
  Redraw();
  if (notify) {
    Command(EN_UPDATE);
    Command(EN_CHANGE);
  }
  return true;
}

void EditControl::Typed(const std::string& chars) {
  if (ReadOnly()) {
    MessageBeep(0);
    return;
  }
  std::string insert = chars;
  if (Style() & ES_NUMBER) {
    for (char c : insert)
      if (c < '0' || c > '9') {
        MessageBeep(0);
        return;
      }
  }
  for (char& c : insert) {
    if ((Style() & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((Style() & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  Replace(SelStart(), SelEnd(), insert, true);
}

void EditControl::Char(UINT ch) {
  if (ch > 0xFF) {  // a whole code point
    std::string utf8;
    AppendUtf8(utf8, ch);
    Typed(utf8);
    return;
  }
  const auto byte = static_cast<unsigned char>(ch);
  if (byte >= 0x80) {
    std::string done;
    if (CollectUtf8Byte(byte, done)) Typed(done);
    return;
  }
  DropPendingUtf8();
  switch (byte) {
    case 0x08:  // backspace
      if (ReadOnly()) return;
      if (SelStart() != SelEnd()) Replace(SelStart(), SelEnd(), "", true);
      else if (caret_ > 0) Replace(Prev(caret_), caret_, "", true);
      return;
    case '\r':
      if (Multi()) Typed("\r\n");
      return;
    case '\t':
      if (Multi()) Typed("\t");
      return;
    case 0x01:  // Ctrl+A
      anchor_ = 0;
      caret_ = Length();
      Redraw();
      return;
    case 0x1A:  // Ctrl+Z
      SendMessage(hwnd, EM_UNDO, 0, 0);
      return;
    case 0x03:  // Ctrl+C
      SendMessage(hwnd, WM_COPY, 0, 0);
      return;
    case 0x18:  // Ctrl+X
      SendMessage(hwnd, WM_CUT, 0, 0);
      return;
    case 0x16:  // Ctrl+V
      SendMessage(hwnd, WM_PASTE, 0, 0);
      return;
    default:
      if (byte >= 0x20 && byte != 0x7F) Typed(std::string(1, static_cast<char>(byte)));
      return;
  }
}

void EditControl::Key(UINT vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const auto starts = LineStarts();
  const int line = LineOf(starts, caret_);
  switch (vk) {
    case VK_LEFT:
      if (!shift && SelStart() != SelEnd()) Move(SelStart(), false);
      else Move(Prev(caret_), shift);
      return;
    case VK_RIGHT:
      if (!shift && SelStart() != SelEnd()) Move(SelEnd(), false);
      else Move(Next(caret_), shift);
      return;
    case VK_HOME:
      Move(starts[static_cast<size_t>(line)], shift);
      return;
    case VK_END:
      Move(LineEnd(starts, line), shift);
      return;
    case VK_UP:
    case VK_DOWN: {
      if (!Multi()) {
        Move(vk == VK_UP ? Prev(caret_) : Next(caret_), shift);
        return;
      }
      const int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= static_cast<int>(starts.size())) return;
      POINT p = PosOf(caret_);
      p.y = LineTop(target) + 1;
      if (target < firstLine_) firstLine_ = target, p.y = LineTop(target) + 1;
      Move(CharFromPoint(p), shift);
      return;
    }
    case VK_DELETE:
      if (ReadOnly()) return;
      if (SelStart() != SelEnd()) Replace(SelStart(), SelEnd(), "", true);
      else if (caret_ < Length()) Replace(caret_, Next(caret_), "", true);
      return;
    default:
      return;
  }
}

void EditControl::Paint(HDC dc, const RECT& client) {
  const bool enabled = Enabled();
  HBRUSH brush = CtlColor(dc, (ReadOnly() || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &client, brush);
  const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
  const RECT r = FormatRect();
  IntersectClipRect(dc, r.left, client.top, r.right, client.bottom);
  const auto starts = LineStarts();
  const int h = LineHeight();
  const bool showSel = SelStart() != SelEnd() && (HasFocus() || (Style() & ES_NOHIDESEL));
  const int lines = static_cast<int>(starts.size());
  for (int line = Multi() ? firstLine_ : 0; line < lines; ++line) {
    const int y = LineTop(line);
    if (y >= client.bottom) break;
    const int start = starts[static_cast<size_t>(line)], end = LineEnd(starts, line);
    const int x0 = LineX(dc, starts, line);
    const std::string shown = Shown(start, end);
    if (!shown.empty()) {
      SetTextColor(dc, textColor);
      TextOut(dc, x0, y, shown.c_str(), static_cast<int>(shown.size()));
    }
    if (showSel) {
      const int a = std::clamp(SelStart(), start, end), b = std::clamp(SelEnd(), start, end);
      if (a < b) {
        const int xa = x0 + Width(dc, start, a), xb = x0 + Width(dc, start, b);
        FillColor(dc, RECT{xa, y, xb, y + h}, GetSysColor(COLOR_HIGHLIGHT));
        const std::string sel = Shown(a, b);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(dc, xa, y, sel.c_str(), static_cast<int>(sel.size()));
        SetBkMode(dc, oldMode);
      }
    }
  }
  if (HasFocus()) {
    const auto caretLine = LineOf(starts, caret_);
    const int x = LineX(dc, starts, caretLine) + Width(dc, starts[static_cast<size_t>(caretLine)], caret_);
    const int y = LineTop(caretLine);
    // The caret inverts what it covers, so it shows on whatever colours the owner gave the field.
    const RECT caret{x, y, x + 1, y + h};
    InvertRect(dc, &caret);
  }
}

LRESULT EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      text_ = cs && cs->lpszName ? cs->lpszName : "";
      SyncTitle();
      return 0;
    }
    case WM_SETTEXT:
      text_ = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      anchor_ = caret_ = 0;
      scrollX_ = 0;
      firstLine_ = 0;
      modified_ = false;
      canUndo_ = false;
      SyncTitle();
      UpdateScrollBars();
      Redraw();
      if (!Multi()) {
        Command(EN_UPDATE);
        Command(EN_CHANGE);
      }
      return TRUE;
    case WM_GETTEXTLENGTH:
      return Length();
    case WM_CHAR:
      Char(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYDOWN:
      Key(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      if (!HasFocus()) SetFocus(hwnd);
      const int pos = CharFromPoint(p);
      Move(pos, (wParam & MK_SHIFT) != 0);
      selecting_ = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (selecting_) Move(CharFromPoint(p), true);
      return 0;
    case WM_LBUTTONUP:
      if (selecting_) {
        selecting_ = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      if (Password()) {
        anchor_ = 0;
        caret_ = Length();
      } else {
        const int pos = CharFromPoint(p);
        auto word = [&](int i) {
          const unsigned char c = static_cast<unsigned char>(text_[static_cast<size_t>(i)]);
          return c >= 0x80 || std::isalnum(c) || c == '_';
        };
        int a = pos, b = pos;
        while (a > 0 && word(a - 1)) --a;
        while (b < Length() && word(b)) ++b;
        anchor_ = Snap(a);
        caret_ = Snap(b);
      }
      Redraw();
      return 0;
    }
    case WM_SIZE:
      EnsureCaretVisible();
      UpdateScrollBars();
      return 0;
    case WM_VSCROLL: {
      if (!Multi() || lParam) return 0;
      const int lines = static_cast<int>(LineStarts().size());
      const int visible = std::max(1, (FormatRect().bottom - FormatRect().top) / LineHeight());
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      ::GetScrollInfo(hwnd, SB_VERT, &si);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --firstLine_; break;
        case SB_LINEDOWN: ++firstLine_; break;
        case SB_PAGEUP: firstLine_ -= visible; break;
        case SB_PAGEDOWN: firstLine_ += visible; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: firstLine_ = si.nTrackPos; break;
        case SB_TOP: firstLine_ = 0; break;
        case SB_BOTTOM: firstLine_ = lines; break;
        default: return 0;
      }
      firstLine_ = std::clamp(firstLine_, 0, std::max(0, lines - visible));
      UpdateScrollBars();
      Redraw();
      return 0;
    }
    case WM_MOUSEWHEEL:
      if (!Multi()) return DefWindowProc(hwnd, message, wParam, lParam);
      firstLine_ = std::clamp(firstLine_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA, 0,
                              std::max(0, static_cast<int>(LineStarts().size()) - 1));
      UpdateScrollBars();
      Redraw();
      return 0;
    case WM_CLEAR:
      if (!ReadOnly() && SelStart() != SelEnd()) Replace(SelStart(), SelEnd(), "", true);
      return 0;
    case WM_COPY:
    case WM_CUT:
      // A password box never gives its text away, as on Windows.
      if (Password() || SelStart() == SelEnd()) return 0;
      if (!EditCopyToClipboard(hwnd, text_.substr(static_cast<size_t>(SelStart()),
                                                  static_cast<size_t>(SelEnd() - SelStart()))))
        return 0;
      if (message == WM_CUT && !ReadOnly()) Replace(SelStart(), SelEnd(), "", true);
      return 0;
    case WM_PASTE: {
      std::string pasted;
      if (!EditTextFromClipboard(hwnd, pasted)) return 0;
      if (!Multi()) pasted = pasted.substr(0, pasted.find_first_of("\r\n"));  // one line only
      if (!pasted.empty()) Typed(pasted);
      return 0;
    }
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
      return MAKELONG(std::min(SelStart(), 0xFFFF), std::min(SelEnd(), 0xFFFF));
    case EM_SETSEL: {
      const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      int end = static_cast<int>(lParam);
      if (start == -1) {
        anchor_ = caret_;
      } else {
        if (end < 0 || end > Length()) end = Length();
        anchor_ = Snap(start);
        caret_ = Snap(end);
      }
      EnsureCaretVisible();
      Redraw();
      return 0;
    }
    case EM_REPLACESEL:
      Replace(SelStart(), SelEnd(), lParam ? reinterpret_cast<LPCSTR>(lParam) : "", true);
      if (!wParam) canUndo_ = false;
      return 0;
    case EM_LIMITTEXT:
      limit_ = wParam ? static_cast<int>(std::min<WPARAM>(wParam, kEditDefaultLimit)) : kEditDefaultLimit;
      return 0;
    case EM_GETLIMITTEXT:
      return limit_;
    case EM_GETMODIFY:
      return modified_;
    case EM_SETMODIFY:
      modified_ = wParam != 0;
      return 0;
    case EM_SETREADONLY:
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (Style() | ES_READONLY) : (Style() & ~static_cast<DWORD>(ES_READONLY))));
      Redraw();
      return TRUE;
    case EM_CANUNDO:
      return canUndo_;
    case EM_UNDO:
    case WM_UNDO: {
      if (!canUndo_) return FALSE;
      std::swap(text_, undoText_);
      std::swap(anchor_, undoAnchor_);
      std::swap(caret_, undoCaret_);
      modified_ = true;
      SyncTitle();
      Redraw();
      Command(EN_UPDATE);
      Command(EN_CHANGE);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      canUndo_ = false;
      return 0;
    case EM_SETPASSWORDCHAR:
      passwordChar_ = static_cast<char>(wParam);
      if (!wParam) SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(Style() & ~static_cast<DWORD>(ES_PASSWORD)));
      else SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(Style() | ES_PASSWORD));
      SyncTitle();
      Redraw();
      return 0;
    case EM_GETPASSWORDCHAR:
      return (Style() & ES_PASSWORD) ? static_cast<unsigned char>(passwordChar_) : 0;
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) marginLeft_ = LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) marginRight_ = HIWORD(lParam);
      Redraw();
      return 0;
    case EM_GETMARGINS:
      return MAKELONG(marginLeft_, marginRight_);
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lParam) {
        rect_ = *reinterpret_cast<const RECT*>(lParam);
        hasRect_ = true;
      } else {
        hasRect_ = false;
      }
      if (message == EM_SETRECT) Redraw();
      return 0;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect();
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(LineStarts().size());
    case EM_LINEINDEX: {
      const auto starts = LineStarts();
      int line = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (line == -1) line = LineOf(starts, caret_);
      return line >= 0 && line < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line)] : -1;
    }
    case EM_LINEFROMCHAR: {
      const auto starts = LineStarts();
      int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (pos < 0) pos = SelStart();
      return LineOf(starts, std::clamp(pos, 0, Length()));
    }
    case EM_LINELENGTH: {
      const auto starts = LineStarts();
      int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (pos < 0) pos = caret_;
      const int line = LineOf(starts, std::clamp(pos, 0, Length()));
      return LineEnd(starts, line) - starts[static_cast<size_t>(line)];
    }
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer) return 0;
      WORD max = 0;
      std::memcpy(&max, buffer, sizeof(max));
      const auto starts = LineStarts();
      const int line = Multi() ? static_cast<int>(wParam) : 0;
      if (line < 0 || line >= static_cast<int>(starts.size())) return 0;
      const int start = starts[static_cast<size_t>(line)];
      const int n = std::min<int>(LineEnd(starts, line) - start, max);
      std::memcpy(buffer, text_.data() + start, static_cast<size_t>(n));
      return n;
    }
    case EM_GETFIRSTVISIBLELINE:
      return Multi() ? firstLine_ : CharFromPoint(POINT{FormatRect().left, 0});
    case EM_LINESCROLL:
      if (Multi()) {
        firstLine_ = std::clamp(firstLine_ + static_cast<int>(lParam), 0, std::max(0, static_cast<int>(LineStarts().size()) - 1));
        UpdateScrollBars();
        Redraw();
      }
      return TRUE;
    case EM_SCROLLCARET:
      EnsureCaretVisible();
      Redraw();
      return TRUE;
    case EM_POSFROMCHAR: {
      const POINT at = PosOf(std::clamp(static_cast<int>(wParam), 0, Length()));
      return MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
    }
    case EM_CHARFROMPOS: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int pos = CharFromPoint(at);
      return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(LineOf(LineStarts(), pos)));
    }
    default:
      return TextEntryControl::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewEdit() { return new EditControl; }

}  // namespace Platform::Ctl
