// The five best bid and ask levels of one commodity with volume-share bars and a totals row: a
// fixed ladder (bid and ask side by side per level) and a price ladder (the ten quotes sorted by
// price, the best ask and bid framed). The caller passes the records; a click on a price goes to
// the parent frame. UI thread; owned by the window that shows them, end with their windows.
#pragma once

#include <vector>

#include "CVeskAdvListCtrl.h"
#include "PriceHelpers.h"
#include "VeskTickListCore.h"

namespace VeskDataGroup {
class CBest5AskBidPriceVolumeData;
}

struct TBest5ItemInfo {
  long askPrice = static_cast<long>(static_cast<int32_t>(0x80000001));
  long askVolume = 0;
  double askShare = 0;
  long bidPrice = static_cast<long>(static_cast<int32_t>(0x80000001));
  long bidVolume = 0;
  double bidShare = 0;
};

struct TBest5ItemInfoEx {
  long price = static_cast<long>(static_cast<int32_t>(0x80000001));
  long volume = 0;
  double share = 0;
  BYTE ask = 1;
  // Descending price: a sorts before b when its price is greater.
  bool operator<(const TBest5ItemInfoEx& other) const { return price > other.price; }
};

// What both ladders keep: the commodity's price units, the reference prices and the totals.
class CVeskBest5Base : public CVeskAdvListCtrl {
  DECLARE_DYNAMIC(CVeskBest5Base)

 public:
  void UpdateCommonPassivatePriceVolumeData(const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD mask);
  void UpdateDotDivisor(long dot, long divisor) {
    m_dot = dot;
    m_divisor = divisor;
  }
  void UpdateCommodityID(unsigned id) { m_commodityId = id; }
  void SetHideZero(BOOL hide) { m_bHideZero = hide; }
  void ResetColumnWidth(unsigned width);
  void SyncFieldWidth() { ResetColumnWidth(0); }

  int GetTotalBid() const { return m_totalBid; }
  int GetTotalAsk() const { return m_totalAsk; }

 protected:
  explicit CVeskBest5Base(int columns) : m_columns(columns) {}
  int Status(long price) const;
  CString PriceText(long price, int status) const;
  void SendPriceClick(BOOL bid, long price);
  void DrawTotalsRow(LPDRAWITEMSTRUCT drawItem);
  void SumVolumes(const long* bids, const long* asks);

  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  const int m_columns;
  long m_dot = 0;
  long m_divisor = 1;
  int m_totalBid = 0;
  int m_totalAsk = 0;
  int m_total = 0;
  VeskTickList::SRefPrices m_prices;
  unsigned m_commodityId = 0xFFFFFFFFu;
  BOOL m_bHideZero = FALSE;
};

class CVeskBest5Report : public CVeskBest5Base {
  DECLARE_DYNAMIC(CVeskBest5Report)

 public:
  CVeskBest5Report();
  void Initialize();
  void Clear();
  void UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD mask);
  void ResetFieldWidth(int width);
  const TBest5ItemInfo& GetLevel(int level) const { return m_levels[level]; }

 protected:
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) override;
  afx_msg void OnNMClick(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  TBest5ItemInfo m_levels[5];
};

class CVeskBest5ReportEx : public CVeskBest5Base {
  DECLARE_DYNAMIC(CVeskBest5ReportEx)

 public:
  CVeskBest5ReportEx();
  void Initialize();
  void Clear();
  void UpdateBest5AskBidPriceVolumeData(const VeskDataGroup::CBest5AskBidPriceVolumeData* record, DWORD mask);
  void SortBest5Data();
  void GetFieldColor(EPriceStatus status, COLORREF& text, COLORREF& background) const;

  const std::vector<TBest5ItemInfoEx>& GetSorted() const { return m_sorted; }
  int GetLowestAskRow() const { return m_lowestAskRow; }
  int GetBestBidRow() const { return m_bestBidRow; }
  CString GetRowText(int row, int column) const;

 protected:
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;
  afx_msg void OnNMClick(NMHDR* notify, LRESULT* result);
  afx_msg void OnLvnGetdispinfo(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawBestFrame();

  int m_lowestAskRow = -1;
  int m_bestBidRow = -1;
  TBest5ItemInfoEx m_source[10];
  std::vector<TBest5ItemInfoEx> m_sorted;
};
