#include "CKorvixSmallTPReport.h"

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataLibLog.h"
#include "platform/Controls/ListCtrl.h"
#include "platform/PaintDC.h"

namespace {

enum : UINT { kSmallTPReferenceTimer = 702 };
const char* const kSmallTPCaptions[] = {"時間", "成交價", "瞬量"};
const int kSmallTPDefaultUnits[] = {5, 6, 6};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixSmallTPReport, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CKorvixSmallTPReport, CVeskAdvListCtrl)
  ON_WM_DESTROY()
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CKorvixSmallTPReport::CKorvixSmallTPReport() = default;
CKorvixSmallTPReport::~CKorvixSmallTPReport() = default;

BOOL CKorvixSmallTPReport::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_REPORT, rect,
                           parent, id);
}

void CKorvixSmallTPReport::Initialize() {
  const int unit = GetCurFontWidth();
  for (int i = 0; i < 3; ++i) {
    m_units[static_cast<size_t>(i)] = kSmallTPDefaultUnits[i];
    if (InsertColumn(i, kSmallTPCaptions[i], LVCFMT_CENTER, kSmallTPDefaultUnits[i] * unit) < 0) {
      CString line;
      line.Format(" [ERR] Insert SmallTPReport Column[%d-%s] unit= %d Faile.", i, kSmallTPCaptions[i], kSmallTPDefaultUnits[i]);
      VeskDataLib::WritePanelLog(line);
    }
  }
}

void CKorvixSmallTPReport::SetDefFieldWidth() {
  m_units.assign(std::begin(kSmallTPDefaultUnits), std::end(kSmallTPDefaultUnits));
  SyncFieldWidth();
}

void CKorvixSmallTPReport::SyncFieldWidth() {
  const int unit = GetCurFontWidth();
  for (size_t i = 0; i < m_units.size(); ++i)
    SendMessage(LVM_SETCOLUMNWIDTH, i, MAKELPARAM(static_cast<WORD>(m_units[i] * unit), 0));
}

void CKorvixSmallTPReport::SetDataOrder(int order) {
  m_nDataOrder = order;
  if (m_market != eMarketNone && GetSafeHwnd()) PostMessage(WM_VSCROLL, order ? SB_TOP : SB_BOTTOM, 0);
}

void CKorvixSmallTPReport::SetCommodityID(UINT id) {
  m_commodityId = id;
  m_prices.Reset();
  m_bWaitReference = FALSE;
}

void CKorvixSmallTPReport::SetVeskCommodity(const CVeskCommodity* commodity) {
  if (!commodity) return;
  m_prices.reference = CommodityHelper::GetRefPrice(commodity);
  m_dot = commodity->GetDot();
  m_divisor = commodity->GetDivisor();
  m_market = commodity->GetType();
  LONG open = 0;
  if (CommodityHelper::GetProductOpenTime(commodity, open)) m_openTime = open;
  const LONG unit = CommodityHelper::GetTradeUnit_PushServer(commodity);
  m_tradeUnit = unit == 0 ? 1 : unit;
}

void CKorvixSmallTPReport::Clear() {
  m_items.clear();
  if (!GetSafeHwnd()) return;
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool CKorvixSmallTPReport::IsCrossDate() const { return VeskTickList::IsCrossDateMarket(m_market); }

void CKorvixSmallTPReport::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (m_prices.reference == VeskTickList::kNoValue && !m_bWaitReference) {
    m_bWaitReference = TRUE;
    if (GetSafeHwnd()) SetTimer(kSmallTPReferenceTimer, 1000, nullptr);
    return;
  }
  DealCommonAskBidPriceVolume(record);
}

void CKorvixSmallTPReport::UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                                                DWORD) {
  if (!record) return;
  m_prices.Take(*record);
  RedrawUIByRule();
}

void CKorvixSmallTPReport::ReUpdateCommonAskBidPriceVolume() {
  VeskTickList::RefetchAfterReferenceWait(m_commodityId, m_prices,
                                          [this](const VeskDataGroup::CCommonAskBidPriceVolumeData& r) { DealCommonAskBidPriceVolume(&r); });
}

void CKorvixSmallTPReport::DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  if (!record) return;
  const size_t oldCount = m_items.size();
  m_items.clear();
  m_items.reserve(static_cast<size_t>(record->Size > 0 ? record->Size : 0));
  const VeskTickList::SRange range = VeskTickList::RealTicks(*record);
  const bool crossDate = IsCrossDate();
  for (int i = range.first; i <= range.last; ++i) {
    const auto& e = record->Element[i];
    TTimePriceItemEx item;
    item.time = e.Time;
    item.price = e.TradePrice;
    item.volume = e.TickVolume;
    item.priceStatus = m_prices.Status(e.TradePrice);
    item.volumeStatus = e.VolumeStatus;
    item.sortKey = VeskTickList::SortKey(e.Time, crossDate, m_openTime);
    m_items.push_back(item);
  }
  if (m_bSortData) VeskTickList::StableOrder(m_items, [](const TTimePriceItemEx& t) { return t.sortKey; });
  if (oldCount != 0 && !m_items.empty())
    RedrawUIByRule();
  else
    RedrawUI();
}

void CKorvixSmallTPReport::RedrawUIByRule() {
  if (m_throttle.Request(this)) RedrawUI();
}

void CKorvixSmallTPReport::ResetRedrawTimer() { m_throttle.Painted(this); }

void CKorvixSmallTPReport::RedrawUI() {
  if (!GetSafeHwnd()) return;
  const int count = static_cast<int>(m_items.size());
  SetItemCountEx(count, LVSICF_NOINVALIDATEALL);
  if (m_nDataOrder == 0 && GetSelectedCount() == 0 && m_nCrossMinute == 0 && count > 0) EnsureVisible(count - 1, FALSE);
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(count, GetCountPerPage() + 1));
  UpdateWindow();
}

void CKorvixSmallTPReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  const int index = ItemOfRow(static_cast<int>(row));
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  const TTimePriceItemEx& item = m_items[static_cast<size_t>(index)];
  cell.nDrawKind = 1;
  switch (column) {
    case 0:
      VeskUtility::TimeFormatA(cell.strText, item.time, VeskUtility::TFT_HM);
      cell.clrText = VeskTickList::PaletteColor(176);
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.uTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
      cell.nColorKind = 0;
      break;
    case 1:
      VeskTickList::FillPriceCell(cell, item.price, item.priceStatus, m_dot, m_divisor, m_bHideZero,
                                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    case 2: {
      const int64_t lots = m_market == eMarketREG ? item.volume / m_tradeUnit : item.volume;
      VeskTickList::FillTickVolumeCell(cell, item.volume, lots, item.volumeStatus, m_market);
      VeskTickList::SetOddLotTail(cell, m_market == eMarketREG || m_market == eMarketTSE_ODD || m_market == eMarketOTC_ODD);
      break;
    }
    default:
      return;
  }
  ChangeFieldLayoutColor(cell);
}

void CKorvixSmallTPReport::SetCrossLineInfo(long minute, int jump) {
  m_nCrossMinute = minute;
  const int count = static_cast<int>(m_items.size());
  const auto result = VeskTickList::LocateCrossLine(
      count, [this](int i) { return VeskTickList::MinuteOf(m_items[static_cast<size_t>(i)].time); }, minute, jump,
      m_nDataOrder != 0, GetSafeHwnd() ? GetTopIndex() : 0, GetSafeHwnd() ? GetCountPerPage() : 0);
  if (result.newMinute >= 0) m_nCrossMinute = result.newMinute;
  if (GetSafeHwnd()) VeskTickList::ScrollForCrossLine(*this, result);
  RedrawUIByRule();
}

void CKorvixSmallTPReport::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CVeskAdvListCtrl::DrawItem(drawItem);
  DrawBlockSameTickMin(drawItem);
}

void CKorvixSmallTPReport::DrawBlockSameTickMin(LPDRAWITEMSTRUCT drawItem) {
  if (!drawItem) return;
  const int count = static_cast<int>(m_items.size());
  VeskTickList::FrameCrossLineRow(*this, m_pCursorPen, *drawItem, m_nCrossMinute, [&](int r) -> long {
    const int i = ItemOfRow(r);
    return i >= 0 && i < count ? VeskTickList::MinuteOf(m_items[static_cast<size_t>(i)].time) : -1;
  });
}

LRESULT CKorvixSmallTPReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (VeskTickList::ThumbScrollByPixels(this, message, wParam, result)) return result;
  return CVeskAdvListCtrl::WindowProc(message, wParam, lParam);
}

void CKorvixSmallTPReport::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (measure && GetCurFontHeight() > 4) measure->itemHeight = static_cast<UINT>(GetCurFontHeight() - 4);
}

void CKorvixSmallTPReport::OnDestroy() { CVeskAdvListCtrl::OnDestroy(); }

BOOL CKorvixSmallTPReport::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT* result) {
  VeskTickList::StoreHeaderWidth(notify, m_units, GetCurFontWidth());
  *result = 0;
  return FALSE;
}

void CKorvixSmallTPReport::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

LRESULT CKorvixSmallTPReport::OnKorvixColorChanged(WPARAM wParam, LPARAM lParam) {
  CVeskAdvListCtrl::OnVeskColorChanged(wParam, lParam);
  RedrawUIByRule();
  return 0;
}

LRESULT CKorvixSmallTPReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawUIByRule();
  return 0;
}

void CKorvixSmallTPReport::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, (GetStyle() & ~static_cast<DWORD>(WS_HSCROLL)) | WS_VSCROLL);
  Default();
}

void CKorvixSmallTPReport::OnPaint() {
  Default();
  m_throttle.Painted(this);
}

void CKorvixSmallTPReport::OnTimer(UINT_PTR id) {
  if (id == kSmallTPReferenceTimer) {
    m_bWaitReference = FALSE;
    KillTimer(kSmallTPReferenceTimer);
    ReUpdateCommonAskBidPriceVolume();
  } else if (id == m_throttle.TimerId()) {
    m_throttle.Fired(this);
    RedrawUI();
  }
  CVeskAdvListCtrl::OnTimer(id);
}
