#include <gtest/gtest.h>

#include <algorithm>

#include "COwnerDrawWnd.h"
#include "platform/Gdi.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"
#include "platform/TestUi.h"

namespace {

class OwnerDrawParent : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
  }
};

bool HasFill(const Platform::Recording& rec, COLORREF color, RECT r) {
  return std::any_of(rec.rects.begin(), rec.rects.end(), [&](const Platform::RecordedRect& x) {
    return x.color == color && x.rect.left == r.left && x.rect.top == r.top && x.rect.right == r.right &&
           x.rect.bottom == r.bottom;
  });
}

}  // namespace

TEST(OwnerDrawWnd, TextColourWaitsForRepaintButTextRepaintsAtOnce) {
  OwnerDrawParent parent;
  ASSERT_TRUE(parent.Make());
  COwnerDrawWnd wnd;
  ASSERT_TRUE(wnd.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, 3));
  EXPECT_EQ(COwnerDrawWnd::RegisterWndClass(), COwnerDrawWnd::RegisterWndClass());
  wnd.SetBkColor(RGB(0, 0, 50));
  Platform::PumpUntilIdle();
  wnd.Invalidate();
  Platform::ResetRecording(wnd.GetSafeHwnd());
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(wnd.GetSafeHwnd());
  EXPECT_TRUE(rec.texts.empty());  // empty text: background only
  EXPECT_TRUE(HasFill(rec, RGB(0, 0, 50), RECT{0, 0, 120, 24}));

  EXPECT_EQ(wnd.SetDrawTextFormat(DT_RIGHT | DT_SINGLELINE), 0u);
  EXPECT_EQ(wnd.ModityDrawTextFormat(DT_RIGHT, DT_CENTER), UINT(DT_RIGHT | DT_SINGLELINE));
  EXPECT_EQ(wnd.GetDrawTextFormat(), UINT(DT_CENTER | DT_SINGLELINE));
  wnd.SetTextColor(RGB(250, 0, 0));
  Platform::ResetRecording(wnd.GetSafeHwnd());
  wnd.SetWindowText("2330");  // repaints without pumping
  rec = Platform::GetRecording(wnd.GetSafeHwnd());
  const auto* t = rec.FindText("2330");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(250, 0, 0));

  wnd.SetTextColor(RGB(0, 250, 0));
  Platform::ResetRecording(wnd.GetSafeHwnd());
  EXPECT_TRUE(Platform::GetRecording(wnd.GetSafeHwnd()).texts.empty());
  wnd.Invalidate();
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(wnd.GetSafeHwnd());
  t = rec.FindText("2330");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->color, RGB(0, 250, 0));

  CFont font;
  font.CreatePointFont(140, "Serif");
  Platform::ResetRecording(wnd.GetSafeHwnd());
  wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
  EXPECT_EQ(reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT)), static_cast<HFONT>(font.GetSafeHandle()));
  rec = Platform::GetRecording(wnd.GetSafeHwnd());
  t = rec.FindText("2330");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->face, "Serif");
}

TEST(SimpleBar, SplitsInProportionAndWritesBothValues) {
  OwnerDrawParent parent;
  ASSERT_TRUE(parent.Make());
  CSimpleBar bar;
  ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 4));
  const COLORREF first = RGB(200, 0, 0), second = RGB(0, 0, 200), back = RGB(9, 9, 9);
  bar.SetBkColor(back);
  bar.SetBarColor(first, second);
  Platform::PumpUntilIdle();
  Platform::ResetRecording(bar.GetSafeHwnd());
  bar.Invalidate();
  Platform::PumpUntilIdle();
  auto rec = Platform::GetRecording(bar.GetSafeHwnd());
  EXPECT_TRUE(rec.texts.empty());  // 0 and 0: background only
  EXPECT_TRUE(HasFill(rec, back, RECT{0, 0, 200, 20}));

  bar.SetBarValue(25, 75);
  Platform::ResetRecording(bar.GetSafeHwnd());
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(bar.GetSafeHwnd());
  EXPECT_TRUE(HasFill(rec, second, RECT{0, 0, 200, 20})) << "the second colour under the whole bar";
  EXPECT_TRUE(HasFill(rec, first, RECT{0, 0, 50, 20}));
  const auto* left = rec.FindText("25");
  const auto* right = rec.FindText("75");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->color, RGB(255, 255, 255));
  EXPECT_EQ(left->position.x, 2);
  EXPECT_EQ(right->bounds.right, 198);

  Platform::ResetRecording(bar.GetSafeHwnd());
  bar.SetBarValue(25, 75);  // unchanged: no repaint
  Platform::PumpUntilIdle();
  EXPECT_TRUE(Platform::GetRecording(bar.GetSafeHwnd()).Empty());

  bar.SetBarValue(10.9, 0);
  Platform::ResetRecording(bar.GetSafeHwnd());
  Platform::PumpUntilIdle();
  rec = Platform::GetRecording(bar.GetSafeHwnd());
  EXPECT_TRUE(HasFill(rec, first, RECT{0, 0, 200, 20}));
  EXPECT_NE(rec.FindText("10"), nullptr) << "the value is cut to an integer";
}
