// The chart-wide display switches of the technical-analysis window. Each lives in the indicator
// panes; the window writes all of them and reads pane 0 (or the active or K-line pane where noted).
#include <cstring>

#include "CBaseDataMemory.h"
#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTADisplayManager.h"
#include "KorvixCtrlMessages.h"

namespace {

const char* const kTAWindowKModeShort[3] = {"MA", "BBand", "MA+BB"};

}  // namespace

#define TA_WINDOW_SWITCH(Name)                                                          \
  void CKorvixTAMainWnd::Set##Name(int on) {                                            \
    for (SIndicatorInfo& info : m_dqIndicators) info.indicator->Set##Name(on);          \
    if (GetSafeHwnd()) Invalidate(TRUE);                                                \
  }                                                                                     \
  int CKorvixTAMainWnd::Get##Name() const {                                             \
    return m_dqIndicators.empty() ? 1 : m_dqIndicators[0].indicator->Get##Name();       \
  }
TA_WINDOW_SWITCH(KBarBursh)
TA_WINDOW_SWITCH(KAvgHide)
TA_WINDOW_SWITCH(KCloseShow)
TA_WINDOW_SWITCH(KAvgVerLineShow)
TA_WINDOW_SWITCH(AvgLinePixel)
#undef TA_WINDOW_SWITCH

CTAIndicatorBaseClass* CKorvixTAMainWnd::FirstKLinePane() const {
  for (const SIndicatorInfo& info : m_dqIndicators)
    if (info.type == IT_KLINE) return info.indicator;
  return nullptr;
}

void CKorvixTAMainWnd::SetKModeComboxSelect(int mode) {
  m_nKMode = mode;
  if (GetSafeHwnd()) SendMessage(WM_KORVIX_COMBO_ITEM_CLICK, 0, mode);
}

LRESULT CKorvixTAMainWnd::OnComboxClick(WPARAM, LPARAM lParam) {
  const int mode = static_cast<int>(lParam);
  if (mode < 0 || mode > 2) return 0;
  m_nKMode = mode;
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetKMode(static_cast<CTAIndicatorBaseClass::EKMode>(mode));
  SendMessage(WM_SIZE, 0, 0);
  Redraw();
  return 1;
}

CString CKorvixTAMainWnd::GetKModeButtonText() const {
  return kTAWindowKModeShort[m_nKMode >= 0 && m_nKMode <= 2 ? m_nKMode : 0];
}

CRect CKorvixTAMainWnd::GetKModeComboxRect() const {
  const CTAIndicatorBaseClass* pane = FirstKLinePane();
  if (!pane) return CRect();
  const CRect name = pane->GetDrawNameRect();
  return CRect(name.left + 2, name.top + 1, name.left + 52, name.top + 17);
}

void CKorvixTAMainWnd::ToggleHalfLog(int toggle, int value) {
  m_bHalfLog = toggle ? !m_bHalfLog : value;
  if (m_pScrollBar) m_pScrollBar->SetIsHalfLogAndDividendStatus(m_bHalfLog, m_bRecoveryDividend);
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetHalfLog(m_bHalfLog);
  if (m_pToolBar) {
    m_pToolBar->SetToolBtnIsClicked(3, m_bHalfLog ? 1 : 0);
    if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  }
  if (GetSafeHwnd()) {
    SendMessage(WM_SIZE, 0, 0);
    Redraw();
  }
}

void CKorvixTAMainWnd::SetIsAppearLeftKBarInfo(int on) {
  m_bLeftInfo = on;
  DoSetAppearLeftKBarInfo(0);
}

void CKorvixTAMainWnd::DoSetAppearLeftKBarInfo(int toggle) {
  if (toggle) {
    const BOOL old = m_bLeftInfo;
    m_bLeftInfo = !m_bLeftInfo;
    // The header shows the values exactly when the left areas go; that call applies the switch.
    SetIsUpDisplayShowOHDC(old);
    return;
  }
  // Without an upper display the panes keep what they have.
  if (!m_pDisplay) return;
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->SetEnableAppearLeftKBarInfo(m_bLeftInfo); });
}

void CKorvixTAMainWnd::SetIsUpDisplayShowOHDC(int show) {
  if (!m_pDisplay) return;
  m_pDisplay->SetUpDIsplayShowOHDC(show);
  m_bLeftInfo = !m_pDisplay->GetUpDIsplayShowOHDC();
  DoSetAppearLeftKBarInfo(0);
}

int CKorvixTAMainWnd::GetIsUpDisplayShowOHDC() const { return m_pDisplay ? m_pDisplay->GetUpDIsplayShowOHDC() : 1; }

void CKorvixTAMainWnd::DoSetSwitchUpDisplayMode() {
  if (!m_pDisplay) return;
  m_pDisplay->SetUpDIsplayShowOHDC(!m_pDisplay->GetUpDIsplayShowOHDC());
  m_bLeftInfo = !m_pDisplay->GetUpDIsplayShowOHDC();
  DoSetAppearLeftKBarInfo(0);
  RePaintWindow(TRUE);
}

void CKorvixTAMainWnd::DoSetAppearIndiInfo(int toggle) {
  if (!m_pDisplay) return;
  DoSetAppearLeftKBarInfo(toggle);
  RePaintWindow(TRUE);
}

int CKorvixTAMainWnd::GetLeftInfoShowType() const {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return 0;
  return m_dqIndicators[m_nActive].indicator->GetIndicatorDOHLShowType();
}

void CKorvixTAMainWnd::DoSetLeftInfoShowTypeForIndiIndex(ELeftKBarDOHLShowType type, int index) {
  m_nTextFontLevel = type != LKS_NARROW ? 17 : 18;
  m_fontText.DeleteObject();
  m_fontText.CreateFont(-m_nTextFontLevel, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft JhengHei");
  auto apply = [&](SIndicatorInfo& info) {
    info.indicator->SetIndicatorDOHLShowType(type);
    info.indicator->SetTAFont(m_nTextFontLevel, &m_fontText, &m_fontText);
  };
  if (index == -1) {
    for (SIndicatorInfo& info : m_dqIndicators) apply(info);
  } else if (index >= 0 && index < GetIndicatorCount()) {
    apply(m_dqIndicators[index]);
  }
}

int CKorvixTAMainWnd::GetIsPressureSupportPriceMode() const {
  const CTAIndicatorBaseClass* pane = FirstKLinePane();
  return pane ? pane->GetIsPressureSupportPriceMode() : 0;
}

void CKorvixTAMainWnd::SetIsPressureSupportPriceMode(int value, int toggle) {
  CTAIndicatorBaseClass* pane = FirstKLinePane();
  if (!pane) return;
  if (toggle) value = !pane->GetIsPressureSupportPriceMode();
  m_btnPressure.SetIsChoiced(value != 0);
  pane->SetIsPressureSupportPriceMode(value);
  if (GetSafeHwnd()) SendMessage(WM_SIZE, 0, 0);
}

int CKorvixTAMainWnd::GetRegionHLPriceMode() const {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return 0;
  return m_dqIndicators[m_nActive].indicator->GetRegionHLPriceMode();
}

void CKorvixTAMainWnd::SetIndiRegionHLPriceMode(ERegionHLPriceMode mode) {
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetRegionHLPriceMode(mode);
  Redraw();
}

int CKorvixTAMainWnd::GetFindPriceLineEnable() const {
  return m_dqIndicators.empty() ? 0 : m_dqIndicators[0].indicator->GetShowQueryLine();
}

LRESULT CKorvixTAMainWnd::OnReDrawDOHL(WPARAM wParam, LPARAM lParam) {
  const auto* block = reinterpret_cast<const CBaseDataMemory*>(lParam);
  if (!block || static_cast<UINT>(wParam) == kNoCommodity) return 0;
  if (m_bPeriodChanged) {
    m_bPeriodChanged = FALSE;
    RedrawUIByRule();
    return 1;
  }
  if (m_dqIndicators.empty()) {
    RedrawUIByRule();
    return 1;
  }
  const sRealTimeInfo info = block->GetRealTimeInfo();
  const sRealTimeInfo before = m_dqIndicators[0].indicator->GetRealTimeInfo();
  // The same bar: its open, high, low and close and the word at byte 52 are unchanged.
  const auto* a = reinterpret_cast<const unsigned char*>(&info);
  const auto* b = reinterpret_cast<const unsigned char*>(&before);
  const bool sameBar = std::memcmp(a, b, 16) == 0 && std::memcmp(a + 52, b + 52, 4) == 0;
  for (SIndicatorInfo& pane : m_dqIndicators) pane.indicator->SetRealTimeInfo(info);
  if (sameBar) {
    // The bar block may have come first and handed the panes this record already, so "the same
    // bar" can still carry a new close: outside the main mode the bar's values stand in a box over
    // the chart, not in the left margin, and the whole pane is painted again.
    const bool leftMargin = m_eTAMode == OrderType::ETA_MODE_MAIN;
    for (SIndicatorInfo& pane : m_dqIndicators) {
      CRect area = pane.indicator->GetIndicatorFrameRect();
      if (leftMargin) area.right = area.left + pane.indicator->GetLeftOffsetWidth();
      InvalidateRect(&area, TRUE);
    }
    return 1;
  }
  RedrawUIByRule();
  return 1;
}
