#include "CKorvixNewsStockPanel.h"

#include "PanelContextMenu.h"

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr const char* kStockNewsSection = "F12_5_1";

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixNewsStockPanel, CKorvixNewsSplitPanel)

BEGIN_MESSAGE_MAP(CKorvixNewsStockPanel, CKorvixNewsSplitPanel)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_PICKED, OnStockNewsSelected)
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_GOTO_ROW, OnStockNewsGotoRow)
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_COUNT, OnStockNewsCount)
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_DETAIL_SWITCH, OnShowDetail)
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvixNewsStockPanel::CKorvixNewsStockPanel() = default;

CKorvixNewsStockPanel::~CKorvixNewsStockPanel() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
}

int CKorvixNewsStockPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  AddSplitItems();
  const CRect none(0, 0, 0, 0);
  if (!m_stockNewsDetail.Create(WS_CHILD | WS_VISIBLE, none, this, kDetailId)) return -1;
  if (!m_stockNewsList.Create(WS_CHILD | WS_VISIBLE, none, this, kListId)) return -1;
  m_stockNewsDetail.SetDrawRation(1, 8, 1);
  m_stockNewsDetail.SetIsChild(1);
  LoadStockNewsSettings();
  return 0;
}

void CKorvixNewsStockPanel::OnDestroy() {
  SaveStockNewsSettings();
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixNewsStockPanel::SetTitleName(const CString& title) {
  m_panelTitle = title;
  m_stockNewsList.SetTitleName(m_panelTitle, m_stockName);
}

void CKorvixNewsStockPanel::LoadStockNewsSettings() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  m_showDetail = settings.GetInt("bIsShowDetail", 1, kStockNewsSection);
  m_newsIndex = settings.GetInt("StockNewsIndex", 0, kStockNewsSection);
  const int savedCommodity = settings.GetInt("StockNewsCommodity", -1, kStockNewsSection);
  m_stockNewsList.SetIsShowDetail(m_showDetail);
  const uint32_t last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  if (savedCommodity != -1 && static_cast<uint32_t>(savedCommodity) != last) m_newsIndex = 0;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::TransODDCommodityID(last));
  if (!commodity && VeskDataLib::GetSectorGroupCommodityIDCount(eMarketTSE, 0) != 0)
    commodity = VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(eMarketTSE, 0, 0));
  if (!commodity) return;
  m_commodityId = commodity->GetCommodityID();
  m_stockName = commodity->GetName();
  m_stockNewsList.SetTitleName(m_panelTitle, m_stockName);
  m_stockNewsList.SetStockSymbol(m_commodityId, m_newsIndex);
}

void CKorvixNewsStockPanel::SaveStockNewsSettings() {
  auto& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_showDetail, "bIsShowDetail", kStockNewsSection);
  settings.SetInt(m_newsIndex, "StockNewsIndex", kStockNewsSection);
  settings.SetInt(static_cast<int>(m_commodityId), "StockNewsCommodity", kStockNewsSection);
  settings.SetString(m_typedSymbol, "StockNewsSymbol", kStockNewsSection);
}

void CKorvixNewsStockPanel::SaveStateToHistory(CVeskSerializableMap*) { SaveStockNewsSettings(); }

void CKorvixNewsStockPanel::LoadPanelState(CVeskSerializableMap*) { LoadStockNewsSettings(); }

void CKorvixNewsStockPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddString("StockNewsDate", m_newsDate);
  map->AddString("StockNewsTime", m_newsTime);
  map->AddString("StockNewsSeq", m_newsSeq);
  map->AddString("StockNewsTitle", m_newsTitle);
  map->AddInteger("StockNewsTotal", m_newsTotal);
  map->AddInteger("StockNewsIndex", m_newsIndex);
  map->AddInteger("StockNewsType", m_newsType);
  map->AddString("PanelTitle", m_panelTitle);
  map->AddString("StockName", m_stockName);
}

LRESULT CKorvixNewsStockPanel::OnStockNewsSelected(WPARAM wParam, LPARAM lParam) {
  m_newsDate = m_stockNewsList.GetNewsStockDate();
  m_newsSeq = m_stockNewsList.GetNewsStockSEQ();
  m_newsTitle = m_stockNewsList.GetNewsStockTitle();
  m_newsTime = m_stockNewsList.GetNewsStockTime();
  m_newsType = m_stockNewsList.GetNewsMarketType();
  m_newsIndex = LOWORD(lParam);
  m_newsTotal = m_stockNewsList.GetNewsTotal();
  if (m_newsDate.IsEmpty() && m_newsSeq.IsEmpty()) return 1;
  if (LOWORD(wParam) != 0) {
    m_leaving = 1;
    // This view may be gone once the detail panel has taken the pane.
    OpenPanel(kStockNewsDetailPanel, true, nullptr);
    return 1;
  }
  m_stockNewsDetail.SetNewsStockDetail(m_newsDate, m_newsTime, m_newsTitle, m_newsSeq);
  m_stockNewsDetail.RegisterNewsDetail(m_newsType, m_newsDate, m_newsSeq);
  return 1;
}

LRESULT CKorvixNewsStockPanel::OnStockNewsGotoRow(WPARAM, LPARAM lParam) {
  m_stockNewsList.ChangeNewsIndex(LOWORD(lParam));
  return 1;
}

LRESULT CKorvixNewsStockPanel::OnStockNewsCount(WPARAM wParam, LPARAM lParam) {
  if (m_stockNewsDetail.GetSafeHwnd()) m_stockNewsDetail.SendMessage(WM_KORVIX_STOCK_NEWS_COUNT, wParam, lParam);
  return 1;
}

LRESULT CKorvixNewsStockPanel::OnShowDetail(WPARAM wParam, LPARAM) {
  TakeShowDetail(LOWORD(wParam));
  return 1;
}

void CKorvixNewsStockPanel::OnRButtonDown(UINT, CPoint) {
  TrackContextMenuAtCursor(m_contextMenu, this);
}

void CKorvixNewsStockPanel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  menu->AppendMenu(MF_STRING, kGoBackCommand, STR_MENU_BACK);
}

BOOL CKorvixNewsStockPanel::OnMenuCommand(UINT command) {
  if (command == kGoBackCommand) {
    GoBackPanel();
    return TRUE;
  }
  if (command == kAscendingCommand || command == kDescendingCommand)
    m_stockNewsDetail.SetIsOrderDesc(command == kDescendingCommand ? 1 : 0);
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}

int CKorvixNewsStockPanel::OnPanelKey(int code) {
  if (SendPageKey(m_stockNewsList, code)) return 1;
  switch (code) {
    case 11:
      m_stockNewsDetail.GoToPriorNewsNo();
      return 1;
    case 13:
      m_stockNewsDetail.GoToNextNewsNo();
      return 1;
    default:
      return 0;
  }
}

void CKorvixNewsStockPanel::TakeTypedStock(const CString& text) {
  ClearInputText();
  m_typedSymbol = text;
  const uint32_t typed = VeskDataLib::QueryCommodityIDByAny(text);
  const CVeskCommodity* typedCommodity = VeskDataLib::QueryCommodity(typed);
  const CVeskCommodity* regular =
      typedCommodity ? VeskDataLib::QueryCommodity(VeskDataLib::TransODDCommodityID(typed)) : nullptr;
  if (!regular) {
    m_stockName.Empty();
    m_commodityId = 0xFFFFFFFFu;
    return;
  }
  m_stockName = regular->GetName();
  m_commodityId = regular->GetCommodityID();
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(typed, typedCommodity->GetType());
  m_newsIndex = 0;
  m_stockNewsDetail.ClearData();
  m_stockNewsList.SetTitleName(m_panelTitle, m_stockName);
  m_stockNewsList.SetStockSymbol(m_commodityId, 0);
}

BOOL CKorvixNewsStockPanel::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  if (ForwardRightClick(msg)) return TRUE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const CString typed = GetInputText();
    if (!typed.IsEmpty()) {
      if (typed.GetLength() > 3) TakeTypedStock(typed);
      RedrawStatusBar(kPartInputBox);
      return TRUE;
    }
    m_stockNewsDetail.SetNewsStockDetail(m_stockNewsList.GetNewsStockDate(), m_stockNewsList.GetNewsStockTime(),
                                         m_stockNewsList.GetNewsStockTitle(), m_stockNewsList.GetNewsStockSEQ());
    SendMessage(WM_KORVIX_STOCK_NEWS_PICKED, 1, m_stockNewsList.GetNewsSelIndex());
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}
