// Registry accessors: ids shared by two screens, the I010/I020 pairs,
// clearing, replacing an entry, and an entry that never outlives its
// window.
#include <frame/ChildWinAccess.h>

#include <gtest/gtest.h>

#include <win/afxwnd.h>

class ClR020Wnd : public CMDIChildWnd {};
class ClR025Wnd : public CMDIChildWnd {};
class ClS020Wnd : public CMDIChildWnd {};
class ClS025Wnd : public CMDIChildWnd {};
class ClI010P1 : public CMDIChildWnd {};
class ClK010Wnd : public CMDIChildWnd {};
class ClCMenuChildWnd : public CMDIChildWnd {};

namespace {

class ChildWinAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  }
  void TearDown() override {
    for (short id : CChildWinInfo::RegisteredIds()) reg_.SetWindowClassPnt(id, nullptr, 0);
    frame_->DestroyWindow();  // destroys and frees the children left
  }
  // A screen window of class C, an MDI child of the test's frame; the
  // window frees its object when destroyed, as a screen does.
  template <class C>
  C* Screen() {
    auto* w = new C;
    EXPECT_TRUE(w->Create(nullptr, "screen", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80), frame_));
    return w;
  }
  CChildWinAccess reg_;
  CMDIFrameWnd* frame_ = nullptr;
};

TEST_F(ChildWinAccess, GetterSetterResetterBindTheScreenToItsId) {
  auto* k = Screen<ClK010Wnd>();
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);
  EXPECT_EQ(reg_.SetK010Wnd(k, 0), 1);
  EXPECT_EQ(reg_.GetK010Wnd(), k);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8010), k);  // process-wide entry
  reg_.ResetK010Wnd(0);
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);

  auto* menu = Screen<ClCMenuChildWnd>();
  reg_.SetCMenuWnd(menu, 0);
  EXPECT_EQ(reg_.GetWindowClassPnt(1110), menu);
  EXPECT_EQ(reg_.GetCMenuWnd(), menu);
}

TEST_F(ChildWinAccess, SharedIdHandsOutOnlyItsOwnClass) {
  auto* r020 = Screen<ClR020Wnd>();
  auto* r025 = Screen<ClR025Wnd>();
  reg_.SetR020Wnd(r020, 0);
  EXPECT_EQ(reg_.GetR020Wnd(), r020);
  EXPECT_EQ(reg_.GetR025Wnd(), nullptr);  // one entry, but not an R025 window

  reg_.SetR025Wnd(r025, 0);  // replaces the R020 window
  EXPECT_EQ(reg_.GetR020Wnd(), nullptr);
  EXPECT_EQ(reg_.GetR025Wnd(), r025);

  reg_.ResetR020Wnd(0);  // the R020 screen going away leaves the R025 entry
  EXPECT_EQ(reg_.GetR025Wnd(), r025);
  reg_.ResetR025Wnd(0);
  EXPECT_EQ(reg_.GetWindowClassPnt(4020), nullptr);

  auto* s020 = Screen<ClS020Wnd>();
  reg_.SetS020Wnd(s020, 0);
  EXPECT_EQ(reg_.GetS025Wnd(), nullptr);
  EXPECT_EQ(reg_.GetWindowClassPnt(3020), s020);
}

TEST_F(ChildWinAccess, SheetGetterAndPageSetterShareTheEntry) {
  auto* page = Screen<ClI010P1>();
  reg_.SetI010P1(page, 0);
  EXPECT_EQ(reg_.GetI010Sht(), page);
  EXPECT_EQ(reg_.GetWindowClassPnt(2010), page);
  reg_.ResetI010P1(0);
  EXPECT_EQ(reg_.GetI010Sht(), nullptr);
}

TEST_F(ChildWinAccess, NewWindowReplacesAnOldEntry) {
  auto* oldWnd = Screen<ClK010Wnd>();
  auto* newWnd = Screen<ClK010Wnd>();
  reg_.SetK010Wnd(oldWnd, 0);
  reg_.SetK010Wnd(newWnd, 0);
  EXPECT_EQ(reg_.GetK010Wnd(), newWnd);
  reg_.SetK010Wnd(nullptr, 0);
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);
}

// A screen that never clears its entry: once its window is destroyed and
// its object freed, nothing the registry answers names it.
TEST_F(ChildWinAccess, DestroyedWindowLeavesNoEntry) {
  auto* r025 = Screen<ClR025Wnd>();
  auto* k010 = Screen<ClK010Wnd>();
  reg_.SetR025Wnd(r025, 0);
  reg_.SetK010Wnd(k010, 0);
  r025->DestroyWindow();  // freed here
  EXPECT_EQ(reg_.GetWindowClassPnt(4020), nullptr);
  EXPECT_EQ(reg_.GetR025Wnd(), nullptr);
  EXPECT_EQ(reg_.CheckChildWindow(4020), 0);
  EXPECT_EQ(reg_.GetChildWindowCount(0), 1);
  EXPECT_EQ(CChildWinInfo::RegisteredIds(), (std::vector<short>{8010}));
  EXPECT_EQ(reg_.GetK010Wnd(), k010);
  EXPECT_EQ(reg_.GetChildWindowID(k010), 8010);
  // A new window takes the id again.
  auto* again = Screen<ClR025Wnd>();
  reg_.SetR025Wnd(again, 0);
  EXPECT_EQ(reg_.GetR025Wnd(), again);
}

}  // namespace
