// The tick lists of one commodity: CVeskTimePriceDisplay for the Taiwan markets (rebuilt at most
// once per time-price redraw interval, the first two notifications after a subscription at once),
// CVeskTimePriceINTDisplay for the international market (rebuilt on every notification), and
// CKorvixCompositeTimePrice, which owns one of each and shows the one of the commodity's market.
// Each list has a skinned scroll bar at its right and keeps its column widths per user.
// UI thread; children of the tendency-analysis composite, ending with their windows.
#pragma once

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "CLineFont.h"
#include "CListScrollRelay.h"
#include "CVeskINTTimePriceReport.h"
#include "CVeskTimePriceReport.h"
#include "EMarketType.h"
#include "VeskTickListCore.h"

namespace VeskDataGroup {
class CCommonAskBidPriceVolumeData;
class CCommonPassivatePriceVolumeData;
}  // namespace VeskDataGroup

// What both tick displays share: the list and its bar, the subscription of groups 3 and 10, the
// keys, the scrolling and the column widths.
class CTimePriceDisplayBase : public CListScrollHost {
  DECLARE_DYNAMIC(CTimePriceDisplayBase)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  virtual int RegisterTrigger(UINT commodityId) = 0;
  virtual int UnregisterTrigger();
  void SetOrdersType(int type);
  void SetCrossLineInfo(long time, int flag);
  void DeselectedItem();
  void DeselectedItemEx();
  void SetDefFieldWidth() { m_list.SetDefFieldWidth(); }
  virtual void ExportToExcel() = 0;

  UINT GetRegistered() const { return m_uRegistered; }
  CVeskTickListBase& GetList() { return m_list; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }

 protected:
  CTimePriceDisplayBase(CVeskTickListBase& list, UINT classStyle, const char* windowName, const char* widthKey);
  // The list's own operations, which differ between the two lists.
  virtual void ListCreate();
  virtual void ListInitialize() = 0;
  virtual void ListSetDataOrder(int type) = 0;
  virtual void ListSetCrossLine(long time, int flag) = 0;
  virtual void ListClear() = 0;
  virtual void ListPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) = 0;
  virtual void OnTicks(DWORD mask) = 0;
  virtual void LoadColumnWidth() = 0;
  void SyncListWidths() override { m_list.SyncFieldWidth(); }
  void SaveColumnWidth();
  void Subscribe(UINT commodityId);
  void RebuildFromTicks(const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData*)>& rebuild);
  CString ExportTitle(const char* base) const;
  CString WidthKey(int column) const;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  UINT m_uRegistered = kNoCommodity;
  int m_nOrdersType = 0;
  long m_lCrossLineTime = 0;
  CVeskTickListBase& m_list;

 private:
  UINT m_classStyle;
  const char* m_windowName;
  const char* m_widthKey;
};

// The list operations of a tick display over its own report list, which both lists name alike.
template <class Report>
class CTimePriceDisplayOver : public CTimePriceDisplayBase {
 public:
  Report& GetReport() { return m_report; }

 protected:
  CTimePriceDisplayOver(UINT classStyle, const char* windowName, const char* widthKey)
      : CTimePriceDisplayBase(m_report, classStyle, windowName, widthKey) {}

  void ListSetDataOrder(int type) override { m_report.SetDataOrder(type); }
  void ListSetCrossLine(long time, int flag) override { m_report.SetCrossLineInfo(time, flag); }
  void ListClear() override { m_report.Clear(); }
  void ListInitialize() override { m_report.Initialize(); }
  void ListPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) override {
    m_report.UpdateCommonPassivatePriceVolumeData(record, mask);
  }

  Report m_report;
};

class CVeskTimePriceDisplay : public CTimePriceDisplayOver<CVeskTimePriceReport> {
  DECLARE_DYNAMIC(CVeskTimePriceDisplay)
 public:
  static constexpr UINT kRefreshTimer = 7011;

  CVeskTimePriceDisplay();
  ~CVeskTimePriceDisplay() override;

  int RegisterTrigger(UINT commodityId) override;
  int UnregisterTrigger() override;
  void SetTimePriceShowMS(int show);
  int GetTimePriceShowMS() const { return m_nShowMS; }
  void PaserUserKey(UINT key) override;
  void ExportToExcel() override;

 protected:
  void OnTicks(DWORD mask) override;
  void LoadColumnWidth() override;
  void Refresh();

  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nShowMS = 0;
  // The first notifications after a subscription show at once, whatever the throttle says.
  int m_nTriggerCount = 0;
  VeskTickList::CRedrawThrottle m_refresh{kRefreshTimer};
};

class CVeskTimePriceINTDisplay : public CTimePriceDisplayOver<CVeskINTTimePriceReport> {
  DECLARE_DYNAMIC(CVeskTimePriceINTDisplay)
 public:
  CVeskTimePriceINTDisplay();
  ~CVeskTimePriceINTDisplay() override;

  int RegisterTrigger(UINT commodityId) override;
  void SetIsTWTime(int taiwanTime);
  int GetIsTWTime() const { return m_nTWTime; }
  void ExportToExcel() override;

 protected:
  void OnTicks(DWORD mask) override;
  void LoadColumnWidth() override;
  // An exchange's data was cleared: its Taiwan-time offset may have changed.
  afx_msg LRESULT OnClearINTData(WPARAM exchange, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int m_nTWTime = 1;
};

class CKorvixCompositeTimePrice : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixCompositeTimePrice)
 public:
  CKorvixCompositeTimePrice();
  ~CKorvixCompositeTimePrice() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  void SetCtrlWndByMarket(EMarketType market);
  void ChangeCtrlWnd(int id);
  void SetTimePriceDisplayOrdersType(int type);
  void SetTimePriceShowMS(int show);
  void SetTWTimeDisplay(int taiwanTime);
  void SetTimePriceDisplayCrossLineInfo(long time, int flag);
  void ExportData();
  void DeleteFocus();
  void DeleteFocusEx();
  void SetDefaultFieldsWidth();
  void OnSetFont(HFONT font, LPARAM ignored);

  CTimePriceDisplayBase* GetCurrentChild() const { return m_pCurrent; }
  CVeskTimePriceDisplay& GetTaiwanDisplay() { return m_taiwan; }
  CVeskTimePriceINTDisplay& GetInternationalDisplay() { return m_international; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void Show(CTimePriceDisplayBase* wanted);

  CLineFont m_lineFont;
  CVeskTimePriceDisplay m_taiwan;
  CVeskTimePriceINTDisplay m_international;
  CTimePriceDisplayBase* m_pCurrent = nullptr;
};
