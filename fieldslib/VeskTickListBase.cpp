#include "VeskTickListBase.h"

#include "VeskDataLibLog.h"
#include "platform/Controls/ListCtrl.h"

IMPLEMENT_DYNAMIC(CVeskTickListBase, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CVeskTickListBase, CVeskAdvListCtrl)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CVeskTickListBase::CVeskTickListBase(const STickListColumn* columns, int count, const STickListTraits& traits)
    : m_columns(columns, columns + count), m_traits(traits), m_throttle(traits.throttleTimer) {
  for (const auto& column : m_columns) m_units.push_back(column.initialUnits);
}

BOOL CVeskTickListBase::CreateTickReport(const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_REPORT, rect,
                           parent, id);
}

void CVeskTickListBase::InitializeColumns() {
  const int unit = GetCurFontWidth();
  for (size_t i = 0; i < m_columns.size(); ++i) {
    const STickListColumn& column = m_columns[i];
    m_units[i] = column.initialUnits;
    if (InsertColumn(static_cast<int>(i), column.caption, LVCFMT_CENTER, column.initialUnits * unit) < 0 && m_traits.logName) {
      CString line;
      line.Format(" [ERR] Insert %s Column[%d-%s] unit= %d Faile.", m_traits.logName, static_cast<int>(i), column.caption,
                  column.initialUnits);
      VeskDataLib::WritePanelLog(line);
    }
  }
}

void CVeskTickListBase::SetDefFieldWidth() {
  for (size_t i = 0; i < m_columns.size(); ++i) m_units[i] = m_columns[i].defaultUnits;
  SyncFieldWidth();
}

void CVeskTickListBase::SyncFieldWidth() {
  if (!GetSafeHwnd()) return;
  const int unit = GetCurFontWidth();
  for (size_t i = 0; i < m_units.size(); ++i)
    SendMessage(LVM_SETCOLUMNWIDTH, i, MAKELPARAM(static_cast<WORD>(m_units[i] * unit), 0));
}

void CVeskTickListBase::RedrawUIByRule() {
  if (!m_traits.throttleTimer || m_throttle.Request(this)) RedrawUI();
}

BOOL CVeskTickListBase::DeferUntilReference(UINT timer) {
  if (m_prices.reference != VeskTickList::kNoValue || m_bWaitReference) return FALSE;
  m_bWaitReference = TRUE;
  if (GetSafeHwnd()) SetTimer(timer, 1000, nullptr);
  return TRUE;
}

void CVeskTickListBase::EndReferenceWait(
    UINT timer, const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData&)>& deal) {
  m_bWaitReference = FALSE;
  KillTimer(timer);
  VeskTickList::RefetchAfterReferenceWait(m_commodityId, m_prices, deal);
}

void CVeskTickListBase::OnListTimer(UINT_PTR) {}

LRESULT CVeskTickListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_traits.thumbScroll && VeskTickList::ThumbScrollByPixels(this, message, wParam, result)) return result;
  return CVeskAdvListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CVeskTickListBase::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT* result) {
  VeskTickList::StoreHeaderWidth(notify, m_units, GetCurFontWidth());
  *result = 0;
  return FALSE;
}

void CVeskTickListBase::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

LRESULT CVeskTickListBase::OnKorvixColorChanged(WPARAM wParam, LPARAM lParam) {
  CVeskAdvListCtrl::OnVeskColorChanged(wParam, lParam);
  RedrawUIByRule();
  return 0;
}

LRESULT CVeskTickListBase::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawUIByRule();
  return 0;
}

void CVeskTickListBase::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, (GetStyle() & ~m_traits.removeStyles) | m_traits.addStyles);
  Default();
}

void CVeskTickListBase::OnPaint() {
  Default();
  if (m_traits.throttleTimer) m_throttle.Painted(this);
}

void CVeskTickListBase::OnTimer(UINT_PTR id) {
  if (m_traits.throttleTimer && id == m_throttle.TimerId()) {
    m_throttle.Fired(this);
    RedrawUI();
  } else {
    OnListTimer(id);
  }
  CVeskAdvListCtrl::OnTimer(id);
}
