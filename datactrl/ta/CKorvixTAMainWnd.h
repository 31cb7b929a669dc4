// CKorvixTAMainWnd: the technical-analysis chart window. It stacks indicator panes (objects of the
// study engine, made by CTAIndicatorMgr and owned here) over one or two date-axis panes, lays them
// out by a numbered layout, registers one commodity and period with the history feed, hands every
// bar, statistics and dividend block to the panes and keeps their data ranges in step with the
// scroll bar. The same class is the full window (mode 0), the small K-line chart of the quote
// displays (mode 1) and the cells of the multi-period and multi-commodity views (modes 2 and 3).
// UI thread only; the history feed delivers by SendMessage, possibly inside a registration call.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CKorvixDrawButton.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObject.h"
#include "HistoryPeriods.h"
#include "KorvixTATypes.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CTAIndicatorBaseClass;
class CKorvixTADisplayManager;
class CKorvixTAHScrollBarWnd;
class CKorvixTaMenuCtrlBar;
class CKorvixTAToolBar;
class CKorvixTANewsManager;
class CMenu;
class CKorvixDropDownDlg;
class CDoubleMenuDropDownDlg;

class CKorvixTAMainWnd : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTAMainWnd)
 public:
  struct SIndicatorInfo {
    EIndicatorType type = IT_NONE;
    CTAIndicatorBaseClass* indicator = nullptr;
    CRect rect;
  };
  // Time regions as the window keeps them; 0 is "no choice" (every commodity but international ones).
  static constexpr int kTimeRegionNone = 0;
  static constexpr EStdHistory kNoPeriod = static_cast<EStdHistory>(25);

  CKorvixTAMainWnd();
  ~CKorvixTAMainWnd() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  void SetTAPbjectPointer(CKorvixTADisplayManager* display, CKorvixTAHScrollBarWnd* scrollBar,
                          CKorvixTaMenuCtrlBar* menuBar, CKorvixTAToolBar* toolBar, CKorvixTANewsManager* news);
  void SetScrollBartPointer(CKorvixTAHScrollBarWnd* scrollBar) { m_pScrollBar = scrollBar; }
  void SetTAMenuPointer(CKorvixTaMenuCtrlBar* menuBar) { m_pMenuBar = menuBar; }
  void Initialize(OrderType::ETAMode mode);

  // ---- mode and plain accessors ----
  OrderType::ETAMode GetTAMode() const { return m_eTAMode; }
  bool GetIsElementTypeTA() const { return OrderType::GetIsElementTypeTA(m_eTAMode); }
  bool GetIsSimpleKLineTA() const { return OrderType::GetIsSimpleKLineTA(m_eTAMode); }
  bool GetIsPeriodsTA() const { return OrderType::GetIsPeriodsTA(m_eTAMode); }
  bool GetIsStocksTA() const { return OrderType::GetIsStocksTA(m_eTAMode); }
  bool GetIsAdvanceTA() const { return OrderType::GetIsAdvanceTA(m_eTAMode); }
  BOOL GetIsLockWnd() const { return m_bCursorLocked; }
  UINT GetRegisterCommodity() const { return m_uRegisteredId; }
  int GetSimpleSelGroupFocus() const { return m_nSimpleSelGroupFocus; }
  int GetCurPeriod() const { return m_eCurPeriod; }
  void SetCurPeriod(int period);
  int GetTimeRegion() const { return m_nTimeRegion; }
  BOOL GetRecoveryDividend() const { return m_bRecoveryDividend; }
  void SetLayoutType(unsigned layout) { m_nLayout = layout; }
  unsigned GetLayoutType() const { return m_nLayout; }
  void SetAssignedIndicatorCount(int count) { m_nAssignedCount = count; }
  int GetAssignedIndicatorCount() const { return m_nAssignedCount; }
  int GetIndicatorCount() const { return static_cast<int>(m_dqIndicators.size()); }
  void GetIndicatorIndexDQ(std::deque<EIndicatorType>& types) const;
  const std::deque<SIndicatorInfo>& GetIndicators() const { return m_dqIndicators; }
  const std::deque<SIndicatorInfo>& GetDateAxes() const { return m_dqDateAxes; }
  std::map<unsigned, std::deque<EIndicatorType>>& GetMapLayoutDQIndType() { return m_mapLayout; }
  void SetMapLayoutDQIndType(const std::map<unsigned, std::deque<EIndicatorType>>& map) { m_mapLayout = map; }
  static void GetPeroidNameList(std::deque<CString>& names);
  BOOL CheckPointAvoidCrash() const;

  // ---- pane layout ----
  void SetPlacement(CRect client);
  void RePaintWindow(BOOL reRegister);
  void ResetIndicatorCountBySize(CRect client);
  static void SetIndiDQByCount(std::deque<EIndicatorType>& types, int count);
  static int GetLayoutPaneCount(unsigned layout);
  void ChangePlacement();
  // Makes every pane type that the manager has no pane for into the first type from 101 up that
  // no pane in `types` shows and the manager creates.
  static void ReplaceUnknownTypes(std::deque<EIndicatorType>& types);

  // ---- commodity, period and history in ----
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL DoSetCommodityID(UINT commodityId, BOOL recovery);
  void RegisterHistoryData(UINT commodityId, EStdHistory period, BOOL recovery);
  void UnregisterHistoryData();
  void ChangePeriod(unsigned periodPlusOne);
  void ChangePeriodByKey(BOOL forward);
  int TransMsgToChangePeriod(unsigned code);
  void SetTimeRegion(int region, BOOL reRegister);
  void SetRecoveryDividend(BOOL toggle, BOOL value);

  // ---- registration, stepping, pacing, pane helpers ----
  void DoRegisterHistoryData();
  void DoUnRegisterAllHistoryData();
  void ReuseDataNotify();
  static BOOL FilterCommodity(UINT commodityId);
  static BOOL GetIsMarketHaveDividedData(UINT commodityId);
  static BOOL GetIsPeriodHaveDividedData(EStdHistory period);
  UINT ChangeCommodityID(UINT key);
  void SetPageUDCommodityList(std::deque<UINT> list);
  DWORD GetTATimeRedrawTime() const;
  void RedrawUIByRule();
  void ResetRedrawTimer();
  BOOL AvoidFrequentlyInput(DWORD ms);
  void SetIndicatorActive(int index);
  void ChangeIndicatorActive();
  void DoChangeNextActiveIndct();
  void ProtectActiveIndicatorIndex();
  int GetIndicatorActive() const { return m_nActive; }
  CRect GetActiveIndicatorRect() const { return GetIndicatorRect(m_nActive); }
  CRect GetIndicatorRect(int index) const;
  BOOL IsIndicatorExist(EIndicatorType type) const;
  void DestroyIndicator();
  CRect GetCtrlPos(int id, CRect area) const;
  // Redraws now: invalidate with erase and update.
  void Redraw();

  // ---- data range, paging ----
  void UpdateIndicatorIndexScrollBarPos(int mode);
  void UpdateScrollBarPosByStartEndPos();
  int SetScrollBarPosByIndicatorRange(CKorvixTAHScrollBarWnd* scrollBar);
  void DataRangePriPage();
  void DataRangeNextPage();
  void SetUserPageNum(int bars);
  int GetUserPageNum() const { return m_nUserPageNum; }
  void UpdateTAMaxTickNumByTAMode() { m_nMaxTickNum = 1000; }
  void ExpandBarRange(int first, int last);
  int GetTickDataCount() const;
  int GetIndicatorMaxDataCount() const;
  void SetShowQueryLine(int show);
  int GetQueryLinePos() const;
  int GetQueryLineStartPos() const;
  int GetQueryLineDataRange(int& first, int& last) const;

  // ---- chart display options (stored in every indicator pane; getters read pane 0) ----
  void SetKBarBursh(int on);
  int GetKBarBursh() const;
  void SetKAvgHide(int on);
  int GetKAvgHide() const;
  void SetKCloseShow(int on);
  int GetKCloseShow() const;
  void SetKAvgVerLineShow(int on);
  int GetKAvgVerLineShow() const;
  void SetAvgLinePixel(int pixels);
  int GetAvgLinePixel() const;
  void SetKMode(int mode) { m_nKMode = mode; }
  int GetKMode() const { return m_nKMode; }
  void SetKModeComboxSelect(int mode);
  // The short K-mode name the K-mode button shows ("MA" for a mode outside 0 to 2).
  CString GetKModeButtonText() const;
  CRect GetKModeComboxRect() const;
  void ToggleHalfLog(int toggle, int value);
  int GetHalfLog() const { return m_bHalfLog; }
  int GetIsAppearLeftKBarInfo() const { return m_bLeftInfo; }
  void SetIsAppearLeftKBarInfo(int on);
  void DoSetAppearLeftKBarInfo(int toggle);
  int GetLeftInfoShowType() const;
  void DoSetLeftInfoShowTypeForIndiIndex(ELeftKBarDOHLShowType type, int index);
  int GetIndicatorTextFontLevel() const { return m_nTextFontLevel; }
  int GetIsPressureSupportPriceMode() const;
  void SetIsPressureSupportPriceMode(int value, int toggle);
  int GetRegionHLPriceMode() const;
  void SetIndiRegionHLPriceMode(ERegionHLPriceMode mode);
  int GetFindPriceLineEnable() const;
  // The upper display shows open/high/low/close exactly when the left information areas do not.
  void SetIsUpDisplayShowOHDC(int show);
  // The upper display's open/high/low/close switch; 1 without an upper display.
  int GetIsUpDisplayShowOHDC() const;
  // Alt+N: flips the upper display between live values and the query line's bar.
  void DoSetSwitchUpDisplayMode();
  // "\": the left information areas on or off (the upper display takes the other side).
  void DoSetAppearIndiInfo(int toggle);
  afx_msg LRESULT OnComboxClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReDrawDOHL(WPARAM wParam, LPARAM lParam);

  // ---- settings files and user settings ----
  // Seeds the ten period files from the public default (copy when missing, merge when the default
  // is newer than the first period file); FALSE when the "TaConfig" folder cannot be made.
  static BOOL PrepareTaConfigFiles();
  static BOOL SyncTaConfigParameter(const char* defaultPath, const char* periodPath);
  void SaveLastParamToFile();
  void LoadTAIndiTypeToUserSett();
  void SaveTAIndiTypeToUserSett();
  void LoadSmallKIndiTypeToUserSett();
  void SaveSmallKIndiTypeToUserSett();
  void NotifyLoadTaConfig();
  const std::deque<EIndicatorType>& GetSmallKList() const { return m_dqSmallK; }
  int GetIsShowIndicatorMenu() const { return m_bShowIndicatorMenu; }

  // ---- indicator change, layout entries, bar zoom ----
  // Replaces the active pane's indicator; nothing when a pane already shows `type`.
  void ChangeIndicator(unsigned type);
  afx_msg LRESULT OnChangeIndicator(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskRecvModuleEvent(WPARAM wParam, LPARAM lParam);
  // Rebuilds every pane from the layout map's entry of `layout`.
  void ReSetNewIndicatorTypeIndex(unsigned layout);
  // lParam 0 more bars, 1 fewer, 2 exactly wParam (stored as the user's bars per page).
  afx_msg LRESULT OnChangeIndicatorAddSub(WPARAM wParam, LPARAM lParam);
  void ChangeIndicatorEnlarge() { OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 1); }
  void ChangeIndicatorReduce() { OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 0); }
  int GetRangeMode() const { return m_bRangeMode; }

  // ---- drawing objects (one store for every window of the process) ----
  using DrawObjectStore = std::map<std::string, std::deque<CTAIndicatorBaseClass::SDrawObjectInfo>>;
  // Takes the objects of the first `paneCount` panes into the store and writes the file; every
  // point that keeps the drawings comes through here.
  void SaveDrawObject(unsigned paneCount);
  void SaveDrawObjectToFile();
  void LoadDrawObjectFromFile();
  void ReLoadDrawObject();
  void ResetDrawObject();
  void DeleteDrawObjectSel();
  void DelDrawObjectAll();
  void CancelDrawObj();
  // Lets go of the object being created or dragged before the panes delete theirs; one still
  // being placed belongs to the window and goes with it.
  void DropObjectInHand();
  static const DrawObjectStore& GetDrawObjectStore() { return sm_mapDrawObjects; }
  // Old type numbers (48 and below) as the types they stand for now.
  static int NormaliseDrawObjectType(int type);
  // "symbol;type;period" with the type normalised; false for an empty symbol or a malformed key.
  static bool ParseDrawObjectKey(const char* text, CString& symbol, int& type, int& period);
  static CString MakeDrawObjectKey(const char* symbol, int type, int period);

  // ---- mouse, keys and the query line ----
  // 1 when `code` (a panel key code) was taken; 0 for code 9 though it changes the active pane.
  int CheckSingleKeyPress(unsigned code);
  BOOL PreTranslateMessage(MSG* msg) override;
  void SetQueryLinePos(int pos, BOOL moveNews);
  void QueryLineMove(CPoint point, BOOL moveNews);
  void QueryLineMoveLeft(int step);
  void QueryLineMoveRight(int step);
  void DoPressHomeKey(BOOL ctrl);
  void DoPressEndKey(BOOL ctrl);
  // Switches the query line on or off, on the last bar of the page.
  void SetFindPriceLine();
  // The bar under `point` in the first pane that has one, or -1; every pane's horizontal line goes there.
  int GetMouseQueryLinePoint(CPoint point);
  int GetConvertEndPosToQueryLinePos(int fromEnd, int& pos) const;
  int GetConvertQueryLinePosToEndPos(int pos, int& fromEnd) const;
  // The news dates of a week bar (its Sunday up to the bar's day) or a month bar (day 1 up to
  // it), as "YYYYMMDD"; empty for other periods. dayOfWeek: 1 Sunday to 7 Saturday.
  static void GetNewsQueryDates(int period, int year, int month, int day, int dayOfWeek, std::deque<CString>& dates);
  void SwitchLeftInfoShowType();
  // The information type of every pane and date axis.
  void SetLeftInfoShowType(ELeftKBarDOHLShowType type);
  void ToSetKBarStyle();
  void ToSetKAvgHide();
  void ToSetKCloseShow();
  void ToSetKAvgVerLineShow();
  void ToSetTALayoutDlg();
  // The parameter dialog of the current period: parameters only → every window reloads; another
  // bar count → this window registers again.
  void ToTaSettingDlg();
  // Returns to the range saved before the first range zoom.
  void RecoverOriRange();
  int GetSavedPerPage() const { return m_nSavedPerPage; }
  CPoint GetLastMousePoint() const { return m_ptLastMouse; }
  afx_msg LRESULT OnCursorLock(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCursorUnLock(WPARAM wParam, LPARAM lParam);

  // ---- drawing objects placed from the window, range tool ----
  BOOL IsIndicatorAllowDraw(EIndicatorType type) const;
  // Starts an object of `tool` at `point` on the active pane.
  BOOL CreateDrawObj(CTAObject::ETaDrawType tool, CPoint point);
  void AddDrawObject();
  // A finished range tool: zoom (range mode) or statistics, 100 ms later.
  void CheckDrawObject();
  void ShowRangeVolPriceDlg();
  // The active pane's drawing area in screen coordinates.
  void GetDrawObjectLimitArea(CRect& area);
  void SetDrawObjectSetBtnPos(CPoint point);
  CRect GetDrawObjectSetBtnRect() const { return m_rcDrawSetBtn; }
  int GetDrawTool() const { return m_nDrawTool; }
  void SetDrawTool(int tool, BOOL fromButton) {
    m_nDrawTool = tool;
    m_bToolButton = fromButton;
  }
  CTAObject* GetCreatingObject() const { return m_pCreatingObject; }
  // The object being placed or dragged, over the snapshot taken at mouse-down (mode 0 only).
  void DrawViutualObject(CDC* dc, CRect& rect);
  // The date or price tag and the ring at the mouse; painting 0 while a rubber band is drawn.
  void DrawMoveObjectDateAndPrice(CDC* dc, SIndicatorInfo& pane, int painting);
  // The client area as it was at the last mouse-down.
  void TakeMouseDownSnapshot();
  afx_msg LRESULT OnAutoSetCursorPosition(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeIndicatorObjectWidth(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeDrawColor(WPARAM wParam, LPARAM lParam);

  // ---- pop-up menus and tool-bar state ----
  // Fills the owner's menu; every command is base + an offset, handed back to CheckPopupMenu.
  void InitMenu(CMenu* menu, int base);
  void InitMenu_Default(CMenu* menu, int base);
  void InitMenu_Periods(CMenu* menu, int base);
  void AddPeroidSubMenu(CMenu* menu, UINT command);
  void AddRegionPriceSubMenu(CMenu* menu, UINT command);
  void AddMALinePixelSubMenu(CMenu* menu, UINT command);
  // 999 for the command that goes back to the previous screen, else 0.
  int CheckPopupMenu(CMenu* menu, unsigned offset);
  UINT GetPopUpMenuID(int offset) const;
  static CString GetPeriodName(int period);
  // Presses period button `index` (8 to 17) and releases the others; full windows with companions only.
  void ChangePeriodBtnStae(int index);
  // Releases every drawing-tool button of the tool bar.
  void ClearAllDrawBtnState();
  void ChangeIndicatorMenu(int toggle);
  afx_msg LRESULT OnCloseIndicatorMenu(WPARAM wParam, LPARAM lParam);
  void SetIsAppearNewsInfo(int show);
  void DoSetAppearNewsInfo();
  int GetIsAppearNewsInfo() const { return m_bShowNews; }
  // 11 the previous, 13 the next news item.
  void StepNewsItem(unsigned key);
  // The news list to the query line's date (or the days of a week or month bar) while news is shown.
  void MoveNewsListctrl();
  // The active pane's query-line date text; shortForm: the date before its week day, without dashes
  // ("YYYYMMDD"). 0 without panes or an active pane.
  int GetQueryLineDateString(CString& text, int shortForm) const;
  CRect GetPeroidComboxRect() const;

  // ---- buttons, tool bar, drop-down lists ----
  afx_msg LRESULT OnToolBtnClick(WPARAM wParam, LPARAM lParam);
  int DoToolBtnClick(int id, LPARAM lParam);
  afx_msg LRESULT OnGroupChoiceClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDBMenulick(WPARAM wParam, LPARAM lParam);
  // lParam 0 keeps the lists; otherwise both are closed.
  afx_msg LRESULT OnCloseDlg(WPARAM wParam, LPARAM lParam);
  void InitialKModeDropDownDlg(int x, int y, int unused);
  void InitialObjectMenuDropDownDlg(int x, int y, int unused);
  void InitialDoubleMenuDropDownDlg(int x, int y, int unused);
  void OpenObjectSettingMenu();
  void DeleteDropDownDlg();
  void DeleteDoubleMenuDropDownDlg();
  CKorvixDropDownDlg* GetDropDownDlg() const { return m_pDropDownDlg; }
  CDoubleMenuDropDownDlg* GetDoubleMenuDlg() const { return m_pDoubleMenuDlg; }
  void ChangeDrawObjectColor();
  // The commodity chooser of the tool bar.
  void ChangeProduct();
  // The up/down list after a choice: the favourites group's commodities, else none.
  void ChangeProductList(BOOL fromGroup, const CString& groupName);
  // "設定-定位點": the anchor prices of the active pane's selected object in the price dialog.
  void EditObjectAnchorPrices();

  // ---- the window's buttons ----
  // Paints the K-mode and drawing-object setting buttons; kModeRect: the K-mode button's place.
  void PaintDrawBtn(CDC* dc, CRect& kModeRect);
  // Where button -999, 999, 1001 or 1005 was last placed (empty: hidden).
  CRect GetButtonRect(int id) const;

  // ---- export of the active pane ----
  void ExPortData();
  // Asks for the file (proposing the desktop), writes `text` in Big5 and opens it; FALSE when
  // any step fails or is cancelled.
  virtual BOOL ExportToExcel(const CString& title, const CString& text);
  // "YYYYMMDD_<title>.csv" of the trading date, the title without separators or control characters.
  static CString GetExportFileName(const CString& title);

  // ---- message handlers reachable from the panels and tests ----
  afx_msg LRESULT OnHistoryDataIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRePaintWindow(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollBarChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPeriodComboxClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveSetting(WPARAM, LPARAM) { return 1; }
  afx_msg LRESULT OnLoadSetting(WPARAM, LPARAM) { return 1; }

  // What the window has done, for the owners' status and the tests.
  DWORD GetLastPaintTime() const { return m_dwLastPaint; }
  BOOL GetNeedReset() const { return m_bNeedReset; }
  BOOL GetRedrawPending() const { return m_bRedrawPending; }

 protected:
  // Its expiry opens the menu bar's remembered folder.
  static constexpr UINT_PTR kMenuFolderTimerId = 1000;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // Creates a pane of `type` through the manager and prepares it like the window's other panes
  // (parent, modes, parameter file of the current period, fonts); null when the manager has no
  // pane for the type.
  CTAIndicatorBaseClass* FirstKLinePane() const;
  CTAIndicatorBaseClass* MakePane(EIndicatorType type, int wishedPerPage, long queryLinePos);
  void MakeDateAxes(const std::deque<CRect>& rects);
  void PlaceDateAxes(const std::deque<CRect>& dates);
  const char* CurrentConfigFile() const;
  // Every indicator pane and every date-axis pane.
  template <class F>
  void ForEachPane(F f) {
    for (SIndicatorInfo& info : m_dqIndicators) f(info);
    for (SIndicatorInfo& info : m_dqDateAxes) f(info);
  }
  // Every pane over bars `first` to `last`, the scroll bar after them, drawn now.
  void ShowDataRange(long first, long last);
  void SendTitle(UINT commodityId);
  void QueryLineMoveBy(int step, bool left);
  int PlaceByKey(BOOL high);
  void OnRangeTimer();
  void BuildMenu(CMenu* menu, bool full);
  void CreateButtons();
  void SetInfoModeButtonText(int type);
  void PaintButtons(CDC* dc, const CRect& client, bool kLinePainted);
  // The set-up every drop-down list of the window shares.
  void PlaceDropDown(CKorvixDropDownDlg* dialog, int x, int y, int curSel, std::deque<CString>& items, int listWidth);
  void StepCommodity(int previous);
  // The active pane's query-line date and the top pane's bar values to the upper display, redrawn.
  void PassQueryLineToDisplay();
  CRect ChartClient() const;

  std::deque<SIndicatorInfo> m_dqIndicators;
  std::deque<SIndicatorInfo> m_dqDateAxes;
  int m_nPaneCount = 4;
  unsigned m_nLayout = 3;
  int m_nAssignedCount = -1;
  int m_nActive = 0;
  std::map<unsigned, std::deque<EIndicatorType>> m_mapLayout;
  std::deque<EIndicatorType> m_dqSmallK;

  OrderType::ETAMode m_eTAMode = OrderType::ETA_MODE_MAIN;
  EStdHistory m_eCurPeriod = StdDay;
  UINT m_uRegisteredId = kNoCommodity;
  int m_nMarketType = 0;
  BOOL m_bRecoveryDividend = FALSE;
  BOOL m_bNeedReset = TRUE;
  int m_nTimeRegion = kTimeRegionNone;
  int m_nKMode = 0;
  int m_bHalfLog = 0;
  BOOL m_bPeriodChanged = FALSE;
  BOOL m_bCursorLocked = FALSE;
  int m_nDrawTool = 0;
  CTAObject* m_pCreatingObject = nullptr;
  BOOL m_bToolButton = FALSE;
  // 1 while the range tool zooms to its range and drawing is allowed on every pane.
  int m_bRangeMode = 0;
  BOOL m_bDrawing = FALSE;
  BOOL m_bDragMoved = FALSE;
  CTAObject::EUpdateType m_eHitPart = CTAObject::UPDATE_NONE;
  CPoint m_ptMouseDown;
  CPoint m_ptLastMouse{-1, -1};
  CRect m_rcDrawSetBtn;
  // Off-screen contexts for the rubber band; the snapshot is taken at mouse-down.
  CDC m_dcOffscreen[2];
  CBitmap m_bmpSnapshot;
  CBitmap m_bmpCache;
  CSize m_sizeSnapshot;
  long m_nRangeFirst = 0, m_nRangeLast = 0;
  UINT_PTR m_nRangeTimer = 0;
  CString m_strRangeHeading, m_strRangeVolume, m_strRangePrice;
  // The page before the first range zoom ("復原區間放大"); 0: none saved.
  int m_nSavedPerPage = 0;
  long m_nSavedRange[2] = {0, 0};

  int m_nUserPageNum = 100;
  int m_nMaxTickNum = 1000;
  int m_nScrollPos[3] = {-1, -1, -1};

  CKorvixTADisplayManager* m_pDisplay = nullptr;
  CKorvixTAHScrollBarWnd* m_pScrollBar = nullptr;
  CKorvixTaMenuCtrlBar* m_pMenuBar = nullptr;
  CKorvixTAToolBar* m_pToolBar = nullptr;
  CKorvixTANewsManager* m_pNews = nullptr;

  BOOL m_bLeftInfo = TRUE;
  int m_bShowBar = 1;
  int m_bShowIndicatorMenu = 0;
  int m_bShowNews = 0;
  int m_nMenuBase = 0;
  CKorvixDropDownDlg* m_pDropDownDlg = nullptr;
  CDoubleMenuDropDownDlg* m_pDoubleMenuDlg = nullptr;
  int m_nDoubleMain = 0, m_nDoubleSub = 0;
  DWORD m_dwPressureClick = 0;
  int m_nMenuFolder = -1;
  BOOL m_bExcludeButtons = FALSE;
  int m_nTextFontLevel = 17;
  CFont m_fontText;
  CFont m_fontScrollBar;  // the full window's page box: m_fontText is made again with the left information type
  CFont m_fontButton;
  CFont m_fontInfoButton;  // the chevrons of button -999, whose 14 pixels the button font overruns
  CKorvixDrawButton m_btnInfoMode, m_btnKMode, m_btnDrawSet, m_btnKChange[2], m_btnPressure;

  DWORD m_dwCommodityChange = 0;
  // What the favourites' focus query answered at the last commodity change.
  int m_nSimpleSelGroupFocus = 0;
  DWORD m_dwLastPaint = 0;
  DWORD m_dwLastRedrawAsk = 0;
  BOOL m_bRedrawPending = FALSE;
  DWORD m_dwLastInputAccepted = 0;
  DWORD m_dwLastInputSeen = 0;

  std::vector<uint32_t> m_vecUDList;
  std::unordered_map<uint32_t, int> m_mapUDPos;

  static std::set<CKorvixTAMainWnd*> sm_liveWindows;
  static DrawObjectStore sm_mapDrawObjects;
  // Shared by every window: the query line follows every second accepted move; left drags are counted.
  static int sm_nQueryMoveToggle;
  static int sm_nDragMoveCount;
};
