#include "CKorvixTaMenuCtrlBar.h"

#include "CKorvixFontHolder.h"
#include "CVeskAppendSingletonPool.h"
#include "CVeskDragDrop.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTaMenuCtrlBar, CWnd)

CString CKorvixTaMenuCtrlBar::sm_strClass;

BEGIN_MESSAGE_MAP(CKorvixTaMenuCtrlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_COMMAND(0xFFFF, OnCloseButtonClick)
  ON_NOTIFY(TVN_BEGINDRAG, 0, OnTvnBeginDragFromMainTree)
  ON_NOTIFY(TVN_BEGINDRAG, 1, OnTvnBeginDragFromSelfSelectTree)
  ON_MESSAGE(WM_KORVIX_TA_SELECT_TREE_NODE, OnSelectTreeNode)
  ON_MESSAGE(WM_KORVIX_TA_INSERT_TO_SELF_SELECT, OnInsertToSelfSelect)
  ON_MESSAGE(WM_KORVIX_TA_DELETE_FROM_SELF_SELECT, OnDeleteFromSelfSelect)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnNotifySkinScrollBarReDraw)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnClickChoice)
END_MESSAGE_MAP()

namespace {

COLORREF TaMenuPaletteColor(UINT index) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(index) : RGB(0, 0, 0);
}

CFont* TaMenuSmallFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetSmallFont() : nullptr;
}

CVeskDragDrop* TaMenuDragDrop() { return CVeskAppendSingletonPool::Instance().GetVeskDragDrop(); }

const DWORD kTaMenuTreeStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

}  // namespace

CKorvixTaMenuCtrlBar::CKorvixTaMenuCtrlBar()
    : m_crBackground(TaMenuPaletteColor(336)),
      m_crFocusBorder(TaMenuPaletteColor(320)),
      m_catalogue(CKorvixIndicatorCatalogue::Instance()) {
  if (sm_strClass.IsEmpty())
    sm_strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  for (SCROLLINFO& saved : m_savedScroll) saved = SCROLLINFO{static_cast<UINT>(-1), 0, 0, 0, 0, 0, 0};
  m_groupMainNodes.assign(m_catalogue.Groups().size(), nullptr);
  m_groupSelfNodes.assign(m_catalogue.Groups().size(), nullptr);
  m_mainNodes.assign(m_catalogue.Indicators().size(), nullptr);
  m_selfNodes.assign(m_catalogue.Indicators().size(), nullptr);
}

CKorvixTaMenuCtrlBar::~CKorvixTaMenuCtrlBar() {
  if (CVeskDragDrop* dragDrop = TaMenuDragDrop()) dragDrop->UnRegisterDragDrop(this);
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTaMenuCtrlBar::Create(DWORD, const RECT&, CWnd* parent, UINT id) {
  if (!CWnd::Create(sm_strClass, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id)) return FALSE;
  SetOwner(parent);
  return TRUE;
}

CKorvixDrawButton& CKorvixTaMenuCtrlBar::GetButton(int id) {
  if (id == kMainFolderId) return m_btnMainFolder;
  if (id == kSelfFolderId) return m_btnSelfFolder;
  return m_btnClose;
}

void CKorvixTaMenuCtrlBar::SetUpFolderButton(CKorvixDrawButton& button, int id, const char* text) {
  button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(id));
  button.SetBTNShapeType(CKorvixDrawButton::eShapeRoundRect);
  button.SetTextString(text);
  button.SetBkGradientColor(0, 95, 140, 0, 128, 192);
  button.SetBTNStyle(CKorvixDrawButton::eStyleChoiceText);
  button.SetEdgeColor(TaMenuPaletteColor(324));
  button.SetFontIsSysSmall(FALSE);
  button.SetEgdeColorPixel(1);
}

int CKorvixTaMenuCtrlBar::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  SetUpFolderButton(m_btnMainFolder, kMainFolderId, "指標切換");
  SetUpFolderButton(m_btnSelfFolder, kSelfFolderId, "常用指標");
  m_btnClose.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(kCloseId));
  m_btnClose.SetBTNShapeType(CKorvixDrawButton::eShapeRoundRect);
  m_btnClose.SetTextString("X");
  m_btnClose.SetBkGradientColor(100, 100, 100, 130, 130, 130);
  m_btnMainFolder.SetIsChoiced(m_nCurFolder == 0);
  m_btnSelfFolder.SetIsChoiced(m_nCurFolder == 1);
  if (CVeskDragDrop* dragDrop = TaMenuDragDrop()) dragDrop->RegisterDragDrop(this, 1, 0);
  const struct {
    CTaTree* tree;
    UINT id;
    CRect rect;
    const char* folder;
    CTaTree::ETreeRole role;
  } trees[] = {{&m_mainTree, 0, CRect(0, 50, 200, 200), "指標切換", CTaTree::TREE_ROLE_MAIN},
               {&m_selfTree, 1, CRect(0, 0, 0, 0), "常用指標", CTaTree::TREE_ROLE_SELF_SELECT}};
  for (const auto& t : trees) {
    t.tree->Create(kTaMenuTreeStyle, t.rect, this, t.id);
    if (CFont* small = TaMenuSmallFont()) t.tree->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(small->GetSafeHandle()), TRUE);
    m_folders.emplace_back(t.folder, 0);
    if (t.role == CTaTree::TREE_ROLE_MAIN)
      InitialMainTreeItem();
    else
      InitialSelfSelectTreeItem();
    t.tree->SetRole(t.role);
    t.tree->SetBkColor(CTaTree::kInUseBackground);
    t.tree->SetTextColor(t.tree->GetTreeTextColor());
  }
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(kScrollBarId));
  return 0;
}

void CKorvixTaMenuCtrlBar::OnDestroy() {
  CWnd::OnDestroy();
  m_folders.clear();
}

void CKorvixTaMenuCtrlBar::InitialMainTreeItem() {
  for (size_t g = 0; g < m_catalogue.Groups().size(); ++g) {
    HTREEITEM root = m_mainTree.InsertItem(m_catalogue.Groups()[g].groupName, TVI_ROOT, TVI_LAST);
    m_groupMainNodes[g] = root;
    m_mainTree.SetNodeMark(root, CTaTree::NODE_MARK_GROUP);
    for (int index : m_catalogue.IndicatorsOfGroup(static_cast<int>(g))) {
      HTREEITEM node = m_mainTree.InsertItem(m_catalogue.Indicators()[index].displayName, root, TVI_LAST);
      m_mainNodes[index] = node;
      m_mainTree.SetNodeMark(node, CTaTree::NODE_MARK_NONE);
    }
  }
}

void CKorvixTaMenuCtrlBar::InitialSelfSelectTreeItem() {
  for (size_t g = 0; g < m_catalogue.Groups().size(); ++g) {
    HTREEITEM root = m_selfTree.InsertItem(m_catalogue.Groups()[g].groupName, TVI_ROOT, TVI_LAST);
    m_groupSelfNodes[g] = root;
    m_selfTree.SetNodeMark(root, CTaTree::NODE_MARK_GROUP);
  }
}

CTaTree* CKorvixTaMenuCtrlBar::GetTreeWnd() {
  if (m_nCurFolder == 0) return &m_mainTree;
  if (m_nCurFolder == 1) return &m_selfTree;
  return nullptr;
}

int CKorvixTaMenuCtrlBar::IndicatorIndexByName(const CString& name) const { return m_catalogue.IndexOfName(name); }

int CKorvixTaMenuCtrlBar::IndicatorIndexByType(EIndicatorType type) const { return m_catalogue.IndexOfType(type); }

HTREEITEM CKorvixTaMenuCtrlBar::GetMainNode(EIndicatorType type) const {
  const int index = IndicatorIndexByType(type);
  return index < 0 ? nullptr : m_mainNodes[index];
}

HTREEITEM CKorvixTaMenuCtrlBar::GetSelfSelectNode(EIndicatorType type) const {
  const int index = IndicatorIndexByType(type);
  return index < 0 ? nullptr : m_selfNodes[index];
}

bool CKorvixTaMenuCtrlBar::IndicatorInUse(EIndicatorType type) const {
  HTREEITEM node = GetMainNode(type);
  return node && m_mainTree.IsNodeInUse(node);
}

void CKorvixTaMenuCtrlBar::GetSubMenuGroupNameDQ(int group, std::deque<CString>& names, std::deque<int>& flags,
                                                 std::deque<EIndicatorType> inUseTypes) const {
  m_catalogue.GetSubMenuGroupNameDQ(group, names, flags, std::move(inUseTypes),
                                    [this](EIndicatorType type) { return IndicatorInUse(type); });
}

void CKorvixTaMenuCtrlBar::AppendIndicatorMenu(UINT commandId, CMenu* menu, int idBase) const {
  m_catalogue.AppendIndicatorMenu(commandId, menu, idBase, [this](EIndicatorType type) { return IndicatorInUse(type); });
}

// ---- layout and painting -----------------------------------------------------------------------

void CKorvixTaMenuCtrlBar::OnSize(UINT type, int, int) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == 0 && h == 0) return;
  m_rcChoice = CRect(5, 5, w - 5, 27);
  TreeShowHideByChoice(CRect(5, 35, w - 21, h - 5));
  if (::IsWindow(m_scrollBar.m_hWnd)) m_scrollBar.MoveWindow(w - 21, 35, 16, h - 40, TRUE);
  CWnd::OnSize(type, w, h);
}

void CKorvixTaMenuCtrlBar::SetTreeScrollPos(CTaTree& tree) {
  CRect client;
  GetClientRect(&client);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, static_cast<int>(tree.GetCount()),
                  static_cast<UINT>(client.Height()), 0, 0};
  tree.SetScrollInfo(SB_VERT, &info, TRUE);
}

void CKorvixTaMenuCtrlBar::TreeShowHideByChoice(const CRect& treeRect) {
  CTaTree* shown = nullptr;
  if (m_nCurFolder == 0) {
    m_selfTree.ShowWindow(SW_HIDE);
    shown = &m_mainTree;
  } else if (m_nCurFolder == 1) {
    m_mainTree.ShowWindow(SW_HIDE);
    shown = &m_selfTree;
  } else {
    return;
  }
  shown->ShowWindow(SW_SHOW);
  shown->MoveWindow(treeRect, TRUE);
  SCROLLINFO& saved = m_savedScroll[m_nCurFolder];
  if (saved.cbSize != static_cast<UINT>(-1)) {
    SCROLLINFO info = saved;
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    shown->SetScrollInfo(SB_VERT, &info, TRUE);
  } else {
    SetTreeScrollPos(*shown);
  }
  m_scrollBar.SetParentCtrl(shown);
  if (::IsWindow(m_scrollBar.m_hWnd)) m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixTaMenuCtrlBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(client, m_crBackground);
  CFont* small = TaMenuSmallFont();
  CFont* old = small ? dc.SelectObject(small) : nullptr;
  const COLORREF border = m_bFocus ? m_crFocusBorder : m_crBorder;
  const int w = client.Width(), h = client.Height();
  VeskUtility::DrawColorEdge(dc, CRect(1, 1, w - 3, h - 3), border, 2, VeskUtility::EDGE_ALL);
  VeskUtility::DrawColorEdge(dc, CRect(1, 29, w - 3, 30), border, 1, VeskUtility::EDGE_ALL);
  const CRect c = m_rcChoice;
  const CRect places[] = {CRect(c.left, c.top, c.left + 88, c.bottom), CRect(c.left + 96, c.top, c.left + 188, c.bottom),
                          CRect(c.left + 190, c.top, c.right - 2 > c.left + 190 ? c.right - 2 : c.left + 190, c.bottom)};
  CKorvixDrawButton* buttons[] = {&m_btnMainFolder, &m_btnSelfFolder, &m_btnClose};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->MoveBtnPos(places[i]);
    buttons[i]->PaintBtn(dc);
  }
  if (old) dc.SelectObject(old);
}

void CKorvixTaMenuCtrlBar::SetIsFocusWnd(BOOL focus) {
  const BOOL changed = (focus != FALSE) != (m_bFocus != FALSE);
  m_bFocus = focus;
  if (changed && ::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- folders -----------------------------------------------------------------------------------

void CKorvixTaMenuCtrlBar::SetCurBtnChoice(int folder) {
  if (folder != m_nCurFolder && folder >= 0 && folder < static_cast<int>(m_folders.size())) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    m_scrollBar.GetScrollInfo(&info);
    m_savedScroll[m_nCurFolder] = info;
    m_nCurFolder = folder;
    m_btnMainFolder.SetIsChoiced(folder == 0);
    m_btnSelfFolder.SetIsChoiced(folder == 1);
    Invalidate(TRUE);
    SendMessage(WM_SIZE, 0, 0);
    m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  if (m_nCurFolder == 1)
    for (HTREEITEM node = m_selfTree.GetFirstVisibleItem(); node; node = m_selfTree.GetNextVisibleItem(node))
      m_selfTree.Expand(node, TVE_EXPAND);
}

LRESULT CKorvixTaMenuCtrlBar::OnClickChoice(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case kMainFolderId: SetCurBtnChoice(0); break;
    case kSelfFolderId: SetCurBtnChoice(1); break;
    case kCloseId: OnCloseButtonClick(); break;
    default: break;
  }
  return 1;
}

void CKorvixTaMenuCtrlBar::OnCloseButtonClick() {
  if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_CLOSE_INDICATOR_MENU, 0, 0);
}

LRESULT CKorvixTaMenuCtrlBar::OnBtnReDraw(WPARAM, LPARAM) {
  InvalidateRect(&m_rcChoice, TRUE);
  return 1;
}

// ---- scrolling ---------------------------------------------------------------------------------

void CKorvixTaMenuCtrlBar::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CTaTree* tree = GetTreeWnd();
  if (!tree) return;
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    m_scrollBar.GetScrollInfo(&info);
    info.nPos = static_cast<int>(pos);
    info.fMask = SIF_ALL;
    tree->SetScrollInfo(SB_VERT, &info, TRUE);
  } else {
    tree->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  }
  m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CWnd::OnVScroll(code, pos, bar);
}

BOOL CKorvixTaMenuCtrlBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEWHEEL && ::IsWindow(m_scrollBar.m_hWnd))
    m_scrollBar.SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
  return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CKorvixTaMenuCtrlBar::OnNotifySkinScrollBarReDraw(WPARAM, LPARAM) {
  CTaTree* tree = GetTreeWnd();
  if (!tree) return 0;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  tree->GetScrollInfo(SB_VERT, &info);
  if (info.nPage == 0) SetTreeScrollPos(*tree);
  m_scrollBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

// ---- choosing, the self-selected list and the records -------------------------------------------

LRESULT CKorvixTaMenuCtrlBar::OnSelectTreeNode(WPARAM, LPARAM lParam) {
  auto* tree = reinterpret_cast<CTaTree*>(lParam);
  if (!tree) return 0;
  HTREEITEM node = tree->GetSelectedItem();
  if (!node) return 0;
  if (m_hNotifyWnd) {
    const int index = IndicatorIndexByName(tree->GetItemText(node));
    if (index >= 0)
      ::SendMessage(m_hNotifyWnd, WM_KORVIX_TA_CHANGE_INDICATOR, 0, m_catalogue.Indicators()[index].type);
  }
  return 1;
}

void CKorvixTaMenuCtrlBar::InsertSelfSelectNode(int indicator) {
  const auto& item = m_catalogue.Indicators()[indicator];
  int group = -1, position = -1;
  m_catalogue.GetMainSubIndexByIndicatorType(item.type, group, position);
  if (group < 0) return;
  HTREEITEM node = m_selfTree.InsertItem(item.displayName, m_groupSelfNodes[group], TVI_LAST);
  m_selfNodes[indicator] = node;
  if (m_mainNodes[indicator] && m_mainTree.IsNodeInUse(m_mainNodes[indicator]))
    m_selfTree.SetNodeMark(node, CTaTree::NODE_MARK_IN_USE);
}

LRESULT CKorvixTaMenuCtrlBar::OnInsertToSelfSelect(WPARAM, LPARAM) {
  HTREEITEM node = m_mainTree.GetSelectedItem();
  if (!node) return 0;
  const int index = IndicatorIndexByName(m_mainTree.GetItemText(node));
  if (index < 0 || m_selfNodes[index]) return 0;
  InsertSelfSelectNode(index);
  return 1;
}

LRESULT CKorvixTaMenuCtrlBar::OnDeleteFromSelfSelect(WPARAM, LPARAM) {
  HTREEITEM node = m_selfTree.GetSelectedItem();
  if (!node) return 0;
  const int index = IndicatorIndexByName(m_selfTree.GetItemText(node));
  if (index < 0 || !m_selfNodes[index]) return 0;
  m_selfTree.DeleteItem(m_selfNodes[index]);
  m_selfNodes[index] = nullptr;
  return 1;
}

void CKorvixTaMenuCtrlBar::SetSelfSelectionIndicator(std::deque<EIndicatorType>& types) {
  for (EIndicatorType type : types) {
    const int index = IndicatorIndexByType(type);
    if (index >= 0 && !m_selfNodes[index]) InsertSelfSelectNode(index);
  }
}

void CKorvixTaMenuCtrlBar::GetSelfSelectionIndicator(std::deque<EIndicatorType>& types) const {
  types.clear();
  for (size_t i = 0; i < m_selfNodes.size(); ++i)
    if (m_selfNodes[i]) types.push_back(m_catalogue.Indicators()[i].type);
}

void CKorvixTaMenuCtrlBar::MarkIndicator(int indicator, CTaTree::ENodeMark mark) {
  if (m_mainNodes[indicator]) m_mainTree.SetNodeMark(m_mainNodes[indicator], mark);
  if (m_selfNodes[indicator]) m_selfTree.SetNodeMark(m_selfNodes[indicator], mark);
}

void CKorvixTaMenuCtrlBar::RecoudIndicatorSelected(UINT pane, EIndicatorType type) {
  const int index = IndicatorIndexByType(type);
  if (index < 0) return;  // the engine's own types (405) are not menu indicators
  auto it = m_records.find(pane);
  if (it != m_records.end()) MarkIndicator(it->second, CTaTree::NODE_MARK_NONE);
  m_records[pane] = index;
  MarkIndicator(index, CTaTree::NODE_MARK_IN_USE);
}

void CKorvixTaMenuCtrlBar::ClearIndicatorRecordsSelected() {
  const UINT count = static_cast<UINT>(m_records.size());
  for (UINT pane = 0; pane < count; ++pane) {
    auto it = m_records.find(pane);
    if (it != m_records.end()) MarkIndicator(it->second, CTaTree::NODE_MARK_NONE);
  }
  m_records.clear();
}

// ---- dragging ----------------------------------------------------------------------------------

void CKorvixTaMenuCtrlBar::BeginDragFrom(CTaTree& tree, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* drag = reinterpret_cast<const NMTREEVIEW*>(notify);
  HTREEITEM node = drag->itemNew.hItem;
  if (!node || !tree.GetParentItem(node)) return;
  tree.SelectItem(node);
  const int index = IndicatorIndexByName(tree.GetItemText(node));
  if (index < 0) return;
  const auto& item = m_catalogue.Indicators()[index];
  if (CVeskDragDrop* dragDrop = TaMenuDragDrop())
    dragDrop->OnSetSourceData(item.displayName, static_cast<uint32_t>(item.type), 0);
}

void CKorvixTaMenuCtrlBar::OnTvnBeginDragFromMainTree(NMHDR* notify, LRESULT* result) {
  BeginDragFrom(m_mainTree, notify, result);
}

void CKorvixTaMenuCtrlBar::OnTvnBeginDragFromSelfSelectTree(NMHDR* notify, LRESULT* result) {
  BeginDragFrom(m_selfTree, notify, result);
}
