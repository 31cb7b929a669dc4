// CKorvixAutoTurnListctrl: the auto-paging list of trade rows: a ring of slots shown down two
// column groups, each new row taking the next slot over the oldest, straight away or from a
// waiting queue its owner drains on a timer. It tells its parent which commodities it shows, so
// the parent keeps their subscriptions. UI thread; a member of its panel and ends with it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "CVeskListCtrl.h"
#include "KorvixDataCtrlMessages.h"
#include "PriceHelpers.h"
#include "VeskTickListCore.h"

class CVeskCommodity;

class CKorvixAutoTurnListctrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixAutoTurnListctrl)
 public:
  enum EVolumeStatus : int { eVolumeStatus0 = 0 };
  static constexpr int kColumnCount = 8;
  static constexpr int kMostRowsPerGroup = 10;
  static constexpr UINT_PTR kRedrawTimerId = 0x4B41;

  // One row: name, symbol, price and volume cells, then the commodity (-1 when the slot is empty).
  struct SAutoListData {
    struct SCell {
      CString strText;
      COLORREF crText = 0;
      COLORREF crBk = 0;
      BOOL bFilled = FALSE;
    };
    SCell name, symbol, price, volume;
    UINT uCommodityID = 0xFFFFFFFFu;
  };

  CKorvixAutoTurnListctrl();

  BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;

  void SetDefaultColumn(const std::deque<CString>& captions);
  void SetDefaultFieldsWidth(const std::deque<int>& widths);
  void SetUpdateLineColor(COLORREF color) { m_crUpdateLine = color; }

  void GetStockNameAndSymbol(const CVeskCommodity* commodity, SAutoListData& row) const;
  void GetStockPrice(const CVeskCommodity* commodity, LONG price, EPriceStatus status, SAutoListData& row) const;
  void GetStockVol(const CVeskCommodity* commodity, int64_t volume, EVolumeStatus status, BOOL large,
                   SAutoListData& row) const;

  // Flag 0: into the next slot now; 1: behind the rows already waiting.
  void AddShowItemData(const SAutoListData& row, int queue);
  // Places the first waiting row; nonzero when no row waits any more (also when none waited).
  int PushInDataByTime();
  int GetWaitPushInDQSize() const { return static_cast<int>(m_waiting.size()); }
  void RedrawUIByRule();
  void ClearAllData();

  int GetRowsPerGroup() const { return m_nRows; }
  // The slot shown at (row, group), and the slot the newest row went to (-1 before any).
  const SAutoListData& GetSlot(int row, int group) const;
  int GetNewestSlot() const { return m_nNewest; }

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceRow(const SAutoListData& row);
  void SetRowCount(int rows);
  void FitColumnWidths();
  bool IsShown(UINT commodityId) const;
  void NotifyParent(UINT message, UINT commodityId);
  int RowHeight();

  std::vector<SAutoListData> m_slots;
  std::deque<SAutoListData> m_waiting;
  std::deque<CString> m_captions;
  std::deque<int> m_widths;
  int m_nRows = 1;
  int m_nNext = 0;
  int m_nNewest = -1;
  COLORREF m_crUpdateLine = RGB(255, 255, 0);
  VeskTickList::CRedrawThrottle m_redraw{kRedrawTimerId};
};
