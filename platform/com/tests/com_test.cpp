/*
 * Exercises the COM runtime through its public calls: creation by class id, reference counts,
 * string conversion, error transport, IDispatch calls, safe arrays and in-process server
 * libraries. Lifetimes are proved by counters: g_live follows Thing objects and LiveBstrCount
 * follows strings, so both must come back to their starting value once a test has let go of what
 * it took. Many out pointers start non-null on purpose, which shows that a failing call really
 * clears them. The ComServer fixture gives its tests a scratch data root, so the classes they
 * register do not outlive them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "com/comdef.h"
#include "com/dispatch.h"
#include "com/object.h"
#include "com/textconv.h"

namespace {
struct IThing : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{11111111-2222-3333-4444-555555555555}");
  virtual int Value() = 0;
};
// Things alive now, raised by the constructor and lowered by the destructor. Zero after the last
// Release proves the object was deleted, not merely dropped.
int g_live = 0;
struct Thing final : wpcom::Object<Thing, IThing> {
  Thing() { ++g_live; }
  ~Thing() { --g_live; }
  int Value() override { return 42; }
};
constexpr CLSID kClsid = wpcom::MakeGuid("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
// The factory form RegisterFactory takes. Create hands the object out with one reference, which
// then belongs to the caller.
HRESULT MakeThing(REFIID riid, void** ppv) { return wpcom::Create<Thing>(riid, ppv); }
}  // namespace

TEST(Com, CreatesByClassIdAndCountsReferences) {
  wpcom::RegisterFactory(kClsid, MakeThing);
  {
    // The inner block ends p and q before g_live is checked for zero.
    _com_ptr_t<IThing> p;
    ASSERT_EQ(p.CreateInstance(kClsid), S_OK);
    EXPECT_EQ(p->Value(), 42);
    // Copying the pointer shares the object: two holders, still one Thing.
    _com_ptr_t<IThing> q = p;
    EXPECT_EQ(g_live, 1);
  }
  EXPECT_EQ(g_live, 0);
  _com_ptr_t<IThing> none;
  EXPECT_EQ(none.CreateInstance(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000001}")), REGDB_E_CLASSNOTREG);
  // The failed CreateInstance left the pointer empty, and using an empty pointer throws instead of
  // calling through null.
  EXPECT_THROW(none->Value(), _com_error);
}

TEST(Com, ObjectHandsOutOnlyItsInterfaces) {
  IUnknown* unk = nullptr;
  ASSERT_EQ(wpcom::Create<Thing>(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
  ASSERT_NE(unk, nullptr);
  EXPECT_EQ(g_live, 1);
  IThing* thing = nullptr;
  ASSERT_EQ(unk->QueryInterface(IThing::iid, reinterpret_cast<void**>(&thing)), S_OK);
  // IThing derives singly from IUnknown, so both pointers must carry the same address; COM
  // identity tests rely on that.
  EXPECT_EQ(static_cast<IUnknown*>(thing), unk);
  EXPECT_EQ(thing->Value(), 42);
  // Starts as a non-null value, so the null check below shows that a refused QueryInterface writes
  // the out pointer.
  void* other = &other;
  EXPECT_EQ(unk->QueryInterface(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000002}"), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(unk->QueryInterface(IThing::iid, nullptr), E_POINTER);
  // Create gave one reference and QueryInterface a second, so AddRef makes three. The two releases
  // through thing leave the one held by unk, whose Release returns 0 and deletes the object.
  EXPECT_EQ(thing->AddRef(), 3u);
  EXPECT_EQ(thing->Release(), 2u);
  EXPECT_EQ(thing->Release(), 1u);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(unk->Release(), 0u);
  EXPECT_EQ(g_live, 0);
  // A refused interface still frees the new object.
  EXPECT_EQ(wpcom::Create<Thing>(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000002}"), &other), E_NOINTERFACE);
  EXPECT_EQ(g_live, 0);
}

TEST(Com, BstrAndTextRoundTrip) {
  const char* jp = "社員表";  // 表 has trail byte 0x5C in CP932
  _bstr_t b(jp);
  // The length counts UTF-16 units, one for each of these characters, and not the bytes of the
  // narrow text.
  EXPECT_EQ(b.length(), 3u);
  EXPECT_STREQ(static_cast<const char*>(b), jp);
  EXPECT_EQ(wpcom::Utf8ToCp932(wpcom::Cp932ToUtf8(jp)), jp);
  // A null source still allocates room for the given length, and SysStringLen reads the stored
  // length instead of searching for a terminator.
  BSTR raw = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(raw), 4u);
  SysFreeString(raw);
}

TEST(Com, ErrorCarriesDescription) {
  // The text waits here until _com_issue_error moves it into the exception. It must be empty
  // afterwards, or the next unrelated error would carry it.
  wpcom::SetErrorText("boom");
  try {
    _com_issue_error(E_FAIL);
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_STREQ(e.Description(), "boom");
  }
  EXPECT_TRUE(wpcom::TakeErrorText().empty());
}

// A callee that records what Invoke hands it.
struct Recorder final : IDispatch {
  std::vector<VARTYPE> kinds;
  std::vector<LONG> values;
  UINT named = 0;
  DISPID namedId = 0;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // A Recorder lives on the test's stack, so the counts are fixed numbers and Release must not
  // delete.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* r, EXCEPINFO* ex, UINT*) override {
    // Cleared on entry, so the vectors describe the latest call alone.
    kinds.clear();
    values.clear();
    for (UINT i = 0; i < p->cArgs; ++i) {
      kinds.push_back(p->rgvarg[i].vt);
      // The preset stays in the record when the argument does not convert to a number.
      long v = -1;
      wpcom::VariantToLong(p->rgvarg[i], &v);
      values.push_back(static_cast<LONG>(v));
    }
    named = p->cNamedArgs;
    // Looked at only when there is a named argument, as the array may be absent otherwise.
    namedId = named ? p->rgdispidNamedArgs[0] : 0;
    // Id 9 is the failing member: it fills the EXCEPINFO that the last part of the test expects
    // back as an exception.
    if (id == 9) return wpcom::RaiseException(ex, "test", "表が見つかりません");
    // The property put below passes no result variant.
    if (r) *r = wpcom::VarI4(42);
    return S_OK;
  }
};

TEST(Com, InvokePassesArgumentsLastFirstAndRaisesTheDescription) {
  Recorder rec;
  VARIANT r;
  VariantInit(&r);
  wpcom::Invoke(&rec, 1, DISPATCH_METHOD, &r, {wpcom::VarI4(1), wpcom::VarI2(2), wpcom::VarBool(true), wpcom::VarBstr("x")});
  // COM stores arguments in rgvarg last first, so I4, I2, BOOL, BSTR arrive as BSTR, BOOL, I2, I4.
  EXPECT_EQ(rec.kinds, (std::vector<VARTYPE>{VT_BSTR, VT_BOOL, VT_I2, VT_I4}));
  // The text "x" is no number and leaves the preset -1, while VARIANT_TRUE is -1 itself; the kinds
  // above tell the two apart.
  EXPECT_EQ(rec.values, (std::vector<LONG>{-1, -1, 2, 1}));
  EXPECT_EQ(rec.named, 0u);
  EXPECT_EQ(r.lVal, 42);
  // A property put has to name its value DISPID_PROPERTYPUT, hence one named argument where a
  // method call has none.
  wpcom::Invoke(&rec, 2, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI4(7)});
  EXPECT_EQ(rec.named, 1u);
  EXPECT_EQ(rec.namedId, DISPID_PROPERTYPUT);
  try {
    wpcom::Invoke(&rec, 9, DISPATCH_METHOD, &r, {});
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
    EXPECT_STREQ(e.Description(), "表が見つかりません");
  }
}

#include "com/safearray.h"

TEST(Com, VectorsOfRecordsAndStrings) {
  struct Rec {
    BSTR name;
    LONG n;
  };
  // Strings may already be alive at this point, so the checks compare with this count and not with
  // zero.
  const long live = wpcom::LiveBstrCount();
  // Lower bound 1 and three elements give the bounds 1 to 3, since the upper bound is lower +
  // count - 1.
  SAFEARRAY* recs = SafeArrayCreateRecordVector(sizeof(Rec), 1, 3);
  ASSERT_NE(recs, nullptr);
  LONG lb = 0, ub = 0;
  EXPECT_EQ(SafeArrayGetDim(recs), 1u);
  EXPECT_EQ(SafeArrayGetElemsize(recs), sizeof(Rec));
  EXPECT_EQ(SafeArrayGetLBound(recs, 1, &lb), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(recs, 1, &ub), S_OK);
  EXPECT_EQ(lb, 1);
  EXPECT_EQ(ub, 3);
  // Dimensions are counted from 1, so a vector has no dimension 2.
  EXPECT_EQ(SafeArrayGetUBound(recs, 2, &ub), DISP_E_BADINDEX);
  void* data = nullptr;
  // Access locks the array. Destroy is refused until the matching Unaccess, and one Unaccess too
  // many is an error.
  ASSERT_EQ(SafeArrayAccessData(recs, &data), S_OK);
  // The raw pointer counts from 0 whatever the lower bound is, so r[2] is the element with index
  // 3.
  auto* r = static_cast<Rec*>(data);
  EXPECT_EQ(r[2].name, nullptr) << "elements start zeroed";
  r[2].n = 7;
  EXPECT_EQ(SafeArrayDestroy(recs), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(recs), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(recs), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(recs), S_OK);
  // An empty vector: upper bound one below the lower.
  SAFEARRAY* none = SafeArrayCreateRecordVector(sizeof(Rec), 0, 0);
  EXPECT_EQ(SafeArrayGetUBound(none, 1, &ub), S_OK);
  EXPECT_EQ(ub, -1);
  SafeArrayDestroy(none);
  // Destroying a vector of strings frees them.
  SAFEARRAY* strs = SafeArrayCreateVector(VT_BSTR, 0, 2);
  SafeArrayAccessData(strs, &data);
  // Detach gives the string to the array. Without it the temporary _bstr_t would free a string
  // that SafeArrayDestroy frees again.
  static_cast<BSTR*>(data)[0] = _bstr_t("a").Detach();
  static_cast<BSTR*>(data)[1] = _bstr_t("b").Detach();
  SafeArrayUnaccessData(strs);
  EXPECT_EQ(wpcom::LiveBstrCount(), live + 2);
  SafeArrayDestroy(strs);
  EXPECT_EQ(wpcom::LiveBstrCount(), live);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

TEST(Com, ErrorTextsForKnownAndUnknownCodes) {
  struct Case {
    HRESULT hr;
    const char* want;
  } cases[] = {
      {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
      {WM_HR(0x80040200), "IDispatch error #0"},
      {WM_HR(0x80040E14), "IDispatch error #3092"},
      {WM_HR(0x8004FFFF), "IDispatch error #65023"},
      {WM_HR(0x80050000), "Unknown error 0x80050000"},
      {WM_HR(0x0000ABCD), "Unknown error 0xABCD"},
  };
  // The number after # is the distance from 0x80040200: 0x80040E14 gives 0xC14, which is 3092.
  // Past 0x8004FFFF the text falls back to the code in hex, without leading zeros.
  for (const Case& c : cases) EXPECT_STREQ(_com_error(c.hr).ErrorMessage(), c.want);
  wpcom::SetErrorText("why");
  wpcom::SetErrorSource("Who");
  try {
    _com_issue_error(E_FAIL);
  } catch (const _com_error& e) {
    EXPECT_STREQ(e.Description(), "why");
    EXPECT_STREQ(e.Source(), "Who");
  }
  EXPECT_EQ(wpcom::TakeErrorSource(), "") << "taken with the error";
}

// A class registered in the registry as an in-process server is loaded from
// its library as on Windows; what cannot be loaded is a failing HRESULT.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "inproc/testserver.h"
#include "win/dataroot.h"
#include "win/errors.h"
#include "win/registry.h"

// Points WAGEMONT_HOME at a directory named after the process id, so test processes running side
// by side do not share a registry, and puts the variable back afterwards.
class ComServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is kept beside the value because a variable set to an empty text is not the same as
    // one that is unset.
    if (const char* was = std::getenv("WAGEMONT_HOME")) was_ = was, had_ = true;
    root_ = std::filesystem::temp_directory_path() / ("wm-comserver-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    std::string err;
    wp::PrepareDataRoot(&err);
    ASSERT_TRUE(err.empty()) << err;
  }
  void TearDown() override {
    if (had_) setenv("WAGEMONT_HOME", was_.c_str(), 1);
    else unsetenv("WAGEMONT_HOME");
    std::filesystem::remove_all(root_);
  }
  // Maps an absolute host path onto drive Z: "/tmp/a.dll" becomes "Z:\tmp\a.dll".
  static std::string WinPath(const std::string& host) {
    std::string w = "Z:" + host;
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }
  // Writes the library path as the default value of the class's InprocServer32 key. A failed
  // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  static void Register(REFCLSID clsid, const std::string& winPath) {
    // 36 characters of GUID, two braces and the terminator.
    char id[39];
    wpcom::GuidText(clsid, id);
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + id + "\\InprocServer32").c_str(), 0,
                             nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(k, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(winPath.c_str()),
                            static_cast<DWORD>(winPath.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(k);
  }
  std::filesystem::path root_;
  std::string was_;
  bool had_ = false;
};

TEST_F(ComServer, RegisteredLibraryServesItsClass) {
  char id[39];
  wpcom::GuidText(CLSID_WmTestServerThing, id);
  EXPECT_STREQ(id, "{5E3C0A17-6B2D-4F19-9A44-0C1D2E3F4A5B}");
  _com_ptr_t<IWmServerThing> none;
  // Fails before the registration, which shows that the later success comes from the registry.
  EXPECT_EQ(none.CreateInstance(CLSID_WmTestServerThing), REGDB_E_CLASSNOTREG);
  ASSERT_NO_FATAL_FAILURE(Register(CLSID_WmTestServerThing, WinPath(WM_COM_TESTSERVER)));
  {
    _com_ptr_t<IWmServerThing> a, b;
    ASSERT_EQ(a.CreateInstance(CLSID_WmTestServerThing), S_OK);
    ASSERT_EQ(b.CreateInstance(CLSID_WmTestServerThing), S_OK);
    EXPECT_EQ(a->Value(), 7);
    // Live reads the library's own counter, so 2 shows that both objects come from the same loaded
    // copy.
    EXPECT_EQ(a->Live(), 2);
  }
  // The library answers only for its own interfaces.
  _com_ptr_t<IThing> other;
  IThing* raw = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_WmTestServerThing, nullptr, CLSCTX_INPROC_SERVER, IThing::iid,
                             reinterpret_cast<void**>(&raw)),
            E_NOINTERFACE);
  EXPECT_EQ(raw, nullptr);
  // A registration comes before the factory table, as an installed
  // component replaces a built-in one.
  wpcom::RegisterFactory(kClsid, MakeThing);
  ASSERT_NO_FATAL_FAILURE(Register(kClsid, WinPath(WM_COM_TESTSERVER)));
  // The library knows only its own class id and refuses this one. The refusal is final: MakeThing
  // is not tried, as the zero g_live confirms.
  EXPECT_EQ(other.CreateInstance(kClsid), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(g_live, 0);
}

TEST_F(ComServer, BrokenRegistrationsFailWithTheirCodes) {
  struct {
    const char* why;
    std::string path;
    HRESULT hr;
  } const cases[] = {
      {"missing library", WinPath(root_.string() + "/no-such-server.dll"), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      {"relative path", "no-such-server.dll", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      {"no DllGetClassObject", "Z:\\usr\\lib\\x86_64-linux-gnu\\libm.so.6", CO_E_ERRORINDLL},
  };
  for (const auto& c : cases) {
    // Each pass overwrites the same registry value, so just the current path is in force.
    ASSERT_NO_FATAL_FAILURE(Register(CLSID_WmTestServerThing, c.path));
    // Preset to its own address, so the null check below means something.
    IWmServerThing* p = reinterpret_cast<IWmServerThing*>(&p);
    EXPECT_EQ(CoCreateInstance(CLSID_WmTestServerThing, nullptr, CLSCTX_INPROC_SERVER, IWmServerThing::iid,
                               reinterpret_cast<void**>(&p)),
              c.hr)
        << c.why;
    EXPECT_EQ(p, nullptr) << c.why;
    // A result of 0 from rfind would mean the text starts with the fallback wording; these codes
    // must have messages of their own.
    EXPECT_NE(std::string(_com_error(c.hr).ErrorMessage()).rfind("Unknown error", 0), 0u) << c.why;
  }
}
