#include "ReportPanelKindBase.h"

#include "CKorvixFontHolder.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelPalette.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(ReportPanelKindBase, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(ReportPanelKindBase, CKorvixAutoLayoutBaseView)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_MESSAGE(kPanelDropDownRelease, OnDropDownRelease)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

ReportPanelKindBase::ReportPanelKindBase(CKorvixQuotaReport& report, const ReportPanelRow& row,
                                         ResumeGuard resumeGuard)
    : m_skeleton(*this, report, row), m_resumeGuard(resumeGuard) {}

ReportPanelKindBase::ReportPanelKindBase(std::unique_ptr<CKorvixQuotaReport> report, const ReportPanelRow& row,
                                         ResumeGuard resumeGuard)
    : m_ownedReport(std::move(report)), m_skeleton(*this, *m_ownedReport, row), m_resumeGuard(resumeGuard) {}

int ReportPanelKindBase::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return SuspendPanelTriggers(*this, map, SymbolOf(m_focusCommodity));
}

int ReportPanelKindBase::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, m_resumeGuard, [this](uint32_t id) { FocusCommodity(id); });
}

void ReportPanelKindBase::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }

void ReportPanelKindBase::SavePanelState(CVeskSerializableMap* map) {
  if (map) m_skeleton.WritePanelState(*map);
}

int ReportPanelKindBase::OnPanelKey(int code) { return m_skeleton.HandleCommonKey(code); }

bool ReportPanelKindBase::IsDropDownKey(const MSG* msg) {
  const auto down = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
  return msg->message == WM_KEYDOWN && (msg->wParam == VK_DIVIDE || msg->wParam == VK_OEM_2) &&
         (down(VK_LCONTROL) || down(VK_CONTROL));
}

int ReportPanelKindBase::HandleSectorKey(int code) {
  switch (code) {
    case 16:
    case 22:
      StepSector(true);
      return 1;
    case 20:
      StepSector(false);
      return 1;
    default:
      return m_skeleton.HandleCommonKey(code);
  }
}

BOOL ReportPanelKindBase::TranslateSectorKindMessage(MSG* msg) {
  if (IsDropDownKey(msg)) {
    OpenKindDropDown();
    return TRUE;
  }
  if (IsMarketSwitchKey(msg)) {
    if (IsShiftOrCtrlHeld()) return FALSE;
    SwitchMarket();
    return TRUE;
  }
  if (ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

BOOL ReportPanelKindBase::TranslateGroupKindMessage(MSG* msg, bool childrenOnly) {
  if (ForwardRightClick(msg, childrenOnly)) return TRUE;
  if (IsDropDownKey(msg)) {
    OpenKindDropDown();
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

bool ReportPanelKindBase::CreateDesign(LPCREATESTRUCT cs, std::initializer_list<DesignBox> boxes) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return false;
  m_layout.designWidth = 100;
  m_layout.designHeight = 100;
  for (const DesignBox& box : boxes) m_layout.AddItem(box.id, box.topLeft, box.bottomRight);
  return true;
}

bool ReportPanelKindBase::CreateInfoBarOverReport(LPCREATESTRUCT cs, CKorvixInfoBarEx& bar, UINT barId, UINT reportId,
                                                  int reportTop) {
  if (!CreateDesign(cs, {{barId, CPoint(0, 0), CPoint(100, 5)}, {reportId, CPoint(0, reportTop), CPoint(100, 100)}}))
    return false;
  if (!bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, barId)) return false;
  if (!m_skeleton.CreateReport(reportId)) return false;
  bar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  bar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  return true;
}

CString ReportPanelKindBase::CellText(const CKorvixInfoBarEx& bar, int cellId) {
  CString text;
  bar.GetStringText(cellId, text);
  return text;
}

void ReportPanelKindBase::SetGroupTitleCell(CKorvixInfoBarEx& bar, int cellId, const CString& text) {
  bar.ModifyStringData(cellId, CKorvixInfoBarEx::StringData(text, PanelPaletteColor(306), DT_CENTER,
                                                            CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177)));
}

CVeskSerializableMap* ReportPanelKindBase::FrameParams() {
  IKorvixPanelFrame* frame = GetPanelFrame();
  CVeskSerializableMap* params = frame ? frame->GetParamMap() : nullptr;
  return params && !params->IsEmpty() ? params : nullptr;
}

void ReportPanelKindBase::UseLevelTwoReportFont() {
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    if (CFont* font = m_lineFont.GetLevelFont(holder->ConvertLevelToSize(CLineFont::KorvixFontLevel2)))
      m_skeleton.Report().SetKorvixFont(*font);
  }
}

void ReportPanelKindBase::AddDropDownArrowButton(CKorvixInfoBarEx& bar, int buttonId, COLORREF textColor) {
  bar.AddDrawBtn(buttonId, 20, -1, static_cast<CKorvixDrawButton::EBTNShapeType>(3), "▼", CKorvixInfoBarEx::eAlignCenter,
                 0, textColor);
  if (CKorvixDrawButton* button = bar.GetButtonPointer(buttonId)) {
    button->SetBkGradientColor(0, 63, 94, 0, 128, 192);
    button->SetBkFillColor(0, 0);
  }
  m_dropDownArrowId = buttonId;
}

LRESULT ReportPanelKindBase::OnDropDownArrowButton(WPARAM id, LPARAM) {
  if (static_cast<int>(id) == m_dropDownArrowId) OpenKindDropDown();
  return 1;
}

LRESULT ReportPanelKindBase::OnDropDownClose(WPARAM, LPARAM closed) {
  if (closed) m_dropDown.Close(*this);
  return 1;
}

void ReportPanelKindBase::OpenDropDownAtButton(CKorvixInfoBarEx& bar, int buttonId, const PanelDropDown::Look& look,
                                               const std::deque<CString>& items, int current) {
  if (!bar.GetSafeHwnd()) return;
  CRect button = bar.GetObjectRect(buttonId);
  bar.ClientToScreen(&button);
  CRect barRect;
  bar.GetWindowRect(&barRect);
  m_dropDown.Open(*this, look, items, current, button.right, button.bottom, &barRect);
}

void ReportPanelKindBase::OnSize(UINT type, int cx, int cy) {
  if (!TakeSettledClientSize(*this, m_layout, cx, cy)) return;
  StackPanelBands(m_layout, cx, cy, m_bands);
  ApplyBands();
  CView::OnSize(type, cx, cy);
  AfterBandsPlaced();
}

void ReportPanelKindBase::OnDestroy() {
  m_dropDown.Release();
  m_skeleton.Destroy();
  CKorvixBaseView::OnDestroy();
}

void ReportPanelKindBase::OnTimer(UINT_PTR id) {
  m_skeleton.OnTimer(id);
  CKorvixBaseView::OnTimer(id);
}

void ReportPanelKindBase::OnSetFocus(CWnd*) { m_skeleton.FocusReport(); }

void ReportPanelKindBase::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

LRESULT ReportPanelKindBase::OnDropDownRelease(WPARAM, LPARAM) {
  if (!m_dropDown.IsOpen()) m_dropDown.Release();
  return 1;
}
