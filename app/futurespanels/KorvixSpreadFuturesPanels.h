// The spread futures panels on the futures group frame: 6_1_3 the calendar spreads of regular
// trading hours, the index products by name first and then the stock products by underlying, and
// 6_3_3 those of after-hours trading in group order; '/' leads back to the futures panel the user
// came from. The report keeps its own font and no contract is kept across a close. UI thread.
#pragma once

#include <map>

#include "KorvixFuturesQuotePanels.h"

struct SpreadFuturesRow {
  FuturesFrameRow frame;
  int market;
  int groupBoxWidth;
  // The two price-control texts.
  int firstPriceId;
  bool afterHours;
};

class KorvixSpreadFuturesPanel : public KorvixFuturesGroupFrame {
  DECLARE_DYNAMIC(KorvixSpreadFuturesPanel)

 public:
  static constexpr int kSpreadHintId = -2;

  void SelectGroup(int position) override;
  int SelectCommodity(uint32_t commodityId) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // The display text of a stock spread group: the underlying, blanks up to eight characters, the name.
  static CString StockSpreadText(const CString& underlying, const CString& name);

 protected:
  explicit KorvixSpreadFuturesPanel(const SpreadFuturesRow& row) : KorvixFuturesGroupFrame(row.frame), m_spread(row) {}

  void ReadParameters(CVeskSerializableMap& params) override;
  void BuildContracts() override;
  void BuildInfoBar() override;
  void MakeInitialSelection() override;
  void OnCurrentRowChanged() override;
  LRESULT OnWarningTrigger(uint32_t commodityId, LPARAM lParam) override;
  void FillContextMenu(CMenu& menu) override;
  int HandlePanelCommand(UINT command) override;

  void AddGroup(const CString& text, uint32_t group);
  void BackToFutures();

  const SpreadFuturesRow& m_spread;
  std::map<CString, uint32_t> m_groupsBySymbol;
  CString m_requestedGroup;
  int m_fromSelfList = 0;
};

extern const SpreadFuturesRow kSpreadFuturesRow;
extern const SpreadFuturesRow kAfterHoursSpreadFuturesRow;

#define KORVIX_SPREAD_FUTURES_PANELS(X)                                                \
  X(CKorvix_6_1_3_Panel, KorvixSpreadFuturesPanel, MakePanelId(6, 1, 3), kSpreadFuturesRow) \
  X(CKorvix_6_3_3_Panel, KorvixSpreadFuturesPanel, MakePanelId(6, 3, 3), kAfterHoursSpreadFuturesRow)

KORVIX_SPREAD_FUTURES_PANELS(KORVIX_FUTURES_PANEL)
