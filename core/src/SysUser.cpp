// _CSysUser: users and the environment rows of the management database.
#include "_CSysUser.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClCSBridgeMgr.h"
#include "ClConvSQ.h"
#include "CoreRecords.h"
#include "Guard.h"
#include "PwHash.h"
#include "_CSysMngDB.h"
#include "com/textconv.h"
#include "procs/CoreProcs.h"
#include "win/cstring.h"

namespace {

const char kSysUserNoMem[] = "メモリを確保できません。";
const char kNoMemPast[] = "メモリを確保できませんでした。";
const char kBadParam[] = "不正なパラメーターが渡されました。";

void Report(const _com_error& e, long line) {
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(e, line, CString("SysUser"));
}

long FailCom(long code, const _com_error& e, long line) {
  Report(e, line);
  return core::Fail(code, e);
}

std::string Narrow(BSTR s) { return s ? wpcom::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : std::string(); }

std::string ById(const char* fmt, const std::string& id) {
  char sql[256];
  std::snprintf(sql, sizeof sql, fmt, ClConvSQ::Quoted(id.c_str()).c_str());
  return sql;
}

// A recordset and a cursor of one table, released on the way out.
template <class Rec>
struct Scoped {
  IZAMRecordset* rs = nullptr;
  Rec* cur = nullptr;
  HRESULT Make(IZAMDatabase* db) {
    HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                  reinterpret_cast<void**>(&rs));
    if (FAILED(hr)) return hr;
    cur = new (std::nothrow) Rec(db, rs);
    return S_OK;
  }
  void Close() {
    if (cur && rs) rs->raw_Close();
  }
  ~Scoped() {
    delete cur;
    if (rs) rs->Release();
  }
};

bool MakeKRYST(const StKRYSINFO& in, StKRYSINFO& row) { return _CSysUser::MakeStoredRow(in, &row); }

// Row to record: the stored password form travels as it is.
void MakeKrystInfo(const StKRYSINFO& row, StKRYSINFO* out) {
  std::memcpy(out, &row, sizeof *out);
  out->Password[sizeof out->Password - 1] = '\0';
}

bool SamePassword(const char* stored, const char* given) {
  if (std::memcmp(stored, given, corepw::kWidth) == 0) return true;
  // A caller's copy with the clear text in it.
  return !corepw::IsHashed(given, corepw::kWidth) && corepw::IsHashed(stored, corepw::kWidth) &&
         corepw::Matches(stored, corepw::kWidth, given);
}

// The stored row still equals the caller's copy.
bool KrysDupCheck(const StKRYSINFO& row, const StKRYSINFO& rec) {
  return std::memcmp(row.UserId, rec.UserId, sizeof row.UserId) == 0 && SamePassword(row.Password, rec.Password) &&
         row.CurrentKaisyaNo == rec.CurrentKaisyaNo &&
         std::memcmp(row.FullName, rec.FullName, sizeof row.FullName) == 0 &&
         std::memcmp(row.Remarks, rec.Remarks, sizeof row.Remarks) == 0 && row.KanrisyaKengen == rec.KanrisyaKengen &&
         row.MyNumUser == rec.MyNumUser;
}

}  // namespace

_CSysUser::_CSysUser() = default;

_CSysUser::_CSysUser(const _CSysUser& o) : m_mng(o.m_mng), m_db(o.m_db), m_progress(o.m_progress) {
  if (o.m_curUser) m_curUser = SysAllocStringLen(o.m_curUser, SysStringLen(o.m_curUser));
  if (o.m_env) m_env = new StKKANINFO(*o.m_env);
}

_CSysUser& _CSysUser::operator=(const _CSysUser& o) {
  if (this == &o) return *this;
  _CSysUser copy(o);
  std::swap(m_mng, copy.m_mng);
  std::swap(m_db, copy.m_db);
  std::swap(m_rsEnum, copy.m_rsEnum);
  std::swap(m_curUser, copy.m_curUser);
  std::swap(m_env, copy.m_env);
  std::swap(m_cur, copy.m_cur);
  m_progress = o.m_progress;
  return *this;
}

_CSysUser::~_CSysUser() {
  if (m_cur && m_rsEnum) m_rsEnum->raw_Close();
  delete m_cur;
  if (m_rsEnum) m_rsEnum->Release();
  delete m_env;
  SysFreeString(m_curUser);
}

void _CSysUser::AttachMngDB(_CSysMngDB* mng) {
  core::RegisterProcedures();
  m_mng = mng;
  m_db = nullptr;
  if (mng) mng->GetDataObject(&m_db);
}

long _CSysUser::Ready() {
  if (!m_db) return core::Fail(-10250, core::kWrongOrder);
  IZAMRecordset* rs = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid,
                                reinterpret_cast<void**>(&rs));
  if (FAILED(hr)) return core::Fail(-10250, hr);
  Finish();
  m_rsEnum = rs;
  m_cur = new (std::nothrow) StKRYST(m_db, m_rsEnum);
  if (!m_cur) return core::Fail(-10250, kNoMemPast);
  try {
    m_cur->Open("select * from KRYST order by KRYST_UserId", 2);
  } catch (const _com_error& e) {
    delete m_cur;
    m_cur = nullptr;
    m_rsEnum->Release();
    m_rsEnum = nullptr;
    return FailCom(-10250, e, __LINE__);
  }
  return 0;
}

long _CSysUser::MoveFirst(StKRYSINFO* user) {
  if (!m_cur) return core::Fail(-10251, core::kWrongOrder);
  if (!user) return core::Fail(-10251, kBadParam);
  try {
    HRESULT hr = m_cur->MoveFirst();
    if (hr == DB_S_ENDOFROWSET) return hr;
    if (hr != S_OK) return core::Fail(-10251, hr);
  } catch (const _com_error& e) {
    return FailCom(-10251, e, __LINE__);
  }
  MakeKrystInfo(m_cur->row, user);
  return 0;
}

long _CSysUser::MoveNext(StKRYSINFO* user) {
  if (!m_cur) return core::Fail(-10253, core::kWrongOrder);
  if (!user) return core::Fail(-10253, kBadParam);
  try {
    HRESULT hr = m_cur->Next();
    if (hr == DB_S_ENDOFROWSET) return hr;
    if (hr != S_OK) return core::Fail(-10253, hr);
  } catch (const _com_error& e) {
    return FailCom(-10253, e, __LINE__);
  }
  MakeKrystInfo(m_cur->row, user);
  return 0;
}

long _CSysUser::Move(long count, StKRYSINFO* user) {
  if (!m_cur) return core::Fail(-10252, core::kWrongOrder);
  if (!user) return core::Fail(-10252, kBadParam);
  try {
    HRESULT hr = m_cur->Move(count);
    if (hr == DB_S_ENDOFROWSET) return hr;
    if (hr != S_OK) return core::Fail(-10252, hr);
  } catch (const _com_error& e) {
    return FailCom(-10252, e, __LINE__);
  }
  MakeKrystInfo(m_cur->row, user);
  return 0;
}

long _CSysUser::Add(StKRYSINFO* user) {
  if (!m_cur) return core::Fail(-10254, core::kWrongOrder);
  if (!user || !MakeKRYST(*user, m_cur->row)) return core::Fail(-10254, kBadParam);
  try {
    m_cur->Insert();
  } catch (const _com_error& e) {
    return FailCom(-10254, e, __LINE__);
  }
  return 0;
}

long _CSysUser::Edit(long count, StKRYSINFO* oldUser, StKRYSINFO* newUser) {
  if (!m_cur) return core::Fail(-10256, core::kWrongOrder);
  if (!oldUser || !newUser) return core::Fail(-10256, kBadParam);
  try {
    m_cur->MoveFirst();
    if (count != 0) m_cur->Move(count);
    if (!KrysDupCheck(m_cur->row, *oldUser) || !MakeKRYST(*newUser, m_cur->row)) return core::Fail(-10256, kBadParam);
    HRESULT hr = m_cur->Update();
    if (hr != S_OK) return core::Fail(-10256, hr);
  } catch (const _com_error& e) {
    return FailCom(-10256, e, __LINE__);
  }
  return 0;
}

void _CSysUser::Finish() {
  if (m_cur && m_rsEnum) m_cur->Close();
  delete m_cur;
  m_cur = nullptr;
  if (m_rsEnum) m_rsEnum->Release();
  m_rsEnum = nullptr;
}

long _CSysUser::Insert(StKRYSINFO* user) {
  if (!m_db) return core::Fail(-10257, core::kWrongOrder);
  if (!user) return core::Fail(-10257, kBadParam);
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10257, hr);
    if (!s.cur) return core::Fail(-10257, kSysUserNoMem);
    s.cur->Open("select * from KRYST", 2);
    if (!MakeKRYST(*user, s.cur->row)) {
      s.Close();
      return core::Fail(-10257, kBadParam);
    }
    s.cur->Insert();
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10257, e, __LINE__);
  }
  return 0;
}

long _CSysUser::Delete(StKRYSINFO* user) {
  if (!m_db) return core::Fail(-10258, core::kWrongOrder);
  if (!user) return core::Fail(-10258, kBadParam);
  std::string id(user->UserId, strnlen(user->UserId, sizeof user->UserId));
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10258, hr);
    if (!s.cur) return core::Fail(-10258, kNoMemPast);
    s.cur->Open(ById("select * from KRYST where KRYST_UserId='%s'", id).c_str(), 2);
    HRESULT hr = s.cur->Next();
    if (hr != S_OK) {
      s.Close();
      return core::Fail(-10258, hr);
    }
    if (!KrysDupCheck(s.cur->row, *user)) {
      s.Close();
      return core::Fail(-10258, kBadParam);
    }
    s.cur->Close();
    m_db->Execute(ById("{ call kwen_sp_KRYST_Delete( '%s' ) }", id).c_str());
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10258, e, __LINE__);
  }
  return 0;
}

// A new id is a delete and an insert; both run in one transaction so that
// a failed insert cannot leave the user deleted.
long _CSysUser::Update(StKRYSINFO* oldUser, StKRYSINFO* newUser) {
  if (!m_db) return core::Fail(-10259, core::kWrongOrder);
  if (!oldUser || !newUser) return core::Fail(-10259, kBadParam);
  if (std::memcmp(oldUser->UserId, newUser->UserId, sizeof oldUser->UserId) != 0) {
    try {
      m_db->BeginTrans();
    } catch (const _com_error& e) {
      return FailCom(-10259, e, __LINE__);
    }
    long rc = Delete(oldUser);
    if (rc == 0) rc = Insert(newUser);
    if (rc == 0) {
      try {
        m_db->CommitTrans();
      } catch (const _com_error& e) {
        m_db->raw_RollbackTrans();
        return FailCom(-10259, e, __LINE__);
      }
      _bstr_t id(std::string(newUser->UserId, strnlen(newUser->UserId, sizeof newUser->UserId)).c_str());
      SetCurUser(id.GetBSTR());
      return 0;
    }
    m_db->raw_RollbackTrans();
    return rc;
  }
  std::string id(oldUser->UserId, strnlen(oldUser->UserId, sizeof oldUser->UserId));
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10259, hr);
    if (!s.cur) return core::Fail(-10259, kSysUserNoMem);
    s.cur->Open(ById("select * from KRYST where KRYST_UserId='%s'", id).c_str(), 2);
    HRESULT hr = s.cur->Next();
    if (hr != S_OK || !KrysDupCheck(s.cur->row, *oldUser) || !MakeKRYST(*newUser, s.cur->row)) {
      s.Close();
      return hr != S_OK && FAILED(hr) ? core::Fail(-10259, hr) : core::Fail(-10259, kBadParam);
    }
    s.cur->Update();
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10259, e, __LINE__);
  }
  return 0;
}

// Removes without a row check, but only a user that exists: removing an
// unknown id is reported, not silently accepted.
long _CSysUser::Remove(const char* userId) {
  if (!m_db) return core::Fail(-10255, core::kWrongOrder);
  if (!userId) return core::Fail(-10255, kBadParam);
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10255, hr);
    if (!s.cur) return core::Fail(-10255, kSysUserNoMem);
    s.cur->Open(ById("select * from KRYST where KRYST_UserId='%s'", userId).c_str(), 1);
    HRESULT hr = s.cur->Next();
    s.cur->Close();
    if (hr != S_OK) return core::Fail(-10255, hr);
    m_db->Execute(ById("delete from KRYST where KRYST_UserId = '%s'", userId).c_str());
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10255, e, __LINE__);
  }
  return 0;
}

long _CSysUser::SetSelectedNo(BSTR userId, long companyNo) {
  if (!m_db) return core::Fail(-10263, core::kWrongOrder);
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10263, hr);
    if (!s.cur) return core::Fail(-10263, kSysUserNoMem);
    s.cur->Open(ById("select * from KRYST where KRYST_UserId='%s'", Narrow(userId)).c_str(), 2);
    HRESULT hr = s.cur->Next();
    if (hr != S_OK) {
      s.Close();
      return core::Fail(-10263, hr);
    }
    // Written only when it changes: every start selects the company again.
    if (s.cur->row.CurrentKaisyaNo != static_cast<int32_t>(companyNo)) {
      s.cur->row.CurrentKaisyaNo = static_cast<int32_t>(companyNo);
      s.cur->Update();
    }
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10263, e, __LINE__);
  }
  return 0;
}

long _CSysUser::GetSelectedNo(BSTR userId, long* companyNo) {
  if (!m_db) return core::Fail(-10262, core::kWrongOrder);
  if (!companyNo) return core::Fail(-10262, kBadParam);
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10262, hr);
    if (!s.cur) return core::Fail(-10262, kSysUserNoMem);
    s.cur->Open(ById("select * from KRYST where KRYST_UserId='%s'", Narrow(userId)).c_str(), 2);
    HRESULT hr = s.cur->Next();
    s.cur->Close();
    if (hr == DB_S_ENDOFROWSET) {
      *companyNo = 0;  // an unknown user is not an error
      return 0;
    }
    if (hr != S_OK) {
      *companyNo = -1;
      return core::Fail(-10262, hr);
    }
    *companyNo = s.cur->row.CurrentKaisyaNo;
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10262, e, __LINE__);
  }
  return 0;
}

long _CSysUser::ResetAllUserCurrentDatabase(long companyNo) {
  if (!m_db) return core::Fail(-10266, core::kWrongOrder);
  char sql[128];
  std::snprintf(sql, sizeof sql, "UPDATE KRYST SET KRYST_CurrentKaisyaNo = -1 WHERE KRYST_CurrentKaisyaNo = %d",
                static_cast<int>(companyNo));
  try {
    m_db->Execute(sql);
  } catch (const _com_error& e) {
    return FailCom(-10266, e, __LINE__);
  }
  return 0;
}

long _CSysUser::GetSystemManagerId(BSTR* userId) {
  if (!m_db) return core::Fail(-10260, core::kWrongOrder);
  if (!userId) return core::Fail(-10260, kBadParam);
  Scoped<StKRYST> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10260, hr);
    if (!s.cur) return core::Fail(-10260, kSysUserNoMem);
    s.cur->Open("select * from KRYST where KRYST_KanrisyaKengen = 255", 1);
    HRESULT hr = s.cur->MoveFirst();
    s.cur->Close();
    if (hr != S_OK) return core::Fail(-10260, hr);
    const StKRYSINFO& r = s.cur->row;
    *userId = _bstr_t(std::string(r.UserId, strnlen(r.UserId, sizeof r.UserId)).c_str()).Detach();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10260, e, __LINE__);
  }
  return 0;
}

void _CSysUser::SetCurUser(BSTR userId) {
  BSTR copy = userId ? SysAllocStringLen(userId, SysStringLen(userId)) : nullptr;
  SysFreeString(m_curUser);
  m_curUser = copy;
}

void _CSysUser::GetCurUser(BSTR* userId) {
  if (!userId) return;
  *userId = m_curUser ? SysAllocStringLen(m_curUser, SysStringLen(m_curUser)) : nullptr;
}

long _CSysUser::Load() { return LoadUsrEnv(); }

long _CSysUser::LoadUsrEnv() {
  if (!m_db) return core::Fail(-10267, core::kWrongOrder);
  delete m_env;
  m_env = new (std::nothrow) StKKANINFO{};
  if (!m_env) return core::Fail(-10267, kSysUserNoMem);
  Scoped<StKKANT> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10267, hr);
    if (!s.cur) return core::Fail(-10267, kSysUserNoMem);
    s.cur->Open("select * from KKANT", 1);
    HRESULT hr = s.cur->Next();
    s.cur->Close();
    if (hr != S_OK) return core::Fail(-10267, hr);
    *m_env = s.cur->row;
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10267, e, __LINE__);
  }
  return 0;
}

long _CSysUser::Save() { return SaveUserKankyo(); }

long _CSysUser::SaveUserKankyo() {
  if (!m_db || !m_env) return core::Fail(-10261, core::kWrongOrder);
  Scoped<StKKANT> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10261, hr);
    if (!s.cur) return core::Fail(-10261, kSysUserNoMem);
    s.cur->Open("select * from KKANT", 2);
    HRESULT hr = s.cur->MoveFirst();
    if (FAILED(hr)) {  // an empty table gets its row
      s.Close();
      return core::Fail(-10261, hr);
    }
    s.cur->row = *m_env;
    s.cur->Update();
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10261, e, __LINE__);
  }
  return 0;
}

// Before a Load there is nothing cached: the caller gets an empty row.
void _CSysUser::GetUserEnv(StKKANINFO* env) {
  if (!env) return;
  if (m_env) *env = *m_env;
  else std::memset(env, 0, sizeof *env);
}

long _CSysUser::SetUserEnv(StKKANINFO* env) {
  if (!m_db) return core::Fail(-10261, core::kWrongOrder);
  if (!env) return core::Fail(-10261, kBadParam);
  Scoped<StKKANT> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10261, hr);
    if (!s.cur) return core::Fail(-10261, kSysUserNoMem);
    s.cur->Open("select * from KKANT", 3);
    HRESULT hr = s.cur->MoveFirst();
    if (hr != S_OK) {
      s.Close();
      return core::Fail(-10261, hr);
    }
    s.cur->row = *env;
    s.cur->Update();
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10261, e, __LINE__);
  }
  if (m_env) *m_env = *env;
  else m_env = new (std::nothrow) StKKANINFO(*env);
  return 0;
}

long _CSysUser::GetSystemKankyo(StKSYKINFO* sys) {
  if (!m_db) return core::Fail(-10264, core::kWrongOrder);
  if (!sys) return core::Fail(-10264, kBadParam);
  Scoped<StKSYKT> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10264, hr);
    if (!s.cur) return core::Fail(-10264, kSysUserNoMem);
    s.cur->Open("select * from KSYKT", 1);
    HRESULT hr = s.cur->MoveFirst();
    s.cur->Close();
    if (hr != S_OK) return core::Fail(-10264, hr);
    *sys = s.cur->row;
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10264, e, __LINE__);
  }
  return 0;
}

long _CSysUser::SetSystemKankyo(StKSYKINFO* sys) {
  if (!m_db) return core::Fail(-10265, core::kWrongOrder);
  if (!sys) return core::Fail(-10265, kBadParam);
  Scoped<StKSYKT> s;
  try {
    if (HRESULT hr = s.Make(m_db); FAILED(hr)) return core::Fail(-10265, hr);
    if (!s.cur) return core::Fail(-10265, kSysUserNoMem);
    s.cur->Open("select * from KSYKT", 3);
    HRESULT hr = s.cur->MoveFirst();
    if (FAILED(hr)) {  // an empty table gets its row
      s.Close();
      return core::Fail(-10265, hr);
    }
    s.cur->row = *sys;
    s.cur->Update();
    s.cur->Close();
  } catch (const _com_error& e) {
    s.Close();
    return FailCom(-10265, e, __LINE__);
  }
  return 0;
}

bool _CSysUser::MakeStoredRow(const StKRYSINFO& in, StKRYSINFO* out) {
  StKRYSINFO& row = *out;
  if (strnlen(in.Password, sizeof in.Password) >= sizeof in.Password) return false;
  std::memcpy(row.UserId, in.UserId, sizeof row.UserId);
  std::memset(row.Password, 0, sizeof row.Password);
  std::string stored = corepw::IsHashed(in.Password, sizeof in.Password - 1)
                           ? std::string(in.Password, corepw::kWidth)
                           : corepw::Hash(in.Password);
  std::memcpy(row.Password, stored.data(), stored.size());
  std::memcpy(row.FullName, in.FullName, sizeof row.FullName);
  std::memcpy(row.Remarks, in.Remarks, sizeof row.Remarks);
  row.KanrisyaKengen = in.KanrisyaKengen;
  row.CurrentKaisyaNo = in.CurrentKaisyaNo;
  row.MyNumUser = in.MyNumUser;
  return true;
}

int _CSysUser::CheckPassword(const StKRYSINFO* user, const char* typed) {
  if (!user || !typed) return 0;
  return corepw::Matches(user->Password, corepw::kWidth, typed) ? 1 : 0;
}
