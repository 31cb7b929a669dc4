#include "CKorvixWarrantReport.h"

#include <algorithm>
#include <utility>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "KorvixReportColumns.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixWarrantReport, CKorvixQuotaReport)
IMPLEMENT_DYNCREATE(CKorvixWarrantQuotaReportB, CKorvixWarrantReport)
IMPLEMENT_DYNCREATE(CKorvixWarrantQuotaReportCB, CKorvixWarrantReport)
IMPLEMENT_DYNCREATE(CKorvixWarrantQuotaReportT, CKorvixWarrantReport)

BEGIN_MESSAGE_MAP(CKorvixWarrantReport, CKorvixQuotaReport)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnWarrantDataTrigger)
  ON_MESSAGE(WM_KORVIX_CUSTOMER_FONT_CHANGED, OnWarrantCustomerFontChanged)
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnWarrantItemActivate)
END_MESSAGE_MAP()

namespace {

using namespace VeskFieldId;

using WarrantColumnRows = std::vector<std::pair<uint32_t, int>>;

struct SWarrantColumnSet {
  int nameWidth;
  WarrantColumnRows rows;
};

// The report's own set and the issuer, bull/bear and underlying sets of its variants.
const SWarrantColumnSet kWarrantColumnSets[4] = {
    {16,
     {{PriceVolume::BidPrice, 5}, {PriceVolume::AskPrice, 5}, {PriceVolume::TradePrice, 6},
      {PriceVolume::DiffPrice, 6}, {PriceVolume::DiffPercent, 7}, {PriceVolume::TradeVolume, 5},
      {Ungrouped::DayRemain, 5}, {Ungrouped::ExchangeRatio, 5}, {Ungrouped::WTPriceInOut, 8},
      {Ungrouped::WTTargetName, 5}, {Ungrouped::WTOverPrice, 5}, {Ungrouped::WTTargetPrice, 6},
      {Ungrouped::WTStrikePrice, 6}, {Ungrouped::WTLimitPrice, 6}, {Ungrouped::WarrantDateLine, 9},
      {Ungrouped::WTType, 6}, {PassivatePriceVolume::RefPrice, 6}, {Ungrouped::StockSymbol, 6}}},
    {8,
     {{PriceVolume::BidPrice, 5}, {PriceVolume::AskPrice, 5}, {PriceVolume::TradePrice, 6},
      {PriceVolume::DiffPrice, 6}, {PriceVolume::DiffPercent, 7}, {PriceVolume::TradeVolume, 5},
      {PriceVolume::BidVolume, 5}, {PriceVolume::AskVolume, 5}, {Ungrouped::DayRemain, 5},
      {Ungrouped::ExchangeRatio, 5}, {Ungrouped::WTPriceInOut, 8}, {Ungrouped::WTTargetName, 5},
      {Ungrouped::WTOverPrice, 5}, {Ungrouped::WTTargetPrice, 6}, {Ungrouped::WTStrikePrice, 6},
      {Ungrouped::WTLimitPrice, 6}, {Ungrouped::WarrantDateLine, 9}, {Ungrouped::WTType, 6},
      {Ungrouped::TSectorName, 9}, {PassivatePriceVolume::RefPrice, 6}, {Ungrouped::StockSymbol, 6}}},
    {8,
     {{PriceVolume::BidPrice, 5}, {PriceVolume::AskPrice, 5}, {PriceVolume::TradePrice, 6},
      {PriceVolume::DiffPrice, 6}, {PriceVolume::DiffPercent, 7}, {PriceVolume::TradeVolume, 5},
      {PriceVolume::BidVolume, 5}, {PriceVolume::AskVolume, 5}, {Ungrouped::DayRemain, 5},
      {Ungrouped::ExchangeRatio, 5}, {Ungrouped::WTPriceInOut, 8}, {Ungrouped::WTTargetName, 5},
      {Ungrouped::WTLimitPrice, 6}, {Ungrouped::WTOverPrice, 5}, {Ungrouped::WTTargetPrice, 6},
      {Ungrouped::WTStrikePrice, 6}, {Ungrouped::WarrantDateLine, 9}, {Ungrouped::WTType, 6},
      {Ungrouped::TSectorName, 9}, {PassivatePriceVolume::RefPrice, 6}, {Ungrouped::StockSymbol, 6}}},
    {8,
     {{PriceVolume::BidPrice, 5}, {PriceVolume::AskPrice, 5}, {PriceVolume::TradePrice, 6},
      {PriceVolume::DiffPrice, 6}, {PriceVolume::DiffPercent, 7}, {PriceVolume::TradeVolume, 5},
      {PriceVolume::BidVolume, 5}, {PriceVolume::AskVolume, 5}, {Ungrouped::DayRemain, 5},
      {Ungrouped::ExchangeRatio, 5}, {Ungrouped::WTPriceInOut, 8}, {Ungrouped::WTOverPrice, 5},
      {Ungrouped::WTTargetPrice, 6}, {Ungrouped::WTStrikePrice, 6}, {Ungrouped::WTLimitPrice, 6},
      {Ungrouped::WTTargetName, 5}, {Ungrouped::WarrantDateLine, 9}, {Ungrouped::WTType, 6},
      {PassivatePriceVolume::RefPrice, 6}, {OptionValuation::Delta, 7}, {OptionValuation::RealLeverage, 8},
      {OptionValuation::ImpliedVolatility, 9}, {OptionValuation::BidPriceIV, 9}, {OptionValuation::AskPriceIV, 9},
      {Ungrouped::StockSymbol, 6}}},
};

constexpr VeskDataGroup::EDataGroupType kWarrantGroups[] = {
    VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
    VeskDataGroup::eOptionAnalyticValuationData, VeskDataGroup::eCommodityWarningData};
constexpr VeskDataGroup::EDataGroupType kUnderlyingGroups[] = {VeskDataGroup::eCommonPassivatePriceVolumeData,
                                                               VeskDataGroup::eCommonPriceVolumeData};

UINT WarrantUnderlyingOf(UINT warrant) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(warrant);
  return VeskDataLib::QueryCommodityIDByAny(CommodityHelper::GetTargetSymbol(c));
}

}  // namespace

CKorvixWarrantReport::CKorvixWarrantReport() : m_columns(eColumnsWarrant) {}

CKorvixWarrantReport::CKorvixWarrantReport(EColumns columns) : m_columns(columns) {}

void CKorvixWarrantReport::DefaultColumns(int set, int& nameWidth, std::vector<enumFieldType>& fields,
                                          std::vector<int>& widths) {
  const SWarrantColumnSet& columns = kWarrantColumnSets[std::clamp(set, 0, 3)];
  nameWidth = columns.nameWidth;
  fields.clear();
  widths.clear();
  // a figure column as wide as the widest figure of its field
  for (const auto& [field, width] : columns.rows) {
    fields.push_back(field);
    widths.push_back(KorvixReportColumns::WidenedToFigures(field, width));
  }
}

void CKorvixWarrantReport::InitializeReportField() {
  int nameWidth = 0;
  std::vector<enumFieldType> fields;
  std::vector<int> widths;
  // The report's own columns first; a variant's replace them.
  DefaultColumns(eColumnsWarrant, nameWidth, fields, widths);
  SetDefaultField({Ungrouped::StockName}, fields, {nameWidth}, widths, 0);
  SetFixedColumnWidth(0);
  EnableAutoColumneSize(TRUE);
  if (m_columns != eColumnsWarrant) {
    DefaultColumns(m_columns, nameWidth, fields, widths);
    SetDefaultField({Ungrouped::StockName}, fields, {nameWidth}, widths, 0);
  }
}

// ---- lists ----

void CKorvixWarrantReport::SetCommodityByList(const std::vector<UINT>& warrants) { SetCommodityList(warrants); }

void CKorvixWarrantReport::SetCommodityList(const std::vector<UINT>& warrants) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  global.SetLastCommodityIDList(std::vector<unsigned>(warrants.begin(), warrants.end()));
  std::vector<unsigned> taiwan;
  for (UINT id : warrants)
    if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id))
      if (c->GetType() == eMarketTSE || c->GetType() == eMarketOTC || c->GetType() == eMarketREG) taiwan.push_back(id);
  global.SetLastTWCommodityIDList(taiwan);
  std::set<UINT> underlyings;
  for (UINT id : warrants) underlyings.insert(WarrantUnderlyingOf(id));
  Initialize();
  UnRegisterCommodityData();
  RegisterCommodityData(warrants, underlyings);
  SetDMCurrentSelectItemNo(0);
  // the name columns take the new list's widest names
  ReArrangeReportFields();
}

int CKorvixWarrantReport::ListedContentUnits(enumFieldType field) {
  // a warrant's symbol is six characters, more than its column's units leave for the cell's margins;
  // a warrant deep in the money writes four digits of percentage before the point
  if (field != kNameField && field != kSymbolField && field != kTargetNameField && field != kTargetSectorField &&
      field != kWarrantTypeField && field != kPriceInOutField)
    return CKorvixQuotaReport::ListedContentUnits(field);
  if (field == kPriceInOutField) m_inOutColumns = WidestInOutText(0);
  return ListedCellUnits(field);
}

size_t CKorvixWarrantReport::WidestInOutText(UINT underlying) const {
  CVeskFieldsClass* object = FieldObject(kPriceInOutField);
  if (!object) return 0;
  size_t widest = 0;
  for (UINT warrant : GetShownList()) {
    if (underlying && WarrantUnderlyingOf(warrant) != underlying) continue;
    _FIELDINDIRECT cell;
    object->GetFieldIndirect(warrant, &cell);
    widest = std::max(widest, Platform::Big5Width(cell.strText.GetString()));
  }
  return widest;
}

void CKorvixWarrantReport::RegisterCommodityData(const std::vector<UINT>& list) {
  std::set<UINT> underlyings;
  for (UINT id : list) underlyings.insert(WarrantUnderlyingOf(id));
  RegisterCommodityData(list, underlyings);
}

void CKorvixWarrantReport::RegisterWarrantGroups(bool on) {
  if (!GetSafeHwnd()) return;
  auto apply = [&](UINT id, VeskDataGroup::EDataGroupType group) {
    if (on) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
    else VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, group);
  };
  for (UINT id : m_underlyings)
    if (id != 0xFFFFFFFF)
      for (auto group : kUnderlyingGroups) apply(id, group);
  for (UINT id : m_registered)
    for (auto group : kWarrantGroups) apply(id, group);
}

void CKorvixWarrantReport::RegisterCommodityData(const std::vector<UINT>& list, const std::set<UINT>& underlyings) {
  m_registered = list;
  m_shown = list;
  m_underlyings = underlyings;
  DoBatchRegister();
  m_bRegistered = TRUE;
  if (m_sortedField != kNoField) {
    SortListdata(m_sortedField, m_nSortType, 0xFFFFFFFF);
    if (GetSafeHwnd()) SetTimer(kResortTimer, kWarrantResortMs, nullptr);
  }
  SetDMItemCount(static_cast<int>(m_shown.size()));
}

void CKorvixWarrantReport::UnRegisterCommodityData() {
  m_bRegistered = FALSE;
  // Item count, timers, lists and flash as the quote report; the groups through DoBatchUnRegister.
  CKorvixQuotaReport::UnRegisterCommodityData();
  m_underlyings.clear();
}

void CKorvixWarrantReport::DoBatchRegister() { RegisterWarrantGroups(true); }

void CKorvixWarrantReport::DoBatchUnRegister() { RegisterWarrantGroups(false); }

void CKorvixWarrantReport::NotifyItemNoChange(int& itemNo, int newItemNo) {
  if (itemNo != newItemNo) itemNo = newItemNo;
  std::vector<unsigned> last;
  VeskConfig::CGlobalSetting::Instance().GetLastCommodityIDList(last);
  if (newItemNo >= 0 && newItemNo < static_cast<int>(last.size()))
    if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(last[static_cast<size_t>(newItemNo)]))
      VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(last[static_cast<size_t>(newItemNo)],
                                                                static_cast<unsigned>(c->GetType()));
  NotifyParent(eNotifyItemChanged);
}

// ---- updates ----

LRESULT CKorvixWarrantReport::OnWarrantDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (!m_bRegistered) return 0;
  const UINT id = static_cast<UINT>(wParam);
  const int item = IsInCurrentViewItem(id);
  if (item >= 0) {
    if (DataTriggerMask(lParam) & VeskDataGroup::OrderToMask(5)) m_flash.Add(this, id);
    RedrawDMItems(item);
  }
  // The warrant columns derived from the underlying's price change with it.
  if (m_underlyings.count(id)) {
    const auto& columns = GetColumnFieldList();
    if (std::find(columns.begin(), columns.end(), kPriceInOutField) != columns.end() &&
        WidestInOutText(id) > m_inOutColumns)
      ReArrangeReportFields();
    RedrawDMCurrentPage();
  }
  return 0;
}

void CKorvixWarrantReport::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  if (item >= m_shown.size() || column >= m_columnFields.size()) return;
  CVeskFieldsClass* object = FieldObject(m_columnFields[column]);
  if (!object) return;
  const UINT id = m_shown[item];
  object->GetFieldIndirect(id, &cell);
  if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
}

void CKorvixWarrantReport::OnTimer(UINT_PTR id) {
  // The warrant report sorts by its own rule, and a bad layout only stops the notice's timer.
  if (OnSortTimers(id, [this](enumFieldType field, int type, UINT focus) { SortListdata(field, type, focus); })) return;
  if (id == kBadLayoutTimer) {
    KillTimer(kBadLayoutTimer);
    return;
  }
  CKorvixListCtrl::OnTimer(id);
}

// ---- sort ----

void CKorvixWarrantReport::SortListdata(enumFieldType field, int type, UINT focus) {
  if (!m_bRegistered) {
    m_sortedField = field;
    m_nSortType = type;
    return;
  }
  const bool changed = TakeSortRequest(field, type);
  if (m_sortedField != kNoField) {
    std::vector<unsigned> ids(m_shown.begin(), m_shown.end());
    SortCommodityListByField(ids.data(), ids.data() + ids.size(), m_sortedField, m_nSortType == eSortAscending);
    m_shown.assign(ids.begin(), ids.end());
    SetColumnSortedSign();
  }
  RedrawDMCurrentPage();
  if (focus != 0xFFFFFFFF) {
    MoveToCommodityIDPosition(focus);
    m_sortFocus = focus;
  }
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(m_shown.begin(), m_shown.end()));
  if (changed) SaveFieldSetting(KorvixReportLayout::eSaveSort);
}

void CKorvixWarrantReport::SortByField(enumFieldType field, int type) {
  SortListdata(field, type, 0xFFFFFFFF);
  if (GetSafeHwnd()) SetTimer(kResortTimer, kWarrantResortMs, nullptr);
}

void CKorvixWarrantReport::SortByColumn(UINT column, int type) {
  if (column < m_columnFields.size()) SortByField(m_columnFields[column], type);
}

BOOL CKorvixWarrantReport::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
  if (header && (header->hdr.code == HDN_ITEMCLICKA || header->hdr.code == HDN_ITEMCLICKW)) {
    if (header->iItem >= 0 && static_cast<size_t>(header->iItem) < m_columnFields.size()) {
      const enumFieldType field = m_columnFields[static_cast<size_t>(header->iItem)];
      if (!m_bRegistered) {
        m_sortedField = field;
        m_nSortType = eSortNext;
      } else {
        SortListdata(field, eSortNext, 0xFFFFFFFF);
      }
      SetTimer(kResortTimer, kWarrantResortMs, nullptr);
    }
    *result = 0;
    return TRUE;
  }
  return CKorvixQuotaReport::OnNotify(wParam, lParam, result);
}

void CKorvixWarrantReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE) {
    if (m_nSortType != eSortNone) {
      KillTimer(kResortTimer);
      SortListdata(kNoField, eSortNone, 0xFFFFFFFF);
    }
    return;
  }
  CKorvixQuotaReport::OnKeyDown(key, repeat, flags);
}

// ---- display ----

void CKorvixWarrantReport::SetDisplayType(enDisplayType type) {
  if (!KorvixReportLayout::IsDisplayType(type)) return;
  m_nDisplayType = type;
  SetDMPerPageBlockCount(KorvixReportLayout::BlocksOfDisplayType(type));
  ReSizeFieldWidthAndFont();
  SaveFieldSetting(KorvixReportLayout::eSaveDisplayType);
}

LRESULT CKorvixWarrantReport::OnWarrantCustomerFontChanged(WPARAM, LPARAM) {
  if (m_nDisplayType == eDisplay4 || m_nDisplayType == eDisplay5) {
    ReSizeFieldWidthAndFont();
    SaveFieldSetting(KorvixReportLayout::eSaveAll);
  }
  return 0;
}

// ---- mouse ----

void CKorvixWarrantReport::OnLButtonDown(UINT flags, CPoint point) { CKorvixListCtrl::OnLButtonDown(flags, point); }

void CKorvixWarrantReport::OnWarrantItemActivate(NMHDR*, LRESULT* result) { *result = 0; }

void CKorvixWarrantReport::OnLButtonDblClk(UINT flags, CPoint point) {
  m_uTarget = 0xFFFFFFFF;
  m_strTargetSector.Empty();
  const int column = FieldColumnAt(point);
  if (column > 0 && m_nCurItem >= 0 && m_nCurItem < static_cast<int>(m_shown.size())) {
    const enumFieldType field = m_columnFields[static_cast<size_t>(column)];
    const UINT underlying = WarrantUnderlyingOf(m_shown[static_cast<size_t>(m_nCurItem)]);
    if (field == kTargetNameField) {
      m_uTarget = underlying;
    } else if (field == kTargetSectorField) {
      if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(underlying)) {
        const char* sector = VeskDataLib::GetSectorGroupSymbol(static_cast<int>(c->GetType()), CommodityHelper::GetSector(c));
        m_strTargetSector = sector ? sector : "";
      }
    }
  }
  CKorvixListCtrl::OnLButtonDblClk(flags, point);
}

void CKorvixWarrantReport::OnMouseMove(UINT flags, CPoint point) {
  const int column = FieldColumnAt(point);
  const char* tip = nullptr;
  if (column > 0 && m_nCurItem >= 0 && m_nCurItem < static_cast<int>(m_shown.size())) {
    const enumFieldType field = m_columnFields[static_cast<size_t>(column)];
    if (field == kTargetNameField && VeskDataLib::QueryCommodity(m_shown[static_cast<size_t>(m_nCurItem)]))
      tip = "雙擊進標的走勢圖";
    else if (field == kTargetSectorField)
      tip = "雙擊進類股報價";
  }
  ShowCellTip(tip);
  CKorvixListCtrl::OnMouseMove(flags, point);
}

