// CKorvixStockAlarmDisplay: the compact list of the day's fired alerts that the main frame's
// extra-information strip shows in a slot, newest first; a double click asks the strip for the
// price-volume chart of the alert's commodity. UI thread; a child of the strip, which owns it.
#pragma once

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "CLineFont.h"
#include "CVeskListCtrl.h"
#include "KorvixAlarmRecords.h"
#include "platform/Controls/CommonControls.h"

class CKorvixStockAlarmListCtrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixStockAlarmListCtrl)
 public:
  static constexpr int kColumnCount = 6;

  CKorvixStockAlarmListCtrl();

  int RegisterAlarm();
  int UnRegisterAlarm();
  void InitListCtrl();
  int ClearAllData();
  uint32_t GetSelectedCommodityID() const;
  int IsDataOrderDesc() const { return 1; }
  void UpdateScrollBarPos();
  void ReSizeFieldWidthAndFont();
  void UpdateVisableItem();

  const CKorvixAlarmQueue& GetQueue() const { return m_queue; }
  CString GetCellText(int row, int column) const;
  // The fitted font level and the tooltip's text, for the strip and tests.
  int GetFontLevel() const { return m_nFontLevel; }
  CString GetTipText() const;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  // The cell under the mouse (columns 1 and 2 only), or (-1, -1).
  int GetHoverRow() const { return m_nHoverRow; }
  int GetHoverColumn() const { return m_nHoverColumn; }
  // The mark drawn before the time of row 0 (">>", ">" or nothing) for a time column this wide.
  CString GetNewestMark(int timeColumnRight, int timeTextWidth) const;

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void GetTypeMsg();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg LRESULT OnVeskMsgIn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNMDblclk(NMHDR* header, LRESULT* result);
  afx_msg void OnNMclk(NMHDR* header, LRESULT* result);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  const CKorvixAlarmQueue::SElement* RowElement(int row) const { return m_queue.ElementOfRow(row, true); }

  CKorvixAlarmQueue m_queue;
  int m_nLastTopRow = -1;
  CLineFont m_lineFont;
  CFont* m_pListFont = nullptr;
  int m_nFontLevel = 0;
  CToolTipCtrl m_toolTip;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
};

class CKorvixStockAlarmDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixStockAlarmDisplay)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual void OnInitialUpdate();
  CKorvixStockAlarmListCtrl& GetList() { return m_list; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnSkinScrollRedraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGotoPVChart(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterAfterClear(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixStockAlarmListCtrl m_list;
  CKorvixSkinScrollBar m_bar;
  DWORD m_dwLastThumbTrack = 0;
};
