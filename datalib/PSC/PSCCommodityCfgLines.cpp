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

CString CfgText(std::string_view field) { return CString(std::string(field).c_str()); }

int32_t CfgNumberOr(std::string_view field, int32_t empty) {
  return field.empty() ? empty : ParseProfileDecimal(field);
}

}  // namespace

bool ReadIndexCfgLine(std::string_view line, SIndexCfgLine& out) {
  std::string_view f[7];
  if (!SplitCfgFields(line, f, 7)) return false;
  out.Number0 = ParseProfileDecimal(f[0]);
  out.Number1 = ParseProfileDecimal(f[1]);
  out.Symbol = CfgText(f[2]);
  out.Text3 = CfgText(f[3]);
  out.ShortName = CfgText(f[4]);
  out.Mark = CfgText(f[5]);
  out.Text6 = CfgText(f[6]);
  return true;
}

bool ReadSectorCfgLine(std::string_view line, SSectorCfgLine& out) {
  std::string_view f[7];
  if (!SplitCfgFields(line, f, 7)) return false;
  for (int i = 0; i < 7; ++i) out.Field[i] = CfgText(f[i]);
  return true;
}

bool ReadCanonicalNameCfgLine(std::string_view line, SCanonicalNameCfgLine& out) {
  std::string_view f[4];
  if (!SplitCfgFields(line, f, 4)) return false;
  out.SourceSymbol = CfgText(f[0]);
  out.Symbol = CfgText(f[1]);
  out.Name = CfgText(f[2]);
  out.EasyId = CfgText(f[3]);
  return true;
}

bool ReadMarginCfgLine(std::string_view line, SMarginCfgLine& out) {
  std::string_view f[8];
  if (!SplitCfgFields(line, f, 8)) return false;
  out.Symbol = CfgText(f[0]);
  out.TradeMargin = CfgNumberOr(f[1], -1);
  out.BalanceMargin = CfgNumberOr(f[2], -1);
  out.ContractMultiplier = CfgNumberOr(f[3], -1);
  out.MarginA = CfgNumberOr(f[4], -1);
  out.MarginB = CfgNumberOr(f[5], -1);
  out.MarginRatioA = CfgNumberOr(f[6], -1);
  out.MarginRatioB = CfgNumberOr(f[7], -1);
  return true;
}

bool ReadProfileCfgLine(std::string_view line, SProfileCfgLine& out) {
  std::string_view f[6];
  if (!SplitCfgFields(line, f, 6)) return false;
  out = SProfileCfgLine();
  out.Symbol = CfgText(f[0]);
  out.FirstOpen = CfgNumberOr(f[1], -1);
  out.FirstClose = CfgNumberOr(f[2], -1);
  out.SecondOpen = CfgNumberOr(f[3], -1);
  out.SecondClose = CfgNumberOr(f[4], -1);
  out.Date = CfgNumberOr(f[5], 0);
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
