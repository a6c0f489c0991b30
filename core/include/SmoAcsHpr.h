// ClSmoAcsHpr: the helper around DbAdminHost (login check, service state,
// new logins) and the SvcRunner program. Lives on the caller's stack for
// one operation; every failure is the result 0.
#pragma once

struct IDbAdminHost;

class ClSmoAcsHpr {
 public:
  ClSmoAcsHpr();
  virtual ~ClSmoAcsHpr();
  ClSmoAcsHpr(const ClSmoAcsHpr&) = delete;
  ClSmoAcsHpr& operator=(const ClSmoAcsHpr&) = delete;

  int CreateAccessObject();
  int CheckLogin(const char* server, const char* login, const char* password);
  // The same test on an older installation's instance, read only: it
  // makes and writes nothing there.
  int CheckSourceLogin(const char* server, const char* login, const char* password);
  int CheckService(const char* server, const char* edition);
  int AddLogin(const char* login, const char* password);
  int RunServiceTool(const char* word, const char* action, const char* server, const char* edition);
  // The user said No to starting the service in the last CheckService.
  bool Declined() const { return m_declined; }

 private:
  IDbAdminHost* m_host = nullptr;
  bool m_declined = false;
};
