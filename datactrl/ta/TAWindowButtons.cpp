// The window's own buttons (information display mode, K mode, drawing-object setting, the simple
// chart's K-line change buttons and the pressure/support button): made at creation, placed and
// painted with the panes, each through an off-screen picture of its own size.
#include "CKorvixDrawButton.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTAToolBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"

namespace {

void TAPaintButton(CDC* dc, CKorvixDrawButton& button, const CRect& rect) {
  button.MoveBtnPos(rect);
  if (rect.IsRectEmpty()) return;
  CVeskMemDC mem(*dc, &rect);
  button.PaintBtn(mem);
}

}  // namespace

void CKorvixTAMainWnd::CreateButtons() {
  const DWORD style = WS_CHILD | WS_VISIBLE;
  m_btnInfoMode.Create(style, CRect(), this, static_cast<UINT>(-999));
  m_btnInfoMode.SetBTNShapeType(CKorvixDrawButton::eShapeRoundRect);
  m_btnInfoMode.SetBkGradientColor(45, 45, 45, 60, 60, 60);
  m_btnInfoMode.SetTextColor(DisplayPaletteColor(298));
  m_btnInfoMode.SetTextHoverColor(DisplayPaletteColor(298));
  m_btnInfoMode.SetEdgeColor(DisplayPaletteColor(177));
  m_btnInfoMode.SetBkFillColor(DisplayPaletteColor(177), TRUE);
  m_btnInfoMode.SetCtrlFont(&m_fontInfoButton);
  m_btnInfoMode.SetToolTipString("縮放指標資訊顯示模式\n   ( Alt + B )");
  m_btnInfoMode.SetIsChoiced(GetLeftInfoShowType() == 1);
  SetInfoModeButtonText(GetLeftInfoShowType());

  m_btnKMode.Create(style, CRect(), this, 999);
  m_btnKMode.SetTextColor(DisplayPaletteColor(306));
  m_btnKMode.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  m_btnKMode.SetBkGradientColor(0, 63, 94, 0, 128, 192);
  m_btnKMode.SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
  m_btnKMode.SetEdgeColor(DisplayPaletteColor(324));
  m_btnKMode.SetCtrlFont(&m_fontButton);

  struct SPictureButton {
    CKorvixDrawButton* button;
    UINT id;
    const char* picture;
  } const pictures[] = {{&m_btnDrawSet, 1001, "TAObjectSetting"},
                        {&m_btnKChange[0], 1003, "KLineChangeInt"},
                        {&m_btnKChange[1], 1004, "KLineChangeInt"}};
  for (const SPictureButton& p : pictures) {
    p.button->Create(style, CRect(), this, p.id);
    p.button->SetBkFillColor(DisplayPaletteColor(304), TRUE);
    p.button->SetBTNStyle(CKorvixDrawButton::eStylePicture);
    p.button->SetPngBtnFileName(p.picture);
    p.button->SetPngAnimationNum(1);
    p.button->SetEdgeColor(DisplayPaletteColor(306));
    p.button->SetEdgeMode(CKorvixDrawButton::eEdgeHoverTransparent);
  }

  m_btnPressure.Create(style, CRect(), this, 1005);
  m_btnPressure.SetTextColor(DisplayPaletteColor(320));
  m_btnPressure.SetBTNStyle(CKorvixDrawButton::eStyleCheckBox);
  m_btnPressure.SetBkShapeColor(DisplayPaletteColor(326));
  m_btnPressure.SetBkDisableColor(Gdiplus::Color(255, 150, 150, 150));
}

void CKorvixTAMainWnd::PaintDrawBtn(CDC* dc, CRect& kModeRect) {
  kModeRect = GetKModeComboxRect();
  if (m_eTAMode != OrderType::ETA_MODE_MAIN || kModeRect.IsRectEmpty()) return;
  m_btnKMode.SetTextString(GetKModeButtonText());
  TAPaintButton(dc, m_btnKMode, kModeRect);
  TAPaintButton(dc, m_btnDrawSet, m_rcDrawSetBtn);
}

void CKorvixTAMainWnd::SetInfoModeButtonText(int type) { m_btnInfoMode.SetTextString(type == 1 ? "<<" : ">>"); }

void CKorvixTAMainWnd::PaintButtons(CDC* dc, const CRect& client, bool kLinePainted) {
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE)
    for (int j = 0; j < GetIndicatorCount() && j < 2; ++j) TAPaintButton(dc, m_btnKChange[j], GetCtrlPos(1003 + j, client));
  if (!kLinePainted || GetKModeComboxRect().IsRectEmpty()) {
    m_btnKMode.MoveBtnPos(CRect());
    m_btnPressure.MoveBtnPos(CRect());
  }
  if (m_pCreatingObject) {
    CRect area = client;
    DrawViutualObject(dc, area);
  }
  if (m_nActive >= 0 && m_nActive < GetIndicatorCount()) {
    SIndicatorInfo& active = m_dqIndicators[m_nActive];
    if (m_nDrawTool != 0 && !active.indicator->IsIllegalPoint(m_ptLastMouse) && IsIndicatorAllowDraw(active.type))
      DrawMoveObjectDateAndPrice(dc, active, 1);
  }
  if (m_pToolBar) {
    m_pToolBar->SetToolBtnIsClicked(35, !m_dqIndicators.empty() && m_dqIndicators[0].indicator->GetShowQueryLine());
    m_pToolBar->SetToolBtnIsClicked(0, m_bShowIndicatorMenu);
  }
  PassQueryLineToDisplay();
  TAPaintButton(dc, m_btnInfoMode, GetCtrlPos(-999, client));
}

CRect CKorvixTAMainWnd::GetButtonRect(int id) const {
  CRect rect;
  switch (id) {
    case -999:
      m_btnInfoMode.GetBtnPos(rect);
      break;
    case 999:
      m_btnKMode.GetBtnPos(rect);
      break;
    case 1001:
      m_btnDrawSet.GetBtnPos(rect);
      break;
    case 1005:
      m_btnPressure.GetBtnPos(rect);
      break;
    default:
      break;
  }
  return rect;
}
