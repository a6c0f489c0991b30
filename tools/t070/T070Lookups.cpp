// The distribution screen's combos (pay groups, pay months, bonus rounds,
// years) with the values behind their items, and the look-ups at the
// distribution service that the screen shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClVARNELEDMgr.h"
#include "TblRecords.h"
#include "VarneledTypes.h"
#include "win/afxwnd.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// The number under which this screen's saved settings are stored; the combos and the reservation
// look-up share it, each with its own row.
constexpr long kT070LookupFunc = 9080;

// "令和 7" of a date (yyyymmdd), or the western year.
std::string T070LookupYearText(long ymd, int western) {
  // western picks the plain year, so 20250401 gives 2025. Otherwise the whole date matters,
  // because an era can change within a year.
  char out[32];
  if (western) {
    std::snprintf(out, sizeof out, "%ld", ymd / 10000);
    return out;
  }
  return CConvYmd().EraYear(ymd);
}

// The saved selection of a kind's combo (empty when none is saved).
long T070LookupSaved(int kind, std::string* text) {
  // The rows start at kind + 2, so kinds 0, 1 and 2 read rows 2, 3 and 4; row 1 belongs to the
  // reservation look-up. Returns 0 with empty text when nothing is saved, or a negative error. The
  // saved text may fill its array, hence strnlen.
  StDLGIINFO row{};
  long rows = 0;
  const long r = ClGyomuMgr::Instance()->GetDlgitInfo(kT070LookupFunc, kind + 2, &row, &rows);
  if (r < 0) return r;
  text->clear();
  if (rows > 0) text->assign(row.SaveData, strnlen(row.SaveData, sizeof row.SaveData));
  return 0;
}

// Returns the new item's position, or a negative value when the combo refuses it.
long T070LookupAdd(CWnd* dlg, UINT id, const char* text) {
  return static_cast<long>(dlg->SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

}  // namespace

// Returns the pay date of a month (yyyymm) as yyyymmdd. The result is 0 when the group has no
// calendar for that year or the month is outside 1 to 12, and negative on a read error other than
// -10028, which only means no calendar.
long ClT070Proc::PayDateOf(long group, long ym) const {
  StPCLDINFO cal{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, group, ym / 100, &rows); r < 0 && r != -10028) return r;
  if (rows <= 0) return 0;
  const DATE dates[12] = {cal.PayDate1, cal.PayDate2, cal.PayDate3,  cal.PayDate4,  cal.PayDate5,  cal.PayDate6,
                          cal.PayDate7, cal.PayDate8, cal.PayDate9, cal.PayDate10, cal.PayDate11, cal.PayDate12};
  const long m = ym % 100;
  return m >= 1 && m <= 12 ? wp::DateToYmd(dates[m - 1]) : 0;
}

// Refills one combo: kind -1 lists pay groups, 0 pay months, 1 bonus rounds, anything else years.
// The value behind each item is stored at the item's position, which the Get...At methods read
// back. m_years must be filled first for the period kinds, and the groups must be filled before
// the months because the months depend on m_lGroup. Returns 0 or a negative error.
long ClT070Proc::FillPeriodCombo(CWnd* dlg, int kind, UINT id, long ym) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  dlg->SendDlgItemMessage(id, CB_RESETCONTENT);
  const int western = m_nYearDisplay;
  std::string saved;
  // The group combo has no saved row; it keeps m_lGroup instead.
  if (kind >= 0 && kind <= 2)
    if (long r = T070LookupSaved(kind, &saved); r < 0) return r;
  int pos = 0;
  if (kind == -1) {
    HGLOBAL block = nullptr;
    long count = 0;
    if (long r = g->GetPayGroupList(&block, &count); r < 0) return r;
    m_groupIds.clear();
    const auto* rows = static_cast<const StPCNTINFO*>(block ? GlobalLock(block) : nullptr);
    // An error inside the loop is held here rather than returned at once, so that the global block
    // is still unlocked and freed.
    long failed = 0;
    for (long i = 0; rows && i < count; ++i) {
      StPCLDINFO cal{};
      long found = 0;
      if (long r = g->GetPcldInfo(&cal, rows[i].GroupId, ym / 100, &found); r < 0 && r != -10028) {
        failed = r;
        break;
      }
      // Groups without a calendar for the year of ym are not offered.
      if (found <= 0) continue;
      char name[32];
      // The precision bounds the read, as the group name may fill its array without a terminator.
      std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof rows[i].GroupName), rows[i].GroupName);
      T070LookupAdd(dlg, id, name);
      // Taken before the push, so the size equals the position this item is about to get.
      if (rows[i].GroupId == m_lGroup) pos = static_cast<int>(m_groupIds.size());
      m_groupIds.push_back(rows[i].GroupId);
    }
    if (block) {
      GlobalUnlock(block);
      GlobalFree(block);
    }
    if (failed < 0) return failed;
    // When the previous group is not in the list, the first one becomes current; an empty list
    // leaves m_lGroup alone.
    if (!m_groupIds.empty()) m_lGroup = m_groupIds[static_cast<size_t>(pos)];
    dlg->SendDlgItemMessage(id, CB_SETDROPPEDWIDTH, 240);
  } else if (kind == 0) {
    long latest = 0, first = 0;
    if (long r = g->GetNowYM(&latest, &first); r < 0) return r;
    m_months.clear();
    for (int year : m_years) {
      StPCLDINFO cal{};
      long found = 0;
      if (long r = g->GetPcldInfo(&cal, m_lGroup, year, &found); r < 0 && r != -10028) return r;
      if (found <= 0) continue;
      // Months run backwards, and the latest year stops at the latest pay month. With latest
      // 202505, 2025 lists 5 to 1 while 2024 lists 12 to 1.
      const int from = year == latest / 100 ? static_cast<int>(latest % 100) : 12;
      for (int m = from; m >= 1; --m) {
        const long month = year * 100L + m, pay = PayDateOf(m_lGroup, month);
        char text[96];
        // The era text is taken from the 1st of the month, so April 2019 reads 平成 and May 2019
        // reads 令和.
        if (western)
          std::snprintf(text, sizeof text, "%d年%2d月給与（%ld/%02ld/%02ld）", year, m, pay / 10000, pay / 100 % 100,
                        pay % 100);
        else
          std::snprintf(text, sizeof text, "%s年%2d月給与（%ld/%02ld/%02ld）",
                        T070LookupYearText(month * 100 + 1, 0).c_str(), m, pay / 10000, pay / 100 % 100, pay % 100);
        // If the combo refuses an item, filling ends without an error and without a selection. The
        // value is pushed only after a successful add, which keeps list and combo in step.
        if (T070LookupAdd(dlg, id, text) < 0) return 0;
        m_months.push_back(month);
      }
    }
    // The saved text begins with yyyymm. Without a usable one, the group's current pay month is
    // selected.
    long want = saved.size() >= 6 ? std::atol(saved.substr(0, 6).c_str()) : 0;
    if (want == 0) {
      StPCNTINFO cnt{};
      long rows = 0;
      if (long r = g->GetPcntInfo(&cnt, m_lGroup, &rows); r < 0) return r;
      want = cnt.CurrentPayYM;
    }
    // With no match pos stays 0, the first item listed.
    for (size_t i = 0; i < m_months.size(); ++i)
      if (m_months[i] == want) pos = static_cast<int>(i);
  } else if (kind == 1) {
    // Years and rounds are parallel lists with one entry per combo item. dates is needed only
    // here, to match the saved pay date.
    m_bonusYears.clear();
    m_bonusRounds.clear();
    std::vector<long> dates;
    for (int year : m_years) {
      StBCLDINFO cal{};
      long found = 0;
      if (long r = g->GetBcldInfo(&cal, year, &found); r < 0) return r;
      if (found <= 0) continue;
      const DATE days[5] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
      int rounds = 0;
      // Searches from round 5 down for the highest round that has a date. Lower rounds are listed
      // even when their own date is blank: dates for rounds 1 and 3 give three items.
      for (int i = 5; i >= 1 && !rounds; --i)
        if (wp::DateToYmd(days[i - 1]) > 0) rounds = i;
      for (int r = rounds; r >= 1; --r) {
        const long pay = wp::DateToYmd(days[r - 1]);
        char text[96];
        // The era comes from the listed year with the pay date's month and day; a round without a
        // date uses January 1st. A 2019 bonus paid on December 10th therefore reads 令和.
        const std::string head =
            western ? std::to_string(year) : T070LookupYearText(year * 10000L + (pay % 10000 ? pay % 10000 : 101), 0);
        std::snprintf(text, sizeof text, "%s年%d回賞与（%ld/%02ld/%02ld）", head.c_str(), r, pay / 10000,
                      pay / 100 % 100, pay % 100);
        if (T070LookupAdd(dlg, id, text) < 0) return 0;
        m_bonusYears.push_back(year);
        m_bonusRounds.push_back(r);
        dates.push_back(pay);
      }
    }
    bool found = false;
    if (saved.size() >= 8) {
      // A saved bonus is identified by its pay date, yyyymmdd, not by year and round.
      const long want = std::atol(saved.substr(0, 8).c_str());
      for (size_t i = 0; i < dates.size(); ++i)
        if (dates[i] == want) pos = static_cast<int>(i), found = true;
    } else {
      StBCNTINFO cnt{};
      if (long r = g->GetBcntInfo(&cnt); r < 0) return r;
      // The current bonus is packed as year times 100 plus round: 202502 means 2025, round 2.
      for (size_t i = 0; i < dates.size(); ++i)
        if (m_bonusYears[i] == cnt.CurrentBonusCount / 100 && m_bonusRounds[i] == cnt.CurrentBonusCount % 10)
          pos = static_cast<int>(i), found = true;
    }
    if (!found) pos = 0;
  } else {
    // The saved text begins with the four-digit year; without one, the current adjustment year is
    // selected.
    long want = saved.size() >= 4 ? std::atol(saved.substr(0, 4).c_str()) : 0;
    if (want == 0) {
      StNCNTINFO cnt{};
      if (long r = g->GetNcntInfo(&cnt); r < 0) return r;
      want = cnt.CurrentAdjustYear;
    }
    bool found = false;
    for (size_t i = 0; i < m_years.size(); ++i) {
      // December 31st names the year by the era at its end, so 2019 is listed as 令和.
      const std::string text =
          (western ? std::to_string(m_years[i]) : T070LookupYearText(m_years[i] * 10000L + 1231, 0)) + "年";
      T070LookupAdd(dlg, id, text.c_str());
      if (!found && m_years[i] == want) pos = static_cast<int>(i), found = true;
    }
  }
  // An empty combo has nothing to select and counts as success.
  const long count = static_cast<long>(dlg->SendDlgItemMessage(id, CB_GETCOUNT));
  if (count <= 0) return 0;
  const long r = static_cast<long>(dlg->SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(pos)));
  return r < 0 ? r : 0;
}

// A position outside the list, such as the -1 of a combo without a selection, gives the current
// group.
long ClT070Proc::GetGroupIdAt(int pos) const {
  return pos >= 0 && static_cast<size_t>(pos) < m_groupIds.size() ? m_groupIds[static_cast<size_t>(pos)] : m_lGroup;
}

// 0 stands for no month, since a real value is yyyymm.
long ClT070Proc::GetMonthAt(int pos) const {
  return pos >= 0 && static_cast<size_t>(pos) < m_months.size() ? m_months[static_cast<size_t>(pos)] : 0;
}

// Both lists are filled together, so checking one size covers both. Outside the list, year and
// round are both 0.
void ClT070Proc::GetBonusAt(int pos, int* year, int* round) const {
  const bool in = pos >= 0 && static_cast<size_t>(pos) < m_bonusYears.size();
  *year = in ? m_bonusYears[static_cast<size_t>(pos)] : 0;
  *round = in ? m_bonusRounds[static_cast<size_t>(pos)] : 0;
}

// Reads m_years directly, because the year combo lists that vector in its own order. Returns 0
// when the position is outside it.
int ClT070Proc::GetYearAt(int pos) const {
  return pos >= 0 && static_cast<size_t>(pos) < m_years.size() ? m_years[static_cast<size_t>(pos)] : 0;
}

// Fetches the company's users from the service. On success the caller owns the array and must give
// it back to FreeUsers with the same count. On failure *list is null and nothing needs releasing.
long ClT070Proc::GetDistributionUsers(long companyId, StVARNELEDUSERINFO** list, long* count) {
  if (!list) return -10000;
  *list = nullptr;
  long n = 0;
  StVARNELEDUSERINFO* got = nullptr;
  // A null count also takes the failure path, because without it the caller could not know the
  // array's length.
  if (ClVARNELEDMgr::Inst()->GetInputUserHaishinDataList(static_cast<int>(companyId), &got, &n) && count) {
    *list = got;
    *count = n;
    return 0;
  }
  // The service call may have allocated before failing, so whatever it left is released here.
  FreeUsers(got, n);
  if (count) *count = 0;
  return -27605;
}

// Lists the users whose state is not 0 and counts those in state 2. The outputs are cleared before
// the fetch, so an error leaves an empty list and a count of 0.
long ClT070Proc::GetUserStatusList(long companyId, long* readCount, std::vector<StT070STAFFAUTHENEDEMAIL>* list) {
  if (!readCount || !list) return -10000;
  *readCount = 0;
  list->clear();
  StVARNELEDUSERINFO* users = nullptr;
  long n = 0;
  if (long r = GetDistributionUsers(companyId, &users, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    if (users[i].lState == 0) continue;
    StT070STAFFAUTHENEDEMAIL e{};
    e.ShainID = users[i].lShainId;
    // Copies the whole field and then forces a terminator into the last byte, so a name that fills
    // it loses its final byte but can be read as a string.
    std::memcpy(e.Name, users[i].szName, sizeof e.Name);
    e.Name[sizeof e.Name - 1] = '\0';
    e.State = users[i].lState;
    list->push_back(e);
    if (e.State == 2) ++*readCount;
  }
  FreeUsers(users, n);
  return 0;
}

// Joins the delivered files to the users by employee code. There is one entry per file in the
// service's order, so an employee with several files appears several times. readCount counts
// entries whose read value is 1.
long ClT070Proc::GetReadStatusList(long companyId, int kind, const char* period, long* readCount,
                                   std::vector<StT070STAFFDSHS>* list) {
  if (!readCount || !list) return -10000;
  *readCount = 0;
  list->clear();
  StVARNELEDUSERINFO* users = nullptr;
  long n = 0;
  if (long r = GetDistributionUsers(companyId, &users, &n); r < 0) return r;
  long fileCount = 0;
  StVARNELEDFILECABINET* files = nullptr;
  // A null period is sent as empty text. If this call fails, the users already fetched must be
  // released as well.
  if (!ClVARNELEDMgr::Inst()->GetFileCabinetList(&fileCount, &files, kind, companyId, period ? period : "")) {
    FreeUsers(users, n);
    delete[] files;
    return -27605;
  }
  for (long f = 0; f < fileCount && files; ++f) {
    const StVARNELEDUSERINFO* user = nullptr;
    for (long i = 0; i < n && !user; ++i)
      if (users[i].lShainId == files[f].employeeCode) user = &users[i];
    // The service keeps the user's pay group as its first value.
    if (!user || (kind == kPay && user->lUserValue1 != m_lGroup)) continue;
    // Reached only for files with a known user; for the pay kind the user must also belong to the
    // current group.
    StT070STAFFDSHS e{};
    e.ShainID = user->lShainId;
    std::memcpy(e.Name, user->szName, sizeof e.Name);
    e.Name[sizeof e.Name - 1] = '\0';
    e.Read = files[f].read;
    std::memcpy(e.Date, files[f].reservationKey, sizeof e.Date);
    e.Date[sizeof e.Date - 1] = '\0';
    list->push_back(e);
    if (e.Read == 1) ++*readCount;
  }
  FreeUsers(users, n);
  delete[] files;
  return 0;
}

// Returns 0 as soon as one unread file is found whose release hour has come, otherwise 1. Files
// still waiting for their hour do not count. 1 is also the answer when the clock or the file list
// cannot be fetched.
int ClT070Proc::CheckPendingFiles(long companyId, int kind, const char* period) {
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  COleDateTime now;
  // Compared with the service's clock, so a wrong clock on this PC does not affect the result.
  if (!mgr->GetServerDateTime(&now)) return 1;
  long count = 0;
  StVARNELEDFILECABINET* files = nullptr;
  if (!mgr->GetFileCabinetList(&count, &files, kind, companyId, period ? period : "")) return 1;
  int allRead = 1;
  for (long i = 0; i < count && files && allRead; ++i) {
    if (files[i].read) continue;
    COleDateTime at;
    // A missing or unreadable hour counts as already released. The comparison is strict: the key
    // 2025041009 stops waiting at exactly 9:00.
    if (!files[i].reservationKey[0] || !ParseDateHour(files[i].reservationKey, &at) || !(at > now)) allRead = 0;
  }
  delete[] files;
  return allRead;
}

// Looks for this company among the service's companies by name, since no id is compared.
// DeleteStrSpace is applied to both names, so they are compared in the same form. Returns 0 when
// the own company record cannot be read.
int ClT070Proc::IsCompanyRegistered() {
  StCOMPINFO comp{};
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) < 0) return 0;
  long count = 0;
  StVARNELEDCOMPINFO* list = nullptr;
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  // A failed fetch is treated as an empty list, giving the answer 0; the array is still deleted
  // below.
  if (!mgr->GetCompanyHaishinDataList(&count, &list)) count = 0;
  CString own(comp.CompanyName);
  mgr->DeleteStrSpace(&own);
  int found = 0;
  for (long i = 0; i < count && list && !found; ++i) {
    CString name(list[i].szCompanyName);
    mgr->DeleteStrSpace(&name);
    found = name == own;
  }
  delete[] list;
  return found;
}

// Row 1 of the saved settings holds the number used for the look-up. Without that row, or when the
// service fails, the result is a null list and a count of 0. On success the array is the caller's
// to delete.
void ClT070Proc::GetReservations(long* count, StRESERVATIONLIST** list) {
  *count = 0;
  *list = nullptr;
  StDLGIINFO row{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kT070LookupFunc, 1, &row, &rows) != 0 || rows < 1) return;
  if (!ClVARNELEDMgr::Inst()->GetReservationList(count, list, std::atol(row.SaveData), -2)) {
    delete[] *list;
    *list = nullptr;
    *count = 0;
  }
}

// Reads the first ten characters as yyyymmddhh: 2025041009 is April 10th 2025, 9:00. Anything
// after them is ignored. On failure *out is left unchanged.
bool ClT070Proc::ParseDateHour(const char* text, COleDateTime* out) {
  if (!text || std::strlen(text) < 10 || !out) return false;
  for (int i = 0; i < 10; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  auto num = [&](int at, int n) { return std::atoi(std::string(text + at, static_cast<size_t>(n)).c_str()); };
  DATE d = 0;
  // The digit check does not rule out a month 13 or an hour 30; the conversion has the last word.
  if (!wp::PartsToDate(num(0, 4), num(4, 2), num(6, 2), num(8, 2), 0, 0, &d)) return false;
  *out = COleDateTime(d);
  return true;
}

DATE ClT070Proc::YmdDate(long ymd) {
  return wp::YmdToDate(ymd);
}

// Reads the fourteen digits after the first ten characters as yyyymmddhhmmss: 20250410093000 at
// that place is 9:30:00 on April 10th. The first ten are skipped unchecked.
bool ClT070Proc::ParseReservationTime(const char* text, COleDateTime* out) {
  if (!text || std::strlen(text) < 24 || !out) return false;
  for (int i = 10; i < 24; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  auto num = [&](int at, int n) { return std::atoi(std::string(text + at, static_cast<size_t>(n)).c_str()); };
  DATE d = 0;
  if (!wp::PartsToDate(num(10, 4), num(14, 2), num(16, 2), num(18, 2), num(20, 2), num(22, 2), &d)) return false;
  *out = COleDateTime(d);
  return true;
}

// Compares each employee's mail address in the master with the one held by the service, and
// reports those that differ and have a reservation. Returns 1 when at least one line was added,
// otherwise 0. The heading is written to the report in either case, so callers must go by the
// return value.
int ClT070Proc::ListChangedMailReservations(long companyId, CString* report) {
  *report = "メールアドレスが変更された社員のうち「配信予約済み」の社員は以下の通りです。\r\n";
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  HGLOBAL groups = nullptr;
  long groupCount = 0;
  g->GetPayGroupList(&groups, &groupCount);
  StVARNELEDUSERINFO* users = nullptr;
  long userCount = 0;
  int found = 0;
  if (GetDistributionUsers(companyId, &users, &userCount) == 0) {
    const auto* rows = static_cast<const StPCNTINFO*>(groups ? GlobalLock(groups) : nullptr);
    COleDateTime now = COleDateTime::GetCurrentTime();
    char to[32];
    // The upper end of the range passed to the staff list. With 1900 as the lower end, the range
    // spans everything up to now.
    std::snprintf(to, sizeof to, "%04d-%02d-%02d %02d:%02d:%02d", now.GetYear(), now.GetMonth(), now.GetDay(),
                  now.GetHour(), now.GetMinute(), now.GetSecond());
    bool stop = false;
    for (long i = 0; rows && i < groupCount && !stop; ++i) {
      HGLOBAL staff = nullptr;
      long staffCount = 0;
      if (g->GetStaffIndexList(rows[i].GroupId, "1900-01-01 00:00:00", to, &staff, &staffCount) < 0) break;
      const auto* who = static_cast<const StSTAFFINDEX*>(staff ? GlobalLock(staff) : nullptr);
      for (long k = 0; who && k < staffCount && !stop; ++k) {
        StSHEDINFO m{};
        long got = 0;
        if (g->GetShedInfo(&m, who[k].ShainID, &got) < 0) {
          // A master that cannot be read cancels the result, even if lines were already added.
          // stop ends both loops, while the break still passes the release of the staff block
          // below.
          found = 0;
          stop = true;
          break;
        }
        const StVARNELEDUSERINFO* u = nullptr;
        for (long n = 0; n < userCount && !u; ++n)
          if (users[n].lShainId == who[k].ShainID) u = &users[n];
        if (!u) continue;
        // The user's mail number chooses which of three addresses is compared, and the same choice
        // is made on both sides: 0 the first, 1 the second, anything else the third.
        const char* mine = u->lMailNo == 0 ? m.MailAddress1 : u->lMailNo == 1 ? m.MailAddress2 : m.MailAddress;
        const char* theirs = u->lMailNo == 0 ? u->szMailAddress1 : u->lMailNo == 1 ? u->szMailAddress2 : u->szMailAddress;
        if (std::strncmp(mine, theirs, 129) == 0) continue;
        CString name;
        int reserved = 0;
        // Asked last because it calls the service per employee; unchanged addresses never get this
        // far.
        if (mgr->CheckReservationShain(companyId, who[k].ShainID, &name, &reserved) == 1 && reserved == 1) {
          CString line;
          line.Format("社員コード：%06d　氏名：%s\r\n", static_cast<int>(who[k].ShainID), name.GetString());
          *report += line;
          found = 1;
        }
      }
      // Released for each group before the next one is fetched, also when the inner loop stopped
      // early.
      if (staff) {
        GlobalUnlock(staff);
        GlobalFree(staff);
      }
    }
    // Unlocked only if the lock was taken; the block itself is freed below even when the users
    // could not be fetched.
    if (rows) GlobalUnlock(groups);
  }
  if (groups) GlobalFree(groups);
  FreeUsers(users, userCount);
  return found;
}

// Overwrites the users with zeros before deleting them, since they hold names and mail addresses.
// The volatile pointer keeps the writes from being optimised away. count must not exceed the
// array's length. The caller's pointer is set to null, so a second call does nothing.
void ClT070Proc::FreeUsers(StVARNELEDUSERINFO*& users, long count) {
  if (users && count > 0) {
    volatile char* p = reinterpret_cast<volatile char*>(users);
    for (size_t i = 0; i < sizeof(StVARNELEDUSERINFO) * static_cast<size_t>(count); ++i) p[i] = 0;
  }
  delete[] users;
  users = nullptr;
}

// Checks the state of the company's lock, asks the user, and then has the service force it open.
// Every way out shows a message, except when the user declines the question.
void ClT070Proc::ReleaseUpdateLock(CWnd* owner, long companyId) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClVARNELEDMgr* mgr = ClVARNELEDMgr::Inst();
  StHAISHINEXCLUSIONSTATE* states = nullptr;
  // No state at all is not a free lock: nothing is offered.
  if (companyId <= 0 || !mgr->GetHaishinExclusionState(companyId, 1, &states) || !states) {
    // The call may have allocated even when it reports failure; deleting a null pointer is
    // harmless.
    delete[] states;
    msg->DispErrMsg(owner, -27609, 0, "");
    return;
  }
  // Copied out first, because the array is deleted before the flag is tested.
  const int lock = states[0].freeFlag;
  delete[] states;
  // Only a flag of 0 reaches the question; any other value ends with its own message.
  if (lock != 0) {
    msg->DispErrMsg(owner, -27610, 0, "");
    return;
  }
  // Anything but Yes leaves the lock as it is, including closing the message box.
  if (msg->DispNmlMsg(owner, 27629, nullptr) != IDYES) return;
  if (mgr->ForcedInterruptionHaishinExclusionState(companyId, 1))
    msg->DispNmlMsg(owner, 27630, nullptr);
  else
    msg->DispErrMsg(owner, -27609, 0, "");
}
