#include "PanelStatusBar.h"

#include <iterator>

#include "platform/Geometry.h"

namespace {

RECT StatusBarCell(LONG left, LONG right, LONG top, LONG bottom) { return RECT{left, top, right, bottom}; }

// Bytes of the last character of a UTF-8 text: a phonetic symbol is one character of several bytes.
int StatusBarLastCharBytes(const CString& text) {
  int n = text.GetLength();
  int bytes = 1;
  while (bytes < n && (static_cast<unsigned char>(text[n - bytes]) & 0xC0) == 0x80) ++bytes;
  return bytes;
}

}  // namespace

int MapPanelKeyDown(unsigned virtualKey) {
  switch (virtualKey) {
    case 27: return 1;
    case 32: return 2;
    case 36: return 3;
    case 35: return 4;
    case 33: return 5;
    case 34: return 6;
    case 45: return 7;
    case 46: return 8;
    case 37: return 10;
    case 38: return 11;
    case 39: return 12;
    case 40: return 13;
    default: return 0;
  }
}

int MapPanelKeyChar(unsigned character) {
  switch (character) {
    case ' ': return 2;
    case '+': return 14;
    case '-': return 15;
    case '/': return 16;
    case ',': return 18;
    case '.': return 19;
    case '<': return 20;
    case '=': return 21;
    case '>': return 22;
    case '[': return 23;
    case '\\': return 24;
    case ']': return 25;
    case ';': return 26;
    default: return 0;
  }
}

char PanelInputForm(unsigned c) {
  if (c == 8 || c == 13 || c == '-' || c == '.' || c == '@' || c == '^') return static_cast<char>(c);
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return 0;
}

void LayoutStatusBarCells(const RECT& bar, int w, StatusBarCells& cells) {
  const LONG L = bar.left + 1, R = bar.right - 1, T = bar.top + 1, B = bar.bottom - 1;
  cells.clock = StatusBarCell(L, L + 7 * w, T, B);
  cells.connection = StatusBarCell(cells.clock.right + 1, cells.clock.right + 62, T, B);
  cells.logo = StatusBarCell(R - 46, R, T, B);
  cells.inputBox = StatusBarCell(cells.logo.left - 11 * w, cells.logo.left - 1, T, B);
  cells.inputMode = StatusBarCell(cells.inputBox.left - 52, cells.inputBox.left - 1, T, B);
  cells.alarm = StatusBarCell(cells.inputMode.left - 26, cells.inputMode.left - 1, T, B);
  cells.message = StatusBarCell(cells.connection.right + 1, cells.alarm.left - 1, T, B);
}

namespace {

struct MarketStripSlot {
  int cell;
  int units;
  const char* label;
};

// The name cell holds an index name of five ideographs and the price below it a signed index
// value; the change cell a mark, a space and a four-digit change; the predicted and the traded
// value thousands of 億 ("1593.77億").
const MarketStripSlot kMarketStripTopRow[] = {
    {1, 6, "委買張"}, {2, 8, nullptr}, {3, 6, "委買筆"}, {4, 7, nullptr}, {5, 6, "成交張"},  {6, 8, nullptr}, {0, 10, nullptr},
    {24, 6, "成均"},  {25, 9, nullptr}, {7, 6, "預估值"}, {8, 8, nullptr}, {9, 6, "領先"}, {10, 7, nullptr}};
const MarketStripSlot kMarketStripBottomRow[] = {
    {14, 6, "委賣張"}, {15, 8, nullptr}, {16, 6, "委賣筆"}, {17, 7, nullptr}, {18, 6, "成交筆"}, {19, 8, nullptr},
    {13, 10, nullptr}, {11, 6, "漲跌"},   {12, 9, nullptr},  {20, 6, "成交值"}, {21, 8, nullptr},  {22, 6, "差"},
    {23, 7, nullptr}};

}  // namespace

void LayoutMarketStripCells(const RECT& strip, int a, RECT (&cells)[kMarketStripCells]) {
  const LONG mid = strip.top + (strip.bottom - strip.top) / 2;
  const struct {
    const MarketStripSlot* slots;
    size_t count;
    LONG top, bottom;
  } rows[] = {{kMarketStripTopRow, std::size(kMarketStripTopRow), strip.top, mid},
              {kMarketStripBottomRow, std::size(kMarketStripBottomRow), mid, strip.bottom}};
  for (const auto& row : rows) {
    LONG x = strip.left + 1;
    for (size_t i = 0; i < row.count; ++i) {
      const LONG width = row.slots[i].units * a;
      cells[row.slots[i].cell] = RECT{x, row.top, x + width, row.bottom};
      x += width + 1;
    }
  }
}

const char* MarketStripLabel(int cell) {
  for (const MarketStripSlot& slot : kMarketStripTopRow)
    if (slot.cell == cell) return slot.label;
  for (const MarketStripSlot& slot : kMarketStripBottomRow)
    if (slot.cell == cell) return slot.label;
  return nullptr;
}

CString MarketStripModeText(int mode, int marketType) {
  static const char* const kModeTexts[] = {"", "股票", "漲停", "跌停"};
  if (mode < 1 || mode > 3) return CString();
  const char* prefix = marketType == 1 ? "集" : marketType == 2 ? "店" : "";
  return CString(prefix) + kModeTexts[mode];
}

int MarketStripEntrustKind(int mode) {
  static const int kKinds[] = {0, 3, 6, 7};
  return mode >= 1 && mode <= 3 ? kKinds[mode] : 0;
}

const char* QuoteHostTipText(int state) {
  switch (state) {
    case 0: return "報價主機 : 未連線";
    case 1: return "報價主機 : 已連線";
    case 2: return "報價主機 : 資訊中斷";
    default: return "";
  }
}

const char* OrderHostTipText(int state) {
  switch (state) {
    case 0: return "回報主機 : 未連線";
    case 1: return "回報主機 : 已連線， 未登入";
    case 2: return "回報主機 : 已連線， 已登入";
    default: return "";
  }
}

const char* StatusBarFixedTip(const StatusBarCells& cells, POINT p, int quoteHostState, int orderHostState) {
  if (::PtInRect(&cells.connection, p)) {
    const LONG half = (cells.connection.right - cells.connection.left) / 2;
    return p.x < cells.connection.left + half ? QuoteHostTipText(quoteHostState) : OrderHostTipText(orderHostState);
  }
  if (::PtInRect(&cells.alarm, p)) return "開啟到價警示視窗";
  if (::PtInRect(&cells.inputMode, p)) {
    const LONG half = (cells.inputMode.right - cells.inputMode.left) / 2;
    return p.x < cells.inputMode.left + half ? "開啟注音選股視窗( 快速鍵:Ctrl+Alt+H )"
                                             : "開啟輔助選股視窗( 快速鍵:Alt+H )";
  }
  return nullptr;
}

bool IsStatusBarNewsNotice(uintptr_t wParam) {
  const uintptr_t type = wParam & 0xFFFF;
  return type >= 1 && type <= 6 && wParam >= 0x10000 && wParam <= 0x6FFFF;
}

CString FormatNewsStatusLine(int messageType, int serialNo, const CString& timeText, const CString& title) {
  CString line;
  line.Format(messageType == 5 ? "財%03d %s %s" : "(%04d)%s %s", serialNo, timeText.GetString(), title.GetString());
  return line;
}

CString FormatIncomingCallLine(int line, const CString& callingNumber, const CString& customer,
                               const CString& account, const CString& groupMarker) {
  CString text;
  text.Format(" 第%d線, 來電客戶:%s%s, 帳號:%s, 來電號碼:%s", line, customer.GetString(),
              groupMarker.IsEmpty() ? " " : "(群)", account.GetString(), callingNumber.GetString());
  return text;
}

TypedInputBox::Action TypedInputBox::OnChar(char c, CString& text) {
  if (c == 8) {
    if (m_text.IsEmpty()) return Action::None;
    const int n = phoneticInput ? StatusBarLastCharBytes(m_text) : 1;
    if (m_text.GetLength() <= n) {
      m_text.Empty();
      m_typing = false;
    } else {
      m_text = m_text.Left(m_text.GetLength() - n);
    }
    return Action::Repaint;
  }
  if (c == 13) {
    if (m_text.IsEmpty()) return Action::None;
    text = m_text;
    m_text.Empty();
    m_typing = false;
    return Action::Submit;
  }
  if (c == '-') {
    if (m_text.IsEmpty()) return Action::None;
    text = m_text;
    return Action::AddToGroup;
  }
  if (!m_typing) {
    m_text.Empty();
    m_typing = true;
  } else if (m_text.GetLength() > kMaxChars - 1) {
    return Action::None;
  }
  const int newLength = m_text.GetLength() + 1;
  if (phoneticInput) {
    if (phoneticLookup) m_text += phoneticLookup(c);
  } else if (!fixedLengthInput || passwordInput) {
    if (!accountInput || passwordInput || newLength <= accountMaxChars) m_text += c;
  } else if (newLength <= kMaxChars) {
    m_text += c;
  }
  return Action::Repaint;
}

void TypedInputBox::SetText(int length, const CString& text) {
  if (m_typing) return;
  m_text = length >= 0 ? text.Left(length) : text;
  m_typing = false;
}

void TypedInputBox::Clear() {
  m_text.Empty();
  m_typing = false;
}

CString TypedInputBox::ShownText() const {
  if (!passwordInput) return m_text;
  if (m_text.IsEmpty()) return CString("密碼");
  return CString(std::string(static_cast<size_t>(m_text.GetLength()), '*').c_str());
}

StatusRepaintThrottle::Decision StatusRepaintThrottle::OnRequest(uint32_t now) {
  m_lastRequestTick = now;
  Decision decision;
  if (now - m_lastPaintTick > m_periodMs || m_requestCount <= 0) {
    m_pending = false;
    m_lastPaintTick = now;
    decision = Decision::PaintNow;
  } else if (!m_pending) {
    m_pending = true;
    decision = Decision::StartTimer;
  } else {
    decision = Decision::Wait;
  }
  ++m_requestCount;
  return decision;
}

void StatusRepaintThrottle::OnTimer(uint32_t now) {
  m_pending = false;
  m_lastPaintTick = now;
}
