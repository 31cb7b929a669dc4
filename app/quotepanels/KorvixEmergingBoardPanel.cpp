#include "KorvixEmergingBoardPanel.h"

#include <vector>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "ServiceRecords.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "platform/WindowApi.h"

namespace {

using namespace VeskFieldId;

constexpr int kEmergingBoardMarket = 7;
constexpr int kWholeBoard = -2;
constexpr int kEmergingBoardCellId = -2;

const ReportPanelRow kEmergingBoardRow{20999, 20081, 20100, ReportPanelRow::EmptyPage::kNothing, false};

struct EmergingBoardColumn {
  CKorvixQuotaReport::enumFieldType field;
  int width;
};

const EmergingBoardColumn kEmergingBoardFixed = {Ungrouped::StockName, 8};
const EmergingBoardColumn kEmergingBoardScrolling[] = {
    {PriceVolume::BidPrice, 6}, {PriceVolume::AskPrice, 6}, {PriceVolume::TradePrice, 6}, {PriceVolume::BSType, 8},
    {PriceVolume::TradeVolume, 6}, {PriceVolume::DiffPrice, 6}, {PriceVolume::TickVolume, 6},
    {PassivatePriceVolume::RefPrice, 6}, {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6},
    {PriceVolume::LowPrice, 6}, {PriceVolume::ChangeSign, 6}, {PriceVolume::AvgVolume, 6},
    {PriceVolume::OscillatePercent, 6}, {PriceVolume::VolPercent, 6}, {PassivatePriceVolume::PrevVolume, 6},
    {PriceVolume::InnerVolume, 6}, {PriceVolume::OuterVolume, 6}, {PriceVolume::InnerOuterPercent, 6},
    {PriceVolume::AvgPrice, 6}, {PriceVolume::DiffPercent, 6}, {PriceVolume::TradeValue, 6},
    {PriceVolume::BidVolume, 6}, {PriceVolume::AskVolume, 6}, {OddLot::OLSPostMarketVolume, 6},
    {PriceVolume::TurnOver, 6}, {Ungrouped::Capital, 8}, {Ungrouped::StockSymbol, 6}};

CKorvixFontHolder* EmergingBoardFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_1_3_1_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_1_3_1_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REPORT_ROW_NOTIFIES(CKorvix_1_3_1_Panel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
  ON_MESSAGE(WM_VESK_REG_INFO_IN, OnBrokerData)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvix_1_3_1_Panel::CKorvix_1_3_1_Panel() : m_skeleton(*this, m_report, kEmergingBoardRow) {}

int CKorvix_1_3_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kSharesId, {0, 0}, {50, 25}}, {kBrokersId, {50, 0}, {100, 25}},
                                {kInfoBarId, {0, 25}, {100, 35}}, {kReportId, {0, 35}, {100, 100}}});
  const CRect none(0, 0, 0, 0);
  if (!m_shares.Create(WS_CHILD | WS_VISIBLE, none, this, kSharesId)) return -1;
  if (!m_brokers.Create(WS_CHILD | WS_VISIBLE, none, this, kBrokersId)) return -1;
  if (!m_skeleton.CreateReport(kReportId)) return -1;
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  CKorvixFontHolder* fonts = EmergingBoardFonts();
  CFont* font = fonts ? fonts->GetFont() : nullptr;
  const WPARAM fontHandle = reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr);
  m_shares.SendMessage(WM_SETFONT, fontHandle, TRUE);
  m_brokers.SendMessage(WM_SETFONT, fontHandle, TRUE);
  m_infoBar.AddDrawText(kEmergingBoardCellId, 400, "", PanelPaletteColor(302), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  SetMarketIndexCommodity(5);
  SetDefaultReportFields();
  m_skeleton.TurnMarketStripOn();
  BuildGroupLists();
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      const int sector = params->QueryInteger("SectorIndex", -1);
      if (!m_groupNames.empty() && sector >= 0 && sector < static_cast<int>(m_groupNames.size()))
        m_savedGroup = sector;
      if (params->IsExist("CommoditySymbol")) {
        if (const char* symbol = params->QueryString("CommoditySymbol"))
          m_savedCommodity = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      }
      // Replaced by the report's own saved type when the state is restored.
      m_skeleton.SetDisplayType(params->QueryInteger("DisplayType", m_skeleton.GetDisplayType()));
    }
  }
  return 0;
}

void CKorvix_1_3_1_Panel::SetDefaultReportFields() {
  std::vector<CKorvixQuotaReport::enumFieldType> fixed{kEmergingBoardFixed.field}, scrolling;
  std::vector<int> fixedWidths{kEmergingBoardFixed.width}, scrollingWidths;
  for (const EmergingBoardColumn& column : kEmergingBoardScrolling) {
    scrolling.push_back(column.field);
    scrollingWidths.push_back(column.width);
  }
  m_report.SetIsHdDragDropEnable(1);
  m_report.SetDefaultField(fixed, scrolling, fixedWidths, scrollingWidths, 0);
  m_report.SetFixedColumnWidth(0);
  m_report.EnableAutoColumneSize(1);
}

void CKorvix_1_3_1_Panel::BuildGroupLists() {
  m_groupIndexes.clear();
  m_groupNames.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCount(kEmergingBoardMarket);
  if (count > 0) {
    for (uint32_t i = 0; i < count; ++i) {
      const char* name = VeskDataLib::GetSectorGroupName(kEmergingBoardMarket, i);
      m_groupIndexes.push_back(static_cast<int>(i));
      m_groupNames.push_back(name ? name : "");
    }
    m_groupIndexes.push_back(kWholeBoard);
    m_groupNames.push_back("(全部資料)");
  }
  m_infoBar.AddDrawCombobox(0, kComboId, m_groupNames, 220, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
}

void CKorvix_1_3_1_Panel::SelectGroup(int position) {
  if (position < 0 || position >= static_cast<int>(m_groupNames.size()) || position == m_currentGroup) return;
  if (m_report.GetSafeHwnd()) {
    m_report.SetItemCountEx(0, 1);
    m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  const int index = m_groupIndexes[static_cast<size_t>(position)];
  if (index == kWholeBoard) m_report.SetCommodityByMarketGroup(kEmergingBoardMarket);
  else m_report.SetCommodityBySectorGroup(kEmergingBoardMarket, static_cast<UINT>(index));
  m_currentGroup = position;
  m_infoBar.SetComboboxCurSelect(kComboId, position);
  RedrawStatusBar(kPartMessage);
}

void CKorvix_1_3_1_Panel::SelectNextGroup() {
  const int count = static_cast<int>(m_groupNames.size());
  if (count == 0) return;
  SelectGroup(m_currentGroup + 1 >= count ? 0 : m_currentGroup + 1);
}

void CKorvix_1_3_1_Panel::SelectPriorGroup() {
  const int count = static_cast<int>(m_groupNames.size());
  if (count == 0) return;
  SelectGroup(m_currentGroup - 1 < 0 ? count - 1 : m_currentGroup - 1);
}

void CKorvix_1_3_1_Panel::ApplySavedSelection() {
  if (m_groupNames.empty()) return;
  const int count = static_cast<int>(m_groupNames.size());
  if (m_savedGroup < 0 || m_savedGroup >= count) m_savedGroup = count - 1;
  SelectGroup(m_savedGroup);
  if (m_savedCommodity != 0xFFFFFFFFu) m_report.MoveToCommodityIDPosition(m_savedCommodity, TRUE);
  m_infoBar.AdjustObjPosition();
}

int CKorvix_1_3_1_Panel::FocusCommodity(uint32_t commodityId) {
  if (commodityId == 0xFFFFFFFFu || !IsTaiwanGroupCommodity(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  return 1;
}

void CKorvix_1_3_1_Panel::OnDestroy() {
  m_skeleton.DestroyContextMenu();
  VeskDataLib::UnregisterREGBroker(GetSafeHwnd(), static_cast<int>(m_brokerCommodity));
  m_skeleton.Destroy();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_1_3_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (cx == 0 || cy == 0 || client.IsRectEmpty()) return;
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.designWidth = client.Width();
  m_layout.designHeight = client.Height();
  CKorvixFontHolder* fonts = EmergingBoardFonts();
  const int h = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 0;
  const int left = client.left, top = client.top, width = client.Width(), bottom = client.bottom;
  const int middle = left + width * 50 / 100, y1 = top + 6 * h + 4, y2 = y1 + h + 2;
  const CPoint sharesStart(left, top), sharesEnd(middle, y1), brokersStart(middle, top), brokersEnd(width, y1),
      barStart(left, y1), barEnd(width, y2), reportStart(left, y2), reportEnd(width, bottom);
  m_layout.SetItemRect(kSharesId, &sharesStart, &sharesEnd);
  m_layout.SetItemRect(kBrokersId, &brokersStart, &brokersEnd);
  m_layout.SetItemRect(kInfoBarId, &barStart, &barEnd);
  m_layout.SetItemRect(kReportId, &reportStart, &reportEnd);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  SendMessage(WM_SETREDRAW, 1, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvix_1_3_1_Panel::OnSetFocus(CWnd*) {
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

void CKorvix_1_3_1_Panel::FollowCurrentRow() {
  const uint32_t current = m_report.GetCurrentCommodityID();
  if (!VeskDataLib::QueryCommodity(current) || current == m_brokerCommodity) return;
  m_shares.SetCommodityID(current);
  m_brokers.SetCommodityID(current);
  if (m_brokerCommodity != 0xFFFFFFFFu)
    VeskDataLib::UnregisterREGBroker(GetSafeHwnd(), static_cast<int>(m_brokerCommodity));
  VeskDataLib::RegisterREGBroker(GetSafeHwnd(), static_cast<int>(current));
  m_brokerCommodity = current;
  const CString symbol = DisplaySymbolOf(current);
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox | kPartMessage);
}

void CKorvix_1_3_1_Panel::OnReportNotify(UINT code) {
  if (code == 0) m_skeleton.OnReportActivate(false, 0, kPartInputBox | kPartMessage);
  else if (code == 1) FollowCurrentRow();
  else RedrawStatusBar(kPartMessage);
}

LRESULT CKorvix_1_3_1_Panel::OnComboSelect(WPARAM, LPARAM position) {
  SelectGroup(static_cast<int>(position));
  return 1;
}

LRESULT CKorvix_1_3_1_Panel::OnBrokerData(WPARAM commodityId, LPARAM record) {
  if (static_cast<uint32_t>(commodityId) != m_brokerCommodity || record == 0) return 0;
  const auto& data = *reinterpret_cast<const OrderType::SERGBroker*>(record);
  m_shares.SetREGSharesData(static_cast<UINT>(commodityId), data);
  m_brokers.SetREGBasicData(static_cast<UINT>(commodityId), data);
  return 1;
}

int CKorvix_1_3_1_Panel::OnPanelKey(int code) {
  switch (code) {
    case 16:
    case 22:
      SelectNextGroup();
      return 1;
    case 20:
      SelectPriorGroup();
      return 1;
    case 24:
      m_infoBar.ShowComboBoxList(kComboId);
      return 1;
    default:
      return m_skeleton.HandleCommonKey(code);
  }
}

BOOL CKorvix_1_3_1_Panel::PreTranslateMessage(MSG* msg) {
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_1_3_1_Panel::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

void CKorvix_1_3_1_Panel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_skeleton.ContextMenu().GetSafeHmenu()) return;
  AppendGroupSubmenu(*menu, m_groupNames, m_currentGroup, kFirstGroupCommand, kLastGroupCommand, 10, "切換群組");
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavourites(*menu);
  menu->AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendReportBlock(*menu);
}

BOOL CKorvix_1_3_1_Panel::OnMenuCommand(UINT command) {
  if (command == 20027) {
    m_report.SetFieldSetupDlg("興櫃報價");
    return TRUE;
  }
  if (m_skeleton.HandleReportCommand(command)) return TRUE;
  if (command >= kEmergingBoardRow.favouritesBase && command <= kEmergingBoardRow.favouritesLast) {
    m_skeleton.OnAddToGroupCommand(command);
    return TRUE;
  }
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand)
    SelectGroup(static_cast<int>(command - kFirstGroupCommand));
  m_skeleton.DestroyContextMenu();
  return TRUE;
}

void CKorvix_1_3_1_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  // Without pages the cell is painted over and left empty.
  if (m_skeleton.PageIndicatorText().IsEmpty()) {
    dc->FillSolidRect(&cell, PanelPaletteColor(177));
    return;
  }
  m_skeleton.DrawStatusMessage(dc, cell);
}

void CKorvix_1_3_1_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  m_report.SaveFieldSetting(KorvixReportLayout::eSaveAll);
  if (!map) return;
  WriteHistorySymbol(*map, m_report.GetCurrentCommodityID());
  map->AddInteger("SectorIndex", m_currentGroup);
}

void CKorvix_1_3_1_Panel::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("REGReport");
  m_skeleton.TakeDisplayTypeFromReport();
  if (map && map->IsExist("CommoditySymbol")) {
    m_savedGroup = map->QueryInteger("SectorIndex", m_savedGroup);
    const char* symbol = map->QueryString("CommoditySymbol");
    m_savedCommodity = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  }
  ApplySavedSelection();
}

int CKorvix_1_3_1_Panel::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return SuspendPanelTriggers(*this, map, SymbolOf(m_brokerCommodity));
}

int CKorvix_1_3_1_Panel::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, ResumeGuard::kKnownCommodity, [this](uint32_t id) { FocusCommodity(id); });
}

void CKorvix_1_3_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  if (m_currentGroup >= 0 && m_currentGroup < static_cast<int>(m_groupNames.size()))
    map->AddInteger("SectorIndex", m_currentGroup);
  map->AddInteger("DisplayType", m_skeleton.GetDisplayType());
}
