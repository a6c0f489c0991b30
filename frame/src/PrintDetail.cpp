// See frame/PrintDetail.h.
#include <frame/PrintDetail.h>

#include <win/afxwnd.h>

CWnd* PrintDetailParent(uintptr_t wParam, CWnd* screen) {
  CWnd* dlg = wParam ? CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)) : nullptr;
  return dlg ? dlg : screen;
}
