// The index futures quote panels on the futures quote frame: 6_1_0 the user's own futures list,
// 6_1_1 the index futures of regular trading hours and 6_3_1 those of after-hours trading, each
// with the current contract's trading state and price controls in the bar, the switch buttons to
// the other futures panels and the ways to the option and spread panels. UI thread, as the frame.
#pragma once

#include "KorvixFuturesQuoteFrame.h"
#include "KorvixNumberedPanel.h"

// A numbered futures panel: its class, frame kind, packed number and the row it runs on.
#define KORVIX_FUTURES_PANEL(ClassName, Kind, Id, Row)           \
  class ClassName : public Kind, public IPanelIdentity {         \
    DECLARE_DYNCREATE(ClassName)                                 \
                                                                 \
   public:                                                       \
    KORVIX_PANEL_IDENTITY(Id)                                    \
    ClassName() : Kind(Row) {}                                   \
  };

#define KORVIX_IMPLEMENT_FUTURES_PANEL(ClassName, Kind, Id, Row) IMPLEMENT_DYNCREATE(ClassName, Kind)

struct IndexFuturesRow {
  FuturesFrameRow frame;
  // The sector groups' market; 0 for the user's own list.
  int market;
  // The state text; the two price-control texts follow it (one and two lower).
  int stateTextId;
  bool afterHours;
};

class KorvixIndexFuturesPanel : public KorvixFuturesQuoteFrame {
  DECLARE_DYNAMIC(KorvixIndexFuturesPanel)

 public:
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  // The user's own list: the file's symbols, or the built-in contracts when it has none.
  static std::vector<UINT> OwnFuturesList();
  // The built-in contracts of the own list, those the data library knows.
  static std::vector<UINT> BuiltInOwnFutures();
  // "設定期貨自選股": the own list edited in the futures favourites dialog.
  void EditOwnFutures();

 protected:
  explicit KorvixIndexFuturesPanel(const IndexFuturesRow& row) : KorvixFuturesQuoteFrame(row.frame), m_index(row) {}

  void ReadParameters(CVeskSerializableMap& params) override;
  void BuildContracts() override;
  void BuildInfoBar() override;
  void MakeInitialSelection() override;
  void ShowCurrentTexts() override;
  LRESULT OnWarningTrigger(uint32_t commodityId, LPARAM lParam) override;
  void FillContextMenu(CMenu& menu) override;
  int HandlePanelCommand(UINT command) override;

  void ShowStatusTexts();
  void OpenOptions(bool fromMenu);
  void OpenSpreads();

  const IndexFuturesRow& m_index;
  CString m_requestedGroup;
  CString m_requestedSymbol;
};

extern const IndexFuturesRow kOwnFuturesRow;
extern const IndexFuturesRow kIndexFuturesRow;
extern const IndexFuturesRow kAfterHoursFuturesRow;

#define KORVIX_INDEX_FUTURES_PANELS(X)                                          \
  X(CKorvix_6_1_0_Panel, KorvixIndexFuturesPanel, MakePanelId(6, 1, 0), kOwnFuturesRow) \
  X(CKorvix_6_1_1_Panel, KorvixIndexFuturesPanel, MakePanelId(6, 1, 1), kIndexFuturesRow) \
  X(CKorvix_6_3_1_Panel, KorvixIndexFuturesPanel, MakePanelId(6, 3, 1), kAfterHoursFuturesRow)

KORVIX_INDEX_FUTURES_PANELS(KORVIX_FUTURES_PANEL)
