// Input-method completion of an edit (see ImeInput.h).
#include "ImeInput.h"

#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/wnd.h"

void CompleteImeInput(CWnd* edit) {
  HWND h = edit ? edit->GetSafeHwnd() : nullptr;
  if (!h || !::IsWindow(h)) return;
  HCURSOR shown = ::SetCursor(nullptr);
  if (HIMC imc = ImmGetContext(h)) {
    ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(h, imc);
  }
  MSG msg;
  while (::PeekMessage(&msg, h, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
  ::SetCursor(shown);
}
