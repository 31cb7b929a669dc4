#include "CWelcomeDialog.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "RefreshClearDataDialog.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/PaintDC.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kWelcomeDialogItems[] = {
    {"msctls_progress32", "", CWelcomeDialog::IDC_WELCOME_PROGRESS, 0, 99, 292, 6, WS_VISIBLE | PBS_SMOOTH, 0},
};

const DLGTEMPLATE_TABLE kWelcomeDialogTemplate = {
    WS_POPUP | DS_SYSMODAL | DS_CENTER | DS_SETFONT, 0, 0, 0, 293, 139, "", 9, "MS Sans Serif", 0, 0, 0,
    kWelcomeDialogItems, static_cast<int>(sizeof(kWelcomeDialogItems) / sizeof(kWelcomeDialogItems[0]))};

CKorvixFontHolder* WelcomeFontHolder() {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  return pool.IsInitialized() ? pool.GetKorvixFontHolder() : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWelcomeDialog, CDialog)

BEGIN_MESSAGE_MAP(CWelcomeDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_PANEL_LOG, OnPanelLogRelay)
  ON_MESSAGE(WM_KORVIX_PSC_LOG, OnPSCLogRelay)
END_MESSAGE_MAP()

LRESULT CWelcomeDialog::OnPanelLogRelay(WPARAM, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  if (!text || !*text || !m_panelLog) return 0;
  m_panelLog(text);
  return 1;
}

LRESULT CWelcomeDialog::OnPSCLogRelay(WPARAM, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text && m_pscLog ? m_pscLog(text) : 0;
}

const char* CWelcomeDialog::StepText(UINT id) {
  switch (id) {
    case 103:
      return "啟動資料介面";
    case 105:
      return "啟動資料介面失敗";
    case 106:
      return "初始主畫面設定";
    case 108:
      return "載入圖形";
    default:
      return nullptr;
  }
}

CWelcomeDialog::CWelcomeDialog() : CDialog(static_cast<UINT>(IDD), nullptr) {
  Platform::RegisterDialogTemplateOnce<CWelcomeDialog>(kWelcomeDialogTemplate);
  m_icon = ::LoadIcon(nullptr, IDI_APPLICATION);
}

CWelcomeDialog::~CWelcomeDialog() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CWelcomeDialog::CreateModeless() { return Create(static_cast<UINT>(IDD), nullptr); }

void CWelcomeDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_WELCOME_PROGRESS, m_progress);
}

BOOL CWelcomeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_icon, TRUE);
  SetIcon(m_icon, FALSE);
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const int percent = settings.GetLoginPercent();
  const unsigned count = settings.GetLoginPercentCount();
  if (count > 0) {
    m_progress.GetClientRect(&m_barRect);
    // The bar's range is a 16-bit value.
    m_progress.SetRange32(0, static_cast<int>(count & 0xFFFF));
    m_progress.SetStep(1);
    m_progress.SetBarColor(RGB(254, 153, 1));
    m_progress.SetBkColor(RGB(214, 230, 220));
    m_barReserve = m_barRect.Height() + 34;
  }
  m_barShown = percent != 0 && count > 0;
  m_progress.ShowWindow(m_barShown ? SW_SHOW : SW_HIDE);
  return TRUE;
}

int CWelcomeDialog::LoadBackground(const CString& picturePath) {
  auto picture = std::make_unique<CImage>();
  if (FAILED(picture->Load(picturePath)) || picture->IsNull()) return 0;
  m_background = std::move(picture);
  RefreshClearDataDialog(this, false);
  return 1;
}

int CWelcomeDialog::SetTextRect(const RECT& rect) {
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(CPoint(rect.left, rect.top)) || !client.PtInRect(CPoint(rect.right, rect.bottom))) return 0;
  const CKorvixFontHolder* fonts = WelcomeFontHolder();
  const int h = fonts ? static_cast<int>(fonts->GetSmallUnitHeight()) : 0;
  m_textRect = rect;
  m_textRect.bottom = rect.bottom - h - m_barReserve - 5;
  m_textRect.top = m_textRect.bottom - h;
  return 1;
}

int CWelcomeDialog::SetProgressText(const char* text, BOOL pump) {
  m_stepText = text ? text : "";
  if (m_barShown) m_progress.StepIt();
  RefreshClearDataDialog(this, pump != FALSE);
  return 1;
}

int CWelcomeDialog::SetDownloadText(const char* text, BOOL pump) {
  m_downloadText = text ? text : "";
  RefreshClearDataDialog(this, pump != FALSE);
  return 1;
}

int CWelcomeDialog::SetProgressTextById(UINT id) {
  const char* text = StepText(id);
  if (!text) return 0;
  return SetProgressText(text, FALSE);
}

void CWelcomeDialog::ResetProgress() {
  m_progress.OffsetPos(static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLoginPercentCount()));
  m_progress.StepIt();
  m_progress.OffsetPos(4);
}

BOOL CWelcomeDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CWelcomeDialog::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (IsIconic()) {
    ::DrawIcon(paint.GetSafeHdc(), (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
               (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_icon);
    return;
  }
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  if (m_background) {
    CRect target = client;
    if (m_barShown) target.top = client.bottom - m_background->GetHeight();
    ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
    m_background->StretchBlt(dc.GetSafeHdc(), target.left, target.top, target.Width(), target.Height(), 0, 0,
                             m_background->GetWidth(), m_background->GetHeight());
  }
  if ((!m_stepText.IsEmpty() || !m_downloadText.IsEmpty()) && !m_textRect.IsRectEmpty()) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CFont* old = nullptr;
    if (const CKorvixFontHolder* fonts = WelcomeFontHolder(); fonts && fonts->GetSmallFont()) {
      old = dc.SelectObject(fonts->GetSmallFont());
    }
    CRect text = m_textRect;
    if (!m_stepText.IsEmpty()) dc.DrawText(m_stepText, &text, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    // The download line sits just above the step line.
    CRect download = m_textRect;
    download.OffsetRect(0, -m_textRect.Height());
    // A failure's reason can be longer than the window is wide: its head stays in sight, the whole
    // line is in the log.
    if (!m_downloadText.IsEmpty())
      dc.DrawText(m_downloadText, &download, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_END_ELLIPSIS);
    if (old) dc.SelectObject(old);
  }
}

void CWelcomeDialog::OnDestroy() {
  CDialog::OnDestroy();
  m_background.reset();
}
