// The three warrant quote panels of menu group 3: by underlying (3_2_1), the bull/bear
// certificates by kind (3_2_2) and by issuing broker (3_2_3). One design with a row per panel:
// an info bar with the selectors over a sortable warrant report, the same keys, menu block, state
// and double-click; the row says where the selector's items come from, whether there is a type
// selector and a volatility cell, and the names and widths. UI thread; made by the panel registry,
// each deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixWarrantReport.h"
#include "PanelId.h"
#include "platform/Menu.h"

struct WarrantPanelRow {
  enum class Source { kUnderlyings, kCertificates, kBrokers };
  Source source;
  CKorvixWarrantReport* (*makeReport)();
  const char* layoutName;
  const char* fieldSetupTitle;
  const char* title;
  int selectorWidth;
  // 0: no type selector.
  int typeWidth;
  // Items a column of the group menu holds.
  int menuColumn;
  // The input box shows the display symbol (else the plain symbol).
  bool displaySymbol;
};

class CKorvixWarrantQuotePanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixWarrantQuotePanel)

 public:
  enum : UINT { kReportId = 0xD000, kInfoBarId = 0xD001 };
  static constexpr int kSelectorId = -1, kTypeId = -2, kTitleId = -3, kVolatilityId = -4;
  // Without a type selector the title cell comes second.
  static constexpr int kKindTitleId = -2;
  static constexpr UINT_PTR kShowReportTimer = 2266, kVolatilityTimer = 2277;
  static constexpr UINT kFirstItemCommand = 20101, kLastItemCommand = 20499, kFirstTypeCommand = 20501;
  static constexpr UINT kFirstFavourite = 20081, kLastFavourite = 20100;

  explicit CKorvixWarrantQuotePanel(const WarrantPanelRow& row);
  ~CKorvixWarrantQuotePanel() override;

  virtual int FocusCommodity(uint32_t commodityId);
  // An underlying, kind or broker item; a type item.
  void SelectItem(int index);
  void SelectWarrantType(int index);
  void LoadGroupWarrants(int groupIndex);
  void StepDisplayType(bool up);

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixWarrantReport& GetReport() { return *m_report; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetItemTexts() const { return m_itemTexts; }
  int GetCurrentIndex() const { return m_currentIndex; }
  int GetTypeIndex() const { return m_typeIndex; }
  int GetDisplayType() const { return m_displayType; }
  CString GetCellText(int id) const;
  CMenu& GetContextMenu() { return m_menu; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnComboSelect(WPARAM id, LPARAM position);
  afx_msg void OnTimer(UINT_PTR id);
  void OnReportNotify(UINT code);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildSelectorLists();
  void BuildUnderlyings();
  void BuildCertificateKinds();
  void BuildBrokers();
  void AddTypeSelector();
  void SetCell(int id, const CString& text, uint32_t textColour, UINT format);
  void ShowVolatility();
  void StepItem(bool forward);
  int ItemCount() const { return static_cast<int>(m_itemTexts.size()); }
  int TitleCellId() const { return m_row.typeWidth ? kTitleId : kKindTitleId; }
  CString RowSymbol(uint32_t commodityId) const;

  const WarrantPanelRow& m_row;
  CKorvixInfoBarEx m_infoBar;
  std::unique_ptr<CKorvixWarrantReport> m_report;
  uint32_t m_focus = 0xFFFFFFFFu;
  uint32_t m_volatility = 0xFFFFFFFFu;
  int m_displayType = 0;
  std::vector<uint32_t> m_warrants;
  std::deque<int> m_groupIndexes;
  std::deque<uint32_t> m_itemIds;
  std::deque<CString> m_itemTexts;
  std::deque<int> m_typeValues;
  std::deque<CString> m_typeTexts;
  std::map<std::string, int> m_symbolIndex;
  std::vector<uint32_t> m_kindLists[5];
  int m_lastIndex = -1;
  int m_currentIndex = 0;
  int m_typeIndex = 0;
  CMenu m_menu;
  bool m_restored = false;
};

#define KORVIX_WARRANT_PANEL(ClassName, Id)                       \
  class ClassName : public CKorvixWarrantQuotePanel, public IPanelIdentity { \
    DECLARE_DYNCREATE(ClassName)                                   \
                                                                   \
   public:                                                         \
    KORVIX_PANEL_IDENTITY(Id)                                      \
    ClassName();                                                   \
  };

KORVIX_WARRANT_PANEL(CKorvix_3_2_1_Panel, MakePanelId(3, 2, 1))
KORVIX_WARRANT_PANEL(CKorvix_3_2_2_Panel, MakePanelId(3, 2, 2))
KORVIX_WARRANT_PANEL(CKorvix_3_2_3_Panel, MakePanelId(3, 2, 3))

#undef KORVIX_WARRANT_PANEL
