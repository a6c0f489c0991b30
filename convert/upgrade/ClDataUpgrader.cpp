// The runner of the upgrade on opening (ClDataUpgrader.h): backup, layout
// reconcile, the gated bands of the company chain or the management steps,
// and the last stamp, each in its own transaction on the opened connection.
// The steps reach that connection through the data manager, as the
// conversion's steps always do.
#include "ClDataUpgrader.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "DataUpgrade.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeGates.h"
#include "upgrade/UpgradeSteps.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

// Brings an opened database up to this build's data version. OnOpen passes the open to Run, which
// rereads the stored version, takes a backup unless a transaction is already open, settles the
// start version and walks a list of units. A unit locks the version row, checks whether it is
// already covered, runs its steps and writes its stamp in one transaction, so a failure loses that
// unit alone. The start version stays in the row's text until the last stamp, so a resumed run
// judges its gates as the first one did.
std::atomic<ClDataUpgrader::Observer> g_observer{nullptr};

// The version row's table and column prefix.
const char* UpgraderTable(int kind) { return kind == 0 ? "KKDKT" : "SDBKT"; }

IZAMRecordsetPtr UpgraderRecordset() {
  IZAMRecordsetPtr rs;
  HRESULT hr = rs.CreateInstance(CLSID_ZAMRecordset);
  if (FAILED(hr)) _com_issue_error(hr);
  return rs;
}

// The version row as it stands now: false without a row.
bool UpgraderReadRow(IZAMDatabase* db, int kind, int32_t* version, std::string* text1) {
  // The version fills bytes 0 to 3 and the text the 15 bytes after it, 19 in all. The text may
  // fill its field without a terminator, hence the bounded length below.
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 15}};
  char row[19] = {};
  const std::string t = UpgraderTable(kind);
  IZAMRecordsetPtr rs = UpgraderRecordset();
  rs->Open(db, _bstr_t(("SELECT " + t + "_SchemaVersion, " + t + "_Text1 FROM " + t).c_str()), 4, 0, b, 2, 16,
           nullptr);
  HRESULT hr = rs->MoveNext(row);
  rs->Close();
  if (hr != S_OK) return false;
  std::memcpy(version, row, 4);
  text1->assign(row + 4, strnlen(row + 4, 15));
  return true;
}

// The start version a resumed run keeps in Text1, else 0.
int32_t UpgraderStartOf(const std::string& text1) {
  // "FROM 60100" gives 60100. Empty or other text gives 0, which callers take as no unfinished
  // run.
  int v = 0;
  return std::sscanf(text1.c_str(), "FROM %d", &v) == 1 ? v : 0;
}

// The data manager holds the opened connection while the steps run, and
// what it held before again afterwards.
class UpgraderConnection {
 public:
  UpgraderConnection(int kind, IZAMDatabase* db) : kind_(kind) {
    _CDataMgr* m = _CDataMgr::Instance();
    prevConn_ = m->GetConnection(kind);
    // A reference of its own keeps the earlier connection alive until the destructor has put it
    // back.
    if (prevConn_) prevConn_->AddRef();
    if (kind == 0) {
      prevMng_ = m->GetSysMngDBObject();
      m->SetSysMngDBObject(prevMng_, db);
    } else {
      prevSrv_ = m->GetSysSrvDBObject();
      m->SetSysSrvDBObject(prevSrv_, db);
    }
  }
  ~UpgraderConnection() {
    _CDataMgr* m = _CDataMgr::Instance();
    if (kind_ == 0)
      m->SetSysMngDBObject(prevMng_, prevConn_);
    else
      m->SetSysSrvDBObject(prevSrv_, prevConn_);
    if (prevConn_) prevConn_->Release();
  }
  UpgraderConnection(const UpgraderConnection&) = delete;
  UpgraderConnection& operator=(const UpgraderConnection&) = delete;

 private:
  int kind_;
  IZAMDatabase* prevConn_ = nullptr;
  _CSysMngDB* prevMng_ = nullptr;
  _CSysSrvDB* prevSrv_ = nullptr;
};

// One unit of work: its stamp (0 the reconcile, which stamps nothing) and
// what it runs.
struct UpgraderUnit {
  int32_t stamp;
  // Pointers into convupg::kGateRows, kept in table order, which is also the order the steps run
  // in.
  std::vector<const convupg::GateRow*> rows;
  bool reconcile = false;
  bool mngSteps = false;
  bool last = false;
};

// The company units for a start version s: the reconcile, one band per
// bound with a row that holds (ChkFuyoTenyuryoku in the first band above
// s), then the stamp of this build.
std::vector<UpgraderUnit> UpgraderCompanyUnits(int32_t s) {
  std::vector<UpgraderUnit> units;
  units.push_back({0, {}, true});
  std::vector<int32_t> bands;
  // Rows with band 0 have no bound of their own, so they open no band here and join the first one
  // above s instead.
  for (const convupg::GateRow& r : convupg::kGateRows)
    if (r.band && (r.callers & convupg::kOpening)) bands.push_back(r.band);
  std::sort(bands.begin(), bands.end());
  bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
  bool firstAbove = true;
  for (int32_t b : bands) {
    // With s at 100000, a bound of 100000 is passed over and one of 110000 is kept.
    if (b <= s) continue;
    UpgraderUnit u{b, {}};
    for (const convupg::GateRow& r : convupg::kGateRows) {
      // Gates are judged against the start version s, not against the band the run has reached, so
      // earlier bands of the same run do not switch later rows off.
      if (!(r.callers & convupg::kOpening) || !convupg::GateHolds(r, s)) continue;
      if (r.band == b || (r.band == 0 && firstAbove)) u.rows.push_back(&r);
    }
    firstAbove = false;
    // A band in which no row holds gets no unit, and its number is then never stamped.
    if (!u.rows.empty()) units.push_back(std::move(u));
  }
  // This unit has no steps and is added for every s, so the version reaches the build's own even
  // when no band applies.
  UpgraderUnit last{dacr::kCompanyDataVersion, {}};
  last.last = true;
  units.push_back(std::move(last));
  return units;
}

std::vector<UpgraderUnit> UpgraderMngUnits(int32_t s) {
  std::vector<UpgraderUnit> units;
  units.push_back({0, {}, true});
  // The product versions' menu and setting steps, up to 20.00.00.
  if (s < 200000) {
    UpgraderUnit u{200000, {}};
    u.mngSteps = true;
    units.push_back(std::move(u));
  }
  UpgraderUnit last{dacr::kMngDataVersion, {}};
  last.last = true;
  units.push_back(std::move(last));
  return units;
}

// Now as a stored date.
std::string UpgraderStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
  return b;
}

// Local time as fourteen digits for the backup's file name, where colons could not stand.
std::string UpgraderNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y%m%d%H%M%S", &tm);
  return b;
}

// The steps read the company through the business manager: a company
// being opened is its company while they run.
class UpgraderCompany {
 public:
  // Acts only for a company database while no company is set (a negative number). Otherwise the
  // current company stays, and set_ remains false so that the destructor leaves it alone too.
  UpgraderCompany(int kind, long number) {
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    if (kind != 1 || g->GetCompNo() >= 0) return;
    set_ = true;
    g->SetCompany(number > 0 ? number : 0, "");
    g->Refresh();  // a company without a period is refused by the step that needs one
    // The result of Refresh is ignored, so its detail text is cleared as well; a later failure
    // would otherwise show it as its own cause.
    ClMsgMgr::Instance()->SetDtlMsg("");
  }
  ~UpgraderCompany() {
    if (set_) ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
  }
  UpgraderCompany(const UpgraderCompany&) = delete;
  UpgraderCompany& operator=(const UpgraderCompany&) = delete;

 private:
  bool set_ = false;
};

}  // namespace

// Returns the observer that was set before, so a caller can put it back.
ClDataUpgrader::Observer ClDataUpgrader::SetObserver(Observer observer) { return g_observer.exchange(observer); }

long ClDataUpgrader::OnOpen(const core::DataOpen& open) {
  ClDataUpgrader up;
  return up.Run(open, 0);
}

long ClDataUpgrader::MakeBackup(const core::DataOpen& open, long stored) {
  const bool mng = open.kind == 0;
  m_backup = std::string("C:\\upgrade\\") + open.dbName + "-V" + std::to_string(stored) + "-" + UpgraderNow() + ".bak";
  CreateDirectory("C:\\upgrade", nullptr);
  ::chmod(wp::ToHostPath("C:\\upgrade").c_str(), 0700);
  // Without a system object no backup can be made, and that counts as a failed backup: the upgrade
  // does not start.
  long r = open.sys ? open.sys->Backup(mng ? 0 : open.number, 0, m_backup.c_str(), 0, 1, "upgrade") : -10107;
  const std::string host = wp::ToHostPath(m_backup);
  // A backup that cannot be restricted to its owner is treated as failed and deleted below.
  if (r == 0 && ::chmod(host.c_str(), 0600) != 0) r = -10107;
  if (r != 0) {
    const char* detail = ClMsgMgr::Instance()->GetDtlMsg();
    // The detail is copied out before the message is set and put back after it, so the cause stays
    // beside the new text.
    const std::string kept = detail ? detail : "";
    const long id = mng ? -10184 : -10218;
    char text[1024];
    const char* format = ClMsgMgr::FindText(id);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format ? format : "%s", m_backup.c_str());
#pragma GCC diagnostic pop
    ClMsgMgr::Instance()->SetMsgText(id, text);
    ClMsgMgr::Instance()->SetDtlMsg(kept.c_str());
    DeleteFile(m_backup.c_str());
    return id;
  }
  return 0;
}

// Sets the message for a failed step and returns its id, not the code. Without a detail text the
// code takes its place, -10028 becoming "(-10028)".
long ClDataUpgrader::Failed(const core::DataOpen& open, const char* step, long code) {
  const long id = open.kind == 0 ? -10183 : -10217;
  const char* detail = ClMsgMgr::Instance()->GetDtlMsg();
  std::string kept = detail && *detail ? detail : ("(" + std::to_string(code) + ")");
  char text[1024];
  const char* format = ClMsgMgr::FindText(id);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof text, format ? format : "%s %s", step,
                m_backup.empty() ? "（呼び出し元のトランザクション内）" : m_backup.c_str());
#pragma GCC diagnostic pop
  ClMsgMgr::Instance()->SetMsgText(id, text);
  ClMsgMgr::Instance()->SetDtlMsg(kept.c_str());
  return id;
}

long ClDataUpgrader::Run(const core::DataOpen& open, long from) {
  IZAMDatabase* db = open.db;
  const int kind = open.kind;
  const bool mng = kind == 0;
  const int32_t current = mng ? dacr::kMngDataVersion : dacr::kCompanyDataVersion;
  long stored = open.stored;
  if (long r = core::ReadDataVersion(db, kind, &stored)) return Failed(open, "version", r);
  // Data newer than this build is left untouched, and the version check supplies the answer.
  if (stored > current) return core::CheckDataVersion(open);
  long depth = 0;
  db->raw_GetTransCount(&depth);
  const bool nested = depth > 0;
  // Inside a caller's transaction no backup is taken, as that transaction can undo the whole run.
  // Data already at the current version needs none either.
  if (!nested && stored < current) {
    if (long r = MakeBackup(open, stored)) return r;
  }
  const std::string t = UpgraderTable(kind);
  int32_t start = static_cast<int32_t>(std::max(from, stored));
  {
    int32_t v = 0;
    std::string text1;
    try {
      // A kept start wins over the stored version. If a run from 60100 stopped after stamping
      // 100000, the row holds 100000 and "FROM 60100", and the gates are judged from 60100 again.
      if (UpgraderReadRow(db, kind, &v, &text1) && UpgraderStartOf(text1)) start = UpgraderStartOf(text1);
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      return Failed(open, "version", -10100);
    }
    if (from > start) start = static_cast<int32_t>(from);
  }
  // Destruction runs in reverse order: proc goes first, then the company, and the earlier
  // connection returns last.
  UpgraderConnection hold(kind, db);
  UpgraderCompany company(kind, open.number);
  ClDataConvertProc proc;
  if (long r = proc.Init()) return Failed(open, "Init", r);
  const std::vector<UpgraderUnit> units = mng ? UpgraderMngUnits(start) : UpgraderCompanyUnits(start);
  // One flag is handed to the gated steps of the whole run, across unit boundaries.
  int flag = 0;
  for (const UpgraderUnit& u : units) {
    const char* name = u.reconcile ? "LayoutReconcile" : u.mngSteps ? "ConvMngSteps" : u.last ? "SetSchemaVersion"
                       : u.rows.empty()                                      ? "?"
                                                                             : u.rows.front()->step;
    try {
      db->BeginTrans();
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      return Failed(open, name, -10100);
    }
    long r = 0;
    int32_t v = 0;
    std::string text1;
    bool hasRow = false;
    try {
      // The write lock first: a second program waits here, then finds the
      // work done.
      db->Execute(_bstr_t(("UPDATE " + t + " SET " + t + "_SchemaVersion = " + t + "_SchemaVersion").c_str()));
      hasRow = UpgraderReadRow(db, kind, &v, &text1);
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      r = -10100;
    }
    // Without a row the version read at the beginning stands in, and the stamp below inserts the
    // row.
    if (!hasRow) v = static_cast<int32_t>(stored);
    // The reconcile of this run is done when the start version is kept.
    const bool done = r == 0 && (v >= current || (u.stamp && v >= u.stamp) ||
                                 (u.reconcile && hasRow && UpgraderStartOf(text1) != 0));
    // A covered unit does no work and writes no stamp: with v at 110000, a unit stamped 110000 is
    // done and one stamped 110100 is not. The observer is called inside the transaction, so a
    // negative answer rolls the unit back like a failed step.
    if (r == 0 && !done) {
      if (Observer o = g_observer.load()) r = o(kind, u.stamp);
    }
    if (r == 0 && !done) {
      if (u.reconcile) {
        r = convupg::ReconcileLayout(kind, &name);
      } else if (u.mngSteps) {
        r = proc.ConvMngSteps(start, 1);
        // Both menu steps depend on the start version: 40000 to 189999 runs both, 190000 and above
        // only the second, below 40000 neither.
        if (r >= 0 && start >= 40000 && start < 190000) r = proc.AddMenuPC08();
        if (r >= 0 && start >= 40000) r = proc.AddMenuA024();
      } else {
        for (const convupg::GateRow* row : u.rows) {
          // Set before the call, so that a failure is reported under this step's name.
          name = row->step;
          if ((r = convupg::RunGatedStep(proc, *row, start, &flag)) < 0) break;
        }
      }
    }
    if (r >= 0 && !done) {
      try {
        // The reconcile writes v back unchanged; its mark is the "FROM" text, which tells a
        // resumed run to skip it. The last unit writes the current version and empties the text,
        // ending the run.
        const int32_t stamp = u.last ? current : u.stamp ? u.stamp : v;
        const std::string text = u.last ? "" : "FROM " + std::to_string(start);
        char sql[320];
        if (!hasRow && mng)
          std::snprintf(sql, sizeof sql,
                        "INSERT INTO KKDKT (KKDKT_No, KKDKT_Text1, KKDKT_SchemaVersion, KKDKT_LastDBNo, KKDKT_Text2) "
                        "VALUES(0, '%s', %d, 0, '')",
                        text.c_str(), static_cast<int>(stamp));
        else if (!hasRow)
          std::snprintf(sql, sizeof sql,
                        "INSERT INTO SDBKT (SDBKT_CreateYMD, SDBKT_UpdateYMD, SDBKT_Text1, SDBKT_SchemaVersion) "
                        "VALUES('%s', '%s', '%s', %d)",
                        UpgraderStamp().c_str(), UpgraderStamp().c_str(), text.c_str(), static_cast<int>(stamp));
        else
          std::snprintf(sql, sizeof sql, "UPDATE %s SET %s_SchemaVersion = %d, %s_Text1 = '%s'", t.c_str(), t.c_str(),
                        static_cast<int>(stamp), t.c_str(), text.c_str());
        db->Execute(_bstr_t(sql));
      } catch (const _com_error& e) {
        ClMsgMgr::Instance()->SetDtlMsg(e);
        r = -10100;
      }
    }
    // Steps and stamp are rolled back together, so the version never claims work that was undone.
    if (r < 0) {
      db->raw_RollbackTrans();
      return Failed(open, name, r);
    }
    try {
      db->CommitTrans();
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      db->raw_RollbackTrans();
      return Failed(open, name, -10100);
    }
    // Waits for the reconcile's commit, and is left out inside a caller's transaction, which could
    // still undo the reconcile.
    if (u.reconcile && !nested) convupg::DropReconciled(kind);
    // Data already current stops here after the first unit, so an ordinary opening costs one short
    // transaction.
    if (done && v >= current) break;
  }
  ClMsgMgr::Instance()->SetDtlMsg("");
  return 0;
}
