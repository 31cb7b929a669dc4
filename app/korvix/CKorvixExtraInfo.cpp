#include "CKorvixExtraInfo.h"

#include "CKorvixStockAlarmDisplay.h"
#include "CVeskMultiPageNews.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"
#include "KorvixConstants.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNCREATE(CKorvixExtraInfo, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixExtraInfo, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(kGotoPVChartMessage, OnGotoPVChart)
  ON_MESSAGE(WM_KORVIX_QUERY_TYPED_INPUT, OnQueryTypedInput)
END_MESSAGE_MAP()

CKorvixExtraInfo::CKorvixExtraInfo() {
  m_auxiliaryView = true;
  m_layout.designWidth = 160;
  m_layout.designHeight = 30;
}

CKorvixExtraInfo::~CKorvixExtraInfo() = default;

int CKorvixExtraInfo::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  HideStatusBar();
  CRect client;
  GetClientRect(&client);
  if (m_orderDisplay.Create(CRect(0, 0, client.Width(), CKorvixOrderDisplay::kLineHeight), this, 1))
    m_orderDisplay.ShowWindow(m_mode == kOrderEntryMode ? SW_SHOW : SW_HIDE);
  CreateSlotBoxes();
  return 0;
}

// No stored pick of the user yet: the alert display on the left, the real-time news ticker on the right.
void CKorvixExtraInfo::CreateSlotBoxes() {
  m_leftBox = std::make_unique<CKorvixStockAlarmDisplay>();
  m_rightBox = std::make_unique<CKorvixAltENews_Real>();
  CString texts[2];
  int slot = 0;
  for (auto* box : {&m_leftBox, &m_rightBox}) {
    if (!(*box)->Create(WS_CHILD, CRect(0, 0, 0, 0), this, static_cast<UINT>(2 + slot)))
      box->reset();
    else
      (*box)->GetWindowText(texts[slot]);
    ++slot;
  }
  SetSlotTexts(texts[0], texts[1]);
  CRect client;
  GetClientRect(&client);
  PlaceSlotBoxes(client.Width(), client.Height());
}

void CKorvixExtraInfo::PlaceSlotBoxes(int cx, int cy) {
  const int half = cx / 2;
  const bool shown = m_mode == kInformationMode && cx > 0 && cy > 0;
  if (m_leftBox && m_leftBox->GetSafeHwnd()) {
    m_leftBox->MoveWindow(0, 0, half, cy);
    m_leftBox->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
  if (m_rightBox && m_rightBox->GetSafeHwnd()) {
    m_rightBox->MoveWindow(half, 0, cx - half, cy);
    m_rightBox->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
}

void CKorvixExtraInfo::OnSize(UINT type, int cx, int cy) {
  CKorvixAutoLayoutBaseView::OnSize(type, cx, cy);
  if (m_orderDisplay.GetSafeHwnd()) m_orderDisplay.MoveWindow(0, 0, cx, CKorvixOrderDisplay::kLineHeight);
  PlaceSlotBoxes(cx, cy);
}

CString CKorvixExtraInfo::GetKeyHelpText() const {
  if (m_mode == kOrderEntryMode) return KorvixConstants::kExtraInfoOrderKeyHelp;
  CString text;
  text.Format(KorvixConstants::kExtraInfoKeyHelpFormat, KorvixConstants::kAltEMark, m_leftText.GetString(), m_rightText.GetString());
  return text;
}

void CKorvixExtraInfo::SetMode(Mode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  if (m_orderDisplay.GetSafeHwnd()) m_orderDisplay.ShowWindow(m_mode == kOrderEntryMode ? SW_SHOW : SW_HIDE);
  if (m_hWnd) {
    CRect client;
    GetClientRect(&client);
    PlaceSlotBoxes(client.Width(), client.Height());
    Invalidate();
  }
}

void CKorvixExtraInfo::SetSlotTexts(const CString& left, const CString& right) {
  m_leftText = left;
  m_rightText = right;
}

void CKorvixExtraInfo::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc->FillSolidRect(&client, palette ? palette->GetColor(177) : RGB(0, 0, 0));
}

LRESULT CKorvixExtraInfo::OnGotoPVChart(WPARAM commodityId, LPARAM) {
  if (!VeskDataLib::QueryCommodity(static_cast<uint32_t>(commodityId))) return 0;
  IKorvixPanelFrame* frame = GetPanelFrame();
  if (!frame) return 0;
  CVeskSerializableMap* params = frame->GetParamMap();
  if (params) params->AddInteger("CommodityID", static_cast<int32_t>(commodityId));
  return frame->OpenPanel(AFX_IDW_PANE_FIRST, 0x10107, params);
}

LRESULT CKorvixExtraInfo::OnQueryTypedInput(WPARAM, LPARAM answer) {
  if (m_mode != kOrderEntryMode) return 0;
  if (int* out = reinterpret_cast<int*>(answer)) *out = 2;
  return 1;
}

BOOL CKorvixExtraInfo::PreTranslateMessage(MSG* msg) {
  const HWND line = m_orderDisplay.GetSafeHwnd();
  if (m_mode == kOrderEntryMode && line && msg->hwnd && (msg->hwnd == line || ::IsChild(line, msg->hwnd)) &&
      (msg->message == WM_KEYDOWN || msg->message == WM_CHAR))
    return FALSE;
  return CKorvixAutoLayoutBaseView::PreTranslateMessage(msg);
}
