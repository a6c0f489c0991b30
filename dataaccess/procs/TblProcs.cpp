// The generic table procedures, registered with the database component from
// the table descriptions: kwen_sp_DACR_Search/Insert/Update/Delete<Tt>Info
// for every table, and the readers' procedures. Values arrive as typed
// parameters; nothing of them becomes SQL text.
//
// Search returns the key's rows in column order, by primary key; Insert adds
// one row; Update rewrites the row named by the key; Delete removes the
// key's rows. A date key that arrives as NULL matches rows whose key is
// NULL. Tables without a key hold one row: Update and Delete act on that row
// only; the log LOGDT holds many, and its empty key names them all. A line
// table's lines come ordered by their line code, and its Update rewrites the
// line of the key and the line code among the values. Tables of plain
// statements have none; insert-only tables only the insert. An Update that
// matches no row fails, so the caller learns that nothing was written; a
// Delete of rows that are not there has nothing left to do and succeeds.
// Lock rewrites the key's row with its own key, which only takes its lock.
// Date-time columns are declared as such, so their text is put in the
// stored form and a date the engine cannot keep is refused.
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TblDef.h"
#include "TblSchema.h"
#include "db/procs.h"

namespace dacr {

void RegisterEmployeeProcedures();  // EmpProcs.cpp

namespace {

std::string Col(const TableDef& t, uint32_t i) { return std::string(t.table) + "_" + t.columns[i].name; }

bool IsKey(const TableDef& t, uint32_t i) { return t.columns[i].key != 0; }

std::string TblProcsSelectList(const TableDef& t) {
  std::string s;
  for (uint32_t i = 0; i < t.columnCount; ++i) s += (i ? ", " : "") + Col(t, i);
  return s;
}

// By the key, and the lines of a line table by their line code.
std::string OrderBy(const TableDef& t) {
  if (!t.keyCount) return " ORDER BY rowid";
  std::string s = " ORDER BY ";
  for (uint32_t k = 0; k < t.keyCount; ++k) s += (k ? ", " : "") + Col(t, t.keyColumns[k]);
  if (t.lineColumn >= 0) s += ", " + Col(t, static_cast<uint32_t>(t.lineColumn));
  return s;
}

// The keyless tables that hold many rows.
bool ManyRows(const TableDef& t) { return !t.keyCount && std::string_view(t.table) == "LOGDT"; }

// "c1 = ? AND c2 IS ?" over the key columns in key order; withLine adds the
// line code of a line table, so that one line is named.
std::string KeyWhere(const TableDef& t, bool withLine = false) {
  if (ManyRows(t)) return "";
  if (!t.keyCount) return " WHERE rowid = (SELECT min(rowid) FROM " + std::string(t.table) + ")";
  std::string s = " WHERE ";
  for (uint32_t k = 0; k < t.keyCount; ++k) {
    uint32_t i = t.keyColumns[k];
    s += (k ? " AND " : "") + Col(t, i) + (t.columns[i].kind == ColKind::Date ? " IS ?" : " = ?");
  }
  if (withLine && t.lineColumn >= 0) s += " AND " + Col(t, static_cast<uint32_t>(t.lineColumn)) + " = ?";
  return s;
}

std::vector<std::string> TblProcsColumnNames(const TableDef& t) {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t.columnCount; ++i) v.push_back(Col(t, i));
  return v;
}

std::vector<std::string> KeyNames(const TableDef& t) {
  std::vector<std::string> v;
  for (uint32_t k = 0; k < t.keyCount; ++k) v.push_back(t.columns[t.keyColumns[k]].name);
  return v;
}

std::vector<std::string> AllNames(const TableDef& t) {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t.columnCount; ++i) v.push_back(t.columns[i].name);
  return v;
}

// The date-time columns among `names`.
std::vector<std::string> DateNames(const TableDef& t, const std::vector<std::string>& names) {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < t.columnCount; ++i)
    if (t.columns[i].kind == ColKind::Date)
      for (const std::string& n : names)
        if (n == t.columns[i].name) v.push_back(n);
  return v;
}

std::string Name(const char* op, const TableDef& t) { return std::string("kwen_sp_DACR_") + op + t.member + "Info"; }

void RegisterTable(const TableDef* t) {
  if (t->plainSql) return;  // its statements are sent as they are
  const std::string select = "SELECT " + TblProcsSelectList(*t) + " FROM " + t->table;
  const std::string search = select + (t->keyCount ? KeyWhere(*t) : "") + OrderBy(*t);

  std::string insert = "INSERT INTO " + std::string(t->table) + " (" + TblProcsSelectList(*t) + ") VALUES (";
  for (uint32_t i = 0; i < t->columnCount; ++i) insert += i ? ", ?" : "?";
  insert += ")";

  // SET over the columns outside the key; the key's values come last.
  std::string update = "UPDATE " + std::string(t->table) + " SET ";
  bool first = true;
  for (uint32_t i = 0; i < t->columnCount; ++i) {
    if (IsKey(*t, i)) continue;
    update += (first ? "" : ", ") + Col(*t, i) + " = ?";
    first = false;
  }
  update += KeyWhere(*t, true);
  const std::string del = "DELETE FROM " + std::string(t->table) + KeyWhere(*t);

  wpdb::Procedure p;
  if (t->insertOnly) {
    p.name = Name("Insert", *t);
    p.params = AllNames(*t);
    p.native = [insert](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) { ctx.Exec(insert, args); };
    p.dates = DateNames(*t, p.params);
    wpdb::RegisterProcedure(p);
    return;
  }
  p.name = Name("Search", *t);
  p.params = KeyNames(*t);
  p.native = [t, search](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) {
    ctx.Return(TblProcsColumnNames(*t), ctx.Query(search, args));
  };
  p.dates = DateNames(*t, p.params);
  wpdb::RegisterProcedure(p);

  p = {};
  p.name = Name("Insert", *t);
  p.params = AllNames(*t);
  p.native = [insert](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) { ctx.Exec(insert, args); };
  p.dates = DateNames(*t, p.params);
  wpdb::RegisterProcedure(p);

  p = {};
  p.name = Name("Update", *t);
  p.params = AllNames(*t);
  p.native = [t, update](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) {
    std::vector<wpdb::Value> v;
    for (uint32_t i = 0; i < t->columnCount; ++i)
      if (!IsKey(*t, i)) v.push_back(args.at(i));
    for (uint32_t k = 0; k < t->keyCount; ++k) v.push_back(args.at(t->keyColumns[k]));
    if (t->lineColumn >= 0) v.push_back(args.at(static_cast<uint32_t>(t->lineColumn)));
    if (ctx.Exec(update, v) == 0) throw std::runtime_error(std::string("no row of ") + t->table + " to update");
  };
  p.dates = DateNames(*t, p.params);
  wpdb::RegisterProcedure(p);

  // Takes the row's write lock without changing it, so that the row read
  // next is the one the write of the same transaction goes over.
  std::string touch = "UPDATE " + std::string(t->table) + " SET ";
  for (uint32_t i = 0; i < t->columnCount; ++i)
    if (IsKey(*t, i) || i + 1 == t->columnCount) {
      touch += Col(*t, i) + " = " + Col(*t, i);
      break;
    }
  touch += KeyWhere(*t, true);
  p = {};
  p.name = Name("Lock", *t);
  p.params = AllNames(*t);
  p.native = [t, touch](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) {
    std::vector<wpdb::Value> v;
    for (uint32_t k = 0; k < t->keyCount; ++k) v.push_back(args.at(t->keyColumns[k]));
    if (t->lineColumn >= 0) v.push_back(args.at(static_cast<uint32_t>(t->lineColumn)));
    ctx.Exec(touch, v);
  };
  p.dates = DateNames(*t, p.params);
  wpdb::RegisterProcedure(p);

  p = {};
  p.name = Name("Delete", *t);
  p.params = KeyNames(*t);
  p.native = [del](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) { ctx.Exec(del, args); };
  p.dates = DateNames(*t, p.params);
  wpdb::RegisterProcedure(p);
}

// A reader: the table's rows selected by `where` (positional ? in order).
void RegisterReader(const char* name, const TableDef& t, std::vector<std::string> params, const std::string& where,
                    const std::string& order) {
  wpdb::Procedure p;
  p.name = name;
  p.params = std::move(params);
  const std::string sql = "SELECT " + TblProcsSelectList(t) + " FROM " + t.table + where + order;
  p.native = [&t, sql](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args) {
    ctx.Return(TblProcsColumnNames(t), ctx.Query(sql, args));
  };
  wpdb::RegisterProcedure(p);
}

void RegisterReaders() {
  const TableDef& sdbk = TableOf<StSDBKINFO>();
  const TableDef& comp = TableOf<StCOMPINFO>();
  const TableDef& nowd = TableOf<StNOWDINFO>();
  const TableDef& pcld = TableOf<StPCLDINFO>();
  const TableDef& pcnt = TableOf<StPCNTINFO>();
  const TableDef& sgrp = TableOf<StSGRPINFO>();
  const TableDef& sstd = TableOf<StSSTDINFO>();
  const TableDef& kmnk = TableOf<StKMNKINFO>();
  const TableDef& imdt = TableOf<StIMDTINFO>();
  const TableDef& gitm = TableOf<StGITMINFO>();
  RegisterReader("kwen_sp_DACR_GetSdbkInfo", sdbk, {}, "", OrderBy(sdbk));
  RegisterReader("kwen_sp_DACR_GetCompInfo", comp, {}, "", OrderBy(comp));
  RegisterReader("kwen_sp_DACR_GetNowdInfo", nowd, {}, "", OrderBy(nowd));
  RegisterReader("kwen_sp_DACR_GetPcldInfo", pcld, {"GroupId", "CurrentPayYear"},
                 " WHERE PCLDT_GroupId = ? AND PCLDT_CurrentPayYear = ?", OrderBy(pcld));
  RegisterReader("kwen_sp_DACR_GetPcntInfo", pcnt, {"GroupId"}, " WHERE PCNTT_GroupId = ?", OrderBy(pcnt));
  RegisterReader("kwen_sp_DACR_GetSgrpInfo", sgrp, {"GroupID"}, " WHERE SGRPT_GroupID = ?", OrderBy(sgrp));
  RegisterReader("kwen_sp_DACR_GetSstdInfo", sstd, {"GroupID", "StdID"},
                 " WHERE SSTDT_GroupID = ? AND SSTDT_StdID = ?", OrderBy(sstd));
  RegisterReader("kwen_sp_DACR_GetSstdListInfo", sstd, {"GroupID"}, " WHERE SSTDT_GroupID = ?", OrderBy(sstd));
  // The function code arrives as text; compare it as a number.
  RegisterReader("kwen_sp_DACR_GetKMNKTfromKinoNo", kmnk, {"KinoNo"}, " WHERE KMNKT_KinoNo = CAST(? AS INTEGER)",
                 OrderBy(kmnk));
  RegisterReader("kwen_sp_DACR_GetKMNKTfromPrintID", kmnk, {"PrintID"}, " WHERE KMNKT_PrintID = ?", OrderBy(kmnk));
  RegisterReader("kwen_sp_DACR_GetAllImdtInfo", imdt, {"ItemID"}, " WHERE IMDTT_ItemID = ?", OrderBy(imdt));
  // The menu entries of a function (the calendar menu is 1110); none is no error.
  wpdb::Procedure del;
  del.name = "kwen_sp_DACR_DeleteCalendarMenuInfo";
  del.params = {"Number"};
  del.sql = "DELETE FROM KMNKT WHERE KMNKT_KinoNo = @Number";
  wpdb::RegisterProcedure(del);
  // The group's items whose item has the item type b and pay-or-bonus kind c,
  // and, when d is not 0, the system-or-free kind d.
  RegisterReader("kwen_sp_DACR_GetGitmtWithType", gitm, {"GroupId", "ItemType", "PayBonusType", "SysFreeType"},
                 " WHERE GITMT_GroupId = ?1 AND EXISTS (SELECT 1 FROM ITEMT WHERE ITEMT_ItemID = GITMT_ItemId"
                 " AND ITEMT_ItemType = ?2 AND ITEMT_PayBonusType = ?3 AND (?4 = 0 OR ITEMT_SysFreeType = ?4))",
                 OrderBy(gitm));
  // A group's items in display order, as the tallies and the past ledgers
  // read them: item code and group flag.
  for (const char* name : {"kwen_sp_K020_ReadGroupItemInfo", "kwen_sp_K050_ReadGroupItemInfo"})
    wpdb::RegisterSqlProcedure(name, {"G"},
                               "SELECT GITMT_ItemId, GITMT_GroupItemFlag FROM GITMT WHERE GITMT_GroupId = @G ORDER BY "
                               "GITMT_ItemOrder, GITMT_ItemId");
}

}  // namespace

void RegisterTableProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    size_t n = 0;
    const TableDef* const* all = AllTables(&n);
    for (size_t i = 0; i < n; ++i) RegisterTable(all[i]);
    RegisterReaders();
    RegisterEmployeeProcedures();
  });
}

}  // namespace dacr
