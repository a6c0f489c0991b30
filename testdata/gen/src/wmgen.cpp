// The company generator: masters, employees, pay results and bonus rounds
// of one company, drawn from a seeded sequence so that the same settings give the
// same rows every time. Rows go into each table through one write cursor
// inside one transaction per table.
#include "wmgen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CalcRules.h"
#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClKyuyo.h"
#include "ClNumMgr.h"
#include "CoreModel.h"
#include "ClShouyo.h"
#include "ClTimeCalc.h"
#include "CoreModel.h"
#include "win/globalmem.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "com/com.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "win/types.h"
#include "wlib/converttime.h"

namespace wmgen {
namespace {

constexpr int64_t kYen = 10000;  // currency units of one yen
// Every generated row carries this creation time: the output may not
// depend on the clock.
constexpr int32_t kStamp = 20250101;

// splitmix64: small, fast and the same on every machine.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  bool Chance(int percent) { return In(1, 100) <= percent; }
};

double Ole(int32_t ymd) { return wp::YmdToDate(ymd); }
int32_t Ymd(double d) { return static_cast<int32_t>(wp::DateToYmd(d)); }
int32_t NextYM(int32_t ym) { return ym % 100 == 12 ? ym + 89 : ym + 1; }
int32_t PrevYM(int32_t ym) { return ym % 100 == 1 ? ym - 89 : ym - 1; }
int32_t AddMonths(int32_t ym, int k) {
  const int n = ym / 100 * 12 + ym % 100 - 1 + k;
  return n / 12 * 100 + n % 12 + 1;
}
int DaysIn(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0) ? 29 : d[m - 1];
}
// The stored forms of counts and times, as the program keeps what a clerk
// types: a count of days or times in hundredths, a time through the time
// fields' own conversion of h:mm (minutes x 100).
int32_t Count(int n) { return n * 100; }
int32_t Hours(int h, int m = 0) {
  return CConvertTime::ConvHour2Minute(int64_t{h + m / 60} * 10000 + m % 60 * 100);
}

int32_t AddYears(int32_t ymd, int years) {
  const wp::YmdParts p = wp::YmdToParts(ymd);
  const long y = p.year + years;
  const long last = DaysIn(static_cast<int>(y), static_cast<int>(p.month));
  return static_cast<int32_t>(wp::PartsToYmd(y, p.month, std::min(p.day, last)));
}

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// ---- names -------------------------------------------------------------
struct Kana {
  const char* kanji;
  const char* kana;  // half-width, as bank transfers carry it
  const char* full;  // full-width katakana, as the master's reading
};
const Kana kFamily[] = {
    {"佐藤", "ｻﾄｳ", "サトウ"},       {"鈴木", "ｽｽﾞｷ", "スズキ"},     {"高橋", "ﾀｶﾊｼ", "タカハシ"},
    {"田中", "ﾀﾅｶ", "タナカ"},       {"伊藤", "ｲﾄｳ", "イトウ"},       {"渡辺", "ﾜﾀﾅﾍﾞ", "ワタナベ"},
    {"山本", "ﾔﾏﾓﾄ", "ヤマモト"},     {"中村", "ﾅｶﾑﾗ", "ナカムラ"},     {"小林", "ｺﾊﾞﾔｼ", "コバヤシ"},
    {"加藤", "ｶﾄｳ", "カトウ"},       {"吉田", "ﾖｼﾀﾞ", "ヨシダ"},       {"山田", "ﾔﾏﾀﾞ", "ヤマダ"},
    {"佐々木", "ｻｻｷ", "ササキ"},     {"山口", "ﾔﾏｸﾞﾁ", "ヤマグチ"},     {"松本", "ﾏﾂﾓﾄ", "マツモト"},
    {"井上", "ｲﾉｳｴ", "イノウエ"},     {"木村", "ｷﾑﾗ", "キムラ"},       {"林", "ﾊﾔｼ", "ハヤシ"},
    {"斎藤", "ｻｲﾄｳ", "サイトウ"},     {"清水", "ｼﾐｽﾞ", "シミズ"},       {"山崎", "ﾔﾏｻﾞｷ", "ヤマザキ"},
    {"森", "ﾓﾘ", "モリ"},             {"池田", "ｲｹﾀﾞ", "イケダ"},       {"橋本", "ﾊｼﾓﾄ", "ハシモト"},
};
const Kana kMale[] = {
    {"大翔", "ﾋﾛﾄ", "ヒロト"}, {"蓮", "ﾚﾝ", "レン"},       {"健太", "ｹﾝﾀ", "ケンタ"}, {"翔太", "ｼｮｳﾀ", "ショウタ"},
    {"誠", "ﾏｺﾄ", "マコト"},   {"浩二", "ｺｳｼﾞ", "コウジ"}, {"隆", "ﾀｶｼ", "タカシ"},   {"博", "ﾋﾛｼ", "ヒロシ"},
    {"拓也", "ﾀｸﾔ", "タクヤ"}, {"修", "ｵｻﾑ", "オサム"},   {"和也", "ｶｽﾞﾔ", "カズヤ"}, {"直樹", "ﾅｵｷ", "ナオキ"},
};
const Kana kFemale[] = {
    {"陽葵", "ﾋﾏﾘ", "ヒマリ"},     {"結衣", "ﾕｲ", "ユイ"},     {"美咲", "ﾐｻｷ", "ミサキ"}, {"陽子", "ﾖｳｺ", "ヨウコ"},
    {"恵子", "ｹｲｺ", "ケイコ"},     {"裕子", "ﾕｳｺ", "ユウコ"},   {"直美", "ﾅｵﾐ", "ナオミ"}, {"さくら", "ｻｸﾗ", "サクラ"},
    {"真由美", "ﾏﾕﾐ", "マユミ"},   {"愛", "ｱｲ", "アイ"},       {"花子", "ﾊﾅｺ", "ハナコ"}, {"明美", "ｱｹﾐ", "アケミ"},
};
template <class T, size_t N>
const T& Pick(Rng& r, const T (&a)[N]) {
  return a[r.Next() % N];
}

// Towns the employees live in, with their postal codes and telephone area codes.
struct Place {
  const char *pref, *city, *town, *zip, *tel;
};
const Place kPlaces[] = {
    {"東京都", "新宿区", "西新宿", "160-0023", "03"},         {"東京都", "渋谷区", "神宮前", "150-0001", "03"},
    {"東京都", "世田谷区", "太子堂", "154-0004", "03"},       {"東京都", "杉並区", "阿佐谷南", "166-0004", "03"},
    {"神奈川県", "横浜市中区", "山下町", "231-0023", "045"},   {"神奈川県", "川崎市中原区", "小杉町", "211-0063", "044"},
    {"埼玉県", "さいたま市浦和区", "高砂", "330-0063", "048"}, {"千葉県", "千葉市中央区", "富士見", "260-0015", "043"},
};

// The check digit of the employment-insurance numbers: the remainder of
// the number before it divided by 7.
std::string CheckDigit7(const std::string& digits) {
  int rest = 0;
  for (char c : digits) rest = (rest * 10 + (c - '0')) % 7;
  return std::to_string(rest);
}

const char* const kLevel1[] = {"営業本部", "管理本部", "製造本部", "開発本部", "物流本部", "海外事業本部"};
const char* const kLevel2[] = {"第一部", "第二部", "第三部"};
const char* const kLevel3[] = {"一課", "二課", "三課", "四課"};

// ---- writing -----------------------------------------------------------
// One table's rows through a write cursor, in one transaction.
class Table {
 public:
  Table(IZAMDatabase* db, const char* code) : db_(db), def_(dacr::FindTable(code)) {
    if (!def_) throw std::string("no table ") + code;
  }
  explicit Table(IZAMDatabase* db, const dacr::TableDef& def) : db_(db), def_(&def) {}
  // Removes the table's rows (those of `scope` where given; none with
  // `keep`), then takes inserts until Commit.
  void Begin(const char* scope = nullptr, bool keep = false) {
    db_->BeginTrans(0);
    open_ = true;
    if (!keep)
      db_->Execute((std::string("DELETE FROM ") + def_->table + (scope ? std::string(" WHERE ") + scope : "")).c_str());
    // From the description itself: a table written by one of its own
    // (the log table's) is not among the known ones.
    std::string columns;
    for (uint32_t i = 0; i < def_->columnCount; ++i)
      columns += std::string(i ? ", " : "") + def_->table + "_" + def_->columns[i].name;
    select_ = "SELECT " + columns + " FROM " + def_->table + " WHERE 1 = 0";
    Open();
  }
  template <class R>
  void Insert(const R& row) {
    static_assert(std::is_trivially_copyable_v<R>);
    InsertBytes(&row, sizeof row);
  }
  void InsertBytes(const void* row, size_t size) {
    if (size != def_->recordSize) throw std::string("record size of ") + def_->table;
    // The cursor keeps every row it wrote: opened anew after a run of
    // them, so that a year of pay is not held in memory twice.
    if (count_ && count_ % kRun == 0) {
      rs_->Close();
      Open();
    }
    rs_->Insert(row);
    ++count_;
  }
  void Commit() {
    rs_->Close();
    rs_ = nullptr;
    db_->CommitTrans();
    open_ = false;
  }
  ~Table() {
    if (!open_) return;
    if (rs_) rs_->raw_Close();
    db_->raw_RollbackTrans();
  }
  int Count() const { return count_; }

 private:
  static constexpr int kRun = 1000;
  void Open() {
    rs_.CreateInstance(CLSID_ZAMRecordset);
    rs_->Open(db_, select_.c_str(), ZAM_OPEN_UPDATE, 0, const_cast<ZAMBINDINFO*>(def_->bind),
              long(def_->columnCount), def_->BindBytes(), nullptr);
  }
  IZAMDatabase* db_;
  const dacr::TableDef* def_;
  IZAMRecordsetPtr rs_;
  std::string select_;
  bool open_ = false;
  int count_ = 0;
};

template <class R>
int WriteAll(IZAMDatabase* db, const char* code, const std::vector<R>& rows, const char* scope = nullptr) {
  Table t(db, code);
  t.Begin(scope);
  for (const R& r : rows) t.Insert(r);
  t.Commit();
  return t.Count();
}

// The entries of the choice lists (IMDTT) a company's model brings.
struct Choice {
  int32_t item, code, value;
  std::string name;
};
std::vector<Choice> ReadChoices(IZAMDatabase* db) {
  std::vector<Choice> v;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_STR, 41}};
  rs->Open(db,
           "SELECT IMDTT_ItemID, IMDTT_SubID, IMDTT_DetailValue1, IMDTT_DetailName FROM IMDTT "
           "ORDER BY IMDTT_ItemID, IMDTT_DispOrder, IMDTT_SubID",
           4, 0, b, 4, 32, nullptr);
  struct {
    int32_t item, code, value;
    char name[41];
  } row;
  while (rs->raw_MoveNext(&row) == S_OK) v.push_back({row.item, row.code, row.value, row.name});
  rs->Close();
  return v;
}

// The bank master's branches, read from the company database as the new
// company step wrote them.
struct Branch {
  int32_t bank, branch;
};
std::vector<Branch> ReadBranches(IZAMDatabase* db) {
  std::vector<Branch> v;
  IZAMRecordsetPtr rs;
  rs.CreateInstance(CLSID_ZAMRecordset);
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  rs->Open(db,
           "SELECT SITNT_BankCode, SITNT_ShitenCode FROM SITNT WHERE SITNT_BankCode IN "
           "(SELECT BANKT_BankCode FROM BANKT) ORDER BY SITNT_BankCode, SITNT_ShitenCode",
           4, 0, b, 2, 16, nullptr);
  int32_t row[2];
  while (rs->raw_MoveNext(row) == S_OK) v.push_back({row[0], row[1]});
  rs->Close();
  return v;
}

// ---- the company's shape -----------------------------------------------
struct Dept {
  int32_t code;  // BumonID of the employees
  int level;
  std::string name;
};

struct Group {
  int32_t id;
  const char* name;
  int32_t closeDay, payDay;
};
const Group kGroups[] = {{1, "月給", 31, 25}, {2, "日給", 20, 25}, {3, "時給", 15, 25}};

// The 社員区分 entries (item 1001): code, name, part-time management (2 = パート管理する).
struct Kind {
  int32_t code;
  const char* name;
  int32_t partTime;
};
const Kind kKinds[] = {{1, "正社員", 1}, {2, "パート", 2}, {3, "嘱託", 1}, {4, "アルバイト", 2}};

struct Person {
  StSHEDINFO m{};
  int32_t birth = 0, hire = 0, leave = 0;  // yyyymmdd, 0 none
  int64_t base = 0;                        // yen: month, day or hour by the pay group
  int64_t commute = 0, post = 0, family = 0, saving = 0;  // monthly yen
  int overtimeMean = 0;                                    // hours a month
  int dayHours = 0;                                        // the working day
  // The accounts the pay goes to, in the master's slots: each but the
  // last takes its fixed amount, the last the rest.
  struct Account {
    int32_t bank, branch, number;
    int64_t fixed;  // yen
  };
  std::vector<Account> accounts;
  bool transfer = true;
  int64_t residentYear = 0;  // resident tax from June of the first year
};

int32_t PayDateOf(int group, int32_t ym) {
  const Group& g = kGroups[(group >= 1 && group <= 3 ? group : 1) - 1];
  double close = 0, pay = 0;
  long closeYM = -1, payYM = -1;
  ClGyomuMgr::GetDayDATE(g.closeDay, g.payDay, 0, ym / 100, ym % 100, &close, &pay, &closeYM, &payYM);
  return Ymd(pay);
}

struct Generator {
  const Settings& settings;
  IZAMDatabase* db;
  Made made;
  Rng rng;
  std::vector<Dept> depts;
  std::vector<Person> people;
  std::vector<Branch> branches;
  StCOMPINFO comp{};
  // Taxable pay after social insurance of each employee's pay months.
  std::map<std::pair<int32_t, int32_t>, int64_t> taxable;  // (id, ym) -> yen
  // What withholding counted of each pay (id, ym) and bonus (id, year count), in yen.
  struct Withheld {
    int64_t pay = 0, social = 0, tax = 0;
    int32_t deps = 0;
  };
  std::map<std::pair<int32_t, int32_t>, Withheld> paid, bonusPaid;
  // Standard bonus amounts of the rounds written so far: (id, pay date) -> (health, pension) yen.
  std::map<std::pair<int32_t, int32_t>, std::pair<int64_t, int64_t>> bonusStandards;
  // The statutory rates by (association, pay date), as PayRates looked them up.
  std::map<std::pair<std::string, int32_t>, calc::BonusPremiumInput> payRates;

  Generator(const Settings& s, IZAMDatabase* d) : settings(s), db(d), rng(s.seed) {}

  int32_t FirstYear() const { return settings.firstMonth / 100; }
  int32_t LastYear() const { return settings.lastMonth / 100; }
  int32_t PeriodStart() const { return settings.firstMonth * 100 + 1; }
  int32_t PeriodEnd() const {
    return settings.lastMonth * 100 + DaysIn(settings.lastMonth / 100, settings.lastMonth % 100);
  }

  void Company() {
    comp.CompanyID = 1;
    comp.CreateYMD = comp.UpdateYMD = Ole(kStamp);
    Put(comp.CompanyName, settings.companyName);
    Put(comp.CompanyNameKana, "ワカメショウジ");
    Put(comp.CompanyZipCode, "160-0023");
    Put(comp.CompanyAddress1, "東京都新宿区西新宿二丁目8番1号");
    Put(comp.CompanyTel, "03-5321-1111");
    Put(comp.JigyonushiName, "若芽　一郎");
    Put(comp.JigyonushiStatusName, "代表取締役");
    comp.JigyonushiStatusCode = 1;
    comp.Gyoushu = 1;
    comp.ShugyoNissu = Count(21);
    comp.ShugyoTimeDay = Hours(8);
    comp.ShugyoTimeMonth = Hours(168);
    comp.KoyoType = 0;  // a general business
    Put(comp.JigyoKind, "94 その他の各種事業");
    Put(comp.KenpoSeiriKigo1, "01");
    Put(comp.KenpoSeiriKigo2, "ワカメ");
    Put(comp.KoseiSeiriKigo1, "01");
    Put(comp.KoseiSeiriKigo2, "ワカメ");
    Put(comp.KoyoCompanyNo1, "1301");
    Put(comp.KoyoCompanyNo2, "123456");
    Put(comp.KoyoCompanyNo3, CheckDigit7("1301123456").c_str());
    Put(comp.RodoNoFuken, "13");
    Put(comp.RodoNoShoshou, "1");
    Put(comp.RodoNoShokatsu, "01");
    Put(comp.RodoNoKikanNo, "123456");
    Put(comp.GensenOfficeNo, "0123456789");
    Put(comp.ZeimusyoName, "新宿");
    // The company's own account the transfers are paid from.
    const Branch& src = branches.empty() ? Branch{0, 0} : branches[branches.size() / 3];
    comp.FurikomimotoBankCode1 = src.bank;
    comp.FurikomimotoShitenCode1 = src.branch;
    comp.FurikomimotoKamokuCode1 = 1;
    comp.FurikomimotoKozaNo1 = 1234567;
    Put(comp.CompanyFdCode1, "0000012345");
    Put(comp.FurikomimotoMeiginin1, settings.companyName);
    Put(comp.FurikomimotoMeigiKana1, "ｶ)ﾜｶﾒｼﾖｳｼﾞ");
    // The rates a clerk keeps in the company settings: those in force on
    // the last pay date.
    RatesOn(PayDateOf(1, settings.lastMonth), &comp);
    Table t(db, "COMP");
    t.Begin();
    t.Insert(comp);
    t.Commit();
  }

  // The insurance rates of the company settings in force on `date`, by
  // the calculation library's own tables (parts per million).
  static void RatesOn(int32_t date, StCOMPINFO* c) {
    calc::BonusPremiumInput in;
    char association[16];
    ClShouyo::AssociationOf(*c, association);
    int32_t accident = 0, general = 0;
    if (calc::StatutoryRates(association, calc::EmploymentKind::General, date, &in) ||
        calc::AccidentRateOf("94", date, &accident) || calc::GeneralContributionRateOf(date, &general))
      throw std::string("no insurance rates in force on ") + std::to_string(date);
    c->KenpoPayFutanRateShain = c->KenpoBonusFutanRateShain = in.healthRate.employeePpm;
    c->KenpoPayFutanRateCompany = c->KenpoBonusFutanRateCompany = in.healthRate.companyPpm;
    c->KaigoPayFutanRateShain = c->KaigoBonusFutanRateShain = in.careRate.employeePpm;
    c->KaigoPayFutanRateCompany = c->KaigoBonusFutanRateCompany = in.careRate.companyPpm;
    c->KoseiPayFutanRateShain = c->KoseiBonusFutanRateShain = in.pensionRate.employeePpm;
    c->KoseiPayFutanRateCompany = c->KoseiBonusFutanRateCompany = in.pensionRate.companyPpm;
    c->KodomoShienPayFutanRateShain = c->KodomoShienBonusFutanRateShain = in.childRate.employeePpm;
    c->KodomoShienPayFutanRateCompany = c->KodomoShienBonusFutanRateCompany = in.childRate.companyPpm;
    c->KoyoFutanRateShain = in.employmentRate.employeePpm;
    c->KoyoFutanrateCompany = in.employmentRate.companyPpm;
    c->JidoTeateKyoshutsuKinRate = in.childcarePpm;
    c->RosaiFutanRate = accident;
    c->GeneralKyoshutsuKinRate = general;
  }

  void Departments() {
    std::vector<StBUMNINFO> rows;
    const int total = std::max(3, settings.departments);
    const int l1 = std::max(1, total / 7);
    const int l2 = std::max(1, std::min(l1 * 2, total - l1 - 1));
    const int l3 = total - l1 - l2;
    auto add = [&](int a, int b, int c, const std::string& name, int level) {
      StBUMNINFO r{};
      r.DaiIchiCode = a, r.ChuIchiCode = b, r.ShoIchiCode = c;
      r.CreateYMD = r.UpdateYMD = Ole(kStamp);
      r.DeptCode = a * 100 + b * 10 + c;
      Put(r.DeptName, name.c_str());
      Put(r.DeptPrintName, name.c_str());
      rows.push_back(r);
      depts.push_back({r.DeptCode, level, name});
    };
    for (int a = 1; a <= l1; ++a) {
      add(a, 0, 0, kLevel1[(a - 1) % 6], 1);
      for (int b = 1; b <= 9; ++b) {
        const int k2 = (a - 1) + (b - 1) * l1;  // the level-2 units, dealt round the level-1 ones
        if (k2 >= l2) break;
        add(a, b, 0, std::string(kLevel1[(a - 1) % 6]) + kLevel2[(b - 1) % 3], 2);
        for (int c = 1; c <= 9; ++c) {
          const int k3 = k2 + (c - 1) * l2;
          if (k3 >= l3) break;
          add(a, b, c, std::string(kLevel2[(b - 1) % 3]) + kLevel3[(c - 1) % 4], 3);
        }
      }
    }
    made.departments = WriteAll(db, "BUMN", rows);
  }

  // Employees sit in the lowest units (a level-2 unit without units below takes its own).
  std::vector<int32_t> Workplaces() const {
    std::vector<int32_t> v;
    for (size_t i = 0; i < depts.size(); ++i) {
      const bool below = i + 1 < depts.size() && depts[i + 1].level > depts[i].level;
      if (depts[i].level >= 2 && !below) v.push_back(depts[i].code);
    }
    if (v.empty())
      for (const Dept& d : depts) v.push_back(d.code);
    return v;
  }

  void PayGroups() {
    std::vector<StPCNTINFO> groups;
    std::vector<StPCLDINFO> cals;
    std::vector<StSGRPINFO> sgrp;
    for (const Group& g : kGroups) {
      StPCNTINFO c{};
      c.GroupId = g.id;
      c.CreateYMD = c.UpdateYMD = Ole(kStamp);
      Put(c.GroupName, g.name);
      c.SelectFlag = g.id == 1;
      c.CloseDay = g.closeDay;
      c.PayDay = g.payDay;
      c.CurrentPayYM = settings.lastMonth;
      double close = 0, pay = 0;
      long closeYM = -1, payYM = -1;
      ClGyomuMgr::GetDayDATE(c.CloseDay, c.PayDay, c.NextMonthPayFlag, settings.lastMonth / 100, settings.lastMonth % 100,
                             &close, &pay, &closeYM, &payYM);
      c.CurrentCloseDate = close;
      c.CurrentPayDate = pay;
      c.CurrentCloseYM = static_cast<int32_t>(closeYM);
      c.CurrentPayDateYM = static_cast<int32_t>(payYM);
      groups.push_back(c);
      for (int32_t y = FirstYear(); y <= LastYear() + 1; ++y) {
        StPCLDINFO cal{};
        ClGyomuMgr::MakePayCalendar(c, y, Ole(kStamp), &cal);
        cals.push_back(cal);
      }
    }
    WriteAll(db, "PCNT", groups);
    WriteAll(db, "PCLD", cals);
    StNOWDINFO now{};
    now.CreateYMD = now.UpdateYMD = Ole(kStamp);
    now.StandardYM = settings.firstMonth;
    now.DonyuYY = FirstYear();
    now.PRNowYM = now.PRNewYM = now.TCNowYM = now.TCNewYM = settings.lastMonth;
    WriteAll(db, "NOWD", std::vector<StNOWDINFO>{now});
    StNCNTINFO nc{};
    nc.CreateYMD = nc.UpdateYMD = Ole(kStamp);
    nc.CurrentAdjustYear = LastYear();
    WriteAll(db, "NCNT", std::vector<StNCNTINFO>{nc});
  }

  void Items() {
    struct It {
      const char* id;
      const char* name;
      int32_t type, sysFree, kind, payBonus, taxable, standard, labour;
      int32_t dayKind;
      bool ungrouped;  // no group-0 row (the ledger windows list the rest)
    };
    // The system items of pay and bonus as a new company has them, and the
    // free items the generated rows use (x1xx). Group-0 rows (the ledger
    // windows list those) for the free items and the system items below,
    // in this order.
    const char* const listed[] = {"12001", "12006", "12016", "12101", "12102", "13001", "13002", "13003", "13004",
                                  "13005", "13006", "13101", "22001", "22101", "23001", "23002", "23003", "23004",
                                  "23005", "23006", "23101"};
    const It freeItems[] = {
        {"12101", "役職手当", 2, 2, 1, 1, 1, 1, 1, 0, false}, {"12102", "家族手当", 2, 2, 1, 1, 1, 1, 1, 0, false},
        {"13101", "財形貯蓄", 3, 2, 1, 1, 0, 0, 0, 0, false}, {"22101", "特別手当", 2, 2, 1, 2, 1, 1, 1, 0, false},
        {"23101", "財形貯蓄", 3, 2, 1, 2, 0, 0, 0, 0, false},
    };
    std::map<std::string, It> all;
    size_t systemCount = 0;
    const CoreSystemItem* system = CoreSystemItems(&systemCount);
    for (size_t k = 0; k < systemCount; ++k) {
      const CoreSystemItem& i = system[k];
      all[i.id] = {i.id, i.name, i.type, 1, i.kind, i.payBonus, i.taxed, i.wages, i.wages, i.dayKind, true};
    }
    for (const It& i : freeItems) all[i.id] = i;
    for (const char* id : listed) all.at(id).ungrouped = false;
    std::vector<It> items;
    for (const char* id : listed) items.push_back(all.at(id));
    for (const auto& [id, i] : all)
      if (i.ungrouped) items.push_back(i);
    // Items the company already has (a new company's system items) stay as
    // they are; the generator adds those it lacks, and the group-0 rows of
    // the items it lists that have none.
    auto ids = [&](const char* sql) {
      std::set<std::string> out;
      IZAMRecordsetPtr rs;
      rs.CreateInstance(CLSID_ZAMRecordset);
      ZAMBINDINFO b[] = {{0, DBTYPE_STR, 9}};
      rs->Open(db, sql, 4, 0, b, 1, 8, nullptr);
      char id[9] = {};
      while (rs->raw_MoveNext(id) == S_OK) out.insert(id);
      rs->Close();
      return out;
    };
    const std::set<std::string> have = ids("SELECT ITEMT_ItemID FROM ITEMT");
    const std::set<std::string> grouped = ids("SELECT GITMT_ItemId FROM GITMT WHERE GITMT_GroupId = 0");
    std::vector<StITEMINFO> rows;
    std::vector<StGITMINFO> gitm;
    for (const It& i : items) {
      if (!i.ungrouped && !grouped.count(i.id)) {
        // The ledger windows list the items of group 0 in use.
        StGITMINFO g{};
        Put(g.ItemId, i.id);
        g.ItemOrder = static_cast<int32_t>(grouped.size() + gitm.size() + 1);
        g.GroupItemFlag = 1;
        g.CreateYMD = g.UpdateYMD = Ole(kStamp);
        gitm.push_back(g);
      }
      if (have.count(i.id)) continue;
      StITEMINFO r{};
      Put(r.ItemID, i.id);
      r.CreateYMD = r.UpdateYMD = Ole(kStamp);
      Put(r.ItemName, i.name);
      r.ItemType = i.type;
      r.PayBonusType = i.payBonus;
      r.SysFreeType = i.sysFree;
      r.ItemKind = i.kind;
      r.DayKind = i.dayKind;
      r.TaxationYN = i.taxable;
      r.HyojunHoshuYN = i.standard;
      r.TokubetsuHokenTaishouYN = i.standard;
      r.RohoYN = i.labour;
      rows.push_back(r);
    }
    WriteAll(db, "ITEM", rows, "1 = 0");
    WriteAll(db, "GITM", gitm, "1 = 0");
    // The employee classes (社員区分, item 1001) the company's model brings;
    // a company without them gets four.
    choices = ReadChoices(db);
    auto inList = [&](int32_t item) {
      return std::any_of(choices.begin(), choices.end(), [item](const Choice& c) { return c.item == item; });
    };
    if (!inList(1001)) {
      std::vector<StIMDTINFO> kinds;
      for (const Kind& k : kKinds) {
        StIMDTINFO r{};
        r.ItemID = 1001;
        r.SubID = k.code;
        r.DispOrder = k.code;
        r.CreateYMD = r.UpdateYMD = Ole(kStamp);
        Put(r.DetailName, k.name);
        r.DetailValue1 = k.partTime;
        kinds.push_back(r);
        choices.push_back({1001, k.code, k.partTime, k.name});
      }
      WriteAll(db, "IMDT", kinds, "IMDTT_ItemID = 1001");
    }
    for (const Choice& c : choices)
      if (c.item == 1001) (c.value == 2 ? partClasses : fullClasses).push_back(c.code);
    if (fullClasses.empty() || partClasses.empty())
      throw std::string("the employee classes (item 1001) name no full-time or no part-time class");
  }
  std::vector<Choice> choices;
  std::vector<int32_t> fullClasses, partClasses;  // codes of item 1001 by part-time management

  // ---- employees --------------------------------------------------------
  void Employees() {
    const std::vector<int32_t> places = Workplaces();
    const int32_t start = PeriodStart(), end = PeriodEnd();
    const int months = (settings.lastMonth / 100 - settings.firstMonth / 100) * 12 + settings.lastMonth % 100 -
                       settings.firstMonth % 100 + 1;
    std::vector<StKFUYINFO> family;
    people.reserve(size_t(settings.employees));
    for (int i = 0; i < settings.employees; ++i) {
      Person p;
      StSHEDINFO& m = p.m;
      m.ShainID = i + 1;
      m.CreateYMD = m.UpdateYMD = Ole(kStamp);
      m.BumonID = places[static_cast<size_t>(rng.Next() % places.size())];
      const bool female = rng.Chance(45);
      m.Sex = female ? 2 : 1;
      const Kana& fam = Pick(rng, kFamily);
      const Kana& given = female ? Pick(rng, kFemale) : Pick(rng, kMale);
      Put(m.Name, (std::string(fam.kanji) + "　" + given.kanji).c_str());
      // The reading as the master stores it: half-width katakana, a half-width blank between.
      Put(m.NameKana, (std::string(fam.kana) + " " + given.kana).c_str());
      // Where he lives: a real town with its postal code (by number, no draw).
      const Place& home = kPlaces[static_cast<size_t>(i * 7 + 3) % std::size(kPlaces)];
      Put(m.Zipcode, home.zip);
      Put(m.Address1, (std::string(home.pref) + home.city + home.town).c_str());
      Put(m.Address2, (std::to_string(1 + i % 5) + "丁目" + std::to_string(1 + i % 23) + "番" + std::to_string(1 + i % 17) + "号").c_str());
      char tel[16];
      std::snprintf(tel, sizeof tel, "%s-%04d-%04d", home.tel, 1000 + i % 9000, (i * 37) % 10000);
      Put(m.Tel1, tel);
      // Ages 18 to 72 at the period's end; some reach 40 or 65 inside it.
      int age = rng.In(18, 72);
      int32_t birth;
      if (i % 29 == 7 || i % 31 == 11) {
        const int turning = i % 29 == 7 ? 40 : 65;
        const int32_t inside = AddMonths(settings.firstMonth, rng.In(0, months - 1)) * 100 + rng.In(2, 27);
        birth = AddYears(inside, -turning);
        age = turning;
      } else {
        // Born up to eleven months before the birthday that gives `age` at the end; day 1-28 is never past the end's day.
        birth = AddMonths(end / 100, -age * 12 - rng.In(0, 11)) * 100 + rng.In(1, 28);
      }
      p.birth = birth;
      m.BirthYMD = Ole(birth);
      // Hired before the period, a few inside it; a few leave inside it.
      if (rng.Chance(6) && months > 2) {
        p.hire = AddMonths(settings.firstMonth, rng.In(1, months - 1)) * 100 + 1;
      } else {
        const int seniority = std::max(0, std::min(age - 18, rng.In(0, 35)));
        p.hire = AddYears(start, -seniority) / 100 * 100 + 1;
        if (p.hire >= start) p.hire = AddYears(start, -1);
      }
      m.NyushaYMD = m.SaiyouYMD = Ole(p.hire);
      m.ShugyoType = 1;  // 在職
      if (rng.Chance(5) && p.hire < start) {
        const int32_t ym = AddMonths(settings.firstMonth, rng.In(0, months - 1));
        p.leave = ym * 100 + DaysIn(ym / 100, ym % 100);
        m.TaishokuYMD = Ole(p.leave);
        m.ShugyoType = 8;  // 退職
        m.TaishokuCode = 1;
        Put(m.TaishokuReson, "一身上の都合により退職");
      }
      // Pay groups: monthly, daily and hourly (the part-timers).
      const int roll = rng.In(1, 100);
      const int group = roll <= 78 ? 1 : roll <= 88 ? 2 : 3;
      m.GroupID = group;
      m.WorkGroupID = group == 3 ? 2 : 1;  // the part-timers keep time in a work group of their own
      m.BasepayType = group == 1 ? 1 : group == 2 ? 4 : 8;
      // The class: part-time (パート管理する) for the hourly-paid, the second
      // full-time class (contract staff) for some of those over 60.
      const std::vector<int32_t>& classes = group == 3 ? partClasses : fullClasses;
      m.KinmuType = classes[(group == 3 ? age < 25 : age >= 60) && classes.size() > 1 ? 1 : 0];
      m.ShainType = 1;
      m.ShugyoNissuWeek = group == 3 ? rng.In(2, 5) : 5;
      p.dayHours = group == 3 ? rng.In(4, 8) : 8;
      m.ShugyoTimeDay = Hours(p.dayHours);
      // Paid leave by the hour counts whole hours of the day.
      m.PaidHolidayStdTime = m.ShugyoTimeDay;
      if (group == 1) {
        p.base = std::min<int64_t>(180000 + (age - 18) * 7000 + rng.In(0, 40) * 1000, 700000);
        if (rng.Chance(4)) p.base = rng.In(90, 140) * 10000;  // executives above the pension's top grade
      } else if (group == 2) {
        p.base = rng.In(90, 140) * 100;  // a day
      } else {
        p.base = rng.In(110, 160) * 10;  // an hour
      }
      // The master's base pay is the rate of the pay form: a month, a day or an hour.
      m.BasepayKin = p.base * kYen;
      p.commute = rng.Chance(80) ? rng.In(3, 30) * 1000 : 0;
      m.TsukinhiKin = p.commute * kYen;
      p.post = group == 1 && age >= 35 && rng.Chance(30) ? rng.In(2, 8) * 10000 : 0;
      p.saving = group == 1 && rng.Chance(25) ? rng.In(1, 5) * 5000 : 0;
      p.overtimeMean = group == 3 ? 0 : rng.In(0, 30);
      // Tax column: a few give no declaration (乙).
      m.ZeihyoType = rng.Chance(5) ? 2 : 1;
      // Dependants 0 to 8 for those with a declaration.
      int deps = 0;
      if (m.ZeihyoType == 1 && age >= 24) {
        const int r = rng.In(1, 100);
        deps = r <= 45 ? 0 : r <= 65 ? 1 : r <= 80 ? 2 : r <= 92 ? 3 : rng.In(4, 8);
      }
      int oiban = 0;
      auto dependant = [&](const char* relation, int ageOf, int sex) {
        StKFUYINFO f{};
        f.ShainID = m.ShainID;
        f.Oiban = ++oiban;
        f.CreateYMD = f.UpDateYMD = Ole(kStamp);
        f.PrintYN = 1;
        const Kana& g = sex == 2 ? Pick(rng, kFemale) : Pick(rng, kMale);
        Put(f.HifuyoshaName, (std::string(fam.kanji) + "　" + g.kanji).c_str());
        Put(f.HifuyoshaNameKana, (std::string(fam.kana) + " " + g.kana).c_str());
        f.BirthYMD1 = Ole(AddYears(end, -ageOf) / 100 * 100 + rng.In(1, 28));
        f.Sex = sex;
        Put(f.Relation, relation);
        f.HifuyoStartYMD = m.NyushaYMD;
        family.push_back(f);
      };
      if (deps > 0) {
        if (age >= 26 && rng.Chance(75)) {
          m.HaiguushaYN = 1;
          m.HaiguushaKojoType = 1;  // 源泉控除対象配偶者
          m.HaiguushaType = 1;
          dependant(female ? "夫" : "妻", std::max(20, age + rng.In(-4, 3)), female ? 1 : 2);
          --deps;
        }
        for (; deps > 0; --deps) {
          const int r = rng.In(1, 100);
          if (age >= 50 && r <= 25) {
            ++m.FuyoDokyoRoshinCount;  // a parent of 70 or more living with them
            dependant("母", rng.In(70, 92), 2);
          } else if (age >= 40 && r <= 55) {
            ++m.FuyoTokuteiCount;  // a child of 19 to 22
            dependant("長男", rng.In(19, 22), 1);
          } else {
            ++m.FuyoIppanCount;
            dependant("長女", rng.In(16, 18), 2);
          }
          if (rng.Chance(8)) ++m.ShogaiIppanCount;
        }
      }
      p.family = 10000 * (m.HaiguushaYN + m.FuyoIppanCount + m.FuyoTokuteiCount);
      if (group != 1) p.family = 0;
      // Insurance: part-timers under 20 hours a week have none; pension ends at 70.
      const int weekly = m.ShugyoNissuWeek * p.dayHours;  // hours a week
      const bool social = group != 3 || weekly >= 30;
      m.KenpoType = social;
      m.KaigoType = social ? 1 : 0;
      m.KoseiType = social && age < 70;
      m.KoyoType = weekly >= 20;
      m.RosaiType = 1;
      // Standard monthly remuneration of the fixed monthly pay, settled once for the period.
      const int64_t fixedPay = FixedMonthly(p);
      calc::Grade hg, pg;
      if (social) {
        if (calc::StandardMonthly("health", start, fixedPay, &hg) || calc::StandardMonthly("pension", start, fixedPay, &pg))
          throw std::string("no grade table in force on the period's start");
        m.KenpoClass = m.KaigoClass = hg.grade;
        m.KenpoHHG = m.KaigoHHG = hg.amount * kYen;
        if (m.KoseiType) {
          m.KoseiClass = pg.grade;
          m.KoseiHHG = pg.amount * kYen;
        }
        m.KenpoShikakuGetYMD = m.KoseiShikakuGetYMD = m.NyushaYMD;
      }
      if (m.KoyoType) m.KoyoShikakuGetYMD = m.NyushaYMD;
      // A leaver insured for employment loses it the day after leaving.
      if (m.KoyoType && p.leave) m.KoyoShikakuLostYMD = Ole(AddMonths(p.leave / 100, 1) * 100 + 1);
      // The insured's numbers: health by the office's sequence, the basic
      // pension number (4 and 6 digits), employment insurance 4-6-1 with
      // its check digit.
      if (social) {
        m.KenpoNo = m.KoseiSeiriNo = m.ShainID;
        if (p.leave) m.KenpoShikakuLostYMD = Ole(AddMonths(p.leave / 100, 1) * 100 + 1);
        if (m.KoseiType && p.leave) m.KoseiShikakuLostYMD = m.KenpoShikakuLostYMD;
      }
      if (m.KoseiType) {
        char no1[8], no2[8];
        std::snprintf(no1, sizeof no1, "%04d", 1000 + (i * 13) % 9000);
        std::snprintf(no2, sizeof no2, "%06d", (i * 7919 + 104729) % 1000000);
        Put(m.KoseiKisonenkinNo1, no1);
        Put(m.KoseiKisonenkinNo2, no2);
      }
      if (m.KoyoType) EmploymentNumber(&m);
      // Bonus: the monthly-paid and the daily-paid get one.
      m.BonusShikyuYN = group != 3;
      m.BasebonusKin = group == 1 ? (p.base * rng.In(10, 25) / 10 / 1000 * 1000) * kYen
                       : group == 2 ? int64_t(rng.In(5, 15)) * 10000 * kYen
                                    : 0;
      // Bank accounts on the bank master; a few are paid in cash.
      p.transfer = !branches.empty() && !rng.Chance(7);
      if (p.transfer) {
        const Branch& b = branches[static_cast<size_t>(rng.Next() % branches.size())];
        const int32_t number = rng.In(1000000, 9999999);
        // Every tenth also sends 20,000 yen of each pay and bonus to a
        // savings account at another bank (by number, no draw).
        if (i % 10 == 3) {
          const Branch& save = branches[static_cast<size_t>(i * 37 + 11) % branches.size()];
          p.accounts.push_back({save.bank, save.branch, 1000000 + (i * 7919) % 9000000, 20000});
        }
        p.accounts.push_back({b.bank, b.branch, number, 0});
        const std::string kana = std::string(fam.kana) + " " + given.kana;
        for (size_t k = 0; k < p.accounts.size(); ++k) {
          const Person::Account& a = p.accounts[k];
#define WM_GEN_SLOT(n)                                                                        \
  if (k == n - 1) {                                                                           \
    m.PayFurikomiJyuni##n = m.BonusFurikomiJyuni##n = n;                                      \
    m.PayFurikomiKin##n = m.BonusFurikomiKin##n = a.fixed * kYen;                             \
    m.PayFurikomiSakiBankCode##n = m.BonusFurikomiSakiBankCode##n = a.bank;                   \
    m.PayFurikomiSakiShitenCode##n = m.BonusFurikomiSakiShitenCode##n = a.branch;             \
    m.PayFurikomiSakiKind##n = m.BonusFurikomiSakiKind##n = 1;                                \
    m.PayFurikomiSakiKozaNo##n = m.BonusFurikomiSakiKozaNo##n = a.number;                     \
    m.PayFurikomiMotoBankNo##n = m.BonusFurikomiMotoBankNo##n = 1;                            \
    Put(m.PayFurikomiSakiMeiginin##n, m.Name);                                                \
    Put(m.BonusFurikomiSakiMeiginin##n, m.Name);                                              \
    Put(m.PayFurikomiSakiMeigiKana##n, kana.c_str());                                         \
    Put(m.BonusFurikomiSakiMeigiKana##n, kana.c_str());                                       \
  }
          WM_GEN_SLOT(1) WM_GEN_SLOT(2)
#undef WM_GEN_SLOT
        }
      } else {
        m.PayGenkinJyuni = m.BonusGenkinJyuni = 1;
      }
      // Resident tax of about a tenth of the year's taxable pay, June to May.
      if (p.hire < AddYears(start, -1)) {
        p.residentYear = std::max<int64_t>(0, (fixedPay * 12 - 1000000) / 10 / 100 * 100);
        // Eleven equal months in hundreds of yen, June takes the rest.
        const int64_t month = p.residentYear / 12 / 100 * 100;
        m.ResidentTax7 = m.ResidentTax8 = m.ResidentTax9 = m.ResidentTax10 = m.ResidentTax11 = m.ResidentTax12 =
            m.ResidentTax1 = m.ResidentTax2 = m.ResidentTax3 = m.ResidentTax4 = m.ResidentTax5 = month * kYen;
        m.ResidentTax6 = (p.residentYear - month * 11) * kYen;
      }
      people.push_back(p);
    }
    Classes();
    std::vector<StSHEDINFO> rows;
    rows.reserve(people.size());
    for (const Person& p : people) rows.push_back(p.m);
    made.employees = WriteAll(db, "SHED", rows);
    made.dependants = WriteAll(db, "KFUY", family);
  }

  // The employment-insurance number of an insured employee: the office's
  // four digits, six of the employee, the check digit.
  static void EmploymentNumber(StSHEDINFO* m) {
    char no2[8];
    std::snprintf(no2, sizeof no2, "%06d", 500000 + m->ShainID % 500000);
    Put(m->KoyoNo1, "1301");
    Put(m->KoyoNo2, no2);
    Put(m->KoyoNo3, CheckDigit7(std::string("1301") + no2).c_str());
  }

  // The payroll class (SHEDT_ShainType) by what each employee is, with no
  // draw from the random sequence: 1 役員 for the executives paid above the
  // pension's top grade (the best paid of the monthly when none is), 2 and
  // 3 役員兼従業員 for the heads of department (部長, as the history gives
  // them), of the sales and the production side in turn; the staff of the
  // sales side are the monthly paid, permanent (4) or on contract (5), of
  // the production side the daily paid, permanent (6) or on contract (7);
  // the part-timers are temporary staff of either side in turn (5, 7); one
  // employee in service is a 専従者 (8). A class nobody would hold is given
  // to the best paid of the permanent sales staff. Officers are not insured
  // for employment or workers' accidents.
  void Classes() {
    const int32_t contract = fullClasses.size() > 1 ? fullClasses[1] : -1;
    bool executives = false;
    Person* best = nullptr;
    for (Person& p : people) {
      executives |= p.m.GroupID == 1 && p.base >= 900000;
      if (p.m.GroupID == 1 && !p.leave && (!best || p.base > best->base)) best = &p;
    }
    int heads = 0, parts = 0;
    for (Person& p : people) {
      StSHEDINFO& m = p.m;
      if (m.GroupID == 1 && (p.base >= 900000 || (!executives && &p == best)))
        m.ShainType = 1;
      else if (m.GroupID == 1 && p.post && p.base >= 450000)
        m.ShainType = heads++ % 2 ? 3 : 2;
      else if (m.GroupID == 3)
        m.ShainType = parts++ % 2 ? 7 : 5;
      else
        m.ShainType = (m.GroupID == 1 ? 4 : 6) + (m.KinmuType == contract);
    }
    auto staff = [&](bool last) -> Person* {  // the best paid (or the last) permanent sales staff in service
      Person* hit = nullptr;
      for (Person& p : people)
        if (p.m.ShainType == 4 && !p.leave && (!hit || last || p.base > hit->base)) hit = &p;
      return hit;
    };
    for (int32_t type : {2, 3, 5, 6, 7})
      if (std::none_of(people.begin(), people.end(), [type](const Person& p) { return p.m.ShainType == type; }))
        if (Person* p = staff(false)) p->m.ShainType = type;
    if (Person* p = staff(true)) p->m.ShainType = 8;
    for (Person& p : people)
      if (p.m.ShainType == 1) {
        p.m.KoyoType = 0, p.m.RosaiType = 0;
        p.m.KoyoShikakuGetYMD = p.m.KoyoShikakuLostYMD = 0;
        p.m.KoyoNo1[0] = p.m.KoyoNo2[0] = p.m.KoyoNo3[0] = 0;
      }
  }

  // The monthly pay the grades are settled on: what a standard month pays.
  static int64_t FixedMonthly(const Person& p) {
    const int32_t g = p.m.GroupID;
    const int64_t base = g == 1 ? p.base : g == 2 ? p.base * 21 : p.base * p.dayHours * p.m.ShugyoNissuWeek * 4;
    return base + p.commute + p.post + p.family;
  }

  bool OnRoll(const Person& p, int32_t closeDate) const {
    return p.hire <= closeDate && (p.leave == 0 || p.leave >= closeDate / 100 * 100 + 1);
  }

  // ---- pay --------------------------------------------------------------
  void Pay() {
    Table hed(db, "PHED"), skj(db, "PSKJ"), bnk(db, "PBNK");
    hed.Begin();
    std::vector<StPSKJINFO> items;
    std::vector<StPBNKINFO> banks;
    items.reserve(people.size() * 12);
    banks.reserve(people.size() * 12);
    std::vector<StPKININFO> kintai;
    for (int32_t ym = settings.firstMonth; ym <= settings.lastMonth; ym = NextYM(ym)) {
      // The closing and pay dates of the month, by pay group.
      int32_t closeOf[3], payOf[3], startOf[3];
      for (int k = 0; k < 3; ++k) {
        double close = 0, payDate = 0, before = 0, beforePay = 0;
        long closeYM = -1, payYM = -1;
        ClGyomuMgr::GetDayDATE(kGroups[k].closeDay, kGroups[k].payDay, 0, ym / 100, ym % 100, &close, &payDate,
                               &closeYM, &payYM);
        // The period runs from the day after the previous month's closing day.
        const int32_t prev = PrevYM(ym);
        ClGyomuMgr::GetDayDATE(kGroups[k].closeDay, kGroups[k].payDay, 0, prev / 100, prev % 100, &before, &beforePay,
                               &closeYM, &payYM);
        closeOf[k] = Ymd(close), payOf[k] = Ymd(payDate), startOf[k] = Ymd(before + 1);
      }
      for (Person& p : people) {
        const int k = p.m.GroupID - 1;
        if (!OnRoll(p, closeOf[k])) continue;
        StPHEDINFO h = PayMonth(p, ym, payOf[k], startOf[k], closeOf[k], &items, &banks);
        hed.Insert(h);
        Attendance(p, ym, &kintai);
      }
    }
    hed.Commit();
    skj.Begin();
    for (const StPSKJINFO& r : items) skj.Insert(r);
    skj.Commit();
    bnk.Begin();
    for (const StPBNKINFO& r : banks) bnk.Insert(r);
    bnk.Commit();
    made.payHeaders = hed.Count();
    if (!kintai.empty()) made.attendanceRows = WriteAll(db, "PKIN", kintai);
    made.payRows = skj.Count();
    made.bankRows += bnk.Count();
  }

  // The user attendance items of a pay month: days and counts in
  // hundredths, times in minutes x 100.
  void Attendance(const Person& p, int32_t ym, std::vector<StPKININFO>* rows) {
    static const char* const names[] = {"特休日数", "早出回数", "研修時間"};
    for (int k = 0; k < settings.attendanceItems && k < 99; ++k) {
      StPKININFO r{};
      r.PayYM = ym;
      r.ShainId = p.m.ShainID;
      std::snprintf(r.KintaiId, sizeof r.KintaiId, "%d", 11101 + k);
      r.GroupID = p.m.GroupID;
      r.CreateYMD = r.UpdateYMD = Ole(kStamp);
      r.ItemKind = 4 + k % 3;
      std::snprintf(r.ItemName, sizeof r.ItemName, "%s%d", names[k % 3], k / 3 + 1);
      r.TimeCount = r.ItemKind == 6 ? Hours(0, rng.In(0, 12) * 15) : Count(rng.In(0, 3));
      rows->push_back(r);
    }
  }

  // A pay or bonus header's part that comes from the master.
  template <class H>
  static H Header(const StSHEDINFO& m) {
    H h{};
    h.ShainID = m.ShainID;
    h.GroupID = m.GroupID;
    h.BumonID = m.BumonID;
    h.CreateYMD = h.UpdateYMD = Ole(kStamp);
    h.ShugyoType = m.ShugyoType;
    h.ShainType = m.ShainType;
    return h;
  }

  StPHEDINFO PayMonth(Person& p, int32_t ym, int32_t payDate, int32_t startDate, int32_t closeDate,
                      std::vector<StPSKJINFO>* items,
                      std::vector<StPBNKINFO>* banks) {
    const StSHEDINFO& m = p.m;
    StPHEDINFO h = Header<StPHEDINFO>(m);
    h.PayYM = ym;
    h.PayStartYMD = Ole(startDate);
    h.PayEndYMD = Ole(closeDate);
    h.SimePayYM = closeDate / 100;
    h.PayPayYM = payDate / 100;
    h.BasepayType = m.BasepayType;
    // Attendance: working days and hours of the month.
    const int days = m.GroupID == 3 ? m.ShugyoNissuWeek * 4 + rng.In(0, 1) : rng.In(19, 22);
    const int absent = m.GroupID == 1 && rng.Chance(5) ? 1 : 0;
    const int paidLeave = rng.Chance(30) ? rng.In(1, 2) : 0;
    const int worked = days - absent - paidLeave;
    const int overtime = p.overtimeMean ? std::max(0, p.overtimeMean + rng.In(-8, 8)) : 0;
    const int night = overtime > 20 ? rng.In(0, 4) : 0;
    h.ShugyodayCount = Count(days);
    h.WorkdayCount = Count(worked);
    h.AbsencedayCount = Count(absent);
    h.PaidHolidayCount = Count(paidLeave);
    h.WorkTime = worked * m.ShugyoTimeDay;
    h.OverworkTime = Hours(overtime);
    h.NightOverworkTime = Hours(night);
    // Payments: base by the pay form, overtime at 125 % (late night 25 % more) of the hourly rate.
    int64_t base = m.GroupID == 1 ? p.base : m.GroupID == 2 ? p.base * (days - absent) : p.base * worked * p.dayHours;
    const int64_t hourly = m.GroupID == 1 ? p.base * 60 / (168 * 60) : m.GroupID == 2 ? p.base / 8 : p.base;
    const int64_t absence = m.GroupID == 1 ? absent * (p.base / 21) : 0;
    const int64_t usual = hourly * overtime * 125 / 100;
    const int64_t nightPay = hourly * night * 25 / 100;
    h.BasepayTankaKin = p.base * kYen;
    h.BasepayKin = base * kYen;
    h.KekinKoujyo = absence * kYen;
    h.UsualOverworkKin = usual * kYen;
    h.NightOverworkKin = nightPay * kYen;
    h.OverworkTotal = (usual + nightPay) * kYen;
    h.TsukinhiKinTaxFree = p.commute * kYen;
    auto item = [&](const char* id, const char* name, int type, int64_t yen, int taxable) {
      if (!yen) return;
      StPSKJINFO r{};
      r.PayYM = ym;
      r.ShainId = m.ShainID;
      Put(r.ItemId, id);
      r.GroupID = m.GroupID;
      r.CreateYMD = r.UpdateYMD = Ole(kStamp);
      Put(r.ItemName, name);
      r.ItemType = type;
      r.ItemKind = 1;
      r.FixedYN = 1;
      r.TaxationYN = taxable;
      r.StandardPayYN = r.LabourInsuranceYN = type == 2;
      r.Amount = yen * kYen;
      items->push_back(r);
    };
    item("12101", "役職手当", 2, p.post, 1);
    item("12102", "家族手当", 2, p.family, 1);
    item("13101", "財形貯蓄", 3, p.saving, 0);
    const int64_t itemsPay = p.post + p.family;
    h.ItemShikyuKinTotal = itemsPay * kYen;
    const int64_t taxablePay = base - absence + usual + nightPay + itemsPay;
    const int64_t total = taxablePay + p.commute;
    h.ShikyuKinTaxationTotal = taxablePay * kYen;
    h.ShikyuKinTaxFreeTotal = p.commute * kYen;
    h.ShikyuKinTotal = total * kYen;
    h.ShakaihokenTaishouMoney = total * kYen;
    h.KoteiChinginTotal = (FixedMonthly(p)) * kYen;
    h.RoudouhokenTaishouTotal = h.KoyohokenTaishouTotal = total * kYen;
    // Social insurance: the grades at the rates in force on the pay date.
    calc::BonusPremiumInput in = PayRates(payDate);
    in.payDate = payDate;
    in.birthDate = p.birth;
    in.labourAmount = total;
    in.health = m.KenpoType == 1;
    in.care = m.KaigoType != 2;
    in.pension = m.KoseiType == 1;
    in.employment = m.KoyoType != 0;
    calc::BonusPremiums pr;
    if (calc::MonthlyPremiumsOf(in, m.KenpoHHG / kYen, m.KoseiHHG / kYen, &pr)) throw std::string("premiums");
    h.KenpoHHG = m.KenpoHHG;
    h.KaigoHHG = pr.careInsured ? m.KaigoHHG : 0;
    h.KoseiHHG = m.KoseiHHG;
    h.KoyoType = m.KoyoType;
    // The child-support levy sits inside the health premium, its part
    // beside it, as the bonus calculator stores a bonus's.
    h.KenpoKinShain = (pr.health + pr.child) * kYen;
    h.KenpoKinCompany = (pr.healthCo + pr.childCo) * kYen;
    h.KaigoKinShain = pr.care * kYen;
    h.KaigoKinCompany = pr.careCo * kYen;
    h.KodomoShienKinShain = pr.child * kYen;
    h.KodomoShienKinCompany = pr.childCo * kYen;
    h.KoseiKinShain = pr.pension * kYen;
    h.KoseiKinCompany = pr.pensionCo * kYen;
    h.KoyoKinShain = pr.employment * kYen;
    h.KoyoKinCompany = pr.employmentCo * kYen;
    const int64_t social = pr.health + pr.child + pr.care + pr.pension + pr.employment;
    h.ShakaihokenTotalShain = social * kYen;
    h.ShakaihokenTotalCompany = (pr.healthCo + pr.careCo + pr.childCo + pr.pensionCo + pr.employmentCo) * kYen;
    // Income tax by the monthly table on the pay after social insurance.
    const int64_t subject = std::max<int64_t>(0, taxablePay - social);
    const long deps = ClKyuyo::FuyosuOf(m, payDate);
    if (deps < 0) throw std::string("dependants of employee ") + std::to_string(m.ShainID);
    calc::Yen tax = 0;
    if (calc::MonthlyTax(payDate, subject, static_cast<int>(deps), m.ZeihyoType == 2 ? calc::TaxColumn::Otsu : calc::TaxColumn::Kou, &tax))
      throw std::string("no withholding table in force on ") + std::to_string(payDate);
    h.FuyoCount = static_cast<int32_t>(deps);
    h.TaxTaishou = subject * kYen;
    h.IncomeTaxKeisan = h.IncomeTaxJisitu = tax * kYen;
    taxable[{m.ShainID, ym}] = subject;
    paid[{m.ShainID, ym}] = {taxablePay, social, tax, static_cast<int32_t>(deps)};
    // Resident tax, June to May, from the year after hiring.
    int64_t resident = 0;
    if (p.residentYear) {
      const int month = ym % 100;
      const int64_t byMonth[] = {m.ResidentTax1, m.ResidentTax2,  m.ResidentTax3,  m.ResidentTax4,
                                 m.ResidentTax5, m.ResidentTax6,  m.ResidentTax7,  m.ResidentTax8,
                                 m.ResidentTax9, m.ResidentTax10, m.ResidentTax11, m.ResidentTax12};
      resident = byMonth[month - 1] / kYen;
    }
    h.ResidentTax = resident * kYen;
    h.ItemKojoTotalKin = p.saving * kYen;
    const int64_t deductions = social + tax + resident + p.saving;
    h.KojoTotalKin = deductions * kYen;
    const int64_t net = total - deductions;
    h.KojogoShikyuKin = h.JitsuShikyuKin = net * kYen;
    if (p.transfer) {
      // Fixed amounts first, the last account the rest.
      // Stored by name: the packed record's fields are not aligned for a
      // store through a pointer.
      int64_t left = net;
      for (size_t k = 0; k < p.accounts.size(); ++k) {
        const int64_t a = k + 1 == p.accounts.size() ? left : std::min(left, p.accounts[k].fixed);
        left -= a;
        if (k == 0)
          h.FurikomiKin1 = a * kYen;
        else if (k == 1)
          h.FurikomiKin2 = a * kYen;
        else
          h.FurikomiKin3 = a * kYen;
        banks->push_back(BankRow<StPBNKINFO>(p, ym, k));
      }
      h.FurikomiTotalKin = net * kYen;
    } else {
      h.PayGenkinKin = net * kYen;
    }
    return h;
  }

  // The rates in force on a pay date, looked up once a date and
  // association: the lookup walks the rate tables, and a year of pay asks
  // it for every header.
  calc::BonusPremiumInput PayRates(int32_t payDate) {
    char association[16];
    ClShouyo::AssociationOf(comp, association);  // the company's, as its bonuses take it
    const std::pair<std::string, int32_t> key{association, payDate};
    auto it = payRates.find(key);
    if (it == payRates.end()) {
      calc::BonusPremiumInput in;
      if (calc::StatutoryRates(association, calc::EmploymentKind::General, payDate, &in))
        throw std::string("no rates in force on the pay date ") + std::to_string(payDate);
      it = payRates.emplace(key, in).first;
    }
    return it->second;
  }

  template <class R>
  R BankRow(const Person& p, int32_t key, size_t slot) const {
    R b{};
    if constexpr (std::is_same_v<R, StPBNKINFO>)
      b.PayYM = key;
    else
      b.ShoriYearCount = key;
    b.ShainId = p.m.ShainID;
    b.FurikomiNo = static_cast<int32_t>(slot + 1);
    b.GroupID = p.m.GroupID;
    b.CreateYMD = b.UpdateYMD = Ole(kStamp);
    b.SourceCode1 = comp.FurikomimotoBankCode1;
    b.SourceCode2 = comp.FurikomimotoShitenCode1;
    b.SourceCode3 = comp.FurikomimotoKamokuCode1;
    b.SourceCode4 = comp.FurikomimotoKozaNo1;
    Put(b.SourceText, comp.CompanyFdCode1);
    Put(b.SourceName, comp.FurikomimotoMeiginin1);
    Put(b.SourceNameKana, comp.FurikomimotoMeigiKana1);
    const Person::Account& a = p.accounts[slot];
    b.DestBankCode = a.bank;
    b.DestBranchCode = a.branch;
    b.DestAccountKind = 1;
    b.DestAccountNo = a.number;
    Put(b.DestName, p.m.PayFurikomiSakiMeiginin1);
    Put(b.DestNameKana, p.m.PayFurikomiSakiMeigiKana1);
    return b;
  }

  // ---- bonus ------------------------------------------------------------
  static Generator*& Current() {
    static thread_local Generator* g = nullptr;
    return g;
  }
  // The calculator's earlier bonuses from the rounds generated so far.
  static long History(long employee, long, int32_t payDate, ClShouyoHistory* out) {
    *out = {};
    const int32_t fy = calc::FiscalYearStart(payDate);
    const auto& all = Current()->bonusStandards;
    for (auto it = all.lower_bound({int32_t(employee), 0}); it != all.end() && it->first.first == employee; ++it) {
      const auto& [key, st] = *it;
      if (key.second >= payDate) break;
      if (key.second >= fy) out->healthInYear += st.first;
      if (key.second / 100 == payDate / 100) out->pensionInMonth += st.second;
    }
    return 0;
  }

  void Bonus() {
    std::vector<StBCLDINFO> cals;
    std::vector<StBHEDINFO> heads;
    std::vector<StBSKJINFO> items;
    std::vector<StBBNKINFO> banks;
    int32_t last = 0, done = 0;
    Current() = this;
    for (int32_t y = FirstYear(); y <= LastYear(); ++y) {
      StBCLDINFO cal{};
      cal.ShoriYear = y;
      cal.CreateYMD = cal.UpdateYMD = Ole(kStamp);
      char* const names[] = {cal.BonusName1, cal.BonusName2, cal.BonusName3};
      const char* const titles[] = {"夏季賞与", "冬季賞与", "決算賞与"};
      for (int n = 1; n <= settings.bonusRounds && n <= 3; ++n) {
        const int32_t date = BonusDate(y, n);
        if (date < PeriodStart() || date > PeriodEnd()) continue;
        std::snprintf(names[n - 1], 41, "%s", titles[n - 1]);
        const double d = Ole(date);
        // Rounds are done (1) but the latest, which stays in process (0).
        if (n == 1) cal.BonusDate1 = d, cal.BonusSetting1 = 1;
        if (n == 2) cal.BonusDate2 = d, cal.BonusSetting2 = 1;
        if (n == 3) cal.BonusDate3 = d, cal.BonusSetting3 = 1;
        done = last;
        last = y * 100 + n;
        Round(last, date, &heads, &items, &banks);
      }
      cals.push_back(cal);
    }
    Current() = nullptr;
    for (StBCLDINFO& cal : cals)
      if (last && cal.ShoriYear == last / 100)
        (last % 100 == 1 ? cal.BonusSetting1 : last % 100 == 2 ? cal.BonusSetting2 : cal.BonusSetting3) = 0;
    WriteAll(db, "BCLD", cals);
    StBCNTINFO cnt{};
    cnt.CreateYMD = cnt.UpdateYMD = Ole(kStamp);
    cnt.BonusCountSub = done;
    cnt.CurrentBonusCount = last;
    WriteAll(db, "BCNT", std::vector<StBCNTINFO>{cnt});
    made.bonusHeaders = WriteAll(db, "BHED", heads);
    made.bonusRows = WriteAll(db, "BSKJ", items);
    made.bankRows += WriteAll(db, "BBNK", banks);
  }

  void Round(int32_t yearCount, int32_t date, std::vector<StBHEDINFO>* heads, std::vector<StBSKJINFO>* items,
             std::vector<StBBNKINFO>* banks) {
    ClShouyo calc;
    calc.SetHistoryReader(&Generator::History);
    // The company settings as they stood on the round's date.
    StCOMPINFO then = comp;
    RatesOn(date, &then);
    if (calc.BonusInit1(date) || calc.BonusInit2(&then, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                 nullptr, 0))
      throw std::string("the bonus calculator refused the round of ") + std::to_string(date);
    // The pay month before the bonus: its taxable pay sets the rate.
    int32_t prevYM = PrevYM(date / 100);
    for (Person& p : people) {
      const StSHEDINFO& m = p.m;
      if (!m.BonusShikyuYN || !m.BasebonusKin || p.hire > date || (p.leave && p.leave < date)) continue;
      StBHEDINFO h = Header<StBHEDINFO>(m);
      h.ShoriYearCount = yearCount;
      h.BonusKin = (m.BasebonusKin / kYen * rng.In(90, 110) / 100 / 1000 * 1000) * kYen;
      auto it = taxable.find({m.ShainID, prevYM});
      h.PrevPaidTaxTaishou = (it == taxable.end() ? 0 : it->second) * kYen;
      h.KenpoType = m.KenpoType == 1 || m.KaigoType == 1 || m.KaigoType == 3;
      h.KoseiType = m.KoseiType;
      h.KoyoType = m.KoyoType;
      // The workers' accident flag, as the bonus rules copy it from the master.
      h.ShahoShokiboCompany = int64_t{m.RosaiType} * kYen;
      StBSKJINFO pay[1]{};
      long npay = 0;
      if (rng.Chance(15)) {
        StBSKJINFO& r = pay[npay++];
        r.ShoriYearCount = yearCount;
        r.ShainId = m.ShainID;
        Put(r.ItemId, "22101");
        r.GroupID = m.GroupID;
        r.CreateYMD = r.UpdateYMD = Ole(kStamp);
        Put(r.ItemName, "特別手当");
        r.ItemType = 2;
        r.ItemKind = 1;
        r.TaxationYN = r.SpecialInsuranceYN = r.LabourInsuranceYN = 1;
        r.Amount = int64_t(rng.In(1, 10)) * 10000 * kYen;
      }
      CY prev;
      prev.int64 = 0;
      if (long rc = calc.CalcBonus(&m, nullptr, 0, nullptr, 0, nullptr, 0, &h, pay, npay, nullptr, 0, nullptr, 0, prev))
        throw std::string("the bonus calculator refused employee ") + std::to_string(m.ShainID) + " (" +
            std::to_string(rc) + ")";
      bonusStandards[{m.ShainID, date}] = {h.KenpoStandardBonusKin / kYen, h.KoseiStandardBonusKin / kYen};
      heads->push_back(h);
      bonusPaid[{m.ShainID, yearCount}] = {h.ShikyuKinTaxationTotal / kYen, h.ShakaihokenTotalShain / kYen,
                                           h.IncomeTaxJisitu / kYen, h.FuyoCount};
      for (long i = 0; i < npay; ++i) items->push_back(pay[i]);
      if (p.transfer && h.FurikomiTotalKin > 0)
        for (size_t k = 0; k < p.accounts.size(); ++k) banks->push_back(BankRow<StBBNKINFO>(p, yearCount, k));
    }
    calc.BonusTerm();
  }

  // ---- the year's withholding ------------------------------------------
  // Each calendar year whose twelve pay months are all in the period: the
  // pays and bonuses of the year as withholding counted them, by pay month
  // and by round, with their totals. The adjustment itself (annual tax,
  // refund) is not made: the rows stand as those of employees not adjusted.
  // The municipalities the employees' salary-payment reports go to: two
  // wards of Tokyo, by the employee's place in the list (no random draw,
  // so the other rows stay as they were made without them).
  struct Ward {
    int32_t pref, area;
    const char *prefName, *name, *code;
  };
  static constexpr Ward kWards[] = {{13, 104, "東京都", "新宿区", "131041"}, {13, 113, "東京都", "渋谷区", "131130"}};
  struct MadeWard {
    int32_t pref, area;
    std::string prefName, name, code;
  };
  // The settings' municipalities: the two wards, then cities 201 to 300 of
  // the prefectures from 14 on (a three-digit area code, as the files'
  // organisation code takes it).
  std::vector<MadeWard> Wards() const {
    const int n = std::max(1, settings.municipalities);
    std::vector<MadeWard> out;
    for (int i = 0; i < n; ++i) {
      if (i < 2) {
        out.push_back({kWards[i].pref, kWards[i].area, kWards[i].prefName, kWards[i].name, kWards[i].code});
        continue;
      }
      const int32_t pref = 14 + (i - 2) / 100, area = 201 + (i - 2) % 100;
      char code[8];
      std::snprintf(code, sizeof code, "%02d%03d0", pref, area);
      out.push_back({pref, area, "県" + std::to_string(pref), "市" + std::to_string(i + 1), code});
    }
    return out;
  }

  void YearEnd() {
    std::vector<StNDATINFO> rows;
    const std::vector<MadeWard> wards = Wards();
    for (int32_t y = FirstYear(); y <= LastYear(); ++y) {
      if (settings.firstMonth > y * 100 + 1 || settings.lastMonth < y * 100 + 12) continue;
      size_t place = 0;
      for (const Person& p : people) {
        const StSHEDINFO& m = p.m;
        const MadeWard& ward = wards[place++ % wards.size()];
        StNDATINFO r{};
        r.NenchoYY = y;
        r.ShainID = m.ShainID;
        r.GroupID = m.GroupID;
        r.CreateYMD = r.UpdateYMD = Ole(kStamp);
        Withheld pays[12], bonuses[5], payTotal, bonusTotal;
        bool any = false;
        for (int k = 0; k < 12; ++k) {
          auto it = paid.find({m.ShainID, y * 100 + k + 1});
          if (it == paid.end()) continue;
          pays[k] = it->second;
          any = true;
        }
        for (int k = 0; k < 5; ++k) {
          auto it = bonusPaid.find({m.ShainID, y * 100 + k + 1});
          if (it == bonusPaid.end()) continue;
          bonuses[k] = it->second;
          any = true;
        }
        if (!any) continue;
        for (const Withheld& w : pays) payTotal.pay += w.pay, payTotal.social += w.social, payTotal.tax += w.tax;
        for (const Withheld& w : bonuses)
          bonusTotal.pay += w.pay, bonusTotal.social += w.social, bonusTotal.tax += w.tax;
#define WM_GEN_MONTH(n)                               \
  r.PayKinTaxation##n = pays[n - 1].pay * kYen;       \
  r.PayShahoKin##n = pays[n - 1].social * kYen;       \
  r.IncomeTaxKin##n = pays[n - 1].tax * kYen;         \
  r.FuyoCount##n = pays[n - 1].deps;
        WM_GEN_MONTH(1) WM_GEN_MONTH(2) WM_GEN_MONTH(3) WM_GEN_MONTH(4) WM_GEN_MONTH(5) WM_GEN_MONTH(6)
        WM_GEN_MONTH(7) WM_GEN_MONTH(8) WM_GEN_MONTH(9) WM_GEN_MONTH(10) WM_GEN_MONTH(11) WM_GEN_MONTH(12)
#undef WM_GEN_MONTH
#define WM_GEN_ROUND(n)                                  \
  r.BonusKinTaxation##n = bonuses[n - 1].pay * kYen;     \
  r.BonusShahoKin##n = bonuses[n - 1].social * kYen;     \
  r.BonusIncomeTax##n = bonuses[n - 1].tax * kYen;       \
  r.BonusFuyoCount##n = bonuses[n - 1].deps;
        WM_GEN_ROUND(1) WM_GEN_ROUND(2) WM_GEN_ROUND(3) WM_GEN_ROUND(4) WM_GEN_ROUND(5)
#undef WM_GEN_ROUND
        r.PayKinTaxationTotal = payTotal.pay * kYen;
        r.PayShahoKinTotal = payTotal.social * kYen;
        r.PayIncomeTaxTotal = payTotal.tax * kYen;
        r.BonusKinTaxationTotal = bonusTotal.pay * kYen;
        r.BonusShahoTotal = bonusTotal.social * kYen;
        r.BonusIncomeTax = bonusTotal.tax * kYen;
        r.TotalPayTotal = (payTotal.pay + bonusTotal.pay) * kYen;
        r.TotalShahoKin = (payTotal.social + bonusTotal.social) * kYen;
        r.TotalncomeTax = (payTotal.tax + bonusTotal.tax) * kYen;
        r.ZeihyoType = m.ZeihyoType;
        r.HaiguushaYN = m.HaiguushaYN;
        r.HaiguushaType = m.HaiguushaType;
        r.FuyoIppanCount = m.FuyoIppanCount;
        r.FuyoTokuteiCount = m.FuyoTokuteiCount;
        r.FuyoDokyoRoshinCount = m.FuyoDokyoRoshinCount;
        r.FuyoNotDokyoRosinCount = m.FuyoNotDokyoRosinCount;
        r.ShogaiIppanCount = m.ShogaiIppanCount;
        r.SokatsuhyoGlobalAreaCode = ward.pref;
        r.SokatsuhyoLocalAreaCode = ward.area;
        rows.push_back(r);
      }
    }
    made.yearEndRows = WriteAll(db, "NDAT", rows);
    if (rows.empty()) return;
    std::vector<StAREAINFO> areas;
    for (const MadeWard& w : wards) {
      StAREAINFO a{};
      a.KenCode = w.pref;
      a.AreaCode = w.area;
      a.CreateYMD = a.UpdateYMD = Ole(kStamp);
      Put(a.JichitaiCode, w.code.c_str());
      Put(a.KenName, w.prefName.c_str());
      Put(a.ShityosonName, w.name.c_str());
      areas.push_back(a);
    }
    WriteAll(db, "AREA", areas);
  }

  // ---- time cards -------------------------------------------------------
  static int32_t At(int h, int m = 0) { return Hours(h, m); }  // a clock time

  // Work group 1 (the monthly and the daily paid): standard 1 works
  // 8:00-17:00 with a break 12:00-13:00, ordinary overtime 18:00-22:00 and
  // late night 22:00-5:00. Work group 2 (the part-timers): standard 1
  // works 9:00-18:00 with the same break, standards 4 to 8 are days of as
  // many hours from 9:00 (the break taken from six hours on), overtime
  // after them until 22:00. In both, standard 2 is the legal holiday
  // (Sundays), 3 the prescribed one (Saturdays), and the day changes at
  // 5:00. The calendars cover the last month.
  static constexpr int kWorkGroups = 2;
  void WorkGroups() {
    std::vector<StSGRPINFO> groups;
    std::vector<StSSTDINFO> stds;
    std::vector<StSTDTINFO> times;
    std::vector<StSTDFINFO> fractions;
    std::vector<StSTDSINFO> sums;
    std::vector<StGCALINFO> days;
    const char* const groupNames[] = {"本社勤務", "パート勤務"};
    for (int32_t wg = 1; wg <= kWorkGroups; ++wg) {
      StSGRPINFO g{};
      g.GroupID = wg;
      g.CreateYMD = g.UpdateYMD = Ole(kStamp);
      Put(g.GroupName, groupNames[wg - 1]);
      g.WorkCloseDay = 99;  // the month's end
      g.DayChangeTime = At(5);
      groups.push_back(g);
      for (int s = 1; s <= 15; ++s) {
        StSSTDINFO st{};
        st.GroupID = wg, st.StdID = s;
        st.CreateYMD = st.UpdateYMD = Ole(kStamp);
        Put(st.StdName, StdName(wg, s).c_str());
        stds.push_back(st);
        // The day's bands: from, until (hours), break (0 none).
        int from = 0, until = 0;
        bool pause = false;
        if (s == 1) from = wg == 1 ? 8 : 9, until = from + 9, pause = true;
        if (wg == 2 && s >= 4 && s <= 8) from = 9, pause = s >= 6, until = from + s + pause;
        // Rows 1-10: work, (early), overtime, late night, break, ..., the halves.
        for (int c = 1; c <= 10; ++c) {
          StSTDTINFO t{};
          t.GroupID = wg, t.StdID = s, t.StdTimeCode = c;
          t.CreateYMD = t.UpdateYMD = Ole(kStamp);
          t.StartTime = t.EndTime = t.TimeSetting = -1;
          if (until) {
            const int over = until + (wg == 1 ? 1 : 0);  // group 1 starts its overtime an hour after the day
            const int half = pause ? 12 : from + (until - from) / 2;
            if (c == 2) t.StartTime = At(from), t.EndTime = At(until), t.TimeSetting = At(until - from);
            if (c == 4 && over < 22) t.StartTime = At(over), t.EndTime = At(22), t.TimeSetting = At(22 - over);
            if (c == 5) t.StartTime = At(22), t.EndTime = At(5), t.TimeSetting = At(7);
            if (c == 6 && pause) t.StartTime = At(12), t.EndTime = At(13), t.TimeSetting = At(1);
            if (c == 9) t.EndTime = At(half);
            if (c == 10) t.StartTime = At(pause ? 13 : half);
          }
          times.push_back(t);
        }
        for (int c = 1; c <= 11; ++c) {
          StSTDFINFO f{};
          f.GroupID = wg, f.StdID = s, f.FractionCode = c;
          f.CreateYMD = f.UpdateYMD = Ole(kStamp);
          fractions.push_back(f);
        }
        for (int c = 1; c <= 5; ++c) {
          StSTDSINFO u{};
          u.GroupID = wg, u.StdID = s, u.SumConditionCode = c;
          u.CreateYMD = u.UpdateYMD = Ole(kStamp);
          sums.push_back(u);
        }
      }
      const int32_t ym = settings.lastMonth;
      for (int d = 1; d <= DaysIn(ym / 100, ym % 100); ++d) {
        StGCALINFO c{};
        c.GroupID = wg;
        c.CalYMD = Ole(ym * 100 + d);
        c.CreateYMD = c.UpdateYMD = Ole(kStamp);
        wp::DateParts parts{};
        wp::DateToParts(c.CalYMD, &parts);
        c.WeekDay = parts.dayOfWeek + 1;  // 1 = Sunday
        c.StdID = c.WeekDay == 1 ? 2 : c.WeekDay == 7 ? 3 : 1;
        Put(c.StdName, StdName(wg, c.StdID).c_str());
        days.push_back(c);
      }
    }
    WriteAll(db, "SGRP", groups);
    WriteAll(db, "SSTD", stds);
    WriteAll(db, "STDT", times);
    WriteAll(db, "STDF", fractions);
    WriteAll(db, "STDS", sums);
    WriteAll(db, "GCAL", days);
    // Reasons: paid leave and absence, as the time cards count them.
    std::vector<StRESNINFO> reasons;
    const struct {
      int32_t id, tally;
      const char *name, *shortName;
    } rs[] = {{1, 2, "有給休暇", "有休"}, {2, 9, "欠勤", "欠勤"}};
    for (const auto& r : rs) {
      StRESNINFO n{};
      n.ReasonID = r.id;
      n.CreateYMD = n.UpdateYMD = Ole(kStamp);
      Put(n.ReasonName, r.name);
      Put(n.ReasonShortName, r.shortName);
      n.TallyKind = r.tally;
      reasons.push_back(n);
    }
    WriteAll(db, "RESN", reasons);
    gcal = days;
  }
  static std::string StdName(int32_t wg, int s) {
    const char* const names[] = {"通常", "法定休日", "所定休日"};
    if (s <= 3) return names[s - 1];
    if (wg == 2 && s <= 8) return std::to_string(s) + "時間勤務";
    return "";
  }
  std::vector<StGCALINFO> gcal;

  // The last month's time cards of every employee on the roll, each day
  // and the month through the time calculation of his work group. The
  // part-timers work their days of the week from Monday, each a standard
  // of his hours; their clock times come from a sequence of their own, so
  // that the rest stays as made before they kept time cards.
  void TimeCards() {
    WorkGroups();
    ClTimeCalc tc;
    if (tc.TimeInit1()) throw std::string("the time calculation could not start");
    Rng partRng(settings.seed * 7919 + 16);
    std::vector<StSKININFO> all;
    std::vector<StSKNTINFO> months;
    const int32_t ym = settings.lastMonth;
    const int32_t first = ym * 100 + 1, last = ym * 100 + DaysIn(ym / 100, ym % 100);
    for (int32_t wg = 1; wg <= kWorkGroups; ++wg) {
      if (tc.TimeInit2(wg)) throw std::string("the time calculation could not read work group ") + std::to_string(wg);
      for (const Person& p : people) {
        if (p.m.WorkGroupID != wg || p.hire > last || (p.leave && p.leave < first)) continue;
        std::vector<StSKININFO> days;
        for (const StGCALINFO& c : gcal) {
          if (c.GroupID != wg) continue;
          const int32_t ymd = Ymd(c.CalYMD);
          if (ymd < p.hire || (p.leave && ymd > p.leave)) continue;
          StSKININFO d{};
          d.ShainID = p.m.ShainID;
          d.KinYMD = c.CalYMD;
          d.CreateYMD = d.UpdateYMD = Ole(kStamp);
          d.StdID = c.StdID;
          d.GotoTime = d.LeaveTime = -1;
          d.WorkTime = d.LateTime = d.LeaveBeforeTime = d.EarlyOverworkTime = d.LegalOverworkTime = -1;
          d.UsualOverworkTime = d.NightOverworkTime = d.DutyOutTime = d.OverworkOutTime = -1;
          d.PaidHolidayTime = d.SubstitutionHolidayTime = -1;
          if (wg == 2 && c.StdID == 1) {
            // A part-timer's day of work, or a day off of his week.
            const bool works = c.WeekDay - 1 <= p.m.ShugyoNissuWeek;
            d.StdID = works ? std::clamp(p.dayHours, 4, 8) : 3;
            if (works) {
              const int hours = p.dayHours + (p.dayHours >= 6 ? 1 : 0);
              d.GotoTime = At(8, partRng.In(45, 59));
              d.LeaveTime = At(9 + hours, partRng.In(0, 15));
            }
          } else if (c.StdID == 1) {
            const int roll = rng.In(1, 100);
            if (roll <= 4) {
              d.ReasonID = 1;
              Put(d.ReasonName, "有給休暇");
            } else {
              d.GotoTime = roll <= 8 ? At(8, rng.In(5, 40)) : At(7, rng.In(40, 59));  // a few come late
              const int extra = p.overtimeMean ? rng.In(0, p.overtimeMean / 2) * 10 : 0;  // minutes past 17:00
              d.LeaveTime = At(17) + (extra > 60 ? extra + 60 : rng.In(0, 20)) * 100;
              if (rng.Chance(3)) d.LeaveTime = At(22, rng.In(10, 50));  // into the late night
            }
          }
          Put(d.StdName, StdName(wg, d.StdID).c_str());
          if (long r = tc.CalcTimeForDay(&d); r != 0)
            throw std::string("the time calculation refused a day of employee ") + std::to_string(p.m.ShainID);
          days.push_back(d);
        }
        StSKNTINFO m{};
        m.ShainID = p.m.ShainID;
        m.KinYM = ym;
        m.CreateYMD = m.UpdateYMD = Ole(kStamp);
        m.SumStartYMD = Ole(first);
        m.SumEndYMD = Ole(last);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, days.size() * sizeof(StSKININFO));
        std::memcpy(GlobalLock(block), days.data(), days.size() * sizeof(StSKININFO));
        GlobalUnlock(block);
        const long r = tc.CalcTimeForMonth(&m, block, static_cast<long>(days.size()));
        GlobalFree(block);
        if (r != 0)
          throw std::string("the time calculation refused the month of employee ") + std::to_string(p.m.ShainID);
        months.push_back(m);
        all.insert(all.end(), days.begin(), days.end());
      }
      tc.TimeTerm2();
    }
    tc.TimeTerm1();
    made.timeCardDays = WriteAll(db, "SKIN", all);
    made.timeCardMonths = WriteAll(db, "SKNT", months);
  }

  // ---- the plan-and-result ledgers ----------------------------------------
  void WorkPlans() {
    const int32_t ym = settings.lastMonth;
    const int32_t first = ym * 100 + 1, last = ym * 100 + DaysIn(ym / 100, ym % 100);
    const int32_t reg = 1 * 65536 + 1;  // business 1, work 1
    StWKCLINFO c{};
    c.ClassID = 1, c.ClassOrder = 1;
    c.CreateYMD = c.UpdateYMD = Ole(kStamp);
    Put(c.ClassName, "開発");
    StWKDTINFO d{};
    d.DetailID = 1, d.DetailOrder = 1;
    d.CreateYMD = d.UpdateYMD = Ole(kStamp);
    Put(d.DetailName, "設計");
    std::vector<StSREGINFO> links;
    std::vector<StSWODINFO> orders;
    std::vector<StSWCLINFO> days;
    for (const Person& p : people) {
      if (links.size() == 3) break;
      if (p.hire > first || (p.leave && p.leave < last)) continue;
      StSREGINFO l{};
      l.ShainID = p.m.ShainID, l.RegID = reg, l.RegOrder = 1, l.ClassID = 1, l.DetailID = 1;
      l.CreateYMD = l.UpdateYMD = Ole(kStamp);
      links.push_back(l);
      StSWODINFO o{};
      o.ShainID = p.m.ShainID, o.SyoriYM = ym, o.RegID = reg, o.DispOrder = 1;
      o.CreateYMD = o.UpdateYMD = Ole(kStamp);
      orders.push_back(o);
      for (int32_t ymd = first; ymd <= last; ++ymd) {
        StSWCLINFO w{};
        w.ShainID = p.m.ShainID, w.WorkYMD = Ole(ymd), w.RegID = reg;
        Put(w.ClassName, "開発");
        Put(w.DetailName, "設計");
        w.CreateYMD = w.UpdateYMD = Ole(kStamp);
        const int weekday = static_cast<int>(static_cast<long long>(w.WorkYMD) % 7);  // 0 Saturday
        const bool weekend = weekday == 0 || weekday == 1;
        w.PlanTime = weekend ? -1 : 8 * 6000;  // hundredths of a minute
        w.ResultTime = weekend ? -1 : 7 * 6000 + 30 * 100;
        days.push_back(w);
      }
    }
    WriteAll(db, "WKCL", std::vector<StWKCLINFO>{c});
    WriteAll(db, "WKDT", std::vector<StWKDTINFO>{d});
    WriteAll(db, "SREG", links);
    WriteAll(db, "SWOD", orders);
    made.workPlanDays = WriteAll(db, "SWCL", days);
  }

  // ---- address and school history --------------------------------------
  // By the employee's number alone (the random sequence is not drawn from,
  // so the other rows stay as they are made without it).
  void Personal() {
    static const char* const towns[] = {"東京都新宿区西新宿", "東京都渋谷区神宮前", "神奈川県横浜市中区",
                                        "埼玉県さいたま市浦和区", "千葉県千葉市中央区"};
    static const char* const highs[] = {"都立若芽高校", "県立北高校", "私立東陽高校"};
    static const char* const unis[] = {"若芽大学", "東都大学", "関東工業大学"};
    std::vector<StSSIMINFO> rows;
    int n = 0;
    for (const Person& p : people) {
      ++n;
      auto add = [&](int32_t history, int32_t order, int32_t discrete, int32_t code, const std::string& text) {
        StSSIMINFO c{};
        c.ShainID = p.m.ShainID;
        c.HistoryID = history;
        c.SubID = 1;
        c.DiscreteNo = discrete;
        c.CreateYMD = c.UpdateYMD = Ole(kStamp);
        c.DispOrder = order;
        c.CodeValue1 = code;
        Put(c.TextValue1, text.c_str());
        rows.push_back(c);
      };
      const int entries = n % 3 == 0 ? 2 : 1;
      for (int e = 1; e <= entries; ++e) {
        const int t = (n + e) % 5;
        char zip[16], street[48], tel[16];
        std::snprintf(zip, sizeof zip, "%03d-%04d", 100 + 10 * t + e, n % 10000);
        std::snprintf(street, sizeof street, "%d丁目%d番%d号", 1 + n % 5, 1 + n % 20, e);
        std::snprintf(tel, sizeof tel, "0%d-%04d-%04d", 3 + t, n % 10000, 1000 + e);
        add(1010, e, 1010010, 0, zip);
        add(1010, e, 1010015, 0, towns[t]);
        add(1010, e, 1010020, 0, street);
        add(1010, e, 1010035, 0, tel);
      }
      // School kind 1 high school, 2 university; 1015020 code 2: final.
      add(1015, 1, 1015010, 1, "");
      add(1015, 1, 1015020, 2, "");
      add(1015, 1, 1015025, 0, highs[n % 3]);
      if (n % 2 == 0) {
        add(1015, 2, 1015010, 2, "");
        add(1015, 2, 1015020, 2, "");
        add(1015, 2, 1015025, 0, unis[n % 3]);
      }
    }
    made.personalRows = WriteAll(db, "SSIM", rows, "SSIMT_HistoryID IN (1010, 1015)");
  }

  // ---- personnel history ------------------------------------------------
  // The assignment history (異動・配属, history 1045) by the company's own
  // definition of its details: the hiring, and for some a transfer inside
  // the period from another unit to the one the master names.
  void History() {
    struct Detail {
      int32_t sub, discrete, choice, kind, attr2, attr3, list;
    };
    std::vector<Detail> details;
    {
      IZAMRecordsetPtr rs;
      rs.CreateInstance(CLSID_ZAMRecordset);
      ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4},
                         {16, DBTYPE_I4, 4}, {20, DBTYPE_I4, 4}, {24, DBTYPE_I4, 4}};
      rs->Open(db,
               "SELECT HTDTT_SubID, HTDTT_DiscreteNo, HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, "
               "HTDTT_FieldValue4, HTDTT_ChoiceItemID FROM HTDTT WHERE HTDTT_HistoryID = 1045 ORDER BY HTDTT_SubID",
               4, 0, b, 7, 56, nullptr);
      Detail d;
      while (rs->raw_MoveNext(&d) == S_OK) details.push_back(d);
      rs->Close();
    }
    if (details.empty()) return;  // a company without the history's definition
    auto first = [&](int32_t item, int skip) -> const Choice* {
      const Choice* hit = nullptr;
      for (const Choice& c : choices)
        if (c.item == item && !hit && skip-- <= 0) hit = &c;
      return hit;
    };
    const std::vector<int32_t> places = Workplaces();
    auto deptName = [&](int32_t code) {
      for (const Dept& d : depts)
        if (d.code == code) return d.name;
      return std::string();
    };
    std::vector<StSSIMINFO> rows;
    struct Move {
      int32_t id, on, from;
    };
    std::vector<Move> moves;
    // The master's status column holds the latest assignment's post, as the
    // personnel records keep it.
    std::vector<std::pair<int32_t, int32_t>> posts;
    const bool hasPost =
        std::any_of(details.begin(), details.end(), [](const Detail& d) { return d.choice == 1 && d.list == 1014; });
    for (const Person& p : people) {
      struct Entry {
        int32_t date, dept;
        const char* kind;
        int reason, post;
      };
      std::vector<Entry> entries;
      const int32_t other = places[static_cast<size_t>(rng.Next() % places.size())];
      const bool moved = p.hire < PeriodStart() && other != p.m.BumonID && rng.Chance(15);
      // Those with a post allowance hold 部長 or 課長 (the second or third
      // entry of the posts); -1 is no post. The latest entry is the present.
      const int post = p.post ? (p.base >= 450000 ? 1 : 2) : -1;
      entries.push_back({p.hire, moved ? other : p.m.BumonID, "入社", 0, moved ? -1 : post});
      if (moved) {
        const int32_t on = AddMonths(settings.firstMonth, 3) * 100 + 1;
        entries.push_back({on, p.m.BumonID, "異動", p.post ? 1 : 2, post});
        moves.push_back({p.m.ShainID, on, other});
      }
      if (hasPost && post >= 0)
        if (const Choice* ch = first(1014, post)) posts.emplace_back(p.m.ShainID, ch->code);
      int order = 0;
      for (const Entry& e : entries) {
        ++order;
        for (const Detail& d : details) {
          StSSIMINFO c{};
          c.ShainID = p.m.ShainID;
          c.HistoryID = 1045;
          c.SubID = d.sub;
          c.DiscreteNo = d.discrete;
          c.CreateYMD = c.UpdateYMD = Ole(kStamp);
          c.DispOrder = order;
          c.ValueKind = d.kind;
          c.ItemAttr2 = d.attr2;
          c.ItemAttr3 = d.attr3;
          if (d.choice == 1 && d.list == -1) {  // a department
            c.CodeValue1 = e.dept;
            Put(c.TextValue1, deptName(e.dept).c_str());
          } else if (d.choice == 1) {
            if (d.list == 1014 && e.post < 0) continue;
            const Choice* ch = first(d.list, d.list == 1013 ? e.reason : d.list == 1014 ? e.post : 0);
            if (!ch) continue;
            c.CodeValue1 = ch->code;
            Put(c.TextValue1, ch->name.c_str());
          } else if (d.kind == 0) {
            c.DateValue1 = Ole(e.date);
          } else if (d.sub == 10) {
            Put(c.TextValue1, e.kind);
          } else {
            continue;  // the note
          }
          rows.push_back(c);
        }
      }
    }
    made.historyRows = WriteAll(db, "SSIM", rows, "SSIMT_HistoryID = 1045");
    for (const auto& [id, code] : posts)
      db->Execute(("UPDATE SHEDT SET SHEDT_Status = " + std::to_string(code) + " WHERE SHEDT_ShainID = " +
                   std::to_string(id))
                      .c_str());
    // The pay and bonus of a moved employee before his move stand in the
    // department he came from.
    for (const Move& v : moves) {
      const std::string id = std::to_string(v.id), from = std::to_string(v.from);
      db->Execute(("UPDATE PHEDT SET PHEDT_BumonID = " + from + " WHERE PHEDT_ShainID = " + id +
                   " AND PHEDT_PayYM < " + std::to_string(v.on / 100))
                      .c_str());
      for (int32_t y = FirstYear(); y <= LastYear(); ++y)
        for (int n = 1; n <= 3; ++n)
          if (BonusDate(y, n) < v.on)
            db->Execute(("UPDATE BHEDT SET BHEDT_BumonID = " + from + " WHERE BHEDT_ShainID = " + id +
                         " AND BHEDT_ShoriYearCount = " + std::to_string(y * 100 + n))
                            .c_str());
    }
  }

  // ---- personal numbers -------------------------------------------------
  void MyNumbers() {
    std::vector<StMNHTINFO> rows;
    ClNumMgr* nums = ClNumMgr::Instance();
    for (size_t i = 0; i < people.size() && rows.size() < 10; i += 7) {
      // A valid 12-digit number: eleven digits and the check digit of the published rule.
      char number[13] = {};
      for (int k = 0; k < 11; ++k) number[k] = static_cast<char>('0' + rng.In(k ? 0 : 1, 9));
      int sum = 0;
      for (int n = 1; n <= 11; ++n) sum += (number[11 - n] - '0') * (n <= 6 ? n + 1 : n - 5);
      const int rest = sum % 11;
      number[11] = static_cast<char>('0' + (rest <= 1 ? 0 : 11 - rest));
      char guid[sizeof(StMNHTINFO::GUID)] = {};
      if (nums->SetMyNum(number, guid) < 0) throw std::string("the personal-number store refused a number");
      StMNHTINFO r{};
      r.ShainID = people[i].m.ShainID;
      r.DispOrder = ClNumMgr::kOwnNumber;
      r.PeriodEnd = ClNumMgr::kOpenEnd;
      r.CreateYMD = r.UpdateYMD = Ole(kStamp);
      Put(r.GUID, guid);
      r.InputOrNot = 1;
      rows.push_back(r);
    }
    made.myNumbers = WriteAll(db, "MNHT", rows);
  }

  // The tables the rows need, in force over the whole period: checked
  // before anything is written.
  void Check() const {
    for (int32_t ym : {settings.firstMonth, settings.lastMonth}) {
      const int32_t date = PayDateOf(1, ym);
      calc::Grade g;
      calc::Yen tax = 0;
      calc::BonusPremiumInput in;
      if (calc::StandardMonthly("health", date, 300000, &g) || calc::StandardMonthly("pension", date, 300000, &g) ||
          calc::MonthlyTax(date, 300000, 0, calc::TaxColumn::Kou, &tax) ||
          calc::StatutoryRates("kyokai-13", calc::EmploymentKind::General, date, &in))  // the company is in Tokyo
        throw std::string("no statutory table in force on ") + std::to_string(date);
    }
  }

  void Run() {
    Check();
    branches = ReadBranches(db);
    Company();
    Departments();
    PayGroups();
    Items();
    CoreDefaultSlipLayouts(db, "2025-01-01 00:00:00");  // the slip layouts a firm sets up, with the items above
    Employees();
    if (settings.fill & kPay) Pay();
    if (settings.fill & kBonus) Bonus();
    if (settings.fill & kMyNumbers) MyNumbers();
    if (settings.fill & kYearEnd) YearEnd();
    if (settings.fill & kTimeCards) TimeCards();
    if (settings.fill & kHistory) History();
    if (settings.fill & kPersonal) Personal();
    if (settings.fill & kWorkPlans) WorkPlans();
    ClassMix();
    TallyExtras();
  }

  // ---- the class mix and the part-timers --------------------------------
  // Written over the employees as made, so that nothing else changes.
  void ClassMix() {
    if (settings.classMix) {
      int32_t unknown = 1;  // a code past every entry of item 1001
      for (const Choice& c : choices)
        if (c.item == 1001) unknown = std::max(unknown, c.code + 1);
      const std::string kinds[] = {std::to_string(fullClasses[0]), std::to_string(partClasses[0]),
                                   std::to_string(unknown), "NULL"};
      const char* types[] = {"1", "2", "NULL"};
      size_t k = 0;
      for (Person& p : people) {
        if (p.leave || k == 12) continue;
        const std::string& kind = kinds[k / 3];
        db->Execute(("UPDATE SHEDT SET SHEDT_KinmuType = " + kind + ", SHEDT_ShainType = " + types[k % 3] +
                     " WHERE SHEDT_ShainID = " + std::to_string(+p.m.ShainID))
                        .c_str());
        p.m.KinmuType = kind == "NULL" ? 0 : std::stoi(kind);
        made.classMixed.push_back(p.m.ShainID);
        ++k;
      }
      if (k < 12) throw std::string("the class mix needs twelve employees in service");
    }
    for (const Person& p : people)
      if (std::find(partClasses.begin(), partClasses.end(), +p.m.KinmuType) != partClasses.end())
        made.partTimers.push_back(p.m.ShainID);
  }

  // ---- the tallies' extras (Settings::tally, each opt-in) ----------------------
  void TallyExtras() {
    const Settings::Tally& t = settings.tally;
    if (t.yearEndPayMonth >= 1 && t.yearEndPayMonth <= 12)
      db->Execute(("UPDATE NDATT SET NDATT_NenchoHaneiPayYM = NDATT_NenchoYY * 100 + " +
                   std::to_string(t.yearEndPayMonth)).c_str());
    if (t.yearEndBonusRound >= 1 && t.yearEndBonusRound <= 5)
      db->Execute(("UPDATE NDATT SET NDATT_NenchoHaneiBonusYC = NDATT_NenchoYY * 100 + " +
                   std::to_string(t.yearEndBonusRound)).c_str());
    if (t.directStaff) TallyDirectStaff();
    if (t.bonusAttendanceItems > 0 && (settings.fill & kBonus)) TallyBonusAttendance();
    if ((t.kinRows > 0 || t.skuRows > 0 || t.kojRows > 0) && (settings.fill & kPay)) TallyPayRows();
    const Settings::Ledger& l = settings.ledger;
    if ((l.skuRows > 0 || l.kojRows > 0) && (settings.fill & kBonus)) LedgerBonusRows();
    if (l.layouts || l.selections) LedgerLayouts();
    if (l.reduction2024) LedgerReduction();
  }

  // Department codes are large x 100 + middle x 10 + small: every seventh
  // employee of a middle or small unit moves to its middle (small units,
  // alternately) or large department, on the master and his headers.
  void TallyDirectStaff() {
    for (const char* t : {"SHEDT", "PHEDT", "BHEDT"}) {
      const std::string id = std::string(t) + "_ShainID", d = std::string(t) + "_BumonID";
      db->Execute(("UPDATE " + std::string(t) + " SET " + d + " = CASE WHEN " + id + " % 14 = 0 AND " + d +
                   " % 10 <> 0 THEN " + d + " - " + d + " % 10 ELSE " + d + " - " + d + " % 100 END WHERE " + id +
                   " % 7 = 0 AND " + d + " % 100 <> 0")
                      .c_str());
    }
  }

  // (employee, period, group) of every header row of a table.
  std::vector<std::array<int32_t, 3>> TallyHeaders(const char* table, const char* period) {
    std::vector<std::array<int32_t, 3>> out;
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
    const std::string t = table;
    const std::string sql = "SELECT " + t + "_ShainID, " + t + "_" + period + ", " + t + "_GroupID FROM " + t +
                            " ORDER BY " + t + "_" + period + ", " + t + "_ShainID";
    rs->Open(db, sql.c_str(), 4, 0, b, 3, 24, nullptr);
    std::array<int32_t, 3> row{};
    while (rs->raw_MoveNext(row.data()) == S_OK) out.push_back(row);
    rs->Close();
    return out;
  }

  static void TallyCode(char (&out)[9], int code) { std::snprintf(out, sizeof out, "%05u", unsigned(code) % 100000u); }

  template <class R>
  static void TallyKin(R* r, int k, int32_t base, Rng& rng) {
    static const char* const names[] = {"追加日数", "追加回数", "追加時間"};
    TallyCode(r->KintaiId, base + k);
    r->ItemKind = 4 + k % 3;
    std::snprintf(r->ItemName, sizeof r->ItemName, "%s%u", names[k % 3], unsigned(k / 3 + 1) % 100u);
    r->TimeCount = r->ItemKind == 6 ? Hours(0, rng.In(1, 12) * 15) : Count(rng.In(1, 3));
    r->CreateYMD = r->UpdateYMD = Ole(kStamp);
  }

  void TallyBonusAttendance() {
    Rng r(settings.seed * 7919 + 21101);
    Table kin(db, "BKIN");
    kin.Begin();
    for (const auto& h : TallyHeaders("BHEDT", "ShoriYearCount"))
      for (int k = 0; k < settings.tally.bonusAttendanceItems && k < 99; ++k) {
        StBKININFO row{};
        row.ShoriYearCount = h[1], row.ShainId = h[0], row.GroupID = h[2];
        TallyKin(&row, k, 21101, r);
        kin.Insert(row);
      }
    kin.Commit();
    made.tallyRows += kin.Count();
  }

  // A user payment (type 2) or deduction (3) of the item master.
  static StITEMINFO TallyItem(int type, int code, int k, int payBonus) {
    StITEMINFO i{};
    TallyCode(i.ItemID, code);
    std::snprintf(i.ItemName, sizeof i.ItemName, "%s%u", type == 2 ? (payBonus == 2 ? "賞与手当" : "手当") : (payBonus == 2 ? "賞与控除" : "控除"),
                  unsigned(k + 1) % 100u);
    i.CreateYMD = i.UpdateYMD = Ole(kStamp);
    i.ItemType = type, i.PayBonusType = payBonus, i.SysFreeType = 2, i.ItemKind = 1 + k % 3;
    return i;
  }

  void LedgerBonusRows() {
    const Settings::Ledger& l = settings.ledger;
    Table item(db, "ITEM"), skj(db, "BSKJ");
    item.Begin("ITEMT_ItemID >= '22201' AND ITEMT_ItemID < '22300' OR ITEMT_ItemID >= '23201' AND ITEMT_ItemID < '23300'");
    for (int type : {2, 3})
      for (int k = 0; k < (type == 2 ? l.skuItems : l.kojItems) && k < 99; ++k)
        item.Insert(TallyItem(type, (type == 2 ? 22201 : 23201) + k, k, 2));
    item.Commit();
    Rng r(settings.seed * 7919 + 22201);
    auto pick = [](const std::array<int32_t, 3>& h, int items, int j) { return (h[0] * 7 + h[1] % 100 * 3 + j) % items; };
    skj.Begin("BSKJT_ItemId >= '22201' AND BSKJT_ItemId < '22300' OR BSKJT_ItemId >= '23201' AND BSKJT_ItemId < '23300'");
    for (const auto& h : TallyHeaders("BHEDT", "ShoriYearCount"))
      for (int type : {2, 3}) {
        const int n = type == 2 ? l.skuItems : l.kojItems, rows = type == 2 ? l.skuRows : l.kojRows;
        for (int j = 0; j < rows && j < n && n > 0; ++j) {
          const int k = pick(h, n, j);
          const StITEMINFO i = TallyItem(type, (type == 2 ? 22201 : 23201) + k, k, 2);
          StBSKJINFO row{};
          row.ShoriYearCount = h[1], row.ShainId = h[0], row.GroupID = h[2];
          Put(row.ItemId, i.ItemID);
          Put(row.ItemName, i.ItemName);
          row.CreateYMD = row.UpdateYMD = Ole(kStamp);
          row.ItemType = type, row.ItemKind = i.ItemKind;
          row.Amount = int64_t(r.In(1, 50)) * 1000 * kYen;
          skj.Insert(row);
        }
      }
    skj.Commit();
    made.tallyRows += skj.Count();
  }

  void LedgerReduction() {
    ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
    for (const Person& p : people) {
      const StSHEDINFO& m = p.m;
      if (m.ZeihyoType != 1 || p.hire > 20240601 || (p.leave && p.leave < 20240601)) continue;
      const int persons = 1 + m.HaiguushaYN + m.FuyoIppanCount + m.FuyoTokuteiCount + m.FuyoDokyoRoshinCount +
                          m.FuyoNotDokyoRosinCount;
      struct Payment {
        int32_t date, key;
        bool bonus;
        int64_t tax;
      };
      std::vector<Payment> pays;
      for (int32_t ym = 202401; ym <= 202412; ++ym)
        if (auto it = paid.find({m.ShainID, ym}); it != paid.end()) {
          const int32_t date = PayDateOf(m.GroupID, ym);
          if (date >= 20240601 && date <= 20241231) pays.push_back({date, ym, false, it->second.tax});
        }
      for (int n = 1; n <= 5; ++n)
        if (auto it = bonusPaid.find({m.ShainID, 202400 + n}); it != bonusPaid.end()) {
          const int32_t date = BonusDate(2024, n);
          if (date >= 20240601 && date <= 20241231) pays.push_back({date, 202400 + n, true, it->second.tax});
        }
      std::stable_sort(pays.begin(), pays.end(), [](const Payment& a, const Payment& b) { return a.date < b.date; });
      std::string set = "SHEDT_TaxReductionCount = " + std::to_string(persons);
      int64_t left = 30000LL * persons;
      int order = 0;
      if (ClDataAcr::BeginTrans(16) < 0) throw std::string("the reduction records: no transaction");
      for (const Payment& x : pays) {
        if (left <= 0) break;
        const int64_t red = std::min(left, x.tax);
        left -= red;
        ++order;
        const std::string slot = std::to_string(x.key % 100);  // the month or the round
        const char* k = x.bonus ? "Bonus" : "Pay";
        set += std::string(", SHEDT_") + k + "DeductionPreTaxKin" + slot + " = " + std::to_string(x.tax) + ", SHEDT_" + k +
               "TaxReductionKin" + slot + " = " + std::to_string(red) + ", SHEDT_" + k + "OrderRecord" + slot + " = " +
               std::to_string(order);
        CY pre, cut;
        pre.int64 = x.tax * kYen, cut.int64 = red * kYen;
        if (mgr->SetCalcInfo(x.bonus ? 1 : 0) < 0 || mgr->StoreFixedTaxReductionOf(m.ShainID, x.key, order, pre, cut) < 0) {
          ClDataAcr::RollbackTrans(16);
          mgr->SetCalcInfo(1);
          throw std::string("the reduction manager refused employee ") + std::to_string(m.ShainID);
        }
      }
      mgr->SetCalcInfo(1);  // its first state
      if (ClDataAcr::CommitTrans(16) < 0) throw std::string("the reduction records were not stored");
      db->Execute(("UPDATE SHEDT SET " + set + " WHERE SHEDT_ShainID = " + std::to_string(+m.ShainID)).c_str());
      ++made.reductions;
    }
  }

  // The ledger's layouts and selections of its items (see Settings::Ledger).
  void LedgerLayouts() {
    const Settings::Tally& t = settings.tally;
    const Settings::Ledger& l = settings.ledger;
    auto code = [](int c) {
      char s[9];
      TallyCode(s, c);
      return std::string(s);
    };
    std::vector<std::string> pay = {"12001"}, ded = {"13001", "13002"}, kin = {"11001", "11012"};
    for (int k = 0; k < 2 && k < t.skuItems; ++k) pay.push_back(code(12201 + k));
    if (t.kojItems > 0) ded.push_back(code(13201));
    if (t.kinItems > 0) kin.push_back(code(11201));
    std::vector<std::string> bpay = {"22001"}, bded = {"13001"};
    if (l.skuItems > 0) bpay.push_back(code(22201));
    if (l.kojItems > 0) bded.push_back(code(23201));
    if (l.layouts) {
      std::vector<StSMDGINFO> rows;
      for (int kind : {1, 2}) {
        StSMDGINFO g{};
        g.CyohhyoCode = 4, g.PayBonusType = kind;
        g.CreateYMD = g.UpdateYMD = Ole(kStamp);
        char* base = g.Text1;  // Text1-90 lie one after the other
        const auto put = [&](int slot, const std::string& c) { std::snprintf(base + slot * 9, 9, "%s", c.c_str()); };
        const std::vector<std::string>& p = kind == 1 ? pay : bpay;
        const std::vector<std::string>& d = kind == 1 ? ded : bded;
        for (size_t i = 0; i < p.size(); ++i) put(int(i), p[i]);
        for (size_t i = 0; i < d.size(); ++i) put(30 + int(i), d[i]);
        if (kind == 1)
          for (size_t i = 0; i < kin.size(); ++i) put(60 + int(i), kin[i]);
        rows.push_back(g);
      }
      WriteAll(db, "SMDG", rows, "SMDGT_CyohhyoCode = 4");
    }
    if (l.selections) {
      std::vector<StSMD2INFO> rows;
      const auto add = [&](int kind, int group, const std::vector<std::string>& codes) {
        for (const std::string& c : codes) {
          StSMD2INFO r{};
          r.Value1 = 4, r.Value2 = kind, r.Value3 = group;
          r.Date1 = Ole(kStamp);
          Put(r.Text1, c.c_str());
          // The category: 11012 is a time, the user items' as the master has it.
          const int n = std::stoi(c);
          r.Value4 = n == 11012 ? 6 : group == 1 ? (n >= 11201 ? 4 + (n - 11201) % 3 : 4) : n % 1000 >= 201 ? 1 + (n % 1000 - 201) % 3 : 1;
          rows.push_back(r);
        }
      };
      add(1, 1, kin), add(1, 2, pay), add(1, 3, ded), add(2, 2, bpay), add(2, 3, bded);
      WriteAll(db, "SMD2", rows, "SMD2T_Value1 = 4");
    }
  }

  void TallyPayRows() {
    const Settings::Tally& t = settings.tally;
    // The payment and deduction items in the master, of every group.
    std::vector<StITEMINFO> items;
    std::vector<StGITMINFO> gitm;
    for (int type : {2, 3})
      for (int k = 0; k < (type == 2 ? t.skuItems : t.kojItems) && k < 99; ++k) {
        StITEMINFO i{};
        TallyCode(i.ItemID, (type == 2 ? 12201 : 13201) + k);
        std::snprintf(i.ItemName, sizeof i.ItemName, "%s%u", type == 2 ? "手当" : "控除", unsigned(k + 1) % 100u);
        i.CreateYMD = i.UpdateYMD = Ole(kStamp);
        i.ItemType = type, i.PayBonusType = 1, i.SysFreeType = 2, i.ItemKind = 1 + k % 3;
        items.push_back(i);
        StGITMINFO g{};
        Put(g.ItemId, i.ItemID);
        g.ItemOrder = 500 + static_cast<int32_t>(gitm.size());
        g.GroupItemFlag = 1;
        g.CreateYMD = g.UpdateYMD = Ole(kStamp);
        gitm.push_back(g);
      }
    Table item(db, "ITEM"), git(db, "GITM"), kin(db, "PKIN"), skj(db, "PSKJ");
    item.Begin("ITEMT_ItemID >= '12201' AND ITEMT_ItemID < '12300' OR ITEMT_ItemID >= '13201' AND ITEMT_ItemID < '13300'");
    for (const StITEMINFO& i : items) item.Insert(i);
    item.Commit();
    git.Begin("GITMT_ItemOrder >= 500");
    for (const StGITMINFO& g : gitm) git.Insert(g);
    git.Commit();
    Rng r(settings.seed * 7919 + 12201);
    const std::vector<std::array<int32_t, 3>> heads = TallyHeaders("PHEDT", "PayYM");
    // Distinct items of a month, from a place that moves with the employee and the month.
    auto pick = [](const std::array<int32_t, 3>& h, int items, int j) { return (h[0] * 7 + h[1] % 100 * 3 + j) % items; };
    kin.Begin("PKINT_KintaiId >= '11201' AND PKINT_KintaiId < '11300'");
    if (t.kinItems > 0)
      for (const auto& h : heads)
        for (int j = 0; j < t.kinRows && j < t.kinItems; ++j) {
          StPKININFO row{};
          row.PayYM = h[1], row.ShainId = h[0], row.GroupID = h[2];
          TallyKin(&row, pick(h, t.kinItems, j), 11201, r);
          kin.Insert(row);
        }
    kin.Commit();
    skj.Begin("PSKJT_ItemId >= '12201' AND PSKJT_ItemId < '12300' OR PSKJT_ItemId >= '13201' AND PSKJT_ItemId < '13300'");
    for (const auto& h : heads)
      for (int type : {2, 3}) {
        const int n = type == 2 ? t.skuItems : t.kojItems, rows = type == 2 ? t.skuRows : t.kojRows;
        for (int j = 0; j < rows && j < n && n > 0; ++j) {
          const int k = pick(h, n, j);
          StPSKJINFO row{};
          row.PayYM = h[1], row.ShainId = h[0], row.GroupID = h[2];
          TallyCode(row.ItemId, (type == 2 ? 12201 : 13201) + k);
          std::snprintf(row.ItemName, sizeof row.ItemName, "%s%u", type == 2 ? "手当" : "控除", unsigned(k + 1) % 100u);
          row.CreateYMD = row.UpdateYMD = Ole(kStamp);
          row.ItemType = type, row.ItemKind = 1 + k % 3;
          row.Amount = int64_t(r.In(1, 50)) * 100 * kYen;
          skj.Insert(row);
        }
      }
    skj.Commit();
    made.tallyRows += kin.Count() + skj.Count();
  }
};

}  // namespace


int32_t PayDate(int group, int32_t ym) { return PayDateOf(group, ym); }

int32_t BonusDate(int32_t year, int n) { return n == 1 ? year * 10000 + 710 : n == 2 ? year * 10000 + 1210 : year * 10000 + 325; }

namespace {
// 0, or -1 with what `write` threw in `error`.
template <class F>
long Guarded(F&& write, std::string* error) {
  try {
    write();
  } catch (const std::string& e) {
    if (error) *error = e;
    return -1;
  } catch (const _com_error& e) {
    if (error) *error = "database: " + std::string(static_cast<const char*>(e.Description()));
    return -1;
  }
  return 0;
}
}  // namespace

long Rows::Write(IZAMDatabase* db, std::string* error) {
  const long r = Guarded(
      [&] {
        for (const List& list : tables_) {
          Table t(db, *list.def);
          t.Begin(nullptr, !list.replace);
          for (size_t at = 0; at < list.bytes.size(); at += list.def->recordSize)
            t.InsertBytes(list.bytes.data() + at, list.def->recordSize);
          t.Commit();
        }
      },
      error);
  tables_.clear();
  return r;
}

long ReplaceRow(IZAMDatabase* db, const dacr::TableDef& table, const void* row, std::string* error) {
  return Guarded(
      [&] {
        // The key's columns as the scope the write cursor clears.
        std::string scope;
        for (uint32_t k = 0; k < table.keyCount; ++k) {
          const dacr::ColumnDef& c = table.columns[table.keyColumns[k]];
          const char* at = static_cast<const char*>(row) + c.offset;
          std::string value;
          if (c.kind == dacr::ColKind::I4) {
            int32_t v;
            std::memcpy(&v, at, sizeof v);
            value = std::to_string(v);
          } else if (c.kind == dacr::ColKind::Str) {
            value = "'";
            for (const char* p = at; p < at + c.width && *p; ++p) value += *p == '\'' ? std::string("''") : std::string(1, *p);
            value += "'";
          } else {
            throw std::string("a key of this kind: ") + table.table + "_" + c.name;
          }
          scope += std::string(k ? " AND " : "") + table.table + "_" + c.name + " = " + value;
        }
        Table t(db, table);
        t.Begin(scope.empty() ? nullptr : scope.c_str());
        t.InsertBytes(row, table.recordSize);
        t.Commit();
      },
      error);
}

Rows::List& Rows::Of(const dacr::TableDef& def) {
  for (List& t : tables_)
    if (t.def == &def) return t;
  return tables_.emplace_back(List{&def, std::string()});
}

Rows& Rows::Add(const dacr::TableDef& table, const void* record) {
  Of(table).bytes.append(static_cast<const char*>(record), table.recordSize);
  return *this;
}

Rows& Rows::Replace(const dacr::TableDef& table) {
  Of(table).replace = true;
  return *this;
}

double Day(int32_t ymd) { return ymd ? Ole(ymd) : 0; }

const dacr::ColumnDef& Column(const dacr::TableDef& table, const std::string& name) {
  for (uint32_t i = 0; i < table.columnCount; ++i)
    if (name == table.columns[i].name) return table.columns[i];
  throw std::invalid_argument("no column " + name + " in " + table.table);
}

StSHEDINFO Employee(int32_t id, const std::string& name, int32_t dept) {
  StSHEDINFO m{};
  m.ShainID = id, m.BumonID = dept;
  Text(m.Name, name);
  return m;
}

StBUMNINFO Department(int32_t dai, int32_t chu, int32_t sho, int32_t code, const std::string& name) {
  StBUMNINFO d{};
  d.DaiIchiCode = dai, d.ChuIchiCode = chu, d.ShoIchiCode = sho, d.DeptCode = code;
  Text(d.DeptName, name);
  return d;
}

StITEMINFO Item(const std::string& id, const std::string& name, int32_t type, int32_t sysFree, int32_t kind,
                int32_t payBonus) {
  StITEMINFO i{};
  Text(i.ItemID, id);
  Text(i.ItemName, name);
  i.ItemType = type, i.SysFreeType = sysFree, i.ItemKind = kind, i.PayBonusType = payBonus;
  return i;
}

StBANKINFO Bank(int32_t code, const std::string& name, const std::string& kana) {
  StBANKINFO b{};
  b.BankCode = code;
  Text(b.BankName, name);
  Text(b.BankNameKana, kana);
  return b;
}

StSITNINFO Branch(int32_t bank, int32_t code, const std::string& name, const std::string& kana) {
  StSITNINFO b{};
  b.BankCode = bank, b.ShitenCode = code;
  Text(b.BranchName, name);
  Text(b.BranchNameKana, kana);
  return b;
}

long MakeCompany(IZAMDatabase* company, const Settings& settings, Made* made, std::string* error) {
  if (!company || settings.employees < 1 || settings.firstMonth > settings.lastMonth || settings.firstMonth % 100 < 1 ||
      settings.firstMonth % 100 > 12 || settings.lastMonth % 100 < 1 || settings.lastMonth % 100 > 12) {
    if (error) *error = "bad settings";
    return -1;
  }
  Generator g(settings, company);
  if (Guarded([&] { g.Run(); }, error)) return -1;
  if (made) *made = g.made;
  return 0;
}

}  // namespace wmgen
