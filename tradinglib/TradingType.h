// The plain types shared by the order protocols and their callers: field errors, command kinds,
// link states, trade kinds, order field codes, and the command and result records of the
// futures side, and the logged order rows the order record panels read back. Value types only;
// every record copies member by member.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"

namespace TradingType {

enum ETradeFieldErr : int {
  eFieldOK = 0,
  eFieldEmpNo = 1,
  eFieldPassword = 2,
  eFieldBrokerId = 3,
  eFieldSalesStkAccount = 4,
  eFieldSalesFutAccount = 5,
  eFieldSalesId = 6,
  eFieldCustAccount = 7,
  eFieldStockId = 8,
  eFieldOrderPrice = 9,
  eFieldOrderQty = 10,
  eFieldSourceKind = 11,
  eFieldOrderNo = 12,
  eFieldRegCode = 13,
  eFieldFUNC = 14,
  eFieldOMKT = 15,
  eFieldCMBF = 16,
  eFieldBHNO = 17,
  eFieldACNO = 18,
  eFieldODNO = 19,
  eFieldBUYS = 20,
  eFieldSYMB = 21,
  eFieldOPRC = 22,
  eFieldOQTY = 23,
  eFieldOKND = 24,
  eFieldOTYP = 25,
  eFieldCOND = 26,
  eFieldBUY2 = 27,
  eFieldSYM2 = 28,
  eFieldCLEAR_DATE = 29,
  eFieldTYPE = 30,
  eFieldCURRENCY = 31,
  eFieldFROM = 32,
  eFieldUSID = 33,
  eFieldPSWD = 34,
};

enum ETradeFutureCmd : int { eFutCmdLogin = 1, eFutCmdOrder = 4, eFutCmdQuery = 13 };

enum ETradeStatus : int { eTradeConnecting = 0, eTradeIdle = 1, eTradeWaiting = 2 };

enum EKorvixTradeType : int {
  eTradeSpot = '1',
  eTradeAfterHours = '2',
  eTradeOddLot = '3',
  eTradeFuture = '4',
  eTradeFuture2 = '5',
  eTradeOption = '6',
  eTradeOption2 = '7',
  eTradeREG = '8',
};

enum ECommodityType : int { eCommodityFuture = 0, eCommodityFOption = 1, eCommoditySOption = 2 };

enum EOrderBrkType : int { eBrkPellick = 0, eBrkNormal = 1, eBrkDolmar = 2 };

enum EOTYP : int { eOTYP_Market = 'M', eOTYP_Limit = 'L', eOTYP_Range = 'P' };
enum ECOND : int { eCOND_FOK = 'F', eCOND_IOC = 'I', eCOND_ROD = 'R' };
enum EOKND : int { eOKND_Open = '0', eOKND_Close = '1', eOKND_DayTrade = '2', eOKND_Auto = ' ' };

enum EKorvixPriceType : int {
  ePriceTyped = '0',
  ePriceFlag1 = '1',
  ePriceFlag5 = '5',
  ePriceFlag9 = '9',
  ePriceMarket = 'M',
  ePriceNone = ' ',
};
enum EKorvixConditionType : int { eCondROD = '0', eCondIOC = '3', eCondFOK = '4', eCondNone = ' ' };
enum EKorvixSourceType : int { eSource1 = '1', eSource2 = '2', eSource3 = '3', eSource4 = '4', eSourceNone = 0 };
enum EKorvixREGUnit : int { eREGUnit1 = '1', eREGUnit2 = '2', eREGUnitNone = 0 };

struct SFutureLogin {
  int nCmdType = eFutCmdLogin;
  CString strQueryCode;
  CString strKey;
  CString strFUNC;
  CString strID;
  CString strPASS;
  int nVER = 0;
};

struct SFutureOrder {
  int nCmdType = eFutCmdOrder;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
  CString strEKEY;
  CString strCAXX;
  CString strNLIN;
  CString strUSID;
  CString strIPADx;
  CString strFUNC;
  CString strOMKT;
  CString strMKTT;
  CString strCMBF;
  CString strBHNO;
  CString strACNO;
  CString strSUBA;
  CString strODNO;
  CString strBUYS;
  CString strSYMB;
  CString strPRCF;
  CString strOPRC;
  CString strOQTY;
  CString strOKND;
  CString strOTYP;
  CString strCOND;
  CString strBUY2;
  CString strSYM2;
  CString strFILL;
  CString strEKEYDATA;
};

// What every query of the futures host starts with.
struct SQueryHead {
  int nCmdType = eFutCmdQuery;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
};

// ... and a query of one account goes on with its branch and account.
struct SQueryAccountHead : SQueryHead {
  CString strBHNO;
  CString strACNO;
};

struct SQueryName : SQueryAccountHead {};

struct SQueryCurrency : SQueryAccountHead {
  CString strSUBA;
  CString strCLEAR_DATE;
};

struct SQueryFinancial : SQueryAccountHead {
  CString strSUBA;
  CString strTYPE;
  CString strCURRENCY;
};

struct SQueryPreOrder : SQueryHead {
  CString strFROM;
  CString strUSID;
  CString strBHNO;
  CString strACNO;
  CString strSUBA;
  CString strPSWD;
};

struct STradeOrderResult {
  int nCmdType = 99;
  int nSuccess = 0;
  CString strRetCode;
  CString strRetInfo;
  CString strMessage;
  CString strData;
  CString strKey;
};

struct SQNameRet {
  CString strIDNO, strBRANCH, strACCOUNT, strNAME, strSALES, strOBHNO, strOSALES;
};
struct SQCurrencyRet {
  CString strTYPE, strCURRENCY, strNAME;
};
struct SQFinancialRet {
  CString strEQUITY, strCASH_FORWARD, strACCOUNTING, strCOMMISSION_ALL, strTAX_RATE, strGRANTAL, strPREMIUM,
      strBALANCE, strBOND_AMT, strALL_FULL_IM, strOPEN_GL_YES, strFLOAT_MARGIN, strALL_IM, strALL_MM,
      strCANUSE_MARGIN, strCOVERED_IM, strNOBOND_AMT, strALL_RISK_RATE, strREDUCE_IM, strFLOAT_PREMIUM,
      strTOTAL_VALUE, strCALL_MARGIN, strORDER_IM, strCOVERED_OIM, strORDER_PREMIUM, strRISK_RATE, strDAYTRADE_RISK,
      strEQUITY2, strCANUSE_MARGIN2, strCANDRAW_MARGIN, strUPDATE_TIME, strBOND_MARGIN, strINCREASE_IM;
};
struct SQPreOrderRet {
  CString strRESERVE_KIND, strRESERVE_DATE, strRESERVE_TIME, strTRADE_DATE, strRESERVE_SNO, strEXCHANGE,
      strCOMMODITY_TYPE, strCOMMODITY_FNAME, strBS, strCOMMODITY, strCP, strMONTH, strSTRIKE_PRICE, strLOTS,
      strORDER_TYPE, strPRICE, strNEW_OFFSET, strORDER_CONDITION, strSTATUS_CODE, strSTATUS, strMODIFIABLE,
      strERROR_MSG;
};

// A query's answer: whether it succeeded, the host's message and the rows.
template <class Row>
struct SQueryResultOf {
  int nSuccess = 0;
  CString strMessage;
  std::vector<Row> vecRecords;
};
using SQueryNameResult = SQueryResultOf<SQNameRet>;
using SQueryCurrencyResult = SQueryResultOf<SQCurrencyRet>;
using SQueryFinancialResult = SQueryResultOf<SQFinancialRet>;
using SQueryPreOrderResult = SQueryResultOf<SQPreOrderRet>;

// One logged stock order, change or cancel with its result, as the order record panel reads it
// back from the day's order logs; a row of the stock trading log. The panel's plain field words
// map in order: Name, Symbol, TradeKind, OrderNo, OrderKind, Side, Condition, Quantity,
// Reserved1-3, Price, Reserved4, PriceType, ChangeKind, Date, Time, Ref1, Account, Ref0,
// ReplyCode, Status, Server, FromLegacyLog, MultiChange, AddedByChange.
struct STradingStkLog {
  CString strName;
  CString strSymbol;
  char chTradeType = 0;
  CString strOrderNo;
  char chCreditKind = 0;
  char chSide = 0;
  char chCondition = 0;
  int32_t nQty = 0;
  int32_t nSpare1 = 0, nSpare2 = 0, nSpare3 = 0;
  double dPrice = 0;
  int32_t nSpare4 = 0;
  char chPriceType = 0;
  char chChangeKind = 0;
  CString strDate;
  CString strTime;
  CString strHead2;
  CString strAccount;
  CString strHead1;
  CString strResultCode;
  CString strStatus;
  CString strServer;
  int32_t nLegacyRow = 0;
  int32_t nMultiDelete = 0;
  int32_t nNoLocalOrder = 0;
};

// One logged futures or options order (its send record and its result); a row of the futures
// trading log. The panel's words map in order: Spare0, SpareChar, Spare1, Nlin, Usid, Ipad, Func,
// Omkt, Mktt, Cmbf, Bhno, Acno, Spare2, Odno, Buys, Symb, Prcf, Oprc, Oqty, Oknd, Otyp, Cond,
// Buy2, Sym2, Fill, Status, ResultRef, OrderNo, Spare3-5, Date, Time.
struct STradingFutLog {
  CString strSpare1;
  char chSpare1 = 0;
  CString strSpare2;
  CString strNlin;
  CString strUsid;
  CString strIpAddress;
  CString strOrderFunc;
  char chMarket = 0;
  char chSession = 0;
  char chCombination = 0;
  CString strBranch;
  CString strAccount;
  CString strSpare3;
  CString strOrderSlip;
  char chSide = 0;
  CString strSymbol;
  char chPriceFlag = 0;
  CString strPrice;
  CString strQty;
  char chTradeKind = 0;
  char chPriceType = 0;
  char chCondition = 0;
  char chSide2 = 0;
  CString strSymbol2;
  CString strFill;
  CString strStatus;
  CString strResultInfo;
  CString strOrderNo;
  CString strSpare4, strSpare5, strSpare6;
  CString strDate;
  CString strPushTime;
};

}  // namespace TradingType

// The command a futures socket waits on.
struct SPendingCmd {
  int nCmdType = 99;
  CString strKey;
  CString strQueryCode;
};
