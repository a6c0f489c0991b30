// Employee-code change, the overtime row deletions and the part-timer rule
// of the business manager: plain statements on the company database, the tables and their
// employee columns taken from the table descriptions.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "TblDef.h"

namespace {

// Matches the description's code, not its table name. ChangeShainCode leaves these three tables
// out, so their rows keep the old employee code.
bool Overtime(const dacr::TableDef& t) {
  return !std::strcmp(t.code, "SZAN") || !std::strcmp(t.code, "PZAN") || !std::strcmp(t.code, "TMES");
}

long Write(const char* text) {
  ClDataAcr acr;
  return acr.CallSQLWrite(1, text, 0);
}

// The table name doubles as the column prefix, so this fits tables whose employee column is called
// <table>_ShainID.
long Delete(const char* table, long code, int flag) {
  char t[160];
  std::snprintf(t, sizeof t, "DELETE FROM %s WHERE %s_ShainID = %ld", table, table, code);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, t, flag);
}

}  // namespace

// The column name is pasted into the text as it stands, so it must resolve in the statement that
// surrounds the EXISTS.
std::string ClGyomuMgr::PartTimerSql(const char* kinmuTypeColumn) {
  return std::string("EXISTS (SELECT 1 FROM IMDTT pt WHERE pt.IMDTT_ItemID = 1001 AND pt.IMDTT_SubID = ") +
         kinmuTypeColumn + " AND pt.IMDTT_DetailValue1 = 2)";
}

// A selector of 0 or NULL lets every row through, 1 keeps part-timers and 2 keeps the others;
// another value matches no row. Both arguments must be non-null, since strings are built from
// them.
std::string ClGyomuMgr::PartTimeFilterSql(const char* kinmuTypeColumn, const char* selector) {
  const std::string s = selector, rule = PartTimerSql(kinmuTypeColumn);
  return "(COALESCE(" + s + ", 0) = 0 OR (" + s + " = 1 AND " + rule + ") OR (" + s + " = 2 AND NOT " + rule + "))";
}

// Codes must lie in 1 to 999999, and equal codes succeed without a write. Flag 1 wraps all updates
// in one transaction; with another flag none is opened here, so undoing a partial change is up to
// the caller.
long ClGyomuMgr::ChangeShainCode(long oldCode, long newCode, int flag) {
  if (oldCode <= 0 || newCode <= 0 || oldCode > 999999 || newCode > 999999) return -10007;
  if (oldCode == newCode) return 0;
  const bool own = flag == 1;
  if (own)
    if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  size_t n = 0;
  const dacr::TableDef* const* all = dacr::AllTables(&n);
  long r = 0;
  for (size_t i = 0; i < n && r >= 0; ++i) {
    const dacr::TableDef& t = *all[i];
    if (t.selector != 1 || Overtime(t)) continue;
    for (uint32_t c = 0; c < t.columnCount && r >= 0; ++c) {
      // The comparison ignores case, but the statement uses the spelling of the description.
      if (strcasecmp(t.columns[c].name, "ShainID") != 0) continue;
      char sql[256];
      std::snprintf(sql, sizeof sql, "UPDATE %s SET %s_%s = %ld WHERE %s_%s = %ld", t.table, t.table, t.columns[c].name,
                    newCode, t.table, t.columns[c].name, oldCode);
      // A negative result ends both loops, so no later table is touched after a failure.
      r = Write(sql);
    }
  }
  if (own) {
    if (r >= 0) r = ClDataAcr::CommitTrans(16);
    // Also reached when the commit itself fails; r keeps the code that caused the rollback.
    if (r < 0) ClDataAcr::RollbackTrans(16);
  }
  return r < 0 ? r : 0;
}

long ClGyomuMgr::DeleteSzanInfo(long code, int flag) { return Delete("SZANT", code, flag); }
long ClGyomuMgr::DeletePzanInfo(long code, int flag) { return Delete("PZANT", code, flag); }
long ClGyomuMgr::DeleteTmesInfo(long code, int flag) { return Delete("TMEST", code, flag); }
