// The history-item settings screen (13110): a screen of the frame's base
// with the title bar, two tabs (items, history sections) and on
// each a master grid and a detail grid; details are added, changed,
// deleted and reordered through the edit dialog. The main program
// constructs it and calls Create.
#pragma once

#include <frame/ScreenWnd.h>

#include "win/afxctl.h"
#include "win/afxwnd.h"

class ClTitleBarEx;
class ClJ110Proc;
class CInterMtrx;
class CStaticDisp;
class ClSubTabCtrl;
struct StJ110COLINFO;

class ClJ110Wnd : public ClScreenWnd {
 public:
  ClJ110Wnd();
  ~ClJ110Wnd() override;
  // Non-zero when the window exists; on failure it has destroyed itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  enum { kCmdChange = 1107, kCmdNew = 1114, kCmdDelete = 1105, kCmdUp = 600, kCmdDown = 601 };
  enum { kTabId = 800, kMaxFields = 13 };

  // Read by the tests and the dialog.
  ClJ110Proc* Proc() const { return m_proc; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  CInterMtrx* Grid(int g) const { return m_grid[g]; }
  int Tab() const { return m_tab; }
  int FocusGrid() const { return m_focus; }
  long MasterCount() const { return m_masterCount[m_tab]; }
  long DetailCount() const { return m_detailCount[m_tab]; }
  // Detail lines with the new row, when it is offered.
  long DetailLines() const { return m_detailCount[m_tab] + (NewRow() ? 1 : 0); }
  bool NewRow() const { return m_detailCount[m_tab] < (m_tab == 0 ? 999 : 20); }
  long MasterRow() const { return m_masterRow[m_tab]; }
  long MasterId() const;
  bool MoveEnabled(int down) const;
  // The cell texts of one line of grid g (0 master, 1 detail), one per
  // grid column; 0 or the read error (the texts then stay empty).
  long LineTexts(int g, long line, CString* texts, int* count);

  void OnFunctionKey(UINT key) override;
  void SelectTab(int tab);
  void FocusOn(int grid);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

 private:
  struct Records;
  int OnCreateWindow(LPCREATESTRUCT cs);
  long ReadMasters(int tab);
  long ReadDetails(int tab);
  long CopyMaster(int tab, long row);
  int BuildGrid(int g);
  void Layout();
  void UpdateLocks();
  void Paint();
  void GridKey(int g, UINT key);
  void MasterSelChanged(long line);
  void DetailSelChanged(long line);
  void Edit(bool isNew);
  void Delete();
  void Move(int down);
  void ContextMenu(const POINT* pt);
  void Log(long event, long kind, long id, long sub, bool withSub);
  bool SystemCode(long item, long code) const;
  long DetailItem() const;
  long FieldText(int kind, const StJ110COLINFO& d, const void* rec, CString* out);
  void StoreField(int kind, const StJ110COLINFO& d, const char* text, void* rec);

  ClJ110Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  ClSubTabCtrl* m_tabs = nullptr;
  CStaticDisp* m_disp[2] = {};
  CInterMtrx* m_grid[2] = {};
  CButton m_up, m_down;
  CFont* m_font = nullptr;
  Records* m_rec = nullptr;
  char m_titleText[255] = {};
  int m_showTitle = 0;
  int m_cw = 8, m_ch = 16;
  int m_minWidth[2] = {};
  long m_masterCount[2] = {}, m_detailCount[2] = {}, m_masterRow[2] = {};
  int m_tab = 0, m_focus = 0;
  bool m_menuOpen = false, m_hscroll = false;
  const StJ110COLINFO* m_layout[2] = {};
  short m_fields[2] = {};
  // Per grid: the descriptor index of each column, titles and formats.
  short m_cols[2] = {};
  short m_colField[2][kMaxFields] = {};
  short m_format[2][kMaxFields] = {};
  char m_colTitle[2][kMaxFields][64] = {};
  char* m_titlePtr[2][kMaxFields] = {};
};
