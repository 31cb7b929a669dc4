// The price-alert page of the settings sheet ("到價警示設定"): a commodity picked by market and
// sector, favourites group or typed search, conditions ticked with their values and a remark,
// one row per alert group. It edits copies of the alert service's groups and conditions and hands
// the whole set back on every OK of the sheet, which the service registers and saves. UI thread;
// made and ended with the sheet.
#pragma once

#include <deque>
#include <vector>

#include "AlarmRecords.h"
#include "CSortListCtrl.h"
#include "CVeskToolButton.h"
#include "VeskSmallControls.h"
#include "platform/PropertySheet.h"

class CAlarmStockSetupPage : public CPropertyPage {
 public:
  enum { IDD = 197 };
  enum : UINT {
    IDC_SEARCH = 1317,
    IDC_MARKET = 1314,
    IDC_SECTOR = 1315,
    IDC_COMMODITIES = 1316,
    IDC_SYMBOL = 1327,
    IDC_NAME = 1328,
    IDC_REMARK = 1407,
    IDC_ADD = 1322,
    IDC_UPDATE = 1323,
    IDC_DELETE = 1321,
    IDC_DELETE_ALL = 1324,
    IDC_ROWS = 1326,
    IDC_ROWS_BOX = 1343,
    IDC_NOTICE = 1330,
    IDC_SHOW_HINT = 1385,
  };
  static constexpr int kMaxRows = 300;
  enum class ValueRule { None, Tick, Price, Percent, Total };
  // One condition kind: its bit of RegistType, its radio and value box (0: none).
  struct Kind {
    int bit;
    const char* name;
    UINT radio;
    UINT box;
    ValueRule rule;
  };
  // In the order a row lists its conditions and the controls show them.
  static const Kind kKinds[15];
  static const Kind* FindKind(int bit);

  CAlarmStockSetupPage();

  CSortListCtrl& GetRows() { return m_rows; }
  const SAlarmGroupOrder& GetRowOrder() const { return m_order; }
  const SAlarmGroupMap& GetGroups() const { return m_groups; }
  const SAlarmCommodityMap& GetConditions() const { return m_alarms; }
  uint32_t GetCurrentCommodity() const { return m_current; }
  // The value box whose text was last refused (0: none since the page opened).
  UINT GetLastRefusedBox() const { return m_lastRefusedBox; }
  // Makes the commodity of that symbol current, as a choice in the commodity list does.
  bool ChooseCommodity(uint32_t commodityId);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  struct KindState {
    bool ticked = false;
    LONG value = 0;
  };
  void FillMarkets();
  void FillSectors();
  void FillCommodityList();
  void ListCommodities(const std::vector<uint32_t>& ids, bool searchMarketsOnly);
  void Search();
  void ShowRowCount();
  void ClearConditionControls();
  void TickKind(const Kind& kind);
  // The kind's value from its box; false (with the hint) when it breaks the kind's rule.
  bool ReadValue(const Kind& kind, LONG& value);
  KindState ReadKind(const Kind& kind);
  int MakeCondition(int groupIndex, uint32_t commodityId, const Kind& kind, LONG value);
  CString ConditionText(const SAlarmGroupInfo& group) const;
  int AddRow(int place);
  void ShowRow(int row);
  int SelectedRowCount() const;
  void Add();
  void Update();
  void Delete();
  void DeleteAll();
  void RemoveGroup(int place);
  void Renumber(const std::vector<int32_t>& rowGroups);
  CString CommodityText(uint32_t id) const;

  CEdit m_search;
  CSortListCtrl m_rows;
  CVeskLabel m_symbol;
  CVeskLabel m_name;
  CVeskLabel m_notice;
  CVeskToolTip m_tip;
  CFont m_bigFont;
  CFont m_labelFont;
  SAlarmGroupMap m_groups;
  SAlarmCommodityMap m_alarms;
  SAlarmGroupOrder m_order;
  SAlarmGroupMap m_snapshot;
  std::vector<uint32_t> m_commodities;
  std::vector<CString> m_favouriteGroups;
  std::deque<int32_t> m_shownAlarms;
  uint32_t m_current = 0xFFFFFFFFu;
  UINT m_lastRefusedBox = 0;
  bool m_searchRegistered = false;
};
