#include "CKorvixExchangeRateListctrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "CVeskBaseReport.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "ExchangeRecordReader.h"
#include "FixedLayoutList.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixExchangeRateListctrl, CKorvixFixedRateList)

BEGIN_MESSAGE_MAP(CKorvixExchangeRateListctrl, CKorvixFixedRateList)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_EXCHANGE_TICK_IN, OnTaipeiExchangeTickIn)
  ON_MESSAGE(WM_VESK_EXCHANGE_IN, OnTaipeiExchangeIn)
END_MESSAGE_MAP()

namespace {
constexpr char kSpotTickHeaders[4][20] = {"時間", "即期外匯", "最小-最大範圍", "金額"};
constexpr int kSpotTickWeights[4] = {2, 2, 5, 2};
constexpr char kSpotDayHeaders[3][20] = {"項目", "今日", "前日"};
constexpr int kSpotDayWeights[3] = {2, 2, 2};
constexpr char kSpotReferenceHeaders[2][20] = {"項目", "參考匯率"};
constexpr int kSpotReferenceWeights[2] = {2, 4};
constexpr char kSpotMorning[16][30] = {"09:00", "09:15", "09:30", "09:45", "10:00", "10:15", "10:30", "10:45",
                                       "11:00", "11:15", "11:30", "11:45", "12:00", "12:15", "12:30", "14:15"};
constexpr char kSpotAfternoon[7][30] = {"14:30", "14:45", "15:00", "15:15", "15:30", "15:45", "16:00"};
constexpr int kSpotMorningTicks = 16;
constexpr int kSpotStartLevel = 26, kSpotLastLevel = 18;

CVeskPalette* SpotPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF SpotColor(uint32_t entry) { return SpotPalette() ? SpotPalette()->GetColor(entry) : 0; }
COLORREF SpotLayout(uint32_t item) { return SpotPalette() ? SpotPalette()->GetLayoutColor(item) : 0; }

CString SpotRate(int32_t value) {
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(value), 3, 3, 1000, TRUE);
  return text;
}
}  // namespace

CKorvixExchangeRateListctrl::CKorvixExchangeRateListctrl() : m_font(this, true, true) {}

int CKorvixExchangeRateListctrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  m_pCurrentFont = m_font.GetLevelFont(kSpotStartLevel);
  if (m_pCurrentFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pCurrentFont->GetSafeHandle()), TRUE);
  return 0;
}

void CKorvixExchangeRateListctrl::OnDestroy() {
  UnRegisterTaipeiExchangeData();
  CVeskListCtrl::OnDestroy();
}

int CKorvixExchangeRateListctrl::ColumnCount() const {
  switch (m_page) {
    case TickMorning:
    case TickAfternoon: return 4;
    case DaySummary: return 3;
    case ReferenceRate: return 2;
  }
  return 0;
}

int CKorvixExchangeRateListctrl::GetDataCount() const {
  switch (m_page) {
    case TickMorning: return 16;
    case TickAfternoon: return 7;
    case DaySummary: return 4;
    case ReferenceRate: return 2;
  }
  return 4;
}

int CKorvixExchangeRateListctrl::GetColumnUnit(WORD column) const {
  const int* weights = nullptr;
  int count = 0;
  if (m_page == TickMorning || m_page == TickAfternoon) {
    weights = kSpotTickWeights;
    count = 4;
  } else if (m_page == DaySummary) {
    weights = kSpotDayWeights;
    count = 3;
  } else if (m_page == ReferenceRate) {
    weights = kSpotReferenceWeights;
    count = 2;
  }
  return column < count ? weights[column] : 2;
}

void CKorvixExchangeRateListctrl::SetTickPage(EType page) {
  m_page = page;
  Initialize();
  ApplyFixedLayout();
}

void CKorvixExchangeRateListctrl::Initialize() {
  m_ticks.clear();
  m_summary.clear();
  m_reference.clear();
  for (int i = 0; i < ColumnCount(); ++i) {
    const char* header = m_page <= TickAfternoon ? kSpotTickHeaders[i]
                         : m_page == DaySummary  ? kSpotDayHeaders[i]
                                                 : kSpotReferenceHeaders[i];
    InsertColumn(i, header, LVCFMT_CENTER);
  }
  SetLayoutColor();
  RegisterTaipeiExchangeData();
}

void CKorvixExchangeRateListctrl::RegisterTaipeiExchangeData() {
  if (m_page == DaySummary || m_page == ReferenceRate)
    VeskDataLib::RegisterTaipeiExchange(GetSafeHwnd());
  else if (m_page == TickMorning || m_page == TickAfternoon)
    VeskDataLib::RegisterTaipeiExchangeTick(GetSafeHwnd());
}

void CKorvixExchangeRateListctrl::UnRegisterTaipeiExchangeData() {
  if (m_page == DaySummary || m_page == ReferenceRate)
    VeskDataLib::UnregisterTaipeiExchange(GetSafeHwnd());
  else if (m_page == TickMorning || m_page == TickAfternoon)
    VeskDataLib::UnregisterTaipeiExchangeTick(GetSafeHwnd());
}

void CKorvixExchangeRateListctrl::ResetDefaultTickData() {
  if (m_page != TickMorning && m_page != TickAfternoon) return;
  m_ticks.clear();
  if (m_page == TickMorning)
    for (const char* time : kSpotMorning) m_ticks.push_back(STickRow{time});
  else
    for (const char* time : kSpotAfternoon) m_ticks.push_back(STickRow{time});
  SetItemCountEx(static_cast<int>(m_ticks.size()), LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}


void CKorvixExchangeRateListctrl::SetLayoutColor() {
  SetSelectedBkColor(SpotColor(244));
  SetCursorColor(SpotLayout(7));
  SetGridLineColor(SpotColor(304));
  SetHeaderGridLineColor(SpotColor(336));
  SetHeaderBkColor(RGB(16, 16, 102));
  SetHeaderTextColor(SpotColor(324));
  SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(SpotLayout(4)));
  SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(SpotColor(252)));
}

LRESULT CKorvixExchangeRateListctrl::OnTaipeiExchangeTickIn(WPARAM, LPARAM lParam) {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_ticks.clear();
  const auto* series = reinterpret_cast<const std::deque<PSC::SExchangeTick>*>(lParam);
  if (series) {
    int index = 0;
    for (const PSC::SExchangeTick& record : *series) {
      const ExchangeRecordReader::STick tick = ExchangeRecordReader::ReadTick(record);
      const bool kept = (m_page == TickMorning && index < kSpotMorningTicks) ||
                        (m_page == TickAfternoon && index >= kSpotMorningTicks);
      ++index;
      if (!kept) continue;
      LONG packed = 0;
      VeskUtility::ByteToTime(packed, tick.hour, tick.minute, tick.second);
      STickRow row;
      VeskUtility::TimeFormatA(row.time, packed, VeskUtility::TFT_HM);
      row.rate = tick.rate;
      row.low = tick.low;
      row.high = tick.high;
      row.amount = tick.amount;
      m_ticks.push_back(row);
    }
  }
  SetItemCountEx(static_cast<int>(m_ticks.size()), LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvixExchangeRateListctrl::OnTaipeiExchangeIn(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const PSC::SExchangeQuote*>(lParam);
  if (!record) return 1;
  const ExchangeRecordReader::SSummary s = ExchangeRecordReader::ReadSummary(*record);
  if (m_page == DaySummary) {
    m_summary.clear();
    m_summary.push_back({"開盤", s.open, s.previousOpen});
    m_summary.push_back({"收盤", s.close, s.previousClose});
    m_summary.push_back({"最高", s.high, s.previousHigh});
    m_summary.push_back({"最低", s.low, s.previousLow});
    SetItemCountEx(4, LVSICF_NOINVALIDATEALL);
    RedrawItems(0, 4);
    if (s.hour == 9 && s.minute == 0 && s.second == 0)
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_FX_DAY_OPEN, 0, 0);
  } else if (m_page == ReferenceRate) {
    m_reference.clear();
    m_reference.push_back({"買價 / 賣價", SpotRate(s.buy) + "   /   " + SpotRate(s.sell)});
    m_reference.push_back({"成   交   價", SpotRate(s.trade)});
    SetItemCountEx(2, LVSICF_NOINVALIDATEALL);
    RedrawItems(0, 2);
  }
  return 1;
}

CString CKorvixExchangeRateListctrl::GetCellText(int row, int column) const {
  CString text;
  if (row < 0) return text;
  if (m_page == TickMorning || m_page == TickAfternoon) {
    if (row >= static_cast<int>(m_ticks.size())) return text;
    const STickRow& r = m_ticks[static_cast<size_t>(row)];
    if (column == 0) {
      text = r.time;
    } else if (column == 1) {
      text = SpotRate(r.rate);
    } else if (column == 2) {
      const CString low = SpotRate(r.low), high = SpotRate(r.high);
      if (low != "-" || high != "-") text.Format("%s - %s", low.GetString(), high.GetString());
    } else if (column == 3) {
      VeskUtility::PriceFormatA(text, static_cast<LONG>(r.amount), 3, 1, 10, TRUE);
    }
    if (text == "-") text.Empty();
  } else if (m_page == DaySummary) {
    if (row >= static_cast<int>(m_summary.size())) return text;
    const SSummaryRow& r = m_summary[static_cast<size_t>(row)];
    text = column == 0 ? r.item : column == 1 ? SpotRate(r.today) : column == 2 ? SpotRate(r.previous) : CString();
  } else if (m_page == ReferenceRate) {
    if (row >= static_cast<int>(m_reference.size())) return text;
    const SReferenceRow& r = m_reference[static_cast<size_t>(row)];
    text = column == 0 ? r.item : column == 1 ? r.value : CString();
  }
  return text;
}


void CKorvixExchangeRateListctrl::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  dc->FillSolidRect(cellRect, item % 2 ? SpotColor(304) : RGB(30, 30, 30));
  CRect line(cellRect->left, cellRect->bottom - 2, cellRect->right, cellRect->bottom - 1);
  dc->FillSolidRect(&line, SpotColor(304));
  dc->SetBkMode(TRANSPARENT);
  const CString text = GetCellText(static_cast<int>(item), static_cast<int>(subItem));
  CRect rect(*cellRect);
  if (subItem == 0) {
    dc->SetTextColor(SpotColor(298));
    dc->DrawText(text, &rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  rect.DeflateRect(2, 1, 2, 0);
  if (subItem <= 3) {
    static constexpr uint32_t kColours[] = {0, 320, 306, 298};
    dc->SetTextColor(SpotColor(kColours[subItem]));
    dc->DrawText(text, &rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  CVeskPalette* palette = SpotPalette();
  dc->SetTextColor(palette && !palette->IsDefaultLayout() ? palette->GetLayoutColor(5) : SpotColor(180));
  dc->DrawText(text, &rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CKorvixExchangeRateListctrl::ReSizeFieldWidthAndFont() {
  CRect client;
  GetClientRect(&client);
  CHeaderCtrl* header = SplitColumnWidths(client);
  if (!header) return;
  const int columns = header->GetItemCount();

  CRect item;
  header->GetItemRect(columns > 1 ? 1 : 0, &item);
  CClientDC dc(this);
  CFont* font = nullptr;
  // The captions must fit their columns as the rates do: "即期外匯" is wider than seven digits.
  std::vector<std::pair<CString, int>> captions;
  for (int i = 0; i < columns; ++i) {
    char buffer[64] = {};
    HDITEM hd{};
    hd.mask = HDI_TEXT;
    hd.pszText = buffer;
    hd.cchTextMax = sizeof(buffer);
    CRect box;
    if (header->GetItem(i, &hd) && header->GetItemRect(i, &box)) captions.emplace_back(CString(buffer), box.Width());
  }
  // Nor may the page's rows at the font's cell run past the bottom edge.
  CRect headerRect;
  header->GetWindowRect(&headerRect);
  const int headerPad = std::max(0, static_cast<int>(headerRect.Height()) - GetCurFontHeight());
  const int rows = GetDataCount();
  for (int level = kSpotStartLevel; level >= kSpotLastLevel; --level) {
    font = m_font.GetLevelFont(static_cast<unsigned>(level));
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const CSize size = dc.GetTextExtent(CString("1234567"));
    bool captionsFit = true;
    for (const auto& [caption, width] : captions) captionsFit = captionsFit && dc.GetTextExtent(caption).cx <= width;
    if (old) dc.SelectObject(old);
    long cellWidth = 0, cellHeight = 0;
    if (font) CalcFontWidthHeight(&cellWidth, &cellHeight, font, &dc);
    const int levelCell = std::max(static_cast<int>(std::abs(cellHeight)), static_cast<int>(size.cy));
    const bool rowsFit = client.Height() < 1 || headerPad + (rows + 1) * levelCell <= client.Height();
    if (size.cx <= item.Width() && size.cy <= item.Height() && captionsFit && rowsFit) break;
  }
  LOGFONT kept{}, before{};
  if (font) font->GetLogFont(&kept);
  if (m_pCurrentFont) m_pCurrentFont->GetLogFont(&before);
  if (font && kept.lfHeight != before.lfHeight) {
    m_pCurrentFont = font;
    header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  }
  // The header and every row are as high as the font's cell, which is taller than its LOGFONT
  // height: shared by that height the rows ran past the bottom edge and the last one was never
  // shown (the list has no bar to scroll by). They share what the header really leaves.
  int fontHeight = kept.lfHeight < 0 ? -kept.lfHeight : kept.lfHeight;
  if (fontHeight == 0) fontHeight = 18;
  const int cell = std::max(GetCurFontHeight(), fontHeight);
  header->GetWindowRect(&headerRect);
  const int headerHeight = std::max(static_cast<int>(headerRect.Height()), fontHeight);
  int height = client.Height() < 1 ? 0 : (client.Height() - headerHeight - rows * cell) / rows - 1;
  if (height < 0) height = 0;
  if (height != GetRowHeightPending()) {
    SetRowHeightPending(height, FALSE);
    DoMeasureItem();
  }
}




