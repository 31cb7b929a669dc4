// CKorvixDlgAlarmListctrl: the virtual list of the alert pop-up. It keeps the day's fired alerts in
// serial-number order, draws each row from its record and opens the order entry or the
// price-volume chart of a row's commodity. UI thread; a child of the pop-up, which owns it.
#pragma once

#include <deque>

#include "CVeskListCtrl.h"
#include "KorvixAlarmRecords.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CString.h"
#include "VeskViewMessages.h"
#include "platform/Controls/CommonControls.h"


class CKorvixDlgAlarmListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixDlgAlarmListctrl)
 public:
  static constexpr int kColumnCount = 8;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
  void InitListCtrl();
  int ClearAllData();
  int GetNewestAlarmData(SCommodityAlarmData& out) const;
  void UpdateListToNewest();
  void UpdateListctrlFocusLine();
  void SetLayoutColor();
  uint32_t GetSelectedCommodityID() const;
  uint32_t GetClickCommodityID(int row) const;
  void OpenOrderBar(uint32_t commodityId);
  void OpenF7ChartPanel(int row);
  int GetSymbolDrawWidth(uint32_t commodityId);
  CString GetCommoditySymbol(uint32_t commodityId) const;
  void SetSendOrderColor(COLORREF fill, COLORREF other);
  int RegisterAlarmMsgByClearDeta();
  int UnRegisterAlarmMsgByClearDeta();

  void SetDataOrder(int descending) { m_nDataOrderDesc = descending; }
  // The cell under the mouse whose name is underlined: (row, 1), or (-1, -1) for none.
  void SetMouseItemRowCol(int row, int column) { m_nHoverRow = row; m_nHoverColumn = column; }
  void GetMouseItemRowCol(int& row, int& column) const { row = m_nHoverRow; column = m_nHoverColumn; }
  // Brings a row onto the page; when it could, repaints and keeps it as the selected row.
  BOOL SetSelItemChange(int row);
  // The header's headings joined with ","; empty without columns.
  CString GetColumnNameSavingString();
  static void DisposeUserColumnsString(const CString& text, std::deque<CString>& names);
  // 1 when the names are exactly the eight headings, in any order.
  static int IsEqualDefaultColumns(const std::deque<CString>& names);
  int IsDataOrderDesc() const { return m_nDataOrderDesc; }
  void SaveScrollInfo();
  int GetFieldWidthUnit(int column) const;
  void SettFieldWidthUnit(int column, int units);
  void SyncFieldWidth();
  void SaveColumnWidth();
  void LoadColumnWidth();

  const CKorvixAlarmQueue& GetQueue() const { return m_queue; }
  CString GetCellText(int row, int column) const;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void GetTypeMsg();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskMsgIn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNMClick(NMHDR* header, LRESULT* result);
  afx_msg void OnDBClick(NMHDR* header, LRESULT* result);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnAlarmLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  const CKorvixAlarmQueue::SElement* RowElement(int row) const;
  // The label rectangle of a cell, in client coordinates.
  CRect CellLabelRect(int row, int column);

  CKorvixAlarmQueue m_queue;
  CWnd* m_pParent = nullptr;
  int m_nDataOrderDesc = 0;
  COLORREF m_crOrderFill = RGB(30, 30, 30);
  int m_nSelectedRow = -1;
  SCROLLINFO m_savedScroll{};
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
  CToolTipCtrl m_toolTip;
};
