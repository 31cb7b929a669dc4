#include "VeskTickListCore.h"

#include <cstring>

#include "BaseData.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "FormatSetting.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskFieldsClass.h"
#include "platform/Clock.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace VolumeStatus {

int MarkVolumeOver(int& status) {
  switch (status) {
    case 0:
      status = 3;
      return 1;
    case 1:
      status = 5;
      return 1;
    case 2:
      status = 6;
      return 1;
    case 3:
    case 5:
    case 6:
      return 1;
    default:
      return 0;
  }
}

}  // namespace VolumeStatus

namespace VeskTickList {

SRange RealTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData& record, bool leadingDummy) {
  SRange range;
  range.first = (leadingDummy && (record.DummyDataFlag & 1)) ? 1 : 0;
  range.last = record.Size - 1 - ((record.DummyDataFlag & 2) ? 1 : 0);
  if (!record.Element) range.last = range.first - 1;
  return range;
}

bool IsCrossDateMarket(EMarketType market) {
  const SMarketTypeInfo* info = GetMarketTypeInfo(market);
  if (!info) return false;
  return std::strncmp(info->szRegion, "TWF2", 4) == 0 || std::strncmp(info->szRegion, "GFT", 4) == 0;
}

LONG SortKey(LONG packedTime, bool crossDate, LONG openTime) {
  if (!crossDate) return packedTime;
  LONG seconds = 0;
  VeskUtility::TimeToSecTick(packedTime, seconds);
  return packedTime < openTime ? seconds + 86400 : seconds;
}

LONG MinuteOf(LONG packedTime) {
  LONG minute = 0;
  VeskUtility::TimeToMinTick(packedTime, minute);
  return minute;
}

void SRefPrices::Take(const VeskDataGroup::CCommonPassivatePriceVolumeData& record) {
  reference = record.RefPrice;
  ceiling = record.CeilingPrice;
  floor = record.FloorPrice;
  open = record.OpenPrice;
}

int SRefPrices::Status(LONG price) const { return static_cast<int>(DeterminePriceStatus(price, reference, ceiling, floor)); }

void SCommodityScale::Read(const CVeskCommodity& commodity, SRefPrices& prices) {
  prices.reference = CommodityHelper::GetRefPrice(&commodity);
  dot = commodity.GetDot();
  divisor = commodity.GetDivisor();
  market = commodity.GetType();
  LONG open = 0;
  if (CommodityHelper::GetProductOpenTime(&commodity, open)) openTime = open;
  const LONG unit = CommodityHelper::GetTradeUnit_PushServer(&commodity);
  tradeUnit = unit == 0 ? 1 : unit;
}

// The palette's own state rules.
void PriceStatusColors(int status, COLORREF& text, COLORREF& background) {
  text = CVeskPalette::GetPriceStatusFgIndex(static_cast<uint32_t>(status));
  background = CVeskPalette::GetPriceStatusBkIndex(static_cast<uint32_t>(status));
}

void VolumeStatusColors(int status, COLORREF& text, COLORREF& background) {
  text = CVeskPalette::GetVolumeStatusFgIndex(static_cast<uint32_t>(status));
  background = CVeskPalette::GetVolumeStatusBkIndex(static_cast<uint32_t>(status));
}

int PriceColorKind(int status) {
  if (status == 1 || status == 5) return 6;
  if (status == 3 || status == 6) return 7;
  return 5;
}

void SPriceVolumeMap::Build(const VeskDataGroup::CCommonAskBidPriceVolumeData& record) {
  volumes.clear();
  const SRange range = RealTicks(record);
  lastPrice = range.Empty() ? 0 : record.Element[range.last].TradePrice;
  for (int i = range.first; i <= range.last; ++i) {
    const auto& e = record.Element[i];
    if (e.TickVolume != 0) volumes[e.TradePrice] += e.TickVolume;
  }
}

DWORD CRedrawThrottle::TimePriceInterval() { return VeskConfig::CGlobalSetting::Instance().GetF7TimeReDrawTime(); }

BOOL CRedrawThrottle::Request(CWnd* wnd) {
  const DWORD interval = m_interval();
  m_lastRequest = ::GetTickCount();
  if (m_lastRequest - m_lastRedraw > interval) return TRUE;
  if (!m_armed && wnd && wnd->GetSafeHwnd()) {
    wnd->SetTimer(m_timerId, interval, nullptr);
    m_armed = TRUE;
  }
  return FALSE;
}

void CRedrawThrottle::Fired(CWnd* wnd) {
  if (wnd && wnd->GetSafeHwnd()) wnd->KillTimer(m_timerId);
  m_armed = FALSE;
}

void CRedrawThrottle::Painted(CWnd* wnd) {
  Fired(wnd);
  m_lastRedraw = ::GetTickCount();
}

BOOL RefetchAfterReferenceWait(uint32_t commodityId, SRefPrices& prices,
                               const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData&)>& deal) {
  auto* record = dynamic_cast<VeskDataGroup::CCommonAskBidPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData));
  if (!record) return FALSE;
  VeskDataGroup::CBaseDataLock hold(record);
  if (prices.reference == kNoValue) {
    prices.reference = prices.open;
    if (prices.reference == kNoValue && CommodityHelper::IsNewStock(VeskDataLib::QueryCommodity(commodityId)))
      prices.reference = 1000;
  }
  deal(*record);
  return TRUE;
}

BOOL ThumbScrollByPixels(CListCtrl* list, UINT message, WPARAM wParam, LRESULT& result) {
  if (message != WM_VSCROLL && message != WM_HSCROLL) return FALSE;
  const int code = LOWORD(wParam);
  if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) return FALSE;
  SCROLLINFO vertical{}, horizontal{};
  vertical.cbSize = horizontal.cbSize = sizeof(SCROLLINFO);
  vertical.fMask = horizontal.fMask = SIF_ALL;
  list->GetScrollInfo(SB_VERT, &vertical, SIF_ALL);
  list->GetScrollInfo(SB_HORZ, &horizontal, SIF_ALL);
  CRect client;
  list->GetClientRect(&client);
  const int position = HIWORD(wParam);
  auto pixels = [&](const SCROLLINFO& info, int clientSize) -> int {
    const int64_t range = static_cast<int64_t>(info.nMax) + 1;
    if (range <= 0) return 0;
    const int64_t content = info.nPage ? range * clientSize / info.nPage : clientSize;
    return static_cast<int>((position - info.nPos) * content / range);
  };
  CSize by(0, 0);
  if (message == WM_VSCROLL)
    by.cy = pixels(vertical, client.Height());
  else
    by.cx = pixels(horizontal, client.Width());
  list->Scroll(by);
  result = 1;
  return TRUE;
}

SCrossLineResult LocateCrossLine(int count, const std::function<LONG(int)>& minuteOf, LONG minute, int jump,
                                 bool newestOnTop, int topIndex, int perPage) {
  SCrossLineResult out;
  int first = -1;
  for (int i = 0; i < count; ++i) {
    if (minuteOf(i) == minute) {
      first = i;
      break;
    }
  }
  const int newestRow = newestOnTop ? 0 : count - 1;
  const int oldestRow = newestOnTop ? count - 1 : 0;
  if (first >= 0) {
    int last = first;
    while (last + 1 < count && minuteOf(last + 1) == minute) ++last;
    out.found = true;
    const int firstRow = ItemOfRow(first, count, newestOnTop);
    const int lastRow = ItemOfRow(last, count, newestOnTop);
    out.firstBlockRow = firstRow;
    const LONG newest = count > 0 ? minuteOf(count - 1) : 0;
    const int pick = jump == VK_HOME ? firstRow : lastRow;
    if (minute >= newest)
      out.ensureRow = newestRow;
    else if (newestOnTop ? lastRow < topIndex : lastRow >= topIndex + perPage)
      out.ensureRow = pick;
    return out;
  }
  if (jump == -1 || count == 0) return out;
  if (jump == VK_END) {
    out.newMinute = minuteOf(count - 1);
    if (newestOnTop ? newestRow < topIndex : newestRow >= topIndex + perPage) out.ensureRow = newestRow;
  } else if (jump == VK_HOME) {
    out.ensureRow = oldestRow;
  }
  return out;
}

void DrawMinuteBlockFrame(CDC* dc, CPen* pen, const RECT& rect, bool topEdge, bool bottomEdge) {
  CPen* old = pen ? dc->SelectObject(pen) : nullptr;
  const int left = rect.left + 1, right = rect.right - 1;
  dc->MoveTo(left, rect.top);
  dc->LineTo(left, rect.bottom);
  dc->MoveTo(right, rect.top);
  dc->LineTo(right, rect.bottom);
  if (topEdge) {
    dc->MoveTo(left, rect.top);
    dc->LineTo(right + 1, rect.top);
  }
  if (bottomEdge) {
    dc->MoveTo(left, rect.bottom - 1);
    dc->LineTo(right + 1, rect.bottom - 1);
  }
  if (old) dc->SelectObject(old);
}

void StoreHeaderWidth(NMHDR* notify, std::vector<int>& units, int unitWidth) {
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header || !header->pitem || !(header->pitem->mask & HDI_WIDTH) || unitWidth <= 0) return;
  if (header->iItem < 0 || header->iItem >= static_cast<int>(units.size())) return;
  units[static_cast<size_t>(header->iItem)] = header->pitem->cxy / unitWidth;
}

}  // namespace VeskTickList

namespace VeskTickList {

COLORREF PaletteColor(uint32_t entry) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry); }

COLORREF LayoutColor(uint32_t item) { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(item); }

}  // namespace VeskTickList

namespace VeskTickList {

void FillTimeCell(_FIELDINDIRECT& cell, LONG time, bool withSeconds) {
  VeskUtility::TimeFormatA(cell.strText, time, withSeconds ? VeskUtility::TFT_HMS : VeskUtility::TFT_HM);
  cell.clrText = PaletteColor(176);
  cell.clrBk = LayoutColor(4);
  cell.uTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  cell.nColorKind = 0;
}

void FillPriceCell(_FIELDINDIRECT& cell, LONG price, int status, LONG dot, LONG divisor, BOOL hideZero, UINT format) {
  // the formatter does not test for a missing price: it is shown as one without a trade
  if (price == kNoValue) status = 0;
  COLORREF text = 0, back = 0;
  PriceStatusColors(status, text, back);
  cell.clrText = PaletteColor(text);
  cell.clrBk = PaletteColor(back);
  VeskUtility::PriceFormatA(cell.strText, price, static_cast<DWORD>(status), dot, divisor, 1);
  if (hideZero) VeskUtility::TrimDecimalRightZero(cell.strText, 0);
  cell.nDrawKind = 1;
  cell.uTextFormat = format;
  cell.nColorKind = PriceColorKind(status);
}

int FillTickVolumeCell(_FIELDINDIRECT& cell, int64_t volume, int64_t lots, int volumeStatus, EMarketType market) {
  int status = volumeStatus;
  int kind = 3;
  if (VeskUtility::IsVolumeOver(lots) && market != eMarketSHI && market != eMarketSZI) {
    VolumeStatus::MarkVolumeOver(status);
    kind = 4;
  }
  COLORREF text = 0, back = 0;
  VolumeStatusColors(status, text, back);
  cell.clrText = PaletteColor(text);
  cell.clrBk = PaletteColor(back);
  VeskUtility::VolumeFormatA(cell.strText, volume, 1);
  cell.nDrawKind = 1;
  cell.uTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  cell.nColorKind = kind;
  return kind;
}

void SetOddLotTail(_FIELDINDIRECT& cell, bool oddLots) {
  cell.nTailLength = oddLots ? 3 : 0;
  cell.bTailSameSize = oddLots ? 0 : 1;
}

void ScrollForCrossLine(CListCtrl& list, const SCrossLineResult& result) {
  if (result.firstBlockRow >= 0) list.EnsureVisible(result.firstBlockRow, FALSE);
  if (result.ensureRow >= 0) list.EnsureVisible(result.ensureRow, FALSE);
}

}  // namespace VeskTickList

namespace VeskTickList {

void FrameCrossLineRow(CListCtrl& list, CPen* pen, const DRAWITEMSTRUCT& drawItem, long crossMinute,
                       const std::function<long(int row)>& minuteOfRow) {
  if (crossMinute == 0) return;
  const int row = static_cast<int>(drawItem.itemID);
  if (minuteOfRow(row) != crossMinute) return;
  CRect headerRect;
  if (CHeaderCtrl* header = list.GetHeaderCtrl(); header && header->GetSafeHwnd()) {
    header->GetWindowRect(&headerRect);
    list.ScreenToClient(&headerRect);
  }
  const CRect rect(drawItem.rcItem);
  if (rect.top < headerRect.bottom) return;
  CClientDC dc(&list);
  DrawMinuteBlockFrame(&dc, pen, rect, minuteOfRow(row - 1) != crossMinute, minuteOfRow(row + 1) != crossMinute);
}

}  // namespace VeskTickList
