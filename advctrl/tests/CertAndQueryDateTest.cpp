#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCertErrorMsgDlg.h"
#include "CQueryDateDialog.h"
#include "DataHandlerDouble.h"
#include "CGlobalSetting.h"
#include "SettingsTestLoader.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"
#include "platform/FrameWnd.h"
#include "platform/Process.h"
#include "platform/TestUi.h"
#include "DateTimeTextFormat.h"

namespace {

CString DlgText(HWND dialog, int id) {
  char text[256] = {0};
  ::GetDlgItemText(dialog, id, text, sizeof(text));
  return text;
}

class DialogHost : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)));
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    frame.DestroyWindow();
  }
  CFrameWnd frame;
};

using CertWarningDialog = DialogHost;

TEST_F(CertWarningDialog, EveryButtonEndsWithOkAndOpensOnlyWebAddresses) {
  struct Case {
    int button;  // 0: Esc
    const char* helper;
    const char* web;
    INT_PTR result;
    std::vector<std::string> opened;
  } cases[] = {
      {3026, "https://help.example/fix.exe", "https://help.example/page", IDOK, {"https://help.example/fix.exe"}},
      {3027, "https://help.example/fix.exe", "http://help.example/page", IDOK, {"http://help.example/page"}},
      {3028, "https://help.example/fix.exe", "https://help.example/page", IDOK, {}},
      {3026, "", "", IDOK, {}},
      // A setting that names a program or a file opens nothing; the dialog still ends.
      {3026, "/bin/sh", "", IDOK, {}},
      {3027, "", "file:///etc/passwd", IDOK, {}},
      {0, "https://help.example/fix.exe", "", IDCANCEL, {}},
  };
  for (const auto& c : cases) {
    VeskConfig::CGlobalSettingTestLoader::SetCertAddresses(c.helper, c.web);
    std::vector<std::string> opened;
    Platform::SetDesktopOpener([&](const std::string& target) {
      opened.push_back(target);
      return true;
    });
    bool acted = false;
    Platform::SetDialogHandler([&](HWND dialog) {
      if (acted) return;
      acted = true;
      if (c.button)
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, c.button)));
      else
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CCertErrorMsgDlg dlg(&frame);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.button << " " << c.helper;
    EXPECT_EQ(opened, c.opened) << c.button << " " << c.helper;
    Platform::SetDesktopOpener(nullptr);
  }
  VeskConfig::CGlobalSettingTestLoader::SetCertAddresses("", "");
}

TEST_F(CertWarningDialog, TextsAndLabelsFollowWhatTheCallerSet) {
  struct Case {
    bool today;
    const char* date;
    const char* stateLabel;
    bool dateLabelVisible;
  } cases[] = {{false, "2027/01/31", "主機端憑證狀態:", true}, {false, "", "主機端憑證狀態:", false}, {true, "", "您電腦日期", false}};
  for (const auto& c : cases) {
    CString state, date, message, stateLabel;
    bool dateLabelVisible = true;
    Platform::SetDialogHandler([&](HWND dialog) {
      if (!message.IsEmpty()) return;
      message = DlgText(dialog, 3020);
      state = DlgText(dialog, 3022);
      date = DlgText(dialog, 3025);
      stateLabel = DlgText(dialog, 3030);
      dateLabelVisible = ::IsWindowVisible(::GetDlgItem(dialog, 3029)) != FALSE;
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(3028, BN_CLICKED), 0);
    });
    CCertErrorMsgDlg dlg(&frame);
    dlg.SetMsgInfoString("主機憑證已過期");
    if (c.today)
      dlg.SetCertTodayDateString("2001/01/01");
    else
      dlg.SeCertStateString("已過期");
    dlg.SeCertDateString(c.date);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(message, "主機憑證已過期");
    EXPECT_EQ(state, c.today ? "2001/01/01" : "已過期");
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(stateLabel, c.stateLabel);
    EXPECT_EQ(dateLabelVisible, c.dateLabelVisible) << c.date;
  }
}

class QueryDateDialogTest : public DialogHost {
 protected:
  void SetUp() override {
    DialogHost::SetUp();
    session.Start();
    CVeskCommodity* c = nullptr;
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), "1234", "甲公司", "1234", "", 2, &c));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, eMarketTSEI | (1u << 16), "TSE01", "加權指數", "TSE01", "", 2, &c));
    SetReportDate(2024, 3, 5);
  }
  void TearDown() override {
    VeskConfig::CGlobalSetting::Instance().SetOTRDate(0);
    session.Stop();
    DialogHost::TearDown();
  }
  static void SetReportDate(int year, int month, int day) {
    LONG packed = 0;
    VeskUtility::ByteToDate(packed, static_cast<WORD>(year), static_cast<BYTE>(month), static_cast<BYTE>(day));
    VeskConfig::CGlobalSetting::Instance().SetOTRDate(packed);
  }
  static void SetPicker(HWND dialog, int id, int year, int month, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    HWND picker = ::GetDlgItem(dialog, id);
    ASSERT_TRUE(::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    NMHDR hdr{picker, static_cast<UINT_PTR>(id), static_cast<UINT>(DTN_DATETIMECHANGE)};
    ::SendMessage(dialog, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
  }
  static void PressOk(HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  }
  CDataLibSession session;
};

TEST_F(QueryDateDialogTest, OkOnFirstShowingGivesTheReportDateTwice) {
  Platform::SetDialogHandler([&](HWND dialog) { PressOk(dialog); });
  CQueryDateDialog dlg(&frame);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetBeginDate(), "20240305");
  EXPECT_EQ(dlg.GetEndDate(), "20240305");
  EXPECT_EQ(dlg.GetSymbol(), "");
}

TEST_F(QueryDateDialogTest, AnInvalidReportDateFallsBackToToday) {
  Platform::VirtualClock clock(1718000000000);  // 2024-06-10 14:13 in Taipei
  const CTime now = CTime::GetCurrentTime();
  const CString today = now.Format("%Y%m%d");
  for (LONG packed : {0L, (2024L << 16) | (13 << 8) | 1, (2024L << 16) | (2 << 8) | 0, (1800L << 16) | (1 << 8) | 1}) {
    VeskConfig::CGlobalSetting::Instance().SetOTRDate(packed);
    Platform::SetDialogHandler([&](HWND dialog) { PressOk(dialog); });
    CQueryDateDialog dlg(&frame);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetBeginDate(), today) << packed;
    EXPECT_EQ(dlg.GetEndDate(), today) << packed;
  }
}

TEST_F(QueryDateDialogTest, TheRangeLimitMovesTheOtherDate) {
  struct Case {
    BOOL limited;
    long range;
    int pickerId;
    int year, month, day;
    const char* begin;
    const char* end;
  } cases[] = {
      // End 2024/03/05; the begin moved 40 days earlier pulls the end to 30 days after it.
      {TRUE, 30, 3016, 2024, 1, 25, "20240125", "20240224"},
      {TRUE, 30, 3016, 2024, 2, 20, "20240220", "20240305"},
      {TRUE, 30, 3016, 2024, 3, 9, "20240309", "20240309"},
      {TRUE, 30, 3017, 2024, 5, 1, "20240401", "20240501"},
      {TRUE, 30, 3017, 2024, 3, 1, "20240301", "20240301"},
      {FALSE, 30, 3016, 2024, 1, 25, "20240125", "20240305"},
      {FALSE, 30, 3017, 2024, 3, 1, "20240305", "20240301"},
      // A range of 0 is ignored: the one set before stays.
      {TRUE, 0, 3016, 2024, 1, 25, "20240125", "20240305"},
  };
  for (const auto& c : cases) {
    Platform::SetDialogHandler([&](HWND dialog) {
      SetPicker(dialog, c.pickerId, c.year, c.month, c.day);
      PressOk(dialog);
    });
    CQueryDateDialog dlg(&frame);
    dlg.SetLimitedRange(c.limited);
    if (c.range == 0) dlg.SetDateRange(60);
    dlg.SetDateRange(c.range);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetBeginDate(), c.begin) << c.pickerId << " " << c.month << "/" << c.day;
    EXPECT_EQ(dlg.GetEndDate(), c.end) << c.pickerId << " " << c.month << "/" << c.day;
  }
}

TEST_F(QueryDateDialogTest, TheSymbolIsLookedUpWhenTheEditLosesFocus) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* name;
  } cases[] = {{"1234", "1234", "甲公司"},
               {"甲公司", "1234", "甲公司"},  // a stock found by its name shows its symbol
               {"TSE01", "TSE01", "非一般商品"},
               {"9999", "9999", "(選填)"}};
  for (const auto& c : cases) {
    CString name;
    Platform::SetDialogHandler([&](HWND dialog) {
      HWND edit = ::GetDlgItem(dialog, 3013);
      ::SetWindowText(edit, c.typed);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(3013, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit));
      name = DlgText(dialog, 3015);
      PressOk(dialog);
    });
    CQueryDateDialog dlg(&frame);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(name, c.name) << c.typed;
    EXPECT_EQ(dlg.GetSymbol(), c.shown) << c.typed;
  }
}

TEST_F(QueryDateDialogTest, CancelLeavesTheResultsAndLimitsTheSymbolToTenCharacters) {
  Platform::SetDialogHandler([&](HWND dialog) {
    EXPECT_EQ(::SendMessage(::GetDlgItem(dialog, 3013), EM_GETLIMITTEXT, 0, 0), 10);
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  CQueryDateDialog dlg(&frame);
  dlg.SetInfo("最多查詢30天");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetBeginDate(), "");
  EXPECT_EQ(dlg.GetEndDate(), "");
}

}  // namespace
