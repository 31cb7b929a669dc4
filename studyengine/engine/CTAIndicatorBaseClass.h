// CTAIndicatorBaseClass: one horizontal strip (pane) of the technical-analysis window. The base
// owns what every indicator shares: the rectangles, the page of bars and the scale, the grid,
// axis and caption furniture, the query line and the bar information, fonts, colours and modes.
// The history records live in the three container bases; the indicators add their parameters,
// calculation and painting. Created by CTAIndicatorMgr, owned by the window until
// DestoryIndicator; UI thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "HistoryPeriods.h"
#include "HistoryRecords.h"
#include "KorvixTATypes.h"
#include "CTAObject.h"
#include "TAValueSeries.h"
#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CBaseDataMemory;
class CVeskSetting;
class CKorvixDrawButton;
class CVeskMemDC;
class CWnd;

// Messages a pane sends to its parent window.
constexpr UINT WM_TA_AUTO_PASTE_POINT = 21507;  // lParam: a record index
constexpr UINT WM_TA_LOCK_CURSOR = 21520;
constexpr UINT WM_TA_UNLOCK_CURSOR = 21521;

enum EIndicatorDataType : int { IDT_PRICE = 0, IDT_STATISTIC = 1, IDT_PRICE_STATISTIC = 2 };
// The left information column: 0 narrow (150 pixels), 1 wide with two columns (250 pixels).
enum ELeftKBarDOHLShowType : int { LKS_NARROW = 0, LKS_WIDE = 1 };
enum ERegionHLPriceMode : int { RHL_ALL = 0, RHL_PAGE_ONLY = 1, RHL_NONE = 2 };
enum EScSign : int { SC_RISE = 0, SC_FALL = 1 };
enum EIndicatorDrawOHLC : int {
  IDO_OPEN = 0,
  IDO_HIGH = 1,
  IDO_LOW = 2,
  IDO_CLOSE = 3,
  IDO_CHANGE = 4,
  IDO_VOLUME = 5,
  IDO_PERCENT = 6,
};

// One item of a caption line or of the left information column: a label, its value text, the
// colour of both (a left-column value may have its own), and the sign against the slot before
// (-1 none; kUnchangedSign: a left-column row writes "-" in the sign's place). In the left
// column an item may name its row (-1: its place among the items), which places its cell in the
// wide column and is cut by the row count; and it may fill the row first.
struct STACaptionItem {
  static constexpr int kUnchangedSign = 2;
  CString label;
  CString value;
  COLORREF color = 0;
  int sign = -1;
  COLORREF valueColor = CLR_INVALID;
  int row = -1;
  COLORREF rowFill = CLR_INVALID;
};

class CTAIndicatorBaseClass {
 public:
  enum EKMode : int { KM_AVERAGE = 0, KM_BBAND = 1, KM_BOTH = 2 };

  CTAIndicatorBaseClass();
  virtual ~CTAIndicatorBaseClass();
  CTAIndicatorBaseClass(const CTAIndicatorBaseClass&) = delete;
  CTAIndicatorBaseClass& operator=(const CTAIndicatorBaseClass&) = delete;

  // ---- virtual operations, in the order the window's contract fixes ----
  virtual int Initialize();
  virtual int Finalize();
  virtual void SetTimeRegion(OrderType::ETimeRegion region);
  virtual int IsCalcResultEmpty() = 0;
  virtual int GetFlagPoint(long index, CPoint& point);
  virtual void SetHistoryData(CBaseDataMemory* memory, EStdHistory period);
  virtual void ResetParameter();
  virtual void DrawIndicator(CDC* dc) = 0;
  virtual void DrawQueryHLine(CDC* dc);
  virtual void DrawQueryHLineConvertT(CDC* dc, int unit, int formatType, int64_t multiplier);
  virtual void SetQueryHLinePos();
  virtual void ShowMouseMoveTag_Date(CDC* dc, CPoint point);
  virtual long QueryHisDataPosition(uint64_t packedTime);
  virtual int CalcRangeAVGVolPrice(long first, long last, CString& range, CString& averageVolume,
                                   CString& averagePrice);
  virtual int GetQueryLineDateString(CString& text, int shortForm);
  virtual int GetQueryLineOHDCData(sRealTimeInfo& info);
  virtual int GetExPortTAData(std::vector<CString>& rows);
  virtual int GetExPortMarData(std::vector<CString>& rows);
  virtual void DrawGrid(CDC* dc);
  virtual void DrawPriceData(CDC* dc);
  virtual void DrawPriceDataConvertT(CDC* dc, int unit, int formatType, int64_t multiplier);
  virtual void DrawName(CDC* dc);
  virtual void DrawDateScale(CDC* dc) = 0;
  virtual void DrawScSign(CDC* dc, CRect rect, EScSign sign, COLORREF color);
  virtual void DrawQueryOHDC(CDC* dc) = 0;
  virtual void DrawQueryBarInfo(CDC* dc) = 0;
  virtual uint64_t GetHistoryDataTime(long index);
  virtual long GetHistoryDataFlag(long index);
  virtual void CalcRangerLimit();
  virtual void Calculate() = 0;
  virtual void ClearDataContainer();
  virtual void LoadParameter() = 0;
  virtual void CalcRecoveryDividend();
  // Whether the date tags of the last pass still hold for the records and page of this one
  // (a live tick that left the bar count, the page and the bar times as they were).
  virtual bool DateTagsStillHold() { return false; }
  // The pen position at which the caption line stops listing items.
  virtual long CaptionLineStop() const { return m_nDataWidth - 100; }

  // ---- life cycle and set-up ----
  void SetParent(CWnd* parent) { m_pParent = parent; }
  CWnd* GetParent() const { return m_pParent; }
  int SetConfigFieldPath(const char* path);
  CString GetConfigFieldPath() const { return m_strConfigPath; }
  void SetIndicatorType(EIndicatorType type) { m_eIndicatorType = type; }
  EIndicatorType GetIndicatorType() const { return m_eIndicatorType; }
  CString GetIndicatorName() const { return m_strIndicatorName; }
  void SetTAFont(int textHeight, CFont* taFont, CFont* taLevelFont);
  void SetTAMode(OrderType::ETAMode mode);
  OrderType::ETAMode GetTAMode() const { return m_eTAMode; }
  void SetKMode(EKMode mode) { m_eKMode = mode; }
  EKMode GetKMode() const { return m_eKMode; }
  OrderType::ETimeRegion GetTimeRegion() const { return m_eTimeRegion; }
  void ReLoadConfig();
  void ReCalcParameter();
  void SetLayoutColor();
  void SetPrintStatus(int printing);
  void SetMainWindow(int main) { m_bMainWindow = main; }
  int GetMainWindow() const { return m_bMainWindow; }
  void SetRealTimeInfo(const sRealTimeInfo& info) { m_sRealTimeInfo = info; }
  sRealTimeInfo GetRealTimeInfo() const { return m_sRealTimeInfo; }
  void SetDividendData(CBaseDataMemory* memory);
  void SetRecoveryDividend(int on) { m_bRecoveryDividend = on; }
  int GetRecoveryDividend() const { return m_bRecoveryDividend; }
  void UpdateDotByProduct();
  void SetPriceDot(long dot) {
    m_nPriceDot = dot;
    ChangeObjectPriceDot();
  }
  long GetPriceDot() const { return m_nPriceDot; }
  long GetValueDot() const { return m_nValueDot; }
  // Frees what the pane holds for the window (its drawing objects, once it has any).
  void DestroyHistoryDataPt();
  int GetDataCount() const { return m_nDataCount; }
  EIndicatorDataType GetIndicatorDataType() const { return m_eDataType; }
  EStdHistory GetPeriod() const { return m_ePeriod; }
  const std::deque<_Divids>& GetDividendRecords() const { return m_dqDividends; }
  const std::deque<long>& GetExDividendBars() const { return m_dqExDividendBars; }

  // ---- display switches ----
  void SetKBarBursh(int on) { m_bKBarBrush = on; }
  int GetKBarBursh() const { return m_bKBarBrush; }
  void SetKAvgHide(int on) { m_bKAvgHide = on; }
  int GetKAvgHide() const { return m_bKAvgHide; }
  void SetKCloseShow(int on) { m_bKCloseShow = on; }
  int GetKCloseShow() const { return m_bKCloseShow; }
  void SetKAvgVerLineShow(int on) { m_bKAvgVerLineShow = on; }
  int GetKAvgVerLineShow() const { return m_bKAvgVerLineShow; }
  void SetShowQueryLine(int on) { m_bShowQueryLine = on; }
  int GetShowQueryLine() const { return m_bShowQueryLine; }
  void SetAvgLinePixel(int pixels) { m_nAvgLinePixel = pixels; }
  int GetAvgLinePixel() const { return m_nAvgLinePixel; }
  void SetIsDrawKeepSpace(int on) { m_bDrawKeepSpace = on; }
  int GetIsDrawKeepSpace() const { return m_bDrawKeepSpace; }
  void SetPriceDataExpand(int divisor) { m_nPriceDataExpand = divisor; }
  void SetIsDrawVGridLine(int on) { m_bDrawVGridLine = on; }
  void SetIsDrawVGridOnlyZero(int on);
  int GetIsDrawVGridOnlyZero() const { return m_bDrawVGridOnlyZero; }
  void SetIsPointToPriceNeedReverse(int on) { m_bPointToPriceReverse = on; }
  void SetIndicatorFocus(int on) { m_bFocus = on; }
  int GetIndicatorFocus() const { return m_bFocus; }
  void SetRegionHLPriceMode(ERegionHLPriceMode mode) { m_eRegionHLPriceMode = mode; }
  ERegionHLPriceMode GetRegionHLPriceMode() const { return m_eRegionHLPriceMode; }
  void SetIsPressureSupportPriceMode(int on) { m_bPressureSupportMode = on; }
  int GetIsPressureSupportPriceMode() const { return m_bPressureSupportMode; }
  void SetCheckPressSupportBtnPointer(CKorvixDrawButton* button) { m_pPressSupportBtn = button; }
  void SetPressureSupportButtonName(int count);
  CString GetPressureSupportButtonName() const { return m_strPressSupportName; }
  void SetEnableAppearLeftKBarInfo(int on);
  int GetEnableAppearLeftKBarInfo() const { return m_bLeftKBarInfo; }
  void SetIndicatorDOHLShowType(ELeftKBarDOHLShowType type);
  ELeftKBarDOHLShowType GetIndicatorDOHLShowType() const { return m_eLeftInfoType; }
  void SetHalfLog(int on);
  int GetHalfLog() const { return m_bHalfLog; }
  bool isAllowHalfLog() const;
  void SetBackColor(COLORREF c) { m_crBack = c; }
  COLORREF GetBackColor() const { return m_crBack; }
  void SetGridColor(COLORREF c) { m_crGrid = c; }
  COLORREF GetGridColor() const { return m_crGrid; }
  void SetFrameColor(COLORREF c) { m_crFrame = c; }
  COLORREF GetFrameColor() const { return m_crFrame; }

  // ---- painting ----
  void PaintIndicator(CDC* dc);
  void PaintQueryLine(CDC* dc);

  // ---- layout, page, scale (pane geometry) ----
  void SetRectSize(const CRect& rect);
  CRect GetIndicatorFrameRect() const { return m_rcPane; }
  CRect GetBoundFrameRect() const;
  CRect GetDrawNameRect() const;
  // `box` grown evenly to the cell of the font selected into `dc` where it is lower than that
  // cell, kept inside the pane (or `limits`): the pane's text bands are a little lower than
  // their fonts' cells.
  CRect TextBoxHoldingCell(CDC* dc, CRect box) const { return TextBoxHoldingCell(dc, box, m_rcPane); }
  CRect TextBoxHoldingCell(CDC* dc, CRect box, const CRect& limits) const;
  CRect GetDataRect() const { return m_rcData; }
  CRect GetLeftDataDrawRect(int unused, int row, int y, int signWidth, int unused2) const;
  int GetCanShowTextNum(int wanted) const;
  CRect GetDetectRect() const;
  int IsIllegalPoint(CPoint point) const;
  void AdjustPriceDataBottomY(CRect& rect) const;
  void DrawPriceAvoidEdge(CRect& rect) const;
  long GetOutRectX(long x) const { return x + m_rcPane.left; }
  long GetOutRectY(long y) const { return y + m_rcPane.top; }
  long GetInRectX(double x) const;
  long fromX(long x) const { return static_cast<long>(x - m_dTickPixels); }
  double GetTickIntervalPixels() const { return m_dTickPixels; }
  void CalcSingleW();
  // The x of the centre of page slot k.
  long GetSlotCenterX(long slot) const;

  void SetDataRange(long start, long end);
  void GetDataRange(long& start, long& end) const {
    start = m_nPosStart;
    end = m_nPosEnd;
  }
  long GetPosStart() const { return m_nPosStart; }
  long GetPosEnd() const { return m_nPosEnd; }
  void SetPerPageNum(int count);
  int GetPerPageNum() const { return m_nPerPageNum; }
  void SetUserWishPerPageNum(int count) { m_nUserPerPageNum = count; }
  int GetUserWishPerPageNum() const { return m_nUserPerPageNum; }
  void CalcPrePageNumber();
  int OnPageUp(long& start, long& end) const;
  int OnPageDown(long& start, long& end) const;
  int ScrollData(long& a, long& b, long c) const;
  int ChangePageNum(int count);
  int DoReduce(int count);
  int DoEnlarge(int count);
  void ReCalcStartEndPos();
  void AdjustPosNow();
  // After the page changed size: its widths and parameters again, the query line back on the
  // record of time `t`, the drawing objects on their bars.
  void RepageKeepingQuery(uint64_t t);
  long GetMinLeftPos() const;
  int GetReservedTickNum() const { return m_nReservedTickNum; }
  int GetMaxTickNum() const { return m_nMaxTickNum; }
  void UpdateTAMaxTickNumByTAMode();

  void SetQueryLinePos(long pos) { m_nQueryLinePos = pos; }
  long GetQueryLinePos() const { return m_nQueryLinePos; }
  void QueryLineMoveToFirst() { m_nQueryLinePos = GetMinLeftPos(); }
  void QueryLineMoveToEnd() { m_nQueryLinePos = m_nPerPageNum - 1; }
  int MoveQueryLeft(long step);
  int MoveQueryRight(long step);
  long GetClickPos(CPoint point, int rightEdge) const;

  void GetPriceRange(long& maximum, long& minimum) const {
    maximum = m_nRangeMax;
    minimum = m_nRangeMin;
  }
  void SetPriceRange(long maximum, long minimum) {
    m_nRangeMax = maximum;
    m_nRangeMin = minimum;
  }
  long GetInRectY(long value, int keepSpace, int halfLog);
  long GetInRectY(long maximum, long minimum, long value, int keepSpace);
  long GetInRectY_OverThreshold(int64_t maximum, int64_t minimum, int64_t value, int withMargin) const;
  long ConvertPointToPrice(CPoint point) const;
  int GetMousePointByPrice(int high, CPoint& point);
  int GetKeepSpaceMargin() const { return m_nKeepSpace; }

  int GetLeftOffsetWidth() const { return m_nLeftInfoWidth; }
  int GetTopOFFSET() const { return m_nTopOffset; }
  int GetRightAxisWidth() const { return m_nRightAxisWidth; }
  int GetDataWidth() const { return m_nDataWidth; }
  int GetDataHeight() const { return m_nDataHeight; }
  int GetTextHeight() const { return m_nTextHeight; }
  int GetValueDivisions() const { return m_nValueDivisions; }
  void SetValueDivisions(int n) { m_nValueDivisions = n; }
  int GetTimeDivisions() const { return m_nTimeDivisions; }
  int GetNeedReset() const { return m_bNeedReset; }

  // ---- grid, axis, captions, date tags ----
  void DrawVGridLine(CDC* dc);
  void DrawBoundFrame(CDC* dc);
  void DrawMainGridLine(CDC* dc);
  void DrawIndicatorParameterName(CDC* dc, int box, long& x);
  // `drawn`, when given, receives the box the text was drawn in.
  void DrawIndicatorParameterInfo(CDC* dc, const CString& text, int box, long& x, int gap = 10, CRect* drawn = nullptr);
  void DrawIndicatorParameterSign(CDC* dc, int box, long& x, EScSign sign);
  // The caption line: the name box, then label, value and sign of each item; x advances by the
  // gaps after the label, the value and the item, and the line stops at CaptionLineStop.
  void DrawCaptionItems(CDC* dc, const std::vector<STACaptionItem>& items, int box, int gapAfterLabel = 10,
                        int gapAfterValue = 10, int gapAfterItem = 10);
  // The indicator's own rows of the left information column, one item per row from row 0,
  // starting `y` below the pane top; rows beyond what fits are left out.
  // `rowCount`: the rows the column is laid out for, cut to what fits in the narrow layout (-1:
  // one per item; kRowsAsGiven: every item in its own row, the caller having cut them).
  static constexpr int kRowsAsGiven = INT_MAX;
  void DrawLeftInfoItems(CDC* dc, const std::vector<STACaptionItem>& items, int y, int rowCount = -1);
  void DrawValueBesideLabel(CDC* dc, const CString& label, const CString& value, CRect r);
  void CalcDateTagPos();
  const std::deque<long>& GetDateTagPos() const { return m_dqDateTagPos; }
  CRect GetCheckPressSupportLineBtnPos() const;
  void DrawCheckPressureSupportCheckBtn(CDC* dc);

  // ---- query line and bar information ----
  void DrawQueryVLine(CDC* dc);
  void SetHQueryLinePos(long packedPoint) { m_nHQueryValue = packedPoint; }
  long GetHQueryLinePos() const { return m_nHQueryValue; }
  int HQueryLineSmoothUp();
  int HQueryLineSmoothDown();
  void LockCursorStatus();
  void UnLockCursorStatus();
  void ShowMouseMoveTag(CDC* dc, CPoint point);
  CString GetDrawDataString(int year, int month, int day, int hour, int minute) const;
  // Taiwan time -> the commodity's local time (time region 2).
  void GetLocalTickTime(const _StTa& in, _StTa& out) const;
  void GetLocalTickTime(const _MarSt& in, _MarSt& out) const;
  int GetOHLCPaintString(const _StTa* bar, const _StTa* before, EIndicatorDrawOHLC kind, CString& text,
                         COLORREF& color, int& sign, CDC* dc = nullptr, CRect* unitRect = nullptr);
  long GetOHDCDiffPrice(const _StTa* bar, const _StTa* before) const;
  long GetOHDCYsstodayPrice(const _StTa* before) const;
  int GetShortVolumeFormateString(CDC* dc, CRect rect, int64_t value, CString& text, CRect& unitRect,
                                  unsigned align);
  void CenterPriceString(CDC* dc, int n, const CString& text, CRect& rect, int& offset) const;
  int GetIsQueryLineValiad();
  int GetIsNotPaintUpData() { return GetIsQueryLineValiad() ? 0 : 1; }
  int GetIsNotPaintLeftData() { return (!GetIsQueryLineValiad() || !m_bLeftKBarInfo) ? 1 : 0; }
  CRect GetOHLCPaintRect(int kind, int y, int xOffset) const;
  void DrawOHDC(CDC* dc, const _StTa* bar, const _StTa* before);
  // The queried record's date box: the rules above and below it and its fill, with the text
  // mode left transparent for the date written over it.
  static void DrawQueryDateBox(CDC* dc, const CRect& box);

  // ---- mode queries ----
  bool GetIsElementTypeTA() const { return OrderType::GetIsElementTypeTA(m_eTAMode); }
  bool GetIsSimpleKLineTA() const { return OrderType::GetIsSimpleKLineTA(m_eTAMode); }
  bool GetIsAdvanceTA() const { return OrderType::GetIsAdvanceTA(m_eTAMode); }
  bool GetIsStocksTA() const { return OrderType::GetIsStocksTA(m_eTAMode); }
  bool GetIsPeriodsTA() const { return OrderType::GetIsPeriodsTA(m_eTAMode); }
  bool GetIsDrawLeftInfo() const { return m_eTAMode == OrderType::ETA_MODE_MAIN && m_bLeftKBarInfo; }
  static CString GetStringFromPeriodType(int period);
  bool CheckIsTWIndex() const;
  uint32_t GetCommodityId() const { return m_nCommodityId; }
  long GetShiftMin() const { return m_nShiftMin; }
  void SetShiftMin(long minutes) { m_nShiftMin = minutes; }
  int GetIsVolumnShowAmountFlag() const { return m_bVolumeAsAmount; }
  void SetIsVolumnShowAmountFlag(int on) { m_bVolumeAsAmount = on; }

  // ---- drawing objects (the window places, drags and saves them; the pane keeps them) ----
  struct SPointLocal {
    int64_t time = 0;
    long price = 0;
  };
  struct SDrawObjectInfo {
    CTAObject::ETaDrawType type = static_cast<CTAObject::ETaDrawType>(0);
    Gdiplus::Color color;
    float width = 1.0f;
    std::deque<SPointLocal> points;
  };
  CTAObject* CreateDrawObject(CTAObject::ETaDrawType type);
  void AddPointToObject(CTAObject* object, CPoint point);
  void AutoPastePoint(CTAObject::ETaDrawType type, const CPoint& point);
  void DrawVirtualObject(CTAObject* object, CDC* dc, CPoint* points, int count);
  void UpdateVirtualObject(CTAObject* object, CDC* dc, CTAObject::EUpdateType type, CPoint* points, int count);
  void InsertDrawObject(CTAObject* object, Gdiplus::Color color, float width);
  void DestroyDrawObject(CTAObject* object);
  void UpdateDrawObject(CTAObject* object, CPoint* drag, unsigned count);
  CTAObject* IsMoveOnObject(CPoint point, CTAObject::EUpdateType& type);
  void SetObjectUpdateType(const CTAObject* object, CTAObject::EUpdateType type);
  CTAObject* GetObjectSelect();
  void CancelObjSelect();
  void ChangeObjectColor(Gdiplus::Color color);
  void ChangeObjectLineWidth(unsigned width);
  void ChangeTransparency(unsigned percent) { m_nObjectTransparency = percent; }
  void ChangeObjectPriceDot();
  void DeleteDrawObjectSel();
  void DeleteDrawObjectAll();
  unsigned GetDarwObjectCount() const { return static_cast<unsigned>(m_setDrawObjects.size()); }
  BOOL HoldsDrawObject(const CTAObject* object) const {
    return m_setDrawObjects.count(const_cast<CTAObject*>(object)) != 0;
  }
  void GetObjectInfo(SDrawObjectInfo& info, unsigned index);
  void GetObjectPoints(CTAObject* object, std::deque<CPoint>& points);
  void LoadOldObject(std::deque<SPointLocal>& records, CTAObject::ETaDrawType type, Gdiplus::Color color, float width);
  void ReSetDrawObjectPoint();
  void SetObjectNewPrice(CTAObject* object, std::deque<long> prices);
  void GetPaintArea(CRect& area) const { area = m_rcData; }

 protected:
  int IsNearFlagPrice(CTAObject::ETaDrawType type, const CPoint& point);
  CTAObject* GetDrawObjectPt(unsigned index);
  // Paints every object into one bitmap and blends it over the pane with the transparency.
  void DrawObject(CDC* dc);
  // The x of the centre of record `index`'s slot.
  long RecordCenterX(long index) const;
  // Anchors point `i` of `object` at the bar and price under `point`.
  void AnchorObjectPoint(CTAObject* object, unsigned i, const CPoint& point);

  // Ordered by address: index i is the i-th object in address order, not the i-th drawn.
  std::set<CTAObject*> m_setDrawObjects;
  unsigned m_nObjectTransparency = 100;

 protected:
  int SetIndicatorName(const char* name);
  // What most panes' Initialize does: font, layout colours, the pane's name and its parameters; 1.
  // Without `keepSpace` the values take the pane's whole height.
  int InitializePane(const char* name, bool keepSpace = true);
  // Loads the pane's parameter file into `setting` (left empty when the file is missing).
  void LoadSettings(CVeskSetting& setting) const;
  // Keys "a1".."a3" of `section` (default `fallback`): a value below 1 drops the line; a kept
  // line takes layout colour `firstColour` + its key's index.
  void LoadPeriodSet(CVeskSetting& setting, const char* section, int fallback, unsigned firstColour,
                     std::vector<int>& periods, std::vector<COLORREF>& colours, int keys = 3) const;
  // Key `key` of `section` as a length: a value below 1 takes `fallback`.
  static int QueryLength(CVeskSetting& setting, const char* section, const char* key, int fallback);
  // The lengths of `count` averages, keys "a1".. of `section` (default 5), average k in layout
  // colour `firstColour` + k; a length below 1 takes 5 and switches its average off in `shown`.
  static void LoadAveragePeriods(CVeskSetting& setting, const char* section, int count, unsigned firstColour,
                                 std::vector<int>& periods, std::vector<COLORREF>& colours, std::vector<int>& shown);
  void SetIndicatorDataType(EIndicatorDataType type) { m_eDataType = type; }
  void SetFont();
  // The page placement that follows every delivery of records (history bases call it).
  void PlacePageOnNewData(EStdHistory period);
  // The scratch pen and brush, recreated with the colour of the moment.
  CPen* ScratchPen(int style, int width, COLORREF color);
  CBrush* ScratchBrush(COLORREF color);
  // The horizontal query line across the data area at `value`; its y.
  long DrawQueryLevelLine(CDC* dc, long value);
  void DrawNormalTAIndicator(CDC* dc);
  void DrawSmallTAIndicator(CDC* dc);
  void HandleDateTagPos(std::deque<long>& medium, std::deque<long>& major, int labelWidth, int limit, int factor);
  void ShorttenTagPos(std::deque<long>& list, int step) const;
  // The value of a half-log scale: trunc(10000 * log10(v)).
  static long HalfLogOf(long value);

  CWnd* m_pParent = nullptr;
  CFont m_fontAxis;
  CFont m_fontQueryValue;
  CFont m_fontHighLow;
  CFont m_fontDeduction;
  CFont* m_pTAFont = nullptr;
  CFont* m_pTALevelFont = nullptr;
  CPen m_penScratch;
  CBrush m_brushScratch;
  int m_nTextHeight = 17;

  CRect m_rcPane;
  CRect m_rcData;
  int m_nPerPageNum = 5;
  int m_nUserPerPageNum = 0;
  long m_nPosStart = 0;
  long m_nPosEnd = 0;
  long m_nQueryLinePos = 0;
  double m_dTickPixels = 0;
  int m_nDataCount = 0;
  long m_nValueDot = 2;
  int m_bNeedReset = 1;
  COLORREF m_crBack = 0x282828;
  COLORREF m_crGrid = 0;
  COLORREF m_crFrame = 0;
  COLORREF m_crAxisText = 0;
  COLORREF m_crFocusFrame = 0;
  COLORREF m_crFrameLine = 0xC8C8C8;
  COLORREF m_crNameBack = 0xA26D00;
  COLORREF m_crQueryTag = 0;
  int m_nValueDivisions = 3;
  int m_nTimeDivisions = 1;
  int m_bDrawVGridOnlyZero = 0;
  int m_nDataWidth = 0;
  int m_nDataHeight = 0;
  int m_nPaneWidth = 0;
  int m_nPaneHeight = 0;
  int m_nCaptionAdjust = -2;
  int m_nKeepSpace = 0;
  int m_nPrevDataCount = 0;
  long m_nRangeMax = 100;
  long m_nRangeMin = 0;
  std::deque<long> m_dqDateTagPos;
  std::deque<_Divids> m_dqDividends;
  std::deque<long> m_dqExDividendBars;
  int m_bKBarBrush = 1;
  int m_bKAvgHide = 0;
  int m_bKCloseShow = 0;
  int m_bKAvgVerLineShow = 0;
  int m_bShowQueryLine = 0;
  int m_bMainWindow = 0;
  long m_nPriceDot = 0;
  CString m_strConfigPath;
  long m_nHQueryValue = static_cast<long>(INT32_MIN);
  EStdHistory m_ePeriod = StdDay;
  int m_bRecoveryDividend = 0;
  long m_nShiftMin = 0;
  OrderType::ETimeRegion m_eTimeRegion = OrderType::ETR_TAIWAN;
  OrderType::ETAMode m_eTAMode = OrderType::ETA_MODE_MAIN;
  int m_bDrawVGridLine = 1;
  int m_nLeftInfoWidth = 150;
  int m_nTopOffset = 2;
  int m_nRightAxisWidth = 68;
  int m_bHalfLog = 0;
  EIndicatorType m_eIndicatorType = IT_NONE;
  CKorvixDrawButton* m_pPressSupportBtn = nullptr;
  int m_bPressureSupportMode = 0;
  CString m_strPressSupportName;
  sRealTimeInfo m_sRealTimeInfo{};
  uint32_t m_nCommodityId = 0xFFFFFFFFu;
  int m_nReservedTickNum = 5;
  int m_nMaxTickNum = 1000;
  int m_bLeftKBarInfo = 1;
  EKMode m_eKMode = KM_AVERAGE;
  int m_bPointToPriceReverse = 0;
  int m_bDrawKeepSpace = 1;
  int m_nAvgLinePixel = 1;
  int m_nPriceDataExpand = 1;
  CString m_strIndicatorName;
  EIndicatorDataType m_eDataType = IDT_PRICE;
  ELeftKBarDOHLShowType m_eLeftInfoType = LKS_NARROW;
  ERegionHLPriceMode m_eRegionHLPriceMode = RHL_ALL;
  int m_bFocus = 0;
  int m_bVolumeAsAmount = 0;
 private:
  // The horizontal query line moved `dy` pixels; 0 when it would leave the pane.
  int MoveHQueryLine(int dy);
};
