#include "KorvixSpreadFuturesPanels.h"

#include <iterator>
#include <utility>

#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"

namespace {

constexpr int kSpreadNameColumn = 8;

}  // namespace

const SpreadFuturesRow kSpreadFuturesRow = {
    {FuturesFrameRow::Report::kSpread, "TFSQuoReport", "價差期貨報價", nullptr, false, false, true,
     kRegularFuturesSwitches, std::size(kRegularFuturesSwitches), -6},
    12, 280, -7, false};
const SpreadFuturesRow kAfterHoursSpreadFuturesRow = {
    {FuturesFrameRow::Report::kSpread, "TFSQuoReport", "價差期貨盤後報價", nullptr, false, false, true,
     kAfterHoursFuturesSwitches, std::size(kAfterHoursFuturesSwitches), -4},
    15, 200, -5, true};

IMPLEMENT_DYNAMIC(KorvixSpreadFuturesPanel, KorvixFuturesGroupFrame)

KORVIX_SPREAD_FUTURES_PANELS(KORVIX_IMPLEMENT_FUTURES_PANEL)

CString KorvixSpreadFuturesPanel::StockSpreadText(const CString& underlying, const CString& name) {
  // Four blanks after four characters, three after five, two after six: the names line up; a
  // symbol of seven or more keeps one blank.
  const int blanks = underlying.GetLength() < kSpreadNameColumn - 1 ? kSpreadNameColumn - underlying.GetLength() : 1;
  return underlying + CString(' ', blanks) + name;
}

void KorvixSpreadFuturesPanel::ReadParameters(CVeskSerializableMap& params) {
  KorvixFuturesGroupFrame::ReadParameters(params);
  const char* group = params.QueryString("TFSGroup");
  m_requestedGroup = group ? group : "";
  if (!m_spread.afterHours) m_fromSelfList = params.QueryInteger("FromSelfVadeda", 0);
}

void KorvixSpreadFuturesPanel::AddGroup(const CString& text, uint32_t group) {
  m_groupNames.push_back(text);
  m_groups.push_back(group);
  const char* symbol = VeskDataLib::GetSectorGroupSymbol(m_spread.market, group);
  m_groupsBySymbol.emplace(symbol ? symbol : "", group);
}

void KorvixSpreadFuturesPanel::BuildContracts() {
  const uint32_t count = VeskDataLib::GetSectorGroupCount(m_spread.market);
  if (m_spread.afterHours) {
    for (uint32_t g = 0; g < count; ++g) {
      const char* name = VeskDataLib::GetSectorGroupName(m_spread.market, g);
      AddGroup(name ? name : "", g);
    }
    return;
  }
  std::multimap<CString, uint32_t> indexSpreads, stockSpreads;
  for (uint32_t g = 0; g < count; ++g) {
    const char* groupName = VeskDataLib::GetSectorGroupName(m_spread.market, g);
    const CString name = groupName ? groupName : "";
    const CVeskCommodity* first =
        VeskDataLib::GetSectorGroupCommodityIDCount(m_spread.market, g)
            ? VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(m_spread.market, g, 0))
            : nullptr;
    if (first && !CommodityHelper::IsStockFuture(first)) {
      indexSpreads.emplace(name, g);
      continue;
    }
    CString text = name;
    if (first) {
      const CVeskCommodity* near =
          VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByID(CommodityHelper::GetNearUnderlyingSymbol(first)));
      const CString underlying = FuturesRelatedUnderlying(near);
      if (!underlying.IsEmpty() && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlying)))
        text = StockSpreadText(underlying, name);
    }
    stockSpreads.emplace(text, g);
  }
  for (const auto& [text, group] : indexSpreads) AddGroup(text, group);
  for (const auto& [text, group] : stockSpreads) AddGroup(text, group);
}

void KorvixSpreadFuturesPanel::BuildInfoBar() {
  AddGroupBox(m_spread.groupBoxWidth);
  AddStatusText(m_spread.firstPriceId, 326);
  AddStatusText(m_spread.firstPriceId - 1, 326);
  const PanelId own = GetPanelIdentity() ? GetPanelIdentity()->GetPanelId() : 0;
  AddSwitchButtons(own);
  m_infoBar.AddDrawText(kSpreadHintId, 200, "「/」切換期貨", PanelPaletteColor(302), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  m_position = 0;
  if (!m_groups.empty()) SelectGroup(0);
}

void KorvixSpreadFuturesPanel::MakeInitialSelection() {
  const auto named = m_groupsBySymbol.find(m_requestedGroup);
  if (m_requestedGroup.IsEmpty() || named == m_groupsBySymbol.end()) return;
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i] == named->second) m_position = static_cast<int>(i);
}

void KorvixSpreadFuturesPanel::SelectGroup(int position) {
  if (!ValidPosition(position)) return;
  const uint32_t group = m_groups[position];
  std::vector<UINT> contracts;
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(m_spread.market, group);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = VeskDataLib::GetSectorGroupCommodityID(m_spread.market, group, i);
    // After hours keeps every listed identifier; regular hours only those the library knows.
    if (id == 0xFFFFFFFFu || (!m_spread.afterHours && !VeskDataLib::QueryCommodity(id))) continue;
    contracts.push_back(id);
  }
  m_position = position;
  ShowContracts(contracts);
  m_infoBar.SetComboboxCurSelect(kGroupBoxId, position);
  if (contracts.empty()) ShowEmptyDetail();
  RedrawStatusBar(kPartMessage);
}

int KorvixSpreadFuturesPanel::SelectCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_current = commodityId;
  return 1;
}

void KorvixSpreadFuturesPanel::OnCurrentRowChanged() {
  const uint32_t current = ReportCurrent();
  if (!VeskDataLib::QueryCommodity(current)) return;
  ShowDetailOf(current);
  Invalidate();
  m_current = current;
  ShowPriceControlTexts(current, m_spread.firstPriceId, m_spread.firstPriceId - 1);
  RedrawInfoBar();
  PutSymbolInInputBox(current);
}

LRESULT KorvixSpreadFuturesPanel::OnWarningTrigger(uint32_t commodityId, LPARAM lParam) {
  if (commodityId != m_current) return 0;
  if ((lParam & 0xFF) == VeskDataGroup::eCommodityWarningData) {
    ShowPriceControlTexts(commodityId, m_spread.firstPriceId, m_spread.firstPriceId - 1);
    RedrawInfoBar();
  }
  return 1;
}

void KorvixSpreadFuturesPanel::BackToFutures() {
  const CVeskCommodity* current = VeskDataLib::QueryCommodity(m_current);
  if (!current) return;
  if (m_spread.afterHours) {
    SwitchToPanel(MakePanelId(6, 3, 1));
  } else if (m_fromSelfList) {
    OpenFuturesQuotePanel(0);
  } else {
    SwitchToPanel(CommodityHelper::IsStockFuture(current) ? MakePanelId(6, 1, 2) : MakePanelId(6, 1, 1));
  }
}

int KorvixSpreadFuturesPanel::OnPanelKey(int code) {
  if (code == 2) return 0;
  if (code == 16) {
    BackToFutures();
    return 1;
  }
  return KorvixFuturesGroupFrame::OnPanelKey(code);
}

void KorvixSpreadFuturesPanel::FillContextMenu(CMenu& menu) {
  AppendGroupMenu(menu);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (VeskDataLib::QueryCommodity(m_current) ? 0 : MF_GRAYED), 20020, "切換至期貨報價\t\t/");
  menu.AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavourites(menu);
  menu.AppendMenu(MF_SEPARATOR);
  AppendCommonBlock(menu);
}

int KorvixSpreadFuturesPanel::HandlePanelCommand(UINT command) {
  if (command == 20020) {
    BackToFutures();
    return 1;
  }
  return KorvixFuturesGroupFrame::HandlePanelCommand(command);
}

void KorvixSpreadFuturesPanel::LoadPanelState(CVeskSerializableMap* map) {
  TakeSavedLayout();
  SelectGroup(map ? map->QueryInteger("SectorIndex", m_position) : m_position);
  const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr;
  if (symbol && *symbol) m_report->MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(symbol), TRUE);
}

void KorvixSpreadFuturesPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("DisplayType", m_skeleton.GetDisplayType());
  if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(m_current)) map->AddString("CommoditySymbol", c->GetSymbol());
  map->AddInteger("CommodityID", static_cast<int32_t>(m_current));
  if (ValidPosition(m_position)) {
    const char* symbol = VeskDataLib::GetSectorGroupSymbol(m_spread.market, m_groups[m_position]);
    if (symbol) map->AddString("FutureGroup", symbol);
  }
}
