#include "CVeskProductSelectDlg.h"

#include <algorithm>

#include "CVeskCommodity.h"

IMPLEMENT_DYNAMIC(CVeskProductSelectDlg, CVeskStockSearchDlg)

BEGIN_MESSAGE_MAP(CVeskProductSelectDlg, CVeskStockSearchDlg)
  ON_BN_CLICKED(IDOK, OnConfirm)
END_MESSAGE_MAP()

CVeskProductSelectDlg::CVeskProductSelectDlg(CWnd* parent) : CVeskStockSearchDlg(parent) {}

void CVeskProductSelectDlg::OnConfirm() {
  m_bConfirmed = TRUE;
  OnBnClickedOk();
}

int CVeskProductSelectDlg::GetCommodity(_SCommodityGroupInfo&, EMarketType& market, CString& listName,
                                        UINT& commodity) const {
  commodity = 0xFFFFFFFFu;
  if (!m_bConfirmed) return 0;
  const unsigned id = GetInputCommodityID();
  const CVeskCommodity* chosen = id != 0xFFFFFFFFu ? VeskDataLib::QueryCommodity(id) : nullptr;
  if (!chosen) return 0;
  if (std::find(m_markets.begin(), m_markets.end(), chosen->GetType()) == m_markets.end()) return 0;
  market = chosen->GetType();
  listName.Empty();
  commodity = id;
  return 1;
}

UINT CVeskProductSelectDlg::ChooseDisplayCommodity(CWnd* parent, EMarketType& market, CString& listName) {
  static const int kMarkets[] = {5, 6, 7, 10, 11, 1, 23, 0};
  std::deque<EMarketType> markets;
  for (int offered : kMarkets) markets.push_back(static_cast<EMarketType>(offered));
  CVeskProductSelectDlg dialog(parent);
  dialog.InitSearchMarket(markets);
  UINT commodity = 0xFFFFFFFFu;
  if (dialog.DoModal() != IDOK) return commodity;
  _SCommodityGroupInfo group{};
  dialog.GetCommodity(group, market, listName, commodity);
  return commodity;
}
