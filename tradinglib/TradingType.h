// The plain types shared by the order protocols and their callers: field errors, command kinds,
// link states, trade kinds, order field codes, and the command and result records of the
// futures side. Value types only; every record copies member by member.
#pragma once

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

struct SQueryName {
  int nCmdType = eFutCmdQuery;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
  CString strBHNO;
  CString strACNO;
};

struct SQueryCurrency {
  int nCmdType = eFutCmdQuery;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
  CString strBHNO;
  CString strACNO;
  CString strSUBA;
  CString strCLEAR_DATE;
};

struct SQueryFinancial {
  int nCmdType = eFutCmdQuery;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
  CString strBHNO;
  CString strACNO;
  CString strSUBA;
  CString strTYPE;
  CString strCURRENCY;
};

struct SQueryPreOrder {
  int nCmdType = eFutCmdQuery;
  CString strQueryCode;
  CString strFlag;
  CString strKey;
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

struct SQueryNameResult {
  int nSuccess = 0;
  CString strMessage;
  std::vector<SQNameRet> vecRecords;
};
struct SQueryCurrencyResult {
  int nSuccess = 0;
  CString strMessage;
  std::vector<SQCurrencyRet> vecRecords;
};
struct SQueryFinancialResult {
  int nSuccess = 0;
  CString strMessage;
  std::vector<SQFinancialRet> vecRecords;
};
struct SQueryPreOrderResult {
  int nSuccess = 0;
  CString strMessage;
  std::vector<SQPreOrderRet> vecRecords;
};

}  // namespace TradingType

// The command a futures socket waits on.
struct SPendingCmd {
  int nCmdType = 99;
  CString strKey;
  CString strQueryCode;
};
