// Model files: empty databases of the current layout that the creation of
// the management database and of company databases copies and attaches.
// Ours are built on first use from the schema of the table definitions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "DataVersions.h"

class _CSysDB;
struct IZAMDatabase;

struct CoreInitialRow {
  const char* table;   // "----" marks the database name; null ends the list
  const char* values;  // the text between "values(" and ")"
};

// Initial rows of a kind (0 management, 1 company), ended by a null table.
const CoreInitialRow* CoreInitialRows(int kind);
// CREATE TABLE statements of the tables that the table definitions do not
// describe yet (and of the management database's rate tables).
std::vector<std::string> CoreSupplementStatements(int kind);
// The rows of the management database's rate tables (RKETT ... RNF2T,
// RTBLT): every version the rate-table patches carry, each closed the day
// before the next one of its table starts.
std::vector<std::string> CoreRateTableRows();
// Schema version written into a new management database.
inline constexpr int kCoreSchemaVersion = dacr::kMngDataVersion;

// Builds the missing model files in the folder (a Windows path ending with
// a backslash): KKVRMMDL (management) and KKVRSMDL, kwensmdl, kqelsmdl
// (company). Models of other data versions than this build's (the file
// KKVRMODEL.ver beside them) are made again. Needs the instance object
// open. 0, or -10150 with detail.
long CoreBuildModelFiles(_CSysDB* sys, const char* folder);

// Writes the standard definitions of a new company (items and code
// lists, history sections and fields, work group 1) and the bank master
// (BANKT, SITNT from core/data/bankmaster.tsv) into the connection's
// current database, inside its transaction if one is open; raises the
// database's error.
void CoreInitDefinitions(IZAMDatabase* db);
// Writes the default slip layouts of every form stock (pay per pay group,
// bonus) from the company's items as they are now, keeping the layouts a
// user changed (kwen_sp_Core_DefaultSlipLayouts); `stamp` ("YYYY-MM-DD
// HH:MM:SS") dates the rows, null for now. Raises the database's error.
void CoreDefaultSlipLayouts(IZAMDatabase* db, const char* stamp = nullptr);
// The core's procedures registered (once a process), for a caller that
// runs one through statements of its own.
void CoreRegisterProcedures();

// The system items of pay and bonus a new company's item master (ITEMT)
// holds, with their names: the pay header's attendance days, counts and
// times (11001-11020), its payments (12001-12003, 12006-12020) and
// deductions (13001-13007), the bonus (22001) and its deductions
// (23001-23006). `count` receives their number.
struct CoreSystemItem {
  const char* id;
  const char* name;
  int type;      // 1 attendance, 2 payment, 3 deduction
  int payBonus;  // 1 pay, 2 bonus
  int kind;      // attendance: 4 days, 5 counts, 6 times; payments: 1 fixed, 2 by the month
  int dayKind;   // days: 1 worked, 2 absent, 3 other
  int taxed;     // a taxable payment
  int wages;     // a payment in the standard remuneration and the labour-insurance wages
};
const CoreSystemItem* CoreSystemItems(size_t* count);

// The fifteen work standards every new work group starts with, and the
// time rows (start, end, length; -1 not set) of its first standard; the
// others have every time row unset. Times are hundredths of a minute.
struct CoreWorkStandard {
  const char* name;
  const char* shortName;
  unsigned long color;  // COLORREF
  const char* comment;
};
const CoreWorkStandard* CoreDefaultStandards();  // 15 entries
const long (*CoreDefaultTimeRows())[3];          // 10 rows of standard 1
