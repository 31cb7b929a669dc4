#include "CKorvixHtmlPanelEx.h"

#include "PanelContextMenu.h"

#include <cstdlib>

#include "CGlobalSetting.h"
#include "CImpIDispatch.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixHtmlPanel.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "EMarketType.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixCtrlMessages.h"
#include "PanelBandLayout.h"
#include "PanelCommandTable.h"
#include "PanelPalette.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Variant.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kInfoDropDownRows = 15;
constexpr int kInfoDropDownColumnWidth = 200;
constexpr const char* kInfoStockGroup = STR_MENU_INVENTORY_QUOTE;

CString InfoNumbered(const std::deque<CString>& items, size_t i) {
  CString text;
  text.Format("%02d.%s", static_cast<int>(i + 1), items[i].GetString());
  return text;
}

}  // namespace

const char* const CKorvixHtmlPanelEx::kCategoryNames[5] = {"市場資訊", "基本分析", "籌碼分析", "財務分析", "投資情報"};

CString FormatMarketTypeLabel(int marketType) {
  switch (marketType) {
    case eMarketTSE:
    case eMarketTSE_ODD: return "市場別:集中市場 ";
    case eMarketOTC:
    case eMarketOTC_ODD: return "市場別:店頭市場 ";
    case eMarketREG: return "市場別:興櫃市場 ";
    case eMarketFUT: return "市場別:期貨市場 ";
    case eMarketTFO: return "市場別:選擇權市場 ";
    case eMarketTFS: return "市場別:價差市場 ";
    case eMarketFUT2: return "市場別:期貨市場(盤後) ";
    case eMarketTFO2: return "市場別:選擇權市場(盤後) ";
    case eMarketTFS2: return "市場別:價差市場(盤後) ";
    default: return "";
  }
}

IMPLEMENT_DYNAMIC(CKorvixHtmlPanelEx, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixHtmlPanelEx, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_INITMENU()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButtonMessage)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChoice)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
  ON_MESSAGE(kPanelDropDownRelease, OnDropDownRelease)
  ON_MESSAGE(WM_KORVIX_TAB_CHANGE, OnTabSelected)
  ON_MESSAGE(WM_VESK_WEB_ADD_STOCK, OnPageAddStock)
  ON_MESSAGE(WM_VESK_WEB_STOCK_CHART, OnPageStockChart)
END_MESSAGE_MAP()

CKorvixHtmlPanelEx::CKorvixHtmlPanelEx() = default;

CKorvixHtmlPanelEx::~CKorvixHtmlPanelEx() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  if (m_addStockMenu.GetSafeHmenu()) m_addStockMenu.DestroyMenu();
  if (m_pageCallbacks) m_pageCallbacks->Release();
}

int CKorvixHtmlPanelEx::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 5}}, {kTabId, {0, 5}, {100, 8}},
                                {kBrowserId, {0, 8}, {100, 95}}, {kHelpBarId, {0, 95}, {100, 100}}});
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 5), this, kInfoBarId)) return -1;
  if (!m_tabCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 5, 100, 8), this, kTabId)) return -1;
  if (!m_browser.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 8, 100, 95), this, kBrowserId))
    return -1;
  if (!m_helpBar.Create(0x50000001, CRect(0, 95, 100, 100), this, kHelpBarId)) return -1;
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x006C3600, 0x00934900, 0x00CA6500);
  const COLORREF text = PanelPaletteColor(298), title = PanelPaletteColor(306), back = PanelPaletteColor(177);
  m_infoBar.AddDrawBtn(kExportButton, 60, -1, static_cast<CKorvixDrawButton::EBTNShapeType>(6),
                       CKorvixDrawButton::eStylePicture, "ExportExcel", 1, "", CKorvixInfoBarEx::eAlignCenter, 0);
  m_infoBar.AddDrawText(kLeftCell, 250, "", text, 0, CKorvixInfoBarEx::eAlignLeft, CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddDrawBtn(kCategoryButton, 20, -1, static_cast<CKorvixDrawButton::EBTNShapeType>(3), "※",
                       CKorvixInfoBarEx::eAlignCenter, 0, text);
  m_infoBar.AddDrawText(kTitleCell, 400, "", title, 1, CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone,
                        back);
  m_infoBar.AddDrawBtn(kTabButton, 20, -1, static_cast<CKorvixDrawButton::EBTNShapeType>(3), "▼",
                       CKorvixInfoBarEx::eAlignCenter, 0, text);
  m_infoBar.AddDrawText(kRightCell, 250, "", text, 2, CKorvixInfoBarEx::eAlignRight, CKorvixInfoBarEx::eTextBkNone,
                        back);
  for (int button : {static_cast<int>(kCategoryButton), static_cast<int>(kTabButton)}) {
    if (CKorvixDrawButton* drawn = m_infoBar.GetButtonPointer(button)) {
      drawn->SetBkGradientColor(0, 63, 94, 0, 128, 192);
      drawn->SetBkFillColor(0, 0);
    }
  }
  // Only the configured web server's pages may call the panel.
  const CString host = ConfiguredWebHost();
  m_browser.SetExternalHosts({host});
  m_helpBar.SetBodyColor(back, back);
  m_helpBar.SetEdgeColor(back);
  m_tabCtrl.SetTabCtrlFont(m_lineFont.GetLevelFont(19));
  m_tabCtrl.SetDropListWidth(250);
  std::vector<unsigned> last;
  VeskConfig::CGlobalSetting::Instance().GetLastTWCommodityIDList(last);
  VeskDataLib::SaveUDKey_CommodityList(std::vector<uint32_t>(last.begin(), last.end()), m_udIndex, m_udList);
  return 0;
}

void CKorvixHtmlPanelEx::OnDestroy() {
  m_dropDown.Release();
  CKorvixBaseView::OnDestroy();
}

void CKorvixHtmlPanelEx::OnSize(UINT type, int cx, int cy) {
  if (!TakeClientSize(*this, m_layout)) return;
  StackPanelBands(m_layout, m_layout.designWidth, m_layout.designHeight,
                  {{kInfoBarId, 30}, {kTabId, 20}, {kBrowserId, 0}, {kHelpBarId, 30}});
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvixHtmlPanelEx::OnDraw(CDC* dc) {
  if (!dc) return;
  CRect client, browser;
  GetClientRect(&client);
  const int saved = dc->SaveDC();
  if (m_browser.GetSafeHwnd()) {
    m_browser.GetWindowRect(&browser);
    ScreenToClient(&browser);
    dc->ExcludeClipRect(&browser);
  }
  dc->FillSolidRect(&client, PanelPaletteColor(177));
  dc->RestoreDC(saved);
}

void CKorvixHtmlPanelEx::InitPage(PanelId panel, const CString& category, const CString& pageTitle,
                                  std::deque<CString>& categories, std::deque<CString>& tabNames,
                                  std::deque<PanelId>& tabPanels, int& categoryIndex, int& tabIndex) {
  m_panelId = panel;
  m_category = category;
  m_pageTitle = pageTitle;
  std::deque<PanelPageItem> pages;
  CString quickCode;
  if (PanelCommandTable::Instance().FindQuickCode(panel, quickCode))
    PanelRegistry::Instance().GetCodeList(std::atoi(quickCode), pages);
  if (category == "香港股市") categoryIndex = 5;
  else if (category == "上海股市") categoryIndex = 6;
  else if (category == "深圳股市") categoryIndex = 7;
  else
    for (int i = 0; i < 5; ++i) {
      categories.push_back(kCategoryNames[i]);
      if (category == kCategoryNames[i]) categoryIndex = i;
    }
  for (const PanelPageItem& page : pages) {
    // A page without a registered panel keeps its tab, which then opens nothing: the tab and
    // panel lists stay parallel.
    const PanelId found = PanelCommandTable::Instance().FindPanelByQuickCode(page.quickCode);
    if (page.item == pageTitle) tabIndex = static_cast<int>(tabNames.size());
    tabNames.push_back(page.item);
    tabPanels.push_back(found);
  }
  m_tabPanelIds = tabPanels;
  m_categoryList = categories;
  m_tabNames = tabNames;
}

void CKorvixHtmlPanelEx::FillTabItems(const std::deque<CString>& tabNames, int categoryIndex, int tabIndex) {
  m_tabCtrl.DeleteAllTabItem();
  for (size_t i = 0; i < tabNames.size(); ++i) m_tabCtrl.InsertTabItem(InfoNumbered(tabNames, i));
  if (categoryIndex >= 5 && categoryIndex <= 7) {
    m_infoBar.SetCtrlHide(kCategoryButton, 1);
    static const char* const kMarketTitles[] = {"香港股市", "上海股市", "深圳股市"};
    m_tabCtrl.SetDlgTitle(kMarketTitles[categoryIndex - 5]);
  } else {
    m_tabCtrl.SetDlgTitle(m_category);
  }
  m_categoryIndex = categoryIndex;
  m_tabIndex = tabIndex;
  m_tabCtrl.SetTabSel(tabIndex, "");
}

void CKorvixHtmlPanelEx::SetInfoBar(const CString& categoryTitle, const CString& pageTitle, const CString& rightText,
                                    const CString& leftText) {
  const COLORREF back = PanelPaletteColor(177);
  m_infoBar.ModifyStringText(kTitleCell, categoryTitle + " " + pageTitle, back, PanelPaletteColor(306), 0);
  int width = 0;
  if (m_infoBar.GetStringRealWidthByClacuteText(kTitleCell, width, nullptr))
    m_infoBar.ModifyObjectWidth(kTitleCell, width + 2, 0);
  if (!leftText.IsEmpty()) m_infoBar.ModifyStringText(kLeftCell, leftText, back, PanelPaletteColor(298), 0);
  if (!rightText.IsEmpty()) m_infoBar.ModifyStringText(kRightCell, rightText, back, PanelPaletteColor(298), 0);
  m_infoBar.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CKorvixHtmlPanelEx::SetHelpText(const CString& line) {
  m_helpItems = CKorvixHtmlPanel::SplitHelpText(line);
  m_helpBar.SetShowHelpText(m_helpItems);
  m_helpBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixHtmlPanelEx::NavigateTo(const CString& address) {
  m_browser.Navigate(address);
  Sleep(500);
  m_browser.SetFocus();
}

void CKorvixHtmlPanelEx::NavigateWithExternal(const CString& address) {
  if (address.IsEmpty()) return;
  if (m_pageCallbacks) m_pageCallbacks->Release();
  m_pageCallbacks = new CImpIDispatch(this);
  m_browser.SetRecvCustDisp(m_pageCallbacks);
  m_browser.Navigate(address);
}

uint32_t CKorvixHtmlPanelEx::PrevCommodity() {
  if (m_commodityId == 0xFFFFFFFFu) return 0xFFFFFFFFu;
  return VeskDataLib::GetUDKey_CommodityID(VK_UP, m_commodityId, m_udIndex, m_udList);
}

uint32_t CKorvixHtmlPanelEx::NextCommodity() {
  if (m_commodityId == 0xFFFFFFFFu) return 0xFFFFFFFFu;
  return VeskDataLib::GetUDKey_CommodityID(VK_DOWN, m_commodityId, m_udIndex, m_udList);
}

void CKorvixHtmlPanelEx::SelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(m_tabNames.size()) || index == m_tabIndex) return;
  m_tabIndex = index;
  const PanelId panel = static_cast<size_t>(index) < m_tabPanelIds.size() ? m_tabPanelIds[index] : 0;
  if (panel != 0 && panel != static_cast<PanelId>(-1)) OpenPanel(panel, false, nullptr);
}

void CKorvixHtmlPanelEx::SelectNextTab() {
  const int count = static_cast<int>(m_tabNames.size());
  if (count == 0) return;
  SelectTab(m_tabIndex + 1 >= count ? 0 : m_tabIndex + 1);
}

void CKorvixHtmlPanelEx::SelectPrevTab() {
  const int count = static_cast<int>(m_tabNames.size());
  if (count == 0) return;
  SelectTab(m_tabIndex <= 0 ? count - 1 : m_tabIndex - 1);
}

int CKorvixHtmlPanelEx::GetStockTypeGroup(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  switch (CommodityHelper::GetStockType(commodity)) {
    case 8:
    case 28: return 1;
    case 9:
    case 29: return 2;
    case 37: return 3;
    default: return 0;
  }
}

BOOL CKorvixHtmlPanelEx::PreTranslateMessage(MSG* msg) {
  const int routed = RouteWebPanelMessage(*this, m_browser, m_passKeys, msg);
  return routed >= 0 ? routed : CKorvixBaseView::PreTranslateMessage(msg);
}

LRESULT CKorvixHtmlPanelEx::OnTitleBarButtonMessage(WPARAM wParam, LPARAM lParam) {
  OnTitleBarButton(wParam, lParam);
  return 1;
}

void CKorvixHtmlPanelEx::OpenListDropDown(int button) {
  const std::deque<CString>& source = button == kCategoryButton ? m_categoryList : m_tabNames;
  std::deque<CString> items;
  for (size_t i = 0; i < source.size(); ++i) items.push_back(InfoNumbered(source, i));
  const CRect buttonRect = m_infoBar.GetObjectRect(button);
  CRect bar;
  m_infoBar.GetWindowRect(&bar);
  CPoint corner(buttonRect.right, buttonRect.bottom);
  m_infoBar.ClientToScreen(&corner);
  m_dropDownButton = button;
  m_dropDown.Open(*this,
                  {static_cast<UINT>(button), kInfoDropDownRows, kInfoDropDownColumnWidth, false,
                   button == kCategoryButton ? CString("台股類別") : m_category},
                  std::move(items), button == kCategoryButton ? m_categoryIndex : m_tabIndex, corner.x, corner.y, &bar);
}

LRESULT CKorvixHtmlPanelEx::OnInfoBarButton(WPARAM button, LPARAM) {
  switch (static_cast<int>(button)) {
    case kExportButton: ExportPage(); break;
    case kCategoryButton:
    case kTabButton: OpenListDropDown(static_cast<int>(button)); break;
    default: break;
  }
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnDropDownChoice(WPARAM, LPARAM position) {
  m_dropDown.Close(*this);
  const int choice = static_cast<int>(position);
  if (m_dropDownButton == kTabButton) {
    SelectTab(choice);
  } else if (m_dropDownButton == kCategoryButton) {
    m_categoryIndex = choice;
    // The category's first page: the web-page key "kk" names a page of the category's group.
    CString key;
    key.Format("%d%d", choice, choice);
    PanelId target = static_cast<PanelId>(-1), page = 0;
    if (PanelCommandTable::Instance().FindWebPagePanel(key, page)) {
      CString quickCode;
      std::deque<PanelPageItem> pages;
      if (PanelCommandTable::Instance().FindQuickCode(page, quickCode) &&
          PanelRegistry::Instance().GetCodeList(std::atoi(quickCode), pages) && !pages.empty())
        target = PanelCommandTable::Instance().FindPanelByQuickCode(pages.front().quickCode);
    }
    OpenPanel(target, false, nullptr);
  }
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnDropDownClose(WPARAM, LPARAM lost) {
  if (lost != 0) m_dropDown.Close(*this);
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnDropDownRelease(WPARAM, LPARAM) {
  if (!m_dropDown.IsOpen()) m_dropDown.Release();
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnTabSelected(WPARAM index, LPARAM) {
  SelectTab(static_cast<int>(index));
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnPageAddStock(WPARAM, LPARAM symbol) {
  m_clickedSymbol = symbol ? CString(reinterpret_cast<const char*>(symbol)) : CString();
  if (m_addStockMenu.GetSafeHmenu()) m_addStockMenu.DestroyMenu();
  m_addStockMenu.CreatePopupMenu();
  CPoint cursor;
  ::GetCursorPos(&cursor);
  m_addStockMenu.TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, this);
  return 1;
}

LRESULT CKorvixHtmlPanelEx::OnPageStockChart(WPARAM, LPARAM symbol) {
  m_clickedSymbol = symbol ? CString(reinterpret_cast<const char*>(symbol)) : CString();
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(m_clickedSymbol);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 1;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, commodity->GetType());
  OpenPanel(MakePanelId(7, 1, 1), true, nullptr);
  return 1;
}

void CKorvixHtmlPanelEx::OnRButtonDown(UINT, CPoint) {
  TrackContextMenuAtCursor(m_contextMenu, this);
}

void CKorvixHtmlPanelEx::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetMenuItemCount() > 0) return;
  if (menu->GetSafeHmenu() == m_contextMenu.GetSafeHmenu()) {
    menu->AppendMenu(MF_STRING, kGoBackCommand, STR_MENU_BACK);
    menu->AppendMenu(MF_SEPARATOR, 0, "");
    menu->AppendMenu(MF_STRING, kExportCommand, "匯出至Excel");
  } else if (menu->GetSafeHmenu() == m_addStockMenu.GetSafeHmenu()) {
    std::vector<CString> groups;
    VeskDataLib::GetSimpleSelGroupList(groups);
    for (size_t i = 0; i < groups.size() && kFirstGroupCommand + i <= kLastGroupCommand; ++i)
      if (groups[i] != kInfoStockGroup) menu->AppendMenu(MF_STRING, kFirstGroupCommand + static_cast<UINT>(i), groups[i]);
  }
}

BOOL CKorvixHtmlPanelEx::OnMenuCommand(UINT command) {
  if (command == kGoBackCommand) {
    GoBackPanel();
    return TRUE;
  }
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(m_clickedSymbol);
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    std::vector<CString> groups;
    VeskDataLib::GetSimpleSelGroupList(groups);
    const size_t group = command - kFirstGroupCommand;
    if (commodity && group < groups.size()) {
      const int added = VeskDataLib::AppendCommodityToSelfSelGroup(static_cast<uint32_t>(group), id);
      CString text;
      text.Format(added > 0 ? "%s(%s) 加入 %s 成功! \n" : "%s(%s) 加入 %s 失敗! \n", commodity->GetName(),
                  m_clickedSymbol.GetString(), groups[group].GetString());
      ::MessageBox(GetSafeHwnd(), text, "", MB_ICONINFORMATION);
    }
  } else if (command == kExportCommand) {
    ExportPage();
  }
  m_clickedSymbol.Empty();
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  if (m_addStockMenu.GetSafeHmenu()) m_addStockMenu.DestroyMenu();
  return TRUE;
}

CString CKorvixHtmlPanelEx::ProposedExportName(const CString& dateTime) const {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
  CString name;
  name.Format("%s%s_%s.csv", commodity ? commodity->GetName() : "", m_pageTitle.GetString(), dateTime.GetString());
  CString safe;
  for (int i = 0; i < name.GetLength(); ++i)
    if (!std::strchr("\\/:*?\"<>|", name[i])) safe += name[i];
  return safe;
}

void CKorvixHtmlPanelEx::ExportPage() {
  // The page's own text, asked of the page: no keystrokes into whatever has the focus, no
  // clipboard read or paste.
  VARIANT result;
  VariantInit(&result);
  if (m_browser.ExecScript("document.body ? document.body.innerText : ''", &result) != S_OK || result.vt != VT_BSTR) {
    VariantClear(&result);
    return;
  }
  CString text(result.bstrVal);
  VariantClear(&result);
  text.Replace(",", " ");
  char desktop[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(GetSafeHwnd(), desktop, CSIDL_DESKTOPDIRECTORY, TRUE)) return;
  LONG date = 0;
  VeskDataLib::QueryMarketProfile(eMarketTSE, 0, &date);
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(date, year, month, day);
  CString dateTime;
  dateTime.Format("%.4d%.2d%.2d", year, month, day);
  if (const LONG time = VeskDataLib::GetTime(); time > 0) {
    BYTE hour = 0, minute = 0, second = 0;
    VeskUtility::TimeToByte(time, hour, minute, second);
    CString clock;
    clock.Format("_%02d%02d%02d", hour, minute, second);
    dateTime += clock;
  }
  const CString proposed = CString(desktop) + "\\" + ProposedExportName(dateTime);
  CFileDialog dialog(FALSE, nullptr, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (逗號分隔) (*.csv)|*.csv||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  CFile file;
  if (!file.Open(dialog.GetPathName(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone)) return;
  file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
  file.Close();
  ShellExecute(GetSafeHwnd(), "open", dialog.GetPathName(), nullptr, nullptr, SW_SHOW);
}
