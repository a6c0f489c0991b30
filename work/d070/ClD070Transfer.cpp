// The transfer of a time-card month's totals to payroll's attendance rows
// (TIMET), with a log row per employee (TRANT) and the result file
// "TransResult.txt". The whole run is one transaction; the file's employee
// lines are held until the commit, so a rolled-back run never reports an
// employee as transferred.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "d070/ClD070Access.h"
#include "d070/ClD070Proc.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "common/WorkDates.h"
#include "D070Types.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "win/files.h"
#include "win/process.h"
#include "win/wnd.h"

namespace {

long long SystemNow() { return static_cast<long long>(std::time(nullptr)); }
long long (*g_now)() = SystemNow;

const char kCrLf[] = "\r\n";
const char kD070TransferOk[] = "正常に転送しました。";
const char kNoMatchLine[] = "転送先に社員条件を満たす社員が存在しませんでした。";
const char kNoMatchLog[] = "転送先にマッチング条件を満たす社員が存在しませんでした。";
const char kDone[] = "既に同じ給与年月のタイムカードデータが転送済みです。";
const char kNote[] = "代替休暇取得が代替休暇対象日数を上回るため取得日数を「0」日として転送しました。";

bool ValidYM(long ym) { return ym / 100 >= 1900 && ym / 100 <= 9999 && ym % 100 >= 1 && ym % 100 <= 12; }

// The byte index of the last "]" of a CP932 line, -1 when it has none.
long LastBracket(const std::string& s) {
  long last = -1;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      i += 2;
      continue;
    }
    if (c == ']') last = static_cast<long>(i);
    ++i;
  }
  return last;
}

// The result file: created (emptied) at the start with its header; the
// rest is written by Finish.
class ResultFile {
 public:
  bool Create(const char* path) {
    m_file.reset(new CFile);
    if (!m_file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
      m_file.reset();
      return false;
    }
    return true;
  }
  bool IsOpen() const { return m_file != nullptr; }
  void Put(const std::string& text) {
    if (!m_file) return;
    try {
      m_file->Write(text.data(), static_cast<UINT>(text.size()));
    } catch (CFileException* e) {
      e->Delete();
      m_file.reset();
    }
  }
  void Close() {
    if (!m_file) return;
    try {
      m_file->Close();
    } catch (CFileException* e) {
      e->Delete();
    }
    m_file.reset();
  }

 private:
  std::unique_ptr<CFile> m_file;
};

std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* format, ...) {
  char buf[512];
  va_list a;
  va_start(a, format);
  std::vsnprintf(buf, sizeof buf, format, a);
  va_end(a);
  return buf;
}

}  // namespace

void ClD070Proc::SetClock(long long (*now)()) { g_now = now ? now : SystemNow; }

long ClD070Proc::GetTransResultPath(char* out) {
  if (!out) return -10007;
  char folder[MAX_PATH] = {};
  int r = ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, folder);
  if (r < 0) return r;
  std::snprintf(out, MAX_PATH, "%sTransResult.txt", folder);
  return 0;
}

long ClD070Proc::IsSubstitutionOver(long shainId, long payYM, long taken) {
  const long p1 = worktime::PrevMonth(payYM), p2 = worktime::PrevMonth(p1);
  auto read = [&](long ym) {
    StPZANINFO z{};
    z.PayYM = static_cast<int32_t>(ym);
    z.ShainID = static_cast<int32_t>(shainId);
    if (ClTblAcr::Instance()->SearchPzanInfo(&z) <= 0) z = StPZANINFO{};
    return z;
  };
  const StPZANINFO a = read(p2), b = read(p1);
  const long available = static_cast<long>(a.SubstitutionDay) + b.SubstitutionDay - b.AcquisitionDay2;
  return available < taken ? 1 : 0;
}

long ClD070Proc::TransferTimeCard(CWnd*, long current, StD070TRANSDATA trans, long* fileStatus) {
  if (!fileStatus) return -10007;
  *fileStatus = 0;
  if (!m_pAccess) return -10008;
  // An empty destination list leaves no valid month: nothing may be written.
  if (!ValidYM(trans.DestPayYM)) return -10007;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  if (long r = m_pAccess->BeginTrans(); r < 0) return r;

  char path[MAX_PATH] = {};
  ResultFile file;
  if (GetTransResultPath(path) != 0 || !file.Create(path)) *fileStatus = -31512;
  const std::time_t t = static_cast<std::time_t>(g_now());
  std::tm now{};
  localtime_r(&t, &now);
  DATE when = 0;
  wp::PartsToDate(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, &when);
  char system[64] = {};
  ClEnvMgr::Instance()->GetSystemShortName(system);
  static const char* const kMatch[] = {"", "[社員コード]", "[氏名]", "[社員コード][氏名]"};
  const char* match = trans.Matching >= 1 && trans.Matching <= 3 ? kMatch[trans.Matching] : kMatch[1];
  std::string head = Fmt("%s タイムカードデータ転送結果ファイル（%04d/%02d/%02d %02d:%02d）", system,
                         now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min) +
                     kCrLf;
  head += Fmt("転送先給与年月：%04d/%02d  最新給与年月：%04d/%02d", trans.DestPayYM / 100, trans.DestPayYM % 100,
              trans.LatestPayYM / 100, trans.LatestPayYM % 100) +
          kCrLf;
  head += Fmt("転送社員条件：%s  更新モード：%s", match, trans.NoOverwrite ? "上書きしない" : "上書きする") + kCrLf;
  head += std::string(65, '-') + kCrLf;
  file.Put(head);

  std::string lines;
  // Events of the operation log, written after the commit.
  std::vector<StD070LISTDATA> transferred;
  auto fail = [&](long code, long line, const StD070LISTDATA* row) {
    m_pAccess->RollbackTrans();
    const char* text = ClMsgMgr::FindText(code);
    std::string msg = text ? text : Fmt("エラーが発生しました。（%ld）", code);
    for (std::string::size_type p; (p = msg.find("\r\n")) != std::string::npos;) msg.replace(p, 2, "");
    if (row)
      file.Put(Fmt("[Line:%04ld][社員ID：%06d][氏名：%s]", line, row->ShainID, row->Name) + msg + kCrLf);
    else
      file.Put(msg + kCrLf);
    file.Put(std::string("転送を中止しました。") + kCrLf);
    file.Close();
    return code;
  };

  const long first = trans.Target == 1 ? current : 0;
  const long end = trans.Target == 1 ? current + 1 : m_staffCount;
  for (long i = first; i < end; ++i) {
    StD070LISTDATA row{};
    if (long r = GetStaff(&row, i)) return fail(r, i + 1, nullptr);
    const std::string lead = Fmt("[Line:%04ld][社員ID：%06d][氏名：%s]", i + 1, row.ShainID, row.Name);
    StTRANINFO log{};
    log.ShainID = row.ShainID;
    log.TimeCardMonthYMD = wp::YmdToDate(month * 100 + 1);
    log.TransferYMD = when;
    log.TargetPayYM = trans.DestPayYM;
    log.UpdateMode = trans.NoOverwrite;
    long found = 0, payType = 0, state = 0;
    long dest = trans.Matching == 2 ? 0 : row.ShainID;
    const char* name = trans.Matching == 1 ? nullptr : row.Name;
    if (long r = m_pAccess->CheckShed(&found, &payType, &state, &dest, name)) return fail(r, i + 1, &row);
    bool done = false;
    if (!found) {
      lines += lead + kNoMatchLine + kCrLf;
      log.ResultType = 1;
      std::snprintf(log.ResultMessage, sizeof log.ResultMessage, "%s", kNoMatchLog);
    } else {
      StTIMEINFO time{};
      long exists = 0;
      if (long r = m_pAccess->GetTimeInfo(dest, trans.DestPayYM, &time, &exists)) return fail(r, i + 1, &row);
      if (exists && time.PayYM == trans.DestPayYM && trans.NoOverwrite == 1) {
        lines += lead + kDone + kCrLf;
        log.ResultType = 1;
        std::snprintf(log.ResultMessage, sizeof log.ResultMessage, "%s", kDone);
      } else {
        long hPay = 0, hState = 0, hRows = 0;
        if (long r = m_pAccess->GetPHEDT(trans.DestPayYM, dest, &hPay, &hState, &hRows)) return fail(r, i + 1, &row);
        if (hRows > 0) payType = hPay, state = hState;
        StSKNTINFO s{};
        if (long r = ReadMonthTotal(&s, row.ShainID, row.WorkGroupID, 1)) return fail(r, i + 1, &row);
        const DATE created = time.CreateYMD;
        time = StTIMEINFO{};
        time.CreateYMD = created;
        time.ShainID = static_cast<int32_t>(dest);
        time.PayYM = trans.DestPayYM;
        time.ShugyodayCount = s.ShugyodayCount;
        time.WorkdayCount = s.WorkdayCount;
        time.AbsencedayCount = s.AbsencedayCount;
        time.PaidHolidayCount = s.PaidHolidayCount;
        time.SpecialHolidayCount = s.SpecialHolidayCount;
        time.WorkHolidayCount = s.WorkHolidayCount;
        time.ExtraHolidayCount = s.ExtraHolidayCount;
        time.WorkLegalHolidayCount = s.WorkLegalHolidayCount;
        time.ChisoCount = std::min<int32_t>(s.LateCount + s.EarlyCount, 9900);
        time.WorkTime = s.WorkTime;
        time.ChisoTime = std::min<int32_t>(s.LateTime + s.EarlyTime, 4463900);
        time.EarlyOverworkTime = s.EarlyOverworkTime;
        time.OverworkTime = s.OverworkTime;
        time.NightOverworkTime = s.NightOverworkTime;
        time.HolidayOverworkTime = s.HolidayOverworkTime;
        time.HolidayNightOverworkTime = s.HolidayNightOverworkTime;
        time.LegalHolidayOverworkTime = s.LegalHolidayOverworkTime;
        time.LegalHolidayNightOverworkTime = s.LegalHolidayNightOverworkTime;
        time.LegalOverworkTime = s.LegalOverworkTime;
        time.PaidHolidayTime = s.PaidHolidayTime;
        time.SubstitutionHolidayTime = s.SubstitutionHolidayTime;
        const bool over = IsSubstitutionOver(dest, trans.DestPayYM, s.SubstitutionHolidayTime) == 1;
        if (over) time.SubstitutionHolidayTime = 0;
        if (state == 2 || state == 4) {
          const int32_t days = time.ShugyodayCount;
          time = StTIMEINFO{};
          time.CreateYMD = created;
          time.ShainID = static_cast<int32_t>(dest);
          time.PayYM = trans.DestPayYM;
          time.ShugyodayCount = days;
        } else if (payType == 4) {
          time.AbsencedayCount = 0;
        } else if (payType == 8) {
          time.AbsencedayCount = time.ChisoCount = time.ChisoTime = 0;
        }
        if (long r = m_pAccess->WriteTimeInfo(&exists, exists ? 1 : 0, &time); r < 0) return fail(r, i + 1, &row);
        const std::string line = lead + kD070TransferOk;
        lines += line + kCrLf;
        if (over) lines += std::string(static_cast<size_t>(LastBracket(line) + 1), ' ') + kNote + kCrLf;
        log.ResultType = 0;
        std::snprintf(log.ResultMessage, sizeof log.ResultMessage, "%s", kD070TransferOk);
        done = true;
      }
    }
    if (long r = m_pAccess->InsertTranInfo(&log, 0); r < 0) return fail(r, i + 1, &row);
    if (done) transferred.push_back(row);
  }
  if (long r = m_pAccess->CommitTrans(); r < 0) return fail(r, 0, nullptr);
  ClLogMgr* log = ClLogMgr::Instance();
  for (const StD070LISTDATA& row : transferred) {
    log->SetArray(static_cast<long>(row.ShainID));
    log->SetArray(row.Name);
    log->InsertLogData(14070, 36407, 3, 0, 0);
  }
  file.Put(lines + kCrLf + "-以上-" + kCrLf);
  const bool written = file.IsOpen();
  file.Close();
  if (written) ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}
