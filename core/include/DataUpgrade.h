// The data version check of an open: a company or management database of
// another build's layouts. Newer data is refused; older data goes to the
// upgrader the program registers (the conversion library's), and with none
// registered it is refused too. The core never calls upward.
#pragma once

#include <string>

class _CSysDB;
struct IZAMDatabase;

namespace core {

// What an upgrader is handed: the open connection (inside the database),
// the instance object for the backup, the database's kind (0 management,
// 1 company), its name and number (0 for management) and the stored
// version (for a company without an SDBKT row: 200100).
struct DataOpen {
  _CSysDB* sys = nullptr;
  IZAMDatabase* db = nullptr;
  int kind = 1;
  const char* dbName = "";
  long number = 0;
  long stored = 0;
};
// 0 when the database is now at this build's version, else a negative
// message id with its detail set.
using DataUpgrader = long (*)(const DataOpen& open);

// One upgrader for the process; null removes it. Returns the one before.
DataUpgrader SetDataUpgrader(DataUpgrader upgrader);

// The stored version of an open database: KKDKT_SchemaVersion or
// SDBKT_SchemaVersion. A database without its version row reads as this
// build's when every table the definitions describe is there, else as the
// last build before the versions (200100, management 200000); *hasRow
// tells which.
// 0, or -10100 with detail when it cannot be read.
long ReadDataVersion(IZAMDatabase* db, int kind, long* version, bool* hasRow = nullptr);

// The check itself, run by _CSysSrvDB::Open and _CSysMngDB::Open once
// connected: 0 to open, else the refusal (-10215/-10216 company,
// -10181/-10182 management) or the upgrader's failure.
long CheckDataVersion(const DataOpen& open);

// Rows an import of an export file of an earlier version brought, brought
// up to this build inside the import's open transaction by the registered
// upgrader (no backup: the transaction is the way back). 0 when there was
// nothing to do or no upgrader is registered (the open refuses the data
// then), else the upgrader's failure.
long UpgradeInTransaction(IZAMDatabase* db, int kind);

// "V20.01.01" of 200101.
std::string DataVersionText(long version);

}  // namespace core
