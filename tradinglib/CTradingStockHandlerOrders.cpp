// The new-order builders of the stock order handler: one table-driven packet build each, the
// differences (mode guard, conversions, optional price, log line) as data around it.
#include <initializer_list>

#include "CGlobalSetting.h"
#include "CTradingStockHandler.h"
#include "OrderPriceRule.h"

namespace SP = StockPacket;
using Err = TradingType::ETradeFieldErr;

namespace {

CString StockTrimmed(CString text) { return text.Trim(); }

// The log line of a new order: the columns every builder logs, then the builder's own flags.
CString OrderLogLine(const CString& time, const CString& broker, const CString& sales, const CString& account,
                     char tradeType, const CString& symbol, char side, char orderType, char priceType,
                     const CString& price, const CString& qty, char dayTrade, std::initializer_list<char> flags) {
  CString line;
  line.Format("%s ,%s,%10s,%10s,%10s,%c,%10s,%c,%c,%c,%10s,%6s,%c", "Order", time.GetString(), broker.GetString(),
              sales.GetString(), StockTrimmed(account).GetString(), tradeType, symbol.GetString(), side, orderType,
              priceType, price.GetString(), qty.GetString(), dayTrade);
  for (char flag : flags) line.AppendFormat(",%c", flag);
  return line;
}

}  // namespace

Err CTradingStockHandler::MakeStkOrderCmdCT(CString broker, CString sales, CString account, char tradeType,
                                            CString symbol, char side, char orderType, char priceType, CString price,
                                            CString qty, char dayTrade, char condition, CString& cmd,
                                            CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  const char passedOrderType = orderType;
  if (orderType == '9') {
    orderType = '0';
    dayTrade = 'X';
  }
  if (VeskConfig::CGlobalSetting::Instance().GetDolmarReg()) {
    ShowBrokerSettingError();
    return TradingType::eFieldRegCode;
  }
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceType, priceType);
  order.Set(SP::rDayTrade, dayTrade);
  order.Set(SP::rCondition, condition);
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    passedOrderType, priceType, price, qty, dayTrade, {condition});
  return BuildPacket(SP::eReqContinuous, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkOrderCmdDolmarCT(CString broker, CString sales, CString account, char tradeType,
                                                  CString symbol, char side, char orderType, char priceType,
                                                  CString price, CString qty, char dayTrade, char source,
                                                  char condition, CString& cmd, CString& funcCode) {
  if (!VeskConfig::CGlobalSetting::Instance().GetDolmarReg()) {
    ShowBrokerSettingError();
    return TradingType::eFieldRegCode;
  }
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  if (priceType == 'M') priceType = '3';
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceType, priceType);
  order.Set(SP::rDayTrade, dayTrade);
  order.Set(SP::rSource, source);
  order.Set(SP::rCondition, condition);
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    orderType, priceType, price, qty, dayTrade, {condition, source});
  return BuildPacket(SP::eReqDolmar, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkOrderCmdPellickCT(CString broker, CString sales, CString account, char tradeType,
                                                   CString symbol, char side, char orderType, char priceType,
                                                   CString price, CString qty, char dayTrade, char condition,
                                                   CString& cmd, CString& funcCode) {
  if (!VeskConfig::CGlobalSetting::Instance().GetIsPellickOrder()) {
    ShowBrokerSettingError();
    return TradingType::eFieldRegCode;
  }
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceType, priceType == 'M' ? '0' : priceType);
  order.Set(SP::rPriceKind, priceType == 'M' ? 'M' : 'L');
  order.Set(SP::rDayTrade, dayTrade);
  order.Set(SP::rCondition, condition);
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    orderType, priceType, price, qty, dayTrade, {condition});
  return BuildPacket(SP::eReqPellick, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkOrderCmdREGCT(CString broker, CString sales, CString account, char tradeType,
                                               CString symbol, char side, char orderType, CString price, CString qty,
                                               CString& cmd, CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  // The REG layout has no Dolmar form: refuse rather than report a command that was not built.
  if (VeskConfig::CGlobalSetting::Instance().GetDolmarReg()) return TradingType::eFieldRegCode;
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    orderType, '0', price, qty, 'N', {'0'});
  return BuildPacket(SP::eReqREG, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkOrderCmd(CString broker, CString sales, CString account, char tradeType,
                                          CString symbol, char side, char orderType, char priceType, CString price,
                                          CString qty, char dayTrade, CString& cmd, CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  const char passedOrderType = orderType;
  if (orderType == '9') {
    orderType = '0';
    dayTrade = 'X';
  }
  const bool veltra = IsVeltraInterface() != 0;
  const char* code = veltra && VeskConfig::CGlobalSetting::Instance().IsEnableDayTradeSell() ? "1110" : "1011";
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceType, priceType);
  order.Set(SP::rDayTrade, dayTrade);
  order.values[SP::rFurther] = " ";
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    passedOrderType, priceType, price, qty, dayTrade, {});
  const bool priceRequired = veltra || OrderPriceRule::CarriesPrice(OrderPriceRule::StockPriceType(priceType));
  return BuildPacket(SP::eReqNormal, order.values, priceRequired ? SP::rSlotCount : SP::rPrice, line, cmd, funcCode,
                     code);
}

Err CTradingStockHandler::MakeStkOrderCmd(CString broker, CString sales, CString account, char tradeType,
                                          CString symbol, char side, char orderType, char priceType, CString price,
                                          CString qty, char dayTrade, char further, CString& cmd, CString& funcCode) {
  return MakeFurtherOrderCmd(SP::eReqNormal, broker, sales, account, tradeType, symbol, side, orderType, priceType,
                             price, qty, dayTrade, further, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkOrderCmd_Ex(CString broker, CString sales, CString account, char tradeType,
                                             CString symbol, char side, char orderType, char priceType, CString price,
                                             CString qty, char dayTrade, char further, CString& cmd,
                                             CString& funcCode) {
  return MakeFurtherOrderCmd(SP::eReqExtended, broker, sales, account, tradeType, symbol, side, orderType, priceType,
                             price, qty, dayTrade, further, cmd, funcCode);
}

Err CTradingStockHandler::MakeFurtherOrderCmd(SP::ERequestLayout layout, const CString& broker, const CString& sales,
                                              const CString& account, char tradeType, const CString& symbol,
                                              char side, char orderType, char priceType, const CString& price,
                                              const CString& qty, char dayTrade, char further, CString& cmd,
                                              CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  SP::SOrderValues order(broker, sales, account, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceType, priceType);
  order.Set(SP::rDayTrade, dayTrade);
  order.Set(SP::rFurther, further);
  const CString line = OrderLogLine(GetTradeTime(), broker, sales, account, tradeType, symbol, side,
                                    orderType, priceType, price, qty, dayTrade, {further});
  return BuildPacket(layout, order.values, SP::rSlotCount, line, cmd, funcCode);
}
