#include "CKorvixQuotaReport.h"

#include <algorithm>
#include <set>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskCommodity.h"
#include "CVeskDragDrop.h"
#include "CommodityHelper.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "VeskFieldsClass.h"
#include "CKorvixFieldSetupDlg.h"
#include "KorvixReportColumns.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/PaintDC.h"

namespace {

using FieldList = std::vector<CKorvixQuotaReport::enumFieldType>;

int ReportMarketOf(UINT id) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  return c ? static_cast<int>(c->GetType()) : -1;
}

bool HasFuturesGroupData(int market) { return market == 10 || market == 13 || market == 24; }

CVeskPalette* ReportPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixQuotaReport, CKorvixListCtrl)

BEGIN_MESSAGE_MAP(CKorvixQuotaReport, CKorvixListCtrl)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_MESSAGE(WM_KORVIX_CUSTOMER_FONT_CHANGED, OnKorvixCustomerFontChanged)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
  ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnLvnBegindrag)
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CKorvixQuotaReport::~CKorvixQuotaReport() { DestroyFieldObjects(); }

int CKorvixQuotaReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixListCtrl::OnCreate(create) == -1) return -1;
  SetIsHdDragDropEnable(TRUE);
  InitializeReportField();
  m_toolTip.Create(this);
  if (m_toolTip.GetSafeHwnd()) {
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "");
    if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      if (fonts->GetSmallFont()) m_toolTip.SetFont(fonts->GetSmallFont());
    m_toolTip.SetMaxTipWidth(150);
    m_toolTip.Activate(TRUE);
  }
  return 0;
}

BOOL CKorvixQuotaReport::PreTranslateMessage(MSG* message) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(message);
  return CKorvixListCtrl::PreTranslateMessage(message);
}

void CKorvixQuotaReport::OnDestroy() {
  SaveFieldSetting(KorvixReportLayout::eSaveAll);
  DestroyFieldObjects();
  m_columnFields.clear();
  m_fixed = m_float = {};
  m_flash.Reset();
  m_bidMarks.clear();
  UnRegisterCommodityData();
  CKorvixListCtrl::OnDestroy();
}

// ---- lists ----

void CKorvixQuotaReport::SetCommodityList(const std::vector<UINT>& list, BOOL selectFirst) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  global.SetLastCommodityIDList(std::vector<unsigned>(list.begin(), list.end()));
  std::vector<unsigned> taiwan;
  for (UINT id : list) {
    const int market = ReportMarketOf(id);
    if (market >= 5 && market <= 7) taiwan.push_back(id);
  }
  global.SetLastTWCommodityIDList(taiwan);
  // The rows the new list keeps are held by a stand-in window while the report lets its old rows
  // go and takes the new ones: the data library would otherwise cancel them at the server and drop
  // their records, and they would show no figures until the server sent them again (a ranking
  // page, given a new list every minute, blanked its rows each time). A batch report holds only
  // its page's rows, which this does not know.
  std::vector<UINT> kept;
  CWnd hold;
  if (!m_bBatchReport && !m_registered.empty() && GetSafeHwnd()) {
    const std::set<UINT> next(list.begin(), list.end());
    for (UINT id : std::set<UINT>(m_registered.begin(), m_registered.end()))
      if (next.count(id)) kept.push_back(id);
    if (!kept.empty() && !hold.CreateEx(0, AfxRegisterWndClass(0), "CKorvixQuotaReport::KeptRows", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr))
      kept.clear();
  }
  for (UINT id : kept) RegisterGroupsOf(hold.GetSafeHwnd(), id, true, true);
  Initialize();
  UnRegisterCommodityData();
  RegisterCommodityData(list);
  for (UINT id : kept) RegisterGroupsOf(hold.GetSafeHwnd(), id, false, true);
  if (hold.GetSafeHwnd()) hold.DestroyWindow();
  if (selectFirst) {
    SetDMCurrentSelectItemNo(0);
    if (!m_shown.empty() && ReportMarketOf(m_shown.front()) >= 0)
      global.SetLastCommodityID(m_shown.front(), static_cast<unsigned>(ReportMarketOf(m_shown.front())));
  }
  NotifyParent(eNotifyPageChanged);
}

void CKorvixQuotaReport::SetCommodityByList(const std::vector<UINT>& list, BOOL selectFirst) {
  SetCommodityList(list, selectFirst);
}

void CKorvixQuotaReport::GetCommodityBySectorGroup(int market, UINT sector, std::vector<UINT>& out) const {
  std::vector<unsigned> ids(VeskDataLib::GetSectorGroupCommodityIDCount(market, sector));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetSectorGroupCommodityIDRange(market, sector, 0, ids.data(),
                                                           static_cast<uint32_t>(ids.size())));
  out.insert(out.end(), ids.begin(), ids.end());
}

void CKorvixQuotaReport::GetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index,
                                                      std::vector<UINT>& out) const {
  std::vector<unsigned> ids(VeskDataLib::GetRelatedGroupCommodityIDCount(type, countryCode, index));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetRelatedGroupCommodityIDRange(type, countryCode, index, 0, ids.data(),
                                                            static_cast<uint32_t>(ids.size())));
  out.insert(out.end(), ids.begin(), ids.end());
}

// The emerging board comes in symbol order; other markets sector after sector, adjacent repeats
// dropped.
void CKorvixQuotaReport::GetCommodityByMarketGroup(int market, std::vector<UINT>& out) const {
  const uint32_t sectors = VeskDataLib::GetSectorGroupCount(market);
  if (market == 7) {
    std::map<CString, UINT> bySymbol;
    for (uint32_t s = 0; s < sectors; ++s) {
      std::vector<UINT> ids;
      GetCommodityBySectorGroup(market, s, ids);
      for (UINT id : ids)
        if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) bySymbol.emplace(CString(c->GetSymbol()), id);
    }
    for (const auto& [symbol, id] : bySymbol) out.push_back(id);
    return;
  }
  for (uint32_t s = 0; s < sectors; ++s) {
    std::vector<UINT> ids;
    GetCommodityBySectorGroup(market, s, ids);
    for (UINT id : ids)
      if (out.empty() || out.back() != id) out.push_back(id);
  }
}

void CKorvixQuotaReport::SetCommodityBySectorGroup(int market, UINT sector) {
  std::vector<UINT> list;
  GetCommodityBySectorGroup(market, sector, list);
  SetCommodityList(list, TRUE);
}

void CKorvixQuotaReport::SetCommodityByRelatedGroup(int type, UINT index) {
  SetCommodityByRelatedGroupEx(type, RelatedGroupCountryCode, index);
}

void CKorvixQuotaReport::SetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index) {
  std::vector<UINT> list;
  GetCommodityByRelatedGroupEx(type, countryCode, index, list);
  SetCommodityList(list, TRUE);
}

void CKorvixQuotaReport::SetCommodityByMarketGroup(int market) {
  std::vector<UINT> list;
  GetCommodityByMarketGroup(market, list);
  SetCommodityList(list, TRUE);
}

void CKorvixQuotaReport::ReSetCommodityByList(const std::vector<UINT>& list, BOOL selectFirst) {
  UnRegisterCommodityData();
  SetCommodityByList(list, selectFirst);
}

void CKorvixQuotaReport::ReSetCommodityBySectorGroup(int market, UINT sector) {
  UnRegisterCommodityData();
  SetCommodityBySectorGroup(market, sector);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotaReport::ReSetCommodityByRelatedGroup(int type, UINT index) {
  UnRegisterCommodityData();
  SetCommodityByRelatedGroup(type, index);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotaReport::ReSetCommodityByRelatedGroupEx(int type, UINT countryCode, UINT index) {
  UnRegisterCommodityData();
  SetCommodityByRelatedGroupEx(type, countryCode, index);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotaReport::Initialize() {
  CKorvixListCtrl::Initialize();
  m_flash.Reset();
  if (!(m_bBatchReport && !m_bSortable)) m_header.SetIsShowMouseMove(TRUE);
}

void CKorvixQuotaReport::RegisterCommodityData(const std::vector<UINT>& list) {
  m_registered = list;
  m_shown = list;
  SetDMItemCount(static_cast<int>(m_shown.size()));
  // a shown sector column takes the new list's widest sector
  if (GetSafeHwnd() && std::find(m_columnFields.begin(), m_columnFields.end(), kSectorNameField) != m_columnFields.end())
    ReArrangeReportFields();
  DoBatchRegister();
  if (m_bBatchReport || !m_bSortable) {
    m_header.SetIsShowMouseMove(FALSE);
  } else {
    m_header.SetIsShowMouseMove(TRUE);
    if (m_sortedField != kNoField) SortByField(m_sortedField, m_nSortType);
  }
}

void CKorvixQuotaReport::RegisterGroups(UINT id, bool on, bool foreignFutures) {
  RegisterGroupsOf(GetSafeHwnd(), id, on, foreignFutures);
}

void CKorvixQuotaReport::RegisterGroupsOf(HWND window, UINT id, bool on, bool foreignFutures) {
  if (!window) return;
  static constexpr VeskDataGroup::EDataGroupType kGroups[] = {
      VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
      VeskDataGroup::eOddLotSpecialLotData, VeskDataGroup::eCommodityWarningData};
  for (auto group : kGroups) {
    if (on) VeskDataLib::RegisterTrigger(window, id, group);
    else VeskDataLib::UnregisterTrigger(window, id, group);
  }
  const int market = ReportMarketOf(id);
  if (HasFuturesGroupData(market) && (foreignFutures || market != 24)) {
    if (on) VeskDataLib::RegisterTrigger(window, id, VeskDataGroup::eFuturesPassivateData);
    else VeskDataLib::UnregisterTrigger(window, id, VeskDataGroup::eFuturesPassivateData);
  }
}

void CKorvixQuotaReport::DoBatchRegister() {
  for (UINT id : m_registered) RegisterGroups(id, true);
}

void CKorvixQuotaReport::DoBatchUnRegister() {
  for (UINT id : m_registered) {
    RegisterGroups(id, false);
    m_bidMarks.erase(id);
  }
}

void CKorvixQuotaReport::UnRegisterCommodityData() {
  SetDMItemCount(0);
  if (GetSafeHwnd()) {
    KillTimer(kResortTimer);
    KillTimer(CVeskUpdateFlashQueue::kTimerId);
    KillTimer(kBadLayoutTimer);
  }
  DoBatchUnRegister();
  m_registered.clear();
  m_shown.clear();
  m_flash.Reset();
}

// ---- rows ----

UINT CKorvixQuotaReport::GetCommodityID(int index) const {
  return index >= 0 && index < static_cast<int>(m_shown.size()) ? m_shown[static_cast<size_t>(index)] : kNoField;
}

UINT CKorvixQuotaReport::GetCurrentCommodityID() const { return GetCommodityID(m_nCurItem); }

UINT CKorvixQuotaReport::GetNextCommodityID(BOOL wrap) const {
  if (m_shown.empty()) return kNoField;
  const int next = m_nCurItem + 1;
  if (next >= 0 && next < static_cast<int>(m_shown.size())) return m_shown[static_cast<size_t>(next)];
  return wrap ? m_shown.front() : m_shown.back();
}

UINT CKorvixQuotaReport::GetEndCommodityID() const { return m_shown.empty() ? kNoField : m_shown.back(); }

int CKorvixQuotaReport::GetCurItemIndexFromCommodity(UINT id) const {
  auto it = std::find(m_shown.begin(), m_shown.end(), id);
  return it == m_shown.end() ? -1 : static_cast<int>(it - m_shown.begin());
}

int CKorvixQuotaReport::IsInCurrentViewItem(UINT id) const {
  if (m_registered.empty()) return -1;
  const int first = std::max(0, GetDMCurrentPageFirstItemNo());
  const int last = std::min(GetDMCurrentPageLastItemNo(), static_cast<int>(m_shown.size()) - 1);
  for (int i = first; i <= last; ++i)
    if (m_shown[static_cast<size_t>(i)] == id) return i;
  return -1;
}

void CKorvixQuotaReport::SaveLastCommodityID(int index) const {
  const UINT id = GetCommodityID(index);
  const int market = id == kNoField ? -1 : ReportMarketOf(id);
  if (market >= 0) VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, static_cast<unsigned>(market));
}

BOOL CKorvixQuotaReport::MoveToCommodityIDPosition(UINT id, BOOL record) {
  const int index = GetCurItemIndexFromCommodity(id);
  if (index < 0) return FALSE;
  SetDMCurrentSelectItemNo(index);
  if (record) SaveLastCommodityID(index);
  return TRUE;
}

int CKorvixQuotaReport::MoveItem(int target) {
  const int item = CKorvixListCtrl::MoveItem(target);
  if (target == -1 || target == -2) SaveLastCommodityID(item);
  return item;
}

int CKorvixQuotaReport::MovePage(int target, int redraw) {
  const int page = CKorvixListCtrl::MovePage(target, redraw);
  if (redraw) SaveLastCommodityID(m_nCurItem);
  return page;
}

int CKorvixQuotaReport::GetBidMark(UINT id) const {
  auto it = m_bidMarks.find(id);
  return it == m_bidMarks.end() ? 0 : it->second;
}

// ---- updates ----

LRESULT CKorvixQuotaReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  const int item = IsInCurrentViewItem(id);
  if (item < 0) return 0;
  const int group = DataTriggerGroup(lParam);
  const uint32_t mask = DataTriggerMask(lParam);
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  if (group == VeskDataGroup::eCommonPriceVolumeData) {
    m_flash.Add(this, id);
    const auto* record = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
    if (!record) return 0;
    VeskDataGroup::CBaseDataLock pin(record);
    int last = -1;
    using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
    for (uint8_t i = 0; i < count; ++i)
      if (orders[i] == Column::BidPrice || orders[i] == Column::AskPrice) last = orders[i];
    if (last >= 0 && (last == Column::BidPrice ? record->BidPrice : record->AskPrice) != VeskDataGroup::kNoPrice)
      m_bidMarks.erase(id);
  }
  if (mask & VeskDataGroup::OrderToMask(5)) m_flash.Add(this, id);
  if (group == VeskDataGroup::eCommodityWarningData) {
    if (CWnd* parent = GetParent()) parent->SendMessage(kWarningMessage, wParam, lParam);
    const auto* record = static_cast<const VeskDataGroup::CCommodityWarningData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommodityWarningData));
    if (!record) return 0;
    VeskDataGroup::CBaseDataLock pin(record);
    if (std::find(orders, orders + count, uint8_t{3}) != orders + count) {
      if (record->InstantPriceTrend != 0) m_bidMarks.emplace(id, record->InstantPriceTrend);
      else m_bidMarks.erase(id);
    }
  }
  RedrawDMItems(item);
  return 0;
}

BOOL CKorvixQuotaReport::EnableUpdateHint(BOOL on) {
  if ((on != FALSE) == (m_bUpdateHint != FALSE)) return TRUE;
  if (!on && m_flash.IsTimerRunning()) {
    // The queue empties now; the window's timer runs on, and its next tick stops it.
    std::vector<UINT> rows;
    m_flash.Stop(nullptr, [&](unsigned id) { rows.push_back(id); });
    for (UINT id : rows)
      if (const int item = IsInCurrentViewItem(id); item >= 0) RedrawDMItems(item);
  }
  m_bUpdateHint = on;
  return TRUE;
}

bool CKorvixQuotaReport::OnSortTimers(UINT_PTR id, const std::function<void(enumFieldType, int, UINT)>& sort) {
  switch (id) {
    case CVeskUpdateFlashQueue::kTimerId:
      if (m_flash.GetQueueSize() == 0) {
        KillTimer(CVeskUpdateFlashQueue::kTimerId);
        m_flash.Reset();
      } else {
        m_flash.OnTimer(this, [this](unsigned expired) {
          if (const int item = IsInCurrentViewItem(expired); item >= 0) RedrawDMItems(item);
        });
      }
      if (!m_flash.IsTimerRunning() && m_sortedField != kNoField && m_nSortType != eSortNone) {
        sort(m_sortedField, m_nSortType, m_sortFocus);
        m_sortFocus = 0xFFFFFFFF;
      }
      return true;
    case kResortTimer:
      if (m_sortedField == kNoField || m_nSortType == eSortNone) KillTimer(kResortTimer);
      else sort(m_sortedField, m_nSortType, kNoField);
      return true;
    default:
      return false;
  }
}

void CKorvixQuotaReport::OnTimer(UINT_PTR id) {
  if (OnSortTimers(id, [this](enumFieldType field, int type, UINT focus) { SortListdata(field, type, focus); })) return;
  if (id == kBadLayoutTimer) {
    KillTimer(kBadLayoutTimer);
    ::MessageBox(GetSafeHwnd(), "欄寬設定已損壞，將為您恢復預設欄位設定!", "", MB_OK);
    RecoverDefaultField();
    return;
  }
  CKorvixListCtrl::OnTimer(id);
}

// ---- cells ----

CVeskFieldsClass* CKorvixQuotaReport::FieldObject(enumFieldType field) const {
  auto it = m_fieldObjects.find(field);
  return it == m_fieldObjects.end() ? nullptr : it->second;
}

void CKorvixQuotaReport::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (item >= m_shown.size() || column >= m_columnFields.size()) return;
  const enumFieldType field = m_columnFields[column];
  CVeskFieldsClass* object = FieldObject(field);
  if (!object) return;
  const UINT id = m_shown[item];
  object->GetFieldIndirect(id, &cell);
  cell.nArrowKind = 0;
  if (field == kBidPriceField) {
    const int mark = GetBidMark(id);
    if (mark == 1) cell.nArrowKind = 2;
    else if (mark == 2) cell.nArrowKind = 1;
  }
  if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
}

// ---- keys and mouse ----

void CKorvixQuotaReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE) {
    if (m_nSortType != eSortNone) {
      KillTimer(kResortTimer);
      SortListdata(kNoField, eSortNone, kNoField);
    }
    return;
  }
  if (!MoveByKey(key)) CKorvixListCtrl::OnKeyDown(key, repeat, flags);
}

void CKorvixQuotaReport::OnLButtonDown(UINT flags, CPoint point) {
  CKorvixListCtrl::OnLButtonDown(flags, point);
  SaveLastCommodityID(m_nCurItem);
}

int CKorvixQuotaReport::FieldColumnAt(CPoint point) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const_cast<CKorvixQuotaReport*>(this)->SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMLABEL)) return -1;
  if (hit.iSubItem <= 0 || static_cast<size_t>(hit.iSubItem) >= m_columnFields.size()) return -1;
  return hit.iSubItem;
}

void CKorvixQuotaReport::ShowCellTip(const char* tip) {
  if (tip) {
    if (m_strToolTip != tip) {
      m_strToolTip = tip;
      if (m_toolTip.GetSafeHwnd()) m_toolTip.UpdateTipText(tip, this);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  } else {
    m_strToolTip.Empty();
  }
  if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(tip != nullptr);
}

// The sector-name column leads to its sector's report by a double click.
void CKorvixQuotaReport::OnLButtonDblClk(UINT flags, CPoint point) {
  m_strTargetSector.Empty();
  const int column = FieldColumnAt(point);
  if (column > 0 && m_columnFields[static_cast<size_t>(column)] == kSectorNameField && m_nCurItem >= 0 &&
      m_nCurItem < static_cast<int>(m_shown.size()))
    if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(m_shown[static_cast<size_t>(m_nCurItem)])) {
      const char* sector = VeskDataLib::GetSectorGroupSymbol(static_cast<int>(c->GetType()), CommodityHelper::GetSector(c));
      m_strTargetSector = sector ? sector : "";
    }
  CKorvixListCtrl::OnLButtonDblClk(flags, point);
}

void CKorvixQuotaReport::OnMouseMove(UINT flags, CPoint point) {
  const int column = FieldColumnAt(point);
  const bool onSector = column > 0 && m_columnFields[static_cast<size_t>(column)] == kSectorNameField &&
                        m_nCurItem >= 0 && m_nCurItem < static_cast<int>(m_shown.size());
  ShowCellTip(onSector ? "雙擊進類股報價" : nullptr);
  CKorvixListCtrl::OnMouseMove(flags, point);
}

void CKorvixQuotaReport::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || m_shown.empty()) return;
  const UINT id = GetCurrentCommodityID();
  if (id == kNoField) return;
  VeskMessage::SCellClickData click;
  click.nKind = VeskMessage::SCellClickData::eKindCommodity;
  click.nValue = static_cast<intptr_t>(id);
  CWnd* frame = GetParentFrame();
  if (!frame) frame = GetParent();
  if (frame) frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam,
                                reinterpret_cast<LPARAM>(&click));
}

void CKorvixQuotaReport::OnLvnBegindrag(NMHDR*, LRESULT* result) {
  *result = 0;
  const UINT id = GetCurrentCommodityID();
  if (id == kNoField) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_REPORT_BEGIN_DRAG, static_cast<WPARAM>(m_nCurItem), id);
  if (CVeskDragDrop* dragDrop = CVeskAppendSingletonPool::Instance().GetVeskDragDrop()) dragDrop->OnSetSourceData(id, 0);
}

LRESULT CKorvixQuotaReport::OnKorvixColorChanged(WPARAM, LPARAM) {
  CVeskPalette* p = ReportPalette();
  bool changed = false;
  if (GetBkColor() != p->GetLayoutColor(4)) { SetBkColor(p->GetLayoutColor(4)); changed = true; }
  if (GetCursorColor() != p->GetLayoutColor(7)) { SetCursorColor(p->GetLayoutColor(7)); changed = true; }
  if (GetGridLineColor() != p->GetLayoutColor(6)) { SetGridLineColor(p->GetLayoutColor(6)); changed = true; }
  if (changed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawDMCurrentPage();
  return 0;
}

LRESULT CKorvixQuotaReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawDMCurrentPage();
  return 0;
}

LRESULT CKorvixQuotaReport::OnKorvixCustomerFontChanged(WPARAM, LPARAM) {
  if (m_nDisplayType == eDisplay4 || m_nDisplayType == eDisplay5) {
    ReSizeFieldWidthAndFont();
    SaveFieldSetting(KorvixReportLayout::eSaveAll);
  }
  return 0;
}

// ---- sort ----

bool CKorvixQuotaReport::TakeSortRequest(enumFieldType field, int type) {
  ClearColumnSortedSign();
  m_header.RemoveAllColumnBkColor();
  const bool changed = field != m_sortedField || type != m_nSortType;
  if (field != m_sortedField) {
    m_nSortType = eSortNone;
    if (GetSafeHwnd()) KillTimer(kResortTimer);
  }
  auto unsorted = [&] {
    m_shown = m_registered;
    m_nSortType = eSortNone;
    m_sortedField = kNoField;
    if (GetSafeHwnd()) KillTimer(kResortTimer);
  };
  if (type == eSortNone) {
    unsorted();
  } else if (type == eSortAscending || type == eSortDescending) {
    m_nSortType = type;
    m_sortedField = field;
  } else if (type == eSortNext) {
    m_sortedField = field;
    if (++m_nSortType > eSortDescending) unsorted();
  }
  return changed;
}

void CKorvixQuotaReport::SortListdata(enumFieldType field, int type, UINT focus) {
  if (m_bBatchReport || !m_bSortable) return;
  const bool changed = TakeSortRequest(field, type);
  if (m_sortedField == kNoField) {
    m_sortFocus = 0xFFFFFFFF;
  } else {
    std::vector<unsigned> ids(m_shown.begin(), m_shown.end());
    SortCommodityListByField(ids.data(), ids.data() + ids.size(), m_sortedField, m_nSortType == eSortAscending);
    m_shown.assign(ids.begin(), ids.end());
    SetColumnSortedSign();
  }
  RedrawDMCurrentPage();
  if (focus != 0xFFFFFFFF && m_sortedField != kNoField) {
    m_sortFocus = focus;
    MoveToCommodityIDPosition(focus, FALSE);
  }
  if (!(GetItemCount() == 1 && m_nCurItem == 0)) NotifyParent(eNotifyItemChanged);
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(m_shown.begin(), m_shown.end()));
  if (changed) SaveFieldSetting(KorvixReportLayout::eSaveSort);
}

void CKorvixQuotaReport::SortByField(enumFieldType field, int type) {
  SortListdata(field, type, 0xFFFFFFFF);
  if (GetSafeHwnd() && m_nSortType != eSortNone) SetTimer(kResortTimer, kResortMs, nullptr);
}

void CKorvixQuotaReport::SortByColumn(UINT column, int type) {
  if (column < m_columnFields.size()) SortByField(m_columnFields[column], type);
}

void CKorvixQuotaReport::SetIsSortableReport(BOOL on) {
  if (m_bBatchReport) return;
  if (!on) SortListdata(m_sortedField, eSortNone, 0xFFFFFFFF);
  m_bSortable = on;
  SetIsSupportSort(on);
  DoHeaderColorBySort();
  m_header.SetIsShowMouseMove(on);
}

void CKorvixQuotaReport::SetColumnSortedSign() {
  if (!m_header.GetSafeHwnd() || m_sortedField == kNoField) return;
  CVeskFieldsClass* object = FieldObject(m_sortedField);
  for (size_t c = 0; c < m_columnFields.size(); ++c) {
    if (m_columnFields[c] != m_sortedField) continue;
    CString text = m_nSortType == eSortAscending ? "▲" : "▼";
    text += object ? object->GetColumnName() : "錯誤";
    if (text.GetLength() > 23) text = text.Left(23);
    HDITEM hd{};
    hd.mask = HDI_TEXT;
    hd.pszText = const_cast<char*>(text.GetString());
    m_header.SetItem(static_cast<int>(c), &hd);
    m_header.SetColumnBkColor(static_cast<int>(c), ReportPalette()->GetColor(326));
  }
}

void CKorvixQuotaReport::ClearColumnSortedSign() {
  if (!m_header.GetSafeHwnd() || m_sortedField == kNoField) return;
  CVeskFieldsClass* object = FieldObject(m_sortedField);
  CString text = object ? CString(object->GetColumnName()) : CString("錯誤");
  for (size_t c = 0; c < m_columnFields.size(); ++c) {
    if (m_columnFields[c] != m_sortedField) continue;
    HDITEM hd{};
    hd.mask = HDI_TEXT;
    hd.pszText = const_cast<char*>(text.GetString());
    m_header.SetItem(static_cast<int>(c), &hd);
  }
}

BOOL CKorvixQuotaReport::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* notify = reinterpret_cast<const NMHDR*>(lParam);
  const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
  if (notify && !IsColWidthLocked()) {
    if (notify->code == HDN_BEGINTRACKA || notify->code == HDN_BEGINTRACKW) {
      m_nTrackStartWidth = header->iItem >= 0 ? GetColumnWidth(header->iItem) : -1;
      *result = 0;
      return TRUE;
    }
    if (notify->code == HDN_ENDTRACKA || notify->code == HDN_ENDTRACKW) {
      if (header->pitem && (header->pitem->mask & HDI_WIDTH)) OnHeaderEndTrack(header->iItem, header->pitem->cxy);
      *result = 0;
      return TRUE;
    }
  }
  if (notify && notify->code == HDN_ENDDRAG) {
    const int to = header->pitem && (header->pitem->mask & HDI_ORDER) ? header->pitem->iOrder : -1;
    const int from = m_header.GetSafeHwnd() ? [&] {
      std::vector<int> order(static_cast<size_t>(std::max(0, m_header.GetItemCount())));
      if (!order.empty()) m_header.GetOrderArray(order.data(), static_cast<int>(order.size()));
      auto it = std::find(order.begin(), order.end(), header->iItem);
      return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }() : -1;
    *result = OnHeaderEndDrag(from, to) ? 0 : 1;
    return TRUE;
  }
  if (notify && (notify->code == HDN_ITEMCLICKA || notify->code == HDN_ITEMCLICKW)) {
    if (!m_bBatchReport && m_bSortable) {
      const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
      if (header->iItem >= 0 && static_cast<size_t>(header->iItem) < m_columnFields.size()) {
        SortListdata(m_columnFields[static_cast<size_t>(header->iItem)], eSortNext, 0xFFFFFFFF);
        SetTimer(kResortTimer, kResortMs, nullptr);
      }
    }
    *result = 0;
    return TRUE;
  }
  return CKorvixListCtrl::OnNotify(wParam, lParam, result);
}

// ---- columns and layout ----

void CKorvixQuotaReport::DestroyFieldObjects() {
  for (auto& [field, object] : m_fieldObjects) CVeskFieldFactory::DestroyFieldClass(object);
  m_fieldObjects.clear();
}

void CKorvixQuotaReport::CreateFieldObjects() {
  auto make = [this](const KorvixReportLayout::SColumnGroup& group) {
    for (size_t i = 0; i < group.fields.size(); ++i) {
      if (m_fieldObjects.count(group.fields[i])) continue;
      if (CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(group.fields[i])) {
        if (i < group.widths.size()) object->SetFieldWidth(group.widths[i]);
        m_fieldObjects[group.fields[i]] = object;
      }
    }
  };
  make(m_fixed);
  make(m_float);
}

void CKorvixQuotaReport::SetColumnGroup(const FieldList& fixed, const FieldList& floating,
                                        const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths,
                                        int keepDefaults) {
  m_fixed = {fixed, fixedWidths};
  m_float = {floating, floatWidths};
  if (!keepDefaults) {
    m_defaultFixed = m_fixed;
    m_defaultFloat = m_float;
  }
}

int CKorvixQuotaReport::GetColumnGroup(FieldList& fixed, FieldList& floating, std::vector<int>& fixedWidths,
                                       std::vector<int>& floatWidths) const {
  if (m_fixed.fields.empty() && m_float.fields.empty() && m_fixed.widths.empty() && m_float.widths.empty()) return 0;
  fixed = m_fixed.fields;
  floating = m_float.fields;
  fixedWidths = m_fixed.widths;
  floatWidths = m_float.widths;
  return 1;
}

void CKorvixQuotaReport::SetInitialAllColumns(const FieldList& fixed, const FieldList& floating,
                                              const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths,
                                              int keepDefaults) {
  m_fixed = m_float = {};
  SetColumnGroup(fixed, floating, fixedWidths, floatWidths, keepDefaults);
}

void CKorvixQuotaReport::SetDefaultField(const FieldList& fixed, const FieldList& floating,
                                         const std::vector<int>& fixedWidths, const std::vector<int>& floatWidths,
                                         int keepDefaults) {
  DestroyFieldObjects();
  SetInitialAllColumns(fixed, floating, fixedWidths, floatWidths, keepDefaults);
  CreateFieldObjects();
}

void CKorvixQuotaReport::InitializeReportField() {
  SetDefaultColumns(KorvixReportColumns::eQuote);
  SetFixedColumnWidth(0);
  EnableAutoColumneSize(TRUE);
}

void CKorvixQuotaReport::SetDefaultColumns(int kind) {
  const auto& columns = KorvixReportColumns::Of(static_cast<KorvixReportColumns::EKind>(kind));
  SetDefaultField({VeskFieldId::Ungrouped::StockName}, columns.floatFields, {columns.fixedWidth}, columns.floatWidths,
                  0);
}

int CKorvixQuotaReport::GetListFontLevel() const {
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const auto level = static_cast<CLineFont::ReportFontLevel>(KorvixReportLayout::FontLevelOfDisplayType(m_nDisplayType));
  return fonts ? static_cast<int>(fonts->ConvertReportLevelToSize(level)) : 12;
}

void CKorvixQuotaReport::AdjustReportFont() {
  LOGFONTA log{};
  if (!m_listFont.GetSafeHandle() || !m_listFont.GetLogFont(&log)) return;
  const int height = GetListFontLevel();
  if (std::abs(static_cast<int>(log.lfHeight)) == height) return;
  log.lfHeight = -height;
  MakeListFont(log);
}

void CKorvixQuotaReport::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure) return;
  // The cell painter puts a text one pixel below the row's top and the ratio cell's two pixels
  // above its bottom: a row of the font's size alone cuts the font's cell, even the Ming face's.
  constexpr int kCellTextMargins = 2;
  if (m_bAutoFontSize)
    measure->itemHeight = static_cast<UINT>(GetRowHeightPending() + GetListFontLevel() + kCellTextMargins);
  else CVeskListCtrl::MeasureItem(measure);
}

void CKorvixQuotaReport::SetDisplayType(enDisplayType type) {
  // A damaged stored value must not index past the block table: the type in force stays.
  if (!KorvixReportLayout::IsDisplayType(type)) return;
  m_nDisplayType = type;
  SetDMPerPageBlockCount(KorvixReportLayout::BlocksOfDisplayType(type));
  ReSizeFieldWidthAndFont();
  SaveFieldSetting(KorvixReportLayout::eSaveDisplayType);
  NotifyParent(eNotifyPageChanged);
}

void CKorvixQuotaReport::ReSizeFieldWidthAndFont() {
  if (!GetSafeHwnd()) return;
  SetRedraw(FALSE);
  const unsigned arranged = m_arrangements;
  if (m_bAutoFontSize) AdjustReportFont();
  // A new font resizes the list, and that resize has already arranged the columns for it.
  if (m_arrangements == arranged) ReArrangeReportFields();
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The sector column writes the sector's code and name ("001 水泥工業"): longer than its units, in
// any face, for most sectors.
int CKorvixQuotaReport::ListedContentUnits(enumFieldType field) {
  return field == kSectorNameField ? ListedCellUnits(field) : 0;
}

int CKorvixQuotaReport::ListedCellUnits(enumFieldType field) {
  CVeskFieldsClass* object = FieldObject(field);
  const int unit = GetCurFontWidth();
  if (!object || unit <= 0 || m_shown.empty() || !GetSafeHwnd()) return 0;
  std::vector<_FIELDINDIRECT> cells;
  cells.reserve(m_shown.size());
  size_t widest = 0;
  for (UINT id : m_shown) {
    _FIELDINDIRECT cell;
    object->GetFieldIndirect(id, &cell);
    widest = std::max(widest, Platform::Big5Width(cell.strText.GetString()));
    cells.push_back(cell);
  }
  // The list font is monospaced: only the texts of about the widest count are measured.
  CClientDC dc(this);
  CFont* old = GetListFont() ? dc.SelectObject(GetListFont()) : nullptr;
  int pixels = 0;
  for (const _FIELDINDIRECT& cell : cells)
    if (Platform::Big5Width(cell.strText.GetString()) + 1 >= widest) pixels = std::max(pixels, FieldCellWidthFor(&dc, cell));
  if (old) dc.SelectObject(old);
  return KorvixReportColumns::UnitsHolding(pixels, unit);
}

int CKorvixQuotaReport::CaptionUnits(enumFieldType field) {
  CVeskFieldsClass* object = FieldObject(field);
  const int unit = GetCurFontWidth();
  if (!object || unit <= 0 || !m_header.GetSafeHwnd()) return 0;
  CClientDC dc(&m_header);
  CFont* font = m_header.GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const CSize extent = dc.GetTextExtent(object->GetColumnName());
  if (old) dc.SelectObject(old);
  return KorvixReportColumns::UnitsHolding(extent.cx, unit);
}

void CKorvixQuotaReport::ReArrangeReportFields() {
  if (!GetSafeHwnd()) return;
  ++m_arrangements;
  while (GetColumnCount() > 0) DeleteColumn(0);
  KorvixReportLayout::Rotate(m_float, m_nColumnShift);
  m_nColumnShift = 0;
  std::vector<enumFieldType> fields = m_fixed.fields;
  std::vector<int> widths = m_fixed.widths;
  widths.resize(fields.size(), 0);
  fields.insert(fields.end(), m_float.fields.begin(), m_float.fields.end());
  std::vector<int> floatWidths = m_float.widths;
  floatWidths.resize(m_float.fields.size(), 0);
  widths.insert(widths.end(), floatWidths.begin(), floatWidths.end());
  // A column holds its caption too: with more columns than the block is wide, no spare pixels
  // widen it, and the sideways scroll brings in what no longer fits.
  for (size_t i = 0; i < fields.size(); ++i)
    widths[i] = KorvixReportColumns::Widened(
        KorvixReportColumns::Widened(widths[i], ListedContentUnits(fields[i])), CaptionUnits(fields[i]));
  CRect client;
  GetClientRect(&client);
  const int blocks = KorvixReportLayout::BlocksOfDisplayType(m_nDisplayType);
  const int blockWidth = blocks == 1 ? client.Width() : client.Width() / 2;
  const KorvixReportLayout::SFit fit = KorvixReportLayout::FitColumns(widths, std::max(1, GetCurFontWidth()), blockWidth);
  if (fit.firstMisfit && m_bLayoutCheckPending && client.Width() > 0) SetTimer(kBadLayoutTimer, 100, nullptr);
  m_columnFields.clear();
  if (fit.pixels.empty()) return;
  SetDMLayout(static_cast<uint16_t>(blocks), static_cast<uint16_t>(fit.pixels.size()));
  for (int b = 0; b < blocks; ++b)
    for (size_t i = 0; i < fit.pixels.size(); ++i) {
      CVeskFieldsClass* object = FieldObject(fields[i]);
      if (!object) continue;
      m_columnFields.push_back(fields[i]);
      InsertColumn(GetColumnCount(), object->GetColumnName(), LVCFMT_CENTER, fit.pixels[i]);
    }
  m_header.RemoveAllColumnBkColor();
  SetColumnSortedSign();
  DoHeaderColorBySort();
  ReCalcItemPosition();
}

bool CKorvixQuotaReport::OnHeaderEndDrag(int from, int to) {
  const int columns = GetDMPerBlockColumnCount();
  const int fixedCount = GetFixedColumnCount();
  if (columns < 1 || from < 0 || to < 0) return false;
  if ((from < columns) != (to < columns)) return false;
  if (from % columns < fixedCount || to % columns < fixedCount) return false;
  m_nDraggedBlock = from / columns;
  m_bLayoutChanged = TRUE;
  return true;
}

void CKorvixQuotaReport::OnHeaderEndTrack(int column, int width) {
  const int blocks = GetDMPerPageBlockCount();
  if (m_nTrackStartWidth < 0 || blocks < 1) return;
  if (width != m_nTrackStartWidth) {
    CRect client;
    GetClientRect(&client);
    const int blockWidth = client.Width() / blocks;
    const int columns = GetDMPerBlockColumnCount();
    if (width < blockWidth && m_nTrackStartWidth < blockWidth && columns > 0 && column >= 0) {
      const int units = std::max(1, width / std::max(1, GetCurFontWidth()));
      int place = column >= columns ? column - columns : column;
      const int fixedCount = GetFixedColumnCount();
      if (place < fixedCount) {
        if (static_cast<size_t>(place) < m_fixed.widths.size()) m_fixed.widths[static_cast<size_t>(place)] = units;
      } else if (static_cast<size_t>(place - fixedCount) < m_float.widths.size()) {
        m_float.widths[static_cast<size_t>(place - fixedCount)] = units;
      }
    }
    m_bLayoutChanged = TRUE;
  }
  m_nTrackStartWidth = -1;
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CKorvixQuotaReport::DoUddateFieldAfterDrag() {
  const int columns = GetDMPerBlockColumnCount();
  const int fixedCount = GetFixedColumnCount();
  if (columns < 1 || !m_header.GetSafeHwnd()) return;
  std::vector<int> order(static_cast<size_t>(std::max(0, m_header.GetItemCount())));
  if (!order.empty()) m_header.GetOrderArray(order.data(), static_cast<int>(order.size()));
  KorvixReportLayout::SColumnGroup floating;
  std::vector<bool> taken(m_float.fields.size(), false);
  for (int p = fixedCount; p < columns; ++p) {
    const size_t at = static_cast<size_t>(m_nDraggedBlock * columns + p);
    if (at >= order.size()) break;
    const int index = order[at] % columns - fixedCount;
    if (index < 0 || static_cast<size_t>(index) >= m_float.fields.size() || taken[static_cast<size_t>(index)]) continue;
    taken[static_cast<size_t>(index)] = true;
    floating.fields.push_back(m_float.fields[static_cast<size_t>(index)]);
    floating.widths.push_back(static_cast<size_t>(index) < m_float.widths.size() ? m_float.widths[static_cast<size_t>(index)] : 0);
  }
  for (size_t i = 0; i < m_float.fields.size(); ++i) {
    if (taken[i]) continue;
    floating.fields.push_back(m_float.fields[i]);
    floating.widths.push_back(i < m_float.widths.size() ? m_float.widths[i] : 0);
  }
  m_bLayoutChanged = FALSE;
  if (floating.fields.empty()) return;
  m_float = floating;
  ReArrangeReportFields();
  SaveFieldSetting(KorvixReportLayout::eSaveColumns);
}

void CKorvixQuotaReport::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (m_bLayoutChanged) DoUddateFieldAfterDrag();
  CKorvixListCtrl::DrawItem(draw);
}

void CKorvixQuotaReport::LeftScroll(int) {
  --m_nColumnShift;
  ReArrangeReportFields();
}

void CKorvixQuotaReport::RightScroll(int) {
  ++m_nColumnShift;
  ReArrangeReportFields();
}

BOOL CKorvixQuotaReport::AdjustColumnWidth() {
  std::deque<int> measured;
  CalColumnWidth(measured);
  const int fixedCount = GetFixedColumnCount();
  for (size_t p = 0; p < measured.size() && p < m_columnFields.size(); ++p) {
    const int units = std::max(1, measured[p]);
    if (static_cast<int>(p) < fixedCount) {
      if (p < m_fixed.widths.size()) m_fixed.widths[p] = units;
    } else if (p - fixedCount < m_float.widths.size()) {
      m_float.widths[p - fixedCount] = units;
    }
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return TRUE;
}

void CKorvixQuotaReport::SaveFieldSetting(KorvixReportLayout::ESaveUsMode mode) {
  KorvixReportLayout::SSavedLayout layout;
  layout.displayType = m_nDisplayType;
  layout.sortedField = m_sortedField;
  layout.sortType = m_nSortType;
  layout.fixed = m_fixed;
  layout.floating = m_float;
  KorvixReportLayout::WriteLayout(m_strSaveTag, layout, mode);
}

void CKorvixQuotaReport::LoadFieldSetting(const CString& tag) {
  if (!tag.IsEmpty()) m_strSaveTag = tag;
  if (m_strSaveTag.IsEmpty()) return;
  const KorvixReportLayout::SSavedLayout saved = KorvixReportLayout::ReadLayout(m_strSaveTag);
  if (saved.fixed.fields.empty()) return;
  KorvixReportLayout::SColumnGroup fixed, floating;
  if (KorvixReportLayout::MergeGroup(saved.fixed, m_fixed, fixed) &&
      KorvixReportLayout::MergeGroup(saved.floating, m_float, floating))
    SetDefaultField(fixed.fields, floating.fields, fixed.widths, floating.widths, 1);
  SetDisplayType(static_cast<enDisplayType>(saved.displayType));
  m_bLayoutCheckPending = FALSE;
  if (m_sortFocus != 0xFFFFFFFF && saved.sortedField == kNoField) {
    MoveToCommodityIDPosition(m_sortFocus, TRUE);
  } else if (saved.sortedField != KorvixReportLayout::kNoSavedSort) {
    SortListdata(saved.sortedField, saved.sortType, m_sortFocus);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotaReport::SetFieldSetupDlg(const CString& title) {
  CKorvixFieldSetupDlg dialog(this);
  dialog.SetTitle(title);
  std::vector<enumFieldType> current = m_float.fields, offered = m_defaultFloat.fields;
  dialog.SetFieldLists(current, offered);
  if (dialog.DoModal() != IDOK) return;
  std::vector<enumFieldType> chosen;
  dialog.GetCurFields(chosen);
  // A field keeps the width it had, else its default width, until the columns are measured.
  std::vector<int> widths;
  for (enumFieldType field : chosen) {
    int width = 6;
    for (const auto* group : {&m_float, &m_defaultFloat}) {
      auto it = std::find(group->fields.begin(), group->fields.end(), field);
      const size_t i = static_cast<size_t>(it - group->fields.begin());
      if (it != group->fields.end() && i < group->widths.size()) {
        width = group->widths[i];
        break;
      }
    }
    widths.push_back(width);
  }
  m_fixed = m_defaultFixed;
  m_float = {chosen, widths};
  CreateFieldObjects();
  ReArrangeReportFields();
  AdjustColumnWidth();
}

void CKorvixQuotaReport::RecoverDefaultField() {
  m_fixed = m_defaultFixed;
  m_float = m_defaultFloat;
  ReArrangeReportFields();
  AdjustColumnWidth();
}
