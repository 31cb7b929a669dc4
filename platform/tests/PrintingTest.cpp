#include "platform/Printing.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"

class PrintingTest : public VeskTest::TempDirTest {};

TEST_F(PrintingTest, AJobWritesAPdfFile) {
  const std::string path = PathIn("page.pdf");
  Platform::PdfPrintJob job;
  ASSERT_TRUE(job.Start(path, false, "capture.bmp"));
  EXPECT_EQ(job.Width(), 3508);  // landscape A4 at 300 dpi
  EXPECT_EQ(job.Height(), 2480);
  ASSERT_TRUE(job.StartPage());
  std::vector<uint32_t> pixels(4 * 3, 0x00FF0000u);
  EXPECT_TRUE(job.DrawPicture(pixels.data(), 4, 3, 16, RECT{0, 0, job.Width(), job.Height()}, false));
  EXPECT_TRUE(job.EndPage());
  EXPECT_TRUE(job.End());
  const std::string bytes = VeskTest::ReadFile(path);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
}

TEST_F(PrintingTest, AbortLeavesNoFileAndABadFolderFails) {
  const std::string path = PathIn("aborted.pdf");
  {
    Platform::PdfPrintJob job;
    ASSERT_TRUE(job.Start(path, true, "x"));
    job.StartPage();
    job.Abort();
  }
  EXPECT_TRUE(VeskTest::ReadFile(path).empty());
  Platform::PdfPrintJob job;
  EXPECT_FALSE(job.Start(PathIn("missing/folder/x.pdf"), true, "x"));
}

TEST_F(PrintingTest, TheDialogCancelsUnlessAChooserAnswers) {
  Platform::SetPrintDialogChooser(nullptr);
  EXPECT_FALSE(Platform::ShowPrintDialog().confirmed);
  Platform::SetPrintDialogChooser([] { return Platform::PrinterChoice{true, "/tmp/x.pdf", false}; });
  const auto choice = Platform::ShowPrintDialog();
  EXPECT_TRUE(choice.confirmed);
  EXPECT_FALSE(choice.portrait);
  Platform::SetPrintDialogChooser(nullptr);
}
