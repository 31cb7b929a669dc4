// CKorvix5PVData: the five best bid and ask levels of one commodity side by side, with volume bars,
// markers where a bid meets the day's low or an ask the day's high, a header of the summed volumes
// and the trading-state word, the inner/outer volume strip at the bottom and, on the futures
// markets, a sixth row of the virtual best bid and ask. Quote bursts redraw at most once per
// five-level redraw interval, counted from the last paint. UI thread; a child of its panel, ending
// with its window.
#pragma once

#include <cstdint>

#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "CVeskDisplay.h"
#include "CVeskInnerOuterVolume.h"
#include "EMarketType.h"
#include "VeskTickListCore.h"

namespace VeskDataGroup {
class CBest5AskBidPriceVolumeData;
class CCommonPriceVolumeData;
class CCommonPassivatePriceVolumeData;
class CAskBidPriceVolumeDataEx;
}  // namespace VeskDataGroup

class CKorvix5PVData : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CKorvix5PVData)
 public:
  static constexpr UINT kRedrawTimer = 999;

  CKorvix5PVData();
  ~CKorvix5PVData() override;

  BOOL SetCommodityID(UINT commodityId) override;

  void ShowEmptyUI();
  void SetIsShow5PVByMarket(int show) { m_bShowByMarket = show; }
  void SetIsShowInOut(int show);
  void SetEdgeColor(COLORREF color) { m_crEdge = color; }
  void SetKeepWidthLeftRate(int rate) { m_nKeepWidthLeftRate = rate; }
  void SetRowCountByMarket(EMarketType market);
  void UpdateBuyInfo(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD mask);
  void UpdateSellInfo(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD mask);

  int GetDisplayMode() const { return m_nDisplayMode; }
  int GetRowCount() const { return m_nRowCount; }
  // The least client height at which every level's row holds a text of `cell` pixels whole.
  int LeastHeightFor(int cell) const;
  int GetTradePriceRow() const { return m_nTradePriceRow; }
  const CString& GetTradingStateText() const { return m_strState; }
  CVeskInnerOuterVolume& GetInOutStrip() { return m_inOut; }

 protected:
  void ClearData();
  int CheckIsOnlyInOutDisplayByMarket(EMarketType market) const;
  void RedrawUIByRule();
  void ResetRedrawTimer();
  void UpdateBuyData() { UpdateSide(true); }
  void UpdateSellData() { UpdateSide(false); }
  void UpdateSide(bool bid);
  void UpdateSixthRow();
  void SetFieldDataVolString(int row, int column, const CString& text, BOOL left, const CString& widthTemplate,
                             const CString& unit, int emphasis);
  void SetFieldDataPriceString(int row, int column, const CString& text, int status, int sideFlag,
                               const CString& widthTemplate, int emphasis, BOOL marketPrice);
  void UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD mask);
  void UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void UpdateCommonAskBidPriceVolumeDataEX(const VeskDataGroup::CAskBidPriceVolumeDataEx* record, DWORD mask);
  void UpdateWarningString();
  void PaintBuySellDisplay(CDC& dc, const CRect& rect);
  void Paint5PVDataWithInOut(CDC& dc, const CRect& client);
  void PaintOnly5PVData(CDC& dc, const CRect& client);
  void PaintDepartLine(CDC& dc, int left, int top, int right, int bottom);
  void PaintTradePriceEdge(CDC& dc);

  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void OnSubscribed() override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // A short volume text with its unit and emphasis; long ones lose their separators.
  CString VolumeText(int64_t volume, int flag, CString& unit, int& emphasis) const;
  CString LevelPriceText(LONG price, int status, bool shorten, int& emphasis) const;
  // A level's volume text, its separators dropped when longer than six characters.
  CString LevelVolumeText(int64_t volume, int flag, CString& unit, int& emphasis) const;
  // A level's price text with its status; a market-price order takes the side's status.
  CString LevelPriceCell(LONG price, bool bid, bool shorten, int& status, int& emphasis, BOOL& marketPrice) const;
  void PlaceStrip();
  // The level grid's font for rows of `rowHeight`: the host's font while its cell fits a row's
  // text box, else the line font's level that does (no smaller than a readable floor).
  CFont* LevelFontForRows(CDC& dc, int rowHeight);

  CLineFont m_lineFont;
  CFont* m_pHostFont = nullptr;  // the font the host gave; the line font owns the fitted ones
  CVeskDisplay m_levelGrid;
  CVeskDisplay m_headerGrid;
  CVeskInnerOuterVolume m_inOut;
  COLORREF m_crEdge = RGB(60, 60, 60);
  COLORREF m_crLightRed = RGB(255, 102, 102);
  COLORREF m_crLightGreen = RGB(80, 255, 80);
  COLORREF m_crDarkRed = RGB(102, 0, 0);
  COLORREF m_crDarkTeal = RGB(0, 64, 64);
  LONG m_lRefPrice = VeskTickList::kNoValue;
  LONG m_lCeilingPrice = VeskTickList::kNoValue;
  LONG m_lFloorPrice = VeskTickList::kNoValue;
  LONG m_lTradePrice = VeskTickList::kNoValue;
  int m_nTradePriceRow = -1;
  LONG m_lDot = 0;
  LONG m_lDivisor = 1;
  // Summed in 64 bits: five large levels must not wrap.
  int64_t m_bidTotal = 0;
  int64_t m_askTotal = 0;
  // Part of the display's state; the paint and the strip keep their own insets.
  [[maybe_unused]] int m_nTopMargin = 2;
  [[maybe_unused]] int m_nBottomMargin = 2;
  int m_nKeepWidthLeftRate = 0;
  LONG m_lHighPrice = VeskTickList::kNoValue;
  LONG m_lLowPrice = VeskTickList::kNoValue;
  LONG m_askVolumes[5]{};
  LONG m_askPrices[5]{};
  LONG m_bidVolumes[5]{};
  LONG m_bidPrices[5]{};
  LONG m_sixthAskVolume = 0;
  LONG m_sixthAskPrice = VeskTickList::kNoValue;
  LONG m_sixthBidVolume = 0;
  LONG m_sixthBidPrice = VeskTickList::kNoValue;
  int m_nRowCount = 5;
  EMarketType m_eMarket = eMarketNone;
  BOOL m_bFuturesOptions = FALSE;
  int m_nDisplayMode = 0;
  BOOL m_bShowByMarket = FALSE;
  int m_nStripHeight = 18;
  BOOL m_bShowInOut = TRUE;
  CString m_strState;
  COLORREF m_crStateText = 0;
  COLORREF m_crStateBk = 0;
  VeskTickList::CRedrawThrottle m_redraw;
};
