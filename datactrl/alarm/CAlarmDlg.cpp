#include "CAlarmDlg.h"

#include "CGlobalSetting.h"
#include "CKorvixControlScrollWnd.h"
#include "CKorvixDrawButton.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"

namespace {

// The pop-up has no controls of its own: its four children are made in OnInitDialog.
const DLGTEMPLATE_TABLE kAlarmDlgTemplate = {WS_POPUP | WS_THICKFRAME | WS_SYSMENU | DS_SETFONT,
                                             0,
                                             0,
                                             0,
                                             430,
                                             134,
                                             "",
                                             8,
                                             "MS Shell Dlg",
                                             0,
                                             0,
                                             0,
                                             nullptr,
                                             0};

UINT AlarmDlgTemplate() { return Platform::RegisterDialogTemplateOnce<CAlarmDlg>(kAlarmDlgTemplate); }

constexpr COLORREF kAlarmKeepColor = 0xFFFFFFFFu;
constexpr COLORREF kAlarmCommodityGradientStart = 0xFF0000;
constexpr COLORREF kAlarmCommodityGradientEnd = 0xB05800;
constexpr const char* kAlarmSizeSection = "AP";

CVeskPalette* AlarmDlgPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

HBITMAP LoadAlarmScrollSkin() {
  const std::string path = Platform::ResourcesDir() + "/KorvixDataCtrl/Bitmap8001.png";
  return Platform::LoadBitmapFile(path.c_str());
}

}  // namespace

// ---- title strip ----

BEGIN_MESSAGE_MAP(CAlarmModuleTitle, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_BAR_BUTTON_CLICK, OnBarButtonClick)
END_MESSAGE_MAP()

CAlarmModuleTitle::CAlarmModuleTitle() {
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder())
    m_pConditionFont = fonts->GetFont();
}

BOOL CAlarmModuleTitle::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString titleClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(titleClass, "", style, rect, parent, id);
}

int CAlarmModuleTitle::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  m_bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBarId);
  m_bar.SetBKStyle(CKorvixInfoBarEx::eBkPartingLine);
  m_bar.AddDrawText(kConditionTextId, 150, "", DisplayPaletteColor(306), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                    CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, DisplayPaletteColor(177));
  m_bar.AddDrawText(kTimeTextId, 60, "", DisplayPaletteColor(324), DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
                    CKorvixInfoBarEx::eAlignRight, CKorvixInfoBarEx::eTextBkNone, DisplayPaletteColor(177));
  m_bar.ModifyStringFont(kTimeTextId, 1);
  if (m_pConditionFont) m_bar.ModifyStringFont(kConditionTextId, m_pConditionFont);
  SetLayoutColor();
  return 0;
}

void CAlarmModuleTitle::SetLayoutColor() {
  CVeskPalette* palette = AlarmDlgPalette();
  m_crBack = palette ? palette->GetLayoutColor(4) : RGB(0, 0, 0);
  if (!m_bar.GetSafeHwnd()) return;
  m_bar.SetBKStyle(CKorvixInfoBarEx::eBkPartingLine);
  m_bar.SetIsDepartLineUp(0);
  m_bar.SetTitleBarBkColor(0, RGB(30, 30, 30), DisplayPaletteColor(177));
  m_bar.ModifyStringColor(kTimeTextId, kAlarmKeepColor, DisplayPaletteColor(324));
  m_bar.ModifyStringColor(kConditionTextId, kAlarmKeepColor, DisplayPaletteColor(326));
  Invalidate();
}

void CAlarmModuleTitle::SetNewestAlarmData(const SCommodityAlarmData& record) {
  if (!VeskDataLib::QueryCommodity(record.nCommodityID)) return;
  m_record = record;
  CString lead, middle, tail;
  GetyAlarmCondition(lead, middle, tail);
  m_bar.ModifyStringText(kTimeTextId, m_record.strTriggerTime, kAlarmKeepColor, kAlarmKeepColor, 0);
  m_bar.ModifyStringText(kConditionTextId, lead + middle + tail, kAlarmKeepColor, kAlarmKeepColor, 0);
  m_bar.Invalidate();
}

void CAlarmModuleTitle::GetyAlarmCondition(CString& lead, CString& middle, CString& tail) const {
  lead.Empty();
  middle.Empty();
  tail.Empty();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_record.nCommodityID);
  if (!commodity) return;
  const LONG dot = static_cast<LONG>(commodity->GetDot());
  CString price;
  VeskUtility::NumberFormatA(price, static_cast<LONG>(m_record.nTradePrice), dot, VeskUtility::DotToDivisor(dot), 1);
  VeskUtility::TrimDecimalRightZero(price, 0);
  middle = m_record.strCondition;
  middle.Replace("瞬量", "");
  if (m_record.nConditionType == 256) {
    lead.Format("瞬量%d ", m_record.nTickVolume);
    tail.Format("  (成交%s)", static_cast<const char*>(price));
  } else if (m_record.nConditionType == 512) {
    lead.Format("成交量%d ", m_record.nTotalVolume);
    tail.Format("  (瞬量%d)", m_record.nTickVolume);
  } else {
    lead.Format("成交%s ", static_cast<const char*>(price));
    tail.Format("  (瞬量%d)", m_record.nTickVolume);
  }
}

void CAlarmModuleTitle::SetFont(CFont* font) {
  m_pConditionFont = font;
  if (m_bar.GetSafeHwnd() && font) m_bar.ModifyStringFont(kConditionTextId, font);
}

void CAlarmModuleTitle::ClearAllString() {
  if (m_bar.GetSafeHwnd()) m_bar.ClearAllString(1);
}

CRect CAlarmModuleTitle::GetCtrlPos(int id, const CRect& rect) const {
  return id == kBarId ? rect : CRect(0, 0, 0, 0);
}

void CAlarmModuleTitle::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crBack);
}

BOOL CAlarmModuleTitle::OnEraseBkgnd(CDC*) { return TRUE; }

void CAlarmModuleTitle::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_bar.GetSafeHwnd()) m_bar.MoveWindow(GetCtrlPos(kBarId, CRect(0, 0, cx, cy)));
}

void CAlarmModuleTitle::OnDestroy() { CWnd::OnDestroy(); }

LRESULT CAlarmModuleTitle::OnBarButtonClick(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(WM_KORVIX_BAR_BUTTON_CLICK, wParam, lParam) : 0;
}

// ---- pop-up ----

IMPLEMENT_DYNAMIC(CAlarmDlg, CDialog)

BEGIN_MESSAGE_MAP(CAlarmDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_MSG_IN, OnVeskMsgIn)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_NEW_ALARM_IN, OnNewAlarmIn)
  ON_MESSAGE(WM_KORVIX_BAR_BUTTON_CLICK, OnBtnClick)
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnSkinScrollRedraw)
END_MESSAGE_MAP()

CAlarmDlg::CAlarmDlg(CWnd* parent) : CDialog(AlarmDlgTemplate(), parent) {}

CAlarmDlg::~CAlarmDlg() {
  if (m_hSkin) ::DeleteObject(m_hSkin);
}

void CAlarmDlg::DoDataExchange(CDataExchange*) {}

BOOL CAlarmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bInitialized = 1;
  const CRect none(0, 0, 0, 0);
  m_bottomBar.Create(WS_CHILD | WS_VISIBLE, none, this, 2);
  m_topBar.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(-1));
  m_list.Create(none, this, 1);
  m_title.Create(WS_CHILD | WS_VISIBLE, none, this, 0);
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    if (CFont* small = fonts->GetSmallFont()) m_list.SetFont(small);
  InitialObject();
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
  return 1;
}

void CAlarmDlg::InitialObject() {
  m_list.InitListCtrl();
  const CString empty;
  m_topBar.AddDrawBtn(kCloseButton, 16, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                      "Alarm_CloseX", 1, empty, CKorvixInfoBarEx::eAlignRight, 0);
  m_topBar.AddDrawText(kCommodityText, 130, empty, DisplayPaletteColor(306), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                       CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkGradient, DisplayPaletteColor(177));
  m_topBar.ModifyStringBKGradientColor(kCommodityText, kAlarmCommodityGradientStart, kAlarmCommodityGradientEnd, 1);
  m_topBar.AddDrawText(kPriceText, 60, empty, DisplayPaletteColor(318), DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                       CKorvixInfoBarEx::eAlignLeft, CKorvixInfoBarEx::eTextBkNone, DisplayPaletteColor(177));
  m_topBar.ModifyStringFont(kPriceText, 1);

  m_bottomBar.AddDrawBtn(kCheckButton, 16, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                         "Alarm_Check", 2, empty, CKorvixInfoBarEx::eAlignLeft, 0);
  m_bottomBar.AddDrawText(kSwitchText, 160, "觸發時彈出提示視窗", DisplayPaletteColor(300),
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE, CKorvixInfoBarEx::eAlignLeft,
                          CKorvixInfoBarEx::eTextBkNone, DisplayPaletteColor(177));
  m_bottomBar.ModifyStringFont(kSwitchText, 1);
  m_bottomBar.AddDrawBtn(kSettingButton, 52, -1, CKorvixDrawButton::eShapeTransparent,
                         CKorvixDrawButton::eStylePicture, "Alarm_Setting", 2, empty, CKorvixInfoBarEx::eAlignCenter, 0);
  m_bottomBar.AddDrawBtn(kClearButton, 52, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                         "Alarm_Clear", 2, empty, CKorvixInfoBarEx::eAlignCenter, 0);
  m_bottomBar.AddDrawBtn(kCloseButton, 52, -1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture,
                         "Alarm_Close", 2, empty, CKorvixInfoBarEx::eAlignCenter, 0);
  if (!m_hSkin) m_hSkin = LoadAlarmScrollSkin();
  UpdateIsCheckDlg();
  SetLayoutColor();
}

void CAlarmDlg::SetLayoutColor() {
  m_topBar.ModifyStringBKGradientColor(kCommodityText, kAlarmCommodityGradientStart, kAlarmCommodityGradientEnd, 1);
  m_topBar.SetTitleBarBkColor(DisplayPaletteColor(304), RGB(70, 70, 70), DisplayPaletteColor(177));
  m_bottomBar.SetTitleBarBkColor(DisplayPaletteColor(304), RGB(70, 70, 70), DisplayPaletteColor(177));
  m_topBar.ModifyStringColor(kCommodityText, kAlarmKeepColor, DisplayPaletteColor(306));
  m_bottomBar.ModifyStringColor(kSwitchText, kAlarmKeepColor, DisplayPaletteColor(300));
  m_list.SetSendOrderColor(RGB(30, 30, 30), DisplayPaletteColor(300));
  m_bottomBar.SetBKStyle(CKorvixInfoBarEx::eBkTopHalfGradient);
  m_topBar.ModifyStringFont(kPriceText, 1);
  if (m_hSkin && !dynamic_cast<CKorvixControlScrollWnd*>(m_list.GetParent() ? m_list.GetParent()->GetParent() : nullptr))
    SkinWndScroll(&m_list, m_hSkin);
}

CWnd* CAlarmDlg::ListFrame() {
  CWnd* holder = m_list.GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(CKorvixControlScrollWnd)) ? frame : &m_list;
}

int CAlarmDlg::RegisterAlarmMsgByClearDeta() {
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
  return m_list.RegisterAlarmMsgByClearDeta();
}

int CAlarmDlg::UnRegisterAlarmMsgByClearDeta() {
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
  UnRegisterTrigger();
  m_list.ClearAllData();
  m_topBar.ClearAllString(1);
  m_title.ClearAllString();
  return m_list.UnRegisterAlarmMsgByClearDeta();
}

int CAlarmDlg::GetCheckBtnValue() const {
  const CKorvixDrawButton* check = m_bottomBar.GetButtonPointer(kCheckButton);
  return check && check->GetIsChoiced() ? 1 : 0;
}

void CAlarmDlg::SetCheckBtnValue(int value) {
  if (CKorvixDrawButton* check = m_bottomBar.GetButtonPointer(kCheckButton)) {
    check->SetIsChoiced(value ? TRUE : FALSE);
    check->SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
  }
  if (m_bottomBar.GetSafeHwnd()) m_bottomBar.Invalidate();
}

void CAlarmDlg::UpdateIsCheckDlg() {
  SetCheckBtnValue(VeskConfig::CGlobalSetting::Instance().GetIsAlarmShowHintDlg() ? 1 : 0);
}

void CAlarmDlg::SetCheckBtnValueReverseAndSaveFile() {
  const int value = GetCheckBtnValue() ? 0 : 1;
  SetCheckBtnValue(value);
  VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(value);
}

void CAlarmDlg::AlarmClear() { m_list.ClearAllData(); }

void CAlarmDlg::AlarmCloseModule() { OnCancel(); }

void CAlarmDlg::AlarmSetting() {
  CWnd* main = AfxGetMainWnd();
  int command = -1;
  if (main && main->GetSafeHwnd() && VeskConfig::CGlobalSetting::Instance().GetMenuID_WARNINGSETUP(command))
    main->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
  UpdateIsCheckDlg();
}

void CAlarmDlg::OnCancel() {
  ShowWindow(SW_HIDE);
  if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd()) parent->SetActiveWindow();
}

LRESULT CAlarmDlg::OnBtnClick(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case kCheckButton:
      SetCheckBtnValueReverseAndSaveFile();
      break;
    case kSettingButton:
      AlarmSetting();
      break;
    case kClearButton:
      AlarmClear();
      break;
    case kCloseButton:
      AlarmCloseModule();
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CAlarmDlg::OnVeskMsgIn(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kKorvixAlarmMsgMarket || HIWORD(wParam) != kKorvixAlarmMsgType) return 0;
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd()) main->SendMessage(WM_KORVIX_ALARM_HINT, 0, 0);
  return 1;
}

LRESULT CAlarmDlg::OnNewAlarmIn(WPARAM, LPARAM) {
  SCommodityAlarmData newest;
  if (!m_list.GetNewestAlarmData(newest)) return 1;
  m_title.SetNewestAlarmData(newest);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(newest.nCommodityID);
  if (!commodity) return 0;
  CString text;
  text.Format("  %s (%s)  ", static_cast<const char*>(commodity->GetName()),
              static_cast<const char*>(commodity->GetSymbol()));
  m_topBar.ModifyStringText(kCommodityText, text, kAlarmKeepColor, kAlarmKeepColor, 0);
  m_topBar.Invalidate();
  RegisterTrigger(newest.nCommodityID);
  return 1;
}

void CAlarmDlg::ResetPriceLine() {
  m_uPriceCommodity = kNoCommodity;
  m_nPriceStatus = 3;
  m_strPrice.Empty();
  m_strPercent.Empty();
}

void CAlarmDlg::RegisterTrigger(uint32_t commodityId) {
  if (commodityId == kNoCommodity || commodityId == m_uPriceCommodity) return;
  UnRegisterTrigger();
  ResetPriceLine();
  m_uPriceCommodity = commodityId;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

void CAlarmDlg::UnRegisterTrigger() {
  if (m_uPriceCommodity == kNoCommodity) return;
  VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uPriceCommodity, VeskDataGroup::eCommonPriceVolumeData);
  ResetPriceLine();
}

LRESULT CAlarmDlg::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if ((lParam & 0xFF) == VeskDataGroup::eCommonPriceVolumeData)
    UpdateCommonPriceVolumeData(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam) >> 8);
  return 1;
}

void CAlarmDlg::UpdateCommonPriceVolumeData(uint32_t commodityId, uint32_t) {
  if (commodityId == kNoCommodity || commodityId != m_uPriceCommodity) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPriceVolumeData));
  if (!record) return;
  int32_t price = 0, status = 0, percent = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    price = record->TradePrice;
    status = record->PriceStatus;
    percent = record->DiffPercent;
  }
  if (price == static_cast<int32_t>(0x80000001u)) return;
  const LONG dot = static_cast<LONG>(commodity->GetDot());
  VeskUtility::PriceFormatA(m_strPrice, static_cast<LONG>(price), 3, dot, static_cast<LONG>(commodity->GetDivisor()), 1);
  VeskUtility::TrimDecimalRightZero(m_strPrice, 0);
  m_nPriceStatus = status;
  VeskUtility::PercentFormatWithSignA(m_strPercent, static_cast<LONG>(percent), static_cast<DWORD>(status), 2, 100, 1);
  const char* arrow = (status == 1 || status == 2) ? "▲" : (status == 4 || status == 5) ? "▼" : "";
  CString line;
  line.Format("%s(%s%s)", static_cast<const char*>(m_strPrice), arrow, static_cast<const char*>(m_strPercent));
  m_topBar.ModifyStringText(kPriceText, line, kAlarmKeepColor, kAlarmKeepColor, 1);
  COLORREF text = 0, back = 0;
  int style = 0;
  GetPriceSettingColor(status, text, back, style);
  m_topBar.ModifyStringColor(kPriceText, back, text);
  m_topBar.Invalidate();
}

void CAlarmDlg::GetPriceSettingColor(int status, COLORREF& text, COLORREF& back, int& style) const {
  CVeskPalette* palette = AlarmDlgPalette();
  text = palette ? palette->GetPriceStatusFgColor(static_cast<uint32_t>(status)) : 0;
  back = palette ? palette->GetPriceStatusBkColor(static_cast<uint32_t>(status)) : 0;
  style = (status == 1 || status == 5) ? 1 : 0;
}

CRect CAlarmDlg::GetCtrlPos(int kind, const CRect& c) {
  switch (kind) {
    case 0:
      return CRect(c.left, c.top + 1, c.right, c.top + 28);
    case 1:
      return CRect(c.left, c.top + 30, c.right, c.top + 56);
    case 2:
      return CRect(c.left, c.top + 56, c.right, c.bottom - 28);
    case 3:
      return CRect(c.left, c.bottom - 28, c.right, c.bottom);
    default:
      return CRect(0, 0, 0, 0);
  }
}

void CAlarmDlg::PlaceChildren(const CRect& client) {
  if (m_topBar.GetSafeHwnd()) m_topBar.MoveWindow(GetCtrlPos(0, client));
  if (m_title.GetSafeHwnd()) m_title.MoveWindow(GetCtrlPos(1, client));
  if (m_list.GetSafeHwnd()) ListFrame()->MoveWindow(GetCtrlPos(2, client));
  if (m_bottomBar.GetSafeHwnd()) m_bottomBar.MoveWindow(GetCtrlPos(3, client));
}

void CAlarmDlg::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  {
    CVeskMemDC dc(paint, &client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, DisplayPaletteColor(304));
  }
  PlaceChildren(client);
}

BOOL CAlarmDlg::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, DisplayPaletteColor(304));
  return TRUE;
}

void CAlarmDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_bInitialized) {
    CRect outer;
    GetWindowRect(&outer);
    VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
    user.SetInt(outer.Width(), "AlarmWidth", kAlarmSizeSection);
    user.SetInt(outer.Height(), "AlarmHeight", kAlarmSizeSection);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CAlarmDlg::OnDestroy() {
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
  UnRegisterTrigger();
  CDialog::OnDestroy();
}

LRESULT CAlarmDlg::OnSkinScrollRedraw(WPARAM, LPARAM) { return 1; }
