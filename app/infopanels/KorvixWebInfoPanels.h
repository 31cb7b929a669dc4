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
  X(CKorvix_9_1_1_Panel, 0x10109, kMarketPage, "&MktType=0&DateType=0") \
  X(CKorvix_9_1_2_Panel, 0x20109, kMarketPage, "") \
  X(CKorvix_9_1_3_Panel, 0x30109, kMarketPage, "") \
  X(CKorvix_9_1_4_Panel, 0x40109, kMarketPage, "") \
  X(CKorvix_9_1_5_Panel, 0x50109, kMarketPage, "") \
  X(CKorvix_9_2_1_Panel, 0x10209, kStockPage, "") \
  X(CKorvix_9_2_2_Panel, 0x20209, kStockPage, "") \
  X(CKorvix_9_2_3_Panel, 0x30209, kStockPage, "") \
  X(CKorvix_9_2_4_Panel, 0x40209, kStockPage, "") \
  X(CKorvix_9_2_5_Panel, 0x50209, kStockPage, "") \
  X(CKorvix_9_2_6_Panel, 0x60209, kStockPage, "") \
  X(CKorvix_9_2_7_Panel, 0x70209, kStockPage, "") \
  X(CKorvix_9_2_8_Panel, 0x80209, kStockPage, "") \
  X(CKorvix_9_2_9_Panel, 0x90209, kStockPage, "") \
  X(CKorvix_9_2_10_Panel, 0xA0209, kStockPage, "") \
  X(CKorvix_9_2_11_Panel, 0xB0209, kStockPage, "") \
  X(CKorvix_9_3_1_Panel, 0x10309, kStockPage, "") \
  X(CKorvix_9_3_2_Panel, 0x20309, kStockPage, "") \
  X(CKorvix_9_3_3_Panel, 0x30309, kStockPage, "") \
  X(CKorvix_9_3_4_Panel, 0x40309, kStockPage, "") \
  X(CKorvix_9_3_5_Panel, 0x50309, kStockPage, "") \
  X(CKorvix_9_3_6_Panel, 0x60309, kStockPage, "") \
  X(CKorvix_9_3_7_Panel, 0x70309, kStockPage, "") \
  X(CKorvix_9_3_8_Panel, 0x80309, kStockPage, "") \
  X(CKorvix_9_4_1_Panel, 0x10409, kStockPage, "") \
  X(CKorvix_9_4_2_Panel, 0x20409, kStockPage, "") \
  X(CKorvix_9_4_3_Panel, 0x30409, kStockPage, "") \
  X(CKorvix_9_4_4_Panel, 0x40409, kStockPage, "") \
  X(CKorvix_9_4_5_Panel, 0x50409, kStockPage, "") \
  X(CKorvix_9_4_6_Panel, 0x60409, kStockPage, "") \
  X(CKorvix_9_4_7_Panel, 0x70409, kStockPage, "") \
  X(CKorvix_9_4_8_Panel, 0x80409, kStockPage, "") \
  X(CKorvix_9_4_9_Panel, 0x90409, kStockPage, "") \
  X(CKorvix_9_4_10_Panel, 0xA0409, kStockPage, "") \
  X(CKorvix_9_4_11_Panel, 0xB0409, kStockPage, "") \
  X(CKorvix_9_5_1_Panel, 0x10509, kMarketPage, "") \
  X(CKorvix_9_5_2_Panel, 0x20509, kMarketPage, "") \
  X(CKorvix_9_5_3_Panel, 0x30509, kMarketPage, "") \
  X(CKorvix_9_5_4_Panel, 0x40509, kMarketPage, "") \
  X(CKorvix_9_5_5_Panel, 0x50509, kMarketPage, "") \
  X(CKorvix_9_5_6_Panel, 0x60509, kMarketPage, "") \
  X(CKorvix_9_5_7_Panel, 0x70509, kMarketPage, "") \
  X(CKorvix_9_5_8_Panel, 0x80509, kMarketPage, "") \
  X(CKorvix_9_5_9_Panel, 0x90509, kMarketPage, "") \
  X(CKorvix_9_5_10_Panel, 0xA0509, kMarketPage, "") \
  X(CKorvix_9_5_11_Panel, 0xB0509, kMarketPage, "") \
  X(CKorvix_9_5_12_Panel, 0xC0509, kMarketPage, "") \
  X(CKorvix_9_5_13_Panel, 0xD0509, kMarketPage, "") \
  X(CKorvix_9_5_14_Panel, 0xE0509, kMarketPage, "") \
  X(CKorvix_9_5_15_Panel, 0xF0509, kCallbackPage, "") \
  X(CKorvix_9_5_16_Panel, 0x100509, kCallbackPage, "") \
  X(CKorvix_9_5_17_Panel, 0x110509, kCallbackPage, "") \
  X(CKorvix_9_6_1_Panel, 0x10609, kStockPage, "") \
  X(CKorvix_9_6_2_Panel, 0x20609, kStockPage, "") \
  X(CKorvix_9_6_3_Panel, 0x30609, kStockPage, "") \
  X(CKorvix_9_6_4_Panel, 0x40609, kStockPage, "") \
  X(CKorvix_9_6_5_Panel, 0x50609, kStockPage, "") \
  X(CKorvix_9_6_6_Panel, 0x60609, kStockPage, "") \
  X(CKorvix_9_6_7_Panel, 0x70609, kStockPage, "") \
  X(CKorvix_9_6_8_Panel, 0x80609, kStockPage, "") \
  X(CKorvix_9_6_9_Panel, 0x90609, kStockPage, "") \
  X(CKorvix_9_6_10_Panel, 0xA0609, kStockPage, "") \
  X(CKorvix_9_6_11_Panel, 0xB0609, kStockPage, "") \
  X(CKorvix_9_6_12_Panel, 0xC0609, kStockPage, "") \
  X(CKorvix_9_7_1_Panel, 0x10709, kStockPage, "") \
  X(CKorvix_9_7_2_Panel, 0x20709, kStockPage, "") \
  X(CKorvix_9_7_3_Panel, 0x30709, kStockPage, "") \
  X(CKorvix_9_7_4_Panel, 0x40709, kStockPage, "")

#define KORVIX_WEB_INFO_PANEL(ClassName, Id, Scope, Query) \
  KORVIX_NUMBERED_PANEL(ClassName, KorvixWebInfoPanel, Id, LoadPage({SWebInfoPage::Scope, Query}))
KORVIX_WEB_INFO_PANELS(KORVIX_WEB_INFO_PANEL)
#undef KORVIX_WEB_INFO_PANEL
