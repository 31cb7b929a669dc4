#include "CKorvixOrderDisplay.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "CGlobalSetting.h"
#include "CKorvixCheckReplyDlg.h"
#include "CKorvixDrawCombobox.h"
#include "CKorvixFontHolder.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOrderCheckReplyDlg.h"
#include "CSoundMgr.h"
#include "CTradingFutureHandler.h"
#include "CTradingStockHandler.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelperContext.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "OrderPriceRule.h"
#include "TradeStockSocket.h"
#include "TradingMessages.h"
#include "VeskDataLibLog.h"
#include "VeskEditControls.h"

namespace {

using TradingType::ETradeFieldErr;

constexpr UINT_PTR kFutureWaitTimer = 3601;
const char* const kOrderNeverLeftText = "委託失敗,請確認連線";
const char* const kOrderSuccessText = "委託成功";

// A choice of a combo box: its text and the code the order carries.
struct OrderChoice {
  const char* text;
  char code;
};
const OrderChoice kOrderTypes[] = {{"(0) 現股", '0'}, {"(1) 融資", '1'}, {"(2) 融券", '2'}, {"(6) 借券賣", '6'},
                                   {"(7) 當沖資", '7'}, {"(8) 當沖券", '8'}, {"(9) 現沖賣", '9'}};
const OrderChoice kPriceFlags[] = {{"限價", '0'}, {"跌停", '1'}, {"平盤", '5'}, {"漲停", '9'}, {"市價", 'M'}};
const OrderChoice kUnits[] = {{"整股", '1'}, {"盤後", '2'}, {"零股", '3'}};
const OrderChoice kStockConditions[] = {{"ROD", '0'}, {"IOC", '3'}, {"FOK", '4'}};
const OrderChoice kSources[] = {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}};
const OrderChoice kFutureSides[] = {{"B 買", 'B'}, {"S 賣", 'S'}};
const OrderChoice kOpenClose[] = {{"自動", ' '}, {"新倉", '0'}, {"平倉", '1'}, {"當沖", '2'}};
const OrderChoice kFuturePriceTypes[] = {{"限價", 'L'}, {"市價", 'M'}, {"範圍市價", 'P'}};
const OrderChoice kFutureConditions[] = {{"ROD", 'R'}, {"IOC", 'I'}, {"FOK", 'F'}};

// One control of an order line: the one table both lines are built from.
struct OrderLineRow {
  int line;
  int id;
  int state;  // in the line's walk; -1 a mapped control outside it; -2 not mapped
  CKorvixInfoBarEx::EObjectStyle style;
  int width;
  const char* text;
  const OrderChoice* choices;
  int choiceCount;
};
// The key a choice's label shows ("(0) 現股", "ROD", "B 買"), which picks it on its box; 0: none.
char ChoiceKey(const char* label) {
  const auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
  if (label[0] == '(' && alnum(label[1])) return label[1];
  return alnum(label[0]) ? label[0] : 0;
}

#define ORDER_CHOICES(list) list, static_cast<int>(sizeof(list) / sizeof(list[0]))
using D = CKorvixOrderDisplay;
using IB = CKorvixInfoBarEx;
const OrderLineRow kOrderLineRows[] = {
    {D::eStockLine, D::IDC_STOCK_CAPTION, -1, IB::eObjectText, 40, "證券", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_ACCOUNT, 0, IB::eObjectEdit, 70, "", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_ORDER_TYPE, 1, IB::eObjectCombobox, 90, nullptr, ORDER_CHOICES(kOrderTypes)},
    {D::eStockLine, D::IDC_STOCK_SYMBOL, 2, IB::eObjectEdit, 60, "", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_NAME, -1, IB::eObjectText, 70, "", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_BUY, -2, IB::eObjectButton, 36, "買進", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_SELL, -2, IB::eObjectButton, 36, "賣出", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_QTY, 3, IB::eObjectCompositeEdit, 50, "", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_PRICE_FLAG, 4, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kPriceFlags)},
    {D::eStockLine, D::IDC_STOCK_PRICE, 5, IB::eObjectCompositeEdit, 60, "", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_UNIT, 6, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kUnits)},
    {D::eStockLine, D::IDC_STOCK_CONDITION, 7, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kStockConditions)},
    {D::eStockLine, D::IDC_STOCK_SOURCE, 8, IB::eObjectCombobox, 30, nullptr, ORDER_CHOICES(kSources)},
    {D::eStockLine, D::IDC_STOCK_SWITCH, -2, IB::eObjectButton, 40, "期權", nullptr, 0},
    {D::eStockLine, D::IDC_STOCK_RESULT, -2, IB::eObjectText, 260, "", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_CAPTION, -1, IB::eObjectText, 40, "期權", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_ACCOUNT, 0, IB::eObjectEdit, 70, "", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_SYMBOL, 1, IB::eObjectEdit, 80, "", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_SIDE, 2, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kFutureSides)},
    {D::eFutureLine, D::IDC_FUTURE_OPEN_CLOSE, 3, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kOpenClose)},
    {D::eFutureLine, D::IDC_FUTURE_QTY, 4, IB::eObjectEdit, 40, "", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_PRICE_TYPE, 5, IB::eObjectCombobox, 70, nullptr, ORDER_CHOICES(kFuturePriceTypes)},
    {D::eFutureLine, D::IDC_FUTURE_PRICE, 6, IB::eObjectEdit, 70, "", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_CONDITION, 7, IB::eObjectCombobox, 50, nullptr, ORDER_CHOICES(kFutureConditions)},
    {D::eFutureLine, D::IDC_FUTURE_SWITCH, -2, IB::eObjectButton, 40, "證券", nullptr, 0},
    {D::eFutureLine, D::IDC_FUTURE_RESULT, -2, IB::eObjectText, 260, "", nullptr, 0},
};
#undef ORDER_CHOICES

const OrderLineRow* FindOrderLineRow(int line, int id) {
  for (const OrderLineRow& row : kOrderLineRows)
    if (row.line == line && row.id == id) return &row;
  return nullptr;
}

char OrderChoiceCode(int line, int id, int index) {
  const OrderLineRow* row = FindOrderLineRow(line, id);
  if (!row || !row->choices || index < 0 || index >= row->choiceCount) return row && row->choices ? row->choices[0].code : ' ';
  return row->choices[index].code;
}

CString OrderTrimmed(CString text) {
  text.Trim();
  return text;
}

bool IsFinalTradingEvent(unsigned event) {
  switch (event) {
    case TradingType::eEvtConnected:
    case TradingType::eEvtSending:
    case TradingType::eEvtPending:
    case TradingType::eEvtConnecting:
    case TradingType::eEvtLoginOK:
      return false;
    default:
      return true;
  }
}

CFont* OrderDisplayFont() {
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return holder ? holder->GetFont() : nullptr;
}

enum class EnterKeyStep { kNoWalk, kSend, kMoved };

// The fields of an order a refusal can name, and each line's control for it.
enum class OrderField { kNone, kAccount, kSymbol, kQuantity, kPrice };
struct OrderFieldIds {
  OrderField field;
  int stockId;
  int futureId;
};
const OrderFieldIds kOrderFieldIds[] = {
    {OrderField::kAccount, D::IDC_STOCK_ACCOUNT, D::IDC_FUTURE_ACCOUNT},
    {OrderField::kSymbol, D::IDC_STOCK_SYMBOL, D::IDC_FUTURE_SYMBOL},
    {OrderField::kQuantity, D::IDC_STOCK_QTY, D::IDC_FUTURE_QTY},
    {OrderField::kPrice, D::IDC_STOCK_PRICE, D::IDC_FUTURE_PRICE},
};
// The hosts' refusals by number ("E0006" stock, "00000E06" futures) and the field each names.
const struct {
  int number;
  OrderField field;
} kHostRefusalFields[] = {{3, OrderField::kAccount},
                          {4, OrderField::kSymbol},
                          {5, OrderField::kQuantity},
                          {6, OrderField::kPrice},
                          {7, OrderField::kPrice}};
// The strip's own checks (the builders' field errors) and the field each names.
const struct {
  ETradeFieldErr error;
  OrderField field;
} kCheckFields[] = {{TradingType::eFieldCustAccount, OrderField::kAccount}, {TradingType::eFieldACNO, OrderField::kAccount},
                    {TradingType::eFieldStockId, OrderField::kSymbol},     {TradingType::eFieldSYMB, OrderField::kSymbol},
                    {TradingType::eFieldOrderQty, OrderField::kQuantity},  {TradingType::eFieldOQTY, OrderField::kQuantity},
                    {TradingType::eFieldOrderPrice, OrderField::kPrice},   {TradingType::eFieldOPRC, OrderField::kPrice}};

int OrderFieldId(int line, OrderField field) {
  for (const OrderFieldIds& ids : kOrderFieldIds)
    if (ids.field == field) return line == D::eStockLine ? ids.stockId : ids.futureId;
  return 0;
}

// The refusal's number: the digits after "E" of a stock code of five characters or after
// "00000E" of a futures code of eight; -1 for any other code.
int HostRefusalNumber(int line, const CString& code) {
  const std::string text = OrderTrimmed(code).GetString();
  const std::string prefix = line == D::eStockLine ? "E" : "00000E";
  const size_t length = line == D::eStockLine ? 5 : 8;
  if (text.size() != length || text.compare(0, prefix.size(), prefix) != 0) return -1;
  int number = 0;
  for (size_t i = prefix.size(); i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// Enter on the last step sends the order; elsewhere it moves on, from outside the walk to its first step.
template <class Manager>
EnterKeyStep StepOnEnter(Manager& manager, CKorvixOrderCtrlManager::SCtrlContent& content) {
  using State = decltype(manager.GetCurOrderState());
  const std::vector<int> walk = manager.GetWalk();
  if (walk.empty()) return EnterKeyStep::kNoWalk;
  const int current = manager.GetCurOrderState();
  if (current == walk.back()) return EnterKeyStep::kSend;
  // A field outside the walk (a refusal put the keys there) goes on to the step after it.
  State next = current < 0 ? static_cast<State>(walk.front()) : manager.GetNextOrderState();
  if (current >= 0 && std::find(walk.begin(), walk.end(), current) == walk.end()) {
    const auto after = std::upper_bound(walk.begin(), walk.end(), current);
    if (after == walk.end()) return EnterKeyStep::kSend;
    next = static_cast<State>(*after);
  }
  manager.SetCurOrderState(next, content);
  return EnterKeyStep::kMoved;
}

}  // namespace

// The futures handler answers every command of a window alike; the futures line gets its own
// hidden window, so its answers never mix with the stock line's.
class CKorvixOrderDisplay::FutureResultSink : public CWnd {
 public:
  explicit FutureResultSink(CKorvixOrderDisplay& owner) : m_owner(owner) {}
  BOOL CreateHidden() { return CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, nullptr, nullptr); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_TRADING_RESULT) {
      m_owner.OnFutureResult(static_cast<unsigned>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CKorvixOrderDisplay& m_owner;
};

BEGIN_MESSAGE_MAP(CKorvixOrderDisplay, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnInfoBarComboSelect)
  ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResult)
  ON_MESSAGE(WM_KORVIX_ORDER_MODE_CHANGED, OnOrderModeChanged)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixOrderDisplay::CKorvixOrderDisplay()
    : m_pStockManager(std::make_unique<CKorvixSecurityCtrlManager>()),
      m_pFutureManager(std::make_unique<CKorvixFutureCtrlManager>()) {}

CKorvixOrderDisplay::~CKorvixOrderDisplay() {
  if (m_pFutureSink && m_pFutureSink->GetSafeHwnd()) m_pFutureSink->DestroyWindow();
}

BOOL CKorvixOrderDisplay::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

int CKorvixOrderDisplay::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_pFutureSink = std::make_unique<FutureResultSink>(*this);
  m_pFutureSink->CreateHidden();
  BuildLines();
  return 0;
}

void CKorvixOrderDisplay::BuildLines() {
  CRect client;
  GetClientRect(&client);
  m_stockBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kLineHeight), this, 1);
  m_futureBar.Create(WS_CHILD, CRect(0, 0, client.Width(), kLineHeight), this, 2);
  m_pStockManager->AddInfoBar(&m_stockBar);
  m_pFutureManager->AddInfoBar(&m_futureBar);
  const bool selfTyping = VeskConfig::CGlobalSetting::Instance().GetTradeFutureSelfTypingCommodityMode() != 0;
  const COLORREF editBack = RGB(255, 255, 255), editText = RGB(0, 0, 0), textColor = RGB(255, 255, 255);
  for (const OrderLineRow& row : kOrderLineRows) {
    CKorvixInfoBarEx& bar = GetLine(row.line);
    if (row.state != -2) {
      if (row.line == eStockLine)
        m_pStockManager->InsertAllCtrlMappingState(row.id, static_cast<CKorvixSecurityCtrlManager::ESecurityOrderState>(row.state));
      else
        m_pFutureManager->InsertAllCtrlMappingState(row.id, static_cast<CKorvixFutureCtrlManager::EFutureOrderState>(row.state));
    }
    switch (row.style) {
      case IB::eObjectText:
        bar.AddDrawText(row.id, row.width, row.text, textColor, DT_LEFT | DT_VCENTER | DT_SINGLELINE, IB::eAlignLeft,
                        IB::eTextBkNone, 0);
        break;
      case IB::eObjectEdit:
      case IB::eObjectCompositeEdit:  // the bar hosts the edit of a composite field as its control
        bar.AddVeskEdit(row.id, row.width, row.text, IB::eAlignLeft, editBack, editText, 0);
        break;
      case IB::eObjectCombobox: {
        std::deque<CString> items;
        for (int i = 0; i < row.choiceCount; ++i) items.push_back(row.choices[i].text);
        bar.AddDrawCombobox(0, row.id, items, row.width, IB::eAlignLeft, 1, CKorvixComboxListctrl::eListVertical, 0);
        if (CKorvixDrawCombobox* combo = bar.GetComboxPointer(row.id))
          for (int i = 0; i < row.choiceCount; ++i)
            if (const char key = ChoiceKey(row.choices[i].text)) {
              combo->AddCharKey2CurSelItem(static_cast<UINT>(key), i);
              if (key >= '0' && key <= '9') combo->AddCharKey2CurSelItem(VK_NUMPAD0 + static_cast<UINT>(key - '0'), i);
            }
        break;
      }
      case IB::eObjectButton:
        // The sides are one group of choices; the line switch stands alone.
        bar.AddDrawBtn(row.id, row.width, row.id == IDC_STOCK_BUY || row.id == IDC_STOCK_SELL ? 1 : -1,
                       CKorvixDrawButton::eShapeRoundRect, row.text, IB::eAlignLeft, 0, textColor);
        break;
      default:
        break;
    }
    // The futures symbol is typed only in its self-typing mode; otherwise it comes with the commodity.
    const bool inWalk = row.state >= 0 && !(row.id == IDC_FUTURE_SYMBOL && !selfTyping);
    if (row.line == eStockLine && inWalk) m_pStockManager->AddToOrderStateList(row.id, row.style);
    if (row.line == eFutureLine && inWalk) m_pFutureManager->AddToOrderStateList(row.id, row.style);
  }
  SetStockSide(m_cStockSide);
  m_stockBar.AdjustObjPosition();
  m_futureBar.AdjustObjPosition();
}

void CKorvixOrderDisplay::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  for (CKorvixInfoBarEx* bar : {&m_stockBar, &m_futureBar})
    if (bar->GetSafeHwnd()) bar->MoveWindow(0, 0, cx, kLineHeight);
}

void CKorvixOrderDisplay::DoPressSwitchBtn() {
  m_nLine = m_nLine == eStockLine ? eFutureLine : eStockLine;
  m_stockBar.ShowWindow(m_nLine == eStockLine ? SW_SHOW : SW_HIDE);
  m_futureBar.ShowWindow(m_nLine == eFutureLine ? SW_SHOW : SW_HIDE);
}

LRESULT CKorvixOrderDisplay::OnOrderModeChanged(WPARAM, LPARAM) {
  DoPressSwitchBtn();
  return 0;
}

void CKorvixOrderDisplay::SwitchLineByUser() {
  DoPressSwitchBtn();
  FocusFirstStep();
}

// The chosen side is lit in its market colour (a buy red, a sell green); the other stays grey.
void CKorvixOrderDisplay::SetStockSide(char side) {
  m_cStockSide = side == 'S' ? 'S' : 'B';
  m_stockBar.SetBtnChoiced(m_cStockSide == 'B' ? IDC_STOCK_BUY : IDC_STOCK_SELL, 1);
  const struct {
    int id;
    char side;
    COLORREF lit;
  } kSides[] = {{IDC_STOCK_BUY, 'B', RGB(200, 30, 30)}, {IDC_STOCK_SELL, 'S', RGB(20, 150, 40)}};
  for (const auto& entry : kSides) {
    CKorvixDrawButton* button = m_stockBar.GetButtonPointer(entry.id);
    if (!button) continue;
    const COLORREF color = entry.side == m_cStockSide ? entry.lit : RGB(70, 70, 70);
    button->SetBkGradientColor(GetRValue(color), GetGValue(color), GetBValue(color), GetRValue(color),
                               GetGValue(color), GetBValue(color));
  }
  if (m_stockBar.GetSafeHwnd()) m_stockBar.Invalidate(FALSE);
}

LRESULT CKorvixOrderDisplay::OnInfoBarButton(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (id == IDC_STOCK_BUY) SetStockSide('B');
  if (id == IDC_STOCK_SELL) SetStockSide('S');
  if (id == IDC_STOCK_SWITCH || id == IDC_FUTURE_SWITCH) SwitchLineByUser();
  return 1;
}

// A choice picked in a combo box moves on to the next step, as Enter does.
LRESULT CKorvixOrderDisplay::OnInfoBarComboSelect(WPARAM wParam, LPARAM) {
  CKorvixOrderCtrlManager::SCtrlContent content;
  const int id = static_cast<int>(wParam);
  const int state = m_nLine == eStockLine ? static_cast<int>(m_pStockManager->GetOrderStateByCtrlID(id, content))
                                          : static_cast<int>(m_pFutureManager->GetOrderStateByCtrlID(id, content));
  if (state < 0) return 1;
  if (m_nLine == eStockLine)
    m_pStockManager->SetCurOrderState(static_cast<CKorvixSecurityCtrlManager::ESecurityOrderState>(state), content);
  else
    m_pFutureManager->SetCurOrderState(static_cast<CKorvixFutureCtrlManager::EFutureOrderState>(state), content);
  OnEnterKey();
  return 1;
}

CString CKorvixOrderDisplay::GetFieldText(int line, int id) const {
  CKorvixInfoBarEx& bar = const_cast<CKorvixOrderDisplay*>(this)->GetLine(line);
  CString text;
  if (CVeskEdit* edit = bar.GetVeskEditPointer(id)) {
    edit->GetWindowText(text);
    return text;
  }
  bar.GetStringText(id, text);
  return text;
}

void CKorvixOrderDisplay::SetFieldText(int line, int id, const CString& text) {
  if (CVeskEdit* edit = GetLine(line).GetVeskEditPointer(id)) edit->SetWindowText(text);
}

void CKorvixOrderDisplay::SelectChoice(int line, int id, int index) { GetLine(line).SetComboboxCurSelect(id, index); }

int CKorvixOrderDisplay::GetChoice(int line, int id) const {
  return const_cast<CKorvixOrderDisplay*>(this)->GetLine(line).GetComboboxCurSelected(id);
}

CString CKorvixOrderDisplay::GetResultText(int line) const {
  return GetFieldText(line, line == eStockLine ? IDC_STOCK_RESULT : IDC_FUTURE_RESULT);
}

void CKorvixOrderDisplay::ShowResult(int line, const CString& text) {
  GetLine(line).ModifyStringText(line == eStockLine ? IDC_STOCK_RESULT : IDC_FUTURE_RESULT, text, static_cast<COLORREF>(-1),
                                 static_cast<COLORREF>(-1), 0);
}

void CKorvixOrderDisplay::FocusStep(int line, const CKorvixOrderCtrlManager::SCtrlContent& content) {
  if (content.nCtrlID == -999) return;
  CKorvixInfoBarEx& bar = GetLine(line);
  if (content.eObjectStyle == IB::eObjectCombobox) {
    if (CKorvixDrawCombobox* combo = bar.GetComboxPointer(content.nCtrlID)) combo->SetFocus();
  } else if (CVeskEdit* edit = bar.GetVeskEditPointer(content.nCtrlID)) {
    edit->SetFocus();
    edit->SetSel(0, -1);
  }
}

void CKorvixOrderDisplay::FocusField(int line, int id) {
  CKorvixOrderCtrlManager::SCtrlContent content;
  if (line == eStockLine) {
    const auto state = m_pStockManager->GetOrderStateByCtrlID(id, content);
    if (state >= 0) m_pStockManager->SetCurOrderState(state, content);
  } else {
    const auto state = m_pFutureManager->GetOrderStateByCtrlID(id, content);
    if (state >= 0) m_pFutureManager->SetCurOrderState(state, content);
  }
  // A field outside the walk has no step content; it is an edit all the same.
  content.nCtrlID = id;
  content.eObjectStyle = GetLine(line).GetComboxPointer(id) ? IB::eObjectCombobox : IB::eObjectEdit;
  FocusStep(line, content);
}

CString CKorvixOrderDisplay::OrderSnapshot(int line) const {
  CString snapshot;
  for (const OrderLineRow& row : kOrderLineRows) {
    if (row.line != line || row.state < 0) continue;
    if (row.style == IB::eObjectCombobox)
      snapshot.AppendFormat("%d\x1f", GetChoice(line, row.id));
    else
      snapshot += OrderTrimmed(GetFieldText(line, row.id)) + "\x1f";
  }
  if (line == eStockLine) snapshot += CString(m_cStockSide);
  return snapshot;
}

int CKorvixOrderDisplay::FieldOfHostCode(int line, const CString& code) const {
  const int number = HostRefusalNumber(line, code);
  for (const auto& entry : kHostRefusalFields)
    if (entry.number == number) return OrderFieldId(line, entry.field);
  return 0;
}

int CKorvixOrderDisplay::FieldOfCheck(int line, int fieldError) const {
  for (const auto& entry : kCheckFields)
    if (entry.error == fieldError) return OrderFieldId(line, entry.field);
  return 0;
}

void CKorvixOrderDisplay::OrderRefused(int line, const CString& text, int fieldId) {
  const int index = line == eStockLine ? 0 : 1;
  OrderFailed(line, text);
  m_nRefusedField[index] = fieldId;
  m_strRefusedOrder[index] = fieldId ? OrderSnapshot(line) : CString();
  if (!fieldId) {
    // Nothing to mend: the next Enter at the end begins the next order, as after a success.
    m_bSuccessShown[index] = true;
    return;
  }
  // Only the shown line's keys move; a hidden line's field waits for it.
  if (line == m_nLine) FocusField(line, fieldId);
}

bool CKorvixOrderDisplay::HoldsRefusedOrder(int line) {
  const int index = line == eStockLine ? 0 : 1;
  if (!m_nRefusedField[index]) return false;
  // Keys that left the refused field (the walk begun again at the account, a click in another
  // field) walk on in the line's order, as on a fresh line.
  if (!HoldsKeys(line, m_nRefusedField[index]) || OrderSnapshot(line) != m_strRefusedOrder[index]) {
    m_nRefusedField[index] = 0;
    m_strRefusedOrder[index].Empty();
    return false;
  }
  FocusField(line, m_nRefusedField[index]);
  return true;
}

bool CKorvixOrderDisplay::HoldsKeys(int line, int id) {
  CKorvixInfoBarEx& bar = GetLine(line);
  CWnd* control = bar.GetVeskEditPointer(id);
  if (!control) control = bar.GetComboxPointer(id);
  const HWND focus = ::GetFocus();
  return control && focus && (focus == control->GetSafeHwnd() || ::IsChild(control->GetSafeHwnd(), focus));
}

void CKorvixOrderDisplay::ShowStockName() {
  const CString symbol = OrderTrimmed(GetFieldText(eStockLine, IDC_STOCK_SYMBOL));
  const CVeskCommodity* commodity = symbol.IsEmpty() ? nullptr : CommodityHelper::FindCommodityBySymbol(symbol);
  CString name = commodity ? CString(commodity->GetName()) : CString();
  CString shown;
  m_stockBar.GetStringText(IDC_STOCK_NAME, shown);
  if (shown != name)
    m_stockBar.ModifyStringText(IDC_STOCK_NAME, name, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 0);
}

void CKorvixOrderDisplay::OnEnterKey() {
  // An order refused and not changed since goes nowhere: the keys stay in the field to mend.
  if (HoldsRefusedOrder(m_nLine)) return;
  if (m_nLine == eStockLine && m_pStockManager->GetCurOrderState() == CKorvixSecurityCtrlManager::eSecuritySymbol)
    ShowStockName();
  CKorvixOrderCtrlManager::SCtrlContent content;
  const EnterKeyStep step =
      m_nLine == eStockLine ? StepOnEnter(*m_pStockManager, content) : StepOnEnter(*m_pFutureManager, content);
  if (step == EnterKeyStep::kNoWalk) return;
  if (step == EnterKeyStep::kSend) {
    SendOrder();
    return;
  }
  m_bResendHeld[m_nLine == eStockLine ? 0 : 1] = false;
  m_bSuccessShown[m_nLine == eStockLine ? 0 : 1] = false;
  FocusStep(m_nLine, content);
}

void CKorvixOrderDisplay::FocusFirstStep() {
  m_bResendHeld[m_nLine == eStockLine ? 0 : 1] = false;
  m_bKeysRefused[m_nLine == eStockLine ? 0 : 1] = false;
  CKorvixOrderCtrlManager::SCtrlContent content;
  if (m_nLine == eStockLine) {
    const std::vector<int> walk = m_pStockManager->GetWalk();
    if (walk.empty()) return;
    m_pStockManager->SetCurOrderState(static_cast<CKorvixSecurityCtrlManager::ESecurityOrderState>(walk.front()), content);
  } else {
    const std::vector<int> walk = m_pFutureManager->GetWalk();
    if (walk.empty()) return;
    m_pFutureManager->SetCurOrderState(static_cast<CKorvixFutureCtrlManager::EFutureOrderState>(walk.front()), content);
  }
  FocusStep(m_nLine, content);
}

BOOL CKorvixOrderDisplay::PreTranslateMessage(MSG* pMsg) {
  // A key typed on a choice that takes no such key (it beeps there) leaves the walk in doubt:
  // its order is shown in the confirmation box before it goes.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_RETURN) {
    CWnd* focus = CWnd::GetFocus();
    const int id = focus && GetLine(m_nLine).IsChild(focus) ? focus->GetDlgCtrlID() : 0;
    const CKorvixDrawCombobox* combo = id ? GetLine(m_nLine).GetComboxPointer(id) : nullptr;
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (combo && focus == combo && !combo->GetIsDlgActive() && CKorvixDrawCombobox::IsTypedKey(key) &&
        !combo->TakesKey(key))
      m_bKeysRefused[m_nLine == eStockLine ? 0 : 1] = true;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // The step of the focused control becomes the current one, so a click elsewhere in the line
    // walks on from there.
    CWnd* focus = CWnd::GetFocus();
    if (focus && IsChild(focus)) {
      CKorvixOrderCtrlManager::SCtrlContent content;
      const int id = focus->GetDlgCtrlID();
      if (m_nLine == eStockLine) {
        const auto state = m_pStockManager->GetOrderStateByCtrlID(id, content);
        if (state >= 0) m_pStockManager->SetCurOrderState(state, content);
      } else {
        const auto state = m_pFutureManager->GetOrderStateByCtrlID(id, content);
        if (state >= 0) m_pFutureManager->SetCurOrderState(state, content);
      }
    }
    OnEnterKey();
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

int CKorvixOrderDisplay::SendOrder() {
  if (HoldsResend(m_nLine) || HoldsRefusedOrder(m_nLine)) return 0;
  return m_nLine == eStockLine ? SendStockOrder() : SendFutureOrder();
}

// The Send that follows an unknown outcome would be the same order again on one key: it takes
// the trader to the first step instead, so a new order is walked and sent on purpose.
bool CKorvixOrderDisplay::HoldsResend(int line) {
  const int index = line == eStockLine ? 0 : 1;
  if ((!IsResendHeld(line) && !m_bSuccessShown[index]) || IsOrderInFlight(line) || m_bConfirming) return false;
  // So is the Send right after a success: the host's answer stays readable and the next order
  // begins at the first step.
  m_bSuccessShown[index] = false;
  FocusFirstStep();
  return true;
}

// As the user's sound settings have it: switched off, a wave or a beep.
void CKorvixOrderDisplay::PlayTradeFailSound() {
  VeskUtility::CSoundMgr::Instance().PlayMySound(VeskUtility::CSoundMgr::enSoundTradeFail, 500, 500);
}

void CKorvixOrderDisplay::OrderFailed(int line, const CString& text) {
  PlayTradeFailSound();
  ShowResult(line, text);
}

void CKorvixOrderDisplay::OrderOutcomeUnknown(int line, const CString& key, unsigned event) {
  PlayTradeFailSound();
  ShowResult(line, kUnknownOutcomeText);
  m_bResendHeld[line == eStockLine ? 0 : 1] = true;
  VeskDataLib::WriteMDLibLogForOrderLOog("%s%s [ %s ] %s (Event = %d)", line == eStockLine ? " -證券- " : " -期貨- ",
                                         kUnknownOutcomeText, key.GetString(),
                                         m_strOrderDesc[line == eStockLine ? 0 : 1].GetString(),
                                         static_cast<int>(event));
  // The trading log, which a broker's support reads, said only that the order failed.
  if (line == eStockLine)
    if (CTradingStockHandler* handler = CTradingStockHandler::Instance())
      handler->WriteUnknownOutcome(key, kUnknownOutcomeText);
}

int CKorvixOrderDisplay::SendStockOrder() {
  // One order of the line at a time: a repeated Enter or Y while one is out or being confirmed
  // sends nothing.
  if (m_nStockSocket >= 0 || m_bConfirming) return 0;
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  if (!handler) return 0;
  const CString account = OrderTrimmed(GetFieldText(eStockLine, IDC_STOCK_ACCOUNT));
  const CString symbol = OrderTrimmed(GetFieldText(eStockLine, IDC_STOCK_SYMBOL));
  ShowStockName();
  const CString qty = OrderTrimmed(GetFieldText(eStockLine, IDC_STOCK_QTY));
  CString price = OrderTrimmed(GetFieldText(eStockLine, IDC_STOCK_PRICE));
  const char orderType = OrderChoiceCode(eStockLine, IDC_STOCK_ORDER_TYPE, GetChoice(eStockLine, IDC_STOCK_ORDER_TYPE));
  const char priceFlag = OrderChoiceCode(eStockLine, IDC_STOCK_PRICE_FLAG, GetChoice(eStockLine, IDC_STOCK_PRICE_FLAG));
  const char tradeType = OrderChoiceCode(eStockLine, IDC_STOCK_UNIT, GetChoice(eStockLine, IDC_STOCK_UNIT));
  const char condition = OrderChoiceCode(eStockLine, IDC_STOCK_CONDITION, GetChoice(eStockLine, IDC_STOCK_CONDITION));
  const char source = OrderChoiceCode(eStockLine, IDC_STOCK_SOURCE, GetChoice(eStockLine, IDC_STOCK_SOURCE));

  if (!handler->IsAllowTrading(tradeType, 0)) {
    OrderFailed(eStockLine, "非交易時間");
    return 0;
  }
  // The price's steps and the day's limits are the host's to judge: it refuses with its own
  // code and text. The typed price serves the warnings below.
  const CVeskCommodity* commodity = CommodityHelper::FindCommodityBySymbol(symbol);
  const bool limitPrice = OrderPriceRule::CarriesPrice(OrderPriceRule::StockPriceType(priceFlag));
  const OrderPriceRule priceRule(commodity ? static_cast<int>(commodity->GetDot()) : 0);
  // The limits warn in the confirmation box and never block.
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  int overLimit = 0;
  const long lots = atol(qty);
  if (settings.GetTradeStockLimitVolume() > 0 && tradeType != '3' && lots > settings.GetTradeStockLimitVolume())
    overLimit = 1;
  int32_t priceValue = 0;
  const int64_t shares = static_cast<int64_t>(lots) * (tradeType == '3' ? 1 : 1000);
  if (limitPrice && commodity && priceRule.ToUnits(price, priceValue) &&
      priceRule.Warns(priceValue, static_cast<int32_t>(CommodityHelper::GetRefPrice(commodity)), shares,
                      {settings.GetTradeStockLimitPriceRange(), settings.GetTradeStockLimitPrice()}))
    overLimit = 1;

  // The walk's keys went astray somewhere: the trader sees the order before it goes, until a
  // new walk begins.
  if (settings.GetTradeStockAlertDlg() || m_bKeysRefused[0]) {
    m_bConfirming = true;
    const bool confirmed = ConfirmStockOrder(account, symbol, qty, price, overLimit);
    m_bConfirming = false;
    if (!confirmed || m_nStockSocket >= 0) return 0;
    m_bKeysRefused[0] = false;
  }

  CString cmd, funcCode;
  const CString broker = handler->GetBrokerId();
  CString sales;
  sales.Format("%d", handler->GetTraderId());
  ETradeFieldErr result = TradingType::eFieldOK;
  switch (CTradingStockHandler::GetOrderBrkTye()) {
    case TradingType::eBrkPellick:
      result = handler->MakeStkOrderCmdPellickCT(broker, sales, account, tradeType, symbol, m_cStockSide, orderType,
                                                 priceFlag, price, qty, 'N', condition, cmd, funcCode);
      break;
    case TradingType::eBrkDolmar:
      result = handler->MakeStkOrderCmdDolmarCT(broker, sales, account, tradeType, symbol, m_cStockSide, orderType,
                                                priceFlag, price, qty, 'N', source, condition, cmd, funcCode);
      break;
    default:
      if (CTradingStockHandler::IsVeltraInterface() && !limitPrice) price = "0";
      result = handler->MakeStkOrderCmdCT(broker, sales, account, tradeType, symbol, m_cStockSide, orderType, priceFlag,
                                          price, qty, 'N', condition, cmd, funcCode);
      break;
  }
  if (result != TradingType::eFieldOK) {
    OrderRefused(eStockLine, handler->GetFieldName(result) + " 錯誤", FieldOfCheck(eStockLine, result));
    return 0;
  }
  // In flight from here: an answer that comes while the command is still being handed over
  // (any socket from the next one on) is this order's.
  m_nStockSocket = 0;
  m_strOrderDesc[0].Format("帳號 %s 代號 %s 買賣 %c 數量 %s 價格 %s", account.GetString(), symbol.GetString(),
                           m_cStockSide, qty.GetString(), price.GetString());
  ShowResult(eStockLine, "委託傳送中...");
  if (!handler->SendTradingCmd(m_hWnd, funcCode, cmd, 1, 0, "")) {
    m_nStockSocket = -1;
    OrderFailed(eStockLine, kOrderNeverLeftText);
    return 0;
  }
  if (m_nStockSocket >= 0) m_nStockSocket = handler->GetSocketIndex();
  return 1;
}

bool CKorvixOrderDisplay::ConfirmStockOrder(const CString& account, const CString& symbol, const CString& qty,
                                            const CString& price, int overLimit) {
  CKorvixOrderCheckReplyDlg::SOrderData order;
  order.strAccount = account;
  order.strSide = m_cStockSide == 'B' ? "買進" : "賣出";
  const CVeskCommodity* commodity = CommodityHelper::FindCommodityBySymbol(symbol);
  order.strName = commodity ? CString(commodity->GetName()) : CString();
  order.strCode = symbol;
  const int orderType = GetChoice(eStockLine, IDC_STOCK_ORDER_TYPE);
  const int priceFlag = GetChoice(eStockLine, IDC_STOCK_PRICE_FLAG);
  order.strOrderType = kOrderTypes[orderType >= 0 && orderType < 7 ? orderType : 0].text;
  order.strQuantity = qty;
  order.strPriceType = kPriceFlags[priceFlag >= 0 && priceFlag < 5 ? priceFlag : 0].text;
  order.strPrice = price;
  const int condition = GetChoice(eStockLine, IDC_STOCK_CONDITION);
  order.strCondition = kStockConditions[condition >= 0 && condition < 3 ? condition : 0].text;
  order.nOverLimit = overLimit;
  CRect window;
  GetWindowRect(&window);
  CFont* font = OrderDisplayFont();
  CKorvixOrderCheckReplyDlg dialog(this, font, font, window.left, window.top - 200, window.Width(), 200, order, 0,
                                   CString());
  return AskWithFocusKept(dialog);
}

int CKorvixOrderDisplay::SendFutureOrder() {
  if (m_nFutureWait >= 0 || m_bConfirming) return 0;
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  if (!handler) return 0;
  TradingType::SFutureOrder order;
  order.strFUNC = "01";
  // The contract the field shows, and no other: an empty field is the builder's to refuse.
  const CString symbol = OrderTrimmed(GetFieldText(eFutureLine, IDC_FUTURE_SYMBOL));
  order.strOMKT = "F";
  order.strCMBF = "1";
  order.strACNO = OrderTrimmed(GetFieldText(eFutureLine, IDC_FUTURE_ACCOUNT));
  order.strBUYS = CString(OrderChoiceCode(eFutureLine, IDC_FUTURE_SIDE, GetChoice(eFutureLine, IDC_FUTURE_SIDE)));
  order.strSYMB = symbol;
  order.strOTYP = CString(OrderChoiceCode(eFutureLine, IDC_FUTURE_PRICE_TYPE, GetChoice(eFutureLine, IDC_FUTURE_PRICE_TYPE)));
  order.strOPRC = OrderTrimmed(GetFieldText(eFutureLine, IDC_FUTURE_PRICE));
  order.strOQTY = OrderTrimmed(GetFieldText(eFutureLine, IDC_FUTURE_QTY));
  order.strOKND = CString(OrderChoiceCode(eFutureLine, IDC_FUTURE_OPEN_CLOSE, GetChoice(eFutureLine, IDC_FUTURE_OPEN_CLOSE)));
  order.strCOND = CString(OrderChoiceCode(eFutureLine, IDC_FUTURE_CONDITION, GetChoice(eFutureLine, IDC_FUTURE_CONDITION)));
  CString text;
  const ETradeFieldErr result = handler->MakeOrderCmd(order, text);
  if (result != TradingType::eFieldOK) {
    OrderRefused(eFutureLine, handler->GetFieldName(result) + " 錯誤", FieldOfCheck(eFutureLine, result));
    return 0;
  }
  m_bConfirming = true;
  const bool confirmed = ConfirmFutureOrder(order.strACNO, symbol, order.strOQTY, order.strOPRC);
  m_bConfirming = false;
  if (!confirmed || m_nFutureWait >= 0) return 0;
  // Waiting from here: the handler may answer before SendCmd returns (no host, a connect that
  // cannot start).
  m_nFutureWait = 1;
  m_strFutureKey = order.strKey;
  m_bFutureWritten = false;
  m_strOrderDesc[1].Format("帳號 %s 商品 %s 買賣 %s 口數 %s 價格 %s", order.strACNO.GetString(), symbol.GetString(),
                           order.strBUYS.GetString(), order.strOQTY.GetString(), order.strOPRC.GetString());
  ShowResult(eFutureLine, "委託傳送中...");
  SetTimer(kFutureWaitTimer, kFutureWaitMs, nullptr);
  handler->SendCmd(m_pFutureSink->GetSafeHwnd(), order.nCmdType, order.strKey, order.strQueryCode, text, 0);
  return IsOrderInFlight(eFutureLine) ? 1 : 0;
}

bool CKorvixOrderDisplay::ConfirmFutureOrder(const CString& account, const CString& symbol, const CString& qty,
                                             const CString& price) {
  std::deque<CKorvixCheckReplyDlg::SRowData> rows = {
      {"帳號", account},
      {"商品", symbol},
      {"買賣", GetLine(eFutureLine).GetComboboxCurSelected(IDC_FUTURE_SIDE) == 1 ? "賣" : "買"},
      {"數量", qty},
      {"價格", price},
  };
  std::deque<CString> lines;
  CRect window;
  GetWindowRect(&window);
  CFont* font = OrderDisplayFont();
  // A buy in red tones, a sell in blue ones; the labels are black on their light cells.
  const bool sell = GetLine(eFutureLine).GetComboboxCurSelected(IDC_FUTURE_SIDE) == 1;
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  const COLORREF valueText = palette ? palette->GetColor(322) : RGB(0, 0, 255);
  CKorvixCheckReplyDlg dialog(this, font, font, window.left, window.top - 200, window.Width(), 200, rows,
                              static_cast<int>(rows.size()), lines, 5, 7,
                              sell ? RGB(0, 170, 255) : RGB(255, 80, 80), sell ? RGB(113, 184, 255) : RGB(255, 155, 155),
                              sell ? RGB(157, 206, 255) : RGB(255, 181, 181), valueText);
  dialog.SetTitleString("期權下單確認");
  return AskWithFocusKept(dialog);
}

// The keys go back to the field the order was sent from, so that a declined order is mended
// and sent again from the strip.
bool CKorvixOrderDisplay::AskWithFocusKept(CDialog& dialog) {
  const HWND field = ::GetFocus();
  const bool confirmed = dialog.DoModal() == IDOK;
  if (field && ::IsWindow(field) && ::IsChild(GetSafeHwnd(), field)) ::SetFocus(field);
  return confirmed;
}

void CKorvixOrderDisplay::EndFutureWait() {
  m_nFutureWait = -1;
  m_bFutureWritten = false;
  KillTimer(kFutureWaitTimer);
}

void CKorvixOrderDisplay::OnTimer(UINT_PTR id) {
  if (id != kFutureWaitTimer) {
    CWnd::OnTimer(id);
    return;
  }
  KillTimer(kFutureWaitTimer);
  if (m_nFutureWait < 0) return;
  // No word in time. An order still kept for a login is taken back and never leaves; one that
  // was written may be at the host.
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  const bool neverLeft = !m_bFutureWritten && handler && handler->WithdrawKept(m_strFutureKey);
  EndFutureWait();
  if (neverLeft)
    OrderFailed(eFutureLine, kOrderNeverLeftText);
  else
    OrderOutcomeUnknown(eFutureLine, m_strFutureKey, TradingType::eEvtTimeOut);
}

void CKorvixOrderDisplay::OnFutureResult(unsigned event) {
  if (m_nFutureWait < 0) return;
  CTradingFutureHandler* handler = CTradingFutureHandler::Instance();
  const CString key = handler ? handler->GetNotifyKey() : CString();
  const bool mine = !key.IsEmpty() && key == m_strFutureKey;
  if (!key.IsEmpty() && !mine) return;  // another command's news
  if (mine && handler->IsNotifyDropped()) {
    EndFutureWait();
    OrderFailed(eFutureLine, kOrderNeverLeftText);
    return;
  }
  if (event == TradingType::eEvtSending) {
    if (mine) m_bFutureWritten = true;
    return;
  }
  if (event == TradingType::eEvtOrderReply) {
    if (!mine) return;
    EndFutureWait();
    const TradingType::STradeOrderResult result = handler->GetOrderResult();
    const CString text = result.strMessage.IsEmpty() ? result.strRetInfo : result.strMessage;
    if (result.nSuccess) {
      ShowResult(eFutureLine, text.IsEmpty() ? CString(kOrderSuccessText) : text);
      ClearAfterSuccess(eFutureLine);
    } else {
      OrderRefused(eFutureLine, "[" + result.strRetCode + "] " + (text.IsEmpty() ? CString("委託失敗") : text),
                   FieldOfHostCode(eFutureLine, result.strRetCode));
    }
    return;
  }
  if (!IsFinalTradingEvent(event) || event == TradingType::eEvtReply) return;
  // The order's own end (a failed write, no reply in time, the host gone): it may be at the host.
  if (mine) {
    EndFutureWait();
    OrderOutcomeUnknown(eFutureLine, m_strFutureKey, event);
    return;
  }
  // An event of the link itself: a kept order is told when it is dropped, a written one by its
  // own reply timer.
  if (m_bFutureWritten || (handler && handler->IsKeptForLogin(m_strFutureKey))) return;
  EndFutureWait();
  OrderFailed(eFutureLine, kOrderNeverLeftText);
}

LRESULT CKorvixOrderDisplay::OnTradingResult(WPARAM wParam, LPARAM lParam) {
  const unsigned event = static_cast<unsigned>(wParam);
  // A retry on the next host opens a later socket and reports only its own outcome.
  if (m_nStockSocket < 0 || static_cast<int>(lParam) < m_nStockSocket || !IsFinalTradingEvent(event)) return 0;
  m_nStockSocket = -1;
  CTradingStockHandler* handler = CTradingStockHandler::Instance();
  if (!handler) return 0;
  const TradeStockSocket* socket = handler->GetStockSocketByIndex(static_cast<int>(lParam));
  if (event != TradingType::eEvtReply) {
    // Only a connect that failed, or a write that gave the host no byte, kept the order here.
    const bool neverLeft = event == TradingType::eEvtNoHost || event == TradingType::eEvtConnectFailed ||
                           (event == TradingType::eEvtSendFailed && socket && socket->GetBytesSent() == 0);
    if (neverLeft) {
      OrderFailed(eStockLine, kOrderNeverLeftText);
    } else {
      CString key;
      key.Format("%d", static_cast<int>(lParam));
      OrderOutcomeUnknown(eStockLine, key, event);
    }
    return 0;
  }
  CString code, text, orderNo;
  handler->GetResultCode(code, socket);
  handler->GetResultString(text, socket);
  handler->GetOrderNo(orderNo, socket);
  text.Trim();
  if (CTradingStockHandler::CheckResultCodeIsSuccess(code)) {
    // The host's own "委託成功" is not said twice.
    const bool plain = text.IsEmpty() || text == kOrderSuccessText;
    ShowResult(eStockLine, CString(kOrderSuccessText) + " " + OrderTrimmed(orderNo) + (plain ? CString() : " " + text));
    ClearAfterSuccess(eStockLine);
  } else {
    OrderRefused(eStockLine, "[" + code + "] " + text, FieldOfHostCode(eStockLine, code));
  }
  return 0;
}

void CKorvixOrderDisplay::ClearAfterSuccess(int line) {
  m_bSuccessShown[line == eStockLine ? 0 : 1] = true;
  const int mode = static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetClearBarAfterOrderByOrderOK());
  if (mode == 1) ClearFields(line, true);
  if (mode == 2) ClearFields(line, false);
}

void CKorvixOrderDisplay::ClearFields(int line, bool keepAccount) {
  // A contract that came with its commodity (its field is not typed in the walk) stays: the next
  // order goes for the contract the field shows.
  const std::vector<int> walk = m_pFutureManager->GetWalk();
  const bool symbolTyped = std::find(walk.begin(), walk.end(), CKorvixFutureCtrlManager::eFutureSymbol) != walk.end();
  for (const OrderLineRow& row : kOrderLineRows) {
    if (row.line != line || (row.style != IB::eObjectEdit && row.style != IB::eObjectCompositeEdit)) continue;
    if (keepAccount && (row.id == IDC_STOCK_ACCOUNT || row.id == IDC_FUTURE_ACCOUNT)) continue;
    if (row.id == IDC_FUTURE_SYMBOL && !symbolTyped) continue;
    SetFieldText(line, row.id, "");
  }
  if (line == eStockLine) ShowStockName();
}

void CKorvixOrderDisplay::ResetDefaults(int line, bool clearAccountAndPrice) {
  for (const OrderLineRow& row : kOrderLineRows) {
    if (row.line != line) continue;
    if (row.style == IB::eObjectCombobox) SelectChoice(line, row.id, 0);
    if (row.id == IDC_STOCK_QTY || row.id == IDC_FUTURE_QTY) SetFieldText(line, row.id, "1");
    const bool accountOrPrice = row.id == IDC_STOCK_ACCOUNT || row.id == IDC_FUTURE_ACCOUNT ||
                                row.id == IDC_STOCK_PRICE || row.id == IDC_FUTURE_PRICE;
    if (clearAccountAndPrice && accountOrPrice) SetFieldText(line, row.id, "");
  }
}

void CKorvixOrderDisplay::FillFromLastCommodity() {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  FillCommodity(CommodityHelper::FindCommodity(settings.GetLastCommodityID()));
  // The order carried from a page is typed at once, on the line the commodity chose: the focus
  // may still be in the other line, now hidden.
  FocusFirstStep();
}

void CKorvixOrderDisplay::FillCommodity(const CVeskCommodity* commodity) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  OrderType::TBalanceQryTrade prefill;
  settings.GetBalanceQryTradeInfo(prefill);
  const int market = commodity ? static_cast<int>(commodity->GetType()) : -1;
  const int wanted = (market == 10 || market == 11) ? eFutureLine : (market >= 5 && market <= 7) ? eStockLine : m_nLine;
  if (wanted != m_nLine) DoPressSwitchBtn();
  // A commodity carried here begins an order of its own.
  m_nRefusedField[m_nLine == eStockLine ? 0 : 1] = 0;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();

  if (m_nLine == eStockLine) {
    // What stays of the last order: 1 all of it, 0 the defaults again, 2 the defaults without
    // the account and the price.
    const int keep = static_cast<int>(settings.GetStockOrderFromReport_KeepOrderDataMode());
    if (keep != 1) ResetDefaults(eStockLine, keep == 2);
    if (commodity) {
      SetFieldText(eStockLine, IDC_STOCK_SYMBOL, commodity->GetSymbol());
      m_stockBar.ModifyStringText(IDC_STOCK_NAME, commodity->GetName(), static_cast<COLORREF>(-1),
                                  static_cast<COLORREF>(-1), 0);
    }
    if (prefill.nValue1 == 1) {
      SetFieldText(eStockLine, IDC_STOCK_SYMBOL, prefill.strText1);
      const char code = prefill.strText2.IsEmpty() ? '0' : prefill.strText2[0];
      for (int i = 0; i < static_cast<int>(sizeof(kOrderTypes) / sizeof(kOrderTypes[0])); ++i)
        if (kOrderTypes[i].code == code) SelectChoice(eStockLine, IDC_STOCK_ORDER_TYPE, i);
      prefill = OrderType::TBalanceQryTrade();
      settings.SetBalanceQryTradeInfo(prefill);
    }
    if (settings.GetOTRAccToTrade() && comm && !OrderTrimmed(comm->GetCurAcc()).IsEmpty())
      SetFieldText(eStockLine, IDC_STOCK_ACCOUNT, OrderTrimmed(comm->GetCurAcc()));
  } else {
    const int keep = static_cast<int>(settings.GetFutureOrderFromReport_KeepOrderDataMode());
    if (keep != 1) ResetDefaults(eFutureLine, keep == 2);
    if (commodity) SetFieldText(eFutureLine, IDC_FUTURE_SYMBOL, commodity->GetSymbol());
    if (settings.GetOTRAccToFTrade() && comm && !OrderTrimmed(comm->GetCurFutureAcc()).IsEmpty())
      SetFieldText(eFutureLine, IDC_FUTURE_ACCOUNT, OrderTrimmed(comm->GetCurFutureAcc()));
  }
}
