#include "KorvixSelfSelectQuotePanel.h"

#include <algorithm>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CSelfStockDialog.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "TypedInputHelpers.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "VeskFieldIds.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kSelfQuoteFirstType = 20011, kSelfQuoteTrendArea = 20020, kSelfQuoteChart = 20021,
               kSelfQuoteAnalysis = 20022, kSelfQuoteOverview = 20023, kSelfQuoteNews = 20024,
               kSelfQuotePriorGroup = 20028, kSelfQuoteNextGroup = 20029, kSelfQuoteOrder = 20030,
               kSelfQuoteEdit = 20051, kSelfQuoteDelete = 20052, kSelfQuoteFont = 20053, kSelfQuoteAlert = 20054,
               kSelfQuoteDropDown = 20055, kSelfQuoteFiveLevel = 20996, kSelfQuoteOptions = 20997,
               kSelfQuoteSplit = 20998, kSelfQuoteGoBack = 20999;
constexpr UINT kSelfQuoteSplitMessage = 32775, kSelfQuoteFontSettings = 33064, kSelfQuoteAlertSettings = 33059;
constexpr int kSelfQuoteNoSort = VeskFieldId::Ungrouped::Dummy;
constexpr int kSelfQuoteTypeCount = 6;
constexpr PanelId kSelfQuoteTrendPanel = MakePanelId(7, 1, 1), kSelfQuoteStockOptions = MakePanelId(6, 2, 2), kSelfQuoteOptions1 = MakePanelId(6, 2, 1),
                  kSelfQuoteOptionsNight = MakePanelId(6, 4, 1), kSelfQuoteHKBasic = MakePanelId(9, 6, 1), kSelfQuoteSHBasic = MakePanelId(9, 7, 1);

bool SelfQuoteKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

VeskConfig::CUserSetting& SelfQuoteSettings() { return VeskConfig::CUserSetting::Instance(); }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_3_1_Ex_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_3_1_Ex_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REPORT_ROW_NOTIFIES(CKorvix_3_1_Ex_Panel::kReportId)
  ON_REPORT_NOTIFY(CKorvix_3_1_Ex_Panel::kReportId, 1000)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnTabButton)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_WM_SIZE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_3_1_Ex_Panel::CKorvix_3_1_Ex_Panel() {
  m_trendShown = SelfQuoteSettings().GetInt("SelfQuota_Space", 0, "F3") ? 1 : 0;
  m_tabHeight = m_trendShown ? 24 : 30;
  m_lockSort = SelfQuoteSettings().GetInt("SelfQuota_LockSort", 1, "F3");
  // A report with a saved sort column starts unlocked.
  const int sorted = SelfQuoteSettings().GetInt("SortedField", kSelfQuoteNoSort, "SelfReport");
  if (sorted != kSelfQuoteNoSort && sorted != -1) m_lockSort = 0;
}

CKorvix_3_1_Ex_Panel::~CKorvix_3_1_Ex_Panel() {
  SelfQuoteSettings().SetInt(m_lockSort, "SelfQuota_LockSort", "F3");
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

int CKorvix_3_1_Ex_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kChartId, {0, 0}, {50, 25}}, {kFiveLevelId, {50, 0}, {100, 25}},
                                {kReportId, {0, 25}, {100, 100}}, {kTabId, {0, 5}, {0, 10}}});
  const CRect none(0, 0, 0, 0);
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, none, this, kTabId)) return -1;
  if (!m_smallChart.Create(WS_CHILD | WS_VISIBLE, none, this, kChartId)) return -1;
  m_smallChart.ShowEmptyUI();
  if (!m_fiveLevel.Create(WS_CHILD | WS_VISIBLE, none, this, kFiveLevelId)) return -1;
  m_fiveLevel.ShowEmptyUI();
  if (!m_report.Create(none, this, kReportId)) return -1;
  m_tabCtrl.SetTabStyle(CKorvixDrawTabCtrl::eStyleF3);
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(static_cast<unsigned>(m_tabHeight - 1)));
  m_tabCtrl.SetDlgTitle("自選類別");
  m_tabCtrl.SetIsShowLockSortBtn(TRUE);
  m_tabCtrl.SetIsLockSort(m_lockSort);
  m_report.SetIsSortableReport(m_lockSort == 0);
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      m_displayType = params->QueryInteger("DisplayType", m_displayType);
      m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(m_displayType));
    }
  }
  VeskConfig::CGlobalSetting::Instance().SetLastSelPanelID(kPanelId);
  SetMarketIndexCommodity(5);
  ShowMarketStrip();
  ShowLatestMessage();
  return 0;
}

void CKorvix_3_1_Ex_Panel::OnDestroy() {
  delete m_fade;
  m_fade = nullptr;
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  if (m_smallChart.GetSafeHwnd()) m_smallChart.DestroyWindow();
  if (m_fiveLevel.GetSafeHwnd()) m_fiveLevel.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_3_1_Ex_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 || h == 0) return;
  m_layout.designWidth = w;
  m_layout.designHeight = h;
  unsigned size = 12;
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    size = holder->ConvertReportLevelToSize(CLineFont::ReportFontLevel2);
  if (CFont* font = m_lineFont.GetLevelFont(size)) {
    m_smallChart.SetCtrlFont(font);
    m_fiveLevel.SetCtrlFont(font);
  }
  const int upper = m_trendShown ? 8 * static_cast<int>(size) : 0;
  m_tabHeight = m_trendShown ? 24 : 30;
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(m_trendShown ? 21 : 24));
  const CPoint origin(0, 0), chartEnd(w / 2, upper), fiveStart(w / 2, 0), fiveEnd(w, upper), tabStart(0, upper),
      tabEnd(w, upper + m_tabHeight), reportStart(0, upper + m_tabHeight), end(w, h);
  m_layout.SetItemRect(kChartId, &origin, &chartEnd);
  m_layout.SetItemRect(kFiveLevelId, &fiveStart, &fiveEnd);
  m_layout.SetItemRect(kTabId, &tabStart, &tabEnd);
  m_layout.SetItemRect(kReportId, &reportStart, &end);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  if (m_currentGroup >= 0) RefillGroupTabs();
}

void CKorvix_3_1_Ex_Panel::OnSetFocus(CWnd*) {
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

CString CKorvix_3_1_Ex_Panel::CurrentGroupName() const {
  CString name;
  if (m_currentGroup >= 0) VeskDataLib::QueryGroupNameByIndex(m_currentGroup, name);
  return name;
}

void CKorvix_3_1_Ex_Panel::ShowEmptyUpperArea() {
  m_smallChart.ShowEmptyUI();
  m_fiveLevel.ShowEmptyUI();
  m_selected = 0xFFFFFFFFu;
}

// ---- groups and tabs ----

void CKorvix_3_1_Ex_Panel::RefillGroupTabs() {
  if (m_currentGroup < 0) return;
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_tabCtrl.DeleteAllTabItem();
  for (const CString& name : names) m_tabCtrl.InsertTabItem(name);
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  if (global.GetAPSelGroup() != -1) {
    m_currentGroup = global.GetAPSelGroup() - 1;
    global.SetAPSelGroup(-1);
    SelectGroup(m_currentGroup);
  }
  m_tabCtrl.SetTabSel(m_currentGroup, "");
  RedrawStatusBar(kPartMessage);
}

void CKorvix_3_1_Ex_Panel::EditGroups() {
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  const int previous = m_currentGroup;
  const bool known = previous >= 0 && previous < static_cast<int>(names.size());
  CSelfStockDialog dialog(this, known ? names[static_cast<size_t>(previous)].GetString() : "");
  if (dialog.DoModal() != IDOK) return;
  // The dialog may have removed groups: stay on the same place or the last one left.
  names.clear();
  VeskDataLib::GetSimpleSelGroupList(names);
  if (names.empty()) return;
  SelectGroup(std::clamp(previous, 0, static_cast<int>(names.size()) - 1));
}

void CKorvix_3_1_Ex_Panel::SelectGroup(int index) {
  if (index == -1) return;
  m_currentGroup = index;
  m_report.SetDisplayGroup(index, 1);
  if (m_report.GetCommodityCount() == 0) ShowEmptyUpperArea();
  RefillGroupTabs();
}

void CKorvix_3_1_Ex_Panel::SwitchGroup(int index) {
  if (index == -1 || index == m_currentGroup) return;
  m_currentGroup = index;
  m_report.SetDisplayGroup(index, 1);
  if (m_report.GetCommodityCount() == 0) ShowEmptyUpperArea();
  m_tabCtrl.SetTabSel(m_currentGroup, "");
  RedrawStatusBar(kPartMessage);
}

void CKorvix_3_1_Ex_Panel::SelectNextTab() {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  SwitchGroup(m_currentGroup + 1 >= count ? 0 : m_currentGroup + 1);
}

void CKorvix_3_1_Ex_Panel::SelectPriorTab() {
  const int count = m_tabCtrl.GetTabItemCount();
  if (count <= 0) return;
  SwitchGroup(m_currentGroup - 1 < 0 ? count - 1 : m_currentGroup - 1);
}

void CKorvix_3_1_Ex_Panel::MoveGroup(bool prior) {
  if (prior) m_report.MoveToPriorGroup();
  else m_report.MoveToNextGroup();
  m_currentGroup = m_report.GetCurrentGroup();
  m_tabCtrl.SetTabSel(m_currentGroup, "");
  RedrawStatusBar(kPartMessage);
}

void CKorvix_3_1_Ex_Panel::OnReportGroupChange() {
  const int previous = m_currentGroup;
  m_currentGroup = m_report.GetCurrentGroup();
  const char* symbol = m_report.GetCurGroupSymbol();
  if (symbol) {
    const CString name(symbol);
    const CString shown = m_trendShown ? name + "[含走勢]" : name;
    if (name != m_subTitle && previous != -1) UpdateFrameTitle(shown, nullptr);
    m_subTitle = shown;
  }
  VeskConfig::CGlobalSetting::Instance().SetLastSelGroup(static_cast<unsigned>(m_currentGroup));
  VeskDataLib::SetSimpleSelGroupFocus(CurrentGroupName(), static_cast<int>(m_report.GetCurrentCommodityID()));
}

LRESULT CKorvix_3_1_Ex_Panel::OnTabSelected(WPARAM index, LPARAM) {
  if (static_cast<int>(index) != -1) SwitchGroup(static_cast<int>(index));
  return 1;
}

LRESULT CKorvix_3_1_Ex_Panel::OnTabButton(WPARAM id, LPARAM state) {
  if (static_cast<int>(id) != CKorvixTabCtrlWnd::kLockBoxId) return 0;
  m_lockSort = state ? 1 : 0;
  m_report.SetIsSortableReport(m_lockSort == 0);
  return 1;
}

// ---- rows ----

void CKorvix_3_1_Ex_Panel::OnReportNotify(UINT code) {
  if (code == 0) OnReportActivate();
  else if (code == 1) OnReportSelChange();
  else if (code == 2) RedrawStatusBar(kPartMessage);
  else OnReportGroupChange();
}

void CKorvix_3_1_Ex_Panel::OnReportActivate() {
  const uint32_t current = m_report.GetCurrentCommodityID();
  if (!VeskDataLib::QueryCommodity(current)) return;
  CString symbol = DisplaySymbolOf(current);
  if (OnInputCommand(&symbol) != 0) return;
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox | kPartMessage);
}

void CKorvix_3_1_Ex_Panel::OnReportSelChange() {
  const uint32_t current = m_report.GetCurrentCommodityID();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(current);
  if (!commodity || current == m_selected) return;
  VeskDataLib::SetSimpleSelGroupFocus(CurrentGroupName(), static_cast<int>(current));
  if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.Invalidate();
  if (m_trendShown) ShowTrendCommodity(current);
  m_selected = current;
  m_selectedMarket = static_cast<int>(commodity->GetType());
  const CString symbol = DisplaySymbolOf(current);
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox);
}

void CKorvix_3_1_Ex_Panel::ShowTrendCommodity(uint32_t commodityId) {
  m_smallChart.SetCommodityID(commodityId);
  m_fiveLevel.SetCommodityID(commodityId);
  if (m_smallChart.GetSafeHwnd()) m_smallChart.Invalidate();
}

void CKorvix_3_1_Ex_Panel::ToggleTrendArea() {
  m_trendShown = m_trendShown ? 0 : 1;
  const CString name = CurrentGroupName();
  if (!name.IsEmpty()) {
    m_subTitle = m_trendShown ? name + "[含走勢]" : name;
    UpdateFrameTitle(m_subTitle, nullptr);
  }
  if (m_trendShown && m_selected != 0xFFFFFFFFu) ShowTrendCommodity(m_selected);
  SelfQuoteSettings().SetInt(m_trendShown, "SelfQuota_Space", "F3");
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvix_3_1_Ex_Panel::StepDisplayType(bool up) {
  int type = m_displayType + (up ? 1 : -1);
  if (type >= kSelfQuoteTypeCount) type = 0;
  if (type < 0) type = kSelfQuoteTypeCount - 1;
  if (type == m_displayType) return;
  m_displayType = type;
  m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(type));
}

// ---- adding and deleting ----

void CKorvix_3_1_Ex_Panel::AddTypedCommodity() {
  CString text = GetInputText();
  if (!text.IsEmpty() && VeskDataLib::QueryCommodityIDByAny(text) == m_report.GetCurrentCommodityID()) text.Empty();
  if (text.IsEmpty()) {
    EditGroups();
    return;
  }
  text = NormalizeMarketSymbol(text);
  InsertTypedCommodity(text);
  ClearInputText();
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(text);
  if (VeskDataLib::QueryCommodity(id)) {
    m_report.MoveToCommodityIDPosition(id, TRUE);
    if (m_report.GetSafeHwnd()) m_report.Invalidate();
  }
}

void CKorvix_3_1_Ex_Panel::ShowFadeText(const CString& text, bool layoutColours) {
  CRect client;
  GetClientRect(&client);
  m_fade = new CKorvixFadeMessageDlg(this, client, text, 1500);
  if (layoutColours) m_fade->SetDlgColor(PanelLayoutColor(3), PanelLayoutColor(9));
}

void CKorvix_3_1_Ex_Panel::InsertTypedCommodity(const CString& text) {
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(text);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return;
  const CString group = CurrentGroupName();
  CString focusGroup;
  int focus = -1;
  const int result = VeskDataLib::GetSimpleSelGroupFocus(focusGroup, focus)
                         ? VeskDataLib::InsertCommodityToSimpleSelGroup(focusGroup, static_cast<uint32_t>(focus), id)
                         : VeskDataLib::AppendCommodityToSimpleSelGroup(group, id);
  delete m_fade;
  m_fade = nullptr;
  CString shown;
  switch (result) {
    case 1:
      m_report.RedrawDMCurrentPage();
      break;
    case -2:
      m_selected = id;
      shown.Format(" 「%s」 已存在 「%s」 群組中", commodity->GetName(), group.GetString());
      ShowFadeText(shown, false);
      break;
    case -1:
      shown.Format("「%s」群組之商品數已達設定上限", group.GetString());
      ShowFadeText(shown, true);
      break;
    default:
      break;
  }
}

void CKorvix_3_1_Ex_Panel::DeleteCurrentCommodity() {
  const uint32_t next = m_report.GetNextCommodityID(FALSE);
  const uint32_t current = m_report.GetCurrentCommodityID();
  const CString group = CurrentGroupName();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(current);
  if (!group.IsEmpty() && commodity) {
    CString question;
    question.Format("是否要從自選股群組「%s」中刪除「%s」? \n", group.GetString(), commodity->GetName());
    if (::MessageBox(GetSafeHwnd(), question, "", MB_YESNO | MB_ICONINFORMATION) == IDYES)
      VeskDataLib::DeleteCommodityToSimpleSelGroup(group, current);
  }
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
  const uint32_t target = next == current ? m_report.GetEndCommodityID() : next;
  if (target == 0xFFFFFFFFu) ShowEmptyUpperArea();
  else m_report.MoveToCommodityIDPosition(target, TRUE);
  if (m_report.GetSafeHwnd()) m_report.Invalidate();
}

void CKorvix_3_1_Ex_Panel::OpenRelatedOptions(bool byKey) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_report.GetCurrentCommodityID());
  if (!commodity || !CommodityHelper::ChekIsHaveRelativeOption(commodity)) return;
  if (byKey && commodity->GetType() == 13) {
    OpenPanel(kSelfQuoteOptionsNight, true, nullptr);
    return;
  }
  if (byKey && commodity->GetType() != 10) return;
  OpenPanel(CommodityHelper::IsStockFuture(commodity) ? kSelfQuoteStockOptions : kSelfQuoteOptions1, true, nullptr);
}

// ---- keys ----

int CKorvix_3_1_Ex_Panel::OnPanelKey(int code) {
  if (MoveReportByKey(m_report, code)) return 1;
  switch (code) {
    case 2:
      ToggleTrendArea();
      return 1;
    case 7:
      AddTypedCommodity();
      return 1;
    case 8:
      DeleteCurrentCommodity();
      return 1;
    case 14:
    case 15:
      StepDisplayType(code == 14);
      return 1;
    case 16:
    case 22:
      SelectNextTab();
      RedrawStatusBar(kPartMessage);
      return 1;
    case 20:
      SelectPriorTab();
      RedrawStatusBar(kPartMessage);
      return 1;
    case 18:
      OpenRelatedOptions(true);
      return 1;
    case 21:
      m_smallChart.SetPriceRangeScale(m_smallChart.GetDisplayRangeScale() == 0
                                          ? static_cast<CVeskPriceVolumeChart::EnRangeScale>(1)
                                          : static_cast<CVeskPriceVolumeChart::EnRangeScale>(0));
      return 1;
    case 24:
      m_fiveLevel.ChangeCtrl();
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvix_3_1_Ex_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_DIVIDE || msg->wParam == VK_OEM_2) &&
      (SelfQuoteKeyDown(VK_LCONTROL) || SelfQuoteKeyDown(VK_CONTROL))) {
    if (m_trendShown) m_tabCtrl.OnBtnClick(0, 0);
    return TRUE;
  }
  if (IsMarketSwitchKey(msg)) {
    ToggleMarketIndex();
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

// ---- menu ----

void CKorvix_3_1_Ex_Panel::OnRButtonDown(UINT, CPoint) { TrackContextMenuAtCursor(m_menu, this); }

void CKorvix_3_1_Ex_Panel::AppendReportMenuItems(CMenu& menu, int displayType) {
  AppendReportMenuBlock(menu, displayType, kSelfQuoteGoBack);
}

void CKorvix_3_1_Ex_Panel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_menu.GetSafeHmenu()) return;
  menu->AppendMenu(MF_STRING, kSelfQuoteEdit, "設定自選股\t\t\tIns");
  menu->AppendMenu(MF_STRING, kSelfQuoteDelete, "刪除自選股\t\t\tDel");
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  if (groups.empty()) {
    menu->AppendMenu(MF_STRING | MF_GRAYED, 0, "切換自選股\t\t\t/");
  } else {
    CMenu sub;
    sub.CreatePopupMenu();
    // Every group is listed; only the first twenty carry a switching command of their own.
    for (size_t i = 0; i < groups.size(); ++i) {
      const UINT command = i <= kLastGroupCommand - kFirstGroupCommand ? kFirstGroupCommand + static_cast<UINT>(i) : 0;
      sub.AppendMenu(MF_STRING | (static_cast<int>(i) == m_currentGroup ? MF_CHECKED : 0), command, groups[i]);
    }
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "切換自選股\t\t\t/");
  }
  menu->AppendMenu(MF_STRING, kSelfQuotePriorGroup, "上一個自選股\t\t\t<");
  menu->AppendMenu(MF_STRING, kSelfQuoteNextGroup, "下一個自選股\t\t\t>");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSelfQuoteDropDown, "開啟下拉選單\t\t\tCtrl+/");
  menu->AppendMenu(MF_SEPARATOR);
  if (VeskConfig::CGlobalSetting::Instance().IsEnableAPOrderTrade()) {
    menu->AppendMenu(MF_STRING, kSelfQuoteOrder, STR_MENU_TO_ORDER);
    menu->AppendMenu(MF_SEPARATOR);
  }
  menu->AppendMenu(MF_STRING, kSelfQuoteFont, "字型設定");
  menu->AppendMenu(MF_STRING, kSelfQuoteAlert, "到價警示設定");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kSelfQuoteTrendArea, "開啟/關閉走勢圖及五筆價量\t\t\tSpace");
  menu->AppendMenu(MF_STRING, kSelfQuoteSplit, "開啟/關閉分割視窗\tAlt+E");
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_report.GetCurrentCommodityID());
  const bool options = commodity && CommodityHelper::ChekIsHaveRelativeOption(commodity);
  const bool warrant = commodity && CommodityHelper::IsWarrantStock(commodity);
  menu->AppendMenu(MF_STRING | (options ? 0 : MF_GRAYED), kSelfQuoteOptions, "期貨商品進選擇權畫面\t\t,");
  menu->AppendMenu(MF_STRING | (warrant ? 0 : MF_GRAYED), kSelfQuoteFiveLevel, "權證商品切換五筆與明細\t\t\\");
  menu->AppendMenu(MF_SEPARATOR);
  AppendReportMenuItems(*menu, m_displayType);
}

int CKorvix_3_1_Ex_Panel::HandleReportCommand(UINT command) {
  if (command >= kSelfQuoteFirstType && command < kSelfQuoteFirstType + kSelfQuoteTypeCount) {
    m_displayType = static_cast<int>(command - kSelfQuoteFirstType);
    m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(m_displayType));
    return 1;
  }
  if (HandleReportMoveCommand(m_report, command, "自選股報價")) return 1;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_report.GetCurrentCommodityID());
  switch (command) {
    case kSelfQuoteChart:
      OpenPanel(kSelfQuoteTrendPanel, true, nullptr);
      return 1;
    case kSelfQuoteAnalysis:
      OpenTAPanel();
      return 1;
    case kSelfQuoteOverview:
      if (commodity && commodity->GetType() == 17) OpenPanel(kSelfQuoteHKBasic, true, nullptr);
      else if (commodity && commodity->GetType() == 19) OpenPanel(kSelfQuoteSHBasic, true, nullptr);
      else OpenStockOverviewPanel();
      return 1;
    case kSelfQuoteNews:
      if (commodity) OpenStockNewsPanel(commodity->GetType());
      return 1;
    case kSelfQuotePriorGroup:
    case kSelfQuoteNextGroup:
      MoveGroup(command == kSelfQuotePriorGroup);
      return 1;
    case kSelfQuoteOrder:
      OrderFromReport(m_report.GetCurrentCommodityID());
      return 1;
    case kSelfQuoteSplit:
      if (CWnd* frame = GetParentFrame()) frame->SendMessage(kSelfQuoteSplitMessage, 0, 0);
      return 1;
    case kSelfQuoteGoBack:
      GoBackPanel();
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvix_3_1_Ex_Panel::OnMenuCommand(UINT command) {
  if (HandleReportCommand(command)) return TRUE;
  if (command == kSelfQuoteTrendArea) {
    ToggleTrendArea();
    return TRUE;
  }
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
    SwitchGroup(static_cast<int>(command - kFirstGroupCommand));
  } else {
    switch (command) {
      case kSelfQuoteEdit:
        EditGroups();
        break;
      case kSelfQuoteDelete:
        DeleteCurrentCommodity();
        break;
      case kSelfQuoteFont:
      case kSelfQuoteAlert:
        if (CWnd* frame = GetParentFrame())
          frame->SendMessage(WM_COMMAND, command == kSelfQuoteFont ? kSelfQuoteFontSettings : kSelfQuoteAlertSettings, 0);
        break;
      case kSelfQuoteDropDown:
        if (m_trendShown) m_tabCtrl.OnBtnClick(0, 0);
        break;
      case kSelfQuoteOptions:
        OpenRelatedOptions(false);
        break;
      case kSelfQuoteFiveLevel:
        m_fiveLevel.ChangeCtrl();
        break;
      default:
        break;
    }
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

// ---- status bar ----

CString CKorvix_3_1_Ex_Panel::PageIndicatorText() const {
  // An empty report still counts one page: without rows there is none.
  const int pages = m_report.GetSafeHwnd() && m_report.GetCommodityCount() > 0 ? m_report.GetDMTotalPageCount() : 0;
  int page = m_report.GetSafeHwnd() ? m_report.GetDMCurrentPageNo() + 1 : 0;
  if (pages <= 0 || page < 0) page = 0;
  CString text;
  text.Format("%d/%d頁", page, pages > 0 ? pages : 0);
  return text;
}

void CKorvix_3_1_Ex_Panel::DrawStatusMessage(CDC* dc, const RECT& cell) {
  const CString text = PageIndicatorText();
  const RECT rest = DrawPageIndicatorCell(dc, cell, text, PanelLayoutColor(3), PanelLayoutColor(9));
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

// ---- state ----

void CKorvix_3_1_Ex_Panel::LoadPanelState(CVeskSerializableMap*) {
  if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.Invalidate();
  ShowEmptyUpperArea();
  m_report.LoadFieldSetting("SelfReport");
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty() && params->QueryInteger("IsSetSort", 0) != 0) {
      const int field = params->QueryInteger("SortedField", kSelfQuoteNoSort);
      const int type = params->QueryInteger("SortType", 0);
      if (field != kSelfQuoteNoSort)
        m_report.SortListdata(static_cast<CKorvixQuotaReport::enumFieldType>(field), type, m_selected);
    }
  }
  CKorvixQuotaReport::enDisplayType type{};
  m_report.GetDisplayType(type);
  m_displayType = static_cast<int>(type);
  const CString last = VeskConfig::CGlobalSetting::Instance().GetLastSelSymbol();
  const uint32_t id = last.IsEmpty() ? 0xFFFFFFFFu : VeskDataLib::QueryCommodityIDBySymbol(last);
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id)) {
    if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.Invalidate();
    m_report.MoveToCommodityIDPosition(id, TRUE);
    m_selected = id;
    m_selectedMarket = static_cast<int>(commodity->GetType());
  } else if (last.IsEmpty() && m_report.GetItemCount() > 0) {
    m_report.SetDMCurrentSelectItemNo(0);
    OnReportSelChange();
  }
}

void CKorvix_3_1_Ex_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  const CString symbol = SymbolOf(m_report.GetCurrentCommodityID());
  VeskConfig::CGlobalSetting::Instance().SetLastSelSymbol(symbol);
}

void CKorvix_3_1_Ex_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("DisplayType", m_displayType);
  const uint32_t current = m_report.GetCurrentCommodityID();
  VeskConfig::CGlobalSetting::Instance().SetLastSelSymbol(SymbolOf(current));
  if (const CVeskCommodity* selected = VeskDataLib::QueryCommodity(m_selected); selected && selected->GetType() == 10) {
    const CString contract = CommodityHelper::GetContractDate(selected);
    if (!contract.IsEmpty()) map->AddString("StockUnderlyingContractSerise", contract);
    const CString underlying = CommodityHelper::GetUnderlyingSymbol(selected);
    if (CommodityHelper::IsStockFuture(selected)) {
      const char* related = VeskDataLib::GetFutureRelatedUnderlyingSymbol(underlying);
      if (related && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(related)))
        map->AddString("StockUnderlyingSymbol", related);
    } else {
      map->AddString("StockUnderlyingSymbol", underlying);
    }
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
  map->AddInteger("IsSetSort", 1);
  map->AddInteger("SortedField", static_cast<int32_t>(m_report.GetSortedField()));
  map->AddInteger("SortType", m_report.GetSortType());
}

int CKorvix_3_1_Ex_Panel::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return SuspendPanelTriggers(*this, map, SymbolOf(m_selected));
}

int CKorvix_3_1_Ex_Panel::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, ResumeGuard::kAlways, [this](uint32_t id) { FocusCommodity(id); });
}

int CKorvix_3_1_Ex_Panel::FocusCommodity(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  m_report.ReSetSelfCommodityIDs();
  if (m_currentGroup >= 0) {
    SelectGroup(m_currentGroup);
    m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  }
  m_selected = commodityId;
  m_selectedMarket = static_cast<int>(commodity->GetType());
  return 1;
}
