// CKorvixNewsStockPanel: the panel kind of one stock's news: the stock's headlines above the
// content of the chosen item. The stock is typed into the status-bar input box (symbol, name or
// easy code) and confirmed with Enter; Enter with an empty box opens the chosen item full-page in
// the stock news detail panel, which takes it from the panel state. Its options live in the user
// settings' section "F12_5_1". UI thread; the numbered panel 12_5_1 derives from it.
#pragma once

#include <cstdint>

#include "CKorvixNewsSplitPanel.h"
#include "CKorvixNewsStock.h"
#include "CKorvixNewsStockDetail.h"
#include "platform/Menu.h"

class CKorvixNewsStockPanel : public CKorvixNewsSplitPanel {
  DECLARE_DYNAMIC(CKorvixNewsStockPanel)

 public:
  static constexpr PanelId kStockNewsDetailPanel = MakePanelId(12, 5, 2);
  enum : UINT { kAscendingCommand = 20201, kDescendingCommand = 20202, kGoBackCommand = 20999 };

  ~CKorvixNewsStockPanel() override;

  void SetTitleName(const CString& title);
  void LoadStockNewsSettings();
  void SaveStockNewsSettings();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // What tests read.
  CKorvixNewsStock& GetStockNewsList() { return m_stockNewsList; }
  CKorvixNewsStockDetail& GetStockNewsDetail() { return m_stockNewsDetail; }
  uint32_t GetStockCommodity() const { return m_commodityId; }
  const CString& GetStockName() const { return m_stockName; }
  int GetNewsIndex() const { return m_newsIndex; }

 protected:
  CKorvixNewsStockPanel();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnStockNewsSelected(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnStockNewsGotoRow(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnStockNewsCount(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowDetail(WPARAM wParam, LPARAM);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  DECLARE_MESSAGE_MAP()

 private:
  void TakeTypedStock(const CString& text);

  CKorvixNewsStock m_stockNewsList;
  CKorvixNewsStockDetail m_stockNewsDetail;
  CMenu m_contextMenu;
  uint32_t m_commodityId = 0xFFFFFFFFu;
  int m_leaving = 0;
  CString m_newsDate, m_newsSeq, m_newsTime, m_newsTitle;
  CString m_typedSymbol;
  CString m_stockName;
  CString m_panelTitle;
  uint16_t m_newsType = 0;
  int m_newsTotal = 0;
  int m_newsIndex = 0;
};
