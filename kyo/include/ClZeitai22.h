// The dependant update after tax reforms: the data access, the records of
// an employee's dependant columns and of one change, the updater that
// finds the category changes the rules of each reform require, and the
// dialog that lists them before anything is written.
#pragma once

#include <cstdint>
#include <vector>

#include "TblRecords.h"
#include "win/cstring.h"
#include "win/types.h"

class CWnd;
class ClDataAcr;
struct StSHUYINFOEX;

#pragma pack(push, 1)
// One employee's dependant columns of SHEDT, 151 bytes.
struct __attribute__((packed)) StZEITAI22FUYOINFO {
  int32_t ShainID, GroupID;
  double NyushaYMD, TaishokuYMD;
  int32_t BonusShikyuYN, HonninKubunShogaiIppanYN, HaiguushaYN, HaiguushaType;
  int32_t FuyoIppanCount, FuyoTokuteiCount, FuyoDokyoRoshinCount, FuyoNotDokyoRosinCount;
  int32_t NenshoCount, DokyoTokushoNenshoCount, DokyoTokushoIppanCount, DokyoTokushoTokuteiCount;
  int32_t DokyoTokushoDokyoRosinCount, DokyoTokushoNotDokyoRosinCount, ShogaiIppanCount, ShogaiTokubetsuCount;
  int32_t FuyoChangeFlag, FuyoTenyuryoku, Sex, HonninKubunKafuYN, HonninKubunKinroGakuseiYN;
  int32_t HaiguushaKojoType;
  char Name[31];
  int32_t FuyoTokuteiShinzokuCount1, FuyoTokuteiShinzokuCount2;
};
// One entry of the change list, 131 bytes.
struct __attribute__((packed)) StFUYORESETINFO {
  int32_t ShainID;
  char Name[31];
  char Change[57];
  char FamilyName[31];
  char Kind[8];
};
#pragma pack(pop)
static_assert(sizeof(StZEITAI22FUYOINFO) == 151 && sizeof(StFUYORESETINFO) == 131);

class ClZeitai22Access {
 public:
  ClZeitai22Access() = default;
  virtual ~ClZeitai22Access();
  ClZeitai22Access(const ClZeitai22Access&) = delete;
  ClZeitai22Access& operator=(const ClZeitai22Access&) = delete;

  // Blocks the caller frees; no row: 0, null block, count 0.
  long GetPayDayPeriod(void** block, long* count, long group, long year);
  long GetShedtPayGroupInfo(void** block, long* count);
  long GetShedtFuyoChangeFlg(long value, long* count);
  // value -1: every employee; else comparison 0 =, 1 <, 2 >, 3 != of
  // the change mark against the value.
  long GetShedtFuyoInfo(long value, long comparison, long* count);
  long GetShedtFuyoData(StZEITAI22FUYOINFO* record, long row);
  long GetSsimtFuyoInfo(long* count, long history, long item);
  long GetSsimtFuyoData(StSSIMINFO* record, long row);
  long UpdateShedtFuyoInfo(StZEITAI22FUYOINFO* record, int flag);
  // Writes CodeValue1 and TextValue1 of the row the record names.
  long UpdateSsimtFuyoInfo(StSSIMINFO* record, int flag);

 private:
  ClDataAcr* m_shed = nullptr;
  ClDataAcr* m_ssim = nullptr;
};

class ClZeitai22Proc {
 public:
  ClZeitai22Proc() = default;
  ~ClZeitai22Proc() = default;

  static const char* const l_szFuyoType[2];
  static const char* const l_szListFuyoChangeInfo[15];

  // The pay day (yyyymmdd) of the current pay month in the group's
  // calendar; -10007 when the calendar has no row for the group's year.
  long GetShainLatestPayday(long group, long* payDay);
  // The age band of a birth date at the end of `year`: 0 without a date,
  // 1 under 16, 2 under 19, 3 under 23, 5 from 70, else 4.
  static long GetBirthYMDPeriod(double birth, long year);
  // 0 when the member's class fits the age band of the year, else the
  // message id naming the doubtful class.
  long CheckFuyoInfo(const StSHUYINFOEX* member, long year);
  std::vector<StFUYORESETINFO> GetListFuyoChangeInfo() const { return m_list; }
  // kind 0 pay (date yyyymm), 1 bonus (yyyymmdd). 0, or the negative
  // result of the update (shown).
  long AutoUpdateFamilyInfo(CWnd* owner, long kind, long date, const char* caption);

  // The changes the rules of `year` require of one employee's family:
  // the members' new classes (in place) and the list entries. Pure.
  struct Change {
    long member;  // index into the family
    int code;     // 1..15
    int kind;     // 0 dependant, 1 spouse
  };
  static std::vector<Change> FindChanges(std::vector<StSHUYINFOEX>& family, long year, long lastYear);

 private:
  ClZeitai22Access m_access;
  std::vector<StFUYORESETINFO> m_list;
};

class ClZeitai22MsgDlg {
 public:
  ClZeitai22MsgDlg(CWnd* parent, ClZeitai22Proc* proc, CString kind);
  ~ClZeitai22MsgDlg();
  // IDOK: go on with the update; IDCANCEL; or a negative message id.
  long DoModal();
  // The text file of the change list; 0 or -10500 (shown).
  long SaveOnText();
  // Lines of the list as shown: id and name only on an employee's first row.
  static CString ChangeText(const StFUYORESETINFO& e);
  // The file the last SaveOnText wrote.
  const CString& Path() const { return m_path; }

 private:
  friend class ClZeitai22MsgD;
  CWnd* m_parent;
  ClZeitai22Proc* m_proc;
  CString m_kind;
  CString m_path;
};
