// The refresh of the main dialog's list. Every step logs into the API log
// through the processing object; a refresh that stops before the rows are
// built leaves the previous list as it was. Sets sent by other programs
// (no saved rows) are never shown. A failing application read of a set
// shows the portal's error lines with -25735, as a failing set list does.
#include "ClK100AppList.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ClCSBridgeMgr.h"
#include "ClK100Proc.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClStr.h"
#include "StPSRecords.h"
#include "win/afxwnd.h"

namespace {

// The sign matters: the `fail` helper in Refresh shows negative ids as errors and the positive one
// as information.
constexpr long kK100LNoNetwork = -25762;
constexpr long kK100LNothingSent = -25757;
constexpr long kK100LAuthFailed = -25725;
constexpr long kK100LListFailed = -25735;
constexpr long kK100LNothingShown = 25610;
constexpr long kK100LMemory = -10000;
// Refresh stores this text as the procedure name and LineTexts compares against it to choose the
// person format, so both must use this constant.
constexpr const char* kK100LDependants = "被扶養者（異動）届";

// Cut at whole characters to the field's width.
template <size_t N>
void K100LPut(char (&dst)[N], const std::string& s) {
  // One byte is kept for the terminator: a 21-byte number field takes at most 20 bytes.
  const long width = static_cast<long>(N - 1);
  std::vector<std::string> part;
  ClStr::Split(s.c_str(), &width, 1, &part);
  std::snprintf(dst, N, "%s", part.empty() ? "" : part[0].c_str());
}

template <class E>
std::string K100LAuthLines(const E* list, long count) {
  std::string s;
  for (long i = 0; list && i < count; ++i) s += std::string("　") + list[i].Code + "：" + list[i].Message + " \r\n";
  return s;
}

template <class E>
std::string K100LListLines(const E* list, long count) {
  std::string s;
  for (long i = 0; list && i < count; ++i) s += std::string(list[i].Code) + list[i].Message + "\n";
  return s;
}

// Text of blanks only gives an empty string, which K100LSplitNumbers then drops.
std::string K100LTrim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// " 12, ,34" gives "12" and "34". After a trailing comma `start` equals the size, which yields one
// more empty piece that is dropped before the loop ends.
std::vector<std::string> K100LSplitNumbers(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string n = K100LTrim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!n.empty()) out.push_back(n);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// "6" gives 6 and "7" gives -1. Text without a leading number gives 0, because atol returns 0 for
// it.
long K100LProcedureOf(const std::string& field) {
  const long p = std::atol(field.c_str());
  return p >= 0 && p < 7 ? p : -1;
}

// One shared buffer: a result holds only until the next K100LF call, so it is passed straight to
// the log and never kept. Longer lines are cut at 511 bytes.
char K100LFmt[512];
const char* K100LF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* K100LF(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  std::vsnprintf(K100LFmt, sizeof K100LFmt, fmt, a);
  va_end(a);
  return K100LFmt;
}

}  // namespace

// Works in three passes: settle provisional numbers, collect one record per set, then turn the
// records with saved rows into display rows. The row lists are built in locals and moved into the
// members after the last early return, which is what keeps the old list intact when a step stops.
long ClK100AppList::Refresh(CWnd* owner, ClK100Proc* proc, const ChooseAuth& choose) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto fail = [&](long id) {
    if (id < 0) msg->DispErrMsg(owner, id, 0, "");
    else msg->DispNmlMsg(owner, id, "");
    return id;
  };
  if (!proc) return fail(kK100LMemory);
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) return fail(kK100LNoNetwork);
  long branch = 0;
  if (long r = proc->GetLastAppBranch(&branch); r < 0) return fail(r);
  // Checked before the authentication dialog, so the user is not asked to sign in when nothing was
  // sent.
  if (branch <= 0) return fail(kK100LNothingSent);
  long type = 0;
  std::string corporate;
  if (choose(&type, &corporate) != IDOK) return 1;
  ClMainapotaruMgr* api = ClMainapotaruMgr::Instance();
  api->SetAuthorizedType(static_cast<AuthorizedType>(type));
  const int isCorporate = corporate.empty() ? 0 : 1;
  if (!api->Init(owner)) return fail(kK100LAuthFailed);
  {
    StPSAuthProviderInfo provider;
    if (!api->GetProvider(static_cast<AuthorizedType>(type), isCorporate, corporate.c_str(), &provider)) {
      msg->SetDtlMsg(K100LAuthLines(provider.Errors.get(), provider.ErrorCount).c_str());
      return fail(kK100LAuthFailed);
    }
    proc->AppendDbStateLog("GetProvider OK\n");
    StPSGbizIdAuthUserInfo user;
    if (!api->GetGBizAuthUserInfo(&user)) {
      msg->SetDtlMsg(K100LAuthLines(user.Errors.get(), user.ErrorCount).c_str());
      return fail(kK100LAuthFailed);
    }
    proc->AppendDbStateLog("GetGBizAuthUserInfo OK\n");
  }

  // Promote what the portal has numbered since.
  std::string temps;
  // A number is settled only when its query succeeds and Accepted is 1; otherwise it stays
  // provisional and is asked for again at the next refresh.
  long n = proc->GetProvisionalNumbers(&temps);
  proc->AppendDbStateLog(K100LF("GetDlgitTmpNumList %ld, %s\n", n, temps.c_str()));
  if (n < 0) return fail(n);
  for (const std::string& t : K100LSplitNumbers(temps)) {
    StPSReferenceNumberInfo ref;
    if (api->GetReferenceNumber(t.c_str(), &ref) && ref.Accepted == 1)
      if (long r = proc->SettleProvisionalApps(t.c_str(), 1, ref.ReferenceNum); r != 0) return fail(r);
  }
  temps.clear();
  // Read again because settling may have changed the list. This second count sizes the records,
  // and the second text drives the provisional loop below.
  const long provisional = proc->GetProvisionalNumbers(&temps);
  proc->AppendDbStateLog(K100LF("GetDlgitTmpNumList2 %ld, %s\n", provisional, temps.c_str()));
  if (provisional < 0) return fail(provisional);

  StPSListAppSetsInfo sets;
  const int listed = api->GetListAppSet("", "", "", &sets);
  // A failed set list does not stop the refresh while provisional applications exist; S is then 0
  // and only those are collected.
  if (!listed && provisional <= 0) return fail(kK100LNothingShown);
  // Limits the count to what the array holds: a reported 5 with 3 elements gives 3, and a negative
  // count gives 0.
  const long S = listed ? std::max<long>(0, std::min<long>(sets.AppSetCount, static_cast<long>(sets.AppSets.size()))) : 0;
  if (S + provisional == 0) return fail(kK100LNothingShown);
  proc->AppendDbStateLog(K100LF("GetListAppSet %ld, %ld\n", S, provisional));
  if (sets.ErrorCount > 0) {
    msg->SetDtlMsg(K100LListLines(sets.Errors.get(), sets.ErrorCount).c_str());
    return fail(kK100LListFailed);
  }

  if (proc->LoadCalendarKind() < 0) proc->SetCalendarKind(0);
  m_calendar = proc->CalendarKind();
  const bool western = m_calendar != 0;
  // Portal sets take the first S places and provisional ones follow. With S = 3 and two
  // provisional numbers there are 5 records, the provisional ones at 3 and 4.
  std::vector<StK100APPSET> records(static_cast<size_t>(S + provisional));
  for (long i = 0; i < S; ++i) {
    const StPSAppSetInfo& s = sets.AppSets.get()[i];
    StK100APPSET& r = records[static_cast<size_t>(i)];
    K100LPut(r.number, s.ReferenceNum);
    K100LPut(r.sendDate, ClK100Proc::TimestampToText(s.SetDateTime, western, false));
    if (s.Statuses && s.StatusCount > 0) {
      r.status = std::atoi(s.Statuses.get()[0].Code);
      K100LPut(r.statusText, s.Statuses.get()[0].Name);
    }
    const long saved = proc->CountSavedApps(r.number);
    proc->AppendDbStateLog(K100LF("ListAppSetsInfo1 %s, %s, %ld件\n", r.number, r.sendDate, saved));
    // Skips the portal's application read for sets that the row pass below would drop anyway.
    if (saved <= 0) continue;
    StPSListAppInfo apps;
    if (!api->GetListApp(r.number, &apps)) {
      msg->SetDtlMsg(K100LListLines(apps.Errors.get(), apps.ErrorCount).c_str());
      return fail(kK100LListFailed);
    }
    if (apps.Apps && apps.AppCount > 0) {
      // Only the first application of a set is examined; the document is the first non-empty Text6
      // among its notices.
      const StPSAppInfo& a = apps.Apps.get()[0];
      const long notices = std::min<long>(a.NoticeCount, static_cast<long>(a.Notices.size()));
      if (notices > 0) {
        K100LPut(r.notices, "あり");
        for (long k = 0; k < notices; ++k)
          if (a.Notices.get()[k].Text6[0]) {
            K100LPut(r.document, a.Notices.get()[k].Text6);
            break;
          }
      }
    }
  }
  long filled = S;
  for (const std::string& t : K100LSplitNumbers(temps)) {
    // The numbers come from text, separately from the count, so this keeps the index inside
    // `records`.
    if (filled >= S + provisional) break;
    StPSReferenceNumberInfo ref;
    // Errors count only when the query succeeds; a failed query leaves the application shown as
    // waiting.
    const bool errors = api->GetReferenceNumber(t.c_str(), &ref) &&
                        (ref.ErrorCount > 0 || ref.FormErrorCount > 0 || ref.AttachFormErrorCount > 0);
    std::string line, sent;
    if (proc->GetSavedApp(t.c_str(), &line, &sent) < 0) return 1;
    std::vector<std::string> f;
    if (ClK100Proc::SplitCsvLine(line, &f) != 0 || f.size() < 6) break;
    // A place is taken only once the saved line has been split, so no blank record is left between
    // filled ones.
    StK100APPSET& r = records[static_cast<size_t>(filled++)];
    K100LPut(r.number, f[0]);
    K100LPut(r.sendDate, ClK100Proc::TimestampToText(sent.c_str(), western, false));
    proc->AppendDbStateLog(K100LF("ListAppSetsInfo2 %s, %s\n", r.number, r.sendDate));
    K100LPut(r.procedureName, ClK100Proc::GetProcedureName(K100LProcedureOf(f[4])));
    r.status = errors ? kReapply : kWaiting;
    K100LPut(r.statusText, errors ? "要再申請" : "送信待ち");
    if (errors) K100LPut(r.notices, "あり");
  }
  // Drops places left unused when the provisional loop ended early.
  records.resize(static_cast<size_t>(filled));

  // The rows: one per set that has saved rows.
  std::vector<StK100DENSHISHINSEI> open, completed;
  open.reserve(records.size());
  completed.reserve(records.size());
  // The saved row supplies the employee and procedure, which the portal records lack; date, status
  // and notices come from the record.
  for (const StK100APPSET& s : records) {
    const long saved = proc->CountSavedApps(s.number);
    proc->AppendDbStateLog(K100LF("ListAppSetsInfo3 %s, %ld件\n", s.number, saved));
    if (saved <= 0) continue;
    std::string line, sent;
    if (proc->GetSavedApp(s.number, &line, &sent) < 0) {
      proc->AppendDbStateLog(K100LF("ListAppSetsInfo4 %s Err\n", s.number));
      return 1;
    }
    std::vector<std::string> f;
    if (ClK100Proc::SplitCsvLine(line, &f) != 0) {
      proc->AppendDbStateLog(K100LF("ListAppSetsInfo5 %s Err\n", line.c_str()));
      break;
    }
    // Fields up to f[4] are read without further checks; f[9] has its own size test.
    if (f.size() < 6) continue;
    StK100DENSHISHINSEI d;
    K100LPut(d.number, f[0]);
    d.employeeCode = std::atoi(f[1].c_str());
    K100LPut(d.employeeName, f[2]);
    if (std::atol(f[3].c_str()) == 1 && std::atol(f[4].c_str()) == 5) {
      K100LPut(d.procedureName, kK100LDependants);
      if (f.size() > 9) K100LPut(d.dependants, f[9]);
    } else {
      K100LPut(d.procedureName, ClK100Proc::GetProcedureName(K100LProcedureOf(f[4])));
    }
    K100LPut(d.sendDate, s.sendDate);
    // Derived from the displayed date text, so the text's format and TextToSortKey must stay in
    // step.
    d.sortKey = ClK100Proc::TextToSortKey(d.sendDate);
    d.rowCount = static_cast<int32_t>(saved);
    d.status = s.status;
    K100LPut(d.statusText, s.status == kWaiting ? "送信待ち" : s.statusText);
    if (s.status != kWaiting) K100LPut(d.notices, s.notices);
    if (s.status != kWaiting && s.status != kReapply) K100LPut(d.document, s.document);
    (s.status == kCompleted ? completed : open).push_back(d);
  }

  // m_display holds pointers into these two vectors, so it is rebuilt right after they are
  // replaced. Adding or removing elements elsewhere would leave those pointers dangling.
  m_open = std::move(open);
  m_completed = std::move(completed);
  m_openMade = static_cast<long>(m_open.size());
  m_display.clear();
  for (const StK100DENSHISHINSEI& d : m_open) m_display.push_back(&d);
  if (m_showCompleted)
    for (StK100DENSHISHINSEI& d : m_completed) {
      // A failed count is negative and is stored as 0.
      d.rowCount = static_cast<int32_t>(std::max<long>(0, proc->CountSavedApps(d.number)));
      m_display.push_back(&d);
    }
  // With no rows at all the previous fetch time is kept.
  if (!m_open.empty() || !m_completed.empty()) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M", &t);
    m_fetchedAt = ClK100Proc::TimestampToText(stamp, western, false);
  }
  Sort();
  return 0;
}

void ClK100AppList::ShowCompleted(bool show, ClK100Proc* proc) {
  // Without this return a repeated "show" would add the completed rows twice.
  if (show == m_showCompleted) return;
  m_showCompleted = show;
  // The flag is already stored, so a toggle made before any completed rows exist takes effect at
  // the next Refresh.
  if (m_completed.empty()) return;
  if (show) {
    for (StK100DENSHISHINSEI& d : m_completed) {
      if (proc) d.rowCount = static_cast<int32_t>(std::max<long>(0, proc->CountSavedApps(d.number)));
      m_display.push_back(&d);
    }
  } else {
    // Removes only the pointers; the rows stay in m_completed and can be shown again without
    // asking the portal. Testing the status is enough because Refresh puts kCompleted rows in no
    // other list.
    m_display.erase(std::remove_if(m_display.begin(), m_display.end(),
                                   [](const StK100DENSHISHINSEI* d) { return d->status == kCompleted; }),
                    m_display.end());
  }
  Sort();
}

// Larger keys come first. The sort is stable, so rows with equal keys keep their order, open ones
// ahead of completed ones because they are added first.
void ClK100AppList::Sort() {
  std::stable_sort(m_display.begin(), m_display.end(),
                   [](const StK100DENSHISHINSEI* a, const StK100DENSHISHINSEI* b) { return a->sortKey > b->sortKey; });
}

// The pointer refers to a row inside the object and holds until the next Refresh that replaces the
// list.
const StK100DENSHISHINSEI* ClK100AppList::Row(long row) const {
  return row >= 0 && row < Count() ? m_display[static_cast<size_t>(row)] : nullptr;
}

std::vector<std::string> ClK100AppList::LineTexts(long row, int line) const {
  const StK100DENSHISHINSEI* d = Row(row);
  if (!d || (d->status == kCompleted && !m_showCompleted)) return {};
  if (line == 0) {
    const char* status = d->statusText;
    // These statuses get fixed wording; the others show the text stored by Refresh.
    switch (d->status) {
      case 4: status = "要再申請"; break;
      case 5: status = "要ダウンロード"; break;
      case 7: status = "納付待ち"; break;
      case 10: status = "取下済み"; break;
      case 11: status = "要確認"; break;
      default: break;
    }
    return {d->sendDate, d->procedureName, status, d->notices[0] ? "あり" : ""};
  }
  char code[16], person[512];
  // Padded to six digits: 42 becomes "000042".
  std::snprintf(code, sizeof code, "%06d", d->employeeCode);
  // Dependants' notices name the dependants. Otherwise the count excludes the employee named: a
  // rowCount of 3 gives "（他2名）".
  if (std::strcmp(d->procedureName, kK100LDependants) == 0)
    std::snprintf(person, sizeof person, "%s（%s）", d->employeeName, d->dependants);
  else
    std::snprintf(person, sizeof person, "%s（他%d名）", d->employeeName, d->rowCount - 1);
  // For these two statuses `number` is still the provisional one, so its column is left blank.
  const bool provisional = d->status == kWaiting || d->status == kReapply;
  return {provisional ? "" : d->number, code, person, "", d->document[0] ? "あり" : ""};
}
