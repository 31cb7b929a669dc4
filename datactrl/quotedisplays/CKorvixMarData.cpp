#include "CKorvixMarData.h"

#include <cstring>
#include <string>

#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CodePage.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixMarData, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixMarData, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_MARGIN_DATA_IN, OnKorvixMarDataIn)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
END_MESSAGE_MAP()

namespace {
constexpr UINT kMarPageId = static_cast<UINT>(-1);
constexpr size_t kMarRecordSize = sizeof(OrderType::SMarData);

// The record's text: its bytes up to the first NUL (never past its size).
std::string MarRecordBytes(const OrderType::SMarData& record) {
  const char* bytes = reinterpret_cast<const char*>(&record);
  const void* nul = std::memchr(bytes, '\0', kMarRecordSize);
  return std::string(bytes, nul ? static_cast<const char*>(nul) - bytes : kMarRecordSize);
}

std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// `length` bytes from `at`, short or empty past the end; shown as Big5 text.
CString MarField(const std::string& text, size_t at, size_t length) {
  if (at >= text.size()) return CString();
  return CString(Platform::Big5ToUtf8(std::string_view(text).substr(at, length)).c_str());
}

class MarPageWriter {
 public:
  MarPageWriter(TextPage& page, int step) : m_page(page), m_label(LabelColour(step)) {}
  static COLORREF LabelColour(int step) { return VeskTickList::PaletteColor(step >= 6 && step < 10 ? 324 : 338); }
  MarPageWriter& Label(const CString& text) { return Add(text, m_label); }
  MarPageWriter& Value(const CString& text) { return Add(text, VeskTickList::PaletteColor(298)); }

 private:
  MarPageWriter& Add(const CString& text, COLORREF colour) {
    m_page.push_back({text, colour});
    return *this;
  }
  TextPage& m_page;
  COLORREF m_label;
};
}  // namespace

CKorvixMarData::CKorvixMarData() {
  AfxInitRichEdit();
  CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS);
}

CKorvixMarData::~CKorvixMarData() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixMarData::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), "KorvixMarData", style, rect, parent, id);
}

int CKorvixMarData::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_page.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 0, 0), this, kMarPageId);
  m_page.SetTextColor(VeskTickList::PaletteColor(180));
  m_page.SetBkColor(VeskTickList::PaletteColor(177));
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder())
    if (CFont* font = fonts->GetFont())
      m_page.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  m_page.DisableSelectFocus();
  m_skin.Skin(m_page);
  return 0;
}

void CKorvixMarData::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  CRect client;
  GetClientRect(&client);
  client.left += 3;
  CWnd* holder = m_page.GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  if (frame && frame != this) frame->MoveWindow(&client, TRUE);
  else if (m_page.GetSafeHwnd()) m_page.MoveWindow(&client, TRUE);
}

void CKorvixMarData::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  VeskUtility::DrawColorEdge(&dc, CRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1),
                             m_crFrame, 1, VeskUtility::EDGE_LEFT_RIGHT);
  if (!m_page.GetSafeHwnd()) return;
  CRect format(client.left + 4, client.top + 6, client.right - 28, client.bottom - 1);
  m_page.ShowScrollBar(SB_VERT, FALSE);
  m_page.SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  m_page.ShowScrollBar(SB_VERT, TRUE);
}

BOOL CKorvixMarData::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixMarData::OnDestroy() {
  m_skin.DeleteAll();
  UnRegisterMarData();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixMarData::SetCommodityID(UINT commodityId) {
  UnRegisterMarData();
  if (!VeskDataLib::QueryCommodity(commodityId)) return FALSE;
  m_strText.Empty();
  ApplyNullStatus();
  RegisterMarData(commodityId);
  m_uRegistered = commodityId;
  return TRUE;
}

void CKorvixMarData::RegisterMarData(UINT commodityId) { VeskDataLib::RegisterMarData(GetSafeHwnd(), commodityId); }

void CKorvixMarData::UnRegisterMarData() {
  if (m_uRegistered == kNoCommodity) return;
  VeskDataLib::UnregisterMarData(GetSafeHwnd(), m_uRegistered);
  m_uRegistered = kNoCommodity;
}

void CKorvixMarData::PaserUserKey(UINT key) {
  if (!m_page.GetSafeHwnd()) return;
  if (key == 5) m_page.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (key == 6) m_page.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
}

LRESULT CKorvixMarData::OnKorvixMarDataIn(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_uRegistered || m_uRegistered == kNoCommodity) return 0;
  const auto* record = reinterpret_cast<const OrderType::SMarData*>(lParam);
  if (!record) return 0;
  m_strText = CString(TrimBlanks(MarRecordBytes(*record)).c_str());
  ApplyTextStatus(*record);
  if (m_page.GetSafeHwnd()) m_page.SendMessage(WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

LRESULT CKorvixMarData::OnKorvixColorChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void CKorvixMarData::ApplyTextStatus(OrderType::SMarData record) { WriteTextPage(m_page, BuildTextPage(record)); }

void CKorvixMarData::ApplyNullStatus() { WriteTextPage(m_page, BuildNullPage()); }

TextPage CKorvixMarData::BuildTextPage(const OrderType::SMarData& record) {
  // Only what arrived before the record's end counts; the fixed fields at its tail too.
  const std::string raw = MarRecordBytes(record);
  const std::string text = TrimBlanks(raw);
  size_t at = 11;
  auto next = [&](size_t length) {
    const CString field = MarField(text, at, length);
    at += length;
    return field;
  };
  TextPage page;
  const CString date = MarField(raw, 593, 4);
  MarPageWriter(page, 1)
      .Label("單位(張)")
      .Value("  " + date.Mid(0, 2) + "/" + date.Mid(2, 2))
      .Label("  買賣超   近5日買賣超\n");
  const char* investors[4] = {"外資        ", "投信        ", "自營商      ", "主力        "};
  for (int i = 0; i < 4; ++i) {
    MarPageWriter row(page, 2 + i);
    row.Label(investors[i]);
    row.Value(next(11) + "   ");
    row.Value(next(11) + "\n");
  }
  MarPageWriter(page, 6).Label("單位(張)    買進      賣出       餘額\n");
  const char* credit[2] = {"融資    ", "融券    "};
  for (int i = 0; i < 2; ++i) {
    MarPageWriter row(page, 7 + i);
    row.Label(credit[i]);
    row.Value(next(8) + "  ");
    row.Value(next(8) + "   ");
    row.Value(next(8) + "\n");
  }
  {
    MarPageWriter row(page, 9);
    row.Label("券資比");
    row.Value(next(6) + "%  ");
    row.Label("現股當沖比");
    row.Value(next(6) + "%\n");
  }
  MarPageWriter(page, 10).Label("(百萬元)    月營收    累營收   達成率\n");
  for (int k = 0; k < 15; ++k) {
    MarPageWriter row(page, 11 + k);
    row.Value(next(6) + "    ");
    row.Value(next(8) + "  ");
    row.Value(next(8) + "  ");
    row.Value(next(6) + "\n");
  }
  MarPageWriter(page, 27)
      .Label("\n本益比")
      .Value(MarField(raw, 579, 8))
      .Label("  EPS(估)")
      .Value(MarField(raw, 587, 6))
      .Label(" 元");
  return page;
}

TextPage CKorvixMarData::BuildNullPage() {
  const char* lines[20] = {"單位(張)         買賣超   近5日買賣超\n",
                           "外資\n",
                           "投信\n",
                           "自營商\n",
                           "主力\n",
                           "單位(張)    買進      賣出       餘額\n",
                           "融資\n",
                           "融券\n",
                           "券資比         現股當沖比\n",
                           "(百萬元)    月營收    累營收   達成率\n",
                           "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n",
                           "本益比          EPS(估)       元"};
  TextPage page;
  for (int line = 1; line <= 20; ++line) page.push_back({lines[line - 1], MarPageWriter::LabelColour(line)});
  return page;
}
