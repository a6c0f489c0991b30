// _CSysDB: instance, login chain, master connection and database names.
#include "_CSysDB.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ClConvSQ.h"
#include "CoreSettings.h"
#include "Guard.h"
#include "SQLDMO.h"
#include "SmoAcsHpr.h"
#include "SrvChooser.h"
#include "db/zamdb.h"
#include "win/clock.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/wnd.h"

namespace {

const char kSysDBProduct[] = "Wagemont";
const char kEdition[] = "KVR";

std::string ConnText(const char* server, const char* catalog, const char* login, const char* password,
                     bool trusted = false) {
  std::string s = "Provider=SQLOLEDB;Data Source=" + ClConvSQ::ConnValue(server) + ";Initial Catalog=" + catalog +
                  (trusted ? ";Trusted_Connection=No" : "") + ";uid=" + ClConvSQ::ConnValue(login) +
                  ";pwd=" + ClConvSQ::ConnValue(password) + ";";
  return s;
}

bool Transitional(long s) { return s >= 4 && s <= 7; }

// Reads the status until it is settled; a bounded number of reads.
HRESULT SettledStatus(IWSQLDMOServer* s, long* status) {
  HRESULT hr = S_OK;
  for (int i = 0; i < 600; ++i) {
    hr = s->get_Status(status);
    if (FAILED(hr) || !Transitional(*status)) return hr;
    corehook::Sleep(100);
  }
  return hr;
}

void CopyName(char* dst, const char* src, size_t cap) {
  std::snprintf(dst, cap, "%s", src ? src : "");
}

BSTR MakeBstr(const char* s) { return _bstr_t(s).Detach(); }

}  // namespace

_CSysDB::_CSysDB() { std::strcpy(m_server, "(local)"); }

_CSysDB::~_CSysDB() = default;

long _CSysDB::SQLLoginServer(IZAMDatabase* db, long waitMs, const char* server, const char* login,
                             const char* password) {
  long result = -1;
  if (!db) return result;
  std::string text = ConnText(server, "master", login, password, true);
  _bstr_t b(text.c_str());
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(waitMs > 0 ? waitMs : 0);
  while (result < 0) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (result != -1 && GetTickCount64() >= end) break;
    HRESULT hr = db->raw_Open(b.GetBSTR());
    wpcom::TakeErrorText();
    result = hr;
    if (SUCCEEDED(hr)) break;
    db->raw_Close();
    if (GetTickCount64() >= end) break;
    corehook::Sleep(50);
  }
  return result;
}

long _CSysDB::SQLStartService(void* dmo, const char* server) {
  auto* s = static_cast<IWSQLDMOServer*>(dmo);
  _bstr_t name(server ? server : "");
  long st = 0;
  if (FAILED(s->put_Name(name.GetBSTR())) || FAILED(SettledStatus(s, &st))) return 0;
  if (st == 1 || st == 0) return 0;
  if (st != 2 && st != 3) return 1;
  if (st == 2 && FAILED(s->Continue())) return 0;
  if (st == 3 && FAILED(s->Start(VARIANT_FALSE, name.GetBSTR(), nullptr, nullptr))) return 0;
  long elapsed = 0;
  HRESULT hr = s->get_Status(&st);
  while (SUCCEEDED(hr) && st != 1) {
    corehook::Sleep(1000);
    elapsed += 1000;
    if (elapsed > 20000) return 0;
    hr = s->get_Status(&st);
  }
  wpcom::TakeErrorText();
  return SUCCEEDED(hr) ? 1 : 0;
}

long _CSysDB::StartServer(long, const char* server, const char* login, const char* password) {
  char srv[261], pwd[129];
  CopyName(srv, server, sizeof srv);
  CopyName(pwd, password, sizeof pwd);
  ClSmoAcsHpr helper;
  bool host = helper.CreateAccessObject() == 1;
  IWSQLDMOServer* dmo = nullptr;
  IZAMDatabasePtr conn;
  if (!host) {
    if (SUCCEEDED(CoCreateInstance(CLSID_SQLDMOServer, nullptr, CLSCTX_INPROC_SERVER, IWSQLDMOServer::iid,
                                   reinterpret_cast<void**>(&dmo)))) {
      if (FAILED(conn.CreateInstance(CLSID_ZAMDatabase))) {
        dmo->Release();
        dmo = nullptr;
      }
    } else {
      dmo = nullptr;
    }
  }
  auto release = [&] {
    if (dmo) dmo->Release();
    dmo = nullptr;
    if (conn) conn->raw_Close();
    conn = nullptr;
  };
  long lastHr = 0;
  auto attempt = [&](const char* l, const char* p) -> bool {
    if (host) return helper.CheckLogin(server, l, p) == 1;
    if (dmo && conn) {
      conn->raw_Close();
      lastHr = SQLLoginServer(conn, 1000, srv, l, p);
      return lastHr >= 0;
    }
    return false;
  };
  bool ok = false;
  if (host) {
    ok = attempt(login, password) || attempt("sa", coreset::AdminFallbackPassword(0).c_str());
    if (!ok) {
      int svc = helper.CheckService(server, kEdition);
      if (svc == 0 && !helper.Declined()) {
        corehook::Sleep(5000);
        int answer = MessageBox(nullptr,
                                "Wagemontの起動に失敗しました。\r\nWagemontの起動処理を再開します。\r\n他のTevarin製品を起動"
                                "している場合は一旦終了してください。\r\n\r\n終了したことを確認して「はい」を押下してください"
                                "。よろしいですか？",
                                kSysDBProduct, MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND);
        if (answer == IDYES) helper.RunServiceTool("sql", "start", server, kEdition);
      }
      corehook::Sleep(5000);
      ok = attempt(login, password);
    }
  } else if (dmo && conn) {
    ok = attempt(login, password);
    if (!ok && lastHr == E_FAIL) {
      SQLStartService(dmo, srv);
      ok = attempt(login, password);
    }
  }
  if (!ok && (host || (dmo && conn))) {
    ok = attempt(coreset::kProductLogin, coreset::ProductPassword().c_str());
    for (int i = 0; !ok && i < 3; ++i) ok = attempt("sa", coreset::AdminFallbackPassword(i).c_str());
  }
  while (!ok) {
    int r = Dll_DispSrvChooser(0, kSysDBProduct, srv, pwd);
    if (r == 1) {
      ok = host ? helper.CheckLogin(server, "sa", pwd) == 1 : attempt("sa", pwd);
    } else if (r == 2) {
      release();
      return 10600;
    } else if (r < 0) {
      release();
      return core::Fail(-10103, static_cast<HRESULT>(r));
    }
  }
  // The product's own login is made only when its password is set: an
  // administrator login without a password would open the instance to
  // anyone. The caller's login keeps the rights it has.
  std::string product = coreset::ProductPassword();
  if (!product.empty()) {
    try {
      if (host) helper.AddLogin(coreset::kProductLogin, product.c_str());
      else if (conn) AddLogin(conn, srv, coreset::kProductLogin, product.c_str());
    } catch (const _com_error&) {
    }
  }
  ClMsgMgr::Instance()->SetDtlMsg("");
  release();
  return 0;
}

long _CSysDB::ShutdownServer(long flags, const char* server, const char*, const char*) {
  IWSQLDMOServer* s = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_SQLDMOServer, nullptr, CLSCTX_INPROC_SERVER, IWSQLDMOServer::iid,
                                reinterpret_cast<void**>(&s));
  if (FAILED(hr)) return core::Fail(-10104, hr);
  struct Rel {
    IWSQLDMOServer* p;
    ~Rel() { p->Release(); }
  } rel{s};
  _bstr_t name(server ? server : "");
  long cur = 0;
  if (FAILED(hr = s->put_Name(name.GetBSTR())) || FAILED(hr = SettledStatus(s, &cur))) {
    wpcom::TakeErrorText();
    return core::Fail(-10104, hr);
  }
  long target = (flags & 2) ? m_savedState : 3;
  // An unknown state is no proof that the service reached its target.
  if (cur == target || cur == 0 || target == 0) return core::Fail(-10104, "SQL Serverのサービスの状態が不明です。");
  hr = S_OK;
  if (target == 3 && (cur == 2 || cur == 1)) hr = s->Stop();
  else if (target == 2 && cur == 1) hr = s->Pause();
  else if (target == 1 && cur == 2) hr = s->Continue();
  else if (target == 1 && cur == 3) hr = s->Start(VARIANT_FALSE, name.GetBSTR(), nullptr, nullptr);
  if (FAILED(hr)) {
    std::string d = wpcom::TakeErrorText();
    return d.empty() ? core::Fail(-10104, hr) : core::Fail(-10104, d.c_str());
  }
  long elapsed = 0;
  hr = s->get_Status(&cur);
  while (FAILED(hr) || cur != target) {
    corehook::Sleep(1000);
    elapsed += 1000;
    if (elapsed > 60000) return core::Fail(-10104, hr);
    hr = s->get_Status(&cur);
  }
  return 0;
}

std::string _CSysDB::AdminPassword() { return coreset::AdminOwnPassword(); }

long _CSysDB::Open(const char* server, const char* login, const char* password) {
  std::string text = server && login && password
                         ? ConnText(server, "master", login, password)
                         : ConnText(m_server, "master", "sa", coreset::AdminOwnPassword().c_str());
  IZAMDatabase* db = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMDatabase, nullptr, CLSCTX_INPROC_SERVER, IZAMDatabase::iid,
                                reinterpret_cast<void**>(&db));
  if (FAILED(hr)) return core::Fail(-10105, hr);
  try {
    db->Open(_bstr_t(text.c_str()));
  } catch (const _com_error& e) {
    db->Release();
    m_db = nullptr;
    return core::Fail(-10105, e);
  }
  m_db = db;
  return 0;
}

long _CSysDB::Close() {
  if (m_db) {
    m_db->Close();
    m_db->Release();
    m_db = nullptr;
  }
  return 0;
}

long _CSysDB::Check(const char* name, long* exists) {
  if (!m_db) return core::Fail(-10106, core::kWrongOrder);
  if (!name || !exists) return core::Fail(-10106, "不正なパラメーターが渡されました。");
  *exists = 0;
  std::string sql = "select count(*) from sysdatabases where name = '" + ClConvSQ::Quoted(name) + "'";
  ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
  int32_t n = 0;
  try {
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    m_db->OpenRecordset(_bstr_t(sql.c_str()), 4, 0, &rs, b, 1, 8, &rows);
    if (rs) {
      IZAMRecordsetPtr hold(rs, false);
      rs->MoveNext(&n);
      rs->Close();
    }
  } catch (const _com_error& e) {
    return core::Fail(-10106, e);
  }
  *exists = n == 1 ? 1 : 0;
  return 0;
}

long _CSysDB::GetDBFilePath(const char* name, char* path) {
  if (!m_db) return core::Fail(-10106, core::kWrongOrder);
  if (!name || !path) return core::Fail(-10106, "不正なパラメーターが渡されました。");
  path[0] = '\0';
  std::string sql = "select filename from sysdatabases where name = '" + ClConvSQ::Quoted(name) + "'";
  ZAMBINDINFO b[] = {{0, DBTYPE_STR, 261}};
  char buf[261] = {};
  try {
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    m_db->OpenRecordset(_bstr_t(sql.c_str()), 4, 0, &rs, b, 1, 8, &rows);
    if (rs) {
      IZAMRecordsetPtr hold(rs, false);
      if (rs->MoveNext(buf) == S_OK) std::snprintf(path, 261, "%s", buf);
      rs->Close();
    }
  } catch (const _com_error& e) {
    return core::Fail(-10106, e);
  }
  return 0;
}

long _CSysDB::GetFileSize(const char* name, uint64_t* size) {
  if (!size) return -1;
  char path[261];
  if (GetDBFilePath(name, path) != 0 || !path[0]) return -1;
  struct stat st;
  if (::stat(wp::ToHostPath(path).c_str(), &st) != 0) return -1;
  *size += static_cast<uint64_t>(st.st_size);
  char drive[8], dir[261], fname[261], ext[64];
  _splitpath(path, drive, dir, fname, ext);
  std::string log = std::string(drive) + dir + fname + ".Ldf";
  if (::stat(wp::ToHostPath(log).c_str(), &st) != 0) return -1;
  *size += static_cast<uint64_t>(st.st_size);
  return 0;
}

long _CSysDB::GetDBName(long number, long backupFlag, char* name) {
  if (!name || number < -1) return -10007;
  char buf[64];
  if (number == -1) std::snprintf(buf, sizeof buf, "master");
  else if (number == 0) backupFlag ? std::snprintf(buf, sizeof buf, "%sBKUP", "KWENMNGDB")
                                   : std::snprintf(buf, sizeof buf, "%s", m_mngName);
  else backupFlag ? std::snprintf(buf, sizeof buf, "%sBKUP%03d", "KWENSRVDB", static_cast<int>(number))
                  : std::snprintf(buf, sizeof buf, "%s%03d", m_srvName, static_cast<int>(number));
  std::memcpy(name, buf, 30);
  name[30] = '\0';
  return 0;
}

void _CSysDB::get_MngDBName(BSTR* out) const { *out = MakeBstr(m_mngName); }
void _CSysDB::get_SrvDBName(BSTR* out) const { *out = MakeBstr(m_srvName); }
void _CSysDB::GetServerName(BSTR* out) const { *out = MakeBstr(m_server); }
void _CSysDB::PutMngDBName(const char* name) { CopyName(m_mngName, name, sizeof m_mngName); }
void _CSysDB::PutSrvDBName(const char* name) { CopyName(m_srvName, name, sizeof m_srvName); }

long _CSysDB::AddLogin(IZAMDatabase* db, const char*, const char* login, const char* password) {
  if (!db || !ClConvSQ::IsValidName(login)) return core::Fail(-10117, "不正なパラメーターが渡されました。");
  std::string a = "sp_addlogin '" + ClConvSQ::Quoted(login) + "', '" + ClConvSQ::Quoted(password) + "'";
  std::string b = "sp_addsrvrolemember '" + ClConvSQ::Quoted(login) + "', 'sysadmin'";
  try {
    db->Execute(_bstr_t(a.c_str()));
    db->Execute(_bstr_t(b.c_str()));
  } catch (const _com_error& e) {
    return core::Fail(-10117, e);
  }
  return 0;
}

long _CSysDB::DispChangeSrvChooser(char* server) {
  char scratch[129] = {};
  int r = Dll_DispSrvChooser(2, kSysDBProduct, server, scratch);
  if (r == 2) return 10600;
  if (r < 0) return core::Fail(-10118, static_cast<HRESULT>(r));
  return 0;
}

long _CSysDB::OwnConnection(const char* catalog, IZAMDatabase** out) {
  *out = nullptr;
  IZAMDatabase* db = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ZAMDatabase, nullptr, CLSCTX_INPROC_SERVER, IZAMDatabase::iid,
                                reinterpret_cast<void**>(&db));
  if (FAILED(hr)) return hr;
  std::string text = ConnText(m_server, catalog, "sa", coreset::AdminOwnPassword().c_str());
  hr = db->raw_Open(_bstr_t(text.c_str()).GetBSTR());
  if (FAILED(hr)) {
    std::string d = wpcom::TakeErrorText();
    db->Release();
    wpcom::SetErrorText(d);
    return hr;
  }
  *out = db;
  return 0;
}
