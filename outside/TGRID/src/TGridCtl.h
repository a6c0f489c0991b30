// The grid control behind the window class: three areas (header, body,
// footer) of records whose cells lie on lines, the cursor, scrolling, the
// state area's selection, the in-place editor and the events. Private to
// TGRID; ClTGrid reaches it by WM_OCXINVOKE.
#pragma once

#include <OcxHost.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tgrid {

constexpr long kNone = -1;  // no colour, no format of its own

// Format bits the grid acts on; other bits are kept as given.
enum : long {
  kReadOnly = 0x1,
  kEditable = 0x2,
  kNumbers = 0x4,
  kText = 0x8,
  kLeft = 0x10,
  kRight = 0x20,
  kCentre = 0x40,
  kImeOff = 0x100,
  kImeOn = 0x400,
  kRaised = 0x2000,
  kButton = 0x10000,
  kPicture = 0x20000,
};

struct Cell {
  std::string text;
  long format = kNone;
  long fore = kNone, back = kNone;
  long state = 0;
  HBITMAP picture = nullptr;  // the grid's own copy
};

struct Column {
  long format = 0;
  long width = 64;  // pixels, without the line after it
  long ellipsis = 0;
  long fore = kNone, back = kNone;
  long inputLen = 0;  // bytes; 0: no limit
  std::vector<std::pair<long, long>> keys;  // (vk, action); vk 0 = every key
};

struct Merge {
  long row, col, lines, cells;
};

struct Area {
  long cols = 0;
  long rows = 0, dataRows = 0;
  long rowHeight = 0;
  std::vector<long> lineCells;
  std::vector<Column> col;
  HFONT font = nullptr, editFont = nullptr;  // owned copies
  long area = kNone, back = kNone, curRow = kNone, frame = kNone, line = kNone;
  // Cells by row; a row holds cells up to the last one set in it.
  std::vector<std::vector<Cell>> cells;
  std::unordered_map<long, long> rowFore, rowBack;
  std::vector<Merge> merges;
  // Layout, made by TGrid::Layout.
  std::vector<int> cellLine, cellX;
  int lines = 1, lineH = 18, recH = 19;

  long Shown() const { return rows > dataRows ? rows : dataRows; }
  const Cell* Find(long row, long col) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= cells.size()) return nullptr;
    const auto& r = cells[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < r.size() ? &r[static_cast<size_t>(col)] : nullptr;
  }
  Cell& At(long row, long col);
  void FreePictures();
  long FormatOf(long row, long col) const;
};

// A point's place: area -1/0/1 (2 none), row, cell.
struct Hit {
  int area = 2;
  long row = -1, col = -1;
};

class TGrid {
 public:
  explicit TGrid(HWND hwnd);
  ~TGrid();
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result);

 private:
  friend struct Invoker;
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  Area& Sel() { return m_area[m_sel + 1]; }
  Area& Body() { return m_area[1]; }
  Area& AreaOf(int a) { return m_area[a + 1]; }

  // Geometry.
  void Layout();
  RECT CellsRect() const;  // client less the scroll bars
  int AreaTop(int a) const;
  int AreaHeight(int a) const;
  int FixedWidth() const;
  int ScrollX() const;
  long MaxTop() const;
  long MaxLeft() const;
  long FullRows() const;
  long RowsInView() const;
  bool CellRect(int a, long row, long col, RECT* r, bool merged = true) const;
  RECT RowRect(int a, long row) const;
  Hit HitTest(POINT p) const;
  // A cell of the fixed columns (by its place in the record).
  bool IsFixed(const Area& ar, long col) const;
  const Merge* MergeAt(const Area& ar, long row, long col) const;
  bool Covered(const Area& ar, long row, long col) const;
  void UpdateScrollBars();

  // Painting.
  void Paint(HDC dc, const RECT& update);
  void PaintArea(HDC dc, int a, const RECT& update);
  void PaintCell(HDC dc, int a, long row, long col, const RECT& r);
  COLORREF BackOf(int a, long row, long col, const Cell* c) const;
  COLORREF ForeOf(int a, long row, long col, const Cell* c) const;
  void InvalidateCell(int a, long row, long col);
  void InvalidateRow(int a, long row);
  void InvalidateAll();
  void RaiseOwnersEditors(const RECT& moved);
  void ForEachOver(const RECT& area, const std::function<void(HWND, const RECT&)>& fn) const;

  // Cursor and scrolling; each move fires 8, then 6 or 13 when it
  // scrolled, then 7.
  bool MoveTo(long row, long col);
  void ScrollIntoView(long row, long col);
  void SetTop(long top);
  void SetLeft(long left);
  long ClampRow(long row) const;

  // Keys and mouse.
  bool Registered(UINT vk, long mods) const;
  long ColumnKeyAction(long col, UINT vk) const;
  long Mods() const;
  void OnKey(UINT vk);
  void OnChar(UINT ch);
  void OnButton(POINT p, bool dbl);
  void OnMouseMove(POINT p);
  // The tip of a text cut by the ellipsis of its column.
  void HoverTip(POINT p, WPARAM keys);
  std::string TipTextAt(POINT p) const;
  void OnScroll(bool vert, int code);
  bool InStateArea(long row, long col) const;
  void Select(long r0, long c0, long r1, long c1);

  // The in-place editor.
  bool CanEdit(long row, long col) const;
  void StartEdit(const std::string* typed);
  bool Commit();
  void CancelEdit();
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  void Fire(DISPID id, std::initializer_list<long> args);
  void FireChar(const std::string& text, long row, long col);

  HWND m_hwnd;
  HWND m_tip = nullptr;
  std::string m_tipText;
  HWND m_ledit = nullptr, m_edit = nullptr, m_hsb = nullptr, m_vsb = nullptr;
  WNDPROC m_editSuper = nullptr;
  // The back buffer, kept between paints, and brushes by colour.
  HDC m_backDC = nullptr;
  HBITMAP m_backBmp = nullptr;
  SIZE m_backSize{0, 0};
  Area m_area[3];
  int m_sel = 0;
  long m_curRow = 0, m_curCol = 0, m_top = 0, m_left = 0, m_fixed = 0;
  bool m_redraw = true;
  bool m_edited = false;      // the current cell was edited since it was entered
  bool m_editing = false;
  long m_editRow = 0, m_editCol = 0;
  std::string m_editBefore;
  unsigned m_moves = 0;       // counts cursor moves, to see one made by a handler
  std::vector<std::pair<long, long>> m_keys;  // registered (vk, mods)
  // State area (SetStateColors kind 2) and its per-row selection.
  bool m_stateOn = false;
  long m_stateC0 = 0, m_stateR0 = 0, m_stateC1 = -1, m_stateR1 = -1;
  COLORREF m_stateColour[5] = {};  // selection, states 0, 2, 4, 5
  std::unordered_map<long, std::pair<long, long>> m_selection;
  long m_anchorRow = -1, m_anchorCol = -1;
  bool m_dragging = false;
  unsigned char m_lead = 0;   // first byte of a double-byte character
  bool m_keyTold = false;     // a registered key went to the parent: its character too
  OcxEventSource m_events;
};

}  // namespace tgrid
