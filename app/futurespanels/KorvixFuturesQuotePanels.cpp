#include "KorvixFuturesQuotePanels.h"

#include <cstdlib>
#include <iterator>

#include "CF6SelfStockDialog.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "KorvixF6FavoriteFile.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"

namespace {

// Stock futures groups have sector symbols from here up.
constexpr int kStockFuturesGroupSymbol = 9000;

}  // namespace

const IndexFuturesRow kOwnFuturesRow = {
    {FuturesFrameRow::Report::kTaimex, "TaimexQuoReport", "自選期貨報價", "CKorvix_6_1_0_Panel", true, true, false,
     kRegularFuturesSwitches, std::size(kRegularFuturesSwitches), -5},
    0, -6, false};
const IndexFuturesRow kIndexFuturesRow = {
    {FuturesFrameRow::Report::kTaimex, "TaimexQuoReport", "指數期貨報價", "CKorvix_6_1_1_Panel", true, true, false,
     kRegularFuturesSwitches, std::size(kRegularFuturesSwitches), -5},
    10, -6, false};
const IndexFuturesRow kAfterHoursFuturesRow = {
    {FuturesFrameRow::Report::kTaimex, "TaimexQuoReport", "指數期貨盤後報價", "CKorvix_6_3_1_Panel", true, true,
     false, kAfterHoursFuturesSwitches, std::size(kAfterHoursFuturesSwitches), -3},
    13, -4, true};

IMPLEMENT_DYNAMIC(KorvixIndexFuturesPanel, KorvixFuturesQuoteFrame)

KORVIX_INDEX_FUTURES_PANELS(KORVIX_IMPLEMENT_FUTURES_PANEL)

std::vector<UINT> KorvixIndexFuturesPanel::OwnFuturesList() {
  std::vector<UINT> ids;
  if (KorvixF6FavoriteFile::Load(ids)) return ids;
  return BuiltInOwnFutures();
}

std::vector<UINT> KorvixIndexFuturesPanel::BuiltInOwnFutures() {
  std::vector<UINT> ids;
  const KorvixTextList& codes = KorvixPanelTables::kOwnFuturesEasyCodes;
  for (size_t i = 0; i < codes.count; ++i) {
    const uint32_t id = VeskDataLib::QueryCommodityIDByEasyID(codes[i]);
    if (VeskDataLib::QueryCommodity(id)) ids.push_back(id);
  }
  return ids;
}

void KorvixIndexFuturesPanel::EditOwnFutures() {
  // The dialog writes the file itself; the panel only takes the edited list.
  CF6SelfStockDialog dialog(this, BuiltInOwnFutures(), GetContracts());
  if (dialog.DoModal() != IDOK) return;
  std::vector<UINT> edited;
  dialog.GetF6SelfCommodityIDs(edited);
  ShowContracts(edited);
  GetReport().RedrawDMCurrentPage();
}

void KorvixIndexFuturesPanel::ReadParameters(CVeskSerializableMap& params) {
  KorvixFuturesQuoteFrame::ReadParameters(params);
  ReadRequestedFuture(params, m_requestedGroup, m_requestedSymbol);
}

void KorvixIndexFuturesPanel::BuildContracts() {
  std::vector<UINT> contracts;
  if (m_index.market == 0) {
    contracts = OwnFuturesList();
  } else {
    const uint32_t count = VeskDataLib::GetSectorGroupCount(m_index.market);
    for (uint32_t g = 1; g < count; ++g) {
      const char* symbol = VeskDataLib::GetSectorGroupSymbol(m_index.market, g);
      if (!symbol || std::atoi(symbol) >= kStockFuturesGroupSymbol) continue;
      const std::vector<UINT> group = OrderedFuturesContracts(m_index.market, g);
      contracts.insert(contracts.end(), group.begin(), group.end());
    }
  }
  ShowContracts(contracts);
}

void KorvixIndexFuturesPanel::BuildInfoBar() {
  AddStatusText(m_index.stateTextId, 318);
  AddStatusText(m_index.stateTextId - 1, 326);
  AddStatusText(m_index.stateTextId - 2, 326);
  const PanelId own = GetPanelIdentity() ? GetPanelIdentity()->GetPanelId() : 0;
  AddSwitchButtons(own);
  // The report's first row may have made the hint already.
  CString hint;
  if (!m_infoBar.GetStringText(kHintId, hint))
    m_infoBar.AddDrawText(kHintId, 400, CString(), PanelPaletteColor(302), DT_CENTER, CKorvixInfoBarEx::eAlignCenter,
                          CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  // The first row was chosen before the status cells existed.
  ShowStatusTexts();
}

void KorvixIndexFuturesPanel::MakeInitialSelection() {
  bool found = false;
  if (!m_requestedGroup.IsEmpty()) {
    const uint32_t id = VeskDataLib::QueryCommodityIDByID(m_requestedGroup + "1");
    found = VeskDataLib::QueryCommodity(id) != nullptr;
    if (found) SelectCommodity(id);
  }
  if (!m_requestedSymbol.IsEmpty()) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(m_requestedSymbol);
    found = SelectContractOrTwin(id) != 0;
  }
  if (!found) RestoreSavedCommodity();
}

void KorvixIndexFuturesPanel::ShowCurrentTexts() {
  ShowStatusTexts();
  ShowSwitchHint(kHintId, 400, "請按「空白鍵」切換選擇權");
}

void KorvixIndexFuturesPanel::ShowStatusTexts() {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(m_current);
  if (!c) return;
  const int code = FuturesContractStateCode(c);
  CString state = "[ 狀態 ]";
  if (code != 0) state.Format("[ %s ]", CommodityHelper::GetFutureContractStatusString(c).GetString());
  m_infoBar.ModifyStringText(m_index.stateTextId, state, static_cast<COLORREF>(-1),
                             PanelPaletteColor(FuturesContractStatePalette(code)), 1);
  ShowPriceControlTexts(m_current, m_index.stateTextId - 1, m_index.stateTextId - 2);
  RedrawInfoBar();
}

LRESULT KorvixIndexFuturesPanel::OnWarningTrigger(uint32_t commodityId, LPARAM lParam) {
  if (commodityId != m_current) return 0;
  if ((lParam & 0xFF) == VeskDataGroup::eCommodityWarningData) ShowStatusTexts();
  return 1;
}

void KorvixIndexFuturesPanel::OpenOptions(bool fromMenu) {
  const uint32_t current = ReportCurrent();
  if (!HasRelatedOptions(current)) return;
  if (m_index.afterHours) {
    OpenOptionQuotePanel(false, true);
    return;
  }
  // Space in the own list opens the stock options of a stock future; the menu always the index ones.
  const bool stockFuture = !fromMenu && m_index.market == 0 &&
                           CommodityHelper::IsStockFuture(VeskDataLib::QueryCommodity(current));
  OpenOptionQuotePanel(true, !stockFuture);
}

void KorvixIndexFuturesPanel::OpenSpreads() {
  if (!HasSpreadGroup(ReportCurrent())) return;
  OpenFuturesQuotePanel(m_index.afterHours ? 5 : 3);
}

int KorvixIndexFuturesPanel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      OpenOptions(false);
      return 1;
    case 7:
      // The other panels add the typed commodity to the last favourites group.
      if (m_index.market == 0) {
        EditOwnFutures();
        return 1;
      }
      break;
    case 16:
      OpenSpreads();
      return 1;
    default:
      break;
  }
  return KorvixFuturesQuoteFrame::OnPanelKey(code);
}

void KorvixIndexFuturesPanel::FillContextMenu(CMenu& menu) {
  const uint32_t current = ReportCurrent();
  if (m_index.market == 0) {
    menu.AppendMenu(MF_STRING, 20028, "設定期貨自選股\t\tInsert");
    menu.AppendMenu(MF_SEPARATOR);
    // Insert here edits the own list, so the favourites item names no key.
    AppendSwitchesAndCommonBlock(menu, current, "加入自選股");
    return;
  }
  AppendSwitchesAndCommonBlock(menu, current);
}

int KorvixIndexFuturesPanel::HandlePanelCommand(UINT command) {
  switch (command) {
    case 20019:
      OpenOptions(true);
      return 1;
    case 20020:
      OpenSpreads();
      return 1;
    case 20028:
      if (m_index.market == 0) EditOwnFutures();
      return 1;
    default:
      return 0;
  }
}

void KorvixIndexFuturesPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t current = ReportCurrent();
  if (const CVeskCommodity* c = SaveTypeAndSymbol(*map, current)) {
    CString underlying = CommodityHelper::GetUnderlyingSymbol(c);
    if (m_index.market == 0 && CommodityHelper::IsStockFuture(c)) {
      const char* related = VeskDataLib::GetFutureRelatedUnderlyingSymbol(underlying);
      if (related && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(related))) underlying = related;
    }
    map->AddString("StockUnderlyingSymbol", underlying);
    const CString date = CommodityHelper::GetContractDate(c);
    if (!date.IsEmpty()) map->AddString("StockUnderlyingContractSerise", date);
    const CString id = c->GetID();
    if (m_index.market != 0 || !id.IsEmpty()) map->AddString("TFSGroup", id.Left(3));
    if (m_index.market == 0) map->AddInteger("FromSelfVadeda", 1);
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
}
