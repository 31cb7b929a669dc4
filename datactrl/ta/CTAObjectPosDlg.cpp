#include "CTAObjectPosDlg.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

namespace {

const DLGITEMTEMPLATEEX_TABLE kTAObjectPosItems[] = {
    {"Button", "確定", IDOK, 89, 63, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", "取消", IDCANCEL, 144, 63, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "定位點 1 :", 0xFFFF, 32, 33, 36, 8, WS_VISIBLE | SS_LEFT, 0},
    {"Edit", "", CTAObjectPosDlg::IDC_POINT1, 72, 31, 70, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {"Static", "定位點 2 :", 0xFFFF, 32, 49, 36, 8, WS_VISIBLE | SS_LEFT, 0},
    {"Edit", "", CTAObjectPosDlg::IDC_POINT2, 72, 46, 70, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {"Static", " ※ 請輸入定位點價格", 0xFFFF, 28, 14, 77, 8, WS_VISIBLE | SS_LEFT, 0},
    {"Static", "( 範圍: 80~100  )", CTAObjectPosDlg::IDC_RANGE, 109, 13, 79, 8, WS_VISIBLE | SS_LEFT, 0},
};

const DLGTEMPLATE_TABLE kTAObjectPosTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 203, 87, "設定畫圖定位點", 8,
    "MS Shell Dlg", 0, 0, 0, kTAObjectPosItems,
    static_cast<int>(sizeof(kTAObjectPosItems) / sizeof(kTAObjectPosItems[0]))};

UINT TAObjectPosTemplate() { return Platform::RegisterDialogTemplateOnce<CTAObjectPosDlg>(kTAObjectPosTemplate); }

}  // namespace

IMPLEMENT_DYNAMIC(CTAObjectPosDlg, CDialog)

BEGIN_MESSAGE_MAP(CTAObjectPosDlg, CDialog)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

CTAObjectPosDlg::CTAObjectPosDlg(long decimals, CWnd* parent)
    : CDialog(TAObjectPosTemplate(), parent), m_nDecimals(decimals) {}

void CTAObjectPosDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_POINT1, m_editPoint1);
  DDX_Control(dx, IDC_POINT2, m_editPoint2);
  DDX_Control(dx, IDC_RANGE, m_labelRange);
}

void CTAObjectPosDlg::SetPriceRange(const std::deque<long>& prices, long upper, long lower) {
  m_dqPrices = prices;
  m_nUpper = upper;
  m_nLower = lower;
}

CString CTAObjectPosDlg::GetPriceLongToString(long price) const {
  CString text;
  VeskUtility::NumberFormatA(text, static_cast<LONG>(price), static_cast<LONG>(m_nDecimals),
                             VeskUtility::DotToDivisor(static_cast<LONG>(m_nDecimals)), 1);
  VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

long CTAObjectPosDlg::GetPriceStringToLong(const CString& text) const {
  LONG value = 0, dot = 0;
  VeskUtility::AnalyzeValue_Price(text, value, dot);
  return VeskUtility::DotOffSet(value, static_cast<LONG>(m_nDecimals), dot);
}

BOOL CTAObjectPosDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (size_t i = 0; i < m_dqPrices.size(); ++i) EditOf(static_cast<unsigned>(i)).SetWindowText(GetPriceLongToString(m_dqPrices[i]));
  if (m_dqPrices.size() == 1) m_editPoint2.EnableWindow(FALSE);
  CString range;
  range.Format("( 範圍: %s~%s  )", GetPriceLongToString(m_nLower).GetString(), GetPriceLongToString(m_nUpper).GetString());
  m_labelRange.SetWindowText(range);
  m_labelRange.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    m_labelRange.SetFontColor(palette->GetColor(322));
  return TRUE;
}

int CTAObjectPosDlg::CheckEditIsOutOfRange(unsigned index) {
  if (index >= m_dqPrices.size()) return 0;
  CString text;
  EditOf(index).GetWindowText(text);
  const long price = GetPriceStringToLong(text);
  return price < m_nLower || price > m_nUpper ? 1 : 0;
}

void CTAObjectPosDlg::OnBnClickedOk() {
  std::deque<long> edited;
  for (unsigned i = 0; i < m_dqPrices.size(); ++i) {
    CVeskEdit& edit = EditOf(i);
    if (CheckEditIsOutOfRange(i)) {
      CString message;
      message.Format("輸入之價格已超過範圍值 %s~%s \n 請重新輸入! ", GetPriceLongToString(m_nUpper).GetString(),
                     GetPriceLongToString(m_nLower).GetString());
      edit.SendMessage(EM_SETSEL, 0, -1);
      edit.SendMessage(EM_SCROLLCARET, 0, 0);
      edit.SetFocus();
      ::MessageBox(GetSafeHwnd(), message, nullptr, MB_OK);
      return;
    }
    // Point 2's edit stands for the last point; the points between keep their place.
    if (i > 0 && i + 1 < m_dqPrices.size()) {
      edited.push_back(-1);
      continue;
    }
    CString text;
    edit.GetWindowText(text);
    edited.push_back(GetPriceStringToLong(text));
  }
  m_dqPrices = edited;
  CDialog::OnOK();
}
