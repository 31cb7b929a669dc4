#include "OTRLegInfo.h"

#include "CKorvixOTRFuturesBase.h"
#include "CommodityFuturesHelper.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"

void OTRClearLegs(SOTRLegInfo (&legs)[2]) {
  for (SOTRLegInfo& info : legs) {
    info.strProductName.Empty();
    info.strOrderType.Empty();
    info.strOrderKind.Empty();
    info.strPrice.Empty();
    info.nQty = 0;
    info.dStrike = 0;
    info.nCommodityID = 0xFFFFFFFF;
    info.nSpareColor = -1;
  }
}

void OTRFillOrderLeg(SOTRLegInfo& info, int leg, char side, char recKind, char openClose, char orderStatus) {
  info.strCaption = leg == 1 ? "商品一" : "商品二";
  info.cSide = side;
  info.cRecKind = recKind;
  info.cOpenClose = openClose;
  info.strOrderType = KorvixOTRUtiTools::GetOptionType(openClose, side);
  info.strOrderKind = FuturesOrderKindLetter(orderStatus);
}

CString OTROptionLegText(const CString& product, const CString& month, double strike, char callPut, bool leftAligned) {
  CString text;
  text.Format(leftAligned ? "%-6s %s 月 %9.2f %c" : "%6s %s 月 %9.2f %c", product.GetString(),
              month.Mid(4, 2).GetString(), strike, callPut);
  return text;
}

CString OTRQuoteFutureID(const CString& product, const CString& month) {
  return KorvixOTRUtiTools::GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(product), month);
}

uint32_t OTRFutureIDCommodity(const CString& futureId) {
  CString id = futureId;
  id.Trim();
  const uint32_t byId = VeskDataLib::QueryCommodityIDByID(id.GetString());
  return byId != 0xFFFFFFFF ? byId : VeskDataLib::QueryCommodityIDBySymbol(id.GetString());
}
