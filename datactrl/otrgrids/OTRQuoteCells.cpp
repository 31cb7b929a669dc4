#include "OTRQuoteCells.h"

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"

namespace {

constexpr int32_t kNoQuotePrice = static_cast<int32_t>(0x80000001u);

CVeskPalette* QuotePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

COTRQuoteCellMap::COTRQuoteCellMap(const SOTRQuoteCellRules& rules) : m_rules(rules) {}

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
  const auto cell = m_records.find(commodityId);
  if (!(mask & VeskDataGroup::OrderToMask(2)) || cell == m_records.end() || price == kNoQuotePrice) return;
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
  const auto cell = m_records.find(commodityId);
  if (cell == m_records.end()) return;
  SOTRQuoteCell& quote = cell->second;
  CVeskCommodity* commodity = OTRQuoteRecords::TakeReferencePrices(commodityId, mask, quote);
  if (!commodity || !quote.strLastPrice.IsEmpty()) return;
  // Until the first trade the cell shows the reference price, in the colour of an unchanged price.
  const int dot = static_cast<int>(commodity->GetDot()), divisor = static_cast<int>(commodity->GetDivisor());
  CVeskPalette* palette = QuotePalette();
  quote.nDot = dot;
  quote.nDivisor = divisor;
  quote.crText = palette ? palette->GetPriceStatusFgColor(3) : 0;
  if (m_rules.referenceSetsBackground) quote.crBack = palette ? palette->GetColor(304) : 0;
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(quote.nRefPrice), 3, dot, divisor, 1);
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
