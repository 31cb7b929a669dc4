#include "CKorvixPublicNewsDisplay.h"

#include "CKorvixControlScrollWnd.h"
#include "CKorvixDrawButton.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskRichEdit.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"

namespace {

using SPiece = CKorvixPublicNewsDisplay::SPiece;

constexpr int kTitleStripHeight = 30;

COLORREF NormalColor() { return NewsListLook::PaletteColor(324); }

CVeskFontHolder* PublicNewsFonts() { return CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); }

void Push(std::vector<SPiece>& pieces, const CString& text, COLORREF color, bool link = false) {
  if (!text.IsEmpty()) pieces.push_back({text, color, link});
}

// Lines end at "\n"; the character before it is dropped and "\n" kept. Splitting stops at a "\n"
// that opens the remaining text; that remainder is returned apart (a text without a line end is
// all remainder).
std::vector<CString> SplitLines(const CString& text, CString& remainder) {
  std::vector<CString> lines;
  CString rest(text);
  int at;
  while ((at = rest.Find('\n')) > 0) {
    lines.push_back(rest.Left(at - 1) + "\n");
    rest = rest.Mid(at + 1);
  }
  remainder = rest;
  return lines;
}

// The link rule for one line: each "(...)" pair in turn, walked by position in one copy of the
// line, so that a line of many pairs costs no more than the line itself.
void AddEditByHyperLink(std::vector<SPiece>& pieces, const CString& text) {
  CString line(text);
  int from = 0;
  int open = line.Find('('), close = line.Find(')');
  if (close <= open) {
    Push(pieces, line, NormalColor());
    return;
  }
  // From the first ")" on, the line is taken without full-width spaces.
  CString rest = line.Mid(close);
  rest.Replace("　", "");
  line = line.Left(close) + rest;
  for (;;) {
    Push(pieces, line.Mid(from, open + 1 - from), NormalColor());
    CString code = line.Mid(open + 1, close - open - 1);
    for (const char* noise : {"公司代號：", "代號:", "　", " "}) code.Replace(noise, "");
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(code);
    if (!code.IsEmpty() && id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) {
      Push(pieces, "代號:", NormalColor());
      CString link;
      link.Format(" %s ", static_cast<const char*>(code));
      Push(pieces, link, NormalColor(), true);
    } else {
      Push(pieces, code, NormalColor());
    }
    const int next = line.Find('(', close);
    if (next < 0) {
      Push(pieces, line.Mid(close), NormalColor());
      return;
    }
    Push(pieces, line.Mid(close, next - close), NormalColor());
    from = open = next;
    close = line.Find(')', next);
    if (close < 0) {
      Push(pieces, line.Mid(from), NormalColor());
      return;
    }
  }
}

void AddByFocusWord(std::vector<SPiece>& pieces, const CString& text, const char* focus, COLORREF emphasis) {
  CString remainder;
  for (const CString& line : SplitLines(text, remainder)) {
    if (line.Find(focus) >= 0)
      Push(pieces, line, emphasis);
    else
      AddEditByHyperLink(pieces, line);
  }
  Push(pieces, remainder, NormalColor());
}

void AddAlternating(std::vector<SPiece>& pieces, const CString& text, COLORREF emphasis) {
  CString remainder;
  const std::vector<CString> lines = SplitLines(text, remainder);
  for (size_t i = 0; i < lines.size(); ++i) Push(pieces, lines[i], i % 2 ? emphasis : NormalColor());
  Push(pieces, remainder, lines.size() % 2 ? emphasis : NormalColor());
}

void AddSections(std::vector<SPiece>& pieces, const CString& text, COLORREF emphasis) {
  int scan = 0;
  for (const char* mark : {"壹、", "貳、", "參、", "肆、", "伍、"}) {
    const int at = text.Find(mark, scan);
    if (at < 0) continue;
    CString before = text.Mid(scan, at - scan);
    before.TrimRight();
    Push(pieces, before, NormalColor());
    const int end = text.Find('\n', at);
    // A heading without a line end runs to the end of the text, which is then used up.
    const int stop = end < 0 ? text.GetLength() : end + 1;
    Push(pieces, "\n" + text.Mid(at, stop - at), emphasis);
    scan = stop;
  }
  Push(pieces, text.Mid(scan), NormalColor());
}

void AddFirstLine(std::vector<SPiece>& pieces, const CString& text, COLORREF emphasis) {
  CString remainder;
  const std::vector<CString> lines = SplitLines(text, remainder);
  CString rest;
  for (size_t i = 1; i < lines.size(); ++i) rest += lines[i];
  rest += remainder;
  Push(pieces, lines.empty() ? CString() : lines[0], emphasis);
  Push(pieces, rest, NormalColor());
}

// Characters before a byte offset of a UTF-8 text: the view counts characters.
long CharactersBefore(const CString& text, int bytes) {
  long count = 0;
  for (int i = 0; i < bytes && i < text.GetLength(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixPublicNewsDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixPublicNewsDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_VESK_RICHEDIT_LINK, OnLinkClick)
END_MESSAGE_MAP()

CKorvixPublicNewsDisplay::~CKorvixPublicNewsDisplay() {
  delete m_pView;
  delete m_pSearch;
  delete m_pSearchLabel;
  delete m_pDateLabel;
  delete m_pSearchButton;
  if (m_hSkin) ::DeleteObject(m_hSkin);
}

BOOL CKorvixPublicNewsDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString publicNewsClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(publicNewsClass, "", style, rect, parent, id);
}

std::vector<SPiece> CKorvixPublicNewsDisplay::BuildPieces(int category, const CString& text) {
  std::vector<SPiece> pieces;
  const COLORREF emphasis = NewsListLook::PaletteColor(306);
  switch (category) {
    case 0:
    case 8:
      AddByFocusWord(pieces, text, "公告  ", emphasis);
      break;
    case 1:
      AddByFocusWord(pieces, text, "本(", emphasis);
      break;
    case 2:
    case 3:
      AddAlternating(pieces, text, RGB(0, 200, 255));
      break;
    case 4:
      AddSections(pieces, text, emphasis);
      break;
    case 5:
      AddFirstLine(pieces, text, emphasis);
      break;
    default:
      Push(pieces, text, NormalColor());
      break;
  }
  return pieces;
}

CString CKorvixPublicNewsDisplay::FormatDate(const CString& date) {
  const int length = date.GetLength();
  if (length < 5) return CString();
  int year = atoi(date.Left(length - 4));
  if (length - 4 == 3) year += 1911;
  CString text;
  text.Format("《 %d年%d月%d日 》", year, atoi(date.Mid(length - 4, 2)), atoi(date.Right(2)));
  return text;
}

int CKorvixPublicNewsDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const CRect none(0, 0, 10, 10);
  CFont* font = PublicNewsFonts() ? PublicNewsFonts()->GetFont() : nullptr;
  m_pView = new CVeskRichEdit();
  m_pView->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, none, this, kViewId);
  m_pView->SetTextColor(NewsListLook::PaletteColor(324));
  m_pView->SetBkColor(RGB(0, 0, 0));
  if (font) m_pView->SetFont(font);
  auto makeLabel = [&](UINT id, const char* text, uint32_t textColor) {
    auto* label = new CVeskLabel();
    label->Create(text, WS_CHILD | WS_VISIBLE, none, this, id);
    if (font) label->SetFont(font);
    label->SetBackGroundColor(NewsListLook::PaletteColor(304));
    label->SetFontColor(NewsListLook::PaletteColor(textColor));
    label->SetGridLineColor(NewsListLook::PaletteColor(304));
    label->SetAlignType(DT_RIGHT);
    label->SetDrawTextType(DT_SINGLELINE | DT_VCENTER);
    return label;
  };
  m_pDateLabel = makeLabel(kDateLabelId, "", 320);
  m_pSearch = new CVeskEdit();
  m_pSearch->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, none, this, kSearchFieldId);
  if (PublicNewsFonts() && PublicNewsFonts()->GetSmallFont()) m_pSearch->SetFont(PublicNewsFonts()->GetSmallFont());
  m_pSearch->SetTextColor(NewsListLook::PaletteColor(306));
  m_pSearch->SetBkColor(NewsListLook::PaletteColor(302));
  m_pSearchLabel = makeLabel(kSearchLabelId, "搜尋關鍵字：", 298);
  m_pSearchButton = new CKorvixDrawButton();
  m_pSearchButton->Create(WS_CHILD | WS_VISIBLE, none, this, kSearchButtonId);
  m_pSearchButton->SetBTNStyle(CKorvixDrawButton::eStylePicture);
  m_pSearchButton->SetBkFillColor(NewsListLook::PaletteColor(304), TRUE);
  m_pSearchButton->SetPngBtnFileName("SearchStock");
  m_pSearchButton->SetPngAnimationNum(1);
  m_pSearchButton->SetToolTipString("搜尋字串 ( 快速鍵: Ctrl鍵  )");
  const std::string skin = Platform::ResourcesDir() + "/KorvixDataCtrl/Bitmap8001.png";
  m_hSkin = Platform::LoadBitmapFile(skin.c_str());
  SkinWndScroll(m_pView, m_hSkin);
  return 0;
}

void CKorvixPublicNewsDisplay::OnDestroy() {
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixPublicNewsDisplay::ClearSearchText() {
  m_strSearch.Empty();
  m_nSearchStart = m_nMatchIndex = m_nMatchCount = 0;
  if (m_pSearch && m_pSearch->GetSafeHwnd()) m_pSearch->SetWindowText("");
}

void CKorvixPublicNewsDisplay::SetPublicNewsDetail(const CString& text) {
  ClearSearchText();
  m_strText = text;
  m_pieces = BuildPieces(m_nCategory, text);
  if (!m_pView || !m_pView->GetSafeHwnd()) return;
  SetRedraw(FALSE);
  m_pView->ClearEditText();
  // Neighbouring plain runs of one colour go in as one insert: the view shows them alike, and a
  // line of many bracket pairs then costs an insert per link, not one per piece.
  CString run;
  COLORREF runColor = 0;
  auto addRun = [&] {
    if (!run.IsEmpty()) m_pView->AddText(run, runColor, FALSE, FALSE, RGB(0, 0, 0));
    run.Empty();
  };
  for (const SPiece& piece : m_pieces) {
    if (piece.link) {
      addRun();
      m_pView->AddLinkText(piece.text);
      continue;
    }
    if (piece.color != runColor) addRun();
    runColor = piece.color;
    run += piece.text;
  }
  addRun();
  SetRedraw(TRUE);
  m_pView->SendMessage(WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixPublicNewsDisplay::SetPublicNewsDate(const CString& date) {
  if (!m_pDateLabel) return;
  m_pDateLabel->SetWindowText(FormatDate(date));
  m_pDateLabel->RedrawWindow();
}

CString CKorvixPublicNewsDisplay::GetDateText() const {
  CString text;
  if (m_pDateLabel && m_pDateLabel->GetSafeHwnd()) m_pDateLabel->GetWindowText(text);
  return text;
}

CString CKorvixPublicNewsDisplay::ViewText() const {
  CString text;
  for (const SPiece& piece : m_pieces) text += piece.text;
  return text;
}

int CKorvixPublicNewsDisplay::GetSearchNum(const CString& text) const {
  if (text.IsEmpty()) return 0;
  const CString view = ViewText();
  int count = 0;
  for (int at = view.Find(text); at >= 0; at = view.Find(text, at + text.GetLength())) ++count;
  return count;
}

void CKorvixPublicNewsDisplay::SearchStringAndSel(const CString& text) {
  if (text != m_strSearch) {
    m_nSearchStart = 0;
    m_nMatchIndex = 0;
    m_nMatchCount = GetSearchNum(text);
  } else if (++m_nMatchIndex >= m_nMatchCount) {
    m_nSearchStart = 0;
    m_nMatchIndex = 0;
  }
  m_strSearch = text;
  const CString view = ViewText();
  const int at = text.IsEmpty() ? -1 : view.Find(text, m_nSearchStart);
  if (at >= 0) {
    m_nSearchStart = at + text.GetLength();
    if (m_pView && m_pView->GetSafeHwnd()) {
      m_pView->SetSel(CharactersBefore(view, at), CharactersBefore(view, m_nSearchStart));
      m_pView->SendMessage(EM_SCROLLCARET, 0, 0);
      m_pView->SendMessage(WM_LBUTTONDOWN, 0, 0);
    }
  } else {
    m_nSearchStart = 0;
  }
  Invalidate(FALSE);
}

CString CKorvixPublicNewsDisplay::GetCounterText() const {
  if (m_strSearch.IsEmpty()) return CString();
  CString text;
  text.Format("( %d個，共%d個)", m_nMatchCount ? m_nMatchIndex + 1 : 0, m_nMatchCount);
  if (m_nMatchCount > 1) text += "，可按 CTRL 鍵繼續搜尋";
  return text;
}

void CKorvixPublicNewsDisplay::TransKeyMsg(MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN || !m_pView) return;
  const WPARAM key = msg->wParam;
  if (key == VK_PRIOR || key == VK_NEXT) {
    m_pView->SendMessage(WM_KEYDOWN, key, msg->lParam);
  } else if (key == VK_HOME) {
    m_pView->SendMessage(WM_KEYDOWN, key, msg->lParam);
    m_pView->SendMessage(WM_VSCROLL, SB_TOP, 0);
  } else if (key == VK_END) {
    m_pView->SendMessage(WM_KEYDOWN, key, msg->lParam);
    m_pView->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  }
}

BOOL CKorvixPublicNewsDisplay::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == kSearchFieldId) {
    CString text;
    m_pSearch->GetWindowText(text);
    if (text != m_strSearch) {
      m_strSearch.Empty();
      Invalidate(FALSE);
    }
    return TRUE;
  }
  return CKorvixControlWnd::OnCommand(wParam, lParam);
}

LRESULT CKorvixPublicNewsDisplay::OnButtonClick(WPARAM wParam, LPARAM) {
  if (wParam != kSearchButtonId || !m_pSearch) return 1;
  CString text;
  m_pSearch->GetWindowText(text);
  if (!text.IsEmpty()) SearchStringAndSel(text);
  return 1;
}

LRESULT CKorvixPublicNewsDisplay::OnLinkClick(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_RICHEDIT_LINK, wParam, lParam);
  return 1;
}

BOOL CKorvixPublicNewsDisplay::PreTranslateMessage(MSG* msg) {
  const HWND search = m_pSearch ? m_pSearch->GetSafeHwnd() : nullptr;
  const HWND view = m_pView ? m_pView->GetSafeHwnd() : nullptr;
  const HWND focus = ::GetFocus();
  const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (msg->message == WM_KEYDOWN && search && focus == search) {
    m_pSearch->SendMessage(msg->message, msg->wParam, msg->lParam);
    int start = 0, end = 0;
    m_pSearch->GetSel(start, end);
    if (ctrl && start == end) SendMessage(WM_KORVIX_BTN_CLICK, kSearchButtonId, 0);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && view && focus == view) {
    if (ctrl) {
      SendMessage(WM_KORVIX_BTN_CLICK, kSearchButtonId, 0);
    } else if (CWnd* parent = GetParent()) {
      parent->SetFocus();
      parent->SendMessage(msg->message, msg->wParam, msg->lParam);
    }
    return TRUE;
  }
  if (msg->message == WM_CHAR && search && focus == search && msg->wParam != '+' && msg->wParam != '-') {
    m_pSearch->SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_LBUTTONDOWN && search && msg->hwnd == search) SetTimer(kFocusTimer, 1, nullptr);
  if (msg->message == WM_RBUTTONDOWN && view && focus == view) {
    if (CWnd* parent = GetParent()) parent->SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

void CKorvixPublicNewsDisplay::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  KillTimer(kFocusTimer);
  if (!m_pSearch) return;
  m_pSearch->SetFocus();
  m_pSearch->SetSel(0, -1);
}

void CKorvixPublicNewsDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  CRect inner;
  GetClientRect(&inner);
  inner.DeflateRect(2, 2);
  const int c = (inner.Width() - 240) / 2;
  if (m_pSearchLabel) m_pSearchLabel->MoveWindow(c, inner.top + 7, 120, 25);
  if (m_pSearch) m_pSearch->MoveWindow(c + 120, inner.top + 7, 120, 25);
  if (m_pDateLabel) m_pDateLabel->MoveWindow(c - 220, inner.top + 7, 200, 25);
  if (m_pView && m_pView->GetSafeHwnd()) {
    CWnd* holder = m_pView->GetParent();
    CWnd* frame = holder ? holder->GetParent() : nullptr;
    CWnd* target = frame && frame->IsKindOf(RUNTIME_CLASS(CKorvixControlScrollWnd)) ? frame : m_pView;
    target->MoveWindow(inner.left, inner.top + kTitleStripHeight, inner.Width(),
                       inner.Height() > kTitleStripHeight ? inner.Height() - kTitleStripHeight : 0);
  }
}

BOOL CKorvixPublicNewsDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixPublicNewsDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  const int l = client.left, t = client.top, r = client.right;
  const int d = (r - l - 240) / 2;
  VeskUtility::GradientColor(&dc, CRect(l, t + 15, d - 5, t + 20), RGB(50, 50, 50), RGB(30, 30, 30), CRect(0, 0, 0, 0),
                             0);
  if (m_pSearchButton) {
    m_pSearchButton->MoveBtnPos(CRect(d + 240, t + 3, d + 270, t + 33));
    m_pSearchButton->PaintBtn(dc);
  }
  VeskUtility::GradientColor(&dc, CRect(d + 270, t + 15, r, t + 20), RGB(50, 50, 50), RGB(30, 30, 30),
                             CRect(0, 0, 0, 0), 0);
  const CString counter = GetCounterText();
  CFont* font = PublicNewsFonts() ? PublicNewsFonts()->GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  if (!counter.IsEmpty()) {
    const CSize extent = dc.GetTextExtent(counter);
    CRect box(d + 270, t + 6, d + 270 + extent.cx + 10, t + 36);
    dc.FillSolidRect(&box, RGB(0, 0, 0));
    dc.SetTextColor(RGB(125, 125, 125));
    dc.DrawText(counter, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  CRect measure(0, 0, 0, 0);
  dc.DrawText(m_strText, &measure, DT_CALCRECT | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  if (m_pView && m_pView->GetSafeHwnd()) {
    const int left = client.Width() - measure.Width() > 0 ? (client.Width() - measure.Width()) / 2 : client.left;
    CRect format(left, kTitleStripHeight, client.right, client.bottom);
    m_pView->SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&format)));
  }
}
