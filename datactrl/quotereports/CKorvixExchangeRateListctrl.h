// CKorvixExchangeRateListctrl: the Taipei spot exchange (US dollar against New Taiwan dollar) as
// one of four small fixed tables, chosen once with SetTickPage: the morning and afternoon
// quarter-hour prices, the day against the previous day, and the current buy/sell and trade
// price. Columns fill the width; no scroll bars, no user column resizing. The day-summary page
// tells its parent when a new trading day opens. UI thread; a child of the spot exchange panel.
#pragma once

#include <deque>

#include "CKorvixFixedRateList.h"
#include "CLineFont.h"
#include "KorvixDataCtrlMessages.h"


class CKorvixExchangeRateListctrl : public CKorvixFixedRateList {
  DECLARE_DYNAMIC(CKorvixExchangeRateListctrl)
 public:
  enum EType { TickMorning = 0, TickAfternoon = 1, DaySummary = 2, ReferenceRate = 3 };
  struct STickRow {
    CString time;
    int32_t rate = 0, low = 0, high = 0, amount = 0;
  };
  struct SSummaryRow {
    CString item;
    int32_t today = 0, previous = 0;
  };
  struct SReferenceRow {
    CString item, value;
  };

  CKorvixExchangeRateListctrl();

  void SetTickPage(EType page);
  EType GetTickPage() const { return m_page; }
  void Initialize();
  void RegisterTaipeiExchangeData();
  void UnRegisterTaipeiExchangeData();
  void ResetDefaultTickData();
  int GetDataCount() const;
  int GetColumnUnit(WORD column) const;
  void SetLayoutColor();
  CString GetCellText(int row, int column) const override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnTaipeiExchangeTickIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTaipeiExchangeIn(WPARAM wParam, LPARAM lParam);
  int WeightedColumnCount() const override { return ColumnCount(); }
  int ColumnWeight(int column) const override { return GetColumnUnit(static_cast<WORD>(column)); }
  DECLARE_MESSAGE_MAP()

 private:
  void ReSizeFieldWidthAndFont() override;
  int ColumnCount() const;

  CLineFont m_font;
  CFont* m_pCurrentFont = nullptr;
  EType m_page = TickMorning;
  std::deque<STickRow> m_ticks;
  std::deque<SSummaryRow> m_summary;
  std::deque<SReferenceRow> m_reference;
};
