#include "CKorvixCategoryQuotationPanel.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "CKorvixDropDownDlg.h"
#include "CKorvixHKQuotaReport.h"
#include "CKorvixSHQuotaReport.h"
#include "CKorvixSZQuotaReport.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

const ReportPanelRow kCategoryReportRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kPlainMessage, false};

CKorvixQuotaReport* MakeHKReport() { return new CKorvixHKQuotaReport; }
CKorvixQuotaReport* MakeSHReport() { return new CKorvixSHQuotaReport; }
CKorvixQuotaReport* MakeSZReport() { return new CKorvixSZQuotaReport; }

const CategoryKindRow kHKCategoryRow{17, "HKGroup", "HKQuoReport", "港股報價", MakePanelId(9, 6, 1), true, false,
                                     &MakeHKReport};
const CategoryKindRow kSHCategoryRow{19, "SHGroup", "SHQuoReport", "滬股報價", MakePanelId(9, 7, 1), false, true,
                                     &MakeSHReport};
const CategoryKindRow kSZCategoryRow{21, "SZGroup", "SZQuoReport", "深股報價", MakePanelId(9, 7, 3), false, true,
                                     &MakeSZReport};

int HongKongListKey(const char* symbol) {
  if (std::strncmp(symbol, "HM", 2) == 0) return 1;
  if (std::strncmp(symbol, "HG", 2) == 0) return 2;
  if (std::strncmp(symbol, "HN", 2) == 0) return 3;
  if (std::strncmp(symbol, "HE", 2) == 0) return 4;
  return 0;
}

// The main-board groups whose names go to the batch list.
bool IsHongKongBatchGroup(const char* symbol) {
  const KorvixTextList& codes = KorvixPanelTables::kHKGroupCodes;
  for (size_t i = 0; i < codes.count; ++i)
    if (std::strcmp(symbol, codes[i]) == 0) return true;
  return false;
}

bool EndsInDoubleZero(const char* symbol) {
  const size_t length = std::strlen(symbol);
  return length >= 2 && std::strcmp(symbol + length - 2, "00") == 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixCategoryQuotationPanel, ReportPanelKindBase)
IMPLEMENT_DYNAMIC(CKorvixHKQuotationPanel, CKorvixCategoryQuotationPanel)
IMPLEMENT_DYNAMIC(CKorvixSHQuotationPanel, CKorvixCategoryQuotationPanel)
IMPLEMENT_DYNAMIC(CKorvixSZQuotationPanel, CKorvixCategoryQuotationPanel)

CKorvixHKQuotationPanel::CKorvixHKQuotationPanel() : CKorvixCategoryQuotationPanel(kHKCategoryRow) {}
CKorvixSHQuotationPanel::CKorvixSHQuotationPanel() : CKorvixCategoryQuotationPanel(kSHCategoryRow) {}
CKorvixSZQuotationPanel::CKorvixSZQuotationPanel() : CKorvixCategoryQuotationPanel(kSZCategoryRow) {}

BEGIN_MESSAGE_MAP(CKorvixCategoryQuotationPanel, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_REPORT_ROW_NOTIFIES(CKorvixCategoryQuotationPanel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnDropDownArrowButton)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChosen)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
END_MESSAGE_MAP()

CKorvixCategoryQuotationPanel::CKorvixCategoryQuotationPanel(const CategoryKindRow& row)
    : ReportPanelKindBase(std::unique_ptr<CKorvixQuotaReport>(row.makeReport()), kCategoryReportRow,
                          ResumeGuard::kKnownCommodity),
      m_row(row),
      m_report(m_ownedReport.get()) {
  m_bands = {{kInfoBarId, 30}, {kReportId, 0}};
}

CKorvixBatchRegisterReport* CKorvixCategoryQuotationPanel::BatchReport() const {
  return m_row.hongKong ? static_cast<CKorvixBatchRegisterReport*>(m_report) : nullptr;
}

int CKorvixCategoryQuotationPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateInfoBarOverReport(cs, m_infoBar, kInfoBarId, kReportId, 5)) return -1;
  UseLevelTwoReportFont();
  if (CVeskSerializableMap* params = FrameParams()) {
    m_skeleton.SetDisplayType(params->QueryInteger("DisplayType", m_skeleton.GetDisplayType()));
    if (m_row.takesFrameCommodity) m_focusCommodity = static_cast<uint32_t>(params->QueryInteger("CommodityID", -1));
  }
  if (VeskDataLib::IsMarketTypeDeny(m_row.market) == 0) BuildGroupLists();
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixCategoryQuotationPanel::BuildGroupLists() {
  m_groupIndexLists.clear();
  m_groupNameLists.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCount(m_row.market);
  std::vector<std::tuple<uint16_t, uint32_t, CString>> lastOnes;
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = VeskDataLib::GetSectorGroupName(m_row.market, i);
    const CString groupName = name ? name : "";
    if (!m_row.hongKong) {
      m_groupIndexLists[1].push_back(i);
      m_groupNameLists[1].push_back(groupName);
      continue;
    }
    const char* symbolText = VeskDataLib::GetSectorGroupSymbol(m_row.market, i);
    const char* symbol = symbolText ? symbolText : "";
    const auto key = static_cast<uint16_t>(HongKongListKey(symbol));
    if (key == 1 && IsHongKongBatchGroup(symbol)) m_batchGroupNames.push_back(groupName);
    if (EndsInDoubleZero(symbol)) {
      lastOnes.emplace_back(key, i, groupName);
    } else {
      m_groupIndexLists[key].push_back(i);
      m_groupNameLists[key].push_back(groupName);
    }
  }
  // The groups whose symbols end in "00" stand after all others of their list.
  for (const auto& [key, index, name] : lastOnes) {
    m_groupIndexLists[key].push_back(index);
    m_groupNameLists[key].push_back(name);
  }
}

void CKorvixCategoryQuotationPanel::AfterBandsPlaced() {
  if (CKorvixBatchRegisterReport* batch = BatchReport(); batch && batch->GetSafeHwnd()) batch->ReBatchRegisterScreenID();
}

int CKorvixCategoryQuotationPanel::GetGroupCount(int listKey) const {
  const auto found = m_groupIndexLists.find(static_cast<uint16_t>(listKey));
  return found == m_groupIndexLists.end() ? 0 : static_cast<int>(found->second.size());
}

std::deque<CString> CKorvixCategoryQuotationPanel::GetListNames(int listKey) const {
  const auto found = m_groupNameLists.find(static_cast<uint16_t>(listKey));
  return found == m_groupNameLists.end() ? std::deque<CString>{} : found->second;
}

void CKorvixCategoryQuotationPanel::SetCurrentGroup(int listKey, int position) {
  const auto found = m_groupIndexLists.find(static_cast<uint16_t>(listKey));
  if (found == m_groupIndexLists.end() || position < 0 || static_cast<size_t>(position) >= found->second.size())
    return;
  m_listKey = listKey;
  m_groupIndex = static_cast<int>(found->second[static_cast<size_t>(position)]);
}

void CKorvixCategoryQuotationPanel::ApplyGroupReportMode(int position) {
  CKorvixBatchRegisterReport* batch = BatchReport();
  if (!batch) return;
  const bool inList = position >= 0 && static_cast<size_t>(position) < m_groupNames.size();
  const bool batchGroup =
      inList && std::find(m_batchGroupNames.begin(), m_batchGroupNames.end(),
                          m_groupNames[static_cast<size_t>(position)]) != m_batchGroupNames.end();
  if (batchGroup) {
    if (!batch->GetEnableBatchRegister()) {
      m_savedSortField = batch->GetSortedField();
      m_savedSortType = batch->GetSortType();
    }
    batch->SortListdata(CKorvixQuotaReport::kNoField, 0, CKorvixQuotaReport::kNoField);
    batch->SetEnableBatchRegister(TRUE);
    return;
  }
  // Only a sort that differs in both column and direction replaces the remembered one.
  if (!batch->GetEnableBatchRegister() && batch->GetSortType() != m_savedSortType &&
      batch->GetSortedField() != m_savedSortField) {
    m_savedSortField = batch->GetSortedField();
    m_savedSortType = batch->GetSortType();
  }
  batch->SetEnableBatchRegister(FALSE);
}

void CKorvixCategoryQuotationPanel::ShowGroup(int listKey, int position) {
  const auto found = m_groupIndexLists.find(static_cast<uint16_t>(listKey));
  if (found == m_groupIndexLists.end() || position < 0 || static_cast<size_t>(position) >= found->second.size())
    return;
  m_groupIndex = static_cast<int>(found->second[static_cast<size_t>(position)]);
  if (!m_row.hongKong) m_report->ReSetCommodityBySectorGroup(m_row.market, static_cast<UINT>(m_groupIndex));
  ApplyGroupReportMode(position);
  m_infoBar.SetComboboxCurSelect(kComboId, position);
  m_sectorIndex = position;
  UpdateGroupTitle(position);
  SyncCurrentGroup();
  if (!m_row.hongKong) return;
  m_report->ReSetCommodityBySectorGroup(m_row.market, static_cast<UINT>(m_groupIndex));
  if (m_savedSortField != CKorvixQuotaReport::kNoField && m_savedSortType != 0)
    m_report->SortListdata(m_savedSortField, m_savedSortType, CKorvixQuotaReport::kNoField);
}

void CKorvixCategoryQuotationPanel::SetGroupNames(const std::deque<CString>& names) {
  m_groupNames = names;
  m_sectorIndex = 0;
  m_infoBar.AddDrawCombobox(0, kComboId, names, 200, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
  if (!names.empty()) {
    CString text;
    text.Format("%s %s", m_panelTitle.GetString(), names.front().GetString());
    m_infoBar.AddDrawText(kTitleCellId, 300, text, PanelPaletteColor(306), DT_CENTER,
                          CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
    if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
  AddDropDownArrowButton(m_infoBar, kDropDownButtonId, PanelPaletteColor(298));
}

void CKorvixCategoryQuotationPanel::UpdateGroupTitle(int position) {
  if (position < 0 || static_cast<size_t>(position) >= m_groupNames.size()) return;
  CString text;
  text.Format("%s %s", m_panelTitle.GetString(), m_groupNames[static_cast<size_t>(position)].GetString());
  SetGroupTitleCell(m_infoBar, kTitleCellId, text);
  int width = 0;
  if (m_infoBar.GetStringRealWidthByClacuteText(kTitleCellId, width, nullptr) != 0)
    m_infoBar.ModifyObjectWidth(kTitleCellId, width, 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvixCategoryQuotationPanel::GetTitleCellText() const { return CellText(m_infoBar, kTitleCellId); }

void CKorvixCategoryQuotationPanel::StepGroup(bool forward) {
  if (m_groupNames.empty()) return;
  const int count = static_cast<int>(m_groupNames.size());
  int position = m_sectorIndex + (forward ? 1 : -1);
  if (position >= count) position = 0;
  if (position < 0) position = count - 1;
  m_dropDown.Release();
  if (m_listKey != 0) ShowGroup(m_listKey, position);
}

void CKorvixCategoryQuotationPanel::OpenKindDropDown() {
  OpenDropDownAtButton(m_infoBar, kDropDownButtonId,
                       {static_cast<UINT>(kDropDownButtonId), kDropDownRows, 190, false, m_panelTitle}, m_groupNames,
                       m_sectorIndex);
}

int CKorvixCategoryQuotationPanel::FocusCommodity(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || commodity->GetType() != m_row.market) return 0;
  m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

void CKorvixCategoryQuotationPanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report->LoadFieldSetting(m_row.layoutName);
  m_skeleton.TakeDisplayTypeFromReport();
  if (map) m_sectorIndex = map->QueryInteger("SectorIndex", m_sectorIndex);
  if (m_row.hongKong) ApplyGroupReportMode(m_sectorIndex);
  m_infoBar.SetComboboxCurSelect(kComboId, m_sectorIndex);
  UpdateGroupTitle(m_sectorIndex);
  SyncCurrentGroup();
  if (map) {
    m_listKey = map->QueryInteger(m_row.listStateKey, m_listKey);
    m_groupIndex = map->QueryInteger("GroupIndex", m_groupIndex);
  }
  m_report->ReSetCommodityBySectorGroup(m_row.market, static_cast<UINT>(m_groupIndex));
  const char* symbol = map && map->IsExist("CommoditySymbol") ? map->QueryString("CommoditySymbol") : nullptr;
  const uint32_t named = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  if (m_row.hongKong) {
    if (VeskDataLib::QueryCommodity(named)) m_report->MoveToCommodityIDPosition(named, TRUE);
    return;
  }
  if (VeskDataLib::QueryCommodity(named)) FocusCommodity(named);
  // A commodity handed in by the frame at creation wins over the history's.
  if (m_focusCommodity != 0xFFFFFFFFu) FocusCommodity(m_focusCommodity);
}

void CKorvixCategoryQuotationPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  m_report->SaveFieldSetting(KorvixReportLayout::eSaveAll);
  WriteGroupHistory(*map, m_skeleton.CurrentCommodity(), m_row.listStateKey, m_listKey, m_groupIndex, m_sectorIndex);
}

LRESULT CKorvixCategoryQuotationPanel::OnComboSelect(WPARAM id, LPARAM position) {
  if (static_cast<int>(id) == kComboId && m_listKey != 0) ShowGroup(m_listKey, static_cast<int>(position));
  return 1;
}

LRESULT CKorvixCategoryQuotationPanel::OnDropDownChosen(WPARAM id, LPARAM position) {
  m_dropDown.Close(*this);
  if (static_cast<int>(id) == kDropDownButtonId && m_listKey != 0) ShowGroup(m_listKey, static_cast<int>(position));
  return 1;
}

void CKorvixCategoryQuotationPanel::OnReportNotify(UINT code) {
  if (!m_skeleton.OnReportNotify(code, false)) return;
  if (CKorvixBatchRegisterReport* batch = BatchReport()) batch->ReBatchRegisterScreenID();
}

int CKorvixCategoryQuotationPanel::OnPanelKey(int code) {
  if (code == 20 || code == 22) {
    StepGroup(code == 22);
    return 1;
  }
  // '\' is the numbered panel's; the kind takes no other key than the common ones.
  if (code == 24) return 0;
  return m_skeleton.HandleCommonKey(code);
}

BOOL CKorvixCategoryQuotationPanel::PreTranslateMessage(MSG* msg) { return TranslateGroupKindMessage(msg, true); }

void CKorvixCategoryQuotationPanel::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  // The group commands end at 20299: further groups are reached through the combo and the list.
  AppendGroupSubmenu(*menu, m_groupNames, m_sectorIndex, kFirstGroupCommand, kLastGroupCommand, 10,
                     "切換群組\t\t\t/");
  menu->AppendMenu(MF_STRING, kPriorGroupCommand, "上一個群組\t\t\t<");
  menu->AppendMenu(MF_STRING, kNextGroupCommand, "下一個群組\t\t\t>");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavouritesAndReportBlock(*menu, kDropDownCommand);
  menu->ModifyMenu(20023, MF_BYCOMMAND | MF_STRING, 20023, "基本資料");
}

BOOL CKorvixCategoryQuotationPanel::OnMenuCommand(UINT command) {
  if (command == 20023) {
    OpenPanel(m_row.basicDataPanel, true, nullptr);
  } else if (command == 20027) {
    m_report->SetFieldSetupDlg(m_row.fieldOrderTitle);
  } else if (command == kPriorGroupCommand || command == kNextGroupCommand) {
    StepGroup(command == kNextGroupCommand);
  } else if (m_skeleton.HandleReportCommand(command) == 0) {
    m_skeleton.OnAddToGroupCommand(command);
    if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
      m_sectorIndex = static_cast<int>(command - kFirstGroupCommand);
      if (m_listKey != 0) ShowGroup(m_listKey, m_sectorIndex);
    } else if (command == kDropDownCommand) {
      OpenKindDropDown();
    }
    m_skeleton.DestroyContextMenu();
  }
  return TRUE;
}

