#include "CKorvixBaseView.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixHelpDlg.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixFadeMessageDlg.h"
#include "CMessageData.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "IKorvixExtraStrip.h"
#include "KorvixConstants.h"
#include "PanelCommandTable.h"
#include "PanelPalette.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/TextFitLog.h"
#include "platform/WinApp.h"

namespace {

CKorvixFontHolder* BaseViewFontHolder() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

int BaseViewBarFontSize() {
  const CKorvixFontHolder* holder = BaseViewFontHolder();
  return holder ? holder->GetBarFontSize() : 12;
}

bool BaseViewFileExists(const CString& path) { return !path.IsEmpty() && ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

CString BaseViewPicturePath(const char* base, bool lit) {
  CString path;
  path.Format("%s\\%s%s", VeskConfig::GetPublicImageDir(), base, lit ? "Click.png" : ".png");
  return path;
}

int BaseViewOrderHostState() {
  CKorvixOTRDM* otr = KorvixOTR::GetOTRDM();
  if (!otr || !otr->IsSocketConnected()) return 0;
  return otr->IsLogin() ? 2 : 1;
}

RECT BaseViewScreenRect(CWnd* wnd, const RECT& windowRect) {
  RECT frame{};
  wnd->GetWindowRect(&frame);
  return RECT{windowRect.left + frame.left, windowRect.top + frame.top, windowRect.right + frame.left,
              windowRect.bottom + frame.top};
}

CKorvixBaseView::OrderReportLoginRunner g_baseViewOrderReportLogin = nullptr;

}  // namespace

void CKorvixBaseView::SetOrderReportLoginRunner(OrderReportLoginRunner runner) { g_baseViewOrderReportLogin = runner; }

int CKorvixBaseView::MarketStripMode = 0;
int CKorvixBaseView::SelectedOrderReportPage = 0;

IMPLEMENT_DYNAMIC(CKorvixBaseView, CView)

BEGIN_MESSAGE_MAP(CKorvixBaseView, CView)
  ON_MESSAGE(WM_VESK_SYS_EVENT, OnStatusTime)
  ON_MESSAGE(WM_VESK_MSG_IN, OnGroupMessage)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnDataTrigger)
  ON_MESSAGE(WM_KORVIX_TO_ACTIVE_VIEW, OnToActiveView)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_SAVE_HISTORY_STATE, OnSaveHistoryState)
  ON_MESSAGE(WM_KORVIX_LOAD_PANEL_STATE, OnLoadPanelStateMessage)
  ON_MESSAGE(WM_VESK_LOAD_SETTING, OnLoadSetting)
  ON_MESSAGE(WM_VESK_SAVE_SETTING, OnSaveSetting)
  ON_MESSAGE(WM_KORVIX_STATUS_TEXT, OnStatusTextMessage)
  ON_MESSAGE(WM_KORVIX_OTR_STATE, OnOtrStateMessage)
  ON_MESSAGE(WM_KORVIX_CTI_DATA, OnCtiDataMessage)
  ON_MESSAGE(WM_KORVIX_ORDER_REPORT_PAGE, OnOrderReportPageMessage)
  ON_MESSAGE(WM_VESK_PSC_NOTICE, OnPscNoticeMessage)
  ON_MESSAGE(WM_KORVIX_INPUT_MODE, OnInputModeMessage)
  ON_MESSAGE(WM_KORVIX_ALARM_BLINK, OnAlarmNotify)
  ON_COMMAND_EX_RANGE(ID_KORVIX_MENU_PANEL_FIRST, ID_KORVIX_MENU_PANEL_LAST, OnMenuPanelCommand)
  ON_COMMAND_EX_RANGE(ID_KORVIX_PANEL_COMMAND_FIRST, ID_KORVIX_PANEL_COMMAND_LAST, OnPanelCommand)
  ON_MESSAGE(WM_KORVIX_ADD_SELF_SELECT, OnAddToSelfSelect)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCHITTEST()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixBaseView::CKorvixBaseView() : m_lineFont(this, true, true) {
  m_statusMessage.Preallocate(256);
  m_stripCells.resize(kMarketStripCells, StripCell{CString(), PanelPaletteColor(180), PanelPaletteColor(177), 0x805});
  m_messageTextColor = PanelPaletteColor(324);
  m_messageBackColor = PanelPaletteColor(177);
  m_inputTextColor = PanelPaletteColor(310);
  m_inputBackColor = PanelPaletteColor(177);
  m_caretColor = PanelPaletteColor(318);
  m_clockTextColor = PanelPaletteColor(298);
  m_cellBackColor = PanelPaletteColor(177);
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
  m_inputBox.phoneticLookup = [](char key) {
    char text[2] = {key, 0};
    CString symbol;
    VeskDataLib::GetMatchedPhone(text, symbol);
    return symbol;
  };
}

// ---- the panel interface: base behaviour ----

void CKorvixBaseView::SaveStateToHistory(CVeskSerializableMap*) {}
void CKorvixBaseView::LoadPanelState(CVeskSerializableMap*) {}
void CKorvixBaseView::SavePanelState(CVeskSerializableMap*) {}

int CKorvixBaseView::SuspendDataTriggers(WPARAM, CVeskSerializableMap*) {
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) UnregisterCommodity();
  UnregisterPanelEvents();
  return 1;
}

int CKorvixBaseView::ResumeDataTriggers(WPARAM, CVeskSerializableMap*) {
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) RegisterCommodity(m_commodityId);
  RegisterPanelEvents();
  return 1;
}

int CKorvixBaseView::OnInputCommand(CString* text) {
  if (!text) return 0;
  if (IKorvixPanelFrame* frame = GetPanelFrame(); frame && frame->RunTypedCommand(*text) != 0) return 1;
  return ExecuteInput(GetInputCommandMap(), this, GetPanelIdentity(), *text);
}

void CKorvixBaseView::ShowTypedTextUnanswered(const CString& typed) {
  if (typed == "..") return;
  CString text;
  text.Format("查無「%s」對應的畫面或商品", typed.GetString());
  ShowStatusMessage(1, text);
}

int CKorvixBaseView::OnPanelMouseWheel(UINT, short, int, int) { return 0; }

int CKorvixBaseView::OnPanelKey(int code) {
  if (code != 24) return 0;
  CycleMarketStripMode();
  return 1;
}

// ---- creation and end ----

int CKorvixBaseView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  // The class's brush, so every window of the view class erases to black.
  ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(::GetStockObject(BLACK_BRUSH)));
  const char* folder = VeskConfig::GetPublicImageDir();
  m_logoPath.Format("%s\\%s", folder, "calvenor.png");
  m_logoPresent = BaseViewFileExists(m_logoPath);
  for (int i = 0; i < 3; ++i) {
    m_quoteHostIconPaths[i].Format("%s\\%s%d%s", folder, "KorStatus_", i, ".png");
    m_orderHostIconPaths[i].Format("%s\\%s%d%s", folder, "OtrStatus_", i, ".png");
  }
  if (IPanelIdentity* identity = GetPanelIdentity()) {
    // the text-fit log names the page a cut text is on by its menu position
    const PanelId id = identity->GetPanelId();
    CString page;
    if (PanelIdZ(id))
      page.Format("%u_%u_%u", PanelIdX(id), PanelIdY(id), PanelIdZ(id));
    else
      page.Format("%u_%u", PanelIdX(id), PanelIdY(id));
    Platform::NameTextFitPage(m_hWnd, page.GetString());
  }
  RegisterPanelEvents();
  ShowLatestMessage();
  if (m_statusTip.Create(this, 0)) {
    if (CKorvixFontHolder* holder = BaseViewFontHolder(); holder && holder->GetSmallFont())
      m_statusTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(holder->GetSmallFont()->GetSafeHandle()), TRUE);
    if (m_statusTip.GetToolCount() == 0) m_statusTip.AddTool(this, "主機狀態");
    m_statusTip.SetMaxTipWidth(400);
    EnableToolTips(TRUE);
  }
  m_createdTick = ::GetTickCount();
  return 0;
}

void CKorvixBaseView::OnDestroy() {
  KillTimer(kMessageTimer);
  if (static_cast<uint32_t>(::GetTickCount() - m_createdTick) > 2000) {
    IKorvixPanelFrame* frame = GetPanelFrame();
    IPanelIdentity* identity = GetPanelIdentity();
    if (frame && identity) frame->CountPanelUse(identity->GetPanelId());
  }
  delete m_fadeMessage;
  m_fadeMessage = nullptr;
  if (VeskDataLib::IsValidCommodityID(m_commodityId)) {
    UnregisterCommodity();
    m_commodityId = 0xFFFFFFFFu;
  }
  UnregisterPanelEvents();
  CView::OnDestroy();
}

// ---- keys ----

bool CKorvixBaseView::ForwardRightClick(const MSG* msg, bool childrenOnly) {
  if (msg->message != WM_RBUTTONDOWN || (childrenOnly && msg->hwnd == GetSafeHwnd())) return false;
  SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
  return true;
}

bool CKorvixBaseView::IsMarketSwitchKey(const MSG* msg) {
  return msg->message == WM_SYSCHAR && (msg->wParam == 'Z' || msg->wParam == 'z');
}

bool CKorvixBaseView::IsShiftOrCtrlHeld() {
  return (::GetKeyState(VK_SHIFT) & 0x8000) != 0 || (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

BOOL CKorvixBaseView::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return TRUE;
  if (m_statusTip.GetSafeHwnd()) m_statusTip.RelayEvent(msg);
  switch (msg->message) {
    case WM_NCLBUTTONDOWN:
      SendMessage(WM_NCLBUTTONDOWN, msg->wParam, msg->lParam);
      return TRUE;
    case WM_KEYDOWN: {
      const int code = MapPanelKeyDown(static_cast<unsigned>(msg->wParam));
      if (code != 0 && OnPanelKey(code) != 0) return TRUE;
      break;
    }
    case WM_CHAR: {
      const unsigned c = static_cast<unsigned>(msg->wParam);
      if (c == '*') {
        ShowPanelHelp();
        return TRUE;
      }
      const int code = MapPanelKeyChar(c);
      if (code != 0 && OnPanelKey(code) != 0) return TRUE;
      if (c < 128) {
        if (const char form = PanelInputForm(c)) {
          OnInputChar(form);
          return TRUE;
        }
      }
      break;
    }
    case WM_MOUSEWHEEL:
      if (OnPanelMouseWheel(LOWORD(msg->wParam), static_cast<short>(HIWORD(msg->wParam)),
                            static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))) != 0)
        return TRUE;
      break;
    default:
      break;
  }
  return CView::PreTranslateMessage(msg);
}

LRESULT CKorvixBaseView::OnToActiveView(WPARAM msg, LPARAM) {
  if (msg) PreTranslateMessage(reinterpret_cast<MSG*>(msg));
  return 1;
}

BOOL CKorvixBaseView::OnMenuPanelCommand(UINT id) {
  if (m_auxiliaryView) {
    OnPanelKey(static_cast<int>(id));
    return TRUE;
  }
  PanelId panel = 0;
  if (!PanelCommandTable::Instance().ResolveMenuCommand(static_cast<int>(id), panel)) return FALSE;
  return OpenPanel(panel, false, nullptr) != 0;
}

BOOL CKorvixBaseView::OnPreparePrinting(CPrintInfo* info) {
  if (info && info->m_pPD) {
    info->SetMaxPage(1);
    info->m_pPD->m_pd.hInstance = AfxGetInstanceHandle();
  }
  return DoPreparePrinting(info);
}

// Printed pixels keep the size they have on the screen.
void CKorvixBaseView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CView::OnPrepareDC(dc, info);
  if (!dc || !dc->IsPrinting()) return;
  CDC* screen = GetDC();
  if (!screen) return;
  const int screenX = ::GetDeviceCaps(screen->GetSafeHdc(), LOGPIXELSX);
  const int screenY = ::GetDeviceCaps(screen->GetSafeHdc(), LOGPIXELSY);
  ReleaseDC(screen);
  ::SetMapMode(dc->GetSafeHdc(), MM_ANISOTROPIC);
  ::SetWindowExtEx(dc->GetSafeHdc(), screenX, screenY, nullptr);
  ::SetViewportExtEx(dc->GetSafeHdc(), ::GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSX),
                     ::GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSY), nullptr);
}

void CKorvixBaseView::OnFilePrint() { SendToParentFrame(WM_COMMAND, ID_KORVIX_PRINT_SCREEN, 0); }

// ---- frame ----

IKorvixPanelFrame* CKorvixBaseView::GetPanelFrame() const { return dynamic_cast<IKorvixPanelFrame*>(GetParentFrame()); }

LRESULT CKorvixBaseView::SendToParentFrame(UINT message, WPARAM wParam, LPARAM lParam) {
  CFrameWnd* frame = GetParentFrame();
  return frame ? frame->SendMessage(message, wParam, lParam) : 0;
}

void CKorvixBaseView::ActivateFramePane(int row) { SendToParentFrame(WM_KORVIX_ACTIVATE_PANE, static_cast<WPARAM>(row), 0); }

void CKorvixBaseView::GoBackPanel() {
  if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->GoBackPanel();
}

int CKorvixBaseView::OpenPanel(PanelId panel, bool saveState, CVeskSerializableMap* params) {
  IKorvixPanelFrame* frame = GetPanelFrame();
  if (!frame) return 0;
  if (saveState) SavePanelState(frame->GetParamMap());
  CString line;
  if (const PanelRegistration* row = GetPanelRegistry()->FindPanel(panel)) line.Format(" 開啟[ %s ]", row->title.GetString());
  frame->WritePanelLog(line);
  return frame->OpenPanel(AFX_IDW_PANE_FIRST, panel, params);
}

int CKorvixBaseView::OpenOrderReportPage(WPARAM, int page) {
  if (page > 8) return 0;
  SelectedOrderReportPage = page;
  IPanelIdentity* identity = GetPanelIdentity();
  if (!identity || identity->GetPanelId() != MakePanelId(11, 1, 1)) OpenPanel(MakePanelId(11, 1, 1), false, nullptr);
  return 1;
}

// ---- subscriptions ----

void CKorvixBaseView::RegisterPanelEvents() {
  if (!m_sysEventsRegistered) {
    for (int event : {1, 6, 7, 8}) VeskDataLib::RegisterSysEvent(m_hWnd, event);
    m_sysEventsRegistered = true;
  }
  if (!m_msgTypesRegistered) {
    const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
    m_messageLock = true;
    if (setting.IsEnableTWRealNews()) VeskDataLib::RegisterMsgType(m_hWnd, 3, m_messageMarket);
    if (setting.IsEnableTWFinanceNews()) VeskDataLib::RegisterMsgType(m_hWnd, 5, m_messageMarket);
    m_msgTypesRegistered = true;
    m_messageLock = false;
  }
}

void CKorvixBaseView::UnregisterPanelEvents() {
  if (m_msgTypesRegistered) {
    const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
    if (setting.IsEnableTWRealNews()) VeskDataLib::UnregisterMsgType(m_hWnd, 3, m_messageMarket);
    if (setting.IsEnableTWFinanceNews()) VeskDataLib::UnregisterMsgType(m_hWnd, 5, m_messageMarket);
    m_msgTypesRegistered = false;
  }
  if (m_sysEventsRegistered) {
    for (int event : {8, 7, 6, 1}) VeskDataLib::UnregisterSysEvent(m_hWnd, event);
    m_sysEventsRegistered = false;
  }
}

LRESULT CKorvixBaseView::OnSaveHistoryState(WPARAM, LPARAM map) {
  if (map) SaveStateToHistory(reinterpret_cast<CVeskSerializableMap*>(map));
  return 0;
}

LRESULT CKorvixBaseView::OnLoadPanelStateMessage(WPARAM, LPARAM map) {
  if (map) LoadPanelState(reinterpret_cast<CVeskSerializableMap*>(map));
  return 0;
}

LRESULT CKorvixBaseView::OnLoadSetting(WPARAM wParam, LPARAM map) {
  return ResumeDataTriggers(wParam, reinterpret_cast<CVeskSerializableMap*>(map));
}

LRESULT CKorvixBaseView::OnSaveSetting(WPARAM wParam, LPARAM map) {
  return SuspendDataTriggers(wParam, reinterpret_cast<CVeskSerializableMap*>(map));
}

// ---- status bar: geometry and painting ----

void CKorvixBaseView::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  RECT& r = params->rgrc[0];
  CKorvixFontHolder* holder = BaseViewFontHolder();
  if (m_statusBarShown) {
    const int barFontSize = BaseViewBarFontSize();
    m_statusBarRect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    m_statusBarRect.top = m_statusBarRect.bottom - StatusBarHeight(barFontSize);
    int stripHeight = 0;
    if (m_marketStripShown) {
      stripHeight = MarketStripHeight(holder ? static_cast<int>(holder->GetSmallUnitHeight()) : 12);
      m_marketStripRect = RECT{0, m_statusBarRect.top - stripHeight, m_statusBarRect.right, m_statusBarRect.top};
    } else {
      m_marketStripRect = RECT{};
    }
    LayoutMarketStrip();
    r.bottom -= StatusBarHeight(barFontSize) + stripHeight;
    if (r.bottom < r.top) r.bottom = r.top;
    if (holder && !m_auxiliaryView) holder->SetKorvixCXYSize(r.right - r.left, r.bottom - r.top);
    const int w = m_lineFont.GetActualKorvixFontWidth(static_cast<unsigned>(barFontSize));
    LayoutStatusBarCells(m_statusBarRect, w, m_cells);
  } else if (holder && !m_auxiliaryView) {
    holder->SetKorvixCXYSize(r.right - r.left, r.bottom - r.top);
  }
  CView::OnNcCalcSize(calcValidRects, params);
}

void CKorvixBaseView::OnNcPaint() {
  CView::OnNcPaint();
  RedrawMarketStrip();
  RedrawStatusBar(kPartAll);
}

int CKorvixBaseView::RedrawStatusBar(int partMask) {
  if (!m_statusBarShown || ::IsRectEmpty(&m_statusBarRect) || !m_hWnd) return 0;
  CDC* dc = GetWindowDC();
  if (!dc) return 0;
  ::FrameRect(dc->GetSafeHdc(), &m_statusBarRect, ::GetSysColorBrush(COLOR_BTNFACE));
  RECT inner = m_statusBarRect;
  ::InflateRect(&inner, -1, -1);
  if (!::IsRectEmpty(&inner)) {
    dc->IntersectClipRect(&inner);
    DrawStatusBarParts(partMask, dc, m_statusBarRect);
  }
  ReleaseDC(dc);
  return 0;
}

void CKorvixBaseView::DrawStatusBarParts(int mask, CDC* dc, const RECT& bar) {
  if (mask == 0) return;
  CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(BaseViewBarFontSize()));
  CFont* previous = font ? dc->SelectObject(font) : nullptr;
  if (mask & kPartClock) {
    DrawClock(dc, m_cells.clock);
    if (font) dc->SelectObject(font);
  }
  if (mask & kPartConnection) DrawConnectionIcons(dc, m_cells.connection);
  if (mask & kPartInputMode) DrawInputModeButtons(dc, m_cells.inputMode);
  if (mask & kPartAlarm) DrawAlarmIcon(dc, m_cells.alarm);
  if (mask & kPartInputBox) {
    DrawInputBox(dc, m_cells.inputBox);
    if (font) dc->SelectObject(font);
  }
  if (mask & kPartLogo) DrawLogo(dc, m_cells.logo);
  if (mask & kPartMessage) {
    DrawStatusMessage(dc, m_cells.message);
    if (font) dc->SelectObject(font);
  }
  if (previous) dc->SelectObject(previous);
  if (mask == kPartAll) {
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    CPen* oldPen = dc->SelectObject(&pen);
    for (const RECT* cell : {&m_cells.clock, &m_cells.connection, &m_cells.message, &m_cells.alarm, &m_cells.inputMode,
                             &m_cells.inputBox}) {
      dc->MoveTo(cell->right, bar.top);
      dc->LineTo(cell->right, bar.bottom);
    }
    dc->SelectObject(oldPen);
  }
}

void CKorvixBaseView::DrawClock(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_cellBackColor);
  mem.SetBkMode(TRANSPARENT);
  if (CFont* font = dc->GetCurrentFont()) mem.SelectObject(font);
  mem.SetTextColor(m_clockTextColor);
  RECT r = cell;
  mem.DrawText(m_clockText, &r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void CKorvixBaseView::DrawConnectionIcons(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_cellBackColor);
  const int half = (cell.right - cell.left) / 2;
  const int height = cell.bottom - cell.top;
  mem.SetStretchBltMode(HALFTONE);
  if (m_quoteHostState >= 0 && m_quoteHostState < 3) {
    if (const CImage* quote = m_statusPictures.Get(m_quoteHostIconPaths[m_quoteHostState], true))
      quote->Draw(mem.GetSafeHdc(), cell.left + 1, cell.top, half - 1, height);
  }
  if (m_orderHostState >= 0 && m_orderHostState < 3) {
    if (const CImage* order = m_statusPictures.Get(m_orderHostIconPaths[m_orderHostState], true))
      order->Draw(mem.GetSafeHdc(), cell.left + half + 1, cell.top, half - 1, height);
  }
}

void CKorvixBaseView::DrawStatusMessage(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_messageBackColor);
  mem.SetBkMode(TRANSPARENT);
  if (CFont* font = dc->GetCurrentFont()) mem.SelectObject(font);
  mem.SetTextColor(m_messageTextColor);
  RECT r = cell;
  mem.DrawText(m_statusMessage, &r, DT_WORD_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void CKorvixBaseView::DrawInputModeButtons(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_cellBackColor);
  const int half = (cell.right - cell.left) / 2;
  const int height = cell.bottom - cell.top;
  const struct {
    const char* base;
    bool lit;
    int x;
  } buttons[] = {{"InputPhone", m_phoneticModeLit, cell.left + 1}, {"InputEnglish", m_englishModeLit, cell.left + half + 1}};
  for (const auto& button : buttons) {
    const CImage* picture = m_statusPictures.Get(BaseViewPicturePath(button.base, button.lit), true);
    if (!picture) continue;
    picture->Draw(mem.GetSafeHdc(), button.x, cell.top + height / 2 - picture->GetHeight() / 2);
  }
}

void CKorvixBaseView::DrawAlarmIcon(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_cellBackColor);
  if (const CImage* picture = m_statusPictures.Get(BaseViewPicturePath("Alarm", m_alarmClicked), true))
    picture->Draw(mem.GetSafeHdc(), cell.left, cell.top, picture->GetWidth(), picture->GetWidth());
}

void CKorvixBaseView::DrawInputBox(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_inputBackColor);
  mem.SetBkMode(TRANSPARENT);
  if (CFont* font = dc->GetCurrentFont()) mem.SelectObject(font);
  mem.SetTextColor(m_inputBox.ShowsPasswordPrompt() ? PanelPaletteColor(302) : m_inputTextColor);
  RECT r = cell;
  mem.DrawText(m_inputBox.ShownText(), &r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  if (m_inputBox.ShowsCaret()) {
    const CSize caret = mem.GetTextExtent("_", 1);
    int x = cell.left;
    if (m_inputBox.CaretAfterText()) x += mem.GetTextExtent(m_inputBox.Text()).cx;
    const RECT bar{x, cell.bottom - 2, x + caret.cx, cell.bottom};
    mem.FillSolidRect(&bar, m_caretColor);
  }
}

void CKorvixBaseView::DrawLogo(CDC* dc, const RECT& cell) {
  CVeskMemDC mem(*dc, &cell);
  mem.FillSolidRect(&cell, m_cellBackColor);
  const CImage* logo = m_logoPresent ? m_statusPictures.Get(m_logoPath, false) : nullptr;
  if (!logo) return;
  const int x = cell.left + (cell.right - cell.left) / 2 - logo->GetWidth() / 2;
  const int y = cell.top + (cell.bottom - cell.top) / 2 - logo->GetHeight() / 2;
  logo->Draw(mem.GetSafeHdc(), x, y);
}

// ---- status bar: state ----

void CKorvixBaseView::UpdateOrderHostState() { m_orderHostState = BaseViewOrderHostState(); }

LRESULT CKorvixBaseView::OnStatusTime(WPARAM event, LPARAM value) {
  switch (event) {
    case 1:
      VeskUtility::TimeFormatA(m_clockText, static_cast<LONG>(value), VeskUtility::TFT_HMS);
      if (m_firstClockTick) {
        m_firstClockTick = false;
        m_quoteHostState = 1;
        UpdateOrderHostState();
        RedrawStatusBar(kPartConnection);
      }
      break;
    case 6:
    case 7:
    case 8:
      m_quoteHostState = event == 7 ? 1 : (event == 6 && VeskDataLib::IsPushConnected()) ? 2 : 0;
      UpdateOrderHostState();
      RedrawStatusBar(kPartConnection);
      break;
    default:
      break;
  }
  RepaintClockSoon();
  return 1;
}

void CKorvixBaseView::RepaintClockSoon() {
  // A busy feed brings hundreds of server times a second: each drawn at once kept the window
  // thread behind the feed. The clock is drawn at most every quarter of a second, the last time
  // always.
  ThrottledRedraw(m_clockThrottle, kPartClock, kClockTimer);
}

void CKorvixBaseView::ThrottledRedraw(StatusRepaintThrottle& throttle, int part, UINT_PTR timer) {
  switch (throttle.OnRequest(static_cast<uint32_t>(::GetTickCount()))) {
    case StatusRepaintThrottle::Decision::PaintNow:
      RedrawStatusBar(part);
      if (m_hWnd) KillTimer(timer);
      break;
    case StatusRepaintThrottle::Decision::StartTimer:
      if (m_hWnd) SetTimer(timer, throttle.PeriodMs());
      break;
    case StatusRepaintThrottle::Decision::Wait:
      break;
  }
}

int CKorvixBaseView::UpdateOtrStatus(WPARAM, LPARAM) {
  m_messageThrottle.ResetCount();
  UpdateOrderHostState();
  RedrawStatusBar(kPartConnection);
  return 1;
}

int CKorvixBaseView::SetStatusMessage(WPARAM, const char* text) {
  if (m_messageLock) return 0;
  m_messageTextColor = PanelPaletteColor(320);
  m_statusMessage.Format(" %s", text ? text : "");
  ThrottleStatusRepaint();
  return 1;
}

int CKorvixBaseView::ShowStatusMessage(int level, const char* text) {
  if (m_messageLock) return 0;
  m_messageTextColor = PanelPaletteColor(level == 1 ? 320 : 324);
  m_statusMessage.Format(" %s", text ? text : "");
  ThrottleStatusRepaint();
  return 1;
}

int CKorvixBaseView::ShowIncomingCall(int kind, const IncomingCall* call) {
  if (m_messageLock || kind != 1 || !call) return 0;
  m_statusMessage = FormatIncomingCallLine(call->line, call->callingNumber, call->customer, call->account, call->groupMarker);
  m_messageTextColor = PanelPaletteColor(318);
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvixBaseView::OnGroupMessage(WPARAM typeAndSubtype, LPARAM) {
  if (!IsStatusBarNewsNotice(typeAndSubtype)) return 0;
  const int type = static_cast<int>(typeAndSubtype & 0xFFFF);
  const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  if ((type == 3 && setting.IsEnableTWRealNews()) || (type == 5 && setting.IsEnableTWFinanceNews())) {
    m_messageType = type;
    ShowLatestMessage();
  }
  return 1;
}

int CKorvixBaseView::ShowLatestMessage() {
  if (m_messageLock) return 0;
  if (m_messageType == 0) m_messageType = 5;
  const uint32_t index = VeskDataLib::GetGroupMessageLastIndexBySerialNo(m_messageType, m_messageMarket, 0);
  const CMessageData* message = VeskDataLib::GetMessageData(m_messageType, m_messageMarket, index);
  if (!message) return 0;
  m_lastMessageIndex = static_cast<int>(index);
  m_messageTextColor = PanelPaletteColor(308);
  CString timeText;
  VeskUtility::TimeFormatA(timeText, message->GetTime(), VeskUtility::TFT_HM);
  m_statusMessage = FormatNewsStatusLine(m_messageType, static_cast<int>(message->GetSerialNo()), timeText, message->GetTitle());
  RedrawStatusBar(kPartMessage);
  if (!m_inputBox.Typing()) RedrawStatusBar(kPartInputBox);
  return 1;
}

void CKorvixBaseView::ThrottleStatusRepaint() { ThrottledRedraw(m_messageThrottle, kPartMessage, kMessageTimer); }

void CKorvixBaseView::OnTimer(UINT_PTR id) {
  if (id == kClockTimer) {
    m_clockThrottle.OnTimer(static_cast<uint32_t>(::GetTickCount()));
    RedrawStatusBar(kPartClock);
    KillTimer(kClockTimer);
    return;
  }
  if (id == kMessageTimer) {
    m_messageThrottle.OnTimer(static_cast<uint32_t>(::GetTickCount()));
    RedrawStatusBar(kPartMessage);
    KillTimer(kMessageTimer);
    return;
  }
  if (id == kAlarmTimer) {
    m_alarmClicked = false;
    RedrawStatusBar(kPartAlarm);
    KillTimer(kAlarmTimer);
  }
  CView::OnTimer(id);
}

LRESULT CKorvixBaseView::OnAlarmNotify(WPARAM, LPARAM) {
  m_alarmClicked = true;
  RedrawStatusBar(kPartAlarm);
  SetTimer(kAlarmTimer, 500);
  return 1;
}

int CKorvixBaseView::SetInputMode(int mode, LPARAM) {
  m_phoneticModeLit = mode == 2;
  m_englishModeLit = mode == 1;
  RedrawStatusBar(kPartInputMode);
  return 1;
}

void CKorvixBaseView::HideStatusBar() {
  if (!m_statusBarShown) return;
  m_statusBarShown = false;
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  UnregisterPanelEvents();
}

void CKorvixBaseView::OnInputChar(char c) {
  CString handed;
  switch (m_inputBox.OnChar(c, handed)) {
    case TypedInputBox::Action::None:
      break;
    case TypedInputBox::Action::AddToGroup:
      AddToSelfSelectGroup(-1, handed);
      break;
    case TypedInputBox::Action::Repaint:
      RedrawStatusBar(kPartInputBox);
      break;
    case TypedInputBox::Action::Submit:
      RedrawStatusBar(kPartInputBox);
      if (OnInputCommand(&handed) == 0) ShowTypedTextUnanswered(handed);
      break;
  }
}

void CKorvixBaseView::ClearInputText() {
  m_inputBox.Clear();
  RedrawStatusBar(kPartInputBox);
}

const CVeskCommodity* CKorvixBaseView::ShowInInputBox(uint32_t id, bool displaySymbol) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (c) {
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(id, static_cast<unsigned>(c->GetType()));
    const CString symbol = displaySymbol ? CommodityHelper::GetDisplaySymbol(c) : CString(c->GetSymbol());
    SetInputText(symbol.GetLength(), symbol);
  } else {
    SetInputText(0, CString());
  }
  RedrawStatusBar(kPartInputBox);
  return c;
}

// ---- status bar: tips and clicks ----

LRESULT CKorvixBaseView::OnNcHitTest(CPoint point) {
  CString current;
  if (m_statusTip.GetSafeHwnd()) m_statusTip.GetText(current, this);
  const StatusBarCells screen{BaseViewScreenRect(this, m_cells.clock),     BaseViewScreenRect(this, m_cells.connection),
                              BaseViewScreenRect(this, m_cells.message),   BaseViewScreenRect(this, m_cells.inputMode),
                              BaseViewScreenRect(this, m_cells.alarm),     BaseViewScreenRect(this, m_cells.inputBox),
                              BaseViewScreenRect(this, m_cells.logo)};
  const POINT p{point.x, point.y};
  if (m_statusBarShown) {
    if (const char* tip = StatusBarFixedTip(screen, p, m_quoteHostState, m_orderHostState)) {
      if (m_statusTip.GetSafeHwnd()) {
        if (current != tip) m_statusTip.UpdateTipText(tip, this);
        m_statusTip.Activate(TRUE);
      }
      m_messageTipText.Empty();
      return HTCAPTION;
    }
    if (::PtInRect(&screen.message, p)) {
      if (m_statusMessage != m_messageTipText && !m_statusMessage.IsEmpty()) {
        m_messageTipText = m_statusMessage;
        if (m_statusTip.GetSafeHwnd()) m_statusTip.UpdateTipText(m_messageTipText, this);
      }
      if (m_statusTip.GetSafeHwnd()) m_statusTip.Activate(TRUE);
      return HTCAPTION;
    }
  }
  if (m_statusTip.GetSafeHwnd()) m_statusTip.Activate(FALSE);
  return CView::OnNcHitTest(point);
}

void CKorvixBaseView::OnNcLButtonDown(UINT hitTest, CPoint point) {
  const RECT connection = BaseViewScreenRect(this, m_cells.connection);
  const RECT alarm = BaseViewScreenRect(this, m_cells.alarm);
  const RECT modes = BaseViewScreenRect(this, m_cells.inputMode);
  const POINT p{point.x, point.y};
  if (m_statusBarShown && ::PtInRect(&connection, p) && p.x >= connection.left + (connection.right - connection.left) / 2) {
    if (VeskConfig::CGlobalSetting::Instance().IsEnableAPOTR() && g_baseViewOrderReportLogin)
      g_baseViewOrderReportLogin(this);
    return;
  }
  if (m_statusBarShown && ::PtInRect(&alarm, p)) {
    SendToParentFrame(WM_KORVIX_ALARM_HINT, 1, 0);
    return;
  }
  if (m_statusBarShown && ::PtInRect(&modes, p)) {
    const LONG half = (modes.right - modes.left) / 2;
    SendToParentFrame(WM_KORVIX_STOCK_SEARCH, p.x >= modes.left + half ? 1 : 2, 0);
    return;
  }
  CView::OnNcLButtonDown(hitTest, point);
}

// ---- message adapters ----

LRESULT CKorvixBaseView::OnStatusTextMessage(WPARAM level, LPARAM text) {
  return ShowStatusMessage(static_cast<int>(level), reinterpret_cast<const char*>(text));
}
LRESULT CKorvixBaseView::OnOtrStateMessage(WPARAM wParam, LPARAM lParam) { return UpdateOtrStatus(wParam, lParam); }
LRESULT CKorvixBaseView::OnCtiDataMessage(WPARAM kind, LPARAM call) {
  return ShowIncomingCall(static_cast<int>(kind), reinterpret_cast<const IncomingCall*>(call));
}
LRESULT CKorvixBaseView::OnOrderReportPageMessage(WPARAM wParam, LPARAM page) {
  return OpenOrderReportPage(wParam, static_cast<int>(page));
}
LRESULT CKorvixBaseView::OnPscNoticeMessage(WPARAM wParam, LPARAM text) {
  return SetStatusMessage(wParam, reinterpret_cast<const char*>(text));
}
LRESULT CKorvixBaseView::OnInputModeMessage(WPARAM mode, LPARAM lParam) { return SetInputMode(static_cast<int>(mode), lParam); }

// ---- commands, orders, groups, caption ----

BOOL CKorvixBaseView::OnPanelCommand(UINT id) {
  switch (id) {
    case 33002:
    case 33003: {
      const CKorvixOTRDM* otr = KorvixOTR::GetOTRDM();
      if (otr && otr->IsLogin()) {
        OpenPanelInActiveFirstPane(id == 33002 ? MakePanelId(11, 9, 3) : MakePanelId(11, 9, 2));
      }
      return TRUE;
    }
    case 33004:
      SendToParentFrame(WM_KORVIX_LOWER_AREA, 0, 0);
      return TRUE;
    case 33005:
      if (!CheckOrderPermission(this)) return FALSE;
      SendToParentFrame(WM_KORVIX_LOWER_AREA, 1, 0);
      return TRUE;
    case 33006:
      VeskDataLib::WriteMDLibLog(" *** 使用者按下Alt+Q *** ");
      if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(0xE001, CN_COMMAND, nullptr, nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}

bool CKorvixBaseView::CheckOrderPermission(CWnd* inform) {
  const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  CString text;
  if (setting.IsEnableStockTrade() || setting.IsEnableFutureTrade()) {
    const CKorvixOTRDM* otr = KorvixOTR::GetOTRDM();
    if (otr && otr->IsSocketConnected() && otr->IsLogin()) return true;
    text.Format("%s\n", "啟動下單功能前，請先進行委成回登入(Ctrl+L)!");
  } else {
    text.Format("%s\n", "無使用下單功能的權限!");
  }
  if (inform && inform->GetSafeHwnd()) inform->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
  return false;
}

int CKorvixBaseView::OrderFromReport(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  const int type = static_cast<int>(commodity->GetType());
  const bool stock = type == 5 || type == 6 || type == 7;
  const bool future = type == 10 || type == 11;
  if (!stock && !future) return 0;
  if (!CheckOrderPermission(this)) return 0;
  if (!GetParentFrame()) return 1;
  VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  if (stock)
    setting.SetStockOrderFromReportRBOtton(1);
  else
    setting.SetFutureOrderFromReportRBOtton(1);
  SendToParentFrame(WM_KORVIX_ORDER_FROM_REPORT, static_cast<WPARAM>(m_accountKind), 0);
  return 1;
}

LRESULT CKorvixBaseView::OnAddToSelfSelect(WPARAM text, LPARAM) {
  AddToSelfSelectGroup(-1, CString(reinterpret_cast<const char*>(text)));
  return 1;
}

bool CKorvixBaseView::AddToSelfSelectGroup(int group, const CString& text) {
  if (group == -1) group = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastSelGroup());
  CString groupName;
  VeskDataLib::QueryGroupNameByIndex(group, groupName);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByAny(text));
  if (!commodity) return false;
  delete m_fadeMessage;
  m_fadeMessage = nullptr;
  CString shown;
  bool added = false;
  bool full = false;
  switch (VeskDataLib::AppendCommodityToSelfSelGroup(static_cast<uint32_t>(group), commodity->GetCommodityID())) {
    case 1:
      shown.Format(" 「%s」 已加入 「%s」 群組中", commodity->GetName(), groupName.GetString());
      added = true;
      break;
    case -2:
      shown.Format(" 「%s」 已存在 「%s」 群組中", commodity->GetName(), groupName.GetString());
      break;
    case -1:
      shown.Format("「%s」群組之商品數已達設定上限", groupName.GetString());
      full = true;
      break;
    default:
      return false;
  }
  CRect client;
  GetClientRect(&client);
  m_fadeMessage = new CKorvixFadeMessageDlg(this, client, shown, 1500);
  if (full) m_fadeMessage->SetDlgColor(PanelPaletteColor(177), PanelPaletteColor(306));
  return added;
}

bool CKorvixBaseView::ShowPanelHelp() {
  IPanelIdentity* identity = GetPanelIdentity();
  CString quickCode;
  if (!identity || !PanelCommandTable::Instance().FindQuickCode(identity->GetPanelId(), quickCode)) return false;
  // The page of the panel, else the one of its group (four digits), else of its key (three).
  const CString candidates[] = {quickCode, quickCode.Left(4), quickCode.Left(3)};
  for (const CString& stem : candidates) {
    CString name;
    name.Format(KorvixConstants::kHelpPageFormat, stem.GetString());
    CString path;
    if (!VeskConfig::GetPublicTemplateFilePath(path, KorvixConstants::kHelpFolder, name.GetString(), nullptr, nullptr)) return false;
    if (!BaseViewFileExists(path)) continue;
    CKorvixHelpDlg dialog;
    dialog.pageFile = path;
    dialog.DoModal();
    return true;
  }
  return false;
}

void CKorvixBaseView::UpdateFrameTitle(const CString& subTitle, const CString* splitText) {
  m_subTitle = subTitle;
  IPanelIdentity* identity = GetPanelIdentity();
  const PanelRegistration* row = identity ? GetPanelRegistry()->FindPanel(identity->GetPanelId()) : nullptr;
  CString quickCode;
  const bool hasQuickCode = identity && PanelCommandTable::Instance().FindQuickCode(identity->GetPanelId(), quickCode);
  CString titleText = row ? row->title : CString();
  if (!subTitle.IsEmpty()) titleText += "( " + subTitle + " )";
  CString caption = AfxGetAppName() ? AfxGetAppName() : "";
  if (hasQuickCode && quickCode.GetLength() == 5) caption.AppendFormat(" - F%d", std::atoi(quickCode.Mid(1, 2)));
  caption += " - ";
  caption += titleText;
  caption.AppendFormat(" ( v. %s )", VeskConfig::CGlobalSetting::Instance().GetVerInfoVersion());
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->SetWindowText(caption);
  }
  CString line;
  if (hasQuickCode)
    line.Format(" [PanelNo] = %s ; %s ", quickCode.GetString(), titleText.GetString());
  else if (splitText)
    line.Format("[分割視窗]%s ", splitText->GetString());
  else
    line = "[分割視窗]";
  if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->WritePanelLog(line);
}

void CKorvixBaseView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
  if (!activate) return;
  // The frame's lower strip sits in the second row of the splitter; every panel in the first.
  CString splitText;
  if (const auto* strip = dynamic_cast<const IKorvixExtraStrip*>(this)) {
    ActivateFramePane(1);
    splitText = strip->GetKeyHelpText();
  } else {
    ActivateFramePane(0);
  }
  if (activated != deactivated) UpdateFrameTitle(m_subTitle, &splitText);
}

// ---- commodity subscriptions ----

namespace {
const VeskDataGroup::EDataGroupType kBaseViewGroups[] = {
    static_cast<VeskDataGroup::EDataGroupType>(3), static_cast<VeskDataGroup::EDataGroupType>(0),
    static_cast<VeskDataGroup::EDataGroupType>(7), static_cast<VeskDataGroup::EDataGroupType>(21),
    static_cast<VeskDataGroup::EDataGroupType>(16)};
}  // namespace

int CKorvixBaseView::RegisterCommodity(uint32_t commodityId) {
  if (commodityId == 0xFFFFFFFFu) return 0;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) {
    m_stripCells[0].text = commodity->GetName();
    m_stripCells[0].textColor =
        PanelPaletteColor(CVeskPalette::GetMarketTypeFgIndex(static_cast<uint32_t>(commodity->GetType())));
    RedrawMarketStrip();
  }
  for (VeskDataGroup::EDataGroupType group : kBaseViewGroups) VeskDataLib::RegisterTrigger(m_hWnd, commodityId, group);
  FillMarketStrip(commodityId);
  return 1;
}

int CKorvixBaseView::UnregisterCommodity() {
  if (m_commodityId == 0xFFFFFFFFu) return 1;
  for (VeskDataGroup::EDataGroupType group : kBaseViewGroups) VeskDataLib::UnregisterTrigger(m_hWnd, m_commodityId, group);
  UnregisterStripTrigger();
  return 1;
}

uint32_t CKorvixBaseView::SetMarketIndexCommodity(int marketType) {
  const uint32_t index = VeskDataLib::GetMarketIndexCommodityID(marketType);
  if (index == m_commodityId) return index;
  UnregisterCommodity();
  if (!VeskDataLib::IsValidCommodityID(index)) return 0;
  m_commodityId = index;
  return static_cast<uint32_t>(RegisterCommodity(index));
}

void CKorvixBaseView::ToggleMarketIndex() {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
  if (!commodity) return;
  const int type = static_cast<int>(commodity->GetType());
  if (type == 1 || type == 5)
    SetMarketIndexCommodity(6);
  else if (type == 2 || type == 6)
    SetMarketIndexCommodity(5);
}

// ---- panel openers ----

void CKorvixBaseView::OpenTAPanel() { OpenPanel(MakePanelId(7, 4, 1), true, nullptr); }

void CKorvixBaseView::OpenStockOverviewPanel() { OpenPanel(MakePanelId(9, 2, 1), true, nullptr); }

void CKorvixBaseView::OpenStockNewsPanel(int marketType) {
  if (marketType >= 1 && marketType <= 12)
    OpenPanel(MakePanelId(9, 2, 7), true, nullptr);
  else if (marketType == 16 || marketType == 17)
    OpenPanel(MakePanelId(9, 6, 7), true, nullptr);
}

void CKorvixBaseView::OpenFuturesQuotePanel(int kind) {
  static const PanelId kFuturesPanels[] = {MakePanelId(6, 1, 0), MakePanelId(6, 1, 1), MakePanelId(6, 1, 2), MakePanelId(6, 1, 3), MakePanelId(6, 3, 1), MakePanelId(6, 3, 3)};
  if (kind < 0 || kind > 5) return;
  PanelCommandTable::Instance().SetCommandPanel(32880, kFuturesPanels[kind]);
  OpenPanel(kFuturesPanels[kind], true, nullptr);
}

void CKorvixBaseView::OpenOptionQuotePanel(bool regularHours, bool indexOptions) {
  const PanelId panel = regularHours ? (indexOptions ? MakePanelId(6, 2, 1) : MakePanelId(6, 2, 2)) : MakePanelId(6, 4, 1);
  PanelCommandTable::Instance().SetCommandPanel(32880, panel);
  OpenPanel(panel, true, nullptr);
}

void CKorvixBaseView::OpenGroupQuotePanel(int kind) {
  static const PanelId kGroupPanels[] = {MakePanelId(3, 1, 2), MakePanelId(3, 1, 3), MakePanelId(3, 1, 4), MakePanelId(3, 1, 5)};
  if (kind < 1 || kind > 4) return;
  PanelCommandTable::Instance().SetCommandPanel(32859, kGroupPanels[kind - 1]);
  OpenPanel(kGroupPanels[kind - 1], true, nullptr);
}

void CKorvixBaseView::OpenFOCombinedPanel() {
  if (!VeskConfig::CGlobalSetting::Instance().IsEnableFOCombinPage()) return;
  OpenPanelInActiveFirstPane(MakePanelId(11, 1, 18));
}

void CKorvixBaseView::OpenPanelInActiveFirstPane(PanelId panel) {
  // The page takes this panel's place and this view ends with it: the frame is asked alone.
  CFrameWnd* frame = GetParentFrame();
  OpenPanel(panel, false, nullptr);
  if (frame) frame->SendMessage(WM_KORVIX_ACTIVATE_PANE, 0, 0);
}

int GetLastCommodityMarketType() {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskConfig::CGlobalSetting::Instance().GetLastCommodityID());
  return commodity ? static_cast<int>(commodity->GetType()) : 0;
}
