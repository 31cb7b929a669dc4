#include "CVeskOpenInterestDisplay.h"

#include <vector>

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFitFromLeft.h"
#include "platform/PaintDC.h"

namespace {

using namespace VeskFieldId;

// Field identifiers of each label/value pair, first row and second row.
const CVeskFieldsClass::enumFieldType kOpenInterestPairs[4][2] = {
    {PriceVolume::DiffPrice, PriceVolume::TradePrice}, {PriceVolume::DiffPercent, PriceVolume::HighPrice},
    {PriceVolume::TradeVolume, PriceVolume::LowPrice},
    {PassivatePriceVolume::PrevVolume, FuturesPassivate::OpenInterest}};

CKorvixFontHolder* OpenInterestFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
CVeskPalette* OpenInterestPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

CString OpenInterestCaption(CVeskFieldsClass::enumFieldType field) {
  CVeskFieldsClass* object = CVeskFieldFactory::CreateFieldClass(field);
  CString caption = object ? object->GetColumnName() : "";
  CVeskFieldFactory::DestroyFieldClass(object);
  return caption;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVeskOpenInterestDisplay, CVeskFieldDisplayWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
END_MESSAGE_MAP()

void CVeskOpenInterestDisplay::InitDisplayField() {
  if (CKorvixFontHolder* fonts = OpenInterestFonts()) m_display.SetFont(fonts->GetFont());
  m_display.ShowGridLine(TRUE);
  CVeskPalette* palette = OpenInterestPalette();
  m_display.SetGridLineColor(palette->GetLayoutColor(4));
  m_display.SetBackGroundColor(palette->GetLayoutColor(4));
  m_display.SetEdgeColor(palette->GetLayoutColor(6));
}

void CVeskOpenInterestDisplay::Unsubscribe() {
  if (m_uCommodity == 0xFFFFFFFFu) return;
  if (GetSafeHwnd()) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodity, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodity, VeskDataGroup::eFuturesPassivateData);
  }
  m_uCommodity = 0xFFFFFFFFu;
}

void CVeskOpenInterestDisplay::SetCommodityId(UINT commodityId) {
  Unsubscribe();
  if (commodityId == 0xFFFFFFFFu) return;
  m_uCommodity = commodityId;
  m_display.SetCommodityID(commodityId);
  if (!GetSafeHwnd()) return;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eFuturesPassivateData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

void CVeskOpenInterestDisplay::AdjustField(CRect rect) {
  CKorvixFontHolder* fonts = OpenInterestFonts();
  const long u = fonts ? fonts->GetUnitWidth() : 0;
  const long W = rect.Width();
  const long pairWidth = 2 * 8 * u;
  const long pairWidths[4] = {pairWidth, pairWidth, pairWidth, pairWidth};
  long used = 0;
  const int pairs = pairWidth > 0 ? static_cast<int>(CountFieldsThatFit(pairWidths, 4, W, false, used)) : 0;
  m_display.RemoveAllFieldClassType();
  if (W <= 0) return;
  const bool filler = used < W;
  const unsigned long columns = static_cast<unsigned long>(2 * pairs + (filler ? 1 : 0));
  m_display.SetFiledSize(2, columns, TRUE);
  std::vector<unsigned long> widths;
  CVeskPalette* palette = OpenInterestPalette();
  for (int p = 0; p < pairs; ++p) {
    const unsigned long label = static_cast<unsigned long>(2 * p), value = label + 1;
    for (unsigned long row = 0; row < 2; ++row) {
      const CVeskFieldsClass::enumFieldType field = kOpenInterestPairs[p][row];
      m_display.SetString(row, label, OpenInterestCaption(field));
      m_display.SetFieldTextColor(row, label, palette->GetLayoutColor(5));
      m_display.SetFieldBkColor(row, label, palette->GetLayoutColor(4));
      m_display.SetFieldDrawTextStyle(row, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      m_display.SetFieldClassType(row, value, field);
    }
    widths.push_back(static_cast<unsigned long>(8 * u));
    widths.push_back(static_cast<unsigned long>(8 * u));
  }
  if (filler) widths.push_back(static_cast<unsigned long>(W - used));
  m_display.SetColWidth(widths.data(), static_cast<unsigned long>(widths.size()), rect);
}

void CVeskOpenInterestDisplay::ChangeFieldColor() {
  CVeskPalette* palette = OpenInterestPalette();
  m_display.SetBackGroundColor(palette->GetLayoutColor(4));
  m_display.SetEdgeColor(palette->GetLayoutColor(6));
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  AdjustField(client);
}

LRESULT CVeskOpenInterestDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const int group = static_cast<int>(lParam & 0xFF);
  if (group != VeskDataGroup::eFuturesPassivateData && group != VeskDataGroup::eCommonPriceVolumeData) return 1;
  VeskDataGroup::CBaseData* record =
      VeskDataLib::GetCommodityGroupData_(static_cast<uint32_t>(wParam), static_cast<VeskDataGroup::EDataGroupType>(group));
  if (!record) return 1;
  VeskDataGroup::CBaseDataLock hold(record);
  CClientDC dc(this);
  for (auto it = record->UpdateMaskBegin(); it != record->UpdateMaskEnd(); ++it) {
    const unsigned index = *it;
    if (m_uCommodity == 0xFFFFFFFFu) break;
    CVeskFieldsClass::enumFieldType field = 0;
    if (group == VeskDataGroup::eFuturesPassivateData && index == 3)
      field = FuturesPassivate::OpenInterest;
    else if (group == VeskDataGroup::eCommonPriceVolumeData && (index == 2 || index == 3 || index == 4 || index == 17))
      field = index << 16;
    if (field && m_display.IsRegisteredFieldClassType(field)) m_display.UpdateFieldClass(&dc, field);
  }
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

LRESULT CVeskOpenInterestDisplay::OnVeskSetSysFont(WPARAM, LPARAM) {
  if (CKorvixFontHolder* fonts = OpenInterestFonts()) m_display.SetFont(fonts->GetFont());
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

