// The balance panes of the margin and short-sale statistics: the margin balance
// (CTAIndicator_MarginBalance, "融資餘額") and the short balance (CTAIndicator_ShortBalance,
// "融券餘額"). Each draws its balance per page slot as a line, or as bars standing on the floor of
// the data area when the user's chart-type file says 1, and lists the balance, its change
// against the day before and the usage rate, with signs that compare against the record before
// the page on the first slot. The margin balance of the two market indices is an amount shown in
// 億; the short balance keeps gaps only at the end of the data range and scales from 0.
// UI thread; owned by the window.
#pragma once

#include "CTAStatIndicatorBase.h"
#include "TAPaneRow.h"

class CTABalancePane : public CTAStatIndicatorBase {
 public:
  int Initialize() override;
  int IsCalcResultEmpty() override { return m_deqBalance.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  const TAValueSeries& GetBalance() const { return m_deqBalance; }
  const TAValueSeries& GetUsage() const { return m_deqUsage; }
  const TAValueSeries& GetIncrement() const { return m_deqIncrement; }
  int GetChartType() const { return m_nChartType; }
  COLORREF GetLineColor() const { return m_clrLine; }
  int GetIndexSwitch() const { return m_bIndex; }

  // The key of a chart type in the chart-type file: the layout colour's name + "_ChartType".
  static CString GetChartTypeKey(unsigned layoutColour);

 protected:
  explicit CTABalancePane(bool shortBalance);

 private:
  int32_t BalanceOf(long record) const;
  int32_t UsageOf(long record) const;

  TAValueSeries m_deqBalance;
  TAValueSeries m_deqUsage;
  TAValueSeries m_deqIncrement;
  COLORREF m_clrLine = 0;
  int m_nChartType = 0;
  int m_nPrevBalance = 0;
  int m_nPrevUsage = 0;
  int m_nPrevIncrement = 0;
  int m_bIndex = 0;
  bool m_bShort;
};

using CTAIndicator_MarginBalance = TAPaneRow<CTABalancePane, false>;
using CTAIndicator_ShortBalance = TAPaneRow<CTABalancePane, true>;
