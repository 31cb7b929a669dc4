#include "CKorvixPriceDisplay.h"

#include <cstdint>
#include <functional>
#include <map>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "EraseWithColor.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixPriceDisplay, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CKorvixPriceDisplay, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
END_MESSAGE_MAP()

namespace {
constexpr unsigned long kPriceWeights[6] = {6, 2, 6, 6, 2, 6};
constexpr DWORD kCellLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
CVeskPalette* PriceTablePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
}  // namespace

CKorvixPriceDisplay::CKorvixPriceDisplay()
    : CQuoteDisplayShell(0, "KorvixPriceDisplay"), m_crLine(VeskTickList::PaletteColor(298)) {
  SetDataGroups({VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData});
}

CKorvixPriceDisplay::~CKorvixPriceDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixPriceDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  m_grid.SetFiledSize(kRows, 6, TRUE);
  for (unsigned long row = 0; row < kRows; ++row) {
    for (unsigned long group = 0; group < 2; ++group) {
      const unsigned long c = group * 3;
      m_grid.SetFieldDrawTextStyle(row, c, DT_RIGHT | kCellLine);
      m_grid.SetFieldDrawTextStyle(row, c + 1, DT_LEFT | kCellLine);
      m_grid.SetFieldTextColor(row, c + 1, VeskTickList::PaletteColor(180));
      m_grid.SetFieldBkColor(row, c + 1, VeskTickList::PaletteColor(177));
      m_grid.SetFieldDrawTextStyle(row, c + 2, DT_RIGHT | kCellLine);
      m_grid.SetFieldTextColor(row, c + 2, VeskTickList::PaletteColor(180));
    }
  }
  m_grid.SetPercentage(kPriceWeights, 6);
  m_grid.SetEdgeLineMask(15);
  m_grid.SetEdgeColor(m_crLine);
  return 0;
}

void CKorvixPriceDisplay::ClearCells() {
  m_grid.ClearAllString();
  m_grid.ClearAllBkColor();
}

BOOL CKorvixPriceDisplay::SetCommodityID(UINT commodityId) {
  if (commodityId == m_uCommodityID) return FALSE;
  UnregisterCommodityID();
  ClearCells();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodity) {
    m_lDot = commodity->GetDot();
    m_lDivisor = commodity->GetDivisor();
    CQuoteDisplayShell::SetCommodityID(commodityId);
    RegisterCommodityID();
  }
  return TRUE;
}

BOOL CKorvixPriceDisplay::UnregisterCommodityID() {
  CQuoteDisplayShell::UnregisterCommodityID();
  m_prices.Reset();
  CQuoteDisplayShell::SetCommodityID(kNoCommodity);
  return TRUE;
}

void CKorvixPriceDisplay::OnDataGroup(UINT commodityId, int group, DWORD mask) {
  using namespace VeskDataGroup;
  if (group == eCommonPassivatePriceVolumeData) {
    ReadRecord(commodityId, eCommonPassivatePriceVolumeData, [&](const CBaseData* data) {
      UpdateCommonPassivatePriceVolumeData(dynamic_cast<const CCommonPassivatePriceVolumeData*>(data), mask);
    });
  } else if (group == eCommonAskBidPriceVolumeData) {
    ReadRecord(commodityId, eCommonAskBidPriceVolumeData, [&](const CBaseData* data) {
      UpdateCommonAskBidPriceVolumeData(dynamic_cast<const CCommonAskBidPriceVolumeData*>(data), mask);
    });
  }
}

void CKorvixPriceDisplay::UpdateCommonPassivatePriceVolumeData(
    const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  using Passive = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    switch (orders[i]) {
      case Passive::RefPrice: m_prices.reference = record->RefPrice; break;
      case Passive::CeilingPrice: m_prices.ceiling = record->CeilingPrice; break;
      case Passive::FloorPrice: m_prices.floor = record->FloorPrice; break;
      case Passive::OpenPrice: m_prices.open = record->OpenPrice; break;
      default: break;
    }
  }
  // The cells keep their statuses until the next tick-list update.
  RedrawNow();
}

void CKorvixPriceDisplay::UpdateCommonAskBidPriceVolumeData(const VeskDataGroup::CCommonAskBidPriceVolumeData* record,
                                                           DWORD mask) {
  if (!record || mask == 0) return;
  const VeskTickList::SRange range = VeskTickList::RealTicks(*record);
  const LONG current = range.first < range.last ? record->Element[range.last].TradePrice : 0;
  std::map<LONG, int64_t, std::greater<LONG>> volumes;
  for (int i = range.first; i <= range.last; ++i) volumes[record->Element[i].TradePrice] += record->Element[i].TickVolume;

  CVeskPalette* palette = PriceTablePalette();
  int k = 0;
  for (const auto& [price, volume] : volumes) {
    if (k >= kLevels) break;
    const unsigned long row = static_cast<unsigned long>(k % kRows);
    const unsigned long c = static_cast<unsigned long>(k / kRows) * 3;
    const int status = DeterminePriceStatus(price, m_prices.reference, m_prices.ceiling, m_prices.floor);
    const COLORREF fg = palette->GetPriceStatusFgColor(static_cast<uint32_t>(status));
    const COLORREF bk = palette->GetPriceStatusBkColor(static_cast<uint32_t>(status));
    CString text;
    VeskUtility::PriceFormatA(text, price, static_cast<DWORD>(status), m_lDot, m_lDivisor, 1);
    m_grid.SetString(row, c, text);
    m_grid.SetFieldTextColor(row, c, fg);
    m_grid.SetFieldBkColor(row, c, bk);
    const char* marker = price == current ? "現" : (m_prices.open != VeskTickList::kNoValue && price == m_prices.open ? "開" : "");
    m_grid.SetString(row, c + 1, CString(marker));
    m_grid.SetFieldTextColor(row, c + 1, *marker ? fg : VeskTickList::PaletteColor(180));
    m_grid.SetFieldBkColor(row, c + 1, *marker ? bk : VeskTickList::PaletteColor(177));
    VeskUtility::VolumeFormatA(text, volume, 1);
    m_grid.SetString(row, c + 2, text);
    ++k;
  }
  RedrawNow();
}

CString CKorvixPriceDisplay::GetLevelText(int level, int part) const {
  CString text;
  if (level >= 0 && level < kLevels && part >= 0 && part < 3)
    m_grid.GetString(static_cast<unsigned long>(level % kRows), static_cast<unsigned long>((level / kRows) * 3 + part), text);
  return text;
}

void CKorvixPriceDisplay::OnSize(UINT type, int cx, int cy) {
  CQuoteDisplayShell::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  m_titleRect = client;
  m_titleRect.bottom = client.top + cy / 16 + 4;
  m_gridRect = client;
  m_gridRect.top = m_titleRect.bottom;
}

BOOL CKorvixPriceDisplay::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, VeskTickList::PaletteColor(177)); }

LRESULT CKorvixPriceDisplay::OnSetFontMessage(WPARAM wParam, LPARAM) {
  m_pFont = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  m_grid.SetFont(m_pFont);
  return Default();
}

void CKorvixPriceDisplay::PaintDisplay(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  dc.FillSolidRect(&m_titleRect, VeskTickList::PaletteColor(177));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(VeskTickList::PaletteColor(180));
  CRect title = m_titleRect;
  dc.DrawText(CString("當日分價參考表"), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
  m_grid.DrawDC(&dc, &m_gridRect);
  CPen pen(PS_SOLID, 1, m_crLine);
  CPen* oldPen = dc.SelectObject(&pen);
  CRect divider;
  m_grid.GetFieldRect(0, 2, divider);
  dc.MoveTo(divider.right, m_gridRect.top);
  dc.LineTo(divider.right, m_gridRect.bottom);
  dc.MoveTo(m_titleRect.left, m_titleRect.top);
  dc.LineTo(m_titleRect.left, m_titleRect.bottom);
  dc.LineTo(m_titleRect.right - 1, m_titleRect.bottom);
  dc.LineTo(m_titleRect.right - 1, m_titleRect.top);
  dc.LineTo(m_titleRect.left, m_titleRect.top);
  dc.SelectObject(oldPen);
}
