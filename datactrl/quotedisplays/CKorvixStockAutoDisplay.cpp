#include "CKorvixStockAutoDisplay.h"

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"

IMPLEMENT_DYNAMIC(CKorvixStockAutoDisplay, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CKorvixStockAutoDisplay, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr unsigned long kBoardWeights[4] = {2, 7, 7, 5};
}

CKorvixStockAutoDisplay::CKorvixStockAutoDisplay()
    : CQuoteDisplayShell(0, ""), m_lineFont(this, true, true), m_crEdge(::GetSysColor(COLOR_BTNFACE)) {}

CKorvixStockAutoDisplay::~CKorvixStockAutoDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixStockAutoDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  m_grid.SetFiledSize(kRows, 4, TRUE);
  for (unsigned long row = 0; row < kRows; ++row) {
    for (unsigned long c = 0; c < 4; ++c) m_grid.SetFieldDrawTextStyle(row, c, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    m_grid.SetFieldTextColor(row, 0, VeskTickList::PaletteColor(306));
    m_grid.SetFieldTextColor(row, 1, VeskTickList::PaletteColor(180));
    m_grid.SetFieldBkColor(row, 1, VeskTickList::PaletteColor(177));
    m_grid.SetFieldTextColor(row, 3, VeskTickList::PaletteColor(180));
  }
  m_grid.SetPercentage(kBoardWeights, 4);
  m_grid.SetEdgeLineMask(15);
  m_grid.SetEdgeColor(m_crEdge);
  m_grid.SetSplitWidth(3);
  WatchMarkets();
  RegisterCommodityID();
  return 0;
}

void CKorvixStockAutoDisplay::WatchMarkets() {
  m_watched.clear();
  GetCommodityIDByMarketGroup(m_watched, eMarketTSE);
  GetCommodityIDByMarketGroup(m_watched, eMarketOTC);
}

void CKorvixStockAutoDisplay::GetCommodityIDByMarketGroup(std::vector<uint32_t>& ids, int marketType) {
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(marketType);
  if (count == 0) return;
  std::vector<uint32_t> buffer(count, 0);
  VeskDataLib::GetMarketGroupCommodityIDRange(marketType, 0, buffer.data(), count);
  ids.insert(ids.end(), buffer.begin(), buffer.end());
}

BOOL CKorvixStockAutoDisplay::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) {
    UnregisterCommodityID();
    return TRUE;
  }
  if (!VeskDataLib::QueryCommodity(commodityId)) return FALSE;
  // Watching anew starts from an empty board.
  UnregisterCommodityID();
  WatchMarkets();
  RegisterCommodityID();
  return TRUE;
}

BOOL CKorvixStockAutoDisplay::RegisterCommodityID() {
  for (uint32_t id : m_watched) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  m_bSubscribed = TRUE;
  return TRUE;
}

BOOL CKorvixStockAutoDisplay::UnregisterCommodityID() {
  if (GetSafeHwnd())
    for (uint32_t id : m_watched) VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  m_grid.ClearAllString();
  m_ring.clear();
  m_nHead = 0;
  m_bLayoutPending = false;
  m_bSubscribed = FALSE;
  return TRUE;
}

void CKorvixStockAutoDisplay::NotifyParent(UINT code) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, (static_cast<WPARAM>(code) << 16) | static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF),
                        reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CKorvixStockAutoDisplay::OnDataGroup(UINT commodityId, int group, DWORD mask) {
  if (group == VeskDataGroup::eCommonPriceVolumeData) {
    ReadRecord(commodityId, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* data) {
      UpdateCommonPriceVolumeData(commodityId, dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data), mask);
    });
  }
  Invalidate(FALSE);
}

void CKorvixStockAutoDisplay::Append(const SStockAutoItem& item) {
  if (m_ring.size() == kRows) {
    m_ring.pop_front();
    m_nHead = m_nHead == 0 ? kRows - 1 : m_nHead - 1;
  }
  m_ring.push_back(item);
}

void CKorvixStockAutoDisplay::UpdateCommonPriceVolumeData(UINT commodityId,
                                                          const VeskDataGroup::CCommonPriceVolumeData* record,
                                                          DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  bool traded = false;
  using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) traded |= orders[i] == Column::TradePrice || orders[i] == Column::TickVolume;
  if (traded && record->TickVolume >= 100) {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
    Append({commodity ? CString(commodity->GetName()) : CString(), record->TradePrice, record->TickVolume, commodityId});
  }
  if (!m_ring.empty()) {
    m_bLayoutPending = true;
    Invalidate(FALSE);
  }
}

void CKorvixStockAutoDisplay::UpdateLayout(BOOL redraw) {
  m_bLayoutPending = false;
  m_grid.ClearColString(0);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const int length = static_cast<int>(m_ring.size());
  const int newest = length - m_nHead - 1;
  for (int row = 0; row < length && row < kRows; ++row) {
    int index = row + m_nHead;
    if (index >= length) index -= kRows;
    if (index < 0 || index >= length) continue;
    const SStockAutoItem& item = m_ring[static_cast<size_t>(index)];
    const unsigned long r = static_cast<unsigned long>(row);
    m_grid.SetString(r, 1, item.name);
    m_grid.SetFieldTextColor(r, 1, VeskTickList::PaletteColor(180));
    m_grid.SetFieldBkColor(r, 1, VeskTickList::PaletteColor(177));
    // Each trade in its own stock's units, coloured against that stock's reference and limits.
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.commodityId);
    const LONG dot = commodity ? commodity->GetDot() : 2;
    const LONG divisor = commodity ? commodity->GetDivisor() : 100;
    const int status = DeterminePriceStatus(item.price, CommodityHelper::GetRefPrice(commodity),
                                            CommodityHelper::GetCeilingPrice(commodity),
                                            CommodityHelper::GetFloorPrice(commodity));
    CString text;
    VeskUtility::PriceFormatA(text, item.price, static_cast<DWORD>(status), dot, divisor, 1);
    m_grid.SetString(r, 2, text);
    m_grid.SetFieldTextColor(r, 2, palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)));
    m_grid.SetFieldBkColor(r, 2, palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)));
    VeskUtility::VolumeFormatA(text, item.volume, 1);
    m_grid.SetString(r, 3, text);
    if (row == newest) m_grid.SetString(r, 0, CString("*"));
  }
  if (redraw) Invalidate(FALSE);
}

CString CKorvixStockAutoDisplay::GetCellText(int row, int column) {
  if (m_bLayoutPending) UpdateLayout(FALSE);
  CString text;
  if (row >= 0 && row < kRows && column >= 0 && column < 4)
    m_grid.GetString(static_cast<unsigned long>(row), static_cast<unsigned long>(column), text);
  return text;
}

void CKorvixStockAutoDisplay::OnSize(UINT type, int cx, int cy) {
  CQuoteDisplayShell::OnSize(type, cx, cy);
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    fonts->SetKorvixCXYSize(cx, cy);
  m_lineFont.SetLineFontSize(cx, cy);
  m_pFont = m_lineFont.GetLineFont(16, 74);
  m_grid.SetFont(m_pFont);
}

void CKorvixStockAutoDisplay::PaintDisplay(CDC& dc, const CRect& client) {
  if (m_bLayoutPending) UpdateLayout(FALSE);
  m_grid.DrawDC(&dc, &client);
}
