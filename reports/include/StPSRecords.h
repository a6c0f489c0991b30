// The program's records of the portal client's results: fixed CP932 texts
// (width includes the terminator), 32-bit flags and counts, and lists the
// record owns and frees with itself. Reset a record by assigning a new one
// (`rec = StPSListAppInfo{}`), which frees its lists first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// An owned array of entries, read as a pointer (null: the component gave
// no array); its count lives beside it in the record.
template <class T>
class StPSList {
 public:
  StPSList() = default;
  StPSList(const StPSList&) = delete;
  StPSList& operator=(const StPSList&) = delete;
  StPSList(StPSList&& o) noexcept : p_(std::exchange(o.p_, nullptr)), n_(std::exchange(o.n_, 0)) {}
  StPSList& operator=(StPSList&& o) noexcept {
    if (this != &o) {
      delete[] p_;
      p_ = std::exchange(o.p_, nullptr);
      n_ = std::exchange(o.n_, 0);
    }
    return *this;
  }
  ~StPSList() { delete[] p_; }
  operator T*() const { return p_; }
  T* get() const { return p_; }
  // Entries allocated (the count field may say more or fewer).
  size_t size() const { return n_; }
  // Replaces the list by n empty entries.
  T* Allocate(size_t n) {
    delete[] p_;
    p_ = nullptr;
    n_ = 0;
    p_ = new T[n ? n : 1]();
    n_ = n;
    return p_;
  }
  void Free() {
    delete[] p_;
    p_ = nullptr;
    n_ = 0;
  }

 private:
  T* p_ = nullptr;
  size_t n_ = 0;
};

using StPSTexts50 = std::array<std::string, 50>;

struct StPSErrorInfo {
  char Code[100] = {};
  char Message[512] = {};
};

struct StPSFormErrorInfo {
  char Item[100] = {};
  char Code[100] = {};
  char Message[1024] = {};
};

// The provider and the gBizID user answers have one layout.
struct StPSAuthInfoBase {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[100] = {};
  char Text4[100] = {};
  StPSList<StPSErrorInfo> Errors;
  int32_t ErrorCount = 0;
};
struct StPSAuthProviderInfo : StPSAuthInfoBase {};
struct StPSGbizIdAuthUserInfo : StPSAuthInfoBase {};

struct StPSCertAuthUserInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[100] = {};
  char Text4[100] = {};
  char Text5[100] = {};
  StPSList<StPSErrorInfo> Errors;
  int32_t ErrorCount = 0;
};

// The four submission and correction answers have one layout.
struct StPSSubmitInfoBase {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[100] = {};
  char Text4[100] = {};
  char Text5[100] = {};
  char TempoReferNum[100] = {};
  StPSList<StPSErrorInfo> Errors;
  int32_t ErrorCount = 0;
};
struct StPSSubmitApplicationSetInfo : StPSSubmitInfoBase {};
struct StPSSubmitPreviousAppInfo : StPSSubmitInfoBase {};
struct StPSCorrectPreviousAppSetInfo : StPSSubmitInfoBase {};
struct StPSCorrectAppSetInfo : StPSSubmitInfoBase {};

struct StPSReferenceNumberInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[100] = {};
  char Text4[100] = {};
  char ReferenceNum[100] = {};
  int32_t Accepted = 0;
  StPSList<StPSErrorInfo> Errors;
  StPSList<StPSFormErrorInfo> FormErrors;
  StPSList<StPSFormErrorInfo> AttachFormErrors;
  int32_t ErrorCount = 0;
  int32_t FormErrorCount = 0;
  int32_t AttachFormErrorCount = 0;
};

struct StPSStatusInfo {
  char Code[100] = {};
  char Name[100] = {};
};

struct StPSAppSetItemInfo {
  char Text1[100] = {}, Text2[100] = {}, Text3[100] = {}, Text4[100] = {};
  char Text5[100] = {}, Text6[100] = {}, Text7[100] = {}, Text8[100] = {};
};

struct StPSAppSetInfo {
  char SetDateTime[100] = {};
  char Text2[100] = {};
  char Text3[100] = {};
  char ReferenceNum[100] = {};
  char Text5[100] = {};
  StPSList<StPSStatusInfo> Statuses;
  char Text7[100] = {};
  StPSList<StPSAppSetItemInfo> Items;
  int32_t StatusCount = 0;
  int32_t ItemCount = 0;
};

struct StPSListAppSetsInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[100] = {};
  int32_t AppSetCount = 0;
  char Text5[100] = {};
  StPSList<StPSErrorInfo> Errors;
  StPSList<StPSAppSetInfo> AppSets;
  int32_t ErrorCount = 0;
  int32_t Count2 = 0;
};

struct StPSNoticeInfo {
  char MsgId[19] = {};
  char Kind[2] = {};
  int32_t New = 0;
  char ReceivedAt[26] = {};
  char Text5[100] = {};
  char Text6[19] = {};
  char Text7[100] = {};
  char Text8[100] = {};
};

struct StPSAppInfo {
  char SubmitDest[100] = {};
  char Text2[100] = {};
  char ProcedureCode[55] = {};
  char Text4[26] = {};
  StPSTexts50 ReapplyHistory;
  StPSTexts50 CancelHistory;
  char CompletedAt[26] = {};
  char Text8[100] = {};
  char ArrivalNum[100] = {};
  char StatusCode[4] = {};
  char StatusName[100] = {};
  int32_t Cancelable = 0;
  int32_t CancelReasonAllowed = 0;
  char Text14[100] = {};
  StPSList<StPSNoticeInfo> Notices;
  int32_t ReapplyHistoryCount = 0;
  int32_t CancelHistoryCount = 0;
  int32_t NoticeCount = 0;
};

struct StPSListAppInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[42] = {};
  char Text4[100] = {};
  char Text5[100] = {};
  char Text6[18] = {};
  char Text7[26] = {};
  char Text8[100] = {};
  char Text9[100] = {};
  StPSList<StPSAppInfo> Apps;
  StPSList<StPSErrorInfo> Errors;
  int32_t AppCount = 0;
  int32_t ErrorCount = 0;
};

struct StPSMessageItemInfo {
  char Text1[100] = {}, Text2[100] = {}, Text3[100] = {}, Text4[100] = {}, Text5[100] = {}, Text6[100] = {};
};

struct StPSMessageAppInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[42] = {};
  char Text4[100] = {};
  char Text5[100] = {};
  char Text6[100] = {};
  char Subject[100] = {};
  char Content[1025] = {};
  char ReferenceNum[18] = {};
  char Text10[100] = {};
  char UpdatedAt[26] = {};
  char Text12[2] = {};
  char Text13[100] = {};
  char Text14[256] = {};
  char ArrivalNum[256] = {};
  char Text16[256] = {};
  char Text17[256] = {};
  char Text18[256] = {};
  char Text19[256] = {};
  char DocId[19] = {};
  StPSTexts50 DocNames;
  char Text22[51] = {};
  char Text23[8001] = {};
  StPSList<StPSMessageItemInfo> Items;
  StPSList<StPSErrorInfo> Errors;
  int32_t DocNameCount = 0;
  int32_t ItemCount = 0;
  int32_t ErrorCount = 0;
};

struct StPSDocumentItemInfo {
  char Text1[200] = {}, Text2[200] = {}, Text3[200] = {};
  char Text4[26] = {}, Text5[26] = {};
};

struct StPSDocumentInfo {
  char FileName[200] = {};
  std::string FileData;  // Base64
  char Text3[14] = {};
  char Text4[200] = {};
  char Text5[200] = {};
  char Text6[200] = {};
  char Text7[200] = {};
  char Text8[200] = {};
  char Text9[26] = {};
  char Text10[26] = {};
  StPSList<StPSDocumentItemInfo> Items;
  int32_t ItemCount = 0;
};

struct StPSDocumentAppInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[42] = {};
  char Text4[100] = {};
  char Text5[100] = {};
  int32_t DocCount = 0;
  StPSList<StPSDocumentInfo> Docs;
  StPSList<StPSErrorInfo> Errors;
  int32_t ErrorCount = 0;
};

struct StPSCancelItemInfo {
  char Text1[100] = {}, Text2[100] = {};
  char Text3[55] = {};
};

struct StPSCancelAppSetInfo {
  char Text1[100] = {};
  char Detail[100] = {};
  char Text3[42] = {};
  char Text4[100] = {};
  StPSList<StPSCancelItemInfo> Items;
  StPSList<StPSErrorInfo> Errors;
  int32_t ItemCount = 0;
  int32_t ErrorCount = 0;
};
