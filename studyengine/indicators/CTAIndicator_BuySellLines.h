// The buy/sell line panes of the statistics: three lines per page - the day's buys, sells and
// their difference - for the margin (CTAIndicator_MarginNetBuy, "融資買賣超") and the short sale
// (CTAIndicator_ShortNetBuy, "融券買賣超"). A figure of 0, and equal buys and sells, are gaps.
// UI thread; owned by the window.
#pragma once

#include <map>
#include <vector>

#include "CTAStatIndicatorBase.h"
#include "TAPaneRow.h"
#include "TAResultMapPane.h"

class CTABuySellLinesPane : public TAResultMapPane<CTAStatIndicatorBase, std::map<CString, TAValueSeries>> {
 public:
  int Initialize() override;
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  // "B", "S" and "B-S", one value per page slot.
  const std::map<CString, TAValueSeries>& GetSeries() const { return m_mapData; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }

 protected:
  explicit CTABuySellLinesPane(bool shortSale);

 private:
  std::vector<COLORREF> m_vecColor;
  bool m_bShort;
};

using CTAIndicator_MarginNetBuy = TAPaneRow<CTABuySellLinesPane, false>;
using CTAIndicator_ShortNetBuy = TAPaneRow<CTABuySellLinesPane, true>;
