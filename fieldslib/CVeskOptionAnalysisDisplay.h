// The two-row strip above an option chain: the series' futures contract and its underlying with
// name, last price, change and change percent, the spread between the two prices with the
// underlying's historical volatility, and the days to expiry with the risk-free rate. A window
// owning a cell grid it fills itself. UI thread; owned by the option panel, ends with its window
// (unsubscribing then).
#pragma once

#include <map>

#include "CVeskDisplay.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "platform/Wnd.h"

class CVeskCommodity;

class CVeskOptionAnalysisDisplay : public CWnd {
 public:
  ~CVeskOptionAnalysisDisplay() override;

  void InitFieldDisplay(int gridLines);
  void SetFont(CFont* font, int redraw);
  void SetShowDummyFieldEnable(int show) { m_bShowDummy = show; }
  void SetFontModuleDefined(int defined) { m_bFontModuleDefined = defined; }
  void SetUnderlyingCommodityId(unsigned id);
  void SetFutureCommodityId(unsigned id, int scale);
  void ClearFieldDisplay();
  void ChangeLayoutColor();
  void UpdateFieldData();
  void UpdateHVField();
  void UpdateInfoDisplayField(int row, int column);

  CVeskDisplay& GetDisplay() { return m_display; }
  // The cell of an item (row << 16 | column), -1 when the item is not placed.
  long GetItemCell(int item) const;
  CString GetItemText(int item) const;
  COLORREF GetItemTextColor(int item) const;

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void AdjustField(int width);
  void ShowStaticField();
  void UpdateFutureStaticField();
  void UpdateUnderlyingStaticField();
  // The name cell `item` of commodity `id` in its market's colour; the commodity, or null with the
  // cell emptied when there is none.
  const CVeskCommodity* ShowNameItem(int item, unsigned id);
  void RedrawFutureDynamicField();
  void RedrawUnderlyingDynamicField();
  // The price, change and change-percent cells of commodity `id` (items `first`, `first` + 2 and
  // `first` + 4), then the spread.
  void RedrawDynamicField(unsigned id, int first);
  void ShowDeviationField(int item, long dot);
  void SetItem(int item, const CString& text, COLORREF textColor, COLORREF background, bool withText = true);
  void SetItemFromField(int item, const CVeskFieldsClass* field, uint32_t commodity);
  void RedrawItem(int item);
  void Unsubscribe(unsigned& commodity);
  void Subscribe(unsigned commodity);

  CVeskDisplay m_display;
  unsigned m_futureId = 0xFFFFFFFFu;
  unsigned m_underlyingId = 0xFFFFFFFFu;
  long m_lastFuturePrice = -1;
  long m_lastUnderlyingPrice = -1;
  int m_nScale = 0;
  int m_bShowDummy = 1;
  int m_bFontModuleDefined = 0;
  CVeskFieldsClass* m_pTradePrice = nullptr;
  CVeskFieldsClass* m_pDiffPrice = nullptr;
  CVeskFieldsClass* m_pDiffPercent = nullptr;
  std::map<int, long> m_placement;
};
