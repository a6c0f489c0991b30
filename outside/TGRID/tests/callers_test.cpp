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

// History grid: per-column set-up (0xC with 0, -1), formats read back for
// bit 2, the children found by caption, an arrow of "HSB" giving event 13
// and the end of the scroll at the grid's own window.
TEST_F(GridTest, HistoryGridFindsItsChildrenAndScrollsByColumn) {
  Open(260, 120);
  ClTGrid& g = G();
  g.Clear();
  g.CallMethod(ClTGrid::kSetFixedCols, 0L);
  g.SelectArea(-1);
  g.SetFont(TestFont());
  g.SetCols(8);
  g.SetRows(1);
  g.SetProperty(ClTGrid::kAreaColor, 0xE0E0E0L);
  const char* names[] = {"発令日", "区分", "部門コード", "部門名", "役職", "備考", "写真", "パス"};
  for (long c = 0; c < 8; ++c) {
    g.SetCellText(0, c, names[c]);
    g.SetProperty(ClTGrid::kColWidth, c, 80L);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
  }
  g.SelectArea(0);
  g.SetCols(8);
  g.SetRows(4);
  g.SetDataRows(4);
  g.SetFont(TestFont());
  g.SetEditFont(TestFont());
  for (long c = 0; c < 8; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, 80L);
    g.SetProperty(ClTGrid::kColEllipsis, c, 0L);
    g.SetProperty(ClTGrid::kColInputLen, c, 20L);
    EXPECT_EQ(g.SetColumnKey(c, 0, -1), S_OK);
    g.SetProperty(ClTGrid::kColFormat, c, (c == 6 ? 0x1D800L : 25L) | 0x4000L);
    g.SetCellText(0, c, "");
  }
  for (long r = 0; r < 4; ++r)
    for (long c = 0; c < 8; ++c) g.SetCellFormat(r, c, 1);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  g.SelectArea(0);
  g.SetCellFormat(1, 2, 0x4001);
  g.SetCellFormat(1, 3, 25 | 0x4000);
  EXPECT_EQ(g.GetCellFormat(1, 2) & 2, 0);
  EXPECT_EQ(g.GetCellFormat(1, 3) & 2, 0);
  EXPECT_EQ(g.GetCellFormat(1, 3), 0x4019);

  HWND ledit = ChildByCaption(g.m_hWnd, "LEDIT"), hsb = ChildByCaption(g.m_hWnd, "HSB");
  ASSERT_TRUE(ledit && hsb);
  g.SetFocus();
  dlg_->events.clear();
  drv_.Watch(g.m_hWnd);
  drv_.ClearLog();
  // The right arrow at the bar's right end moves one column.
  RECT hr;
  GetWindowRect(hsb, &hr);
  drv_.Click(POINT{hr.right - 3, (hr.top + hr.bottom) / 2});
  ASSERT_EQ(dlg_->Of(ClTGrid::kEvLeftCol).size(), 1u);
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvLeftCol)[0].n, (std::vector<long>{0, 1}));
  EXPECT_EQ(g.GetLeftCol(), 1);
  bool ended = false;
  for (auto& m : drv_.Log())
    if (m.hwnd == g.m_hWnd && m.message == WM_HSCROLL && LOWORD(m.wParam) == SB_ENDSCROLL) ended = true;
  EXPECT_TRUE(ended);
  // The left arrow at x 0 moves back.
  drv_.Click(POINT{hr.left + 1, (hr.top + hr.bottom) / 2});
  EXPECT_EQ(g.GetLeftCol(), 0);
  // Moving to a column out of view scrolls it in, firing 8, 13, 7.
  dlg_->events.clear();
  g.MoveCurCell(0, 7);
  EXPECT_EQ(dlg_->Ids(), (std::vector<DISPID>{8, 13, 7}));
  long l = 0, t = 0, r = 0, b = 0;
  EXPECT_EQ(g.GetCellRect(7, 0, &l, &t, &r, &b), 1);
  RECT c;
  GetClientRect(g.m_hWnd, &c);
  EXPECT_LE(r, c.right - GetSystemMetrics(SM_CXVSCROLL));
  g.MoveCurCell(2, 1);
  drv_.Pump();
  ExpectSnapshot(dlg_->m_hWnd, "history");
}

// Overtime grid: records of two lines (22 + 22 cells), cell 22 under cell
// 0; typing goes into 0x402A cells, not into 0x4025 ones; input lengths
// in bytes never split a double-byte character.
TEST_F(GridTest, OvertimeRecordsLieOnTwoLines) {
  Open(360, 120);
  ClTGrid& g = G();
  g.Clear();
  g.SelectArea(0);
  g.SetFont(TestFont());
  g.SetCols(44);
  g.SetLineCells(0, 22);
  g.SetLineCells(1, 22);
  g.SetRows(103);
  g.SetDataRows(3);
  for (long c = 0; c < 44; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, c % 22 == 0 ? 90L : c % 22 == 1 ? 180L : 60L);
    g.SetProperty(ClTGrid::kColInputLen, c, c < 22 ? 6L : 14L);
  }
  for (long r = 0; r < 103; ++r)
    for (long c = 0; c < 44; ++c) {
      const long pos = c % 22;
      long style = pos == 0 ? 16425 : pos == 1 ? 16409 : c < 22 ? ((pos - 2) % 4 == 3 ? 16425 : 16426) : 16421;
      g.SetCellFormat(r, c, style);
    }
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  g.SelectArea(0);
  g.SetCellText(0, 0, "000101");
  g.SetCellText(0, 22, "○");
  long l0, t0, r0, b0, l1, t1, r1, b1;
  g.GetCellRect(0, 0, &l0, &t0, &r0, &b0);
  g.GetCellRect(22, 0, &l1, &t1, &r1, &b1);
  EXPECT_EQ(l1, l0);
  EXPECT_EQ(r1, r0);
  EXPECT_EQ(t1, b0 + 2);  // the next line, below the 1-pixel line
  // A record is two lines high; the next record starts below both.
  long l2, t2, r2, b2;
  g.GetCellRect(0, 1, &l2, &t2, &r2, &b2);
  EXPECT_EQ(t2, b1 + 2);
  // Right from cell 21 goes on to cell 22 of the same record.
  g.SetFocus();
  g.MoveCurCell(0, 21);
  drv_.Key(VK_RIGHT);
  EXPECT_EQ(g.GetCurRow(), 0);
  EXPECT_EQ(g.GetCurCol(), 22);
  // Typing: an amount cell (0x4025) refuses, a time cell (0x402A) takes it.
  g.MoveCurCell(0, 24);
  drv_.Type("5");
  EXPECT_EQ(g.GetCellText(0, 24), "");
  g.MoveCurCell(0, 2);
  drv_.Type("１２３４");
  drv_.Key(VK_RETURN);
  EXPECT_EQ(g.GetCellText(0, 2), "１２３");
  EXPECT_EQ(g.GetCurCol(), 3);
  g.MoveCurCell(0, 5);
  drv_.Type("9:30");
  drv_.Key(VK_DOWN);
  EXPECT_EQ(g.GetCellText(0, 5), "");  // a total: read-only
  // Retired employees' cells take a colour of their own.
  for (long c = 0; c < 44; ++c) g.SetProperty(ClTGrid::kCellForeColor, 1L, c, 0xFF0000L);
  g.SetCellText(1, 0, "000102");
  g.SetCellText(1, 1, "退職　花子");
  g.SetCellText(0, 1, "山田　太郎");
  g.SetCellText(0, 23, "月給／一般");
  g.MoveCurCell(0, 2);
  drv_.Pump();
  ExpectSnapshot(dlg_->m_hWnd, "overtime");
}

// List dialogs: registered keys reach the dialog and are not acted on;
// check pictures made by OleCreatePictureIndirect; a row colour; spare
// rows answer a press only; files past the laid-out rows all show.
TEST_F(GridTest, ListDialogsKeysPicturesRowsAndSpareRows) {
  Open(320, 130);
  ClTGrid& g = G();
  const long keys[][2] = {{VK_F1, 0}, {VK_F4, 0}, {VK_F12, 0}, {VK_ESCAPE, 0}, {VK_SPACE, 0}, {VK_RETURN, 0},
                          {VK_UP, 1}, {VK_DOWN, 1}, {VK_UP, 2}, {VK_DOWN, 2}, {VK_F4, 2}, {VK_F4, 4}};
  for (auto& k : keys) g.RegisterKey(k[0], k[1]);
  g.Clear();
  g.SelectArea(-1);
  g.SetCols(4);
  g.SetRows(1);
  const char* titles[] = {"", "事業所名", "バックアップ日時", "ファイル名"};
  const long widths[] = {24, 110, 140, 120};
  for (long c = 0; c < 4; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetCellText(0, c, titles[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
  }
  g.SelectArea(0);
  g.SetCols(4);
  g.SetRows(50);  // laid out while the count was 0
  g.SetDataRows(60);
  g.SetRowHeight(20);
  for (long c = 0; c < 4; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColFormat, c, c == 0 ? 0x20049L : c == 2 ? 0x4029L : 0x4019L);
  }
  g.EndLayout();
  // Check pictures: a red tick on white and a blank.
  auto makeBitmap = [](bool tick) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 16, 16};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (tick) {
      HPEN red = CreatePen(PS_SOLID, 2, RGB(220, 0, 0));
      HGDIOBJ op = SelectObject(dc, red);
      MoveToEx(dc, 3, 8, nullptr);
      LineTo(dc, 7, 12);
      LineTo(dc, 13, 3);
      SelectObject(dc, op);
      DeleteObject(red);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bmp;
  };
  HBITMAP marks[2] = {makeBitmap(false), makeBitmap(true)};
  for (long r = 0; r < 60; ++r) {
    PICTDESC d{};
    d.cbSizeofstruct = sizeof d;
    d.picType = PICTYPE_BITMAP;
    d.bmp.hbitmap = marks[r % 3 == 0];
    IPicture* pic = nullptr;
    ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IPicture, FALSE, reinterpret_cast<void**>(&pic)), S_OK);
    EXPECT_EQ(g.SetCellPicture(r, 0, static_cast<IUnknown*>(pic)), S_OK);
    pic->Release();
    g.SetCellText(r, 0, r % 3 == 0 ? "1" : "0");
    g.SetCellText(r, 1, r == 1 ? "株式会社とても長い名前の事業所" : "ひかり商事");
    g.SetCellText(r, 2, "2026/12/01 10:00:00 作成");
    g.SetCellText(r, 3, ("KVR" + std::to_string(r) + ".zbk").c_str());
  }
  DeleteObject(marks[0]);  // the grid keeps copies
  DeleteObject(marks[1]);
  g.SetProperty(ClTGrid::kRowForeColor, 2L, 255L);
  EXPECT_EQ(g.GetProperty(ClTGrid::kRowForeColor, 2L), 255);
  EXPECT_EQ(g.GetCellText(0, 0), "1");
  // Registered keys: told to the dialog, not acted on.
  g.SetFocus();
  dlg_->events.clear();
  drv_.Key(VK_RETURN);
  drv_.Key(VK_DOWN, false, true);
  drv_.Key(VK_F4, false, false, true);
  drv_.Key(VK_DOWN);  // not registered: moves
  ASSERT_EQ(dlg_->Of(ClTGrid::kEvKey).size(), 3u);
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvKey)[0].n, (std::vector<long>{VK_RETURN, 0}));
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvKey)[1].n, (std::vector<long>{VK_DOWN, 2}));
  EXPECT_EQ(dlg_->Of(ClTGrid::kEvKey)[2].n, (std::vector<long>{VK_F4, 4}));
  EXPECT_EQ(g.GetCurRow(), 1);
  // All sixty files show, past the fifty rows laid out.
  g.SetTopRow(1000);
  EXPECT_EQ(g.GetTopRow(), 60 - g.GetFullRows());
  g.SetCurRow(59);
  EXPECT_EQ(g.GetCurRow(), 59);
  // A spare row (laid out past the data rows) answers a press only; the
  // cursor stays on the data rows.
  g.SetDataRows(45);
  EXPECT_EQ(g.GetCurRow(), 44);
  dlg_->events.clear();
  drv_.Advance(1000);
  drv_.Click(CellCentre(g, 47, 1));
  ASSERT_EQ(dlg_->Ids(), (std::vector<DISPID>{3}));
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{47, 1}));
  EXPECT_EQ(g.GetCurRow(), 44);
  drv_.Advance(1000);
  drv_.DoubleClick(g.m_hWnd);
  g.SetDataRows(60);
  g.SetTopRow(0);
  g.SetCurRow(1);
  drv_.Pump();
  ExpectSnapshot(dlg_->m_hWnd, "listdlg");
}

// Duty schedule: a two-line header whose first two items span both lines,
// the state area selected by dragging and read back per row, the state
// colours, and the click it makes inside event 7.
TEST_F(GridTest, DutyScheduleSpansDragAndRowSelection) {
  Open(330, 150);
  ClTGrid& g = G();
  g.Clear();
  g.SelectArea(-1);
  g.SetFont(TestFont());
  g.SetCols(124);
  g.SetLineCells(0, 26);
  g.SetLineCells(1, 98);
  g.SetRows(1);
  for (long c = 0; c < 124; ++c) {
    const long w = c == 0 || c == 26 ? 90 : c == 1 || c == 27 ? 100 : c < 26 ? 91 : 22;
    g.SetProperty(ClTGrid::kColWidth, c, w);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
  }
  g.SetCellText(0, 0, "日付");
  g.SetCellText(0, 1, "就業基準");
  for (long h = 0; h < 24; ++h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "　%2ld時　", (h + 5) % 24);
    g.SetCellText(0, 2 + h, buf);
    for (int q = 0; q < 4; ++q) g.SetCellText(0, 28 + h * 4 + q, (const char*[]){" 0", "15", "30", "45"}[q]);
  }
  EXPECT_EQ(g.MergeCells(0, 0, 2, 1), S_OK);
  EXPECT_EQ(g.MergeCells(0, 1, 2, 1), S_OK);
  g.SelectArea(0);
  g.SetCols(98);
  g.SetRows(31);
  g.SetDataRows(28);
  g.SetFont(TestFont());
  g.SetProperty(ClTGrid::kBackColor, 0xFFFFFFL);
  for (long c = 0; c < 98; ++c) g.SetProperty(ClTGrid::kColWidth, c, c == 0 ? 90L : c == 1 ? 100L : 22L);
  for (long r = 0; r < 31; ++r)
    for (long c = 0; c < 98; ++c) g.SetCellFormat(r, c, c == 0 ? 0x84049 : 0x4049);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  g.SelectArea(0);
  EXPECT_EQ(g.CallMethod(ClTGrid::kSetStateColors, 2L, 2L, 0L, 97L, 27L, 0xB9FFFFL, 0xFFFFFFL, 0xA08E7CL,
                         0x80FFFFL, 0xD2FFFFL),
            S_OK);
  const char* days[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (long r = 0; r < 28; ++r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2d/%2ld(%s)", 2, r + 1, days[r % 7]);
    g.SetCellText(r, 0, buf);
    g.SetCellText(r, 1, r % 7 == 0 ? "休日" : "日勤");
    for (long c = 2; c < 98; ++c) g.SetCellState(r, c, c >= 14 && c < 50 && r % 7 ? 2 : 0);
  }
  // The spans: the header's first two items cover items 26 and 27.
  g.SelectArea(-1);
  long l = 0, t = 0, r = 0, b = 0, l2 = 0, t2 = 0, r2 = 0, b2 = 0;
  g.GetCellRect(0, 0, &l, &t, &r, &b);
  g.GetCellRect(26, 0, &l2, &t2, &r2, &b2);
  EXPECT_EQ(b, b2);
  EXPECT_EQ(l, l2);
  g.SelectArea(0);
  dlg_->events.clear();
  drv_.Click(CellCentre(g, 0, 0, -1) );
  ASSERT_EQ(dlg_->Ids(), (std::vector<DISPID>{3}));
  EXPECT_EQ(dlg_->events[0].n, (std::vector<long>{-1, 0}));
  // Dragging over the state area selects a range in each row.
  POINT from = CellCentre(g, 1, 4), to = CellCentre(g, 3, 7);
  WmInputMouse(WM_MOUSEMOVE, from, 0);
  WmInputMouse(WM_LBUTTONDOWN, from, 0);
  WmInputMouse(WM_MOUSEMOVE, to, 0);
  WmInputMouse(WM_LBUTTONUP, to, 0);
  drv_.Pump();
  for (long row = 0; row < 5; ++row) {
    long first = 0, last = 0;
    EXPECT_EQ(g.GetRowSelection(row, &first, &last), S_OK);
    EXPECT_EQ(first, row >= 1 && row <= 3 ? 4 : -1) << row;
    EXPECT_EQ(last, row >= 1 && row <= 3 ? 7 : -1) << row;
  }
  // Outside the state area nothing is selected; Shift+arrows extend.
  g.SetFocus();
  drv_.Key(VK_RIGHT, true);
  long first = 0, last = 0;
  g.GetRowSelection(1, &first, &last);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  g.GetRowSelection(2, &first, &last);
  EXPECT_EQ(first, -1);
  drv_.Key(VK_DOWN, true);
  g.GetRowSelection(2, &first, &last);
  EXPECT_EQ(last, 5);
  drv_.Advance(1000);
  drv_.Click(CellCentre(g, 5, 1));
  drv_.Advance(1000);
  g.GetRowSelection(2, &first, &last);
  EXPECT_EQ(first, -1);
  POINT a = CellCentre(g, 4, 6), z = CellCentre(g, 6, 9);
  WmInputMouse(WM_MOUSEMOVE, a, 0);
  WmInputMouse(WM_LBUTTONDOWN, a, 0);
  WmInputMouse(WM_MOUSEMOVE, z, 0);
  WmInputMouse(WM_LBUTTONUP, z, 0);
  drv_.Pump();
  g.GetRowSelection(6, &first, &last);
  EXPECT_EQ(first, 6);
  EXPECT_EQ(last, 9);
  ExpectSnapshot(dlg_->m_hWnd, "duty");
}
