#include "CKorvixFixed8GroupCtrl.h"

#include "CVeskCommodity.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNCREATE(CKorvixFixed8GroupCtrl, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixFixed8GroupCtrl, CVeskTWT8GroupCtrl)
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const char* const kFixedListedGroups[8] = {"^IDX11", "^IDX12", "^IDX13", "^IDX14",
                                           "^IDX15", "^IDX16", "^IDX17", "^IDX18"};
const char* const kFixedOTCGroups[8] = {"^OTCI42", "^OTCI43", "^OTCI44", "^OTCI45",
                                        "^OSEMI",  "^OPERP",  "^OPTO",   "^OECMPT"};

}  // namespace

BOOL CKorvixFixed8GroupCtrl::SetCommodityID(UINT commodityId) {
  m_uPending = commodityId;
  if (GetSafeHwnd()) SetTimer(kRebuildTimer, kRebuildDelay, nullptr);
  return TRUE;
}

void CKorvixFixed8GroupCtrl::OnTimer(UINT_PTR) {
  KillTimer(kRebuildTimer);
  const CVeskCommodity* commodity = m_uPending == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uPending);
  if (!commodity) return;
  ReSetDataGroup();
  const char* const* symbols = nullptr;
  int market = 0;
  switch (commodity->GetType()) {
    case eMarketTSEI:
    case eMarketTSE:
    case eMarketFUT:
      symbols = kFixedListedGroups;
      market = 1;
      break;
    case eMarketOTCI:
    case eMarketOTC:
      symbols = kFixedOTCGroups;
      market = 2;
      break;
    default:
      return;
  }
  SetMarketType(market);
  SetDataSize(8);
  for (int i = 0; i < 8; ++i) SetEightGroup(symbols[i]);
}
