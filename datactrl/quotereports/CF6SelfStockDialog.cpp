#include "CF6SelfStockDialog.h"

#include <algorithm>

#include "CVeskCommodity.h"
#include "KorvixF6FavoriteFile.h"
#include "VeskDataInterface.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

namespace {

constexpr int kFuturesMarket = 10;

const DLGTEMPLATE_TABLE& F6SelfStockTemplateTable() {
  static const std::vector<DLGITEMTEMPLATEEX_TABLE> items = [] {
    std::vector<DLGITEMTEMPLATEEX_TABLE> rows = {
        {"Button", "確定", IDOK, 215, 230, 36, 16, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {"Button", "取消", IDCANCEL, 257, 230, 35, 16, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {"Button", "載入預設", CF6SelfStockDialog::IDC_LOAD_DEFAULT, 129, 230, 44, 16,
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {"ComboBox", "", CF6SelfStockDialog::IDC_SECTOR, 7, 9, 114, 48,
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
        {"ListBox", "", CF6SelfStockDialog::IDC_SOURCE_LIST, 7, 30, 112, 194,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_NOTIFY |
             LBS_NOINTEGRALHEIGHT,
         0},
        {"ListBox", "", CF6SelfStockDialog::IDC_F6_LIST, 178, 30, 112, 194,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    };
    CFavouritesEditDialog::AddButtonColumn(rows, 130, 52, 40);
    rows.push_back({"Static", "", CF6SelfStockDialog::IDC_COUNT, 200, 4, 92, 20, WS_VISIBLE | SS_CENTER, 0});
    return rows;
  }();
  static const DLGTEMPLATE_TABLE table = {
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 299, 253, "期貨自選設定", 8,
      "MS Shell Dlg", 0, 0, 0, items.data(), static_cast<int>(items.size())};
  return table;
}

UINT F6SelfStockTemplate() {
  return Platform::RegisterDialogTemplateOnce<CF6SelfStockDialog>(F6SelfStockTemplateTable());
}

CString F6LineText(unsigned id) {
  CString text;
  if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id)) text.Format("%-6s  %s", c->GetSymbol(), c->GetName());
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CF6SelfStockDialog, CDialog)

BEGIN_MESSAGE_MAP(CF6SelfStockDialog, CFavouritesEditDialog)
  ON_CBN_SELCHANGE(CF6SelfStockDialog::IDC_SECTOR, OnCbnChangeSectorType)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_BN_CLICKED(CF6SelfStockDialog::IDC_LOAD_DEFAULT, OnLoadDefault)
END_MESSAGE_MAP()

CF6SelfStockDialog::CF6SelfStockDialog(CWnd* parent, std::vector<unsigned> defaultList,
                                       std::vector<unsigned> currentList)
    : CFavouritesEditDialog(F6SelfStockTemplate(), parent, "%d/%d"), m_defaultList(std::move(defaultList)) {
  m_working.Assign(currentList);
}

void CF6SelfStockDialog::GetF6SelfCommodityIDs(std::vector<unsigned>& ids) {
  std::vector<unsigned> edited = m_working.Ids();
  m_working.Assign(ids);
  ids.swap(edited);
}

void CF6SelfStockDialog::DoDataExchange(CDataExchange* dx) {
  CFavouritesEditDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SOURCE_LIST, m_sourceList);
}

BOOL CF6SelfStockDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_countLabel.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
  m_countLabel.SetGridLineColor(::GetSysColor(COLOR_BTNFACE));
  SetSectorComboBox();
  SetPrivateSelList();
  SetNumCount();
  return TRUE;
}

void CF6SelfStockDialog::SetSectorComboBox() {
  m_sectorCombo.ResetContent();
  ListSectors(kFuturesMarket);
}

void CF6SelfStockDialog::OnCbnChangeSectorType() {
  const int selected = m_sectorCombo.GetCurSel();
  if (selected >= 0) SetSymbolListBox(kFuturesMarket, selected);
}

void CF6SelfStockDialog::SetSymbolListBox(int marketType, int sector) {
  m_sourceIds.clear();
  m_sourceList.ResetContent();
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(marketType, sector);
  std::vector<CString> texts;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = VeskDataLib::GetSectorGroupCommodityID(marketType, sector, i);
    // Only the known ones get a line, so line n stands for entry n.
    if (!VeskDataLib::QueryCommodity(id)) continue;
    m_sourceIds.push_back(id);
    texts.push_back(F6LineText(id));
  }
  m_sourceList.SetKeepStringData(texts);
  for (const CString& text : texts) m_sourceList.AddString(text);
  SetListBKColor();
}

void CF6SelfStockDialog::SetListBKColor() {
  m_sourceList.ResetColor();
  for (unsigned id : m_working.Ids()) {
    const auto at = std::find(m_sourceIds.begin(), m_sourceIds.end(), id);
    if (at != m_sourceIds.end()) m_sourceList.ChangeBKColor(static_cast<int>(at - m_sourceIds.begin()));
  }
  m_sourceList.Invalidate();
}

CString CF6SelfStockDialog::EditedLineText(unsigned id) const { return F6LineText(id); }

std::vector<unsigned> CF6SelfStockDialog::PickedIds() {
  std::vector<unsigned> picked;
  for (int line : SelectedLines(m_sourceList))
    if (line >= 0 && line < static_cast<int>(m_sourceIds.size())) picked.push_back(m_sourceIds[static_cast<size_t>(line)]);
  return picked;
}

void CF6SelfStockDialog::PickAllSources() {
  for (int i = 0; i < m_sourceList.GetCount(); ++i) m_sourceList.SetSel(i, TRUE);
}

void CF6SelfStockDialog::OnLoadDefault() {
  m_working.Assign(m_defaultList);
  SetPrivateSelList();
  SetNumCount();
}

int CF6SelfStockDialog::SaveF6SelGroup() {
  m_bSaving = 1;
  const BOOL saved = KorvixF6FavoriteFile::Save(m_working.Ids());
  m_bSaving = 0;
  return saved ? 1 : 0;
}

void CF6SelfStockDialog::OnBnClickedOk() {
  // The panel takes the list all the same; the user is told it will not be there next time.
  if (!SaveF6SelGroup())
    ::MessageBox(GetSafeHwnd(), "期貨自選清單無法存檔，下次開啟時不會保留!", "期貨自選設定", MB_OK | MB_ICONWARNING);
  CDialog::OnOK();
}

void CF6SelfStockDialog::AddOnReturn() {
  if (m_sourceList.GetSelCount() <= 0) return;
  OnBnClickedButtonAdd();
  m_sectorCombo.SetCurSel(0);
  SetSymbolListBox(kFuturesMarket, 0);
}

