#include <string>
#include <vector>

#include "CConsolePipe.h"
#include "RsyncOutput.h"
#include "TestSupport.h"
#include "platform/Sync.h"

namespace {

TEST(RsyncOutputTest, ErrorCodesAndTheirMessages) {
  struct Case {
    const char* line;
    int code;
    const char* message;
  } cases[] = {
      {"rsync error: error in socket IO (code 10) at io.c(226)", 10, "連接更新主機失敗"},
      {"rsync error: timeout in data send/receive (code 30) at io.c(200) [Receiver=3.2.7]", 30, "接收/傳送資料愈時"},
      {"rsync error: some files/attrs were not transferred (see previous errors) (code 23) at main.c(1070)", 0, ""},
      {"rsync error: unexplained (code 35) at x.c(1)", 35, ""},
      {"rsync error: (code abc)", 0, ""},
      {"no parentheses here", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Upgrex::ParseRsyncErrorCode(c.line), c.code);
    EXPECT_EQ(Upgrex::RsyncErrorText(c.code), c.message);
  }
  EXPECT_EQ(Upgrex::RsyncErrorText(5), "Error starting client-server protocol");
  EXPECT_EQ(Upgrex::RsyncErrorText(0), "");
}

TEST(RsyncOutputTest, ProgressIsTheNumberBeforeTheFirstPercentSign) {
  struct Case {
    const char* line;
    int percent;
  } cases[] = {
      {"   1,234,567  45%  1.23MB/s", 45}, {"     32,768 100%   31.25MB/s    0:00:00", 100},
      {"%50 at the start", -1},            {"abc% text before", -1},
      {"  7.5% with a fraction", 7},        {"no percent at all", -1},
      {"nan%", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Upgrex::ProgressPercentOf(c.line), c.percent);
  }
}

// Output read on the reader thread arrives as lines, whatever the pieces were.
class ConsolePipeProbe : public CConsolePipe {
 public:
  using CConsolePipe::OnOutputText;
};

TEST(ConsolePipeTest, LinesSplitAtEveryBreakAndContinueAcrossPieces) {
  ConsolePipeProbe pipe;
  pipe.OnOutputText("first\r\nsec");
  pipe.OnOutputText("ond\rthird\r");
  pipe.OnOutputText("\nfourth\n\nsixth\n");
  EXPECT_EQ(pipe.Lines(), (std::vector<std::string>{"first", "second", "third", "fourth", "", "sixth"}));
}

TEST(ConsolePipeTest, AChildsOutputIsReadToTheEndAndAFailedStartIsAStatusLine) {
  ConsolePipeProbe pipe;
  ASSERT_TRUE(pipe.Open({"/bin/sh", "-c", "printf 'a\\nb'; sleep 0.1; printf 'c\\nlast\\n' >&2; exit 3"}));
  WaitForSingleObject(pipe.GetChildProcess(), 10000);
  pipe.WaitForReader();
  DWORD code = 0;
  GetExitCodeProcess(pipe.GetChildProcess(), &code);
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(pipe.Lines(), (std::vector<std::string>{"a", "bc", "last"}));

  ConsolePipeProbe missing;
  EXPECT_FALSE(missing.Open({"/nonexistent/syncdata"}));
  ASSERT_EQ(missing.LineCount(), 1u);
  EXPECT_EQ(missing.LastLine().rfind("Redirect console error: ", 0), 0u);
}

}  // namespace
