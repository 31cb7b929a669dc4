// The three order-entry pages of the settings sheet ("下單::通用設定", "下單::現貨", "下單::期權"):
// what the order entry does after an order and when a report row is clicked, the stock order's
// warning limits, and whether futures symbols are typed. Their values live in CGlobalSetting,
// where the order entry reads them, and per user in "UserSetting.ini" [TRADE]. UI thread; made
// and ended with the sheet.
#pragma once

#include "SettingsPage.h"

class CTradeGeneralSetupPage : public CSettingsPage {
 public:
  enum { IDD = 194 };
  enum : UINT { IDC_DEFAULTS = 1271 };
  // One stored value: a check box (one id) or a radio group whose buttons stand for `values`.
  struct Row {
    UINT ids[3];
    int values[3];
    int count;     // buttons in the group; 1: a check box
    int fallback;  // the button shown for, and read back as, any other value
    int (*get)();
    void (*set)(int);
    const char* key;      // in "UserSetting.ini" [TRADE]
    const char* otrKey;   // in "Basic\Otr.ini" [TRADING_TYPE_SEGMENT]
    int otrDefault;
  };
  static const Row kRows[8];

  CTradeGeneralSetupPage();
  // The value the controls of the row show.
  int ShownValue(const Row& row) const;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Show(const Row& row, int value);
  void ApplyEnabling();
  bool DiffersFromLive() override;
  void ApplyChanges() override;
};

class CTradeStockSetupPage : public CSettingsPage {
 public:
  enum { IDD = 195 };
  enum : UINT { IDC_LOTS = 1309, IDC_AMOUNT = 1310, IDC_PERCENT = 1437, IDC_CONFIRM = 1463, IDC_DEFAULTS = 1273 };
  static constexpr int kMaxAmount = 50000000;

  CTradeStockSetupPage();

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Reads the amount box, puts a value outside 1 to 50,000,000 back in range with a message, and
  // shows the amount with thousands separators.
  void CheckAmount();
  void ShowAmount();
  bool DiffersFromLive() override;
  void ApplyChanges() override;

  int m_lots = 50;
  int m_amount = 10000000;
  CString m_amountText;
  int m_percent = 20;
  int m_confirm = 0;
  bool m_inAmountCheck = false;
};

class CTradeFutureSetupPage : public CSettingsPage {
 public:
  enum { IDD = 196 };
  enum : UINT { IDC_SELF_TYPING = 1308, IDC_DEFAULTS = 1272 };

  CTradeFutureSetupPage();

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool DiffersFromLive() override;
  void ApplyChanges() override;
};

// "格式::巨量": the large-volume threshold of the quote displays and the two thresholds of the
// large-volume alert list, held by the format functions and saved to "Format.ini" by the frame.
class CVolumeOverSetupPage : public CSettingsPage {
 public:
  enum { IDD = 122 };
  enum : UINT { IDC_THRESHOLD = 1254, IDC_ALARM_THRESHOLD = 1255, IDC_ALARM_TICK = 1450, IDC_DEFAULTS = 1211 };

  CVolumeOverSetupPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The alert threshold outside 100 to 65535 goes back to 100 with a message.
  void CheckAlarmThreshold();
  bool DiffersFromLive() override;
  void ApplyChanges() override;

  int m_threshold = 100;
  int m_alarmThreshold = 100;
  int m_alarmTick = 10;
};
