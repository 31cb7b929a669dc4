// The format settings store: the options that give every display format its look (zero texts,
// status signs, separators, switches, widths, volume alarm thresholds), their accessors for the
// settings pages, and their settings file ("FormatDefault.ini", then the user's "Format.ini").
// Process-wide; set on the UI thread, read by the formatters on any thread (each setter
// publishes a whole new set at once, so a formatter never sees a half-changed set).
#pragma once

#include "platform/WinTypes.h"

namespace VeskUtility {

// Commodity name
void CommodityNameFormat_EnablePending(int enable);
int CommodityNameFormat_IsEnablePending();

// Price
void PriceFormat_LoadDefault();
void PriceFormat_EnablePrefixSign(int enable);
int PriceFormat_IsShowPrefixSign();
BOOL PriceFormat_SetPrefixSignWidth(int width);
int PriceFormat_GetPrefixSignWidth();
void PriceFormat_EnablePlusMinusSign(int enable);
int PriceFormat_IsShowPlusMinusSign();
BOOL PriceFormat_SetPlusMinusSignWidth(int width);
int PriceFormat_GetPlusMinusSignWidth();
void PriceFormat_SetPrefixSign(const char* ceiling, const char* rises, const char* flat, const char* fall,
                               const char* floor);
const char* PriceFormat_GetCeilingSign();
const char* PriceFormat_GetRisesSign();
const char* PriceFormat_GetFlatSign();
const char* PriceFormat_GetFallSign();
const char* PriceFormat_GetFloorSign();
void PriceFormat_SetPlusMinusSign(const char* plus, const char* minus);
const char* PriceFormat_GetPlusSign();
const char* PriceFormat_GetMinusSign();
void PriceFormat_SetZeroSign(char sign);
char PriceFormat_GetZeroSign();
void PriceFormat_SetNonDealSign(char sign);
char PriceFormat_GetNonDealSign();

// Volume
void VolumeFormat_LoadDefault();
void VolumeFormat_EnableCommaSign(int enable);
int VolumeFormat_IsShowCommaSign();
void VolumeFormat_SetCommaSign(char sign);
char VolumeFormat_GetCommaSign();
void VolumeFormat_SetZeroSign(char sign);
char VolumeFormat_GetZeroSign();

// Trade value (its grouping switch is the volume's)
void CommaFormatWithDot_LoadDefault();
void CommaFormatWithDot_EnableCommaSign(int enable);
int CommaFormatWithDot_IsShowCommaSign();
void CommaFormatWithDot_SetCommaSign(char sign);
char CommaFormatWithDot_GetCommaSign();  // the separator it inserts: the volume's
void CommaFormatWithDot_SetZeroSign(char sign);
char CommaFormatWithDot_GetZeroSign();
void CommaFormatWithDot_SetPlusMinusSign(const char* plus, const char* minus);
const char* CommaFormatWithDot_GetPlusSign();
const char* CommaFormatWithDot_GetMinusSign();

// Price difference
void DiffPriceFormat_LoadDefault();
void DiffPriceFormat_EnablePrefixSign(int enable);
int DiffPriceFormat_IsShowPrefixSign();
void DiffPriceFormat_SetPrefixSign(const char* rises, const char* flat, const char* fall);
const char* DiffPriceFormat_GetRisesSign();
const char* DiffPriceFormat_GetFlatSign();
const char* DiffPriceFormat_GetFallSign();
void DiffPriceFormat_SetZeroSign(char sign);
char DiffPriceFormat_GetZeroSign();

// Percentage with sign
void PercentFormatWithSign_LoadDefault();
void PercentFormatWithSign_EnablePrefixSign(int enable);
int PercentFormatWithSign_IsShowPrefixSign();
void PercentFormatWithSign_EnablePercentSign(int enable);
int PercentFormatWithSign_IsShowPercentSign();
void PercentFormatWithSign_SetPercentSign(char sign);
char PercentFormatWithSign_GetPercentSign();
void PercentFormatWithSign_SetPrefixSign(const char* rises, const char* flat, const char* fall);
const char* PercentFormatWithSign_GetRisesSign();
const char* PercentFormatWithSign_GetFlatSign();
const char* PercentFormatWithSign_GetFallSign();
void PercentFormatWithSign_SetZeroSign(char sign);
char PercentFormatWithSign_GetZeroSign();

// Percentage
void PercentFormat_LoadDefault();
void PercentFormat_EnablePercentSign(int enable);
int PercentFormat_IsShowPercentSign();
void PercentFormat_SetPercentSign(char sign);
char PercentFormat_GetPercentSign();
void PercentFormat_SetZeroSign(char sign);
char PercentFormat_GetZeroSign();

// Number
void NumberFormat_LoadDefault();
void NumberFormat_SetZeroSign(char sign);
char NumberFormat_GetZeroSign();

// Comma
void CommaFormat_LoadDefault();
void CommaFormat_EnableCommaSign(int enable);
int CommaFormat_IsShowCommaSign();
void CommaFormat_SetCommaSign(char sign);
char CommaFormat_GetCommaSign();
void CommaFormat_SetZeroSign(char sign);
char CommaFormat_GetZeroSign();
void CommaFormat_SetPlusMinusSign(const char* plus, const char* minus);
const char* CommaFormat_GetPlusSign();
const char* CommaFormat_GetMinusSign();

// Time and date
void TimeFormat_LoadDefault();
void TimeFormat_SetSplitSign(char sign);
char TimeFormat_GetSplitSign();
void DateFormat_LoadDefault();
void DateFormat_SetSplitSign(char sign);
char DateFormat_GetSplitSign();

// Change sign
void ChangeSignFormat_LoadDefault();
void ChangeSignFormat_SetSign(char rises, char flat, char fall);
char ChangeSignFormat_GetRisesSign();
char ChangeSignFormat_GetFlatSign();
char ChangeSignFormat_GetFallSign();

// Volume alarm
void VolumeOver_LoadDefault();
void VolumeOver_SetThreshold(LONG threshold);
LONG VolumeOver_GetThreshold();
void VolumeOverAlarm_SetThreshold(LONG threshold);
LONG VolumeOverAlarm_GetThreshold();
void VolumeOverAlarm_SetTickVolume(LONG volume);
LONG VolumeOverAlarm_GetTickVolume();
BOOL IsVolumeOver(LONG volume);
BOOL IsVolumeOver(int64_t volume);
BOOL IsAlarmVolumeOver(LONG volume);
BOOL IsAlarmTickVolumn(int64_t volume);

// Account text: which parts are joined (bit 1 first, 2 second, 4 third) and their delimiter
enum EAccountFormatType { AFT_FIRST = 1, AFT_SECOND = 2, AFT_THIRD = 4, AFT_ALL = 7 };
void AccountFormat_LoadDefault();
void AccountFormat_SetFormatType(int type);
int AccountFormat_GetFormatType();
char AccountFormat_GetDelimitSign();

// Module code
char ModuleIdFormat_GetPrefixSign();

// The settings file. Loading first restores the price defaults, so a file without [Price]
// leaves the built-in price look, not an earlier file's.
BOOL LoadFormatSetting(const char* path);
BOOL SaveFormatSetting(const char* path);

}  // namespace VeskUtility
