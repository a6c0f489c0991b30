// DbAdminHost: checks a login on an instance, reports the service state and
// creates logins. Failures are returned as HRESULTs with the description
// left for the wrapper (wpcom::SetErrorText).
#pragma once

#include "com/com.h"

struct IDbAdminHost : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{E2FEF1FA-B94C-3DFD-A9F2-AF916B061CD8}");
  virtual HRESULT put_ServerName(BSTR v) = 0;
  virtual HRESULT put_LoginName(BSTR v) = 0;
  virtual HRESULT put_Password(BSTR v) = 0;
  virtual HRESULT put_ServiceName(BSTR v) = 0;
  virtual HRESULT put_NewLoginName(BSTR v) = 0;
  virtual HRESULT put_NewLoginPassword(BSTR v) = 0;
  // Fails when the server cannot be reached with the login and password.
  virtual HRESULT Connect(BSTR* result) = 0;
  // -1 must be started, 0 must be restarted, anything else: it runs.
  virtual HRESULT get_ServiceState(int* state) = 0;
  // Creates the new login with its password, connected with the login.
  virtual HRESULT AddLogin(int* result) = 0;
  // A connection test that makes and writes nothing on the instance (an
  // older installation's, read only).
  virtual HRESULT put_ReadOnly(int readOnly) = 0;

 protected:
  ~IDbAdminHost() = default;
};

inline constexpr CLSID CLSID_DbAdminHost = wpcom::MakeGuid("{C29908A7-67FD-3740-8BAB-99534993ACF0}");

namespace dbadminhost {
bool RegisterClasses();
inline const bool kClassesRegistered = RegisterClasses();
}  // namespace dbadminhost
