#include "VeskDdeBox.h"

#include <cstring>

#include "CVeskSetting.h"
#include "ConfigPaths.h"

namespace VeskDdeBox {
namespace {

struct SDdeBoxColumn {
  const char* caption;
  const char* item;
};

constexpr SDdeBoxColumn kDdeBoxColumns[kDDEColumnCount] = {
    {"商品名稱", "StockName"},   {"買進價", "BuyPrice"},         {"賣出價", "SellPrice"},
    {"成交價", "TradePrice"},    {"成交量", "TradeVolume"},      {"漲跌價", "ChangePrice"},
    {"瞬間量", "TickVolume"},    {"昨收價", "RefPrice"},         {"開盤價", "OpenPrice"},
    {"最高價", "HighPrice"},     {"最低價", "LowPrice"},         {"漲跌幅", "ChangePercent"},
    {"漲停價", "CeilingPrice"},  {"跌停價", "FloorPrice"},       {"均量", "AvgVolume"},
    {"振幅", "OscPercent"},      {"量比率", "VolumePercent"},    {"昨收量", "RefVolume"},
    {"內盤量", "InVolume"},      {"外盤量", "OutVolume"},        {"內外比", "InOutPercent"},
    {"均價", "AvgPrice"},        {"漲跌勢", "ChangeSign"},       {"成交值", "TradeValue"},
    {"委買量", "BuyVolume"},     {"委賣量", "SellVolume"},       {"總委買口數", "AccBidVolume"},
    {"總委賣口數", "AccAskVolume"}, {"未平倉量", "OpenInterest"}, {"代號", "StockSymbol"},
    {"盤後量", "PMSVolume"},     {"成交時間", "TradeTime"},
};

constexpr const char* kDdeBoxService = "KORVIX";
constexpr const char* kDdeBoxTopic = "Quote";

std::vector<int32_t>& DdeBoxOrders() {
  static std::vector<int32_t> orders;
  return orders;
}

}  // namespace

void InitialDDEColumnOrders() {
  char path[260] = {0};
  VeskConfig::GetPrivateConfigFilePath("DDE.ini", path, sizeof(path));
  CVeskSetting setting;
  const BOOL loaded = path[0] ? setting.LoadFile(path) : FALSE;
  std::vector<int32_t>& orders = DdeBoxOrders();
  orders.clear();
  const uint32_t count = loaded ? setting.GetKeyListCount("DDEItem") : 0;
  if (count > 0) {
    std::vector<const char*> keys(count, nullptr);
    const uint32_t got = setting.GetKeyList("DDEItem", keys.data(), count);
    for (uint32_t i = 0; i < got; ++i) {
      const int32_t index = FindDDEColumnIndexByName(setting.QueryString("DDEItem", keys[i], ""));
      if (index >= 0) orders.push_back(index);
    }
    return;
  }
  for (int32_t i = 0; i < kDDEColumnCount; ++i) orders.push_back(i);
}

void GetFixedDDEItemName(CStringArray& names) {
  names.RemoveAll();
  for (const SDdeBoxColumn& column : kDdeBoxColumns) names.Add(column.caption);
}

int32_t FindDDEColumnIndexByName(const char* name) {
  if (!name) return -1;
  const size_t length = std::strlen(name);
  for (int32_t i = 0; i < kDDEColumnCount; ++i)
    if (std::strncmp(kDdeBoxColumns[i].caption, name, length) == 0) return i;
  return -1;
}

void SetDDEFunOrders(const std::vector<int32_t>& orders) { DdeBoxOrders() = orders; }

const std::vector<int32_t>& GetDDEFunOrders() { return DdeBoxOrders(); }

const char* GetDDEItemName(int32_t column) {
  return column >= 0 && column < kDDEColumnCount ? kDdeBoxColumns[column].item : nullptr;
}

CString GetNeededDDEFunByOrder(const char* symbol) {
  // An order set from outside may hold a stray index: it gives no formula.
  std::vector<const char*> items;
  for (int32_t column : DdeBoxOrders())
    if (const char* item = GetDDEItemName(column)) items.push_back(item);
  CString row;
  for (size_t i = 0; i < items.size(); ++i)
    row.AppendFormat(i + 1 < items.size() ? "=%s|%s!'%s %s'\t" : "=%s|%s!'%s %s'", kDdeBoxService, kDdeBoxTopic,
                     symbol ? symbol : "", items[i]);
  return row;
}

}  // namespace VeskDdeBox
