#include "CKorvixSmallPVReport.h"

#include "CVeskCommodity.h"
#include "ElementArrayData.h"
#include "NumberDisplayFormat.h"
#include "GroupedNumberFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"

namespace {

enum : UINT { kSmallPVReferenceTimer = 702 };
const STickListColumn kSmallPVColumns[] = {{"成交價", 8, 8}, {"成交量", 7, 7}};

const STickListTraits kSmallPVTraits{.throttleTimer = 996,
                                     .logName = "SmallPVReport",
                                     .thumbScroll = true,
                                     .removeStyles = WS_HSCROLL,
                                     .addStyles = WS_VSCROLL};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixSmallPVReport, CVeskTickListBase)

CKorvixSmallPVReport::CKorvixSmallPVReport() : CVeskTickListBase(kSmallPVColumns, 2, kSmallPVTraits) {}

BOOL CKorvixSmallPVReport::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CreateTickReport(rect, parent, id);
}

void CKorvixSmallPVReport::Clear() {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixSmallPVReport::SetVeskCommodity(const CVeskCommodity* commodity) {
  if (commodity) {
    m_commodityId = VeskDataLib::QueryCommodityIDBySymbol(commodity->GetSymbol());
    m_dot = commodity->GetDot();
    m_divisor = commodity->GetDivisor();
    m_market = commodity->GetType();
  }
  m_bRedrawNow = TRUE;
  m_bWaitReference = FALSE;
  m_prices.Reset();
}

void CKorvixSmallPVReport::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!DeferUntilReference(kSmallPVReferenceTimer)) DealCommonAskBidPriceVolume(record);
}

void CKorvixSmallPVReport::UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                                                DWORD) {
  if (!record) return;
  m_prices.Take(*record);
  RedrawUIByRule();
}

void CKorvixSmallPVReport::DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!record) return;
  m_map.Build(*record);
  SetDisplayList(m_prices.open, m_map.lastPrice);
}

void CKorvixSmallPVReport::SetDisplayList(LONG openPrice, LONG lastPrice) {
  m_rows.clear();
  m_rows.reserve(m_map.volumes.size());
  for (const auto& [price, volume] : m_map.volumes)
    m_rows.push_back({price, volume,
                      (price == openPrice ? 1 : 0) | (price == lastPrice ? 2 : 0)});
  if (m_bRedrawNow) {
    RedrawUI();
    return;
  }
  RedrawUIByRule();
}

void CKorvixSmallPVReport::RedrawUI() {
  m_bRedrawNow = FALSE;
  if (!GetSafeHwnd()) return;
  if (GetItemCount() != static_cast<int>(m_rows.size())) SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage() + 1);
  UpdateWindow();
}

void CKorvixSmallPVReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  const int index = static_cast<int>(m_rows.size()) - 1 - static_cast<int>(row);
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  const SRow& r = m_rows[static_cast<size_t>(index)];
  if (column == 0) {
    VeskTickList::FillPriceCell(cell, r.price, m_prices.Status(r.price), m_dot, m_divisor, m_bHideZero,
                                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    static const char kSmallPVMarks[] = {' ', '*', '#', '='};
    cell.strText += kSmallPVMarks[r.mark & 3];
  } else if (column == 1) {
    VeskUtility::VolumeFormatA(cell.strText, r.volume, 1);
    VeskTickList::SetOddLotTail(cell, m_market == eMarketREG || m_market == eMarketTSE_ODD || m_market == eMarketOTC_ODD);
    cell.clrText = VeskTickList::PaletteColor(176);
    cell.clrBk = VeskTickList::LayoutColor(4);
    cell.nDrawKind = 1;
    cell.uTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    cell.nColorKind = 2;
  } else {
    return;
  }
  ChangeFieldLayoutColor(cell);
}

void CKorvixSmallPVReport::OnListTimer(UINT_PTR id) {
  if (id != kSmallPVReferenceTimer) return;
  EndReferenceWait(kSmallPVReferenceTimer,
                   [this](const VeskDataGroup::CCommonAskBidPriceVolumeData& r) { DealCommonAskBidPriceVolume(&r); });
}
