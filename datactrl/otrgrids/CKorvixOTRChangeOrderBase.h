// CKorvixOTRChangeOrderBase: what the stock and the futures and options change-order reports share
// over the paged grid: the account entry with the report's row of differences, the sort state with
// its header marks and click cycle, the focus order string, the fading message and the notices to
// the host panel. The reports keep their rows and answer the few hooks. UI thread; a member of its
// panel; the fading message is owned and ends with the window.
#pragma once

#include <deque>

#include "CKorvixOTRSortedGrid.h"
#include "OTRAccountEntry.h"

class CKorvixFadeMessageDlg;

class CKorvixOTRChangeOrderBase : public CKorvixOTRSortedGrid, protected IOTRAccountEntryHost {
  DECLARE_DYNAMIC(CKorvixOTRChangeOrderBase)
 public:
  using ENQueryAccState = EOTRQueryAccState;

  explicit CKorvixOTRChangeOrderBase(const SOTRAccountEntryRow& entryRow);
  ~CKorvixOTRChangeOrderBase() override;

  // ---- account entry ----
  void UserEnter(const CString& text) { m_entry.UserEnter(text); }
  bool IsAccActive() const { return m_entry.IsAccActive(); }
  void SetAccUnActive() { m_entry.SetAccUnActive(); }
  int GetEnterStatus() const { return m_entry.GetEnterStatus(); }
  int ReSetEnterStatus() { return m_entry.ReSetEnterStatus(); }
  void GetQueryAcc(CString& account, ENQueryAccState& state) const;
  CString GetCustomerName() const { return m_entry.GetCustomerName(); }
  void ChangeInputShowStar(int mask) { m_entry.ChangeInputShowStar(mask); }
  const COTRAccountEntry& GetAccountEntry() const { return m_entry; }

  // ---- show mode, counts, font ----
  void SetShowMode(int mode);
  int GetShowMode() const { return m_nShowMode; }
  void SetDefaultShowMode(int mode) { m_nShowMode = mode; }
  int GetDataCount() const { return GetDMTotalItemCount(); }
  void UpdateShowDataCountInfo() { Notify(0); }

  // ---- sorting ----
  void GetSortedSetting(int& column, int& direction) const {
    column = m_nSortCol;
    direction = m_nSortDir;
  }
  void SetSortedSetting(int column, int direction);
  void SortListdata(int column, int how);
  void SortByColumn(int column, int how) { SortListdata(column, how); }

  // ---- focus order ----
  void SetFocusOrderString(const CString& text) { m_strFocusOrder = text; }
  // Selects the row that the pending focus string names; empties the string. 1 when found.
  int GetFocusOrderIndex();

  void ShowMyMessage(const CString& text, UINT value);
  // The fading message on show, null when there is none.
  CKorvixFadeMessageDlg* GetFadeMessage() const { return m_pFadeMsgDlg; }

 protected:
  // ---- the report's hooks ----
  virtual int ShownCount() const = 0;
  // Rebuilds the shown rows from all rows by the show mode (and the stock filter).
  virtual void RebuildShown() = 0;
  void ShowUnsorted() override { RebuildShown(); }
  void TakeSortDirection(int direction) override {
    if (direction == 0) RebuildShown();
    m_nSortDir = direction;
  }
  // A shown row's account, order number and trimmed symbol.
  virtual bool FocusKeyOf(int row, CString& account, CString& orderNo, CString& symbol) const = 0;
  virtual void ClearData() = 0;
  // A header click on a column the report takes for itself (the stock check box and buttons).
  virtual bool HeaderClickTaken(int column) {
    (void)column;
    return false;
  }

  void Notify(int wParam);
  // Creates the columns from the (key, unit) table and the font base header.
  void BuildColumns(const std::deque<SColumn>& columns, int fontBaseHeader, bool headerCheckBox);

  // IOTRAccountEntryHost
  HWND EntryWindow() const override { return GetSafeHwnd(); }
  void EntryClearRows() override { ClearData(); }
  void EntryShowMessage(const CString& text, UINT value) override { ShowMyMessage(text, value); }
  int EntryShowMode() const override { return m_nShowMode; }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnHdnItemclick(NMHDR* notify, LRESULT* result);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  COTRAccountEntry m_entry;
  COLORREF m_clrBack = 0, m_clrText = 0, m_clrAccent = 0, m_clrKindBox = 0;
  int m_nShowMode = 0;
  CString m_strFocusOrder;
  CKorvixFadeMessageDlg* m_pFadeMsgDlg = nullptr;

 private:
  void DestroyFadeMessage();
};
