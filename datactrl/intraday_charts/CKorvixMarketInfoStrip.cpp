#include "CKorvixMarketInfoStrip.h"

#include <algorithm>

#include "CLineFont.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"

using VeskUtility::DiffPriceFormatA;
using VeskUtility::DotToDivisor;
using VeskUtility::NumberFormatA;

namespace {

constexpr DWORD kStripCellStyle = 37;  // centred both ways, one line
constexpr LONG kStripNoValue = static_cast<LONG>(0x80000001), kStripSpecialValue = static_cast<LONG>(0x80000002);

CVeskPalette* StripPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF StripColor(uint32_t entry) { return StripPalette() ? StripPalette()->GetColor(entry) : RGB(255, 255, 255); }
COLORREF StripLayout(uint32_t item) { return StripPalette() ? StripPalette()->GetLayoutColor(item) : RGB(0, 0, 0); }
COLORREF StatusColor(uint32_t status) {
  return StripPalette() ? StripPalette()->GetPriceStatusFgColor(status) : RGB(255, 255, 255);
}
bool NoValue(LONG v) { return v == kStripNoValue || v == kStripSpecialValue; }

}  // namespace

void CKorvixMarketInfoStrip::InitInfoSetting(int marketType) {
  m_InfoDisplay.SetFiledSize(kRows, kColumns, TRUE);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) m_InfoDisplay.SetFieldDrawTextStyle(r, c, kStripCellStyle);
  SetInfoDisplay(0, 2, "領先指標", StripLayout(5));
  SetInfoDisplay(0, 4, "指標差", StripLayout(5));
  SetInfoDisplay(1, 0, "昨收指數", StripColor(338));
  SetInfoDisplay(1, 2, "最新指數", StripColor(338));
  SetInfoDisplay(1, 4, "漲跌", StripColor(338));
  SetInfoDisplay(2, 4, "總值", StripColor(338));
  m_InfoDisplay.SetFieldTextColor(2, 0, StripColor(338));
  for (auto [r, c] : {std::pair{2, 1}, {2, 2}, {2, 3}, {1, 3}, {2, 5}}) m_InfoDisplay.SetFieldTextColor(r, c, StripColor(298));
  SetFiledsColor(marketType);
  SetInfoDisplayPercenttage();
  const unsigned long widths[kColumns] = {10, 12, 10, 8, 6, 8};
  m_InfoDisplay.SetPercentage(widths, kColumns);
  m_InfoDisplay.ShowGridLine(FALSE);
}

void CKorvixMarketInfoStrip::SetFiledsColor(int marketType) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) m_InfoDisplay.SetFieldBkColor(r, c, StripLayout(4));
  m_InfoDisplay.SetFieldTextColor(0, 0, StripLayout(5));
  if (marketType >= 1 && marketType <= 24 && StripPalette())
    m_InfoDisplay.SetFieldTextColor(0, 1, StripPalette()->GetMarketTypeFgColor(static_cast<uint32_t>(marketType)));
  m_InfoDisplay.SetFieldTextColor(1, 1, StripColor(6));
  m_InfoDisplay.SetFieldTextColor(0, 2, StripLayout(5));
  m_InfoDisplay.SetFieldTextColor(0, 4, StripLayout(5));
  m_InfoDisplay.SetBackGroundColor(StripLayout(4));
  m_InfoDisplay.SetGridLineColor(StripLayout(6));
  m_InfoDisplay.SetEdgeColor(StripLayout(6));
}

void CKorvixMarketInfoStrip::ClearInfoSetting() {
  for (auto [r, c] : {std::pair{0, 3}, {0, 5}, {1, 1}, {1, 3}, {1, 5}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 5}})
    m_InfoDisplay.SetString(r, c, " ", 1);
}

void CKorvixMarketInfoStrip::SetInfoDisplay(DWORD row, DWORD column, CString text, DWORD color) {
  m_InfoDisplay.SetString(row, column, text);
  m_InfoDisplay.SetFieldTextColor(row, column, color);
}

void CKorvixMarketInfoStrip::UpdateInfoDisplayField(CWnd* window, int row, int column) {
  if (!m_bInfoReady || !window || !window->GetSafeHwnd()) return;
  CClientDC dc(window);
  m_InfoDisplay.UpdateField(row, column, &dc);
}

void CKorvixMarketInfoStrip::Repaint(CWnd* window, int row, int column) { UpdateInfoDisplayField(window, row, column); }

CString CKorvixMarketInfoStrip::GetCell(int row, int column) const {
  CString text;
  m_InfoDisplay.GetString(row, column, text);
  return text;
}

COLORREF CKorvixMarketInfoStrip::GetCellColor(int row, int column) const {
  return m_InfoDisplay.GetFieldTextColor(row, column);
}

void CKorvixMarketInfoStrip::SetName(const CString& name, int marketType) {
  m_InfoDisplay.SetString(0, 1, name);
  if (marketType >= 1 && marketType <= 24 && StripPalette())
    m_InfoDisplay.SetFieldTextColor(0, 1, StripPalette()->GetMarketTypeFgColor(static_cast<uint32_t>(marketType)));
}

void CKorvixMarketInfoStrip::SetReference(LONG reference, LONG dot, LONG divisor) {
  if (NoValue(reference)) return;
  CString text;
  NumberFormatA(text, reference, dot, divisor, 1);
  m_InfoDisplay.SetString(1, 1, text);
}

void CKorvixMarketInfoStrip::SetPriceVolume(CWnd* window, const VeskDataGroup::CCommonPriceVolumeData& record,
                                            LONG dot, bool referenceKnown) {
  const LONG divisor = DotToDivisor(dot);
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(record.TradePrice), static_cast<DWORD>(record.PriceStatus), dot,
                            divisor, 0);
  m_InfoDisplay.SetString(1, 3, text);
  if (!referenceKnown || NoValue(record.DiffPrice)) {
    m_InfoDisplay.SetString(1, 5, "-", 1);  // the colour stays as it was
  } else {
    DiffPriceFormatA(text, record.DiffPrice, static_cast<DWORD>(record.PriceStatus), dot, divisor, 0);
    SetInfoDisplay(1, 5, text, StatusColor(static_cast<uint32_t>(record.PriceStatus)));
  }
  NumberFormatA(text, static_cast<int64_t>(record.TradeValue), dot, static_cast<int64_t>(divisor), 0);
  m_InfoDisplay.SetString(2, 5, text + "億");
  for (auto [r, c] : {std::pair{1, 3}, {1, 5}, {2, 5}}) Repaint(window, r, c);
}

void CKorvixMarketInfoStrip::SetLeadingIndicator(CWnd* window, const VeskDataGroup::CSectorForeIndicatorData& record,
                                                 LONG dot, LONG divisor) {
  if (NoValue(record.ForeIndicator)) {
    m_InfoDisplay.SetString(0, 3, "-", 1);
    m_InfoDisplay.SetString(0, 5, "-", 1);
  } else {
    CString text;
    DiffPriceFormatA(text, record.DiffForeIndicator, static_cast<DWORD>(record.DiffForeIndicatorStatus), dot, divisor, 0);
    SetInfoDisplay(0, 5, text, StatusColor(static_cast<uint32_t>(record.DiffForeIndicatorStatus)));
    const uint32_t status = record.ForeIndicator > 0 ? 2 : record.ForeIndicator == 0 ? 3 : 4;
    DiffPriceFormatA(text, record.ForeIndicator, status, dot, divisor, 0);
    SetInfoDisplay(0, 3, text, StatusColor(status));
  }
  Repaint(window, 0, 3);
  Repaint(window, 0, 5);
}

void CKorvixMarketInfoStrip::UpdateMarketPredictValue(const VeskDataGroup::CMarketBidAskCommonData* record,
                                                      DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  for (uint8_t i = 0; i < count; ++i)
    if (orders[i] == VeskDataGroup::CMarketBidAskCommonData::Column::PredictValue)
      NumberFormatA(m_strPredictValue, static_cast<LONG>(record->PredictValue), 2, 100, 1);
}

void CKorvixMarketInfoStrip::SetQueryLineRow(const CString& time, bool found, LONG close, int64_t value,
                                             LONG reference, LONG dot) {
  CString price, change, amount;
  if (found) {
    const LONG divisor = DotToDivisor(dot);
    NumberFormatA(price, close, dot, divisor, 1);
    NumberFormatA(amount, value, dot, static_cast<int64_t>(divisor), 0);
    const uint32_t status = close > reference ? 2 : close == reference ? 3 : 4;
    m_InfoDisplay.SetFieldTextColor(2, 2, StatusColor(status));
    if (close != 0 && reference != 0) DiffPriceFormatA(change, close - reference, status, dot, divisor, 0);
    amount += "億";
  }
  m_InfoDisplay.SetString(2, 0, time);
  m_InfoDisplay.SetString(2, 1, price);
  m_InfoDisplay.SetString(2, 2, change);
  m_InfoDisplay.SetString(2, 3, amount);
}

void CKorvixMarketInfoStrip::SetAPTime(CWnd* window, const CString& text) {
  if (m_InfoDisplay.GetRowCount() == 0 || m_InfoDisplay.GetColCount() == 0) return;
  m_InfoDisplay.SetString(0, 0, text);
  Repaint(window, 0, 0);
}

void CKorvixMarketInfoStrip::OnSysEvent(CWnd* window, WPARAM event, LPARAM value) {
  if (event != 1) return;
  const LONG packed = static_cast<LONG>(value);
  CString text;
  text.Format("%02u:%02u:%02u", static_cast<unsigned>((packed >> 16) & 0xFF), static_cast<unsigned>((packed >> 8) & 0xFF),
              static_cast<unsigned>(packed & 0xFF));
  SetAPTime(window, text);
}

void CKorvixMarketInfoStrip::AdjustNameFontSize(CWnd* window, CLineFont& fonts, const CRect& rect, CFont* fallback,
                                                unsigned largest) {
  if (!m_bInfoReady || !window || !window->GetSafeHwnd()) return;
  CClientDC dc(window);
  const int usable = static_cast<int>(rect.Width() * m_dNameWidthRatio);
  const CString name = GetCell(0, 1);
  CFont* chosen = fallback;
  for (unsigned level = std::min(42u, largest); level >= 20; --level) {
    CFont* font = fonts.GetLevelFont(level);
    if (!font) continue;
    CFont* old = dc.SelectObject(font);
    const int width = dc.GetTextExtent(name).cx;
    dc.SelectObject(old);
    if (width + 3 < usable) {
      chosen = font;
      break;
    }
  }
  m_pNameFont = chosen;
  m_InfoDisplay.SetFieldDrawTextBackupFont(0, 1, chosen);
  Repaint(window, 0, 1);
}

void CKorvixMarketInfoStrip::Draw(CDC* dc, const CRect& rect) { m_InfoDisplay.DrawDC(dc, &rect); }

void CKorvixMarketInfoStrip::SaveSymbol(UINT commodityId) {
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) m_strSavedSymbol = commodity->GetSymbol();
}

UINT CKorvixMarketInfoStrip::SavedCommodity() const {
  return VeskDataLib::QueryCommodityIDBySymbol(m_strSavedSymbol.GetString());
}
