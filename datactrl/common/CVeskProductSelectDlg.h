// CVeskProductSelectDlg: the modal commodity chooser the displays open to change what they show.
// The user types or picks a symbol, name or easy code as in the stock search; a commodity counts
// as chosen only when its market is one of those the caller offers. UI thread; a caller's local
// object for one modal run, read after it.
#pragma once

#include <deque>

#include "CVeskStockSearchDlg.h"
#include "EMarketType.h"
#include "VeskDataInterface.h"
#include "platform/CString.h"

class CVeskProductSelectDlg : public CVeskStockSearchDlg {
  DECLARE_DYNAMIC(CVeskProductSelectDlg)
 public:
  explicit CVeskProductSelectDlg(CWnd* parent);

  // The markets whose commodities may be chosen, in the caller's order.
  void InitSearchMarket(const std::deque<EMarketType>& markets) { m_markets = markets; }
  const std::deque<EMarketType>& GetSearchMarkets() const { return m_markets; }

  // After OK: 1 with the commodity and its market (no list name) when the input names a
  // commodity of an offered market; else 0 with the commodity 0xFFFFFFFF. The group is left as
  // the caller gave it.
  int GetCommodity(_SCommodityGroupInfo& group, EMarketType& market, CString& listName, UINT& commodity) const;

  // The chooser a display opens to change its commodity, over the markets the displays offer: the
  // chosen commodity, or 0xFFFFFFFF after a cancel or an input naming none of them; `market` and
  // `listName` as GetCommodity leaves them.
  static UINT ChooseDisplayCommodity(CWnd* parent, EMarketType& market, CString& listName);

 protected:
  afx_msg void OnConfirm();
  DECLARE_MESSAGE_MAP()

 private:
  std::deque<EMarketType> m_markets;
  BOOL m_bConfirmed = FALSE;
};
