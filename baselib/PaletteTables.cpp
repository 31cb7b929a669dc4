#include "PaletteTables.h"

namespace PaletteTables {

const NamedColor kLayoutItems[kLastLayoutItem] = {
    {"HeaderText", 0x000000},  // 1
    {"HeaderBk", 0xFFFFFF},  // 2
    {"ReportLightBk", 0xFFFFFF},  // 3
    {"ReportBk", 0xFFF3E8},  // 4
    {"Text", 0x000000},  // 5
    {"GridLine", 0x333333},  // 6
    {"CursorLine", 0x33CCFF},  // 7
    {"QueryLine", 0xFFFFFF},  // 8
    {"Curve", 0x00FFFF},  // 9
    {"BidCurve", 0x0000FF},  // 10
    {"AskCurve", 0x00FF00},  // 11
    {"TradeCurve", 0xFFFF00},  // 12
    {"Bar", 0x6666FF},  // 13
    {"Bar1", 0x6666FF},  // 14
    {"Bar2", 0xFFFFFF},  // 15
    {"Bar3", 0x00FF00},  // 16
    {"ChartVolume", 0x00FFFF},  // 17
    {"ChartValue", 0x6666FF},  // 18
    {"XLine", 0x666666},  // 19
    {"XGridText", 0x666666},  // 20
    {"YLine", 0x666666},  // 21
    {"YGridText", 0x666666},  // 22
    {"YMaxText", 0x0000FF},  // 23
    {"YMidText", 0xFFFF00},  // 24
    {"YMinText", 0x00FF00},  // 25
    {"TAText", 0xFFFFFF},  // 26
    {"TABound", 0xFFFFFF},  // 27
    {"TAGrid", 0x373737},  // 28
    {"TAFocusArea", 0x0000FF},  // 29
    {"TAQueryLine", 0x00AAFF},  // 30
    {"TADrawingLine", 0xFFFFFF},  // 31
    {"TAK_Falls", 0x00FF80},  // 32
    {"TAK_UnChg", 0xFFFFFF},  // 33
    {"TAK_Rises", 0x021AEA},  // 34
    {"TAK_Avg1", 0xFFFF00},  // 35
    {"TAK_Avg2", 0x00FFFF},  // 36
    {"TAK_Avg3", 0x00FF80},  // 37
    {"TAK_Avg4", 0xFF00FF},  // 38
    {"TAK_Avg5", 0xFF8000},  // 39
    {"TAK_Avg6", 0x0000FF},  // 40
    {"TAK_Cph", 0xFFFFFF},  // 41
    {"TAK_Cpl", 0xFFFFFF},  // 42
    {"TAVOL_Avg1", 0xFFFF00},  // 43
    {"TAVOL_Avg2", 0x80FFFF},  // 44
    {"TAVOL_Avg3", 0x40FF00},  // 45
    {"TAVOL_Rises", 0x021AEA},  // 46
    {"TAVOL_UnChg", 0xFFFFFF},  // 47
    {"TAVOL_Falls", 0x00FF80},  // 48
    {"TARSI_Avg1", 0x00FFFF},  // 49
    {"TARSI_Avg2", 0xFFFF00},  // 50
    {"TARSI_Avg3", 0x40FF00},  // 51
    {"TABIAS_Avg1", 0xFFFFFF},  // 52
    {"TABIAS_Avg2", 0xFFFF00},  // 53
    {"TABIAS_Avg3", 0x0000FF},  // 54
    {"TAAR_Avg1", 0x00FFFF},  // 55
    {"TAAR_Avg2", 0xFFFF00},  // 56
    {"TAAR_Avg3", 0x40FF00},  // 57
    {"TAMTM_Avg1", 0x00FFFF},  // 58
    {"TAMTM_Avg2", 0xFFFF00},  // 59
    {"TAMTM_Avg3", 0xFF00FF},  // 60
    {"TAMTM1_Param", 0x00FFFF},  // 61
    {"TAMTM1_Avg", 0xFFFF00},  // 62
    {"TAQTYN_Falls", 0x00FF80},  // 63
    {"TAQTYN_UnChg", 0xFFFFFF},  // 64
    {"TAQTYN_Rises", 0x021AEA},  // 65
    {"TAQTYN_Avg1", 0x00FFFF},  // 66
    {"TAQTYN_Avg2", 0x19FF00},  // 67
    {"TAQTYN_Avg3", 0xFF00FF},  // 68
    {"TAQTYR_Avg1", 0x80FFFF},  // 69
    {"TASNET_Falls", 0x00FF80},  // 70
    {"TASNET_Rises", 0x000080},  // 71
    {"TAMBS_Cb", 0x80FFFF},  // 72
    {"TAMBS_Cs", 0x0CFF00},  // 73
    {"TAMBS_Cbs", 0xFF80FF},  // 74
    {"TAQTY_Falls", 0x00FF80},  // 75
    {"TAQTY_UnChg", 0xFFFFFF},  // 76
    {"TAQTY_Rises", 0x021AEA},  // 77
    {"TASMP_Avg1", 0x80FF00},  // 78
    {"TADMI_Falls", 0x06FF00},  // 79
    {"TADMI_Rises", 0x0000FF},  // 80
    {"TADMI_Adx", 0xFF8000},  // 81
    {"TADMI_Adxr", 0xE925E3},  // 82
    {"TAMNET_Falls", 0xFF8080},  // 83
    {"TAMNET_Rises", 0xFF8000},  // 84
    {"TAM3_Avg1", 0xFFFF00},  // 85
    {"TAM3_Avg2", 0xFF00FF},  // 86
    {"TAM3_Avg3", 0x0080FF},  // 87
    {"TAM3_Avg4", 0xC0C0C0},  // 88
    {"TAM3_AvgT", 0x00FFFF},  // 89
    {"TAM3_Close", 0x00FF80},  // 90
    {"TAM3_Falls", 0xFFFFFF},  // 91
    {"TAM3_Rises", 0x0000FF},  // 92
    {"TATAPI_Avg1", 0xFFFF00},  // 93
    {"TAKD_K", 0x00FFFF},  // 94
    {"TAKD_D", 0xFFFF00},  // 95
    {"TAKD_J", 0xFF8000},  // 96
    {"TAKD_KSubD", 0x00FF80},  // 97
    {"TAKD_3KSub2D", 0xFF8000},  // 98
    {"TAKD_RSV", 0x0061F2},  // 99
    {"TAKD_3DSub2K", 0xFF00FF},  // 100
    {"TAMACD_Cdif", 0xFFFF00},  // 101
    {"TAMACD_Cdmd", 0x008000},  // 102
    {"TAMACD_Cdmu", 0x0000FF},  // 103
    {"TAMACD_Avg1", 0x40FF00},  // 104
    {"TAMACD_Avg2", 0xFF00FF},  // 105
    {"TAMACD_Cmacd", 0x00FFFF},  // 106
    {"TAOBV_Avg1", 0x008000},  // 107
    {"TAOBV_Avg2", 0xFFFF00},  // 108
    {"TAOBV_Avg3", 0x40FF00},  // 109
    {"TASVP_Avg1", 0x4080FF},  // 110
    {"TADB_Avg1", 0xFFFF00},  // 111
    {"TADB_Avg2", 0x00FFFF},  // 112
    {"TAMSP_Avg1", 0x80FFFF},  // 113
    {"TAMST_Avg1", 0xFFFF00},  // 114
    {"TAMVP_Avg1", 0x8000FF},  // 115
    {"TAVR_Avg1", 0xFFFF00},  // 116
    {"TAVR_Avg2", 0x00FFFF},  // 117
    {"TAVR_Avg3", 0xFF00FF},  // 118
    {"TATOWER_Falls", 0xFFFFFF},  // 119
    {"TATOWER_Rises", 0x0000FF},  // 120
    {"TAARMAR_Ca", 0x00FFFF},  // 121
    {"TAARMAR_Ar", 0x00001A},  // 122
    {"TAARMAR_Avg1", 0xFFFF00},  // 123
    {"TAARMAR_Avg2", 0xFF00FF},  // 124
    {"TAARMAR_Avg3", 0xC0C0C0},  // 125
    {"TAWMS_Avg1", 0xFFFF00},  // 126
    {"TAWMS_Avg2", 0x00FFFF},  // 127
    {"TAWMS_Avg3", 0xFF00FF},  // 128
    {"TAREA_Avg1", 0xFF80FF},  // 129
    {"TASSHN_Falls", 0x00FF00},  // 130
    {"TASSHN_Rises", 0x0000FF},  // 131
    {"TASSHP_Avg1", 0xFFFFFF},  // 132
    {"TAMSHP_Avg1", 0xFFFFFF},  // 133
    {"TASSHR_Avg1", 0x00FFFF},  // 134
    {"TAARBR_Avg1", 0x00FFFF},  // 135
    {"TAARBR_Avg2", 0xFFFF00},  // 136
    {"TACDP_Ccdp", 0xFFFF00},  // 137
    {"TACDP_Cnh", 0x0000FF},  // 138
    {"TACDP_Cnl", 0xFF00FF},  // 139
    {"TACDP_Cah", 0x00FFFF},  // 140
    {"TACDP_Cal", 0x40FF00},  // 141
    {"TAMSHN_Falls", 0xFFFFFF},  // 142
    {"TAMSHN_Rises", 0x0000FF},  // 143
    {"TASBS_Cb", 0x80FFFF},  // 144
    {"TASBS_Cs", 0xFF8000},  // 145
    {"TASBS_Cbs", 0x8000FF},  // 146
    {"TAMSHR_Avg1", 0x00FFFF},  // 147
    {"TAPSY_Avg1", 0x00FFFF},  // 148
    {"TAPSY_Avg2", 0xFFFF00},  // 149
    {"TAPSY_Avg3", 0xFF00FF},  // 150
    {"TATSAR_Avg1", 0x00FF00},  // 151
    {"TAFDV_Falls", 0xFFFFFF},  // 152
    {"TAFDV_Rises", 0x0000FF},  // 153
    {"TAEDV_Falls", 0xFFFFFF},  // 154
    {"TAEDV_Rises", 0x0000FF},  // 155
    {"TADDV_Falls", 0xFFFFFF},  // 156
    {"TADDV_Rises", 0x0000FF},  // 157
    {"TATDV_Falls", 0xFFFFFF},  // 158
    {"TATDV_Rises", 0x0000FF},  // 159
    {"TAMDV_Falls", 0xFFFFFF},  // 160
    {"TAMDV_Rises", 0x0000FF},  // 161
    {"TADBLINE_Avg1", 0x00FF00},  // 162
    {"TADBLINE_Avg2", 0xFF8000},  // 163
    {"TASAR_FAlls", 0x00FF80},  // 164
    {"TASAR_UnChg", 0xFFFFFF},  // 165
    {"TASAR_Rises", 0x021AEA},  // 166
    {"TASAR_Sign", 0xFFFFFF},  // 167
    {"TAADLINE_AD", 0x00FFFF},  // 168
    {"TAADX_ADX", 0xFFFF00},  // 169
    {"TACCI_CCI", 0x00FFFF},  // 170
    {"TATR_TR", 0x00FFFF},  // 171
    {"TAATR_ATR", 0x00FFFF},  // 172
    {"TAPVI_PVI", 0x00FFFF},  // 173
    {"TANVI_NVI", 0x00FFFF},  // 174
    {"TAOBP_OBP", 0x00FFFF},  // 175
    {"TAMFI_MFI", 0x00FFFF},  // 176
    {"TAPMAO_PMAO", 0x00FFFF},  // 177
    {"TAEH_EH", 0x00FFFF},  // 178
    {"TADH_DH", 0x00FFFF},  // 179
    {"TATFH_TFH", 0x00FFFF},  // 180
    {"TAMLA_MLA", 0x00FFFF},  // 181
    {"TAMLA_MKR", 0x00FFFF},  // 182
    {"TAMUR_MUR", 0x00FFFF},  // 183
    {"TASUR_SUR", 0x00FFFF},  // 184
    {"TAOIN_OIN", 0x00FFFF},  // 185
    {"TADP_Rises", 0x0000FF},  // 186
    {"TADP_Falls", 0xFFFFFF},  // 187
    {"TABBSC_Rises", 0x0000FF},  // 188
    {"TABBSC_Falls", 0xFFFFFF},  // 189
    {"TABBSC_Buy", 0xFFFF00},  // 190
    {"TABBSC_Sell", 0x00FFFF},  // 191
    {"TAClose_Falls", 0xFF8080},  // 192
    {"TAClose_Rises", 0x0000FF},  // 193
    {"TAClose_Avg1", 0xFFFF00},  // 194
    {"TAClose_Avg2", 0x00FFFF},  // 195
    {"TAClose_Avg3", 0x00FF80},  // 196
    {"TAClose_Avg4", 0xFF00FF},  // 197
    {"TAClose_Avg5", 0xFF8000},  // 198
    {"TAClose_Avg6", 0x0080FF},  // 199
};

// The default layout follows the user's palette: these entries stand in for items 1 to 31.
const int16_t kDefaultLayoutEntry[32] = {
    -1,                                                 // 0: no item
    262, 263, 177, 177, 180, 258, 240, 298, 306, 268,  // 1 to 10
    270, 272, 320, 274, 276, 278, 278, 266, 302, 180,  // 11 to 20
    302, 180, 318, 180, 310, 298, 298, 336, 318, 338,  // 21 to 30
    298,                                                // 31
};

const char* const kStyleNames[kStyleCount] = {"MenuText",        "MenuBk",       "ButtonText",
                                              "ButtonBk",        "ShinyButtonText", "ShinyButtonBk"};

const OldIndicatorKey kOldIndicatorKeys[kOldIndicatorKeyCount] = {
    {32, "K", "cd"},
    {33, "K", "cm"},
    {34, "K", "cu"},
    {35, "K", "c1"},
    {36, "K", "c2"},
    {37, "K", "c3"},
    {38, "K", "c4"},
    {39, "K", "c5"},
    {40, "K", "c6"},
    {41, "K", "cph"},
    {42, "K", "cpl"},
    {43, "VOL", "c1"},
    {44, "VOL", "c2"},
    {45, "VOL", "c3"},
    {46, "VOL", "cu"},
    {47, "VOL", "cm"},
    {48, "VOL", "cd"},
    {49, "RSI", "c1"},
    {50, "RSI", "c2"},
    {51, "RSI", "c3"},
    {52, "BIAS", "c1"},
    {53, "BIAS", "c2"},
    {54, "BIAS", "c3"},
    {55, "AR", "c1"},
    {56, "AR", "c2"},
    {57, "AR", "c3"},
    {58, "MTM", "c1"},
    {59, "MTM", "c2"},
    {60, "MTM", "c3"},
    {63, "QTYN", "cd"},
    {64, "QTYN", "cm"},
    {65, "QTYN", "cu"},
    {66, "QTYN", "c1"},
    {67, "QTYN", "c2"},
    {68, "QTYN", "c3"},
    {69, "QTYR", "c1"},
    {70, "SNET", "cd"},
    {71, "SNET", "cu"},
    {72, "MBS", "cb"},
    {73, "MBS", "cs"},
    {74, "MBS", "cbs"},
    {75, "QTY", "cd"},
    {76, "QTY", "cm"},
    {77, "QTY", "cu"},
    {78, "SMP", "c1"},
    {79, "DMI", "cd"},
    {80, "DMI", "cu"},
    {83, "MNET", "cd"},
    {84, "MNET", "cu"},
    {85, "M3", "c1"},
    {86, "M3", "c2"},
    {87, "M3", "c3"},
    {88, "M3", "c4"},
    {89, "M3", "ct"},
    {90, "M3", "cc"},
    {91, "M3", "cd"},
    {92, "M3", "cu"},
    {93, "TAPI", "c1"},
    {94, "KD", "K"},
    {95, "KD", "D"},
    {96, "KD", "J"},
    {97, "KD", "K-D"},
    {100, "KD", "3D-2K"},
    {99, "KD", "RSV"},
    {98, "KD", "3K-2D"},
    {101, "MACD", "cdif"},
    {102, "MACD", "cdmd"},
    {103, "MACD", "cdmu"},
    {104, "MACD", "c1"},
    {105, "MACD", "c2"},
    {106, "MACD", "cmacd"},
    {107, "OBV", "c1"},
    {108, "OBV", "c2"},
    {109, "OBV", "c3"},
    {110, "SVP", "c1"},
    {113, "MSP", "c1"},
    {114, "MST", "c1"},
    {115, "MVP", "c1"},
    {116, "VR", "c1"},
    {117, "VR", "c2"},
    {118, "VR", "c3"},
    {119, "TOWER", "cd"},
    {120, "TOWER", "cu"},
    {121, "ARMAR", "ca"},
    {122, "ARMAR", "ar"},
    {123, "ARMAR", "c1"},
    {124, "ARMAR", "c2"},
    {125, "ARMAR", "c3"},
    {126, "WMS", "c1"},
    {127, "WMS", "c2"},
    {128, "WMS", "c3"},
    {129, "REA", "c1"},
    {130, "SSHN", "cd"},
    {131, "SSHN", "cu"},
    {132, "SSHP", "c1"},
    {133, "MSHP", "c1"},
    {134, "SSHR", "c1"},
    {135, "ARBR", "c1"},
    {136, "ARBR", "c2"},
    {137, "CDP", "ccdp"},
    {138, "CDP", "cnh"},
    {139, "CDP", "cnl"},
    {140, "CDP", "cah"},
    {141, "CDP", "cal"},
    {142, "MSHN", "cd"},
    {143, "MSHN", "cu"},
    {144, "SBS", "cb"},
    {145, "SBS", "cs"},
    {146, "SBS", "cbs"},
    {147, "MSHR", "c1"},
    {148, "PSY", "c1"},
    {149, "PSY", "c2"},
    {150, "PSY", "c3"},
    {151, "TSAR", "c1"},
    {152, "FDV", "cd"},
    {153, "FDV", "cu"},
    {154, "EDV", "cd"},
    {155, "EDV", "cu"},
    {156, "DDV", "cd"},
    {157, "DDV", "cu"},
    {158, "TDV", "cd"},
    {159, "TDV", "cu"},
    {160, "MDV", "cd"},
    {161, "MDV", "cu"},
    {162, "DBLINE", "c1"},
    {163, "DBLINE", "c2"},
    {188, "BBSC", "cu"},
    {189, "BBSC", "cd"},
    {190, "BBSC", "cb"},
    {191, "BBSC", "cs"},
    {193, "CloseLine", "cl1"},
    {192, "CloseLine", "cl2"},
    {194, "CloseLine", "c1"},
    {195, "CloseLine", "c2"},
    {196, "CloseLine", "c3"},
    {197, "CloseLine", "c4"},
    {198, "CloseLine", "c5"},
    {199, "CloseLine", "c6"},
};

}  // namespace PaletteTables
