// The print manager's dialogs: the print dialog's run and the format
// dialog with what follows its OK.
#include "plib/dialogsub.h"
#include "print/PrnMgr.h"
#include "print/ShoshikiDlg.h"
#include "prnint.h"
#include "win/afxwnd.h"
#include "win/wndres.h"
#include "wlib/dlgsub.h"

namespace {
ClPrnDialogRunner g_runner = nullptr;
}

bool prn::OpenDialogSub(CDialog* dialog, CDlgSub* sub, CDialogSub** companion, UINT templateId) {
  *companion = new (std::nothrow) CDialogSub(0);
  if (!*companion) {
    dialog->EndDialog(-10000);
    return false;
  }
  sub->CenteringDialog(dialog);
  if (!(*companion)->InitDll(dialog, WmFindModule("ZAMPRN"), templateId, 1204, 0, 0, 0, 0, 1)) {
    dialog->EndDialog(-10005);
    return false;
  }
  return true;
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
