// CVeskPriceVolumeChart: the intraday price-volume chart of one commodity (with up to three
// appended ones on a common percentage scale): a price curve over a time axis with one-minute
// volume bars beneath it, kept current from the data library's records. Every intraday chart is
// built on it; what they change is given by its policy and its virtual hooks. It draws into
// three cached layers (base, data, query line) composed on paint with the layout background as
// the transparent key. UI thread; a child window owned by its creator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskBaseBar.h"
#include "CVeskBaseCurve.h"
#include "CVeskFieldDisplay.h"
#include "platform/Controls/CommonControls.h"
#include "IntradayChartMath.h"
#include "platform/Gdi.h"

namespace VeskDataGroup {
enum EDataGroupType : int32_t;
class CBaseDataLock;
class CCommonAskBidPriceVolumeData;
class CVeskDataMergeCommonAskBidPriceVolumeData;
}  // namespace VeskDataGroup
class CVeskCommodity;
class CKorvixDrawButton;
class CVeskMemDC;

class CVeskPriceVolumeChart : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CVeskPriceVolumeChart)
 public:
  static constexpr UINT kRedrawTimer = 25011;
  static constexpr size_t kMaxItems = 4;

  enum EnRangeScale : int { eLimitRange = 0, eDayRange = 1 };

  struct SCurveItem {
    UINT dwCommodityID = kNoCommodity;
    int eMarketType = 25;
    int eDataGroup = 22;
    int nDot = 0;
    LONG lRefPrice = IntradayChart::kNoPrice;
    LONG lCeilingPrice = IntradayChart::kNoPrice;
    LONG lFloorPrice = IntradayChart::kNoPrice;
    LONG lOpenPrice = IntradayChart::kNoPrice;
    BOOL bAssignPrice = FALSE;
    LONG lOpenTime = 0;
    LONG lCloseTime = 0;
    BOOL bOpenAsRef = FALSE;
    BOOL bAssumedRef = FALSE;
    LONG lMergeStartTime = 0;  // international: the open in the market's own time
    std::vector<CVeskBaseCurve::STickPrice> vecPrice;
    LONG lStartTime = 0;
    LONG lEndTime = 0;
    LONG lDisplayMin = 0;
    LONG lDisplayRef = 0;
    LONG lDisplayMax = 0;
    LONG lExtCloseTime = 0x7FFFFFFF;
    CVeskBaseCurve::SDrawRange DrawRange() const {
      return {lStartTime, lEndTime, lDisplayMin, lDisplayRef, lDisplayMax, lExtCloseTime};
    }
  };

  // What the charts built on this frame change.
  struct SPolicy {
    const char* windowName = "VeskPriceVolumeChart";
    int limitUpThousandths = 1070;
    int limitDownThousandths = 930;
    IntradayChart::SHighLowRule highLow{50, 100};
    bool throttled = true;          // else every tick redraws at once
    bool stateBars = true;          // rise/fall state and trade-unit scaling of the bars
    bool international = false;     // international profile times, merge and series
    bool appendable = true;         // appended commodities and CDP lines
    // A cell chart: the price part over 5/9 of the height, margins in the small font's units,
    // no query line, no range switch, no messages to the parent, grid texts not by commodity.
    bool small = false;
    bool nameLabel = false;         // the "( symbol )   name" label at the top
    bool anyMarket = false;         // an international chart that shows commodities of every market
    int highLowStyle = 0;           // 0 frame, 1 small chart, 2 index chart: where the high/low texts sit
    bool queryReadoutBox = true;    // the query line's readout box over the curve
    const char* logTag = "[F7]";    // before the chart's lines in the data library's log
    bool crossLineNotice = true;    // the query line's minute sent to the parent
    bool zeroTimesGoOn = false;     // a cell that may still be waiting for its hours lays out 0-0
    bool gridTopTwoThirds = false;  // the price grid starts two thirds of the top margin down
    int separatorBelow = 0;         // the line across the price area, this far below its bottom
    bool scaleAwaitsReference = false;  // no price scale before the main item's reference comes
    // The stock chart's own parts: whole/odd-lot buttons, display fields, status texts, the
    // range-switch tip and the append candidates.
    bool stockExtras = false;
  };

  // A commodity the user may append (the major indices).
  struct SAppendItem {
    CString strName;
    UINT dwCommodityID = kNoCommodity;
  };
  enum EStockUnitMode : int { eUnitNone = 0, eUnitStock = 1, eUnitOdd = 2 };
  static constexpr UINT kStockButtonId = 999;
  static constexpr int kStockOddButtonHeight = 24;
  static constexpr UINT kOddButtonId = 1000;

  CVeskPriceVolumeChart();
  ~CVeskPriceVolumeChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL IsValidCommodityID() const { return Item(0).dwCommodityID != kNoCommodity; }
  virtual void UnregisterTrigger();

  // Range, switches and the query line.
  virtual void SetPriceRangeScale(EnRangeScale scale);
  EnRangeScale GetDisplayRangeScale() const { return m_eRangeScale; }
  void ShowHighLowPrice(BOOL show);
  BOOL IsShowHighLowPrice() const { return m_bShowHighLowPrice; }
  void ShowAvgPriceLine(BOOL show);
  void SetAvgPriceLine(BOOL show);
  BOOL IsShowAvgLine() const { return m_bShowAvgLine; }
  BOOL IsShowQueryLine() const { return m_bShowQueryLine; }
  BOOL IsAssignPrice() const { return Item(0).bAssignPrice; }
  void HideQueryLine();
  void MoveCursorLineHome();
  void MoveCursorLineEnd();
  void MoveCursorLineLeft();
  void MoveCursorLineRight();

  // Appended commodities and CDP lines.
  void AppendStock(UINT commodityId);
  void RemoveStocks(BOOL all, int index);
  int GetIsStockAppended(UINT commodityId) const;
  BOOL HaveAppendStocks() const { return m_vecCurveItem.size() > 1; }
  BOOL IsCanAppendOtherStock() const;
  BOOL DisableAppendStocks() const { return !IsValidCommodityID() || m_vecCurveItem.size() > 3; }
  // The names of the appended commodities that exist, in item order.
  void GetAppendStocks(std::vector<CString>& names) const;
  // The append candidates; FALSE (and nothing copied) when there are none.
  BOOL GetAppendList(std::vector<SAppendItem>& items) const;
  // Appends (TRUE) or removes (FALSE) the main market index.
  void SetAppendTwIndex(BOOL append);
  // Index of the appended main market index, 0 when it is not appended.
  int GetOverLapTwIndexID() const;
  // Asks the user for a commodity with the stock search dialog and appends it.
  void CallForOverlap();
  int GetStockUnitMode() const;
  // The display fields' column widths in characters and the fields' row.
  const std::vector<int>& GetFieldWidths() const { return m_vecFieldWidth; }
  const CVeskFieldDisplay& GetFieldDisplay() const { return m_FieldDisplay; }
  CRect GetFieldRect() const { return m_rcField; }
  // The chart area between the side margins, over the client's whole height.
  void GetChartRect(RECT* out) const;
  // The client area less the four margins: where the price and volume parts lie.
  CRect GetChartArea() const;
  // Whether the range-switch tip is active (the mouse over the switch).
  BOOL IsRangeTipActive() const { return m_bRangeTipActive; }
  // Volume bars by ratio; the emerging and Hong Kong and mainland markets never use it.
  void ShowLogRatio(BOOL on);
  BOOL IsLogRatio() const { return m_bLogRatio; }
  void SetCDPValues(LONG cdp, LONG ah, LONG nh, LONG nl, LONG al);
  void ShowCDPLines(BOOL show);
  BOOL IsShowCDPLines() const { return m_bShowCDPLines; }

  // What the chart holds, for its owner and its tests.
  const std::vector<SCurveItem>& GetItems() const { return m_vecCurveItem; }
  const std::vector<CVeskBaseBar::STickVolume>& GetVolumes() const { return m_vecVolume; }
  const std::vector<CVeskBaseCurve::STickPrice>& GetAvgPrices() const { return m_vecAvgPrice; }
  const std::vector<LONG>& GetGridPrices() const { return m_vecGridPrice; }
  int64_t GetMaxVolume() const { return m_llMaxVolume; }
  LONG GetStartTime() const { return m_lStartTime; }
  LONG GetEndTime() const { return m_lEndTime; }
  LONG GetOffsetMinTick() const { return m_nOffsetMinTick; }
  LONG GetExtCloseTime() const { return m_lExtCloseTime; }
  const std::vector<CVeskBaseChart::STimeString>& GetTimeStrings() const { return m_vecTimeString; }
  int GetSessionMinutes() const { return m_nSessionMinutes; }
  int GetQueryIndex() const { return m_nQueryIndex; }
  UINT GetRedrawCount() const { return m_nDataRedraws; }
  Gdiplus::ARGB GetAppendColor(size_t index) const;
  // The layers' bitmaps (null before the first paint).
  HBITMAP GetBaseLayer() const { return static_cast<HBITMAP>(m_bmpBase.GetSafeHandle()); }
  HBITMAP GetDataLayer() const { return static_cast<HBITMAP>(m_bmpData.GetSafeHandle()); }
  HBITMAP GetQueryLayer() const { return static_cast<HBITMAP>(m_bmpQuery.GetSafeHandle()); }
  // Whether the last query-line readout took the small font (a short chart area).
  BOOL IsReadoutSmallFont() const { return m_bReadoutSmallFont; }
  // The inner price area of the last drawing.
  CRect GetPriceArea() const { return m_rcPriceArea; }
  const CString& GetStockName() const { return m_strStockName; }
  BOOL IsReady() const { return m_bReady; }
  int GetLeftCharCount() const { return m_nLeftCharCount; }
  const SCurveItem& GetItem() const { return Item(0); }
  const CVeskBaseCurve& GetPriceChart() const { return m_PriceChart; }

 protected:
  explicit CVeskPriceVolumeChart(const SPolicy& policy);
  // What the market index charts share: the index's ±3.5 % limits and high/low rule, the high
  // and low texts placed as on an index chart, no appended commodities, and the query line's
  // readout shown by the chart's own strips, not sent to the parent.
  static SPolicy IndexChartPolicy(const char* windowName);

  const SCurveItem& Item(size_t i) const { return m_vecCurveItem[i]; }
  // Until the main item's reference arrives its range is laid about zero, and the lower half of a
  // price scale would be labelled with negative prices: the index charts and the titled cells draw
  // no scale before it.
  bool AwaitsReference() const { return Item(0).lDisplayRef <= 0; }
  CVeskCommodity* GetMainVeskCommodity() const;

  // Data side.
  virtual void RegisterTrigger(UINT commodityId);
  void InitializeRegisterData(UINT commodityId);
  void DoRegister(UINT commodityId);
  void DoUnRegister(UINT commodityId);
  void Subscribe(UINT commodityId, bool on);
  // The window's notices of these groups for a commodity taken (or dropped), in the order given.
  void SetTriggers(UINT commodityId, std::initializer_list<VeskDataGroup::EDataGroupType> groups, bool on);
  // What UnregisterTrigger drops once no curve shows the main commodity any more.
  virtual void DropSubscriptions(UINT commodityId) { DoUnRegister(commodityId); }
  virtual void UpdatePassivateData(size_t index);
  virtual void GetOpenCloseTime(UINT commodityId);
  // The main commodity's hours read again after a notice of them: the axis follows a change.
  void TakeSessionTimesAgain();
  // The session on the axis: one that closes past midnight starts at 0 and the offset keeps its
  // real opening minute.
  void SetSessionTimes(SCurveItem& item, LONG open, LONG close);
  // The curve bound to the commodity's tick data, its decimals and divisor.
  void BindCurveItem(SCurveItem& item, UINT commodityId, CVeskCommodity& commodity);
  // The small charts' empty picture: no commodity, no subscriptions, the slots forgotten.
  void ShowEmptyUI();
  // The small charts' name label of the commodity being registered.
  void SetNameLabel(UINT commodityId);
  void DrawNameLabel(CDC& dc, const CRect& client);
  // The cell charts' top and bottom price texts: the layout's colours for the limit range,
  // layout colour 5 for the day range.
  void ColourRangeTexts(EnRangeScale scale);
  virtual BOOL IsNeedCutCloseTime() const;
  void SetMarketParameter(LONG open, LONG close, BOOL add);
  void ChangeTimeRange(LONG start, LONG end);
  virtual void SetTimeData(LONG first, LONG last);
  void SetTimeGridData(LONG first, LONG last);
  void UpdateChart();
  void UpdateChartByRule();
  void RePaintChart();
  void RedrawAtOnce();
  virtual void GetPriceVolumeData();
  void ChooseDisplayRange(LONG high, LONG low);
  // The limits widened to the day's high and low where those are known, then the range shown.
  void WidenLimitsAndChooseRange(LONG high, LONG low);
  // The reference, limits and open a passivated-data notice names, into the first curve (and,
  // with `sessionTimes`, its new trading hours), and the data to be reloaded; false when the
  // commodity holds no such data.
  bool TakePassiveNotice(UINT commodityId, uint32_t mask, bool sessionTimes = false);
  // A minute's volume bar from a merged period.
  template <class Period>
  static CVeskBaseBar::STickVolume MinuteBar(LONG time, const Period& period, int64_t volume) {
    CVeskBaseBar::STickVolume bar;
    bar.lTime = time;
    bar.llVolume = volume;
    bar.llInnerVolume = period.InnerVolume;
    bar.llOuterVolume = period.OuterVolume;
    bar.llOtherVolume = period.NonConfirmVolume;
    bar.nInnerCount = period.InnerCount;
    bar.nOuterCount = period.OuterCount;
    return bar;
  }
  // A bar's state: 0 after a rise, 1 after a fall, the last one while the close stands still.
  static LONG NextBarState(LONG lastClose, LONG& previousClose, LONG& state);
  // The largest bar after the tick size is known.
  void MeasureVolumes();
  // The volume axis from 0 to top, clamped at the extended close.
  void SetVolumeRange(int64_t top);
  // The minute slot under a pixel of the time axis.
  int IndexOfX(int x) const;
  // The slot the mouse's query line takes: the one under it, the first left of the opening or the
  // last right of the data; false between the data's end and the session's.
  bool QuerySlotUnder(int x, int& index) const;
  // Ready again after a registration: everything drawn anew, the query line where it was.
  void RedrawRegistered();
  // Shows the query line at a point inside the chart and the axis; false when the point is not.
  bool StartQueryLine(CPoint point);
  // Follows another chart's query line (a negative pixel hides it); a chart's own notice, passed
  // round by its host, is ignored.
  LRESULT FollowQueryLineNotice(WPARAM wParam, LPARAM lParam);
  // Tells the parent where the query line went (`x`, -1 when it went away), with this chart's
  // identifier, for a host that passes it to its other charts.
  void SendQueryLineNotice(UINT message, LPARAM x);
  // Both charts' labels in the program's small font, where the program has its fonts.
  void UseSmallChartFont();
  void GetReasonablePricesData(int steps);
  // The grid lines and their prices over `area` at the levels GetReasonablePricesData chose.
  void DrawGridPrices(CDC& dc, const CRect& area, UINT commodityId);
  // No throttled redraw is pending and the next one is due at once.
  void StopRedrawTimer();
  // The commodity's limits, or ±3.5 % of the reference (truncated) when `estimate`.
  static void TakeLimits(SCurveItem& item, LONG ceiling, LONG floor, bool estimate);
  // The commodity's reference (0 when it has none) and limits, estimated where it gives none.
  static void TakeCommodityPrices(SCurveItem& item);
  // A further curve of a commodity's ticks over its own session and after-close minutes.
  static SCurveItem AppendCurveItem(UINT commodityId, CVeskCommodity& commodity);
  // A minute's price point from its merged open, high, low and close; an open of 0 where the close
  // is not 0 is none.
  static CVeskBaseCurve::STickPrice MakePoint(LONG time, const CVeskBaseCurve::SPrice& price);
  using TicksLock = std::unique_ptr<VeskDataGroup::CBaseDataLock>;
  // A commodity's ticks, pinned and locked in `lock` for as long as it holds them; null without any.
  static const VeskDataGroup::CCommonAskBidPriceVolumeData* LockTicks(UINT commodityId, TicksLock& lock);
  // The main series emptied (curve, bars, average line and their scale) and its ticks locked in
  // `lock` with their count taken; null without any.
  const VeskDataGroup::CCommonAskBidPriceVolumeData* RestartMainSeries(TicksLock& lock);
  // The commodity's limits into the curve, or estimated from the reference where it gives none or `estimate`.
  void TakeOrEstimateLimits(SCurveItem& item, CVeskCommodity* commodity, bool estimate) const;
  // Time labels on the hour and the half hour, written as the hour and :00 or :30.
  void SetHalfHourTimeData(LONG first, LONG last);
  void AdjustIsChartInvaliadYMin();
  void GetTickSize();
  void CalcDataTickSize(LONG time);
  void GetAppendCurveData(size_t index);
  void SetMarketIndexValue(BOOL value);
  int64_t ScaledVolume(int64_t volume) const;
  // Every time taken from the international profile or the merge passes through here.
  virtual LONG DisplayTime(LONG packed) const { return packed; }
  virtual const VeskDataGroup::CVeskDataMergeCommonAskBidPriceVolumeData* Merge(
      const VeskDataGroup::CCommonAskBidPriceVolumeData& record, const SCurveItem& item) const;
  void RegisterAppendTrigger(UINT commodityId);
  void UnregisterAppendTrigger(size_t index);
  void RemoveAllAppenedData();

  // Drawing side.
  virtual void SetChartColors();
  // What the market charts' colours differ in: palette entries of the axes and the price chart's
  // special line, the price chart's default texts and the volume chart's special line.
  struct SMarketColours {
    uint32_t frame;
    uint32_t defaultText;
    uint32_t barSpecialLine;
  };
  // The market charts' colours: the pens in the layout's x-line colour, the axes, texts and lines
  // in the palette's; the top and bottom texts as the range shown colours them.
  void SetMarketChartColors(const SMarketColours& colours);
  // The volume chart's grid lines in the layout's x-line colour and its bars in the layout's.
  void SetVolumeChartLinesAndBars();
  // The time, level and change of the day's high on the line of `lineHeight` pixels above `area`
  // and of its low on the line below it, in line-font level `level`, from `leftOffset` pixels
  // left of the area's middle; nothing without a reference.
  void DrawFixedHLPriceText(CDC& dc, const CRect& area, unsigned level, int lineHeight, int leftOffset);
  // A colour-scheme change: the bars and curves in the scheme's ARGB colours,
  // the outer and inner bars in the entries given.
  void TakeMarketSchemeColours(uint32_t outer, uint32_t inner);
  virtual void ReSetBmpDeflate();
  void SetLeftCharCount(int count);
  // The advance of the widest character of a scale label (digits and the point) in `font`, at
  // least half of `size`: a label box of so many of them holds the label as it is drawn.
  LONG ScaleCharWidth(CFont* font, LONG size);
  // The largest minute volume as the volume axis writes it: when it needs more characters than
  // the left margin holds, the margin grows and every layer is to be drawn again.
  bool WidenForLargestVolume();
  // An international chart's range about 0 (with a reference of 0) writes its lower labels with a
  // minus sign, a character more than the reference's text the margin was sized for: widens it to
  // hold the lowest; true when it did.
  bool WidenForNegativeScale();
  virtual void Layout(const CRect& client, CRect& price, CRect& volume) const;
  // Composes the layers laid out on `rect` (the client area); `area`, within it, is what is copied.
  void BindChart(CDC& dc, const CRect& rect);
  void BindChart(CDC& dc, const CRect& rect, const CRect& area);
  virtual void DrawBaseChart(CDC& dc, const CRect& rect);
  // The time labels' font, and whether the half-hour lines cross a price area this wide.
  virtual CFont* TimeLabelFont() { return m_policy.small && m_pChartFont ? m_pChartFont : &m_fontTime; }
  // The width of "0" and the cell height of `font` as this window draws it; empty without a font.
  CSize DigitCellOf(CFont* font);
  // The bottom margin the time labels need, never less than the layout's own.
  int TimeLabelMargin(int margin);
  virtual BOOL MinorTimeLines(const CRect&) const { return FALSE; }
  void ReDrawDataChart(CDC& dc, const CRect& rect);
  void DrawDataChart(CDC& dc, const CRect& rect);
  virtual void DrawPriceChart(CDC& dc, const CRect& price);
  virtual void DrawVolumeChart(CDC& dc, const CRect& volume);
  void DrawCDPPriceLine(CDC& dc, const CRect& area);
  void CheckDrawHighLowPriceText(CDC& dc, int centreX, const CRect& area);
  void DrawHighLowPriceText(CDC& dc, LONG price, bool high, int x, int y, bool leftHalf, const CRect& area);
  virtual void DrawQueryPriceLine(CDC& dc, const CRect& rect);
  void PaintCursorLineInfor(CDC& dc, const CRect& area);
  BOOL GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& volume,
                          CVeskBaseCurve::STickPrice& average) const;
  void CheckQueryLine();
  // A move of a shown line: the query layer drawn again and only where it was and is painted.
  void UpdateQueryLine();
  void SendQueryLineTime(LONG minutes);
  void ShowWarningStatusString(CDC& dc, const CRect& client);
  // The stock chart's own parts.
  void GetMajorIndexItem();
  void CreateStockOddButtons();
  void UpdateBtnStyle();
  BOOL GetIsHideStockOddBtn() const;
  void DrawStockOddBtn(const CRect& client, CVeskMemDC& dc, const CRect& area);
  void DoSwitchCommodity();
  void ShowSpecialStatusBase(CDC& dc, const CRect& status);
  void DrawPriceControlStatus(CDC& dc, const CRect& volume);
  // The appended curves' colours from the palette.
  void GetPreparedColor();
  // The stock chart's figures over the chart, and the international chart's.
  BOOL HasFieldStrip() const { return m_policy.stockExtras || (m_policy.international && !m_policy.small); }
  // The strip's background, grid lines and cells in the layout's colours.
  void ColourFieldStrip();
  void InitDisplayField();
  void SetFieldUnit(int type);
  void AdjustField(int clientWidth);
  void UpdateField(int group);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRedrawAll(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  SPolicy m_policy;
  std::vector<SCurveItem> m_vecCurveItem;
  CVeskBaseCurve m_PriceChart;
  CVeskBaseBar m_VolumeChart;
  IntradayChart::CTimeSlots m_slots;

  EnRangeScale m_eRangeScale = eLimitRange;
  BOOL m_bLogRatio = TRUE;
  BOOL m_bShowHighLowPrice = TRUE;
  BOOL m_bShowAvgLine = FALSE;
  BOOL m_bRedrawBase = TRUE, m_bRedrawData = TRUE, m_bRedrawQueryLine = TRUE;
  BOOL m_bReloadData = FALSE;
  BOOL m_bReady = FALSE;
  BOOL m_bShowQueryLine = FALSE;
  BOOL m_bValueMode = FALSE;
  BOOL m_bShortVolumeFormat = FALSE;
  BOOL m_bDestroyed = FALSE;
  BOOL m_bPriceStabilization = FALSE;
  BOOL m_bShowCDPLines = FALSE;
  bool m_bVolumeScaleShown = true;  // the volume pane has rows of its own in the left margin
  int m_nLeftCharCount = 8;
  CFont* m_pMeasuredScaleFont = nullptr;
  LONG m_nMeasuredScaleSize = 0, m_nScaleCharWidth = 0;
  LONG m_nPostCloseMinutes = 15;
  LONG m_nOffsetMinTick = 0;
  LONG m_nINTOffsetMinutes = 0;
  BOOL m_bTWTime = TRUE;  // international times shown in Taiwan time
  int m_nYGridCount = 10;
  int m_nVolumeGridCount = 6;
  int32_t m_nTickCount = 0;
  int m_nSessionMinutes = 0;
  int m_nDataMinutes = 0;
  BOOL m_bDataAfterClose = FALSE;
  int64_t m_llMaxVolume = 0;
  double m_dMaxRatio = 0;
  LONG m_lDisplayMax = 0, m_lDisplayRef = 0, m_lDisplayMin = 0;
  std::vector<LONG> m_vecGridPrice;
  LONG m_nDivisor = 1;
  int m_nOpenX = 0, m_nCloseX = 0, m_nDataEndX = 0;
  double m_dXStep = 0;
  std::vector<CVeskBaseBar::STickVolume> m_vecVolume;
  std::vector<CVeskBaseCurve::STickPrice> m_vecAvgPrice;
  std::vector<CVeskBaseChart::STimeLine> m_vecTimeGrid;
  std::vector<CVeskBaseChart::STimeString> m_vecTimeString;
  LONG m_lStartTime = 0, m_lEndTime = 0;
  LONG m_lDayEndTime = (23 << 16) | (59 << 8);
  LONG m_lExtCloseTime = 0x7FFFFFFF;
  std::vector<LONG> m_vecMinuteTime;  // minute ticks of the session, the after-close ones included
  UINT m_nTickTriggerCount = 0;
  DWORD m_nRedrawInterval = 1000;
  DWORD m_dwLastTriggerTick = 0, m_dwLastRedrawTick = 0;
  BOOL m_bRedrawTimerSet = FALSE;
  UINT m_nDataRedraws = 0;
  CVeskBaseBar::SDrawRange m_VolumeRange{};
  LONG m_lCDP[5];
  std::vector<Gdiplus::ARGB> m_vecAppendColor;
  LONG m_nLastQueryMinute = 0;

  // Layers and layout.
  CDC m_dcBase, m_dcData, m_dcQuery;
  CBitmap m_bmpBase, m_bmpData, m_bmpQuery;
  CBitmap *m_pOldBase = nullptr, *m_pOldData = nullptr, *m_pOldQuery = nullptr;
  CFont m_fontTime;
  CFont* m_pChartFont = nullptr;
  CFont m_fontGiven;  // the handle WM_VESK_SET_FONT gave, not owned
  int m_nLeftMargin = 0, m_nTopMargin = 0, m_nRightMargin = 2, m_nBottomMargin = 0;
  int m_nQueryIndex = -1;
  // The time axis' pixel span and the query line's pixel, for the charts that follow the mouse.
  int m_nAxisStartX = 0, m_nAxisEndX = 0;
  int m_nQueryX = 0;
  int m_nHighPointY = 0, m_nLowPointY = 0;
  CRect m_rcRangeSwitch;
  CRect m_rcPriceArea;
  CRect m_rcQueryDrawn;  // what the query layer's line and readout cover; empty when not known
  CRect m_rcQueryLayer;  // the area the query layer was last drawn for
  CRect m_rcQueryClear;  // set while the query layer is clear but for this part
  int m_nQueryPartialClears = 0;
  BOOL m_bReadoutSmallFont = FALSE;
  CLineFont m_LineFont{this, true, true};  // level fonts of the cell charts' labels and lines
  CString m_strStockName;
  BOOL m_bShowStockName = TRUE;

  // The stock chart's own parts.
  std::vector<SAppendItem> m_vecAppendItem;
  std::unique_ptr<CKorvixDrawButton> m_btnStock, m_btnOdd;
  std::vector<int> m_vecFieldWidth{7, 7, 7, 8};
  CVeskFieldDisplay m_FieldDisplay;
  CRect m_rcField;
  CRect m_rcStatusBase;
  CFont m_fontStatus, m_fontLarge;
  CToolTipCtrl m_ToolTip;
  BOOL m_bRangeTipActive = FALSE;
  int m_nLastMouseX = -1;
  DWORD m_dwLastQueryMoveTick = 0;
};
