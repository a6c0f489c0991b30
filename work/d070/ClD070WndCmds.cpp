// The time-card window's commands: function keys and their locks, the
// right-button and function sub-menus, month moves, the automatic
// calculation switch, the sort change, printing, text export and the
// update notices of other screens.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClD070Wnd.h"
#include "frame/TextOutSettings.h"
#include "ClDMenuView.h"
#include "ClFileMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "ClTextAccessor.h"
#include "wlib/ClTxtOutDlg.h"
#include "TblRecords.h"
#include "WorkTextLayouts.h"
#include "common/WorkPrint.h"
#include "d070/ClD070Dlgs.h"
#include "d070/ClD070Proc.h"
#include "common/WorkDates.h"
#include "d070/D070WndIds.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "gdi/afxgdi.h"
#include "win/clock.h"
#include "win/globalmem.h"
#include "wlib/intermtrx.h"
#include "wlib/retcombo.h"

using d070wnd::kD070Check;
using d070wnd::kD070Code;
using d070wnd::kD070Next;
using d070wnd::kD070Prev;

// Thin wrapper on the procedure object. MoveMonth calls it once the old month is saved and again
// when the new one is on screen.
void ClD070Wnd::ClearHistory() { m_proc->ForgetSaved(); }

// A lock position is the key number less one: F4 asks for 3, F11 for 10. F1 and F12 ask for no
// lock, so help and closing work whatever is locked. F12 posts WM_CLOSE, so this handler returns
// before the window starts to close.
void ClD070Wnd::OnFunctionKey(UINT key) {
  switch (key) {
    case VK_F1: ClHelpMgr::DispTopic("Corvel.chm", "D/D070WIN.htm"); break;
    case VK_F4: if (!KeyLocked(3)) OnF4Key(); break;
    case VK_F5: if (!KeyLocked(4)) OnF5Key(); break;
    case VK_F6: if (!KeyLocked(5)) OnF6Key(); break;
    case VK_F8: if (!KeyLocked(7)) OnF8Key(); break;
    case VK_F9: if (!KeyLocked(8)) OnF9Key(); break;
    case VK_F11: if (!KeyLocked(10)) FuncSubMenu(); break;
    case VK_F12: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

// F11: the function sub-menu under its key.
void ClD070Wnd::FuncSubMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  // With no staff listed the three entries stay visible but cannot be chosen. Their ids are the
  // ones OnFuncBarSubMenu switches on.
  const UINT grey = m_staffCount ? 0u : static_cast<UINT>(MF_GRAYED);
  menu.AppendMenu(MF_STRING | grey, 23142, "事由設定(&R)");
  menu.AppendMenu(MF_STRING | grey, 23143, "基準取込(&S)");
  menu.AppendMenu(MF_STRING | grey, 23250, "合計入力(&U)");
  // The menu opens at the lower left corner of the F11 key, in screen coordinates. It falls back
  // to the screen's origin when the bar has no window for that key.
  POINT pt{0, 0};
  if (HWND key = m_pFuncBar->KeyWindow(10)) {
    RECT r;
    ::GetWindowRect(key, &r);
    pt = POINT{r.left, r.bottom};
  }
  // TrackPopupMenu returns only when the menu has closed, so the flag is 1 for just that time.
  // Afterwards the focus goes back to the grid m_focus names: the day grid when nonzero, the staff
  // list when 0.
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, this);
  m_menuOpen = 0;
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
}

// The lock of F11 covers all three entries, so it is tested again here, whichever way the command
// arrives.
void ClD070Wnd::OnFuncBarSubMenu(long id) {
  if (KeyLocked(10)) return;
  switch (id) {
    case 23142: OnReason(); break;
    case 23143: OnStandard(); break;
    case 23250: OnTotal(); break;
    default: break;
  }
}

// Builds the right-button menu from the function bar, so captions, hidden keys and locks follow
// the bar. Positions 1 to 10 stand for F2 to F11; F1 and F12 are left out. A null point shows
// nothing.
void ClD070Wnd::DispMtrxMenu(const POINT* pt) {
  if (!pt) return;
  // Indexed by key position, so it needs an entry for each of 0 to 10. Entry 0 only fills the
  // place the loop skips.
  static const char* const kMnemonic[11] = {"", "(&A)", "(&Z)", "(&S)", "(&X)", "(&D)",
                                            "(&C)", "(&P)", "(&T)", "", "(&F)"};
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (short pos = 1; pos <= 10; ++pos) {
    if (!m_pFuncBar->Shown(pos)) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%s%s", m_pFuncBar->Caption(pos), kMnemonic[pos]);
    // The command id is 7025 plus the position: F4 at position 3 gets "(&S)" and id 7028. A locked
    // key is greyed, while a key that is not shown gets no entry.
    menu.AppendMenu(MF_STRING | (KeyLocked(pos) ? static_cast<UINT>(MF_GRAYED) : 0u), 7025 + pos, text);
  }
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = 0;
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
}

long ClD070Wnd::OnBtnClicked(UINT id, long) {
  if (id == kD070Prev || id == kD070Next) MoveMonth(id == kD070Next);
  else if (id == kD070Check) AutoCalcSwitch();
  return 0;
}

// The open cell is closed and the month saved before the procedure object changes month. If either
// the save or the change fails, the error is shown and the screen stays on the month it had.
void ClD070Wnd::MoveMonth(bool next) {
  CloseEdit();
  if (long r = Save(); r < 0) return Err(r);
  if (long r = m_proc->ChangeMonth(&m_find, next ? 1 : 0); r < 0) return Err(r);
  // Only a step forward is logged. Months are YYYYMM numbers, so 202403 is logged as 2024 and 3. A
  // failed GetTCYM costs the log entry, not the move.
  if (next) {
    long month = 0, newest = 0;
    if (m_proc->GetTCYM(&month, &newest) >= 0)
      LogValues(36409, {month / 100, month % 100, newest / 100, newest % 100});
  }
  Redraw(false);
  m_staffIndex = 0;
  m_listGrid->SetCurSel(0, 0);
  // The employee shown was saved above: nothing of the old month is kept.
  ClearHistory();
  // A failure here is passed to the cloud bridge and the move goes on; only a failed InitMtrx ends
  // it.
  if (long r = LoadShain(); r < 0) ClCSBridgeMgr::Instance()->SendMessageToCloud(r, 0, "", "");
  long r = InitMtrx(0);
  // Drawing is switched on again before r is tested, so the error return cannot leave the window
  // frozen.
  Redraw(true);
  if (r < 0) return Err(r);
  Invalidate();
  ResizeCtrl();
  CloseEdit();
  m_dayRow = 0, m_col = 0;
  OpenEdit();
  ClearHistory();
}

// Toggles m_total->InputType between 1 and 0, then recalculates and saves the month's total. Going
// from 1 to 0 asks first; going back to 1 does not. A month before the newest one takes a longer
// path that reads its period, calendar and day rows again.
void ClD070Wnd::AutoCalcSwitch() {
  long month = 0, newest = 0;
  if (long r = m_proc->GetTCYM(&month, &newest); r < 0) return Err(r);
  CloseEdit();
  // YYYYMM numbers sort like dates: 202312 is less than 202401.
  const bool past = month < newest;
  if (m_total->InputType == 1) {
    const long ask = ClMsgMgr::Instance()->DispNmlMsg(this, past ? 31503 : 31502, nullptr);
    if (ask != IDYES) {
      // InputType is still 1 at this point, so the box is set back to unchecked to match it.
      m_check->SetCheck(BST_UNCHECKED);
      OpenEdit();
      return;
    }
    m_total->InputType = 0;
    if (past) {
      // Pending input is written first, because the day rows in memory are about to be replaced by
      // those read from the database.
      if (long r = Save(); r < 0) return Err(r);
      long first = 0, last = 0, cal = 0;
      if (long r = m_proc->GetGroupPeriod(m_list.WorkGroupID, &first, &last); r < 0) return Err(r);
      m_total->SumStartYMD = wp::YmdToDate(first);
      m_total->SumEndYMD = wp::YmdToDate(last);
      if (long r = m_proc->ReadCalendar(m_list.WorkGroupID, first, last, &cal); r < 0) return Err(r);
      HGLOBAL rows = nullptr;
      long count = 0;
      if (long r = m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, first, last, &rows, &count); r < 0)
        return Err(r);
      // The old block is freed only after the read has succeeded, so a failed read leaves m_days
      // and m_dayCount as they were.
      if (m_days) GlobalFree(m_days);
      m_days = rows;
      m_dayCount = count;
    }
  } else {
    m_total->InputType = 1;
  }
  // In the newest month each day row takes the new InputType, so that rows and total agree before
  // CalcMonth. In a past month this step is skipped and the rows keep the value they hold.
  if (!past && m_days) {
    auto* d = static_cast<StSKININFO*>(GlobalLock(m_days));
    for (long i = 0; d && i < m_dayCount; ++i) d[i].InputType = m_total->InputType;
    GlobalUnlock(m_days);
  }
  // The calculation must come before the save, which stores the total it has worked out.
  if (long r = m_proc->CalcMonth(&m_list, m_shed, m_total, m_days, m_dayCount); r < 0) return Err(r);
  if (long r = m_proc->SaveMonthTotal(m_total); r < 0) return Err(r);
  // A past month may have a new period and new rows, so the grid is set up again behind a progress
  // dialog and the title is rebuilt. The newest month only needs a repaint.
  if (past) {
    ClScaleDlg scale(16, this);
    CString title;
    GetWindowText(title);
    scale.StartScale(this, title, "更新中...", 0, "中断");
    scale.DispScaleMsg((std::string(title.GetString()) + "　更新中...").c_str());
    Redraw(false);
    long r = InitMtrx(2);
    scale.EndScale();
    Redraw(true);
    if (r < 0) return Err(r);
    Invalidate();
    ResizeCtrl();
    char text[256] = "";
    m_proc->GetTitleText(text, m_total);
    SetWindowText(text);
    CloseEdit();
    m_dayRow = 0, m_col = 0;
  } else {
    Invalidate();
    ResizeCtrl();
  }
  m_focus = 1;
  m_dayGrid->SetFocus();
  OpenEdit();
}

// Reloads the staff list in the chosen order and starts again at its first employee. No selection
// (-1) or the order already in use loads nothing.
void ClD070Wnd::SortChange() {
  CloseEdit();
  const int sel = m_sort->GetCurSel();
  if (sel < 0 || sel == m_sortOrder) return;
  m_sortOrder = sel;
  m_staffIndex = 0;
  // A failed save only reports and puts the focus back on the sort box. A failure in the reload
  // further down closes the window instead.
  if (long r = Save(); r < 0) {
    Err(r);
    m_sort->SetFocus();
    return;
  }
  ClScaleDlg scale(16, this);
  CString title;
  GetWindowText(title);
  scale.StartScale(this, title, "集計中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　集計中...").c_str());
  Redraw(false);
  long r = LoadList();
  // Each step runs only if the one before it succeeded, and r carries the first failure past the
  // clean-up of dialog and drawing.
  if (r >= 0) r = InitMtrx(0);
  if (r >= 0) SetCheck(), r = ResetPrintSelect();
  scale.EndScale();
  Redraw(true);
  if (r < 0) {
    Err(r);
    PostMessage(WM_CLOSE);
    return;
  }
  Invalidate();
  ResizeCtrl();
  CloseEdit();
  m_dayRow = 0, m_col = 0;
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
  OpenEdit();
}

// ---- commands with their dialogs

void ClD070Wnd::OnReason() {
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  ClD070SelD dlg(this, m_proc);
  // The reasons are filled again only after OK. A failure there is reported, yet the cell editor
  // still opens.
  if (dlg.DoModal() == IDOK)
    if (long r = FillReasons(); r < 0) Err(r);
  OpenEdit();
}

// Lets the user pick a group and employees, imports the standard for them, then reads the shown
// employee's total and days again. m_select holds the picked employees, and the dialog gets both
// its handle and the address of its count.
void ClD070Wnd::OnStandard() {
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  ClD070StandardD dlg(this, m_proc);
  long groups = 0;
  if (long r = m_proc->ReadUsedGroups(&m_find, &groups); r < 0) return Err(r);
  dlg.SetGroupCount(groups);
  // Cancelling the dialog leaves the block allocated; it is released here on the next call.
  if (m_select) GlobalFree(m_select);
  // One 32-bit entry per employee: 3 employees take 12 bytes. The minimum of one entry avoids a
  // request for zero bytes when the list is empty.
  m_select = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(int32_t) * static_cast<size_t>(std::max(1L, m_staffCount)));
  if (!m_select) return Err(-10000);
  m_selectCount = 0;
  dlg.SetSelectBuffer(m_staffCount, m_select, &m_selectCount);
  if (dlg.DoModal() != IDOK) return OpenEdit();
  long r = m_proc->ImportStandard(3, dlg.GetSelGroup(), 0, m_staffIndex, m_dayRow, m_select, m_selectCount);
  // The selection is released before the import's result is tested, so the error return leaves no
  // block behind.
  GlobalFree(m_select);
  m_select = nullptr;
  m_selectCount = 0;
  if (r < 0) return Err(r);
  // The total must be read first, because its start and end dates bound the day rows read next.
  if ((r = m_proc->ReadMonthTotal(m_total, m_list.ShainID, m_list.WorkGroupID, 1)) < 0) return Err(r);
  HGLOBAL rows = nullptr;
  long count = 0;
  r = m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, wp::DateToYmd(m_total->SumStartYMD),
                          wp::DateToYmd(m_total->SumEndYMD), &rows, &count);
  if (r < 0) return Err(r);
  if (m_days) GlobalFree(m_days);
  m_days = rows, m_dayCount = count;
  SetCheck();
  Invalidate();
  ResizeCtrl();
  long month = 0, newest = 0;
  m_proc->GetTCYM(&month, &newest);
  LogValues(36404, {month / 100, month % 100});
  ClMsgMgr::Instance()->DispNmlMsg(this, 31507, nullptr);
}

// The dialog works on m_total itself. After OK the month is recalculated, saved and logged; any
// other answer just opens the cell editor again.
void ClD070Wnd::OnTotal() {
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  long month = 0, newest = 0;
  if (long r = m_proc->GetTCYM(&month, &newest); r < 0) return Err(r);
  ClD070TotalD dlg(this, m_total, month, newest, m_proc);
  const INT_PTR answer = dlg.DoModal();
  if (answer == IDOK) {
    if (long r = m_proc->CalcMonth(&m_list, m_shed, m_total, m_days, m_dayCount); r < 0) return Err(r);
    if (long r = m_proc->SaveMonthTotal(m_total); r < 0) return Err(r);
    {
      // Header and totals are drawn at once instead of waiting for a paint message. The inner
      // block releases the device context before the logging starts.
      CClientDC dc(this);
      DispHeader(&dc);
      DispTotal(&dc);
    }
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(m_list.ShainID);
    log->SetArray(m_list.Name);
    log->InsertLogData(kD070Code, 36405, 3, 0, 0);
    m_dayGrid->Invalidate();
    Invalidate();
  }
  OpenEdit();
}

// F4: the cloud stamps of the period shown.
void ClD070Wnd::OnF4Key() {
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  // The period is fixed before the dialog opens. m_total is read again afterwards, but the day
  // rows are still read for the dates the dialog was given.
  const long from = wp::DateToYmd(m_total->SumStartYMD), to = wp::DateToYmd(m_total->SumEndYMD);
  ClD070Tori dlg(this, m_proc, m_staffIndex, from, to, &m_cloudLogin);
  if (dlg.DoModal() != IDOK) return OpenEdit();
  Redraw(false);
  long r = m_proc->ReadMonthTotal(m_total, m_list.ShainID, m_list.WorkGroupID, 0);
  if (r >= 0) {
    HGLOBAL rows = nullptr;
    long count = 0;
    r = m_proc->ReadDayRows(m_list.ShainID, m_list.WorkGroupID, from, to, &rows, &count);
    if (r >= 0) {
      if (m_days) GlobalFree(m_days);
      m_days = rows, m_dayCount = count;
    }
  }
  Redraw(true);
  Invalidate();
  ResizeCtrl();
  if (r < 0) Err(r);
}

// F5: the search, again while nobody matches.
void ClD070Wnd::OnF5Key() {
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  (m_focus ? m_dayGrid : m_listGrid)->NaKillFocus();
  // The search works on a copy, so cancelling leaves m_find untouched. Each new round hands the
  // same copy to the dialog.
  StD070FINDDATA find = m_find;
  for (;;) {
    ClD070FindD dlg(this, &find);
    if (dlg.DoModal() != IDOK) return (m_focus ? m_dayGrid : m_listGrid)->SetFocus(), void();
    long n = 0;
    long r = m_proc->CountStaff(&find, &n);
    // -31008 does not end the search: it is shown and the dialog opens again, just as for zero
    // matches, which show -31500.
    if (r < 0 && r != -31008) return Err(r);
    if (n > 0) break;
    Err(r < 0 ? r : -31500);
  }
  m_staffIndex = 0;
  m_find = find;
  ClScaleDlg scale(16, this);
  CString title;
  GetWindowText(title);
  scale.StartScale(this, title, "集計中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　集計中").c_str());
  long r = LoadList();
  // -31500, the same code as for no match above, counts as an empty list: the screen is still set
  // up and no error is shown at the end. Other failures skip the set-up.
  if (r >= 0 || r == -31500) {
    SetCheck();
    ClearHistory();
    // A failure here replaces r, so the test below skips the redraw and the message at the end
    // reports it.
    if (long p = ResetPrintSelect(); p < 0) r = p;
    if (r >= 0 || r == -31500) {
      Redraw(false);
      InitMtrx(0);
      m_focus = 0;
      m_listGrid->SetFocus();
      Redraw(true);
      Invalidate();
      ResizeCtrl();
      // Position 7 is F8: printing is locked while the list is empty.
      m_pFuncBar->SetKeyLock(7, m_staffCount ? 0 : 1);
    }
  }
  // The progress dialog disabled the window: the focus goes back after it.
  scale.EndScale();
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
  if (r < 0 && r != -31500) Err(r);
}

// F6: the month's totals to payroll.
void ClD070Wnd::OnF6Key() {
  // The month is saved before the transfer, so that input still pending on screen is included.
  if (long r = Save(); r < 0) return Err(r);
  CloseEdit();
  (m_focus ? m_dayGrid : m_listGrid)->NaKillFocus();
  if (long r = m_proc->GetTransferMonths(&m_trans); r < 0) return Err(r);
  ClD070TransD dlg(this, &m_trans);
  if (dlg.DoModal() != IDOK) return (m_focus ? m_dayGrid : m_listGrid)->SetFocus(), void();
  LogValues(36406, {m_trans.DestPayYM / 100, m_trans.DestPayYM % 100});
  Sleep(10);
  long fileStatus = 0;
  if (long r = m_proc->TransferTimeCard(this, m_staffIndex, m_trans, &fileStatus); r < 0) return Err(r);
  // The file status is separate from the transfer's result: a nonzero value is reported, but the
  // closing steps and the completion message still follow.
  if (fileStatus) Err(fileStatus);
  ClDMenuView::Instance()->SetDxToolState(301);
  ClMsgMgr::Instance()->DispNmlMsg(this, 31501, nullptr);
  if (m_proc->IsLaborStandardLaw() == 1) ClMsgMgr::Instance()->DispNmlMsg(this, 31506, nullptr);
  (m_focus ? m_dayGrid : m_listGrid)->SetFocus();
}

// ---- printing

void ClD070Wnd::OnF8Key() {
  // Opens the print dialog, whose nonnegative answer is what StartOutput needs. A negative answer
  // clears the report day and is shown as an error.
  if (long r = Save(); r < 0) return Err(r);
  ClPrnMgr* prn = ClPrnMgr::Instance();
  const int r = prn->DispPrnDlg(this, "D070", 1, nullptr);
  if (r < 0) {
    m_prn.ReportYMD = 0;
    return Err(r);
  }
  if (long out = prn->StartOutput(r); out < 0) Err(out);
}

// Sets the form options for the report kind in wParam. Kind 2 uses a mask with bits 0, 2 and 10
// cleared, and switches off automatic paper and the company name; other kinds leave every bit set.
long ClD070Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  const long kind = static_cast<long>(wParam);
  ClPrnMgr::Instance()->SetShoshikiFlag(kind == 2 ? 0xFFFFFBFAul : 0xFFFFFFFFul);
  if (auto* f = reinterpret_cast<StSHOSHIKIINFO*>(lParam)) {
    const int32_t a = kind == 2 ? 0 : 1;
    f->bKeepAspect = 1, f->bAutoPaper = a, f->bCompanyName = a, f->bPageNo = 1, f->nLayout = 0;
  }
  m_prn.ReportKind = static_cast<int32_t>(kind);
  StSKININFO d{};
  // The report day is the day at the current grid row, or 0 when there is none.
  m_prn.ReportYMD = DayAt(m_dayRow, &d) ? static_cast<int32_t>(wp::DateToYmd(d.KinYMD)) : 0;
  return 0;
}

long ClD070Wnd::SetMaxPage(WPARAM wParam, LPARAM) {
  const long kind = static_cast<long>(wParam), n = m_prn.SelectCount;
  // Divides rounding up: kind 0 holds 48 employees a page, so 48 give one page and 49 give
  // (49+47)/48 = 2. Kind 1 holds 23, kind 2 one. An empty selection or another kind gives 0 pages.
  const long pages = kind == 0 ? (n + 47) / 48 : kind == 1 ? (n + 22) / 23 : kind == 2 ? n : 0;
  ClPrnMgr::Instance()->SetMaxPage(pages);
  return 0;
}

long ClD070Wnd::SetFormData(WPARAM wParam, LPARAM lParam) {
  m_proc->SetPrintData(static_cast<long>(wParam), static_cast<long>(lParam), &m_prn);
  return 0;
}

long ClD070Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  // WorkPrintEnd runs first, with access to the report day, and its result replaces lParam for the
  // base class.
  return ClScreenWnd::EndPrint(wParam, WorkPrintEnd(wParam, lParam, &m_prn.ReportYMD));
}

long ClD070Wnd::ShowPrintDetail(CWnd* parent, LPARAM) {
  // The dialog gets the same m_prn that SetMaxPage counts from and SetFormData prints with.
  ClD070PrnD dlg(parent, m_proc, &m_prn);
  return WorkDetailDialog(this, dlg);
}

// ---- text export

void ClD070Wnd::OnF9Key() {
  if (!m_dayCount) return Err(-10502);
  if (long r = Save(); r < 0) return Err(r);
  long month = 0, newest = 0;
  if (long r = m_proc->GetTCYM(&month, &newest); r < 0) return Err(r);
  const StTXTOUTSAVE saved = textout::Load("D0700001");
  char name[64];
  // Month 202403 gives a name ending in "(202403).txt".
  std::snprintf(name, sizeof name, "タイムカード入力(%04ld%02ld).txt", month / 100, month % 100);
  // The month's own file name, in the folder written to last.
  std::string path;
  if (saved.Path[0]) {
    path = saved.Path;
    const size_t cut = path.rfind('\\');
    // Keeps everything up to and including the last backslash and adds the new name. A saved path
    // without a backslash leaves the bare name.
    path = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + name;
  } else {
    path = textout::InDocuments(name).GetString();
  }
  ClTxtOutDlg dlg(this);
  textout::Preset(dlg, saved, path.c_str());
  ClTD070OHAccessor header;
  // The row accessor comes first, because its format count sizes both the title accessor and the
  // order array.
  ClTD070OBAccessor rows(m_proc->GetPaidHolidayTimeMode() != 0, m_proc->GetSubstitutionMode() != 0);
  ClTS071OHAccessor titles(rows.GetFormatCount());
  ClTD070OFAccessor footer;
  std::vector<StTAOrder> order(static_cast<size_t>(rows.GetFormatCount()));
  dlg.SetTextAccessor(&rows);
  rows.SetOrder(order.data(), static_cast<long>(order.size()));
  rows.LoadOrder(0);
  dlg.SetShowTimePause(1);
  dlg.SetSaveID("D0700002");
  dlg.SetParentID(kD070Code);
  if (dlg.DoModal() != 1) return;
  const long timeMode = dlg.GetModeTimePause();
  long kind = 0;
  char out[261] = "";
  dlg.GetIO(&kind, out, sizeof out);
  textout::Follow(dlg, &rows, &titles, {&header});
  // The result is kept until the column order and the dialog's settings are stored, so a failed
  // export still remembers them. Only the log entry is left out.
  const long r = m_proc->OutputText(&header, &titles, &rows, &footer, kind, out, m_find, timeMode);
  rows.SaveOrder(0);
  dlg.SendFileAndSaveData(this);
  textout::Store(dlg, "D0700001", kind, out);
  if (r < 0) return Err(r);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_staffCount);
  log->SetArray(dlg.OutputLogName(kind, out, sizeof out));
  log->InsertLogData(kD070Code, 10500, 5, 0, 0);
}

// ---- notices

void ClD070Wnd::RefreshData() {
  Redraw(false);
  // With no staff there is nothing to save. Both early returns switch drawing on again before they
  // report.
  if (m_staffCount) {
    if (long r = Save(); r < 0) {
      Redraw(true);
      return Err(r);
    }
  }
  LoadList();
  if (long r = ResetPrintSelect(); r < 0) {
    Redraw(true);
    return Err(r);
  }
  InitMtrx(0);
  // The refresh ends on the staff list, even if the day grid had the focus before.
  m_focus = 0;
  m_listGrid->SetFocus();
  SetCheck();
  Redraw(true);
  Invalidate();
  ResizeCtrl();
}
