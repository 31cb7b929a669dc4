#include "CSoundSetupPage.h"

#include <vector>

#include "CGlobalSetting.h"
#include "CSoundMgr.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "SettingsPageTemplate.h"
#include "platform/CommCtrl.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"

namespace {

const char* LivePath(int index) {
  const VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  return index == 0 ? s.GetSoundTradeFail() : index == 1 ? s.GetSoundOrder() : s.GetSoundWarning();
}

void SetLivePath(int index, const char* path) {
  VeskConfig::CGlobalSetting& s = VeskConfig::CGlobalSetting::Instance();
  if (index == 0) s.SetSoundTradeFail(path);
  else if (index == 1) s.SetSoundOrder(path);
  else s.SetSoundWarning(path);
}

std::vector<DLGITEMTEMPLATEEX_TABLE> MakeSoundPageItems() {
  std::vector<DLGITEMTEMPLATEEX_TABLE> items = {
      {"Button", "音效檔", CSoundSetupPage::IDC_WAVE, 7, 7, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
      {"Button", "BEEP", CSoundSetupPage::IDC_BEEP, 80, 7, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
  };
  short y = 28;
  for (const CSoundSetupPage::Sound& sound : CSoundSetupPage::kSounds) {
    items.push_back({"Button", sound.checkText, sound.checkId, 7, y, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0});
    items.push_back({"Edit", "", sound.pathId, 7, static_cast<short>(y + 14), 260, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0});
    items.push_back({"Button", "...", sound.browseId, 272, static_cast<short>(y + 14), 20, 12, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
    y = static_cast<short>(y + 34);
  }
  items.push_back({"Button", "回復預設", CSoundSetupPage::IDC_RESTORE, 7, static_cast<short>(y + 6), 60, 14,
                   WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
  return items;
}

UINT RegisterSoundPageTemplate() {
  static const std::vector<DLGITEMTEMPLATEEX_TABLE> items = MakeSoundPageItems();
  static const DLGTEMPLATE_TABLE dialog = SettingsPageTemplate("聲音設定", items.data(), static_cast<int>(items.size()));
  return Platform::RegisterDialogTemplateOnce<CSoundSetupPage>(dialog);
}

}  // namespace

const CSoundSetupPage::Sound CSoundSetupPage::kSounds[3] = {
    {1412, "啟動下單失敗音", 1, 1361, 1276, "TradeFail", "TradeFail.wav", 0},
    {1357, "啟動成交回報音", 2, 1362, 1277, "Order", "Order.wav", 1},
    {1358, "啟動到價警示音", 4, 1364, 1278, "Warning", "Warning.wav", 2},
};

CString CSoundSetupPage::DefaultPath(const Sound& sound) {
  CString path;
  path.Format("%s\\%s", VeskConfig::GetPublicSoundDir(), sound.wave);
  return path;
}

CSoundSetupPage::CSoundSetupPage() : CSettingsPage(RegisterSoundPageTemplate(), "聲音設定") {}

BOOL CSoundSetupPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CheckRadioButton(IDC_WAVE, IDC_BEEP, settings.GetSoundMethod() ? IDC_BEEP : IDC_WAVE);
  for (int i = 0; i < 3; ++i) {
    CheckDlgButton(static_cast<int>(kSounds[i].checkId),
                   (settings.GetSoundFlag() & static_cast<unsigned>(kSounds[i].bit)) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(static_cast<int>(kSounds[i].pathId), LivePath(i));
  }
  return TRUE;
}

unsigned CSoundSetupPage::ShownFlag() const {
  unsigned flag = 0;
  for (const Sound& sound : kSounds)
    if (IsDlgButtonChecked(static_cast<int>(sound.checkId)) == BST_CHECKED) flag += static_cast<unsigned>(sound.bit);
  return flag;
}

CString CSoundSetupPage::ShownPath(const Sound& sound) const {
  CString path;
  GetDlgItemText(static_cast<int>(sound.pathId), path);
  return path;
}

bool CSoundSetupPage::DiffersFromLive() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned method = IsDlgButtonChecked(IDC_BEEP) == BST_CHECKED ? 1u : 0u;
  bool differs = method != (settings.GetSoundMethod() ? 1u : 0u) || ShownFlag() != (settings.GetSoundFlag() & 7u);
  for (int i = 0; i < 3 && !differs; ++i) differs = ShownPath(kSounds[i]) != LivePath(i);
  return differs;
}

void CSoundSetupPage::ApplyChanges() {
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  // Silent while the files change.
  sounds.SetSoundFlag(0);
  const unsigned flag = ShownFlag();
  const unsigned method = IsDlgButtonChecked(IDC_BEEP) == BST_CHECKED ? 1u : 0u;
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  for (int i = 0; i < 3; ++i) SetLivePath(i, ShownPath(kSounds[i]));
  settings.SetSoundMethod(method);
  settings.SetSoundFlag(flag);
  VeskConfig::CUserSetting& user = VeskConfig::CUserSetting::Instance();
  user.SetInt(static_cast<int>(method), "SoundMethod", "Sound");
  user.SetInt(static_cast<int>(flag), "SoundFlag", "Sound");
  for (int i = 0; i < 3; ++i) user.SetString(ShownPath(kSounds[i]), kSounds[i].key, "Sound");
  user.SaveToFile();
  for (int i = 0; i < 3; ++i) sounds.LoadWave(kSounds[i].slot, ShownPath(kSounds[i]));
  sounds.SetSoundMethod(static_cast<int>(method));
  sounds.SetSoundFlag(static_cast<int>(flag));
}

BOOL CSoundSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_RESTORE) {
      CheckRadioButton(IDC_WAVE, IDC_BEEP, IDC_WAVE);
      for (const Sound& sound : kSounds) {
        CheckDlgButton(static_cast<int>(sound.checkId), BST_UNCHECKED);
        SetDlgItemText(static_cast<int>(sound.pathId), DefaultPath(sound));
      }
      return TRUE;
    }
    for (const Sound& sound : kSounds) {
      if (sound.browseId != id) continue;
      CFileDialog dialog(TRUE, "wav", "*.wav", OFN_HIDEREADONLY, "*.wav", this);
      dialog.m_ofn.lpstrInitialDir = VeskConfig::GetPublicSoundDir();
      if (dialog.DoModal() == IDOK) SetDlgItemText(static_cast<int>(sound.pathId), dialog.GetPathName());
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
