#include "CKorvixOTRListCtrlBase.h"

#include "CVeskFontHolder.h"
#include "DisplayPalette.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRListMoves.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixOTRListCtrlBase, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRListCtrlBase, CVeskListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_OTR_COLUMNS_CHANGED, OnColumnChanged)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_NOTIFY(HDN_BEGINTRACKA, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, OnHdnBegintrack)
  ON_NOTIFY(HDN_ENDTRACKA, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnHdnEndtrack)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
END_MESSAGE_MAP()

CKorvixOTRListCtrlBase::CKorvixOTRListCtrlBase(const SOTRCatalogue& catalogue)
    : m_lineFont(this, true, true), m_columns(*this, catalogue) {
  InitColumnPair();
  InitColumnTypePair();
  SetFromQuote(FALSE);
}

CKorvixOTRListCtrlBase::~CKorvixOTRListCtrlBase() { m_columns.m_pHScroll = nullptr; }

int CKorvixOTRListCtrlBase::FontHeightOf(CFont* font) {
  LOGFONTA lf{};
  if (!font || !font->GetLogFont(&lf)) return 0;
  return static_cast<int>(lf.lfHeight);
}

COLORREF CKorvixOTRListCtrlBase::OTRPaletteColor(uint32_t index) { return DisplayPaletteColor(index); }
COLORREF CKorvixOTRListCtrlBase::OTRLayoutColor(uint32_t index) { return DisplayLayoutColor(index); }

int CKorvixOTRListCtrlBase::CreateWithRowFont(LPCREATESTRUCT create, unsigned fontLevel) {
  if (CVeskListCtrl::OnCreate(create) == -1) return -1;
  SetHeaderBkColor(OTRPaletteColor(177));
  m_pUseFont = m_lineFont.GetLevelFont(fontLevel);
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    SetCursorColor(palette->GetLayoutColor(7));
  if (m_pUseFont) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pUseFont->GetSafeHandle()), TRUE);
  return 0;
}

void CKorvixOTRListCtrlBase::OnSize(UINT type, int cx, int cy) {
  CVeskListCtrl::OnSize(type, cx, cy);
  ReSizeFieldWidthAndFont();
}

void CKorvixOTRListCtrlBase::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  // The list never shows its own horizontal bar: the freeze mode scrolls under the panel's.
  ModifyStyle(WS_HSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixOTRListCtrlBase::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  if (!m_columns.OnHScroll(code, position, bar)) CVeskListCtrl::OnHScroll(code, position, bar);
}

void CKorvixOTRListCtrlBase::OnHdnBegintrack(NMHDR*, LRESULT* result) { *result = m_columns.m_pHScroll ? FALSE : TRUE; }
void CKorvixOTRListCtrlBase::OnHdnEndtrack(NMHDR*, LRESULT* result) { *result = m_columns.OnHdnEndtrack(); }
void CKorvixOTRListCtrlBase::OnHdnItemchanging(NMHDR*, LRESULT* result) { *result = 0; }

LRESULT CKorvixOTRListCtrlBase::OnColumnChanged(WPARAM, LPARAM) {
  ReSizeFieldWidthAndFont();
  return 1;
}

LRESULT CKorvixOTRListCtrlBase::OnVeskSetFont(WPARAM wParam, LPARAM) {
  CFont* font = wParam ? CFont::FromHandle(reinterpret_cast<HFONT>(wParam)) : nullptr;
  if (m_columns.m_nDisplayType == eOTRDisplaySmall)
    if (CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) font = holder->GetSmallFont();
  LockWindowUpdate();
  if (font) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  SetFixedColumnWidth(0);
  ResetColumnWidth();
  UpdateWindow();
  UnlockWindowUpdate();
  DoMeasureItem();
  return 1;
}

// ---- columns and export -------------------------------------------------------------------

void CKorvixOTRListCtrlBase::SetFitColumnLength(const std::deque<int>& lengths) {
  m_columns.m_fitColumnLengths = lengths;
  CVeskListCtrl::SetFitColumnLength(lengths);
}

BOOL CKorvixOTRListCtrlBase::AdjustColumnWidth() {
  if (m_columns.m_fitColumnLengths.empty()) return FALSE;
  SetFitColumnWidth(&m_columns.m_fitColumnLengths);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, 0, 0);
  DoMeasureItem();
  return TRUE;
}

CString CKorvixOTRListCtrlBase::GetExportItemText(int row, int column) { return GetItemText(row, column); }

int CKorvixOTRListCtrlBase::GetExportItemCout() { return GetItemCount(); }

COTRColumnModel::CellText CKorvixOTRListCtrlBase::ExportCell() {
  return [this](int row, int column) { return GetExportItemText(row, column); };
}

BOOL CKorvixOTRListCtrlBase::ExportToExcel(const CString& name, const CString& title) {
  return m_columns.ExportToExcel(name, title, ExportCell(), GetExportItemCout());
}

CString CKorvixOTRListCtrlBase::GetExportContent() {
  return m_columns.GetExportContent(ExportCell(), GetExportItemCout());
}

CString CKorvixOTRListCtrlBase::GetExportContent_FreezeColumn() {
  return m_columns.GetExportContent_FreezeColumn(ExportCell(), GetExportItemCout());
}

// ---- navigation ---------------------------------------------------------------------------

BOOL CKorvixOTRListCtrlBase::Kor_MoveToFirstPage() { return OTRListMoves::FirstPage(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToLastPage() { return OTRListMoves::LastPage(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToPriorPage() { return OTRListMoves::PriorPage(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToNextPage() { return OTRListMoves::NextPage(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToFirstItem() { return OTRListMoves::FirstItem(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToLastItem() { return OTRListMoves::LastItem(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToPriorItem() { return OTRListMoves::PriorItem(*this); }
BOOL CKorvixOTRListCtrlBase::Kor_MoveToNextItem() { return OTRListMoves::NextItem(*this); }
