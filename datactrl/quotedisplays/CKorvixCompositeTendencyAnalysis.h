// CKorvixCompositeTendencyAnalysis: one commodity seen through a row of tabs at the bottom edge;
// the tabs offered depend on the commodity's market and exactly one display, the selected tab's,
// exists at a time as the composite's only child, made by its runtime class name. The host
// decides on every switch (it answers the tab notices with SetCurTabSelect). UI thread; a child of
// its panel, owning its child display and its drop-down list.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "CKorvixControlWnd.h"
#include "CKorvixDrawButton.h"
#include "CKorvixDrawTabCtrl.h"
#include "CLineFont.h"
#include "CommodityLinkGroupData.h"
#include "EMarketType.h"
#include "platform/Controls.h"

class CKorvixComboxDownDlg;
class CVeskCommodity;
class CMenu;

class CKorvixCompositeTendencyAnalysis : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixCompositeTendencyAnalysis)
 public:
  enum ENTAB_Type : int {
    ENTAB_STOCK = 0,
    ENTAB_WARRANT = 1,
    ENTAB_EMERGING = 2,
    ENTAB_OTHER = 3,
    ENTAB_INDEX = 4,
    ENTAB_INTERNATIONAL = 5,
    ENTAB_STOCK_FUTURE = 6,
  };
  static constexpr int kTabTypeCount = 7;
  static constexpr int kTabRowId = -50;
  static constexpr int kMenuButtonId = -51;
  static constexpr int kDefaultPageNum = 30;
  static constexpr int kDefaultPeriod = 7;

  CKorvixCompositeTendencyAnalysis();
  ~CKorvixCompositeTendencyAnalysis() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PaserEscKey() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void SetFontLevel(CLineFont::KorvixFontLevel level) { m_eFontLevel = level; }

  // Tabs.
  void SetCurTabSelect(int index);
  void ChangeChildWnd(UINT tabIndex);
  int GetTabSelectIndex() const { return m_nCurTab; }
  int GetTabCurSel() const;
  int GetTabTotalCount() const;
  void GetTabTypeByMarket(EMarketType market, ENTAB_Type& out) const;
  BOOL TabIndexToCtrlID(EMarketType market, UINT tabIndex, int& ctrlId) const;
  CString GetTabCtrlName() const { return m_strLastTab; }
  CString GetTabLastSelName() const { return m_strLastTab; }
  void SetTabLastSelName(CString name) { m_strLastTab = name; }
  void GetInfoTabItemName(std::deque<CString>& out) const;
  void SetUserTabName(ENTAB_Type type, std::deque<CString> names);
  BOOL GetUserTabDQ(ENTAB_Type type, std::deque<CString>& out) const;
  void SetSelectList(std::deque<CString> names) { m_dropNames = std::move(names); }
  void DoShowDropDownList();
  void ShowDropDownChoice();
  BOOL CheckScreenDataCtrl(CString className) const;

  // Passed on to the child when it is of the class that takes them; defaults otherwise.
  void SetTimePriceDisplayCrossLineInfo(long position, int flag);
  void SetTimePriceDisplayOrdersType(int type);
  void SetTimePriceShowMS(int show);
  void SetTWTimeDisplay(int taiwanTime);
  void DeleteFocus();
  void DeleteFocusEx();
  void InitialPeriodSubMenu(CMenu* menu, int allowMarginLink);
  void ChangeKLinePeriod(UINT command);
  void SetTAPageNum(int count);
  int GetTAPageNum() const;
  void SetTACurPeriod(int period);
  int GetTACurPeriod() const;
  int GetCurPeriod() const { return GetTACurPeriod(); }
  int GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const;
  int SetREGNeedRegisterd();
  int TransMsgToCtrl(MSG* msg);
  void ExportData(CString className);
  void LoadDefaultFields();

  CKorvixControlWnd* GetChild() const { return m_pChild; }
  CKorvixDrawTabCtrl& GetTabRow() { return m_tabCtrl; }
  CKorvixComboxDownDlg* GetDropDown() const { return m_pDropDown; }
  const std::deque<CString>& GetDropDownNames() const { return m_dropNames; }
  // The class a control identifier of the tab tables creates; null for an unknown identifier.
  static const char* ChildClassName(int ctrlId);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnTabChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabSwapItem(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGroupClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseDlg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeCommodityID(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteRetiredDropDown(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildTabTables();
  void InsertTabItem(ENTAB_Type type);
  void InsertTabNameByMarket();
  const CVeskCommodity* CurrentCommodity() const;
  void AdjustCtrlPos();
  void InitialDropDownDlg(int x, int y, int width);
  void DeleteDropDownDlg();
  void SetupMenuButton();
  CFont* ChildFont(CFont* passedIn);
  static BOOL CompareTabNameDQ(std::deque<CString> names, std::deque<CString> current);

  CLineFont m_lineFont;
  CKorvixDrawTabCtrl m_tabCtrl;
  CKorvixControlWnd* m_pChild = nullptr;
  UINT m_uCommodity = kNoCommodity;
  COLORREF m_crTabBk = RGB(0, 105, 155);
  int m_nInset = 0;
  CLineFont::KorvixFontLevel m_eFontLevel = static_cast<CLineFont::KorvixFontLevel>(-1);
  CKorvixDrawButton m_menuBtn;
  CToolTipCtrl m_toolTip;
  int m_nHold = 1;
  std::deque<CString> m_dropNames;
  CKorvixComboxDownDlg* m_pDropDown = nullptr;
  CKorvixComboxDownDlg* m_pRetiredDropDown = nullptr;
  int m_nCurTab = 0;
  CString m_strLastTab;
  int m_nDropSmallFont = 0;
  std::deque<CString> m_tabNames[kTabTypeCount];
  std::unordered_map<std::string, int> m_tabCtrls[kTabTypeCount];
};
