#include "CKorvixFinanceRpt.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CTradingFutureHandler.h"
#include "DisplayPalette.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRColumnModel.h"
#include "TradingMessages.h"
#include "VeskDataInterface.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixFinanceRpt, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixFinanceRpt, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingTrigger)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
END_MESSAGE_MAP()

namespace {

constexpr int kFinanceUpdateTime = 30;
constexpr DWORD kFinanceCellStyle = 38;  // DT_RIGHT | DT_VCENTER | DT_SINGLELINE

// One row of the grid: two labels (● marks the accent label colour) and the statement field each
// value column shows.
struct SFinanceRow {
  const char* leftLabel;
  bool leftAccent;
  int leftField;
  const char* rightLabel;
  bool rightAccent;
  int rightField;
};

const SFinanceRow kFinanceRows[CKorvixFinanceRpt::kRows] = {
    {"權益數：", true, 0, "權益比率：", true, 25},
    {"全額原始保證金：", false, 9, "可運用保證金：", true, 14},
    {"當沖風險指標：", false, 26, "風險指標：", true, 17},
    {"昨日未平倉損益：", false, 10, "未沖銷浮動損益：", false, 11},
    {"風險更新時間：", false, kFinanceUpdateTime, "未沖銷選擇權市值：", false, 19},
    {"前日餘額：", false, 1, "存/提：", false, 2},
    {"手續費：", false, 3, "交易稅：", false, 4},
    {"本日餘額：", true, 7, "權益總值：", true, 20},
    {"原始保證金：", false, 12, "維持保證金：", false, 13},
    {"追繳保證金：", false, 21, "委託保證金：", false, 22},
    {"委託權利金：", false, 24, "可運用保證金：", true, 28},
    {"平倉+履約損益：", false, 5, "權利金收入與支出：", false, 6},
    {"出金保證金含抵委：", false, 29, "委託抵繳保證金：", false, 23},
    {"多空減收保證金：", false, 18, "加收保證金：", false, 32},
    {"債券實物交割款：", false, 8, "債券實物不足交割：", false, 16},
    {"債券待交割保證金：", false, 31, "有價證券抵繳總額：", false, 15},
};

CString FinanceTrimmed(CString text) {
  text.Trim();
  return text;
}

// The statement's texts by the host's element order.
std::vector<CString> FinanceFields(const TradingType::SQFinancialRet& r) {
  return {r.strEQUITY,        r.strCASH_FORWARD,  r.strACCOUNTING,    r.strCOMMISSION_ALL, r.strTAX_RATE,
          r.strGRANTAL,       r.strPREMIUM,       r.strBALANCE,       r.strBOND_AMT,       r.strALL_FULL_IM,
          r.strOPEN_GL_YES,   r.strFLOAT_MARGIN,  r.strALL_IM,        r.strALL_MM,         r.strCANUSE_MARGIN,
          r.strCOVERED_IM,    r.strNOBOND_AMT,    r.strALL_RISK_RATE, r.strREDUCE_IM,      r.strFLOAT_PREMIUM,
          r.strTOTAL_VALUE,   r.strCALL_MARGIN,   r.strORDER_IM,      r.strCOVERED_OIM,    r.strORDER_PREMIUM,
          r.strRISK_RATE,     r.strDAYTRADE_RISK, r.strEQUITY2,       r.strCANUSE_MARGIN2, r.strCANDRAW_MARGIN,
          r.strUPDATE_TIME,   r.strBOND_MARGIN,   r.strINCREASE_IM};
}

// The quarters of the width, a label column widened to its longest label where its quarter is
// short of it (on the small screen the nine-character labels stood a pixel past their cells).
void FitFinanceColumns(CVeskDisplay& grid, CDC& dc, CFont* font, int width) {
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  int need[CKorvixFinanceRpt::kColumns] = {};
  for (const SFinanceRow& r : kFinanceRows)
    for (const auto& [column, label] : {std::pair{0, r.leftLabel}, std::pair{2, r.rightLabel}})
      // the cell's 2-px insets each side, and a pixel the shares' rounding may take
      need[column] = std::max(need[column], static_cast<int>(dc.GetTextExtent(CString(label)).cx) + 5);
  if (old) dc.SelectObject(old);
  const unsigned long weights[CKorvixFinanceRpt::kColumns] = {1, 1, 1, 1};
  grid.SetPercentageForNeeds(weights, need, CKorvixFinanceRpt::kColumns, width);
}

const CString& FinanceClassName() {
  static const CString name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return name;
}

}  // namespace

CKorvixFinanceRpt::CKorvixFinanceRpt() : m_lineFont(this, TRUE, TRUE), m_financial(33) { (void)FinanceClassName(); }

BOOL CKorvixFinanceRpt::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(FinanceClassName(), "KorvixFinanceRpt", style, rect, parent, id);
}

int CKorvixFinanceRpt::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_pDisplayFont = m_lineFont.GetLevelFont(28);
  const COLORREF valueBack = DisplayLayoutColor(4);
  m_grid.SetFiledSize(kRows, kColumns, 1);
  m_grid.SetFont(m_pDisplayFont);
  for (int row = 0; row < kRows; ++row) {
    const SFinanceRow& r = kFinanceRows[row];
    const struct {
      const char* label;
      bool accent;
      int field;
    } halves[2] = {{r.leftLabel, r.leftAccent, r.leftField}, {r.rightLabel, r.rightAccent, r.rightField}};
    for (int half = 0; half < 2; ++half) {
      const int labelColumn = half * 2, valueColumn = labelColumn + 1;
      m_grid.SetString(row, labelColumn, halves[half].label);
      m_grid.SetFieldTextColor(row, labelColumn, DisplayPaletteColor(halves[half].accent ? 318 : 298));
      m_grid.SetFieldDrawTextStyle(row, labelColumn, kFinanceCellStyle);
      m_grid.SetFieldBkColor(row, labelColumn, DisplayPaletteColor(336));
      m_grid.SetString(row, valueColumn, "");
      m_grid.SetFieldTextColor(row, valueColumn, DisplayPaletteColor(halves[half].field == kFinanceUpdateTime ? 300 : 306));
      m_grid.SetFieldDrawTextStyle(row, valueColumn, kFinanceCellStyle);
      m_grid.SetFieldBkColor(row, valueColumn, valueBack);
    }
  }
  m_grid.ShowGridLine(TRUE);
  const unsigned long weights[kColumns] = {1, 1, 1, 1};
  m_grid.SetPercentage(weights, kColumns);
  m_grid.SetGridLineColor(DisplayPaletteColor(304));
  return 0;
}

void CKorvixFinanceRpt::OnSize(UINT type, int cx, int cy) {
  if (cx <= 0 || cy <= 0) return;
  CKorvixControlWnd::OnSize(type, cx, cy);
  CClientDC dc(this);
  FitFinanceColumns(m_grid, dc, m_pDisplayFont, cx);
}

BOOL CKorvixFinanceRpt::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixFinanceRpt::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  m_grid.DrawDC(&dc, &client);
}

CString CKorvixFinanceRpt::GetCellText(int row, int column) const {
  CString text;
  m_grid.GetString(row, column, text);
  return text;
}

// ---- notices to the panel ----------------------------------------------------------------------

void CKorvixFinanceRpt::SendInfo() {
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr) parent->SendMessage(WM_KORVIX_OTR_ACCOUNT_INFO, 0, 0);
}

void CKorvixFinanceRpt::SendStatus(const CString& text, LPARAM accountError) {
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr)
    parent->SendMessage(WM_KORVIX_LIST_NOTIFY, reinterpret_cast<WPARAM>(text.GetString()), accountError);
}

void CKorvixFinanceRpt::SendNotice(const char* text) {
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr)
    parent->SendMessage(WM_KORVIX_REPORT_NOTICE, reinterpret_cast<WPARAM>(text), 0);
}

// ---- accounts -------------------------------------------------------------------------------------

void CKorvixFinanceRpt::Reregister() {
  KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  KorvixOTR::RegisterOTRTrigger(GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
}

void CKorvixFinanceRpt::StartQuery() {
  if (CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading())
    handler->GetBasicInfo(GetSafeHwnd(), m_strQueryAccount);
  SaveAccToLinkOtherPage();
  SendInfo();
}

void CKorvixFinanceRpt::UserEnter(const CString& account) {
  m_bCheckCodeFailed = 0;
  Reregister();
  ClearData(0);
  m_strDisplayAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(account, 1, 0);
  m_strQueryAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(account, 0, 0);
  const auto& g = VeskConfig::CGlobalSetting::Instance();
  if (g.GetOTRFutuMerge()) {
    m_bWaitMerge = 1;
    if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
      comm->askData(KorvixOTRProtocol::OTRKindFutureCustomerExt, m_strQueryAccount, "",
                    KorvixOTRProtocol::OTRPanelNone);
    return;
  }
  if (g.GetOTRIsEnableCheckSum()) {
    const CString typed = account.IsEmpty() ? CString() : account.Right(1);
    const CString plain = account.IsEmpty() ? CString() : account.Left(account.GetLength() - 1);
    const char expected = KorvixOTRUtiTools::GetFutureAcntChkCode(plain, g.GetFutureBrokerID());
    if (account.IsEmpty() || typed.GetLength() != 1 || typed[0] != expected) {
      m_bCheckCodeFailed = 1;
      m_strQueryAccount = m_strDisplayAccount = account;
      SendInfo();
      SendStatus("帳號檢查碼錯誤", 1);
      return;
    }
    m_strDisplayAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(plain, 1, 0);
    m_strQueryAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(plain, 0, 0);
  }
  StartQuery();
}

void CKorvixFinanceRpt::EnterPreAccount() {
  m_bCheckCodeFailed = 0;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  const CString current = comm ? comm->GetCurFutureAcc() : CString();
  if (current.IsEmpty()) return;
  Reregister();
  ClearData(0);
  m_strQueryAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(current, 0, 0);
  m_strDisplayAccount = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(current, 1, 0);
  if (VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge()) {
    m_bWaitMerge = 1;
    comm->askData(KorvixOTRProtocol::OTRKindFutureCustomerExt, m_strQueryAccount, m_strPassword,
                  KorvixOTRProtocol::OTRPanelNone);
    return;
  }
  SendInfo();
  if (CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading())
    handler->GetBasicInfo(GetSafeHwnd(), m_strQueryAccount);
  SaveAccToLinkOtherPage();
}

LRESULT CKorvixFinanceRpt::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1 || flag->Kind != KorvixOTRProtocol::OTRKindFutureCustomerExt || flag->Status != 0 ||
      !m_bWaitMerge)
    return 0;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return 0;
  KorvixOTRProtocol::TFutureCustEx record;
  comm->getData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &record);
  m_bWaitMerge = 0;
  m_strMergeKey = FinanceTrimmed(record.BrokerId);
  m_strCustomerName = record.Text24;
  SendInfo();
  if (!KorvixOTRUtiTools::CompareAcntCheckCode(record.Account, CString(record.ChkCode, 1), record.BrokerId, "")) {
    SendStatus("查詢合併帳號失敗", 1);
    return 0;
  }
  m_strQueryAccount = FinanceTrimmed(record.Account) + CString(record.ChkCode, 1);
  m_strPassword.Empty();
  VeskConfig::CGlobalSetting::Instance().SetIBID(record.Text14.GetString(), record.Text14.GetLength());
  if (CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading())
    handler->GetBasicInfo(GetSafeHwnd(), m_strQueryAccount);
  comm->SetCurFutureAcc(m_strQueryAccount);
  comm->SetCurFuturePwd(m_strPassword);
  return 0;
}

void CKorvixFinanceRpt::SaveAccToLinkOtherPage() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  comm->SetCurFutureAcc(VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge()
                            ? m_strQueryAccount
                            : GetAccWithoutCheckCode(m_strDisplayAccount));
  comm->SetCurFuturePwd(m_strPassword);
}

CString CKorvixFinanceRpt::GetAccWithoutCheckCode(const CString& account) {
  if (account.GetLength() <= 1) return CString();
  const int dash = account.Find('-');
  const CString part = dash >= 0 ? account.Left(dash) : account.Left(account.GetLength() - 1);
  CString text;
  text.Format("%d", std::atoi(part.GetString()));
  return text;
}

CString CKorvixFinanceRpt::MakeAccountWithCheckCode(const CString& account) const {
  CString form;
  if (m_bCheckCodeFailed) {
    const CString typed = FinanceTrimmed(account);
    const CString plain = typed.IsEmpty() ? typed : typed.Left(typed.GetLength() - 1);
    form.Format("%6s-%1s", plain.GetString(), typed.IsEmpty() ? "" : typed.Right(1).GetString());
  } else if (account.IsEmpty()) {
    form = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(m_strQueryAccount, 1, 0);
  } else if (VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge()) {
    form = KorvixOTRUtiTools::ComputeAcc_WithCheckCode(account, 1, 0);
  } else {
    form = account;
  }
  return "帳號:" + form;
}

CString CKorvixFinanceRpt::GetPushTime() {
  const LONG time = VeskDataLib::GetTime();
  if (time <= 0) return CString();
  CString text;
  text.Format("%02d:%02d:%02d", static_cast<int>(time >> 16), static_cast<int>((time >> 8) & 0xFF),
              static_cast<int>(time & 0xFF));
  return text;
}

void CKorvixFinanceRpt::ClearData(int notify) {
  m_strCustomerName.Empty();
  m_strQueryAccount.Empty();
  m_strPassword.Empty();
  m_strDisplayAccount.Empty();
  m_currencyResult.vecRecords.clear();
  m_currencyResult.nSuccess = 0;
  AssignFields(1, 0);
  if (!notify) return;
  SendInfo();
  SendStatus(" ", 0);
  SendNotice(" ");
}

void CKorvixFinanceRpt::ReFresh() {
  m_strQueryAccount.Trim();
  if (m_strQueryAccount.IsEmpty()) return;
  if (CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading())
    handler->GetBasicInfo(GetSafeHwnd(), m_strQueryAccount);
}

// ---- host answers ---------------------------------------------------------------------------------

void CKorvixFinanceRpt::SearchFinance(int index) {
  if (m_currencyResult.vecRecords.empty()) return;
  if (index < 0 || index >= static_cast<int>(m_currencyResult.vecRecords.size())) {
    SendStatus("幣別錯誤", 0);
    return;
  }
  m_strCurrencyType = m_currencyResult.vecRecords[static_cast<size_t>(index)].strTYPE;
  m_strCurrency = m_currencyResult.vecRecords[static_cast<size_t>(index)].strCURRENCY;
  CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading();
  if (!handler) return;
  TradingType::SQueryFinancial query;
  query.strACNO = FinanceTrimmed(m_strQueryAccount);
  query.strTYPE = m_strCurrencyType;
  query.strCURRENCY = m_strCurrency;
  CString text;
  if (handler->MakeQueryFinancialCmd(query, text) != TradingType::eFieldOK) {
    SendStatus("幣別錯誤", 0);
    return;
  }
  handler->SendCmd(GetSafeHwnd(), query.nCmdType, query.strKey, query.strQueryCode, text, 0);
}

LRESULT CKorvixFinanceRpt::OnTradingTrigger(WPARAM wParam, LPARAM) {
  CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading();
  switch (static_cast<int>(wParam)) {
    case TradingType::eEvtNoHost:
      SendStatus("主機IP未設定", 0);
      break;
    case TradingType::eEvtNameQuery: {
      if (!handler) break;
      const TradingType::SQueryNameResult result = handler->GetQueryNameResult();
      if (result.nSuccess == 0) {
        SendStatus(result.strMessage, 0);
      } else if (!result.vecRecords.empty()) {
        m_strCustomerName = result.vecRecords.front().strNAME;
        SendInfo();
      }
      break;
    }
    case TradingType::eEvtCurrencyQuery: {
      if (!handler) break;
      m_currencyResult = handler->GetQueryCurrencyResult();
      if (m_currencyResult.nSuccess == 0) {
        SendStatus(m_currencyResult.strMessage, 0);
      } else if (!m_currencyResult.vecRecords.empty()) {
        m_strCurrencyType = m_currencyResult.vecRecords.front().strTYPE;
        m_strCurrency = m_currencyResult.vecRecords.front().strCURRENCY;
        SendNotice(nullptr);
      } else {
        AssignFields(1, 1);
        SendNotice("");
        SendStatus("查無幣別資料", 0);
      }
      break;
    }
    case TradingType::eEvtFinancialQuery: {
      if (!handler) break;
      const TradingType::SQueryFinancialResult result = handler->GetQueryFinancialResult();
      if (result.nSuccess == 0) {
        // The host's text may be long: at most 80 Big5 bytes, never half a character.
        SendStatus(OTRCutToBig5Bytes(result.strMessage, 80), 0);
      } else if (!result.vecRecords.empty()) {
        m_financial = FinanceFields(result.vecRecords.front());
        AssignFields(0, 0);
        SendStatus("財務查詢成功", 0);
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

void CKorvixFinanceRpt::AssignFields(int clear, int zeros) {
  for (int row = 0; row < kRows; ++row) {
    const int fields[2] = {kFinanceRows[row].leftField, kFinanceRows[row].rightField};
    for (int half = 0; half < 2; ++half) {
      const int column = half * 2 + 1;
      CString text;
      if (clear && zeros) {
        text = (row == 4 && column == 1) ? GetPushTime() : CString("0.00");
      } else if (!clear) {
        const CString& value = m_financial[static_cast<size_t>(fields[half])];
        text = fields[half] == kFinanceUpdateTime ? value : VeskUtility::AmouontFormatStrNumber(value, 0);
      }
      m_grid.SetString(row, column, text);
    }
  }
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
