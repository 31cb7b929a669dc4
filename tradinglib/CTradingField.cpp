#include "CTradingField.h"

CTradingField::CTradingField() { InitField(); }

void CTradingField::InitField() {
  static const char* const kFieldNames[] = {
      "員工編號",   "密碼",     "券商編號", "營業員股票帳號", "營業員期貨帳號", "營業員代號", "客戶帳號",
      "股票代號",   "委託價格", "委託數量", "來源別",         "委託書編號",     "註冊碼",     "下單別",
      "委託市場別", "單複式旗標", "分公司碼", "帳號",         "委託書號",       "買賣別",     "商品代號",
      "價格",       "委託數量", "交易種類", "價格別",         "委託條件",       "買賣別2",    "商品代碼2",
      "查詢日期",   "幣別型態", "幣別",     "來源",           "身份證字號",     "密碼"};
  int value = 1;
  for (const char* name : kFieldNames) m_mapField.emplace(static_cast<TradingType::ETradeFieldErr>(value++), name);
}

CString CTradingField::GetFieldName(TradingType::ETradeFieldErr field) const {
  auto it = m_mapField.find(field);
  return it == m_mapField.end() ? CString("未知的欄位") : it->second;
}
