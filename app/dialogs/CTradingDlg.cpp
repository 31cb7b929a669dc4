#include "CTradingDlg.h"

#include <cstdlib>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "OrderPriceRule.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "platform/Cursor.h"
#include "platform/Dialog.h"
#include "platform/PaintDC.h"

namespace {

const DLGTEMPLATE_TABLE kTradingDlgTemplate = {WS_POPUP | DS_SETFONT, 0, 0, 0, 160, 110, "", 12, "細明體", 400, 0, 1,
                                               nullptr, 0};

CFont* TradingDlgProductFont(bool small) {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (!holder) return nullptr;
  return small ? holder->GetSmallFont() : holder->GetFont();
}

struct TradingDlgKeyword {
  const char* keyword;
  int mode;
};
const TradingDlgKeyword kTradingDlgKeywords[] = {
    {"DELETE", CTradingDlg::eDelete},        {"CHANGE", CTradingDlg::eChange},
    {"PRICE", CTradingDlg::ePrice},          {"DELETE_F", CTradingDlg::eDeleteFuture},
    {"CHANGE_F", CTradingDlg::eChangeFuture}, {"PRICE_F", CTradingDlg::ePriceFuture},
    {"ERROR_MSG", CTradingDlg::eErrorMsg},
};

}  // namespace

BEGIN_MESSAGE_MAP(CTradingDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_CONFIRM, OnConfirmButton)
  ON_BN_CLICKED(IDC_CANCEL, OnCancelButton)
  ON_MESSAGE(WM_VESK_EDIT_KEYDOWN, OnEditKey)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTradingDlg::CTradingDlg() : CDialog(Platform::RegisterDialogTemplateOnce<CTradingDlg>(kTradingDlgTemplate), nullptr) {}

CTradingDlg::~CTradingDlg() {
  for (CWnd* control : m_controls) delete control;
}

void CTradingDlg::SetTradeMode(const CString& keyword) {
  for (const TradingDlgKeyword& row : kTradingDlgKeywords)
    if (keyword == row.keyword) m_nMode = row.mode;
}

void CTradingDlg::SetOrderTexts(const CString& account, const CString& orderNo, const CString& symbol,
                                const CString& commodity) {
  m_strAccount = account;
  m_strOrderNo = orderNo;
  m_strSymbol = symbol;
  m_strCommodity = commodity;
}

void CTradingDlg::SetStockChangeTexts(const CString& orderNo, const CString& commodity, const CString& remaining,
                                      const CString& deleteLabel, int buy) {
  m_strOrderNo = orderNo;
  m_strCommodity = commodity;
  m_strRemaining = remaining;
  m_strDeleteLabel = deleteLabel;
  m_nBuy = buy;
}

void CTradingDlg::SetFutureChangeTexts(const CString& account, const CString& orderNo, const CString& symbol,
                                       const CString& commodity, const CString& remaining, int buy) {
  SetOrderTexts(account, orderNo, symbol, commodity);
  m_strRemaining = remaining;
  m_nBuy = buy;
}

void CTradingDlg::SetStockOrderTexts(const CString& account, const CString& orderNo, const CString& symbol,
                                     const CString& commodity, const CString& oldPrice, const CString& oldPriceFlag,
                                     int buy) {
  SetOrderTexts(account, orderNo, symbol, commodity);
  m_strOldPrice = oldPrice;
  m_strOldPriceFlag = oldPriceFlag;
  m_nBuy = buy;
}

void CTradingDlg::SetErrorTexts(const CString& title, const CString& message) {
  m_strErrorTitle = title;
  m_strErrorText = message;
}

static CString TradingDlgTrimmed(CString text) {
  text.Trim();
  return text;
}

CString CTradingDlg::GetChangeQty() const { return TradingDlgTrimmed(m_strEnteredQty); }
CString CTradingDlg::GetNewPrice() const { return TradingDlgTrimmed(m_strEnteredPrice); }
CString CTradingDlg::GetPriceFlag() const { return TradingDlgTrimmed(m_strEnteredPriceFlag); }

TradingType::ETradeFieldErr CTradingDlg::StockChangeQuantity(const CString& inputLabel, const CString& remaining,
                                                             const CString& entered, CString& toSend) {
  const CString typed = TradingDlgTrimmed(entered);
  if (TradingDlgTrimmed(inputLabel) != "*欲刪除:") {
    toSend = typed;
    return TradingType::eFieldOK;
  }
  const int left = atoi(TradingDlgTrimmed(remaining));
  const int cut = atoi(typed);
  // Sent as it stands, a cut above what is left would ask for a negative quantity.
  if (cut > left) return TradingType::eFieldOrderQty;
  toSend.Format("%d", left - cut);
  return TradingType::eFieldOK;
}

char CTradingDlg::PriceTypeOf(const CString& flag) {
  const CString trimmed = TradingDlgTrimmed(flag);
  if (trimmed.IsEmpty()) return 'L';
  if (trimmed[0] == '1') return 'M';
  if (trimmed[0] == '3') return 'P';
  return 'L';
}

bool CTradingDlg::TakesPrice(const CString& flag) {
  return OrderPriceRule::CarriesPrice(OrderPriceRule::FuturePriceType(PriceTypeOf(flag)));
}

CRect CTradingDlg::PriceChoiceRect(int index) {
  static const RECT rects[] = {{141, 178, 193, 207}, {196, 178, 248, 207}, {251, 178, 331, 207}};
  return (index >= 0 && index < 3) ? CRect(rects[index]) : CRect();
}

BOOL CTradingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOGFONTA font{};
  CFont* dialogFont = GetFont();
  if (dialogFont) dialogFont->GetLogFont(&font);
  font.lfHeight = 20;
  font.lfWeight = FW_BOLD;
  m_titleFont.CreateFontIndirect(&font);
  font.lfWeight = FW_NORMAL;
  m_fieldFont.CreateFontIndirect(&font);

  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (!settings.GetIsChangeDlgBKByBSMode())
    m_crBackground = RGB(0, 57, 115);
  else
    m_crBackground = m_nBuy ? RGB(255, 202, 202) : RGB(193, 235, 255);
  m_brBackground.CreateSolidBrush(m_crBackground);
  BuildLayout();
  return TRUE;
}

CVeskLabel* CTradingDlg::AddLabel(UINT id, const CString& text, const CRect& rect, COLORREF textColor, CFont* font,
                                  UINT align) {
  auto* label = new CVeskLabel;
  m_controls.push_back(label);
  label->Create(text, WS_CHILD | WS_VISIBLE, rect, this, id);
  label->SetFontColor(textColor);
  label->SetBackGroundColor(m_crBackground);
  label->SetGridLineColor(m_crBackground);
  label->SetAlignType(align);
  if (font) label->SetFont(font);
  return label;
}

CVeskEdit* CTradingDlg::AddEdit(UINT id, const CRect& rect, int limit, BOOL digits, BOOL centred, COLORREF textColor,
                                COLORREF bkColor) {
  auto* edit = new CVeskEdit;
  m_controls.push_back(edit);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  if (digits) style |= ES_NUMBER;
  if (centred) style |= ES_CENTER;
  edit->SetBkColor(bkColor);
  edit->SetTextColor(textColor);
  edit->Create(nullptr, "", style, rect, this, id);
  edit->SetBkColor(bkColor);
  if (limit > 0) edit->SetLimitText(static_cast<UINT>(limit));
  edit->SetFont(&m_fieldFont);
  return edit;
}

void CTradingDlg::AddButtons(int y) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const bool error = m_nMode == eErrorMsg;
  const CRect confirmRect = error ? CRect(166, 94, 166 + 166, 94 + 26) : CRect(w / 2 - 90, y, w / 2 - 10, y + 25);
  CFont* font = TradingDlgProductFont(error);
  auto* confirm = new CVeskButton;
  m_controls.push_back(confirm);
  confirm->Create(nullptr, "確認(Y)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, confirmRect, this,
                  IDC_CONFIRM);
  confirm->SetBeShinyButton(TRUE);
  confirm->SetTextColor(PanelPaletteColor(304));
  confirm->SetBKColor(PanelPaletteColor(336));
  if (font) confirm->SetFont(font);
  if (error) return;
  auto* cancel = new CVeskButton;
  m_controls.push_back(cancel);
  cancel->Create(nullptr, "取消(N)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                 CRect(w / 2 + 10, y, w / 2 + 90, y + 25), this, IDC_CANCEL);
  cancel->SetTextColor(PanelPaletteColor(304));
  cancel->SetBKColor(PanelPaletteColor(336));
  if (font) cancel->SetFont(font);
}

void CTradingDlg::BuildLayout() {
  const bool switchOn = VeskConfig::CGlobalSetting::Instance().GetIsChangeDlgBKByBSMode() != FALSE;
  const bool buy = m_nBuy != 0;
  // The window first, so W and H are the mode's.
  CRect window;
  GetWindowRect(&window);
  switch (m_nMode) {
    case ePrice:
    case ePriceFuture:
      SetWindowPos(nullptr, 0, 0, 360, 286, SWP_NOMOVE | SWP_NOZORDER);
      CenterWindow();
      break;
    case eDeleteFuture:
      SetWindowPos(nullptr, 0, 0, window.Width() + 15, window.Height() + 15, SWP_NOMOVE | SWP_NOZORDER);
      CenterWindow();
      break;
    case eChangeFuture:
      SetWindowPos(nullptr, 0, 0, 260, 260, SWP_NOMOVE | SWP_NOZORDER);
      CenterWindow();
      break;
    case eErrorMsg: {
      CRect owner(0, 0, 0, 0);
      if (CWnd* ownerWnd = GetOwner()) ownerWnd->GetWindowRect(&owner);
      SetWindowPos(nullptr, owner.left + (owner.Width() - 500) / 2, owner.top + owner.Height() / 2 - 65, 500, 130,
                   SWP_NOZORDER);
      break;
    }
    default:
      break;
  }
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  CFont* product = TradingDlgProductFont(false);

  CString title;
  switch (m_nMode) {
    case eDelete:
    case eDeleteFuture: title = "刪 單"; break;
    case eChange:
    case eChangeFuture: title = "改 量"; break;
    case ePrice:
    case ePriceFuture: title = "改 價"; break;
    default: title = m_strErrorTitle; break;
  }
  if (IsTitleSideTagged()) title += buy ? "[ B買 ] " : "[ S賣 ] ";
  COLORREF titleText = PanelPaletteColor(318);
  if (IsTitleSideTagged()) titleText = switchOn ? PanelPaletteColor(buy ? 320 : 324) : PanelPaletteColor(304);
  CVeskLabel* titleLabel =
      AddLabel(IDC_TITLE, title, CRect(0, 0, m_nMode == eErrorMsg ? 500 : w, 30), titleText,
               (m_nMode == eDelete || m_nMode == eDeleteFuture) ? &m_titleFont : product, DT_CENTER);
  if (m_nMode == eChange || m_nMode == ePrice || m_nMode == eChangeFuture) {
    const COLORREF back = switchOn ? RGB(0, 57, 115) : (buy ? RGB(255, 80, 80) : RGB(0, 170, 255));
    titleLabel->SetBackGroundColor(back);
    titleLabel->SetGridLineColor(back);
  }

  const COLORREF mainRow = switchOn ? PanelPaletteColor(304) : PanelPaletteColor(298);
  const COLORREF nameRow = switchOn ? PanelPaletteColor(buy ? 318 : 322) : PanelPaletteColor(306);
  auto row = [&](UINT id, const CString& text, int y, int height, COLORREF color, int width = -1) {
    AddLabel(id, text, CRect(15, y, 15 + (width < 0 ? w - 15 : width), y + height), color, product);
  };
  // The order's lines of the futures modes and the price change: account and order number, commodity and symbol.
  auto orderRows = [&](COLORREF numbers, COLORREF names) {
    row(IDC_ACCOUNT, m_strAccount, 33, 26, numbers);
    row(IDC_ORDER_NO, m_strOrderNo, 62, 26, numbers);
    row(IDC_COMMODITY, m_strCommodity, 91, 26, names);
    row(IDC_SYMBOL, m_strSymbol, 120, 26, names);
  };
  const COLORREF fieldText = PanelPaletteColor(306), fieldBack = PanelPaletteColor(322);

  switch (m_nMode) {
    case eDelete:
      row(IDC_ORDER_NO, m_strOrderNo, 35, 30, PanelPaletteColor(324));
      row(IDC_COMMODITY, m_strCommodity, 65, 30, PanelPaletteColor(324));
      AddButtons(h - 50);
      break;
    case eChange:
      row(IDC_ORDER_NO, m_strOrderNo, 35, 26, mainRow);
      row(IDC_COMMODITY, m_strCommodity, 61, 26, nameRow);
      row(IDC_REMAINING, m_strRemaining, 87, 26, mainRow);
      row(IDC_DELETE_LABEL, m_strDeleteLabel, 113, 26, mainRow, w / 2 - 15);
      AddEdit(IDC_QTY, CRect(w / 2 - 35, 113, w / 2 + 35, 139), 0, TRUE, TRUE, fieldText, fieldBack);
      AddButtons(h - 35);
      break;
    case ePrice:
    case ePriceFuture:
      orderRows(mainRow, nameRow);
      row(IDC_OLD_PRICE, m_strOldPrice, 149, 26, mainRow);
      if (m_nMode == ePrice) {
        AddLabel(IDC_NEW_PRICE_LABEL, "變更價格 : ", CRect(15, 178, 105, 204), mainRow, product);
        AddEdit(IDC_NEW_PRICE, CRect(108, 181, 208, 207), 10, FALSE, FALSE, fieldText, fieldBack);
      } else {
        AddLabel(IDC_PRICE_FLAG_LABEL, "價格旗標 : ", CRect(15, 178, 105, 204), mainRow, product);
        AddLabel(IDC_NEW_PRICE_LABEL, "變更價格 : ", CRect(15, 207, 105, 233), mainRow, product);
        CVeskEdit* flag = AddEdit(IDC_PRICE_FLAG, CRect(108, 181, 138, 207), 1, TRUE, TRUE, fieldText, fieldBack);
        flag->SetWindowText(m_strOldPriceFlag);
        AddEdit(IDC_NEW_PRICE, CRect(108, 210, 208, 236), 10, FALSE, FALSE, fieldText, fieldBack);
      }
      AddButtons(h - 31);
      break;
    case eDeleteFuture:
      orderRows(PanelPaletteColor(324), PanelPaletteColor(306));
      AddButtons(h - 31);
      break;
    case eChangeFuture:
      orderRows(mainRow, nameRow);
      row(IDC_REMAINING, m_strRemaining, 149, 26, mainRow);
      AddLabel(IDC_DELETE_QTY_LABEL, "刪減量 : ", CRect(15, 178, 85, 204), mainRow, product);
      AddEdit(IDC_QTY, CRect(88, 181, 148, 207), 0, TRUE, FALSE, PanelPaletteColor(304), PanelPaletteColor(298));
      AddButtons(h - 31);
      break;
    case eErrorMsg: {
      CVeskLabel* text =
          AddLabel(IDC_ERROR_TEXT, m_strErrorText, CRect(15, 35, 500, 95), PanelPaletteColor(320), product, DT_CENTER);
      text->SetDrawTextType(DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
      AddButtons(94);
      break;
    }
    default:
      break;
  }
}

CString CTradingDlg::FieldText(UINT id) const {
  CString text;
  if (CWnd* field = GetDlgItem(static_cast<int>(id))) field->GetWindowText(text);
  return text;
}

void CTradingDlg::FocusField(UINT id) {
  CWnd* control = GetDlgItem(static_cast<int>(id));
  if (!control) return;
  control->SetFocus();
  if (id == IDC_QTY || id == IDC_PRICE_FLAG || id == IDC_NEW_PRICE)
    static_cast<CEdit*>(control)->SetSel(0, -1);
}

void CTradingDlg::ApplyPriceFieldRule() {
  if (m_nMode != ePriceFuture) return;
  CWnd* price = GetDlgItem(IDC_NEW_PRICE);
  if (!price) return;
  if (TakesPrice(FieldText(IDC_PRICE_FLAG))) {
    price->EnableWindow(TRUE);
  } else {
    price->SetWindowText("");
    price->EnableWindow(FALSE);
  }
}

void CTradingDlg::OnConfirm() {
  // A second Y, Enter or click before the box has gone must not confirm again: the entries stay
  // those confirmed and the owner sends one command.
  if (m_nConfirmed) return;
  switch (m_nMode) {
    case eChange:
    case eChangeFuture:
      m_strEnteredQty = FieldText(IDC_QTY);
      if (GetChangeQty().IsEmpty()) return FocusField(IDC_QTY);
      break;
    case ePrice:
      m_strEnteredPrice = FieldText(IDC_NEW_PRICE);
      if (GetNewPrice().IsEmpty()) return FocusField(IDC_NEW_PRICE);
      break;
    case ePriceFuture: {
      m_strEnteredPriceFlag = FieldText(IDC_PRICE_FLAG);
      m_strEnteredPrice = FieldText(IDC_NEW_PRICE);
      const CString flag = GetPriceFlag();
      if (flag != "1" && flag != "2" && flag != "3") return FocusField(IDC_PRICE_FLAG);
      if (TakesPrice(flag) && GetNewPrice().IsEmpty()) return FocusField(IDC_NEW_PRICE);
      break;
    }
    default:
      break;
  }
  m_nConfirmed = 1;
  EndDialog(IDOK);
}

void CTradingDlg::OnCancelChoice() { EndDialog(IDCANCEL); }

void CTradingDlg::OnOK() {
  if (m_nConfirmed) EndDialog(IDOK);
}

void CTradingDlg::OnConfirmButton() { OnConfirm(); }
void CTradingDlg::OnCancelButton() { OnCancelChoice(); }

LRESULT CTradingDlg::OnEditKey(WPARAM, LPARAM lParam) {
  if (lParam == 13) OnConfirm();
  return 0;
}

HBRUSH CTradingDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_EDIT) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkColor(m_crBackground);
  return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void CTradingDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  switch (m_nMode) {
    case eChange:
    case eChangeFuture: FocusField(IDC_QTY); break;
    case ePrice: FocusField(IDC_NEW_PRICE); break;
    case ePriceFuture: FocusField(IDC_PRICE_FLAG); break;
    default: FocusField(IDC_CONFIRM); break;
  }
}

std::vector<UINT> CTradingDlg::FocusCycle() const {
  switch (m_nMode) {
    case eChange:
    case eChangeFuture: return {IDC_QTY, IDC_CONFIRM, IDC_CANCEL};
    case ePrice: return {IDC_NEW_PRICE, IDC_CONFIRM, IDC_CANCEL};
    case ePriceFuture:
      if (TakesPrice(FieldText(IDC_PRICE_FLAG))) return {IDC_PRICE_FLAG, IDC_NEW_PRICE, IDC_CONFIRM, IDC_CANCEL};
      return {IDC_PRICE_FLAG, IDC_CONFIRM, IDC_CANCEL};
    case eErrorMsg: return {IDC_CONFIRM};
    default: return {IDC_CONFIRM, IDC_CANCEL};
  }
}

BOOL CTradingDlg::PreTranslateMessage(MSG* pMsg) {
  CWnd* focus = CWnd::GetFocus();
  const UINT focusId = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
  if (pMsg->message == WM_CHAR) {
    const WPARAM ch = pMsg->wParam;
    if (ch == 'Y' || ch == 'y') {
      OnConfirm();
      return TRUE;
    }
    if (ch == 'N' || ch == 'n') {
      OnCancelChoice();
      return TRUE;
    }
  } else if (pMsg->message == WM_KEYUP) {
    if (pMsg->wParam == VK_RETURN) {
      switch (focusId) {
        case IDC_QTY: FocusField(IDC_CONFIRM); return TRUE;
        case IDC_PRICE_FLAG: FocusField(IDC_NEW_PRICE); return TRUE;
        case IDC_NEW_PRICE:
          if (TakesPrice(FieldText(IDC_PRICE_FLAG)))
            FocusField(IDC_NEW_PRICE);
          else
            FocusField(IDC_CONFIRM);
          return TRUE;
        case IDC_CONFIRM: OnConfirm(); return TRUE;
        case IDC_CANCEL: OnCancelChoice(); return TRUE;
        default: break;
      }
    }
    if (focusId == IDC_PRICE_FLAG) ApplyPriceFieldRule();
  } else if (pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_ESCAPE) {
      OnCancelChoice();
      return TRUE;
    }
    if (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP) {
      const std::vector<UINT> cycle = FocusCycle();
      size_t at = 0;
      while (at < cycle.size() && cycle[at] != focusId) ++at;
      const size_t n = cycle.size();
      const size_t next = at == n ? 0 : (pMsg->wParam == VK_DOWN ? (at + 1) % n : (at + n - 1) % n);
      FocusField(cycle[next]);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CTradingDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_nMode != ePriceFuture) return;
  CFont* product = TradingDlgProductFont(false);
  CFont* old = product ? dc.SelectObject(product) : nullptr;
  dc.SetBkColor(m_crBackground);
  dc.SetTextColor(PanelPaletteColor(320));
  for (int i = 0; i < 3; ++i) {
    CRect rect = PriceChoiceRect(i);
    dc.FillSolidRect(rect, m_crBackground);
    dc.DrawText(KorvixPanelTables::kPriceTypeLegend[static_cast<size_t>(i)], &rect, DT_SINGLELINE | DT_VCENTER);
  }
  if (old) dc.SelectObject(old);
}

void CTradingDlg::OnMouseMove(UINT nFlags, CPoint point) {
  bool overChoice = false;
  if (m_nMode == ePriceFuture)
    for (int i = 0; i < 3; ++i) overChoice = overChoice || PriceChoiceRect(i).PtInRect(point);
  ::SetCursor(::LoadCursor(nullptr, overChoice ? IDC_HAND : IDC_ARROW));
  CDialog::OnMouseMove(nFlags, point);
}

void CTradingDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nMode == ePriceFuture) {
    for (int i = 0; i < 3; ++i) {
      if (!PriceChoiceRect(i).PtInRect(point)) continue;
      if (CWnd* flag = GetDlgItem(IDC_PRICE_FLAG)) flag->SetWindowText(CString(static_cast<char>('1' + i)));
      ApplyPriceFieldRule();
      return;
    }
  }
  CDialog::OnLButtonDown(nFlags, point);
}
