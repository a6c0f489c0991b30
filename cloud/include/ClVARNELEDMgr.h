// The single object through which the system talks to the electronic
// distribution service: it binds the service, logs in with the saved
// account, turns every "code|message" answer into 1 or 0 (with the message
// where one is due) and keeps the account in the saved settings. Used from
// the user-interface thread only.
#pragma once

#include <functional>

#include "win/cstring.h"

class CWnd;
class CStringArray;
class IDistributionService;

class ClVARNELEDMgr {
 public:
  static ClVARNELEDMgr* Inst();
  static void Release();

  int Init(CWnd* wnd);
  void SetShowLoginFlg(int flag) { m_nShowLoginFlg = flag; }
  void SetAuthMode(int mode);
  int Authenticate(int showMsg);
  int ChkConnectedToInternet();

  int FindFileNameEx(const char* path, char* out);
  void DeleteStrSpace(CString* text);
  CString ConvertDate(CString date);

  // Makes the service Init binds; the shipped one unless a test sets its own
  // (empty: back to the shipped one). A null answer is a service that
  // cannot be created.
  using ServiceFactory = std::function<IDistributionService*()>;
  static void SetServiceFactory(ServiceFactory factory);

  virtual ~ClVARNELEDMgr();

 private:
  friend struct ClVARNELEDMgrTestAccess;
  ClVARNELEDMgr();

  void _GetExportInfo();
  void _SetExportInfo();
  void _GetRsltCode(const std::string& result, long* code, char* msg);
  int _DoRsltProc(long code, const char* msg, int showMsg);
  void _Split(const char* text, const char* sep, CStringArray* out);

  CString m_strDataPath;
  CString m_strVersion;
  IDistributionService* m_pService = nullptr;
  CWnd* m_pWnd = nullptr;
  CString m_strAccountId;
  CString m_strCredential;
  int m_nShowLoginFlg = 0;

  static ClVARNELEDMgr* l_pInst;
};
