#include "KorvixOTRUtiTools.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "KorvixOTRMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "platform/Time.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace KorvixOTRUtiTools {

namespace {

constexpr uint32_t kOTRNoCommodityId = 0xFFFFFFFFu;

VeskConfig::CGlobalSetting& OTRSettings() { return VeskConfig::CGlobalSetting::Instance(); }

int OTRFieldValueAt(const CString& date, const CString& format, const char* picture, int fallback, bool* found = nullptr) {
  const int at = format.Find(picture);
  if (found) *found = at >= 0;
  if (at < 0) return fallback;
  return std::atoi(date.Mid(at, static_cast<int>(std::strlen(picture))).GetString());
}

CString OTRPadLeft(const CString& text, int width, char fill) {
  if (text.GetLength() >= width) return text;
  return CString(fill, width - text.GetLength()) + text;
}

CString OTRFitRight(const CString& text, int width) {
  if (text.GetLength() >= width) return text.Left(width);
  return text + CString(' ', width - text.GetLength());
}

CVeskCommodity* OTRFindCommodity(uint32_t id) { return id == kOTRNoCommodityId ? nullptr : VeskDataLib::QueryCommodity(id); }

}  // namespace

CString FormatDateToTW(const CString& dateIn, const CString& formatIn) {
  if (dateIn.GetLength() != formatIn.GetLength()) return CString();
  CString date = dateIn, format = formatIn;
  date.MakeUpper();
  format.MakeUpper();
  int year = 1900;
  struct YearPicture {
    const char* picture;
    int add;
  };
  static const YearPicture kYearPictures[] = {{"YYYY", 0}, {"YYY", 2000}, {"YY", 2000},
                                              {"EEEE", 1911}, {"EEE", 1911}, {"EE", 1911}};
  for (const YearPicture& p : kYearPictures) {
    bool found = false;
    const int value = OTRFieldValueAt(date, format, p.picture, 0, &found);
    if (found) {
      year = value + p.add;
      break;
    }
  }
  const int month = OTRFieldValueAt(date, format, "MM", 1);
  const int day = OTRFieldValueAt(date, format, "DD", 1);
  const int hour = OTRFieldValueAt(date, format, "HH", 0);
  const int minute = OTRFieldValueAt(date, format, "NN", 0);
  const int second = OTRFieldValueAt(date, format, "SS", 0);
  const long sum = static_cast<long>(year) + month + day + hour + minute + second;
  if (sum == 0 || sum == 1900 || sum == 1911) return CString();
  const int minguo = year - 1911;
  CString out;
  if (minguo > 0)
    out.Format("%03d/%02d/%02d", minguo, month, day);
  else
    out.Format("-%03d/%02d/%02d", minguo, month, day);
  return out;
}

CString CutZeroHead(const CString& text) {
  int skip = 0;
  while (skip < text.GetLength() - 1 && text[skip] == '0') ++skip;
  return text.Mid(skip);
}

CString GetChar(int count, char ch) { return count > 0 ? CString(ch, count) : CString(); }

int ToIntDef(const CString& text, int defaultValue) {
  if (text.IsEmpty()) return defaultValue;
  return static_cast<int>(std::atol(text.GetString()));
}

double ToDoubleDef(const CString& text, double defaultValue) {
  if (text.IsEmpty()) return defaultValue;
  return std::atof(text.GetString());
}

CString FormatDataLen(int width, bool value) { return OTRFitRight(value ? "T" : "F", width); }
CString FormatDataLen(int width, char value) { return OTRFitRight(CString(value, 1), width); }
CString FormatDataLen(int width, const CString& value) { return OTRFitRight(value, width); }
CString FormatDataLen(int width, const char* value) { return OTRFitRight(CString(value), width); }

CString FormatDataLen(int width, const CString& value, char alignment) {
  if (value.GetLength() >= width) return value.Left(width);
  if (alignment == 'R') return CString(' ', width - value.GetLength()) + value;
  return OTRFitRight(value, width);
}

CString FormatDataLen(int width, int value) {
  CString text;
  text.Format("%d", value);
  if (text.GetLength() > width) return CString();
  return OTRPadLeft(text, width, '0');
}

CString FormatDataLen(int width, double value) {
  CString text;
  text.Format("%.2f", VeskUtility::Round(value + 0.001, 2));
  if (text.GetLength() > width) return CString();
  return OTRPadLeft(text, width, '0');
}

CString GetSystemDateTime() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  if (now.wYear == 0) return CString();
  CString out;
  out.Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  return out;
}

bool showMessageInMainForm(const CString& text, int wParam) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return false;
  ::SendMessage(main->GetSafeHwnd(), WM_KORVIX_STATUS_TEXT, static_cast<WPARAM>(wParam),
                reinterpret_cast<LPARAM>(text.GetString()));
  return true;
}

bool ShowPwdAlertMsgInMainForm(const CString& account) {
  CString text;
  text.Format("帳號：%s 未設定密碼，請抽空設定並經常更換。", account.GetString());
  return showMessageInMainForm(text, 0);
}

char GetStockAcntChkCode(const CString& accountIn, const CString& brokerIn) {
  CString broker = brokerIn;
  broker.Trim();
  const CString account = accountIn.Left(6);
  broker = broker.Left(4);
  const CString padded = OTRPadLeft(account, 6, '0');
  static const int kWeights[] = {1, 3, 7, 1, 3, 7};
  static const int kBrokerWeights[] = {1, 3, 7, 1};
  long sum = 0;
  for (int i = 0; i < 6; ++i) sum += kWeights[i] * (padded[i] - '0');
  for (int i = 0; i < broker.GetLength(); ++i) {
    const char c = broker[i];
    int value = 0;
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (c >= 'A' && c <= 'Z')
      value = (c - 'A') % 10;
    else if (c >= 'a' && c <= 'z')
      value = (c - 'a' + 1) % 10;
    sum += kBrokerWeights[i] * value;
  }
  const long mod = ((sum % 10) + 10) % 10;
  return static_cast<char>('0' + (10 - mod) % 10);
}

char GetFutureAcntChkCode(const CString& accountIn, const CString& brokerIn) {
  CString broker = brokerIn;
  broker.Trim();
  broker = broker.Left(8);
  const CString a = OTRPadLeft(accountIn.Left(6), 6, '0');
  CString c = broker.Left(7);
  if (c.GetLength() < 7) c += CString(' ', 7 - c.GetLength());
  auto term = [](int weight, char ch) {
    const int product = weight * (ch - '0');
    return ((product % 10) + 10) % 10;
  };
  long t = term(1, a[0]) + term(3, a[1]) + term(7, a[2]) + term(1, a[3]) + term(3, a[4]) + term(7, a[5]) +
           term(1, c[1]) + term(3, c[2]) + term(7, c[3]) + term(1, c[6]);
  return static_cast<char>('0' + (10 - t % 10) % 10);
}

char GetAcntCheckCode(const CString& accountIn, const CString& brokerIn) {
  CString account = accountIn, broker = brokerIn;
  account.Trim();
  broker.Trim();
  return broker.GetLength() == 4 ? GetStockAcntChkCode(account, broker) : GetFutureAcntChkCode(account, broker);
}

int CompareAcntCheckCode(const CString& account, const CString& checkCode, const CString& brokerCode,
                         const CString& futureBrokerCode) {
  const CString& broker = OTRSettings().GetOTRFutCheckSum() ? futureBrokerCode : brokerCode;
  return checkCode.GetLength() == 1 && checkCode[0] == GetAcntCheckCode(account, broker) ? 1 : 0;
}

CString ComputeAcc_WithCheckCode(const CString& accountIn, int withDash, int zeroFill) {
  CString account = accountIn;
  account.Trim();
  if (account.IsEmpty()) return CString();
  CString body, code;
  if (OTRSettings().GetOTRFutuMerge()) {
    if (account.Find('-') >= 0) return account;
    body = account.Left(account.GetLength() - 1);
    code = account.Right(1);
  } else {
    CString broker = OTRSettings().GetFutBrkId();
    broker.Trim();
    body = account;
    code = CString(GetFutureAcntChkCode(account, broker), 1);
  }
  body = OTRPadLeft(body, 6, zeroFill ? '0' : ' ');
  return body + (withDash ? "-" : "") + code;
}

CString ComputeAcc_WithCheckCode_Order(const CString& account, int withDash, int zeroFill) {
  return ComputeAcc_WithCheckCode(account, withDash, zeroFill);
}

CString ComputeAcc_NoCheckCode(const CString& account) {
  if (account.GetLength() <= 1) return CString();
  const int dash = account.Find('-');
  const CString body = dash >= 0 ? account.Left(dash) : account.Left(account.GetLength() - 1);
  CString out;
  out.Format("%d", static_cast<int>(std::atol(body.GetString())));
  return out;
}

int CheckAccountLenth(EMarketType market, const CString& account, int maximum, CString& message) {
  const bool merge = OTRSettings().GetOTRFutuMerge() != 0;
  const bool checkSum = OTRSettings().GetOTRIsEnableCheckSum() != 0;
  const int marketNumber = static_cast<int>(market);
  int longest = maximum, shortest = 1;
  if ((merge && marketNumber >= 10 && marketNumber <= 12) || checkSum) {
    longest = maximum + 1;
    shortest = 2;
  }
  if (account.IsEmpty()) {
    message = "帳號不可為空白, 請重新輸入!";
    return 0;
  }
  if (account.GetLength() > longest) {
    message.Format("帳號不可大於 %d 碼,請重新輸入!", longest);
    return 0;
  }
  if (!checkSum && !merge) return 1;
  if (account.GetLength() >= shortest) return 1;
  message.Format("帳號含檢查碼不可小於 %d 碼,請重新輸入!", shortest);
  return 0;
}

CString GetBSType(char side) { return side == 'B' ? "買進" : side == 'S' ? "賣出" : ""; }

CString GetOrderType(char t) {
  switch (t) {
    case '0': return "現股";
    case '1': case '3': return "融資";
    case '2': case '4': return "融券";
    case '5': case '6': return "借券";
    case '7': return "資沖";
    case '8': return "券沖";
    default: return "";
  }
}

CString GetOrderType(char t, char side, char unitKind) {
  if (t == ' ' && side == ' ') return CString();
  CString prefix;
  if (unitKind == '2')
    prefix = "零";
  else {
    switch (t) {
      case '0': prefix = "普"; break;
      case '1': case '3': prefix = "資"; break;
      case '2': case '4': prefix = "券"; break;
      case '5': case '6': prefix = "借"; break;
      default: prefix = "沖"; break;
    }
  }
  return prefix + (side == 'B' ? "買" : "賣");
}

CString GetBOOrderType(char t, char side) {
  if (t == ' ' && side == ' ') return CString();
  return CString(t == '0' ? "普" : "") + (side == 'B' ? "買" : "賣");
}

CString GetFOrderType(char openClose, char side) {
  const char* prefix = openClose == '0' ? "新" : openClose == '1' ? "平" : openClose == '2' ? "沖" : openClose == '3' ? "自" : "";
  return CString(prefix) + (side == 'B' ? "買" : "賣");
}

CString GetOptionType(char openClose, char side) {
  const char* prefix = openClose == '0' ? "新" : (openClose == '1' || openClose == '2') ? "平" : openClose == '3' ? "自" : "  ";
  return CString(prefix) + (side == 'B' ? "買" : "賣");
}

CString GetOrderKind(char kind, int flag) {
  if (flag) return "F";
  switch (kind) {
    case '2': return "C";
    case '3': return "D";
    case '4': return "N";
    case '5': return "E";
    case '6': return "M";
    case '9': return "!D";
    default: return "";
  }
}

CString GetBOOrderKind(char kind) {
  if (kind == '2') return "C";
  if (kind == '3') return "D";
  if (kind >= '4' && kind <= '6') return "R";
  return CString();
}

CString GetORDER_COND(char c, int shortForm) {
  if (c == '0') return shortForm ? "R" : "ROD";
  if (c == '3') return shortForm ? "I" : "IOC";
  if (c == '4') return shortForm ? "F" : "FOK";
  return CString();
}

CString GetPRICE_TYPE(char t) {
  if (t == '1') return "市  價";
  if (t == '2') return "限  價";
  if (t == '3') return "範圍市價";
  return CString();
}

CString GetChangeCurrency(int currency) {
  switch (currency) {
    case 1: return "台";
    case 2: return "人";
    case 3: return "美";
    case 4: return "日";
    default: return "";
  }
}

int GetIsOTRShowKind(char kind, int flag) {
  return (flag || kind == '2' || kind == '3' || kind == '6' || kind == '9') ? 1 : 0;
}

int GetIsNeedNoteOrder_AutoRejectMCD(char kind, CString& message) {
  switch (kind) {
    case '2': message = "C-改量單 !"; return 1;
    case '3': message = "D-刪除單 !"; return 1;
    case '6': message = "M-改價單 !"; return 1;
    case '9': message = "!D-交易所主動退單 !"; return 1;
    default: return 0;
  }
}

int GetIsInvalidOrder(const CString& errorCode, CString& message) {
  message.Empty();
  if (errorCode.GetLength() <= 1) return 0;
  const CString pair = errorCode.Right(2);
  static const struct {
    const char* code;
    const char* text;
  } kAlways[] = {
      {"31", "F-031 IOC委託部分成功，其餘數量被刪減"},
      {"48", "F-048 委託失效 - 市價、IOC、FOK委託未能成交，委託失敗"},
      {"51", "F-051 委託觸即價格穩定措施上/下限價格，部分委託成功，其餘數量被刪減"},
      {"52", "F-052 委託失效 - 委託觸即價格穩定措施上/下限價格，未能成交委託失敗"},
  };
  for (const auto& row : kAlways) {
    if (pair == row.code) {
      message = row.text;
      return 1;
    }
  }
  return GetIsInvalidOrder_Pellick(pair, message);
}

int GetIsInvalidOrder_Pellick(const CString& code, CString& message) {
  if (!OTRSettings().GetIsPellickOrder()) return 0;
  static const struct {
    const char* code;
    const char* text;
  } kBrokerCodes[] = {
      {"30", "F-030 委託失效 - 外資買進或借券賣出超過委託額度"},
      {"43", "F-043 委託失效 - 該股票已暫停交易"},
      {"45", "F-045 委託失效 - 該股票已收盤"},
      {"46", "F-046 委託失效 - 請檢查並更正委託價格種類註記"},
      {"47", "F-047 委託失效 - 請檢查並更正委託時效類別註記"},
      {"49", "F-049 委託失效 - 集合競價時段不可輸入市價、IOC、FOK委託"},
      {"50", "F-050 委託失效 - 該筆委託已無剩餘量，請檢查成交回報是否已成交"},
      {"53", "F-053 委託失效 - 該筆委託不接受改價，改價僅可限價改限價"},
  };
  for (const auto& row : kBrokerCodes) {
    if (code == row.code) {
      message = row.text;
      return 1;
    }
  }
  return 0;
}

// ---- commodity lookups ----

uint32_t GetCommodityID(const CString& symbolIn) {
  CString symbol = symbolIn;
  symbol.Trim();
  return VeskDataLib::QueryCommodityIDBySymbol(symbol);
}

uint32_t GetFutureCommodityID(const CString& codeIn) {
  CString code = codeIn;
  code.Trim();
  const uint32_t id = VeskDataLib::QueryCommodityIDByID(code);
  return id == kOTRNoCommodityId ? VeskDataLib::QueryCommodityIDBySymbol(code) : id;
}

CString GetStockName(const CString& symbolIn) {
  CString symbol = symbolIn;
  symbol.Trim();
  CVeskCommodity* commodity = OTRFindCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  return commodity ? CString(commodity->GetName()) : symbol;
}

CString GetFutureStockName(const CString& codeIn) {
  CString code = codeIn;
  code.Trim();
  CVeskCommodity* commodity = OTRFindCommodity(GetFutureCommodityID(code));
  return commodity ? CString(commodity->GetName()) : code;
}

CString GetSubStockName(const CString& symbol) {
  CVeskCommodity* commodity = OTRFindCommodity(GetCommodityID(symbol));
  return commodity ? CString(commodity->GetName()) : CString();
}

EMarketType GetStockMarket(const CString& symbol) {
  CVeskCommodity* commodity = OTRFindCommodity(GetCommodityID(symbol));
  return commodity ? commodity->GetType() : static_cast<EMarketType>(0);
}

long GetTradingUnit(const CString& symbol) {
  CVeskCommodity* commodity = OTRFindCommodity(GetCommodityID(symbol));
  if (!commodity) return 1;
  const long unit = CommodityHelper::GetTradeUnit(commodity);
  return unit < 1 ? 1000 : unit;
}

CString GetOptionStockName(const CString& symbolIn) {
  CString symbol = symbolIn;
  symbol.Trim();
  CVeskCommodity* commodity = OTRFindCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (commodity && static_cast<int>(commodity->GetType()) == 10) return CString(commodity->GetName());
  if (commodity && static_cast<int>(commodity->GetType()) == 11) return CommodityHelper::GetTFOCommodityName(commodity);
  return symbol;
}

long GetStockGroup(const CString& symbol) {
  CVeskCommodity* commodity = OTRFindCommodity(GetCommodityID(symbol));
  return commodity ? CommodityHelper::GetStockType(commodity) : 1;
}

CString GetStockCurrency(const CString& symbol) {
  CVeskCommodity* commodity = OTRFindCommodity(GetCommodityID(symbol));
  return commodity ? CommodityHelper::GetShortCurrencyName(commodity) : CString();
}

CString GetFutureCurrency(const CString& productCode, const CString& contractDate) {
  const CString id = GetFutureID(CommodityHelper::GetFutureSymbolForAccounting(productCode), contractDate);
  uint32_t commodityId = VeskDataLib::QueryCommodityIDByID(id);
  if (commodityId == kOTRNoCommodityId) commodityId = VeskDataLib::QueryCommodityIDBySymbol(id);
  CVeskCommodity* commodity = OTRFindCommodity(commodityId);
  return commodity ? CommodityHelper::GetShortCurrencyName(commodity) : CString();
}

CString GetOptionCurrency(const CString& productCode, double strike, const CString& contractDate, char callPut) {
  return GetStockCurrency(GetOptionSymbol(productCode, strike, contractDate, callPut));
}

CString GetFutureID(const CString& productIn, const CString& date) {
  CString product = productIn;
  product.Trim();
  const int month = std::atoi(date.Mid(4, 2).GetString());
  const int length = product.GetLength();
  if (length < 4) {
    if (length == 3 && product[2] >= '1' && product[2] <= '5') return product;
    if (month < 1 || month > 12) return CString();
    return product + CString(static_cast<char>('A' + month - 1), 1);
  }
  if (length == 6 && product[5] >= '1' && product[5] <= '5') return product;
  if (month < 1 || month > 12) return CString();
  static const char kFutureMonths[] = "FGHJKMNQUVXZ";
  return product + CString(kFutureMonths[month - 1], 1);
}

CString GetOptionMonthToID(const CString& date, char callPut) {
  const int month = std::atoi(date.Mid(4, 2).GetString());
  if (month < 1 || month > 12) return CString();
  return CString(static_cast<char>((callPut == 'C' ? 'A' : 'M') + month - 1), 1);
}

CString GetOptionSymbol(const CString& productIn, double strike, const CString& date, char callPut) {
  CString product = productIn;
  product.Trim();
  double scale = 10;
  const CString head = product.Left(2);
  if (head == "TX" || head == "TF" || head == "XI" || head == "TG")
    scale = 1;
  else if (head == "RT" || head == "RH")
    scale = 100;
  CString strikeText, out;
  strikeText.Format("%05.0f", strike * scale);
  out.Format("%s%s%s%s", product.GetString(), strikeText.GetString(), GetOptionMonthToID(date, callPut).GetString(),
             date.Mid(3, 1).GetString());
  return out;
}

CString GetOptionMonthBySymbol(const CString& symbolIn) {
  CString symbol = symbolIn;
  symbol.Trim();
  if (symbol.GetLength() != 10) return CString();
  const char letter = symbol[8];
  if (letter < 'A' || letter > 'X') return CString();
  CString out;
  out.Format("%02d", (letter - 'A') % 12 + 1);
  return out;
}

CString MakeSUBStockSymbol(char market, const CString& symbolIn, int cutZeros) {
  CString symbol = symbolIn;
  symbol.Trim();
  switch (market) {
    case '0': {
      if (cutZeros) {
        CString cut = symbol;
        cut.TrimLeft('0');
        if (!cut.IsEmpty()) symbol = cut;
      }
      return symbol + ".HK";
    }
    case '2': return symbol + ".SH";
    case '3': return symbol + ".SZ";
    default: return symbol;
  }
}

CString MakeSUBStockSymbol(const CString& exchange, const CString& symbol, int cutZeros) {
  if (exchange == "HKSE") return MakeSUBStockSymbol('0', symbol, cutZeros);
  if (exchange == "SSE") return MakeSUBStockSymbol('2', symbol, cutZeros);
  if (exchange == "SZE") return MakeSUBStockSymbol('3', symbol, cutZeros);
  CString trimmed = symbol;
  trimmed.Trim();
  return trimmed;
}

namespace {

// A record of the commodity, pinned and locked while `read` looks at it; false when there is none.
template <class Record, class Read>
bool OTRReadRecord(uint32_t id, VeskDataGroup::EDataGroupType group, Read read) {
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(id, group);
  if (!data) return false;
  data->IncRefCount();
  data->Lock();
  const bool result = read(*static_cast<const Record*>(data));
  data->Unlock();
  data->DecRefCount();
  return result;
}

}  // namespace

int GetLastPriceInfo(uint32_t id, CString& priceText, LONG& dot, LONG& divisor, COLORREF& text,
                     COLORREF& background) {
  CVeskCommodity* commodity = OTRFindCommodity(id);
  if (!commodity) return 0;
  dot = commodity->GetDot();
  divisor = commodity->GetDivisor();
  int32_t price = VeskDataGroup::kNoPrice, status = 0;
  const bool found = OTRReadRecord<VeskDataGroup::CCommonPriceVolumeData>(
      id, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CCommonPriceVolumeData& r) {
        price = r.TradePrice;
        status = r.PriceStatus;
        return true;
      });
  if (!found || price == VeskDataGroup::kNoPrice) return 0;
  VeskUtility::PriceFormatA(priceText, static_cast<LONG>(price), static_cast<DWORD>(status), dot, divisor, 1);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()) {
    text = palette->GetPriceStatusFgColor(static_cast<uint32_t>(status));
    background = palette->GetPriceStatusBkColor(static_cast<uint32_t>(status));
  }
  return 1;
}

int GetLastPriceInfo(const CString& symbolIn, uint32_t& id, CString& priceText, LONG& dot, LONG& divisor,
                     COLORREF& text, COLORREF& background) {
  CString symbol = symbolIn;
  symbol.Trim();
  id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (id == kOTRNoCommodityId) return 0;
  return GetLastPriceInfo(id, priceText, dot, divisor, text, background);
}

double GetStockRefPrice(uint32_t id) {
  CVeskCommodity* commodity = OTRFindCommodity(id);
  if (!commodity) return 0;
  const double divisor = commodity->GetDivisor() ? static_cast<double>(commodity->GetDivisor()) : 1.0;
  int32_t price = VeskDataGroup::kNoPrice;
  OTRReadRecord<VeskDataGroup::CCommonPriceVolumeData>(id, VeskDataGroup::eCommonPriceVolumeData,
                                                       [&](const VeskDataGroup::CCommonPriceVolumeData& r) {
                                                         price = r.TradePrice;
                                                         return true;
                                                       });
  if (price != VeskDataGroup::kNoPrice) return price / divisor;
  OTRReadRecord<VeskDataGroup::CCommonPassivatePriceVolumeData>(
      id, VeskDataGroup::eCommonPassivatePriceVolumeData, [&](const VeskDataGroup::CCommonPassivatePriceVolumeData& r) {
        price = r.RefPrice;
        return true;
      });
  return price != VeskDataGroup::kNoPrice ? price / divisor : 0;
}

double GetStockRefPrice(const CString& symbol) {
  const uint32_t id = GetCommodityID(symbol);
  return id == kOTRNoCommodityId ? 0 : GetStockRefPrice(id);
}

CString GetOTRPrice(uint32_t id, double price, int trimZeros) {
  CString text;
  if (price <= 0) return text;
  CVeskCommodity* commodity = OTRFindCommodity(id);
  if (!commodity) {
    text.Format("%.2f", price);
    if (id == kOTRNoCommodityId) return text;
  } else {
    CString format, plain;
    format.Format("%%.%df", static_cast<int>(commodity->GetDot()));
    plain.Format(format.GetString(), price);
    const LONG value = VeskUtility::GetCommodity_PriceValue(plain, commodity->GetDivisor());
    VeskUtility::PriceFormatA(text, value, 6, commodity->GetDot(), commodity->GetDivisor(), 1);
  }
  if (trimZeros) VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

namespace {

bool OTRPaletteColors(uint32_t textEntry, COLORREF& text, COLORREF& background) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (!palette) return false;
  text = palette->GetColor(textEntry);
  background = palette->GetColor(textEntry + 1);
  return true;
}

void OTRMarketColor(const CString& symbol, uint32_t id, uint32_t fallbackEntry, COLORREF& text, COLORREF& background) {
  if (id == kOTRNoCommodityId) return;
  if (CVeskCommodity* commodity = OTRFindCommodity(id)) {
    CommodityHelper::GetCommodityColorBySymbolNoWarning(commodity->GetSymbol(), text, background);
    return;
  }
  OTRPaletteColors(fallbackEntry, text, background);
}

}  // namespace

void GetFutureBSColor(char recKind, char openClose, char side, COLORREF& text, COLORREF& background) {
  uint32_t entry;
  if (recKind == 'Z')
    entry = 46;
  else if (side == 'B')
    entry = openClose == '1' ? 38 : openClose == '2' ? 42 : 34;
  else
    entry = openClose == '1' ? 40 : openClose == '2' ? 44 : 36;
  OTRPaletteColors(entry, text, background);
}

void GetFutureMarketColor(const CString& productCode, const CString& contractDate, COLORREF& text,
                          COLORREF& background) {
  CString code = productCode;
  code.Trim();
  const CString id = code.GetLength() < 6 ? GetFutureID(code, contractDate) : code;
  OTRMarketColor(id, GetFutureCommodityID(id), 94, text, background);
}

void GetOptionMarketColor(const CString& symbol, COLORREF& text, COLORREF& background) {
  OTRMarketColor(symbol, GetCommodityID(symbol), 84, text, background);
}

int GetMarketPRICE_Color(char priceType, COLORREF& color) {
  if (priceType != '1' && priceType != '3') return 0;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (palette) color = palette->GetColor(324);
  return 1;
}

}  // namespace KorvixOTRUtiTools
