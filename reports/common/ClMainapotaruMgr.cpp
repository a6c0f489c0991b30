// The portal client: binds the e-application API component, remembers the
// login (kind, corporate flag and number), and wraps every call in the same
// frame: call, one new login and one repetition when the portal says the
// login lapsed (result 1, 3 or -99), conversion of the answer, one log entry.
// Every component record is freed on every path, errors included.
#include "ClMainapotaruMgr.h"

#include <cstdarg>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "ClCSBridgeMgr.h"
#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "EAppApi.h"
#include "com/comdef.h"
#include "win/codepage.h"
#include "win/profile.h"

ClMainapotaruMgr* ClMainapotaruMgr::pInstance = nullptr;

namespace {

constexpr long kMsgComCreate = -25728;
constexpr const char* kDefaultApiId = "Lumbar47";
constexpr const char* kNoComponent = "COMインスタンス未生成";

const char* MethodCode(AuthorizedType t) { return t == AUTH_GBIZID ? "02" : t == AUTH_CERTIFICATE ? "01" : ""; }
const char* LogName(AuthorizedType t) { return t == AUTH_GBIZID ? "gBizID" : t == AUTH_CERTIFICATE ? "cert" : ""; }
const char* SubmitCode(AuthorizedType t) { return t == AUTH_GBIZID || t == AUTH_CERTIFICATE ? "03" : ""; }
const char* BRet(int ok) { return ok == 1 ? "TRUE" : "FALSE"; }

void Check(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}

CString Narrow(BSTR s) {
  return s ? CString(wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))).c_str()) : CString();
}

_bstr_t Wide(const char* s) { return _bstr_t(s ? s : ""); }

void FreeOut(BSTR& out) {
  SysFreeString(out);
  out = nullptr;
}

CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString s;
  s.FormatV(format, args);
  va_end(args);
  return s;
}

// Converting into a throw-away record frees whatever the component put in
// the source.
void Into(StPSAuthProviderInfo* d, PSAuthProviderInfo* s) { ClMainapotaruMgr::_SetPSAuthProviderInfo(d, s); }
void Into(StPSCertAuthUserInfo* d, PSCertAuthUserInfo* s) { ClMainapotaruMgr::_SetPSCertAuthUserInfo(d, s); }
void Into(StPSGbizIdAuthUserInfo* d, PSGbizIdAuthUserInfo* s) { ClMainapotaruMgr::_SetPSGbizIdAuthUserInfo(d, s); }
void Into(StPSSubmitApplicationSetInfo* d, PSSubmitApplicationSetInfo* s) {
  ClMainapotaruMgr::_SetPSSubmitApplicationSetInfo(d, s);
}
void Into(StPSSubmitPreviousAppInfo* d, PSSubmitPreviousAppInfo* s) {
  ClMainapotaruMgr::_SetPSSubmitPreviousAppInfo(d, s);
}
void Into(StPSCorrectPreviousAppSetInfo* d, PSCorrectPreviousAppSetInfo* s) {
  ClMainapotaruMgr::_SetPSCorrectPreviousAppSetInfo(d, s);
}
void Into(StPSCorrectAppSetInfo* d, PSCorrectAppSetInfo* s) { ClMainapotaruMgr::_SetPSCorrectAppSetInfo(d, s); }
void Into(StPSReferenceNumberInfo* d, PSReferenceNumberInfo* s) { ClMainapotaruMgr::_SetPSReferenceNumberInfo(d, s); }
void Into(StPSListAppSetsInfo* d, PSListAppSetsInfo* s) { ClMainapotaruMgr::_SetPSListAppSetsInfo(d, s); }
void Into(StPSListAppInfo* d, PSListAppInfo* s) { ClMainapotaruMgr::_SetPSListAppInfo(d, s); }
void Into(StPSMessageAppInfo* d, PSMessageAppInfo* s) { ClMainapotaruMgr::_SetPSMessageAppInfo(d, s); }
void Into(StPSDocumentAppInfo* d, PSDocumentAppInfo* s) { ClMainapotaruMgr::_SetPSDocumentAppInfo(d, s); }
void Into(StPSCancelAppSetInfo* d, PSCancelAppSetInfo* s) { ClMainapotaruMgr::_SetPSCancelAppSetInfo(d, s); }

template <class St, class Ps>
void Discard(Ps& ps) {
  auto scrap = std::make_unique<St>();
  Into(scrap.get(), &ps);
  ps = Ps{};
}

// The error lists an entry shows: the general one, and for a reference
// number the two form lists too.
template <class St>
StApiLogInfo Entry(int kind, int corporate, int ok, const St* rec, const CString& detail) {
  StApiLogInfo e;
  e.kind = kind;
  e.corporate = corporate;
  e.ok = ok;
  if (rec) {
    e.errors = rec->Errors;
    e.errorCount = rec->Errors ? rec->ErrorCount : 0;
    if constexpr (std::is_same_v<St, StPSReferenceNumberInfo>) {
      e.formErrors = rec->FormErrors;
      e.formErrorCount = rec->FormErrors ? rec->FormErrorCount : 0;
      e.attachFormErrors = rec->AttachFormErrors;
      e.attachFormErrorCount = rec->AttachFormErrors ? rec->AttachFormErrorCount : 0;
    }
  }
  e.detail = detail;
  return e;
}

// An operation without a component: nothing is called.
template <class St>
int NoComponent(int kind, int corporate, St* rec) {
  *rec = St{};
  WriteApiLog(Entry(kind, corporate, 0, rec, kNoComponent));
  return 0;
}

}  // namespace

ClMainapotaruMgr* ClMainapotaruMgr::Instance() {
  if (!pInstance) pInstance = new (std::nothrow) ClMainapotaruMgr;
  return pInstance;
}

void ClMainapotaruMgr::Release() {
  if (pInstance) {
    delete pInstance;
    pInstance = nullptr;
  }
}

ClMainapotaruMgr::ClMainapotaruMgr() : m_CorporateNumber("0000000000000") { CoInitialize(nullptr); }

ClMainapotaruMgr::~ClMainapotaruMgr() {
  if (m_pApi) m_pApi->Release();
  CoUninitialize();
}

void ClMainapotaruMgr::_ShowComError(const _com_error& e) {
  ClMsgMgr::Instance()->DispErrMsg(m_pOwner, kMsgComCreate, 0, nullptr, e.ErrorMessage());
}

CString ClMainapotaruMgr::_GetDtlMsg(_com_error e) {
  const auto hr = static_cast<unsigned long>(static_cast<uint32_t>(e.Error()));
  if (*e.Description())
    return Fmt("コード : 0x%08lx\r\nコードの意味 : %s\r\nソース : %s\r\n説明 : %s", hr, e.ErrorMessage(), e.Source(),
               e.Description());
  return Fmt("コード : 0x%08lx\r\n", hr);
}

int ClMainapotaruMgr::Init(CWnd* owner) {
  m_pOwner = owner;
  if (m_pApi) std::exchange(m_pApi, nullptr)->Release();
  IEAppApi* api = nullptr;
  if (FAILED(CoCreateInstance(CLSID_EAppApi, nullptr, CLSCTX_INPROC_SERVER, IID_IEAppApi,
                              reinterpret_cast<void**>(&api))) ||
      !api) {
    ClMsgMgr::Instance()->DispErrMsg(m_pOwner, kMsgComCreate, 0, nullptr, "");
    return 0;
  }
  // The identifier and the portal's address are settings of the program
  // folder, read afresh each time.
  CString ini;
  ClFileMgr::Instance()->GetExePath(ini);
  ini += "DenshiShinseiInfo.ini";
  char id[256] = {};
  GetPrivateProfileString("API", "ID", kDefaultApiId, id, sizeof id, ini);
  // The network check connects to the same address.
  const std::string address = ClCSBridgeMgr::PortalAddress();
  try {
    Check(api->Init(Wide(id).GetBSTR()));
  } catch (const _com_error& e) {
    api->Release();
    _ShowComError(e);
    return 0;
  }
  m_pApi = api;
  m_Address = address.c_str();
  ResetApiLogState();
  return 1;
}

int ClMainapotaruMgr::GetProvider(AuthorizedType type, int corporate, CString corporateNumber,
                                  StPSAuthProviderInfo* rec) {
  if ((corporate != 0 && corporateNumber.GetLength() != 13) || type == AUTH_NONE || !rec) return 0;
  if (!m_pApi) return NoComponent(0, m_IsCorporate, rec);
  m_AuthorizedType = type;
  m_IsCorporate = corporate != 0 ? 1 : 0;
  m_CorporateNumber = corporate != 0 ? corporateNumber : CString("0000000000000");
  const CString what = Fmt("AuthorizedType:%s, 認証時番号:%s", LogName(type), m_CorporateNumber.GetString());
  PSAuthProviderInfo ps{};
  BSTR out = nullptr;
  LONG ret = 0;
  try {
    Check(m_pApi->GetProvider(Wide(MethodCode(type)).GetBSTR(), Wide(m_CorporateNumber).GetBSTR(),
                              Wide(m_Address).GetBSTR(), &ps, &out, &ret));
  } catch (const _com_error& e) {
    FreeOut(out);
    _ShowComError(e);
    const CString detail = Narrow(ps.Detail);
    Discard<StPSAuthProviderInfo>(ps);
    WriteApiLog(Entry(0, m_IsCorporate, 0, rec,
                      what + Fmt(", detail:%s, MSG:%s", detail.GetString(), _GetDtlMsg(e).GetString())));
    return 0;
  }
  const CString detail = Narrow(ps.Detail);
  *rec = StPSAuthProviderInfo{};
  _SetPSAuthProviderInfo(rec, &ps);
  FreeOut(out);
  if (ret == 0) {
    WriteApiLog(Entry(0, m_IsCorporate, 1, rec, what));
    return 1;
  }
  WriteApiLog(Entry(0, m_IsCorporate, 0, rec,
                    what + Fmt(", retcode:%ld, detail:%s", static_cast<long>(ret), detail.GetString())));
  return 0;
}

// The two applicant logins: no stored state changes, no repetition.
// texts(situation, result code, detail, MSG) gives the log text of a
// result code -99, of another refusal, and of a COM error.
enum AuthText { kAuth99, kAuthFail, kAuthCom };

template <class St, class Ps, class Call, class Texts>
int ClMainapotaruMgr::_Authenticate(int kind, St* rec, Call call, Texts texts) {
  if (!rec) return 0;
  if (!m_pApi) return NoComponent(kind, m_IsCorporate, rec);
  Ps ps{};
  BSTR out = nullptr;
  LONG ret = 0;
  try {
    Check(call(m_pApi, &ps, &out, &ret));
  } catch (const _com_error& e) {
    FreeOut(out);
    _ShowComError(e);
    const CString detail = Narrow(ps.Detail);
    Discard<St>(ps);
    WriteApiLog(Entry(kind, m_IsCorporate, 0, rec, texts(kAuthCom, 0L, detail.GetString(), _GetDtlMsg(e).GetString())));
    return 0;
  }
  // At -99 the detail is the component's whole text; otherwise the
  // record's field as converted.
  const CString detail = Narrow(ps.Detail);
  *rec = St{};
  Into(rec, &ps);
  FreeOut(out);
  if (ret == 0) {
    WriteApiLog(Entry(kind, m_IsCorporate, 1, rec, CString()));
    return 1;
  }
  const CString logText = ret == -99 ? texts(kAuth99, static_cast<long>(ret), detail.GetString(), "")
                                     : texts(kAuthFail, static_cast<long>(ret), rec->Detail, "");
  WriteApiLog(Entry(kind, m_IsCorporate, 0, rec, logText));
  return 0;
}

int ClMainapotaruMgr::GetAuthUser(const char* text1, const char* text2, const char* certificatePath,
                                  StPSCertAuthUserInfo* rec) {
  const _bstr_t a = Wide(text1), b = Wide(text2), c = Wide(certificatePath);
  const char* path = certificatePath ? certificatePath : "";
  return _Authenticate<StPSCertAuthUserInfo, PSCertAuthUserInfo>(
      1, rec,
      [&](IEAppApi* api, PSCertAuthUserInfo* ps, BSTR* out, LONG* ret) {
        return api->GetAuthUser(a.GetBSTR(), b.GetBSTR(), c.GetBSTR(), ps, out, ret);
      },
      [&](AuthText k, long ret, const char* detail, const char* msg) {
        if (k == kAuth99) return Fmt("CertificatePath:%s, retcode:%ld, detail:%s", path, ret, detail);
        if (k == kAuthFail) return Fmt("CertificatePath:%s, detail:%s", path, detail);
        return Fmt("CertificatePath:%s, detail:%s, MSG:%s", path, detail, msg);
      });
}

int ClMainapotaruMgr::GetGBizAuthUserInfo(StPSGbizIdAuthUserInfo* rec) {
  return _Authenticate<StPSGbizIdAuthUserInfo, PSGbizIdAuthUserInfo>(
      2, rec,
      [](IEAppApi* api, PSGbizIdAuthUserInfo* ps, BSTR* out, LONG* ret) { return api->GetGbizIdAuthUser(ps, out, ret); },
      [](AuthText k, long ret, const char* detail, const char* msg) {
        if (k == kAuth99) return Fmt("detail:%s", detail);
        if (k == kAuthFail) return Fmt("retcode:%ld, detail:%s", ret, detail);
        return Fmt("detail:%s, MSG:%s", detail, msg);
      });
}

int ClMainapotaruMgr::_AuthAndLogin() {
  auto provider = std::make_unique<StPSAuthProviderInfo>();
  const int ok = GetProvider(m_AuthorizedType, m_IsCorporate, m_CorporateNumber, provider.get());
  if (ok != 1 || m_AuthorizedType != AUTH_GBIZID) return 0;
  auto user = std::make_unique<StPSGbizIdAuthUserInfo>();
  return GetGBizAuthUserInfo(user.get()) == 1 ? 1 : 0;
}

// ---- the application operations: one frame

template <class St, class Ps, class Call>
int ClMainapotaruMgr::_Operate(int kind, const CString& prefix, St* rec, Call call) {
  if (!rec) return 0;
  if (!m_pApi) return NoComponent(kind, m_IsCorporate, rec);
  Ps ps{};
  BSTR out = nullptr;
  LONG ret = 0;
  int ok = 0;
  try {
    Check(call(m_pApi, &ps, &out, &ret));
    if (ret == 0) {
      ok = 1;
    } else if ((ret == 1 || ret == 3 || ret == -99) && _AuthAndLogin() == 1) {
      // The first answer is freed before the component fills the record again.
      Discard<St>(ps);
      FreeOut(out);
      Check(call(m_pApi, &ps, &out, &ret));
      if (ret == 0) ok = 1;
    }
  } catch (const _com_error& e) {
    FreeOut(out);
    _ShowComError(e);
    const CString detail = Narrow(ps.Detail);
    Discard<St>(ps);
    WriteApiLog(Entry(kind, m_IsCorporate, 0, rec,
                      prefix + Fmt("bRet:%s, detail:%s, MSG:%s", BRet(ok), detail.GetString(),
                                   _GetDtlMsg(e).GetString())));
    return 0;
  }
  const CString detail = Narrow(ps.Detail);
  *rec = St{};
  Into(rec, &ps);
  FreeOut(out);
  if (ok == 1) {
    WriteApiLog(Entry(kind, m_IsCorporate, 1, rec, CString()));
    return 1;
  }
  WriteApiLog(Entry(kind, m_IsCorporate, 0, rec,
                    prefix + Fmt("retcode:%ld, bRet:%s, detail:%s", static_cast<long>(ret), BRet(ok),
                                 detail.GetString())));
  return 0;
}

int ClMainapotaruMgr::SubmitApplicationSet(AuthorizedType type, const char* archive, const char* text2,
                                           const char* text3, StPSSubmitApplicationSetInfo* rec) {
  const _bstr_t n = Wide(m_CorporateNumber), c = Wide(SubmitCode(type)), a = Wide(archive), b = Wide(text2),
                d = Wide(text3);
  return _Operate<StPSSubmitApplicationSetInfo, PSSubmitApplicationSetInfo>(
      3, CString(), rec, [&](IEAppApi* api, PSSubmitApplicationSetInfo* ps, BSTR* out, LONG* ret) {
        return api->SubmitApplicationSet(n.GetBSTR(), c.GetBSTR(), a.GetBSTR(), b.GetBSTR(), d.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::SubmitPreApp(AuthorizedType type, const char* text1, const char* text2, const char* text3,
                                   StPSSubmitPreviousAppInfo* rec) {
  const _bstr_t n = Wide(m_CorporateNumber), c = Wide(SubmitCode(type)), a = Wide(text1), b = Wide(text2),
                d = Wide(text3);
  return _Operate<StPSSubmitPreviousAppInfo, PSSubmitPreviousAppInfo>(
      11, CString(), rec, [&](IEAppApi* api, PSSubmitPreviousAppInfo* ps, BSTR* out, LONG* ret) {
        return api->SubmitPreviousApp(n.GetBSTR(), c.GetBSTR(), a.GetBSTR(), b.GetBSTR(), d.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::GetReferenceNumber(const char* tempoReferNum, StPSReferenceNumberInfo* rec) {
  const _bstr_t t = Wide(tempoReferNum);
  return _Operate<StPSReferenceNumberInfo, PSReferenceNumberInfo>(
      4, Fmt("TempoReferNum:%s, ", tempoReferNum ? tempoReferNum : ""), rec,
      [&](IEAppApi* api, PSReferenceNumberInfo* ps, BSTR* out, LONG* ret) {
        return api->GetReferenceNumber(t.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::GetListAppSet(const char* text1, const char* text2, const char* referenceNum,
                                    StPSListAppSetsInfo* rec) {
  const _bstr_t a = Wide(text1), b = Wide(text2), e1 = Wide(""), r = Wide(referenceNum), e2 = Wide("");
  return _Operate<StPSListAppSetsInfo, PSListAppSetsInfo>(
      5, Fmt("ReferenceNum:%s, ", referenceNum ? referenceNum : ""), rec,
      [&](IEAppApi* api, PSListAppSetsInfo* ps, BSTR* out, LONG* ret) {
        return api->ListAppSets(a.GetBSTR(), b.GetBSTR(), e1.GetBSTR(), r.GetBSTR(), e2.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::GetListApp(const char* referenceNum, StPSListAppInfo* rec) {
  const _bstr_t r = Wide(referenceNum);
  return _Operate<StPSListAppInfo, PSListAppInfo>(
      6, Fmt("ReferenceNum:%s, ", referenceNum ? referenceNum : ""), rec,
      [&](IEAppApi* api, PSListAppInfo* ps, BSTR* out, LONG* ret) { return api->ListApp(r.GetBSTR(), ps, out, ret); });
}

int ClMainapotaruMgr::GetMessageApp(const char* msgId, StPSMessageAppInfo* rec) {
  const _bstr_t m = Wide(msgId);
  return _Operate<StPSMessageAppInfo, PSMessageAppInfo>(
      7, Fmt("MsgId:%s, ", msgId ? msgId : ""), rec,
      [&](IEAppApi* api, PSMessageAppInfo* ps, BSTR* out, LONG* ret) {
        return api->MessageApp(m.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::GetDocumentApp(const char* docId, StPSDocumentAppInfo* rec) {
  const _bstr_t d = Wide(docId);
  return _Operate<StPSDocumentAppInfo, PSDocumentAppInfo>(
      8, Fmt("DocId:%s, ", docId ? docId : ""), rec,
      [&](IEAppApi* api, PSDocumentAppInfo* ps, BSTR* out, LONG* ret) {
        return api->DocumentApp(d.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::CancelAppSet(AuthorizedType type, const char* procedureCode, const char* referenceNum,
                                   const char* reason, StPSCancelAppSetInfo* rec) {
  const _bstr_t c = Wide(SubmitCode(type)), r = Wide(referenceNum), p = Wide(procedureCode), x = Wide(reason);
  return _Operate<StPSCancelAppSetInfo, PSCancelAppSetInfo>(
      10,
      Fmt("ProcedureCode:%s, sReferenceNum:%s, ", procedureCode ? procedureCode : "", referenceNum ? referenceNum : ""),
      rec, [&](IEAppApi* api, PSCancelAppSetInfo* ps, BSTR* out, LONG* ret) {
        return api->CancelAppSet(c.GetBSTR(), r.GetBSTR(), p.GetBSTR(), x.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::CorrectPreAppSet(AuthorizedType type, const char* text1, const char* text2,
                                       StPSCorrectPreviousAppSetInfo* rec) {
  const _bstr_t n = Wide(m_CorporateNumber), c = Wide(SubmitCode(type)), a = Wide(text1), b = Wide(text2);
  return _Operate<StPSCorrectPreviousAppSetInfo, PSCorrectPreviousAppSetInfo>(
      12, CString(), rec, [&](IEAppApi* api, PSCorrectPreviousAppSetInfo* ps, BSTR* out, LONG* ret) {
        return api->CorrectPreviousAppSet(n.GetBSTR(), c.GetBSTR(), a.GetBSTR(), b.GetBSTR(), ps, out, ret);
      });
}

int ClMainapotaruMgr::CorrectApplicationSet(AuthorizedType type, const char* archive, const char* text2,
                                            StPSCorrectAppSetInfo* rec) {
  const _bstr_t n = Wide(m_CorporateNumber), c = Wide(SubmitCode(type)), a = Wide(archive), b = Wide(text2);
  return _Operate<StPSCorrectAppSetInfo, PSCorrectAppSetInfo>(
      9, CString(), rec, [&](IEAppApi* api, PSCorrectAppSetInfo* ps, BSTR* out, LONG* ret) {
        return api->CorrectAppSet(n.GetBSTR(), c.GetBSTR(), a.GetBSTR(), b.GetBSTR(), ps, out, ret);
      });
}
