// The worker's way to an older installation's server: the login chain on
// read-only connections, the existence test of a database and the opening
// of the source management databases. No password reaches a detail text,
// a log or a connection text other than as its quoted value.
#include <cstdio>
#include <cstring>
#include <string>

#include "CCorvelConfigManager.h"
#include "ClCSBridgeMgr.h"
#include "ClConvSQ.h"
#include "ClDataConvertProc.h"
#include "ClEnvMgr.h"
#include "ClMsgMgr.h"
#include "CoreSettings.h"
#include "SQLDMO.h"
#include "SmoAcsHpr.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/clock.h"
#include "win/errors.h"
#include "win/wnd.h"
#include "wlib/conv.h"

namespace {
void ConvConnectRealSleep(unsigned int ms) { ::Sleep(ms); }

// Every source is opened read only: the component then writes nothing in
// the older instance and makes nothing there.
std::string ConvConnectText(const char* server, const char* catalog, const char* login, const char* password) {
  return "Provider=SQLOLEDB;Data Source=" + ClConvSQ::ConnValue(server) +
         ";Initial Catalog=" + ClConvSQ::ConnValue(catalog) + ";uid=" + ClConvSQ::ConnValue(login) +
         ";pwd=" + ClConvSQ::ConnValue(password) + ";ApplicationIntent=ReadOnly;";
}

constexpr const char kConvConnectRestart[] =
    "Wagemontの起動に失敗しました。\r\nWagemontの起動処理を再開します。\r\n他のTevarin製品を起動している場合は一旦終了して"
    "ください。\r\n\r\n終了したことを確認して「はい」を押下してください。よろしいですか？";
}  // namespace

namespace convhook {
void (*Sleep)(unsigned int ms) = ConvConnectRealSleep;
}  // namespace convhook

HRESULT ClDataConvertProc::OpenDatabase(IZAMDatabase** db, const char* connection) {
  if (!db || !*db || !connection) return E_POINTER;
  try {
    (*db)->Open(_bstr_t(connection));
  } catch (const _com_error& e) {
    (*db)->raw_Close();
    wpcom::TakeErrorText();
    return e.Error();
  }
  return S_OK;
}

HRESULT ClDataConvertProc::OpenWithLogins(IZAMDatabase** db, const char* server, const char* catalog) {
  if (!db) return E_POINTER;
  CloseSrvConnection(db, 0);
  HRESULT hr = CoCreateInstance(CLSID_ZAMDatabase, nullptr, CLSCTX_INPROC_SERVER, IZAMDatabase::iid,
                                reinterpret_cast<void**>(db));
  if (FAILED(hr) || !*db) {
    *db = nullptr;
    ClMsgMgr::Instance()->SetDtlMsg(FAILED(hr) ? hr : E_FAIL);
    return FAILED(hr) ? hr : E_FAIL;
  }
  const std::string product = coreset::ProductPassword();
  const std::string admin1 = coreset::AdminFallbackPassword(1), admin2 = coreset::AdminFallbackPassword(2);
  const char* const logins[4][2] = {{m_login, m_password},
                                    {coreset::kProductLogin, product.c_str()},
                                    {"sa", admin1.c_str()},
                                    {"sa", admin2.c_str()}};
  for (const auto& login : logins) {
    std::string text = ConvConnectText(server ? server : "", catalog ? catalog : "", login[0], login[1]);
    hr = OpenDatabase(db, text.c_str());
    std::fill(text.begin(), text.end(), '\0');
    if (SUCCEEDED(hr)) return hr;
  }
  (*db)->Release();
  *db = nullptr;
  ClMsgMgr::Instance()->SetDtlMsg(hr);
  return hr;
}

HRESULT ClDataConvertProc::ConnectMaster(IZAMDatabase** db, const char* server) {
  if (!db) return -10007;
  const ULONGLONG start = GetTickCount64();
  HRESULT hr;
  do {
    hr = OpenWithLogins(db, server, "master");
  } while (FAILED(hr) && GetTickCount64() - start <= 1000);
  return hr;
}

long ClDataConvertProc::QueryDBExists(IZAMDatabase** db, const char* name, int* exists) {
  if (!db || !*db || !name || !exists) return -10007;
  *exists = 0;
  CString quoted;
  CConv().SingleQuartForm(quoted, name);
  std::string sql = std::string("select count(*) from sysdatabases where name = '") + quoted.GetString() + "'";
  ZAMBINDINFO bind[1] = {{0, DBTYPE_I4, 4}};
  IZAMRecordset* rs = nullptr;
  long rows = 0;
  HRESULT hr = (*db)->raw_OpenRecordset(_bstr_t(sql.c_str()).GetBSTR(), 1, 0, &rs, bind, 1, 8, &rows);
  if (FAILED(hr)) {
    wpcom::TakeErrorText();
    ClMsgMgr::Instance()->SetDtlMsg(hr);
    return -10106;
  }
  if (!rs) return 0;
  uint32_t count = 0;
  hr = rs->raw_MoveNext(&count);
  rs->raw_Close();
  rs->Release();
  if (FAILED(hr)) {
    wpcom::TakeErrorText();
    ClMsgMgr::Instance()->SetDtlMsg(hr);
    return -10106;
  }
  if (hr == S_OK && count == 1) *exists = 1;
  return 0;
}

int ClDataConvertProc::StartServerByDmo(void* dmov, const char* server) {
  auto* dmo = static_cast<IWSQLDMOServer*>(dmov);
  if (!dmo) return 0;
  _bstr_t name(server ? server : "");
  if (FAILED(dmo->put_Name(name.GetBSTR()))) return 0;
  long st = 0;
  auto settle = [&]() {
    for (int i = 0;; ++i) {
      if (FAILED(dmo->get_Status(&st))) return false;
      if (st < 4 || st > 7) return true;
      if (i >= 200) return false;
      convhook::Sleep(100);
    }
  };
  if (!settle()) return 0;
  if (st == 1) return 1;
  if (st == 0) return 0;
  if (st == 3 && FAILED(dmo->Start(VARIANT_FALSE, name.GetBSTR(), nullptr, nullptr))) return 0;
  if (st == 2 && FAILED(dmo->Continue())) return 0;
  for (int i = 0; i < 200; ++i) {
    if (SUCCEEDED(dmo->get_Status(&st)) && st == 1) return 1;
    convhook::Sleep(100);
  }
  return 0;
}

int ClDataConvertProc::CheckDBExists(const char* server, const char* name, int* exists) {
  if (!server || !name || !exists) return 0;
  IZAMDatabase* master = nullptr;
  IWSQLDMOServer* dmo = nullptr;
  ClSmoAcsHpr helper;
  HRESULT r;
  if (helper.CreateAccessObject() == 1) {
    r = ConnectMaster(&master, server);
    if (FAILED(r) && r != E_FAIL && r != DB_E_ERRORSOCCURRED) return 0;
    if (r == E_FAIL) {
      if (helper.CheckSourceLogin(server, m_login, m_password) != 1) {
        const CString folder = CCorvelConfigManager::GetFolder();
        // A start the user declined is not asked for again.
        if (helper.CheckService(server, folder.GetString()) != 1 && !helper.Declined()) {
          convhook::Sleep(5000);
          int answer = MessageBox(nullptr, kConvConnectRestart, "Wagemont", 0x10044);
          ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, kConvConnectRestart);
          if (answer == IDYES) helper.RunServiceTool("sql", "start", server, folder.GetString());
        }
        if (helper.CheckSourceLogin(server, m_login, m_password) != 1) return 0;
      }
      convhook::Sleep(1000);
      r = ConnectMaster(&master, server);
    }
    if (r == DB_E_ERRORSOCCURRED) return 0;
  } else if (FAILED(CoCreateInstance(CLSID_SQLDMOServer, nullptr, CLSCTX_INPROC_SERVER, IWSQLDMOServer::iid,
                                     reinterpret_cast<void**>(&dmo))) ||
             !dmo) {
    dmo = nullptr;
    r = ConnectMaster(&master, server);
    if (FAILED(r) && r != E_FAIL && r != DB_E_ERRORSOCCURRED) return 0;
    if (r == E_FAIL) {
      convhook::Sleep(1000);
      r = ConnectMaster(&master, server);
    }
    if (r == DB_E_ERRORSOCCURRED) return 0;
  } else {
    r = ConnectMaster(&master, server);
    if (FAILED(r) && r != E_FAIL && r != DB_E_ERRORSOCCURRED) {
      dmo->Release();
      return 0;
    }
    if (r == E_FAIL) {
      if (StartServerByDmo(dmo, server) == 0) {
        dmo->Release();
        return 0;
      }
      convhook::Sleep(1000);
      r = ConnectMaster(&master, server);
    }
    if (r == DB_E_ERRORSOCCURRED) {
      dmo->Release();
      return 0;
    }
  }
  if (!master || FAILED(r)) {
    if (dmo) dmo->Release();
    CloseSrvConnection(&master, 0);
    return 0;
  }
  long q = QueryDBExists(&master, name, exists);
  if (dmo) dmo->Release();
  CloseSrvConnection(&master, 0);
  return q == 0 ? 1 : 0;
}

long ClDataConvertProc::OpenSrvConnection(IZAMDatabase** db, const char* server, const char* catalog) {
  if (!db) return -10007;
  // A catalogue name reaches "USE" only as a name, never as statement text.
  if (!catalog || !ClConvSQ::IsValidName(catalog)) {
    CloseSrvConnection(db, 0);
    ClMsgMgr::Instance()->SetDtlMsg("不正なデータベース名です。");
    return -10152;
  }
  HRESULT hr = OpenWithLogins(db, server, catalog);
  if (FAILED(hr)) return -10152;
  std::string use = "USE [" + ClConvSQ::Bracketed(catalog) + "]";
  hr = (*db)->raw_Execute(_bstr_t(use.c_str()).GetBSTR(), 0, 0);
  if (SUCCEEDED(hr)) return 0;
  wpcom::TakeErrorText();
  CloseSrvConnection(db, 0);
  ClMsgMgr::Instance()->SetDtlMsg(hr);
  return -10152;
}

void ClDataConvertProc::CloseSrvConnection(IZAMDatabase** db, int toMaster) {
  if (!db || !*db) return;
  if (toMaster == 1) (*db)->raw_Execute(_bstr_t("use master").GetBSTR(), 0, 0);
  wpcom::TakeErrorText();
  (*db)->raw_Close();
  (*db)->Release();
  *db = nullptr;
}

long ClDataConvertProc::OpenSourceMngDBs(int payrollFound, int personnelFound, int mode, long code) {
  char name[64] = {};
  if (mode == 1) {
    std::snprintf(name, sizeof name, "%sBKUP", "KWENMNGDB");
    char server[257] = {};
    ClEnvMgr::Instance()->GetSQLServer(server);
    std::memcpy(m_zamServer, server, sizeof m_zamServer);
  } else {
    SourceMngDBName(code, name, sizeof name);
  }
  if (payrollFound == 1)
    if (long r = OpenSrvConnection(&m_zamMngDB, m_zamServer, name)) return r;
  if (personnelFound == 1)
    if (long r = OpenSrvConnection(&m_qelMngDB, m_qelServer, "KQELMNGDB")) return r;
  return 0;
}
