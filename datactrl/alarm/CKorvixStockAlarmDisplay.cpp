#include "CKorvixStockAlarmDisplay.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CMessageData.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CKorvixStockAlarmListCtrl, CVeskListCtrl)
IMPLEMENT_DYNCREATE(CKorvixStockAlarmDisplay, CKorvixControlWnd)

namespace {

struct SStripAlarmColumn {
  const char* heading;
  int weight;
};
// The time column holds "10:03:01" whole even in the smallest level the small screen falls back to.
constexpr SStripAlarmColumn kStripAlarmColumns[CKorvixStockAlarmListCtrl::kColumnCount] = {
    {"時間", 8}, {"名稱", 8}, {"股號", 4}, {"成交價", 6}, {"瞬量", 5}, {"狀態", 8}};
constexpr int kStripAlarmWeightSum = 39;
// The widest time of the time column, and what the cell painter keeps off a cell's sides.
constexpr const char* kStripAlarmTimeSample = "00:00:00";
constexpr int kStripAlarmCellMargin = 1;
constexpr UINT kStripAlarmGotoPVChart = 1273;
constexpr int kStripAlarmBarWidth = 15;

CVeskPalette* StripAlarmPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

bool StripAlarmIsTaiwanIndex(int type) { return type == eMarketTSEI || type == eMarketOTCI || type == eMarketNTWI || type == eMarketOTCNTWI; }

uint32_t StripAlarmLargeStatus(uint32_t status) { return status == 0 ? 3 : status == 1 ? 5 : status == 2 ? 6 : status; }

}  // namespace

// ---- list ----

BEGIN_MESSAGE_MAP(CKorvixStockAlarmListCtrl, CVeskListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_VESK_MSG_IN, OnVeskMsgIn)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMclk)
END_MESSAGE_MAP()

CKorvixStockAlarmListCtrl::CKorvixStockAlarmListCtrl() : m_lineFont(this, true, true) {}

int CKorvixStockAlarmListCtrl::RegisterAlarm() {
  return VeskDataLib::RegisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

int CKorvixStockAlarmListCtrl::UnRegisterAlarm() {
  return VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

int CKorvixStockAlarmListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  RegisterAlarm();
  m_pListFont = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont();
  // One tool over the list, silent until a click on a name or symbol gives it its text.
  if (m_toolTip.Create(this)) {
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "");
    m_toolTip.SetFont(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallFont());
    m_toolTip.SetMaxTipWidth(150);
  }
  EnableToolTips(TRUE);
  return 0;
}

CString CKorvixStockAlarmListCtrl::GetTipText() const {
  CString text;
  if (m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, const_cast<CKorvixStockAlarmListCtrl*>(this));
  return text;
}

void CKorvixStockAlarmListCtrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  if (hit.iItem >= 0 && hit.iSubItem >= 0 && (hit.flags & LVHT_ONITEMLABEL)) {
    if ((hit.iSubItem != 1 && hit.iSubItem != 2) || hit.iItem >= GetItemCount()) {
      if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(FALSE);
      m_nHoverRow = m_nHoverColumn = -1;
      Invalidate();
    } else {
      if (m_nHoverRow >= 0) RedrawItems(m_nHoverRow, m_nHoverRow);
      if (hit.iItem < m_queue.Size()) {
        m_nHoverRow = hit.iItem;
        m_nHoverColumn = hit.iSubItem;
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        RedrawItems(m_nHoverRow, m_nHoverRow);
      }
    }
  }
  CVeskListCtrl::OnMouseMove(flags, point);
}

void CKorvixStockAlarmListCtrl::OnDestroy() {
  CVeskListCtrl::OnDestroy();
  UnRegisterAlarm();
}

void CKorvixStockAlarmListCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixStockAlarmListCtrl::InitListCtrl() {
  CVeskPalette* palette = StripAlarmPalette();
  RemoveHeaderDragDropStyle();
  SetCursorColor(palette->GetColor(304));
  SetHeaderGridLineColor(palette->GetColor(298));
  SetHeaderBkColor(palette->GetLayoutColor(2));
  SetHeaderTextColor(palette->GetLayoutColor(1));
  SetBkColor(palette->GetLayoutColor(4));
  SetTextColor(palette->GetLayoutColor(5));
  ShowGridLine(0);
  SetFixedColumnWidth(1);
  SetLockedColWidth(1);
  // A cell's text goes a pixel in from its top and bottom: the row is a pixel higher than the
  // font's unit height so that the text box still holds the font's cell.
  SetRowHeightPending(1, FALSE);
  for (int c = 0; c < kColumnCount; ++c)
    InsertColumn(c, kStripAlarmColumns[c].heading, LVCFMT_CENTER, kStripAlarmColumns[c].weight * GetCurFontWidth());
  GetTypeMsg();
}

void CKorvixStockAlarmListCtrl::GetTypeMsg() {
  m_queue.Clear();
  if (VeskDataLib::GetMessageCount(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType) != 0) m_queue.Load();
  SetItemCountEx(m_queue.Size(), LVSICF_NOINVALIDATEALL);
  UpdateVisableItem();
}

LRESULT CKorvixStockAlarmListCtrl::OnVeskMsgIn(WPARAM wParam, LPARAM lParam) {
  const int market = LOWORD(wParam), type = HIWORD(wParam);
  if (market < 1 || market > 6 || type < 1 || type > 6) return 0;
  if (!m_queue.Insert(static_cast<uint32_t>(lParam))) return 0;
  SetItemCountEx(m_queue.Size(), LVSICF_NOINVALIDATEALL);
  UpdateVisableItem();
  return 1;
}

// The strip always jumps to the newest alert, also when the user had scrolled away.
void CKorvixStockAlarmListCtrl::UpdateVisableItem() {
  if (GetItemCount() <= 0) return;
  EnsureVisible(0, FALSE);
  MovePageToItem(0);
}

int CKorvixStockAlarmListCtrl::ClearAllData() {
  DeleteAllItems();
  m_queue.Clear();
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  return VeskDataLib::ClearAllMessageData(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

uint32_t CKorvixStockAlarmListCtrl::GetSelectedCommodityID() const {
  const auto* element = RowElement(GetSelectedItem());
  return element && GetSelectedItem() < GetItemCount() ? element->data.nCommodityID : 0xFFFFFFFFu;
}

CString CKorvixStockAlarmListCtrl::GetCellText(int row, int column) const {
  const auto* element = RowElement(row);
  const CMessageData* message = nullptr;
  const CVeskCommodity* commodity = nullptr;
  if (!element || column < 0 || column >= kColumnCount || !CKorvixAlarmQueue::RowSources(*element, message, commodity))
    return CString();
  const SCommodityAlarmData& data = element->data;
  CString text;
  switch (column) {
    case 0: VeskUtility::TimeFormatA(text, message->GetTime(), VeskUtility::TFT_HMS); return text;
    case 1:
      text = CommodityHelper::CanShowShortName(commodity) ? CommodityHelper::GetSecondName(commodity)
                                                          : CString(commodity->GetName());
      VeskUtility::CommodityNameFormatA(text);
      return text;
    case 2: return commodity->GetType() == eMarketFUT ? CString(commodity->GetEasyID()) : CString(commodity->GetSymbol());
    case 3:
      VeskUtility::NumberFormatA(text, static_cast<LONG>(data.nTradePrice), commodity->GetDot(),
                                 VeskUtility::DotToDivisor(commodity->GetDot()), 1);
      VeskUtility::TrimDecimalRightZero(text, 0);
      return text;
    case 4:
      VeskUtility::VolumeFormatA(text, static_cast<LONG>(data.nTickVolume), 1);
      if (data.bShareUnit) text += "股";
      return text;
    default: return AlarmConditionName(data.nConditionType);
  }
}

void CKorvixStockAlarmListCtrl::ReSizeFieldWidthAndFont() {
  CRect client;
  GetClientRect(&client);
  CHeaderCtrl* header = GetHeaderCtrl();
  if (client.IsRectEmpty() || !header || header->GetItemCount() < 1) return;
  const int width = client.Width();
  const int columns = header->GetItemCount();
  const int unit = width / kStripAlarmWeightSum;
  const int extra = (width % kStripAlarmWeightSum) / columns;
  const int items = GetItemCount();
  while (GetColumnCount() > 0) DeleteColumn(0);
  SetRedraw(FALSE);
  SetFixedColumnWidth(0);
  int used = 0;
  int columnWidths[kColumnCount] = {};
  for (int c = 0; c < kColumnCount; ++c) {
    const int w = c == columns - 1 ? width - used - 1 : kStripAlarmColumns[c].weight * unit + extra;
    InsertColumn(c, kStripAlarmColumns[c].heading, LVCFMT_CENTER, w);
    columnWidths[c] = w;
    used += w;
  }
  SetItemCountEx(items, LVSICF_NOINVALIDATEALL);
  SetFixedColumnWidth(1);
  SetRedraw(TRUE);
  // The largest level whose "MMMM" fits a tenth of the width; level 24 when none does.
  int level = 24;
  CDC* dc = GetDC();
  if (dc) {
    for (int n = 48; n >= 24; --n) {
      CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(n));
      if (!font) continue;
      CFont* old = dc->SelectObject(font);
      const int measured = dc->GetTextExtent("MMMM").cx;
      // The tenth of the width alone lets a caption or a time outgrow its column (a weight of 4
      // holds two characters of the level's size only up to a level of W / 19.5): each must fit.
      bool fits = true;
      for (int c = 0; c < kColumnCount && fits; ++c)
        fits = dc->GetTextExtent(kStripAlarmColumns[c].heading).cx <= columnWidths[c];
      if (fits) fits = dc->GetTextExtent(kStripAlarmTimeSample).cx <= columnWidths[0] - kStripAlarmCellMargin;
      dc->SelectObject(old);
      if (fits && (n <= 33 ? measured - 12 : measured + 5) <= width / 10) {
        level = n;
        break;
      }
    }
    ReleaseDC(dc);
  }
  m_nFontLevel = level;
  CFont* chosen = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
  if (chosen && chosen != m_pListFont) {
    LOGFONTA a{}, b{};
    chosen->GetLogFont(&b);
    if (m_pListFont) m_pListFont->GetLogFont(&a);
    m_pListFont = chosen;
    if (a.lfHeight != b.lfHeight) {
      SetFont(chosen);
      if (header) header->SetFont(chosen);
      DoMeasureItem();
    }
  }
}

void CKorvixStockAlarmListCtrl::OnSize(UINT type, int cx, int cy) {
  ReSizeFieldWidthAndFont();
  CVeskListCtrl::OnSize(type, cx, cy);
}

void CKorvixStockAlarmListCtrl::UpdateScrollBarPos() {
  const int top = GetTopIndex();
  if (top != m_nLastTopRow && GetParent()) GetParent()->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  m_nLastTopRow = top;
}

CString CKorvixStockAlarmListCtrl::GetNewestMark(int timeColumnRight, int timeTextWidth) const {
  const int room = timeColumnRight + 2 - timeTextWidth;
  if (room <= 22) return CString();
  return room <= 32 ? CString(">") : CString(">>");
}

void CKorvixStockAlarmListCtrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  UpdateScrollBarPos();
  if (!dc || !cellRect) return;
  const auto* element = RowElement(static_cast<int>(item));
  if (!element) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(element->data.nCommodityID);
  if (!commodity) return;
  CVeskPalette* palette = StripAlarmPalette();
  const bool defaultLayout = palette->GetLayoutGroupIndex() == 0;
  const SCommodityAlarmData& data = element->data;
  const CRect cell(*cellRect);
  CRect inner(cell.left + 1, cell.top + 1, cell.right, cell.bottom - 1);
  COLORREF fore = palette->GetLayoutColor(5), back = palette->GetLayoutColor(4);
  UINT align = DT_RIGHT;
  switch (subItem) {
    case 0: align = DT_CENTER; break;
    case 1:
    case 2:
      CommodityHelper::GetCommodityColor(commodity, fore, back, 0);
      align = subItem == 1 ? DT_LEFT : DT_RIGHT;
      break;
    case 3:
      fore = palette->GetPriceStatusFgColor(static_cast<uint32_t>(data.nPriceStatus));
      if (defaultLayout) back = palette->GetPriceStatusBkColor(static_cast<uint32_t>(data.nPriceStatus));
      break;
    case 4:
      if (!StripAlarmIsTaiwanIndex(commodity->GetType())) {
        uint32_t status = static_cast<uint32_t>(data.nVolumeStatus);
        if (VeskUtility::IsVolumeOver(static_cast<LONG>(data.nTickVolume)) && !data.bShareUnit &&
            commodity->GetType() != eMarketSHI && commodity->GetType() != eMarketSZI)
          status = StripAlarmLargeStatus(status);
        fore = palette->GetColor(CVeskPalette::GetVolumeStatusFgIndex(status));
        back = palette->GetColor(CVeskPalette::GetVolumeStatusBkIndex(status));
      }
      break;
    default:
      fore = palette->GetColor(298);
      align = DT_CENTER;
      break;
  }
  dc->FillSolidRect(&cell, back);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(fore);
  const CString text = GetCellText(static_cast<int>(item), static_cast<int>(subItem));
  dc->DrawText(text, &inner, align | DT_VCENTER | DT_SINGLELINE);
  // The name or symbol under the mouse is underlined across its text; other cells close on their background.
  CRect line(inner);
  COLORREF lineColor = back;
  if ((subItem == 1 || subItem == 2) && static_cast<int>(item) == m_nHoverRow && static_cast<int>(subItem) == m_nHoverColumn) {
    const int width = std::min(dc->GetTextExtent(text).cx, inner.Width());
    if (subItem == 1) line.right = line.left + width;
    else line.left = line.right - width;
    line.bottom -= 2;
    lineColor = palette->GetColor(306);
  }
  VeskUtility::DrawColorEdge(dc, line, lineColor, 1, VeskUtility::EDGE_BOTTOM);
  if (subItem == 0 && item == 0 && GetTopIndex() == 0) {
    CFont* old = dc->SelectObject(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallFont());
    const CString mark = GetNewestMark(cell.right, dc->GetTextExtent(text).cx);
    if (!mark.IsEmpty()) {
      dc->SetTextColor(palette->GetColor(326));
      CRect markRect(0, inner.top, cell.right, inner.bottom);
      dc->DrawText(mark, &markRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(old);
  }
}

BOOL CKorvixStockAlarmListCtrl::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  // Button presses never reach the list; double clicks still do.
  if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) return TRUE;
  return CVeskListCtrl::PreTranslateMessage(msg);
}

void CKorvixStockAlarmListCtrl::OnNMclk(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  *result = 0;
  if ((activate->iSubItem == 1 || activate->iSubItem == 2) && activate->iItem >= 0 &&
      activate->iItem < m_queue.Size() && activate->iItem < GetItemCount() && m_toolTip.GetSafeHwnd()) {
    m_toolTip.UpdateTipText("雙擊進走勢圖", this);
    m_toolTip.Activate(TRUE);
  }
}

void CKorvixStockAlarmListCtrl::OnNMDblclk(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  *result = 0;
  const auto* element = RowElement(activate->iItem);
  if (!element || !AlarmMessage(static_cast<uint32_t>(element->nMessageIndex))) return;
  if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(FALSE);
  if (CWnd* display = GetParent())
    display->SendMessage(kStripAlarmGotoPVChart, static_cast<WPARAM>(element->data.nCommodityID), 0);
}

// ---- display ----

BEGIN_MESSAGE_MAP(CKorvixStockAlarmDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnSkinScrollRedraw)
  ON_MESSAGE(kStripAlarmGotoPVChart, OnGotoPVChart)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegisterAfterClear)
END_MESSAGE_MAP()

BOOL CKorvixStockAlarmDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::Create(cls, "", style, rect, parent, id);
}

int CKorvixStockAlarmDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_list.Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(-2));
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-3));
  m_bar.SetParentCtrl(&m_list);
  OnInitialUpdate();
  SetWindowText("到價警示");
  return 0;
}

void CKorvixStockAlarmDisplay::OnInitialUpdate() {
  CVeskPalette* palette = StripAlarmPalette();
  m_list.ReplaceFont(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetFont());
  m_list.SetCursorColor(palette->GetLayoutColor(7));
  m_list.InitListCtrl();
  m_list.SetHeaderBkColor(RGB(20, 20, 20));
  m_list.SetHeaderGridLineColor(palette->GetColor(177));
  m_list.SetHeaderTextColor(RGB(228, 76, 225));
}

void CKorvixStockAlarmDisplay::OnDestroy() {
  if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixStockAlarmDisplay::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  CKorvixControlWnd::OnNcCalcSize(calcValidRects, params);
  params->rgrc[0].left += 1;
  params->rgrc[0].top += 1;
  params->rgrc[0].bottom -= 1;
}

void CKorvixStockAlarmDisplay::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  const COLORREF frame = StripAlarmPalette()->GetColor(302);
  dc.FillSolidRect(0, 0, window.Width(), 1, frame);
  dc.FillSolidRect(0, 0, 1, window.Height(), frame);
  dc.FillSolidRect(0, window.Height() - 1, window.Width(), 1, frame);
}

void CKorvixStockAlarmDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  const int barLeft = std::max(0, cx - kStripAlarmBarWidth);
  if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, barLeft, cy);
  if (m_bar.GetSafeHwnd()) m_bar.MoveWindow(barLeft, 0, cx - barLeft, cy);
  Invalidate();
}

void CKorvixStockAlarmDisplay::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, StripAlarmPalette()->GetColor(304));
  if (m_bar.GetSafeHwnd()) m_bar.Invalidate();
}

BOOL CKorvixStockAlarmDisplay::OnEraseBkgnd(CDC*) {
  if (m_bar.GetSafeHwnd()) m_bar.Invalidate();
  return TRUE;
}

void CKorvixStockAlarmDisplay::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  if (code == SB_THUMBTRACK) {
    const DWORD now = ::GetTickCount();
    if (now - m_dwLastThumbTrack < 200) return;
    m_dwLastThumbTrack = now;
  }
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    m_list.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int target = static_cast<int>(position);
    if (target > info.nPos) target += static_cast<int>(info.nPage);
    target = std::min(target, m_list.GetItemCount() - 1);
    if (target >= 0) m_list.EnsureVisible(target, FALSE);
  } else {
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  }
  m_bar.Invalidate();
}

LRESULT CKorvixStockAlarmDisplay::OnSkinScrollRedraw(WPARAM, LPARAM) {
  if (m_bar.GetSafeHwnd()) m_bar.Invalidate();
  return 1;
}

LRESULT CKorvixStockAlarmDisplay::OnGotoPVChart(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(kStripAlarmGotoPVChart, wParam, lParam) : 0;
}

LRESULT CKorvixStockAlarmDisplay::OnSaveBeforeClear(WPARAM, LPARAM) {
  m_list.UnRegisterAlarm();
  m_list.ClearAllData();
  return 1;
}

LRESULT CKorvixStockAlarmDisplay::OnRegisterAfterClear(WPARAM, LPARAM) {
  m_list.RegisterAlarm();
  return 1;
}

BOOL CKorvixStockAlarmDisplay::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL && m_bar.GetSafeHwnd()) {
    m_bar.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_LBUTTONDOWN) {
    m_list.ShowCursor(1);
    m_list.Invalidate();
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    m_list.ShowCursor(0);
    m_list.Invalidate();
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}
