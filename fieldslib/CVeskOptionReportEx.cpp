#include "CVeskOptionReportEx.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "VeskCellClick.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFieldPriceText.h"
#include "VeskReportMessages.h"
#include "platform/Controls/BasicControls.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

namespace {

constexpr unsigned kSideNoID = 0xFFFFFFFFu;
constexpr uint32_t kSideDummy = VeskFieldId::Ungrouped::Dummy;

CVeskPalette* SidePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
bool SidePlain() {
  CVeskPalette* p = SidePalette();
  return p && p->GetLayoutGroupIndex() != 0;
}
COLORREF SideColour(uint32_t entry) { return SidePalette() ? SidePalette()->GetColor(entry) : 0; }
COLORREF SideLayoutColour(uint32_t item) { return SidePalette() ? SidePalette()->GetLayoutColor(item) : 0; }

void SideSetBar(CScrollBar* bar, int low, int high, int position) {
  if (!bar) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = low;
  info.nMax = high;
  info.nPage = 2;
  info.nPos = position;
  bar->SetScrollInfo(&info);
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskOptionReportEx, CVeskOptionReportBase)

BEGIN_MESSAGE_MAP(CVeskOptionReportEx, CVeskOptionReportBase)
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_NCCALCSIZE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

void CVeskOptionReportEx::SetTotalColumns(const std::vector<enumFieldType>& fields) {
  ClearFieldObjects();
  m_total = fields;
  for (enumFieldType field : fields) m_fieldObjects.Ensure(field);
  m_fieldObjects.Ensure(kSideDummy);
}

void CVeskOptionReportEx::SetColumns(const std::vector<enumFieldType>&, const std::vector<enumFieldType>& floating) {
  if (GetSafeHwnd())
    for (int n = GetColumnCount(); n > 0; --n) DeleteColumn(0);
  m_fieldRows.clear();
  m_fieldCaptions.clear();
  for (enumFieldType field : floating) {
    const CVeskFieldsClass* object = GetFieldsClass(field);
    if (!object) continue;
    m_fieldRows.push_back(field);
    m_fieldCaptions.emplace_back(object->GetColumnName());
  }
  ResizeProcess(FALSE);
  if (GetSafeHwnd()) SetItemCountEx(static_cast<int>(m_fieldRows.size()), LVSICF_NOINVALIDATEALL);
}

// ---- series ----

void CVeskOptionReportEx::SetOptionGroupByMonth(int sectorIndex, long value) {
  m_nGroupMode = 1;
  UnRegistryData();
  Load(sectorIndex, value);
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionReportEx::SetOptionGroupByStrikePrice(int sectorIndex, long strike) {
  m_nGroupMode = 0;
  UnRegistryData();
  Load(sectorIndex, strike);
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionReportEx::Load(int sectorIndex, long value) {
  m_flash.Reset();
  m_calls.clear();
  m_puts.clear();
  m_callKeys.clear();
  m_putKeys.clear();
  m_options.clear();
  m_nFirstCall = m_nFirstPut = 0;
  if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  const uint32_t sector = static_cast<uint32_t>(sectorIndex);
  std::vector<unsigned> ids(VeskDataLib::GetSectorGroupCommodityIDCount(eMarketTFO, sector));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetSectorGroupCommodityIDRange(eMarketTFO, sector, 0, ids.data(), static_cast<uint32_t>(ids.size())));
  m_nStrikeDot = 0;
  if (!ids.empty()) {
    if (const CVeskCommodity* first = VeskDataLib::QueryCommodity(ids[0])) {
      const LONG d = CommodityHelper::GetStrikePriceDot(first);
      m_nStrikeDot = d < 0 ? 0 : d;
    }
  }
  for (unsigned id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    const long serial = CommodityHelper::GetContractSerise(c);
    const long strike = CommodityHelper::GetStrikePrice(c);
    long key = 0;
    if (m_nGroupMode == 1) {
      if (serial / 100 != value) continue;
      key = strike;
    } else {
      if (strike != value) continue;
      key = serial;
    }
    const bool call = CommodityHelper::GetCallPut(c) == 'C';
    (call ? m_callKeys : m_putKeys).push_back(key);
    (call ? m_calls : m_puts)[key] = id;
    m_options.push_back(id);
    if (GetSafeHwnd()) {
      for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                         VeskDataGroup::eFuturesPassivateData})
        VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
    }
  }
  std::stable_sort(m_callKeys.begin(), m_callKeys.end());
  std::stable_sort(m_putKeys.begin(), m_putKeys.end());
  SideSetBar(m_pLeftBar, 0, static_cast<int>(m_callKeys.size()), 0);
  SideSetBar(m_pRightBar, 0, static_cast<int>(m_putKeys.size()), 0);
  ResizeProcess(FALSE);
  if (GetSafeHwnd()) SetItemCountEx(static_cast<int>(m_fieldRows.size()), LVSICF_NOINVALIDATEALL);
}

void CVeskOptionReportEx::UnRegistryData() {
  if (GetSafeHwnd()) {
    KillTimer(CVeskUpdateFlashQueue::kTimerId);
    SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    for (unsigned id : m_options)
      for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                         VeskDataGroup::eFuturesPassivateData})
        VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, group);
  }
  m_flash.Reset();
}

// ---- layout ----

CString CVeskOptionReportEx::KeyCaption(long key) const {
  CString caption;
  if (m_nGroupMode == 1) {
    VeskUtility::NumberFormatA(caption, static_cast<LONG>(key), m_nStrikeDot, VeskUtility::DotToDivisor(m_nStrikeDot), 1);
  } else {
    caption.Format("%d%s", static_cast<int>(key / 100), GetMonthName(static_cast<int>(key % 100)));
  }
  return caption;
}

unsigned CVeskOptionReportEx::GetColumnCommodity(int column) const {
  auto it = m_columnMap.find(column);
  return it == m_columnMap.end() ? kSideNoID : it->second;
}

// The calls rise outward to the left of the middle, the puts to the right; each half takes the
// key columns that fit and shares out what is left.
void CVeskOptionReportEx::ResizeProcess(BOOL keep) {
  if (!keep) m_nFirstCall = m_nFirstPut = 0;
  if (!GetSafeHwnd()) return;
  for (int n = GetColumnCount(); n > 0; --n) DeleteColumn(0);
  m_columnMap.clear();
  const int keyWidth = kKeyColumnChars * CharWidth();
  CRect client;
  GetClientRect(&client);
  const int half = std::max(0, (client.Width() - keyWidth) / 2);
  const int fit = keyWidth > 0 ? half / keyWidth : 0;
  const int callCount = std::clamp(static_cast<int>(m_callKeys.size()) - m_nFirstCall, 0, fit);
  const int putCount = std::clamp(static_cast<int>(m_putKeys.size()) - m_nFirstPut, 0, fit);
  const int callLeft = half - callCount * keyWidth;
  const int callShare = callCount ? callLeft / callCount : 0;
  const int remainder = callCount ? callLeft % callCount : 0;
  const int putShare = putCount ? (half - putCount * keyWidth) / putCount : 0;
  const bool plain = SidePlain();
  const COLORREF headerBk = plain ? SideLayoutColour(2) : SideColour(322);
  const COLORREF headerText = plain ? SideLayoutColour(1) : SideColour(298);
  GetVeskHeader().RemoveAllColumnBkColor();
  GetVeskHeader().RemoveAllColumnTextColor();
  int column = 0;
  auto add = [&](const CString& caption, int width, unsigned id) {
    InsertColumn(column, caption, LVCFMT_CENTER, width);
    GetVeskHeader().SetColumnBkColor(column, headerBk);
    GetVeskHeader().SetColumnTextColor(column, headerText);
    m_columnMap[column] = id;
    ++column;
  };
  for (int i = callCount - 1; i >= 0; --i) {
    const long key = m_callKeys[static_cast<size_t>(m_nFirstCall + i)];
    add(KeyCaption(key), keyWidth + callShare, m_calls[key]);
  }
  m_nMiddle = column;
  add("欄 位", keyWidth + 2 * remainder, kSideNoID);
  for (int i = 0; i < putCount; ++i) {
    const long key = m_putKeys[static_cast<size_t>(m_nFirstPut + i)];
    add(KeyCaption(key), keyWidth + putShare, m_puts[key]);
  }
  if (!keep) {
    SideSetBar(m_pLeftBar, m_nMiddle, static_cast<int>(m_callKeys.size()) + 1, 0);
    SideSetBar(m_pRightBar, m_nMiddle, static_cast<int>(m_callKeys.size()) + 1, 0);
  }
  Invalidate();
}

void CVeskOptionReportEx::ChangeHeaderColor() {
  if (!GetSafeHwnd()) return;
  const bool plain = SidePlain();
  for (int column = 0; column < GetColumnCount(); ++column) {
    GetVeskHeader().SetColumnBkColor(column, plain ? SideLayoutColour(2) : SideColour(322));
    GetVeskHeader().SetColumnTextColor(column, plain ? SideLayoutColour(1) : SideColour(298));
  }
  GetVeskHeader().Invalidate();
}

void CVeskOptionReportEx::SetBarAfterScroll(CScrollBar* bar, int firstKey) {
  ResizeProcess(TRUE);
  SideSetBar(bar, m_nMiddle, static_cast<int>(m_callKeys.size()) + 1, firstKey + m_nMiddle);
}

void CVeskOptionReportEx::LeftScroll(CScrollBar* bar, int count) {
  int& first = bar == m_pRightBar && bar ? m_nFirstPut : m_nFirstCall;
  const int before = first;
  first = std::max(0, first - count);
  if (first != before) SetBarAfterScroll(bar, first);
}

// Both halves scroll within the call count.
void CVeskOptionReportEx::RightScroll(CScrollBar* bar, int count) {
  int& first = bar == m_pRightBar && bar ? m_nFirstPut : m_nFirstCall;
  const int before = first;
  for (int i = 0; i < count && static_cast<int>(m_callKeys.size()) - 1 >= m_nMiddle + first; ++i) ++first;
  if (first != before) SetBarAfterScroll(bar, first);
}

// ---- cells, triggers, flash ----

void CVeskOptionReportEx::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (row >= m_fieldRows.size()) return;
  const bool plain = SidePlain();
  if (static_cast<int>(column) == m_nMiddle) {
    cell.strText = m_fieldCaptions[row];
    cell.uTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    cell.clrText = plain ? SideLayoutColour(5) : SideColour(180);
    cell.clrBk = plain ? SideLayoutColour(4) : SideColour(181);
    return;
  }
  const CVeskFieldsClass* object = GetFieldsClass(m_fieldRows[row]);
  const unsigned id = GetColumnCommodity(static_cast<int>(column));
  if (!object || id == kSideNoID) return;
  object->GetFieldIndirect(id, &cell);
  if (plain) {
    const int kind = cell.nColorKind;
    if (kind == 0 || kind == 2 || kind == 7) cell.clrText = SideLayoutColour(5);
    if (kind != 4 && kind != 6 && kind != 8) cell.clrBk = SideLayoutColour(row % 2 ? 4 : 3);
  }
  if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
}

void CVeskOptionReportEx::RedrawVisibleRows() {
  if (!GetSafeHwnd() || m_fieldRows.empty()) return;
  const int top = GetTopIndex();
  RedrawItems(top, std::min(top + GetCountPerPage(), static_cast<int>(m_fieldRows.size()) - 1));
}

BOOL CVeskOptionReportEx::EnableUpdateHint(BOOL on) {
  m_bUpdateHint = on;
  if (!on) {
    m_flash.Stop(this, nullptr);
    RedrawVisibleRows();
  }
  return TRUE;
}

LRESULT CVeskOptionReportEx::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 0;
  if (m_bUpdateHint) m_flash.Add(this, static_cast<unsigned>(wParam));
  RedrawVisibleRows();
  return 0;
}

void CVeskOptionReportEx::OnTimer(UINT_PTR id) {
  if (id == CVeskUpdateFlashQueue::kTimerId) {
    m_flash.OnTimer(this, [this](unsigned) { RedrawVisibleRows(); });
    return;
  }
  CVeskAdvListCtrl::OnTimer(id);
}

// ---- input and use ----

int CVeskOptionReportEx::ClickInPriceFlag(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_fieldRows.size()) return 2;
  const enumFieldType field = m_fieldRows[static_cast<size_t>(row)];
  return field == VeskFieldId::PriceVolume::BidPrice ? 20 : field == VeskFieldId::PriceVolume::AskPrice ? 21 : 2;
}

void CVeskOptionReportEx::Click(int row, int column, bool activate) {
  if (column < 0 || column == m_nMiddle || column >= GetColumnCount()) return;
  const unsigned id = GetColumnCommodity(column);
  m_selectedID = id;
  const bool validRow = row >= 0 && static_cast<size_t>(row) < m_fieldRows.size();
  if (id == kSideNoID || (!validRow && !activate)) return;
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  VeskMessage::SCellClickData click;
  click.nValue = static_cast<int32_t>(id);
  click.nPriceFlag = validRow ? ClickInPriceFlag(row) : 2;
  frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam, reinterpret_cast<LPARAM>(&click));
}

unsigned CVeskOptionReportEx::DragCommodity(const NMLISTVIEW& list) const {
  return list.iSubItem == m_nMiddle ? kSideNoID : GetColumnCommodity(list.iSubItem);
}

void CVeskOptionReportEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_LEFT || key == VK_RIGHT) {
    const int count = static_cast<int>(repeat ? repeat : 1);
    for (CScrollBar* bar : {m_pLeftBar, m_pRightBar}) {
      if (!bar) continue;
      int low = 0, high = 0;
      bar->GetScrollRange(&low, &high);
      const int position = bar->GetScrollPos();
      if (key == VK_LEFT && position - count >= low) LeftScroll(bar, count);
      if (key == VK_RIGHT && position + count <= high) RightScroll(bar, count);
    }
    return;
  }
  CVeskAdvListCtrl::OnKeyDown(key, repeat, flags);
}

void CVeskOptionReportEx::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  if (GetStyle() & WS_HSCROLL) ModifyStyle(WS_HSCROLL, 0);
  CVeskAdvListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CVeskOptionReportEx::BeginUseData() {
  if (m_nRememberedRow >= 0 && static_cast<size_t>(m_nRememberedRow) < m_fieldRows.size() && GetSafeHwnd())
    EnsureVisible(m_nRememberedRow, FALSE);
}

void CVeskOptionReportEx::DisuseData() {
  m_nRememberedRow = GetSafeHwnd() ? GetNextItem(-1, LVNI_SELECTED) : -1;
  UnRegistryData();
  m_calls.clear();
  m_puts.clear();
  m_callKeys.clear();
  m_putKeys.clear();
}

