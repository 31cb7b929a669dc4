// The commodity-search panels on the batch-register kind: 3_6_2 ("二碼搜尋") lists the listed, OTC
// and emerging-board stocks whose symbol begins with two typed characters; 3_6_3 ("注音搜尋")
// finds commodities by the phonetic initials of their names, three keys at most, within the
// market chosen in the bar's combobox. Both share the default columns and the title and
// search-text cells. UI thread; made by the panel registry, each deletes itself with its window.
#pragma once

#include <set>

#include "CKorvixBatchRegisterPanelEx.h"
#include "PanelId.h"

// What the two search panels share around the kind.
class KorvixStockSearchPanel : public CKorvixBatchRegisterPanelEx {
  DECLARE_DYNAMIC(KorvixStockSearchPanel)

 public:
  void AppendPanelMenuItems(CMenu*) override {}
  int OnPanelMenuCommand(UINT) override { return 0; }

  const CString& GetSearchText() const { return m_searchText; }
  int GetMarketType() const { return m_marketType; }
  // The text of an info-bar cell (tests).
  CString CellText(int id) const;

 protected:
  KorvixStockSearchPanel() = default;
  // The 32 default columns; the window registered with the commodity search.
  void SetUpSearchReport();
  // The info bar's search cells from object `first` on: the label, the search text, then the
  // title.
  void AddSearchCells(int first);
  // The title cell fitted to its text; the label, when given, into its cell.
  void ShowTitle(int titleCell, const CString& title, int labelCell, const CString& label);
  void ShowSearchText(int cell, const CString& text);
  // The search text without its trailing '+'.
  CString QueryText() const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CString m_searchText;
  CString m_title;
  int m_marketType = 5;
};

class CKorvix_3_6_2_Panel : public KorvixStockSearchPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_6_2_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 6, 2))
  CKorvix_3_6_2_Panel();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  void InitSearchBar() override;
  int RunSearch() override;

  const std::set<int>& GetSearchableMarkets() const { return m_searchMarkets; }

 private:
  std::set<int> m_searchMarkets;
};

class CKorvix_3_6_3_Panel : public KorvixStockSearchPanel, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_3_6_3_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(3, 6, 3))
  enum : int { kComboId = 0 };
  CKorvix_3_6_3_Panel();

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  void InitSearchBar() override;
  int RunSearch() override;
  virtual int OnMarketSelected(WPARAM, LPARAM index);
  void ClearResult();

  int GetInputMarketType() const { return m_inputMarketType; }
  int GetMarketChoice() const { return m_marketChoice; }

 protected:
  afx_msg LRESULT OnComboSelect(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int m_inputMarketType = 0;
  int m_marketChoice = 1;
};
