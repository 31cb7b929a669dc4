#include "FormatSetting.h"

#include "CVeskSetting.h"
#include "FormatOptions.h"
#include "GroupedNumberFormat.h"

namespace VeskUtility {

using namespace Detail;

namespace {

char ShownChar(char ch) { return ch ? ch : ' '; }
char ChangeChar(char ch) { return (ch >= 0x21 && ch <= 0x7E) ? ch : ' '; }
const char* SignOf(const SignText& s) { return s.text; }

BOOL SetWidth(int width, int FormatOptions::*member) {
  if (width < 1 || width > 3) return FALSE;
  if (Options().*member != width) {
    UpdateOptions([&](FormatOptions& o) {
      o.*member = width;
      BuildPricePrefixes(o);
    });
  }
  return TRUE;
}

}  // namespace

// Commodity name
void CommodityNameFormat_EnablePending(int enable) {
  UpdateOptions([&](FormatOptions& o) { o.commodityNameEnablePending = enable; });
}
int CommodityNameFormat_IsEnablePending() { return Options().commodityNameEnablePending; }

// Price
void PriceFormat_LoadDefault() {
  const FormatOptions& d = StartOptions();
  UpdateOptions([&](FormatOptions& o) {
    o.priceEnablePrefix = d.priceEnablePrefix;
    o.pricePrefixWidth = d.pricePrefixWidth;
    o.priceEnablePlusMinus = d.priceEnablePlusMinus;
    o.pricePlusMinusWidth = d.pricePlusMinusWidth;
    for (int g = 0; g < PG_COUNT; ++g) o.priceSign[g] = d.priceSign[g];
    o.pricePlus = d.pricePlus;
    o.priceMinus = d.priceMinus;
    o.priceZero = d.priceZero;
    o.priceNonDeal = d.priceNonDeal;
    BuildPricePrefixes(o);
  });
}
void PriceFormat_EnablePrefixSign(int enable) {
  if (Options().priceEnablePrefix == enable) return;
  UpdateOptions([&](FormatOptions& o) {
    o.priceEnablePrefix = enable;
    BuildPricePrefixes(o);
  });
}
int PriceFormat_IsShowPrefixSign() { return Options().priceEnablePrefix; }
BOOL PriceFormat_SetPrefixSignWidth(int width) { return SetWidth(width, &FormatOptions::pricePrefixWidth); }
int PriceFormat_GetPrefixSignWidth() { return Options().pricePrefixWidth; }
void PriceFormat_EnablePlusMinusSign(int enable) {
  if (Options().priceEnablePlusMinus == enable) return;
  UpdateOptions([&](FormatOptions& o) {
    o.priceEnablePlusMinus = enable;
    BuildPricePrefixes(o);
  });
}
int PriceFormat_IsShowPlusMinusSign() { return Options().priceEnablePlusMinus; }
BOOL PriceFormat_SetPlusMinusSignWidth(int width) { return SetWidth(width, &FormatOptions::pricePlusMinusWidth); }
int PriceFormat_GetPlusMinusSignWidth() { return Options().pricePlusMinusWidth; }
void PriceFormat_SetPrefixSign(const char* ceiling, const char* rises, const char* flat, const char* fall,
                               const char* floor) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.priceSign[PG_CEILING], ceiling);
    AssignSignText(o.priceSign[PG_RISES], rises);
    AssignSignText(o.priceSign[PG_FLAT], flat);
    AssignSignText(o.priceSign[PG_FALL], fall);
    AssignSignText(o.priceSign[PG_FLOOR], floor);
    BuildPricePrefixes(o);
  });
}
const char* PriceFormat_GetCeilingSign() { return SignOf(Options().priceSign[PG_CEILING]); }
const char* PriceFormat_GetRisesSign() { return SignOf(Options().priceSign[PG_RISES]); }
const char* PriceFormat_GetFlatSign() { return SignOf(Options().priceSign[PG_FLAT]); }
const char* PriceFormat_GetFallSign() { return SignOf(Options().priceSign[PG_FALL]); }
const char* PriceFormat_GetFloorSign() { return SignOf(Options().priceSign[PG_FLOOR]); }
void PriceFormat_SetPlusMinusSign(const char* plus, const char* minus) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.pricePlus, plus);
    AssignSignText(o.priceMinus, minus);
    BuildPricePrefixes(o);
  });
}
const char* PriceFormat_GetPlusSign() { return SignOf(Options().pricePlus); }
const char* PriceFormat_GetMinusSign() { return SignOf(Options().priceMinus); }
void PriceFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.priceZero = PrintableOrNone(sign); });
}
char PriceFormat_GetZeroSign() { return ShownChar(Options().priceZero); }
void PriceFormat_SetNonDealSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.priceNonDeal = PrintableOrNone(sign); });
}
char PriceFormat_GetNonDealSign() { return ShownChar(Options().priceNonDeal); }

// Volume
void VolumeFormat_LoadDefault() {
  const FormatOptions& d = StartOptions();
  UpdateOptions([&](FormatOptions& o) {
    o.enableCommaShared = d.enableCommaShared;
    o.volumeComma = d.volumeComma;
    o.volumeZero = d.volumeZero;
  });
}
void VolumeFormat_EnableCommaSign(int enable) {
  UpdateOptions([&](FormatOptions& o) { o.enableCommaShared = enable; });
}
int VolumeFormat_IsShowCommaSign() { return Options().enableCommaShared; }
void VolumeFormat_SetCommaSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.volumeComma = PrintableOrNone(sign); });
}
char VolumeFormat_GetCommaSign() { return ShownChar(Options().volumeComma); }
void VolumeFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.volumeZero = PrintableOrNone(sign); });
}
char VolumeFormat_GetZeroSign() { return ShownChar(Options().volumeZero); }

// Trade value
void CommaFormatWithDot_LoadDefault() {
  const FormatOptions& d = StartOptions();
  UpdateOptions([&](FormatOptions& o) {
    o.enableCommaShared = d.enableCommaShared;
    o.tradeValueComma = d.tradeValueComma;
    o.tradeValueZero = d.tradeValueZero;
    o.tradeValuePlus = d.tradeValuePlus;
    o.tradeValueMinus = d.tradeValueMinus;
  });
}
void CommaFormatWithDot_EnableCommaSign(int enable) { VolumeFormat_EnableCommaSign(enable); }
int CommaFormatWithDot_IsShowCommaSign() { return Options().enableCommaShared; }
void CommaFormatWithDot_SetCommaSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.tradeValueComma = PrintableOrNone(sign); });
}
char CommaFormatWithDot_GetCommaSign() { return ShownChar(Options().volumeComma); }
void CommaFormatWithDot_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.tradeValueZero = PrintableOrNone(sign); });
}
char CommaFormatWithDot_GetZeroSign() { return ShownChar(Options().tradeValueZero); }
void CommaFormatWithDot_SetPlusMinusSign(const char* plus, const char* minus) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.tradeValuePlus, plus);
    AssignSignText(o.tradeValueMinus, minus);
  });
}
const char* CommaFormatWithDot_GetPlusSign() { return SignOf(Options().tradeValuePlus); }
const char* CommaFormatWithDot_GetMinusSign() { return SignOf(Options().tradeValueMinus); }

// Price difference
void DiffPriceFormat_LoadDefault() {
  const FormatOptions& d = StartOptions();
  UpdateOptions([&](FormatOptions& o) {
    o.diffEnablePrefix = d.diffEnablePrefix;
    for (int g = 0; g < CG_COUNT; ++g) o.diffSign[g] = d.diffSign[g];
    o.diffZero = d.diffZero;
    BuildDiffPrefixes(o);
  });
}
void DiffPriceFormat_EnablePrefixSign(int enable) {
  if (Options().diffEnablePrefix == enable) return;
  UpdateOptions([&](FormatOptions& o) {
    o.diffEnablePrefix = enable;
    BuildDiffPrefixes(o);
  });
}
int DiffPriceFormat_IsShowPrefixSign() { return Options().diffEnablePrefix; }
void DiffPriceFormat_SetPrefixSign(const char* rises, const char* flat, const char* fall) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.diffSign[CG_RISES], rises);
    AssignSignText(o.diffSign[CG_FLAT], flat);
    AssignSignText(o.diffSign[CG_FALL], fall);
    BuildDiffPrefixes(o);
  });
}
const char* DiffPriceFormat_GetRisesSign() { return SignOf(Options().diffSign[CG_RISES]); }
const char* DiffPriceFormat_GetFlatSign() { return SignOf(Options().diffSign[CG_FLAT]); }
const char* DiffPriceFormat_GetFallSign() { return SignOf(Options().diffSign[CG_FALL]); }
void DiffPriceFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.diffZero = PrintableOrNone(sign); });
}
char DiffPriceFormat_GetZeroSign() { return ShownChar(Options().diffZero); }

// Percentage with sign
void PercentFormatWithSign_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) {
    o.pctSignEnablePrefix = 1;
    o.pctSignEnablePercent = 1;
    o.pctSignPercent = '%';
    for (SignText& s : o.pctSignSign) AssignSignText(s, "");
    o.pctSignZero = '-';
    BuildPercentWithSignPrefixes(o);
  });
}
void PercentFormatWithSign_EnablePrefixSign(int enable) {
  if (Options().pctSignEnablePrefix == enable) return;
  UpdateOptions([&](FormatOptions& o) {
    o.pctSignEnablePrefix = enable;
    BuildPercentWithSignPrefixes(o);
  });
}
int PercentFormatWithSign_IsShowPrefixSign() { return Options().pctSignEnablePrefix; }
void PercentFormatWithSign_EnablePercentSign(int enable) {
  UpdateOptions([&](FormatOptions& o) { o.pctSignEnablePercent = enable; });
}
int PercentFormatWithSign_IsShowPercentSign() { return Options().pctSignEnablePercent; }
void PercentFormatWithSign_SetPercentSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.pctSignPercent = PrintableOrNone(sign); });
}
char PercentFormatWithSign_GetPercentSign() { return ShownChar(Options().pctSignPercent); }
void PercentFormatWithSign_SetPrefixSign(const char* rises, const char* flat, const char* fall) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.pctSignSign[CG_RISES], rises);
    AssignSignText(o.pctSignSign[CG_FLAT], flat);
    AssignSignText(o.pctSignSign[CG_FALL], fall);
    BuildPercentWithSignPrefixes(o);
  });
}
const char* PercentFormatWithSign_GetRisesSign() { return SignOf(Options().pctSignSign[CG_RISES]); }
const char* PercentFormatWithSign_GetFlatSign() { return SignOf(Options().pctSignSign[CG_FLAT]); }
const char* PercentFormatWithSign_GetFallSign() { return SignOf(Options().pctSignSign[CG_FALL]); }
void PercentFormatWithSign_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.pctSignZero = PrintableOrNone(sign); });
}
char PercentFormatWithSign_GetZeroSign() { return ShownChar(Options().pctSignZero); }

// Percentage
void PercentFormat_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) {
    o.pctEnablePercent = 1;
    o.pctPercent = '%';
    o.pctZero = '-';
  });
}
void PercentFormat_EnablePercentSign(int enable) {
  UpdateOptions([&](FormatOptions& o) { o.pctEnablePercent = enable; });
}
int PercentFormat_IsShowPercentSign() { return Options().pctEnablePercent; }
void PercentFormat_SetPercentSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.pctPercent = PrintableOrNone(sign); });
}
char PercentFormat_GetPercentSign() { return ShownChar(Options().pctPercent); }
void PercentFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.pctZero = PrintableOrNone(sign); });
}
char PercentFormat_GetZeroSign() { return ShownChar(Options().pctZero); }

// Number
void NumberFormat_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) { o.numberZero = '-'; });
}
void NumberFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.numberZero = PrintableOrNone(sign); });
}
char NumberFormat_GetZeroSign() { return ShownChar(Options().numberZero); }

// Comma
void CommaFormat_LoadDefault() {
  const FormatOptions& d = StartOptions();
  UpdateOptions([&](FormatOptions& o) {
    o.commaEnable = d.commaEnable;
    o.commaComma = d.commaComma;
    o.commaZero = d.commaZero;
    o.commaPlus = d.commaPlus;
    o.commaMinus = d.commaMinus;
  });
}
void CommaFormat_EnableCommaSign(int enable) {
  UpdateOptions([&](FormatOptions& o) { o.commaEnable = enable; });
}
int CommaFormat_IsShowCommaSign() { return Options().commaEnable; }
void CommaFormat_SetCommaSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.commaComma = PrintableOrNone(sign); });
}
char CommaFormat_GetCommaSign() { return ShownChar(Options().commaComma); }
void CommaFormat_SetZeroSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.commaZero = PrintableOrNone(sign); });
}
char CommaFormat_GetZeroSign() { return ShownChar(Options().commaZero); }
void CommaFormat_SetPlusMinusSign(const char* plus, const char* minus) {
  UpdateOptions([&](FormatOptions& o) {
    AssignSignText(o.commaPlus, plus);
    AssignSignText(o.commaMinus, minus);
  });
}
const char* CommaFormat_GetPlusSign() { return SignOf(Options().commaPlus); }
const char* CommaFormat_GetMinusSign() { return SignOf(Options().commaMinus); }

// Time and date
void TimeFormat_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) { o.timeSplit = ':'; });
}
void TimeFormat_SetSplitSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.timeSplit = PrintableOrNone(sign); });
}
char TimeFormat_GetSplitSign() { return ShownChar(Options().timeSplit); }
void DateFormat_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) { o.dateSplit = '/'; });
}
void DateFormat_SetSplitSign(char sign) {
  UpdateOptions([&](FormatOptions& o) { o.dateSplit = PrintableOrNone(sign); });
}
char DateFormat_GetSplitSign() { return ShownChar(Options().dateSplit); }

// Change sign
void ChangeSignFormat_LoadDefault() { ChangeSignFormat_SetSign('+', '=', 'x'); }
void ChangeSignFormat_SetSign(char rises, char flat, char fall) {
  UpdateOptions([&](FormatOptions& o) {
    o.changeRises = ChangeChar(rises);
    o.changeFlat = ChangeChar(flat);
    o.changeFall = ChangeChar(fall);
  });
}
char ChangeSignFormat_GetRisesSign() { return Options().changeRises; }
char ChangeSignFormat_GetFlatSign() { return Options().changeFlat; }
char ChangeSignFormat_GetFallSign() { return Options().changeFall; }

// Volume alarm
void VolumeOver_LoadDefault() {
  UpdateOptions([&](FormatOptions& o) {
    o.volumeOverThreshold = 100;
    o.volumeOverThreshold64 = 100;
    o.alarmThreshold = 100;
    o.alarmTickVolume = 10;
  });
}
void VolumeOver_SetThreshold(LONG threshold) {
  UpdateOptions([&](FormatOptions& o) {
    o.volumeOverThreshold = threshold;
    o.volumeOverThreshold64 = threshold;
  });
}
LONG VolumeOver_GetThreshold() { return Options().volumeOverThreshold; }
void VolumeOverAlarm_SetThreshold(LONG threshold) {
  UpdateOptions([&](FormatOptions& o) { o.alarmThreshold = threshold; });
}
LONG VolumeOverAlarm_GetThreshold() { return Options().alarmThreshold; }
void VolumeOverAlarm_SetTickVolume(LONG volume) {
  UpdateOptions([&](FormatOptions& o) { o.alarmTickVolume = volume; });
}
LONG VolumeOverAlarm_GetTickVolume() { return Options().alarmTickVolume; }
BOOL IsVolumeOver(LONG volume) { return volume >= Options().volumeOverThreshold; }
BOOL IsVolumeOver(int64_t volume) { return volume >= Options().volumeOverThreshold64; }
BOOL IsAlarmVolumeOver(LONG volume) { return volume >= Options().alarmThreshold; }
BOOL IsAlarmTickVolumn(int64_t volume) { return volume >= Options().alarmTickVolume; }

// Account and module code
void AccountFormat_LoadDefault() { AccountFormat_SetFormatType(AFT_ALL); }
void AccountFormat_SetFormatType(int type) {
  UpdateOptions([&](FormatOptions& o) { o.accountFormatType = type; });
}
int AccountFormat_GetFormatType() { return Options().accountFormatType; }
char AccountFormat_GetDelimitSign() { return '-'; }
char ModuleIdFormat_GetPrefixSign() { return '/'; }

// The settings file
namespace {

// A character option as the file keeps it: its code, none written as a space (32).
int32_t CodeOf(char shown) { return static_cast<unsigned char>(shown); }

class FormatFileReader {
 public:
  explicit FormatFileReader(const CVeskSetting& file) : m_file(file) {}
  bool Section(const char* section) {
    m_section = section;
    return m_file.IsExist(section);
  }
  // Missing keys keep the option's current value.
  template <class Setter>
  void Integer(const char* key, Setter set) {
    if (m_file.IsExist(m_section, key)) set(m_file.QueryInteger(m_section, key, 0));
  }
  template <class Setter>
  void Code(const char* key, Setter set) {
    Integer(key, [&](int32_t code) { set(static_cast<char>(code)); });
  }
  char CodeOr(const char* key, char current) const {
    return m_file.IsExist(m_section, key) ? static_cast<char>(m_file.QueryInteger(m_section, key, 0)) : current;
  }
  const char* Text(const char* key) const { return m_file.QueryString(m_section, key, nullptr); }

 private:
  const CVeskSetting& m_file;
  const char* m_section = "";
};

class FormatFileWriter {
 public:
  explicit FormatFileWriter(CVeskSetting& file) : m_file(file) {}
  void Section(const char* section) {
    m_section = section;
    m_file.AddSection(section);
  }
  void Integer(const char* key, int32_t value) { m_file.AddInteger(m_section, key, value); }
  void Code(const char* key, char shown) { m_file.AddInteger(m_section, key, CodeOf(shown)); }
  void Text(const char* key, const char* value) { m_file.AddString(m_section, key, value); }

 private:
  CVeskSetting& m_file;
  const char* m_section = "";
};

}  // namespace

BOOL LoadFormatSetting(const char* path) {
  PriceFormat_LoadDefault();
  if (!path) return FALSE;
  CVeskSetting file;
  if (!file.LoadFileA(path)) return FALSE;
  FormatFileReader in(file);
  if (in.Section("CommodityName")) in.Integer("EnablePending", CommodityNameFormat_EnablePending);
  if (in.Section("Price")) {
    in.Integer("EnablePrefixSign", PriceFormat_EnablePrefixSign);
    in.Integer("PrefixSignWidth", PriceFormat_SetPrefixSignWidth);
    PriceFormat_SetPrefixSign(in.Text("CeilingSign"), in.Text("RisesSign"), in.Text("FlatSign"), in.Text("FallSign"),
                              in.Text("FloorSign"));
    in.Code("ZeroSign", PriceFormat_SetZeroSign);
    in.Integer("EnablePlusMinusSign", PriceFormat_EnablePlusMinusSign);
    in.Integer("PlusMinusSignWidth", PriceFormat_SetPlusMinusSignWidth);
    PriceFormat_SetPlusMinusSign(in.Text("PlusSign"), in.Text("MinusSign"));
    in.Code("NonDealSign", PriceFormat_SetNonDealSign);
  }
  if (in.Section("Volume")) {
    in.Integer("EnableCommaSign", VolumeFormat_EnableCommaSign);
    in.Code("CommaSign", VolumeFormat_SetCommaSign);
    in.Code("ZeroSign", VolumeFormat_SetZeroSign);
  }
  if (in.Section("TradeValue")) {
    in.Integer("EnableCommaSign", CommaFormatWithDot_EnableCommaSign);  // the shared switch: this one wins
    in.Code("CommaSign", CommaFormatWithDot_SetCommaSign);
    in.Code("ZeroSign", CommaFormatWithDot_SetZeroSign);
    CommaFormatWithDot_SetPlusMinusSign(in.Text("PlusSign"), in.Text("MinusSign"));
  }
  if (in.Section("DiffPrice")) {
    in.Integer("EnablePrefixSign", DiffPriceFormat_EnablePrefixSign);
    DiffPriceFormat_SetPrefixSign(in.Text("RisesSign"), in.Text("FlatSign"), in.Text("FallSign"));
    in.Code("ZeroSign", DiffPriceFormat_SetZeroSign);
  }
  if (in.Section("DiffPercent")) {
    in.Integer("EnablePrefixSign", PercentFormatWithSign_EnablePrefixSign);
    PercentFormatWithSign_SetPrefixSign(in.Text("RisesSign"), in.Text("FlatSign"), in.Text("FallSign"));
    in.Integer("EnablePercentSign", PercentFormatWithSign_EnablePercentSign);
    in.Code("PercentSign", PercentFormatWithSign_SetPercentSign);
    in.Code("ZeroSign", PercentFormatWithSign_SetZeroSign);
  }
  if (in.Section("Percent")) {
    in.Integer("EnablePercentSign", PercentFormat_EnablePercentSign);
    in.Code("PercentSign", PercentFormat_SetPercentSign);
    in.Code("ZeroSign", PercentFormat_SetZeroSign);
  }
  if (in.Section("Number")) in.Code("ZeroSign", NumberFormat_SetZeroSign);
  if (in.Section("Comma")) {
    in.Integer("EnableCommaSign", CommaFormat_EnableCommaSign);
    in.Code("CommaSign", CommaFormat_SetCommaSign);
    in.Code("ZeroSign", CommaFormat_SetZeroSign);
    CommaFormat_SetPlusMinusSign(in.Text("PlusSign"), in.Text("MinusSign"));
  }
  if (in.Section("Time")) in.Code("SplitSign", TimeFormat_SetSplitSign);
  if (in.Section("Date")) in.Code("SplitSign", DateFormat_SetSplitSign);
  if (in.Section("ChangeSign")) {
    ChangeSignFormat_SetSign(in.CodeOr("RisesSign", ChangeSignFormat_GetRisesSign()),
                             in.CodeOr("FlatSign", ChangeSignFormat_GetFlatSign()),
                             in.CodeOr("FallSign", ChangeSignFormat_GetFallSign()));
  }
  if (in.Section("VolumeOver")) {
    in.Integer("Threshold", VolumeOver_SetThreshold);
    in.Integer("AlarmThreshold", VolumeOverAlarm_SetThreshold);
    in.Integer("AlarmTickVolume", VolumeOverAlarm_SetTickVolume);
  }
  // [NumberConvert] is written for reference only: the unit signs keep their values.
  return TRUE;
}

BOOL SaveFormatSetting(const char* path) {
  if (!path) return FALSE;
  CVeskSetting file;
  FormatFileWriter out(file);
  out.Section("CommodityName");
  out.Integer("EnablePending", CommodityNameFormat_IsEnablePending());
  out.Section("Price");
  out.Integer("EnablePrefixSign", PriceFormat_IsShowPrefixSign());
  out.Integer("PrefixSignWidth", PriceFormat_GetPrefixSignWidth());
  out.Text("CeilingSign", PriceFormat_GetCeilingSign());
  out.Text("RisesSign", PriceFormat_GetRisesSign());
  out.Text("FlatSign", PriceFormat_GetFlatSign());
  out.Text("FallSign", PriceFormat_GetFallSign());
  out.Text("FloorSign", PriceFormat_GetFloorSign());
  out.Code("ZeroSign", PriceFormat_GetZeroSign());
  out.Integer("EnablePlusMinusSign", PriceFormat_IsShowPlusMinusSign());
  out.Integer("PlusMinusSignWidth", PriceFormat_GetPlusMinusSignWidth());
  out.Text("PlusSign", PriceFormat_GetPlusSign());
  out.Text("MinusSign", PriceFormat_GetMinusSign());
  out.Code("NonDealSign", PriceFormat_GetNonDealSign());
  out.Section("Volume");
  out.Integer("EnableCommaSign", VolumeFormat_IsShowCommaSign());
  out.Code("CommaSign", VolumeFormat_GetCommaSign());
  out.Code("ZeroSign", VolumeFormat_GetZeroSign());
  out.Section("TradeValue");
  out.Integer("EnableCommaSign", CommaFormatWithDot_IsShowCommaSign());
  out.Code("CommaSign", CommaFormatWithDot_GetCommaSign());
  out.Code("ZeroSign", CommaFormatWithDot_GetZeroSign());
  out.Text("PlusSign", CommaFormatWithDot_GetPlusSign());
  out.Text("MinusSign", CommaFormatWithDot_GetMinusSign());
  out.Section("DiffPrice");
  out.Integer("EnablePrefixSign", DiffPriceFormat_IsShowPrefixSign());
  out.Text("RisesSign", DiffPriceFormat_GetRisesSign());
  out.Text("FlatSign", DiffPriceFormat_GetFlatSign());
  out.Text("FallSign", DiffPriceFormat_GetFallSign());
  out.Code("ZeroSign", DiffPriceFormat_GetZeroSign());
  out.Section("DiffPercent");
  out.Integer("EnablePrefixSign", PercentFormatWithSign_IsShowPrefixSign());
  out.Text("RisesSign", PercentFormatWithSign_GetRisesSign());
  out.Text("FlatSign", PercentFormatWithSign_GetFlatSign());
  out.Text("FallSign", PercentFormatWithSign_GetFallSign());
  out.Integer("EnablePercentSign", PercentFormatWithSign_IsShowPercentSign());
  out.Code("PercentSign", PercentFormatWithSign_GetPercentSign());
  out.Code("ZeroSign", PercentFormatWithSign_GetZeroSign());
  out.Section("Percent");
  out.Integer("EnablePercentSign", PercentFormat_IsShowPercentSign());
  out.Code("PercentSign", PercentFormat_GetPercentSign());
  out.Code("ZeroSign", PercentFormat_GetZeroSign());
  out.Section("Number");
  out.Code("ZeroSign", NumberFormat_GetZeroSign());
  out.Section("Comma");
  out.Integer("EnableCommaSign", CommaFormat_IsShowCommaSign());
  out.Code("CommaSign", CommaFormat_GetCommaSign());
  out.Code("ZeroSign", CommaFormat_GetZeroSign());
  out.Text("PlusSign", CommaFormat_GetPlusSign());
  out.Text("MinusSign", CommaFormat_GetMinusSign());
  out.Section("Time");
  out.Code("SplitSign", TimeFormat_GetSplitSign());
  out.Section("Date");
  out.Code("SplitSign", DateFormat_GetSplitSign());
  out.Section("ChangeSign");
  out.Code("RisesSign", ChangeSignFormat_GetRisesSign());
  out.Code("FlatSign", ChangeSignFormat_GetFlatSign());
  out.Code("FallSign", ChangeSignFormat_GetFallSign());
  out.Section("NumberConvert");  // unit signs: none is written as 0
  out.Integer("NoneSign", CodeOf(NumberConvert_GetSign(NC_NONE)));
  out.Integer("KiloSign", CodeOf(NumberConvert_GetSign(NC_KILO)));
  out.Integer("MegaSign", CodeOf(NumberConvert_GetSign(NC_MEGA)));
  out.Text("HundredMegaSign", NumberConvert_GetSignT(NC_HUNDRED_MEGA));
  out.Integer("GigaSign", CodeOf(NumberConvert_GetSign(NC_GIGA)));
  out.Integer("TeraSign", CodeOf(NumberConvert_GetSign(NC_TERA)));
  out.Section("VolumeOver");
  out.Integer("Threshold", VolumeOver_GetThreshold());
  out.Integer("AlarmThreshold", VolumeOverAlarm_GetThreshold());
  out.Integer("AlarmTickVolume", VolumeOverAlarm_GetTickVolume());
  return file.SaveFileA(path);
}

}  // namespace VeskUtility
