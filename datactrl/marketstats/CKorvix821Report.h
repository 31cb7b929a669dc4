// CKorvix821Report: the index board under the entrust charts: the market's order and trade totals,
// the weighted index with its two sub-indices, and the market breadth, in three stacked cell
// blocks. It paints only while registered for data, so a board switched to a market it does not
// serve keeps what is on screen. UI thread; a child of its panel, unregistering when its window
// goes.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskDisplay.h"
#include "EMarketType.h"

namespace VeskDataGroup {
class CMarketEntrustData;
class CMarketPriceStatusCount;
class CCommonPriceVolumeData;
}  // namespace VeskDataGroup

class CKorvix821Report : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvix821Report)
 public:
  CKorvix821Report();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  int SetMarketGroup(EMarketType type);
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL RegisterCommodityID() override;
  BOOL UnregisterCommodityID() override;
  void ChangeBigFontSize(BOOL big);

  BOOL IsDrawing() const { return m_bDrawing; }
  EMarketType GetMarketType() const { return m_eMarketType; }
  const std::vector<UINT>& GetIndexIDs() const { return m_indexIds; }
  const CVeskDisplay& GetEntrustBlock() const { return m_entrust; }
  const CVeskDisplay& GetIndexBlock() const { return m_index; }
  const CVeskDisplay& GetBreadthBlock() const { return m_breadth; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ClearFields();
  void UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask);
  void UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record, DWORD mask);
  void UpdateCommonPriceVolumeData(UINT commodityId, const VeskDataGroup::CCommonPriceVolumeData* record,
                                   DWORD mask);
  // Writes a cell of `block` and draws it at once while the board paints.
  void PutCell(CVeskDisplay& block, CDC* dc, int row, int column, const CString& text);
  void UpdateAverage(CDC* dc, int volume, int orders, int column);
  void UpdateAvgBidVolume(CDC* dc) { UpdateAverage(dc, m_nBidVolume, m_nBidOrders, 2); }
  void UpdateAvgAskVolume(CDC* dc) { UpdateAverage(dc, m_nAskVolume, m_nAskOrders, 4); }
  void UpdateAvgDealVolume(CDC* dc) { UpdateAverage(dc, m_nDealVolume, m_nDealOrders, 6); }
  void RegisterAll(BOOL subscribe);
  // Each block's font for a client of `size`: the largest level up to the board's at which it fits.
  void FitBoardFont(const CSize& size);

  CLineFont m_lineFont;
  CVeskDisplay m_entrust;
  CVeskDisplay m_index;
  CVeskDisplay m_breadth;
  EMarketType m_eMarketType = eMarketNone;
  std::vector<UINT> m_indexIds;
  int m_nBidOrders = 0, m_nAskOrders = 0, m_nDealOrders = 0;
  int m_nBidVolume = 0, m_nAskVolume = 0, m_nDealVolume = 0;
  COLORREF m_crYellow = 0, m_crRed = 0, m_crLightBlue = 0, m_crWhite = 0;
  BOOL m_bDrawing = FALSE;
  int m_nBoardLevel = 24;  // the level the board's font is fitted from; 0: a font given from outside
  CSize m_fittedSize{0, 0};
};
