// The price colouring page of the settings sheet: per displayed price (buy, sell, trade, open,
// high, low, change, change percent) its colouring rule, kept by the global settings, and its
// field colour, a palette entry. Rules and colours stay in the page until OK. UI thread; made and
// ended with the sheet.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "CVeskButton.h"
#include "SettingsPage.h"
#include "platform/Controls.h"

class CPriceStatusColorAdvancedPage : public CSettingsPage {
 public:
  enum { IDD = 209 };
  enum : UINT { IDC_FIRST_RULE = 1441, IDC_RESTORE = 1449, IDC_FIRST_COLOR = 1451 };
  static constexpr int kPriceCount = 8;
  static constexpr int kTradeRow = 2;  // 0-based: the trade price offers no "by trade price" rule

  CPriceStatusColorAdvancedPage();

  static unsigned GetRule(int row);
  static void SetRule(int row, unsigned rule);
  static const char* RuleText(unsigned rule);

  CComboBox* GetRuleList(int row) { return static_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_FIRST_RULE + row))); }
  COLORREF GetPendingColor(int row) const;
  // What the colour box's OK with a colour does for the button of a row.
  void ChooseFieldColor(int row, COLORREF color);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void SelectRule(int row, unsigned rule);
  void RestoreDefaults();
  bool DiffersFromLive() override;
  void ApplyChanges() override;

  std::map<UINT, UINT> m_buttonOfEntry;
  std::map<UINT, COLORREF> m_pendingColor;
  std::vector<std::unique_ptr<CVeskButton>> m_buttons;
};
