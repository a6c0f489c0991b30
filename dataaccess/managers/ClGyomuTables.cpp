// The business-state manager's reads from the open company's tables: the
// period state, calendars, counters, the company row, saved dialog input,
// the work groups and their standards, through the table accessor; and the
// post change of an employee's history.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "CalcRules.h"
#include "ClDataAcr.h"
#include "ClGeneric.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSqlValue.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace {
constexpr long kNoRow = -10028;

// Stores the detail message and returns the code in one step, so a caller can return the result of
// this call directly.
long Missing(const char* table) {
  char text[96];
  std::snprintf(text, sizeof text, "%sにレコードが存在しませんでした。", table);
  ClMsgMgr::Instance()->SetDtlMsg(text);
  return kNoRow;
}
// A search's result: the row count, 0 none, or a negative code.
long Found(long r, const char* table) { return r < 0 ? r : r == 0 ? Missing(table) : 0; }

// Every row of a statement of the company database as a movable block of
// the table's records; null with count 0 when there is none.
long ReadBlock(const dacr::TableDef& t, const char* text, HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &rows);
  // No rows is a success here: the block stays null and the count 0, so callers must check the
  // count before locking the handle.
  if (r < 0 || rows < 1) return r < 0 ? r : 0;
  // The block holds rows * recordSize bytes. On success it passes to the caller, who must free it
  // with GlobalFree.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(rows) * t.recordSize);
  char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return -10000;
  }
  r = acr.GetRecordData(static_cast<long>(t.recordSize), p, rows);
  GlobalUnlock(h);
  // The outputs are set after the read has succeeded, so a failure frees the block here and leaves
  // the caller with null and 0.
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = rows;
  return 0;
}
// The rows of one standard of a group, in code order.
template <class Record>
long StdRows(const char* table, const char* code, long group, long std, HGLOBAL* block, long* count) {
  char text[200];
  // The table name is also the prefix of its columns: "STDFT" with "FractionCode" sorts by
  // STDFT_FractionCode.
  std::snprintf(text, sizeof text, "select * from %s where %s_GroupID = %ld and %s_StdID = %ld order by %s_%s", table,
                table, group, table, std, table, code);
  return ReadBlock(dacr::TableOf<Record>(), text, block, count);
}

}  // namespace

// Reads the stored row each time instead of the months kept by SetTCYM. The two months fall back
// separately, and either pointer may be null.
long ClGyomuMgr::GetTCYM(long* current, long* newest) const {
  if (long r = Open()) return r;
  StNOWDINFO now{};
  if (long r = ClTblAcr::Instance()->GetNowdInfo(&now); r < 0) return r;
  // A company that has not moved its time cards yet works on the pay month.
  if (current) *current = now.TCNowYM ? now.TCNowYM : now.PRNewYM;
  if (newest) *newest = now.TCNewYM ? now.TCNewYM : now.PRNewYM;
  return 0;
}

long ClGyomuMgr::UpdateTCYM(long current, long newest, int flag) {
  if (long r = Open()) return r;
  char text[128];
  // There is no WHERE clause, so the months are set in whatever rows NOWDT holds.
  std::snprintf(text, sizeof text, "update NOWDT set NOWDT_TCNowYM = %ld, NOWDT_TCNewYM = %ld", current, newest);
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, flag);
  // The months held in memory follow a write that returned 0; after a failed one they keep their
  // former values.
  if (r == 0) SetTCYM(current, newest);
  return r;
}

// The outputs are cleared before the company check, so a closed company also leaves a null block
// and count 0. The other block readers here keep the same order.
long ClGyomuMgr::GetStdtInfo(long group, long std, HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  char text[160];
  std::snprintf(text, sizeof text,
                "select * from STDTT where STDTT_GroupID = %ld and STDTT_StdID = %ld order by STDTT_StdTimeCode", group,
                std);
  return ReadBlock(dacr::TableOf<StSTDTINFO>(), text, block, count);
}

long ClGyomuMgr::GetPayGroupList(HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  return ReadBlock(dacr::TableOf<StPCNTINFO>(), "select * from PCNTT order by PCNTT_GroupId", block, count);
}

long ClGyomuMgr::GetShedInfoList(HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  return ReadBlock(dacr::TableOf<StSHEDINFO>(), "select * from SHEDT order by SHEDT_ShainID", block, count);
}

// BETWEEN includes both ends. When firstID is greater than lastID no row matches, which gives a
// null block, count 0 and a return of 0.
long ClGyomuMgr::GetShedInfoRange(HGLOBAL* block, long firstID, long lastID, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  char text[128];
  std::snprintf(text, sizeof text, "select * from SHEDT where SHEDT_ShainID between %ld and %ld order by SHEDT_ShainID",
                firstID, lastID);
  return ReadBlock(dacr::TableOf<StSHEDINFO>(), text, block, count);
}

long ClGyomuMgr::GetResnInfo(HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  return ReadBlock(dacr::TableOf<StRESNINFO>(), "select * from RESNT order by RESNT_ReasonID", block, count);
}

// Reloads the period state that GetNowYM, GetPayYMD and GetPayFirstYM answer from. Errors in
// reading NOWDT or PCNTT return before any setter runs, so the previous state survives them.
long ClGyomuMgr::Refresh() {
  if (long r = Open()) return r;
  StNOWDINFO now{};
  {
    // A company still being made has no period yet: nothing to read.
    ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr count;
    long n = 0;
    if (long r = count.CreateRecordset(1, "select 1 from NOWDT", one, 1, 8, &n); r < 0) return r;
    if (n == 0) {
      SetNowYM(0, 0);
      SetPayYMD(0, 0, 0);
      return 0;
    }
  }
  long r = ClTblAcr::Instance()->GetNowdInfo(&now);
  if (r < 0) return r;
  // The current group and its month; a company without one keeps no period.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  // If several groups carry the select flag, the first row returned is taken, as one record is
  // read.
  r = acr.CreateRecordset(1, "select PCNTT_GroupId, PCNTT_CurrentPayYM from PCNTT where PCNTT_SelectFlag = 1", bind, 2,
                          sizeof bind, &rows);
  if (r < 0) return r;
  int32_t row[2] = {0, 0};
  // Without a selected group the array keeps its zeros, and group, month and pay day are all
  // stored as 0.
  if (rows > 0 && (r = acr.GetRecordData(sizeof row, reinterpret_cast<char*>(row), 1)) < 0) return r;
  SetNowYM(now.PRNewYM, now.StandardYM);
  long day = 0;
  if (rows > 0) {
    StPCLDINFO cal{};
    long n = 0;
    // The calendar is kept by year, so the month is split: 202404 / 100 gives the year 2024 and
    // 202404 % 100 the month 4. A failed or empty calendar read is not an error of Refresh; the
    // pay day is then 0.
    if (GetPcldInfo(&cal, row[0], row[1] / 100, &n) == 0 && n > 0) day = CalendarPayDay(cal, row[1] % 100);
  }
  SetPayYMD(row[0], row[1], day);
  return 0;
}

// Answers from the value Refresh() or SetNowYM() stored last, without reading the database.
long ClGyomuMgr::GetPayFirstYM(long* ym, int) const {
  if (!ym) return -10007;
  if (long r = Open()) return r;
  *ym = m_first;
  return 0;
}

// A year without a calendar still returns 0, so callers that need the row must pass rows and check
// it.
long ClGyomuMgr::GetPcldInfo(StPCLDINFO* rec, long group, long year, long* rows) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  long n = 0;
  long r = ClTblAcr::Instance()->GetPcldInfo(rec, group, year, &n);
  if (rows) *rows = n;
  return r < 0 ? r : 0;
}

// A missing row is reported in two ways. With a rows pointer the call returns 0 and sets the count
// to 0; without one it returns -10008 and stores a message.
long ClGyomuMgr::GetPcntInfo(StPCNTINFO* rec, long group, long* rows) const {
  if (!rec) return -10007;
  if (rows) *rows = 0;
  if (long r = Open()) return r;
  long n = 0;
  // Read into a local record first, so the caller's record stays untouched unless a row was found.
  StPCNTINFO found{};
  const long r = ClTblAcr::Instance()->GetPcntInfo(&found, group, &n);
  if (r < 0) return r;
  if (rows) *rows = n;
  if (n == 0) {
    if (rows) return 0;
    ClMsgMgr::Instance()->SetDtlMsg("給与カウンターにレコードが存在しませんでした。");
    return -10008;
  }
  *rec = found;
  return 0;
}

long ClGyomuMgr::GetPayPastYear(long* year) const {
  if (!year) return -10007;
  *year = 0;
  if (long r = Open()) return r;
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  // MIN over an empty table is NULL, which COALESCE turns into 0; the year is then 0, meaning
  // there is no past pay. Otherwise 201904 / 100 gives 2019.
  long r = acr.CreateRecordset(1, "select coalesce(min(PHEDT_PayYM), 0) from PHEDT", one, 1, sizeof one, &rows);
  if (r < 0) return r;
  int32_t ym = 0;
  if (rows > 0 && (r = acr.GetRecordData(sizeof ym, reinterpret_cast<char*>(&ym), 1)) < 0) return r;
  *year = ym / 100;
  return 0;
}

// Gives the earlier of the first pay year and the first bonus year, or 0 when neither table has
// rows.
long ClGyomuMgr::GetPayBonusPastYear(long* year) const {
  if (!year) return -10007;
  *year = 0;
  if (long r = Open()) return r;
  ZAMBINDINFO two[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1,
                               "select coalesce((select min(PHEDT_PayYM) from PHEDT), 0), "
                               "coalesce((select min(BHEDT_ShoriYearCount) from BHEDT), 0)",
                               two, 2, sizeof two, &rows);
  if (r < 0) return r;
  // A year of 0 means that side has no rows, so it must not win as the smaller one. First keys
  // 201804 and 201701 give 2018 and 2017, so the result is 2017; with 0 for the bonus it is 2018.
  int32_t got[2] = {};
  if (rows > 0 && (r = acr.GetRecordData(sizeof got, reinterpret_cast<char*>(got), 1)) < 0) return r;
  // Both keys begin with the year: a pay month yyyymm, a payment yyyy and its round.
  const long pay = got[0] / 100, bonus = got[1] / 100;
  *year = pay && bonus ? (pay < bonus ? pay : bonus) : pay ? pay : bonus;
  return 0;
}

long ClGyomuMgr::GetCompInfo(StCOMPINFO* rec) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  return ClTblAcr::Instance()->GetCompInfo(rec);
}

// The row itself stays: its title is emptied, its SikyuYMD set to NULL, and its update time taken
// from the database's clock.
long ClGyomuMgr::UpdateClearPrifInfo(long kind, int flag) const {
  if (long r = Open()) return r;
  char sql[160];
  std::snprintf(sql, sizeof sql,
                "UPDATE PRIFT SET PRIFT_Title = '', PRIFT_SikyuYMD = NULL, PRIFT_UpdateYMD = GetDate() WHERE "
                "PRIFT_Kbn = %ld",
                kind);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, sql, flag);
}

// A missing counter row is an error here, -10028 with a message, while GetLatestBonusYC reads the
// same row and treats its absence as a normal 0.
long ClGyomuMgr::GetBcntInfo(StBCNTINFO* rec) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  return Found(ClTblAcr::Instance()->SearchBcntInfo(rec), "賞与カウンター");
}

long ClGyomuMgr::GetLatestBonusYC(long* yearCount) const {
  if (!yearCount) return -10007;
  *yearCount = 0;
  if (long r = Open()) return r;
  StBCNTINFO c{};
  const long found = ClTblAcr::Instance()->SearchBcntInfo(&c);
  if (found < 0) return found;
  if (found > 0) *yearCount = c.CurrentBonusCount;
  return 0;
}

long ClGyomuMgr::GetBhedInfo(StBHEDINFO* rec, long yearCount, long employee, long* count) const {
  if (!rec || !count) return -10007;
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  if (long r = Open()) return r;
  // The search takes its key from the record, so the key fields are filled after the clearing
  // above, which would wipe them.
  rec->ShoriYearCount = static_cast<int32_t>(yearCount), rec->ShainID = static_cast<int32_t>(employee);
  const long found = ClTblAcr::Instance()->SearchBhedInfo(rec);
  if (found < 0) return found;
  // Clears the key fields again, so that a miss does not leave a record that looks like a row of
  // this employee.
  if (found == 0) std::memset(rec, 0, sizeof *rec);
  *count = found;
  return 0;
}

namespace {
// One item row by its key (period, employee, item code): cleared when missing.
template <class Record, class Search>
long GyomuItemRow(Record* rec, long period, long employee, const char* item, long* count, Search search) {
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  // An item code longer than the field is cut to fit, and the search then runs on the shortened
  // code.
  std::snprintf(rec->ItemId, sizeof rec->ItemId, "%s", item);
  rec->ShainId = static_cast<int32_t>(employee);
  // The callback writes the period into the record before searching, because pay rows keep it in
  // PayYM and bonus rows in ShoriYearCount.
  const long found = search(rec, period);
  if (found < 0) return found;
  if (found == 0) std::memset(rec, 0, sizeof *rec);
  *count = found;
  return 0;
}
}  // namespace

// The record and count are cleared inside GyomuItemRow, after the company check, so with a closed
// company they keep what the caller had in them.
long ClGyomuMgr::GetPskjInfo(StPSKJINFO* rec, long month, long employee, const char* item, long* count) const {
  if (!rec || !item || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuItemRow(rec, month, employee, item, count, [](StPSKJINFO* p, long period) {
    p->PayYM = static_cast<int32_t>(period);
    return ClTblAcr::Instance()->SearchPskjInfo(p);
  });
}

long ClGyomuMgr::GetBskjInfo(StBSKJINFO* rec, long yearCount, long employee, const char* item, long* count) const {
  if (!rec || !item || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuItemRow(rec, yearCount, employee, item, count, [](StBSKJINFO* p, long period) {
    p->ShoriYearCount = static_cast<int32_t>(period);
    return ClTblAcr::Instance()->SearchBskjInfo(p);
  });
}

// Use this form when the year's calendar must exist: a miss returns -10028 with a message. The
// form with a found pointer returns 0 for a miss.
long ClGyomuMgr::GetBcldInfo(StBCLDINFO* rec, long year) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  rec->ShoriYear = static_cast<int32_t>(year);
  return Found(ClTblAcr::Instance()->SearchBcldInfo(rec), "賞与カレンダー");
}

long ClGyomuMgr::GetBcldInfo(StBCLDINFO* rec, long year, long* found) const {
  if (!rec) return -10007;
  if (found) *found = 0;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  rec->ShoriYear = static_cast<int32_t>(year);
  const long r = ClTblAcr::Instance()->SearchBcldInfo(rec);
  if (r < 0) return r;
  // Set to 1 or 0. As the return value is 0 either way, a caller that passes null for found cannot
  // tell a hit from a miss by it.
  if (found) *found = r > 0;
  return 0;
}

// Does not check for an open company and may return null, so callers such as GetBumonShortName
// test both themselves.
ClGeneric* ClGyomuMgr::GetGenericObject() const { return ClTblAcr::Instance()->GetGenericObject(); }

long ClGyomuMgr::GetBumonShortName(long dept, char* name) const {
  if (!name) return -10007;
  // Emptied before the checks that follow, so a closed company or an absent generic object leaves
  // a valid empty text.
  name[0] = '\0';
  if (long r = Open()) return r;
  ClGeneric* g = GetGenericObject();
  if (!g) return -10100;
  return g->GetBumonShortName(dept, name);
}

long ClGyomuMgr::GetNcntInfo(StNCNTINFO* rec) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  return Found(ClTblAcr::Instance()->SearchNcntInfo(rec), "年末調整カウンター");
}

// A pair of code and branch with nothing saved is an error with a message here; the overload with
// a rows pointer reports it as 0 rows and returns 0.
long ClGyomuMgr::GetDlgitInfo(long code, long branch, StDLGIINFO* rec) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  rec->KinoNo = static_cast<int32_t>(code);
  rec->Eda = static_cast<int32_t>(branch);
  return Found(ClTblAcr::Instance()->SearchDlgiInfo(rec), "ダイアログ入力値");
}

long ClGyomuMgr::GetDlgitInfo(long code, long branch, StDLGIINFO* rec, long* rows) const {
  if (!rec || !rows) return -10007;
  *rows = 0;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  rec->KinoNo = static_cast<int32_t>(code);
  rec->Eda = static_cast<int32_t>(branch);
  long r = ClTblAcr::Instance()->SearchDlgiInfo(rec);
  if (r < 0) return r;
  *rows = r > 0 ? 1 : 0;
  return 0;
}

// Saves the text under code and branch, inserting or updating according to what the search finds.
// The unnamed third argument has no effect.
long ClGyomuMgr::UpdateDlgit(long code, long branch, long, const char* text, int flag) {
  if (!text) return -10007;
  if (long r = Open()) return r;
  StDLGIINFO rec{};
  rec.KinoNo = static_cast<int32_t>(code);
  rec.Eda = static_cast<int32_t>(branch);
  ClTblAcr* t = ClTblAcr::Instance();
  long found = t->SearchDlgiInfo(&rec);
  if (found < 0) return found;
  // Filled in after the search, which uses the same record for its result. Text longer than
  // SaveData is cut.
  std::snprintf(rec.SaveData, sizeof rec.SaveData, "%s", text);
  COleDateTime now = COleDateTime::GetCurrentTime();
  rec.UpdateYMD = now.m_dt;
  // The creation time is set for a new row alone; an update sends back the record the search
  // worked on, with new text and update time.
  if (found == 0) {
    rec.CreateYMD = now.m_dt;
    return t->InsertDlgiInfo(&rec, flag);
  }
  return t->UpdateDlgiInfo(&rec, flag);
}

long ClGyomuMgr::DeleteDlgitInfo(long code, long branch, int flag) {
  if (long r = Open()) return r;
  StDLGIINFO rec{};
  rec.KinoNo = static_cast<int32_t>(code);
  rec.Eda = static_cast<int32_t>(branch);
  const long r = ClTblAcr::Instance()->DeleteDlgiInfo(&rec, flag);
  // Positive results are folded to 0, so the caller cannot learn from this call whether a row was
  // there.
  return r < 0 ? r : 0;
}

// The record is both input and output: its PrintID is the key and the row found is written over
// it. No open company is needed.
long ClGyomuMgr::GetPrintMenuInfo(StKMNKINFO* rec) const {
  if (!rec) return -10007;
  // One byte longer than the field and zeroed, because a PrintID that fills its field has no
  // terminator of its own.
  char id[sizeof rec->PrintID + 1] = {};
  std::memcpy(id, rec->PrintID, sizeof rec->PrintID);
  const long r = ClTblAcr::Instance()->GetKMNKTfromPrintID(id, rec);
  // The accessor's -10102 is taken here as a menu row that does not exist, although Open() uses
  // the same number for no open company. It is therefore turned into -10028 with a message.
  return r == -10102 ? Missing("メニュー") : r;
}

long ClGyomuMgr::UpdatePrintMenuInfo(const StKMNKINFO* rec, int flag) {
  if (!rec) return -10007;
  StKMNKINFO now{};
  std::memcpy(now.PrintID, rec->PrintID, sizeof now.PrintID);
  // Read to make sure the row exists: an unknown PrintID returns its error before anything is
  // written. The record read here supplies no value for the update.
  if (long r = GetPrintMenuInfo(&now)) return r;
  char id[sizeof rec->PrintID + 1] = {};
  std::memcpy(id, rec->PrintID, sizeof rec->PrintID);
  const CString text = "update KMNKT set KMNKT_Value20 = " + CString(ClSqlValue(static_cast<int32_t>(rec->Value20))) +
                       " where KMNKT_PrintID = " + CString(ClSqlValue(id));
  ClDataAcr acr;
  // Goes to database 0, whereas the company tables in these methods are written through database
  // 1.
  return acr.CallSQLWrite(0, text, flag);
}

// ---- work groups and the post change of an employee

long ClGyomuMgr::GetSgrpInfo(long group, StSGRPINFO* rec) const {
  if (!rec) return -10007;
  if (long r = Open()) return r;
  std::memset(rec, 0, sizeof *rec);
  long rows = 0;
  long r = ClTblAcr::Instance()->GetSgrpInfo(rec, group, &rows);
  if (r < 0) return r;
  // A missing group has its own code, -31008, and stores no detail message, unlike the lookups
  // that go through Found().
  return rows > 0 ? 0 : -31008;
}

long ClGyomuMgr::GetSstdInfo(long group, HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  char text[160];
  std::snprintf(text, sizeof text, "select * from SSTDT where SSTDT_GroupID = %ld order by SSTDT_StdID", group);
  return ReadBlock(dacr::TableOf<StSSTDINFO>(), text, block, count);
}

long ClGyomuMgr::GetStdfInfo(long group, long std, HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  return StdRows<StSTDFINFO>("STDFT", "FractionCode", group, std, block, count);
}

long ClGyomuMgr::GetStdsInfo(long group, long std, HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  return StdRows<StSTDSINFO>("STDST", "SumConditionCode", group, std, block, count);
}

// Fetches the row with the latest GCALT_CalYMD. An empty table is not an error: the record stays
// zeroed, rows is 0 and the call returns 0.
long ClGyomuMgr::GetLargeGcalData(StGCALINFO* rec, long* rows) const {
  if (!rec || !rows) return -10007;
  std::memset(rec, 0, sizeof *rec);
  *rows = 0;
  if (long r = Open()) return r;
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, "select * from GCALT order by GCALT_CalYMD desc limit 1",
                               const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
  if (r < 0) return r;
  if (n > 0 && (r = acr.GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), 0)) < 0) return r;
  *rows = n > 0 ? 1 : 0;
  return 0;
}

// Writes the history rows for the new post first and then the status in SHEDT. No transaction is
// opened here, so after a failure midway, undoing the earlier writes depends on one held by the
// caller.
long ClGyomuMgr::UpdateHistory(const StSHEDINFO* before, const StSHEDINFO* after) {
  if (!before || !after) return -10007;
  if (long r = Open()) return r;
  const long shain = after->ShainID;
  ClTblAcr* t = ClTblAcr::Instance();
  // The post change is a new assignment row: a copy of the latest one
  // with the new post's code and name and today as its 発令日, or such a
  // row alone when there is none.
  const long last = t->GetHistoryMaxOrder(shain, 1045);
  if (last < 0) return last;
  // The new row gets order last + 1, so 999 is the highest order that can be given out and a full
  // history is refused before any write.
  if (last >= 999) return -10674;
  StYAKUINFO post{};
  // Status 0 means no post. The lookup is skipped and the zeroed record supplies an empty post
  // name.
  if (after->Status != 0) {
    long found = 0;
    if (long r = GetYakuInfo(&post, after->Status, &found); r < 0) return r;
  }
  // The whole part of the date value is the day and the fraction the time, so 45292.75 becomes
  // 45292.
  const double today = std::floor(COleDateTime::GetCurrentTime().m_dt);
  HGLOBAL h = nullptr;
  long n = 0;
  // Without an earlier assignment h stays null and n 0. The copy loop then does nothing, and the
  // loop after it writes the two items.
  if (last > 0)
    if (long r = t->GetOneSsimInfo(&h, &n, shain, 1045, last); r < 0) return r;
  long rc = t->GenerateHistory(shain, 1045, last + 1, 0);
  auto* rows = h ? static_cast<StSSIMINFO*>(GlobalLock(h)) : nullptr;
  bool posted = false, dated = false;
  // Both loops below write through this function. It recognises the post and date items by
  // DiscreteNo, fills in their new values and notes that they were handled; other items pass
  // through with their old values.
  auto put = [&](StSSIMINFO& row) {
    if (row.DiscreteNo == 1045030) {
      row.CodeValue1 = after->Status;
      std::snprintf(row.TextValue1, sizeof row.TextValue1, "%s", post.YakuName);
      posted = true;
    } else if (row.DiscreteNo == 1045015) {
      row.DateValue1 = today;
      dated = true;
    }
    return t->UpdateHistory(&row, 0);
  };
  for (long i = 0; i < n && rc >= 0; ++i) {
    StSSIMINFO row = rows[i];
    // Changes the copy, not the block, so the item is written under the new order and the earlier
    // assignment keeps its own rows.
    row.DispOrder = static_cast<int32_t>(last + 1);
    rc = put(row);
  }
  if (h) {
    GlobalUnlock(h);
    GlobalFree(h);
  }
  // Adds the items the copied assignment lacked. Sub-item 30 gives 1045000 + 30 = 1045030, the
  // number put() looks for, so the new row gets its post there; 15 gives 1045015 and the date.
  for (long sub : {30L, 15L}) {
    if (rc < 0 || (sub == 30 ? posted : dated)) continue;
    StSSIMINFO row{};
    row.ShainID = static_cast<int32_t>(shain);
    row.HistoryID = 1045;
    row.SubID = static_cast<int32_t>(sub);
    row.DiscreteNo = static_cast<int32_t>(1045000 + sub);
    row.DispOrder = static_cast<int32_t>(last + 1);
    rc = put(row);
  }
  // The employee's current status is changed after all history rows are written, so a history
  // error leaves SHEDT as it was.
  if (rc < 0) return rc;
  char text[128];
  std::snprintf(text, sizeof text, "update SHEDT set SHEDT_Status = %d where SHEDT_ShainID = %ld",
                static_cast<int>(after->Status), shain);
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, 0);
  return r < 0 ? r : 0;
}

// On success with rows the caller owns an array made with new[] and must release it with delete[].
// With no table or no rows the pointer is null, the count 0 and the result 0.
long ClGyomuMgr::GetLgdtInfo(StLGDTINFO** rows, long* count) {
  if (!rows || !count) return -10007;
  *rows = nullptr;
  *count = 0;
  if (long r = Open(); r < 0) return r;
  ClDataAcr acr;
  long n = 0;
  // The table is optional in a company database: without it there is no row.
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  long r = acr.CreateRecordset(1, "select count(*) from sysobjects where name = 'LGDT' and type = 'U'", one, 1, sizeof one, &n);
  int32_t tables = 0;
  if (r >= 0 && n > 0) r = acr.GetRecordData(4, reinterpret_cast<char*>(&tables), 1);
  if (r < 0 || tables == 0) return r < 0 ? r : 0;
  // The rows are read straight into StLGDTINFO, so these offsets and sizes must match its layout:
  // a 4-byte day at 0 and 41 bytes of text at 4.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 41}};
  n = 0;
  r = acr.CreateRecordset(1,
                               "select LGDT_RecordDay, LGDT_FunctionName from LGDT "
                               "order by LGDT_RecordDay, LGDT_RecordTime, LGDT_DATT_No",
                               bind, 2, sizeof bind, &n);
  if (r < 0 || n < 1) return r < 0 ? r : 0;
  auto* out = new StLGDTINFO[n]();
  r = acr.GetRecordData(sizeof(StLGDTINFO), reinterpret_cast<char*>(out), n);
  if (r < 0) {
    delete[] out;
    return r;
  }
  *rows = out;
  *count = n;
  return 0;
}

// Kinds 0 and 1 use the health table, 2 and 3 the pension table, as of the given date. The grade
// pointer is required, the standard pointer optional, and no open company is needed.
long ClGyomuMgr::GetHHG(long kind, int64_t remuneration, long yyyymmdd, long* grade, int64_t* standard) const {
  if (grade) *grade = 0;
  if (standard) *standard = 0;
  if (kind < 0 || kind > 3 || !grade) return -10007;
  // The published tables the calculation library carries: one copy of them.
  calc::Grade g;
  // A failed lookup leaves both outputs at 0 and returns the code used for missing rows, but
  // without storing a message.
  if (calc::StandardMonthly(kind < 2 ? "health" : "pension", static_cast<int32_t>(yyyymmdd), remuneration, &g) !=
      calc::kCalcOk)
    return -10028;
  *grade = g.grade;
  if (standard) *standard = g.amount;
  return 0;
}
