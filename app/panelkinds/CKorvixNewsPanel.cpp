#include "CKorvixNewsPanel.h"

#include "PanelContextMenu.h"

#include "CGlobalSetting.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixNewsSetDlg.h"
#include "CUserSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "CVeskCommodity.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr const char* kNewsSection = "F12";
constexpr int kNewsGroupChooserRows = 17;
constexpr int kNewsGroupColumnWidth = 140;
constexpr UINT kNewsGroupDropDownId = 0;

const char* NewsGroupKeyOf(int newsSource) {
  switch (newsSource) {
    case 3: return "RealNews";
    case 5: return "FinanceNews";
    case 4: return "HKNews";
    default: return nullptr;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixNewsPanel, CKorvixNewsSplitPanel)

BEGIN_MESSAGE_MAP(CKorvixNewsPanel, CKorvixNewsSplitPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_KORVIX_NEWS_SHOW_ITEM, OnNewsSelected)
  ON_MESSAGE(WM_KORVIX_NEWS_GOTO_ROW, OnNewsGotoRow)
  ON_MESSAGE(WM_KORVIX_NEWS_COUNT, OnNewsCount)
  ON_MESSAGE(WM_KORVIX_NEWS_DETAIL_SWITCH, OnShowDetail)
  ON_MESSAGE(WM_KORVIX_NEWS_CHOOSE_GROUP, OnGroupButton)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnGroupChosen)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
  ON_MESSAGE(kPanelDropDownRelease, OnDropDownRelease)
  ON_MESSAGE(WM_KORVIX_NEWS_GROUP_SETTINGS, OnGroupSettings)
  ON_MESSAGE(WM_KORVIX_OPEN_STOCK, OnNewsSymbolClick)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvixNewsPanel::CKorvixNewsPanel() = default;

CKorvixNewsPanel::~CKorvixNewsPanel() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
}

std::deque<int> CKorvixNewsPanel::ParseGroupList(const CString& text) {
  std::deque<int> groups;
  int start = 0;
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    CString piece = text.Mid(start, comma - start);
    piece.Trim();
    if (!piece.IsEmpty()) groups.push_back(std::atoi(piece));
    start = comma + 1;
  }
  return groups;
}

CString CKorvixNewsPanel::JoinGroupList(const std::deque<int>& groups) {
  CString text;
  for (size_t i = 0; i < groups.size(); ++i) {
    CString number;
    number.Format("%d", groups[i]);
    if (i) text += ",";
    text += number;
  }
  return text;
}

int CKorvixNewsPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  AddSplitItems();
  const CRect none(0, 0, 0, 0);
  if (!m_newsDetail.Create(WS_CHILD | WS_VISIBLE, none, this, kDetailId)) return -1;
  if (!m_newsList.Create(WS_CHILD | WS_VISIBLE, none, this, kListId)) return -1;
  m_newsDetail.SetDrawRation(1, 8, 1);
  m_newsDetail.SetIsChild(1);
  LoadNewsSettings();
  return 0;
}

void CKorvixNewsPanel::LoadNewsSettings() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  m_showDetail = settings.GetInt("bIsShowDetail", 1, kNewsSection);
  m_orderDesc = settings.GetInt("IsOrderDesc", 0, kNewsSection);
  m_newsList.SetIsShowDetail(m_showDetail);
  m_newsList.ReSetOrderDesc(m_orderDesc, 1);
  m_newsDetail.SetIsOrderDesc(m_orderDesc);
  const CString real = settings.GetString("RealNews", "", kNewsSection);
  const CString finance = settings.GetString("FinanceNews", "", kNewsSection);
  const CString hongKong = settings.GetString("HKNews", "", kNewsSection);
  m_realGroups = ParseGroupList(real);
  m_finGroups = ParseGroupList(finance);
  m_hkGroups = ParseGroupList(hongKong);
  if (!real.IsEmpty()) m_newsList.SetREALSelGroups(m_realGroups);
  if (!finance.IsEmpty()) m_newsList.SetFINSelGroups(m_finGroups);
  if (!hongKong.IsEmpty()) m_newsList.SetHKSelGroups(m_hkGroups);
}

void CKorvixNewsPanel::SaveNewsSettings() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_showDetail, "bIsShowDetail", kNewsSection);
  const char* key = NewsGroupKeyOf(m_newsSource);
  if (const std::deque<int>* groups = OwnGroupsOf(m_newsSource); key && groups)
    settings.SetString(JoinGroupList(*groups), key, kNewsSection);
}

std::deque<int>* CKorvixNewsPanel::OwnGroupsOf(int newsSource) {
  switch (newsSource) {
    case 3: return &m_realGroups;
    case 5: return &m_finGroups;
    case 4: return &m_hkGroups;
    default: return nullptr;
  }
}

const std::deque<int>& CKorvixNewsPanel::GetOwnGroups(int newsSource) const {
  static const std::deque<int> none;
  return const_cast<CKorvixNewsPanel*>(this)->OwnGroupsOf(newsSource)
             ? *const_cast<CKorvixNewsPanel*>(this)->OwnGroupsOf(newsSource)
             : none;
}

void CKorvixNewsPanel::SetNewsSource(int newsType, int group, int firstSerial, int keep, int newsSource) {
  m_newsSource = newsSource;
  m_newsType = newsType;
  m_groupNo = group;
  CString groupName;
  const CString title = m_newsDetail.GetNewsTitleName(newsSource, groupName, group);
  m_newsList.SetTitleName(title);
  m_newsDetail.SetTitleName(title);
  const int self = group == kSelfGroup ? 1 : 0;
  m_newsDetail.SetNewsMessageMarketAndType(newsSource, newsType, group, self);
  m_newsList.SetNewsMessageMarketAndType(newsSource, newsType, group, self);
  m_newsDetail.GetGroupNameList(m_groupNames);
  m_newsList.SetFirstDisplayNewsSerialNo(firstSerial, keep);
}

void CKorvixNewsPanel::OnDestroy() {
  SaveNewsSettings();
  m_dropDown.Release();
  if (!m_leaving) SetNewsSource(m_newsType, m_groupNo, -1, 1, m_newsSource);
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixNewsPanel::OnSize(UINT type, int cx, int cy) {
  CKorvixNewsSplitPanel::OnSize(type, cx, cy);
  m_dropDown.Release();
}

void CKorvixNewsPanel::SaveStateToHistory(CVeskSerializableMap*) { SaveNewsSettings(); }

LRESULT CKorvixNewsPanel::OnNewsSelected(WPARAM wParam, LPARAM lParam) {
  // The list hands the whole serial number over, so one past 65535 is shown as itself.
  m_newsDetail.RegisterNewsDetail(static_cast<long>(lParam));
  if (LOWORD(wParam) != 0) {
    m_leaving = 1;
    // This view may be gone once the detail panel has taken the pane.
    OpenPanel(kNewsDetailPanel, false, nullptr);
    PanelCommandTable::Instance().SetCommandPanel(FunctionKeyGroupCommand(12), kNewsDetailPanel);
  }
  return 1;
}

LRESULT CKorvixNewsPanel::OnNewsGotoRow(WPARAM, LPARAM lParam) {
  m_newsList.ChangeNewsIndex(static_cast<int>(lParam));
  return 1;
}

LRESULT CKorvixNewsPanel::OnNewsCount(WPARAM wParam, LPARAM lParam) {
  if (m_newsDetail.GetSafeHwnd()) m_newsDetail.SendMessage(WM_KORVIX_NEWS_COUNT, wParam, lParam);
  return 1;
}

LRESULT CKorvixNewsPanel::OnShowDetail(WPARAM wParam, LPARAM) {
  TakeShowDetail(LOWORD(wParam));
  return 1;
}

LRESULT CKorvixNewsPanel::OnGroupButton(WPARAM x, LPARAM y) {
  ShowGroupDropDown(static_cast<int>(x), static_cast<int>(y));
  return 1;
}

void CKorvixNewsPanel::ShowGroupDropDown(int x, int y) {
  std::deque<CString> names;
  int current = 0;
  for (const auto& [number, name] : m_groupNames) {
    if (number == m_groupNo) current = static_cast<int>(names.size());
    names.push_back(name);
  }
  // The list is centred below the button's corner the list control reports.
  m_dropDown.Open(*this, {kNewsGroupDropDownId, kNewsGroupChooserRows, kNewsGroupColumnWidth, false, "新聞分類"},
                  std::move(names), current, x, y, nullptr);
}

void CKorvixNewsPanel::ChooseGroup(int position) {
  if (position < 0 || position >= m_newsDetail.GetMessageMaxCount()) position = 0;
  m_groupIndex = position;
  m_groupNo = m_newsDetail.GetMessageGroupNo(position);
  SetNewsSource(m_newsType, m_groupNo, -1, 0, m_newsSource);
}

LRESULT CKorvixNewsPanel::OnGroupChosen(WPARAM, LPARAM position) {
  m_dropDown.Close(*this);
  ChooseGroup(static_cast<int>(position));
  return 1;
}

LRESULT CKorvixNewsPanel::OnDropDownClose(WPARAM, LPARAM lost) {
  if (lost != 0) m_dropDown.Close(*this);
  return 1;
}

LRESULT CKorvixNewsPanel::OnDropDownRelease(WPARAM, LPARAM) {
  if (!m_dropDown.IsOpen()) m_dropDown.Release();
  return 1;
}

LRESULT CKorvixNewsPanel::OnGroupSettings(WPARAM, LPARAM) {
  RunOwnGroupsDialog();
  return 1;
}

void CKorvixNewsPanel::RunOwnGroupsDialog() {
  std::deque<int>* groups = OwnGroupsOf(m_newsSource);
  if (!groups) return;
  std::deque<int> chosen;
  if (m_newsSource == 3) {
    CKorvixRealNewsSetDlg dialog(this);
    dialog.SetRealNewGroup(*groups);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetRealNewGroup(chosen);
  } else if (m_newsSource == 5) {
    CKorvixFinNewsSetDlg dialog(this);
    dialog.SetFinNewGroup(*groups);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetFinNewGroup(chosen);
  } else {
    CKorvixHKNewsSetDlg dialog(this);
    dialog.SetHKNewGroup(*groups);
    if (dialog.DoModal() != IDOK) return;
    dialog.GetHKNewGroup(chosen);
  }
  *groups = chosen;
  SaveNewsSettings();
  if (m_newsSource == 3) m_newsList.SetREALSelGroups(chosen);
  else if (m_newsSource == 5) m_newsList.SetFINSelGroups(chosen);
  else m_newsList.SetHKSelGroups(chosen);
  if (m_groupNo == kSelfGroup) m_newsList.ReloadSelfNews();
}

LRESULT CKorvixNewsPanel::OnNewsSymbolClick(WPARAM, LPARAM symbol) {
  const char* text = reinterpret_cast<const char*>(symbol);
  if (!text) return 0;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(text);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 0;
  m_leaving = 1;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, commodity->GetType());
  OpenPanel(kTrendPanel, true, nullptr);
  return 1;
}

void CKorvixNewsPanel::OnRButtonDown(UINT, CPoint) {
  TrackContextMenuAtCursor(m_contextMenu, this);
}

void CKorvixNewsPanel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  menu->AppendMenu(MF_STRING, kOwnGroupsCommand, "設定自選分類");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  CMenu groups;
  groups.CreatePopupMenu();
  UINT command = kGroupCommand;
  for (const auto& entry : m_groupNames) {
    if (command > kGroupCommandLast) break;
    groups.AppendMenu(MF_STRING, command++, entry.second);
  }
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groups.Detach()), "切換新聞分類");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  const int descending = m_newsList.IsOrderDesc();
  menu->AppendMenu(MF_STRING | (descending ? 0 : MF_CHECKED), kAscendingCommand, "時間遞增排序");
  menu->AppendMenu(MF_STRING | (descending ? MF_CHECKED : 0), kDescendingCommand, "時間遞減排序");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  const bool atMaximum = m_newsDetail.GetNewsDetailFontSize() == m_newsDetail.GetNewsDeatilMaxFontSize();
  menu->AppendMenu(MF_STRING, kFontToggleCommand, atMaximum ? "最小字型\t\t=" : "最大字型\t\t=");
  menu->AppendMenu(MF_STRING, kFontLargerCommand, "放大字型\t\t+");
  menu->AppendMenu(MF_STRING, kFontSmallerCommand, "縮小字型\t\t-");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  menu->AppendMenu(MF_STRING, kDefaultColumnsCommand, "回復預設欄寬");
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  menu->AppendMenu(MF_STRING, kGoBackCommand, STR_MENU_BACK);
}

void CKorvixNewsPanel::SetTimeOrder(int descending) {
  m_orderDesc = descending;
  m_newsList.ReSetOrderDesc(descending, 1);
  m_newsDetail.SetIsOrderDesc(descending);
  VeskConfig::CUserSetting::Instance().SetInt(descending, "IsOrderDesc", kNewsSection);
}

BOOL CKorvixNewsPanel::OnMenuCommand(UINT command) {
  if (command == kGoBackCommand) {
    GoBackPanel();
    return TRUE;
  }
  if (command >= kGroupCommand && command <= kGroupCommandLast) ChooseGroup(static_cast<int>(command - kGroupCommand));
  else if (command == kAscendingCommand || command == kDescendingCommand) SetTimeOrder(command == kDescendingCommand);
  else if (command == kOwnGroupsCommand) RunOwnGroupsDialog();
  else if (command == kFontToggleCommand) OnPanelKey(21);
  else if (command == kFontLargerCommand) OnPanelKey(14);
  else if (command == kFontSmallerCommand) OnPanelKey(15);
  else if (command == kDefaultColumnsCommand) m_newsList.LoadDefaultFields();
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}

int CKorvixNewsPanel::OnPanelKey(int code) {
  if (SendPageKey(m_newsList, code)) return 1;
  UINT key = 0;
  switch (code) {
    case 11: key = VK_UP; break;
    case 13: key = VK_DOWN; break;
    case 7:
      RunOwnGroupsDialog();
      return 1;
    case 14:
    case 15: {
      const int size = m_newsDetail.GetNewsDetailFontSize();
      m_newsDetail.SetNewsDetailFontSize(code == 14 ? size + 2 : size - 2);
      return 1;
    }
    case 21: {
      const int size = m_newsDetail.GetNewsDetailFontSize();
      const int minimum = m_newsDetail.GetNewsDeatilMinFontSize(), maximum = m_newsDetail.GetNewsDeatilMaxFontSize();
      m_newsDetail.SetNewsDetailFontSize(size < minimum ? minimum : size < maximum ? maximum : minimum);
      return 1;
    }
    default:
      return 0;
  }
  m_newsList.SendMessage(WM_KEYDOWN, key, 0);
  return 1;
}

BOOL CKorvixNewsPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const UINT key = static_cast<UINT>(msg->wParam);
    if (m_dropDown.IsOpen()) {
      if (key == VK_ESCAPE) {
        m_dropDown.Close(*this);
        return TRUE;
      }
      if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_RETURN) {
        if (key != VK_RETURN) {
          CRect button;
          m_newsList.GetChoiceBtnPos(button);
          ::SetCursorPos(button.left, button.top);
        }
        m_dropDown.Get()->SendMessage(WM_KEYDOWN, key, msg->lParam);
        return TRUE;
      }
    }
    if (key == VK_DIVIDE) {
      if (m_dropDown.IsOpen()) m_dropDown.Close(*this);
      else m_newsList.SendMessage(WM_KORVIX_BTN_CLICK, CKorvixNews::kChooserId, 0);
      return TRUE;
    }
    if (key == VK_RETURN && GetInputText().IsEmpty() && m_newsList.GetClickedSerialNo() != -1) {
      SendMessage(WM_KORVIX_NEWS_SHOW_ITEM, 1, m_newsList.GetClickedSerialNo());
      return TRUE;
    }
  } else if (msg->message == WM_LBUTTONDOWN && m_dropDown.IsOpen()) {
    CWnd* focus = CWnd::GetFocus();
    if (!focus || (focus != m_dropDown.Get() && !m_dropDown.Get()->IsChild(focus))) m_dropDown.Close(*this);
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}
