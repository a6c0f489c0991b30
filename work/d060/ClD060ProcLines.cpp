// The line steps of the three recorder families: each checks the columns
// of one source line, refuses it with its line in the error file, or
// places it in the work file.
#include <cstdio>
#include <cstring>

#include "ClD060Access.h"
#include "ClD060ProcSub.h"
#include "ClGyomuMgr.h"
#include "D060Files.h"
#include "common/WorkTime.h"
#include "win/files.h"
#include "wlib/convymd.h"

namespace {

const char kSettings[] = "設定値の一部が不正です。見直してください。";
const char kBadDate[] = "打刻日が不正です。見直してください。";
const char kNoCalendar[] = "就業カレンダーが未登録です。カレンダーを登録してください。";

// Field widths of the work record, without their terminators.
constexpr size_t kCodeMax = 47, kNameMax = 45, kTimeMax = 5, kColumnMax = 260;

void Put(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size - 1);
}

bool AnyTooLong(const std::vector<std::string>& cols) {
  for (const auto& c : cols)
    if (c.size() > kColumnMax) return true;
  return false;
}

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// A date text as yyyy/mm/dd, empty when it is no date.
std::string Western(const std::string& text) {
  if (text.empty()) return {};
  CConvYmd c;
  char out[32] = {};
  if (!c.ConvSeireki(out, text.c_str(), 0)) return {};
  return out;
}

bool ClockText(const std::string& text) {
  long v = 0;
  return worktime::FromText(text.c_str(), worktime::kClock, &v);
}

long Append(const char* work, const StD060TIMEDATA& rec) {
  d060::File f;
  if (!f.Open(work, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite))
    return -10015;
  if (!f.Seek(f.Length() / sizeof rec * sizeof rec) || !f.Write(&rec, sizeof rec)) return -10015;
  return 0;
}

}  // namespace

// ---- Amano (kinds 0-3): one stamp a line, merged by card and date ----

long ClD060ProcAmano::Lookup(const char* code, long* shainId) {
  std::string a, b;
  d060::SplitAmano(code, &a, &b);
  long count = 0;
  return m_access->GetCmprtInfo2(a.c_str(), b.c_str(), 2, &count, shainId);
}

bool ClD060ProcAmano::Before(const StD060NOTSHOUGOUINFO& n, const StD060NOTSHOUGOUINFO& e) const {
  auto key = [](const char* code, long* a, long* b) {
    std::string p1, p2;
    d060::SplitAmano(code, &p1, &p2);
    d060::WholeNumber(p1, a);
    d060::WholeNumber(p2, b);
  };
  long na, nb, ea, eb;
  key(n.Code, &na, &nb);
  key(e.Code, &ea, &eb);
  return ea > na || (ea == na && eb > nb);
}

long ClD060ProcAmano::WriteTimeData(const char* work, long line, long count, long, int* errorFlag) {
  if (!work || !errorFlag) return -10007;
  const auto& c = m_columns;
  const std::string code = count >= 6 ? c[5] : std::string();
  if (AnyTooLong(c) || count < 6) {
    Refuse(line, Cut(code, kCodeMax), 0, kSettings, errorFlag);
    return 1;
  }
  std::string p1, p2;
  d060::SplitAmano(code, &p1, &p2);
  long n1 = 0, n2 = 0;
  if (code.empty() || code.size() > 10 || !d060::WholeNumber(p1, &n1) || !d060::WholeNumber(p2, &n2)) {
    Refuse(line, code, 0, "カードコードが不正です。見直してください。", errorFlag);
    return 1;
  }
  long id = 0, found = 0;
  if (m_access->GetCmprtInfo2(p1.c_str(), p2.c_str(), 2, &found, &id) < 0 || found == 0) id = 0;
  if (count != 8) {
    Refuse(line, code, id, kSettings, errorFlag);
    return 1;
  }
  const std::string date = Western(c[1]);
  long days = 0;
  const char* fail = nullptr;
  static const char* const kKinds[] = {"1", "01", "2", "02", "3", "03", "4", "04"};
  int kind = -1;
  for (int k = 0; k < 8; ++k)
    if (c[4] == kKinds[k]) kind = k / 2;
  if (c[0] != "31") fail = "データ区分が不正です。見直してください。";
  else if (date.empty()) fail = kBadDate;
  else if (m_access->GetGcalt(date.c_str(), &days) < 0 || days == 0) fail = kNoCalendar;
  else if (c[2].size() > kTimeMax) fail = kSettings;
  else if (!c[2].empty() && !ClockText(c[2])) fail = "打刻時刻が不正です。見直してください。";
  else if (kind < 0) fail = "出退区分が不正です。見直してください。";
  else if (c[6] == "50" || c[6] == "70") fail = "徹夜の打刻データは取り込みの対象外です。";
  d060::File f;
  if (!f.Open(work, CFile::modeReadWrite | CFile::shareDenyWrite)) return -10015;
  if (fail) {
    Refuse(line, code, id, fail, errorFlag);
    return 0;
  }
  StD060TIMEDATA rec{};
  const long n = d060::RecordCount(f);
  long at = n;
  for (long i = 0; i < n; ++i) {
    if (!d060::ReadRecord(f, i, &rec)) return -10015;
    if (code == rec.Code && date == Western(rec.Date)) {
      at = i;
      break;
    }
  }
  if (at == n) std::memset(&rec, 0, sizeof rec);
  Put(rec.Code, sizeof rec.Code, code);
  rec.CodeNo1 = static_cast<int32_t>(n1);
  rec.CodeNo2 = static_cast<int32_t>(n2);
  Put(rec.Date, sizeof rec.Date, date);
  int32_t* lines[] = {&rec.GotoLineNo, &rec.LeaveLineNo, &rec.OutLineNo, &rec.ReturnLineNo};
  char* times[] = {rec.GotoTime, rec.LeaveTime, rec.OutTime1, rec.ReturnTime1};
  *lines[kind] = static_cast<int32_t>(line);
  Put(times[kind], 6, c[2]);
  if (!f.Seek(static_cast<long long>(at) * sizeof rec) || !f.Write(&rec, sizeof rec)) return -10015;
  return 0;
}

// ---- MAX (kinds 4-6): one employee-day a line ----

long ClD060ProcMax::Lookup(const char* code, long* shainId) {
  std::string a, b;
  d060::SplitMax(code, &a, &b);
  long count = 0;
  return m_access->GetCmprtInfo2(a.c_str(), b.c_str(), 1, &count, shainId);
}

bool ClD060ProcMax::Before(const StD060NOTSHOUGOUINFO& n, const StD060NOTSHOUGOUINFO& e) const {
  auto key = [](const char* code, long* a, long* b) {
    std::string p1, p2;
    d060::SplitMax(code, &p1, &p2);
    d060::WholeNumber(p1, a);
    d060::WholeNumber(p2, b);
  };
  long na, nb, ea, eb;
  key(n.Code, &na, &nb);
  key(e.Code, &ea, &eb);
  return ea > na || (ea == na && eb == nb);
}

long ClD060ProcMax::WriteTimeData(const char* work, long line, long count, long, int* errorFlag) {
  if (!work || !errorFlag) return -10007;
  const auto& c = m_columns;
  if (count >= 1 && c[0].find("SIFT") != std::string::npos) return 1;
  const std::string c1 = count >= 1 ? c[0] : std::string(), c2 = count >= 2 ? c[1] : std::string();
  const std::string code = c1 + "-" + c2;
  if (AnyTooLong(c)) {
    Refuse(line, Cut(code, kCodeMax), 0, kSettings, errorFlag);
    return 1;
  }
  long machine = 0, card = 0;
  const char* codeFail = nullptr;
  if (c1.empty()) codeFail = "マシン番号が不正です。見直してください。";
  else if (c2.empty()) codeFail = "カード番号が不正です。見直してください。";
  else if (!d060::WholeNumber(c1, &machine)) codeFail = "マシン番号が不正です。見直してください。";
  else if (!d060::WholeNumber(c2, &card)) codeFail = "カード番号が不正です。見直してください。";
  else if (c1.size() > 3 || c2.size() > 3) codeFail = kSettings;
  if (codeFail) {
    Refuse(line, code, 0, codeFail, errorFlag);
    return 1;
  }
  long id = 0, found = 0;
  if (m_access->GetCmprtInfo2(c1.c_str(), c2.c_str(), 1, &found, &id) < 0 || found == 0) id = 0;
  const std::string day = count >= 4 ? c[3] : std::string();
  if (day == "LAST_MONTH" || day == "THIS_MONTH") return 1;
  if (count < 10) {
    Refuse(line, code, id, kSettings, errorFlag);
    return 1;
  }
  long latest = 0, first = 0;
  ClGyomuMgr::Instance()->GetNowYM(&latest, &first);
  char century[8];
  std::snprintf(century, sizeof century, "%02ld", latest / 10000 % 100);
  const std::string date = day.empty() ? std::string() : Western(century + day);
  long days = 0;
  const char* fail = nullptr;
  long stamp[6];
  bool present[6];
  if (date.empty()) fail = kBadDate;
  else if (m_access->GetGcalt(date.c_str(), &days) < 0 || days == 0) fail = kNoCalendar;
  static const char* const kStampFail[6] = {
      "１番目の打刻時刻が不正です。見直してください。", "２番目の打刻時刻が不正です。見直してください。",
      "３番目の打刻時刻が不正です。見直してください。", "４番目の打刻時刻が不正です。見直してください。",
      "５番目の打刻時刻が不正です。見直してください。", "６番目の打刻時刻が不正です。見直してください。"};
  for (int k = 0; k < 6 && !fail; ++k) {
    const std::string& s = c[4 + k];
    present[k] = s != "    ";
    stamp[k] = 0;
    if (!present[k]) continue;
    // A sign or a blank beside the digits is refused: read as 0:00 it
    // would import a time nobody stamped. Other text that is no whole
    // number reads as 0:00, as the recorder's own software reads it.
    if (s.find_first_of("+- ") != std::string::npos) {
      fail = kStampFail[k];
      break;
    }
    if (!d060::WholeNumber(s, &stamp[k])) stamp[k] = 0;
    if (stamp[k] < 0 || stamp[k] > 1439) fail = kStampFail[k];
  }
  if (fail) {
    Refuse(line, code, id, fail, errorFlag);
    return 0;
  }
  StD060TIMEDATA rec{};
  rec.LineNo = static_cast<int32_t>(line);
  Put(rec.Code, sizeof rec.Code, code);
  rec.CodeNo1 = static_cast<int32_t>(machine);
  rec.CodeNo2 = static_cast<int32_t>(card);
  Put(rec.Date, sizeof rec.Date, date);
  auto set = [&](char* field, int k) {
    if (present[k]) worktime::ToText(stamp[k] * 100, worktime::kClock, field, 6);
  };
  set(rec.GotoTime, 0);
  if (!present[2] && !present[3] && !present[4] && !present[5]) {
    set(rec.LeaveTime, 1);
  } else if (!present[4] && !present[5]) {
    set(rec.OutTime1, 1), set(rec.ReturnTime1, 2), set(rec.LeaveTime, 3);
  } else {
    set(rec.OutTime1, 1), set(rec.ReturnTime1, 2), set(rec.OutTime2, 3), set(rec.ReturnTime2, 4);
    set(rec.LeaveTime, 5);
  }
  return Append(work, rec);
}

// ---- Fixed format (kind 7): code, name, date and four times a line ----

long ClD060ProcFixed::Lookup(const char* code, long* shainId) {
  long count = 0;
  return m_access->GetCmprtInfo(code, 3, &count, shainId);
}

bool ClD060ProcFixed::Before(const StD060NOTSHOUGOUINFO& n, const StD060NOTSHOUGOUINFO& e) const {
  return d060::FixedCodeBefore(std::string(n.Code, strnlen(n.Code, sizeof n.Code)),
                               std::string(e.Code, strnlen(e.Code, sizeof e.Code)));
}

long ClD060ProcFixed::WriteTimeData(const char* work, long line, long count, long, int* errorFlag) {
  if (!work || !errorFlag) return -10007;
  const auto& c = m_columns;
  const std::string code = count >= 1 ? Cut(c[0], kCodeMax) : std::string();
  long id = 0, found = 0;
  if (count >= 1 && c[0].size() <= kColumnMax &&
      (m_access->GetCmprtInfo(c[0].c_str(), 3, &found, &id) < 0 || found == 0))
    id = 0;
  if (count < 3 || AnyTooLong(c) || c[1].size() > kNameMax) {
    Refuse(line, code, id, kSettings, errorFlag);
    return 1;
  }
  const std::string date = Western(c[2]);
  long days = 0;
  const char* fail = nullptr;
  static const char* const kTimeFail[4] = {
      "出社時刻が不正です。見直してください。", "退社時刻が不正です。見直してください。",
      "勤務中外出時間が不正です。見直してください。", "残業中外出時間が不正です。見直してください。"};
  if (c[0].empty()) fail = "社員コードが不正です。見直してください。";
  else if (c[0].size() >= 11) fail = "社員コードが半角10桁を超えています。見直してください。";
  else if (date.empty()) fail = kBadDate;
  else if (m_access->GetGcalt(date.c_str(), &days) < 0 || days == 0) fail = kNoCalendar;
  for (long k = 3; k < count && k < 7 && !fail; ++k) {
    if (c[k].size() > kTimeMax) fail = kSettings;
    else if (!c[k].empty() && !ClockText(c[k])) fail = kTimeFail[k - 3];
  }
  if (fail) {
    Refuse(line, code, id, fail, errorFlag);
    return 0;
  }
  StD060TIMEDATA rec{};
  rec.LineNo = static_cast<int32_t>(line);
  Put(rec.Code, sizeof rec.Code, c[0]);
  Put(rec.Name, sizeof rec.Name, c[1]);
  Put(rec.Date, sizeof rec.Date, date);
  char* times[] = {rec.GotoTime, rec.LeaveTime, rec.DutyOutTime, rec.OverworkOutTime};
  for (long k = 3; k < count && k < 7; ++k) Put(times[k - 3], 6, c[k]);
  return Append(work, rec);
}
