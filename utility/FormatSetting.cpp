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

// Keys that the file keeps apart but one setter takes together, each with its getter.
struct TextKey {
  const char* name;
  const char* (*get)();
};
struct CodeKey {
  const char* name;
  char (*get)();
};

class FormatFileReader {
 public:
  explicit FormatFileReader(const CVeskSetting& file) : m_file(file) {}
  bool Section(const char* section) {
    m_section = section;
    return m_file.IsExist(section);
  }
  // Missing keys keep the option's current value.
  template <class Getter, class Setter>
  void Integer(const char* key, Getter, Setter set) {
    if (m_file.IsExist(m_section, key)) set(m_file.QueryInteger(m_section, key, 0));
  }
  template <class Getter, class Setter>
  void Code(const char* key, Getter get, Setter set) {
    Integer(key, get, [&](int32_t code) { set(static_cast<char>(code)); });
  }
  // A missing key gives the setter null.
  template <class Setter, class... Keys>
  void Texts(Setter set, Keys... keys) {
    set(m_file.QueryString(m_section, keys.name, nullptr)...);
  }
  // A missing key gives the setter the option's current value.
  template <class Setter, class... Keys>
  void Codes(Setter set, Keys... keys) {
    set((m_file.IsExist(m_section, keys.name) ? static_cast<char>(m_file.QueryInteger(m_section, keys.name, 0))
                                               : keys.get())...);
  }
  template <class Write>
  void WriteOnly(Write) {}

 private:
  const CVeskSetting& m_file;
  const char* m_section = "";
};

class FormatFileWriter {
 public:
  explicit FormatFileWriter(CVeskSetting& file) : m_file(file) {}
  bool Section(const char* section) {
    m_section = section;
    m_file.AddSection(section);
    return true;
  }
  template <class Getter, class Setter>
  void Integer(const char* key, Getter get, Setter) {
    Value(key, get());
  }
  template <class Getter, class Setter>
  void Code(const char* key, Getter get, Setter) {
    Value(key, CodeOf(get()));
  }
  template <class Setter, class... Keys>
  void Texts(Setter, Keys... keys) {
    (Text(keys.name, keys.get()), ...);
  }
  template <class Setter, class... Keys>
  void Codes(Setter, Keys... keys) {
    (Value(keys.name, CodeOf(keys.get())), ...);
  }
  template <class Write>
  void WriteOnly(Write write) {
    write(*this);
  }

  void Value(const char* key, int32_t value) { m_file.AddInteger(m_section, key, value); }
  void Text(const char* key, const char* value) { m_file.AddString(m_section, key, value); }

 private:
  CVeskSetting& m_file;
  const char* m_section = "";
};

// The file's sections and keys in file order, each key with its getter and setter; loading goes
// through a FormatFileReader, saving through a FormatFileWriter.
template <class File>
void VisitFormatFile(File& f) {
  if (f.Section("CommodityName"))
    f.Integer("EnablePending", CommodityNameFormat_IsEnablePending, CommodityNameFormat_EnablePending);
  if (f.Section("Price")) {
    f.Integer("EnablePrefixSign", PriceFormat_IsShowPrefixSign, PriceFormat_EnablePrefixSign);
    f.Integer("PrefixSignWidth", PriceFormat_GetPrefixSignWidth, PriceFormat_SetPrefixSignWidth);
    f.Texts(PriceFormat_SetPrefixSign, TextKey{"CeilingSign", PriceFormat_GetCeilingSign},
            TextKey{"RisesSign", PriceFormat_GetRisesSign}, TextKey{"FlatSign", PriceFormat_GetFlatSign},
            TextKey{"FallSign", PriceFormat_GetFallSign}, TextKey{"FloorSign", PriceFormat_GetFloorSign});
    f.Code("ZeroSign", PriceFormat_GetZeroSign, PriceFormat_SetZeroSign);
    f.Integer("EnablePlusMinusSign", PriceFormat_IsShowPlusMinusSign, PriceFormat_EnablePlusMinusSign);
    f.Integer("PlusMinusSignWidth", PriceFormat_GetPlusMinusSignWidth, PriceFormat_SetPlusMinusSignWidth);
    f.Texts(PriceFormat_SetPlusMinusSign, TextKey{"PlusSign", PriceFormat_GetPlusSign},
            TextKey{"MinusSign", PriceFormat_GetMinusSign});
    f.Code("NonDealSign", PriceFormat_GetNonDealSign, PriceFormat_SetNonDealSign);
  }
  if (f.Section("Volume")) {
    f.Integer("EnableCommaSign", VolumeFormat_IsShowCommaSign, VolumeFormat_EnableCommaSign);
    f.Code("CommaSign", VolumeFormat_GetCommaSign, VolumeFormat_SetCommaSign);
    f.Code("ZeroSign", VolumeFormat_GetZeroSign, VolumeFormat_SetZeroSign);
  }
  if (f.Section("TradeValue")) {
    // The switch is shared with the volume's: this one, read later, wins.
    f.Integer("EnableCommaSign", CommaFormatWithDot_IsShowCommaSign, CommaFormatWithDot_EnableCommaSign);
    f.Code("CommaSign", CommaFormatWithDot_GetCommaSign, CommaFormatWithDot_SetCommaSign);
    f.Code("ZeroSign", CommaFormatWithDot_GetZeroSign, CommaFormatWithDot_SetZeroSign);
    f.Texts(CommaFormatWithDot_SetPlusMinusSign, TextKey{"PlusSign", CommaFormatWithDot_GetPlusSign},
            TextKey{"MinusSign", CommaFormatWithDot_GetMinusSign});
  }
  if (f.Section("DiffPrice")) {
    f.Integer("EnablePrefixSign", DiffPriceFormat_IsShowPrefixSign, DiffPriceFormat_EnablePrefixSign);
    f.Texts(DiffPriceFormat_SetPrefixSign, TextKey{"RisesSign", DiffPriceFormat_GetRisesSign},
            TextKey{"FlatSign", DiffPriceFormat_GetFlatSign}, TextKey{"FallSign", DiffPriceFormat_GetFallSign});
    f.Code("ZeroSign", DiffPriceFormat_GetZeroSign, DiffPriceFormat_SetZeroSign);
  }
  if (f.Section("DiffPercent")) {
    f.Integer("EnablePrefixSign", PercentFormatWithSign_IsShowPrefixSign, PercentFormatWithSign_EnablePrefixSign);
    f.Texts(PercentFormatWithSign_SetPrefixSign, TextKey{"RisesSign", PercentFormatWithSign_GetRisesSign},
            TextKey{"FlatSign", PercentFormatWithSign_GetFlatSign},
            TextKey{"FallSign", PercentFormatWithSign_GetFallSign});
    f.Integer("EnablePercentSign", PercentFormatWithSign_IsShowPercentSign, PercentFormatWithSign_EnablePercentSign);
    f.Code("PercentSign", PercentFormatWithSign_GetPercentSign, PercentFormatWithSign_SetPercentSign);
    f.Code("ZeroSign", PercentFormatWithSign_GetZeroSign, PercentFormatWithSign_SetZeroSign);
  }
  if (f.Section("Percent")) {
    f.Integer("EnablePercentSign", PercentFormat_IsShowPercentSign, PercentFormat_EnablePercentSign);
    f.Code("PercentSign", PercentFormat_GetPercentSign, PercentFormat_SetPercentSign);
    f.Code("ZeroSign", PercentFormat_GetZeroSign, PercentFormat_SetZeroSign);
  }
  if (f.Section("Number")) f.Code("ZeroSign", NumberFormat_GetZeroSign, NumberFormat_SetZeroSign);
  if (f.Section("Comma")) {
    f.Integer("EnableCommaSign", CommaFormat_IsShowCommaSign, CommaFormat_EnableCommaSign);
    f.Code("CommaSign", CommaFormat_GetCommaSign, CommaFormat_SetCommaSign);
    f.Code("ZeroSign", CommaFormat_GetZeroSign, CommaFormat_SetZeroSign);
    f.Texts(CommaFormat_SetPlusMinusSign, TextKey{"PlusSign", CommaFormat_GetPlusSign},
            TextKey{"MinusSign", CommaFormat_GetMinusSign});
  }
  if (f.Section("Time")) f.Code("SplitSign", TimeFormat_GetSplitSign, TimeFormat_SetSplitSign);
  if (f.Section("Date")) f.Code("SplitSign", DateFormat_GetSplitSign, DateFormat_SetSplitSign);
  if (f.Section("ChangeSign")) {
    f.Codes(ChangeSignFormat_SetSign, CodeKey{"RisesSign", ChangeSignFormat_GetRisesSign},
            CodeKey{"FlatSign", ChangeSignFormat_GetFlatSign}, CodeKey{"FallSign", ChangeSignFormat_GetFallSign});
  }
  // [NumberConvert] is written for reference only: the unit signs keep their values.
  f.WriteOnly([](FormatFileWriter& out) {
    out.Section("NumberConvert");  // unit signs: none is written as 0
    out.Value("NoneSign", CodeOf(NumberConvert_GetSign(NC_NONE)));
    out.Value("KiloSign", CodeOf(NumberConvert_GetSign(NC_KILO)));
    out.Value("MegaSign", CodeOf(NumberConvert_GetSign(NC_MEGA)));
    out.Text("HundredMegaSign", NumberConvert_GetSignT(NC_HUNDRED_MEGA));
    out.Value("GigaSign", CodeOf(NumberConvert_GetSign(NC_GIGA)));
    out.Value("TeraSign", CodeOf(NumberConvert_GetSign(NC_TERA)));
  });
  if (f.Section("VolumeOver")) {
    f.Integer("Threshold", VolumeOver_GetThreshold, VolumeOver_SetThreshold);
    f.Integer("AlarmThreshold", VolumeOverAlarm_GetThreshold, VolumeOverAlarm_SetThreshold);
    f.Integer("AlarmTickVolume", VolumeOverAlarm_GetTickVolume, VolumeOverAlarm_SetTickVolume);
  }
}

}  // namespace

BOOL LoadFormatSetting(const char* path) {
  PriceFormat_LoadDefault();
  if (!path) return FALSE;
  CVeskSetting file;
  if (!file.LoadFileA(path)) return FALSE;
  FormatFileReader in(file);
  VisitFormatFile(in);
  return TRUE;
}

BOOL SaveFormatSetting(const char* path) {
  if (!path) return FALSE;
  CVeskSetting file;
  FormatFileWriter out(file);
  VisitFormatFile(out);
  return file.SaveFileA(path);
}

}  // namespace VeskUtility
