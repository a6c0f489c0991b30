// DbAdminHost and SvcRunner on behalf of the login chain.
#include "SmoAcsHpr.h"

#include <cstring>
#include <string>

#include "DbAdminHost.h"
#include "com/comdef.h"
#include "win/errors.h"
#include "win/kernel.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/cstring.h"
#include "win/wnd.h"

// Checks logins, adds them and gets a stopped database service running, partly through the
// DbAdminHost COM object and partly through the external program SvcRunner.exe. CreateAccessObject
// has to succeed first, since the login and service checks and AddLogin return 0 without m_host;
// RunServiceTool does not use it. CheckSourceLogin wraps CheckLogin in read-only mode, and
// CheckService turns to RunServiceTool once the user agrees.
ClSmoAcsHpr::ClSmoAcsHpr() { CoInitialize(nullptr); }

ClSmoAcsHpr::~ClSmoAcsHpr() {
  // The host is released before CoUninitialize, which may unload the library its code lives in.
  if (m_host) m_host->Release();
  CoUninitialize();
}

int ClSmoAcsHpr::CreateAccessObject() {
  if (m_host) return 1;
  HRESULT hr = CoCreateInstance(CLSID_DbAdminHost, nullptr, CLSCTX_INPROC_SERVER, IDbAdminHost::iid,
                                reinterpret_cast<void**>(&m_host));
  if (FAILED(hr)) m_host = nullptr;
  return m_host ? 1 : 0;
}

int ClSmoAcsHpr::CheckLogin(const char* server, const char* login, const char* password) {
  if (!m_host) return 0;
  _bstr_t s(server ? server : ""), l(login ? login : ""), p(password ? password : "");
  if (FAILED(m_host->put_ServerName(s.GetBSTR())) || FAILED(m_host->put_LoginName(l.GetBSTR())) ||
      FAILED(m_host->put_Password(p.GetBSTR())))
    return 0;
  BSTR r = nullptr;
  HRESULT hr = m_host->Connect(&r);
  SysFreeString(r);
  // A refused login is an ordinary answer here, so its error text is taken and dropped.
  wpcom::TakeErrorText();
  return SUCCEEDED(hr) ? 1 : 0;
}

int ClSmoAcsHpr::CheckSourceLogin(const char* server, const char* login, const char* password) {
  if (!m_host || FAILED(m_host->put_ReadOnly(1))) return 0;
  int r = CheckLogin(server, login, password);
  // Switched back whatever the login gave, because later CheckLogin calls use the same host
  // object.
  m_host->put_ReadOnly(0);
  return r;
}

int ClSmoAcsHpr::CheckService(const char* server, const char* edition) {
  if (!m_host || !server) return 0;
  // The service is named by what follows the last backslash: HOST\PAY gives PAY, and a name
  // without one is used whole.
  const char* slash = std::strrchr(server, '\\');
  _bstr_t service(slash ? slash + 1 : server);
  int state = 1;
  if (FAILED(m_host->put_ServiceName(service.GetBSTR())) || FAILED(m_host->get_ServiceState(&state))) {
    wpcom::TakeErrorText();
    return 0;
  }
  // Only -1 and 0 lead to the question below; -1 then asks the tool for a start, 0 for a restart.
  if (state != -1 && state != 0) return 1;
  CString text;
  text.Format("%sの起動に失敗しました。\n%sの起動処理を再開します。\n他のTevarin製品を起動している場合は一旦終了してください。\n\n終了したことを確認して「はい」を押下してください。よろしいですか？",
              "Wagemont", "Wagemont");
  // A declined start leaves the service down: that is no success.
  m_declined = false;
  if (MessageBox(nullptr, text.GetString(), "Wagemont", MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND) != IDYES) {
    m_declined = true;
    return 0;
  }
  return RunServiceTool("sql", state == -1 ? "start" : "restart", server, edition) == 1 ? 1 : 0;
}

int ClSmoAcsHpr::AddLogin(const char* login, const char* password) {
  if (!m_host) return 0;
  _bstr_t l(login ? login : ""), p(password ? password : "");
  int r = 0;
  if (FAILED(m_host->put_NewLoginName(l.GetBSTR())) || FAILED(m_host->put_NewLoginPassword(p.GetBSTR())) ||
      FAILED(m_host->AddLogin(&r))) {
    wpcom::TakeErrorText();
    return 0;
  }
  return 1;
}

namespace {
// Arguments go to the program as one quoted word each; a quote inside one
// would split it, so such a value is refused.
bool Quotable(const char* s) { return s && !std::strchr(s, '"'); }
}  // namespace

int ClSmoAcsHpr::RunServiceTool(const char* word, const char* action, const char* server, const char* edition) {
  if (!Quotable(word) || !Quotable(action) || !Quotable(server)) return 0;
  char key[128];
  std::snprintf(key, sizeof key, "SOFTWARE\\Tevarin\\%s%d\\Registration",
                edition && std::strcmp(edition, "RVN") == 0 ? "RVN" : "KVR", 25);
  HKEY h = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &h) != 0) return 0;
  char folder[261] = {};
  // One byte less than the zeroed buffer is offered, so the folder ends in NUL even if the
  // registry value has none.
  DWORD type = 0, size = 260;
  LONG rc = RegQueryValueEx(h, "InstallFolder", nullptr, &type, reinterpret_cast<LPBYTE>(folder), &size);
  RegCloseKey(h);
  if (rc != 0) return 0;
  std::string f(folder);
  size_t b = f.find_first_not_of(" \t\r\n"), e = f.find_last_not_of(" \t\r\n");
  // A value of blanks alone gives npos, for which substr would throw; it becomes empty and is
  // refused next.
  f = b == std::string::npos ? std::string() : f.substr(b, e - b + 1);
  if (f.empty()) return 0;
  if (f.back() != '\\') f += '\\';
  f += "SvcRunner.exe";
  std::string params = std::string("\"") + word + "\" \"" + action + "\" \"" + server + "\"";
  SHELLEXECUTEINFO sei{};
  sei.cbSize = sizeof sei;
  sei.fMask = 0x40;  // keep the process handle
  sei.lpVerb = "open";
  sei.lpFile = f.c_str();
  sei.lpParameters = params.c_str();
  sei.nShow = 1;
  if (!ShellExecuteEx(&sei) || !sei.hProcess) return 0;
  // Blocks without a time limit until the tool has exited.
  WaitForSingleObject(sei.hProcess, INFINITE);
  CloseHandle(sei.hProcess);
  return 1;
}
