#include "CKorvixSpecialQuotationPanel.h"

#include <cstring>

#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelGroupTabs.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

const ReportPanelRow kSpecialRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kPlainMessage, true};
constexpr UINT kSpecialDropDownCommand = 20028;
constexpr uint32_t kSpecialRelatedKind = 3;
constexpr uint32_t kTaiwanKey = 0x5754;  // "TW"

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixSpecialQuotationPanel, ReportPanelKindBase)

BEGIN_MESSAGE_MAP(CKorvixSpecialQuotationPanel, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_REPORT_ROW_NOTIFIES(CKorvixSpecialQuotationPanel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnDropDownArrowButton)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChosen)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
END_MESSAGE_MAP()

CKorvixSpecialQuotationPanel::CKorvixSpecialQuotationPanel()
    : ReportPanelKindBase(m_report, kSpecialRow, ResumeGuard::kKnownCommodity) {
  m_bands = {{kInfoBarId, 30}, {kTabId, 20}, {kReportId, 0}};
}

int CKorvixSpecialQuotationPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateBarTabsOverReport(cs, m_infoBar, {kInfoBarId, CPoint(0, 0), CPoint(100, 5)}, m_tabCtrl,
                               {kTabId, CPoint(0, 5), CPoint(0, 10)}, {kReportId, CPoint(0, 10), CPoint(100, 100)}))
    return -1;
  m_report.SetEnableBatchRegister(0);
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_infoBar.AddDrawText(kTitleCellId, 300, "", PanelLayoutColor(9), 2, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, PanelLayoutColor(3));
  AddDropDownArrowButton(m_infoBar, kDropDownButtonId, PanelLayoutColor(8));
  UseLevelTwoReportFont();
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixSpecialQuotationPanel::SetUpSpecialList(const char* code) {
  m_relatedIndex = -1;
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kSpecialRelatedKind, kTaiwanKey);
  for (uint32_t i = 0; i < count; ++i) {
    const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kSpecialRelatedKind, kTaiwanKey, i);
    if (symbol && std::strstr(symbol, code)) {
      m_relatedIndex = static_cast<int>(i);
      break;
    }
  }
  SetMarketIndexCommodity(5);
  m_title = "《特殊股票》";
  m_relatedKind = static_cast<int>(kSpecialRelatedKind);
  m_noData = m_relatedIndex == -1 ? 1 : 0;
  std::deque<CString> titles;
  int position = -1;
  if (IPanelIdentity* identity = GetPanelIdentity()) GetPanelGroupTabs(identity->GetPanelId(), titles, m_tabPanels, position);
  InitTabs(titles);
  SelectTab(position);
}

void CKorvixSpecialQuotationPanel::AfterBandsPlaced() {
  if (m_report.GetSafeHwnd()) m_report.ReBatchRegisterScreenID();
}

void CKorvixSpecialQuotationPanel::InitTabs(const std::deque<CString>& titles) {
  m_tabTitles = titles;
  m_tabCtrl.SetDlgTitle(m_title);
  m_tabCtrl.SetDropListWidth(180);
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& title : titles) m_tabCtrl.InsertTabItem(title);
  if (m_currentTab != -1) m_tabCtrl.SetTabSel(m_currentTab, "");
  m_infoBar.AdjustObjPosition();
  if (!titles.empty()) {
    CString text;
    text.Format("%s %s", m_title.GetString(), titles.front().GetString());
    m_infoBar.ModifyStringData(kTitleCellId, CKorvixInfoBarEx::StringData(text, PanelLayoutColor(9), 2,
                                                                          CKorvixInfoBarEx::eTextBkNone,
                                                                          PanelLayoutColor(3)));
    if (m_infoBar.GetSafeHwnd()) m_infoBar.Invalidate();
  }
}

void CKorvixSpecialQuotationPanel::SelectTab(int index) {
  m_currentTab = index;
  m_tabCtrl.SetTabSel(index, "");
  if (index < 0 || static_cast<size_t>(index) >= m_tabTitles.size()) return;
  CString text;
  text.Format("%s %s", m_title.GetString(), m_tabTitles[static_cast<size_t>(index)].GetString());
  m_infoBar.ModifyStringData(kTitleCellId, CKorvixInfoBarEx::StringData(text, PanelLayoutColor(9), 2,
                                                                        CKorvixInfoBarEx::eTextBkNone,
                                                                        PanelLayoutColor(3)));
  if (m_infoBar.GetSafeHwnd()) m_infoBar.Invalidate();
}

CString CKorvixSpecialQuotationPanel::GetTitleCellText() const { return CellText(m_infoBar, kTitleCellId); }

void CKorvixSpecialQuotationPanel::OpenTabPanel(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_tabPanels.size()) return;
  // The sibling takes this panel's place: nothing of this view is touched afterwards.
  OpenPanel(m_tabPanels[static_cast<size_t>(index)], false, nullptr);
}

LRESULT CKorvixSpecialQuotationPanel::OnTabSelected(WPARAM index, LPARAM) {
  if (static_cast<int>(index) != -1) OpenTabPanel(static_cast<int>(index));
  return 1;
}

void CKorvixSpecialQuotationPanel::ShowDropDown() {
  OpenDropDownAtButton(m_infoBar, kDropDownButtonId,
                       {static_cast<UINT>(kDropDownButtonId), kDropDownRows, m_dropDownWidth, false, m_title},
                       m_tabTitles, m_currentTab);
}

LRESULT CKorvixSpecialQuotationPanel::OnDropDownChosen(WPARAM id, LPARAM position) {
  m_dropDown.Close(*this);
  if (static_cast<int>(id) == kDropDownButtonId) OpenTabPanel(static_cast<int>(position));
  return 1;
}

int CKorvixSpecialQuotationPanel::FocusCommodity(uint32_t commodityId) {
  if (!IsTaiwanGroupCommodity(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

void CKorvixSpecialQuotationPanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("QuoReport");
  m_skeleton.TakeDisplayTypeFromReport();
  if (m_noData) return;
  if (m_relatedMode) {
    if (map) {
      m_relatedKind = map->QueryInteger("RelatedGroup", m_relatedKind);
      m_relatedIndex = map->QueryInteger("GroupIndex", m_relatedIndex);
    }
    m_report.ReSetCommodityByRelatedGroup(m_relatedKind, static_cast<UINT>(m_relatedIndex));
  } else {
    m_report.SetCommodityByList(m_commodityList, TRUE);
  }
  if (map && map->IsExist("CommoditySymbol"))
    m_report.MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(map->QueryString("CommoditySymbol")), TRUE);
}

void CKorvixSpecialQuotationPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  WriteGroupHistory(*map, m_skeleton.CurrentCommodity(), "RelatedGroup", m_relatedKind, m_relatedIndex, m_currentTab);
}

void CKorvixSpecialQuotationPanel::OnReportNotify(UINT code) {
  if (m_skeleton.OnReportNotify(code, true)) m_report.ReBatchRegisterScreenID();
}

int CKorvixSpecialQuotationPanel::OnPanelKey(int code) {
  const int count = static_cast<int>(m_tabPanels.size());
  if ((code == 16 || code == 22 || code == 20) && count > 0) {
    int next = code == 20 ? m_currentTab - 1 : m_currentTab + 1;
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    SelectTab(next);
    m_dropDown.Release();
    OpenTabPanel(next);
    return 1;
  }
  if (code == 16 || code == 22 || code == 20) return 0;
  return m_skeleton.HandleCommonKey(code);
}

BOOL CKorvixSpecialQuotationPanel::PreTranslateMessage(MSG* msg) { return TranslateGroupKindMessage(msg, false); }

void CKorvixSpecialQuotationPanel::OpenKindDropDown() { ShowDropDown(); }

void CKorvixSpecialQuotationPanel::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  m_skeleton.AppendFavourites(*menu);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSpecialDropDownCommand, "開啟下拉選單\t\t\tCtrl+/");
  m_skeleton.AppendReportBlock(*menu);
}

BOOL CKorvixSpecialQuotationPanel::OnMenuCommand(UINT command) {
  m_skeleton.DestroyContextMenu();
  if (m_skeleton.HandleReportCommand(command) != 0) return TRUE;
  m_skeleton.OnAddToGroupCommand(command);
  if (command == kSpecialDropDownCommand) ShowDropDown();
  return TRUE;
}

