#include "CKorvixDlgAlarmListctrl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "ListThumbScroll.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CKorvixDlgAlarmListctrl, CVeskListCtrl)

namespace {

const char* const kDlgAlarmHeadings[CKorvixDlgAlarmListctrl::kColumnCount] = {
    "動作", "商品", "成交價", "瞬量", "總量", "警示條件", "觸發時間", "備註"};
// Character units of the columns, shared by every pop-up list.
int g_dlgAlarmUnits[CKorvixDlgAlarmListctrl::kColumnCount] = {5, 12, 5, 5, 7, 10, 6, 7};
const char* const kDlgAlarmSection = "ALARM";
const char* const kDlgAlarmChartTip = "雙擊進走勢圖";

CVeskPalette* DlgAlarmPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

CString DlgAlarmPrice(const SCommodityAlarmData& data, const CVeskCommodity& commodity) {
  CString text;
  VeskUtility::NumberFormatA(text, static_cast<LONG>(data.nTradePrice), commodity.GetDot(),
                             VeskUtility::DotToDivisor(commodity.GetDot()), 1);
  VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixDlgAlarmListctrl, CVeskListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_VESK_MSG_IN, OnVeskMsgIn)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnAlarmLayoutColorChanged)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMClick)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnDBClick)
END_MESSAGE_MAP()

BOOL CKorvixDlgAlarmListctrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  m_pParent = parent;
  return CVeskListCtrl::Create(rect, parent, id);
}

int CKorvixDlgAlarmListctrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  // One tool over the whole list; the mouse decides when it is active.
  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(this, kDlgAlarmChartTip);
    m_toolTip.SetFont(CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallFont());
    m_toolTip.SetMaxTipWidth(150);
  }
  EnableToolTips(FALSE);
  RegisterAlarmMsgByClearDeta();
  return 0;
}

BOOL CKorvixDlgAlarmListctrl::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CVeskListCtrl::PreTranslateMessage(msg);
}

// The name of a row invites a double click (tip, hand, underline); the order button takes a click.
void CKorvixDlgAlarmListctrl::OnMouseMove(UINT flags, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  SubItemHitTest(&hit);
  const bool onLabel = hit.iItem >= 0 && (hit.flags & LVHT_ONITEMLABEL);
  const bool onName = onLabel && hit.iSubItem == 1;
  if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(onName ? TRUE : FALSE);
  if (onLabel && (hit.iSubItem == 0 || hit.iSubItem == 1)) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  if (onName)
    SetMouseItemRowCol(hit.iItem, 1);
  else
    SetMouseItemRowCol(-1, -1);
  Invalidate(TRUE);
  CVeskListCtrl::OnMouseMove(flags, point);
}

void CKorvixDlgAlarmListctrl::OnDestroy() {
  UnRegisterAlarmMsgByClearDeta();
  CVeskListCtrl::OnDestroy();
}

int CKorvixDlgAlarmListctrl::RegisterAlarmMsgByClearDeta() {
  return VeskDataLib::RegisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

int CKorvixDlgAlarmListctrl::UnRegisterAlarmMsgByClearDeta() {
  return VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

void CKorvixDlgAlarmListctrl::InitListCtrl() {
  CVeskPalette* palette = DlgAlarmPalette();
  RemoveHeaderDragDropStyle();
  SetCursorColor(palette->GetColor(304));
  SetGridLineColor(palette->GetLayoutColor(6));
  SetHeaderGridLineColor(palette->GetLayoutColor(6));
  SetBkColor(palette->GetLayoutColor(4));
  SetTextColor(palette->GetLayoutColor(5));
  SetRowHeightPending(3, 0);
  SetLayoutColor();
  LoadColumnWidth();
  while (GetColumnCount() > 0) DeleteColumn(0);
  for (int c = 0; c < kColumnCount; ++c)
    InsertColumn(c, kDlgAlarmHeadings[c], LVCFMT_CENTER, g_dlgAlarmUnits[c] * GetCurFontWidth());
  GetTypeMsg();
}

void CKorvixDlgAlarmListctrl::SetLayoutColor() {
  CVeskPalette* palette = DlgAlarmPalette();
  if (palette->GetLayoutGroupIndex() == 0) {
    SetHeaderBkColor(RGB(30, 30, 30));
    SetHeaderTextColor(RGB(170, 178, 186));
    SetGridLineColor(palette->GetColor(336));
  } else {
    SetHeaderBkColor(palette->GetLayoutColor(2));
    SetHeaderTextColor(palette->GetLayoutColor(1));
  }
  SetCursorColor(palette->GetColor(304));
}

LRESULT CKorvixDlgAlarmListctrl::OnAlarmLayoutColorChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnLayoutColorChanged(wParam, lParam);
  SetLayoutColor();
  return result;
}

void CKorvixDlgAlarmListctrl::GetTypeMsg() {
  m_queue.Clear();
  if (VeskDataLib::GetMessageCount(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType) == 0) return;
  SetItemCount(m_queue.Load());
  UpdateListToNewest();
  if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SendMessage(WM_KORVIX_NEW_ALARM_IN, 0, 0);
}

LRESULT CKorvixDlgAlarmListctrl::OnVeskMsgIn(WPARAM wParam, LPARAM lParam) {
  const int market = LOWORD(wParam), type = HIWORD(wParam);
  if (market < 1 || market > 6 || type < 1 || type > 6) return 0;
  SaveScrollInfo();
  if (!m_queue.Insert(static_cast<uint32_t>(lParam))) return 0;
  SetItemCountEx(m_queue.Size(), LVSICF_NOSCROLL);
  UpdateListctrlFocusLine();
  if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SendMessage(WM_KORVIX_NEW_ALARM_IN, 0, 0);
  return 1;
}

void CKorvixDlgAlarmListctrl::SaveScrollInfo() {
  m_savedScroll = SCROLLINFO{};
  m_savedScroll.cbSize = sizeof(SCROLLINFO);
  m_savedScroll.fMask = SIF_ALL;
  if (GetSafeHwnd()) GetScrollInfo(SB_VERT, &m_savedScroll, SIF_ALL);
}

void CKorvixDlgAlarmListctrl::UpdateListToNewest() {
  const int count = GetItemCount();
  if (count <= 0) return;
  const int n = std::min(count, GetCountPerPage() + 1);
  if (m_nDataOrderDesc == 0) {
    EnsureVisible(count - 1, FALSE);
    RedrawItems(count - n, count - 1);
  } else {
    EnsureVisible(0, FALSE);
    RedrawItems(0, n);
  }
}

void CKorvixDlgAlarmListctrl::UpdateListctrlFocusLine() {
  const SCROLLINFO& s = m_savedScroll;
  if (static_cast<int>(s.nPage) + s.nPos + 1 < s.nMax) {
    // The user had scrolled away from the end: the view stays at the row they left on top.
    const int top = s.nPos;
    const int bottom = std::min(GetItemCount() - 1, top + static_cast<int>(s.nPage) - 1);
    if (bottom >= 0) EnsureVisible(bottom, TRUE);
    EnsureVisible(top, TRUE);
    return;
  }
  UpdateListToNewest();
}

void CKorvixDlgAlarmListctrl::OnShowWindow(BOOL show, UINT status) {
  if (show) UpdateListToNewest();
  CVeskListCtrl::OnShowWindow(show, status);
}

int CKorvixDlgAlarmListctrl::ClearAllData() {
  DeleteAllItems();
  SetItemCount(0);
  m_queue.Clear();
  SaveScrollInfo();
  return VeskDataLib::ClearAllMessageData(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
}

int CKorvixDlgAlarmListctrl::GetNewestAlarmData(SCommodityAlarmData& out) const {
  if (m_queue.Empty()) return 0;
  out = m_queue.Back().data;
  return 1;
}

const CKorvixAlarmQueue::SElement* CKorvixDlgAlarmListctrl::RowElement(int row) const {
  return m_queue.ElementOfRow(row, m_nDataOrderDesc != 0);
}

uint32_t CKorvixDlgAlarmListctrl::GetSelectedCommodityID() const { return GetClickCommodityID(m_nSelectedRow); }

uint32_t CKorvixDlgAlarmListctrl::GetClickCommodityID(int row) const {
  const auto* element = RowElement(row);
  return element ? element->data.nCommodityID : 0xFFFFFFFFu;
}

CString CKorvixDlgAlarmListctrl::GetCommoditySymbol(uint32_t commodityId) const {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return CString();
  CString name = commodity->GetName();
  VeskUtility::CommodityNameFormatA(name);
  return name;
}

CString CKorvixDlgAlarmListctrl::GetCellText(int row, int column) const {
  const auto* element = RowElement(row);
  const CMessageData* message = nullptr;
  const CVeskCommodity* commodity = nullptr;
  if (!element || column <= 0 || column >= kColumnCount ||
      !CKorvixAlarmQueue::RowSources(*element, message, commodity))
    return CString();
  const SCommodityAlarmData& data = element->data;
  CString text;
  switch (column) {
    case 1: return GetCommoditySymbol(data.nCommodityID);
    case 2: return DlgAlarmPrice(data, *commodity);
    case 3: VeskUtility::VolumeFormatA(text, static_cast<LONG>(data.nTickVolume), 1); return text;
    case 4: VeskUtility::VolumeFormatA(text, static_cast<LONG>(data.nTotalVolume), 1); return text;
    case 5: return data.strCondition;
    case 6: VeskUtility::TimeFormatA(text, message->GetTime(), VeskUtility::TFT_HMS); return text;
    default: return data.strRemark;
  }
}

void CKorvixDlgAlarmListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect) return;
  const auto* element = RowElement(static_cast<int>(item));
  if (!element || !VeskDataLib::QueryCommodity(element->data.nCommodityID)) return;
  CVeskPalette* palette = DlgAlarmPalette();
  const bool defaultLayout = palette->GetLayoutGroupIndex() == 0;
  const CRect cell(*cellRect);
  CRect inner(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
  COLORREF back = palette->GetLayoutColor(4);
  COLORREF fore = palette->GetColor(300);
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const SCommodityAlarmData& data = element->data;
  if (subItem == 0) {
    dc->FillSolidRect(&cell, back);
    CRect button(cell.left + 2, cell.top + 4, cell.right - 4, cell.bottom - 2);
    dc->FillSolidRect(&button, m_crOrderFill);
    dc->Draw3dRect(&button, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(palette->GetColor(326));
    CFont* old = dc->SelectObject(CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetSmallFont());
    dc->DrawText("下單", &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    return;
  }
  if (subItem == 2) {
    fore = palette->GetPriceStatusFgColor(static_cast<uint32_t>(data.nPriceStatus));
    if (defaultLayout) back = palette->GetPriceStatusBkColor(static_cast<uint32_t>(data.nPriceStatus));
    else if (data.nPriceStatus == 3) fore = palette->GetLayoutColor(5);
    inner.left += 1;
    format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  } else if (subItem == 3) {
    uint32_t status = static_cast<uint32_t>(data.nVolumeStatus);
    if (VeskUtility::IsVolumeOver(data.nTickVolume)) status = status == 0 ? 3 : status == 1 ? 5 : status == 2 ? 6 : status;
    fore = palette->GetColor(CVeskPalette::GetVolumeStatusFgIndex(status));
    back = palette->GetColor(CVeskPalette::GetVolumeStatusBkIndex(status));
    if (!defaultLayout && !VeskUtility::IsVolumeOver(data.nTickVolume)) {
      back = palette->GetLayoutColor(4);
      if (status == 0) fore = palette->GetLayoutColor(5);
    }
  } else if (subItem == 1 || subItem == 5) {
    if (subItem == 5) fore = palette->GetColor(defaultLayout ? 326 : 322);
    if (subItem == 1 && defaultLayout) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(data.nCommodityID);
      const LONG warning = CommodityHelper::GetTWWarningStatus(commodity);
      fore = CommodityHelper::IsWarningStock(warning) ? palette->GetWarningStatusFgColor(static_cast<uint32_t>(warning))
                                                      : palette->GetMarketTypeFgColor(commodity->GetType());
    }
    inner.left += CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetUnitWidth() / 2;
    format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
  }
  dc->FillSolidRect(&cell, back);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(fore);
  const CString text = GetCellText(static_cast<int>(item), static_cast<int>(subItem));
  dc->DrawText(text, &inner, format);
  if (subItem == 1 && static_cast<int>(item) == m_nHoverRow && m_nHoverColumn == 1) {
    const int width = GetSymbolDrawWidth(data.nCommodityID);
    if (width > 0) {
      const CRect line(cell.left, cell.top, std::min(cell.right, cell.left + width), cell.bottom - 2);
      VeskUtility::DrawColorEdge(dc, line, palette->GetColor(326), 1, VeskUtility::EDGE_BOTTOM);
    }
  }
}

CRect CKorvixDlgAlarmListctrl::CellLabelRect(int row, int column) {
  CRect rect;
  GetSubItemRect(row, column, LVIR_LABEL, rect);
  return rect;
}

void CKorvixDlgAlarmListctrl::OnNMClick(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  *result = 0;
  if (activate->iItem < 0 || activate->iSubItem < 0 || m_queue.Empty()) return;
  m_nSelectedRow = activate->iItem;
  if (activate->iSubItem == 0 && CellLabelRect(activate->iItem, 0).PtInRect(activate->ptAction))
    OpenOrderBar(GetClickCommodityID(activate->iItem));
}

void CKorvixDlgAlarmListctrl::OnDBClick(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
  *result = 0;
  if (activate->iItem < 0 || activate->iSubItem < 0 || m_queue.Empty()) return;
  m_nSelectedRow = activate->iItem;
  if (activate->iSubItem != 1) return;
  const int width = GetSymbolDrawWidth(GetClickCommodityID(activate->iItem));
  if (width == -1) return;
  CRect label = CellLabelRect(activate->iItem, 1);
  label.right = std::min(label.right, label.left + width);
  if (label.PtInRect(activate->ptAction)) OpenF7ChartPanel(activate->iItem);
}

int CKorvixDlgAlarmListctrl::GetSymbolDrawWidth(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return -1;
  CDC* dc = GetDC();
  if (!dc) return -1;
  CFont* font = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()->GetSmallFont();
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  if (!old) {
    ReleaseDC(dc);
    return -1;
  }
  CRect measure(0, 0, 0, 0);
  dc->DrawText(GetCommoditySymbol(commodityId), &measure, DT_CALCRECT | DT_SINGLELINE);
  dc->SelectObject(old);
  ReleaseDC(dc);
  return measure.Width() + 5;
}

void CKorvixDlgAlarmListctrl::OpenOrderBar(uint32_t commodityId) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(), commodity->GetType());
  main->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 0, 0);
}

void CKorvixDlgAlarmListctrl::OpenF7ChartPanel(int row) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(GetClickCommodityID(row)))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(), commodity->GetType());
  main->SendMessage(WM_KORVIX_OPEN_PV_CHART, 0, 0);
}

BOOL CKorvixDlgAlarmListctrl::SetSelItemChange(int row) {
  if (!MovePageToItem(row)) return FALSE;
  Invalidate();
  m_nSelectedRow = row;
  return TRUE;
}

CString CKorvixDlgAlarmListctrl::GetColumnNameSavingString() {
  CString names;
  CHeaderCtrl* header = GetHeaderCtrl();
  const int count = header ? header->GetItemCount() : 0;
  for (int c = 0; c < count; ++c) {
    char buffer[64] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    header->GetItem(c, &item);
    if (c > 0) names += ",";
    names += buffer;
  }
  return names;
}

void CKorvixDlgAlarmListctrl::DisposeUserColumnsString(const CString& text, std::deque<CString>& names) {
  names.clear();
  int start = 0;
  for (;;) {
    const int comma = text.Find(',', start);
    if (comma < 0) {
      names.push_back(text.Mid(start));
      return;
    }
    names.push_back(text.Mid(start, comma - start));
    start = comma + 1;
  }
}

int CKorvixDlgAlarmListctrl::IsEqualDefaultColumns(const std::deque<CString>& names) {
  if (names.size() != kColumnCount) return 0;
  std::vector<std::string> given, headings;
  for (const CString& name : names) given.emplace_back(static_cast<const char*>(name));
  for (const char* heading : kDlgAlarmHeadings) headings.emplace_back(heading);
  std::sort(given.begin(), given.end());
  std::sort(headings.begin(), headings.end());
  return given == headings ? 1 : 0;
}

// A thumb drag scrolls the rows by the share of the content that the thumb moved over.
LRESULT CKorvixDlgAlarmListctrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int code = LOWORD(wParam);
  if ((message != WM_VSCROLL && message != WM_HSCROLL) || (code != SB_THUMBTRACK && code != SB_THUMBPOSITION))
    return CVeskListCtrl::WindowProc(message, wParam, lParam);
  const bool vertical = message == WM_VSCROLL;
  const int moved = ListThumbScrollDistance(*this, vertical ? SB_VERT : SB_HORZ, HIWORD(wParam));
  SendMessage(LVM_SCROLL, vertical ? 0 : static_cast<WPARAM>(moved), vertical ? static_cast<LPARAM>(moved) : 0);
  return 1;
}

void CKorvixDlgAlarmListctrl::SetSendOrderColor(COLORREF fill, COLORREF) { m_crOrderFill = fill; }

int CKorvixDlgAlarmListctrl::GetFieldWidthUnit(int column) const {
  return column >= 0 && column < kColumnCount ? g_dlgAlarmUnits[column] : 0;
}

void CKorvixDlgAlarmListctrl::SettFieldWidthUnit(int column, int units) {
  if (column >= 0 && column < kColumnCount) g_dlgAlarmUnits[column] = units;
}

void CKorvixDlgAlarmListctrl::SyncFieldWidth() {
  for (int c = 0; c < kColumnCount && c < GetColumnCount(); ++c)
    SetColumnWidth(c, g_dlgAlarmUnits[c] * GetCurFontWidth());
}

void CKorvixDlgAlarmListctrl::SaveColumnWidth() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int c = 0; c < kColumnCount; ++c) {
    CString key;
    key.Format("FieldWidth_%d", c);
    user.SetInt(g_dlgAlarmUnits[c], key, kDlgAlarmSection);
  }
}

void CKorvixDlgAlarmListctrl::LoadColumnWidth() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int c = 0; c < kColumnCount; ++c) {
    CString key;
    key.Format("FieldWidth_%d", c);
    g_dlgAlarmUnits[c] = user.GetInt(key, g_dlgAlarmUnits[c], kDlgAlarmSection);
  }
}

BOOL CKorvixDlgAlarmListctrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADERA*>(lParam);
  if (header && (header->hdr.code == HDN_ITEMCHANGEDA || header->hdr.code == HDN_ITEMCHANGEDW) && header->pitem &&
      (header->pitem->mask & HDI_WIDTH) && GetCurFontWidth() > 0 && header->iItem >= 0 &&
      header->iItem < kColumnCount) {
    g_dlgAlarmUnits[header->iItem] = header->pitem->cxy / GetCurFontWidth();
    SaveColumnWidth();
    if (result) *result = 0;
  }
  return CVeskListCtrl::OnNotify(wParam, lParam, result);
}
