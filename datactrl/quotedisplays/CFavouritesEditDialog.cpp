#include "CFavouritesEditDialog.h"

#include <algorithm>

#include "DisplayPalette.h"
#include "VeskDataInterface.h"

BEGIN_MESSAGE_MAP(CFavouritesEditDialog, CDialog)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_ADD, OnBnClickedButtonAdd)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_ADD_ALL, OnBnClickedButtonAddAll)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_DELETE, OnBnClickedButtonDel)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_DELETE_ALL, OnBnClickedButtonDelAll)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_UP, OnBnClickedButtonup)
  ON_BN_CLICKED(CFavouritesEditDialog::IDC_DOWN, OnBnClickedButtondown)
END_MESSAGE_MAP()

int CFavouritesEditDialog::IsCommodityIDExistInGroup(const std::vector<unsigned>& ids, unsigned id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0;
}

BOOL CFavouritesEditDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* focus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (focus && ok && focus->GetSafeHwnd() == ok->GetSafeHwnd())
      OnBnClickedOk();
    else
      AddOnReturn();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CFavouritesEditDialog::AddButtonColumn(std::vector<DLGITEMTEMPLATEEX_TABLE>& rows, short x, short top,
                                            short width) {
  static const struct {
    const char* text;
    UINT id;
    short below;  // dialog units below the column's top
  } kButtons[] = {{"上移", IDC_UP, 0},       {"下移", IDC_DOWN, 21},   {"新增", IDC_ADD, 55},
                  {"全部新增", IDC_ADD_ALL, 77}, {"刪除", IDC_DELETE, 111}, {"全部刪除", IDC_DELETE_ALL, 133}};
  for (const auto& button : kButtons)
    rows.push_back({"Button", button.text, button.id, x, static_cast<short>(top + button.below), width, 17,
                    WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
}

void CFavouritesEditDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SECTOR, m_sectorCombo);
  DDX_Control(dx, IDC_EDITED_LIST, m_editedList);
  DDX_Control(dx, IDC_COUNT, m_countLabel);
}

void CFavouritesEditDialog::SetPrivateSelList() {
  m_editedList.ResetContent();
  for (unsigned id : m_working.Ids())
    if (VeskDataLib::QueryCommodity(id)) m_editedList.AddString(EditedLineText(id));
  SetListBKColor();
}

void CFavouritesEditDialog::SetNumCount() {
  CString text;
  text.Format(m_countFormat, m_working.Size(), CKorvixFavouritesWorkingList::kLimit);
  m_countLabel.SetFontColor(DisplayPaletteColor(322));
  m_countLabel.SetWindowText(text);
  m_countLabel.Invalidate();
}

void CFavouritesEditDialog::ListSectors(int marketType) {
  const int count = static_cast<int>(VeskDataLib::GetSectorGroupCount(marketType));
  for (int i = 0; i < count; ++i) {
    const char* name = VeskDataLib::GetSectorGroupName(marketType, i);
    m_sectorCombo.AddString(name ? name : "");
  }
  m_sectorCombo.SetCurSel(0);
  SetSymbolListBox(marketType, 0);
}

std::vector<int> CFavouritesEditDialog::SelectedLines(CListBox& list) {
  const int count = list.GetSelCount();
  std::vector<int> lines(static_cast<size_t>(std::max(count, 0)));
  if (count > 0) list.GetSelItems(count, lines.data());
  std::sort(lines.begin(), lines.end());
  return lines;
}

void CFavouritesEditDialog::OnBnClickedButtonAdd() {
  const std::vector<unsigned> picked = PickedIds();
  const int caret = std::max(m_editedList.GetCaretIndex(), 0);
  switch (m_working.Add(picked, caret)) {
    case CKorvixFavouritesWorkingList::eOverLimit:
      m_countLabel.SetFontColor(DisplayPaletteColor(CKorvixFavouritesWorkingList::kOverLimitPalette));
      m_countLabel.SetWindowText(m_working.OverLimitText());
      m_countLabel.Invalidate();
      return;
    case CKorvixFavouritesWorkingList::eNothingNew:
      SetListBKColor();
      return;
    case CKorvixFavouritesWorkingList::eAdded:
      SetPrivateSelList();
      SetNumCount();
      return;
  }
}

void CFavouritesEditDialog::OnBnClickedButtonAddAll() {
  PickAllSources();
  OnBnClickedButtonAdd();
}

void CFavouritesEditDialog::OnBnClickedButtonDel() {
  m_working.Delete(SelectedLines(m_editedList));
  SetPrivateSelList();
  SetNumCount();
}

void CFavouritesEditDialog::OnBnClickedButtonDelAll() {
  for (int i = 0; i < m_editedList.GetCount(); ++i) m_editedList.SetSel(i, TRUE);
  OnBnClickedButtonDel();
}

void CFavouritesEditDialog::OnBnClickedButtonup() { ShowMovedLines(m_working.MoveUp(SelectedLines(m_editedList))); }

void CFavouritesEditDialog::OnBnClickedButtondown() {
  ShowMovedLines(m_working.MoveDown(SelectedLines(m_editedList)));
}

void CFavouritesEditDialog::ShowMovedLines(const std::vector<int>& moved) {
  if (moved.empty()) return;
  const int top = m_editedList.GetTopIndex();
  SetPrivateSelList();
  m_editedList.SetTopIndex(top);
  for (int line : moved) m_editedList.SetSel(line, TRUE);
}
