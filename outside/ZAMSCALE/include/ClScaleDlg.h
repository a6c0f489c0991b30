// Progress dialog of the outside progress library: a modeless window with
// a title, a message line, a percentage bar and an optional abort button.
// While it is up its owner is disabled; every update pumps the waiting
// messages so the dialog repaints and the abort button can be pressed.
#pragma once

#include <string>

#include "win/types.h"

class CWnd;

class ClScaleDlg;

namespace scalehook {
// Tests only: null by default; when set, called with each text
// (`percent` -1) and each bar position (`msg` null) a dialog is given.
// A test sets it and restores it.
extern void (*Observe)(const ClScaleDlg* dlg, const char* msg, long percent);
}  // namespace scalehook

class ClScaleDlg {
 public:
  // The kind (16, 32772, 32775, ...) and parent are kept for the callers.
  ClScaleDlg(long kind, CWnd* parent);
  ~ClScaleDlg();
  ClScaleDlg(const ClScaleDlg&) = delete;
  ClScaleDlg& operator=(const ClScaleDlg&) = delete;

  // Shows the dialog; with `abort` non-zero an abort button with the
  // caption is offered. 0 shown, -10000 when the window cannot be made.
  long StartScale(CWnd* owner, const char* title, const char* msg, int abort, const char* abortCaption);
  void DispScaleMsg(const char* msg);
  // Bar position, clamped to 0..100.
  void DispScale(long percent);
  // 1 once the abort button was pressed.
  int CheckAbort();
  // Closes the dialog and enables the owner again; safe to call twice.
  void EndScale();

  HWND GetSafeHwnd() const { return m_hwnd; }
  long GetPos() const { return m_pos; }
  const std::string& GetMsg() const { return m_msg; }

  // Window procedure of the dialog's class.
  static LRESULT WndProcThunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  static LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HWND hwnd);
  void Pump();
  long m_kind;
  HWND m_hwnd = nullptr;
  HWND m_owner = nullptr;
  HWND m_abortBtn = nullptr;
  bool m_ownerWasEnabled = false;
  int m_aborted = 0;
  long m_pos = 0;
  std::string m_msg;
};
