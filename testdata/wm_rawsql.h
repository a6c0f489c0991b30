// A statement the engine runs as it comes, past a connection's check of one
// statement at a time: a trigger's body holds several.
#pragma once

#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "db/procs.h"

namespace wmtest {

// 0, or the data access's error, on connection 1.
inline long RawSql(const std::string& sql) {
  static std::string pending;
  pending = sql;
  wpdb::Procedure p;
  p.name = "test_sp_raw_sql";
  p.native = [](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) { ctx.Exec(pending); };
  wpdb::RegisterProcedure(p);
  ClDataAcr acr;
  return acr.CallSQLWrite(1, "{call test_sp_raw_sql}", 0);
}

// Every insert, update and delete of `table` refused until AllowWrites: a
// write failing in the engine itself, on either engine.
inline long RefuseWrites(const std::string& table) {
  for (const char* op : {"INSERT", "UPDATE", "DELETE"})
    if (long r = RawSql("CREATE TRIGGER wm_refuse_" + table + "_" + op + " BEFORE " + op + " ON " + table +
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END"))
      return r;
  return 0;
}
inline long AllowWrites(const std::string& table) {
  for (const char* op : {"INSERT", "UPDATE", "DELETE"})
    if (long r = RawSql("DROP TRIGGER wm_refuse_" + table + "_" + op)) return r;
  return 0;
}

}  // namespace wmtest
