// The option series turned on its side: one row per quote field, the field names in the middle
// column, the calls to the left and the puts to the right with one column per strike (or per
// contract month); each half scrolls sideways on its own bar. UI thread; created by its owner,
// it drops its subscriptions, timer and field objects when its window goes.
#pragma once

#include <map>
#include <vector>

#include "VeskOptionReportBase.h"

class CScrollBar;

class CVeskOptionReportEx : public CVeskOptionReportBase {
  DECLARE_DYNAMIC(CVeskOptionReportEx)
 public:
  static constexpr int kKeyColumnChars = 10;

  void SetOptionGroupByMonth(int sectorIndex, long value);
  void SetOptionGroupByStrikePrice(int sectorIndex, long strike);
  void SetTotalColumns(const std::vector<enumFieldType>& fields);
  void SetColumns(const std::vector<enumFieldType>& fixed, const std::vector<enumFieldType>& floating);
  void GetFixedColumns(std::vector<enumFieldType>* out) const {
    if (out) out->clear();
  }
  void BindHScroll(CScrollBar* left, CScrollBar* right) {
    m_pLeftBar = left;
    m_pRightBar = right;
  }
  void LeftScroll(CScrollBar* bar, int count);
  void RightScroll(CScrollBar* bar, int count);
  void ResizeProcess(BOOL keep);
  void SyncFieldWidth() override { ResizeProcess(TRUE); }
  void ChangeHeaderColor();
  BOOL EnableUpdateHint(BOOL on);
  std::vector<enumFieldType> GetFloatColumns() const { return m_fieldRows; }
  const std::vector<enumFieldType>& GetTotalColumn() const { return m_total; }
  int GetFloatColumnCount() const { return 0; }
  void BeginUseData();
  void DisuseData();
  void UnRegistryData() override;
  int ClickInPriceFlag(int row) const;

  const std::vector<long>& GetCallKeys() const { return m_callKeys; }
  const std::vector<long>& GetPutKeys() const { return m_putKeys; }
  // The commodity of a list column (-1 for the middle column or none).
  unsigned GetColumnCommodity(int column) const;
  int GetMiddleColumn() const { return m_nMiddle; }
  int GetFirstCallKey() const { return m_nFirstCall; }
  int GetFirstPutKey() const { return m_nFirstPut; }

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;

 protected:
  void ClickCell(int row, int column, bool activate) override { Click(row, column, activate); }
  unsigned DragCommodity(const NMLISTVIEW& list) const override;

  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

 private:
  void Load(int sectorIndex, long value);
  CString KeyCaption(long key) const;
  void RedrawVisibleRows();
  void SetBarAfterScroll(CScrollBar* bar, int firstKey);
  void Click(int row, int column, bool activate);

  int m_nGroupMode = 1;
  std::vector<long> m_callKeys, m_putKeys;
  std::map<long, unsigned> m_calls, m_puts;
  std::vector<unsigned> m_options;
  long m_nStrikeDot = 0;
  std::vector<enumFieldType> m_total;
  std::vector<enumFieldType> m_fieldRows;
  std::vector<CString> m_fieldCaptions;
  std::map<int, unsigned> m_columnMap;
  int m_nMiddle = 0;
  int m_nFirstCall = 0;
  int m_nFirstPut = 0;
  CScrollBar* m_pLeftBar = nullptr;
  CScrollBar* m_pRightBar = nullptr;
};
