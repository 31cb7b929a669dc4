#include "CKorvixQuotationPanel.h"

#include <vector>

#include "CGlobalSetting.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelCatalogue.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/WindowApi.h"

namespace {

const ReportPanelRow kQuotationRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kNothing, true};
constexpr UINT kQuotationDropDown = 20028;
constexpr int kQuotationF1 = FunctionKeyGroupCommand(1);

const char* QuotationMarketTitle(int market) {
  switch (market) {
    case 5:
      return "《集中市場》";
    case 6:
      return "《店頭市場》";
    case 7:
      return "《興櫃市場》";
    case 8:
      return "《集中‧盤中零股》";
    case 9:
      return "《店頭‧盤中零股》";
    case 17:
      return "《港股市場》";
    default:
      return "《未知》";
  }
}

// The last market switch of any sector panel: the switch replaces the panel, so a second Alt+Z
// of the same press reaches the new one and must not switch back.
ULONGLONG g_lastQuotationMarketSwitch = 0;


}  // namespace

IMPLEMENT_DYNAMIC(CKorvixQuotationPanel, ReportPanelKindBase)

BEGIN_MESSAGE_MAP(CKorvixQuotationPanel, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_REPORT_ROW_NOTIFIES(CKorvixQuotationPanel::kReportId)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, OnSectorChosen)
  ON_WM_NCPAINT()
END_MESSAGE_MAP()

CKorvixQuotationPanel::CKorvixQuotationPanel()
    : ReportPanelKindBase(m_report, kQuotationRow, ResumeGuard::kNamedCommodity) {
  m_bands = {{kTitleBarId, 30}, {kTabId, 20}, {kReportId, 0}};
}

int CKorvixQuotationPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateBarTabsOverReport(cs, m_titleBar, {kTitleBarId, CPoint(0, 0), CPoint(100, 5)}, m_tabCtrl,
                               {kTabId, CPoint(100, 90), CPoint(100, 100)}, {kReportId, CPoint(0, 5), CPoint(100, 90)}))
    return -1;
  m_titleBar.SetIsChoiceBtnEnable(1);
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    const unsigned last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
    if (params && !params->IsEmpty() && last != 0xFFFFFFFFu) m_focusCommodity = last;
  }
  m_skeleton.TurnMarketStripOn();

  // The numbered panel names itself: its catalogue row gives the sector code, its menu group
  // the market.
  if (IPanelIdentity* identity = GetPanelIdentity()) {
    const PanelId id = identity->GetPanelId();
    const int market = PanelIdY(id) == 2 ? 6 : 5;
    if (const PanelRegistration* row = PanelRegistry::Instance().FindPanel(id)) {
      SetMarketIndexCommodity(market);
      SetSector(market, row->code);
      UpdateTitle(row->code, market);
    }
  }
  OnPanelCreated();
  return 0;
}

void CKorvixQuotationPanel::ApplyBands() {
  // The layout paints the panel at once; the panel is drawn once instead, with its refilled tabs
  // and its report, at the next paint.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  m_layout.Apply();
  SendMessage(WM_SETREDRAW, TRUE, 0);
}

void CKorvixQuotationPanel::AfterBandsPlaced() {
  if (m_currentTab != -1) FillSectorTabs();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKorvixQuotationPanel::OnNcPaint() {
  CKorvixBaseView::OnNcPaint();
  m_framePainted = true;
}

void CKorvixQuotationPanel::SetSector(int market, const CString& sectorCode) {
  m_market = market;
  m_sectorCode = sectorCode;
  if (sectorCode == "060") {
    m_sectorIndex = static_cast<int>(VeskDataLib::GetSectorGroupCount(5)) - 1;
  } else if (sectorCode == "160") {
    m_sectorIndex = static_cast<int>(VeskDataLib::GetSectorGroupCount(6)) - 1;
  } else if (const CVeskCommodity* first =
                 VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityIDByGroupSymbol(sectorCode, 0))) {
    m_sectorIndex = static_cast<int>(CommodityHelper::GetSector(first));
  }
  m_wholeMarket = 0;
  BuildSectorSwitch();
}

void CKorvixQuotationPanel::BuildSectorSwitch() {
  if (m_market != 5 && m_market != 6) return;
  PanelCommandTable& table = PanelCommandTable::Instance();
  if (!table.GetSectorList(m_market, m_sectorNames, m_sectorCodes)) return;
  const CString switchTitle = m_market == 5 ? "《集中市場》類股切換" : "《店頭市場》類股切換";
  m_tabCtrl.SetDlgTitle(switchTitle);
  const int other = m_market == 5 ? 6 : 5;
  CString sectorName;
  for (size_t i = 0; i < m_sectorCodes.size(); ++i) {
    if (m_sectorCodes[i] == m_sectorCode) {
      m_currentTab = static_cast<int>(i);
      sectorName = m_sectorNames[i];
      break;
    }
  }
  m_counterpartCode.Empty();
  if (!sectorName.IsEmpty()) table.FindSectorCodeByName(other, sectorName, m_counterpartCode);
  if (!m_counterpartCode.IsEmpty()) {
    m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 1, 0, "");
    m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 2, 0, "");
  } else if (m_market == 5) {
    m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 1, 0, "");
  } else {
    m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 2, 0, "");
  }
  m_titleBar.SetBtnClick(m_market == 5 ? 1 : 2, -1);
  m_titleBar.SetGroupNameList(m_sectorNames);
  m_titleBar.SetDropDownItemMax(kSectorDropDownRows);
  m_titleBar.SetGroupTitleName(switchTitle);
  if (m_titleBar.GetSafeHwnd()) m_titleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotationPanel::FillSectorTabs() {
  if (m_currentTab == -1) return;
  // The strip is drawn once, when the refilled tabs are complete, not at each step on the way.
  std::vector<HWND> parts;
  for (HWND child = ::GetWindow(m_tabCtrl.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    parts.push_back(child);
  for (HWND part : parts) ::SendMessage(part, WM_SETREDRAW, FALSE, 0);
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& name : m_sectorNames) m_tabCtrl.InsertTabItem(name);
  m_tabCtrl.SetTabSel(m_currentTab, "");
  for (HWND part : parts) ::SendMessage(part, WM_SETREDRAW, TRUE, 0);
  m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CKorvixQuotationPanel::UpdateTitle(const CString& sectorCode, int market) {
  CString group = VeskDataLib::GetSectorGroupNameByGroupSymbol(sectorCode);
  if (group.IsEmpty()) group = PanelCommandTable::Instance().GetSectorName(sectorCode);
  m_titleText.Format("%s%s ( %s )", QuotationMarketTitle(market), group.GetString(), m_sectorCode.GetString());
  m_titleBar.SetShowText(m_titleText, m_currentTab);
  if (m_titleBar.GetSafeHwnd()) m_titleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotationPanel::LoadReport() {
  if (m_wholeMarket) m_report.SetCommodityByMarketGroup(m_market);
  else m_report.SetCommodityBySectorGroup(m_market, static_cast<UINT>(m_sectorIndex));
}

void CKorvixQuotationPanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("QuoReport");
  m_skeleton.TakeDisplayTypeFromReport();
  if (map) m_wholeMarket = map->QueryInteger("IsAllSector", m_wholeMarket);
  LoadReport();
  m_skeleton.FocusSavedCommodity(map, m_focusCommodity);
}

void CKorvixQuotationPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  m_report.SaveFieldSetting(static_cast<KorvixReportLayout::ESaveUsMode>(0));
  if (!map) return;
  WriteHistorySymbol(*map, m_skeleton.CurrentCommodity());
  map->AddInteger("IsAllSector", m_wholeMarket);
}

int CKorvixQuotationPanel::FocusCommodity(uint32_t commodityId) {
  if (!IsTaiwanGroupCommodity(commodityId)) return 0;
  SetMarketIndexCommodity(m_market);
  LoadReport();
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  return 1;
}

void CKorvixQuotationPanel::OpenSectorPanel(const CString& code) {
  PanelId panel = 0;
  if (!PanelCommandTable::Instance().FindSectorPanel(code, panel) || panel == 0) return;
  // The new panel takes this one's place: nothing of this view is touched afterwards.
  PanelCommandTable::Instance().SetCommandPanel(kQuotationF1, panel);
  OpenPanel(panel, false, nullptr);
}

LRESULT CKorvixQuotationPanel::OnTabSelected(WPARAM position, LPARAM) {
  const int at = static_cast<int>(position);
  if (at < 0 || at >= static_cast<int>(m_sectorCodes.size())) return 0;
  OpenSectorPanel(m_sectorCodes[static_cast<size_t>(at)]);
  return 1;
}

LRESULT CKorvixQuotationPanel::OnSectorChosen(WPARAM, LPARAM position) {
  OnTabSelected(static_cast<WPARAM>(position), 0);
  return 1;
}

void CKorvixQuotationPanel::StepSector(bool forward) {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  const int selected = m_tabCtrl.GetTabItemSel();
  int next = forward ? selected + 1 : selected - 1;
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  OnTabSelected(static_cast<WPARAM>(next), 0);
}

LRESULT CKorvixQuotationPanel::OnTitleBarButton(WPARAM button, LPARAM) {
  const int id = static_cast<int>(button);
  if (id >= 3 || id <= 0) return 1;
  if ((id == 1 && m_market == 5) || (id == 2 && m_market == 6)) return 1;
  if (!m_counterpartCode.IsEmpty()) OpenSectorPanel(CString(m_counterpartCode));
  return 1;
}

void CKorvixQuotationPanel::SwitchMarket() {
  const ULONGLONG now = ::GetTickCount64();
  m_lastAltZ = now;
  if (g_lastQuotationMarketSwitch != 0 && now - g_lastQuotationMarketSwitch < 500) return;
  g_lastQuotationMarketSwitch = now;
  if (!m_counterpartCode.IsEmpty()) OpenSectorPanel(CString(m_counterpartCode));
}

void CKorvixQuotationPanel::OnReportNotify(UINT code) {
  const int parts = m_framePainted ? kPartInputBox | kPartMessage : 0;
  if (code == 0) m_skeleton.OnReportActivate(false, 0, parts & kPartInputBox);
  else if (code == 1) m_skeleton.OnReportSelChange(parts);
  else if (parts) RedrawStatusBar(kPartMessage);
}

int CKorvixQuotationPanel::OnPanelKey(int code) { return HandleSectorKey(code); }

BOOL CKorvixQuotationPanel::PreTranslateMessage(MSG* msg) { return TranslateSectorKindMessage(msg); }

void CKorvixQuotationPanel::OpenKindDropDown() { m_titleBar.OnChangeGroup(999, 0); }

void CKorvixQuotationPanel::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  m_skeleton.AppendFavouritesAndReportBlock(*menu, kQuotationDropDown);
}

BOOL CKorvixQuotationPanel::OnMenuCommand(UINT command) {
  // The menu is done with before the command runs: a command may replace this panel.
  m_skeleton.DestroyContextMenu();
  if (command == kQuotationDropDown) {
    m_titleBar.OnChangeGroup(999, 0);
  } else if (m_skeleton.HandleReportCommand(command) == 0) {
    m_skeleton.OnAddToGroupCommand(command);
  }
  return TRUE;
}

