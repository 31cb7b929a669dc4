// CKorvixBaseView: the view every panel derives from. It gives a panel its key front end
// (panel key codes, the typed-input box), its status bar in the non-client strip along the
// bottom (clock, host states, message line, alarm, input modes, input box, logo), its system
// and news subscriptions, and the way to open other panels through its frame. UI thread only;
// made by the frame from the panel's runtime class, it deletes itself when its window ends.
#pragma once

#include <cstdint>
#include <vector>

#include "CLineFont.h"
#include "PanelId.h"
#include "PanelStatusBar.h"
#include "StatusBarPictures.h"
#include "platform/CString.h"
#include "platform/Controls.h"
#include "platform/FrameWnd.h"

class CVeskCommodity;
class CVeskSerializableMap;

// The second base of every concrete panel class: the identifier it is registered under.
class IPanelIdentity {
 public:
  virtual ~IPanelIdentity() = default;
  virtual PanelId GetPanelId() const = 0;
};

// The members a panel class declares (in a public section) for its identity: its number as
// `expr` gives it, and itself as its identity.
#define KORVIX_PANEL_IDENTITY_OF(expr)                           \
  PanelId GetPanelId() const override { return expr; }           \
  IPanelIdentity* GetPanelIdentity() override { return this; }   \
  IPanelIdentity* GetIdentityObject() override { return this; }

// The same for a panel class with its own fixed number, kept as its kPanelId.
#define KORVIX_PANEL_IDENTITY(Id)         \
  static constexpr PanelId kPanelId = Id; \
  KORVIX_PANEL_IDENTITY_OF(kPanelId)

// The frame's document as the panels see it: the commodity its linked views share.
class IKorvixPanelDocument {
 public:
  virtual ~IKorvixPanelDocument() = default;
  virtual uint32_t GetSharedCommodity() const = 0;
  virtual void SetSharedCommodity(uint32_t commodityId) = 0;
  virtual bool IsSharing() const = 0;
  virtual bool IsNotifying() const = 0;
  // Takes the commodity and tells every linked view, the notifying flag set meanwhile.
  virtual void ShareCommodity(uint32_t commodityId) = 0;
};

// What a panel asks of the frame it lives in; the main frame implements it.
class IKorvixPanelFrame {
 public:
  virtual ~IKorvixPanelFrame() = default;
  // Opens the panel in the frame's pane after the frame's checks; non-zero on success.
  virtual int OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap* params) = 0;
  // The same without the checks.
  virtual int CreatePanelView(UINT paneId, PanelId panel) = 0;
  // The active pane shows the panel it showed before.
  virtual void GoBackPanel() = 0;
  // The pane shows the panel before its current one; 0 when it has no earlier one.
  virtual int GoBackInPane(UINT paneId) = 0;
  virtual IKorvixPanelDocument* GetPanelDocument() = 0;
  // Parameters for the panel that opens next.
  virtual CVeskSerializableMap* GetParamMap() = 0;
  // A line of the panel log; an empty line is skipped.
  virtual void WritePanelLog(const CString& text) = 0;
  // One use of a panel for the usage report.
  virtual void CountPanelUse(PanelId panel) = 0;
  // A typed text that the frame itself knows (a quick code); non-zero when it took the text.
  virtual int RunTypedCommand(const CString& /*text*/) { return 0; }
};

class CKorvixBaseView : public CView {
  DECLARE_DYNAMIC(CKorvixBaseView)

 public:
  // The phone-call record of a ringing call.
  struct IncomingCall {
    int line = 0;
    CString callingNumber;
    CString customer;
    CString account;
    CString groupMarker;
  };

  // Bits of the status-bar part mask.
  enum : int { kPartClock = 0x01, kPartConnection = 0x02, kPartMessage = 0x04, kPartInputMode = 0x08,
               kPartAlarm = 0x10, kPartInputBox = 0x20, kPartLogo = 0x40, kPartAll = -1 };
  static constexpr UINT_PTR kMessageTimer = 5555;
  static constexpr UINT_PTR kAlarmTimer = 5556;
  static constexpr UINT_PTR kClockTimer = 5557;

  // The order-report login dialog belongs to the program, which installs how a panel runs it
  // (modally, with the panel as its parent).
  using OrderReportLoginRunner = void (*)(CWnd* parent);
  static void SetOrderReportLoginRunner(OrderReportLoginRunner runner);

  // The market-statistics mode shared by every panel; the backslash key cycles it.
  static int MarketStripMode;
  // The page the order-report panel shows when it opens next.
  static int SelectedOrderReportPage;

  // ---- the panel interface ----
  virtual IPanelIdentity* GetPanelIdentity() = 0;
  virtual IPanelIdentity* GetIdentityObject() = 0;
  virtual void SaveStateToHistory(CVeskSerializableMap* map);
  virtual void LoadPanelState(CVeskSerializableMap* map);
  virtual int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map);
  virtual int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map);
  virtual void SavePanelState(CVeskSerializableMap* map);
  // Typed text confirmed with Enter; non-zero when something understood it.
  virtual int OnInputCommand(CString* text);
  virtual int OnPanelMouseWheel(UINT flags, short delta, int x, int y);
  virtual int OnPanelKey(int code);
  virtual int ShowStatusMessage(int level, const char* text);
  virtual int UpdateOtrStatus(WPARAM, LPARAM);
  virtual int ShowIncomingCall(int kind, const IncomingCall* call);
  virtual int OpenOrderReportPage(WPARAM, int page);
  virtual int SetInputMode(int mode, LPARAM);
  virtual int SetStatusMessage(WPARAM, const char* text);
  virtual void DrawStatusMessage(CDC* dc, const RECT& cell);
  virtual void DrawInputBox(CDC* dc, const RECT& cell);
  virtual void DrawClock(CDC* dc, const RECT& cell);
  virtual void DrawLogo(CDC* dc, const RECT& cell);
  virtual void DrawConnectionIcons(CDC* dc, const RECT& cell);
  virtual void DrawInputModeButtons(CDC* dc, const RECT& cell);
  virtual void DrawAlarmIcon(CDC* dc, const RECT& cell);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnEndPrinting(CDC*, CPrintInfo*) override {}

  // ---- opening panels ----
  int OpenPanel(PanelId panel, bool saveState, CVeskSerializableMap* params);
  void OpenTAPanel();
  void OpenStockOverviewPanel();
  void OpenStockNewsPanel(int marketType);
  void OpenFuturesQuotePanel(int kind);
  void OpenOptionQuotePanel(bool regularHours, bool indexOptions);
  void OpenGroupQuotePanel(int kind);
  void OpenFOCombinedPanel();
  // Opens the panel in the first pane and activates that pane. The panel usually takes this
  // view's place, so this view may be gone when it returns: the caller touches it no more.
  void OpenPanelInActiveFirstPane(PanelId panel);
  void GoBackPanel();
  void ActivateFramePane(int row);
  LRESULT SendToParentFrame(UINT message, WPARAM wParam, LPARAM lParam);

  // The frame the view lives in, or null.
  IKorvixPanelFrame* GetPanelFrame() const;

  // ---- subscriptions ----
  void RegisterPanelEvents();
  void UnregisterPanelEvents();
  int RegisterCommodity(uint32_t commodityId);
  int UnregisterCommodity();
  uint32_t SetMarketIndexCommodity(int marketType);
  void ToggleMarketIndex();

  // ---- market-statistics strip ----
  struct StripCell {
    CString text;
    COLORREF textColor;
    COLORREF backColor;
    UINT format;
  };
  // Shows the strip above the bar (a panel's creation handler calls it).
  void ShowMarketStrip();
  void InitMarketStripLabels();
  void LayoutMarketStrip();
  void RedrawMarketStrip();
  void DrawMarketStrip(CDC* dc);
  void FillMarketStrip(uint32_t commodityId);
  void UnregisterStripTrigger();
  void CycleMarketStripMode();
  const StripCell& GetStripCell(int cell) const { return m_stripCells[static_cast<size_t>(cell)]; }
  const RECT& GetMarketStripRect() const { return m_marketStripRect; }
  const RECT& GetStripCellRect(int cell) const { return m_stripCellRects[cell]; }

  // ---- orders, groups and the caption ----
  // Whether the user may place orders; else the reason goes to `inform` as a status text.
  bool CheckOrderPermission(CWnd* inform);
  int OrderFromReport(uint32_t commodityId);
  // group -1: the last selected group.
  bool AddToSelfSelectGroup(int group, const CString& text);
  // The panel's help page in the help dialog; false when the panel has none.
  bool ShowPanelHelp();
  void UpdateFrameTitle(const CString& subTitle, const CString* splitText);

  // ---- status bar ----
  int RedrawStatusBar(int partMask);
  // Draws the clock now, or once a quarter of a second has passed since it was last drawn.
  void RepaintClockSoon();
  void DrawStatusBarParts(int partMask, CDC* dc, const RECT& bar);
  int ShowLatestMessage();
  void ThrottleStatusRepaint();
  // Redraws a status-bar part now, or by its timer once its throttle's period has passed.
  void ThrottledRedraw(StatusRepaintThrottle& throttle, int part, UINT_PTR timer);
  void HideStatusBar();
  void OnInputChar(char c);
  CString GetInputText() const { return m_inputBox.Text(); }
  void SetInputText(int length, const CString& text) { m_inputBox.SetText(length, text); }
  void ClearInputText();
  // Makes `id` the last commodity and shows its symbol (its display symbol when asked) in the
  // input box, or empties the box for an unknown one; the box repainted. The commodity, or null.
  const CVeskCommodity* ShowInInputBox(uint32_t id, bool displaySymbol = false);

  // State a test or the frame reads.
  int GetQuoteHostState() const { return m_quoteHostState; }
  int GetOrderHostState() const { return m_orderHostState; }
  const CString& GetStatusMessage() const { return m_statusMessage; }
  // A typed text nothing answered to: the status bar says so (".." at a pane's first page is quiet).
  void ShowTypedTextUnanswered(const CString& typed);
  COLORREF GetMessageTextColor() const { return m_messageTextColor; }
  const CString& GetClockText() const { return m_clockText; }
  const StatusBarCells& GetStatusBarCells() const { return m_cells; }
  const RECT& GetStatusBarRect() const { return m_statusBarRect; }
  bool IsStatusBarShown() const { return m_statusBarShown; }
  uint32_t GetCommodityId() const { return m_commodityId; }
  // Set by the technical-analysis panels; the frame's screen print recolours their pictures.
  bool IsTAPanel() const { return m_isTAPanel; }

 protected:
  CKorvixBaseView();

  // A right click in the panel or in any child (only in a child: `childrenOnly`) sent on to the
  // panel itself, which opens its menu: true when `msg` was one.
  bool ForwardRightClick(const MSG* msg, bool childrenOnly = false);
  // Alt+Z, with which a panel steps to its next market.
  static bool IsMarketSwitchKey(const MSG* msg);
  // Shift or Ctrl held: a panel then leaves Alt+Z to the frame.
  static bool IsShiftOrCtrlHeld();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnStatusTime(WPARAM event, LPARAM value);
  afx_msg LRESULT OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask);
  afx_msg LRESULT OnGroupMessage(WPARAM typeAndSubtype, LPARAM);
  afx_msg LRESULT OnToActiveView(WPARAM msg, LPARAM);
  afx_msg LRESULT OnSaveHistoryState(WPARAM, LPARAM map);
  afx_msg LRESULT OnLoadPanelStateMessage(WPARAM, LPARAM map);
  afx_msg LRESULT OnLoadSetting(WPARAM wParam, LPARAM map);
  afx_msg LRESULT OnSaveSetting(WPARAM wParam, LPARAM map);
  afx_msg LRESULT OnStatusTextMessage(WPARAM level, LPARAM text);
  afx_msg LRESULT OnOtrStateMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCtiDataMessage(WPARAM kind, LPARAM call);
  afx_msg LRESULT OnOrderReportPageMessage(WPARAM wParam, LPARAM page);
  afx_msg LRESULT OnPscNoticeMessage(WPARAM wParam, LPARAM text);
  afx_msg LRESULT OnInputModeMessage(WPARAM mode, LPARAM lParam);
  afx_msg LRESULT OnAlarmNotify(WPARAM, LPARAM);
  afx_msg BOOL OnMenuPanelCommand(UINT id);
  afx_msg BOOL OnPanelCommand(UINT id);
  afx_msg LRESULT OnAddToSelfSelect(WPARAM text, LPARAM);
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
  afx_msg void OnFilePrint();
  DECLARE_MESSAGE_MAP()

  void UpdateOrderHostState();

  CLineFont m_lineFont;
  bool m_statusBarShown = true;
  bool m_auxiliaryView = false;
  RECT m_statusBarRect{};
  StatusBarCells m_cells;
  CString m_logoPath;
  CString m_quoteHostIconPaths[3];
  CString m_orderHostIconPaths[3];
  bool m_logoPresent = false;
  StatusBarPictures m_statusPictures;
  uint32_t m_commodityId = 0xFFFFFFFFu;
  bool m_isTAPanel = false;
  int m_accountKind = 0;
  bool m_sysEventsRegistered = false;
  bool m_msgTypesRegistered = false;
  uint32_t m_createdTick = 0;
  StatusRepaintThrottle m_messageThrottle;
  bool m_alarmClicked = false;
  bool m_messageLock = false;
  CString m_statusMessage;
  CString m_messageTipText;
  COLORREF m_messageTextColor = 0;
  COLORREF m_messageBackColor = 0;
  int m_lastMessageIndex = -1;
  CString m_subTitle;
  int m_messageType = 0;
  int m_messageMarket = 2;
  int m_quoteHostState = 0;
  int m_orderHostState = 0;
  bool m_phoneticModeLit = false;
  bool m_englishModeLit = false;
  CToolTipCtrl m_statusTip;
  bool m_firstClockTick = true;
  StatusRepaintThrottle m_clockThrottle{250};
  // The typed text and its modes (phonetic, account, fixed-length and password input).
  TypedInputBox m_inputBox;
  COLORREF m_inputTextColor = 0;
  COLORREF m_inputBackColor = 0;
  COLORREF m_caretColor = 0;
  CString m_clockText;
  bool m_marketStripShown = false;
  RECT m_marketStripRect{};
  RECT m_stripCellRects[kMarketStripCells]{};
  std::vector<StripCell> m_stripCells;
  CString m_stripValueCache[kMarketStripCells];
  class CKorvixFadeMessageDlg* m_fadeMessage = nullptr;
  COLORREF m_clockTextColor = 0;
  COLORREF m_cellBackColor = 0;
};

// The market type of the commodity last chosen in the program; 0 when it does not exist.
int GetLastCommodityMarketType();
