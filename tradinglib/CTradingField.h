// The Chinese name of every order field that a command builder can refuse. A base of both order
// handlers (and of the futures command builder), so a handler answers GetFieldName itself.
// A plain value; lives as long as its owner.
#pragma once

#include <map>

#include "TradingType.h"

class CTradingField {
 public:
  CTradingField();
  CTradingField(const CTradingField&) = default;
  CTradingField& operator=(const CTradingField&) = default;

  // "未知的欄位" for a value without a name (0 included).
  CString GetFieldName(TradingType::ETradeFieldErr field) const;

 private:
  void InitField();
  std::map<TradingType::ETradeFieldErr, CString> m_mapField;
};
