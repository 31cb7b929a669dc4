#include "CQueryDateDialog.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "platform/CommCtrl.h"
#include "platform/Time.h"
#include "DateTimeTextFormat.h"

namespace {

enum : UINT {
  kQuerySymbolId = 3013,
  kQuerySymbolLabelId = 3014,
  kQueryBeginLabelId = 3011,
  kQueryEndLabelId = 3012,
  kQueryNameId = 3015,
  kQueryBeginId = 3016,
  kQueryEndId = 3017,
  kQueryInfoId = 3018
};

const DLGITEMTEMPLATEEX_TABLE kQueryDateItems[] = {
    {WC_EDIT, "", kQuerySymbolId, 52, 7, 55, 16, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, "確定", IDOK, 122, 66, 33, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_STATIC, "股票代碼：", kQuerySymbolLabelId, 7, 10, 40, 11, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "起始日期：", kQueryBeginLabelId, 7, 30, 40, 11, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "結束日期：", kQueryEndLabelId, 7, 50, 40, 12, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, "(選填)", kQueryNameId, 112, 6, 43, 17, WS_VISIBLE | SS_LEFT, 0},
    {DATETIMEPICK_CLASS, "", kQueryBeginId, 52, 26, 55, 16, WS_VISIBLE | WS_TABSTOP | DTS_APPCANPARSE, 0},
    {DATETIMEPICK_CLASS, "", kQueryEndId, 52, 46, 55, 16, WS_VISIBLE | WS_TABSTOP | DTS_APPCANPARSE, 0},
    {WC_STATIC, "", kQueryInfoId, 7, 69, 100, 11, WS_VISIBLE | SS_LEFT, 0},
};

const DLGTEMPLATE_TABLE kQueryDateTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 163, 87, "輸入起迄日期", 8, "MS Shell Dlg",
    0, 0, 0, kQueryDateItems, static_cast<int>(sizeof(kQueryDateItems) / sizeof(kQueryDateItems[0]))};

UINT RegisterQueryDateTemplate() { return Platform::RegisterDialogTemplateOnce<CQueryDateDialog>(kQueryDateTemplate); }

constexpr time_t kQueryDaySeconds = 86400;

// The report date at local midnight; a date that is not one (never set, or damaged) gives today.
CTime QueryDateStart() {
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(VeskConfig::CGlobalSetting::Instance().GetOTRDate(), year, month, day);
  if (year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
    const CTime date(year, month, day, 0, 0, 0);
    if (date.GetTime() != -1 && date.GetDay() == day) return date;
  }
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

time_t QueryPickerTime(const CDateTimeCtrl& picker) {
  CTime value;
  picker.GetTime(value);
  return value.GetTime();
}

void QuerySetPicker(CDateTimeCtrl& picker, time_t value) {
  const CTime time(value);
  picker.SetTime(&time);
}

}  // namespace

IMPLEMENT_DYNAMIC(CQueryDateDialog, CDialog)

BEGIN_MESSAGE_MAP(CQueryDateDialog, CDialog)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_EN_KILLFOCUS(3013, OnEditSymbolKillFocus)
  ON_NOTIFY(DTN_DATETIMECHANGE, 3016, OnDateBeginChanged)
  ON_NOTIFY(DTN_DATETIMECHANGE, 3017, OnDateEndChanged)
END_MESSAGE_MAP()

CQueryDateDialog::CQueryDateDialog(CWnd* pParent) : CDialog(RegisterQueryDateTemplate(), pParent) {}

void CQueryDateDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kQuerySymbolId, m_symbolEdit);
  DDX_Control(pDX, kQueryNameId, m_nameLabel);
  DDX_Control(pDX, kQueryBeginId, m_beginPicker);
  DDX_Control(pDX, kQueryEndId, m_endPicker);
  DDX_Control(pDX, kQueryInfoId, m_infoLabel);
}

BOOL CQueryDateDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_symbolEdit.LimitText(10);
  const CTime start = QueryDateStart();
  m_beginPicker.SetTime(&start);
  m_endPicker.SetTime(&start);
  m_beginPicker.SetFormat("yyyy/MM/dd");
  m_endPicker.SetFormat("yyyy/MM/dd");
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    m_infoLabel.SetTextColor(palette->GetColor(318));
  m_infoLabel.SetWindowText(m_strInfo);
  return TRUE;
}

void CQueryDateDialog::OnEditSymbolKillFocus() {
  CString text;
  m_symbolEdit.GetWindowText(text);
  const uint32_t id = text.IsEmpty() ? 0 : VeskDataLib::QueryCommodityIDByAny(text);
  CVeskCommodity* commodity = id ? VeskDataLib::QueryCommodity(id) : nullptr;
  if (!commodity) {
    m_nameLabel.SetWindowText("(選填)");
    return;
  }
  const EMarketType market = commodity->GetType();
  if (market == eMarketTSE || market == eMarketOTC || market == eMarketREG) {
    m_symbolEdit.SetWindowText(commodity->GetSymbol());
    m_nameLabel.SetWindowText(commodity->GetName());
  } else {
    m_nameLabel.SetWindowText("非一般商品");
  }
}

// The picker the user did not move follows the one that moved: never before the begin, never more
// than the range after it.
void CQueryDateDialog::KeepRange(bool beginMoved) {
  if (!m_bLimitedRange) return;
  const time_t begin = QueryPickerTime(m_beginPicker);
  const time_t end = QueryPickerTime(m_endPicker);
  const time_t span = static_cast<time_t>(m_nDateRange) * kQueryDaySeconds;
  if (end >= begin && end - begin <= span) return;
  if (beginMoved)
    QuerySetPicker(m_endPicker, end < begin ? begin : begin + span);
  else
    QuerySetPicker(m_beginPicker, end < begin ? end : end - span);
}

void CQueryDateDialog::OnDateBeginChanged(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  KeepRange(true);
}

void CQueryDateDialog::OnDateEndChanged(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  KeepRange(false);
}

void CQueryDateDialog::OnBnClickedOk() {
  CString text;
  m_beginPicker.GetWindowText(text);
  text.Remove('/');
  m_strBeginDate = text;
  m_endPicker.GetWindowText(text);
  text.Remove('/');
  m_strEndDate = text;
  m_symbolEdit.GetWindowText(m_strSymbol);
  CDialog::OnOK();
}
