#include "CKorvixExtraInfo.h"

#include "CGlobalSetting.h"
#include "CKorvixOTRDisplay.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CKorvixTradeBroadcastBox.h"
#include "CUserSetting.h"
#include "CVeskMultiPageNews.h"
#include "CVeskPalette.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Gdi.h"
#include "KorvixConstants.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"
#include "platform/Menu.h"
#include "platform/WindowApi.h"

namespace {

// The boxes a slot can hold. Their texts are the boxes' own window texts.
struct SSlotBoxKind {
  const char* text;
  std::unique_ptr<CKorvixControlWnd> (*make)();
};
template <class Box>
std::unique_ptr<CKorvixControlWnd> MakeBox() {
  return std::make_unique<Box>();
}
const SSlotBoxKind kSlotBoxKinds[] = {
    {"到價警示", MakeBox<CKorvixStockAlarmDisplay>},   {"時報新聞", MakeBox<CKorvixAltENews_Real>},
    {"財訊新聞", MakeBox<CKorvixAltENews_Fin>},        {"港股新聞", MakeBox<CKorvixAltENews_HK>},
    {"巨量播報", MakeBox<CKorvixBigTickVolDisplay>},   {"自選股播放", MakeBox<CKorvixSelfStockAutoDisplay>},
    {"回報機", MakeBox<CKorvixOTRDisplay>},            {"複委託回報機", MakeBox<CKorvixOTRSBDisplay>},
};
constexpr int kSlotBoxKindCount = static_cast<int>(sizeof(kSlotBoxKinds) / sizeof(kSlotBoxKinds[0]));
// No pick stored yet: the alert display on the left, the real-time news ticker on the right.
constexpr int kDefaultSlotKinds[2] = {0, 1};
constexpr const char* kSlotSection = "ExtraInfo";
constexpr const char* kSlotKeys[2] = {"LeftBox", "RightBox"};
constexpr UINT kSlotMenuMessage = WM_USER + 0x361;
constexpr PanelId kNewsDetailPanel = MakePanelId(12, 1, 1);

bool ValidSlotBoxKind(int kind) { return kind >= 0 && kind < kSlotBoxKindCount; }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixExtraInfo, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CKorvixExtraInfo, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(kGotoPVChartMessage, OnGotoPVChart)
  ON_MESSAGE(WM_KORVIX_GOTO_PVCHART, OnGotoPVChart)  // a row of a trade broadcast box
  ON_MESSAGE(CVeskMultiPageNews::KORVIX_GOTONEWSPANEL, OnGotoNewsPanel)
  ON_MESSAGE(kSlotMenuMessage, OnSlotMenu)
  ON_WM_PARENTNOTIFY()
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

int CKorvixExtraInfo::GetSlotBoxKindCount() { return kSlotBoxKindCount; }

const char* CKorvixExtraInfo::GetSlotBoxKindText(int kind) {
  return ValidSlotBoxKind(kind) ? kSlotBoxKinds[kind].text : "";
}

void CKorvixExtraInfo::CreateSlotBoxes() {
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  int kinds[2];
  for (int slot = 0; slot < 2; ++slot) {
    kinds[slot] = user.GetInt(kSlotKeys[slot], kDefaultSlotKinds[slot], kSlotSection);
    if (!ValidSlotBoxKind(kinds[slot])) kinds[slot] = kDefaultSlotKinds[slot];
  }
  // A stored pair naming one box twice keeps the left and takes the default on the right.
  if (kinds[0] == kinds[1]) kinds[1] = kinds[0] == kDefaultSlotKinds[1] ? kDefaultSlotKinds[0] : kDefaultSlotKinds[1];
  for (int slot = 0; slot < 2; ++slot) MakeSlotBox(slot, kinds[slot]);
}

bool CKorvixExtraInfo::MakeSlotBox(int slot, int kind) {
  std::unique_ptr<CKorvixControlWnd>& box = slot == 0 ? m_leftBox : m_rightBox;
  if (box && box->GetSafeHwnd()) box->DestroyWindow();
  box = kSlotBoxKinds[kind].make();
  (slot == 0 ? m_leftKind : m_rightKind) = kind;
  if (!box->Create(WS_CHILD, CRect(0, 0, 0, 0), this, static_cast<UINT>(2 + slot))) box.reset();
  CString texts[2];
  for (int i = 0; i < 2; ++i)
    if (CKorvixControlWnd* shown = GetSlotBox(i); shown && shown->GetSafeHwnd()) shown->GetWindowText(texts[i]);
  SetSlotTexts(texts[0], texts[1]);
  CRect client;
  GetClientRect(&client);
  PlaceSlotBoxes(client.Width(), client.Height());
  return box != nullptr;
}

bool CKorvixExtraInfo::SetSlotBoxKind(int slot, int kind) {
  if ((slot != 0 && slot != 1) || !ValidSlotBoxKind(kind) || GetSlotBoxKind(1 - slot) == kind) return false;
  if (GetSlotBoxKind(slot) == kind && GetSlotBox(slot)) return true;
  if (!MakeSlotBox(slot, kind)) return false;
  VeskConfig::CUserSetting::Instance().SetInt(kind, kSlotKeys[slot], kSlotSection);
  return true;
}

void CKorvixExtraInfo::OnParentNotify(UINT message, LPARAM lParam) {
  if (LOWORD(message) != WM_RBUTTONDOWN || m_mode != kInformationMode) return;
  CRect client;
  GetClientRect(&client);
  const int slot = GET_X_LPARAM(lParam) < client.Width() / 2 ? 0 : 1;
  // After the press itself: the box may act on it first.
  PostMessage(kSlotMenuMessage, static_cast<WPARAM>(slot), 0);
}

LRESULT CKorvixExtraInfo::OnSlotMenu(WPARAM slotParam, LPARAM) {
  const int slot = static_cast<int>(slotParam);
  if ((slot != 0 && slot != 1) || m_mode != kInformationMode) return 0;
  CMenu menu;
  menu.CreatePopupMenu();
  for (int kind = 0; kind < kSlotBoxKindCount; ++kind) {
    UINT flags = MF_STRING;
    if (kind == GetSlotBoxKind(slot)) flags |= MF_CHECKED;
    if (kind == GetSlotBoxKind(1 - slot)) flags |= MF_GRAYED;
    menu.AppendMenu(flags, kFirstSlotBoxCommand + static_cast<UINT>(kind), kSlotBoxKinds[kind].text);
  }
  CPoint cursor;
  ::GetCursorPos(&cursor);
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, this));
  menu.DestroyMenu();
  if (chosen < kFirstSlotBoxCommand) return 0;
  return SetSlotBoxKind(slot, static_cast<int>(chosen - kFirstSlotBoxCommand)) ? 1 : 0;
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
  return frame->OpenPanel(AFX_IDW_PANE_FIRST, MakePanelId(7, 1, 1), params);
}

LRESULT CKorvixExtraInfo::OnGotoNewsPanel(WPARAM market, LPARAM serial) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const int source = static_cast<int>(market);
  // The news page shows the remembered item of the last news market: the whole market, this item.
  if (source == 3) settings.SetLastTWRealNewsInfo(0, static_cast<int>(serial));
  else if (source == 4) settings.SetLastHKNewsInfo(0, static_cast<int>(serial));
  else if (source == 5) settings.SetLastTWFinanceNewsInfo(0, static_cast<int>(serial));
  else return 0;
  settings.SetLastGroupNewsMarket(static_cast<unsigned>(source));
  IKorvixPanelFrame* frame = GetPanelFrame();
  return frame ? frame->OpenPanel(AFX_IDW_PANE_FIRST, kNewsDetailPanel, frame->GetParamMap()) : 0;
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
