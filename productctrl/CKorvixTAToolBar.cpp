#include "CKorvixTAToolBar.h"

#include <algorithm>

#include "CKorvixComboxDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixTAToolBar, CWnd)

CString CKorvixTAToolBar::s_strClassName;

namespace {

constexpr UINT kTAToolBarDeleteRetiredMsg = WM_APP + 0x142;
constexpr int kTAToolBarWidths[] = {1, 2, 3, 4, 5, 6};
constexpr const char* kTAToolBarHint = "\nHOME:繪當日高價 END   : 繪當日低點";

struct TAToolButtonRow {
  const char* picture;
  const char* tip;  // null: no tool tip
};

// The buttons in bar order; the index is the control id minus one.
constexpr TAToolButtonRow kTAToolButtons[CKorvixTAToolBar::kButtonCount] = {
    {"Ta_Indicator", "顯示左方指標切換列"}, {"Ta_MProduct", "選擇商品"}, {"Ta_Dividend", "還原權值"},
    {"Ta_HalfLog", "對數"}, {"Ta_Enlarge", "放大"}, {"Ta_Reduce", "縮小"}, {"Ta_News", "個股新聞"},
    {"Ta_DeparLine", nullptr}, {"Ta_MMin1", "1分鐘線"}, {"Ta_MMin5", "5分鐘線"}, {"Ta_MMin10", "10分鐘線"},
    {"Ta_MMin15", "15分鐘線"}, {"Ta_MMin20", "20分鐘線"}, {"Ta_MMin30", "30分鐘線"}, {"Ta_MMin60", "60分鐘線"},
    {"Ta_MDay", "日線"}, {"Ta_MWeek", "週線"}, {"Ta_MMonth", "月線"}, {"Ta_DeparLine", nullptr},
    {"Ta_MSelect", "選取"}, {"Ta_MLine", "趨勢線"}, {"Ta_MLineSgm", "線段"}, {"Ta_MLineDouble", "平行線"},
    {"Ta_MLineHor", "水平線"}, {"Ta_MlineVer", "垂直線"}, {"Ta_Mrectangle", "矩形"}, {"Ta_MEllipse", "圓形"},
    {"Ta_MGoldSection", "黃金分割線"}, {"Ta_MGannFan", "甘氏角度線"}, {"Ta_MTack", "標價位"},
    {"Ta_MTackDate", "標日期"}, {"Ta_MNColor", "畫線顏色"}, {"Ta_MNPixel", "畫線寬度大小"},
    {"Ta_MDelAII", "全部刪除"}, {"Ta_MDel", "刪除"}, {"Ta_Price", "查價線"},
};

COLORREF TAToolBarPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

bool TAToolIsSeparator(int index) { return index == 7 || index == 18; }

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixTAToolBar, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_SELECT_CLICK, OnSelectClick)
  ON_MESSAGE(kTAToolBarDeleteRetiredMsg, OnDeleteRetiredList)
END_MESSAGE_MAP()

CKorvixTAToolBar::CKorvixTAToolBar() : m_crDrawColor(TAToolBarPalette(326)) {
  for (int width : kTAToolBarWidths) {
    CString text;
    text.Format("%d", width);
    m_widthList.push_back(text);
  }
  if (s_strClassName.IsEmpty())
    s_strClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  // The chart shows this library's turning cursor over a drawn object it may turn.
  Platform::RegisterCursorResource(GetRevolveCurRID(), Platform::CursorShape::kRotate);
}

CKorvixTAToolBar::~CKorvixTAToolBar() {
  delete m_pDropDown;
  delete m_pRetiredDropDown;
}

BOOL CKorvixTAToolBar::Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
  return CWnd::Create(s_strClassName, "", style, rc, parent, id);
}

int CKorvixTAToolBar::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_toolTip.Create(this, 0);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (CFont* small = fonts ? fonts->GetSmallFont() : nullptr) m_toolTip.SetFont(small);
  CreateTollBtn();
  m_toolTip.SetMaxTipWidth(150);
  EnableToolTips(TRUE);
  return 0;
}

void CKorvixTAToolBar::CreateTollBtn() {
  for (int i = 0; i < kButtonCount; ++i) {
    CKorvixDrawButton& button = m_btns[i];
    const TAToolButtonRow& row = kTAToolButtons[i];
    button.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(i + 1));
    button.SetBTNStyle(CKorvixDrawButton::eStylePicture);
    button.SetBkFillColor(m_crBkColor, TRUE);
    button.SetPngBtnFileName(row.picture);
    // Separators are known by their picture.
    if (CString(row.picture) == "Ta_DeparLine") button.SetDisable(TRUE);
    button.SetEdgeMode(CKorvixDrawButton::eEdgeHoverTransparent);
    button.SetEdgeColor(TAToolBarPalette(320));
    if (i == kColorButton) {
      button.SetBTNStyle(CKorvixDrawButton::eStylePictureText);
      button.SetTextString("  ●  ");
      button.SetTextColor(m_crDrawColor);
    } else if (i == kWidthButton) {
      button.SetBTNStyle(CKorvixDrawButton::eStylePictureText);
      button.SetTextColor(TAToolBarPalette(298));
    }
    if (row.tip) {
      CString tip(row.tip);
      if (i >= 19 && i <= 25) tip += kTAToolBarHint;
      m_toolTip.AddTool(&button, tip);
      m_toolTip.SetDelayTime(TTDT_AUTOMATIC, 0);
    }
    if (i == 4 || i == 5)
      button.SetSimulateMousePress(TRUE);
    else
      button.SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
  }
  UpdatePixelBtnText();
}

BOOL CKorvixTAToolBar::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CKorvixTAToolBar::SetToolStyle(ETOOLSTYLE style) {
  m_eToolStyle = style;
  const int pixels = (style == eToolPeriods || style == eToolViews) ? 1 : 2;
  for (CKorvixDrawButton& button : m_btns) button.SetEgdeColorPixel(pixels);
}

void CKorvixTAToolBar::SetToolBtnIsClicked(int index, int state) {
  if (index < 0 || index >= kButtonCount) return;
  m_btns[index].SetIsChoiced(state);
}

int CKorvixTAToolBar::GetIsToolBtnClicked(int index) const {
  if (index < 0 || index >= kButtonCount) return 0;
  return m_btns[index].GetIsChoiced();
}

void CKorvixTAToolBar::SetDrawBtnIsClicked(int index, int state) {
  for (int i = 19; i <= 34; ++i) m_btns[i].SetIsChoiced(i == index ? state : 0);
}

void CKorvixTAToolBar::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTAToolBar::Notify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hNotifyWnd) ::SendMessage(m_hNotifyWnd, message, wParam, lParam);
}

void CKorvixTAToolBar::SetColor(COLORREF color) {
  m_crDrawColor = color;
  m_btns[kColorButton].SetTextColor(color);
  RedrawNow();
}

void CKorvixTAToolBar::UpdatePixelBtnText() {
  CString text;
  text.Format("%dp", m_nLineWidth);
  m_btns[kWidthButton].SetTextString(text);
}

void CKorvixTAToolBar::SetCurLineWidthSelect(int index) {
  m_nCurWidthSel = (index >= 0 && index < static_cast<int>(m_widthList.size())) ? index : 0;
  // The width list's texts may be replaced; the widths themselves stay the table's.
  const int last = static_cast<int>(std::size(kTAToolBarWidths)) - 1;
  m_nLineWidth = static_cast<UINT>(kTAToolBarWidths[std::min(m_nCurWidthSel, last)]);
  UpdatePixelBtnText();
  RedrawNow();
}

void CKorvixTAToolBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(client, m_crBkColor);
  PaintToolBtn(dc, client);
  PaintTitle(dc, client);
}

void CKorvixTAToolBar::PaintToolBtn(CVeskMemDC& dc, const CRect& client) {
  int first = 0;
  int last = kButtonCount - 1;
  if (m_eToolStyle == eToolPeriods) first = 8, last = 17;
  if (m_eToolStyle == eToolViews) first = 1, last = 5;
  const int y = (m_eToolStyle == eToolPeriods || m_eToolStyle == eToolViews) ? 2 : 4;
  int x = client.left + 5;
  for (int i = first; i <= last; ++i) {
    const int width = TAToolIsSeparator(i) ? 6 : m_nBtnSize;
    const CRect place(x, y, x + width, y + m_nBtnSize);
    x += TAToolIsSeparator(i) ? 6 : m_nBtnSize + 1;
    CRect now;
    m_btns[i].GetBtnPos(now);
    // Moving while painting would ask for another paint: move only when the place changes.
    if (now != place) m_btns[i].MoveBtnPos(place);
    m_btns[i].PaintBtn(dc);
  }
}

void CKorvixTAToolBar::PaintTitle(CVeskMemDC& dc, const CRect& client) {
  CRect frame(client);
  if (m_eToolStyle != eToolPeriods && m_eToolStyle != eToolViews) {
    frame.top += 2;
    frame.bottom -= 3;
  }
  const auto edge = (m_eToolStyle == eToolPeriods || m_eToolStyle == eToolViews) ? VeskUtility::EDGE_ALL
                                                                                 : VeskUtility::EDGE_TOP_BOTTOM;
  VeskUtility::DrawColorEdge(dc, frame, m_crTitleColor, 3, edge);
  VeskUtility::DrawColorEdge(dc, frame, TAToolBarPalette(302), 1, edge);
}

BOOL CKorvixTAToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixTAToolBar::OnBtnClick(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam);
  if (id == kWidthButton + 1)
    ShowDropDownChoice(CRect(0, 0, 0, 0));
  else
    Notify(WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(id - 1), lParam);
  return 1;
}

LRESULT CKorvixTAToolBar::OnBtnReDraw(WPARAM wParam, LPARAM lParam) {
  if (wParam) {
    RedrawNow();
    return 1;
  }
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

void CKorvixTAToolBar::ShowDropDownChoice(CRect rc) {
  if (rc.IsRectEmpty() && m_btns[kWidthButton].GetSafeHwnd()) m_btns[kWidthButton].GetWindowRect(&rc);
  SetCurLineWidthSelect(static_cast<int>(m_nLineWidth) - 1);
  InitialDropDownDlg(rc.right - 30, rc.bottom, 30);
}

void CKorvixTAToolBar::InitialDropDownDlg(int x, int y, int width) {
  DeleteDropDownDlg();
  m_pDropDown = new CKorvixComboxDownDlg(this, -1);
  m_pDropDown->SetIsDownList(0);
  m_pDropDown->SetShowStringList(m_nCurWidthSel, m_widthList, width, static_cast<CKorvixComboxListctrl::EListStyle>(0));
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int unitHeight = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 16;
  const int height = std::min(static_cast<int>(m_widthList.size()), m_pDropDown->GetMaxListCount()) * unitHeight;
  m_pDropDown->SetWindowPos(nullptr, x, y, width, height, SWP_FRAMECHANGED);
  m_pDropDown->SetObjectSize(CRect(0, 0, 32, height), 0);
}

void CKorvixTAToolBar::DeleteDropDownDlg() {
  if (!m_pDropDown) return;
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = m_pDropDown;
  m_pDropDown = nullptr;
  if (m_pRetiredDropDown->GetSafeHwnd()) m_pRetiredDropDown->ShowWindow(SW_HIDE);
  if (GetSafeHwnd()) PostMessage(kTAToolBarDeleteRetiredMsg);
}

LRESULT CKorvixTAToolBar::OnDeleteRetiredList(WPARAM, LPARAM) {
  delete m_pRetiredDropDown;
  m_pRetiredDropDown = nullptr;
  return 1;
}

LRESULT CKorvixTAToolBar::OnSelectClick(WPARAM, LPARAM lParam) {
  DeleteDropDownDlg();
  const int row = static_cast<int>(lParam);
  SetCurLineWidthSelect(row);
  Notify(WM_KORVIX_TA_LINE_WIDTH, m_nLineWidth, row);
  return 1;
}

int CKorvixTAToolBar::TransMsgToCtrl(MSG* msg) {
  if (msg && msg->message == WM_LBUTTONDOWN && m_pDropDown && m_pDropDown->GetSafeHwnd()) {
    HWND focus = ::GetFocus();
    if (focus != m_pDropDown->GetSafeHwnd() && !::IsChild(m_pDropDown->GetSafeHwnd(), focus)) DeleteDropDownDlg();
  }
  return 1;
}
