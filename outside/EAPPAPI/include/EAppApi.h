// The e-application API component: its interface (early bound, after
// IDispatch's methods) and the automation records it fills. Texts are
// BSTRs or null, lists one-dimensional SAFEARRAYs or null, flags
// VARIANT_BOOL (-1 true). The caller passes each record zeroed and frees
// what the component put in it.
#pragma once

#include "com/dispatch.h"
#include "com/safearray.h"

inline constexpr CLSID CLSID_EAppApi = wpcom::MakeGuid("{F3F4228B-7F20-3DF8-BDC8-AA28B93653D0}");
inline constexpr IID IID_IEAppApi = wpcom::MakeGuid("{2DEDFF73-862F-3381-8C84-004EA87AC44F}");

struct PSErrorInfo {
  BSTR Code;
  BSTR Message;
};
struct PSFormErrorInfo {
  BSTR Item;
  BSTR Code;
  BSTR Message;
};

// The provider and the gBizID user answers have one layout.
struct PSAuthInfoBase {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3;
  BSTR Text4;
  SAFEARRAY* Errors;
  LONG ErrorCount;
};
struct PSAuthProviderInfo : PSAuthInfoBase {};
struct PSGbizIdAuthUserInfo : PSAuthInfoBase {};
struct PSCertAuthUserInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3;
  BSTR Text4;
  BSTR Text5;
  SAFEARRAY* Errors;
  LONG ErrorCount;
};

// The answer to a submission or a correction, in either format.
struct PSSubmitInfoBase {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3;
  BSTR Text4;
  BSTR Text5;
  BSTR TempoReferNum;
  SAFEARRAY* Errors;
  LONG ErrorCount;
};
struct PSSubmitApplicationSetInfo : PSSubmitInfoBase {};
struct PSSubmitPreviousAppInfo : PSSubmitInfoBase {};
struct PSCorrectPreviousAppSetInfo : PSSubmitInfoBase {};
struct PSCorrectAppSetInfo : PSSubmitInfoBase {};

struct PSReferenceNumberInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3;
  BSTR Text4;
  BSTR ReferenceNum;
  VARIANT_BOOL Accepted;
  SAFEARRAY* Errors;
  SAFEARRAY* FormErrors;        // PSFormErrorInfo
  SAFEARRAY* AttachFormErrors;  // PSFormErrorInfo
  LONG ErrorCount;
  LONG FormErrorCount;
  LONG AttachFormErrorCount;
};

struct PSStatusInfo {
  BSTR Code;
  BSTR Name;
};
struct PSAppSetItemInfo {
  BSTR Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
};
struct PSAppSetInfo {
  BSTR SetDateTime;
  BSTR Text2;
  BSTR Text3;
  BSTR ReferenceNum;
  BSTR Text5;
  SAFEARRAY* Statuses;  // PSStatusInfo
  BSTR Text7;
  SAFEARRAY* Items;  // PSAppSetItemInfo
  LONG StatusCount;
  LONG ItemCount;
};
struct PSListAppSetsInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3;
  LONG AppSetCount;
  BSTR Text5;
  SAFEARRAY* Errors;
  SAFEARRAY* AppSets;  // PSAppSetInfo
  LONG ErrorCount;
  LONG Count2;
};

struct PSNoticeInfo {
  BSTR MsgId;
  BSTR Kind;
  VARIANT_BOOL New;
  BSTR ReceivedAt;
  BSTR Text5;
  BSTR Text6;
  BSTR Text7;
  BSTR Text8;
};
struct PSAppInfo {
  BSTR SubmitDest;
  BSTR Text2;
  BSTR ProcedureCode;
  BSTR Text4;
  SAFEARRAY* ReapplyHistory;  // BSTR
  SAFEARRAY* CancelHistory;   // BSTR
  BSTR CompletedAt;
  BSTR Text8;
  BSTR ArrivalNum;
  BSTR StatusCode;
  BSTR StatusName;
  VARIANT_BOOL Cancelable;
  VARIANT_BOOL CancelReasonAllowed;
  BSTR Text14;
  SAFEARRAY* Notices;  // PSNoticeInfo
  LONG ReapplyHistoryCount;
  LONG CancelHistoryCount;
  LONG NoticeCount;
};
struct PSListAppInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3, Text4, Text5, Text6, Text7, Text8, Text9;
  SAFEARRAY* Apps;  // PSAppInfo
  SAFEARRAY* Errors;
  LONG AppCount;
  LONG ErrorCount;
};

struct PSMessageItemInfo {
  BSTR Text1, Text2, Text3, Text4, Text5, Text6;
};
struct PSMessageAppInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3, Text4, Text5, Text6;
  BSTR Subject;
  BSTR Content;
  BSTR ReferenceNum;
  BSTR Text10;
  BSTR UpdatedAt;
  BSTR Text12, Text13, Text14;
  BSTR ArrivalNum;
  BSTR Text16, Text17, Text18, Text19;
  BSTR DocId;
  SAFEARRAY* DocNames;  // BSTR
  BSTR Text22, Text23;
  SAFEARRAY* Items;  // PSMessageItemInfo
  SAFEARRAY* Errors;
  LONG DocNameCount;
  LONG ItemCount;
  LONG ErrorCount;
};

struct PSDocumentItemInfo {
  BSTR Text1, Text2, Text3, Text4, Text5;
};
struct PSDocumentInfo {
  BSTR FileName;
  BSTR FileData;  // Base64
  BSTR Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10;
  SAFEARRAY* Items;  // PSDocumentItemInfo
  LONG ItemCount;
};
struct PSDocumentAppInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3, Text4, Text5;
  LONG DocCount;
  SAFEARRAY* Docs;  // PSDocumentInfo
  SAFEARRAY* Errors;
  LONG ErrorCount;
};

struct PSCancelItemInfo {
  BSTR Text1, Text2, Text3;
};
struct PSCancelAppSetInfo {
  BSTR Text1;
  BSTR Detail;
  BSTR Text3, Text4;
  SAFEARRAY* Items;  // PSCancelItemInfo
  SAFEARRAY* Errors;
  LONG ItemCount;
  LONG ErrorCount;
};

// Methods 1 to 14, in table order. Every method but Init ends with an out
// text (never read by the system) and the result code: 0 success, 1, 3 and
// -99 a login that must be made again, any other value a refusal.
struct IEAppApi : IDispatch {
  static constexpr IID iid = IID_IEAppApi;
  virtual HRESULT Init(BSTR id) = 0;
  virtual HRESULT GetProvider(BSTR method, BSTR corporateNumber, BSTR address, PSAuthProviderInfo* rec, BSTR* out,
                              LONG* ret) = 0;
  virtual HRESULT GetAuthUser(BSTR text1, BSTR text2, BSTR certificatePath, PSCertAuthUserInfo* rec, BSTR* out,
                              LONG* ret) = 0;
  virtual HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT SubmitApplicationSet(BSTR corporateNumber, BSTR code, BSTR archive, BSTR text2, BSTR text3,
                                       PSSubmitApplicationSetInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT SubmitPreviousApp(BSTR corporateNumber, BSTR code, BSTR text1, BSTR text2, BSTR text3,
                                    PSSubmitPreviousAppInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT GetReferenceNumber(BSTR tempoReferNum, PSReferenceNumberInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT ListAppSets(BSTR text1, BSTR text2, BSTR empty1, BSTR referenceNum, BSTR empty2,
                              PSListAppSetsInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT ListApp(BSTR referenceNum, PSListAppInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT MessageApp(BSTR msgId, PSMessageAppInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT DocumentApp(BSTR docId, PSDocumentAppInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT CancelAppSet(BSTR code, BSTR referenceNum, BSTR procedureCode, BSTR reason,
                               PSCancelAppSetInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT CorrectPreviousAppSet(BSTR corporateNumber, BSTR code, BSTR text1, BSTR text2,
                                        PSCorrectPreviousAppSetInfo* rec, BSTR* out, LONG* ret) = 0;
  virtual HRESULT CorrectAppSet(BSTR corporateNumber, BSTR code, BSTR archive, BSTR text2, PSCorrectAppSetInfo* rec,
                                BSTR* out, LONG* ret) = 0;

 protected:
  ~IEAppApi() = default;
};

namespace eappapi {
// Registers the stand-in under CLSID_EAppApi (again, after a test put a
// fake of its own there); every unit including this header runs it.
bool RegisterClasses();
// A component of its own (a library registered as the class's in-process
// server) includes the interface without the stand-in.
#ifndef EAPPAPI_INTERFACE_ONLY
inline const bool kClassesRegistered = RegisterClasses();
#endif

// The one error the stand-in answers every portal operation with.
inline constexpr const char* kUnavailableCode = "EAPP-0001";
}  // namespace eappapi
