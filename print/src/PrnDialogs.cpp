// The print manager's dialogs: the print dialog's run and the format
// dialog with what follows its OK.
#include "print/PrnMgr.h"
#include "print/ShoshikiDlg.h"
#include "win/afxwnd.h"

namespace {
ClPrnDialogRunner g_runner = nullptr;
}

void ClPrnMgr::SetDialogRunner(ClPrnDialogRunner runner) { g_runner = runner; }

int ClPrnMgr::RunPrintDialog(CWnd* owner, const char* extra) {
  if (g_runner) return g_runner(this, owner, extra);
  return RunOwnPrintDialog(owner, extra);
}

long ClPrnMgr::DispShoshikiDlg(CWnd* parent) {
  ClShoshikiDlg d(parent, m_stShoshiki, m_stShoshiki2, &m_hDevMode, &m_hDevNames, nullptr);
  const long r = static_cast<long>(d.DoModal());
  if (r < 0) return r;
  if (r == IDOK) {
    short index = -1;
    if (long e = ReadChohyoInfo(&m_stChohyo, -1, &index)) return e;
    m_nChohyoIndex = index;
    MakeDialogTexts();
  }
  StSHOSHIKIINFO scratch = m_stShoshiki;
  SendShoshikiMsg(m_nChohyoIndex, &scratch);
  if (r == IDOK)
    if (HWND h = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr)
      ::SendMessage(h, WM_PRNMGR_SHOUSAIBTN, reinterpret_cast<WPARAM>(&m_nDetailBtn), static_cast<LPARAM>(m_nChohyoIndex));
  return r;
}
