#include "KorvixAnnouncementPanel.h"

#include "PanelContextMenu.h"

#include "CVeskRichEdit.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

struct AnnouncementKeyText {
  int id;
  const char* text;
  int width;
  bool key;
};
const AnnouncementKeyText kAnnouncementKeys[] = {
    {10, "[ ESC ]", 80, true},          {11, "離開", 60, false},      {12, "[ +/- ]", 70, true},
    {13, "切換項目", 80, false},        {14, "[ PgUp/PgDn ]", 150, true}, {15, "換頁", 60, false},
    {16, "[ Home/End ]", 150, true},    {17, "置頂/置底", 90, false}};

bool AnnouncementKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The kinds' names and button pictures, in button order.
const KorvixTextPair& AnnouncementKind(int kind) { return KorvixPanelTables::kAnnouncementCategories.entries[kind]; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_12_2_1_Panel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvix_12_2_1_Panel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_MESSAGE(WM_VESK_REGION_PRICE_IN, OnAnnouncement)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnKindButton)
  ON_MESSAGE(WM_VESK_RICHEDIT_LINK, OnLinkClicked)
END_MESSAGE_MAP()

CKorvix_12_2_1_Panel::~CKorvix_12_2_1_Panel() {
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
}

int CKorvix_12_2_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.designWidth = 100;
  m_layout.designHeight = 100;
  for (UINT id : {kTopBarId, kDisplayId, kKeyBarId}) m_layout.AddItem(id, CPoint(0, 0), CPoint(0, 0));
  const CRect none(0, 0, 0, 0);
  if (!m_topBar.Create(WS_CHILD | WS_VISIBLE, none, this, kTopBarId)) return -1;
  if (!m_display.Create(WS_CHILD | WS_VISIBLE, none, this, kDisplayId)) return -1;
  if (!m_keyBar.Create(WS_CHILD | WS_VISIBLE, none, this, kKeyBarId)) return -1;
  FillBars();
  RedrawWindow();
  SetTimer(kFirstKindTimer, 1, nullptr);
  return 0;
}

void CKorvix_12_2_1_Panel::FillBars() {
  m_topBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_topBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_topBar.AddDrawText(0, 110, "《 公告資訊 》", PanelPaletteColor(306), 1, CKorvixInfoBarEx::eAlignLeft,
                       CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  const auto shape = static_cast<CKorvixDrawButton::EBTNShapeType>(6);
  for (int kind = 0; kind < kKindCount; ++kind)
    m_topBar.AddDrawBtn(kind + 1, 90, 1, shape, CKorvixDrawButton::eStylePicture, AnnouncementKind(kind).second, 2, "",
                        CKorvixInfoBarEx::eAlignCenter, 0);
  m_topBar.SetBtnChoiced(1, 1);
  for (const AnnouncementKeyText& cell : kAnnouncementKeys)
    m_keyBar.AddDrawText(cell.id, cell.width, cell.text, PanelPaletteColor(cell.key ? 318 : 306), cell.key ? 2 : 0,
                         CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
}

void CKorvix_12_2_1_Panel::OnDestroy() {
  if (m_kind >= 0) VeskDataLib::UnregisterPublicNews(GetSafeHwnd(), m_kind);
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  CKorvixBaseView::OnDestroy();
}

void CKorvix_12_2_1_Panel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w > 0 && h > 0) {
    m_layout.designWidth = w;
    m_layout.designHeight = h;
    const CPoint topStart(0, 0), topEnd(w, 35), displayStart(0, 35), displayEnd(w, h - 30), keyStart(0, h - 30),
        keyEnd(w, h);
    m_layout.SetItemRect(kTopBarId, &topStart, &topEnd);
    m_layout.SetItemRect(kDisplayId, &displayStart, &displayEnd);
    m_layout.SetItemRect(kKeyBarId, &keyStart, &keyEnd);
    m_layout.Apply();
  }
  CView::OnSize(type, cx, cy);
}

int CKorvix_12_2_1_Panel::SelectKind(int kind) {
  if (m_kind >= 0) VeskDataLib::UnregisterPublicNews(GetSafeHwnd(), m_kind);
  m_kind = kind;
  m_topBar.SetBtnChoiced(kind + 1, 1);
  m_topBar.Invalidate(FALSE);
  VeskDataLib::RegisterPublicNews(GetSafeHwnd(), kind);
  return 1;
}

void CKorvix_12_2_1_Panel::OnTimer(UINT_PTR id) {
  CKorvixBaseView::OnTimer(id);
  if (id == kLinkTimer) {
    KillTimer(kLinkTimer);
    if (VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(m_linkSymbol))) {
      CString symbol = m_linkSymbol;
      OnInputCommand(&symbol);
    }
  } else if (id == kFirstKindTimer) {
    KillTimer(kFirstKindTimer);
    SelectKind(0);
  }
}

LRESULT CKorvix_12_2_1_Panel::OnAnnouncement(WPARAM kind, LPARAM text) {
  if (static_cast<int>(kind) != m_kind || !text) return 0;
  const CString whole(reinterpret_cast<const char*>(text));
  const int star = whole.Find('*');
  const CString date = star >= 0 ? whole.Left(star) : CString();
  const CString body = star >= 0 ? whole.Mid(star + 1) : whole;
  m_display.SetTypeID(m_kind);
  m_display.SetPublicNewsDetail(body);
  m_display.SetPublicNewsDate(date);
  return 1;
}

LRESULT CKorvix_12_2_1_Panel::OnKindButton(WPARAM button, LPARAM) {
  const int id = static_cast<int>(button);
  if (id < 1 || id > kKindCount) return 0;
  return SelectKind(id - 1);
}

LRESULT CKorvix_12_2_1_Panel::OnLinkClicked(WPARAM, LPARAM text) {
  if (!text) return 0;
  CString symbol(reinterpret_cast<const char*>(text));
  symbol.Trim();
  if (!VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol))) return 0;
  m_linkSymbol = symbol;
  SetTimer(kLinkTimer, 1, nullptr);
  return 1;
}

int CKorvix_12_2_1_Panel::OnPanelKey(int code) {
  switch (code) {
    case 14: return SelectKind(m_kind >= kKindCount - 1 ? 0 : m_kind + 1);
    case 15: return SelectKind(m_kind <= 0 ? kKindCount - 1 : m_kind - 1);
    case 24:
      CycleMarketStripMode();
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvix_12_2_1_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (AnnouncementKeyDown(VK_ADD)) return OnPanelKey(14);
    if (AnnouncementKeyDown(VK_SUBTRACT)) return OnPanelKey(15);
    if (AnnouncementKeyDown(VK_HOME) || AnnouncementKeyDown(VK_END) || AnnouncementKeyDown(VK_NEXT) ||
        AnnouncementKeyDown(VK_PRIOR))
      m_display.TransKeyMsg(msg);
  } else if (msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvix_12_2_1_Panel::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_contextMenu, this);
  CKorvixAutoLayoutBaseView::OnRButtonDown(flags, point);
}

void CKorvix_12_2_1_Panel::OnInitMenu(CMenu* menu) {
  CKorvixAutoLayoutBaseView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu() || menu->GetMenuItemCount() > 0) return;
  for (int kind = 0; kind < kKindCount; ++kind)
    menu->AppendMenu(MF_STRING | (kind == m_kind ? MF_CHECKED : 0), kFirstKindCommand + static_cast<UINT>(kind),
                     AnnouncementKind(kind).first);
  menu->AppendMenu(MF_SEPARATOR, 0, "");
  menu->AppendMenu(MF_STRING, kGoBackCommand, STR_MENU_BACK);
}

BOOL CKorvix_12_2_1_Panel::OnMenuCommand(UINT command) {
  if (command == kGoBackCommand) {
    GoBackPanel();
    return TRUE;
  }
  if (command >= kFirstKindCommand && command < kFirstKindCommand + kKindCount)
    SelectKind(static_cast<int>(command - kFirstKindCommand));
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}
