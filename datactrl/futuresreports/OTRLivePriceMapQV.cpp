#include "OTRLivePriceMapQV.h"

#include "BaseData.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/Wnd.h"

namespace {
constexpr int32_t kLivePriceNone = static_cast<int32_t>(0x80000001u);
}  // namespace

LRESULT COTRLivePriceMapQV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam, int diffType, const Repaint& repaint) {
  const uint32_t id = static_cast<uint32_t>(wParam);
  const auto entry = m_records.find(id);
  if (entry == m_records.end() || (lParam & 0xFF) != VeskDataGroup::eCommonPriceVolumeData) return 0;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  auto* record = commodity ? dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
                                 VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData))
                           : nullptr;
  if (!record) return 0;
  uint8_t orders[32] = {};
  const uint8_t count =
      VeskDataGroup::MasksToOrdersFixed(static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> 8), orders, 0xFFFFFFFFu);
  int32_t price = kLivePriceNone, diff = kLivePriceNone, status = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    price = record->TradePrice;
    diff = record->DiffPrice;
    status = record->PriceStatus;
  }
  const LONG dot = static_cast<LONG>(commodity->GetDot()), divisor = static_cast<LONG>(commodity->GetDivisor());
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF fg = palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  const COLORREF bg = palette ? palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  SOTRLivePriceQV& live = entry->second;
  using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == Column::TradePrice && price != kLivePriceNone) {
      VeskUtility::PriceFormatA(live.strPrice, static_cast<LONG>(price), static_cast<DWORD>(status), dot, divisor, 1);
      VeskUtility::TrimDecimalRightZero(live.strPrice, 0);
      live.crPriceText = fg, live.crPriceBack = bg;
      if (diffType == 0 && repaint) repaint(commodity->GetSymbol(), id);
    } else if (orders[i] == Column::DiffPrice && diff != kLivePriceNone) {
      VeskUtility::DiffPriceFormatA(live.strDiff, static_cast<LONG>(diff), static_cast<DWORD>(status), dot, divisor, 1);
      VeskUtility::TrimDecimalRightZero(live.strDiff, 0);
      live.crDiffText = fg, live.crDiffBack = bg;
      if (diffType == 1 && repaint) repaint(commodity->GetSymbol(), id);
    }
  }
  return 0;
}
