// The order/trade-report page of the settings sheet ("委託成交回報設定"): the report client's
// account, login and logout switches, its log level, and which panels the F11 key cycles
// through. The values live in CGlobalSetting and the F11 rotation of the function-key table,
// and per user in "UserSetting.ini" [OTR] and [F11]. UI thread; made and ended with the sheet.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "PanelCommandTable.h"
#include "SettingsPage.h"

class CButton;

class COTRSetupPage : public CSettingsPage {
 public:
  enum { IDD = 198 };
  enum : UINT {
    IDC_LOG_LEVEL = 1073,
    IDC_LOG_TEXT = 1380,
    IDC_IDLE_MINUTES = 1349,
    IDC_FUTURE_ACCOUNT = 1400,
    IDC_F11_GROUP = 1373,
    IDC_DEFAULTS = 1274,
    IDC_F11_FIRST = 3000,
  };
  // One switch or number: its control, its live value, its keys.
  struct Row {
    UINT id;
    int (*get)();
    void (*set)(int);
    const char* key;     // in "UserSetting.ini" [OTR]
    const char* otrKey;  // in "Basic\Otr.ini" [OTR]
    int otrDefault;
  };
  static const Row kRows[6];
  struct LogLevel {
    const char* text;
    int level;
    const char* description;
  };
  static const LogLevel kLogLevels[5];

  COTRSetupPage();
  ~COTRSetupPage() override;
  const std::deque<RotationItem>& GetF11Entries() const { return m_f11; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void SelectLevel(int level);
  void ShowDescription();
  // The level of the chosen entry; -1 with none chosen.
  int ChosenLevel() const;
  int F11Checked(size_t index) const;
  bool DiffersFromLive() override;
  void ApplyChanges() override;

  int m_values[6] = {0, 0, 0, 0, 0, 20};
  std::deque<RotationItem> m_f11;
  std::vector<std::unique_ptr<CButton>> m_f11Boxes;
};
