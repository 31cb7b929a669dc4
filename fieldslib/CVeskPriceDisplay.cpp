#include "CVeskPriceDisplay.h"

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "VeskFitFromLeft.h"
#include "platform/PaintDC.h"


namespace {

using namespace VeskFieldId;

// Widths in units of "M"; each cell also gets the cell painter's margins. The name holds five
// characters ("指數期近夜"); the change and percent hold their widest figures: a signed change of a
// 9995.00 stock at its limit ("▲ 999.50") and a limit day's percent ("10.00%").
struct SPriceDisplayField {
  CVeskFieldsClass::enumFieldType field;
  unsigned width;
  unsigned widthT2;
};
const SPriceDisplayField kPriceDisplayFit[] = {
    {Ungrouped::StockName, 10, 10}, {Ungrouped::StockSymbol, 4, 6}, {PriceVolume::TradePrice, 6, 6},
    {PriceVolume::DiffPrice, 9, 9}, {PriceVolume::DiffPercent, 6, 6}};
constexpr CVeskFieldsClass::enumFieldType kPriceDisplayDummy = Ungrouped::Dummy;
const CVeskFieldsClass::enumFieldType kPriceDisplayCompact[] = {PriceVolume::TradePrice, PriceVolume::DiffPrice,
                                                                 PriceVolume::DiffPercent};
const unsigned long kPriceDisplayCompactShares[] = {5, 4, 4};
const CVeskFieldsClass::enumFieldType kPriceDisplayFull[] = {Ungrouped::StockSymbol, Ungrouped::StockName,
                                                              PriceVolume::TradePrice, PriceVolume::DiffPrice,
                                                              PriceVolume::DiffPercent};
const unsigned long kPriceDisplayFullShares[] = {5, 8, 5, 5, 4};

CFont* PriceDisplayFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetFont() : nullptr;
}

CVeskPalette* PriceDisplayPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

BEGIN_MESSAGE_MAP(CVeskPriceDisplay, CVeskFieldDisplayWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
END_MESSAGE_MAP()

void CVeskPriceDisplay::InitDisplayField() {
  m_display.SetFont(PriceDisplayFont());
  m_display.ShowGridLine(TRUE);
  CVeskPalette* palette = PriceDisplayPalette();
  m_display.SetGridLineColor(palette->GetColor(177));
  ChangeFieldColor();
}

void CVeskPriceDisplay::ChangeFieldColor() {
  CVeskPalette* palette = PriceDisplayPalette();
  m_display.SetBackGroundColor(palette->GetLayoutColor(4));
  m_display.SetEdgeColor(palette->GetLayoutColor(6));
}

void CVeskPriceDisplay::Unsubscribe() {
  if (m_uCommodity == 0xFFFFFFFFu || !GetSafeHwnd()) return;
  VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodity, VeskDataGroup::eCommonPriceVolumeData);
}

void CVeskPriceDisplay::SetCommodityId(UINT commodityId) {
  Unsubscribe();
  m_uCommodity = commodityId;
  m_display.SetCommodityID(commodityId);
  if (!GetSafeHwnd()) return;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

void CVeskPriceDisplay::SetOptionCommodityId(UINT optionId) {
  const CString symbol = CommodityHelper::GetUnderlyingSymbol(VeskDataLib::QueryCommodity(optionId));
  const uint32_t underlying = symbol.IsEmpty() ? 0xFFFFFFFFu : VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (underlying == 0xFFFFFFFFu) {
    ClearCommodityInfo();
    return;
  }
  SetCommodityId(underlying);
}

void CVeskPriceDisplay::ClearCommodityInfo() {
  Unsubscribe();
  m_uCommodity = 0xFFFFFFFFu;
  m_display.SetCommodityID(0xFFFFFFFFu);
  m_display.ClearAllString();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskPriceDisplay::SetPriceMode(EPriceMode mode) {
  m_mode = mode;
  if (mode != eCompact && mode != eFull) return;
  const bool compact = mode == eCompact;
  const unsigned long count = compact ? 3 : 5;
  const CVeskFieldsClass::enumFieldType* fields = compact ? kPriceDisplayCompact : kPriceDisplayFull;
  // The fitted layout's fields go first: still registered, they would keep their old cells.
  m_display.RemoveAllFieldClassType();
  m_display.SetFiledSize(1, count, TRUE);
  for (unsigned long i = 0; i < count; ++i) {
    m_display.SetFieldDrawTextStyle(0, i, 0x824);
    m_display.SetFieldClassType(0, i, fields[i]);
  }
  for (unsigned long i = 0; i < count; ++i) m_display.SetDrawPositionType(0, i, CVeskDisplay::ePosLeft, CString());
  m_display.SetGridLineColor(RGB(60, 60, 60));
  m_display.ShowGridLine(FALSE);
  m_display.SetPercentage(compact ? kPriceDisplayCompactShares : kPriceDisplayFullShares, count);
}

void CVeskPriceDisplay::AdjustField(CRect rect) {
  if (m_mode != eFitWidth) return;
  int unit = 0, margins = 0;
  {
    CClientDC dc(this);
    CFont* old = PriceDisplayFont() ? dc.SelectObject(PriceDisplayFont()) : nullptr;
    unit = dc.GetTextExtent("M").cx;
    margins = FieldCellWidthFor(&dc, _FIELDINDIRECT());
    if (old) dc.SelectObject(old);
  }
  long fitted[5];
  for (size_t i = 0; i < 5; ++i)
    fitted[i] =
        static_cast<long>(m_bT2Product ? kPriceDisplayFit[i].widthT2 : kPriceDisplayFit[i].width) * unit + margins;
  long used = 0;
  const size_t taken = CountFieldsThatFit(fitted, 5, rect.Width(), true, used);
  long remaining = rect.Width() - used;
  std::vector<CVeskFieldsClass::enumFieldType> fields;
  std::vector<unsigned long> widths;
  for (size_t i = 0; i < taken; ++i) {
    fields.push_back(kPriceDisplayFit[i].field);
    widths.push_back(static_cast<unsigned long>(fitted[i]));
  }
  if (remaining > 0) {
    fields.insert(fields.begin(), kPriceDisplayDummy);
    widths.insert(widths.begin(), static_cast<unsigned long>(remaining / 2));
    fields.push_back(kPriceDisplayDummy);
    widths.push_back(static_cast<unsigned long>(remaining / 2));
  }
  m_display.RemoveAllFieldClassType();
  m_display.SetFiledSize(1, static_cast<unsigned long>(fields.size()), TRUE);
  const COLORREF back = PriceDisplayPalette()->GetLayoutColor(4);
  for (size_t i = 0; i < fields.size(); ++i) {
    m_display.SetFieldClassType(0, static_cast<unsigned long>(i), fields[i]);
    m_display.SetFieldBkColor(0, static_cast<unsigned long>(i), back);
  }
  m_display.SetColWidth(widths.data(), static_cast<unsigned long>(widths.size()), rect);
}

void CVeskPriceDisplay::UpdatePriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record) {
  CClientDC dc(this);
  for (auto it = record->UpdateMaskBegin(); it != record->UpdateMaskEnd(); ++it) {
    const unsigned element = *it;
    if (element != 2 && element != 3 && element != 4 && element != 17) continue;
    const CVeskFieldsClass::enumFieldType field = element << 16;
    if (m_display.IsRegisteredFieldClassType(field)) m_display.UpdateFieldClass(&dc, field);
  }
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

LRESULT CVeskPriceDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_uCommodity) return 0;
  if ((lParam & 0xFF) != VeskDataGroup::eCommonPriceVolumeData) return 1;
  auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(m_uCommodity, VeskDataGroup::eCommonPriceVolumeData));
  if (record) {
    VeskDataGroup::CBaseDataLock hold(record);
    UpdatePriceVolumeData(record);
  }
  return 1;
}

LRESULT CVeskPriceDisplay::OnVeskSetFont(WPARAM, LPARAM) {
  m_display.SetFont(PriceDisplayFont());
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

