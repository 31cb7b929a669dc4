#include "CFontSetupPage.h"

#include <cstdlib>
#include <cstring>

#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixConstants.h"
#include "KorvixSettingsSheet.h"
#include "SettingsPage.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/WindowApi.h"

namespace {

const int kFontPageSizes[] = {18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 60, 62};

const DLGITEMTEMPLATEEX_TABLE kFontPageItems[] = {
    {"Static", "報價頁面「自訂」大小:", static_cast<UINT>(-1), 7, 9, 90, 10, WS_VISIBLE, 0},
    {"ComboBox", "", CFontSetupPage::IDC_SIZE, 100, 7, 50, 100, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE, 0},
    {"Button", "預覽", CFontSetupPage::IDC_PREVIEW_GROUP, 160, 7, 160, 110, WS_VISIBLE | BS_GROUPBOX, 0},
    {"Button", "沃翎", CFontSetupPage::IDC_PREVIEW, 166, 20, 148, 90, WS_VISIBLE | BS_OWNERDRAW, 0},
    {"Button", "回復預設", CFontSetupPage::IDC_RESTORE, 7, 120, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DLGTEMPLATE_TABLE kFontPageTemplate = SettingsPageTemplate("字型設定", kFontPageItems);

CKorvixFontHolder* FontPageHolder() {
  CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
  return pool.IsInitialized() ? pool.GetKorvixFontHolder() : nullptr;
}

}  // namespace

const int* CFontSetupPage::Sizes(int& count) {
  count = static_cast<int>(sizeof(kFontPageSizes) / sizeof(kFontPageSizes[0]));
  return kFontPageSizes;
}

CFontSetupPage::CFontSetupPage() : CPropertyPage(Platform::RegisterDialogTemplateOnce<CFontSetupPage>(kFontPageTemplate)) {
  SetSettingsPageTitle(*this, "字型設定");
  m_preview.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  m_preview.SetBkColor(::GetSysColor(COLOR_BTNFACE));
}

int CFontSetupPage::GetDefaultFont(LOGFONTA& font) {
  CKorvixFontHolder* holder = FontPageHolder();
  return holder ? holder->GetDefaultCustomerFont(font) : 0;
}

BOOL CFontSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_preview.SubclassDlgItem(IDC_PREVIEW, this);
  LOGFONTA font{};
  m_writingSize = true;
  if (GetDefaultFont(font)) TakeFont(font);
  m_writingSize = false;
  CComboBox* box = GetSizeBox();
  int count = 0;
  const int* sizes = Sizes(count);
  for (int i = 0; box && i < count; ++i) {
    CString text;
    text.Format("%d", sizes[i]);
    box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(sizes[i]));
  }
  CKorvixFontHolder* holder = FontPageHolder();
  CString current;
  current.Format("%d", holder ? holder->GetCustomerFontSize() : 0);
  m_writingSize = true;
  WriteSize(current);
  OnSizeTyped();
  m_writingSize = false;
  m_changed = 0;
  return TRUE;
}

void CFontSetupPage::WriteSize(const CString& text) {
  if (CComboBox* box = GetSizeBox()) box->SetWindowText(text);
}

void CFontSetupPage::OnSizeChosen() {
  CComboBox* box = GetSizeBox();
  if (!box || box->GetCurSel() < 0) return;
  CString text;
  box->GetLBText(box->GetCurSel(), text);
  WriteSize(text);
  m_changed = 1;
  BuildPreview();
}

void CFontSetupPage::OnSizeTyped() {
  CComboBox* box = GetSizeBox();
  if (!box) return;
  CString typed;
  box->GetWindowText(typed);
  for (int i = 0; i < box->GetCount(); ++i) {
    CString item;
    box->GetLBText(i, item);
    if (item == typed) {
      box->SetCurSel(i);
      OnSizeChosen();
      return;
    }
  }
  // Not a listed size: only the preview follows it.
  BuildPreview();
}

void CFontSetupPage::BuildPreview() {
  CComboBox* box = GetSizeBox();
  CString typed;
  if (box) box->GetWindowText(typed);
  LOGFONTA font{};
  LOGFONTA defaults{};
  if (GetDefaultFont(defaults)) {
    font = defaults;
  } else {
    font.lfCharSet = 136;
    font.lfWeight = 400;
    font.lfOutPrecision = 1;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x31;
  }
  CKorvixFontHolder* holder = FontPageHolder();
  std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
  if (holder) std::strncpy(font.lfFaceName, holder->GetKorvixFontFace().GetString(), 31);
  font.lfHeight = std::atoi(typed.GetString());
  m_previewHeight = font.lfHeight;
  m_previewFont.DeleteObject();
  if (m_previewFont.CreateFontIndirect(&font) && m_preview.GetSafeHwnd()) {
    m_preview.SetFont(&m_previewFont);
    m_preview.Invalidate();
  }
}

void CFontSetupPage::TakeFont(const LOGFONTA& font) {
  m_defaultFont = font;
  m_previewFont.DeleteObject();
  m_previewFont.CreateFontIndirect(&m_defaultFont);
  CComboBox* box = GetSizeBox();
  if (!GetSafeHwnd() || !box) return;
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  CString points;
  points.Format("%d", -::MulDiv(font.lfHeight, 72, dpi > 0 ? dpi : 96));
  WriteSize(points);
  for (int i = 0; i < box->GetCount(); ++i) {
    CString item;
    box->GetLBText(i, item);
    if (item.Find(points) == 0) {
      box->SetCurSel(i);
      break;
    }
  }
}

BOOL CFontSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_SIZE && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
    // What the page writes into the box itself is neither a choice nor typing.
    if (m_writingSize) return TRUE;
    m_writingSize = true;
    if (code == CBN_SELCHANGE) OnSizeChosen();
    else OnSizeTyped();
    m_writingSize = false;
    return TRUE;
  }
  if (id == IDC_RESTORE && code == BN_CLICKED) {
    LOGFONTA font{};
    if (GetDefaultFont(font)) {
      m_writingSize = true;
      TakeFont(font);
      m_writingSize = false;
      BuildPreview();
      m_changed = 1;
    }
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CFontSetupPage::OnOK() {
  if (m_changed) {
    CComboBox* box = GetSizeBox();
    CString typed;
    if (box) box->GetWindowText(typed);
    const int size = std::atoi(typed.GetString());
    CKorvixFontHolder* holder = FontPageHolder();
    if (size > 0 && holder) {
      holder->SetCustomerFontSize(size);
      VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
      user.SetInt(size, KorvixConstants::kFontSizeCustomerKey, KorvixConstants::kFontSection);
      user.SaveToFile();
      SendKorvixSettingsNotice(ID_KORVIX_CUSTOMER_FONT_CHANGED);
    }
    m_changed = 0;
  }
  CPropertyPage::OnOK();
}
