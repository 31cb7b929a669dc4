// 6_1_2, the stock futures of one underlying stock at a time on the futures group frame: the
// futures sector groups from symbol 9000 in the drop-down, chosen also by typing "F" and the
// underlying's symbol; a button with the underlying (or the current contract's trading state)
// opens its chart. UI thread, as the frame.
#pragma once

#include <map>

#include "KorvixFuturesQuotePanels.h"

class KorvixStockFuturesPanel : public KorvixFuturesGroupFrame {
  DECLARE_DYNAMIC(KorvixStockFuturesPanel)

 public:
  static constexpr int kUnderlyingButtonId = -7;
  static constexpr int kStockHintId = -2;

  void SelectGroup(int position) override;
  int SelectCommodity(uint32_t commodityId) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  const CString& GetUnderlying() const { return m_underlying; }
  int GetContractState(uint32_t commodityId) const;

 protected:
  explicit KorvixStockFuturesPanel(const FuturesFrameRow& row) : KorvixFuturesGroupFrame(row) {}

  void ReadParameters(CVeskSerializableMap& params) override;
  void BuildContracts() override;
  void BuildInfoBar() override;
  void MakeInitialSelection() override;
  void ShowCurrentTexts() override;
  void OnSwitchButton(int id) override;
  LRESULT OnWarningTrigger(uint32_t commodityId, LPARAM lParam) override;
  void FillContextMenu(CMenu& menu) override;
  int HandlePanelCommand(UINT command) override;

  void RefreshUnderlyingButton();
  void ShowUnderlyingOnButton();
  int PositionOfSector(uint32_t sector) const;
  // The saved contract, with its group, when its group is listed.
  void RestoreSavedContract();

  std::map<uint32_t, CString> m_codesByGroup;
  std::map<CString, CString> m_codesByUnderlying;
  std::map<uint32_t, int> m_contractStates;
  CString m_underlying;
  CString m_requestedGroup;
  CString m_requestedSymbol;
};

extern const FuturesFrameRow kStockFuturesRow;

KORVIX_FUTURES_PANEL(CKorvix_6_1_2_Panel, KorvixStockFuturesPanel, MakePanelId(6, 1, 2), kStockFuturesRow)
