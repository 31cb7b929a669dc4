#include "CKorvixIntPanels.h"

#include "CQuoteDisplayShell.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"

namespace {

COLORREF IntPanelColor(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : RGB(0, 0, 0);
}

bool FromReport(WPARAM wParam, WORD code) {
  return LOWORD(wParam) == static_cast<WORD>(CKorvixIntPanelBase::kReportId) && HIWORD(wParam) == code;
}

}  // namespace

// ======== the shared panel ========

BEGIN_MESSAGE_MAP(CKorvixIntPanelBase, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnBarButton)
END_MESSAGE_MAP()

BOOL CKorvixIntPanelBase::CreatePanel(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), m_look.windowName, style, rect, parent, id);
}

int CKorvixIntPanelBase::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_bar.Create(WS_CHILD | WS_VISIBLE, none, this, static_cast<UINT>(kBarId)) || !CreateReport()) return -1;
  m_bar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_bar.SetTitleBarBkColor(IntPanelColor(177), IntPanelColor(177), IntPanelColor(177));
  m_bar.SetIsDepartLineUp(1);
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  m_bar.AddDrawText(kTitleId, m_look.titleWidth, m_look.title, IntPanelColor(306), centred,
                    CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, IntPanelColor(177));
  m_bar.AddDrawText(kPageId, m_look.pageWidth, "", IntPanelColor(306), DT_VCENTER | DT_SINGLELINE,
                    CKorvixInfoBarEx::eAlignLeft, CKorvixInfoBarEx::eTextBkNone, IntPanelColor(177));
  m_bar.AddDrawBtn(kNextId, 40, 0, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture, "NextPageEx",
                   2, "", CKorvixInfoBarEx::eAlignRight, 0);
  m_bar.AddDrawBtn(kPriorId, 40, 0, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture, "PrePageEx",
                   2, "", CKorvixInfoBarEx::eAlignRight, 0);
  CKorvixListCtrl& report = Report();
  CKorvixINTReport* index = dynamic_cast<CKorvixINTReport*>(&report);
  CKorvixIntProductRpt* product = dynamic_cast<CKorvixIntProductRpt*>(&report);
  const int level = index ? index->GetListFontLevel() : product ? product->GetListFontLevel() : 12;
  if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level))) report.SetKorvixFont(*font);
  report.SetBorderColor(IntPanelColor(300));
  report.SetEdgeLineMask(m_look.edgeMask);
  if (product) {
    const int width = m_bar.GetStringCtrlWidth(kTitleId);
    if (width != 0) m_bar.ModifyObjectWidth(kTitleId, width, 1);
  }
  return 0;
}

void CKorvixIntPanelBase::OnDestroy() {
  if (Report().GetSafeHwnd()) Report().DestroyWindow();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixIntPanelBase::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || client.Width() != cx || client.Height() != cy) return;
  m_bar.MoveWindow(0, 0, cx, kBarHeight, TRUE);
  Report().MoveWindow(0, kBarHeight, cx, cy - kBarHeight, TRUE);
  OnReportPageChanged();
}

BOOL CKorvixIntPanelBase::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixIntPanelBase::OnBarButton(WPARAM wParam, LPARAM) {
  const int button = static_cast<int>(wParam);
  if (button == kNextId) Report().MoveToNextPage();
  else if (button == kPriorId) Report().MoveToPriorPage();
  return 1;
}

void CKorvixIntPanelBase::WritePageText(const CString& text, bool fitWidth) {
  if (!m_bar.GetSafeHwnd()) return;
  m_bar.ModifyStringText(kPageId, text, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  if (fitWidth) {
    const int width = m_bar.GetStringCtrlWidth(kPageId);
    if (width != 0) m_bar.ModifyObjectWidth(kPageId, width, 1);
  }
  m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

CString CKorvixIntPanelBase::GetPageText() const {
  CString text;
  m_bar.GetStringText(kPageId, text);
  return text;
}

// ======== the index panel ========

IMPLEMENT_DYNAMIC(CKorvixIntIdxPanel, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixIntIdxPanel, CKorvixIntReportPanel<CKorvixINTReport>)
  ON_MESSAGE(WM_KORVIX_INT_REPORT_FONT, OnReportFont)
END_MESSAGE_MAP()

CKorvixIntIdxPanel::CKorvixIntIdxPanel()
    : CKorvixIntReportPanel({"KorvixIntIdxPanel", "《國際股市指數》", 300, 300, 4}) {}

void CKorvixIntIdxPanel::InitCommodityID() {
  m_commodities.clear();
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(23);
  if (count == 0) return;
  std::vector<uint32_t> ids(count);
  ids.resize(VeskDataLib::GetMarketGroupCommodityIDRange(23, 0, ids.data(), count));
  m_commodities.assign(ids.begin(), ids.end());
}

void CKorvixIntIdxPanel::SetINTCommodityID() {
  InitCommodityID();
  m_report.SetCommodityByList(m_commodities);
  OnReportPageChanged();
}

void CKorvixIntIdxPanel::SetDisplyStyle(CKorvixINTReport::enDisplyStyle style) {
  m_report.SetDisplyStyle(style);
  OnReportPageChanged();
}

CFont* CKorvixIntIdxPanel::GetReportFont() {
  return m_report.GetSafeHwnd() ? CFont::FromHandle(reinterpret_cast<HFONT>(m_report.SendMessage(WM_GETFONT))) : nullptr;
}

void CKorvixIntIdxPanel::OnReportPageChanged() {
  CString text;
  text.Format("Page : %d / %d", m_report.GetDMCurrentPageNo() + 1, m_report.GetDMTotalPageCount());
  WritePageText(text, false);
}

BOOL CKorvixIntIdxPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  if (FromReport(wParam, CKorvixListCtrl::eNotifyPageChanged)) {
    OnReportPageChanged();
    return TRUE;
  }
  if (FromReport(wParam, CKorvixListCtrl::eNotifyDblClick)) {
    if (parent) parent->SendMessage(WM_KORVIX_INT_ITEM_DBLCLICK, 0, 0);
    return TRUE;
  }
  if (FromReport(wParam, CKorvixListCtrl::eNotifyItemChanged)) {
    if (parent) parent->SendMessage(WM_KORVIX_INT_ITEM_CHANGED, 0, 0);
    return TRUE;
  }
  return CKorvixIntPanelBase::OnCommand(wParam, lParam);
}

LRESULT CKorvixIntIdxPanel::OnReportFont(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_INT_REPORT_FONT, wParam, lParam);
  return 0;
}

// ======== the product panel ========

IMPLEMENT_DYNAMIC(CKorvixIntProductPanel, CKorvixControlWnd)

CKorvixIntProductPanel::CKorvixIntProductPanel()
    : CKorvixIntReportPanel({"KorvixIntProductPane", "《現貨商品》", 115, 40, 1}) {}

void CKorvixIntProductPanel::InitCommodityID() {
  m_commodities.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(22, 2);
  for (uint32_t i = 0; i < count; ++i) m_commodities.push_back(VeskDataLib::GetSectorGroupCommodityID(22, 2, i));
}

void CKorvixIntProductPanel::SetABULACommodityID() {
  InitCommodityID();
  m_report.SetCommodityByList(m_commodities);
  m_report.SetDisplayType(CKorvixINTReportBase::eDisplay0, 22);
  OnReportPageChanged();
}

void CKorvixIntProductPanel::SetKorvixFont(CFont& font) {
  if (m_report.GetAutoFontSize()) return;
  m_report.SetKorvixFont(font);
  OnReportPageChanged();
}

void CKorvixIntProductPanel::OnReportPageChanged() {
  CString text;
  text.Format("%d / %d", m_report.GetDMCurrentPageNo() + 1, m_report.GetDMTotalPageCount());
  WritePageText(text, true);
}

BOOL CKorvixIntProductPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (FromReport(wParam, CKorvixListCtrl::eNotifyPageChanged)) {
    OnReportPageChanged();
    return TRUE;
  }
  return CKorvixIntPanelBase::OnCommand(wParam, lParam);
}
