// The single object through which the system talks to the electronic
// distribution service: it binds the service, logs in with the saved
// account, turns every "code|message" answer into 1 or 0 (with the message
// where one is due) and keeps the account in the saved settings. Used from
// the user-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "VarneledTypes.h"
#include "win/cstring.h"

class CWnd;
class CStringArray;
class IDistributionService;
class _com_error;

class ClVARNELEDMgr {
 public:
  static ClVARNELEDMgr* Inst();
  static void Release();

  int Init(CWnd* wnd);
  void SetShowLoginFlg(int flag) { m_nShowLoginFlg = flag; }
  void SetAuthMode(int mode);
  int Authenticate(int showMsg);
  int ChkConnectedToInternet();

  // The service's settings pages for a company, opened in the browser;
  // always 1 (a browser that cannot start is said so).
  int CallUserHaishinSet(long companyId);
  int CallEmailHaishinSet(long companyId);
  int CallFileMgrHaishinSet(long companyId);
  void ShowVMDBHaishinPage();

  int FindFileNameEx(const char* path, char* out);
  void DeleteStrSpace(CString* text);
  CString ConvertDate(CString date);

  // The service's company: its registered name in the first text and a
  // further text; both kept until the next call, not freed by the caller.
  int GetCompanyDataByID(int companyId, char** name, char** text2);
  int GetCompanyHaishinDataList(long* count, StVARNELEDCOMPINFO** list);
  int GetInputUserHaishinDataList(int companyId, StVARNELEDUSERINFO** list, long* count);
  int AddCompanyData(long* newId);
  int DoukiCompanyData(long companyId);
  int DeleteHaishinData(long companyId);
  // The company's employees as its distribution users: registered with
  // the company (AddData), synchronised after the change report is
  // confirmed (DoukiHaishinData, InputUserHaishinData mode 1), or updated
  // applying name and mail changes only for the listed employees.
  int AddData(long* newId);
  int DoukiHaishinData(long companyId);
  int InputUserHaishinData(long companyId, long mode);
  int UpdateHaishinData(long companyId, std::vector<long> ids);
  int UpdateUserHaishinData(long companyId, std::vector<long> ids);
  CString GetListShainStatus(long companyId);

  // File cabinets: the upload of one file into the cabinet chosen by the
  // last SetFileCabinetInfo, the lists, the deletion and the last dates.
  enum _FileTyp { FILE_DOCUMENT = 1 };
  int SendTFile(const char* path, _FileTyp kind, const char* employeeCode, const CString& key);
  int SetBkHeaderInfo(StVARNELEDFILEINFO header, _FileTyp kind);
  int SendFile(const char* path, const char* employeeCode, const CString& key);
  void SetProgress(int mode, int from, int to);
  void EndProgress();
  void SetFileCabinetInfo(int option, int kind, int companyId, long periodValue);
  int GetFileCabinetList(long* count, StVARNELEDFILECABINET** list, long kind, long companyId, const char* period);
  int DeleteFileCabinet(long kind, const char* fileName, long employeeCode, long companyId);
  int GetCabinetInfoDateTime(StDSHSDATETIMEINFO** list, long* count);

  // Mails, reservations, the update lock and the service clock. The
  // reservation key is made once (VarneledReservationKey) and passed on.
  int SendHaishinMail(long employeeCode, long companyId, const char* period, long kind, int passwordFlag,
                      const char* payYm);
  int UpdateHaishinSumiYN(const char* fileName, long kind, long employeeCode, long companyId, int flag);
  int AddReservationList(const char* key, long kind, const COleDateTime& reserved);
  int AddReservationMail(long kind, long employeeCode, const CString& key);
  int GetReservationList(long* count, StRESERVATIONLIST** list, long companyId, long stateFilter);
  int GetReservationMail(long* count, stRESERVATIONMAIL** list, const char* key, long number);
  int GetReservationMailResult(long* count, stRESERVATIONMAIL** list, long state, const char* key, long companyId);
  int CheckReservationShain(long companyId, int employeeCode, CString* name, int* reserved);
  int CheckReservationMailByListNo(const char* key);
  int DeleteReservationData(const char* key);
  int DeleteReservationMail(long employeeCode, const char* key);
  int DeleteReservationList(const char* key);
  int GetHaishinExclusionState(long companyId, int lockKind, StHAISHINEXCLUSIONSTATE** states);
  int ForcedInterruptionHaishinExclusionState(long companyId, int lockKind);
  int GetServerDateTime(COleDateTime* now);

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
  int OpenSettingsPage(const char* key, long companyId);
  // The user batch of InputUserHaishinData (ids null) and of
  // UpdateUserHaishinData (changes only for the listed ids).
  int SendUsers(long companyId, long mode, const std::vector<long>* ids);
  // The result text through _GetRsltCode and _DoRsltProc.
  int Evaluate(const std::string& result, int showMsg);
  // A failed call: -33018 with its text, and 0.
  int CallFailed(const _com_error& e);

  std::string m_companyName, m_companyText2;

  CString m_strDataPath;
  CString m_strVersion;
  IDistributionService* m_pService = nullptr;
  CWnd* m_pWnd = nullptr;
  CString m_strAccountId;
  CString m_strCredential;
  int m_nShowLoginFlg = 0;

  static ClVARNELEDMgr* l_pInst;
};
