// The grids' tip through the tooltip control: a cell too narrow for its
// text shows it after the hover delay, a fitting cell shows nothing, and
// moving off the cell or out of the grid puts the tip away. Both forms.
#include <type_traits>

#include <win/afxctl.h>
#include <wlib/intermtrx2.h>

#include "dlg_fixture.h"
#include "grid_fixture.h"

using namespace gridtest;

namespace {

char t4[] = "abcd", t6[] = "abcdef";
char* titles[] = {t4, t6};
short fmts[] = {1, 0};

template <class G>
class TipProbe : public Probe<G> {
 public:
  using Probe<G>::Probe;
  using CMtrxBase::m_pToolTip;
  using CMtrxBase::m_pX;
};

template <class G>
class GridTip : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::App();  // messages pass PreTranslateMessage only with an application
    top = Owner::Create(400, 300);
    grid = new TipProbe<G>(GridFont(), nullptr, 0);
    unsigned long m[8] = {kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0};
    if constexpr (std::is_same_v<G, CInterMtrx>) {
      ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
      Owner::Grid() = grid;
      SETINITIAL b{};
      b.lCount = 5;
      b.nRows = 1;
      b.row[0] = {2, fmts, titles};
      std::copy(m, m + 8, b.msg);
      b.nCountFinal = 1;
      ASSERT_EQ(grid->Initial(&b), 1);
      grid->ReSize(0, 0);
    } else {
      ASSERT_TRUE(grid->Create(CWnd::FromHandle(top), 0));
      Owner::Grid() = grid;
      SETINITIAL2 b{};
      b.lCount = 5;
      b.nRows = 1;
      b.row[0] = {2, fmts, titles};
      std::copy(m, m + 8, b.msg);
      b.nCountFinal = 1;
      ASSERT_EQ(grid->Initial(&b), 1);
      grid->ReSize(0, 0, 0, 0);
    }
    grid->MoveWindow(0, 40, 300, 6 * grid->Line(), TRUE);
    drv.Pump();
    Owner::Long() = std::string(60, 'W');  // line 0, column 0 only
  }
  void TearDown() override {
    Owner::Grid() = nullptr;
    delete grid;
    DestroyWindow(top);
    drv.Pump();
  }
  // Over the middle of column 0 of a line, in screen coordinates.
  POINT Cell(int line, int column = 0) const {
    // The grid's own boundaries, in its client coordinates.
    const short* b = grid->m_pX[0];
    POINT p{(b[column] + b[column + 1]) / 2, line * grid->Line() + grid->Line() / 2};
    ClientToScreen(grid->m_hWnd, &p);
    return p;
  }
  void MoveTo(POINT p) {
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    drv.Pump();
  }
  // The clock in steps, so that timers set on the way fall due in time.
  void Rest(DWORD ms) {
    for (DWORD t = 0; t < ms; t += 10) drv.Advance(std::min<DWORD>(10, ms - t));
  }
  HWND Tip() const { return grid->m_pToolTip ? grid->m_pToolTip->GetSafeHwnd() : nullptr; }
  // The text of the tip on the screen, empty when none shows.
  std::string Shown() const {
    if (!Tip() || !IsWindowVisible(Tip())) return "";
    CString s;
    grid->m_pToolTip->GetText(s, grid);
    return s.GetString();
  }
  WmTestDriver drv;
  HWND top = nullptr;
  TipProbe<G>* grid = nullptr;
};

using Forms = ::testing::Types<CInterMtrx, CInterMtrx2>;
TYPED_TEST_SUITE(GridTip, Forms);

// The tip shows below the pointer; the cases leave a shown tip sideways so
// that the pointer never lands on it.
TYPED_TEST(GridTip, NarrowCellShowsAfterTheHoverDelayFittingCellNever) {
  struct Case {
    int line, column;
    bool shows;
  };
  for (Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{2, 0, false}, Case{0, 0, true}, Case{0, 1, false},
                 Case{1, 1, false}}) {
    this->MoveTo(this->Cell(c.line, c.column));
    ASSERT_TRUE(this->Tip()) << "the first message through the grid makes its tooltip";
    this->Rest(480);
    EXPECT_EQ(this->Shown(), "") << "line " << c.line << ": nothing before the hover delay";
    this->Rest(60);
    EXPECT_EQ(this->Shown(), c.shows ? Owner::Long() : "") << "line " << c.line << " column " << c.column
                                                           << ", tip " << this->grid->m_szTip;
    this->Rest(1000);
    EXPECT_EQ(this->Shown(), c.shows ? Owner::Long() : "") << "line " << c.line << ": it stays while resting";
  }
}

TYPED_TEST(GridTip, MovingOffTheCellOrOutOfTheGridHidesIt) {
  auto showAtLineZero = [&] {
    this->MoveTo(this->Cell(0));
    this->Rest(600);
    ASSERT_EQ(this->Shown(), Owner::Long());
  };
  showAtLineZero();
  POINT within = this->Cell(0);
  within.x += 2;
  this->MoveTo(within);
  EXPECT_EQ(this->Shown(), Owner::Long()) << "a move inside the cell keeps it";
  this->MoveTo(this->Cell(0, 1));
  EXPECT_EQ(this->Shown(), "") << "the next cell's text fits";
  this->Rest(600);
  EXPECT_EQ(this->Shown(), "");

  showAtLineZero();
  POINT out{0, 0};
  ClientToScreen(this->top, &out);
  this->MoveTo(out);
  this->Rest(150);
  EXPECT_EQ(this->Shown(), "");

  showAtLineZero();
  this->drv.Click(this->Cell(0));
  EXPECT_EQ(this->Shown(), "") << "a press puts it away";
}

TYPED_TEST(GridTip, ANewTextAfterAHiddenTipShowsAgain) {
  // Straight from a shown tip to another narrow cell: the first tip goes,
  // the second comes after its own hover delay.
  this->MoveTo(this->Cell(0));
  this->Rest(600);
  ASSERT_EQ(this->Shown(), Owner::Long());
  Owner::Long() = std::string(70, 'M');
  this->MoveTo(this->Cell(0, 1));  // fits
  EXPECT_EQ(this->Shown(), "");
  this->MoveTo(this->Cell(0));
  this->Rest(480);
  EXPECT_EQ(this->Shown(), "");
  this->Rest(60);
  EXPECT_EQ(this->Shown(), Owner::Long());
}

}  // namespace
