// CKorvixCTIDisplay: the incoming-call box of the main frame's extra-information strip. A grid of
// the eight telephone lines, each showing the latest call the phone-call client reported (time,
// first customer, a group mark, number and call state), ringing lines highlighted. UI thread; a
// child of the strip, which owns it.
#pragma once

#include "CGlobalSetting.h"
#include "CKorvixControlWnd.h"
#include "CVeskFieldDisplay.h"
#include "platform/Gdi.h"
#include "VeskViewMessages.h"


class CKorvixCTIDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixCTIDisplay)
 public:
  static constexpr int kLineCount = 8;
  static constexpr int kColumnCount = 5;

  CKorvixCTIDisplay();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  void InitDisplayField();
  // Writes line `line` (1..8) from the record; any other line changes nothing.
  void UpdateFieldData(int line, const VeskConfig::CTILINE& record);
  void AssignOriLineInfo();
  const CVeskFieldDisplay& GetGrid() const { return m_grid; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnCTIMsg(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_crFrame = 0;
  CVeskFieldDisplay m_grid;
  CRect m_rcDraw;
};
