#include "CCommandDialog.h"

#include <cstring>
#include <set>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"
#include "VeskInputHelper.h"
#include "VeskReportMessages.h"
#include "VeskTextHelpers.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"

namespace {

constexpr UINT kCommandBoxRadioIds[CCommandDialog::kMarketCount] = {50001, 50002, 50003, 50004,
                                                                    50005, 50006, 50007, 50015};
constexpr UINT kCommandBoxLabelIds[CCommandDialog::kMarketCount] = {50008, 50009, 50010, 50011,
                                                                    50012, 50013, 50014, 50016};
constexpr const char* kCommandBoxPhoneticCaption = "注音選股( EX: 台積電，輸入: ㄊㄐㄉ )\t        Ins: 加自選";
constexpr const char* kCommandBoxAssistedCaption = "輔助選股( [英文][數字][中文] 皆可 )           Ins: 加自選";
constexpr const char* kCommandBoxSwitchTip = "切換輸入法( 快速鍵:Alt )";
// The band between the list and the edit holds the two rows of market buttons.
constexpr int kCommandBoxBandHeight = 65;
constexpr int kCommandBoxEditHeight = 20;
constexpr int kCommandBoxSwitchWidth = 34;
// The market buttons in the band, by index of kCommandBoxRadioIds: four to a row, as the template
// orders them, spread over the box's width (the template's places are wider than the box).
constexpr int kCommandBoxMarketGrid[2][4] = {{4, 0, 1, 2}, {5, 3, 6, 7}};
constexpr int kCommandBoxMarketColumnUnits = 14;

// Radio and caption of each market button, in the template's dialog units: rows at 108 and 121,
// tall enough for the product font the captions take.
#define COMMAND_BOX_MARKET(radio, label, text, x, y)                                             \
  {"Button", "", radio, x, y, 9, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},                       \
  {"Static", text, label, static_cast<short>((x) + 10), y, 52, 12, WS_VISIBLE | SS_NOTIFY | SS_LEFT, 0}

const DLGITEMTEMPLATEEX_TABLE kCommandBoxItems[] = {
    {"SysListView32", "", CCommandDialog::IDC_RESULT_LIST, 0, 0, 276, 105,
     WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, 0},
    COMMAND_BOX_MARKET(50001, 50008, "台 股", 84, 108),
    COMMAND_BOX_MARKET(50002, 50009, "期 貨", 147, 108),
    COMMAND_BOX_MARKET(50003, 50010, "選擇權", 212, 108),
    COMMAND_BOX_MARKET(50004, 50011, "權 證", 84, 121),
    COMMAND_BOX_MARKET(50005, 50012, "全市場    ", 8, 108),
    COMMAND_BOX_MARKET(50006, 50013, "國際金融", 8, 121),
    COMMAND_BOX_MARKET(50007, 50014, "港 股", 147, 121),
    COMMAND_BOX_MARKET(50015, 50016, "滬 股", 212, 121),
    {"Edit", "", CCommandDialog::IDC_COMMAND_EDIT, 0, 138, 256, 11, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"Button", "切換", CCommandDialog::IDC_SWITCH_BUTTON, 256, 138, 20, 11, WS_VISIBLE | BS_PUSHBUTTON, 0},
};

#undef COMMAND_BOX_MARKET

const DLGTEMPLATE_TABLE kCommandBoxTemplate = {
    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 276, 149, "代號", 9, "MS Sans Serif", 0, 0, 0, kCommandBoxItems,
    static_cast<int>(sizeof(kCommandBoxItems) / sizeof(kCommandBoxItems[0]))};

int CommandBoxInputType() { return static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetInputType()); }

void CommandBoxSetInputType(int type) {
  VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(type));
}

COLORREF CommandBoxPaletteColor(uint32_t entry, COLORREF fallback) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : fallback;
}

COLORREF CommandBoxLayoutColor(uint32_t item, COLORREF fallback) {
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetLayoutColor(item) : fallback;
}

// The edit's text is UTF-8: where the last character starts, and how many characters it holds.
int CommandBoxLastCharStart(const CString& text) {
  int start = text.GetLength() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start < 0 ? 0 : start;
}

int CommandBoxCharCount(const CString& text) {
  int count = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  return count;
}

UINT CommandBoxLeadByte(const CString& text, int start) { return static_cast<unsigned char>(text[start]); }

bool CommandBoxHasChinese(const CString& text) {
  return VeskUtility::IsContainChineseA(text.GetString(), text.GetLength()) != FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CCommandDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommandDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_ACTIVATE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_EN_CHANGE(IDC_COMMAND_EDIT, OnEditChange)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_RESULT_LIST, OnListItemChanged)
  ON_NOTIFY(NM_DBLCLK, IDC_RESULT_LIST, OnListDoubleClick)
  ON_NOTIFY(LVN_GETDISPINFO, IDC_RESULT_LIST, OnListDisplayInfo)
  ON_NOTIFY(NM_SETFOCUS, IDC_RESULT_LIST, OnListSetFocus)
  ON_BN_CLICKED(IDC_SWITCH_BUTTON, OnSwitchClicked)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_MARKET_FIRST, IDC_MARKET_LAST, OnMarketRadio)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_MARKET_SHANGHAI, IDC_MARKET_SHANGHAI, OnMarketRadio)
  ON_STN_CLICKED(IDC_LABEL_FIRST, OnFirstLabelClicked)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnSetSysFont)
END_MESSAGE_MAP()

CCommandDialog::CCommandDialog(CKorvixMainFrame* frame)
    : CDialog(static_cast<UINT>(IDD), frame), ownerFrame(frame), m_backColor(RGB(20, 20, 20)),
      m_textColor(CommandBoxPaletteColor(298, RGB(255, 255, 255))) {
  Platform::RegisterDialogTemplateOnce<CCommandDialog>(kCommandBoxTemplate);
}

CCommandDialog::~CCommandDialog() {
  // Its own handlers must see the end of the window, not those of the base classes.
  if (GetSafeHwnd()) DestroyWindow();
}

int CCommandDialog::CommandBoxWidth() {
  const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  const long unit = fonts ? fonts->GetUnitWidth() : 8;
  // The market column comes on top of the three of symbol, name and simple code.
  return static_cast<int>((31 + kCommandBoxMarketColumnUnits) * unit) + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER) + 3;
}

int CCommandDialog::MarketValueOfRadio(UINT id) {
  for (int i = 0; i < kMarketCount; ++i)
    if (kCommandBoxRadioIds[i] == id) return i;
  return -1;
}

bool CCommandDialog::SetCommandText(const CString& text) {
  if (text.IsEmpty() || !m_commandEdit.GetSafeHwnd()) return false;
  m_commandEdit.SetWindowText(text);
  m_commandEdit.SetSel(text.GetLength(), text.GetLength());
  m_commandEdit.SendMessage(EM_SCROLLCARET, 0, 0);
  return true;
}

void CCommandDialog::SuspendSearch() {
  ResetBox();
  if (GetSafeHwnd()) VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  m_searchRegistered = false;
}

void CCommandDialog::ResumeSearch() {
  if (GetSafeHwnd()) m_searchRegistered = VeskDataLib::RegisterSearch(GetSafeHwnd()) != 0 || m_searchRegistered;
}

void CCommandDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_COMMAND_EDIT, m_commandEdit);
  DDX_Control(dx, IDC_RESULT_LIST, m_resultList);
  DDX_Control(dx, IDC_SWITCH_BUTTON, m_switchButton);
  for (int i = 0; i < kMarketCount; ++i) {
    DDX_Control(dx, static_cast<int>(kCommandBoxRadioIds[i]), m_marketRadios[i]);
    DDX_Control(dx, static_cast<int>(kCommandBoxLabelIds[i]), m_marketLabels[i]);
  }
}

BOOL CCommandDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  if (const CKorvixFontHolder* fonts = pool.GetKorvixFontHolder(); fonts && fonts->GetFont()) {
    const WPARAM font = reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle());
    m_resultList.SendMessage(WM_SETFONT, font, TRUE);
    for (int i = 0; i < kMarketCount; ++i) {
      m_marketRadios[i].SendMessage(WM_SETFONT, font, TRUE);
      m_marketLabels[i].SendMessage(WM_SETFONT, font, TRUE);
    }
  }
  m_resultList.SetBkColor(CommandBoxLayoutColor(4, RGB(0, 0, 0)));
  m_resultList.SetTextColor(CommandBoxLayoutColor(5, RGB(255, 255, 255)));
  // The market filter itself is left as the search has it.
  m_marketRadios[0].SetCheck(BST_CHECKED);
  m_searchRegistered = VeskDataLib::RegisterSearch(GetSafeHwnd()) != 0;
  const CVeskFontHolder* libraryFonts = pool.GetVeskFontHolder();
  const int unit = static_cast<int>(libraryFonts ? libraryFonts->GetUnitWidth() : 8);
  m_resultList.InsertColumn(0, "代號", LVCFMT_CENTER, 10 * unit);
  m_resultList.InsertColumn(1, "名稱", LVCFMT_CENTER, 12 * unit);
  m_resultList.InsertColumn(2, "簡易碼", LVCFMT_CENTER, 8 * unit);
  // A stock and its odd-lot twin share symbol and name: the market tells the rows apart.
  m_resultList.InsertColumn(3, "市場", LVCFMT_CENTER, kCommandBoxMarketColumnUnits * unit);
  m_listReady = true;
  for (CVeskLabel& label : m_marketLabels) {
    label.SetFontColor(m_textColor);
    label.SetBackGroundColor(m_backColor);
    label.ShowGridLine(FALSE);
  }
  if (m_toolTip.Create(this)) {
    if (const CKorvixFontHolder* fonts = pool.GetKorvixFontHolder(); fonts && fonts->GetFont())
      m_toolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), TRUE);
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(&m_switchButton, kCommandBoxSwitchTip);
    m_toolTip.SetMaxTipWidth(400);
    m_toolTip.Activate(TRUE);
  }
  return FALSE;
}

void CCommandDialog::ApplyInputTypeLook() {
  const bool phonetic = CommandBoxInputType() == 2;
  m_backColor = phonetic ? RGB(0, 61, 161) : RGB(20, 20, 20);
  m_textColor = CommandBoxPaletteColor(298, RGB(255, 255, 255));
  m_backBrush.DeleteObject();
  m_backBrush.CreateSolidBrush(m_backColor);
  for (CVeskLabel& label : m_marketLabels) {
    if (!label.GetSafeHwnd()) continue;
    label.SetFontColor(m_textColor);
    label.SetBackGroundColor(m_backColor);
  }
  m_resultList.SetHeaderBkColor(m_backColor);
  m_resultList.SetHeaderGridLineColor(CommandBoxPaletteColor(phonetic ? 326 : 298, RGB(128, 128, 128)));
  SetWindowText(phonetic ? kCommandBoxPhoneticCaption : kCommandBoxAssistedCaption);
}

void CCommandDialog::Layout(int cx, int cy) {
  ApplyInputTypeLook();
  m_resultList.MoveWindow(0, 0, cx, cy - kCommandBoxBandHeight);
  m_commandEdit.MoveWindow(0, cy - kCommandBoxEditHeight, cx - kCommandBoxSwitchWidth, kCommandBoxEditHeight);
  m_switchButton.MoveWindow(cx - kCommandBoxSwitchWidth, cy - kCommandBoxEditHeight, kCommandBoxSwitchWidth,
                            kCommandBoxEditHeight);
  const int column = cx / 4;
  const int rowHeight = (kCommandBoxBandHeight - kCommandBoxEditHeight) / 2;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const int market = kCommandBoxMarketGrid[row][col];
      CRect radio;
      m_marketRadios[market].GetWindowRect(&radio);
      const int top = cy - kCommandBoxBandHeight + row * rowHeight;
      const int x = col * column + 4;
      m_marketRadios[market].MoveWindow(x, top + (rowHeight - radio.Height()) / 2, radio.Width(), radio.Height());
      m_marketLabels[market].MoveWindow(x + radio.Width() + 2, top, column - radio.Width() - 6, rowHeight);
    }
  }
  Invalidate();
}

void CCommandDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_resultList.GetSafeHwnd() && m_commandEdit.GetSafeHwnd()) Layout(cx, cy);
}

BOOL CCommandDialog::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_backColor);
  return TRUE;
}

HBRUSH CCommandDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  if (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_DLG || kind == CTLCOLOR_BTN) {
    if (!m_backBrush.GetSafeHandle()) m_backBrush.CreateSolidBrush(m_backColor);
    dc->SetBkColor(m_backColor);
    dc->SetTextColor(m_textColor);
    return static_cast<HBRUSH>(m_backBrush.GetSafeHandle());
  }
  return CDialog::OnCtlColor(dc, wnd, kind);
}

void CCommandDialog::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CDialog::OnActivate(state, other, minimized);
  if (state != WA_INACTIVE) {
    if (!m_active) {
      CRect client;
      GetClientRect(&client);
      SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
    m_commandEdit.SetFocus();
    m_active = true;
    return;
  }
  m_active = false;
  if (ownerFrame && ownerFrame->GetSafeHwnd()) ownerFrame->SendMessage(WM_KORVIX_INPUT_MODE, 0, 0);
  ShowWindow(SW_HIDE);
  ResetBox();
}

void CCommandDialog::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) CommandBoxSetInputType(0);
}

void CCommandDialog::OnDestroy() {
  CommandBoxSetInputType(0);
  ResetBox();
  VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  m_searchRegistered = false;
  CDialog::OnDestroy();
}

void CCommandDialog::ResetBox() {
  m_updating = true;
  m_results.clear();
  if (m_resultList.GetSafeHwnd()) m_resultList.SetItemCount(0);
  if (m_commandEdit.GetSafeHwnd()) m_commandEdit.SetWindowText("");
  m_typedText.Empty();
  m_updating = false;
  m_completing = false;
}

void CCommandDialog::CloseBox() {
  if (ownerFrame && ownerFrame->GetSafeHwnd()) {
    ownerFrame->SetActiveWindow();
    ownerFrame->SendMessage(WM_KORVIX_INPUT_MODE, 0, 0);
  }
  // The deactivation hid and reset the box; a box that was never active goes the same way.
  if (GetSafeHwnd() && IsWindowVisible()) {
    m_active = false;
    ShowWindow(SW_HIDE);
    ResetBox();
  }
}

void CCommandDialog::OnEditChange() {
  if (m_updating) return;
  m_updating = true;
  CString text;
  m_commandEdit.GetWindowText(text);
  bool removed = false;
  if (!text.IsEmpty()) {
    const int last = CommandBoxLastCharStart(text);
    const UINT ch = CommandBoxLeadByte(text, last);
    const BOOL accepted = CommandBoxCharCount(text) == 1 ? VeskInputHelper::IsCommandLeadCharAccepted(ch)
                                                         : VeskInputHelper::IsCommandNonLeadCharAccepted(ch);
    if (!accepted) {
      removed = true;
      text = text.Left(last);
    }
  }
  if (removed) {
    if (text.IsEmpty()) {
      m_updating = false;
      CloseBox();
      return;
    }
    int start = 0, end = 0;
    m_commandEdit.GetSel(start, end);
    const int length = text.GetLength();
    m_commandEdit.SetWindowText(text);
    m_commandEdit.SetSel(start < length ? start : length, end < length ? end : length);
    m_commandEdit.SendMessage(EM_SCROLLCARET, 0, 0);
  } else if (m_completing) {
    const int typed = m_typedText.GetLength();
    if (text.GetLength() > typed)
      m_commandEdit.SetSel(typed, text.GetLength());
    else
      m_commandEdit.SetSel(text.GetLength(), text.GetLength());
    m_commandEdit.SendMessage(EM_SCROLLCARET, 0, 0);
  } else if (text != m_typedText) {
    m_typedText = text;
    RunSearch(text);
  }
  m_updating = false;
}

void CCommandDialog::RunSearch(const CString& text) {
  CString pattern = text;
  pattern.TrimRight('+');
  std::vector<ResultRow> rows;
  if (!pattern.IsEmpty() && GetSafeHwnd()) {
    int count = 0;
    const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), pattern, &count, 1, 1, 0);
    // The search gives a commodity once for each list it matched in (its symbol and its easy code
    // both hold "1101"); the box lists it once, where it was first found.
    std::set<uint32_t> listed;
    for (int i = 0; found && i < count; ++i) {
      if (!listed.insert(found[i]).second) continue;
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(found[i]);
      if (!commodity) continue;
      CString name = commodity->GetName();
      VeskUtility::CommodityNameFormatA(name);
      const char* market = VeskDataLib::GetMarketGroupName(static_cast<int>(commodity->GetType()));
      rows.push_back(ResultRow{CommodityHelper::GetDisplaySymbol(commodity), name, commodity->GetEasyID(),
                               market ? market : ""});
    }
  }
  m_results.swap(rows);
  if (m_resultList.GetSafeHwnd()) {
    m_resultList.SetItemCount(static_cast<int>(m_results.size()));
    m_resultList.Invalidate();
  }
}

void CCommandDialog::CompleteFromRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_results.size())) return;
  const ResultRow& result = m_results[static_cast<size_t>(row)];
  CString completed;
  if (!m_typedText.IsEmpty() && m_typedText[0] == '.') {
    completed = result.easyCode;
  } else if (CommandBoxHasChinese(m_typedText)) {
    if (CommandBoxInputType() == 2) return;
    const CVeskCommodity* commodity =
        VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(result.symbol));
    completed = commodity ? CString(commodity->GetName()) : result.name;
  } else {
    completed = result.symbol;
  }
  m_completing = true;
  m_commandEdit.SetWindowText(completed);
  m_completing = false;
}

void CCommandDialog::OnListItemChanged(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!(change->uChanged & LVIF_STATE) || change->iItem < 0) return;
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return;
  m_resultList.SetSelectedItem(change->iItem);
  CompleteFromRow(change->iItem);
}

void CCommandDialog::OnListDoubleClick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const int row = reinterpret_cast<const NMITEMACTIVATE*>(notify)->iItem;
  if (row < 0 || row >= static_cast<int>(m_results.size())) return;
  AcceptText(m_results[static_cast<size_t>(row)].symbol);
}

void CCommandDialog::OnListDisplayInfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFO*>(notify);
  if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const int row = info->item.iItem;
  if (row < 0 || row >= static_cast<int>(m_results.size())) return;
  const ResultRow& cells = m_results[static_cast<size_t>(row)];
  const CString* text = nullptr;
  switch (info->item.iSubItem) {
    case 0: text = &cells.symbol; break;
    case 1: text = &cells.name; break;
    case 2: text = &cells.easyCode; break;
    case 3: text = &cells.market; break;
    default: break;
  }
  const size_t room = static_cast<size_t>(info->item.cchTextMax) - 1;
  const size_t length = text ? std::min(room, static_cast<size_t>(text->GetLength())) : 0;
  if (length) std::memcpy(info->item.pszText, text->GetString(), length);
  info->item.pszText[length] = '\0';
}

void CCommandDialog::OnListSetFocus(NMHDR*, LRESULT* result) {
  *result = 0;
  m_commandEdit.SetFocus();
}

bool CCommandDialog::TakeAcceptText(CString& text) const {
  if (CommandBoxInputType() != 2) {
    m_commandEdit.GetWindowText(text);
    return true;
  }
  const int row = m_resultList.GetSelectedItem();
  if (row >= static_cast<int>(m_results.size())) return false;
  text = row < 0 ? CString() : m_results[static_cast<size_t>(row)].symbol;
  return true;
}

void CCommandDialog::AcceptText(const CString& text) {
  if (!text.IsEmpty()) {
    uint32_t id = 0xFFFFFFFFu;
    if (CommandBoxHasChinese(text)) {
      id = VeskDataLib::QueryCommodityIDByName(text);
    } else if (text[0] == '.') {
      id = VeskDataLib::QueryCommodityIDByEasyID(text);
    } else {
      id = VeskDataLib::QueryCommodityIDBySymbol(text);
      if (!VeskDataLib::QueryCommodity(id)) id = VeskDataLib::QueryCommodityIDByName(text);
    }
    // The frame's own typed commands (the quick codes) pass as well as commodities.
    const bool resolved = VeskDataLib::QueryCommodity(id) != nullptr ||
                          (ownerFrame && ownerFrame->IsTypedCommand(text));
    if (resolved && ownerFrame && ownerFrame->GetSafeHwnd()) {
      ownerFrame->SendMessage(WM_KORVIX_COMMAND_TEXT, reinterpret_cast<WPARAM>(text.GetString()), 0);
      CommandBoxSetInputType(0);
    } else if (!resolved && ownerFrame && ownerFrame->GetSafeHwnd()) {
      ownerFrame->ShowTypedTextUnanswered(text);
    }
  }
  CloseBox();
}

void CCommandDialog::AddToFavourites() {
  CString text;
  if (!TakeAcceptText(text)) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByAny(text));
  if (commodity && ownerFrame && ownerFrame->GetSafeHwnd()) {
    const CString symbol = commodity->GetSymbol();
    ownerFrame->SendMessage(WM_KORVIX_ADD_SELF_SELECT, reinterpret_cast<WPARAM>(symbol.GetString()), 0);
  }
  CloseBox();
}

void CCommandDialog::SwitchInputType() {
  if (ownerFrame && ownerFrame->GetSafeHwnd())
    ownerFrame->SendMessage(WM_KORVIX_SWITCH_INPUT_TYPE, CommandBoxInputType() == 2 ? 1 : 2, 0);
  if (m_commandEdit.GetSafeHwnd()) m_commandEdit.SetFocus();
}

void CCommandDialog::OnSwitchClicked() { SwitchInputType(); }

void CCommandDialog::MoveThroughList(const MSG* msg) {
  int start = 0, end = 0;
  m_commandEdit.GetSel(start, end);
  m_updating = true;
  m_resultList.SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
  m_updating = false;
  CString text;
  m_commandEdit.GetWindowText(text);
  m_commandEdit.SetSel(start, text.GetLength());
  m_commandEdit.SendMessage(EM_SCROLLCARET, 0, 0);
}

bool CCommandDialog::TypePhoneticKey(UINT ch) {
  if (CommandBoxInputType() != 2 || ch >= 128 || !VeskUtility::GetIsEngNumChar(static_cast<char>(ch))) return false;
  const char key[2] = {static_cast<char>(ch), 0};
  CString symbol;
  VeskDataLib::GetMatchedPhone(key, symbol);
  if (!symbol.IsEmpty()) {
    CString text;
    m_commandEdit.GetWindowText(text);
    text += symbol;
    m_commandEdit.SetWindowText(text);
    m_commandEdit.SetSel(text.GetLength(), text.GetLength());
  }
  return true;
}

BOOL CCommandDialog::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  if (VeskInputHelper::IsMsgHideCommandDialog(msg)) {
    CloseBox();
    return TRUE;
  }
  if (msg->hwnd == m_commandEdit.GetSafeHwnd() && IsWindowVisible()) {
    switch (msg->message) {
      case WM_KEYDOWN:
        switch (msg->wParam) {
          case VK_RETURN: {
            CString text;
            if (TakeAcceptText(text)) AcceptText(text);
            return TRUE;
          }
          case VK_PRIOR:
          case VK_NEXT:
          case VK_UP:
          case VK_DOWN:
            MoveThroughList(msg);
            return TRUE;
          case VK_INSERT:
            AddToFavourites();
            return TRUE;
          case VK_MENU:
            // Alt pressed alone arrives as a plain key-down here; a held key repeats without switching.
            if (!(msg->lParam & 0x40000000)) SwitchInputType();
            break;
          default:
            break;
        }
        break;
      case WM_CHAR:
      case WM_UNICHAR:
      case WM_IME_CHAR:
        if (m_updating) return TRUE;
        if (TypePhoneticKey(static_cast<UINT>(msg->wParam))) return TRUE;
        break;
      case WM_SYSKEYDOWN:
        SwitchInputType();
        break;

      case WM_MOUSEWHEEL:
        m_updating = true;
        m_resultList.SendMessage(msg->message, msg->wParam, msg->lParam);
        m_updating = false;
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CCommandDialog::OnMarketRadio(UINT id) {
  // Only the clicked button stays set: the buttons do not lie in one run of identifiers.
  for (int i = 0; i < kMarketCount; ++i)
    m_marketRadios[i].SetCheck(kCommandBoxRadioIds[i] == id ? BST_CHECKED : BST_UNCHECKED);
  m_commandEdit.SetWindowText("");
  m_commandEdit.SetFocus();
  for (int i = 0; i < kMarketCount; ++i) {
    if (m_marketRadios[i].GetCheck() == BST_CHECKED) {
      VeskDataLib::SetInputMarketType(i);
      return;
    }
  }
}

void CCommandDialog::OnFirstLabelClicked() { OnMarketRadio(kCommandBoxRadioIds[0]); }

LRESULT CCommandDialog::OnSetSysFont(WPARAM, LPARAM) {
  if (const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); fonts && fonts->GetFont())
    m_resultList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), TRUE);
  return 1;
}
