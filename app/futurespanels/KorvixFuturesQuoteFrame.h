// KorvixFuturesQuoteFrame: what every futures quote panel repeats around its contract report: the
// detail quote and the five levels of the current contract above, the info bar between, the
// layout over the report font, the report's row notifications, the common keys and context-menu
// block, the display type, the page indicator, the state handed between panels and the contract
// kept across a close. KorvixFuturesGroupFrame adds the drop-down of groups that the stock and
// spread futures panels switch between. Each numbered panel gives its row and its own steps.
// UI thread; made by the panel registry through a numbered panel, ending with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "CKorvix5PVData.h"
#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "ReportPanelSkeleton.h"
#include "platform/Menu.h"

class CFuturesDetailTableWnd;
class CVeskCommodity;

// A switch button of the info bar: its picture and the panel it opens.
struct FuturesSwitchButton {
  const char* picture;
  PanelId target;
};

// The switch buttons of the regular and the after-hours futures panels, left to right.
extern const FuturesSwitchButton kRegularFuturesSwitches[4];
extern const FuturesSwitchButton kAfterHoursFuturesSwitches[2];

// The constants in which the futures quote panels differ.
struct FuturesFrameRow {
  enum class Report { kTaimex, kFuture, kSpread };
  Report report;
  // The report's saved column layout and the field set-up dialog's title.
  const char* layoutName;
  const char* title;
  // Section of the contract kept across a close; null: none is kept.
  const char* savedSection;
  // Whether the report is subscribed again for the rows on screen after a resize or a page turn.
  bool resubscribeOnScreen;
  // Whether the panel gives the report the line font of its level (the spread panels keep theirs).
  bool setReportFont;
  // The menu block of the spread panels ("計算欄寬" 20024 after the display types).
  bool spreadMenuBlock;
  // The switch buttons to the other futures panels and the first of their IDs in the bar.
  const FuturesSwitchButton* switches = nullptr;
  size_t switchCount = 0;
  int firstSwitchId = 0;
};

// The contracts of a futures sector group in the order of the futures quote panels: easy codes
// of five or more characters; contracts of series 0 only when the code ends "00"; those ending
// "00", "13" or "14" first, then the others, each by contract date.
std::vector<UINT> OrderedFuturesContracts(int market, uint32_t group);

// The stock a stock future's underlying stands for (the futures-underlying table); empty when none.
CString FuturesRelatedUnderlying(const CVeskCommodity* c);

// 0 normal, 1 paused, 2 stopped, 3 trial matching, 4 resumed, 5 closed.
int FuturesContractStateCode(const CVeskCommodity* c);
// The palette entry of a state code's text.
uint32_t FuturesContractStatePalette(int code);

class KorvixFuturesQuoteFrame : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(KorvixFuturesQuoteFrame)

 public:
  enum : UINT { kReportId = 0xD000, kDetailId = 0xD001, kFiveLevelId = 0xD002, kInfoBarId = 0xD003 };
  static constexpr int kHintId = -1;
  static constexpr UINT kFavouritesFirst = 20030, kFavouritesLast = 20049;

  ~KorvixFuturesQuoteFrame() override;

  // Moves the report to the contract; 0 when the data library does not know it.
  virtual int SelectCommodity(uint32_t commodityId);

  BOOL PreTranslateMessage(MSG* msg) override;
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixQuotaReport& GetReport() { return *m_report; }
  CFuturesDetailTableWnd& GetDetail() { return *m_detail; }
  CKorvix5PVData& GetFiveLevels() { return m_fiveLevels; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::vector<UINT>& GetContracts() const { return m_contracts; }
  uint32_t GetCurrentCommodity() const { return m_current; }
  int GetDisplayType() const { return m_skeleton.GetDisplayType(); }
  CString PageIndicatorText() const { return m_skeleton.PageIndicatorText(); }

 protected:
  explicit KorvixFuturesQuoteFrame(const FuturesFrameRow& row);

  // ---- the numbered panel's steps of creation ----
  virtual void ReadParameters(CVeskSerializableMap& params);
  virtual void BuildContracts() {}
  virtual void BuildInfoBar() {}
  virtual void MakeInitialSelection() {}
  virtual void BeforeDestroy() {}

  // ---- what a panel answers ----
  // The report's current row becomes the current contract: shown in the displays, the bar's texts
  // for it, then kept for the other panels and put in the input box.
  virtual void OnCurrentRowChanged();
  virtual void ShowCurrentTexts() {}
  // A switch button opens its panel unless it is the panel's own.
  virtual void OnSwitchButton(int id);
  virtual LRESULT OnWarningTrigger(uint32_t commodityId, LPARAM lParam);
  virtual void OnGroupChosen(int) {}
  virtual void FillContextMenu(CMenu& menu) = 0;
  // A context command the panel knows; 1 when handled.
  virtual int HandlePanelCommand(UINT) { return 0; }

  // ---- shared steps ----
  void ShowContracts(const std::vector<UINT>& contracts);
  void ShowDetailOf(uint32_t commodityId);
  void ShowEmptyDetail();
  // The contract's symbol into the input box unless the user is typing there.
  void PutSymbolInInputBox(uint32_t commodityId);
  void SaveCurrentCommodity();
  void RestoreSavedCommodity();
  // The report's saved columns and the display type they give.
  void TakeSavedLayout();
  void SwitchToPanel(PanelId target);
  // The row's switch buttons, the one to `own` shown chosen.
  void AddSwitchButtons(PanelId own);
  // A text cell of the bar: width 70, palette `textPalette` on 177, the small font.
  void AddStatusText(int id, uint32_t textPalette);
  void SetHint(int id, int width, const CString& text);
  void ShowPriceControlTexts(uint32_t commodityId, int firstId, int secondId);
  void RedrawInfoBar();
  void AppendCommonBlock(CMenu& menu) const;
  // Tries the twin contract ("13", then "14") of the same date when `commodityId` is not listed.
  int SelectContractOrTwin(uint32_t commodityId);
  bool HasSpreadGroup(uint32_t commodityId) const;
  bool HasRelatedOptions(uint32_t commodityId) const;
  uint32_t ReportCurrent() const;
  // The future the opening panel asked for: a group ("FutureGroup") or a symbol ("FutureSymbol").
  static void ReadRequestedFuture(CVeskSerializableMap& params, CString& group, CString& symbol);
  // The report's current row becomes the current contract, shown in the displays; null (and
  // nothing changed) when the row holds no commodity.
  const CVeskCommodity* TakeCurrentRow();
  // `optionHint`, then the spreads', for what the current contract can switch to.
  void ShowSwitchHint(int id, int width, const char* optionHint);
  // The current contract for the other panels and in the input box.
  void RememberCurrent(const CVeskCommodity& commodity);
  // The switches to the options and the spreads, the favourites (`favouritesTitle`, null: the
  // one that names Insert) and the common block.
  void AppendSwitchesAndCommonBlock(CMenu& menu, uint32_t current, const char* favouritesTitle = nullptr);
  // The display type and, when the row holds a commodity, its symbol; that commodity.
  const CVeskCommodity* SaveTypeAndSymbol(CVeskSerializableMap& map, uint32_t current);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnInfoBarButton(WPARAM id, LPARAM group);
  afx_msg LRESULT OnInfoBarCombo(WPARAM id, LPARAM position);
  afx_msg LRESULT OnReportWarning(WPARAM commodityId, LPARAM lParam);
  void OnReportCommand();
  void OnReportRowChanged() { OnCurrentRowChanged(); }
  void OnReportPageChanged();
  DECLARE_MESSAGE_MAP()

  const FuturesFrameRow& m_row;
  std::unique_ptr<CKorvixQuotaReport> m_report;
  std::unique_ptr<CFuturesDetailTableWnd> m_detail;
  CKorvix5PVData m_fiveLevels;
  CKorvixInfoBarEx m_infoBar;
  ReportPanelRow m_skeletonRow;
  ReportPanelSkeleton m_skeleton;
  uint32_t m_current = 0xFFFFFFFFu;
  std::vector<UINT> m_contracts;
};

// The stock and spread futures panels: one sector group of the market at a time, chosen from the
// bar's drop-down, with '<' and '>', or from the "切換群組" menu.
class KorvixFuturesGroupFrame : public KorvixFuturesQuoteFrame {
  DECLARE_DYNAMIC(KorvixFuturesGroupFrame)

 public:
  static constexpr int kGroupBoxId = -1;
  static constexpr UINT kGroupCommandFirst = 20101, kGroupCommandLast = 20499;
  static constexpr int kGroupMenuColumn = 35;

  // Shows the group at `position`; nothing when out of range.
  virtual void SelectGroup(int position) = 0;
  // The contract, then the group's position.
  void SaveStateToHistory(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;

  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  const std::vector<uint32_t>& GetGroups() const { return m_groups; }
  int GetCurrentPosition() const { return m_position; }

 protected:
  using KorvixFuturesQuoteFrame::KorvixFuturesQuoteFrame;

  void OnGroupChosen(int position) override { SelectGroup(position); }
  int HandlePanelCommand(UINT command) override;
  // "切換群組": every group, the current one checked and disabled, a new column every 35.
  void AppendGroupMenu(CMenu& menu) const;
  bool ValidPosition(int position) const { return position >= 0 && position < static_cast<int>(m_groups.size()); }
  void AddGroupBox(int width);

  std::deque<CString> m_groupNames;
  std::vector<uint32_t> m_groups;
  int m_position = 0;
};
