#include "CVeskOptionReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "GroupedNumberFormat.h"
#include "VeskDrawing.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskCellClick.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFieldPriceText.h"
#include "VeskFieldSortRules.h"
#include "VeskFieldsConstants.h"
#include "VeskReportMessages.h"
#include "platform/Clock.h"
#include "platform/Controls/BasicControls.h"
#include "platform/FrameWnd.h"
#include "platform/WinApp.h"

namespace {

using namespace VeskFieldId;

// Room left at the sides of a column's caption.
constexpr int kCaptionMargin = 4;

constexpr unsigned kOptNoID = 0xFFFFFFFFu;
constexpr uint32_t kOptIVField = OptionValuation::ImpliedVolatility;
constexpr uint32_t kOptContractStatus = Warning::ContractStatus;
constexpr uint32_t kOptMargin = OptionValuation::Margin;
constexpr uint32_t kOptPremium = OptionValuation::Premium;
constexpr uint32_t kOptCompose = OptionValuation::Compose;
constexpr uint32_t kOptArbitrage = OptionValuation::ArbitrageSpread;

CVeskPalette* OptPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
bool OptPlainLayout() {
  CVeskPalette* p = OptPalette();
  return p && p->GetLayoutGroupIndex() != 0;
}
COLORREF OptColour(uint32_t entry) {
  CVeskPalette* p = OptPalette();
  return p ? p->GetColor(entry) : 0;
}
COLORREF OptLayoutColour(uint32_t item) {
  CVeskPalette* p = OptPalette();
  return p ? p->GetLayoutColor(item) : 0;
}

long OptStrikeDot(const CVeskCommodity* c) {
  const LONG d = CommodityHelper::GetStrikePriceDot(c);
  return d < 0 ? 0 : d;
}

double OptPow10(long d) {
  double r = 1;
  for (long i = 0; i < d; ++i) r *= 10;
  return r;
}

// The identifiers of one sector group of the market.
std::vector<unsigned> OptSectorIds(int market, int sectorIndex) {
  const uint32_t sector = static_cast<uint32_t>(sectorIndex);
  std::vector<unsigned> ids(VeskDataLib::GetSectorGroupCommodityIDCount(market, sector));
  if (!ids.empty())
    ids.resize(VeskDataLib::GetSectorGroupCommodityIDRange(market, sector, 0, ids.data(), static_cast<uint32_t>(ids.size())));
  return ids;
}

// The calls and puts among `ids` that `keep` takes, paired under `keyOf`, in key order; a side
// that is missing stays kOptNoID.
template <class Keep, class KeyOf>
std::map<long, std::pair<unsigned, unsigned>> OptCallPutPairs(const std::vector<unsigned>& ids, Keep keep,
                                                              KeyOf keyOf) {
  std::map<long, std::pair<unsigned, unsigned>> pairs;
  for (unsigned id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c || !keep(c)) continue;
    auto& slot = pairs.try_emplace(keyOf(c), kOptNoID, kOptNoID).first->second;
    (CommodityHelper::GetCallPut(c) == 'C' ? slot.first : slot.second) = id;
  }
  return pairs;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskOptionReport, CVeskOptionReportBase)

BEGIN_MESSAGE_MAP(CVeskOptionReport, CVeskOptionReportBase)
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_NCCALCSIZE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChangedOption)
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
END_MESSAGE_MAP()

CVeskOptionReport::~CVeskOptionReport() { delete m_pGridPen2; }

// ---- columns ----

void CVeskOptionReport::SetTotalColumns(const std::vector<enumFieldType>& fields, const std::vector<int>& widths) {
  ClearFieldObjects();
  m_total = fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (m_fieldObjects.Has(fields[i])) continue;
    CVeskFieldsClass* object = m_fieldObjects.Ensure(fields[i]);
    if (object && i < widths.size()) object->SetFieldWidth(widths[i]);
  }
  m_fieldObjects.Ensure(kDummyField);
}

void CVeskOptionReport::SetMidleFieldType(enumFieldType field) {
  m_middleField = field;
  if (CVeskFieldsClass* object = m_fieldObjects.Ensure(field)) object->SetFieldWidth(5);
}

void CVeskOptionReport::SetColumns(const std::vector<enumFieldType>&, const std::vector<enumFieldType>& floating) {
  if (GetSafeHwnd())
    for (int n = GetColumnCount(); n > 0; --n) DeleteColumn(0);
  m_floating.clear();
  for (enumFieldType field : floating)
    if (GetFieldsClass(field)) m_floating.push_back(field);
  m_nFirstMovable = 0;
  ResizeProcess(FALSE);
}

CString CVeskOptionReport::CaptionOf(int column) const {
  if (column < 0 || static_cast<size_t>(column) >= m_displayed.size()) return CString();
  auto over = m_captionOverrides.find(column);
  CString caption;
  if (over != m_captionOverrides.end()) {
    caption = over->second;
  } else {
    const enumFieldType field = m_displayed[static_cast<size_t>(column)];
    const CVeskFieldsClass* object = GetFieldsClass(field);
    caption = object ? object->GetColumnName() : "";
    if ((field == kOptCompose || field == kOptArbitrage) && caption.Find("%s") >= 0) {
      CString formatted;
      formatted.Format(caption.GetString(), column < m_nMiddle ? "買進" : "賣出");
      caption = formatted;
    }
  }
  const enumFieldType field = m_displayed[static_cast<size_t>(column)];
  if (m_sortState != 0 && field == m_sortField) {
    const bool middle = column == m_nMiddle;
    const bool onSide = middle ? m_bAllowSort != FALSE
                               : (m_sortSide == 'C' ? column < m_nMiddle : column > m_nMiddle);
    if (onSide) caption = CString(m_sortState == 1 ? STR_SORT_SIGN_1 : STR_SORT_SIGN_2) + caption;
  }
  return caption;
}

void CVeskOptionReport::RefreshCaptions() {
  if (!GetSafeHwnd()) return;
  for (int column = 0, n = std::min(GetColumnCount(), static_cast<int>(m_displayed.size())); column < n; ++column) {
    const CString caption = CaptionOf(column);
    LVCOLUMN item{};
    item.mask = LVCF_TEXT;
    item.pszText = const_cast<char*>(caption.GetString());
    SetColumn(column, &item);
  }
}

// Both halves take the movable columns that fit, the calls mirrored in display mode 1; the
// width left over is shared out, the middle column taking the remainder.
void CVeskOptionReport::ResizeProcess(BOOL reset) {
  if (reset) m_nFirstMovable = m_captionOverrides.empty() ? 1 : 0;
  if (m_nFirstMovable > static_cast<int>(m_floating.size())) m_nFirstMovable = 0;
  const int cw = CharWidth();
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd()) GetClientRect(&client);
  const CVeskFieldsClass* middleObject = GetFieldsClass(m_middleField);
  const int middleChars = middleObject ? middleObject->GetFieldWidth() : 5;
  // A column is at least as wide as its caption: a field of five half-width characters is
  // narrower than a three-character caption such as 成交量 in the list's own font.
  std::unique_ptr<CClientDC> measure = GetSafeHwnd() ? std::make_unique<CClientDC>(this) : nullptr;
  CFont* listFont = GetSafeHwnd() ? GetFont() : nullptr;
  CFont* oldFont = measure && listFont ? measure->SelectObject(listFont) : nullptr;
  const auto columnWidth = [&](const CVeskFieldsClass* object) {
    const int chars = cw * (object ? object->GetFieldWidth() : 0);
    if (!measure || !object || !object->GetColumnName()) return chars;
    const CString caption(object->GetColumnName());
    return std::max(chars, static_cast<int>(measure->GetTextExtent(caption).cx) + kCaptionMargin);
  };
  const int middleWidth = middleObject ? columnWidth(middleObject) : cw * middleChars;
  int half = (client.Width() - middleWidth) / 2;
  std::vector<enumFieldType> taken;
  for (size_t i = static_cast<size_t>(m_nFirstMovable); i < m_floating.size(); ++i) {
    const CVeskFieldsClass* object = GetFieldsClass(m_floating[i]);
    const int width = columnWidth(object);
    if (width <= half) {
      taken.push_back(m_floating[i]);
      half -= width;
    }
  }
  if (GetSafeHwnd())
    for (int n = GetColumnCount(); n > 0; --n) DeleteColumn(0);
  m_displayed.clear();
  std::vector<enumFieldType> callSide = taken;
  if (m_nDisplayMode == 1) std::reverse(callSide.begin(), callSide.end());
  m_displayed = callSide;
  m_displayed.push_back(m_middleField);
  m_displayed.insert(m_displayed.end(), taken.begin(), taken.end());
  m_nMiddle = static_cast<int>(callSide.size());
  if (!GetSafeHwnd()) return;
  GetVeskHeader().RemoveAllColumnBkColor();
  GetVeskHeader().RemoveAllColumnTextColor();
  const int leftover = half > 0 ? 2 * half : 0;
  const int count = static_cast<int>(m_displayed.size());
  const int share = count ? leftover / count : 0;
  const int remainder = count ? leftover % count : 0;
  const bool plain = OptPlainLayout();
  const COLORREF headerBk = plain ? OptLayoutColour(2) : (m_crHeaderBk <= 0xFFFFFF ? m_crHeaderBk : OptColour(322));
  const COLORREF headerText = plain ? OptLayoutColour(1) : OptColour(298);
  for (int column = 0; column < count; ++column) {
    const enumFieldType field = m_displayed[static_cast<size_t>(column)];
    const CVeskFieldsClass* object = GetFieldsClass(field);
    int width = columnWidth(object) + share;
    if (column == m_nMiddle) {
      width += remainder;
      m_nStrikeWidth = width;
    }
    InsertColumn(column, CaptionOf(column), LVCFMT_CENTER, width);
    GetVeskHeader().SetColumnBkColor(column, headerBk);
    GetVeskHeader().SetColumnTextColor(column, headerText);
  }
  if (oldFont) measure->SelectObject(oldFont);
  RefreshCaptions();
  if (m_pHScroll) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = (count - 1) / 2;
    info.nMax = static_cast<int>(m_floating.size()) + 1;
    info.nPage = 2;
    info.nPos = reset ? 0 : m_pHScroll->GetScrollPos() + m_nFirstMovable;
    m_pHScroll->SetScrollInfo(&info);
  }
  Invalidate();
}

void CVeskOptionReport::SetDislMode(int mode) {
  m_nDisplayMode = mode;
  ResizeProcess(FALSE);
}

void CVeskOptionReport::SyncFieldWidth() {
  const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  const int cw = fonts ? static_cast<int>(fonts->GetUnitWidth()) : CharWidth();
  if (GetSafeHwnd())
    for (int column = 0; column < GetColumnCount() && static_cast<size_t>(column) < m_displayed.size(); ++column) {
      const CVeskFieldsClass* object = GetFieldsClass(m_displayed[static_cast<size_t>(column)]);
      SetColumnWidth(column, cw * (object ? object->GetFieldWidth() : 0));
    }
  ResizeProcess(FALSE);
}

void CVeskOptionReport::ChangeHeaderColor() {
  if (!GetSafeHwnd()) return;
  const bool plain = OptPlainLayout();
  for (int column = 0; column < static_cast<int>(m_displayed.size()); ++column) {
    GetVeskHeader().SetColumnBkColor(column, plain ? OptLayoutColour(2) : OptColour(322));
    GetVeskHeader().SetColumnTextColor(column, plain ? OptLayoutColour(1) : OptColour(298));
  }
  GetVeskHeader().Invalidate();
}

void CVeskOptionReport::ChangeColumnText(int column, const CString& text) {
  m_captionOverrides[column] = text;
  RefreshCaptions();
}

void CVeskOptionReport::LeftScroll(int count) {
  const int before = m_nFirstMovable;
  m_nFirstMovable = std::max(0, m_nFirstMovable - count);
  if (m_nFirstMovable == before) return;
  ResizeProcess(FALSE);
  if (m_pHScroll) m_pHScroll->SetScrollPos((GetFloatColumnCount() - 1) / 2 + m_nFirstMovable);
}

void CVeskOptionReport::RightScroll(int count) {
  const int before = m_nFirstMovable;
  const int last = std::max(0, static_cast<int>(m_floating.size()) - 1);
  m_nFirstMovable = std::min(last, m_nFirstMovable + count);
  if (m_nFirstMovable == before) return;
  ResizeProcess(FALSE);
  if (m_pHScroll) m_pHScroll->SetScrollPos((GetFloatColumnCount() - 1) / 2 + m_nFirstMovable);
}

BOOL CVeskOptionReport::GetIsFieldsAllShow(int width) const {
  if (m_nFirstMovable != 0) return FALSE;
  const int cw = CharWidth();
  int need = 0;
  for (enumFieldType field : m_total) {
    const CVeskFieldsClass* object = GetFieldsClass(field);
    if (!object) return FALSE;
    need += 2 * cw * object->GetFieldWidth() + 5;
  }
  return width >= need ? TRUE : FALSE;
}

// ---- series ----

BOOL CVeskOptionReport::SetTFOMarketType(int marketType) {
  if (marketType != eMarketTFO && marketType != eMarketTFO2) return FALSE;
  m_nMarketType = marketType;
  return TRUE;
}

void CVeskOptionReport::AddPairedRow(TOPTITEMINFO row, const std::pair<unsigned, unsigned>& callPut) {
  row.callID = callPut.first;
  row.putID = callPut.second;
  RegisterOption(row.callID, true);
  RegisterOption(row.putID, true);
  m_rows.push_back(row);
}

void CVeskOptionReport::RegisterOption(unsigned id, bool on) {
  if (id == kOptNoID || !GetSafeHwnd()) return;
  if (on) {
    for (auto group : {VeskDataGroup::eOptionAnalyticValuationData, VeskDataGroup::eFuturesPassivateData,
                       VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                       VeskDataGroup::eCommodityWarningData})
      VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
  } else {
    for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                       VeskDataGroup::eOptionAnalyticValuationData, VeskDataGroup::eFuturesPassivateData,
                       VeskDataGroup::eCommodityWarningData})
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, group);
  }
}

void CVeskOptionReport::RegiserData_Underlying() {
  m_nNearRow = m_nNearBelowRow = -1;
  m_bFirstTradeSeen = FALSE;
  m_underlyingID = kOptNoID;
  if (m_rows.empty()) return;
  const unsigned first = m_rows[0].callID != kOptNoID ? m_rows[0].callID : m_rows[0].putID;
  const CVeskCommodity* option = VeskDataLib::QueryCommodity(first);
  if (!option) return;
  const CString symbol = CommodityHelper::GetUnderlyingSymbol(option);
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (id == kOptNoID) return;
  m_underlyingID = id;
  if (GetSafeHwnd()) {
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  }
}

void CVeskOptionReport::RegiserData_ListCPID() {
  for (const TOPTITEMINFO& row : m_rows) {
    RegisterOption(row.callID, true);
    RegisterOption(row.putID, true);
  }
}

void CVeskOptionReport::RegisterFutures(unsigned option) {
  UnRegisterFutureData();
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(option);
  if (!c) return;
  const CString underlying = CommodityHelper::GetUnderlyingSymbol(c);
  if (VeskDataLib::QueryCommodityIDBySymbol(underlying) == kOptNoID) return;
  CString futures;
  if (!CommodityHelper::MakeFutureCalvenorSymbol(underlying, CommodityHelper::GetContractDate(c), futures)) return;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(futures);
  if (id == kOptNoID) return;
  m_futuresID = id;
  if (GetSafeHwnd()) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
}

void CVeskOptionReport::UnRegisterFutureData() {
  if (m_futuresID != kOptNoID && GetSafeHwnd())
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_futuresID, VeskDataGroup::eCommonPriceVolumeData);
  m_futuresID = kOptNoID;
}

void CVeskOptionReport::UnRegistryData() {
  if (GetSafeHwnd()) {
    KillTimer(kResortTimer);
    KillTimer(CVeskUpdateFlashQueue::kTimerId);
    SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    if (m_underlyingID != kOptNoID) {
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_underlyingID, VeskDataGroup::eCommonPassivatePriceVolumeData);
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_underlyingID, VeskDataGroup::eCommonPriceVolumeData);
    }
  }
  for (const TOPTITEMINFO& row : m_loadRows) {
    RegisterOption(row.callID, false);
    RegisterOption(row.putID, false);
  }
  m_flash.Reset();
  m_loadRows.clear();
}

void CVeskOptionReport::UnregisterAll() { UnRegistryData(); }

void CVeskOptionReport::FinishLoad(bool registerRows) {
  if (registerRows) {
    RegiserData_Underlying();
    RegiserData_ListCPID();
  }
  m_loadRows = m_rows;
  if (GetSafeHwnd()) SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
  if (m_sortField != static_cast<enumFieldType>(-1)) SortListdata(m_sortField, m_sortSide, eSortAgain, FALSE);
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVeskOptionReport::SetOptionGroupByContractDate(int sectorIndex, const CString& contractDate) {
  UnregisterAll();
  m_flash.Reset();
  m_rows.clear();
  struct SStrike {
    long strike;
    long dot;
  };
  std::map<double, SStrike> strikes;
  std::map<long, unsigned> calls, puts;
  for (unsigned id : OptSectorIds(m_nMarketType, sectorIndex)) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c || CommodityHelper::GetContractDate(c).CompareNoCase(contractDate) != 0) continue;
    const long dot = OptStrikeDot(c);
    const long strike = CommodityHelper::GetStrikePrice(c);
    strikes.emplace(strike / OptPow10(dot), SStrike{strike, dot});
    (CommodityHelper::GetCallPut(c) == 'C' ? calls : puts).emplace(strike, id);
  }
  if (!strikes.empty()) RegisterFutures(!calls.empty() ? calls.begin()->second : puts.begin()->second);
  for (const auto& [real, s] : strikes) {
    TOPTITEMINFO row;
    VeskUtility::NumberFormatA(row.strikeText, static_cast<LONG>(s.strike), s.dot, VeskUtility::DotToDivisor(s.dot), 1);
    row.strikeValue = real;
    row.strike = s.strike;
    auto c = calls.find(s.strike);
    auto p = puts.find(s.strike);
    row.callID = c == calls.end() ? kOptNoID : c->second;
    row.putID = p == puts.end() ? kOptNoID : p->second;
    m_rows.push_back(row);
  }
  FinishLoad(true);
}

void CVeskOptionReport::SetOptionGroupByMonth(int sectorIndex, long value) {
  UnregisterAll();
  m_flash.Reset();
  m_rows.clear();
  const std::vector<unsigned> ids = OptSectorIds(m_nMarketType, sectorIndex);
  const CVeskCommodity* first = ids.empty() ? nullptr : VeskDataLib::QueryCommodity(ids[0]);
  const long dot = first ? OptStrikeDot(first) : 0;
  const auto byStrike = OptCallPutPairs(
      ids, [value](const CVeskCommodity* c) { return CommodityHelper::GetContractSerise(c) / 100 == value; },
      [](const CVeskCommodity* c) { return CommodityHelper::GetStrikePrice(c); });
  for (const auto& [strike, pair] : byStrike) {
    TOPTITEMINFO row;
    VeskUtility::NumberFormatA(row.strikeText, static_cast<LONG>(strike), dot, VeskUtility::DotToDivisor(dot), 1);
    row.strikeValue = strike / OptPow10(dot);
    row.strike = strike;
    AddPairedRow(row, pair);
  }
  RegiserData_Underlying();
  if (!m_rows.empty()) RegisterFutures(m_rows[0].callID != kOptNoID ? m_rows[0].callID : m_rows[0].putID);
  FinishLoad(false);
}

void CVeskOptionReport::SetOptionGroupByStrikePrice(int sectorIndex, long strike) {
  UnregisterAll();
  m_flash.Reset();
  m_rows.clear();
  const auto bySerial = OptCallPutPairs(
      OptSectorIds(m_nMarketType, sectorIndex),
      [strike](const CVeskCommodity* c) { return CommodityHelper::GetStrikePrice(c) == strike; },
      [](const CVeskCommodity* c) { return CommodityHelper::GetContractSerise(c); });
  for (const auto& [serial, pair] : bySerial) {
    TOPTITEMINFO row;
    row.strikeText = GetMonthName(static_cast<int>(serial % 100));
    // The month rows order by their contract serial.
    row.strikeValue = static_cast<double>(serial);
    row.strike = serial;
    AddPairedRow(row, pair);
  }
  if (!m_rows.empty()) RegisterFutures(m_rows[0].callID != kOptNoID ? m_rows[0].callID : m_rows[0].putID);
  FinishLoad(false);
}

// ---- triggers, flash, near price ----

int CVeskOptionReport::VisibleRowOf(unsigned id) const {
  if (!GetSafeHwnd() || id == kOptNoID) return -1;
  const int top = std::max(GetTopIndex(), 0);
  const int last = std::min(top + GetCountPerPage() - 1, static_cast<int>(m_rows.size()) - 1);
  for (int row = top; row <= last; ++row) {
    const TOPTITEMINFO& r = m_rows[static_cast<size_t>(row)];
    if (r.callID == id || r.putID == id) return row;
  }
  return -1;
}

void CVeskOptionReport::RedrawRowOf(unsigned id) {
  const int row = VisibleRowOf(id);
  if (row >= 0) RedrawItems(row, row);
}

void CVeskOptionReport::RedrawVisibleRows() {
  if (!GetSafeHwnd() || m_rows.empty()) return;
  const int top = GetTopIndex();
  RedrawItems(top, std::min(top + GetCountPerPage(), static_cast<int>(m_rows.size()) - 1));
}

BOOL CVeskOptionReport::EnableUpdateHint(BOOL on) {
  m_bUpdateHint = on;
  if (!on) m_flash.Stop(this, [this](unsigned id) { RedrawRowOf(id); });
  return TRUE;
}

void CVeskOptionReport::SetItemBkColor(long price, BOOL notify) {
  if (price == -1) price = m_underlyingPrice;
  if (price == -1 || price == static_cast<long>(VeskDataGroup::kNoPrice)) return;
  const CVeskCommodity* underlying = VeskDataLib::QueryCommodity(m_underlyingID);
  const long underlyingDot = underlying ? underlying->GetDot() : 0;
  m_nNearRow = m_nNearBelowRow = -1;
  long nearDiff = 0, belowDiff = 0;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const CVeskCommodity* call = VeskDataLib::QueryCommodity(m_rows[i].callID);
    if (!call) continue;
    const long k = underlyingDot - OptStrikeDot(call);
    if (k < 0) continue;
    const long diff = price / static_cast<long>(OptPow10(k)) - m_rows[i].strike;
    if (diff < 0 && (m_nNearRow < 0 || diff >= nearDiff)) {
      m_nNearRow = static_cast<int>(i);
      nearDiff = diff;
    }
    if (diff >= 0 && (m_nNearBelowRow < 0 || diff <= belowDiff)) {
      m_nNearBelowRow = static_cast<int>(i);
      belowDiff = diff;
    }
  }
  if (notify && m_nNearRow >= 0) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_NEAR_PRICE, static_cast<WPARAM>(m_nNearRow), 0);
  }
}

LRESULT CVeskOptionReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const unsigned id = static_cast<unsigned>(wParam);
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eCommonPriceVolumeData && id == m_underlyingID && id != kOptNoID) {
    const auto* record = static_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
    long price = static_cast<long>(VeskDataGroup::kNoPrice);
    bool traded = false;
    if (record) {
      VeskDataGroup::CBaseDataLock pin(record);
      price = record->TradePrice;
      traded = price != static_cast<long>(VeskDataGroup::kNoPrice);
    }
    if (!traded) price = CommodityHelper::GetRefPrice(VeskDataLib::QueryCommodity(id));
    if (price != static_cast<long>(VeskDataGroup::kNoPrice)) {
      m_underlyingPrice = price;
      const BOOL notify = traded && !m_bFirstTradeSeen;
      if (notify) m_bFirstTradeSeen = TRUE;
      SetItemBkColor(-1, notify);
    }
    return 1;
  }
  if (group == VeskDataGroup::eCommonPriceVolumeData || group == VeskDataGroup::eCommodityWarningData ||
      group == VeskDataGroup::eOptionAnalyticValuationData) {
    const int row = VisibleRowOf(id);
    if (row >= 0) {
      if (m_bUpdateHint) m_flash.Add(this, id);
      RedrawItems(row, row);
    }
  }
  return 1;
}

void CVeskOptionReport::OnTimer(UINT_PTR id) {
  if (id == CVeskUpdateFlashQueue::kTimerId) {
    m_flash.OnTimer(this, [this](unsigned expired) { RedrawRowOf(expired); });
  } else if (id == kResortTimer) {
    if (m_bAllowSort) {
      OnTimeSortListdata(m_sortField);
      RedrawVisibleRows();
    } else {
      KillTimer(kResortTimer);
    }
  } else {
    CVeskAdvListCtrl::OnTimer(id);
  }
}

// ---- cells ----

unsigned CVeskOptionReport::CellCommodity(UINT row, UINT column) const {
  if (row >= m_rows.size()) return kOptNoID;
  return static_cast<int>(column) > m_nMiddle ? m_rows[row].putID : m_rows[row].callID;
}

void CVeskOptionReport::ApplyLayoutColour(UINT row, _FIELDINDIRECT& cell) const {
  if (!OptPlainLayout()) return;
  const int kind = cell.nColorKind;
  if (kind == 0 || kind == 2 || kind == 7) cell.clrText = OptLayoutColour(5);
  if (kind != 4 && kind != 6 && kind != 8) cell.clrBk = OptLayoutColour(row % 2 ? 4 : 3);
}

void CVeskOptionReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) {
  if (GetSafeHwnd()) {
    // The owner's skinned scroll bar follows the list's top row.
    const int top = GetTopIndex();
    if (top != m_nLastTop) {
      m_nLastTop = top;
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
    }
  }
  if (row >= m_rows.size() || column >= m_displayed.size()) return;
  const enumFieldType field = m_displayed[column];
  const CVeskFieldsClass* object = GetFieldsClass(field);
  if (!object) return;
  const unsigned id = CellCommodity(row, column);
  const TOPTITEMINFO& item = m_rows[row];
  const bool plain = OptPlainLayout();
  switch (field) {
    case kOptIVField: {
      if (id == kOptNoID) return;
      object->GetFieldIndirect(id, &cell);
      const auto* record = static_cast<const VeskDataGroup::COptionAnalyticValuationData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eOptionAnalyticValuationData));
      if (record) {
        VeskDataGroup::CBaseDataLock pin(record);
        VeskUtility::PriceFormatA(cell.strText, static_cast<LONG>(record->ImpliedVolatility), 6, 2,
                                  VeskUtility::DotToDivisor(2), 1);
      }
      return;
    }
    case kStrikeField:
      object->GetFieldIndirect(kOptNoID, &cell);
      cell.strText = item.strikeText;
      if (static_cast<int>(row) == m_nNearRow || static_cast<int>(row) == m_nNearBelowRow) {
        cell.clrText = RGB(255, 255, 255);
        cell.clrBk = RGB(255, 115, 55);
      } else {
        cell.clrText = plain ? OptLayoutColour(1) : OptColour(220);
        cell.clrBk = plain ? OptLayoutColour(2) : (m_crHeaderBk <= 0xFFFFFF ? m_crHeaderBk : OptColour(322));
      }
      return;
    case kYearMonthField:
      object->GetFieldIndirect(kOptNoID, &cell);
      cell.strText = item.strikeText;
      cell.clrText = plain ? OptLayoutColour(1) : OptColour(222);
      cell.clrBk = plain ? OptLayoutColour(2) : OptColour(223);
      return;
    case kOptContractStatus:
      if (id != kOptNoID) object->GetFieldIndirect(id, &cell);
      return;
    case kOptMargin:
    case kOptPremium: {
      if (id == kOptNoID) return;
      int64_t value = 0;
      const auto* record = static_cast<const VeskDataGroup::COptionAnalyticValuationData*>(
          VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eOptionAnalyticValuationData));
      if (record) {
        VeskDataGroup::CBaseDataLock pin(record);
        value = field == kOptMargin ? record->Margin : record->Premium;
      }
      if (value != 0) value = m_bExcelMode ? m_nExcelUnit / value : value * m_nExcelUnit;
      object->GetFieldIndirect(id, &cell);
      ApplyLayoutColour(row, cell);
      VeskUtility::CommaFormatA(cell.strText, value, 1);
      if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
      return;
    }
    case kDummyField:
      object->GetFieldIndirect(kOptNoID, &cell);
      return;
    default:
      if (id == kOptNoID) {
        cell.strText.Empty();
        cell.clrBk = OptColour(181);
        return;
      }
      object->GetFieldIndirect(id, &cell);
      ApplyLayoutColour(row, cell);
      if (m_bUpdateHint && m_flash.IsFlashing(id)) object->TransformUpdateColor(&cell);
      return;
  }
}

// ---- sorting ----

void CVeskOptionReport::SortListdata(enumFieldType field, char side, EFieldSortType request, BOOL notify) {
  const int oldState = m_sortState;
  m_sortState = 0;
  RefreshCaptions();
  m_sortState = oldState;
  const auto backToLoadOrder = [this] {
    m_rows = m_loadRows;
    m_sortField = static_cast<enumFieldType>(-1);
    m_sortState = 0;
    if (GetSafeHwnd()) KillTimer(kResortTimer);
  };
  if (field == static_cast<enumFieldType>(-1)) {
    backToLoadOrder();
  } else {
    if (field != m_sortField) {
      m_sortState = 0;
      if (GetSafeHwnd()) KillTimer(kResortTimer);
    }
    m_sortField = field;
    m_sortSide = side;
    m_sortState = NextSortState(m_sortState, request);
    if (m_sortState == 0) {
      backToLoadOrder();
    } else {
      if (field == kStrikeField || field == kYearMonthField) {
        const bool ascending = m_sortState == 1;
        std::stable_sort(m_rows.begin(), m_rows.end(), [ascending](const TOPTITEMINFO& a, const TOPTITEMINFO& b) {
          return ascending ? a.strikeValue < b.strikeValue : a.strikeValue > b.strikeValue;
        });
      } else {
        SortOptionRowsByField(m_rows, field, m_sortState == 1 ? TRUE : FALSE, side == 'C' ? 'C' : 'P');
      }
      if (GetSafeHwnd()) SetTimer(kResortTimer, kResortMs, nullptr);
    }
  }
  if (m_selectedID != kOptNoID) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
      if (m_rows[i].callID == m_selectedID || m_rows[i].putID == m_selectedID) {
        m_nNearRow = static_cast<int>(i);
        if (GetSafeHwnd()) EnsureVisible(m_nNearRow, FALSE);
        break;
      }
    }
  }
  SetItemBkColor(-1, notify);
  RefreshCaptions();
  RedrawVisibleRows();
}

void CVeskOptionReport::SortByField(enumFieldType field, EFieldSortType type) { SortListdata(field, m_sortSide, type, FALSE); }

void CVeskOptionReport::SortByColumn(UINT column, EFieldSortType type) {
  if (column >= m_displayed.size()) return;
  SortListdata(m_displayed[column], static_cast<int>(column) < m_nMiddle ? 'C' : 'P', type, FALSE);
}

// ---- selection and use ----

void CVeskOptionReport::GetOptionSelCallPutID(unsigned& call, unsigned& put, int row) const {
  if (row == -1) row = m_nNearRow;
  call = put = kOptNoID;
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return;
  call = m_rows[static_cast<size_t>(row)].callID;
  put = m_rows[static_cast<size_t>(row)].putID;
}

unsigned CVeskOptionReport::GetSelectedCommodityID() const {
  if (!GetSafeHwnd()) return kOptNoID;
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return kOptNoID;
  if (m_selectedSide == 'C') return m_rows[static_cast<size_t>(row)].callID;
  if (m_selectedSide == 'P') return m_rows[static_cast<size_t>(row)].putID;
  return kOptNoID;
}

int CVeskOptionReport::GetCommodityRowIndex(unsigned id, BOOL& isCall) const {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].callID == id || m_rows[i].putID == id) {
      isCall = m_rows[i].callID == id ? TRUE : FALSE;
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CVeskOptionReport::BeginUseData() {
  const int row = m_nRememberedRow >= 0 ? m_nRememberedRow : m_nNearRow;
  if (row >= 0 && static_cast<size_t>(row) < m_rows.size() && GetSafeHwnd()) EnsureVisible(row, FALSE);
}

void CVeskOptionReport::DisuseData() {
  m_nRememberedRow = GetSafeHwnd() ? GetNextItem(-1, LVNI_SELECTED) : -1;
  UnRegistryData();
  m_flash.Reset();
  m_rows.clear();
  m_loadRows.clear();
}

// ---- input ----

void CVeskOptionReport::SendCellClicked(unsigned id, int column) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  VeskMessage::SCellClickData click;
  click.nValue = static_cast<int32_t>(id);
  const enumFieldType field = column >= 0 && static_cast<size_t>(column) < m_displayed.size()
                                  ? m_displayed[static_cast<size_t>(column)] : static_cast<enumFieldType>(-1);
  click.nPriceFlag = field == PriceVolume::BidPrice ? 20 : field == PriceVolume::AskPrice ? 21 : 2;
  frame->SendMessage(WM_VESK_CELL_CLICKED, VeskMessage::SCellClickData::kClickWParam, reinterpret_cast<LPARAM>(&click));
}

void CVeskOptionReport::Click(int row, int column, bool mark, bool activate) {
  if (row < 0 || static_cast<size_t>(row) >= m_rows.size() || column < 0 ||
      static_cast<size_t>(column) >= m_displayed.size())
    return;
  const bool put = column > m_nMiddle;
  if (mark && m_nMarkMode != eMarkNone) {
    m_nMarkMode = put ? eMarkPut : eMarkCall;
    RedrawItems(row, row);
  }
  const TOPTITEMINFO& item = m_rows[static_cast<size_t>(row)];
  const unsigned id = put ? item.putID : item.callID;
  if (id == kOptNoID) {
    if (!activate) {
      m_selectedID = kOptNoID;
      m_selectedSide = ' ';
    }
  } else {
    m_selectedID = id;
    m_selectedSide = put ? 'P' : 'C';
    SendCellClicked(id, column);
    if (activate) {
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_DBCLICK_ITEM, item.callID, item.putID);
    }
  }
  if (!activate) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_CALLPUT_ID, item.callID, item.putID);
  }
}

unsigned CVeskOptionReport::DragCommodity(const NMLISTVIEW& list) const {
  if (list.iItem < 0) return kOptNoID;
  return CellCommodity(static_cast<UINT>(list.iItem), static_cast<UINT>(std::max(list.iSubItem, 0)));
}

void CVeskOptionReport::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: {
      // Held keys are taken at most every 100 ms.
      const DWORD now = GetTickCount();
      if (m_bKeySeen && now - m_lastKeyTick < 100) return;
      m_bKeySeen = true;
      m_lastKeyTick = now;
      CVeskAdvListCtrl::OnKeyDown(key, repeat, flags);
      unsigned call = kOptNoID, put = kOptNoID;
      GetOptionSelCallPutID(call, put, GetNextItem(-1, LVNI_FOCUSED));
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_OPTION_CALLPUT_ID, call, put);
      return;
    }
    case VK_ESCAPE:
      if (m_pHScroll) {
        SortListdata(static_cast<enumFieldType>(-1), m_sortSide, eSortNone, FALSE);
        RedrawVisibleRows();
        return;
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (m_pHScroll) {
        int low = 0, high = 0;
        m_pHScroll->GetScrollRange(&low, &high);
        const int count = static_cast<int>(repeat ? repeat : 1);
        const int position = m_pHScroll->GetScrollPos();
        if (key == VK_LEFT && position - count >= low) LeftScroll(count);
        if (key == VK_RIGHT && position + count < high) RightScroll(count);
        return;
      }
      break;
    default:
      break;
  }
  CVeskAdvListCtrl::OnKeyDown(key, repeat, flags);
}

void CVeskOptionReport::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  if (m_bAllowSort && header && header->iItem >= 0) SortByColumn(static_cast<UINT>(header->iItem), eSortNext);
}

void CVeskOptionReport::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskAdvListCtrl::OnNcCalcSize(calcValidRects, params);
}

LRESULT CVeskOptionReport::OnKorvixColorChangedOption(WPARAM, LPARAM) {
  Invalidate();
  return 1;
}

void CVeskOptionReport::OnCreated() {
  m_pGridPen2 = new CPen(PS_SOLID, 2, OptLayoutColour(6));
  // A pixel under the font's height: the cursor row's line at its foot crossed the tail of a
  // thousands comma ("192,980") in rows only as tall as the font.
  SetRowHeightPending(1, FALSE);
}

void CVeskOptionReport::OnDestroying() {
  UnRegisterFutureData();
  delete m_pGridPen2;
  m_pGridPen2 = nullptr;
}

// The marked side's columns of the cursor row get a red double edge, the others a grey one.
void CVeskOptionReport::DrawCursorLine(CVeskMemDC& dc, int item, CRect cellRect, CRect itemRect, CRect rowRect) {
  if (m_nMarkMode == eMarkNone) {
    CVeskAdvListCtrl::DrawCursorLine(dc, item, cellRect, itemRect, rowRect);
    return;
  }
  for (int column = 0; column < static_cast<int>(m_displayed.size()) && column < GetColumnCount(); ++column) {
    CRect box;
    // The column's own cell: the bounds of column 0 are the whole row, which would carry the
    // marked side's edge under the other side too.
    if (!GetSubItemRect(item, column, LVIR_LABEL, box)) continue;
    const bool marked = m_nMarkMode == eMarkCall ? column <= m_nMiddle : column >= m_nMiddle;
    if (marked) {
      VeskUtility::DrawColorEdge(&dc, box, RGB(255, 55, 55), 2, VeskUtility::EDGE_BOTTOM);
      box.DeflateRect(2, 2);
      VeskUtility::DrawColorEdge(&dc, box, OptColour(320), 1, VeskUtility::EDGE_BOTTOM);
    } else {
      VeskUtility::DrawColorEdge(&dc, box, OptColour(302), 1, VeskUtility::EDGE_BOTTOM);
    }
  }
}
