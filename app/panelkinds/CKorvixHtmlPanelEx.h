// CKorvixHtmlPanelEx: the panel kind of the information web pages: one page of the information
// web server in the embedded browser, an info bar above it (title, commodity, market, export and
// drop-down buttons), a tab strip of the sibling pages of the page group and a key-help line.
// Pages of the configured web server may add a stock to a favourites group or open its chart.
// UI thread; the numbered information panels derive from it.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixTabCtrlWnd.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskBrowser.h"
#include "PanelId.h"
#include "ReportPanelSkeleton.h"
#include "platform/Menu.h"

class CImpIDispatch;

// The market label of the info bar, "" for a market type without one.
CString FormatMarketTypeLabel(int marketType);

class CKorvixHtmlPanelEx : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixHtmlPanelEx)

 public:
  enum : UINT { kInfoBarId = 0xD000, kBrowserId = 0xD001, kHelpBarId = 0xD002, kTabId = 0xD003 };
  enum : int { kExportButton = 0, kLeftCell = 1, kCategoryButton = 2, kTitleCell = 3, kTabButton = 4, kRightCell = 5 };
  enum : UINT { kFirstGroupCommand = 20100, kLastGroupCommand = 20120, kExportCommand = 20333, kGoBackCommand = 20999 };
  static const char* const kCategoryNames[5];

  ~CKorvixHtmlPanelEx() override;

  void InitPage(PanelId panel, const CString& category, const CString& pageTitle, std::deque<CString>& categories,
                std::deque<CString>& tabNames, std::deque<PanelId>& tabPanels, int& categoryIndex, int& tabIndex);
  void FillTabItems(const std::deque<CString>& tabNames, int categoryIndex, int tabIndex);
  void SetInfoBar(const CString& categoryTitle, const CString& pageTitle, const CString& rightText,
                  const CString& leftText);
  void SetHelpText(const CString& line);
  void NavigateTo(const CString& address);
  void NavigateWithExternal(const CString& address);
  uint32_t PrevCommodity();
  uint32_t NextCommodity();
  void SelectTab(int index);
  void SelectNextTab();
  void SelectPrevTab();
  static int GetStockTypeGroup(uint32_t commodityId);
  void SetPageCommodity(uint32_t commodityId) { m_commodityId = commodityId; }
  // The page's text into a CSV file the user names; commas become blanks.
  void ExportPage();
  // "%s%s_%s.csv" of commodity name, page title and date-time, without the characters a file
  // name may not hold.
  CString ProposedExportName(const CString& dateTime) const;
  virtual int OnTitleBarButton(WPARAM, LPARAM) { return 1; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC* dc) override;

  // What tests read.
  CVeskBrowser& GetBrowser() { return m_browser; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  CKorvixTabCtrlWnd& GetTabCtrl() { return m_tabCtrl; }
  int GetTabIndex() const { return m_tabIndex; }
  int GetCategoryIndex() const { return m_categoryIndex; }
  const std::deque<CString>& GetTabNames() const { return m_tabNames; }
  const std::deque<CString>& GetCategoryList() const { return m_categoryList; }
  const std::deque<CString>& GetHelpItems() const { return m_helpItems; }
  CKorvixDropDownDlg* GetDropDown() const { return m_dropDown.Get(); }

 protected:
  CKorvixHtmlPanelEx();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTitleBarButtonMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInfoBarButton(WPARAM button, LPARAM);
  afx_msg LRESULT OnDropDownChoice(WPARAM, LPARAM position);
  afx_msg LRESULT OnDropDownClose(WPARAM, LPARAM lost);
  afx_msg LRESULT OnDropDownRelease(WPARAM, LPARAM);
  afx_msg LRESULT OnTabSelected(WPARAM index, LPARAM);
  afx_msg LRESULT OnPageAddStock(WPARAM, LPARAM symbol);
  afx_msg LRESULT OnPageStockChart(WPARAM, LPARAM symbol);
  DECLARE_MESSAGE_MAP()

  void OpenListDropDown(int button);

  CVeskBrowser m_browser;
  CKorvixInfoBarEx m_infoBar;
  CKorvixTitleBarEx m_helpBar;
  CKorvixTabCtrlWnd m_tabCtrl;
  PanelDropDown m_dropDown;
  int m_dropDownButton = 0;
  uint32_t m_commodityId = 0xFFFFFFFFu;
  std::vector<UINT> m_passKeys{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_RETURN};
  CMenu m_contextMenu;
  int m_categoryIndex = -1;
  int m_tabIndex = -1;
  std::unordered_map<uint32_t, int> m_udIndex;
  std::vector<uint32_t> m_udList;
  std::deque<PanelId> m_tabPanelIds;
  std::deque<CString> m_categoryList;
  std::deque<CString> m_tabNames;
  PanelId m_panelId = static_cast<PanelId>(-1);
  CString m_category;
  CString m_pageTitle;
  CString m_clickedSymbol;
  CImpIDispatch* m_pageCallbacks = nullptr;
  CMenu m_addStockMenu;
  std::deque<CString> m_helpItems;
};
