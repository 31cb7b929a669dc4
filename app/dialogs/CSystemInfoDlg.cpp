#include "CSystemInfoDlg.h"

#include "CGlobalSetting.h"
#include "CKorvixApp.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Dialog.h"
#include "LoginInfo.h"
#include "VeskDataInterface.h"
#include "DateTimeTextFormat.h"
#include "VeskSystemInfo.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kSystemInfoItems[] = {
    {"SysTabControl32", "", CSystemInfoDlg::IDC_TABS, 7, 7, 241, 15,
     WS_VISIBLE | WS_TABSTOP | TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH, 0},
    {"SysListView32", "", CSystemInfoDlg::IDC_LIST, 7, 21, 241, 150, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 0},
};
const DLGTEMPLATE_TABLE kSystemInfoTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, WS_EX_TOPMOST, 0, 0, 255, 178, "系統資訊", 8,
    "MS Shell Dlg", 400, 0, 1, kSystemInfoItems, static_cast<int>(sizeof(kSystemInfoItems) / sizeof(kSystemInfoItems[0]))};

const char* const kSystemInfoTabs[] = {"系統資訊", "主機資訊", "下單相關", "市場資訊"};

// The device-list flags and properties the hardware rows ask with.
constexpr DWORD kSystemInfoDigcfPresent = 0x2;
constexpr DWORD kSystemInfoDigcfDeviceInterface = 0x10;
constexpr DWORD kSystemInfoSpdrpDeviceDesc = 0x0;
constexpr DWORD kSystemInfoSpdrpFriendlyName = 0xC;

using SystemInfoRows = std::vector<std::pair<CString, CString>>;

// The content of a source that reports success, else empty.
template <class Source>
CString SystemInfoValue(Source source) {
  CString text;
  return source(text) ? text : CString();
}

CString SystemInfoYesNo(BOOL on) { return on ? "Y" : "N"; }

CString SystemInfoSpan(const char* begin, const char* end) {
  CString text;
  text.Format(" %s ~ %s", begin ? begin : "", end ? end : "");
  return text;
}

void SystemInfoComputerRows(SystemInfoRows& rows) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  CString version;
  version.Format("v. %s ", s.GetVerInfoVersion() ? s.GetVerInfoVersion() : "");
  rows.push_back({"版號", version});
  rows.push_back({"語系", SystemInfoValue([](CString& t) { return VeskUtility::GetLang(t); })});
  int width = 0, height = 0;
  CString screen;
  if (VeskUtility::GetScreenCoordinate(width, height)) screen.Format("%dx%d", width, height);
  rows.push_back({"解析度", screen});
  rows.push_back({"作業系統", SystemInfoValue([](CString& t) { return VeskUtility::GetOS(t); })});
  // Windows 6.0 and later: the shell's administrator question.
  if (VeskUtility::CheckWindowsVersion(6, 0, 0, 0, VER_GREATER_EQUAL, 0)) rows.push_back({"UAC", VeskUtility::IsAdminRunning() ? "關閉" : "開啟"});
  rows.push_back({"使用者名稱", SystemInfoValue([](CString& t) { return VeskUtility::GetCurrentUserName(t); })});
  rows.push_back({"系統權限", SystemInfoValue([](CString& t) { return VeskUtility::GetAuthorityDescription(t); })});
  rows.push_back({"IE版本", SystemInfoValue([](CString& t) { return VeskUtility::GetIEVersion(t); })});
  rows.push_back({"預設瀏覽器", SystemInfoValue([](CString& t) { return VeskUtility::GetDefaultBrowser(t); })});
  rows.push_back({"OneDrive", SystemInfoValue([](CString& t) { return VeskUtility::GetOneDriveMode(t); })});
  rows.push_back({"DPI", SystemInfoValue([](CString& t) { return VeskUtility::GetDPI(t); })});
  CString update;
  if (VeskUtility::GetLastUpdateTime(update)) update.Format("自動更新 %s ", CString(update).GetString());
  else update.Empty();
  rows.push_back({"Windows Update", update});
  CString download;
  if (VeskUtility::GetLastDownloadTime(download)) download.Format("下載更新 %s ", CString(download).GetString());
  else download.Empty();
  rows.push_back({"Windows Update", download});
  rows.push_back({"開機時間", SystemInfoValue([](CString& t) { return VeskUtility::GetBootTime(t); })});
  CString cpu = SystemInfoValue([](CString& t) { return VeskUtility::GetProcessorName(t); });
  cpu.TrimLeft();
  rows.push_back({"CPU名稱", cpu});
  CString total, available, used;
  VeskUtility::GetTotalRAM(total, available, used);
  rows.push_back({"總記憶體", total});
  rows.push_back({"未使用記憶體", available});
  rows.push_back({"已使用記憶體", used});
  rows.push_back({"IP位址", SystemInfoValue([](CString& t) { return VeskUtility::GetIP(t); })});
  rows.push_back({"網卡MAC", SystemInfoValue([](CString& t) { return VeskUtility::GetMAC(t); })});
  rows.push_back({"網路卡型號", SystemInfoValue([](CString& t) { return VeskUtility::GetDescriptionName(t); })});
  rows.push_back({"硬碟機", SystemInfoValue([](CString& t) {
                    return VeskUtility::GetPCINFO(VeskUtility::GUID_DEVINTERFACE_DISK_CLASS,
                                                  kSystemInfoDigcfPresent | kSystemInfoDigcfDeviceInterface,
                                                  kSystemInfoSpdrpFriendlyName, t);
                  })});
  rows.push_back({"顯示卡", SystemInfoValue([](CString& t) {
                    return VeskUtility::GetPCINFO(VeskUtility::GUID_DISPLAY_CLASS, kSystemInfoDigcfPresent,
                                                  kSystemInfoSpdrpDeviceDesc, t);
                  })});
}

void SystemInfoHostRows(SystemInfoRows& rows) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  if (!s.IsDoGetDataSourceProfile()) {
    CString source = s.GetUpgrexSource();
    if (source.IsEmpty()) source = "(請用新的安裝檔[2015.11後]進行安裝。)";
    rows.push_back({"Upgrex來源", source});
  }
  rows.push_back({"報價主機", s.GetPushName()});
  CString ta;
  ta.Format("%s(%s)", s.GetTAServerAddress(), s.GetTAServerName());
  rows.push_back({"TA主機", ta});
  rows.push_back({"盤後資料主機", s.GetWebServerIP()});
  rows.push_back({"委成回主機", s.GetOTRServerAddress()});
  if (s.IsEnableOTRPage()) rows.push_back({"現貨商代號(委回)", s.GetStockBrokerID()});
  if (s.IsEnableFOOTRPage()) rows.push_back({"期貨商代號(委回)", s.GetFutureBrokerID()});
  rows.push_back({"模式", s.IsDoGetDataSourceProfile() ? "單機版" : "券商版"});
  rows.push_back({"資訊帳號", VeskConfig::GetLoginCalvenorID()});
  rows.push_back({"CTI", SystemInfoYesNo(s.IsEnableCTI())});
  if (s.IsEnableCTI()) rows.push_back({"CTI路徑", s.GetCTIPath()});
}

void SystemInfoOrderRows(SystemInfoRows& rows) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  CString error;
  const bool failed = s.GetTradeErrMsg(error) != FALSE;
  rows.push_back({"下單設定", failed ? error : CString("檔案正確")});
  if (!failed) {
    auto* app = dynamic_cast<CKorvixApp*>(AfxGetApp());
    rows.push_back({"CFG檔位置", app ? app->GetPravexCfgPath() : CString()});
  }
  rows.push_back({"現貨下單", SystemInfoYesNo(s.IsEnableStockTrade())});
  rows.push_back({"現沖賣出", SystemInfoYesNo(s.IsEnableDayTradeSell())});
  if (s.IsEnableStockTrade()) {
    rows.push_back({"現貨商代號", s.GetBrkId()});
    rows.push_back({"現貨檢查碼", s.GetOTRIsEnableCheckSum() ? "需要輸入" : "不需要輸入"});
    rows.push_back({"現貨下單主機", s.GetTradeHost()});
    rows.push_back({"現貨下單時間", SystemInfoSpan(s.GetTradingTimeBeginSpot(), s.GetTradingTimeEndSpot())});
    rows.push_back({"盤後下單時間", SystemInfoSpan(s.GetTradingTimeBeginAfterHours(), s.GetTradingTimeEndAfterHours())});
    rows.push_back({"零股下單時間", SystemInfoSpan(s.GetTradingTimeBeginOddLot(), s.GetTradingTimeEndOddLot())});
  }
  rows.push_back({"期貨下單", SystemInfoYesNo(s.IsEnableFutureTrade())});
  if (s.IsEnableFutureTrade()) {
    rows.push_back({"期貨商代號", s.GetFutBrkId()});
    const CString host = s.GetFutureTradeHostIp() ? s.GetFutureTradeHostIp() : "";
    const int port = s.GetFutureTradeHostPort();
    CString text;
    if (host.IsEmpty())
      text = "( 無設定 IP )";
    else if (port == 0)
      text.Format("%s ( 無設定 port )", host.GetString());
    else
      text.Format("%s:%d", host.GetString(), port);
    rows.push_back({"期貨下單主機", text});
    rows.push_back({"期貨下單時間", SystemInfoSpan(s.GetTradingTimeBeginFuture(), s.GetTradingTimeEndFuture())});
    rows.push_back({"選擇權下單時間", SystemInfoSpan(s.GetTradingTimeBeginOption(), s.GetTradingTimeEndOption())});
    rows.push_back({"期貨併點檢查碼", s.GetOTRFutuMerge() ? "開啟" : "關閉"});
  }
  rows.push_back({"興櫃下單", SystemInfoYesNo(s.IsEnableREGTrade())});
  if (s.IsEnableREGTrade()) {
    rows.push_back({"興櫃下單主機", s.GetREGTradeHostIp()});
    rows.push_back({"興櫃下單時間", SystemInfoSpan(s.GetTradingTimeBeginREG(), s.GetTradingTimeEndREG())});
  }
}

void SystemInfoMarketRows(SystemInfoRows& rows) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  const struct {
    const char* name;
    int market;
    BOOL shown;
  } markets[] = {
      {"集中", 5, TRUE},
      {"店頭", 6, TRUE},
      {"興櫃", 7, s.IsEnableREGPanel()},
      {"集中‧盤中零股", 8, s.IsEnableTWODDPanel()},
      {"店頭‧盤中零股", 9, s.IsEnableTWODDPanel()},
      {"期貨", 10, TRUE},
      {"選擇權", 11, TRUE},
      {"價差", 12, TRUE},
      {"期貨盤後", 13, s.IsEnableTWF2Panel()},
      {"選擇權盤後", 14, s.IsEnableTWF2Panel()},
      {"價差盤後", 15, s.IsEnableTWF2Panel()},
      {"港股", 17, s.IsEnableHKPanel()},
      {"滬股", 19, s.IsEnableSHPanel()},
      {"深股", 21, s.IsEnableSZPanel()},
  };
  for (const auto& market : markets) {
    if (!market.shown) continue;
    LONG date = 0;
    CString text;
    if (VeskDataLib::QueryMarketProfile(market.market, 0, &date)) {
      WORD year = 0;
      BYTE month = 0, day = 0;
      VeskUtility::DateToByte(date, year, month, day);
      text.Format("%04d/%02d/%02d", year, month, day);
    }
    rows.push_back({market.name, text});
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabChange)
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<CSystemInfoDlg>(kSystemInfoTemplate), parent) {}

void CSystemInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TABS, m_tabs);
  DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CSystemInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) m_tabs.InsertItem(i, kSystemInfoTabs[i]);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    m_tabs.SetSelectedFontColor(palette->GetColor(322));
  m_tabs.SetCurSel(0);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_list.InsertColumn(0, "項目", LVCFMT_CENTER, 100);
  m_list.InsertColumn(1, "內容", LVCFMT_LEFT, 230);
  FillTab(eSystemTab);
  return TRUE;
}

std::vector<std::pair<CString, CString>> CSystemInfoDlg::BuildRows(int tab) {
  SystemInfoRows rows;
  switch (tab) {
    case eSystemTab: SystemInfoComputerRows(rows); break;
    case eHostTab: SystemInfoHostRows(rows); break;
    case eOrderTab: SystemInfoOrderRows(rows); break;
    case eMarketTab: SystemInfoMarketRows(rows); break;
    default: break;
  }
  return rows;
}

void CSystemInfoDlg::FillTab(int tab) {
  m_list.DeleteAllItems();
  for (const auto& [item, content] : BuildRows(tab)) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), item);
    m_list.SetItemText(row, 1, content);
  }
}

std::vector<std::pair<CString, CString>> CSystemInfoDlg::GetRows() const {
  SystemInfoRows rows;
  for (int i = 0; i < m_list.GetItemCount(); ++i) rows.push_back({m_list.GetItemText(i, 0), m_list.GetItemText(i, 1)});
  return rows;
}

void CSystemInfoDlg::OnTabChange(NMHDR*, LRESULT* pResult) {
  FillTab(m_tabs.GetCurSel());
  if (pResult) *pResult = 0;
}
