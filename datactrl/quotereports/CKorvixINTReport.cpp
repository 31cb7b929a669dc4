#include "CKorvixINTReport.h"

#include <algorithm>
#include <string_view>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixReportColumns.h"
#include "VeskCellClick.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "VeskFieldSortRules.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"
#include "platform/CodePage.h"
#include "platform/FrameWnd.h"

namespace {

using namespace VeskFieldId;

CVeskPalette* IntReportPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

unsigned IntReportLevelSize(int level) {
  const CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return fonts ? fonts->ConvertReportLevelToSize(static_cast<CLineFont::ReportFontLevel>(level)) : 12;
}

// Captions are cut to 23 bytes of the host's code page, on a character boundary.
CString IntReportCut(const CString& text) {
  const std::string_view utf8(text.GetString(), static_cast<size_t>(text.GetLength()));
  return CString(std::string(utf8.substr(0, Platform::Big5FittingPrefix(utf8, 23))).c_str());
}

using Field = CKorvixINTReportBase::enumFieldType;
constexpr Field kIntName = Ungrouped::StockName, kIntSymbol = Ungrouped::StockSymbol, kIntEasyID = Ungrouped::EasyID,
kIntLast = PriceVolume::TradePrice,
                kIntChange = PriceVolume::DiffPrice, kIntRef = PassivatePriceVolume::RefPrice,
                kIntOpen = PassivatePriceVolume::OpenPrice, kIntHigh = PriceVolume::HighPrice,
                kIntLow = PriceVolume::LowPrice, kIntPercent = PriceVolume::DiffPercent,
                kIntValue = PriceVolume::TradeValue;

// Blocks and fields of each style (rows) and type (columns); style 1 is style 0 with the short code.
struct SIntLayout {
  int blocks;
  std::vector<Field> fields;
};
const SIntLayout& IntLayout(int style, int type) {
  static const SIntLayout table[4][4] = {
      {{1, {kIntName, kIntSymbol, kIntLast, kIntChange, kIntRef, kIntOpen, kIntHigh, kIntLow, kIntValue}},
       {2, {kIntName, kIntSymbol, kIntLast, kIntChange}},
       {1, {kIntName, kIntSymbol, kIntLast, kIntChange, kIntRef, kIntOpen}},
       {2, {kIntName, kIntSymbol, kIntLast}}},
      {{1, {kIntName, kIntEasyID, kIntLast, kIntChange, kIntRef, kIntOpen, kIntHigh, kIntLow, kIntValue}},
       {2, {kIntName, kIntEasyID, kIntLast, kIntChange}},
       {1, {kIntName, kIntEasyID, kIntLast, kIntChange, kIntRef, kIntOpen}},
       {2, {kIntName, kIntEasyID, kIntLast}}},
      {{1, {kIntName, kIntLast, kIntChange, kIntRef, kIntOpen, kIntHigh, kIntLow, kIntPercent}},
       {2, {kIntName, kIntLast, kIntChange}},
       {1, {kIntName, kIntLast, kIntChange, kIntRef, kIntOpen}},
       {2, {kIntName, kIntLast}}},
      {{1, {kIntName, kIntLast, kIntChange, kIntHigh, kIntLow, kIntRef}},
       {2, {kIntName, kIntLast, kIntChange, kIntRef}},
       {1, {kIntName, kIntLast, kIntChange, kIntValue}},
       {2, {kIntName, kIntLast, kIntChange}}}};
  return table[style][type];
}

// Widths in characters by field position: markets 16, 18 and 20 have their own rows whatever the
// style; other markets one row per style.
std::vector<int> IntWidths(int market, int style, int type) {
  static const std::vector<int> hk[4] = {{16, 9, 8, 8, 8, 8, 8, 8, 6}, {16, 8, 8, 8}, {16, 8, 8, 8, 8, 8}, {16, 8, 8}};
  static const std::vector<int> mainland[4] = {
      {9, 9, 8, 7, 8, 8, 8, 8, 6}, {9, 9, 9, 9}, {9, 9, 8, 9, 9, 9}, {9, 9, 9}};
  static const std::vector<int> other[4][4] = {
      {{9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9, 0, 0}, {9, 9, 9}},
      {{12, 6, 7, 7, 7, 7, 7, 7, 6}, {12, 6, 8, 8}, {12, 6, 8, 8, 8, 8}, {12, 6, 8}},
      {{16, 8, 8, 8, 8, 8, 8, 6}, {18, 9, 9}, {16, 8, 9, 9, 9}, {18, 9}},
      {{10, 8, 8, 8, 8, 8}, {10, 8, 8, 8}, {10, 8, 8, 8}, {10, 8, 8}}};
  std::vector<int> widths = market == 16 ? hk[type] : market == 18 || market == 20 ? mainland[type] : other[style][type];
  // A figure column is at least as wide as the widest index figure of its field; a hidden one
  // (width 0) stays hidden. The width-to-font search makes the font fit the wider sum.
  const std::vector<Field>& fields = IntLayout(style, type).fields;
  for (size_t i = 0; i < widths.size() && i < fields.size(); ++i)
    if (widths[i] > 0)
      widths[i] = KorvixReportColumns::WidenedToFigures(fields[i], widths[i], KorvixReportColumns::eIndexFigures);
  return widths;
}

}  // namespace

// ======== the shared report ========

IMPLEMENT_DYNAMIC(CKorvixINTReportBase, CKorvixListCtrl)

BEGIN_MESSAGE_MAP(CKorvixINTReportBase, CKorvixListCtrl)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_DESTROY()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
END_MESSAGE_MAP()

CKorvixINTReportBase::CKorvixINTReportBase(int hintOrder) : m_nHintOrder(hintOrder) {}

CKorvixINTReportBase::~CKorvixINTReportBase() { DestroyFieldObjects(); }

void CKorvixINTReportBase::OnDestroy() {
  m_flash.Reset();
  UnRegisterCommodityData();
  CKorvixListCtrl::OnDestroy();
}

void CKorvixINTReportBase::Initialize() {
  CKorvixListCtrl::Initialize();
  m_flash.Reset();
}

void CKorvixINTReportBase::SetCommodityByList(const std::vector<UINT>& ids) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(ids.begin(), ids.end()));
  Initialize();
  UnRegisterCommodityData();
  RegisterCommodityData(ids);
  SetDMCurrentSelectItemNo(0);
}

void CKorvixINTReportBase::RegisterCommodityData(const std::vector<UINT>& ids) {
  m_registered = m_display = ids;
  if (GetSafeHwnd())
    for (UINT id : ids)
      for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                         VeskDataGroup::eCommodityWarningData})
        VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
  if (m_sortedField != kNoField && m_nSortDirection != eSortNone) {
    ClearColumnSortedSign();
    SortDisplayList();
    SetColumnSortedSign();
    AfterSort();
    if (GetSafeHwnd()) SetTimer(kResortTimer, kResortMs, nullptr);
  }
  SetDMItemCount(static_cast<int>(ids.size()));
}

void CKorvixINTReportBase::UnRegisterCommodityData() {
  SetDMItemCount(0);
  if (GetSafeHwnd()) {
    KillTimer(kResortTimer);
    KillTimer(CVeskUpdateFlashQueue::kTimerId);
    for (UINT id : m_registered)
      for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                         VeskDataGroup::eCommodityWarningData})
        VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, group);
  }
  m_registered.clear();
  m_display.clear();
  m_flash.Reset();
}

UINT CKorvixINTReportBase::GetCommodityID(int item) const {
  return item >= 0 && item < static_cast<int>(m_display.size()) ? m_display[static_cast<size_t>(item)] : 0xFFFFFFFFu;
}

int CKorvixINTReportBase::GetCurItemIndexFromCommodity(UINT id) const {
  auto it = std::find(m_display.begin(), m_display.end(), id);
  return it == m_display.end() ? -1 : static_cast<int>(it - m_display.begin());
}

int CKorvixINTReportBase::IsInCurrentViewItem(UINT id) const {
  const int first = std::max(0, GetDMCurrentPageFirstItemNo());
  const int last = std::min(GetDMCurrentPageLastItemNo(), static_cast<int>(m_display.size()) - 1);
  for (int i = first; i <= last; ++i)
    if (m_display[static_cast<size_t>(i)] == id) return i;
  return -1;
}

BOOL CKorvixINTReportBase::MoveToCommodityIDPosition(UINT id) {
  const int index = GetCurItemIndexFromCommodity(id);
  if (index <= 0) return FALSE;  // the first item counts as not found, as the panels expect
  SetDMCurrentSelectItemNo(index);
  return TRUE;
}

// ---- hint ----

LRESULT CKorvixINTReportBase::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  const int item = IsInCurrentViewItem(id);
  if (item < 0) return 0;
  if ((DataTriggerMask(lParam) & VeskDataGroup::OrderToMask(static_cast<uint8_t>(m_nHintOrder))) &&
      VeskDataLib::QueryCommodity(id))
    m_flash.Add(this, id);
  RedrawDMItems(item);
  return 0;
}

BOOL CKorvixINTReportBase::EnableUpdateHint(BOOL on) {
  if ((on != FALSE) == (m_bUpdateHint != FALSE)) return TRUE;
  if (!on && m_flash.IsTimerRunning()) {
    // The queue empties now; the timer runs on and its next tick stops it.
    std::vector<UINT> ended;
    m_flash.Stop(nullptr, [&](unsigned id) { ended.push_back(id); });
    for (UINT id : ended)
      if (const int item = IsInCurrentViewItem(id); item >= 0) RedrawDMItems(item);
  }
  m_bUpdateHint = on;
  return TRUE;
}

void CKorvixINTReportBase::OnTimer(UINT_PTR id) {
  if (id == CVeskUpdateFlashQueue::kTimerId) {
    if (m_flash.GetQueueSize() == 0) {
      KillTimer(CVeskUpdateFlashQueue::kTimerId);
      m_flash.Reset();
      return;
    }
    m_flash.OnTimer(this, [this](unsigned expired) {
      if (const int item = IsInCurrentViewItem(expired); item >= 0) RedrawDMItems(item);
    });
    return;
  }
  if (id == kResortTimer) {
    OnTimeSortListdata(m_sortedField);
    return;
  }
  CKorvixListCtrl::OnTimer(id);
}

// ---- cells and columns ----

CVeskFieldsClass* CKorvixINTReportBase::FieldObject(enumFieldType field) const {
  auto it = m_fieldObjects.find(field);
  return it == m_fieldObjects.end() ? nullptr : it->second;
}

void CKorvixINTReportBase::DestroyFieldObjects() {
  for (auto& [field, object] : m_fieldObjects) CVeskFieldFactory::DestroyFieldClass(object);
  m_fieldObjects.clear();
}

void CKorvixINTReportBase::OnGetDisplayInfo(UINT item, UINT field, _FIELDINDIRECT& cell) {
  if (item >= m_display.size() || field >= m_columnFields.size()) return;
  CVeskFieldsClass* object = FieldObject(m_columnFields[field]);
  if (!object) return;
  const UINT id = m_display[item];
  object->GetFieldIndirect(id, &cell);
  if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
}

CString CKorvixINTReportBase::Caption(enumFieldType field) const {
  CVeskFieldsClass* object = FieldObject(field);
  return object ? CString(object->GetColumnName()) : CString("錯誤");
}

CString CKorvixINTReportBase::GetColumnCaption(int column) {
  char buffer[128] = {};
  HDITEM hd{};
  hd.mask = HDI_TEXT;
  hd.pszText = buffer;
  hd.cchTextMax = sizeof(buffer);
  if (!m_header.GetSafeHwnd() || !m_header.GetItem(column, &hd)) return CString();
  return CString(buffer);
}

void CKorvixINTReportBase::SetFields(const enumFieldType* fields, const int* widths, int count) {
  if (GetSafeHwnd())
    for (int n = m_header.GetSafeHwnd() ? m_header.GetItemCount() : 0; n > 0; --n) DeleteColumn(0);
  DestroyFieldObjects();
  for (int i = 0; i < count; ++i) {
    CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(fields[i]);
    if (!object) continue;
    m_fieldObjects[fields[i]] = object;
    object->SetFieldWidth(widths[i]);
    SetDMInitFieldWidth(static_cast<uint16_t>(i), static_cast<uint16_t>(widths[i]));
  }
  m_columnFields.clear();
  for (int b = 0; b < GetDMPerPageBlockCount(); ++b)
    for (int i = 0; i < count; ++i) {
      CVeskFieldsClass* object = FieldObject(fields[i]);
      if (!object) continue;
      m_columnFields.push_back(fields[i]);
      if (GetSafeHwnd())
        InsertColumn(GetColumnCount(), IntReportCut(Caption(fields[i])), LVCFMT_CENTER,
                     object->GetFieldWidthInPixel(std::max(1, GetCurFontWidth())));
    }
}

// ---- sort ----

void CKorvixINTReportBase::SortDisplayList() {
  if (m_sortedField == kNoField) return;
  std::vector<unsigned> ids(m_display.begin(), m_display.end());
  SortCommodityListByField(ids.data(), ids.data() + ids.size(), static_cast<uint32_t>(m_sortedField), m_nSortDirection == eSortAscending);
  m_display.assign(ids.begin(), ids.end());
}

void CKorvixINTReportBase::AfterSort() {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityIDList(std::vector<unsigned>(m_display.begin(), m_display.end()));
  RedrawVisibleRows();
}

void CKorvixINTReportBase::SortListdata(long field, FieldSortType kind) {
  ClearColumnSortedSign();
  m_header.RemoveAllColumnBkColor();
  if (field != m_sortedField) {
    m_nSortDirection = eSortNone;
    if (GetSafeHwnd()) KillTimer(kResortTimer);
  }
  auto givenOrder = [&] {
    m_display = m_registered;
    m_nSortDirection = eSortNone;
    m_sortedField = kNoField;
    if (GetSafeHwnd()) KillTimer(kResortTimer);
  };
  if (kind == eSortAscending || kind == eSortDescending) {
    m_nSortDirection = kind;
    m_sortedField = field;
  } else if (kind == eSortNext) {
    m_sortedField = field;
    if (++m_nSortDirection > eSortDescending) givenOrder();
  } else {
    givenOrder();
  }
  if (m_sortedField != kNoField) {
    SortDisplayList();
    SetColumnSortedSign();
  }
  AfterSort();
}

void CKorvixINTReportBase::OnTimeSortListdata(long field) {
  if (field == kNoField || m_nSortDirection == eSortNone) return;
  ClearColumnSortedSign();
  m_header.RemoveAllColumnBkColor();
  SortDisplayList();
  SetColumnSortedSign();
  AfterSort();
}

void CKorvixINTReportBase::SortByField(long field, FieldSortType kind) {
  SortListdata(field, kind);
  if (GetSafeHwnd()) SetTimer(kResortTimer, kResortMs, nullptr);
}

void CKorvixINTReportBase::SortByColumn(UINT column, FieldSortType kind) {
  if (column < m_columnFields.size()) SortByField(static_cast<long>(m_columnFields[column]), kind);
}

// Only the first column of the sorted field carries the sign: a two-block page shows it once.
void CKorvixINTReportBase::SetColumnSortedSign() {
  if (!m_header.GetSafeHwnd() || m_sortedField == kNoField) return;
  auto it = std::find(m_columnFields.begin(), m_columnFields.end(), static_cast<enumFieldType>(m_sortedField));
  if (it == m_columnFields.end()) return;
  const int column = static_cast<int>(it - m_columnFields.begin());
  CString text = Caption(*it);
  if (m_nSortDirection == eSortAscending || m_nSortDirection == eSortDescending) {
    text = (m_nSortDirection == eSortAscending ? "▲" : "▼") + text;
    m_header.SetColumnBkColor(column, IntReportPalette()->GetColor(326));
  }
  text = IntReportCut(text);
  HDITEM hd{};
  hd.mask = HDI_TEXT;
  hd.pszText = const_cast<char*>(text.GetString());
  m_header.SetItem(column, &hd);
}

void CKorvixINTReportBase::ClearColumnSortedSign() {
  if (!m_header.GetSafeHwnd() || m_sortedField == kNoField) return;
  auto it = std::find(m_columnFields.begin(), m_columnFields.end(), static_cast<enumFieldType>(m_sortedField));
  if (it == m_columnFields.end()) return;
  CString text = IntReportCut(Caption(*it));
  HDITEM hd{};
  hd.mask = HDI_TEXT;
  hd.pszText = const_cast<char*>(text.GetString());
  m_header.SetItem(static_cast<int>(it - m_columnFields.begin()), &hd);
}

BOOL CKorvixINTReportBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHEADER*>(lParam);
  if (!header) return CKorvixListCtrl::OnNotify(wParam, lParam, result);
  switch (header->hdr.code) {
    case HDN_BEGINDRAG:
      *result = header->iItem == 0 ? 1 : 0;  // the first column stays first
      return TRUE;
    case HDN_ENDDRAG: {
      const bool toFirst = header->pitem && (header->pitem->mask & HDI_ORDER) && header->pitem->iOrder == 0;
      *result = toFirst ? 1 : 0;
      if (!toFirst) RedrawVisibleRows();
      return TRUE;
    }
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW: {
      if (header->iItem >= 0 && static_cast<size_t>(header->iItem) < m_columnFields.size())
        SortListdata(static_cast<long>(m_columnFields[static_cast<size_t>(header->iItem)]), eSortNext);
      if (GetSafeHwnd()) SetTimer(kResortTimer, kResortMs, nullptr);
      *result = 0;
      return TRUE;
    }
    default:
      return CKorvixListCtrl::OnNotify(wParam, lParam, result);
  }
}

// ---- keys, activation, broadcasts ----

void CKorvixINTReportBase::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_ESCAPE:
      if (m_sortedField != kNoField) {
        KillTimer(kResortTimer);
        SortListdata(kNoField, eSortNone);
      }
      return;
    default:
      if (!MoveByKey(key)) CKorvixListCtrl::OnKeyDown(key, repeat, flags);
      return;
  }
}

void CKorvixINTReportBase::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0) return;
  const UINT id = GetCurrentCommodityID();
  if (id == 0xFFFFFFFFu) return;
  VeskMessage::SCellClickData click;
  click.nKind = VeskMessage::SCellClickData::eKindCommodity;
  click.nValue = static_cast<intptr_t>(id);
  CWnd* frame = GetParentFrame();
  if (!frame) frame = GetParent();
  if (frame)
    frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam, reinterpret_cast<LPARAM>(&click));
}

LRESULT CKorvixINTReportBase::OnKorvixColorChanged(WPARAM, LPARAM) {
  CVeskPalette* p = IntReportPalette();
  bool changed = false;
  if (GetBkColor() != p->GetLayoutColor(4)) { SetBkColor(p->GetLayoutColor(4)); changed = true; }
  if (GetCursorColor() != p->GetLayoutColor(7)) { SetCursorColor(p->GetLayoutColor(7)); changed = true; }
  if (GetGridLineColor() != p->GetLayoutColor(6)) { SetGridLineColor(p->GetLayoutColor(6)); changed = true; }
  if (changed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawVisibleRows();
  return 0;
}

LRESULT CKorvixINTReportBase::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawVisibleRows();
  return 0;
}

// ======== the index report ========

IMPLEMENT_DYNAMIC(CKorvixINTReport, CKorvixINTReportBase)

BEGIN_MESSAGE_MAP(CKorvixINTReport, CKorvixINTReportBase)
  ON_MESSAGE(WM_KORVIX_CLEAR_INT_DATA, OnClearINTData)
  ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

CKorvixINTReport::CKorvixINTReport() : CKorvixINTReportBase(5) {}

void CKorvixINTReport::SetDisplyStyle(enDisplyStyle style) {
  if (style < eStyle0 || style > eStyle3) return;
  m_nStyle = style;
  if (style == eStyle3) SetAutoFontSize(TRUE);
}

void CKorvixINTReport::SetDisplayType(enDisplayType type, int market) {
  // Only the four types have a layout; another value leaves the report as it is.
  if (type < eDisplay0 || type > eDisplay3) return;
  SetLockedColWidth(TRUE);
  m_nDisplayType = type;
  const SIntLayout& layout = IntLayout(m_nStyle, type);
  const std::vector<int> widths = IntWidths(market, m_nStyle, type);
  SetDMLayout(static_cast<uint16_t>(layout.blocks), static_cast<uint16_t>(layout.fields.size()));
  SetFields(layout.fields.data(), widths.data(), static_cast<int>(layout.fields.size()));
  SaveDisplayTypeToInI(market);
  if (CFont* font = m_reportFont.GetLevelFont(static_cast<unsigned>(GetListFontLevel()))) SetKorvixFont(*font);
  m_header.RemoveAllColumnBkColor();
  if (GetSafeHwnd()) {
    ReCalcItemPosition();
    ReSizeFieldWidthAndFont();
  }
}

CString CKorvixINTReport::DisplayTypeSection(int market) const {
  switch (market) {
    case 16: return "F10_1_2";
    case 18: return "F10_1_3";
    case 20: return "F10_1_4";
    case 23: return m_nStyle == eStyle2 ? "F10_1_1" : "F10_0_1";
    default: return "F5_3_1";
  }
}

void CKorvixINTReport::SaveDisplayTypeToInI(int market) const {
  VeskConfig::CUserSetting::Instance().SetInt(m_nDisplayType, "DisplayType", DisplayTypeSection(market));
}

BOOL CKorvixINTReport::GetInIDisplayType(int market, UINT& type) const {
  type = static_cast<UINT>(
      VeskConfig::CUserSetting::Instance().GetInt("DisplayType", m_nDisplayType, DisplayTypeSection(market)));
  return TRUE;
}

int CKorvixINTReport::GetListFontLevel() const {
  const int level = m_nDisplayType <= eDisplay1 ? 1 : m_nDisplayType <= eDisplay3 ? 0 : 2;
  return static_cast<int>(IntReportLevelSize(level) * 1.3);
}

LRESULT CKorvixINTReport::OnClearINTData(WPARAM, LPARAM) {
  RedrawVisibleRows();
  return 0;
}

LRESULT CKorvixINTReport::OnSetFont(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_INT_REPORT_FONT, wParam, lParam);
  return result;
}

CFont* CKorvixINTReport::GetDrawStringFont(CDC* dc, const RECT* rect, CFont* font, const CString& text, CFont& made) {
  CRect narrowed(*rect);
  narrowed.left += 19;
  narrowed.right -= 5;
  CString trimmed = text;
  trimmed.Trim();
  if (dc->GetTextExtent(trimmed).cx + 2 <= narrowed.Width()) return nullptr;
  LOGFONTA log{};
  if (!font || !font->GetLogFont(&log)) return nullptr;
  const int start = std::abs(static_cast<int>(log.lfHeight)) - 1;
  if (start < 16) return nullptr;
  for (int height = start; height >= 16; --height) {
    made.DeleteObject();
    log.lfHeight = -height;
    if (!made.CreateFontIndirect(&log)) return nullptr;
    CFont* old = dc->SelectObject(&made);
    const int width = dc->GetTextExtent(trimmed).cx + 2;
    dc->SelectObject(old);
    if (width < narrowed.Width()) return &made;
  }
  return &made;  // height 16 when none fits
}

void CKorvixINTReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect) return;
  _FIELDINDIRECT cell;
  cell.clrBk = IntReportPalette()->GetLayoutColor(4);
  OnGetDisplayInfo(item, subItem, cell);
  CFont* listFont = GetListFont();
  CFont* old = listFont ? dc->SelectObject(listFont) : nullptr;
  CFont made;
  if (m_bShrinkNames && subItem < m_columnFields.size() && m_columnFields[subItem] == kIntName)
    if (CFont* smaller = GetDrawStringFont(dc, cellRect, listFont, cell.strText, made)) dc->SelectObject(smaller);
  PaintFieldCell(dc, *cellRect, cell);
  if (old) dc->SelectObject(old);
}

// ======== the product report ========

IMPLEMENT_DYNAMIC(CKorvixIntProductRpt, CKorvixINTReportBase)

BEGIN_MESSAGE_MAP(CKorvixIntProductRpt, CKorvixINTReportBase)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CKorvixIntProductRpt::CKorvixIntProductRpt() : CKorvixINTReportBase(4) {}

int CKorvixIntProductRpt::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixListCtrl::OnCreate(create) == -1) return -1;
  SetAutoFontSize(FALSE);
  ShowCursor(FALSE);
  return 0;
}

CString CKorvixIntProductRpt::Caption(enumFieldType field) const {
  CString text = CKorvixINTReportBase::Caption(field);
  if (text.Find("成交") == 0) text = "昨收" + text.Mid(static_cast<int>(std::string_view("成交").size()));
  return text;
}

void CKorvixIntProductRpt::SetDisplayType(enDisplayType, int) {
  SetLockedColWidth(TRUE);
  m_nDisplayType = eDisplay0;  // one display type
  static const enumFieldType fields[3] = {kIntName, kIntLast, kIntChange};
  int widths[3] = {8, 8, 8};
  SetDMLayout(1, 3);
  SetFields(fields, widths, 3);
  // Four full-width characters fill eight units with nothing left for the cell's margins: the name
  // column takes what its listed names need.
  const int names = KorvixReportColumns::Widened(widths[0], ListedNameUnits());
  if (names != widths[0]) {
    widths[0] = names;
    SetFields(fields, widths, 3);
  }
  if (GetAutoFontSize())
    if (CFont* font = m_reportFont.GetLevelFont(IntReportLevelSize(1))) SetKorvixFont(*font);
  if (GetSafeHwnd()) {
    ReCalcItemPosition();
    ReSizeFieldWidthAndFont();
  }
}

int CKorvixIntProductRpt::ListedNameUnits() {
  CVeskFieldsClass* object = FieldObject(kIntName);
  const int unit = GetCurFontWidth();
  if (!object || unit <= 0 || m_registered.empty() || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  CFont* old = GetListFont() ? dc.SelectObject(GetListFont()) : nullptr;
  int pixels = 0;
  for (UINT id : m_registered) {
    _FIELDINDIRECT cell;
    object->GetFieldIndirect(id, &cell);
    pixels = std::max(pixels, FieldCellWidthFor(&dc, cell));
    // the name is drawn in the cell less its mark's 19 pixels on the left and 5 on the right
    CString name = cell.strText;
    name.Trim();
    pixels = std::max(pixels, 19 + 5 + 2 + static_cast<int>(dc.GetTextExtent(name).cx));
  }
  if (old) dc.SelectObject(old);
  return KorvixReportColumns::UnitsHolding(pixels, unit);
}

int CKorvixIntProductRpt::GetListFontLevel() const { return static_cast<int>(IntReportLevelSize(1)); }
