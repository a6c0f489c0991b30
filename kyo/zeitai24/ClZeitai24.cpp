// The new-withholding-table notices and their reads.
#include "ClZeitai24.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KyoProcs.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "TblDef.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// Both notices go out under this number through Notice, while failures are shown under the code
// that the failed call returned.
constexpr long kNotice = -10821;

// Runs `text` with the column bindings that TableOf holds for Record. The byte size is worked out
// from columnCount, so t.bind must have that many entries. Callers take a non-zero result as a
// failure.
template <class Record>
long Open(ClDataAcr& acr, const char* text, long* count) {
  const dacr::TableDef& t = dacr::TableOf<Record>();
  return acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount,
                             static_cast<long>(t.columnCount * sizeof(ZAMBINDINFO)), count);
}

// "平成25年" of the era form, "2013年" of the western one.
std::string YearText(long ymd, long western) {
  char buf[64] = {};
  if (western) {
    std::snprintf(buf, sizeof buf, "%4ld年", ymd / 10000);
    return buf;
  }
  CConvYmd conv;
  conv.ConvYMFromSeirekiYM(ymd / 100, 0, 3, buf);
  size_t n = std::strlen(buf);
  // A text shorter than four bytes gives an empty string; without the test, n - 4 would wrap round
  // in size_t.
  return std::string(buf, n >= 4 ? n - 4 : 0);  // the month " 1月" cut off
}

// "平成25年 1月 1日" / "2013年 1月 1日"; with `spaced` a blank after the day.
std::string Zeitai24DateText(long ymd, long western, bool spaced = false) {
  // For 20130101, ymd / 100 % 100 gives 1 and ymd % 100 gives 1, each padded to two places.
  char md[32];
  std::snprintf(md, sizeof md, "%2ld月%2ld日%s", ymd / 100 % 100, ymd % 100, spaced ? " " : "");
  return YearText(ymd, western) + md;
}

// Returns 0 after showing the code, so callers of Zeitai24Message cannot tell a failure from a
// case with nothing to announce.
long ShowFailure(CWnd* owner, long code) {
  ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
  return 0;
}

// The cancel button and detail text are set on the shared ClMsgMgr before DispErrMsg is called on
// it. The dialog's answer is returned and becomes the result of the whole check.
long Notice(CWnd* owner, const std::string& date, const char* kind, const std::string& detail) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  msg->SetCancelBtnFlg(1);
  msg->SetDtlMsg(detail.c_str());
  return msg->DispErrMsg(owner, kNotice, 0, nullptr, date.c_str(), kind, kind);
}

const char kZeitai24Pay[] = "給与";
const char kBonus[] = "賞与";

}  // namespace

ClZeitai24Access::~ClZeitai24Access() {
  delete m_pcnt;
  m_pcnt = nullptr;
}

// Keeps the recordset in m_pcnt, which this object owns, so that GetPcnttData can fetch rows
// afterwards. Each call drops the previous set; if allocation fails, m_pcnt is left null and
// GetPcnttData then answers -10007.
long ClZeitai24Access::CreatePcnttData(long, long* count) {
  if (!count) return -10007;
  delete m_pcnt;
  m_pcnt = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_pcnt) return -10000;
  return Open<StPCNTINFO>(*m_pcnt, "{call kwen_sp_MAIN_GetPCNTT}", count);
}

// Rows count from 0 up to the count given by CreatePcnttData, which must have been called first.
long ClZeitai24Access::GetPcnttData(StPCNTINFO* record, long row) {
  if (!record || !m_pcnt) return -10007;
  return m_pcnt->GetCacheData(sizeof *record, reinterpret_cast<char*>(record), row);
}

// Only the row count is wanted, so the recordset is local and goes away on return.
long ClZeitai24Access::SearchPhedtData(long current, long target, long* count) {
  if (!count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kwen_sp_BKYO_GetPayDayDataCnt(%ld, %ld)}", current, target);
  ClDataAcr acr;
  return Open<StPHEDINFO>(acr, text, count);
}

// Copies the first row only. With no rows it returns 0 and leaves `record` untouched, so the
// caller must test `count` as well as the result.
long ClZeitai24Access::ReadBcnttData(StBCNTINFO* record, long* count) {
  if (!record || !count) return -10007;
  ClDataAcr acr;
  if (long r = Open<StBCNTINFO>(acr, "{call kwen_sp_R020_ReadBcntInfo}", count)) return r;
  return *count > 0 ? acr.GetCacheData(sizeof *record, reinterpret_cast<char*>(record), 0) : 0;
}

long ClZeitai24Access::ReadBcldtData(StBCLDINFO* record, long year, long* count) {
  if (!record || !count) return -10007;
  char text[64];
  std::snprintf(text, sizeof text, "{call kwen_sp_R020_ReadBonusCalendar(%ld)}", year);
  ClDataAcr acr;
  if (long r = Open<StBCLDINFO>(acr, text, count)) return r;
  return *count > 0 ? acr.GetCacheData(sizeof *record, reinterpret_cast<char*>(record), 0) : 0;
}

// Binds a single four-byte integer column by hand instead of using a table definition, since only
// the count matters.
long ClZeitai24Access::SearchBhedtData(long bonus, long* count) {
  if (!count) return -10007;
  char text[64];
  std::snprintf(text, sizeof text, "{call kwen_sp_R010_SearchBhedData(%ld)}", bonus);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  return acr.CreateRecordset(1, text, bind, 1, sizeof bind, count);
}

long ClZeitai24Access::GetShedtCnt(long* count) {
  if (!count) return -10007;
  ClDataAcr acr;
  return Open<StSHEDINFO>(acr, "{call kwen_sp_S020_CheckShainInfo}", count);
}

// `date` is yyyymmdd. KyoRegisterProcedures runs ahead of both checks, whose reads are all {call
// ...} texts.
long ClZeitai24Proc::Zeitai24Message(CWnd* owner, long bonus, long date) {
  KyoRegisterProcedures();
  return bonus ? CheckMessageBonus(owner, date) : CheckMessagePay(owner, date);
}

long ClZeitai24Proc::CheckMessagePay(CWnd* owner, long date) {
  // Months are yyyymm, and the year has to carry by hand: 20130101 gives t = 201301, n = 201302
  // and p = 201212, while t = 201212 gives n = 201301.
  const long t = date / 100;
  const long n = t % 100 == 12 ? (t / 100 + 1) * 100 + 1 : t + 1;
  const long p = t % 100 == 1 ? (t / 100 - 1) * 100 + 12 : t - 1;
  long rows = 0;
  if (long r = m_access.GetShedtCnt(&rows)) return ShowFailure(owner, r);
  if (rows <= 0) return 0;
  long c = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(nullptr, &c, nullptr)) return ShowFailure(owner, r);
  // Only the month before the change and the month of the change go on; with t = 201301 these are
  // 201212 and 201301.
  if (c < p || c > t) return 0;
  StDLGIINFO saved{};
  long found = 0;
  long r = ClGyomuMgr::Instance()->GetDlgitInfo(3020, 101, &saved, &found);
  if (r != 0) return ShowFailure(owner, r);
  const bool exists = found > 0;
  if (exists) {
    // The saved mark is the processing month last dealt with. A mark of 201212 stops the check
    // while c is 201212, but once c moves to 201301 it runs again.
    long mark = std::atol(saved.SaveData);
    if ((c == p && mark == p) || (c == t && mark == t)) return 0;
  }
  long groups = 0;
  if ((r = m_access.CreatePcnttData(t, &groups))) return ShowFailure(owner, r);
  std::vector<StPCNTINFO> match;
  for (long i = 0; i < groups; ++i) {
    StPCNTINFO g{};
    if ((r = m_access.GetPcnttData(&g, i))) return ShowFailure(owner, r);
    const long payYM = wp::DateToYmd(g.CurrentPayDate) / 100;
    const long earlier = wp::DateToYmd(g.ExtraDate2) / 100;
    // Keeps a group whose pay date falls in t or n and whose ExtraDate2 is 0 or before t. With t =
    // 201301, a pay date of 20130125 and an ExtraDate2 of 20121225 pass; an ExtraDate2 of 20130110
    // does not.
    if ((g.CurrentPayYM == p || g.CurrentPayYM == t) && (payYM == t || payYM == n) && (earlier == 0 || earlier < t))
      match.push_back(g);
  }
  // Leaves without writing the mark, so the groups are looked at again on the next call.
  if (match.empty()) return 0;
  long data = 0;
  if ((r = m_access.SearchPhedtData(c, t, &data))) return ShowFailure(owner, r);
  long result = 0;
  // Existing rows suppress the notice, yet the mark below is still written.
  if (data <= 0) {
    StCOMPINFO comp{};
    if ((r = ClGyomuMgr::Instance()->GetCompInfo(&comp))) return ShowFailure(owner, r);
    const long western = comp.GengoHyoji;
    const std::string dt = Zeitai24DateText(date, western);
    char head[256];
    std::snprintf(head, sizeof head, "以下の支給グループは%s以後の源泉徴収税額表で\r\n計算されます。\r\n",
                  dt.c_str());
    std::string detail = head;
    for (const StPCNTINFO& g : match) {
      char id[16];
      std::snprintf(id, sizeof id, "%02d ", g.GroupId);
      // strnlen bounds the name by its field size, so a name that fills the field without a
      // terminator is still read correctly.
      detail += std::string("No:") + id + "給与支給日:" +
                Zeitai24DateText(wp::DateToYmd(g.CurrentPayDate), western, true) + "グループ名:" +
                std::string(g.GroupName, strnlen(g.GroupName, sizeof g.GroupName)) + "\r\n";
    }
    result = Notice(owner, dt, kZeitai24Pay, detail);
  }
  char mark[16];
  std::snprintf(mark, sizeof mark, "%6ld", c);
  // Written whatever the user answered; `exists` tells UpdateDlgit whether a row was found
  // earlier.
  if ((r = ClGyomuMgr::Instance()->UpdateDlgit(3020, 101, exists ? 1 : 0, mark, 1))) return ShowFailure(owner, r);
  return result;
}

long ClZeitai24Proc::CheckMessageBonus(CWnd* owner, long date) {
  const long t = date / 100;
  long rows = 0;
  if (long r = m_access.GetShedtCnt(&rows)) return ShowFailure(owner, r);
  if (rows <= 0) return 0;
  char want[16];
  // The same text is compared with the saved mark and later stored, so both uses must keep one
  // format for strcmp to match. Unlike the pay check, the mark is the month of `date`, not the
  // processing month.
  std::snprintf(want, sizeof want, "%6ld", t);
  StDLGIINFO saved{};
  long found = 0;
  long r = ClGyomuMgr::Instance()->GetDlgitInfo(4020, 2, &saved, &found);
  if (r != 0) return ShowFailure(owner, r);
  const bool exists = found > 0;
  if (exists && std::strcmp(saved.SaveData, want) == 0) return 0;
  StBCNTINFO bcnt{};
  long n = 0;
  if ((r = m_access.ReadBcnttData(&bcnt, &n))) return ShowFailure(owner, r);
  const long b = bcnt.CurrentBonusCount;
  // b is the year times 100 plus the bonus number: with t = 201301, b = 201301 passes as the first
  // bonus of 2013, while 201302 and 201201 stop here.
  if (n <= 0 || b == 0 || b / 100 != t / 100 || b % 100 != 1) return 0;
  StBCLDINFO cal{};
  if ((r = m_access.ReadBcldtData(&cal, b / 100, &n))) return ShowFailure(owner, r);
  if (n <= 0) return 0;
  long heads = 0;
  if ((r = m_access.SearchBhedtData(b, &heads))) return ShowFailure(owner, r);
  long result = 0;
  if (heads <= 0) {
    StCOMPINFO comp{};
    if ((r = ClGyomuMgr::Instance()->GetCompInfo(&comp))) return ShowFailure(owner, r);
    const long western = comp.GengoHyoji;
    // BonusDate1 and BonusName1 are the right pair because b % 100 was required to be 1.
    const std::string detail = std::string("賞与支給日:") +
                               Zeitai24DateText(wp::DateToYmd(cal.BonusDate1), western) + " 賞与名称:" +
                               std::string(cal.BonusName1, strnlen(cal.BonusName1, sizeof cal.BonusName1));
    result = Notice(owner, Zeitai24DateText(date, western), kBonus, detail);
  }
  if ((r = ClGyomuMgr::Instance()->UpdateDlgit(4020, 2, exists ? 1 : 0, want, 1))) return ShowFailure(owner, r);
  return result;
}
