#include "CKorvixQuotationPanelEx.h"

#include "CGlobalSetting.h"
#include "CVeskSerializableMap.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "KorvixReportColumns.h"
#include "PanelCommandTable.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/WindowApi.h"
#include "VeskFieldIds.h"

namespace {

using namespace VeskFieldId;

const ReportPanelRow kOddLotRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kNothing, true};
constexpr UINT kOddLotDropDownCommand = 20028;
constexpr PanelId kListedOddLotPanel = MakePanelId(1, 1, 99);
constexpr PanelId kOtcOddLotPanel = MakePanelId(1, 2, 99);
// As for the sector panels: the switch replaces the panel, the guard spans the kind.
ULONGLONG g_lastOddLotMarketSwitch = 0;

struct OddLotColumn {
  uint32_t field;
  int width;
};

const OddLotColumn kOddLotFixedColumns[] = {
    {Ungrouped::StockName, 12}, {PriceVolume::Pre_TradePrice, 6}, {PriceVolume::Pre_TickVolume, 6}};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixQuotationPanelEx, ReportPanelKindBase)

BEGIN_MESSAGE_MAP(CKorvixQuotationPanelEx, ReportPanelKindBase)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_REPORT_ROW_NOTIFIES(CKorvixQuotationPanelEx::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChosen)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
END_MESSAGE_MAP()

CKorvixQuotationPanelEx::CKorvixQuotationPanelEx()
    : ReportPanelKindBase(m_report, kOddLotRow, ResumeGuard::kNamedCommodity) {
  m_bands = {{kInfoBarId, 30}, {kTabId, 20}, {kReportId, 0}};
}

int CKorvixQuotationPanelEx::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateBarTabsOverReport(cs, m_infoBar, {kInfoBarId, CPoint(0, 0), CPoint(100, 10)}, m_tabCtrl,
                               {kTabId, CPoint(0, 10), CPoint(100, 15)}, {kReportId, CPoint(0, 15), CPoint(100, 100)}))
    return -1;
  m_infoBar.SetIsDrawEdge(1);
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(130, 15, 0), RGB(160, 0, 0), RGB(130, 0, 0));
  for (int id : {kListedButtonId, kOtcButtonId}) {
    m_infoBar.AddDrawBtn(id, 60, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                         id == kListedButtonId ? "Market1_1" : "Market2_1", 2, "MarketType",
                         CKorvixInfoBarEx::eAlignLeft, 0);
  }
  m_infoBar.AddDrawText(kTitleCellId, 250, "《集中》盤中零股", PanelPaletteColor(306), 1,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.AddDrawBtn(kDropDownButtonId, 20, -1, CKorvixDrawButton::eShapeGradientCircle, "▼",
                       CKorvixInfoBarEx::eAlignCenter, 0, PanelPaletteColor(298));
  if (CKorvixDrawButton* button = m_infoBar.GetButtonPointer(kDropDownButtonId)) {
    button->SetBkGradientColor(139, 0, 0, 178, 34, 34);
    button->SetBkFillColor(0, 0);
  }
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_tabCtrl.SetDropListWidth(250);
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      const char* symbol = params->QueryString("GroupSymbol");
      m_sectorCode = symbol ? symbol : "";
      const unsigned last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
      if (last != 0xFFFFFFFFu) m_focusCommodity = last;
    }
  }
  InitReportFields();
  m_skeleton.TurnMarketStripOn();
  OnPanelCreated();
  return 0;
}

void CKorvixQuotationPanelEx::SetUpOddLotMarket(int market) {
  SetMarketIndexCommodity(market);
  m_market = market;
  LoadSectorList();
}

void CKorvixQuotationPanelEx::InitReportFields() {
  std::vector<CKorvixQuotaReport::enumFieldType> fixed, scrolling;
  std::vector<int> fixedWidths, scrollingWidths;
  for (const OddLotColumn& column : kOddLotFixedColumns) {
    fixed.push_back(column.field);
    fixedWidths.push_back(KorvixReportColumns::WidenedToFigures(column.field, column.width));
  }
  const KorvixReportColumns::SColumns& columns = KorvixReportColumns::Of(KorvixReportColumns::eOddLot);
  scrolling.assign(columns.floatFields.begin(), columns.floatFields.end());
  scrollingWidths = columns.floatWidths;
  m_report.SetIsHdDragDropEnable(1);
  m_report.SetDefaultField(fixed, scrolling, fixedWidths, scrollingWidths, 0);
}

void CKorvixQuotationPanelEx::AfterBandsPlaced() {
  if (m_sectorIndex != -1) FillSectorTabs();
}

void CKorvixQuotationPanelEx::SetMarketIndexCommodity(int market) {
  if (market < 1 || market > 24) return;
  // Kept as the panel commodity, which the daily clear unregisters and registers again.
  CKorvixBaseView::SetMarketIndexCommodity(market);
  UpdateMarketButtons(market, true);
}

void CKorvixQuotationPanelEx::UpdateMarketButtons(int market, bool both) {
  CKorvixDrawButton* listed = m_infoBar.GetButtonPointer(kListedButtonId);
  CKorvixDrawButton* otc = m_infoBar.GetButtonPointer(kOtcButtonId);
  if (both) {
    m_infoBar.SetCtrlHide(kOtcButtonId, 0);
    if (listed) listed->SetPngBtnFileName(market == 8 ? "Market1_2" : "Market1_1");
    if (otc) otc->SetPngBtnFileName(market == 8 ? "Market2_1" : "Market2_2");
  } else {
    m_infoBar.SetCtrlHide(kOtcButtonId, 1);
    if (listed) listed->SetPngBtnFileName(market == 8 ? "Market1_2" : "Market2_2");
  }
  m_infoBar.AdjustObjPosition();
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotationPanelEx::LoadSectorList() {
  m_dropDownNames.clear();
  const int listMarket = m_market == 8 ? 5 : m_market == 9 ? 6 : m_market;
  if (!PanelCommandTable::Instance().GetSectorList(listMarket, m_sectorNames, m_sectorCodes)) return;
  m_dropDownNames = m_sectorNames;
  m_infoBar.AdjustObjPosition();
}

int CKorvixQuotationPanelEx::SectorIndexFromCode(const CString& code) const {
  if (code == "060") return static_cast<int>(VeskDataLib::GetSectorGroupCount(5)) - 1;
  if (code == "160") return static_cast<int>(VeskDataLib::GetSectorGroupCount(6)) - 1;
  const CVeskCommodity* first = VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityIDByGroupSymbol(code, 0));
  return first ? static_cast<int>(CommodityHelper::GetSector(first)) : -1;
}

CString CKorvixQuotationPanelEx::CodeAtSectorIndex() const {
  if (m_sectorIndex < 0 || static_cast<size_t>(m_sectorIndex) >= m_sectorCodes.size()) return CString();
  return m_sectorCodes[static_cast<size_t>(m_sectorIndex)];
}

void CKorvixQuotationPanelEx::SelectSector(int position) {
  if (position < 0 || static_cast<size_t>(position) >= m_sectorCodes.size() || position == m_loadedPosition) return;
  const CString code = m_sectorCodes[static_cast<size_t>(position)];
  m_report.SetCommodityBySectorGroup(m_market, static_cast<UINT>(SectorIndexFromCode(code)));
  ++m_reloads;
  m_sectorIndex = position;
  m_loadedPosition = position;
  m_sectorCode = code;
  RedrawStatusBar(kPartMessage);
  BuildSectorSwitch();
}

void CKorvixQuotationPanelEx::BuildSectorSwitch() {
  if (m_market != 8 && m_market != 9) return;
  UpdateTitle();
  std::deque<CString> names, codes;
  PanelCommandTable& table = PanelCommandTable::Instance();
  if (!table.GetSectorList(m_market == 8 ? 5 : 6, names, codes)) return;
  m_tabCtrl.SetDlgTitle(m_market == 8 ? "《集中‧盤中零股》類股切換" : "《店頭‧盤中零股》類股切換");
  const int other = m_market == 8 ? 6 : 5;
  CString sectorName;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == m_sectorCode) {
      m_sectorIndex = static_cast<int>(i);
      sectorName = names[i];
      break;
    }
  }
  m_counterpartCode.Empty();
  if (!sectorName.IsEmpty()) table.FindSectorCodeByName(other, sectorName, m_counterpartCode);
  UpdateMarketButtons(m_market, !m_counterpartCode.IsEmpty());
}

void CKorvixQuotationPanelEx::UpdateTitle() {
  CString group = VeskDataLib::GetSectorGroupNameByGroupSymbol(m_sectorCode);
  if (group.IsEmpty()) group = PanelCommandTable::Instance().GetSectorName(m_sectorCode);
  CString text;
  text.Format("%s%s ( %s )", m_market == 8 ? "《集中‧盤中零股》" : "《店頭‧盤中零股》", group.GetString(),
              m_sectorCode.GetString());
  m_infoBar.ModifyStringText(kTitleCellId, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixQuotationPanelEx::FillSectorTabs() {
  if (m_sectorIndex == -1) return;
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& name : m_sectorNames) m_tabCtrl.InsertTabItem(name);
  m_tabCtrl.SetTabSel(m_sectorIndex, "");
}

LRESULT CKorvixQuotationPanelEx::OnTabSelected(WPARAM position, LPARAM) {
  const int at = static_cast<int>(position);
  if (at < 0 || static_cast<size_t>(at) >= m_sectorCodes.size()) return 0;
  SelectSector(at);
  FillSectorTabs();
  if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

void CKorvixQuotationPanelEx::StepSector(bool forward) {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  int next = m_tabCtrl.GetTabItemSel() + (forward ? 1 : -1);
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  OnTabSelected(static_cast<WPARAM>(next), 0);
}

void CKorvixQuotationPanelEx::ShowSectorDropDown() {
  if (!m_infoBar.GetSafeHwnd()) return;
  CRect button = m_infoBar.GetObjectRect(kDropDownButtonId);
  m_infoBar.ClientToScreen(&button);
  m_dropDown.Open(*this, {static_cast<UINT>(kDropDownButtonId), kDropDownRows, 200, false, "", true}, m_dropDownNames,
                  m_sectorIndex, button.right, button.bottom, nullptr);
}

LRESULT CKorvixQuotationPanelEx::OnDropDownChosen(WPARAM, LPARAM position) {
  m_dropDown.Close(*this);
  OnTabSelected(static_cast<WPARAM>(position), 0);
  return 1;
}

LRESULT CKorvixQuotationPanelEx::OnInfoBarButton(WPARAM id, LPARAM) {
  const int button = static_cast<int>(id);
  if (button == kDropDownButtonId) {
    ShowSectorDropDown();
    m_infoBar.Invalidate();
    return 1;
  }
  if (button == kListedButtonId || button == kOtcButtonId) {
    if (m_counterpartCode.IsEmpty()) return 0;
    const int market = button == kListedButtonId ? 8 : 9;
    if (market == m_market) return 0;
    m_market = market;
    UpdateMarketButtons(market, true);
    // The new panel takes this one's place: nothing of this view is touched afterwards.
    OpenPanel(market == 8 ? kListedOddLotPanel : kOtcOddLotPanel, true, nullptr);
    return 1;
  }
  m_infoBar.Invalidate();
  return 1;
}

void CKorvixQuotationPanelEx::SwitchMarket() {
  const ULONGLONG now = ::GetTickCount64();
  m_lastAltZ = now;
  if (g_lastOddLotMarketSwitch != 0 && now - g_lastOddLotMarketSwitch < 500) return;
  g_lastOddLotMarketSwitch = now;
  if (!m_counterpartCode.IsEmpty()) OpenPanel(m_market == 8 ? kOtcOddLotPanel : kListedOddLotPanel, true, nullptr);
}

void CKorvixQuotationPanelEx::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("QuoReportEx");
  m_skeleton.TakeDisplayTypeFromReport();
  if (!m_sectorCode.IsEmpty()) {
    m_sectorIndex = -1;
    for (size_t i = 0; i < m_sectorCodes.size(); ++i) {
      if (m_sectorCodes[i] == m_sectorCode) {
        m_sectorIndex = static_cast<int>(i);
        break;
      }
    }
  } else if (map) {
    m_sectorIndex = map->QueryInteger("GroupIndex", 0);
    const char* symbol = map->QueryString("GroupSymbol");
    m_sectorCode = symbol ? symbol : "";
  } else {
    m_sectorIndex = 0;
  }
  SelectSector(m_sectorIndex);
  FillSectorTabs();
  m_skeleton.FocusSavedCommodity(map, m_focusCommodity);
}

void CKorvixQuotationPanelEx::SaveStateToHistory(CVeskSerializableMap* map) {
  m_report.SaveFieldSetting(static_cast<KorvixReportLayout::ESaveUsMode>(0));
  if (!map) return;
  WriteHistorySymbol(*map, m_skeleton.CurrentCommodity());
  map->AddInteger("GroupIndex", m_sectorIndex);
  // No sector chosen: an empty symbol, never an entry read outside the list.
  map->AddString("GroupSymbol", CodeAtSectorIndex());
}

void CKorvixQuotationPanelEx::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  m_skeleton.WritePanelState(*map);
  map->AddString("GroupSymbol", m_counterpartCode);
}

int CKorvixQuotationPanelEx::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  SuspendPanelTriggers(*this, map, SymbolOf(m_focusCommodity));
  if (map) {
    map->AddInteger("GroupIndex", m_sectorIndex);
    map->AddString("GroupSymbol", CodeAtSectorIndex());
  }
  return 1;
}

int CKorvixQuotationPanelEx::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  // A named commodity comes with the sector it was in.
  return ResumePanelTriggers(*this, map, ResumeGuard::kNamedCommodity, [this, map](uint32_t id) {
    m_sectorIndex = map->QueryInteger("GroupIndex", 0);
    const char* group = map->QueryString("GroupSymbol");
    m_sectorCode = group ? group : "";
    FocusCommodity(id);
  });
}

int CKorvixQuotationPanelEx::FocusCommodity(uint32_t commodityId) {
  if (!IsTaiwanGroupCommodity(commodityId)) return 0;
  if (m_sectorIndex < 0 || static_cast<size_t>(m_sectorIndex) >= m_sectorCodes.size()) return 0;
  SetMarketIndexCommodity(m_market);
  m_report.SetCommodityBySectorGroup(m_market, static_cast<UINT>(SectorIndexFromCode(CodeAtSectorIndex())));
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  return 1;
}

void CKorvixQuotationPanelEx::OnReportNotify(UINT code) { m_skeleton.OnReportNotify(code, false); }

int CKorvixQuotationPanelEx::OnPanelKey(int code) { return HandleSectorKey(code); }

BOOL CKorvixQuotationPanelEx::PreTranslateMessage(MSG* msg) { return TranslateSectorKindMessage(msg); }

void CKorvixQuotationPanelEx::OpenKindDropDown() { ShowSectorDropDown(); }

void CKorvixQuotationPanelEx::OnInitMenu(CMenu* menu) {
  if (!m_skeleton.IsContextMenu(menu)) return;
  m_skeleton.AppendFavouritesAndReportBlock(*menu, kOddLotDropDownCommand);
}

BOOL CKorvixQuotationPanelEx::OnMenuCommand(UINT command) {
  m_skeleton.DestroyContextMenu();
  if (command == kOddLotDropDownCommand) ShowSectorDropDown();
  else if (m_skeleton.HandleReportCommand(command) == 0) m_skeleton.OnAddToGroupCommand(command);
  return TRUE;
}

