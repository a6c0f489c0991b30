// The employee analysis window: the conditions, one tally into the grid
// (rows fetched 50 at a time around the one asked for), the total line,
// F5 new conditions, F8 print, F9 text export.
#include "ClJ090Wnd.h"
#include "frame/ScreenMaker.h"
#include "frame/TextOutSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "ClFileMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClJ090Dlg.h"
#include "ClJ090Proc.h"
#include "ClK020Proc.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "wlib/ClTxtOutDlg.h"
#include "J090Layouts.h"
#include "J090Records.h"
#include "print/PrnMgr.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include <frame/PrintDetail.h>

namespace {

// Runs the employee analysis screen from the condition dialog to grid, print and text export.
// Create asks for the conditions, MakeData reads and totals the data, and the grid then requests
// single lines, which RowTexts serves from a small cache of rows. F5 and ReloadData go through
// Retally, which repeats the tally and rebuilds the grid. The print callbacks share the selection
// in m_sel and the last page built, while F9 passes the same headings to the text output. Code 0
// shows no message, so callers can pass a cancelled step through here.
void J090Show(CWnd* owner, long code) {
  if (code) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

char kJ090Help[] = "ヘルプ", kJ090Search[] = "検索", kJ090Print[] = "印刷", kJ090Text[] = "テキスト",
     kJ090End[] = "終了", kJ090None[] = "";
// Slot i belongs to key F(i + 1): slot 4 is F5, slots 7 and 8 are F8 and F9. EnableKeys relies on
// the same positions.
char* gJ090Keys[12] = {kJ090Help, kJ090None,  kJ090None, kJ090None, kJ090Search, kJ090None,
                       kJ090None, kJ090Print, kJ090Text, kJ090None, kJ090None,   kJ090End};
// Indexed by order. The employee table has three fixed columns, so MakeColumns does not read its
// fourth entry.
const char* const kJ090Fixed[3][4] = {
    {"付箋", "社員コード", "             氏名             ", ""},
    {"               所属               ", "付箋", "社員コード", "             氏名             "},
    {"        役職        ", "付箋", "社員コード", "             氏名             "}};
const char kJ090Blank[] = "              ";
constexpr long kJ090PageRows = 50;


}  // namespace

ClJ090Wnd::ClJ090Wnd() : m_cond(new StJ090COND{}), m_sel(new StJ090PRNSEL{}) {
  // Gives all 512 heading slots a valid text before the first tally. They point to a constant, so
  // nothing may write through them.
  for (int i = 0; i < 512; ++i) m_head[i] = m_long[i] = const_cast<char*>(kJ090Blank);
}

ClJ090Wnd::~ClJ090Wnd() { delete m_proc; }

const StJ090COND& ClJ090Wnd::GetCond() const { return *m_cond; }

// Returns 0 for OK and -1 for anything else; other negative dialog results are shown as message
// codes. The dialog edits cond directly, which is why F5 hands in a copy.
long ClJ090Wnd::DoCondDlg(CWnd* parent, StJ090COND* cond) {
  ClJ090Dlg dlg(parent, cond);
  INT_PTR r = dlg.DoModal();
  if (r == IDOK) {
    // The dialog keeps separate month and year ranges, and the rest of the screen reads periodFrom
    // and periodTo, so the range that fits the unit is copied there.
    cond->periodFrom = cond->unit == 1 ? cond->monthFrom : cond->yearFrom;
    cond->periodTo = cond->unit == 1 ? cond->monthTo : cond->yearTo;
    return 0;
  }
  // A dialog that could not run (-1) is the window failure, not a message
  // id of its own.
  if (r == -1) J090Show(parent, -10001);
  else if (r != IDCANCEL && r < 0) J090Show(parent, static_cast<long>(r));
  return -1;
}

int ClJ090Wnd::Create(const char* title, long style) {
  // Deletes the window itself, so each use must return at once and touch no member afterwards.
  auto end = [&](long code) {
    J090Show(AfxGetMainWnd(), code);
    delete this;
    return 0;
  };
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedCount(&n); r < 0) return end(r);
  if (n <= 0) return end(-30505);
  m_title = title && *title ? title : ClMenuMgr::Instance()->GetAppName(13090).GetString();
  static StDBUPDATEINFO masks = {{0, 0x2008001, 0x280000, 0}};
  SetBaseParam(380, gJ090Keys, m_head, 4, m_title.data(), &masks);
  m_proc = new (std::nothrow) ClJ090Proc;
  if (!m_proc) return end(-10000);
  if (long r = m_proc->Init(); r < 0) return end(r);
  if (long r = ClK020Proc::GetCompName(m_company); r < 0) return end(r);
  if (long r = m_proc->GetGengou(&m_era); r < 0) return end(r);
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const int32_t y = tm.tm_year + 1900;
  StJ090COND& c = *m_cond;
  // Periods are year * 100 + month. For the year 2024 the yearly range starts as 202101 to 202412,
  // four years, and the monthly one as 202401 to 202412.
  c.yearFrom = c.periodFrom = (y - 3) * 100 + 1;
  c.yearTo = c.periodTo = y * 100 + 12;
  c.monthFrom = y * 100 + 1, c.monthTo = y * 100 + 12;
  c.source = 1;
  // A cancelled dialog ends with code 0, so the window goes away without a message.
  if (DoCondDlg(AfxGetMainWnd(), &c) != 0) return end(0);
  m_condChanged = true;
  return ClBaseWnd::Create(m_title.c_str(), style);
}

long ClJ090Wnd::CreateData() {
  try {
    m_cache.assign(kJ090PageRows, StJ090ROW{});
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  long r = MakeData();
  // Finding no employees is not a failure here: the window opens empty, and CreateDataAfter gives
  // the message once it exists.
  return r == -30502 ? 0 : r;
}

// The order matters. MakeColumns sets the width that the totals need, the group totals insert the
// heading markers that GetRowCount counts, and the first page is loaded from the finished rows.
// The counts are zeroed first, so a failed read leaves an empty table instead of old numbers.
long ClJ090Wnd::MakeData() {
  m_rowCount = m_periodCount = m_columnCount = m_employeeCount = 0;
  m_employees.clear();
  long count = 0;
  if (long r = m_proc->ReadData(*m_cond, &count); r < 0) return r;
  m_proc->Sum(*m_cond);
  if (long r = MakeColumns(); r < 0) return r;
  if (long r = m_proc->MakeGrandTotal(m_periodCount); r < 0) return r;
  if (m_cond->order == 1)
    if (long r = m_proc->MakeBumonTotal(m_periodCount); r < 0) return r;
  if (m_cond->order == 2)
    if (long r = m_proc->MakeYakuTotal(m_periodCount); r < 0) return r;
  SetColumnAttr();
  m_rowCount = m_proc->GetRowCount(m_cond->order);
  m_employeeCount = m_proc->GetShainCount(m_cond->order);
  // Runs before the check for no employees, so m_sel matches the new data even when it is empty.
  if (long r = ResetPrintSel(); r < 0) return r;
  if (!m_employeeCount) return -30502;
  m_firstRow = 0;
  return LoadPage();
}

// Builds short headings for the grid and long ones for print. With order 1 and 13 value columns
// there are 4 + 13 = 17 columns, and slots 17 to 511 go back to the blank text.
long ClJ090Wnd::MakeColumns() {
  long n = 0;
  if (long r = m_proc->MakeColumnTitle(*m_cond, m_era, &n); r < 0) return r;
  const long fixed = m_cond->order == 0 ? 3 : 4;
  n = std::min(n, 512 - fixed);
  m_headText.assign(static_cast<size_t>(fixed + n), std::string());
  m_longText.assign(static_cast<size_t>(fixed + n), std::string());
  const int which = std::clamp(m_cond->order, 0, 2);
  for (long i = 0; i < fixed; ++i) m_headText[i] = m_longText[i] = kJ090Fixed[which][i];
  for (long i = 0; i < n; ++i) {
    m_headText[fixed + i] = m_proc->GetColumnTitle(i);
    m_longText[fixed + i] = m_proc->GetColumnTitleLong(i);
  }
  // The pointers are taken after all the strings are filled, because assigning a string may move
  // its buffer. They hold until the next call replaces the strings.
  for (long i = 0; i < 512; ++i) {
    m_head[i] = i < fixed + n ? m_headText[i].data() : const_cast<char*>(kJ090Blank);
    m_long[i] = i < fixed + n ? m_longText[i].data() : const_cast<char*>(kJ090Blank);
  }
  // The value columns include the total column, which the copy methods fill last.
  m_periodCount = n;
  m_columnCount = fixed + n;
  return 0;
}

// The employee table uses mode 1 for columns 0 and 2, the grouped tables for column 0. In grouped
// tables OnMtrxOutData switches columns 2 and 3 for each line.
void ClJ090Wnd::SetColumnAttr() {
  const bool byEmployee = m_cond->order == 0;
  for (long i = 0; i < 512; ++i) m_kinds[i] = 2;
  if (byEmployee) m_kinds[0] = 1, m_kinds[1] = 2, m_kinds[2] = 1;
  else m_kinds[0] = 1, m_kinds[1] = 2, m_kinds[2] = 2, m_kinds[3] = 2;
}

// Puts everybody back into the print selection after a tally. m_sel holds plain pointers into
// m_employees and m_flags, so it has to be set again whenever those vectors are resized.
long ClJ090Wnd::ResetPrintSel() {
  try {
    m_employees.assign(static_cast<size_t>(m_employeeCount), StJ090PRNSHAIN{});
    m_flags.assign(static_cast<size_t>(m_employeeCount), 1);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  if (m_employeeCount)
    if (long r = m_proc->GetShainList(m_employees.data(), 0, m_employeeCount); r) return r;
  StJ090PRNSEL& s = *m_sel;
  s.kind = 0;
  s.count = static_cast<int32_t>(m_employeeCount);
  s.list = m_employees.data();
  s.selected = static_cast<int32_t>(m_employeeCount);
  s.rows = static_cast<int32_t>(m_rowCount);
  s.flags = m_flags.data();
  return 0;
}

long ClJ090Wnd::LoadPage() {
  // The last page may be short: with 120 rows and m_firstRow 100, 20 rows are fetched. With none
  // left the cache is not touched.
  const long count = std::min(kJ090PageRows, m_rowCount - m_firstRow);
  if (count <= 0) return 0;
  return m_proc->GetRows(m_cache.data(), m_firstRow, count, m_periodCount, *m_cond, 0);
}

// Mode 0 gives labelled texts with padded table names for the window, mode 1 bare values for
// print, mode 2 labelled texts without padding for the export.
void ClJ090Wnd::MakeTitleTexts(long mode, std::string out[5]) const {
  static const char* const orders[3] = {"社員別", "部門別", "役職別"};
  static const char* const units[2] = {"年別", "月別"};
  static const char* const infos[3] = {"給与・賞与支給額推移表", "残業時間推移表", "残業代推移表"};
  static const char* const padded[3] = {"給与・賞与支給額推移表", "残業時間推移表　　　　", "残業代推移表　　　　　"};
  const StJ090COND& c = *m_cond;
  const int o = c.order == 1 || c.order == 2 ? c.order : 0, u = c.unit == 1 ? 1 : 0;
  const int i = c.info == 1 || c.info == 2 ? c.info : 0;
  const std::string name = std::string(orders[o]) + units[u] + (mode == 0 ? padded : infos)[i];
  const std::string source = c.source == 0 ? "社員履歴情報" : "給与・賞与情報";
  CConvYmd ymd;
  auto period = [&](long ym) {
    char t[64] = {};
    ymd.ConvYMFromSeirekiYM(ym, m_era, mode == 1 ? 8 : 3, t);
    std::string s(t);
    // Yearly tables drop the last four bytes of the formatted period; a shorter text stays whole.
    if (c.unit == 0 && s.size() >= 4) s.resize(s.size() - 4);
    return s;
  };
  char dept[64] = {}, post[64] = {};
  // Without m_proc both condition names stay empty texts.
  if (m_proc) m_proc->GetBumonCondName(dept), m_proc->GetYakuCondName(post);
  const std::string range = period(c.periodFrom) + "～" + period(c.periodTo);
  if (mode == 1) {
    out[0] = name, out[1] = source, out[2] = range, out[3] = dept, out[4] = post;
  } else {
    out[0] = "分析表名：" + name, out[1] = "情報取得元：" + source, out[2] = "集計期間：" + range;
    out[3] = std::string("部門：") + dept, out[4] = std::string("役職：") + post;
  }
}

long ClJ090Wnd::CreateCtrl() {
  std::string t[5];
  MakeTitleTexts(0, t);
  StCTRLITEM items[] = {{0, 1, 0, 120, "", 0, 0}, {1, 1, 1, 100, "", 0, 0}};
  std::snprintf(items[0].label, sizeof items[0].label, "%s　　%s", t[0].c_str(), t[1].c_str());
  std::snprintf(items[1].label, sizeof items[1].label, "%s　　%s　　%s", t[2].c_str(), t[3].c_str(), t[4].c_str());
  // Items after the first two must be zero, so the whole array is cleared before the copy.
  std::memset(m_CtrlItem, 0, sizeof m_CtrlItem);
  std::memcpy(m_CtrlItem, items, sizeof items);
  m_lFuncCode = 13090;
  return ClBaseWnd::CreateCtrl();
}

int ClJ090Wnd::InitMtrx() {
  const long fixed = m_cond->order == 0 ? 3 : 4;
  if (!InitialMtrx(m_rowCount, 1, 0, m_kinds, static_cast<short>(m_columnCount), m_head, 0, 0,
                   static_cast<short>(m_lMtrxTop), 1, 0, nullptr, fixed, 0))
    return 0;
  // The key lock depends on the row count, so it is refreshed with each new grid.
  EnableKeys();
  return 1;
}

void ClJ090Wnd::EnableKeys() {
  // Bit i locks key slot i: 0x80 is slot 7 and 0x100 slot 8, so print and text export are locked
  // while there are no rows.
  if (m_pFuncBar) m_pFuncBar->SetLockMask(m_rowCount ? 0 : 0x80 | 0x100);
}

long ClJ090Wnd::CreateDataAfter() {
  if (!m_employeeCount) J090Show(this, -30502);
  return 0;
}

// Makes the cell texts and the colour of row r, loading another page if r is outside the cache. A
// row outside the table gives -10007 with empty cells.
long ClJ090Wnd::RowTexts(long r, std::vector<std::string>* cells, unsigned long* colour) {
  cells->assign(static_cast<size_t>(m_columnCount), std::string());
  *colour = 0;
  if (r < 0 || r >= m_rowCount) return -10007;
  if (r < m_firstRow || r >= m_firstRow + kJ090PageRows) {
    // Starts 25 rows ahead, so scrolling either way stays in the cache for a while. Asking for row
    // 130 loads rows 105 to 154, if the table has that many.
    m_firstRow = std::max(0L, r - 25);
    if (long e = LoadPage(); e < 0) return e;
  }
  if (r < m_firstRow || r >= m_firstRow + kJ090PageRows) return -10000;
  const StJ090ROW& row = m_cache[static_cast<size_t>(r - m_firstRow)];
  static const char* const kMark[] = {"", "付箋１", "付箋２", "", "付箋１２"};
  // Values outside 0 to 4 show no mark, and neither do 0 and 3.
  const char* mark = row.fusen >= 0 && row.fusen <= 4 ? kMark[row.fusen] : "";
  const long fixed = m_cond->order == 0 ? 3 : 4;
  if (m_cond->order == 0) {
    (*cells)[0] = mark, (*cells)[1] = row.code, (*cells)[2] = row.name;
  } else {
    (*cells)[0] = m_cond->order == 1 ? row.bumonText : row.postText;
    // Heading rows show their label and head count in the columns where employees have code and
    // name, and leave the mark column empty.
    if (ClJ090Proc::IsGroupTotalKind(row.kind)) {
      (*cells)[2] = row.code;
      (*cells)[3] = ClJ090Proc::PeopleText(row.people);
    } else if (m_cond->order == 1 && ClJ090Proc::IsDirectSubtotalKind(row.kind)) {
      (*cells)[2] = row.code;
      (*cells)[3] = ClJ090Proc::PeopleText(row.people);
    } else {
      (*cells)[1] = mark, (*cells)[2] = row.code, (*cells)[3] = row.name;
    }
  }
  // A zero amount or time leaves the cell empty.
  for (long j = 0; j < m_periodCount && fixed + j < m_columnCount; ++j) {
    char t[48] = {};
    if (m_cond->info == 1) {
      if (row.hours[j]) ClJ090Proc::TimeText(t, row.hours[j]);
    } else if (row.amount[j].int64) {
      ClJ090Proc::ConvAmountText(t, row.amount[j]);
    }
    (*cells)[static_cast<size_t>(fixed + j)] = t;
  }
  // The value is tested against a margin of 0.05 on both sides instead of an exact zero.
  if (row.retire > 0.05 || row.retire < -0.05) *colour = 0xFF0000;
  return 0;
}

// Draws the line given in lParam; lines outside the table are ignored. If the row cannot be
// fetched, the window shows the error and posts its own close.
long ClJ090Wnd::OnMtrxOutData(WPARAM, LPARAM lParam) {
  const long line = static_cast<long>(lParam);
  if (line < 0 || line >= m_rowCount) return 0;
  std::vector<std::string> cells;
  unsigned long colour = 0;
  if (RowTexts(line, &cells, &colour) < 0) {
    J090Show(this, -10000);
    PostMessage(WM_CLOSE);
    return 0;
  }
  // The grouped tables' label and count cells align by the row's kind.
  if (m_cond->order != 0 && m_pMtrx && line >= m_firstRow && line < m_firstRow + kJ090PageRows) {
    // RowTexts has just loaded the page with this line, so the cache index is valid here.
    const uint8_t kind = m_cache[static_cast<size_t>(line - m_firstRow)].kind;
    const bool group = ClJ090Proc::IsGroupTotalKind(kind) || ClJ090Proc::IsDirectSubtotalKind(kind);
    m_pMtrx->SetCellMode(group ? 1 : 2, 0, 2);
    m_pMtrx->SetCellMode(group ? 2 : 1, 0, 3);
  }
  // The pointers refer to the strings in cells, which must stay unchanged until the line has been
  // shown.
  std::vector<char*> texts;
  for (std::string& c : cells) texts.push_back(c.data());
  ShowMtrxData(line, 0, texts.data(), colour);
  return 0;
}

// Draws the grand total line piece by piece, reusing one record. In a grouped table the label
// spans columns 0 to 2, the head count sits in column 3 and the values start at column 4.
void ClJ090Wnd::ShowMtrxTotal(CDC* dc) {
  if (!m_pMtrx || !m_proc || !m_columnCount) return;
  const short fixed = m_cond->order == 0 ? 3 : 4;
  char label[] = "＜総計＞";
  std::string people = ClJ090Proc::PeopleText(m_employeeCount);
  MTRX_DLINE rec{0, 0, 0, static_cast<short>(fixed - 2), 1, label};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  rec = {0, 0, static_cast<short>(fixed - 1), static_cast<short>(fixed - 1), 2, people.data()};
  ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  for (long j = 0; j < m_periodCount; ++j) {
    char t[48] = {};
    if (m_cond->info == 1) m_proc->GetTotalTimeText(t, j);
    else m_proc->GetTotalAmountText(t, j);
    rec = {0, 0, static_cast<short>(fixed + j), static_cast<short>(fixed + j), 2, t};
    ShowMtrxDLine(dc, reinterpret_cast<char*>(&rec));
  }
}

// Repeats the tally under a progress display, with redrawing off so that no half-built grid
// appears. Each exit must turn redrawing on again and end the progress display.
void ClJ090Wnd::Retally(bool) {
  ClScaleDlg scale(16, nullptr);
  scale.StartScale(this, m_title.c_str(), "集計中...", 0, "中断");
  scale.DispScaleMsg((m_title + "　集計中...").c_str());
  SetRedraw(FALSE);
  // The result is kept until the end: the grid is rebuilt even after an error, because the counts
  // and heading texts it used have changed, and the message follows once the progress display has
  // ended.
  long r = MakeData();
  EnableKeys();
  if (!InitMtrx()) {
    SetRedraw(TRUE);
    scale.EndScale();
    return J090Show(this, -10003);
  }
  std::string t[5];
  MakeTitleTexts(0, t);
  char line0[256], line1[256];
  std::snprintf(line0, sizeof line0, "%s　　%s", t[0].c_str(), t[1].c_str());
  std::snprintf(line1, sizeof line1, "%s　　%s　　%s", t[2].c_str(), t[3].c_str(), t[4].c_str());
  SetWindowTextA(0, line0);
  SetWindowTextA(1, line1);
  SetRedraw(TRUE);
  Invalidate();
  ResizeCtrl();
  scale.EndScale();
  if (r < 0) J090Show(this, r);
}

void ClJ090Wnd::OnF5Key() {
  StJ090COND copy = *m_cond;
  if (DoCondDlg(this, &copy) != 0) {
    if (m_pMtrx) m_pMtrx->SetFocus();
    return;
  }
  const StJ090COND& c = *m_cond;
  // Marks the conditions as changed if the kind of table or its period differs, as saved export
  // columns may no longer fit. The flag is not cleared here; a finished F9 export does that. Other
  // changes still lead to a new tally.
  if (copy.order != c.order || copy.unit != c.unit || copy.info != c.info || copy.periodFrom != c.periodFrom ||
      copy.periodTo != c.periodTo)
    m_condChanged = true;
  *m_cond = copy;
  Retally(true);
  if (m_pMtrx) m_pMtrx->SetFocus();
}

void ClJ090Wnd::ReloadData() { Retally(false); }

void ClJ090Wnd::OnF1Key() { ClHelpMgr::DispTopic("Corvel.chm", "J/j090win.htm"); }

void ClJ090Wnd::OnF8Key() {
  if (!m_rowCount) return;
  ClPrnMgr* pm = ClPrnMgr::Instance();
  // Page 0 means nothing built yet, so page 1 counts as the next page.
  m_lastPage = 0;
  int r = pm->DispPrnDlg(this, J090PrintId(m_cond->order, m_cond->unit, m_cond->info), 1, nullptr);
  const long started = pm->StartOutput(r);
  if (started < 0) J090Show(this, started);
}

// Counts the rows of the present selection, headings included, so it has to run again after the
// selection changes.
long ClJ090Wnd::SetMaxPage(WPARAM, LPARAM) {
  const long rows = m_proc->GetSelRowCount(m_sel.get(), m_cond->order);
  ClPrnMgr::Instance()->SetMaxPage(m_proc->CalcMaxPage(*m_cond, rows));
  m_lastPage = 0;
  return 0;
}

// Builds the page given in wParam. The selected totals are made first, because the headings on the
// page read them.
long ClJ090Wnd::SetFormData(WPARAM wParam, LPARAM) {
  const long page = static_cast<long>(wParam);
  std::string t[5];
  MakeTitleTexts(1, t);
  if (m_cond->order == 1) m_proc->MakeBumonSelTotal(m_sel.get(), m_periodCount);
  if (m_cond->order == 2) m_proc->MakeYakuSelTotal(m_sel.get(), m_periodCount);
  const bool two = m_cond->unit == 1 && m_cond->info == 0;
  auto build = [&](long p, int send) {
    if (two) m_proc->SetPrnFormData2(p, m_sel.get(), m_company, m_era, m_periodCount, *m_cond, m_long, t, send);
    else m_proc->SetPrnFormData(p, m_sel.get(), m_company, m_era, m_periodCount, *m_cond, m_long, t, send);
  };
  // Pages continue from the state the previous one left.
  if (page != m_lastPage + 1)
    for (long p = 1; p < page; ++p) build(p, 0);
  // If the page does not follow the last one built, the earlier ones are first replayed with send
  // 0: going from page 2 to page 5 builds 1 to 4 that way, and then page 5 with send 1.
  build(page, 1);
  m_lastPage = page;
  return 0;
}

// The dialog receives m_sel itself, not a copy, and the result is 1 for OK and 0 for anything
// else.
long ClJ090Wnd::PrnShousai(WPARAM wParam, LPARAM) {
  CWnd* parent = PrintDetailParent(wParam, this);
  ClJ090PrnD dlg(parent ? parent : this, m_sel.get(), *m_cond, m_proc);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

void ClJ090Wnd::OnClose() { ClBaseWnd::OnClose(); }

void ClJ090Wnd::OnF9Key() {
  if (!m_rowCount) return J090Show(this, -10502);
  // Gives the focus back to the grid on each return below, including the early ones, provided the
  // grid window still exists.
  struct Back {
    ClJ090Wnd* w;
    ~Back() {
      if (w->m_pMtrx && ::IsWindow(w->m_pMtrx->GetSafeHwnd())) w->m_pMtrx->SetFocus();
    }
  } back{this};
  ClTxtOutDlg dlg(this);
  StTXTOUTSAVE save = textout::Load("J0900001");
  // A field selection saved for other conditions is dropped, and the saved column order is skipped
  // further down for the same reason.
  if (m_condChanged) save.Select = 0;
  textout::Preset(dlg, save, *save.Path ? CString(save.Path) : textout::InDocuments("社員分析表.txt"));
  const bool group = m_cond->order != 0;
  std::unique_ptr<TJ090Layout> head(new (std::nothrow) TJ090Layout("TJ090OH", 5));
  // The count asked for includes the fixed columns; the layout cuts it to the fields its table
  // has.
  std::unique_ptr<TJ090Layout> title(new (std::nothrow) TJ090Layout(group ? "TJ092OH" : "TJ091OH", m_columnCount));
  std::unique_ptr<TJ090Layout> data(new (std::nothrow) TJ090Layout(group ? "TJ092OB" : "TJ091OB", m_columnCount));
  if (!head || !title || !data) return J090Show(this, -10000);
  for (long i = 0; i < data->FieldCount(); ++i) {
    // Title and data fields get the same width, the larger of the two, so that the columns line
    // up.
    const long len = std::max(title->GetLength(i), data->GetLength(i));
    title->SetLength(i, len);
    data->SetLength(i, len);
  }
  const long fixed = group ? 4 : 3;
  for (long j = 0; j < m_periodCount; ++j) {
    // Replaces the numbered field names of the table by the real headings, trimmed.
    data->SetName(fixed + j, ClJ090Proc::Trim(m_headText[static_cast<size_t>(fixed + j)].c_str()).c_str());
  }
  dlg.SetTextAccessor(data.get());
  std::vector<StTAOrder> order(static_cast<size_t>(data->GetFormatCount()), StTAOrder{});
  data->SetOrder(order.data(), 0);
  if (!m_condChanged) data->LoadOrder(0);
  if (m_cond->info == 1) dlg.SetShowTimePause(1);
  dlg.SetSaveID("J0900002");
  dlg.SetParentID(13090);
  if (dlg.DoModal() != 1) return;
  // Just the time tables offer the choice of separator; the others pass 1, which changes nothing
  // in the texts.
  const long timeMode = m_cond->info == 1 ? dlg.GetModeTimePause() : 1;
  long kind = 0;
  char out[261] = {};
  dlg.GetIO(&kind, out, sizeof out);
  textout::Follow(dlg, data.get(), title.get(), {head.get(), data.get()});
  std::string t[5];
  MakeTitleTexts(2, t);
  // m_rowCount covers heading rows and employees but not the grand total, which the export adds
  // itself.
  long r = group ? m_proc->OutTextGroup(head.get(), title.get(), data.get(), kind, out, m_rowCount, m_periodCount,
                                        *m_cond, m_head, t, timeMode)
                 : m_proc->OutTextShain(head.get(), title.get(), data.get(), kind, out, m_rowCount, m_periodCount,
                                        *m_cond, m_head, t, timeMode);
  data->SaveOrder(0);
  dlg.SendFileAndSaveData(this);
  textout::Store(dlg, "J0900001", kind, out);
  // From here on the next export may use the saved selection and order, until F5 changes the table
  // or its period.
  m_condChanged = false;
  if (r < 0) return J090Show(this, r);
  // Reached after a successful export only: the row count and the output name are handed over
  // first, then the log record is written.
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_rowCount);
  log->SetArray(dlg.OutputLogName(kind, out, 261));
  log->InsertLogData(13090, 10500, 5, 0, 0);
}

// The window the program opens for this screen's catalogue line.
WM_SCREEN_WITH_TITLE(ScreenJ090, ClJ090Wnd)
