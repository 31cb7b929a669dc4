#include "KorvixNewsDetailPanels.h"

#include <deque>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixNewsListPanels.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

enum : UINT { kNewsPagePrior = 20001, kNewsPageNext = 20002, kNewsPageBack = 20003, kNewsPageFontToggle = 20990,
              kNewsPageFontLarger = 20991, kNewsPageFontSmaller = 20992, kNewsPageGoBack = 20999 };
constexpr UINT kNewsPageSeparator = 0;
constexpr PanelId kNewsPageTrendPanel = MakePanelId(7, 1, 1);

// The menu both pages share; the font rows and the separator after them are the market page's.
struct NewsPageMenuRow {
  UINT command;
  const char* text;
  bool fontsOnly;
};
const NewsPageMenuRow kNewsPageMenu[] = {
    {kNewsPagePrior, "上一則", false},           {kNewsPageNext, "下一則", false},
    {kNewsPageBack, "回新聞標題", false},         {kNewsPageSeparator, nullptr, false},
    {kNewsPageFontToggle, nullptr, true},          {kNewsPageFontLarger, "放大字型\t\t+", true},
    {kNewsPageFontSmaller, "縮小字型\t\t-", true}, {kNewsPageSeparator, nullptr, true},
    {kNewsPageGoBack, STR_MENU_BACK, false}};

void FillNewsPageMenu(CMenu& menu, bool fonts, bool atMaximum) {
  for (const NewsPageMenuRow& row : kNewsPageMenu) {
    if (row.fontsOnly && !fonts) continue;
    if (row.command == kNewsPageSeparator) menu.AppendMenu(MF_SEPARATOR, 0, "");
    else if (row.command == kNewsPageFontToggle)
      menu.AppendMenu(MF_STRING, row.command, atMaximum ? "最小字型\t\t=" : "最大字型\t\t=");
    else menu.AppendMenu(MF_STRING, row.command, row.text);
  }
}

// The keys both pages share: paging goes to the control, '\' cycles the market strip; 0 when the
// key is not one of them.
int NewsPageKey(CKorvixBaseView& view, CKorvixControlWnd& control, int code) {
  switch (code) {
    case 5:
    case 6:
    case 11:
    case 13:
      control.PaserUserKey(static_cast<UINT>(code));
      return 1;
    case 24:
      view.CycleMarketStripMode();
      return 1;
    default:
      return 0;
  }
}

void TrackNewsPageMenu(CWnd& owner, CMenu& menu) {
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
  menu.CreatePopupMenu();
  CPoint cursor;
  ::GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, &owner);
}

// The control fills the whole page.
void LayoutNewsPage(CWnd& page, CWnd& control) {
  CRect client;
  page.GetClientRect(&client);
  control.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
}

}  // namespace

// ---- what both pages share ----

IMPLEMENT_DYNAMIC(CKorvixNewsPageView, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixNewsPageView, CKorvixAutoLayoutBaseView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_NEWS_BACK_TO_TITLES, OnBackToTitles)
END_MESSAGE_MAP()

CKorvixNewsPageView::~CKorvixNewsPageView() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
}

bool CKorvixNewsPageView::CreatePage(LPCREATESTRUCT cs) {
  return CKorvixBaseView::OnCreate(cs) != -1 &&
         m_page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kDetailId);
}

void CKorvixNewsPageView::OnDestroy() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvixNewsPageView::OnSize(UINT type, int cx, int cy) {
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  if (m_page.GetSafeHwnd()) LayoutNewsPage(*this, m_page);
}

LRESULT CKorvixNewsPageView::OnBackToTitles(WPARAM, LPARAM) {
  BackToList();
  return 1;
}

int CKorvixNewsPageView::OnPanelKey(int code) { return NewsPageKey(*this, m_page, code); }

BOOL CKorvixNewsPageView::PreTranslateMessage(MSG* msg) {
  if (ForwardRightClick(msg)) return TRUE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetInputText().IsEmpty()) {
    BackToList();
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixNewsPageView::OnRButtonDown(UINT, CPoint) { TrackNewsPageMenu(*this, m_contextMenu); }

void CKorvixNewsPageView::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  FillMenu(*menu);
}

void CKorvixNewsPageView::FillMenu(CMenu& menu) { FillNewsPageMenu(menu, false, false); }

BOOL CKorvixNewsPageView::OnMenuCommand(UINT command) {
  switch (command) {
    case kNewsPageBack:
      BackToList();
      return TRUE;
    case kNewsPageGoBack:
      GoBackPanel();
      return TRUE;
    case kNewsPagePrior: StepItem(false); break;
    case kNewsPageNext: StepItem(true); break;
    default: OnOwnCommand(command); break;
  }
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}

// ---- the market news page ----

IMPLEMENT_DYNCREATE(CKorvix_NewsDetail_Panel, CKorvixNewsPageView)

BEGIN_MESSAGE_MAP(CKorvix_NewsDetail_Panel, CKorvixNewsPageView)
  ON_WM_CREATE()
  ON_MESSAGE(WM_KORVIX_OPEN_STOCK, OnOpenStock)
  ON_MESSAGE(WM_KORVIX_NEWS_DETAIL_RESELECT, OnReselect)
  ON_MESSAGE(WM_VESK_MSG_IN, OnNewsIn)
END_MESSAGE_MAP()

CKorvix_NewsDetail_Panel::CKorvix_NewsDetail_Panel() : CKorvixNewsPageView(m_detail) {}

int CKorvix_NewsDetail_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreatePage(cs)) return -1;
  m_detail.SetDrawRation(1, 8, 1);
  ShowLastSource();
  return 0;
}

void CKorvix_NewsDetail_Panel::ShowLastSource() {
  const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  int market = static_cast<int>(setting.GetLastGroupNewsMarket());
  // No news list opened yet (a first start): the newest item of the first source this installation
  // carries, rather than an empty page.
  if (market != 3 && market != 4 && market != 5)
    market = setting.IsEnableTWRealNews() ? 3 : setting.IsEnableTWFinanceNews() ? 5 : setting.IsEnableHKPanel() ? 4 : 0;
  int group = 0, serial = -1;
  GetLastNewsPosition(market, group, serial);
  m_allGroups = group == 999 ? 1 : 0;
  CString groupName;
  m_detail.SetTitleName(m_detail.GetNewsTitleName(market, groupName, group));
  m_detail.SetNewsMessageMarketAndType(market, kNewsType, group, m_allGroups);
  m_detail.RegisterNewsDetail(serial);
}

LRESULT CKorvix_NewsDetail_Panel::OnReselect(WPARAM, LPARAM) {
  ShowLastSource();
  return 1;
}

LRESULT CKorvix_NewsDetail_Panel::OnNewsIn(WPARAM typeAndKind, LPARAM value) {
  const LRESULT answer = OnGroupMessage(typeAndKind, value);
  // Opened before its source's first item of the day came in: that item is shown when it comes.
  int market = 0, type = 0;
  // Bound again, so that the source's news date, which comes with its first list, is read too.
  if (m_detail.GetShownSerial() == -1 && m_detail.GetThisMarketAndType(market, type) &&
      static_cast<int>(typeAndKind & 0xFFFF) == market)
    ShowLastSource();
  return answer;
}

void CKorvix_NewsDetail_Panel::BackToList() {
  int market = 0, type = 0;
  if (!m_detail.GetThisMarketAndType(market, type)) return;
  const PanelId list = market == 3 ? MakePanelId(12, 1, 2) : market == 4 ? MakePanelId(12, 1, 4) : market == 5 ? MakePanelId(12, 1, 3) : 0;
  if (list) OpenPanel(list, false, nullptr);
}

LRESULT CKorvix_NewsDetail_Panel::OnOpenStock(WPARAM, LPARAM symbol) {
  const char* text = reinterpret_cast<const char*>(symbol);
  if (!text) return 0;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(text);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 0;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, commodity->GetType());
  OpenPanel(kNewsPageTrendPanel, true, nullptr);
  return 1;
}

int CKorvix_NewsDetail_Panel::OnPanelKey(int code) {
  if (CKorvixNewsPageView::OnPanelKey(code)) return 1;
  const int size = m_detail.GetNewsDetailFontSize();
  const int minimum = m_detail.GetNewsDeatilMinFontSize(), maximum = m_detail.GetNewsDeatilMaxFontSize();
  switch (code) {
    case 14: m_detail.SetNewsDetailFontSize(size + 2); return 1;
    case 15: m_detail.SetNewsDetailFontSize(size - 2); return 1;
    case 21: m_detail.SetNewsDetailFontSize(size >= minimum && size < maximum ? maximum : minimum); return 1;
    default: return 0;
  }
}

void CKorvix_NewsDetail_Panel::StepItem(bool next) { next ? m_detail.GoToNextNewsNo() : m_detail.GoToPriorNewsNo(); }

void CKorvix_NewsDetail_Panel::FillMenu(CMenu& menu) {
  FillNewsPageMenu(menu, true, m_detail.GetNewsDetailFontSize() == m_detail.GetNewsDeatilMaxFontSize());
}

void CKorvix_NewsDetail_Panel::OnOwnCommand(UINT command) {
  switch (command) {
    case kNewsPageFontToggle: OnPanelKey(21); break;
    case kNewsPageFontLarger: OnPanelKey(14); break;
    case kNewsPageFontSmaller: OnPanelKey(15); break;
    default: break;
  }
}

// ---- the stock news page ----

IMPLEMENT_DYNCREATE(CKorvix_NewsStockDetail_Panel, CKorvixNewsPageView)

BEGIN_MESSAGE_MAP(CKorvix_NewsStockDetail_Panel, CKorvixNewsPageView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_STOCK_NEWS, OnStockNews)
END_MESSAGE_MAP()

CKorvix_NewsStockDetail_Panel::CKorvix_NewsStockDetail_Panel() : CKorvixNewsPageView(m_detail) {}

int CKorvix_NewsStockDetail_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreatePage(cs)) return -1;
  m_detail.SetDrawRation(1, 8, 1);
  IKorvixPanelFrame* frame = GetPanelFrame();
  if (CVeskSerializableMap* map = frame ? frame->GetParamMap() : nullptr; map && !map->IsEmpty()) {
    auto text = [map](const char* key) {
      const char* value = map->QueryString(key);
      return CString(value ? value : "");
    };
    m_date = text("StockNewsDate");
    m_time = text("StockNewsTime");
    m_sequence = text("StockNewsSeq");
    m_title = text("StockNewsTitle");
    m_panelTitle = text("PanelTitle");
    m_total = map->QueryInteger("StockNewsTotal", 0);
    m_index = map->QueryInteger("StockNewsIndex", 0);
    m_itemType = static_cast<uint16_t>(map->QueryInteger("StockNewsType", 0));
  }
  m_commodityId = VeskDataLib::TransODDCommodityID(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID());
  if (!VeskDataLib::QueryCommodity(m_commodityId) && VeskDataLib::GetSectorGroupCommodityIDCount(eMarketTSE, 0) != 0)
    m_commodityId = VeskDataLib::GetSectorGroupCommodityID(eMarketTSE, 0, 0);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
  m_commodityName = commodity ? CString(commodity->GetName()) : CString();
  m_registered = VeskDataLib::RegisterStockNews(GetSafeHwnd(), static_cast<int>(m_commodityId), -1) != 0;
  m_detail.SetTitleName(m_panelTitle + m_commodityName);
  m_detail.SetNewsStockDetail(m_date, m_time, m_title, m_sequence);
  m_detail.SetNewsStockIndex(m_index);
  m_detail.RegisterNewsDetail(m_itemType, m_date, m_sequence);
  return 0;
}

void CKorvix_NewsStockDetail_Panel::OnDestroy() {
  // The registration is the page's own: nothing of this window stays with the data library.
  VeskDataLib::UnregisterStockNews(GetSafeHwnd(), static_cast<int>(m_commodityId));
  m_registered = false;
  CKorvixNewsPageView::OnDestroy();
}

void CKorvix_NewsStockDetail_Panel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("StockNewsIndex", m_index);
  map->AddInteger("StockNewsTotal", m_total);
}

void CKorvix_NewsStockDetail_Panel::BackToList() { OpenPanel(kStockNewsListPanel, true, nullptr); }

LRESULT CKorvix_NewsStockDetail_Panel::OnStockNews(WPARAM commodity, LPARAM list) {
  if (static_cast<uint32_t>(commodity) != m_commodityId || !list) return 0;
  const std::deque<OrderType::SStockNews> items = *reinterpret_cast<const std::deque<OrderType::SStockNews>*>(list);
  m_detail.SetKorvixNews(items);
  return 1;
}

void CKorvix_NewsStockDetail_Panel::StepItem(bool next) { next ? m_detail.GoToNextNewsNo() : m_detail.GoToPriorNewsNo(); }
