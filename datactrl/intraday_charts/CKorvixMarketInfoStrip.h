// CKorvixMarketInfoStrip: the information strip across the top of the market charts: captions,
// the commodity's name, reference, latest figures and change, the leading indicator and its
// difference, total traded value, the feed time, the query line's readout and the predicted
// value, and the symbol a chart keeps over the daily clear. A value held by its chart window,
// used on that window's UI thread; it draws into the rectangle and device context it is given.
#pragma once

#include <cstdint>

#include "CVeskDisplay.h"
#include "platform/CString.h"
#include "platform/Gdi.h"

class CLineFont;
class CWnd;
namespace VeskDataGroup {
class CCommonPriceVolumeData;
class CSectorForeIndicatorData;
class CMarketBidAskCommonData;
}  // namespace VeskDataGroup

class CKorvixMarketInfoStrip {
 public:
  static constexpr int kRows = 3;
  static constexpr int kColumns = 6;

  // Captions, styles, colours and column widths (once, when the chart's window is made).
  void InitInfoSetting(int marketType);
  void SetFiledsColor(int marketType);
  // Blanks the value cells; captions, the name and the feed time stay.
  void ClearInfoSetting();
  void SetInfoDisplay(DWORD row, DWORD column, CString text, DWORD color);
  // Drawn at once into a DC of the window, only while the strip is ready.
  void UpdateInfoDisplayField(CWnd* window, int row, int column);

  void SetName(const CString& name, int marketType);
  void SetReference(LONG reference, LONG dot, LONG divisor);
  // Latest index, change and total value from a price/volume record; the cells are repainted.
  // Without the reference the record's change was taken against zero: "-" stands in for it.
  void SetPriceVolume(CWnd* window, const VeskDataGroup::CCommonPriceVolumeData& record, LONG dot,
                      bool referenceKnown = true);
  void SetLeadingIndicator(CWnd* window, const VeskDataGroup::CSectorForeIndicatorData& record, LONG dot,
                           LONG divisor);
  // Formats the predicted value when element 6 changed; shown with the next paint of the chart.
  void UpdateMarketPredictValue(const VeskDataGroup::CMarketBidAskCommonData* record, DWORD mask);
  void ClearPredictValue() { m_strPredictValue.Empty(); }
  const CString& GetPredictValue() const { return m_strPredictValue; }
  // The query line's row: the time text, then the point's price, change against the reference
  // and traded value, or empty texts when no point was found. No repaint.
  void SetQueryLineRow(const CString& time, bool found, LONG close, int64_t value, LONG reference, LONG dot);
  void SetAPTime(CWnd* window, const CString& text);
  // The feed clock (system event 1, packed time in `value`); other events are ignored.
  void OnSysEvent(CWnd* window, WPARAM event, LPARAM value);
  // Fits the name cell's font to the width of `rect` from level 42 (or `largest`, the row's cell
  // height, when lower) down to 20, else `fallback`.
  void AdjustNameFontSize(CWnd* window, CLineFont& fonts, const CRect& rect, CFont* fallback, unsigned largest = 42);
  void SetInfoDisplayPercenttage() { m_dNameWidthRatio = 12.0 / 54.0; }
  void Draw(CDC* dc, const CRect& rect);

  void SetReady(BOOL ready) { m_bInfoReady = ready; }
  BOOL IsReady() const { return m_bInfoReady; }
  void SetFont(CFont* font) { m_InfoDisplay.SetFont(font); }
  // The cells laid out in the strip's rectangle before its next whole draw: a cell redrawn alone
  // after a resize (the name's font fit, a new figure) lands in the new layout, not the old one.
  void SetArea(const CRect& rect) { m_InfoDisplay.SetArea(rect); }
  CString GetCell(int row, int column) const;
  COLORREF GetCellColor(int row, int column) const;
  CFont* GetNameFont() const { return m_pNameFont; }

  // The daily clear: the symbol is kept per chart; a chart that never showed one comes back on
  // the weighted index.
  void SaveSymbol(UINT commodityId);
  UINT SavedCommodity() const;
  const CString& GetSavedSymbol() const { return m_strSavedSymbol; }

 private:
  void Repaint(CWnd* window, int row, int column);

  CVeskDisplay m_InfoDisplay;
  BOOL m_bInfoReady = FALSE;
  double m_dNameWidthRatio = 0.5;
  CString m_strPredictValue;
  CString m_strSavedSymbol = "^TSEWEI";
  CFont* m_pNameFont = nullptr;
};
