// The layout reconcile of the upgrade: what earlier builds of this version
// named otherwise (renames keyed by the old column's presence), every
// defined table made equal to its definition (a table of other columns or
// column order, or a placeholder, rebuilt with the common columns copied
// by name; an old column holding data that maps to no column stops it),
// and the missing tables and indexes made.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeSteps.h"

namespace convupg {

namespace {

std::string ReconLower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// An earlier build's name of a column, with the column whose presence
// says the table still has that build's layout.
struct ReconRename {
  const char* table;
  const char* marker;  // old column that only the earlier layout has
  const char* from;
  const char* to;
};
// KMNKT: the old KeyCode is the access key, and Text1 held the key code.
const ReconRename kReconRenames[] = {
    {"SDETT", "Value2", "Value2", "Item"},
    {"KMNKT", "Text1", "KeyCode", "AccessKey"},
    {"KMNKT", "Text1", "Text1", "KeyCode"},
    {"KMNKT", "Text1", "Value11", "MaskFilter"},
};

struct ReconColumn {
  std::string name;  // as the engine gives it
  std::string type;
};

IZAMRecordsetPtr ReconRecordset() {
  IZAMRecordsetPtr rs;
  HRESULT hr = rs.CreateInstance(CLSID_ZAMRecordset);
  if (FAILED(hr)) _com_issue_error(hr);
  return rs;
}

std::vector<ReconColumn> ReconColumns(IZAMDatabase* db, const std::string& table) {
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}, {129, DBTYPE_STR, 65}};
  char row[194];
  std::vector<ReconColumn> out;
  IZAMRecordsetPtr rs = ReconRecordset();
  rs->Open(db, _bstr_t(("SELECT name, type FROM pragma_table_info('" + table + "')").c_str()), 4, 0, b, 2, 16,
           nullptr);
  while (std::memset(row, 0, sizeof row), rs->MoveNext(row) == S_OK) out.push_back({row, row + 129});
  rs->Close();
  return out;
}

long ReconCount(IZAMDatabase* db, const std::string& sql) {
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  int32_t v = 0;
  IZAMRecordsetPtr rs = ReconRecordset();
  rs->Open(db, _bstr_t(sql.c_str()), 4, 0, b, 1, 8, nullptr);
  HRESULT hr = rs->MoveNext(&v);
  rs->Close();
  return hr == S_OK ? v : 0;
}

std::set<std::string> ReconObjects(IZAMDatabase* db, const char* type) {
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 129}};
  char row[129];
  std::set<std::string> out;
  IZAMRecordsetPtr rs = ReconRecordset();
  rs->Open(db, _bstr_t((std::string("SELECT name FROM sysobjects WHERE type = '") + type + "'").c_str()), 4, 0, b, 1,
           8, nullptr);
  while (std::memset(row, 0, sizeof row), rs->MoveNext(row) == S_OK) out.insert(ReconLower(row));
  rs->Close();
  return out;
}

// The statements that make one table: its CREATE TABLE and its indexes.
struct ReconTable {
  std::string create;
  std::vector<std::pair<std::string, std::string>> indexes;  // name, statement
};

// The word after `lead` in a statement ("CREATE TABLE X (" -> X).
std::string ReconWordAfter(const std::string& s, const std::string& lead) {
  size_t at = s.find(lead);
  if (at == std::string::npos) return "";
  at += lead.size();
  size_t end = s.find_first_of(" (", at);
  return s.substr(at, end - at);
}

std::map<std::string, ReconTable> ReconStatements(int kind) {
  std::vector<std::string> all;
  for (const CString& s : dacr::SchemaStatements(kind)) all.emplace_back(s.GetString());
  for (const std::string& s : CoreSupplementStatements(kind)) all.push_back(s);
  std::map<std::string, ReconTable> out;
  for (const std::string& s : all) {
    if (s.rfind("CREATE TABLE ", 0) == 0) {
      out[ReconLower(ReconWordAfter(s, "CREATE TABLE "))].create = s;
    } else if (s.find(" INDEX ") != std::string::npos) {
      const std::string name = ReconWordAfter(s, " INDEX ");
      out[ReconLower(ReconWordAfter(s, " ON "))].indexes.push_back({name, s});
    }
  }
  return out;
}

// Whether any row holds something in the column (text not empty, number
// not 0).
bool ReconHoldsData(IZAMDatabase* db, const std::string& table, const ReconColumn& c) {
  const std::string t = ReconLower(c.type);
  bool number = false;
  for (const char* w : {"int", "real", "num", "dec", "double", "float", "money"})
    number = number || t.find(w) != std::string::npos;
  const bool blob = t.find("blob") != std::string::npos || t.find("bytea") != std::string::npos ||
                    t.find("image") != std::string::npos;
  std::string where = c.name + " IS NOT NULL";
  if (number) where += " AND " + c.name + " <> 0";
  else if (!blob) where += " AND " + c.name + " <> ''";
  return ReconCount(db, "SELECT COUNT(*) FROM " + table + " WHERE " + where) > 0;
}

// A defined table with other columns than its definition's: rebuilt with
// the columns of both (by name, after the renames) copied.
long ReconRebuild(IZAMDatabase* db, const dacr::TableDef& def, const ReconTable& st,
                  const std::vector<ReconColumn>& have) {
  const std::string table = def.table;
  std::set<std::string> haveNames;
  for (const ReconColumn& c : have) haveNames.insert(ReconLower(c.name));
  // New name (lower) -> the old column it takes its values from.
  std::map<std::string, std::string> source;
  for (const ReconColumn& c : have) source[ReconLower(c.name)] = c.name;
  std::map<std::string, std::string> renamed;
  for (const ReconRename& r : kReconRenames) {
    if (table != r.table || !haveNames.count(ReconLower(table + "_" + r.marker))) continue;
    const std::string from = ReconLower(table + "_" + r.from);
    if (haveNames.count(from)) renamed[ReconLower(table + "_" + r.to)] = from;
  }
  std::vector<std::string> cols, from;
  std::set<std::string> used;
  for (uint32_t i = 0; i < def.columnCount; ++i) {
    const std::string n = table + "_" + def.columns[i].name;
    const std::string ln = ReconLower(n);
    std::string src;
    if (auto it = renamed.find(ln); it != renamed.end()) src = it->second;
    else if (haveNames.count(ln) && std::none_of(renamed.begin(), renamed.end(), [&](auto& p) { return p.second == ln; }))
      src = ln;
    if (src.empty()) continue;
    cols.push_back(n);
    from.push_back(source[src]);
    used.insert(src);
  }
  for (const ReconColumn& c : have) {
    if (used.count(ReconLower(c.name))) continue;
    if (ReconHoldsData(db, table, c)) {
      ClMsgMgr::Instance()->SetDtlMsg(
          (c.name + "：データのある列が新しいレイアウトの列に対応しません。").c_str());
      return -10100;
    }
  }
  for (const auto& ix : st.indexes) db->Execute(_bstr_t(("DROP INDEX IF EXISTS " + ix.first).c_str()));
  const std::string old = "WMUPG_" + table;
  db->Execute(_bstr_t(("ALTER TABLE " + table + " RENAME TO " + old).c_str()));
  db->Execute(_bstr_t(st.create.c_str()));
  if (!cols.empty()) {
    std::string a, b;
    for (size_t i = 0; i < cols.size(); ++i) {
      a += (i ? ", " : "") + cols[i];
      b += (i ? ", " : "") + from[i];
    }
    db->Execute(_bstr_t(("INSERT INTO " + table + " (" + a + ") SELECT " + b + " FROM " + old).c_str()));
  }
  // The old table goes after the commit (DropReconciled): on the server a
  // table read in this transaction cannot be dropped in it.
  return 0;
}

std::vector<std::string> ReconOldTables(IZAMDatabase* db) {
  std::vector<std::string> out;
  for (const std::string& t : ReconObjects(db, "U"))
    if (t.rfind("wmupg_", 0) == 0) out.push_back(t);
  return out;
}

}  // namespace

long ReconcileLayout(int kind, const char** part) {
  IZAMDatabase* db = _CDataMgr::Instance()->GetConnection(kind);
  if (!db) {
    ClMsgMgr::Instance()->SetDtlMsg("データベースが開かれていません。");
    return -10100;
  }
  static thread_local std::string failedOn;
  try {
    // What a run killed after its reconcile left.
    for (const std::string& t : ReconOldTables(db)) db->Execute(_bstr_t(("DROP TABLE " + t).c_str()));
    const std::map<std::string, ReconTable> statements = ReconStatements(kind);
    std::set<std::string> tables = ReconObjects(db, "U");
    for (const auto& [lower, st] : statements) {
      failedOn = lower;
      if (part) *part = failedOn.c_str();
      const std::string name = ReconWordAfter(st.create, "CREATE TABLE ");
      if (name.empty()) continue;
      if (!tables.count(lower)) {
        db->Execute(_bstr_t(st.create.c_str()));
        continue;
      }
      const dacr::TableDef* def = dacr::FindTable(name);
      if (!def || def->selector != kind) continue;
      const std::vector<ReconColumn> have = ReconColumns(db, name);
      bool same = have.size() == def->columnCount;
      for (uint32_t i = 0; same && i < def->columnCount; ++i)
        same = ReconLower(have[i].name) == ReconLower(std::string(def->table) + "_" + def->columns[i].name);
      if (!same)
        if (long r = ReconRebuild(db, *def, st, have)) return r;
    }
    const std::set<std::string> indexes = ReconObjects(db, "X");
    for (const auto& [lower, st] : statements)
      for (const auto& ix : st.indexes)
        if (!indexes.count(ReconLower(ix.first))) db->Execute(_bstr_t(ix.second.c_str()));
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return -10100;
  }
  return 0;
}

long DropReconciled(int kind) {
  IZAMDatabase* db = _CDataMgr::Instance()->GetConnection(kind);
  if (!db) return 0;
  try {
    for (const std::string& t : ReconOldTables(db)) db->Execute(_bstr_t(("DROP TABLE " + t).c_str()));
  } catch (const _com_error&) {
    // Left for the next reconcile; the data is in the new tables.
    ClMsgMgr::Instance()->SetDtlMsg("");
  }
  return 0;
}

}  // namespace convupg
