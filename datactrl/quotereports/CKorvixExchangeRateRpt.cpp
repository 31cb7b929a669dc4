#include "CKorvixExchangeRateRpt.h"

#include <algorithm>
#include <cstring>

#include "BaseData.h"
#include "CLineFont.h"
#include "CVeskBaseReport.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "ExchangeBidAsk.h"
#include "FixedLayoutList.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixExchangeRateRpt, CKorvixFixedRateList)

BEGIN_MESSAGE_MAP(CKorvixExchangeRateRpt, CKorvixFixedRateList)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
constexpr char kRateHeaders[CKorvixExchangeRateRpt::kColumnCount][20] = {"幣別", "買(外/美)", "賣(外/美)", "買(臺/外)",
                                                                         "賣(臺/外)"};
constexpr int kRateWeights[CKorvixExchangeRateRpt::kColumnCount] = {9, 9, 9, 9, 9};
constexpr int kRateAbulaMarket = 22;
constexpr int kRateStartLevel = 24, kRateLastLevel = 16;

CVeskPalette* RatePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF RateColor(uint32_t entry) { return RatePalette() ? RatePalette()->GetColor(entry) : 0; }

bool IsRateSpecial(long price) {
  return price == static_cast<long>(static_cast<int32_t>(0x80000001)) ||
         price == static_cast<long>(static_cast<int32_t>(0x80000002));
}

// A header text's words: the first ends at a line feed, the following ones at commas.
std::vector<CString> RateHeaderWords(const CString& header) {
  std::vector<CString> words;
  const int feed = header.Find('\n');
  if (feed < 0) return {header};
  words.push_back(header.Left(feed));
  CString rest = header.Mid(feed + 1);
  for (int comma; (comma = rest.Find(',')) >= 0; rest = rest.Mid(comma + 1)) words.push_back(rest.Left(comma));
  words.push_back(rest);
  return words;
}
}  // namespace

CKorvixExchangeRateRpt::CKorvixExchangeRateRpt() : m_font(this, true, true) {}

int CKorvixExchangeRateRpt::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  m_pCurrentFont = m_font.GetLevelFont(kRateStartLevel);
  if (m_pCurrentFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pCurrentFont->GetSafeHandle()), TRUE);
  Initialize();
  EnableUpdateHint(FALSE);
  ApplyFixedLayout();
  return 0;
}

void CKorvixExchangeRateRpt::Initialize() {
  for (int i = 0; i < kColumnCount; ++i) InsertColumn(i, kRateHeaders[i], LVCFMT_CENTER);
}

void CKorvixExchangeRateRpt::OnDestroy() {
  UnRegisterAbulaData();
  CVeskListCtrl::OnDestroy();
}

void CKorvixExchangeRateRpt::RegisterCurrency(UINT id, bool on) {
  static constexpr VeskDataGroup::EDataGroupType kGroups[] = {VeskDataGroup::eCommonPassivatePriceVolumeData,
                                                              VeskDataGroup::eCommonPriceVolumeData,
                                                              static_cast<VeskDataGroup::EDataGroupType>(4)};
  if (on)
    for (auto group : kGroups) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
  else
    for (auto it = std::rbegin(kGroups); it != std::rend(kGroups); ++it)
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, *it);
}

void CKorvixExchangeRateRpt::RegisterAbulaData(int first, int count) {
  m_highlighted.clear();
  m_updateQueue.clear();
  const int n = static_cast<int>(VeskDataLib::GetSectorGroupCommodityIDCount(kRateAbulaMarket, 0));
  const int begin = count > 0 ? std::max(first, 0) : 0;
  const int end = count > 0 ? std::min(first + count, n) : n;
  for (int p = begin; p < end; ++p) {
    const UINT id = VeskDataLib::GetSectorGroupCommodityID(kRateAbulaMarket, 0, static_cast<uint32_t>(p));
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    m_currencies.emplace(id, SCurrencyInfo{id, 0, 0, commodity->GetDot(), commodity->GetDivisor()});
    m_rows.push_back(id);
    RegisterCurrency(id, true);
  }
  SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
  if (GetSafeHwnd()) ReSizeFieldWidthAndFont();  // the names listed choose the font too

  m_baseID = 0xFFFFFFFFu;
  for (UINT id : m_rows) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (commodity && std::strcmp(commodity->GetSymbol(), "$NTDD") == 0) {
      m_baseID = id;
      break;
    }
  }
  if (m_baseID == 0xFFFFFFFFu) {
    const UINT id = VeskDataLib::QueryCommodityIDBySymbol("$NTDD");
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) {
      m_baseID = id;
      m_currencies.emplace(id, SCurrencyInfo{id, 0, 0, commodity->GetDot(), commodity->GetDivisor()});
      RegisterCurrency(id, true);
    }
  }
}

void CKorvixExchangeRateRpt::UnRegisterAbulaData() {
  if (GetSafeHwnd()) SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  for (UINT id : m_rows) RegisterCurrency(id, false);
  if (m_baseID != 0xFFFFFFFFu && std::find(m_rows.begin(), m_rows.end(), m_baseID) == m_rows.end())
    RegisterCurrency(m_baseID, false);
  m_rows.clear();
  m_highlighted.clear();
  m_updateQueue.clear();
}

BOOL CKorvixExchangeRateRpt::EnableUpdateHint(BOOL enable) {
  if ((enable != FALSE) == (m_bUpdateHint != FALSE)) return TRUE;
  if (!enable && m_nHintTimer) {
    for (const auto& [id, tick] : m_updateQueue) {
      m_highlighted.erase(id);
      RedrawCommodityRow(id);
    }
    m_updateQueue.clear();
  }
  m_bUpdateHint = enable;
  return TRUE;
}


int CKorvixExchangeRateRpt::IsInCurrentViewItem(UINT commodity) {
  if (!GetSafeHwnd()) return -1;
  const int top = GetTopIndex();
  const int last = std::min(top + GetCountPerPage(), static_cast<int>(m_rows.size()) - 1);
  for (int row = std::max(top, 0); row <= last; ++row)
    if (m_rows[static_cast<size_t>(row)] == commodity) return row;
  return -1;
}

void CKorvixExchangeRateRpt::RedrawCommodityRow(UINT commodity) {
  const int row = IsInCurrentViewItem(commodity);
  if (row >= 0) RedrawItems(row, row);
}

LRESULT CKorvixExchangeRateRpt::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 0;
  const UINT commodity = static_cast<UINT>(wParam);
  ExchangeBidAsk::TakeLatestInto(m_currencies, commodity, DataTriggerMask(lParam));
  if (m_bUpdateHint) {
    m_highlighted.insert(commodity);
    m_updateQueue.emplace_back(commodity, ::GetTickCount());
    if (!m_nHintTimer) {
      SetTimer(kHintTimer, kHintMs, nullptr);
      m_nHintTimer = static_cast<int>(kHintTimer);
    }
  }
  // Every row's New Taiwan dollar rates are divided by the base's: a row whose own quote stays
  // (the US dollar's never moves) would keep the figure, or the dash, of the base before.
  if (commodity == m_baseID && GetSafeHwnd() && !m_rows.empty())
    RedrawItems(std::max(GetTopIndex(), 0), static_cast<int>(m_rows.size()) - 1);
  else
    RedrawCommodityRow(commodity);
  return 0;
}

void CKorvixExchangeRateRpt::OnTimer(UINT_PTR id) {
  if (id != kHintTimer) return;
  const DWORD now = ::GetTickCount();
  while (!m_updateQueue.empty() && now - m_updateQueue.front().second > 1000) {
    const UINT commodity = m_updateQueue.front().first;
    m_updateQueue.pop_front();
    m_highlighted.erase(commodity);
    RedrawCommodityRow(commodity);
  }
  if (m_updateQueue.empty()) {
    KillTimer(kHintTimer);
    m_nHintTimer = 0;
  }
}

void CKorvixExchangeRateRpt::ExchangeBase(UINT column, std::map<UINT, SCurrencyInfo>::const_iterator entry,
                                          CString& text) const {
  const auto base = m_currencies.find(m_baseID);
  if (base == m_currencies.end() || base->second.buy == 0 || IsRateSpecial(base->second.buy) ||
      IsRateSpecial(base->second.sell)) {
    VeskUtility::NumberFormatA(text, LONG(0), LONG(0), LONG(1), TRUE);
    return;
  }
  const SCurrencyInfo& b = base->second;
  const SCurrencyInfo& e = entry->second;
  const float baseRate = static_cast<float>(b.buy) / static_cast<float>(b.divisor);
  const float rate = static_cast<float>(e.buy) / static_cast<float>(e.divisor);
  float value = baseRate / rate;
  if (column == 4) value = (static_cast<float>(e.sell) / static_cast<float>(e.buy)) * (baseRate / rate);
  VeskUtility::NumberFormatA(text, static_cast<LONG>(value * 10000.0), LONG(4), LONG(10000), TRUE);
}

CString CKorvixExchangeRateRpt::GetCellText(int row, int column) const {
  CString text;
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return text;
  const UINT id = m_rows[static_cast<size_t>(row)];
  const auto entry = m_currencies.find(id);
  if (entry == m_currencies.end()) return text;
  const SCurrencyInfo& e = entry->second;
  switch (column) {
    case 0:
      if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) {
        text = commodity->GetName();
        VeskUtility::CommodityNameFormatA(text);
      }
      break;
    case 1:
    case 2: {
      const long value = column == 1 ? e.buy : e.sell;
      if (!IsRateSpecial(value))
        VeskUtility::NumberFormatA(text, static_cast<LONG>(value), static_cast<LONG>(e.decimals),
                                   static_cast<LONG>(e.divisor), TRUE);
      break;
    }
    case 3:
    case 4: {
      const long value = column == 3 ? e.buy : e.sell;
      if (value != 0 && !IsRateSpecial(value)) ExchangeBase(static_cast<UINT>(column), entry, text);
      break;
    }
    default:
      break;
  }
  return text;
}


void CKorvixExchangeRateRpt::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  CVeskPalette* palette = RatePalette();
  const bool defaultLayout = !palette || palette->IsDefaultLayout();
  COLORREF background = defaultLayout ? RateColor(177) : palette->GetLayoutColor(item % 2 ? 4 : 3);
  const UINT id = item < m_rows.size() ? m_rows[item] : 0xFFFFFFFFu;
  if (m_highlighted.count(id)) background |= RateColor(238);
  CRect fill(*cellRect);
  fill.left += 1;
  fill.top += 1;
  dc->FillSolidRect(&fill, background);
  dc->SetBkMode(TRANSPARENT);
  const CString text = GetCellText(static_cast<int>(item), static_cast<int>(subItem));
  CRect rect(*cellRect);
  if (subItem == 0) {
    dc->SetTextColor(defaultLayout ? (palette ? palette->GetMarketTypeFgColor(kRateAbulaMarket) : 0)
                                   : palette->GetLayoutColor(5));
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    return;
  }
  dc->SetTextColor(RateColor(subItem <= 2 ? 298 : 314));
  rect.DeflateRect(2, 1, 2, 0);
  dc->DrawText(text, &rect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

int CKorvixExchangeRateRpt::ColumnWeight(int column) const {
  return column >= 0 && column < kColumnCount ? kRateWeights[column] : 2;
}

void CKorvixExchangeRateRpt::ReSizeFieldWidthAndFont() {
  CRect client;
  GetClientRect(&client);
  CHeaderCtrl* header = SplitColumnWidths(client);
  if (!header) return;
  const int columns = header->GetItemCount();

  int level = kRateStartLevel;
  CFont* font = nullptr;
  CClientDC dc(this);
  for (int i = 0; i < columns && i < kColumnCount; ++i) {
    CRect item;
    header->GetItemRect(i, &item);
    // The column holds its caption's words and what its rows show: every name listed, and a
    // rate of five whole digits (a dollar in rupiah) with its four decimals.
    std::vector<CString> words = RateHeaderWords(kRateHeaders[i]);
    if (i == 0) {
      for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) words.push_back(GetCellText(row, 0));
    } else {
      words.push_back(CString("00000.0000"));
    }
    for (const CString& word : words) {
      for (int tried = level; tried >= kRateLastLevel; --tried) {
        font = m_font.GetLevelFont(static_cast<unsigned>(tried));
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        const CSize size = dc.GetTextExtent(word);
        if (old) dc.SelectObject(old);
        if (size.cx + 4 <= item.Width()) {
          level = tried;
          break;
        }
        level = tried;
      }
    }
  }
  // The table has no pager: every currency's row must stand whole in it, so a smaller face is
  // taken rather than a row the bottom would hide.
  const int rows = static_cast<int>(m_rows.size());
  CRect headerRect;
  header->GetWindowRect(&headerRect);
  const int headerPad = headerRect.Height() - GetCurFontHeight();
  for (; font && level > kRateLastLevel && rows > 0; --level) {
    long width = 0, height = 0;
    CalcFontWidthHeight(&width, &height, font, &dc);
    const int line = std::abs(static_cast<int>(height));
    if (headerPad + line + rows * (line + GetRowHeightPending()) <= client.Height()) break;
    font = m_font.GetLevelFont(static_cast<unsigned>(level - 1));
  }
  if (!font || font == m_pCurrentFont) return;
  LOGFONT now{}, before{};
  font->GetLogFont(&now);
  if (m_pCurrentFont) m_pCurrentFont->GetLogFont(&before);
  m_pCurrentFont = font;
  if (m_pCurrentFont && now.lfHeight == before.lfHeight) return;
  header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  DoMeasureItem();
}




