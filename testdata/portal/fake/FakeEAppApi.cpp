// A scripted e-application API component for the end-to-end tests: a
// library registered as the class's in-process server in a test's own data
// root, so the program meets it where it would meet the installed
// component. It reaches nothing. Its script and its record are files in
// the folder portal-fake of the data root ($WAGEMONT_HOME):
//   calls.txt      every call, one line each (UTF-8), appended
//   received-N.zip the bytes of the N-th archive handed over
//   status.txt     "code<TAB>name" of every set listed (UTF-8)
//   notice.txt     the text of the one notice of an application (UTF-8)
//   subject.txt    the notice's subject (UTF-8)
//   docs/          the notice's documents: each file's name and bytes
// The N-th set sent gets the provisional number TMP and N in 17 digits and,
// at its first inquiry, the arrival number 2025 and N in 12 digits. The
// COM runtime and the path and code-page calls come from the program that
// loads it.
#define EAPPAPI_INTERFACE_ONLY
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>

#include "com/object.h"
#include <sstream>
#include <string>
#include <vector>

#include "EAppApi.h"
#include "win/codepage.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

std::string FakeFolder() {
  const char* home = std::getenv("WAGEMONT_HOME");
  return std::string(home ? home : "/nonexistent") + "/portal-fake/";
}

std::string FakeRead(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// UTF-8 text (of the script files) into a BSTR, through the program's
// conversions.
BSTR FakeBstr8(const std::string& utf8) {
  const std::u16string w = wp::Cp932ToUtf16(wp::Utf8ToCp932(utf8));
  return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}
std::string FakeUtf8(BSTR s) {
  return s ? wp::Cp932ToUtf8(wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s)))) : std::string();
}
std::string FakeCp932(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : std::string(); }

std::string FakeTrim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

void FakeLog(const std::string& line) {
  fs::create_directories(FakeFolder());
  std::ofstream(FakeFolder() + "calls.txt", std::ios::app | std::ios::binary) << line << "\n";
}

template <class T>
SAFEARRAY* FakeArray(const std::vector<T>& v) {
  SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(T), 0, static_cast<ULONG>(v.size()));
  if (!a) return nullptr;
  void* data = nullptr;
  SafeArrayAccessData(a, &data);
  for (size_t i = 0; i < v.size(); ++i) static_cast<T*>(data)[i] = v[i];
  SafeArrayUnaccessData(a);
  return a;
}

std::string FakeBase64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += k[v >> 18], out += k[(v >> 12) & 63], out += k[(v >> 6) & 63], out += k[v & 63];
    if (out.size() % 78 == 76) out += "\r\n";  // lines as the portal sends them
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = (unsigned char)bytes[i] << 16;
    out += k[v >> 18], out += k[(v >> 12) & 63], out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += k[v >> 18], out += k[(v >> 12) & 63], out += k[(v >> 6) & 63], out += '=';
  }
  return out;
}

// The sets sent so far: their count is the number of archives kept.
int FakeSentCount() {
  int n = 0;
  while (fs::exists(FakeFolder() + "received-" + std::to_string(n + 1) + ".zip")) ++n;
  return n;
}
std::string FakeTemp(int n) {
  char b[32];
  std::snprintf(b, sizeof b, "TMP%017d", n);
  return b;
}
std::string FakeArrival(int n) {
  char b[32];
  std::snprintf(b, sizeof b, "2025%012d", n);
  return b;
}

std::vector<fs::path> FakeDocs() {
  std::vector<fs::path> v;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(FakeFolder() + "docs", ec))
    if (e.is_regular_file()) v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

class FakeEAppApi final : public IEAppApi {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(riid == IID_IUnknown || riid == IID_IEAppApi)) return E_NOINTERFACE;
    *ppv = static_cast<IEAppApi*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT Init(BSTR id) override {
    FakeLog("init " + FakeUtf8(id));
    return S_OK;
  }
  HRESULT GetProvider(BSTR method, BSTR corporateNumber, BSTR, PSAuthProviderInfo*, BSTR*, LONG* ret) override {
    FakeLog("provider " + FakeUtf8(method) + " " + FakeUtf8(corporateNumber));
    return Ok(ret);
  }
  HRESULT GetAuthUser(BSTR, BSTR, BSTR, PSCertAuthUserInfo*, BSTR*, LONG* ret) override {
    FakeLog("cert");
    return Ok(ret);
  }
  HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo*, BSTR*, LONG* ret) override {
    FakeLog("gbiz");
    return Ok(ret);
  }
  HRESULT SubmitApplicationSet(BSTR corporateNumber, BSTR code, BSTR archive, BSTR, BSTR,
                               PSSubmitApplicationSetInfo* r, BSTR*, LONG* ret) override {
    return Sent("submit " + FakeUtf8(code) + " " + FakeUtf8(corporateNumber), archive, r, ret);
  }
  HRESULT SubmitPreviousApp(BSTR, BSTR, BSTR, BSTR, BSTR, PSSubmitPreviousAppInfo*, BSTR*, LONG* ret) override {
    FakeLog("previous");
    return Ok(ret);
  }
  HRESULT GetReferenceNumber(BSTR temp, PSReferenceNumberInfo* r, BSTR*, LONG* ret) override {
    const std::string t = FakeUtf8(temp);
    FakeLog("reference " + t);
    for (int n = 1; n <= FakeSentCount(); ++n)
      if (FakeTemp(n) == t) {
        r->Accepted = VARIANT_TRUE;
        r->ReferenceNum = FakeBstr8(FakeArrival(n));
      }
    return Ok(ret);
  }
  HRESULT ListAppSets(BSTR, BSTR, BSTR, BSTR, BSTR, PSListAppSetsInfo* r, BSTR*, LONG* ret) override {
    FakeLog("list");
    const std::string status = FakeTrim(FakeRead(FakeFolder() + "status.txt"));
    const size_t tab = status.find('\t');
    std::vector<PSAppSetInfo> sets;
    for (int n = 1; n <= FakeSentCount(); ++n) {
      PSAppSetInfo p{};
      p.SetDateTime = FakeBstr8(SentAt(n));
      p.ReferenceNum = FakeBstr8(FakeArrival(n));
      p.Statuses = FakeArray(std::vector<PSStatusInfo>{
          {FakeBstr8(status.substr(0, tab)), FakeBstr8(tab == std::string::npos ? "" : status.substr(tab + 1))}});
      p.StatusCount = 1;
      sets.push_back(p);
    }
    if (!sets.empty()) r->AppSets = FakeArray(sets);
    r->AppSetCount = static_cast<LONG>(sets.size());
    return Ok(ret);
  }
  HRESULT ListApp(BSTR number, PSListAppInfo* r, BSTR*, LONG* ret) override {
    FakeLog("listapp " + FakeUtf8(number));
    const std::string status = FakeTrim(FakeRead(FakeFolder() + "status.txt"));
    const size_t tab = status.find('\t');
    PSAppInfo a{};
    a.ArrivalNum = FakeBstr8(FakeUtf8(number));
    a.StatusCode = FakeBstr8(status.substr(0, tab));
    a.StatusName = FakeBstr8(tab == std::string::npos ? "" : status.substr(tab + 1));
    a.Cancelable = VARIANT_TRUE;
    a.CancelReasonAllowed = VARIANT_TRUE;
    const std::string notice = FakeTrim(FakeRead(FakeFolder() + "notice.txt"));
    if (!notice.empty()) {
      a.Notices = FakeArray(std::vector<PSNoticeInfo>{{FakeBstr8("M1"), FakeBstr8("1"), VARIANT_TRUE, FakeBstr8(""),
                                                       FakeBstr8(""), FakeBstr8(notice), FakeBstr8(""),
                                                       FakeBstr8("")}});
      a.NoticeCount = 1;
    }
    r->Apps = FakeArray(std::vector<PSAppInfo>{a});
    r->AppCount = 1;
    return Ok(ret);
  }
  HRESULT MessageApp(BSTR id, PSMessageAppInfo* r, BSTR*, LONG* ret) override {
    FakeLog("message " + FakeUtf8(id));
    r->Subject = FakeBstr8(FakeTrim(FakeRead(FakeFolder() + "subject.txt")));
    r->Content = FakeBstr8(FakeTrim(FakeRead(FakeFolder() + "notice.txt")));
    r->ReferenceNum = FakeBstr8(FakeArrival(1));
    r->ArrivalNum = FakeBstr8(FakeArrival(1));
    r->UpdatedAt = FakeBstr8(SentAt(1));
    r->DocId = FakeBstr8("DOC1");
    std::vector<BSTR> names;
    for (const fs::path& p : FakeDocs()) names.push_back(FakeBstr8(p.filename().string()));
    if (!names.empty()) r->DocNames = FakeArray(names);
    r->DocNameCount = static_cast<LONG>(names.size());
    return Ok(ret);
  }
  HRESULT DocumentApp(BSTR id, PSDocumentAppInfo* r, BSTR*, LONG* ret) override {
    FakeLog("document " + FakeUtf8(id));
    std::vector<PSDocumentInfo> docs;
    for (const fs::path& p : FakeDocs()) {
      PSDocumentInfo d{};
      d.FileName = FakeBstr8(p.filename().string());
      d.FileData = FakeBstr8(FakeBase64(FakeRead(p)));
      docs.push_back(d);
    }
    if (!docs.empty()) r->Docs = FakeArray(docs);
    r->DocCount = static_cast<LONG>(docs.size());
    return Ok(ret);
  }
  HRESULT CancelAppSet(BSTR, BSTR number, BSTR procedure, BSTR reason, PSCancelAppSetInfo*, BSTR*,
                       LONG* ret) override {
    FakeLog("cancel " + FakeUtf8(number) + " " + FakeUtf8(procedure) + " " + FakeUtf8(reason));
    return Ok(ret);
  }
  HRESULT CorrectPreviousAppSet(BSTR, BSTR, BSTR, BSTR, PSCorrectPreviousAppSetInfo*, BSTR*, LONG* ret) override {
    FakeLog("correctprevious");
    return Ok(ret);
  }
  HRESULT CorrectAppSet(BSTR corporateNumber, BSTR code, BSTR archive, BSTR, PSCorrectAppSetInfo* r, BSTR*,
                        LONG* ret) override {
    return Sent("correct " + FakeUtf8(code) + " " + FakeUtf8(corporateNumber), archive, r, ret);
  }

 private:
  ~FakeEAppApi() = default;
  static HRESULT Ok(LONG* ret) {
    if (!ret) return E_POINTER;
    *ret = 0;
    return S_OK;
  }
  // The time the N-th set arrived (its archive's time), as the portal writes it.
  static std::string SentAt(int n) {
    struct stat st {};
    std::time_t t = std::time(nullptr);
    if (::stat((FakeFolder() + "received-" + std::to_string(n) + ".zip").c_str(), &st) == 0) t = st.st_mtime;
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &tm);
    return b;
  }
  template <class R>
  static HRESULT Sent(const std::string& what, BSTR archive, R* r, LONG* ret) {
    const int n = FakeSentCount() + 1;
    const std::string bytes = FakeRead(wp::ToHostPath(FakeCp932(archive)));
    FakeLog(what + " " + FakeUtf8(archive) + " " + std::to_string(bytes.size()));
    std::ofstream(FakeFolder() + "received-" + std::to_string(n) + ".zip", std::ios::binary) << bytes;
    r->TempoReferNum = FakeBstr8(FakeTemp(n));
    return Ok(ret);
  }
  std::atomic<ULONG> refs_{1};
};


}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                             void** ppv) {
  return wpcom::ServeClassObject<FakeEAppApi>(CLSID_EAppApi, clsid, riid, ppv);
}
