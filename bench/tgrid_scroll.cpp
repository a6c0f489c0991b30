// The grid paged through: 10,000 rows of 10 cells shown page by page
// (scroll, paint) against drawing the same cells of each page straight
// with FillRect and DrawText into a window of the same size. And the fill
// of 10,000 rows against 1,000 (the cost per row must stay flat). Run with
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <ClTGrid.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>

namespace {
constexpr long kCols = 10, kWidth = 60, kRowH = 18;
constexpr int kW = 660, kH = 400;

CWinApp& App() {
  static CWinApp app("TGridBench");
  return app;
}

std::string Text(long r, long c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "r%ldc%ld", r, c);
  return buf;
}

struct Host {
  CWnd top;
  ClTGrid grid;
  Host() {
    App();
    wp::InitDrawing();
    wp::InitControls();
    top.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr);
    grid.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kW, kH), &top, 1);
  }
  ~Host() {
    grid.DestroyWindow();
    top.DestroyWindow();
  }
  void Fill(long rows) {
    grid.SetRedraw(0);
    grid.Clear();
    grid.SelectArea(0);
    grid.SetCols(kCols);
    grid.SetRows(rows);
    grid.SetDataRows(rows);
    grid.SetRowHeight(kRowH);
    for (long c = 0; c < kCols; ++c) grid.SetProperty(ClTGrid::kColWidth, c, kWidth);
    for (long r = 0; r < rows; ++r)
      for (long c = 0; c < kCols; ++c) grid.SetCellText(r, c, Text(r, c).c_str());
    grid.EndLayout();
    grid.SetRedraw(1);
  }
};

void BM_GridPageThrough(benchmark::State& state) {
  Host h;
  h.Fill(10000);
  UpdateWindow(h.grid.m_hWnd);
  const long page = h.grid.GetFullRows();
  long pages = 0;
  for (auto _ : state) {
    for (long top = 0; top < 10000; top += page) {
      h.grid.SetTopRow(top);
      UpdateWindow(h.grid.m_hWnd);
      ++pages;
    }
  }
  state.SetItemsProcessed(pages);
}

void BM_DirectPageThrough(benchmark::State& state) {
  Host h;
  std::vector<std::string> cells(static_cast<size_t>(10000 * kCols));
  for (long r = 0; r < 10000; ++r)
    for (long c = 0; c < kCols; ++c) cells[static_cast<size_t>(r * kCols + c)] = Text(r, c);
  const long page = (kH - GetSystemMetrics(SM_CYHSCROLL)) / (kRowH + 1);
  long pages = 0;
  for (auto _ : state) {
    for (long top = 0; top < 10000; top += page) {
      HDC dc = GetDC(h.grid.m_hWnd);
      HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      for (long r = top; r < top + page + 1 && r < 10000; ++r)
        for (long c = 0; c < kCols; ++c) {
          RECT cell{static_cast<int>(c * (kWidth + 1)), static_cast<int>((r - top) * (kRowH + 1)),
                    static_cast<int>(c * (kWidth + 1) + kWidth), static_cast<int>((r - top) * (kRowH + 1) + kRowH)};
          FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
          const std::string& t = cells[static_cast<size_t>(r * kCols + c)];
          DrawText(dc, t.c_str(), static_cast<int>(t.size()), &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
      SelectObject(dc, old);
      ReleaseDC(h.grid.m_hWnd, dc);
      ++pages;
    }
  }
  state.SetItemsProcessed(pages);
}

void BM_GridFill(benchmark::State& state) {
  Host h;
  for (auto _ : state) h.Fill(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_GridPageThrough)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DirectPageThrough)->Unit(benchmark::kMillisecond)->Iterations(2);
// Both fills get about the same time per repetition (ten times the
// iterations for the smaller); compare the medians of the CPU times.
BENCHMARK(BM_GridFill)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridFill)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
