// The past bonus ledger window (see ClT060Wnd.h): the payments of the
// year's bonus calendar, the conditions dialog before creation, the newest
// year's last payment, its five classification lists and the function
// keys' states by the latest bonus round; the rest is the shared ledger
// window's.
#include "ClT060Wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClT060Proc.h"
#include "common/ClT050Dlgs.h"
#include "frame/ScreenMaker.h"

namespace {

// Locked keys: F3 F4 F6 F8; and F11 with them.
constexpr long kT060Lock4 = 172, kT060LockAll = 1196;
const StT050060WNDCONF kT060Conf = {9060, 5, 9037, "T/T060win.htm", -27500, 27502, {0, 0x80000000u, 3},
                                    "　　  　氏名  　　　", 32772, 2, "T060", -17100, 0, 0, 0};

}  // namespace

ClT060Wnd::ClT060Wnd() : ClT050060Wnd(kT060Conf) {}

ClT060Wnd::~ClT060Wnd() {
  FreeControls();
  delete m_proc;
}

ClT050060Ledger* ClT060Wnd::Model() const { return m_proc; }

int ClT060Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  m_proc = new (std::nothrow) ClT060Proc();
  StT050060FNDCOND cond{0, 0, "", 1, 0};
  if (!OpenConditions(frame, m_proc ? m_proc->Init() : -10000, &cond)) {
    delete this;
    return 0;
  }
  const std::vector<int>& years = m_proc->GetYearList();
  // The newest year's last payment takes no copy and no summing.
  if (!years.empty() && cond.Year == years.front()) {
    int count = 0;
    if (long c = m_proc->GetBonusCount(cond.Year, &count); c < 0) {
      Error(nullptr, c);
      delete this;
      return 0;
    }
    m_lastNewest = static_cast<long>(cond.Year) * 100 + count;
  }
  return CreateWith(title, style, frame, cond, m_western);
}

void ClT060Wnd::PeriodLabel(int payment, bool marked, char* out, size_t size) const {
  std::snprintf(out, size, marked ? "* %-d 回" : "%-d 回", payment);
}

bool ClT060Wnd::ReactsTo(const uint32_t* masks) const {
  return (masks[1] & 0x8A18B003u) != 0 || (masks[2] & 7u) != 0;
}

// The lists: 0 健康保険区分 and 厚生年金区分, 1 雇用保険区分, 2 従業員区分,
// 3 労災保険区分, 4 従業員(種別).
int ClT060Wnd::ListOfRow(int row) const {
  if (row < 0) return -1;
  if (row == m_proc->GetSelRowNo5() || row == m_proc->GetSelRowNo6()) return 0;
  if (row == m_proc->GetSelRowNo4()) return 1;
  if (row == m_proc->GetSelRowNo1()) return 2;
  if (row == m_proc->GetSelRowNo3()) return 3;
  if (row == m_proc->GetSelRowNo2()) return 4;
  return -1;
}

ClT050060Wnd::ListRole ClT060Wnd::RoleOf(int list) const {
  static const ListRole kRoles[5] = {kListIndex, kListIndex, kListType, kListRosai, kListKind};
  return kRoles[std::clamp(list, 0, 4)];
}

const char* const* ClT060Wnd::EntriesOf(int list) const {
  static const char* const kEntries[4][5] = {{"なし", "計算", nullptr},
                                             {"なし", "計算", "高年齢者", nullptr},
                                             {"役員", "役員兼従業員", "従業員", "専従者給与対象者", nullptr},
                                             {"受けない", "受ける", nullptr}};
  return list >= 0 && list < 4 ? kEntries[list] : nullptr;
}

// F3 作成, F4 削除, F6 集計処理, F8 印刷 by the current payment; the newest
// year's last payment is neither made nor re-summed here.
void ClT060Wnd::SetFuncState() {
  if (!m_pFuncBar) return;
  if (m_shainCount <= 0) return m_pFuncBar->SetLockMask(kT060LockAll);
  m_pFuncBar->SetLockMask(0);
  if (m_focus == 0) return m_pFuncBar->SetLockMask(kT060Lock4);
  const long key = CurrentKey();
  const bool last = m_lastNewest == key;
  if (last) m_pFuncBar->SetKeyLock(5, 1);
  if (m_proc->GetRowCount(m_line + 1) > 0) {
    m_pFuncBar->SetKeyLock(2, 1);
  } else {
    for (short k : {3, 5, 7}) m_pFuncBar->SetKeyLock(k, 1);
    if (last) m_pFuncBar->SetKeyLock(2, 1);
  }
}

// F7 takes no command here.
void ClT060Wnd::OnFunctionKey(UINT key) {
  if (key != VK_F7) ClT050060Wnd::OnFunctionKey(key);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenT060, ClT060Wnd)
