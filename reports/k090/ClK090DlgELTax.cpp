// The eLTAX run of dialog 9016 (個人住民税の申告): the ticked companies
// that are ready, the personal-number question, the output folder (9194),
// the salary-payment report writer, the remarks warning with its log, and
// the completion (9213).
#include <string>

#include "ClK090Dlg.h"
#include "ClK090Proc.h"
#include "ClMsgMgr.h"
#include "wlib/intermtrx.h"
#include "win/process.h"

void ClK090Dlg::RunELTax() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  bool locked = false;
  const long count = CountForRun(2, &locked);
  if (count == 0) {
    msg->DispErrMsg(this, -25704, 0, "");
    if (m_grid) m_grid->SetFocus();
    return;
  }
  if (locked && msg->DispNmlMsg(this, 25600, "") == IDNO) return;
  if (!AskLeftOut(2)) return;
  if (!AskHeaderFields(2)) return;
  CString folder;
  if (!ConfirmFolder(2, &folder)) return;
  const long r = m_proc->OutputELTaxFile(2, folder, static_cast<int>(count));
  if (r >= 0 && !m_proc->GetResultText().empty()) {
    msg->DispErrMsg(this, -25768, 0, "");
    std::string log;
    if (const long w = m_proc->WriteRemarksLog(&log); w < 0)
      msg->DispErrMsg(this, w, 0, "");
    else
      ShellExecute(nullptr, "open", log.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  EndRun(r, 1);
}
