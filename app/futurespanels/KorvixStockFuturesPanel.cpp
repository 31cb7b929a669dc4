#include "KorvixStockFuturesPanel.h"

#include <cstdlib>
#include <iterator>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"

namespace {

constexpr int kStockFuturesMarket = 10;
constexpr int kStockFuturesFirstSymbol = 9000;
constexpr PanelId kStockFuturesChart = MakePanelId(7, 1, 1);

}  // namespace

const FuturesFrameRow kStockFuturesRow = {FuturesFrameRow::Report::kFuture, "FutureQuoReport", "股票期貨報價",
                                          "CKorvix_6_1_2_Panel", false, true, false,
                                          kRegularFuturesSwitches, std::size(kRegularFuturesSwitches), -6};

IMPLEMENT_DYNAMIC(KorvixStockFuturesPanel, KorvixFuturesGroupFrame)
IMPLEMENT_DYNCREATE(CKorvix_6_1_2_Panel, KorvixStockFuturesPanel)

void KorvixStockFuturesPanel::ReadParameters(CVeskSerializableMap& params) {
  KorvixFuturesGroupFrame::ReadParameters(params);
  ReadRequestedFuture(params, m_requestedGroup, m_requestedSymbol);
}

void KorvixStockFuturesPanel::BuildContracts() {
  m_report->SetHeaderGridLineColor(RGB(200, 200, 200));
  const uint32_t count = VeskDataLib::GetSectorGroupCount(kStockFuturesMarket);
  for (uint32_t g = 1; g < count; ++g) {
    const char* symbol = VeskDataLib::GetSectorGroupSymbol(kStockFuturesMarket, g);
    if (!symbol || std::atoi(symbol) < kStockFuturesFirstSymbol) continue;
    const char* name = VeskDataLib::GetSectorGroupName(kStockFuturesMarket, g);
    m_groupNames.push_back(name ? name : "");
    m_groups.push_back(g);
    const CVeskCommodity* second =
        VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(kStockFuturesMarket, g, 1));
    if (!second) continue;
    const CString code = CString(second->GetID()).Left(3);
    m_codesByGroup.emplace(g, code);
    m_codesByUnderlying.emplace(FuturesRelatedUnderlying(second), code);
  }
}

void KorvixStockFuturesPanel::BuildInfoBar() {
  AddGroupBox(280);
  m_infoBar.AddDrawBtn(kUnderlyingButtonId, 80, -1, CKorvixDrawButton::eShapeGradientRect, CString(),
                       CKorvixInfoBarEx::eAlignLeft, 1, PanelPaletteColor(326));
  if (CKorvixDrawButton* button = m_infoBar.GetButtonPointer(kUnderlyingButtonId)) {
    button->SetBkGradientColor(0, 0, 0, 40, 40, 40);
    button->SetIsDrawUnderLine(TRUE);
    button->SetDisable(TRUE);
    button->SetDisableTextColor(PanelPaletteColor(324));
  }
  AddSwitchButtons(CKorvix_6_1_2_Panel::kPanelId);
  CString hint;
  if (!m_infoBar.GetStringText(kStockHintId, hint))
    m_infoBar.AddDrawText(kStockHintId, 420, CString(), PanelPaletteColor(302), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
}

int KorvixStockFuturesPanel::PositionOfSector(uint32_t sector) const {
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i] == sector) return static_cast<int>(i);
  return -1;
}

void KorvixStockFuturesPanel::RestoreSavedContract() {
  const CString symbol =
      VeskConfig::CGlobalSetting::Instance().LoadSettingByPanel_String(m_row.savedSection, "CommoditySymbol", "");
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (!c) return;
  const int position = PositionOfSector(CommodityHelper::GetSector(c));
  if (position < 0) return;
  SelectGroup(position);
  SelectCommodity(c->GetCommodityID());
}

void KorvixStockFuturesPanel::MakeInitialSelection() {
  if (!m_requestedGroup.IsEmpty()) {
    for (size_t i = 0; i < m_groups.size(); ++i) {
      const auto code = m_codesByGroup.find(m_groups[i]);
      if (code != m_codesByGroup.end() && code->second == m_requestedGroup) {
        m_position = static_cast<int>(i);
        break;
      }
    }
  }
  if (!m_requestedSymbol.IsEmpty()) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(m_requestedSymbol));
    const int position = c ? PositionOfSector(CommodityHelper::GetSector(c)) : -1;
    if (position >= 0) {
      SelectGroup(position);
      SelectCommodity(c->GetCommodityID());
    } else {
      RestoreSavedContract();
    }
  } else if (!m_requestedGroup.IsEmpty()) {
    SelectGroup(m_position);
  } else if (!m_groups.empty()) {
    SelectGroup(0);
    RestoreSavedContract();
  }
}

void KorvixStockFuturesPanel::SelectGroup(int position) {
  if (!ValidPosition(position)) return;
  const std::vector<UINT> contracts = OrderedFuturesContracts(kStockFuturesMarket, m_groups[position]);
  m_position = position;
  m_underlying.Empty();
  if (contracts.empty()) {
    ShowEmptyDetail();
  } else {
    m_underlying = FuturesRelatedUnderlying(VeskDataLib::QueryCommodity(contracts.back()));
  }
  ShowUnderlyingOnButton();
  m_contractStates.clear();
  for (UINT id : contracts) m_contractStates.emplace(id, 0);
  ShowContracts(contracts);
  m_infoBar.SetComboboxCurSelect(kGroupBoxId, position);
  RedrawStatusBar(kPartMessage);
}

void KorvixStockFuturesPanel::ShowUnderlyingOnButton() {
  CKorvixDrawButton* button = m_infoBar.GetButtonPointer(kUnderlyingButtonId);
  if (!button) return;
  if (m_underlying.IsEmpty()) {
    button->SetTextString(CString());
    button->SetDisable(TRUE);
    button->SetIsDrawUnderLine(FALSE);
    button->SetDisableTextColor(PanelPaletteColor(324));
  } else {
    CString text;
    text.Format("F%s ", m_underlying.GetString());
    button->SetTextString(text);
    button->SetDisable(FALSE);
    button->SetIsDrawUnderLine(TRUE);
  }
  RedrawInfoBar();
}

int KorvixStockFuturesPanel::GetContractState(uint32_t commodityId) const {
  const auto state = m_contractStates.find(commodityId);
  return state == m_contractStates.end() ? 0 : state->second;
}

void KorvixStockFuturesPanel::RefreshUnderlyingButton() {
  CKorvixDrawButton* button = m_infoBar.GetButtonPointer(kUnderlyingButtonId);
  if (!button) return;
  const int state = GetContractState(m_current);
  if (state >= 1 && state <= 5) {
    CString text;
    text.Format("[ %s ]",
                CommodityHelper::GetFutureContractStatusString(VeskDataLib::QueryCommodity(m_current)).GetString());
    button->SetTextString(text);
    button->SetDisable(TRUE);
    button->SetIsDrawUnderLine(FALSE);
    button->SetDisableTextColor(PanelPaletteColor(FuturesContractStatePalette(state)));
    RedrawInfoBar();
    return;
  }
  if (m_underlying.IsEmpty()) return;
  ShowUnderlyingOnButton();
}

int KorvixStockFuturesPanel::SelectCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_current = commodityId;
  RefreshUnderlyingButton();
  return 1;
}

void KorvixStockFuturesPanel::ShowCurrentTexts() {
  RefreshUnderlyingButton();
  ShowSwitchHint(kStockHintId, 420, "「空白鍵」切換選擇權");
}

LRESULT KorvixStockFuturesPanel::OnWarningTrigger(uint32_t commodityId, LPARAM lParam) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodityId);
  if (!c) return 0;
  if ((lParam & 0xFF) == VeskDataGroup::eCommodityWarningData) {
    const auto state = m_contractStates.find(commodityId);
    if (state != m_contractStates.end()) state->second = FuturesContractStateCode(c);
    if (commodityId == m_current) RefreshUnderlyingButton();
  }
  return 1;
}

void KorvixStockFuturesPanel::OnSwitchButton(int id) {
  if (id != kUnderlyingButtonId) {
    KorvixFuturesGroupFrame::OnSwitchButton(id);
    return;
  }
  const CKorvixDrawButton* button = m_infoBar.GetButtonPointer(kUnderlyingButtonId);
  if (m_underlying.IsEmpty() || !button || button->GetDisable()) return;
  const uint32_t stock = VeskDataLib::QueryCommodityIDBySymbol(m_underlying);
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(stock);
  if (!c) return;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(stock, static_cast<unsigned>(c->GetType()));
  SetInputText(m_underlying.GetLength(), m_underlying);
  RedrawStatusBar(kPartInputBox);
  OpenPanel(kStockFuturesChart, false, nullptr);
}

BOOL KorvixStockFuturesPanel::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const CString text = GetInputText();
    const CVeskCommodity* typed = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(text));
    const bool futuresSymbol = typed && typed->GetType() == eMarketFUT;
    if (!futuresSymbol && text.GetLength() >= 5 && text[0] == 'F') {
      ClearInputText();
      const auto code = m_codesByUnderlying.find(text.Mid(1));
      if (code != m_codesByUnderlying.end()) {
        // The group list runs in sector order: the first match is the lowest group.
        for (size_t i = 0; i < m_groups.size(); ++i) {
          const auto groupCode = m_codesByGroup.find(m_groups[i]);
          if (groupCode != m_codesByGroup.end() && groupCode->second == code->second) {
            SelectGroup(static_cast<int>(i));
            return TRUE;
          }
        }
      }
    }
  }
  return KorvixFuturesGroupFrame::PreTranslateMessage(msg);
}

int KorvixStockFuturesPanel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      if (HasRelatedOptions(ReportCurrent())) OpenOptionQuotePanel(true, false);
      return 1;
    case 16:
      if (HasSpreadGroup(ReportCurrent())) OpenFuturesQuotePanel(3);
      return 1;
    default:
      return KorvixFuturesGroupFrame::OnPanelKey(code);
  }
}

void KorvixStockFuturesPanel::FillContextMenu(CMenu& menu) {
  const uint32_t current = ReportCurrent();
  AppendGroupMenu(menu);
  menu.AppendMenu(MF_SEPARATOR);
  AppendSwitchesAndCommonBlock(menu, current);
}

int KorvixStockFuturesPanel::HandlePanelCommand(UINT command) {
  if (command == 20019) {
    if (HasRelatedOptions(ReportCurrent())) OpenOptionQuotePanel(true, false);
    return 1;
  }
  if (command == 20020) {
    if (HasSpreadGroup(ReportCurrent())) OpenFuturesQuotePanel(3);
    return 1;
  }
  return KorvixFuturesGroupFrame::HandlePanelCommand(command);
}

void KorvixStockFuturesPanel::LoadPanelState(CVeskSerializableMap* map) {
  TakeSavedLayout();
  const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr;
  if (!symbol || !*symbol) return;
  SelectGroup(map->QueryInteger("SectorIndex", m_position));
  m_report->MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(symbol), TRUE);
}

void KorvixStockFuturesPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const uint32_t current = ReportCurrent();
  if (const CVeskCommodity* c = SaveTypeAndSymbol(*map, current)) {
    const CString date = CommodityHelper::GetContractDate(c);
    if (!date.IsEmpty()) map->AddString("StockUnderlyingContractSerise", date);
    const CString underlying = FuturesRelatedUnderlying(c);
    if (!underlying.IsEmpty() && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlying)))
      map->AddString("StockUnderlyingSymbol", underlying);
    if (ValidPosition(m_position)) {
      const auto code = m_codesByGroup.find(m_groups[m_position]);
      if (code != m_codesByGroup.end()) map->AddString("TFSGroup", code->second);
    }
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
}
