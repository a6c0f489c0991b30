// The work-group settings screen (13100): a screen of the frame's base with
// the title bar and a splitter of the group list and the work-standard
// form. The main program constructs it and calls Create.
#pragma once

#include <frame/ScreenWnd.h>

#include "win/afxview.h"
#include "win/afxwnd.h"

class ClTitleBarEx;
class ClJ100Proc;
class ClJ100List;
class ClJ100Form;

class ClJ100Wnd : public ClScreenWnd {
 public:
  ClJ100Wnd();
  ~ClJ100Wnd() override;
  // Non-zero when the window exists; on failure it has destroyed itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Window messages of the panes and the main window.
  enum {
    kAccept = 3025,       // wParam group position; reply 0 or a message id
    kActivateForm = 3026,  // wParam 39: focus the standard chooser
    kSwitchStd = 3027,    // old and new standard position
    kLoadGroup = 3028,    // group position
    kActivateList = 3029,
    kContextMenu = 3030,  // posted: screen x | y << 16
    kDataChanged = WM_FILE_UPDATE,
    kClosing = WM_PRE_CLOSE_WND,
    kChildUpdate = WM_UPDATE_CHILD,
  };
  enum { kCmdChange = 1107, kCmdNew = 1114, kCmdDelete = 1105 };

  // Read by the panes, the dialogs and the tests.
  ClJ100Proc* Proc() const { return m_proc; }
  ClJ100List* List() const { return m_list; }
  ClJ100Form* Form() const { return m_form; }
  ClFunctionBar* FunctionBar() const { return GetFunctionBar(); }
  HGLOBAL Block(int kind) const { return m_cur[kind]; }  // 0 standards, 1 times, 2 rounding, 3 aggregation
  long* CheckFailedFlag() { return &m_checkFailed; }
  long ReloadPending() const { return IsReloadPending(); }

  // The key dispatch of the bar, the panes and WM_KEYDOWN.
  void OnFunctionKey(UINT key) override;
  // Any broadcast concerns the screen; its edits are accepted before the
  // reload, and a refusal keeps the reload pending.
  bool ChangeConcerns(const uint32_t*) const override { return true; }
  void ReloadData() override;
  // The edits on screen are accepted before the screen closes.
  void OnClose() override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* ctx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int OnCreateWindow(LPCREATESTRUCT cs);
  void Layout();
  void UpdateDeleteKey();
  // Blocks: standards of a group, rows of one standard; saved copies beside.
  long LoadStandards(long group);
  long LoadRows(long group, long std);
  long CopyBlock(int kind);
  void FreeBlocks();
  long Accept(long pos);
  long CheckOthers(long pos, long group, long change);
  long SwitchStandard(long oldPos, long newPos);
  long LoadGroup(long pos);
  void ReloadScreen();
  void ShowFocus(long control);
  long GroupChange(long pos) const;
  bool StartCommand(int key, long* pos, long* group);
  void NewGroup();
  void ChangeGroup();
  void DeleteGroup();
  void ContextMenu(long xy);
  void Notify(long mask);
  void Log(long event, long kind, long group, const char* name, const char* std = nullptr);
  bool QueryEnd();

  CSplitterWnd m_split;
  ClJ100Proc* m_proc = nullptr;
  ClTitleBarEx* m_title = nullptr;
  ClJ100List* m_list = nullptr;
  ClJ100Form* m_form = nullptr;
  char m_titleText[255] = {};
  int m_showTitle = 0;
  HGLOBAL m_cur[4] = {};
  HGLOBAL m_org[4] = {};
  long m_menuOpen = 0, m_endAccepted = 0;
  long m_checkFailed = 0;
};
