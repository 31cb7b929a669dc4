#include "CKorvixOptionReportCtrl.h"

#include "CKorvixFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixOptionReportCtrl, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixOptionReportCtrl, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_VESK_OPTION_DBCLICK_ITEM, OnOptionDoubleClick)
  ON_MESSAGE(WM_VESK_OPTION_NEAR_PRICE, OnOptionNearPrice)
  ON_MESSAGE(WM_VESK_OPTION_CALLPUT_ID, OnOptionCallPut)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollBarRedraw)
END_MESSAGE_MAP()

namespace {

// The call/put bar draws its captions two pixels in from its top and bottom (the sort mark's box
// one and two): a bar of the font's unit height cuts the font's cell.
constexpr int kCaptionInsets = 4;
int CaptionHeightOf(const CKorvixFontHolder& fonts) { return static_cast<int>(fonts.GetUnitHeight()) + kCaptionInsets; }
CKorvixFontHolder* OptionHostFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& OptionHostWindowClass() {
  static const CString name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  return name;
}

COLORREF OptionHostPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : 0;
}
}  // namespace

CKorvixOptionReportCtrl::CKorvixOptionReportCtrl() : m_font(this, true, true) {}

CKorvixOptionReportCtrl::~CKorvixOptionReportCtrl() {
  if (::IsWindow(m_scrollBar.GetSafeHwnd())) m_scrollBar.DestroyWindow();
  if (::IsWindow(m_report.GetSafeHwnd())) m_report.DestroyWindow();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixOptionReportCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(OptionHostWindowClass(), "KorvixOptionReportCtrl", style, rect, parent, id);
}

int CKorvixOptionReportCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_report.Create(CRect(0, 0, 0, 0), this, kReportId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId);
  m_scrollBar.SetParentCtrl(&m_report);
  return 0;
}

void CKorvixOptionReportCtrl::OnDestroy() {
  KillTimer(kNearTimer);
  m_nearMarkPending = false;
  CKorvixControlWnd::OnDestroy();
}

void CKorvixOptionReportCtrl::SetInitialAllColumns(const std::vector<enumFieldType>& fields,
                                                   const std::vector<int>& widths) {
  m_report.SetTotalColumns(fields, widths);
  m_report.SetColumns({}, std::vector<enumFieldType>(fields));
  InitializeReport();
}

void CKorvixOptionReportCtrl::InitializeReport() {
  CKorvixFontHolder* fonts = OptionHostFonts();
  CFont* font = fonts ? fonts->GetFont() : nullptr;
  if (font && m_report.GetSafeHwnd())
    m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 1);
  m_report.SetCallPutMarkMode(CVeskOptionReport::eMarkCall);
  m_report.SetMidleFieldType(CVeskOptionReport::kStrikeField);
  m_report.SetGridLineColor(OptionHostPalette(177));
  m_report.SetHeaderGridLineColor(m_crHeaderGridLine);
  m_report.SetOptionHeaderBkColor(m_crOptionHeaderBk);
  m_report.EnableUpdateHint(FALSE);
  if (fonts) m_captionHeight = CaptionHeightOf(*fonts);
  m_captionBar.InitializeCallPutInfoBar(font, m_captionHeight);
}

UINT CKorvixOptionReportCtrl::SetOptionGroupBySectorMonthDate(int sector, CString contractDate) {
  m_focusID = kNoCommodity;
  if (sector < 0 || contractDate.IsEmpty()) return kNoCommodity;
  m_report.SetOptionGroupByContractDate(sector, contractDate);
  RedrawScrollBar();
  return m_report.GetUnderlyingID();
}

void CKorvixOptionReportCtrl::ApplySortType() {
  m_captionBar.SetSortedType(m_sortType);
  m_report.SortListdata(CVeskOptionReport::kStrikeField, 'C',
                        static_cast<CVeskAdvListCtrl::EFieldSortType>(m_sortType), FALSE);
}

void CKorvixOptionReportCtrl::SetSortedType(DWORD type) {
  m_sortType = type;
  ApplySortType();
}

void CKorvixOptionReportCtrl::ChangeSortType() {
  m_sortType = m_sortType == CVeskAdvListCtrl::eSortDescending ? CVeskAdvListCtrl::eSortAscending
                                                               : CVeskAdvListCtrl::eSortDescending;
  ApplySortType();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixOptionReportCtrl::GetOptionSelCallPutID(UINT& call, UINT& put) const {
  unsigned c = kNoCommodity, p = kNoCommodity;
  const int row = m_report.GetSelectedItem();
  if (row >= 0 && row < m_report.GetListRowCount()) m_report.GetOptionSelCallPutID(c, p, row);
  call = c;
  put = p;
}

void CKorvixOptionReportCtrl::SendCallPutOfRow(int row) {
  if (row < 0 || row >= m_report.GetListRowCount()) return;
  const TOPTITEMINFO& item = m_report.GetRows()[static_cast<size_t>(row)];
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VESK_OPTION_CALLPUT_ID, item.callID, static_cast<LPARAM>(item.putID));
}

void CKorvixOptionReportCtrl::SetLastedFocusID(UINT commodity) {
  if (commodity == kNoCommodity) return;
  BOOL isCall = FALSE;
  const int row = m_report.GetCommodityRowIndex(commodity, isCall);
  if (row < 0) return;
  m_nearRow = row;
  m_report.SetCallPutMarkMode(isCall ? CVeskOptionReport::eMarkCall : CVeskOptionReport::eMarkPut);
  KillTimer(kNearTimer);
  m_nearMarkPending = false;
  SetScrollToFocusID(commodity);
}

void CKorvixOptionReportCtrl::SetScrollToFocusID(UINT commodity) {
  if (commodity != kNoCommodity) m_focusID = commodity;
  if (m_nearRow == -1 || m_nearRow >= m_report.GetListRowCount()) return;
  m_report.MovePageToItem(m_nearRow);
  m_report.SetSelectedID(m_report.GetRows()[static_cast<size_t>(m_nearRow)].callID);
  SendCallPutOfRow(m_nearRow);
}

BOOL CKorvixOptionReportCtrl::CheckIsFindFocusIndex() {
  if (m_report.GetListRowCount() == 0 || m_report.GetMainIndex() != -1) return FALSE;
  m_report.MovePageToItem(0);
  m_report.SetSelectedID(m_report.GetRows()[0].callID);
  SendCallPutOfRow(0);
  return TRUE;
}

void CKorvixOptionReportCtrl::UpListScroll() { TransKeyToReport(VK_UP); }
void CKorvixOptionReportCtrl::DownListScroll() { TransKeyToReport(VK_DOWN); }

void CKorvixOptionReportCtrl::TransKeyToReport(UINT key) {
  if (m_report.GetSafeHwnd()) m_report.SendMessage(WM_KEYDOWN, key, 0);
}

void CKorvixOptionReportCtrl::LeftListScroll() {
  if (m_report.GetCurrentMoveColumnIndex() > 0) m_report.LeftScroll(1);
}

void CKorvixOptionReportCtrl::RightListScroll() {
  if (m_report.GetCurrentMoveColumnIndex() + (m_report.GetFloatColumnCount() - 1) / 2 <
      m_report.GetMoveColumnCoount())
    m_report.RightScroll(1);
}

void CKorvixOptionReportCtrl::InvalidateOptionReport() {
  if (m_report.GetSafeHwnd()) m_report.Invalidate(TRUE);
}

BOOL CKorvixOptionReportCtrl::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEWHEEL && m_scrollBar.GetSafeHwnd()) {
    m_scrollBar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

CRect CKorvixOptionReportCtrl::GetStrikeCaptionRect() {
  CRect client;
  GetClientRect(&client);
  return m_captionBar.GetStrikePriceFieldRect(client);
}

void CKorvixOptionReportCtrl::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (!m_report.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  client.top += m_captionHeight;
  m_scrollBar.MoveWindow(client.right - kScrollBarWidth, client.top, kScrollBarWidth, client.Height());
  m_report.MoveWindow(client.left, client.top, client.Width() - kScrollBarWidth, client.Height());
  m_report.ResizeProcess(TRUE);
  m_captionBar.SetStrikePriceFieldWidth(m_report.GetStrikePriceFieldWidth());
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixOptionReportCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect caption(client.left, client.top, client.right, client.top + m_captionHeight);
  m_captionBar.PaintCallPutInfoRow(&dc, client, caption);
}

BOOL CKorvixOptionReportCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixOptionReportCtrl::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  if (m_report.GetSafeHwnd()) m_report.SendMessage(WM_SETFONT, wParam, lParam);
  if (CKorvixFontHolder* fonts = OptionHostFonts()) m_captionHeight = CaptionHeightOf(*fonts);
  m_captionBar.SetInfoFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)), m_captionHeight);
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  Invalidate();
  return 0;
}

void CKorvixOptionReportCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  if (!m_report.GetSafeHwnd()) return;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_report.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int row = static_cast<int>(position);
    if (info.nPos < row) row += static_cast<int>(info.nPage);
    const int last = m_report.GetItemCount() - 1;
    if (row > last) row = last;
    if (row < 0) row = 0;
    if (code == SB_THUMBTRACK) {
      m_report.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    } else {
      CRect first;
      m_report.GetItemRect(0, &first, LVIR_BOUNDS);
      const int dy = first.Height() * (row - m_report.GetTopIndex());
      m_report.SendMessage(LVM_SCROLL, 0, dy);
    }
  } else {
    m_report.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  }
  RedrawScrollBar();
}

void CKorvixOptionReportCtrl::OnLButtonDown(UINT flags, CPoint point) {
  CKorvixControlWnd::OnLButtonDown(flags, point);
  if (GetStrikeCaptionRect().PtInRect(point)) ChangeSortType();
}

void CKorvixOptionReportCtrl::OnMouseMove(UINT flags, CPoint point) {
  CKorvixControlWnd::OnMouseMove(flags, point);
  if (GetStrikeCaptionRect().PtInRect(point)) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
}

void CKorvixOptionReportCtrl::OnTimer(UINT_PTR id) {
  if (id != kNearTimer) {
    CKorvixControlWnd::OnTimer(id);
    return;
  }
  KillTimer(kNearTimer);
  m_nearMarkPending = false;
  SetScrollToFocusID(kNoCommodity);
}

LRESULT CKorvixOptionReportCtrl::OnOptionDoubleClick(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_DBCLICK_ITEM, wParam, lParam);
  return 1;
}

LRESULT CKorvixOptionReportCtrl::OnOptionNearPrice(WPARAM wParam, LPARAM) {
  m_nearRow = static_cast<int>(wParam);
  m_nearMarkPending = m_focusID == kNoCommodity;
  if (m_nearMarkPending)
    SetTimer(kNearTimer, kNearDelayMs, nullptr);
  else
    KillTimer(kNearTimer);
  return 1;
}

LRESULT CKorvixOptionReportCtrl::OnOptionCallPut(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_CALLPUT_ID, wParam, lParam);
  return 1;
}

LRESULT CKorvixOptionReportCtrl::OnScrollBarRedraw(WPARAM, LPARAM) {
  RedrawScrollBar();
  return 1;
}

void CKorvixOptionReportCtrl::RedrawScrollBar() {
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
