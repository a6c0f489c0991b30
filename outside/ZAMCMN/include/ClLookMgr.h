// Look manager of the common library: the screen look (colours, fonts and
// metrics of report screens and grids) and the shared fonts of dialogs.
// Fonts are owned by the manager and live until Release.
#pragma once

#include "win/types.h"

class CFont;
class CWnd;
struct MTRX_COLOR;

// Look record of report screens, read by role.
struct _SLOOKPARAMS {
  COLORREF bkColor;          // screen background
  COLORREF textColor;
  CFont* fbFont[3];          // function bar: key, caption and small texts
  long fbSetting[3];         // function bar: button count, button gap, key width
  long fbHeight;             // function-bar height
  long fbTop;                // function-bar top offset
  CFont* titleFont;          // title bar
  CFont* ctrlFont;           // controls
  long cellWidth;            // character cell
  long cellHeight;
  COLORREF mtrxColor[5];     // grid colours, in the grid's order
  long gapBelowBars;
  long gapBetweenLines;
  long gapAboveGrid;
  long leftMargin;
  long rightMargin;
  // Grids (the grid control of list screens and dialogs).
  CFont* gridFont;        // body cells and their editor
  CFont* gridHeadFont;    // header cells
  COLORREF gridHeadFore;  // header columns: text, cells, lines
  COLORREF gridHeadBack;
  COLORREF gridHeadLine;
  COLORREF gridHeadArea;  // around the header's cells
  COLORREF gridArea;      // around the body's cells
  COLORREF gridBack;      // body cells
  COLORREF gridCurRow;    // the current row
  COLORREF gridFrame;     // the current cell's frame
  COLORREF gridLine;      // body lines
  COLORREF gridFore;      // body text
  COLORREF gridFocus;     // a focused editor beside or over the grid
  COLORREF gridAltRow[2]; // alternating rows, even then odd
};

class ClLookMgr {
 public:
  static ClLookMgr* Instance();
  static ClLookMgr* Inst() { return Instance(); }
  static void Release();

  long GetLookParams(_SLOOKPARAMS* look);
  // The grid's five colours.
  long GetMtrxColor(MTRX_COLOR* colours) const;
  CFont* GetSystemFont();   // edit font of report screens
  CFont* GetDialogCFont();  // tab labels
  CFont* GetDialogIFont();  // tab labels, inactive
  CFont* GetFixFont();      // fixed pitch
  long GetSysFontSize() const { return 9; }  // points
  // Makes `font` a copy of the system font (kind 0) or the dialog font
  // (kind 1); -10017 when it cannot be made.
  long MakeSystemFont(CFont* font, int kind);
  COLORREF GetTitleBarBkColor(long code) const;
  long GetBkType() const { return 0; }
  void AttachBackground(CWnd* background) { m_background = background; }
  CWnd* GetBackground() const { return m_background; }

 protected:
  ClLookMgr() = default;
  virtual ~ClLookMgr();

 private:
  CFont* Font(int which);
  static ClLookMgr* pInstance;
  CFont* m_fonts[6] = {};
  CWnd* m_background = nullptr;
};
