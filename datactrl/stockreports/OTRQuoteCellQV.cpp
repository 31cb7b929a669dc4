#include "OTRQuoteCellQV.h"

#include "BaseData.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/Wnd.h"

namespace {

constexpr int32_t kQVCellNoPrice = static_cast<int32_t>(0x80000001u);

CVeskPalette* QVCellPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

LRESULT COTRQuoteCellMapQV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int showDiff, const Repaint& repaint) {
  const uint32_t id = static_cast<uint32_t>(wParam);
  const uint32_t mask = static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> 8);
  switch (lParam & 0xFF) {
    case VeskDataGroup::eCommonPriceVolumeData: UpdateCommonPriceVolumeData(id, mask, showDiff, repaint); break;
    case VeskDataGroup::eCommonPassivatePriceVolumeData: UpdateCommonPassivatePriceVolumeData(id, mask); break;
    default: break;
  }
  return 0;
}

void COTRQuoteCellMapQV::UpdateCommonPriceVolumeData(uint32_t commodityId, uint32_t mask, int showDiff,
                                                     const Repaint& repaint) {
  auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPriceVolumeData));
  const auto cell = m_records.find(commodityId);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!record || cell == m_records.end() || !commodity) return;
  int32_t price = kQVCellNoPrice, diff = kQVCellNoPrice, status = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    price = record->TradePrice;
    diff = record->DiffPrice;
    status = record->PriceStatus;
  }
  uint8_t orders[32] = {};
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  CVeskPalette* palette = QVCellPalette();
  const COLORREF fg = palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  const COLORREF bg = palette ? palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  SOTRQuoteCell_QV& quote = cell->second;
  using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == Column::TradePrice && price != kQVCellNoPrice) {
      quote.nDot = static_cast<int>(commodity->GetDot());
      quote.nDivisor = static_cast<int>(commodity->GetDivisor());
      VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(price), static_cast<DWORD>(status), quote.nDot,
                                quote.nDivisor, 1);
      quote.crPriceText = fg;
      quote.crPriceBack = bg;
      if (showDiff == 0 && repaint) repaint(commodity->GetSymbol());
    } else if (orders[i] == Column::DiffPrice && diff != kQVCellNoPrice) {
      VeskUtility::DiffPriceFormatA(quote.strDiff, static_cast<LONG>(diff), static_cast<DWORD>(status), quote.nDot,
                                    quote.nDivisor, 1);
      quote.crDiffText = fg;
      quote.crDiffBack = bg;
      if (showDiff == 1 && repaint) repaint(commodity->GetSymbol());
    }
  }
}

void COTRQuoteCellMapQV::UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask) {
  const auto cell = m_records.find(commodityId);
  if (cell == m_records.end()) return;
  SOTRQuoteCell_QV& quote = cell->second;
  CVeskCommodity* commodity = OTRQuoteRecords::TakeReferencePrices(commodityId, mask, quote);
  if (!commodity || !quote.strPrice.IsEmpty()) return;
  // Until the first trade the price part shows the reference price, unchanged.
  CVeskPalette* palette = QVCellPalette();
  quote.nDot = static_cast<int>(commodity->GetDot());
  quote.nDivisor = static_cast<int>(commodity->GetDivisor());
  quote.crPriceText = palette ? palette->GetPriceStatusFgColor(3) : 0;
  quote.crPriceBack = palette ? palette->GetColor(304) : 0;
  VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(quote.nRefPrice), 3, quote.nDot, quote.nDivisor, 1);
}
