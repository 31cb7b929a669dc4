#include "OptionProductMonths.h"

#include <set>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CKorvixOptionReportCtrl.h"
#include "CommodityReferenceHelper.h"
#include "VeskDataInterface.h"

void OptionProductMonths::ClearProducts() {
  productNames.clear();
  groupsByProduct.clear();
  productsByGroup.clear();
}

int OptionProductMonths::AddProduct(int group, const CString& name) {
  const int position = static_cast<int>(productNames.size());
  groupsByProduct[position] = group;
  productsByGroup[group] = position;
  productNames.push_back(name);
  return position;
}

int OptionProductMonths::SelectedGroup() const {
  auto found = groupsByProduct.find(selectedProduct);
  if (found == groupsByProduct.end()) found = groupsByProduct.find(0);
  return found == groupsByProduct.end() ? 0 : found->second;
}

bool OptionProductMonths::LoadMonths(int marketType) {
  monthNames.clear();
  const uint32_t group = static_cast<uint32_t>(SelectedGroup());
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(marketType, group);
  std::vector<uint32_t> ids(count, 0);
  if (count > 0) VeskDataLib::GetSectorGroupCommodityIDRange(marketType, group, 0, ids.data(), count);
  std::set<CString> months;
  for (uint32_t id : ids) {
    const CString date = CommodityHelper::GetContractDate(VeskDataLib::QueryCommodity(id));
    if (!date.IsEmpty()) months.insert(date);
  }
  bool taken = false;
  for (const CString& month : months) {
    if (!requestedMonth.IsEmpty() && requestedMonth == month) {
      selectedMonth = static_cast<int>(monthNames.size());
      requestedMonth.Empty();
      taken = true;
    }
    monthNames.push_back(month);
  }
  return taken;
}

void OptionProductMonths::TakeRequest(CVeskSerializableMap& params) {
  const char* underlying = params.QueryString("StockUnderlyingSymbol");
  if (underlying && VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlying)))
    requestedUnderlying = underlying;
  const char* month = params.QueryString("StockUnderlyingContractSerise");
  if (month && *month) requestedMonth = month;
}

int EnterChosenOption(CKorvixBaseView& view, uint32_t id, bool displaySymbol) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return 0;
  CString text = displaySymbol ? CommodityHelper::GetDisplaySymbol(c) : CString(c->GetSymbol());
  if (view.OnInputCommand(&text) == 0) {
    view.SetInputText(text.GetLength(), text);
    view.RedrawStatusBar(CKorvixBaseView::kPartInputBox);
    view.RedrawStatusBar(CKorvixBaseView::kPartMessage);
  }
  return 1;
}

bool SwitchCallPutMark(CKorvixOptionReportCtrl& report) {
  const auto mode = report.GetCallPutMarkMode();
  if (mode != CVeskOptionReport::eMarkCall && mode != CVeskOptionReport::eMarkPut) return false;
  report.SetCallPutMarkMode(mode == CVeskOptionReport::eMarkCall ? CVeskOptionReport::eMarkPut
                                                                 : CVeskOptionReport::eMarkCall);
  return true;
}

void FocusLastIndexOption(CKorvixOptionReportCtrl& report, uint32_t last) {
  int isIndex = 0;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(last);
  if (c && CommodityHelper::GetUnderlyingIsTWIndex(c, isIndex)) report.SetLastedFocusID(last);
}

bool MoveOptionReport(CKorvixOptionReportCtrl& report, int code) {
  switch (code) {
    case 3: report.TransKeyToReport(VK_HOME); return true;
    case 4: report.TransKeyToReport(VK_END); return true;
    case 5: report.TransKeyToReport(VK_PRIOR); return true;
    case 6: report.TransKeyToReport(VK_NEXT); return true;
    case 10: report.LeftListScroll(); return true;
    case 11: report.UpListScroll(); return true;
    case 12: report.RightListScroll(); return true;
    case 13: report.DownListScroll(); return true;
    default: return false;
  }
}

bool OptionProductMonths::TakeRequestedUnderlying(const CString& underlying, int position) {
  if (requestedUnderlying.IsEmpty() || requestedUnderlying != underlying) return false;
  selectedProduct = position;
  requestedUnderlying.Empty();
  return true;
}

bool OptionProductMonths::LoadNamedGroups(int marketType) {
  ClearProducts();
  bool taken = false;
  const uint32_t count = VeskDataLib::GetSectorGroupCount(marketType);
  for (uint32_t g = 0; g < count; ++g) {
    const CVeskCommodity* first = VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(marketType, g, 0));
    if (!first) continue;
    const char* name = VeskDataLib::GetSectorGroupName(marketType, g);
    const char* symbol = VeskDataLib::GetSectorGroupSymbol(marketType, g);
    CString text;
    text.Format("%s (%s)", name ? name : "", symbol ? symbol : "");
    const int position = AddProduct(static_cast<int>(g), text);
    taken = TakeRequestedUnderlying(CommodityHelper::GetUnderlyingSymbol(first), position) || taken;
  }
  return taken;
}

void WriteOptionPanelState(CVeskSerializableMap* map) {
  if (!map) return;
  if (const CVeskCommodity* f = VeskDataLib::QueryCommodity(VeskConfig::CGlobalSetting::Instance().GetLastFutureCommodityID()))
    map->AddString("FutureSymbol", f->GetSymbol());
}
