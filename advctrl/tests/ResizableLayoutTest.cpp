#include <gtest/gtest.h>

#include "CResizableFormView.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

enum : UINT { kResizeTemplate = 29901, kResizeFill = 1301, kResizeFixed = 1302 };

const DLGITEMTEMPLATEEX_TABLE kResizeItems[] = {
    {WC_STATIC, "fill", kResizeFill, 10, 10, 100, 40, WS_VISIBLE, 0},
    {WC_STATIC, "fixed", kResizeFixed, 10, 60, 40, 12, WS_VISIBLE, 0},
};
const DLGTEMPLATE_TABLE kResizeTemplateTable = {WS_CHILD | DS_SETFONT, 0, 0, 0, 150, 90, nullptr, 9, "新細明體",
                                                0, 0, 0, kResizeItems, 2};

class AnchoredForm : public CResizableFormView {
  DECLARE_DYNCREATE(AnchoredForm)

 public:
  AnchoredForm() : CResizableFormView(kResizeTemplate) {}
};

IMPLEMENT_DYNCREATE(AnchoredForm, CResizableFormView)

class ResizableFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::RegisterDialogTemplate(kResizeTemplate, &kResizeTemplateTable);
    frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(AnchoredForm);
    ASSERT_TRUE(frame->Create(nullptr, "resize", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, nullptr, 0,
                              &context));
    form = DYNAMIC_DOWNCAST(AnchoredForm, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(form, nullptr);
  }
  void Start() {
    frame->InitialUpdateFrame(nullptr, TRUE);
    Platform::PumpUntilIdle();
    form->AddAnchor(kResizeFill, CSize(0, 0), CSize(100, 100));
    form->AddAnchor(kResizeFixed, CSize(0, 0), CSize(-1, -1));
  }
  void TearDown() override {
    frame->DestroyWindow();
    Platform::PumpUntilIdle();
  }
  CRect RectOf(UINT id) {
    CRect r;
    form->GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
    form->ScreenToClient(&r);
    return r;
  }
  void GrowFrameBy(int dx, int dy) {
    CRect w;
    frame->GetWindowRect(&w);
    frame->SetWindowPos(nullptr, 0, 0, w.Width() + dx, w.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    Platform::PumpUntilIdle();
  }
  CWinApp app{"AdvCtrlResizeTest"};
  CFrameWnd* frame = nullptr;  // deletes itself
  AnchoredForm* form = nullptr;
};

TEST_F(ResizableFormTest, BeforeTheInitialUpdateNothingMoves) {
  EXPECT_FALSE(form->ArrangeLayout());
  form->AddAnchor(kResizeFill, CSize(0, 0), CSize(100, 100));
  const CRect fill = RectOf(kResizeFill);
  GrowFrameBy(60, 40);
  EXPECT_EQ(RectOf(kResizeFill), fill) << "a size change before the initial update moves nothing";
}

TEST_F(ResizableFormTest, AnchorsKeepMarginsOrPlaceAsTheViewGrows) {
  Start();
  CRect client;
  form->GetClientRect(&client);
  EXPECT_EQ(client.Width(), form->GetMinWidth()) << "the frame was fitted to the template";
  const CRect fill = RectOf(kResizeFill), fixed = RectOf(kResizeFixed);
  GrowFrameBy(100, 50);
  const CRect grownFill = RectOf(kResizeFill), grownFixed = RectOf(kResizeFixed);
  EXPECT_EQ(grownFill.left, fill.left);
  EXPECT_EQ(grownFill.top, fill.top);
  EXPECT_EQ(grownFill.right, fill.right + 100);
  EXPECT_EQ(grownFill.bottom, fill.bottom + 50);
  EXPECT_EQ(grownFixed, fixed);
}

TEST_F(ResizableFormTest, NarrowerThanTheTemplateKeepsTheSavedColumns) {
  Start();
  const CRect fill = RectOf(kResizeFill);
  GrowFrameBy(-40, 30);
  const CRect now = RectOf(kResizeFill);
  EXPECT_EQ(now.left, fill.left);
  EXPECT_EQ(now.right, fill.right);
  EXPECT_EQ(now.bottom, fill.bottom + 30 - ((form->GetStyle() & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0));
  EXPECT_EQ(form->GetScrollPos(SB_HORZ), 0);
}

TEST_F(ResizableFormTest, UnitChangeRescalesAndAZeroUnitIsRefused) {
  Start();
  form->SetDefaultUnit(8, 16);
  const int minWidth = form->GetMinWidth(), minHeight = form->GetMinHeight();
  const auto saved = form->GetAnchors()[0];
  form->SendMessage(WM_VESK_SET_UNIT, 0, MAKELPARAM(20, 10));  // high word: width 10; low word: height 20
  EXPECT_EQ(form->GetUnitWidth(), 10);
  EXPECT_EQ(form->GetUnitHeight(), 20);
  EXPECT_EQ(form->GetMinWidth(), static_cast<int>(minWidth * 1.25));
  EXPECT_EQ(form->GetMinHeight(), static_cast<int>(minHeight * 1.25));
  const auto scaled = form->GetAnchors()[0];
  EXPECT_EQ(scaled.savedRight, static_cast<int>(saved.savedRight * 1.25));
  EXPECT_EQ(scaled.savedBottom, static_cast<int>(saved.savedBottom * 1.25));
  EXPECT_EQ(scaled.rightOffset, scaled.savedRight - 100 * form->GetMinWidth() / 100);

  form->SendMessage(WM_VESK_SET_UNIT, 0, MAKELPARAM(20, 0));
  form->SetDefaultUnit(0, 0);
  EXPECT_EQ(form->GetUnitWidth(), 10) << "a zero unit keeps the previous one";
  EXPECT_EQ(form->GetMinWidth(), static_cast<int>(minWidth * 1.25));
}

TEST(ResizableLayoutBase, BasesBelowOneBecomeOne) {
  struct Bare : CResizableLayout {
    CFormView* GetResizableWnd() override { return nullptr; }
  } layout;
  EXPECT_EQ(layout.GetXBase(), 100);
  layout.SetXYBase(0, -5);
  EXPECT_EQ(layout.GetXBase(), 1);
  EXPECT_EQ(layout.GetYBase(), 1);
  Bare copy = layout;
  EXPECT_EQ(copy.GetYBase(), 1);
}

}  // namespace
