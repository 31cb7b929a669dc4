#include "PSCProfileTextParser.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "VeskCharset.h"
#include "platform/Utf.h"

namespace PSC {

namespace {

constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";  // "　"

bool IsProfileBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimProfileBlanks(std::string_view text) {
  while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string RemoveAllProfilePieces(std::string_view text, std::string_view piece) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t found; (found = text.find(piece, start)) != std::string_view::npos; start = found + piece.size()) {
    out.append(text.substr(start, found - start));
  }
  out.append(text.substr(start));
  return out;
}

// Trimmed, every full-width space removed (then trimmed again: a full-width space can hide a
// blank behind it).
CString CleanProfileText(std::string_view field) {
  std::string text = RemoveAllProfilePieces(TrimProfileBlanks(field), kFullWidthSpace);
  return CString(std::string(TrimProfileBlanks(text)).c_str());
}

// Splits off the next field, which must end at a comma; false when there is none.
bool NextProfileCommaField(std::string_view& rest, std::string_view& field) {
  const size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return false;
  field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return true;
}

// HHMM to HHMMSS; a number too large for that keeps its low 32 bits as the server's would.
LONG HhmmToHhmmss(int32_t hhmm) { return static_cast<LONG>(static_cast<int32_t>(static_cast<int64_t>(hhmm) * 100)); }

// The last field: up to the next comma or the end.
std::string_view LastProfileCommaField(std::string_view rest) { return rest.substr(0, rest.find(',')); }

}  // namespace

int32_t ParseProfileDecimal(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && IsProfileBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void WalkProfileLines(std::string_view text, const std::function<void(std::string_view)>& line) {
  size_t start = 0;
  while (start < text.size()) {
    if (text[start] == '\n') {
      ++start;
      continue;
    }
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    start = end;
  }
}

bool ParseMarketInfoLine(std::string_view line, uint16_t& marketId, std::string& entry) {
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  marketId = static_cast<uint16_t>(ParseProfileDecimal(line.substr(0, comma)));
  entry.assign(line.substr(comma + 1));
  return true;
}

EMarketEntryError ParseMarketInfoEntry(std::string_view entry, CString& signature, LONG& date, LONG& openTime,
                                       LONG& closeTime, LONG& extTime) {
  std::string_view pieces[5];
  size_t count = 0;
  std::string_view rest = entry;
  while (count < 5) {
    const size_t comma = rest.find(',');
    pieces[count++] = rest.substr(0, comma);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  signature = CString(std::string(pieces[0]).c_str());
  if (count < 2) return EMarketEntryError::Date;
  date = ParseProfileDecimal(pieces[1]);
  if (count < 3) return EMarketEntryError::OpenTime;
  openTime = HhmmToHhmmss(ParseProfileDecimal(pieces[2]));
  if (count < 4) return EMarketEntryError::CloseTime;
  closeTime = HhmmToHhmmss(ParseProfileDecimal(pieces[3]));
  if (count < 5) return EMarketEntryError::ExtTime;
  extTime = ParseProfileDecimal(pieces[4]);
  return EMarketEntryError::None;
}

bool ParseCommodityProfileLine(std::string_view line, int32_t orderNo, SCommodityProfile& r) {
  r = SCommodityProfile();
  r.OrderNo = orderNo;
  std::string_view fields[33];
  std::string_view rest = line;
  for (int i = 0; i < 32; ++i) {
    if (!NextProfileCommaField(rest, fields[i])) return false;
  }
  fields[32] = LastProfileCommaField(rest);
  auto number = [&](int i) { return ParseProfileDecimal(fields[i]); };
  r.UniqueId = number(0);
  r.MarketId = static_cast<uint16_t>(number(1));
  r.SysId = static_cast<uint16_t>(number(2));
  r.Symbol = CleanProfileText(fields[3]);
  if (r.MarketId == 16 || r.MarketId == 17) {
    // Odd lots: "2330.O" is stored as "U2330".
    CString symbol = r.Symbol;
    symbol.TrimRight(".O");
    r.Symbol = CString("U") + symbol;
  }
  r.Name = CleanProfileText(fields[4]);
  r.EasyId = CleanProfileText(fields[5]);
  r.Dot = number(6);
  r.TradeUnit = number(7);
  r.IsAlteredTradingMethod = !fields[8].empty() && (fields[8][0] == 'T' || fields[8][0] == 't') ? 1 : 0;
  r.WarningStatus = number(9);
  r.CommId = CleanProfileText(fields[10]);
  r.RefPrice = number(11);
  r.CeilingPrice = number(12);
  r.FloorPrice = number(13);
  r.PrevVolume = number(14);
  r.ContractSerise = CleanProfileText(fields[15]);
  r.ContractSeriesValue = ParseProfileDecimal(std::string_view(r.ContractSerise.GetString()));
  r.SettlementPrice = number(16);
  r.StrikePriceDot = number(17);
  r.TradingStatus = number(18);
  r.DayRemain = number(19);
  r.WarningStatusEx = number(20);
  r.SecondName = CleanProfileText(fields[21]);
  r.StockType = static_cast<uint16_t>(number(22));
  r.TargetSymbol = CleanProfileText(fields[23]);
  r.WarrantDateLine = number(24);
  r.WarrantStrikePrice = number(25);
  r.ExchangeRatio = number(26);
  r.WarrantLimitPrice = number(27);
  r.Capital = number(28);
  r.WarrantBeginDate = number(29);
  r.StockTradingInfo = number(30);
  if (fields[31].size() >= 3) {
    r.Currency = CString(RemoveAllProfilePieces(std::string_view(CleanProfileText(fields[31]).GetString()), "TWD").c_str());
  } else {
    r.Currency = "-";
  }
  r.OfferPrice = number(32);
  return true;
}

bool ParseCommodityGroupLine(std::string_view line, const std::map<CString, uint16_t>& codes,
                             SCommodityGroupRow& row) {
  row = SCommodityGroupRow();
  std::string_view fields[5];
  std::string_view rest = line;
  for (int i = 0; i < 4; ++i) {
    if (!NextProfileCommaField(rest, fields[i])) return false;
  }
  fields[4] = LastProfileCommaField(rest);
  row.Type = ParseProfileDecimal(fields[0]);
  row.CountryCode = CString(std::string(TrimProfileBlanks(fields[1])).c_str());
  if (row.CountryCode.IsEmpty()) return false;
  const CString marketAndName = CleanProfileText(fields[2]);
  if (marketAndName.IsEmpty()) return false;
  const std::string_view text(marketAndName.GetString(), marketAndName.GetLength());
  const size_t close = text.find(')', 1);
  if (!text.empty() && text[0] == '(' && close != std::string_view::npos) {
    const CString code(std::string(text.substr(1, close - 1)).c_str());
    auto it = codes.find(code);
    row.MarketId = it == codes.end() ? 0 : it->second;
    row.Name = CString(std::string(text.substr(close + 1)).c_str());
  } else {
    row.Name = marketAndName;
  }
  row.Symbol = CleanProfileText(fields[3]);
  row.CommoditySymbol = CleanProfileText(fields[4]);
  return true;
}

bool DecodeCommodityGroupFile(std::string_view bytes, std::string& text) {
  text.clear();
  const VeskUtility::ECharsetType charset =
      VeskUtility::ProbeCharset(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX)));
  switch (charset) {
    case VeskUtility::CHARSET_UTF8:
      text = Platform::Utf16ToUtf8(Platform::Utf8ToUtf16(bytes.substr(3)));
      return true;
    case VeskUtility::CHARSET_UTF16LE:
    case VeskUtility::CHARSET_UTF16BE: {
      std::u16string units((bytes.size() - 2) / 2, u'\0');
      for (size_t i = 0; i < units.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[3 + 2 * i]);
        units[i] = charset == VeskUtility::CHARSET_UTF16LE ? static_cast<char16_t>(low | high << 8)
                                                            : static_cast<char16_t>(high | low << 8);
      }
      text = Platform::Utf16ToUtf8(units);
      return true;
    }
    default:
      return false;
  }
}

std::map<CString, uint16_t> MakeProfileMarketCodeMap() {
  std::map<CString, uint16_t> codes;
  for (uint16_t marketId : kProfileMarketList) codes.emplace(GetProfileMarketCode(marketId), marketId);
  return codes;
}

}  // namespace PSC
