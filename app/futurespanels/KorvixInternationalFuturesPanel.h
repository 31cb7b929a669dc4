// 6_9_1, the international futures in one report on the futures quote frame: product by product,
// each product's continuous contracts before its dated ones. When the market's data is fetched
// again after a clear, the panel rebuilds its list and says so in a fading notice. UI thread.
#pragma once

#include "KorvixFuturesQuotePanels.h"

class CKorvixFadeMessageDlg;

// The international futures in the panel's order: by product stem, continuous contracts first,
// then the dated ones by contract date.
std::vector<UINT> OrderedInternationalFutures();

class KorvixInternationalFuturesPanel : public KorvixFuturesQuoteFrame {
  DECLARE_DYNAMIC(KorvixInternationalFuturesPanel)

 public:
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  CKorvixFadeMessageDlg* GetFadeMessage() const { return m_fade; }

 protected:
  explicit KorvixInternationalFuturesPanel(const FuturesFrameRow& row) : KorvixFuturesQuoteFrame(row) {}

  void BuildContracts() override;
  void MakeInitialSelection() override;
  void BeforeDestroy() override;
  void FillContextMenu(CMenu& menu) override;

  afx_msg LRESULT OnMarketReloaded(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CKorvixFadeMessageDlg* m_fade = nullptr;
};

extern const FuturesFrameRow kInternationalFuturesRow;

KORVIX_FUTURES_PANEL(CKorvix_6_9_1_Panel, KorvixInternationalFuturesPanel, MakePanelId(6, 9, 1), kInternationalFuturesRow)
