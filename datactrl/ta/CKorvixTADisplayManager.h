// The upper display of the full technical-analysis window: a two-row quote header (symbol, name,
// six values, query-line date, currency, period list). CKorvixTADisplayManager is the host the
// panel creates and hands to the window; CKorvixTAMultiLineDisplay fills it, subscribes to the
// data library and paints either live quote values or the values of the bar under the chart's
// query line. An after-hours futures contract is shown with its regular-hours partner when both
// trade on the same date. UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "CKorvixControlWnd.h"
#include "CKorvixDrawCombobox.h"
#include "HistoryRecords.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CLineFont;

namespace OrderType {
// 0 live quote values, 1 the query line's bar.
enum ETADisplayShowMode : int { ETA_DISPLAY_REALTIME = 0, ETA_DISPLAY_QUERYLINE = 1 };
}  // namespace OrderType

class CKorvixTAMultiLineDisplay : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTAMultiLineDisplay)
 public:
  enum EShowType : int { eShowNormalStock = 0, eShowIndex = 1, eShowInternational = 2 };
  static constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001u);
  static constexpr int32_t kMarketPrice = static_cast<int32_t>(0x80000002u);

  struct SQuoteSnapshot {
    int32_t open = kNoValue, high = kNoValue, low = kNoValue, last = kNoValue;
    int64_t volume = 0;
    int32_t change = 0;
    int32_t spare = 0;
  };

  CKorvixTAMultiLineDisplay();
  ~CKorvixTAMultiLineDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  // 0 for a commodity the data library does not know (the previous one stays subscribed).
  BOOL SetCommodityID(UINT commodityId) override;
  void SetDisplayMode(OrderType::ETADisplayShowMode mode) { m_eMode = mode; }
  OrderType::ETADisplayShowMode GetDisplayMode() const { return m_eMode; }
  void SetOHDCData(const sRealTimeInfo& info) { m_query = info; }
  const sRealTimeInfo& GetOHDCData() const { return m_query; }
  void SetDateString(const CString& text) { m_strDate = text; }
  void SetPeriodTypeString(const CString& text);
  void SetPeriodList(const std::deque<CString>& list) { m_periodList.SetSelectList(list, 0); }
  void SetCurSelect(int index) { m_periodList.SetCurSelect(index, 0); }
  int TransMsgToCtrl(MSG* msg) { return m_periodList.TransMsgToCtrl(msg); }
  void SetNotifyWnd(HWND window) { m_hNotify = window; }
  void SetBkColor(COLORREF color) { m_crBk = color; }
  void SetFont(CFont* font);
  CKorvixDrawCombobox& GetPeriodList() { return m_periodList; }

  // The field layout of live values for a market type.
  static EShowType UpdateShowPSCType(int marketType);
  // Line-font level of the labels and values for a client width.
  static int GetValueFontLevel(int clientWidth) { return clientWidth < 1200 ? 21 : 25; }
  // Position 0 to 28 (see the header's layout); label selects the upper row of positions 0 to 23.
  static CRect GetCtrlPos(int position, CRect client, BOOL label);
  // Taiwan-era date number of the market's trading date, 0 when unknown.
  static LONG GetMarketDate(int marketType);

  // What is shown, for the panel's status and the tests.
  UINT GetDisplayedCommodity() const { return m_uDisplayed; }
  LONG GetShownLast() const { return m_lLast; }
  LONG GetShownHigh() const { return m_lHigh; }
  LONG GetShownLow() const { return m_lLow; }
  int64_t GetShownVolume() const { return m_nVolume; }
  const std::map<UINT, UINT>& GetPartnerMap() const { return m_mapPartner; }
  BOOL IsPSCDataUseT1CoverT2() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnComboxClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void RegisterDataTrigger();
  BOOL UnregisterDataTrigger();
  void ClearPrice();
  BOOL CheckIsNeedUpdateT1Data(UINT commodityId) const;
  BOOL WritesShownValues(UINT commodityId) const;
  void UpdatePriceVolumeData(UINT commodityId, DWORD mask);
  void UpdateCommonPassivatePriceVolumeData(UINT commodityId);
  void UpdateT2PriceByAppendT1();
  UINT PartnerOf(UINT commodityId) const;

  // `font`, or the level font of the row's height when `font`'s cell is taller than the row.
  CFont* FontFittingRow(CDC* dc, CFont* font, int rowHeight);
  // The largest line font level below the selected font's in which `text` is at most `width`
  // wide; null when the selected font holds it (or no smaller level does).
  CFont* FontFittingWidth(CDC* dc, const CString& text, int width);
  void DrawDate(CDC* dc, CRect client);
  void DrawCenterPSCInfo(CDC* dc, CRect client);
  void DrawFieldText(CDC* dc, CRect rect, const char* text, COLORREF color);
  void DrawFieldValue(CDC* dc, LONG value, LONG reference, CRect rect, BOOL queryForm, int sign, int position);
  void DrawPriceField(CDC* dc, CRect rect, const CString& text, int status, COLORREF color, BOOL queryForm, int sign,
                      const COLORREF* marketColors);
  void DrawScSign(CDC* dc, CRect rect, int sign, COLORREF color);
  void DrawColoredText(CDC* dc, CRect rect, const CString& text, COLORREF color);
  void DrawQueryChange(CDC* dc, CRect rect);
  void DrawVol(CDC* dc, CRect rect, int64_t volume, BOOL convert);
  void DrawAMT(CDC* dc, CRect rect);
  COLORREF GetRiseFallColor() const;

  CLineFont* m_pLineFont = nullptr;
  CFont* m_pNameFont = nullptr;
  UINT m_uDisplayed = kNoCommodity;
  int m_nMarketType = 0;
  CString m_strDate;
  sRealTimeInfo m_query{};
  COLORREF m_crBk = 0;
  CString m_strPeriod;
  CKorvixDrawCombobox m_periodList;
  HWND m_hNotify = nullptr;
  LONG m_lOpen = kNoValue, m_lCeiling = kNoValue, m_lFloor = kNoValue, m_lReference = kNoValue;
  LONG m_lBid = kNoValue, m_lAsk = kNoValue, m_lLast = kNoValue;
  CString m_strChange;
  LONG m_lChangePercent = kNoValue, m_lHigh = kNoValue, m_lLow = kNoValue;
  int64_t m_nAmount = kNoValue;
  int64_t m_nVolume = 0;
  OrderType::ETADisplayShowMode m_eMode = OrderType::ETA_DISPLAY_REALTIME;
  std::map<UINT, UINT> m_mapPartner;
  std::map<UINT, SQuoteSnapshot> m_mapCache;
};

class CKorvixTADisplayManager : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixTADisplayManager)
 public:
  CKorvixTADisplayManager();
  ~CKorvixTADisplayManager() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The commodity reaches the display through SetCommodityIdToDisp.
  BOOL SetCommodityID(UINT) override { return TRUE; }

  void SetNotifyWnd(CWnd* window) { m_display.SetNotifyWnd(window ? window->GetSafeHwnd() : nullptr); }
  void SetCommodityIdToDisp(UINT commodityId);
  void SetDataTypeName(const CString& text) { m_display.SetPeriodTypeString(text); }
  void SetCurSelect(int index) { m_display.SetCurSelect(index); }
  void SetBkColor(COLORREF color) { m_display.SetBkColor(color); }
  void SetGridLineColor(COLORREF) {}
  int TransMsgToCtrl(MSG* msg) { return m_display.TransMsgToCtrl(msg); }
  void SetDateString(const CString& text) { m_display.SetDateString(text); }
  void SetOHDCData(const sRealTimeInfo& info) { m_display.SetOHDCData(info); }
  void SetPeriodList(const std::deque<CString>& list) { m_display.SetPeriodList(list); }
  int GetUpDIsplayShowOHDC() const { return m_bShowOHDC ? 1 : 0; }
  void SetUpDIsplayShowOHDC(int show);
  void SetEnableAppearIndicatorInfo(int enable) { m_bShowOHDC = !enable; }
  UINT GetCommodityToDisp() const { return m_uToDisp; }
  CKorvixTAMultiLineDisplay& GetDisplay() { return m_display; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint();
  afx_msg LRESULT OnComboxClick(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyMode() {
    m_display.SetDisplayMode(m_bShowOHDC ? OrderType::ETA_DISPLAY_QUERYLINE : OrderType::ETA_DISPLAY_REALTIME);
  }

  CKorvixTAMultiLineDisplay m_display;
  int m_bShowOHDC = 0;
  UINT m_uToDisp = kNoCommodity;
};
