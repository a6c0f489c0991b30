// Dialog 9283, the content check. Only the last output folder of the
// procedure's application folder is offered; a re-application takes the
// pension office, and says so when it has no pension data.
#include "ClK100NaiyouSetteiDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ClEnvMgr.h"
#include "ClHelpMgr.h"
#include "ClK100JouHouSetteiDlg.h"
#include "ClK100Proc.h"
#include "ClK100Submit.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "K100Records.h"
#include "res/K100_res.h"
#include "win/afxview.h"
#include "win/clock.h"
#include "win/ctl.h"
#include "win/globalmem.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/wnd.h"
#include "win/wndres.h"
#include "wlib/check.h"
#include "wlib/conv.h"

namespace {

// Lets the clerk see what an application will contain, run the external check and go on to the
// next page. ScanOutputFolders finds which targets have data, LoadContent reads the chosen
// target's rows into m_rows, and RefreshGrid shows them through ClK100ContentLines; switching the
// target repeats the last two steps in that order. m_rec belongs to the caller and is passed on to
// the next page, so the target, the check mark and the stage set here carry over. CanGoOn decides
// whether the clerk may proceed.
HINSTANCE K100NModule() { return WmFindModule("ZAMBSUM"); }

constexpr long kK100NNoData = -25718, kK100NNoProgram = -25756, kK100NCheckInfo = 25617, kK100NNoGuide = -28100,
               kK100NGuideFailed = -28101, kK100NMissingFolder = -10050;

// A path that cannot be examined counts as missing, because the error goes to ec and is not
// thrown.
bool K100NFileExists(const std::string& win) {
  std::error_code ec;
  return std::filesystem::is_regular_file(wp::ToHostPath(win), ec);
}

std::string K100NComma(int64_t yen) {
  char buf[40] = {};
  CConv().CommaStr(buf, static_cast<__int64>(yen));
  return buf;
}

// A value outside the table gives an empty text, which leaves the cell blank.
const char* K100NPick(long value, std::initializer_list<std::pair<long, const char*>> table) {
  for (const auto& [v, t] : table)
    if (v == value) return t;
  return "";
}

// The reason texts of a dependant by spouse flag and change kind.
const char* K100NReason(long spouseFlag, long change, long reason) {
  static const char* const spouseIn[] = {"配偶者の就職", "婚姻", "離職", "収入減少", "その他"};
  static const char* const spouseOut[] = {"死亡", "離婚", "就職・収入増加", "75歳到達", "障害認定", "その他"};
  static const char* const otherIn[] = {"出生", "離職", "収入減", "同居", "その他"};
  static const char* const otherOut[] = {"死亡", "就職", "収入増加", "75歳到達", "障害認定", "その他"};
  const char* const* table = nullptr;
  long size = 0;
  // The sizes must follow the tables above: five reasons for joining, six for leaving. Any other
  // change kind has no table.
  if (change == 0) table = spouseFlag == 0 ? spouseIn : otherIn, size = 5;
  else if (change == 1) table = spouseFlag == 0 ? spouseOut : otherOut, size = 6;
  // Reasons count from 1: spouse flag 0, change 0 and reason 2 give spouseIn[1], "婚姻". A reason of
  // 0 or beyond the table gives an empty text.
  if (!table || reason < 1 || reason > size) return "";
  return table[reason - 1];
}

}  // namespace

// OnCheckData looks for this path first and turns to the other one when its folder is missing.
const char* const ClK100NaiyouSetteiDlg::kCheckProgram86 =
    "C:\\Program Files (x86)\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe";
const char* const ClK100NaiyouSetteiDlg::kCheckProgram = "C:\\Program Files\\ShakaiHoken\\ShSlfChk\\KSlfChk.exe";

BEGIN_MESSAGE_MAP(ClK100NaiyouSetteiDlg, CDialog)
  ON_BN_CLICKED(IDC_K100N_HELP, OnHelp)
  ON_BN_CLICKED(IDC_K100N_NEXT, OnNext)
  ON_BN_CLICKED(IDC_K100N_CANCEL, OnCancelButton)
  ON_BN_CLICKED(IDC_K100N_NENKIN, OnNenkin)
  ON_BN_CLICKED(IDC_K100N_KENPO, OnKenpo)
  ON_BN_CLICKED(IDC_K100N_CHECK, OnCheckData)
END_MESSAGE_MAP()

ClK100NaiyouSetteiDlg::ClK100NaiyouSetteiDlg(CWnd* parent, StK100SHINSEIINFO* rec, ClK100Proc* proc)
    : CDialog(IDD_K100_NAIYOU, parent), m_parent(parent), m_rec(rec), m_proc(proc), m_wait(ClK100Submit::DefaultWait) {
  m_procedure = rec ? rec->procedure : 0;
}

ClK100NaiyouSetteiDlg::~ClK100NaiyouSetteiDlg() = default;

INT_PTR ClK100NaiyouSetteiDlg::DoModal() {
  // The other methods use both pointers without a test, so the dialog does not open without them.
  if (!m_rec || !m_proc) return -10000;
  AFX_MANAGE_RESOURCES use(K100NModule());
  return CDialog::DoModal();
}

void ClK100NaiyouSetteiDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The grid is bound during CDialog::OnInitDialog, so it must not be used before that call.
  DDX_Control(dx, IDC_K100N_GRID, m_grid);
}

// Sets both buttons explicitly, since CheckDlgButton does not clear the other one. It changes the
// marks and the focus alone; m_target and the record are the caller's business.
void ClK100NaiyouSetteiDlg::SetTarget(long kind) {
  CheckDlgButton(IDC_K100N_NENKIN, kind == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_K100N_KENPO, kind == 1 ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* w = GetDlgItem(kind == 0 ? IDC_K100N_NENKIN : IDC_K100N_KENPO)) w->SetFocus();
}

// Normally the check must have been started and the grid must have lines. The union's dependant
// change, procedure 5 with target kind 1, needs neither.
bool ClK100NaiyouSetteiDlg::CanGoOn() const {
  return (m_rec->checkDone == 1 && m_lines > 0) || (m_procedure == 5 && m_rec->targetKind == 1);
}

BOOL ClK100NaiyouSetteiDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenteringDialog(this);
  ScanOutputFolders();
  // The pension office is taken only when the record asks for it and it has data.
  if (m_rec->targetKind == 0 && !m_pension.empty()) m_target = 0;
  else m_target = 1;
  SetTarget(m_target);
  CWnd* nenkin = GetDlgItem(IDC_K100N_NENKIN);
  CWnd* kenpo = GetDlgItem(IDC_K100N_KENPO);
  // With data for one target alone, the record follows it and the other button is switched off.
  // When both have data, the record's choice stands.
  if (!m_pension.empty() && m_union.empty()) {
    m_rec->targetKind = 0;
    nenkin->EnableWindow(TRUE), kenpo->EnableWindow(FALSE);
  } else if (m_pension.empty() && !m_union.empty()) {
    m_rec->targetKind = 1;
    kenpo->EnableWindow(TRUE), nenkin->EnableWindow(FALSE);
  }
  // A re-application goes to the pension office: without its data there is
  // nothing to re-apply, so nothing is shown and 次へ stays off.
  const bool reapplyWithout = m_rec->mode == 1 && m_pension.empty();
  // This must come before LoadContent, which picks its list by m_target.
  if (m_rec->mode == 1) m_target = 0, m_rec->targetKind = 0;
  if (!reapplyWithout) LoadContent(0, 0);
  // Runs even when nothing was loaded, so that the headings appear over an empty grid.
  RefreshGrid();
  const bool unionChange = m_procedure == 5 && m_rec->targetKind == 1;
  GetDlgItem(IDC_K100N_NEXT)->EnableWindow(CanGoOn() && !reapplyWithout);
  GetDlgItem(IDC_K100N_CHECK)->EnableWindow(!unionChange);
  GetDlgItem(IDC_K100N_NOTE)->EnableWindow(!unionChange);
  CWnd* ref = GetDlgItem(IDC_K100N_REFERENCE);
  if (m_reference.empty()) {
    ref->EnableWindow(FALSE);
    ref->SetWindowText("");
    GetDlgItem(IDC_K100N_REFLABEL)->ShowWindow(SW_HIDE);
  } else {
    ref->EnableWindow(TRUE);
    ref->SetWindowText(m_reference.c_str());
    GetDlgItem(IDC_K100N_REFLABEL)->ShowWindow(SW_SHOW);
  }
  // Done after the general setting above: the marks were first set before the target was forced to
  // the pension office, and the union button may still be on.
  if (m_rec->mode == 1) {
    SetTarget(0);
    kenpo->EnableWindow(FALSE);
  }
  // The name depends on the record's target kind, so it is shown once that is settled.
  ShowProcedureName();
  if (reapplyWithout) ClMsgMgr::Instance()->DispErrMsg(this, kK100NNoData, 0, "");
  return FALSE;
}

// Fills m_pension and m_union, which the other methods test for being empty. On a negative return,
// or with no output folder, both stay empty.
long ClK100NaiyouSetteiDlg::ScanOutputFolders() {
  m_folders.clear(), m_pension.clear(), m_union.clear();
  std::string app;
  if (long r = ClK100Proc::GetAppFolder(m_procedure, &app); r < 0) return r;
  // The names sorted, as the Windows folder search gives them: the newest
  // output (named by its date) is the last.
  std::vector<std::string> names;
  ClK100Proc::ListFolder(app.c_str(), &names);
  std::error_code ec;
  for (std::string& n : names)
    if (std::filesystem::is_directory(wp::ToHostPath(app + n), ec)) m_folders.push_back(std::move(n));
  if (m_folders.empty()) return 0;
  const std::string& last = m_folders.back();
  const std::string s = app + last + "\\";
  if (K100NFileExists(s + "NENKIN\\SHFD0006.csv")) m_pension.push_back(last);
  if (K100NFileExists(s + "KENPO\\KPFD0006.csv")) m_union.push_back(last);
  long seq = 0;
  std::string code;
  // The union's data may come as the fixed file or as one found by FindUnionCsv. With both, the
  // folder is entered twice, and the last entry still names the same folder.
  if (ClK100Proc::FindUnionCsv((s + "KENPO\\").c_str(), &seq, &code) == 1) m_union.push_back(last);
  return 0;
}

// choice counts back from the newest entry: with one entry, 0 gives position 0, while 1 gives -1
// and returns. On such an early return m_rows keeps its former content. header is passed through
// to the reader: 0 when loading for display, 1 from OnNext.
void ClK100NaiyouSetteiDlg::LoadContent(long choice, long header) {
  m_choice = choice;
  const std::vector<std::string>& list = m_target == 0 ? m_pension : m_union;
  if (list.empty()) return;
  const long at = static_cast<long>(list.size()) - 1 - choice;
  if (at < 0) return;
  m_chosen = list[static_cast<size_t>(at)];
  // The record carries the target kind into the reader, so it is set to the shown target for the
  // call and put back afterwards.
  const int32_t kept = m_rec->targetKind;
  m_rec->targetKind = static_cast<int32_t>(m_target);
  m_proc->ReadApplicationCsv(m_chosen.c_str(), &m_rows, m_rec, m_procedure, &m_dependantLines, &m_dependantCounts,
                             &m_csvFolder, header);
  m_rec->targetKind = kept;
}

// The number of titles is also the number of columns, and their order must match the positions
// ClK100ContentLines::Line fills. A title added here needs its cell there. Procedures 2 and 3
// share one layout; an unknown procedure has no columns.
std::vector<std::string> ClK100NaiyouSetteiDlg::ColumnTitles(long procedure) {
  switch (procedure) {
    case 0:
      return {"社員コード", "社員名", "生年月日", "種別", "取得区分", "報酬(通貨)", "報酬(現物)", "報酬(合計)",
              "取得年月日", "被扶養者の添付"};
    case 1:
      return {"社員コード", "社員名", "生年月日", "喪失年月日", "資格確認書（添付）", "喪失原因", "備考",
              "資格確認書（返不）"};
    case 2:
    case 3:
      return {"社員コード", "社員名", "生年月日", "適用年月", "健保の従前", "厚生の従前", "健保の決定", "厚生の決定"};
    case 4:
      return {"社員コード", "社員名", "生年月日", "賞与支払年月", "賞与支払額(通)", "賞与支払額(現)", "賞与額"};
    case 5:
      return {"社員コード", "社員名／被扶養者名", "生年月日", "性別", "同居/別居", "該/非該/変", "取得日/発生日", "理由"};
    case 6:
      return {"社員コード", "配偶者／被保険者", "生年月日", "性別", "同居/別居", "該/非該/変", "発生日", "理由"};
    default:
      return {};
  }
}

// Lays out the heading area (-1) and then the data area (0), with the same column count and widths
// so that they line up. Redrawing is switched off here and stays off: the caller has to switch it
// on again, as ClK100ContentLines::Load does.
void ClK100NaiyouSetteiDlg::LayoutGrid(ClTGrid& g, long procedure, long lines) {
  const std::vector<std::string> titles = ColumnTitles(procedure);
  const long cols = static_cast<long>(titles.size());
  if (cols == 0) return;
  // One list of column numbers for each procedure. The index is within range because a procedure
  // outside 0 to 6 has no titles and has already returned.
  static const std::vector<long> centred[7] = {{0, 3, 5, 6, 7}, {0, 4, 7}, {0, 4, 5, 6, 7}, {0, 4, 5, 6, 7},
                                               {0, 4, 5, 6},    {0},       {0}};
  const bool dependants = procedure == 5 || procedure == 6;
  // Widths come from the title's length in bytes. A title of 10 bytes gives (10 + 5) * 6 = 90 in
  // column 0, and (10 + 9) * 10 = 190 in column 1 of procedure 0.
  auto width = [&](long c) {
    const long l = static_cast<long>(titles[static_cast<size_t>(c)].size());
    switch (c) {
      case 0: return (l + 5) * 6;
      case 1: return (dependants ? l + 2 : l + 9) * 10;
      case 2: return (procedure == 0 ? l + 4 : l + 6) * 10;
      case 3: return (procedure == 0 ? l + 1 : l + 7) * 10;
      case 4: return (procedure == 0 ? l + 5 : l + 1) * 10;
      // In the dependants' layouts of eight columns, the wider size goes to columns 6 and 7.
      default: return (dependants && c >= cols - 2 ? l + 8 : l + 2) * 10;
    }
  };
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  CFont* font = ClLookMgr::Instance()->GetDialogIFont();
  g.SetRedraw(0);
  g.Clear();
  g.SelectArea(-1);
  g.SetCols(cols);
  g.SetRows(1);
  for (long c = 0; c < cols; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, width(c));
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetCellText(0, c, titles[static_cast<size_t>(c)].c_str());
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridHeadBack));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridHeadLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridHeadArea));
  g.SelectArea(0);
  g.SetCols(cols);
  g.SetRows(lines);
  const std::vector<long>& c16425 = centred[procedure];
  for (long c = 0; c < cols; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, width(c));
    // The whole column takes the cells' format: one setting in place of
    // one for each cell of the column.
    const bool mid = std::find(c16425.begin(), c16425.end(), c) != c16425.end();
    g.SetProperty(ClTGrid::kColFormat, c, mid ? 16425L : 16409L);
    g.SetColumnKey(c, VK_LEFT, 0);
    g.SetColumnKey(c, VK_RIGHT, 0);
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridBack));
  g.SetProperty(ClTGrid::kCurRowColor, static_cast<long>(look.gridCurRow));
  g.SetProperty(ClTGrid::kFrameColor, static_cast<long>(look.gridFrame));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridArea));
  g.SetCurRow(0);
}

// Builds the index from grid lines to rows without making any text. Only the pointer to rows is
// kept, so the vector must outlive this object's use of it, and a change in it needs a new Set.
// For procedure 5, two rows of which the first has two dependants give {0,-1}, {0,0}, {0,1},
// {1,-1}: four lines.
void ClK100ContentLines::Set(long procedure, const std::vector<StK100CSVROW>* rows, ClK100Proc* proc) {
  m_procedure = procedure, m_rows = rows, m_proc = proc;
  m_cols = ClK100NaiyouSetteiDlg::ColumnTitles(procedure).size();
  m_index.clear();
  if (proc) proc->LoadCalendarKind();
  if (!rows) return;
  const bool dependants = procedure == 5 || procedure == 6;
  m_index.reserve(rows->size());
  for (size_t r = 0; r < rows->size(); ++r) {
    m_index.push_back({static_cast<int32_t>(r), -1});
    if (!dependants) continue;
    for (size_t d = 0; d < (*rows)[r].dependants.size(); ++d)
      m_index.push_back({static_cast<int32_t>(r), static_cast<int32_t>(d)});
  }
  // Marks every line as unwritten, to match a grid that is about to be laid out afresh.
  m_filled.assign(m_index.size(), 0);
}

// Makes the texts of one line; the result has m_cols cells, all blank for a line out of range. A
// dependant of -1 in the index means the insured person's own line.
std::vector<std::string> ClK100ContentLines::Line(long line) const {
  std::vector<std::string> l(m_cols);
  if (line < 0 || line >= Count()) return l;
  const auto [row, dependant] = m_index[static_cast<size_t>(line)];
  const StK100CSVROW& r = (*m_rows)[static_cast<size_t>(row)];
  ClK100Proc* proc = m_proc;
  auto date = [proc](long d) { return proc ? proc->FormatDate(d) : std::to_string(d); };
  if (dependant >= 0) {
    const StK100CSVFUYOU& d = r.dependants[static_cast<size_t>(dependant)];
    // Cell 0 stays empty, so the employee code stands on the insured person's line alone.
    l[1] = d.name, l[2] = date(d.birth);
    // Flag 0 marks a spouse, and the same relation number reads differently by it: 1 is "夫" for a
    // spouse and "男" for anyone else.
    if (d.spouseFlag == 0) l[3] = K100NPick(d.relation, {{1, "夫"}, {2, "妻"}, {3, "夫(未届)"}, {4, "妻(未届)"}});
    else l[3] = K100NPick(d.relation, {{1, "男"}, {2, "女"}});
    l[4] = K100NPick(d.together, {{0, "同居"}, {1, "別居"}});
    l[5] = K100NPick(d.change, {{0, "該当"}, {1, "非該当"}, {2, "変更"}});
    l[6] = date(d.changeDate);
    l[7] = K100NReason(d.spouseFlag, d.change, d.reason);
    return l;
  }
  char code[16];
  // Pads to six digits: 123 becomes "000123". Sixteen bytes hold any int with its sign.
  std::snprintf(code, sizeof code, "%06d", static_cast<int>(r.code));
  l[0] = code, l[1] = r.name, l[2] = date(r.birth);
  switch (m_procedure) {
    case 0:
      if (r.type != 0) l[3] = std::to_string(r.type);
      l[4] = K100NPick(r.acquisitionKind, {{1, "健保・厚年"}, {3, "共済出向"}, {4, "船保任継"}});
      // The amounts are divided by 10000 before display: 2500000000 is shown as 250000, and any
      // remainder is lost.
      l[5] = K100NComma(r.payMoney / 10000), l[6] = K100NComma(r.payKind / 10000);
      l[7] = K100NComma(r.payTotal / 10000);
      l[8] = date(r.acquisitionDate);
      l[9] = r.dependantsAttached == 0 ? "無" : "有";
      break;
    case 1:
      l[3] = date(r.lossDate);
      l[4] = std::to_string(r.certificatesAttached) + "枚";
      l[5] = K100NPick(r.lossCause, {{4, "退職等"},
                                     {5, "死亡"},
                                     {7, "７５歳到達(健康保険のみ喪失)"},
                                     {9, "障害認定(健康保険のみ喪失)"},
                                     {11, "社会保障協定による喪失"}});
      l[6] = r.remarks;
      l[7] = std::to_string(r.certificatesLost) + "枚";
      break;
    case 2:
    case 3:
      l[3] = proc ? proc->YearMonthToText(r.applyYm) : std::to_string(r.applyYm);
      l[4] = ClK100Proc::AmountToText(r.healthBefore, false);
      l[5] = ClK100Proc::AmountToText(r.pensionBefore, false);
      l[6] = ClK100Proc::AmountToText(r.healthDecided, false);
      l[7] = ClK100Proc::AmountToText(r.pensionDecided, false);
      break;
    case 4:
      l[3] = date(r.bonusDate);
      l[4] = K100NComma(r.bonusMoney / 10000), l[5] = K100NComma(r.bonusKind / 10000);
      l[6] = K100NComma(r.bonusTotal / 10000);
      break;
    case 5:
    case 6:
      // The insured person's line fills just the sex and the date here; the cells between them and
      // the reason belong to the dependants' lines.
      l[3] = K100NPick(r.sex, {{1, "男"}, {2, "女"}});
      l[6] = date(r.lineDate);
      break;
    default:
      break;
  }
  return l;
}

long ClK100ContentLines::Load(ClTGrid& g) {
  ClK100NaiyouSetteiDlg::LayoutGrid(g, m_procedure, Count() + 10);
  g.SetRows(Count());
  g.SetDataRows(Count());
  g.EndLayout();
  // The first lines are written while redrawing is still off, so the grid is painted once and not
  // cell by cell.
  Show(g, 0);
  g.SetRedraw(1);
  g.Refresh();
  return Count();
}

// The lines in view and a page beyond: a long list is not written into
// the grid before it is looked at.
void ClK100ContentLines::Show(ClTGrid& g, long top) {
  const long view = std::max(1L, g.GetRowsInView()) + 1;
  const long from = std::max(0L, top - view), to = std::min(Count(), top + 2 * view);
  for (long line = from; line < to; ++line) {
    // A line is written once and then skipped when scrolled back to, so changed rows appear only
    // after Set and Load have run again.
    if (m_filled[static_cast<size_t>(line)]) continue;
    m_filled[static_cast<size_t>(line)] = 1;
    const std::vector<std::string> l = Line(line);
    for (size_t c = 0; c < l.size(); ++c)
      if (!l[c].empty()) g.SetCellText(line, static_cast<long>(c), l[c].c_str());
  }
}

// Gives all lines at once without a grid. The rows are only borrowed for the length of the call.
std::vector<std::vector<std::string>> ClK100NaiyouSetteiDlg::ContentLines(long procedure,
                                                                          const std::vector<StK100CSVROW>& rows,
                                                                          ClK100Proc* proc) {
  ClK100ContentLines c;
  c.Set(procedure, &rows, proc);
  std::vector<std::vector<std::string>> out;
  for (long i = 0; i < c.Count(); ++i) out.push_back(c.Line(i));
  return out;
}

// Must follow LoadContent whenever the dialog stays open: the index and the line count still
// describe the former rows until then. m_lines feeds CanGoOn and the grid's keys.
void ClK100NaiyouSetteiDlg::RefreshGrid() {
  m_content.Set(m_procedure, &m_rows, m_proc);
  m_lines = m_content.Load(m_grid);
  m_grid.SetCurRow(0);
}

// The grid's events arrive here with lp pointing to the event record. A scroll passes its new top
// line to Show, which writes the lines coming into view; the other events are swallowed.
LRESULT ClK100NaiyouSetteiDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(IDC_K100N_GRID)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvScroll) m_content.Show(m_grid, e.Long(1));
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}

// The union's dependant change has a name of its own, also after a switch.
void ClK100NaiyouSetteiDlg::ShowProcedureName() {
  const bool unionChange = m_procedure == 5 && m_rec->targetKind == 1;
  SetDlgItemText(IDC_K100N_PROCEDURE, unionChange ? "被扶養者（異動）届" : ClK100Proc::GetProcedureName(m_procedure));
}

void ClK100NaiyouSetteiDlg::OnNenkin() {
  // Goes on only when the mark is set and the target really changes, so a click on the chosen
  // button does not load again.
  if (IsDlgButtonChecked(IDC_K100N_NENKIN) != BST_CHECKED || m_target != 1) return;
  if (m_pension.empty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, kK100NNoData, 0, "");
    // The click has already moved the mark, so it is put back to the union.
    SetTarget(1);
    return;
  }
  m_rec->targetKind = 0;
  SetTarget(0);
  m_target = 0;
  LoadContent(0, 0);
  if (m_procedure == 5) {
    // Coming back from the union's variant, the check is required again. The rows are counted
    // directly because m_lines is not renewed until RefreshGrid below.
    GetDlgItem(IDC_K100N_NEXT)->EnableWindow(m_rec->checkDone != 0 && m_rows.size() > 0);
    GetDlgItem(IDC_K100N_CHECK)->EnableWindow(TRUE);
    GetDlgItem(IDC_K100N_NOTE)->EnableWindow(TRUE);
  }
  ShowProcedureName();
  RefreshGrid();
}

// The mirror of OnNenkin. For procedure 5 the union needs no check, so going on is allowed at once
// and the check button is switched off.
void ClK100NaiyouSetteiDlg::OnKenpo() {
  if (IsDlgButtonChecked(IDC_K100N_KENPO) != BST_CHECKED || m_target != 0) return;
  if (m_union.empty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, kK100NNoData, 0, "");
    SetTarget(0);
    return;
  }
  m_rec->targetKind = 1;
  SetTarget(1);
  m_target = 1;
  LoadContent(0, 0);
  if (m_procedure == 5) {
    GetDlgItem(IDC_K100N_NEXT)->EnableWindow(TRUE);
    GetDlgItem(IDC_K100N_CHECK)->EnableWindow(FALSE);
    GetDlgItem(IDC_K100N_NOTE)->EnableWindow(FALSE);
  }
  ShowProcedureName();
  RefreshGrid();
}

void ClK100NaiyouSetteiDlg::OnCheckData() {
  // F2 comes here even when the button is disabled, so the case is tested again.
  if (m_rec->targetKind == 1 && m_procedure == 5) return;
  CCheck check;
  int exists = 0;
  bool at86 = true;
  // Only a missing folder sends the search to the second path; at86 remembers which path to start
  // at the end.
  if (check.CheckFileName(kCheckProgram86, &exists, nullptr, nullptr) == kK100NMissingFolder) {
    at86 = false;
    if (check.CheckFileName(kCheckProgram, &exists, nullptr, nullptr) == kK100NMissingFolder) {
      ClMsgMgr::Instance()->DispErrMsg(this, kK100NNoProgram, 0, "");
      GetDlgItem(IDC_K100N_CHECK)->SetFocus();
      return;
    }
  }
  // Says that the program's folder was found and the check begun, not that the data passed.
  // CanGoOn relies on it.
  m_rec->checkDone = 1;
  ClMsgMgr::Instance()->DispNmlMsg(this, kK100NCheckInfo, nullptr, m_rec->targetKind == 0 ? "年金事務所" : "健康保険組合");
  ShowCheckGuide();
  if (m_lines > 0) GetDlgItem(IDC_K100N_NEXT)->EnableWindow(TRUE);
  // Puts the CSV folder's path on the clipboard as text, its closing null included. After
  // SetClipboardData the system owns the memory, so it is freed here only when it could not be
  // locked.
  if (OpenClipboard(m_hWnd)) {
    EmptyClipboard();
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, m_csvFolder.size() + 1)) {
      if (char* p = static_cast<char*>(GlobalLock(h))) {
        std::memcpy(p, m_csvFolder.c_str(), m_csvFolder.size() + 1);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
      } else {
        GlobalFree(h);
      }
    }
    CloseClipboard();
  }
  m_wait(1000);
  // What the program reports is the clerk's business; one that cannot run says nothing.
  ShellExecute(nullptr, "open", at86 ? kCheckProgram86 : kCheckProgram, nullptr, nullptr, SW_SHOWDEFAULT);
}

// The explanation opens as a document: its path is one argument, never
// part of a command text.
void ClK100NaiyouSetteiDlg::ShowCheckGuide() {
  char exe[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(exe);
  // The file name is appended directly, so the path from GetExePath has to end in a separator.
  const std::string path = std::string(exe) + "DenshiShinseiCheckProc.txt";
  if (!K100NFileExists(path)) {
    ClMsgMgr::Instance()->DispErrMsg(this, kK100NNoGuide, 0, "");
    return;
  }
  // ShellExecute reports success by a value above 32.
  if (reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", path.c_str(), nullptr, exe, SW_SHOWNORMAL)) <= 32) {
    ClMsgMgr::Instance()->SetDtlMsg();
    ClMsgMgr::Instance()->DispErrMsg(this, kK100NGuideFailed, 0, "");
  }
}

void ClK100NaiyouSetteiDlg::OnNext() {
  // F6 calls this even while the button is disabled, so the condition is tested again.
  if (!CanGoOn()) return;
  const int32_t kenpo = IsDlgButtonChecked(IDC_K100N_KENPO) == BST_CHECKED ? 1 : 0;
  // The rows are read again, this time with header 1, on the first pass or after a change of
  // target. Stage 1 spares a further reading when the record comes back with the same target.
  if (kenpo != m_rec->targetKind || m_rec->stage == 0) {
    m_rec->targetKind = kenpo;
    m_rec->stage = 1;
    LoadContent(0, 1);
  }
  if (!m_reference.empty()) m_proc->SetReferenceNumber(m_reference.c_str());
  // This step ends and the next runs inside its handler: the chain unwinds
  // when the last page closes.
  EndDialog(kForward);
  // EndDialog takes effect only when this handler returns, so without hiding it the window would
  // stay visible behind the next page.
  ShowWindow(SW_HIDE);
  // The parent is the main window, not this hidden one. The page borrows m_rows, which lives on
  // because this dialog object is not destroyed before the page's DoModal returns.
  ClK100JouHouSetteiDlg page1(m_parent, m_rec, &m_rows, m_csvFolder, m_proc);
  page1.DoModal();
}

void ClK100NaiyouSetteiDlg::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "K/k100NaiyouSetteiDlg.htm"); }
void ClK100NaiyouSetteiDlg::OnCancelButton() { EndDialog(IDCANCEL); }
void ClK100NaiyouSetteiDlg::OnCancel() { EndDialog(IDCANCEL); }

// Returns true when the key has been dealt with, and false to let the grid have it.
bool ClK100NaiyouSetteiDlg::GridKey(UINT vk) {
  const long row = m_grid.GetCurRow(), last = m_lines - 1;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (vk) {
    case VK_TAB:
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return true;
    case VK_RETURN:
    case VK_DOWN:
      // On the last line both keys leave the grid. An empty grid has last = -1, so they leave it
      // at once.
      if (row >= last) NextDlgCtrl();
      else if (vk == VK_RETURN) m_grid.SetCurRow(row + 1);
      else return false;
      return true;
    case VK_UP:
      if (row > 0) return false;
      PrevDlgCtrl();
      return true;
    case VK_PRIOR:
    case VK_NEXT: {
      // A page is one row less than the view, so one line stays visible. With 10 rows in view and
      // 15 lines, the first page down moves top and row from 0 to 9; the next leaves top at 9, as
      // 18 is past the end, and holds the row at 14.
      const long step = std::max(1L, m_grid.GetRowsInView() - 1), top = m_grid.GetTopRow();
      long to = top;
      if (vk == VK_PRIOR) to = std::max(0L, top - step);
      else if (top + step < m_lines) to = top + step;
      m_grid.SetTopRow(to);
      m_grid.SetCurRow(std::min(std::max(0L, last), std::max(0L, vk == VK_PRIOR ? row - step : row + step)));
      m_grid.Refresh();
      return true;
    }
    default:
      return false;
  }
}

BOOL ClK100NaiyouSetteiDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return CDialog::PreTranslateMessage(msg);
  switch (msg->wParam) {
    case VK_F1: OnHelp(); return TRUE;
    case VK_F2: OnCheckData(); return TRUE;
    case VK_F6: OnNext(); return TRUE;
    case VK_ESCAPE: OnCancel(); return TRUE;
    default: break;
  }
  const HWND focus = ::GetFocus();
  // The focus may lie in a child window of the grid, so that counts as the grid too.
  if (m_grid.GetSafeHwnd() && (focus == m_grid.GetSafeHwnd() || ::IsChild(m_grid.GetSafeHwnd(), focus))) {
    if (GridKey(static_cast<UINT>(msg->wParam))) return TRUE;
    return CDialog::PreTranslateMessage(msg);
  }
  switch (msg->wParam) {
    case VK_TAB:
      if (GetKeyState(VK_SHIFT) < 0) PrevDlgCtrl();
      else NextDlgCtrl();
      return TRUE;
    case VK_RETURN: {
      const int id = ::GetDlgCtrlID(focus);
      if (id == IDC_K100N_NEXT) OnNext();
      else if (id == IDC_K100N_HELP) OnHelp();
      else if (id == IDC_K100N_CANCEL) OnCancelButton();
      else if (id == IDC_K100N_CHECK) OnCheckData();
      // The handler may have closed the dialog, so the window is tested before the focus moves on.
      if (m_hWnd && ::IsWindow(m_hWnd)) NextDlgCtrl();
      return TRUE;
    }
    case VK_UP: PrevDlgCtrl(); return TRUE;
    case VK_DOWN: NextDlgCtrl(); return TRUE;
    default: return CDialog::PreTranslateMessage(msg);
  }
}
