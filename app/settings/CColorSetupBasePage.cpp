#include "CColorSetupBasePage.h"

#include "KorvixSettingsSheet.h"
#include "CLineFont.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "SettingsPage.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/WindowApi.h"

namespace {

constexpr COLORREF kNoColor = 0xFFFFFFFFu;
constexpr UINT kListBackEntry = 177;
constexpr UINT kListTextEntry = 176;

const DWORD kColorPageButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DLGITEMTEMPLATEEX_TABLE kColorPageItems[] = {
    {WC_LISTVIEW, "", CColorSetupBasePage::IDC_ITEMS, 7, 7, 160, 278,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0},
    {"Button", "文字", CColorSetupBasePage::IDC_RADIO_TEXT, 175, 7, 40, 10,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {"Button", "背景", CColorSetupBasePage::IDC_RADIO_BACK, 220, 7, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {"Static", "", CColorSetupBasePage::IDC_WHEEL, 175, 22, 149, 120, WS_VISIBLE | SS_NOTIFY, 0},
    {"Button", "文字預覽", static_cast<UINT>(-1), 175, 146, 149, 40, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "1234AaBb嵐碩鼎盈", CColorSetupBasePage::IDC_SAMPLE, 181, 158, 137, 22, WS_VISIBLE | BS_OWNERDRAW, 0},
    {"Button", "顏色預覽", static_cast<UINT>(-1), 175, 190, 149, 40, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "文字", CColorSetupBasePage::IDC_SWATCH_TEXT, 181, 202, 66, 22, WS_VISIBLE | BS_OWNERDRAW, 0},
    {"Button", "背景", CColorSetupBasePage::IDC_SWATCH_BACK, 252, 202, 66, 22, WS_VISIBLE | BS_OWNERDRAW, 0},
    {"Button", "更新", CColorSetupBasePage::IDC_UPDATE, 175, 240, 45, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", "回復預設", CColorSetupBasePage::IDC_DEFAULTS, 175, 262, 60, 14, kColorPageButton, 0},
    {"Button", "自訂RGB", CColorSetupBasePage::IDC_CUSTOM_RGB, 264, 262, 60, 14, kColorPageButton, 0},
};
const DLGTEMPLATE_TABLE kColorPageTemplate = SettingsPageTemplate("", kColorPageItems);

CVeskPalette* ColorPagePalette() {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  return pool.IsInitialized() ? pool.GetVeskPalette() : nullptr;
}

}  // namespace

const std::vector<SColorPageRow>& CColorSetupBasePage::ColorPageRows() {
  static const std::vector<SColorPageRow> rows = {
      {"CPriceStatusColorSetupPage", 124, "顏色::狀態顏色::價格狀態", {{0, 12}}},
      {"CInnerOuterVolumeColorSetupPage", 125, "顏色::狀態顏色::內外盤狀態", {{14, 24}}},
      {"CBidAskColorSetupPage", 126, "顏色::狀態顏色::委買委賣狀態", {{26, 28}}},
      {"CMarketTypeColorSetupPage", 109, "顏色::市場別", {{72, 114}}},
      {"CFieldColorSetupPage", 127, "顏色::欄位", {{186, 236}}},
      {"CSystemColorSetupPage", 129, "顏色::系統", {{238, 262}}},
      // 146 has no item of its own on this page.
      {"CWarningStockColorSetupPage", 110, "顏色::特殊股票", {{116, 132}, {134, 144}, {148, 158}}},
      {"COtrColorSetupPage", 201, "顏色::委成回", {{30, 62}}},
      {"CNotifyAccOtrColorSetupPage", 202, "顏色::警示帳號委成回", {{64, 70}}},
  };
  return rows;
}

const SColorPageRow* CColorSetupBasePage::FindColorPageRow(const char* className) {
  for (const SColorPageRow& row : ColorPageRows())
    if (CString(row.className) == className) return &row;
  return nullptr;
}

BEGIN_MESSAGE_MAP(CColorSetupBasePage, CPropertyPage)
  ON_BN_CLICKED(IDC_WHEEL, OnWheelClicked)
  ON_BN_CLICKED(IDC_UPDATE, OnUpdateItem)
  ON_BN_CLICKED(IDC_DEFAULTS, OnRestoreDefaults)
  ON_BN_CLICKED(IDC_CUSTOM_RGB, OnCustomRgb)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_ITEMS, OnItemChanged)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_ITEMS, OnCustomDrawList)
END_MESSAGE_MAP()

CColorSetupBasePage::CColorSetupBasePage(const SColorPageRow& row)
    : CPropertyPage(Platform::RegisterDialogTemplateOnce<CColorSetupBasePage>(kColorPageTemplate)),
      m_row(row),
      m_pendingText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_pendingBack(::GetSysColor(COLOR_BTNFACE)) {
  SetSettingsPageTitle(*this, row.caption);
}

void CColorSetupBasePage::DoDataExchange(CDataExchange* pDX) { CPropertyPage::DoDataExchange(pDX); }

BOOL CColorSetupBasePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_ITEMS, this);
  m_wheel.SubclassDlgItem(IDC_WHEEL, this);
  m_sample.SubclassDlgItem(IDC_SAMPLE, this);
  m_swatchText.SubclassDlgItem(IDC_SWATCH_TEXT, this);
  m_swatchBack.SubclassDlgItem(IDC_SWATCH_BACK, this);
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  CVeskFontHolder* fonts = pool.IsInitialized() ? pool.GetVeskFontHolder() : nullptr;
  if (fonts && fonts->GetFont()) m_sample.SetFont(fonts->GetFont());
  CheckRadioButton(IDC_RADIO_TEXT, IDC_RADIO_BACK, IDC_RADIO_TEXT);

  m_list.SetRedraw(FALSE);
  if (CVeskPalette* palette = ColorPagePalette()) {
    m_list.SetBkColor(palette->GetColor(kListBackEntry));
    m_list.SetTextBkColor(palette->GetColor(kListBackEntry));
    m_list.SetTextColor(palette->GetColor(kListTextEntry));
  }
  m_list.InsertColumn(0, "名稱", LVCFMT_LEFT);
  m_list.InsertColumn(1, "預覽", LVCFMT_LEFT);
  long width = 0;
  long height = 0;
  CFont* listFont = m_list.GetFont();
  CDC* dc = listFont ? m_list.GetDC() : nullptr;
  if (dc && CalcFontWidthHeight(&width, &height, listFont, dc) && width > 0) {
    m_list.SetColumnWidth(0, static_cast<int>(width * 12));
    m_list.SetColumnWidth(1, static_cast<int>(width * 8));
  } else {
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE);
  }
  if (dc) m_list.ReleaseDC(dc);
  m_list.SetRedraw(TRUE);

  for (const auto& run : m_row.runs)
    for (UINT entry = run.first; entry <= run.second; entry += 2) AddEntry(entry);
  return TRUE;
}

void CColorSetupBasePage::AddEntry(UINT entry) {
  CVeskPalette* palette = ColorPagePalette();
  if (!palette || entry + 1 >= CVeskPalette::GetCount() || (entry & 1u) || m_items.count(entry)) return;
  const SColorData* data = CVeskPalette::GetColorData(entry);
  const int row = m_list.InsertItem(m_list.GetItemCount(), data->m_strName);
  if (row < 0) return;
  m_list.SetItemData(row, entry);
  m_list.SetItemText(row, 1, data->m_strSample);
  m_items[entry] = Item{entry, 0, palette->GetColor(entry), palette->GetColor(entry + 1)};
  if (row == 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CColorSetupBasePage::ShowColors(COLORREF text, COLORREF back) {
  // The preview is what the next choice applies: both halves of it.
  if (text <= 0xFFFFFF) {
    m_pendingText = text;
    m_sample.SetTextColor(text);
    m_swatchText.ShowSwatch(text);
    if (m_swatchText.GetSafeHwnd()) m_swatchText.Invalidate();
  }
  if (back <= 0xFFFFFF) {
    m_pendingBack = back;
    m_sample.SetBkColor(back);
    m_swatchBack.ShowSwatch(back);
    if (m_swatchBack.GetSafeHwnd()) m_swatchBack.Invalidate();
  }
  if (m_sample.GetSafeHwnd()) m_sample.Invalidate();
}

void CColorSetupBasePage::ShowItem(UINT entry) {
  auto found = m_items.find(entry);
  if (found == m_items.end()) return;
  if (CWnd* back = GetDlgItem(IDC_RADIO_BACK)) back->EnableWindow(found->second.back != kNoColor);
  CheckRadioButton(IDC_RADIO_TEXT, IDC_RADIO_BACK, IDC_RADIO_TEXT);
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
  ShowColors(found->second.text, found->second.back);
}

int CColorSetupBasePage::SelectedRow() const {
  return m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CColorSetupBasePage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  if (change && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && change->iItem >= 0)
    ShowItem(static_cast<UINT>(m_list.GetItemData(change->iItem)));
  if (pResult) *pResult = 0;
}

void CColorSetupBasePage::TakeChosenColor(COLORREF color) {
  const int radio = GetCheckedRadioButton(IDC_RADIO_TEXT, IDC_RADIO_BACK);
  if (radio == 0 || color > 0xFFFFFF) return;
  ShowColors(radio == IDC_RADIO_TEXT ? color : kNoColor, radio == IDC_RADIO_BACK ? color : kNoColor);
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(TRUE);
  OnUpdateItem();
}

void CColorSetupBasePage::ChooseWheelColor(COLORREF color) { TakeChosenColor(color); }
void CColorSetupBasePage::ChooseCustomColor(COLORREF color) { TakeChosenColor(color); }

void CColorSetupBasePage::OnWheelClicked() {
  if (GetCheckedRadioButton(IDC_RADIO_TEXT, IDC_RADIO_BACK) == 0) return;
  POINT point{};
  ::GetCursorPos(&point);
  m_wheel.ScreenToClient(&point);
  ChooseWheelColor(m_wheel.GetRGB(point));
}

void CColorSetupBasePage::OnCustomRgb() {
  CColorDialog dialog(0, 0, this);
  if (dialog.DoModal() != IDOK) return;
  ChooseCustomColor(dialog.GetColor());
}

void CColorSetupBasePage::OnUpdateItem() {
  const int row = SelectedRow();
  if (row < 0) return;
  auto found = m_items.find(static_cast<UINT>(m_list.GetItemData(row)));
  if (found == m_items.end()) return;
  Item& item = found->second;
  if (item.back != kNoColor && item.back != m_pendingBack) {
    item.back = m_pendingBack;
    item.changed = 1;
  }
  if (item.text != m_pendingText) {
    item.text = m_pendingText;
    item.changed = 1;
  }
  m_changed |= item.changed;
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
  m_list.RedrawItems(row, row);
}

void CColorSetupBasePage::OnRestoreDefaults() {
  CVeskPalette* palette = ColorPagePalette();
  if (!palette) return;
  for (auto& [entry, item] : m_items) {
    const COLORREF text = palette->GetDefaultColor(entry);
    const COLORREF back = palette->GetDefaultColor(entry + 1);
    if (item.text != text || item.back != back) {
      item.changed = 1;
      m_changed = 1;
    }
    item.text = text;
    item.back = back;
  }
  m_list.Invalidate();
  const int row = SelectedRow();
  if (row >= 0) ShowItem(static_cast<UINT>(m_list.GetItemData(row)));
  if (CWnd* update = GetDlgItem(IDC_UPDATE)) update->EnableWindow(FALSE);
}

void CColorSetupBasePage::OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (!draw) return;
  const DWORD stage = draw->nmcd.dwDrawStage;
  if (stage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
  } else if (stage == CDDS_ITEMPREPAINT) {
    *pResult = CDRF_NOTIFYSUBITEMDRAW;
  } else if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
    CVeskPalette* palette = ColorPagePalette();
    COLORREF text = palette ? palette->GetColor(kListTextEntry) : draw->clrText;
    COLORREF back = palette ? palette->GetColor(kListBackEntry) : draw->clrTextBk;
    if (draw->iSubItem == 1) {
      auto found = m_items.find(static_cast<UINT>(draw->nmcd.lItemlParam));
      if (found != m_items.end()) {
        text = found->second.text;
        if (found->second.back != kNoColor) back = found->second.back;
      }
    }
    draw->clrText = text;
    draw->clrTextBk = back;
  }
}

void CColorSetupBasePage::OnOK() {
  if (m_changed) {
    if (CVeskPalette* palette = ColorPagePalette()) {
      for (auto& [entry, item] : m_items) {
        if (!item.changed) continue;
        palette->SetColor(entry, item.text);
        palette->SetColor(entry + 1, item.back);
        item.changed = 0;
      }
    }
    SendKorvixSettingsNotice(ID_KORVIX_COLOR_CHANGED);
    m_changed = 0;
    g_bColorSettingChanged = 1;
  }
  CPropertyPage::OnOK();
}
