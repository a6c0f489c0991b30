// The bonus simulation window (see ClR060Wnd.h): creation through the
// conditions dialog, the two-line grid with its totals, the amount editor
// on the current row, dropping an employee, printing and the write-back
// offered at closing.
#include "ClR060Wnd.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClR060CalD.h"
#include "ClScaleDlg.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "gdi/afxgdi.h"
#include "print/PrnMgr.h"
#include "r060/ClR060Proc.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"

namespace {

// The screen's number in the menu and in the function code; UpdateShain logs under the same value.
constexpr long kR060Code = 4060;
constexpr UINT kR060EditId = 700;

void R060WndShow(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

const char* R060WndTrim(const char* t) {
  while (*t == ' ') ++t;
  return t;
}

char k60Help[] = "ヘルプ", k60Del[] = "削除", k60Cond[] = "計算条件", k60Print[] = "印刷", k60End[] = "終了", k60None[] = "";
// The slot is the function key less one: F4 is slot 3 and F8 slot 7, the numbers used with
// SetKeyLock and KeyLocked.
char* gR060Keys[12] = {k60Help, k60None, k60None, k60Del, k60None, k60None,
                       k60Cond, k60Print, k60None, k60None, k60None, k60End};
char k60H10[] = "社員コード  ", k60H11[] = "氏名                                  ", k60H12[] = "基本額       ",
     k60H13[] = "シミュレーション賞与額 ", k60H14[] = "支給倍率    ";
char k60H20[] = "基本給区分  ", k60H21[] = "所属                                  ",
     k60H23[] = "　　　　マスター賞与額 ", k60H24[] = "            ";
// Only the first heading row is fixed. The second is assembled in InitMtrx, because its basic pay
// title follows the chosen group.
char* gR060Head1[5] = {k60H10, k60H11, k60H12, k60H13, k60H14};
short gR060Formats[5] = {1, 1, 2, 2, 2};

}  // namespace

BEGIN_MESSAGE_MAP(ClR060Wnd, ClBaseWnd)
  ON_MESSAGE(1152, OnMtrxFocus)
  ON_MESSAGE(1424, OnEditKey)
  ON_MESSAGE(1425, OnEditChange)
  ON_MESSAGE(1384, OnEditCopy)
  ON_MESSAGE(1385, OnEditCut)
  ON_MESSAGE(1386, OnEditPaste)
  ON_MESSAGE(1387, OnEditUndo)
END_MESSAGE_MAP()

ClR060Wnd::ClR060Wnd() = default;

ClR060Wnd::~ClR060Wnd() {
  // The window owns all three objects. Deleting a null pointer does nothing, so this also serves a
  // Create that failed halfway.
  delete m_proc;
  delete m_cal;
  delete m_edit;
}

// Prepares processor, default conditions and items, runs the conditions dialog and only then
// creates the window. The object must come from new: a failure deletes it and returns 0, after
// which the caller may not touch it.
int ClR060Wnd::Create(const char* title, long style) {
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kR060Code).GetString();
  // Static, so the address passed to the base class stays valid after this method returns.
  static StDBUPDATEINFO masks = {{0, 0x6180001, 0, 0}};
  SetBaseParam(247, gR060Keys, gR060Head1, 5, m_title.data(), &masks);
  auto fail = [&](long code) {
    if (code != -1) R060WndShow(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  delete m_proc;
  m_proc = new (std::nothrow) ClR060Proc;
  if (!m_proc) return fail(-10000);
  if (long r = m_proc->Init(); r < 0) return fail(r);
  m_edit = new (std::nothrow) CEditNum;
  m_cal = new (std::nothrow) StR060CAL{};
  if (!m_edit || !m_cal) return fail(-10000);
  // The defaults are a multiplier of 1.0000 (10,000), the pay forms monthly and daily-monthly (1 +
  // 2) and department 0, the whole company.
  m_cal->Rate.int64 = 10000;
  m_cal->PayForms = 3;
  m_cal->BumonID = 0;
  long group = 0;
  if (long r = m_proc->GetCurrentGroup(&group); r < 0) return fail(r);
  m_cal->GroupID = static_cast<int32_t>(group);
  long c1 = 0, c2 = 0;
  // The items are read before the dialog opens, because it takes the caller's list for the group
  // it starts with.
  if (long r = m_proc->ReadGroupItems(group, &c1, &c2); r < 0) return fail(r);
  m_items.assign(static_cast<size_t>(c2 + 1), StR060CALITEM{});
  long n = 0;
  if (long r = m_proc->MakeItemList(m_cal, &n, m_items.data(), c2 + 1); r < 0) return fail(r);
  m_items.resize(static_cast<size_t>(n));
  // There is no window yet, so the main window owns the dialog, and cancelling leaves nothing
  // behind on the screen.
  const long r = RunConditions();
  if (r < 0) return fail(-1);  // a failed dialog has shown its error; a cancelled one shows nothing
  return ClBaseWnd::Create(m_title.c_str(), style);
}

// Lets the user edit a copy of the conditions. Conditions and items are taken over only after OK,
// so a cancelled dialog changes neither. A negative result means that there is nothing new to
// calculate.
long ClR060Wnd::RunConditions() {
  StR060CAL local = *m_cal;
  ClR060CalD dlg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), &local, static_cast<long>(m_items.size()),
                 m_items.data(), m_proc);
  const INT_PTR r = dlg.DoModal();
  if (r < 0) {
    R060WndShow(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), static_cast<long>(r));
    return static_cast<long>(r);
  }
  if (r != IDOK) return -1;
  *m_cal = local;
  // Copied here because the pointers lead into the dialog object, which ends with this method.
  m_items.assign(dlg.GetItems(), dlg.GetItems() + dlg.GetItemCount());
  if (!m_items.empty()) {
    char name[sizeof m_items[0].Name + 1] = {};
    std::memcpy(name, m_items[0].Name, sizeof m_items[0].Name);
    // Entry 0 is basic pay; its name, padded to 13 characters, becomes the title in the second
    // heading row.
    std::snprintf(m_basePayTitle, sizeof m_basePayTitle, "%-13s", name);
  }
  // Arms the overflow message for the next Simulate.
  m_checkOverflow = 1;
  return 0;
}

// Runs the whole calculation in its required order: read the employees, calculate, put the edits
// back, then total. Totalling earlier would miss typed amounts and count dropped employees.
long ClR060Wnd::Simulate() {
  long n = 0;
  if (long r = m_proc->ReadTarget(m_cal->GroupID, m_cal->BumonID, m_cal->PayForms, &n); r < 0) return r;
  // The flag is requested once per set of conditions. A plain reload passes null, so the same
  // overflow is not reported again.
  long* overflow = nullptr;
  if (m_checkOverflow) {
    m_checkOverflow = 0;
    overflow = &m_overflow;
  }
  if (long r = m_proc->Calculate(m_cal, overflow); r < 0) return r;
  // A reload of the same conditions keeps what the user typed or dropped.
  if (m_newConditions) m_proc->ForgetEdits();
  m_newConditions = 0;
  // The count comes from here and not from ReadTarget, since dropped employees are no longer
  // shown.
  m_count = m_proc->ReapplyEdits();
  return m_proc->CalcTotal();
}

void ClR060Wnd::ShowOverflow() {
  if (!m_overflow) return;
  // Cleared before the message, so one overflow is reported once.
  m_overflow = 0;
  StITEMINFO item{};
  long found = 0;
  ClGyomuMgr::Instance()->GetItemInfo(&item, "22001", &found);
  ClMsgMgr::Instance()->DispNmlMsg(this, 17502, nullptr, item.ItemName);
}

long ClR060Wnd::CreateData() {
  // The first calculation counts as one with new conditions and starts without old edits.
  m_newConditions = 1;
  if (long r = Simulate(); r < 0) return r;
  // No matching employee is not an error: the message appears and the window opens with an empty
  // grid.
  if (m_count == 0) {
    EndScale();
    R060WndShow(this, -17501);
  }
  if (m_overflow) {
    EndScale();
    ShowOverflow();
  }
  return 0;
}

void ClR060Wnd::StatusTexts() {
  char t[128];
  std::snprintf(t, sizeof t, "支給グループ：%s", m_cal->GroupName);
  SetWindowTextA(0, t);
  std::snprintf(t, sizeof t, "部門：%s", m_cal->BumonName);
  SetWindowTextA(1, t);
}

long ClR060Wnd::CreateCtrl() {
  StCTRLITEM items[] = {{0, 1, 0, 60, "", 0, 0}, {1, 1, 1, 40, "", 0, 0}};
  std::snprintf(items[0].label, sizeof items[0].label, "支給グループ：%s", m_cal->GroupName);
  std::snprintf(items[1].label, sizeof items[1].label, "部門：%s", m_cal->BumonName);
  // The zeroed rest of the array is followed by the base class call, which is why the items and
  // m_lFuncCode are set first.
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = kR060Code;
  if (long r = ClBaseWnd::CreateCtrl(); r < 0) return r;
  // These keys come back from the editor as message 1424 and pass through OnEditKey to
  // OnMtrxKeyDown, so the grid can be moved through while typing.
  static short keys[16] = {VK_HOME, VK_END, VK_UP, VK_DOWN, VK_RETURN, VK_TAB,   VK_F1,   VK_F4,
                           VK_F7,   VK_F8,  VK_F12, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_ESCAPE};
  if (!m_edit->Init(this, m_pMtrx, static_cast<short>(kR060EditId), m_Look.ctrlFont, 1424, 1425, keys, 16, 0, 1, 0, 0,
                    1))
    return -1;
  // Nine digits correspond to kR060MaxYen, 999,999,999.
  m_edit->LimitText(9);
  HideEditor();
  LockKeys();
  // ShowEditor does nothing before this mark is set.
  m_ctrlsMade = 1;
  return 0;
}

void ClR060Wnd::LockKeys() {
  if (!m_pFuncBar) return;
  // Without rows there is nothing to drop or print, so F4 and F8 are locked; a count above 0
  // unlocks them.
  m_pFuncBar->SetKeyLock(3, m_count ? 0 : 1);
  m_pFuncBar->SetKeyLock(7, m_count ? 0 : 1);
}

int ClR060Wnd::InitMtrx() {
  // The grid keeps the titles: the second row is a member.
  char** second = m_head2;
  // m_basePayTitle is a member too, so the pointer handed to the grid outlives this call;
  // RunConditions changes its text in place.
  second[0] = k60H20, second[1] = k60H21, second[2] = m_basePayTitle, second[3] = k60H23, second[4] = k60H24;
  return InitialMtrx(m_count, 2, 0, gR060Formats, 5, gR060Head1, gR060Formats, 5, second, 0, 0,
                     static_cast<short>(m_lMtrxTop), 2, 0, nullptr, -1, 0)
             ? 1
             : 0;
}

// Makes the texts of one employee for both grid lines. The upper line has number, name, base,
// simulated amount and multiplier; the lower one has pay form, department, basic pay and master
// amount.
long ClR060Wnd::RowTexts(long row, std::string lines[2][5], unsigned long* colour) {
  StR060MTRXDATA d{};
  if (long r = m_proc->GetRowData(&d, row); r < 0) return r;
  char t[64];
  auto money = [&](CY v) {
    std::memset(t, 0, sizeof t);
    m_Conv.ConvCYtoStr(t, v, 9, 0);
    return std::string(R060WndTrim(t));
  };
  CY rate{};
  rate.int64 = d.Rate;
  std::memset(t, 0, sizeof t);
  m_Conv.CommaStr(t, rate, 4);
  lines[0][0] = d.Code, lines[0][1] = d.Name, lines[0][2] = money(d.Base), lines[0][3] = money(d.Sim);
  lines[0][4] = "";
  m_Conv.CommaStr(t, rate, 4);
  lines[0][4] = t;
  lines[1][0] = d.PayForm, lines[1][1] = d.BumonName, lines[1][2] = money(d.BasePay),
  lines[1][3] = money(d.MasterBonus), lines[1][4] = "";
  // As a COLORREF 0xFF0000 is blue: rows already written to the master stand out from the black
  // ones.
  if (colour) *colour = d.Written ? 0xFF0000 : 0;
  return 0;
}

long ClR060Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long row = static_cast<long>(lParam);
  std::string lines[2][5];
  unsigned long colour = 0;
  if (long r = RowTexts(row, lines, &colour); r < 0) {
    R060WndShow(this, r);
    // Posted instead of sent, so the window closes after the grid's current call has returned.
    PostMessage(WM_CLOSE);
    return 0;
  }
  for (short l = 0; l < 2; ++l) {
    char* texts[5];
    // The pointers lead into the strings of this call and are good only until it returns.
    for (int c = 0; c < 5; ++c) texts[c] = lines[l][c].data();
    ShowMtrxData(row, l, texts, colour);
  }
  return 0;
}

// Draws the total rows: first the backgrounds and the label, then the amounts in columns 2 to 4.
// The figures are those of the last CalcTotal.
void ClR060Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_pMtrx || !m_proc) return;
  char blank[] = "", total[] = "　合　計";
  MTRX_DLINE rec{0, 0, 0, 0, 0, blank};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {1, 1, 0, 0, 0, blank};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {0, 0, 1, 1, 1, total};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {1, 1, 1, 1, 1, blank};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  char texts[4][16] = {};
  if (long r = m_proc->GetTotalText(texts); r < 0) return R060WndShow(this, r);
  // The upper line shows base, simulated amount and multiplier, so text 3 comes here; the master
  // amount, text 2, stands below the simulated one.
  char* line0[3] = {const_cast<char*>(R060WndTrim(texts[0])), const_cast<char*>(R060WndTrim(texts[1])),
                    const_cast<char*>(R060WndTrim(texts[3]))};
  char* line1[3] = {blank, const_cast<char*>(R060WndTrim(texts[2])), blank};
  for (short c = 2; c <= 4; ++c) {
    rec = {0, 0, c, c, 2, line0[c - 2]};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
    rec = {1, 1, c, c, 2, line1[c - 2]};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

void ClR060Wnd::RedrawTotals() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  // The old font is selected again before the device context is released.
  CFont* old = m_Look.ctrlFont ? dc.SelectObject(m_Look.ctrlFont) : nullptr;
  ShowMtrxTotal(&dc);
  if (old) dc.SelectObject(old);
}

// ---- the amount editor --------------------------------------------------------------------------------

void ClR060Wnd::HideEditor() {
  if (!m_edit || !m_edit->GetSafeHwnd()) return;
  m_edit->ShowWindow(SW_HIDE);
  // Besides being hidden, the editor is parked outside the client area with no size.
  m_edit->MoveWindow(-100, -100, 0, 0, FALSE);
}

// Places the editor over the current row's amount and loads that amount. It does nothing during a
// preview, without rows or before the controls exist, so callers need not check these cases.
void ClR060Wnd::ShowEditor() {
  if (m_previewing || m_count <= 0 || !m_ctrlsMade || !m_pMtrx || !m_edit->GetSafeHwnd()) return;
  if (m_editCol != 3 && m_editCol != 4) m_editCol = 3;
  CRect r;
  // Without a rectangle for the cell there is no place for the editor, so it is hidden and
  // disabled.
  if (m_pMtrx->GetRowLineRect(0, static_cast<short>(m_editCol), &r) != 1) {
    HideEditor();
    m_edit->EnableWindow(FALSE);
    return;
  }
  StR060SIMDATA e{};
  if (m_proc->GetEntry(&e, m_pMtrx->GetCurSel()) < 0) return;
  m_edit->MoveWindow(&r);
  m_editValue = e.Sim;
  CY lo{}, hi{};
  // kR060MaxYen has 64 bits, so the product 9,999,999,990,000 does not overflow.
  hi.int64 = kR060MaxYen * 10000;
  // The editor receives the address of m_editValue and OnEditChange reads the typed amount there;
  // a local variable would not do.
  m_edit->SetText(&m_editValue, 0, lo, hi, 0, 0, 0);
  m_edit->ShowWindow(SW_SHOW);
  m_edit->EnableWindow(TRUE);
  // Comes after showing and enabling, because a hidden or disabled control cannot take the focus.
  m_edit->SetFocus();
  m_edit->SetSel();
}

// Carries a typed amount through at once: into the entry, the drawn row, the totals and the total
// lines.
long ClR060Wnd::OnEditChange(WPARAM, LPARAM) {
  if (m_count <= 0 || !m_pMtrx) return 0;
  const long cur = m_pMtrx->GetCurSel();
  if (long r = m_proc->SetSimAmount(m_editValue, cur); r < 0) return R060WndShow(this, r), 0;
  StR060MTRXDATA d{};
  if (long r = m_proc->GetRowData(&d, cur); r < 0) return R060WndShow(this, r), 0;
  m_pMtrx->UpdateDraw(cur);
  if (long r = m_proc->CalcTotal(); r < 0) return R060WndShow(this, r), 0;
  RedrawTotals();
  return 0;
}

long ClR060Wnd::OnEditKey(WPARAM wParam, LPARAM lParam) { return OnMtrxKeyDown(wParam, lParam); }

// Serves keys from the grid and from the editor alike. The editor is hidden first and shown again
// on whichever row is current afterwards.
long ClR060Wnd::OnMtrxKeyDown(WPARAM wParam, LPARAM) {
  HideEditor();
  const long cur = m_pMtrx ? m_pMtrx->GetCurSel() : 0;
  auto select = [&](long row) {
    // Targets outside 0 to m_count - 1 are ignored, so Down on the last row stays there.
    if (m_pMtrx && row >= 0 && row < m_count) m_pMtrx->SetCurSel(row, 1, 0, 1);
  };
  switch (wParam) {
    case VK_RETURN:
      m_editCol = 3;
      // GetKeyState is negative while the key is held: Shift+Enter goes one row up, Enter one
      // down.
      select(::GetKeyState(VK_SHIFT) < 0 ? cur - 1 : cur + 1);
      break;
    case VK_PRIOR:
      if (m_pMtrx) m_pMtrx->PagePrev();
      break;
    case VK_NEXT:
      if (m_pMtrx) m_pMtrx->PageNext();
      break;
    case VK_END: select(m_count - 1); break;
    case VK_HOME: select(0); break;
    case VK_UP:
      if (cur > 0) select(cur - 1);
      break;
    case VK_DOWN: select(cur + 1); break;
    case VK_LEFT:
    case VK_RIGHT: break;
    default: OnKeyDownFunction(static_cast<long>(wParam), 0); break;
  }
  if (m_hWnd && ::IsWindow(m_hWnd)) ShowEditor();
  return 0;
}

long ClR060Wnd::OnMtrxSelChange(WPARAM, LPARAM) {
  ShowEditor();
  return 0;
}

long ClR060Wnd::OnMtrxLMouse(WPARAM wParam, LPARAM) {
  HideEditor();
  // A click on another cell keeps the column, and the editor returns to the current row.
  if (static_cast<long>(wParam) == 3) m_editCol = 3;  // line 0, cell 3
  ShowEditor();
  return 0;
}

long ClR060Wnd::OnMtrxFocus(WPARAM, LPARAM) {
  HideEditor();
  if (m_pMtrx) m_pMtrx->SetFocus();
  ShowEditor();
  return 0;
}

namespace {
long R060EditCommand(CEditNum* e, UINT msg) {
  // The command goes to the editor only while it has the focus.
  if (e && e->GetSafeHwnd() && ::GetFocus() == e->GetSafeHwnd()) e->SendMessage(msg);
  return 0;
}
}  // namespace

long ClR060Wnd::OnEditCopy(WPARAM, LPARAM) { return R060EditCommand(m_edit, WM_COPY); }
long ClR060Wnd::OnEditCut(WPARAM, LPARAM) { return R060EditCommand(m_edit, WM_CUT); }
long ClR060Wnd::OnEditPaste(WPARAM, LPARAM) { return R060EditCommand(m_edit, WM_PASTE); }
long ClR060Wnd::OnEditUndo(WPARAM, LPARAM) { return R060EditCommand(m_edit, WM_UNDO); }

// ---- keys ---------------------------------------------------------------------------------------------

void ClR060Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "R/R060win.htm"); }

void ClR060Wnd::OnF4Key() {
  if (KeyLocked(3) || !m_pMtrx || m_count <= 0) return;
  const long cur = m_pMtrx->GetCurSel();
  StR060MTRXDATA d{};
  if (long r = m_proc->GetRowData(&d, cur); r < 0) return R060WndShow(this, r);
  // Asks with the employee's number and name; an answer other than Yes leaves the row.
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 17500, nullptr, d.Code, d.Name) != IDYES) return;
  HideEditor();
  m_pMtrx->DeleteData(cur);
  // Grid and processor must lose the same index, or later rows would show one employee and edit
  // another.
  m_count = m_proc->DeleteEntry(cur);
  m_lRowCount = static_cast<int32_t>(m_count);
  // After dropping the last of 5 rows the selection goes to index 3; otherwise the next employee
  // has moved up into the same index.
  if (cur >= m_count && m_count > 0) m_pMtrx->SetCurSel(m_count - 1, 1, 0, 1);
  LockKeys();
  Invalidate();
  ResizeCtrl();
  // The dropped employee is still in the old totals, so they are computed again before they are
  // redrawn.
  if (long r = m_proc->CalcTotal(); r < 0) R060WndShow(this, r);
  RedrawTotals();
}

void ClR060Wnd::OnF7Key() {
  HideEditor();
  const long r = RunConditions();
  if (r < 0) {
    // The old conditions still hold, so the editor simply returns.
    ShowEditor();
    return;
  }
  // Makes Simulate forget typed amounts and dropped employees, which belonged to the previous
  // conditions.
  m_newConditions = 1;
  ReloadData();
}

void ClR060Wnd::ReloadData() {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中").c_str());
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  HideEditor();
  // Drawing is off while rows and grid disagree; the exits below turn it on again.
  SetRedraw(FALSE);
  bool open = true;
  // Closes the progress display and restores the cursor. The flag keeps EndScale from running
  // twice, and it is called before a message is shown.
  auto end = [&] {
    if (open) scale.EndScale(), open = false;
    ::SetCursor(old);
  };
  if (long r = Simulate(); r < 0) {
    end();
    R060WndShow(this, r);
    SetRedraw(TRUE);
    ResizeCtrl();
    return;
  }
  LockKeys();
  // The grid is set up anew because the number of rows and the basic pay title may have changed.
  if (!InitMtrx()) {
    end();
    R060WndShow(this, -10003);
    SetRedraw(TRUE);
    return;
  }
  StatusTexts();
  end();
  SetRedraw(TRUE);
  Invalidate();
  ResizeCtrl();
  if (m_count == 0) {
    EndScale();
    R060WndShow(this, -17501);
  }
  ShowOverflow();
}

// ---- printing -------------------------------------------------------------------------------------

void ClR060Wnd::OnF8Key() {
  if (KeyLocked(7)) return;
  HideEditor();
  // The page texts come from this copy of the conditions, so it is made before output starts.
  if (long r = m_proc->SetPrintHeader(m_cal); r < 0) return R060WndShow(this, r);
  ClPrnMgr* pm = ClPrnMgr::Instance();
  const int r = pm->DispPrnDlg(this, "R060", 0, nullptr);
  const long started = pm->StartOutput(r);
  if (started < 0) R060WndShow(this, started);
  // The preview keeps the keys until it ends (EndPrint): the editor stays
  // hidden meanwhile, or it would take the focus back from the preview.
  if (r == 11 && started >= 0) m_previewing = 1;
  else ShowEditor();
}

long ClR060Wnd::EndPrint(WPARAM wParam, LPARAM lParam) {
  // Cleared before ShowEditor, which refuses to work while the mark is set.
  m_previewing = 0;
  const long r = ClBaseWnd::EndPrint(wParam, lParam);
  if (!m_previewing) ShowEditor();
  return r;
}

long ClR060Wnd::SetMaxPage(WPARAM, LPARAM) {
  // One page more than the full ones, so the totals have a line even when the last page is full.
  ClPrnMgr::Instance()->SetMaxPage(m_proc ? m_proc->GetMaxPage() : 0);
  return 0;
}

long ClR060Wnd::SetFormData(WPARAM wParam, LPARAM) {
  // wParam is the page number, counted from 1; the first item supplies the basic pay title.
  m_proc->SetFormData(static_cast<long>(wParam), m_items.data());
  return 0;
}

// ---- closing ------------------------------------------------------------------------------------------

void ClR060Wnd::OnClose() {
  // An empty window closes without asking.
  if (m_count > 0 && m_proc) {
    HideEditor();
    if (m_edit && m_edit->GetSafeHwnd()) m_edit->GetData();
    // An answer other than Yes closes the window without writing.
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 17501, nullptr) == IDYES) {
      if (long r = m_proc->UpdateShain(); r < 0) {
        // Nothing was written: the window stays with every typed amount.
        R060WndShow(this, r);
        ShowEditor();
        return;
      }
      // Tells the main frame after a write; the mask array is passed by address.
      if (CMDIFrameWnd* f = GetMDIFrame()) {
        static const uint32_t masks[4] = {0, 0x2000000, 0, 0};
        f->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
      }
    }
  }
  ClBaseWnd::OnClose();
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenR060, ClR060Wnd)
