// The grid's members by dispatch id: hosting from a template, cell texts
// in any VARIANT, formats read back, bad indexes and an empty grid, the
// cell rectangle, the rows shown, Clear, and the children by caption.
#include "tgrid_fixture.h"

#include <com/olectl.h>
#include <win/commctrl.h>

using namespace tgridtest;

TEST_F(GridTest, HostsFromATemplateAndForwardsCalls) {
  Open();
  ClTGrid& g = G();
  char cls[64] = {};
  GetClassName(g.m_hWnd, cls, sizeof cls);
  EXPECT_STREQ(cls, TGRID_CLASSNAME);
  EXPECT_TRUE(ChildByCaption(g.m_hWnd, "LEDIT"));
  EXPECT_TRUE(IsWindowVisible(ChildByCaption(g.m_hWnd, "HSB")));
  EXPECT_TRUE(IsWindowVisible(ChildByCaption(g.m_hWnd, "VSB")));
  EXPECT_FALSE(IsWindowVisible(ChildByCaption(g.m_hWnd, "LEDIT")));

  Fill(5, 3);
  // Texts go in as any VARIANT and come out as text.
  EXPECT_EQ(g.SetCellText(1, 1, 42), S_OK);
  EXPECT_EQ(g.GetCellText(1, 1), "42");
  EXPECT_EQ(g.SetCellText(1, 2, "１２３"), S_OK);
  EXPECT_EQ(g.GetCellText(1, 2), "１２３");
  EXPECT_EQ(g.GetCellText(4, 0), "r4c0");
  // Formats: a cell's own, else its column's.
  EXPECT_EQ(g.GetCellFormat(3, 1), 0x4019);
  EXPECT_EQ(g.SetCellFormat(3, 1, 0x402A), S_OK);
  EXPECT_EQ(g.GetCellFormat(3, 1), 0x402A);
  EXPECT_EQ(g.GetCellFormat(300, 1), 0x4019);  // past the rows: the column's
  // The header is an area of its own.
  g.SelectArea(-1);
  EXPECT_EQ(g.GetCellText(0, 2), "h2");
  EXPECT_EQ(g.GetCellFormat(0, 2), 0x6841);
  g.SelectArea(0);
  // Unknown members.
  EXPECT_EQ(g.SetProperty(0x77, 1L), DISP_E_MEMBERNOTFOUND);
}

TEST_F(GridTest, BadIndexesChangeNothing) {
  Open();
  ClTGrid& g = G();
  Fill(4, 3);
  long l = 0, t = 0, r = 0, b = 0;
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
  } cases[] = {
      {"text col", [&] { return g.SetCellText(0, 3, "x"); }},
      {"text row", [&] { return g.SetCellText(-1, 0, "x"); }},
      {"format col", [&] { return g.SetCellFormat(0, -1, 1); }},
      {"width col", [&] { return g.SetProperty(ClTGrid::kColWidth, 3L, 10L); }},
      {"area", [&] { return g.SelectArea(2); }},
      {"column key", [&] { return g.SetColumnKey(5, 37, 0); }},
      {"merge", [&] { return g.MergeCells(0, 9, 2, 1); }},
      {"cell rect", [&] { return g.CallMethod(ClTGrid::kGetCellRect, 7L, 0L, &l, &t, &r, &b); }},
      {"move", [&] { return g.MoveCurCell(0, 3); }},
      {"col", [&] { return g.SetProperty(ClTGrid::kCurCol, 3L); }},
  };
  for (auto& c : cases) EXPECT_EQ(c.call(), DISP_E_BADINDEX) << c.what;
  EXPECT_EQ(g.GetCellText(0, 0), "r0c0");
  EXPECT_EQ(g.GetCurCol(), 0);
  EXPECT_TRUE(dlg_->events.empty());

  // An empty grid answers with codes and moves nothing.
  g.Clear();
  EXPECT_EQ(g.GetCols(), 0);
  EXPECT_EQ(g.SetCellText(0, 0, "x"), DISP_E_BADINDEX);
  EXPECT_EQ(g.MoveCurCell(1, 0), DISP_E_BADINDEX);
  g.SetFocus();
  drv_.Key(VK_DOWN);
  drv_.Key(VK_RIGHT);
  drv_.Click(g.m_hWnd);
  EXPECT_EQ(g.GetCurRow(), 0);
  for (auto& e : dlg_->events) EXPECT_EQ(+e.id, ClTGrid::kEvLButton);
  g.Refresh();
}

TEST_F(GridTest, CellRectanglesAndRowsShown) {
  Open(300, 160);
  ClTGrid& g = G();
  Fill(40, 4, 0x4019, 50);
  g.SetRowHeight(18);
  g.SelectArea(-1);
  g.SetRowHeight(20);
  g.SelectArea(0);
  g.EndLayout();
  long l = 0, t = 0, r = 0, b = 0;
  // Header 20 + line, then rows of 18 + line; widths exclude the line.
  EXPECT_EQ(g.GetCellRect(1, 2, &l, &t, &r, &b), 1);
  EXPECT_EQ(l, 51);
  EXPECT_EQ(r, 100);
  EXPECT_EQ(t, 21 + 2 * 19);
  EXPECT_EQ(b, t + 17);
  // A row out of view is not shown.
  EXPECT_EQ(g.GetCellRect(1, 39, &l, &t, &r, &b), 0);
  // Rows in view count the cut one; full rows do not.
  RECT c;
  GetClientRect(g.m_hWnd, &c);
  const long body = c.bottom - GetSystemMetrics(SM_CYHSCROLL) - 21;
  EXPECT_EQ(g.GetFullRows(), body / 19);
  EXPECT_EQ(g.GetRowsInView(), (body + 18) / 19);
  // The larger of the rows laid out and the data rows shows; the cursor
  // stays on data rows.
  g.SetRows(50);
  g.SetDataRows(60);
  g.SetTopRow(100);
  EXPECT_EQ(g.GetTopRow(), 60 - g.GetFullRows());
  g.SetDataRows(3);
  g.SetCurRow(30);
  EXPECT_EQ(g.GetCurRow(), 2);
}

TEST_F(GridTest, ClearKeepsFontsAndRegisteredKeys) {
  Open();
  ClTGrid& g = G();
  g.SetFont(TestFont(-20));
  g.RegisterKey(VK_F4, 0);
  Fill(3, 2);
  g.EndLayout();
  long l = 0, t = 0, r = 0, b = 0;
  g.GetCellRect(0, 0, &l, &t, &r, &b);
  // Font 20 high + 6: the body keeps the font across Clear (Fill clears).
  EXPECT_EQ(b - t + 1, 26);
  g.SetFocus();
  drv_.Key(VK_F4);
  ASSERT_EQ(dlg_->Of(ClTGrid::kEvKey).size(), 1u);
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvKey)[0].n, (std::vector<long>{VK_F4, 0}));
}

TEST_F(GridTest, EllipsisColumnsTipTheirCutTexts) {
  Open(300, 120);
  ClTGrid& g = G();
  Fill(3, 3, 0x4019, 60);
  g.SetProperty(ClTGrid::kColEllipsis, 1L, 1L);
  g.SetCellText(0, 1, "株式会社とても長い名前の事業所");
  g.SetCellText(0, 2, "株式会社とても長い名前の事業所");  // no ellipsis: no tip
  auto tipAt = [&](long row, long col) {
    POINT p = CellCentre(g, row, col);
    drv_.Advance(1000);
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    drv_.Pump();
    drv_.Advance(1000);
    HWND tip = FindWindowEx(nullptr, nullptr, TOOLTIPS_CLASS, nullptr);
    if (!tip || !IsWindowVisible(tip)) return std::string();
    char buf[128] = {};
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = g.m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(g.m_hWnd);
    ti.lpszText = buf;
    SendMessage(tip, TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&ti));
    return std::string(buf);
  };
  EXPECT_EQ(tipAt(0, 1), "株式会社とても長い名前の事業所");
  EXPECT_EQ(tipAt(0, 2), "");
  EXPECT_EQ(tipAt(1, 1), "");  // fits
  EXPECT_EQ(tipAt(0, 1), "株式会社とても長い名前の事業所");
}

TEST_F(GridTest, EditorFiltersNumbersAndSetsTheInputMethod) {
  Open(300, 120);
  ClTGrid& g = G();
  Fill(3, 3, 0x4026);                // numbers, grid-edited
  g.SetCellFormat(1, 0, 0x402A | 0x400);  // text, input method on
  g.SetCellFormat(2, 0, 0x402A | 0x100);  // text, input method off
  g.SetFocus();
  g.MoveCurCell(0, 1);
  drv_.Type("1a2,3.5-x");
  drv_.Key(VK_RETURN);
  EXPECT_EQ(g.GetCellText(0, 1), "12,3.5-");
  HWND ledit = ChildByCaption(g.m_hWnd, "LEDIT");
  HWND edit = GetWindow(ledit, GW_CHILD);
  ASSERT_TRUE(edit);
  g.MoveCurCell(1, 0);
  drv_.Key(VK_F2);
  EXPECT_TRUE(wp::ImeIsOpen(edit));
  drv_.Key(VK_DOWN);  // commits unchanged and moves down
  EXPECT_EQ(g.GetCurRow(), 2);
  drv_.Key(VK_F2);
  EXPECT_FALSE(wp::ImeIsOpen(edit));
  drv_.Key(VK_ESCAPE);
  EXPECT_EQ(g.GetCellText(1, 0), "r1c0");
}

TEST_F(GridTest, FixedColumnsStayWhileTheOthersScroll) {
  Open(200, 120);
  ClTGrid& g = G();
  Fill(30, 12, 0x4019, 50);
  g.SetFixedCols(2);
  g.EndLayout();
  long l0, t, r, b, l2;
  g.GetCellRect(0, 0, &l0, &t, &r, &b);
  g.GetCellRect(2, 0, &l2, &t, &r, &b);
  drv_.Watch(g.m_hWnd);
  drv_.ClearLog();
  // The vertical bar's down arrow moves one row; the grid hears its
  // background drawn with the repaint.
  HWND vsb = ChildByCaption(g.m_hWnd, "VSB");
  RECT vr;
  GetWindowRect(vsb, &vr);
  drv_.Click(POINT{(vr.left + vr.right) / 2, vr.bottom - 3});
  EXPECT_EQ(g.GetTopRow(), 1);
  ASSERT_FALSE(dlg_->Of(ClTGrid::kEvScroll).empty());
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvScroll).back().n, (std::vector<long>{0, 1}));
  drv_.Pump();
  bool erased = false;
  for (auto& m : drv_.Log()) erased |= m.hwnd == g.m_hWnd && m.message == WM_ERASEBKGND;
  EXPECT_TRUE(erased);
  g.SetTopRow(0);
  g.MoveCurCell(0, 11);
  EXPECT_GT(g.GetLeftCol(), 2);
  long l0b, l2b, lLeft;
  g.GetCellRect(0, 0, &l0b, &t, &r, &b);
  g.GetCellRect(2, 0, &l2b, &t, &r, &b);
  g.GetCellRect(g.GetLeftCol(), 0, &lLeft, &t, &r, &b);
  EXPECT_EQ(l0b, l0);  // fixed
  EXPECT_LT(l2b, l2);  // scrolled away to the left
  EXPECT_EQ(lLeft, l2);  // the left column follows the fixed ones
  drv_.Pump();
  ExpectSnapshot(dlg_->m_hWnd, "fixedcols");
}

// A grid made by Create, subclassed as the overtime dialog subclasses its
// own: the subclass sees the window's messages first, calls and events
// pass through it.
TEST_F(GridTest, CreatedAndSubclassedGridsForwardCallsAndEvents) {
  Open(300, 160);
  struct Sub : ClTGrid {
    int activations = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_LBUTTONDOWN) ++activations;
      return ClTGrid::WindowProc(message, wParam, lParam);
    }
  } sub;
  ASSERT_TRUE(sub.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 120), dlg_, kGridId));
  G().ShowWindow(SW_HIDE);
  sub.SetCols(2);
  sub.SetRows(3);
  sub.SetDataRows(3);
  sub.SetCellText(2, 1, "x");
  EXPECT_EQ(sub.GetCellText(2, 1), "x");
  sub.EndLayout();
  dlg_->events.clear();
  drv_.Click(CellCentre(sub, 2, 1));
  EXPECT_GE(sub.activations, 1);
  EXPECT_EQ(dlg_->Ids(), (std::vector<DISPID>{3, 8, 7}));
  EXPECT_EQ(sub.GetCurRow(), 2);
  sub.DestroyWindow();
  EXPECT_EQ(sub.GetCurRow(), 0);  // no window: nothing to ask
  EXPECT_EQ(sub.SetCellText(0, 0, "y"), E_UNEXPECTED);
}

// A registered key is told and not acted on, its character neither.
TEST_F(GridTest, RegisteredKeysLeaveNoCharacter) {
  Open(300, 120);
  ClTGrid& g = G();
  g.RegisterKey(VK_SPACE, 0);
  Fill(3, 2, 0x402A);
  g.SetFocus();
  drv_.Key(VK_SPACE);
  EXPECT_EQ(dlg_->Ids(), (std::vector<DISPID>{1}));
  EXPECT_FALSE(IsWindowVisible(ChildByCaption(g.m_hWnd, "LEDIT")));
  drv_.Type("a");  // not registered: edits
  EXPECT_TRUE(IsWindowVisible(ChildByCaption(g.m_hWnd, "LEDIT")));
  drv_.Key(VK_ESCAPE);
}
