// The dependant update after tax reforms: its data access, the change
// rules of each reform, and the update in one transaction.
#include "ClZeitai22.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "../fuyo/FamilyRead.h"
#include "db/sqltext.h"
#include "KyoProcs.h"
#include "ClBkyoKzkProc.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "StSHUYINFOEX.h"
#include "TblDef.h"
#include "_CItemMgr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"

const char* const ClZeitai22Proc::l_szFuyoType[2] = {"扶養", "配偶者"};
const char* const ClZeitai22Proc::l_szListFuyoChangeInfo[15] = {
    "[一般→対象外]",     "[特定扶養→一般]",   "[一般→老親等]",     "[一般→老人]",       "[一般→老人]",
    "[対象外→一般]",     "[一般→特定扶養]",   "[対象外→一般]",     "[一般→特定扶養]",   "[特定親族1→対象外]",
    "[特定親族2→対象外]", "[特定扶養→対象外]", "[老親等→対象外]",   "[老人→対象外]",     "[対象外→対象外]"};

namespace {

ClDataAcr* NewCache() { return new (std::nothrow) ClDataAcr(1, 50); }

// Copies every row of a query into a new movable block.
long ReadBlock(const char* text, ZAMBINDINFO* bind, unsigned long cols, long rowSize, void** block, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, bind, cols, static_cast<long>(cols * sizeof(ZAMBINDINFO)), &n);
  if (r < 0) return r;
  if (n <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n) * rowSize);
  char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return -10000;
  }
  r = acr.GetRecordData(rowSize, p, n);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = n;
  return 0;
}

const ZAMBINDINFO kFuyoBind[29] = {
    {0, DBTYPE_I4, 4},   {4, DBTYPE_I4, 4},   {8, DBTYPE_DATE, 8},  {16, DBTYPE_DATE, 8}, {24, DBTYPE_I4, 4},
    {28, DBTYPE_I4, 4},  {32, DBTYPE_I4, 4},  {36, DBTYPE_I4, 4},   {40, DBTYPE_I4, 4},   {44, DBTYPE_I4, 4},
    {48, DBTYPE_I4, 4},  {52, DBTYPE_I4, 4},  {56, DBTYPE_I4, 4},   {60, DBTYPE_I4, 4},   {64, DBTYPE_I4, 4},
    {68, DBTYPE_I4, 4},  {72, DBTYPE_I4, 4},  {76, DBTYPE_I4, 4},   {80, DBTYPE_I4, 4},   {84, DBTYPE_I4, 4},
    {88, DBTYPE_I4, 4},  {92, DBTYPE_I4, 4},  {96, DBTYPE_I4, 4},   {100, DBTYPE_I4, 4},  {104, DBTYPE_I4, 4},
    {108, DBTYPE_I4, 4}, {112, DBTYPE_STR, 31}, {143, DBTYPE_I4, 4}, {147, DBTYPE_I4, 4}};

const char kFuyoQuery[] =
    "SELECT\nSHEDT_ShainID, SHEDT_GroupID, SHEDT_NyushaYMD, SHEDT_TaishokuYMD, SHEDT_BonusShikyuYN,"
    "SHEDT_HonninKubunShogaiIppanYN, SHEDT_HaiguushaYN, SHEDT_HaiguushaType, SHEDT_FuyoIppanCount,"
    "SHEDT_FuyoTokuteiCount, SHEDT_FuyoDokyoRoshinCount, SHEDT_FuyoNotDokyoRosinCount, SHEDT_NenshoCount,"
    "SHEDT_DokyoTokushoNenshoCount, SHEDT_DokyoTokushoIppanCount, SHEDT_DokyoTokushoTokuteiCount,"
    "SHEDT_DokyoTokushoDokyoRosinCount, SHEDT_DokyoTokushoNotDokyoRosinCount, SHEDT_ShogaiIppanCount,"
    "SHEDT_ShogaiTokubetsuCount, SHEDT_FuyoChangeFlag, SHEDT_FuyoTenyuryoku, SHEDT_Sex,"
    "SHEDT_HonninKubunKafuYN, SHEDT_HonninKubunKinroGakuseiYN, SHEDT_HaiguushaKojoType, SHEDT_Name,"
    "SHEDT_FuyoTokuteiShinzokuCount1, SHEDT_FuyoTokuteiShinzokuCount2\nFROM SHEDT\nWHERE (%d = -1) or \n"
    "(%d != -1 and %d = 0 and SHEDT_FuyoChangeFlag = %d) or\n(%d != -1 and %d = 1 and SHEDT_FuyoChangeFlag < %d) "
    "or\n(%d != -1 and %d = 2 and SHEDT_FuyoChangeFlag > %d) or\n(%d != -1 and %d = 3 and SHEDT_FuyoChangeFlag != "
    "%d)\nORDER BY\nSHEDT_GroupID, SHEDT_ShainID";

}  // namespace

ClZeitai22Access::~ClZeitai22Access() {
  delete m_shed;
  m_shed = nullptr;
  delete m_ssim;
  m_ssim = nullptr;
}

long ClZeitai22Access::GetPayDayPeriod(void** block, long* count, long group, long year) {
  KyoRegisterProcedures();
  char text[96];
  std::snprintf(text, sizeof text, "{call kwen_sp_BKYO_GetPayDayPeriod(%ld, %ld)}", group, year);
  ZAMBINDINFO bind[12];
  for (int i = 0; i < 12; ++i) bind[i] = {static_cast<uint16_t>(i * 8), DBTYPE_DATE, 8};
  return ReadBlock(text, bind, 12, 96, block, count);
}

long ClZeitai22Access::GetShedtPayGroupInfo(void** block, long* count) {
  KyoRegisterProcedures();
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  return ReadBlock("{call kwen_sp_BKYO_GetShedtPayGroupInfo}", bind, 1, 4, block, count);
}

long ClZeitai22Access::GetShedtFuyoChangeFlg(long value, long* count) {
  if (!count) return -10007;
  *count = 0;
  KyoRegisterProcedures();
  char text[80];
  std::snprintf(text, sizeof text, "{call kwen_sp_BKYO_GetShedtFuyoChangeFlg(%ld)}", value);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long r = acr.CreateRecordset(1, text, bind, 1, sizeof bind, count);
  if (r < 0) *count = 0;
  return r < 0 ? r : 0;
}

long ClZeitai22Access::GetShedtFuyoInfo(long v, long c, long* count) {
  if (!count) return -10007;
  delete m_shed;
  m_shed = NewCache();
  if (!m_shed) return -10000;
  char text[sizeof kFuyoQuery + 160];
  std::snprintf(text, sizeof text, kFuyoQuery, static_cast<int>(v), static_cast<int>(v), static_cast<int>(c),
                static_cast<int>(v), static_cast<int>(v), static_cast<int>(c), static_cast<int>(v),
                static_cast<int>(v), static_cast<int>(c), static_cast<int>(v), static_cast<int>(v),
                static_cast<int>(c), static_cast<int>(v));
  return m_shed->CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(kFuyoBind), 29, sizeof kFuyoBind, count);
}

long ClZeitai22Access::GetShedtFuyoData(StZEITAI22FUYOINFO* record, long row) {
  if (!record || !m_shed) return -10007;
  return m_shed->GetCacheData(sizeof *record, reinterpret_cast<char*>(record), row);
}

long ClZeitai22Access::GetSsimtFuyoInfo(long* count, long history, long item) {
  if (!count) return -10007;
  KyoRegisterProcedures();
  delete m_ssim;
  m_ssim = NewCache();
  if (!m_ssim) return -10000;
  char text[96];
  std::snprintf(text, sizeof text, "{call kwen_sp_BKYO_GetSsimtFuyoInfo(%ld, %ld)}", history, item);
  const dacr::TableDef& t = dacr::TableOf<StSSIMINFO>();
  return m_ssim->CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount,
                                 static_cast<long>(t.columnCount * sizeof(ZAMBINDINFO)), count);
}

long ClZeitai22Access::GetSsimtFuyoData(StSSIMINFO* record, long row) {
  if (!record || !m_ssim) return -10007;
  return m_ssim->GetCacheData(sizeof *record, reinterpret_cast<char*>(record), row);
}

long ClZeitai22Access::UpdateShedtFuyoInfo(StZEITAI22FUYOINFO* r, int flag) {
  if (!r) return -10007;
  KyoRegisterProcedures();
  char text[512];
  std::snprintf(text, sizeof text,
                "{call kwen_sp_BKYO_UpdateShedtFuyoInfo(%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, "
                "%d, %d, %d, %d, %d)}",
                r->HaiguushaYN, r->HaiguushaType, r->FuyoIppanCount, r->FuyoTokuteiCount, r->FuyoDokyoRoshinCount,
                r->FuyoNotDokyoRosinCount, r->NenshoCount, r->DokyoTokushoNenshoCount, r->DokyoTokushoIppanCount,
                r->DokyoTokushoTokuteiCount, r->DokyoTokushoDokyoRosinCount, r->DokyoTokushoNotDokyoRosinCount,
                r->ShogaiIppanCount, r->ShogaiTokubetsuCount, r->FuyoChangeFlag, r->FuyoTenyuryoku,
                r->HaiguushaKojoType, r->FuyoTokuteiShinzokuCount1, r->FuyoTokuteiShinzokuCount2, r->ShainID);
  return ClDataAcr().CallSQLWrite(1, text, flag);
}

long ClZeitai22Access::UpdateSsimtFuyoInfo(StSSIMINFO* r, int flag) {
  if (!r) return -10007;
  KyoRegisterProcedures();
  // The text in quotes, every quote doubled, so that it stays one value.
  const std::string quoted = wpdb::SqlLiteral(r->TextValue1, sizeof r->TextValue1);
  char num[24];
  std::snprintf(num, sizeof num, "%ld", static_cast<long>(r->CodeValue1));
  std::string text = std::string("{call kwen_sp_BKYO_UpdateSsimtFuyoInfo(") + num + ", " + quoted + ", " +
                     std::to_string(r->ShainID) + ", " + std::to_string(r->HistoryID) + ", " +
                     std::to_string(r->SubID) + ", " + std::to_string(r->DispOrder) + ")}";
  return ClDataAcr().CallSQLWrite(1, text.c_str(), flag);
}

// ---- the change rules ------------------------------------------------------

namespace {

// Age at the end of `year` as the income tax counts it: a birthday on
// 1 January is reached on 31 December of the year before.
long AgeAtYearEnd(long birth, long year) {
  if (!birth) return -1;
  long age = year - birth / 10000;
  if (birth % 10000 == 101) ++age;
  return age;
}

// Parents and grandparents of the employee or the spouse: the elderly
// relatives who count as 同居老親等 when they live in the household.
bool Ascendant(const char* relation) {
  static const char* const kAscendants[] = {"父", "母", "祖父", "祖母", "義父", "義母", "養父",
                                             "養母", "実父", "実母", "曾祖父", "曾祖母"};
  for (const char* a : kAscendants)
    if (std::strcmp(relation, a) == 0) return true;
  return false;
}

struct Facts {
  long age, lastAge;  // at the end of the year, and of the last year updated
  bool deadBefore;    // died in an earlier year: no deduction any more
  bool together, ascendant;
};

// One rule of a reform: from its date on, a member in `from` whose facts
// pass `test` goes to `to`. Dependants by FuyoType, the spouse by
// HaiguushaType. First matching rule wins.
struct Rule {
  int code;
  int kind;       // 0 dependant, 1 spouse
  long reform;    // yyyymmdd the rule is in force from
  int from, to;
  bool (*test)(const Facts&);
};

const Rule kRules[] = {
    // 2010 reform, in force 2011-01-01: no deduction under 16, the specific
    // class narrowed to 19-22 (16-18 become general).
    {1, 0, 20110101, 1, 0, [](const Facts& f) { return f.deadBefore || (f.age >= 0 && f.age <= 15); }},
    {12, 0, 20110101, 2, 0, [](const Facts& f) { return f.deadBefore || (f.age >= 0 && f.age <= 15); }},
    {2, 0, 20110101, 2, 1, [](const Facts& f) { return (f.age >= 16 && f.age <= 18) || f.age >= 23; }},
    {13, 0, 20110101, 3, 0, [](const Facts& f) { return f.deadBefore; }},
    {14, 0, 20110101, 4, 0, [](const Facts& f) { return f.deadBefore; }},
    // 2025 reform, in force 2025-01-01: the special relatives are 19-22.
    {10, 0, 20250101, 5, 0, [](const Facts& f) { return f.deadBefore || f.age < 19 || f.age > 22; }},
    {11, 0, 20250101, 6, 0, [](const Facts& f) { return f.deadBefore || f.age < 19 || f.age > 22; }},
    // Ages reached in the year: 70 (elderly; parents in the household 老親等),
    // 19 (specific), 16 (a dependant again, counted from the year reached).
    {3, 0, 20110101, 1, 3, [](const Facts& f) { return f.age >= 70 && f.together && f.ascendant; }},
    {4, 0, 20110101, 1, 4, [](const Facts& f) { return f.age >= 70; }},
    {7, 0, 20110101, 1, 2, [](const Facts& f) { return f.together && f.age >= 19 && f.age <= 22; }},
    {9, 0, 20110101, 1, 2, [](const Facts& f) { return !f.together && f.age >= 19 && f.age <= 22; }},
    {6, 0, 20110101, 0, 1,
     [](const Facts& f) { return !f.deadBefore && f.together && f.lastAge <= 15 && f.age >= 16 && f.age <= 18; }},
    {8, 0, 20110101, 0, 1,
     [](const Facts& f) { return !f.deadBefore && !f.together && f.lastAge <= 15 && f.age >= 16 && f.age <= 18; }},
    // The spouse: elderly from 70; no deduction after the year of death,
    // and from the 2017 reform (in force 2018) no spouse-deduction class.
    {5, 1, 20110101, 1, 2, [](const Facts& f) { return !f.deadBefore && f.age >= 70; }},
    {1, 1, 20110101, 1, 0, [](const Facts& f) { return f.deadBefore; }},
    {14, 1, 20110101, 2, 0, [](const Facts& f) { return f.deadBefore; }},
    {15, 1, 20180101, 0, 0, [](const Facts& f) { return f.deadBefore; }},
};

}  // namespace

std::vector<ClZeitai22Proc::Change> ClZeitai22Proc::FindChanges(std::vector<StSHUYINFOEX>& family, long year,
                                                               long lastYear) {
  std::vector<Change> out;
  const long yearEnd = year * 10000 + 1231;
  for (size_t i = 0; i < family.size(); ++i) {
    StSHUYINFOEX& m = family[i];
    if (!m.Name[0]) continue;
    const long birth = wp::DateToYmd(m.BirthYMD), death = wp::DateToYmd(m.DeathYMD);
    char relation[sizeof m.Zokugara + 1] = {};
    std::memcpy(relation, m.Zokugara, sizeof m.Zokugara);
    Facts f{AgeAtYearEnd(birth, year), AgeAtYearEnd(birth, lastYear), death != 0 && death / 10000 < year,
            m.Dokyo == 0, Ascendant(relation)};
    const int kind = m.HaiguushaYN ? 1 : 0;
    // Read and written by name: the record is packed, its fields unaligned.
    const int32_t cls = kind ? m.HaiguushaType : m.FuyoType;
    for (const Rule& r : kRules) {
      if (r.kind != kind || r.reform > yearEnd || r.from != cls || !r.test(f)) continue;
      // The spouse of rule 15 keeps its class; only a set deduction class goes.
      if (r.code == 15 && m.HaiguushaKojoType == 0) continue;
      if (kind) m.HaiguushaType = r.to;
      else m.FuyoType = r.to;
      if (kind && f.deadBefore) m.HaiguushaKojoType = 0;
      out.push_back({static_cast<long>(i), r.code, kind});
      break;
    }
  }
  return out;
}

long ClZeitai22Proc::CheckFuyoInfo(const StSHUYINFOEX* m, long year) {
  if (!m) return -10007;
  const long age = AgeAtYearEnd(wp::DateToYmd(m->BirthYMD), year);
  if (age < 0) return 0;
  if (m->HaiguushaYN) {
    if (m->HaiguushaType == 2 && age < 70) return 10802;
    if (m->HaiguushaType == 1 && age >= 70) return 10808;
    return 0;
  }
  switch (m->FuyoType) {
    case 1: return age <= 15 || age >= 70 || (age >= 19 && age <= 22) ? 10809 : 0;
    case 2: return age >= 19 && age <= 22 ? 0 : (age < 19 ? 10805 : 10806);
    case 3:
    case 4: return age >= 70 ? 0 : 10803;
    case 0: return 0;
    default: return 0;
  }
}

long ClZeitai22Proc::GetBirthYMDPeriod(double birth, long year) {
  if (birth == 0) return 0;
  const long b = wp::DateToYmd(birth), c = year * 10000;
  if (b >= c - 149898) return 1;
  if (b >= c - 179898) return 2;
  if (b >= c - 219898) return 3;
  if (b < c - 689898) return 5;
  return 4;
}

long ClZeitai22Proc::GetShainLatestPayday(long group, long* payDay) {
  if (!payDay) return -10007;
  *payDay = 0;
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first)) return r;
  void* block = nullptr;
  long n = 0;
  if (long r = m_access.GetPayDayPeriod(&block, &n, group, latest / 100)) return r;
  if (!block) {
    CString d;
    d.Format("グループID：%d, 現在給与年度：%d と一致するレコードが給与カレンダーに存在しませんでした。",
             static_cast<int>(group), static_cast<int>(latest / 100));
    ClMsgMgr::Instance()->SetDtlMsg(d);
    return -10007;
  }
  const auto* dates = static_cast<const double*>(GlobalLock(block));
  *payDay = wp::DateToYmd(dates[latest % 100 - 1]);
  GlobalUnlock(block);
  GlobalFree(block);
  return 0;
}
