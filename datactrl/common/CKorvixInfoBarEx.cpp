#include "CKorvixInfoBarEx.h"

#include "CKorvixDrawCombobox.h"
#include "CKorvixFontHolder.h"
#include "CKorvixTAToolBar.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskPriceDisplay.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "FindById.h"
#include "KorvixCtrlMessages.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

constexpr COLORREF kInfoBarKeepColor = 0xFFFFFFFFu;

CKorvixFontHolder* InfoBarFontHolder() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

}  // namespace

struct CKorvixInfoBarEx::SObject {
  int id = 0;
  EObjectStyle style = eObjectText;
  int width = 0;
  EObjectAlignFormat align = eAlignLeft;
  BOOL hidden = FALSE;
  CRect rect;
  StringData text;
  std::unique_ptr<CKorvixDrawButton> button;
  std::unique_ptr<CKorvixDrawCombobox> combo;
  std::unique_ptr<CVeskEdit> edit;
  std::unique_ptr<CVeskPriceDisplay> price;
  std::unique_ptr<CKorvixTAToolBar> taToolBar;

  CWnd* Window() const {
    if (button) return button.get();
    if (combo) return combo.get();
    if (edit) return edit.get();
    if (price) return price.get();
    if (taToolBar) return taToolBar.get();
    return nullptr;
  }
};

BEGIN_MESSAGE_MAP(CKorvixInfoBarEx, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnButtonRedraw)
  ON_MESSAGE(WM_KORVIX_COMBO_SEL_SET, OnComboSelSet)
  ON_MESSAGE(WM_KORVIX_COMBO_ITEM_CLICK, OnComboItemClick)
  ON_MESSAGE(WM_KORVIX_COMBO_CLICK, OnComboClick)
  ON_MESSAGE(WM_VESK_EDIT_KEYDOWN, OnEditKey)
  ON_MESSAGE(WM_VESK_EDIT_LBUTTON, OnEditClick)
END_MESSAGE_MAP()

CKorvixInfoBarEx::StringData::StringData(const CString& text, COLORREF textColor, UINT format, ETextBKStyle bkStyle,
                                         COLORREF bkColor)
    : strText(text),
      crText(textColor),
      nFormat(format),
      eBkStyle(bkStyle),
      crBk(bkColor),
      crGradientStart(DisplayPaletteColor(336)),
      crGradientEnd(DisplayPaletteColor(177)),
      crEdge(DisplayPaletteColor(336)) {}

CKorvixInfoBarEx::CKorvixInfoBarEx() = default;

CKorvixInfoBarEx::~CKorvixInfoBarEx() {
  // The children go before the objects that own them.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixInfoBarEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString infoBarClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(infoBarClass, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

void CKorvixInfoBarEx::SetTitleBarBkColor(COLORREF upper, COLORREF lower, COLORREF edge) {
  m_crUpper = upper;
  m_crLower = lower;
  m_crEdge = edge;
}

CKorvixInfoBarEx::SObject* CKorvixInfoBarEx::Find(int id) const { return FindById(m_objects, id); }

CKorvixInfoBarEx::SObject* CKorvixInfoBarEx::FindText(int id) const {
  SObject* object = Find(id);
  return object && object->style == eObjectText ? object : nullptr;
}

CKorvixInfoBarEx::SObject* CKorvixInfoBarEx::AddObject(int id, EObjectStyle style, int width, EObjectAlignFormat align) {
  auto object = std::make_unique<SObject>();
  object->id = id;
  object->style = style;
  object->width = width;
  object->align = align;
  m_objects.push_back(std::move(object));
  return m_objects.back().get();
}

// ---- text cells ----

void CKorvixInfoBarEx::AddDrawText(int id, int width, const CString& text, COLORREF textColor, UINT format,
                                   EObjectAlignFormat align, ETextBKStyle bkStyle, COLORREF bkColor) {
  if (Find(id)) return;
  AddObject(id, eObjectText, width, align)->text = StringData(text, textColor, format, bkStyle, bkColor);
}

int CKorvixInfoBarEx::ModifyStringText(int id, const CString& text, COLORREF bkColor, COLORREF textColor, int fitWidth) {
  SObject* object = FindText(id);
  if (!object) return 0;
  object->text.strText = text;
  if (bkColor != kInfoBarKeepColor) object->text.crBk = bkColor;
  if (textColor != kInfoBarKeepColor) object->text.crText = textColor;
  if (fitWidth == 1) object->width = MeasureText(text, TextFont(object->text));
  if (GetSafeHwnd()) {
    RecalcLayout();
    Invalidate(FALSE);
  }
  return 1;
}

int CKorvixInfoBarEx::ModifyStringColor(int id, COLORREF bkColor, COLORREF textColor) {
  SObject* object = FindText(id);
  if (!object) return 0;
  if (bkColor != kInfoBarKeepColor) object->text.crBk = bkColor;
  if (textColor != kInfoBarKeepColor) object->text.crText = textColor;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return 1;
}

int CKorvixInfoBarEx::ModifyStringData(int id, const StringData& data) {
  SObject* object = FindText(id);
  if (!object) return 0;
  object->text = data;
  return 1;
}

int CKorvixInfoBarEx::ModifyStringFont(int id, int smallFont) {
  SObject* object = FindText(id);
  if (!object) return 0;
  object->text.bSmallFont = smallFont;
  object->text.pFont = nullptr;
  return 1;
}

int CKorvixInfoBarEx::ModifyStringFont(int id, CFont* font) {
  SObject* object = FindText(id);
  if (!object) return 0;
  object->text.pFont = font;
  return 1;
}

int CKorvixInfoBarEx::ModifyStringBKGradientColor(int id, COLORREF start, COLORREF end, int mode) {
  SObject* object = FindText(id);
  if (!object) return 0;
  object->text.eBkStyle = eTextBkGradient;
  object->text.crGradientStart = start;
  object->text.crGradientEnd = end;
  object->text.nGradientMode = mode;
  return 1;
}

int CKorvixInfoBarEx::GetStringText(int id, CString& text) const {
  SObject* object = FindText(id);
  if (!object) return 0;
  text = object->text.strText;
  return 1;
}

CFont* CKorvixInfoBarEx::TextFont(const StringData& data) const {
  if (data.pFont) return data.pFont;
  CKorvixFontHolder* holder = InfoBarFontHolder();
  if (!holder) return nullptr;
  return data.bSmallFont ? holder->GetSmallFont() : holder->GetFont();
}

int CKorvixInfoBarEx::MeasureText(const CString& text, CFont* font) {
  if (!font || !GetSafeHwnd()) return -1;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(font);
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectObject(old);
  return width;
}

int CKorvixInfoBarEx::GetStringCtrlWidth(int id) {
  SObject* object = FindText(id);
  const int width = object ? MeasureText(object->text.strText, TextFont(object->text)) : -1;
  return width < 0 ? 5 : width;
}

int CKorvixInfoBarEx::GetStringRealWidthByClacuteText(int id, int& width, CFont* font) {
  SObject* object = FindText(id);
  if (!object) return 0;
  const int measured = MeasureText(object->text.strText, font ? font : TextFont(object->text));
  if (measured < 0) return 0;
  width = measured;
  return 1;
}

void CKorvixInfoBarEx::ClearAllString(int redraw) {
  for (auto& object : m_objects)
    if (object->style == eObjectText) object->text.strText.Empty();
  if (redraw && GetSafeHwnd()) Invalidate(FALSE);
}

// ---- buttons ----

void CKorvixInfoBarEx::AddDrawBtn(int id, int width, int group, CKorvixDrawButton::EBTNShapeType shape,
                                  CKorvixDrawButton::ButtonBKTextStyle style, const CString& pictureName, int frames,
                                  const CString& caption, EObjectAlignFormat align, UINT flags) {
  if (Find(id) || !GetSafeHwnd()) return;
  auto button = std::make_unique<CKorvixDrawButton>();
  if (!button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(id))) return;
  button->SetGroupIndex(group);
  button->SetBTNShapeType(shape);
  button->SetBTNStyle(style);
  button->SetPngBtnFileName(pictureName);
  button->SetPngAnimationNum(frames);
  button->SetTextString(caption);
  AddObject(id, eObjectButton, width, align)->button = std::move(button);
}

void CKorvixInfoBarEx::AddDrawBtn(int id, int width, int group, CKorvixDrawButton::EBTNShapeType shape,
                                  const CString& caption, EObjectAlignFormat align, UINT flags, COLORREF textColor) {
  if (Find(id) || !GetSafeHwnd()) return;
  AddDrawBtn(id, width, group, shape, CKorvixDrawButton::eStyleText, CString(), 0, caption, align, flags);
  if (CKorvixDrawButton* button = GetButtonPointer(id)) button->SetTextColor(textColor);
}

void CKorvixInfoBarEx::SetBtnChoiced(int id, int group) {
  for (auto& object : m_objects) {
    if (!object->button) continue;
    CKorvixDrawButton& button = *object->button;
    if (group == -1) {
      if (object->id != id) continue;
      button.SetIsChoiced(TRUE);
    } else if (button.GetGroupIndex() == group) {
      button.SetIsChoiced(object->id == id);
    } else {
      continue;
    }
    // The chosen one of a group shows pressed: its picture follows the choice, not the mouse.
    button.SetPngChangePicMode(CKorvixDrawButton::ePicFollowChoice);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

CKorvixDrawButton* CKorvixInfoBarEx::GetButtonPointer(int id) const {
  SObject* object = Find(id);
  return object ? object->button.get() : nullptr;
}

LRESULT CKorvixInfoBarEx::OnButtonClick(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam);
  const int group = static_cast<int>(lParam);
  if (!GetButtonPointer(id)) return 0;
  if (group != -1) SetBtnChoiced(id, group);
  Invalidate(FALSE);
  NotifyParent(WM_KORVIX_INFOBAR_BUTTON, wParam, lParam);
  return 1;
}

LRESULT CKorvixInfoBarEx::OnButtonRedraw(WPARAM, LPARAM lParam) {
  if (const RECT* rect = reinterpret_cast<const RECT*>(lParam))
    InvalidateRect(rect, FALSE);
  else
    Invalidate(FALSE);
  return 1;
}

// ---- combo boxes ----

void CKorvixInfoBarEx::AddDrawCombobox(int curSel, int id, const std::deque<CString>& items, int width,
                                       EObjectAlignFormat align, int dropDownList,
                                       CKorvixComboxListctrl::EListStyle listStyle, int numbered) {
  if (Find(id) || !GetSafeHwnd()) return;
  auto combo = std::make_unique<CKorvixDrawCombobox>();
  if (!combo->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(id))) return;
  combo->SetIsDownList(dropDownList);
  combo->SeListStyleMode(listStyle);
  combo->SetSelectList(items, numbered);
  CKorvixDrawCombobox* created = combo.get();
  AddObject(id, eObjectCombobox, width, align)->combo = std::move(combo);
  // A valid first selection is announced like any other.
  created->SetCurSelect(curSel, 1);
}

void CKorvixInfoBarEx::SetComboboxNameList(int id, const std::deque<CString>& items, int numbered) {
  if (CKorvixDrawCombobox* combo = GetComboxPointer(id)) {
    combo->SetSelectList(items, numbered);
    combo->Invalidate(FALSE);
  }
}

void CKorvixInfoBarEx::SetComboboxCurSelect(int id, int index) {
  CKorvixDrawCombobox* combo = GetComboxPointer(id);
  if (!combo || !combo->SetCurSelect(index, 1)) return;
  combo->Invalidate(FALSE);
}

int CKorvixInfoBarEx::GetComboboxCurSelected(int id) const {
  CKorvixDrawCombobox* combo = GetComboxPointer(id);
  int index = -1;
  if (!combo || !combo->GetCurSelect(index)) return -1;
  return index;
}

void CKorvixInfoBarEx::GetComboboxItemName(int id, int index, CString& text) const {
  CKorvixDrawCombobox* combo = GetComboxPointer(id);
  text = combo ? combo->GetItemName(index) : CString();
}

CKorvixDrawCombobox* CKorvixInfoBarEx::GetComboxPointer(int id) const {
  SObject* object = Find(id);
  return object ? object->combo.get() : nullptr;
}

void CKorvixInfoBarEx::ShowComboBoxList(int id) {
  SObject* object = Find(id);
  if (!object || !object->combo || object->hidden) return;
  object->combo->ShowDropDownChoice(-1);
}

void CKorvixInfoBarEx::ShowComboBoxListByOrder() {
  std::vector<SObject*> combos;
  for (auto& object : m_objects)
    if (object->combo) combos.push_back(object.get());
  if (combos.empty()) return;
  for (SObject* object : combos) object->combo->DeleteDropDownDlg();
  if (m_nNextComboInTurn >= static_cast<int>(combos.size())) m_nNextComboInTurn = 0;
  combos[static_cast<size_t>(m_nNextComboInTurn)]->combo->ShowDropDownChoice(-1);
  ++m_nNextComboInTurn;
}

LRESULT CKorvixInfoBarEx::OnComboSelSet(WPARAM wParam, LPARAM lParam) {
  NotifyParent(WM_KORVIX_INFOBAR_COMBO, wParam, lParam);
  return 1;
}

LRESULT CKorvixInfoBarEx::OnComboItemClick(WPARAM wParam, LPARAM lParam) {
  CKorvixDrawCombobox* combo = GetComboxPointer(static_cast<int>(wParam));
  if (!combo || lParam < 0 || lParam >= combo->GetItemCount()) return 0;
  NotifyParent(WM_KORVIX_INFOBAR_COMBO_SELECT, wParam, lParam);
  return 1;
}

LRESULT CKorvixInfoBarEx::OnComboClick(WPARAM wParam, LPARAM) {
  NotifyParent(WM_KORVIX_INFOBAR_EDIT_CLICK, wParam, 0);
  return 1;
}

// ---- edits ----

void CKorvixInfoBarEx::AddVeskEdit(int id, int width, const CString& text, EObjectAlignFormat align, COLORREF bkColor,
                                   COLORREF textColor, int flags) {
  if (Find(id) || !GetSafeHwnd()) return;
  auto edit = std::make_unique<CVeskEdit>();
  if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, static_cast<UINT>(id))) return;
  edit->SetBkColor(bkColor);
  edit->SetTextColor(textColor);
  if (CKorvixFontHolder* holder = InfoBarFontHolder())
    if (CFont* font = holder->GetFont()) edit->SetFont(font);
  edit->SetWindowText(text);
  AddObject(id, eObjectEdit, width, align)->edit = std::move(edit);
}

CVeskEdit* CKorvixInfoBarEx::GetVeskEditPointer(int id) const {
  SObject* object = Find(id);
  return object ? object->edit.get() : nullptr;
}

LRESULT CKorvixInfoBarEx::OnEditKey(WPARAM wParam, LPARAM lParam) {
  NotifyParent(WM_KORVIX_INFOBAR_EDIT_KEY, wParam, lParam);
  return 1;
}

LRESULT CKorvixInfoBarEx::OnEditClick(WPARAM wParam, LPARAM) {
  NotifyParent(WM_KORVIX_INFOBAR_EDIT_CLICK, wParam, 0);
  return 1;
}

// ---- price display ----

void CKorvixInfoBarEx::AddPriceDisplay(int id, int width, EObjectAlignFormat align) {
  if (Find(id) || !GetSafeHwnd()) return;
  auto price = std::make_unique<CVeskPriceDisplay>();
  if (!price->Create(nullptr, "price", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(id))) return;
  price->InitDisplayField();
  if (m_uPriceCommodity != 0xFFFFFFFFu) price->SetCommodityId(m_uPriceCommodity);
  AddObject(id, eObjectPriceDisplay, width, align)->price = std::move(price);
}

void CKorvixInfoBarEx::SetPriceMode(int mode) {
  for (auto& object : m_objects)
    if (object->price) object->price->SetPriceMode(static_cast<CVeskPriceDisplay::EPriceMode>(mode));
}

void CKorvixInfoBarEx::SetPriceDisplayCommodityId(UINT commodityId) {
  m_uPriceCommodity = commodityId;
  for (auto& object : m_objects)
    if (object->price) object->price->SetCommodityId(commodityId);
}

// ---- technical-analysis tool bar ----

void CKorvixInfoBarEx::AddTAToolBar(int id, int width, EObjectAlignFormat align, int toolStyle) {
  if (Find(id) || !GetSafeHwnd()) return;
  auto toolBar = std::make_unique<CKorvixTAToolBar>();
  if (!toolBar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(id))) return;
  toolBar->SetToolStyle(static_cast<CKorvixTAToolBar::ETOOLSTYLE>(toolStyle));
  AddObject(id, eObjectTAToolBar, width, align)->taToolBar = std::move(toolBar);
}

CKorvixTAToolBar* CKorvixInfoBarEx::GetTAToolBar(int id) const {
  SObject* object = Find(id);
  return object ? object->taToolBar.get() : nullptr;
}

void CKorvixInfoBarEx::SetPriceSetIsT2Product(int t2) {
  for (auto& object : m_objects)
    if (object->price) object->price->SetIsT2Product(t2);
}

// ---- layout ----

void CKorvixInfoBarEx::ModifyObjectWidth(int id, int width, UINT) {
  if (SObject* object = Find(id)) object->width = width;
}

void CKorvixInfoBarEx::SetCtrlHide(int id, int hide) {
  if (SObject* object = Find(id)) object->hidden = hide != 0;
}

CRect CKorvixInfoBarEx::GetObjectRect(int id) const {
  SObject* object = Find(id);
  return object && !object->hidden ? object->rect : CRect(0, 0, 0, 0);
}

void CKorvixInfoBarEx::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int top = client.top + 1;
  const int bottom = client.bottom - 1;
  int left = client.left + kObjectGap;
  int right = client.right - kObjectGap;
  for (auto& object : m_objects) object->rect.SetRectEmpty();
  for (auto& object : m_objects) {
    if (object->hidden || object->align != eAlignLeft) continue;
    object->rect.SetRect(left, top, left + object->width, bottom);
    left += object->width + kObjectGap;
  }
  for (auto& object : m_objects) {
    if (object->hidden || object->align != eAlignRight) continue;
    object->rect.SetRect(right - object->width, top, right, bottom);
    right -= object->width + kObjectGap;
  }
  // Centred objects sit side by side in the middle, pushed right off the left-packed ones.
  int centredWidth = 0;
  for (auto& object : m_objects)
    if (!object->hidden && object->align == eAlignCenter) centredWidth += object->width + kObjectGap;
  if (centredWidth > 0) {
    centredWidth -= kObjectGap;
    int x = client.left + (client.Width() - centredWidth) / 2;
    if (x < left) x = left;
    for (auto& object : m_objects) {
      if (object->hidden || object->align != eAlignCenter) continue;
      object->rect.SetRect(x, top, x + object->width, bottom);
      x += object->width + kObjectGap;
      left = x;
    }
  }
  // Spread objects share what is left between the two packs, each centred in its share.
  std::vector<SObject*> spread;
  for (auto& object : m_objects)
    if (!object->hidden && object->align == eAlignSpread) spread.push_back(object.get());
  if (!spread.empty()) {
    const int share = (right - left) / static_cast<int>(spread.size());
    for (size_t i = 0; i < spread.size(); ++i) {
      const int x = left + static_cast<int>(i) * share + (share - spread[i]->width) / 2;
      spread[i]->rect.SetRect(x, top, x + spread[i]->width, bottom);
    }
  }
  for (auto& object : m_objects)
    if (object->button) object->button->MoveBtnPos(object->rect);
}

void CKorvixInfoBarEx::AdjustObjPosition() {
  RecalcLayout();
  for (auto& object : m_objects) {
    CWnd* window = object->Window();
    if (!window || !window->GetSafeHwnd()) continue;
    if (object->hidden || object->rect.IsRectEmpty()) {
      window->ShowWindow(SW_HIDE);
      continue;
    }
    window->MoveWindow(object->rect, FALSE);
    window->ShowWindow(SW_SHOW);
  }
}

void CKorvixInfoBarEx::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  AdjustObjPosition();
  Invalidate(FALSE);
}

// ---- painting ----

BOOL CKorvixInfoBarEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixInfoBarEx::PaintBackground(CDC& dc, const CRect& client) {
  const int middle = client.top + client.Height() / 2;
  CRect upper(client.left, client.top, client.right, middle);
  CRect lower(client.left, middle, client.right, client.bottom);
  switch (m_eBkStyle) {
    case eBkGradient:
      VeskUtility::GradientColor(&dc, client, m_crLower, m_crUpper, CRect(0, 0, 0, 0), 1);
      break;
    case eBkTopHalfGradient:
      VeskUtility::GradientColor(&dc, upper, m_crLower, m_crUpper, CRect(0, 0, 0, 0), 1);
      dc.FillSolidRect(lower, m_crLower);
      break;
    case eBkPartingLine: {
      dc.FillSolidRect(client, m_crLower);
      const int y = m_bDepartLineUp ? client.top : client.bottom - 1;
      dc.FillSolidRect(CRect(client.left, y, client.right, y + 1), m_crEdge);
      return;
    }
    case eBkTwoHalves:
    default:
      dc.FillSolidRect(upper, m_crUpper);
      dc.FillSolidRect(lower, m_crLower);
      break;
  }
  if (m_bDrawEdge) dc.Draw3dRect(client, m_crEdge, m_crEdge);
}

void CKorvixInfoBarEx::PaintText(CDC& dc, const SObject& object) {
  const StringData& data = object.text;
  CRect cell = object.rect;
  if (data.eBkStyle == eTextBkSolid) {
    dc.FillSolidRect(cell, data.crBk);
  } else if (data.eBkStyle == eTextBkGradient) {
    VeskUtility::GradientColor(&dc, cell, data.crGradientEnd, data.crGradientStart, CRect(0, 0, 0, 0), data.nGradientMode);
  }
  CFont* font = TextFont(data);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetTextColor(data.crText);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(data.strText, &cell, data.nFormat);
  if (old) dc.SelectObject(old);
}

void CKorvixInfoBarEx::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  RecalcLayout();
  CVeskMemDC dc(paint, &client);
  PaintBackground(dc, client);
  for (auto& object : m_objects) {
    if (object->hidden || object->rect.IsRectEmpty()) continue;
    if (object->style == eObjectText) PaintText(dc, *object);
    if (object->button) object->button->PaintBtn(dc);
  }
}

void CKorvixInfoBarEx::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (parent && ::IsWindow(parent->m_hWnd)) parent->SendMessage(message, wParam, lParam);
}
