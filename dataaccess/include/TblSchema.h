// The schema of both kinds of database: the table lists (with the schema
// version that introduced each table and its re-index flag) and the CREATE
// TABLE statements of the tables defined in TblColumns.h, and the generic
// Search/Insert/Update/Delete procedures registered with the database
// component.
//
// Any change of what these make raises the kind's data version
// (DataVersions.h) and adds an upgrade step.
#pragma once

#include <vector>

#include "DataVersions.h"

#include "win/cstring.h"

struct IZAMDatabase;

namespace dacr {

struct TableDef;

enum DbKind { kManagementDb = 0, kCompanyDb = 1 };

// One row of a table list: "40000", "4.00.00", "NOWDT", "1".
struct TableListRow {
  const char* version;
  const char* versionText;
  const char* table;
  const char* reindex;
};

// The table list of a kind, ended by a row whose table is null.
const TableListRow* TableList(int kind);

// CREATE TABLE of one table: <CODE>T_<Name> columns and a primary key over
// the key columns (tables without a key have none).
CString CreateTableSql(const TableDef& t);

// The unique index that holds a key with date columns to one row per key,
// a NULL date counting as one value; empty for the other tables.
CString KeyIndexSql(const TableDef& t);

// The CREATE TABLE statements (and key indexes) of the kind's tables defined here, in the
// table list's order, then those of the kind that the list leaves out.
std::vector<CString> SchemaStatements(int kind);

// Runs SchemaStatements on an open connection inside one transaction.
// Returns S_OK, or the failing HRESULT with nothing created.
long ApplySchema(IZAMDatabase* db, int kind);

// Registers the generic table procedures with the database component; runs
// once per process, later calls do nothing.
void RegisterTableProcedures();

}  // namespace dacr
