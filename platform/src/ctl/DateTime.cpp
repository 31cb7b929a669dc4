// The date and time picker: the date or time drawn by its format ("yyyy/MM/dd" short dates,
// "yyyy年M月d日" long ones, "HH:mm:ss" times, or a format set with DTM_SETFORMAT), one field at a
// time edited with the arrow keys, typed digits or the up-down buttons (DTS_UPDOWN), within the
// range; every change goes to the parent as DTN_DATETIMECHANGE. With DTS_SHOWNONE a check box
// turns the value off and on; with DTS_APPCANPARSE F2 opens a text box over it whose text the parent
// parses (DTN_USERSTRING). The drop-down month calendar is not drawn.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ctl/ControlCore.h"
#include "platform/Time.h"

namespace Platform::Ctl {

namespace {

enum class DtField { kLiteral, kYear, kMonth, kDay, kHour24, kHour12, kMinute, kSecond, kAmPm };

struct DtSegment {
  DtField field = DtField::kLiteral;
  int width = 0;  // digits shown: 1 (no padding), 2 or 4
  std::string text;
};

int DtDaysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
  return days[std::clamp(month, 1, 12) - 1];
}

int DtDayOfWeek(int y, int m, int d) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

long long DtKey(const SYSTEMTIME& st) {
  return ((((static_cast<long long>(st.wYear) * 13 + st.wMonth) * 32 + st.wDay) * 24 + st.wHour) * 60 + st.wMinute) * 60 +
         st.wSecond;
}

std::vector<DtSegment> DtParse(const std::string& format) {
  std::vector<DtSegment> out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '\'') {
      const size_t end = format.find('\'', i + 1);
      const std::string lit = format.substr(i + 1, (end == std::string::npos ? format.size() : end) - i - 1);
      out.push_back({DtField::kLiteral, 0, lit});
      i = end == std::string::npos ? format.size() : end + 1;
      continue;
    }
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    DtSegment seg;
    switch (c) {
      case 'y': seg = {DtField::kYear, n >= 3 ? 4 : 2, ""}; break;
      case 'M': seg = {DtField::kMonth, n >= 2 ? 2 : 1, ""}; break;
      case 'd': seg = {DtField::kDay, n >= 2 ? 2 : 1, ""}; break;
      case 'H': seg = {DtField::kHour24, n >= 2 ? 2 : 1, ""}; break;
      case 'h': seg = {DtField::kHour12, n >= 2 ? 2 : 1, ""}; break;
      case 'm': seg = {DtField::kMinute, n >= 2 ? 2 : 1, ""}; break;
      case 's': seg = {DtField::kSecond, n >= 2 ? 2 : 1, ""}; break;
      case 't': seg = {DtField::kAmPm, 2, ""}; break;
      default: seg = {DtField::kLiteral, 0, format.substr(i, n)}; break;
    }
    out.push_back(seg);
    i += n;
  }
  return out;
}

// The inside of one date picker window: made by the class procedure at WM_NCCREATE, used on the window's
// thread, deleted after WM_NCDESTROY.
class DateTimeControl : public Control {
 public:
  DateTimeControl() : Control(DLGC_WANTARROWS | DLGC_WANTCHARS) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The typed text is done with: handed to the parent to parse unless cancelled.
  void EndTyping(bool cancel);

 protected:
  void Paint(HDC dc, const RECT& client) override;

 private:
  SYSTEMTIME st_{};
  bool none_ = false;
  std::string format_;
  std::vector<DtSegment> segments_;
  int field_ = -1;  // index into segments_ of the field being edited
  std::string typed_;
  bool hasMin_ = false, hasMax_ = false;
  HFONT calendarFont_ = nullptr;  // the drop-down calendar's font (DTM_SETMCFONT); not owned
  HWND typing_ = nullptr;         // DTS_APPCANPARSE: the text box over the control while the user types
  SYSTEMTIME min_{}, max_{};

  std::string DefaultFormat() const {
    const DWORD s = Style();
    if ((s & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return "HH:mm:ss";
    if (s & DTS_LONGDATEFORMAT) return "yyyy'年'M'月'd'日'";
    return "yyyy/MM/dd";
  }
  void SetFormat(const std::string& format) {
    format_ = format.empty() ? DefaultFormat() : format;
    segments_ = DtParse(format_);
    field_ = -1;
    for (size_t i = 0; i < segments_.size(); ++i)
      if (segments_[i].field != DtField::kLiteral) {
        field_ = static_cast<int>(i);
        break;
      }
    Redraw();
  }
  std::string SegmentText(const DtSegment& seg) const {
    char buffer[16];
    auto num = [&](int value) {
      std::snprintf(buffer, sizeof(buffer), seg.width == 4 ? "%04d" : seg.width == 2 ? "%02d" : "%d",
                    seg.width == 2 && seg.field == DtField::kYear ? value % 100 : value);
      return std::string(buffer);
    };
    switch (seg.field) {
      case DtField::kYear: return num(st_.wYear);
      case DtField::kMonth: return num(st_.wMonth);
      case DtField::kDay: return num(st_.wDay);
      case DtField::kHour24: return num(st_.wHour);
      case DtField::kHour12: return num(st_.wHour % 12 == 0 ? 12 : st_.wHour % 12);
      case DtField::kMinute: return num(st_.wMinute);
      case DtField::kSecond: return num(st_.wSecond);
      case DtField::kAmPm: return st_.wHour < 12 ? "上午" : "下午";
      default: return seg.text;
    }
  }
  RECT TextArea() const {
    RECT r = Client();
    if (Style() & DTS_SHOWNONE) r.left += 18;
    r.right -= GetSystemMetrics(SM_CXVSCROLL);
    r.left += 2;
    return r;
  }
  void Normalize(SYSTEMTIME& st) const {
    st.wMonth = static_cast<WORD>(std::clamp<int>(st.wMonth, 1, 12));
    st.wDay = static_cast<WORD>(std::clamp<int>(st.wDay, 1, DtDaysIn(st.wYear, st.wMonth)));
    st.wHour = static_cast<WORD>(std::min<int>(st.wHour, 23));
    st.wMinute = static_cast<WORD>(std::min<int>(st.wMinute, 59));
    st.wSecond = static_cast<WORD>(std::min<int>(st.wSecond, 59));
    st.wDayOfWeek = static_cast<WORD>(DtDayOfWeek(st.wYear, st.wMonth, st.wDay));
    if (hasMin_ && DtKey(st) < DtKey(min_)) st = min_;
    if (hasMax_ && DtKey(st) > DtKey(max_)) st = max_;
  }
  void BeginTyping();
  void Changed() {
    NMDATETIMECHANGE nm{};
    nm.dwFlags = none_ ? GDT_NONE : GDT_VALID;
    nm.st = st_;
    Notify(DTN_DATETIMECHANGE, &nm.nmhdr);
    Redraw();
  }
  void Bump(int delta) {
    if (field_ < 0 || none_) return;
    SYSTEMTIME st = st_;
    auto wrap = [](int value, int lo, int hi) { return lo + ((value - lo) % (hi - lo + 1) + (hi - lo + 1)) % (hi - lo + 1); };
    switch (segments_[static_cast<size_t>(field_)].field) {
      case DtField::kYear: st.wYear = static_cast<WORD>(std::clamp(st.wYear + delta, 1601, 9999)); break;
      case DtField::kMonth: st.wMonth = static_cast<WORD>(wrap(st.wMonth + delta, 1, 12)); break;
      case DtField::kDay: st.wDay = static_cast<WORD>(wrap(st.wDay + delta, 1, DtDaysIn(st.wYear, st.wMonth))); break;
      case DtField::kHour24: case DtField::kHour12: st.wHour = static_cast<WORD>(wrap(st.wHour + delta, 0, 23)); break;
      case DtField::kMinute: st.wMinute = static_cast<WORD>(wrap(st.wMinute + delta, 0, 59)); break;
      case DtField::kSecond: st.wSecond = static_cast<WORD>(wrap(st.wSecond + delta, 0, 59)); break;
      case DtField::kAmPm: st.wHour = static_cast<WORD>((st.wHour + 12) % 24); break;
      default: return;
    }
    Normalize(st);
    if (DtKey(st) == DtKey(st_)) return;
    st_ = st;
    Changed();
  }
  void Digit(char c) {
    if (field_ < 0 || none_) return;
    const DtSegment& seg = segments_[static_cast<size_t>(field_)];
    if (seg.field == DtField::kAmPm) return;
    typed_ += c;
    const int value = std::stoi(typed_);
    SYSTEMTIME st = st_;
    switch (seg.field) {
      case DtField::kYear: if (typed_.size() == 4) st.wYear = static_cast<WORD>(std::max(1601, value)); break;
      case DtField::kMonth: st.wMonth = static_cast<WORD>(value); break;
      case DtField::kDay: st.wDay = static_cast<WORD>(value); break;
      case DtField::kHour24: case DtField::kHour12: st.wHour = static_cast<WORD>(value); break;
      case DtField::kMinute: st.wMinute = static_cast<WORD>(value); break;
      case DtField::kSecond: st.wSecond = static_cast<WORD>(value); break;
      default: break;
    }
    const size_t want = seg.field == DtField::kYear ? 4 : 2;
    if (typed_.size() >= want) typed_.clear();
    if (seg.field == DtField::kYear && !typed_.empty()) return;  // a year is taken once complete
    Normalize(st);
    if (DtKey(st) != DtKey(st_)) {
      st_ = st;
      Changed();
    }
  }
  void MoveField(int step) {
    typed_.clear();
    for (int i = field_ + step; i >= 0 && i < static_cast<int>(segments_.size()); i += step)
      if (segments_[static_cast<size_t>(i)].field != DtField::kLiteral) {
        field_ = i;
        Redraw();
        return;
      }
  }
  int FieldAt(POINT p) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    int x = TextArea().left, found = -1;
    for (size_t i = 0; i < segments_.size(); ++i) {
      const int w = TextWidth(dc, SegmentText(segments_[i]));
      if (p.x >= x && p.x < x + w && segments_[i].field != DtField::kLiteral) found = static_cast<int>(i);
      x += w;
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return found;
  }
};

void DateTimeControl::Paint(HDC dc, const RECT& client) {
  const bool enabled = Enabled() && !none_;
  FillColor(dc, client, GetSysColor(Enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
  if (Style() & DTS_SHOWNONE) {
    RECT box{client.left + 3, (client.bottom - 13) / 2, client.left + 16, (client.bottom - 13) / 2 + 13};
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    if (!none_) DrawLabel(dc, "v", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_WINDOWTEXT));
  }
  const RECT area = TextArea();
  int x = area.left;
  const int h = LineHeight();
  const int y = (client.bottom - h) / 2;
  for (size_t i = 0; i < segments_.size(); ++i) {
    const std::string text = SegmentText(segments_[i]);
    const int w = TextWidth(dc, text);
    COLORREF color = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (static_cast<int>(i) == field_ && HasFocus() && enabled) {
      FillColor(dc, RECT{x, y, x + w, y + h}, GetSysColor(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    DrawLabel(dc, text, RECT{x, y, x + w + 1, y + h}, DT_SINGLELINE | DT_NOPREFIX, color);
    x += w;
  }
  const RECT button{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right, client.bottom};
  if (Style() & DTS_UPDOWN) {
    RECT up = button, down = button;
    up.bottom = down.top = (button.top + button.bottom) / 2;
    DrawButtonFrame(dc, up, false);
    DrawButtonFrame(dc, down, false);
    DrawArrow(dc, up, 0, GetSysColor(COLOR_BTNTEXT));
    DrawArrow(dc, down, 1, GetSysColor(COLOR_BTNTEXT));
  } else {
    DrawButtonFrame(dc, button, false);
    DrawArrow(dc, button, 1, GetSysColor(COLOR_BTNTEXT));
  }
}

constexpr char kDtTypingOldProc[] = "Korvix.DateTypingProc";

// The text box's keys: Enter hands its text over, Esc drops it; so does losing the focus.
LRESULT DtTypingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kDtTypingOldProc));
  auto* picker = static_cast<DateTimeControl*>(ControlOf(GetParent(hwnd)));
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | (old ? CallWindowProc(old, hwnd, message, wParam, lParam) : 0);
  if (picker && message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    picker->EndTyping(wParam == VK_ESCAPE);
    return 0;
  }
  if (message == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
  if (picker && message == WM_KILLFOCUS) {
    const LRESULT result = old ? CallWindowProc(old, hwnd, message, wParam, lParam) : 0;
    picker->EndTyping(false);
    return result;
  }
  if (message == WM_NCDESTROY) RemoveProp(hwnd, kDtTypingOldProc);
  return old ? CallWindowProc(old, hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

void DateTimeControl::BeginTyping() {
  std::string text;
  for (const DtSegment& seg : segments_) text += SegmentText(seg);
  const RECT r = TextArea();
  typing_ = CreateWindowEx(0, WC_EDIT, none_ ? "" : text.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, hwnd, nullptr, nullptr, nullptr);
  if (!typing_) return;
  SendMessage(typing_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  SetProp(typing_, kDtTypingOldProc,
          reinterpret_cast<HANDLE>(SetWindowLongPtr(typing_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DtTypingProc))));
  SendMessage(typing_, EM_SETSEL, 0, -1);
  SetFocus(typing_);
}

void DateTimeControl::EndTyping(bool cancel) {
  if (!typing_) return;
  const HWND box = typing_;
  typing_ = nullptr;  // its losing the focus below ends nothing more
  const int length = GetWindowTextLength(box);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(box, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  const bool hadFocus = GetFocus() == box;
  DestroyWindow(box);
  if (hadFocus && IsWindow(hwnd)) SetFocus(hwnd);
  if (cancel || !IsWindow(hwnd)) return;
  NMDATETIMESTRINGA nm{};
  nm.pszUserString = text.c_str();
  nm.st = st_;
  nm.dwFlags = none_ ? GDT_NONE : GDT_VALID;
  Notify(DTN_USERSTRING, &nm.nmhdr);
  if (!IsWindow(hwnd)) return;
  if (nm.dwFlags == GDT_VALID) {
    SYSTEMTIME st = nm.st;
    if (st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > DtDaysIn(st.wYear, st.wMonth)) return;
    Normalize(st);
    st_ = st;
    none_ = false;
    Changed();
  } else if (nm.dwFlags == GDT_NONE && (Style() & DTS_SHOWNONE)) {
    none_ = true;
    Changed();
  }
}

LRESULT DateTimeControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      GetLocalTime(&st_);
      st_.wMilliseconds = 0;
      SetFormat("");
      return 0;
    case WM_LBUTTONDOWN: {
      if (!HasFocus()) SetFocus(hwnd);
      const RECT c = Client();
      if ((Style() & DTS_SHOWNONE) && p.x < c.left + 18) {
        none_ = !none_;
        Changed();
        return 0;
      }
      if (p.x >= c.right - GetSystemMetrics(SM_CXVSCROLL)) {
        if (Style() & DTS_UPDOWN) Bump(p.y < c.bottom / 2 ? 1 : -1);
        return 0;
      }
      const int f = FieldAt(p);
      if (f >= 0) {
        field_ = f;
        typed_.clear();
        Redraw();
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_F2:
          if ((Style() & DTS_APPCANPARSE) && !typing_) BeginTyping();
          break;
        case VK_UP: Bump(1); break;
        case VK_DOWN: Bump(-1); break;
        case VK_LEFT: MoveField(-1); break;
        case VK_RIGHT: MoveField(1); break;
        case VK_HOME: field_ = -1; MoveField(1); break;
        default: break;
      }
      return 0;
    case WM_CHAR:
      if (wParam >= '0' && wParam <= '9') Digit(static_cast<char>(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      typed_.clear();
      Redraw();
      Notify(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case DTM_GETSYSTEMTIME:
      if (none_) return GDT_NONE;
      if (!lParam) return GDT_ERROR;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = st_;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME:
      if (wParam == GDT_NONE) {
        if (!(Style() & DTS_SHOWNONE)) return FALSE;
        none_ = true;
        Redraw();
        return TRUE;
      }
      if (!lParam) return FALSE;
      {
        SYSTEMTIME st = *reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 || st.wDay > DtDaysIn(st.wYear, st.wMonth) || st.wHour > 23 ||
            st.wMinute > 59 || st.wSecond > 59)
          return FALSE;
        Normalize(st);
        st_ = st;
        none_ = false;
        Redraw();
        return TRUE;
      }
    case DTM_GETRANGE: {
      auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!out) return 0;
      if (hasMin_) out[0] = min_;
      if (hasMax_) out[1] = max_;
      return (hasMin_ ? GDTR_MIN : 0) | (hasMax_ ? GDTR_MAX : 0);
    }
    case DTM_SETRANGE: {
      auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
      hasMin_ = in && (wParam & GDTR_MIN);
      hasMax_ = in && (wParam & GDTR_MAX);
      if (hasMin_) min_ = in[0];
      if (hasMax_) max_ = in[1];
      Normalize(st_);
      Redraw();
      return TRUE;
    }
    case DTM_SETFORMATA:
      SetFormat(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return TRUE;
    case DTM_SETMCFONT:
      calendarFont_ = reinterpret_cast<HFONT>(wParam);
      return 0;
    case DTM_GETMCFONT:
      return reinterpret_cast<LRESULT>(calendarFont_);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::string text;
      for (const auto& seg : segments_) text += SegmentText(seg);
      if (none_) text.clear();
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      return CopyTextOut(text, wParam, lParam);
    }
    default:
      return Control::Handle(message, wParam, lParam);
  }
}

}  // namespace

Control* NewDateTime() { return new DateTimeControl; }

}  // namespace Platform::Ctl
