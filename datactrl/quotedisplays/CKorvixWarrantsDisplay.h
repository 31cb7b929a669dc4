// CKorvixWarrantsDisplay: a compact paged menu of a target's warrants (symbols or names) under a
// title button that leads to the warrant quotes; a click on an entry tells the parent, which
// reads the symbol. It shows the group membership at the time its commodity is set and
// subscribes nothing. UI thread; a child of its composite.
#pragma once

#include <string>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CVeskMenuListCtrl.h"

class CKorvixDrawButton;

class CKorvixWarrantsDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixWarrantsDisplay)
 public:
  static constexpr UINT kItemMenuId = static_cast<UINT>(-1);
  static constexpr UINT kPageMenuId = static_cast<UINT>(-2);
  static constexpr UINT kTitleButtonId = static_cast<UINT>(-999);
  static constexpr int kMostRows = 20;

  CKorvixWarrantsDisplay();
  ~CKorvixWarrantsDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void ShowTargetId(const char* symbol);
  void CalculatePos();
  void ReAllocateWarrantsData();
  void SetShowType_Symbol(int show);
  int IsShowType_Symbol() const { return m_nShowSymbol; }
  CString GetTargetID(int& length) const;
  void InitTargetTable();
  BOOL IsWarrantsData(UINT commodityId) const;

  const std::vector<std::string>& GetSymbols() const { return m_symbols; }
  const CString& GetTitle() const { return m_strTitle; }
  const CString& GetPageText() const { return m_strPage; }
  int GetCurrentPage() const { return m_nCurPage; }
  int GetTotalPages() const { return m_nTotalPages; }
  int GetRowsPerPage() const { return m_nRowsPerPage; }
  CVeskMenuListCtrl& GetItemMenu() { return m_items; }
  CVeskMenuListCtrl& GetPageMenu() { return m_pages; }
  CKorvixDrawButton* GetTitleButton() const { return m_pButton; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnRedraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void OnMenuClicked();
  void OnBottonClicked();

 private:
  void LoadItemMenu();
  int SmallUnitHeight() const;

  CVeskMenuListCtrl m_items;
  CVeskMenuListCtrl m_pages;
  CRect m_pageArea;
  std::vector<std::string> m_symbols;
  std::vector<std::string> m_names;
  std::vector<unsigned> m_targets;
  UINT m_uCommodity = kNoCommodity;
  BOOL m_bIsTarget = TRUE;
  int m_nShowSymbol = 1;
  CString m_strTitle;
  CString m_strPage;
  CString m_strSelected;
  CFont* m_pFont = nullptr;
  int m_nCount = 0;
  int m_nCurPage = 1;
  int m_nTotalPages = 0;
  int m_nRowsPerPage = kMostRows;
  CKorvixDrawButton* m_pButton = nullptr;
};
