// ClScreenWnd: the MDI child base of every screen. It owns the function bar
// (child 1100) and the dispatch of its keys, the change notice (1245
// announces a change, 1134 broadcasts it, 1234 says the program is closing)
// and its reload, the print manager's messages (1124-1129), the colours of
// static and button children, and the closing notice (1374) by which the
// frame lets the screen go from its registry. A screen overrides hooks.
// Handlers take the full WPARAM and LPARAM: several carry addresses.
#pragma once

#include <cstdint>

#include <OcxHost.h>
#include <win/afxwnd.h>

class ClFunctionBar;

#ifndef WM_STDBUPDATEINFO_DEFINED
#define WM_STDBUPDATEINFO_DEFINED
// Change masks: words 0 to 2 are compared with a broadcast, word 3 is not.
struct StDBUPDATEINFO {
  uint32_t mask[4];
};
#endif

// Messages of the screens.
enum : UINT {
  WM_PRN_SHOSHIKI = 1124, WM_PRN_MAXPAGE = 1125, WM_PRN_FORMDATA = 1126, WM_PRN_END = 1127, WM_PRN_SHOUSAI = 1128,
  WM_PRN_SHOUSAIBTN = 1129,
  WM_FILE_UPDATE = 1134, WM_UPDATE_CHILD = 1245, WM_PRE_CLOSE_WND = 1234, WM_WINDOW_CLOSE = 1924,
  WM_CHILD_CLOSE = 1374,
};

// What the base asks of the print manager. The print library installs it;
// until then F8 and a reopened print dialog say that printing is not
// available (kPrintUnavailable), format options are not passed on and a
// paper-size error shows an empty paper name.
class ClBasePrintLink {
 public:
  virtual ~ClBasePrintLink() = default;
  virtual void SetShoshikiFlag(unsigned long flags) = 0;
  virtual long GetPaperSizeString(CString& paper) = 0;
};

class ClScreenWnd : public CMDIChildWnd {
  DECLARE_DYNAMIC(ClScreenWnd)

 public:
  enum { kKeys = 12, kFuncBarId = 1100 };
  enum { kPrintUnavailable = -10404 };  // shown for print commands without the print library

  ClScreenWnd();
  ~ClScreenWnd() override;

  static void SetPrintLink(ClBasePrintLink* link);
  static ClBasePrintLink* GetPrintLink();

  // Reading back, for hosts and tests.
  ClFunctionBar* GetFunctionBar() const { return m_pFuncBar; }
  int IsKeyShown(int key) const { return key >= 0 && key < kKeys ? m_bKeyShown[key] : 0; }
  int IsUpdateArmed() const { return m_bUpdate; }
  int IsReloadPending() const { return m_bReload; }
  int IsClosing() const { return m_bClosing; }

  // Keys: the bar's key (VK_F1 to VK_F12) and its sub-menu command.
  virtual void OnFunctionKey(UINT) {}
  virtual void OnFuncBarSubMenu(long) {}
  void OnKeyDownFunction(long key, long second = 0);
  void OnFuncBarMenuCommandFunctionbar(long command);
  virtual const OCX_EVENTSINK_ENTRY* GetEventSinkMap() const;
  // A function key pressed while the screen itself or one of its own plain
  // buttons and labels has the focus (a click leaves it there, and they have
  // no use for the key) goes to OnFunctionKey as the bar's would.
  BOOL PreTranslateMessage(MSG* msg) override;

  // The change notice. A broadcast that concerns the screen reloads it at
  // once when it is active and the change was announced, else on its next
  // activation; the pending flag is cleared before ReloadData, which may
  // set it again to try once more later.
  virtual void ReloadData() {}
  // By default the broadcast's words 0 to 2 against m_Masks.
  virtual bool ChangeConcerns(const uint32_t* rec) const;
  long OnFileUpdate(WPARAM wParam, LPARAM lParam);
  long OnUpdateChild(WPARAM wParam, LPARAM lParam);
  long OnPreCloseWnd(WPARAM wParam, LPARAM lParam);

  // The print manager's messages, one hook each. EndPrint shows the print
  // error and calls PrintAgain when the print dialog is wanted again;
  // PrnShousai finds the print dialog (its handle, in the permanent window
  // map) and calls ShowPrintDetail over it.
  virtual long SetShoshikiFlag(WPARAM wParam, LPARAM lParam);
  virtual long SetMaxPage(WPARAM, LPARAM) { return 0; }
  virtual long SetFormData(WPARAM, LPARAM) { return 0; }
  virtual long EndPrint(WPARAM wParam, LPARAM lParam);
  virtual long PrnShousai(WPARAM wParam, LPARAM lParam);
  virtual long SetShousaiBtnFlag(WPARAM, LPARAM) { return 0; }
  virtual long ShowPrintDetail(CWnd* /*parent*/, LPARAM) { return 0; }
  virtual void PrintAgain() {}

  // Shows an error of the base's (printing, closing) over the screen;
  // `paper` names the paper of the paper-size error -10403.
  virtual void ShowBaseError(long code, const char* paper = nullptr);

  // The frame is told (NotifyClosing), then the window closes.
  afx_msg virtual void OnClose();
  afx_msg virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  // Static and button children on the look's colours; a screen with its
  // own colours overrides it.
  afx_msg virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);

 protected:
  // The function bar with a caption per key (an empty one hides its key)
  // and the look's fonts: 0, -10000 or -10004. Without `background` the bar
  // keeps its own background instead of the look's.
  long CreateFunctionBar(const char* const* captions, const CRect& rect, bool background = true);
  bool KeyLocked(int key) const;
  // For PreTranslateMessage: a function key pressed in the screen or any of
  // its children goes to OnFunctionKey; true when it was one.
  bool RouteFunctionKey(const MSG* msg);
  // 1374 to the frame, which saves the placement and lets the screen go.
  void NotifyClosing();

  DECLARE_MESSAGE_MAP()
  LRESULT OnOcxEvent(WPARAM wParam, LPARAM lParam);

 public:
  ClFunctionBar* m_pFuncBar = nullptr;
  int32_t m_bKeyShown[kKeys] = {};
  StDBUPDATEINFO m_Masks = {};
  int32_t m_bUpdate = 0;
  int32_t m_bReload = 0;
  int32_t m_bClosing = 0;
};
