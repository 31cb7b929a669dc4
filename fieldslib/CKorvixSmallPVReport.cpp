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
const char* const kSmallPVCaptions[] = {"成交價", "成交量"};
const int kSmallPVDefaultUnits[] = {8, 7};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixSmallPVReport, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CKorvixSmallPVReport, CVeskAdvListCtrl)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixSmallPVReport::CKorvixSmallPVReport() = default;
CKorvixSmallPVReport::~CKorvixSmallPVReport() = default;

BOOL CKorvixSmallPVReport::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_REPORT, rect,
                           parent, id);
}

void CKorvixSmallPVReport::Initialize() {
  const int unit = GetCurFontWidth();
  for (int i = 0; i < 2; ++i) {
    m_units[static_cast<size_t>(i)] = kSmallPVDefaultUnits[i];
    if (InsertColumn(i, kSmallPVCaptions[i], LVCFMT_CENTER, kSmallPVDefaultUnits[i] * unit) < 0) {
      CString line;
      line.Format(" [ERR] Insert SmallPVReport Column[%d-%s] unit= %d Faile.", i, kSmallPVCaptions[i], kSmallPVDefaultUnits[i]);
      VeskDataLib::WritePanelLog(line);
    }
  }
}

void CKorvixSmallPVReport::SetDefFieldWidth() {
  m_units.assign(std::begin(kSmallPVDefaultUnits), std::end(kSmallPVDefaultUnits));
  SyncFieldWidth();
}

void CKorvixSmallPVReport::SyncFieldWidth() {
  const int unit = GetCurFontWidth();
  for (size_t i = 0; i < m_units.size(); ++i)
    SendMessage(LVM_SETCOLUMNWIDTH, i, MAKELPARAM(static_cast<WORD>(m_units[i] * unit), 0));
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
  if (m_prices.reference != VeskTickList::kNoValue || m_bWaitReference) {
    DealCommonAskBidPriceVolume(record);
    return;
  }
  m_bWaitReference = TRUE;
  if (GetSafeHwnd()) SetTimer(kSmallPVReferenceTimer, 1000, nullptr);
}

void CKorvixSmallPVReport::UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                                                DWORD) {
  if (!record) return;
  m_prices.Take(*record);
  RedrawUIByRule();
}

void CKorvixSmallPVReport::ReUpdateCommonAskBidPriceVolume() {
  VeskTickList::RefetchAfterReferenceWait(m_commodityId, m_prices,
                                          [this](const VeskDataGroup::CCommonAskBidPriceVolumeData& r) { DealCommonAskBidPriceVolume(&r); });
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

void CKorvixSmallPVReport::RedrawUIByRule() {
  if (m_throttle.Request(this)) RedrawUI();
}

void CKorvixSmallPVReport::ResetRedrawTimer() { m_throttle.Painted(this); }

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

LRESULT CKorvixSmallPVReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (VeskTickList::ThumbScrollByPixels(this, message, wParam, result)) return result;
  return CVeskAdvListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CKorvixSmallPVReport::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT* result) {
  VeskTickList::StoreHeaderWidth(notify, m_units, GetCurFontWidth());
  *result = 0;
  return FALSE;
}

void CKorvixSmallPVReport::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

LRESULT CKorvixSmallPVReport::OnKorvixColorChanged(WPARAM wParam, LPARAM lParam) {
  CVeskAdvListCtrl::OnVeskColorChanged(wParam, lParam);
  RedrawUIByRule();
  return 0;
}

LRESULT CKorvixSmallPVReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawUIByRule();
  return 0;
}

void CKorvixSmallPVReport::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ::SetWindowLong(GetSafeHwnd(), GWL_STYLE, (GetStyle() & ~static_cast<DWORD>(WS_HSCROLL)) | WS_VSCROLL);
  Default();
}

void CKorvixSmallPVReport::OnPaint() {
  Default();
  m_throttle.Painted(this);
}

void CKorvixSmallPVReport::OnTimer(UINT_PTR id) {
  if (id == kSmallPVReferenceTimer) {
    m_bWaitReference = FALSE;
    KillTimer(kSmallPVReferenceTimer);
    ReUpdateCommonAskBidPriceVolume();
  } else if (id == m_throttle.TimerId()) {
    m_throttle.Fired(this);
    RedrawUI();
  }
  CVeskAdvListCtrl::OnTimer(id);
}
