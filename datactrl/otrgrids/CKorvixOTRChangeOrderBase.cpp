#include "CKorvixOTRChangeOrderBase.h"

#include "CKorvixFadeMessageDlg.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNAMIC(CKorvixOTRChangeOrderBase, CKorvixOTRSortedGrid)

BEGIN_MESSAGE_MAP(CKorvixOTRChangeOrderBase, CKorvixOTRSortedGrid)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY(HDN_ITEMCLICKA, 0, OnHdnItemclick)
  ON_NOTIFY(HDN_ITEMCLICKW, 0, OnHdnItemclick)
END_MESSAGE_MAP()

CKorvixOTRChangeOrderBase::CKorvixOTRChangeOrderBase(const SOTRAccountEntryRow& entryRow)
    : CKorvixOTRSortedGrid(-1, 0), m_entry(entryRow, *this), m_nShowMode(entryRow.startShowMode) {}

CKorvixOTRChangeOrderBase::~CKorvixOTRChangeOrderBase() { DestroyFadeMessage(); }

void CKorvixOTRChangeOrderBase::GetQueryAcc(CString& account, ENQueryAccState& state) const {
  int value = 0;
  m_entry.GetQueryAcc(account, value);
  state = static_cast<ENQueryAccState>(value);
}

void CKorvixOTRChangeOrderBase::Notify(int wParam) {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (parent) parent->SendMessage(WM_KORVIX_OTR_ACCOUNT_INFO, static_cast<WPARAM>(wParam), 0);
}

void CKorvixOTRChangeOrderBase::BuildColumns(const std::deque<SColumn>& columns, int fontBaseHeader,
                                             bool headerCheckBox) {
  ResetColumns(columns);
  if (headerCheckBox) AddHeaderCheckItem(0, 0, 0);
  GetColumnsName(m_dqColumnName);
  m_nSortCol = 0;
  m_nSortDir = 1;
  SetFontBaseHeaderIndex(fontBaseHeader);
}

int CKorvixOTRChangeOrderBase::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixOTRSortedGrid::OnCreate(create) == -1) return -1;
  // The colours of the scheme in use when the window is made.
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()) {
    m_clrBack = palette->GetLayoutColor(4);
    m_clrText = palette->GetLayoutColor(5);
    m_clrAccent = palette->GetColor(298);
    m_clrKindBox = palette->GetColor(318);
  }
  return 0;
}

void CKorvixOTRChangeOrderBase::OnDestroy() {
  m_entry.OnDestroy();
  DestroyFadeMessage();
  CVeskListCtrl::OnDestroy();
}

void CKorvixOTRChangeOrderBase::DestroyFadeMessage() {
  delete m_pFadeMsgDlg;
  m_pFadeMsgDlg = nullptr;
}

void CKorvixOTRChangeOrderBase::ShowMyMessage(const CString& text, UINT value) {
  DestroyFadeMessage();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_pFadeMsgDlg = new CKorvixFadeMessageDlg(this, client, text, value);
}

void CKorvixOTRChangeOrderBase::SetShowMode(int mode) {
  m_nShowMode = mode;
  RebuildShown();
  SortShown();
  SetDMItemCount(ShownCount());
  if (ShownCount() > 0) SetDMCurrentSelectItemNo(ShownCount() - 1);
  Repaint();
  Notify(0);
}

// ---- sorting ----------------------------------------------------------------------------

void CKorvixOTRChangeOrderBase::SortListdata(int column, int how) {
  if (!m_bSortEnable || column < 0) return;
  ClearColumnSortedSign();
  GetVeskHeader().RemoveAllColumnBkColor();
  ApplySort(column, how);
}

void CKorvixOTRChangeOrderBase::SetSortedSetting(int column, int direction) {
  if (column >= 0 && column < static_cast<int>(m_dqColumnName.size())) SortListdata(column, direction);
}

void CKorvixOTRChangeOrderBase::OnHdnItemclick(NMHDR* notify, LRESULT* result) {
  const int column = reinterpret_cast<const NMHEADER*>(notify)->iItem;
  if (column < 0 || HeaderClickTaken(column)) return;
  *result = 0;
  if (!m_bSortEnable) return;
  // One direction counter for every column: a click moves it on and wraps to the unsorted order.
  ClearColumnSortedSign();
  GetVeskHeader().RemoveAllColumnBkColor();
  ApplySort(column, 3);
}

// ---- focus order --------------------------------------------------------------------------

int CKorvixOTRChangeOrderBase::GetFocusOrderIndex() {
  if (m_strFocusOrder.IsEmpty()) return 0;
  const std::string text = m_strFocusOrder.GetString();
  m_strFocusOrder.Empty();
  const size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return 0;
  const CString account(text.substr(0, first).c_str()), orderNo(text.substr(first + 1, second - first - 1).c_str()),
      symbol(text.substr(second + 1).c_str());
  if (account.IsEmpty() || orderNo.IsEmpty() || symbol.IsEmpty()) return 0;
  for (int row = 0; row < ShownCount(); ++row) {
    CString a, o, s;
    if (FocusKeyOf(row, a, o, s) && a == account && o == orderNo && s == symbol) {
      SetDMCurrentSelectItemNo(row);
      return 1;
    }
  }
  return 0;
}
