#include "CKorvixGroupQuotationPanel.h"

#include "CKorvixDropDownDlg.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

const ReportPanelRow kGroupRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kPlainMessage, false};
constexpr UINT kGroupDropDownCommand = 20028;

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixGroupQuotationPanel, ReportPanelKindBase)

BEGIN_MESSAGE_MAP(CKorvixGroupQuotationPanel, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_REPORT_ROW_NOTIFIES(CKorvixGroupQuotationPanel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnDropDownArrowButton)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChosen)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
END_MESSAGE_MAP()

CKorvixGroupQuotationPanel::CKorvixGroupQuotationPanel()
    : ReportPanelKindBase(m_report, kGroupRow, ResumeGuard::kKnownCommodity) {
  m_bands = {{kInfoBarId, 30}, {kReportId, 0}};
}

int CKorvixGroupQuotationPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateInfoBarOverReport(cs, m_infoBar, kInfoBarId, kReportId, 10)) return -1;
  m_infoBar.AddDrawText(kTitleCellId, 350, "", PanelPaletteColor(306), DT_RIGHT, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  AddDropDownArrowButton(m_infoBar, kDropDownButtonId, PanelPaletteColor(298));
  UseLevelTwoReportFont();
  if (CVeskSerializableMap* params = FrameParams()) {
    m_skeleton.SetDisplayType(params->QueryInteger("DisplayType", m_skeleton.GetDisplayType()));
    m_position = params->QueryInteger("SectorIndex", -1);
    if (m_position == -1) {
      m_position = 0;
    } else {
      m_relatedType = params->QueryInteger("RelatedGroup", m_relatedType);
      m_groupIndex = params->QueryInteger("GroupIndex", m_groupIndex);
      if (const char* symbol = params->QueryString("CommoditySymbol"))
        m_savedCommodity = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      m_paramsGiven = 1;
    }
  }
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixGroupQuotationPanel::SetGroupList(const std::deque<CString>& names, int appendWord,
                                              const std::deque<int>& groupIndexes) {
  m_groupNames = names;
  m_groupIndexes = groupIndexes;
  std::deque<CString> comboNames = names;
  if (appendWord) {
    for (CString& name : comboNames) name += "集團";
  }
  m_infoBar.AddDrawCombobox(0, kComboId, comboNames, 220, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
  if (!m_groupNames.empty()) UpdateGroupTitle(0);
}

void CKorvixGroupQuotationPanel::UpdateGroupTitle(int position) {
  if (static_cast<size_t>(static_cast<unsigned>(position)) >= m_groupNames.size()) return;
  CString text;
  text.Format("%s %s", m_title.GetString(), m_groupNames[static_cast<size_t>(position)].GetString());
  SetGroupTitleCell(m_infoBar, kTitleCellId, text);
  m_infoBar.ModifyObjectWidth(kTitleCellId, m_infoBar.GetStringCtrlWidth(kTitleCellId), 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvixGroupQuotationPanel::GetTitleCellText() const { return CellText(m_infoBar, kTitleCellId); }

int CKorvixGroupQuotationPanel::GroupOfPosition(int position) const {
  if (m_groupIndexes.empty()) return position;
  if (position < 0 || static_cast<size_t>(position) >= m_groupIndexes.size()) return -1;
  return m_groupIndexes[static_cast<size_t>(position)];
}

void CKorvixGroupQuotationPanel::SelectRelatedGroup(int position, int type) {
  m_groupIndex = GroupOfPosition(position);
  m_report.ReSetCommodityByRelatedGroup(type, static_cast<UINT>(m_groupIndex));
  m_infoBar.SetComboboxCurSelect(kComboId, position);
  m_position = position;
  UpdateGroupTitle(position);
}

int CKorvixGroupQuotationPanel::FocusCommodity(uint32_t commodityId) {
  if (!IsTaiwanGroupCommodity(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

void CKorvixGroupQuotationPanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("QuoReport");
  m_skeleton.TakeDisplayTypeFromReport();
  if (!m_paramsGiven && map) {
    m_position = map->QueryInteger("SectorIndex", 0);
    m_relatedType = map->QueryInteger("RelatedGroup", m_relatedType);
    m_groupIndex = map->QueryInteger("GroupIndex", m_groupIndex);
  }
  m_infoBar.SetComboboxCurSelect(kComboId, m_position);
  UpdateGroupTitle(m_position);
  m_report.ReSetCommodityByRelatedGroup(m_relatedType, static_cast<UINT>(m_groupIndex));
  if (map && map->IsExist("CommoditySymbol") && !(m_paramsGiven && m_savedCommodity != 0xFFFFFFFFu))
    m_savedCommodity = VeskDataLib::QueryCommodityIDBySymbol(map->QueryString("CommoditySymbol"));
  m_report.MoveToCommodityIDPosition(m_savedCommodity, TRUE);
}

void CKorvixGroupQuotationPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  WriteGroupHistory(*map, m_skeleton.CurrentCommodity(), "RelatedGroup", m_relatedType, m_groupIndex, m_position);
}

void CKorvixGroupQuotationPanel::OpenKindDropDown() {
  OpenDropDownAtButton(m_infoBar, kDropDownButtonId,
                       {static_cast<UINT>(kDropDownButtonId), kDropDownRows, m_dropDownWidth, true, m_title},
                       m_groupNames, m_position);
}

LRESULT CKorvixGroupQuotationPanel::OnComboSelect(WPARAM id, LPARAM position) {
  if (static_cast<int>(id) == kComboId && m_relatedType != 0) SelectRelatedGroup(static_cast<int>(position), m_relatedType);
  return 1;
}

LRESULT CKorvixGroupQuotationPanel::OnDropDownChosen(WPARAM id, LPARAM position) {
  m_dropDown.Close(*this);
  if (static_cast<int>(id) == kDropDownButtonId && m_relatedType != 0)
    SelectRelatedGroup(static_cast<int>(position), m_relatedType);
  return 1;
}

LRESULT CKorvixGroupQuotationPanel::OnDropDownClose(WPARAM, LPARAM) {
  m_dropDown.Close(*this);
  return 1;
}

void CKorvixGroupQuotationPanel::OnReportNotify(UINT code) { m_skeleton.OnReportNotify(code, true); }

BOOL CKorvixGroupQuotationPanel::PreTranslateMessage(MSG* msg) { return TranslateGroupKindMessage(msg, false); }

void CKorvixGroupQuotationPanel::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  // The group commands end at 20299: further groups are reached through the combo and the list.
  AppendGroupSubmenu(*menu, m_groupNames, m_position, kFirstGroupCommand, kLastGroupCommand, 30, "切換群組");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavouritesAndReportBlock(*menu, kGroupDropDownCommand);
}

BOOL CKorvixGroupQuotationPanel::OnMenuCommand(UINT command) {
  m_skeleton.DestroyContextMenu();
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
    const int position = static_cast<int>(command - kFirstGroupCommand);
    if (m_relatedType != 0) SelectRelatedGroup(position, m_relatedType);
    else m_groupIndex = GroupOfPosition(position);
    return TRUE;
  }
  if (command == kGroupDropDownCommand) {
    OpenKindDropDown();
    return TRUE;
  }
  if (m_skeleton.HandleReportCommand(command) == 0) m_skeleton.OnAddToGroupCommand(command);
  return TRUE;
}

