// The calendar menu's document and its calls of the calendar procedures.
#include "cmenu/ClCMenuDoc.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "TblDef.h"
#include "_CLoginMgr.h"
#include "cmenu/CMenuCatalogue.h"
#include "db/zamdb.h"
#include "gdi/afxgdi.h"
#include "procs/CMenuProcs.h"
#include "win/clock.h"
#include "win/cstring.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wlib/conv.h"

// Turns the calendar menu's requests into stored procedure calls and keeps the results for the two
// panes that share this document. A call is written as text into m_sql and run through ClDataAcr;
// the rows land in m_colours, in one of the schedule vectors or in the caller's record. Colours
// live in the management database and schedules in the company database, so the panes check
// m_companyOpen before they ask for schedules. The background brush is built from m_colours[1] and
// must be remade after that colour changes. Function names, commands and bitmaps come from the
// catalogue lookup instead.
IMPLEMENT_DYNCREATE(ClCMenuDoc, CDocument)

namespace {
constexpr long kCMenuSchedules = 1;  // company database
constexpr long kCMenuColours = 0;    // management database

// Local time to the second; the milliseconds are dropped.
DATE CMenuNow() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  DATE d = 0;
  wp::PartsToDate(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, &d);
  return d;
}

// The row's 25 arguments with the date given.
void CMenuRowCall(char* out, size_t size, const char* proc, const StSCDLTINFO& r, DATE date) {
  char when[wp::kSqlDateTimeSize] = {};
  wp::FormatSqlDateTime(date, when);
  // Sized for a name made up entirely of quotes, where each byte doubles, plus the terminator.
  char quoted[2 * sizeof r.ScheduleName + 1] = {};
  CConv().SingleQuartForm(quoted, r.ScheduleName);
  std::string s = "{call " + std::string(proc) + "( " + std::to_string(r.No) + ", '" + when + "', '" + quoted + "'";
  // Empty slots are sent as 0, because the argument list is positional: number, date, name, 20
  // slots, mode and month-day give the 25.
  const auto slots = cmenu::FunctionSlots(&r);
  for (int i = 0; i < 20; ++i) s += ", " + std::to_string(slots[i]);
  s += ", " + std::to_string(r.UseMode) + ", " + std::to_string(r.MonthDay) + " )}";
  std::snprintf(out, size, "%s", s.c_str());
}
}  // namespace

// The procedures are registered first because Initialize already calls one of them to read the
// colours.
ClCMenuDoc::ClCMenuDoc() {
  CMenuRegisterProcedures();
  Initialize();
}

ClCMenuDoc::~ClCMenuDoc() { Terminate(); }

BOOL ClCMenuDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

// Returns 0 after showing the error when the colours cannot be read. The document then has no
// brush and counts as having no company open, so StaticColours answers 0. The constructor does not
// look at the result.
int ClCMenuDoc::Initialize() {
  m_pList = nullptr;
  m_pView = nullptr;
  m_companyOpen = 0;
  std::memset(m_buttonMap, 0, sizeof m_buttonMap);
  m_all.clear();
  m_month.clear();
  m_asNeeded.clear();
  long r = GetKSDLTInfo();
  if (r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(nullptr, r, 0, "");
    return 0;
  }
  // No company open is the login manager's -1: the calendar then only
  // offers its colours.
  long company = 0;
  if (_CLoginMgr::Instance()->GetCurrentData(&company) >= 0 && company > 0) m_companyOpen = 1;
  // Needs the colours read above; the brush copies m_colours[1] at this moment.
  RemakeBackBrush();
  return 1;
}

// The brush pointer is cleared after the delete, so a second call does no harm. The two pane
// pointers are not owned here and are left alone.
int ClCMenuDoc::Terminate() {
  m_all.clear();
  m_month.clear();
  m_asNeeded.clear();
  delete m_pBackBrush;
  m_pBackBrush = nullptr;
  return 1;
}

// A brush does not follow the array, so this has to run after each change of m_colours[1];
// otherwise static controls keep the old background while FillBack already paints the new one.
void ClCMenuDoc::RemakeBackBrush() {
  delete m_pBackBrush;
  m_pBackBrush = new CBrush(static_cast<COLORREF>(m_colours[1]));
}

void ClCMenuDoc::FillBack(HDC dc) const {
  RECT clip{};
  ::GetClipBox(dc, &clip);
  CDC::FromHandle(dc)->FillSolidRect(&clip, static_cast<COLORREF>(m_colours[1]));
}

LRESULT ClCMenuDoc::StaticColours(HDC dc) const {
  // A result of 0 lets the caller fall back to the default handling of the message.
  if (!m_pBackBrush) return 0;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetBkColor(dc, static_cast<COLORREF>(m_colours[1]));
  ::SetTextColor(dc, static_cast<COLORREF>(m_colours[0]));
  return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_pBackBrush->GetSafeHandle()));
}

// Scaling keeps the sign of lfHeight and cuts towards zero: -12 at factor 1.3 gives -15. If the
// control has no font of its own, the height stays 0, which is the system's default height. The
// control does not take over the font, so the caller must keep the object as long as the control
// uses it. The result is null only for a null control.
CFont* ClCMenuDoc::SetBoldFont(CWnd* control, double factor) {
  if (!control) return nullptr;
  LOGFONT lf{};
  if (CFont* f = control->GetFont()) f->GetLogFont(&lf);
  lf.lfHeight = static_cast<LONG>(lf.lfHeight * factor);
  lf.lfWeight = FW_BOLD;
  auto* font = new CFont;
  if (font->CreateFontIndirect(&lf)) control->SetFont(font);
  return font;
}

long ClCMenuDoc::GetKSDLTInfo() {
  // Cleared first, so a missing row counts as success with nine zero colours.
  std::memset(m_colours, 0, sizeof m_colours);
  std::snprintf(m_sql, sizeof m_sql, "{call kwen_sp_CMENU_GetKSDLT}");
  ZAMBINDINFO bind[9];
  for (int i = 0; i < 9; ++i) bind[i] = {0, DBTYPE_I4, 4};
  ClDataAcr::SetBindInfo(bind, 9);
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(kCMenuColours, m_sql, bind, 9, 9 * 8, &rows);
  if (r < 0) return r;
  if (rows > 0) {
    // One row is copied straight over the array, so the column order of the procedure fixes the
    // meaning of each index.
    r = acr.GetRecordData(sizeof m_colours, reinterpret_cast<char*>(m_colours), 1);
    if (r < 0) return r;
  }
  return 0;
}

// The colours go out in array order, the same order in which GetKSDLTInfo reads them back.
long ClCMenuDoc::UpdateKSDLT() {
  std::snprintf(m_sql, sizeof m_sql,
                "{call kwen_sp_CMENU_UpdateKSDLT( %d, %d, %d, %d, %d, %d, %d, %d, %d )}", m_colours[0], m_colours[1],
                m_colours[2], m_colours[3], m_colours[4], m_colours[5], m_colours[6], m_colours[7], m_colours[8]);
  long r = ClDataAcr().CallSQLWrite(kCMenuColours, m_sql, 1);
  return r < 0 ? r : 0;
}

// Shared reader for the schedule queries. The statement is copied to m_sql, where LastStatement
// finds it. *count is written only when rows were fetched, which is why callers set it to 0
// beforehand.
long ClCMenuDoc::ReadRows(const char* sql, std::vector<StSCDLTINFO>* into, long* count) {
  std::snprintf(m_sql, sizeof m_sql, "%s", sql);
  const dacr::TableDef& t = dacr::TableOf<StSCDLTINFO>();
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(kCMenuSchedules, m_sql, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(),
                               &rows);
  // Emptied before the error check, so after a failure the caller holds an empty list and not the
  // rows of an earlier query.
  if (into) into->clear();
  if (r < 0) return r;
  if (rows <= 0) return 0;
  // Rows are fetched into a local vector and moved out on success, so a fetch that fails midway
  // leaves nothing half filled behind.
  std::vector<StSCDLTINFO> got(static_cast<size_t>(rows));
  std::memset(got.data(), 0, got.size() * sizeof(StSCDLTINFO));
  r = acr.GetRecordData(sizeof(StSCDLTINFO), reinterpret_cast<char*>(got.data()), rows);
  if (r < 0) return r;
  if (into) *into = std::move(got);
  if (count) *count = rows;
  return 0;
}

long ClCMenuDoc::GetSCDLTInfo(long* count) {
  *count = 0;
  return ReadRows("{call kwen_sp_CMENU_GetSCDLT}", &m_all, count);
}

long ClCMenuDoc::GetSCDLTSerchInfoM(long* count, int month) {
  *count = 0;
  char sql[96];
  std::snprintf(sql, sizeof sql, "{call kwen_sp_CMENU_SerchM_SCDLT( %d )}", month);
  return ReadRows(sql, &m_month, count);
}

long ClCMenuDoc::GetSCDLTSerchInfoZ(long* count) {
  *count = 0;
  return ReadRows("{call kwen_sp_CMENU_SerchZ_SCDLT}", &m_asNeeded, count);
}

// A number without a row is no error: the result is 0, the record stays zeroed and *count stays 0.
long ClCMenuDoc::GetSCDLTInfoNo(StSCDLTINFO* record, long* count, int number) {
  std::memset(record, 0, sizeof *record);
  *count = 0;
  char sql[96];
  std::snprintf(sql, sizeof sql, "{call kwen_sp_CMENU_SelectCDLT( %d )}", number);
  std::vector<StSCDLTINFO> rows;
  long r = ReadRows(sql, &rows, count);
  if (r >= 0 && !rows.empty()) *record = rows[0];
  return r;
}

// The record itself gets both stamps, but one date is sent, as the procedure takes a single date
// argument.
long ClCMenuDoc::InsertSCDLT(StSCDLTINFO* record) {
  record->CreateYMD = record->UpdateYMD = CMenuNow();
  CMenuRowCall(m_sql, sizeof m_sql, "kwen_sp_CMENU_InsertSCDLT", *record, record->CreateYMD);
  long r = ClDataAcr().CallSQLWrite(kCMenuSchedules, m_sql, 1);
  return r < 0 ? r : 0;
}

// CreateYMD is neither changed nor sent.
long ClCMenuDoc::UpdateSCDLT(StSCDLTINFO* record) {
  record->UpdateYMD = CMenuNow();
  CMenuRowCall(m_sql, sizeof m_sql, "kwen_sp_CMENU_UpdateSCDLT", *record, record->UpdateYMD);
  long r = ClDataAcr().CallSQLWrite(kCMenuSchedules, m_sql, 1);
  return r < 0 ? r : 0;
}

long ClCMenuDoc::DeleteSCDLT(int number) {
  std::snprintf(m_sql, sizeof m_sql, "{call kwen_sp_CMENU_DeleteSCDLT( %d )}", number);
  long r = ClDataAcr().CallSQLWrite(kCMenuSchedules, m_sql, 1);
  return r < 0 ? r : 0;
}

namespace {
// The number of rows a check procedure returns.
long CMenuRowCount(char* sql, long* count) {
  *count = 0;
  ZAMBINDINFO b[1] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(kCMenuSchedules, sql, b, 1, 8, &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}
}  // namespace

long ClCMenuDoc::CheckSCDLT_No(int number, long* count) {
  std::snprintf(m_sql, sizeof m_sql, "{call kwen_sp_CMENU_Serch_SCDLT_No( %d )}", number);
  return CMenuRowCount(m_sql, count);
}

// Month 99 has its own procedure. Code 9915 divides to 99 and calls the one ending in 2; 1231
// divides to 12 and calls the one ending in 1.
long ClCMenuDoc::CheckSCDLT_mmdd(int number, int monthDay, long* count) {
  std::snprintf(m_sql, sizeof m_sql, "{call kwen_sp_CMENU_SerchYyMm_SCDLT%d( %d, %d )}", monthDay / 100 == 99 ? 2 : 1,
                number, monthDay);
  return CMenuRowCount(m_sql, count);
}

namespace {
// The schedule numbers in the order the procedure returns them (ascending).
long CMenuNumbers(char* sql, size_t size, std::vector<int32_t>* out) {
  std::snprintf(sql, size, "{call kwen_sp_CMenu_GetGroupID}");
  ZAMBINDINFO b[1] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(kCMenuSchedules, sql, b, 1, 8, &rows);
  if (r < 0) return r;
  // Sized to the row count before the fetch writes into it; a count of 0 or less gives an empty
  // list.
  out->assign(static_cast<size_t>(rows > 0 ? rows : 0), 0);
  if (rows > 0) {
    r = acr.GetRecordData(sizeof(int32_t), reinterpret_cast<char*>(out->data()), rows);
    if (r < 0) return r;
  }
  return 0;
}
}  // namespace

// The caller's array must hold `count` entries. A different number of rows gives -10031 before
// anything is written to it.
long ClCMenuDoc::GetSCDLTNo(StCMenu_ALLDATA* numbers, long count) {
  std::vector<int32_t> got;
  if (long r = CMenuNumbers(m_sql, sizeof m_sql, &got); r < 0) return r;
  if (static_cast<long>(got.size()) != count) return -10031;
  for (size_t i = 0; i < got.size(); ++i) numbers[i].number = got[i];
  return 0;
}

// *found is set to 1 on success and otherwise left untouched, so the caller must preset it to 0.
// Having no free number still returns 0.
long ClCMenuDoc::GetDispCode(char* numberText, int* found) {
  // The numbers in one read: a count read before them could disagree with
  // them when another workstation saves in between.
  std::vector<int32_t> used;
  if (long r = CMenuNumbers(m_sql, sizeof m_sql, &used); r < 0) return r;
  int next = cmenu::NextFreeNumber(used);
  if (next > 0) {
    // The limit of 3 is two digits and the terminator.
    std::snprintf(numberText, 3, "%d", next);
    *found = 1;
  }
  return 0;
}

// Returns 1 when the number is in the catalogue. For an unknown number the name is empty and the
// result 0.
int ClCMenuDoc::GetNotoName(UINT number, CString* name, int joinLines) {
  name->Empty();
  const cmenu::StCMenuNoto* n = cmenu::FindNoto(static_cast<long>(number));
  if (!n) return 0;
  *name = joinLines == 1 ? cmenu::OneLineName(n->name).c_str() : n->name;
  return 1;
}

int ClCMenuDoc::GetNotoMsgno(UINT number, WORD* commandId) {
  *commandId = 0;
  const cmenu::StCMenuNoto* n = cmenu::FindNoto(static_cast<long>(number));
  if (!n) return 0;
  *commandId = n->command;
  return 1;
}

int ClCMenuDoc::GetNotoRcID(UINT number, UINT* bitmapId) {
  *bitmapId = 0;
  const cmenu::StCMenuNoto* n = cmenu::FindNoto(static_cast<long>(number));
  if (!n) return 0;
  *bitmapId = static_cast<UINT>(n->bitmap);
  return 1;
}
