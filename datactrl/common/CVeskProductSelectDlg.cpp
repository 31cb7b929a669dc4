#include "CVeskProductSelectDlg.h"

#include <algorithm>

#include "CVeskCommodity.h"

IMPLEMENT_DYNAMIC(CVeskProductSelectDlg, CVeskStockSearchDlg)

BEGIN_MESSAGE_MAP(CVeskProductSelectDlg, CVeskStockSearchDlg)
  ON_BN_CLICKED(IDOK, OnConfirm)
END_MESSAGE_MAP()

CVeskProductSelectDlg::CVeskProductSelectDlg(CWnd* parent) : CVeskStockSearchDlg(parent) {}

CVeskProductSelectDlg::~CVeskProductSelectDlg() = default;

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
