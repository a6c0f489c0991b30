// The steps both past ledger windows' commands share (see ClT050060Wnd.h):
// the conditions dialog and its reload, the reload in place after a
// summing, the context and function menus greyed by the function keys.
#include <algorithm>
#include <cstring>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClT050060Wnd.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "wlib/intermtrx.h"

// The employee's year read again: the editors cleared, the period grid set
// up anew and laid out.
long ClT050060Wnd::ReloadYear() {
  if (long r = LoadYear(true)) return r;
  if (long r = SetupMonthGrid()) return r;
  Layout(1);
  return 0;
}

bool ClT050060Wnd::RunFind() {
  TakeAll();
  SavePeriod(m_line);
  StT050060FNDCOND cond{m_year, m_bumon, "", m_showAll, m_hideZero};
  std::memcpy(cond.BumonName, m_bumonName, sizeof cond.BumonName);
  const std::vector<int>& years = Model()->GetYearList();
  {
    ClT050FndD dlg(this, &cond, years.data(), static_cast<int>(years.size()), m_western, m_conf.fndKind);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) Error(this, static_cast<long>(answer));
      return false;
    }
  }
  if (cond.Year != m_year) {
    ClearAllMarks();
    OnYearChanged();
  }
  m_year = cond.Year, m_bumon = cond.BumonID, m_showAll = cond.ShowAll, m_hideZero = cond.HideZero;
  std::memcpy(m_bumonName, cond.BumonName, sizeof m_bumonName);
  Reload();
  for (short first = m_monthGrid->GetCurRow(); first > 0; --first) m_monthGrid->HScroll(SB_LINELEFT, 0, nullptr);
  m_line = 0, m_col = 1;
  m_shainGrid->Invalidate();
  m_monthGrid->Invalidate();
  Layout(2);
  PlaceEditor();
  return true;
}

void ClT050060Wnd::ReloadInPlace() {
  const int items = ItemCount();
  const int first = std::clamp<int>(m_monthGrid->GetCurRow(), 0, items);
  const int line = m_line, col = m_col;
  TakeAll();
  SetRedraw(FALSE);
  const long shain = m_shainGrid->GetCurSel();
  Model()->SaveRowSelect();
  Reload();
  Model()->ClearRowSelect();
  for (int i = 0; i < items; ++i) m_monthGrid->HScroll(SB_LINELEFT, 0, nullptr);
  for (int i = 0; i < first - 1; ++i) m_monthGrid->HScroll(SB_LINERIGHT, 0, nullptr);
  if (shain >= 0 && shain < m_shainCount) m_shainGrid->SetCurSel(shain);
  m_monthGrid->SetCurSel(line);
  m_line = static_cast<int>(m_monthGrid->GetCurSel());
  m_col = col > 0 ? std::min(col, std::max(ItemCount(), 1)) : 1;
  SetRedraw(TRUE);
  SendMessage(WM_NCPAINT, 1, 0);
  Invalidate();
  Layout(0);
  m_focus = 1;
  m_monthGrid->SetFocus();
  SetFuncState();
  PlaceEditor();
}

void ClT050060Wnd::ShowContextMenu(const POINT* pt, const UINT* ids, const char* const* texts, int count) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < count; ++i) menu.AppendMenu(MF_STRING, ids[i], texts[i]);
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = 0;
}

// Each command of the context menu is greyed while its key is locked.
void ClT050060Wnd::GreyMenu(HMENU menu, const UINT* ids, const short* keys, int count) {
  for (int i = 0; i < count; ++i)
    ::EnableMenuItem(menu, ids[i], MF_BYCOMMAND | (KeyLocked(keys[i]) ? MF_GRAYED : MF_ENABLED));
}

// F11: its sub-menu under the key.
void ClT050060Wnd::ShowFunctionMenu(bool fixedTaxOffered) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (fixedTaxOffered ? 0u : static_cast<UINT>(MF_GRAYED)), m_conf.fixedTaxCmd,
                  "定額減税入力(&R)");
  POINT pt{0, 0};
  if (HWND key = m_pFuncBar->KeyWindow(10)) {
    RECT r;
    ::GetWindowRect(key, &r);
    pt = POINT{r.left, r.bottom};
  }
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, this);
  m_menuOpen = 0;
  if (CInterMtrx* g = m_focus == 1 ? m_monthGrid : m_shainGrid) g->SetFocus();
}

int ClT050060Wnd::OpenConditions(CMDIFrameWnd* frame, long initResult, StT050060FNDCOND* cond) {
  long r = initResult, gengou = 0;
  if (!r && (r = ClGyomuMgr::Instance()->GetGengou(&gengou)) > 0) r = 0;
  if (r) return Error(nullptr, r), 0;
  const std::vector<int>& years = Model()->GetYearList();
  ClT050FndD dlg(frame, cond, years.data(), static_cast<int>(years.size()), gengou != 0, m_conf.fndKind);
  const INT_PTR answer = dlg.DoModal();
  if (answer != IDOK) {
    if (answer != IDCANCEL) Error(nullptr, static_cast<long>(answer));
    return 0;
  }
  m_western = gengou != 0;
  return 1;
}

// A period made (r its result): the year read again, logged with both
// keys and announced once stored.
void ClT050060Wnd::FinishMake(long r, long fromKey, long toKey, long event, const uint32_t masks[3]) {
  if (!r) r = ReloadYear();
  if (r) {
    Error(this, r);
    SetFuncState();
    return;
  }
  TakeAll();
  m_monthGrid->SetCurSel(m_line, FALSE);
  PlaceEditor();
  Invalidate();
  Layout(2);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_shainId);
  log->SetArray(m_shainName);
  log->SetArray(fromKey / 100);
  log->SetArray(fromKey % 100);
  log->SetArray(toKey / 100);
  log->SetArray(toKey % 100);
  log->InsertLogData(m_conf.code, event, 3, 0, 0);
  Announce(masks);
  SetFuncState();
}

// A period deleted (r its result): its mark cleared, the year read again,
// logged and announced once stored.
void ClT050060Wnd::FinishDelete(long r, long key, long event, const uint32_t masks[3]) {
  if (!r) {
    if (int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr) marks[m_line] = 0;
    r = ReloadYear();
  }
  if (r) {
    Error(this, r);
    SetFuncState();
    return;
  }
  TakeAll();
  m_monthGrid->SetCurSel(m_line, FALSE);
  Invalidate();
  Layout(2);
  LogPeriod(event, 4, key);
  Announce(masks);
  SetFuncState();
}
