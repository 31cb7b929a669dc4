// Builds the text of every command sent to the futures and options order host: the login, the
// order (new, change quantity, cancel, change price) and the four account queries. Each builder
// fills its record's fixed members, checks what the caller filled and writes the text only when
// every check passes. The futures handler derives from it; UI thread, no lock.
#pragma once

#include "CTradingField.h"
#include "TradingType.h"

class CTradingFutureCmdMaker : public CTradingField {
 public:
  CTradingFutureCmdMaker();
  CTradingFutureCmdMaker(const CTradingFutureCmdMaker&) = default;
  CTradingFutureCmdMaker& operator=(const CTradingFutureCmdMaker&) = default;

  void SetLocalIP(CString ip) { m_strLocalIP = std::move(ip); }
  // 17 digits of local time to the millisecond; a key never repeats or goes back within the
  // process (a command in the millisecond of the last takes the next free one).
  CString NewUniqueKey();

  CString MakeXMLRootStart(CString name, CString text);
  CString MakeXMLRootEnd(CString name);
  // The value is escaped (&, <, >, quotes), so any text stays one element's text.
  CString MakeXMLTag(CString name, CString value);
  CString MakeXMLTag(CString name, int value);
  CString MakeXMLEnd();

  void MakeLoginCmd(TradingType::SFutureLogin& login, CString& text);
  TradingType::ETradeFieldErr MakeOrderCmd(TradingType::SFutureOrder& order, CString& text);
  TradingType::ETradeFieldErr MakeQueryNameCmd(TradingType::SQueryName& query, CString& text);
  TradingType::ETradeFieldErr MakeQueryCurrencyCmd(TradingType::SQueryCurrency& query, CString& text);
  TradingType::ETradeFieldErr MakeQueryFinancialCmd(TradingType::SQueryFinancial& query, CString& text);
  TradingType::ETradeFieldErr MakeQueryPreOrderCmd(TradingType::SQueryPreOrder& query, CString& text);

  CString m_strLocalIP;
};
