// Report texts and account tools: code texts of the host's reports, account check codes and
// composed accounts, typed-account checks, fixed-width fields and dates, the main frame's status
// line, and the commodity lookups that connect report codes with the market data model.
// Stateless; run on the caller's thread (the UI thread in practice).
#pragma once

#include <cstdint>

#include "EMarketType.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace KorvixOTRUtiTools {

// ---- conversions and fixed-width fields ----
CString FormatDateToTW(const CString& date, const CString& format);
CString CutZeroHead(const CString& text);
CString GetChar(int count, char ch);
int ToIntDef(const CString& text, int defaultValue);
double ToDoubleDef(const CString& text, double defaultValue);
CString FormatDataLen(int width, bool value);
CString FormatDataLen(int width, char value);
CString FormatDataLen(int width, const CString& value);
CString FormatDataLen(int width, const char* value);
CString FormatDataLen(int width, const CString& value, char alignment);
CString FormatDataLen(int width, int value);
CString FormatDataLen(int width, double value);
CString GetSystemDateTime();

// ---- main frame status line ----
bool showMessageInMainForm(const CString& text, int wParam);
bool ShowPwdAlertMsgInMainForm(const CString& account);

// ---- check codes and composed accounts ----
char GetStockAcntChkCode(const CString& account, const CString& brokerCode);
char GetFutureAcntChkCode(const CString& account, const CString& futureBrokerCode);
char GetAcntCheckCode(const CString& account, const CString& brokerCode);
int CompareAcntCheckCode(const CString& account, const CString& checkCode, const CString& brokerCode,
                         const CString& futureBrokerCode);
CString ComputeAcc_WithCheckCode(const CString& account, int withDash, int zeroFill);
CString ComputeAcc_WithCheckCode_Order(const CString& account, int withDash, int zeroFill);
CString ComputeAcc_NoCheckCode(const CString& account);
int CheckAccountLenth(EMarketType market, const CString& account, int maximumLength, CString& message);

// ---- code texts ----
CString GetBSType(char side);
CString GetOrderType(char orderType);
CString GetOrderType(char orderType, char side, char unitKind);
CString GetBOOrderType(char orderType, char side);
CString GetFOrderType(char openClose, char side);
CString GetOptionType(char openClose, char side);
CString GetOrderKind(char changeKind, int flag);
CString GetBOOrderKind(char changeKind);
CString GetORDER_COND(char timeInForce, int shortForm);
CString GetPRICE_TYPE(char priceType);
CString GetChangeCurrency(int currency);
int GetIsOTRShowKind(char kind, int flag);
int GetIsNeedNoteOrder_AutoRejectMCD(char changeKind, CString& message);
int GetIsInvalidOrder(const CString& errorCode, CString& message);
int GetIsInvalidOrder_Pellick(const CString& code, CString& message);

// ---- commodity lookups (a commodity identifier of all bits set is "none") ----
uint32_t GetCommodityID(const CString& symbol);
uint32_t GetFutureCommodityID(const CString& code);
CString GetStockName(const CString& symbol);
CString GetFutureStockName(const CString& code);
CString GetSubStockName(const CString& symbol);
EMarketType GetStockMarket(const CString& symbol);
long GetTradingUnit(const CString& symbol);
CString GetOptionStockName(const CString& symbol);
long GetStockGroup(const CString& symbol);
CString GetStockCurrency(const CString& symbol);
CString GetFutureCurrency(const CString& productCode, const CString& contractDate);
CString GetOptionCurrency(const CString& productCode, double strike, const CString& contractDate, char callPut);
CString GetFutureID(const CString& productCode, const CString& contractDate);
CString GetOptionMonthToID(const CString& contractDate, char callPut);
CString GetOptionSymbol(const CString& productCode, double strike, const CString& contractDate, char callPut);
CString GetOptionMonthBySymbol(const CString& symbol);
CString MakeSUBStockSymbol(char market, const CString& symbol, int cutZeros);
CString MakeSUBStockSymbol(const CString& exchange, const CString& symbol, int cutZeros);

// ---- prices of report commodities ----
int GetLastPriceInfo(uint32_t commodityId, CString& priceText, LONG& dot, LONG& divisor, COLORREF& text,
                     COLORREF& background);
int GetLastPriceInfo(const CString& symbol, uint32_t& commodityId, CString& priceText, LONG& dot, LONG& divisor,
                     COLORREF& text, COLORREF& background);
double GetStockRefPrice(uint32_t commodityId);
double GetStockRefPrice(const CString& symbol);
CString GetOTRPrice(uint32_t commodityId, double price, int trimZeros);

// ---- colours of the account reports (palette entries) ----
void GetFutureBSColor(char recKind, char openClose, char side, COLORREF& text, COLORREF& background);
void GetFutureMarketColor(const CString& productCode, const CString& contractDate, COLORREF& text,
                          COLORREF& background);
void GetOptionMarketColor(const CString& symbol, COLORREF& text, COLORREF& background);
int GetMarketPRICE_Color(char priceType, COLORREF& color);

// The process-wide instance of a manager, made by `make` when there is none, and dropped.
template <class T, class Make>
int MakeInstance(T*& slot, Make make) {
  if (!slot) slot = make();
  return 1;
}
template <class T>
int DropInstance(T*& slot) {
  delete slot;
  slot = nullptr;
  return 1;
}

}  // namespace KorvixOTRUtiTools
