#include "CKorvixMultiHeaderListCtrl.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "VeskDataInterface.h"
#include "platform/PaintDC.h"

namespace {

struct SMultiHeaderKey {
  const char* key;
  const char* caption;
  int type;
};

// Every COL_ key in table order with its header caption and field.
const SMultiHeaderKey kMultiHeaderKeys[] = {
    {"COL_STOCK_NAME", "證  券\n名  稱", 1},
    {"COL_STOCK_SYMBOL", "證  券\n代  號", 2},
    {"COL_ISSUE_VOLUMN", "發    行\n張    數", 3},
    {"COL_INVESTMENT_AVAILIABLE_RATIO", "尚    可\n投資比例", 4},
    {"COL_FOREIGN_NET_BUY_SELL", "外資買賣\n超 張 數", 5},
    {"COL_SHAREHOLDING_RATIO", "持  有\n比  例", 6},
    {"COL_INVESTMENT_AVAILIABLE_VOLUMN", "尚    可\n投資張數", 7},
    {"COL_INVESTOR_SHAREHOLDING_VOLUMN", "外國法人及自然\n人目前持有張數", 8},
    {"COL_STOCK_STATUS", "證  券\n狀  態", 9},
    {"COL_STOCK_NAME_S", "股  名", 10},
    {"COL_STOCK_SYMBOL_S", "代  號", 11},
    {"COL_FINANCE_LEFT", "資餘額", 12},
    {"COL_FINANCE_INCREASE", "資增量", 13},
    {"COL_FINANCE_USING", "資用率", 14},
    {"COL_BEARISH_LEFT", "券餘額", 15},
    {"COL_BEARISH_INCREASE", "券增量", 16},
    {"COL_BEARISH_USING", "券用率", 17},
    {"COL_FINANCING_RATIO", "券資比", 18},
    {"COL_CLOSE_PRICE", "收盤", 19},
    {"COL_PRICE_RATE", "漲跌幅", 20},
    {"COL_FINANCE_BUY", "資 買", 21},
    {"COL_FINANCE_SELL", "資 賣", 22},
    {"COL_FINANCE_PAYBACK", "現 償", 23},
    {"COL_BEARISH_BUY", "券 買", 24},
    {"COL_BEARISH_SELL", "券 賣", 25},
    {"COL_BEARISH_PAYBACK", "券 償", 26},
    {"COL_FINANCE_BEARISH_DIFF", "資券相抵", 27},
    {"COL_MEMO", "備 註", 28},
    {"COL_BORKET_NAME", "券商名稱", 29},
    {"COL_BUY_VOLUNM", "買進量", 30},
    {"COL_BUY_PRICE_AVG", "買進均價", 31},
    {"COL_SELL_VOLUNM", "賣出量", 32},
    {"COL_SELL_PRICE_AVG", "賣出均價", 33},
    {"COL_VOLUNM_DIFF", "差 量", 34},
    {"COL_AVG_IN_TOTAL_VOLUNM", "佔成交總量%", 35},
    {"COL_TOTAL_VOLUNM", "買賣總量", 36},
    {"COL_BUY_VOLUNM_S", "買 超", 37},
    {"COL_BUY_AMOUNT", "買進金額(千)", 38},
    {"COL_SELL_VOLUNM_S", "賣 超", 39},
    {"COL_SELL_AMOUNT", "賣出金額(千)", 40},
    {"COL_TOTAL_VOLUNM_S", "成交量", 41},
    {"COL_TOP_STOCK_NAME", "股  票\n名  稱", 45},
    {"COL_TOP_STOCK_SYMBOL", "股  票\n代  號", 46},
    {"COL_TOP_BROKER_NAME", "券  商\n名  稱", 47},
    {"COL_TOP_BROKER_BUYVOL", "買  進\n張  數", 48},
    {"COL_TOP_BROKER_SELVOL", "賣  出\n張  數", 49},
    {"COL_TOP_BROKER_VOLDIFF", "買  賣\n差  額", 50},
    {"COL_TOP_BROKER_VOLTOTAL", "買  賣\n總  額", 51},
    {"COL_TOP_BROKER_VOLRATIO", "佔成交\n總量%", 52},
    {"COL_TOP_BROKER_BUYBRKCNT", "受託買進\n券商家數", 53},
    {"COL_TOP_BROKER_SELBRKCNT", "受託賣出\n券商家數", 54},
    {"COL_TOP_BROKER_BUYAVG", "券商平均\n買進張數", 55},
    {"COL_TOP_BROKER_SELAVG", "券商平均\n賣出張數", 56},
    {"COL_INVESTOR_SHAREHOLDING_VOLUMN1", "持有張數", 8},
    {"COL_SHAREHOLDING_RATIO1", "持有比", 6},
    {"COL_INVESTMENT_AVAILIABLE_VOLUMN1", "尚可投資張數", 7},
    {"COL_NULL", " ", 0},
};

const SMultiHeaderKey* MultiHeaderKeyByKey(const CString& key) {
  for (const SMultiHeaderKey& entry : kMultiHeaderKeys)
    if (key == entry.key) return &entry;
  return nullptr;
}

const SMultiHeaderKey* MultiHeaderKeyByCaption(const CString& caption) {
  for (const SMultiHeaderKey& entry : kMultiHeaderKeys)
    if (caption == entry.caption) return &entry;
  return nullptr;
}

// The first `most` characters (not bytes) of a UTF-8 text.
CString MultiHeaderLeadingCharacters(const CString& text, int most) {
  const char* s = text.GetString();
  int bytes = 0, characters = 0;
  const int length = text.GetLength();
  while (bytes < length && characters < most) {
    ++bytes;
    while (bytes < length && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) ++bytes;
    ++characters;
  }
  return text.Left(bytes);
}

std::vector<CString> MultiHeaderCaptionLines(const CString& caption) {
  std::vector<CString> lines;
  int start = 0;
  for (;;) {
    const int cut = caption.Find('\n', start);
    if (cut < 0) {
      lines.push_back(caption.Mid(start));
      return lines;
    }
    lines.push_back(caption.Mid(start, cut - start));
    start = cut + 1;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMultiHeaderListCtrl, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixMultiHeaderListCtrl, CVeskListCtrl)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(kColumnChangedMessage, OnColumnChanged)
END_MESSAGE_MAP()

CKorvixMultiHeaderListCtrl::CKorvixMultiHeaderListCtrl() : m_lineFont(this) {}

CString CKorvixMultiHeaderListCtrl::CaptionOfKey(const CString& key) {
  const SMultiHeaderKey* entry = MultiHeaderKeyByKey(key);
  return entry ? CString(entry->caption) : CString();
}

CKorvixMultiHeaderListCtrl::EFieldType CKorvixMultiHeaderListCtrl::FieldTypeOfKey(const CString& key) {
  const SMultiHeaderKey* entry = MultiHeaderKeyByKey(key);
  return entry ? static_cast<EFieldType>(entry->type) : eFieldNone;
}

int CKorvixMultiHeaderListCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  SetHeaderBkColor(DisplayPaletteColor(177));
  m_pHeaderFont = m_lineFont.GetLevelFont(kHeaderFontLevel);
  if (m_pHeaderFont) {
    GetVeskHeader().SetFont(m_pHeaderFont);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pHeaderFont->GetSafeHandle()), 0);
  }
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    SetCursorColor(palette->GetLayoutColor(7));
  SetMultiLineNum(2);
  return 0;
}

void CKorvixMultiHeaderListCtrl::SetMultiLineNum(int rows) {
  CVeskColorfulHeaderCtrl& header = GetVeskHeader();
  if (rows < 2) {
    header.SetMultiLineNum(1);
    header.SetTextStyle(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    header.SetMultiLineNum(rows);
    header.SetTextStyle(DT_CENTER | DT_NOPREFIX);
  }
  if (header.GetSafeHwnd()) header.Invalidate();
}

void CKorvixMultiHeaderListCtrl::InitDefaultColumn(const std::deque<SColumn>& columns) {
  m_defaultColumns.clear();
  m_defaultCaptions.clear();
  for (const SColumn& column : columns) {
    const SMultiHeaderKey* entry = MultiHeaderKeyByKey(column.strKey);
    if (!entry) continue;
    m_defaultColumns.push_back(column);
    m_defaultCaptions.push_back(entry->caption);
  }
}

void CKorvixMultiHeaderListCtrl::SetDefaultColumn() {
  while (GetColumnCount() > 0) DeleteColumn(0);
  m_displayCaptions.clear();
  m_currentWeights.clear();
  const int unit = std::max(1, GetCurFontWidth());
  for (size_t i = 0; i < m_defaultColumns.size(); ++i) {
    InsertColumn(static_cast<int>(i), m_defaultCaptions[i], LVCFMT_CENTER, m_defaultColumns[i].nWeight * unit);
    m_displayCaptions.push_back(m_defaultCaptions[i]);
    m_currentWeights.push_back(m_defaultColumns[i].nWeight);
  }
  SendMessage(kColumnChangedMessage, 0, 0);
}

LRESULT CKorvixMultiHeaderListCtrl::OnColumnChanged(WPARAM, LPARAM) {
  FitColumnsAndHeaderFont();
  return 1;
}

void CKorvixMultiHeaderListCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  FitColumnsAndHeaderFont();
}

void CKorvixMultiHeaderListCtrl::FitColumnsAndHeaderFont() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  const int n = static_cast<int>(m_currentWeights.size());
  if (width <= 0 || n == 0 || GetColumnCount() != n) return;
  int sum = 0;
  for (int weight : m_currentWeights) sum += weight;
  if (sum <= 0) return;
  std::vector<int> widths(static_cast<size_t>(n));
  int used = 0;
  for (int i = 0; i + 1 < n; ++i) {
    widths[static_cast<size_t>(i)] = (width / sum) * m_currentWeights[static_cast<size_t>(i)] + (width % sum) / n;
    used += widths[static_cast<size_t>(i)];
  }
  widths[static_cast<size_t>(n - 1)] = width - used + 1;
  for (int i = 0; i < n; ++i)
    if (GetColumnWidth(i) != widths[static_cast<size_t>(i)]) SetColumnWidth(i, widths[static_cast<size_t>(i)]);

  // The largest header font, from level 26 down to 18, in which every caption line fits its column.
  CClientDC dc(this);
  int level = kHeaderFontLevel;
  CFont* font = nullptr;
  for (; level >= kSmallestHeaderFontLevel; --level) {
    font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) break;
    CFont* old = dc.SelectObject(font);
    bool fits = true;
    for (int i = 0; i < n && fits; ++i)
      for (const CString& line : MultiHeaderCaptionLines(m_displayCaptions[static_cast<size_t>(i)]))
        if (dc.GetTextExtent(line).cx + 4 > widths[static_cast<size_t>(i)]) fits = false;
    dc.SelectObject(old);
    if (fits || level == kSmallestHeaderFontLevel) break;
  }
  if (font && font != m_pHeaderFont) {
    m_pHeaderFont = font;
    GetVeskHeader().SetFont(font);
    DoMeasureItem();
  }
}

CKorvixMultiHeaderListCtrl::EFieldType CKorvixMultiHeaderListCtrl::GetSubItemType(unsigned column) const {
  if (column >= m_displayCaptions.size()) return eFieldNone;
  const SMultiHeaderKey* entry = MultiHeaderKeyByCaption(m_displayCaptions[column]);
  return entry ? static_cast<EFieldType>(entry->type) : eFieldNone;
}

CString CKorvixMultiHeaderListCtrl::GetCommodityName(CString symbol) const {
  symbol.Trim();
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return symbol;
  CString name = commodity->GetName();
  VeskUtility::CommodityNameFormatA(name);
  return name;
}

CString CKorvixMultiHeaderListCtrl::GetBrokerName(CString brokerId) const {
  brokerId.Trim();
  CString name = VeskDataLib::QueryBrokerNameByBrokerId(brokerId.Left(3));
  name.Replace("    ", "　　");
  name.Replace(" ", "  ");
  return name;
}

CString CKorvixMultiHeaderListCtrl::GetStockStateStr(char status) const { return status == ' ' ? "正 常" : ""; }

void CKorvixMultiHeaderListCtrl::GetCommodityColor(CString symbol, DWORD& text, DWORD& background) const {
  symbol.Trim();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (!commodity) {
    text = DisplayPaletteColor(180);
    background = DisplayPaletteColor(181);
    return;
  }
  COLORREF textColor = 0, backgroundColor = 0;
  CommodityHelper::GetCommodityColor(commodity, textColor, backgroundColor, 0);
  text = textColor;
  background = backgroundColor;
}

void CKorvixMultiHeaderListCtrl::WriteHeaderCaption(int column, const CString& caption) {
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = const_cast<LPSTR>(caption.GetString());
  item.cchTextMax = caption.GetLength();
  GetVeskHeader().SetItem(column, &item);
  GetVeskHeader().Invalidate();
}

void CKorvixMultiHeaderListCtrl::ClearColumnSortedSign(int column) {
  GetVeskHeader().RemoveAllColumnBkColor();
  if (column < 0 || column >= static_cast<int>(m_displayCaptions.size())) return;
  WriteHeaderCaption(column, m_displayCaptions[static_cast<size_t>(column)]);
}

void CKorvixMultiHeaderListCtrl::SetColumnSortedSign(int column, int direction) {
  if (column < 0 || column >= static_cast<int>(m_displayCaptions.size())) return;
  const CString& caption = m_displayCaptions[static_cast<size_t>(column)];
  if (direction == 1 || direction == 2) {
    WriteHeaderCaption(column, CString(direction == 1 ? "▲" : "▼") + caption);
    GetVeskHeader().SetColumnBkColor(column, DisplayPaletteColor(326));
    return;
  }
  WriteHeaderCaption(column, MultiHeaderLeadingCharacters(caption, 49));
}

int CKorvixMultiHeaderListCtrl::GetCurPage() {
  const int perPage = GetCountPerPage();
  if (perPage <= 0) return 0;
  const int last = std::min(GetTopIndex() + perPage, GetItemCount());
  return (last + perPage - 1) / perPage;
}

int CKorvixMultiHeaderListCtrl::GetTotalPage() {
  const int perPage = GetCountPerPage();
  if (perPage <= 0) return 0;
  return (GetItemCount() + perPage - 1) / perPage;
}

int CKorvixMultiHeaderListCtrl::RowHeightOfTop() {
  CRect row;
  if (!GetItemRect(GetTopIndex(), &row, LVIR_LABEL)) return 0;
  return row.Height();
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToFirstPage() {
  SendMessage(WM_VSCROLL, SB_TOP, 0);
  return 1;
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToLastPage() {
  SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  return 1;
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToPriorPage() {
  const int rows = std::min(GetTopIndex(), GetCountPerPage());
  if (rows > 0) Scroll(CSize(0, -rows * RowHeightOfTop()));
  return 1;
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToNextPage() {
  const int perPage = GetCountPerPage();
  if (GetTopIndex() + perPage >= GetItemCount()) return 0;
  Scroll(CSize(0, perPage * RowHeightOfTop()));
  return 1;
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToPriorItem() {
  StepSelectionWithinPage(false);
  return 1;
}

int CKorvixMultiHeaderListCtrl::Kor_MoveToNextItem() {
  StepSelectionWithinPage(true);
  return 1;
}

// A selection off the page lands on its top row; on the page it steps one row, wrapping at the
// page's ends.
void CKorvixMultiHeaderListCtrl::StepSelectionWithinPage(bool forward) {
  const int count = GetItemCount();
  if (count <= 0) return;
  const int top = GetTopIndex();
  const int last = std::min(top + GetCountPerPage(), count) - 1;
  const int selected = GetSelectedItem();
  if (selected < top || selected > last)
    SetSelectedItem(top);
  else if (forward)
    SetSelectedItem(selected == last ? top : selected + 1);
  else
    SetSelectedItem(selected == top ? last : selected - 1);
}

LRESULT CKorvixMultiHeaderListCtrl::OnVeskSetFont(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  if (!font) return 1;
  SetRedraw(FALSE);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), FALSE);
  SetFixedColumnWidth(0);
  FitColumnsAndHeaderFont();
  SetRedraw(TRUE);
  Invalidate();
  DoMeasureItem();
  return 1;
}
