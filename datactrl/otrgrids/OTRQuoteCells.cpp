#include "OTRQuoteCells.h"

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixOTRGridMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"

namespace {

constexpr int32_t kNoQuotePrice = static_cast<int32_t>(0x80000001u);

CVeskPalette* QuotePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

COTRQuoteCellMap::COTRQuoteCellMap(const SOTRQuoteCellRules& rules) : m_rules(rules) {}

bool COTRQuoteCellMap::RegisterCommodity(CWnd* window, const CString& symbol) {
  CString trimmed = symbol;
  trimmed.Trim();
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(trimmed.GetString());
  if (id == 0xFFFFFFFF || m_mapQuoteCell.count(id)) return false;
  m_mapQuoteCell.emplace(id, SOTRQuoteCell());
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  VeskDataLib::RegisterTrigger(hwnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(hwnd, id, VeskDataGroup::eCommonPriceVolumeData);
  return true;
}

void COTRQuoteCellMap::UnRegisterCommodity(CWnd* window) {
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  for (const auto& entry : m_mapQuoteCell) {
    VeskDataLib::UnregisterTrigger(hwnd, entry.first, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(hwnd, entry.first, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_mapQuoteCell.clear();
}

const SOTRQuoteCell* COTRQuoteCellMap::Find(uint32_t commodityId) const {
  const auto found = m_mapQuoteCell.find(commodityId);
  return found == m_mapQuoteCell.end() ? nullptr : &found->second;
}

LRESULT COTRQuoteCellMap::OnVeskDataTrigger(CWnd* window, WPARAM wParam, LPARAM lParam, const Repaint& repaint) {
  const uint32_t id = static_cast<uint32_t>(wParam);
  const uint32_t mask = static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> 8);
  switch (lParam & 0xFF) {
    case VeskDataGroup::eCommonPriceVolumeData: UpdateCommonPriceVolumeData(window, id, mask, repaint); break;
    case VeskDataGroup::eCommonPassivatePriceVolumeData: UpdateCommonPassivatePriceVolumeData(id, mask, repaint); break;
    default: break;
  }
  return 0;
}

void COTRQuoteCellMap::CutLastDecimal(CString& text, int dot) const {
  if (m_rules.cutLastDecimal && !text.IsEmpty() && dot > 2) text = text.Left(text.GetLength() - 1);
}

void COTRQuoteCellMap::UpdateCommonPriceVolumeData(CWnd* window, uint32_t commodityId, uint32_t mask,
                                                   const Repaint& repaint) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
                                 VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPriceVolumeData))
                           : nullptr;
  if (!record) return;
  int32_t price = kNoQuotePrice, status = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    price = record->TradePrice;
    status = record->PriceStatus;
  }
  const auto cell = m_mapQuoteCell.find(commodityId);
  if (!(mask & VeskDataGroup::OrderToMask(2)) || cell == m_mapQuoteCell.end() || price == kNoQuotePrice) return;
  const int dot = static_cast<int>(commodity->GetDot()), divisor = static_cast<int>(commodity->GetDivisor());
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(price), static_cast<DWORD>(status), dot, divisor, 1);
  CutLastDecimal(text, dot);
  CVeskPalette* palette = QuotePalette();
  cell->second.nDot = dot;
  cell->second.nDivisor = divisor;
  cell->second.crText = palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  cell->second.crBack = palette ? palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  cell->second.strLastPrice = text;
  if (repaint) repaint(commodityId, commodity->GetSymbol());
  if (m_rules.focusSlots)
    for (const SOTRFocusSlot& slot : m_focusSlots)
      if (slot.nCommodityID == commodityId) {
        SendLastPriceUpdate(window, commodityId);
        break;
      }
}

void COTRQuoteCellMap::UpdateCommonPassivatePriceVolumeData(uint32_t commodityId, uint32_t mask, const Repaint& repaint) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(VeskDataLib::GetCommodityGroupData_(
                                 commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData))
                           : nullptr;
  if (!record) return;
  int32_t reference = kNoQuotePrice, ceiling = kNoQuotePrice, floor = kNoQuotePrice;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    reference = record->RefPrice;
    ceiling = record->CeilingPrice;
    floor = record->FloorPrice;
  }
  const auto cell = m_mapQuoteCell.find(commodityId);
  if (!(mask & VeskDataGroup::OrderToMask(0)) || reference == kNoQuotePrice || cell == m_mapQuoteCell.end()) return;
  SOTRQuoteCell& quote = cell->second;
  quote.nRefPrice = reference;
  quote.nCeiling = ceiling;
  quote.nFloor = floor;
  if (!quote.strLastPrice.IsEmpty()) return;
  // Until the first trade the cell shows the reference price, in the colour of an unchanged price.
  const int dot = static_cast<int>(commodity->GetDot()), divisor = static_cast<int>(commodity->GetDivisor());
  CVeskPalette* palette = QuotePalette();
  quote.nDot = dot;
  quote.nDivisor = divisor;
  quote.crText = palette ? palette->GetPriceStatusFgColor(3) : 0;
  if (m_rules.referenceSetsBackground) quote.crBack = palette ? palette->GetColor(304) : 0;
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(reference), 3, dot, divisor, 1);
  CutLastDecimal(text, dot);
  quote.strLastPrice = text;
  if (m_rules.referenceSetsBackground && repaint) repaint(commodityId, commodity->GetSymbol());
}

void COTRQuoteCellMap::SendLastPriceUpdate(CWnd* window, uint32_t commodityId) {
  const SOTRQuoteCell* quote = Find(commodityId);
  for (SOTRFocusSlot& slot : m_focusSlots) {
    if (slot.nCommodityID != commodityId) continue;
    slot.crText = quote ? quote->crText : 0;
    slot.strText = quote ? quote->strLastPrice : CString();
  }
  CWnd* parent = window && window->GetSafeHwnd() ? window->GetParent() : nullptr;
  if (parent) parent->SendMessage(WM_KORVIX_REPORT_NOTICE, 1, 0);
}
