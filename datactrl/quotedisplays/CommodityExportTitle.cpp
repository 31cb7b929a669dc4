#include "CommodityExportTitle.h"

#include "CVeskCommodity.h"
#include "VeskDataInterface.h"

CString CommodityExportTitle(const char* base, UINT commodityId) {
  CString title = base;
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) {
    CString suffix;
    suffix.Format("_%s(%s)", commodity->GetName(), commodity->GetSymbol());
    title += suffix;
  }
  return title;
}
