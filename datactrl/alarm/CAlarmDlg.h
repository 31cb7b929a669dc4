// CAlarmDlg: the price-alert pop-up the main frame owns. It holds the day's fired alerts in its
// list, shows the newest alert's commodity with its live price above the list and its trigger time
// and condition in a title strip, and carries the pop-up switch and the setup, clear and close
// buttons below. CAlarmModuleTitle is that title strip. UI thread; the frame creates the pop-up
// hidden and shows it when an alert fires.
#pragma once

#include "CKorvixDlgAlarmListctrl.h"
#include "CKorvixInfoBarEx.h"
#include "KorvixAlarmRecords.h"
#include "platform/CString.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"
#include "VeskViewMessages.h"


class CAlarmModuleTitle : public CWnd {
 public:
  static constexpr int kBarId = 800;
  static constexpr int kTimeTextId = 801;
  static constexpr int kConditionTextId = 802;

  CAlarmModuleTitle();

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  void SetNewestAlarmData(const SCommodityAlarmData& record);
  // The condition text in three parts for the kept record; all empty for an unknown commodity.
  void GetyAlarmCondition(CString& lead, CString& middle, CString& tail) const;
  void SetFont(CFont* font);
  void ClearAllString();
  void SetLayoutColor();
  CRect GetCtrlPos(int id, const CRect& rect) const;
  CKorvixInfoBarEx& GetBar() { return m_bar; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnBarButtonClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  SCommodityAlarmData m_record;
  CKorvixInfoBarEx m_bar;
  CFont* m_pConditionFont = nullptr;
  COLORREF m_crBack = 0;
};

class CAlarmDlg : public CDialog {
  DECLARE_DYNAMIC(CAlarmDlg)
 public:
  enum { IDD = 8012 };
  // Object ids of the two bars.
  static constexpr int kCheckButton = 999;
  static constexpr int kSettingButton = 1000;
  static constexpr int kClearButton = 1001;
  static constexpr int kCloseButton = 1002;
  static constexpr int kSwitchText = 1003;
  static constexpr int kCommodityText = 1004;
  static constexpr int kPriceText = 1005;
  static constexpr uint32_t kNoCommodity = 0xFFFFFFFFu;

  explicit CAlarmDlg(CWnd* parent = nullptr);
  ~CAlarmDlg() override;

  int RegisterAlarmMsgByClearDeta();
  int UnRegisterAlarmMsgByClearDeta();
  void UpdateIsCheckDlg();

  // What the pop-up shows, for its frame and tests.
  CKorvixDlgAlarmListctrl& GetList() { return m_list; }
  CAlarmModuleTitle& GetTitle() { return m_title; }
  CKorvixInfoBarEx& GetTopBar() { return m_topBar; }
  CKorvixInfoBarEx& GetBottomBar() { return m_bottomBar; }
  uint32_t GetTriggerCommodity() const { return m_uPriceCommodity; }
  int GetCheckBtnValue() const;
  // The rectangle a child takes in client area `client`: 0 top bar, 1 title strip, 2 list, 3 bottom bar.
  static CRect GetCtrlPos(int kind, const CRect& client);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskMsgIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNewAlarmIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSkinScrollRedraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void AlarmClear();
  void AlarmCloseModule();
  void AlarmSetting();
  void SetCheckBtnValue(int value);
  void SetCheckBtnValueReverseAndSaveFile();
  void RegisterTrigger(uint32_t commodityId);
  void UnRegisterTrigger();
  void ResetPriceLine();
  void UpdateCommonPriceVolumeData(uint32_t commodityId, uint32_t mask);
  void GetPriceSettingColor(int status, COLORREF& text, COLORREF& back, int& style) const;
  void SetLayoutColor();
  void InitialObject();
  void PlaceChildren(const CRect& client);
  CWnd* ListFrame();

  CKorvixDlgAlarmListctrl m_list;
  CAlarmModuleTitle m_title;
  CKorvixInfoBarEx m_topBar;
  CKorvixInfoBarEx m_bottomBar;
  uint32_t m_uPriceCommodity = kNoCommodity;
  int m_nPriceStatus = 3;
  CString m_strPrice;
  CString m_strPercent;
  HBITMAP m_hSkin = nullptr;
  int m_bInitialized = 0;
};
