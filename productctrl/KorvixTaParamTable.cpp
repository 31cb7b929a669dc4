#include "KorvixTaParamTable.h"

#include <cstdlib>

#include "CVeskSetting.h"

namespace {

struct TaParamTableRow {
  const char* indicator;
  const char* section;
  const char* label;
  const char* key;
  int kind;
  int colour;
  const char* flagKey;
  int flagDefault;  // the show flag when the per-period file has none; -1: no check box then
  int chartType;    // 1: the row chooses a chart type instead
};

// Every indicator's rows in page order; consecutive rows with the same indicator belong together.
const TaParamTableRow kTaParamTable[] = {
    {"K線", "K", "漲", "", 2, 34, "", -1, 0},
    {"K線", "K", "平", "", 2, 33, "", -1, 0},
    {"K線", "K", "跌", "", 2, 32, "", -1, 0},
    {"K線", "K", "均線一", "a1", 0, 35, "ShowAvg1", 1, 0},
    {"K線", "K", "均線二", "a2", 0, 36, "ShowAvg2", 1, 0},
    {"K線", "K", "均線三", "a3", 0, 37, "ShowAvg3", 1, 0},
    {"K線", "K", "均線四", "a4", 0, 38, "ShowAvg4", 1, 0},
    {"K線", "K", "均線五", "a5", 0, 39, "ShowAvg5", 1, 0},
    {"K線", "K", "均線六", "a6", 0, 40, "ShowAvg6", 1, 0},
    {"K線", "K", "[通道]均線", "K_MB", 1, 0, "", -1, 0},
    {"K線", "K", "[通道]上(n÷10)", "BBand_UpPercent", 1, 0, "", -1, 0},
    {"K線", "K", "[通道]下(n÷10)", "BBand_DownPercent", 1, 0, "", -1, 0},
    {"K線", "K", "分價等分", "PricePartition", 1, 0, "", -1, 0},
    {"成交量(VOLUME)", "VOL", "均線一", "a1", 0, 43, "ShowAvg1", -1, 0},
    {"成交量(VOLUME)", "VOL", "均線二", "a2", 0, 44, "ShowAvg2", -1, 0},
    {"成交量(VOLUME)", "VOL", "均線三", "a3", 0, 45, "ShowAvg3", -1, 0},
    {"成交量(VOLUME)", "VOL", "漲", "", 2, 46, "", -1, 0},
    {"成交量(VOLUME)", "VOL", "平", "", 2, 47, "", -1, 0},
    {"成交量(VOLUME)", "VOL", "跌", "", 2, 48, "", -1, 0},
    {"KD", "KD", "KD 值", "KD", 0, 0, "", -1, 0},
    {"KD", "KD", "K 值", "K", 0, 94, "", -1, 0},
    {"KD", "KD", "D 值", "D", 0, 95, "", -1, 0},
    {"KD", "KD", "3K-2D(J值)", "", 0, 96, "ShowJ", -1, 0},
    {"KD", "KD", "3D-2K", "", 0, 100, "Show3D2K", -1, 0},
    {"KD", "KD", "RSV", "", 0, 99, "ShowRSV", -1, 0},
    {"強弱指標(RSI)", "RSI", "均線一", "a1", 0, 49, "", -1, 0},
    {"強弱指標(RSI)", "RSI", "均線二", "a2", 0, 50, "", -1, 0},
    {"強弱指標(RSI)", "RSI", "均線三", "a3", 0, 51, "", -1, 0},
    {"MACD", "MACD", "EMA1", "a1", 1, 104, "", -1, 0},
    {"MACD", "MACD", "EMA2", "a2", 1, 105, "", -1, 0},
    {"MACD", "MACD", "MACD", "amacd", 1, 106, "", -1, 0},
    {"MACD", "MACD", "DIF", "", 2, 101, "", -1, 0},
    {"MACD", "MACD", "D-M(+)", "", 2, 103, "", -1, 0},
    {"MACD", "MACD", "D-M(-)", "", 2, 102, "", -1, 0},
    {"乖離率(BIAS)", "BIAS", "均線一", "a1", 0, 52, "", -1, 0},
    {"乖離率(BIAS)", "BIAS", "均線二", "a2", 0, 53, "", -1, 0},
    {"乖離率(BIAS)", "BIAS", "均線三", "a3", 0, 54, "", -1, 0},
    {"AR", "AR", "均線一", "a1", 0, 55, "", -1, 0},
    {"AR", "AR", "均線二", "a2", 0, 56, "", -1, 0},
    {"AR", "AR", "均線三", "a3", 0, 57, "", -1, 0},
    {"AR/MAR", "ARMAR", "AR", "ar", 1, 121, "", -1, 0},
    {"AR/MAR", "ARMAR", "均線一", "a1", 0, 123, "", -1, 0},
    {"AR/MAR", "ARMAR", "均線二", "a2", 0, 124, "", -1, 0},
    {"AR/MAR", "ARMAR", "均線三", "a3", 0, 125, "", -1, 0},
    {"VR", "VR", "均線一", "a1", 0, 116, "", -1, 0},
    {"VR", "VR", "均線二", "a2", 0, 117, "", -1, 0},
    {"VR", "VR", "均線三", "a3", 0, 118, "", -1, 0},
    {"AR/BR", "ARBR", "AR", "a1", 1, 135, "", -1, 0},
    {"AR/BR", "ARBR", "BR", "a2", 1, 136, "", -1, 0},
    {"動量(MTM)", "MTM", "均線一", "a1", 0, 58, "", -1, 0},
    {"動量(MTM)", "MTM", "均線二", "a2", 0, 59, "", -1, 0},
    {"動量(MTM)", "MTM", "均線三", "a3", 0, 60, "", -1, 0},
    {"動量1(MTM1)", "MTM1", "動量", "Param", 1, 61, "", -1, 0},
    {"動量1(MTM1)", "MTM1", "均線", "Avg", 0, 62, "", -1, 0},
    {"CDP系統", "CDP", "CDP", "", 2, 137, "", -1, 0},
    {"CDP系統", "CDP", "AH", "", 2, 140, "", -1, 0},
    {"CDP系統", "CDP", "NH", "", 2, 138, "", -1, 0},
    {"CDP系統", "CDP", "NL", "", 2, 139, "", -1, 0},
    {"CDP系統", "CDP", "AL", "", 2, 141, "", -1, 0},
    {"心理線(PSY)", "PSY", "均線一", "a1", 0, 148, "", -1, 0},
    {"心理線(PSY)", "PSY", "均線二", "a2", 0, 149, "", -1, 0},
    {"心理線(PSY)", "PSY", "均線三", "a3", 0, 150, "", -1, 0},
    {"能量潮(OBV)", "OBV", "OBV", "", 2, 107, "", -1, 0},
    {"能量潮(OBV)", "OBV", "均線一", "a2", 0, 108, "", -1, 0},
    {"能量潮(OBV)", "OBV", "均線二", "a3", 0, 109, "", -1, 0},
    {"OBP", "OBP", "OBP", "", 2, 175, "", -1, 0},
    {"TAPI", "TAPI", "TAPI", "", 2, 93, "", -1, 0},
    {"趨勢指標(DMI)", "DMI", "天數", "a1", 1, 0, "", -1, 0},
    {"趨勢指標(DMI)", "DMI", "+DM", "", 2, 80, "", -1, 0},
    {"趨勢指標(DMI)", "DMI", "-DM", "", 2, 79, "", -1, 0},
    {"趨勢指標(DMI)", "DMI", "ADX", "", 0, 81, "ShowADX", 1, 0},
    {"趨勢指標(DMI)", "DMI", "ADXR", "", 0, 82, "ShowADXR", 1, 0},
    {"平均趨勢指標(ADX)", "ADX", "期間", "ADX", 0, 0, "", -1, 0},
    {"平均趨勢指標(ADX)", "ADX", "ADX", "", 2, 169, "", -1, 0},
    {"威廉指標(WMS)", "WMS", "均線一", "a1", 0, 126, "", -1, 0},
    {"威廉指標(WMS)", "WMS", "均線二", "a2", 0, 127, "", -1, 0},
    {"威廉指標(WMS)", "WMS", "均線三", "a3", 0, 128, "", -1, 0},
    {"寶塔線(TOWER)", "TOWER", "天數", "TOWER_Day", 1, 0, "", -1, 0},
    {"寶塔線(TOWER)", "TOWER", "(+)", "", 2, 120, "", -1, 0},
    {"寶塔線(TOWER)", "TOWER", "(-)", "", 2, 119, "", -1, 0},
    {"多空指標", "M3", "MA1", "a1", 1, 85, "", -1, 0},
    {"多空指標", "M3", "MA2", "a2", 1, 86, "", -1, 0},
    {"多空指標", "M3", "MA3", "a3", 1, 87, "", -1, 0},
    {"多空指標", "M3", "MA4", "a4", 1, 88, "", -1, 0},
    {"多空指標", "M3", "Close", "", 2, 90, "", -1, 0},
    {"多空指標", "M3", "Avg", "", 2, 89, "", -1, 0},
    {"多空指標", "M3", "(+)", "", 2, 92, "", -1, 0},
    {"多空指標", "M3", "(-)", "", 2, 91, "", -1, 0},
    {"雙線背離", "DBLINE", "1-1", "a11", 1, 0, "", -1, 0},
    {"雙線背離", "DBLINE", "1-2", "a12", 1, 0, "", -1, 0},
    {"雙線背離", "DBLINE", "2-1", "a21", 1, 0, "", -1, 0},
    {"雙線背離", "DBLINE", "2-2", "a22", 1, 0, "", -1, 0},
    {"雙線背離", "DBLINE", "均線一", "", 2, 162, "", -1, 0},
    {"雙線背離", "DBLINE", "均線二", "", 2, 163, "", -1, 0},
    {"停損點(SAR)", "SAR", "漲", "", 2, 166, "", -1, 0},
    {"停損點(SAR)", "SAR", "平", "", 2, 165, "", -1, 0},
    {"停損點(SAR)", "SAR", "跌", "", 2, 164, "", -1, 0},
    {"停損點(SAR)", "SAR", "SAR", "", 2, 167, "", -1, 0},
    {"停損點(SAR)", "SAR", "啟始因子", "BF", 1, 0, "", -1, 0},
    {"停損點(SAR)", "SAR", "遞增因子", "IF", 1, 0, "", -1, 0},
    {"停損點(SAR)", "SAR", "最大值", "MF", 1, 0, "", -1, 0},
    {"停損點(SAR)", "SAR", "期間", "Period", 1, 0, "", -1, 0},
    {"累積/派發線(A/D Line)", "ADLine", "A/D", "", 2, 168, "", -1, 0},
    {"順勢指標(CCI)", "CCI", "期間", "CCI", 0, 0, "", -1, 0},
    {"順勢指標(CCI)", "CCI", "CCI", "", 2, 170, "", -1, 0},
    {"波幅指標(TR)", "TR", "TR", "", 2, 171, "", -1, 0},
    {"平均波幅指標(ATR)", "ATR", "ATR", "ATR", 0, 172, "", -1, 0},
    {"正量指標(PVI)", "PVI", "PVI", "", 2, 173, "", -1, 0},
    {"負量指標(NVI)", "NVI", "NVI", "", 2, 174, "", -1, 0},
    {"現金流量指標(MFI)", "MFI", "期間", "MFI", 0, 0, "", -1, 0},
    {"現金流量指標(MFI)", "MFI", "MFI", "", 2, 176, "", -1, 0},
    {"價格振盪指標(PMAO)", "PMAO", "短期", "Day1", 0, 0, "", -1, 0},
    {"價格振盪指標(PMAO)", "PMAO", "長期", "Day2", 0, 0, "", -1, 0},
    {"價格振盪指標(PMAO)", "PMAO", "PMAO", "", 2, 177, "", -1, 0},
    {"軌道線", "TLINE", "平均線", "Avg", 0, 0, "", -1, 0},
    {"軌道線", "TLINE", "壓力%", "Top", 0, 0, "", -1, 0},
    {"軌道線", "TLINE", "支撐%", "Bottom", 0, 0, "", -1, 0},
    {"布林通道(BBand)", "BOLL", "均線", "Avg", 0, 0, "", -1, 0},
    {"布林通道(BBand)", "BOLL", "上差率(n÷10)", "BBand_UpPercent", 1, 0, "", -1, 0},
    {"布林通道(BBand)", "BOLL", "下差率(n÷10)", "BBand_DownPercent", 1, 0, "", -1, 0},
    {"收價線", "CloseLine", "漲", "", 2, 193, "", -1, 0},
    {"收價線", "CloseLine", "跌", "", 2, 192, "", -1, 0},
    {"收價線", "CloseLine", "均線一", "a1", 0, 194, "ShowAvg1", 1, 0},
    {"收價線", "CloseLine", "均線二", "a2", 0, 195, "ShowAvg2", 1, 0},
    {"收價線", "CloseLine", "均線三", "a3", 0, 196, "ShowAvg3", 0, 0},
    {"收價線", "CloseLine", "均線四", "a4", 0, 197, "ShowAvg4", 0, 0},
    {"收價線", "CloseLine", "均線五", "a5", 0, 198, "ShowAvg5", 0, 0},
    {"收價線", "CloseLine", "均線六", "a6", 0, 199, "ShowAvg6", 0, 0},
    {"融資餘額", "MSHR", "融資餘額", "", 2, 147, "", -1, 1},
    {"融券餘額", "SSHR", "融券餘額", "", 2, 134, "", -1, 1},
    {"融資增量", "MSHN", "(+)", "", 2, 143, "", -1, 0},
    {"融資增量", "MSHN", "(-)", "", 2, 142, "", -1, 0},
    {"融券增量", "SSHN", "(+)", "", 2, 131, "", -1, 0},
    {"融券增量", "SSHN", "(-)", "", 2, 130, "", -1, 0},
    {"融資券餘額", "MST", "融資券餘額", "", 2, 114, "", -1, 0},
    {"資券比", "MSP", "資券比", "", 2, 113, "", -1, 0},
    {"券資比", "SMP", "券資比", "", 2, 78, "", -1, 0},
    {"融資淨額", "MNET", "(+)", "", 2, 84, "", -1, 0},
    {"融資淨額", "MNET", "(-)", "", 2, 83, "", -1, 0},
    {"融券淨額", "SNET", "(+)", "", 2, 71, "", -1, 0},
    {"融券淨額", "SNET", "(-)", "", 2, 70, "", -1, 0},
    {"融資買賣超", "MBS", "資買", "", 2, 72, "", -1, 0},
    {"融資買賣超", "MBS", "資賣", "", 2, 73, "", -1, 0},
    {"融資買賣超", "MBS", "買-資", "", 2, 74, "", -1, 0},
    {"融券買賣超", "SBS", "券買", "", 2, 144, "", -1, 0},
    {"融券買賣超", "SBS", "券賣", "", 2, 145, "", -1, 0},
    {"融券買賣超", "SBS", "買-賣", "", 2, 146, "", -1, 0},
    {"融資成交量比", "MVP", "融資成交量比", "", 2, 115, "", -1, 0},
    {"融券成交量比", "SVP", "融券成交量比", "", 2, 110, "", -1, 0},
    {"看多率", "MSHP", "看多率", "", 2, 133, "", -1, 0},
    {"看空率", "SSHP", "看空率", "", 2, 132, "", -1, 0},
    {"當日沖銷量", "QTY", "(+)", "", 2, 77, "", -1, 0},
    {"當日沖銷量", "QTY", "(-)", "", 2, 75, "", -1, 0},
    {"當日沖銷量", "QTY", "(E)", "", 2, 76, "", -1, 0},
    {"當日沖銷率", "QTYR", "當日沖銷率", "", 2, 69, "", -1, 0},
    {"淨成交量", "QTYN", "漲", "", 2, 65, "", -1, 0},
    {"淨成交量", "QTYN", "跌", "", 2, 63, "", -1, 0},
    {"淨成交量", "QTYN", "平", "", 2, 64, "", -1, 0},
    {"淨成交量", "QTYN", "均線一", "a1", 0, 66, "", -1, 0},
    {"淨成交量", "QTYN", "均線二", "a2", 0, 67, "", -1, 0},
    {"淨成交量", "QTYN", "均線三", "a3", 0, 68, "", -1, 0},
    {"大盤融資金額", "MLA", "大盤融資金額", "", 2, 181, "", -1, 0},
    {"大盤融資維持率", "MKR", "大盤融資維持率", "", 2, 182, "", -1, 0},
    {"融資使用率", "MUR", "融資使用率", "", 2, 183, "", -1, 0},
    {"融券使用率", "SUR", "融券使用率", "", 2, 184, "", -1, 0},
    {"大盤融資餘額", "TSAR", "大盤融資餘額", "", 2, 151, "", -1, 0},
    {"外總體庫存", "TFH", "外總體庫存", "", 2, 180, "", -1, 0},
    {"外資買賣超", "FDV", "(+)", "", 2, 153, "", -1, 0},
    {"外資買賣超", "FDV", "(-)", "", 2, 152, "", -1, 0},
    {"投信買賣超", "EDV", "(+)", "", 2, 155, "", -1, 0},
    {"投信買賣超", "EDV", "(-)", "", 2, 154, "", -1, 0},
    {"自營商買賣超", "DDV", "(+)", "", 2, 157, "", -1, 0},
    {"自營商買賣超", "DDV", "(-)", "", 2, 156, "", -1, 0},
    {"三大法人買賣超", "TDV", "(+)", "", 2, 159, "", -1, 0},
    {"三大法人買賣超", "TDV", "(-)", "", 2, 158, "", -1, 0},
    {"主力進出", "MDV", "(+)", "", 2, 161, "", -1, 0},
    {"主力進出", "MDV", "(-)", "", 2, 160, "", -1, 0},
    {"投信庫存", "EH", "投信庫存", "", 2, 178, "", -1, 0},
    {"自營商庫存", "DH", "自營商庫存", "", 2, 179, "", -1, 0},
    {"券商買賣家數", "BBSC", "買家", "", 2, 190, "", -1, 0},
    {"券商買賣家數", "BBSC", "賣家", "", 2, 191, "", -1, 0},
    {"券商買賣家數", "BBSC", "差值(漲)", "", 2, 188, "", -1, 0},
    {"券商買賣家數", "BBSC", "差值(跌)", "", 2, 189, "", -1, 0},
    {"未平倉口數", "OIN", "未平倉口數", "", 2, 185, "", -1, 0},
    {"期貨價差", "DP", "(+)", "", 2, 186, "", -1, 0},
    {"期貨價差", "DP", "(-)", "", 2, 187, "", -1, 0},
};

}  // namespace

namespace KorvixTaParams {

const char* const kChartTypeFile = "TaConfig\\TaChartTypeConfig.ini";
const char* const kColourFile = "TaConfig\\TaBkcolorConfigNew.ini";
const char* const kDefaultsFile = "VeskTaConfigDefault.ini";

BOOL BuildRows(const CString& name, const CVeskSetting& periodFile, const CVeskSetting& chartTypes,
               std::deque<STaParamRow>& rows) {
  BOOL found = FALSE;
  for (const TaParamTableRow& t : kTaParamTable) {
    if (name != t.indicator) continue;
    found = TRUE;
    STaParamRow row;
    row.strLabel = t.label;
    row.strSection = t.section;
    row.nKind = t.kind;
    row.strKey = t.key;
    row.nColorIndex = t.colour;
    if (*t.flagKey) {
      const int flag = periodFile.QueryInteger(t.section, t.flagKey, t.flagDefault);
      if (flag != -1) {
        row.strFlagKey = t.flagKey;
        row.nFlag = flag;
      }
    }
    if (t.chartType) {
      CString key;
      key.Format("TA%s_Avg1_ChartType", t.section);
      const int type = chartTypes.QueryInteger(t.section, key, 0);
      row.nChartType = (type == 0 || type == 1) ? type : 0;
    }
    rows.push_back(row);
  }
  return found;
}

std::vector<CString> KnownNames() {
  std::vector<CString> names;
  for (const TaParamTableRow& t : kTaParamTable)
    if (names.empty() || names.back() != t.indicator) names.push_back(t.indicator);
  return names;
}

int ApplyTaZeroDefault(const CString& section, const CString& key, int value) {
  if (value != 0) return value;
  static const struct {
    const char* section;
    const char* key;
    int value;
  } kZeroDefaults[] = {{"KD", "KD", 9},
                       {"KD", "K", 3},
                       {"KD", "D", 3},
                       {"BOLL", "Avg", 25},
                       {"K", "K_MB", 25},
                       {"K", "BBand_UpPercent", 20},
                       {"K", "BBand_DownPercent", 20},
                       {"BOLL", "BBand_UpPercent", 20},
                       {"BOLL", "BBand_DownPercent", 20}};
  for (const auto& z : kZeroDefaults)
    if (section == z.section && key == z.key) return z.value;
  return value;
}

int GetTaParamRange(const CString& section, const CString& key, int& lower, int& upper) {
  if (key == "BBand_UpPercent" || key == "BBand_DownPercent") {
    lower = 1, upper = 1000;
  } else if (section == "K" && key == "PricePartition") {
    lower = 5, upper = 50;
  } else if (section == "TOWER" && key == "TOWER_Day") {
    lower = 1, upper = 1000;
  } else if (section == "DBLINE" && (key == "a11" || key == "a21")) {
    lower = 1;
  } else {
    return 0;
  }
  return 1;
}

BOOL SavedTaValue(int kind, const CString& section, const CString& key, const CString& text, int& value) {
  if (kind != 0 && kind != 1) return FALSE;
  value = ApplyTaZeroDefault(section, key, std::atoi(text));
  if (kind == 0) {
    if (value < 0) value = 3;
    if (value > 999) value = 999;
    return TRUE;
  }
  int lower = 2, upper = 999;
  GetTaParamRange(section, key, lower, upper);
  if (value < lower) value = lower;
  if (value > upper) value = upper;
  return TRUE;
}

CString ChartTypeName(int type) {
  if (type == 0) return "曲線圖";
  if (type == 1) return "直條圖";
  return "N/A";
}

}  // namespace KorvixTaParams
