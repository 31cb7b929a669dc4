#include "CVeskMultiPageNews.h"

#include <algorithm>
#include <vector>

#include "CLineFont.h"
#include "CMessageData.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "StripBoxFrame.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

constexpr UINT kRegisterAfterClear = 24636;
constexpr UINT kTickerDelayMs = 3000;

COLORREF TickerPaletteColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(255, 255, 255);
}

}  // namespace

const CVeskMultiPageNews::STickerKind CVeskMultiPageNews::kFinance = {5, "財", "財訊新聞", RGB(0, 250, 0), 306};
const CVeskMultiPageNews::STickerKind CVeskMultiPageNews::kHongKong = {4, "港", "港股新聞", RGB(253, 79, 253), 298};
const CVeskMultiPageNews::STickerKind CVeskMultiPageNews::kRealTime = {3, "時", "時報新聞", RGB(0, 250, 0), 306};

IMPLEMENT_DYNCREATE(CVeskMultiPageNews, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CVeskMultiPageNews, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_MSG_IN, OnVeskMsgIn)
  ON_MESSAGE(WM_VESK_SYS_EVENT, OnVeskSysEventIn)
  ON_MESSAGE(kRegisterAfterClear, OnRegister)
END_MESSAGE_MAP()

CVeskMultiPageNews::CVeskMultiPageNews()
    : m_crBackground(TickerPaletteColor(177)),
      m_crOdd(TickerPaletteColor(180)),
      m_crEven(TickerPaletteColor(310)),
      m_crLink(TickerPaletteColor(306)),
      m_crBorder(TickerPaletteColor(302)) {}

CVeskMultiPageNews::~CVeskMultiPageNews() { delete m_pLineFont; }

BOOL CVeskMultiPageNews::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString tickerClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(tickerClass, "VeskMultiPageNews", style, rect, parent, id);
}

void CVeskMultiPageNews::ApplyKind(const STickerKind& kind) {
  SetNewsType(kind.market, 2);
  SetNewsTip(kind.tip);
  SetWindowText(kind.windowText);
  SetTextColor(kind.oddColor, TickerPaletteColor(kind.evenPaletteEntry));
}

void CVeskMultiPageNews::SetNewsType(int market, int type) {
  m_nMarket = market;
  m_nType = type;
}

void CVeskMultiPageNews::SetBkColor(COLORREF color) {
  m_crBackground = color;
  if (GetSafeHwnd()) Invalidate();
}

void CVeskMultiPageNews::SetTextColor(COLORREF odd, COLORREF even) {
  m_crOdd = odd;
  m_crEven = even;
  if (GetSafeHwnd()) Invalidate();
}

int CVeskMultiPageNews::ClientHeight() const {
  CRect client;
  GetClientRect(&client);
  return client.Height();
}

int CVeskMultiPageNews::ClientWidth() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

void CVeskMultiPageNews::NotifyParent(int code) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

int CVeskMultiPageNews::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  m_pFont = m_pLineFont->GetLevelFont(24);
  if (m_pFont) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_pFont);
    TEXTMETRIC metric{};
    dc.GetTextMetrics(&metric);
    dc.SelectObject(old);
    m_nRowHeight = metric.tmHeight + metric.tmExternalLeading + 1;
    m_nCharWidth = std::max(m_nRowHeight / 2, static_cast<int>(metric.tmAveCharWidth)) + 1;
  }
  RegisterNews();
  CalcShowFullNewsPos(ClientHeight());
  SetTimer(ID_TIMER_GETALLNEWS, kTickerDelayMs, nullptr);
  return 0;
}

void CVeskMultiPageNews::OnDestroy() {
  UnRegisterNews();
  CKorvixControlWnd::OnDestroy();
}

void CVeskMultiPageNews::RegisterNews() {
  VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 3);
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), m_nMarket, m_nType);
  m_bRegistered = 1;
}

void CVeskMultiPageNews::UnRegisterNews() {
  VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 3);
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), m_nMarket, m_nType);
  m_bRegistered = 0;
  m_nFront = m_nTail = 0;
}

void CVeskMultiPageNews::ReSizeFontWidth() {
  if (!m_pLineFont) return;
  const int limit = ClientWidth() / 10;
  CClientDC dc(this);
  for (int level = 48; level >= 24; --level) {
    CFont* font = m_pLineFont->GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    CFont* old = dc.SelectObject(font);
    const int width = dc.GetTextExtent("MMMM").cx;
    TEXTMETRIC metric{};
    dc.GetTextMetrics(&metric);
    dc.SelectObject(old);
    const int margin = level <= 33 ? 12 : -5;
    if (width - margin <= limit || level == 24) {
      m_pFont = font;
      m_nRowHeight = metric.tmHeight ? metric.tmHeight : 24;
      m_nCharWidth = width / 5;
      break;
    }
  }
  if (!m_pFont) return;
  // The source mark (from 10 pixels in to two units) and the time (the next four units) must be
  // whole in the font chosen, whose Latin letters may be narrow beside its wide characters.
  CFont* old = dc.SelectObject(m_pFont);
  const int mark = dc.GetTextExtent(m_strTip.IsEmpty() ? CString("時") : m_strTip).cx;
  const int time = dc.GetTextExtent(CString("00:00")).cx;
  dc.SelectObject(old);
  m_nCharWidth = std::max({m_nCharWidth, (mark + 10 + 1) / 2, (time + 3) / 4});
}

int CVeskMultiPageNews::GetRowHeight(uint32_t item) {
  const CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, item);
  const int left = 6 * m_nCharWidth;
  if (!message || ClientWidth() <= left || !GetSafeHwnd()) return m_nRowHeight;
  CClientDC dc(this);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  CRect title(left, 0, ClientWidth(), 0);
  dc.DrawText(message->GetTitle(), &title, DT_CALCRECT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  return title.Height() + 2;
}

void CVeskMultiPageNews::GetTypeMsg() {
  m_rows.clear();
  m_items.clear();
  const uint32_t count = VeskDataLib::GetMessageCount(m_nMarket, m_nType);
  if (count == 0) return;
  std::vector<uint32_t> keys(count);
  const uint32_t got = VeskDataLib::GetMessageIndexRangeByTime(m_nMarket, m_nType, 0, keys.data(), count, 0);
  for (uint32_t i = 0; i < got && i < count; ++i)
    if (VeskDataLib::GetMessageData(m_nMarket, m_nType, keys[i])) m_items.push_back(keys[i]);
}

void CVeskMultiPageNews::CalcShowFullNewsPos(int height) {
  const int n = static_cast<int>(m_items.size());
  if (n == 0 || height < 1) return;
  const int rows = height / (m_nRowHeight + 2);
  m_nFront = rows <= n ? n - rows : n - 1;
}

int CVeskMultiPageNews::LastFittingRow(int from, int step) {
  const int height = ClientHeight();
  m_bLastRowCut = 1;
  int used = 0, last = -1;
  for (int i = from; used < height && i >= 0 && i < static_cast<int>(m_items.size()); i += step) {
    if (!VeskDataLib::GetMessageData(m_nMarket, m_nType, m_items[static_cast<size_t>(i)])) break;
    used += GetRowHeight(m_items[static_cast<size_t>(i)]);
    last = i;
    if (used == height) {
      m_bLastRowCut = 0;
      break;
    }
  }
  if (used < height) m_bLastRowCut = 0;
  return last;
}

int CVeskMultiPageNews::CalcTailPos() {
  if (m_nFront < 0 || m_nRowHeight < 1) return 0;
  const int last = LastFittingRow(m_nFront, 1);
  return std::max(last == -1 ? m_nFront : last, m_nFront);
}

int CVeskMultiPageNews::CalcFrontPos() {
  if (m_nRowHeight < 1) return 0;
  const int last = LastFittingRow(std::min(m_nTail, static_cast<int>(m_items.size()) - 1), -1);
  return std::min(last == -1 ? 0 : last, m_nTail);
}

void CVeskMultiPageNews::ReCalcLayOut() {
  m_rows.clear();
  const int width = ClientWidth();
  int top = 0;
  for (int i = m_nFront; IsValid(i) && i <= m_nTail; ++i) {
    const CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, m_items[static_cast<size_t>(i)]);
    if (!message) break;
    SPageRow row;
    const int height = GetRowHeight(m_items[static_cast<size_t>(i)]);
    row.rect = CRect(0, top, width, top + height);
    row.title = message->GetTitle();
    row.titleLength = message->GetTitleLength();
    row.serial = message->GetSerialNo();
    row.time = message->GetTime();
    m_rows.push_back(row);
    top += height;
  }
  if (!m_bFirstLayoutNotified) {
    m_bFirstLayoutNotified = 1;
    NotifyItemChanged();
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskMultiPageNews::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0 || !m_bRegistered) return;
  ReSizeFontWidth();
  GetTypeMsg();
  CalcShowFullNewsPos(ClientHeight());
  m_nTail = CalcTailPos();
  ReCalcLayOut();
}

void CVeskMultiPageNews::OnTimer(UINT_PTR id) {
  if (id == ID_TIMER_GETALLNEWS) {
    if (!m_bRegistered) return;
    GetTypeMsg();
    CalcShowFullNewsPos(ClientHeight());
    m_nTail = CalcTailPos();
    ReCalcLayOut();
    KillTimer(ID_TIMER_GETALLNEWS);
  } else if (id == ID_TIMER_REREGISTER) {
    KillTimer(ID_TIMER_REREGISTER);
    RegisterNews();
  }
}

LRESULT CVeskMultiPageNews::OnRegister(WPARAM, LPARAM) {
  SetTimer(ID_TIMER_REREGISTER, kTickerDelayMs, nullptr);
  return 1;
}

LRESULT CVeskMultiPageNews::OnVeskMsgIn(WPARAM wParam, LPARAM lParam) {
  const int market = LOWORD(wParam), type = HIWORD(wParam);
  const uint32_t item = static_cast<uint32_t>(lParam);
  if (market < 1 || market > 6 || type < 1 || type > 6) return 0;
  if (!VeskDataLib::GetMessageData(m_nMarket, m_nType, item)) return 0;
  // An empty ticker (opened on an empty source, or one just cleared) is at its end too: its first
  // item is shown at once rather than with the next one.
  const bool atEnd = m_bRegistered && (m_items.empty() || m_nTail == static_cast<int>(m_items.size()) - 1);
  m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), item), item);
  if (!m_bRegistered) return 1;
  const int last = std::max(static_cast<int>(m_items.size()) - 1, 0);
  if (!IsValid(m_nFront)) {
    m_nFront = m_nTail = last;
    return 1;
  }
  if (item < m_items[static_cast<size_t>(m_nFront)]) {
    ++m_nFront;
    m_nTail = CalcTailPos();
    return 1;
  }
  if (!atEnd) return 1;
  if (!IsValid(m_nTail)) {
    m_nFront = m_nTail = last;
    return 1;
  }
  if (item <= m_items[static_cast<size_t>(m_nTail)]) {
    m_nTail = CalcTailPos();
    ReCalcLayOut();
    return 1;
  }
  int sum = 0;
  for (int i = m_nFront; i <= m_nTail; ++i) sum += GetRowHeight(m_items[static_cast<size_t>(i)]);
  ++m_nTail;
  sum += GetRowHeight(m_items[static_cast<size_t>(m_nTail)]);
  if (sum > ClientHeight()) {
    CalcShowFullNewsPos(ClientHeight());
    m_nTail = CalcTailPos();
  }
  ReCalcLayOut();
  return 1;
}

LRESULT CVeskMultiPageNews::OnVeskSysEventIn(WPARAM wParam, LPARAM lParam) {
  if (wParam != 3 || HIWORD(lParam) != m_nType) return 1;
  m_nFront = m_nTail = 0;
  m_rows.clear();
  m_items.clear();
  GetTypeMsg();
  RegisterNews();
  CalcShowFullNewsPos(ClientHeight());
  m_nTail = CalcTailPos();
  ReCalcLayOut();
  return 1;
}

void CVeskMultiPageNews::EndPaging() {
  m_nSelected = 0;
  ReCalcLayOut();
  NotifyRangeChanged();
  NotifyItemChanged();
}

void CVeskMultiPageNews::MoveToNextPage() {
  const int t = m_nTail, n = static_cast<int>(m_items.size());
  const bool single = m_nFront == m_nTail;
  if (t == n - 1 && !m_bLastRowCut) {
    m_nFront = 0;
    m_nTail = CalcTailPos();
  } else {
    const int front = (!m_bLastRowCut || single) ? t + 1 : t;
    if (IsValid(front)) {
      m_nFront = front;
      m_nTail = CalcTailPos();
      if (!IsValid(m_nTail)) {
        m_nTail = n - 1;
        m_nFront = CalcFrontPos();
      }
    } else if (single) {
      m_nFront = 0;
      m_nTail = CalcTailPos();
    } else {
      m_nFront = t;
    }
  }
  EndPaging();
}

void CVeskMultiPageNews::MoveToPrevPage() {
  const int n = static_cast<int>(m_items.size());
  if (m_nFront == 0) {
    m_nFront = m_nTail = n - 1;
  } else {
    const int tail = m_nFront == m_nTail ? m_nFront - 1 : m_nFront;
    if (IsValid(tail)) {
      m_nTail = tail;
      m_nFront = CalcFrontPos();
      if (m_nFront < 1) {
        m_nFront = 0;
        m_nTail = CalcTailPos();
      }
    } else {
      m_nFront = 0;
      m_nTail = CalcTailPos();
    }
  }
  EndPaging();
}

void CVeskMultiPageNews::MoveToHomePage() {
  m_nFront = 0;
  m_nTail = CalcTailPos();
  EndPaging();
}

void CVeskMultiPageNews::MoveToEndPage() {
  const int n = static_cast<int>(m_items.size());
  if (m_nTail == n - 1) return;
  m_nFront = n - 1;
  m_nTail = CalcTailPos();
  EndPaging();
}

int CVeskMultiPageNews::MovePageToMsgNo(uint32_t item, int row) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  int result = 0;
  if (it != m_items.end()) {
    m_nFront = static_cast<int>(it - m_items.begin());
    m_nTail = CalcTailPos();
    m_nSelected = row == -1 ? 0 : row;
    result = 1;
  }
  ReCalcLayOut();
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size())) m_nSelected = 0;
  NotifyItemChanged();
  return result;
}

void CVeskMultiPageNews::GetCurPageFrontTail(uint32_t& front, uint32_t& tail) const {
  front = IsValid(m_nFront) ? m_items[static_cast<size_t>(m_nFront)] : 0;
  tail = IsValid(m_nTail) ? m_items[static_cast<size_t>(m_nTail)] : 0;
}

int CVeskMultiPageNews::IsMsgNoExist(uint32_t item) const {
  return std::find(m_items.begin(), m_items.end(), item) != m_items.end() ? 1 : 0;
}

int CVeskMultiPageNews::GetMsgContent(uint32_t item, CString& content) const {
  if (!IsMsgNoExist(item)) return 0;
  const CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, item);
  if (!message) return 0;
  content = message->GetContent();
  return 1;
}

void CVeskMultiPageNews::SetCurSelIndex(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) row = 0;
  if (row == m_nSelected) return;
  const int old = m_nSelected;
  m_nSelected = row;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    DrawItem(old, dc);
    DrawItem(row, dc);
  }
  NotifyItemChanged();
}

int CVeskMultiPageNews::GetCurSelMsgNo() const {
  if (m_items.empty() || m_rows.empty() || m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size()))
    return 0;
  return m_rows[static_cast<size_t>(m_nSelected)].serial;
}

int CVeskMultiPageNews::SetCurSelMsgNo(int serial) {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].serial == serial) {
      SetCurSelIndex(static_cast<int>(i));
      return 1;
    }
  SetCurSelIndex(0);
  return 0;
}

void CVeskMultiPageNews::MoveDownItem() {
  const int next = m_nSelected + 1;
  SetCurSelIndex(next >= static_cast<int>(m_rows.size()) ? 0 : next);
}
void CVeskMultiPageNews::MoveUpItem() {
  SetCurSelIndex(m_nSelected - 1 < 0 ? static_cast<int>(m_rows.size()) - 1 : m_nSelected - 1);
}
void CVeskMultiPageNews::MoveHomeItem() { SetCurSelIndex(0); }
void CVeskMultiPageNews::MoveEndItem() { SetCurSelIndex(static_cast<int>(m_rows.size()) - 1); }

void CVeskMultiPageNews::OnMouseMove(UINT flags, CPoint point) {
  CKorvixControlWnd::OnMouseMove(flags, point);
  if (m_rows.empty()) return;
  m_nHover = -1;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const CRect mark(m_rows[i].rect.left, m_rows[i].rect.top, m_rows[i].rect.left + 2 * m_nCharWidth,
                     m_rows[i].rect.bottom);
    if (mark.PtInRect(point)) {
      m_nHover = static_cast<int>(i);
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      break;
    }
  }
  Invalidate(FALSE);
}

void CVeskMultiPageNews::OnLButtonDown(UINT flags, CPoint point) {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (!m_rows[i].rect.PtInRect(point)) continue;
    NotifyItemActived();
    if (m_nHover >= 0 && m_nHover < static_cast<int>(m_rows.size()))
      if (CWnd* parent = GetParent())
        parent->SendMessage(KORVIX_GOTONEWSPANEL, static_cast<WPARAM>(m_nMarket),
                            m_rows[static_cast<size_t>(m_nHover)].serial);
    SetCurSelIndex(static_cast<int>(i));
    break;
  }
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

BOOL CVeskMultiPageNews::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskMultiPageNews::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { StripBoxFrame::CalcSize(params); }

void CVeskMultiPageNews::OnNcPaint() { StripBoxFrame::Paint(*this, m_crBorder); }

void CVeskMultiPageNews::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, m_crBackground);
  for (size_t i = 0; i < m_rows.size(); ++i) DrawItem(static_cast<int>(i), dc);
}

void CVeskMultiPageNews::DrawItem(int index, CDC& dc) {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  const SPageRow& row = m_rows[static_cast<size_t>(index)];
  const int c = m_nCharWidth;
  dc.FillSolidRect(&row.rect, m_crBackground);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(index % 2 ? m_crOdd : m_crEven);
  CRect mark(row.rect.left + 10, row.rect.top, 2 * c, row.rect.bottom);
  dc.DrawText(m_strTip, &mark, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (index == m_nHover) {
    const int middle = (mark.left + mark.right) / 2;
    CPen pen(PS_SOLID, 1, m_crLink);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(middle - 3 * c / 2, row.rect.top + row.rect.Height() - 1);
    dc.LineTo(middle + 3 * c / 2, row.rect.top + row.rect.Height() - 1);
    dc.SelectObject(oldPen);
  }
  CString time;
  VeskUtility::TimeFormatA(time, row.time, VeskUtility::TFT_HM);
  CRect timeRect(2 * c, row.rect.top, 6 * c, row.rect.bottom);
  dc.DrawText(time, &timeRect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  CRect title(6 * c, row.rect.top, row.rect.right, row.rect.bottom);
  if (title.Width() > 0)
    dc.DrawText(row.title, &title, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX);
  if (index == static_cast<int>(m_rows.size()) - 1) {
    CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
    if (fonts && fonts->GetSmallFont()) dc.SelectObject(fonts->GetSmallFont());
    dc.SetTextColor(TickerPaletteColor(326));
    CRect arrow(0, row.rect.top, 2 * c, row.rect.bottom);
    dc.DrawText(">", &arrow, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) dc.SelectObject(old);
}

// The three source boxes: each sets its row of the table before the ticker is created.
#define KORVIX_NEWS_SOURCE_BOX(Class, kind)               \
  IMPLEMENT_DYNCREATE(Class, CVeskMultiPageNews)           \
  BEGIN_MESSAGE_MAP(Class, CVeskMultiPageNews)             \
  ON_WM_CREATE()                                           \
  END_MESSAGE_MAP()                                        \
  int Class::OnCreate(LPCREATESTRUCT create) {             \
    ApplyKind(kind);                                       \
    return CVeskMultiPageNews::OnCreate(create);           \
  }
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_Fin, kFinance)
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_HK, kHongKong)
KORVIX_NEWS_SOURCE_BOX(CKorvixAltENews_Real, kRealTime)
#undef KORVIX_NEWS_SOURCE_BOX
