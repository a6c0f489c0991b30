// DbAdminHost over the database component: a login is checked by opening a
// master connection with it; the embedded instance always runs; a login is
// added with sp_addlogin on a connection of the given login.
#include "DbAdminHost.h"

#include <string>

#include "com/comdef.h"
#include "com/object.h"
#include "db/sqltext.h"
#include "db/zamdb.h"

namespace {

std::string Narrow(BSTR b) { return b ? std::string(static_cast<const char*>(_bstr_t(b, true))) : std::string(); }

class Host final : public wpcom::Object<Host, IDbAdminHost> {
 public:
  HRESULT put_ServerName(BSTR v) override { return Set(&server_, v); }
  HRESULT put_LoginName(BSTR v) override { return Set(&login_, v); }
  HRESULT put_Password(BSTR v) override { return Set(&password_, v); }
  HRESULT put_ServiceName(BSTR v) override { return Set(&service_, v); }
  HRESULT put_NewLoginName(BSTR v) override { return Set(&newLogin_, v); }
  HRESULT put_NewLoginPassword(BSTR v) override { return Set(&newPassword_, v); }
  HRESULT put_ReadOnly(int readOnly) override {
    readOnly_ = readOnly != 0;
    return S_OK;
  }

  HRESULT Connect(BSTR* result) override {
    IZAMDatabasePtr db;
    HRESULT hr = Open(db);
    if (FAILED(hr)) return hr;
    db->raw_Close();
    if (result) *result = SysAllocString(u"OK");
    return S_OK;
  }
  HRESULT get_ServiceState(int* state) override {
    if (!state) return E_POINTER;
    *state = 1;
    return S_OK;
  }
  HRESULT AddLogin(int* result) override {
    if (newLogin_.empty()) {
      wpcom::SetErrorText("no login name was given");
      return E_INVALIDARG;
    }
    IZAMDatabasePtr db;
    HRESULT hr = Open(db);
    if (FAILED(hr)) return hr;
    std::string sql = "sp_addlogin " + wpdb::SqlLiteral(newLogin_.c_str()) + ", " + wpdb::SqlLiteral(newPassword_.c_str());
    hr = db->raw_Execute(_bstr_t(sql.c_str()).GetBSTR(), 0, 0);
    std::string keep = FAILED(hr) ? wpcom::TakeErrorText() : std::string();
    db->raw_Close();
    if (FAILED(hr)) {
      wpcom::SetErrorText(keep);
      return hr;
    }
    if (result) *result = 1;
    return S_OK;
  }

 private:
  static HRESULT Set(std::string* field, BSTR v) {
    *field = Narrow(v);
    return S_OK;
  }
  HRESULT Open(IZAMDatabasePtr& db) {
    HRESULT hr = db.CreateInstance(CLSID_ZAMDatabase);
    if (FAILED(hr)) return hr;
    std::string text = "Provider=SQLOLEDB;Data Source=" + wpdb::ConnValue(server_) +
                       ";Initial Catalog=master;uid=" + wpdb::ConnValue(login_) +
                       ";pwd=" + wpdb::ConnValue(password_) + ";" + (readOnly_ ? "ApplicationIntent=ReadOnly;" : "");
    return db->raw_Open(_bstr_t(text.c_str()).GetBSTR());
  }
  std::string server_, login_, password_, service_, newLogin_, newPassword_;
  bool readOnly_ = false;
};

}  // namespace

namespace dbadminhost {
bool RegisterClasses() { return wpcom::RegisterFactory(CLSID_DbAdminHost, wpcom::Create<Host>); }
}  // namespace dbadminhost
