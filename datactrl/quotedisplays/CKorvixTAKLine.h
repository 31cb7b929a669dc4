// CKorvixTAKLine: the compact K-line display of the tendency-analysis composite: a technical-
// analysis window in K-line mode with its own scroll bar, a period box laid over the window's
// period field and the analysis menu bar. It keeps the box and the window on one period and
// remembers the page size, the period and the pressure/support mode in the user settings ("F7").
// UI thread; a child window made by class name by its composite.
#pragma once

#include "CKorvixControlWnd.h"
#include "CKorvixDrawCombobox.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTaMenuCtrlBar.h"

class CMenu;

class CKorvixTAKLine : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixTAKLine)
 public:
  static constexpr COLORREF kFrameColor = 10184960;  // RGB(0, 105, 155)
  static constexpr int kDefaultPageNum = 30;
  static constexpr int kDefaultPeriod = 7;

  ~CKorvixTAKLine() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  int GetTACurPeriod() const { return m_ta.GetCurPeriod(); }
  int GetCurPeriod() const { return GetTACurPeriod(); }
  void SetTACurPeriod(int period);
  void ChangeKLinePeriod(UINT command);
  void InitialPeriodSubMenu(CMenu* menu, int allowMarginLink);
  void SetTAPageNum(int count) { m_scroll.SetTAPageNum(count); }
  int GetTAPageNum() { return m_scroll.GetTAPageNum(); }
  // The period box's answer to a message of the panel's loop.
  int TransMsgToCtrl(MSG* msg) { return m_period.GetSafeHwnd() ? m_period.TransMsgToCtrl(msg) : 0; }

  void SaveF7UserSetting();
  void LoadF7UserSetting();
  static int GetF7PeriodSetting();

  // The parts, for the composite's tests.
  CKorvixTAMainWnd& GetTAWindow() { return m_ta; }
  CKorvixDrawCombobox& GetPeriodBox() { return m_period; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnPeriodPicked(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixTAHScrollBarWnd m_scroll;
  CKorvixTAMainWnd m_ta;
  CKorvixDrawCombobox m_period;
  CKorvixTaMenuCtrlBar m_menuBar;
};
