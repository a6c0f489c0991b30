// How a pay or bonus header counts for labour insurance, as SQL over PHEDT
// and BHEDT, for the tallies' procedures of the labour-insurance screens
// (the premium summary and the wage-base tally): one rule in one place.
//
// - Month of a pay header: that of its pay period's end (PHEDT_PayEndYMD,
//   PHEDT_PayYM when null): the declaration takes the wages due in the
//   insurance year by closing day, so March wages closed on 03-31 and
//   paid on 04-25 belong to the year that ends in that March.
// - A bonus header counts by its round (BHEDT_ShoriYearCount); its month
//   for the category below is that of the round's payment date in the
//   bonus calendar, December of the round's year without one.
// - Category: 1 for an insured person (KoyoType 1), and for KoyoType 2
//   from month 202004; 2 (高年齢労働者) only for KoyoType 2 before 202004,
//   as the exemption for those aged 64 and over ended with the 2019
//   insurance year; else 0 (not insured for employment insurance).
// - Accident flag: the header's own copy of the month's RosaiType, which
//   the pay and the bonus rules write into PHEDT_ShahoShokiboCompany and
//   BHEDT_ShahoShokiboCompany (never today's employee master).
// - 社員区分 (class 1-8): the header's ShainType, the master's when the
//   header holds none.
// - Who is in each wage base, one rule for the wage-base tally and the
//   premium summary: the accident base takes a row whose flag is 1 and
//   whose class is 2 to 8 (class 1, a director alone, never); the
//   employment base a row of class 1 to 8 whose category is 1 or 2. A row
//   without a class is in neither.
#pragma once

#include <string>

namespace labour {

bool InAccidentBase(int shainClass, bool accidentFlag);
bool InEmploymentBase(int shainClass, int category);
// The same rule as SQL over a class and a flag or category expression.
std::string AccidentBaseSql(const std::string& shainClass, const std::string& flag);
std::string EmploymentBaseSql(const std::string& shainClass, const std::string& category);
// The class of a header (alias `h`, columns `prefix`ShainType) with the
// master (alias `s`) behind it.
std::string ClassSql(const char* h, const char* prefix, const char* s);
// The header's accident flag (1 or 0) from its own copy.
std::string AccidentFlagSql(const char* h, const char* prefix);

// yyyymm of a pay header (alias of PHEDT `p`).
std::string PayMonthSql(const char* p);
// The condition that the pay month lies in [from, to] (yyyymm values or
// parameters), as texts compared: cheaper than the month computed per row.
std::string PayMonthInSql(const char* p, const std::string& from, const std::string& to);
// yyyymm of a bonus header (alias of BHEDT `b`), through the calendar row
// of its year (alias of BCLDT `c`, joined on the round's year).
std::string BonusMonthSql(const char* b, const char* c);
// yyyymmdd of a date-time column as an integer (NULL stays NULL).
std::string DayNumberSql(const std::string& column);
// The category of a header's KoyoType column in a month expression.
std::string CategorySql(const std::string& koyoType, const std::string& month);
// The rows of the two kinds, one per header: employee, category and
// accident flag (each 0 outside its base by the rule above), wage subject
// to labour insurance, employee's employment premium.
// Parameters @PayFrom, @PayTo (yyyymm, -1: no pay rows), @BonusFrom,
// @BonusTo (round ids, -1: no bonus rows); the two conditions are added to
// the pay and the bonus selection (the header's alias is h in both).
std::string BaseRowsSql(const std::string& payWhere, const std::string& bonusWhere);

}  // namespace labour
