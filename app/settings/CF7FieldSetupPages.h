// The two field-set pages of the settings sheet: "F7走勢欄位設定" chooses, per market kind, the
// quote fields the F7 displays show ("F7FieldUserSet.ini"), "F7權證欄位設定" the fields of the
// warrant report ("F7WFieldUserSet.ini"). Both move captions between an available and a chosen
// list the same way; what differs (controls, candidates, limit, files) is data of the page.
// UI thread; made and ended with the sheet. Every OK writes the file whole and announces it.
#pragma once

#include <map>
#include <vector>

#include "VeskFieldsClass.h"
#include "VeskSmallControls.h"
#include "platform/Controls/BasicControls.h"
#include "platform/PropertySheet.h"

// One market kind's fields as the F7 files hold them.
struct SF7FieldSet {
  CString section;
  CString count;  // the field count as text
  std::vector<CVeskFieldsClass::enumFieldType> fields;
};

// The controls of one field page.
struct SFieldSetPageControls {
  UINT available, chosen, countLabel, add, remove, up, down, defaults;
};

// The list mechanism both pages share.
class CFieldSetListPage : public CPropertyPage {
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;

  CListBox& AvailableList() { return m_available; }
  CListBox& ChosenList() { return m_chosen; }
  CString GetCountText() const;
  const SFieldSetPageControls& Controls() const { return m_controls; }
  // The fields the chosen list shows, in its order.
  std::vector<enumFieldType> ShownFields() const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  CFieldSetListPage(UINT templateId, const SFieldSetPageControls& controls, std::vector<enumFieldType> candidates);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Both lists anew: every candidate available, then `chosen` (or `defaults` when it is empty)
  // moved over in order.
  void FillLists(const std::vector<enumFieldType>& chosen, const std::vector<enumFieldType>& defaults);
  // The chosen list's fields, topped up from the head of the available list to `atLeast`.
  std::vector<enumFieldType> ChosenToppedUp(size_t atLeast) const;
  void ShowCount();

  // The most fields the chosen list takes, and its text in the count label.
  virtual int FieldLimit() const = 0;
  virtual CString LimitText() const = 0;
  virtual void RestoreDefaults() = 0;

  std::vector<enumFieldType> m_candidates;
  std::map<CString, enumFieldType> m_captionIds;

 private:
  void AddSelected();
  void RemoveSelected();
  void MoveSelected(bool up);
  void ShowCountText(const CString& text, int paletteEntry);

  SFieldSetPageControls m_controls;
  CListBox m_available;
  CListBox m_chosen;
  CVeskLabel m_countLabel;
  bool m_chosenClickedLast = false;
};

class CF7FieldSetupPage : public CFieldSetListPage {
 public:
  enum { IDD = 191 };
  enum : UINT {
    IDC_MARKET = 1286,
    IDC_COUNT = 1287,
    IDC_AVAILABLE = 1288,
    IDC_CHOSEN = 1289,
    IDC_ADD = 1281,
    IDC_REMOVE = 1282,
    IDC_UP = 1283,
    IDC_DOWN = 1284,
    IDC_DEFAULTS = 1285,
  };
  struct Market {
    const char* text;
    const char* section;
    const char* count;  // built in
  };
  static const Market kMarkets[7];
  static const std::vector<enumFieldType>& Candidates();

  CF7FieldSetupPage();
  const std::vector<SF7FieldSet>& GetDefaultSets() const { return m_defaults; }
  const std::vector<SF7FieldSet>& GetUserSets() const { return m_user; }
  // What the last OK's save of "F7FieldUserSet.ini" gave.
  bool LastSaveSucceeded() const { return m_saved; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int FieldLimit() const override;
  CString LimitText() const override;
  void RestoreDefaults() override;

 private:
  void LoadDefaultSets();
  void LoadUserSets();
  void ChangeMarket();
  void StoreCurrentMarket();
  const SF7FieldSet* DefaultSetOf(int market) const;
  SF7FieldSet* UserSetOf(int market);

  std::vector<SF7FieldSet> m_defaults;
  std::vector<SF7FieldSet> m_user;
  int m_market = -1;
  std::vector<enumFieldType> m_marketDefaults;
  std::vector<enumFieldType> m_marketChosen;
  bool m_saved = false;
};

class CF7WFieldSetupPage : public CFieldSetListPage {
 public:
  enum { IDD = 206 };
  enum : UINT {
    IDC_COUNT = 1392,
    IDC_AVAILABLE = 1393,
    IDC_CHOSEN = 1394,
    IDC_REMOVE = 1395,
    IDC_ADD = 1396,
    IDC_UP = 1397,
    IDC_DOWN = 1398,
    IDC_DEFAULTS = 1399,
  };
  static constexpr int kLimit = 5;
  static const std::vector<enumFieldType>& Candidates();
  static const std::vector<enumFieldType>& Defaults();

  CF7WFieldSetupPage();
  const std::vector<enumFieldType>& GetChosen() const { return m_chosenIds; }
  bool LastSaveSucceeded() const { return m_saved; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  int FieldLimit() const override { return kLimit; }
  CString LimitText() const override;
  void RestoreDefaults() override;

 private:
  std::vector<enumFieldType> m_chosenIds;
  bool m_saved = false;
};
