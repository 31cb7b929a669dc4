// The institutional and broker statistic panes with bodies of their own: the foreign total
// holdings with the foreign net figure (CTAIndicator_ForeignHolding, "外總體庫存"), the foreign
// net buy with its buys and sells (CTAIndicator_ForeignNetBuy, "外資買賣超"), the three
// institutions' total with its parts (CTAIndicator_InstitutionalNetBuy, "三大法人買賣超"), the
// trust and dealer holdings with their day-to-day change (CTAIndicator_TrustHolding,
// CTAIndicator_DealerHolding) and the numbers of buying and selling brokers
// (CTAIndicator_BrokerCount, "券商買賣家數"). Figures of 0 are gaps. For the Taiwan indices the
// net figures of 302 and 305 are amounts shown in 億. UI thread; owned by the window.
#pragma once

#include <initializer_list>
#include <vector>

#include "CTAStatIndicatorBase.h"
#include "TAPaneRow.h"

// What the panes share: a statistic pane without decimals under its caption, the series it
// calculates (the first empty: nothing to draw), and with the hundred-millions flag the axis and
// query line values of an index in 億.
class CTAInstitutionPane : public CTAStatIndicatorBase {
 public:
  CTAInstitutionPane(const CTAInstitutionPane&) = delete;
  CTAInstitutionPane& operator=(const CTAInstitutionPane&) = delete;

  int Initialize() override;
  int IsCalcResultEmpty() override;
  void ClearDataContainer() override;
  void DrawQueryHLine(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;

 protected:
  explicit CTAInstitutionPane(const char* caption);
  // The pane's own series, the one that decides emptiness first.
  void KeepSeries(std::initializer_list<TAValueSeries*> series) { m_vecSeries = series; }
  void ClearSeries();
  // The series anew from the page's records: `fill` takes each slot's record; a slot without
  // one gets the no-value mark on each of the pane's series.
  template <class Fill>
  void FillSlots(Fill fill) {
    ClearSeries();
    for (long k = 0; k < m_nPerPageNum; ++k) {
      if (const _MarSt* r = GetStatRecord(m_nPosStart + k))
        fill(*r);
      else
        for (TAValueSeries* series : m_vecSeries) series->push_back(TAValue::kNoValue);
    }
  }

  int m_bHundredMillions = 0;

 private:
  const char* m_szCaption;
  std::vector<TAValueSeries*> m_vecSeries;
};

class CTAIndicator_ForeignHolding : public CTAInstitutionPane {
 public:
  CTAIndicator_ForeignHolding();

  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  const TAValueSeries& GetHolding() const { return m_deqHolding; }
  const TAValueSeries& GetNet() const { return m_deqNet; }

 private:
  TAValueSeries m_deqHolding;
  TAValueSeries m_deqNet;
  COLORREF m_clrLine = 0;
};

class CTAIndicator_ForeignNetBuy : public CTAInstitutionPane {
 public:
  CTAIndicator_ForeignNetBuy();

  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  // The net, buy and sell of each slot.
  const TAValueSeries& GetNet() const { return m_deqNet; }
  const TAValueSeries& GetBuy() const { return m_deqBuy; }
  const TAValueSeries& GetSell() const { return m_deqSell; }
  int GetIndexMode() const { return m_bHundredMillions; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }

 private:
  TAValueSeries m_deqNet;
  TAValueSeries m_deqBuy;
  TAValueSeries m_deqSell;
  std::vector<COLORREF> m_vecColor;
};

class CTAIndicator_InstitutionalNetBuy : public CTAInstitutionPane {
 public:
  CTAIndicator_InstitutionalNetBuy();

  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  const TAValueSeries& GetTotal() const { return m_deqTotal; }
  const TAValueSeries& GetForeign() const { return m_deqForeign; }
  int GetAmountMode() const { return m_bHundredMillions; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }

 private:
  TAValueSeries m_deqTotal;
  TAValueSeries m_deqForeign;
  TAValueSeries m_deqTrust;
  TAValueSeries m_deqDealer;
  std::vector<COLORREF> m_vecColor;
  uint32_t m_nLastCommodity = 0xFFFFFFFFu;
  int m_nMarketType = 0;
};

// The holdings of the investment trusts (307, which also marks corrected days) or of the dealers
// (308), with the day's change.
class CTAHoldingPane : public CTAInstitutionPane {
 public:
  const std::vector<int>& GetCorrected() const { return m_vecCorrected; }
  const TAValueSeries& GetHolding() const { return m_deqHolding; }

  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

 protected:
  explicit CTAHoldingPane(bool trust);

 private:
  TAValueSeries m_deqHolding;
  std::vector<int> m_vecCorrected;
  COLORREF m_clrLine = 0;
  bool m_bTrust;
};

using CTAIndicator_TrustHolding = TAPaneRow<CTAHoldingPane, true>;
using CTAIndicator_DealerHolding = TAPaneRow<CTAHoldingPane, false>;

class CTAIndicator_BrokerCount : public CTAInstitutionPane {
 public:
  CTAIndicator_BrokerCount();

  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void LoadParameter() override;

  // The difference, buyers and sellers of each slot.
  const TAValueSeries& GetDifference() const { return m_deqDiff; }
  const TAValueSeries& GetBuyers() const { return m_deqBuyers; }
  const TAValueSeries& GetSellers() const { return m_deqSellers; }
  const std::vector<COLORREF>& GetColours() const { return m_vecColor; }

 private:
  TAValueSeries m_deqDiff;
  TAValueSeries m_deqBuyers;
  TAValueSeries m_deqSellers;
  std::vector<COLORREF> m_vecColor;
};
