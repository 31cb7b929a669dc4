#include "CKorvixCompositeDetail.h"

#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EraseWithColor.h"
#include "VeskTickListCore.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixCompositeDetail, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CKorvixCompositeDetail, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
END_MESSAGE_MAP()

CKorvixCompositeDetail::CKorvixCompositeDetail()
    : CQuoteDisplayShell(CS_DBLCLKS, "KorvixCompositeDetail"), m_lineFont(this, true, true) {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  m_pFont = fonts ? fonts->GetFont() : nullptr;
}

CKorvixCompositeDetail::~CKorvixCompositeDetail() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixCompositeDetail::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  const CRect empty(0, 0, 0, 0);
  const DWORD style = WS_CHILD | WS_VISIBLE;
  m_stock.Create(style, empty, this, 0);
  m_reg.Create(style, empty, this, static_cast<UINT>(-1));
  m_futuresOptions.Create(style, empty, this, static_cast<UINT>(-2));
  m_index.Create(style, empty, this, static_cast<UINT>(-3));
  m_international.Create(style, empty, this, static_cast<UINT>(-4));
  m_hongKong.Create(style, empty, this, static_cast<UINT>(-5));
  m_shanghai.Create(style, empty, this, static_cast<UINT>(-6));
  m_pCurrent = &m_stock;
  return 0;
}

int CKorvixCompositeDetail::ChildIdForMarket(EMarketType market) {
  switch (market) {
    case eMarketREG: return -1;
    case eMarketFUT: case eMarketTFO: case eMarketTFS: case eMarketFUT2: case eMarketTFO2: case eMarketTFS2:
      return -2;
    case eMarketTSEI: case eMarketOTCI: case eMarketNTWI: case eMarketOTCNTWI: case eMarketHKI: case eMarketSHI:
    case eMarketSZI:
      return -3;
    case eMarketINT: return -4;
    case eMarketHKS: return -5;
    case eMarketSHS: case eMarketSZS: return -6;
    default: return 0;
  }
}

CKorvixF7StockDisplay* CKorvixCompositeDetail::ChildById(int childId) {
  switch (childId) {
    case 0: return &m_stock;
    case -1: return &m_reg;
    case -2: return &m_futuresOptions;
    case -3: return &m_index;
    case -4: return &m_international;
    case -5: return &m_hongKong;
    case -6: return &m_shanghai;
    default: return nullptr;
  }
}

void CKorvixCompositeDetail::SetCtrlWndByMarket(EMarketType market) { ChangeCtrlWnd(ChildIdForMarket(market)); }

void CKorvixCompositeDetail::ChangeCtrlWnd(int childId) {
  CKorvixF7StockDisplay* wanted = ChildById(childId);
  if (!wanted || !m_pCurrent || !GetSafeHwnd()) return;
  if (wanted != m_pCurrent) {
    m_pCurrent->ShowWindow(SW_HIDE);
    m_pCurrent = wanted;
    m_pCurrent->ShowWindow(SW_SHOW);
  }
  m_pCurrent->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont ? m_pFont->GetSafeHandle() : nullptr), TRUE);
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

BOOL CKorvixCompositeDetail::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  m_uShown = commodityId;
  if (m_pCurrent) m_pCurrent->SetCommodityID(commodityId);
  return TRUE;
}

void CKorvixCompositeDetail::SetCtrlFont(CFont* font, CFont* backupFont) {
  m_pFont = font;
  if (!m_pCurrent) return;
  m_pCurrent->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), TRUE);
  if (backupFont) m_pCurrent->SetBackUpFont(backupFont);
}

void CKorvixCompositeDetail::OnSize(UINT type, int cx, int cy) {
  CQuoteDisplayShell::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->MoveWindow(&client);
}

BOOL CKorvixCompositeDetail::OnEraseBkgnd(CDC* dc) {
  return EraseWithColor(*this, dc, VeskTickList::PaletteColor(304));
}

LRESULT CKorvixCompositeDetail::OnSetFontMessage(WPARAM wParam, LPARAM) {
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->SendMessage(WM_SETFONT, wParam, TRUE);
  return Default();
}

// The current child covers the client area: only the update region is validated.
void CKorvixCompositeDetail::OnPaint() { CPaintDC dc(this); }
