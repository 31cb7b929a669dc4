// CKorvixOrderDisplay: the order-entry strip of the frame's lower area. Two order lines on info
// bars, one shown at a time: the stock line and the futures/options line, each walked from
// control to control by its state manager. Enter moves to the next step and sends at the end of
// the walk; the order is checked, confirmed where the settings ask, built and sent, and the host's
// answer is shown on the line. Each line keeps at most one order in flight. UI thread; a child of
// the frame's strip, it owns its bars and managers.
#pragma once

#include <memory>

#include "CKorvixInfoBarEx.h"
#include "CKorvixOrderCtrlManager.h"
#include "platform/CString.h"
#include "platform/Wnd.h"
#include "VeskViewMessages.h"

class CVeskCommodity;
class CDialog;

// Relayed by the frame when the futures order mode setting changed; the strip switches lines.

class CKorvixOrderDisplay : public CWnd {
 public:
  enum ELine : int { eStockLine = 0, eFutureLine = 1 };
  // Control ids of the two lines (the stock line's are the order-state map's).
  enum : int {
    IDC_STOCK_CAPTION = 100, IDC_STOCK_ORDER_TYPE = 101, IDC_STOCK_SYMBOL = 102, IDC_STOCK_NAME = 103,
    IDC_STOCK_QTY = 104, IDC_STOCK_PRICE_FLAG = 105, IDC_STOCK_PRICE = 106, IDC_STOCK_UNIT = 107,
    IDC_STOCK_CONDITION = 108, IDC_STOCK_SOURCE = 110, IDC_STOCK_BUY = 111, IDC_STOCK_SELL = 112,
    IDC_STOCK_RESULT = 120, IDC_STOCK_SWITCH = 130, IDC_STOCK_ACCOUNT = 215,
    IDC_FUTURE_CAPTION = 300, IDC_FUTURE_ACCOUNT = 301, IDC_FUTURE_SYMBOL = 302, IDC_FUTURE_SIDE = 303,
    IDC_FUTURE_OPEN_CLOSE = 304, IDC_FUTURE_QTY = 305, IDC_FUTURE_PRICE_TYPE = 306, IDC_FUTURE_PRICE = 307,
    IDC_FUTURE_CONDITION = 308, IDC_FUTURE_RESULT = 320, IDC_FUTURE_SWITCH = 330
  };
  static constexpr int kLineHeight = 26;
  // An order the host may or may not have taken: only its order report can tell.
  static constexpr const char* kUnknownOutcomeText = "委託結果不明，請查詢委託回報";
  // How long a futures order may wait for any word: the login's reply timer and then its own.
  static constexpr UINT kFutureWaitMs = 2 * 15000;

  CKorvixOrderDisplay();
  ~CKorvixOrderDisplay() override;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;

  // Switches between the stock and the futures line.
  void DoPressSwitchBtn();
  // The switch button's click: the other line, its first field taking the keys.
  void SwitchLineByUser();
  int GetCurLine() const { return m_nLine; }
  CKorvixInfoBarEx& GetLine(int line) { return line == eStockLine ? m_stockBar : m_futureBar; }
  CKorvixSecurityCtrlManager& GetStockManager() { return *m_pStockManager; }
  CKorvixFutureCtrlManager& GetFutureManager() { return *m_pFutureManager; }

  // The order started from a report row: the last commodity and the prefills of the settings.
  void FillFromLastCommodity();
  void FillCommodity(const CVeskCommodity* commodity);

  // The stock side: 'B' or 'S'.
  void SetStockSide(char side);
  char GetStockSide() const { return m_cStockSide; }

  // What Enter does on the shown line: the next step, or the order at the end of the walk.
  void OnEnterKey();
  // The keyboard goes to the shown line at the first step of its walk (the order area opened).
  void FocusFirstStep();
  // Checks, confirms and sends the order of the shown line; 1 when it left.
  int SendOrder();
  bool IsOrderInFlight(int line) const { return (line == eStockLine ? m_nStockSocket : m_nFutureWait) >= 0; }
  CString GetResultText(int line) const;
  // True while the line shows an unknown outcome and the next Send would put the same order out
  // again; that Send takes the trader back to the start of the line instead.
  bool IsResendHeld(int line) const { return m_bResendHeld[line == eStockLine ? 0 : 1]; }
  // The field a refusal named while the refused order stands unchanged (0: none); an Enter made
  // in that field keeps the keys there and sends nothing.
  int GetRefusedField(int line) const { return m_nRefusedField[line == eStockLine ? 0 : 1]; }

  // The text shown in an edit or the code of a combo's choice.
  CString GetFieldText(int line, int id) const;
  void SetFieldText(int line, int id, const CString& text);
  void SelectChoice(int line, int id, int index);
  int GetChoice(int line, int id) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnInfoBarButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInfoBarComboSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradingResult(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderModeChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildLines();
  void FocusStep(int line, const CKorvixOrderCtrlManager::SCtrlContent& content);
  void ShowResult(int line, const CString& text);
  void ClearAfterSuccess(int line);
  void ClearFields(int line, bool keepAccount);
  void ResetDefaults(int line, bool clearAccountAndPrice);
  int SendStockOrder();
  int SendFutureOrder();
  bool ConfirmStockOrder(const CString& account, const CString& symbol, const CString& qty, const CString& price,
                         int overLimit);
  bool ConfirmFutureOrder(const CString& account, const CString& symbol, const CString& qty, const CString& price);
  static void PlayTradeFailSound();
  bool AskWithFocusKept(CDialog& dialog);
  void OrderFailed(int line, const CString& text);
  // A refusal (the host's code or the strip's own check): said, and the keys go to the field it
  // names, its text selected; one that names no field leaves the line as a success does.
  void OrderRefused(int line, const CString& text, int fieldId);
  int FieldOfHostCode(int line, const CString& code) const;
  int FieldOfCheck(int line, int fieldError) const;
  // What the order of the line is now: every field's text and choice, the side included.
  CString OrderSnapshot(int line) const;
  // True (and the keys back in the refused field) while the refused order stands unchanged.
  bool HoldsRefusedOrder(int line);
  void FocusField(int line, int id);
  // Whether the keys are in the control `id` of the line.
  bool HoldsKeys(int line, int id);
  void ShowStockName();
  // The host may hold the order: said on the line, logged with the order's key, and the line
  // does not send again on the next key.
  void OrderOutcomeUnknown(int line, const CString& key, unsigned event);
  bool HoldsResend(int line);
  void OnFutureResult(unsigned event);
  void EndFutureWait();

  class FutureResultSink;
  std::unique_ptr<FutureResultSink> m_pFutureSink;

  CKorvixInfoBarEx m_stockBar;
  CKorvixInfoBarEx m_futureBar;
  std::unique_ptr<CKorvixSecurityCtrlManager> m_pStockManager;
  std::unique_ptr<CKorvixFutureCtrlManager> m_pFutureManager;
  int m_nLine = eStockLine;
  char m_cStockSide = 'B';
  int m_nStockSocket = -1;  // the socket of the stock order in flight
  int m_nFutureWait = -1;   // 1 while a futures order waits for its answer
  CString m_strFutureKey;    // the key of that order
  bool m_bFutureWritten = false;  // its frame has begun to go to the host
  CString m_strOrderDesc[2];      // what each line's last order was, for the log
  bool m_bResendHeld[2] = {false, false};
  bool m_bSuccessShown[2] = {false, false};  // the line shows its last order's success
  int m_nRefusedField[2] = {0, 0};
  CString m_strRefusedOrder[2];
  bool m_bConfirming = false;
  bool m_bKeysRefused[2] = {false, false};  // a key typed in the walk on a choice that takes none such
};
