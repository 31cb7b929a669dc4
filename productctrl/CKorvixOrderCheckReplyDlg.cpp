#include "CKorvixOrderCheckReplyDlg.h"

#include <vector>

#include "CVeskMemDC.h"
#include "KorvixDialogTemplates.h"
#include "VeskDrawing.h"

BEGIN_MESSAGE_MAP(CKorvixOrderCheckReplyDlg, CKorvixOrderDlgBase)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
END_MESSAGE_MAP()

CKorvixOrderCheckReplyDlg::CKorvixOrderCheckReplyDlg(CWnd* parent, CFont* font1, CFont* font2, int x, int y, int,
                                                     int height, SOrderData order, int number, CString text)
    : CKorvixOrderDlgBase(KorvixDialogTemplates::Use(KorvixDialogTemplates::kOrderConfirm), parent, 750, height),
      m_crSecond(PaletteColor(306)),
      m_pParent(parent),
      m_nNumber(number),
      m_strCallerText(text),
      m_pFont1(font1),
      m_pFont2(font2) {
  m_nX = x;
  m_nY = y;
  m_bBuy = order.strSide.Find("買") >= 0;
  m_crDialog = SideColor();
  if (!m_bBuy) order.nOverLimit = 0;
  m_strHeader = " 帳 號 :  " + order.strAccount;
  m_grid.SetFont(m_pFont1);
  m_grid.ShowGridLine(TRUE);
  m_grid.SetGridLineColor(PaletteColor(302));
  SetFieldData(order);
}

void CKorvixOrderCheckReplyDlg::SetFieldData(SOrderData order) {
  m_bOverLimit = order.nOverLimit != 0 && m_bBuy;
  m_strHint = order.strHint;
  m_bShortLayout = order.nShortLayout != 0;
  std::vector<CString> cells;
  std::vector<unsigned long> weights;
  if (m_bShortLayout) {
    cells = {order.strCode, order.strName, order.strSide, order.strQuantity, order.strPrice};
    weights = {6, 9, 4, 6, 7};
  } else {
    cells = {order.strCode,     order.strName,      order.strSide,  order.strOrderType,
             order.strQuantity, order.strPriceType, order.strPrice, order.strCondition};
    weights = {6, 15, 4, 6, 5, 4, 6, 4};
  }
  m_nColumns = static_cast<int>(cells.size());
  m_grid.SetFiledSize(1, m_nColumns, TRUE);
  m_grid.SetPercentage(weights.data(), static_cast<unsigned long>(weights.size()));
  for (int c = 0; c < m_nColumns; ++c) {
    m_grid.SetString(0, c, cells[c]);
    m_grid.SetFieldDrawTextBackupFont(0, c, m_pFont2);
    m_grid.SetFieldDrawTextStyle(0, c, c == 1 ? (DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX)
                                              : (DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    m_grid.SetFieldTextColor(0, c, PaletteColor(322));
    const bool even = c % 2 == 0;
    m_grid.SetFieldBkColor(0, c, m_bBuy ? (even ? RGB(255, 155, 155) : RGB(255, 181, 181))
                                        : (even ? RGB(113, 184, 255) : RGB(157, 206, 255)));
  }
}

void CKorvixOrderCheckReplyDlg::SetDlgColor(COLORREF dialogColour, COLORREF secondColour) {
  m_crDialog = dialogColour;
  m_crSecond = secondColour;
}

void CKorvixOrderCheckReplyDlg::GetDlgColor(COLORREF& dialogColour, COLORREF& secondColour) const {
  dialogColour = m_crDialog;
  secondColour = m_crSecond;
}

BOOL CKorvixOrderCheckReplyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowPos(nullptr, m_nX + 5, m_nY + 5, m_nWidth, m_nHeight, SWP_FRAMECHANGED);
  CreateYesNoButtons(m_btnConfirm, m_btnCancel, m_pFont2);
  SetTimer(kShowPhase, 1);
  ShowText(kShowPhase);
  CloseIME_UseEnglist();
  return TRUE;
}

BOOL CKorvixOrderCheckReplyDlg::PreTranslateMessage(MSG* pMsg) { return PreTranslateYesNo(pMsg, "Order_"); }

CRect CKorvixOrderCheckReplyDlg::GetCtrlPos(CRect area, int part) const {
  const int w = area.Width(), h = area.Height();
  const bool hint = !m_strHint.IsEmpty();
  const int r = h / (hint ? 5 : 4);
  const int q = w / 4;
  const int tall = static_cast<int>(1.5 * r);
  const int g = area.top + r + tall;
  switch (part) {
    case -1: return CRect(area.left, area.top + 2, area.right, area.top + r + 1);
    case -2: return CRect(area.left + 5, area.top + r + 7, area.right - 5, g);
    case -6: return hint ? CRect(area.left, g + 7, area.right, g + tall + 5) : CRect(0, 0, 0, 0);
    case -3: return CRect(area.left + 5, area.bottom - r + 1, area.left + q, area.bottom - 1);
    case -4: return CRect(area.right - q + 5, area.bottom - r + 1, area.right - 5, area.bottom - 1);
    case -5: return CRect(area.left + q + 70, area.bottom - r, area.right - q - 65, area.bottom);
    default: return CRect(0, 0, 0, 0);
  }
}

void CKorvixOrderCheckReplyDlg::PaintColorEdge(CVeskMemDC& dc, CRect rect) {
  if (m_bBuy) {
    VeskUtility::DrawColorEdge(dc, rect, PaletteColor(302), 2, VeskUtility::EDGE_ALL);
    VeskUtility::DrawColorEdge(dc, rect, PaletteColor(320), 1, VeskUtility::EDGE_ALL);
  } else {
    VeskUtility::DrawColorEdge(dc, rect, PaletteColor(326), 2, VeskUtility::EDGE_ALL);
  }
}

void CKorvixOrderCheckReplyDlg::PaintText(CVeskMemDC& dc, CRect rect, int part) {
  rect.bottom -= 2;
  CFont* font = part == -6 ? m_pFont2 : m_pFont1;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  if (part == -1) {
    dc.SetTextColor(PaletteColor(304));
    dc.DrawText(m_strHeader, &rect, DT_CENTER | DT_VCENTER);
  } else if (part == -6) {
    dc.FillSolidRect(rect, PaletteColor(322));
    dc.SetTextColor(PaletteColor(298));
    dc.DrawText(m_strHint, &rect, DT_CENTER | DT_VCENTER);
  } else if (part == -5) {
    dc.SetTextColor(m_message.crText);
    dc.DrawText(m_message.strText, &rect, DT_CENTER | DT_VCENTER);
  }
  if (old) dc.SelectObject(old);
}

void CKorvixOrderCheckReplyDlg::OnPaint() {
  PaintBuffered(m_crDialog, [this](CVeskMemDC& dc, const CRect& client) {
    CRect edge = client;
    edge.DeflateRect(1, 1);
    PaintColorEdge(dc, edge);
    CRect area = client;
    area.DeflateRect(3, 3);
    PaintText(dc, GetCtrlPos(area, -1), -1);
    if (!m_strHint.IsEmpty()) PaintText(dc, GetCtrlPos(area, -6), -6);
    PaintText(dc, GetCtrlPos(area, -5), -5);
    const CRect gridRect = GetCtrlPos(area, -2);
    m_grid.DrawDC(&dc, &gridRect);
    PlaceAndPaintButton(m_btnConfirm, GetCtrlPos(area, -3), dc);
    PlaceAndPaintButton(m_btnCancel, GetCtrlPos(area, -4), dc);
  });
}

void CKorvixOrderCheckReplyDlg::ShowText(UINT phase) {
  const CString text = m_bOverLimit ? "提示 : 逾上限 !" : "下單確認?";
  COLORREF textColour;
  if (phase == kShowPhase) {
    textColour = PaletteColor(304);
    if (m_bOverLimit) m_crDialog = SideColor();
  } else if (phase == kHidePhase) {
    if (m_bOverLimit) {
      textColour = PaletteColor(318);
      m_crDialog = PaletteColor(304);
    } else {
      textColour = SideColor();
    }
  } else {
    return;
  }
  m_message.nBuy = m_bBuy;
  m_message.strText = text;
  m_message.crBackground = m_crDialog;
  m_message.crText = textColour;
  SetBrushColor(m_crDialog);
  if (!::IsWindow(m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  const CRect area = GetCtrlPos(client, -5);
  InvalidateRect(&area, TRUE);
}

void CKorvixOrderCheckReplyDlg::OnTimer(UINT_PTR id) {
  if (id == kShowPhase) {
    KillTimer(kShowPhase);
    ShowText(kShowPhase);
    SetTimer(kHidePhase, m_bOverLimit ? 500 : 1000);
  } else if (id == kHidePhase) {
    KillTimer(kHidePhase);
    ShowText(kHidePhase);
    SetTimer(kShowPhase, m_bOverLimit ? 500 : 200);
  }
}

void CKorvixOrderCheckReplyDlg::OnDestroy() {
  KillTimer(kShowPhase);
  KillTimer(kHidePhase);
  CDialog::OnDestroy();
}

LRESULT CKorvixOrderCheckReplyDlg::OnBtnClick(WPARAM wParam, LPARAM) { return AnswerYesNoButton(wParam, "Order_"); }
