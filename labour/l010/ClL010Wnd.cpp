// The wage-base tally window (see ClL010Wnd.h): creation after the
// conditions dialog, the grid of the tally rows with the period totals,
// F7, a reload on a data change, and printing with the detail dialog.
#include "ClL010Wnd.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "frame/ScreenMaker.h"
#include "TblRecords.h"
#include "l010/ClL010PrnD.h"
#include "l010/ClL010Proc.h"
#include "l010/ClL010SumD.h"
#include "common/LabourPage.h"
#include "print/PrnMgr.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

// Shows the wage-base tally in a grid and drives the ClL010Proc object that holds the rows. Create
// asks for the conditions and prepares the processor before the base class creates the window;
// CreateData runs the tally, and InitMtrx sizes the grid from m_rows. Grid lines, the total row
// and the printed page are taken from the processor's current table, so m_cond, m_rows and that
// table must change together. F7 keeps the old state until the new tally has succeeded, while
// ReloadData replaces the processor first and closes the window if a step fails.
constexpr long kL010Code = 7010;
constexpr UINT kL010ShowError = WM_APP + 0x7010;

// Writable arrays, because the tables of keys and titles hold char pointers, which cannot point to
// string literals.
char k10Help[] = "ヘルプ", k10Joken[] = "集計条件", k10Print[] = "印刷", k10End[] = "終了", k10None[] = "";
// Slot n belongs to function key n + 1: slot 6 is F7 and slot 7 is F8, as handled by OnF7Key and
// OnF8Key.
char* gL010Keys[12] = {k10Help, k10None, k10None, k10None, k10None, k10None,
                       k10Joken, k10Print, k10None, k10None, k10None, k10End};
char k10T0[] = "労災・雇用保険   ", k10T1[] = "労・常用    人", k10T2[] = "労・常用　  額", k10T3[] = "労・役員    人",
     k10T4[] = "労・役員　  額", k10T5[] = "労・臨時　  人", k10T6[] = "労・臨時　  額", k10T7[] = "労・合計　  人",
     k10T8[] = "労・合計　  額", k10T9[] = "雇・被保険者人", k10T10[] = "雇・被保険者額", k10T11[] = "雇・役員　  人",
     k10T12[] = "雇・役員  　額", k10T13[] = "雇・合計    人", k10T14[] = "雇・合計　  額", k10T15[] = "雇・内高齢者人",
     k10T16[] = "雇・内高齢者額";
// After the label in column 0 the columns come in pairs, people then amount. LineTexts and
// ShowMtrxTotal compute their indexes from this order, so a moved title needs both changed.
char* gL010Titles[17] = {k10T0,  k10T1,  k10T2,  k10T3,  k10T4,  k10T5,  k10T6,  k10T7, k10T8,
                         k10T9, k10T10, k10T11, k10T12, k10T13, k10T14, k10T15, k10T16};
short gL010Formats[17] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// The empty entries sit at the amount columns, where ShowMtrxTotal draws the sum instead.
const char* const kL010TotalLabels[17] = {"合　計", "常用労働者", "", "役員で労働者", "", "臨時労働者", "",
                                          "合　計", "", "被保険者", "", "役員で被保険者", "", "合　計", "",
                                          "高年齢労働者", ""};

// The insurance year's April of a month.
int32_t L010April(long ym) { return static_cast<int32_t>((ym % 100 >= 4 ? ym / 100 : ym / 100 - 1) * 100 + 4); }

}  // namespace

BEGIN_MESSAGE_MAP(ClL010Wnd, ClBaseWnd)
  ON_MESSAGE(kL010ShowError, OnShowError)
END_MESSAGE_MAP()

ClL010Wnd::ClL010Wnd() = default;

ClL010Wnd::~ClL010Wnd() { delete m_proc; }

long ClL010Wnd::InitPeriod() {
  long now = 0, first = 0, latest = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  now = latest;
  long payFirst = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayFirstYM(&payFirst, 0); r < 0) return r;
  // The reset also clears the department; 0 stands for the whole company in DeptName.
  m_cond = StL010JOKENINFO{};
  m_cond.MinStartYM = L010April(payFirst);
  m_cond.NowYM = static_cast<int32_t>(now);
  // January to March fall in the year begun the previous April: 202502 gives 202404, while 202504
  // stays 202504. The end month is then eleven months later.
  m_cond.StartYM = L010April(now);
  m_cond.EndYM = ClL010Proc::EndOf(m_cond.StartYM);
  return 0;
}

// Returns IDOK, 0 on cancel or a dialog error, or -1 when the era setting cannot be read. Errors
// are shown here, so callers need only test for IDOK.
int ClL010Wnd::AskConditions() {
  long era = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&era); r < 0) {
    labour::Show(AfxGetMainWnd(), r);
    return -1;
  }
  m_era = era;
  // The dialog edits a copy, and m_cond takes it over on IDOK alone.
  StL010JOKENINFO c = m_cond;
  // Create calls this before the window has a handle, so the main window serves as parent then.
  ClL010SumD dlg(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), &c, m_era);
  const INT_PTR r = dlg.DoModal();
  if (r < 0) labour::Show(m_hWnd ? static_cast<CWnd*>(this) : AfxGetMainWnd(), static_cast<long>(r));
  if (r != IDOK) return 0;
  m_cond = c;
  return IDOK;
}

long ClL010Wnd::InitProc() {
  // The old processor and its table go first. If the allocation fails m_proc is null, which is why
  // the drawing and printing handlers test it.
  delete m_proc;
  m_proc = new (std::nothrow) ClL010Proc;
  if (!m_proc) return -10000;
  return m_proc->Init();
}

int ClL010Wnd::Create(const char* title, long style) {
  static std::string name;
  name = title && *title ? title : ClMenuMgr::Instance()->GetAppName(kL010Code).GetString();
  // The window object deletes itself on these paths, so it must come from new and the caller must
  // not touch it after they return 0.
  auto fail = [&](long code) {
    labour::Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  if (long r = InitPeriod(); r < 0) return fail(r);
  if (AskConditions() != IDOK) {
    delete this;
    return 0;
  }
  // Static, so the address given to SetBaseParam remains valid after Create returns.
  static StDBUPDATEINFO masks = {{0, 0x8A009001, 0, 0}};
  SetBaseParam(241, gL010Keys, gL010Titles, 5, name.data(), &masks);
  // CreateData uses m_proc without a null check, so the processor must exist before the base class
  // creates the window.
  if (long r = InitProc(); r < 0) return fail(r);
  return ClBaseWnd::Create(name.c_str(), style);
}

long ClL010Wnd::CreateData() {
  if (long r = m_proc->LoadCompany(); r < 0) return r;
  // No abort callback is passed, so the result 1 cannot occur and testing for a negative value is
  // enough.
  if (long r = m_proc->Tally(&m_cond, &m_rows, m_era); r < 0) return r;
  // More than five bonus dates is a notice, not a failure; the table has room for five bonus
  // payments.
  if (m_proc->GetBonusDateCount() > 5) ClMsgMgr::Instance()->DispNmlMsg(this, 23000, "");
  return 0;
}

long ClL010Wnd::DeptName(int32_t dept, char* out, size_t size) {
  if (dept == 0) return std::snprintf(out, size, "%s", "全社"), 0;
  StBUMNINFO b{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, dept, &found); r < 0) return r;
  // A department that is not found counts as an error, so the label never shows an empty name for
  // it.
  if (found <= 0) return -23000;
  CConv().KanjiCopy(out, b.DeptName, static_cast<int>(size - 1));
  return 0;
}

long ClL010Wnd::CreateCtrl() {
  char name[64] = {};
  if (long r = DeptName(m_cond.BumonID, name, sizeof name); r < 0) return r;
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  m_CtrlItem[0] = {0, 1, 0, 45, "", 0, 0};
  std::snprintf(m_CtrlItem[0].label, sizeof m_CtrlItem[0].label, "部門：%s", name);
  m_lFuncCode = kL010Code;
  return ClBaseWnd::CreateCtrl();
}

void ClL010Wnd::ShowDept(const char* name) {
  char t[121];
  std::snprintf(t, sizeof t, "部門：%s", name);
  if (m_pStatic[0]) SetWindowTextA(0, t);
  else std::memcpy(m_CtrlItem[0].label, t, sizeof t);
}

int ClL010Wnd::InitMtrx() {
  // Reads m_rows, so the new row count must be stored before the grid is rebuilt.
  const int ok = InitialMtrx(m_rows, 1, 0, gL010Formats, 17, gL010Titles, 0, 0, static_cast<short>(m_lMtrxTop), 1, 0,
                             nullptr, 1, 1);
  if (!ok || !m_pMtrx) return 0;
  m_pMtrx->SetHScroll(1);
  m_pMtrx->SetFocus();
  return 1;
}

void ClL010Wnd::LineTexts(long line, char texts[17][31]) {
  // The parameter is really a pointer, so sizeof would not give the table's size. Clearing first
  // makes a line outside the range come out as 17 empty texts.
  std::memset(texts, 0, 17 * 31);
  if (!m_proc || line < 0 || line >= m_rows) return;
  const StL010ROWINFO& row = m_proc->GetRows().Rows[line];
  std::snprintf(texts[0], 31, "%s", row.GridLabel);
  for (int i = 0; i < 8; ++i) {
    char s[64] = {};
    // Worksheet column i fills grid columns 2i + 1 and 2i + 2: the total at i = 3 goes to 7 and 8.
    m_proc->FormatCount(s, row.Count[i]);
    std::snprintf(texts[2 * i + 1], 31, "%s", s);
    m_proc->FormatAmount(s, row.Amount[i]);
    std::snprintf(texts[2 * i + 2], 31, "%s", s);
  }
}

long ClL010Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  char texts[17][31];
  LineTexts(static_cast<long>(lParam), texts);
  char* p[17];
  for (int i = 0; i < 17; ++i) p[i] = texts[i];
  ShowMtrxData(static_cast<long>(lParam), 0, p, 0);
  return 0;
}

void ClL010Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_proc || !m_pMtrx) return;
  const StL010ROWINFO& t = m_proc->GetRows().Rows[kL010TotalRow];
  for (short c = 0; c < 17; ++c) {
    char s[64] = {};
    // Even columns from 2 on carry amounts: column 8 reads Amount[(8 - 2) / 2], that is Amount[3].
    // The other columns show a fixed label, so the total row has no head counts.
    const bool amount = c > 0 && c % 2 == 0;
    if (amount) m_proc->FormatAmount(s, t.Amount[(c - 2) / 2]);
    else std::snprintf(s, sizeof s, "%s", kL010TotalLabels[c]);
    MTRX_DLINE rec{0, 0, c, c, static_cast<short>(amount ? 2 : 1), s};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

LRESULT ClL010Wnd::OnShowError(WPARAM wParam, LPARAM) {
  // The message carries the code without its sign, since WPARAM is unsigned: 23001 is shown as
  // -23001.
  labour::Show(this, -static_cast<long>(wParam));
  return 0;
}

void ClL010Wnd::StartScale(ClScaleDlg& scale) {
  scale.StartScale(this, m_strScreenName.GetString(), "集計中...", 1, "中断");
  scale.DispScaleMsg((std::string(m_strScreenName.GetString()) + "　集計中").c_str());
}

void ClL010Wnd::ReloadData() {
  ClScaleDlg scale(16, nullptr);
  StartScale(scale);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  auto fail = [&](long code) {
    scale.EndScale();
    ::SetCursor(old);
    labour::Show(this, code);
    // InitProc has already discarded the old table, so there is nothing to fall back on. Posting
    // the close lets this method finish before the window goes away.
    PostMessage(WM_CLOSE);
  };
  if (long r = InitProc(); r < 0) return fail(r);
  long era = 0;
  // Read before CreateData, which passes m_era on to the tally.
  if (long r = ClGyomuMgr::Instance()->GetGengou(&era); r < 0) return fail(r);
  m_era = era;
  if (long r = CreateData(); r < 0) return fail(r);
  scale.EndScale();
  ::SetCursor(old);
  if (!InitMtrx()) return fail(-23001);
  Invalidate();
  ResizeCtrl();
}

void ClL010Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "L/L010win.htm"); }

void ClL010Wnd::OnF7Key() {
  // AskConditions overwrites m_cond on IDOK; this copy restores it if the name lookup or the tally
  // does not succeed.
  const StL010JOKENINFO before = m_cond;
  if (AskConditions() != IDOK) return;
  // The department's name first: a tally the label cannot name is not shown.
  char name[64] = {};
  if (DeptName(m_cond.BumonID, name, sizeof name) < 0) {
    m_cond = before;
    return labour::Show(this, -23000);
  }
  ClScaleDlg scale(16, nullptr);
  StartScale(scale);
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  // A local count keeps m_rows in step with the old table while the tally may still fail or be
  // aborted.
  long rows = m_rows;
  const long r = m_proc->Tally(&m_cond, &rows, m_era, [&scale] { return scale.CheckAbort() != 0; });
  ::SetCursor(old);
  if (r != 0) {
    // Aborted or failed: the table shown stays, with its conditions.
    scale.EndScale();
    m_cond = before;
    // An abort returns 1 and is left without a message, as the user asked for it.
    if (r < 0) labour::Show(this, -23000);
    return;
  }
  m_rows = rows;
  if (m_proc->GetBonusDateCount() > 5) ClMsgMgr::Instance()->DispNmlMsg(this, 23000, "");
  ShowDept(name);
  if (InitMtrx()) {
    Invalidate();
    ResizeCtrl();
    scale.EndScale();
  } else {
    // The progress display is closed before the error message appears.
    scale.EndScale();
    labour::Show(this, -23001);
  }
}

void ClL010Wnd::OnF8Key() {
  labour::PrintByDialog(this, "L010", 1);
}

long ClL010Wnd::SetShoshikiFlag(WPARAM wParam, LPARAM lParam) {
  ClBaseWnd::SetShoshikiFlag(wParam, lParam);
  labour::PrintTheDate(reinterpret_cast<void*>(lParam));
  return 0;
}

long ClL010Wnd::SetMaxPage(WPARAM, LPARAM) {
  ClPrnMgr::Instance()->SetMaxPage(1);
  return 0;
}

long ClL010Wnd::SetFormData(WPARAM, LPARAM) {
  if (m_proc) m_proc->SetFormData(m_cond, m_era);
  return 0;
}

// Lets the user edit the five parts of the labour insurance number before printing. Accepted
// values go into the processor's company record in memory, and ReloadData replaces them when it
// creates a new processor and loads the company again.
long ClL010Wnd::PrnShousai(WPARAM wParam, LPARAM) {
  if (!m_proc) return IDCANCEL;
  CWnd* parent = PrintDetailParent(wParam, this);
  StL010COMPANYINFO& co = m_proc->Company();
  char* fields[5] = {co.RohoFuken, co.RohoShoshou, co.RohoShokatsu, co.RohoKikan, co.RohoEda};
  // Taken from the members themselves, because sizeof on the pointers in fields would give the
  // pointer size.
  const size_t sizes[5] = {sizeof co.RohoFuken, sizeof co.RohoShoshou, sizeof co.RohoShokatsu, sizeof co.RohoKikan,
                           sizeof co.RohoEda};
  ClL010PrnD dlg(parent);
  // The precision limits the read to the field's width, so a part that fills its field without a
  // terminator is copied correctly.
  for (int i = 0; i < 5; ++i) std::snprintf(dlg.Parts[i], sizeof dlg.Parts[i], "%.*s", static_cast<int>(sizes[i]), fields[i]);
  const INT_PTR r = dlg.DoModal();
  if (r == IDOK)
    for (int i = 0; i < 5; ++i) {
      // Clears the whole field, so a shorter part leaves no old characters behind it.
      std::memset(fields[i], 0, sizes[i]);
      std::snprintf(fields[i], sizes[i], "%s", dlg.Parts[i]);
    }
  return static_cast<long>(r);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenL010, ClL010Wnd)
