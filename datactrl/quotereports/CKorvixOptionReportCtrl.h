// CKorvixOptionReportCtrl: the window an option panel places where the "T" quote of one series is
// shown. It hosts the option chain list, a call/put caption row whose strike cell toggles the
// strike order and a skinned scroll bar (which also takes the wheel); it passes the list's
// notices on to the panel and, after a load, brings the strike nearest the underlying's price
// into view unless the panel asked for another option. UI thread; a child of its panel.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "CLineFont.h"
#include "CVeskCallPutInfoDisplay.h"
#include "CVeskOptionReport.h"

class CKorvixOptionReportCtrl : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixOptionReportCtrl)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;
  static constexpr UINT kReportId = 0xFFFFFFFFu;
  static constexpr UINT kScrollBarId = 0xFFFFFFFEu;
  static constexpr UINT_PTR kNearTimer = 1102;
  static constexpr UINT kNearDelayMs = 200;
  static constexpr int kScrollBarWidth = 16;

  CKorvixOptionReportCtrl();
  ~CKorvixOptionReportCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetInitialAllColumns(const std::vector<enumFieldType>& fields, const std::vector<int>& widths);
  // Loads the options of a sector and contract date; the underlying, or -1 when nothing loads.
  UINT SetOptionGroupBySectorMonthDate(int sector, CString contractDate);
  UINT GetUnderlyingID() const { return m_report.GetUnderlyingID(); }
  void SetSortedType(DWORD type);
  DWORD GetSortedType() const { return m_sortType; }
  void ChangeSortType();
  void SetCallPutMarkMode(CVeskOptionReport::ECallPutMark mode) { m_report.SetCallPutMarkMode(mode); }
  CVeskOptionReport::ECallPutMark GetCallPutMarkMode() const {
    return static_cast<CVeskOptionReport::ECallPutMark>(m_report.GetCallPutMarkMode());
  }
  void GetOptionSelCallPutID(UINT& call, UINT& put) const;
  void SetLastedFocusID(UINT commodity);
  void SetScrollToFocusID(UINT commodity);
  BOOL CheckIsFindFocusIndex();
  void UpListScroll();
  void DownListScroll();
  void TransKeyToReport(UINT key);
  void LeftListScroll();
  void RightListScroll();
  void SetMarketType(int marketType) { m_report.SetTFOMarketType(marketType); }
  void SetDislMode(UINT mode) { m_report.SetDislMode(static_cast<int>(mode)); }
  void SetExcelMode(BOOL on) { m_report.SetExcelMode(on); }
  void SetExcelUnit(int64_t unit) { m_report.SetExcelUnit(unit); }
  void ChangeColumnText(int column, CString text) { m_report.ChangeColumnText(column, text); }
  void InvalidateOptionReport();
  BOOL PreTranslateMessage(MSG* msg) override;

  // Read-outs for the panels and tests.
  CVeskOptionReport& GetReport() { return m_report; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_scrollBar; }
  int GetNearRow() const { return m_nearRow; }
  UINT GetFocusID() const { return m_focusID; }
  // The near row found while no commodity had the focus is marked once its short delay ends.
  bool IsNearRowMarkPending() const { return m_nearMarkPending; }
  int GetCaptionHeight() const { return m_captionHeight; }
  CRect GetStrikeCaptionRect();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOptionDoubleClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOptionNearPrice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOptionCallPut(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollBarRedraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitializeReport();
  void ApplySortType();
  void RedrawScrollBar();
  void SendCallPutOfRow(int row);

  CLineFont m_font;
  CVeskOptionReport m_report;
  CKorvixSkinScrollBar m_scrollBar;
  CVeskCallPutInfoDisplay m_captionBar;
  int m_captionHeight = 22;
  COLORREF m_crOptionHeaderBk = RGB(0, 61, 121);
  COLORREF m_crHeaderGridLine = RGB(0, 101, 202);
  int m_nearRow = -1;
  bool m_nearMarkPending = false;
  DWORD m_sortType = CVeskAdvListCtrl::eSortAscending;
  UINT m_focusID = kNoCommodity;
};
