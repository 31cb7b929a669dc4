#include "LegReportParts.h"

#include <deque>

#include "AccountPanelKit.h"
#include "AccountPanelTables.h"
#include "AccountReportPanel.h"
#include "CVeskDisplay.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRLegInfo.h"

namespace LegReportParts {

using namespace AccountPanelTables;

const AccountPanelShape kShape{60, 30, WM_KORVIX_OTR_ENTRY_INPUT_MODE, false, false, false,
                               kCmdName, kCmdWarning, kCmdExport, kCmdColours, kCmdBack};

void SetupLegStrip(CVeskDisplay& strip, CFont* font) {
  strip.SetFiledSize(2, 6, 1);
  struct LegColumn {
    uint32_t colour;
    DWORD style;
  };
  static const LegColumn kLegColumns[6] = {{180, 0x25}, {318, 0x24}, {298, 0x24},
                                           {318, 0x25}, {318, 0x26}, {318, 0x25}};
  for (unsigned long row = 0; row < 2; ++row)
    for (unsigned long column = 0; column < 6; ++column) {
      strip.SetFieldTextColor(row, column, Palette(kLegColumns[column].colour));
      strip.SetFieldDrawTextStyle(row, column, kLegColumns[column].style);
    }
  strip.SetString(0, 0, "商品一");
  strip.SetString(1, 0, "商品二");
  strip.SetFont(font);
  static const unsigned long kLegWidths[6] = {4, 2, 14, 4, 5, 10};
  strip.SetPercentage(kLegWidths, 6);
}

void ShowLegRows(CVeskDisplay& strip, const SOTRLegInfo (&legs)[2], int part, uint32_t nameColour) {
  const bool firstIsOrder = legs[0].cRecKind == 'O';
  for (unsigned long row = 0; row < 2; ++row) {
    const SOTRLegInfo& leg = legs[row];
    if (part != 1) {
      CString quantity;
      if (leg.nQty > 0) VeskUtility::VolumeFormatA(quantity, static_cast<LONG>(leg.nQty), 0);
      strip.SetString(row, 4, quantity);
      strip.SetFieldTextColor(row, 4, Palette(firstIsOrder ? 298 : (leg.cSide == 'B' ? 30 : 32)));
    }
    if (part != 2) {
      strip.SetString(row, 5, leg.strPrice);
      strip.SetFieldTextColor(row, 5, leg.crPrice);
    }
    if (part == 1 || part == 2) continue;
    strip.SetString(row, 2, leg.strProductName);
    strip.SetFieldTextColor(row, 2, Palette(nameColour));
    strip.SetString(row, 1, leg.strOrderKind);
    strip.SetString(row, 3, leg.strOrderType);
    COLORREF text = 0, back = 0;
    KorvixOTRUtiTools::GetFutureBSColor(leg.cRecKind, leg.cOpenClose, leg.cSide, text, back);
    strip.SetFieldTextColor(row, 3, text);
    strip.SetFieldBkColor(row, 3, back);
  }
}

void AppendChoiceMenus(CMenu& menu, int group, int sort, int currency) {
  const bool tradeOnly = VeskConfig::CGlobalSetting::Instance().GetOTRTradeOnly() != 0;
  std::deque<AccountMenuItem> kinds;
  for (int i = 0; i < 3; ++i)
    kinds.push_back({FutureKindWord(i), kCmdGroupFirst + static_cast<UINT>(i), !tradeOnly || i == 1, group == i});
  AccountPanelKit::AppendSubmenu(menu, "顯示種類", kinds);
  std::deque<AccountMenuItem> sorts;
  const char* const kSortTexts[kSorts] = {"委託書號", "商品+委託書號", "商品+類別+價位", "回報時間"};
  for (int i = 0; i < kSorts; ++i)
    sorts.push_back({kSortTexts[i], kCmdSortFirst + static_cast<UINT>(i), true, sort == i});
  AccountPanelKit::AppendSubmenu(menu, "排序方式", sorts);
  std::deque<AccountMenuItem> currencies;
  for (int i = 0; i < 5; ++i)
    currencies.push_back({CurrencyMenuText(i), kCmdCurrencyFirst + static_cast<UINT>(i), true, currency == i});
  AccountPanelKit::AppendSubmenu(menu, "切換幣別", currencies);
}

}  // namespace LegReportParts
