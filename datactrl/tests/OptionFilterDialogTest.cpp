// The option filter dialog driven as a user would, over options the data library knows.
#include <functional>
#include <string>
#include <vector>

#include "CCommodityProperty.h"
#include "CFilterDlg.h"
#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "platform/Dialog.h"
#include "platform/WinApp.h"

namespace {

class OptionFilterApp : public CWinApp {
 public:
  OptionFilterApp() : CWinApp("OptionFilterDialog") {}
};

class OptionFilterDialogTest : public DataCtrlTest::Fixture {
 protected:
  UINT Option(const char* symbol, LONG series, char callPut) {
    CVeskCommodity* option = session.Add(eMarketTFO, symbol);
    option->SetProperty(eCPContractSerise, series);
    option->SetProperty(eCPCallPut, static_cast<LONG>(callPut));
    return option->GetCommodityID();
  }
  static std::vector<std::string> Months(HWND dialog) {
    HWND combo = ::GetDlgItem(dialog, CFilterDlg::IDC_SETTLEMENT_MONTH);
    std::vector<std::string> out;
    const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char buffer[32] = {};
      ::SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
      out.emplace_back(buffer);
    }
    return out;
  }
};

TEST_F(OptionFilterDialogTest, ListsEachKnownSeriesOnceAndKeepsTheChoiceWhicheverButtonCloses) {
  OptionFilterApp app;
  const std::vector<UINT> options{Option("TXO1", 202502, 'C'), Option("TXO2", 202501, 'P'), 0xFFFF0001u,
                                  Option("TXO3", 202502, 'P'), Option("TXO4", 202503, 'C')};
  {
    CFilterDlg dialog(&host, &options);
    DataCtrlTest::DialogSteps driver;
    std::vector<std::string> months;
    int selected = -1;
    bool callChecked = false, putChecked = true;
    CString caption;
    driver.steps = {[&](HWND d) {
      char title[32] = {};
      ::GetWindowText(d, title, sizeof(title));
      caption = title;
      months = Months(d);
      selected = static_cast<int>(::SendDlgItemMessage(d, CFilterDlg::IDC_SETTLEMENT_MONTH, CB_GETCURSEL, 0, 0));
      callChecked = ::IsDlgButtonChecked(d, CFilterDlg::IDC_CALL) == BST_CHECKED;
      putChecked = ::IsDlgButtonChecked(d, CFilterDlg::IDC_PUT) == BST_CHECKED;
      ::SendMessage(d, WM_COMMAND, IDOK, 0);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "條件過濾");
    EXPECT_EQ(months, (std::vector<std::string>{"202502", "202501", "202503"})) << "first-seen order, once each";
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(callChecked);
    EXPECT_FALSE(putChecked);
    EXPECT_EQ(dialog.GetSettlementMonth(), 202502);
    EXPECT_EQ(dialog.GetCallPut(), 'C');
  }
  {
    CFilterDlg dialog(&host, &options);
    DataCtrlTest::DialogSteps driver;
    driver.steps = {[&](HWND d) {
      ::SendDlgItemMessage(d, CFilterDlg::IDC_SETTLEMENT_MONTH, CB_SETCURSEL, 2, 0);
      ::CheckRadioButton(d, CFilterDlg::IDC_CALL, CFilterDlg::IDC_PUT, CFilterDlg::IDC_PUT);
      ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSettlementMonth(), 202503) << "closing keeps the choice too";
    EXPECT_EQ(dialog.GetCallPut(), 'P');
  }
}

TEST_F(OptionFilterDialogTest, NoKnownOptionGivesNoMonth) {
  OptionFilterApp app;
  const std::vector<UINT> unknown{0xFFFF0002u};
  CFilterDlg dialog(&host, &unknown);
  DataCtrlTest::DialogSteps driver;
  driver.steps = {[](HWND d) { ::SendMessage(d, WM_COMMAND, IDOK, 0); }};
  dialog.DoModal();
  EXPECT_EQ(dialog.GetSettlementMonth(), 0);
  EXPECT_EQ(dialog.GetCallPut(), 'C');
}

}  // namespace
