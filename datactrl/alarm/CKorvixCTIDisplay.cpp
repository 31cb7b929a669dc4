#include "CKorvixCTIDisplay.h"

#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "StripBoxFrame.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixCTIDisplay, CKorvixControlWnd)

namespace {

constexpr unsigned long kCTIColumnWeights[CKorvixCTIDisplay::kColumnCount] = {2, 9, 18, 3, 20};
// A record's fields: the state text, the time text, then the customer entries two by two.
constexpr int kCTIStateTextField = 0;
constexpr int kCTITimeField = 1;
constexpr int kCTIFirstCustomerField = 2;
constexpr int kCTISecondCustomerField = 4;
constexpr int kCTIRinging = 1;

const CString& CTIClassName() { return StripBoxFrame::ClassName(); }

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixCTIDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_KORVIX_CTI_DATA, OnCTIMsg)
END_MESSAGE_MAP()

CKorvixCTIDisplay::CKorvixCTIDisplay() { CTIClassName(); }

BOOL CKorvixCTIDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CTIClassName(), "KorvixCTIDisplay", style, rect, parent, id);
}

int CKorvixCTIDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_crFrame = DisplayPaletteColor(302);
  InitDisplayField();
  AssignOriLineInfo();
  SetWindowText("CTI來電顯示");
  return 0;
}

void CKorvixCTIDisplay::InitDisplayField() {
  m_grid.SetFiledSize(kLineCount, kColumnCount, TRUE);
  m_grid.SetPercentage(kCTIColumnWeights, kColumnCount);
  m_grid.SetBackGroundColor(DisplayLayoutColor(4));
  m_grid.SetGridLineColor(DisplayLayoutColor(4));
  m_grid.ShowGridLine(TRUE);
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    m_grid.SetFont(fonts->GetFont());
  for (int row = 0; row < kLineCount; ++row) {
    const COLORREF text = DisplayPaletteColor(row % 2 == 0 ? 324 : 308);
    CString number;
    number.Format("%d", row + 1);
    m_grid.SetString(row, 0, number);
    for (int column = 0; column < kColumnCount; ++column) {
      m_grid.SetFieldTextColor(row, column, text);
      m_grid.SetFieldBkColor(row, column, DisplayLayoutColor(4));
      m_grid.SetFieldDrawTextStyle(row, column, column == 0 ? DT_LEFT | DT_VCENTER | DT_SINGLELINE
                                                             : DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

void CKorvixCTIDisplay::UpdateFieldData(int line, const VeskConfig::CTILINE& record) {
  if (line < 1 || line > kLineCount) return;
  const int row = line - 1;
  const COLORREF back = record.nValue == kCTIRinging ? DisplayPaletteColor(320) : DisplayLayoutColor(4);
  CString customer, number;
  customer.Format("%s %s", static_cast<const char*>(record.strField[kCTIFirstCustomerField]),
                  static_cast<const char*>(record.strField[kCTIFirstCustomerField + 1]));
  number.Format("%s %s", static_cast<const char*>(record.strText),
                static_cast<const char*>(record.strField[kCTIStateTextField]));
  m_grid.SetString(row, 1, record.strField[kCTITimeField]);
  m_grid.SetString(row, 2, customer);
  m_grid.SetString(row, 3, record.strField[kCTISecondCustomerField].IsEmpty() ? CString(" ") : CString("群"));
  m_grid.SetString(row, 4, number);
  if (!GetSafeHwnd()) {
    for (int column = 0; column < kColumnCount; ++column) m_grid.SetFieldBkColor(row, column, back);
    return;
  }
  CClientDC dc(this);
  for (int column = 0; column < kColumnCount; ++column) {
    m_grid.SetFieldBkColor(row, column, back);
    m_grid.UpdateField(row, column, &dc);
  }
}

void CKorvixCTIDisplay::AssignOriLineInfo() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  for (int line = 1; line <= kLineCount; ++line) {
    VeskConfig::CTILINE record;
    if (settings.GetCTIData(line, record)) UpdateFieldData(line, record);
  }
}

LRESULT CKorvixCTIDisplay::OnCTIMsg(WPARAM, LPARAM lParam) {
  if (const auto* record = reinterpret_cast<const VeskConfig::CTILINE*>(lParam)) {
    UpdateFieldData(record->nLine, *record);
    Invalidate(FALSE);
  }
  return 0;
}

void CKorvixCTIDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  GetClientRect(&m_rcDraw);
}

void CKorvixCTIDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, DisplayPaletteColor(177));
  m_grid.DrawDC(&dc, &m_rcDraw);
}

BOOL CKorvixCTIDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixCTIDisplay::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { StripBoxFrame::CalcSize(params); }

void CKorvixCTIDisplay::OnNcPaint() { StripBoxFrame::Paint(*this, m_crFrame); }
