#include "CVeskWTReport.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "ConfigPaths.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskFieldIds.h"
#include "VeskFieldsConstants.h"
#include "VeskReportMessages.h"
#include "platform/FileSystem.h"

namespace {

constexpr uint32_t kWTDefaultFields[CVeskWTReport::kColumnCount] = {
    VeskFieldId::Ungrouped::StockName, VeskFieldId::Ungrouped::StockSymbol, VeskFieldId::PriceVolume::BidPrice,
    VeskFieldId::PriceVolume::AskPrice, VeskFieldId::PriceVolume::TradePrice, VeskFieldId::Ungrouped::DayRemain};
constexpr int kWTDefaultWidths[CVeskWTReport::kColumnCount] = {15, 6, 5, 5, 5, 5};
constexpr char kWTFieldFile[] = "F7WFieldUserSet.ini";

}  // namespace

IMPLEMENT_DYNAMIC(CVeskWTReport, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CVeskWTReport, CVeskAdvListCtrl)
  ON_WM_DESTROY()
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_MESSAGE(WM_VESK_F7W_FIELD_CHANGED, OnF7WFieldChanged)
  ON_WM_NCCALCSIZE()
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
END_MESSAGE_MAP()

CVeskWTReport::~CVeskWTReport() { CleanFieldsClass(); }

int CVeskWTReport::CharWidth() const {
  return VeskReportUnitWidth(GetCurFontWidth());
}

void CVeskWTReport::Initialize() {
  SetDefaultFields();
  CString path;
  if (VeskConfig::GetPrivateConfigFilePath(path, kWTFieldFile) && ::PathFileExists(path)) ReSetFields();
  SetHeaderExtraHeight(-5);
}

void CVeskWTReport::CleanFieldsClass() {
  m_fieldObjects.Clear();
}

void CVeskWTReport::DeleteAllColumns() {
  if (!GetSafeHwnd()) return;
  for (int n = GetVeskHeader().GetItemCount(); n > 0; --n) DeleteColumn(0);
}

void CVeskWTReport::InsertFieldColumn(int column, uint32_t field, const CString& caption) {
  m_fieldObjects.Ensure(field);
  if (GetSafeHwnd()) InsertColumn(column, caption, LVCFMT_CENTER, m_widths[column] * CharWidth());
}

void CVeskWTReport::SetDefaultFields() {
  m_bResetting = TRUE;
  DeleteAllColumns();
  m_columnFields.clear();
  CleanFieldsClass();
  std::copy(std::begin(kWTDefaultWidths), std::end(kWTDefaultWidths), m_widths);
  for (int i = 0; i < kColumnCount; ++i) {
    m_columnFields.push_back(kWTDefaultFields[i]);
    InsertFieldColumn(i, kWTDefaultFields[i], WT_REPORT_CAPTIONS[i]);
  }
  m_bResetting = FALSE;
}

BOOL CVeskWTReport::LoadUserSetFromFile() {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, kWTFieldFile) || !::PathFileExists(path)) return FALSE;
  CVeskSetting setting;
  if (!setting.LoadFile(path)) return FALSE;
  m_columnFields.clear();
  const char* value = setting.QueryString("SECTION", "FIELDKEY", nullptr);
  if (value) {
    std::vector<uint32_t> fields;
    CVeskFieldsClass::DisposeSavingString(value, fields);
    m_columnFields.push_back(VeskFieldId::Ungrouped::StockName);
    m_columnFields.insert(m_columnFields.end(), fields.begin(), fields.end());
  } else {
    m_columnFields.assign(std::begin(kWTDefaultFields), std::end(kWTDefaultFields));
  }
  return TRUE;
}

void CVeskWTReport::ReSetFields() {
  m_bResetting = TRUE;
  DeleteAllColumns();
  m_columnFields.clear();
  CleanFieldsClass();
  if (LoadUserSetFromFile()) {
    if (m_columnFields.size() > static_cast<size_t>(kColumnCount)) m_columnFields.resize(kColumnCount);
    for (size_t i = 0; i < m_columnFields.size(); ++i) {
      const uint32_t field = m_columnFields[i];
      InsertFieldColumn(static_cast<int>(i), field, "");
      const CVeskFieldsClass* object = m_fieldObjects.Find(field);
      if (object && GetSafeHwnd()) {
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<char*>(object->GetColumnName());
        SetColumn(static_cast<int>(i), &column);
      }
    }
  } else {
    VeskDataLib::WriteMDLibLog("無法套用F7權證欄位設定！重新套用預設欄位。");
    SetDefaultFields();
  }
  m_bResetting = FALSE;
}

void CVeskWTReport::SetCommodityList(const std::vector<unsigned>& ids) {
  m_rows.clear();
  for (unsigned id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    TWTItem row;
    row.commodityID = id;
    row.symbol = c->GetSymbol();
    row.name = c->GetName();
    const LONG days = CommodityHelper::GetDayRemain(c);
    if (days != -1) row.dayRemainText.Format("%d", static_cast<int>(days));
    m_rows.push_back(row);
  }
  if (GetSafeHwnd()) SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
  ReplaceColumnName();
  UpdateScrollBarPos();
}

void CVeskWTReport::Clear() {
  m_rows.clear();
  if (!GetSafeHwnd()) return;
  SetItemCount(0);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  UpdateScrollBarPos();
}

void CVeskWTReport::UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD,
                                                unsigned id) {
  if (!record) return;
  auto it = std::find_if(m_rows.begin(), m_rows.end(), [id](const TWTItem& r) { return r.commodityID == id; });
  if (it == m_rows.end()) return;
  it->bidPrice = record->BidPrice;
  it->askPrice = record->AskPrice;
  it->tradePrice = record->TradePrice;
  if (GetSafeHwnd()) {
    const int row = static_cast<int>(it - m_rows.begin());
    RedrawItems(row, row);
  }
}

void CVeskWTReport::RedrawList() {
  if (!GetSafeHwnd() || m_rows.empty()) return;
  const int top = GetTopIndex();
  const int count = std::min(GetCountPerPage(), static_cast<int>(m_rows.size()));
  if (count > 0) RedrawItems(top, top + count - 1);
}

void CVeskWTReport::SetDefFieldWidth() {
  std::copy(std::begin(kWTDefaultWidths), std::end(kWTDefaultWidths), m_widths);
  SyncFieldWidth();
}

void CVeskWTReport::SyncFieldWidth() {
  if (!GetSafeHwnd()) return;
  const int columns = std::min(kColumnCount, GetVeskHeader().GetItemCount());
  for (int i = 0; i < columns; ++i) SetColumnWidth(i, m_widths[i] * CharWidth());
}

void CVeskWTReport::ReplaceColumnName() {
  if (!GetSafeHwnd() || GetVeskHeader().GetItemCount() < 1) return;
  CString caption;
  if (!m_rows.empty()) caption.Format("%s (%d)", WT_REPORT_CAPTIONS[0], static_cast<int>(m_rows.size()));
  else caption.Format("%s", WT_REPORT_CAPTIONS[0]);
  if (caption.GetLength() > 23) caption = caption.Left(23);
  LVCOLUMN column{};
  column.mask = LVCF_TEXT;
  column.pszText = const_cast<char*>(caption.GetString());
  SetColumn(0, &column);
}

void CVeskWTReport::UpdateScrollBarPos() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
}

void CVeskWTReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (m_bResetting || row >= m_rows.size() || column >= m_fieldObjects.size() || column >= m_columnFields.size()) return;
  if (const CVeskFieldsClass* object = m_fieldObjects.Find(m_columnFields[column]))
    object->GetFieldIndirect(m_rows[row].commodityID, &cell);
}

void CVeskWTReport::OnDestroy() {
  m_columnFields.clear();
  CleanFieldsClass();
  CVeskAdvListCtrl::OnDestroy();
}

BOOL CVeskWTReport::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header || !header->pitem || !(header->pitem->mask & HDI_WIDTH)) return FALSE;
  if (header->iItem < 0 || header->iItem >= kColumnCount) return FALSE;
  const int unit = GetCurFontWidth() < 1 ? 2 : GetCurFontWidth();
  m_widths[header->iItem] = header->pitem->cxy / unit;
  return FALSE;
}

void CVeskWTReport::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

LRESULT CVeskWTReport::OnKorvixColorChanged(WPARAM wParam, LPARAM lParam) {
  CVeskAdvListCtrl::OnVeskColorChanged(wParam, lParam);
  RedrawList();
  return 1;
}

LRESULT CVeskWTReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawList();
  return 1;
}

LRESULT CVeskWTReport::OnF7WFieldChanged(WPARAM, LPARAM) {
  ReSetFields();
  ReplaceColumnName();
  return 1;
}

void CVeskWTReport::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskAdvListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CVeskWTReport::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (!activate || activate->iItem < 0 || activate->iSubItem < 0) return;
  if (static_cast<size_t>(activate->iItem) >= m_rows.size()) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VESK_CHANGE_COMMODITY_ID, m_rows[static_cast<size_t>(activate->iItem)].commodityID, 0);
}
