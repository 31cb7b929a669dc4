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

bool COTRQuoteCellMapQV::RegisterCommodity(CWnd* window, const CString& symbol) {
  CString trimmed = symbol;
  trimmed.Trim();
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString());
  if (id == 0xFFFFFFFF || m_cells.count(id)) return false;
  m_cells.emplace(id, SOTRQuoteCell_QV());
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  VeskDataLib::RegisterTrigger(hwnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(hwnd, id, VeskDataGroup::eCommonPriceVolumeData);
  return true;
}

void COTRQuoteCellMapQV::UnRegisterCommodity(CWnd* window) {
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  for (const auto& entry : m_cells) {
    VeskDataLib::UnregisterTrigger(hwnd, entry.first, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(hwnd, entry.first, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_cells.clear();
}

const SOTRQuoteCell_QV* COTRQuoteCellMapQV::Find(uint32_t commodityId) const {
  const auto found = m_cells.find(commodityId);
  return found == m_cells.end() ? nullptr : &found->second;
}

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
  const auto cell = m_cells.find(commodityId);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!record || cell == m_cells.end() || !commodity) return;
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
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == 2 && price != kQVCellNoPrice) {
      quote.nDot = static_cast<int>(commodity->GetDot());
      quote.nDivisor = static_cast<int>(commodity->GetDivisor());
      VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(price), static_cast<DWORD>(status), quote.nDot,
                                quote.nDivisor, 1);
      quote.crPriceText = fg;
      quote.crPriceBack = bg;
      if (showDiff == 0 && repaint) repaint(commodity->GetSymbol());
    } else if (orders[i] == 4 && diff != kQVCellNoPrice) {
      VeskUtility::DiffPriceFormatA(quote.strDiff, static_cast<LONG>(diff), static_cast<DWORD>(status), quote.nDot,
                                    quote.nDivisor, 1);
      quote.crDiffText = fg;
      quote.crDiffBack = bg;
      if (showDiff == 1 && repaint) repaint(commodity->GetSymbol());
    }
  }
}

void COTRQuoteCellMapQV::UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(VeskDataLib::GetCommodityGroupData_(
                                 commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData))
                           : nullptr;
  const auto cell = m_cells.find(commodityId);
  if (!record || cell == m_cells.end()) return;
  int32_t reference = kQVCellNoPrice, ceiling = kQVCellNoPrice, floor = kQVCellNoPrice;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    reference = record->RefPrice;
    ceiling = record->CeilingPrice;
    floor = record->FloorPrice;
  }
  if (!(mask & VeskDataGroup::OrderToMask(0)) || reference == kQVCellNoPrice) return;
  SOTRQuoteCell_QV& quote = cell->second;
  quote.nRefPrice = reference;
  quote.nCeiling = ceiling;
  quote.nFloor = floor;
  if (!quote.strPrice.IsEmpty()) return;
  // Until the first trade the price part shows the reference price, unchanged.
  CVeskPalette* palette = QVCellPalette();
  quote.nDot = static_cast<int>(commodity->GetDot());
  quote.nDivisor = static_cast<int>(commodity->GetDivisor());
  quote.crPriceText = palette ? palette->GetPriceStatusFgColor(3) : 0;
  quote.crPriceBack = palette ? palette->GetColor(304) : 0;
  VeskUtility::PriceFormatA(quote.strPrice, static_cast<LONG>(reference), 3, quote.nDot, quote.nDivisor, 1);
}
