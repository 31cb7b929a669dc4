// Mouse, wheel and mapped keys of the technical-analysis window: the query line, drawing objects
// placed and dragged with the left button, the range tool started by a left drag, and the zoom.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "CKorvixTAHScrollBarWnd.h"
#include "CGlobalSetting.h"
#include "CKorvixTAConfigDlg.h"
#include "CKorvixTALayoutDlg.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CKorvixTAMainWnd.h"
#include "platform/Cursor.h"
#include "CKorvixTANewsManager.h"
#include "CKorvixTAToolBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObject.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/MessageBox.h"
#include "platform/WindowApi.h"

int CKorvixTAMainWnd::sm_nQueryMoveToggle = 0;
int CKorvixTAMainWnd::sm_nDragMoveCount = 0;

namespace {

constexpr UINT_PTR kTARangeTimer = 12345;
constexpr DWORD kTAMoveGapMain = 100, kTAMoveGapOther = 40, kTAKeyGap = 50;
constexpr int kTADragMovesForRange = 5;

bool TAInputCtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_LCONTROL) & 0x8000) != 0; }

int TAInputDaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[(month + 11) % 12];
}

}  // namespace

BOOL CKorvixTAMainWnd::IsIndicatorAllowDraw(EIndicatorType type) const {
  return type == 101 || type == 102 || type == 119 || type == 122 || m_bRangeMode;
}

// ---- mouse ----

void CKorvixTAMainWnd::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  m_bDragMoved = FALSE;
  m_rcDrawSetBtn.SetRectEmpty();
  m_ptMouseDown = point;
  SetIndicatorActive(-1);
  if (m_dqIndicators.empty()) return;
  ProtectActiveIndicatorIndex();
  SIndicatorInfo& active = m_dqIndicators[m_nActive];
  CTAIndicatorBaseClass* pane = active.indicator;
  if (pane->IsIllegalPoint(point)) {
    if (m_eTAMode != OrderType::ETA_MODE_STOCKS) SetFindPriceLine();
    return;
  }
  TakeMouseDownSnapshot();
  if (IsIndicatorAllowDraw(active.type)) {
    if (m_nDrawTool != 0) {
      m_eHitPart = CTAObject::UPDATE_NONE;
      if (!m_bCursorLocked) m_pCreatingObject = pane->CreateDrawObject(static_cast<CTAObject::ETaDrawType>(m_nDrawTool));
      if (m_pCreatingObject) {
        pane->AddPointToObject(m_pCreatingObject, point);
        pane->AutoPastePoint(static_cast<CTAObject::ETaDrawType>(m_nDrawTool), point);
      } else {
        m_nDrawTool = 0;
      }
      return;
    }
    CTAObject::EUpdateType part = CTAObject::UPDATE_NONE;
    if (CTAObject* hit = pane->IsMoveOnObject(point, part)) {
      m_pCreatingObject = hit;
      m_eHitPart = part;
      if (!TAInputCtrlDown()) pane->CancelObjSelect();
      CRect limit;
      GetDrawObjectLimitArea(limit);
      ::ClipCursor(&limit);
      hit->SetObjectSelect(!hit->GetObjectSelect());
      SetShowQueryLine(0);
      return;
    }
    OnCursorUnLock(0, 0);
    pane->CancelObjSelect();
  }
  SetQueryLinePos(GetMouseQueryLinePoint(point), TRUE);
  SetShowQueryLine(1);
}

// A drawing tool's cursor is not kept over the border.
void CKorvixTAMainWnd::OnNcMouseMove(UINT hitTest, CPoint point) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  CWnd::OnNcMouseMove(hitTest, point);
}

void CKorvixTAMainWnd::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (point == m_ptLastMouse) return;
  if (!AvoidFrequentlyInput(m_eTAMode == OrderType::ETA_MODE_MAIN ? kTAMoveGapMain : kTAMoveGapOther)) return;
  m_bDragMoved = TRUE;
  m_bExcludeButtons = TRUE;
  m_ptLastMouse = point;
  if (m_dqIndicators.empty()) return;
  if (m_dqIndicators[0].indicator->GetShowQueryLine() && flags != MK_LBUTTON) {
    sm_nQueryMoveToggle = !sm_nQueryMoveToggle;
    if (sm_nQueryMoveToggle) QueryLineMove(point, FALSE);
  }
  if (m_bToolButton) SetQueryLinePos(GetMouseQueryLinePoint(point), FALSE);
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return;
  if (!m_bToolButton && flags == MK_LBUTTON) {
    if (++sm_nDragMoveCount >= kTADragMovesForRange) {
      sm_nDragMoveCount = 0;
      m_bRangeMode = CreateDrawObj(CTAObject::DRAW_INTERVAL, m_ptMouseDown) ? 1 : 0;
      if (m_bRangeMode && m_nSavedPerPage == 0) {
        CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
        m_nSavedPerPage = top->GetPerPageNum();
        top->GetDataRange(m_nSavedRange[0], m_nSavedRange[1]);
        m_rcDrawSetBtn.SetRectEmpty();
      }
    }
  } else {
    sm_nDragMoveCount = 0;
  }
  ProtectActiveIndicatorIndex();
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  CTAObject::EUpdateType part = CTAObject::UPDATE_NONE;
  const CTAObject* over = pane->IsMoveOnObject(point, part);
  pane->SetObjectUpdateType(over, part);
  LPCSTR cursor = IDC_ARROW;
  if (over) cursor = part == CTAObject::UPDATE_MOVE_NODE ? MAKEINTRESOURCE(CKorvixTAToolBar::GetRevolveCurRID()) : IDC_SIZEALL;
  ::SetCursor(::LoadCursor(cursor == IDC_ARROW || cursor == IDC_SIZEALL ? nullptr : AfxFindResourceHandle(cursor, RT_GROUP_CURSOR), cursor));
  Invalidate(FALSE);
}

void CKorvixTAMainWnd::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (m_dqIndicators.empty()) return;
  ProtectActiveIndicatorIndex();
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  if (m_pCreatingObject) {
    if (m_bCursorLocked) {
      SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
      return;
    }
    if (m_bDragMoved) {
      CPoint down = m_ptMouseDown;
      pane->UpdateDrawObject(m_pCreatingObject, &down, 2);
      SetDrawObjectSetBtnPos(point);
      Invalidate(TRUE);
    }
    // A plain click only selected the object: it stays the pane's, and the window lets go of it
    // too, or the next change of commodity or period would leave it pointing at a freed object.
    ::ClipCursor(nullptr);
    m_pCreatingObject = nullptr;
  }
  if (!m_bCursorLocked) {
    m_bToolButton = FALSE;
    ClearAllDrawBtnState();
  }
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
}

BOOL CKorvixTAMainWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (m_bCursorLocked) return 0;
  if (flags == 0) {
    if (delta == 120)
      OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 1);
    else if (delta == -120)
      OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 0);
  }
  return CWnd::OnMouseWheel(flags, delta, point);
}

LRESULT CKorvixTAMainWnd::OnCursorLock(WPARAM, LPARAM) {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return 0;
  m_bCursorLocked = TRUE;
  CRect limit;
  GetDrawObjectLimitArea(limit);
  ::ClipCursor(&limit);
  return 1;
}

LRESULT CKorvixTAMainWnd::OnCursorUnLock(WPARAM, LPARAM) {
  m_bCursorLocked = FALSE;
  ::ClipCursor(nullptr);
  if (m_pCreatingObject) {
    CheckDrawObject();
    AddDrawObject();
    // An object no pane took is not leaked.
    if (m_pCreatingObject) delete m_pCreatingObject;
    m_nDrawTool = 0;
    m_pCreatingObject = nullptr;
    ClearAllDrawBtnState();
  }
  return 1;
}

// ---- drawing objects placed from the window ----

BOOL CKorvixTAMainWnd::CreateDrawObj(CTAObject::ETaDrawType tool, CPoint point) {
  if (m_dqIndicators.empty()) return FALSE;
  ProtectActiveIndicatorIndex();
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  if (pane->GetClickPos(point, 1) == -1) return FALSE;
  if (tool == 0 || m_pCreatingObject) return FALSE;
  CTAObject* object = pane->CreateDrawObject(tool);
  if (!object) {
    m_nDrawTool = 0;
    m_bDrawing = FALSE;
    return FALSE;
  }
  m_pCreatingObject = object;
  m_nDrawTool = tool;
  m_bDrawing = TRUE;
  pane->AddPointToObject(object, point);
  pane->AutoPastePoint(tool, point);
  return TRUE;
}

void CKorvixTAMainWnd::AddDrawObject() {
  // Colour and width come from the tool bar; only a full window keeps objects.
  if (m_eTAMode != OrderType::ETA_MODE_MAIN || !m_pToolBar || !m_pCreatingObject || m_dqIndicators.empty()) return;
  ProtectActiveIndicatorIndex();
  const COLORREF color = m_pToolBar->GetColor();
  m_dqIndicators[m_nActive].indicator->InsertDrawObject(
      m_pCreatingObject, Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)),
      static_cast<float>(m_pToolBar->GetLineWidth()));
  m_pCreatingObject = nullptr;
  m_bDrawing = FALSE;
}

void CKorvixTAMainWnd::CheckDrawObject() {
  if (!m_pCreatingObject || m_pCreatingObject->GetObjectType() != CTAObject::DRAW_INTERVAL || m_dqIndicators.empty()) return;
  ProtectActiveIndicatorIndex();
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  const long a = pane->QueryHisDataPosition(m_pCreatingObject->GetDataTimeFromPoint(0));
  const long b = pane->QueryHisDataPosition(m_pCreatingObject->GetDataTimeFromPoint(1));
  if (m_bRangeMode) {
    m_nRangeFirst = std::min(a, b);
    m_nRangeLast = std::max(a, b);
    if (m_nRangeLast - m_nRangeFirst + 1 < 5) {
      m_bRangeMode = 0;
      m_nSavedPerPage = 0;
      return;
    }
  } else if (!pane->CalcRangeAVGVolPrice(a, b, m_strRangeHeading, m_strRangeVolume, m_strRangePrice)) {
    m_nRangeTimer = 0;
    return;
  }
  if (GetSafeHwnd()) m_nRangeTimer = SetTimer(kTARangeTimer, 100);
}

void CKorvixTAMainWnd::OnRangeTimer() {
  m_nRangeTimer = 0;
  if (m_bRangeMode) {
    m_bRangeMode = 0;
    ExpandBarRange(static_cast<int>(m_nRangeFirst), static_cast<int>(m_nRangeLast));
  } else {
    ShowRangeVolPriceDlg();
  }
}

void CKorvixTAMainWnd::ShowRangeVolPriceDlg() {
  CString text;
  text.Format("%s\r\n均價 : %s\r\n均量 : %s", m_strRangeHeading.GetString(), m_strRangePrice.GetString(),
              m_strRangeVolume.GetString());
  ::MessageBox(GetSafeHwnd(), text, nullptr, MB_OK);
}

void CKorvixTAMainWnd::GetDrawObjectLimitArea(CRect& area) {
  area.SetRectEmpty();
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return;
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  pane->GetPaintArea(area);
  if (GetSafeHwnd()) ClientToScreen(&area);
  area.bottom -= 12;
  const int reserved = std::max(1, pane->GetReservedTickNum());
  area.right -= static_cast<int>(std::ceil(pane->GetTickIntervalPixels())) * (reserved - 1);
}

void CKorvixTAMainWnd::SetDrawObjectSetBtnPos(CPoint point) {
  m_rcDrawSetBtn.SetRect(point.x + 5, point.y - 5, point.x + 23, point.y + 13);
}

LRESULT CKorvixTAMainWnd::OnAutoSetCursorPosition(WPARAM, LPARAM lParam) {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return 1;
  CPoint flag;
  if (!m_dqIndicators[m_nActive].indicator->GetFlagPoint(static_cast<long>(lParam), flag)) return 1;
  if (!m_bDragMoved) m_ptMouseDown = flag;
  ClientToScreen(&flag);
  ::SetCursorPos(flag.x, flag.y);
  return 1;
}

LRESULT CKorvixTAMainWnd::OnChangeIndicatorObjectWidth(WPARAM wParam, LPARAM) {
  const int width = static_cast<int>(wParam);
  if (width < 0 || width > 9 || m_nActive >= GetIndicatorCount()) return 0;
  m_dqIndicators[m_nActive].indicator->ChangeObjectLineWidth(static_cast<unsigned>(width));
  Redraw();
  return 1;
}

LRESULT CKorvixTAMainWnd::OnChangeDrawColor(WPARAM, LPARAM) {
  if (!m_pToolBar) return 0;
  const COLORREF color = m_pToolBar->GetColor();
  for (SIndicatorInfo& info : m_dqIndicators)
    info.indicator->ChangeObjectColor(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)));
  Invalidate(FALSE);
  return 1;
}

// ---- keys ----

BOOL CKorvixTAMainWnd::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  if (!m_bCursorLocked && msg->message == WM_SYSKEYDOWN) {
    switch (msg->wParam) {
      case 'K':
      case 'k':
        if ((::GetKeyState(VK_SHIFT) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000)) return FALSE;
        ToSetKBarStyle();
        break;
      case 'B':
      case 'b':
        SwitchLeftInfoShowType();
        break;
      case 'N':
      case 'n':
        DoSetSwitchUpDisplayMode();
        break;
      case 'R':
      case 'r':
        RecoverOriRange();
        break;
      default:
        break;
    }
  }
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

int CKorvixTAMainWnd::CheckSingleKeyPress(unsigned code) {
  if (m_bCursorLocked && code != 3 && code != 4 && code != 10 && code != 12) return 0;
  if (!AvoidFrequentlyInput(kTAKeyGap)) return 0;
  const BOOL ctrl = TAInputCtrlDown();
  switch (code) {
    case 3:
    case 4:
      if (m_bToolButton) return PlaceByKey(code == 3);
      if (code == 3)
        DoPressHomeKey(ctrl);
      else if (ctrl)
        DoPressEndKey(TRUE);
      else if (!m_dqIndicators.empty())
        SetQueryLinePos(m_dqIndicators[0].indicator->GetPerPageNum() - 1, FALSE);
      return 1;
    case 5:
      DataRangePriPage();
      return 1;
    case 6:
      DataRangeNextPage();
      return 1;
    case 7:
      if (ctrl)
        SetIndiRegionHLPriceMode(static_cast<ERegionHLPriceMode>((GetRegionHLPriceMode() + 1) % 3));
      else
        ToSetTALayoutDlg();
      return 1;
    case 8:
      if (ctrl)
        SetFindPriceLine();
      else
        ToTaSettingDlg();
      return 1;
    case 9:
      ChangeIndicatorActive();
      return 0;
    case 10:
    case 12: {
      const int step = ctrl && (m_eTAMode == OrderType::ETA_MODE_MAIN || m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE) ? 10 : 1;
      if (code == 10)
        QueryLineMoveLeft(step);
      else
        QueryLineMoveRight(step);
      return 1;
    }
    case 14:
      OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 1);
      return 1;
    case 15:
      OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), 0);
      return 1;
    case 16:
      if (m_nActive >= 0 && m_nActive < GetIndicatorCount()) {
        CRect pane = m_dqIndicators[m_nActive].rect;
        if (!pane.IsRectEmpty()) {
          CPoint top(pane.CenterPoint().x, pane.top);
          ClientToScreen(&top);
          InitialDoubleMenuDropDownDlg(top.x, top.y, 0);
        }
      }
      return 1;
    case 18:
      ToggleHalfLog(1, 0);
      return 1;
    case 21:
      ToSetKAvgHide();
      return 1;
    case 23:
      ChangePeriodByKey(FALSE);
      return 1;
    case 24:
      DoSetAppearIndiInfo(1);
      return 1;
    case 25:
      ChangePeriodByKey(TRUE);
      return 1;
    default:
      return 0;
  }
}

int CKorvixTAMainWnd::PlaceByKey(BOOL high) {
  ProtectActiveIndicatorIndex();
  if (m_dqIndicators.empty() || m_dqIndicators[m_nActive].type != IT_KLINE) return 1;
  CPoint point;
  if (m_dqIndicators[m_nActive].indicator->GetMousePointByPrice(high ? 1 : 0, point)) OnLButtonDown(MK_LBUTTON, point);
  return 1;
}

void CKorvixTAMainWnd::ToSetTALayoutDlg() {
  CKorvixTALayoutDlg dialog(this);
  dialog.SetLayoutType(m_nLayout);
  if (dialog.DoModal() != IDOK || dialog.GetLayoutType() == m_nLayout) return;
  m_nLayout = dialog.GetLayoutType();
  m_nPaneCount = GetLayoutPaneCount(m_nLayout);
  ChangePlacement();
}

void CKorvixTAMainWnd::ToTaSettingDlg() {
  CKorvixTAConfigDlg dialog(this);
  dialog.SetConfigFieldPath(CurrentConfigFile());
  CString name;
  if (m_pMenuBar && m_nActive >= 0 && m_nActive < GetIndicatorCount())
    name = m_pMenuBar->TransformIntoIndicatorName(m_dqIndicators[m_nActive].type);
  dialog.SetTaIndicatorName(name);
  auto& settings = VeskConfig::CGlobalSetting::Instance();
  const auto barsBefore = settings.GetTAHistoryTickNumForSetup();
  if (dialog.DoModal() != IDOK) return;
  if (settings.GetTAHistoryTickNumForSetup() == barsBefore) {
    for (CKorvixTAMainWnd* window : sm_liveWindows) window->NotifyLoadTaConfig();
    Redraw();
    return;
  }
  // Another bar count: only this window fetches again.
  DoUnRegisterAllHistoryData();
  RePaintWindow(TRUE);
}

void CKorvixTAMainWnd::ToSetKBarStyle() {
  SetKBarBursh(!GetKBarBursh());
  Redraw();
}

void CKorvixTAMainWnd::ToSetKAvgHide() {
  if (m_dqIndicators.empty()) return;
  SetKAvgHide(!m_dqIndicators[0].indicator->GetKAvgHide());
}

void CKorvixTAMainWnd::ToSetKCloseShow() {
  if (m_dqIndicators.empty()) return;
  SetKCloseShow(!m_dqIndicators[0].indicator->GetKCloseShow());
}

void CKorvixTAMainWnd::ToSetKAvgVerLineShow() {
  if (m_dqIndicators.empty()) return;
  SetKAvgVerLineShow(!m_dqIndicators[0].indicator->GetKAvgVerLineShow());
}

void CKorvixTAMainWnd::RecoverOriRange() {
  if (m_nSavedPerPage > 5) ExpandBarRange(static_cast<int>(m_nSavedRange[0]), static_cast<int>(m_nSavedRange[1]));
  m_nSavedPerPage = 0;
}

void CKorvixTAMainWnd::SwitchLeftInfoShowType() {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return;
  const int now = m_dqIndicators[m_nActive].indicator->GetIndicatorDOHLShowType();
  SetLeftInfoShowType(static_cast<ELeftKBarDOHLShowType>(!now));
}

void CKorvixTAMainWnd::SetLeftInfoShowType(ELeftKBarDOHLShowType next) {
  DoSetLeftInfoShowTypeForIndiIndex(next, -1);
  for (SIndicatorInfo& axis : m_dqDateAxes) {
    axis.indicator->SetIndicatorDOHLShowType(next);
    axis.indicator->SetTAFont(17, &m_fontText, &m_fontText);
  }
  SetInfoModeButtonText(next);
  SendMessage(WM_SIZE, 0, 0);
  Redraw();
}

// ---- query line ----

int CKorvixTAMainWnd::GetMouseQueryLinePoint(CPoint point) {
  long position = -1;
  for (SIndicatorInfo& info : m_dqIndicators) {
    position = info.indicator->GetClickPos(point, 0);
    if (position != -1) break;
  }
  const long packed = static_cast<long>((static_cast<uint32_t>(point.y & 0xFFFF) << 16) | static_cast<uint32_t>(point.x & 0xFFFF));
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetHQueryLinePos(packed);
  return static_cast<int>(position);
}

void CKorvixTAMainWnd::SetQueryLinePos(int pos, BOOL moveNews) {
  if (m_dqIndicators.empty() || pos == -1) return;
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  if (pos >= top->GetPerPageNum() || pos < 0) return;
  if (!top->GetShowQueryLine()) SetShowQueryLine(1);
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->SetQueryLinePos(pos); });
  if (moveNews) MoveNewsListctrl();
  Redraw();
}

int CKorvixTAMainWnd::GetQueryLineDateString(CString& text, int shortForm) const {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return 0;
  // The pane's long form: its short form of a minute bar drops the year the news dates carry.
  m_dqIndicators[m_nActive].indicator->GetQueryLineDateString(text, 0);
  const int bracket = text.Find('(');
  if (shortForm && bracket > 0) {
    text = text.Left(bracket);
    text.Replace("-", "");
  }
  return 1;
}

void CKorvixTAMainWnd::MoveNewsListctrl() {
  if (!m_pNews || !m_bShowNews) return;
  CString date;
  GetQueryLineDateString(date, TRUE);
  if (m_eCurPeriod == StdWeek || m_eCurPeriod == StdMonth) {
    int year = 0, month = 0, day = 0;
    if (date.GetLength() == 8 && std::sscanf(date.GetString(), "%4d%2d%2d", &year, &month, &day) == 3) {
      std::tm when{};
      when.tm_year = year - 1900;
      when.tm_mon = month - 1;
      when.tm_mday = day;
      when.tm_hour = 12;
      std::mktime(&when);
      std::deque<CString> dates;
      GetNewsQueryDates(m_eCurPeriod, year, month, day, when.tm_wday + 1, dates);
      if (!dates.empty()) {
        m_pNews->MoveToQueryDateByDQ(dates);
        return;
      }
    }
  }
  m_pNews->MoveToQueryDate(date);
}

void CKorvixTAMainWnd::QueryLineMove(CPoint point, BOOL moveNews) { SetQueryLinePos(GetMouseQueryLinePoint(point), moveNews); }

void CKorvixTAMainWnd::QueryLineMoveBy(int step, bool left) {
  m_bExcludeButtons = TRUE;
  if (m_dqIndicators.empty()) return;
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetHQueryLinePos(static_cast<long>(INT32_MIN));
  if (m_dqIndicators[0].indicator->GetShowQueryLine()) {
    ForEachPane([&](SIndicatorInfo& info) {
      if (left)
        info.indicator->MoveQueryLeft(step);
      else
        info.indicator->MoveQueryRight(step);
    });
  } else {
    SetShowQueryLine(1);
    ForEachPane([&](SIndicatorInfo& info) {
      if (left)
        info.indicator->QueryLineMoveToEnd();
      else
        info.indicator->QueryLineMoveToFirst();
    });
  }
  SetScrollBarPosByIndicatorRange(m_pScrollBar);
  Redraw();
  UpdateScrollBarPosByStartEndPos();
  MoveNewsListctrl();
  // Moving right the news list goes straight to the bar's date, shown or not.
  if (!left && m_pNews) {
    CString date;
    GetQueryLineDateString(date, TRUE);
    m_pNews->MoveToQueryDate(date);
  }
}

void CKorvixTAMainWnd::QueryLineMoveLeft(int step) { QueryLineMoveBy(step, true); }

void CKorvixTAMainWnd::QueryLineMoveRight(int step) { QueryLineMoveBy(step, false); }

void CKorvixTAMainWnd::DoPressHomeKey(BOOL ctrl) {
  if (m_dqIndicators.empty()) return;
  if (ctrl) {
    ExpandBarRange(0, m_dqIndicators[0].indicator->GetPerPageNum() - 1);
    SendMessage(WM_SIZE, 0, 0);
    SetShowQueryLine(1);
  }
  SetQueryLinePos(static_cast<int>(m_dqIndicators[0].indicator->GetMinLeftPos()), FALSE);
}

void CKorvixTAMainWnd::DoPressEndKey(BOOL ctrl) {
  if (m_dqIndicators.empty()) return;
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  if (ctrl) {
    ExpandBarRange(top->GetDataCount() - top->GetPerPageNum(), top->GetDataCount() - 1);
    SendMessage(WM_SIZE, 0, 0);
    SetShowQueryLine(1);
  }
  SetQueryLinePos(top->GetPerPageNum() - 1, FALSE);
}

void CKorvixTAMainWnd::SetFindPriceLine() {
  const int on = GetFindPriceLineEnable();
  ForEachPane([&](SIndicatorInfo& info) { info.indicator->QueryLineMoveToEnd(); });
  SetShowQueryLine(!on);
  if (on && m_pNews) m_pNews->SetQueryLineHide();
}

int CKorvixTAMainWnd::GetConvertEndPosToQueryLinePos(int fromEnd, int& pos) const {
  pos = GetTickDataCount() - fromEnd - GetQueryLineStartPos() - 1;
  return 1;
}

int CKorvixTAMainWnd::GetConvertQueryLinePosToEndPos(int pos, int& fromEnd) const {
  fromEnd = GetTickDataCount() - pos - GetQueryLineStartPos() - 1;
  return 1;
}

void CKorvixTAMainWnd::GetNewsQueryDates(int period, int year, int month, int day, int dayOfWeek,
                                         std::deque<CString>& dates) {
  dates.clear();
  CString text;
  if (period == StdMonth) {
    for (int d = 1; d <= day; ++d) {
      text.Format("%04d%02d%02d", year, month, d);
      dates.push_back(text);
    }
    return;
  }
  if (period != StdWeek || dayOfWeek < 1 || dayOfWeek > 7) return;
  // From the Sunday of the bar's week, which may lie in the previous month (or year).
  int y = year, m = month, d = day - (dayOfWeek - 1);
  if (d < 1) {
    if (--m < 1) {
      m = 12;
      --y;
    }
    d += TAInputDaysInMonth(y, m);
  }
  for (int i = 0; i < dayOfWeek; ++i) {
    text.Format("%04d%02d%02d", y, m, d);
    dates.push_back(text);
    if (++d > TAInputDaysInMonth(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
}
