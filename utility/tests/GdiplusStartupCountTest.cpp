// The shared GDI+ start-up: only the first initialisation starts it, only the last
// finalisation ends it, and an unmatched finalisation is refused.
#include "GdiplusStartupCount.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiplusStartupCountTest, CountsPairs) {
  const DWORD before = GdiplusInitedCount();
  ASSERT_EQ(GdiplusInitialize(), 1);
  ASSERT_EQ(GdiplusInitialize(), 1);
  EXPECT_EQ(GdiplusInitedCount(), before + 2);
  EXPECT_EQ(GdiplusFinalize(), 1);
  EXPECT_EQ(GdiplusInitedCount(), before + 1);
  EXPECT_EQ(GdiplusFinalize(), 1);
  EXPECT_EQ(GdiplusInitedCount(), before);
  if (before == 0) {
    EXPECT_EQ(GdiplusFinalize(), 0);
  }
}

}  // namespace
