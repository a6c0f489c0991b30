// Registry accessors: ids shared by two screens, the I010/I020 pairs,
// clearing, and replacing an entry.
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
  void TearDown() override {
    for (short id : CChildWinInfo::RegisteredIds()) reg_.SetWindowClassPnt(id, nullptr, 0);
  }
  CChildWinAccess reg_;
};

TEST_F(ChildWinAccess, GetterSetterResetterBindTheScreenToItsId) {
  ClK010Wnd k;
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);
  EXPECT_EQ(reg_.SetK010Wnd(&k, 0), 1);
  EXPECT_EQ(reg_.GetK010Wnd(), &k);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8010), &k);  // process-wide entry
  reg_.ResetK010Wnd(0);
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);

  ClCMenuChildWnd menu;
  reg_.SetCMenuWnd(&menu, 0);
  EXPECT_EQ(reg_.GetWindowClassPnt(1110), &menu);
  EXPECT_EQ(reg_.GetCMenuWnd(), &menu);
}

TEST_F(ChildWinAccess, SharedIdHandsOutOnlyItsOwnClass) {
  ClR020Wnd r020;
  ClR025Wnd r025;
  reg_.SetR020Wnd(&r020, 0);
  EXPECT_EQ(reg_.GetR020Wnd(), &r020);
  EXPECT_EQ(reg_.GetR025Wnd(), nullptr);  // one entry, but not an R025 window

  reg_.SetR025Wnd(&r025, 0);  // replaces the R020 window
  EXPECT_EQ(reg_.GetR020Wnd(), nullptr);
  EXPECT_EQ(reg_.GetR025Wnd(), &r025);

  reg_.ResetR020Wnd(0);  // the R020 screen going away leaves the R025 entry
  EXPECT_EQ(reg_.GetR025Wnd(), &r025);
  reg_.ResetR025Wnd(0);
  EXPECT_EQ(reg_.GetWindowClassPnt(4020), nullptr);

  ClS020Wnd s020;
  reg_.SetS020Wnd(&s020, 0);
  EXPECT_EQ(reg_.GetS025Wnd(), nullptr);
  EXPECT_EQ(reg_.GetWindowClassPnt(3020), &s020);
}

TEST_F(ChildWinAccess, SheetGetterAndPageSetterShareTheEntry) {
  ClI010P1 page;
  reg_.SetI010P1(&page, 0);
  EXPECT_EQ(reg_.GetI010Sht(), &page);
  EXPECT_EQ(reg_.GetWindowClassPnt(2010), &page);
  reg_.ResetI010P1(0);
  EXPECT_EQ(reg_.GetI010Sht(), nullptr);
}

TEST_F(ChildWinAccess, NewWindowReplacesAnOldEntry) {
  ClK010Wnd oldWnd, newWnd;
  reg_.SetK010Wnd(&oldWnd, 0);
  reg_.SetK010Wnd(&newWnd, 0);
  EXPECT_EQ(reg_.GetK010Wnd(), &newWnd);
  reg_.SetK010Wnd(nullptr, 0);
  EXPECT_EQ(reg_.GetK010Wnd(), nullptr);
}

}  // namespace
