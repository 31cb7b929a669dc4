// The numbered information web pages 9_1_1 to 9_7_4 on the web information kind: each forms
// its page's address from the web settings file ("WEBURL"), shows its category and title (from its
// catalogue title "類別-標題"), the tabs of its page group and its key help, and loads the page; a
// stock's page shows the commodity handed to it (or the last one) and steps through the last
// viewed commodities with Home and End. Without an address in the installation the web area stays
// blank. UI thread, as its kind.
#pragma once

#include "CKorvixHtmlPanelEx.h"
#include "KorvixNumberedPanel.h"

// What sets one page apart from the others.
struct SWebInfoPage {
  enum EScope { kMarketPage, kStockPage, kCallbackPage };
  EScope scope = kMarketPage;
  const char* query = "";  // fixed query text after the page's address
};

class KorvixWebInfoPanel : public CKorvixHtmlPanelEx {
  DECLARE_DYNAMIC(KorvixWebInfoPanel)

 public:
  int OnPanelKey(int code) override;
  void SavePanelState(CVeskSerializableMap* map) override;

  // What tests read.
  uint32_t GetPageCommodity() const { return m_commodityId; }
  // The page's address from the web settings file, "" when the installation gives none.
  CString PageAddress() const;

 protected:
  // The page's own settings, given by its row.
  virtual void OnPanelCreated() = 0;
  void LoadPage(const SWebInfoPage& page);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  // Shows the page's commodity (a stock page) in the info bar and loads the page.
  void ShowPage();
  void StepCommodity(uint32_t commodityId);

  SWebInfoPage m_page;
  CString m_pageKey;
  bool m_hongKong = false;
};

// class, panel number, kind of page, fixed query text.
#define KORVIX_WEB_INFO_PANELS(X) \
  X(CKorvix_9_1_1_Panel, MakePanelId(9, 1, 1), kMarketPage, "&MktType=0&DateType=0") \
  X(CKorvix_9_1_2_Panel, MakePanelId(9, 1, 2), kMarketPage, "") \
  X(CKorvix_9_1_3_Panel, MakePanelId(9, 1, 3), kMarketPage, "") \
  X(CKorvix_9_1_4_Panel, MakePanelId(9, 1, 4), kMarketPage, "") \
  X(CKorvix_9_1_5_Panel, MakePanelId(9, 1, 5), kMarketPage, "") \
  X(CKorvix_9_2_1_Panel, MakePanelId(9, 2, 1), kStockPage, "") \
  X(CKorvix_9_2_2_Panel, MakePanelId(9, 2, 2), kStockPage, "") \
  X(CKorvix_9_2_3_Panel, MakePanelId(9, 2, 3), kStockPage, "") \
  X(CKorvix_9_2_4_Panel, MakePanelId(9, 2, 4), kStockPage, "") \
  X(CKorvix_9_2_5_Panel, MakePanelId(9, 2, 5), kStockPage, "") \
  X(CKorvix_9_2_6_Panel, MakePanelId(9, 2, 6), kStockPage, "") \
  X(CKorvix_9_2_7_Panel, MakePanelId(9, 2, 7), kStockPage, "") \
  X(CKorvix_9_2_8_Panel, MakePanelId(9, 2, 8), kStockPage, "") \
  X(CKorvix_9_2_9_Panel, MakePanelId(9, 2, 9), kStockPage, "") \
  X(CKorvix_9_2_10_Panel, MakePanelId(9, 2, 10), kStockPage, "") \
  X(CKorvix_9_2_11_Panel, MakePanelId(9, 2, 11), kStockPage, "") \
  X(CKorvix_9_3_1_Panel, MakePanelId(9, 3, 1), kStockPage, "") \
  X(CKorvix_9_3_2_Panel, MakePanelId(9, 3, 2), kStockPage, "") \
  X(CKorvix_9_3_3_Panel, MakePanelId(9, 3, 3), kStockPage, "") \
  X(CKorvix_9_3_4_Panel, MakePanelId(9, 3, 4), kStockPage, "") \
  X(CKorvix_9_3_5_Panel, MakePanelId(9, 3, 5), kStockPage, "") \
  X(CKorvix_9_3_6_Panel, MakePanelId(9, 3, 6), kStockPage, "") \
  X(CKorvix_9_3_7_Panel, MakePanelId(9, 3, 7), kStockPage, "") \
  X(CKorvix_9_3_8_Panel, MakePanelId(9, 3, 8), kStockPage, "") \
  X(CKorvix_9_4_1_Panel, MakePanelId(9, 4, 1), kStockPage, "") \
  X(CKorvix_9_4_2_Panel, MakePanelId(9, 4, 2), kStockPage, "") \
  X(CKorvix_9_4_3_Panel, MakePanelId(9, 4, 3), kStockPage, "") \
  X(CKorvix_9_4_4_Panel, MakePanelId(9, 4, 4), kStockPage, "") \
  X(CKorvix_9_4_5_Panel, MakePanelId(9, 4, 5), kStockPage, "") \
  X(CKorvix_9_4_6_Panel, MakePanelId(9, 4, 6), kStockPage, "") \
  X(CKorvix_9_4_7_Panel, MakePanelId(9, 4, 7), kStockPage, "") \
  X(CKorvix_9_4_8_Panel, MakePanelId(9, 4, 8), kStockPage, "") \
  X(CKorvix_9_4_9_Panel, MakePanelId(9, 4, 9), kStockPage, "") \
  X(CKorvix_9_4_10_Panel, MakePanelId(9, 4, 10), kStockPage, "") \
  X(CKorvix_9_4_11_Panel, MakePanelId(9, 4, 11), kStockPage, "") \
  X(CKorvix_9_5_1_Panel, MakePanelId(9, 5, 1), kMarketPage, "") \
  X(CKorvix_9_5_2_Panel, MakePanelId(9, 5, 2), kMarketPage, "") \
  X(CKorvix_9_5_3_Panel, MakePanelId(9, 5, 3), kMarketPage, "") \
  X(CKorvix_9_5_4_Panel, MakePanelId(9, 5, 4), kMarketPage, "") \
  X(CKorvix_9_5_5_Panel, MakePanelId(9, 5, 5), kMarketPage, "") \
  X(CKorvix_9_5_6_Panel, MakePanelId(9, 5, 6), kMarketPage, "") \
  X(CKorvix_9_5_7_Panel, MakePanelId(9, 5, 7), kMarketPage, "") \
  X(CKorvix_9_5_8_Panel, MakePanelId(9, 5, 8), kMarketPage, "") \
  X(CKorvix_9_5_9_Panel, MakePanelId(9, 5, 9), kMarketPage, "") \
  X(CKorvix_9_5_10_Panel, MakePanelId(9, 5, 10), kMarketPage, "") \
  X(CKorvix_9_5_11_Panel, MakePanelId(9, 5, 11), kMarketPage, "") \
  X(CKorvix_9_5_12_Panel, MakePanelId(9, 5, 12), kMarketPage, "") \
  X(CKorvix_9_5_13_Panel, MakePanelId(9, 5, 13), kMarketPage, "") \
  X(CKorvix_9_5_14_Panel, MakePanelId(9, 5, 14), kMarketPage, "") \
  X(CKorvix_9_5_15_Panel, MakePanelId(9, 5, 15), kCallbackPage, "") \
  X(CKorvix_9_5_16_Panel, MakePanelId(9, 5, 16), kCallbackPage, "") \
  X(CKorvix_9_5_17_Panel, MakePanelId(9, 5, 17), kCallbackPage, "") \
  X(CKorvix_9_6_1_Panel, MakePanelId(9, 6, 1), kStockPage, "") \
  X(CKorvix_9_6_2_Panel, MakePanelId(9, 6, 2), kStockPage, "") \
  X(CKorvix_9_6_3_Panel, MakePanelId(9, 6, 3), kStockPage, "") \
  X(CKorvix_9_6_4_Panel, MakePanelId(9, 6, 4), kStockPage, "") \
  X(CKorvix_9_6_5_Panel, MakePanelId(9, 6, 5), kStockPage, "") \
  X(CKorvix_9_6_6_Panel, MakePanelId(9, 6, 6), kStockPage, "") \
  X(CKorvix_9_6_7_Panel, MakePanelId(9, 6, 7), kStockPage, "") \
  X(CKorvix_9_6_8_Panel, MakePanelId(9, 6, 8), kStockPage, "") \
  X(CKorvix_9_6_9_Panel, MakePanelId(9, 6, 9), kStockPage, "") \
  X(CKorvix_9_6_10_Panel, MakePanelId(9, 6, 10), kStockPage, "") \
  X(CKorvix_9_6_11_Panel, MakePanelId(9, 6, 11), kStockPage, "") \
  X(CKorvix_9_6_12_Panel, MakePanelId(9, 6, 12), kStockPage, "") \
  X(CKorvix_9_7_1_Panel, MakePanelId(9, 7, 1), kStockPage, "") \
  X(CKorvix_9_7_2_Panel, MakePanelId(9, 7, 2), kStockPage, "") \
  X(CKorvix_9_7_3_Panel, MakePanelId(9, 7, 3), kStockPage, "") \
  X(CKorvix_9_7_4_Panel, MakePanelId(9, 7, 4), kStockPage, "")

#define KORVIX_WEB_INFO_PANEL(ClassName, Id, Scope, Query) \
  KORVIX_NUMBERED_PANEL(ClassName, KorvixWebInfoPanel, Id, LoadPage({SWebInfoPage::Scope, Query}))
KORVIX_WEB_INFO_PANELS(KORVIX_WEB_INFO_PANEL)
#undef KORVIX_WEB_INFO_PANEL
