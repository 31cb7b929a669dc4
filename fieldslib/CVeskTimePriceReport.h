// The tick lists of one commodity in the time-price displays: time, best bid and ask, trade
// price, tick volume (and, in the Plus form, the cumulative volume) and the trade mark per tick.
// The plain form has no scroll bars of its own (its owner draws a skinned one, kept in step by
// WM_VESK_SKINSCROLLBAR_REDRAW); the Plus form keeps a vertical bar and scrolls by pixels.
// Fed by their display with the tick and passive records; register for nothing. UI thread;
// owned by their display, end with their windows.
#pragma once

#include <vector>

#include "VeskTickListBase.h"

struct TTimePriceItemPlus {
  int32_t time = 0;
  int32_t milliSecond = 0;
  int32_t bidPrice = static_cast<int32_t>(0x80000001);
  int32_t askPrice = static_cast<int32_t>(0x80000001);
  int32_t tradePrice = static_cast<int32_t>(0x80000001);
  int64_t tickVolume = 0;
  int64_t totalVolume = 0;
  int32_t priceStatus = 0;
  int32_t volumeStatus = 0;
  char tradeMark = ' ';
  int32_t sortKey = 0;
};

// What both forms do; the form only decides the columns, the scroll bar and the odd-lot rule.
class CVeskTimePriceReportBase : public CVeskTickListBase {
  DECLARE_DYNAMIC(CVeskTimePriceReportBase)

 public:

  void SetVeskCommodity(const CVeskCommodity* commodity);
  void SetCommodityID(uint32_t id);
  void SetDataOrder(int order);
  int IsDataOrderDesc() const { return m_nDataOrder; }
  void SetHideZero(int hide) { m_bHideZero = hide; }
  void SetSortData(int sort) { m_bSortData = sort; }
  void SetTimePriceShowMS(int show) { m_bShowMS = show; }
  int IsTimePriceShowMS() const { return m_bShowMS; }
  void Initialize();
  void Clear();
  void UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void SetCrossLineInfo(long minute, int key);
  CString GetTPItemText(int row, int column) const;
  BOOL ExportToExcel(const CString& name, const CString& title) override;
  CString GetExportItemText(int row, int column) override { return GetTPItemText(row, column); }
  BOOL GetIsMarketHasMS() const;

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  long GetCrossLineMinute() const { return m_nCrossMinute; }

  int m_bShowMS = 0;

 protected:
  explicit CVeskTimePriceReportBase(bool plus);

  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void RedrawUI() override;
  void OnListTimer(UINT_PTR id) override;

  int MarkColumn() const { return m_bPlus ? 6 : 5; }
  // The form's own parent for the scroll-bar notice.
  virtual CWnd* NoticeWindow() { return GetParent(); }

 private:
  void DealCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record);
  TTimePriceItemPlus MakeRow(const VeskDataGroup::CCommonAskBidPriceVolumeData& record, int index, bool crossDate) const;
  // Adds the ticks that came after the ones the rows were made from, when nothing else changed:
  // the same first and last tick, prices, market and order. False: the rows must be rebuilt.
  bool AppendNewTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData& record, int first, int last);
  void NotifySkinBar();
  bool DividesVolume() const;
  int ItemOfRow(int row) const { return VeskTickList::ItemOfRow(row, static_cast<int>(m_rows.size()), m_nDataOrder != 0); }
  CString PriceText(const TTimePriceItemPlus& item, int column, int& status) const;

  const bool m_bPlus;
  VeskTickList::SCommodityScale m_scale;
  BOOL m_bIndexVolume = FALSE;
  int m_nDataOrder = 0;
  int m_bHideZero = 0;
  int m_bSortData = 1;
  long m_nCrossMinute = 0;
  int m_nLastTopIndex = 0;
  std::vector<TTimePriceItemPlus> m_rows;
  // What the rows were made from: ticks [first, next) of the record, the first and the last of
  // them, and the inputs of every row's status and key.
  struct SBuiltFrom {
    bool valid = false;
    int first = 0;
    int next = 0;
    TTimePriceItemPlus firstTick, lastTick;
    VeskTickList::SRefPrices prices;
    EMarketType market = eMarketNone;
    LONG openTime = 0;
    int sortData = 1;
  } m_built;
};

class CVeskTimePriceReport : public CVeskTimePriceReportBase {
  DECLARE_DYNAMIC(CVeskTimePriceReport)

 public:
  CVeskTimePriceReport();
};

class CVeskTimePriceReportPlus : public CVeskTimePriceReportBase {
  DECLARE_DYNAMIC(CVeskTimePriceReportPlus)

 public:
  CVeskTimePriceReportPlus();
  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;

 protected:
  CWnd* NoticeWindow() override { return m_pParent ? m_pParent : GetParent(); }

 private:
  CWnd* m_pParent = nullptr;
};
