#include "CKorvixOptionMarginExcePanel.h"

#include <iterator>

#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskEditControls.h"
#include "platform/WindowApi.h"

namespace {

const OptionAnalysisRow kMarginRow{"F6_OptionMarginIndex", 0, 30, false, false, false};

constexpr OptionAnalysisColumn kMarginColumns[] = {{0, 2, 8}, {3, 0, 8}, {15, 1, 8}, {15, 10, 10}, {15, 11, 10}};

// Per unit: its caption and the most digits the box takes.
struct MarginUnit {
  const char* caption;
  int digits;
};
constexpr MarginUnit kMarginUnits[] = {{"單位:口", 3}, {"單位:元", 10}};

// The typed number, whole: at most ten digits fit a 64-bit value; anything else is 0.
int64_t MarginQuantityOf(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > 18) return 0;
  int64_t value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOptionMarginExcePanel, CKorvixOptionAnalysisBase)

BEGIN_MESSAGE_MAP(CKorvixOptionMarginExcePanel, CKorvixOptionAnalysisBase)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnMarginInfoBarCombo)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnComputeButton)
  ON_MESSAGE(WM_KORVIX_INFOBAR_EDIT_KEY, OnEditKey)
  ON_MESSAGE(WM_KORVIX_INFOBAR_EDIT_CLICK, OnEditClick)
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CKorvixOptionMarginExcePanel::CKorvixOptionMarginExcePanel() : CKorvixOptionAnalysisBase(kMarginRow) {}

bool CKorvixOptionMarginExcePanel::CreateStrip(const CRect& rect) {
  if (!m_priceDisplay.Create(AfxRegisterWndClass(0), "IndexDisplay", WS_CHILD | WS_VISIBLE, rect, this, 0)) return false;
  m_priceDisplay.InitDisplayField();
  return true;
}

void CKorvixOptionMarginExcePanel::InitReportColumns() {
  SetReportColumns(kMarginColumns, std::size(kMarginColumns));
  m_report.SetDislMode(1);
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (CFont* font = holder ? holder->GetFont() : nullptr) {
    const WPARAM handle = reinterpret_cast<WPARAM>(font->GetSafeHandle());
    m_priceDisplay.SendMessage(WM_SETFONT, handle, 1);
    m_report.SendMessage(WM_SETFONT, handle, 1);
  }
}

CVeskEdit* CKorvixOptionMarginExcePanel::GetQuantityEdit() const { return m_infoBar.GetVeskEditPointer(kQuantityEditId); }

void CKorvixOptionMarginExcePanel::InitInfoBar(const CString& title) {
  using Bar = CKorvixInfoBarEx;
  AddProductAndMonthLists(230, 120);
  m_infoBar.AddDrawCombobox(m_selectedUnit, kUnitBoxId, m_unitNames, 80, Bar::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AddVeskEdit(kQuantityEditId, 120, m_quantityText, Bar::eAlignLeft, PanelPaletteColor(177),
                        PanelPaletteColor(298), ES_NUMBER);
  if (CVeskEdit* edit = GetQuantityEdit()) edit->ModifyStyle(0, ES_NUMBER);
  m_infoBar.AddDrawText(kUnitCaptionId, 60, kMarginUnits[0].caption, PanelPaletteColor(306), DT_CENTER, Bar::eAlignLeft,
                        Bar::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.AddDrawBtn(kComputeButtonId, 60, 0, CKorvixDrawButton::eShapeRoundRect, CKorvixDrawButton::eStylePicture,
                       "Compute", 1, CString(), Bar::eAlignLeft, 0);
  m_infoBar.SetBKStyle(Bar::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  m_infoBar.AddDrawText(kTitleCellId, 300, title, PanelPaletteColor(306), DT_CENTER, Bar::eAlignLeft, Bar::eTextBkNone,
                        PanelPaletteColor(177));
  RedrawBarAndStrip();
  if (!LoadSelection()) {
    SelectProduct(m_choice.selectedProduct);
    if (m_choice.selectedMonth >= 0) SelectMonth(m_choice.selectedMonth);
    SelectUnit(m_selectedUnit);
  }
  if (CVeskEdit* edit = GetQuantityEdit()) edit->SetWindowText(m_quantityText);
  ApplyQuantity();
  SetTimer(kFocusTimer, 1, nullptr);
}

int CKorvixOptionMarginExcePanel::LoadSelection() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const int product = settings.GetInt("SectorSel", m_row.defaultSelection, m_row.section);
  const int month = settings.GetInt("MonthCurSel", m_row.defaultSelection, m_row.section);
  const int unit = settings.GetInt("IndexCurSel", 0, m_row.section);
  m_quantityText = settings.GetString("VolumeMony", "1", m_row.section);
  m_report.SetSortedType(static_cast<DWORD>(settings.GetInt("SortedType", 1, "F6_Option")));
  if (!SelectProduct(product)) return 0;
  if (month >= 0 && !SelectMonth(month)) return 0;
  if (month < 0) return 0;
  return SelectUnit(unit);
}

void CKorvixOptionMarginExcePanel::SaveSelection() {
  CKorvixOptionAnalysisBase::SaveSelection();
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_selectedUnit, "IndexCurSel", m_row.section);
  settings.SetString(m_quantityText, "VolumeMony", m_row.section);
}

int CKorvixOptionMarginExcePanel::SelectUnit(int unit) {
  if (unit < 0 || unit > 1) return 0;
  m_selectedUnit = unit;
  const MarginUnit& row = kMarginUnits[unit];
  if (CVeskEdit* edit = GetQuantityEdit()) edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(row.digits), 0);
  m_infoBar.SetComboboxCurSelect(kUnitBoxId, unit);
  m_infoBar.ModifyStringData(kUnitCaptionId,
                             CKorvixInfoBarEx::StringData(row.caption, PanelPaletteColor(306), DT_CENTER,
                                                          CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177)));
  RedrawBarAndStrip();
  return 1;
}

void CKorvixOptionMarginExcePanel::ApplyQuantity() {
  if (CVeskEdit* edit = GetQuantityEdit()) edit->GetWindowText(m_quantityText);
  const int64_t quantity = MarginQuantityOf(m_quantityText);
  if (quantity <= 0) return;
  m_report.SetExcelMode(m_selectedUnit);
  m_report.SetExcelUnit(quantity);
  m_appliedQuantity = quantity;
  m_report.InvalidateOptionReport();
}

void CKorvixOptionMarginExcePanel::OnProductChosen(const CVeskCommodity* first) {
  m_priceDisplay.ClearCommodityInfo();
  // The report's theoretical prices need the underlying's volatility as much as the value
  // kind's: without it they stand on none (a put out of the money worth nothing).
  PrepareUnderlyingVolatility(first);
}

void CKorvixOptionMarginExcePanel::OnMonthChosen(uint32_t underlying, const CString&) {
  m_priceDisplay.SetCommodityId(underlying);
}

LRESULT CKorvixOptionMarginExcePanel::OnComputeButton(WPARAM, LPARAM) {
  ApplyQuantity();
  return 1;
}

LRESULT CKorvixOptionMarginExcePanel::OnMarginInfoBarCombo(WPARAM id, LPARAM position) {
  OnInfoBarCombo(id, position);
  if (id == kUnitBoxId) SelectUnit(static_cast<int>(position));
  ApplyQuantity();
  return 1;
}

LRESULT CKorvixOptionMarginExcePanel::OnEditKey(WPARAM id, LPARAM key) {
  if (id == static_cast<WPARAM>(kQuantityEditId) && key == 13) ApplyQuantity();
  return 1;
}

LRESULT CKorvixOptionMarginExcePanel::OnEditClick(WPARAM id, LPARAM) {
  if (id != static_cast<WPARAM>(kQuantityEditId)) return 0;
  if (CVeskEdit* edit = GetQuantityEdit()) {
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    m_report.SetFocus();
    edit->SetFocus();
  }
  return 1;
}

void CKorvixOptionMarginExcePanel::OnSetFocus(CWnd* old) {
  CKorvixAutoLayoutBaseView::OnSetFocus(old);
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}
