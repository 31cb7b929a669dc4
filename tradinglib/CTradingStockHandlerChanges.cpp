// The change and cancel builders of the stock order handler and their routing by market and
// broker interface.
#include <initializer_list>

#include "CGlobalSetting.h"
#include "CTradingStockHandler.h"
#include "CVeskCommodity.h"
#include "TradeStockSocket.h"

namespace SP = StockPacket;
using Err = TradingType::ETradeFieldErr;

namespace {

constexpr int kStockREGMarket = 7;

struct StockChangeOrder : SP::SOrderValues {
  StockChangeOrder(const CString& broker, const CString& sales, char changeKind, const CString& account,
                   const CString& orderNo, char tradeType, const CString& symbol, char side, char orderType,
                   const CString& price, const CString& qty)
      : SOrderValues(broker, sales, account, tradeType, symbol, side, orderType, price, qty) {
    Set(SP::rChangeKind, changeKind);
    values[SP::rOrderNo] = orderNo;
    values[SP::rZero] = "0";
  }
};

CString StockChangeTrimmed(CString text) { return text.Trim(); }

// The change log line: thirteen fields every builder writes, then the builder's own (`tail`,
// each field after a comma).
CString StockChangeLine(const CString& prefix, const CString& broker, const CString& sales, char changeKind,
                        const CString& account, const CString& orderNo, char tradeType, const CString& symbol,
                        char side, char orderType, const CString& price, const CString& qty, const CString& tail) {
  CString line;
  line.Format("%s,%s,%10s,%10s,%c,%10s,%10s,%c,%10s,%c,%c,%10s,%6s", "Change", prefix.GetString(), broker.GetString(),
              sales.GetString(), changeKind, StockChangeTrimmed(account).GetString(), orderNo.GetString(), tradeType,
              symbol.GetString(), side, orderType, price.GetString(), qty.GetString());
  return line + tail;
}

// One-character fields as a line's tail.
CString StockChangeFlags(std::initializer_list<char> flags) {
  CString tail;
  for (char flag : flags) {
    tail += ',';
    tail += flag;
  }
  return tail;
}

bool StockIsREGMarket(const CVeskCommodity* commodity) {
  return static_cast<int>(commodity->GetType()) == kStockREGMarket;
}

}  // namespace

void CTradingStockHandler::DoMakeStkChangeCmd(char changeKind, const CVeskCommodity* commodity, char& tradeType,
                                              Err& result, CString broker, CString sales, CString account,
                                              CString orderNo, CString symbol, char side, char orderType,
                                              char priceFlag, CString price, CString qty, CString& cmd,
                                              CString& funcCode) {
  if (!commodity) return;
  if (StockIsREGMarket(commodity))
    DoMakeStkChangeCmd_REG(changeKind, tradeType, result, broker, sales, account, orderNo, symbol, side, orderType,
                           price, qty, cmd, funcCode);
  else
    DoMakeStkChangeCmd_Normal(changeKind, tradeType, result, broker, sales, account, orderNo, symbol, side, orderType,
                              priceFlag, price, qty, cmd, funcCode);
}

void CTradingStockHandler::DoMakeChangePriceCmd(const CVeskCommodity* commodity, char& tradeType, Err& result,
                                                CString broker, CString sales, CString account, CString orderNo,
                                                CString symbol, char side, char orderType, CString price, CString qty,
                                                CString& cmd, CString& funcCode, char priceFlag, CString&) {
  if (!commodity) return;
  if (StockIsREGMarket(commodity))
    DoMakeChangePriceCmd_REG(tradeType, result, broker, sales, account, orderNo, symbol, side, orderType, price, qty,
                             cmd, funcCode);
  else
    DoMakeChangePriceCmd_Stock(tradeType, result, broker, sales, account, orderNo, symbol, side, orderType, priceFlag,
                               price, qty, cmd, funcCode);
}

void CTradingStockHandler::DoMakeStkChangeCmd_REG(char changeKind, char& tradeType, Err& result, CString broker,
                                                  CString sales, CString account, CString orderNo, CString symbol,
                                                  char side, char orderType, CString price, CString qty, CString& cmd,
                                                  CString& funcCode) {
  if (tradeType == '3') tradeType = '2';
  result = MakeStkChangeCmdREGCT(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType,
                                 price, qty, cmd, funcCode);
}

void CTradingStockHandler::DoMakeStkChangeCmd_Normal(char changeKind, char tradeType, Err& result, CString broker,
                                                     CString sales, CString account, CString orderNo, CString symbol,
                                                     char side, char orderType, char priceFlag, CString price,
                                                     CString qty, CString& cmd, CString& funcCode) {
  DoMakeStkChangeCmd_NormalCT(changeKind, tradeType, result, broker, sales, account, orderNo, symbol, side, orderType,
                              priceFlag, price, qty, cmd, funcCode);
}

void CTradingStockHandler::DoMakeStkChangeCmd_NormalCT(char changeKind, char tradeType, Err& result, CString broker,
                                                       CString sales, CString account, CString orderNo,
                                                       CString symbol, char side, char orderType, char priceFlag,
                                                       CString price, CString qty, CString& cmd, CString& funcCode) {
  switch (GetOrderBrkTye()) {
    case TradingType::eBrkDolmar:
      result = MakeStkChangeCmdDolmarCT(broker, sales, changeKind, account, orderNo, tradeType, symbol, side,
                                        orderType, priceFlag, price, qty, '0', 'N', cmd, funcCode);
      break;
    case TradingType::eBrkNormal:
      result = MakeStkChangeCmdCT(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType,
                                  priceFlag, price, qty, '0', cmd, funcCode);
      break;
    case TradingType::eBrkPellick:
      result = MakeStkChangeCmdPellickCT(broker, sales, changeKind, account, orderNo, tradeType, symbol, side,
                                         orderType, priceFlag, price, qty, '0', 'N', cmd, funcCode);
      break;
  }
}

void CTradingStockHandler::DoMakeChangePriceCmd_REG(char& tradeType, Err& result, CString broker, CString sales,
                                                    CString account, CString orderNo, CString symbol, char side,
                                                    char orderType, CString price, CString qty, CString& cmd,
                                                    CString& funcCode) {
  DoMakeStkChangeCmd_REG('4', tradeType, result, broker, sales, account, orderNo, symbol, side, orderType, price, qty,
                         cmd, funcCode);
}

void CTradingStockHandler::DoMakeChangePriceCmd_Stock(char tradeType, Err& result, CString broker, CString sales,
                                                      CString account, CString orderNo, CString symbol, char side,
                                                      char orderType, char priceFlag, CString price, CString qty,
                                                      CString& cmd, CString& funcCode) {
  DoMakeStkChangeCmd_NormalCT('4', tradeType, result, broker, sales, account, orderNo, symbol, side, orderType,
                              priceFlag, price, qty, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmdCT(CString broker, CString sales, char changeKind, CString account,
                                             CString orderNo, char tradeType, CString symbol, char side,
                                             char orderType, char priceFlag, CString price, CString qty, char fixed,
                                             CString& cmd, CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  if (VeskConfig::CGlobalSetting::Instance().GetDolmarReg()) {
    ShowBrokerSettingError();
    return TradingType::eFieldRegCode;
  }
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceFlag, ConvertChangeOrderPriceFlag(priceFlag));
  order.Set(SP::rFixed, fixed);
  const CString line = StockChangeLine(GetTradeTime(), broker, sales, changeKind, account, orderNo, tradeType, symbol,
                                       side, orderType, price, qty, StockChangeFlags({'N', fixed, priceFlag}));
  return BuildPacket(SP::eReqChangeCT, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmdDolmarCT(CString broker, CString sales, char changeKind, CString account,
                                                   CString orderNo, char tradeType, CString symbol, char side,
                                                   char orderType, char priceFlag, CString price, CString qty,
                                                   char fixed, char fixed2, CString& cmd, CString& funcCode) {
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rPriceFlag, ConvertChangeOrderPriceFlag(priceFlag));
  order.Set(SP::rFixed, fixed);
  order.Set(SP::rFixed2, fixed2);
  return BuildBrokerFormChange(VeskConfig::CGlobalSetting::Instance().GetDolmarReg(), SP::eReqChangeDolmar, order,
                               broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price,
                               qty, StockChangeFlags({fixed2, fixed, priceFlag}), cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmdPellickCT(CString broker, CString sales, char changeKind, CString account,
                                                    CString orderNo, char tradeType, CString symbol, char side,
                                                    char orderType, char priceFlag, CString price, CString qty,
                                                    char fixed, char fixed2, CString& cmd, CString& funcCode) {
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rFixed2, fixed2);
  return BuildBrokerFormChange(VeskConfig::CGlobalSetting::Instance().GetIsPellickOrder(), SP::eReqChangePellick,
                               order, broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType,
                               price, qty, StockChangeFlags({fixed2, fixed, priceFlag}), cmd, funcCode);
}

Err CTradingStockHandler::BuildBrokerFormChange(BOOL formOn, SP::ERequestLayout layout, const SP::SOrderValues& order,
                                                const CString& broker, const CString& sales, char changeKind,
                                                const CString& account, const CString& orderNo, char tradeType,
                                                const CString& symbol, char side, char orderType,
                                                const CString& price, const CString& qty, const CString& logTail,
                                                CString& cmd, CString& funcCode) {
  if (!formOn) {
    ShowBrokerSettingError();
    return TradingType::eFieldRegCode;
  }
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  const CString line = StockChangeLine(GetTradeTime(), broker, sales, changeKind, account, orderNo, tradeType, symbol,
                                       side, orderType, price, qty, logTail);
  return BuildPacket(layout, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmdREGCT(CString broker, CString sales, char changeKind, CString account,
                                                CString orderNo, char tradeType, CString symbol, char side,
                                                char orderType, CString price, CString qty, CString& cmd,
                                                CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  if (VeskConfig::CGlobalSetting::Instance().GetDolmarReg()) return TradingType::eFieldRegCode;
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  const CString line = StockChangeLine(GetTradeTime(), broker, sales, changeKind, account, orderNo, tradeType, symbol,
                                       side, orderType, price, qty, StockChangeFlags({'N', '0', '2'}));
  return BuildPacket(SP::eReqChangeREG, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmdDolmar(CString broker, CString sales, char changeKind, CString account,
                                                 CString orderNo, char tradeType, CString symbol, char side,
                                                 char orderType, CString price, CString qty, char callerFlag,
                                                 CString& cmd, CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rCaller2, callerFlag);
  const CString line = StockChangeLine(GetTradeTime(), broker, sales, changeKind, account, orderNo, tradeType, symbol,
                                       side, orderType, price, qty, StockChangeFlags({callerFlag}));
  return BuildPacket(SP::eReqChangeDolmarOld, order.values, SP::rSlotCount, line, cmd, funcCode);
}

Err CTradingStockHandler::MakeStkChangeCmd_Ex(CString broker, CString sales, char changeKind, CString account,
                                              CString orderNo, char tradeType, CString symbol, char side,
                                              char orderType, CString price, CString qty, char caller1, char caller2,
                                              char caller3, CString& cmd, CString& funcCode) {
  if (m_strRegisterCode.IsEmpty()) return TradingType::eFieldRegCode;
  StockChangeOrder order(broker, sales, changeKind, account, orderNo, tradeType, symbol, side, orderType, price, qty);
  order.Set(SP::rCaller2, caller2);
  order.Set(SP::rCaller3, caller3);
  CString built, code;
  const Err err = BuildPacket(SP::eReqChangeExtended, order.values, SP::rSlotCount, CString(), built, code);
  if (err != TradingType::eFieldOK) return err;
  CString tail;
  tail.Format(",%c,%s", caller1, TradeStockSocket::TextForLog(code, built).GetString());
  m_strOrderLogLine = StockChangeLine(GetTradeTime(), broker, sales, changeKind, account, orderNo, tradeType, symbol,
                                      side, orderType, price, qty, tail);
  cmd = built;
  funcCode = code;
  return TradingType::eFieldOK;
}
