// Period moves on the company database: the current group's pay counter
// and the company's latest pay month, in one transaction.
#include "ClGetsuji.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace {
constexpr long kGetsujiBadArg = -10007;
constexpr long kProgram = -10070;

long GetsujiFail(long code, const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return code;
}

// The current group's pay month, or a negative code.
long CurrentGroup(long* group, long* ym) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, "select PCNTT_GroupId, PCNTT_CurrentPayYM from PCNTT where PCNTT_SelectFlag = 1",
                               bind, 2, sizeof bind, &rows);
  if (r < 0) return r;
  if (rows < 1) return GetsujiFail(kProgram, "給与カウンターに選択中の支給グループが設定されていません。");
  int32_t row[2] = {0, 0};
  if ((r = acr.GetRecordData(sizeof row, reinterpret_cast<char*>(row), 1)) < 0) return r;
  *group = row[0];
  *ym = row[1];
  return 0;
}
// Every pay group's counter row.
long Groups(std::vector<StPCNTINFO>* out) {
  const dacr::TableDef& def = dacr::TableOf<StPCNTINFO>();
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, "{call kwen_sp_MAIN_GetPCNTT}", const_cast<ZAMBINDINFO*>(def.bind), def.columnCount,
                                   def.BindBytes(), &rows);
      r < 0)
    return r;
  out->assign(static_cast<size_t>(rows), StPCNTINFO{});
  if (rows > 0)
    if (long r = acr.GetRecordData(sizeof(StPCNTINFO), reinterpret_cast<char*>(out->data()), rows); r < 0) return r;
  return 0;
}

// The calendars of `year` that are missing, made from each group's
// pay-date settings; inside the caller's transaction.
long AddCalendars(long year) {
  std::vector<StPCNTINFO> groups;
  if (long r = Groups(&groups)) return r;
  double now = COleDateTime::GetCurrentTime().m_dt;
  for (const StPCNTINFO& g : groups) {
    StPCLDINFO cal{};
    long rows = 0;
    if (long r = ClTblAcr::Instance()->GetPcldInfo(&cal, g.GroupId, year, &rows); r < 0) return r;
    if (rows > 0) continue;
    ClGyomuMgr::MakePayCalendar(g, year, now, &cal);
    if (long r = ClTblAcr::Instance()->InsertPcldInfo(&cal, 0); r < 0) return r;
  }
  return 0;
}

// The current group's counter on pay month `ym`, its dates from the
// calendar of that year.
long MoveCounter(long group, long ym) {
  ClTblAcr* t = ClTblAcr::Instance();
  StPCLDINFO cal{};
  StPCNTINFO cnt{};
  long rows = 0;
  if (long r = t->GetPcldInfo(&cal, group, ym / 100, &rows); r < 0) return r;
  if (rows <= 0) return GetsujiFail(kProgram, "給与カレンダーが作成できませんでした。");
  if (long r = t->GetPcntInfo(&cnt, group, &rows); r < 0) return r;
  if (rows <= 0) return GetsujiFail(kProgram, "給与カウンターに選択中の支給グループが設定されていません。");
  const char* row = reinterpret_cast<const char*>(&cal);
  const size_t m = static_cast<size_t>(ym % 100 - 1);
  double closeDate = 0, payDate = 0;
  int32_t closeYM = 0, payYM = 0;
  std::memcpy(&closeDate, row + offsetof(StPCLDINFO, CloseDate1) + 8 * m, 8);
  std::memcpy(&payDate, row + offsetof(StPCLDINFO, PayDate1) + 8 * m, 8);
  std::memcpy(&closeYM, row + offsetof(StPCLDINFO, CloseYM1) + 4 * m, 4);
  std::memcpy(&payYM, row + offsetof(StPCLDINFO, PayDateYM1) + 4 * m, 4);
  cnt.CurrentPayYM = static_cast<int32_t>(ym);
  cnt.CurrentCloseDate = closeDate;
  cnt.CurrentPayDate = payDate;
  cnt.CurrentCloseYM = closeYM;
  cnt.CurrentPayDateYM = payYM;
  cnt.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
  return t->UpdatePcntInfo(&cnt, 0);
}
}  // namespace

long ClGetsuji::CreateCalendars(long year) {
  if (year < 1900 || year > 2200) return GetsujiFail(kGetsujiBadArg, "不正な年が渡されました。");
  if (long r = ClDataAcr::BeginTrans(0x10); r < 0) return r;
  long r = AddCalendars(year);
  if (r < 0) {
    ClDataAcr::RollbackTrans(0x10);
    return r;
  }
  return ClDataAcr::CommitTrans(0x10);
}

long ClGetsuji::MoveTo(long from, long to) {
  if (!ValidYM(from) || !ValidYM(to)) return GetsujiFail(kGetsujiBadArg, "不正な年月が渡されました。");
  long group = 0, current = 0;
  if (long r = CurrentGroup(&group, &current)) return r;
  // A stale combo must not move a period that another screen moved already.
  if (current != from) return GetsujiFail(kProgram, "給与処理月が変更されています。");
  if (long r = ClDataAcr::BeginTrans(0x10); r < 0) return r;
  // A year entered gets its calendars in the same step, or the company
  // could not be opened on that month.
  long r = AddCalendars(to / 100);
  if (r >= 0) r = MoveCounter(group, to);
  char sql[256];
  if (r >= 0) {
    std::snprintf(sql, sizeof sql, "update NOWDT set NOWDT_PRNowYM = %ld, NOWDT_PRNewYM = "
                  "case when NOWDT_PRNewYM < %ld then %ld else NOWDT_PRNewYM end", to, to, to);
    r = ClDataAcr().CallSQLWrite(1, sql, 0);
  }
  if (r < 0) {
    ClDataAcr::RollbackTrans(0x10);
    return r;
  }
  if ((r = ClDataAcr::CommitTrans(0x10)) < 0) return r;
  return ClGyomuMgr::Instance()->Refresh();
}

long ClGetsuji::Zengetsu(long ym) {
  if (ym % 100 == 1) return GetsujiFail(kGetsujiBadArg, "年をまたぐ月の変更は前年度への変更で行います。");
  return MoveTo(ym, PrevYM(ym));
}

long ClGetsuji::Zennendo(long ym) {
  if (ym % 100 != 1) return GetsujiFail(kGetsujiBadArg, "前年度への変更は１月からのみ行えます。");
  return MoveTo(ym, PrevYM(ym));
}

long ClGetsuji::Jigetsu(long ym, long latest) {
  (void)latest;  // the move itself raises the latest month when it passes it
  if (ym % 100 == 12) return GetsujiFail(kGetsujiBadArg, "年をまたぐ月の変更は次年度への変更で行います。");
  return MoveTo(ym, NextYM(ym));
}

long ClGetsuji::Jinendo(long ym) {
  if (ym % 100 != 12) return GetsujiFail(kGetsujiBadArg, "次年度への変更は１２月からのみ行えます。");
  return MoveTo(ym, NextYM(ym));
}

long ClGetsuji::ChangeGroup(long oldGroup, long newGroup) {
  if (oldGroup == newGroup) return 0;
  if (long r = ClDataAcr::BeginTrans(0x10); r < 0) return r;
  char sql[200];
  std::snprintf(sql, sizeof sql, "update PCNTT set PCNTT_SelectFlag = case when PCNTT_GroupId = %ld then 1 else 0 end",
                newGroup);
  long r = ClDataAcr().CallSQLWrite(1, sql, 0);
  // The new group must exist, or no group would be current.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  ClDataAcr check;
  if (r >= 0) r = check.CreateRecordset(1, "select PCNTT_GroupId from PCNTT where PCNTT_SelectFlag = 1", bind, 1, 8, &rows);
  if (r >= 0 && rows != 1) r = GetsujiFail(kGetsujiBadArg, "指定された支給グループがありません。");
  if (r < 0) {
    ClDataAcr::RollbackTrans(0x10);
    return r;
  }
  if ((r = ClDataAcr::CommitTrans(0x10)) < 0) return r;
  return ClGyomuMgr::Instance()->Refresh();
}
