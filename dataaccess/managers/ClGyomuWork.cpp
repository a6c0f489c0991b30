// The business-state manager's attendance members: departments and the
// employee count for the staff lists, the previous pay month of the
// transfer, and the making of missing time-card day rows and totals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "db/sqltext.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "win/globalmem.h"

namespace {

long Ymd(DATE v) { return wp::DateToYmdOr(v, 0); }

// Every row of a statement as records of the table.
template <class Record>
long GyomuWorkRows(const char* text, std::vector<Record>* out) {
  const dacr::TableDef& t = dacr::TableOf<Record>();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
  if (r < 0) return r;
  out->assign(static_cast<size_t>(n), Record{});
  if (n > 0 && (r = acr.GetRecordData(static_cast<long>(sizeof(Record)), reinterpret_cast<char*>(out->data()), n)) < 0)
    return r;
  return 0;
}

struct DayStd {
  int32_t id;
  char name[21];
};

// Standards by day from a calendar or duty statement's rows.
template <class Record>
// The day is read by a function: a member pointer into the packed record
// would load a misaligned date.
long Standards(const char* text, DATE (*day)(const Record&), std::map<long, DayStd>* out) {
  std::vector<Record> rows;
  if (long r = GyomuWorkRows(text, &rows)) return r;
  for (const Record& row : rows) {
    DayStd s{row.StdID, {}};
    std::memcpy(s.name, row.StdName, sizeof s.name);
    (*out)[Ymd(day(row))] = s;
  }
  return 0;
}

long MakeDays(long shainId, long from, long to, int flag, bool duty) {
  StSHEDINFO shed{};
  shed.ShainID = static_cast<int32_t>(shainId);
  long r = ClTblAcr::Instance()->SearchShedInfo(&shed);
  if (r < 0) return r;
  if (r == 0) return -10361;
  char fromText[wp::kSqlDateTimeSize], toText[wp::kSqlDateTimeSize], text[256];
  if (!wp::FormatSqlDateTime(wp::YmdToDate(from), fromText) || !wp::FormatSqlDateTime(wp::YmdToDate(to), toText)) return -10007;
  std::map<long, DayStd> stds;
  std::snprintf(text, sizeof text,
                "select * from GCALT where GCALT_GroupID = %d and GCALT_CalYMD between '%s' and '%s'",
                shed.WorkGroupID, fromText, toText);
  if ((r = Standards<StGCALINFO>(text, [](const StGCALINFO& g) -> DATE { return g.CalYMD; }, &stds))) return r;
  if (duty) {
    std::snprintf(text, sizeof text,
                  "select * from SDUTT where SDUTT_ShainID = %ld and SDUTT_DutyYMD between '%s' and '%s'", shainId,
                  fromText, toText);
    if ((r = Standards<StSDUTINFO>(text, [](const StSDUTINFO& d) -> DATE { return d.DutyYMD; }, &stds))) return r;
  }
  for (const auto& [ymd, std] : stds) {
    if (ymd < from || ymd > to) continue;
    StSKININFO day{};
    day.ShainID = static_cast<int32_t>(shainId);
    day.KinYMD = wp::YmdToDate(ymd);
    if ((r = ClTblAcr::Instance()->SearchSkinInfo(&day)) < 0) return r;
    if (r > 0) continue;
    std::memset(&day, 0, sizeof day);
    day.ShainID = static_cast<int32_t>(shainId);
    day.KinYMD = wp::YmdToDate(ymd);
    day.StdID = std.id;
    std::memcpy(day.StdName, std.name, sizeof day.StdName);
    day.GotoTime = day.LeaveTime = day.WorkTime = day.LateTime = day.LeaveBeforeTime = day.EarlyOverworkTime =
        day.LegalOverworkTime = day.UsualOverworkTime = day.NightOverworkTime = day.DutyOutTime =
            day.OverworkOutTime = day.PaidHolidayTime = day.SubstitutionHolidayTime = -1;
    day.InputType = 0;
    if ((r = ClTblAcr::Instance()->InsertSkinInfo(&day, flag)) < 0) return r;
  }
  return 0;
}

}  // namespace

long ClGyomuMgr::GetBumnInfo(StBUMNINFO* rec, long dept, long* count) const {
  if (!rec || !count) return -10007;
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  if (long r = Open()) return r;
  char text[96];
  std::snprintf(text, sizeof text, "select * from BUMNT where BUMNT_DeptCode = %ld", dept);
  std::vector<StBUMNINFO> rows;
  if (long r = GyomuWorkRows(text, &rows)) return r;
  if (!rows.empty()) *rec = rows[0];
  *count = static_cast<long>(rows.size());
  return 0;
}

long ClGyomuMgr::GetPhedInfo(StPHEDINFO* rec, long month, long employee, long* count) const {
  if (!rec || !count) return -10007;
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  if (long r = Open()) return r;
  char text[128];
  std::snprintf(text, sizeof text, "select * from PHEDT where PHEDT_PayYM = %ld and PHEDT_ShainID = %ld", month, employee);
  std::vector<StPHEDINFO> rows;
  if (long r = GyomuWorkRows(text, &rows)) return r;
  if (!rows.empty()) *rec = rows[0];
  *count = static_cast<long>(rows.size());
  return 0;
}

long ClGyomuMgr::GetGyoseikikan(std::vector<StGYOSEIKIKANDATA>* list) const {
  if (!list) return 0;
  list->clear();
  if (Open() != 0) return 0;
  std::vector<StAREAINFO> rows;
  if (GyomuWorkRows("select * from AREAT order by AREAT_KenCode, AREAT_AreaCode", &rows) != 0) return 0;
  for (const StAREAINFO& a : rows) {
    StGYOSEIKIKANDATA d{};
    // The code the filing names a municipality by: its prefecture and
    // area codes as the file's ORG1_CD spells them. The agency's short
    // codes are not in the table: none is made up.
    const std::string code = (a.KenCode < 10 ? "0" : "") + std::to_string(a.KenCode) + std::to_string(a.AreaCode);
    std::memcpy(d.Code, code.data(), std::min(code.size(), sizeof d.Code - 1));
    std::memcpy(d.Name, a.ShityosonName, std::min(sizeof a.ShityosonName, sizeof d.Name - 1));
    list->push_back(d);
  }
  return 1;
}

long ClGyomuMgr::GetPayYMKijun(long* kijun) const {
  if (!kijun) return -10007;
  *kijun = 0;
  StCOMPINFO comp{};
  if (long r = GetCompInfo(&comp)) return r < 0 ? r : 0;
  *kijun = comp.PayYMKijun;
  return 0;
}

namespace {

template <class Record>
long GyomuWorkFirst(const std::string& text, Record* rec, long* count) {
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  std::vector<Record> rows;
  if (long r = GyomuWorkRows(text.c_str(), &rows)) return r;
  if (!rows.empty()) *rec = rows[0];
  *count = static_cast<long>(rows.size());
  return 0;
}
}  // namespace

long ClGyomuMgr::GetItemInfo(StITEMINFO* rec, const char* item, long* count) const {
  if (!rec || !item || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuWorkFirst("select * from ITEMT where ITEMT_ItemID = " + wpdb::SqlLiteral(item), rec, count);
}

long ClGyomuMgr::GetGitmInfo(StGITMINFO* rec, long group, const char* item, long* count) const {
  if (!rec || !item || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuWorkFirst("select * from GITMT where GITMT_GroupId = " + std::to_string(group) +
                            " and GITMT_ItemId = " + wpdb::SqlLiteral(item) + " order by GITMT_ItemOrder",
                        rec, count);
}

long ClGyomuMgr::GetShedInfo(StSHEDINFO* rec, long shainID, long* count) const {
  if (!rec || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuWorkFirst("select * from SHEDT where SHEDT_ShainID = " + std::to_string(shainID), rec, count);
}

long ClGyomuMgr::GetNdatInfo(StNDATINFO* rec, long year, long shainID, long* count) const {
  if (!rec) return -10007;
  long n = 0;
  if (!count) count = &n;
  std::memset(rec, 0, sizeof *rec);
  *count = 0;
  if (long r = Open()) return r;
  return GyomuWorkFirst("select * from NDATT where NDATT_NenchoYY = " + std::to_string(year) +
                            " and NDATT_ShainID = " + std::to_string(shainID),
                        rec, count);
}

long ClGyomuMgr::GetTimeInfo2(StTIMEINFO* rec, long shainID, long payYM, long* count) const {
  if (!rec || !count) return -10007;
  if (long r = Open()) return r;
  return GyomuWorkFirst("select * from TIMET where TIMET_ShainID = " + std::to_string(shainID) +
                            " and TIMET_PayYM = " + std::to_string(payYM),
                        rec, count);
}

// Positions are the entries of the company's list 1014.
long ClGyomuMgr::GetYakuInfo(StYAKUINFO* rec, long code, long* count) const {
  if (!rec || !count) return -10007;
  std::memset(rec, 0, sizeof *rec);
  if (long r = Open()) return r;
  StIMDTINFO entry{};
  long r = GyomuWorkFirst("select * from IMDTT where IMDTT_ItemID = 1014 and IMDTT_SubID = " + std::to_string(code),
                          &entry, count);
  if (r == 0 && *count > 0) {
    rec->YakuCode = static_cast<int32_t>(code);
    std::memcpy(rec->YakuName, entry.DetailName, sizeof rec->YakuName);
    rec->YakuName[sizeof rec->YakuName - 1] = 0;
  }
  return r;
}

long ClGyomuMgr::GetShedCount(long* count) const {
  if (!count) return -10007;
  *count = 0;
  if (long r = Open()) return r;
  static const ZAMBINDINFO kBind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, "select count(*) from SHEDT", const_cast<ZAMBINDINFO*>(kBind), 1, 8, &n);
  if (r < 0) return r;
  int32_t c = 0;
  if (n > 0 && (r = acr.GetCacheData(4, reinterpret_cast<char*>(&c), 0)) < 0) return r;
  *count = c;
  return 0;
}

long ClGyomuMgr::ChangeYM(long* out, long ym, int) const {
  if (!out) return -10007;
  if (long r = Open()) return r;
  *out = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  return *out >= m_first && *out <= m_latest ? 1 : 0;
}

long ClGyomuMgr::CreateSkinData(long shainId, long from, long to, int flag, long) {
  if (long r = Open()) return r;
  return MakeDays(shainId, from, to, flag, false);
}

long ClGyomuMgr::CreateSkinDataFromSDUTT(long shainId, long from, long to, int flag, long) {
  if (long r = Open()) return r;
  return MakeDays(shainId, from, to, flag, true);
}

long ClGyomuMgr::CreateSkinTotalData(long shainId, long ym, long first, long last, long inputType,
                                     long totalInputType, int flag) {
  if (long r = Open()) return r;
  StSKNTINFO t{};
  t.ShainID = static_cast<int32_t>(shainId);
  t.KinYM = static_cast<int32_t>(ym);
  t.SumStartYMD = wp::YmdToDate(first);
  t.SumEndYMD = wp::YmdToDate(last);
  t.InputType = static_cast<int32_t>(inputType);
  t.TotalInputType = static_cast<int32_t>(totalInputType);
  long r = ClTblAcr::Instance()->InsertSkntInfo(&t, flag);
  return r < 0 ? r : 0;
}

long ClGyomuMgr::CheckShainInfo(long* count) const {
  if (!count) return -10007;
  *count = 0;
  if (long r = Open()) return r;
  std::vector<StSHEDINFO> rows;
  if (long r = GyomuWorkRows("select * from SHEDT", &rows)) return r;
  *count = static_cast<long>(rows.size());
  return 0;
}

namespace {
// A "%Y-%m-%d %H:%M:%S" text as a date, false when it is not one.
bool GyomuStaffTime(const char* text, DATE* out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (!text || std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  return wp::PartsToDate(y, mo, d, h, mi, s, out);
}
}  // namespace

long ClGyomuMgr::GetStaffIndexList(long group, const char* from, const char* to, HGLOBAL* block, long* count) const {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  DATE lo = 0, hi = 0;
  if (!GyomuStaffTime(from, &lo) || !GyomuStaffTime(to, &hi)) return -10007;
  if (long r = Open()) return r;
  std::vector<StSHEDINFO> rows;
  if (long r = GyomuWorkRows(("select * from SHEDT where SHEDT_GroupID = " + std::to_string(group) +
                              " order by SHEDT_ShainID").c_str(),
                             &rows))
    return r;
  // In office at some time of the range: joined by its end, not left before its start.
  std::vector<StSTAFFINDEX> staff;
  for (const StSHEDINFO& e : rows) {
    const DATE joined = e.NyushaYMD, left = e.TaishokuYMD;
    if ((joined != 0 && joined > hi) || (left != 0 && left < std::floor(lo))) continue;
    StSTAFFINDEX s{};
    s.ShainID = e.ShainID;
    s.GroupID = e.GroupID;
    std::memcpy(s.Name, e.Name, sizeof s.Name);
    s.BumonID = e.BumonID;
    s.Status = e.Status;
    staff.push_back(s);
  }
  if (staff.empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, staff.size() * sizeof(StSTAFFINDEX));
  void* p = h ? GlobalLock(h) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return -10000;
  }
  std::memcpy(p, staff.data(), staff.size() * sizeof(StSTAFFINDEX));
  GlobalUnlock(h);
  *block = h;
  *count = static_cast<long>(staff.size());
  return 0;
}
