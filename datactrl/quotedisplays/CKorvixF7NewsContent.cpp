#include "CKorvixF7NewsContent.h"

#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CLineFont.h"
#include "CQuoteDisplayShell.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskEditControls.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixF7NewsContent, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixF7NewsContent, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
END_MESSAGE_MAP()

namespace {
struct SF7NewsButton {
  const char* text;
  const char* tip;
  UINT message;
  WPARAM wParam;
};
const SF7NewsButton kF7NewsButtons[4] = {
    {"<<", "回新聞列表\n Esc / Enter", WM_KORVIX_F7NEWS_USER_KEY, 9},
    {"▲", "上一則新聞\n( Ctrl + ↑ )", WM_KORVIX_F7NEWS_USER_KEY, 11},
    {"▼", "下一則新聞\n( Ctrl + ↓ )", WM_KORVIX_F7NEWS_USER_KEY, 13},
    {"╳", "隱藏個股新聞\n( Alt + P )", WM_KORVIX_F7NEWS_CLOSE, 0},
};

CKorvixFontHolder* F7ContentFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
}  // namespace

CKorvixF7NewsContent::CKorvixF7NewsContent() { CQuoteDisplayShell::DisplayWindowClass(0); }

CKorvixF7NewsContent::~CKorvixF7NewsContent() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_pText;
  delete m_pLineFont;
}

BOOL CKorvixF7NewsContent::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), GetRuntimeClass()->m_lpszClassName, style, rect,
                      parent, id);
}

CRect CKorvixF7NewsContent::GetCtrlPos(int kind, CRect r) {
  switch (kind) {
    case 1: return CRect(r.right - 88, r.top + 1, r.right - 64, r.top + 17);
    case 2: return CRect(r.right - 59, r.top + 1, r.right - 35, r.top + 17);
    case 3: return CRect(r.right - 30, r.top + 1, r.right - 6, r.top + 17);
    case 4: return CRect(r.right - 29, r.top + 3, r.right - 5, r.top + 19);
    case 5: return CRect(r.left + 1, r.top + 41, r.right - 1, r.bottom);
    case 6: return CRect(r.left + 1, r.top + 1, r.right - 1, r.top + 41);
    default: return CRect();
  }
}

CKorvixDrawButton* CKorvixF7NewsContent::GetButton(int id) const {
  return id >= 1 && id <= static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(id - 1)] : nullptr;
}

int CKorvixF7NewsContent::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_pLineFont = new CLineFont(this, true, true);
  m_pText = new CVeskEdit();
  m_pText->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_MULTILINE, CRect(0, 0, 0, 0), this, kTextBoxId);
  m_pText->SetTextColor(VeskTickList::PaletteColor(298));
  m_pText->SetBkColor(VeskTickList::PaletteColor(177));
  if (F7ContentFonts() && F7ContentFonts()->GetSmallFont())
    m_pText->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(F7ContentFonts()->GetSmallFont()->GetSafeHandle()), TRUE);
  m_skin.Skin(*m_pText);
  for (const SF7NewsButton& spec : kF7NewsButtons) {
    auto* button = new CKorvixDrawButton();
    button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(1 + m_buttons.size()));
    button->SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
    button->SetTextColor(VeskTickList::PaletteColor(298));
    button->SetFontIsSysSmall(TRUE);
    button->SetTextString(spec.text);
    button->SetToolTipString(spec.tip);
    m_buttons.push_back(button);
  }
  return 0;
}

void CKorvixF7NewsContent::OnDestroy() {
  for (CKorvixDrawButton* button : m_buttons) {
    if (button->GetSafeHwnd()) button->DestroyWindow();
    delete button;
  }
  m_buttons.clear();
  m_skin.DeleteAll();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixF7NewsContent::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if ((cx == 0 && cy == 0) || !m_pText || !m_pText->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(1, 1);
  const CRect area = GetCtrlPos(5, client);
  CWnd* holder = m_pText->GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  if (frame && frame != this) frame->MoveWindow(&area, TRUE);
  else m_pText->MoveWindow(&area, TRUE);
}

BOOL CKorvixF7NewsContent::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEWHEEL && m_pText && m_pText->GetSafeHwnd()) {
    m_pText->SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CKorvixF7NewsContent::SetDetailString(CString text, OrderType::SStockNews news, int total, int index) {
  m_strDetail = text;
  m_news = news;
  m_nTotal = total;
  m_nIndex = index;
}

void CKorvixF7NewsContent::ClearNewsContent() { SetDetailString(CString(), OrderType::SStockNews(), 0, 0); }

void CKorvixF7NewsContent::SetTotalCountAndIndex(int total, int index) {
  m_nTotal = total;
  m_nIndex = index;
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const CRect band = GetCtrlPos(6, client);
  InvalidateRect(&band, FALSE);
}

void CKorvixF7NewsContent::ChangeEditPage(int up) {
  if (m_pText && m_pText->GetSafeHwnd()) m_pText->SendMessage(WM_KEYDOWN, up ? VK_PRIOR : VK_NEXT, 0);
}

BOOL CKorvixF7NewsContent::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixF7NewsContent::OnPaint() {
  CPaintDC dc(this);
  if (m_pText && m_pText->GetSafeHwnd()) {
    CString shown;
    m_pText->GetWindowText(shown);
    if (shown != m_strDetail) m_pText->SetWindowText(m_strDetail);
  }
  CRect client;
  GetClientRect(&client);
  CRect paint(client.left + 1, client.top + 1, client.right - 1, client.bottom);
  CFont* font = m_pText ? m_pText->GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  PaintTitle(&dc, GetCtrlPos(6, paint));
  PaintDetail(&dc, paint);
  if (old) dc.SelectObject(old);
}

void CKorvixF7NewsContent::PaintDetail(CDC*, CRect r) {
  if (!m_pText || !m_pText->GetSafeHwnd()) return;
  CRect format(r.left + 10, r.top, r.right - 20, r.bottom - 20);
  m_pText->SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

void CKorvixF7NewsContent::PaintTitle(CDC* dc, CRect title) {
  dc->FillSolidRect(&title, RGB(0, 0, 0));
  if (m_strDetail.IsEmpty()) return;
  const int h = title.Height() / 2;
  CRect upper(title.left, title.top, title.right, title.top + h);
  CRect lower(title.left, title.bottom - h, title.right - 5, title.bottom);
  dc->SetBkMode(TRANSPARENT);
  CFont* small = F7ContentFonts() ? F7ContentFonts()->GetSmallFont() : nullptr;
  CFont* old = small ? dc->SelectObject(small) : nullptr;
  dc->FillSolidRect(&lower, RGB(0, 40, 175));
  dc->SetTextColor(VeskTickList::PaletteColor(306));
  dc->DrawText(m_news.strTitle, &lower, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (CFont* level = m_pLineFont ? m_pLineFont->GetLevelFont(18) : nullptr) dc->SelectObject(level);
  dc->FillSolidRect(&upper, VeskTickList::PaletteColor(304));
  dc->SetTextColor(VeskTickList::PaletteColor(300));
  if (m_news.strDate.GetLength() == 8) {
    CString line;
    line.Format(" %s/%s/%s   %s", m_news.strDate.Mid(0, 4).GetString(), m_news.strDate.Mid(4, 2).GetString(),
                m_news.strDate.Mid(6, 2).GetString(), m_news.strTime.GetString());
    dc->DrawText(line, &title, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  CString count;
  count.Format(" ( %02d / %02d )                       ", m_nTotal ? m_nIndex + 1 : 0, m_nTotal);
  dc->DrawText(count, &upper, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  if (old) dc->SelectObject(old);
  for (int id = 1; id <= 3; ++id) {
    CKorvixDrawButton* button = GetButton(id);
    if (!button || !button->GetSafeHwnd()) continue;
    if (id == 2) button->SetDisable(m_nIndex == 0);
    if (id == 3) button->SetDisable(m_nIndex + 1 == m_nTotal);
    const CRect place = GetCtrlPos(id, title);
    // The button paints where it was placed by MoveBtnPos; a bare window move leaves it undrawn.
    button->MoveBtnPos(place);
    CVeskMemDC mem(*dc, &place);
    button->PaintBtn(mem);
  }
}

LRESULT CKorvixF7NewsContent::OnBtnClick(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (id < 1 || id > 4) return 0;
  const SF7NewsButton& spec = kF7NewsButtons[id - 1];
  if (CWnd* parent = GetParent()) parent->SendMessage(spec.message, spec.wParam, 0);
  return 1;
}

LRESULT CKorvixF7NewsContent::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (lParam) InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}
