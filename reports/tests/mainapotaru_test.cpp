// The portal client: the converters on records built as the component
// builds them, the call frame on a scripted component registered under the
// component's class id, the API log's bytes, the division used by the
// builders, and the stand-in component the program really creates. A count
// of live BSTRs proves that every string the component hands over is freed.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ClMainapotaruMgr.h"
#include "EAppApi.h"
#include "com/comdef.h"
#include "com/object.h"
#include "wlib/decimal.h"
#include "win/codepage.h"
#include "win/collections.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/wnddrv.h"
#include "wm_testenv.h"

namespace {

// ---- building the component's records

BSTR B(const char* cp932) { return _bstr_t(cp932).Detach(); }
// Takes UTF-16 as it is, with no code page conversion, and passes the length explicitly, so the
// string is not searched for a terminator.
BSTR BW(const std::u16string& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

// The element copies are shallow: the BSTR and SAFEARRAY pointers inside the items go into the
// array, which owns them from then on. A caller must not free them afterwards or put the same item
// into a second array.
template <class T>
SAFEARRAY* Records(std::vector<T> items) {
  // An empty vector gives an array of zero elements, not a null pointer. The reference number test
  // needs that difference.
  SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(T), 0, static_cast<ULONG>(items.size()));
  void* data = nullptr;
  // By the SAFEARRAY rules this raises the lock count. Without the matching SafeArrayUnaccessData
  // below, a later SafeArrayDestroy would refuse the array as locked.
  SafeArrayAccessData(a, &data);
  for (size_t i = 0; i < items.size(); ++i) static_cast<T*>(data)[i] = items[i];
  SafeArrayUnaccessData(a);
  return a;
}

// Builds a VT_BSTR vector from CP932 texts. The array owns one new BSTR for each item, so
// destroying it frees them all.
SAFEARRAY* Strings(const std::vector<std::string>& items) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(items.size()));
  void* data = nullptr;
  SafeArrayAccessData(a, &data);
  // The pointer is written straight into the data. SafeArrayPutElement would copy the string and
  // leave the one made by B to be freed here.
  for (size_t i = 0; i < items.size(); ++i) static_cast<BSTR*>(data)[i] = B(items[i].c_str());
  SafeArrayUnaccessData(a);
  return a;
}

// An error list with one entry. The count field of the record that receives it has to be set
// separately.
SAFEARRAY* OneError(const char* code, const char* message) { return Records<PSErrorInfo>({{B(code), B(message)}}); }

// ---- converters

TEST(PortalRecords, AuthenticationRecordsTakeEveryTextAndFreeIt) {
  // Taken before any string is built, so equality at the end means that the conversion freed what
  // was built in between. The count is compared with this start value and not with zero, because
  // strings from elsewhere may be alive.
  const long live = wpcom::LiveBstrCount();
  // The initialiser follows the declaration order: the five texts, the error array, then its count
  // of 1.
  PSCertAuthUserInfo ps{B("t1"), B("detail"), B("t3"), B("t4"), B("t5"), OneError("E1", "m1"), 1};
  auto st = std::make_unique<StPSCertAuthUserInfo>();
  ClMainapotaruMgr::_SetPSCertAuthUserInfo(st.get(), &ps);
  EXPECT_STREQ(st->Text1, "t1");
  EXPECT_STREQ(st->Detail, "detail");
  EXPECT_STREQ(st->Text5, "t5");
  ASSERT_NE(st->Errors, nullptr);
  EXPECT_EQ(st->ErrorCount, 1);
  EXPECT_STREQ(st->Errors[0].Code, "E1");
  // The converter clears the source pointer once it has taken the array, so a second cleanup of
  // the same record cannot free it again.
  EXPECT_EQ(ps.Errors, nullptr);
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
  // Every string null: empty texts, no list, nothing to free.
  PSAuthProviderInfo empty{};
  auto p = std::make_unique<StPSAuthProviderInfo>();
  ClMainapotaruMgr::_SetPSAuthProviderInfo(p.get(), &empty);
  EXPECT_STREQ(p->Detail, "");
  EXPECT_EQ(p->Errors, nullptr);
  // A null target or source changes nothing and frees nothing.
  PSGbizIdAuthUserInfo g{{B("x"), nullptr, nullptr, nullptr, nullptr, 0}};
  // Since nothing was consumed, Text1 still belongs to the test, which frees it below. Without
  // that, the final count would be one too high.
  ClMainapotaruMgr::_SetPSGbizIdAuthUserInfo(nullptr, &g);
  EXPECT_NE(g.Text1, nullptr);
  SysFreeString(g.Text1);
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
}

// The field takes 99 bytes and a terminator. With 98 letters and one double-byte character the
// text has 100 bytes, and cutting at 99 would leave half a character, so the whole character goes
// and 98 letters remain. With 97 letters the same character ends exactly at byte 99 and is kept.
TEST(PortalRecords, TextsAreCutOnACharacterBoundary) {
  struct Case {
    // The byte counts in the table hold only if the literals are compiled as CP932, where the
    // hiragana takes two bytes. In UTF-8 it would take three.
    std::string source;  // CP932
    std::string want;
  } cases[] = {
      {std::string(99, 'a'), std::string(99, 'a')},         // n-1 bytes fit with the terminator last
      {std::string(100, 'a'), std::string(99, 'a')},        // one byte too many
      {std::string(98, 'a') + "あ", std::string(98, 'a')},  // a double-byte character would end past byte 99
      {std::string(97, 'a') + "あ", std::string(97, 'a') + "あ"},
  };
  for (const Case& c : cases) {
    PSSubmitApplicationSetInfo ps{};
    ps.TempoReferNum = B(c.source.c_str());
    auto st = std::make_unique<StPSSubmitApplicationSetInfo>();
    ClMainapotaruMgr::_SetPSSubmitApplicationSetInfo(st.get(), &ps);
    EXPECT_EQ(std::string(st->TempoReferNum), c.want) << c.source.size();
    EXPECT_EQ(st->TempoReferNum[99], '\0');
  }
}

// Covers three rules of the converters: only VARIANT_TRUE, which is -1, becomes 1; a count is
// lowered to the number of elements really sent; and an empty array differs from a null one.
TEST(PortalRecords, ReferenceNumberFlagsFormErrorsAndCounts) {
  const long live = wpcom::LiveBstrCount();
  struct Case {
    VARIANT_BOOL accepted;
    int32_t want;
  } flags[] = {{VARIANT_TRUE, 1}, {VARIANT_FALSE, 0}, {1, 0}};
  // The third flag is plain 1, which a test for non-zero would accept as true. The converter has
  // to compare with -1 and give 0.
  for (const Case& c : flags) {
    PSReferenceNumberInfo ps{};
    ps.ReferenceNum = B("");  // an empty string leaves the field empty
    ps.Accepted = c.accepted;
    // The first entry has a null Item, which must arrive as an empty text while its neighbours are
    // kept.
    ps.FormErrors = Records<PSFormErrorInfo>({{nullptr, B("F1"), B("form message")}, {B("item2"), B("F2"), B("m2")}});
    // Two elements are sent, so 5 becomes 2. A reader that looped to 5 would run past the list.
    ps.FormErrorCount = 5;  // more than the component sent
    ps.AttachFormErrorCount = 3;  // and no array at all
    ps.ErrorCount = 0;
    ps.Text1 = B("first");
    // Non-null with zero elements: the target gets a non-null list and the count 0, unlike
    // AttachFormErrors, whose array is null.
    ps.Errors = Records<PSErrorInfo>({});  // an empty array gives an empty list, not a null one
    auto st = std::make_unique<StPSReferenceNumberInfo>();
    ClMainapotaruMgr::_SetPSReferenceNumberInfo(st.get(), &ps);
    EXPECT_EQ(st->Accepted, c.want);
    EXPECT_STREQ(st->ReferenceNum, "");
    ASSERT_NE(st->FormErrors, nullptr);
    EXPECT_EQ(st->FormErrorCount, 2) << "cut to the entries held";
    EXPECT_STREQ(st->FormErrors[0].Item, "");
    EXPECT_STREQ(st->FormErrors[0].Message, "form message");
    EXPECT_STREQ(st->FormErrors[1].Item, "item2");
    EXPECT_EQ(st->AttachFormErrors, nullptr);
    EXPECT_EQ(st->AttachFormErrorCount, 0) << "no list, no entries";
    EXPECT_NE(st->Errors, nullptr);
    EXPECT_EQ(st->ErrorCount, 0);
    EXPECT_STREQ(st->Text1, "first");
  }
  // A count below the elements sent stays as reported.
  PSCancelAppSetInfo c{};
  // Two elements with a reported count of 1: the count stays 1, yet the second entry is converted
  // as well, and the live count at the end shows that its strings are freed too.
  c.Errors = Records<PSErrorInfo>({{B("E1"), B("m1")}, {B("E2"), B("m2")}});
  c.ErrorCount = 1;
  auto cs = std::make_unique<StPSCancelAppSetInfo>();
  ClMainapotaruMgr::_SetPSCancelAppSetInfo(cs.get(), &c);
  EXPECT_EQ(cs->ErrorCount, 1);
  EXPECT_STREQ(cs->Errors[1].Code, "E2") << "the entry is held all the same";
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
}

TEST(PortalRecords, ApplicationSetListKeepsTheNestedLists) {
  const long live = wpcom::LiveBstrCount();
  PSListAppSetsInfo ps{};
  ps.Detail = B("ok");
  ps.AppSetCount = 2;
  ps.Count2 = 7;
  // The lists are left null here and filled in by the assignments that follow, which also set
  // their counts.
  PSAppSetInfo first{B("2025-04-01T10:00:00"), B("t2"), B("t3"), B("R-1"), B(""), nullptr, B("t7"), nullptr, 4, 0};
  first.Statuses = Records<PSStatusInfo>({{B("004"), B("審査中")}});
  first.StatusCount = 1;
  first.Items = Records<PSAppSetItemInfo>({{B("a"), B("b"), B("c"), B("d"), B("e"), B("f"), B("g"), B("h")}});
  first.ItemCount = 1;
  PSAppSetInfo second{};
  second.ReferenceNum = B("R-2");
  second.StatusCount = 4;  // a count with no array
  // The nested arrays travel inside the copied records, so the converter has to free strings at
  // each depth: those of the list, of each set, and of each status or item. A missed nested list
  // would show in the live count below.
  ps.AppSets = Records<PSAppSetInfo>({first, second});
  auto st = std::make_unique<StPSListAppSetsInfo>();
  ClMainapotaruMgr::_SetPSListAppSetsInfo(st.get(), &ps);
  ASSERT_EQ(st->AppSetCount, 2);
  EXPECT_EQ(st->Count2, 7);
  EXPECT_STREQ(st->AppSets[0].SetDateTime, "2025-04-01T10:00:00");
  EXPECT_STREQ(st->AppSets[0].Text5, "");
  EXPECT_STREQ(st->AppSets[0].Text7, "t7");
  ASSERT_EQ(st->AppSets[0].StatusCount, 1);
  EXPECT_STREQ(st->AppSets[0].Statuses[0].Name, "審査中");
  EXPECT_STREQ(st->AppSets[0].Items[0].Text8, "h");
  EXPECT_STREQ(st->AppSets[1].ReferenceNum, "R-2");
  EXPECT_EQ(st->AppSets[1].Statuses, nullptr);
  // The reported 4 drops to 0 because the array is null, so a loop over the count does not touch
  // the null pointer. The outer rule for counts thus holds for nested lists too.
  EXPECT_EQ(st->AppSets[1].StatusCount, 0);
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
  // No sets: a null list.
  PSListAppSetsInfo none{};
  auto n = std::make_unique<StPSListAppSetsInfo>();
  ClMainapotaruMgr::_SetPSListAppSetsInfo(n.get(), &none);
  EXPECT_EQ(n->AppSets, nullptr);
}

// Histories go into fixed slots, while applications and notices are lists whose length follows the
// component's array. The test puts both kinds into one record and adds a second application to
// show that nothing carries over from the first.
TEST(PortalRecords, ApplicationsKeepHistoriesInFiftySlotsAndTheirNotices) {
  const long live = wpcom::LiveBstrCount();
  std::vector<std::string> three = {"2025-01-01T00:00:00", "2025-02-01T00:00:00", "2025-03-01T00:00:00"};
  std::vector<std::string> many;
  // Gives C0 to C50, one more than the slots hold. C49 lands in the last slot and C50 is dropped,
  // but its string must still be freed, which the live count at the end checks.
  for (int i = 0; i < 51; ++i) many.push_back("C" + std::to_string(i));
  PSAppInfo a{};
  a.SubmitDest = B("年金事務所");
  a.ProcedureCode = B("950A010700015000");
  a.StatusCode = B("0040");  // one byte past the field: cut to three
  a.Cancelable = VARIANT_TRUE;
  // Plain 1 instead of VARIANT_TRUE, so the converted flag has to be 0.
  a.CancelReasonAllowed = 1;
  a.ReapplyHistory = Strings(three);
  a.ReapplyHistoryCount = 3;
  a.CancelHistory = Strings(many);
  a.CancelHistoryCount = 51;
  a.Notices = Records<PSNoticeInfo>({{B("M1"), B("1"), VARIANT_TRUE, B("2025-05-01T09:00:00"), nullptr, B("D1"), nullptr,
                                      nullptr},
                                     {B("M2"), B("2"), VARIANT_FALSE, nullptr, nullptr, nullptr, nullptr, nullptr}});
  a.NoticeCount = 2;
  PSAppInfo b{};
  b.CancelHistory = Strings({"X"});
  b.CancelHistoryCount = 1;
  PSListAppInfo ps{};
  // Shallow copies again: from here on the array owns the strings, histories and notices of both
  // applications.
  ps.Apps = Records<PSAppInfo>({a, b});
  ps.AppCount = 3;
  ps.Text3 = B(std::string(60, 'z').c_str());
  auto st = std::make_unique<StPSListAppInfo>();
  ClMainapotaruMgr::_SetPSListAppInfo(st.get(), &ps);
  EXPECT_EQ(st->AppCount, 2) << "three reported, two sent";
  // Sixty characters were sent and 41 remain, so this field's limit differs from the 99 bytes of
  // the temporary reference number.
  EXPECT_EQ(std::string(st->Text3), std::string(41, 'z'));
  const StPSAppInfo& e = st->Apps[0];
  EXPECT_STREQ(e.SubmitDest, "年金事務所");
  EXPECT_STREQ(e.StatusCode, "004");
  EXPECT_EQ(e.Cancelable, 1);
  EXPECT_EQ(e.CancelReasonAllowed, 0) << "only -1 is true";
  ASSERT_EQ(e.ReapplyHistoryCount, 3);
  EXPECT_EQ(e.ReapplyHistory[2], three[2]);
  // Index 3 is the first slot after the three entries. Unused slots read as empty strings.
  EXPECT_EQ(e.ReapplyHistory[3], "");
  EXPECT_EQ(e.CancelHistoryCount, 50) << "the fifty-first entry has no slot";
  EXPECT_EQ(e.CancelHistory[49], "C49");
  ASSERT_EQ(e.NoticeCount, 2);
  EXPECT_EQ(e.Notices[0].New, 1);
  EXPECT_EQ(e.Notices[1].New, 0);
  EXPECT_STREQ(e.Notices[0].Text6, "D1");
  // The first application filled all fifty slots. A slot index carried over from it would leave no
  // room for this entry.
  EXPECT_EQ(st->Apps[1].CancelHistory[0], "X") << "slots start at 0 for every application";
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
}

TEST(PortalRecords, MessagesDocumentsAndWithdrawals) {
  const long live = wpcom::LiveBstrCount();
  PSMessageAppInfo m{};
  m.Subject = B("補正のお知らせ");
  m.DocId = B("DOC-1");
  m.DocNames = Strings({"通知書.pdf", "別紙.xml"});
  m.DocNameCount = 2;
  // The item list is sent beside a plain string array in the same record, so both ways of
  // unpacking an array run in one conversion.
  m.Items = Records<PSMessageItemInfo>({{B("1"), B("2"), B("3"), B("4"), B("5"), B("6")}});
  m.ItemCount = 1;
  m.Text23 = B(std::string(9000, 'q').c_str());
  auto ms = std::make_unique<StPSMessageAppInfo>();
  ClMainapotaruMgr::_SetPSMessageAppInfo(ms.get(), &m);
  EXPECT_STREQ(ms->Subject, "補正のお知らせ");
  EXPECT_EQ(ms->DocNameCount, 2);
  EXPECT_EQ(ms->DocNames[1], "別紙.xml");
  EXPECT_EQ(ms->DocNames[2], "");
  EXPECT_STREQ(ms->Items[0].Text6, "6");
  // Of the 9000 characters sent 8000 are kept: even the long text field has a fixed limit.
  EXPECT_EQ(std::string(ms->Text23).size(), 8000u);

  // Five megabytes of Base64 are carried whole; a null FileData is empty.
  const std::u16string big(5 * 1024 * 1024, u'Q');
  PSDocumentAppInfo d{};
  d.DocCount = 2;
  // The first document carries the large text and a nested item list, the second has neither. Null
  // strings and a null item array therefore go through the same loop as filled ones.
  d.Docs = Records<PSDocumentInfo>({{B("公文書.pdf"), BW(big), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, Records<PSDocumentItemInfo>({{B("i1"), nullptr, nullptr, nullptr,
                                                                                    B("i5")}}),
                                     1},
                                    {B("b.txt"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, 0}});
  auto ds = std::make_unique<StPSDocumentAppInfo>();
  ClMainapotaruMgr::_SetPSDocumentAppInfo(ds.get(), &d);
  ASSERT_EQ(ds->DocCount, 2);
  EXPECT_STREQ(ds->Docs[0].FileName, "公文書.pdf");
  // FileData has no fixed limit: all 5 * 1024 * 1024 = 5,242,880 characters must arrive, one byte
  // for each Q. A cut here would damage the Base64 content.
  EXPECT_EQ(ds->Docs[0].FileData.size(), big.size());
  EXPECT_STREQ(ds->Docs[0].Items[0].Text5, "i5");
  EXPECT_EQ(ds->Docs[1].FileData, "");

  PSCancelAppSetInfo c{};
  c.Errors = OneError("E-9", "取下げできません");
  c.ErrorCount = 1;
  c.Items = Records<PSCancelItemInfo>({{B("a"), B("b"), B(std::string(60, 'c').c_str())}});
  c.ItemCount = 1;
  auto cs = std::make_unique<StPSCancelAppSetInfo>();
  ClMainapotaruMgr::_SetPSCancelAppSetInfo(cs.get(), &c);
  ASSERT_EQ(cs->ErrorCount, 1);
  EXPECT_STREQ(cs->Errors[0].Message, "取下げできません");
  // Sixty characters were sent; the field keeps 54.
  EXPECT_EQ(std::string(cs->Items[0].Text3).size(), 54u);
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
  // Resetting a record frees its lists.
  *ds = StPSDocumentAppInfo{};
  EXPECT_EQ(ds->Docs, nullptr);
}

// ---- the scripted component

struct Call {
  // The number that the scripted component gives each method: 1 for Init, then 2 to 14 in the
  // order in which the class defines them. The tests compare these numbers to check which calls
  // were made and in what order.
  int method;
  std::vector<std::string> args;
};
// What one scripted call gives back. The defaults describe success, so {3} sets only the result
// code and {0, E_FAIL, "partial", 1} gives a failed call that still hands over a detail and one
// error.
struct Answer {
  LONG ret = 0;
  HRESULT hr = S_OK;
  const char* detail = "D";
  int errors = 0;
};
// At file scope because the component is made by a factory and the tests hold no pointer to it.
// Init is recorded as well.
std::vector<Call> g_calls;
// Consumed from the front, one answer for each call other than Init. When it is empty the default
// answer applies, so a test that expects plain success need not fill it.
std::deque<Answer> g_script;

// A null argument is recorded as a marker of its own, so a client that passes null where an empty
// string is expected fails the comparison. The length comes from SysStringLen, not from a
// terminator.
std::string Arg(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : "<null>"; }

// Each operation passes its number, arguments and out parameters to Do, which records the call and
// plays the next answer. The four IDispatch methods answer E_NOTIMPL, so the tests pass only if
// the client calls the interface's own methods directly.
class Scripted final : public wpcom::Object<Scripted, IEAppApi> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // Takes no answer from the script, so initialising the client does not shift the answers meant
  // for the operations.
  HRESULT Init(BSTR id) override {
    g_calls.push_back({1, {Arg(id)}});
    return S_OK;
  }
  HRESULT GetProvider(BSTR a, BSTR b, BSTR c, PSAuthProviderInfo* r, BSTR* o, LONG* ret) override {
    return Do(2, {a, b, c}, r, o, ret);
  }
  HRESULT GetAuthUser(BSTR a, BSTR b, BSTR c, PSCertAuthUserInfo* r, BSTR* o, LONG* ret) override {
    return Do(3, {a, b, c}, r, o, ret);
  }
  // Has no input arguments, so the call is recorded with an empty argument list.
  HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo* r, BSTR* o, LONG* ret) override { return Do(4, {}, r, o, ret); }
  HRESULT SubmitApplicationSet(BSTR a, BSTR b, BSTR c, BSTR d, BSTR e, PSSubmitApplicationSetInfo* r, BSTR* o,
                               LONG* ret) override {
    return Do(5, {a, b, c, d, e}, r, o, ret);
  }
  HRESULT SubmitPreviousApp(BSTR a, BSTR b, BSTR c, BSTR d, BSTR e, PSSubmitPreviousAppInfo* r, BSTR* o,
                            LONG* ret) override {
    return Do(6, {a, b, c, d, e}, r, o, ret);
  }
  HRESULT GetReferenceNumber(BSTR a, PSReferenceNumberInfo* r, BSTR* o, LONG* ret) override {
    return Do(7, {a}, r, o, ret);
  }
  HRESULT ListAppSets(BSTR a, BSTR b, BSTR c, BSTR d, BSTR e, PSListAppSetsInfo* r, BSTR* o, LONG* ret) override {
    return Do(8, {a, b, c, d, e}, r, o, ret);
  }
  HRESULT ListApp(BSTR a, PSListAppInfo* r, BSTR* o, LONG* ret) override { return Do(9, {a}, r, o, ret); }
  HRESULT MessageApp(BSTR a, PSMessageAppInfo* r, BSTR* o, LONG* ret) override { return Do(10, {a}, r, o, ret); }
  HRESULT DocumentApp(BSTR a, PSDocumentAppInfo* r, BSTR* o, LONG* ret) override { return Do(11, {a}, r, o, ret); }
  HRESULT CancelAppSet(BSTR a, BSTR b, BSTR c, BSTR d, PSCancelAppSetInfo* r, BSTR* o, LONG* ret) override {
    return Do(12, {a, b, c, d}, r, o, ret);
  }
  HRESULT CorrectPreviousAppSet(BSTR a, BSTR b, BSTR c, BSTR d, PSCorrectPreviousAppSetInfo* r, BSTR* o,
                                LONG* ret) override {
    return Do(13, {a, b, c, d}, r, o, ret);
  }
  HRESULT CorrectAppSet(BSTR a, BSTR b, BSTR c, BSTR d, PSCorrectAppSetInfo* r, BSTR* o, LONG* ret) override {
    return Do(14, {a, b, c, d}, r, o, ret);
  }

 private:
  // Fills the record and the out text as a component would, then answers
  // the next scripted result (0 when the script is done).
  template <class Rec>
  HRESULT Do(int method, std::vector<BSTR> args, Rec* r, BSTR* out, LONG* ret) {
    // The arguments are copied as text while the call runs. The BSTRs belong to the caller and may
    // be gone when the test looks at them.
    Call c{method, {}};
    for (BSTR a : args) c.args.push_back(Arg(a));
    g_calls.push_back(c);
    Answer a;
    if (!g_script.empty()) {
      a = g_script.front();
      g_script.pop_front();
    }
    // The component overwrites the pointers without freeing them. A record that still held strings
    // from an earlier call, such as the one before a repeated operation, would leak them.
    EXPECT_EQ(r->Detail, nullptr) << "the record reaches the component cleared";
    r->Detail = B(a.detail);
    r->Text1 = B("text one");
    *out = B("out");
    // Errors are numbered from 1: a count of 2 gives E1 with "message 1" and E2 with "message 2".
    if (a.errors) {
      std::vector<PSErrorInfo> list;
      for (int i = 0; i < a.errors; ++i)
        list.push_back({B(("E" + std::to_string(i + 1)).c_str()), B(("message " + std::to_string(i + 1)).c_str())});
      r->Errors = Records(list);
      r->ErrorCount = a.errors;
    }
    // The failure comes after the record and the out text have been filled, so the client has to
    // free those strings after a failed call too; TearDown checks this. The result code is left
    // unwritten on this path. The error text and source set here are what the log lines expect to
    // find.
    if (FAILED(a.hr)) {
      wpcom::SetErrorText("scripted failure");
      wpcom::SetErrorSource("Scripted");
      return a.hr;
    }
    *ret = a.ret;
    return S_OK;
  }
};

// The texts of the message boxes the client would have shown, in order. The hook captures nothing,
// so it needs a store at file scope.
std::vector<std::string> g_boxes;

// Runs the real client against the scripted component, with its own data root and with message
// boxes answered by a hook. The order in SetUp matters: the factory must be registered before Init
// creates the component, and the string baseline is taken last.
class PortalClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log and the settings file are looked up below this root. The tests count on starting
    // without either, for example when they expect an empty log or the default address.
    wmtest::PrivateDataRoot("wm-portal");
    g_calls.clear();
    g_script.clear();
    g_boxes.clear();
    wpcom::RegisterFactory(CLSID_EAppApi, wpcom::Create<Scripted>);
    // Answers IDOK at once. Without the hook a COM error would wait for someone to close a box.
    WmSetMessageBoxHook(
        [](HWND, LPCSTR text, LPCSTR, UINT, void*) {
          g_boxes.push_back(text);
          return IDOK;
        },
        nullptr);
    mgr_ = ClMainapotaruMgr::Instance();
    ASSERT_EQ(mgr_->Init(nullptr), 1);
    // Init has recorded its own call. Clearing it makes the first operation of a test entry 0.
    g_calls.clear();
    // Strings that are alive after Init belong to the baseline, so TearDown measures only what the
    // operations left behind.
    live_ = wpcom::LiveBstrCount();
  }
  // The strings are counted before Release, in the same state in which the baseline was taken. The
  // component's own classes are then registered again so that the scripted factory does not stay
  // behind for later tests.
  void TearDown() override {
    EXPECT_EQ(wpcom::LiveBstrCount(), live_) << "every string of the component is freed";
    ClMainapotaruMgr::Instance()->Release();
    WmSetMessageBoxHook(nullptr, nullptr);
    eappapi::RegisterClasses();
  }
  // The log's entries with the time stamp cut off, CP932.
  static std::vector<std::string> LogLines() {
    // Opened as binary so that CR and LF arrive as written. If the file does not exist, nothing is
    // read and the result is an empty list.
    std::ifstream in(wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\Logs\\mynaportal_api.log"),
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    std::vector<std::string> lines;
    size_t at = 0;
    // An entry begins with "yyyy/mm/dd hh:mm:ss "; a detail may hold CR LF
    // of its own (the COM error's text), which stays in its entry.
    while (at < all.size()) {
      // A CR LF ends an entry only if a date follows it. The next entry would start at next + 2,
      // and the slashes of yyyy/mm/dd are its characters 4 and 7, hence the offsets 6 and 9. Other
      // line ends are skipped as part of the detail; one at the very end of the file closes the
      // last entry.
      size_t next = all.find("\r\n", at);
      while (next != std::string::npos && next + 2 < all.size() &&
             !(all.size() > next + 6 && all[next + 6] == '/' && all[next + 9] == '/'))
        next = all.find("\r\n", next + 2);
      const size_t end = next == std::string::npos ? all.size() : next;
      // The stamp takes 20 bytes: 10 for the date, a space, 8 for the time and another space.
      lines.push_back(all.substr(at + 20, end - at - 20));
      at = end + 2;
    }
    return lines;
  }
  // Applied to both the expected and the logged text, so that a failed comparison prints readable
  // UTF-8.
  static std::string Utf8(const std::string& cp932) { return wp::Cp932ToUtf8(cp932); }
  ClMainapotaruMgr* mgr_ = nullptr;
  long live_ = 0;
};

TEST_F(PortalClient, OperationsCallTheirMethodWithTheirArgumentsAndLog) {
  // One row for each operation: the lambda that runs it, the method number and arguments the
  // component must see, the operation's name in the log, and the text its detail line carries
  // before the result code.
  struct Case {
    const char* what;
    std::function<int(ClMainapotaruMgr*)> run;
    int method;
    std::vector<std::string> args;
    std::string name, prefix;
  } cases[] = {
      {"submit, gBizID", [](auto m) { auto r = std::make_unique<StPSSubmitApplicationSetInfo>();
         // No provider login has been stored, so the number sent first is thirteen zeros. The
         // second argument is the code for the login type: 03 for gBizID, and an empty text for
         // type 5 in the next row.
         return m->SubmitApplicationSet(AUTH_GBIZID, "C:\\a.zip", "", "", r.get()); },
       5, {"0000000000000", "03", "C:\\a.zip", "", ""}, "[申請データ送信]", ""},
      {"submit, type 5: no code", [](auto m) { auto r = std::make_unique<StPSSubmitApplicationSetInfo>();
         return m->SubmitApplicationSet(static_cast<AuthorizedType>(5), "a", "b", "c", r.get()); },
       5, {"0000000000000", "", "a", "b", "c"}, "[申請データ送信]", ""},
      {"older submission, certificate", [](auto m) { auto r = std::make_unique<StPSSubmitPreviousAppInfo>();
         return m->SubmitPreApp(AUTH_CERTIFICATE, "x", "y", "z", r.get()); },
       6, {"0000000000000", "03", "x", "y", "z"}, "[申請データ送信（既存電子申請システム形式）]", ""},
      {"reference number", [](auto m) { auto r = std::make_unique<StPSReferenceNumberInfo>();
         return m->GetReferenceNumber("T-1", r.get()); },
       7, {"T-1"}, "[申請受付番号確認]", "TempoReferNum:T-1, "},
      {"set list: five texts", [](auto m) { auto r = std::make_unique<StPSListAppSetsInfo>();
         // The client takes three texts but the component takes five, so two empty ones are added.
         return m->GetListAppSet("", "", "", r.get()); },
       8, {"", "", "", "", ""}, "[申請一覧取得]", "ReferenceNum:, "},
      {"applications of a set", [](auto m) { auto r = std::make_unique<StPSListAppInfo>();
         return m->GetListApp("R-1", r.get()); },
       9, {"R-1"}, "[申請状況詳細取得]", "ReferenceNum:R-1, "},
      {"message", [](auto m) { auto r = std::make_unique<StPSMessageAppInfo>();
         return m->GetMessageApp("M-1", r.get()); },
       10, {"M-1"}, "[メッセージ詳細取得]", "MsgId:M-1, "},
      {"documents", [](auto m) { auto r = std::make_unique<StPSDocumentAppInfo>();
         return m->GetDocumentApp("D-1", r.get()); },
       11, {"D-1"}, "[公文書取得]", "DocId:D-1, "},
      {"withdrawal: code, reference, procedure, reason", [](auto m) {
         auto r = std::make_unique<StPSCancelAppSetInfo>();
         // The client takes procedure then reference, while the component expects reference then
         // procedure. The distinct letters P and R would show a mix-up, which the compiler cannot
         // catch as both are strings.
         return m->CancelAppSet(AUTH_GBIZID, "P", "R", "X", r.get()); },
       12, {"03", "R", "P", "X"}, "[申請取下げデータ送信]", "ProcedureCode:P, sReferenceNum:R, "},
      {"older correction", [](auto m) { auto r = std::make_unique<StPSCorrectPreviousAppSetInfo>();
         return m->CorrectPreAppSet(AUTH_GBIZID, "x", "y", r.get()); },
       13, {"0000000000000", "03", "x", "y"}, "[補正申請データ送信（既存電子申請システム形式）]", ""},
      {"correction", [](auto m) { auto r = std::make_unique<StPSCorrectAppSetInfo>();
         return m->CorrectApplicationSet(AUTH_GBIZID, "C:\\b.zip", "", r.get()); },
       14, {"0000000000000", "03", "C:\\b.zip", ""}, "[補正申請データ送信（マイナポータル形式）]", ""},
  };
  // The log grows across the rows, so each row looks only at the two entries after this index.
  size_t lines = 0;
  for (const Case& c : cases) {
    g_calls.clear();
    // One answer with result 2, which means failure without a new login. Each operation can
    // therefore be checked by exactly one call.
    g_script = {{2}};
    EXPECT_EQ(c.run(mgr_), 0) << c.what;
    ASSERT_EQ(g_calls.size(), 1u) << c.what << ": result 2 asks for no new login";
    EXPECT_EQ(g_calls[0].method, c.method) << c.what;
    EXPECT_EQ(g_calls[0].args, c.args) << c.what;
    const auto log = LogLines();
    ASSERT_EQ(log.size(), lines + 2) << c.what;
    // The trailing space belongs to the entry: with result 2 and no errors, nothing follows NG.
    EXPECT_EQ(Utf8(log[lines]), Utf8(c.name + " [個人] NG ")) << c.what;
    EXPECT_EQ(Utf8(log[lines + 1]), Utf8(c.name + " 詳細情報(" + c.prefix + "retcode:2, bRet:FALSE, detail:D)"))
        << c.what;
    lines = log.size();
  }
  // A failure reported by result code is only logged. A box appears only for COM errors, as the
  // result sequences show.
  EXPECT_TRUE(g_boxes.empty());
}

// After results 3 and -99 the client logs in again and repeats the operation once. With gBizID the
// calls are 8, 2, 4, 8: operation, provider, user, operation. A second -99 is final. Under a
// certificate login, result 1 leads only to the provider call, and the first answer stands.
TEST_F(PortalClient, ResultSequences) {
  const std::string op = "[申請一覧取得] ", prov = "[民間サービス事業者認証] ", gbiz = "[申請者認証（GビジネスID）] ";
  // A successful provider login writes this detail line too, so a new login adds three entries
  // before the operation's own: two for the provider and one for the user.
  const std::string login = prov + "詳細情報(AuthorizedType:gBizID, 認証時番号:0000000000000)";
  struct Case {
    const char* what;
    AuthorizedType type;
    std::deque<Answer> script;
    int want;
    std::vector<int> methods;
    std::vector<std::string> log;
    size_t boxes;
    // False in the last row although a COM error occurs there: it hits the login, so the
    // operation's first answer is complete and still fills the record.
    bool left = false;  // the operation's own call failed: its record is left as passed
  } cases[] = {
      {"0", AUTH_GBIZID, {{0}}, 1, {8}, {op + "[個人] OK"}, 0},
      {"2", AUTH_GBIZID, {{2, S_OK, "no", 2}}, 0, {8},
       {op + "[個人] NG エラーあり ", op + "詳細情報(ReferenceNum:R, retcode:2, bRet:FALSE, detail:no)"}, 0},
      {"3, new login, 0", AUTH_GBIZID, {{3}, {0}, {0}, {0}}, 1, {8, 2, 4, 8},
       {prov + "[個人] OK", login, gbiz + "[個人] OK", op + "[個人] OK"}, 0},
      {"1 under a certificate login", AUTH_CERTIFICATE, {{1}, {0}}, 0, {8, 2},
       {prov + "[個人] OK", prov + "詳細情報(AuthorizedType:cert, 認証時番号:0000000000000)", op + "[個人] NG ",
        op + "詳細情報(ReferenceNum:R, retcode:1, bRet:FALSE, detail:D)"},
       0},
      {"-99 twice", AUTH_GBIZID, {{-99}, {0}, {0}, {-99, S_OK, "again"}}, 0, {8, 2, 4, 8},
       {prov + "[個人] OK", login, gbiz + "[個人] OK", op + "[個人] NG ",
        op + "詳細情報(ReferenceNum:R, retcode:-99, bRet:FALSE, detail:again)"},
       0},
      {"COM error in the first call", AUTH_GBIZID, {{0, E_FAIL, "partial", 1}}, 0, {8},
       {op + "[個人] NG ", op + "詳細情報(ReferenceNum:R, bRet:FALSE, detail:partial, MSG:コード : 0x80004005\r\n"
                                 "コードの意味 : Unspecified error\r\nソース : Scripted\r\n説明 : scripted failure)"},
       1, true},
      {"COM error in the repetition", AUTH_GBIZID, {{3}, {0}, {0}, {0, WM_HR(0x80040201), "rep"}}, 0, {8, 2, 4, 8},
       {prov + "[個人] OK", login, gbiz + "[個人] OK", op + "[個人] NG ",
        op + "詳細情報(ReferenceNum:R, bRet:FALSE, detail:rep, MSG:コード : 0x80040201\r\n"
             "コードの意味 : IDispatch error #1\r\nソース : Scripted\r\n説明 : scripted failure)"},
       1, true},
      {"COM error in the new login", AUTH_GBIZID, {{3, S_OK, "first", 1}, {0, E_FAIL, "login"}}, 0, {8, 2},
       {prov + "[個人] NG ",
        prov + "詳細情報(AuthorizedType:gBizID, 認証時番号:0000000000000, detail:login, MSG:コード : 0x80004005\r\n"
               "コードの意味 : Unspecified error\r\nソース : Scripted\r\n説明 : scripted failure)",
        op + "[個人] NG エラーあり ", op + "詳細情報(ReferenceNum:R, retcode:3, bRet:FALSE, detail:first)"},
       1},
  };
  // Number of entries already in the log, since all rows write to the same file.
  size_t before = 0;
  for (const Case& c : cases) {
    g_calls.clear();
    g_boxes.clear();
    g_script = c.script;
    // The client keeps the login type, and the kind of new login after a failed result depends on
    // it.
    mgr_->SetAuthorizedType(c.type);
    auto rec = std::make_unique<StPSListAppSetsInfo>();
    EXPECT_EQ(mgr_->GetListAppSet("", "", "R", rec.get()), c.want) << c.what;
    // The complete order of calls, logins included. Comparing the whole list also catches a
    // repetition too many.
    std::vector<int> methods;
    for (const Call& k : g_calls) methods.push_back(k.method);
    EXPECT_EQ(methods, c.methods) << c.what;
    const auto log = LogLines();
    std::vector<std::string> got;
    // Text mode writes a CR before every LF, so a CR LF inside a detail
    // comes out as CR CR LF, as the log always had it.
    for (size_t i = before; i < log.size(); ++i) {
      std::string l = log[i];
      // Removes one CR at a time until no CR CR LF is left, which turns each doubled line end back
      // into the CR LF of the expected text.
      for (size_t at; (at = l.find("\r\r\n")) != std::string::npos;) l.erase(at, 1);
      got.push_back(Utf8(l));
    }
    std::vector<std::string> want;
    for (const std::string& w : c.log) want.push_back(Utf8(w));
    EXPECT_EQ(got, want) << c.what;
    before = log.size();
    EXPECT_EQ(g_boxes.size(), c.boxes) << c.what;
    if (c.boxes) {
      // The same opening text is expected whether the COM error came from the operation, its
      // repetition or the login.
      EXPECT_NE(Utf8(g_boxes[0]).find(Utf8("電子申告COMインスタンスの生成に失敗しました。")), std::string::npos);
    }
    // The record: filled from the final answer, left as passed after a COM error.
    EXPECT_STREQ(rec->Text1, c.left ? "" : "text one") << c.what;
  }
}

TEST_F(PortalClient, ProviderAuthenticationStoresTheLoginAndRefusesBadArguments) {
  auto rec = std::make_unique<StPSAuthProviderInfo>();
  // Refusals: nothing called, nothing logged, nothing stored.
  EXPECT_EQ(mgr_->GetProvider(AUTH_GBIZID, 1, "123456789012", rec.get()), 0);
  // The first refusal is a corporation with a twelve-digit number, one digit short of the number
  // accepted further down. Here the login type is missing, and in the next line the target record.
  EXPECT_EQ(mgr_->GetProvider(AUTH_NONE, 0, "", rec.get()), 0);
  EXPECT_EQ(mgr_->GetProvider(AUTH_GBIZID, 0, "", nullptr), 0);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(LogLines().empty());
  // A corporation: its number goes to the component and to later calls.
  g_script = {{0}, {0}};
  EXPECT_EQ(mgr_->GetProvider(AUTH_GBIZID, 1, "1234567890123", rec.get()), 1);
  ASSERT_EQ(g_calls.size(), 1u);
  // The code for gBizID is 02 in this call, while the submissions send 03 for the same type, so
  // the two mappings must stay separate. The address is the default, as no settings file exists
  // yet.
  EXPECT_EQ(g_calls[0].args, (std::vector<std::string>{"02", "1234567890123", "https://portal.invalid/"}));
  auto sub = std::make_unique<StPSSubmitApplicationSetInfo>();
  EXPECT_EQ(mgr_->SubmitApplicationSet(AUTH_GBIZID, "a.zip", "", "", sub.get()), 1);
  // The number given at the login is kept by the client and replaces the thirteen zeros in later
  // submissions.
  EXPECT_EQ(g_calls[1].args[0], "1234567890123");
  const auto log = LogLines();
  // Two entries for the provider, whose success also writes a detail line, and one for the
  // submission. The mark for a corporation carries over to the submission, which was not given
  // that flag itself.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(Utf8(log[0]), Utf8("[民間サービス事業者認証] [法人] OK"));
  EXPECT_EQ(Utf8(log[1]), Utf8("[民間サービス事業者認証] 詳細情報(AuthorizedType:gBizID, 認証時番号:1234567890123)"));
  EXPECT_EQ(Utf8(log[2]), Utf8("[申請データ送信] [法人] OK"));
  // Certificate authentication that gets 3 fails with the record's detail
  // and does not log in again.
  g_calls.clear();
  g_script = {{3, S_OK, "expired"}};
  auto cert = std::make_unique<StPSCertAuthUserInfo>();
  EXPECT_EQ(mgr_->GetAuthUser("", "", "C:\\cert.pfx", cert.get()), 0);
  // Result 3 would lead to a new login in an ordinary operation. This call is part of a login
  // itself and ends after one call.
  EXPECT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(Utf8(LogLines().back()), Utf8("[申請者認証（電子証明書）] 詳細情報(CertificatePath:C:\\cert.pfx, detail:expired)"));
}

TEST_F(PortalClient, SettingsGiveTheIdentifierAndTheAddress) {
  const std::string ini = "C:\\Program Files\\Wagemont\\DenshiShinseiInfo.ini";
  // The folder has to exist first, because WritePrivateProfileString creates a missing file but
  // not its folder.
  std::filesystem::create_directories(wp::ToHostPath("C:\\Program Files\\Wagemont"));
  WritePrivateProfileString("API", "ID", "Other99", ini.c_str());
  WritePrivateProfileString("API", "ADDRESS", "https://test.invalid/api", ini.c_str());
  // SetUp initialised the client before the file existed, so a second Init is needed to read the
  // values. It is also the first call recorded, which is why entry 0 holds the identifier.
  ASSERT_EQ(mgr_->Init(nullptr), 1);
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls[0].args[0], "Other99");
  auto rec = std::make_unique<StPSAuthProviderInfo>();
  // The script is empty, so the default answer gives success. The certificate code in this call is
  // 01.
  EXPECT_EQ(mgr_->GetProvider(AUTH_CERTIFICATE, 0, "", rec.get()), 1);
  EXPECT_EQ(g_calls.back().args, (std::vector<std::string>{"01", "0000000000000", "https://test.invalid/api"}));
}

TEST_F(PortalClient, WithoutAComponentNothingIsCalled) {
  // Releasing the client and fetching it again without Init gives a manager that has no component.
  ClMainapotaruMgr::Instance()->Release();
  mgr_ = ClMainapotaruMgr::Instance();
  auto rec = std::make_unique<StPSListAppInfo>();
  // An old text in the record shows that it is cleared even when the operation stops before any
  // call.
  std::strcpy(rec->Text1, "old");
  EXPECT_EQ(mgr_->GetListApp("R", rec.get()), 0);
  EXPECT_STREQ(rec->Text1, "") << "cleared";
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Utf8(LogLines().back()), Utf8("[申請状況詳細取得] 詳細情報(COMインスタンス未生成)"));
}

// ---- the log

TEST_F(PortalClient, LogLevelsGiveTheirLines) {
  const std::string ini = "C:\\Program Files\\Wagemont\\DenshiShinseiInfo.ini";
  std::filesystem::create_directories(wp::ToHostPath("C:\\Program Files\\Wagemont"));
  StPSErrorInfo errors[2] = {{"E1", "一つ目"}, {"E2", "二つ目"}};
  StPSFormErrorInfo forms[2] = {{"item1", "F1", "書式"}, {"item2", "F2", "桁数"}};
  StApiLogInfo e;
  // Kind 4 selects the name of the reference number check, which starts each expected line.
  e.kind = 4;
  e.corporate = 0;
  e.ok = 0;
  e.errors = errors;
  // The array holds two errors but the count is 1, so E2 must not appear: the writer goes by the
  // count.
  e.errorCount = 1;
  e.formErrors = forms;
  e.formErrorCount = 2;
  e.detail = "x";
  struct Case {
    const char* level;  // null: no key
    std::vector<std::string> want;
  } cases[] = {
      {"0", {"[申請受付番号確認] [個人] NG エラーあり 統一入力フォーム エラーあり ", "[申請受付番号確認] 詳細情報(x)"}},
      {nullptr, {"[申請受付番号確認] [個人] NG エラーあり 統一入力フォーム エラーあり ", "[申請受付番号確認] 詳細情報(x)"}},
      {"1",
       {"[申請受付番号確認] [個人] NG E1: 一つ目", "[申請受付番号確認] [個人] NG F1: 書式(item1)",
        "[申請受付番号確認] [個人] NG F2: 桁数(item2)", "[申請受付番号確認] 詳細情報(x)"}},
      {"12345",  // four characters read: 1234, not zero
       {"[申請受付番号確認] [個人] NG E1: 一つ目", "[申請受付番号確認] [個人] NG F1: 書式(item1)",
        "[申請受付番号確認] [個人] NG F2: 桁数(item2)", "[申請受付番号確認] 詳細情報(x)"}},
  };
  const std::string log = wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\Logs\\mynaportal_api.log");
  for (const Case& c : cases) {
    // Starts each level with a fresh file, so LogLines returns only the entries of this case.
    std::filesystem::remove(log);
    // A null value deletes the key, which is how the case without a level is made from the file
    // the previous case wrote.
    WritePrivateProfileString("LOG", "ERRORLEVEL", c.level, ini.c_str());
    EXPECT_EQ(WriteApiLog(e), 0);
    std::vector<std::string> got, want;
    for (const auto& l : LogLines()) got.push_back(Utf8(l));
    for (const auto& l : c.want) want.push_back(Utf8(l));
    EXPECT_EQ(got, want) << (c.level ? c.level : "none");
  }
  // The bytes: CP932 and CR LF, the stamp first.
  std::ifstream in(log, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The expected bytes are given as hex escapes, so this check does not depend on how the source
  // file is encoded. It reads the file left by the last case, from byte 20, after the stamp, to
  // the first CR LF.
  EXPECT_EQ(bytes.substr(20, bytes.find("\r\n") - 20), "[\x90\x5c\x90\xbf\x8e\xf3\x95\x74\x94\xd4\x8d\x86\x8a\x6d\x94\x46] "
                                                       "[\x8c\xc2\x90\x6c] NG E1: \x88\xea\x82\xc2\x96\xda");
  // Four entries: E1, F1, F2 and the detail. Equal counts of CR and LF fit line ends of one CR and
  // one LF.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 4);
  // A null list with a count, at level 1; ok 1 marks form errors OK.
  std::filesystem::remove(log);
  WritePrivateProfileString("LOG", "ERRORLEVEL", "1", ini.c_str());
  // With a null list the writer gives one replacement line for each counted error: two for the
  // count of 2, one for the attached form. Ordinary errors are marked NG even though ok is 1, and
  // no detail line appears because no detail is set.
  StApiLogInfo n;
  n.kind = 4;
  n.ok = 1;
  n.errorCount = 2;
  n.formErrors = forms;
  n.formErrorCount = 1;
  n.attachFormErrorCount = 1;
  EXPECT_EQ(WriteApiLog(n), 0);
  std::vector<std::string> got;
  for (const auto& l : LogLines()) got.push_back(Utf8(l));
  EXPECT_EQ(got, (std::vector<std::string>{Utf8("[申請受付番号確認] [個人] NG エラー情報を取得できません。"),
                                           Utf8("[申請受付番号確認] [個人] NG エラー情報を取得できません。"),
                                           Utf8("[申請受付番号確認] [個人] OK F1: 書式(item1)"),
                                           Utf8("[申請受付番号確認] [個人] OK 統一添付入力フォーム エラー情報を取得できません。")}));
}

TEST_F(PortalClient, AnUnwritableLogLeavesTheResultAlone) {
  // A plain file takes the place of the log folder, so the folder cannot be created and the log
  // cannot be opened.
  const std::string logs = wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\Logs");
  std::filesystem::create_directories(std::filesystem::path(logs).parent_path());
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // log is written.
  std::ofstream(logs) << "a file where the folder should be";
  StApiLogInfo e;
  EXPECT_EQ(WriteApiLog(e), -10015);
  g_script = {{0}};
  auto rec = std::make_unique<StPSAuthProviderInfo>();
  // The client still reports success: a failed log write must not change the result of an
  // operation that the portal accepted.
  EXPECT_EQ(mgr_->GetProvider(AUTH_GBIZID, 0, "", rec.get()), 1);
}

// ---- the division of a yen amount by a decimal

TEST(PortalDivision, YenByDecimal) {
  // CY stores four decimal places in an integer, so 5 yen is 50000. The largest amount used, 900
  // trillion, becomes 9 * 10^18, just below the limit of int64 at about 9.22 * 10^18.
  auto yen = [](int64_t v) {
    CY c;
    c.int64 = v * 10000;
    return c;
  };
  // The fraction has seven digits, so 123,456.789 gives 7890000. It is cut and not rounded, and
  // the whole part is cut toward zero: -5 / 2 gives -2 with the fraction 5000000. Division by zero
  // gives 0 instead of raising an error.
  struct Case {
    const char* what;
    _CDecimal q;
    int64_t whole;  // signed
    uint32_t fraction;
    bool negative;
  } cases[] = {
      {"123,456,789 / 1000", yen(123456789) / _CDecimal(1000L), 123456, 7890000, false},
      {"1 / 3", yen(1) / _CDecimal(3L), 0, 3333333, false},
      {"-5 / 2", yen(-5) / _CDecimal(2L), -2, 5000000, true},
      {"900 trillion / 1000", yen(900000000000000) / _CDecimal(1000L), 900000000000, 0, false},
      {"by zero", yen(5) / _CDecimal(0L), 0, 0, false},
      {"-1 by zero", yen(-1) / _CDecimal(0L), 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<__int64>(c.q), c.whole) << c.what;
    EXPECT_EQ(c.q.GetFraction(), c.fraction) << c.what;
    // The sign is read from the scaled value because the fraction is unsigned, and a quotient
    // between -1 and 0 would show a whole part of 0.
    EXPECT_EQ(c.q.Scaled() < 0, c.negative) << c.what;
  }
}

// ---- the stand-in the program creates

TEST(PortalStandIn, SaysThePortalCannotBeReached) {
  wmtest::PrivateDataRoot("wm-portal-standin");
  // Must come before Init, which creates whatever component is registered for the class id.
  eappapi::RegisterClasses();
  ClMainapotaruMgr* m = ClMainapotaruMgr::Instance();
  ASSERT_EQ(m->Init(nullptr), 1);
  auto rec = std::make_unique<StPSAuthProviderInfo>();
  // The refusal arrives as an ordinary result with an error entry, so the client fills the record
  // and the caller can show the message.
  EXPECT_EQ(m->GetProvider(AUTH_GBIZID, 0, "", rec.get()), 0);
  ASSERT_EQ(rec->ErrorCount, 1);
  EXPECT_STREQ(rec->Errors[0].Code, "EAPP-0001");
  EXPECT_STREQ(rec->Errors[0].Message, "この環境からはマイナポータルの電子申請サービスに接続できません。");
  std::ifstream in(wp::ToHostPath("C:\\Users\\Public\\Documents\\Wagemont\\Logs\\mynaportal_api.log"), std::ios::binary);
  std::string first;
  std::getline(in, first);
  // Searches instead of comparing, because the line still carries its time stamp in front and the
  // CR that getline leaves at the end.
  EXPECT_NE(wp::Cp932ToUtf8(first).find(wp::Cp932ToUtf8("[民間サービス事業者認証] [個人] NG エラーあり")), std::string::npos);
  // An archive that names no readable file is refused by the component.
  static int boxes = 0;
  // The variable is static because the hook captures nothing. It is set again here since a
  // repeated run in the same process would keep the old value.
  boxes = 0;
  WmSetMessageBoxHook([](HWND, LPCSTR, LPCSTR, UINT, void*) { return ++boxes, IDOK; }, nullptr);
  auto sub = std::make_unique<StPSSubmitApplicationSetInfo>();
  EXPECT_EQ(m->SubmitApplicationSet(AUTH_GBIZID, "C:\\nothing.zip", "", "", sub.get()), 0);
  // One box means that the refusal came back as a COM error, unlike the provider call above, which
  // failed by its result.
  EXPECT_EQ(boxes, 1);
  WmSetMessageBoxHook(nullptr, nullptr);
  m->Release();
}

}  // namespace
