// The portal applications' processing object: CSV split and join, and
// the saved applications. Writes of one operation share one transaction,
// so a failure leaves the rows as they were.
#include "ClK100Proc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK100Access.h"
#include "ClMsgMgr.h"
#include "K100Txn.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

constexpr long kK100PMemory = -10000;
constexpr long kK100PBadArg = -10007;
constexpr long kK100PNoAuth = -25758;
constexpr size_t kK100PSaveWidth = 256;
const char kK100PMasked[] = "## 社員名(マスキング) ##";

std::string K100Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The tokens of a comma list, trimmed, empty ones skipped.
std::vector<std::string> K100Tokens(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    std::string t = K100Trim(list.substr(at, comma - at));
    if (!t.empty()) out.push_back(t);
    at = comma + 1;
  }
  return out;
}

std::string K100Date(double dt, const char* fmt) {
  if (dt == 0) return "";
  return static_cast<const char*>(COleDateTime(dt).Format(fmt));
}

long K100Write(long func, long branch, const std::string& line) {
  if (line.size() > kK100PSaveWidth) {
    ClMsgMgr::Instance()->SetDtlMsg("保存する申請の行が256バイトを超えています。");
    return kK100PBadArg;
  }
  return ClGyomuMgr::Instance()->UpdateDlgit(func, branch, 0, line.c_str(), 0);
}

}  // namespace

ClK100Proc::ClK100Proc() = default;
ClK100Proc::~ClK100Proc() { delete m_access; }

long ClK100Proc::Init() {
  delete m_access;
  m_access = new (std::nothrow) ClK100Access;
  return m_access ? 0 : kK100PMemory;
}

long ClK100Proc::SplitCsvLine(const std::string& line, std::vector<std::string>* fields, std::vector<char>* quoted) {
  if (!fields || line.empty()) return 1;
  std::vector<std::string> out;
  std::vector<char> q;
  std::string cur;
  bool inQuote = false, wasQuoted = false;
  for (size_t i = 0; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : ',';
    if (inQuote) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') cur += '"', ++i;
      else if (c == '"') inQuote = false;
      else cur += c;
      if (i == line.size()) break;  // an unclosed quote keeps the rest
      continue;
    }
    if (c == '"' && K100Trim(cur).empty() && !wasQuoted) {
      cur.clear();
      inQuote = wasQuoted = true;
    } else if (c == ',') {
      out.push_back(wasQuoted ? cur : K100Trim(cur));
      q.push_back(wasQuoted);
      cur.clear();
      wasQuoted = false;
    } else if (!wasQuoted) {
      cur += c;
    }
  }
  if (inQuote) out.push_back(cur), q.push_back(1);
  out.emplace_back();
  q.push_back(0);
  *fields = std::move(out);
  if (quoted) *quoted = std::move(q);
  return 0;
}

std::string ClK100Proc::JoinCsvLine(const std::vector<std::string>& fields, const std::vector<char>* quoted) {
  std::string s;
  const size_t n = fields.empty() ? 0 : fields.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const std::string& f = fields[i];
    const bool q = (quoted && i < quoted->size() && (*quoted)[i]) || f.find_first_of(",\"\r\n") != std::string::npos;
    if (i) s += ',';
    if (!q) {
      s += f;
      continue;
    }
    s += '"';
    for (char c : f) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    s += '"';
  }
  return s;
}

long ClK100Proc::MaskSavedLine(const std::string& line, std::string* out) {
  if (!out) return kK100PBadArg;
  std::vector<std::string> f;
  std::vector<char> q;
  if (SplitCsvLine(line, &f, &q)) return kK100PBadArg;
  for (size_t i : {size_t(2), size_t(9)})
    if (i + 1 < f.size() && !f[i].empty()) f[i] = kK100PMasked, q[i] = 0;
  *out = JoinCsvLine(f, &q);
  return 0;
}

long ClK100Proc::NumberFunc(const char* number) const {
  return std::strlen(number) > 17 ? kProvisional : kAccepted;
}

long ClK100Proc::GetLastAppBranch(long* branch) {
  if (!m_access) return kK100PMemory;
  return m_access->GetMaxBranch(kAccepted, branch);
}

long ClK100Proc::GetProvisionalNumbers(std::string* numbers) {
  if (!m_access) return kK100PMemory;
  return m_access->ReadLeadingFields(kProvisional, numbers);
}

long ClK100Proc::GetSavedApp(const char* number, std::string* line, std::string* sent) {
  if (!number || !line || !sent) return kK100PBadArg;
  if (!m_access) return kK100PMemory;
  StDLGIINFO rec{};
  if (long r = m_access->ReadFirstByNumber(NumberFunc(number), number, &rec); r < 0) return r;
  *line = rec.SaveData;
  *sent = K100Date(rec.CreateYMD, "%Y-%m-%dT%H:%M:%S");
  return 0;
}

long ClK100Proc::CountSavedApps(const char* number) {
  if (!number) return kK100PBadArg;
  if (!m_access) return kK100PMemory;
  long n = 0;
  const long r = m_access->CountByNumber(NumberFunc(number), number, &n);
  return r < 0 ? r : n;
}

long ClK100Proc::FindProvisionalBranches(const char* number, std::string* branches) {
  if (!m_access) return kK100PMemory;
  return m_access->ReadBranchesByNumber(kProvisional, number, branches);
}

long ClK100Proc::GetSavedAuth(long* method, std::string* corporate) {
  if (!method || !corporate) return kK100PBadArg;
  *method = -1;
  corporate->clear();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = g->GetDlgitInfo(kAuth, 1, &rec, &rows); r < 0) return r;
  if (rows == 0) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    return kK100PNoAuth;
  }
  *method = std::atol(rec.SaveData);
  StDLGIINFO corp{};
  if (long r = g->GetDlgitInfo(kAuth, 2, &corp, &rows); r < 0) return r;
  if (rows) *corporate = corp.SaveData;
  return 0;
}

long ClK100Proc::GetAuthKind(long* kind, std::string* corporate) {
  if (!kind) return kK100PBadArg;
  long method = -1;
  const long r = GetSavedAuth(&method, corporate);
  *kind = r == 0 && (method == 0 || method == 1) ? method : -99;
  return r;
}

long ClK100Proc::SaveSubmittedApps(const StK100SaveApp& app, const std::vector<StK100SaveEmp>& emps,
                                   const char* tempNumber, const std::vector<std::string>& dependants) {
  if (!tempNumber) return kK100PBadArg;
  if (!m_access) return kK100PMemory;
  long method = -1;
  std::string corporate;
  if (long r = GetSavedAuth(&method, &corporate); r < 0) return r;
  return K100InTransaction([&]() -> long {
    for (size_t i = 0; i < emps.size(); ++i) {
      long top = 0;
      if (long r = m_access->GetMaxBranch(kAccepted, &top); r < 0) return r;
      std::vector<std::string> f = {"",
                                    std::to_string(emps[i].code),
                                    emps[i].name,
                                    std::to_string(app.targetKind),
                                    std::to_string(app.procedure),
                                    app.destination,
                                    std::to_string(method),
                                    "-1",
                                    "-1"};
      const bool withDeps = i < dependants.size();
      if (withDeps) f.push_back(dependants[i]);
      f.emplace_back();  // the split's closing field
      if (long r = K100Write(kAccepted, top + 1, JoinCsvLine(f)); r < 0) return r;
      if (!*tempNumber) continue;
      f[0] = tempNumber;
      if (!withDeps) f.insert(f.end() - 1, "");  // field 9 is always there
      if (long r = K100Write(kProvisional, top + 1, JoinCsvLine(f)); r < 0) return r;
    }
    return 0;
  });
}

long ClK100Proc::Settle(const std::string& branches, long mode, const char* arrival) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  const std::vector<std::string> list = K100Tokens(branches);
  if (mode == 1)
    for (const std::string& b : list) {
      StDLGIINFO rec{};
      long rows = 0;
      if (long r = g->GetDlgitInfo(kAccepted, std::atol(b.c_str()), &rec, &rows); r < 0) return r;
      if (!rows) continue;
      if (long r = K100Write(kAccepted, rec.Eda, std::string(arrival) + rec.SaveData); r < 0) return r;
    }
  for (long func : {kProvisional, kAccepted}) {
    if (func == kAccepted && mode == 1) break;
    for (const std::string& b : list)
      if (long r = g->DeleteDlgitInfo(func, std::atol(b.c_str()), 0); r < 0) return r;
  }
  return 0;
}

long ClK100Proc::SettleProvisionalApps(const char* tempNumber, long mode, const char* arrival) {
  if (!tempNumber || (mode == 1 && (!arrival || !*arrival))) return kK100PBadArg;
  std::string branches;
  if (long r = FindProvisionalBranches(tempNumber, &branches); r < 0) return r;
  if (branches.empty()) return 0;
  return K100InTransaction([&] { return Settle(branches, mode, arrival); });
}

long ClK100Proc::DumpSavedRows(std::string* text) {
  if (!text) return kK100PBadArg;
  if (!m_access) return kK100PMemory;
  for (long func : {kAccepted, kProvisional}) {
    *text += func == kAccepted ? "6700受付--------------------\n" : "6703仮受付--------------------\n";
    long n = 0;
    if (long r = m_access->OpenAll(func, &n); r < 0) return r;
    for (long i = 0; i < n; ++i) {
      StDLGIINFO rec{};
      if (long r = m_access->ReadRow(i, &rec); r < 0) return r;
      std::string masked;
      if (long r = MaskSavedLine(rec.SaveData, &masked); r < 0) return r;
      auto date = [](double dt) {
        const std::string d = K100Date(dt, "%Y-%m-%d %H:%M:%S");
        return d.empty() ? std::string("NULL") : "'" + d + "'";
      };
      char head[64];
      std::snprintf(head, sizeof head, "  %ld - %ld - ", static_cast<long>(rec.KinoNo), static_cast<long>(rec.Eda));
      *text += head + date(rec.CreateYMD) + " - " + date(rec.UpdateYMD) + " - " + masked + "\n";
    }
    *text += "\n";
  }
  return 0;
}

long ClK100Proc::GetDbStateLogPath(std::string* path) {
  if (!path) return kK100PBadArg;
  if (m_logPath.empty()) {
    char base[MAX_PATH] = {};
    ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, base);
    const std::string folder = std::string(base) + "Logs\\";
    if (ClFileMgr::CreateFolder(folder.c_str(), 1) == 1) m_logPath = folder + "mynaportal_api_DBState.log";
  }
  *path = m_logPath;
  return m_logPath.empty() ? kK100PBadArg : 0;
}

long ClK100Proc::AppendDbStateLog(const char* text) {
  std::string path;
  if (long r = GetDbStateLogPath(&path); r < 0) return r;
  const long r = ClFileMgr::WriteLog(path.c_str(), text ? text : "", 1);
  return r < 0 ? r : 0;
}

long ClK100Proc::WriteDbStateLog() {
  std::string path;
  if (long r = GetDbStateLogPath(&path); r < 0) return r;
  const std::string now = K100Date(COleDateTime::GetCurrentTime(), "%Y/%m/%d %H:%M");
  if (long r = ClFileMgr::WriteLog(path.c_str(), now.c_str(), 0); r < 0) return r;
  std::string dump;
  const long dumped = DumpSavedRows(&dump);
  for (size_t at = 0; at < dump.size();) {
    size_t end = dump.find('\n', at);
    if (end == std::string::npos) end = dump.size();
    if (long r = ClFileMgr::WriteLog(path.c_str(), dump.substr(at, end - at).c_str(), 1); r < 0) return r;
    at = end + 1;
  }
  return dumped;
}
