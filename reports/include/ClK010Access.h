// The income-tax payment slip's data access: the slip's procedures and its
// tally rules (the salary and bonus rows with the year-end amounts they
// carry, the shortage and excess rows). The e-Tax writer of the
// withholding-tax return uses it as the slip screen does: KyuyoData,
// SyouyoData, then KabusokuData 1 and 2 on one object.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CConvYmd;
struct SyukeiBind;

#pragma pack(push, 1)
// The tally conditions: kind 0 the general form (one month), 1 the
// special-deadline form (six months); group 0 all, department 0 the
// whole company.
struct __attribute__((packed)) StK010COND {
  uint8_t Kind;
  int32_t Start, End, Group, Bumon;
};
// A department's three level codes (all 0: the whole company), its
// number and name.
struct __attribute__((packed)) StK010BUMON {
  int32_t DaiCode, ChuCode, ShoCode, DeptCode;
  char Name[21];
};
// One slip row; persons and amounts in ten-thousandths.
struct __attribute__((packed)) StK010ROW {
  char Label[31];
  char PayDays[41];
  int64_t Persons, Taxable, Tax;
};
// One entry of the pay-group list (entry 0 "指定なし").
struct __attribute__((packed)) StK010GROUP {
  int32_t GroupId, C2, C3;
  char Name[31];
};
#pragma pack(pop)
static_assert(sizeof(StK010COND) == 17 && sizeof(StK010BUMON) == 37 && sizeof(StK010ROW) == 96 &&
              sizeof(StK010GROUP) == 43);

class ClK010Access {
 public:
  ClK010Access();
  ~ClK010Access();
  ClK010Access(const ClK010Access&) = delete;
  ClK010Access& operator=(const ClK010Access&) = delete;

  void SetConvYmd(CConvYmd* conv) { m_conv = conv; }
  void SetGengou(long western) { m_gengou = western; }

  // The rows: 0 or a negative message id. KyuyoData and SyouyoData
  // refill the year-end amounts they carry, which KabusokuData (kind 1
  // shortage, 2 excess) adds.
  long KyuyoData(const StK010COND* cond, const StK010BUMON* bumon, StK010ROW* row);
  long SyouyoData(const StK010COND* cond, const StK010BUMON* bumon, StK010ROW* row);
  long KabusokuData(long kind, const StK010COND* cond, const StK010BUMON* bumon, StK010ROW* row);
  // The pay groups, entry 0 "指定なし" first.
  long SikyubiData(std::vector<StK010GROUP>* list);

  // The year-end amount reflected in an employee's salary (kind 0, key
  // yyyymm) or bonus (kind 1, key year-count), and whether one was.
  long GetNenchoKin(long shain, long key, long kind, long* reflected, int64_t* sum);
  long GetOldNenchoYear(long* year);
  long GetNewNenchoYear(long* year);
  static void GetGroupRange(const StK010COND* cond, long* first, long* last);
  // The pay date of a pay (bonus) as "%Y%m%d" (9 bytes); 1 and an empty
  // text when its calendar has no row.
  long KyuyoSiharaiData(long group, long payYM, char* text);
  long SyouyoSiharaiData(long yearCount, char* text);
  // The first and last pay month (year-count) and pay date of the period;
  // 1 when no pay date falls into it.
  long KyuyoSiharaiKikan(const StK010COND* cond, long g1, long g2, long* ymFirst, long* ymLast, long* dFirst,
                         long* dLast);
  long SyouyoSiharaiKikan(const StK010COND* cond, long* ycFirst, long* ycLast, long* dFirst, long* dLast);
  // A date as the screen shows it (41 bytes); empty for no valid date.
  void ConvDateStr(long ymd, char* text);

  const std::string& LastCall() const { return m_sql; }

 private:
  struct Carried {
    int64_t shortage = 0, excess = 0;  // excess held negative
    int32_t shortagePersons = 0, excessPersons = 0;
  };
  template <class Rec>
  long Rows(const SyukeiBind& bind, std::vector<Rec>* out);
  long Years(const char* proc, long* year);

  CConvYmd* m_conv = nullptr;
  long m_gengou = 0;
  std::string m_sql;
  long m_payGroup = -1, m_payYear = -1;
  double m_payDates[12] = {};
  long m_bonusYear = -1;
  double m_bonusDates[5] = {};
  Carried m_carried[2];
  // The year-end rows of one tally, read once (by employee), and the pay
  // groups of the salary tally's pays, also read once.
  struct Nencho {
    int32_t kind, payYM, bonusYC;
    int64_t kin;
  };
  void ForgetNencho() { m_nenchoRead = false, m_nencho.clear(); }
  long ReadNencho();
  long ReadPayGroups(long from, long to);
  bool m_nenchoRead = false;
  long m_oldYear = 0, m_newYear = 0;
  std::unordered_map<int32_t, std::vector<Nencho>> m_nencho;
  std::unordered_map<int64_t, int32_t> m_payGroups;  // (employee << 32 | pay month) -> group
};
