#include "platform/Printing.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"

class PrintingTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Platform::ClearPrintedJobs();
  }
  void TearDown() override {
    Platform::ClearPrintedJobs();
    TempDirTest::TearDown();
  }
};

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

TEST_F(PrintingTest, FinishedJobsKeepWhatLandedOnTheirPages) {
  const std::string path = PathIn("kept.pdf");
  Platform::PdfPrintJob job;
  ASSERT_TRUE(job.Start(path, true, "screen.bmp"));
  ASSERT_TRUE(job.StartPage());
  // Two rows of two pixels with a row padding of one pixel; the second picture prints inverted.
  const std::vector<uint32_t> pixels{0x00112233u, 0xFF000000u, 0xDEADBEEFu, 0x00FFFFFFu, 0x00C80000u, 0};
  ASSERT_TRUE(job.DrawPicture(pixels.data(), 2, 2, 12, RECT{0, 0, 100, 50}, false));
  ASSERT_TRUE(job.DrawPicture(pixels.data(), 2, 2, 12, RECT{10, 20, 30, 40}, true));
  ASSERT_TRUE(job.EndPage());
  EXPECT_TRUE(Platform::GetPrintedJobs().empty());  // not before the job ends
  ASSERT_TRUE(job.End());

  const auto jobs = Platform::GetPrintedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const Platform::PrintedJob& printed = jobs[0];
  EXPECT_EQ(printed.pdfPath, path);
  EXPECT_EQ(printed.documentName, "screen.bmp");
  EXPECT_TRUE(printed.portrait);
  EXPECT_EQ(printed.pageWidth, 2480);
  EXPECT_EQ(printed.pageHeight, 3508);
  ASSERT_EQ(printed.pages.size(), 1u);
  ASSERT_EQ(printed.pages[0].size(), 2u);
  const Platform::PrintedPicture& plain = printed.pages[0][0];
  EXPECT_EQ(plain.width, 2);
  EXPECT_EQ(plain.height, 2);
  EXPECT_EQ(plain.dest.right, 100);
  EXPECT_EQ(plain.PixelAt(0, 0), 0x00112233u);
  EXPECT_EQ(plain.PixelAt(1, 0), 0x00000000u);  // the fourth byte is not a colour
  EXPECT_EQ(plain.PixelAt(0, 1), 0x00FFFFFFu);  // the padding is skipped
  EXPECT_EQ(plain.PixelAt(1, 1), 0x00C80000u);
  const Platform::PrintedPicture& inverted = printed.pages[0][1];
  EXPECT_EQ(inverted.dest.left, 10);
  EXPECT_EQ(inverted.dest.bottom, 40);
  EXPECT_EQ(inverted.PixelAt(0, 0), 0x00EEDDCCu);
  EXPECT_EQ(inverted.PixelAt(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(inverted.PixelAt(0, 1), 0x00000000u);
  EXPECT_EQ(inverted.PixelAt(1, 1), 0x0037FFFFu);

  // An aborted job put nothing on paper; only the last two jobs are kept.
  Platform::PdfPrintJob aborted;
  ASSERT_TRUE(aborted.Start(PathIn("aborted.pdf"), true, "gone"));
  aborted.StartPage();
  aborted.DrawPicture(pixels.data(), 2, 2, 12, RECT{0, 0, 2, 2}, false);
  aborted.Abort();
  EXPECT_EQ(Platform::GetPrintedJobs().size(), 1u);
  for (int i = 0; i < 6; ++i) {
    Platform::PdfPrintJob more;
    ASSERT_TRUE(more.Start(PathIn("more" + std::to_string(i) + ".pdf"), false, std::to_string(i)));
    more.End();
  }
  const auto kept = Platform::GetPrintedJobs();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.front().documentName, "4");
  EXPECT_EQ(kept.back().documentName, "5");
  EXPECT_TRUE(kept.back().pages.empty());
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
