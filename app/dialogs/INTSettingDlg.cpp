#include "INTSettingDlg.h"

#include <algorithm>

#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "platform/Dialog.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kINTSettingItems[] = {
    {"ListBox", "", INTSettingDlg::IDC_LIST, 7, 7, 129, 204, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    {"Static", "滑鼠點選拖動交換順序", static_cast<UINT>(-1), 7, 216, 129, 10, WS_VISIBLE | SS_CENTER, 0},
    {"Button", "確定", IDOK, 7, 236, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "載入預設", INTSettingDlg::IDC_LOAD_DEFAULT, 51, 236, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", "離開", IDCANCEL, 96, 236, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kINTSettingTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 143, 258, "國際指數順序設定", 10, "新細明體",
    400, 0, 1, kINTSettingItems, static_cast<int>(sizeof(kINTSettingItems) / sizeof(kINTSettingItems[0]))};

const char kINTSettingSection[] = "F10";
const char kINTSettingKey[] = "INT_ORDER";
constexpr uint32_t kINTSettingNoId = 0xFFFFFFFFu;

bool INTSettingEntryOf(uint32_t id, INTSettingDlg::SIndexEntry& entry) {
  if (id == kINTSettingNoId || id == 0) return false;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return false;
  entry.strSymbol = commodity->GetSymbol();
  entry.strName = commodity->GetName();
  entry.uCommodityId = id;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(INTSettingDlg, CDialog)
  ON_BN_CLICKED(IDC_LOAD_DEFAULT, OnLoadDefault)
END_MESSAGE_MAP()

INTSettingDlg::INTSettingDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<INTSettingDlg>(kINTSettingTemplate), parent) {}

void INTSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL INTSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BuildDefaultOrder();
  LoadOrder();
  FillList();
  return TRUE;
}

void INTSettingDlg::BuildDefaultOrder() {
  m_defaultOrder.clear();
  SIndexEntry entry;
  for (int market : {1, 2})
    if (INTSettingEntryOf(VeskDataLib::GetMarketIndexCommodityID(market), entry)) m_defaultOrder.push_back(entry);
  const uint32_t dini = VeskDataLib::QueryCommodityIDBySymbol("DINI");
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(23);
  std::vector<uint32_t> ids(count);
  const uint32_t copied = count ? VeskDataLib::GetMarketGroupCommodityIDRange(23, 0, ids.data(), count) : 0;
  for (uint32_t i = 0; i < copied && i < count; ++i)
    if (ids[i] != dini && INTSettingEntryOf(ids[i], entry)) m_defaultOrder.push_back(entry);
}

void INTSettingDlg::LoadOrder() {
  const CString saved = VeskConfig::CUserSetting::Instance().GetString(kINTSettingKey, "", kINTSettingSection);
  if (saved.IsEmpty()) {
    m_displayOrder = m_defaultOrder;
    return;
  }
  m_displayOrder.clear();
  const uint32_t dini = VeskDataLib::QueryCommodityIDBySymbol("DINI");
  int position = 0;
  // Consecutive commas are one separator; a token of blanks ends the list.
  for (CString token = saved.Tokenize(",", position); position >= 0; token = saved.Tokenize(",", position)) {
    token.Trim();
    if (token.IsEmpty()) break;
    SIndexEntry entry;
    // "DINI" is never listed, not even from an order saved with it.
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(token);
    if (id != dini && INTSettingEntryOf(id, entry)) m_displayOrder.push_back(entry);
  }
  for (const SIndexEntry& entry : m_defaultOrder) {
    const bool listed = std::any_of(m_displayOrder.begin(), m_displayOrder.end(),
                                    [&](const SIndexEntry& e) { return e.uCommodityId == entry.uCommodityId; });
    if (!listed) m_displayOrder.push_back(entry);
  }
}

void INTSettingDlg::FillList() {
  m_list.ResetContent();
  for (const SIndexEntry& entry : m_displayOrder) {
    CString text;
    text.Format("%-50s%100s", entry.strName.GetString(), entry.strSymbol.GetString());
    m_list.AddString(text);
  }
}

std::vector<CString> INTSettingDlg::GetListedSymbols() const {
  std::vector<CString> symbols;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    CString text;
    m_list.GetText(i, text);
    CString symbol = text.Mid(50);
    symbol.Trim();
    symbols.push_back(symbol);
  }
  return symbols;
}

void INTSettingDlg::OnOK() {
  CString joined;
  for (const CString& symbol : GetListedSymbols()) {
    if (!joined.IsEmpty()) joined += ",";
    joined += symbol;
  }
  if (!joined.IsEmpty()) VeskConfig::CUserSetting::Instance().SetString(joined, kINTSettingKey, kINTSettingSection);
  EndDialog(IDOK);
}

void INTSettingDlg::OnLoadDefault() {
  m_list.ResetContent();
  VeskConfig::CUserSetting::Instance().SetString("", kINTSettingKey, kINTSettingSection);
  LoadOrder();
  FillList();
}
