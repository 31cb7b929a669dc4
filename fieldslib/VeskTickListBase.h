// What the tick and price-volume lists do alike as windows: columns kept in font units (set,
// reset, tracked as the user drags them), header drags refused, the redraw throttle with its
// timer, the one-second wait for the reference price, the thumb scroll by pixels and which scroll
// bars show. Each list says which of these it takes; every list's rows hold its font's whole
// cell, as the list base measures them. UI thread; the lists own their records.
#pragma once

#include <vector>

#include "CVeskAdvListCtrl.h"
#include "VeskTickListCore.h"

struct STickListColumn {
  const char* caption;
  int initialUnits;
  int defaultUnits;
};

// The shared behaviour a list takes, fixed at construction.
struct STickListTraits {
  UINT throttleTimer = 0;             // 0: every redraw at once
  const char* logName = nullptr;      // names the list in a failed-column log line
  bool thumbScroll = false;           // the scroll-bar thumb scrolls by pixels
  DWORD removeStyles = WS_HSCROLL | WS_VSCROLL;  // on every non-client size calculation
  DWORD addStyles = 0;
};

class CVeskTickListBase : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CVeskTickListBase)

 public:

  void SetDefFieldWidth();
  void SyncFieldWidth();
  const std::vector<int>& GetColumnUnits() const { return m_units; }
  // Throttled for lists with a throttle timer, at once for the others.
  void RedrawUIByRule();
  void ResetRedrawTimer() { m_throttle.Painted(this); }

 protected:
  CVeskTickListBase(const STickListColumn* columns, int count, const STickListTraits& traits);
  // The owner-drawn, owner-data report form the lists that create their own windows use.
  BOOL CreateTickReport(const RECT& rect, CWnd* parent, UINT id);

  // Inserts the columns at their initial widths; a failed insert is logged for named lists.
  void InitializeColumns();
  virtual void RedrawUI() = 0;
  // A timer that is not the throttle's.
  virtual void OnListTimer(UINT_PTR id);
  // TRUE when the record must wait for the reference price (the wait is then armed).
  BOOL DeferUntilReference(UINT timer);
  // Ends the wait and re-reads the commodity's own tick record.
  void EndReferenceWait(UINT timer, const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData&)>& deal);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnHdnItemchanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  uint32_t m_commodityId = 0xFFFFFFFFu;
  VeskTickList::SRefPrices m_prices;
  BOOL m_bWaitReference = FALSE;
  std::vector<int> m_units;

 private:
  std::vector<STickListColumn> m_columns;
  STickListTraits m_traits;
  VeskTickList::CRedrawThrottle m_throttle;
};
