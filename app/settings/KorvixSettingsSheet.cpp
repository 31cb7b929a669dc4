#include "KorvixSettingsSheet.h"

#include "CAlarmStockSetupPage.h"
#include "CColorSetupBasePage.h"
#include "CF7FieldSetupPages.h"
#include "COTRSetupPage.h"
#include "CFontSetupPage.h"
#include "CFormatSetupPage.h"
#include "CPriceStatusColorAdvancedPage.h"
#include "CPrintSetupPage.h"
#include "CSoundSetupPage.h"
#include "CToolBarMenuSetup.h"
#include "CTradeSetupPages.h"
#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CTreePropSheet.h"
#include "KorvixSettingsFiles.h"
#include "SettingsPage.h"
#include "VeskDataLibLog.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

int g_bSettingsSheetOpen = 0;
int g_bColorSettingChanged = 0;
int g_bFormatSettingChanged = 0;

namespace {

constexpr UINT kSettingsSheetCaption = 155;
const char kSettingsSheetCaptionText[] = "設定";

// The explanatory pages of the tree's inner nodes.
struct SPlainPageRow {
  UINT templateId;
  const char* caption;
};
const SPlainPageRow kPlainPages[] = {{113, "顏色"}, {114, "顏色::狀態顏色"}, {115, "格式"}, {193, "下單"}};
DLGTEMPLATE_TABLE g_plainPageTemplates[sizeof(kPlainPages) / sizeof(kPlainPages[0])];

UINT RegisterPlainPage(UINT templateId) {
  for (size_t i = 0; i < sizeof(kPlainPages) / sizeof(kPlainPages[0]); ++i) {
    if (kPlainPages[i].templateId != templateId) continue;
    if (!g_plainPageTemplates[i].caption) {
      g_plainPageTemplates[i] = {WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 331, 292, kPlainPages[i].caption, 9,
                                 "MS Sans Serif", 400, 0, 1, nullptr, 0};
      Platform::RegisterDialogTemplate(templateId, &g_plainPageTemplates[i]);
    }
  }
  return templateId;
}

// When a page is part of this opening.
enum class PageWhen { Always, QVStyle, OrderTrade, StockTrade, FutureTrade, OrderReport };

struct SSettingsPageRow {
  const char* caption;  // the tree path, by which the start pages are found
  PageWhen when;
  std::function<std::unique_ptr<CPropertyPage>()> make;  // null: no page of this build
};

std::unique_ptr<CPropertyPage> MakePlainPage(UINT templateId) {
  auto page = std::make_unique<CPropertyPage>(RegisterPlainPage(templateId));
  for (const SPlainPageRow& row : kPlainPages) {
    if (row.templateId != templateId) continue;
    SetSettingsPageTitle(*page, row.caption);
  }
  return page;
}

std::function<std::unique_ptr<CPropertyPage>()> ColorPage(const char* className) {
  return [className]() -> std::unique_ptr<CPropertyPage> {
    const SColorPageRow* row = CColorSetupBasePage::FindColorPageRow(className);
    return row ? std::make_unique<CColorSetupBasePage>(*row) : nullptr;
  };
}

std::function<std::unique_ptr<CPropertyPage>()> FormatPage(const char* className) {
  return [className]() -> std::unique_ptr<CPropertyPage> {
    const SFormatPageRow* row = CFormatSetupPage::FindFormatPageRow(className);
    return row ? std::make_unique<CFormatSetupPage>(*row) : nullptr;
  };
}

std::function<std::unique_ptr<CPropertyPage>()> PlainPage(UINT templateId) {
  return [templateId] { return MakePlainPage(templateId); };
}

// Every page of the sheet, in the order it adds them.
const std::vector<SSettingsPageRow>& SettingsPageRows() {
  static const std::vector<SSettingsPageRow> rows = {
      {"顏色", PageWhen::Always, PlainPage(113)},
      {"顏色::狀態顏色", PageWhen::Always, PlainPage(114)},
      {"顏色::狀態顏色::價格狀態", PageWhen::Always, ColorPage("CPriceStatusColorSetupPage")},
      {"顏色::狀態顏色::價格變色方式*", PageWhen::Always, [] { return std::make_unique<CPriceStatusColorAdvancedPage>(); }},
      {"顏色::狀態顏色::內外盤狀態", PageWhen::Always, ColorPage("CInnerOuterVolumeColorSetupPage")},
      {"顏色::狀態顏色::委買委賣狀態", PageWhen::Always, ColorPage("CBidAskColorSetupPage")},
      {"顏色::市場別", PageWhen::Always, ColorPage("CMarketTypeColorSetupPage")},
      {"顏色::欄位", PageWhen::Always, ColorPage("CFieldColorSetupPage")},
      {"顏色::系統", PageWhen::Always, ColorPage("CSystemColorSetupPage")},
      {"顏色::特殊股票", PageWhen::Always, ColorPage("CWarningStockColorSetupPage")},
      {"顏色::委成回", PageWhen::Always, ColorPage("COtrColorSetupPage")},
      {"顏色::警示帳號委成回", PageWhen::QVStyle, ColorPage("CNotifyAccOtrColorSetupPage")},
      {"格式", PageWhen::Always, PlainPage(115)},
      {"格式::價", PageWhen::Always, FormatPage("CPriceFormatSetupPage")},
      {"格式::量", PageWhen::Always, FormatPage("CVolumeFormatSetupPage")},
      {"格式::成交值", PageWhen::Always, FormatPage("CCommaWithDotFormatSetupPage")},
      {"格式::漲跌價", PageWhen::Always, FormatPage("CDiffPriceFormatSetupPage")},
      {"格式::漲跌幅", PageWhen::Always, FormatPage("CPercentWithSignFormatSetupPage")},
      {"格式::振幅", PageWhen::Always, FormatPage("CPercentFormatSetupPage")},
      {"格式::數字(不含千分位)", PageWhen::Always, FormatPage("CNumberFormatSetupPage")},
      {"格式::數字(含千分位)", PageWhen::Always, FormatPage("CCommaFormatSetupPage")},
      {"格式::時間", PageWhen::Always, FormatPage("CTimeFormatSetupPage")},
      {"格式::日期", PageWhen::Always, FormatPage("CDateFormatSetupPage")},
      {"格式::近六筆漲跌符號", PageWhen::Always, FormatPage("CChangeSignFormatSetupPage")},
      {"格式::巨量", PageWhen::Always, [] { return std::make_unique<CVolumeOverSetupPage>(); }},
      {"格式::小數點", PageWhen::Always, [] { return std::make_unique<CDotFormatSetupPage>(); }},
      {"字型設定", PageWhen::Always, [] { return std::make_unique<CFontSetupPage>(); }},
      {"下單", PageWhen::OrderTrade, PlainPage(193)},
      {"下單::通用設定", PageWhen::OrderTrade, [] { return std::make_unique<CTradeGeneralSetupPage>(); }},
      {"下單::現貨", PageWhen::StockTrade, [] { return std::make_unique<CTradeStockSetupPage>(); }},
      {"下單::期權", PageWhen::FutureTrade, [] { return std::make_unique<CTradeFutureSetupPage>(); }},
      {"F7走勢欄位設定", PageWhen::Always, [] { return std::make_unique<CF7FieldSetupPage>(); }},
      {"F7權證欄位設定", PageWhen::Always, [] { return std::make_unique<CF7WFieldSetupPage>(); }},
      {"到價警示設定", PageWhen::Always, [] { return std::make_unique<CAlarmStockSetupPage>(); }},
      {"委託成交回報設定", PageWhen::OrderReport, [] { return std::make_unique<COTRSetupPage>(); }},
      {"工具列選單設定", PageWhen::Always, [] { return std::make_unique<CToolBarMenuSetup>(); }},
      {"聲音設定", PageWhen::Always, [] { return std::make_unique<CSoundSetupPage>(); }},
      {"列印設定", PageWhen::Always, [] { return std::make_unique<CPrintSetupPage>(); }},
  };
  return rows;
}

bool PageWanted(PageWhen when) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  switch (when) {
    case PageWhen::Always: return true;
    case PageWhen::QVStyle: return settings.GetIsQVStyle();
    case PageWhen::OrderTrade: return settings.IsEnableAPOrderTrade();
    case PageWhen::StockTrade: return settings.IsEnableAPOrderTrade() && settings.IsEnableStockTrade();
    case PageWhen::FutureTrade: return settings.IsEnableAPOrderTrade() && settings.IsEnableFutureTrade();
    case PageWhen::OrderReport: return settings.IsEnableAPOTR();
  }
  return false;
}

// The start page of each kind of the sheet.
const char* const kStartPages[] = {"顏色",           "格式::價",       "字型設定",     "下單::通用設定",
                                   "委託成交回報設定", "F7走勢欄位設定", "F7權證欄位設定", "到價警示設定",
                                   "工具列選單設定",   "聲音設定",       "列印設定",     "顏色::委成回"};

}  // namespace

void SendKorvixSettingsNotice(UINT command) {
  if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

const std::vector<SKorvixSettingsCommand>& KorvixSettingsCommands() {
  static const std::vector<SKorvixSettingsCommand> commands = {
      {ID_KORVIX_SETTINGS_COLOR, 0, "顏色設定"},
      {ID_KORVIX_SETTINGS_FORMAT, 1, "格式設定"},
      {ID_KORVIX_SETTINGS_FONT, 2, "字型設定"},
      {ID_KORVIX_SETTINGS_ORDER, 3, "下單設定"},
      {ID_KORVIX_SETTINGS_OTR, 4, "委成回設定"},
      {ID_KORVIX_SETTINGS_F7_FIELD, 5, "F7走勢欄位設定"},
      {ID_KORVIX_SETTINGS_F7W_FIELD, 6, "F7權證欄位設定"},
      {ID_KORVIX_SETTINGS_ALARM, 7, "到價警示設定"},
      {ID_KORVIX_SETTINGS_TOOLBAR, 8, "工具列設定"},
      {ID_KORVIX_SETTINGS_SOUND, 9, "聲音設定"},
      {ID_KORVIX_SETTINGS_PRINT, 10, "列印設定"},
      {ID_KORVIX_SETTINGS_OTR_COLOR, 11, nullptr},
      {ID_KORVIX_SETTINGS_FIRST_PAGE, -1, nullptr},
  };
  return commands;
}

const SKorvixSettingsCommand* FindKorvixSettingsCommand(UINT command) {
  for (const SKorvixSettingsCommand& row : KorvixSettingsCommands())
    if (row.command == command) return &row;
  return nullptr;
}

KorvixSettingsPages BuildKorvixSettingsPages(int kind) {
  KorvixSettingsPages built;
  const char* start = kind >= 0 && kind < static_cast<int>(sizeof(kStartPages) / sizeof(kStartPages[0]))
                          ? kStartPages[kind]
                          : nullptr;
  for (const SSettingsPageRow& row : SettingsPageRows()) {
    if (!row.make || !PageWanted(row.when)) continue;
    std::unique_ptr<CPropertyPage> page = row.make();
    if (!page) continue;
    // A start page this opening lacks leaves the sheet on its first page.
    if (start && CString(row.caption) == start) built.startIndex = static_cast<int>(built.pages.size());
    built.pages.push_back(std::move(page));
  }
  return built;
}

bool RunKorvixSettingsSheet(CWnd* frame, int kind) {
  if (g_bSettingsSheetOpen) return false;
  g_bSettingsSheetOpen = 1;
  {
    KorvixSettingsPages built = BuildKorvixSettingsPages(kind);
    CTreePropSheet sheet(kSettingsSheetCaptionText, frame, static_cast<UINT>(built.startIndex));
    (void)kSettingsSheetCaption;
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
    for (auto& page : built.pages) sheet.AddPage(page.get());
    sheet.SetTreeViewMode(TRUE, TRUE, FALSE);
    auto* app = dynamic_cast<CKorvixApp*>(AfxGetApp());
    if (app) app->HoldSettingsCommands();
    if (sheet.DoModal() == IDOK) {
      if (g_bColorSettingChanged && !SaveColorSettings()) VeskDataLib::WriteMDLibLog(" Update Color setting failed");
      if (g_bFormatSettingChanged && !SaveFormatSettings())
        VeskDataLib::WriteMDLibLog(" Update Format setting failed");
      g_bColorSettingChanged = 0;
      g_bFormatSettingChanged = 0;
    }
    if (::IsWindow(sheet.GetSafeHwnd())) sheet.DestroyWindow();
    // The pages go with this scope, before the held notices go out.
  }
  if (auto* app = dynamic_cast<CKorvixApp*>(AfxGetApp())) app->ReleaseHeldCommands();
  g_bSettingsSheetOpen = 0;
  return true;
}
