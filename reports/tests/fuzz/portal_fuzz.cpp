// libFuzzer target of the portal client's converters: the replies of the
// e-application component (its automation records: texts of any length
// and content, lists of any length whose reported counts say more, fewer
// or a negative number, nested lists, a null where a list or text was
// expected, an array of another layout) built from the input and taken
// over by the converter of the first byte's kind. No reply may crash or
// read past what it holds; every string and array the reply held is freed
// (the count of live strings is back where it was) and the program's
// record frees what it got.
// WM_FUZZ_SEED=<file> writes one seed of every kind (<file>-0 ...), and
// stops.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ClMainapotaruMgr.h"
#include "EAppApi.h"
#include "com/com.h"
#include "com/comdef.h"
#include "com/safearray.h"

namespace {

// The reply's parts, read off the input; past its end every read is an
// empty or null one.
class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  uint8_t Byte() { return at_ < n_ ? d_[at_++] : 0; }
  uint16_t Word() {
    const uint16_t low = Byte();
    return uint16_t(low | Byte() << 8);
  }
  // 0xFF null; 0xFE a long run of one character; high bit UTF-16 units as
  // they come (lone surrogates among them); else CP932 bytes.
  BSTR Text() {
    const uint8_t l = Byte();
    if (l == 0xFF) return nullptr;
    if (l == 0xFE) {
      const size_t count = size_t(Word()) * 4;
      return SysAllocStringLen(std::u16string(count, char16_t(0x3000 | Byte())).c_str(), UINT(count));
    }
    if (l & 0x80) {
      std::u16string s;
      for (int i = 0; i < (l & 0x7F); ++i) s.push_back(char16_t(Word()));
      return SysAllocStringLen(s.data(), UINT(s.size()));
    }
    std::string s;
    for (int i = 0; i < l; ++i) s.push_back(char(Byte()));
    return _bstr_t(s.c_str()).Detach();
  }
  // A count as reported: small ones of either sign, now and then any.
  LONG Count() {
    const int8_t b = int8_t(Byte());
    if (b != -128) return b;
    const uint32_t low = Word();
    return LONG(int32_t(low | uint32_t(Word()) << 16));
  }
  VARIANT_BOOL Flag() {
    const uint8_t b = Byte();
    return b < 0x80 ? VARIANT_TRUE : b < 0xC0 ? VARIANT_FALSE : VARIANT_BOOL(b);
  }
  // An array of the records `fill` makes: 0xFF null, 0xFE one of another
  // layout (strings, or records of another size holding none), else up to
  // seven elements.
  template <class T, class Fill>
  SAFEARRAY* Records(Fill fill) {
    const uint8_t b = Byte();
    if (b == 0xFF) return nullptr;
    if (b == 0xFE) return Misshapen(sizeof(T));
    const ULONG n = b % 8;
    SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(T), 0, n);
    void* data = nullptr;
    SafeArrayAccessData(a, &data);
    for (ULONG i = 0; i < n; ++i) fill(static_cast<T*>(data)[i]);
    SafeArrayUnaccessData(a);
    return a;
  }
  SAFEARRAY* Texts() {
    const uint8_t b = Byte();
    if (b == 0xFF) return nullptr;
    if (b == 0xFE) return Misshapen(sizeof(BSTR));
    // Past the fifty slots now and then.
    const ULONG n = b < 0xF0 ? b % 8 : 40 + b % 16;
    return Strings(n);
  }

 private:
  SAFEARRAY* Strings(ULONG n) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, n);
    void* data = nullptr;
    SafeArrayAccessData(a, &data);
    for (ULONG i = 0; i < n; ++i) static_cast<BSTR*>(data)[i] = Text();
    SafeArrayUnaccessData(a);
    return a;
  }
  SAFEARRAY* Misshapen(size_t size) {
    const ULONG n = Byte() % 4;
    if (size != sizeof(BSTR)) return Strings(n);
    return SafeArrayCreateRecordVector(ULONG(size + 4), 0, n);
  }
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

void Fill(Reader& r, PSErrorInfo& e) { e = {r.Text(), r.Text()}; }
void Fill(Reader& r, PSFormErrorInfo& e) { e = {r.Text(), r.Text(), r.Text()}; }
void Fill(Reader& r, PSStatusInfo& e) { e = {r.Text(), r.Text()}; }
void Fill(Reader& r, PSAppSetItemInfo& e) {
  for (BSTR* t : {&e.Text1, &e.Text2, &e.Text3, &e.Text4, &e.Text5, &e.Text6, &e.Text7, &e.Text8}) *t = r.Text();
}
void Fill(Reader& r, PSNoticeInfo& e) {
  e.MsgId = r.Text(), e.Kind = r.Text(), e.New = r.Flag(), e.ReceivedAt = r.Text();
  for (BSTR* t : {&e.Text5, &e.Text6, &e.Text7, &e.Text8}) *t = r.Text();
}
void Fill(Reader& r, PSMessageItemInfo& e) {
  for (BSTR* t : {&e.Text1, &e.Text2, &e.Text3, &e.Text4, &e.Text5, &e.Text6}) *t = r.Text();
}
void Fill(Reader& r, PSDocumentItemInfo& e) {
  for (BSTR* t : {&e.Text1, &e.Text2, &e.Text3, &e.Text4, &e.Text5}) *t = r.Text();
}
void Fill(Reader& r, PSCancelItemInfo& e) {
  for (BSTR* t : {&e.Text1, &e.Text2, &e.Text3}) *t = r.Text();
}
template <class T>
SAFEARRAY* List(Reader& r) {
  return r.Records<T>([&r](T& e) { Fill(r, e); });
}

void Fill(Reader& r, PSAppSetInfo& e) {
  e.SetDateTime = r.Text(), e.Text2 = r.Text(), e.Text3 = r.Text(), e.ReferenceNum = r.Text(), e.Text5 = r.Text();
  e.Statuses = List<PSStatusInfo>(r);
  e.Text7 = r.Text();
  e.Items = List<PSAppSetItemInfo>(r);
  e.StatusCount = r.Count(), e.ItemCount = r.Count();
}
void Fill(Reader& r, PSAppInfo& e) {
  e.SubmitDest = r.Text(), e.Text2 = r.Text(), e.ProcedureCode = r.Text(), e.Text4 = r.Text();
  e.ReapplyHistory = r.Texts(), e.CancelHistory = r.Texts();
  for (BSTR* t : {&e.CompletedAt, &e.Text8, &e.ArrivalNum, &e.StatusCode, &e.StatusName}) *t = r.Text();
  e.Cancelable = r.Flag(), e.CancelReasonAllowed = r.Flag();
  e.Text14 = r.Text();
  e.Notices = List<PSNoticeInfo>(r);
  e.ReapplyHistoryCount = r.Count(), e.CancelHistoryCount = r.Count(), e.NoticeCount = r.Count();
}
void Fill(Reader& r, PSDocumentInfo& e) {
  e.FileName = r.Text(), e.FileData = r.Text();
  for (BSTR* t : {&e.Text3, &e.Text4, &e.Text5, &e.Text6, &e.Text7, &e.Text8, &e.Text9, &e.Text10}) *t = r.Text();
  e.Items = List<PSDocumentItemInfo>(r);
  e.ItemCount = r.Count();
}

// The texts and errors every authentication reply starts with.
template <class Ps>
void Auth(Reader& r, Ps& p) {
  p.Text1 = r.Text(), p.Detail = r.Text(), p.Text3 = r.Text(), p.Text4 = r.Text();
}
template <class Ps>
void Submit(Reader& r, Ps& p) {
  Auth(r, p);
  p.Text5 = r.Text(), p.TempoReferNum = r.Text();
  p.Errors = List<PSErrorInfo>(r);
  p.ErrorCount = r.Count();
}

template <class St, class Ps, class Make>
void Convert(Reader& r, void (*conv)(St*, Ps*), Make make) {
  Ps ps{};
  make(r, ps);
  auto st = std::make_unique<St>();
  conv(st.get(), &ps);
  // A second reply into the same record: its lists are replaced, not
  // leaked.
  Ps again{};
  make(r, again);
  conv(st.get(), &again);
}

constexpr int kKinds = 13;

void Run(uint8_t kind, Reader& r) {
  using M = ClMainapotaruMgr;
  switch (kind % kKinds) {
    case 0:
      return Convert(r, &M::_SetPSAuthProviderInfo, [](Reader& r, PSAuthProviderInfo& p) {
        Auth(r, p), p.Errors = List<PSErrorInfo>(r), p.ErrorCount = r.Count();
      });
    case 1:
      return Convert(r, &M::_SetPSGbizIdAuthUserInfo, [](Reader& r, PSGbizIdAuthUserInfo& p) {
        Auth(r, p), p.Errors = List<PSErrorInfo>(r), p.ErrorCount = r.Count();
      });
    case 2:
      return Convert(r, &M::_SetPSCertAuthUserInfo, [](Reader& r, PSCertAuthUserInfo& p) {
        Auth(r, p), p.Text5 = r.Text(), p.Errors = List<PSErrorInfo>(r), p.ErrorCount = r.Count();
      });
    case 3:
      return Convert(r, &M::_SetPSSubmitApplicationSetInfo, Submit<PSSubmitApplicationSetInfo>);
    case 4:
      return Convert(r, &M::_SetPSSubmitPreviousAppInfo, Submit<PSSubmitPreviousAppInfo>);
    case 5:
      return Convert(r, &M::_SetPSCorrectPreviousAppSetInfo, Submit<PSCorrectPreviousAppSetInfo>);
    case 6:
      return Convert(r, &M::_SetPSCorrectAppSetInfo, Submit<PSCorrectAppSetInfo>);
    case 7:
      return Convert(r, &M::_SetPSReferenceNumberInfo, [](Reader& r, PSReferenceNumberInfo& p) {
        Auth(r, p), p.ReferenceNum = r.Text(), p.Accepted = r.Flag();
        p.Errors = List<PSErrorInfo>(r), p.FormErrors = List<PSFormErrorInfo>(r);
        p.AttachFormErrors = List<PSFormErrorInfo>(r);
        p.ErrorCount = r.Count(), p.FormErrorCount = r.Count(), p.AttachFormErrorCount = r.Count();
      });
    case 8:
      return Convert(r, &M::_SetPSListAppSetsInfo, [](Reader& r, PSListAppSetsInfo& p) {
        p.Text1 = r.Text(), p.Detail = r.Text(), p.Text3 = r.Text(), p.AppSetCount = r.Count(), p.Text5 = r.Text();
        p.Errors = List<PSErrorInfo>(r), p.AppSets = List<PSAppSetInfo>(r);
        p.ErrorCount = r.Count(), p.Count2 = r.Count();
      });
    case 9:
      return Convert(r, &M::_SetPSListAppInfo, [](Reader& r, PSListAppInfo& p) {
        p.Text1 = r.Text(), p.Detail = r.Text();
        for (BSTR* t : {&p.Text3, &p.Text4, &p.Text5, &p.Text6, &p.Text7, &p.Text8, &p.Text9}) *t = r.Text();
        p.Apps = List<PSAppInfo>(r), p.Errors = List<PSErrorInfo>(r);
        p.AppCount = r.Count(), p.ErrorCount = r.Count();
      });
    case 10:
      return Convert(r, &M::_SetPSMessageAppInfo, [](Reader& r, PSMessageAppInfo& p) {
        for (BSTR* t : {&p.Text1, &p.Detail, &p.Text3, &p.Text4, &p.Text5, &p.Text6, &p.Subject, &p.Content,
                        &p.ReferenceNum, &p.Text10, &p.UpdatedAt, &p.Text12, &p.Text13, &p.Text14, &p.ArrivalNum,
                        &p.Text16, &p.Text17, &p.Text18, &p.Text19, &p.DocId})
          *t = r.Text();
        p.DocNames = r.Texts();
        p.Text22 = r.Text(), p.Text23 = r.Text();
        p.Items = List<PSMessageItemInfo>(r), p.Errors = List<PSErrorInfo>(r);
        p.DocNameCount = r.Count(), p.ItemCount = r.Count(), p.ErrorCount = r.Count();
      });
    case 11:
      return Convert(r, &M::_SetPSDocumentAppInfo, [](Reader& r, PSDocumentAppInfo& p) {
        for (BSTR* t : {&p.Text1, &p.Detail, &p.Text3, &p.Text4, &p.Text5}) *t = r.Text();
        p.DocCount = r.Count();
        p.Docs = List<PSDocumentInfo>(r), p.Errors = List<PSErrorInfo>(r);
        p.ErrorCount = r.Count();
      });
    default:
      return Convert(r, &M::_SetPSCancelAppSetInfo, [](Reader& r, PSCancelAppSetInfo& p) {
        for (BSTR* t : {&p.Text1, &p.Detail, &p.Text3, &p.Text4}) *t = r.Text();
        p.Items = List<PSCancelItemInfo>(r), p.Errors = List<PSErrorInfo>(r);
        p.ItemCount = r.Count(), p.ErrorCount = r.Count();
      });
  }
}

// A reply of each kind: every text "ab", every list of two elements
// reported as three.
bool Seed(const std::string& out) {
  for (int kind = 0; kind < kKinds; ++kind) {
    std::string s(1, char(kind));
    for (int i = 0; i < 300; ++i) s += i % 3 == 2 ? std::string("\x03", 1) : std::string("\x02" "ab", 3);
    std::ofstream(out + "-" + std::to_string(kind), std::ios::binary) << s;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seed = std::getenv("WM_FUZZ_SEED")) std::exit(Seed(seed) ? 0 : 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const long live = wpcom::LiveBstrCount();
  Reader r(data + 1, size - 1);
  Run(data[0], r);
  if (wpcom::LiveBstrCount() != live) {
    std::fprintf(stderr, "fuzz_portal: %ld strings of the reply left\n", wpcom::LiveBstrCount() - live);
    std::abort();
  }
  return 0;
}
