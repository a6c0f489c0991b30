// The grid control of list screens and dialogs (class
// "{ABB61F60-A8EC-44F9-8738-BC134DD48570}", placed by a template CONTROL or
// made by Create). ClTGrid wraps one such window, bound by DDX_Control or
// Create, and forwards every call by dispatch id to the control; the
// control fires its events to its parent as WM_OCXEVENT.
//
// Areas: -1 header, 0 body, 1 footer (SelectArea); header and footer stay,
// the body scrolls; a record's cells lie on lines (LineCells). Colour -1 is
// none; a bad index gives DISP_E_BADINDEX and changes nothing.
#pragma once

#include <OcxHost.h>

#include <string>

#define TGRID_CLASSNAME "{ABB61F60-A8EC-44F9-8738-BC134DD48570}"

class ClTGrid : public ClOcxWnd {
 public:
  // Dispatch ids.
  enum : DISPID {
    kEndLayout = 1, kSelectArea = 6, kClear = 9, kSetColumnKey = 0xC, kEditFont = 0x11, kTopRow = 0x12,
    kCurRow = 0x13, kCurCol = 0x14, kRowsInView = 0x15, kDataRows = 0x16, kRows = 0x17, kAreaColor = 0x18,
    kCols = 0x19, kBackColor = 0x1B, kCurRowColor = 0x1C, kFrameColor = 0x1D, kLineColor = 0x1E, kFont = 0x1F,
    kRowHeight = 0x20, kRedraw = 0x21, kLineCells = 0x22, kColFormat = 0x23, kColWidth = 0x24,
    kColEllipsis = 0x25, kColForeColor = 0x26, kColBackColor = 0x27, kColInputLen = 0x28, kCellForeColor = 0x29,
    kCellBackColor = 0x2A, kCellText = 0x2B, kCellFormat = 0x2C, kRefreshCell = 0x2D, kRefresh = 0x2E,
    kRegisterKey = 0x2F, kMergeCells = 0x30, kSetStateColors = 0x31, kGetRowSelection = 0x32,
    kCellPicture = 0x33, kCellState = 0x34, kSetFixedCols = 0x35, kRowForeColor = 0x43, kRowBackColor = 0x44,
    kLeftCol = 0x4E, kGetCellRect = 0x4F, kGetFullRows = 0x59, kMoveCurCell = 0x5D,
  };
  // Events: arguments in order.
  enum : DISPID {
    kEvKey = 1,         // vk, modifiers (1 Shift, 2 Ctrl, 4 Alt); registered keys only
    kEvDblClick = 2,    // row, col
    kEvLButton = 3,     // row, col; -1 for the header or outside the cells
    kEvScroll = 6,      // old top row, new top row
    kEvCellEnter = 7,   // row, col
    kEvCellLeave = 8,   // row, col, new row, new col, edited
    kEvEdited = 9,      // row, col
    kEvChar = 10,       // text, row, col
    kEvLeftCol = 13,    // old left column, new
  };

  ClTGrid();
  ~ClTGrid() override;
  // Registers the window class (idempotent); the constructor calls it, so a
  // dialog holding a ClTGrid finds the class for its template.
  static bool RegisterClass();

  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) override;

  // The typed face.
  void EndLayout() { CallMethod(kEndLayout); }
  HRESULT SelectArea(long area) { return CallMethod(kSelectArea, area); }
  void Clear() { CallMethod(kClear); }
  HRESULT SetColumnKey(long col, long vk, long action) { return CallMethod(kSetColumnKey, col, vk, action); }
  void SetFixedCols(long n) { CallMethod(kSetFixedCols, n); }
  // The cell's rectangle (right and bottom its last pixels); 1 when shown.
  long GetCellRect(long col, long row, long* l, long* t, long* r, long* b) {
    return InvokeMethod(kGetCellRect, col, row, l, t, r, b);
  }
  long GetFullRows() { return InvokeMethod(kGetFullRows); }
  HRESULT MoveCurCell(long row, long col) { return CallMethod(kMoveCurCell, row, col); }
  void RefreshCell(long row, long col) { CallMethod(kRefreshCell, row, col); }
  void Refresh() { CallMethod(kRefresh); }
  void RegisterKey(long vk, long mods) { CallMethod(kRegisterKey, vk, mods); }
  HRESULT MergeCells(long row, long col, long lines, long cells) { return CallMethod(kMergeCells, row, col, lines, cells); }
  HRESULT GetRowSelection(long row, long* first, long* last) { return CallMethod(kGetRowSelection, row, first, last); }

  void SetFont(CFont* font) { SetProperty(kFont, font); }
  void SetEditFont(CFont* font) { SetProperty(kEditFont, font); }
  long GetTopRow() { return GetProperty(kTopRow); }
  void SetTopRow(long row) { SetProperty(kTopRow, row); }
  long GetCurRow() { return GetProperty(kCurRow); }
  void SetCurRow(long row) { SetProperty(kCurRow, row); }
  long GetCurCol() { return GetProperty(kCurCol); }
  void SetCurCol(long col) { SetProperty(kCurCol, col); }
  long GetRowsInView() { return GetProperty(kRowsInView); }
  long GetDataRows() { return GetProperty(kDataRows); }
  void SetDataRows(long n) { SetProperty(kDataRows, n); }
  long GetRows() { return GetProperty(kRows); }
  void SetRows(long n) { SetProperty(kRows, n); }
  long GetCols() { return GetProperty(kCols); }
  void SetCols(long n) { SetProperty(kCols, n); }
  long GetLeftCol() { return GetProperty(kLeftCol); }
  void SetRedraw(long on) { SetProperty(kRedraw, on); }
  void SetRowHeight(long h) { SetProperty(kRowHeight, h); }
  void SetLineCells(long line, long cells) { SetProperty(kLineCells, line, cells); }

  std::string GetCellText(long row, long col) { return GetTextProperty(kCellText, row, col); }
  HRESULT SetCellText(long row, long col, OcxArg value) { return SetProperty(kCellText, row, col, value); }
  long GetCellFormat(long row, long col) { return GetProperty(kCellFormat, row, col); }
  HRESULT SetCellFormat(long row, long col, long format) { return SetProperty(kCellFormat, row, col, format); }
  HRESULT SetCellPicture(long row, long col, OcxArg picture) { return SetProperty(kCellPicture, row, col, picture); }
  long GetCellState(long row, long col) { return GetProperty(kCellState, row, col); }
  HRESULT SetCellState(long row, long col, long state) { return SetProperty(kCellState, row, col, state); }
};
