// CKorvixStockAutoDisplay: the large-trade board. It watches every listed and over-the-counter
// stock and writes each trade of at least 100 lots into the next of fifteen rows, cycling, with
// "*" on the row just written. Each trade is shown in its own stock's price units and colours.
// Triggers only invalidate, so a burst of trades paints once. UI thread; a child of its panel,
// ending with its window.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "CVeskDisplay.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

struct SStockAutoItem {
  CString name;
  LONG price = 0;
  int64_t volume = 0;
  UINT commodityId = 0xFFFFFFFFu;
};

class CKorvixStockAutoDisplay : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CKorvixStockAutoDisplay)
 public:
  static constexpr int kRows = 15;

  CKorvixStockAutoDisplay();
  ~CKorvixStockAutoDisplay() override;

  // -1 stops watching; any known commodity rebuilds the watch list and watches again.
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL RegisterCommodityID() override;
  BOOL UnregisterCommodityID() override;
  virtual void NotifyParent(UINT code);

  size_t GetWatchedCount() const { return m_watched.size(); }
  CString GetCellText(int row, int column);

 protected:
  void GetCommodityIDByMarketGroup(std::vector<uint32_t>& ids, int marketType);
  void UpdateCommonPriceVolumeData(UINT commodityId, const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask);
  void UpdateLayout(BOOL redraw);
  void Append(const SStockAutoItem& item);

  BOOL AcceptsTrigger(UINT) const override { return m_bSubscribed && !m_watched.empty(); }
  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void WatchMarkets();

  CLineFont m_lineFont;
  CVeskDisplay m_grid;
  std::vector<uint32_t> m_watched;
  COLORREF m_crEdge;
  CFont* m_pFont = nullptr;
  std::deque<SStockAutoItem> m_ring;
  int m_nHead = 0;
  // The rows are written when they are next read or painted, so a burst of trades writes once.
  bool m_bLayoutPending = false;
};
