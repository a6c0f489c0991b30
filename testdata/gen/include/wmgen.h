// The company generator of the tests and benchmarks: one realistic company
// (departments on three levels, pay groups, employees of every kind with
// dependants and bank accounts, a period of pay results and bonus rounds)
// written into an open company database of either engine. The same settings
// and seed give the same rows. Amounts follow the published rules: pay
// premiums from the standard monthly grades at the rates in force in the
// month the company's collection method charges to the pay, income
// tax from the calculation library's monthly table, bonus rows from the
// bonus calculator itself. Never linked into the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "TblDef.h"
#include "TblRecords.h"

struct IZAMDatabase;

namespace wmgen {

// What to fill; the masters are always written.
enum Fill : unsigned {
  kPay = 1,        // monthly pay results (PHEDT, PSKJT, PKINT, PBNKT, the overtime of PZANT)
  kBonus = 2,      // bonus rounds (BHEDT, BSKJT, BKINT, BBNKT) and their calendars
  kMyNumbers = 4,  // every employee's personal number (needs the company open in the managers)
  kYearEnd = 8,    // each whole calendar year's withholding totals (NDATT), not adjusted
  kTimeCards = 16,  // a work group and the time cards of the last month through the time calculation
                    // (needs the company open in the managers)
  kHistory = 32,    // each employee's assignment history (SSIMT, history 1045)
  kEverything = 63,
  // Not in kEverything (a company made without it is as it was): each
  // employee's address history (SSIMT, history 1010: one entry, a second
  // for every third employee, who moved) and school history (1015: a high
  // school, and a university for every other employee, both final).
  kPersonal = 64,
  // Not in kEverything either: a business 開発 with its work 設計 in each
  // of the first three employees in service through the last month (his
  // ledger, SREGT), and that month prepared for them as the plan-and-result
  // screen prepares it (SWODT, and a SWCLT row a calendar day, planned 8:00
  // and 7:30 done on weekdays, nothing on the weekend).
  kWorkPlans = 128,
};

struct Settings {
  int employees = 300;
  int departments = 12;  // rows of the department master, on three levels
  int32_t firstMonth = 202501, lastMonth = 202512;  // pay months yyyymm
  int bonusRounds = 2;                               // a year: summer, winter (0 to 3)
  uint32_t seed = 1;
  unsigned fill = kEverything;
  const char* companyName = "株式会社若芽商事";
  // The municipalities the year-end rows report to (AREAT rows), dealt
  // out by the employee's place in the list: the first two are the wards
  // of Shinjuku and Shibuya, any further ones numbered cities of their own.
  // (The master's resident-tax municipality is that of his address, and
  // has its AREAT row too.)
  int municipalities = 2;
  // User attendance items of each pay month (PKINT, codes 11101 on, of
  // kinds 4 days, 5 counts, 6 times in turn; at most 99); 0 writes none.
  int attendanceItems = 0;
  // Twelve employees in service (the first by number) given in turn every
  // combination the part-timer rule tells apart: a 社員区分 (SHEDT_KinmuType)
  // of full-time management, of part-time management, a code no entry has,
  // none (NULL), each with the payroll type (SHEDT_ShainType) 1, 2 and none
  // (NULL). Off: every employee keeps the class it was made with.
  bool classMix = false;
  // What the salary and bonus tallies need beyond the rest, each off by
  // default (a company made without them is as it was).
  struct Tally {
    int yearEndPayMonth = 0;    // NDATT_NenchoHaneiPayYM = year x 100 + this month (1-12); 0 none
    int yearEndBonusRound = 0;  // NDATT_NenchoHaneiBonusYC = year x 100 + this round; 0 none
    bool directStaff = false;   // every seventh employee sits in his unit's middle or large department
    int bonusAttendanceItems = 0;  // BKINT rows of each bonus header: codes 21101 on, kinds 4, 5, 6 in turn
    // Item rows of each month an employee is paid, `rows` of `items` user
    // items (in the item master for payments and deductions). They stand
    // beside the header's amounts, which do not count them.
    int kinItems = 0, kinRows = 0;  // PKINT, codes 11201 on, kinds 4, 5, 6 in turn
    int skuItems = 0, skuRows = 0;  // PSKJT payments, codes 12201 on
    int kojItems = 0, kojRows = 0;  // PSKJT deductions, codes 13201 on
  } tally;
  // What the annual wage ledger needs beyond the tallies, each off by
  // default (a company made without them is as it was).
  struct Ledger {
    // Item rows of each bonus header, `rows` of `items` user items (in the
    // item master): BSKJT payments, codes 22201 on, and deductions, 23201
    // on. Like the pay rows they stand beside the header's amounts.
    int skuItems = 0, skuRows = 0;
    int kojItems = 0, kojRows = 0;
    // The simple form's two layouts (SMDGT report 4): salary payments
    // 12001 and the first two user payments, deductions 13001, 13002 and
    // the first user deduction, attendance 11001, 11012 and the first user
    // attendance item; bonus payments 22001 and the first user bonus
    // payment, deductions 13001 and the first user bonus deduction.
    bool layouts = false;
    // The item ledger's selections (SMD2T report 4) of the same items:
    // kind 1 salary (groups 1 attendance, 2 payments, 3 deductions), kind 2
    // bonus (2 and 3).
    bool selections = false;
    // The fixed-amount tax reduction of 2024 as payroll would have recorded
    // it (needs the company open in the managers): every employee of the
    // 甲 column in service on 1 June 2024 is reduced by 30,000 yen for
    // himself, his 源泉控除対象配偶者 and each dependant (SHEDT_TaxReductionCount),
    // taken from the income tax of each pay and bonus paid from 1 June to
    // 31 December 2024 in date order until used up; each payment's tax
    // before the reduction, its reduction and order number are stored in
    // the master's slot of that pay month or round and as the reduction
    // manager's record. The headers' tax stays as withholding computed it.
    bool reduction2024 = false;
  } ledger;
};

struct Made {
  int employees = 0, departments = 0, dependants = 0, payHeaders = 0, payRows = 0, bonusHeaders = 0,
      bonusRows = 0, bankRows = 0, myNumbers = 0, yearEndRows = 0, timeCardDays = 0, timeCardMonths = 0,
      historyRows = 0, attendanceRows = 0, tallyRows = 0, personalRows = 0, reductions = 0, workPlanDays = 0,
      overtimeRows = 0;
  std::vector<int32_t> partTimers;  // employees of a part-time 社員区分, by number
  std::vector<int32_t> classMixed;  // the employees of the class mix, in turn
};

// Fills the company database: the rows the generator writes replace any
// of the same tables (a company fresh from the program's new-data step or
// from the model). 0, or -1 with the reason in `error`.
long MakeCompany(IZAMDatabase* company, const Settings& settings, Made* made, std::string* error);

// A data root the program opens: the instance, the management database
// and company 1 made as the program makes them on its first start and in
// its new-data step, then filled by MakeCompany. Sets WAGEMONT_HOME to
// `root` (which must not exist or be empty). 0, or -1 with `error`.
long MakeDataRoot(const std::string& root, const Settings& settings, Made* made, std::string* error);

// The pay date (yyyymmdd) of pay month `ym` of a generated pay group.
int32_t PayDate(int group, int32_t ym);

// The bonus rounds of a generated year: pay date of round `n` (1-based).
int32_t BonusDate(int32_t year, int n);

// The rows of a company a test names for itself (a few employees and the
// fields it needs), written as the generator writes its own: each table's
// records through one write cursor in one transaction, tables in the order
// of their first row, after what each table holds. The records are the
// program's (TblRecords.h): text CP932, dates OLE dates (0: NULL), money
// the amount x 10,000; a field left alone is 0, NULL or ''.
class Rows {
 public:
  template <class R>
  Rows& Add(const R& row) {
    static_assert(std::is_trivially_copyable_v<R>);
    return Add(dacr::TableOf<R>(), &row);
  }
  // A record of a table named by its description (a table without a record
  // type of its own), `table.recordSize` bytes.
  Rows& Add(const dacr::TableDef& table, const void* record);
  // The table's rows go before the list's are written (as the generator
  // replaces a table).
  template <class R>
  Rows& Replace() {
    return Replace(dacr::TableOf<R>());
  }
  Rows& Replace(const dacr::TableDef& table);
  // 0, or -1 with the reason in `error`; the list is empty after.
  long Write(IZAMDatabase* db, std::string* error = nullptr);

 private:
  struct List {
    const dacr::TableDef* def;
    std::string bytes;  // the records, one after another
    bool replace = false;
  };
  List& Of(const dacr::TableDef& def);
  std::vector<List> tables_;
};

// One row written at once (a test's row after its fixture's list).
template <class R>
long WriteRow(IZAMDatabase* db, const R& row, std::string* error = nullptr) {
  return Rows().Add(row).Write(db, error);
}

// One row in place of the table's rows of the same key (of a line table:
// every line of it), or added where there are none.
long ReplaceRow(IZAMDatabase* db, const dacr::TableDef& table, const void* row, std::string* error);
template <class R>
long ReplaceRow(IZAMDatabase* db, const R& row, std::string* error = nullptr) {
  return ReplaceRow(db, dacr::TableOf<R>(), &row, error);
}

// The fields of a row as a test writes them; a text longer than its
// field is refused (the row would not say what the test wrote).
template <size_t N>
void Text(char (&field)[N], const std::string& text) {
  if (text.size() >= N) throw std::length_error("too long for its field: " + text);
  std::snprintf(field, N, "%s", text.c_str());
}
double Day(int32_t ymd);  // yyyymmdd as an OLE date; 0 none
// Column `name` of a record as its table describes it, for a run of
// numbered columns or a list of them (PayDate1 to 12): set to `value`, or
// to 0 whatever its kind. An unknown column, or one of another kind than
// the value, is refused.
const dacr::ColumnDef& Column(const dacr::TableDef& table, const std::string& name);
template <class R, class V>
void Set(R& row, const std::string& name, V value) {
  static_assert(std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> || std::is_same_v<V, double>);
  const dacr::ColumnDef& c = Column(dacr::TableOf<R>(), name);
  const dacr::ColKind kind = std::is_same_v<V, int32_t>   ? dacr::ColKind::I4
                             : std::is_same_v<V, int64_t> ? dacr::ColKind::Cy
                                                          : dacr::ColKind::Date;
  if (c.kind != kind) throw std::invalid_argument("another kind of column: " + name);
  std::memcpy(reinterpret_cast<char*>(&row) + c.offset, &value, sizeof value);
}
// A text column by its name, refused like Text when it does not fit.
template <class R>
void SetText(R& row, const std::string& name, const std::string& text) {
  const dacr::ColumnDef& c = Column(dacr::TableOf<R>(), name);
  if (c.kind != dacr::ColKind::Str) throw std::invalid_argument("not a text column: " + name);
  if (text.size() >= c.width) throw std::length_error("too long for its field: " + text);
  char* at = reinterpret_cast<char*>(&row) + c.offset;
  std::memset(at, 0, c.width);
  std::memcpy(at, text.data(), text.size());
}
template <class R>
void Zero(R& row, const std::string& name) {
  const dacr::ColumnDef& c = Column(dacr::TableOf<R>(), name);
  std::memset(reinterpret_cast<char*>(&row) + c.offset, 0, c.width);
}
constexpr int64_t Yen(int64_t yen) { return yen * 10000; }

// A master row of a code and a name: Coded(&StHISTINFO::HistoryID, 1010,
// &StHISTINFO::HistoryName, "異動").
template <class R, size_t N>
R Coded(int32_t R::*code, int32_t value, char (R::*name)[N], const std::string& text) {
  R r{};
  r.*code = value;
  Text(r.*name, text);
  return r;
}

// Rows most companies of a test hold, their other fields left alone.
StSHEDINFO Employee(int32_t id, const std::string& name, int32_t dept = 0);
StBUMNINFO Department(int32_t dai, int32_t chu, int32_t sho, int32_t code, const std::string& name);
// An item of the item master: ItemType 1 attendance, 2 payment, 3
// deduction; SysFreeType 1 system, 2 free; PayBonusType 1 pay, 2 bonus.
StITEMINFO Item(const std::string& id, const std::string& name, int32_t type, int32_t sysFree, int32_t kind,
                int32_t payBonus);
StBANKINFO Bank(int32_t code, const std::string& name, const std::string& kana);
StSITNINFO Branch(int32_t bank, int32_t code, const std::string& name, const std::string& kana);

}  // namespace wmgen
