#include "CKorvix_11_9_3_Panel.h"

#include "AccountPanelTables.h"
#include "AccountReportSteps.h"
#include "CGlobalSetting.h"
#include "CTradingDlg.h"
#include "CTradingFutureHandler.h"
#include "CUserSetting.h"
#include "NumberDisplayFormat.h"
#include "OrderPriceRule.h"
#include "VeskDisplayTexts.h"

namespace {

using AccountPanelTables::Palette;

const ChangeOrderPanelRow kFutureChangeOrderRow{
    {CKorvix_11_9_3_Panel::kPanelId, "F11", 1, false, 'F', 1, KorvixOTRProtocol::OTRKindFuturePassword},
    "《期權 刪/改單》", CKorvix_11_9_3_Panel::kMessageCell, "FUT_SHOWUNDEALONLYMODE", 1, "FutureModityDeleteFocusKey",
    "F11_FutureModify"};

CString ChangeOrderFutureTrimmed(CString text) {
  text.Trim();
  return text;
}

// "%.03f" with the trailing zeros (and a bare point) removed.
CString ChangeOrderFuturePrice(double price) {
  CString text;
  text.Format("%.03f", price);
  VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_9_3_Panel, CKorvixChangeOrderPanel)

CKorvix_11_9_3_Panel::CKorvix_11_9_3_Panel() : CKorvixChangeOrderPanel(kFutureChangeOrderRow, m_Report) {
  m_inputBox.accountMaxChars = VeskConfig::CGlobalSetting::Instance().GetAccountInputMaxNum(1);
}

BOOL CKorvix_11_9_3_Panel::CreateReport(UINT id) { return m_Report.Create(CRect(0, 0, 0, 0), this, id); }

void CKorvix_11_9_3_Panel::BuildBars() {
  using Bar = CKorvixInfoBarEx;
  const COLORREF back = Palette(177);
  m_InfoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_InfoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  m_InfoBar.AddDrawText(kTitleCell, 150, m_strTitle, Palette(306), 0, Bar::eAlignCenter, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kStatusCell, 200, CString(), Palette(324), 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kAccountCell, 200, "帳號　", Palette(306), 2, Bar::eAlignRight, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kShowModeCell, 100, ShowModeText(), Palette(320), 0, Bar::eAlignCenter, Bar::eTextBkNone, back);
  m_InfoBar.AddDrawText(kHintCell, 320, "刪單(Del) 改量(/) 改價(;) 未成交(Ins)", Palette(300), 0, Bar::eAlignLeft,
                        Bar::eTextBkNone, back);
  AccountPanelTables::StartMessageBar(m_MessageBar, kMessageCell, back, Palette(306));
}

// ---- settings ----

void CKorvix_11_9_3_Panel::LoadPanelState(CVeskSerializableMap*) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_Report.SetDefaultShowMode(settings.GetInt(m_row.showModeKey, m_row.showModeDefault, m_row.account.section));
  m_InfoBar.ModifyStringText(kShowModeCell, ShowModeText(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  m_strFocusKey = settings.GetString(m_row.focusKey, CString(), m_row.account.section);
  if (!m_strFocusKey.IsEmpty()) m_Report.SetFocusOrderString(m_strFocusKey);
  int field = 0, type = 0;
  ReadSort(field, type);
  m_Report.SetSortedSetting(field, type);
  SetTimer(kEnterTimer, 10, nullptr);
}

void CKorvix_11_9_3_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  CKorvixFTradeModifyRpt::SOrderList order;
  if (m_Report.GetCurrentOrder(order)) {
    CString key;
    key.Format("%s,%s,%s", order.strAccount.GetString(), order.strWSID.GetString(), order.strSymbol.GetString());
    SaveFocusKey(key);
  }
  WriteSortAndShowMode();
}

CString CKorvix_11_9_3_Panel::ShowModeText() const {
  return m_Report.GetSafeHwnd() && m_Report.GetShowMode() ? CString("顯示未成交") : CString();
}

void CKorvix_11_9_3_Panel::ToggleShowMode() {
  m_Report.SetShowMode(m_Report.GetShowMode() ? 0 : 1);
  m_InfoBar.ModifyStringText(kShowModeCell, ShowModeText(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
  if (m_InfoBar.GetSafeHwnd()) m_InfoBar.Invalidate();
  VeskConfig::CUserSetting::Instance().SetInt(m_Report.GetShowMode(), m_row.showModeKey, m_row.account.section);
}

// ---- keys and menu ----

BOOL CKorvix_11_9_3_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (AccountReportSteps::LeaveAccountEntry(m_Report)) return TRUE;
  }
  return CKorvixChangeOrderPanel::PreTranslateMessage(msg);
}

void CKorvix_11_9_3_Panel::BuildMenu(CMenu& menu) {
  AccountPanelKit::AppendItems(menu, {{"刪單\t\tDelete", kCmdDelete},
                                      {"改量\t\t/", kCmdQuantity},
                                      {"改價\t\t;", kCmdPrice},
                                      {nullptr, 0},
                                      {"顯示未成交\t\tInsert", kCmdShowMode, true, m_Report.GetShowMode() == 1},
                                      {nullptr, 0},
                                      {STR_MENU_BACK, kCmdBack}});
}

bool CKorvix_11_9_3_Panel::RunMenuCommand(UINT command) {
  switch (command) {
    case kCmdDelete: SendChange(eDelete); break;
    case kCmdQuantity: SendChange(eQuantity); break;
    case kCmdPrice: SendChange(ePrice); break;
    case kCmdShowMode: ToggleShowMode(); break;
    case kCmdBack: GoBackPanel(); break;
    default: return false;
  }
  return true;
}

// ---- the report's notices ----

LRESULT CKorvix_11_9_3_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  static const char* const kStates[] = {nullptr, "資料查詢中，請稍候..", "檢查碼錯誤,請重新輸入!", "查詢合併帳號失敗,請重新輸入!",
                                        "請輸入密碼 !!", "密碼錯誤!   請重新輸入!"};
  CString account;
  CKorvixOTRChangeOrderBase::ENQueryAccState state = eOTRQueryIdle;
  m_Report.GetQueryAcc(account, state);
  CString status;
  if (state >= 1 && state <= 5) {
    status = kStates[state];
  } else if (const int rows = m_Report.GetDataCount(); rows > 0) {
    status.Format("  共 %d 筆", rows);
  } else if (blank == 0) {
    status = "查無資料";
  }
  const CString line = state == eOTRQueryAccountLabel ? CString("帳號:") : m_Report.MakeAccountWithCheckCode(account);
  ShowAccountCells(kAccountCell, line, kStatusCell, status,
                   state == eOTRQueryCheckCodeWrong || state == eOTRQueryMergedFailed ? 318 : 324);
  return 1;
}

LRESULT CKorvix_11_9_3_Panel::OnTradingResult(WPARAM event, LPARAM) {
  static const char* const kTexts[] = {"未知的錯誤", "主機IP未設定", "連線失敗", "連線成功", "指令傳送失敗",
                                       "等待指令回應 TIME OUT", nullptr, "主機回應失敗", "長度錯誤", nullptr,
                                       nullptr, "尚未登入.", nullptr, nullptr, "連線中...", "期貨下單主機登入成功."};
  if (event == 9) {
    ShowMessage("送出指令等待回應....", 306);
    return 1;
  }
  if (event == 17) {
    const CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading();
    const TradingType::STradeOrderResult result = handler ? handler->GetOrderResult() : TradingType::STradeOrderResult();
    CString text;
    text.Format("委託號 : %s  訊息 : %s", ChangeOrderFutureTrimmed(result.strRetInfo).GetString(), result.strMessage.GetString());
    ShowMessage(text, 318);
    return 1;
  }
  const char* text = event < sizeof kTexts / sizeof kTexts[0] ? kTexts[event] : nullptr;
  ShowMessage(text ? text : "未知的狀態", 318);
  return 1;
}

// ---- the order changes ----

TradingType::SFutureOrder CKorvix_11_9_3_Panel::MakeChange(EChange change, const CKorvixFTradeModifyRpt::SOrderList& order,
                                                           const CString& entered, char priceKind,
                                                           const CString& brokerId) {
  static const char* const kFunctions[] = {"03", "02", "04"};
  TradingType::SFutureOrder cmd;
  cmd.strFUNC = kFunctions[change];
  cmd.strOMKT = order.nMarket ? "O" : "F";
  cmd.strCMBF = "1";
  cmd.strBHNO = brokerId;
  CString account = ChangeOrderFutureTrimmed(order.strAccount);
  // "%06s" pads with zeros here, as the stock report does; the C library would pad with blanks.
  if (account.GetLength() < 6) account = CString('0', 6 - account.GetLength()) + account;
  cmd.strACNO.Format("%s%c", account.GetString(), order.cCheckCode);
  cmd.strODNO = ChangeOrderFutureTrimmed(order.strWSID);
  cmd.strBUYS = CString(order.cBS, 1);
  const CString contract = ChangeOrderFutureTrimmed(order.strOrderSymbol);
  cmd.strSYMB = contract.IsEmpty() ? ChangeOrderFutureTrimmed(order.strSymbol) : contract;
  cmd.strOPRC = ChangeOrderFuturePrice(order.dPrice);
  cmd.strOQTY.Format("%d", order.nUntradeQty);
  cmd.strOKND = order.cOpenClose >= '0' && order.cOpenClose <= '2' ? CString(order.cOpenClose, 1) : CString(" ");
  cmd.strOTYP = order.cPriceType == '1' ? "M" : "L";
  cmd.strCOND = CString(order.cOrderCond, 1);
  if (change == eQuantity) {
    cmd.strOQTY = ChangeOrderFutureTrimmed(entered);
  } else if (change == ePrice) {
    CString price = ChangeOrderFutureTrimmed(entered);
    if (price.IsEmpty()) price.Format("%.03f", order.dPrice);
    VeskUtility::TrimDecimalRightZero(price, 0);
    const bool limit = OrderPriceRule::CarriesPrice(OrderPriceRule::FuturePriceType(priceKind));
    cmd.strOPRC = limit ? price : CString("0");
    cmd.strOTYP = CString(priceKind, 1);
    if (!limit) cmd.strCOND = "I";
  }
  return cmd;
}

void CKorvix_11_9_3_Panel::SendChange(EChange change) {
  CKorvixFTradeModifyRpt::SOrderList order;
  if (!m_Report.GetCurrentOrder(order)) {
    ShowMessage("請選擇委託單...", 306);
    return;
  }
  if (order.nUntradeQty == 0) {
    ShowMessage(change == eDelete ? "剩餘委託量為 0，無法刪單" : "剩餘委託量為 0，無法改單", 318);
    return;
  }
  CString accountLine, orderLine, symbolLine, productLine;
  accountLine.Format("帳　號 : %s%c", ChangeOrderFutureTrimmed(order.strAccount).GetString(), order.cCheckCode);
  orderLine.Format("委託號 : %s", ChangeOrderFutureTrimmed(order.strWSID).GetString());
  symbolLine.Format("代　號 : %s", ChangeOrderFutureTrimmed(order.strSymbol).GetString());
  productLine.Format("商　品 : %s", order.strProductName.GetString());
  const int buy = order.cBS == 'B' ? 1 : 0;
  CTradingDlg dialog;
  if (change == eDelete) {
    dialog.SetTradeMode("DELETE_F");
    dialog.SetOrderTexts(accountLine, orderLine, symbolLine, productLine);
  } else if (change == eQuantity) {
    CString remaining;
    remaining.Format("剩餘量 : %d", order.nUntradeQty);
    dialog.SetTradeMode("CHANGE_F");
    dialog.SetFutureChangeTexts(accountLine, orderLine, symbolLine, productLine, remaining, buy);
  } else {
    CString price;
    price.Format("原委託價 : %.03f", order.dPrice);
    dialog.SetTradeMode("PRICE_F");
    dialog.SetStockOrderTexts(accountLine, orderLine, symbolLine, productLine, price, CString(order.cPriceType, 1), buy);
  }
  if (dialog.DoModal() != IDOK) return;
  CTradingFutureHandler* handler = KorvixTrading::GetFutureTrading();
  if (!handler) return;
  const CString entered = change == eQuantity ? dialog.GetChangeQty() : change == ePrice ? dialog.GetNewPrice() : CString();
  const CString broker = VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge() ? m_Report.GetFutuIBID() : CString();
  TradingType::SFutureOrder cmd = MakeChange(change, order, entered, dialog.GetPriceType(), broker);
  CString text;
  const TradingType::ETradeFieldErr error = handler->MakeOrderCmd(cmd, text);
  if (error != TradingType::eFieldOK) {
    ShowMessage(handler->GetFieldName(error) + " 錯誤.", 318);
    return;
  }
  const int sent = handler->SendCmd(GetSafeHwnd(), cmd.nCmdType, cmd.strKey, cmd.strQueryCode, text, 1);
  // A command kept for the login that is under way is no failure: it goes once the login is taken.
  if (!sent && !handler->IsKeptForLogin(cmd.strKey))
    ShowMessage(change == ePrice ? "傳送改價指令失敗..." : "傳送刪單指令失敗...", 318);
}
