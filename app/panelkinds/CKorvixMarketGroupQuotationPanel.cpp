#include "CKorvixMarketGroupQuotationPanel.h"

#include <cstring>

#include "CKorvixHKQuotaReport.h"
#include "CVeskCommodity.h"
#include "CKorvixSHQuotaReport.h"
#include "CKorvixSZQuotaReport.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/WindowApi.h"

namespace {

const ReportPanelRow kMarketGroupReportRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kPlainMessage, false};

CKorvixQuotaReport* MakeHKGroupReport() { return new CKorvixHKQuotaReport; }
CKorvixQuotaReport* MakeSHGroupReport() { return new CKorvixSHQuotaReport; }
CKorvixQuotaReport* MakeSZGroupReport() { return new CKorvixSZQuotaReport; }

// The Shenzhen kind keeps its layout under the Shanghai kind's name, as the two always did.
const MarketGroupKindRow kHKGroupRow{"HK", "HKGroupReport", "港股成分股", MakePanelId(9, 6, 1), &MakeHKGroupReport};
const MarketGroupKindRow kSHGroupRow{"SH", "SHGroupReport", "滬股成分股", MakePanelId(9, 7, 1), &MakeSHGroupReport};
const MarketGroupKindRow kSZGroupRow{"SZ", "SHGroupReport", "深股成分股", MakePanelId(9, 7, 3), &MakeSZGroupReport};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMarketGroupQuotationPanel, ReportPanelKindBase)
IMPLEMENT_DYNAMIC(CKorvixHKSGroupQuotationPanel, CKorvixMarketGroupQuotationPanel)
IMPLEMENT_DYNAMIC(CKorvixSHSGroupQuotationPanel, CKorvixMarketGroupQuotationPanel)
IMPLEMENT_DYNAMIC(CKorvixSZSGroupQuotationPanel, CKorvixMarketGroupQuotationPanel)

CKorvixHKSGroupQuotationPanel::CKorvixHKSGroupQuotationPanel() : CKorvixMarketGroupQuotationPanel(kHKGroupRow) {}
CKorvixSHSGroupQuotationPanel::CKorvixSHSGroupQuotationPanel() : CKorvixMarketGroupQuotationPanel(kSHGroupRow) {}
CKorvixSZSGroupQuotationPanel::CKorvixSZSGroupQuotationPanel() : CKorvixMarketGroupQuotationPanel(kSZGroupRow) {}

BEGIN_MESSAGE_MAP(CKorvixMarketGroupQuotationPanel, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_REPORT_ROW_NOTIFIES(CKorvixMarketGroupQuotationPanel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
END_MESSAGE_MAP()

CKorvixMarketGroupQuotationPanel::CKorvixMarketGroupQuotationPanel(const MarketGroupKindRow& row)
    : ReportPanelKindBase(std::unique_ptr<CKorvixQuotaReport>(row.makeReport()), kMarketGroupReportRow,
                          ResumeGuard::kKnownCommodity),
      m_row(row),
      m_report(m_ownedReport.get()) {
  m_bands = {{kInfoBarId, 30}, {kReportId, 0}};
}

int CKorvixMarketGroupQuotationPanel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateInfoBarOverReport(cs, m_infoBar, kInfoBarId, kReportId, 5)) return -1;
  UseLevelTwoReportFont();
  if (CVeskSerializableMap* params = FrameParams())
    m_skeleton.SetDisplayType(params->QueryInteger("DisplayType", m_skeleton.GetDisplayType()));
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixMarketGroupQuotationPanel::SetGroupNames(const std::deque<CString>& names) {
  m_groupNames = names;
  m_sectorIndex = 0;
  m_infoBar.AddDrawCombobox(0, kComboId, names, 200, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
  if (names.empty()) return;
  CString text;
  text.Format("%s %s", panelTitle.GetString(), names.front().GetString());
  m_infoBar.AddDrawText(kTitleCellId, 300, text, PanelPaletteColor(306), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKorvixMarketGroupQuotationPanel::ShowGroup(int position, int type) {
  m_groupIndex = position;
  m_report->ReSetCommodityByRelatedGroupEx(type, marketCode, static_cast<UINT>(position));
  m_infoBar.SetComboboxCurSelect(kComboId, m_groupIndex);
  m_sectorIndex = m_groupIndex;
  UpdateGroupTitle(m_sectorIndex);
}

void CKorvixMarketGroupQuotationPanel::UpdateGroupTitle(int position) {
  if (position < 0 || static_cast<size_t>(position) >= m_groupNames.size()) return;
  CString text;
  text.Format("%s %s", panelTitle.GetString(), m_groupNames[static_cast<size_t>(position)].GetString());
  // The title keeps the width it was given.
  SetGroupTitleCell(m_infoBar, kTitleCellId, text);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvixMarketGroupQuotationPanel::GetTitleCellText() const { return CellText(m_infoBar, kTitleCellId); }

int CKorvixMarketGroupQuotationPanel::FocusCommodity(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || std::strcmp(MarketGroupWord(commodity->GetType()), m_row.marketWord) != 0) return 0;
  m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

void CKorvixMarketGroupQuotationPanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report->LoadFieldSetting(m_row.layoutName);
  m_skeleton.TakeDisplayTypeFromReport();
  if (map) m_sectorIndex = map->QueryInteger("SectorIndex", m_sectorIndex);
  m_infoBar.SetComboboxCurSelect(kComboId, m_sectorIndex);
  UpdateGroupTitle(m_sectorIndex);
  if (map) {
    relatedGroupType = map->QueryInteger("RelatedGroup", relatedGroupType);
    m_groupIndex = map->QueryInteger("GroupIndex", m_groupIndex);
  }
  m_report->ReSetCommodityByRelatedGroupEx(relatedGroupType, marketCode, static_cast<UINT>(m_groupIndex));
  const char* symbol = map && map->IsExist("CommoditySymbol") ? map->QueryString("CommoditySymbol") : nullptr;
  const uint32_t named = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  if (VeskDataLib::QueryCommodity(named)) m_report->MoveToCommodityIDPosition(named, TRUE);
}

void CKorvixMarketGroupQuotationPanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  m_report->SaveFieldSetting(KorvixReportLayout::eSaveAll);
  WriteGroupHistory(*map, m_skeleton.CurrentCommodity(), "RelatedGroup", relatedGroupType, m_groupIndex, m_sectorIndex);
}

LRESULT CKorvixMarketGroupQuotationPanel::OnComboSelect(WPARAM id, LPARAM position) {
  if (static_cast<int>(id) == kComboId && relatedGroupType != 0)
    ShowGroup(static_cast<int>(position), relatedGroupType);
  return 1;
}

void CKorvixMarketGroupQuotationPanel::OnReportNotify(UINT code) { m_skeleton.OnReportNotify(code, false); }

int CKorvixMarketGroupQuotationPanel::OnPanelKey(int code) {
  // '<', '>', '/' and '\' are left to the numbered panel and the base.
  if (code == 20 || code == 22 || code == 16 || code == 24) return 0;
  return m_skeleton.HandleCommonKey(code);
}

BOOL CKorvixMarketGroupQuotationPanel::PreTranslateMessage(MSG* msg) {
  if (ForwardRightClick(msg, true)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixMarketGroupQuotationPanel::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  AppendGroupSubmenu(*menu, m_groupNames, m_groupIndex, kFirstGroupCommand, kLastGroupCommand, 10, "切換群組");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavouritesAndReportBlock(*menu, 0);
}

BOOL CKorvixMarketGroupQuotationPanel::OnMenuCommand(UINT command) {
  if (command == 20023) {
    OpenPanel(m_row.overviewPanel, true, nullptr);
  } else if (command == 20027) {
    m_report->SetFieldSetupDlg(m_row.fieldOrderTitle);
  } else if (m_skeleton.HandleReportCommand(command) == 0) {
    m_skeleton.OnAddToGroupCommand(command);
    if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
      m_groupIndex = static_cast<int>(command - kFirstGroupCommand);
      if (relatedGroupType != 0) ShowGroup(m_groupIndex, relatedGroupType);
    }
    m_skeleton.DestroyContextMenu();
  }
  return TRUE;
}

