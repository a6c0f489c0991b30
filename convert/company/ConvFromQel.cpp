// The management data of an installation of the oldest payroll generation
// and/or of the personnel product, into the new management database the
// data manager holds: the users of both products (one row per user id,
// the payroll one first), each with the administrator's saved state of the
// menu window, the environment rows of one product, the screens' access
// codes of both, then the management steps of the personnel path. One
// transaction; the sources are only read, through the table reader's
// recordset objects 1 (payroll) and 2 (personnel). And the merge of each
// of the installation's companies, with the business state on it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSqlValue.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysUser.h"
#include "com/comdef.h"

namespace {

// The menu window whose saved state every converted user gets.
constexpr int32_t kQelMenuFunction = 1100;
constexpr int32_t kQelAdministratorRight = 255;
// Old user rows are the current record without its last column.
constexpr size_t kQelOldUserRow = 106;

// The kinds a step may have opened are closed and the reader's recordset
// objects released on every way out.
class QelMngKinds {
 public:
  QelMngKinds(ClConvTblReader* reader, const char* payroll, const char* personnel)
      : m_reader(reader), m_kinds{payroll, personnel} {}
  ~QelMngKinds() { Finish(0); }
  QelMngKinds(const QelMngKinds&) = delete;
  QelMngKinds& operator=(const QelMngKinds&) = delete;

  long Create() { return m_reader->CreateDatabases(2); }
  // Opens the kind of one product (0 payroll on object 1, 1 personnel on
  // object 2) on its source; its row count.
  long Open(int product, IZAMDatabase* db, int32_t* rows) {
    *rows = 0;
    if (!db) {
      m_reader->SetProgressMsg(m_kinds[product], 0);
      return -10007;
    }
    const int r = m_reader->OpenKind(db, product + 1, rows, m_kinds[product]);
    return r < 0 ? r : 0;
  }
  // The recordset objects made and the kinds of the products that are
  // sources opened (another counts no rows).
  long OpenBoth(long payroll, IZAMDatabase* zam, long personnel, IZAMDatabase* qel, int32_t counts[2]) {
    counts[0] = counts[1] = 0;
    if (long r = Create(); r < 0) return r;
    if (payroll == 1)
      if (long r = Open(0, zam, &counts[0]); r < 0) return r;
    if (personnel == 1)
      if (long r = Open(1, qel, &counts[1]); r < 0) return r;
    return 0;
  }
  // The next row of the kind copied into `out` (zeroed first).
  long Next(int product, void* out, size_t size) {
    std::memset(out, 0, size);
    if (int r = m_reader->MoveNextKind(m_kinds[product]); r < 0) return r;
    const void* row = m_reader->GetKindRecord(m_kinds[product]);
    if (!row) return -10007;
    std::memcpy(out, row, size);
    return 0;
  }
  // A write's negative result, with the kind's writing phase as detail.
  long Written(int product, long r) {
    if (r < 0) m_reader->SetProgressMsg(m_kinds[product], 2);
    return r;
  }
  // `result`, or the first failed close when it is 0.
  long Finish(long result) {
    if (m_finished) return result;
    m_finished = true;
    for (const char* k : m_kinds)
      if (int c = m_reader->CloseKind(k); c < 0 && result == 0) result = c;
    m_reader->ReleaseDatabases();
    return result;
  }

 private:
  ClConvTblReader* m_reader;
  const char* m_kinds[2];
  bool m_finished = false;
};

}  // namespace

long ClDataConvertProc::ConvMngDBFromQel(long payroll, long personnel) {
  if (!m_reader) return -10007;
  if (long r = ClDataAcr::BeginTrans(1); r < 0) return r;
  long r = ConvKrysFromQel(payroll, personnel);
  if (r >= 0) r = ConvKkanFromQel(payroll);
  if (r >= 0) r = ConvKsykFromQel(payroll);
  if (r >= 0) r = ConvKeyCodeFromQel(payroll, personnel);
  // Every step whatever the version, but the form indexes and the eras.
  if (r >= 0) r = ConvMngSteps(0, 0);
  if (r >= 0) r = ClDataAcr::CommitTrans(1);
  if (r < 0) {
    ClDataAcr::RollbackTrans(1);
    return r;
  }
  return 0;
}

long ClDataConvertProc::ConvKrysFromQel(long payroll, long personnel) {
  if (!m_reader) return -10007;
  ClDataAcr acr;
  ClTblAcr* tbl = ClTblAcr::Instance();
  if (long r = acr.CallSQLWrite(0, "DELETE FROM KRYST", 0); r < 0) return r;
  StKRWSINFO state{};
  std::snprintf(state.UserId, sizeof state.UserId, "%s", "ADMINISTRATOR");
  state.FunctionCode = kQelMenuFunction;
  const long found = tbl->SearchKrwsInfo(&state);
  if (found < 0) return found;
  uint8_t placement[sizeof state.Placement] = {};
  if (found > 0) std::memcpy(placement, state.Placement, sizeof placement);
  if (long r = acr.CallSQLWrite(0, "DELETE FROM KRWST", 0); r < 0) return r;

  QelMngKinds kinds(m_reader, "KRYSP", "KRYS1");
  int32_t counts[2] = {};
  if (long r = kinds.OpenBoth(payroll, m_zamMngDB, personnel, m_qelMngDB, counts); r < 0) return kinds.Finish(r);

  // The position in the company list of a source company (payroll or
  // personnel numbers), -1 for none. Old company numbers start at 1: an
  // entry's 0 only says it has no company of that product.
  auto position = [this](int32_t company, bool qel) -> int32_t {
    if (company <= 0) return -1;
    for (long k = 1; const StCONVCOMPINFO* e = CompanyEntry(k); ++k)
      if ((qel ? e->QelCompanyId : e->KyuCompanyId) == company) return static_cast<int32_t>(k);
    return -1;
  };
  _CSysUser users;
  users.AttachMngDB(_CDataMgr::Instance()->GetSysMngDBObject());
  auto add = [&](int product, StKRYSINFO* user) -> long {
    if (long r = kinds.Written(product, users.Insert(user)); r < 0) return r;
    StKRWSINFO row{};
    std::memcpy(row.UserId, user->UserId, sizeof row.UserId);
    row.FunctionCode = kQelMenuFunction;
    std::memcpy(row.Placement, placement, sizeof row.Placement);
    row.State = 1;
    return kinds.Written(product, tbl->InsertKrwsInfo(&row, 0));
  };

  // The payroll users as read (their own current company kept for the
  // personnel users that match them).
  std::vector<StKRYSINFO> payrollUsers;
  for (int32_t i = 0; i < counts[0]; ++i) {
    StKRYSINFO user{};
    if (long r = kinds.Next(0, &user, kQelOldUserRow); r < 0) return kinds.Finish(r);
    payrollUsers.push_back(user);
    user.CurrentKaisyaNo = position(user.CurrentKaisyaNo, false);
    if (long r = add(0, &user); r < 0) return kinds.Finish(r);
  }
  for (int32_t i = 0; i < counts[1]; ++i) {
    StKRYSINFO user{};
    if (long r = kinds.Next(1, &user, kQelOldUserRow); r < 0) return kinds.Finish(r);
    user.CurrentKaisyaNo = position(user.CurrentKaisyaNo, true);
    const StKRYSINFO* same = nullptr;
    for (const StKRYSINFO& p : payrollUsers)
      if (std::strncmp(p.UserId, user.UserId, sizeof user.UserId) == 0) {
        same = &p;
        break;
      }
    if (same) {
      // One row per user: the payroll one, given the personnel company
      // only when it had none.
      if (same->CurrentKaisyaNo == -1 && user.CurrentKaisyaNo != -1) {
        _bstr_t id(user.UserId);
        if (long r = kinds.Written(1, users.SetSelectedNo(id.GetBSTR(), user.CurrentKaisyaNo)); r < 0)
          return kinds.Finish(r);
      }
      continue;
    }
    // The payroll product's administrators stand for the installation's.
    if (user.KanrisyaKengen == kQelAdministratorRight && payroll == 1) continue;
    if (long r = add(1, &user); r < 0) return kinds.Finish(r);
  }
  return kinds.Finish(0);
}

namespace {

// The first row of the environment kind of one product into `out`; 0 rows
// found leave `*found` 0.
template <class Rec>
long QelMngFirstRow(QelMngKinds& kinds, int product, IZAMDatabase* db, Rec* out, size_t size, bool* found) {
  *found = false;
  if (long r = kinds.Create(); r < 0) return r;
  int32_t rows = 0;
  if (long r = kinds.Open(product, db, &rows); r < 0) return r;
  if (rows <= 0) return 0;
  if (long r = kinds.Next(product, out, size); r < 0) return r;
  *found = true;
  return 0;
}

}  // namespace

long ClDataConvertProc::ConvKkanFromQel(long payroll) {
  if (!m_reader) return -10007;
  const int product = payroll == 1 ? 0 : 1;
  QelMngKinds kinds(m_reader, "KKANP", "KKAN1");
  // The old row is the current one without its last four bytes, which the
  // management steps set.
  StKKANINFO env{};
  bool found = false;
  if (long r = QelMngFirstRow(kinds, product, product ? m_qelMngDB : m_zamMngDB, &env, sizeof env - 4, &found); r < 0)
    return kinds.Finish(r);
  // A source without its row leaves the new database's own.
  if (!found) return kinds.Finish(0);
  return kinds.Finish(kinds.Written(product, ClTblAcr::Instance()->UpdateKkanInfo(&env, 0)));
}

long ClDataConvertProc::ConvKsykFromQel(long payroll) {
  if (!m_reader) return -10007;
  const int product = payroll == 1 ? 0 : 1;
  QelMngKinds kinds(m_reader, "KSYKP", "KSYK1");
  int32_t old[2] = {};
  bool found = false;
  if (long r = QelMngFirstRow(kinds, product, product ? m_qelMngDB : m_zamMngDB, &old, sizeof old, &found); r < 0)
    return kinds.Finish(r);
  if (!found) return kinds.Finish(0);
  StKSYKINFO sys{};
  if (int r = ClConvRecord().MakeKsykInfo(payroll == 1 ? 1 : 0, old[0], old[1], old[0], old[1], &sys); r != 0) {
    m_reader->SetProgressMsg(product ? "KSYK1" : "KSYKP", 1);
    return kinds.Finish(r);
  }
  return kinds.Finish(kinds.Written(product, ClTblAcr::Instance()->UpdateKsykInfo(&sys, 0)));
}

long ClDataConvertProc::ConvKeyCodeFromQel(long payroll, long personnel) {
  if (!m_reader) return -10007;
  QelMngKinds kinds(m_reader, "KANOP", "KANO1");
  int32_t counts[2] = {};
  if (long r = kinds.OpenBoth(payroll, m_zamMngDB, personnel, m_qelMngDB, counts); r < 0) return kinds.Finish(r);
  ClDataAcr acr;
  for (int product : {0, 1}) {
    for (int32_t i = 0; i < counts[product]; ++i) {
      StConvKANO row{}, none{};
      if (long r = kinds.Next(product, &row, sizeof row); r < 0) return kinds.Finish(r);
      if (row.KeyCode[0] == '\0') continue;
      if (product == 0 && (row.KinoNo == 9010 || row.KinoNo == 9015)) continue;
      if (product == 1 && row.KinoNo == 8010) continue;
      // With a payroll source only the personnel product's own screens
      // (the attendance and personnel functions) take its codes: the
      // transform gives no menu row for the others.
      const int mode = product == 0 ? 0 : payroll == 1 ? 2 : 1;
      StKMNKINFO menu{};
      const int t = product == 0 ? ClConvRecord().MakeKmnkKeyCode(row, none, &menu, mode)
                                 : ClConvRecord().MakeKmnkKeyCode(none, row, &menu, mode);
      if (t != 0) {
        m_reader->SetProgressMsg(product ? "KANO1" : "KANOP", 1);
        return kinds.Finish(t);
      }
      if (menu.No == 0) continue;  // a function this menu does not have
      const std::string sql = std::string("UPDATE KMNKT SET KMNKT_KeyCode = ") +
                              static_cast<const char*>(ClSqlValue(menu.KeyCode, sizeof menu.KeyCode)) +
                              " WHERE KMNKT_No = " + std::to_string(menu.No) +
                              " AND KMNKT_KinoNo = " + std::to_string(menu.KinoNo);
      if (long r = kinds.Written(product, acr.CallSQLWrite(0, sql.c_str(), 0)); r < 0) return kinds.Finish(r);
    }
  }
  return kinds.Finish(0);
}

long ClDataConvertProc::MergeInstalledCompany(long n, long count, ClScaleDlg* dlg, long mode) {
  const StCONVCOMPINFO* e = CompanyEntry(n);
  if (!e) return -10007;
  // The importers and steps ask the business state for the company's
  // settings: the merged company is the open one while they run.
  struct Business {
    Business(long n, const char* name) { ClGyomuMgr::Instance()->SetCompany(n, name); }
    ~Business() { ClGyomuMgr::Instance()->SetCompany(-1, nullptr); }
  } business(n, e->Name);
  return MergeConvertCompany(n, count, dlg, mode);
}
