// The wrapper of the grid control and the registration of its window
// class; the control itself is tgrid::TGrid.
#include <ClTGrid.h>

#include "TGridCtl.h"

// Connects the wrapper to the control's window: RegisterClass installs tgrid::TGrid::Proc on its
// first call and remembers the outcome, Create makes a window of that class, and Invoke packs a
// call into an OCX_INVOKE for the window to carry out.
bool ClTGrid::RegisterClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = tgrid::TGrid::Proc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = TGRID_CLASSNAME;
    return ::RegisterClass(&wc) != 0;
  }();
  return registered;
}

ClTGrid::ClTGrid() { RegisterClass(); }

ClTGrid::~ClTGrid() {
  if (m_hWnd) DestroyWindow();
}

BOOL ClTGrid::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  if (!RegisterClass()) return FALSE;
  return CWnd::Create(TGRID_CLASSNAME, windowName ? windowName : "", style | WS_CHILD, rect, parent, id);
}

HRESULT ClTGrid::Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) {
  if (!m_hWnd) return E_UNEXPECTED;
  // The structure can live on the stack because SendMessage returns only after the window has
  // handled it.
  OCX_INVOKE call{id, flags, args, count, result};
  return static_cast<HRESULT>(SendMessage(WM_OCXINVOKE, 0, reinterpret_cast<LPARAM>(&call)));
}
