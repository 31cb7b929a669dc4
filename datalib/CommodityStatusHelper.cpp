#include "CommodityStatusHelper.h"

#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "NumberDisplayFormat.h"

namespace CommodityHelper {

namespace {

constexpr LONG kNoStatus = static_cast<LONG>(0xFFFFFFFFu);
constexpr LONG kNoMark = 48;

struct SWarningMark {
  const char* text;
  const char* shortText;
};
constexpr SWarningMark kWarningMarks[7] = {
    {"注意股票", "(注意)"},
    {"處置股票", "(處置)"},
    {"注意處置股票", "(注意)(處置)"},
    {"再次處置股票", "(再次處置)"},
    {"注意再次處置股票", "(注意)(再次處置)"},
    {"彈性處置股票", "(彈性處置)"},
    {"注意彈性處置股票", "(注意)(彈性處置)"},
};
constexpr const char* kAbnormalRecommendation = "(異常推介)";

// Palette entries (text colour; the background is the next entry).
enum : uint32_t {
  kPaletteRise = 4,
  kPaletteFall = 8,
  kPaletteNewStock = 130,
  kPaletteAlteredTrading = 132,
  kPalettePause = 134,
  kPaletteExtendOpen = 136,
  kPaletteExtendTrade = 138,
  kPaletteFutureTest = 140,
  kPaletteFutureStopC = 142,
  kPaletteFuturePause = 144,
  kPaletteFutureContinue = 146,
  kPaletteBeneficiary = 148,
  kPaletteIndexFund = 150,
  kPaletteWarrant = 152,
  kPaletteNoDiff = 154,
  kPaletteDR = 156,
  kPaletteCB = 158,
  kPaletteBidPrice = 160,
  kPaletteAskPrice = 162,
  kPaletteDefaultText = 180,
  kPaletteDefaultBackground = 181,
  kPaletteFixedRed = 318,
};

COLORREF PaletteColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : 0;
}

void PalettePair(uint32_t entry, COLORREF& text, COLORREF& background) {
  text = PaletteColor(entry);
  background = PaletteColor(entry + 1);
}

void MarketTypeColors(uint32_t type, COLORREF& text, COLORREF& background) {
  text = PaletteColor(CVeskPalette::GetMarketTypeFgIndex(type));
  background = PaletteColor(CVeskPalette::GetMarketTypeBkIndex(type));
}

// "[hh:mm]" source of the stabilisation and band strings: "-" for a negative value.
CString StateTimeText(LONG value) {
  if (value < 0) return "-";
  CString text;
  text.Format("%06d", static_cast<int>(value));
  if (text.GetLength() > 3) {
    CString shortened;
    shortened.Format("%s:%s", text.Left(2).GetString(), text.Mid(2, 2).GetString());
    return shortened;
  }
  return text;
}

}  // namespace

LONG GetTWWarningStatus(const CVeskCommodity* c) {
  if (!c) return kNoMark;
  if (GetIsODDingCommodity(c)) {
    c = FindCommodity(GetConvertCommodity_ToStockID(c->GetCommodityID()));
    if (!c) return kNoMark;
  }
  return ReadLongProperty(c, eCPTWWarningStatus, kNoMark);
}

const char* GetTWWarningStatusString(LONG code) { return IsWarningStock(code) ? kWarningMarks[code - 49].text : nullptr; }
const char* GetTWShortWarningStatusString(LONG code) {
  return IsWarningStock(code) ? kWarningMarks[code - 49].shortText : nullptr;
}
BOOL IsWarningStock(LONG code) { return code >= 49 && code <= 55 ? TRUE : FALSE; }
LONG GetWarningStatusEx(const CVeskCommodity* c) { return ReadLongProperty(c, eCPWarningStatusEx, 0); }
const char* GetWarningStatusExString(LONG code) { return code == 1 ? kAbnormalRecommendation : nullptr; }
BOOL IsWarningStockEx(LONG code) { return code == 1 ? TRUE : FALSE; }

void GetHintWarningString(const CVeskCommodity* c, CString& out) {
  LONG status = GetTWWarningStatus(c);
  bool abnormal = GetWarningStatusEx(c) == 1;
  if (IsWarningStock(status) && abnormal) {
    out.Format("%s\n%s", kAbnormalRecommendation, GetTWShortWarningStatusString(status));
  } else if (IsWarningStock(status)) {
    out.Format(" %s", GetTWShortWarningStatusString(status));
  } else if (abnormal) {
    out.Format("%s", kAbnormalRecommendation);
  }
}

BOOL IsPauseTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPPauseTrade, 1); }
BOOL IsExtendTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPExtendTrade, 4); }
BOOL IsExtendOpenStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPExtendTrade, 8); }
BOOL IsFutureTestTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPFutureContractState, 1); }
BOOL IsFutureStopCTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPFutureContractState, 2); }
BOOL IsFuturePauseTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPFutureContractState, 3); }
BOOL IsFutureContinueTradeStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPFutureContractState, 4); }
BOOL IsFutureTradeClosedStock(const CVeskCommodity* c) { return PropertyEquals(c, eCPFutureContractState, 5); }
BOOL IsPriceControl_Pause(const CVeskCommodity* c) { return PropertyEquals(c, eCPPriceControlState, 1); }
BOOL IsPriceControl_Continue(const CVeskCommodity* c) { return PropertyEquals(c, eCPPriceControlState, 2); }
BOOL IsPriceControl_NoticePause(const CVeskCommodity* c) { return PropertyEquals(c, eCPPriceControlState, 3); }
BOOL IsPriceControl_NoticeContinue(const CVeskCommodity* c) { return PropertyEquals(c, eCPPriceControlState, 4); }

LONG GetDpbExpandTypeValue(const CVeskCommodity* c) { return c ? ReadLongProperty(c, eCPDpbExpandType, kNoStatus) : 0; }
BOOL IsDpbExpandType_Open(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDpbExpandType, kNoStatus) > 0; }
LONG GetDpbUpRange(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDpbUpRange, 0); }
LONG GetDpbDNRange(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDpbDNRange, 0); }
LONG GetDpbStatusTime(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDpbStatusTime, kNoStatus); }
LONG GetDpbExpandTime(const CVeskCommodity* c) { return ReadLongProperty(c, eCPDpbExpandTime, kNoStatus); }
BOOL GetIsRangeExtend(const CVeskCommodity* c) {
  return IsDpbExpandType_Open(c) && (GetDpbUpRange(c) > 1 || GetDpbDNRange(c) > 1) ? TRUE : FALSE;
}

CString GetTradeStatusString(const CVeskCommodity* c, int shortForm) {
  if (!c) return CString();
  struct SRule {
    BOOL (*applies)(const CVeskCommodity*);
    const char* text;
    const char* shortText;
  };
  static constexpr SRule kRules[] = {
      {IsExtendTradeStock, "延後交易", "延收"},
      {IsExtendOpenStock, "延後開盤", "延開"},
      {IsPauseTradeStock, "盤中暫停", "暫停"},
      {IsFutureTestTradeStock, "試撮", "試撮"},
      {IsFuturePauseTradeStock, "盤前暫停", "暫停"},
      {IsFutureStopCTradeStock, "盤前禁刪", "禁刪"},
      {IsFutureContinueTradeStock, "恢復交易", "恢復"},
      {IsFutureTradeClosedStock, "收盤", " "},
      {IsNewStock, "新股", "新股"},
      {GetIsAlteredTradingMethod, "全額交割", "全額"},
      {IsNoDiffStock, "無漲跌幅", " "},
  };
  for (const SRule& rule : kRules) {
    if (rule.applies(c)) return shortForm ? rule.shortText : rule.text;
  }
  return " ";
}

CString GetTradePauseString(const CVeskCommodity* c, LONG pauseEnd, int shortForm, int withTime) {
  if (!IsPauseTradeStock(c)) return " ";
  CString text = shortForm ? "暫停" : "盤中暫停";
  if (pauseEnd == 999999) return shortForm ? "暫停至收盤" : "盤中暫停至收盤";
  if (pauseEnd != kNoStatus && withTime) {
    CString digits;
    digits.Format("%d", static_cast<int>(pauseEnd));
    BYTE hour = 0, minute = 0, second = 0;
    if (VeskUtility::TimeStringToByteA(digits, hour, minute, second, FALSE)) {
      text.Format(shortForm ? "暫停至%02d:%02d" : "盤中暫停至%02d:%02d", hour, minute);
    }
  }
  return text;
}

CString GetFutureContractStatusString(const CVeskCommodity* c) {
  switch (ReadLongProperty(c, eCPFutureContractState, 0)) {
    case 1: return "試撮";
    case 2: return "禁刪";
    case 3: return "暫停";
    case 4: return "恢復";
    case 5: return "收盤";
    default: return CString();
  }
}

CString GetPriceControlStatusString(const CVeskCommodity* c) {
  switch (ReadLongProperty(c, eCPPriceControlState, 0)) {
    case 1: return "暫停";
    case 2: return "恢復";
    default: return CString();
  }
}

CString GetPriceControlStatusStringWithTime(const CVeskCommodity* c) {
  CString status = GetPriceControlStatusString(c);
  if (status.IsEmpty()) return status;
  CString text;
  text.Format("[%s] 價穩%s", StateTimeText(GetDpbStatusTime(c)).GetString(), status.GetString());
  return text;
}

CString GetDpbRangeString(LONG multiple) {
  CString text;
  VeskUtility::NumberFormatA(text, multiple, 1, 10, 0);
  VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

CString GetDpbExpandTypeString(const CVeskCommodity* c, int shortForm) {
  CString up = GetDpbRangeString(GetDpbUpRange(c));
  CString down = GetDpbRangeString(GetDpbDNRange(c));
  CString text;
  switch (ReadLongProperty(c, eCPDpbExpandType, kNoStatus)) {
    case 1: text.Format(shortForm ? "上%s倍" : "適用倍數:上限%s倍", up.GetString()); break;
    case 2: text.Format(shortForm ? "下%s倍" : "適用倍數:下限%s倍", down.GetString()); break;
    case 3:
      text.Format(shortForm ? "上%s下%s" : "適用倍數:上限%s倍，下限%s倍", up.GetString(), down.GetString());
      break;
    default: break;
  }
  return text;
}

CString GetDpbExpandTypeStringWithTime(const CVeskCommodity* c) {
  CString expand = GetDpbExpandTypeString(c, 0);
  if (expand.IsEmpty()) return expand;
  CString text;
  text.Format("[%s] %s", StateTimeText(GetDpbExpandTime(c)).GetString(), expand.GetString());
  return text;
}

void GetMarketPriceString(CString& text) { text = "市  價"; }

void GetCommodityColorBySymbolNoWarning(CString symbol, COLORREF& text, COLORREF& background) {
  symbol.Trim();
  const CVeskCommodity* c = symbol.IsEmpty() ? nullptr : FindCommodityBySymbol(symbol);
  if (!c) {
    MarketTypeColors(eMarketTSE, text, background);
    return;
  }
  struct SClass {
    BOOL (*applies)(const CVeskCommodity*);
    uint32_t entry;
  };
  static constexpr SClass kClasses[] = {
      {IsNewStock, kPaletteNewStock},
      {IsNoDiffStock, kPaletteNoDiff},
      {GetIsAlteredTradingMethod, kPaletteAlteredTrading},
      {IsWarrantStock, kPaletteWarrant},
      {IsBeneficiaryStock, kPaletteBeneficiary},
      {IsIndexFundStock, kPaletteIndexFund},
      {IsDRStock, kPaletteDR},
      {IsCBStock, kPaletteCB},
  };
  for (const SClass& row : kClasses) {
    if (row.applies(c)) {
      PalettePair(row.entry, text, background);
      return;
    }
  }
  MarketTypeColors(c->GetType(), text, background);
}

void GetCommodityColor(const CVeskCommodity* c, COLORREF& text, COLORREF& background, int noStates) {
  if (!c) {
    GetCommodityColorBySymbolNoWarning(CString(), text, background);
    return;
  }
  if (!noStates) {
    struct SState {
      BOOL (*applies)(const CVeskCommodity*);
      uint32_t entry;
    };
    static constexpr SState kStates[] = {
        {IsExtendTradeStock, kPaletteExtendTrade},       {IsExtendOpenStock, kPaletteExtendOpen},
        {IsPauseTradeStock, kPalettePause},              {IsFutureTestTradeStock, kPaletteFutureTest},
        {IsFutureStopCTradeStock, kPaletteFutureStopC},  {IsFuturePauseTradeStock, kPaletteFuturePause},
        {IsFutureContinueTradeStock, kPaletteFutureContinue},
    };
    for (const SState& row : kStates) {
      if (row.applies(c)) {
        PalettePair(row.entry, text, background);
        return;
      }
    }
  }
  LONG status = GetTWWarningStatus(c);
  if (IsWarningStock(status)) {
    PalettePair(CVeskPalette::GetWarningStatusFgIndex(static_cast<uint32_t>(status)), text, background);
    return;
  }
  GetCommodityColorBySymbolNoWarning(c->GetSymbol(), text, background);
}

void GetDpbExpandTypeColor(const CVeskCommodity* c, COLORREF& color) {
  color = PaletteColor(GetIsRangeExtend(c) ? kPaletteFixedRed : kPaletteDefaultText);
}

void GetMarketPriceColor(int bid, COLORREF& text, COLORREF& background, int bidAskColours) {
  if (bidAskColours) {
    PalettePair(bid ? kPaletteBidPrice : kPaletteAskPrice, text, background);
    return;
  }
  text = PaletteColor(bid ? kPaletteRise : kPaletteFall);
  background = PaletteColor(kPaletteDefaultBackground);
}

void GetMarketPriceColorAndString(int bid, COLORREF& text, COLORREF& background, CString& marketText,
                                  EPriceColorRule rule) {
  GetMarketPriceString(marketText);
  GetMarketPriceColor(bid, text, background,
                      rule == ePriceColorByLimit || rule == ePriceColorByField ? 1 : 0);
}

}  // namespace CommodityHelper
