#include "CVeskQuotationReport.h"

#include <algorithm>
#include <cstring>

#include "CVeskAppendSingletonPool.h"
#include "CVeskCommodity.h"
#include "CVeskDragDrop.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskDataMessages.h"
#include "VeskFieldsConstants.h"
#include "VeskModuleEvent.h"
#include "VeskReportMessages.h"
#include "platform/Controls/BasicControls.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

namespace {

constexpr uint32_t kQuoteBidField = VeskFieldId::PriceVolume::BidPrice;
constexpr unsigned kQuoteNoID = 0xFFFFFFFFu;

CVeskDragDrop* QuoteDragDrop() { return CVeskAppendSingletonPool::Instance().GetVeskDragDrop(); }

// The data groups a commodity of a market kind is registered for, in order.
std::vector<VeskDataGroup::EDataGroupType> QuoteGroupsFor(unsigned id) {
  std::vector<VeskDataGroup::EDataGroupType> groups{VeskDataGroup::eCommonPriceVolumeData,
                                                    VeskDataGroup::eCommonPassivatePriceVolumeData};
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  const int market = c ? static_cast<int>(c->GetType()) : 0;
  if (market == eMarketFUT || market == eMarketFUT2) {
    groups.push_back(VeskDataGroup::eFuturesAnalyticValuationData);
    groups.push_back(VeskDataGroup::eFuturesPassivateData);
    groups.push_back(VeskDataGroup::eFuturesPriceVolumeData);
  } else if (market == eMarketTFO || market == eMarketTFO2) {
    groups.push_back(VeskDataGroup::eOptionAnalyticValuationData);
  }
  groups.push_back(VeskDataGroup::eCommodityWarningData);
  return groups;
}

bool QuoteEndsWith(const char* text, const char* tail) {
  const size_t n = text ? std::strlen(text) : 0, m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskQuotationReport, CVeskBaseReport)

BEGIN_MESSAGE_MAP(CVeskQuotationReport, CVeskBaseReport)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_RECV_MODULE_EVENT, OnRecvModuleEvent)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnEnddragReport)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMClick)
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
  ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnLvnBegindrag)
END_MESSAGE_MAP()

// ---- groups ----

void CVeskQuotationReport::LoadGroup(const std::vector<unsigned>& ids) {
  m_flash.Stop(this, nullptr);
  SetCommodityGroup(ids, TRUE);
}

void CVeskQuotationReport::SetMarketGroup(int marketType) {
  std::vector<unsigned> ids(VeskDataLib::GetMarketGroupCommodityIDCount(marketType));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetMarketGroupCommodityIDRange(marketType, 0, ids.data(), static_cast<uint32_t>(ids.size())));
  m_bAbula = FALSE;
  m_groupInfo.nGroupKind = 1;
  LoadGroup(ids);
}

// Futures sectors keep the contracts with a serial or a three-letter identifier, and a sector
// other than the major index one drops the contracts whose easy code ends in 13 or 14.
void CVeskQuotationReport::SetSectorGroup(int marketType, int sectorIndex) {
  const uint32_t sector = static_cast<uint32_t>(sectorIndex);
  std::vector<unsigned> all(VeskDataLib::GetSectorGroupCommodityIDCount(marketType, sector));
  if (!all.empty())
    all.resize(VeskDataLib::GetSectorGroupCommodityIDRange(marketType, sector, 0, all.data(),
                                                           static_cast<uint32_t>(all.size())));
  std::vector<unsigned> ids;
  const bool futures = marketType == eMarketFUT || marketType == eMarketFUT2;
  const char* sectorName = VeskDataLib::GetSectorGroupName(marketType, sector);
  const char* majorName = VeskDataLib::GetMajorIndexSectorName(eMarketFUT);
  const bool major = sectorName && majorName && std::strcmp(sectorName, majorName) == 0;
  for (unsigned id : all) {
    if (futures) {
      const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
      if (!c) continue;
      const LONG serial = CommodityHelper::GetContractSerise(c);
      if (serial <= 0 && CommodityHelper::GetCommId(c).GetLength() != 3)
        continue;
      if (!major && (QuoteEndsWith(c->GetEasyID(), "13") || QuoteEndsWith(c->GetEasyID(), "14"))) continue;
    }
    ids.push_back(id);
  }
  m_bAbula = FALSE;
  m_groupInfo.nGroupKind = 1;
  m_groupInfo.nPosition = sectorIndex;
  LoadGroup(ids);
}

void CVeskQuotationReport::SetRelatedGroup(int relatedType, int countryCode, int groupId) {
  const uint32_t kind = static_cast<uint32_t>(relatedType), key = static_cast<uint32_t>(countryCode),
                 position = static_cast<uint32_t>(groupId);
  std::vector<unsigned> ids(VeskDataLib::GetRelatedGroupCommodityIDCount(kind, key, position));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetRelatedGroupCommodityIDRange(kind, key, position, 0, ids.data(),
                                                            static_cast<uint32_t>(ids.size())));
  m_bAbula = FALSE;
  m_groupInfo = {3, relatedType, countryCode, groupId};
  LoadGroup(ids);
}

void CVeskQuotationReport::SetAbulaGroup(int groupIndex) {
  m_bAbula = TRUE;
  const uint32_t sector = static_cast<uint32_t>(groupIndex);
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(eMarketABULA, sector);
  std::vector<unsigned> ids;
  for (uint32_t i = 0; i < count; ++i) ids.push_back(VeskDataLib::GetSectorGroupCommodityID(eMarketABULA, sector, i));
  SetCommodityGroup(ids, TRUE);
}

void CVeskQuotationReport::RegisterOne(unsigned id, bool on) {
  if (!GetSafeHwnd()) return;
  std::vector<VeskDataGroup::EDataGroupType> groups = QuoteGroupsFor(id);
  for (auto group : groups) {
    if (on) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
    else VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, group);
  }
}

void CVeskQuotationReport::RegisterCommodityData() {
  m_loadOrder = m_group;
  for (unsigned id : m_group) RegisterOne(id, true);
  if (m_sortField != static_cast<enumFieldType>(-1)) SortListdata(m_sortField, eSortAgain);
}

void CVeskQuotationReport::UnRegisterCommodityData() {
  if (GetSafeHwnd()) {
    SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    KillTimer(kResortTimer);
  }
  m_flash.Stop(this, nullptr);
  for (unsigned id : m_group) {
    RegisterOne(id, false);
    m_trendMarks.erase(id);
  }
}

void CVeskQuotationReport::SetColumns(const std::vector<enumFieldType>& fixed,
                                      const std::vector<enumFieldType>& floating, const std::vector<CString>& captions) {
  if (fixed.empty() && floating.empty()) {
    CVeskBaseReport::SetColumns(fixed, {static_cast<enumFieldType>(VeskFieldId::Ungrouped::StockName)}, captions);
  } else {
    CVeskBaseReport::SetColumns(fixed, floating, captions);
  }
  m_captions = captions;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CVeskQuotationReport::SetColumns(const std::vector<enumFieldType>& fixed,
                                      const std::vector<enumFieldType>& floating) {
  SetColumns(fixed, floating, std::vector<CString>());
}

// ---- flash and triggers ----

void CVeskQuotationReport::EnableUpdateHint(BOOL on) {
  m_bUpdateHint = on;
  if (!on) m_flash.Stop(this, [this](unsigned id) { RedrawRowOf(id); });
}

int CVeskQuotationReport::GetTrendMark(unsigned id) const {
  auto it = m_trendMarks.find(id);
  return it == m_trendMarks.end() ? 0 : it->second;
}

int CVeskQuotationReport::VisibleRowOf(unsigned id) const {
  if (!GetSafeHwnd()) return -1;
  const int top = GetTopIndex();
  const int last = std::min(top + GetCountPerPage(), static_cast<int>(m_group.size()) - 1);
  for (int row = std::max(top, 0); row <= last; ++row)
    if (m_group[static_cast<size_t>(row)] == id) return row;
  return -1;
}

void CVeskQuotationReport::RedrawRowOf(unsigned id) {
  const int row = VisibleRowOf(id);
  if (row >= 0) RedrawItems(row, row);
}

void CVeskQuotationReport::RedrawVisibleRows() {
  if (!GetSafeHwnd() || m_group.empty()) return;
  const int top = GetTopIndex();
  RedrawItems(top, std::min(top + GetCountPerPage(), static_cast<int>(m_group.size()) - 1));
}

LRESULT CVeskQuotationReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const unsigned id = static_cast<unsigned>(wParam);
  const int row = VisibleRowOf(id);
  if (row < 0) return 0;
  const int group = DataTriggerGroup(lParam);
  uint8_t changed[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(DataTriggerMask(lParam), changed, 0xFFFFFFFFu);
  if (group == VeskDataGroup::eCommonPriceVolumeData && m_bUpdateHint) {
    m_flash.Add(this, id);
    using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
    int lastQuote = -1;
    for (uint8_t i = 0; i < count; ++i)
      if (changed[i] == Board::BidPrice || changed[i] == Board::AskPrice) lastQuote = changed[i];
    if (lastQuote >= 0) {
      const auto* record = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
      if (record) {
        VeskDataGroup::CBaseDataLock pin(record);
        const int32_t value = lastQuote == Board::BidPrice ? record->BidPrice : record->AskPrice;
        if (value != VeskDataGroup::kNoPrice) m_trendMarks.erase(id);
      }
    }
  } else if (group == VeskDataGroup::eCommodityWarningData) {
    if (std::find(changed, changed + count, uint8_t{3}) != changed + count) {
      const auto* record = static_cast<const VeskDataGroup::CCommodityWarningData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommodityWarningData));
      if (record) {
        VeskDataGroup::CBaseDataLock pin(record);
        if (record->InstantPriceTrend != 0) m_trendMarks.emplace(id, record->InstantPriceTrend);
        else m_trendMarks.erase(id);
      }
    }
  }
  RedrawItems(row, row);
  return 0;
}

void CVeskQuotationReport::OnTimer(UINT_PTR id) {
  switch (id) {
    case CVeskUpdateFlashQueue::kTimerId:
      m_flash.OnTimer(this, [this](unsigned expired) { RedrawRowOf(expired); });
      break;
    case kResortTimer:
      OnTimeSortListdata(m_sortField);
      break;
    case kSortOnceTimer:
      SortOnceData(m_sortOnceField);
      break;
    default:
      CVeskBaseReport::OnTimer(id);
      break;
  }
}

// ---- cells ----

void CVeskQuotationReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (row >= m_group.size()) return;
  const enumFieldType field = GetFieldType(column);
  const CVeskFieldsClass* object = GetFieldsClass(field);
  if (!object) return;
  const unsigned id = m_group[row];
  object->GetFieldIndirect(id, &cell);
  cell.nArrowKind = 0;
  if (field == kQuoteBidField) {
    const int mark = GetTrendMark(id);
    if (mark == 1) cell.nArrowKind = 2;
    else if (mark == 2) cell.nArrowKind = 1;
  }
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (palette && palette->GetLayoutGroupIndex() != 0) {
    const int kind = cell.nColorKind;
    if (kind == 0 || kind == 2 || kind == 7) cell.clrText = palette->GetLayoutColor(5);
    if (kind != 4 && kind != 6 && kind != 8) cell.clrBk = palette->GetLayoutColor(row % 2 ? 4 : 3);
  }
  if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
}

CString CVeskQuotationReport::ColumnCaption(int column) const {
  if (m_bAbula && column < GetFixedColumnCount() && static_cast<size_t>(column) < m_captions.size())
    return m_captions[static_cast<size_t>(column)];
  const CVeskFieldsClass* object = GetFieldsClass(GetFieldType(static_cast<UINT>(column)));
  return object ? CString(object->GetColumnName()) : CString("錯誤");
}

void CVeskQuotationReport::RefreshCaptions(bool withSign) {
  if (!GetSafeHwnd()) return;
  bool signed_ = !withSign || m_sortState == 0 || m_sortField == static_cast<enumFieldType>(-1);
  for (int column = 0, n = GetColumnCount(); column < n; ++column) {
    CString caption = ColumnCaption(column);
    if (!signed_ && GetFieldType(static_cast<UINT>(column)) == m_sortField) {
      caption = CString(m_sortState == 1 ? STR_SORT_SIGN_1 : STR_SORT_SIGN_2) + caption;
      signed_ = true;
    }
    LVCOLUMN item{};
    item.mask = LVCF_TEXT;
    item.pszText = const_cast<char*>(caption.GetString());
    SetColumn(column, &item);
  }
}

// ---- sorting ----

void CVeskQuotationReport::ReturnToLoadOrder() {
  m_group = m_loadOrder;
  m_sortField = static_cast<enumFieldType>(-1);
  m_sortState = 0;
  if (GetSafeHwnd()) KillTimer(kResortTimer);
}

void CVeskQuotationReport::SortListdata(enumFieldType field, EFieldSortType request) {
  RefreshCaptions(false);
  if (!m_bAllowSort) return;
  if (field == static_cast<enumFieldType>(-1)) {
    ReturnToLoadOrder();
  } else {
    if (field != m_sortField) {
      m_sortState = 0;
      if (GetSafeHwnd()) KillTimer(kResortTimer);
    }
    m_sortField = field;
    m_sortState = NextSortState(m_sortState, request);
    if (m_sortState == 0) {
      ReturnToLoadOrder();
    } else {
      SortCommodityIDsByField(m_group, field, m_sortState == 1 ? TRUE : FALSE);
      if (GetSafeHwnd()) SetTimer(kResortTimer, kResortMs, nullptr);
    }
  }
  RefreshCaptions(true);
  RedrawVisibleRows();
}

void CVeskQuotationReport::SortByField(enumFieldType field, EFieldSortType type) { SortListdata(field, type); }

void CVeskQuotationReport::SortByColumn(UINT column, EFieldSortType type) { SortListdata(GetFieldType(column), type); }

void CVeskQuotationReport::SetSortOnceListdataWhenFirstIn(enumFieldType field, int direction) {
  m_sortOnceField = field;
  m_sortOnceDirection = direction;
  if (GetSafeHwnd()) SetTimer(kSortOnceTimer, kSortOnceMs, nullptr);
}

void CVeskQuotationReport::SortOnceData(enumFieldType field) {
  if (GetSafeHwnd()) KillTimer(kSortOnceTimer);
  RefreshCaptions(false);
  if (m_bAllowSort && field != static_cast<enumFieldType>(-1)) {
    SortCommodityIDsByField(m_group, field, m_sortOnceDirection == 2 ? FALSE : TRUE);
    m_loadOrder = m_group;
  }
  RedrawVisibleRows();
}

// ---- selection and use ----

unsigned CVeskQuotationReport::GetSelectedCommodityID() const {
  if (!GetSafeHwnd()) return kQuoteNoID;
  const int row = GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 && static_cast<size_t>(row) < m_group.size() ? m_group[static_cast<size_t>(row)] : kQuoteNoID;
}

CString CVeskQuotationReport::GetSelectedCommoditySymbol() const {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(GetSelectedCommodityID());
  return c ? CString(c->GetSymbol()) : CString();
}

int CVeskQuotationReport::GetCurItemIndexFromCommodity(unsigned id) const {
  auto it = std::find(m_group.begin(), m_group.end(), id);
  return it == m_group.end() ? -1 : static_cast<int>(it - m_group.begin());
}

int CVeskQuotationReport::GetCurItemIndexFromCommodity(const char* symbol) const {
  if (!symbol) return -1;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  return id == kQuoteNoID ? -1 : GetCurItemIndexFromCommodity(id);
}

void CVeskQuotationReport::BeginUseData() {
  const int row = GetCurItemIndexFromCommodity(m_rememberedID);
  if (row >= 0) MovePageToItem(row);
}

void CVeskQuotationReport::DisuseData() {
  m_rememberedID = GetSelectedCommodityID();
  ClearCommodityGroup(FALSE);
  m_flash.Reset();
}

void CVeskQuotationReport::SendCreateModuleMessage(WORD moduleCode) {
  unsigned id = GetSelectedCommodityID();
  if (id == kQuoteNoID) {
    CWnd* main = AfxGetMainWnd();
    UINT current = 0;
    if (main) main->SendMessage(VeskQueryCurrentCommodityMessage(), 0, reinterpret_cast<LPARAM>(&current));
    if (current == 0) return;
    id = current;
  }
  QuickCreateModule(moduleCode, id);
}

// ---- sideways scrolling ----

int CVeskQuotationReport::GetHorzScrollPos() const { return m_pHScroll ? m_pHScroll->GetScrollPos() : 0; }

void CVeskQuotationReport::SetHorzScrollPos(int position) {
  if (m_pHScroll) m_pHScroll->SetScrollPos(position);
}

int CVeskQuotationReport::CalcFitScrollSize(int width) const {
  const int unit = GetCurFontWidth() >= 1 ? GetCurFontWidth() : 1;
  for (int i = 0; i < GetFixedColumnCount(); ++i) width -= GetFieldWidthUnit(m_fixed[static_cast<size_t>(i)]) * unit;
  if (width <= 0) return GetFloatColumnCount();
  for (int i = GetFloatColumnCount() - 1; i >= 0; --i) {
    width -= GetFieldWidthUnit(m_floating[static_cast<size_t>(i)]) * unit;
    if (width < 0) return i + 2;
  }
  return 0;
}

void CVeskQuotationReport::SetScrollSize(int width) {
  if (!m_pHScroll) return;
  m_nScrollMax = CalcFitScrollSize(width);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nScrollMax;
  info.nPage = 2;
  info.nPos = 0;
  m_pHScroll->SetScrollInfo(&info);
  LeftScroll(m_nFloatOffset);
}

void CVeskQuotationReport::ResetHeaderData() {
  CHeaderCtrl* header = GetSafeHwnd() ? GetHeaderCtrl() : nullptr;
  if (!header) return;
  const int n = header->GetItemCount();
  std::vector<int> order(static_cast<size_t>(n));
  if (n > 0) header->GetOrderArray(order.data(), n);
  bool natural = true;
  for (int i = 0; i < n; ++i) natural = natural && order[static_cast<size_t>(i)] == i;
  if (natural) return;
  std::vector<enumFieldType> floating;
  GetFloatColumns(&floating);
  const int shown = m_nFloatOffset;
  const std::vector<enumFieldType> fixed = m_fixed;
  SetColumns(fixed, floating, m_captions);
  for (int i = 0; i < shown; ++i) {
    DeleteColumn(GetFixedColumnCount());
    ++m_nFloatOffset;
  }
}

void CVeskQuotationReport::RightScroll(int count) {
  ResetHeaderData();
  for (int i = 0; i < count && m_nFloatOffset < m_nScrollMax - 1 && m_nFloatOffset < GetFloatColumnCount() - 1; ++i) {
    ++m_nFloatOffset;
    DeleteColumn(GetFixedColumnCount());
  }
}

void CVeskQuotationReport::LeftScroll(int count) {
  ResetHeaderData();
  const int unit = GetCurFontWidth() >= 1 ? GetCurFontWidth() : 1;
  for (int i = 0; i < count && m_nFloatOffset > 0; ++i) {
    --m_nFloatOffset;
    const enumFieldType field = m_floating[static_cast<size_t>(m_nFloatOffset)];
    CString caption = ColumnCaption(GetFixedColumnCount());
    if (const CVeskFieldsClass* object = GetFieldsClass(field)) caption = object->GetColumnName();
    if (field == m_sortField && m_sortState != 0)
      caption = CString(m_sortState == 1 ? STR_SORT_SIGN_1 : STR_SORT_SIGN_2) + caption;
    InsertColumn(GetFixedColumnCount(), caption, LVCFMT_CENTER, GetFieldWidthUnit(field) * unit);
  }
}

BOOL CVeskQuotationReport::AdjustColumnWidth() {
  CVeskBaseReport::AdjustColumnWidth();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return TRUE;
}

// ---- input ----

int CVeskQuotationReport::OnCreate(LPCREATESTRUCT create) {
  if (CVeskBaseReport::OnCreate(create) == -1) return -1;
  if (CVeskDragDrop* drag = QuoteDragDrop()) drag->RegisterDragDrop(this, TRUE, TRUE);
  return 0;
}

void CVeskQuotationReport::OnDestroy() {
  m_trendMarks.clear();
  UnRegisterCommodityData();
  KillTimer(kSortOnceTimer);
  if (CVeskDragDrop* drag = QuoteDragDrop()) drag->UnRegisterDragDrop(this);
  CVeskBaseReport::OnDestroy();
}

void CVeskQuotationReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE && m_sortField != static_cast<enumFieldType>(-1)) {
    RefreshCaptions(false);
    if (m_bAllowSort) {
      ReturnToLoadOrder();
      RedrawVisibleRows();
    }
    return;
  }
  if ((key == VK_LEFT || key == VK_RIGHT) && m_pHScroll) {
    const int count = static_cast<int>(repeat ? repeat : 1);
    const int position = m_pHScroll->GetScrollPos();
    m_pHScroll->SetScrollPos(key == VK_LEFT ? std::max(position - count, 0) : position + count);
    if (key == VK_LEFT) LeftScroll(count);
    else RightScroll(count);
    return;
  }
  CVeskBaseReport::OnKeyDown(key, repeat, flags);
}

void CVeskQuotationReport::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  if (header && header->iItem >= 0) SortByColumn(static_cast<UINT>(header->iItem), eSortNext);
  *result = 0;
}

void CVeskQuotationReport::OnHdnEndtrack(NMHDR*, LRESULT* result) {
  *result = 0;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  const int shown = m_nFloatOffset;
  RightScroll(shown);
  SetHorzScrollPos(m_nFloatOffset);
}

void CVeskQuotationReport::OnHdnEnddragReport(NMHDR* notify, LRESULT* result) {
  CVeskBaseReport::OnHdnEnddrag(notify, result);
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  const int fixed = GetFixedColumnCount();
  if (!header || header->iItem < fixed || (header->pitem && header->pitem->iOrder < fixed)) {
    *result = 1;
    return;
  }
  if (CWnd* parent = GetParent()) {
    const int from = header->iItem - fixed + m_nFloatOffset;
    const int to = (header->pitem ? header->pitem->iOrder : header->iItem) - fixed + m_nFloatOffset;
    parent->SendMessage(WM_VESK_REPORT_COLUMN_MOVED, static_cast<WPARAM>(from), to);
  }
  *result = m_bHeaderDrop ? 0 : 1;
}

void CVeskQuotationReport::SendCellClicked(int row, int column) {
  if (row < 0 || static_cast<size_t>(row) >= m_group.size() || column < 0 || column >= GetColumnCount()) return;
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  VeskMessage::SCellClickData click;
  click.nValue = static_cast<int32_t>(m_group[static_cast<size_t>(row)]);
  click.nPriceFlag = ClickInPriceFlag(static_cast<UINT>(column));
  click.group = m_groupInfo;
  frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam, reinterpret_cast<LPARAM>(&click));
}

void CVeskQuotationReport::OnNMClick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (m_bAbula || !item) return;
  SendCellClicked(item->iItem, item->iSubItem);
}

void CVeskQuotationReport::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (m_bAbula || !item || item->lParam != 0) return;
  SendCellClicked(item->iItem, item->iSubItem);
}

void CVeskQuotationReport::OnLvnBegindrag(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* list = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!list || list->iItem < 0 || static_cast<size_t>(list->iItem) >= m_group.size()) return;
  const unsigned id = m_group[static_cast<size_t>(list->iItem)];
  if (id == kQuoteNoID) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_REPORT_BEGIN_DRAG, static_cast<WPARAM>(list->iItem), id);
  if (CVeskDragDrop* drag = QuoteDragDrop()) drag->OnSetSourceData(id, 0);
}

LRESULT CVeskQuotationReport::OnRecvModuleEvent(WPARAM, LPARAM lParam) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  const int row = HitTest(CPoint(cursor));
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_REPORT_MODULE_EVENT, static_cast<WPARAM>(row), lParam);
  const auto* event = reinterpret_cast<const VeskMessage::SModuleEventData*>(lParam);
  if (event && event->nEventKind == VeskMessage::SModuleEventData::eKindCommodity)
    m_rememberedID = static_cast<unsigned>(event->value);
  return 1;
}
