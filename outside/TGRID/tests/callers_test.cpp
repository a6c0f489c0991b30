// The grid as its callers use it, one test per family, each making its
// callers' calls: the closing-day dialog, the history grid, the overtime
// grid, the list dialogs and the duty schedule.
#include "tgrid_fixture.h"

#include <com/olectl.h>

using namespace tgridtest;

namespace {

// The closing-day dialog's set-up: heading and body areas, five columns.
void SetUpCompanies(ClTGrid& g, long companies) {
  const long widths[5] = {190, 60, 60, 200, 90};
  const char* titles[5] = {"会社名", "締日", "支給日", "支給日の設定", "給与基準"};
  g.Clear();
  g.SelectArea(-1);
  g.SetProperty(ClTGrid::kAreaColor, 0xC0C0C0L);
  g.SetFont(TestFont());
  g.SetCols(5);
  g.SetRows(1);
  for (long c = 0; c < 5; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
    g.SetCellText(0, c, titles[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetProperty(ClTGrid::kColForeColor, c, 0L);
    g.SetProperty(ClTGrid::kColBackColor, c, 0xC0C0C0L);
  }
  g.SelectArea(0);
  g.SetCols(5);
  g.SetRows(companies + 10);
  g.SetDataRows(companies);
  g.SetFont(TestFont());
  g.SetEditFont(TestFont());
  g.SetProperty(ClTGrid::kAreaColor, 0xFFFFFFL);
  g.SetProperty(ClTGrid::kCurRowColor, 0xFFEDC4L);
  g.SetProperty(ClTGrid::kBackColor, 0xFFFFFFL);
  g.SetProperty(ClTGrid::kFrameColor, 0xC0C0C0L);
  g.SetProperty(ClTGrid::kLineColor, 0xC0C0C0L);
  for (long c = 0; c < 5; ++c) {
    g.SetProperty(ClTGrid::kColForeColor, c, 0L);
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
  }
  for (long r = 0; r < companies + 10; ++r)
    for (long c = 0; c < 5; ++c) g.SetCellFormat(r, c, c == 0 ? 0x4019 : 0x4049);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  g.SelectArea(0);
  const char* names[] = {"ひかり商事株式会社", "有限会社みどり", "青空工業"};
  for (long r = 0; r < companies; ++r) {
    g.SetCellText(r, 0, names[r % 3]);
    g.SetCellText(r, 1, "20日");
    g.SetCellText(r, 2, r == 1 ? "末日" : "25日");
    g.SetCellText(r, 3, "当月の支給日として扱う");
    g.SetCellText(r, 4, "支給日に合わせる");
  }
}

}  // namespace

// Closing-day dialog: the list laid over the cell by 0x4F after event 7,
// and its keys at the last cell of the last company.
TEST_F(GridTest, ClosingDayDialogPlacesItsListAndStopsAtTheLastCell) {
  Open(420, 110);
  ClTGrid& g = G();
  SetUpCompanies(g, 3);
  // The dialog's own list, a sibling over the grid, follows event 7.
  CComboBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 10, 10), dlg_, 5));
  dlg_->onEvent = [&](const OCX_EVENT& e) {
    if (e.dispid == ClTGrid::kEvCellLeave) list.ShowWindow(SW_HIDE);
    if (e.dispid != ClTGrid::kEvCellEnter || e.Long(1) == 0) return;
    g.SelectArea(0);
    long l = 0, t = 0, r = 0, b = 0;
    g.GetCellRect(e.Long(1), e.Long(0), &l, &t, &r, &b);
    CRect rc(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b) + 145);
    g.ClientToScreen(&rc);
    dlg_->ScreenToClient(&rc);
    list.MoveWindow(rc);
    list.ShowWindow(SW_SHOW);
  };
  g.SetFocus();
  g.MoveCurCell(0, 1);
  ASSERT_TRUE(list.IsWindowVisible());
  long l = 0, t = 0, r = 0, b = 0;
  g.GetCellRect(1, 0, &l, &t, &r, &b);
  CRect lr;
  list.GetWindowRect(&lr);
  POINT cell{static_cast<LONG>(l), static_cast<LONG>(t)};
  g.ClientToScreen(&cell);
  EXPECT_EQ(lr.left, cell.x);
  EXPECT_EQ(lr.top, cell.y);
  EXPECT_EQ(lr.Width(), r - l);
  // Right runs through the rows to the last cell, then nothing more; the
  // dialog hands Enter and Tab to the grid itself.
  g.SetFocus();
  for (int i = 0; i < 20; ++i) drv_.Key(VK_RIGHT);
  EXPECT_EQ(g.GetCurRow(), 2);
  EXPECT_EQ(g.GetCurCol(), 4);
  dlg_->events.clear();
  g.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  g.SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(dlg_->events.empty());
  g.SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(g.GetCurCol(), 4);
  drv_.KeyDown(VK_SHIFT);
  drv_.Pump();
  g.SendMessage(WM_KEYDOWN, VK_TAB, 0);
  drv_.KeyUp(VK_SHIFT);
  drv_.Pump();
  EXPECT_EQ(g.GetCurCol(), 3);
  // Moving onto column 0 hides the list (event 8 hid it, 7 placed nothing).
  g.MoveCurCell(0, 0);
  EXPECT_FALSE(list.IsWindowVisible());
  g.MoveCurCell(1, 2);
  drv_.Pump();
  ExpectSnapshot(dlg_->m_hWnd, "closingday");
}
