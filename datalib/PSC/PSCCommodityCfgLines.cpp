#include "PSCCommodityCfgLines.h"

#include <string>

#include "PSCProfileTextParser.h"

namespace PSC {

namespace {

// Splits `line` into `count` fields: the first count - 1 must end at a comma, the last runs to
// the next comma or the end. False for an empty or "#" line or a missing comma.
bool SplitCfgFields(std::string_view line, std::string_view* fields, int count) {
  if (line.empty() || line.front() == '#') return false;
  for (int i = 0; i < count - 1; ++i) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    fields[i] = line.substr(0, comma);
    line.remove_prefix(comma + 1);
  }
  fields[count - 1] = line.substr(0, line.find(','));
  return true;
}

CString CfgLineText(std::string_view field) { return CString(std::string(field).c_str()); }

int32_t CfgLineNumberOr(std::string_view field, int32_t empty) {
  return field.empty() ? empty : ParseProfileDecimal(field);
}

}  // namespace

bool ReadIndexCfgLine(std::string_view line, SIndexCfgLine& out) {
  std::string_view f[7];
  if (!SplitCfgFields(line, f, 7)) return false;
  out.Number0 = ParseProfileDecimal(f[0]);
  out.Number1 = ParseProfileDecimal(f[1]);
  out.Symbol = CfgLineText(f[2]);
  out.Text3 = CfgLineText(f[3]);
  out.ShortName = CfgLineText(f[4]);
  out.Mark = CfgLineText(f[5]);
  out.Text6 = CfgLineText(f[6]);
  return true;
}

bool ReadSectorCfgLine(std::string_view line, SSectorCfgLine& out) {
  std::string_view f[7];
  if (!SplitCfgFields(line, f, 7)) return false;
  for (int i = 0; i < 7; ++i) out.Field[i] = CfgLineText(f[i]);
  return true;
}

bool ReadCanonicalNameCfgLine(std::string_view line, SCanonicalNameCfgLine& out) {
  std::string_view f[4];
  if (!SplitCfgFields(line, f, 4)) return false;
  out.SourceSymbol = CfgLineText(f[0]);
  out.Symbol = CfgLineText(f[1]);
  out.Name = CfgLineText(f[2]);
  out.EasyId = CfgLineText(f[3]);
  return true;
}

bool ReadMarginCfgLine(std::string_view line, SMarginCfgLine& out) {
  std::string_view f[8];
  if (!SplitCfgFields(line, f, 8)) return false;
  out.Symbol = CfgLineText(f[0]);
  out.TradeMargin = CfgLineNumberOr(f[1], -1);
  out.BalanceMargin = CfgLineNumberOr(f[2], -1);
  out.ContractMultiplier = CfgLineNumberOr(f[3], -1);
  out.MarginA = CfgLineNumberOr(f[4], -1);
  out.MarginB = CfgLineNumberOr(f[5], -1);
  out.MarginRatioA = CfgLineNumberOr(f[6], -1);
  out.MarginRatioB = CfgLineNumberOr(f[7], -1);
  return true;
}

bool ReadProfileCfgLine(std::string_view line, SProfileCfgLine& out) {
  std::string_view f[6];
  if (!SplitCfgFields(line, f, 6)) return false;
  out = SProfileCfgLine();
  out.Symbol = CfgLineText(f[0]);
  out.FirstOpen = CfgLineNumberOr(f[1], -1);
  out.FirstClose = CfgLineNumberOr(f[2], -1);
  out.SecondOpen = CfgLineNumberOr(f[3], -1);
  out.SecondClose = CfgLineNumberOr(f[4], -1);
  out.Date = CfgLineNumberOr(f[5], 0);
  out.OpenTime = out.FirstOpen;
  if (out.SecondOpen != -1 && out.SecondClose != -1) {
    out.TwoSession = 1;
    out.CloseTime = out.SecondClose;
  } else {
    out.CloseTime = out.FirstClose;
  }
  return true;
}

bool ReadMarketNoTradeCfgLine(std::string_view line, SMarketNoTradeCfgLine& out) {
  std::string_view f[3];
  if (!SplitCfgFields(line, f, 3)) return false;
  out.MarketId = static_cast<uint16_t>(ParseProfileDecimal(f[0]));
  out.Start = ParseProfileDecimal(f[1]);
  out.End = ParseProfileDecimal(f[2]);
  return true;
}

}  // namespace PSC
