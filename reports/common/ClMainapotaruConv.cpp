// The portal client's converters: each takes over one automation record of
// the component, copies it into the program's record and frees every string
// and array it held. A list's count is never more than the entries it holds,
// so a reader walking by the count stays inside the list.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "ClMainapotaruMgr.h"
#include "EAppApi.h"
#include "com/comdef.h"
#include "win/codepage.h"
#include "win/mbcs.h"

namespace {

// ---- member order of the program's records (their sizes differ from the
// component's on purpose: lists are owned arrays, texts fixed CP932)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class T>
constexpr bool PsAscending(std::initializer_list<size_t> offsets) {
  // Walks the offsets once and demands that each be strictly larger than the one before: {0, 8,
  // 16} passes, while {0, 16, 8} and {0, 8, 8} fail. An empty list passes.
  size_t last = 0;
  bool first = true;
  for (size_t o : offsets) {
    // The first offset has nothing to be compared with. It is 0 for a member at the very start of
    // a record, and without the flag it would be rejected against the starting value of last.
    if (!first && o <= last) return false;
    last = o, first = false;
  }
  return true;
}
// Fails the build, naming the record, when the listed members are not declared in the listed
// order. It checks order only: a member missing from the list, a gap or a changed width goes
// unnoticed here.
#define WM_PS_ORDER(T, ...) static_assert(PsAscending<T>({WM_PS_OFFSETS(T, __VA_ARGS__)}), #T " member order")
#define WM_PS_OFF(T, m) offsetof(T, m)
#define WM_PS_OFFSETS(T, ...) WM_PS_MAP(T, __VA_ARGS__)
#define WM_PS_MAP(T, ...) WM_PS_FOR_EACH(WM_PS_OFF, T, __VA_ARGS__)
// A macro cannot call itself, so there is one step per list length, each emitting F(T, a) and
// handing the rest to the step below. E3 over a, b, c gives F(T, a), F(T, b), F(T, c); E1 ends the
// chain without a trailing comma.
#define WM_PS_E1(F, T, a) F(T, a)
#define WM_PS_E2(F, T, a, ...) F(T, a), WM_PS_E1(F, T, __VA_ARGS__)
#define WM_PS_E3(F, T, a, ...) F(T, a), WM_PS_E2(F, T, __VA_ARGS__)
#define WM_PS_E4(F, T, a, ...) F(T, a), WM_PS_E3(F, T, __VA_ARGS__)
#define WM_PS_E5(F, T, a, ...) F(T, a), WM_PS_E4(F, T, __VA_ARGS__)
#define WM_PS_E6(F, T, a, ...) F(T, a), WM_PS_E5(F, T, __VA_ARGS__)
#define WM_PS_E7(F, T, a, ...) F(T, a), WM_PS_E6(F, T, __VA_ARGS__)
#define WM_PS_E8(F, T, a, ...) F(T, a), WM_PS_E7(F, T, __VA_ARGS__)
#define WM_PS_E9(F, T, a, ...) F(T, a), WM_PS_E8(F, T, __VA_ARGS__)
#define WM_PS_E10(F, T, a, ...) F(T, a), WM_PS_E9(F, T, __VA_ARGS__)
#define WM_PS_E11(F, T, a, ...) F(T, a), WM_PS_E10(F, T, __VA_ARGS__)
#define WM_PS_E12(F, T, a, ...) F(T, a), WM_PS_E11(F, T, __VA_ARGS__)
#define WM_PS_E13(F, T, a, ...) F(T, a), WM_PS_E12(F, T, __VA_ARGS__)
#define WM_PS_E14(F, T, a, ...) F(T, a), WM_PS_E13(F, T, __VA_ARGS__)
#define WM_PS_E15(F, T, a, ...) F(T, a), WM_PS_E14(F, T, __VA_ARGS__)
#define WM_PS_E16(F, T, a, ...) F(T, a), WM_PS_E15(F, T, __VA_ARGS__)
#define WM_PS_E17(F, T, a, ...) F(T, a), WM_PS_E16(F, T, __VA_ARGS__)
#define WM_PS_E18(F, T, a, ...) F(T, a), WM_PS_E17(F, T, __VA_ARGS__)
// Returns its nineteenth argument. The member names come first and push the E macros to the right,
// so the one that lands on N matches the number of names.
#define WM_PS_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, N, ...) N
// With 2 names, E18 is the third argument and E2 the nineteenth, so E2 is picked; with 18 names it
// is E18. A longer list needs more steps here as well as more parameters in WM_PS_PICK.
#define WM_PS_FOR_EACH(F, T, ...)                                                                                  \
  WM_PS_PICK(__VA_ARGS__, WM_PS_E18, WM_PS_E17, WM_PS_E16, WM_PS_E15, WM_PS_E14, WM_PS_E13, WM_PS_E12, WM_PS_E11, \
             WM_PS_E10, WM_PS_E9, WM_PS_E8, WM_PS_E7, WM_PS_E6, WM_PS_E5, WM_PS_E4, WM_PS_E3, WM_PS_E2,         \
             WM_PS_E1)(F, T, __VA_ARGS__)

// When a member is added to or moved in one of these records, its line here must change with it.
WM_PS_ORDER(StPSErrorInfo, Code, Message);
WM_PS_ORDER(StPSFormErrorInfo, Item, Code, Message);
// These are the members PsAuth4 and PsErrors fill, so a record handed to them needs the same
// names, though others may stand between, as Text5 does in StPSCertAuthUserInfo.
WM_PS_ORDER(StPSAuthInfoBase, Text1, Detail, Text3, Text4, Errors, ErrorCount);
WM_PS_ORDER(StPSCertAuthUserInfo, Text1, Detail, Text3, Text4, Text5, Errors, ErrorCount);
WM_PS_ORDER(StPSSubmitInfoBase, Text1, Detail, Text3, Text4, Text5, TempoReferNum, Errors, ErrorCount);
WM_PS_ORDER(StPSReferenceNumberInfo, Text1, Detail, Text3, Text4, ReferenceNum, Accepted, Errors, FormErrors,
            AttachFormErrors, ErrorCount, FormErrorCount, AttachFormErrorCount);
// AppSetCount stands ahead of Text5, far from the AppSets it counts, while the other counts close
// the record.
WM_PS_ORDER(StPSListAppSetsInfo, Text1, Detail, Text3, AppSetCount, Text5, Errors, AppSets, ErrorCount, Count2);
WM_PS_ORDER(StPSAppSetInfo, SetDateTime, Text2, Text3, ReferenceNum, Text5, Statuses, Text7, Items, StatusCount,
            ItemCount);
WM_PS_ORDER(StPSListAppInfo, Text1, Detail, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Apps, Errors, AppCount,
            ErrorCount);
WM_PS_ORDER(StPSAppInfo, SubmitDest, Text2, ProcedureCode, Text4, ReapplyHistory, CancelHistory, CompletedAt, Text8,
            ArrivalNum, StatusCode, StatusName, Cancelable, CancelReasonAllowed, Text14, Notices, ReapplyHistoryCount,
            CancelHistoryCount, NoticeCount);
WM_PS_ORDER(StPSNoticeInfo, MsgId, Kind, New, ReceivedAt, Text5, Text6, Text7, Text8);
// This record has more members than the 18 the macros can take, so its check is split in two.
// Text18 ends this list and starts the next, which ties both halves into one order.
WM_PS_ORDER(StPSMessageAppInfo, Text1, Detail, Text3, Text4, Text5, Text6, Subject, Content, ReferenceNum, Text10,
            UpdatedAt, Text12, Text13, Text14, ArrivalNum, Text16, Text17, Text18);
WM_PS_ORDER(StPSMessageAppInfo, Text18, Text19, DocId, DocNames, Text22, Text23, Items, Errors, DocNameCount,
            ItemCount, ErrorCount);
WM_PS_ORDER(StPSDocumentAppInfo, Text1, Detail, Text3, Text4, Text5, DocCount, Docs, Errors, ErrorCount);
WM_PS_ORDER(StPSDocumentInfo, FileName, FileData, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Items,
            ItemCount);
WM_PS_ORDER(StPSCancelAppSetInfo, Text1, Detail, Text3, Text4, Items, Errors, ItemCount, ErrorCount);
#pragma GCC diagnostic pop

// ---- field rules

void PsFree(BSTR& s) {
  // SysFreeString accepts null, so a string that was never set needs no test. Clearing the pointer
  // makes a second call harmless and leaves no dangling pointer in the component's record.
  SysFreeString(s);
  s = nullptr;
}

// Longest prefix of at most `room` bytes that ends on a character boundary.
size_t PsCut(const std::string& s, size_t room) {
  // The walk has to start at the first byte, because in CP932 the second byte of a double-byte
  // character can have the same value as a single-byte one and cannot be recognised on its own.
  size_t i = 0;
  while (i < s.size()) {
    const size_t step = static_cast<size_t>(wp::CharBytes(s.data() + i, s.size() - i));
    // With room 4 and a text of one single-byte and two double-byte characters, i goes 0, 1, 3;
    // the last character would end at 5, so the cut is at 3 and no half character is left.
    if (i + step > room) break;
    i += step;
  }
  return i;
}

// Converts one string into a fixed field of width bytes, cuts it to fit and frees the source on
// every path. With onlyWhenAny, a null or empty source leaves dst as it was; otherwise it empties
// the field. The width must be at least 1, or width - 1 would wrap round.
void PsTextInto(char* dst, size_t width, BSTR& src, bool onlyWhenAny = false) {
  if (src && (!onlyWhenAny || SysStringLen(src) > 0)) {
    // The length comes from SysStringLen and not from a search for a terminator, so a BSTR holding
    // a zero character is converted in full.
    const std::string s = wp::Utf16ToCp932(std::u16string_view(src, SysStringLen(src)));
    // One byte is kept back for the terminator: a field of 11 bytes takes at most 10 bytes of
    // text, or 9 when the tenth would split a double-byte character. Bytes behind the terminator
    // are not cleared.
    const size_t n = PsCut(s, width - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
  } else if (!onlyWhenAny) {
    dst[0] = '\0';
  }
  PsFree(src);
}
// The width is deduced from the array itself, so it follows a changed field size. A plain pointer
// does not compile here, which keeps a wrong width from being passed.
template <size_t N>
void PsText(char (&dst)[N], BSTR& src) {
  PsTextInto(dst, N, src);
}
// For fields whose present value must survive an answer that brings no text for them.
template <size_t N>
void PsTextIfAny(char (&dst)[N], BSTR& src) {
  PsTextInto(dst, N, src, true);
}
// For texts without a fixed width: nothing is cut, and a null source empties dst, so no earlier
// text stays behind.
void PsGrow(std::string& dst, BSTR& src) {
  dst = src ? wp::Utf16ToCp932(std::u16string_view(src, SysStringLen(src))) : std::string();
  PsFree(src);
}
// Only VARIANT_TRUE, which is -1, counts as set; any other value, 1 included, gives 0.
int32_t PsFlag(VARIANT_BOOL b) { return b == VARIANT_TRUE ? 1 : 0; }

// Takes the smaller of the two numbers: reported 5 with 3 held gives 3, reported 2 with 3 held
// gives 2. A negative report is caught first, since the cast to size_t would turn it into a huge
// number.
int32_t PsHeld(LONG reported, size_t held) {
  if (reported <= 0) return 0;
  return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(reported), held));
}

// Elements of a one-dimensional array, 0 for a null or misshapen one.
size_t PsElements(SAFEARRAY* a) {
  // Both bounds are inclusive and the lower one need not be 0: bounds 1 to 3 are 3 elements, and
  // an empty array has an upper bound one below the lower.
  LONG lb = 0, ub = -1;
  if (!a || SafeArrayGetDim(a) != 1 || FAILED(SafeArrayGetLBound(a, 1, &lb)) || FAILED(SafeArrayGetUBound(a, 1, &ub)))
    return 0;
  // The subtraction is done in 64 bits because the distance between two extreme LONG bounds does
  // not fit in 32.
  return ub >= lb ? static_cast<size_t>(int64_t(ub) - lb + 1) : 0;
}

// A list: one entry per element, each element freed as it is converted,
// then the array. The count is what the component reported, cut to the
// entries held (0 without an array).
template <class StE, class PsE, class Conv>
void PsList(StPSList<StE>& dst, int32_t& count, SAFEARRAY*& src, LONG reported, Conv conv) {
  // Zeroed before anything else, so a missing array reads as an empty list even if dst still holds
  // entries from before.
  count = 0;
  if (!src) return;
  size_t n = PsElements(src);
  // The size test guards the cast to PsE below: with another element size, in[i] would step to
  // wrong addresses and conv would free pointers that are none. The array itself is still
  // destroyed.
  if (SafeArrayGetElemsize(src) != sizeof(PsE)) n = 0;  // not the component's layout: read nothing
  // Sized by the elements really present and not by the reported count, so the loop below has an
  // entry for each one.
  StE* out = dst.Allocate(n);
  void* data = nullptr;
  if (n && SUCCEEDED(SafeArrayAccessData(src, &data))) {
    auto* in = static_cast<PsE*>(data);
    // Every element is converted, even beyond the reported count, because conv is also what frees
    // its strings and nested arrays.
    for (size_t i = 0; i < n; ++i) conv(out[i], in[i]);
    // The lock taken by SafeArrayAccessData must be given back first, as SafeArrayDestroy refuses
    // a locked array.
    SafeArrayUnaccessData(src);
  }
  // SafeArrayDestroy releases BSTR elements on its own. The converters null each pointer they
  // free, so nothing is released twice.
  SafeArrayDestroy(src);
  src = nullptr;
  count = PsHeld(reported, n);
}

// Fifty growable-text slots from an array of BSTRs; elements past the
// fiftieth are freed unread.
void PsSlots(StPSTexts50& dst, int32_t& count, SAFEARRAY*& src, LONG reported) {
  // Unlike PsList there is nothing to allocate: the slots are part of the record. Those beyond the
  // elements received keep their old text, so only the count tells which are current.
  count = 0;
  if (!src) return;
  size_t n = PsElements(src);
  if (SafeArrayGetElemsize(src) != sizeof(BSTR)) n = 0;
  void* data = nullptr;
  if (n && SUCCEEDED(SafeArrayAccessData(src, &data))) {
    auto* in = static_cast<BSTR*>(data);
    for (size_t j = 0; j < n; ++j) {
      // PsGrow frees its source too, so both branches leave in[j] null before the array is
      // destroyed.
      if (j < dst.size()) PsGrow(dst[j], in[j]);
      else PsFree(in[j]);
    }
    SafeArrayUnaccessData(src);
  }
  SafeArrayDestroy(src);
  src = nullptr;
  // The limit is the smaller of elements and slots: 60 elements reported as 60 give 50, and 3
  // elements reported as 60 give 3.
  count = PsHeld(reported, std::min(n, dst.size()));
}

// Element converter for PsList: it must take over every string of s, since the array is destroyed
// right after the loop.
void PsError(StPSErrorInfo& d, PSErrorInfo& s) {
  PsText(d.Code, s.Code);
  PsText(d.Message, s.Message);
}
void PsFormError(StPSFormErrorInfo& d, PSFormErrorInfo& s) {
  PsText(d.Item, s.Item);
  PsText(d.Code, s.Code);
  PsText(d.Message, s.Message);
}
// Works on any pair of records that name these members Errors and ErrorCount; the template spares
// a common base class.
template <class St, class Ps>
void PsErrors(St* d, Ps* s) {
  PsList<StPSErrorInfo, PSErrorInfo>(d->Errors, d->ErrorCount, s->Errors, s->ErrorCount, PsError);
}

// The part shared by the three authentication answers and the reference number answer. It does not
// test for null, so each caller does so first.
template <class St, class Ps>
void PsAuth4(St* d, Ps* s) {
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsErrors(d, s);
}

// Tests for null itself, which lets the four submit converters below pass their pointers straight
// on; a null pointer to a derived record stays null when converted to its base.
void PsSubmit(StPSSubmitInfoBase* d, PSSubmitInfoBase* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsText(d->Text5, s->Text5);
  PsText(d->TempoReferNum, s->TempoReferNum);
  PsErrors(d, s);
}

}  // namespace

// With either pointer null nothing happens at all: d is not cleared, and the strings in s are not
// freed but stay with whoever holds s.
void ClMainapotaruMgr::_SetPSAuthProviderInfo(StPSAuthProviderInfo* d, PSAuthProviderInfo* s) {
  if (d && s) PsAuth4(d, s);
}
void ClMainapotaruMgr::_SetPSGbizIdAuthUserInfo(StPSGbizIdAuthUserInfo* d, PSGbizIdAuthUserInfo* s) {
  if (d && s) PsAuth4(d, s);
}
// Text5 is the one field this record has beyond those PsAuth4 handles, so it is taken over
// separately; left out, its string would never be freed here.
void ClMainapotaruMgr::_SetPSCertAuthUserInfo(StPSCertAuthUserInfo* d, PSCertAuthUserInfo* s) {
  if (!d || !s) return;
  PsAuth4(d, s);
  PsText(d->Text5, s->Text5);
}
void ClMainapotaruMgr::_SetPSSubmitApplicationSetInfo(StPSSubmitApplicationSetInfo* d, PSSubmitApplicationSetInfo* s) {
  PsSubmit(d, s);
}
void ClMainapotaruMgr::_SetPSSubmitPreviousAppInfo(StPSSubmitPreviousAppInfo* d, PSSubmitPreviousAppInfo* s) {
  PsSubmit(d, s);
}
void ClMainapotaruMgr::_SetPSCorrectPreviousAppSetInfo(StPSCorrectPreviousAppSetInfo* d,
                                                       PSCorrectPreviousAppSetInfo* s) {
  PsSubmit(d, s);
}
void ClMainapotaruMgr::_SetPSCorrectAppSetInfo(StPSCorrectAppSetInfo* d, PSCorrectAppSetInfo* s) { PsSubmit(d, s); }

void ClMainapotaruMgr::_SetPSReferenceNumberInfo(StPSReferenceNumberInfo* d, PSReferenceNumberInfo* s) {
  if (!d || !s) return;
  PsAuth4(d, s);
  // A reference number already in d is kept when the answer carries none, while the other texts
  // are emptied in that case.
  PsTextIfAny(d->ReferenceNum, s->ReferenceNum);
  d->Accepted = PsFlag(s->Accepted);
  // Form errors and attachment form errors have the same element type and share PsFormError, but
  // each list keeps its own count.
  PsList<StPSFormErrorInfo, PSFormErrorInfo>(d->FormErrors, d->FormErrorCount, s->FormErrors, s->FormErrorCount,
                                           PsFormError);
  PsList<StPSFormErrorInfo, PSFormErrorInfo>(d->AttachFormErrors, d->AttachFormErrorCount, s->AttachFormErrors,
                                           s->AttachFormErrorCount, PsFormError);
}

void ClMainapotaruMgr::_SetPSListAppSetsInfo(StPSListAppSetsInfo* d, PSListAppSetsInfo* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text5, s->Text5);
  // Copied exactly as reported. It is not cut to any list's length, so it must not be used as a
  // bound for AppSets, whose bound is AppSetCount.
  d->Count2 = s->Count2;
  PsErrors(d, s);
  // Three levels deep: each application set owns a list of statuses and a list of items. The
  // converter empties both inner arrays while the outer one is still locked, and only then does
  // PsList destroy the outer one.
  PsList<StPSAppSetInfo, PSAppSetInfo>(d->AppSets, d->AppSetCount, s->AppSets, s->AppSetCount,
                                     [](StPSAppSetInfo& e, PSAppSetInfo& p) {
                                       PsText(e.SetDateTime, p.SetDateTime);
                                       PsText(e.Text2, p.Text2);
                                       PsText(e.Text3, p.Text3);
                                       PsText(e.ReferenceNum, p.ReferenceNum);
                                       // Text5 and Text7 are written only when the component sends
                                       // text; otherwise they keep what the newly allocated entry
                                       // holds.
                                       PsTextIfAny(e.Text5, p.Text5);
                                       PsTextIfAny(e.Text7, p.Text7);
                                       // Inner lists follow the same count rule: a set that
                                       // reports 4 statuses but holds 2 gets a StatusCount of 2.
                                       PsList<StPSStatusInfo, PSStatusInfo>(
                                           e.Statuses, e.StatusCount, p.Statuses, p.StatusCount,
                                           [](StPSStatusInfo& t, PSStatusInfo& q) {
                                             PsText(t.Code, q.Code);
                                             PsText(t.Name, q.Name);
                                           });
                                       PsList<StPSAppSetItemInfo, PSAppSetItemInfo>(
                                           e.Items, e.ItemCount, p.Items, p.ItemCount,
                                           [](StPSAppSetItemInfo& t, PSAppSetItemInfo& q) {
                                             PsText(t.Text1, q.Text1), PsText(t.Text2, q.Text2);
                                             PsText(t.Text3, q.Text3), PsText(t.Text4, q.Text4);
                                             PsText(t.Text5, q.Text5), PsText(t.Text6, q.Text6);
                                             PsText(t.Text7, q.Text7), PsText(t.Text8, q.Text8);
                                           });
                                     });
}

void ClMainapotaruMgr::_SetPSListAppInfo(StPSListAppInfo* d, PSListAppInfo* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsText(d->Text5, s->Text5);
  PsText(d->Text6, s->Text6);
  PsText(d->Text7, s->Text7);
  PsText(d->Text8, s->Text8);
  PsText(d->Text9, s->Text9);
  PsErrors(d, s);
  // Each PSAppInfo holds three arrays besides its texts, and all of them have to be taken over
  // here, because the outer array is destroyed once the loop ends.
  PsList<StPSAppInfo, PSAppInfo>(d->Apps, d->AppCount, s->Apps, s->AppCount, [](StPSAppInfo& e, PSAppInfo& p) {
    PsText(e.SubmitDest, p.SubmitDest);
    PsText(e.Text2, p.Text2);
    PsText(e.ProcedureCode, p.ProcedureCode);
    PsText(e.Text4, p.Text4);
    PsText(e.CompletedAt, p.CompletedAt);
    PsText(e.Text8, p.Text8);
    PsText(e.ArrivalNum, p.ArrivalNum);
    PsText(e.StatusCode, p.StatusCode);
    PsText(e.StatusName, p.StatusName);
    PsText(e.Text14, p.Text14);
    e.Cancelable = PsFlag(p.Cancelable);
    e.CancelReasonAllowed = PsFlag(p.CancelReasonAllowed);
    // Both histories go into the fixed slots of the entry, so an application with more than fifty
    // entries keeps the first fifty and its count stops there.
    PsSlots(e.ReapplyHistory, e.ReapplyHistoryCount, p.ReapplyHistory, p.ReapplyHistoryCount);
    PsSlots(e.CancelHistory, e.CancelHistoryCount, p.CancelHistory, p.CancelHistoryCount);
    PsList<StPSNoticeInfo, PSNoticeInfo>(e.Notices, e.NoticeCount, p.Notices, p.NoticeCount,
                                       [](StPSNoticeInfo& t, PSNoticeInfo& q) {
                                         PsText(t.MsgId, q.MsgId);
                                         PsText(t.Kind, q.Kind);
                                         // The component's flag becomes a plain 0 or 1 in the
                                         // program's record.
                                         t.New = PsFlag(q.New);
                                         PsText(t.ReceivedAt, q.ReceivedAt);
                                         PsText(t.Text5, q.Text5);
                                         PsText(t.Text6, q.Text6);
                                         PsText(t.Text7, q.Text7);
                                         PsText(t.Text8, q.Text8);
                                       });
  });
}

void ClMainapotaruMgr::_SetPSMessageAppInfo(StPSMessageAppInfo* d, PSMessageAppInfo* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsText(d->Text5, s->Text5);
  PsText(d->Text6, s->Text6);
  PsText(d->Subject, s->Subject);
  PsText(d->Content, s->Content);
  PsText(d->ReferenceNum, s->ReferenceNum);
  PsText(d->Text10, s->Text10);
  PsText(d->UpdatedAt, s->UpdatedAt);
  PsText(d->Text12, s->Text12);
  PsText(d->Text13, s->Text13);
  PsText(d->Text14, s->Text14);
  PsText(d->ArrivalNum, s->ArrivalNum);
  PsText(d->Text16, s->Text16);
  PsText(d->Text17, s->Text17);
  PsText(d->Text18, s->Text18);
  PsText(d->Text19, s->Text19);
  PsText(d->DocId, s->DocId);
  PsText(d->Text22, s->Text22);
  PsText(d->Text23, s->Text23);
  // The three lists are independent of one another: a missing or misshapen array sets its own
  // count to 0 and leaves the others as they are.
  PsErrors(d, s);
  PsSlots(d->DocNames, d->DocNameCount, s->DocNames, s->DocNameCount);
  PsList<StPSMessageItemInfo, PSMessageItemInfo>(d->Items, d->ItemCount, s->Items, s->ItemCount,
                                               [](StPSMessageItemInfo& t, PSMessageItemInfo& q) {
                                                 PsText(t.Text1, q.Text1), PsText(t.Text2, q.Text2);
                                                 PsText(t.Text3, q.Text3), PsText(t.Text4, q.Text4);
                                                 PsText(t.Text5, q.Text5), PsText(t.Text6, q.Text6);
                                               });
}

void ClMainapotaruMgr::_SetPSDocumentAppInfo(StPSDocumentAppInfo* d, PSDocumentAppInfo* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsText(d->Text5, s->Text5);
  PsErrors(d, s);
  PsList<StPSDocumentInfo, PSDocumentInfo>(d->Docs, d->DocCount, s->Docs, s->DocCount,
                                         [](StPSDocumentInfo& e, PSDocumentInfo& p) {
                                           PsText(e.FileName, p.FileName);
                                           // The file's content can be of any length, so it goes
                                           // into a growable string; PsText would cut it to a
                                           // field width. It arrives as text and passes through
                                           // the same CP932 conversion as the names.
                                           PsGrow(e.FileData, p.FileData);
                                           PsText(e.Text3, p.Text3);
                                           PsText(e.Text4, p.Text4);
                                           PsText(e.Text5, p.Text5);
                                           PsText(e.Text6, p.Text6);
                                           PsText(e.Text7, p.Text7);
                                           PsText(e.Text8, p.Text8);
                                           PsText(e.Text9, p.Text9);
                                           PsText(e.Text10, p.Text10);
                                           // Runs once per document, so each document ends up with
                                           // its own items and its own ItemCount.
                                           PsList<StPSDocumentItemInfo, PSDocumentItemInfo>(
                                               e.Items, e.ItemCount, p.Items, p.ItemCount,
                                               [](StPSDocumentItemInfo& t, PSDocumentItemInfo& q) {
                                                 PsText(t.Text1, q.Text1), PsText(t.Text2, q.Text2);
                                                 PsText(t.Text3, q.Text3), PsText(t.Text4, q.Text4);
                                                 PsText(t.Text5, q.Text5);
                                               });
                                         });
}

void ClMainapotaruMgr::_SetPSCancelAppSetInfo(StPSCancelAppSetInfo* d, PSCancelAppSetInfo* s) {
  if (!d || !s) return;
  PsText(d->Text1, s->Text1);
  PsText(d->Detail, s->Detail);
  PsText(d->Text3, s->Text3);
  PsText(d->Text4, s->Text4);
  PsErrors(d, s);
  // Item texts are fixed fields and are cut to their widths like the header texts; a field added
  // to PSCancelItemInfo needs its line here, or its string is not freed by this converter.
  PsList<StPSCancelItemInfo, PSCancelItemInfo>(d->Items, d->ItemCount, s->Items, s->ItemCount,
                                             [](StPSCancelItemInfo& t, PSCancelItemInfo& q) {
                                               PsText(t.Text1, q.Text1);
                                               PsText(t.Text2, q.Text2);
                                               PsText(t.Text3, q.Text3);
                                             });
}
