// The employee list's data object: choice lists, the list row, the print
// pages and the text export.
#include "ClJ080Proc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClTextFile.h"
#include "common/J080Layouts.h"
#include "TblRecords.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"

namespace {

// Turns employee records into display rows, and those rows into print pages or text export
// records. Create comes first, since it makes the access object and loads the code-to-name lists;
// ReadShainList then opens the list whose row numbers the other methods take. GetListRow serves
// both outputs: Line spreads its row over named print objects, FillBody over the fields of an
// export record. Group pages also share m_keys and m_cursor, which ReadShainList and SetMaxPage
// reset, so SetMaxPage belongs before the first MakePage of a selection.
void Put(char* dst, size_t size, const char* src) { J080Put(dst, size, src); }
// The array overloads take the capacity from the type. Where only a pointer is at hand, the caller
// has to pass the size itself.
template <size_t N>
void Put(char (&dst)[N], const char* src) {
  Put(dst, N, src);
}
template <size_t N>
void Put(char (&dst)[N], const std::string& src) {
  Put(dst, N, src.c_str());
}

// Midnight of the local calendar date, so day differences against it carry no time of day.
double TodayOle() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DATE d = 0;
  wp::PartsToDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0, &d);
  return d;
}
// Adds on the linear scale because OLE dates before 30 December 1899 are negative with a fraction
// that still counts forward, which plain addition would get wrong.
double AddDays(double ole, long days) { return wp::LinearToDate(wp::DateToLinear(ole) + days); }
// 0.05 of a day is 72 minutes. Zero means no date here, so the OLE epoch, 30 December 1899, cannot
// be held as a real date.
bool Empty(double ole) { return std::fabs(ole) <= 0.05; }

// Indexed directly by the row's Fusen value. Both on is 4, not 3; the empty text at 3 keeps the
// positions right.
const char* const kFusen[] = {"付箋1：オフ／付箋2：オフ", "付箋1：オン／付箋2：オフ", "付箋1：オフ／付箋2：オン", "",
                              "付箋1：オン／付箋2：オン"};

}  // namespace

long ClJ080Conv::Create() {
  long g = 0;
  long r = ClGyomuMgr::Instance()->GetGengou(&g);
  if (r < 0) return r;
  m_gengou = static_cast<short>(g);
  return 0;
}

long ClJ080Conv::Ymd(double ole) {
  return Empty(ole) ? 0 : wp::DateToYmdOr(ole, 0);
}

std::string ClJ080Conv::Date(double ole) const {
  long ymd = Ymd(ole);
  char b[64] = {};
  // A missing date and a failed conversion both give an empty string, so callers cannot tell them
  // apart.
  if (!ymd || !m_ymd.ConvSpDate(b, ymd, 0, m_gengou ? 1 : 0)) return "";
  return b;
}

std::string ClJ080Conv::YearMonth(long ym) const {
  char b[64] = {};
  if (ym <= 0 || !m_ymd.ConvYMFromSeirekiYM(ym, m_gengou ? 1 : 0, 0, b)) return "";
  return b;
}

ClJ080Proc::ClJ080Proc() = default;
ClJ080Proc::~ClJ080Proc() { delete m_access; }

// Can be called again: the old access object is deleted first and the loaders clear their lists.
// The access object has to exist before the loaders run, and the first failing step stops the
// rest.
long ClJ080Proc::Create(CWnd* wnd) {
  m_wnd = wnd;
  delete m_access;
  m_access = new (std::nothrow) ClJ080Access;
  if (!m_access) return -10000;
  if (long r = m_conv.Create(); r < 0) return r;
  if (long r = LoadWorkGroups(); r < 0) return r;
  if (long r = LoadChoiceLists(); r < 0) return r;
  m_gengou = m_conv.Gengou();
  return 0;
}

long ClJ080Proc::LoadWorkGroups() {
  m_groups.clear();
  long n = 0;
  if (long r = m_access->OpenSgrptInfo(&n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StSGRPINFO g{};
    if (long r = m_access->GetSgrptInfo(&g, i); r < 0) return r;
    // At most 30 bytes are read, so a name that fills the field without a terminator does not run
    // on.
    m_groups.push_back({g.GroupID, std::string(g.GroupName, strnlen(g.GroupName, 30))});
  }
  return 0;
}

long ClJ080Proc::LoadChoiceLists() {
  struct {
    long kind;
    std::vector<Choice>* list;
    // Longest name kept, in bytes without the terminator. It has to stay at or below 40, because
    // the name buffer below holds 41.
    size_t keep;
  } lists[] = {{1, &m_sex, 4},        {1001, &m_type, 40},  {1002, &m_reason, 40}, {1003, &m_saiyou, 40},
               {1004, &m_marry, 40},  {4, &m_setai, 6},     {1005, &m_kokuseki, 20}};
  for (auto& l : lists) {
    l.list->clear();
    long n = 0;
    if (long r = m_access->OpenKoumokuInfo(l.kind, &n); r < 0) return r;
    for (long i = 0; i < n; ++i) {
      StIMDTINFO d{};
      if (long r = m_access->GetKoumokuInfo(&d, i); r < 0) return r;
      char name[41];
      Put(name, l.keep + 1, d.DetailName);
      l.list->push_back({d.SubID, name});
    }
  }
  return 0;
}

// Every element of the code is copied: with duplicates the last one wins.
void ClJ080Proc::Pick(const std::vector<Choice>& list, long code, char* out, size_t size) {
  // No match leaves out untouched. GetListRow has cleared its row beforehand, so an unknown code
  // shows as empty text.
  for (const Choice& c : list)
    if (c.code == code) Put(out, size, c.name.c_str());
}

long ClJ080Proc::ReadShainList(long order, long form, const StJ080COND* cond, long* count) {
  if (!cond || !count) return -10007;
  DropGroupKeys();  // a new list: other rows, other order
  return m_access->OpenShainList(order, form, cond, count);
}
long ClJ080Proc::CountShainList(const StJ080COND* cond, long* count) { return m_access->CountShainList(cond, count); }

// There is no size argument for name: the caller's buffer has to hold sizeof s.Name bytes. A
// failed read writes neither output.
long ClJ080Proc::GetShainCode(long n, long* code, char* name) {
  if (!code || !name) return -10007;
  StSHEDINFO s{};
  if (long r = m_access->GetShainData(n, &s); r < 0) return r;
  *code = s.ShainID;
  Put(name, sizeof s.Name, s.Name);
  return 0;
}

// Reads the record of list row n, then adds the department, the leave periods and the names behind
// the codes. A failure part way leaves the row partly filled, so use it only when the result is 0.
long ClJ080Proc::GetListRow(StJ080LISTDATA* row, long n) {
  if (!row) return -10007;
  std::memset(row, 0, sizeof *row);
  const double today = TodayOle();
  StSHEDINFO s{};
  if (long r = m_access->GetShainData(n, &s); r < 0) return r;
  row->ShainCode = s.ShainID;
  Put(row->Name, s.Name);
  Put(row->Kana, s.NameKana);
  row->Fusen = s.Fusen, row->BumonID = s.BumonID, row->Post = s.Status;
  StBUMNINFO b{};
  if (long r = m_access->ReadBumonInfo(&b, s.BumonID); r < 0) return r;
  Put(row->Bumon, *b.DeptName ? b.DeptName : b.DeptPrintName);
  // Looks at the first two entries alone and stops at the first match, unlike Pick, which runs
  // through the whole list.
  for (size_t i = 0; i < 2 && i < m_sex.size(); ++i)
    if (m_sex[i].code == s.Sex) {
      Put(row->Sex, m_sex[i].name);
      break;
    }
  Put(row->Hire, m_conv.Date(s.NyushaYMD));
  // Excluded periods: the leave entries that reduce the service.
  std::vector<StJ080RIREKI> leave;
  // Each leave row takes three consecutive elements, in the order the items are asked for: start,
  // return, code. Row 1 is therefore at 3, 4 and 5.
  long rows = m_access->ReadRirekiInfo4(s.ShainID, 1055, 1055020, 1055030, 1055040, &leave);
  if (rows < 0) return rows;
  double base = 0;
  long total = 0;
  for (long i = 0; i < rows; ++i) {
    const StJ080RIREKI& start = leave[3 * i];
    const StJ080RIREKI& back = leave[3 * i + 1];
    // A row with code 2 or without a start date neither adds days nor sets the base.
    if (leave[3 * i + 2].Code == 2 || Empty(start.Date)) continue;
    if (Empty(base)) base = start.Date;
    // The end is exclusive, so a leave still open runs to tomorrow and today is counted: one begun
    // today gives 1 day.
    double end = Empty(back.Date) ? AddDays(today, 1) : back.Date;
    // The return day itself is not counted: 1 April to 11 April gives 10. A return before the
    // start adds nothing.
    long days = static_cast<long>(std::lround(wp::DateToLinear(end) - wp::DateToLinear(start.Date)));
    if (days > 0) total += days;
  }
  if (!Empty(base)) {
    // Kept as the screen has always done: 1 January of the base year, or
    // of the next year when the base year has a 29 February.
    wp::DateParts p{};
    wp::DateToParts(base, &p);
    DATE feb29 = 0;
    // Whether 29 February can be converted serves as the leap-year test. A base in 2023 becomes 1
    // January 2023, one in 2024 becomes 1 January 2025.
    bool leap = wp::PartsToDate(p.year, 2, 29, 0, 0, 0, &feb29);
    wp::PartsToDate(leap ? p.year + 1 : p.year, 1, 1, 0, 0, 0, &base);
  }
  Put(row->Jogai, ClGyomuMgr::GetKinzokuStr2(base, total - 1, 1, 0));
  if (!Empty(s.NyushaYMD)) Put(row->Kinzoku, ClGyomuMgr::GetKinzokuStr(s.NyushaYMD, s.TaishokuYMD, total));
  Put(row->Birth, m_conv.Date(s.BirthYMD));
  Put(row->Age, ClGyomuMgr::GetAgeStr2(s.BirthYMD));
  Pick(m_type, s.KinmuType, row->ShainType, sizeof row->ShainType);  // 社員区分, not the payroll type
  Put(row->Retire, m_conv.Date(s.TaishokuYMD));
  Put(row->RetireReason, s.TaishokuReson);
  Put(row->Mobile, s.PortableTel);
  Put(row->Mail, s.MailAddress1);
  Put(row->MobileMail, s.MailAddress2);
  Put(row->Biko, s.Biko);
  Put(row->Birthplace, s.SyushinName);
  Pick(m_groups, s.WorkGroupID, row->WorkGroup, sizeof row->WorkGroup);
  Put(row->Saiyou, m_conv.Date(s.SaiyouYMD));
  Pick(m_saiyou, s.SaiyouType, row->SaiyouKind, sizeof row->SaiyouKind);
  Pick(m_marry, s.MarryType, row->Marry, sizeof row->Marry);
  Pick(m_setai, s.SetaiNushi, row->SetaiNushi, sizeof row->SetaiNushi);
  Pick(m_kokuseki, s.KokusekiType, row->Kokuseki, sizeof row->Kokuseki);
  Put(row->Haken, s.TempManage);
  return 0;
}

// Here and in the forwarders below, a null output pointer is refused with -10007 before the access
// object is called.
long ClJ080Proc::OpenRirekiInfo(long code, long* count) {
  return count ? m_access->OpenRirekiInfo(code, count) : -10007;
}
long ClJ080Proc::FindRirekiInfo(StJ080RIREKI* rec, long count, long item) {
  return rec ? m_access->FindRirekiInfo(rec, count, item) : -10007;
}
long ClJ080Proc::OpenSinfInfo(long* count) { return count ? m_access->OpenSinfInfo(count) : -10007; }
long ClJ080Proc::GetSinfInfo(StSINFINFO* rec, long row) { return rec ? m_access->GetSinfInfo(rec, row) : -10007; }
// The form number is shifted to the access object's numbering: form 0 asks for 101, form 1 for
// 102.
long ClJ080Proc::OpenSdetInfo(long form, long* count) {
  return count ? m_access->OpenSdetInfo(form + 101, count) : -10007;
}
long ClJ080Proc::GetSdetInfo(StJ080SDET* rec, long row) { return rec ? m_access->GetSdetInfo(rec, row) : -10007; }

// ---- print

long ClJ080Proc::GroupKey(long n, long form, int32_t* key) {
  // Both keys are stored at the first read, so asking for the other form later needs no second
  // one. The slot is the list row, not the position in the selection. Slots that the resize skips
  // over stay unknown and are read when asked for; a negative n is read but not kept.
  const bool kept = n >= 0 && static_cast<size_t>(n) < m_keys.size();
  Keys k = kept ? m_keys[n] : Keys{};
  if (!k.known) {
    StSHEDINFO s{};
    if (long r = m_access->GetShainData(n, &s); r < 0) return r;
    k = {true, s.BumonID, s.Status};
    if (n >= 0) {
      if (!kept) m_keys.resize(static_cast<size_t>(n) + 1);
      m_keys[n] = k;
    }
  }
  *key = form == 1 ? k.dept : k.post;
  return 0;
}

// The keys depend on the open list, the cursor also on the selection and the form. Neither records
// what it was built for, so both have to be dropped when one of these changes.
void ClJ080Proc::DropGroupKeys() {
  m_keys.clear();
  m_cursor = Cursor{};
}

long ClJ080Proc::SetMaxPage(long form, long rows, const StJ080PRNINFO* prn, long* pages) {
  if (!prn || !pages) return -10007;
  (void)rows;
  m_lines = prn->Selected;
  DropGroupKeys();
  // Rounds up: 11 employees fill 1 page, 12 need 2. With nothing selected, (0 - 1) / 11 is 0, so
  // one page remains.
  if (form == 0) {
    *pages = (m_lines - 1) / kForm0Lines + 1;
    return 0;
  }
  // Group changes from the records' department ids or posts, which the
  // list rows copy; kept for the pages.
  long changes = 0;
  int32_t last = 0;
  for (long i = 0; i < prn->Selected; ++i) {
    int32_t key = 0;
    if (long r = GroupKey(prn->Index[i], form, &key); r < 0) return r;
    // Neighbours are compared, so a group that returns later in the selection counts again, just
    // as Step closes it again.
    if (i > 0 && key != last) ++changes;
    last = key;
  }
  // One total per change, plus three: the last group's total, the blank line and the last line. 60
  // employees in 3 unbroken groups give 60 + 2 + 3 = 65 lines, and 64 / 31 + 1 = 3 pages. The sum
  // has to agree with the lines Step produces, or the final lines would miss their page.
  m_lines += changes + 3;
  *pages = (m_lines - 1) / kGroupLines + 1;
  return 0;
}

// Produces one printed line per call and moves the cursor past it. kind is 0 for an employee (n is
// set), 1 for a group total (groupCount is set), 2 for the blank line, 3 for the last line and -1
// when nothing is left. Groups of 2 and 1 employees give 0, 0, 1, 0, 1, 2, 3, -1.
long ClJ080Proc::Step(Cursor* c, long form, const StJ080PRNINFO* prn, long* kind, long* n, long* groupCount) {
  for (;;) {
    switch (c->phase) {
      case 0: {
        // Reached after the last group's total, or at once for an empty selection, which then
        // gives just the blank line and the last line.
        if (c->pos >= prn->Selected) {
          c->phase = 2;
          continue;
        }
        *kind = 0;
        *n = prn->Index[c->pos];
        ++c->inGroup;
        // Looks one employee ahead: the group ends at the end of the selection or when the next
        // key differs, so its total can follow directly.
        bool ends = c->pos + 1 >= prn->Selected;
        if (!ends) {
          int32_t a = 0, b = 0;
          if (long r = GroupKey(*n, form, &a); r < 0) return r;
          if (long r = GroupKey(prn->Index[c->pos + 1], form, &b); r < 0) return r;
          ends = a != b;
        }
        ++c->pos;
        if (ends) c->phase = 1;
        return 0;
      }
      case 1:
        *kind = 1;
        *groupCount = c->inGroup;
        c->inGroup = 0;
        c->phase = 0;
        return 0;
      case 2: c->phase = 3, *kind = 2; return 0;
      case 3: c->phase = 4, *kind = 3; return 0;
      default: *kind = -1; return 0;
    }
  }
}

// line is the place on the page and goes into the object names; n is the list row to read.
long ClJ080Proc::Line(Page* out, long line, long n, long form, const StJ080PRNINFO* prn) {
  StJ080LISTDATA row{};
  if (long r = GetListRow(&row, n); r < 0) return r;
  long values = 0;
  if (long r = m_access->OpenRirekiInfo(row.ShainCode, &values); r < 0) return r;
  // An item that is not found prints blank instead of failing the page.
  auto history = [&](long item) -> std::string {
    StJ080RIREKI v{};
    if (values <= 0 || m_access->FindRirekiInfo(&v, values, item) < 0) return "";
    return std::string(v.Text, strnlen(v.Text, sizeof v.Text));
  };
  char code[16];
  std::snprintf(code, sizeof code, "%06d", row.ShainCode);
  std::string f[20] = {"", code, row.Name, row.Bumon, history(1045030), row.Sex, row.Hire, row.Kinzoku, row.Birth,
                       row.Age, row.Retire};
  if (form == 0) {
    f[11] = row.ShainType, f[12] = history(1010010), f[13] = history(1010015), f[14] = history(1010020);
    f[15] = history(1010035), f[16] = history(1010045), f[17] = history(1010040), f[18] = row.Mail;
    f[19] = row.MobileMail;
  }
  // On the group forms fields 11 and 12 stay empty for employees, because MakePage uses them for
  // the totals.
  const long fields = form == 0 ? 19 : 12;
  for (long k = 1; k <= fields; ++k) {
    // One flag per print field; a field without a flag prints.
    const bool on = !prn->Flags || k > prn->Columns2 || prn->Flags[k - 1] != 0;
    char name[16];
    std::snprintf(name, sizeof name, "D%ld%03ld", k, line);
    out->emplace_back(name, on ? f[k] : std::string());
  }
  return 0;
}

long ClJ080Proc::MakePage(long page, long rows, const StJ080PRNINFO* prn, long pages, long form, Page* out) {
  (void)rows;
  if (!prn || !out) return -10007;
  out->clear();
  // Pages count from 1, and pages should be what SetMaxPage gave for the same selection and form.
  if (page < 1 || page > pages) {
    ClMsgMgr::Instance()->SetDtlMsg("ページ番号が不正です。");
    return -10450;
  }
  char comp[81] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(comp); r < 0) return r;
  char date[16];
  // The Date object receives m_gengou as digits, not a date.
  std::snprintf(date, sizeof date, "%d", m_gengou);
  out->emplace_back("Title", "");
  out->emplace_back("CompanyName", comp);
  out->emplace_back("Page", "");
  out->emplace_back("Date", date);
  if (form == 0) {
    for (long j = 1; j <= kForm0Lines; ++j) {
      // Page 2 starts at position 11 of the selection; Index then leads from the position to the
      // list row.
      long pos = (page - 1) * kForm0Lines + j - 1;
      if (pos >= prn->Selected) break;
      if (long r = Line(out, j, prn->Index[pos], form, prn); r < 0) return r;
    }
    return 0;
  }
  // Pages in order continue from where the last one stopped; any other
  // page replays the sequence up to its first line.
  if (m_cursor.page != page) {
    m_cursor = Cursor{};
    long kind = 0, n = 0, count = 0;
    for (long skip = (page - 1) * kGroupLines; skip > 0; --skip) {
      if (long r = Step(&m_cursor, form, prn, &kind, &n, &count); r < 0) return r;
      if (kind < 0) break;
    }
  }
  // Form 1, grouped by department, shows its totals in field 11; the form grouped by post uses
  // field 12.
  const long field = form == 1 ? 11 : 12;
  for (long j = 1; j <= kGroupLines; ++j) {
    long kind = 0, n = 0, count = 0;
    if (long r = Step(&m_cursor, form, prn, &kind, &n, &count); r < 0) return r;
    if (kind < 0) break;
    if (kind == 0) {
      if (long r = Line(out, j, n, form, prn); r < 0) return r;
      continue;
    }
    char text[48] = {};
    // Kind 2 matches neither test, so text stays empty and twelve blank objects make the spacer
    // line.
    if (kind == 1) std::snprintf(text, sizeof text, "小計：%6ld名", count);
    if (kind == 3) std::snprintf(text, sizeof text, "総社員数：%6d名", prn->Selected);
    for (long k = 1; k <= 12; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "D%ld%03ld", k, j);
      out->emplace_back(name, k == field ? text : "");
    }
  }
  m_cursor.page = page + 1;
  return 0;
}

void ClJ080Proc::SetFormData(long page, long rows, const StJ080PRNINFO* prn, long pages, long form) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  Page objs;
  try {
    if (long r = MakePage(page, rows, prn, pages, form, &objs); r < 0) {
      // With -10450 the detail set by MakePage is kept. Other failures have theirs cleared, and
      // the print manager is given -10450 either way.
      if (r != -10450) ClMsgMgr::Instance()->SetDtlMsg("");
      pm->SetErrCode(-10450);
      return;
    }
    std::vector<StOBJINFO> o(objs.size() + 1);
    for (size_t i = 0; i < objs.size(); ++i) {
      // The pointers refer to strings owned by objs, so objs must not change before the print
      // manager's call has returned.
      o[i].strName = objs[i].first.c_str();
      o[i].strValue = objs[i].second.c_str();
    }
    StFLAGINFO flags[2];
    flags[0].strName = "Frame", flags[0].nFlag = 1;
    flags[1].strName = "Data", flags[1].nFlag = 1;
    StFORMINFO f{};
    f.nFlagCount = 2;
    f.nObjCount = static_cast<int32_t>(o.size());
    f.pFlag = flags;
    f.pObj = o.data();
    pm->SetFormData(&f);
  } catch (const std::bad_alloc&) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    pm->SetErrCode(-10450);
  }
}

// ---- text export

long ClJ080Proc::WriteTextHeading(TJ080Layout* head) {
  if (!head) return -10007;
  long n = 0;
  if (long r = m_access->OpenRirekiMeisaiInfo(&n); r < 0) return r;
  for (long i = 0; i < head->FieldCount(); ++i) {
    const StTAFormat& f = head->GetFormat()[i];
    // Heading texts use the offsets and sizes of the layout's own format table, so a changed field
    // moves its heading with it.
    Put(head->Record() + f.offset, static_cast<size_t>(f.size), head->Name(i));
  }
  return head->Write() < 0 ? -10500 : 0;
}

long ClJ080Proc::FillBody(TJ080Layout* body, long n) {
  StJ080LISTDATA row{};
  if (long r = GetListRow(&row, n); r < 0) return r;
  long count = 0;
  if (long r = m_access->OpenRirekiInfo2(row.ShainCode, &count); r < 0) return r;
  if (count != 383) {
    // Read by row number: a set of another size would shift the columns.
    char d[96];
    std::snprintf(d, sizeof d, "CreateRirekiInfo2: %ld rows for employee %06d, 383 expected", count, row.ShainCode);
    ClMsgMgr::Instance()->SetDtlMsg(d);
    return -10500;
  }
  std::vector<StJ080RIREKI> v(383);
  for (long i = 0; i < 383; ++i)
    if (long r = m_access->GetRirekiInfo(&v[i], i); r < 0) return r;
  // For a kJ080List field, arg in the body table is an index into this array: 0 is Name, 23 is
  // Haken. Reordering it would move values into other columns.
  const char* const texts[] = {row.Name,       row.Kana,     row.Sex,          row.Birth,      row.Age,
                               row.Bumon,      row.WorkGroup, row.ShainType,   row.Hire,       row.Saiyou,
                               row.Kinzoku,    row.Retire,   row.Jogai,        row.RetireReason, row.SaiyouKind,
                               row.Mobile,     row.Mail,     row.MobileMail,   row.Marry,      row.SetaiNushi,
                               row.Kokuseki,   row.Birthplace, row.Biko,       row.Haken};
  StSPICINFO face{}, map{};
  if (long r = m_access->ReadSpictData(&face, row.ShainCode, 1005140); r < 0) return r;
  if (long r = m_access->ReadSpictData(&map, row.ShainCode, 1010055); r < 0) return r;
  StJ080RIREKI school{};
  if (long r = m_access->ReadRirekiInfo3(row.ShainCode, 1015, 1015025, 1015020, 2, &school); r < 0) return r;
  // The same record buffer serves each employee in turn, so it is cleared to keep the previous
  // one's values from showing through.
  std::memset(body->Record(), 0, kJ080BodySize);
  const J080BodyField* fields = J080BodyFields();
  for (long i = 0; i < kJ080Fields; ++i) {
    const J080BodyField& bf = fields[i];
    const StTAFormat& f = body->GetFormat()[i];
    char* at = body->Record() + f.offset;
    // arg is a row of v for the history sources alone. List fields use it as an index into texts
    // and special ones as a case number, so val stays null for both.
    const StJ080RIREKI* val = bf.source != kJ080List && bf.source != kJ080Special ? &v[bf.arg] : nullptr;
    std::string text;
    switch (bf.source) {
      case kJ080List:
        // A negative arg marks the employee code. Numbers are copied as raw bytes and continue
        // past the Put at the end, which writes text.
        if (bf.arg < 0) {
          int32_t code = row.ShainCode;
          std::memcpy(at, &code, sizeof code);
          continue;
        }
        text = texts[bf.arg];
        break;
      case kJ080Text: text.assign(val->Text, strnlen(val->Text, sizeof val->Text)); break;
      case kJ080Date: text = m_conv.Date(val->Date); break;
      case kJ080Ym: {
        long ymd = ClJ080Conv::Ymd(val->Date);
        // 20240315 / 100 gives 202403; no date gives 0 and so an empty text.
        text = ymd ? m_conv.YearMonth(ymd / 100) : "";
        break;
      }
      case kJ080Year: text = m_conv.Date(val->Date).substr(0, 4); break;
      case kJ080Code: std::memcpy(at, &val->Code, sizeof val->Code); continue;
      case kJ080Amount: std::memcpy(at, &val->Amount, sizeof val->Amount); continue;
      case kJ080Special:
        switch (bf.arg) {
          case 0: text.assign(school.Text, strnlen(school.Text, sizeof school.Text)); break;
          case 1: text.assign(face.ImagePath, strnlen(face.ImagePath, sizeof face.ImagePath)); break;
          // A value outside 0 to 4 exports as empty text instead of reading past kFusen.
          case 2: text = row.Fusen >= 0 && row.Fusen <= 4 ? kFusen[row.Fusen] : ""; break;
          case 3: text.assign(map.ImagePath, strnlen(map.ImagePath, sizeof map.ImagePath)); break;
          case 4: text.assign(map.ImageBiko, strnlen(map.ImageBiko, sizeof map.ImageBiko)); break;
          case 5: text.assign(map.ImageURL, strnlen(map.ImageURL, sizeof map.ImageURL)); break;
          case 6: text = ClGyomuMgr::GetAgeStr2(v[70].Date); break;
          case 7: {
            // Counted like the leave rows in GetListRow, with tomorrow as the end when there is no
            // return date. 1 April to 11 April is 10 days, passed on as 9.
            const double start = v[114].Date;
            if (Empty(start)) break;
            const double back = Empty(v[116].Date) ? AddDays(TodayOle(), 1) : v[116].Date;
            long days = static_cast<long>(std::lround(wp::DateToLinear(back) - wp::DateToLinear(start)));
            text = ClGyomuMgr::GetKinzokuStr2(start, days - 1, 1, 0);
            break;
          }
          default: break;
        }
        break;
    }
    // Takes the smaller of the layout's field size and the table's length plus one for the
    // terminator, so a long text cannot run into the next field.
    Put(at, static_cast<size_t>(std::min<long>(f.size, bf.length + 1)), text.c_str());
  }
  return 0;
}

// Reads rows 0 to count - 1 of the open list, so count must not exceed what ReadShainList
// returned. The first employee that fails ends the export.
long ClJ080Proc::WriteTextBody(TJ080Layout* body, long count) {
  if (!body) return -10007;
  for (long n = 0; n < count; ++n) {
    if (long r = FillBody(body, n); r < 0) return r;
    if (body->Write() < 0) return -10500;
  }
  return 0;
}

long ClJ080Proc::WriteText(TJ080Layout* head, TJ080Layout* body, TJ080Layout* total, long kind, const char* path,
                           long count, CWnd* owner, const char* title) {
  if (!head || !body || !total) return -10007;
  // The progress shows over the window that asked (none in a batch).
  ClScaleDlg scale(16, nullptr);
  std::string t = title ? title : "";
  if (owner) {
    scale.StartScale(owner, t.c_str(), "テキスト出力中...", 0, "中断");
    scale.DispScaleMsg((t + "　テキスト出力中...").c_str());
  }
  // Each return after the progress has started goes through here, otherwise the progress window
  // would be left open.
  auto done = [&](long r) {
    if (owner) scale.EndScale();
    return r;
  };
  std::memset(head->Record(), 0, kJ080HeadSize);
  std::memset(body->Record(), 0, kJ080BodySize);
  std::memset(total->Record(), 0, kJ080TotalSize);
  ClTextFile file;
  ClTextClipboard clip;
  // A non-zero kind selects the clipboard, and path is then ignored.
  ClTextTarget* target = kind ? static_cast<ClTextTarget*>(&clip) : &file;
  // The layouts' Write calls name no target, so all three have to be attached before the first of
  // them.
  if (target->Attach(head) < 0 || target->Attach(body) < 0 || target->Attach(total) < 0) return done(-10500);
  if ((kind ? clip.Open(ClTextClipboard::modeWrite) : file.Open(path ? path : "", ClTextFile::modeNew)) < 0)
    return done(-10500);
  long r = WriteTextHeading(head);
  if (r >= 0) r = WriteTextBody(body, count);
  if (r >= 0) {
    char text[48];
    std::snprintf(text, sizeof text, "総社員数：%ld人", count);
    Put(total->Record(), kJ080TotalSize, text);
    if (total->Write() < 0) r = -10500;
  }
  // A failed heading skips the body, and a failed body skips the total line. The target is then
  // aborted instead of closed, and the first error code is returned.
  if (r < 0) {
    target->Abort();
    return done(r);
  }
  if (target->Close() < 0) return done(-10500);
  return done(0);
}
