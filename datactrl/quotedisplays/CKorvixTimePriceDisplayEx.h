// The tick displays of the tendency-analysis composite: CKorvixTimePriceDisplayEx puts the tick
// list and the price-volume list side by side, CKorvixTimePriceDisplayPlus shows one tick list
// whose times can carry milliseconds. Each list is skinned with the library's scroll-bar bitmap;
// the lists are refreshed at most once per time-price redraw interval, the first two
// notifications after a subscription at once. UI thread; children of the composite, ending with
// their windows.
#pragma once

#include <utility>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CKorvixSmallPVReport.h"
#include "CKorvixSmallTPReport.h"
#include "CVeskTimePriceReport.h"
#include "VeskTickListCore.h"

namespace VeskDataGroup {
class CCommonAskBidPriceVolumeData;
class CCommonPassivatePriceVolumeData;
}  // namespace VeskDataGroup
class CVeskCommodity;

// What both share; a display lists its reports with their width keys and default widths.
class CSkinnedTickDisplay : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CSkinnedTickDisplay)
 public:
  static constexpr UINT kRefreshTimer = 7012;
  static constexpr UINT kOrderTimer = 7013;

  ~CSkinnedTickDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PreTranslateMessage(MSG* message) override;
  int RegisterTrigger(UINT commodityId);
  int UnregisterTrigger();
  void SetTimePriceDisplayOrdersType(int type);
  void SetOrdersType(int type) { SetTimePriceDisplayOrdersType(type); }
  void SetCrossLineInfo(long position, int flag);
  void DeselectedItem();
  void DeselectedItemEx();
  void LoadDefaultFields();
  void SetDefFieldWidth();
  void SaveColumnWidth();
  void LoadColumnWidth();

  UINT GetSubscribed() const { return m_uSubscribed; }

 protected:
  struct SReport {
    CVeskTickListBase* list;
    const char* widthKey;
    int defaultUnits;
  };
  CSkinnedTickDisplay(std::vector<SReport> reports, CVeskTickListBase& tickList);

  // The reports' own operations, which differ by report class.
  virtual void CreateReports() = 0;
  virtual void ReportsInitialize() = 0;
  virtual void ReportsClear() = 0;
  virtual void ReportsCommodity(const CVeskCommodity* commodity, BOOL hideZero) = 0;
  virtual void ReportsTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) = 0;
  virtual void ReportsPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) = 0;
  virtual void TickListOrder(int type) = 0;
  virtual void TickListCrossLine(long position, int flag) = 0;
  virtual void TickListCommodity(UINT commodityId) = 0;
  virtual void TickListSort() = 0;
  virtual void LayoutReports(const CRect& client) = 0;
  virtual void PaintBackground(CDC& dc, const CRect& client) = 0;
  // The frame that SkinWndScroll put around a report (its grandparent), or the report itself.
  static CWnd* FrameOf(CWnd& report);
  void Refresh();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetUnit(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::vector<SReport> m_reports;
  CVeskTickListBase& m_tickList;
  UINT m_uSubscribed = kNoCommodity;
  int m_nOrdersType = 0;
  long m_lCrossLine = 0;
  int m_nNotifications = 0;
  HBITMAP m_hSkin = nullptr;
  VeskTickList::CRedrawThrottle m_refresh{kRefreshTimer};
};

// The tick list operations of a skinned display over its own tick list, which both lists name alike.
template <class Ticks>
class CSkinnedTickDisplayOver : public CSkinnedTickDisplay {
 protected:
  explicit CSkinnedTickDisplayOver(std::vector<SReport> reports) : CSkinnedTickDisplay(std::move(reports), m_ticks) {}

  void TickListOrder(int type) override { m_ticks.SetDataOrder(type); }
  void TickListCrossLine(long position, int flag) override { m_ticks.SetCrossLineInfo(position, flag); }
  void TickListCommodity(UINT commodityId) override { m_ticks.SetCommodityID(commodityId); }
  void TickListSort() override { m_ticks.SetSortData(1); }

  Ticks m_ticks;
};

class CKorvixTimePriceDisplayEx : public CSkinnedTickDisplayOver<CKorvixSmallTPReport> {
  DECLARE_DYNCREATE(CKorvixTimePriceDisplayEx)
 public:
  CKorvixTimePriceDisplayEx();
  ~CKorvixTimePriceDisplayEx() override;
  CKorvixSmallTPReport& GetTickReport() { return m_ticks; }
  CKorvixSmallPVReport& GetPriceVolumeReport() { return m_priceVolume; }

 protected:
  void CreateReports() override;
  void ReportsInitialize() override;
  void ReportsClear() override;
  void ReportsCommodity(const CVeskCommodity* commodity, BOOL hideZero) override;
  void ReportsTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) override;
  void ReportsPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) override;
  void LayoutReports(const CRect& client) override;
  void PaintBackground(CDC& dc, const CRect& client) override;

 private:
  CKorvixSmallPVReport m_priceVolume;
};

class CKorvixTimePriceDisplayPlus : public CSkinnedTickDisplayOver<CVeskTimePriceReportPlus> {
  DECLARE_DYNCREATE(CKorvixTimePriceDisplayPlus)
 public:
  CKorvixTimePriceDisplayPlus();
  ~CKorvixTimePriceDisplayPlus() override;
  void SetTimePriceShowMS(int show);
  void ExportToExcel();
  CVeskTimePriceReportPlus& GetReport() { return m_ticks; }

 protected:
  void CreateReports() override;
  void ReportsInitialize() override { m_ticks.Initialize(); }
  void ReportsClear() override { m_ticks.Clear(); }
  void ReportsCommodity(const CVeskCommodity* commodity, BOOL hideZero) override;
  void ReportsTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) override {
    m_ticks.UpdateCommonAskBidPriceVolume(record);
  }
  void ReportsPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask) override {
    m_ticks.UpdateCommonPassivatePriceVolumeData(record, mask);
  }
  void LayoutReports(const CRect& client) override;
  void PaintBackground(CDC& dc, const CRect& client) override;

 private:
  int m_nShowMS = 0;
};
