// The sound page of the settings sheet: wave files or a plain beep, the three alert sounds (order
// failure, trade report, price alert) on or off and their wave files, for the sound manager.
// UI thread; made and ended with the sheet.
#pragma once

#include "SettingsPage.h"

class CSoundSetupPage : public CSettingsPage {
 public:
  enum { IDD = 200 };
  enum : UINT { IDC_WAVE = 1359, IDC_BEEP = 1360, IDC_RESTORE = 1365 };
  // One alert sound: its switch, its bit of the sound flag, its path box and browse button.
  struct Sound {
    UINT checkId;
    const char* checkText;
    int bit;
    UINT pathId;
    UINT browseId;
    const char* key;   // in section "Sound"
    const char* wave;  // the default file in the public sound folder
    int slot;          // of the sound manager
  };
  static const Sound kSounds[3];

  CSoundSetupPage();
  static CString DefaultPath(const Sound& sound);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  unsigned ShownFlag() const;
  CString ShownPath(const Sound& sound) const;
  bool DiffersFromLive() override;
  void ApplyChanges() override;
};
