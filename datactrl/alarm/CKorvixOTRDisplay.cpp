#include "CKorvixOTRDisplay.h"

#include <algorithm>

#include "CKorvixOTRSimpleWSR.h"
#include "CVeskMemDC.h"
#include "KorvixOTRMessages.h"
#include "StripBoxFrame.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(COTRTickerBox, CKorvixControlWnd)
IMPLEMENT_DYNCREATE(CKorvixOTRDisplay, COTRTickerBox)
IMPLEMENT_DYNCREATE(CKorvixOTRSBDisplay, COTRTickerBox)

namespace {

const SOTRTickerBoxSpec kOTRTickerStock{"KorvixOTRDisplay", "回報機", 338, true,
                                        [] { return static_cast<COTRSimpleNoticeList*>(new CKorvixOTRSimpleWSR); }};
const SOTRTickerBoxSpec kOTRTickerSubBrokerage{
    "KorvixOTRSBDisplay", "複委託回報機", 298, false,
    [] { return static_cast<COTRSimpleNoticeList*>(new CKorvixOTRSimpleSBWSR); }};

}  // namespace

BEGIN_MESSAGE_MAP(COTRTickerBox, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_KORVIX_OTR_STATE, OnOTRState)
END_MESSAGE_MAP()

COTRTickerBox::COTRTickerBox(const SOTRTickerBoxSpec& spec) : m_spec(spec) { StripBoxFrame::ClassName(); }

COTRTickerBox::~COTRTickerBox() = default;

CKorvixOTRDisplay::CKorvixOTRDisplay() : COTRTickerBox(kOTRTickerStock) {}

CKorvixOTRSBDisplay::CKorvixOTRSBDisplay() : COTRTickerBox(kOTRTickerSubBrokerage) {}

BOOL COTRTickerBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(StripBoxFrame::ClassName(), m_spec.windowName, style, rect, parent, id);
}

int COTRTickerBox::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_crFrame = StripBoxFrame::Color(302);
  // Placed by the first size.
  m_list.reset(m_spec.makeList());
  if (!m_list->Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(-1))) {
    m_list.reset();
  } else {
    m_list->SetLockedColWidth(1);
    m_list->ShowGridLine(FALSE);
    m_list->ShowCursor(FALSE);
    m_list->SetHeaderTextColor(StripBoxFrame::Color(m_spec.headerTextColor));
    m_list->SetHeaderBkColor(RGB(20, 20, 20));
    m_list->SetHeaderGridLineColor(StripBoxFrame::Color(177));
    m_list->SetDataType(1);
  }
  SetWindowText(m_spec.caption);
  return 0;
}

void COTRTickerBox::OnDestroy() {
  if (m_list && m_list->GetSafeHwnd()) m_list->DestroyWindow();
  m_list.reset();
  CKorvixControlWnd::OnDestroy();
}

void COTRTickerBox::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (m_list && m_list->GetSafeHwnd()) m_list->MoveWindow(0, 0, std::max(0, cx - 1), std::max(0, cy - 1));
}

void COTRTickerBox::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, StripBoxFrame::Color(177));
  CBrush frame(StripBoxFrame::Color(302));
  dc.FrameRect(&client, &frame);
}

void COTRTickerBox::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { StripBoxFrame::CalcSize(params); }

void COTRTickerBox::OnNcPaint() { StripBoxFrame::Paint(*this, m_crFrame); }

LRESULT COTRTickerBox::OnOTRState(WPARAM wParam, LPARAM lParam) {
  if (!m_spec.passesLinkState) return 0;
  if (m_list && m_list->GetSafeHwnd()) m_list->SendMessage(WM_KORVIX_OTR_STATE, wParam, lParam);
  return 1;
}
