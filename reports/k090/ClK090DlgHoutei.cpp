// The statutory-report summary's run of dialog 9016 (kind 1): the
// all-employees question once per user, the personal-number question, the
// output folder, the employee check of the companies that file every
// slip (its log opened on a finding), the recount notice and the writer.
#include <cstdint>

#include "ClK090Dlg.h"
#include "ClK090Proc.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "wlib/intermtrx.h"

namespace {

constexpr const char* kK090DhAskedKey = "K0900010";
constexpr long kK090DhFinding = -25767;

}  // namespace

void ClK090Dlg::RunHoutei() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClSaveMgr* save = ClSaveMgr::Instance();
  auto focusGrid = [&] {
    if (m_grid) m_grid->SetFocus();
  };
  // Asked at most once per user: the answer stays with the companies.
  int32_t asked = 0;
  if (save->GetSaveData(2, kK090DhAskedKey, &asked, sizeof asked) != 0) asked = 0;
  if (asked == 0) {
    for (long i = 0; i < m_proc->GetRowCount(); ++i) {
      const StK090ROWDISPDATA& r = *m_proc->GetRowDispData(i);
      if (r.EtaxOutput != 1 || r.AllSlipsFlag != 0) continue;
      const long answer = msg->DispNmlMsg(this, 25622, "");
      asked = 1;
      save->SetSaveData(2, kK090DhAskedKey, &asked, sizeof asked);
      if (answer == IDYES) {
        const long r = m_proc->SetAllShainOutput();
        if (m_grid) m_grid->Invalidate();
        focusGrid();
        if (r < 0) {
          msg->DispErrMsg(this, r, 0, "");
          return;
        }
      }
      break;
    }
  }
  bool locked = false;
  const long count = CountForRun(1, &locked);
  if (count == 0) {
    msg->DispErrMsg(this, -25704, 0, "");
    focusGrid();
    return;
  }
  if (locked && msg->DispNmlMsg(this, 25600, "") == IDNO) return;
  if (!AskLeftOut(1)) return;
  if (!AskHeaderFields(1)) return;
  CString folder;
  if (!ConfirmFolder(1, &folder)) return;
  bool allSlips = false;
  for (long i = 0; i < m_proc->GetRowCount(); ++i) {
    const StK090ROWDISPDATA& r = *m_proc->GetRowDispData(i);
    if (r.EtaxOutput != 1 || r.AllSlipsFlag != 1) continue;
    allSlips = true;
    const long r1 = m_proc->ChkCompanyShain(i);
    if (r1 >= 0) continue;
    msg->DispErrMsg(this, r1, 0, "");
    if (r1 == kK090DhFinding) {
      if (const long r2 = m_proc->OutputShainCheckLog(); r2 != 0) msg->DispErrMsg(this, r2, 0, "");
    }
    focusGrid();
    return;
  }
  if (allSlips) msg->DispNmlMsg(this, 25623, "");
  EndRun(m_proc->OutputETaxHouteiFile(1, folder, count), 0);
}
