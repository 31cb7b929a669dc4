#include "CKorvixMarketEntrustReport.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "CGlobalSetting.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "ElementArrayData.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "PriceHelpers.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"

IMPLEMENT_DYNAMIC(CKorvixMarketEntrustReport, CVeskMultiRowListCtrl)

BEGIN_MESSAGE_MAP(CKorvixMarketEntrustReport, CVeskMultiRowListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kEntrustCentre = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX;
constexpr DWORD kEntrustLeft = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr DWORD kEntrustRight = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX;

CVeskPalette* EntrustPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
bool EntrustDefaultLayout() {
  CVeskPalette* palette = EntrustPalette();
  return !palette || palette->IsDefaultLayout();
}
long ReportRowAverage(int32_t volume, int32_t orders) {
  return orders == 0 ? 0 : static_cast<long>(static_cast<int64_t>(volume) * 100 / orders);
}
}  // namespace

int CKorvixMarketEntrustReport::OnCreate(LPCREATESTRUCT create) {
  if (CVeskMultiRowListCtrl::OnCreate(create) == -1) return -1;
  SetFixedColumnWidth(1);
  return 0;
}

void CKorvixMarketEntrustReport::OnDestroy() {
  UnregisterCommodityID();
  CVeskMultiRowListCtrl::OnDestroy();
}

const SBidAskVolume& CKorvixMarketEntrustReport::Row(long i) const {
  static const SBidAskVolume empty;
  const auto& base = m_periods.Base();
  if (base.empty()) return empty;
  const size_t at = i < 1 ? 0 : static_cast<size_t>(i);
  return at < base.size() ? base[at] : empty;
}

long CKorvixMarketEntrustReport::GetPeriodAvgBidVolume(long i) const {
  return ReportRowAverage(Row(i).BidVolume, Row(i).BidOrders);
}
long CKorvixMarketEntrustReport::GetPeriodAvgAskVolume(long i) const {
  return ReportRowAverage(Row(i).AskVolume, Row(i).AskOrders);
}
long CKorvixMarketEntrustReport::GetPeriodAvgTradeVolume(long i) const {
  return ReportRowAverage(Row(i).TradeVolume, Row(i).TradeOrders);
}

void CKorvixMarketEntrustReport::GetStringAndColor(ESTRING_TYPE type, CString& text, COLORREF& color) const {
  static const char* const texts[5] = {"買", "賣", "成", "＞", "＝"};
  if (type < eStringBid || type > eStringEqual) {
    text.Empty();
    return;
  }
  text = texts[type];
  if (type == eStringBid)
    color = DisplayPaletteColor(26);
  else if (type == eStringAsk)
    color = DisplayPaletteColor(28);
  else if (!EntrustDefaultLayout())
    color = DisplayLayoutColor(5);
  else
    color = DisplayPaletteColor(type == eStringTrade ? 226 : 298);
}

void CKorvixMarketEntrustReport::InitDisplay() {
  // The list's two settings: a header two caption lines high, and its captions' lines drawn one
  // above the other (centred in the column) rather than side by side on one line.
  CVeskColorfulHeaderCtrl& header = GetVeskHeader();
  header.SetMultiLineNum(2);
  header.SetTextStyle(DT_CENTER | DT_NOPREFIX);
  std::vector<CString> captions = {"時　間",   "委買筆\n委買張", "委賣筆\n委賣張", "成交筆\n成交張", "三者關係",
                                   "加權指數", "指標差\n成交均", "買均\n賣均",     "總　值\n累　計"};
  std::vector<int> weights = {7, 10, 10, 9, 10, 8, 8, 7, 8};
  SetFieldDisplay(2, captions, weights);
  CVeskColumnVariableDisplay& display = GetColumnVariableDisplay();
  display.SetBeginDrawCol(0);
  for (int column = 0; column < 9; ++column) {
    const bool centred = column == 0 || column == 5;
    const bool left = column == 4;
    display.SetFieldDrawTextStyle(0, column, centred ? kEntrustCentre : (left ? kEntrustLeft : kEntrustRight),
                                  centred || left ? 0 : 1);
    if (column != 0 && column != 5)
      display.SetFieldDrawTextStyle(1, column, left ? kEntrustLeft : kEntrustRight, 1);
  }
  FetchDisplayColor();
}

void CKorvixMarketEntrustReport::FetchDisplayColor() {
  CVeskColumnVariableDisplay& display = GetColumnVariableDisplay();
  const COLORREF background = DisplayLayoutColor(4);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 9; ++column) display.SetFieldBkColor(row, column, background);
  if (EntrustDefaultLayout()) {
    const int upper[9] = {180, 26, 28, 226, 180, 298, -1, 26, 298};
    const int lower[9] = {-1, 26, 28, 228, 180, -1, 230, 28, 180};
    for (int column = 0; column < 9; ++column) {
      if (upper[column] >= 0) display.SetFieldTextColor(0, column, DisplayPaletteColor(upper[column]));
      if (lower[column] >= 0) display.SetFieldTextColor(1, column, DisplayPaletteColor(lower[column]));
    }
    return;
  }
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 9; ++column) display.SetFieldTextColor(row, column, DisplayLayoutColor(5));
  display.SetFieldTextColor(0, 1, DisplayPaletteColor(26));
  display.SetFieldTextColor(0, 7, DisplayPaletteColor(26));
  display.SetFieldTextColor(1, 1, DisplayPaletteColor(26));
  display.SetFieldTextColor(0, 2, DisplayPaletteColor(28));
  display.SetFieldTextColor(1, 2, DisplayPaletteColor(28));
  display.SetFieldTextColor(1, 7, DisplayPaletteColor(28));
}

const std::deque<SBidAskVolume>* CKorvixMarketEntrustReport::ShownList() const {
  switch (m_nJumpTick) {
    case 3:
      return &m_periods.Period(CMarketEntrustPeriods::ePeriod15Sec);
    case 4:
      return &m_periods.Period(CMarketEntrustPeriods::ePeriod1Min);
    case 5:
      return &m_periods.Period(CMarketEntrustPeriods::ePeriod5Min);
    default:
      return nullptr;
  }
}

void CKorvixMarketEntrustReport::ShowLastItem() {
  const int count = GetItemCount();
  if (count > 0) EnsureVisible(count - 1, FALSE);
}

int CKorvixMarketEntrustReport::SetCommodityByMarketEntrustSeqNo(EMarketType market, int jumpTick,
                                                                 EMarketEntrustData kind) {
  UnregisterCommodityID();
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_periods.Reset();
  UINT index;
  switch (market) {
    case eMarketTSEI:
    case eMarketTSE:
      index = VeskDataLib::GetMarketIndexCommodityID(eMarketTSE);
      break;
    case eMarketOTCI:
    case eMarketOTC:
      index = VeskDataLib::GetMarketIndexCommodityID(eMarketOTC);
      break;
    default:
      m_uCommodityID = kNoCommodity;
      m_eKind = eMarketEntrustNone;
      return 0;
  }
  m_uCommodityID = index;
  m_eKind = kind;
  m_nJumpTick = jumpTick;
  RegisterCommodityID();
  if (const auto* list = ShownList()) SetItemCountEx(static_cast<int>(list->size()), LVSICF_NOINVALIDATEALL);
  return 1;
}

int CKorvixMarketEntrustReport::SetCommodityByJumpTick(EMarketType, int jumpTick, EMarketEntrustData kind) {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_eKind = kind;
  m_nJumpTick = jumpTick;
  if (const auto* list = ShownList()) SetItemCountEx(static_cast<int>(list->size()), LVSICF_NOINVALIDATEALL);
  VeskConfig::CGlobalSetting::Instance().SetLastJumpTick(jumpTick);
  ShowLastItem();
  return 1;
}

BOOL CKorvixMarketEntrustReport::RegisterCommodityID() {
  if (m_uCommodityID == kNoCommodity || m_eKind == eMarketEntrustNone) return 0;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTriggerEx(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eMarketEntrustFullData, m_eKind);
  m_bRegistered = TRUE;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  settings.SetLastEntrustMarket(m_uCommodityID == VeskDataLib::GetMarketIndexCommodityID(eMarketTSE) ? 1 : 2);
  settings.SetLastEntrustSeqNo(m_eKind);
  settings.SetLastJumpTick(m_nJumpTick);
  return 1;
}

BOOL CKorvixMarketEntrustReport::UnregisterCommodityID() {
  if (m_uCommodityID != kNoCommodity && m_eKind != eMarketEntrustNone) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTriggerEx(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eMarketEntrustFullData, m_eKind);
    m_bRegistered = FALSE;
    return 1;
  }
  m_periods.Reset();
  return 0;
}

LRESULT CKorvixMarketEntrustReport::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  const bool selected = GetSelectedItem() >= 0;
  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData || group == VeskDataGroup::eMarketEntrustFullData) {
    VeskDataGroup::CBaseData* data =
        VeskDataLib::GetCommodityGroupData_(commodityId, static_cast<VeskDataGroup::EDataGroupType>(group));
    VeskDataGroup::CBaseDataLock guard(data);
    if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
      if (const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(data)) {
        uint8_t orders[32];
        const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
        using Column = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
        for (uint8_t i = 0; i < count; ++i) {
          if (orders[i] == Column::RefPrice) m_lRefPrice = passive->RefPrice;
          if (orders[i] == Column::CeilingPrice) m_lCeilingPrice = passive->CeilingPrice;
          if (orders[i] == Column::FloorPrice) m_lFloorPrice = passive->FloorPrice;
        }
      }
    } else {
      const auto* history = dynamic_cast<const VeskDataGroup::CMarketEntrustFullData*>(data);
      if (history && mask != 0 && history->Size > 0 && commodityId == m_uCommodityID)
        m_periods.Update(*history, m_eKind);
    }
  }
  if (!m_bRegistered) return 0;
  const auto* list = ShownList();
  if (!list) return 0;
  const int size = static_cast<int>(list->size());
  if (m_nJumpTick != 3 && GetItemCount() != 0 && GetItemCount() == size) return 0;
  SetItemCountEx(size, LVSICF_NOSCROLL);
  if (!selected) ShowLastItem();
  const int top = GetTopIndex();
  const int count = std::min(GetItemCount(), GetCountPerPage() + 1);
  if (count > 0) RedrawItems(top, top + count - 1);
  return 0;
}

void CKorvixMarketEntrustReport::GetRelationString(int row, int column, bool firstItem, int32_t bid, int32_t ask,
                                                   int32_t trade) {
  CVeskColumnVariableDisplay& display = GetColumnVariableDisplay();
  if (firstItem || m_eKind > 5) {
    // The cells are shared by every item painted: the pieces of the item before go too.
    display.SetColorfulString(row, column, "", display.GetFieldTextColor(row, column), TRUE);
    display.SetString(row, column, "");
    return;
  }
  int pieces[5];
  MarketEntrust::RelationPieces(bid, ask, trade, pieces);
  for (int p = 0; p < 5; ++p) {
    CString text;
    COLORREF color = display.GetFieldTextColor(row, column);
    GetStringAndColor(static_cast<ESTRING_TYPE>(pieces[p]), text, color);
    display.SetColorfulString(row, column, text, color, p == 0);
  }
}

void CKorvixMarketEntrustReport::SetDifferenceCell(int row, int column, long difference, int status, int32_t index) {
  CVeskColumnVariableDisplay& display = GetColumnVariableDisplay();
  if (status == ePriceStatusNoReference) status = 0;
  CString text;
  VeskUtility::DiffPriceFormatA(text, difference, static_cast<DWORD>(status), 2, 100, 1);
  display.SetString(row, column, text);
  COLORREF background = DisplayLayoutColor(4), foreground = DisplayLayoutColor(5);
  CVeskPalette* palette = EntrustPalette();
  if (index > 0 && palette) {
    if (status == 1 || status == 5) {
      background = palette->GetPriceStatusBkColor(static_cast<uint32_t>(status));
      foreground = palette->GetPriceStatusFgColor(static_cast<uint32_t>(status));
    } else if (status == 2 || status == 4) {
      foreground = palette->GetPriceStatusFgColor(static_cast<uint32_t>(status));
    }
  }
  display.SetFieldBkColor(row, column, background);
  display.SetFieldTextColor(row, column, foreground);
}

void CKorvixMarketEntrustReport::PrepareDataForDisplay(int item) {
  const auto* list = ShownList();
  if (!list || item < 0 || static_cast<size_t>(item) >= list->size()) return;
  const SBidAskVolume& r = (*list)[static_cast<size_t>(item)];
  const bool first = item == 0;
  CVeskColumnVariableDisplay& display = GetColumnVariableDisplay();
  CString text;
  VeskUtility::TimeFormatA(text, static_cast<LONG>(r.Time), VeskUtility::TFT_HMS);
  display.SetString(0, 0, text);
  auto comma = [&](int row, int column, int32_t value) {
    VeskUtility::CommaFormatA(text, static_cast<LONG>(value), 1);
    display.SetString(row, column, value == 0 ? CString("0") : text);
  };
  comma(0, 1, r.BidOrders);
  comma(1, 1, r.BidVolume);
  comma(0, 2, r.AskOrders);
  comma(1, 2, r.AskVolume);
  if (MarketEntrust::KindHasTrades(m_eKind)) {
    comma(0, 3, r.TradeOrders);
    comma(1, 3, r.TradeVolume);
  } else {
    display.SetString(0, 3, "");
    display.SetString(1, 3, "");
  }
  GetRelationString(0, 4, first, r.BidOrders, r.AskOrders, r.TradeOrders);
  GetRelationString(1, 4, first, r.BidVolume, r.AskVolume, r.TradeVolume);
  auto withDot = [&](int row, int column, int32_t value) {
    VeskUtility::CommaFormatWithDotA(text, static_cast<LONG>(value), 2, 100, 1);
    display.SetString(row, column, text);
  };
  withDot(0, 7, r.AvgBidVolume);
  withDot(1, 7, r.AvgAskVolume);
  withDot(1, 6, r.AvgTradeVolume);
  for (auto [row, value] : {std::pair{0, r.TradeValue}, std::pair{1, r.TotalValue}}) {
    VeskUtility::CommaFormatWithDotA(text, value, 2, int64_t{100}, 1);
    display.SetString(row, 8, text);
  }
  VeskUtility::NumberFormatA(text, static_cast<LONG>(r.Index), 2, 100, 1);
  display.SetString(0, 5, text);

  const bool noDifference = r.Index == 0 || m_lRefPrice < 0;
  const long toPrevious = first || noDifference ? 0 : std::labs(static_cast<long>(r.Index) - r.PreIndex);
  SetDifferenceCell(0, 6, toPrevious,
                    DeterminePriceStatus(r.Index, r.PreIndex, m_lCeilingPrice, m_lFloorPrice), r.Index);
  // A row before without an index gives no change: its 0 would read the whole index as one.
  if (!first && !noDifference && r.PreIndex <= 0) display.SetString(0, 6, "");
  const long toReference = noDifference ? 0 : std::labs(static_cast<long>(r.Index) - m_lRefPrice);
  SetDifferenceCell(1, 5, toReference,
                    DeterminePriceStatus(r.Index, m_lRefPrice, m_lCeilingPrice, m_lFloorPrice), r.Index);
}
