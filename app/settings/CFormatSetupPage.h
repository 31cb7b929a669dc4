// The number, date and price format pages of the settings sheet. Eleven pages edit one display
// format each and differ only in their lists of signs, their "show" switches and the format
// functions behind them: one page class over a table of rows (FormatPageRows()). The decimal
// display page edits the five per-market decimal switches. The controls hold the edited values;
// the live format is the reference. UI thread; made and ended with the sheet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SettingsPage.h"
#include "platform/Controls.h"

struct SFormatListRow {
  UINT id;
  const char* label;
  std::vector<const char*> items;
  // 'c': one byte, 't': a text sign, '1'-'3': one byte whose "■" stands for that code digit.
  char kind;
};

struct SFormatCheckRow {
  UINT id;
  const char* text;
  std::vector<UINT> lists;  // enabled while ticked
};

struct SFormatPageRow {
  const char* className;
  UINT templateId;
  const char* caption;
  const char* note;
  UINT restoreId;
  std::vector<SFormatCheckRow> checks;
  std::vector<SFormatListRow> lists;
  // The live signs in list order: a one-byte sign as a text of that byte, "" for none.
  std::function<std::vector<std::string>()> readSigns;
  std::function<std::vector<int>()> readFlags;
  // The lists' values in list order (a one-byte sign as its byte, "" for none).
  std::function<void(const std::vector<std::string>&)> applySigns;
  std::vector<void (*)(int)> enableFlags;
  void (*loadDefault)();
};

class CFormatSetupPage : public CSettingsPage {
 public:
  explicit CFormatSetupPage(const SFormatPageRow& row);

  static const std::vector<SFormatPageRow>& FormatPageRows();
  static const SFormatPageRow* FindFormatPageRow(const char* className);

  const SFormatPageRow& GetRow() const { return m_row; }
  // The list of a sign, selected by its exact (case-sensitive) text; false when it has none.
  bool SelectSign(UINT listId, const char* text);
  CString GetSignText(UINT listId) const;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillControls();
  void EnableLists();
  std::vector<std::string> ListValues() const;
  bool DiffersFromLive() override;
  void ApplyChanges() override;

  SFormatPageRow m_row;
};

// The decimal display per market ("小數點" or "畫底線"): written, with its notice, on every OK once
// the page has been shown.
class CDotFormatSetupPage : public CPropertyPage {
 public:
  enum { IDD = 204 };
  enum : UINT { IDC_RESTORE = 1212 };
  struct Market {
    const char* label;
    const char* key;
    UINT pointId;
    UINT underlineId;
  };
  static const std::vector<Market>& Markets();

  CDotFormatSetupPage();
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowValue(size_t market, int value);
  void RestoreDefaults();
};
