#include "CVeskFieldDisplayBar.h"

#include <algorithm>
#include <vector>

#include "CVeskCommodity.h"
#include "VeskFieldIds.h"
#include "VeskFitFromLeft.h"
#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "platform/PaintDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EMarketType.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"

namespace {

using namespace VeskFieldId;

constexpr uint32_t kBarName = Ungrouped::StockName;
constexpr uint32_t kBarFiller = Ungrouped::Dummy;

const std::vector<uint32_t>& BarFields(int list) {
  static const std::vector<uint32_t> kLists[3] = {
      {Ungrouped::StockName, Ungrouped::StockSymbol, PriceVolume::TradePrice, PriceVolume::DiffPrice,
       PriceVolume::DiffPercent, PriceVolume::TickVolume, PriceVolume::TradeVolume},
      {Ungrouped::StockName, PriceVolume::TradePrice, PriceVolume::DiffPrice, PriceVolume::DiffPercent,
       PriceVolume::TickVolume, PriceVolume::TradeVolume},
      {Ungrouped::StockName, PriceVolume::TradePrice, PriceVolume::DiffPrice, PriceVolume::DiffPercent},
  };
  return kLists[list < 0 || list > 2 ? 0 : list];
}

CVeskFontHolder* BarFonts() { return CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); }

COLORREF BarGridColour() {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(6) : RGB(128, 128, 128);
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskFieldDisplayBar, CVeskControlBar)

BEGIN_MESSAGE_MAP(CVeskFieldDisplayBar, CVeskControlBar)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int CVeskFieldDisplayBar::FieldListFor(UINT commodity) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodity);
  if (!c) return 0;
  if (c->GetType() == eMarketINT) return 2;
  const SMarketTypeInfo* info = GetMarketTypeInfo(c->GetType());
  if (!info) return 0;
  if (info->bDerivative) return 1;
  if (info->szRegion[0] == 'T' && info->szRegion[1] == 'W' && info->szRegion[2] == '\0' && info->bIndex) return 1;
  return 0;
}

void CVeskFieldDisplayBar::ReSetFieldWidth() {
  const CVeskFontHolder* fonts = BarFonts();
  const int unit = fonts ? static_cast<int>(fonts->GetSysUnitWidth()) : 8;
  m_fieldWidths.clear();
  for (uint32_t field : BarFields(m_nFieldList)) {
    CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(field);
    m_fieldWidths.push_back(object ? unit * object->GetFieldWidth() : 0);
    CVeskFieldFactory::DestroyFieldClass(object);
  }
  if (m_nFieldList == 1 && !m_fieldWidths.empty()) m_fieldWidths[0] = 14 * unit;
  if (m_nFieldList == 2 && !m_fieldWidths.empty()) m_fieldWidths[0] = 12 * unit;
}

// The fields go in order while they fit; the first that does not fit ends the row, so the
// columns hold exactly the fields counted and the filler takes the rest of the width.
void CVeskFieldDisplayBar::ReSetField(int width) {
  if (width < 1) return;
  const std::vector<uint32_t>& fields = BarFields(m_nFieldList);
  const size_t most = std::min(fields.size(), m_fieldWidths.size());
  std::vector<long> fitted(m_fieldWidths.begin(), m_fieldWidths.begin() + static_cast<std::ptrdiff_t>(most));
  long used = 0;
  const size_t n = CountFieldsThatFit(fitted.data(), most, width, false, used);
  const int sum = static_cast<int>(used);
  m_display.RemoveAllFieldClassType();
  CRect area(0, 0, width, 0);
  if (GetSafeHwnd()) GetClientRect(&area);
  area.right = area.left + width;
  if (sum == 0) {
    m_nShownFieldCount = 1;
    m_display.SetFiledSize(1, 1, TRUE);
    m_display.SetFieldClassType(0, 0, kBarName);
    const unsigned long first = m_fieldWidths.empty() ? static_cast<unsigned long>(width) : static_cast<unsigned long>(m_fieldWidths[0]);
    m_display.SetColWidth(&first, 1, area);
    return;
  }
  m_nShownFieldCount = static_cast<int>(n) + 1;
  m_display.SetFiledSize(1, static_cast<unsigned long>(n + 2), TRUE);
  std::vector<unsigned long> widths;
  for (size_t i = 0; i < n; ++i) {
    m_display.SetFieldClassType(0, static_cast<unsigned long>(i), fields[i]);
    widths.push_back(static_cast<unsigned long>(m_fieldWidths[i]));
  }
  m_display.SetFieldClassType(0, static_cast<unsigned long>(n), kBarFiller);
  widths.push_back(static_cast<unsigned long>(width - sum));
  widths.push_back(0);
  m_display.SetColWidth(widths.data(), static_cast<unsigned long>(widths.size()), area);
}

void CVeskFieldDisplayBar::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskFieldDisplayBar::SetCommodityID(UINT commodity) {
  if (commodity == 0xFFFFFFFFu || commodity == m_uCommodity) return;
  const int list = FieldListFor(commodity);
  if (list != m_nFieldList) {
    m_nFieldList = list;
    ReSetFieldWidth();
    CRect client;
    if (GetSafeHwnd()) {
      GetClientRect(&client);
      ReSetField(client.Width());
    }
  }
  UnregisterData();
  m_display.SetCommodityID(commodity);
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    m_display.UpdateFieldClass(&dc, kBarName);
    if (m_nFieldList == 0) m_display.UpdateFieldClass(&dc, Ungrouped::StockSymbol);
  }
  RegisterData(commodity);
  RedrawNow();
}

void CVeskFieldDisplayBar::RegisterData(UINT commodity) {
  m_uCommodity = commodity;
  if (!VeskDataLib::QueryCommodity(commodity) || !GetSafeHwnd()) return;
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eCommodityWarningData})
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodity, group);
}

void CVeskFieldDisplayBar::UnregisterData() {
  if (m_uCommodity == 0xFFFFFFFFu) return;
  const UINT old = m_uCommodity;
  m_uCommodity = 0xFFFFFFFFu;
  if (!GetSafeHwnd()) return;
  for (auto group : {VeskDataGroup::eCommodityWarningData, VeskDataGroup::eCommonPriceVolumeData,
                     VeskDataGroup::eCommonPassivatePriceVolumeData})
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), old, group);
}

BOOL CVeskFieldDisplayBar::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_RBUTTONDOWN) {
    CFrameWnd* frame = GetDockingFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    if (view) view->SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CVeskControlBar::PreTranslateMessage(msg);
}

LRESULT CVeskFieldDisplayBar::OnVeskSetSysFont(WPARAM, LPARAM) {
  if (const CVeskFontHolder* fonts = BarFonts()) m_display.SetFont(fonts->GetSysFont());
  RedrawNow();
  return 1;
}

BOOL CVeskFieldDisplayBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskFieldDisplayBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, client);
  m_display.DrawDC(&dc, &client);
}

int CVeskFieldDisplayBar::OnCreate(LPCREATESTRUCT create) {
  if (CVeskControlBar::OnCreate(create) == -1) return -1;
  m_display.ShowGridLine(TRUE);
  m_display.SetGridLineColor(BarGridColour());
  if (const CVeskFontHolder* fonts = BarFonts()) m_display.SetFont(fonts->GetSysFont());
  ReSetFieldWidth();
  return 0;
}

void CVeskFieldDisplayBar::OnSize(UINT type, int cx, int cy) {
  CVeskControlBar::OnSize(type, cx, cy);
  ReSetField(cx);
}

// Only the changed fields of the registered commodity are painted again; a warning change
// repaints the whole bar.
LRESULT CVeskFieldDisplayBar::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_uCommodity || m_uCommodity == 0xFFFFFFFFu) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eCommodityWarningData) {
    RedrawNow();
    return 0;
  }
  static const uint8_t kPriceIndexes[] = {2, 3, 4, 5, 17};
  static const uint8_t kPassiveIndexes[] = {0, 3, 4, 5};
  const uint8_t* wanted = nullptr;
  size_t wantedCount = 0;
  uint32_t suffix = 0;
  if (group == VeskDataGroup::eCommonPriceVolumeData) {
    wanted = kPriceIndexes;
    wantedCount = sizeof(kPriceIndexes);
  } else if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    wanted = kPassiveIndexes;
    wantedCount = sizeof(kPassiveIndexes);
    suffix = 3;
  } else {
    return 0;
  }
  const VeskDataGroup::CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(m_uCommodity, static_cast<VeskDataGroup::EDataGroupType>(group));
  if (!record) return 0;
  std::vector<uint32_t> repaint;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    for (auto it = record->UpdateMaskBegin(); it != record->UpdateMaskEnd(); ++it) {
      if (std::find(wanted, wanted + wantedCount, *it) == wanted + wantedCount) continue;
      const uint32_t field = (static_cast<uint32_t>(*it) << 16) | suffix;
      if (m_display.IsRegisteredFieldClassType(field)) repaint.push_back(field);
    }
  }
  if (!repaint.empty()) {
    // Painted after the record is released: the field objects pin and lock it themselves.
    CClientDC dc(this);
    for (uint32_t field : repaint) m_display.UpdateFieldClass(&dc, field);
  }
  return 0;
}

LRESULT CVeskFieldDisplayBar::OnVeskColorChanged(WPARAM, LPARAM) {
  RedrawNow();
  return 1;
}

LRESULT CVeskFieldDisplayBar::OnLayoutColorChanged(WPARAM, LPARAM) {
  m_display.SetGridLineColor(BarGridColour());
  RedrawNow();
  return 1;
}

void CVeskFieldDisplayBar::OnDestroy() {
  UnregisterData();
  CVeskControlBar::OnDestroy();
}
