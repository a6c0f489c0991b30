// The grid's events and their order: clicks, moves by member, scrolling,
// the wheel, editing, and a handler that acts on the grid while it runs.
#include "tgrid_fixture.h"

using namespace tgridtest;

namespace {
using Ids = std::vector<DISPID>;
}

TEST_F(GridTest, ClicksAndMovesFireTheirEventsInOrder) {
  Open(300, 160);
  ClTGrid& g = G();
  Fill(30, 4);
  g.SetFocus();
  // A click elsewhere: button, leave, enter.
  drv_.Click(CellCentre(g, 2, 1));
  EXPECT_EQ(dlg_->Ids(), (Ids{3, 8, 7}));
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{2, 1}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{0, 0, 2, 1, 0}));
  EXPECT_EQ(dlg_->events[2].n, (std::vector<long>{2, 1}));
  // On the current cell: button and leave only.
  dlg_->events.clear();
  drv_.Advance(1000);  // not a double click
  drv_.Click(CellCentre(g, 2, 1));
  ASSERT_EQ(dlg_->Ids(), (Ids{3, 8}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{2, 1, 2, 1, 0}));
  // The header and the space outside the cells: button only, row -1.
  dlg_->events.clear();
  drv_.Advance(1000);
  drv_.Click(CellCentre(g, 0, 2, -1));
  drv_.Advance(1000);
  RECT c;
  GetClientRect(g.m_hWnd, &c);
  POINT out{c.right - GetSystemMetrics(SM_CXVSCROLL) - 3, 30};
  ClientToScreen(g.m_hWnd, &out);
  drv_.Click(out);
  EXPECT_EQ(dlg_->Ids(), (Ids{3, 3}));
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{-1, 2}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{-1, -1}));
  // Members move too: the current row and column, MoveCurCell.
  dlg_->events.clear();
  g.SetCurRow(3);
  g.SetCurCol(2);
  g.MoveCurCell(3, 2);  // no move: no event
  EXPECT_EQ(dlg_->Ids(), (Ids{8, 7, 8, 7}));
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{2, 1, 3, 1, 0}));
  // A move out of view scrolls between leaving and entering.
  dlg_->events.clear();
  g.SetCurRow(25);
  EXPECT_EQ(dlg_->Ids(), (Ids{8, 6, 7}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{0, 25 - g.GetFullRows() + 1}));
  EXPECT_EQ(g.GetTopRow(), 25 - g.GetFullRows() + 1);
  // The top row alone scrolls; the wheel scrolls three rows.
  dlg_->events.clear();
  g.SetTopRow(2);
  drv_.Wheel(g.m_hWnd, -WHEEL_DELTA);
  drv_.Wheel(g.m_hWnd, WHEEL_DELTA);
  ASSERT_EQ(dlg_->Ids(), (Ids{6, 6, 6}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{2, 5}));
  EXPECT_EQ(dlg_->events[2].n, (std::vector<long>{5, 2}));
  EXPECT_EQ(g.GetCurRow(), 25);  // scrolling leaves the cursor
}

TEST_F(GridTest, EditingFiresCharEditedLeaveEnter) {
  Open(300, 160);
  ClTGrid& g = G();
  Fill(5, 3, 0x402A);
  g.SetCellFormat(0, 1, 0x4025);  // read-only numbers
  g.SetFocus();
  g.MoveCurCell(0, 1);
  dlg_->events.clear();
  drv_.Type("7");  // read-only: the character is told, nothing edits
  HWND ledit = ChildByCaption(g.m_hWnd, "LEDIT");
  EXPECT_FALSE(IsWindowVisible(ledit));
  EXPECT_EQ(dlg_->Ids(), (Ids{10}));
  EXPECT_EQ(dlg_->events[0].text, "7");

  g.MoveCurCell(0, 2);
  dlg_->events.clear();
  drv_.Type("ab");
  EXPECT_TRUE(IsWindowVisible(ledit));
  char caption[16] = {};
  GetWindowText(ledit, caption, sizeof caption);
  EXPECT_STREQ(caption, "LEDIT");
  drv_.Key(VK_RETURN);
  EXPECT_EQ(dlg_->Ids(), (Ids{10, 9, 8, 7}));
  EXPECT_EQ(dlg_->events[0].text, "a");
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{0, 2}));
  EXPECT_EQ(dlg_->events[1].n, (std::vector<long>{0, 2}));
  EXPECT_EQ(dlg_->events[2].n, (std::vector<long>{0, 2, 1, 0, 1}));  // edited
  EXPECT_EQ(g.GetCellText(0, 2), "ab");
  EXPECT_FALSE(IsWindowVisible(ledit));
  EXPECT_EQ(GetFocus(), g.m_hWnd);

  // Esc restores; F2 opens on the text; focus loss commits.
  dlg_->events.clear();
  drv_.Key(VK_F2);
  drv_.Type("zz");
  drv_.Key(VK_ESCAPE);
  EXPECT_EQ(g.GetCellText(1, 0), "r1c0");
  EXPECT_TRUE(dlg_->Of(ClTGrid::kEvEdited).empty());
  drv_.Key(VK_F2);
  drv_.Type("9");
  SetFocus(dlg_->m_hWnd);
  EXPECT_EQ(g.GetCellText(1, 0), "r1c09");
  EXPECT_EQ(dlg_->Ids(), (Ids{9}));
  // A double click tells the cell and edits it.
  dlg_->events.clear();
  long l = 0, t = 0, r = 0, b = 0;
  g.GetCellRect(1, 3, &l, &t, &r, &b);
  g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(l + 3, t + 3));
  g.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(l + 3, t + 3));
  g.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(l + 3, t + 3));
  EXPECT_EQ(dlg_->Ids(), (Ids{3, 8, 7, 2}));
  EXPECT_EQ(dlg_->events[3].n, (std::vector<long>{3, 1}));
  EXPECT_TRUE(IsWindowVisible(ledit));
  drv_.Key(VK_ESCAPE);
}

// The duty schedule clicks the grid inside event 7; the queue holds the
// click's events until the handler returns, which ends the recursion.
TEST_F(GridTest, AHandlerActingOnTheGridDoesNotReenterIt) {
  Open(300, 160);
  ClTGrid& g = G();
  Fill(10, 4);
  long remembered[2] = {0, 0};
  int depth = 0, maxDepth = 0, clicks = 0;
  std::function<void(long, long)> changed = [&](long row, long col) {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (row != remembered[0] || col != remembered[1]) {
      if (++clicks < 50) {
        long l = 0, t = 0, r = 0, b = 0;
        g.GetCellRect(col, row, &l, &t, &r, &b);
        LPARAM at = MAKELPARAM((l + r) / 2, (t + b) / 2);
        g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        g.SendMessage(WM_LBUTTONUP, 0, at);
      }
      remembered[0] = row;
      remembered[1] = col;
    }
    --depth;
  };
  dlg_->onEvent = [&](const OCX_EVENT& e) {
    if (e.dispid == ClTGrid::kEvCellEnter) changed(e.Long(0), e.Long(1));
    if (e.dispid == ClTGrid::kEvCellLeave && e.Long(0) == e.Long(2) && e.Long(1) == e.Long(3) &&
        e.Long(0) == g.GetCurRow() && e.Long(1) == g.GetCurCol())
      changed(e.Long(0), e.Long(1));
  };
  g.SetFocus();
  drv_.Key(VK_DOWN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(dlg_->Ids(), (Ids{8, 7, 3, 8}));
  EXPECT_EQ(g.GetCurRow(), 1);
}
