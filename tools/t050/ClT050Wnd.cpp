// The past payroll ledger window (see ClT050Wnd.h): its twelve months, the
// conditions dialog before creation, the saved-month marks of every
// employee of the company, its four classification lists and the function
// keys' states by the pay month range; the rest is the shared ledger
// window's.
#include "ClT050Wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "frame/ScreenMaker.h"
#include "win/globalmem.h"

namespace {

// Locked keys: F3 F4 F6 F8; and F11 with them.
constexpr long kT050Lock4 = 172, kT050LockAll = 1196;
const StT050060WNDCONF kT050Conf = {9050, 4, 9036, "T/T050win.htm", -27400, 27402, {0, 0x38000000u, 0},
                                    "　　　  氏名  　　　", 32771, 1, "T050", -27408, 1, 1, 1};

}  // namespace

ClT050Wnd::ClT050Wnd() : ClT050060Wnd(kT050Conf) {}

ClT050Wnd::~ClT050Wnd() {
  FreePrint();
  FreeControls();
  delete m_proc;
}

ClT050060Ledger* ClT050Wnd::Model() const { return m_proc; }

int ClT050Wnd::Create(const char* title, long style, CMDIFrameWnd* frame) {
  m_proc = new (std::nothrow) ClT050Proc();
  StT050060FNDCOND cond{0, 0, "", 1, 0};
  if (!OpenConditions(frame, m_proc ? m_proc->Init() : -10000, &cond)) {
    delete this;
    return 0;
  }
  return CreateWith(title, style, frame, cond, m_western);
}

void ClT050Wnd::PeriodLabel(int m, bool marked, char* out, size_t size) const {
  std::snprintf(out, size, "%-d月", m);
  if (marked) std::snprintf(out, size, m <= 9 ? "* %-d月" : "*%-d月", m);
}

// The saved-month marks of every employee of the company, for the window's life.
long ClT050Wnd::ReadMarks() {
  void* block = nullptr;
  int all = 0;
  if (long r = m_proc->MakeShainBlock(&block, &all)) return r;
  if (block) {
    const auto* p = static_cast<const int32_t*>(GlobalLock(block));
    for (int i = 0; i < all; ++i) m_marks.push_back({p[i * 13], {}});
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

bool ClT050Wnd::ReactsTo(const uint32_t* masks) const { return (masks[1] & 0xFA18800Fu) != 0; }

// The lists: 0 雇用保険区分, 1 従業員区分, 2 労災保険区分, 3 従業員(種別).
int ClT050Wnd::ListOfRow(int row) const {
  if (row < 0) return -1;
  if (row == m_proc->GetSelRowNo4()) return 0;
  if (row == m_proc->GetSelRowNo1()) return 1;
  if (row == m_proc->GetSelRowNo3()) return 2;
  if (row == m_proc->GetSelRowNo2()) return 3;
  return -1;
}

ClT050060Wnd::ListRole ClT050Wnd::RoleOf(int list) const {
  static const ListRole kRoles[4] = {kListIndex, kListType, kListRosai, kListKind};
  return kRoles[std::clamp(list, 0, 3)];
}

const char* const* ClT050Wnd::EntriesOf(int list) const {
  static const char* const kEntries[3][5] = {{"なし", "計算", "高年齢者", nullptr},
                                             {"役員", "役員兼従業員", "従業員", "専従者給与対象者", nullptr},
                                             {"受けない", "受ける", nullptr}};
  return list >= 0 && list < 3 ? kEntries[list] : nullptr;
}

// ---- function keys

void ClT050Wnd::SetFuncState() {
  if (!m_pFuncBar) return;
  auto f7 = [&](bool shown) {
    m_pFuncBar->SetCaption(6, shown ? "残業入力" : "");
    m_pFuncBar->SetKeyVisible(6, shown ? 1 : 0);
  };
  if (m_shainCount <= 0) {
    m_pFuncBar->SetLockMask(kT050LockAll);
    f7(false);
    return;
  }
  m_pFuncBar->SetLockMask(0);
  if (m_focus == 0) {
    m_pFuncBar->SetLockMask(kT050Lock4);
    f7(false);
    return;
  }
  const int m = m_line + 1;
  long earlier = 0, current = 0;
  m_proc->GetPayMonthRange(&earlier, &current);
  const bool overtime = m_proc->GetPzanFlag(m) != 0;
  const bool hasLedger = m_proc->GetRowCount(m) > 0;
  // Months before the system's first are what this screen fills: only the
  // months after the current pay month are shut.
  (void)earlier;
  if (current / 100 == m_year && m > current % 100) {
    m_pFuncBar->SetLockMask(kT050Lock4);
    if (overtime) f7(true);
    if (hasLedger) return;
  } else if (current / 100 == m_year && m == current % 100) {
    m_pFuncBar->SetKeyLock(2, 1);
    m_pFuncBar->SetKeyLock(5, 1);
    if (overtime) f7(true);
  }
  if (hasLedger) {
    m_pFuncBar->SetKeyLock(2, 1);
    f7(overtime);
    return;
  }
  for (short k : {3, 5, 7}) m_pFuncBar->SetKeyLock(k, 1);
  f7(false);
}

void ClT050Wnd::OnFunctionKey(UINT key) {
  if (key == VK_F7) {
    SendMessage(WM_COMMAND, 1119, 0);
    return;
  }
  ClT050060Wnd::OnFunctionKey(key);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_IN_FRAME(ScreenT050, ClT050Wnd)
