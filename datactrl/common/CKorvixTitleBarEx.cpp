#include "CKorvixTitleBarEx.h"

#include <algorithm>

#include "CKorvixDropDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "FindById.h"
#include "ConfigPaths.h"
#include "KorvixCtrlMessages.h"
#include "KorvixPictureCache.h"
#include "VeskDrawing.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"

namespace {

// Posted to itself so a finished drop-down list is deleted outside the list's own call.
constexpr UINT kTitleBarReleaseDropDown = WM_USER + 0x3A1;
constexpr int kTitleBarGap = 6;
constexpr int kTitleBarDropDownRow = 26;
constexpr int kTitleBarDropDownTitle = 21;

CFont* TitleBarFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetFont() : nullptr;
}

CString TitleBarImagePath(const CString& name) {
  CString path;
  path.Format("%s\\%s", VeskConfig::GetPublicImageDir(), name.GetString());
  return path;
}

}  // namespace

struct CKorvixTitleBarEx::SButton {
  int id = 0;
  bool dropDown = false;
  // image buttons
  int group = 0;
  CString normalPath;
  CString pressedPath;
  CString tip;
  BOOL pressed = FALSE;
  // drop-down buttons
  std::deque<sMenu> items;
  int numbered = 0;
  int index = -1;
  BOOL disabled = FALSE;
  CRect rect;

  CString ItemText(int i) const {
    if (i < 0 || i >= static_cast<int>(items.size())) return CString();
    if (!numbered) return items[static_cast<size_t>(i)].strName;
    CString text;
    text.Format("%d.%s", i + 1, items[static_cast<size_t>(i)].strName.GetString());
    return text;
  }
};

BEGIN_MESSAGE_MAP(CKorvixTitleBarEx, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnDropDownChoice)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnDropDownClose)
  ON_MESSAGE(kTitleBarReleaseDropDown, OnDropDownRelease)
END_MESSAGE_MAP()

CKorvixTitleBarEx::CKorvixTitleBarEx() = default;

CKorvixTitleBarEx::~CKorvixTitleBarEx() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  m_pDropDown.reset();
}

BOOL CKorvixTitleBarEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString titleBarClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  if (!CWnd::Create(titleBarClass, "", style, rect, parent, id)) return FALSE;
  m_toolTip.Create(this, 0);
  return TRUE;
}

BOOL CKorvixTitleBarEx::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd() && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
    m_toolTip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CKorvixTitleBarEx::SetShowText(const CString& text, int groupIndex) {
  m_strText = text;
  m_nGroupIndex = groupIndex;
}

void CKorvixTitleBarEx::SetShowRightEndText(const CString& text, COLORREF color) {
  m_strRightText = text;
  if (color != 0xFFFFFFFFu) m_crRightText = color;
}

void CKorvixTitleBarEx::SetBodyColor(COLORREF top, COLORREF bottom) {
  m_crBodyTop = top;
  m_crBodyBottom = bottom;
}

CKorvixTitleBarEx::SButton* CKorvixTitleBarEx::FindButton(int id) const { return FindById(m_buttons, id); }

CRect CKorvixTitleBarEx::GetButtonRect(int id) const {
  SButton* button = FindButton(id);
  return button ? button->rect : CRect(0, 0, 0, 0);
}

// ---- image buttons ----

int CKorvixTitleBarEx::AddBtnImage(const CString& normalImage, const CString& pressedImage, int id, int group,
                                   const CString& tip) {
  const CString normal = TitleBarImagePath(normalImage);
  if (normalImage.IsEmpty() || !PathFileExists(normal)) return 0;
  CString pressed = pressedImage.IsEmpty() ? CString() : TitleBarImagePath(pressedImage);
  if (pressed.IsEmpty() || !PathFileExists(pressed)) pressed = normal;
  auto button = std::make_unique<SButton>();
  button->id = id;
  button->group = group;
  button->normalPath = normal;
  button->pressedPath = pressed;
  button->tip = tip;
  m_buttons.push_back(std::move(button));
  if (!tip.IsEmpty() && m_toolTip.GetSafeHwnd()) {
    const CRect nowhere(0, 0, 0, 0);
    m_toolTip.AddTool(this, tip, &nowhere, static_cast<UINT_PTR>(id));
  }
  return 1;
}

void CKorvixTitleBarEx::SetBtnClick(int id, int index) {
  SButton* target = nullptr;
  if (index == -1) {
    target = FindButton(id);
  } else if (index >= 0 && index < static_cast<int>(m_buttons.size())) {
    target = m_buttons[static_cast<size_t>(index)].get();
  }
  if (!target || target->dropDown) return;
  for (auto& button : m_buttons)
    if (!button->dropDown && button->group == target->group) button->pressed = button.get() == target;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CKorvixTitleBarEx::IsBtnPressed(int id) const {
  SButton* button = FindButton(id);
  return button && button->pressed;
}

// ---- drop-down buttons ----

void CKorvixTitleBarEx::AddBtnDropDown(int initialIndex, int id, const std::deque<sMenu>& items, int numbered) {
  if (FindButton(id)) return;
  auto button = std::make_unique<SButton>();
  button->id = id;
  button->dropDown = true;
  button->items = items;
  button->numbered = numbered;
  button->index = initialIndex >= 0 && initialIndex < static_cast<int>(items.size()) ? initialIndex : -1;
  m_buttons.push_back(std::move(button));
}

void CKorvixTitleBarEx::ChangeBtnDropDownContent(int id, const std::deque<sMenu>& items, int numbered) {
  SButton* button = FindButton(id);
  if (!button || !button->dropDown) return;
  button->items = items;
  button->numbered = numbered;
  if (button->index >= static_cast<int>(items.size())) button->index = items.empty() ? -1 : 0;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

int CKorvixTitleBarEx::GetDropDownSelectedID(int id, int index) const {
  SButton* button = FindButton(id);
  if (!button || !button->dropDown || index < 0 || index >= static_cast<int>(button->items.size())) return -1;
  return button->items[static_cast<size_t>(index)].nID;
}

int CKorvixTitleBarEx::GetDropDownItemIndexByID(int id, int itemId) const {
  SButton* button = FindButton(id);
  if (!button || !button->dropDown) return -1;
  for (size_t i = 0; i < button->items.size(); ++i)
    if (button->items[i].nID == itemId) return static_cast<int>(i);
  return -1;
}

void CKorvixTitleBarEx::SetBtnDropDownIndex(int id, int index) {
  SButton* button = FindButton(id);
  if (!button || !button->dropDown || index < 0 || index >= static_cast<int>(button->items.size())) return;
  button->index = index;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

int CKorvixTitleBarEx::GetBtnDropDownIndex(int id) const {
  SButton* button = FindButton(id);
  return button && button->dropDown ? button->index : -1;
}

void CKorvixTitleBarEx::SetDropDownDisable(int id, int disabled) {
  SButton* button = FindButton(id);
  if (!button || !button->dropDown) return;
  button->disabled = disabled != 0;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---- drop-down lists ----

LRESULT CKorvixTitleBarEx::OnChangeGroup(WPARAM, LPARAM) {
  if (!m_bChooserEnabled || m_groupNames.empty() || !GetSafeHwnd()) return 0;
  ShowDropDownList();
  return 1;
}

void CKorvixTitleBarEx::ShowDropDownList() {
  if (m_groupNames.empty() || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect below = m_rcChooser.IsRectEmpty() ? client : m_rcChooser;
  OpenDropDown(kGroupChooserId, m_groupNames, m_nGroupIndex < 0 ? 0 : m_nGroupIndex, below, m_nChooserWidth);
}

void CKorvixTitleBarEx::OpenDropDown(int groupId, const std::deque<CString>& items, int current, const CRect& below,
                                     int width) {
  CloseDropDown();
  auto dropDown = std::make_unique<CKorvixDropDownDlg>(this, "", static_cast<UINT>(groupId));
  if (!dropDown->GetSafeHwnd()) return;
  const bool titled = groupId == kGroupChooserId && !m_strGroupTitle.IsEmpty();
  dropDown->SetIsShowTitle(titled);
  if (titled) dropDown->SetTitleName(m_strGroupTitle);
  dropDown->SetItemMax(m_nDropDownItemMax);
  std::deque<CString> texts = items;
  int cols = 0, rows = 0;
  const int colWidth = width < 60 ? 60 : width;
  dropDown->SetShowStringList(cols, rows, current, texts, colWidth, 0, 0);
  const int listWidth = (cols < 1 ? 1 : cols) * colWidth;
  const int height = rows * kTitleBarDropDownRow + (titled ? kTitleBarDropDownTitle : 0);
  CPoint corner(below.left, below.bottom);
  ClientToScreen(&corner);
  dropDown->SetWindowPos(nullptr, corner.x, corner.y, listWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
  dropDown->SetObjectSize(CRect(0, 0, listWidth, height));
  dropDown->ShowWindow(SW_SHOW);
  m_pDropDown = std::move(dropDown);
  m_nDropDownGroup = groupId;
}

void CKorvixTitleBarEx::CloseDropDown() {
  if (!m_pDropDown) return;
  if (m_pDropDown->GetSafeHwnd()) m_pDropDown->DestroyWindow();
  m_pDropDown.reset();
  m_nDropDownGroup = -1;
}

LRESULT CKorvixTitleBarEx::OnDropDownChoice(WPARAM wParam, LPARAM lParam) {
  const int groupId = static_cast<int>(wParam) == 0 ? m_nDropDownGroup : static_cast<int>(wParam);
  const int index = static_cast<int>(lParam);
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) m_pDropDown->ShowWindow(SW_HIDE);
  PostMessage(kTitleBarReleaseDropDown, 0, 0);
  CWnd* parent = GetParent();
  if (groupId == kGroupChooserId) {
    if (index < 0 || index >= static_cast<int>(m_groupNames.size())) return 0;
    m_nGroupIndex = index;
    Invalidate(FALSE);
    if (parent) parent->SendMessage(WM_KORVIX_TITLEBAR_GROUP_CHOSEN, kGroupChooserId, index);
    return 1;
  }
  SButton* button = FindButton(groupId);
  if (!button || !button->dropDown || index < 0 || index >= static_cast<int>(button->items.size())) return 0;
  button->index = index;
  Invalidate(FALSE);
  if (parent) parent->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, static_cast<WPARAM>(groupId), index);
  return 1;
}

LRESULT CKorvixTitleBarEx::OnDropDownClose(WPARAM, LPARAM) {
  if (m_pDropDown && m_pDropDown->GetSafeHwnd()) m_pDropDown->ShowWindow(SW_HIDE);
  PostMessage(kTitleBarReleaseDropDown, 0, 0);
  return 1;
}

LRESULT CKorvixTitleBarEx::OnDropDownRelease(WPARAM, LPARAM) {
  if (m_pDropDown && !m_pDropDown->IsWindowVisible()) CloseDropDown();
  return 1;
}

void CKorvixTitleBarEx::OnDestroy() {
  CloseDropDown();
  if (m_toolTip.GetSafeHwnd()) m_toolTip.DestroyWindow();
  CWnd::OnDestroy();
}

// ---- layout, painting, clicks ----

void CKorvixTitleBarEx::RecalcLayout(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  m_rcChooser.SetRectEmpty();
  int left = client.left + m_nEdgeWidth + kTitleBarGap;
  if (!m_strLeftText.IsEmpty()) left += dc.GetTextExtent(m_strLeftText).cx + kTitleBarGap;
  if (!m_groupNames.empty()) {
    m_rcChooser.SetRect(left, client.top + 2, left + m_nChooserWidth, client.bottom - 2);
    left = m_rcChooser.right + kTitleBarGap;
  }
  // The buttons stand together at the right end, before the right-end text, in the order added.
  std::vector<int> widths;
  int total = 0;
  for (auto& button : m_buttons) {
    int width = 0;
    if (button->dropDown) {
      int widest = 0;
      for (int i = 0; i < static_cast<int>(button->items.size()); ++i)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(button->ItemText(i)).cx));
      width = widest + 20;
    } else if (const CImage* image = KorvixPictureCache::Find(button->normalPath)) {
      width = image->GetWidth();
    }
    widths.push_back(width);
    total += width + kTitleBarGap;
  }
  int right = client.right - m_nEdgeWidth - kTitleBarGap;
  if (!m_strRightText.IsEmpty()) right -= dc.GetTextExtent(m_strRightText).cx + kTitleBarGap;
  int x = std::max(left, right - total + kTitleBarGap);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    SButton& button = *m_buttons[i];
    int height = client.Height() - 4;
    if (!button.dropDown)
      if (const CImage* image = KorvixPictureCache::Find(button.normalPath)) height = std::min(height, image->GetHeight());
    const int top = client.top + (client.Height() - height) / 2;
    button.rect.SetRect(x, top, x + widths[i], top + height);
    if (!button.dropDown && !button.tip.IsEmpty() && m_toolTip.GetSafeHwnd())
      m_toolTip.SetToolRect(this, static_cast<UINT_PTR>(button.id), &button.rect);
    x += widths[i] + kTitleBarGap;
  }
}

BOOL CKorvixTitleBarEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixTitleBarEx::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  CFont* font = TitleBarFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  RecalcLayout(dc);
  VeskUtility::GradientColor(&dc, client, m_crBodyBottom, m_crBodyTop, CRect(0, 0, 0, 0), 1);
  for (int i = 0; i < m_nEdgeWidth; ++i) {
    CRect edge = client;
    edge.DeflateRect(i, i);
    dc.Draw3dRect(edge, m_crEdge, m_crEdge);
  }
  dc.SetBkMode(TRANSPARENT);
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  CRect text = client;
  text.left += m_nEdgeWidth + kTitleBarGap;
  dc.SetTextColor(m_crText);
  if (!m_strLeftText.IsEmpty()) {
    dc.DrawText(m_strLeftText, &text, line | DT_LEFT);
    text.left += dc.GetTextExtent(m_strLeftText).cx + kTitleBarGap;
  }
  if (!m_rcChooser.IsRectEmpty()) {
    dc.Draw3dRect(m_rcChooser, m_crEdge, m_crEdge);
    const bool chosen = m_nGroupIndex >= 0 && m_nGroupIndex < static_cast<int>(m_groupNames.size());
    CString shown = chosen ? m_groupNames[static_cast<size_t>(m_nGroupIndex)] : m_strGroupTitle;
    CRect inner = m_rcChooser;
    inner.DeflateRect(4, 0);
    dc.SetTextColor(m_bChooserEnabled ? m_crText : RGB(128, 128, 128));
    dc.DrawText(shown + " ▼", &inner, line | DT_LEFT | DT_END_ELLIPSIS);
    text.left = m_rcChooser.right + kTitleBarGap;
  }
  dc.SetTextColor(m_crText);
  dc.DrawText(m_strText, &text, line | DT_LEFT);
  text.left += dc.GetTextExtent(m_strText).cx + kTitleBarGap;
  for (const CString& help : m_helpTexts) {
    dc.DrawText(help, &text, line | DT_LEFT);
    text.left += dc.GetTextExtent(help).cx + kTitleBarGap;
  }
  for (auto& button : m_buttons) {
    if (button->rect.IsRectEmpty()) continue;
    if (button->dropDown) {
      dc.Draw3dRect(button->rect, m_crEdge, m_crEdge);
      dc.SetTextColor(button->disabled ? RGB(128, 128, 128) : m_crText);
      CRect inner = button->rect;
      inner.DeflateRect(3, 0);
      dc.DrawText(button->ItemText(button->index), &inner, line | DT_LEFT);
      dc.DrawText("▼", &inner, line | DT_RIGHT);
    } else if (const CImage* image =
                   KorvixPictureCache::Find(button->pressed ? button->pressedPath : button->normalPath)) {
      image->AlphaBlend(dc.GetSafeHdc(), button->rect.left, button->rect.top, 255, AC_SRC_OVER);
    }
  }
  if (!m_strRightText.IsEmpty()) {
    CRect right = client;
    right.right -= m_nEdgeWidth + kTitleBarGap;
    dc.SetTextColor(m_crRightText);
    dc.DrawText(m_strRightText, &right, line | DT_RIGHT);
  }
  if (old) dc.SelectObject(old);
}

void CKorvixTitleBarEx::OnLButtonDown(UINT flags, CPoint point) {
  {
    CClientDC dc(this);
    CFont* font = TitleBarFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    RecalcLayout(dc);
    if (old) dc.SelectObject(old);
  }
  if (m_rcChooser.PtInRect(point)) {
    OnChangeGroup(kGroupChooserId, 0);
    return;
  }
  for (auto& button : m_buttons) {
    if (!button->rect.PtInRect(point)) continue;
    if (button->dropDown) {
      if (button->disabled) return;
      std::deque<CString> texts;
      for (int i = 0; i < static_cast<int>(button->items.size()); ++i) texts.push_back(button->ItemText(i));
      OpenDropDown(button->id, texts, button->index < 0 ? 0 : button->index, button->rect, button->rect.Width());
      return;
    }
    const int id = button->id;
    SetBtnClick(id, -1);
    UpdateWindow();
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_TITLEBAR_CHOICE, static_cast<WPARAM>(id), 0);
    return;
  }
  CWnd::OnLButtonDown(flags, point);
}
