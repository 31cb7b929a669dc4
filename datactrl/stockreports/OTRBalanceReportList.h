// COTRBalanceReportList: an account report whose entry is the shared balance entry (the balance,
// debit balance, sub-brokerage balance and sub-brokerage order reports): what the entry asks of
// it that every such report answers alike (its window, the fading message, its data cleared and
// its quotes dropped), the list's cell texts and the host's notice of the customer's details.
// Each report still names how it asks for and counts its rows and what its other notices load.
// UI thread.
#pragma once

#include "KorvixOTRProtocol.h"
#include "OTRBalanceEntry.h"
#include "OTRQuoteCells.h"
#include "OTRReportList.h"

template <class List>
class COTRBalanceReportList : public COTRAccountReportList<List, COTRBalanceEntry> {
 public:
  virtual int GetRowCount() const = 0;
  virtual CString CellText(int row, int column) const = 0;
  virtual SOTRReportCell CellStyle(int row, int column) const = 0;
  virtual void RegisterCommodity(const CString& symbol) = 0;
  virtual void UnRegisterCommodity() = 0;

  // 1 when the typed account fits; else the refusal shows in the fading message and 0.
  virtual int CheckAccountLength(const CString& text) {
    const CString message = OTRAccountLengthRefusal(text);
    if (message.IsEmpty()) return 1;
    this->ShowMyMessage(message, 500);
    return 0;
  }

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override {
    cell.strText = CellText(static_cast<int>(item), static_cast<int>(column));
  }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) override {
    if (!dc || !cellRect || static_cast<int>(item) >= GetRowCount()) return;
    DrawCell(dc, cellRect, item, column, CellStyle(static_cast<int>(item), static_cast<int>(column)));
  }

 protected:
  explicit COTRBalanceReportList(const SOTRBalanceEntryRow& row) : COTRAccountReportList<List, COTRBalanceEntry>(row) {}

  virtual void ClearData() = 0;
  // Paints a cell of a row that is there in the style CellStyle gave it.
  virtual void DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) = 0;

  // The stock order record the client has just pushed for the account: its quote registered and
  // the record added to `rows`; the count of rows before it, or -1 when there is none for the
  // account.
  template <class Rows>
  int AddPushedStockRecord(Rows& rows) {
    KorvixOTRProtocol::TStockOT record;
    if (!OTRPushedStockRecord(this->m_entry.GetCurAcc(), record)) return -1;
    const int before = this->GetSafeHwnd() ? this->GetItemCount() : 0;
    const std::pair<int, int> standing = this->PageStanding();
    RegisterCommodity(record.Symbol);
    rows.Add(record);
    this->SetDMItemCount(rows.Size());
    this->FollowToNewLastPage(standing);
    return before;
  }

  // A live price cell: the quote's last price in the quote's colours, on its own background.
  static void TakeLastPrice(SOTRReportCell& s, const SOTRQuoteCell& quote) {
    s.text = quote.strLastPrice;
    s.crText = quote.crText;
    s.crBack = quote.crBack;
    s.fillBack = true;
  }

  // The reports that map ON_WM_CREATE take this: their window is registered for the report
  // host's notices as it is made.
  afx_msg int OnCreate(LPCREATESTRUCT create) {
    if (List::OnCreate(create) == -1) return -1;
    this->m_entry.RegisterWindow();
    return 0;
  }

  HWND EntryWindow() const override { return this->GetSafeHwnd(); }
  void EntryClearData() override { ClearData(); }
  void EntryShowMessage(const CString& text, UINT ms) override { this->ShowMyMessage(text, ms); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }

  // The report host's notices: the customer's details (kind 25) here, the others to the report.
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM) {
    const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
    if (!flag || flag->Type != 1) return 0;
    if ((flag->Kind & 0xFF) == KorvixOTRProtocol::OTRKindStockAccount)
      this->m_entry.UpdateCustAcntInfo(0);
    else OnBalanceNotice(*flag);
    return 0;
  }
  virtual void OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) = 0;
};
