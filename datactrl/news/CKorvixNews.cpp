#include "CKorvixNews.h"

#include <algorithm>
#include <map>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CLineFont.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "NewsGroups.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

namespace {

constexpr const char* kNewsSection = "F12_NEWS";

COLORREF NewsPaletteColor(uint32_t entry) { return NewsListLook::PaletteColor(entry); }

// The settings keys of the column weights: market, key stem, row of the ratio table.
struct SRatioKeys {
  int market;
  const char* stem;
};
const SRatioKeys kRatioKeys[3] = {{3, "TWReal_"}, {5, "TWFinance_"}, {4, "HK_"}};

int RatioRow(int market) {
  for (int i = 0; i < 3; ++i)
    if (kRatioKeys[i].market == market) return i;
  return -1;
}

// The remembered group, serial and scroll place of each news market.
void RememberPick(int market, int group, int serial) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (market == 3) settings.SetLastTWRealNewsInfo(group, serial);
  if (market == 4) settings.SetLastHKNewsInfo(group, serial);
  if (market == 5) settings.SetLastTWFinanceNewsInfo(group, serial);
}
void RememberScroll(int market, int group, int top, int page) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (market == 3) settings.SetLastTWRealNewsInfo(group, -1, top, page);
  if (market == 4) settings.SetLastHKNewsInfo(group, -1, top, page);
  if (market == 5) settings.SetLastTWFinanceNewsInfo(group, -1, top, page);
}
bool RecallScroll(int market, int& group, int& serial, int& top, int& page) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (market == 3) return settings.GetLastTWRealNewsInfo(group, serial, top, page);
  if (market == 4) return settings.GetLastHKNewsInfo(group, serial, top, page);
  if (market == 5) return settings.GetLastTWFinanceNewsInfo(group, serial, top, page);
  return false;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixNews, NewsListHolder)

BEGIN_MESSAGE_MAP(CKorvixNews, NewsListHolder)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_MSG_IN, OnMsgIn)
  ON_MESSAGE(WM_VESK_SYS_EVENT, OnSysEvent)
  ON_MESSAGE(WM_KORVIX_NEWS_ROW_PICKED, OnRowPicked)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

CKorvixNews::CKorvixNews() : NewsListHolder(m_list) {}

CKorvixNews::~CKorvixNews() {
  delete m_pChooser;
  delete m_pSettings;
}

BOOL CKorvixNews::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateNewsWindow("KorvixNews", style, rect, parent, id);
}

int CKorvixNews::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  NewsListLook::CreateChildren(this, m_list, m_pSearch, m_pLabel, m_pSwitch);
  const CRect none(0, 0, 10, 10);
  m_pChooser = new CKorvixDrawButton();
  m_pChooser->Create(WS_CHILD | WS_VISIBLE, none, this, kChooserId);
  m_pSettings = new CKorvixDrawButton();
  m_pSettings->Create(WS_CHILD | WS_VISIBLE, none, this, kSettingsId);
  m_pLineFont = new CLineFont(this, true, true);
  NewsListLook::PrepareList(m_list);
  m_pSwitch->SetIsChoiced(m_nShowDetail);
  m_pChooser->SetTextString("▼");
  m_pChooser->SetBTNShapeType(CKorvixDrawButton::eShapeGradientCircle);
  m_pChooser->SetBkGradientColor(130, 130, 130, 80, 80, 80);
  m_pSettings->SetBTNStyle(CKorvixDrawButton::eStylePicture);
  m_pSettings->SetPngBtnFileName("NewsSetting");
  m_pSettings->SetPngAnimationNum(1);
  ApplyColors();
  SkinScrollBars(&m_list);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 5; ++c) {
      CString key;
      key.Format("%s%d", kRatioKeys[row].stem, c + 1);
      m_ratios[row][c] = user.GetDouble(key, c == 3 ? 6.0 : 1.0, kNewsSection);
    }
  return 0;
}

void CKorvixNews::OnDestroy() {
  if (m_list.GetMessageMarket() != 0) {
    SaveRatiosFromColumns();
    WriteRatios();
    StoreScrollPosition();
  }
  ReleaseScrollSkin();
  Unregister();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixNews::ApplyColors() {
  NewsListLook::StyleChildren(m_list, m_pSearch, m_pLabel, m_pSwitch);
  if (m_pChooser) m_pChooser->SetTextColor(NewsPaletteColor(298));
}

LRESULT CKorvixNews::OnColorChanged(WPARAM, LPARAM) {
  ApplyColors();
  Invalidate(FALSE);
  return 0;
}

void CKorvixNews::Unregister() {
  if (!m_bRegistered) return;
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), m_nRegisteredMarket, m_nRegisteredType);
  VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 3);
  m_bRegistered = 0;
}

void CKorvixNews::SetNewsMessageMarketAndType(int market, int type, int group, int isSelfGroup) {
  m_nPickedSerial = -1;
  m_nFocusRow = -1;
  Unregister();
  m_list.SetMessageMarket(market);
  m_list.SetMessageType(type);
  m_list.SetMessageGroup(group);
  m_list.SetIsSelfGroup(isSelfGroup);
  std::vector<int> self;
  VeskDataLib::GetSelfGroupList(market, type, self);
  m_list.GetSelfGroupDQ().assign(self.begin(), self.end());
  ReloadNews(true);
  VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 3);
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), market, type);
  m_nRegisteredMarket = market;
  m_nRegisteredType = type;
  m_bRegistered = 1;
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvixNews::SetTitleName(const CString& title) {
  m_strTitle = title;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixNews::ReloadNews(bool reset) {
  const int market = m_list.GetMessageMarket(), type = m_list.GetMessageType();
  if (market == 0 && type == 0) return;
  if (reset) {
    m_list.DeleteAllItems();
    m_list.GetNewsDQ().clear();
    m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    Invalidate(FALSE);
  }
  // The group's keys in serial order; an empty group (the count of 0) loads nothing. One fetch
  // of the map serves as the count too, as counting copies the whole group again.
  m_nStoreSeen = VeskDataLib::GetMessageCount(market, type);
  std::map<LONG, uint32_t> keys;
  VeskDataLib::GetGroupMessageIndexMapBySerialNoOrder(market, type, m_list.GetMessageGroup(), keys);
  if (keys.empty()) return;
  for (const auto& [serial, key] : keys) InsertNewsKey(key);
  m_list.SetItemCountEx(static_cast<int>(m_list.GetNewsDQ().size()), LVSICF_NOINVALIDATEALL);
}

// 1 when the key belongs to the list (stored, or skipped by the keyword); 0 when rejected.
int CKorvixNews::InsertNewsKey(uint32_t key) {
  const CMessageData* message =
      VeskDataLib::GetMessageData(m_list.GetMessageMarket(), m_list.GetMessageType(), key);
  if (!message || !m_list.CheckIsThisGroup(message)) return 0;
  if (m_bKeyword && !KorvixNews::KeywordMatches(m_strKeyword, message->GetTitle())) return 1;
  if (m_nAscending)
    m_list.GetNewsDQ().push_back(key);
  else
    m_list.GetNewsDQ().push_front(key);
  return 1;
}

void CKorvixNews::ShowNewestRow() {
  const int rows = static_cast<int>(m_list.GetNewsDQ().size());
  if (rows == 0) {
    NotifyParent(WM_KORVIX_NEWS_COUNT, 0, 0);
    return;
  }
  m_list.SetItemCountEx(rows, LVSICF_NOINVALIDATEALL);
  m_nFocusRow = m_nAscending ? rows - 1 : 0;
  m_list.SetSelIndexChange(m_nFocusRow, 0);
  m_nFocusRow = -1;
}

int CKorvixNews::FindSerialRow(int serial) const {
  const std::deque<uint32_t>& keys = const_cast<CKorvixListctrlFoNews&>(m_list).GetNewsDQ();
  for (size_t row = 0; row < keys.size(); ++row) {
    const CMessageData* message = m_list.GetRowMessage(static_cast<int>(row));
    if (!message) return -1;
    if (message->GetSerialNo() == serial) return static_cast<int>(row);
  }
  return -1;
}

bool CKorvixNews::FollowsNewest(int rows) {
  // A list that was empty (opened before its stream had anything) is on its newest row too.
  const bool openedOnNewest = (m_bFirstDisplayPending && m_nFocusRow >= 0 && m_nFocusRow == (m_nAscending ? rows - 1 : 0)) ||
                              (rows == 0 && m_nPickedSerial < 0);
  return openedOnNewest || m_list.GetNewsIsNewest(m_nAscending) == 1;
}

// The store gives its records keys in the order they come, and a list answer (the service's
// start-up query) notifies its last record only: a key past the next one expected means records
// came unannounced, and the list takes the stream again, in serial order, keeping its place.
LRESULT CKorvixNews::CatchUpWithStore(uint32_t key) {
  const bool followed = FollowsNewest(static_cast<int>(m_list.GetNewsDQ().size()));
  StoreScrollPosition();
  ReloadNews(true);
  if (followed) {
    ShowNewestRow();
  } else {
    const int row = FindSerialRow(m_nPickedSerial);
    if (row >= 0) ChangeNewsIndex(row);
  }
  NotifyParent(WM_KORVIX_NEWS_COUNT, m_list.GetNewsDQ().size(), m_nFocusRow >= 0 ? m_nFocusRow + 1 : -1);
  const CMessageData* message = VeskDataLib::GetMessageData(m_list.GetMessageMarket(), m_list.GetMessageType(), key);
  return message && m_list.CheckIsThisGroup(message) ? 1 : 0;
}

LRESULT CKorvixNews::OnMsgIn(WPARAM wParam, LPARAM lParam) {
  const int market = LOWORD(wParam), type = HIWORD(wParam);
  if (market < 1 || market > 6 || type < 1 || type > 6) return 0;
  const uint32_t key = static_cast<uint32_t>(lParam);
  if (key > m_nStoreSeen && key < VeskDataLib::GetMessageCount(m_list.GetMessageMarket(), m_list.GetMessageType()))
    return CatchUpWithStore(key);
  m_nStoreSeen = std::max(m_nStoreSeen, key + 1);
  const int before = static_cast<int>(m_list.GetNewsDQ().size());
  if (!InsertNewsKey(key)) return 0;
  StoreScrollPosition();
  const bool followed = FollowsNewest(before);
  if (followed) ShowNewestRow();
  m_list.SetItemCountEx(static_cast<int>(m_list.GetNewsDQ().size()), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  NotifyParent(WM_KORVIX_NEWS_COUNT, m_list.GetNewsDQ().size(), m_nFocusRow >= 0 ? m_nFocusRow + 1 : -1);
  const bool added = static_cast<int>(m_list.GetNewsDQ().size()) != before;
  if (followed || m_nAscending || !added) return 1;
  const int row = FindSerialRow(m_nPickedSerial);
  if (row >= 0) m_nFocusRow = row;
  if (m_nFocusRow >= 0) m_list.SetSelIndexChange(m_nFocusRow, 0);
  return 1;
}

LRESULT CKorvixNews::OnSysEvent(WPARAM wParam, LPARAM lParam) {
  if (wParam != 3) return 1;
  const int market = LOWORD(lParam), type = HIWORD(lParam);
  if (market != m_list.GetMessageMarket() || type != m_list.GetMessageType()) return 1;
  // The data library discards this stream right after the notice and gives its keys to new
  // messages: the list stays empty and fills again as those arrive.
  m_list.DeleteAllItems();
  m_list.GetNewsDQ().clear();
  m_list.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_nStoreSeen = 0;
  m_nFocusRow = -1;
  m_nPickedSerial = -1;
  m_bFirstDisplayPending = false;
  Invalidate(FALSE);
  NotifyParent(WM_KORVIX_NEWS_COUNT, 0, 0);
  return 1;
}

LRESULT CKorvixNews::OnRowPicked(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(lParam);
  const int rows = static_cast<int>(m_list.GetNewsDQ().size());
  if (row < 0 || row >= rows) return 0;
  const CMessageData* message = m_list.GetRowMessage(row);
  if (!message) return 0;
  m_nPickedSerial = message->GetSerialNo();
  RememberPick(m_list.GetMessageMarket(), m_list.GetMessageGroup(), m_nPickedSerial);
  NotifyParent(WM_KORVIX_NEWS_COUNT, static_cast<WPARAM>(rows), row + 1);
  NotifyParent(WM_KORVIX_NEWS_SHOW_ITEM, LOWORD(wParam), m_nPickedSerial);
  return 1;
}

void CKorvixNews::ChangeNewsIndex(int row) {
  m_nFocusRow = row;
  m_list.SetSelIndexChange(row, 0);
}

void CKorvixNews::SetFirstDisplayNewsSerialNo(int serial, int flag) {
  const int rows = static_cast<int>(m_list.GetNewsDQ().size());
  if (rows == 0) return;
  int target = rows - 1;
  if (serial == -1) {
    if (flag == 1) return;
  } else {
    for (int row = 0; row < rows; ++row) {
      const CMessageData* message = m_list.GetRowMessage(row);
      if (message && message->GetSerialNo() == serial) {
        target = row;
        break;
      }
    }
  }
  m_nFocusRow = target;
  if (const CMessageData* message = m_list.GetRowMessage(target)) {
    NotifyParent(WM_KORVIX_NEWS_SHOW_ITEM, 0, message->GetSerialNo());
    m_bFirstDisplayPending = true;
    SetTimer(kFirstDisplayTimer, 1, nullptr);
  }
}

void CKorvixNews::OnTimer(UINT_PTR id) {
  if (id != kFirstDisplayTimer) return;
  KillTimer(kFirstDisplayTimer);
  m_bFirstDisplayPending = false;
  RestoreFocusLine();
}

void CKorvixNews::RestoreFocusLine() {
  if (m_nFocusRow < 0) {
    ShowNewestRow();
    return;
  }
  m_list.SetSelIndexChange(m_nFocusRow, 0);
  int group = 0, serial = -1, top = 0, page = 0;
  if (!RecallScroll(m_list.GetMessageMarket(), group, serial, top, page) || page == 0) return;
  if (!m_nAscending) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_list.GetScrollInfo(SB_VERT, &info);
    top = info.nMax - top;
  }
  if (m_nFocusRow >= top && top + page >= m_nFocusRow) m_list.EnsureVisible(top + page, TRUE);
}

void CKorvixNews::ReSetOrderDesc(int value, int valueIsDescending) {
  m_nAscending = valueIsDescending ? (value == 1 ? 0 : 1) : value;
  ReloadNews(true);
  const int row = FindSerialRow(m_nPickedSerial);
  if (row >= 0) m_list.SetSelIndexChange(row, 0);
}

void CKorvixNews::SetIsShowDetail(int on) {
  m_nShowDetail = on;
  if (m_pSwitch) m_pSwitch->SetIsChoiced(on);
}

void CKorvixNews::GetChoiceBtnPos(CRect& rect) {
  if (!m_pChooser) return;
  m_pChooser->GetBtnPos(rect);
  ClientToScreen(&rect);
}

double* CKorvixNews::GetColumnRatios(int market) {
  const int row = RatioRow(market);
  return row >= 0 ? m_ratios[row] : nullptr;
}

void CKorvixNews::LoadDefaultFields() {
  double* ratios = GetColumnRatios(m_list.GetMessageMarket());
  if (!ratios) return;
  const double defaults[5] = {1, 1, 1, 6, 1};
  for (int c = 0; c < 5; ++c) ratios[c] = defaults[c];
  CRect client;
  GetClientRect(&client);
  LayoutList(client.Width(), client.Height());
}

static void ReplaceSelfGroups(CKorvixListctrlFoNews& list, int market, const std::deque<int>& groups) {
  std::vector<int> current;
  VeskDataLib::GetSelfGroupList(market, 2, current);
  for (int group : current) VeskDataLib::DeleteToSelfGroup(market, 2, group);
  list.GetSelfGroupDQ() = groups;
  for (int group : groups) VeskDataLib::InsertToSelfGroup(market, 2, group);
}

void CKorvixNews::SetREALSelGroups(const std::deque<int>& groups) { ReplaceSelfGroups(m_list, 3, groups); }
void CKorvixNews::SetFINSelGroups(const std::deque<int>& groups) { ReplaceSelfGroups(m_list, 5, groups); }
void CKorvixNews::SetHKSelGroups(const std::deque<int>& groups) { ReplaceSelfGroups(m_list, 4, groups); }

void CKorvixNews::ReloadSelfNews() {
  ReloadNews(true);
  ShowNewestRow();
}

void CKorvixNews::OnSearchChange() {
  if (!m_pSearch) return;
  m_pSearch->Invalidate(TRUE);
  CString text;
  m_pSearch->GetWindowText(text);
  m_bKeyword = text.IsEmpty() ? 0 : 1;
  m_strKeyword = m_bKeyword ? text : CString();
  ReloadNews(true);
  ShowNewestRow();
}

void CKorvixNews::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (m_pLabel) m_pLabel->MoveWindow(0, 0, 120, kTitleBarHeight);
  if (m_pSearch) m_pSearch->MoveWindow(120, 2, 120, 26);
  if (m_pSwitch) m_pSwitch->MoveBtnPos(CRect(client.right - 215, 5, client.right - 195, 25));
  if (m_pSettings) m_pSettings->MoveBtnPos(CRect(client.right - 65, 0, client.right, kTitleBarHeight));
  LayoutList(client.Width(), client.Height());
  Invalidate(FALSE);
}

void CKorvixNews::LayoutList(int width, int height) {
  const int listHeight = (height - kTitleBarHeight) > 0 ? (height - kTitleBarHeight) / kListRowUnit * kListRowUnit : 0;
  ListFrame()->MoveWindow(0, kTitleBarHeight, width, listHeight);
  if (width < 200) return;
  const double* r = GetColumnRatios(m_list.GetMessageMarket());
  if (!r) return;
  const double scale = width / (r[0] + r[1] + r[2] + r[3] + r[4]);
  m_list.SetRedraw(FALSE);
  for (int c = 0; c < 4; ++c) m_list.SetColumnWidth(c, static_cast<int>(r[c] * scale));
  m_list.SetColumnWidth(4, static_cast<int>(width - r[0] * scale - r[1] * scale - r[2] * scale - r[3] * scale));
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
  m_list.UpdateWindow();
}

void CKorvixNews::SaveRatiosFromColumns() {
  double* ratios = GetColumnRatios(m_list.GetMessageMarket());
  CRect client;
  GetClientRect(&client);
  if (!ratios || client.Width() <= 0) return;
  double sum = 0;
  for (int c = 0; c < 4; ++c) {
    ratios[c] = static_cast<double>(m_list.GetColumnWidth(c)) / client.Width() * 100.0;
    sum += ratios[c];
  }
  ratios[4] = 100.0 - sum;
}

void CKorvixNews::WriteRatios() {
  const int row = RatioRow(m_list.GetMessageMarket());
  if (row < 0) return;
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  for (int c = 0; c < 5; ++c) {
    CString key;
    key.Format("%s%d", kRatioKeys[row].stem, c + 1);
    user.SetDouble(m_ratios[row][c], key, kNewsSection);
  }
}

void CKorvixNews::StoreScrollPosition() {
  if (!m_list.GetSafeHwnd()) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  m_list.GetScrollInfo(SB_VERT, &info);
  const int top = m_nAscending ? info.nPos : info.nMax - info.nPos;
  RememberScroll(m_list.GetMessageMarket(), m_list.GetMessageGroup(), top, static_cast<int>(info.nPage));
}

// The search box's identifier is negative, so only its low word reaches WM_COMMAND.
BOOL CKorvixNews::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == LOWORD(kSearchId)) {
    OnSearchChange();
    return TRUE;
  }
  return CKorvixControlWnd::OnCommand(wParam, lParam);
}

BOOL CKorvixNews::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && (header->code == HDN_ENDTRACKA || header->code == HDN_ENDTRACKW) &&
      header->hwndFrom == (m_list.GetHeaderCtrl() ? m_list.GetHeaderCtrl()->GetSafeHwnd() : nullptr)) {
    SaveRatiosFromColumns();
  }
  return CKorvixControlWnd::OnNotify(wParam, lParam, result);
}


LRESULT CKorvixNews::OnButtonClick(WPARAM wParam, LPARAM) {
  const UINT id = static_cast<UINT>(wParam);
  if (id == kSettingsId) {
    NotifyParent(WM_KORVIX_NEWS_GROUP_SETTINGS, 0, 0);
  } else if (id == kChooserId) {
    CRect rect;
    GetChoiceBtnPos(rect);
    NotifyParent(WM_KORVIX_NEWS_CHOOSE_GROUP, static_cast<WPARAM>(rect.left), rect.bottom);
  } else if (id == kSwitchId) {
    SetIsShowDetail(m_nShowDetail ? 0 : 1);
    CRect rect;
    m_pSwitch->GetBtnPos(rect);
    InvalidateRect(&rect, TRUE);
    NotifyParent(WM_KORVIX_NEWS_DETAIL_SWITCH, static_cast<WPARAM>(m_nShowDetail), 0);
    const int row = FindSerialRow(m_nPickedSerial);
    if (row >= 0) m_list.EnsureVisible(row, FALSE);
  }
  return 1;
}

void CKorvixNews::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  const CRect tab =
      NewsListLook::PaintTitleBar(dc, client, m_strTitle, m_pLineFont ? m_pLineFont->GetLevelFont(25) : nullptr);
  if (m_pChooser) m_pChooser->MoveBtnPos(CRect(tab.right + 2, 1 + 2, tab.right + 22, kTitleBarHeight - 1 - 2));
  CRect switchRect;
  if (m_pSwitch) m_pSwitch->GetBtnPos(switchRect);
  NewsListLook::PaintSwitchCaption(dc, client, switchRect);
  for (CKorvixDrawButton* button : {m_pSwitch, m_pChooser, m_pSettings})
    if (button) button->PaintBtn(dc);
  CRect strip(client.left + 3, client.bottom - 28, client.right - 20, client.bottom);
  dc.FillSolidRect(&strip, RGB(30, 30, 30));
  VeskUtility::DrawColorEdge(&dc, strip, NewsPaletteColor(336), 2, VeskUtility::EDGE_TOP);
  VeskUtility::DrawColorEdge(&dc, CRect(strip.left, client.bottom - 4, strip.right, client.bottom - 2),
                             NewsPaletteColor(336), 1, VeskUtility::EDGE_ALL);
}
