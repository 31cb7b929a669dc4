#include "MarketReloadAfterClear.h"

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "EMarketType.h"
#include "PanelConstantTables.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/Geometry.h"
#include "platform/Wnd.h"

namespace MarketReloadAfterClear {

bool Concerns(UINT commodity, WPARAM marketId, LPARAM extra) {
  const CVeskCommodity* shown = commodity == 0xFFFFFFFF ? nullptr : VeskDataLib::QueryCommodity(commodity);
  if (!shown) return false;
  if (shown->GetType() != MarketIdToMarketType(static_cast<uint16_t>(marketId))) return false;
  return static_cast<LONG>(extra) == CommodityHelper::GetStrikePriceDot(shown);
}

bool Run(CWnd& panel, UINT commodity, WPARAM marketId, LPARAM extra, CKorvixFadeMessageDlg*& fade,
         const std::function<void()>& showAgain) {
  if (!Concerns(commodity, marketId, extra)) return false;
  VeskDataLib::WriteMDLibLog(" F7走勢圖-背景清盤開始.");
  delete fade;
  fade = nullptr;
  CRect client;
  panel.GetClientRect(&client);
  fade = new CKorvixFadeMessageDlg(&panel, client, KorvixPanelTables::kReloadNotice, kNoticeMilliseconds);
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  global.SetIsCanReRegisterSameID(TRUE);
  showAgain();
  global.SetIsCanReRegisterSameID(FALSE);
  VeskDataLib::WriteMDLibLog("F7走勢圖-背景清盤完畢.");
  return true;
}

}  // namespace MarketReloadAfterClear
