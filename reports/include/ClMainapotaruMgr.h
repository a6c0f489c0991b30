// The portal client: the one object through which the system drives the
// e-application API component (authentication, submission, correction,
// withdrawal, lists, notices, documents). It logs every call, logs in
// again once when the portal says the login has lapsed, and converts the
// component's automation records into the program's records (StPSRecords.h).
// Operations return 1 for success and 0 for failure; the caller owns the
// records it passes.
#pragma once

#include "StPSRecords.h"
#include "win/cstring.h"

class CWnd;
class CStringArray;
class _com_error;
struct IEAppApi;
struct PSAuthProviderInfo;
struct PSCertAuthUserInfo;
struct PSGbizIdAuthUserInfo;
struct PSSubmitApplicationSetInfo;
struct PSSubmitPreviousAppInfo;
struct PSCorrectPreviousAppSetInfo;
struct PSCorrectAppSetInfo;
struct PSReferenceNumberInfo;
struct PSListAppSetsInfo;
struct PSListAppInfo;
struct PSMessageAppInfo;
struct PSDocumentAppInfo;
struct PSCancelAppSetInfo;

// Authentication kind: 0 gBizID, 1 electronic certificate, -99 none chosen.
enum AuthorizedType : int32_t { AUTH_GBIZID = 0, AUTH_CERTIFICATE = 1, AUTH_NONE = -99 };

class ClMainapotaruMgr {
 public:
  static ClMainapotaruMgr* Instance();
  void Release();

  int Init(CWnd* owner);
  void SetAuthorizedType(AuthorizedType type) { m_AuthorizedType = type; }

  int GetProvider(AuthorizedType type, int corporate, CString corporateNumber, StPSAuthProviderInfo* rec);
  int GetAuthUser(const char* text1, const char* text2, const char* certificatePath, StPSCertAuthUserInfo* rec);
  int GetGBizAuthUserInfo(StPSGbizIdAuthUserInfo* rec);

  int SubmitApplicationSet(AuthorizedType type, const char* archive, const char* text2, const char* text3,
                           StPSSubmitApplicationSetInfo* rec);
  int SubmitPreApp(AuthorizedType type, const char* text1, const char* text2, const char* text3,
                   StPSSubmitPreviousAppInfo* rec);
  int GetReferenceNumber(const char* tempoReferNum, StPSReferenceNumberInfo* rec);
  int GetListAppSet(const char* text1, const char* text2, const char* referenceNum, StPSListAppSetsInfo* rec);
  int GetListApp(const char* referenceNum, StPSListAppInfo* rec);
  int GetMessageApp(const char* msgId, StPSMessageAppInfo* rec);
  int GetDocumentApp(const char* docId, StPSDocumentAppInfo* rec);
  int CancelAppSet(AuthorizedType type, const char* procedureCode, const char* referenceNum, const char* reason,
                   StPSCancelAppSetInfo* rec);
  int CorrectPreAppSet(AuthorizedType type, const char* text1, const char* text2,
                       StPSCorrectPreviousAppSetInfo* rec);
  int CorrectApplicationSet(AuthorizedType type, const char* archive, const char* text2, StPSCorrectAppSetInfo* rec);

  // The converters: each resets nothing (the caller passes the target
  // empty), takes over the source and frees every string and array in it.
  static void _SetPSAuthProviderInfo(StPSAuthProviderInfo* dst, PSAuthProviderInfo* src);
  static void _SetPSCertAuthUserInfo(StPSCertAuthUserInfo* dst, PSCertAuthUserInfo* src);
  static void _SetPSGbizIdAuthUserInfo(StPSGbizIdAuthUserInfo* dst, PSGbizIdAuthUserInfo* src);
  static void _SetPSSubmitApplicationSetInfo(StPSSubmitApplicationSetInfo* dst, PSSubmitApplicationSetInfo* src);
  static void _SetPSSubmitPreviousAppInfo(StPSSubmitPreviousAppInfo* dst, PSSubmitPreviousAppInfo* src);
  static void _SetPSCorrectPreviousAppSetInfo(StPSCorrectPreviousAppSetInfo* dst, PSCorrectPreviousAppSetInfo* src);
  static void _SetPSCorrectAppSetInfo(StPSCorrectAppSetInfo* dst, PSCorrectAppSetInfo* src);
  static void _SetPSReferenceNumberInfo(StPSReferenceNumberInfo* dst, PSReferenceNumberInfo* src);
  static void _SetPSListAppSetsInfo(StPSListAppSetsInfo* dst, PSListAppSetsInfo* src);
  static void _SetPSListAppInfo(StPSListAppInfo* dst, PSListAppInfo* src);
  static void _SetPSMessageAppInfo(StPSMessageAppInfo* dst, PSMessageAppInfo* src);
  static void _SetPSDocumentAppInfo(StPSDocumentAppInfo* dst, PSDocumentAppInfo* src);
  static void _SetPSCancelAppSetInfo(StPSCancelAppSetInfo* dst, PSCancelAppSetInfo* src);

 protected:
  ClMainapotaruMgr();
  virtual ~ClMainapotaruMgr();

 private:
  template <class St, class Ps, class Call>
  int _Operate(int kind, const CString& prefix, St* rec, Call call);
  template <class St, class Ps, class Call, class Texts>
  int _Authenticate(int kind, St* rec, Call call, Texts texts);
  int _AuthAndLogin();
  AuthorizedType _GetAuthorizedType() const { return m_AuthorizedType; }
  int _IsCorporate() const { return m_IsCorporate; }
  CString _GetCorporateNumber() const { return m_CorporateNumber; }
  CString _GetDtlMsg(_com_error e);
  void _ShowComError(const _com_error& e);

  CWnd* m_pOwner = nullptr;
  IEAppApi* m_pApi = nullptr;
  AuthorizedType m_AuthorizedType = AUTH_GBIZID;
  int32_t m_IsCorporate = 0;
  CString m_CorporateNumber;
  CString m_Address;  // read with the identifier at each Init

  static ClMainapotaruMgr* pInstance;
};

// The API log (mynaportal_api.log under the common documents' Logs folder).
struct StApiLogInfo {
  int32_t kind = 0;
  int32_t corporate = 0;
  int32_t ok = 0;
  const StPSErrorInfo* errors = nullptr;
  int32_t errorCount = 0;
  const StPSFormErrorInfo* formErrors = nullptr;
  int32_t formErrorCount = 0;
  const StPSFormErrorInfo* attachFormErrors = nullptr;
  int32_t attachFormErrorCount = 0;
  CString detail;
};
// 0, or -10015 when the folder cannot be made or the file opened.
int WriteApiLog(StApiLogInfo info);
int GetApiLogPath();
void ReadApiLogLevel();
void MakeApiLogLines(StApiLogInfo info, CStringArray& lines);
void ResetApiLogState();
