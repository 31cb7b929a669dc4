#include "CKorvixCompositeTendencyAnalysis.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixComboxDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CKorvixLinkGroupInfo.h"
#include "CKorvixPVDisplay.h"
#include "CKorvixREGCompDisplay.h"
#include "CKorvixStockNews.h"
#include "CKorvixTAKLine.h"
#include "CKorvixTimePriceDisplayEx.h"
#include "CQuoteDisplayShell.h"
#include "CVeskMemDC.h"
#include "CVeskTimePriceDisplay.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskWTDisplay.h"
#include "CommodityReferenceHelper.h"
#include "KorvixCtrlMessages.h"
#include "OffScreenPaint.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixCompositeTendencyAnalysis, CKorvixControlWnd)

namespace {

constexpr UINT kCompositeDeleteRetiredMsg = WM_APP + 0x167;
constexpr int kCompositeMenuWidth = 28;

// One row per tab of a tab type, in the row's order.
struct STendencyTabRow {
  int tabType;
  const char* name;
  int ctrlId;
  bool analysisOnly;  // only while stock analysis is enabled
};

const STendencyTabRow kTendencyTabRows[] = {
    {0, "分時", 0, false},   {0, "價量", -1, false},  {0, "分時*", -11, false}, {0, "資券", -2, false},
    {0, "分析", -3, true},   {0, "K線 ", -4, false},  {0, "權證", -5, false},   {0, "類股", -6, false},
    {0, "大盤", -7, false},  {0, "領先", -8, false},  {0, "零股", -12, false},  {0, "相關", -13, false},
    {0, "新聞", -14, false}, {0, "分時+", -15, false},
    {1, "分時", 0, false},   {1, "價量", -1, false},  {1, "分時*", -11, false}, {1, "權證*", -10, false},
    {1, "資券", -2, false},  {1, "K線 ", -4, false},  {1, "類股", -6, false},   {1, "大盤", -7, false},
    {1, "領先", -8, false},  {1, "分時+", -15, false},
    {2, "分時", 0, false},   {2, "價量", -1, false},  {2, "分時*", -11, false}, {2, "K線 ", -4, false},
    {2, "券商", -9, false},  {2, "權證", -5, false},  {2, "新聞", -14, false},  {2, "分時+", -15, false},
    {3, "分時", 0, false},   {3, "價量", -1, false},  {3, "分時*", -11, false}, {3, "K線 ", -4, false},
    {4, "分時", 0, false},   {4, "K線 ", -4, false},  {4, "類股", -6, false},   {4, "大盤", -7, false},
    {4, "領先", -8, false},  {4, "分時+", -15, false},
    {5, "分時", 0, false},   {5, "K線 ", -4, false},
    {6, "分時", 0, false},   {6, "價量", -1, false},  {6, "分時*", -11, false},
};

struct STendencyChildClass {
  int ctrlId;
  const char* className;
};

const STendencyChildClass kTendencyChildClasses[] = {
    {0, "CKorvixCompositeTimePrice"},  {-1, "CKorvixPVDisplay"},          {-2, "CKorvixMarData"},
    {-3, "CKorvixStockAnalysis"},      {-4, "CKorvixTAKLine"},            {-5, "CVeskWTDisplay"},
    {-6, "CKorvixFixed8GroupCtrl"},    {-7, "CKorvixSectorChartCtrl"},    {-8, "CVeskSFICtrl"},
    {-9, "CKorvixREGCompDisplay"},     {-10, "CKorvixMarWarrantData"},    {-11, "CKorvixTimePriceDisplayEx"},
    {-12, "CKorvixOddData"},           {-13, "CKorvixLinkGroupInfo"},     {-14, "CKorvixStockNews"},
    {-15, "CKorvixTimePriceDisplayPlus"},
};

CKorvixFontHolder* TendencyFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

const CString& TendencyWindowClass() {
  static const CString name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixCompositeTendencyAnalysis, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabChange)
  ON_MESSAGE(WM_KORVIX_TAB_SWAP, OnTabSwapItem)
  ON_MESSAGE(WM_KORVIX_LINKGROUP_CLICK, OnGroupClick)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_SELECT_CLICK, OnSelectClick)
  ON_MESSAGE(WM_KORVIX_CLOSE_DROPLIST, OnCloseDlg)
  ON_MESSAGE(WM_VESK_CHANGE_COMMODITY_ID, OnChangeCommodityID)
  ON_MESSAGE(kCompositeDeleteRetiredMsg, OnDeleteRetiredDropDown)
END_MESSAGE_MAP()

CKorvixCompositeTendencyAnalysis::CKorvixCompositeTendencyAnalysis() : m_lineFont(this, true, true) {
  TendencyWindowClass();
  BuildTabTables();
}

CKorvixCompositeTendencyAnalysis::~CKorvixCompositeTendencyAnalysis() {
  if (m_pChild) {
    if (::IsWindow(m_pChild->GetSafeHwnd())) m_pChild->DestroyWindow();
    delete m_pChild;
    m_pChild = nullptr;
  }
  delete m_pDropDown;
  delete m_pRetiredDropDown;
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

const char* CKorvixCompositeTendencyAnalysis::ChildClassName(int ctrlId) {
  for (const STendencyChildClass& row : kTendencyChildClasses)
    if (row.ctrlId == ctrlId) return row.className;
  return nullptr;
}

void CKorvixCompositeTendencyAnalysis::BuildTabTables() {
  const bool analysis = VeskConfig::CGlobalSetting::Instance().IsEnableStockAnalysis() != 0;
  for (int type = 0; type < kTabTypeCount; ++type) {
    m_tabNames[type].clear();
    m_tabCtrls[type].clear();
    for (const STendencyTabRow& row : kTendencyTabRows) {
      if (row.tabType != type || (row.analysisOnly && !analysis)) continue;
      m_tabNames[type].push_back(row.name);
      m_tabCtrls[type][row.name] = row.ctrlId;
    }
  }
}

BOOL CKorvixCompositeTendencyAnalysis::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TendencyWindowClass(), "KorvixCompositeTendencyAnalysis", style, rect, parent, id);
}

int CKorvixCompositeTendencyAnalysis::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kTabRowId));
  m_tabCtrl.SetTabStyle(CKorvixDrawTabCtrl::eStyleF7);
  if (auto* reg = dynamic_cast<CKorvixREGCompDisplay*>(m_pChild)) reg->SetNeedRegisterd(1);
  InsertTabItem(ENTAB_STOCK);
  SetupMenuButton();
  CKorvixFontHolder* fonts = TendencyFonts();
  if (fonts && fonts->GetFont())
    m_tabCtrl.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), TRUE);
  m_tabCtrl.SetFontColor(VeskTickList::PaletteColor(298));
  m_tabCtrl.SetBkColor(m_crTabBk);
  return 0;
}

void CKorvixCompositeTendencyAnalysis::SetupMenuButton() {
  m_toolTip.Create(this, 0);
  m_menuBtn.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kMenuButtonId));
  m_menuBtn.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  m_menuBtn.SetBkGradientColor(0, 50, 100, 0, 50, 100);
  m_menuBtn.SetBkFillColor(VeskTickList::PaletteColor(304), TRUE);
  m_menuBtn.SetBTNStyle(CKorvixDrawButton::eStylePictureOnShape);
  m_menuBtn.SetPngBtnFileName("PopUpMenu");
  m_menuBtn.SetEdgeColor(m_tabCtrl.GetBtnEdgeColor());
  m_menuBtn.SetTextColor(VeskTickList::PaletteColor(326));
  m_menuBtn.SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
  m_toolTip.AddTool(&m_menuBtn, "選單( 快速鍵: \\ )");
  CKorvixFontHolder* fonts = TendencyFonts();
  CFont* small = fonts ? fonts->GetSmallFont() : nullptr;
  m_toolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(small ? small->GetSafeHandle() : nullptr), TRUE);
  m_toolTip.SetMaxTipWidth(150);
  EnableToolTips(TRUE);
}

BOOL CKorvixCompositeTendencyAnalysis::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

// ---- tab types and rows ----

void CKorvixCompositeTendencyAnalysis::GetTabTypeByMarket(EMarketType market, ENTAB_Type& out) const {
  const int m = static_cast<int>(market);
  if (m < 1 || m > 24 || m == eMarketTSE || m == eMarketOTC || m == eMarketABULA)
    out = CommodityHelper::IsWarrantStock(CurrentCommodity()) ? ENTAB_WARRANT : ENTAB_STOCK;
  else if (m == eMarketREG)
    out = ENTAB_EMERGING;
  else if (m == eMarketTSEI || m == eMarketOTCI)
    out = ENTAB_INDEX;
  else if (m == eMarketINT)
    out = ENTAB_INTERNATIONAL;
  else if (m == eMarketTFS || m == eMarketTFS2)
    out = ENTAB_STOCK_FUTURE;
  else
    out = ENTAB_OTHER;
}

const CVeskCommodity* CKorvixCompositeTendencyAnalysis::CurrentCommodity() const {
  return m_uCommodity == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uCommodity);
}

void CKorvixCompositeTendencyAnalysis::InsertTabItem(ENTAB_Type type) {
  if (!m_tabCtrl.GetSafeHwnd() || type < 0 || type >= kTabTypeCount) return;
  m_tabCtrl.DeselectAllEx();
  for (const CString& name : m_tabNames[type]) m_tabCtrl.InsertItemEx(name);
}

void CKorvixCompositeTendencyAnalysis::InsertTabNameByMarket() {
  const CVeskCommodity* commodity = CurrentCommodity();
  if (!commodity) return;
  ENTAB_Type type = ENTAB_STOCK;
  GetTabTypeByMarket(static_cast<EMarketType>(commodity->GetType()), type);
  InsertTabItem(type);
}

BOOL CKorvixCompositeTendencyAnalysis::TabIndexToCtrlID(EMarketType market, UINT tabIndex, int& ctrlId) const {
  ENTAB_Type type = ENTAB_STOCK;
  GetTabTypeByMarket(market, type);
  const CString name = m_tabCtrl.GetTabIndexName(static_cast<int>(tabIndex));
  const auto found = m_tabCtrls[type].find(name.str());
  if (found == m_tabCtrls[type].end()) return FALSE;
  ctrlId = found->second;
  return TRUE;
}

int CKorvixCompositeTendencyAnalysis::GetTabCurSel() const {
  return m_tabCtrl.GetSafeHwnd() ? m_tabCtrl.GetCurSel() : 0;
}

int CKorvixCompositeTendencyAnalysis::GetTabTotalCount() const {
  std::deque<CString> names;
  m_tabCtrl.GetAllItemName(names);
  return static_cast<int>(names.size());
}

void CKorvixCompositeTendencyAnalysis::GetInfoTabItemName(std::deque<CString>& out) const {
  m_tabCtrl.GetAllItemName(out);
}

// ---- commodity and switching ----

BOOL CKorvixCompositeTendencyAnalysis::SetCommodityID(UINT commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return FALSE;
  m_uCommodity = commodityId;
  InsertTabNameByMarket();
  int index = m_nCurTab;
  if (!m_strLastTab.IsEmpty()) index = m_tabCtrl.GetTabIndexByItemName(m_strLastTab);
  SetCurTabSelect(index);
  return TRUE;
}

void CKorvixCompositeTendencyAnalysis::SetCurTabSelect(int index) {
  if (CurrentCommodity()) InsertTabNameByMarket();
  if (index >= 0 && index < GetTabTotalCount()) {
    m_nCurTab = index;
    m_strLastTab = m_tabCtrl.GetTabIndexName(index);
  } else {
    m_nCurTab = 0;
  }
  if (m_tabCtrl.GetSafeHwnd()) m_tabCtrl.SetTabSelIndex(m_nCurTab);
  ChangeChildWnd(static_cast<UINT>(m_nCurTab));
  m_nHold = 0;
}

void CKorvixCompositeTendencyAnalysis::ChangeChildWnd(UINT /*tabIndex*/) {
  const CVeskCommodity* commodity = CurrentCommodity();
  if (!commodity) return;
  if (m_nHold) {
    AdjustCtrlPos();
    return;
  }
  int ctrlId = 0;
  if (!TabIndexToCtrlID(static_cast<EMarketType>(commodity->GetType()), static_cast<UINT>(m_nCurTab), ctrlId)) return;
  const bool keep = m_pChild && m_pChild->GetSafeHwnd() && m_pChild->GetDlgCtrlID() == ctrlId;
  if (m_pChild && !keep) {
    if (::IsWindow(m_pChild->GetSafeHwnd())) m_pChild->DestroyWindow();
    delete m_pChild;
    m_pChild = nullptr;
  }
  if (!keep) {
    const char* className = ChildClassName(ctrlId);
    CObject* made = className ? CRuntimeClass::CreateObject(className) : nullptr;
    auto* child = dynamic_cast<CKorvixControlWnd*>(made);
    if (!child) {
      delete made;
    } else if (!child->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(ctrlId))) {
      delete child;
    } else {
      m_pChild = child;
      if (auto* reg = dynamic_cast<CKorvixREGCompDisplay*>(m_pChild)) reg->SetNeedRegisterd(1);
    }
  }
  if (m_pChild) {
    if (m_eFontLevel != static_cast<CLineFont::KorvixFontLevel>(-1)) {
      if (CFont* font = ChildFont(nullptr))
        m_pChild->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    }
    m_pChild->SetCommodityID(m_uCommodity);
  }
  AdjustCtrlPos();
}

CFont* CKorvixCompositeTendencyAnalysis::ChildFont(CFont* passedIn) {
  if (m_eFontLevel == static_cast<CLineFont::KorvixFontLevel>(-1)) return passedIn;
  CKorvixFontHolder* fonts = TendencyFonts();
  if (!fonts) return passedIn;
  return m_lineFont.GetLevelFont(fonts->ConvertLevelToSize(m_eFontLevel));
}

// ---- layout and painting ----

void CKorvixCompositeTendencyAnalysis::AdjustCtrlPos() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CKorvixFontHolder* fonts = TendencyFonts();
  const int h = fonts ? static_cast<int>(fonts->GetSmallUnitHeight()) : 16;
  const int l = client.left, t = client.top, r = client.right, b = client.bottom;
  constexpr UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
  if (m_tabCtrl.GetSafeHwnd()) {
    m_tabCtrl.MoveWindow(l + kCompositeMenuWidth, b - h, r - (l + kCompositeMenuWidth), h, FALSE);
    m_tabCtrl.RedrawWindow(nullptr, nullptr, redraw);
  }
  if (m_menuBtn.GetSafeHwnd()) m_menuBtn.MoveBtnPos(CRect(l, b - h, l + kCompositeMenuWidth, b));
  if (m_pChild && m_pChild->GetSafeHwnd()) {
    m_pChild->MoveWindow(l + m_nInset, t + m_nInset, r - (l + m_nInset), b - h - (t + m_nInset), FALSE);
    m_pChild->RedrawWindow(nullptr, nullptr, redraw);
  }
}

void CKorvixCompositeTendencyAnalysis::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  AdjustCtrlPos();
}

LRESULT CKorvixCompositeTendencyAnalysis::OnSetFontMessage(WPARAM wParam, LPARAM) {
  CFont* font = ChildFont(nullptr);
  WPARAM handle = font ? reinterpret_cast<WPARAM>(font->GetSafeHandle()) : wParam;
  if (m_pChild && m_pChild->GetSafeHwnd()) m_pChild->SendMessage(WM_SETFONT, handle, TRUE);
  return 0;
}

void CKorvixCompositeTendencyAnalysis::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    dc.FillSolidRect(&client, VeskTickList::PaletteColor(304));
    if (m_menuBtn.GetSafeHwnd()) m_menuBtn.PaintBtn(dc);
  });
}

void CKorvixCompositeTendencyAnalysis::OnLButtonDown(UINT flags, CPoint point) {
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

BOOL CKorvixCompositeTendencyAnalysis::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- notices ----

LRESULT CKorvixCompositeTendencyAnalysis::OnTabChange(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TAB_CHANGE, wParam, lParam);
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnTabSwapItem(WPARAM wParam, LPARAM lParam) {
  m_nCurTab = static_cast<int>(lParam);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TAB_SWAP, wParam, lParam);
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnGroupClick(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_LINKGROUP_CLICK, wParam, lParam);
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnBtnClick(WPARAM wParam, LPARAM) {
  if (static_cast<int>(wParam) == kMenuButtonId) DoShowDropDownList();
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (lParam) InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnSelectClick(WPARAM, LPARAM lParam) {
  DeleteDropDownDlg();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TAB_CHANGE, static_cast<WPARAM>(lParam), 1);
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnCloseDlg(WPARAM, LPARAM) {
  DeleteDropDownDlg();
  return 1;
}

LRESULT CKorvixCompositeTendencyAnalysis::OnChangeCommodityID(WPARAM wParam, LPARAM) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_CHANGE_COMMODITY_ID, wParam, 0);
  return 1;
}

// ---- drop-down list ----

void CKorvixCompositeTendencyAnalysis::DoShowDropDownList() {
  m_tabCtrl.GetAllItemName(m_dropNames);
  ShowDropDownChoice();
}

void CKorvixCompositeTendencyAnalysis::ShowDropDownChoice() {
  CRect button;
  if (m_menuBtn.GetSafeHwnd()) m_menuBtn.GetWindowRect(&button);
  SetCurTabSelect(GetTabCurSel());
  InitialDropDownDlg(button.right - 100, button.top, 100);
}

void CKorvixCompositeTendencyAnalysis::InitialDropDownDlg(int x, int y, int width) {
  DeleteDropDownDlg();
  m_pDropDown = new CKorvixComboxDownDlg(this, -1);
  m_pDropDown->SetIsDownList(0);
  m_pDropDown->SetSmallFont(m_nDropSmallFont);
  m_pDropDown->SetListAlignFormat(1);
  m_pDropDown->SetShowStringList(m_nCurTab, m_dropNames, width, static_cast<CKorvixComboxListctrl::EListStyle>(0));
  CKorvixFontHolder* fonts = TendencyFonts();
  const int unit = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 16;
  int count = static_cast<int>(m_dropNames.size());
  int height = count * unit + 2;
  if (count > m_pDropDown->GetMaxListCount()) {
    count = m_pDropDown->GetMaxListCount();
    height = count * unit - 10;
  }
  if (m_pDropDown->GetSafeHwnd()) {
    m_pDropDown->SetWindowPos(nullptr, x + width / 2, y - height, width, height, SWP_NOZORDER);
    m_pDropDown->SetObjectSize(CRect(-1, 0, width, height), 0);
  }
}

void CKorvixCompositeTendencyAnalysis::DeleteDropDownDlg() {
  if (!m_pDropDown) return;
  // Answers arrive from inside the list's own handlers: hide it now, delete it on the next turn.
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = m_pDropDown;
  m_pDropDown = nullptr;
  if (m_pRetiredDropDown->GetSafeHwnd()) m_pRetiredDropDown->ShowWindow(SW_HIDE);
  if (GetSafeHwnd()) PostMessage(kCompositeDeleteRetiredMsg);
}

LRESULT CKorvixCompositeTendencyAnalysis::OnDeleteRetiredDropDown(WPARAM, LPARAM) {
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = nullptr;
  return 1;
}

// ---- the compact K-line child ----

void CKorvixCompositeTendencyAnalysis::InitialPeriodSubMenu(CMenu* menu, int allowMarginLink) {
  if (auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild)) kline->InitialPeriodSubMenu(menu, allowMarginLink);
}

void CKorvixCompositeTendencyAnalysis::ChangeKLinePeriod(UINT command) {
  if (auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild)) kline->ChangeKLinePeriod(command);
}

void CKorvixCompositeTendencyAnalysis::SetTAPageNum(int count) {
  if (auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild)) kline->SetTAPageNum(count);
}

int CKorvixCompositeTendencyAnalysis::GetTAPageNum() const {
  auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild);
  return kline ? kline->GetTAPageNum() : kDefaultPageNum;
}

void CKorvixCompositeTendencyAnalysis::SetTACurPeriod(int period) {
  if (auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild)) kline->SetTACurPeriod(period);
}

int CKorvixCompositeTendencyAnalysis::GetTACurPeriod() const {
  auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild);
  return kline ? kline->GetTACurPeriod() : kDefaultPeriod;
}

int CKorvixCompositeTendencyAnalysis::TransMsgToCtrl(MSG* msg) {
  if (auto* kline = dynamic_cast<CKorvixTAKLine*>(m_pChild); kline && msg) kline->TransMsgToCtrl(msg);
  if (msg && msg->message == WM_LBUTTONDOWN && m_pDropDown && m_pDropDown->GetSafeHwnd()) {
    HWND focus = ::GetFocus();
    if (focus && focus != m_pDropDown->GetSafeHwnd()) DeleteDropDownDlg();
  }
  return 1;
}

// ---- user tab orders ----

BOOL CKorvixCompositeTendencyAnalysis::CompareTabNameDQ(std::deque<CString> names, std::deque<CString> current) {
  if (current.empty() || names.size() != current.size()) return FALSE;
  auto less = [](const CString& a, const CString& b) { return a.str() < b.str(); };
  std::sort(names.begin(), names.end(), less);
  std::sort(current.begin(), current.end(), less);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].str() != current[i].str()) return FALSE;
  return TRUE;
}

void CKorvixCompositeTendencyAnalysis::SetUserTabName(ENTAB_Type type, std::deque<CString> names) {
  if (type < 0 || type >= kTabTypeCount) return;
  if (CompareTabNameDQ(names, m_tabNames[type])) m_tabNames[type] = std::move(names);
}

BOOL CKorvixCompositeTendencyAnalysis::GetUserTabDQ(ENTAB_Type type, std::deque<CString>& out) const {
  out.clear();
  if (type < 0 || type >= kTabTypeCount) return FALSE;
  out = m_tabNames[type];
  return TRUE;
}

BOOL CKorvixCompositeTendencyAnalysis::CheckScreenDataCtrl(CString className) const {
  return m_pChild && className.str() == m_pChild->GetRuntimeClass()->m_lpszClassName;
}

// ---- operations passed on to the child ----

void CKorvixCompositeTendencyAnalysis::SetTimePriceDisplayCrossLineInfo(long position, int flag) {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->SetTimePriceDisplayCrossLineInfo(position, flag);
  else if (auto* ex = dynamic_cast<CKorvixTimePriceDisplayEx*>(m_pChild))
    ex->SetCrossLineInfo(position, flag);
  else if (auto* plus = dynamic_cast<CKorvixTimePriceDisplayPlus*>(m_pChild))
    plus->SetCrossLineInfo(position, flag);
}

void CKorvixCompositeTendencyAnalysis::SetTimePriceDisplayOrdersType(int type) {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->SetTimePriceDisplayOrdersType(type);
  else if (auto* ex = dynamic_cast<CKorvixTimePriceDisplayEx*>(m_pChild))
    ex->SetOrdersType(type);
  else if (auto* plus = dynamic_cast<CKorvixTimePriceDisplayPlus*>(m_pChild))
    plus->SetOrdersType(type);
}

void CKorvixCompositeTendencyAnalysis::SetTimePriceShowMS(int show) {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->SetTimePriceShowMS(show);
  else if (auto* plus = dynamic_cast<CKorvixTimePriceDisplayPlus*>(m_pChild))
    plus->SetTimePriceShowMS(show);
}

void CKorvixCompositeTendencyAnalysis::SetTWTimeDisplay(int taiwanTime) {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild)) tp->SetTWTimeDisplay(taiwanTime);
}

void CKorvixCompositeTendencyAnalysis::DeleteFocus() {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->DeleteFocus();
  else if (auto* ticks = dynamic_cast<CSkinnedTickDisplay*>(m_pChild))
    ticks->DeselectedItem();
}

void CKorvixCompositeTendencyAnalysis::DeleteFocusEx() {
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->DeleteFocusEx();
  else if (auto* ticks = dynamic_cast<CSkinnedTickDisplay*>(m_pChild))
    ticks->DeselectedItemEx();
}

int CKorvixCompositeTendencyAnalysis::GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const {
  if (auto* link = dynamic_cast<CKorvixLinkGroupInfo*>(m_pChild)) return link->GetCommodityLinkGroupData(out);
  return 0;
}

int CKorvixCompositeTendencyAnalysis::SetREGNeedRegisterd() {
  auto* reg = dynamic_cast<CKorvixREGCompDisplay*>(m_pChild);
  if (!reg) return 0;
  reg->SetNeedRegisterd(1);
  return 1;
}

BOOL CKorvixCompositeTendencyAnalysis::PaserEscKey() {
  if (auto* news = dynamic_cast<CKorvixStockNews*>(m_pChild)) return news->PaserEscKey();
  return FALSE;
}

void CKorvixCompositeTendencyAnalysis::PaserUserKey(UINT key) {
  if (m_pChild) m_pChild->PaserUserKey(key);
}

void CKorvixCompositeTendencyAnalysis::ExportData(CString className) {
  if (!CheckScreenDataCtrl(className)) return;
  if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild))
    tp->ExportData();
  else if (auto* plus = dynamic_cast<CKorvixTimePriceDisplayPlus*>(m_pChild))
    plus->ExportToExcel();
  else if (auto* pv = dynamic_cast<CKorvixPVDisplay*>(m_pChild))
    pv->ExportToExcel();
}

void CKorvixCompositeTendencyAnalysis::LoadDefaultFields() {
  const CVeskCommodity* commodity = CurrentCommodity();
  if (!commodity || !m_pChild) return;
  int ctrlId = 0;
  if (!TabIndexToCtrlID(static_cast<EMarketType>(commodity->GetType()), static_cast<UINT>(m_nCurTab), ctrlId)) return;
  switch (ctrlId) {
    case 0:
      if (auto* tp = dynamic_cast<CKorvixCompositeTimePrice*>(m_pChild)) tp->SetDefaultFieldsWidth();
      break;
    case -15:
    case -11:
      if (auto* ticks = dynamic_cast<CSkinnedTickDisplay*>(m_pChild)) ticks->SetDefFieldWidth();
      break;
    case -9:
      if (auto* reg = dynamic_cast<CKorvixREGCompDisplay*>(m_pChild)) reg->SetDefaultFieldWidth();
      break;
    case -5:
      if (auto* wt = dynamic_cast<CVeskWTDisplay*>(m_pChild)) wt->SetDefaultFieldWidth();
      break;
    case -1:
      if (auto* pv = dynamic_cast<CKorvixPVDisplay*>(m_pChild)) pv->SetDefFieldWidth();
      break;
    default:
      break;
  }
}
